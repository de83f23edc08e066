/*
 * Draws a circular progress indicator on top of a round gauge: scale 0 holds the range, level bar
 * 0 the value and ring width, two text sub-gauges the percentage and the caption, and pointer 0
 * the marquee's timer. SetOptions, SetColors and SetRect keep these parts in step with the
 * settings, and OnDrawShape routes the value's shape to DrawRing, which picks the drawing method
 * by shape type. In marquee mode set values are ignored and a phase advanced by timer ticks turns
 * the ring. The input methods let the disc be clicked like a button.
 */
#include "CZaraCircularProgressIndicatorImpl.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraCircularProgressIndicatorCtrl.h"
#include "CZaraComplexGeometry.h"
#include "CZaraEllipse.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextGaugeImpl.h"
#include "ZaraNumberFormat.h"
#include "ZaraShapeHelpers.h"

IMPLEMENT_DYNCREATE(CZaraCircularProgressIndicatorImpl, CZaraCircularGaugeImpl)

namespace {

// Fractions this close to 0 or 1 count as an empty or a full ring, so rounding in GetFraction does
// not leave a hairline arc.
const double kProgressEpsilon = FLT_EPSILON;
// Dots, spokes or segments of one ring at the most.
const int kMaxRingMarks = 10000;

CZaraPoint ProgressPoint(const CZaraPoint& c, const CZaraPoint& d, double rho)
{
    // A negative rho gives the point on the opposite side of the centre, which the gradients use
    // for their far end: centre (50, 50), direction (0, -1) and rho 40 give (50, 10), rho -40
    // gives (50, 90).
    return CZaraPoint(c.x + rho * d.x, c.y + rho * d.y);
}

// A linear gradient of two colours along the line from pt1 to pt2.
CZaraBrush ProgressGradient(const CZaraColor& clr1, const CZaraColor& clr2, const CZaraPoint& pt1,
                            const CZaraPoint& pt2, double dblOpacity)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(clr1, 0.0));
    stops.Add(CZaraBrushGradientStop(clr2, 1.0));
    CZaraBrush brush;
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(pt1.x, pt1.y, TRUE),
                                 CZaraBrushGradientPoint(pt2.x, pt2.y, TRUE), CZaraTransformMatrices(), 0);
    brush.SetOpacity(dblOpacity);
    return brush;
}

// Two full circles, inner then outer.
void AddFullRing(CZaraComplexGeometry& shape, const CZaraPoint& c, double rIn, double rOut)
{
    // An arc that ends where it starts does not define a circle, so each circle is made of two
    // half arcs. The line from the inner to the outer circle is retraced when the figure closes,
    // so it adds no area.
    shape.SetStartPoint(CZaraPoint(c.x - rIn, c.y));
    shape.AddArc(CZaraPoint(c.x + rIn, c.y), CZaraSize(rIn, rIn), TRUE, TRUE);
    shape.AddArc(CZaraPoint(c.x - rIn, c.y), CZaraSize(rIn, rIn), TRUE, TRUE);
    shape.AddLine(CZaraPoint(c.x - rOut, c.y));
    shape.AddArc(CZaraPoint(c.x + rOut, c.y), CZaraSize(rOut, rOut), TRUE, TRUE);
    shape.AddArc(CZaraPoint(c.x - rOut, c.y), CZaraSize(rOut, rOut), TRUE, TRUE);
    shape.SetClosed(TRUE);
}

}  // namespace

CZaraCircularProgressIndicatorImpl::CZaraCircularProgressIndicatorImpl(CZaraVisualContainer* pParent)
    : CZaraCircularGaugeImpl(pParent),
      m_dblMarqueePhase(0.0),
      m_bMarqueeRunning(FALSE),
      m_bPressed(FALSE),
      m_bSmall(FALSE),
      m_dblStep(0.0)
{
    // The base gauge's frame, cap, scale label format and tick marks are all set to zero or empty,
    // which leaves the disc, the ring and the two labels.
    m_nFrameSize = 0;
    SetDirty(TRUE, FALSE);
    m_dblCapSize = 0.0;
    SetDirty(TRUE, FALSE);
    SetTextLabelFormat(CString(), 0);
    SetTickMarkSize(0.0, TRUE, 0);
    SetTickMarkSize(0.0, FALSE, 0);
    SetClosedRange(0.0, 100.0, 90.0, TRUE, TRUE, 0);
    // This comes last because SetColors, reached from here, creates the level bar and both labels,
    // and the text of the value label is computed from the range set just above.
    SetColorTheme(CZaraCircularGaugeColors::ThemeVisualManager);
}

void CZaraCircularProgressIndicatorImpl::GetDefaultSize(CZaraSize& size) { size = CZaraSize(10.0, 10.0); }

CZaraTextGaugeImpl* CZaraCircularProgressIndicatorImpl::GetLabel(int nIndex) const
{
    // Index 0 is the value text and index 1 the caption. A sub-gauge of another type gives NULL,
    // so callers test the result before using it.
    return dynamic_cast<CZaraTextGaugeImpl*>(GetSubGauge(nIndex));
}

// ---- settings

