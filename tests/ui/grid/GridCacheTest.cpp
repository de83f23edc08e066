// The page cache of a virtual grid: pages of consecutive rows, placed
// around the rows already there, trimmed with a second chance.
#include "CZaraGridCache.h"
#include "CZaraGridRow.h"
#include "KeptMemory.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// Rows that say when they go.
std::set<int> g_deleted;

class CountedRow : public CZaraGridRow {
public:
    explicit CountedRow(int nIndex) : CZaraGridRow(0), m_nIndex(nIndex) {}
    ~CountedRow() override { g_deleted.insert(m_nIndex); }
    int m_nIndex;
};

using Ranges = std::vector<std::pair<int, int>>;

class GridCache : public ::testing::Test {
protected:
    void SetUp() override { g_deleted.clear(); }
    void Add(int nIndex) { ASSERT_TRUE(cache.AddCachedRow(nIndex, new CountedRow(nIndex))); }
    CZaraGridCache cache;
};

TEST_F(GridCache, PagesFollowOnAndReachBackBeforeAFollowingPage)
{
    for (int i = 0; i <= 150; i++)
        Add(i);
    EXPECT_EQ((Ranges{{150, 150}, {0, 150}}), cache.GetPageRanges());
    EXPECT_EQ(149, static_cast<CountedRow*>(cache.GetCachedRow(149))->m_nIndex);
    EXPECT_EQ(nullptr, cache.GetCachedRow(151));  // covered, not built
    EXPECT_EQ(nullptr, cache.GetCachedRow(300));
    EXPECT_FALSE(cache.AddCachedRow(-1, nullptr));

    CZaraGridCache other;
    other.AddCachedRow(120, new CountedRow(120));
    other.AddCachedRow(100, new CountedRow(100));
    EXPECT_EQ((Ranges{{0, 120}, {120, 150}}), other.GetPageRanges());
    EXPECT_EQ(100, static_cast<CountedRow*>(other.GetCachedRow(100))->m_nIndex);

    // A replaced row goes; the cache adds no page for it.
    other.AddCachedRow(100, new CountedRow(1000));
    EXPECT_EQ(1u, g_deleted.count(100));
    EXPECT_EQ(2, other.GetPageCount());
}

TEST_F(GridCache, TrimsToItsPagesGivingReadPagesASecondChance)
{
    for (int nPage = 0; nPage < 5; nPage++)
        Add(nPage * 150);
    EXPECT_EQ(5, cache.GetPageCount());
    EXPECT_TRUE(g_deleted.empty());

    Add(5 * 150);  // a sixth page: the oldest goes with its row
    EXPECT_EQ(5, cache.GetPageCount());
    EXPECT_EQ((std::set<int>{0}), g_deleted);
    EXPECT_EQ(nullptr, cache.GetCachedRow(0));

    ASSERT_NE(nullptr, cache.GetCachedRow(150));  // read: survives the next trim
    Add(6 * 150);
    EXPECT_EQ(5, cache.GetPageCount());
    EXPECT_EQ((std::set<int>{0, 300}), g_deleted);
    EXPECT_NE(nullptr, cache.GetCachedRow(150));

    cache.CleanUp();
    EXPECT_EQ(0, cache.GetPageCount());
    EXPECT_EQ((std::set<int>{0, 150, 300, 450, 600, 750, 900}), g_deleted);
    cache.CleanUp();  // nothing left: nothing happens
}

// Pages at the top of the int range reach past it: their rows are found
// there like anywhere else, and a second row goes into the same page.
TEST_F(GridCache, PagesAtTheTopOfTheIntRangeFindTheirRows)
{
    struct Case {
        int nIndex;
        int nNext;  // a second row, in the same page
    };
    const Case cases[] = {
        {INT_MAX - 150, INT_MAX - 1},  // the page ends at the limit
        {INT_MAX - 149, INT_MAX - 1},
        {INT_MAX - 10, INT_MAX - 5},
        {INT_MAX - 1, INT_MAX},
        {INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nIndex);
        g_deleted.clear();
        CZaraGridCache limit;
        auto* pRow = new CountedRow(c.nIndex);
        ASSERT_TRUE(limit.AddCachedRow(c.nIndex, pRow));
        EXPECT_EQ(pRow, limit.GetCachedRow(c.nIndex));
        EXPECT_EQ(nullptr, limit.GetCachedRow(c.nIndex - 1));
        if (c.nNext != c.nIndex) {
            auto* pNext = new CountedRow(c.nNext);
            ASSERT_TRUE(limit.AddCachedRow(c.nNext, pNext));
            EXPECT_EQ(1, limit.GetPageCount());
            EXPECT_EQ(pNext, limit.GetCachedRow(c.nNext));
            EXPECT_EQ(pRow, limit.GetCachedRow(c.nIndex));
        }
        EXPECT_TRUE(g_deleted.empty());
    }
}

// The user of a replaced row may empty the cache when told it goes: the new
// row goes with the cache and the old one goes once.
TEST_F(GridCache, AReplacedRowsUserMayEmptyTheCache)
{
    Add(100);
    Add(101);
    std::vector<int> told;
    cache.SetFreeRowHandler([this, &told](CZaraGridRow* pRow) {
        told.push_back(static_cast<CountedRow*>(pRow)->m_nIndex);
        cache.CleanUp();
    });
    auto* pNew = new CountedRow(1000);
    ASSERT_TRUE(cache.AddCachedRow(100, pNew));
    EXPECT_EQ((std::vector<int>{100, 101, 1000}), told);
    EXPECT_EQ(0, cache.GetPageCount());
    EXPECT_EQ(nullptr, cache.FindCachedRow(100));
    EXPECT_EQ((std::set<int>{100, 101, 1000}), g_deleted);
}

// A free-row handler that ends the cache, as a grid closed from it ends its
// own: the trim stops, reads nothing of the cache, and every row goes once.
TEST_F(GridCache, AFreeRowHandlerThatEndsTheCacheStopsTheTrim)
{
    test_kept::KeptRelease release;
    auto* pCache = new test_kept::KeptDelete<CZaraGridCache>;
    pCache->SetPageSize(10);
    pCache->SetMaxPages(1);
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(pCache->AddCachedRow(i, new CountedRow(i)));
    std::vector<int> told;
    pCache->SetFreeRowHandler([pCache, &told](CZaraGridRow* pRow) {
        told.push_back(static_cast<CountedRow*>(pRow)->m_nIndex);
        // The grid lets go of its handler before its cache goes.
        CZaraGridCache* pEnded = pCache;
        pEnded->SetFreeRowHandler(nullptr);
        delete pEnded;
    });
    // A second page: the first one goes, its last row told first.
    EXPECT_TRUE(pCache->AddCachedRow(20, new CountedRow(20)));
    EXPECT_EQ((std::vector<int>{2}), told);
    EXPECT_EQ((std::set<int>{0, 1, 2, 20}), g_deleted);
    EXPECT_TRUE(test_kept::KeptUntouched());
}

}  // namespace
