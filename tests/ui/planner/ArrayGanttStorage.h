/*
 * Implements the item storage interface over two pointer arrays, one for items and one for links.
 * Callers walk the items by position or index, and each added item is told which storage it
 * belongs to. Whatever is still in the arrays at destruction is deleted, links before items.
 */
#pragma once
// A Gantt storage over an array, shared by the planner tests and the
// mutation run (tests/fuzz), which load items into it.

#include "CZaraGanttConnection.h"
#include "CZaraGanttItem.h"
#include "CZaraGanttItemStorageBase.h"

#include <vector>

// A storage that keeps its items in an array and owns them and its links,
// as an application's storage does.
class ArrayGanttStorageBase : public CZaraGanttItemStorageBase {
public:
    ~ArrayGanttStorageBase() override
    {
        for (INT_PTR i = 0; i < m_links.GetSize(); i++)
            delete m_links[i];
        for (INT_PTR i = 0; i < m_items.GetSize(); i++)
            delete m_items[i];
    }
    POSITION GetHeadPosition() const override
    {
        return m_items.IsEmpty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
    }
    CZaraGanttItem* GetNext(POSITION& pos) const override
    {
        // A position is the index plus one, so that null is free to mean the end: three items give
        // 1, 2, 3, then null. The position passed in must not be null.
        const INT_PTR i = reinterpret_cast<INT_PTR>(pos) - 1;
        pos = i + 1 < m_items.GetSize() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
        return m_items[i];
    }
    int IndexOf(const CZaraGanttItem* pItem) const override
    {
        for (INT_PTR i = 0; i < m_items.GetSize(); i++)
            if (m_items[i] == pItem)
                return static_cast<int>(i);
        return -1;
    }
    CZaraGanttItem* GetItem(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < m_items.GetSize() ? m_items[nIndex] : nullptr;
    }
    int GetCount() const override { return static_cast<int>(m_items.GetSize()); }
    // Only the pointers are copied; the links still belong to the storage.
    void GetLinks(LinkArray& arLinks) const override { arLinks.Copy(m_links); }
    int RemoveItemLinks(CZaraGanttItem* pItem) override
    {
        int n = 0;
        // Walking backwards keeps the remaining indexes valid, since RemoveAt moves later links
        // down.
        for (INT_PTR i = m_links.GetSize() - 1; i >= 0; i--) {
            if (m_links[i]->m_pSourceItem == pItem || m_links[i]->m_pDestItem == pItem) {
                delete m_links[i];
                m_links.RemoveAt(i);
                n++;
            }
        }
        return n;
    }
    CZaraGanttConnection* AddLink(CZaraGanttItem* pSource, CZaraGanttItem* pTarget, int nType) override
    {
        auto* pLink = new CZaraGanttConnection(pSource, pTarget, nType);
        m_links.Add(pLink);
        return pLink;
    }
    void AddItem(CZaraGanttItem* pItem) override
    {
        pItem->SetStorage(this);
        m_items.Add(pItem);
    }
    void RemoveItem(CZaraGanttItem* pItem) override
    {
        const int i = IndexOf(pItem);
        if (i >= 0)
            RemoveAt(i);
    }
    void RemoveAt(int nIndex) override
    {
        // Each removed index is recorded in call order for tests to inspect. The item is taken out
        // but not deleted, and the destructor no longer reaches it. Its links stay until
        // RemoveItemLinks is called.
        removedAt.push_back(nIndex);
        m_items.RemoveAt(nIndex);
    }

    std::vector<int> removedAt;

private:
    CArray<CZaraGanttItem*, CZaraGanttItem*> m_items;
    LinkArray m_links;
};
