/*
 * Implements a round gauge: scales that map values to angles, pointers that show values, and
 * smaller gauges placed on the dial. Angles are in degrees and grow counter-clockwise, so a scale
 * that runs clockwise has a finish angle below its start angle. Changes to scales or format mark
 * the gauge dirty and drop its cached image, whereas SetValue holds that back so that moving a
 * needle keeps the dial. Sub-gauges receive owner, scroll offset, ratio and dirty state from their
 * holder, and are placed later, when UpdateLayout finds them marked as unplaced.
 */
#include "CZaraCircularGaugeImpl.h"

#include <algorithm>
#include <cmath>

#include "CZaraGlobalData.h"
#include "ZaraGeometryMath.h"
#include "ZaraShapeHelpers.h"

IMPLEMENT_DYNCREATE(CZaraCircularGaugeImpl, CZaraGaugeImpl)

namespace {

const long kRoleDial = 49;

}  // namespace

CZaraCircularGaugeImpl::CZaraCircularGaugeImpl(CZaraVisualContainer* pParent)
    : CZaraGaugeImpl(pParent),
      m_bShapeArea(FALSE),
      m_bLabelsOutside(FALSE),
      m_bScaleOutsideFrame(FALSE),
      m_dblCapSize(15.0),
      m_dblLabelBand(0.0),
      m_dblLevelBarRadius(0.0),
      m_bInSetValue(FALSE),
      m_nLabelIndex(0)
{
    InitTextFormat(m_textFormat);

    m_nFrameSize = 5;
    m_bCacheImage = TRUE;
    m_dwEditFlags = EDIT_KEEP_ASPECT;
    // The scale comes first because the pointer added next refers to scale 0.
    AddScale();
    AddPointer(CZaraCircularGaugePointer(), 0);
}

// A virtual call in a destructor runs the version of this class, so an override in a derived class
// does not take part here.
CZaraCircularGaugeImpl::~CZaraCircularGaugeImpl() { RemoveAllSubGauges(); }

HRESULT CZaraCircularGaugeImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = kRoleDial;
    return hr;
}

void CZaraCircularGaugeImpl::GetDefaultSize(CZaraSize& size) { size = CZaraSize(150.0, 150.0); }

// Cuts the longer side down to the shorter one and keeps the centre. A rectangle 200 wide and 150
// high moves its left edge by 25 and becomes 150 by 150.
CZaraRect CZaraCircularGaugeImpl::MakeSquare(const CZaraRect& rectSrc)
{
    CZaraRect rect = rectSrc;
    const double w = rect.Width();
    const double h = rect.Height();
    if (h > w) {
        rect.top += (h - w) / 2.0;
        rect.bottom = rect.top + w;
    } else if (w > h) {
        rect.left += (w - h) / 2.0;
        rect.right = rect.left + h;
    }
    return rect;
}

CZaraRect CZaraCircularGaugeImpl::GetDialRect() const { return MakeSquare(m_rect - GetScrollOffset()); }

// ---- scales

int CZaraCircularGaugeImpl::AddScale()
{
    CZaraCircularGaugeScale* pScale = new CZaraCircularGaugeScale;
    pScale->m_pOwner = this;
    return static_cast<int>(m_arScales.Add(pScale));
}

// Gives NULL when there is no such scale or it is of another class, so callers test the result
// before using it.
CZaraCircularGaugeScale* CZaraCircularGaugeImpl::GetCircularScale(int nScale) const
{
    return DYNAMIC_DOWNCAST(CZaraCircularGaugeScale, GetScale(nScale));
}

void CZaraCircularGaugeImpl::SetScaleAngles(double dblStart, double dblFinish, int nScale)
{
    CZaraCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return;
    // A closed scale spans a full turn, so the finish angle passed in is ignored: a start of 90
    // gives a finish of -270.
    if (pScale->m_bClosed) {
        pScale->m_dblStartAngle = zara::NormalizeAngleDegrees(dblStart);
        pScale->m_dblFinishAngle = pScale->m_dblStartAngle - 360.0;
    } else {
        pScale->m_dblStartAngle = dblStart;
        pScale->m_dblFinishAngle = dblFinish;
    }
    SetDirty(TRUE, FALSE);
}

double CZaraCircularGaugeImpl::GetScaleStartAngle(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL ? p->m_dblStartAngle : 0.0;
}

