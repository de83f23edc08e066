/*
 * Lays out a straight gauge, horizontal or vertical, and builds the outlines of its ranges, level
 * bars and pointers. The shape methods get their positions from ValueToPoint, which measures along
 * the rectangle returned by GetScaleArea. That rectangle depends on m_sizeMaxLabel and
 * m_ScalePadding, so both must be up to date before a point is computed. Static parts are cached
 * in m_ImageCache, which SetDirty drops; SetValue holds SetDirty off, so that moving a pointer
 * does not cost a rebuild.
 */
#include "CZaraLinearGaugeImpl.h"

#include <algorithm>
#include <cmath>

#include "CZaraEllipse.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPolygonGeometry.h"

IMPLEMENT_DYNCREATE(CZaraLinearGaugeImpl, CZaraGaugeImpl)

namespace {

// More ticks than this on one scale are not drawn (a tiny step would hang the paint).
const int kLinearMaxTicks = 10000;

}  // namespace

double CZaraLinearGaugeImpl::GetStepMultiplier(double dblStep)
{
    if (dblStep == 0.0)
        return 1.0;
    // The nearest power of ten to 1 / step on a logarithmic scale, and never below 1. A step of
    // 0.05 gives 1 / 0.05 = 20, log10 of about 1.3, hence 10; 0.01 gives 100; 0.5 and 5 both give
    // 1.
    return std::pow(10.0, std::floor(std::log10(std::max(1.0, 1.0 / std::fabs(dblStep))) + 0.5));
}

int CZaraLinearGaugeImpl::CountTicks(double a, double b, double st)
{
    if (st == 0.0)
        return 0;
    // The small addend makes up for rounding in the division: 0.3 / 0.1 comes out just under 3 and
    // would lose the last tick, but with it the count is 4. Both ends count, so 0 to 100 in steps
    // of 5 has 21 ticks. A count over the cap gives 0 ticks, not a shortened row.
    const double dblCount = std::floor(std::fabs(b - a) / std::fabs(st) + 1e-9) + 1.0;
    // A subnormal step makes the multiplier infinite and the count NaN,
    // which no comparison with the cap catches: refused like a count over it.
    return !(dblCount <= kLinearMaxTicks) ? 0 : static_cast<int>(dblCount);
}

CZaraLinearGaugeImpl::CZaraLinearGaugeImpl(CZaraVisualContainer* pParent)
    : CZaraGaugeImpl(pParent),
      m_bVertical(FALSE),
      m_dblMaxRangeWidth(0.0),
      m_ScalePadding{0.0, 0.0},
      m_bInSetValue(FALSE)
{
    InitTextFormat(m_textFormat);
    m_dwEditFlags = EDIT_NO_MOVE;
    m_nFrameSize = 2;
    m_bCacheImage = TRUE;
    // Gives the gauge its scale 0 from the start, so pointers and ranges have something to refer
    // to.
    AddScale();
}

HRESULT CZaraLinearGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_PANE;
    return hr;
}

int CZaraLinearGaugeImpl::AddScale()
{
    CZaraGaugeScaleObject* pScale = new CZaraGaugeScaleObject;
    pScale->m_pOwner = this;
    return static_cast<int>(m_arScales.Add(pScale));
}

int CZaraLinearGaugeImpl::AddPointer(const CZaraLinearGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    return AddPointerOnScale(new CZaraLinearGaugePointer, pointer, nScale, bRedraw);
}

CZaraLinearGaugePointer* CZaraLinearGaugeImpl::GetLinearPointer(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CZaraLinearGaugePointer, GetData(nIndex));
}

void CZaraLinearGaugeImpl::SetTextFormat(const CZaraTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

BOOL CZaraLinearGaugeImpl::SetValue(double dblValue, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    // A value change repaints the pointers only: the static layer stays cached.
    m_bInSetValue = TRUE;
    // Saved and put back because the base call may write the flag directly, past the guard in
    // SetDirty. The base is told not to redraw, so the paint happens only after the flag is
    // restored.
    const BOOL bWasDirty = m_bIsDirty;
    const BOOL bResult = CZaraGaugeImpl::SetValue(dblValue, nIndex, uiAnimationTime, FALSE);
    m_bIsDirty = bWasDirty;
    // The guard stays up during the paint as well. When Redraw fails, no member may be touched any
    // more, which is why this path leaves m_bInSetValue alone.
    if (bRedraw && !Redraw())
        return FALSE;  // the paint closed the view: the gauge is gone
    m_bInSetValue = FALSE;
    return bResult;
}

void CZaraLinearGaugeImpl::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    // During SetValue the whole request is dropped, the redraw included; SetValue repaints by
    // itself.
    if (m_bInSetValue)
        return;
    m_bIsDirty = bDirty;
    // Only setting the flag destroys the cached image; clearing it leaves the image in use.
    if (bDirty)
        m_ImageCache.Destroy();
    if (bRedraw)
        Redraw();
}

void CZaraLinearGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraGaugeImpl::CopyFrom(src);
    const CZaraLinearGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CZaraLinearGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_bVertical = pSrc->m_bVertical;
    m_Colors = pSrc->m_Colors;
    m_textFormat = pSrc->m_textFormat;
}

BOOL CZaraLinearGaugeImpl::OnSetMouseCursor(const CZaraPoint& pt)
{
    if (IsInteractive()) {
        // The scroll offset is taken off to bring the gauge rectangle into the coordinates of pt.
        // The frame is cut away, so the hand cursor appears only over the inside.
        CZaraRect rect = m_rect - GetScrollOffset();
        rect.DeflateRect(CZaraSize(m_nFrameSize, m_nFrameSize));
        if (rect.PtInRect(pt)) {
            ::SetCursor(g_globalData.GetHandCursor());
            return TRUE;
        }
    }
    return CZaraGaugeImpl::OnSetMouseCursor(pt);
}

void CZaraLinearGaugeImpl::OnScaleRatioChanged(const CZaraSize&)
{
    // The labels change size with the ratio, so the font is rescaled and the cached image dropped
    // with it.
    m_textFormat.Scale(GetDrawRatio());
    SetDirty(TRUE, FALSE);
}

void CZaraLinearGaugeImpl::OnChangeVisualManager()
{
    // A gauge with a fixed theme keeps its colours when the look changes.
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    m_Colors.SetTheme(CZaraLinearGaugeColors::ThemeVisualManager);
    SetDirty(TRUE, TRUE);
}

CZaraSize CZaraLinearGaugeImpl::GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*)
{
    const CZaraSize& ratio = GetScaleRatio();
    return m_bVertical ? CZaraSize(20.0 * ratio.cy, 100.0 * ratio.cx) : CZaraSize(100.0 * ratio.cx, 20.0 * ratio.cy);
}

// ---- geometry

double CZaraLinearGaugeImpl::GetScaleDefaultWidth(const CZaraGaugeScaleObject& scale) const
{
    // The width that ranges and level bars fall back to when theirs is 0: the longer of the two
    // tick marks.
    return std::max(scale.m_dblMinorTickMarkSize, scale.m_dblMajorTickMarkSize);
}

CZaraRect CZaraLinearGaugeImpl::GetScaleArea(const CZaraRect& rectSrc, const CZaraGaugeScaleObject& scale,
                                             BOOL bPaddings) const
{
    const CZaraSize& ratio = GetScaleRatio();
    const double dblStart = bPaddings ? m_ScalePadding.dblStart : 0.0;
    const double dblEnd = bPaddings ? m_ScalePadding.dblEnd : 0.0;
    const double dblAcross = m_nFrameSize + scale.m_dblOffsetFromFrame;
    // Frame sizes reach the int range's end: added in doubles.
    const double dblFrame = static_cast<double>(m_nFrameSize) + 1.0;
    CZaraRect rect = rectSrc;
    if (!m_bVertical) {
        // Half the widest label is kept free at each end. For a rectangle 200 x 60 at the origin
        // with ratio 1, frame 2, offset 5, label width 20 and paddings of 5, dblAlong is 10 + 3 =
        // 13, so the area runs from x = 18 to 182 and from y = 7 to 53.
        const double dblAlong = m_sizeMaxLabel.cx / 2.0 + dblFrame * ratio.cx;
        rect.left += dblAlong + dblStart;
        rect.right -= dblAlong + dblEnd;
        rect.top += dblAcross * ratio.cy;
        rect.bottom -= dblAcross * ratio.cy;
    } else {
        const double dblAlong = m_sizeMaxLabel.cy / 2.0 + dblFrame * ratio.cy;
        rect.left += dblAcross * ratio.cx;
        rect.right -= dblAcross * ratio.cx;
        // A vertical scale starts at the bottom, so the end padding comes off the top and the
        // start padding off the bottom.
        rect.top += dblAlong + dblEnd;
        rect.bottom -= dblAlong + dblStart;
    }
    return rect;
}

