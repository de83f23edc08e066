/*
 * Makes the taskbar pictures of one tabbed MDI child and passes the tab's activation, clicks,
 * system commands and close requests on to it through m_pChild. A preview request first asks the
 * child for a ready bitmap and otherwise goes to CreatePreviewBitmap, which draws the preview
 * window at full size and then scales the copy. Drawing has an order of preference: the window's
 * own handler of the registered message, then the view's drawing code, then WM_PRINT. Ownership
 * travels with each bitmap, and the two request handlers delete it after use.
 */
#include "CZaraMDITabProxyWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraVisualManager.h"

#include <afxext.h>
#include <richedit.h>

#include <algorithm>

namespace tab_proxy_impl {

const UINT kDwmSendIconicThumbnail = 0x0323;
// Unlike the thumbnail request this one is read for no size: the live preview is made as large as
// the preview window.
const UINT kDwmSendIconicLivePreviewBitmap = 0x0326;
// The smallest preview and window side measured.
const int kMinPreviewSide = 5;

// Sets the alpha byte of each pixel and keeps the colour: 0x00336699 becomes 0xFF336699. pBits
// must belong to a 32-bit bitmap of exactly this size; its rows have no padding, so one run covers
// them. The flush comes first because GDI batches its calls, and drawing still pending could write
// over the alpha set here.
void MakeOpaque(void* pBits, CSize size)
{
    ::GdiFlush();
    auto* pPixels = static_cast<DWORD*>(pBits);
    const size_t nPixels = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    for (size_t i = 0; i < nPixels; ++i)
        pPixels[i] |= 0xFF000000u;
}

}  // namespace tab_proxy_impl

const UINT CZaraMDITabProxyWnd::ZARA_ON_PREPARE_TASKBAR_PREVIEW =
    ::RegisterWindowMessageW(L"ZARA_ON_PREPARE_TASKBAR_PREVIEW");

IMPLEMENT_DYNCREATE(CZaraMDITabProxyWnd, CWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMDITabProxyWnd, CWnd)
    ON_MESSAGE(tab_proxy_impl::kDwmSendIconicThumbnail, &CZaraMDITabProxyWnd::OnSendIconicThumbnail)
    ON_MESSAGE(tab_proxy_impl::kDwmSendIconicLivePreviewBitmap, &CZaraMDITabProxyWnd::OnSendIconicLivePreviewBitmap)
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
END_MESSAGE_MAP()
// clang-format on

CZaraMDITabProxyWnd::CZaraMDITabProxyWnd() : m_pChild(nullptr) {}

BOOL CZaraMDITabProxyWnd::IsActiveTab() const
{
    if (m_pChild == nullptr)
        return FALSE;
    auto* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, m_pChild->GetTopLevelFrame());
    return pFrame != nullptr && !pFrame->IsIconic() && pFrame->MDIGetActive() == m_pChild;
}

// The smaller of the two ratios fits both limits: a window of 1000 by 500 in a box of 200 by 120
// gives min(0.24, 0.2) = 0.2, so 200 by 100. A ratio above 1 enlarges a small window. Both sides
// of sizeWindow are divisors and must be positive, which CreatePreviewBitmap sees to beforehand.
CSize CZaraMDITabProxyWnd::CalcPreviewSize(int cx, int cy, CSize sizeWindow)
{
    cx = std::max(cx, tab_proxy_impl::kMinPreviewSide);
    cy = std::max(cy, tab_proxy_impl::kMinPreviewSide);
    const double dblScale =
        std::min(static_cast<double>(cy) / sizeWindow.cy, static_cast<double>(cx) / sizeWindow.cx);
    return CSize(static_cast<int>(sizeWindow.cx * dblScale), static_cast<int>(sizeWindow.cy * dblScale));
}

