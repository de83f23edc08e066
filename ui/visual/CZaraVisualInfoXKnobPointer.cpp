/*
 * Adds centre offset, width and a style limited to 0..2 to the common pointer data. Reading takes
 * these first and leaves the rest to XGaugeData; writing runs the other way round.
 */
#include "CZaraVisualInfoXKnobPointer.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoArrays.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

// The constructor passes this as the data name, the name by which XGaugeElement::ReadParts tells
// pointer kinds apart.
const LPCWSTR CZaraVisualInfo::XKnobPointer::s_szDataName = L"PointerKnob";

BOOL CZaraVisualInfo::XKnobPointer::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadDouble(kOffsetCenter, m_dblOffsetCenter);
    tm.ReadDouble(kWidth, m_dblWidth);
    m_nStyle = zara::visualinfo::ReadClampedInt(tm, kStyle, 0, 0, 2);
    return XGaugeData::ReadFromTag(tm.GetBuffer());
}

void CZaraVisualInfo::XKnobPointer::WriteToTag(CString& strTag) const
{
    XGaugeData::WriteToTag(strTag);
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kOffsetCenter, m_dblOffsetCenter, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteDouble(kWidth, m_dblWidth, 0.0));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteInt(kStyle, m_nStyle, 0));
}
