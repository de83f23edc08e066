/*
 * Draws a drop preview as a solid-filled popup whose outline comes from a window region, so
 * painting stays one fill whatever the shape. Create makes the window with its opacity and first
 * region. ShowAt then moves it, changes its shape and records the rectangle, and Hide clears that
 * record so the same place can be shown again. A size change rebuilds the region too. With
 * auto-delete the object belongs to its window and goes in PostNcDestroy; otherwise its owner
 * deletes it.
 */
#include "CZaraSDPlaceMarkerWnd.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraTabbedControlBar.h"
#include "ZaraColorMath.h"

namespace place_marker_impl {

// The width of the hollow frame, and where the tab of the tab shapes
// starts and how wide it is, at 96 DPI.
const int kFrameWidth = 4;
const int kTabOffset = 10;
const int kTabWidth = 40;

CString& ClassName()
{
    static CString s_strClass;
    return s_strClass;
}

// A tabbed pane's outline in rect: the body, and a tab along the tab strip
// (the bottom, or the top while tabbed panes show their tabs on top);
// nNarrow makes the tab 2 nNarrow narrower.
void MakeTabRegion(CRgn& rgn, const CRect& rect, int nNarrow, int b)
{
    // With rect 0,0,200,100, a text height of 20, tabs at the bottom and 96 DPI, the body is
    // 0,0,200,80 and the tab 10,80,50,100. The inner call for a 4 pixel outline gets 4,4,196,96
    // and nNarrow 4, giving a tab of 14,76,46,96, which leaves 4 pixels on both sides.
    const int nTabHeight = g_globalData.m_nTextHeight;
    const BOOL bTop = CZaraTabbedControlBar::s_bTabsOnTop;
    CRect rectBody = rect;
    CRect rectTab = rect;
    if (bTop) {
        rectBody.top += nTabHeight;
        rectTab.bottom = rectBody.top;
    } else {
        rectBody.bottom -= nTabHeight;
        rectTab.top = rectBody.bottom;
    }
    rectTab.left = rect.left + DpiScaleValue(kTabOffset);
    rectTab.right = rectTab.left + DpiScaleValue(kTabWidth) - 2 * nNarrow;
    // A narrow rectangle would let the tab stick out past the body: at width 45 and b 4 the right
    // side 50 is pulled back to 37.
    if (rectTab.right >= rectBody.right)
        rectTab.right = rectBody.right - b - 4;
    rgn.CreateRectRgnIndirect(rectBody);
    CRgn rgnTab;
    rgnTab.CreateRectRgnIndirect(rectTab);
    rgn.CombineRgn(&rgn, &rgnTab, RGN_OR);
}

}  // namespace place_marker_impl

