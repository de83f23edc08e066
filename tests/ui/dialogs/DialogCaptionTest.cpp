// A dialog under a look that draws frame captions: its caption height and
// buttons, their hit codes and hot and pressed states, the commands their
// clicks post, the frame size, the window region, the drop shadow and the
// caption's pixels as the look paints them.

#include "CZaraFrameCaptionButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPropertySheet.h"
#include "CZaraVisualManager.h"
#include "DialogTestSupport.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ZaraWindowShadow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The four colours are all different, so one pixel read from the middle of a button tells which
// state the look was handed for it.
const COLORREF kCaption = RGB(0, 0, 128);
const COLORREF kButton = RGB(128, 128, 128);
const COLORREF kHot = RGB(0, 200, 0);
const COLORREF kPushed = RGB(200, 0, 0);

}  // namespace

// Paints the caption band and each button in a colour of its state into a
// canvas of the window's size, and records the regions it is asked for.
class CDialogCaptionLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CDialogCaptionLook)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    // Width and height differ in the ordinary size, so a layout that swapped them would fail the
    // size checks. The smaller square for tool windows shows that the caption's kind reaches the
    // look.
    CSize GetNcCaptionButtonSize(BOOL bToolWindow) override
    {
        if (s_bNoButtonSize)
            return CSize(0, 0);
        return bToolWindow ? CSize(12, 12) : CSize(16, 14);
    }
    // The size is recorded as it arrives, so the tests can compare it with the window's own size.
    // Once SetWindowRgn succeeds the system owns the region, so deleting it here would be wrong.
    BOOL OnSetWindowRegion(CWnd* pWnd, CSize size) override
    {
        s_regions.push_back(size);
        pWnd->SetWindowRgn(::CreateRoundRectRgn(0, 0, size.cx, size.cy, 8, 8), FALSE);
        return TRUE;
    }
    // An empty rectangle stands for the whole caption and fills the band first; any other means a
    // partial repaint and leaves the band alone. Every button in the list is drawn either way, so
    // a state change shows on the canvas even after a partial repaint.
    BOOL OnNcPaint(CWnd* /*pWnd*/, const CObList& lstCaptionButtons, CRect rectRedraw) override
    {
        s_redraws.push_back(rectRedraw);
        if (s_pCanvas == nullptr)
            return TRUE;
        CDC& dc = s_pCanvas->DC();
        if (rectRedraw.IsRectEmpty())
            dc.FillSolidRect(s_rectCaption, kCaption);
        for (POSITION pos = lstCaptionButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraFrameCaptionButton*>(lstCaptionButtons.GetNext(pos));
            // The pushed state is tested first, so a button that is both pressed and hovered shows
            // kPushed. The pixel tests rely on this when they press a button that is already hot.
            const COLORREF clr = pButton->m_bPushed ? kPushed : (pButton->m_bFocused ? kHot : kButton);
            dc.FillSolidRect(pButton->GetRect(), clr);
        }
        return TRUE;
    }

    // The caption rectangle and the no-size flag are left as they are: a test sets the first
    // before it paints, and a ScopedValue puts the second back.
    static void Reset()
    {
        s_regions.clear();
        s_redraws.clear();
        s_pCanvas = nullptr;
    }

    static inline std::vector<CSize> s_regions;
    static inline std::vector<CRect> s_redraws;
    // Borrowed from the test that sets it and not deleted here. While it is null, OnNcPaint still
    // records the rectangles but draws nothing.
    static inline DibCanvas* s_pCanvas = nullptr;
    static inline CRect s_rectCaption;
    static inline BOOL s_bNoButtonSize = FALSE;  // the look gives its buttons no size
};

IMPLEMENT_DYNCREATE(CDialogCaptionLook, CZaraVisualManager)

