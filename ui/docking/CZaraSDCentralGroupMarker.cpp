/*
 * Holds one marker of the central group: its images, its place in the group and the region that
 * counts as a hit. Create loads the images, works out the offset and builds the region in the
 * group window's client coordinates, which the group joins into its outline. The marker has no
 * window of its own; Highlight and Enable change a flag and ask the group to redraw, and the group
 * calls Draw.
 */
#include "CZaraSDCentralGroupMarker.h"

#include "CZaraMarkerBmpWnd.h"
#include "CZaraSDCentralGroup.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraSDCentralGroupMarker, CZaraSmartDockingMarker)

namespace sd_group_marker_impl {

// The group's size and the diamond's inset per theme (1..4).
const int kGroupSize[4] = {88, 110, 114, 114};
const int kGroupInset[4] = {9, 5, 5, 5};
// The side of a classic marker that faces the centre stops short of it.
const int kInnerGap = 7;
// The newer looks draw the side markers closer to the centre.
const int kCloser = 2;

}  // namespace sd_group_marker_impl

CZaraSDCentralGroupMarker::CZaraSDCentralGroupMarker()
    : m_pGroup(nullptr), m_clrFrame((COLORREF)-1), m_nOffsetX(0), m_nOffsetY(0), m_bEnabled(TRUE)
{
}

void CZaraSDCentralGroupMarker::Create(int nKind, CZaraSDCentralGroup* pGroup)
{
    using namespace sd_group_marker_impl;
    m_nKind = nKind;
    m_pGroup = pGroup;
    CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    LoadImages(params);
    const int nTheme = GetTheme();
    // These values go into the parameters shared by the whole group, so each marker writes the
    // same ones. With custom images the configured size and inset stand. Theme 1 gives 88 and 9.
    if (m_bIsDefaultImage && nTheme >= 1 && nTheme <= 4) {
        params.m_nCentralGroupWidth = params.m_nCentralGroupHeight = kGroupSize[nTheme - 1];
        params.m_nCentralGroupInset = kGroupInset[nTheme - 1];
    }
    COLORREF clrBase = RGB(255, 255, 255);
    CZaraVisualManager::GetInstance()->GetSmartDockingMarkerColors(clrBase, m_clrFrame);
    m_penFrame.DeleteObject();
    m_penFrame.CreatePen(PS_SOLID, 1, m_clrFrame);
    m_penHighlight.DeleteObject();
    m_penHighlight.CreatePen(PS_SOLID, 1, CZaraMarkerBmpWnd::kHighlightColor);

    // The offsets put side markers against the group's edges and centre them along the other axis.
    // In a group of 110, a 30 by 30 image goes to 0,40 on the left, 80,40 on the right and 40,40
    // in the centre.
    const int sw = params.m_nCentralGroupWidth, sh = params.m_nCentralGroupHeight;
    const CSize size = m_Image.GetCount() > 0 ? CSize(m_Image.GetImageSize()) : CSize(0, 0);
    switch (nKind) {
    case sdCLeft:
        m_nOffsetX = 0;
        m_nOffsetY = (sh - size.cy) / 2;
        break;
    case sdCRight:
        m_nOffsetX = sw - size.cx;
        m_nOffsetY = (sh - size.cy) / 2;
        break;
    case sdCTop:
        m_nOffsetX = (sw - size.cx) / 2;
        m_nOffsetY = 0;
        break;
    case sdCBottom:
        m_nOffsetX = (sw - size.cx) / 2;
        m_nOffsetY = sh - size.cy;
        break;
    default:
        m_nOffsetX = (sw - size.cx) / 2;
        m_nOffsetY = (sh - size.cy) / 2;
        break;
    }
    // The old region must go first, since Attach expects an object that holds no handle.
    DestroyRegion();
    if (HRGN hrgn = CreateShapeRegion(m_Image.GetImageWell(), params.m_clrTransparent)) {
        m_rgn.Attach(hrgn);
        m_rgn.OffsetRgn(m_nOffsetX, m_nOffsetY);
        CRect rectBox;
        m_rgn.GetRgnBox(rectBox);
        // The size is that of the visible shape, which can be smaller than the image.
        m_cx = rectBox.Width();
        m_cy = rectBox.Height();
    }
}

void CZaraSDCentralGroupMarker::DestroyRegion()
{
    m_rgn.DeleteObject();
}

void CZaraSDCentralGroupMarker::Enable(BOOL bEnable, BOOL bRedraw)
{
    m_bEnabled = bEnable;
    if (bRedraw && m_pGroup != nullptr)
        m_pGroup->GetWnd().UpdateLayered();
}

void CZaraSDCentralGroupMarker::Highlight(BOOL bOn)
{
    // Repeated calls with the same state, as while the cursor moves within a marker, cost no
    // redraw.
    if (m_bHighlighted == bOn)
        return;
    m_bHighlighted = bOn;
    if (m_pGroup != nullptr)
        m_pGroup->GetWnd().UpdateLayered();
}