void CZaraCircularProgressIndicatorImpl::SetOptions(const CZaraCircularProgressIndicatorOptions& options)
{
    if (options == m_options)
        return;
    // The marquee has to stop while m_options still has it switched on: StartMarquee returns at
    // once when the option is off, and the timer would go on running.
    if (!options.m_bMarquee && m_bMarqueeRunning)
        StartMarquee(FALSE);
    double dblStart = 0.0, dblFinish = 0.0;
    GetRange(dblStart, dblFinish);
    const BOOL bFormatChanged = options.m_strValueFormat != m_options.m_strValueFormat;
    m_options = options;
    SetClosedRange(dblStart, dblFinish, 90.0, TRUE, TRUE, 0);
    // The bar's repaint is made at once and may close the view.
    CZaraAliveCheck alive(m_lifeline);
    // A change of options discards the current value. Marquee mode fills the bar up to the finish
    // of the range, and the normal mode goes back to its start.
    SetLevelBarValue(m_options.m_bMarquee ? dblFinish : dblStart, 0, 0, TRUE);
    if (alive.IsGone())
        return;
    // FormatValue reads the format from m_options, so the text can be rebuilt only after the new
    // options are stored.
    if (bFormatChanged && GetLabel(0) != NULL)
        GetLabel(0)->SetText(FormatValue(GetValue()), CZaraColor(), FALSE);
    UpdateRingWidth();
    SetDirty(TRUE, TRUE);
}

void CZaraCircularProgressIndicatorImpl::SetColors(const CZaraCircularProgressIndicatorColors& colors)
{
    m_colors = colors;
    m_brFocus = m_colors.m_brProgressFill;
    // The pressed look is derived from the fill. Without a fill it is a half transparent light
    // grey; a dark fill gets lighter and any other gets darker, so the press shows on both.
    if (m_colors.m_brFill.IsEmpty()) {
        m_brPressedFill = CZaraBrush(CZaraColor(0xD3D3D3u, 1.0), 0.5);
    } else {
        m_brPressedFill = m_colors.m_brFill;
        if (m_colors.m_brFill.GetColor().IsDark())
            m_brPressedFill.MakeLighter(0.1);
        else
            m_brPressedFill.MakeDarker(0.05);
    }

    // The level bar is created on the first call. Later calls change only its brush, and an empty
    // progress fill leaves the brush it has.
    if (GetLevelBarsCount() == 0)
        AddLevelBar(CZaraBrush(), CZaraBrush(), m_colors.m_brProgressFill, 0, std::max(0.0, m_options.m_dblWidth), 0.0,
                    0, FALSE);
    else if (!m_colors.m_brProgressFill.IsEmpty())
        GetLevelBar(0)->m_brValue = m_colors.m_brProgressFill;

    // The labels are also made once. Afterwards only their text brushes change, so fonts and sizes
    // set by UpdateLayout survive a change of colours.
    if (GetSubGaugesCount() > 0) {
        if (GetLabel(0) != NULL)
            GetLabel(0)->SetTextBrush(m_colors.m_brValue);
        if (GetLabel(1) != NULL)
            GetLabel(1)->SetTextBrush(m_colors.m_brLabel);
    } else {
        // The formats take the UI font first, so that what is set here stays.
        CZaraTextGaugeImpl* pValue = new CZaraTextGaugeImpl(FormatValue(0.0), m_colors.m_brValue);
        pValue->CompleteTextFormat();
        CZaraTextFormat format = pValue->GetTextFormat();
        format.SetTextAlignment(2);
        format.SetTextVerticalAlignment(2);
        format.SetFontWeight(200);
        pValue->SetTextFormat(format);

        CZaraTextGaugeImpl* pLabel = new CZaraTextGaugeImpl(m_strText, m_colors.m_brLabel);
        pLabel->CompleteTextFormat();
        format = pLabel->GetTextFormat();
        format.SetTextAlignment(2);
        format.SetTextVerticalAlignment(0);
        format.SetWordWrap(TRUE);
        format.SetFontWeight(200);
        pLabel->SetTextFormat(format);

        // The order of these two calls gives the indexes that GetLabel, SetText and UpdateLayout
        // rely on: 0 for the value, 1 for the caption.
        AddSubGauge(pValue, 0, CZaraSize(), CZaraPoint(), TRUE);
        AddSubGauge(pLabel, 0, CZaraSize(), CZaraPoint(), TRUE);
    }

    // m_Colors is the base gauge's set and m_colors the indicator's own; the names differ only in
    // case. The base set gets the disc's brushes, and its pointer brushes are emptied because the
    // pointer serves as the marquee's timer source and not as a needle.
    m_Colors.m_brFill = m_colors.m_brFill;
    m_Colors.m_brFrameOutline = m_colors.m_brFrameOutline;
    m_Colors.m_brPointerOutline.Empty();
    m_Colors.m_brPointer.Empty();
    SetDirty(TRUE, TRUE);
}

void CZaraCircularProgressIndicatorImpl::SetColorTheme(int nTheme)
{
    // The theme has to be loaded before the conversion below, which reads the text and pointer
    // outline brushes from m_Colors. SetColors empties the pointer brushes again afterwards.
    m_Colors.SetTheme(nTheme);
    // The value text and the progress fill come from the pointer outline and the caption from the
    // text brush, so setting these two gives all three the same grey.
    if (nTheme == CZaraCircularGaugeColors::ThemeSilver) {
        m_Colors.m_brText = CZaraBrush(CZaraColor(0x696969u, 1.0), 1.0);
        m_Colors.m_brPointerOutline = m_Colors.m_brText;
    }
    SetColors(CZaraCircularProgressIndicatorColors(m_Colors));
}

void CZaraCircularProgressIndicatorImpl::SetText(const CString& strText)
{
    if (strText == m_strText)
        return;
    // UpdateLayout reads this string as well: an empty caption is hidden and leaves the whole
    // square to the value.
    m_strText = strText;
    if (GetLabel(1) != NULL)
        GetLabel(1)->SetText(m_strText, CZaraColor(), FALSE);
    SetDirty(TRUE, TRUE);
}