namespace {

// A shadow that only records what its owner asks of it.
struct ShadowLog {
    int nMade = 0;
    int nDeleted = 0;
    CSize sizeCreated{0, 0};
    BOOL bResizable = FALSE;
    std::vector<BOOL> shows;
    std::vector<BOOL> visibility;
    int nPositions = 0;
};
// The log lives outside the shadow object because nDeleted is raised in the destructor and read
// after the object is gone. SetUp replaces the whole struct, so counts start from zero in each
// test.
ShadowLog g_shadowLog;

class CRecordingShadow : public zara::IWindowShadow {
public:
    ~CRecordingShadow() override { ++g_shadowLog.nDeleted; }
    // Only the size is kept, as the one argument the tests compare. Returning TRUE reports a
    // working shadow, so the dialog goes on to use it.
    BOOL Create(const CSize& size, int, int, double, double) override
    {
        g_shadowLog.sizeCreated = size;
        return TRUE;
    }
    void SetColor(COLORREF) override {}
    void Show(BOOL bShow) override { g_shadowLog.shows.push_back(bShow); }
    void UpdateVisibility(BOOL bShow) override { g_shadowLog.visibility.push_back(bShow); }
    void UpdatePosition() override { ++g_shadowLog.nPositions; }
};

// Matches the maker's function type, so it can stand in for the real one. The object is handed
// over to the dialog that asked for it, and the nDeleted checks count whether it is deleted again.
zara::IWindowShadow* NewRecordingShadow(CWnd*, BOOL bCanResize)
{
    ++g_shadowLog.nMade;
    g_shadowLog.bResizable = bCanResize;
    return new CRecordingShadow;
}

class DialogCaptionTest : public TestDialogFixture {
protected:
    // The look and the shadow maker are installed before any window exists, because a dialog sets
    // up its caption and shadow while it is created. The system flag is saved and forced on, so
    // the tests run with the same value on any machine.
    void SetUp() override
    {
        CDialogCaptionLook::Reset();
        g_shadowLog = ShadowLog();
        m_pfnOldMaker = zara::SetWindowShadowMaker(&NewRecordingShadow);
        m_bOldShadowWindows = g_globalData.m_bIsWin2000OrLater;
        g_globalData.m_bIsWin2000OrLater = TRUE;
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CDialogCaptionLook));
    }
    // The base fixture goes first, while the test look and the recording maker are still in place
    // for whatever it takes down. Reset comes last and drops anything recorded on the way.
    void TearDown() override
    {
        TestDialogFixture::TearDown();
        CZaraVisualManager::SetDefaultManager(nullptr);
        zara::SetWindowShadowMaker(m_pfnOldMaker);
        g_globalData.m_bIsWin2000OrLater = m_bOldShadowWindows;
        CDialogCaptionLook::Reset();
    }
    // Creates the dialog with the look on and, if asked, adds styles that the template lacks.
    // Styles can only be added once the window exists, by which time the buttons have been made
    // for the old ones; hence the switch off and on again at the end.
    void CreateWithCaption(DWORD dwAddStyle = 0, DWORD dwAddExStyle = 0)
    {
        // Called before Create, so that creation itself finds the look switched on and sets up the
        // caption.
        dlg.EnableVisualManagerStyle(TRUE, TRUE);
        Create(TRUE);
        if (dwAddStyle != 0 || dwAddExStyle != 0) {
            dlg.ModifyStyle(0, dwAddStyle);
            dlg.ModifyStyleEx(0, dwAddExStyle);
            // The template's system menu knows neither box.
            CMenu* pSysMenu = dlg.GetSystemMenu(FALSE);
            // GetMenuState returns (UINT)-1 for a command the menu does not hold, so an item is
            // appended only where it is missing and never twice.
            for (UINT nCommand : {SC_MAXIMIZE, SC_MINIMIZE})
                if (pSysMenu->GetMenuState(nCommand, MF_BYCOMMAND) == (UINT)-1)
                    pSysMenu->AppendMenu(MF_STRING, nCommand, L"Box");
            // The buttons are made afresh for the new styles.
            dlg.EnableVisualManagerStyle(FALSE, FALSE);
            dlg.EnableVisualManagerStyle(TRUE, TRUE);
        }
    }
    // The screen point of a point in window coordinates.
    CPoint ScreenOf(CPoint ptWindow)
    {
        // Window coordinates start at the outer top-left corner, frame and caption included, so
        // adding that corner is the whole conversion. With the window at (100, 50), the point (8,
        // 12) becomes (108, 62).
        CRect rect;
        dlg.GetWindowRect(rect);
        return rect.TopLeft() + ptWindow;
    }
    // A missing button gives an empty rectangle at the origin instead of a null dereference, so
    // the test fails on its comparison and does not crash.
    CRect ButtonRect(UINT nHit)
    {
        CZaraFrameCaptionButton* pButton = dlg.m_DialogImpl.GetCaptionButton(nHit);
        return pButton != nullptr ? pButton->GetRect() : CRect(0, 0, 0, 0);
    }
    LRESULT HitAt(CPoint ptWindow)
    {
        const CPoint pt = ScreenOf(ptWindow);
        return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    }
    // A client-coordinate lParam for a point in window coordinates.
    LPARAM ClientParam(CPoint ptWindow)
    {
        // The caption lies above the client area, so y comes out negative here. With the client's
        // top 26 pixels below the window's top, a point 12 pixels down has y = -14; the cast to
        // short keeps it as 0xFFF2, which reads back as -14 when the word is taken as signed.
        CPoint pt = ScreenOf(ptWindow);
        dlg.ScreenToClient(&pt);
        return MAKELPARAM((short)pt.x, (short)pt.y);
    }
    // WM_NCMOUSEMOVE carries screen coordinates and WM_LBUTTONDOWN client ones, so the same point
    // is converted twice. Both are sent, not posted, so their effect can be checked as soon as
    // this returns.
    void HoverAndPress(CPoint ptWindow)
    {
        const CPoint pt = ScreenOf(ptWindow);
        dlg.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(pt.x, pt.y));
        dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientParam(ptWindow));
    }
    // The system command the dialog posted to itself, or 0.
    WPARAM PostedSysCommand()
    {
        // Only posted commands are found, since a sent message never enters the queue. They are
        // removed without being dispatched, so a posted SC_CLOSE does not close the dialog under
        // test. If there are several, the last one is returned. Tests also call this before a
        // click to throw away leftovers.
        MSG msg;
        WPARAM nCommand = 0;
        while (::PeekMessageW(&msg, dlg.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
            nCommand = msg.wParam;
        return nCommand;
    }

    zara::PFNNEWWINDOWSHADOW m_pfnOldMaker = nullptr;
    BOOL m_bOldShadowWindows = FALSE;
};

TEST_F(DialogCaptionTest, DefaultLookKeepsTheSystemCaption)
{
    // Replaces the look that SetUp installed. The dialog is then created through the same helper,
    // so the look is the only thing that differs from the other tests.
    CZaraVisualManager::SetDefaultManager(nullptr);
    CreateWithCaption();
    EXPECT_FALSE(dlg.m_DialogImpl.IsOwnerDrawCaption());
    // WS_CAPTION is made of WS_BORDER and WS_DLGFRAME, so this bit is still set while the system
    // draws the caption.
    EXPECT_TRUE(dlg.GetStyle() & WS_BORDER);
    EXPECT_TRUE(dlg.m_DialogImpl.GetCaptionButtons().IsEmpty());
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.GetShadow());
    EXPECT_TRUE(CDialogCaptionLook::s_regions.empty());
}

