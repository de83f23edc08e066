/*
 * Reads and writes the analog clock's record: the round gauge's part goes through the base class,
 * and the date index is added on top of it.
 */
#include "CZaraVisualInfoXElementAnalogClock.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XElementAnalogClock::s_szTypeName = L"AnalogClock";

BOOL CZaraVisualInfo::XElementAnalogClock::ReadFromTag(const CString& strTag)
{
    if (!XElementCircular::ReadFromTag(strTag))
        return FALSE;
    // The clocks on the dial have date indexes of their own.
    CZaraTagManager tm(strTag);
    zara::visualinfo::ReadOutsideItem(tm, kElements, [&]() { tm.ReadInt(kDateIndex, m_nDateIndex); });
    // The index is checked against the list the base call has just read: with two dial gauges, 1
    // stays and 2 becomes -1.
    if (m_nDateIndex >= m_arSubGauges.GetSize())
        m_nDateIndex = -1;
    return TRUE;
}

void CZaraVisualInfo::XElementAnalogClock::WriteToTag(CString& strTag) const
{
    XElementCircular::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kDateIndex, m_nDateIndex, -1));
}