double CZaraCircularGaugeImpl::GetScaleFinishAngle(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL ? p->m_dblFinishAngle : 0.0;
}

void CZaraCircularGaugeImpl::SetRotateLabels(BOOL bSet, int nScale)
{
    CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    if (p != NULL)
        p->m_bRotateLabels = bSet;
}

BOOL CZaraCircularGaugeImpl::IsRotateLabels(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bRotateLabels;
}

void CZaraCircularGaugeImpl::SetEquidistantLabels(BOOL bSet, int nScale)
{
    CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    if (p != NULL)
        p->m_bEquidistantLabels = bSet;
}

BOOL CZaraCircularGaugeImpl::IsEquidistantLabels(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bEquidistantLabels;
}

BOOL CZaraCircularGaugeImpl::IsClosedScale(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bClosed;
}

BOOL CZaraCircularGaugeImpl::IsDrawLastTickMark(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bDrawLastTickMark;
}

BOOL CZaraCircularGaugeImpl::IsAnimationThroughStart(int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    return p != NULL && p->m_bAnimationThroughStart;
}

void CZaraCircularGaugeImpl::SetClosedRange(double dblStart, double dblFinish, double dblStartAngle,
                                            BOOL bDrawLastTickMark, BOOL bAnimationThroughStart, int nScale)
{
    CZaraCircularGaugeScale* pScale = GetCircularScale(nScale);
    if (pScale == NULL)
        return;
    // SetRange is virtual and also clears the stored range shapes; the angles of the closed scale
    // are written after it.
    SetRange(dblStart, dblFinish, nScale);
    pScale->m_bClosed = TRUE;
    pScale->m_bDrawLastTickMark = bDrawLastTickMark;
    pScale->m_bAnimationThroughStart = bAnimationThroughStart;
    pScale->m_dblStartAngle = zara::NormalizeAngleDegrees(dblStartAngle);
    pScale->m_dblFinishAngle = pScale->m_dblStartAngle - 360.0;
    SetDirty(TRUE, FALSE);
}

void CZaraCircularGaugeImpl::SetRange(double dblStart, double dblFinish, int nScale)
{
    CZaraGaugeImpl::SetRange(dblStart, dblFinish, nScale);
    // The stored shapes were built for the old range of values. They are cleared for all scales,
    // not just for nScale.
    for (INT_PTR i = 0; i < m_arRanges.GetSize(); ++i)
        m_arRanges[i]->m_shape.Clear();
}

// ---- pointers

CZaraCircularGaugePointer* CZaraCircularGaugeImpl::GetCircularPointer(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CZaraCircularGaugePointer, GetData(nIndex));
}

int CZaraCircularGaugeImpl::AddPointer(const CZaraCircularGaugePointer& pointer, int nScale, BOOL bRedraw)
{
    return AddPointerOnScale(new CZaraCircularGaugePointer, pointer, nScale, bRedraw);
}

BOOL CZaraCircularGaugeImpl::RemovePointer(int nIndex, BOOL bRedraw)
{
    // Pointer 0 cannot be removed, so the gauge keeps its first pointer. Removing another one
    // moves those behind it down by one index.
    if (nIndex <= 0 || nIndex >= GetDataCount())
        return FALSE;
    delete m_arData[nIndex];
    m_arData.RemoveAt(nIndex);
    if (bRedraw)
        Redraw();
    return TRUE;
}

BOOL CZaraCircularGaugeImpl::ModifyPointer(int nIndex, const CZaraCircularGaugePointer& pointer, BOOL bRedraw)
{
    CZaraCircularGaugePointer* p = GetCircularPointer(nIndex);
    if (p == NULL)
        return FALSE;
    p->m_nStyle = pointer.m_nStyle;
    p->m_dblSize = pointer.m_dblSize;
    p->m_dblWidth = pointer.m_dblWidth;
    p->m_bExtraLen = pointer.m_bExtraLen;
    // An empty brush means that the pointer keeps the one it has. Scale and value are not touched
    // either.
    if (!pointer.m_brFill.IsEmpty())
        p->m_brFill = pointer.m_brFill;
    if (!pointer.m_brOutline.IsEmpty())
        p->m_brOutline = pointer.m_brOutline;
    if (bRedraw)
        Redraw();
    return TRUE;
}

// ---- values and angles

