/*
 * Shows one or two pages of another view's printout on screen. SetPrintView must come first: it
 * prepares the print information, the printer DC and the preview DC that the rest relies on.
 * PositionPages then computes page rectangles and scale ratios from the window size and zoom
 * state, and OnDraw has the print view draw each page through the preview DC. Page, zoom and
 * page-count commands change the state and go through SetCurrentPage, which lays out again and
 * repaints. Closing hands control back to the original view, which destroys this one.
 */
#include "CPreviewView.h"
#include "CDialogBar.h"
#include "CDocument.h"
#include "AfxMsgMap.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace afxpreview_detail {
// Gap around and between pages on screen, in pixels.
const int kPageMargin = 8;
// Paper and background colours.
COLORREF PaperColor() { return ::GetSysColor(COLOR_WINDOW); }
COLORREF PageEdgeColor() { return ::GetSysColor(COLOR_WINDOWFRAME); }
// A colour index, not a colour, because the background is painted with a system brush.
int BackgroundColorIndex() { return COLOR_APPWORKSPACE; }
}  // namespace afxpreview_detail

namespace afxpreview {
// Looks for the preview in the frame's first pane and closes it; the answer is FALSE whether or
// not one was there.
BOOL CALLBACK ClosePreviewOfFrame(CFrameWnd* pFrameWnd)
{
    if (auto* pView = dynamic_cast<CPreviewView*>(pFrameWnd->GetDlgItem(AFX_IDW_PANE_FIRST)))
        pView->OnPreviewClose();
    return FALSE;
}
}  // namespace afxpreview

CPreviewView::CPreviewView()
    : m_pToolBar(nullptr), m_pOrigView(nullptr), m_pPrintView(nullptr), m_pPreviewDC(nullptr),
      m_pPreviewInfo(nullptr), m_pPreviewState(nullptr), m_nZoomState(ZOOM_OUT), m_nZoomOutPages(1),
      m_nPages(1), m_nMaxPages(2), m_nCurrentPage(1), m_sizePrinterPPI(0, 0),
      m_pageInfoArray()
{
}

CPreviewView::~CPreviewView()
{
    // The printer DC belongs to the print information.
    m_dcPrint.Detach();
    delete m_pPreviewDC;
    delete m_pPreviewInfo;
    // Left only when the frame went away during the preview.
    delete m_pPreviewState;
    // Shown the document, never listed among its views.
    m_pDocument = nullptr;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    // Print information from an earlier call makes this one fail, so a view is set up only once.
    if (!pPrintView || m_pPreviewInfo)
        return FALSE;
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->SetMinPage(1);
    // 0xFFFF stands for an unknown end until the view sets a maximum or OnDraw finds the last
    // page.
    m_pPreviewInfo->SetMaxPage(0xFFFF);
    // The print view may refuse, and without a printer DC there are no metrics to lay a page out
    // with.
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo) || !m_pPreviewInfo->m_pPD->hDC)
        return FALSE;
    m_dcPrint.Attach(m_pPreviewInfo->m_pPD->hDC);
    m_dcPrint.m_bPrinting = TRUE;
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(m_dcPrint.m_hDC);
    m_sizePrinterPPI = CSize(m_dcPrint.GetDeviceCaps(LOGPIXELSX), m_dcPrint.GetDeviceCaps(LOGPIXELSY));

    // The view begins printing with the screen as the output.
    int nSaved = m_dcPrint.SaveDC();
    HDC hScreen = ::GetDC(m_hWnd);
    m_pPreviewDC->SetOutputDC(hScreen);
    m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    m_pPreviewDC->ReleaseOutputDC();
    ::ReleaseDC(m_hWnd, hScreen);
    // Undoes what OnBeginPrinting changed in the printer DC, so that each page starts from the
    // same state.
    m_dcPrint.RestoreDC(nSaved);

    UINT nPages = m_pPreviewInfo->m_nNumPreviewPages;
    // A view that asks for no particular count gets one page, and a request for 3 is cut to the
    // maximum, initially 2.
    m_nPages = nPages == 0 ? 1 : std::min(nPages, m_nMaxPages);
    m_nZoomOutPages = m_nPages;
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    SetCurrentPage(m_pPreviewInfo->m_nCurPage, TRUE);
    return TRUE;
}

