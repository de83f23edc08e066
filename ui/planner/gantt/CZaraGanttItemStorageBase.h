#pragma once
#include "CZaraGanttConnection.h"
#include "CZaraGanttItem.h"
#include "CZaraLifeline.h"
#include "afxtempl.h"
#include "afxwin.h"

// The record of ZARA_NM_GANTT_STORAGECHANGED, passed by address as lParam
// (wParam 0); it lives only for the call.
struct ZARA_GANTT_STORAGE_CHANGE {
    enum { ItemsRemoving = 2, ItemsRemoved = 3, ItemsChanged = 4 };
    int nAction;
    int nFirstIndex;
    int nLastIndex;  // equal to the first for one item
    CZaraGanttItem* pItem;  // null for a range
    DWORD dwFlags;  // the caller's change flags
    DWORD dwReserved;
};

// The abstract container of Gantt items and of the links between them. It
// removes ranges with notifications, finds items by key, tells its owner
// window of changes and stores items and links; a derived storage keeps
// the collection through the virtual operations.
class CZaraGanttItemStorageBase : public CObject {
    DECLARE_SERIAL(CZaraGanttItemStorageBase)
public:
    typedef CArray<CZaraGanttConnection*, CZaraGanttConnection*> LinkArray;

    CZaraGanttItemStorageBase() = default;
    CZaraGanttItemStorageBase(const CZaraGanttItemStorageBase&) = delete;
    CZaraGanttItemStorageBase& operator=(const CZaraGanttItemStorageBase&) = delete;

    void Serialize(CArchive& ar) override;

    // The collection (empty in the base), in the order of the table a chart
    // built on it relies on; the chart gives the unnamed ones their sense.
    virtual POSITION GetHeadPosition() const { return nullptr; }
    virtual CZaraGanttItem* GetAt(POSITION /*pos*/) const { return nullptr; }
    virtual CZaraGanttItem* GetNext(POSITION& /*pos*/) const { return nullptr; }
    virtual CZaraGanttItem* GetPrev(POSITION& /*pos*/) const { return nullptr; }
    virtual BOOL Contains(const CZaraGanttItem* /*pItem*/) const { return FALSE; }
    virtual int IndexOf(const CZaraGanttItem* /*pItem*/) const { return -1; }
    virtual CZaraGanttItem* GetItem(int /*nIndex*/) const { return nullptr; }
    virtual int GetCount() const { return 0; }
    // The links leaving and reaching an item.
    virtual void GetLinksFrom(const CZaraGanttItem* /*pItem*/, LinkArray& arLinks) const { arLinks.RemoveAll(); }
    virtual void GetLinksTo(const CZaraGanttItem* /*pItem*/, LinkArray& arLinks) const { arLinks.RemoveAll(); }
    virtual void GetLinks(LinkArray& arLinks) const { arLinks.RemoveAll(); }
    // Answers the number of links removed.
    virtual int RemoveItemLinks(CZaraGanttItem* /*pItem*/) { return 0; }
    virtual CZaraGanttConnection* AddLink(CZaraGanttItem* /*pSource*/, CZaraGanttItem* /*pTarget*/, int /*nType*/)
    {
        return nullptr;
    }
    virtual CZaraGanttConnection* FindLink(const CZaraGanttItem* /*pSource*/, const CZaraGanttItem* /*pTarget*/) const
    {
        return nullptr;
    }
    virtual int RemoveLink(CZaraGanttItem* /*pSource*/, CZaraGanttItem* /*pTarget*/) { return 0; }
    // The first item with the key, or null.
    virtual CZaraGanttItem* FindByKey(DWORD dwKey) const;
    virtual void OnItemChanged(CZaraGanttItem* pItem, DWORD dwFlags);
    virtual void OnAllItemsChanged(DWORD dwFlags);
    virtual void AddItem(CZaraGanttItem* /*pItem*/) {}
    virtual void InsertItem(int /*nIndex*/, CZaraGanttItem* /*pItem*/) {}
    virtual void MoveItem(int /*nFrom*/, int /*nTo*/) {}
    virtual void RemoveItem(CZaraGanttItem* /*pItem*/) {}
    virtual void RemoveAt(int /*nIndex*/) {}
    virtual void SortItems() {}

    // Removes and deletes the items first..last, with their links; the
    // owner hears before and after. A range outside the items is ignored.
    // An owner that removes items itself when told they are about to go
    // leaves only what still stands of the range to remove (one item: only
    // when it is still at its index). FALSE when the owner deleted the
    // storage in a notice: the caller touches it no more.
    BOOL RemoveItems(int nFirst, int nLast);
    BOOL RemoveAll();

    void SetOwnerWindow(CWnd* pWnd) { m_pWndOwner = pWnd; }
    CWnd* GetOwnerWindow() const { return m_pWndOwner; }

protected:
    void NotifyItem(int nAction, CZaraGanttItem* pItem, int nIndex, DWORD dwFlags);
    void NotifyRange(int nAction, int nFirst, int nLast, DWORD dwFlags, CZaraGanttItem* pItem = nullptr);

    CWnd* m_pWndOwner = nullptr;  // not owned
    // Tells a removal or a load that the owner deleted the storage in a notice.
    CZaraLifeline m_lifeline;
};
