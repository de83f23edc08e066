/*
 * Shows a view's printout on screen by running the view's own printing callbacks against a preview
 * DC that measures like the printer and draws to a bitmap. SetPrintView starts PreparePreview,
 * which gets the printer DC, measures the page, lays it out and counts pages; painting then goes
 * through OnDraw, RenderPage and DrawPage. m_bDirty decides whether the back buffer is redrawn or
 * just copied. Zoom and page notices can reach the parent synchronously and end this object, so
 * callers test a CZaraAliveCheck before touching members again.
 */
#include "CZaraPrintPreviewCtrl.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "ZaraControlMessages.h"
#include "ZaraFramesResource.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CZaraPrintPreviewCtrl, CZaraWnd)

BEGIN_MESSAGE_MAP(CZaraPrintPreviewCtrl, CZaraWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_PRINTCLIENT()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROBACKSTAGEMMODE, &CZaraPrintPreviewCtrl::OnSetControlBackstageMode)
END_MESSAGE_MAP()

CZaraPrintPreviewCtrl::PrinterEscapeFn CZaraPrintPreviewCtrl::s_pfnPrinterEscape = &::Escape;
// These pointers are static, so replacing one changes the answers for all instances of the
// control.
CZaraPrintPreviewCtrl::DeviceCapsFn CZaraPrintPreviewCtrl::s_pfnDeviceCaps = &::GetDeviceCaps;
CZaraPrintPreviewCtrl::SystemSettingFn CZaraPrintPreviewCtrl::s_pfnSystemSetting = &::SystemParametersInfoW;

namespace {

// An unknown page count: the print dialog's largest page number.
const UINT kUnknownMaxPage = 0xFFFF;

// What a device that tells no pixels per inch counts as: the ratios of
// printer to screen and the pages' sizes are divided by these.
const int kDefaultPixelsPerInch = 96;

// Zero or negative answers become 96, which keeps the ratio divisions in PreparePreview and
// RenderPage away from zero.
int PixelsPerInchOr96(int nPixels) { return nPixels > 0 ? nPixels : kDefaultPixelsPerInch; }

CSize PixelsPerInch(HDC hDC)
{
    return CSize(PixelsPerInchOr96(CZaraPrintPreviewCtrl::s_pfnDeviceCaps(hDC, LOGPIXELSX)),
                 PixelsPerInchOr96(CZaraPrintPreviewCtrl::s_pfnDeviceCaps(hDC, LOGPIXELSY)));
}

CSize ScreenPixelsPerInch()
{
    // A null window means the whole screen; the borrowed DC has to be given back after measuring.
    HDC hScreen = ::GetDC(nullptr);
    const CSize size = PixelsPerInch(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    return size;
}

// The physical page in printer pixels; (0, 0) while the device does not
// tell it, and nothing is laid out until it does.
CSize PhysicalPageSize(CDC& dcPrint)
{
    POINT pt = {0, 0};
    if (CZaraPrintPreviewCtrl::s_pfnPrinterEscape(dcPrint.GetSafeHdc(), GETPHYSPAGESIZE, 0, nullptr, &pt) > 0 &&
        pt.x > 0 && pt.y > 0)
        return CSize(pt.x, pt.y);
    return CSize(0, 0);
}

// Distance from the paper's corner to the printable area, in printer pixels. If the driver does
// not answer, printing is taken to start at the corner.
CPoint PrintingOffset(CDC& dcPrint)
{
    POINT pt = {0, 0};
    if (CZaraPrintPreviewCtrl::s_pfnPrinterEscape(dcPrint.GetSafeHdc(), GETPRINTINGOFFSET, 0, nullptr, &pt) > 0)
        return CPoint(pt);
    return CPoint(0, 0);
}

// Rounds to the nearest whole number, halves up.
int RoundHalfUp(double d) { return static_cast<int>(std::floor(d + 0.5)); }

}  // namespace

// A scale of 0 differs from any usable one, so the first layout counts as a zoom change and is
// announced if a zoom command is set.
CZaraPrintPreviewCtrl::CZaraPrintPreviewCtrl()
    : m_pPrintView(nullptr), m_pPrintInfo(nullptr), m_bOwnPrintInfo(FALSE), m_nCurrentPage(1), m_nColumns(1),
      m_nRows(1), m_nMaxColumns(0), m_nMaxRows(0), m_nFirstRow(0), m_ptScroll(0, 0), m_nZoom(ZoomWholePage),
      m_dScale(0.0), m_nMaxZoom(100), m_nNotifyZoomCmd(0), m_bPostZoomNotify(FALSE), m_nNotifyPageCmd(0),
      m_bPostPageNotify(FALSE), m_rectPage(0, 0, 0, 0), m_sizePrinterPage(0, 0), m_sizePrinterPPI(0, 0),
      m_dRatioX(1.0), m_dRatioY(1.0), m_sizeMargin(10, 10), m_sizePageGap(6, 6), m_rectFrameMargins(0, 0, 0, 0),
      m_pPreviewDC(nullptr), m_bDirty(FALSE), m_bRenderAtDisplaySize(TRUE), m_bHorzBar(FALSE), m_bVertBar(FALSE),
      m_bPixelScroll(FALSE), m_bInLayout(FALSE), m_bDrawFocusRect(TRUE), m_bBackstageMode(FALSE)
{
}

CZaraPrintPreviewCtrl::~CZaraPrintPreviewCtrl()
{
    // The printer DC belongs to the print info. Without Detach the CDC destructor would delete a
    // handle that the info also deletes.
    m_dcPrint.Detach();
    delete m_pPreviewDC;
    if (m_bOwnPrintInfo)
        delete m_pPrintInfo;
}

// ---------------------------------------------------------------------------
// Creation and the printout

BOOL CZaraPrintPreviewCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CZaraPrintPreviewCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                                     LPVOID lpParam)
{
    // A plain border is traded for the sunken client edge, so the two are not drawn together.
    if (dwStyle & WS_BORDER) {
        dwStyle &= ~WS_BORDER;
        dwExStyle |= WS_EX_CLIENTEDGE;
    }
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROPrintPreviewCtrl");
    return CWnd::CreateEx(dwExStyle, strClass, L"", dwStyle | WS_CHILD, rect, pParentWnd, nID, lpParam);
}

int CZaraPrintPreviewCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CZaraLocalResource localResource;
    const CZaraControlRendererParams params(IDB_ZARA_PREVIEW_PAGE_FRAME, CRect(0, 0, 42, 41), CRect(21, 20, 20, 20),
                                            CRect(10, 7, 9, 12), CRect(0, 0, 0, 0));
    m_FrameRenderer.Create(params);
    // OnDraw grows a page's rectangle by these sides to place the themed frame outside the paper.
    m_rectFrameMargins = params.Sides;
    return 0;
}

// The caller owns the result; SetPrintView records that in m_bOwnPrintInfo. No printer DC is asked
// for here, as it arrives later through OnPreparePrinting.
CPrintInfo* CZaraPrintPreviewCtrl::CreatePrintInfo()
{
    auto* pInfo = new CPrintInfo;
    pInfo->m_pPD->Flags |= PD_PRINTSETUP;
    pInfo->m_pPD->Flags &= ~PD_RETURNDC;
    return pInfo;
}

// Attaches a view and starts its preview. With a null pInfo the control makes and owns one; a
// caller's info must outlive its use here. A null view changes nothing.
BOOL CZaraPrintPreviewCtrl::SetPrintView(CView* pPrintView, CPrintInfo* pInfo)
{
    if (pPrintView == nullptr)
        return FALSE;
    m_pPrintView = pPrintView;
    // Passing the info already in use keeps both it and its ownership flag, so an info made here
    // is not deleted while still needed.
    if (pInfo == nullptr || pInfo != m_pPrintInfo) {
        // An info made here before goes (with the printer DC it holds); the
        // caller's own is never the control's to delete.
        m_dcPrint.Detach();
        if (m_bOwnPrintInfo)
            delete m_pPrintInfo;
        m_pPrintInfo = nullptr;
        m_bOwnPrintInfo = FALSE;
        if (pInfo == nullptr) {
            pInfo = CreatePrintInfo();
            m_bOwnPrintInfo = TRUE;
        }
    }
    m_pPrintInfo = pInfo;
    m_pPrintInfo->m_bPreview = TRUE;
    m_pPrintInfo->SetMinPage(1);
    // The maximum goes back to unknown, which lets the view set its own last page or leaves
    // PreparePreview to count.
    m_pPrintInfo->SetMaxPage(kUnknownMaxPage);
    return PreparePreview();
}

// Starts a print job for the preview: printer DC, measurements, OnBeginPrinting, layout, page
// count, then scroll bars and current page. The order matters, since the layout needs the page
// size and the count needs the layout's ratios. Returns FALSE when the view declines, there is no
// printer DC, or a notice ended the control.
BOOL CZaraPrintPreviewCtrl::PreparePreview()
{
    if (m_pPrintView == nullptr || m_pPrintInfo == nullptr)
        return FALSE;
    delete m_pPreviewDC;
    m_pPreviewDC = new CPreviewDC;
    // The view must leave a printer DC in the info, as DoPreparePrinting does; without one nothing
    // can be measured.
    if (!m_pPrintView->OnPreparePrinting(m_pPrintInfo) || m_pPrintInfo->m_pPD->hDC == nullptr)
        return FALSE;

    // Detach lets go of an earlier handle without deleting it, since CDC::Attach expects an empty
    // object.
    m_dcPrint.Detach();
    m_dcPrint.Attach(m_pPrintInfo->m_pPD->hDC);
    m_sizePrinterPage = PhysicalPageSize(m_dcPrint);
    m_sizePrinterPPI = PixelsPerInch(m_dcPrint.m_hAttribDC);
    if (!IsOneToOneScale()) {
        const CSize sizeScreenPPI = ScreenPixelsPerInch();
        // Printer pixels per screen pixel: 600 against 96 gives 6.25, so a page 5100 printer
        // pixels wide is 816 screen pixels wide at 100 percent. One-to-one scale skips this and
        // keeps the ratios as they are.
        m_dRatioX = static_cast<double>(m_sizePrinterPPI.cx) / sizeScreenPPI.cx;
        m_dRatioY = static_cast<double>(m_sizePrinterPPI.cy) / sizeScreenPPI.cy;
    }

    // Measurements come from the printer while output goes to whichever DC is lent with
    // SetOutputDC. The m_bPrinting flags make IsPrinting true in the view's drawing code.
    m_pPreviewDC->SetAttribDC(m_dcPrint.m_hDC);
    m_pPreviewDC->SetTopLeftOffset(CSize(0, 0));
    m_pPreviewDC->m_bPrinting = TRUE;
    m_dcPrint.m_bPrinting = TRUE;

    // OnBeginPrinting may select objects or change modes in the printer DC; the saved state undoes
    // that. The window DC serves as output just for this call.
    const int nSaved = m_dcPrint.SaveDC();
    HDC hWindowDC = ::GetDC(m_hWnd);
    m_pPreviewDC->SetOutputDC(hWindowDC);
    m_pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPrintInfo);
    m_pPreviewDC->ReleaseOutputDC();
    ::ReleaseDC(m_hWnd, hWindowDC);
    m_dcPrint.RestoreDC(nSaved);

    // A zoom or page notice may close the control.
    const CZaraAliveCheck alive(this);
    RecalcLayout(FALSE);
    if (alive.IsGone())
        return FALSE;
    // Read back after the callbacks, so the view can choose the starting page; RefreshPreview puts
    // the old page there beforehand to keep it.
    m_nCurrentPage = m_pPrintInfo->m_nCurPage;

    if (!IsPageCountKnown()) {
        // Count the pages once by printing them at a tenth of their size.
        CClientDC dcWindow(this);
        CDC dcCount;
        CBitmap bmpCount;
        const CSize sizeActual = GetActualPageSize();
        // An 816 by 1056 page is counted in an 81 by 105 bitmap. The minimum of 1 avoids asking
        // for an empty bitmap.
        CRect rectCount(0, 0, std::max(1, static_cast<int>(sizeActual.cx / 10.0)),
                        std::max(1, static_cast<int>(sizeActual.cy / 10.0)));
        if (dcCount.CreateCompatibleDC(&dcWindow) &&
            bmpCount.CreateCompatibleBitmap(&dcWindow, rectCount.Width(), rectCount.Height())) {
            CBitmap* pOld = dcCount.SelectObject(&bmpCount);
            m_pPrintInfo->m_bContinuePrinting = TRUE;
            // The pass ends when the view clears m_bContinuePrinting, when the page passes the
            // maximum, or at 0xFFFF. The count becomes known only if the view sets a last page on
            // the way.
            for (UINT nPage = GetMinPage(); RenderPage(&dcCount, &rectCount, nPage) && nPage < kUnknownMaxPage;
                 ++nPage) {
            }
            // GDI can't delete a bitmap that is still selected, so the old one goes back before
            // bmpCount is destroyed.
            dcCount.SelectObject(pOld);
        }
        // Counted: the layout may now want the page bar.
        if (IsPageCountKnown())
            RecalcLayout(FALSE);
        if (alive.IsGone())
            return FALSE;
    }

    UpdateScrollBars(TRUE);
    // Counting left m_nCurPage at the last page tried, so the starting page is put back, and
    // GoToPage then holds it within the range found.
    m_pPrintInfo->m_nCurPage = m_nCurrentPage;
    GoToPage(m_nCurrentPage, FALSE);
    return alive.IsAlive();
}

