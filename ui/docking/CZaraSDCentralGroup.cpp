/*
 * Builds, places and paints the popup window that carries the five centre markers. Create makes
 * the markers first, joins their shapes with a diamond and sizes the window to the shapes'
 * bounding box. MoveTo then centres the window over a target and switches the middle marker, and
 * DrawGroup paints the background followed by the markers. How the window gets its outline depends
 * on whether layered windows are available and whether alpha is in use, and both Create and
 * DrawGroup ask IsAlpha for the latter.
 */
#include "CZaraSDCentralGroup.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraMarkerBmpWnd.h"
#include "CZaraSmartDockingManager.h"
#include "ZaraDockingResource.h"

IMPLEMENT_DYNCREATE(CZaraSDCentralGroup, CObject)

namespace sd_group_impl {

// The background images of the newer looks (themes 2, 3 and 4).
const UINT kBackground[3] = {IDB_ZARA_SD2008_BACK, IDB_ZARA_SD2010_BACK, IDB_ZARA_SD2012_BACK};

}  // namespace sd_group_impl

CZaraSDCentralGroup::CZaraSDCentralGroup()
    : m_wnd(this), m_bCreated(FALSE), m_bMiddleIsOn(TRUE), m_bLayered(FALSE), m_ptDiamond{}
{
}

CZaraSDCentralGroup::~CZaraSDCentralGroup()
{
    Destroy();
}

BOOL CZaraSDCentralGroup::IsAlpha() const
{
    return CZaraSmartDockingManager::GetParams().m_bIsAlphaMarkers ||
           CZaraSmartDockingMarker::IsAlphaTheme(CZaraSmartDockingMarker::GetTheme());
}

void CZaraSDCentralGroup::Create(CWnd* pwndOwner)
{
    if (m_bCreated)
        return;
    const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    CRgn rgnAll;
    rgnAll.CreateRectRgn(0, 0, 0, 0);
    // This has to come before the diamond: creating a marker may write the theme's inset into the
    // shared parameters, which params refers to and which is read further down. The shapes come
    // back already offset to their places in the group, so joining them gives the group's outline.
    for (int i = 0; i < kMarkerCount; i++) {
        m_arMarkers[i].Create(CZaraSmartDockingMarker::sdCLeft + i, this);
        if (m_arMarkers[i].GetShape().GetSafeHandle() != nullptr)
            rgnAll.CombineRgn(&rgnAll, &m_arMarkers[i].GetShape(), RGN_OR);
    }
    UINT uiBack = params.m_uiBaseBmpResID;
    const int nTheme = CZaraSmartDockingMarker::GetTheme();
    // A configured image wins over the theme's own. Theme 2 takes entry 0 and theme 4 entry 2;
    // other themes have none and get the plain diamond.
    if (uiBack == 0 && nTheme >= 2 && nTheme <= 4)
        uiBack = sd_group_impl::kBackground[nTheme - 2];
    m_Image.Clear();
    // One picture, stretched over the group.
    if (uiBack != 0)
        CZaraSmartDockingMarker::LoadSingleImage(m_Image, uiBack, params.m_clrTransparent);
    CRect rectBox;
    rgnAll.GetRgnBox(rectBox);
    // For a box from 0,0 to 88,88 and an inset of 9 the diamond's corners are 9,44 then 44,79 then
    // 79,44 then 44,9.
    CRect rectDiamond = rectBox;
    rectDiamond.DeflateRect(params.m_nCentralGroupInset, params.m_nCentralGroupInset);
    const CPoint ptMid = rectDiamond.CenterPoint();
    m_ptDiamond[0] = CPoint(rectDiamond.left, ptMid.y);
    m_ptDiamond[1] = CPoint(ptMid.x, rectDiamond.bottom);
    m_ptDiamond[2] = CPoint(rectDiamond.right, ptMid.y);
    m_ptDiamond[3] = CPoint(ptMid.x, rectDiamond.top);
    m_rgnDiamond.DeleteObject();
    m_rgnDiamond.CreatePolygonRgn(m_ptDiamond, 4, ALTERNATE);
    rgnAll.CombineRgn(&rgnAll, &m_rgnDiamond, RGN_OR);

    m_bLayered = g_globalData.m_pfSetLayeredWindowAttributes != nullptr;
    if (!m_wnd.CreateEx(WS_EX_TOPMOST | (m_bLayered ? WS_EX_LAYERED : 0), CZaraSmartDockingMarker::GetWindowClass(),
                        L"", WS_POPUP, rectBox, pwndOwner, 0))
        return;
    // Three ways to hide what lies outside the shapes: per-pixel alpha, a colour key matching the
    // fill in DrawGroup, or, without layered windows, a window region.
    if (m_bLayered) {
        if (IsAlpha())
            m_wnd.UpdateLayered();
        else
            g_globalData.SetLayeredWindowAttributes(m_wnd.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
    } else {
        // SetWindowRgn hands the region to the system, so the window gets a copy; rgnAll deletes
        // its own when Create returns.
        HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hrgn, static_cast<HRGN>(rgnAll.GetSafeHandle()), nullptr, RGN_COPY);
        m_wnd.SetWindowRgn(hrgn, FALSE);
    }
    m_bCreated = TRUE;
}

