#pragma once
// State of one UpdateData pass: the direction and the control last prepared,
// which gets the focus when a value fails validation.

#include "afx.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members (and validate)
    CWnd* m_pDlgWnd;
    HWND m_idLastControl;     // control last prepared
    BOOL m_bEditLastControl;  // it is an edit control (its text gets selected)

    // The control with this id; throws when the dialog has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    HWND PrepareOLECtrl(int nIDC) { return PrepareCtrl(nIDC); }
    // Puts the focus on the last control and ends the exchange
    // (CUserException, caught by UpdateData).
    [[noreturn]] void Fail();
};