// Ends the current print job and starts another with the same view and info, for example after the
// document or printer settings changed. The current page survives; the pixel scroll position does
// not.
BOOL CZaraPrintPreviewCtrl::RefreshPreview()
{
    if (m_pPrintView == nullptr || m_pPrintInfo == nullptr)
        return FALSE;
    // The view must hear the end of the job while its DCs still exist, because it may release
    // fonts or other objects selected for printing.
    m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPrintInfo);
    m_dcPrint.Detach();
    if (m_pPrintInfo->m_pPD->hDC != nullptr) {
        ::DeleteDC(m_pPrintInfo->m_pPD->hDC);
        // Cleared because CPrintInfo deletes a DC it still holds, and this one has just been
        // deleted.
        m_pPrintInfo->m_pPD->hDC = nullptr;
    }
    delete m_pPreviewDC;
    m_pPreviewDC = nullptr;
    m_pPrintInfo->SetMinPage(1);
    m_pPrintInfo->SetMaxPage(kUnknownMaxPage);
    // PreparePreview takes its current page from the info, so the shown page is handed over here.
    m_pPrintInfo->m_nCurPage = m_nCurrentPage;
    m_ptScroll = CPoint(0, 0);
    if (!PreparePreview())
        return FALSE;
    m_bDirty = TRUE;
    Invalidate();
    return TRUE;
}

// Gives the view its OnEndPrinting call. It is skipped when the view no longer has a window.
void CZaraPrintPreviewCtrl::EndPreview()
{
    if (m_pPrintView != nullptr && m_pPrintInfo != nullptr && ::IsWindow(m_pPrintView->GetSafeHwnd()))
        m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPrintInfo);
}

// ---------------------------------------------------------------------------
// Pages and layout

BOOL CZaraPrintPreviewCtrl::IsPageCountKnown() const
{
    const UINT nMax = GetMaxPage();
    // The 0xFFFF placeholder fails the first test. The subtraction is unsigned, so a maximum below
    // the minimum wraps to a huge number and also counts as unknown.
    return nMax < 0x8000 && nMax - GetMinPage() <= 0x7FFF;
}

UINT CZaraPrintPreviewCtrl::GetMinPage() const { return m_pPrintInfo != nullptr ? m_pPrintInfo->GetMinPage() : 1; }

UINT CZaraPrintPreviewCtrl::GetMaxPage() const
{
    return m_pPrintInfo != nullptr ? m_pPrintInfo->GetMaxPage() : kUnknownMaxPage;
}

// The page's size in screen pixels at 100 percent, with fractions cut off.
CSize CZaraPrintPreviewCtrl::GetActualPageSize() const
{
    return CSize(static_cast<int>(m_sizePrinterPage.cx / m_dRatioX), static_cast<int>(m_sizePrinterPage.cy / m_dRatioY));
}

// Size of the bitmap a page is rendered into. A page shown smaller than 100 percent can be
// rendered at its shown size; otherwise it is rendered at 100 percent and DrawPage stretches it.
// RecalcLayout sizes the bitmap by this and OnDraw the source rectangle, so both must use the same
// answer.
CSize CZaraPrintPreviewCtrl::GetPageCacheSize() const
{
    const CSize sizeActual = GetActualPageSize();
    if (m_bRenderAtDisplaySize && m_rectPage.Width() < sizeActual.cx && m_rectPage.Height() < sizeActual.cy)
        return m_rectPage.Size();
    return sizeActual;
}

CRect CZaraPrintPreviewCtrl::GetLayoutArea() const
{
    CRect rect;
    GetClientRect(rect);
    // Both sizes come off on both sides: with a margin of 10 and a gap of 6, an 800 by 600 client
    // area leaves 768 by 568.
    rect.DeflateRect(m_sizeMargin);
    rect.DeflateRect(m_sizePageGap);
    return rect;
}

