// The windows navigator: what it lists, its first selection, the keys and
// the release of the modifier keys that switch windows, its columns and
// scrolling when many documents are open.

#include "CZaraFrameImpl.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupWindow.h"
#include "CZaraWindowsNavigator.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "SizedPane.h"
#include "ZaraFramesResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace windows_navigator_test_unit {

namespace {

std::set<int> g_keysDown;
SHORT WINAPI FakeKeyState(int nKey)
{
    return g_keysDown.count(nKey) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

// The popup window that hosts the navigator; it notes its closing.
class CHostPopup : public CZaraPopupWindow {
public:
    BOOL Make(CWnd* pOwner)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(50, 50, 700, 600), pOwner, 0);
    }
    int m_nCloses = 0;

protected:
    void PostNcDestroy() override {}  // made on the stack here
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE) {
            ++m_nCloses;
            return 0;
        }
        return CZaraPopupWindow::WindowProc(message, wParam, lParam);
    }
};

class CNavFrame : public CZaraMDIFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480)))
            return FALSE;
        m_dockMgr.EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    CZaraMDIChildWnd* AddChild(const CString& strTitle)
    {
        auto* pChild = new CZaraMDIChildWnd;
        if (!pChild->Create(nullptr, strTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150),
                            this))
            return nullptr;
        return pChild;
    }

protected:
    void PostNcDestroy() override {}
};

class WindowsNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pfnSavedKeyState = CZaraFrameImpl::s_pfnGetKeyState;
        CZaraFrameImpl::s_pfnGetKeyState = FakeKeyState;
        g_keysDown = {VK_CONTROL};
        ASSERT_TRUE(m_frame.Make());
        ASSERT_TRUE(m_popup.Make(&m_frame));
    }
    void TearDown() override
    {
        if (m_pNav != nullptr && Nav().GetSafeHwnd() != nullptr)
            Nav().DestroyWindow();
        m_pNav.reset();
        m_popup.DestroyWindow();
        m_frame.DestroyWindow();
        test_pump::DispatchWaiting();
        CZaraFrameImpl::s_pfnGetKeyState = m_pfnSavedKeyState;
        g_keysDown.clear();
    }
    // Made as the frame opens it: the modifier keys are read then.
    BOOL Open(BOOL bBackward = FALSE)
    {
        m_frame.m_frameImpl.m_bNavigatorBackward = bBackward;
        m_pNav = std::make_unique<CZaraWindowsNavigator>();
        Nav().m_pContext = &m_frame.m_frameImpl;
        return Nav().Create(IDD_ZARA_WINDOWS_NAVIGATOR, &m_popup);
    }
    std::string Selected() const
    {
        return Nav().m_pSelected != nullptr ? std::string(CStringA(Nav().m_pSelected->m_strLabel)) : "none";
    }
    std::string Active()
    {
        CMDIChildWnd* pActive = m_frame.MDIGetActive();
        CString str;
        if (pActive != nullptr)
            pActive->GetWindowText(str);
        return std::string(CStringA(str));
    }
    void Key(UINT nKey) { Nav().SendMessage(WM_KEYDOWN, nKey, 0); }
    // Children A, B, C: the last made is active, so the z-order is C, B, A.
    void MakeChildren(std::initializer_list<const wchar_t*> titles)
    {
        for (const wchar_t* psz : titles)
            ASSERT_NE(nullptr, m_frame.AddChild(psz));
    }

    CZaraFrameImpl::PFN_GETKEYSTATE m_pfnSavedKeyState = nullptr;
    CNavFrame m_frame;
    CHostPopup m_popup;
    CZaraWindowsNavigator& Nav() const { return *m_pNav; }
    std::unique_ptr<CZaraWindowsNavigator> m_pNav;
};

TEST_F(WindowsNavigatorTest, CtrlTabStartsAtTheSecondChildAndReleasingCtrlSwitches)
{
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open());
    ASSERT_EQ(3, Nav().m_arDocuments.GetSize());
    EXPECT_EQ("B", Selected());
    CString strCaption;
    m_popup.GetWindowText(strCaption);
    EXPECT_EQ(CString(L"B"), strCaption);
    // Each Tab moves down and wraps.
    Key(VK_TAB);
    EXPECT_EQ("A", Selected());
    Key(VK_TAB);
    EXPECT_EQ("C", Selected());
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ("A", Selected());
    // With Shift too it is a step back.
    g_keysDown = {VK_CONTROL, VK_SHIFT};
    Key(VK_TAB);
    EXPECT_EQ("B", Selected());
    EXPECT_EQ("C", Active());
    EXPECT_EQ(0, m_popup.m_nCloses);

    g_keysDown.clear();
    Nav().SendMessage(WM_TIMER, 1);
    EXPECT_EQ("B", Active());
    EXPECT_EQ(1, m_popup.m_nCloses);
}