double CZaraCircularProgressIndicatorImpl::SetValue(double dblValue)
{
    // A marquee has no value to set; the call changes nothing and reports 0 as the previous value.
    if (m_options.m_bMarquee)
        return 0.0;
    const double dblPrevious = GetValue();
    double dblStart = 0.0, dblFinish = 0.0;
    GetRange(dblStart, dblFinish);
    // The ends are sorted before clamping because a range may run downwards: with 100 to 0, a
    // value of 120 becomes 100 and -5 becomes 0.
    dblValue = std::min(std::max(dblValue, std::min(dblStart, dblFinish)), std::max(dblStart, dblFinish));
    // The text changes before the bar because the bar repaints at once: the new text is then part
    // of that paint. That repaint may also close the view, so after it only a local is used.
    if (GetLabel(0) != NULL && !m_options.m_strValueFormat.IsEmpty())
        GetLabel(0)->SetText(FormatValue(dblValue), CZaraColor(), FALSE);
    SetLevelBarValue(dblValue, 0, 0, TRUE);
    return dblPrevious;
}

double CZaraCircularProgressIndicatorImpl::GetValue() const
{
    const CZaraGaugeLevelBarObject* pBar = GetLevelBar(0);
    return pBar != NULL ? pBar->m_dblValue : 0.0;
}

void CZaraCircularProgressIndicatorImpl::SetRange(double dblStart, double dblFinish)
{
    // The arguments after the range are the same as in the constructor and in SetOptions. They
    // have to change together, or setting a range would alter the scale's geometry.
    SetClosedRange(dblStart, dblFinish, 90.0, TRUE, TRUE, 0);
}

void CZaraCircularProgressIndicatorImpl::GetRange(double& dblStart, double& dblFinish) const
{
    dblStart = GetScaleStart(0);
    dblFinish = GetScaleFinish(0);
}

double CZaraCircularProgressIndicatorImpl::SetStep(double dblStep)
{
    const double dblPrevious = m_dblStep;
    m_dblStep = dblStep;
    return dblPrevious;
}

double CZaraCircularProgressIndicatorImpl::GetStep(BOOL bAuto) const
{
    if (m_dblStep != 0.0 || !bAuto)
        return m_dblStep;
    // A step of 0 means automatic, which is one unit towards the finish: 1 for a rising range, -1
    // for a falling one and also for one whose ends are equal.
    return GetScaleFinish(0) > GetScaleStart(0) ? 1.0 : -1.0;
}

CString CZaraCircularProgressIndicatorImpl::FormatValue(double dblValue)
{
    // The text shows the percentage of the range covered, not the raw value. With a range of 20 to
    // 60, a value of 30 gives 10 * 100 / 40 = 25; the absolute values make a falling range count
    // up as well. A range of no length gives 0 instead of a division by zero.
    double dblStart = 0.0, dblFinish = 0.0;
    GetRange(dblStart, dblFinish);
    const double p =
        dblFinish == dblStart ? 0.0 : std::fabs(dblValue - dblStart) * 100.0 / std::fabs(dblFinish - dblStart);
    CString str;
    // The format may come from a file: one that would read anything but the
    // one double shows no value.
    if (zara::IsAtMostOneDoubleFormat(m_options.m_strValueFormat))
        str.Format(m_options.m_strValueFormat, p);
    return str;
}

double CZaraCircularProgressIndicatorImpl::GetFraction() const
{
    // This is the same ratio as in FormatValue but from 0 to 1, so the drawn arc and the text
    // agree. It decides how much of the ring is filled.
    double dblStart = 0.0, dblFinish = 0.0;
    GetRange(dblStart, dblFinish);
    return dblFinish == dblStart ? 0.0 : std::fabs(GetValue() - dblStart) / std::fabs(dblFinish - dblStart);
}

// ---- layout

void CZaraCircularProgressIndicatorImpl::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    // The base call goes first because the ring width is worked out from m_rect.
    CZaraCircularGaugeImpl::SetRect(rect, bRedraw);
    UpdateRingWidth();
}

void CZaraCircularProgressIndicatorImpl::UpdateRingWidth()
{
    const double dblSide = std::min(m_rect.Width(), m_rect.Height());
    // Set before the test for a bar, since layout, drawing and the marquee speed read it too. An
    // empty rectangle does not count as small.
    m_bSmall = dblSide > 0.0 && dblSide < DpiScaleDouble(24.0);
    CZaraGaugeLevelBarObject* pBar = GetLevelBar(0);
    if (pBar == NULL)
        return;
    // The width option has three readings: 0 or less is automatic, a value below 1 is a share of a
    // quarter of the shorter side, and 1 or more is taken as it is.
    double w = std::max(0.0, m_options.m_dblWidth);
    if (w == 0.0) {
        double dblDivisor = 15.0;
        switch (m_options.m_nShapeType) {
        case CZaraCircularProgressIndicatorOptions::ShapeRing:
        case CZaraCircularProgressIndicatorOptions::ShapeGradientRing:
            dblDivisor = 30.0;
            break;
        case CZaraCircularProgressIndicatorOptions::ShapeDots:
            dblDivisor = m_bSmall ? 5.0 : 15.0;
            break;
        case CZaraCircularProgressIndicatorOptions::ShapeLines:
        case CZaraCircularProgressIndicatorOptions::ShapeSegments:
            dblDivisor = m_bSmall ? 5.0 : 10.0;
            break;
        default:
            break;
        }
        // Automatic width is a part of the shorter side, at least 2 scaled units: a side of 120
        // gives 4 for a plain ring, 8 for dots and 12 for lines or segments. Small indicators use
        // a divisor of 5 for the marks, which keeps them thick enough to see.
        w = std::max(DpiScaleDouble(2.0), dblSide / dblDivisor);
    } else if (w < 1.0) {
        // With a side of 120, an option of 0.5 gives 0.5 * 120 / 4 = 15.
        w = w * dblSide / 4.0;
    }
    pBar->m_dblWidth = w;
}