// Chooses the scale, the grid of columns and rows, the first page's rectangle and the bars, then
// rebuilds the page bitmap. It does nothing until the printer page size is known and the window
// exists.
void CZaraPrintPreviewCtrl::RecalcLayout(BOOL bUpdateScrollBars)
{
    // Showing or hiding a scroll bar sends WM_SIZE, and OnSize calls back in here; m_bInLayout
    // stops that nested run.
    if (m_sizePrinterPage.cx == 0 || m_sizePrinterPage.cy == 0 || m_bInLayout || m_hWnd == nullptr)
        return;
    m_bInLayout = TRUE;

    const int cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // The area as if no bar were shown.
    CRect rectArea = GetLayoutArea();
    // Bars now showing have already shrunk the client area. Adding them back gives the same
    // starting point whatever the last layout chose.
    if (m_bHorzBar)
        rectArea.bottom += cyHScroll;
    if (m_bVertBar)
        rectArea.right += cxVScroll;

    const double dOldScale = m_dScale;
    m_rectPage.SetRectEmpty();
    m_dScale = 1.0;
    m_nColumns = m_nRows = 1;
    BOOL bHorz = FALSE;
    BOOL bVert = FALSE;
    BOOL bMulti = IsPageCountKnown() && GetMaxPage() != GetMinPage();
    const double cxPage = m_sizePrinterPage.cx;
    const double cyPage = m_sizePrinterPage.cy;
    // These capture rectArea by reference, so a call after the area shrank gives the new fit. A
    // width of 768 for a 5100-pixel page at ratio 6.25 gives about 0.94.
    auto widthScale = [&]() { return rectArea.Width() / cxPage * m_dRatioX; };
    auto heightScale = [&]() { return rectArea.Height() / cyPage * m_dRatioY; };

    switch (m_nZoom) {
    case ZoomWholePage:
        if (bMulti) {
            bVert = TRUE;
            if (m_bVertBar)
                rectArea.right -= cxVScroll;
        }
        // The smaller scale is the one at which both width and height fit.
        m_dScale = std::min(widthScale(), heightScale());
        break;
    case ZoomPageWidth:
        if (bMulti) {
            bVert = TRUE;
            if (m_bVertBar)
                rectArea.right -= cxVScroll;
        }
        m_dScale = widthScale();
        // At full width the page can be too tall. The bar this calls for narrows the area, so the
        // scale is worked out again.
        if (rectArea.Height() < cyPage * m_dScale / m_dRatioY) {
            bVert = TRUE;
            rectArea.right -= cxVScroll;
            m_dScale = widthScale();
        }
        break;
    case ZoomPageHeight:
        m_dScale = heightScale();
        if (rectArea.Width() < cxPage * m_dScale / m_dRatioX || bMulti) {
            bHorz = TRUE;
            rectArea.bottom -= cyHScroll;
            m_dScale = heightScale();
        }
        break;
    default:
        m_dScale = m_nZoom / 100.0;
        break;
    }

    // Cut down to a whole percent, so 0.947 becomes 0.94. Rounding up could make a fitted page
    // larger than its area.
    m_dScale = static_cast<int>(m_dScale * 100) / 100.0;
    // The maximum zoom also limits the fitted modes, so a small page in a large window does not
    // grow past it.
    m_dScale = std::min(m_dScale, m_nMaxZoom / 100.0);

    // Back from printer pixels to screen pixels: 5100 at scale 0.5 and ratio 6.25 is 408 wide.
    m_rectPage.SetRect(0, 0, static_cast<int>(cxPage * m_dScale / m_dRatioX),
                       static_cast<int>(cyPage * m_dScale / m_dRatioY));
    const int cxShown = m_rectPage.Width();
    const int cyShown = m_rectPage.Height();
    int dx = 0;
    int dy = 0;
    UINT nShown = 1;

    // From 10 upward the zoom is a percentage and several pages may be shown. Smaller values are
    // the fitted modes, which keep one column and one row.
    if (m_nZoom >= 10) {
        if (bMulti) {
            bVert = TRUE;
            rectArea.right -= cxVScroll;
        }
        // A page shown at no size with no gap takes one place.
        const int cxPlace = cxShown + m_sizePageGap.cx;
        const int cyPlace = cyShown + m_sizePageGap.cy;
        // Pages 300 wide with a gap of 6 take 306, so an area 768 wide holds two columns.
        const int nColumns = cxPlace > 0 ? rectArea.Width() / cxPlace : 1;
        const int nRows = cyPlace > 0 ? rectArea.Height() / cyPlace : 1;
        m_nColumns = nColumns > 1 ? nColumns : 1;
        m_nRows = nRows > 1 ? nRows : 1;
        // A limit of 0 means as many columns as fit; the same goes for rows below.
        if (m_nMaxColumns > 0)
            m_nColumns = std::min(m_nColumns, m_nMaxColumns);
        if (m_nMaxRows > 0)
            m_nRows = std::min(m_nRows, m_nMaxRows);
        nShown = m_nColumns * m_nRows;
        if (nShown > 1) {
            const int nCols = static_cast<int>(m_nColumns);
            const int nRowsShown = static_cast<int>(m_nRows);
            // Centres the grid, counting gaps between pages but not after the last: (768 - (2 *
            // 300 + 6)) / 2 leaves 81 on the left.
            dx = (rectArea.Width() - (cxShown * nCols + (nCols - 1) * m_sizePageGap.cx)) / 2;
            dy = (rectArea.Height() - (cyShown * nRowsShown + (nRowsShown - 1) * m_sizePageGap.cy)) / 2;
        } else {
            if (rectArea.Width() < cxShown) {
                bHorz = TRUE;
                rectArea.bottom -= cyHScroll;
                // The page has to be scrolled by pixels now, so the bar reserved for moving
                // between pages is given back. The height test below takes it again if the page is
                // also too tall.
                if (bMulti) {
                    bMulti = FALSE;
                    bVert = FALSE;
                    rectArea.right += cxVScroll;
                }
            }
            if (rectArea.Height() < cyShown && !bMulti) {
                bVert = TRUE;
                rectArea.right -= cxVScroll;
            }
        }
    }
    if (nShown == 1) {
        dx = (rectArea.Width() - cxShown) / 2;
        dy = (rectArea.Height() - cyShown) / 2;
    }
    // A page larger than the area gives a negative offset. Holding it at zero starts the page at
    // the area's corner, and m_ptScroll moves it from there.
    m_rectPage.OffsetRect(std::max(dx, 0) + rectArea.left, std::max(dy, 0) + rectArea.top);

    if (!m_rectPage.IsRectEmpty()) {
        // The old DC goes first because the bitmap can't be deleted while selected into it.
        if (m_dcPage.GetSafeHdc() != nullptr)
            m_dcPage.DeleteDC();
        m_bmpPage.DeleteObject();
        const CSize sizeCache = GetPageCacheSize();
        CClientDC dcWindow(this);
        if (m_dcPage.CreateCompatibleDC(&dcWindow)) {
            m_dcPage.m_bPrinting = TRUE;
            if (m_bmpPage.CreateCompatibleBitmap(&dcWindow, std::max(1L, sizeCache.cx), std::max(1L, sizeCache.cy)))
                m_dcPage.SelectObject(&m_bmpPage);
        }
    }

    m_bHorzBar = bHorz;
    m_bVertBar = bVert;
    if (bUpdateScrollBars)
        UpdateScrollBars(TRUE);
    // m_bInLayout is still set during the notice, so a layout asked for by the parent's handler
    // returns at once.
    if (m_dScale != dOldScale && m_nNotifyZoomCmd != 0) {
        // The parent's answer may close the preview, and the control with it.
        const CZaraAliveCheck alive(this);
        NotifyZoomChanged();
        if (alive.IsGone())
            return;
    }
    m_bInLayout = FALSE;
}