BEGIN_MESSAGE_MAP(CZaraSDPlaceMarkerWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CZaraSDPlaceMarkerWnd::CZaraSDPlaceMarkerWnd(int nShape, COLORREF clr, int nTransparency)
    : m_nShape(nShape), m_nTransparency(nTransparency), m_rectLast(0, 0, 0, 0), m_bAutoDelete(FALSE),
      m_pWndDragged(nullptr)
{
    if (clr == 0xFF000000)
        clr = ::GetSysColor(COLOR_BTNSHADOW);
    // The test is for -1, not for full opacity: a marker made with 255 is drawn at full alpha but
    // still takes the adjusted colour.
    if (nTransparency != -1) {
        // A translucent marker is lighter than its colour.
        if (g_globalData.m_pfSetLayeredWindowAttributes != nullptr && g_globalData.m_nBitsPerPixel > 8)
            clr = zara::ScaleColorPercent(clr, 105);
        else
            clr = CZaraDrawManager::ColorWithLightness(clr, 0.9);
    }
    m_brush.CreateSolidBrush(clr);
}

CZaraSDPlaceMarkerWnd::~CZaraSDPlaceMarkerWnd()
{
    // An auto-delete object reaches this point from PostNcDestroy, when its window is already
    // gone. For the others the window must end here, while this class's handlers still exist.
    if (GetSafeHwnd() != nullptr && !m_bAutoDelete)
        DestroyWindow();
}

BOOL CZaraSDPlaceMarkerWnd::Create(const CRect& rect, CWnd* pParentWnd, BOOL bAutoDelete)
{
    CString& strClass = place_marker_impl::ClassName();
    if (strClass.IsEmpty())
        strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    m_bAutoDelete = bAutoDelete;
    const BOOL bLayered = g_globalData.m_pfSetLayeredWindowAttributes != nullptr;
    DWORD dwStyleEx = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (bLayered)
        dwStyleEx |= WS_EX_LAYERED;
    CWnd* pParent = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    if (!CWnd::CreateEx(dwStyleEx, strClass, L"", WS_POPUP | MFS_SYNCACTIVE, rect, pParent, 0))
        return FALSE;
    // A layered window shows nothing until its opacity is set: an opaque
    // marker (-1) takes it in full.
    if (bLayered) {
        const BYTE alpha = m_nTransparency == -1 ? 255 : static_cast<BYTE>(m_nTransparency);
        g_globalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, alpha, LWA_ALPHA);
    }
    UpdateRegion();
    // An empty rectangle leaves the window made but hidden, and ShowAt brings it up later.
    if (!rect.IsRectEmpty()) {
        SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        m_rectLast = rect;
    }
    return TRUE;
}

void CZaraSDPlaceMarkerWnd::ShowAt(const CRect& rect, int nShape)
{
    if (nShape == m_nShape && rect == m_rectLast)
        return;
    // The new shape is stored before the move because a size change calls UpdateRegion from inside
    // SetWindowPos.
    m_nShape = nShape;
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A move that keeps the size sends no WM_SIZE, so a change of shape alone needs this call.
    UpdateRegion();
    m_rectLast = rect;
}

void CZaraSDPlaceMarkerWnd::Hide()
{
    if (!IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
    // The uncovered windows repaint at once, so no trace of the marker stays while a drag keeps
    // the thread busy.
    if (CWnd* pOwner = GetOwner())
        pOwner->UpdateWindow();
    if (m_pWndDragged != nullptr && m_pWndDragged->GetSafeHwnd() != nullptr)
        m_pWndDragged->UpdateWindow();
    m_rectLast.SetRectEmpty();
}

void CZaraSDPlaceMarkerWnd::UpdateRegion()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    const int b = DpiScaleValue(place_marker_impl::kFrameWidth);
    CRgn rgn;
    switch (m_nShape) {
    case 1: {
        CRgn rgnInner;
        rgn.CreateRectRgnIndirect(rect);
        CRect rectInner = rect;
        rectInner.DeflateRect(b, b);
        rgnInner.CreateRectRgnIndirect(rectInner);
        rgn.CombineRgn(&rgn, &rgnInner, RGN_DIFF);
        break;
    }
    case 2:
    case 3: {
        place_marker_impl::MakeTabRegion(rgn, rect, 0, b);
        if (m_nShape == 3) {
            // Only the outline: the same shape b pixels inside taken away.
            CRgn rgnInner;
            CRect rectInner = rect;
            rectInner.DeflateRect(b, b);
            place_marker_impl::MakeTabRegion(rgnInner, rectInner, b, b);
            rgn.CombineRgn(&rgn, &rgnInner, RGN_DIFF);
        }
        break;
    }
    default:
        // The plain rectangle needs no region; null also removes the one left by an earlier shape.
        SetWindowRgn(nullptr, TRUE);
        return;
    }
    // The system owns the region after SetWindowRgn, so it is detached to keep the CRgn destructor
    // from deleting it.
    SetWindowRgn(static_cast<HRGN>(rgn.Detach()), TRUE);
}

BOOL CZaraSDPlaceMarkerWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Painting fills the whole window.
    return TRUE;
}

void CZaraSDPlaceMarkerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillRect(rect, &m_brush);
}

void CZaraSDPlaceMarkerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    UpdateRegion();
}

void CZaraSDPlaceMarkerWnd::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