BOOL CZaraCircularProgressIndicatorImpl::UpdateLayout(CZaraGraphicsManager*)
{
    const CZaraGaugeLevelBarObject* pBar = GetLevelBar(0);
    // The labels stay inside the ring: the rectangle shrinks by the ring width plus 2 on every
    // side, and the largest centred square in it is shared between them.
    const double dblInset = pBar != NULL ? pBar->m_dblWidth + 2.0 : 0.0;
    CZaraRect q = m_rect;
    q.DeflateRect(CZaraSize(dblInset, dblInset));
    const double s = std::min(q.Width(), q.Height());
    const CZaraPoint c = q.CenterPoint();
    const CZaraRect rectSquare(c.x - s / 2.0, c.y - s / 2.0, c.x + s / 2.0, c.y + s / 2.0);
    const BOOL bHideValue = m_options.m_bMarquee || m_options.m_strValueFormat.IsEmpty();

    CZaraRect rectLabel = rectSquare;
    for (int i = 0; i < GetSubGaugesCount() && i < 2; ++i) {
        CZaraTextGaugeImpl* pLabel = GetLabel(i);
        if (pLabel == NULL)
            continue;
        // A small indicator shows no text at all. The value is also hidden in marquee mode or
        // without a format, and the caption when it is empty.
        const BOOL bHidden = m_bSmall || (i == 0 && bHideValue) || (i >= 1 && m_strText.IsEmpty());
        pLabel->SetVisible(!bHidden);
        if (bHidden)
            continue;
        CZaraRect rectThis = rectLabel;
        // With both texts, the value gives up the bottom third to the caption, which is half as
        // wide as the square. For s = 90 the value gets a height of 60 and the caption 45 by 30. A
        // hidden value skips this step, so the caption keeps the whole square.
        if (i == 0 && !m_strText.IsEmpty()) {
            rectThis.bottom -= s / 3.0;
            rectLabel = CZaraRect(c.x - s / 4.0, rectSquare.bottom - s / 3.0, c.x + s / 4.0, rectSquare.bottom);
        }
        pLabel->SetRect(rectThis, FALSE);
        CZaraTextFormat format = pLabel->GetTextFormat();
        double k = i == 0 ? 0.4 : 0.3;
        if (i == 1) {
            if (bHideValue)
                k = 0.1;
            format.SetTextVerticalAlignment(bHideValue ? 2 : 0);
        }
        // Font size follows the label's height: in the same example the value gets 60 * 0.4 = 24
        // and the caption 30 * 0.3 = 9. A caption alone in the square uses 0.1, which again gives
        // 9, so it does not grow when the value is hidden.
        format.SetFontSize(static_cast<float>(rectThis.Height() * k));
        pLabel->SetTextFormat(format);
    }
    return FALSE;
}

// ---- drawing

void CZaraCircularProgressIndicatorImpl::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    // The pressed fill is lent to the base gauge for this one paint. The restore below works
    // because SetColors keeps m_Colors.m_brFill equal to m_colors.m_brFill.
    if (m_bPressed)
        m_Colors.m_brFill = m_brPressedFill;
    CZaraCircularGaugeImpl::OnDraw(pGM, rectClip, dwFlags);
    m_Colors.m_brFill = m_colors.m_brFill;

    if (pGM == NULL || !IsInteractive() || (dwFlags & 2) == 0 || !HasFocusInCtrl())
        return;
    // Drawn after the base gauge so that the focus circle lies on top of the disc and ring, one
    // unit inside the edge.
    CZaraRect rectFocus = m_rect;
    rectFocus.DeflateRect(CZaraSize(1.0, 1.0));
    const double dblRadius = std::min(rectFocus.Width(), rectFocus.Height()) * 0.5;
    CZaraStrokeStyle style;
    style.SetDashStyle(1, 0.0f);
    pGM->DrawEllipse(CZaraEllipse(rectFocus.CenterPoint(), dblRadius, dblRadius), m_brFocus, DpiScaleDouble(1.0),
                     &style);
}

BOOL CZaraCircularProgressIndicatorImpl::CreateLevelBarShape(const CZaraPoint& ptCenter, double dblRadius,
                                                              BOOL bValuePart, CZaraComplexGeometry& shape,
                                                              double dblWidth, double dblOffsetFromFrame, int nScale,
                                                              double dblValue)
{
    const int nShape = m_options.m_nShapeType;
    if (m_options.m_bMarquee && (nShape == CZaraCircularProgressIndicatorOptions::ShapeRing ||
                                 nShape == CZaraCircularProgressIndicatorOptions::ShapeGradientRing))
        return CZaraCircularGaugeImpl::CreateLevelBarShape(ptCenter, dblRadius, bValuePart, shape, dblWidth,
                                                           dblOffsetFromFrame, nScale, dblValue);
    return TRUE;
}