TEST_F(WindowsNavigatorTest, BackwardStartsSecondFromTheEndOrAtTheEndPastTheActiveChild)
{
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open(TRUE));
    EXPECT_EQ("B", Selected());
    Nav().DestroyWindow();

    // Two children: second from the end is the active one.
    CNavFrame frame2;
    ASSERT_TRUE(frame2.Make());
    ASSERT_NE(nullptr, frame2.AddChild(L"X"));
    ASSERT_NE(nullptr, frame2.AddChild(L"Y"));
    m_frame.DestroyWindow();
    CZaraWindowsNavigator nav;
    frame2.m_frameImpl.m_bNavigatorBackward = TRUE;
    nav.m_pContext = &frame2.m_frameImpl;
    CHostPopup popup;
    ASSERT_TRUE(popup.Make(&frame2));
    ASSERT_TRUE(nav.Create(IDD_ZARA_WINDOWS_NAVIGATOR, &popup));
    ASSERT_EQ(2, nav.m_arDocuments.GetSize());
    ASSERT_NE(nullptr, nav.m_pSelected);
    EXPECT_EQ(CString(L"X"), nav.m_pSelected->m_strLabel);
    nav.DestroyWindow();
    popup.DestroyWindow();
    frame2.DestroyWindow();
}

TEST_F(WindowsNavigatorTest, AnotherKeyClosesWithoutSwitchingAndEnterSwitchesAtOnce)
{
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open());
    Key('Q');
    EXPECT_EQ(1, m_popup.m_nCloses);
    EXPECT_EQ("C", Active());
    // Modifier keys alone are ignored.
    Key(VK_CONTROL);
    Key(VK_SHIFT);
    EXPECT_EQ(1, m_popup.m_nCloses);
    Key(VK_RETURN);
    EXPECT_EQ(2, m_popup.m_nCloses);
    EXPECT_EQ("B", Active());
}

TEST_F(WindowsNavigatorTest, ASingleDocumentStaysSelected)
{
    MakeChildren({L"Only"});
    ASSERT_TRUE(Open());
    EXPECT_EQ("Only", Selected());
    Key(VK_TAB);
    Key(VK_F6);
    EXPECT_EQ("Only", Selected());
    EXPECT_EQ(0, m_popup.m_nCloses);
}

TEST_F(WindowsNavigatorTest, NothingToListAsksThePopupToClose)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(Nav().IsEmpty());
    EXPECT_TRUE(Nav().RefuseAfterCreate());
    test_pump::DispatchWaiting();
    EXPECT_EQ(1, m_popup.m_nCloses);
}

TEST_F(WindowsNavigatorTest, PanesAndDocumentsFormOneRing)
{
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 801, L"Output"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    MakeChildren({L"A", L"B"});
    // The focus in the pane: it is selected at opening.
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &pane, 5));
    edit.SetFocus();
    ASSERT_TRUE(Open());
    ASSERT_EQ(1, Nav().m_arPanes.GetSize());
    EXPECT_EQ("Output", Selected());
    EXPECT_TRUE(Nav().m_bFocusInPane);
    // Up from the first pane: the last document; Down from there: the pane.
    Key(VK_UP);
    EXPECT_EQ("A", Selected());
    Key(VK_DOWN);
    EXPECT_EQ("Output", Selected());
    Key(VK_RIGHT);
    EXPECT_EQ(FALSE, Nav().m_pSelected->m_bIsPane);
    Key(VK_END);
    EXPECT_EQ("A", Selected());
    // Switching to a document from a pane puts the focus into it.
    Key(VK_RETURN);
    EXPECT_EQ("A", Active());
    CMDIChildWnd* pActive = m_frame.MDIGetActive();
    ASSERT_NE(nullptr, pActive);
    EXPECT_TRUE(::GetFocus() == pActive->GetSafeHwnd() || ::IsChild(pActive->GetSafeHwnd(), ::GetFocus()));
}

