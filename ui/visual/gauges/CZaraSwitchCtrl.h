#pragma once
// The window hosting one switch; it tells the switch when it holds the
// keyboard focus, for the focus rectangle and the accessible state.

#include "CZaraSwitchImpl.h"
#include "CZaraVisualCtrl.h"

class CZaraSwitchCtrl : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CZaraSwitchCtrl)

public:
    CZaraSwitchCtrl();

    CZaraBaseVisualObject* GetVisualObject() override { return &m_switch; }
    CZaraSwitchImpl& GetSwitch() { return m_switch; }
    BOOL HasFocus() const { return m_bHasFocus; }

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    void SetFocusFlag(BOOL bSet);

    CZaraSwitchImpl m_switch;
    BOOL m_bHasFocus;
};
