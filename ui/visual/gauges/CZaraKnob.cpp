/*
 * Turns the circular gauge into a rotary control by replacing its pointer shapes, label drawing
 * and gesture handling. Data object 0 on scale 0 is the knob's pointer: SetPointer swaps it,
 * CreatePointerPoints converts its value to an angle and outlines the mark, and
 * OnGestureEventRotate goes from value to angle and back to set a new value. A non-zero label cell
 * width switches GetTextSize and DrawTickMarkLabel from text to image cells; both call
 * MeasureLabelImage first so that the cell height is known.
 */
#include "CZaraKnob.h"

#include <algorithm>
#include <cmath>

#include "CZaraGestureConfig.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "ZaraGeometryMath.h"
#include "ZaraShapeHelpers.h"

IMPLEMENT_DYNCREATE(CZaraKnob, CZaraCircularGaugeImpl)

namespace {

// The point d along the unit direction u and e along the normal n from c.
CZaraPoint KnobPoint(const CZaraPoint& c, const CZaraPoint& u, double d, const CZaraPoint& n, double e)
{
    // With u pointing along the mark and n across it, the shapes can be written as plain lengths
    // and widths, and the rotation happens here.
    return CZaraPoint(c.x + d * u.x + e * n.x, c.y + d * u.y + e * n.y);
}

CZaraBrush TwoColors(const CZaraColor& clr1, const CZaraColor& clr2, int nType, double dblOpacity)
{
    return CZaraBrush(clr1, clr2, nType, dblOpacity);
}

}  // namespace

CZaraKnob::CZaraKnob(CZaraVisualContainer* pParent)
    : CZaraCircularGaugeImpl(pParent),
      m_dblLabelWidth(0.0),
      m_dblLabelHeight(0.0),
      m_dblLabelMarginHorz(0.0),
      m_dblLabelMarginVert(0.0),
      m_bScaleImageByDPI(FALSE)
{
    m_bCacheImage = FALSE;
    SetInteractive(TRUE);
    m_nFrameSize = 2;
    m_bLabelsOutside = TRUE;
    m_bScaleOutsideFrame = TRUE;
    m_dblCapSize = 0.0;
    SetColorTheme(CZaraCircularGaugeColors::ThemeSilver);
    // Scale 0 has to exist by now: without it SetPointer returns early and installs nothing.
    SetPointer(CZaraKnobPointer(), FALSE);
}

void CZaraKnob::GetDefaultSize(CZaraSize& size) { size = CZaraSize(20.0, 20.0); }

CZaraKnobPointer* CZaraKnob::GetKnobPointer() const { return DYNAMIC_DOWNCAST(CZaraKnobPointer, GetData(0)); }

void CZaraKnob::SetPointer(const CZaraKnobPointer& pointer, BOOL bRedraw)
{
    const CZaraGaugeScaleObject* pScale = GetScale(0);
    if (pScale == NULL)
        return;
    // Read before the old pointer is deleted. A knob that has no pointer yet begins at the start
    // of the scale.
    const double dblValue = GetDataCount() > 0 ? GetValue(0) : pScale->m_dblStart;
    if (GetDataCount() > 0) {
        delete m_arData[0];
        m_arData.RemoveAt(0);
    }
    CZaraKnobPointer* pNew = new CZaraKnobPointer;
    pNew->CopyFrom(pointer);
    // CopyFrom may bring along the source's scale index and value, so both are overwritten after
    // it.
    pNew->m_nScale = 0;
    pNew->SetValue(dblValue);
    AddData(pNew);
    if (bRedraw)
        Redraw();
}