// Settles which way scrolling works and gives the bars their range and position. It also clamps
// m_ptScroll and m_nFirstRow, which ScrollBy and GoToPage rely on after moving them.
void CZaraPrintPreviewCtrl::UpdateScrollBars(BOOL bRedraw)
{
    if (m_hWnd == nullptr)
        return;
    const CRect rectArea = GetLayoutArea();
    const UINT nShown = m_nColumns * m_nRows;
    // A single page larger than the area scrolls by pixels; otherwise the vertical bar moves by
    // rows of pages.
    m_bPixelScroll = nShown == 1 && (rectArea.Width() < m_rectPage.Width() || rectArea.Height() < m_rectPage.Height());
    const UINT nPageCount = GetMaxPage() - GetMinPage() + 1;
    // The bar is dropped when the pages fit on one screen or their number is unknown, even if the
    // layout had asked for it.
    if (!m_bPixelScroll && m_bVertBar)
        m_bVertBar = nShown < nPageCount && IsPageCountKnown();

    ShowScrollBar(SB_HORZ, m_bHorzBar);
    ShowScrollBar(SB_VERT, m_bVertBar);

    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (m_bPixelScroll) {
        // One page makes up a row here, so the first row must follow the current page.
        m_nFirstRow = m_nCurrentPage - GetMinPage();
        if (m_bHorzBar) {
            // A page 1000 wide in an area of 768 can move by 232. The bar agrees: with maximum 999
            // and page size 768 the thumb stops at 999 - 768 + 1 = 232.
            const int nRange = std::max(m_rectPage.Width() - rectArea.Width(), 0);
            m_ptScroll.x = std::min(static_cast<int>(m_ptScroll.x), nRange);
            si.nMin = 0;
            si.nMax = m_rectPage.Width() - 1;
            si.nPage = static_cast<UINT>(rectArea.Width());
            si.nPos = m_ptScroll.x;
            SetScrollInfo(SB_HORZ, &si, bRedraw);
        } else {
            m_ptScroll.x = 0;
        }
        if (m_bVertBar) {
            const int nRange = std::max(m_rectPage.Height() - rectArea.Height(), 0);
            m_ptScroll.y = std::min(static_cast<int>(m_ptScroll.y), nRange);
            si.nMin = 0;
            si.nMax = m_rectPage.Height() - 1;
            si.nPage = static_cast<UINT>(rectArea.Height());
            si.nPos = m_ptScroll.y;
            SetScrollInfo(SB_VERT, &si, bRedraw);
        } else {
            m_ptScroll.y = 0;
        }
        return;
    }
    m_ptScroll = CPoint(0, 0);
    if (m_bVertBar) {
        // Rounds up so a partly filled row counts: 7 pages in 3 columns make (7 + 2) / 3 = 3 rows.
        const UINT nTotalRows = (nPageCount + m_nColumns - 1) / m_nColumns;
        // Stops with the last row at the bottom: 3 rows with 2 shown allow a first row of at most
        // 1. The comparison avoids an unsigned subtraction below zero.
        m_nFirstRow = std::min(m_nFirstRow, nTotalRows > m_nRows ? nTotalRows - m_nRows : 0);
        si.nMin = 0;
        si.nMax = static_cast<int>(nTotalRows) - 1;
        si.nPage = m_nRows;
        si.nPos = static_cast<int>(m_nFirstRow);
        SetScrollInfo(SB_VERT, &si, bRedraw);
    } else {
        m_nFirstRow = 0;
    }
}

// Makes a page current, scrolls its row into view and tells the parent if the page changed.
// Numbers out of range are clamped. With bRedraw FALSE the caller must see to the repaint.
void CZaraPrintPreviewCtrl::GoToPage(UINT nPage, BOOL bRedraw)
{
    const UINT nOld = m_nCurrentPage;
    nPage = std::min(nPage, GetMaxPage());
    if (nPage <= GetMinPage())
        nPage = GetMinPage();
    m_nCurrentPage = nPage;

    const UINT nPerScreen = m_nColumns * m_nRows;
    UINT nFirst = GetFirstShownPage();
    const UINT nFirstBefore = nFirst;
    // Moves by whole rows so the columns keep their pages. With 3 columns, 2 rows and page 1
    // first, going to page 8 moves the first page to 4, which is row 1.
    while (m_nCurrentPage < nFirst)
        nFirst -= m_nColumns;
    while (nFirst + nPerScreen <= m_nCurrentPage)
        nFirst += m_nColumns;
    if (nFirst != nFirstBefore) {
        m_nFirstRow = (nFirst - GetMinPage()) / m_nColumns;
        UpdateScrollBars(TRUE);
    }
    if (m_nNotifyPageCmd != 0 && m_nCurrentPage != nOld) {
        // The parent's answer may close the preview, and the control with it.
        const CZaraAliveCheck alive(this);
        NotifyPageChanged();
        if (alive.IsGone())
            return;
    }
    if (bRedraw) {
        m_bDirty = TRUE;
        Invalidate(TRUE);
    }
}

// Accepts a percentage or a fitted mode; zero, a negative number or a maximum of zero or less
// selects the whole page. Setting the zoom already in force does nothing.
void CZaraPrintPreviewCtrl::SetZoom(int nZoom, BOOL bRedraw)
{
    if (nZoom <= 0 || m_nMaxZoom <= 0)
        nZoom = ZoomWholePage;
    else
        nZoom = std::min(nZoom, m_nMaxZoom);
    if (nZoom == m_nZoom)
        return;
    const UINT nNotify = m_nNotifyZoomCmd;
    // A percentage is already known to the caller, so the layout's notice is held back. For a
    // fitted mode the layout decides the scale, and the notice goes out.
    if (nZoom >= 10)
        m_nNotifyZoomCmd = 0;
    m_nZoom = nZoom;
    // The layout's zoom notice may close the control.
    const CZaraAliveCheck alive(this);
    RecalcLayout(TRUE);
    if (alive.IsGone())
        return;
    m_nNotifyZoomCmd = nNotify;
    // The new grid may show other pages, so the current page is brought back into view.
    GoToPage(m_nCurrentPage, bRedraw);
}