// The scroll view branch must come before the general one, since a scroll view is a CView too and
// would leave its scrolled origin and mapping mode behind in the caller's DC. FALSE sends the
// caller on to WM_PRINT.
BOOL CZaraMDITabProxyWnd::DrawPreviewWindow(CWnd* pWnd, CDC* pDC)
{
    if (CScrollView* pScrollView = DYNAMIC_DOWNCAST(CScrollView, pWnd)) {
        // A form is its controls: it gets no picture of its own.
        if (pScrollView->IsKindOf(RUNTIME_CLASS(CFormView)))
            return FALSE;
        CRect rectClient;
        pScrollView->GetClientRect(rectClient);
        CDC dcView;
        dcView.CreateCompatibleDC(pDC);
        HBITMAP hbmpView = CZaraDrawManager::CreateBitmap32(rectClient.Size());
        if (hbmpView == nullptr)
            return FALSE;
        HGDIOBJ hOld = ::SelectObject(dcView.GetSafeHdc(), hbmpView);
        // The view draws over a copy of what pDC already holds, so places that OnDraw leaves
        // untouched keep their background.
        dcView.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), pDC, 0, 0, SRCCOPY);
        dcView.SetViewportOrg(0, 0);
        dcView.SetWindowOrg(0, 0);
        dcView.SetMapMode(MM_TEXT);
        // Shifts the origin by the scroll position, so that the part in view is drawn. Origin and
        // mapping mode are reset before the copy back, or BitBlt would read from a shifted place.
        pScrollView->OnPrepareDC(&dcView, nullptr);
        pScrollView->OnDraw(&dcView);
        dcView.SetViewportOrg(0, 0);
        dcView.SetWindowOrg(0, 0);
        dcView.SetMapMode(MM_TEXT);
        pDC->BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcView, 0, 0, SRCCOPY);
        ::SelectObject(dcView.GetSafeHdc(), hOld);
        ::DeleteObject(hbmpView);
        return TRUE;
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CRichEditView))) {
        // The text from the first line shown, laid out in the formatting
        // rectangle, all of it in twips as the control measures.
        CRect rectFormat;
        pWnd->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rectFormat));
        // A twip is 1/1440 inch: at 96 dots per inch a left edge of 8 pixels becomes 8 * 1440 / 96
        // = 120. The lower limit of 1 keeps MulDiv from dividing by zero.
        const int nDpiX = std::max(1, pDC->GetDeviceCaps(LOGPIXELSX));
        const int nDpiY = std::max(1, pDC->GetDeviceCaps(LOGPIXELSY));
        FORMATRANGE range = {};
        range.hdc = pDC->GetSafeHdc();
        range.hdcTarget = pDC->GetSafeHdc();
        range.rc.left = ::MulDiv(rectFormat.left, 1440, nDpiX);
        range.rc.top = ::MulDiv(rectFormat.top, 1440, nDpiY);
        range.rc.right = ::MulDiv(rectFormat.right, 1440, nDpiX);
        range.rc.bottom = ::MulDiv(rectFormat.bottom, 1440, nDpiY);
        range.rcPage = range.rc;
        const LRESULT nFirstLine = pWnd->SendMessage(EM_GETFIRSTVISIBLELINE);
        range.chrg.cpMin = static_cast<LONG>(pWnd->SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nFirstLine)));
        // -1 stands for the end of the text; the control stops where the rectangle is full.
        range.chrg.cpMax = -1;
        pWnd->SendMessage(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        pWnd->SendMessage(EM_FORMATRANGE, FALSE, 0);  // the control drops its cached layout
        return TRUE;
    }
    // A plain view draws itself only when it has no child windows, because OnDraw would leave
    // those out of the picture.
    CView* pView = DYNAMIC_DOWNCAST(CView, pWnd);
    // A control view paints through its control: WM_PRINT below.
    if (pView != nullptr && !pView->IsKindOf(RUNTIME_CLASS(CCtrlView)) && pView->GetWindow(GW_CHILD) == nullptr) {
        pView->OnPrepareDC(pDC, nullptr);
        pView->OnDraw(pDC);
        return TRUE;
    }
    return FALSE;
}

