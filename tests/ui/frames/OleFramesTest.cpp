// The in-place frames of an OLE server and the container frame that stands
// in for the container's window, with test doubles for the OLE side: the
// top-level frame override across activation and destruction, the
// replacement of MFC's container frame, the border negotiation when bars
// move or the container resizes, the view-bar commands, and the popup
// hooks reached through the toolbars' frame table.

#include <afxext.h>
#include <afxole.h>
#include <afxres.h>

#include "CZaraOleCntrFrameWnd.h"
#include "CZaraOleDocIPFrameWnd.h"
#include "CZaraOleIPFrameWnd.h"
#include "CZaraDockSite.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "MainWindowFixture.h"
#include "ZaraToolbarFrameTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The server document: records every border negotiation.
class RecordingServerDoc : public COleServerDoc {
public:
    struct Call {
        LPCRECT lpRect;
        LPOLEINPLACEUIWINDOW lpUIWindow;
        BOOL bFrame;
    };
    std::vector<Call> m_calls;
    void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame) override
    {
        m_calls.push_back({lpRectBorder, lpUIWindow, bFrame});
    }
};

class DocView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// An in-place frame; with a parent, a child of the container's window as
// in-place frames are, so that activating one does not deactivate another.
template <class TFrame>
TFrame* MakeFrame(LPCTSTR lpszTitle, CWnd* pParent = nullptr)
{
    TFrame* pFrame = new TFrame;  // deletes itself when destroyed
    const DWORD dwStyle = pParent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    if (!pFrame->Create(nullptr, lpszTitle, dwStyle, CRect(0, 0, 300, 200), pParent))
        return nullptr;
    return pFrame;
}

void Activate(CWnd* pFrame, UINT nState)
{
    pFrame->SendMessage(WM_ACTIVATE, MAKEWPARAM(nState, 0), 0);
}

class OleFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pOldOverride = g_pTopLevelFrameOverride;
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 500, 400), nullptr, 0));
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        g_pTopLevelFrameOverride = m_pOldOverride;
    }
    CFrameWnd* m_pOldOverride = nullptr;
    CWnd m_host;
};

TEST_F(OleFramesTest, TheActiveInPlaceFrameIsTheOverrideAndHandsItBack)
{
    g_pTopLevelFrameOverride = nullptr;
    CZaraOleIPFrameWnd* pA = MakeFrame<CZaraOleIPFrameWnd>(L"A", &m_host);
    CZaraOleDocIPFrameWnd* pB = MakeFrame<CZaraOleDocIPFrameWnd>(L"B", &m_host);
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pB);
    const HWND hwndA = pA->GetSafeHwnd();

    Activate(pA, WA_ACTIVE);
    EXPECT_EQ(pA, g_pTopLevelFrameOverride);
    EXPECT_EQ(nullptr, pA->m_hwndPrevTopLevelFrame);
    Activate(pB, WA_CLICKACTIVE);
    EXPECT_EQ(pB, g_pTopLevelFrameOverride);
    EXPECT_EQ(hwndA, pB->m_hwndPrevTopLevelFrame);
    Activate(pB, WA_INACTIVE);
    EXPECT_EQ(pA, g_pTopLevelFrameOverride);

    // Activated again while it is the override: it forgets A, and going
    // inactive leaves no override.
    Activate(pB, WA_ACTIVE);
    EXPECT_EQ(hwndA, pB->m_hwndPrevTopLevelFrame);
    Activate(pB, WA_ACTIVE);
    EXPECT_EQ(nullptr, pB->m_hwndPrevTopLevelFrame);
    Activate(pB, WA_INACTIVE);
    EXPECT_EQ(nullptr, g_pTopLevelFrameOverride);

    // A frame that is not the override leaves it alone when it goes.
    Activate(pA, WA_ACTIVE);
    Activate(pB, WA_ACTIVE);
    Activate(pA, WA_INACTIVE);
    EXPECT_EQ(pB, g_pTopLevelFrameOverride);

    // Destroyed while active: A comes back.
    pB->DestroyWindow();
    EXPECT_EQ(pA, g_pTopLevelFrameOverride);
    pA->DestroyWindow();
    EXPECT_EQ(nullptr, g_pTopLevelFrameOverride);
}

