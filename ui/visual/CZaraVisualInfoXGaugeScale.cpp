/*
 * Turns one scale of a gauge into tag text and back. Unlike the ranges and level bars, a scale
 * starts with several values that are not zero, and these appear twice: in the constructor and as
 * the defaults in WriteToTag. The pairs must match, because a value that is left out comes back as
 * whatever the constructor sets.
 */
#include "CZaraVisualInfoXGaugeScale.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;
using zara::visualinfo::ReadClampedInt;
using zara::visualinfo::WriteForcedBrush;

// A new scale runs from 0 to 100 in steps of 5, which makes 20 steps. If one of these numbers
// changes, its default in WriteToTag has to change too.
CZaraVisualInfo::XGaugeScale::XGaugeScale()
    : m_dblStart(0.0), m_dblFinish(100.0), m_dblStep(5.0), m_dblOffsetFromFrame(5.0), m_dblMajorTickMarkStep(2.0),
      m_dblMinorTickMarkSize(5.0), m_dblMajorTickMarkSize(10.0), m_nMinorTickMarkStyle(0), m_nMajorTickMarkStyle(0),
      m_nMinorTickMarkPosition(0)
{
}

BOOL CZaraVisualInfo::XGaugeScale::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    // The range, step and sizes are stored as read; limits are applied only to the tick mark
    // styles and position further down.
    tm.ReadDouble(kStart, m_dblStart);
    tm.ReadDouble(kFinish, m_dblFinish);
    tm.ReadDouble(kStep, m_dblStep);
    tm.ReadDouble(kOffsetFrame, m_dblOffsetFromFrame);
    tm.ReadXmlString(kLabelFormat, m_strLabelFormat);
    tm.ReadDouble(kMajorTickMarkStep, m_dblMajorTickMarkStep);
    tm.ReadDouble(kMinorTickMarkSize, m_dblMinorTickMarkSize);
    tm.ReadDouble(kMajorTickMarkSize, m_dblMajorTickMarkSize);
    // Both styles share the limits 0..4, but the position below has only 0..2. The fallback of 0
    // equals the constructor's value and the writer's default.
    m_nMinorTickMarkStyle = ReadClampedInt(tm, kMinorTickMarkStyle, 0, 0, 4);
    m_nMajorTickMarkStyle = ReadClampedInt(tm, kMajorTickMarkStyle, 0, 0, 4);
    m_nMinorTickMarkPosition = ReadClampedInt(tm, kMinorTickMarkPosition, 0, 0, 2);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    tm.ReadBrush(kTextBrush, m_brText);
    tm.ReadBrush(kTickMarkMinorBrush, m_brTickMarkMinor);
    tm.ReadBrush(kTickMarkMinorOutlineBrush, m_brTickMarkMinorOutline);
    tm.ReadBrush(kTickMarkMajorBrush, m_brTickMarkMajor);
    tm.ReadBrush(kTickMarkMajorOutlineBrush, m_brTickMarkMajorOutline);
    return TRUE;
}

void CZaraVisualInfo::XGaugeScale::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStart, m_dblStart, 0.0));
    // The default is 100, so a finish of 0 is written out, whereas for the start it is 0 that is
    // left out.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFinish, m_dblFinish, 100.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStep, m_dblStep, 5.0));
    // The same tag has a default of 5 here but 0 in XGaugeColoredRange and XGaugeLevelBar, so
    // these lines cannot be copied between the classes unchanged.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kOffsetFrame, m_dblOffsetFromFrame, 5.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteXmlString(kLabelFormat, m_strLabelFormat));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMajorTickMarkStep, m_dblMajorTickMarkStep, 2.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMinorTickMarkSize, m_dblMinorTickMarkSize, 5.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kMajorTickMarkSize, m_dblMajorTickMarkSize, 10.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kMinorTickMarkStyle, m_nMinorTickMarkStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kMajorTickMarkStyle, m_nMajorTickMarkStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kMinorTickMarkPosition, m_nMinorTickMarkPosition, 0));
    // The brushes carry no default, so the writer needs no knowledge of the colours a gauge would
    // choose.
    WriteForcedBrush(strTag, kFillBrush, m_brFill);
    WriteForcedBrush(strTag, kFillOutline, m_brOutline);
    WriteForcedBrush(strTag, kTextBrush, m_brText);
    WriteForcedBrush(strTag, kTickMarkMinorBrush, m_brTickMarkMinor);
    WriteForcedBrush(strTag, kTickMarkMinorOutlineBrush, m_brTickMarkMinorOutline);
    WriteForcedBrush(strTag, kTickMarkMajorBrush, m_brTickMarkMajor);
    WriteForcedBrush(strTag, kTickMarkMajorOutlineBrush, m_brTickMarkMajorOutline);
}
