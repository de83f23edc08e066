// The command usage statistic: what it counts, when a command is frequent,
// and its archive.

#include "CCmdUsageCount.h"
#include "ToolbarTestSupport.h"

namespace {

class UsageCountTest : public ToolbarTest {
protected:
    void TearDown() override
    {
        CZaraToolBar::m_lstBasicCommands.RemoveAll();
        ToolbarTest::TearDown();
    }
    // The statistic with these uses of command 1 and the rest spread over 2.
    static void Fill(CCmdUsageCount& usage, UINT nOfOne, UINT nTotal)
    {
        for (UINT i = 0; i < nOfOne; ++i)
            usage.AddCmd(1);
        for (UINT i = nOfOne; i < nTotal; ++i)
            usage.AddCmd(2);
    }
};

// Counts loaded from an archive written by hand: total, then the pairs.
void LoadCounts(CCmdUsageCount& usage, UINT nTotal, std::initializer_list<std::pair<UINT, UINT>> pairs)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(nTotal);
        ar.WriteCount(pairs.size());
        for (const auto& pair : pairs)
            ar << static_cast<DWORD>(pair.first) << static_cast<DWORD>(pair.second);
        ar.Close();
    }
    Load(usage, Bytes(file));
}

}  // namespace

TEST_F(UsageCountTest, WhatIsCounted)
{
    CZaraToolBar::AddBasicCommand(7);
    CZaraToolBar::AddBasicCommand(7);
    EXPECT_EQ(1, CZaraToolBar::m_lstBasicCommands.GetCount());

    struct Case {
        UINT uiCmd;
        BOOL bCustomizing;
        bool bCounted;
    };
    const Case kCases[] = {
        {100, FALSE, true},   {100, TRUE, false},     {0, FALSE, false},     {0xFFFFFFFF, FALSE, false},
        {7, FALSE, false},    {0xF020, FALSE, false}, {0xE115, FALSE, false}, {0xE21F, FALSE, false},
        {0xFF00, FALSE, false}, {0x80000000, FALSE, true},
    };
    for (const Case& c : kCases) {
        CCmdUsageCount usage;
        CZaraToolBar::m_bCustomizeMode = c.bCustomizing;
        usage.AddCmd(c.uiCmd);
        CZaraToolBar::m_bCustomizeMode = FALSE;
        EXPECT_EQ(c.bCounted ? 1u : 0u, usage.GetCount(c.uiCmd)) << std::hex << c.uiCmd;
        EXPECT_EQ(c.bCounted ? 1u : 0u, usage.GetTotalUsage()) << std::hex << c.uiCmd;
    }
}

TEST_F(UsageCountTest, FrequentMeansAboveFivePercent)
{
    struct Case {
        UINT nOfOne;
        UINT nTotal;
        bool bFrequent;
    };
    const Case kCases[] = {{10, 200, false}, {11, 200, false}, {12, 200, true}, {1, 1, true}, {0, 10, false}};
    for (const Case& c : kCases) {
        CCmdUsageCount usage;
        Fill(usage, c.nOfOne, c.nTotal);
        EXPECT_EQ(c.bFrequent, usage.IsFrequentlyUsed(1) != FALSE) << c.nOfOne << "/" << c.nTotal;
    }
    CCmdUsageCount fresh;
    EXPECT_FALSE(fresh.IsFrequentlyUsed(1));
    EXPECT_TRUE(fresh.HasEnoughData());
}

TEST_F(UsageCountTest, LargeCountsDoNotWrap)
{
    // 43,000,000 of 100,000,000 uses: 43 %. Multiplied by 100 in 32 bits
    // the count wraps round to a share of 0 %.
    CCmdUsageCount usage;
    LoadCounts(usage, 100000000, {{1, 43000000}, {2, 4000000}});
    EXPECT_TRUE(usage.IsFrequentlyUsed(1));
    EXPECT_FALSE(usage.IsFrequentlyUsed(2));
}

// Every use adds one to its command's count and to the total: a stored
// count or total past the int range is held to it, so that the uses
// still to come go on counting rather than wrap round to none.
TEST_F(UsageCountTest, AStoredCountPastTheIntRangeIsHeldToIt)
{
    const struct {
        UINT nTotal, nCount, nTotalLoaded, nCountLoaded;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {0x80000000, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF},
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
        {100, 40, 100, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCount);
        CCmdUsageCount usage;
        LoadCounts(usage, c.nTotal, {{1, c.nCount}});
        EXPECT_EQ(c.nTotalLoaded, usage.GetTotalUsage());
        EXPECT_EQ(c.nCountLoaded, usage.GetCount(1));
        usage.AddCmd(1);
        EXPECT_EQ(c.nTotalLoaded + 1, usage.GetTotalUsage());
        EXPECT_EQ(c.nCountLoaded + 1, usage.GetCount(1));
        EXPECT_TRUE(usage.IsFrequentlyUsed(1));
    }
}

TEST_F(UsageCountTest, ArchiveOfCounts)
{
    CCmdUsageCount empty;
    const std::vector<BYTE> kEmpty = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(kEmpty, Store(empty));

    CCmdUsageCount usage;
    Fill(usage, 3, 5);
    const std::vector<BYTE> bytes = Store(usage);
    ASSERT_EQ(6u + 2 * 8, bytes.size());

    // Loading adds to what is there and keeps what the archive leaves out.
    CCmdUsageCount loaded;
    loaded.AddCmd(9);
    Load(loaded, bytes);
    EXPECT_EQ(3u, loaded.GetCount(1));
    EXPECT_EQ(2u, loaded.GetCount(2));
    EXPECT_EQ(1u, loaded.GetCount(9));
    EXPECT_EQ(5u, loaded.GetTotalUsage());

    loaded.Reset();
    EXPECT_EQ(0u, loaded.GetTotalUsage());
    EXPECT_EQ(0u, loaded.GetCount(1));
}

TEST_F(UsageCountTest, RarelyUsedCommands)
{
    // No basic commands: shortened menus are off and nothing is rare.
    EXPECT_FALSE(CZaraToolBar::IsCommandRarelyUsed(100));
    CZaraToolBar::AddBasicCommand(7);
    EXPECT_TRUE(CZaraToolBar::IsCommandRarelyUsed(100));
    EXPECT_FALSE(CZaraToolBar::IsCommandRarelyUsed(7));
    EXPECT_FALSE(CZaraToolBar::IsCommandRarelyUsed(0xF060));
    EXPECT_FALSE(CZaraToolBar::IsCommandRarelyUsed(17020));
    CZaraToolBar::AddCommandUsage(100);
    EXPECT_FALSE(CZaraToolBar::IsCommandRarelyUsed(100));
    g_CmdUsageCount.Reset();
}