TEST_F(DialogCaptionTest, OwnCaptionDropsTheBorderAndKeepsTheCaptionHeight)
{
    CRect rectClientBefore;
    {
        CZaraDialog plain(IDD_TEST_DIALOG);
        ASSERT_TRUE(plain.Create(IDD_TEST_DIALOG, nullptr));
        plain.GetClientRect(rectClientBefore);
        plain.DestroyWindow();
    }
    CreateWithCaption();
    ASSERT_TRUE(dlg.m_DialogImpl.IsOwnerDrawCaption());
    EXPECT_FALSE(dlg.GetStyle() & WS_BORDER);
    EXPECT_TRUE(dlg.m_DialogImpl.HasWindowRgn());
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), dlg.m_DialogImpl.GetCaptionHeight());

    // The client area starts below the caption band the look paints.
    const CRect rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    CRect rectWindow, rectClient;
    dlg.GetWindowRect(rectWindow);
    dlg.GetClientRect(rectClient);
    dlg.ClientToScreen(rectClient);
    // The caption rectangle is in window coordinates, so its bottom can be compared directly with
    // the distance from the window's top to the client's top.
    EXPECT_EQ(rectCaption.bottom, rectClient.top - rectWindow.top);
    // Only the close button: the template has neither box nor context help.
    ASSERT_EQ(1, dlg.m_DialogImpl.GetCaptionButtons().GetCount());
    const CRect rectClose = ButtonRect(CZaraDlgImpl::HitClose);
    EXPECT_EQ(CSize(16, 14), rectClose.Size());
    EXPECT_EQ(rectCaption.right, rectClose.right);
    // The button is centred with integer division, so an odd pixel goes below it: a caption 23
    // high gives (23 - 14) / 2 = 4 pixels above the button and 5 below.
    EXPECT_EQ(rectCaption.top + (rectCaption.Height() - 14) / 2, rectClose.top);
}

