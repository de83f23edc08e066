/*
 * Checks how the command manager keeps command images, menu user images and the list of commands
 * without images, and how the latter two travel through the registry. The manager is one shared
 * instance, so the fixture empties it around a test, while a scratch key holds the stored values.
 * Storage tests compare exact bytes or plant damaged ones, then load and look at what the manager
 * holds. In a load the command list comes before the menu images, and a failure in the list keeps
 * the images from being read.
 */
#include "CZaraCommandManager.h"
#include "RegistryScratchKey.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

class CommandManagerTest : public ::testing::Test {
protected:
    // State lives in the singleton, not in the fixture, so without a reset on both sides one
    // test's images would show up in the next.
    void SetUp() override { Manager().ResetAll(); }
    void TearDown() override { Manager().ResetAll(); }
    static CZaraCommandManager& Manager() { return *CZaraCommandManager::GetInstance(); }
    // The path handed to the manager ends in a backslash; the values are then found under
    // DIZCommandManager below it.
    CString Path() const { return m_key.Path() + L"\\"; }
    RegistryScratchKey m_key;
};

TEST_F(CommandManagerTest, StandardAndUserImagesExcludeEachOther)
{
    CZaraCommandManager& m = Manager();
    EXPECT_EQ(&m, CZaraCommandManager::GetInstance());
    m.SetCmdImage(100, 3, FALSE);
    m.SetCmdImage(100, 9, TRUE);  // has a standard image: ignored
    EXPECT_EQ(3, m.GetCmdImage(100, FALSE));
    EXPECT_EQ(-1, m.GetCmdImage(100, TRUE));

    m.SetCmdImage(200, 4, TRUE);
    m.SetCmdImage(200, 5, FALSE);  // has a user image: ignored
    m.SetCmdImage(200, 6, TRUE);   // same map: overwritten
    EXPECT_EQ(6, GetCmdImage(200, TRUE));
    EXPECT_EQ(-1, GetCmdImage(200, FALSE));
    m.ClearUserCmdImage(200);
    EXPECT_EQ(-1, m.GetCmdImage(200, TRUE));

    // The ids 0 and -1 are refused as commands, so nothing is stored and the lookup gives the "no
    // image" answer, -1.
    m.SetCmdImage(0, 1, FALSE);
    m.SetCmdImage(static_cast<UINT>(-1), 1, FALSE);
    EXPECT_EQ(-1, m.GetCmdImage(0, FALSE));
    EXPECT_EQ(-1, m.GetCmdImage(static_cast<UINT>(-1), FALSE));
}

TEST_F(CommandManagerTest, MenuImagesAreSwitchedPerCommand)
{
    CZaraCommandManager& m = Manager();
    m.EnableMenuItemImage(10, FALSE);
    // Disabling twice must leave one entry, because the list is saved with its count.
    m.EnableMenuItemImage(10, FALSE);
    EXPECT_EQ(1, m.GetCommandsWithoutImages().GetCount());
    EXPECT_TRUE(m.IsMenuItemWithoutImage(10));

    m.EnableMenuItemImage(10, TRUE, 7);
    EXPECT_FALSE(m.IsMenuItemWithoutImage(10));
    EXPECT_EQ(7, m.GetMenuUserImage(10));
    // An image index of -1 removes the stored user image instead of storing -1 as an index.
    m.EnableMenuItemImage(10, TRUE, -1);
    EXPECT_EQ(-1, m.GetMenuUserImage(10));
    m.EnableMenuItemImage(10, TRUE, 8);
    // Disabling a command also drops its user image, here 8, so a command is never left in both
    // collections.
    m.EnableMenuItemImage(10, FALSE);
    EXPECT_EQ(-1, m.GetMenuUserImage(10));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(10));
}

