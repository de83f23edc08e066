// Owner-drawn menu items reach the CMenu object of their menu through the
// owner window's WM_MEASUREITEM / WM_DRAWITEM handling.
#include <gtest/gtest.h>

#include "afxwin.h"
#include <vector>

namespace {

enum : UINT { ID_PLAIN = 300, ID_DRAWN = 301, ID_NESTED = 302, ID_ELSEWHERE = 303 };

class CRecordingMenu : public CMenu {
public:
    std::vector<UINT> drawn;      // itemID of each DrawItem
    std::vector<ULONG_PTR> data;  // itemData of each DrawItem
    std::vector<UINT> measured;   // itemID of each MeasureItem
    UINT nWidth = 0;
    UINT nHeight = 0;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        drawn.push_back(lpDIS->itemID);
        data.push_back(lpDIS->itemData);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        measured.push_back(lpMIS->itemID);
        lpMIS->itemWidth = nWidth;
        lpMIS->itemHeight = nHeight;
    }
};

class COwnerWnd : public CWnd {
public:
    BOOL CreateTop()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                        nullptr, nullptr);
    }
};

// A menu bar "File" > {plain, drawn, "More" > {nested}} on a top-level
// window, each popup wrapped by its own recording CMenu.
class OwnerDrawMenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateTop());
        ASSERT_TRUE(bar.CreateMenu());
        ASSERT_TRUE(file.CreatePopupMenu());
        ASSERT_TRUE(more.CreatePopupMenu());
        ASSERT_TRUE(more.AppendMenu(MF_OWNERDRAW, ID_NESTED, reinterpret_cast<LPCTSTR>(0x77)));
        ASSERT_TRUE(file.AppendMenu(MF_STRING, ID_PLAIN, L"Plain"));
        ASSERT_TRUE(file.AppendMenu(MF_OWNERDRAW, ID_DRAWN, reinterpret_cast<LPCTSTR>(0x42)));
        ASSERT_TRUE(file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.GetSafeHmenu()), L"More"));
        ASSERT_TRUE(bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.GetSafeHmenu()), L"File"));
        ASSERT_TRUE(wnd.SetMenu(&bar));
        file.nWidth = 120;
        file.nHeight = 22;
        more.nWidth = 80;
        more.nHeight = 18;
    }
    void TearDown() override
    {
        wnd.DestroyWindow();  // destroys the whole menu tree
        bar.Detach();
        file.Detach();
        more.Detach();
        CMenu::DeleteTempMap();
    }

    MEASUREITEMSTRUCT Measure(UINT nID)
    {
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemID = nID;
        mis.itemWidth = 1;
        mis.itemHeight = 1;
        wnd.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        return mis;
    }

    COwnerWnd wnd;
    CMenu bar;
    CRecordingMenu file;
    CRecordingMenu more;
};

TEST_F(OwnerDrawMenuFixture, MeasureReachesTheMenuHoldingTheItem)
{
    MEASUREITEMSTRUCT mis = Measure(ID_DRAWN);
    EXPECT_EQ(file.measured, std::vector<UINT>{ID_DRAWN});
    EXPECT_TRUE(more.measured.empty());
    EXPECT_EQ(mis.itemWidth, 120u);
    EXPECT_EQ(mis.itemHeight, 22u);

    // An item in a nested popup is measured by that popup's object.
    mis = Measure(ID_NESTED);
    EXPECT_EQ(more.measured, std::vector<UINT>{ID_NESTED});
    EXPECT_EQ(file.measured.size(), 1u);
    EXPECT_EQ(mis.itemWidth, 80u);
    EXPECT_EQ(mis.itemHeight, 18u);

    // An id no menu of the window holds reaches nobody.
    mis = Measure(ID_ELSEWHERE);
    EXPECT_EQ(file.measured.size(), 1u);
    EXPECT_EQ(more.measured.size(), 1u);
}

TEST_F(OwnerDrawMenuFixture, DrawReachesTheObjectOfTheItemsMenu)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = ID_NESTED;
    dis.itemData = 0x77;
    dis.hwndItem = reinterpret_cast<HWND>(more.GetSafeHmenu());
    dis.hDC = ::GetDC(wnd.m_hWnd);
    wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));

    dis.itemID = ID_DRAWN;
    dis.itemData = 0x42;
    dis.hwndItem = reinterpret_cast<HWND>(file.GetSafeHmenu());
    wnd.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    ::ReleaseDC(wnd.m_hWnd, dis.hDC);

    EXPECT_EQ(more.drawn, std::vector<UINT>{ID_NESTED});
    EXPECT_EQ(more.data, std::vector<ULONG_PTR>{0x77});
    EXPECT_EQ(file.drawn, std::vector<UINT>{ID_DRAWN});
    EXPECT_EQ(file.data, std::vector<ULONG_PTR>{0x42});
}

// The menu loop runs timers: this one cancels the tracking it finds.
void CALLBACK CancelTrackingTimer(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(hWnd, idEvent);
    ::SendMessageW(hWnd, WM_CANCELMODE, 0, 0);
}

// Picks the first item of the tracked popup with the keyboard.
void CALLBACK ChooseFirstItemTimer(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    ::KillTimer(hWnd, idEvent);
    ::PostMessageW(hWnd, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(hWnd, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(OwnerDrawMenuFixture, TrackedPopupIsSearchedBeforeTheMenuBar)
{
    // The system measures the popup's items while it tracks it; the item id
    // is also in the menu bar, but the tracked popup's object answers.
    CRecordingMenu context;
    ASSERT_TRUE(context.CreatePopupMenu());
    ASSERT_TRUE(context.AppendMenu(MF_OWNERDRAW, ID_DRAWN, reinterpret_cast<LPCTSTR>(0x1)));
    context.nWidth = 55;
    context.nHeight = 11;
    wnd.ShowWindow(SW_SHOWNORMAL);
    wnd.SetTimer(7, 50, &CancelTrackingTimer);
    EXPECT_EQ(context.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &wnd), 0);

    ASSERT_FALSE(context.measured.empty());
    EXPECT_EQ(context.measured.front(), ID_DRAWN);
    EXPECT_TRUE(file.measured.empty());
    context.DestroyMenu();
}

TEST_F(OwnerDrawMenuFixture, TrackPopupMenuReturnsTheChosenCommandOrZero)
{
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, ID_PLAIN, L"First"));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, ID_ELSEWHERE, L"Second"));
    wnd.ShowWindow(SW_SHOWNORMAL);

    wnd.SetTimer(8, 50, &CancelTrackingTimer);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &wnd), 0);

    wnd.SetTimer(9, 50, &ChooseFirstItemTimer);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &wnd), (BOOL)ID_PLAIN);
}

}  // namespace