// Walks the grid in the order OnDraw fills it, row by row. Returns 0 for a point in a gap, outside
// the grid or on a place after the last page.
UINT CZaraPrintPreviewCtrl::HitTestPage(CPoint point) const
{
    UINT nPage = GetFirstShownPage();
    CRect rectRow = m_rectPage;
    for (UINT nRow = 0; nRow < m_nRows; ++nRow) {
        CRect rect = rectRow;
        for (UINT nColumn = 0; nColumn < m_nColumns; ++nColumn) {
            if (rect.PtInRect(point))
                return nPage <= GetMaxPage() ? nPage : 0;
            ++nPage;
            rect.OffsetRect(m_rectPage.Width() + m_sizePageGap.cx, 0);
        }
        rectRow.OffsetRect(0, m_rectPage.Height() + m_sizePageGap.cy);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Drawing

BOOL CZaraPrintPreviewCtrl::RenderPage(CDC* pDC, CRect* pRect, UINT nPage)
{
    if (m_pPreviewDC == nullptr || m_pPrintInfo == nullptr || m_pPrintView == nullptr || pDC == nullptr)
        return FALSE;
    const int nSavedPrint = m_dcPrint.SaveDC();
    // The preview DC gives the page DC the printer's mapping; the cached
    // page is copied in plain pixels afterwards.
    const int nSavedOutput = ::SaveDC(pDC->GetSafeHdc());
    m_pPreviewDC->SetOutputDC(pDC->GetSafeHdc());
    m_pPrintInfo->m_nCurPage = nPage;
    // OnPrepareDC can set the mapping mode, clear m_bContinuePrinting or set a last page, so both
    // conditions are tested again before printing.
    if (nPage <= GetMaxPage())
        m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPrintInfo);

    CDC* pAttrib = CDC::FromHandle(m_pPreviewDC->m_hAttribDC);
    // The printable area in device pixels, turned into the view's logical units. This has to
    // follow OnPrepareDC, which may have changed the mapping.
    m_pPrintInfo->m_rectDraw.SetRect(0, 0, pAttrib->GetDeviceCaps(HORZRES), pAttrib->GetDeviceCaps(VERTRES));
    m_pPreviewDC->DPtoLP(&m_pPrintInfo->m_rectDraw);

    // pRect is in bitmap pixels, so the fill needs plain mapping; the view's mapping is restored
    // right after it.
    const int nSavedPage = pDC->SaveDC();
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    pDC->FillRect(pRect, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH))));
    pDC->RestoreDC(nSavedPage);

    BOOL bResult = FALSE;
    if (m_pPrintInfo->m_bContinuePrinting && nPage <= GetMaxPage()) {
        if (m_bRenderAtDisplaySize) {
            const CSize sizeScreenPPI = ScreenPixelsPerInch();
            // Scale as a fraction of the full-size page. For a 5100-pixel page at 600 per inch on
            // a 96 screen, a bitmap 408 wide gives 2550 over 5100, one half.
            const int nNum = RoundHalfUp(pRect->Width() * m_dRatioX);
            const int nDen = RoundHalfUp(static_cast<double>(sizeScreenPPI.cx) * m_sizePrinterPage.cx * m_dRatioX /
                                         PixelsPerInchOr96(m_sizePrinterPPI.cx));
            m_pPreviewDC->SetScaleRatio(nNum, std::max(1, nDen));
        }
        // Moves the output in from the paper's corner by the printer's unprintable margin, so
        // content sits where it would on paper. Clipping follows, as it depends on that offset.
        CPoint ptOffset = PrintingOffset(m_dcPrint);
        m_pPreviewDC->PrinterDPtoScreenDP(&ptOffset);
        m_pPreviewDC->SetTopLeftOffset(CSize(ptOffset.x, ptOffset.y));
        m_pPreviewDC->ClipToPage();
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPrintInfo);
        bResult = TRUE;
    }
    // The preview DC lets go of the output DC before its state is restored, and the printer DC is
    // put back last.
    m_pPreviewDC->ReleaseOutputDC();
    ::RestoreDC(pDC->GetSafeHdc(), nSavedOutput);
    m_dcPrint.RestoreDC(nSavedPrint);
    return bResult;
}

void CZaraPrintPreviewCtrl::DrawPage(CDC* pDC, CRect rectDest, CDC* pPageDC, CRect* pRectSrc)
{
    pDC->StretchBlt(rectDest.left, rectDest.top, rectDest.Width(), rectDest.Height(), pPageDC, pRectSrc->left,
                    pRectSrc->top, pRectSrc->Width(), pRectSrc->Height(), SRCCOPY);
}

// Redraws the pages into the back buffer when dirty, then copies the buffer to pDC. Without a
// buffer it draws straight to pDC.
void CZaraPrintPreviewCtrl::OnDraw(CDC* pDC)
{
    if (m_pPrintView == nullptr || m_dcPrint.GetSafeHdc() == nullptr || pDC == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CDC* pTarget = pDC;
    if (m_dcBack.GetSafeHdc() != nullptr && m_bmpBack.GetSafeHandle() != nullptr)
        pDC = &m_dcBack;

    const UINT nMaxBefore = GetMaxPage();
    if (m_bDirty) {
        OnFillBackground(pDC, rectClient);
        if (m_dcPage.GetSafeHdc() != nullptr && m_bmpPage.GetSafeHandle() != nullptr) {
            const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
            CRect rectSrc(CPoint(0, 0), GetPageCacheSize());
            // Set again because the view may have cleared it at the end of the last pass.
            m_pPrintInfo->m_bContinuePrinting = TRUE;
            UINT nPage = GetFirstShownPage();
            const BOOL bSeveral = m_nColumns * m_nRows > 1;
            CRgn rgnClip;
            // With several pages, finished ones are cut out of this region, so a neighbour's frame
            // reaching across the gap can't paint over them.
            if (bSeveral && !rectClient.IsRectEmpty() && rgnClip.CreateRectRgnIndirect(rectClient))
                pDC->SelectClipRgn(&rgnClip);

            CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
            const BOOL bThemed = pLook->IsPrintPreviewBackgroundThemed();
            BOOL bGoOn = TRUE;
            CRect rectRow = m_rectPage;
            for (UINT nRow = 0; nRow < m_nRows && bGoOn; ++nRow) {
                CRect rect = rectRow;
                for (UINT nColumn = 0; nColumn < m_nColumns && bGoOn; ++nColumn) {
                    CRect rectShown = rect;
                    // The page rectangle itself stays unscrolled; the offset is applied while
                    // drawing.
                    if (m_bPixelScroll)
                        rectShown.OffsetRect(-m_ptScroll);
                    const BOOL bCurrent = nPage == m_nCurrentPage;
                    if (bThemed) {
                        CRect rectFrame = rectShown;
                        rectFrame.InflateRect(m_rectFrameMargins);
                        m_FrameRenderer.Draw(pDC, rectFrame, bCurrent ? 1 : 0, 255);
                    } else {
                        CRect rectFrame = rectShown;
                        rectFrame.InflateRect(1, 1);
                        CBrush brFrame(pLook->GetPrintPreviewFrameColor(bCurrent));
                        pDC->FrameRect(rectFrame, &brFrame);
                    }
                    if (!RenderPage(&m_dcPage, &rectSrc, nPage)) {
                        bGoOn = FALSE;
                        break;
                    }
                    DrawPage(pDC, rectShown, &m_dcPage, &rectSrc);
                    ++nPage;
                    // Read again after rendering, because the view may have set the last page
                    // during it.
                    bGoOn = nPage <= GetMaxPage();
                    if (rgnClip.GetSafeHandle() != nullptr)
                        pDC->ExcludeClipRect(rectShown);
                    rect.OffsetRect(m_rectPage.Width() + m_sizePageGap.cx, 0);
                }
                rectRow.OffsetRect(0, m_rectPage.Height() + m_sizePageGap.cy);
            }
            // Otherwise the next pass into the same DC could not paint where these pages were.
            pDC->SelectClipRgn(nullptr);
            pDC->SetStretchBltMode(nOldMode);
        }
        m_bDirty = FALSE;
    }
    if (GetMaxPage() != nMaxBefore) {
        // The view found where the document ends.
        UpdateScrollBars(TRUE);
        // The parent's answer may close the control: its buffer goes too.
        const CZaraAliveCheck alive(this);
        NotifyPageChanged();
        if (alive.IsGone())
            return;
    }
    if (pDC != pTarget)
        pTarget->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pDC, 0, 0, SRCCOPY);
    // The focus rectangle is drawn by XOR and goes on the target, not the buffer, so a later plain
    // copy removes it.
    if (m_bDrawFocusRect && ::GetFocus() == m_hWnd)
        pTarget->DrawFocusRect(rectClient);
}

