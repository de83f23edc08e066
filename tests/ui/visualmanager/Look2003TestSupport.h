#pragma once
// A gradient look under test: temporary, its themes closed for good, and
// following the colour scheme the test names (the Windows style of the
// machine running the tests varies).

#include "CZaraVisualManager2003.h"

template <class Look>
class CSchemeLookOf : public Look {
public:
    CSchemeLookOf() : Look(TRUE)
    {
        this->CloseThemeHandles();
        this->m_pfOpenThemeData = nullptr;
    }
    CZaraWinXPThemeManager::StandardWindowsTheme GetStandardWindowsTheme() override { return m_scheme; }
    void Rebuild(CZaraWinXPThemeManager::StandardWindowsTheme scheme)
    {
        m_scheme = scheme;
        this->OnUpdateSystemColors();
    }

    CZaraWinXPThemeManager::StandardWindowsTheme m_scheme = CZaraWinXPThemeManager::ThemeNone;
};

using CSchemeLook = CSchemeLookOf<CZaraVisualManager2003>;
