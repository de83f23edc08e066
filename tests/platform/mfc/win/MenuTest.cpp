/*
 * Exercises the CMenu wrapper against real Win32 menus: reading and changing items, handle
 * ownership, and building a menu from an in-memory template. The fixture tests start from the same
 * five-item popup, whose sub-menu has its own wrapper but is destroyed with its parent menu.
 * Handles without a permanent wrapper are reached through temporary CMenu objects, which stay
 * usable until DeleteTempMap runs. Tests therefore clear that map before counting temporaries and
 * when they finish.
 */
#include <gtest/gtest.h>

#include "AfxHandleMaps.h"
#include <vector>
#include "afxwin.h"

namespace {

// CheckMenuRadioItem takes a first and last ID, so ID_OPEN and ID_SAVE must stay in ascending
// order.
enum : UINT { ID_OPEN = 100, ID_SAVE = 101, ID_CLOSE = 102, ID_RECENT = 200 };

// A popup with: Öffnen… | 保存 | separator | Recent > (one item) | Close
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(sub.CreatePopupMenu());
        ASSERT_TRUE(sub.AppendMenu(MF_STRING, ID_RECENT, L"C:\\Daten\\Ärger.nsf"));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_OPEN, L"&Öffnen…"));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_SAVE, L"保存"));
        ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
        // With MF_POPUP the ID argument carries the sub-menu handle. From here on, destroying the
        // parent also destroys the sub-menu, although the sub wrapper still holds the handle.
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()),
                                    L"Recent"));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_CLOSE, L"Close"));
    }
    void TearDown() override
    {
        // The popup owns the sub-menu once appended.
        sub.Detach();
        CMenu::DeleteTempMap();
    }

    CMenu menu;
    CMenu sub;
};

TEST_F(MenuFixture, ItemsIdsAndStrings)
{
    EXPECT_EQ(5, menu.GetMenuItemCount());
    // A separator reports ID 0 and no text. A popup item has no command ID, so GetMenuItemID gives
    // -1 for it.
    struct Item {
        int pos;
        UINT id;
        const wchar_t* text;
    } items[] = {
        {0, ID_OPEN, L"&Öffnen…"},
        {1, ID_SAVE, L"保存"},
        {2, 0, L""},
        {3, static_cast<UINT>(-1), L"Recent"},
        {4, ID_CLOSE, L"Close"},
    };
    for (const Item& it : items) {
        EXPECT_EQ(it.id, menu.GetMenuItemID(it.pos)) << it.pos;
        CString text;
        menu.GetMenuString(it.pos, text, MF_BYPOSITION);
        EXPECT_STREQ(it.text, text.GetString()) << it.pos;
    }
    CString byId;
    // The result is the text length without the terminator, 2 for this label.
    EXPECT_EQ(2, menu.GetMenuString(ID_SAVE, byId, MF_BYCOMMAND));
    EXPECT_STREQ(L"保存", byId.GetString());
    // An unknown ID yields 0 and must also clear the text left in byId by the previous call.
    EXPECT_EQ(0, menu.GetMenuString(999, byId, MF_BYCOMMAND));
    EXPECT_TRUE(byId.IsEmpty());

    wchar_t small[4] = {};
    // The size of 4 includes the terminator, so three characters of "Close" fit.
    EXPECT_EQ(3, menu.GetMenuString(ID_CLOSE, small, 4, MF_BYCOMMAND));
    EXPECT_STREQ(L"Clo", small);
}

TEST_F(MenuFixture, LongTextsAreReadWhole)
{
    CString longText;
    // 150 rounds of 11 characters make 1650, enough to expose a fixed-size buffer that cuts the
    // text.
    for (int i = 0; i < 150; i++)
        longText += L"Ä0123456789";
    ASSERT_TRUE(menu.ModifyMenu(ID_CLOSE, MF_BYCOMMAND | MF_STRING, ID_CLOSE, longText));
    CString back;
    EXPECT_EQ(longText.GetLength(), menu.GetMenuString(ID_CLOSE, back, MF_BYCOMMAND));
    EXPECT_EQ(longText, back);
}

