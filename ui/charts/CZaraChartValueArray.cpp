/*
 * Reads values without range errors, tests and sets their empty flags, and copies them one by one.
 */
#include "CZaraChartValueArray.h"

CZaraChartValue CZaraChartValueArray::GetAtOrEmpty(INT_PTR nIndex) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return CZaraChartValue();
    return GetAt(nIndex);
}

BOOL CZaraChartValueArray::IsAllEmpty() const
{
    for (INT_PTR i = 0; i < GetSize(); i++) {
        if (!GetAt(i).m_bEmpty)
            return FALSE;
    }
    return TRUE;
}

int CZaraChartValueArray::SetAllEmpty(BOOL bEmpty)
{
    for (INT_PTR i = 0; i < GetSize(); i++) {
        CZaraChartValue& value = ElementAt(i);
        value.m_bEmpty = bEmpty;
        value.m_pAxis = NULL;
    }
    return static_cast<int>(GetSize());
}

void CZaraChartValueArray::Copy(const CZaraChartValueArray& src)
{
    if (this == &src)
        return;
    // Emptied first so that no element beyond the source's size survives; the check for self-copy
    // above keeps this from wiping the source.
    SetSize(0);
    for (INT_PTR i = 0; i < src.GetSize(); i++)
        SetAtGrow(i, src.GetAt(i));
}