TEST_F(DialogCaptionTest, ButtonsFollowTheStylesAndAnswerTheirHitCodes)
{
    CreateWithCaption(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
    const CObList& buttons = dlg.m_DialogImpl.GetCaptionButtons();
    ASSERT_EQ(3, buttons.GetCount());
    // Laid out from the right: close, maximise, minimise.
    const CRect rectClose = ButtonRect(CZaraDlgImpl::HitClose);
    const CRect rectMax = ButtonRect(CZaraDlgImpl::HitMaximize);
    const CRect rectMin = ButtonRect(CZaraDlgImpl::HitMinimize);
    // A rectangle's right edge is exclusive, so equal edges mean that the buttons touch without a
    // gap or an overlap. With the close button ending at 200, the buttons of width 16 cover 184 to
    // 200, 168 to 184 and 152 to 168.
    EXPECT_EQ(rectClose.left, rectMax.right);
    EXPECT_EQ(rectMax.left, rectMin.right);

    const CRect rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    const int yMid = rectCaption.CenterPoint().y;
    // Besides the three buttons, the table probes both sides of the system-menu part at the left
    // end: 2 pixels in is still inside it, while a small icon's width plus 6 (22 for a 16 pixel
    // icon) is already plain caption.
    struct Case {
        CPoint pt;
        LRESULT nHit;
    } cases[] = {
        {rectClose.CenterPoint(), CZaraDlgImpl::HitClose},
        {rectMax.CenterPoint(), CZaraDlgImpl::HitMaximize},
        {rectMin.CenterPoint(), CZaraDlgImpl::HitMinimize},
        {CPoint(rectCaption.left + 2, yMid), HTSYSMENU},
        {CPoint(rectCaption.left + ::GetSystemMetrics(SM_CXSMICON) + 6, yMid), HTCAPTION},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nHit, HitAt(c.pt)) << c.pt.x << "," << c.pt.y;
}

// The buttons take the look's size as it is: a look that gives none gets
// buttons of no size at the caption's right end, centred on its height.
TEST_F(DialogCaptionTest, ButtonsTakeTheLooksSizeEvenWhenItIsEmpty)
{
    // Reset does not touch this flag, so the scoped value has to put it back, or later tests would
    // get buttons without a size.
    const ScopedValue<BOOL> noSize(CDialogCaptionLook::s_bNoButtonSize, TRUE);
    CreateWithCaption(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
    const CRect rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    // With no width, no button moves the next one to the left, so all three end up at the same
    // point. EqualRect compares coordinates even for empty rectangles, so this is not mistaken for
    // the rectangle at the origin that ButtonRect gives for a missing button.
    const CRect rectEmpty(CPoint(rectCaption.right, rectCaption.top + rectCaption.Height() / 2), CSize(0, 0));
    for (UINT nHit : {CZaraDlgImpl::HitClose, CZaraDlgImpl::HitMaximize, CZaraDlgImpl::HitMinimize}) {
        SCOPED_TRACE(nHit);
        EXPECT_EQ(rectEmpty, ButtonRect(nHit));
    }
}

TEST_F(DialogCaptionTest, ToolWindowGetsOnlyCloseAndSmallCaption)
{
    // Both box styles are asked for as well, so a count of one shows that the tool window style
    // outweighs them.
    CreateWithCaption(WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), dlg.m_DialogImpl.GetCaptionHeight());
    ASSERT_EQ(1, dlg.m_DialogImpl.GetCaptionButtons().GetCount());
    EXPECT_EQ(CSize(12, 12), ButtonRect(CZaraDlgImpl::HitClose).Size());
    // A tool window's caption has no system-menu part.
    const CRect rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    EXPECT_EQ(HTCAPTION, HitAt(CPoint(rectCaption.left + 2, rectCaption.CenterPoint().y)));
}

TEST_F(DialogCaptionTest, ClickOnCloseSendsCloseCommand)
{
    CreateWithCaption();
    // Empties the queue first, so the command found after the click can only come from the click.
    PostedSysCommand();
    const CPoint ptClose = ButtonRect(CZaraDlgImpl::HitClose).CenterPoint();
    HoverAndPress(ptClose);
    EXPECT_EQ((int)CZaraDlgImpl::HitClose, dlg.m_DialogImpl.GetPressedSysButton());
    // The press captures the mouse, so the release reaches the dialog wherever the pointer is by
    // then. The release must give the capture up again, or the dialog would go on taking all mouse
    // input.
    EXPECT_EQ(dlg.GetSafeHwnd(), ::GetCapture());
    dlg.SendMessage(WM_LBUTTONUP, 0, ClientParam(ptClose));
    EXPECT_EQ((WPARAM)SC_CLOSE, PostedSysCommand());
    EXPECT_EQ(0, dlg.m_DialogImpl.GetPressedSysButton());
    // The click clears the hot button along with the pressed one, although the pointer has not
    // moved away.
    EXPECT_EQ(0, dlg.m_DialogImpl.GetHotSysButton());
    EXPECT_NE(dlg.GetSafeHwnd(), ::GetCapture());
}

TEST_F(DialogCaptionTest, ReleaseOverAnotherButtonPostsNothing)
{
    CreateWithCaption(WS_MAXIMIZEBOX | WS_MINIMIZEBOX);
    PostedSysCommand();
    HoverAndPress(ButtonRect(CZaraDlgImpl::HitClose).CenterPoint());
    // A command needs press and release over the same button. Here the two differ, so neither the
    // close nor the minimise command may turn up, and the press must still be cleared.
    dlg.SendMessage(WM_LBUTTONUP, 0, ClientParam(ButtonRect(CZaraDlgImpl::HitMinimize).CenterPoint()));
    EXPECT_EQ(0u, PostedSysCommand());
    EXPECT_EQ(0, dlg.m_DialogImpl.GetPressedSysButton());

    // Maximise and minimise post their own commands.
    const CPoint ptMax = ButtonRect(CZaraDlgImpl::HitMaximize).CenterPoint();
    HoverAndPress(ptMax);
    dlg.SendMessage(WM_LBUTTONUP, 0, ClientParam(ptMax));
    EXPECT_EQ((WPARAM)SC_MAXIMIZE, PostedSysCommand());
}

TEST_F(DialogCaptionTest, CaptionPixelsShowTheButtonStates)
{
    CreateWithCaption();
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    // As large as the whole window and not just its client area, because the caption and button
    // rectangles are in window coordinates and index the canvas directly.
    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    ASSERT_TRUE(canvas.IsValid());
    CDialogCaptionLook::s_pCanvas = &canvas;
    // Must be set before the paint message, since the look fills this rectangle when it is asked
    // for the whole caption.
    CDialogCaptionLook::s_rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    // A wParam of 1 stands for the whole frame instead of a region handle, so the look gets an
    // empty rectangle and fills the band as well.
    dlg.SendMessage(WM_NCPAINT, 1);

    const CRect rectCaption = dlg.m_DialogImpl.GetCaptionRect();
    const CRect rectClose = ButtonRect(CZaraDlgImpl::HitClose);
    EXPECT_EQ(kCaption, canvas.Pixel(rectCaption.left + 30, rectCaption.CenterPoint().y));
    EXPECT_EQ(kButton, canvas.Pixel(rectClose.CenterPoint().x, rectClose.CenterPoint().y));
    // Just below the band the canvas still has its initial white, so the look was not made to
    // paint past the caption.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectCaption.left + 30, rectCaption.bottom + 4));

    // Hover repaints only the button's part, in its hot state.
    CDialogCaptionLook::s_redraws.clear();
    const CPoint pt = ScreenOf(rectClose.CenterPoint());
    dlg.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    ASSERT_FALSE(CDialogCaptionLook::s_redraws.empty());
    // The first repaint after the hover must be limited to the button. Because the list was
    // cleared beforehand, the full paint above cannot be taken for it.
    EXPECT_EQ(rectClose, CDialogCaptionLook::s_redraws.front());
    EXPECT_EQ(kHot, canvas.Pixel(rectClose.CenterPoint().x, rectClose.CenterPoint().y));
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientParam(rectClose.CenterPoint()));
    EXPECT_EQ(kPushed, canvas.Pixel(rectClose.CenterPoint().x, rectClose.CenterPoint().y));
    // Moving off releases the hover, but not the press.
    const CPoint ptOff = ScreenOf(CPoint(rectCaption.left + 40, rectCaption.CenterPoint().y));
    dlg.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptOff.x, ptOff.y));
    // The press outlasts the hover because the capture is still held. If the button dropped back
    // to kButton here, a user who slid off and came back would lose the click.
    EXPECT_EQ(kPushed, canvas.Pixel(rectClose.CenterPoint().x, rectClose.CenterPoint().y));
    EXPECT_EQ(dlg.GetSafeHwnd(), ::GetCapture());
    // Released over bare caption, so the button returns to its normal colour and no command is
    // posted.
    dlg.SendMessage(WM_LBUTTONUP, 0, ClientParam(CPoint(rectCaption.left + 40, rectCaption.CenterPoint().y)));
    EXPECT_EQ(kButton, canvas.Pixel(rectClose.CenterPoint().x, rectClose.CenterPoint().y));
    EXPECT_EQ(0u, PostedSysCommand());
}