TEST_F(MenuFixture, CheckAndEnableStatesRoundTrip)
{
    // CheckMenuItem and EnableMenuItem return the state before the call, so each expectation names
    // the previous state, not the new one.
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), menu.CheckMenuItem(ID_SAVE, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_TRUE(menu.GetMenuState(ID_SAVE, MF_BYCOMMAND) & MF_CHECKED);
    // Position 1 is the ID_SAVE item, so this undoes the check set by command above.
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), menu.CheckMenuItem(1, MF_BYPOSITION | MF_UNCHECKED));
    EXPECT_FALSE(menu.GetMenuState(ID_SAVE, MF_BYCOMMAND) & MF_CHECKED);

    EXPECT_EQ(static_cast<UINT>(MF_ENABLED), menu.EnableMenuItem(ID_OPEN, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(menu.GetMenuState(ID_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), menu.EnableMenuItem(ID_OPEN, MF_BYCOMMAND | MF_ENABLED));
    EXPECT_EQ(static_cast<UINT>(-1), menu.EnableMenuItem(999, MF_BYCOMMAND | MF_ENABLED));

    ASSERT_TRUE(menu.CheckMenuRadioItem(ID_OPEN, ID_SAVE, ID_OPEN, MF_BYCOMMAND));
    MENUITEMINFO mii = {sizeof(mii), MIIM_FTYPE | MIIM_STATE};
    ASSERT_TRUE(menu.GetMenuItemInfo(ID_OPEN, &mii));
    EXPECT_TRUE(mii.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(mii.fState & MFS_CHECKED);

    // Narrowing the mask to the string leaves the type and state fetched above out of the update.
    // The TRUE below makes 0 a position, which is ID_OPEN.
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = const_cast<LPWSTR>(L"Öffnen (neu)");
    ASSERT_TRUE(menu.SetMenuItemInfo(0, &mii, TRUE));
    CString text;
    menu.GetMenuString(ID_OPEN, text, MF_BYCOMMAND);
    EXPECT_STREQ(L"Öffnen (neu)", text.GetString());
}

TEST_F(MenuFixture, SubMenusComeBackAsTheirOwnerOrATemporary)
{
    // Owned by `sub`: the same object comes back.
    EXPECT_EQ(&sub, menu.GetSubMenu(3));
    EXPECT_EQ(nullptr, menu.GetSubMenu(0));

    // Detaching drops the permanent wrapper, so the next lookup has to create a temporary.
    // Emptying the map first makes the expected count exactly 1.
    sub.Detach();
    CMenu::DeleteTempMap();
    CMenu* temp = menu.GetSubMenu(3);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(1u, afxwin_detail::TempMenuCount());
    EXPECT_EQ(ID_RECENT, temp->GetMenuItemID(0));
    // Saved now because temp must not be used once the map is cleared.
    HMENU h = temp->GetSafeHmenu();
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(h));  // a temporary never destroys its menu
    ASSERT_TRUE(sub.Attach(h));
}

TEST_F(MenuFixture, InsertRemoveAndDelete)
{
    // Inserting at the front moves every item down one, so "Recent" goes from position 3 to 4.
    ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 50, L"Neu"));
    EXPECT_EQ(50u, menu.GetMenuItemID(0));
    EXPECT_EQ(6, menu.GetMenuItemCount());

    // RemoveMenu keeps the sub-menu alive, DeleteMenu destroys it.
    HMENU hSub = sub.GetSafeHmenu();
    ASSERT_TRUE(menu.RemoveMenu(4, MF_BYPOSITION));
    EXPECT_TRUE(::IsMenu(hSub));
    // After RemoveMenu no menu owns the sub-menu. Inserting it again gives it back to the parent,
    // so DeleteMenu can destroy it.
    ASSERT_TRUE(menu.InsertMenu(4, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"Recent"));
    ASSERT_TRUE(menu.DeleteMenu(4, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(hSub));
    // The wrapper let go of the destroyed handle.
    EXPECT_EQ(nullptr, sub.GetSafeHmenu());
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hSub));
    EXPECT_EQ(5, menu.GetMenuItemCount());
}

TEST(MenuLifetime, WrapperDestroysWhatItOwnsButNotWhatItDetached)
{
    // Declared outside the block so the handles can be tested after both wrappers are gone.
    HMENU kept;
    HMENU destroyed;
    {
        CMenu a, b;
        a.CreateMenu();
        b.CreatePopupMenu();
        destroyed = a.GetSafeHmenu();
        // Detach passes ownership to the test, which has to destroy this menu itself.
        kept = b.Detach();
        EXPECT_EQ(&a, CMenu::FromHandle(destroyed));
    }
    EXPECT_FALSE(::IsMenu(destroyed));
    EXPECT_TRUE(::IsMenu(kept));
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(destroyed));
    ::DestroyMenu(kept);
    CMenu::DeleteTempMap();
}

// Menu template in memory: a bar with two popups, the first holding an item,
// a separator and a last item.
std::vector<WORD> MenuTemplate()
{
    std::vector<WORD> w = {0, 0};  // version, header size
    // Appends one entry: flags, an ID for non-popup items only, then the zero-terminated text. The
    // id argument is ignored for popups.
    auto item = [&w](WORD flags, WORD id, const wchar_t* text, bool popup) {
        w.push_back(flags);
        if (!popup)
            w.push_back(id);
        for (const wchar_t* p = text; *p; ++p)
            w.push_back(*p);
        w.push_back(0);
    };
    // A popup's items follow it directly, and MF_END marks the last entry of a level. Here 3002
    // closes the first popup, "&Hilfe" closes the bar and 3003 closes the second popup.
    item(MF_POPUP, 0, L"&Datei", true);
    item(0, 3001, L"Ö&ffnen…\tCtrl+O", false);
    item(MF_SEPARATOR, 0, L"", false);
    item(MF_END, 3002, L"&Beenden", false);
    item(MF_POPUP | MF_END, 0, L"&Hilfe", true);
    item(MF_END | MF_GRAYED, 3003, L"Ü&ber", false);
    return w;
}

TEST(MenuTemplates, LoadMenuIndirectBuildsTheWholeTree)
{
    std::vector<WORD> tmpl = MenuTemplate();
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenuIndirect(tmpl.data()));
    ASSERT_EQ(2, bar.GetMenuItemCount());
    CString title;
    bar.GetMenuString(0, title, MF_BYPOSITION);
    EXPECT_STREQ(L"&Datei", title.GetString());

    // The bar owns this sub-menu; the returned pointer is only borrowed and must not be used after
    // the map is cleared below.
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(3, file->GetMenuItemCount());
    CString open;
    file->GetMenuString(3001, open, MF_BYCOMMAND);
    EXPECT_STREQ(L"Ö&ffnen…\tCtrl+O", open.GetString());
    EXPECT_TRUE(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(bar.GetSubMenu(1)->GetMenuState(3003, MF_BYCOMMAND) & MF_GRAYED);
    CMenu::DeleteTempMap();

    // A menu the program does not have leaves the object empty.
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(59999));
    EXPECT_EQ(nullptr, missing.GetSafeHmenu());
}

} // namespace
