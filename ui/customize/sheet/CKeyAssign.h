#pragma once
// The edit in which a new shortcut is pressed: modifiers and a key build
// one accelerator, shown as its text; the next press after a complete
// combination starts a new one. Tab alone moves on, Escape alone clears.

#include "CZaraEdit.h"
#include "CZaraKeyHelper.h"

class CKeyAssign : public CZaraEdit {
public:
    CKeyAssign();
    ~CKeyAssign() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void ResetKey();
    BOOL IsKeyDefined() const { return m_bKeyDefined; }
    const ACCEL& GetAccel() const { return m_Accel; }

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void ShowKey();

    BOOL m_bKeyDefined;
    ACCEL m_Accel;
    CZaraKeyHelper m_KeyFormatter;
    BOOL m_bFocusKeyConsumed;
};
