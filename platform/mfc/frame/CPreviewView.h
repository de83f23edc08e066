#pragma once
// The view print preview puts in the frame in place of its panes: it prints
// the document's view into a CPreviewDC and shows one or two reduced pages
// (or one page at two zoom levels), and handles the preview commands of the
// button bar above it. Made by CView::DoPrintPreview; lives while the
// preview is shown.

#include "CScrollView.h"
#include "CPreviewDC.h"

class CDialogBar;

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    // Prepares pPrintView's printout; FALSE when it refuses to print.
    virtual BOOL SetPrintView(CView* pPrintView);
    // Shows nPage first (kept within the document's pages).
    virtual void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    // Tells the frame which pages are shown (its message line).
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);

    void OnDraw(CDC* pDC) override;

    // The button bar above the pages (the frame's preview control bar).
    CDialogBar* m_pToolBar;
    CView* m_pOrigView;     // view that started the preview
    CView* m_pPrintView;    // view whose printout is shown
    CPreviewDC* m_pPreviewDC;
    CDC m_dcPrint;          // the printer, for measures
    CPrintInfo* m_pPreviewInfo;
    CPrintPreviewState* m_pPreviewState;  // owned; the frame's state before preview

    UINT m_nZoomState;      // ZOOM_OUT, ZOOM_MIDDLE, ZOOM_IN
    UINT m_nZoomOutPages;   // pages shown when zoomed out (1 or 2)
    UINT m_nPages;          // pages shown now
    UINT m_nMaxPages;       // most pages shown at once
    UINT m_nCurrentPage;    // first page shown
    CSize m_sizePrinterPPI;

    struct PAGE_INFO {
        CRect rectScreen;        // page on screen (client coordinates)
        CSize sizeUnscaled;      // page on screen at actual size
        CSize sizeScaleRatio;    // screen : printer pixels
        CSize sizeZoomOutRatio;
    };
    PAGE_INFO m_pageInfoArray[2];

    // Preview commands.
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePrevPage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomIn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateZoomOut(CCmdUI* pCmdUI);

protected:
    // Ends the preview through the original view.
    void ClosePreview();
    // Page rectangles and scale ratios for the zoom state and client size.
    void PositionPages();
    void UpdatePageCount();
    // Page count when the document says; 0xFFFF while unknown.
    UINT LastPage() const;
    void SetZoomState(UINT nNewState);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

namespace afxpreview {
// Close procedure of a frame in preview (CPrintPreviewState::lpfnCloseProc):
// closing the frame ends the preview instead. Answers FALSE (stay open).
BOOL CALLBACK ClosePreviewOfFrame(CFrameWnd* pFrameWnd);
}  // namespace afxpreview
