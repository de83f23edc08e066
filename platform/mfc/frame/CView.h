#pragma once
// A view: a child window of a frame that shows one document. It takes part
// in command routing (the view first, then its document), paints through
// OnDraw, and runs the print cycle through its printing hooks.

#include "CFrameWnd.h"

class CDocument;
class CSplitterWnd;
class CPreviewView;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Paints the document; the view's WM_PAINT and printing call it.
    virtual void OnDraw(CDC* pDC);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // Printing: OnPreparePrinting usually calls DoPreparePrinting, which
    // fills pInfo's printer (the default printer for a direct or preview
    // job, the print dialog otherwise). A job then runs OnBeginPrinting,
    // per page OnPrepareDC and OnPrint, and OnEndPrinting. Printer DCs and
    // spooler calls go through the seams of CPrintDialog.h.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Ends a preview that pView (the preview view) shows: the printing end,
    // the frame back from preview mode, the preview view destroyed.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // Shows pPrintView's printout in the frame in place of its panes, with
    // the button bar from dialog template nIDResource. pState is new'd by
    // the caller; on TRUE the preview owns it and deletes it when it ends.
    // FALSE when the preview could not start; the frame is then as it was.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // The print job of the print commands; TRUE when every page was printed.
    BOOL PrintDocument(CPrintInfo* pInfo);

    // The splitter the view sits in (bAnyState: also when it has one pane).
    static CSplitterWnd* PASCAL GetParentSplitter(const CWnd* pWnd, BOOL bAnyState);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
                  AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

protected:
    CDocument* m_pDocument;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNextPaneCmd(UINT nID);
    afx_msg void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};