BOOL CZaraLinearGaugeImpl::ValueToPoint(double dblValue, CZaraPoint& pt, int nScale) const
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return FALSE;
    double m = GetStepMultiplier(pScale->m_dblStep);
    // A step too small to scale by (a subnormal one, or one that carries the
    // ends past the largest double) leaves the values unscaled: the place is
    // the same, and infinite or NaN values would put everything at 0.
    if (!std::isfinite(dblValue * m) || !std::isfinite(pScale->m_dblStart * m) ||
        !std::isfinite(pScale->m_dblFinish * m))
        m = 1.0;
    const double v = dblValue * m;
    const double a = pScale->m_dblStart * m;
    const double b = pScale->m_dblFinish * m;
    // A value outside the scale is refused, not moved to the nearest end, and pt is left as it
    // was. Equal ends are refused because the span becomes the divisor below.
    if (a == b || v < std::min(a, b) || v > std::max(a, b))
        return FALSE;
    const CZaraRect area = GetScaleArea(m_rect, *pScale, TRUE);
    const double dblLength = m_bVertical ? area.Height() : area.Width();
    // Divided before the length is applied, and halved only when the span of
    // the ends is too wide for a double (-1e308 to 1e308): halving always
    // would make the span of the tiniest ends 0.
    double dblOffset = std::fabs(v - a);
    double dblSpan = std::fabs(b - a);
    if (!std::isfinite(dblSpan)) {
        dblOffset = std::fabs(v * 0.5 - a * 0.5);
        dblSpan = std::fabs(b * 0.5 - a * 0.5);
    }
    // On an area from x = 18 to 182 with a scale of 0 to 100, the value 25 lies 0.25 * 164 = 41
    // along, at x = 59. The absolute differences serve falling scales too: from 100 to 0, the same
    // value lies three quarters along.
    const double dblDistance = dblOffset / dblSpan * dblLength;
    // The point lies on the near edge of the area, its top or, when vertical, its left side; the
    // shape methods add widths and offsets from there.
    pt = m_bVertical ? CZaraPoint(area.left, area.bottom - dblDistance) : CZaraPoint(area.left + dblDistance, area.top);
    return TRUE;
}

BOOL CZaraLinearGaugeImpl::GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bMustHit)
{
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    if (pScale == NULL)
        return FALSE;
    const CZaraRect area = GetScaleArea(m_rect - GetScrollOffset(), *pScale, FALSE);
    if (bMustHit && !area.PtInRect(pt))
        return FALSE;
    const double dblLength = m_bVertical ? area.Height() : area.Width();
    // Guards the division below when the gauge is too small to leave any length for the scale.
    if (dblLength <= 0.0)
        return FALSE;
    // Without bMustHit the point may lie off the area, and the fraction is not clamped: 1.2 on a
    // scale of 0 to 100 gives 120.
    const double dblFraction = m_bVertical ? (area.bottom - pt.y) / dblLength : (pt.x - area.left) / dblLength;
    const double dblSpan = std::fabs(pScale->m_dblFinish - pScale->m_dblStart);
    if (std::isfinite(dblSpan)) {
        const double dblAmount = dblFraction * dblSpan;
        // A falling scale subtracts: from 100 to 0, a fraction of 0.25 gives 75.
        dblValue = pScale->m_dblFinish > pScale->m_dblStart ? pScale->m_dblStart + dblAmount
                                                            : pScale->m_dblStart - dblAmount;
    } else {
        // Ends like -1e308 and 1e308: weighted, as their span is infinite.
        dblValue = pScale->m_dblStart * (1.0 - dblFraction) + pScale->m_dblFinish * dblFraction;
    }
    return TRUE;
}

