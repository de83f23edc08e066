#pragma once
// A popup that shows a cut cell text in full, laid exactly over the cell.
// Its owner moves and fills it with Track and takes it down with Hide or
// Deactivate; it never takes the focus or activation, and it hands every
// mouse message back to its owner at the same point.

#include "afxwin.h"

class CZaraInplaceToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CZaraInplaceToolTipCtrl)
public:
    CZaraInplaceToolTipCtrl();
    ~CZaraInplaceToolTipCtrl() override;

    // A hidden popup owned by pWndOwner; FALSE without an owner window.
    virtual BOOL Create(CWnd* pWndOwner);
    // Shows the text over the rectangle (screen coordinates), kept inside
    // the work area of the monitor that holds it. Nothing without a window,
    // or when rectangle and text are those of the last call.
    void Track(CRect rect, const CString& strText);
    // Hides the window; the last rectangle and text are kept.
    void Hide();
    // Forgets the last rectangle and text, then hides.
    void Deactivate();

    const CString& GetText() const { return m_strText; }
    CRect GetLastRect() const { return m_rectLast; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nTextMargin;
    BOOL m_bMultiline;

protected:
    BOOL IsSingleLine() const { return !m_bMultiline && m_strText.Find(L'\n') < 0; }
    HFONT GetTipFont() const;
    // The owner's window, null once it is gone.
    HWND OwnerWindow() const;
    void FillBackground(CDC* pDC, const CRect& rect, COLORREF& clrText, COLORREF& clrLine);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

    CString m_strText;
    CRect m_rectLast;
    HFONT m_hFont;
    CWnd* m_pWndOwner;
};
