/*
 * Stores a circular progress indicator: its options, range, step, value, caption and ten brushes.
 * Although the class derives from the round gauge, reading and writing go straight to
 * XGaugeElement and pass over the round gauge's own level. The base part is handled first in both
 * directions, and the indicator's values follow. The colour methods work on m_ProgressColors, not
 * on the inherited m_Colors.
 */
#include "CZaraVisualInfoXElementCircularProgress.h"

#include <array>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementCircularProgress::s_szTypeName = L"CircularProgressIndicator";

namespace {

// Builds a round gauge's colour set in the visual manager theme, from which the constructor
// derives the indicator's initial colours.
CZaraCircularGaugeColors LookGaugeColors()
{
    CZaraCircularGaugeColors colors;
    colors.SetTheme(CZaraCircularGaugeColors::ThemeVisualManager);
    return colors;
}

std::array<zara::visualinfo::BrushTag, 10> ProgressColorTags(CZaraCircularProgressIndicatorColors& c)
{
    // The pointers lead into the set passed in, so a table is built for one call and not kept. A
    // brush added to this list also needs the array size in the return type raised.
    return {{{kFillBrush, &c.m_brFill},
             {kFrameOutline, &c.m_brFrameOutline},
             {kProgressFillBrush, &c.m_brProgressFill},
             {kProgressOutlineBrush, &c.m_brProgressOutline},
             {kProgressFillGradientBrush, &c.m_brProgressFillGradient},
             {kProgressOutlineGradientBrush, &c.m_brProgressOutlineGradient},
             {kProgressFillNonCompleteBrush, &c.m_brProgressFillNonComplete},
             {kProgressOutlineNonCompleteBrush, &c.m_brProgressOutlineNonComplete},
             {kValueBrush, &c.m_brValue},
             {kLabelBrush, &c.m_brLabel}}};
}

}  // namespace

// The range starts as 0 to 100 with step and value 0. WriteToTag repeats these numbers as its
// defaults, so a change here must be made there too.
CZaraVisualInfo::XElementCircularProgress::XElementCircularProgress()
    : XElementCircular(s_szTypeName),
      m_ProgressColors(LookGaugeColors()),
      m_dblStart(0.0),
      m_dblFinish(100.0),
      m_dblStep(0.0),
      m_dblValue(0.0)
{
}

BOOL CZaraVisualInfo::XElementCircularProgress::ReadFromTag(const CString& strTag)
{
    // Naming XGaugeElement skips XElementCircular::ReadFromTag, so no cap size, pointers or dial
    // gauges are read here. WriteToTag skips the same level, which keeps the two in step.
    if (!XGaugeElement::ReadFromTag(strTag))
        return FALSE;
    // This manager starts again from the full text, not from what the base call left over.
    CZaraTagManager tm(strTag);
    CZaraCircularProgressIndicatorOptions& o = m_Settings;
    // The brushes of the colour block hold nothing of these, but stay aside.
    zara::visualinfo::ReadOutsideItem(tm, kColors, [&]() {
    tm.ReadBool(kMarquee, o.m_bMarquee);
    tm.ReadDouble(kWidth, o.m_dblWidth);
    // The shape type is the one option held to a range, 0 to 4. The others are taken as they are
    // read.
    o.m_nShapeType = zara::visualinfo::ReadClampedInt(tm, kShapeType, 0, 0, 4);
    tm.ReadBool(kFadeColor, o.m_bFadeColor);
    tm.ReadBool(kFadeSize, o.m_bFadeSize);
    tm.ReadBool(kClockwise, o.m_bClockwise);
    tm.ReadXmlString(kValueFormat, o.m_strValueFormat);
    // Start, finish and value are read independently: nothing here orders the two ends or moves
    // the value between them.
    tm.ReadDouble(kStartValue, m_dblStart);
    tm.ReadDouble(kFinishValue, m_dblFinish);
    tm.ReadDouble(kStep, m_dblStep);
    tm.ReadDouble(kDataValue, m_dblValue);
    tm.ReadXmlString(kTextValue, m_strValue);
    });
    return TRUE;
}

void CZaraVisualInfo::XElementCircularProgress::WriteToTag(CString& strTag) const
{
    XGaugeElement::WriteToTag(strTag);
    // A freshly built options object supplies the defaults to compare with, so the writer follows
    // the options' constructor and needs no second list of numbers.
    const CZaraCircularProgressIndicatorOptions d;
    const CZaraCircularProgressIndicatorOptions& o = m_Settings;
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kMarquee, o.m_bMarquee, d.m_bMarquee));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, o.m_dblWidth, d.m_dblWidth));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kShapeType, o.m_nShapeType, d.m_nShapeType));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kFadeColor, o.m_bFadeColor, d.m_bFadeColor));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kFadeSize, o.m_bFadeSize, d.m_bFadeSize));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kClockwise, o.m_bClockwise, d.m_bClockwise));
    CZaraTagManager::AppendTag(
        strTag, CZaraTagManager::WriteXmlString(kValueFormat, o.m_strValueFormat, d.m_strValueFormat, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStartValue, m_dblStart, 0.0));
    // The default finish is 100, unlike the zeros around it: a range of 0 to 100 is the default
    // one, while a finish of 0 differs from its default.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFinishValue, m_dblFinish, 100.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStep, m_dblStep, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kDataValue, m_dblValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kTextValue, m_strValue));
}

BOOL CZaraVisualInfo::XElementCircularProgress::ReadColorsFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadBrushes(tm, ProgressColorTags(m_ProgressColors));
    return TRUE;
}

void CZaraVisualInfo::XElementCircularProgress::WriteColorsToTag(CString& strTag) const
{
    // The cast is needed because the shared table holds non-const brush pointers, which
    // ReadColorsFromTag fills.
    zara::visualinfo::WriteBrushes(
        strTag, ProgressColorTags(const_cast<CZaraCircularProgressIndicatorColors&>(m_ProgressColors)));
}