void CZaraCircularProgressIndicatorImpl::OnDrawShape(CZaraGraphicsManager* pGM, const CZaraGeometry& shape,
                                                     const CZaraBrush& brFill, const CZaraBrush& brOutline,
                                                     double dblLineWidth, BOOL bNoOutline)
{
    // The ring is drawn with the level bar's value, never in the static layer.
    if (!bNoOutline) {
        // The bar's shape is recognised by its address. Other outlined shapes, such as the disc,
        // go on to the base class.
        const BOOL bLevelBar = GetLevelBarsCount() > 0 && &shape == &GetLevelBar(0)->m_shape;
        if (!bLevelBar)
            CZaraCircularGaugeImpl::OnDrawShape(pGM, shape, brFill, brOutline, dblLineWidth, bNoOutline);
        return;
    }
    DrawRing(pGM, shape);
}

CZaraPoint CZaraCircularProgressIndicatorImpl::Direction(double a) const
{
    // Screen y grows downwards, so a growing angle already turns clockwise; the other direction
    // negates the sine. That is why DrawRing starts at -pi / 2 or pi / 2: both give (0, -1), the
    // top of the ring.
    return m_options.m_bClockwise ? CZaraPoint(std::cos(a), std::sin(a)) : CZaraPoint(std::cos(a), -std::sin(a));
}

void CZaraCircularProgressIndicatorImpl::DrawRing(CZaraGraphicsManager* pGM, const CZaraGeometry& shape)
{
    // A marquee that has not been started, or has been stopped, shows no ring.
    if (m_options.m_bMarquee && !m_bMarqueeRunning)
        return;
    const CZaraGaugeLevelBarObject* pBar = GetLevelBar(0);
    const double w = pBar != NULL ? pBar->m_dblWidth : 0.0;
    if (w == 0.0)
        return;
    const CZaraCircularProgressIndicatorColors& cl = m_colors;
    const BOOL bDrawRest = (!m_options.m_bMarquee && !cl.m_brProgressFillNonComplete.IsEmpty()) ||
                           !cl.m_brProgressOutlineNonComplete.IsEmpty();
    const double dblPi = zara::shapes::kPi;
    double A0 = 0.0;
    double f = 0.0;
    if (m_options.m_bMarquee) {
        // The phase runs from 0 to 1 for one turn, so 0.25 turns the ring by a quarter.
        A0 = 2.0 * dblPi * m_dblMarqueePhase;
    } else {
        f = GetFraction();
        // With no progress there is something to draw only if the remaining part has a brush of
        // its own.
        if (f == 0.0 && !bDrawRest)
            return;
        A0 = m_options.m_bClockwise ? -dblPi / 2.0 : dblPi / 2.0;
    }

    CZaraRect rect = m_rect;
    // Half the width is taken off so that R is the middle line of the ring and its outer edge
    // still fits: a square of 100 with width 10 gives R = 45 and an outer radius of 50.
    rect.DeflateRect(CZaraSize(w / 2.0, w / 2.0));
    const CZaraPoint c = rect.CenterPoint();
    double R = std::min(rect.Width(), rect.Height()) / 2.0;
    const int nShape = m_options.m_nShapeType;
    const BOOL bSegmented = nShape >= CZaraCircularProgressIndicatorOptions::ShapeDots &&
                            nShape <= CZaraCircularProgressIndicatorOptions::ShapeSegments;
    // Rings made of marks are drawn slightly further in, by a twentieth of the radius but at most
    // 5 scaled units.
    if (bSegmented)
        R -= std::min(DpiScaleDouble(5.0), R / 20.0);
    // A ring wider than the rectangle leaves no radius to draw with.
    if (R <= 0.0)
        return;

    if (nShape == CZaraCircularProgressIndicatorOptions::ShapeGradientRing) {
        CZaraColor c1 = cl.m_brProgressFill.GetColor();
        CZaraColor c2 = cl.m_brProgressFillGradient.GetColor();
        // Without a second colour, both ends are derived from the progress colour, one pale and
        // one darker. The changes are made to local copies, so repeated paints do not shift the
        // stored colours.
        if (c2.IsEmpty()) {
            c2 = c1;
            c2.MakePale(0.97);
            c1.MakeDarker(0.2);
        }
        const double A = m_options.m_bMarquee ? A0 : A0 + 2.0 * dblPi * std::min(f, 0.99999);
        // The gradient runs across the full diameter and ends at the progress angle. In marquee
        // mode the shape is filled as passed in, and it is this turning line that shows the
        // movement.
        const CZaraPoint d = Direction(A);
        const CZaraBrush brush = ProgressGradient(c2, c1, ProgressPoint(c, d, -R), ProgressPoint(c, d, R),
                                                  cl.m_brProgressFill.GetOpacity());
        pGM->FillGeometry(shape, brush);
        pGM->DrawGeometry(shape, cl.m_brProgressOutline, 1.0);
    } else if (nShape == CZaraCircularProgressIndicatorOptions::ShapeRing) {
        DrawSolidRing(pGM, c, R, w, A0, f, bDrawRest);
    } else if (bSegmented) {
        DrawSegmentedRing(pGM, c, R, w, A0, f, bDrawRest);
    }
}

