// The multiple-document frame, its MDI children and its MDI client area:
// layout of client and content, the children's menus on the menu bar,
// background and border through the look, tabbed children and their
// remembered rectangles, print preview and closing.

#include <afxole.h>

#include "CaptionTestLook.h"
#include "CZaraFrameWnd.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraTasksPane.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "FrameImplTestSupport.h"
#include "FramesTestSupport.h"
#include "MainWindowFixture.h"
#include "MessagePump.h"
#include "ZaraLookFramesTable.h"
#include "ZaraPaintDeferral.h"
#include "ZaraToolbarFrameTable.h"

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace mdi_frames_test_unit {

namespace {

// A window's client area in screen coordinates. The two corners are mapped in one call, with a
// null target meaning the screen, so client areas of windows that have different parents can be
// compared directly.
CRect ScreenClientRect(HWND hwnd)
{
    CRect rect;
    ::GetClientRect(hwnd, rect);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A window's rectangle in its parent's client coordinates.
CRect RectInParent(HWND hwnd)
{
    // The window rectangle arrives in screen coordinates and is mapped into the parent's client
    // area. For an MDI child the parent is the MDI client, not the frame, so the results for
    // children are relative to the client's own top left corner.
    CRect rect;
    ::GetWindowRect(hwnd, rect);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A child that notes the commands it receives; it deletes itself.
class CNotedChild : public CZaraMDIChildWnd {
public:
    // Command ids in the order they arrived. An entry shows that the command reached this child,
    // not that anything handled it.
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class runs, so the command is recorded whatever the base class
        // does with it or answers.
        m_commands.push_back(LOWORD(wParam));
        return CZaraMDIChildWnd::OnCommand(wParam, lParam);
    }
};

// A child that restores itself under a name of its own, not its document's.
class CRestoredElsewhereChild : public CZaraMDIChildWnd {
public:
    CString GetRestoreName(CObject** ppState) override
    {
        // The caller may pass no place for the state, so the pointer is tested before it is
        // cleared.
        if (ppState != nullptr)
            *ppState = nullptr;
        // A path that shares neither name nor folder with the document used in the navigator test.
        // If the navigator took its text from the restore name, the label and the description
        // would both differ from what is expected there.
        return L"D:\\Saved\\Workspace.state";
    }
};

// A frame as an application makes it, with a toolbar docked at the top.
class CMdiTestFrame : public CZaraMDIFrameWnd {
public:
    // Notes the commands of accelerators.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // In WM_COMMAND a high word of 1 with no window handle marks an accelerator, a high word
        // of 0 marks a menu item, and a control passes its handle in lParam. Commands from menus
        // and controls are therefore not noted here.
        if (HIWORD(wParam) == 1 && lParam == 0)
            m_accelerated.push_back(LOWORD(wParam));
        return CZaraMDIFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> m_accelerated;

    // Makes the frame, its toolbar and the first layout, and returns FALSE at the first step that
    // fails. WS_OVERLAPPEDWINDOW does not contain WS_VISIBLE, so the frame starts hidden, and a
    // test that depends on a visible frame has to show it itself.
    BOOL Make(BOOL bSubclassClient = TRUE, BOOL bDetached = FALSE)
    {
        // Both flags are set ahead of Create, because MFC makes the MDI client window while the
        // frame itself is being created. Setting them afterwards would come too late for that
        // step.
        m_bSubclassClient = bSubclassClient;
        m_bDetached = bDetached;
        if (!Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)))
            return FALSE;
        if (!m_toolbar.Make(this, AFX_IDW_TOOLBAR, CBRS_TOP, L"Standard"))
            return FALSE;
        // The bar has to be known to the frame before the layout runs, otherwise the client would
        // be given the room the bar occupies.
        AddControlBar(&m_toolbar);
        RecalcLayout();
        return TRUE;
    }

    // Makes an MDI child of the given class, or returns null when its window can't be created. The
    // default style contains WS_SYSMENU by way of WS_OVERLAPPEDWINDOW and gives a captioned child.
    // Passing WS_CAPTION and WS_THICKFRAME without WS_SYSMENU gives a tabbed one, which is how the
    // tests below choose between the two kinds.
    template <class TChild = CZaraMDIChildWnd>
    TChild* AddChild(DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                     const CRect& rect = CRect(10, 10, 210, 160), CCreateContext* pContext = nullptr)
    {
        // Allocated on the heap because the child deletes itself once its window is gone. Callers
        // must not delete it, nor use the pointer after the window has been destroyed.
        auto* pChild = new TChild;
        if (!pChild->Create(nullptr, L"child", dwStyle, rect, this, pContext))
            return nullptr;
        return pChild;
    }

    // Where the MDI client should be: what the dock manager leaves, shrunk by the negotiated
    // border. With bounds of (0, 28, 480, 360) and a border of 3, 5, 7 and 11, the result is (3,
    // 33, 473, 349).
    CRect ExpectedClientRect() const
    {
        CRect rect = m_dockMgr.GetClientAreaBounds();
        rect.left += m_rectBorder.left;
        rect.top += m_rectBorder.top;
        rect.right -= m_rectBorder.right;
        rect.bottom -= m_rectBorder.bottom;
        return rect;
    }

    // The frame's say in painting the client's background. With m_clrFill at CLR_NONE it answers
    // FALSE, which leaves the painting to the look and then to the system. With a colour it fills
    // the area and answers TRUE.
    BOOL OnFillClientBackground(CDC* pDC) override
    {
        if (m_clrFill == CLR_NONE)
            return FALSE;
        CRect rect;
        m_clientArea.GetClientRect(rect);
        pDC->FillSolidRect(rect, m_clrFill);
        return TRUE;
    }
    // Keeps the old and new rectangle of each report in order, so back().second is the latest
    // place the frame was told of.
    void OnClientResized(const CRect& rectOld, const CRect& rectNew) override
    {
        m_resizes.emplace_back(rectOld, rectNew);
    }
    // Counts changes of the extended style only; a change of the ordinary style adds 0.
    void OnClientStyleChanging(int nStyleType, LPSTYLESTRUCT /*lpStyleStruct*/) override
    {
        m_nClientStyleChanges += nStyleType == GWL_EXSTYLE ? 1 : 0;
    }
    // Counts the call and then lets the real layout run, so a test can both count layouts and
    // check the resulting rectangles.
    void AdjustDockingLayout(HDWP hdwp = nullptr) override
    {
        ++m_nAdjustDockingLayouts;
        CZaraMDIFrameWnd::AdjustDockingLayout(hdwp);
    }
    // Remembers which window was asked to give up the mouse. The base class still runs afterwards
    // and does the actual cancelling.
    LRESULT OnCancelCapture(CWnd* pWnd) override
    {
        m_pCancelled = pWnd;
        return CZaraMDIFrameWnd::OnCancelCapture(pWnd);
    }
    BOOL OnShowPopupMenu(CZaraPopupMenu* pMenuPopup) override
    {
        ++m_nPopupsAsked;
        return CZaraMDIFrameWnd::OnShowPopupMenu(pMenuPopup);
    }
    // Records the toolbar's id and answers TRUE without calling the base class. The popup is not
    // touched, so a test may pass null for it.
    BOOL OnShowCustomizeMenu(CZaraPopupMenu* /*pMenuPopup*/, UINT uiToolbarId) override
    {
        m_customizeMenus.push_back(uiToolbarId);
        return TRUE;
    }

    // The constructor argument is the room the bar takes at the top. The border negotiation test
    // relies on it when it expects the remaining area to begin at 28.
    CFixtureBar m_toolbar{28};
    COLORREF m_clrFill = CLR_NONE;
    std::vector<std::pair<CRect, CRect>> m_resizes;
    int m_nClientStyleChanges = 0;
    CWnd* m_pCancelled = nullptr;
    int m_nPopupsAsked = 0;
    std::vector<UINT> m_customizeMenus;
    int m_nAdjustDockingLayouts = 0;

protected:
    // The fixture owns the object.
    void PostNcDestroy() override {}
};

// A look that fills the MDI client and records the borders it draws.
class CMdiTestLook : public CZaraVisualManager {
    // The look is named by its runtime class when it is made the default, so it must be creatable
    // dynamically. A test gets no pointer to the instance, which is why the switches and records
    // of this class are static.
    DECLARE_DYNCREATE(CMdiTestLook)
public:
    BOOL FillMDIClientBackground(CDC* pDC, CRect rectClient) override
    {
        // Answering FALSE hands the background on to the system, so one look can serve both the
        // case where the look fills and the case where it does not.
        if (!s_bFills)
            return FALSE;
        pDC->FillSolidRect(rectClient, RGB(0, 200, 0));
        return TRUE;
    }
    void OnDrawControlBorder(CDC* /*pDC*/, CRect rect, CWnd* pWndCtrl, BOOL /*bDrawOnGlass*/) override
    {
        // Nothing is drawn. The window and rectangle are kept instead, one entry for each call, so
        // a test can count the calls as well as check their arguments.
        s_borders.emplace_back(pWndCtrl, rect);
    }
    static inline BOOL s_bFills = FALSE;
    static inline std::vector<std::pair<CWnd*, CRect>> s_borders;
};
IMPLEMENT_DYNCREATE(CMdiTestLook, CZaraVisualManager)

class MdiFramesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_frame.Make()); }
    // Some tests close the frame themselves, so the window is destroyed only if it still exists.
    // Messages left waiting are dispatched before the look is dropped, and the static switches and
    // records are cleared last so that the next test starts from nothing.
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        test_pump::DispatchWaiting();
        CZaraVisualManager::SetDefaultManager(nullptr);
        CMdiTestLook::s_bFills = FALSE;
        CMdiTestLook::s_borders.clear();
    }
    // Goes by the raw client handle rather than m_clientArea, and gives coordinates within the
    // frame's client area, the same as ExpectedClientRect.
    CRect ClientRect() const { return RectInParent(m_frame.m_hWndMDIClient); }

    CMdiTestFrame m_frame;
};

// ---------------------------------------------------------------------------
// The frame

TEST_F(MdiFramesTest, ClientAreaTakesWhatTheDockedBarsLeave)
{
    // The permanent map holds only windows that a CWnd object is attached to. Finding m_clientArea
    // there proves that the frame's own object has taken over the client window, since no
    // temporary wrapper would be returned.
    EXPECT_EQ(&m_frame.m_clientArea, CWnd::FromHandlePermanent(m_frame.m_hWndMDIClient));
    struct Step {
        const char* pszName;
        void (*pfnDo)(CMdiTestFrame& frame);
    };
    // The steps build on each other: each begins with the frame as the previous one left it. The
    // first does nothing, so the layout is also checked straight after creation.
    const Step steps[] = {
        {"create", [](CMdiTestFrame&) {}},
        {"resize", [](CMdiTestFrame& f) { f.SetWindowPos(nullptr, 0, 0, 620, 450, SWP_NOMOVE | SWP_NOZORDER); }},
        {"maximise", [](CMdiTestFrame& f) { f.ShowWindow(SW_MAXIMIZE); }},
        {"restore", [](CMdiTestFrame& f) { f.ShowWindow(SW_RESTORE); }},
        {"border", [](CMdiTestFrame& f) {
             // After this the client should start at the toolbar's bottom plus 5. With the toolbar
             // 28 high that is 33, and the other sides move in by 3, 7 and 11.
             CRect rect(3, 5, 7, 11);
             f.NegotiateBorderSpace(CFrameWnd::borderSet, rect);
         }},
    };
    for (const Step& step : steps) {
        // Emptied before each step, so the reports examined below belong to this step and not to
        // an earlier one.
        m_frame.m_resizes.clear();
        step.pfnDo(m_frame);
        m_frame.RecalcLayout();
        EXPECT_EQ(m_frame.ExpectedClientRect(), ClientRect()) << step.pszName;
        EXPECT_EQ(RectInParent(m_frame.m_toolbar.GetSafeHwnd()).bottom + m_frame.m_rectBorder.top, ClientRect().top)
            << step.pszName;
        // The frame hears where the client went.
        ASSERT_FALSE(m_frame.m_resizes.empty()) << step.pszName;
        // The last report must match the real place of the window, whatever intermediate reports
        // came before it.
        EXPECT_EQ(ClientRect(), m_frame.m_resizes.back().second) << step.pszName;
    }
}

