#pragma once
// The gradient look under test: temporary, its themes closed for good, and
// following the colour scheme the test names (the Windows style of the
// machine running the tests varies).

#include "CZaraVisualManager2003.h"

class CSchemeLook : public CZaraVisualManager2003 {
public:
    CSchemeLook() : CZaraVisualManager2003(TRUE)
    {
        CloseThemeHandles();
        m_pfOpenThemeData = nullptr;
    }
    StandardWindowsTheme GetStandardWindowsTheme() override { return m_scheme; }
    void Rebuild(StandardWindowsTheme scheme)
    {
        m_scheme = scheme;
        OnUpdateSystemColors();
    }

    StandardWindowsTheme m_scheme = ThemeNone;
};