TEST_F(OleFramesTest, APreviousFrameWithoutItsObjectLeavesNoOverride)
{
    g_pTopLevelFrameOverride = nullptr;
    CZaraOleIPFrameWnd* pA = MakeFrame<CZaraOleIPFrameWnd>(L"A", &m_host);
    CZaraOleIPFrameWnd* pB = MakeFrame<CZaraOleIPFrameWnd>(L"B", &m_host);
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pB);
    Activate(pA, WA_ACTIVE);
    Activate(pB, WA_ACTIVE);
    // A's window loses its object (the override is moved away first so
    // that A's own destruction does not touch it).
    g_pTopLevelFrameOverride = nullptr;
    pA->DestroyWindow();
    g_pTopLevelFrameOverride = pB;
    Activate(pB, WA_INACTIVE);
    EXPECT_EQ(nullptr, g_pTopLevelFrameOverride);
    pB->DestroyWindow();
}

// The container's window with MFC's container frame over it, as the
// server's set-up leaves it before the in-place frame takes over.
class ContainerTest : public OleFramesTest {
protected:
    void SetUp() override
    {
        OleFramesTest::SetUp();
        m_pInPlace = MakeFrame<CZaraOleIPFrameWnd>(L"in place");
        ASSERT_NE(nullptr, m_pInPlace);
        CWnd container;
        ASSERT_TRUE(container.CreateEx(0, AfxRegisterWndClass(0), L"container", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       CRect(0, 0, 400, 300), nullptr, 0));
        m_hwndContainer = container.Detach();
        m_pInPlace->m_pMainFrame = new COleCntrFrameWnd(m_pInPlace);
        ASSERT_TRUE(m_pInPlace->m_pMainFrame->Attach(m_hwndContainer));
        m_pInPlace->m_lpFrame = reinterpret_cast<LPOLEINPLACEFRAME>(&m_frameInterface);
    }
    void TearDown() override
    {
        delete m_pInPlace->m_pMainFrame;
        m_pInPlace->m_pMainFrame = nullptr;
        m_pInPlace->DestroyWindow();
        ::DestroyWindow(m_hwndContainer);
        OleFramesTest::TearDown();
    }
    CZaraOleCntrFrameWnd* TakeOver()
    {
        EXPECT_TRUE(m_pInPlace->OnCreateControlBars(m_pInPlace->m_pMainFrame, nullptr));
        return DYNAMIC_DOWNCAST(CZaraOleCntrFrameWnd, m_pInPlace->m_pMainFrame);
    }
    // The in-place frame shows a view of the server document.
    void ShowDocument()
    {
        DocView* pView = new DocView;  // deletes itself with its window, a child of the frame
        ASSERT_TRUE(pView->Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50),
                                  m_pInPlace, AFX_IDW_PANE_FIRST));
        m_doc.m_bAutoDelete = FALSE;
        m_doc.AddView(pView);
        m_pInPlace->SetActiveView(pView, FALSE);
    }

    CZaraOleIPFrameWnd* m_pInPlace = nullptr;
    HWND m_hwndContainer = nullptr;
    int m_frameInterface = 0;
    RecordingServerDoc m_doc;
};

TEST_F(ContainerTest, TheLibrarysContainerFrameTakesOverTheWindowOnce)
{
    COleCntrFrameWnd* pOld = m_pInPlace->m_pMainFrame;
    CZaraOleCntrFrameWnd* pNew = TakeOver();
    ASSERT_NE(nullptr, pNew);
    EXPECT_NE(static_cast<COleCntrFrameWnd*>(pNew), pOld);
    EXPECT_EQ(m_hwndContainer, pNew->GetSafeHwnd());
    EXPECT_EQ(pNew, CWnd::FromHandlePermanent(m_hwndContainer));
    EXPECT_EQ(m_pInPlace, pNew->m_pInPlaceFrame);
    EXPECT_EQ(pNew, pNew->m_dockManager.GetDockSiteFrameWnd());
    // A second call with the library's frame changes nothing.
    EXPECT_TRUE(m_pInPlace->OnCreateControlBars(pNew, nullptr));
    EXPECT_EQ(pNew, m_pInPlace->m_pMainFrame);
}