BOOL CZaraCircularGaugeImpl::ValueToAngle(double dblValue, double& dblAngle, int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    // A range without length would divide by zero below, and a value off the scale has no angle;
    // in both cases dblAngle is left as it was.
    if (p == NULL || p->m_dblFinish == p->m_dblStart || !IsInScale(dblValue, nScale))
        return FALSE;
    // Linear between the two ends. On a closed scale from 0 to 12 starting at 90, the value 3
    // gives 90 + (-360 / 12) * 3 = 0, which points to the right.
    dblAngle = p->m_dblStartAngle +
               (p->m_dblFinishAngle - p->m_dblStartAngle) / (p->m_dblFinish - p->m_dblStart) * (dblValue - p->m_dblStart);
    return TRUE;
}

BOOL CZaraCircularGaugeImpl::AngleToValue(double dblAngle, double& dblValue, int nScale) const
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL || p->m_dblStartAngle == p->m_dblFinishAngle)
        return FALSE;
    const BOOL bReverse = p->m_dblStartAngle > p->m_dblFinishAngle;
    const double dblSpan = std::fabs(p->m_dblFinishAngle - p->m_dblStartAngle);
    // Measures from the end with the smaller angle, so the distance is not negative whichever way
    // the scale runs. For the clock scale above, angle 0 gives 0 - (-270) = 270.
    const double b = zara::NormalizeAngleDegrees(dblAngle - (bReverse ? p->m_dblFinishAngle : p->m_dblStartAngle));
    if (b > dblSpan)
        return FALSE;
    const double c = (p->m_dblFinish - p->m_dblStart) * b / dblSpan;
    // A scale that runs backwards was measured from its finish, so the share is taken off the
    // finish value: 12 * 270 / 360 = 9, and 12 - 9 = 3. This undoes ValueToAngle.
    dblValue = bReverse ? p->m_dblFinish - c : p->m_dblStart + c;
    return TRUE;
}

BOOL CZaraCircularGaugeImpl::GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int nScale, BOOL bInsideOnly)
{
    const CZaraCircularGaugeScale* p = GetCircularScale(nScale);
    if (p == NULL)
        return FALSE;
    const CZaraRect rectDial = GetDialRect();
    const CZaraPoint ptCenter = rectDial.CenterPoint();
    const double dx = pt.x - ptCenter.x;
    const double dy = pt.y - ptCenter.y;
    if (bInsideOnly && std::sqrt(dx * dx + dy * dy) > rectDial.Height() / 2.0)
        return FALSE;
    if (p->m_dblStartAngle == p->m_dblFinishAngle)
        return FALSE;

    // The y axis points down on screen, so dy is negated to make angles grow counter-clockwise as
    // on the scales.
    double phi = zara::NormalizeAngleDegrees(std::atan2(-dy, dx) * 180.0 / zara::shapes::kPi);
    const BOOL bReverse = p->m_dblStartAngle > p->m_dblFinishAngle;
    const double s = zara::NormalizeAngleDegrees(p->m_dblStartAngle);
    const double f = zara::NormalizeAngleDegrees(p->m_dblFinishAngle);
    const BOOL bInGap = bReverse ? (f > phi && phi > s) : (s > phi && phi > f);
    // A point in the open part of the dial goes to the nearer end of the scale. With a scale from
    // 220 to -40 the gap lies between 220 and 320: an angle of 250 is 30 from the start and 70
    // from the finish, so it becomes 220 and yields the start value.
    if (bInGap)
        phi = std::fabs(phi - s) < std::fabs(phi - f) ? s : f;

    const double a = bReverse ? p->m_dblFinishAngle : p->m_dblStartAngle;
    const double b = zara::NormalizeAngleDegrees(phi - a);
    const double c = (p->m_dblFinish - p->m_dblStart) * b / std::fabs(p->m_dblFinishAngle - p->m_dblStartAngle);
    dblValue = bReverse ? p->m_dblFinish - c : p->m_dblStart + c;
    // Keeps a result that rounding pushed just past an end within the scale.
    ClampToScale(dblValue, nScale);
    return TRUE;
}