void CZaraPrintPreviewCtrl::OnFillBackground(CDC* pDC, const CRect& rect)
{
    CWnd* pParent = GetParent();
    if (m_bBackstageMode) {
        CZaraVisualManager::GetInstance()->OnFillBackstageBackground(pDC, pParent, rect);
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
            CRect rectInParent;
            GetWindowRect(rectInParent);
            pParent->ScreenToClient(rectInParent);
            // Lets the parent paint with its own coordinates. For a control at (20, 30) in the
            // parent, that point now lands on the control's corner; the old origin is put back
            // afterwards.
            const CPoint ptOrg = pDC->OffsetWindowOrg(rectInParent.left, rectInParent.top);
            pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
            pDC->SetWindowOrg(ptOrg);
        }
    } else if (m_bVisualManagerStyle) {
        pDC->FillRect(rect, CZaraVisualManager::GetInstance()->GetGridCaptionBrush(pParent));
    } else {
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    }
}

void CZaraPrintPreviewCtrl::NotifyZoomChanged()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || m_nNotifyZoomCmd == 0)
        return;
    // A posted notice is handled after the current work ends. A sent one runs inside this call,
    // which is why callers check that the control still exists.
    if (m_bPostZoomNotify)
        pParent->PostMessage(WM_COMMAND, m_nNotifyZoomCmd, 0);
    else
        pParent->SendMessage(WM_COMMAND, m_nNotifyZoomCmd, 0);
}

void CZaraPrintPreviewCtrl::NotifyPageChanged()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || m_nNotifyPageCmd == 0)
        return;
    if (m_bPostPageNotify)
        pParent->PostMessage(WM_COMMAND, m_nNotifyPageCmd, 0);
    else
        pParent->SendMessage(WM_COMMAND, m_nNotifyPageCmd, 0);
}

// ---------------------------------------------------------------------------
// Window messages

BOOL CZaraPrintPreviewCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }

void CZaraPrintPreviewCtrl::OnPaint()
{
    // The paint DC is made even during a layout, because it marks the area as painted; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_bInLayout)
        OnDraw(&dc);
}

// Makes the back buffer match the client size and marks it dirty if the size differs. The first
// call always differs from a positive size, as bm starts at zero.
void CZaraPrintPreviewCtrl::AdjustBackBuffer(int cx, int cy)
{
    m_bDirty = FALSE;
    if (m_dcBack.GetSafeHdc() == nullptr) {
        CClientDC dcWindow(this);
        m_dcBack.CreateCompatibleDC(&dcWindow);
    }
    BITMAP bm = {};
    if (m_bmpBack.GetSafeHandle() != nullptr)
        m_bmpBack.GetBitmap(&bm);
    if (bm.bmWidth != cx || bm.bmHeight != cy) {
        CClientDC dcWindow(this);
        CBitmap bmpNew;
        if (bmpNew.CreateCompatibleBitmap(&dcWindow, cx, cy)) {
            // The new bitmap is selected first, which frees the old one for deletion. Detach then
            // hands the handle over, so bmpNew does not delete it. If creation fails, the old
            // bitmap stays.
            m_dcBack.SelectObject(&bmpNew);
            m_bmpBack.DeleteObject();
            m_bmpBack.Attach(bmpNew.Detach());
        }
        m_bDirty = TRUE;
    }
}

void CZaraPrintPreviewCtrl::OnSize(UINT nType, int cx, int cy)
{
    CZaraWnd::OnSize(nType, cx, cy);
    // A minimised window reports a zero size, for which no buffer or layout is made.
    if (cx > 0 && cy > 0) {
        AdjustBackBuffer(cx, cy);
        RecalcLayout(TRUE);
    }
}

void CZaraPrintPreviewCtrl::OnDestroy()
{
    CZaraWnd::OnDestroy();
    EndPreview();
}

void CZaraPrintPreviewCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonDown(nFlags, point);
    const UINT nPage = HitTestPage(point);
    if (nPage != 0)
        GoToPage(nPage, TRUE);
}

// Returns from any other zoom to the whole-page view of the page under the pointer. The page is
// set first, so the new layout opens on it.
void CZaraPrintPreviewCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraWnd::OnLButtonDblClk(nFlags, point);
    if (m_nZoom == ZoomWholePage)
        return;
    const UINT nPage = HitTestPage(point);
    if (nPage != 0) {
        // The page notice may close the control.
        const CZaraAliveCheck alive(this);
        GoToPage(nPage, FALSE);
        if (alive.IsGone())
            return;
        SetZoom(ZoomWholePage, TRUE);
    }
}