void CZaraKnob::SetColorTheme(int nTheme)
{
    CZaraCircularGaugeColors& c = m_Colors;
    c.SetTheme(nTheme);
    // A mirrored copy of the body's gradient.
    c.m_brPointer = TwoColors(c.m_brFill.GetGradientColor(), c.m_brFill.GetColor(), 2, c.m_brFill.GetOpacity());
    // The colours are captured by reference and read at the time of the call, so the result
    // depends on whether a case has already replaced m_brFill. The darkening works on a copy and
    // leaves the fill as it is.
    const auto darkerFill = [&c]() {
        CZaraColor clr = c.m_brFill.GetColor();
        clr.MakeDarker(0.05);
        return clr;
    };
    switch (nTheme) {
    case CZaraCircularGaugeColors::ThemeGold:
        c.m_brPointer = TwoColors(CZaraColor(0xFFFFFFu, 1.0), darkerFill(), 2, c.m_brFill.GetOpacity());
        c.m_brPointerOutline = c.m_brFrameOutline;
        break;
    case CZaraCircularGaugeColors::ThemeBlack:
        // Uses the fill of the base theme, so it must come before the next statement replaces
        // m_brFill.
        c.m_brPointer = TwoColors(CZaraColor(0x808080u, 1.0), c.m_brFill.GetColor(), 2, c.m_brFill.GetOpacity());
        c.m_brFill = TwoColors(CZaraColor(0x2F4F4Fu, 1.0), CZaraColor(0x808080u, 1.0), 3, 1.0);
        c.m_brText = CZaraBrush(CZaraColor(0x808080u, 1.0), 1.0);
        c.m_brTickMarkOutline = CZaraBrush(CZaraColor(0x808080u, 1.0), 1.0);
        break;
    case CZaraCircularGaugeColors::ThemeWhite:
        // The reverse order of the black theme: the fill is replaced first, and darkerFill and
        // GetOpacity below read the new one.
        c.m_brFill = TwoColors(CZaraColor(0xFAEBD7u, 1.0), CZaraColor(0xFFFFFFu, 1.0), 3, 1.0);
        c.m_brPointerOutline = c.m_brFrameOutline;
        c.m_brPointer = TwoColors(CZaraColor(0xFFFFFFu, 1.0), darkerFill(), 2, c.m_brFill.GetOpacity());
        break;
    case CZaraCircularGaugeColors::ThemeVisualManager: {
        CZaraColor clr = c.m_brPointerOutline.GetColor();
        clr.MakeLighter(0.2);
        c.m_brPointer = CZaraBrush(clr, 1.0);
        break;
    }
    default:
        break;
    }
    // Marks the gauge dirty without repainting; a caller that wants the new colours on screen
    // calls Redraw, as OnChangeVisualManager does.
    SetDirty(TRUE, FALSE);
}

void CZaraKnob::OnChangeVisualManager()
{
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    SetColorTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    Redraw();
}

void CZaraKnob::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraCircularGaugeImpl::CopyFrom(src);
    const CZaraKnob* pSrc = DYNAMIC_DOWNCAST(CZaraKnob, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_imageLabels = pSrc->m_imageLabels;
    m_imageLabels.Destroy();
    m_dblLabelWidth = pSrc->m_dblLabelWidth;
    m_dblLabelHeight = pSrc->m_dblLabelHeight;
    m_dblLabelMarginHorz = pSrc->m_dblLabelMarginHorz;
    m_dblLabelMarginVert = pSrc->m_dblLabelMarginVert;
}

void CZaraKnob::SetLabelImage(const CZaraImage& image, double dblCellWidth, double dblCellHeight,
                              double dblMarginHorz, double dblMarginVert)
{
    m_imageLabels.Destroy();
    m_imageLabels = image;
    m_dblLabelWidth = dblCellWidth;
    m_dblLabelHeight = dblCellHeight;
    m_dblLabelMarginHorz = dblMarginHorz;
    m_dblLabelMarginVert = dblMarginVert;
    SetDirty(TRUE, FALSE);
}

// ---- pointer