TEST(MdiFrameUnsubclassedTest, AClientLeftAloneStillTakesTheRoomTheBarsLeave)
{
    // The frame is a local here and its PostNcDestroy does nothing, so the test has to destroy the
    // window itself before the object goes out of scope.
    CMdiTestFrame frame;
    ASSERT_TRUE(frame.Make(FALSE));
    EXPECT_EQ(nullptr, frame.m_clientArea.GetSafeHwnd());
    // No RecalcLayout follows. The resize alone has to bring the client, a plain window without a
    // CWnd object of the frame's, to its new place.
    frame.SetWindowPos(nullptr, 0, 0, 600, 480, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(frame.ExpectedClientRect(), RectInParent(frame.m_hWndMDIClient));
    frame.DestroyWindow();
}

TEST_F(MdiFramesTest, MinimisedChildrenKeepTheirDistanceFromTheBottom)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    pChild->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(pChild->IsIconic());
    // Measured from the client's bottom edge up to the top of the minimised child. If the client
    // is 300 high and the child's top is at 270 the distance is 30; after growing by 70 the child
    // must be at 340 to keep it.
    auto distance = [&] { return ClientRect().Height() - RectInParent(pChild->GetSafeHwnd()).top; };
    const int nDistance = distance();

    m_frame.SetWindowPos(nullptr, 0, 0, 500, 470, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(nDistance, distance());
    m_frame.SetWindowPos(nullptr, 0, 0, 500, 380, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(nDistance, distance());
    // Never above the client's top.
    m_frame.SetWindowPos(nullptr, 0, 0, 500, 90, SWP_NOMOVE | SWP_NOZORDER);
    // The client is now too low to keep the distance, so the distance gives way and the top edge
    // becomes the limit.
    EXPECT_GE(RectInParent(pChild->GetSafeHwnd()).top, 0);
}

TEST_F(MdiFramesTest, TheMenuBarShowsTheChildrensMenus)
{
    // Builds a menu bar with a File and a Window popup, and returns the bar together with the
    // Window popup, which MDI needs separately for its list of windows. MF_POPUP makes the popups
    // part of the bar, so destroying the bar destroys them too.
    auto makeMenu = [](UINT nFirst) {
        HMENU hMenu = ::CreateMenu();
        HMENU hFile = ::CreatePopupMenu();
        ::AppendMenuW(hFile, MF_STRING, nFirst, L"&Open");
        HMENU hWindow = ::CreatePopupMenu();
        ::AppendMenuW(hWindow, MF_STRING, ID_WINDOW_CASCADE, L"&Cascade");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
        return std::make_pair(hMenu, hWindow);
    };
    const auto frameMenu = makeMenu(100);
    const auto childMenu = makeMenu(200);

    // Without a menu bar Windows shows the child's menu.
    m_frame.MDISetMenu(childMenu.first, childMenu.second);
    EXPECT_EQ(childMenu.first, ::GetMenu(m_frame.GetSafeHwnd()));

    ::SetMenu(m_frame.GetSafeHwnd(), frameMenu.first);
    CZaraMenuBar menuBar;
    // Creating the menu bar registers it with the frame and takes the Windows menu off the frame.
    // The frame's menu must already be set at this point, because it is the one the bar falls back
    // on in the steps below.
    ASSERT_TRUE(menuBar.Create(&m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_MENUBAR));
    ASSERT_EQ(&menuBar, m_frame.m_frameImpl.m_pMenuBar);
    EXPECT_EQ(nullptr, ::GetMenu(m_frame.GetSafeHwnd()));

    // With one the bar shows it, and the frame keeps no menu of its own.
    m_frame.MDISetMenu(childMenu.first, childMenu.second);
    EXPECT_EQ(nullptr, ::GetMenu(m_frame.GetSafeHwnd()));
    // The handle is compared, not the items, so the bar must be showing this very menu.
    EXPECT_EQ(childMenu.first, menuBar.GetMenu());
    m_frame.m_clientArea.SendMessage(WM_MDIREFRESHMENU);
    // The refresh makes the frame look up the Window popup in the menu now on the bar, so the
    // expected handle is the child's popup and not the frame's.
    EXPECT_EQ(childMenu.second, m_frame.m_hWindowMenuPopup);
    // No frame menu, only a new window list: the bar shows the frame's own.
    m_frame.m_clientArea.SendMessage(WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(frameMenu.second));
    EXPECT_EQ(frameMenu.first, menuBar.GetMenu());
    EXPECT_EQ(nullptr, ::GetMenu(m_frame.GetSafeHwnd()));

    // No menu: the frame's own.
    m_frame.MDISetMenu(childMenu.first, childMenu.second);
    // The child's menu is put back on the bar first. Otherwise the frame's menu would already be
    // there from the step above, and the next check would pass without HandleMDIMenu doing
    // anything.
    ASSERT_EQ(childMenu.first, menuBar.GetMenu());
    EXPECT_TRUE(m_frame.HandleMDIMenu(nullptr));
    EXPECT_EQ(frameMenu.first, menuBar.GetMenu());
    m_frame.m_clientArea.SendMessage(WM_MDIREFRESHMENU);
    EXPECT_EQ(frameMenu.second, m_frame.m_hWindowMenuPopup);

    // A maximised child's buttons join the bar when the frame moves.
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    m_frame.MDIMaximize(pChild);
    // A move without a change of size is enough: the bar is brought up to date with the active
    // child's state when the frame's position changes. The same kind of move after the restore
    // must take the bar out of that state again.
    m_frame.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(menuBar.IsMaximizeMode());
    m_frame.MDIRestore(pChild);
    m_frame.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_FALSE(menuBar.IsMaximizeMode());

    pChild->DestroyWindow();
    menuBar.DestroyWindow();
    ::DestroyMenu(childMenu.first);
}

TEST_F(MdiFramesTest, ClosingWhileAChildPreviewsClosesOnlyThePreview)
{
    CNotedChild* pChild = m_frame.AddChild<CNotedChild>();
    ASSERT_NE(nullptr, pChild);
    // The child tells the application's main frame that it previews.
    {
        // The child finds the frame it reports to through the application's main window, so an
        // application object is needed around the call.
        CWinApp app(L"UiFramesMdi");
        app.m_pMainWnd = &m_frame;
        CPrintPreviewState state;
        pChild->OnSetPreviewMode(TRUE, &state);
        EXPECT_EQ(pChild, m_frame.m_pPreviewChild);
        // Cleared before the frame is destroyed, because MFC posts a quit message when the
        // thread's main window goes, and because the application object ends with this block.
        app.m_pMainWnd = nullptr;
    }

    // The first close is spent on the preview: the previewing child is sent the command to end it,
    // the frame forgets the child and drops its closing state. Were m_bInClose left set, the
    // second close could not be told from one still in progress.
    m_frame.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_frame.GetSafeHwnd()));
    // The braces make a vector with this id as its single element, so the check also fails if the
    // command arrives twice.
    EXPECT_EQ(std::vector<UINT>{AFX_ID_PREVIEW_CLOSE}, pChild->m_commands);
    EXPECT_EQ(nullptr, m_frame.m_pPreviewChild);
    EXPECT_FALSE(m_frame.m_bInClose);

    // With no child recorded as previewing, the same message now destroys the frame.
    m_frame.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_frame.GetSafeHwnd()));
}

// A destroyed child that previewed is forgotten: the frame's next close
// closes the frame.
TEST_F(MdiFramesTest, AChildDestroyedWhilePreviewingIsForgotten)
{
    CNotedChild* pChild = m_frame.AddChild<CNotedChild>();
    ASSERT_NE(nullptr, pChild);
    CWinApp app(L"UiFramesMdiPreviewGone");
    app.m_pMainWnd = &m_frame;
    CPrintPreviewState state;
    pChild->OnSetPreviewMode(TRUE, &state);
    ASSERT_EQ(pChild, m_frame.m_pPreviewChild);
    pChild->DestroyWindow();  // the child deletes itself
    EXPECT_EQ(nullptr, m_frame.m_pPreviewChild);
    app.m_pMainWnd = nullptr;
    // If the frame still held the child, the close would send a command to a deleted object. The
    // test then stops at the failed expectation above instead of going on to crash.
    if (m_frame.m_pPreviewChild == nullptr) {
        m_frame.SendMessage(WM_CLOSE);
        EXPECT_FALSE(::IsWindow(m_frame.GetSafeHwnd()));
    }
}

// A toolbar button standing for an edit box that holds the focus.
class CFocusedMdiEditButton : public CZaraToolbarButton {
public:
    // Claims the focus without a real edit box, so the frame's handling can be tested while the
    // real keyboard focus is elsewhere.
    BOOL HasFocus() const override { return TRUE; }
};