UINT CPreviewView::LastPage() const
{
    return m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 0xFFFF;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    if (!m_pPreviewInfo)
        return;
    // The page is held within the document's range, so Next on the last page stays there. The
    // upper limit is applied last and wins if the two conflict.
    nPage = std::max(nPage, m_pPreviewInfo->GetMinPage());
    nPage = std::min(nPage, LastPage());
    m_nCurrentPage = nPage;
    if (bClearRatios)
        PositionPages();
    UpdatePageCount();
    Invalidate(TRUE);
}

void CPreviewView::UpdatePageCount()
{
    // Near the end fewer pages show than there is room for: on page 5 of 5 with two places, 5 - 5
    // + 1 = 1 is reported.
    UINT nShown = std::min(m_nPages, LastPage() - m_nCurrentPage + 1);
    OnDisplayPageNumber(m_nCurrentPage, std::max(nShown, 1u));
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    if (!m_pPreviewInfo)
        return;
    CString strFormat;
    // The description holds two formats separated by a line break, the first for a single page,
    // the second for a range. With "Page %u\nPages %u-%u", page 3 and two pages shown, the text is
    // "Pages 3-4".
    if (!AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, nPagesDisplayed == 1 ? 0 : 1, L'\n'))
        return;
    CString strText;
    if (nPagesDisplayed == 1)
        strText.Format(strFormat, nPage);
    else
        strText.Format(strFormat, nPage, nPage + nPagesDisplayed - 1);
    // SendMessage returns only after the frame has handled the text, so the local string lives
    // long enough.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCTSTR)strText);
}

