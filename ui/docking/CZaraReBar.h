#pragma once
// The rebar as a control bar: its class record (the rebar state in the
// registry finds rebars by it) and its locked flag.

#include "CZaraControlBar.h"

class CZaraReBar : public CZaraControlBar {
    DECLARE_DYNAMIC(CZaraReBar)
public:
    CZaraReBar() : m_bLocked(FALSE) {}

    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }

    BOOL m_bLocked;
};