BOOL CZaraCircularGaugeImpl::SetValue(double dblValue, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    // A value change repaints the needles only: the static layer stays cached.
    const BOOL bWasDirty = m_bIsDirty;
    // While this is set, SetDirty returns at once, so nothing called from here can drop the cached
    // dial. Each way out has to clear it again, or the gauge could no longer be marked dirty.
    m_bInSetValue = TRUE;
    if (uiAnimationTime != 0) {
        CZaraGaugeDataObject* pPointer = GetPointer(nIndex);
        const CZaraCircularGaugeScale* pScale = pPointer != NULL ? GetCircularScale(pPointer->m_nScale) : NULL;
        if (pScale == NULL) {
            m_bInSetValue = FALSE;
            return FALSE;
        }
        // Run forward through the start of a closed scale: the current value
        // moves one full range back first. Only for a value the scale takes,
        // so that a refused value leaves the pointer where it was.
        const double dblCurrent = pPointer->GetValue();
        if (pScale->m_bClosed && pScale->m_bAnimationThroughStart && dblValue < dblCurrent &&
            IsInScale(dblValue, pPointer->m_nScale)) {
            // On a scale from 0 to 12 with the pointer at 11 and a new value of 1, the pointer is
            // first put at 0 - (12 - 11) = -1. The animation then runs from -1 to 1, forward
            // through the start, and not back over ten units.
            pPointer->SetValue(pScale->m_dblStart < pScale->m_dblFinish
                                   ? pScale->m_dblStart - (pScale->m_dblFinish - dblCurrent)
                                   : pScale->m_dblFinish - (pScale->m_dblStart - dblCurrent));
        }
    }
    // Asked not to redraw: the repaint comes below, once the dirty flag is restored and SetDirty
    // works again.
    const BOOL bResult = CZaraGaugeImpl::SetValue(dblValue, nIndex, uiAnimationTime, FALSE);
    m_bIsDirty = bWasDirty;
    m_bInSetValue = FALSE;
    if (bRedraw)
        Redraw();
    return bResult;
}

// ---- object state

void CZaraCircularGaugeImpl::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    if (m_bInSetValue)
        return;
    m_bIsDirty = bDirty;
    if (bDirty)
        m_ImageCache.Destroy();
    // Passes on FALSE as well as TRUE, so clearing the gauge also clears the sub-gauges.
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i)
        m_arSubGauges[i]->SetDirty(bDirty, FALSE);
    if (bRedraw)
        Redraw();
}

CWnd* CZaraCircularGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    CWnd* pPrev = CZaraGaugeImpl::SetOwner(pWndOwner, bRedraw);
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i)
        m_arSubGauges[i]->SetOwner(pWndOwner, FALSE);
    return pPrev;
}

void CZaraCircularGaugeImpl::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    CZaraGaugeImpl::SetRect(rect, FALSE);
    if (rect.IsRectEmpty())
        return;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CZaraGaugeImpl* pSub = m_arSubGauges[i];
        const CZaraSize size = pSub->GetRect().Size();
        // A top left corner of (-1, -1) marks a sub-gauge as unplaced, and UpdateLayout looks for
        // exactly these values. The size survives: a width of 50 becomes -1 to 49.
        pSub->SetRect(CZaraRect(-1.0, -1.0, size.cx - 1.0, size.cy - 1.0), FALSE);
    }
    if (bRedraw)
        Redraw();
}

void CZaraCircularGaugeImpl::SetScrollOffset(const CZaraPoint& ptOffset)
{
    CZaraGaugeImpl::SetScrollOffset(ptOffset);
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i)
        m_arSubGauges[i]->SetScrollOffset(ptOffset);
}

void CZaraCircularGaugeImpl::OnScaleRatioChanged(const CZaraSize& sizeOld)
{
    m_textFormat.Scale(GetDrawRatio());
    const CZaraSize& sizeNew = GetScaleRatio();
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CZaraGaugeImpl* pSub = m_arSubGauges[i];
        pSub->SetScaleRatio(sizeNew);
        // Back at ratio 1 the unscaled rectangle is restored where there is one, which avoids the
        // rounding errors of repeated multiplication.
        if (sizeNew == CZaraSize(1.0, 1.0) && pSub->RestoreUnscaledRect())
            continue;
        // The rectangle already carries the old ratio, so only the quotient is applied: from 1.5
        // to 3 the factor is 2. An old ratio of 0 leaves the size alone.
        const double fx = sizeOld.cx != 0.0 ? sizeNew.cx / sizeOld.cx : 1.0;
        const double fy = sizeOld.cy != 0.0 ? sizeNew.cy / sizeOld.cy : 1.0;
        const CZaraRect& r = pSub->GetRect();
        pSub->SetRect(CZaraRect(r.left * fx, r.top * fy, r.right * fx, r.bottom * fy), FALSE);
    }
    SetDirty(TRUE, FALSE);
}

