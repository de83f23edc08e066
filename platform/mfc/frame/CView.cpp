/*
 * Ties a child window to one document: attaches it on creation, paints it, routes commands to it,
 * and drives printing and preview. Screen painting and print pages go through the same OnPrepareDC
 * and OnDraw pair. A print job first needs OnPreparePrinting to supply a printer DC, which
 * PrintDocument then uses for the page loop. Preview swaps the frame into preview mode, and
 * OnEndPrintPreview undoes that and frees the shared CPrintPreviewState. Views live on the heap
 * and delete themselves once their window is gone.
 */
#include "CView.h"
#include "CDocument.h"
#include "CSplitterWnd.h"
#include "CWinApp.h"
#include "CPreviewView.h"
#include "CPrintDialog.h"
#include "CDialogBar.h"
#include "AfxMsgMap.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
    ON_COMMAND_EX(ID_NEXT_PANE, &CView::OnNextPaneCmd)
    ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, &CView::OnUpdateNextPaneMenu)
    ON_COMMAND_EX(ID_PREV_PANE, &CView::OnNextPaneCmd)
    ON_UPDATE_COMMAND_UI(ID_PREV_PANE, &CView::OnUpdateNextPaneMenu)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr) {}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass) {
        // CS_HREDRAW and CS_VREDRAW repaint the whole view on a resize, and CS_DBLCLKS is needed
        // to receive double-clicks. Windows expects a system colour used as a class brush to be
        // passed as its index plus one.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                           ::LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW),
                                           (HBRUSH)(COLOR_WINDOW + 1), nullptr);
    }
    // A bordered view takes the sunken edge instead.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // Views created without a context, or with one that names no document, stay unattached, so
    // m_pDocument can be null later on.
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    // The frame must drop its pointer now, because PostNcDestroy deletes this object soon after
    // the window is destroyed.
    if (pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

// Requires the view to have been allocated with new; no pointer to it may be used after its window
// is destroyed.
void CView::PostNcDestroy() { delete this; }

void CView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    // Scroll bars are part of the view's own area, not added outside it.
    CWnd::CalcWindowRect(lpClientRect, adjustBorder);
    (void)nAdjustType;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document sees a command only when neither the view nor its message map took it.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    if (hDC) {
        CDC* pDC = CDC::FromHandle(hDC);
        // No CPrintInfo is passed here, which is how an OnPrepareDC override can tell screen
        // painting from printing.
        OnPrepareDC(pDC);
        OnDraw(pDC);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CView::OnDraw(CDC*) {}
// With a maximum of 0xFFFF, page 1 sets m_bContinuePrinting to TRUE and page 2 sets it to FALSE,
// which ends the loop in PrintDocument. With any other maximum the flag is left alone and the page
// range decides.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known page count only the first page is printed; a view
    // that knows better decides in its own override.
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// A null sender never equals this, so the base OnUpdate invalidates the whole view.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    // The sender is skipped on the assumption that it already shows its own change.
    if (pSender != this)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (!bActivate || pActivateView != this)
        return;
    // Take the focus unless it is already inside the view.
    HWND hFocus = ::GetFocus();
    // Focus on a child control is kept, so activating the view does not pull the caret out of that
    // control.
    if (hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame && pFrame->IsWindowVisible())
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

BOOL CView::IsSelected(const CObject*) const { return FALSE; }

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // When the base class refuses activation, the frame's active view is left as it was.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    // A click makes the view the frame's active view.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return nResult;
}

// ---------------------------------------------------------------------------
// Printing

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

namespace afxviewprint_detail {

void ReplaceGlobal(HGLOBAL& hTarget, HGLOBAL hNew)
{
    // The comparison matters when the same handle comes back: freeing it would leave hTarget
    // pointing at released memory.
    if (hTarget && hTarget != hNew)
        ::GlobalFree(hTarget);
    hTarget = hNew;
}

}  // namespace afxviewprint_detail

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (!pInfo || !pApp)
        return FALSE;
    PRINTDLGW* pPD = pInfo->m_pPD;
    using afxviewprint_detail::ReplaceGlobal;
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // The chosen (else the default) printer without asking.
        if (!pPD->hDC) {
            // Fills in the device handles that CreateDCFromHandles needs below. After the fallback
            // dialog it is called again to pick up the printer just chosen.
            if (!pApp->GetPrinterDeviceDefaults(pPD)) {
                // No printer chosen and no default: let the user pick one.
                CPrintDialog dlg(TRUE);
                if (pApp->DoPrintDialog(&dlg) != IDOK || !pApp->GetPrinterDeviceDefaults(pPD))
                    return FALSE;
            }
            pPD->hDC = afxprint::CreateDCFromHandles(pPD->hDevNames, pPD->hDevMode);
            if (!pPD->hDC) {
                AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
                return FALSE;
            }
        }
    } else {
        // PD_RETURNDC makes the dialog deliver a printer DC along with the choice; without it the
        // hDC test below would fail.
        CPrintDialog dlg(FALSE, pPD->Flags | PD_RETURNDC);
        dlg.m_pd.nMinPage = pPD->nMinPage;
        dlg.m_pd.nMaxPage = pPD->nMaxPage;
        dlg.m_pd.nFromPage = pPD->nFromPage;
        dlg.m_pd.nToPage = pPD->nToPage;
        dlg.m_pd.nCopies = pPD->nCopies;
        if (pApp->DoPrintDialog(&dlg) != IDOK || !dlg.m_pd.hDC)
            return FALSE;
        // The job takes over what the dialog chose.
        pPD->Flags = dlg.m_pd.Flags;
        pPD->nFromPage = dlg.m_pd.nFromPage;
        pPD->nToPage = dlg.m_pd.nToPage;
        pPD->nCopies = dlg.m_pd.nCopies;
        // A DC from an earlier preparation is released before its handle is overwritten. On cancel
        // the function has already returned, leaving pPD untouched.
        if (pPD->hDC)
            ::DeleteDC(pPD->hDC);
        pPD->hDC = dlg.m_pd.hDC;
        ReplaceGlobal(pPD->hDevMode, dlg.m_pd.hDevMode);
        ReplaceGlobal(pPD->hDevNames, dlg.m_pd.hDevNames);
        // The DC and both memory handles now belong to pPD, so the dialog's copies are cleared to
        // leave a single owner.
        dlg.m_pd.hDC = nullptr;
        dlg.m_pd.hDevMode = nullptr;
        dlg.m_pd.hDevNames = nullptr;
    }
    pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::PrintDocument(CPrintInfo* pInfo)
{
    if (!pInfo || !pInfo->m_pPD->hDC)
        return FALSE;
    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFOW docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = strTitle;

    CDC dcPrint;
    dcPrint.Attach(pInfo->m_pPD->hDC);
    dcPrint.m_bPrinting = TRUE;
    // Runs before the page range is read, so a view can still set its page limits here, for
    // instance after measuring text on the printer DC.
    OnBeginPrinting(&dcPrint, pInfo);
    if (AfxPrintJobCall(dcPrint.m_hDC, afxPrintStartDoc, &docInfo) <= 0) {
        // OnBeginPrinting has already run, so its counterpart must run too for the view to release
        // what it set up.
        OnEndPrinting(&dcPrint, pInfo);
        dcPrint.Detach();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return FALSE;
    }

    // The range may run backwards; an open-ended one runs until the view
    // stops it through m_bContinuePrinting.
    UINT nStartPage = pInfo->GetFromPage();
    UINT nEndPage = pInfo->GetToPage();
    // Both ends are clamped to the allowed pages. With limits 1 to 3, a range of 0 to 0xFFFF
    // becomes 1 to 3.
    nStartPage = std::max(nStartPage, pInfo->GetMinPage());
    nStartPage = std::min(nStartPage, pInfo->GetMaxPage());
    nEndPage = std::max(nEndPage, pInfo->GetMinPage());
    nEndPage = std::min(nEndPage, pInfo->GetMaxPage());
    // A range of 5 to 2 gives a step of -1 and prints 5, 4, 3, 2.
    int nStep = nEndPage >= nStartPage ? 1 : -1;
    BOOL bError = FALSE;
    for (pInfo->m_nCurPage = nStartPage;; pInfo->m_nCurPage += nStep) {
        // This first call lets the view stop the job before a page is started, so no blank sheet
        // comes out.
        OnPrepareDC(&dcPrint, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        pInfo->m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&pInfo->m_rectDraw);
        if (AfxPrintJobCall(dcPrint.m_hDC, afxPrintStartPage) <= 0) {
            bError = TRUE;
            break;
        }
        // StartPage resets the DC's attributes; the view sets them again.
        OnPrepareDC(&dcPrint, pInfo);
        OnPrint(&dcPrint, pInfo);
        if (AfxPrintJobCall(dcPrint.m_hDC, afxPrintEndPage) <= 0) {
            bError = TRUE;
            break;
        }
        // Tested after printing so that the end page is included and one loop serves both
        // directions.
        if (pInfo->m_nCurPage == nEndPage)
            break;
    }
    AfxPrintJobCall(dcPrint.m_hDC, bError ? afxPrintAbortDoc : afxPrintEndDoc);
    OnEndPrinting(&dcPrint, pInfo);
    // The DC still belongs to pInfo's m_pPD; without Detach the CDC destructor would delete it.
    dcPrint.Detach();
    return !bError;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    // Both print commands can share this handler; the command id in the current message tells the
    // direct one apart.
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (OnPreparePrinting(&printInfo))
        PrintDocument(&printInfo);
}