// While a control on a toolbar has the focus, the MDI frame still
// translates its accelerators.
TEST_F(MdiFramesTest, AcceleratorsRunWhileAToolbarControlHasTheFocus)
{
    // F5 without Ctrl, Shift or Alt, giving the command 0x7301. The key and the command have to
    // match the message and the expectation in the loop below.
    ACCEL accel[] = {{FVIRTKEY, VK_F5, 0x7301}};
    m_frame.m_hAccelTable = ::CreateAcceleratorTableW(accel, 1);  // the frame destroys it
    const struct {
        const char* pszName;
        BOOL bFocused;
    } cases[] = {{"no control focused", FALSE}, {"a toolbar control focused", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraToolBar toolbar;
        ASSERT_TRUE(toolbar.Create(&m_frame));
        if (c.bFocused)
            toolbar.InsertButton(new CFocusedMdiEditButton);
        m_frame.m_accelerated.clear();
        // The key message is built by hand and given straight to PreTranslateMessage, with the
        // toolbar as its target, as if the key had been pressed while the toolbar had the input.
        // No message loop is involved.
        MSG msg = {toolbar.GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0};
        EXPECT_TRUE(m_frame.PreTranslateMessage(&msg));
        // The command comes back through OnCommand, where the high word of 1 marks it as an
        // accelerator's. Exactly one entry means that the key was translated once.
        EXPECT_EQ(std::vector<UINT>{0x7301}, m_frame.m_accelerated);
        // The toolbar is a local of this pass, so its window must go before the object does and
        // before the next pass makes another under the same frame.
        toolbar.DestroyWindow();
    }
}

TEST_F(MdiFramesTest, CtrlF4FirstEndsWhatHoldsTheMouse)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    // The message carries no Ctrl key; that state comes from the keyboard. The same message
    // therefore serves both passes, and HeldKeys makes the difference for as long as it is in
    // scope.
    MSG msg = {pChild->GetSafeHwnd(), WM_KEYDOWN, VK_F4, 0};
    for (BOOL bCtrl : {FALSE, TRUE}) {
        m_frame.m_pCancelled = nullptr;
        // Stands for a drag in progress: the child holds the mouse when the key arrives.
        pChild->SetCapture();
        HeldKeys keys(bCtrl ? std::vector<int>{VK_CONTROL} : std::vector<int>{});
        m_frame.PreTranslateMessage(&msg);
        // Without Ctrl nobody is asked to cancel and the child keeps the mouse. With it the frame
        // names the child as the holder and the capture is gone. The ReleaseCapture below tidies
        // up after the first case.
        EXPECT_EQ(bCtrl ? pChild : nullptr, m_frame.m_pCancelled) << bCtrl;
        EXPECT_EQ(bCtrl ? nullptr : pChild->GetSafeHwnd(), ::GetCapture()) << bCtrl;
        ::ReleaseCapture();
    }
}

TEST_F(MdiFramesTest, PopupMenusAskTheMdiFrame)
{
    // Through the toolbars' table, as every popup menu asks its frame.
    const zara::ToolbarFrameTable& table = zara::ToolbarFrames();
    ASSERT_NE(nullptr, table.pfnShowPopupMenu);
    // Null for the popup is enough here, since the test is about the path: the table's function
    // must end in the frame's override, which the count of 1 confirms.
    EXPECT_TRUE(table.pfnShowPopupMenu(&m_frame, nullptr));
    EXPECT_EQ(1, m_frame.m_nPopupsAsked);
    // A toolbar's button list asks the MDI frame's customise-menu hook.
    EXPECT_TRUE(m_frame.m_frameImpl.CallShowCustomizeMenuHook(nullptr, 0x3010));
    EXPECT_EQ(std::vector<UINT>{0x3010}, m_frame.m_customizeMenus);
}

TEST_F(MdiFramesTest, NoTabModeIsOnWithoutTabs)
{
    // Starts at a value that is not the expected one, so the check for 0 proves that the call
    // wrote the mode although it answered FALSE.
    int nMode = -1;
    EXPECT_FALSE(m_frame.GetSpecialMode(&nMode));
    EXPECT_EQ(0, nMode);
}

// ---------------------------------------------------------------------------
// The client area

TEST_F(MdiFramesTest, TheBackgroundComesFromTheFrameThenTheLookThenTheSystem)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CMdiTestLook));
    struct Case {
        const char* pszName;
        COLORREF clrFrame;
        BOOL bLookFills;
        COLORREF clrExpected;
    };
    // The rows go down the order of precedence. In the first both the frame and the look would
    // fill and the frame wins; in the second only the look fills; in the third neither does, and
    // the system colour for an MDI background remains.
    const Case cases[] = {
        {"frame", RGB(200, 0, 0), TRUE, RGB(200, 0, 0)},
        {"look", CLR_NONE, TRUE, RGB(0, 200, 0)},
        {"system", CLR_NONE, FALSE, ::GetSysColor(COLOR_APPWORKSPACE)},
    };
    for (const Case& c : cases) {
        m_frame.m_clrFill = c.clrFrame;
        CMdiTestLook::s_bFills = c.bLookFills;
        BITMAPINFO bmi = {};
        // A 32-bit bitmap of 64 by 64 pixels. The negative height puts the first row at the top.
        // Painting goes into memory, so the result can be read although the frame is never shown.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 32, BI_RGB};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
        // The client paints its background into the device context it is handed in wParam, here
        // the one for the bitmap.
        m_frame.m_clientArea.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc));
        // Any pixel inside both the client and the bitmap would do, since each of the three
        // sources fills the area with a single colour. It must be read before the bitmap is
        // deselected and deleted.
        const COLORREF clrPixel = ::GetPixel(hdc, 10, 10);
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ::DeleteObject(hBitmap);
        EXPECT_EQ(c.clrExpected, clrPixel) << c.pszName;
    }
}

TEST_F(MdiFramesTest, TheLookDrawsTheClientBorder)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CMdiTestLook));
    // Without the edge the look would not be asked at all, as the last part of the test shows, so
    // it is required before anything is sent.
    ASSERT_NE(0u, m_frame.m_clientArea.GetExStyle() & WS_EX_CLIENTEDGE);
    // A wParam of 1 stands for the whole window in place of a region handle.
    m_frame.m_clientArea.SendMessage(WM_NCPAINT, 1);
    ASSERT_EQ(1u, CMdiTestLook::s_borders.size());
    CRect rectWindow;
    m_frame.m_clientArea.GetWindowRect(rectWindow);
    EXPECT_EQ(&m_frame.m_clientArea, CMdiTestLook::s_borders[0].first);
    // The rectangle is in window coordinates: it starts at (0, 0) and has the full size of the
    // window, not of its client area.
    EXPECT_EQ(CRect(CPoint(0, 0), rectWindow.Size()), CMdiTestLook::s_borders[0].second);

    // Without edge and border the system paints.
    m_frame.m_clientArea.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    m_frame.m_clientArea.SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(1u, CMdiTestLook::s_borders.size());
}

TEST_F(MdiFramesTest, TheClientEdgeStaysOnlyWhileTheActiveChildHasACaption)
{
    CWnd& client = m_frame.m_clientArea;
    auto edge = [&] { return (client.GetExStyle() & WS_EX_CLIENTEDGE) != 0; };
    // No child: the edge goes, and no other extended style comes with it.
    client.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
    EXPECT_FALSE(edge());
    EXPECT_EQ(0u, client.GetExStyle() & WS_EX_ACCEPTFILES);
    EXPECT_GT(m_frame.m_nClientStyleChanges, 0);

    CZaraMDIChildWnd* pCaptioned = m_frame.AddChild();
    ASSERT_NE(nullptr, pCaptioned);
    // The child just added has the default style and so a caption menu, which is what allows the
    // edge to come back.
    client.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    EXPECT_TRUE(edge());

    // Without WS_SYSMENU the child counts as tabbed even though it has WS_CAPTION. Being the
    // newest it is also the active one, so the captioned child that still exists no longer
    // decides.
    CZaraMDIChildWnd* pTabbed = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
    ASSERT_NE(nullptr, pTabbed);
    ASSERT_EQ(pTabbed, m_frame.MDIGetActive());
    // Again an unrelated style is asked for, this time to make the client judge the edge by the
    // new active child.
    client.ModifyStyleEx(0, WS_EX_ACCEPTFILES);
    EXPECT_FALSE(edge());
}

// While the client edge cannot stay, a change of the client's extended
// styles leaves them as they were, less the edge; a captioned active child
// lets the change through.
TEST_F(MdiFramesTest, TheClientsExtendedStylesChangeOnlyUnderACaptionedChild)
{
    CWnd& client = m_frame.m_clientArea;
    enum Active { kNone, kCaptioned, kBorderless };
    // Each row says which child is active, what is removed and added, and whether the request is
    // carried out. The row that asks for the edge back shows that even an explicit request is
    // refused under a borderless child.
    const struct {
        const char* pszName;
        Active active;
        DWORD dwRemove;
        DWORD dwAdd;
        BOOL bTaken;
    } cases[] = {
        {"no child, a style added", kNone, 0, WS_EX_ACCEPTFILES, FALSE},
        {"no child, a style removed", kNone, WS_EX_CONTROLPARENT, 0, FALSE},
        {"borderless child, a style added", kBorderless, 0, WS_EX_ACCEPTFILES, FALSE},
        {"borderless child, a style removed", kBorderless, WS_EX_CONTROLPARENT, 0, FALSE},
        {"borderless child, the edge asked back", kBorderless, WS_EX_CONTROLPARENT, WS_EX_CLIENTEDGE, FALSE},
        {"captioned child, a style added", kCaptioned, 0, WS_EX_ACCEPTFILES, TRUE},
        {"captioned child, a style removed", kCaptioned, WS_EX_CONTROLPARENT, 0, TRUE},
    };
    const DWORD dwStart = WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A captioned child lets the starting styles in.
        CZaraMDIChildWnd* pCaptioned = m_frame.AddChild();
        ASSERT_NE(nullptr, pCaptioned);
        ::SetWindowLongW(client.GetSafeHwnd(), GWL_EXSTYLE, static_cast<LONG>(dwStart));
        // Only the bits the rows deal with are compared, so other extended styles the client may
        // carry do not matter. WS_EX_ACCEPTFILES must be absent for the rows that add it.
        ASSERT_EQ(dwStart, client.GetExStyle() & (dwStart | WS_EX_ACCEPTFILES));
        CZaraMDIChildWnd* pBorderless = nullptr;
        // The captioned child was needed just to let the starting styles in. For this case it goes
        // again, and the waiting messages are dispatched so that the client really has no child
        // when the change is made.
        if (c.active == kNone) {
            pCaptioned->MDIDestroy();
            pCaptioned = nullptr;
            test_pump::DispatchWaiting();
        } else if (c.active == kBorderless) {
            // The second child takes the activation from the captioned one, which stays open. It
            // is thus the active child alone that counts.
            pBorderless = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME);
            ASSERT_NE(nullptr, pBorderless);
            ASSERT_EQ(pBorderless, m_frame.MDIGetActive());
        }
        const DWORD dwOld = client.GetExStyle();
        // The styles to remove must be present and those to add absent, or a refused change would
        // look like one carried out. The edge is left out of the second check, as it may be there
        // already when a row asks for it.
        ASSERT_EQ(c.dwRemove, dwOld & c.dwRemove);
        ASSERT_EQ(0u, dwOld & c.dwAdd & ~static_cast<DWORD>(WS_EX_CLIENTEDGE));
        client.ModifyStyleEx(c.dwRemove, c.dwAdd);
        // From an edge with WS_EX_CONTROLPARENT, adding WS_EX_ACCEPTFILES gives all three styles
        // when the change is taken and WS_EX_CONTROLPARENT alone when it is not. A refusal
        // therefore still removes the edge.
        const DWORD dwExpected =
            c.bTaken ? (dwOld & ~c.dwRemove) | c.dwAdd : dwOld & ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
        EXPECT_EQ(dwExpected, client.GetExStyle());
        // One or both may be null, depending on the case. Destroying them brings each row back to
        // a frame without children.
        for (CZaraMDIChildWnd* pChild : {pCaptioned, pBorderless})
            if (pChild != nullptr)
                pChild->MDIDestroy();
        test_pump::DispatchWaiting();
    }
}