void CZaraCircularGaugeImpl::OnChangeVisualManager()
{
    // A gauge with a fixed theme keeps its colours when the look changes.
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    m_Colors.SetTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    SetDirty(TRUE, TRUE);
}

void CZaraCircularGaugeImpl::SetTextFormat(const CZaraTextFormat& textFormat)
{
    m_textFormat.Destroy();
    m_textFormat = textFormat;
    SetDirty(TRUE, FALSE);
}

BOOL CZaraCircularGaugeImpl::OnSetMouseCursor(const CZaraPoint& pt)
{
    if (IsInteractive()) {
        CZaraRect rect = GetDialRect();
        rect.DeflateRect(CZaraSize(1.0, 1.0));
        // With a shape area the frame does not count as part of the dial, so the circle shrinks by
        // the frame's scaled width.
        if (m_bShapeArea) {
            const double fw = m_nFrameSize * GetDrawRatio();
            rect.DeflateRect(CZaraSize(fw, fw));
        }
        const CZaraPoint c = rect.CenterPoint();
        // Tests the circle and not the square around it; points in the corners go to the base
        // class.
        if (std::hypot(pt.x - c.x, pt.y - c.y) <= rect.Height() / 2.0) {
            ::SetCursor(g_globalData.GetHandCursor());
            return TRUE;
        }
    }
    return CZaraGaugeImpl::OnSetMouseCursor(pt);
}

void CZaraCircularGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraGaugeImpl::CopyFrom(src);
    const CZaraCircularGaugeImpl* pSrc =
        DYNAMIC_DOWNCAST(CZaraCircularGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_bShapeArea = pSrc->m_bShapeArea;
    m_bLabelsOutside = pSrc->m_bLabelsOutside;
    m_bScaleOutsideFrame = pSrc->m_bScaleOutsideFrame;
    m_dblCapSize = pSrc->m_dblCapSize;
    m_dblLabelBand = pSrc->m_dblLabelBand;
    m_Colors = pSrc->m_Colors;
    m_textFormat = pSrc->m_textFormat;
    // Sub-gauges are not shared with the source, as two holders would then answer for deleting the
    // same objects. The target's previous ones go too.
    RemoveAllSubGauges();
}

// ---- sub-gauges

void CZaraCircularGaugeImpl::AddSubGauge(CZaraGaugeImpl* pGauge, int nPos, const CZaraSize& size,
                                         const CZaraPoint& ptOffset, BOOL bAutoDestroy)
{
    // A gauge held twice (here or by another gauge) would be deleted twice
    // or left dangling, and a loop of gauges would send every walk of the
    // sub-gauges round it without end. A refused gauge is never deleted here,
    // even with bAutoDestroy: it is in use, by its holder or as this gauge's
    // own holder, and stays the caller's.
    if (pGauge == NULL || pGauge == this || pGauge->IsSubGauge() || HoldsSubGauge(pGauge))
        return;
    const CZaraCircularGaugeImpl* pCircular = DYNAMIC_DOWNCAST(CZaraCircularGaugeImpl, pGauge);
    // Catches the loop from the other side: a gauge that already holds this one, directly or
    // deeper down, cannot become its sub-gauge.
    if (pCircular != NULL && pCircular->HoldsSubGauge(this))
        return;
    pGauge->SetSubGaugeInfo(nPos, ptOffset, bAutoDestroy, m_pParentContainer);
    pGauge->EnableImageCache(FALSE);
    pGauge->SetOwner(m_pWndOwner, FALSE);
    m_arSubGauges.Add(pGauge);
    // Added as unplaced, to be positioned by the next UpdateLayout. A size with a zero side is
    // allowed and makes RepositionSubGauge use the sub-gauge's default size.
    pGauge->SetRect(CZaraRect(-1.0, -1.0, size.cx - 1.0, size.cy - 1.0), FALSE);
    pGauge->SetScaleRatio(m_sizeScaleRatio);
}

// Searches the whole tree below this gauge. The recursion ends because AddSubGauge refuses any
// gauge that would close a loop.
BOOL CZaraCircularGaugeImpl::HoldsSubGauge(const CZaraGaugeImpl* pGauge) const
{
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        const CZaraGaugeImpl* pSub = m_arSubGauges[i];
        if (pSub == pGauge)
            return TRUE;
        const CZaraCircularGaugeImpl* pCircular =
            DYNAMIC_DOWNCAST(CZaraCircularGaugeImpl, const_cast<CZaraGaugeImpl*>(pSub));
        if (pCircular != NULL && pCircular->HoldsSubGauge(pGauge))
            return TRUE;
    }
    return FALSE;
}

