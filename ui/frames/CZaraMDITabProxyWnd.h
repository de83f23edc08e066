#pragma once
// The hidden top-level window that stands for a tabbed MDI child on the
// taskbar: the shell takes only top-level windows as tabs, so each child
// with a taskbar tab owns one, registered as a tab of its top-level MDI
// frame. The taskbar asks it for the child's previews and sends it the
// tab's clicks, system commands and close requests; it hands them on.

#include <afxwin.h>

class CZaraMDIChildWnd;

// What a preview window is asked to draw ("ZARA_ON_PREPARE_TASKBAR_PREVIEW").
struct TaskbarPreviewRequest {
    BOOL bThumbnail;  // FALSE: the live preview
    RECT rectWindow;  // the preview window at the origin: the DC's area
    BOOL bNoScale;    // set by a handler that drew the finished preview at sizeBitmap
    SIZE sizeBitmap;  // the bitmap the taskbar gets
};

class CZaraMDITabProxyWnd : public CWnd {
    DECLARE_DYNCREATE(CZaraMDITabProxyWnd)
public:
    CZaraMDITabProxyWnd();

    // The child's preview at most cx by cy, in the window's proportions;
    // NULL without a child or preview window. The caller deletes it.
    HBITMAP CreatePreviewBitmap(int cx, int cy, BOOL bThumbnail);
    // The top-level MDI frame is not minimised and shows the child active.
    BOOL IsActiveTab() const;
    // The size a preview of a window of sizeWindow gets at most cx by cy.
    static CSize CalcPreviewSize(int cx, int cy, CSize sizeWindow);

    CZaraMDIChildWnd* m_pChild;

    // Sent to the preview window before the library draws a preview:
    // wParam the DC, lParam the request; non-zero when it drew.
    static const UINT ZARA_ON_PREPARE_TASKBAR_PREVIEW;

protected:
    // Draws the preview window into pDC; FALSE when nothing was drawn.
    static BOOL DrawPreviewWindow(CWnd* pWnd, CDC* pDC);

    afx_msg LRESULT OnSendIconicThumbnail(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendIconicLivePreviewBitmap(WPARAM wParam, LPARAM lParam);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()
};