TEST(MdiDetachedFrameTest, ADetachedFrameClosesWithItsLastChild)
{
    // Both kinds of frame go through the same steps, so the ordinary frame shows that the closing
    // comes from being detached and not from losing the children as such.
    for (BOOL bDetached : {TRUE, FALSE}) {
        CMdiTestFrame frame;
        ASSERT_TRUE(frame.Make(TRUE, bDetached));
        // A detached frame saves no state of its own.
        EXPECT_EQ(!bDetached, frame.m_frameImpl.IsStateSaveAllowed()) << bDetached;
        CZaraMDIChildWnd* pFirst = frame.AddChild();
        CZaraMDIChildWnd* pSecond = frame.AddChild();
        ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
        pFirst->MDIDestroy();
        // Waiting messages are dispatched after each child, so an end of the frame that comes by a
        // posted message has happened before the check. With the second child still open the
        // detached frame must stay.
        test_pump::DispatchWaiting();
        EXPECT_TRUE(::IsWindow(frame.GetSafeHwnd())) << bDetached;
        pSecond->MDIDestroy();
        test_pump::DispatchWaiting();
        EXPECT_EQ(!bDetached, ::IsWindow(frame.GetSafeHwnd())) << bDetached;
        // The ordinary frame has survived, and as a local object it must lose its window before
        // the end of the pass. The detached one has already gone.
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
    }
}

// ---------------------------------------------------------------------------
// The children

TEST_F(MdiFramesTest, ATabbedChildFillsTheClientAndKeepsItsRectangle)
{
    // Passed to the creation, yet the window ends up filling the client. The rectangle survives
    // only in m_rectOriginal, from where a later return to a captioned child takes it.
    const CRect rectCreate(20, 15, 220, 165);
    CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, rectCreate);
    ASSERT_NE(nullptr, pChild);
    EXPECT_TRUE(pChild->IsTabbedChild());
    EXPECT_EQ(ScreenClientRect(m_frame.m_hWndMDIClient), ScreenClientRect(pChild->GetSafeHwnd()));
    EXPECT_EQ(rectCreate, pChild->m_rectOriginal);
}

TEST_F(MdiFramesTest, AClientWithNoSizeYetIsFilledOnCreateOnly)
{
    // A child made tabbed while the client has no size yet is still moved at
    // creation; one that loses its caption menu then stays where it is.
    const CRect rectCreate(20, 15, 220, 165);
    // The two rows reach the tabbed state by different ways: by the style given to the creation,
    // or by losing WS_SYSMENU afterwards.
    struct Case {
        const char* pszName;
        BOOL bAtCreation;
        BOOL bMoved;
    };
    const Case cases[] = {
        {"created tabbed", TRUE, TRUE},
        {"made tabbed later", FALSE, FALSE},
    };
    // The client is made empty directly by its handle, without a layout of the frame, which would
    // give it its room back. This is repeated in each pass so that both rows start from the same
    // state.
    for (const Case& c : cases) {
        ::SetWindowPos(m_frame.m_hWndMDIClient, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rectClient;
        ::GetClientRect(m_frame.m_hWndMDIClient, rectClient);
        ASSERT_TRUE(rectClient.IsRectNull()) << c.pszName;
        // Leaving WS_SYSMENU out makes the child tabbed from the start; with it the child begins
        // as a captioned one.
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | (c.bAtCreation ? 0 : WS_SYSMENU);
        CZaraMDIChildWnd* pChild = m_frame.AddChild(dwStyle, rectCreate);
        ASSERT_NE(nullptr, pChild) << c.pszName;
        if (!c.bAtCreation) {
            // A captioned child keeps the rectangle it was created with even in an empty client.
            // Checking this first makes sure that a difference found later comes from the style
            // change.
            ASSERT_EQ(rectCreate, RectInParent(pChild->GetSafeHwnd())) << c.pszName;
            // Taking the caption menu away is what turns the child into a tabbed one. No rectangle
            // can be filled in an empty client, so the window is expected to stay where it is.
            pChild->ModifyStyle(WS_SYSMENU, 0);
        }
        if (c.bMoved)
            EXPECT_EQ(ScreenClientRect(m_frame.m_hWndMDIClient), ScreenClientRect(pChild->GetSafeHwnd())) << c.pszName;
        else
            EXPECT_EQ(rectCreate, RectInParent(pChild->GetSafeHwnd())) << c.pszName;
        pChild->MDIDestroy();
        test_pump::DispatchWaiting();
    }
}

TEST_F(MdiFramesTest, LosingAndRegainingTheCaptionMenu)
{
    const CRect rectFirst(10, 10, 210, 160);
    CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectFirst);
    ASSERT_NE(nullptr, pChild);
    const HWND hwnd = pChild->GetSafeHwnd();
    auto edge = [&] { return (m_frame.m_clientArea.GetExStyle() & WS_EX_CLIENTEDGE) != 0; };

    // Three things follow from the one style change: the current rectangle is remembered, the
    // child fills the client, and the client loses its edge.
    pChild->ModifyStyle(WS_SYSMENU, 0);
    EXPECT_EQ(rectFirst, pChild->m_rectOriginal);
    EXPECT_EQ(ScreenClientRect(m_frame.m_hWndMDIClient), ScreenClientRect(hwnd));
    EXPECT_FALSE(edge());

    // The way back: the child returns to the remembered rectangle and, as a captioned active
    // child, lets the client have its edge again.
    pChild->ModifyStyle(0, WS_SYSMENU);
    EXPECT_EQ(rectFirst, RectInParent(hwnd));
    EXPECT_TRUE(edge());

    // Maximised when it loses the menu: the earlier rectangle stays.
    pChild->MoveWindow(30, 30, 150, 100);
    // Had the rectangle been taken afresh here it would be (30, 30, 180, 130) or the maximised
    // one. Because the child is zoomed when the menu goes, (10, 10, 210, 160) has to remain.
    m_frame.MDIMaximize(pChild);
    pChild->ModifyStyle(WS_SYSMENU, 0);
    EXPECT_EQ(rectFirst, pChild->m_rectOriginal);
    m_frame.MDIRestore(pChild);
}

TEST_F(MdiFramesTest, LeavingAPreviewingChildEndsItsPreview)
{
    CNotedChild* pFirst = m_frame.AddChild<CNotedChild>();
    ASSERT_NE(nullptr, pFirst);
    // The flag is set by hand, without a real preview, because it is what the child looks at when
    // it is left.
    pFirst->m_dockMgr.SetPrintPreviewMode(TRUE);
    // No explicit activation is needed: a new visible child becomes the active one, and so the
    // first child is left.
    CZaraMDIChildWnd* pSecond = m_frame.AddChild();
    ASSERT_NE(nullptr, pSecond);
    test_pump::DispatchWaiting();
    EXPECT_EQ(std::vector<UINT>{AFX_ID_PREVIEW_CLOSE}, pFirst->m_commands);
    // The flag was set by hand and is taken back by hand, so that the second part really has a
    // child that is not previewing.
    pFirst->m_dockMgr.SetPrintPreviewMode(FALSE);

    // A child that is not previewing leaves quietly.
    pFirst->m_commands.clear();
    m_frame.MDIActivate(pFirst);
    m_frame.MDIActivate(pSecond);
    test_pump::DispatchWaiting();
    EXPECT_TRUE(pFirst->m_commands.empty());
}

// A global, because the close procedure is a plain function that receives nothing but the frame
// and so has no other place to leave its note.
BOOL g_bPreviewCloseAsked = FALSE;
// MFC calls this when the frame is told to close. FALSE stops the closing there, so the frame
// survives and the test can see that the question was asked.
BOOL CALLBACK RefusingPreviewClose(CFrameWnd* /*pFrame*/)
{
    g_bPreviewCloseAsked = TRUE;
    return FALSE;
}

TEST_F(MdiFramesTest, ANewChildEndsTheFramesPrintPreview)
{
    m_frame.m_dockMgr.SetPrintPreviewMode(TRUE);
    m_frame.m_lpfnCloseProc = RefusingPreviewClose;
    g_bPreviewCloseAsked = FALSE;
    // Creating a child while the frame is in preview sends the frame a request to close, which
    // during a preview ends the preview. The refusing procedure above catches it.
    ASSERT_NE(nullptr, m_frame.AddChild());
    EXPECT_TRUE(g_bPreviewCloseAsked);
    EXPECT_TRUE(::IsWindow(m_frame.GetSafeHwnd()));
    // Both settings were made by hand and are undone, so the frame is in its ordinary state when
    // the fixture destroys it.
    m_frame.m_lpfnCloseProc = nullptr;
    m_frame.m_dockMgr.SetPrintPreviewMode(FALSE);
}

TEST_F(MdiFramesTest, BarsInAChildDoNotFloat)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    // Locals, each with its own height. Their windows must be destroyed before the end of the
    // test, because the child that contains them lives on until the fixture destroys the frame.
    CFixtureBar first(22), resizable(24), fixed(20);
    ASSERT_TRUE(first.Make(pChild, 0x2FF, CBRS_TOP, L"First"));
    pChild->AddControlBar(&first);
    // Both bars ask for floating; they differ in the resize bit alone. That bit decides what
    // docking does with them: the resizable one is docked, the other just added to the child's
    // list.
    ASSERT_TRUE(resizable.Make(pChild, 0x300, CBRS_TOP, L"Resizable", DARO_CBRS_FLOAT | DARO_CBRS_RESIZE));
    ASSERT_TRUE(fixed.Make(pChild, 0x301, CBRS_TOP, L"Fixed", DARO_CBRS_FLOAT));
    pChild->DockControlBar(&resizable);
    pChild->DockControlBar(&fixed);
    EXPECT_FALSE(resizable.CanFloat());
    EXPECT_FALSE(fixed.CanFloat());
    // The enabled alignment tells the two outcomes apart: docking turns on all sides, while a bar
    // that is merely listed has none enabled.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), resizable.GetEnabledAlignment());
    EXPECT_EQ(0u, fixed.GetEnabledAlignment());
    // The fixed bar is only listed, with the child, not with the frame.
    EXPECT_EQ(&fixed, pChild->GetControlBar(0x301));
    EXPECT_EQ(nullptr, m_frame.GetControlBar(0x301));
    for (CFixtureBar* pBar : {&first, &resizable, &fixed})
        pBar->DestroyWindow();
}

// A tasks pane answers its style word narrowed to "float only"; docked
// into a child it loses the float bit alone and keeps its resize and close
// bits, so it docks as a resizable pane.
TEST_F(MdiFramesTest, ATasksPaneInAChildKeepsItsResizeAndCloseBits)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    CZaraTasksPane pane;
    // More bits than the pane will admit to when asked for its style. The child therefore must not
    // work out the new style from that narrowed answer, or the resize and close bits would be lost
    // together with the float bit.
    const DWORD dwAll = DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE;
    ASSERT_TRUE(
        pane.Create(L"Tasks", pChild, CRect(0, 0, 200, 300), TRUE, 0x302, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, dwAll));
    pChild->DockControlBar(&pane);
    EXPECT_FALSE(pane.CanFloat());
    EXPECT_TRUE(pane.CanBeResized());
    EXPECT_TRUE(pane.CanBeClosed());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_ANY), pane.GetEnabledAlignment()) << "docked, not only listed";
    pane.DestroyWindow();
}