CZaraSize CZaraLinearGaugeImpl::GetMaxLabelSize(CZaraGraphicsManager* pGM)
{
    // The floor for the result, so a gauge whose labels are all empty still reports 5 x 5.
    CZaraSize size(5.0, 5.0);
    for (int nScale = 0; nScale < GetScalesCount(); ++nScale) {
        const CZaraGaugeScaleObject& s = *GetScale(nScale);
        // The step is given the direction of the scale; CountTicks looks only at its size.
        const double st = s.m_dblFinish > s.m_dblStart ? s.m_dblStep : -s.m_dblStep;
        const int nTicks = CountTicks(s.m_dblStart, s.m_dblFinish, st);
        const int nMajorStep = RoundMajorTickStep(s.m_dblMajorTickMarkStep);
        for (int i = 0; i < nTicks; ++i) {
            // Computed from the index instead of by repeated addition, so rounding errors do not
            // build up along the scale.
            const double v = s.m_dblStart + i * st;
            // A rising scale has its last tick measured even off the major rhythm: 0 to 95 in
            // steps of 5 with a major step of 2 ends at i = 19, which is not a multiple of 2.
            const BOOL bLast = s.m_dblFinish > s.m_dblStart && v + st > s.m_dblFinish;
            if (!(i == 0 || bLast || (nMajorStep != 0 && i % nMajorStep == 0)))
                continue;
            CString strLabel;
            FormatLabel(strLabel, s.m_strLabelFormat, v, nScale);
            if (strLabel.IsEmpty())
                continue;
            const CZaraSize sizeText = GetTextSize(pGM, strLabel, m_textFormat);
            size.cx = std::max(size.cx, sizeText.cx);
            size.cy = std::max(size.cy, sizeText.cy);
        }
    }
    return size;
}

CZaraLinearGaugeImpl::Padding CZaraLinearGaugeImpl::GetScalePadding() const
{
    Padding padding;
    // Starts from a quarter of the largest label, so m_sizeMaxLabel has to be known before this
    // call.
    padding.dblStart = padding.dblEnd = (m_bVertical ? m_sizeMaxLabel.cy : m_sizeMaxLabel.cx) * 0.25;
    for (INT_PTR i = 0; i < m_arLevelBars.GetSize(); ++i) {
        const CZaraGaugeLevelBarObject* pBar = m_arLevelBars[i];
        const CZaraGaugeScaleObject* pScale = GetScale(pBar->m_nScale);
        const double w = pBar->m_dblWidth != 0.0 ? pBar->m_dblWidth
                         : pScale != NULL        ? GetScaleDefaultWidth(*pScale)
                                                 : 0.0;
        // Rounded and bulb ends reach past the scale's ends and need room there. The largest need
        // wins and nothing is summed: with a label width of 24 and a bulb bar 10 wide, the start
        // gets max(6, 20) = 20 and the end max(6, 5) = 6.
        if (pBar->m_nStyle == LevelBarRounded) {
            padding.dblStart = std::max(padding.dblStart, w * 0.5);
            padding.dblEnd = std::max(padding.dblEnd, w * 0.5);
        } else if (pBar->m_nStyle == LevelBarBulb) {
            padding.dblStart = std::max(padding.dblStart, w * 2.0);
            padding.dblEnd = std::max(padding.dblEnd, w * 0.5);
        }
    }
    return padding;
}

BOOL CZaraLinearGaugeImpl::CreateRangeShape(CZaraRect& rect, CZaraPointsArray& polygon, double dblStart,
                                            double dblFinish, double dblStartWidth, double dblFinishWidth,
                                            double dblOffset, int nScale)
{
    rect.SetRectEmpty();
    polygon.RemoveAll();
    CZaraPoint p1, p2;
    // Both ends must lie on the scale: a range that sticks out is refused as a whole, not clipped.
    // Success also proves that the scale exists, so GetScale can be dereferenced below.
    if (!ValueToPoint(dblStart, p1, nScale) || !ValueToPoint(dblFinish, p2, nScale))
        return FALSE;
    const double r = GetDrawRatio();
    if (dblStartWidth == 0.0)
        dblStartWidth = GetScaleDefaultWidth(*GetScale(nScale));
    // Resolved after the start width, so two zeros give a band of even width: with tick sizes 5
    // and 10 both become 10.
    if (dblFinishWidth == 0.0)
        dblFinishWidth = dblStartWidth;
    const double w1 = dblStartWidth * r;
    const double w2 = dblFinishWidth * r;
    const double o = dblOffset * r;
    // Equal widths fill only rect and different ones only polygon, so the caller can tell the two
    // forms apart by which one is not empty.
    if (w1 == w2) {
        rect = m_bVertical ? CZaraRect(p1.x + o, p1.y, p1.x + o + w1, p2.y)
                             : CZaraRect(p1.x, p1.y + o, p2.x, p1.y + o + w1);
        // The second end may lie left of or above the first, as on any rising vertical scale,
        // which would leave the rectangle inverted.
        rect.Normalize();
        return TRUE;
    }
    // Corners go round the outline: along the offset edge from start to finish, then back along
    // the far edge, where the width changes from w1 to w2.
    if (m_bVertical) {
        polygon.Add(CZaraPoint(p1.x + o, p1.y));
        polygon.Add(CZaraPoint(p2.x + o, p2.y));
        polygon.Add(CZaraPoint(p2.x + o + w2, p2.y));
        polygon.Add(CZaraPoint(p1.x + o + w1, p1.y));
    } else {
        polygon.Add(CZaraPoint(p1.x, p1.y + o));
        polygon.Add(CZaraPoint(p2.x, p2.y + o));
        polygon.Add(CZaraPoint(p2.x, p2.y + o + w2));
        polygon.Add(CZaraPoint(p1.x, p1.y + o + w1));
    }
    return TRUE;
}