TEST_F(DialogCaptionTest, RegionFollowsTheSizeAndMaximiseComputesTheFrame)
{
    CreateWithCaption(WS_MAXIMIZEBOX | WS_THICKFRAME);
    // Creation has already recorded regions. Clearing them makes the check for a non-empty list
    // depend on the resize alone.
    CDialogCaptionLook::s_regions.clear();
    CRect rect;
    dlg.GetWindowRect(rect);
    dlg.SetWindowPos(nullptr, 0, 0, rect.Width() + 30, rect.Height() + 20, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_FALSE(CDialogCaptionLook::s_regions.empty());
    // One resize may ask for a region more than once, so only the last size counts: it has to
    // match the window's final outer size.
    EXPECT_EQ(CSize(rect.Width() + 30, rect.Height() + 20), CDialogCaptionLook::s_regions.back());

    CDialogCaptionLook::s_regions.clear();
    dlg.ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(dlg.IsZoomed());
    CRect rectMax;
    dlg.GetWindowRect(rectMax);
    ASSERT_FALSE(CDialogCaptionLook::s_regions.empty());
    EXPECT_EQ(rectMax.Size(), CDialogCaptionLook::s_regions.back());
    // Maximised, the border is off the screen: the hit test counts it out.
    const CRect rectClose = ButtonRect(CZaraDlgImpl::HitClose);
    // The point is taken from the button's rectangle after maximising, so this checks that layout
    // and hit test agree on where the frame now starts. The click that follows sends the same
    // point through the mouse messages.
    EXPECT_EQ((LRESULT)CZaraDlgImpl::HitClose, HitAt(rectClose.CenterPoint()));
    HoverAndPress(rectClose.CenterPoint());
    dlg.SendMessage(WM_LBUTTONUP, 0, ClientParam(rectClose.CenterPoint()));
    EXPECT_EQ((WPARAM)SC_CLOSE, PostedSysCommand());
}

TEST_F(DialogCaptionTest, BackToTheDefaultLookRestoresBorderAndRegion)
{
    CreateWithCaption();
    ASSERT_FALSE(dlg.GetStyle() & WS_BORDER);
    CZaraVisualManager::SetDefaultManager(nullptr);
    // The message makes the open dialog take up the changed look, after which everything the own
    // caption brought has to be undone: style, region, buttons and shadow.
    dlg.SendMessage(ZARA_CHANGEVISUALMANAGER);
    EXPECT_TRUE(dlg.GetStyle() & WS_BORDER);
    EXPECT_FALSE(dlg.m_DialogImpl.HasWindowRgn());
    // GetWindowRgn copies into a region that must already exist, and returns ERROR when the window
    // has none. That checks the dialog's own HasWindowRgn answer against the system.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ERROR, ::GetWindowRgn(dlg.GetSafeHwnd(), hRgn));
    ::DeleteObject(hRgn);
    EXPECT_TRUE(dlg.m_DialogImpl.GetCaptionButtons().IsEmpty());
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.GetShadow());
    // The shadow must be deleted and not just hidden; the null pointer above alone would not show
    // a leak.
    EXPECT_EQ(1, g_shadowLog.nDeleted);
}