TEST_F(MdiFramesTest, NoBarIsNothingToShowOrDock)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    CFixtureBar bar(20);
    ASSERT_TRUE(bar.Make(pChild, 0x300, CBRS_TOP, L"Fixed", DARO_CBRS_FLOAT));
    pChild->DockControlBar(&bar);
    auto* pSdi = new CZaraFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pSdi->Create(nullptr, L"sdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));

    // Each call is made with null while a real bar is in place, so a call that went on regardless
    // could be seen by its effect on that bar.
    pChild->DockControlBar(nullptr);
    m_frame.ShowControlBar(nullptr, FALSE, FALSE, FALSE);
    pSdi->ShowControlBar(nullptr, FALSE, FALSE, FALSE);

    // What was there stays as it was.
    EXPECT_EQ(&bar, pChild->GetControlBar(0x300));
    // The style bit is examined and not IsWindowVisible, because the frame is hidden and no window
    // inside it counts as visible.
    EXPECT_NE(0u, bar.GetStyle() & WS_VISIBLE);
    pSdi->DestroyWindow();
    bar.DestroyWindow();
}

// An item whose activation state the test sets, in a container whose
// item is active in one view.
class CMdiStatedItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    // Writes MFC's own state member, so the item appears active without a server being started or
    // an activation being carried out.
    void SetState(ItemState nState) { m_nItemState = nState; }
};

class CMdiContainerDoc : public COleDocument {
public:
    // Answers with the item only for the one window the test has named, which lets a test choose
    // the view in which the item counts as active. With m_pActiveIn null no real window matches.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) override { return pWnd == m_pActiveIn ? &m_item : nullptr; }
    CMdiStatedItem m_item{this};
    CWnd* m_pActiveIn = nullptr;
};

// While an item is UI-active in place the MDI frame gives up the caption it
// has, and takes it back afterwards; a frame without one stays without.
TEST_F(MdiFramesTest, AnItemActiveInPlaceTakesTheCaptionAwayForItsTime)
{
    COleFrameHook hook;
    // The frame without a caption matters because a frame that simply added WS_CAPTION afterwards
    // would pass the first case and fail this one.
    for (const BOOL bCaption : {TRUE, FALSE}) {
        SCOPED_TRACE(bCaption ? "frame with caption" : "frame without caption");
        m_frame.ModifyStyle(bCaption ? 0 : WS_CAPTION, bCaption ? WS_CAPTION : 0, 0);
        CMdiContainerDoc doc;
        // The document is a local, and MFC would otherwise delete it when its last view closes.
        doc.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
        CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                                    CRect(0, 0, 300, 250), &context);
        ASSERT_NE(nullptr, pChild);
        pChild->InitialUpdateFrame(&doc, TRUE);
        m_frame.MDIActivate(pChild);
        // MFC creates the view as a pane of the child frame with this id, so it can be found by
        // it. The cast gives null for any other kind of window.
        CView* pView = DYNAMIC_DOWNCAST(CView, pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, pView);
        pChild->SetActiveView(pView);
        doc.m_pActiveIn = pView;
        // The item needs an in-place frame to count as active in one. A plain hook without further
        // setup stands in for it.
        doc.m_item.m_pInPlaceFrame = &hook;

        // The state alone changes nothing until the layout runs, because it is in RecalcLayout
        // that the frame notices the change and drops the caption.
        doc.m_item.SetState(COleClientItem::activeUIState);
        m_frame.RecalcLayout();
        EXPECT_TRUE(m_frame.m_frameImpl.m_bIsOleInPlaceActive);
        EXPECT_EQ(0u, m_frame.GetStyle() & WS_CAPTION);

        doc.m_item.SetState(COleClientItem::loadedState);
        m_frame.RecalcLayout();
        EXPECT_FALSE(m_frame.m_frameImpl.m_bIsOleInPlaceActive);
        EXPECT_EQ(bCaption ? static_cast<DWORD>(WS_CAPTION) : 0u, m_frame.GetStyle() & WS_CAPTION);

        // The hook is a local object, so the item must let go of it before the child and the
        // document are taken down.
        doc.m_item.m_pInPlaceFrame = nullptr;
        pChild->DestroyWindow();
    }
    // The last pass has removed the caption, and this gives the frame back the style it was made
    // with.
    m_frame.ModifyStyle(0, WS_CAPTION, 0);
}

// An item's in-place frame that notes each layout it is asked for.
class CMdiLayoutCountingHook : public COleFrameHook {
public:
    // Notes the call and does not go on to the base class, so no border space is really
    // negotiated.
    void OnRecalcLayout() override { m_layouts.push_back("in-place frame"); }
    std::vector<std::string> m_layouts;
};

// Under the frame hook a notifying layout has the in-place frame of the item
// negotiate its border space again when the item is in the frame's active
// view (or the frame has none), and once more when the item's view sits in
// the active MDI child.
TEST_F(MdiFramesTest, ANotifyingLayoutUnderTheFrameHookLaysOutTheItemsInPlaceFrame)
{
    enum ItemView { inActiveChild, inInactiveChild, inNoView };
    enum FrameView { noFrameView, frameViewIsItems, frameViewIsOther };
    // The last column lists the expected calls. Two entries mean one for the frame and one for the
    // active child; an empty list means that the in-place frame must not be touched.
    const struct {
        const char* pszName;
        BOOL bNotify;
        ItemView nItemView;
        FrameView nFrameView;
        std::vector<std::string> layouts;
    } cases[] = {
        {"the item in the active child, no active view", TRUE, inActiveChild, noFrameView,
         {"in-place frame", "in-place frame"}},
        {"the item in the active child, which is the active view", TRUE, inActiveChild, frameViewIsItems,
         {"in-place frame", "in-place frame"}},
        {"the item in an inactive child, no active view", TRUE, inInactiveChild, noFrameView, {"in-place frame"}},
        {"the item in no view, no active view", TRUE, inNoView, noFrameView, {"in-place frame"}},
        {"the item in the active child, another view active", TRUE, inActiveChild, frameViewIsOther, {}},
        {"not notifying", FALSE, inActiveChild, noFrameView, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CMdiContainerDoc doc;
        doc.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
        // Both children show the same document, so it has two views. The one opened second is made
        // active, and the first supplies a view that is not in the active child.
        CZaraMDIChildWnd* pInactive =
            m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 250), &context);
        ASSERT_NE(nullptr, pInactive);
        pInactive->InitialUpdateFrame(&doc, TRUE);
        CZaraMDIChildWnd* pActive =
            m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(20, 20, 320, 270), &context);
        ASSERT_NE(nullptr, pActive);
        pActive->InitialUpdateFrame(&doc, TRUE);
        m_frame.MDIActivate(pActive);
        ASSERT_TRUE(pActive->IsActive());
        ASSERT_FALSE(pInactive->IsActive());
        CView* pActiveView = DYNAMIC_DOWNCAST(CView, pActive->GetDlgItem(AFX_IDW_PANE_FIRST));
        CView* pInactiveView = DYNAMIC_DOWNCAST(CView, pInactive->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, pActiveView);
        ASSERT_NE(nullptr, pInactiveView);
        pActive->SetActiveView(pActiveView);

        COleFrameHook frameHook;
        CMdiLayoutCountingHook itemFrame;
        // The item is reported active in the active view in every row. What changes from row to
        // row is m_pView below, the view the item itself says it belongs to.
        doc.m_pActiveIn = pActiveView;
        doc.m_item.m_pInPlaceFrame = &itemFrame;
        doc.m_item.SetState(COleClientItem::activeState);
        doc.m_item.m_pView = c.nItemView == inActiveChild     ? pActiveView
                             : c.nItemView == inInactiveChild ? pInactiveView
                                                              : nullptr;
        {
            CView* pFrameView = c.nFrameView == frameViewIsItems   ? pActiveView
                                : c.nFrameView == frameViewIsOther ? pInactiveView
                                                                   : nullptr;
            // The frame's members point to local objects, so they are set just for this call and
            // put back at the end of the block, before any of those objects goes away.
            const ScopedValue<CView*> frameView(m_frame.m_pViewActive, pFrameView);
            const ScopedValue<COleFrameHook*> notifyHook(m_frame.m_pNotifyHook, &frameHook);
            m_frame.RecalcLayout(c.bNotify);
        }
        // The whole list is compared, so a layout too many fails as surely as one too few.
        EXPECT_EQ(c.layouts, itemFrame.m_layouts);

        // The item is detached from the local hook and from the view before the two windows that
        // own the views are destroyed.
        doc.m_item.m_pInPlaceFrame = nullptr;
        doc.m_item.m_pView = nullptr;
        pActive->DestroyWindow();
        pInactive->DestroyWindow();
    }
}

TEST_F(MdiFramesTest, TheNavigatorNamesTheDocumentsPathWhateverTheRestoreName)
{
    struct Case {
        const char* pszName;
        BOOL bDocument;
        const wchar_t* pszLabel;
        const wchar_t* pszDescription;
    };
    const Case cases[] = {
        {"with a document", TRUE, L"Report1.txt", L"C:\\Reports\\Report1.txt"},
        {"without a document", FALSE, L"child", L""},
    };
    for (const Case& c : cases) {
        CDocument doc;
        doc.m_bAutoDelete = FALSE;
        // FALSE keeps the path out of the list of recently used files. The path is set in both
        // rows, but the child only learns of the document through the creation context.
        doc.SetPathName(L"C:\\Reports\\Report1.txt", FALSE);
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
        auto* pChild = m_frame.AddChild<CRestoredElsewhereChild>(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                                                 CRect(0, 0, 300, 250), c.bDocument ? &context : nullptr);
        ASSERT_NE(nullptr, pChild) << c.pszName;
        if (c.bDocument)
            pChild->InitialUpdateFrame(&doc, TRUE);
        CString strLabel, strDescription;
        HICON hIcon = nullptr;
        // Starts as TRUE, the opposite of what the navigator test further down expects, so a value
        // left unwritten would be noticed there.
        BOOL bDestroy = TRUE;
        pChild->GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroy);
        // Without a document the label is the window's text, which AddChild sets to "child", and
        // the description is empty.
        EXPECT_EQ(CString(c.pszLabel), strLabel) << c.pszName;
        EXPECT_EQ(CString(c.pszDescription), strDescription) << c.pszName;
        pChild->DestroyWindow();
        test_pump::DispatchWaiting();
    }
}