BOOL CZaraLinearGaugeImpl::CreateLevelBarShape(CZaraComplexGeometry& shape, double dblWidth, double dblOffset,
                                               int nScale, int nStyle)
{
    shape.Clear();
    const CZaraGaugeScaleObject* pScale = GetScale(nScale);
    CZaraPoint p1, p2;
    // The bar covers the scale from end to end, whatever the current value is.
    if (pScale == NULL || !ValueToPoint(pScale->m_dblStart, p1, nScale) ||
        !ValueToPoint(pScale->m_dblFinish, p2, nScale))
        return FALSE;
    const double r = GetDrawRatio();
    if (dblWidth == 0.0)
        dblWidth = GetScaleDefaultWidth(*pScale);
    const double W = dblWidth * r;
    const double o = dblOffset * r;
    const double q = W / 4.0;
    const double dblSign = m_bVertical ? -1.0 : 1.0;  // along the scale: +x, or -y when vertical
    if (m_bVertical) {
        p1.x += o;
        p2.x += o;
    } else {
        p1.y += o;
        p2.y += o;
    }
    if (nStyle == LevelBarRounded) {
        // Draws both ends inwards to make room for the rounded caps: with W = 20, q is 5 and each
        // end moves 5.5 towards the other. dblSign keeps this inward on a vertical scale, where
        // the start lies at the bottom.
        const double d = (q + 0.5) * dblSign;
        (m_bVertical ? p1.y : p1.x) += d;
        (m_bVertical ? p2.y : p2.x) -= d;
    }
    // The three corners after p1: across at p1, across at p2, and p2.
    const CZaraPoint c1 = m_bVertical ? CZaraPoint(p1.x + W, p1.y) : CZaraPoint(p1.x, p1.y + W);
    const CZaraPoint c2 = m_bVertical ? CZaraPoint(p1.x + W, p2.y) : CZaraPoint(p2.x, p1.y + W);
    const CZaraPoint c3 = m_bVertical ? CZaraPoint(p1.x, p2.y) : CZaraPoint(p2.x, p1.y);
    shape.SetStartPoint(p1);
    if (nStyle == LevelBarBulb) {
        // The bulb sits at the start of the scale, where GetScalePadding reserves twice the bar's
        // width.
        shape.AddArc(c1, CZaraSize(W, W), FALSE, TRUE);
        shape.AddLine(c2);
        shape.AddArc(c3, CZaraSize(q, q), FALSE, FALSE);
    } else if (nStyle == LevelBarRounded) {
        shape.AddArc(c1, CZaraSize(q, q), FALSE, FALSE);
        shape.AddLine(c2);
        shape.AddArc(c3, CZaraSize(q, q), FALSE, FALSE);
    } else {
        // The fourth side, from c3 back to p1, is not added here; SetClosed supplies it.
        shape.AddLine(c1);
        shape.AddLine(c2);
        shape.AddLine(c3);
    }
    shape.SetClosed(TRUE);
    return TRUE;
}