void CZaraCircularProgressIndicatorImpl::DrawSolidRing(CZaraGraphicsManager* pGM, const CZaraPoint& c, double R,
                                                       double w, double A0, double f, BOOL bDrawRest)
{
    const CZaraCircularProgressIndicatorColors& cl = m_colors;
    const CZaraPoint d0 = Direction(A0);
    CZaraBrush brush;
    if (cl.m_brProgressFillGradient.GetColor().IsEmpty())
        brush = CZaraBrush(cl.m_brProgressFill.GetColor(), cl.m_brProgressFill.GetOpacity());
    else
        brush = ProgressGradient(cl.m_brProgressFill.GetColor(), cl.m_brProgressFillGradient.GetColor(),
                                 ProgressPoint(c, d0, -R), ProgressPoint(c, d0, R), cl.m_brProgressFill.GetOpacity());

    const double rIn = R - w / 2.0;
    const double rOut = R + w / 2.0;
    // The marquee arc covers 95 percent of the circle; the gap that is left makes the turning
    // visible.
    if (m_options.m_bMarquee)
        f = 0.95;
    // The cap keeps the two ends of the arc from meeting, as an arc with equal ends has no size. A
    // ring that is really full is drawn by AddFullRing instead.
    const double A1 = A0 + 2.0 * zara::shapes::kPi * std::min(f, 0.99999);
    const BOOL bLarge = f >= 0.5;
    const CZaraPoint d1 = Direction(A1);
    // Traces a band: along the inner circle from d0 to d1, straight out, back along the outer
    // circle in the opposite direction, and closed. The progress and the rest share the same four
    // corners and differ only in direction and arc size.
    const auto partial = [&](CZaraComplexGeometry& shape, BOOL bCw, BOOL bLargeArc) {
        shape.SetStartPoint(ProgressPoint(c, d0, rIn));
        shape.AddArc(ProgressPoint(c, d1, rIn), CZaraSize(rIn, rIn), bCw, bLargeArc);
        shape.AddLine(ProgressPoint(c, d1, rOut));
        shape.AddArc(ProgressPoint(c, d0, rOut), CZaraSize(rOut, rOut), !bCw, bLargeArc);
        shape.SetClosed(TRUE);
    };

    // At f = 0.25 the progress is the small arc in the running direction, and the rest is the
    // large arc between the same points the other way round, so the two parts meet without
    // overlap. A full ring has no rest, and at 0 the rest is the whole ring.
    if (bDrawRest && std::fabs(f - 1.0) > kProgressEpsilon) {
        CZaraComplexGeometry rest;
        if (std::fabs(f) <= kProgressEpsilon)
            AddFullRing(rest, c, rIn, rOut);
        else
            partial(rest, !m_options.m_bClockwise, !bLarge);
        pGM->FillGeometry(rest, cl.m_brProgressFillNonComplete);
        pGM->DrawGeometry(rest, cl.m_brProgressOutlineNonComplete, 1.0);
    }
    if (f > kProgressEpsilon) {
        CZaraComplexGeometry progress;
        if (std::fabs(f - 1.0) <= kProgressEpsilon)
            AddFullRing(progress, c, rIn, rOut);
        else
            partial(progress, m_options.m_bClockwise, bLarge);
        pGM->FillGeometry(progress, brush);
        pGM->DrawGeometry(progress, cl.m_brProgressOutline, 1.0);
    }
}