void CZaraCircularGaugeImpl::RemoveAllSubGauges()
{
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        // Gauges without auto-destroy belong to the caller. They are only released from their
        // role, after which they can be added to a gauge again.
        if (m_arSubGauges[i]->IsAutoDestroy())
            delete m_arSubGauges[i];
        else
            m_arSubGauges[i]->ClearSubGaugeInfo();
    }
    m_arSubGauges.RemoveAll();
}

CZaraGaugeImpl* CZaraCircularGaugeImpl::GetSubGauge(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arSubGauges.GetSize() ? m_arSubGauges[nIndex] : NULL;
}

CZaraSize CZaraCircularGaugeImpl::GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*)
{
    // Lets a sub-gauge without a size follow its holder: on the default dial of 150 it is about 43
    // wide.
    const double d = std::min(m_rect.Width(), m_rect.Height()) / 3.5;
    return CZaraSize(d, d);
}

BOOL CZaraCircularGaugeImpl::UpdateLayout(CZaraGraphicsManager* pGM)
{
    BOOL bChanged = FALSE;
    for (INT_PTR i = 0; i < m_arSubGauges.GetSize(); ++i) {
        CZaraGaugeImpl* pSub = m_arSubGauges[i];
        if (pSub->IsDirty())
            bChanged = TRUE;
        const CZaraRect& r = pSub->GetRect();
        // Sub-gauges already placed are skipped, so the cost of a layout falls only on those
        // marked by SetRect or AddSubGauge.
        if (r.left == -1.0 && r.top == -1.0) {
            RepositionSubGauge(pGM, pSub, r.Size());
            if (pSub->UpdateLayout(pGM))
                bChanged = TRUE;
        }
    }
    return bChanged;
}

void CZaraCircularGaugeImpl::RepositionSubGauge(CZaraGraphicsManager* pGM, CZaraGaugeImpl* pSub, CZaraSize size)
{
    if (size.cx == 0.0 || size.cy == 0.0)
        size = pSub->GetDefaultGaugeSize(pGM, this);
    // With no usable size even by default, the mark stays in place and the next UpdateLayout tries
    // again.
    if (size.cx == 0.0 || size.cy == 0.0)
        return;

    CZaraRect rectDial = MakeSquare(m_rect);
    rectDial.Offset(GetScrollOffset());
    CZaraPoint pt = rectDial.TopLeft();
    const int nPos = pSub->GetSubGaugePos();
    // A free sub-gauge starts from the top left corner of the dial's square and is moved by its
    // offset alone; the others are centred on a point inside the frame.
    if (nPos != SubGaugeFree) {
        const double fw = m_nFrameSize * GetDrawRatio();
        rectDial.DeflateRect(CZaraSize(fw, fw));
        pt = rectDial.CenterPoint();
        // Half the cap's diameter, so that the positions below are taken between the cap's edge
        // and the frame and not from the centre.
        const double k = m_dblCapSize * GetDrawRatio() / 2.0;
        switch (nPos) {
        // Halfway between frame and cap. With a dial of 150 at the origin, a frame of 5, a cap of
        // 15 and ratio 1, the top is 5 and the centre 75, so y = 5 + (75 - 5 - 7.5) / 2 = 36.25.
        // The other three sides mirror this.
        case SubGaugeTop: pt.y = rectDial.top + (pt.y - rectDial.top - k) / 2.0; break;
        case SubGaugeBottom: pt.y = rectDial.bottom - (rectDial.bottom - pt.y - k) / 2.0; break;
        case SubGaugeLeft: pt.x = rectDial.left + (pt.x - rectDial.left - k) / 2.0; break;
        case SubGaugeRight: pt.x = rectDial.right - (rectDial.right - pt.x - k) / 2.0; break;
        default: break;
        }
        pt.x -= size.cx / 2.0;
        pt.y -= size.cy / 2.0;
    }
    pt.x += pSub->GetSubGaugeOffset().x;
    pt.y += pSub->GetSubGaugeOffset().y;
    pSub->SetRect(CZaraRect(pt, size), FALSE);
}
