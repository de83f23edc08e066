#pragma once
// A message box button: tells the box when it takes the focus, so that the
// focused button is always the default one.

#include "CZaraButton.h"

class CZaraButtonMB : public CZaraButton {
    DECLARE_DYNCREATE(CZaraButtonMB)
protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};