BOOL CZaraSDCentralGroupMarker::HitTest(CPoint ptScreen)
{
    if (!m_bEnabled || m_pGroup == nullptr || m_rgn.GetSafeHandle() == nullptr)
        return FALSE;
    CWnd& wnd = m_pGroup->GetWnd();
    if (wnd.GetSafeHwnd() == nullptr || !wnd.IsWindowVisible())
        return FALSE;
    // The region is stored in the group window's client coordinates, so the point has to be
    // converted before the test.
    wnd.ScreenToClient(&ptScreen);
    return m_rgn.PtInRegion(ptScreen);
}

void CZaraSDCentralGroupMarker::Draw(CDC& dc, BOOL bAlpha)
{
    using namespace sd_group_marker_impl;
    const BOOL bHasHot = m_ImageHot.GetCount() > 0;
    CZaraToolBarImages& images = m_bHighlighted && bHasHot ? m_ImageHot : m_Image;
    if (images.GetCount() <= 0)
        return;
    const int nTheme = GetTheme();
    CPoint pt(m_nOffsetX, m_nOffsetY);
    if (nTheme == 3 || nTheme == 4) {
        // In the order left, right, top, bottom, so the left marker moves 2 pixels right and the
        // top one 2 down. Only the drawing moves; the hit region stays where Create put it.
        static const CSize kShift[4] = {CSize(kCloser, 0), CSize(-kCloser, 0), CSize(0, kCloser), CSize(0, -kCloser)};
        if (m_nKind >= sdCLeft && m_nKind <= sdCBottom)
            pt += kShift[m_nKind - sdCLeft];
    }
    const CSize size = images.GetImageSize();
    if (bAlpha) {
        CRect rectDest(pt, size);
        // Source and destination shrink by the same inset, so the edge is cropped and the image is
        // not scaled.
        rectDest.DeflateRect(m_nInset, m_nInset);
        CRect rectSrc(CPoint(0, 0), size);
        rectSrc.DeflateRect(m_nInset, m_nInset);
        images.DrawAligned(&dc, rectDest, 0, ImageAlignHorzStretch, ImageAlignVertStretch, rectSrc,
                           m_bHighlighted ? 255 : 192);
        return;
    }
    // Fading marks the idle state only when there is no separate hot image to show the difference.
    const BOOL bFaded = !m_bHighlighted && !bHasHot;
    CZaraDrawState ds;
    if (images.PrepareDraw(ds, 0, 0, bFaded)) {
        images.Draw(&dc, pt.x, pt.y, 0, FALSE, FALSE, FALSE, FALSE, bFaded);
        images.EndDraw(ds);
    }
    if (nTheme != 1 || !m_bIsDefaultImage)
        return;
    // Three outer sides of the box; the side facing the centre stops short.
    CRect rect;
    m_rgn.GetRgnBox(rect);
    // The region's box excludes its right and bottom edges, so the lines must lie one pixel
    // inside. The box is restored before the separator is drawn.
    rect.right--;
    rect.bottom--;
    CPen* pOld = dc.SelectObject(m_bHighlighted ? &m_penHighlight : &m_penFrame);
    switch (m_nKind) {
    case sdCLeft:
        // LineTo leaves out its end point, hence the extra pixel on the closing line. With
        // rect.right at 30 the top line starts at 23, and the bottom one runs to 24 and paints up
        // to 23, so both ends match. The other sides do the same, with a minus where they run the
        // other way.
        dc.MoveTo(rect.right - kInnerGap, rect.top);
        dc.LineTo(rect.left, rect.top);
        dc.LineTo(rect.left, rect.bottom);
        dc.LineTo(rect.right - kInnerGap + 1, rect.bottom);
        break;
    case sdCRight:
        dc.MoveTo(rect.left + kInnerGap, rect.top);
        dc.LineTo(rect.right, rect.top);
        dc.LineTo(rect.right, rect.bottom);
        dc.LineTo(rect.left + kInnerGap - 1, rect.bottom);
        break;
    case sdCTop:
        dc.MoveTo(rect.left, rect.bottom - kInnerGap);
        dc.LineTo(rect.left, rect.top);
        dc.LineTo(rect.right, rect.top);
        dc.LineTo(rect.right, rect.bottom - kInnerGap + 1);
        break;
    case sdCBottom:
        dc.MoveTo(rect.left, rect.top + kInnerGap);
        dc.LineTo(rect.left, rect.bottom);
        dc.LineTo(rect.right, rect.bottom);
        dc.LineTo(rect.right, rect.top + kInnerGap - 1);
        break;
    default:
        break;
    }
    // The old pen goes back so that the marker's pen is no longer selected when a later Create
    // deletes it.
    dc.SelectObject(pOld);
    rect.right++;
    rect.bottom++;
    CZaraMarkerBmpWnd::DrawMarkerSeparator(&dc, rect, m_nKind == sdCTop || m_nKind == sdCBottom);
}