void CZaraSDCentralGroup::Destroy()
{
    if (!m_bCreated)
        return;
    for (CZaraSDCentralGroupMarker& marker : m_arMarkers)
        marker.DestroyRegion();
    if (m_wnd.GetSafeHwnd() != nullptr)
        m_wnd.DestroyWindow();
    m_rgnDiamond.DeleteObject();
    m_bCreated = FALSE;
}

void CZaraSDCentralGroup::Show(BOOL bShow)
{
    if (m_wnd.GetSafeHwnd() != nullptr)
        m_wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

BOOL CZaraSDCentralGroup::MoveTo(CRect rect, int nMiddleState)
{
    if (m_wnd.GetSafeHwnd() == nullptr)
        return FALSE;
    // Acts only on a real change; -1 matches neither test. The marker is enabled without a redraw
    // because the whole group is redrawn once just after.
    if ((nMiddleState == 0 && m_bMiddleIsOn) || (nMiddleState == 1 && !m_bMiddleIsOn)) {
        m_bMiddleIsOn = nMiddleState == 1;
        m_arMarkers[kMarkerCount - 1].Enable(m_bMiddleIsOn, FALSE);
        m_wnd.UpdateLayered();
    }
    CRect rectClient;
    m_wnd.GetClientRect(rectClient);
    // A target from 100 to 300 and a client width of 88 give (400 - 88) >> 1 = 156, so the group
    // spans 156 to 244 around 200. The shift rounds downwards for negative coordinates as well, as
    // on a monitor left of the primary one.
    const CPoint pt((rect.left + rect.right + rectClient.left - rectClient.right) >> 1,
                    (rect.top + rect.bottom + rectClient.top - rectClient.bottom) >> 1);
    CRect rectWnd;
    m_wnd.GetWindowRect(rectWnd);
    // The result speaks of position alone: it is FALSE here even if the middle marker was just
    // switched.
    if (rectWnd.TopLeft() == pt)
        return FALSE;
    m_wnd.SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, -1, -1, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

CZaraSDCentralGroupMarker* CZaraSDCentralGroup::GetMarker(int nKind)
{
    const int i = nKind - CZaraSmartDockingMarker::sdCLeft;
    return i >= 0 && i < kMarkerCount ? &m_arMarkers[i] : nullptr;
}

void CZaraSDCentralGroup::DrawGroup(CDC& dc, CBrush& brBase, CBrush& brBorder, CRect rect)
{
    const BOOL bAlpha = IsAlpha();
    if (!bAlpha)
        dc.FillSolidRect(rect, CZaraSmartDockingManager::GetParams().m_clrTransparent);
    if (m_Image.GetCount() > 0) {
        m_Image.DrawAligned(&dc, rect, 0, ImageAlignHorzStretch, ImageAlignVertStretch, CRect(0, 0, 0, 0),
                            bAlpha ? 192 : 255);
    } else if (m_rgnDiamond.GetSafeHandle() != nullptr) {
        dc.FillRgn(&m_rgnDiamond, &brBase);
        const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
        const BOOL bCustom = params.m_uiMarkerBmpResID[4] != 0;
        if (m_bMiddleIsOn && m_arMarkers[kMarkerCount - 1].IsHighlighted() && !bCustom) {
            CBrush brHighlight(CZaraMarkerBmpWnd::kHighlightColor);
            dc.FrameRgn(&m_rgnDiamond, &brHighlight, 1, 1);
        } else {
            dc.FrameRgn(&m_rgnDiamond, &brBorder, 1, 1);
        }
    }
    // The middle marker is the last in the array, so stopping one short leaves it out.
    const int nLast = m_bMiddleIsOn ? kMarkerCount : kMarkerCount - 1;
    for (int i = 0; i < nLast; i++) {
        if (m_arMarkers[i].IsEnabled())
            m_arMarkers[i].Draw(dc, bAlpha);
    }
}
