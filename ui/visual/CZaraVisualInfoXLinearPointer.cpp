/*
 * Turns a straight gauge's pointer into tag text and back. Reading takes the pointer's own tags
 * first and then hands the tag manager's buffer to the gauge base, while writing lets the base go
 * first.
 */
#include "CZaraVisualInfoXLinearPointer.h"

#include <algorithm>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XLinearPointer::s_szDataName = L"PointerLinear";

BOOL CZaraVisualInfo::XLinearPointer::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(kSize, m_dblSize);
    m_dblSize = std::min(std::max(m_dblSize, 0.0), 1.0);
    tm.ReadDouble(kWidth, m_dblWidth);
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 4);
    m_nPosition = zara::visualinfo::ReadClampedInt(tm, kPosition, 0, 0, 2);
    return XGaugeData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XLinearPointer::WriteToTag(CString& strTag) const
{
    XGaugeData::WriteToTag(strTag);
    // The member is public and may have changed since it was read, so the share is clamped again:
    // 1.7 goes out as 1, and -0.2 as 0.
    const double dblSize = std::min(std::max(m_dblSize, 0.0), 1.0);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kSize, dblSize, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, m_dblWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kPosition, m_nPosition, 0));
}