TEST_F(WindowsNavigatorTest, ManyDocumentsGrowTheColumnsThenScroll)
{
    for (int i = 0; i < 90; ++i) {
        CString str;
        str.Format(L"Doc%02d", i);
        ASSERT_NE(nullptr, m_frame.AddChild(str));
    }
    ASSERT_TRUE(Open());
    ASSERT_EQ(90, Nav().m_arDocuments.GetSize());
    EXPECT_EQ(4, Nav().m_nDocumentColumns);
    CRect rectPanes;
    Nav().m_wndPanesArea.GetWindowRect(rectPanes);
    const int w = rectPanes.Width();
    EXPECT_EQ(CSize(3 * w, 3 * (w / 3)), Nav().GetExtraSize());
    // The last shown slot of the fourth column is a down arrow.
    int nMarked = -1;
    for (int i = 0; i < 90; ++i)
        if (Nav().m_arDocuments[i]->m_nMarker == 1)
            nMarked = i;
    ASSERT_GT(nMarked, 0);
    EXPECT_FALSE(Nav().m_arDocuments[nMarked]->m_rect.IsRectEmpty());
    EXPECT_TRUE(Nav().m_arDocuments[89]->m_rect.IsRectEmpty());
    // End scrolls the last document into view.
    Key(VK_END);
    EXPECT_EQ(Nav().m_arDocuments[89], Nav().m_pSelected);
    EXPECT_FALSE(Nav().m_pSelected->m_rect.IsRectEmpty());
    EXPECT_EQ(0, Nav().m_pSelected->m_nMarker);
    EXPECT_GT(Nav().m_nFirstDocument, 0);
}

// A column the grown layout left empty is given back, and no step counts
// it: Left from the pane column lands in the last column shown.
TEST_F(WindowsNavigatorTest, LeftFromThePanesLandsInTheLastDocumentColumnShown)
{
    CAnySidePane pane;
    ASSERT_TRUE(pane.Make(&m_frame, 801, L"Output"));
    ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
    m_frame.RecalcLayout();
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &pane, 5));
    // Every count up to four full columns: some grow a column the layout
    // then leaves empty.
    for (int n = 1; n <= 48; ++n) {
        SCOPED_TRACE(testing::Message() << n << " documents");
        CString str;
        str.Format(L"Doc%02d", n);
        ASSERT_NE(nullptr, m_frame.AddChild(str));
        edit.SetFocus();
        ASSERT_TRUE(Open());
        ASSERT_EQ("Output", Selected());
        CRect rectPanes;
        Nav().m_wndPanesArea.GetWindowRect(rectPanes);
        CRect rectDocuments;
        Nav().m_wndDocumentsArea.GetWindowRect(rectDocuments);
        EXPECT_EQ(rectDocuments.Width(), Nav().m_nDocumentColumns * rectPanes.Width());
        Key(VK_LEFT);
        ASSERT_NE(nullptr, Nav().m_pSelected);
        EXPECT_FALSE(Nav().m_pSelected->m_bIsPane);
        Nav().DestroyWindow();
        m_pNav.reset();
    }
}

TEST_F(WindowsNavigatorTest, FewDocumentsNeedNoExtraColumn)
{
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open());
    EXPECT_EQ(1, Nav().m_nDocumentColumns);
    EXPECT_EQ(CSize(0, 0), Nav().GetExtraSize());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Nav().m_arDocuments[i]->m_rect.IsRectEmpty()) << i;
        EXPECT_EQ(0, Nav().m_arDocuments[i]->m_nMarker) << i;
    }
}

TEST_F(WindowsNavigatorTest, TheFramesAcceleratorsReplaceCtrlTab)
{
    const UINT kForward = 0x8201, kBackward = 0x8202;
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, VK_F7, kForward}, {FVIRTKEY | FCONTROL | FSHIFT, VK_F7, kBackward}};
    m_frame.m_hAccelTable = ::CreateAcceleratorTableW(accel, 2);
    m_frame.m_frameImpl.m_uiNavigatorForwardCmd = kForward;
    m_frame.m_frameImpl.m_uiNavigatorBackwardCmd = kBackward;
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open());
    EXPECT_EQ(static_cast<UINT>(VK_F7), Nav().m_nNextKey);
    EXPECT_EQ(FCONTROL, Nav().m_nNextModifiers);
    EXPECT_EQ(static_cast<BYTE>(FCONTROL | FSHIFT), Nav().m_nPrevModifiers);
    Key(VK_F7);
    EXPECT_EQ("A", Selected());
    // Tab is no step any more: it closes.
    Key(VK_TAB);
    EXPECT_EQ(1, m_popup.m_nCloses);
    ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
    m_frame.m_hAccelTable = nullptr;
    m_frame.m_frameImpl.m_uiNavigatorForwardCmd = 0;
    m_frame.m_frameImpl.m_uiNavigatorBackwardCmd = 0;
}