TEST_F(DialogCaptionTest, DialogWithMenuNeverGetsTheOwnCaption)
{
    CreateWithCaption();
    CMenu menu;
    menu.CreateMenu();
    menu.AppendMenu(MF_STRING, 100, L"File");
    dlg.SetMenu(&menu);
    // The caption was set up while the dialog had no menu. Running the set-up again lets it find
    // the menu, fall back to the system caption and restore the border.
    dlg.m_DialogImpl.SetupNonClientArea();
    EXPECT_FALSE(dlg.m_DialogImpl.IsOwnerDrawCaption());
    EXPECT_TRUE(dlg.GetStyle() & WS_BORDER);
    EXPECT_TRUE(dlg.m_DialogImpl.GetCaptionButtons().IsEmpty());
    // Detached before the local CMenu goes out of scope: a menu still attached is destroyed
    // together with its window, and CMenu's destructor destroys it as well.
    dlg.SetMenu(nullptr);
}

TEST_F(DialogCaptionTest, ShadowIsMadeFollowsActivationAndHidesOnMinimise)
{
    CreateWithCaption();
    ASSERT_NE(nullptr, dlg.m_DialogImpl.GetShadow());
    EXPECT_EQ(1, g_shadowLog.nMade);
    EXPECT_EQ(CSize(6, 6), g_shadowLog.sizeCreated);
    EXPECT_FALSE(g_shadowLog.bResizable);
    // A second set-up keeps the one shadow.
    dlg.m_DialogImpl.SetupNonClientArea();
    EXPECT_EQ(1, g_shadowLog.nMade);

    // Creation may already have shown the shadow, so the list starts afresh. Activation must then
    // add TRUE first, and disabling the window must add FALSE last; calls in between do not
    // matter.
    g_shadowLog.shows.clear();
    dlg.SendMessage(WM_NCACTIVATE, TRUE);
    dlg.EnableWindow(FALSE);
    ASSERT_GE(g_shadowLog.shows.size(), 2u);
    EXPECT_TRUE(g_shadowLog.shows.front());
    EXPECT_FALSE(g_shadowLog.shows.back());
    dlg.EnableWindow(TRUE);

    const int nPositions = g_shadowLog.nPositions;
    // A move without a new size must be enough to bring the shadow along. The count is compared
    // with the one before, since a single move may update it more than once.
    dlg.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(g_shadowLog.nPositions, nPositions);

    // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself. Setting one of them
    // checks that the handler masks them off before it compares with SC_MINIMIZE.
    dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE | 2);
    ASSERT_FALSE(g_shadowLog.visibility.empty());
    EXPECT_FALSE(g_shadowLog.visibility.front());

    dlg.DestroyWindow();
    // Checked right after the window is destroyed, before TearDown, so destroying the dialog's
    // window has to be what deletes the shadow, and just once.
    EXPECT_EQ(1, g_shadowLog.nDeleted);
}