void CZaraLinearGaugeImpl::CreatePointerPoints(CZaraPointsArray& points, int nPointer, BOOL bShadow)
{
    points.RemoveAll();
    const CZaraLinearGaugePointer* p = GetLinearPointer(nPointer);
    const CZaraGaugeScaleObject* pScale = p != NULL ? GetScale(p->m_nScale) : NULL;
    if (m_rect.IsRectEmpty() || pScale == NULL)
        return;
    const double r = GetDrawRatio();
    // The full pointer length follows the tick marks: minor 5 and major 10 give 10 * r. When both
    // are 0, the length falls back to 8 * r.
    const double dblFull = std::max(2.0 * pScale->m_dblMinorTickMarkSize, pScale->m_dblMajorTickMarkSize) * r;
    double L = dblFull != 0.0 ? dblFull : 8.0 * r;
    const double s = std::min(std::max(p->m_dblSize, 0.0), 1.0);
    // A size of 0 means full length; other sizes are a share of it, with at least 2 left so that a
    // tiny share stays visible.
    if (s != 0.0)
        L = std::max(L * s, 2.0);
    CZaraPoint pt;
    // An animated value that is off the scale leaves the array empty.
    if (!ValueToPoint(p->GetAnimatedValue(), pt, p->m_nScale))
        return;
    // A shortened pointer is moved within the full length. With dblFull = 10 and L = 5 the gap is
    // 5: the centre position moves it by 2.5, the near one not at all and any other by 5.
    if (L < dblFull && p->m_nPosition != CZaraLinearGaugePointer::PositionNear) {
        double d = dblFull - L;
        if (p->m_nPosition == CZaraLinearGaugePointer::PositionCenter)
            d /= 2.0;
        (m_bVertical ? pt.x : pt.y) += d;
    }
    if (bShadow) {
        pt.x += 2.0 * GetScaleRatio().cx;
        pt.y += 2.0 * GetScaleRatio().cy;
    }
    // Half the width, as the corners are set to both sides of the value. Without a width of its
    // own the pointer is as wide as it is long.
    const double w = (p->m_dblWidth != 0.0 ? p->m_dblWidth * r : L) / 2.0;
    const double x = pt.x;
    const double y = pt.y;
    const BOOL v = m_bVertical;
    switch (p->m_nStyle) {
    // The base lies on the near edge and the tip L further in. At (59, 7) with L = 10 and w = 5,
    // the horizontal form is (64, 7), (54, 7), (59, 17).
    case CZaraLinearGaugePointer::PointerTriangle:
        points.Add(v ? CZaraPoint(x, y - w) : CZaraPoint(x + w, y));
        points.Add(v ? CZaraPoint(x, y + w) : CZaraPoint(x - w, y));
        points.Add(v ? CZaraPoint(x + L, y) : CZaraPoint(x, y + L));
        break;
    case CZaraLinearGaugePointer::PointerRect:
    // A circle gets the same four corners as the rectangle, as its bounding box.
    case CZaraLinearGaugePointer::PointerCircle:
        points.Add(v ? CZaraPoint(x, y + w) : CZaraPoint(x + w, y + L));
        points.Add(v ? CZaraPoint(x, y - w) : CZaraPoint(x - w, y + L));
        points.Add(v ? CZaraPoint(x + L, y - w) : CZaraPoint(x - w, y));
        points.Add(v ? CZaraPoint(x + L, y + w) : CZaraPoint(x + w, y));
        break;
    case CZaraLinearGaugePointer::PointerDiamond:
        points.Add(v ? CZaraPoint(x + L / 2.0, y + w) : CZaraPoint(x, y + L));
        points.Add(v ? CZaraPoint(x, y) : CZaraPoint(x - w, y + L / 2.0));
        points.Add(v ? CZaraPoint(x + L / 2.0, y - w) : CZaraPoint(x, y));
        points.Add(v ? CZaraPoint(x + L, y) : CZaraPoint(x + w, y + L / 2.0));
        break;
    // The mirror image of the first triangle: the tip touches the near edge at the value and the
    // base lies L further in.
    case CZaraLinearGaugePointer::PointerTriangleInv:
        points.Add(v ? CZaraPoint(x + L, y - w) : CZaraPoint(x + w, y + L));
        points.Add(v ? CZaraPoint(x + L, y + w) : CZaraPoint(x - w, y + L));
        points.Add(CZaraPoint(x, y));
        break;
    default: break;
    }
}