// Handles both bars. The new position is held at zero here and at its upper end by
// UpdateScrollBars, then compared with the old one to see whether anything moved.
void CZaraPrintPreviewCtrl::ScrollBy(int nBar, UINT nSBCode, UINT nPos)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(nBar, &si))
        return;
    const BOOL bRows = nBar == SB_VERT && !m_bPixelScroll;
    auto current = [&]() -> int {
        if (nBar == SB_HORZ)
            return m_ptScroll.x;
        // The vertical bar counts rows of pages or pixels, depending on the scrolling mode.
        return bRows ? static_cast<int>(m_nFirstRow) : static_cast<int>(m_ptScroll.y);
    };
    const int nOld = current();
    int nNew = nOld;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew -= 1;
        break;
    case SB_LINEDOWN:
        nNew += 1;
        break;
    case SB_PAGEUP:
        nNew -= static_cast<int>(si.nPage);
        break;
    case SB_PAGEDOWN:
        nNew += static_cast<int>(si.nPage);
        break;
    case SB_THUMBPOSITION:
        nNew = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nNew = si.nMin;
        break;
    case SB_BOTTOM:
        // This lies beyond the last position and is clamped later: for a page of 1000 in an area
        // of 768, 999 becomes 232.
        nNew = si.nMax;
        break;
    default:
        return;
    }
    nNew = std::max(nNew, 0);
    if (nBar == SB_HORZ)
        m_ptScroll.x = nNew;
    else if (bRows)
        m_nFirstRow = static_cast<UINT>(nNew);
    else
        m_ptScroll.y = nNew;
    UpdateScrollBars(TRUE);
    // At either end nothing moves, so there is no repaint and no page notice.
    if (current() == nOld)
        return;
    if (bRows) {
        // The page notice may close the control.
        const CZaraAliveCheck alive(this);
        // When scrolling by rows the current page becomes the first one shown, and the parent
        // hears of it.
        GoToPage(GetFirstShownPage(), FALSE);
        if (alive.IsGone())
            return;
    }
    m_bDirty = TRUE;
    Invalidate();
}

// The left and right codes have the same values as the up and down ones, so ScrollBy needs no
// separate cases.
void CZaraPrintPreviewCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    ScrollBy(SB_HORZ, nSBCode, nPos);
}

void CZaraPrintPreviewCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    ScrollBy(SB_VERT, nSBCode, nPos);
}

BOOL CZaraPrintPreviewCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint /*pt*/)
{
    // While a popup menu is open the wheel message counts as handled and the preview stays still.
    if (g_globalUtils.GetActivePopupMenuWnd() != nullptr)
        return TRUE;
    // Whole notches only: a delta of 60 against 120 gives 0 steps, and the remainder is not kept.
    int nSteps = std::abs(static_cast<int>(zDelta)) / WHEEL_DELTA;
    if (nFlags & MK_CONTROL) {
        // Starts from the scale in effect, not from m_nZoom, so it also works out of a fitted
        // mode: a page fitted at 0.50 goes to 60 percent on one notch.
        int nZoom = static_cast<int>(m_dScale * 100) + (zDelta > 0 ? 10 : -10);
        nZoom = std::min(std::max(nZoom, 10), m_nMaxZoom);
        if (nZoom != m_nZoom) {
            // The page notice may close the control.
            const CZaraAliveCheck alive(this);
            SetZoom(nZoom, TRUE);
            if (alive.IsGone())
                return TRUE;
            // SetZoom keeps silent about percentages, so the parent is told here.
            NotifyZoomChanged();
        }
        return TRUE;
    }
    // "One screen at a time" moves a page per notch.
    BOOL bByPage = FALSE;
    if (m_bPixelScroll) {
        UINT nLines = 0;
        // Three is used if the setting can't be read. Two notches at three each make six single
        // steps.
        if (!s_pfnSystemSetting(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
            nLines = 3;
        if (nLines == WHEEL_PAGESCROLL)
            bByPage = TRUE;
        else
            nSteps *= static_cast<int>(nLines);
    }
    // The wheel drives the vertical bar if there is one; Shift turns it to the horizontal bar when
    // both are present.
    if (m_bVertBar && (!(nFlags & MK_SHIFT) || !m_bHorzBar)) {
        const UINT nCode = zDelta < 0 ? (bByPage ? SB_PAGEDOWN : SB_LINEDOWN) : (bByPage ? SB_PAGEUP : SB_LINEUP);
        for (int i = 0; i < nSteps; ++i)
            OnVScroll(nCode, 0, nullptr);
    } else if (m_bHorzBar) {
        const UINT nCode =
            zDelta >= 0 ? (bByPage ? SB_PAGERIGHT : SB_LINERIGHT) : (bByPage ? SB_PAGELEFT : SB_LINELEFT);
        for (int i = 0; i < nSteps; ++i)
            OnHScroll(nCode, 0, nullptr);
    }
    return TRUE;
}

int CZaraPrintPreviewCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const int nResult = CZaraWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    // Focus is taken only when the base class answers with plain activation; other answers pass
    // through without it.
    if (nResult == MA_ACTIVATE)
        SetFocus();
    return nResult;
}

void CZaraPrintPreviewCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CZaraWnd::OnSetFocus(pOldWnd);
    // The buffer is not marked dirty, so this merely copies it again and adds the focus rectangle.
    if (m_bDrawFocusRect)
        Invalidate();
}

void CZaraPrintPreviewCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CZaraWnd::OnKillFocus(pNewWnd);
    if (m_bDrawFocusRect)
        Invalidate();
}

// Draws into a DC supplied by the sender, through the same back buffer as painting, when the
// client area is asked for.
LRESULT CZaraPrintPreviewCtrl::OnPrintClient(CDC* pDC, UINT nFlags)
{
    if (nFlags & PRF_CLIENT)
        OnDraw(pDC);
    return 0;
}

LRESULT CZaraPrintPreviewCtrl::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    // This message only turns the mode on. OnFillBackground then has the parent paint behind the
    // pages, from the next redraw of the buffer onward.
    m_bBackstageMode = TRUE;
    return 0;
}