void CZaraKnob::CreatePointerPoints(double dblRadius, CZaraPointsArray& points, int nPointer, BOOL bShadow)
{
    // Cleared before the checks, so each early return leaves an empty array and not the previous
    // outline.
    points.RemoveAll();
    const CZaraKnobPointer* p = DYNAMIC_DOWNCAST(CZaraKnobPointer, GetData(nPointer));
    const CZaraCircularGaugeScale* pScale = p != NULL ? GetCircularScale(p->m_nScale) : NULL;
    // Equal scale ends are refused because the angle formula divides by their difference.
    if (m_rect.IsRectEmpty() || pScale == NULL || pScale->m_dblFinish == pScale->m_dblStart)
        return;
    const double R = dblRadius;
    const double r = GetDrawRatio();
    // Linear mapping from value to angle. With values 0 to 100 over 210 to -30 degrees, the value
    // 25 gives 210 - 25 * 240 / 100 = 150 degrees.
    const double a = zara::NormalizeAngleRadians(zara::shapes::Radians(
        pScale->m_dblStartAngle - (p->GetAnimatedValue() - pScale->m_dblStart) *
                                      (pScale->m_dblStartAngle - pScale->m_dblFinishAngle) /
                                      (pScale->m_dblFinish - pScale->m_dblStart)));
    // The sine is negated because y grows downwards on the screen. At 150 degrees u is about
    // (-0.87, -0.5), up and to the left, and n, a quarter turn clockwise, is about (0.5, -0.87).
    const CZaraPoint u(std::cos(a), -std::sin(a));
    const double an = a - zara::shapes::kPi / 2.0;
    const CZaraPoint n(std::cos(an), -std::sin(an));
    CZaraPoint c = m_rect.CenterPoint();
    if (bShadow) {
        c.x += 2.0 * GetScaleRatio().cx;
        c.y += 2.0 * GetScaleRatio().cy;
    }
    // A width of 0 passes the clamp and means automatic: each style below then picks its own,
    // which may exceed this cap, as R / 8 does for style 0.
    double w = std::min(std::max(p->m_dblWidth, 0.0), R / 10.0);
    const double dblOffset = std::min(std::max(p->m_dblOffsetFromCenter, 0.0), 1.0);
    // The inner end of the bar never lies nearer than half the radius: offsets 0 and 0.3 both give
    // R / 2, while 0.75 gives 0.75 * R.
    const double L = dblOffset != 0.0 ? R * std::max(dblOffset, 0.5) : R / 2.0;

    switch (p->m_nStyle) {
    case 0:
        if (bShadow)
            return;
        if (w == 0.0)
            w = std::max(R / 8.0, 2.0 * r);
        // w is the circle's radius, subtracted so that its outer edge stays 6 * r inside R. With R
        // = 80, r = 1 and automatic width, w = 10 and the centre lies 64 from the middle.
        points.Add(KnobPoint(c, u, R - 6.0 * r - w, n, 0.0));
        // The second entry is not a position but the circle's two radii; IsCirclePointer marks the
        // style that is stored this way.
        points.Add(CZaraPoint(w, w));
        break;
    case 1: {
        if (bShadow)
            return;
        if (w == 0.0)
            w = 2.0 * r;
        // The bar runs from L to this distance. w counts to each side, so an automatic bar is 4 *
        // r wide.
        const double dblOuter = R - 4.0 * r;
        points.Add(KnobPoint(c, u, L, n, -w));
        points.Add(KnobPoint(c, u, L, n, w));
        points.Add(KnobPoint(c, u, dblOuter, n, w));
        points.Add(KnobPoint(c, u, dblOuter, n, -w));
        break;
    }
    case 2: {
        // A needle through the centre, and the only style with a shadow. B is its tail, T behind
        // the centre, and the distances below are measured from B. With R1 = 100, T = 90, r = 1
        // and w = 10, the head length X is 10 and the shaft S is 180, so the tip is 190 from B and
        // exactly R1 from the centre.
        const double R1 = R - 0.2 * r;
        const double T = 0.9 * R1;
        const CZaraPoint B = KnobPoint(c, u, -T, n, 0.0);
        if (w == 0.0)
            w = R1 / 3.0;
        const double h = w / 2.0;
        // Below a half-width of 1 the outline is reduced to two points, a plain line from tail to
        // tip.
        if (h >= 1.0) {
            const double X = std::max(10.0 * r, 2.0 * h);
            const double S = R1 + T - X;
            points.Add(KnobPoint(B, u, 0.0, n, h));
            points.Add(KnobPoint(B, u, 0.0, n, -h));
            points.Add(KnobPoint(B, u, S, n, -h));
            points.Add(KnobPoint(B, u, S + X, n, 0.0));
            points.Add(KnobPoint(B, u, S, n, h));
        } else {
            points.Add(B);
            points.Add(KnobPoint(B, u, R1 + T, n, 0.0));
        }
        break;
    }
    default:
        break;
    }
}

// ---- image labels

