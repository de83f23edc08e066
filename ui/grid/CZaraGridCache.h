#pragma once
// The rows a virtual grid has built, in a few pages of consecutive row
// indexes; each page owns its rows. Too many pages drop an old one that
// nobody read since the last trim looked at it (a second chance), so memory
// stays near maximum pages x page size rows however many rows there are.

#include "afxwin.h"
#include "afxtempl.h"
#include "CZaraLifeline.h"

#include <functional>
#include <utility>
#include <vector>

class CZaraGridRow;

struct CZaraGridCachePageInfo {
    int nFirst = 0;
    int nCount = 0;
    CArray<CZaraGridRow*, CZaraGridRow*>* pPage = nullptr;  // owned
    BOOL bUsed = FALSE;
};

class CZaraGridCache : public CObject {
public:
    CZaraGridCache() = default;
    ~CZaraGridCache() override;
    CZaraGridCache(const CZaraGridCache&) = delete;
    CZaraGridCache& operator=(const CZaraGridCache&) = delete;

    // The row of an index, or null when not built (or dropped).
    CZaraGridRow* GetCachedRow(int nIndex);
    // The row of an index as GetCachedRow, but no use of its page.
    CZaraGridRow* FindCachedRow(int nIndex) const;
    // Keeps the row (owned from now on); FALSE for a negative index, and
    // when the free-row handler, told of a row replaced, closed the grid
    // that holds the cache (the row went with it). The handler may run
    // before this returns, for rows that make room or a row replaced; if it
    // empties the cache the new row goes as well, so look it up again
    // before using it.
    BOOL AddCachedRow(int nIndex, CZaraGridRow* pRow);
    // Drops every page with its rows, those of a page being dropped as
    // well. FALSE when the free-row handler closed the grid that holds the
    // cache: nothing more is done then.
    BOOL CleanUp();

    int GetPageSize() const { return m_nPageSize; }
    void SetPageSize(int nSize) { m_nPageSize = nSize > 0 ? nSize : 1; }
    int GetMaxPages() const { return m_nMaxPages; }
    void SetMaxPages(int nPages) { m_nMaxPages = nPages > 0 ? nPages : 1; }
    int GetPageCount() const { return (int)m_lstPages.GetCount(); }
    // Called with each row just before the cache lets go of it (it is
    // deleted, or cut off while a screen reader holds it: CZaraGridRow::
    // Discard), so that its user can forget the pointer.
    void SetFreeRowHandler(std::function<void(CZaraGridRow*)> handler) { m_onFreeRow = std::move(handler); }
    // Every row held, with its index. Unlike GetCachedRow this is no use of
    // a page: a walk over all rows must not save old pages from trimming.
    void ForEachRow(const std::function<void(int nIndex, CZaraGridRow* pRow)>& onRow) const;
    // The pages from the most recent: first index and row count. A page
    // near the top of the int range may reach past it: add in 64 bits.
    std::vector<std::pair<int, int>> GetPageRanges() const;

protected:
    void AddPage(CArray<CZaraGridRow*, CZaraGridRow*>* pPage, int nFirst);
    // The rows of a page off the list, each told to the free-row handler
    // before it goes. The page and the row being told stay within reach of
    // CleanUp meanwhile, so that a clean-up the handler causes (the grid
    // closing) drops them without telling them twice; FALSE when the cache
    // went with the grid.
    BOOL FreePage(CArray<CZaraGridRow*, CZaraGridRow*>* pPage);
    BOOL TrimPages();
    // One past the page's last index.
    static long long PageEnd(const CZaraGridCachePageInfo& info);

    int m_nPageSize = 150;
    int m_nMaxPages = 5;
    CList<CZaraGridCachePageInfo, const CZaraGridCachePageInfo&> m_lstPages{10};
    std::function<void(CZaraGridRow*)> m_onFreeRow;
    // Pages whose rows are being told to the free-row handler (owned), and
    // the rows told but not yet let go (owned).
    std::vector<CArray<CZaraGridRow*, CZaraGridRow*>*> m_freeingPages;
    std::vector<CZaraGridRow*> m_freeingRows;
    // The free-row handler may close the grid that holds the cache.
    CZaraLifeline m_lifeline;
};
