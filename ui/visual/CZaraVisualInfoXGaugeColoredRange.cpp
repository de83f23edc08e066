/*
 * Turns one coloured range of a gauge into tag text and back. Absent tags leave the fields as the
 * constructor set them, and the writer passes the same zeros as defaults, so a field left out as
 * zero reads back as zero in a new object.
 */
#include "CZaraVisualInfoXGaugeColoredRange.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;
using zara::visualinfo::WriteForcedBrush;

BOOL CZaraVisualInfo::XGaugeColoredRange::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadInt(kScaleID, m_nScaleID);
    tm.ReadDouble(kStartValue, m_dblStartValue);
    tm.ReadDouble(kFinishValue, m_dblFinishValue);
    tm.ReadDouble(kStartWidth, m_dblStartWidth);
    tm.ReadDouble(kFinishWidth, m_dblFinishWidth);
    tm.ReadDouble(kOffsetFrame, m_dblOffsetFromFrame);
    tm.ReadBrush(kFillBrush, m_brFill);
    tm.ReadBrush(kFillOutline, m_brOutline);
    tm.ReadBrush(kTickMarkBrush, m_brTickMark);
    tm.ReadBrush(kTickMarkOutline, m_brTickMarkOutline);
    tm.ReadBrush(kTextBrush, m_brText);
    // The result does not depend on which tags were found; an absent one is not an error.
    return TRUE;
}

void CZaraVisualInfo::XGaugeColoredRange::WriteToTag(CString& strTag) const
{
    // The scale ID goes through the same helper as in XGaugeData and XGaugeLevelBar, so the rule
    // for writing it is kept in one place.
    zara::visualinfo::WriteScaleID(strTag, kScaleID, m_nScaleID);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStartValue, m_dblStartValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFinishValue, m_dblFinishValue, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStartWidth, m_dblStartWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFinishWidth, m_dblFinishWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kOffsetFrame, m_dblOffsetFromFrame, 0.0));
    // The brushes are passed without a default to compare with, unlike the numbers.
    WriteForcedBrush(strTag, kFillBrush, m_brFill);
    WriteForcedBrush(strTag, kFillOutline, m_brOutline);
    WriteForcedBrush(strTag, kTickMarkBrush, m_brTickMark);
    WriteForcedBrush(strTag, kTickMarkOutline, m_brTickMarkOutline);
    WriteForcedBrush(strTag, kTextBrush, m_brText);
}
