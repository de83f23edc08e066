#include "CZaraVisualContainer.h"

#include "CZaraBaseVisualObject.h"

IMPLEMENT_DYNCREATE(CZaraVisualContainer, CCmdTarget)

CZaraVisualContainer::CZaraVisualContainer(CWnd* pWndOwner)
    : m_pWndOwner(pWndOwner), m_bIsEditMode(FALSE), m_lstSel(10), m_nClickAndHoldID(0)
{
}

CZaraVisualContainer::~CZaraVisualContainer() { RemoveAll(); }

BOOL CZaraVisualContainer::Add(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy)
{
    return InsertAt(pObject, -1, bAutoDestroy);
}

BOOL CZaraVisualContainer::InsertAt(CZaraBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy)
{
    if (pObject == NULL)
        return FALSE;
    if (nIndex == -1)
        nIndex = GetCount();
    if (nIndex < 0 || nIndex > GetCount())
        return FALSE;

    if (IndexOf(pObject) < 0)
        m_arObjects.InsertAt(nIndex, pObject);

    pObject->m_pParentContainer = this;
    pObject->m_pWndOwner = m_pWndOwner;
    pObject->m_bIsAutoDestroy = bAutoDestroy;
    pObject->SetScrollOffset(m_ptScrollOffset);
    pObject->OnAddedToContainer(this);
    return TRUE;
}

void CZaraVisualContainer::RemoveAll()
{
    m_lstSel.RemoveAll();
    for (INT_PTR i = 0; i < m_arObjects.GetSize(); ++i) {
        CZaraBaseVisualObject* pObject = m_arObjects[i];
        if (pObject->IsAutoDestroy())
            delete pObject;
        else
            pObject->m_pParentContainer = NULL;
    }
    m_arObjects.RemoveAll();
}

CZaraBaseVisualObject* CZaraVisualContainer::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arObjects[nIndex] : NULL;
}

int CZaraVisualContainer::IndexOf(const CZaraBaseVisualObject* pObject) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arObjects[i] == pObject)
            return i;
    }
    return -1;
}

void CZaraVisualContainer::RedrawRect(const CZaraRect&) {}

void CZaraVisualContainer::OnScroll(CZaraVisualScrollBar*, double) {}
