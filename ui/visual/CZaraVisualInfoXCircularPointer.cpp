/*
 * Carries a round-gauge pointer's settings to and from tag text, adding its own tags to those that
 * XGaugeData handles.
 */
#include "CZaraVisualInfoXCircularPointer.h"

#include <algorithm>

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

const LPCWSTR CZaraVisualInfo::XCircularPointer::s_szDataName = L"PointerCircular";

BOOL CZaraVisualInfo::XCircularPointer::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(kSize, m_dblSize);
    // A share outside 0..1 is pulled to the nearer end: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    m_dblSize = std::min(std::max(m_dblSize, 0.0), 1.0);
    tm.ReadDouble(kWidth, m_dblWidth);
    tm.ReadBool(kExtraLen, m_bExtraLen);
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 7);
    return XGaugeData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XCircularPointer::WriteToTag(CString& strTag) const
{
    XGaugeData::WriteToTag(strTag);
    // m_dblSize is public and may have been set past its range, so a clamped copy is written and
    // the member stays as it is.
    const double dblSize = std::min(std::max(m_dblSize, 0.0), 1.0);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kSize, dblSize, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, m_dblWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kExtraLen, m_bExtraLen, FALSE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
}
