#include "CZaraGanttItemStorageBase.h"
#include "CZaraAliveCheck.h"
#include "ZaraArchiveObjects.h"
#include "ZaraGanttMessages.h"

#include <algorithm>
#include <typeinfo>

IMPLEMENT_SERIAL(CZaraGanttItemStorageBase, CObject, 1)

namespace {

// Links are stored as the indexes of their ends.
void StoreLinks(CArchive& ar, const CZaraGanttItemStorageBase& storage)
{
    CZaraGanttItemStorageBase::LinkArray links;
    storage.GetLinks(links);
    ar << static_cast<int>(links.GetSize());
    for (INT_PTR i = 0; i < links.GetSize(); i++) {
        const CZaraGanttConnection* pLink = links[i];
        ar << storage.IndexOf(pLink->m_pSourceItem) << storage.IndexOf(pLink->m_pDestItem) << pLink->m_nType << 0;
    }
}

}  // namespace

CZaraGanttItem* CZaraGanttItemStorageBase::FindByKey(DWORD dwKey) const
{
    POSITION pos = GetHeadPosition();
    while (pos != nullptr) {
        CZaraGanttItem* pItem = GetNext(pos);
        if (pItem != nullptr && pItem->m_dwKey == dwKey)
            return pItem;
    }
    return nullptr;
}

void CZaraGanttItemStorageBase::NotifyItem(int nAction, CZaraGanttItem* pItem, int nIndex, DWORD dwFlags)
{
    NotifyRange(nAction, nIndex, nIndex, dwFlags, pItem);
}

void CZaraGanttItemStorageBase::NotifyRange(int nAction, int nFirst, int nLast, DWORD dwFlags, CZaraGanttItem* pItem)
{
    if (m_pWndOwner == nullptr || m_pWndOwner->GetSafeHwnd() == nullptr)
        return;
    ZARA_GANTT_STORAGE_CHANGE change = {nAction, nFirst, nLast, pItem, dwFlags, 0};
    const HWND hOwner = m_pWndOwner->GetSafeHwnd();
    // The record lives on this stack: an owner of this thread reads it during
    // the call; one of another thread would get it only after we returned, so
    // that one is waited for.
    if (::GetWindowThreadProcessId(hOwner, nullptr) == ::GetCurrentThreadId())
        ::SendNotifyMessageW(hOwner, ZARA_NM_GANTT_STORAGECHANGED, 0, reinterpret_cast<LPARAM>(&change));
    else
        ::SendMessageW(hOwner, ZARA_NM_GANTT_STORAGECHANGED, 0, reinterpret_cast<LPARAM>(&change));
}

void CZaraGanttItemStorageBase::OnItemChanged(CZaraGanttItem* pItem, DWORD dwFlags)
{
    NotifyItem(ZARA_GANTT_STORAGE_CHANGE::ItemsChanged, pItem, IndexOf(pItem), dwFlags);
}

void CZaraGanttItemStorageBase::OnAllItemsChanged(DWORD dwFlags)
{
    const int nCount = GetCount();
    if (nCount > 0)
        NotifyRange(ZARA_GANTT_STORAGE_CHANGE::ItemsChanged, 0, nCount - 1, dwFlags);
}

BOOL CZaraGanttItemStorageBase::RemoveItems(int nFirst, int nLast)
{
    if (nFirst < 0 || nLast < nFirst || nLast >= GetCount())
        return TRUE;
    // The owner hears at once, on this thread: it may delete the storage, or
    // remove items itself, in its handler.
    CZaraAliveCheck alive(m_lifeline);
    int nLinks = 0;
    if (nFirst == nLast) {
        CZaraGanttItem* pItem = GetItem(nFirst);
        NotifyItem(ZARA_GANTT_STORAGE_CHANGE::ItemsRemoving, pItem, nFirst, 0);
        if (alive.IsGone())
            return FALSE;
        // Gone or moved by the owner: nothing of what it was told is left.
        if (nFirst >= GetCount() || GetItem(nFirst) != pItem)
            return TRUE;
        nLinks = RemoveItemLinks(pItem);
        RemoveItem(pItem);
        NotifyItem(ZARA_GANTT_STORAGE_CHANGE::ItemsRemoved, pItem, nFirst, 0);
        // Out of the storage: this call's to delete, whatever became of it.
        delete pItem;
    } else {
        NotifyRange(ZARA_GANTT_STORAGE_CHANGE::ItemsRemoving, nFirst, nLast, 0);
        if (alive.IsGone())
            return FALSE;
        // What the owner left of the range.
        nLast = std::min(nLast, GetCount() - 1);
        if (nLast < nFirst)
            return TRUE;
        CArray<CZaraGanttItem*, CZaraGanttItem*> removed;
        for (int i = nLast; i >= nFirst; i--) {
            CZaraGanttItem* pItem = GetItem(i);
            removed.Add(pItem);
            nLinks += RemoveItemLinks(pItem);
            RemoveAt(i);
        }
        NotifyRange(ZARA_GANTT_STORAGE_CHANGE::ItemsRemoved, nFirst, nLast, 0);
        for (INT_PTR i = 0; i < removed.GetSize(); i++)
            delete removed[i];
    }
    if (alive.IsGone())
        return FALSE;
    if (nLinks > 0)
        OnAllItemsChanged(0);
    return alive.IsAlive();
}

BOOL CZaraGanttItemStorageBase::RemoveAll()
{
    const int nCount = GetCount();
    return nCount > 0 ? RemoveItems(0, nCount - 1) : TRUE;
}

void CZaraGanttItemStorageBase::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int nCount = GetCount();
        ar << nCount;
        int nWritten = 0;
        for (POSITION pos = GetHeadPosition(); pos != nullptr && nWritten < nCount; nWritten++)
            ar.WriteObject(GetNext(pos));
        StoreLinks(ar, *this);
        return;
    }

    // The owner told of the old items going may delete the storage.
    if (!RemoveAll())
        return;
    // The base storage itself keeps no items: it lets those it reads go.
    // A derived storage owns each item from AddItem on, kept or not.
    const bool bKeepsNothing = typeid(*this) == typeid(CZaraGanttItemStorageBase);
    int nCount = 0;
    ar >> nCount;
    for (int i = 0; i < nCount; i++) {
        // Owned by the storage: a reference back to an item read before is refused.
        auto* pItem = static_cast<CZaraGanttItem*>(zara::ReadOwnedObject(ar, RUNTIME_CLASS(CZaraGanttItem)));
        if (pItem != nullptr) {
            pItem->SetStorage(this);
            AddItem(pItem);
            if (bKeepsNothing)
                delete pItem;
        }
    }
    const int n = GetCount();
    int nLinks = 0;
    ar >> nLinks;
    for (int i = 0; i < nLinks; i++) {
        int nSource = 0, nTarget = 0, nType = 0, nReserved = 0;
        ar >> nSource >> nTarget >> nType >> nReserved;
        // A link to a missing item or to its own item is dropped.
        if (nSource >= 0 && nSource < n && nTarget >= 0 && nTarget < n && nSource != nTarget)
            AddLink(GetItem(nSource), GetItem(nTarget), nType);
    }
    OnAllItemsChanged(0xFFFFFFFF);
}