TEST_F(MdiFramesTest, TheChildsViewTakesWhatItsBarsLeave)
{
    CDocument doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName(L"C:\\Reports\\Report1.txt", FALSE);
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
    CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 250),
                                                &context);
    ASSERT_NE(nullptr, pChild);
    pChild->InitialUpdateFrame(&doc, TRUE);
    CFixtureBar bar(26);
    ASSERT_TRUE(bar.Make(pChild, 0x302, CBRS_TOP, L"Bar"));
    // The bar is added after the view exists, so the layout that follows has to move the view down
    // and not merely place it for the first time.
    pChild->AddControlBar(&bar);
    pChild->RecalcLayout();

    CWnd* pView = pChild->GetDlgItem(AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, pView);
    CRect rectExpected = pChild->m_dockMgr.GetClientAreaBounds();
    EXPECT_EQ(rectExpected, ChildRect(pChild, pView));
    EXPECT_EQ(RectInParent(bar.GetSafeHwnd()).bottom, ChildRect(pChild, pView).top);
    // No sibling comes after the view, so it lies at the bottom of the Z order and the bars are
    // above it.
    EXPECT_EQ(nullptr, pView->GetNextWindow(GW_HWNDNEXT));

    // The navigator names the document's file; the tab the window.
    CString strLabel, strDescription;
    HICON hIcon = nullptr;
    BOOL bDestroy = TRUE;
    pChild->GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroy);
    EXPECT_EQ(CString(L"Report1.txt"), strLabel);
    EXPECT_EQ(CString(L"C:\\Reports\\Report1.txt"), strDescription);
    // FALSE tells the caller that the icon is borrowed and must not be destroyed.
    EXPECT_FALSE(bDestroy);
    CString strText;
    pChild->GetWindowText(strText);
    EXPECT_EQ(strText, pChild->GetTitleForTab());

    bar.DestroyWindow();
    pChild->DestroyWindow();
}

// In print preview with a view of its own, the active child's pane fills its
// whole client area over the bars; an inactive child's pane keeps to what
// the bars leave. The pane is the splitter when there is one (saved under
// its preview id), else the view.
TEST_F(MdiFramesTest, InPreviewTheActiveChildsPaneFillsItsClientArea)
{
    struct Case {
        const char* pszName;
        BOOL bSplitter;
        BOOL bActive;
    };
    const Case cases[] = {
        {"active child, view", FALSE, TRUE},
        {"active child, splitter", TRUE, TRUE},
        {"inactive child, view", FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CDocument doc;
        doc.m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
        // In the splitter case no context is given, so the child makes no view of its own and the
        // splitter can supply the pane.
        CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                                    CRect(0, 0, 300, 250), c.bSplitter ? nullptr : &context);
        ASSERT_NE(nullptr, pChild);
        CSplitterWnd splitter;
        CWnd* pPane = nullptr;
        CView* pView = nullptr;
        if (c.bSplitter) {
            // MFC moves the first pane to this id while a preview is up. The splitter gets it from
            // the start, because the test sets the preview flag without running a real preview.
            ASSERT_TRUE(splitter.CreateStatic(pChild, 1, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_SAVE));
            ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CFramesTestView), CSize(50, 50), &context));
            pView = DYNAMIC_DOWNCAST(CView, splitter.GetPane(0, 0));
            pPane = &splitter;
        } else {
            pView = DYNAMIC_DOWNCAST(CView, pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
            pPane = pView;
        }
        ASSERT_NE(nullptr, pView);
        pChild->SetActiveView(pView);
        CFixtureBar bar(26);
        ASSERT_TRUE(bar.Make(pChild, 0x303, CBRS_TOP, L"Bar"));
        pChild->AddControlBar(&bar);
        pChild->RecalcLayout();
        // Taken before the preview begins. This is the smaller rectangle an inactive child has to
        // keep, with the bar's 26 pixels missing at the top.
        const CRect rectLeft = pChild->m_dockMgr.GetClientAreaBounds();
        CZaraMDIChildWnd* pOther = nullptr;
        if (c.bActive) {
            m_frame.MDIActivate(pChild);
        } else {
            // Another child is opened and activated so that the one under test loses the
            // activation.
            pOther = m_frame.AddChild();
            ASSERT_NE(nullptr, pOther);
            m_frame.MDIActivate(pOther);
        }
        test_pump::DispatchWaiting();
        ASSERT_EQ(c.bActive, pChild->IsActive());

        // The flag and a new layout are enough to produce the preview arrangement; no printing
        // takes place.
        pChild->m_dockMgr.SetPrintPreviewMode(TRUE);
        pChild->RecalcLayout();
        CRect rectClient;
        pChild->GetClientRect(rectClient);
        EXPECT_EQ(c.bActive ? rectClient : rectLeft, ChildRect(pChild, pPane));
        // Switched off before anything is destroyed, so the child is not taken down as one that is
        // previewing.
        pChild->m_dockMgr.SetPrintPreviewMode(FALSE);

        bar.DestroyWindow();
        pChild->DestroyWindow();
        if (pOther != nullptr)
            pOther->DestroyWindow();
    }
}

TEST_F(MdiFramesTest, TheTabIconIsTheSmallIconOrTheClasssOne)
{
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    // With no icon set on the window, the small icon of its window class is the expected answer.
    const HICON hClassIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pChild->GetSafeHwnd(), GCLP_HICONSM));
    EXPECT_EQ(hClassIcon, pChild->GetIconForTab());
    const HICON hIcon = ::LoadIconW(nullptr, IDI_WARNING);
    // FALSE sets the small icon and not the big one, and from then on it must take the place of
    // the class's icon.
    pChild->SetIcon(hIcon, FALSE);
    EXPECT_EQ(hIcon, pChild->GetIconForTab());
    // Without a document the navigator shows the window text.
    CString strLabel, strDescription;
    HICON hNavIcon = nullptr;
    BOOL bDestroy = TRUE;
    EXPECT_EQ(hIcon, pChild->GetNavigatorInfo(strLabel, strDescription, hNavIcon, bDestroy));
    EXPECT_EQ(CString(L"child"), strLabel);
    EXPECT_TRUE(strDescription.IsEmpty());
}

}  // namespace

namespace {

class CMdiTestDoc : public CDocument {
    DECLARE_DYNCREATE(CMdiTestDoc)
};
IMPLEMENT_DYNCREATE(CMdiTestDoc, CDocument)

TEST_F(MdiFramesTest, ANewWindowOnAMaximisedChildIsMaximisedInItsPlace)
{
    CWinApp app(L"UiFramesMdiNewWindow");
    app.m_pMainWnd = &m_frame;
    // Allocated on the heap because the application takes the template over in AddDocTemplate and
    // deletes it later.
    auto* pTemplate = new CMultiDocTemplate(0x7F31, RUNTIME_CLASS(CMdiTestDoc), RUNTIME_CLASS(CZaraMDIChildWnd),
                                            RUNTIME_CLASS(CFramesTestView));
    app.AddDocTemplate(pTemplate);
    // A null path makes a new, empty document with its first window in the MDI frame, which finds
    // its way there through the application's main window.
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, pDoc);
    CMDIChildWnd* pOld = m_frame.MDIGetActive();
    ASSERT_NE(nullptr, pOld);
    m_frame.MDIMaximize(pOld);
    ASSERT_TRUE(pOld->IsZoomed());

    m_frame.SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* pNew = m_frame.MDIGetActive();
    ASSERT_NE(nullptr, pNew);
    EXPECT_NE(pOld, pNew);
    EXPECT_TRUE(pNew->IsZoomed());
    // The maximised state moves on to the new window: the old one must no longer be zoomed once
    // the new one is.
    EXPECT_FALSE(pOld->IsZoomed());
    EXPECT_EQ(pDoc, pNew->GetActiveDocument());

    pTemplate->CloseAllDocuments(FALSE);
    test_pump::DispatchWaiting();
    app.m_pMainWnd = nullptr;
}

TEST_F(MdiFramesTest, ATabbedChildIsShownMaximised)
{
    // Both are created without WS_VISIBLE, so ActivateFrame is what shows them for the first time
    // and decides how.
    CZaraMDIChildWnd* pCaptioned = m_frame.AddChild(WS_CHILD | WS_OVERLAPPEDWINDOW);
    CZaraMDIChildWnd* pTabbed = m_frame.AddChild(WS_CHILD | WS_CAPTION | WS_THICKFRAME);
    ASSERT_TRUE(pCaptioned != nullptr && pTabbed != nullptr);
    pCaptioned->ActivateFrame();
    EXPECT_FALSE(pCaptioned->IsZoomed());
    pTabbed->ActivateFrame();
    EXPECT_TRUE(pTabbed->IsZoomed());
    EXPECT_EQ(pTabbed, m_frame.MDIGetActive());
}

}  // namespace

namespace {

// A child that notes whether its MDI client could redraw when it went.
class CRedrawNotedChild : public CZaraMDIChildWnd {
public:
    // Static because the child deletes itself while it is being destroyed and could not be asked
    // afterwards. The value -1 means that no child has been destroyed yet.
    static inline int s_nClientVisibleAtDestroy = -1;

protected:
    afx_msg void OnDestroy()
    {
        // Turning redraw off for a window clears its WS_VISIBLE style, so the style of the parent,
        // the MDI client, shows whether it is locked at this moment.
        s_nClientVisibleAtDestroy = (::GetWindowLongW(::GetParent(GetSafeHwnd()), GWL_STYLE) & WS_VISIBLE) != 0;
        CZaraMDIChildWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRedrawNotedChild, CZaraMDIChildWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(MdiFramesTest, TheRedrawLockSwitchDecidesHowChildrenGoAndHowTheLookRedraws)
{
    // The look reaches the switch through this table and not through the frame class, so the entry
    // must be filled in before it is called.
    ASSERT_NE(nullptr, zara::LookFrames().pfnIsMDIRedrawWholeClient);
    for (BOOL bSkip : {TRUE, FALSE}) {
        // The switch is static and applies to every MDI frame. It is set before the child is
        // created, and the test leaves it TRUE at the end.
        CZaraMDIFrameWnd::m_bSkipRedrawLock = bSkip;
        EXPECT_EQ(bSkip, zara::LookFrames().pfnIsMDIRedrawWholeClient()) << bSkip;
        CRedrawNotedChild* pChild = m_frame.AddChild<CRedrawNotedChild>();
        ASSERT_NE(nullptr, pChild);
        CRedrawNotedChild::s_nClientVisibleAtDestroy = -1;
        pChild->MDIDestroy();
        // With the lock skipped the client still has WS_VISIBLE when the child goes, giving 1;
        // with the lock in use it is 0. The check after it makes sure that the lock does not
        // outlast the call.
        EXPECT_EQ(bSkip ? 1 : 0, CRedrawNotedChild::s_nClientVisibleAtDestroy) << bSkip;
        EXPECT_NE(0, ::GetWindowLongW(m_frame.m_hWndMDIClient, GWL_STYLE) & WS_VISIBLE) << bSkip;
    }
    CZaraMDIFrameWnd::m_bSkipRedrawLock = TRUE;
}

}  // namespace

namespace {

// A look that keeps the active state of every frame's caption itself and
// notes which windows it was asked about.
class CNcStateLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CNcStateLook)
public:
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    // Records the window and answers TRUE, meaning that the look has dealt with the active state
    // itself.
    BOOL OnUpdateNcActiveState(CWnd* pWnd, BOOL /*bActive*/) override
    {
        s_asked.push_back(pWnd->GetSafeHwnd());
        return TRUE;
    }
    static inline std::vector<HWND> s_asked;
};
IMPLEMENT_DYNCREATE(CNcStateLook, CZaraVisualManager)

BOOL HasUpdateRegion(HWND hwnd)
{
    // With a null rectangle the call just reports whether anything waits to be painted. FALSE
    // keeps it from erasing the background, so asking changes nothing.
    return ::GetUpdateRect(hwnd, nullptr, FALSE);
}

TEST_F(MdiFramesTest, ACaptionTheLookKeepsRepaintsTheChildAtOnceEvenWhilePaintingWaits)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CNcStateLook));
    // A failed ASSERT leaves the test early, and the look and its record are still put back when
    // this object goes out of scope.
    const ScopedRestore restoreLook([] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CNcStateLook::s_asked.clear();
    });
    // Only a shown frame's caption is the look's.
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    CZaraMDIChildWnd* pChild = m_frame.AddChild();
    ASSERT_NE(nullptr, pChild);
    CStatic content;
    ASSERT_TRUE(content.Create(L"content", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 40), pChild));

    const struct {
        const char* pszName;
        bool bDefer;
    } cases[] = {
        {"painting at once", false},
        {"painting deferred", true},
    };
    for (const auto& c : cases) {
        // Painting left over from creation or from the previous pass is finished first. Otherwise
        // an update region found later could not be put down to the activation.
        test_pump::DispatchWaiting();
        pChild->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ASSERT_FALSE(HasUpdateRegion(pChild->GetSafeHwnd())) << c.pszName;
        ASSERT_FALSE(HasUpdateRegion(content.GetSafeHwnd())) << c.pszName;
        CNcStateLook::s_asked.clear();
        {
            // A null pointer means that nothing is deferred. When there is a deferral it lasts to
            // the end of the block, so the message and the checks below all happen while painting
            // is held back.
            std::unique_ptr<zara::PaintDeferral> pDeferral(c.bDefer ? new zara::PaintDeferral : nullptr);
            ASSERT_EQ(c.bDefer, zara::PaintDeferral::IsActive() != FALSE) << c.pszName;
            pChild->SendMessage(WM_NCACTIVATE, TRUE);
            // Exactly one question, about the child itself: the list was emptied just before, and
            // a second call or another window would make it longer.
            EXPECT_EQ(std::vector<HWND>{pChild->GetSafeHwnd()}, CNcStateLook::s_asked) << c.pszName;
            // Redrawn with its children there and then: nothing waits for a paint.
            EXPECT_FALSE(HasUpdateRegion(pChild->GetSafeHwnd())) << c.pszName;
            EXPECT_FALSE(HasUpdateRegion(content.GetSafeHwnd())) << c.pszName;
        }
    }
}

}  // namespace

