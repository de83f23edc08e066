#pragma once
// A small top-most window over the desktop that shows a content dialog: a
// desktop alert, also the host of the windows navigator. For now its class
// record, the flag the frames read while it is being made, and what its
// content dialog asks of it: colours, the background and link clicks.

#include <afxwin.h>

class CZaraPopupDlg;

class CZaraPopupWindow : public CWnd {
    DECLARE_DYNAMIC(CZaraPopupWindow)
public:
    CZaraPopupWindow() = default;

    // The dialog's text colour (bCaption: the caption's); -1: the look's.
    virtual COLORREF GetTextColor(CZaraPopupDlg* pDlg, BOOL bCaption, BOOL bActive);
    virtual COLORREF GetLinkColor(CZaraPopupDlg* pDlg, BOOL bHot);
    // TRUE: the window filled the dialog's background itself.
    virtual BOOL OnFillDialogBackground(CDC* pDC, CZaraPopupDlg* pDlg, CRect rect);
    // The dialog's link button was clicked; TRUE: handled.
    virtual BOOL OnClickLinkButton(UINT /*nID*/) { return FALSE; }
    // A click of one of the window's own buttons; FALSE for any other window.
    virtual BOOL ProcessButtonCommand(HWND /*hwndButton*/) { return FALSE; }
    // The mouse moves the window, inside the work area, until released.
    void StartDragging();
    BOOL IsDragging() const { return m_bDragging; }

    // Seam for the cursor position (GetCursorPos).
    using PFN_GETCURSORPOS = BOOL(WINAPI*)(LPPOINT);
    static PFN_GETCURSORPOS s_pfnGetCursorPos;

    // Set while the window is being created: the frames ignore their
    // deactivation in favour of such a popup meanwhile.
    BOOL m_bIsCreating = FALSE;

protected:
    void StopDragging();

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

    BOOL m_bDragging = FALSE;
    CPoint m_ptLastDrag;
};