TEST_F(DialogCaptionTest, NoShadowDialogGetsNone)
{
    // Set before creation, because that is when the shadow would be made. The own caption must
    // still appear, so the flag turns off the shadow alone.
    dlg.m_bNoShadow = TRUE;
    CreateWithCaption();
    EXPECT_TRUE(dlg.m_DialogImpl.IsOwnerDrawCaption());
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.GetShadow());
    EXPECT_EQ(0, g_shadowLog.nMade);
}

TEST_F(DialogCaptionTest, AutoHideTaskBarLeavesStripOfMaximisedBorderlessDialog)
{
    CreateWithCaption();
    ASSERT_FALSE(dlg.GetStyle() & WS_BORDER);
    // The size is asked for twice, before and after the edge flags are set, so the test depends
    // only on the difference and not on the screen it runs on.
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    const POINT ptFull = mmi.ptMaxSize;
    const POINT ptFullPos = mmi.ptMaxPosition;
    const int nOldEdges = g_globalData.m_nAutoHideTaskBarEdges;
    g_globalData.m_nAutoHideTaskBarEdges = 8 | 1;
    MINMAXINFO mmiBar = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmiBar);
    g_globalData.m_nAutoHideTaskBarEdges = nOldEdges;
    // Bit 8 takes 2 from the height; bit 1 takes 2 from the width and moves the left position by
    // 2. A full size of 1920 x 1040 at x = 0 becomes 1918 x 1038 at x = 2. A bit that was already
    // set before the test is part of the first answer, so it adds nothing here.
    EXPECT_EQ(ptFull.y - (nOldEdges & 8 ? 0 : 2), mmiBar.ptMaxSize.y);
    EXPECT_EQ(ptFull.x - (nOldEdges & 1 ? 0 : 2), mmiBar.ptMaxSize.x);
    EXPECT_EQ(ptFullPos.x + (nOldEdges & 1 ? 0 : 2), mmiBar.ptMaxPosition.x);
}

TEST_F(DialogCaptionTest, DragClientAreaLeavesInfoTipsTheirClick)
{
    CZaraVisualManager::SetDefaultManager(nullptr);
    Create(TRUE);
    dlg.EnableDragClientArea(TRUE);
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_EDIT), L"Tip", CZaraControlInfoTip::AlignTop, 0, 1);
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    // Nobody reads this canvas. The tips are drawn for the sake of their rectangles, which the
    // loop below takes from the map; only one tip was added, so the last one found is the right
    // one.
    dlg.m_DialogImpl.DrawInfoTips(&canvas.DC());
    CRect rectTip(0, 0, 0, 0);
    for (POSITION pos = dlg.m_DialogImpl.m_InfoTips.GetStartPosition(); pos != nullptr;) {
        HWND hwnd = nullptr;
        CZaraControlInfoTip tip;
        dlg.m_DialogImpl.m_InfoTips.GetNextAssoc(pos, hwnd, tip);
        rectTip = tip.m_rect;
    }
    ASSERT_FALSE(rectTip.IsRectEmpty());
    CPoint ptTip = rectTip.CenterPoint();
    dlg.ClientToScreen(&ptTip);
    // Makes sure that the dialog itself is the window at this point. If a child or another window
    // covered it, a real click would never ask the dialog for a hit code and the next check would
    // prove nothing.
    ASSERT_EQ(dlg.GetSafeHwnd(), ::WindowFromPoint(ptTip));
    EXPECT_NE(HTCAPTION, dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptTip.x, ptTip.y)));
    // The bare client area still drags.
    CPoint ptBare(rectClient.right - 3, rectClient.bottom - 3);
    dlg.ClientToScreen(&ptBare);
    ASSERT_EQ(dlg.GetSafeHwnd(), ::WindowFromPoint(ptBare));
    EXPECT_EQ(HTCAPTION, dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptBare.x, ptBare.y)));
}

// A resizable dialog keeps its template's client size when the look draws
// its caption, and that size is where its minimum tracking size lies.
TEST_F(DialogCaptionTest, AResizableDialogKeepsItsClientSizeUnderTheOwnCaption)
{
    CSize sizePlainClient;
    {
        // The reference size comes from a dialog with the system caption, so the look is taken
        // away for this block and must be back before the dialog under test is created.
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraDialog plain(IDD_TEST_DIALOG);
        plain.EnableLayout(TRUE);
        ASSERT_TRUE(plain.Create(IDD_TEST_DIALOG, nullptr));
        CRect rect;
        plain.GetClientRect(rect);
        sizePlainClient = rect.Size();
        plain.DestroyWindow();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CDialogCaptionLook));
    }
    dlg.EnableLayout(TRUE);
    CreateWithCaption();
    ASSERT_TRUE(dlg.m_DialogImpl.IsOwnerDrawCaption());
    CRect rectClient, rectWindow;
    dlg.GetClientRect(rectClient);
    dlg.GetWindowRect(rectWindow);
    EXPECT_EQ(sizePlainClient, rectClient.Size());
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    // The tracking size covers the whole window and not the client area, hence the comparison with
    // the window's height: the dialog starts out at its smallest height.
    EXPECT_EQ(rectWindow.Height(), mmi.ptMinTrackSize.y);
}