TEST_F(WindowsNavigatorTest, TheSelectionIsPaintedAsAHighlightedMenuItem)
{
    MakeChildren({L"A", L"B", L"C"});
    ASSERT_TRUE(Open());
    CRect rectClient;
    Nav().GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    ASSERT_TRUE(canvas.IsValid());
    Nav().SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    // Near the right end of each row, clear of the label.
    auto probe = [&](int i) {
        const CRect& rect = Nav().m_arDocuments[i]->m_rect;
        return canvas.Pixel(rect.right - 3, rect.CenterPoint().y);
    };
    ASSERT_EQ(Nav().m_arDocuments[1], Nav().m_pSelected);
    EXPECT_NE(probe(0), probe(1));
    EXPECT_EQ(probe(0), probe(2));
}

}  // namespace

namespace {

BOOL CALLBACK CountAlertWindow(HWND hwnd, LPARAM lParam)
{
    const LONG_PTR nExStyle = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    if ((nExStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) == (WS_EX_TOOLWINDOW | WS_EX_TOPMOST) &&
        DYNAMIC_DOWNCAST(CZaraPopupWindow, CWnd::FromHandlePermanent(hwnd)) != nullptr)
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

int CountAlertWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountAlertWindow, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

}  // namespace

TEST_F(WindowsNavigatorTest, CtrlTabOpensTheNavigatorInADesktopPopupOverTheFrame)
{
    MakeChildren({L"A", L"B", L"C"});
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    impl.m_bNavigatorEnabled = TRUE;
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    const HWND hwndPopup = impl.m_hwndNavigator;
    ASSERT_TRUE(::IsWindow(hwndPopup));
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupWindow, CWnd::FromHandlePermanent(hwndPopup));
    ASSERT_NE(nullptr, pPopup);
    auto* pNav = DYNAMIC_DOWNCAST(CZaraWindowsNavigator, pPopup->m_pDialog);
    ASSERT_NE(nullptr, pNav);
    EXPECT_EQ(&impl, pNav->m_pContext);
    EXPECT_EQ(&m_frame, pPopup->m_pWndOwner);
    EXPECT_EQ(&m_frame, pPopup->GetOwner());
    EXPECT_EQ(1, CountAlertWindows());

    // It stays until used, shows the selection in a full caption without a
    // Close button, centred on the frame.
    EXPECT_EQ(0, pPopup->m_nAutoCloseDelay);
    EXPECT_EQ(nullptr, pPopup->GetCloseButton().GetSafeHwnd());
    EXPECT_FALSE(pPopup->m_bThinCaption);
    CRect rectFrame, rectPopup;
    m_frame.GetWindowRect(rectFrame);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_LE(std::abs(rectFrame.CenterPoint().x - rectPopup.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rectFrame.CenterPoint().y - rectPopup.CenterPoint().y), 1);
    EXPECT_EQ(pPopup->GetDialogSize() + pNav->GetExtraSize() + CSize(2, pPopup->GetCaptionHeight() + 2),
              rectPopup.Size());
    CString strCaption;
    pPopup->GetWindowText(strCaption);
    EXPECT_EQ(CString(L"B"), strCaption);

    // Its first timer step shows the dialog.
    pPopup->SendMessage(WM_TIMER, CZaraPopupWindow::kTimerAnimation);
    EXPECT_TRUE(pPopup->IsAnimationFinished());
    EXPECT_TRUE(pNav->IsWindowVisible());

    // A second Ctrl+Tab steps on, into the open navigator.
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    EXPECT_EQ(hwndPopup, impl.m_hwndNavigator);
    EXPECT_EQ(CString(L"A"), pNav->m_pSelected->m_strLabel);

    // Another key closes it without switching; then Ctrl+Tab opens anew.
    ASSERT_TRUE(impl.ProcessKeyboard('X'));
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ("C", Active());
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    EXPECT_TRUE(::IsWindow(impl.m_hwndNavigator));
    ::DestroyWindow(impl.m_hwndNavigator);
    test_pump::DispatchWaiting();
    EXPECT_EQ(0, CountAlertWindows());
}

// The captions a popup painted, by the window text at each WM_PAINT.
std::vector<CString> g_paintedCaptions;
WNDPROC g_pfnPopupProc = nullptr;
LRESULT CALLBACK NotingPopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        wchar_t szText[64] = {};
        ::GetWindowTextW(hwnd, szText, 64);
        g_paintedCaptions.push_back(szText);
    }
    return ::CallWindowProcW(g_pfnPopupProc, hwnd, message, wParam, lParam);
}