// Does nothing until both the window and the printer DC exist, so a WM_SIZE that arrives before
// SetPrintView is harmless.
void CPreviewView::PositionPages()
{
    if (!m_hWnd || !m_dcPrint.m_hDC || m_sizePrinterPPI.cx <= 0 || m_sizePrinterPPI.cy <= 0)
        return;
    using afxpreview_detail::kPageMargin;
    CSize sizePrinter(m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    HDC hScreen = ::GetDC(m_hWnd);
    CSize sizeScreenPPI(::GetDeviceCaps(hScreen, LOGPIXELSX), ::GetDeviceCaps(hScreen, LOGPIXELSY));
    ::ReleaseDC(m_hWnd, hScreen);
    // The page at its natural size on screen: 4800 x 6600 printer pixels at 600 per inch become
    // 768 x 1056 at 96 per inch.
    CSize sizeUnscaled(::MulDiv(sizePrinter.cx, sizeScreenPPI.cx, m_sizePrinterPPI.cx),
                       ::MulDiv(sizePrinter.cy, sizeScreenPPI.cy, m_sizePrinterPPI.cy));
    if (sizeUnscaled.cx <= 0 || sizeUnscaled.cy <= 0)
        return;

    CRect rectClient;
    GetClientRect(&rectClient);
    int nPages = (int)m_nPages;
    // Zoomed out: the pages side by side, as large as the window allows.
    CSize sizeAvail((rectClient.Width() - kPageMargin * (nPages + 1)) / nPages,
                    rectClient.Height() - 2 * kPageMargin);
    // A tiny window can make the room zero or negative; at least one pixel keeps the ratios
    // positive.
    sizeAvail.cx = std::max(sizeAvail.cx, 1L);
    sizeAvail.cy = std::max(sizeAvail.cy, 1L);
    CSize sizeFit;
    // Compares the proportions by cross-multiplying, in 64 bits against overflow. In a 1000 x 700
    // window with two pages the room is 488 x 684 each; 768 * 684 exceeds 1056 * 488, so the width
    // decides and the page becomes 488 x 671.
    if ((LONGLONG)sizeUnscaled.cx * sizeAvail.cy > (LONGLONG)sizeUnscaled.cy * sizeAvail.cx)
        sizeFit = CSize(sizeAvail.cx, std::max(1, ::MulDiv(sizeUnscaled.cy, sizeAvail.cx, sizeUnscaled.cx)));
    else
        sizeFit = CSize(std::max(1, ::MulDiv(sizeUnscaled.cx, sizeAvail.cy, sizeUnscaled.cy)), sizeAvail.cy);

    // The middle zoom lies halfway between the fitted and the natural size: 497 x 684 and 768 x
    // 1056 give 632 x 870.
    CSize sizePage = sizeFit;
    if (m_nZoomState == ZOOM_IN)
        sizePage = sizeUnscaled;
    else if (m_nZoomState == ZOOM_MIDDLE)
        sizePage = CSize((sizeFit.cx + sizeUnscaled.cx) / 2, (sizeFit.cy + sizeUnscaled.cy) / 2);

    int cxAll = nPages * sizePage.cx + (nPages + 1) * kPageMargin;
    int cyAll = sizePage.cy + 2 * kPageMargin;
    // Centred in the window when they fit, scrolled over when they do not.
    int x = std::max(kPageMargin, (rectClient.Width() - cxAll) / 2 + kPageMargin);
    // For a height of 671 in a 700 pixel window, cyAll is 687 and the top edge lands at 6 + 8 =
    // 14.
    int y = std::max(kPageMargin, (rectClient.Height() - cyAll) / 2 + kPageMargin);
    // Both places are filled even when one page shows; drawing stops at m_nPages.
    for (int i = 0; i < 2; i++) {
        PAGE_INFO& page = m_pageInfoArray[i];
        page.sizeUnscaled = sizeUnscaled;
        // The widths alone make the ratio, here 488/4800, and the preview DC applies it to both
        // axes.
        page.sizeScaleRatio = CSize(sizePage.cx, sizePrinter.cx);
        page.sizeZoomOutRatio = CSize(sizeFit.cx, sizePrinter.cx);
        page.rectScreen = CRect(CPoint(x, y), sizePage);
        x += sizePage.cx + kPageMargin;
    }
    // A zero size leaves nothing to scroll, as the fitted pages are sized to the window.
    if (m_nZoomState == ZOOM_OUT)
        SetScrollSizes(MM_TEXT, CSize(0, 0));
    else
        SetScrollSizes(MM_TEXT, CSize(cxAll, cyAll));
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (!m_pPrintView || !m_pPreviewDC || !m_dcPrint.m_hDC || !pDC)
        return;
    CSize sizePrinter(m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    for (UINT i = 0; i < m_nPages; i++) {
        UINT nPage = m_nCurrentPage + i;
        if (nPage > LastPage())
            break;
        const PAGE_INFO& page = m_pageInfoArray[i];
        // Still empty when no layout has succeeded yet.
        if (page.rectScreen.IsRectEmpty())
            break;
        CRect rectEdge = page.rectScreen;
        rectEdge.InflateRect(1, 1);
        pDC->FillSolidRect(&rectEdge, afxpreview_detail::PageEdgeColor());
        pDC->FillSolidRect(&page.rectScreen, afxpreview_detail::PaperColor());

        // Both DCs are saved for each page, because the preview DC and the print view change
        // mapping and clipping in them.
        int nSavedScreen = pDC->SaveDC();
        int nSavedPrinter = m_dcPrint.SaveDC();
        CPoint ptTopLeft = page.rectScreen.TopLeft();
        // The preview DC wants the corner in device units; the conversion takes in any offset pDC
        // carries from scrolling.
        pDC->LPtoDP(&ptTopLeft, 1);
        m_pPreviewDC->SetOutputDC(pDC->m_hDC);
        m_pPreviewDC->SetScaleRatio(page.sizeScaleRatio.cx, page.sizeScaleRatio.cy);
        m_pPreviewDC->SetTopLeftOffset(CSize(ptTopLeft.x, ptTopLeft.y));
        // Clipping uses the ratio and the offset, so it follows both.
        m_pPreviewDC->ClipToPage();

        m_pPreviewInfo->m_nCurPage = nPage;
        m_pPreviewInfo->m_bContinuePrinting = TRUE;
        // Here the view may change the mapping, or clear m_bContinuePrinting to say that this page
        // does not exist.
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
        BOOL bPrinted = m_pPreviewInfo->m_bContinuePrinting;
        if (bPrinted) {
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, sizePrinter.cx, sizePrinter.cy);
            // The full page in printer pixels becomes logical units, which must wait until
            // OnPrepareDC has settled the mapping.
            m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
            m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
        }
        // Released before pDC is restored, since this clears the clip region and RestoreDC then
        // brings back the one pDC had.
        m_pPreviewDC->ReleaseOutputDC();
        m_dcPrint.RestoreDC(nSavedPrinter);
        pDC->RestoreDC(nSavedScreen);
        if (!bPrinted) {
            // The view said where the document ends: that page count holds
            // from now on.
            if (nPage > m_pPreviewInfo->GetMinPage()) {
                // If the view stops at page 4, the maximum becomes 3 and a current page of 4 moves
                // back to 3. A refusal of the very first page leaves the range as it is.
                m_pPreviewInfo->SetMaxPage(nPage - 1);
                if (m_nCurrentPage > nPage - 1)
                    m_nCurrentPage = nPage - 1;
                UpdatePageCount();
            }
            break;
        }
    }
    // The loop left the number of the last page it tried; the print information goes back to the
    // first page shown.
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    PositionPages();
    Invalidate(TRUE);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(afxpreview_detail::BackgroundColorIndex()));
    // TRUE tells Windows that the background is done; OnDraw paints only the pages over it.
    return TRUE;
}

