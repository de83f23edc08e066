// Tab windows rename in the library's edit and scroll with its scroll bar.

#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraScrollBar.h"
#include "CZaraTabWnd.h"

TEST(TabWndControlsTest, TheRenameEditorAndTheSharedScrollBarAreTheLibrarysControls)
{
    CZaraScrollBar linked;  // links this library's registrations
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 400, 200), nullptr, 0));
    CZaraTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL, CRect(0, 0, 400, 200), &host, 1));
    // The cast gives null for an object of another class, so this checks the type as well as the
    // presence of the bar.
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CZaraScrollBar, tabs.GetSharedScrollBar()) != nullptr);

    CWnd page;
    page.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), &tabs, 10);
    tabs.AddTab(&page, L"Page", (UINT)-1, FALSE);
    tabs.EnableInPlaceEdit(TRUE);
    // Needs both lines above: a tab at index 0 and in-place editing switched on.
    ASSERT_TRUE(tabs.StartRenameTab(0));
    CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, tabs.GetRenameEditor());
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(pEdit->m_bVisualManagerStyle);
    // The windows go before the local objects that wrap them, the tab window with its page first
    // and then the host.
    tabs.DestroyWindow();
    host.DestroyWindow();
}
