/*
 * Checks the views and the view-to-command map of the mouse manager, first in memory and then
 * through the registry. The storage tests save through one manager, look at the raw bytes, and
 * load them into another, or plant damaged bytes and load those, so the stored layout is pinned
 * down as well as the round trip. The manager publishes itself in a global and finds its default
 * key through the MFC application object, so the tests that depend on either one's lifetime end it
 * with an inner block.
 */
#include "CZaraMouseManager.h"
#include "RegistryScratchKey.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using Bytes = std::vector<BYTE>;

// Skips the 4-byte count and decodes the little-endian pairs of view id and command. Collecting
// them in a map keeps the comparison independent of the order in which they were written.
std::map<int, UINT> PairsOf(const Bytes& image)
{
    std::map<int, UINT> pairs;
    auto at = [&](size_t i) {
        // The top byte is widened before its shift, because a BYTE promotes to int and a high byte
        // such as 0xFF shifted by 24 would not fit there.
        return static_cast<DWORD>(image[i] | (image[i + 1] << 8) | (image[i + 2] << 16) |
                                  (static_cast<DWORD>(image[i + 3]) << 24));
    };
    // A trailing partial pair is left out: 20 bytes give pairs at offsets 4 and 12.
    for (size_t i = 4; i + 8 <= image.size(); i += 8)
        pairs[static_cast<int>(at(i))] = at(i + 4);
    return pairs;
}

TEST(MouseManager, PublishesItselfWhileItLives)
{
    {
        CZaraMouseManager manager;
        EXPECT_EQ(&manager, g_pMouseManager);
    }
    EXPECT_EQ(nullptr, g_pMouseManager);
}

TEST(MouseManager, ViewsAndTheirCommands)
{
    CZaraMouseManager manager;
    EXPECT_TRUE(manager.AddView(5, L"Grid", 300));
    EXPECT_TRUE(manager.AddView(6, L"Planner"));
    // Id and name must each be unique: here id 5 is taken, on the next line the name is.
    EXPECT_FALSE(manager.AddView(5, L"Other"));
    EXPECT_FALSE(manager.AddView(7, L"Grid"));
    EXPECT_EQ(5, manager.GetViewIdByName(L"Grid"));
    EXPECT_EQ(-1, manager.GetViewIdByName(L"Other"));
    EXPECT_EQ(300u, manager.GetViewIconId(5));
    EXPECT_EQ(0u, manager.GetViewIconId(6));
    CStringList names;
    // The stale entry would make the count below 3 if the list were appended to.
    names.AddTail(L"stale");
    manager.GetViewNames(names);
    ASSERT_EQ(2, names.GetCount());
    EXPECT_NE(nullptr, names.Find(L"Grid"));
    EXPECT_NE(nullptr, names.Find(L"Planner"));

    EXPECT_EQ(0u, manager.GetViewCommand(5));
    manager.SetViewCommand(5, 32771);
    EXPECT_EQ(32771u, manager.GetViewCommand(5));
    manager.SetViewCommand(5, 0);
    EXPECT_EQ(0u, manager.GetViewCommand(5));
}

TEST(MouseManager, StateRoundTripsAsAnArchiveImage)
{
    RegistryScratchKey key;
    {
        CZaraMouseManager manager;
        manager.SetViewCommand(5, 100);
        manager.SetViewCommand(-2, 0xFFFFFFF0u);
        // Saved with a trailing backslash and loaded without one, so both spellings must reach the
        // same key.
        ASSERT_TRUE(manager.SaveState(key.Path() + L"\\"));
    }
    Bytes image;
    DWORD dwType = 0;
    ASSERT_TRUE(key.GetRaw(L"Mouse", image, &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // A 4-byte count and two pairs of 8 bytes.
    ASSERT_EQ(20u, image.size());
    EXPECT_EQ((Bytes{2, 0, 0, 0}), Bytes(image.begin(), image.begin() + 4));
    EXPECT_EQ((std::map<int, UINT>{{5, 100}, {-2, 0xFFFFFFF0u}}), PairsOf(image));

    CZaraMouseManager loaded;
    loaded.SetViewCommand(9, 1);  // replaced by what was stored
    ASSERT_TRUE(loaded.LoadState(key.Path()));
    EXPECT_EQ(100u, loaded.GetViewCommand(5));
    EXPECT_EQ(0xFFFFFFF0u, loaded.GetViewCommand(-2));
    EXPECT_EQ(0u, loaded.GetViewCommand(9));
}

TEST(MouseManager, DamagedValuesFailAndKeepWhatWasReadBeforeTheDamage)
{
    RegistryScratchKey key;
    struct Case {
        Bytes bytes;
        UINT uiView1, uiView5;  // commands of views 1 and 5 afterwards
    } cases[] = {
        {{1, 2, 3}, 0, 0},                                      // emptied, then the count is cut short
        {{2, 0, 0, 0, 5, 0, 0, 0, 100, 0, 0, 0, 6}, 0, 100},    // the first pair came in whole
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0, 0},                       // a count with nothing after it
        {{}, 11, 0},                                            // nothing to read at all
    };
    for (const Case& c : cases) {
        key.SetRaw(L"Mouse", REG_BINARY, c.bytes);
        CZaraMouseManager manager;
        // Command 11 shows whether the load emptied the map: it is gone after the first three
        // cases and still there when the value is empty.
        manager.SetViewCommand(1, 11);
        EXPECT_FALSE(manager.LoadState(key.Path())) << c.bytes.size() << " bytes";
        EXPECT_EQ(c.uiView1, manager.GetViewCommand(1)) << c.bytes.size() << " bytes";
        EXPECT_EQ(c.uiView5, manager.GetViewCommand(5)) << c.bytes.size() << " bytes";
    }
    CZaraMouseManager manager;
    manager.SetViewCommand(1, 11);
    EXPECT_FALSE(manager.LoadState(key.Sub(L"missing")));
    EXPECT_EQ(11u, manager.GetViewCommand(1));
}

TEST(MouseManager, WithoutAPathTheStateLivesInItsOwnSection)
{
    RegistryScratchKey key;
    // SetRegistryKey takes a name below Software, so that prefix is cut off to make the
    // application's section land inside the scratch key.
    CString strRegistryKey = key.Path().Mid(static_cast<int>(wcslen(L"Software\\")));
    {
        CWinApp app(L"UiCoreMouse");
        app.SetRegistryKey(strRegistryKey);
        CZaraMouseManager manager;
        manager.SetViewCommand(3, 33);
        ASSERT_TRUE(manager.SaveState());
        CZaraMouseManager loaded;
        // An empty path counts as no path.
        ASSERT_TRUE(loaded.LoadState(L""));
        EXPECT_EQ(33u, loaded.GetViewCommand(3));
    }
    Bytes image;
    EXPECT_TRUE(key.GetRaw(L"Mouse", image, nullptr, L"UiCoreMouse\\DIZMouseManager"));
    // Without an application there is no key to use.
    CZaraMouseManager manager;
    EXPECT_FALSE(manager.SaveState());
    EXPECT_FALSE(manager.LoadState());
}

}  // namespace