// ---------------------------------------------------------------------------
// Commands

void CPreviewView::ClosePreview()
{
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    CView* pOrigView = m_pOrigView;
    // Passes the page last viewed on to the original view.
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    // Destroys this view.
    if (pOrigView)
        pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

void CPreviewView::OnPreviewClose() { ClosePreview(); }

void CPreviewView::OnPreviewPrint()
{
    // Printing runs from the frame once the preview is gone.
    CFrameWnd* pFrame = GetParentFrame();
    // This view may be destroyed when the call returns, so the frame was fetched before it and no
    // member is used after it.
    ClosePreview();
    if (pFrame)
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
}

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1, TRUE); }

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, TRUE);
}

void CPreviewView::OnNumPageChange()
{
    // Only the fitted layout has room for two pages, so the switch is ignored while zoomed in.
    if (m_nZoomState != ZOOM_OUT)
        return;
    m_nPages = m_nPages == 1 ? std::min(2u, m_nMaxPages) : 1;
    m_nZoomOutPages = m_nPages;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::SetZoomState(UINT nNewState)
{
    if (nNewState == m_nZoomState)
        return;
    // The page count is remembered on leaving the fitted state, so that zooming back out shows as
    // many pages as before.
    if (m_nZoomState == ZOOM_OUT)
        m_nZoomOutPages = m_nPages;
    m_nZoomState = nNewState;
    // Zoomed in, one page fills the view.
    m_nPages = nNewState == ZOOM_OUT ? m_nZoomOutPages : 1;
    // The old scroll position refers to a page of another size, so the view returns to the corner
    // before the new layout.
    ScrollToPosition(CPoint(0, 0));
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void CPreviewView::OnZoomIn()
{
    // Stepping by one relies on the zoom states being consecutive, from ZOOM_OUT through
    // ZOOM_MIDDLE to ZOOM_IN.
    if (m_nZoomState < ZOOM_IN)
        SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // While zoomed in, the label follows the remembered count, since m_nPages is then 1. It names
    // the layout a click would switch to.
    UINT nPages = m_nZoomState == ZOOM_OUT ? m_nPages : m_nZoomOutPages;
    pCmdUI->SetText(nPages == 1 ? L"&Two Page" : L"&One Page");
    // A one-page document has no use for two places, but if two are shown already, the way back to
    // one stays open.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages != 1 && (LastPage() > 1 || m_nPages > 1));
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // While the page count is unknown the next page may exist.
    UINT nLastShown = m_nCurrentPage + m_nPages - 1;
    // With pages 3 and 4 showing, the last one shown is 4, so a document of 4 pages disables the
    // button.
    pCmdUI->Enable(nLastShown < LastPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_IN); }

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState != ZOOM_OUT); }