void CZaraCircularProgressIndicatorImpl::DrawSegmentedRing(CZaraGraphicsManager* pGM, const CZaraPoint& c, double R,
                                                           double w, double A0, double f, BOOL bDrawRest)
{
    const CZaraCircularProgressIndicatorColors& cl = m_colors;
    const BOOL bMarquee = m_options.m_bMarquee;
    const int nShape = m_options.m_nShapeType;
    const double dblPi = zara::shapes::kPi;
    const double dblCirc = 2.0 * dblPi * R;
    const double dblSpacing = DpiScaleDouble(m_bSmall ? 1.0 : 3.0);
    // A ring width near zero, or a ring far larger than any screen (a
    // rectangle read from a document), would ask for millions of dots on
    // every paint, past the int range: the count stops at a bound no
    // visible ring reaches.
    if (!std::isfinite(dblCirc))
        return;
    // The comparison is made in double before the cast, because converting a value beyond the int
    // range is undefined.
    const auto capped = [](double dblCount) {
        return dblCount < static_cast<double>(kMaxRingMarks) ? static_cast<int>(dblCount) : kMaxRingMarks;
    };
    // Dots are spaced one and a half widths apart and rounded to a whole count: a circumference of
    // 282.7 and a width of 8 give 282.7 / 12 + 0.5 = 24.06, so 24 dots.
    int n = capped(dblCirc / (1.5 * w) + 0.5);
    if (nShape == CZaraCircularProgressIndicatorOptions::ShapeLines) {
        // Only every second line is drawn, so 50 positions give 25 spokes at full progress. The
        // marquee derives its count from the line thickness instead.
        n = bMarquee ? capped(dblCirc / (2.0 * dblSpacing) + 0.5 - 1.0) : 50;
    } else if (nShape == CZaraCircularProgressIndicatorOptions::ShapeSegments) {
        // Any ring shows four segments at the least.
        n = std::max(capped(dblCirc / 20.0 + 0.5), 4);
    }
    if (n < 4)
        return;

    const double phi = 2.0 * dblPi / n;
    // Here the first mark is left out, but the angle still starts at A0. The marks move up by one
    // position and leave a gap at the end of the turn.
    const int nFirst =
        bMarquee && nShape == CZaraCircularProgressIndicatorOptions::ShapeSegments && m_options.m_bFadeSize ? 1 : 0;
    const int nFilled = static_cast<int>(n * f);
    // When the rest is not drawn, the loop ends with the last filled mark: 24 marks at f = 0.5
    // give 12 filled ones, with the indexes 0 to 11.
    const int nLast = !bMarquee && !bDrawRest ? nFilled - 1 : n - 1;
    double a = A0;
    for (int i = nFirst; i <= nLast; ++i, a += phi) {
        // t rises from 1 / n to exactly 1 at the last mark of the ring. It controls the colour
        // mix, opacity and size below, so the marks grow stronger in the running direction.
        const double t = (i + 1.0) / n;
        CZaraBrush brFill;
        CZaraBrush brOutline;
        if (!bMarquee && bDrawRest && i > nFilled) {
            brFill = cl.m_brProgressFillNonComplete;
            brOutline = cl.m_brProgressOutlineNonComplete;
        } else {
            brFill = cl.m_brProgressFill;
            brOutline = cl.m_brProgressOutline;
            if (!cl.m_brProgressFillGradient.IsEmpty())
                brFill.MixWith(cl.m_brProgressFillGradient, t);
            if (!cl.m_brProgressOutlineGradient.IsEmpty())
                brOutline.MixWith(cl.m_brProgressOutlineGradient, t);
            if (m_options.m_bFadeColor) {
                // The opacity never falls below 0.15, which keeps the first marks visible: for an
                // opaque brush t = 0.5 gives 0.575 and t = 1 gives 1.
                brFill.SetOpacity(std::min(1.0, 0.85 * t * brFill.GetOpacity() + 0.15));
                brOutline.SetOpacity(std::min(1.0, 0.85 * t * brOutline.GetOpacity() + 0.15));
            }
        }
        double sz = w / 2.0;
        // In the same way the size goes from about 30 percent up to the full one; t = 0.5 gives 65
        // percent.
        if (m_options.m_bFadeSize)
            sz *= 0.7 * t + 0.3;
        const CZaraPoint d = Direction(a);

        if (nShape == CZaraCircularProgressIndicatorOptions::ShapeDots) {
            const CZaraEllipse ellipse(ProgressPoint(c, d, R), sz, sz);
            pGM->FillEllipse(ellipse, brFill);
            pGM->DrawEllipse(ellipse, brOutline, 1.0);
        } else if (nShape == CZaraCircularProgressIndicatorOptions::ShapeLines) {
            if (i % 2 == 0) {
                // On a small indicator the spokes start close to the centre, as lines of half the
                // ring width on each side would be too short to see.
                const double rho = m_bSmall ? DpiScaleDouble(3.0) : R - sz;
                pGM->DrawLine(ProgressPoint(c, d, rho), ProgressPoint(c, d, R + sz), brFill, dblSpacing);
            }
        } else {
            // Each segment ends pi / 100, or 1.8 degrees, before the next one starts, which
            // separates them. With at least four segments none reaches a quarter turn, so the arcs
            // never need the large arc flag.
            const CZaraPoint d2 = Direction(a + phi - dblPi / 100.0);
            CZaraComplexGeometry segment;
            segment.SetStartPoint(ProgressPoint(c, d, R - sz));
            segment.AddArc(ProgressPoint(c, d2, R - sz), CZaraSize(R - sz, R - sz), m_options.m_bClockwise, FALSE);
            segment.AddLine(ProgressPoint(c, d2, R + sz));
            segment.AddArc(ProgressPoint(c, d, R + sz), CZaraSize(R + sz, R + sz), !m_options.m_bClockwise, FALSE);
            segment.SetClosed(TRUE);
            pGM->FillGeometry(segment, brFill);
            pGM->DrawGeometry(segment, brOutline, 1.0);
        }
    }
}

// ---- marquee

void CZaraCircularProgressIndicatorImpl::StartMarquee(BOOL bStart, double dblSpeed)
{
    // Without the marquee option the call has no effect, and a repeated start does not reset the
    // phase or restart the timer.
    if (!m_options.m_bMarquee || bStart == m_bMarqueeRunning)
        return;
    m_bMarqueeRunning = bStart;
    m_dblMarqueePhase = 0.0;
    // Pointer 0 is borrowed as a timer: its ticks arrive in OnDataAnimationValueChanged, which
    // moves the phase.
    CZaraGaugeDataObject* pDriver = GetPointer(0);
    if (pDriver == NULL)
        return;
    if (!bStart) {
        pDriver->StopAnimation(TRUE);
        return;
    }
    double dblInterval = m_bSmall ? 0.01 : 0.03;
    // A given speed replaces the default interval, and a higher speed shortens it: 0.5 gives 0.05
    // and 0.9 gives 0.01. The upper clamp keeps the interval above zero.
    if (dblSpeed > 0.0)
        dblInterval = (1.0 - std::min(std::max(dblSpeed, 0.001), 0.9999)) * 0.1;
    pDriver->StartTimer(dblInterval);
}

void CZaraCircularProgressIndicatorImpl::OnDataAnimationValueChanged(CZaraVisualDataObject*)
{
    // Each tick turns the ring by a hundredth of a circle, so a turn takes about a hundred ticks.
    // Going back to 0 does not show, as phases 0 and 1 are the same angle.
    m_dblMarqueePhase += 0.01;
    if (m_dblMarqueePhase > 1.0)
        m_dblMarqueePhase = 0.0;
    Redraw();
}

void CZaraCircularProgressIndicatorImpl::OnDataAnimationFinished(CZaraVisualDataObject*) { m_dblMarqueePhase = 0.0; }

// ---- input

