/*
 * Archives the list from head to tail after a count. Loading appends with AddTail, so order is
 * kept and earlier elements stay in front.
 */
#include "CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        for (CNode* pNode = m_pNodeHead; pNode != nullptr; pNode = pNode->pNext)
            ar << pNode->data;
        return;
    }
    DWORD_PTR nCount = ar.ReadCount();
    while (nCount--)
        AddTail(ar.ReadObject(nullptr));
}