void CView::OnFilePrintPreview()
{
    // The state must outlive this call: the preview view frees it.
    CPrintPreviewState* pState = new CPrintPreviewState;
    pState->lpfnCloseProc = &afxpreview::ClosePreviewOfFrame;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), pState)) {
        delete pState;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    if (!pPrintView || !pPreviewViewClass || !pState ||
        !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView)))
        return FALSE;
    CFrameWnd* pParent = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    // The main frame hosts the preview only if this view lies inside it; otherwise the view's own
    // top-level frame does.
    if (!pParent || !::IsChild(pParent->m_hWnd, m_hWnd))
        pParent = GetTopLevelFrame();
    if (!pParent)
        return FALSE;
    CPreviewView* pView = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!pView)
        return FALSE;
    // From here on, each path that returns FALSE must switch preview mode off again with the same
    // pState.
    pParent->OnSetPreviewMode(TRUE, pState);

    pView->m_pToolBar = new CDialogBar;
    pView->m_pToolBar->m_bAutoDelete = TRUE;
    if (!pView->m_pToolBar->Create(pParent, nIDResource, CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
        delete pView->m_pToolBar;
        pView->m_pToolBar = nullptr;
        pParent->OnSetPreviewMode(FALSE, pState);
        delete pView;
        return FALSE;
    }

    // The preview view shows the document but is not one of its views.
    pView->m_pOrigView = this;
    // m_pCurrentDoc is not filled in, so OnCreate has no document to add this view to. The
    // document pointer is set by hand after creation.
    CCreateContext context;
    context.m_pCurrentFrame = pParent;
    context.m_pLastView = this;
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 0, 0), pParent,
                       AFX_IDW_PANE_FIRST, &context)) {
        pView->m_pToolBar->DestroyWindow();
        pView->m_pToolBar = nullptr;
        pParent->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    pView->m_pDocument = m_pDocument;
    // Must be stored before SetPrintView, because closing the preview takes the state from here.
    pView->m_pPreviewState = pState;

    if (CView* pActive = pParent->GetActiveView())
        pActive->OnActivateView(FALSE, pActive, pActive);
    if (!pView->SetPrintView(pPrintView)) {
        // TRUE tells the caller that pState is no longer its own; OnFilePrintPreview deletes it
        // only on FALSE.
        pView->OnPreviewClose();
        return TRUE;  // the view refused; the frame is back as it was
    }
    pParent->SetActiveView(pView);
    pView->m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pParent->RecalcLayout();
    pParent->UpdateWindow();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    // Without a preview DC printing never began (the view refused it).
    if (pDC && pInfo) {
        // The hook goes to the view whose pages were shown, which may differ from the one that
        // started the preview.
        CView* pPrintView = pView && pView->m_pPrintView ? pView->m_pPrintView : this;
        pPrintView->OnEndPrinting(pDC, pInfo);
    }
    CFrameWnd* pParent = pView ? pView->GetParentFrame() : nullptr;
    if (!pParent)
        return;
    // The state is moved into a local because pView may not be touched after DestroyWindow. It is
    // deleted last, once the frame has finished restoring itself from it.
    CPrintPreviewState* pState = pView->m_pPreviewState;
    pView->m_pPreviewState = nullptr;
    if (pState)
        pParent->OnSetPreviewMode(FALSE, pState);
    pView->DestroyWindow();
    delete pState;
    pParent->RecalcLayout();
}

// ---------------------------------------------------------------------------
// Panes

CSplitterWnd* PASCAL CView::GetParentSplitter(const CWnd* pWnd, BOOL bAnyState)
{
    if (!pWnd)
        return nullptr;
    CWnd* pParent = pWnd->GetParent();
    if (!pParent || !pParent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return nullptr;
    CSplitterWnd* pSplitter = static_cast<CSplitterWnd*>(pParent);
    // A 1 x 1 splitter gives 1 and is rejected, as there is no other pane to move to; 2 x 1 gives
    // 2 and is accepted.
    if (!bAnyState && pSplitter->GetRowCount() * pSplitter->GetColumnCount() < 2)
        return nullptr;
    return pSplitter;
}

BOOL CView::OnNextPaneCmd(UINT nID)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    // FALSE leaves the command unhandled, so routing goes on to the document.
    if (!pSplitter)
        return FALSE;
    pSplitter->ActivateNext(nID == ID_PREV_PANE);
    return TRUE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    CSplitterWnd* pSplitter = GetParentSplitter(this, FALSE);
    pCmdUI->Enable(pSplitter && pSplitter->CanActivateNext(pCmdUI->m_nID == ID_PREV_PANE));
}