namespace {

// A document that notes the routing frame of its save question.
class CAskingDoc : public CDocument {
public:
    BOOL SaveModified() override
    {
        // The frame that is current while the question is asked, or null if none is. The base
        // class is not called, so no message box can stop the test.
        m_routing.push_back(CPushRoutingFrame::GetRoutingFrame());
        return m_bSaves;
    }
    // The answer to the question: FALSE refuses the closing, TRUE allows it.
    BOOL m_bSaves = FALSE;
    std::vector<CFrameWnd*> m_routing;
};

TEST(MdiDetachedFrameTest, ItsDocumentsAskInTheDetachedFrame)
{
    CMdiTestFrame frame;
    ASSERT_TRUE(frame.Make(TRUE, TRUE));
    CAskingDoc doc;
    doc.m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    context.m_pNewViewClass = RUNTIME_CLASS(CFramesTestView);
    CZaraMDIChildWnd* pChild =
        frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), &context);
    ASSERT_NE(nullptr, pChild);
    pChild->InitialUpdateFrame(&doc, TRUE);

    // Refused: the frame stays, the question was the detached frame's.
    frame.SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(frame.GetSafeHwnd()));
    // One entry, so the document was asked once, and with the detached frame as the place where a
    // dialog of its own would belong.
    EXPECT_EQ(std::vector<CFrameWnd*>{&frame}, doc.m_routing);
    EXPECT_FALSE(frame.m_bInClose);
    // The routing frame is set just for the length of the question. Left in place it would still
    // direct later dialogs to this frame.
    EXPECT_EQ(nullptr, CPushRoutingFrame::GetRoutingFrame());

    // Closing the child alone asks there too.
    doc.m_routing.clear();
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(std::vector<CFrameWnd*>{&frame}, doc.m_routing);
    EXPECT_TRUE(::IsWindow(pChild->GetSafeHwnd()));

    // With the document agreeing, the same message that was refused above now goes through to the
    // end.
    doc.m_bSaves = TRUE;
    frame.SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(frame.GetSafeHwnd()));
}

}  // namespace

namespace {

// The windows' farewells in the order they happen. It lies outside the classes because the child
// deletes itself before the test can look.
std::vector<std::string> g_gone;

// A window that notes when it goes and whether its MDI frame was still
// listed then.
template <class Base>
class CGoneNoted : public Base {
public:
    CGoneNoted(const char* pszName, CFrameWnd* pFrame) : m_strName(pszName), m_pFrame(pFrame) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before the base class handles the message, so the entry describes the moment at
        // which the window starts to go, and parents are noted before what they destroy in turn.
        if (message == WM_DESTROY) {
            // Looks for the frame in the list by its pointer alone, so nothing of the frame itself
            // is used while it is being destroyed.
            const BOOL bListed = CZaraFrameImpl::GetFrameList().Find(m_pFrame) != nullptr;
            g_gone.push_back(m_strName + (bListed ? " listed" : ""));
        }
        return Base::WindowProc(message, wParam, lParam);
    }
    std::string m_strName;
    CFrameWnd* m_pFrame;
};

TEST_F(MdiFramesTest, TheFrameDestroysItsBarsAndLeavesTheClientToMfc)
{
    g_gone.clear();
    CGoneNoted<CWnd> bar("bar", &m_frame);
    ASSERT_TRUE(bar.CWnd::CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                                   &m_frame, 0x100));
    auto* pChild = new CGoneNoted<CZaraMDIChildWnd>("child", &m_frame);
    ASSERT_TRUE(pChild->Create(nullptr, L"child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 80),
                               &m_frame));
    m_frame.DestroyWindow();
    // The bar while the frame is listed, the children of the MDI client
    // once it has left the list.
    EXPECT_EQ((std::vector<std::string>{"bar listed", "child"}), g_gone);
    EXPECT_FALSE(m_frame.m_dockMgr.IsLayoutEnabled());
}

TEST_F(MdiFramesTest, SizePaths)
{
    // First and last are the same, so there is exactly one id, and room for the single floating
    // toolbar made here.
    m_frame.m_frameImpl.m_uiUserToolbarFirst = 200;
    m_frame.m_frameImpl.m_uiUserToolbarLast = 200;
    CZaraToolBar* pFloating = m_frame.m_frameImpl.CreateNewToolbar(L"Floating");
    ASSERT_NE(nullptr, pFloating);
    // The toolbar floats in a small frame window of its own. That window is what hides and
    // reappears with the MDI frame, so it is the one watched below.
    CWnd* pMiniFrame = pFloating->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    pMiniFrame->ShowWindow(SW_SHOWNOACTIVATE);

    // A plain resize: the docking layout of the bars and the client.
    m_frame.m_nAdjustDockingLayouts = 0;
    m_frame.SetWindowPos(nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // At least one, not exactly one, because a single resize may lead to more than one layout.
    EXPECT_GE(m_frame.m_nAdjustDockingLayouts, 1);
    EXPECT_FALSE(m_frame.m_bLastSizeMaximized);
    EXPECT_EQ(m_frame.ExpectedClientRect(), ClientRect());

    for (int nShow : {SW_MAXIMIZE, SW_RESTORE}) {
        m_frame.ShowWindow(nShow);
        EXPECT_EQ(nShow == SW_MAXIMIZE, m_frame.m_bLastSizeMaximized) << nShow;
        EXPECT_EQ(m_frame.ExpectedClientRect(), ClientRect()) << nShow;
    }

    // Minimised: the floating toolbar hides, and comes back on restore.
    m_frame.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(m_frame.m_bMinimized);
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    m_frame.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(m_frame.m_bMinimized);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());

    // While the frame closes only MFC's sizing runs.
    m_frame.m_bInClose = TRUE;
    m_frame.m_nAdjustDockingLayouts = 0;
    m_frame.ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(m_frame.m_bMinimized);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    m_frame.m_bInClose = FALSE;
    // The frame is brought back while m_bInClose is already off again, so the ordinary sizing runs
    // and the toolbar can be deleted from a frame in its usual state.
    m_frame.ShowWindow(SW_RESTORE);

    EXPECT_TRUE(m_frame.m_frameImpl.DeleteToolbar(pFloating));
    test_pump::DispatchWaiting();
}

TEST_F(MdiFramesTest, BorderNegotiationAnswersWhatTheBarsLeave)
{
    CRect rect(0, 0, 0, 0);
    // borderGet fills the rectangle with the area the bars leave. Its top is 28, the height of the
    // docked toolbar, and borderRequest then accepts that same rectangle.
    EXPECT_TRUE(m_frame.NegotiateBorderSpace(CFrameWnd::borderGet, rect));
    EXPECT_EQ(m_frame.m_dockMgr.GetClientAreaBounds(), rect);
    EXPECT_EQ(28, rect.top);
    EXPECT_TRUE(m_frame.NegotiateBorderSpace(CFrameWnd::borderRequest, rect));
}

}  // namespace

namespace {

TEST_F(MdiFramesTest, ALookDrawnChildCaptionAndItsRegion)
{
    CCaptionTestLook::Reset();
    CCaptionTestLook::s_bOwnerDrawCaption = TRUE;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCaptionTestLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    m_frame.ShowWindow(SW_SHOW);
    const CRect rectCreate(10, 10, 230, 170);
    CZaraMDIChildWnd* pChild = m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectCreate);
    ASSERT_NE(nullptr, pChild);
    test_pump::DispatchWaiting();
    // The rest of the test has meaning only if the look really draws this child's caption, so that
    // is required first.
    ASSERT_TRUE(pChild->m_frameImpl.IsOwnerDrawCaption());

    // The look paints the caption of a child with a frame of its own only.
    CCaptionTestLook::s_paints.clear();
    pChild->SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(1u, CCaptionTestLook::s_paints.size());
    // A maximised child has no caption of its own to paint, so the same message must not reach the
    // look.
    m_frame.MDIMaximize(pChild);
    CCaptionTestLook::s_paints.clear();
    pChild->SendMessage(WM_NCPAINT, 1);
    EXPECT_TRUE(CCaptionTestLook::s_paints.empty());
    m_frame.MDIRestore(pChild);

    // Back from a tabbed child: the region fits the remembered rectangle.
    pChild->ModifyStyle(WS_SYSMENU, 0);
    // Cleared between the two style changes, so the first region recorded afterwards belongs to
    // the return from the tabbed state.
    CCaptionTestLook::s_regions.clear();
    pChild->ModifyStyle(0, WS_SYSMENU);
    ASSERT_FALSE(CCaptionTestLook::s_regions.empty());
    // The size is 220 by 160, from (10, 10, 230, 170). A region made for the size the child had
    // while filling the client would show up here.
    EXPECT_EQ(rectCreate.Size(), CCaptionTestLook::s_regions.front());
    EXPECT_TRUE(pChild->m_frameImpl.m_bIsWindowRgn);

