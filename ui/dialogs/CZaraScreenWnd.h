#pragma once
// The invisible window over the whole desktop while the colour dialog's
// eyedropper runs: it shows the eyedropper cursor and hands the mouse to
// the dialog.

#include <afxwin.h>

class CZaraColorDialog;

class CZaraScreenWnd : public CWnd {
public:
    CZaraScreenWnd();

    BOOL Create(CZaraColorDialog* pColorDlg);

protected:
    // The point in the owner's client coordinates, sent on to the owner.
    void Forward(UINT message, UINT nFlags, CPoint point);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CZaraColorDialog* m_pColorDlg;
};