TEST_F(ContainerTest, TheServersBarsLeaveTheContainerWithTheFrameObject)
{
    CZaraOleCntrFrameWnd* pContainer = TakeOver();
    ASSERT_NE(nullptr, pContainer);
    CFixtureBar* pBar = new CFixtureBar(20);
    ASSERT_TRUE(pBar->Make(pContainer, 0x2FF, CBRS_TOP, L"Server bar"));
    const HWND hwndBar = pBar->GetSafeHwnd();
    delete m_pInPlace->m_pMainFrame;
    m_pInPlace->m_pMainFrame = nullptr;
    EXPECT_FALSE(::IsWindow(hwndBar));
    EXPECT_TRUE(::IsWindow(m_hwndContainer));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(m_hwndContainer));
    delete pBar;
}

TEST_F(ContainerTest, BorderSpaceIsRenegotiatedWhenBarsMoveOrTheContainerResizes)
{
    CZaraOleCntrFrameWnd* pContainer = TakeOver();
    ASSERT_NE(nullptr, pContainer);
    ShowDocument();
    ASSERT_EQ(&m_doc, m_pInPlace->GetActiveDocument());
    CFixtureBar bar(20);
    ASSERT_TRUE(bar.Make(pContainer, 0x2FF, CBRS_TOP, L"Server bar", DARO_CBRS_FLOAT));
    pContainer->AddControlBar(&bar);

    CRect rectWindow;
    pContainer->GetWindowRect(rectWindow);
    CRect rectSame = rectWindow;
    CRect rectWider = rectWindow;
    rectWider.right += 30;
    struct Case {
        const char* name;
        std::function<void()> act;
        bool bRenegotiates;
    };
    const Case cases[] = {
        {"dock", [&] { pContainer->DockControlBar(&bar); }, true},
        {"remove", [&] { pContainer->RemoveControlBarFromDockManager(&bar, FALSE, FALSE, FALSE, nullptr); }, true},
        {"minimised", [&] { pContainer->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0)); }, false},
        {"restored", [&] { pContainer->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200)); }, true},
        {"sizing, same size",
         [&] { pContainer->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rectSame)); }, false},
        {"sizing, wider",
         [&] { pContainer->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&rectWider)); }, true},
    };
    for (const Case& c : cases) {
        m_doc.m_calls.clear();
        c.act();
        EXPECT_EQ(c.bRenegotiates, !m_doc.m_calls.empty()) << c.name;
        for (const auto& call : m_doc.m_calls) {
            EXPECT_EQ(nullptr, call.lpRect) << c.name;
            EXPECT_EQ(reinterpret_cast<LPOLEINPLACEUIWINDOW>(&m_frameInterface), call.lpUIWindow) << c.name;
            EXPECT_TRUE(call.bFrame) << c.name;
        }
    }
    bar.DestroyWindow();
}

// The in-place frame's idle update runs the container frame's whole idle
// update, the framework's own first: a layout the container put off is
// done then, and the border is negotiated again.
TEST_F(ContainerTest, TheInPlaceIdleUpdateRunsTheContainersPutOffLayout)
{
    CZaraOleCntrFrameWnd* pContainer = TakeOver();
    ASSERT_NE(nullptr, pContainer);
    ShowDocument();
    // Whatever the set-up left pending is done first.
    m_pInPlace->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    struct Case {
        const char* name;
        bool bPutOff;
    };
    const Case cases[] = {{"nothing put off", false}, {"layout put off", true}, {"done already", false}};
    for (const Case& c : cases) {
        if (c.bPutOff)
            pContainer->DelayRecalcLayout();
        m_doc.m_calls.clear();
        m_pInPlace->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(c.bPutOff, !m_doc.m_calls.empty()) << c.name;
        for (const auto& call : m_doc.m_calls) {
            EXPECT_EQ(nullptr, call.lpRect) << c.name;
            EXPECT_EQ(reinterpret_cast<LPOLEINPLACEUIWINDOW>(&m_frameInterface), call.lpUIWindow) << c.name;
            EXPECT_TRUE(call.bFrame) << c.name;
        }
    }
}