    // Under a look that draws no captions the region goes.
    CZaraVisualManager::SetDefaultManager(nullptr);
    // The caption menu is taken away and given back once more, because it is this change that
    // makes the child settle its region under the new look.
    pChild->ModifyStyle(WS_SYSMENU, 0);
    pChild->ModifyStyle(0, WS_SYSMENU);
    EXPECT_FALSE(pChild->m_frameImpl.m_bIsWindowRgn);
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn answers ERROR for a window without a region. It copies into an existing region,
    // hence the empty one made just before.
    EXPECT_EQ(ERROR, ::GetWindowRgn(pChild->GetSafeHwnd(), hRgn));
    ::DeleteObject(hRgn);
    CCaptionTestLook::Reset();
}

}  // namespace

namespace {

BOOL PeekFor(HWND hwnd, UINT message, MSG* pMsg)
{
    // Takes one waiting message of exactly this kind off the queue and answers FALSE if there is
    // none. Because the message is removed, a later call finds only what was posted since.
    return ::PeekMessageW(pMsg, hwnd, message, message, PM_REMOVE);
}

TEST(MdiDetachedFrameTest, TheMainFrameHearsOfTheDetachedFrameTheUserWorksIn)
{
    CMdiTestFrame main, detached;
    ASSERT_TRUE(main.Make());
    ASSERT_TRUE(detached.Make(TRUE, TRUE));
    CWinApp app(L"UiFramesMdiDetached");
    app.m_pMainWnd = &main;
    MSG msg;
    // Notices posted while the two frames were being made are thrown away, so each check below
    // answers for the step right before it.
    while (PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, &msg)) {
    }

    // Not the detached frame in use: nothing is said.
    ASSERT_NE(nullptr, detached.AddChild());
    EXPECT_FALSE(PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, &msg));

    // The static handle names the detached frame the user worked in last. Once it is this frame,
    // opening a child in it makes the frame tell the main one.
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = detached.GetSafeHwnd();
    ASSERT_NE(nullptr, detached.AddChild());
    ASSERT_TRUE(PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, &msg));
    EXPECT_EQ(static_cast<WPARAM>(TRUE), msg.wParam);
    // The notice carries the object's address and not its window handle, so sender and receiver
    // have to agree on that.
    EXPECT_EQ(reinterpret_cast<LPARAM>(&detached), msg.lParam);
    // A child of the main frame says nothing.
    ASSERT_NE(nullptr, main.AddChild());
    EXPECT_FALSE(PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_ON_ACTIVATE_MDI_TEAR_OFF_FRAME, &msg));

    // A command passing the main frame brings the detached frame back.
    CZaraMDIFrameWnd::m_hwndLastActiveDetached = nullptr;
    MSG command = {main.GetSafeHwnd(), WM_COMMAND, ID_VIEW_TOOLBAR, 0};
    main.PreTranslateMessage(&command);
    // With no frame waiting to be brought back, the same command passes without a notice. This
    // shows that the handle set next is what makes the difference.
    EXPECT_FALSE(PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_REACTIVATE_DETACHED_FRAME, &msg));
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = detached.GetSafeHwnd();
    main.PreTranslateMessage(&command);
    EXPECT_TRUE(PeekFor(main.GetSafeHwnd(), CZaraMDIFrameWnd::ZARA_REACTIVATE_DETACHED_FRAME, &msg));
    // The static handle outlives the test, while the window it names is about to be destroyed.
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = nullptr;

    app.m_pMainWnd = nullptr;
    detached.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace

namespace {

// A command-UI that notes the check it is given (-1: none).
class CNotedCheckCmdUI : public CCmdUI {
public:
    explicit CNotedCheckCmdUI(UINT nID) { m_nID = nID; }
    // The base class is not called, so the update needs no menu or control behind it.
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    int m_nCheck = -1;
};

// The view items are checked for bars that can be seen: a bar of a hidden
// frame is not, whatever its own style says.
TEST_F(MdiFramesTest, ViewBarItemsAreCheckedOnlyForBarsThatCanBeSeen)
{
    ASSERT_EQ(&m_frame.m_toolbar, m_frame.GetControlBar(ID_VIEW_TOOLBAR));
    ASSERT_FALSE(m_frame.IsWindowVisible());
    ASSERT_NE(0u, m_frame.m_toolbar.GetStyle() & WS_VISIBLE);
    // Each step continues from the one before. The command toggles the bar, so sending it twice
    // hides it and brings it back, and the last step hides the frame while the bar keeps its own
    // visible style.
    const struct {
        const char* pszName;
        void (*pfnDo)(CMdiTestFrame& frame);
        int nCheck;
    } steps[] = {
        {"hidden frame, bar shown", [](CMdiTestFrame&) {}, 0},
        {"frame shown", [](CMdiTestFrame& f) { f.ShowWindow(SW_SHOWNOACTIVATE); }, 1},
        {"bar hidden", [](CMdiTestFrame& f) { f.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }, 0},
        {"bar shown again", [](CMdiTestFrame& f) { f.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); }, 1},
        {"frame hidden", [](CMdiTestFrame& f) { f.ShowWindow(SW_HIDE); }, 0},
    };
    for (const auto& step : steps) {
        step.pfnDo(m_frame);
        // A new object for each step, so a check left from the step before cannot be mistaken for
        // the answer.
        CNotedCheckCmdUI update(ID_VIEW_TOOLBAR);
        EXPECT_TRUE(m_frame.OnCmdMsg(ID_VIEW_TOOLBAR, CN_UPDATE_COMMAND_UI, &update, nullptr)) << step.pszName;
        EXPECT_EQ(step.nCheck, update.m_nCheck) << step.pszName;
    }

    // No rebar: the update routes on.
    CNotedCheckCmdUI rebar(ID_VIEW_REBAR);
    EXPECT_FALSE(m_frame.OnCmdMsg(ID_VIEW_REBAR, CN_UPDATE_COMMAND_UI, &rebar, nullptr));
    // Still -1: the item was not merely unchecked, its check was never set at all.
    EXPECT_EQ(-1, rebar.m_nCheck);
}

TEST_F(MdiFramesTest, TheNavigatorsCommandsAreTakenBeforeTheFramesOwn)
{
    // Goes by the bar's own style, since the frame is hidden in this test and nothing in it counts
    // as visible.
    auto visible = [&] { return (m_frame.m_toolbar.GetStyle() & WS_VISIBLE) != 0; };
    ASSERT_TRUE(visible());
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    impl.m_uiNavigatorForwardCmd = ID_VIEW_STATUS_BAR;
    // The navigator is given a command the frame also handles itself, so the toolbar tells who
    // took it: it stays as it is when the navigator did, and toggles when the frame did.
    impl.m_uiNavigatorBackwardCmd = ID_VIEW_TOOLBAR;
    // As an accelerator, with the navigator on: the switching takes it.
    impl.m_bNavigatorEnabled = TRUE;
    // The high word of 1 marks the command as an accelerator's. The same id with 0, as from a
    // menu, is passed over by the navigator below.
    EXPECT_TRUE(m_frame.OnCommand(MAKEWPARAM(ID_VIEW_TOOLBAR, 1), 0));
    EXPECT_TRUE(visible());
    // From a menu, or with the navigator off, the frame's own command runs.
    EXPECT_TRUE(m_frame.OnCommand(MAKEWPARAM(ID_VIEW_TOOLBAR, 0), 0));
    EXPECT_FALSE(visible());
    impl.m_bNavigatorEnabled = FALSE;
    EXPECT_TRUE(m_frame.OnCommand(MAKEWPARAM(ID_VIEW_TOOLBAR, 1), 0));
    EXPECT_TRUE(visible());
}

}  // namespace

namespace {

TEST_F(MdiFramesTest, ATabbedChildPlacedByTheClientKeepsARealRectangle)
{
    CZaraMDIChildWnd* pChild =
        m_frame.AddChild(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, CFrameWnd::rectDefault);
    ASSERT_NE(nullptr, pChild);
    // A reference, not a copy: the checks read the child's member as it stands at that moment,
    // including the last one after the style change.
    const CRect& rect = pChild->m_rectOriginal;
    // CW_USEDEFAULT is a placeholder and no position. The rectangle remembered has to be the one
    // Windows chose, with a real width; the upper limit catches a width worked out from the
    // placeholder.
    EXPECT_NE(static_cast<LONG>(CW_USEDEFAULT), rect.left);
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);
    EXPECT_LT(rect.Width(), 10000);
    // Given back as a captioned child, it takes that rectangle.
    pChild->ModifyStyle(0, WS_SYSMENU);
    EXPECT_EQ(rect, RectInParent(pChild->GetSafeHwnd()));
}

TEST_F(MdiFramesTest, IdleTimeRunsTheDelayedTitleAndMenuUpdates)
{
    m_frame.DelayUpdateFrameTitle();
    // The update has only been noted so far. Without this check the zero below would prove
    // nothing.
    ASSERT_NE(0u, m_frame.m_nIdleFlags);
    // No idle loop runs in the test, so the message MFC sends at idle time is sent by hand.
    m_frame.SendMessage(WM_IDLEUPDATECMDUI);
    EXPECT_EQ(0u, m_frame.m_nIdleFlags);
}

}  // namespace

namespace {

std::vector<CString> s_toolLaunches;

// Takes the place of starting a program. It records the first argument, or an empty string if
// there is none, so a launch without arguments still counts as one.
BOOL RecordToolLaunch(const CZaraUserTool::LaunchRequest& request)
{
    s_toolLaunches.push_back(request.arguments.empty() ? CString() : request.arguments[0]);
    return TRUE;
}

// An accelerator of a user tool's command runs the tool; the same command
// from elsewhere goes to the frame's own routing.
TEST_F(MdiFramesTest, AnAcceleratorOfAUserToolRunsTheTool)
{
    s_toolLaunches.clear();
    // The launch function is static and shared, so the one found here is put back at the end,
    // after the manager has gone.
    const CZaraUserTool::PFNLAUNCH pfnOld = CZaraUserTool::s_pfnLaunch;
    CZaraUserTool::s_pfnLaunch = RecordToolLaunch;
    {
        // The first tool created answers to 33001. The id 33002 also belongs to the manager but
        // has no tool behind it, which is the case tried last.
        CZaraUserToolsManager manager(33000, 33001, 33002);
        CZaraUserTool* pTool = manager.CreateNewTool();
        pTool->SetCommand(L"notepad");
        pTool->m_strArgs = L"notes.txt";
        EXPECT_TRUE(m_frame.OnCommand(MAKEWPARAM(33001, 1), 0));
        EXPECT_EQ(std::vector<CString>{L"notes.txt"}, s_toolLaunches);
        // The same id with a high word of 0 does not come from an accelerator, so the tool is not
        // run and the frame, which has no handler for it, answers FALSE.
        EXPECT_FALSE(m_frame.OnCommand(MAKEWPARAM(33001, 0), 0));
        EXPECT_FALSE(m_frame.OnCommand(MAKEWPARAM(33002, 1), 0));
        // Still the one launch from the accelerator: neither of the two refused commands started
        // anything.
        EXPECT_EQ(1u, s_toolLaunches.size());
    }
    CZaraUserTool::s_pfnLaunch = pfnOld;
}

}  // namespace

}  // namespace mdi_frames_test_unit
