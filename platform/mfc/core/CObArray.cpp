#include "CObArray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        for (INT_PTR i = 0; i < m_nSize; ++i)
            ar << m_pData[i];
        return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    SetSize(0);
    // Added one by one: a damaged count ends at the end of the data.
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        CObject* pOb = ar.ReadObject(nullptr);
        Add(pOb);
    }
}
