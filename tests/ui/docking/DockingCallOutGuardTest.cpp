// Handlers of the docking bars that call out (a notice sent to the frame)
// and whose callee deletes the bar: one row for each guarded entry point.
// The handler must read nothing of the deleted bar; its memory is sealed at
// the delete, so a read of it is seen. The heap stays sound.

#include "DockingTestSupport.h"
#include "HeapCheck.h"
#include "MainWindowFixture.h"
#include "SealedMemory.h"

#include "CZaraDockingControlBar.h"
#include "CZaraTabbedControlBar.h"
#include "ZaraDockingMessages.h"

#include <gtest/gtest.h>

namespace {

CZaraBaseControlBar* g_pToDelete = nullptr;

void DeleteTheBar()
{
    if (g_pToDelete == nullptr)
        return;
    CZaraBaseControlBar* pBar = g_pToDelete;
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
        if (message == ZARA_ON_PRESS_CLOSE_BUTTON) {
            DeleteTheBar();
            return 0;  // not handled: the bar would close itself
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
        // Makes the bar in the frame; runs the entry point on it.
        CZaraBaseControlBar* (*pfnMake)(CWnd* pFrame);
        void (*pfnRun)(CZaraBaseControlBar& bar, CWnd* pFrame);
    };
    auto MakePane = [](CWnd* pFrame) -> CZaraBaseControlBar* {
        auto* pPane = new Sealed<CZaraDockingControlBar>;
        if (!pPane->Create(L"Pane", pFrame, CRect(0, 0, 200, 150), TRUE, 301, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
            delete pPane;
            return nullptr;
        }
        return pPane;
    };
    const Row rows[] = {
        {"pane's close button: the document frame's notice deletes the pane", MakePane,
         [](CZaraBaseControlBar& bar, CWnd*) { static_cast<CZaraDockingControlBar&>(bar).OnPressCloseButton(); }},
        {"tabbed bar's close button: the frame's notice deletes the bar",
         [](CWnd* pFrame) -> CZaraBaseControlBar* {
             auto* pBar = new Sealed<CZaraTabbedControlBar>;
             if (!pBar->Create(L"", pFrame, CRect(0, 0, 200, 150), TRUE, 302, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) {
                 delete pBar;
                 return nullptr;
             }
             return pBar;
         },
         [](CZaraBaseControlBar& bar, CWnd*) { static_cast<CZaraTabbedControlBar&>(bar).OnPressCloseButton(); }},
        {"bars menu: the frame's consent deletes the bar", MakePane,
         [](CZaraBaseControlBar& bar, CWnd* pFrame) { EXPECT_EQ(0, bar.ShowBarsContextMenu(pFrame, CPoint(5, 5))); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SealedScope sealed;
        CZaraMDIChildWnd frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
        CZaraBaseControlBar* pBar = row.pfnMake(&frame);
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