// A menu torn off in an in-place frame joins the frame's list through the
// dock site, once, as in the other frames, and leaves it again.
TEST_F(OleFramesTest, TornOffBarsJoinTheInPlaceFramesList)
{
    CZaraOleIPFrameWnd* pFrame = MakeFrame<CZaraOleIPFrameWnd>(L"in place");
    ASSERT_NE(nullptr, pFrame);
    CZaraToolBar tearOff;
    ASSERT_TRUE(tearOff.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE820));
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pFrame);
    ASSERT_NE(nullptr, pSite);
    pSite->AddTearOffBar(&tearOff);
    pSite->AddTearOffBar(&tearOff);
    EXPECT_EQ(1, static_cast<int>(pFrame->m_Impl.m_listTearOffToolbars.GetCount()));
    pSite->RemoveTearOffBar(&tearOff);
    EXPECT_TRUE(pFrame->m_Impl.m_listTearOffToolbars.IsEmpty());
    tearOff.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(OleFramesTest, ViewBarCommandsToggleTheFramesBarOrRouteOn)
{
    CZaraOleIPFrameWnd* pFrame = MakeFrame<CZaraOleIPFrameWnd>(L"in place");
    ASSERT_NE(nullptr, pFrame);
    CFixtureBar toolbar(22);
    ASSERT_TRUE(toolbar.Make(pFrame, ID_VIEW_TOOLBAR, CBRS_TOP, L"Standard"));
    pFrame->AddControlBar(&toolbar);
    EXPECT_EQ(&toolbar, pFrame->GetControlBar(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(toolbar.IsVisible());
    EXPECT_TRUE(pFrame->OnCmdMsg(ID_VIEW_TOOLBAR, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(toolbar.IsVisible());
    // No rebar: the command goes on to the next target.
    EXPECT_FALSE(pFrame->OnCmdMsg(ID_VIEW_REBAR, CN_COMMAND, nullptr, nullptr));
    toolbar.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(OleFramesTest, PopupMenusReachTheInPlaceFramesThroughTheToolbarsTable)
{
    // A frame whose hook refuses every popup.
    class RefusingFrame : public CZaraOleDocIPFrameWnd {
    public:
        BOOL OnShowPopupMenu(CZaraPopupMenu*) override { return FALSE; }
    };
    RefusingFrame* pFrame = MakeFrame<RefusingFrame>(L"in place");
    ASSERT_NE(nullptr, pFrame);
    CZaraOleIPFrameWnd* pPlain = MakeFrame<CZaraOleIPFrameWnd>(L"plain");
    ASSERT_NE(nullptr, pPlain);
    const zara::ToolbarFrameTable& table = zara::ToolbarFrames();
    ASSERT_NE(nullptr, table.pfnShowPopupMenu);
    CZaraPopupMenu menu;
    EXPECT_FALSE(table.pfnShowPopupMenu(pFrame, &menu));
    EXPECT_TRUE(table.pfnShowPopupMenu(pPlain, &menu));
    CString strText;
    EXPECT_FALSE(table.pfnGetToolbarButtonToolTipText(pPlain, nullptr, strText));

    CZaraPopupMenu* pOldActive = CZaraPopupMenu::m_pActivePopupMenu;
    CZaraPopupMenu other;
    CZaraPopupMenu::m_pActivePopupMenu = &menu;
    table.pfnOnClosePopupMenu(pPlain, &other);
    EXPECT_EQ(&menu, CZaraPopupMenu::m_pActivePopupMenu);
    table.pfnOnClosePopupMenu(pPlain, &menu);
    EXPECT_EQ(nullptr, CZaraPopupMenu::m_pActivePopupMenu);
    CZaraPopupMenu::m_pActivePopupMenu = pOldActive;
    pFrame->DestroyWindow();
    pPlain->DestroyWindow();
}

}  // namespace
