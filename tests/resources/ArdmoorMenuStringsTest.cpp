// The wizard's menu, accelerators and strings, loaded through the system.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace ardmoor_menu_strings_test_unit {

namespace {

// Loads the menu, the accelerator table and the strings from the running executable and compares
// them with fixed lists. Items turns one menu level into a vector of Item, which the operators for
// Item let the test framework compare and print as a whole. The tests run independently, but
// command ids link their data: 32772, for one, is both a menu item and the id of its help string.
HINSTANCE Module() { return ::GetModuleHandleW(nullptr); }

struct Item {
    UINT id;  // 0: a separator
    std::wstring text;
};

// Stands in the namespace of Item, where the comparison of vectors finds it by argument-dependent
// lookup.
bool operator==(const Item& a, const Item& b) { return a.id == b.id && a.text == b.text; }

// Narrows each character by itself, which is enough for the ASCII texts expected here.
std::ostream& operator<<(std::ostream& os, const Item& item)
{
    return os << item.id << " \"" << std::string(item.text.begin(), item.text.end()) << "\"";
}

// The items of hMenu; submenus get id 0 and their text.
std::vector<Item> Items(HMENU hMenu)
{
    std::vector<Item> items;
    // The count is -1 for an invalid handle, so the result is then empty.
    for (int i = 0; i < ::GetMenuItemCount(hMenu); i++) {
        WCHAR text[128] = {};
        MENUITEMINFOW mii = {sizeof(mii)};
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        mii.dwTypeData = text;
        // The system replaces cch with the length of the text, so the structure is set up anew for
        // each item.
        mii.cch = 128;
        ::GetMenuItemInfoW(hMenu, i, TRUE, &mii);
        items.push_back({(mii.fType & MFT_SEPARATOR) || mii.hSubMenu ? 0 : mii.wID, text});
    }
    return items;
}

TEST(ArdmoorMenu, FileViewAndHelp)
{
    HMENU hMenu = ::LoadMenuW(Module(), MAKEINTRESOURCEW(128));
    ASSERT_NE(nullptr, hMenu);
    const std::vector<Item> bar = {{0, L"&File"}, {0, L"&View"}, {0, L"&Help"}};
    EXPECT_EQ(bar, Items(hMenu));
    const std::vector<std::vector<Item>> popups = {
        {{32772, L"Back"}, {32773, L"Next"}, {32774, L"Stop"}, {0, L""}, {57665, L"E&xit"}},
        {{59393, L"&Status Bar"}},
        {{32775, L"Help"}, {57664, L"About Tolvane..."}, {32777, L"Home Page"}},
    };
    // The comparison of the bar does not stop the test, so the count is asserted before popups are
    // fetched by index.
    ASSERT_EQ(popups.size(), (size_t)::GetMenuItemCount(hMenu));
    for (size_t i = 0; i < popups.size(); i++) {
        // A submenu belongs to hMenu and is destroyed with it.
        HMENU hPopup = ::GetSubMenu(hMenu, (int)i);
        ASSERT_NE(nullptr, hPopup) << i;
        EXPECT_EQ(popups[i], Items(hPopup)) << i;
    }
    ::DestroyMenu(hMenu);
}

TEST(ArdmoorAccelerators, TheStandardKeys)
{
    HACCEL hAccel = ::LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(128));
    ASSERT_NE(nullptr, hAccel);
    // With a null buffer the call returns the number of entries, which sizes the vector for the
    // second call.
    std::vector<ACCEL> table(::CopyAcceleratorTableW(hAccel, nullptr, 0));
    ::CopyAcceleratorTableW(hAccel, table.data(), (int)table.size());
    // FVIRTKEY makes key a virtual-key code; for letters that is the capital's character code, so
    // 'N' serves directly.
    const BYTE C = FVIRTKEY | FCONTROL, S = FVIRTKEY | FSHIFT, A = FVIRTKEY | FALT;
    const struct {
        BYTE fVirt;
        WORD key;
        WORD cmd;
    } want[] = {
        {C, 'N', 0xE100}, {C, 'O', 0xE101}, {C, 'S', 0xE103}, {C, 'P', 0xE107},
        {C, 'Z', 0xE12B}, {C, 'X', 0xE123}, {C, 'C', 0xE122}, {C, 'V', 0xE125},
        {A, VK_BACK, 0xE12B}, {S, VK_DELETE, 0xE123}, {C, VK_INSERT, 0xE122}, {S, VK_INSERT, 0xE125},
        {FVIRTKEY, VK_F6, 0xE150}, {S, VK_F6, 0xE151},
    };
    ASSERT_EQ(sizeof(want) / sizeof(want[0]), table.size());
    for (size_t i = 0; i < table.size(); i++) {
        // FNOINVERT does not affect which keys match, so the table may have it or not.
        EXPECT_EQ(want[i].fVirt, table[i].fVirt & ~FNOINVERT) << i;
        EXPECT_EQ(want[i].key, table[i].key) << i;
        EXPECT_EQ(want[i].cmd, table[i].cmd) << i;
    }
    ::DestroyAcceleratorTable(hAccel);
}

TEST(ArdmoorStrings, LoadWithTheirTexts)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } strings[] = {
        {128, L"Dunrake\n\nDunrake\n\n\nDunrake.Document\nDunrake.Document"},
        {100, L"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {57344, L"Tolvane"},
        {57345, L"Ready"},
        {32772, L"Wizard Back\nWizard Back"},
        {32773, L"Wizard Next\nWizard Next"},
        {32774, L"Stop Merge Process\nStop"},
        {57665, L"Quit the application\nExit"},
        {59393, L"Show or hide the status bar\nToggle StatusBar"},
        {32775, L"Open Manual Help\nHelp"},
        {57664, L"Display information about software\nAbout Tolvane..."},
        {32777, L"Visit Company Home Page\nHome Page"},
        {59137, L"CAP"},
        {59138, L"NUM"},
        {59139, L"SCRL"},
    };
    for (const auto& s : strings) {
        WCHAR buffer[256] = {};
        // n is the length without the terminator. A missing string gives 0 and an empty text,
        // which matches none of the expected ones.
        const int n = ::LoadStringW(Module(), s.id, buffer, 256);
        EXPECT_EQ(std::wstring(s.text), std::wstring(buffer, n > 0 ? n : 0)) << s.id;
    }
}

}  // namespace

}  // namespace ardmoor_menu_strings_test_unit
