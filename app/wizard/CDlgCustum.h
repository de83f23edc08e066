#pragma once
// Base of the wizard's pages: a white child dialog in the library's look.
// Enter and Escape close nothing; Back is always allowed and Next too unless
// a page says otherwise.

#include <afxwin.h>

#include "CZaraDialog.h"

class CVSMainSheet;

class CDlgCustum : public CZaraDialog {
    DECLARE_DYNAMIC(CDlgCustum)
public:
    CDlgCustum(UINT nIDTemplate, CVSMainSheet* pSheet);

    CVSMainSheet* GetSheet() const { return m_pSheet; }

protected:
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL IsBoundEdit(CWnd* pWnd) const;
    afx_msg LRESULT OnPageActivated(WPARAM, LPARAM);
    afx_msg LRESULT OnQueryBack(WPARAM, LPARAM);
    afx_msg LRESULT OnQueryNext(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CVSMainSheet* m_pSheet;
    CBrush m_brWhite;
    COLORREF m_clrBackground;
};