// Works with two bitmaps: hbmpWindow takes the window at full size, hbmpResult the scaled picture.
// Both need their pixel pointers for MakeOpaque, so a bitmap without them counts as a failure and
// whatever was created is freed.
HBITMAP CZaraMDITabProxyWnd::CreatePreviewBitmap(int cx, int cy, BOOL bThumbnail)
{
    CWnd* pPreview = m_pChild != nullptr ? m_pChild->GetTaskbarPreviewWnd() : nullptr;
    if (pPreview == nullptr || pPreview->GetSafeHwnd() == nullptr)
        return nullptr;
    CRect rectWindow;
    pPreview->GetWindowRect(rectWindow);
    // At the origin the rectangle matches the memory DC's drawing area.
    rectWindow.OffsetRect(-rectWindow.TopLeft());
    rectWindow.right = std::max(rectWindow.right, static_cast<LONG>(tab_proxy_impl::kMinPreviewSide));
    rectWindow.bottom = std::max(rectWindow.bottom, static_cast<LONG>(tab_proxy_impl::kMinPreviewSide));
    const CSize sizeBitmap = CalcPreviewSize(cx, cy, rectWindow.Size());

    CClientDC dcScreen(nullptr);
    void* pResultBits = nullptr;
    HBITMAP hbmpResult = CZaraDrawManager::CreateBitmap32(sizeBitmap, &pResultBits);
    void* pBits = nullptr;
    HBITMAP hbmpWindow = CZaraDrawManager::CreateBitmap32(rectWindow.Size(), &pBits);
    if (hbmpResult == nullptr || hbmpWindow == nullptr || pBits == nullptr || pResultBits == nullptr) {
        if (hbmpResult != nullptr)
            ::DeleteObject(hbmpResult);
        if (hbmpWindow != nullptr)
            ::DeleteObject(hbmpWindow);
        return nullptr;
    }
    CDC dcResult, dcWindow;
    dcResult.CreateCompatibleDC(&dcScreen);
    dcWindow.CreateCompatibleDC(&dcScreen);
    // The previous bitmaps are kept to be selected back, since a bitmap still selected into a DC
    // cannot be deleted or handed over.
    HGDIOBJ hOldResult = ::SelectObject(dcResult.GetSafeHdc(), hbmpResult);
    HGDIOBJ hOldWindow = ::SelectObject(dcWindow.GetSafeHdc(), hbmpWindow);
    ::FillRect(dcWindow.GetSafeHdc(), rectWindow, static_cast<HBRUSH>(g_globalData.m_brBtnFace.GetSafeHandle()));

    TaskbarPreviewRequest request = {bThumbnail, rectWindow, FALSE, {sizeBitmap.cx, sizeBitmap.cy}};
    const HWND hwndPreview = pPreview->GetSafeHwnd();
    if (::SendMessage(hwndPreview, ZARA_ON_PREPARE_TASKBAR_PREVIEW, reinterpret_cast<WPARAM>(dcWindow.GetSafeHdc()),
                      reinterpret_cast<LPARAM>(&request)) == 0) {
        // Only a handler that returned non-zero may skip the scaling: what is drawn here has the
        // full window size.
        request.bNoScale = FALSE;
        if (!DrawPreviewWindow(pPreview, &dcWindow))
            ::SendMessage(hwndPreview, WM_PRINT, reinterpret_cast<WPARAM>(dcWindow.GetSafeHdc()),
                          PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    }
    // The taskbar shows the alpha channel: every pixel opaque.
    tab_proxy_impl::MakeOpaque(pBits, rectWindow.Size());

    if (request.bNoScale) {
        dcResult.BitBlt(0, 0, sizeBitmap.cx, sizeBitmap.cy, &dcWindow, 0, 0, SRCCOPY);
    } else {
        // HALFTONE averages source pixels, which helps only where the picture shrinks; otherwise
        // the DC's default mode stays.
        if (sizeBitmap.cx < rectWindow.Width() && sizeBitmap.cy < rectWindow.Height())
            dcResult.SetStretchBltMode(HALFTONE);
        dcResult.StretchBlt(0, 0, sizeBitmap.cx, sizeBitmap.cy, &dcWindow, 0, 0, rectWindow.Width(),
                            rectWindow.Height(), SRCCOPY);
    }
    ::SelectObject(dcWindow.GetSafeHdc(), hOldWindow);
    ::SelectObject(dcResult.GetSafeHdc(), hOldResult);
    ::DeleteObject(hbmpWindow);
    // A copy need not carry the alpha over.
    tab_proxy_impl::MakeOpaque(pResultBits, sizeBitmap);
    return hbmpResult;
}

LRESULT CZaraMDITabProxyWnd::OnSendIconicThumbnail(WPARAM /*wParam*/, LPARAM lParam)
{
    if (m_pChild == nullptr)
        return Default();
    // The largest width comes in the high word, the largest height in the low one.
    const int cx = HIWORD(lParam);
    const int cy = LOWORD(lParam);
    HBITMAP hbmp = m_pChild->OnGetTaskbarThumbnail(cx, cy);
    if (hbmp == nullptr)
        hbmp = CreatePreviewBitmap(cx, cy, TRUE);
    if (hbmp != nullptr) {
        // The bitmap is deleted after this whatever its source, so an OnGetTaskbarThumbnail
        // override gives up the bitmap it returns.
        g_globalData.DwmSetIconicThumbnail(m_hWnd, hbmp, 0);
        ::DeleteObject(hbmp);
    }
    return Default();
}

// Returns 0 once a bitmap was handed over and 1 when there is none. The offset worked out below
// belongs to the bitmap made here, not to one supplied by the child.
LRESULT CZaraMDITabProxyWnd::OnSendIconicLivePreviewBitmap(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_pChild == nullptr)
        return 1;
    CPoint ptOffset(0, 0);
    HBITMAP hbmp = m_pChild->OnGetTaskbarLivePreview(IsActiveTab(), ptOffset);
    CWnd* pPreview = m_pChild->GetTaskbarPreviewWnd();
    CFrameWnd* pFrame = m_pChild->GetTopLevelFrame();
    if (hbmp == nullptr && pPreview != nullptr && pFrame != nullptr) {
        CRect rectPreview;
        pPreview->GetWindowRect(rectPreview);
        pFrame->ScreenToClient(rectPreview);
        // Client coordinates start below the menu, so its height is added again: a preview at y =
        // 30 under a 20-pixel menu moves to y = 50.
        ptOffset = rectPreview.TopLeft();
        if (pFrame->GetMenu() != nullptr)
            ptOffset.y += ::GetSystemMetrics(SM_CYMENU);
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        // Without DWM caption support the caption height is added as well, and the frame's border
        // unless it is maximised.
        if (!pLook->IsDwmCaptionSupported()) {
            if (!pFrame->IsZoomed()) {
                const CSize sizeNc = pLook->IsOwnerDrawCaption() ? CSize(3, 3) : g_globalUtils.CalcNcSize(pFrame);
                ptOffset += sizeNc;
            }
            ptOffset.y += ::GetSystemMetrics(SM_CYCAPTION);
        }
        hbmp = CreatePreviewBitmap(rectPreview.Width(), rectPreview.Height(), FALSE);
    }
    if (hbmp == nullptr)
        return 1;
    g_globalData.DwmSetIconicLivePreviewBitmap(m_hWnd, hbmp, &ptOffset, 0);
    ::DeleteObject(hbmp);
    if (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive())
        pPopup->SendMessage(WM_CLOSE);
    return 0;
}

void CZaraMDITabProxyWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    if (m_pChild != nullptr)
        m_pChild->OnTaskbarTabActivate(nState, pWndOther, bMinimized);
}

int CZaraMDITabProxyWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    return m_pChild != nullptr ? m_pChild->OnTaskbarTabMouseActivate(pDesktopWnd, nHitTest, message) : 0;
}

void CZaraMDITabProxyWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (m_pChild == nullptr)
        return;
    // The system uses the low four bits of nID itself, so they are masked off. Close stays with
    // this window: the default handling turns it into WM_CLOSE and OnClose passes that to the one
    // child, whereas the frame would close as a whole.
    if ((nID & 0xFFF0) == SC_CLOSE) {
        CWnd::OnSysCommand(nID, lParam);
        return;
    }
    // The document's activation handlers may close it, and this tab with it.
    const CZaraAliveCheck alive(this);
    // Minimising needs no activation; for other commands the child is brought forward first, so
    // the frame shows it when the command arrives.
    if ((nID & 0xFFF0) != SC_MINIMIZE)
        m_pChild->ActivateFromTaskbar();
    // Once this object is gone m_pChild may not even be read.
    if (alive.IsGone())
        return;
    if (CFrameWnd* pFrame = m_pChild->GetTopLevelFrame())
        pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
}

void CZaraMDITabProxyWnd::OnClose()
{
    if (m_pChild != nullptr)
        m_pChild->OnTaskbarTabClose();
}
