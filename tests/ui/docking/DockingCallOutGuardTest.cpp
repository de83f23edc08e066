// Handlers of the docking bars that call out (a notice sent to the frame)
// and whose callee deletes the bar: one row for each guarded entry point.
// The handler must read nothing of the deleted bar; its memory is sealed at
// the delete, so a read of it is seen. The heap stays sound.

#include "DockingTestSupport.h"
#include "HeapCheck.h"
#include "MainWindowFixture.h"
#include "SealedMemory.h"

#include "CZaraDockingControlBar.h"
#include "CZaraTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "ZaraDockingMessages.h"

#include <gtest/gtest.h>

namespace {

CWnd* g_pToDelete = nullptr;

void DeleteTheBar()
{
    if (g_pToDelete == nullptr)
        return;
    CWnd* pBar = g_pToDelete;
    g_pToDelete = nullptr;
    pBar->DestroyWindow();
    delete pBar;
}

// Stands in for the document frame, which the docking code knows by its
// class name: its answers to the bars' notices delete the bar first.
class CZaraMDIChildWnd : public CTestMainFrame {
    DECLARE_DYNAMIC(CZaraMDIChildWnd)

public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT s_uiBarsMenu = ::RegisterWindowMessageW(L"ZARATOOLBAR_POPUPMENU");
        if (message == ZARA_ON_PRESS_CLOSE_BUTTON || message == ZARA_ON_RENAME_TAB) {
            DeleteTheBar();
            return 0;  // not handled: the bar would close itself, rename its tab
        }
        if (message == s_uiBarsMenu) {
            DeleteTheBar();
            return TRUE;  // the menu may show
        }
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
};

IMPLEMENT_DYNAMIC(CZaraMDIChildWnd, CFrameWnd)

TEST(DockingCallOutGuardTest, AHandlerWhoseCalleeDeletesTheBarReadsNothingOfIt)
{
    struct Row {
        const char* name;
        // Makes the bar (or the tab window) in the frame; runs the entry point on it.
        CWnd* (*pfnMake)(CWnd* pFrame);
        void (*pfnRun)(CWnd& bar, CWnd* pFrame);
    };
    auto MakePane = [](CWnd* pFrame) -> CWnd* {
        auto* pPane = new Sealed<CZaraDockingControlBar>;
        if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 301, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
            delete pPane;
            return nullptr;
        }
        return pPane;
    };
    const Row rows[] = {
        {"pane's close button: the document frame's notice deletes the pane", MakePane,
         [](CWnd& bar, CWnd*) { static_cast<CZaraDockingControlBar&>(bar).OnPressCloseButton(); }},
        {"tabbed bar's close button: the frame's notice deletes the bar",
         [](CWnd* pFrame) -> CWnd* {
             auto* pBar = new Sealed<CZaraTabbedControlBar>;
             if (!pBar->Create(L"", pFrame, CRect(0, 0, 200, 150), TRUE, 302, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pBar;
                 return nullptr;
             }
             return pBar;
         },
         [](CWnd& bar, CWnd*) { static_cast<CZaraTabbedControlBar&>(bar).OnPressCloseButton(); }},
        {"bars menu: the frame's consent deletes the bar", MakePane,
         [](CWnd& bar, CWnd* pFrame) {
             EXPECT_EQ(0, static_cast<CZaraBaseControlBar&>(bar).ShowBarsContextMenu(pFrame, CPoint(5, 5)));
         }},
        {"tab renamed in place: the parent's notice deletes the tab window",
         [](CWnd* pFrame) -> CWnd* {
             auto* pTabs = new Sealed<CZaraTabWnd>;
             if (!pTabs->Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 300, 200), pFrame, 1)) {
                 delete pTabs;
                 return nullptr;
             }
             // The page goes with the tab window's window; its object with the row.
             static CWnd s_page;
             s_page.Create(L"STATIC", L"page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pTabs, 100);
             pTabs->AddTab(&s_page, L"A", (UINT)-1, FALSE);
             pTabs->EnableInPlaceEdit(TRUE);
             return pTabs;
         },
         [](CWnd& bar, CWnd*) {
             auto& tabs = static_cast<CZaraTabWnd&>(bar);
             ASSERT_TRUE(tabs.StartRenameTab(0));
             tabs.GetRenameEditor()->SetWindowText(L"Renamed");
             MSG msg = {tabs.GetRenameEditor()->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
             EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        CZaraMDIChildWnd frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
        CWnd* pBar = row.pfnMake(&frame);
        ASSERT_NE(nullptr, pBar);
        g_pToDelete = pBar;
        row.pfnRun(*pBar, &frame);
        EXPECT_EQ(nullptr, g_pToDelete) << "the callee deleted the bar";
        PumpMessages();
        EXPECT_FALSE(sealed.TouchedAfterDelete()) << "the deleted bar was read";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        DeleteTheBar();  // a row that failed to delete it
    }
}

}  // namespace