TEST_F(WindowsNavigatorTest, EachStepRepaintsThePopupsCaptionAtOnce)
{
    MakeChildren({L"A", L"B", L"C"});
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    impl.m_bNavigatorEnabled = TRUE;
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    const HWND hwndPopup = impl.m_hwndNavigator;
    ASSERT_TRUE(::IsWindow(hwndPopup));
    ::SendMessageW(hwndPopup, WM_TIMER, CZaraPopupWindow::kTimerAnimation, 0);
    ASSERT_TRUE(::IsWindowVisible(hwndPopup));
    ::UpdateWindow(hwndPopup);

    g_paintedCaptions.clear();
    g_pfnPopupProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwndPopup, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NotingPopupProc)));
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    ::SetWindowLongPtrW(hwndPopup, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnPopupProc));
    EXPECT_EQ(std::vector<CString>{CString(L"A")}, g_paintedCaptions);

    ::DestroyWindow(hwndPopup);
    test_pump::DispatchWaiting();
}

TEST_F(WindowsNavigatorTest, CtrlTabWithNothingToListLeavesNoPopupBehind)
{
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    impl.m_bNavigatorEnabled = TRUE;
    EXPECT_TRUE(impl.ProcessKeyboard(VK_TAB));
    test_pump::DispatchWaiting();
    EXPECT_EQ(nullptr, impl.m_hwndNavigator);
    EXPECT_EQ(0, CountAlertWindows());
}

TEST_F(WindowsNavigatorTest, ADetachedFrameOpensTheMainFramesNavigatorAndStepsTheOneOpen)
{
    // Ctrl+Tab in a detached frame lists the main frame's documents; its
    // direction and the open navigator are the main frame's.
    CWinApp app(L"UiFramesNavigatorDetached");
    app.m_pMainWnd = &m_frame;
    ScopedRestore forgetMain([&app] { app.m_pMainWnd = nullptr; });
    MakeChildren({L"A", L"B", L"C", L"D"});
    CNavFrame detached;
    ASSERT_TRUE(detached.Make());
    ScopedRestore closeDetached([&detached] {
        if (detached.GetSafeHwnd() != nullptr)
            detached.DestroyWindow();
    });
    CZaraFrameImpl& impl = m_frame.m_frameImpl;
    CZaraFrameImpl& detachedImpl = detached.m_frameImpl;
    detachedImpl.m_bIsDetachedFrame = TRUE;
    impl.m_bNavigatorEnabled = TRUE;
    detachedImpl.m_bNavigatorEnabled = TRUE;
    auto caption = [](HWND hwnd) {
        wchar_t szText[64] = {};
        ::GetWindowTextW(hwnd, szText, 64);
        return std::wstring(szText);
    };

    // Backward, from the detached frame: D is active, so C, B, A come
    // after it and going back starts at B.
    g_keysDown = {VK_CONTROL, VK_SHIFT};
    ASSERT_TRUE(detachedImpl.ProcessKeyboard(VK_TAB));
    HWND hwndPopup = impl.m_hwndNavigator;
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(L"B", caption(hwndPopup));
    // Another Ctrl+Tab there, from either frame, steps the one navigator.
    g_keysDown = {VK_CONTROL};
    ASSERT_TRUE(detachedImpl.ProcessKeyboard(VK_TAB));
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    EXPECT_EQ(hwndPopup, impl.m_hwndNavigator);
    EXPECT_EQ(1, CountAlertWindows());
    ::DestroyWindow(hwndPopup);
    test_pump::DispatchWaiting();
    EXPECT_EQ(nullptr, impl.m_hwndNavigator);

    // Opened from the main frame, a Ctrl+Tab in the detached frame steps it.
    ASSERT_TRUE(impl.ProcessKeyboard(VK_TAB));
    hwndPopup = impl.m_hwndNavigator;
    ASSERT_TRUE(::IsWindow(hwndPopup));
    EXPECT_EQ(L"C", caption(hwndPopup));
    ASSERT_TRUE(detachedImpl.ProcessKeyboard(VK_TAB));
    EXPECT_EQ(1, CountAlertWindows());
    EXPECT_EQ(L"B", caption(hwndPopup));
    ::DestroyWindow(hwndPopup);
    test_pump::DispatchWaiting();
}

}  // namespace windows_navigator_test_unit
