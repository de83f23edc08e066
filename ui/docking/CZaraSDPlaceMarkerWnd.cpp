#include "CZaraSDPlaceMarkerWnd.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraColorMath.h"

namespace place_marker_impl {

// The width of the hollow frame at 96 DPI.
const int kFrameWidth = 4;

CString& ClassName()
{
    static CString s_strClass;
    return s_strClass;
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
    if (bLayered && m_nTransparency != -1)
        g_globalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, static_cast<BYTE>(m_nTransparency), LWA_ALPHA);
    UpdateRegion();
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
    m_nShape = nShape;
    SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateRegion();
    m_rectLast = rect;
}

void CZaraSDPlaceMarkerWnd::Hide()
{
    if (!IsWindowVisible())
        return;
    ShowWindow(SW_HIDE);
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
    if (m_nShape != 1) {
        // Plain rectangle; the tab shapes come with the tabbed panes.
        SetWindowRgn(nullptr, TRUE);
        return;
    }
    CRect rect;
    GetClientRect(rect);
    const int b = DpiScaleValue(place_marker_impl::kFrameWidth);
    CRgn rgnOuter, rgnInner;
    rgnOuter.CreateRectRgnIndirect(rect);
    rect.DeflateRect(b, b);
    rgnInner.CreateRectRgnIndirect(rect);
    rgnOuter.CombineRgn(&rgnOuter, &rgnInner, RGN_DIFF);
    SetWindowRgn(static_cast<HRGN>(rgnOuter.Detach()), TRUE);
}

BOOL CZaraSDPlaceMarkerWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &m_brush);
    return TRUE;
}

void CZaraSDPlaceMarkerWnd::OnPaint()
{
    CPaintDC dc(this);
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