// A top-level sheet in the look gets the same caption as a dialog: its
// non-client size, paint, button hover, press and click, the buttons moving
// with a new size and the shadow following the window.
TEST_F(DialogCaptionTest, AStyledSheetGetsTheLooksCaptionButtonsAndShadow)
{
    CZaraPropertySheet sheet(L"Sheet");
    CZaraPropertyPage page(IDD_TEST_PAGE1);
    sheet.AddPage(&page);
    sheet.EnableVisualManagerStyle(TRUE, TRUE);
    ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    // Shown without being activated, so the test does not pull the focus to the sheet.
    sheet.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(sheet.m_Impl.IsOwnerDrawCaption());
    ASSERT_FALSE(sheet.GetStyle() & WS_BORDER);
    CZaraFrameCaptionButton* pClose = sheet.m_Impl.GetCaptionButton(CZaraDlgImpl::HitClose);
    ASSERT_NE(nullptr, pClose);

    // The caption's height comes out of the client area.
    CRect rectWindow;
    sheet.GetWindowRect(rectWindow);
    CPoint ptClient(0, 0);
    sheet.ClientToScreen(&ptClient);
    // The client's origin in screen coordinates, less the window's top, is all that lies above the
    // client area: the frame's edge plus the caption.
    EXPECT_EQ(g_globalUtils.CalcNcSize(&sheet).cy + sheet.m_Impl.GetCaptionHeight(), ptClient.y - rectWindow.top);

    DibCanvas canvas(rectWindow.Width(), rectWindow.Height());
    ASSERT_TRUE(canvas.IsValid());
    CDialogCaptionLook::s_pCanvas = &canvas;
    const CRect rectCaption = sheet.m_Impl.GetCaptionRect();
    CDialogCaptionLook::s_rectCaption = rectCaption;
    sheet.SendMessage(WM_NCPAINT, 1);
    const CPoint ptClose = pClose->GetRect().CenterPoint();
    EXPECT_EQ(kCaption, canvas.Pixel(rectCaption.left + 30, rectCaption.CenterPoint().y));
    EXPECT_EQ(kButton, canvas.Pixel(ptClose.x, ptClose.y));

    // Hover, press and release over the close button.
    const CPoint ptScreen = rectWindow.TopLeft() + ptClose;
    CPoint ptInClient = ptScreen;
    sheet.ScreenToClient(&ptInClient);
    const LPARAM lClient = MAKELPARAM((short)ptInClient.x, (short)ptInClient.y);
    MSG msg;
    // Throws away commands left over from creation, as PostedSysCommand does for the dialog; that
    // helper only looks at the fixture's own window.
    while (::PeekMessageW(&msg, sheet.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE)) {
    }
    sheet.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
    EXPECT_EQ(kHot, canvas.Pixel(ptClose.x, ptClose.y));
    sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lClient);
    EXPECT_EQ(kPushed, canvas.Pixel(ptClose.x, ptClose.y));
    sheet.SendMessage(WM_LBUTTONUP, 0, lClient);
    // After the click the button is drawn neither pushed nor hot, even though the pointer is still
    // over it.
    EXPECT_EQ(kButton, canvas.Pixel(ptClose.x, ptClose.y));
    WPARAM nCommand = 0;
    while (::PeekMessageW(&msg, sheet.GetSafeHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        nCommand = msg.wParam;
    EXPECT_EQ((WPARAM)SC_CLOSE, nCommand);
    // From here on the look only records, so the resize below cannot draw into a canvas made for
    // the old window size.
    CDialogCaptionLook::s_pCanvas = nullptr;

    // A wider sheet keeps its close button at the right edge; the shadow follows.
    ASSERT_NE(nullptr, sheet.m_Impl.GetShadow());
    const int nPositions = g_shadowLog.nPositions;
    const int nCloseRight = pClose->GetRect().right;
    sheet.SetWindowPos(nullptr, 20, 20, rectWindow.Width() + 40, rectWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Fetched again because a resize may make the buttons afresh, and the old pointer must not be
    // relied on after it. The window grows by 40, so a button tied to the right edge moves by the
    // same 40.
    pClose = sheet.m_Impl.GetCaptionButton(CZaraDlgImpl::HitClose);
    ASSERT_NE(nullptr, pClose);
    EXPECT_EQ(nCloseRight + 40, pClose->GetRect().right);
    EXPECT_GT(g_shadowLog.nPositions, nPositions);
    // Destroyed while the sheet and its page both still exist. The page is declared later and so
    // would go first, although the sheet holds a pointer to it.
    sheet.DestroyWindow();
}

}  // namespace