void CZaraKnob::MeasureLabelImage(CZaraGraphicsManager* pGM)
{
    // A height that was given or measured earlier ends the call, so the image is measured once and
    // DPI scaling applies only along with that measurement.
    if (m_dblLabelHeight != 0.0 || pGM == NULL)
        return;
    CZaraSize size = pGM->GetImageSize(m_imageLabels);
    if (m_bScaleImageByDPI) {
        const CSize sizeScaled = DpiScaleSize(CSize(static_cast<int>(size.cx), static_cast<int>(size.cy)));
        size = CZaraSize(sizeScaled.cx, sizeScaled.cy);
        m_imageLabels.SetDestSize(size);
    }
    m_dblLabelHeight = size.cy;
}

CZaraSize CZaraKnob::GetTextSize(CZaraGraphicsManager* pGM, const CString& strText, const CZaraTextFormat& format)
{
    if (m_dblLabelWidth == 0.0)
        return CZaraCircularGaugeImpl::GetTextSize(pGM, strText, format);
    MeasureLabelImage(pGM);
    const double r = GetDrawRatio();
    // The text plays no part: each image label takes one cell plus a margin on both sides. A cell
    // 16 wide with margin 2 at draw ratio 1.5 takes 30.
    return CZaraSize((m_dblLabelWidth + 2.0 * m_dblLabelMarginHorz) * r,
                     (m_dblLabelHeight + 2.0 * m_dblLabelMarginVert) * r);
}

void CZaraKnob::DrawTickMarkLabel(CZaraGraphicsManager* pGM, const CZaraTextFormat& format, const CZaraRect& rect,
                                  const CString& strText, double dblValue, int nScale, const CZaraBrush& brText)
{
    if (m_dblLabelWidth == 0.0) {
        CZaraCircularGaugeImpl::DrawTickMarkLabel(pGM, format, rect, strText, dblValue, nScale, brText);
        return;
    }
    MeasureLabelImage(pGM);
    const CZaraSize& ratio = GetScaleRatio();
    const double cx = m_dblLabelWidth * ratio.cx;
    const double cy = m_dblLabelHeight * ratio.cy;
    // Centred in the rectangle; a cell larger than the rectangle starts at its left or top edge
    // instead of before it.
    CZaraPoint pt(rect.left + std::max(0.0, (rect.Width() - cx) / 2.0),
                  rect.top + std::max(0.0, (rect.Height() - cy) / 2.0));
    double dblAngle = 0.0;
    // Shifts the cell sideways by up to half its width, following the label's place on the circle:
    // right at 0 degrees, left at 180, not at all at 90.
    if (ValueToAngle(dblValue, dblAngle, nScale))
        pt.x += std::cos(zara::shapes::Radians(dblAngle)) * cx / 2.0;
    // Cells lie side by side in label order: with a width of 20, label 3 is cut from x = 60 to 80.
    const double x = m_nLabelIndex * m_dblLabelWidth;
    pGM->DrawImage(m_imageLabels, pt, CZaraSize(cx, cy), 1.0, 1,
                   CZaraRect(x, 0.0, x + m_dblLabelWidth, m_dblLabelHeight));
}

// ---- gestures

BOOL CZaraKnob::OnGestureEventRotate(const CZaraPoint&, double dblAngle)
{
    if (GetDataCount() == 0)
        return FALSE;
    const double dblCurrent = GetValue(0);
    double dblPhi = 0.0;
    if (!ValueToAngle(dblCurrent, dblPhi, 0))
        return FALSE;
    // The gesture angle is in radians and the scale angles in degrees: 0.5236 turns the knob by
    // about 30 degrees.
    dblPhi += dblAngle * 180.0 / zara::shapes::kPi;
    double dblValue = 0.0;
    // An angle that gives no value on the scale, or one that changes nothing, is reported as not
    // handled.
    if (!AngleToValue(dblPhi, dblValue, 0) || dblValue == dblCurrent)
        return FALSE;
    SetValue(dblValue, 0, 0, TRUE);
    return TRUE;
}

BOOL CZaraKnob::GetGestureConfig(CZaraGestureConfig& config)
{
    config.EnableRotate(TRUE);
    config.EnablePan(FALSE);
    config.EnableZoom(FALSE);
    return TRUE;
}
