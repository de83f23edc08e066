#include "CZaraGridCache.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridRow.h"

#include <algorithm>
#include <climits>

CZaraGridCache::~CZaraGridCache() { CleanUp(); }

long long CZaraGridCache::PageEnd(const CZaraGridCachePageInfo& info)
{
    // A page near the top of the int range may reach past it.
    return (long long)info.nFirst + info.nCount;
}

CZaraGridRow* CZaraGridCache::GetCachedRow(int nIndex)
{
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        CZaraGridCachePageInfo& info = m_lstPages.GetNext(pos);
        if (nIndex >= info.nFirst && nIndex < PageEnd(info)) {
            info.bUsed = TRUE;
            return info.pPage->GetAt(nIndex - info.nFirst);
        }
    }
    return nullptr;
}

CZaraGridRow* CZaraGridCache::FindCachedRow(int nIndex) const
{
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridCachePageInfo& info = m_lstPages.GetNext(pos);
        if (nIndex >= info.nFirst && nIndex < PageEnd(info))
            return info.pPage->GetAt(nIndex - info.nFirst);
    }
    return nullptr;
}

namespace grid_cache_impl {

// Takes the entry out of the list; false when it was not there.
template <class T>
bool TakeOut(std::vector<T*>& list, T* p)
{
    const auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace grid_cache_impl

BOOL CZaraGridCache::AddCachedRow(int nIndex, CZaraGridRow* pRow)
{
    if (nIndex < 0)
        return FALSE;
    int nAfter = m_nPageSize;
    int nBeforeLimit = std::max(0, nIndex - m_nPageSize);
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        CZaraGridCachePageInfo& info = m_lstPages.GetNext(pos);
        const int nOffset = nIndex - info.nFirst;
        if (nOffset >= 0 && nOffset < info.nCount) {
            info.bUsed = TRUE;
            CZaraGridRow* pOld = info.pPage->GetAt(nOffset);
            // The new row is in place before the old one's user hears of
            // it: the handler may empty the cache, page and all.
            info.pPage->SetAt(nOffset, pRow);
            if (pOld != pRow && pOld != nullptr) {
                if (m_onFreeRow) {
                    // The handler may end an edit whose cell closes the grid,
                    // and the cache with it: its clean-up lets the old row
                    // go then, and nothing here is read any more.
                    m_freeingRows.push_back(pOld);
                    const CZaraAliveCheck alive(m_lifeline);
                    m_onFreeRow(pOld);
                    if (alive.IsGone())
                        return FALSE;
                    if (!grid_cache_impl::TakeOut(m_freeingRows, pOld))
                        return TRUE;
                }
                // The cache owns what it held; a screen reader may hold it too.
                CZaraGridRow::Discard(pOld);
            }
            return TRUE;
        }
        if (nOffset >= info.nCount && PageEnd(info) > nBeforeLimit)
            nBeforeLimit = (int)std::min(PageEnd(info), (long long)nIndex);
        else if (nOffset < 0 && nOffset + m_nPageSize >= 0)
            nAfter = std::min(nAfter, info.nFirst - nIndex);
    }
    int nBack = 0;
    if (nAfter < m_nPageSize && nBeforeLimit < nIndex)
        nBack = std::min(m_nPageSize - nAfter, nIndex - nBeforeLimit);
    auto* pPage = new CArray<CZaraGridRow*, CZaraGridRow*>;
    pPage->SetSize(nBack + nAfter);
    for (INT_PTR i = 0; i < pPage->GetSize(); i++)
        pPage->SetAt(i, nullptr);
    AddPage(pPage, nIndex - nBack);
    m_lstPages.GetHead().bUsed = TRUE;
    pPage->SetAt(nBack, pRow);
    // A trim that closed the grid took the cache along: nothing to read.
    TrimPages();
    return TRUE;
}

void CZaraGridCache::AddPage(CArray<CZaraGridRow*, CZaraGridRow*>* pPage, int nFirst)
{
    CZaraGridCachePageInfo info;
    info.nFirst = nFirst;
    info.nCount = (int)pPage->GetSize();
    info.pPage = pPage;
    info.bUsed = FALSE;
    m_lstPages.AddHead(info);
}

BOOL CZaraGridCache::FreePage(CArray<CZaraGridRow*, CZaraGridRow*>* pPage)
{
    using grid_cache_impl::TakeOut;
    if (pPage == nullptr)
        return TRUE;
    if (std::find(m_freeingPages.begin(), m_freeingPages.end(), pPage) == m_freeingPages.end())
        m_freeingPages.push_back(pPage);
    // The handler may end an edit whose cell closes the grid, and the cache
    // with it: the grid's clean-up then drops what is left, this row too.
    const CZaraAliveCheck alive(m_lifeline);
    for (INT_PTR i = pPage->GetSize() - 1; i >= 0; i--) {
        CZaraGridRow* pRow = pPage->GetAt(i);
        if (pRow == nullptr)
            continue;
        pPage->SetAt(i, nullptr);
        if (m_onFreeRow) {
            m_freeingRows.push_back(pRow);
            m_onFreeRow(pRow);
            if (alive.IsGone())
                return FALSE;
            // A clean-up the handler asked for let the row go, and the page.
            const bool bStillHeld = TakeOut(m_freeingRows, pRow);
            if (bStillHeld)
                CZaraGridRow::Discard(pRow);
            if (std::find(m_freeingPages.begin(), m_freeingPages.end(), pPage) == m_freeingPages.end())
                return TRUE;
        } else {
            CZaraGridRow::Discard(pRow);
        }
    }
    TakeOut(m_freeingPages, pPage);
    delete pPage;
    return TRUE;
}

BOOL CZaraGridCache::TrimPages()
{
    while (m_lstPages.GetCount() > m_nMaxPages) {
        CZaraGridCachePageInfo info = m_lstPages.RemoveTail();
        if (!info.bUsed) {
            if (!FreePage(info.pPage))
                return FALSE;
        } else {
            info.bUsed = FALSE;
            m_lstPages.AddHead(info);
        }
    }
    return TRUE;
}

BOOL CZaraGridCache::CleanUp()
{
    while (!m_lstPages.IsEmpty()) {
        CZaraGridCachePageInfo info = m_lstPages.RemoveTail();
        if (!FreePage(info.pPage))
            return FALSE;
    }
    // Pages and rows a handler up the stack is still telling.
    while (!m_freeingPages.empty())
        if (!FreePage(m_freeingPages.back()))
            return FALSE;
    while (!m_freeingRows.empty()) {
        CZaraGridRow* pRow = m_freeingRows.back();
        m_freeingRows.pop_back();
        CZaraGridRow::Discard(pRow);
    }
    return TRUE;
}

void CZaraGridCache::ForEachRow(const std::function<void(int nIndex, CZaraGridRow* pRow)>& onRow) const
{
    if (!onRow)
        return;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridCachePageInfo& info = m_lstPages.GetNext(pos);
        // A page near the top of the int range holds no slot past it.
        const INT_PTR nSlots =
            (INT_PTR)std::min<long long>(info.pPage->GetSize(), (long long)INT_MAX - info.nFirst + 1);
        for (INT_PTR i = 0; i < nSlots; i++)
            if (CZaraGridRow* pRow = info.pPage->GetAt(i))
                onRow(info.nFirst + (int)i, pRow);
    }
}

std::vector<std::pair<int, int>> CZaraGridCache::GetPageRanges() const
{
    std::vector<std::pair<int, int>> ranges;
    for (POSITION pos = m_lstPages.GetHeadPosition(); pos != nullptr;) {
        const CZaraGridCachePageInfo& info = m_lstPages.GetNext(pos);
        ranges.emplace_back(info.nFirst, info.nCount);
    }
    return ranges;
}