TEST_F(CommandManagerTest, MenuStateIsStoredAsArchiveImages)
{
    CZaraCommandManager& m = Manager();
    m.EnableMenuItemImage(0x101, FALSE);
    m.EnableMenuItemImage(0x10203, FALSE);
    m.EnableMenuItemImage(0x55, TRUE, 4);
    ASSERT_TRUE(m.SaveState(Path()));

    Bytes bytes;
    DWORD dwType = 0;
    ASSERT_TRUE(m_key.GetRaw(L"CommandsWithoutImages", bytes, &dwType, L"DIZCommandManager"));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // A 16-bit count comes first, then 32-bit command ids, low byte first: 2, 0x101, 0x10203.
    EXPECT_EQ((Bytes{2, 0, 0x01, 0x01, 0, 0, 0x03, 0x02, 0x01, 0}), bytes);
    ASSERT_TRUE(m_key.GetRaw(L"MenuUserImages", bytes, nullptr, L"DIZCommandManager"));
    // Here the count is followed by pairs of 32-bit command and image: one pair, 0x55 with 4.
    EXPECT_EQ((Bytes{1, 0, 0x55, 0, 0, 0, 4, 0, 0, 0}), bytes);

    // Loading twice neither duplicates the list nor loses the images.
    m.ResetAll();
    // A command that is not in the stored list shows that loading replaces the list rather than
    // adding to it.
    m.EnableMenuItemImage(0x999, FALSE);
    ASSERT_TRUE(m.LoadState(Path()));
    ASSERT_TRUE(m.LoadState(Path()));
    EXPECT_EQ(2, m.GetCommandsWithoutImages().GetCount());
    EXPECT_TRUE(m.IsMenuItemWithoutImage(0x101));
    EXPECT_TRUE(m.IsMenuItemWithoutImage(0x10203));
    EXPECT_FALSE(m.IsMenuItemWithoutImage(0x999));
    EXPECT_EQ(4, m.GetMenuUserImage(0x55));
}

TEST_F(CommandManagerTest, DamagedValuesFailWithAnEmptyList)
{
    CZaraCommandManager& m = Manager();
    // The count promises three ids, but one whole id and a single byte follow. The id already read
    // and the earlier 0x999 must both be gone afterwards.
    m_key.SetRaw(L"CommandsWithoutImages", REG_BINARY, Bytes{3, 0, 1, 0, 0, 0, 2}, L"DIZCommandManager");
    m_key.SetRaw(L"MenuUserImages", REG_BINARY, Bytes{1, 0, 0x55, 0, 0, 0, 4, 0, 0, 0}, L"DIZCommandManager");
    m.EnableMenuItemImage(0x999, FALSE);
    EXPECT_FALSE(m.LoadState(Path()));
    EXPECT_TRUE(m.GetCommandsWithoutImages().IsEmpty());
    EXPECT_EQ(-1, m.GetMenuUserImage(0x55));

    EXPECT_FALSE(m.LoadState(m_key.Sub(L"missing\\")));
}

// A damaged "MenuUserImages" fails the load; the entries read before the
// damage are added to the images held, and nothing after it.
TEST_F(CommandManagerTest, DamagedMenuImagesKeepTheEntriesBeforeTheDamage)
{
    using Images = std::vector<std::pair<UINT, int>>;  // command, menu user image (-1 none)
    // The count says 3 while two pairs follow, so reading the third pair must fail wherever the
    // tail ends.
    const Bytes kTwoEntries = {3, 0, 0x55, 0, 0, 0, 4, 0, 0, 0, 0x66, 0, 0, 0, 5, 0, 0, 0};
    auto twoEntriesAnd = [&kTwoEntries](Bytes tail) {
        Bytes bytes = kTwoEntries;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const struct {
        const char* name;
        Bytes bytes;
        Images images;
    } kCases[] = {
        {"ends after two entries", twoEntriesAnd({}), {{0x55, 4}, {0x66, 5}, {0x77, -1}, {0x44, 2}}},
        {"a key cut short", twoEntriesAnd({0x77, 0}), {{0x55, 4}, {0x66, 5}, {0x77, -1}, {0x44, 2}}},
        {"an image cut short", twoEntriesAnd({0x77, 0, 0, 0, 6}), {{0x55, 4}, {0x66, 5}, {0x77, -1}, {0x44, 2}}},
        {"a key cut short after one entry",
         {2, 0, 0x55, 0, 0, 0, 4, 0, 0, 0, 0x66},
         {{0x55, 4}, {0x66, -1}, {0x44, 2}}},
    };
    CZaraCommandManager& m = Manager();
    m_key.SetRaw(L"CommandsWithoutImages", REG_BINARY, Bytes{1, 0, 7, 0, 0, 0}, L"DIZCommandManager");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Without this reset, 0x66 would still have image 5 from the case before and hide that the
        // last case never reads it.
        m.ResetAll();
        // Set before the load and absent from the stored bytes, so it must survive as 2.
        m.EnableMenuItemImage(0x44, TRUE, 2);
        m_key.SetRaw(L"MenuUserImages", REG_BINARY, c.bytes, L"DIZCommandManager");
        EXPECT_FALSE(m.LoadState(Path()));
        EXPECT_TRUE(m.IsMenuItemWithoutImage(7));
        Images images;
        for (const auto& expected : c.images)
            images.emplace_back(expected.first, m.GetMenuUserImage(expected.first));
        EXPECT_EQ(c.images, images);
    }
}

}  // namespace