BOOL CZaraCircularProgressIndicatorImpl::IsOnDisc(const CZaraPoint& pt) const
{
    // The hit area is the circle, not the rectangle: in a rectangle of 100 by 60 it has a radius
    // of 30 around the centre, and the corners do not react. The scroll offset is taken off first,
    // so pt is compared with the place where the disc appears.
    const CZaraRect rect = m_rect - GetScrollOffset();
    const CZaraPoint c = rect.CenterPoint();
    const double dblRadius = std::min(rect.Width(), rect.Height()) / 2.0;
    return std::hypot(pt.x - c.x, pt.y - c.y) <= dblRadius;
}

BOOL CZaraCircularProgressIndicatorImpl::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    // While a press is held, further button presses are swallowed and do not reach the base gauge.
    if (m_bPressed)
        return TRUE;
    if (IsInteractive() && nButton == 0 && IsOnDisc(pt)) {
        m_bPressed = TRUE;
        SetDirty(TRUE, TRUE);
        return TRUE;
    }
    return CZaraCircularGaugeImpl::OnMouseDown(nButton, pt);
}

void CZaraCircularProgressIndicatorImpl::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (!IsInteractive() || !m_bPressed) {
        CZaraCircularGaugeImpl::OnMouseUp(nButton, pt);
        return;
    }
    // Releasing another button leaves the press in place until the first button comes up.
    if (nButton != 0)
        return;
    // The press ends before the click is fired, so a click handler finds the indicator already
    // released. Letting go outside the disc ends the press without a click.
    m_bPressed = FALSE;
    SetDirty(TRUE, TRUE);
    if (IsOnDisc(pt))
        FireClickEvent(pt);
}

// The empty override keeps mouse moves away from the base gauge's own handling.
void CZaraCircularProgressIndicatorImpl::OnMouseMove(const CZaraPoint&) {}

void CZaraCircularProgressIndicatorImpl::OnCancelMode()
{
    if (!m_bPressed) {
        CZaraCircularGaugeImpl::OnCancelMode();
        return;
    }
    // A cancelled press is dropped without firing a click.
    m_bPressed = FALSE;
    SetDirty(TRUE, TRUE);
}

BOOL CZaraCircularProgressIndicatorImpl::OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_RETURN) {
        // A click from the keyboard has no mouse position, so (-1, -1) is passed in its place.
        FireClickEvent(CZaraPoint(-1.0, -1.0, 0.0));
        return TRUE;
    }
    return CZaraCircularGaugeImpl::OnKeyboardDown(nChar, nRepCnt, nFlags);
}

void CZaraCircularProgressIndicatorImpl::OnChangeVisualManager()
{
    // Colours that do not follow the visual manager are left as they are when it changes.
    if (!m_Colors.m_bIsVisualManagerTheme)
        return;
    SetColorTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    Redraw();
}

void CZaraCircularProgressIndicatorImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraCircularGaugeImpl::CopyFrom(src);
    const CZaraCircularProgressIndicatorImpl* pSrc =
        DYNAMIC_DOWNCAST(CZaraCircularProgressIndicatorImpl, const_cast<CZaraBaseVisualObject*>(&src));
    // The base part is already copied at this point; a source of another type adds nothing more.
    if (pSrc == NULL || pSrc == this)
        return;
    m_strText = pSrc->m_strText;
    m_options = pSrc->m_options;
    m_colors = pSrc->m_colors;
    m_brFocus = pSrc->m_brFocus;
    m_brPressedFill = pSrc->m_brPressedFill;
    m_bSmall = pSrc->m_bSmall;
    m_dblStep = pSrc->m_dblStep;
    // Run with the copied colours, this passes them on to the level bar, the labels and the base
    // colour set. The press and the marquee's phase and running flag are not copied, as they
    // belong to the live object.
    SetColors(m_colors);
}

// ---- accessibility

BOOL CZaraCircularProgressIndicatorImpl::HasFocusInCtrl()
{
    // Focus is known only inside the indicator's own control. In any other owner, or before the
    // window exists, the answer is FALSE, so no focus circle is drawn.
    CZaraCircularProgressIndicatorCtrl* pCtrl = DYNAMIC_DOWNCAST(CZaraCircularProgressIndicatorCtrl, GetOwner());
    return pCtrl != NULL && pCtrl->GetSafeHwnd() != NULL && pCtrl->HasFocus();
}

HRESULT CZaraCircularProgressIndicatorImpl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // A marquee reports its caption, since it has no value. Otherwise the same percentage text is
    // given as on screen, or without a format the raw value, such as 42.000000.
    CString strValue;
    if (m_options.m_bMarquee)
        strValue = m_strText;
    else if (!m_options.m_strValueFormat.IsEmpty())
        strValue = FormatValue(GetValue());
    else
        strValue.Format(L"%f", GetValue());
    // An empty text is reported as no value and leaves the output untouched. On S_OK the caller
    // owns the string and has to free it.
    if (strValue.IsEmpty())
        return S_FALSE;
    *pszValue = strValue.AllocSysString();
    return S_OK;
}

HRESULT CZaraCircularProgressIndicatorImpl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    // The base call checks the arguments and fills the variant, so only the role number is
    // replaced, and only when it succeeded.
    const HRESULT hr = CZaraBaseVisualObject::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_PROGRESSBAR;
    return hr;
}

HRESULT CZaraCircularProgressIndicatorImpl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    // An indicator that takes no input reports no state at all, as the flags below describe
    // something that can be focused and pressed.
    if (!IsInteractive() || varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    long nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_bPressed)
        nState |= STATE_SYSTEM_PRESSED;
    if (HasFocusInCtrl())
        nState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}
