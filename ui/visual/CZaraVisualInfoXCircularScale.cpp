/*
 * Carries a round scale's angles and flags to and from tag text, with XGaugeScale handling the
 * general scale settings. The closed flag decides which default angles apply and which tags are
 * used, so it is read and written ahead of them. The defaults must agree between constructor,
 * reader and writer, because a value equal to its default is left out of the text.
 */
#include "CZaraVisualInfoXCircularScale.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

CZaraVisualInfo::XCircularScale::XCircularScale()
    : m_dblStartAngle(225.0),
      m_dblFinishAngle(-45.0),
      m_bRotateLabels(FALSE),
      m_bEquidistantLabels(FALSE),
      m_bClosed(FALSE),
      m_bDrawLastTickMark(TRUE),
      m_bAnimationThroughStart(TRUE)
{
}

BOOL CZaraVisualInfo::XCircularScale::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBool(kClosed, m_bClosed);
    if (m_bClosed) {
        // A closed scale starts from 90 and 90 - 360 = -270 instead of the constructor's 225 and
        // -45. These are set before the angle tags are read, so an angle given in the text
        // replaces them.
        m_dblStartAngle = 90.0;
        m_dblFinishAngle = m_dblStartAngle - 360.0;
        tm.ReadBool(kDrawLastTickMark, m_bDrawLastTickMark);
        tm.ReadBool(kAnimationThroughStart, m_bAnimationThroughStart);
    }
    tm.ReadDouble(kStartAngle, m_dblStartAngle);
    tm.ReadDouble(kFinishAngle, m_dblFinishAngle);
    tm.ReadBool(kRotateLabels, m_bRotateLabels);
    tm.ReadBool(kEquidistantLabels, m_bEquidistantLabels);
    return XGaugeScale::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XCircularScale::WriteToTag(CString& strTag) const
{
    XGaugeScale::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kClosed, m_bClosed, FALSE));
    if (m_bClosed) {
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStartAngle, m_dblStartAngle, 90.0));
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDrawLastTickMark, m_bDrawLastTickMark, TRUE));
        CZaraTagManager::AppendTag(
            strTag, CZaraTagManager::WriteBool(kAnimationThroughStart, m_bAnimationThroughStart, TRUE));
    } else {
        // Of the two angles, a scale from 225 to 0 writes only the finish; the constructor
        // supplies the start.
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kStartAngle, m_dblStartAngle, 225.0));
        CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kFinishAngle, m_dblFinishAngle, -45.0));
    }
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kRotateLabels, m_bRotateLabels, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kEquidistantLabels, m_bEquidistantLabels, FALSE));
}
