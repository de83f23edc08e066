#pragma once
// The rebar as a control bar: its class record (the rebar state in the
// registry finds rebars by it), its locked flag and the bars of its bands.

#include "CZaraControlBar.h"

class CZaraReBar : public CZaraControlBar {
    DECLARE_DYNAMIC(CZaraReBar)
public:
    CZaraReBar() : m_bLocked(FALSE) {}

    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }

    // Appends, in band order, every library control bar that is a band's
    // child; with a filter only bars of exactly that class (not derived).
    void GetControlBarList(CObList& lstBars, CRuntimeClass* pRTCFilter = nullptr);

    BOOL m_bLocked;
};
