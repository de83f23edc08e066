// The desktop alert: creation and placement in the work area, the tail,
// its caption buttons and their commands, own colours and drawing, closing
// with the owner's notice, and the show and hide animations driven by a
// fake clock and fake timers.

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupDlg.h"
#include "CZaraPopupWindow.h"
#include "CZaraShadowWnd.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2003.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ShadowRefusal.h"
#include "ZaraLookQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_window_test_unit {

namespace {

// Seams: a fixed work area, a clock and a cursor the tests move, and timers
// that are only noted.
struct Seams {
    // The popup takes its hooks as plain function pointers, which carry no object, so the fake
    // state has to be static. SetUp puts the values back before each test.
    static CRect s_rectWork;
    // Counts the calls made with a null monitor, which lets a test prove that the primary work
    // area was asked for.
    static int s_nPrimaryQueries;
    // Read as milliseconds by the tests: adding 95 is expected to pass three steps of 30.
    static clock_t s_nNow;
    static CPoint s_ptCursor;
    // Timer id to period. An entry here does not fire by itself; a test looks up what is running
    // and delivers the tick through Tick.
    static std::map<UINT_PTR, UINT> s_timers;
    // The command that the fake menu reports as chosen; 0 stands for a menu left without a choice.
    static UINT s_nMenuCommand;
    static CRect WorkArea(HMONITOR hMonitor)
    {
        if (hMonitor == nullptr)
            ++s_nPrimaryQueries;
        return s_rectWork;
    }
    static clock_t Clock() { return s_nNow; }
    static BOOL WINAPI Cursor(LPPOINT pt)
    {
        *pt = s_ptCursor;
        return TRUE;
    }
    static UINT_PTR WINAPI SetTimer(HWND, UINT_PTR nID, UINT nPeriod, TIMERPROC)
    {
        // Setting an id again replaces its period, as a real window timer does. The window handle
        // is ignored, so two popups alive together would share entries.
        s_timers[nID] = nPeriod;
        return nID;
    }
    static BOOL WINAPI KillTimer(HWND, UINT_PTR nID)
    {
        s_timers.erase(nID);
        return TRUE;
    }
    // Returns at once, because a real menu would run its own message loop and hold the test until
    // someone clicked.
    static UINT TrackMenu(HMENU, int, int, CWnd*) { return s_nMenuCommand; }
};
CRect Seams::s_rectWork(0, 0, 1000, 700);
int Seams::s_nPrimaryQueries = 0;
clock_t Seams::s_nNow = 0;
// Far outside the work area, so an alert counts as not hovered until a test moves the cursor onto
// it.
CPoint Seams::s_ptCursor(-5000, -5000);
std::map<UINT_PTR, UINT> Seams::s_timers;
UINT Seams::s_nMenuCommand = 0;

// An owner that notes the close notice and posted commands.
class COwner : public CWnd {
public:
    BOOL Make(CRect rect)
    {
        // Made without WS_VISIBLE, so the owner does not appear on screen, yet its rectangle still
        // serves as the area an alert is centred on.
        return CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, rect, nullptr, 0);
    }
    // Holds the popup's address as it came in lParam. The tests compare the number and do not
    // follow it, since the popup's window may be gone by then.
    std::vector<LPARAM> m_closes;
    std::vector<WPARAM> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both messages are noted first and then still passed to the base class, so the owner
        // otherwise behaves as a plain window.
        if (message == CZaraPopupWindow::ZARA_ON_CLOSEPOPUPWINDOW)
            m_closes.push_back(lParam);
        else if (message == WM_COMMAND)
            m_commands.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A popup whose Close button may be refused.
class CStubbornPopup : public CZaraPopupWindow {
public:
    // FALSE keeps the alert open after a click on Close, TRUE lets it go. The test switches the
    // flag between two clicks on the same popup.
    BOOL OnCloseButton() override { return m_bAllowClose; }
    BOOL m_bAllowClose = FALSE;
};

// Swaps the popup's hooks for the seams, runs one test and puts the real ones back. Popups are
// made with new and followed by window handle, because a test often outlives the window it closes.
class PopupWindowTest : public ::testing::Test {
protected:
    // The seams are static and keep what the last test left in them, so each value is set again
    // here before the hooks are pointed at them.
    void SetUp() override
    {
        Seams::s_rectWork = CRect(0, 0, 1000, 700);
        Seams::s_nPrimaryQueries = 0;
        Seams::s_nNow = 1000;
        Seams::s_ptCursor = CPoint(-5000, -5000);
        Seams::s_timers.clear();
        Seams::s_nMenuCommand = 0;
        CZaraPopupWindow::s_pfnGetWorkArea = Seams::WorkArea;
        CZaraPopupWindow::s_pfnClock = Seams::Clock;
        CZaraPopupWindow::s_pfnGetCursorPos = Seams::Cursor;
        CZaraPopupWindow::s_pfnSetTimer = Seams::SetTimer;
        CZaraPopupWindow::s_pfnKillTimer = Seams::KillTimer;
        CZaraPopupWindow::s_pfnTrackMenu = Seams::TrackMenu;
    }
    void TearDown() override
    {
        // Many tests close the alert themselves and leave an old handle behind, hence the IsWindow
        // check. The popup goes before its owner, as destroying an owner would take its owned
        // windows along.
        if (m_hwndPopup != nullptr && ::IsWindow(m_hwndPopup))
            ::DestroyWindow(m_hwndPopup);
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
        // Messages still waiting are handled while the fakes are in place; restored first, the
        // hooks would let a late handler reach the real clock, cursor or timers.
        test_pump::DispatchWaiting();
        CZaraPopupWindow::s_pfnGetWorkArea = m_saved.pfnWork;
        CZaraPopupWindow::s_pfnClock = m_saved.pfnClock;
        CZaraPopupWindow::s_pfnGetCursorPos = m_saved.pfnCursor;
        CZaraPopupWindow::s_pfnSetTimer = m_saved.pfnSet;
        CZaraPopupWindow::s_pfnKillTimer = m_saved.pfnKill;
        CZaraPopupWindow::s_pfnTrackMenu = m_saved.pfnTrack;
    }
    static PopupParamsRecord Record(LPCTSTR lpszText = L"The merge has finished.")
    {
        PopupParamsRecord params;
        params.strText = lpszText;
        return params;
    }
    // Creates the popup (options set by the caller) and remembers its window.
    bool Make(CZaraPopupWindow* pPopup, CWnd* pOwner = nullptr, int x = -1, int y = -1, HMENU hMenu = nullptr)
    {
        // The default point of -1, -1 means no point was asked for and puts the alert in the
        // bottom-right corner; -2, -2 centres it.
        const BOOL bMade = pPopup->Create(pOwner, Record(), hMenu, x, y);
        // Taken even if creation failed: the handle is then null and TearDown skips it. A later
        // call overwrites it, so in a loop the earlier window must be destroyed first.
        m_hwndPopup = pPopup->GetSafeHwnd();
        return bMade != FALSE;
    }
    CRect WindowRect() const
    {
        CRect rect;
        ::GetWindowRect(m_hwndPopup, rect);
        return rect;
    }
    // Asks about the handle and not the object, so it may be called after the popup has closed.
    bool Alive() const { return ::IsWindow(m_hwndPopup) != FALSE; }
    // Sent, not posted, so the tick has been handled when this returns. It does not look in
    // s_timers, so a tick arrives even for a timer that was killed; tests check the map
    // separately.
    void Tick(UINT_PTR nID) { ::SendMessageW(m_hwndPopup, WM_TIMER, nID, 0); }

    // The member initialisers copy the hooks while the fixture is being constructed, which is
    // before SetUp replaces them. Filling this in later would save the fakes.
    struct Saved {
        CZaraPopupWindow::PFN_GETWORKAREA pfnWork = CZaraPopupWindow::s_pfnGetWorkArea;
        CZaraPopupWindow::PFN_CLOCK pfnClock = CZaraPopupWindow::s_pfnClock;
        CZaraPopupWindow::PFN_GETCURSORPOS pfnCursor = CZaraPopupWindow::s_pfnGetCursorPos;
        CZaraPopupWindow::PFN_SETTIMER pfnSet = CZaraPopupWindow::s_pfnSetTimer;
        CZaraPopupWindow::PFN_KILLTIMER pfnKill = CZaraPopupWindow::s_pfnKillTimer;
        CZaraPopupWindow::PFN_TRACKMENU pfnTrack = CZaraPopupWindow::s_pfnTrackMenu;
    } m_saved;
    HWND m_hwndPopup = nullptr;
    COwner m_owner;
};

TEST_F(PopupWindowTest, DefaultAlertShowsInTheCornerAndClosesWithNoticeToItsOwner)
{
    ASSERT_TRUE(m_owner.Make(CRect(100, 100, 500, 400)));
    auto* pPopup = new CZaraPopupWindow;
    ASSERT_TRUE(Make(pPopup, &m_owner));

    // Flush in the bottom-right corner of the primary work area, at once.
    EXPECT_EQ(CPoint(1000, 700), WindowRect().BottomRight());
    // At least one, because placement may ask for the work area more than once.
    EXPECT_GE(Seams::s_nPrimaryQueries, 1);
    EXPECT_TRUE(pPopup->IsAnimationFinished());
    EXPECT_TRUE(::IsWindowVisible(m_hwndPopup));
    // Comparing the whole map also proves that no animation timer was started. Timer 1 is the
    // auto-close delay of 3000 ms.
    EXPECT_EQ((std::map<UINT_PTR, UINT>{{1, 3000}, {3, 100}}), Seams::s_timers);
    EXPECT_EQ(0, pPopup->GetExStyle() & WS_EX_LAYERED);

    // The dialog sits below the thin caption and is shown.
    ASSERT_NE(nullptr, pPopup->m_pDialog);
    CRect rectDlg;
    pPopup->m_pDialog->GetWindowRect(rectDlg);
    pPopup->ScreenToClient(rectDlg);
    // One pixel of border on the left, and the caption height plus one pixel of border above.
    EXPECT_EQ(CPoint(1, pPopup->GetCaptionHeight() + 1), rectDlg.TopLeft());
    EXPECT_TRUE(pPopup->m_pDialog->IsWindowVisible());

    // The auto-close delay ends with the owner told, then the window gone.
    Tick(CZaraPopupWindow::kTimerAutoClose);
    // A vector of one element, so a second notice would fail the test as well.
    EXPECT_EQ(std::vector<LPARAM>{reinterpret_cast<LPARAM>(pPopup)}, m_owner.m_closes);
    EXPECT_FALSE(Alive());
}

TEST_F(PopupWindowTest, NothingClosesAPinnedHoveredOrDraggedAlert)
{
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_bShowPinButton = TRUE;
    ASSERT_TRUE(Make(pPopup));
    ASSERT_NE(nullptr, pPopup->GetPinButton().GetSafeHwnd());

    // Pin, and the timer passes without effect; unpinned, it closes.
    pPopup->SendMessage(WM_COMMAND, 0, reinterpret_cast<LPARAM>(pPopup->GetPinButton().GetSafeHwnd()));
    EXPECT_TRUE(pPopup->m_bPinned);
    Tick(CZaraPopupWindow::kTimerAutoClose);
    ASSERT_TRUE(Alive());

    // WM_COMMAND with the button's handle in lParam is what a click sends to the parent, so the
    // test needs no mouse input.
    pPopup->SendMessage(WM_COMMAND, 0, reinterpret_cast<LPARAM>(pPopup->GetPinButton().GetSafeHwnd()));
    EXPECT_FALSE(pPopup->m_bPinned);
    Seams::s_ptCursor = WindowRect().CenterPoint();
    // Moving the fake cursor changes nothing by itself; the hover tick samples it and sets
    // m_bMouseOver. The auto-close tick must therefore come after it.
    Tick(CZaraPopupWindow::kTimerHover);
    EXPECT_TRUE(pPopup->m_bMouseOver);
    Tick(CZaraPopupWindow::kTimerAutoClose);
    ASSERT_TRUE(Alive());

    // Dragging stops the delay; releasing starts it again.
    Seams::s_ptCursor = CPoint(-5000, -5000);
    // The cursor has left, but m_bMouseOver from the earlier sample has to be cleared by another
    // hover tick, or the final auto-close would still be held back.
    Tick(CZaraPopupWindow::kTimerHover);
    pPopup->StartDragging();
    // Absence is tested with count, because the map's index operator would insert an entry of 0
    // for the missing id.
    EXPECT_EQ(0u, Seams::s_timers.count(CZaraPopupWindow::kTimerAutoClose));
    pPopup->SendMessage(WM_LBUTTONUP);
    // The delay starts over at its full length and not at what was left when the drag began.
    EXPECT_EQ(3000u, Seams::s_timers[CZaraPopupWindow::kTimerAutoClose]);
    Tick(CZaraPopupWindow::kTimerAutoClose);
    EXPECT_FALSE(Alive());
}

TEST_F(PopupWindowTest, WithoutAutoCloseThereIsNoDelayAndNoPinButton)
{
    auto* pPopup = new CZaraPopupWindow;
    // A delay of 0 turns auto-close off. With nothing to hold back, the pin button asked for below
    // is not made, while Close is.
    pPopup->m_nAutoCloseDelay = 0;
    pPopup->m_bShowPinButton = TRUE;
    ASSERT_TRUE(Make(pPopup));
    EXPECT_EQ(0u, Seams::s_timers.count(CZaraPopupWindow::kTimerAutoClose));
    EXPECT_EQ(nullptr, pPopup->GetPinButton().GetSafeHwnd());
    EXPECT_NE(nullptr, pPopup->GetCloseButton().GetSafeHwnd());
}

TEST_F(PopupWindowTest, TailSizeIsClampedAndATopTailMovesTheCaptionDown)
{
    struct Case {
        int nPosition;
        int nSize;
        int nExpected;
    };
    // Read from the system because the upper limit follows the display's settings and has no fixed
    // number.
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    // A size of 3 is raised to 7, one of 500 is cut to the system caption height, and 15 stays
    // unless that height is smaller.
    for (const Case& c : {Case{CZaraPopupWindow::TAIL_NONE, 3, 7}, Case{CZaraPopupWindow::TAIL_NONE, 500, nCaption},
                          Case{CZaraPopupWindow::TAIL_TOP_CENTER, 15, std::min(15, nCaption)}}) {
        auto* pPopup = new CZaraPopupWindow;
        pPopup->SetTail(c.nPosition, c.nSize, 0);
        pPopup->m_nAutoCloseDelay = 0;
        ASSERT_TRUE(Make(pPopup, nullptr, 300, 300));
        EXPECT_EQ(c.nExpected, pPopup->m_nTailSize) << c.nSize;
        const CSize size = pPopup->GetFullSize();
        EXPECT_EQ(size, WindowRect().Size());
        if (c.nPosition == CZaraPopupWindow::TAIL_TOP_CENTER) {
            const CSize sizeDlg = pPopup->m_pDialog->GetOptimalSize();
            // From top to bottom: the tail, a border pixel, the caption, the dialog and a border
            // pixel. With a dialog of 60, a caption of 7 and a tail of 15 that makes 84.
            EXPECT_EQ(sizeDlg.cy + pPopup->GetCaptionHeight() + 2 + c.nExpected, size.cy);
            EXPECT_EQ(1 + c.nExpected, pPopup->GetCaptionRect().top);
            // The tip lands at the requested point.
            EXPECT_EQ(CPoint(300 - size.cx / 2, 300), WindowRect().TopLeft());
            // The region holds the tip but not the corners beside it.
            CRgn rgn;
            // GetWindowRgn copies into a region that already exists, so an empty one has to be
            // created first.
            rgn.CreateRectRgn(0, 0, 0, 0);
            // ERROR also comes back for a window without a region, so this proves that the tail
            // gave the window a shape. Points in it count from the window's top-left corner.
            ASSERT_NE(ERROR, ::GetWindowRgn(m_hwndPopup, rgn));
            EXPECT_TRUE(rgn.PtInRegion(size.cx / 2, 2));
            EXPECT_FALSE(rgn.PtInRegion(2, 2));
            // Just below the tail's rows the body begins, and there even the left edge belongs to
            // the window.
            EXPECT_TRUE(rgn.PtInRegion(2, c.nExpected + 2));
        }
        ::DestroyWindow(m_hwndPopup);
    }
}

TEST_F(PopupWindowTest, PlacementKeepsTheWindowInTheWorkArea)
{
    ASSERT_TRUE(m_owner.Make(CRect(100, 100, 700, 500)));
    struct Case {
        int x, y;
        bool bOwner;
    };
    // Centred on the owner, centred in the work area, pushed back from the bottom-right, and
    // pushed back from the left. In the last case only x is wrong, so y must stay at 10.
    for (const Case& c : {Case{-2, -2, true}, Case{-2, -2, false}, Case{990, 650, false}, Case{-40, 10, false}}) {
        auto* pPopup = new CZaraPopupWindow;
        ASSERT_TRUE(Make(pPopup, c.bOwner ? &m_owner : nullptr, c.x, c.y));
        const CRect rect = WindowRect();
        const CSize size = rect.Size();
        if (c.x == -2) {
            const CRect rectOn = c.bOwner ? CRect(100, 100, 700, 500) : Seams::s_rectWork;
            // On the owner, 600 by 400 at (100, 100), a window of 200 by 100 would land at 100 +
            // 400 / 2 = 300 and 100 + 300 / 2 = 250.
            EXPECT_EQ(CPoint(rectOn.left + (rectOn.Width() - size.cx) / 2, rectOn.top + (rectOn.Height() - size.cy) / 2),
                      rect.TopLeft());
        } else if (c.x == 990) {
            // The window reaches past both edges from there, so it is moved until its right and
            // bottom edges touch them; its size is kept.
            EXPECT_EQ(CPoint(1000, 700), rect.BottomRight());
        } else {
            EXPECT_EQ(CPoint(0, 10), rect.TopLeft());
        }
        ::DestroyWindow(m_hwndPopup);
    }
}

TEST_F(PopupWindowTest, ButtonsGoToTheCaptionOrOnTheDialog)
{
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // A thin caption has no room: the buttons sit on the dialog, which
    // grows by their row.
    auto* pThin = new CZaraPopupWindow;
    // A menu is passed because the options button is measured here too.
    ASSERT_TRUE(Make(pThin, nullptr, -1, -1, ::CreatePopupMenu()));
    CZaraPopupWndButton& close = pThin->GetCloseButton();
    ASSERT_NE(nullptr, close.GetSafeHwnd());
    // The parent decides who receives the click's WM_COMMAND: the dialog for a thin caption, the
    // popup itself for a full one.
    EXPECT_EQ(pThin->m_pDialog, close.GetParent());
    EXPECT_FALSE(close.m_bCaptionButton);
    EXPECT_TRUE(close.m_bCloseButton);
    CRect rectClose;
    close.GetWindowRect(rectClose);
    pThin->m_pDialog->ScreenToClient(rectClose);
    EXPECT_EQ(DpiScaleValue(2), rectClose.top);
    EXPECT_EQ(sizeGlyph.cx + DpiScaleValue(6), rectClose.Width());
    CRect rectOptions;
    pThin->GetOptionsButton().GetWindowRect(rectOptions);
    pThin->m_pDialog->ScreenToClient(rectOptions);
    // Options stands to the left of Close with one pixel between them, both being equally wide.
    EXPECT_EQ(rectClose.left - rectClose.Width() - 1, rectOptions.left);
    // With an optimal dialog width of 150, buttons of 22 and a scaled margin of 2, the window is
    // 150 + 2 + 44 + 2 = 198 wide. The last 2 are plain pixels and do not scale.
    EXPECT_EQ(pThin->m_pDialog->GetOptimalSize().cx + DpiScaleValue(2) + 2 * rectClose.Width() + 2,
              WindowRect().Width());
    ::DestroyWindow(m_hwndPopup);

    // A full caption holds them, and a left tail moves them right.
    auto* pFull = new CZaraPopupWindow;
    pFull->m_bThinCaption = FALSE;
    pFull->SetTail(CZaraPopupWindow::TAIL_LEFT, 10, 0);
    ASSERT_TRUE(Make(pFull, nullptr, 300, 300));
    CZaraPopupWndButton& close2 = pFull->GetCloseButton();
    EXPECT_EQ(pFull, close2.GetParent());
    EXPECT_TRUE(close2.m_bCaptionButton);
    CRect rectClose2;
    close2.GetWindowRect(rectClose2);
    pFull->ScreenToClient(rectClose2);
    // The tail is taken off because the body is narrower by it, then added because the body starts
    // to its right. With a width of 210, a tail of 10, a button of 20 and a margin of 2 the left
    // edge is 210 - 2 - 10 - 20 - 2 + 10 = 186.
    EXPECT_EQ(WindowRect().Width() - 2 - pFull->m_nTailSize - rectClose2.Width() - DpiScaleValue(2) +
                  pFull->m_nTailSize,
              rectClose2.left);
    EXPECT_EQ(pFull->m_nTailSize + 1, pFull->GetCaptionRect().left);
}

TEST_F(PopupWindowTest, CloseAndOptionsButtons)
{
    ASSERT_TRUE(m_owner.Make(CRect(100, 100, 500, 400)));
    auto* pPopup = new CStubbornPopup;
    pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_SLIDE;  // Close skips the hide animation
    ASSERT_TRUE(Make(pPopup, &m_owner, -1, -1, ::CreatePopupMenu()));

    // An arbitrary id, returned by the fake menu as if the user had picked that entry.
    Seams::s_nMenuCommand = 42;
    const LPARAM lOptions = reinterpret_cast<LPARAM>(pPopup->GetOptionsButton().GetSafeHwnd());
    // Sent to the dialog, since under the default thin caption the buttons are its children.
    pPopup->m_pDialog->SendMessage(WM_COMMAND, 0, lOptions);
    // The chosen command is posted to the owner, so it arrives once waiting messages are
    // dispatched; checking earlier would find the list empty.
    test_pump::DispatchWaiting();
    EXPECT_EQ(std::vector<WPARAM>{42}, m_owner.m_commands);
    // The flag must be down again after the menu, otherwise the dialog would go on behaving as if
    // one were open.
    EXPECT_FALSE(pPopup->m_pDialog->m_bMenuIsActive);

    // The dialog's own commands are not the window's.
    EXPECT_FALSE(pPopup->ProcessButtonCommand(pPopup->m_pDialog->GetSafeHwnd()));

    const LPARAM lClose = reinterpret_cast<LPARAM>(pPopup->GetCloseButton().GetSafeHwnd());
    pPopup->m_pDialog->SendMessage(WM_COMMAND, 0, lClose);
    ASSERT_TRUE(Alive());
    pPopup->m_bAllowClose = TRUE;
    // The window is gone straight after this click, without a single animation tick, although the
    // popup is set to slide.
    pPopup->m_pDialog->SendMessage(WM_COMMAND, 0, lClose);
    EXPECT_FALSE(Alive());
    // Two clicks but one notice: the refused one told the owner nothing.
    EXPECT_EQ(1u, m_owner.m_closes.size());
}

TEST_F(PopupWindowTest, OwnColoursAreTakenOnlyWhole)
{
    // All bits set, which no RGB value can equal because RGB leaves the top byte zero. It marks a
    // colour that was not given.
    const COLORREF kNone = static_cast<COLORREF>(-1);
    // Has no window: colours may be set before Create.
    CZaraPopupWindow popup;
    PopupColorRecord colors;
    colors.clrBackground = RGB(240, 240, 200);
    colors.clrText = RGB(20, 20, 20);
    popup.SetCustomColors(colors);
    // Background and text are enough; the border colour was left out and the set is still taken.
    EXPECT_TRUE(popup.m_bCustomColors);
    // On a light background the pressed colour is the background darkened by 0.1; on a dark one,
    // as below, it is lightened by 0.3.
    EXPECT_EQ(CZaraDrawManager::DarkenColor(colors.clrBackground, 0.1, FALSE), popup.m_clrPressed);

    colors.clrBackground = RGB(20, 20, 60);
    popup.SetCustomColors(colors);
    EXPECT_EQ(CZaraDrawManager::LightenColor(colors.clrBackground, 0.3, FALSE), popup.m_clrPressed);

    colors.clrText = kNone;
    popup.SetCustomColors(colors);
    EXPECT_FALSE(popup.m_bCustomColors);
    // A refused set also clears the colours accepted before it, so old and new ones cannot mix.
    EXPECT_EQ(kNone, popup.m_clrBackground);

    // The set is complete again, so the refusal that follows can come from nothing but high
    // contrast.
    colors.clrText = RGB(1, 2, 3);
    const BOOL bHigh = g_globalData.m_bIsBlackHighContrast;
    g_globalData.m_bIsBlackHighContrast = TRUE;
    popup.SetCustomColors(colors);
    // Put back before the check, so that later tests see the system's own setting whatever the
    // outcome.
    g_globalData.m_bIsBlackHighContrast = bHigh;
    EXPECT_FALSE(popup.m_bCustomColors);
}

TEST_F(PopupWindowTest, DrawsOwnColoursAndTheLooksCaption)
{
    auto* pPopup = new CZaraPopupWindow;
    PopupColorRecord colors;
    // The three colours differ from each other and from the green canvas, so one pixel tells which
    // part painted it or that nothing did.
    colors.clrBackground = RGB(250, 240, 200);
    colors.clrText = RGB(200, 0, 0);
    colors.clrBorder = RGB(0, 0, 180);
    pPopup->SetCustomColors(colors);
    pPopup->SetTail(CZaraPopupWindow::TAIL_BOTTOM_CENTER, 10, 0);
    ASSERT_TRUE(Make(pPopup, nullptr, 400, 400));
    const CSize size = pPopup->GetFullSize();
    DibCanvas canvas(size.cx, size.cy, RGB(0, 255, 0));
    pPopup->OnDraw(&canvas.DC());
    const CRect rectCaption = pPopup->GetCaptionRect();
    const CPoint c = rectCaption.CenterPoint();
    // Border, caption fill, the middle gripper dot.
    EXPECT_EQ(colors.clrBorder, canvas.Pixel(0, 0));
    EXPECT_EQ(colors.clrBackground, canvas.Pixel(rectCaption.left + 1, rectCaption.top));
    // The sample is half a caption height to the right of the centre, where a dot in the text
    // colour is expected.
    EXPECT_EQ(colors.clrText, canvas.Pixel(c.x + rectCaption.Height() / 2, c.y));
    // The tail: its outline below the body, its base left open.
    const int s = pPopup->m_nTailSize;
    EXPECT_EQ(colors.clrBorder, canvas.Pixel(size.cx / 2, size.cy - 1));
    // With a height of 100 and a tail of 10, row 99 holds the tip and row 89 is the body's last
    // row. There the border runs along the edge but is interrupted above the tail's base.
    EXPECT_EQ(colors.clrBackground, canvas.Pixel(size.cx / 2, size.cy - s - 1));
    EXPECT_EQ(colors.clrBorder, canvas.Pixel(2, size.cy - s - 1));

    // In the look: a full caption in the active caption colour, the
    // look's border.
    pPopup->SetCustomColors(PopupColorRecord());
    // Changed after creation, without a new layout, so the canvas keeps its size while
    // GetCaptionRect answers differently and has to be asked again.
    pPopup->m_bThinCaption = FALSE;
    // Painted over so that pixels left by the first drawing cannot satisfy the checks that follow.
    canvas.Fill(RGB(0, 255, 0));
    pPopup->OnDraw(&canvas.DC());
    const CRect rectFull = pPopup->GetCaptionRect();
    EXPECT_EQ(g_globalData.m_clrActiveCaption, canvas.Pixel(rectFull.left + 2, rectFull.bottom - 2));
    EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(0, size.cy / 2));

    // The look reads the popup's caption options through the table.
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopup);
    EXPECT_EQ(CZaraPopupWindow::TAIL_BOTTOM_CENTER, caption.nStyle);
    // Despite their names, nStyle carries the tail's position and nCaptionSize the tail's size.
    EXPECT_EQ(s, caption.nCaptionSize);
    EXPECT_FALSE(caption.bCaption);
}

// The Office 2003 look paints a caption by the popup's two caption flags:
// a thin caption with its gripper takes the caption bar's gradient, a thin
// one without (the visual controls' info tip) the light dock colour, and a
// full caption (the windows navigator) the toolbar gradient.
TEST_F(PopupWindowTest, TheOffice2003LookPaintsTheCaptionByItsFlags)
{
    // Fixed at 32 bits so that the colours do not depend on the test machine's display; the old
    // value returns when the test ends.
    const ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    // Set up right after the switch, so the look is reset even if an assertion below leaves the
    // test early. It runs before the colour depth is restored, as locals are destroyed in reverse
    // order.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2003, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    // Colours apart from each other (the system's may make some equal).
    pLook->m_clrCaptionBarTop = RGB(200, 40, 40);
    pLook->m_clrCaptionBarBottom = RGB(120, 20, 20);
    pLook->m_clrDockGradientEnd = RGB(40, 200, 40);
    pLook->m_clrToolbarLight = RGB(40, 40, 200);
    pLook->m_clrToolbarDark = RGB(20, 20, 120);

    // The table copies the look's colours, so it has to come after they are overwritten above.
    const struct {
        const char* pszName;
        BOOL bThinCaption;
        BOOL bShowGripper;
        COLORREF clrTop;
        COLORREF clrBottom;
    } cases[] = {
        {"alert", TRUE, TRUE, pLook->m_clrCaptionBarTop, pLook->m_clrCaptionBarBottom},
        {"info tip", TRUE, FALSE, pLook->m_clrDockGradientEnd, pLook->m_clrDockGradientEnd},
        {"windows navigator", FALSE, TRUE, pLook->m_clrToolbarLight, pLook->m_clrToolbarDark},
    };
    for (const auto& c : cases) {
        auto* pPopup = new CZaraPopupWindow;
        pPopup->m_bThinCaption = c.bThinCaption;
        pPopup->m_bLargeCaption = !c.bThinCaption;
        pPopup->m_bShowGripper = c.bShowGripper;
        pPopup->m_bShowCloseButton = FALSE;
        ASSERT_TRUE(Make(pPopup)) << c.pszName;
        const CSize size = pPopup->GetFullSize();
        DibCanvas canvas(size.cx, size.cy, RGB(0, 255, 0));
        pPopup->OnDraw(&canvas.DC());
        const CRect rectCaption = pPopup->GetCaptionRect();
        // A gradient over a few rows lands a few steps short of its ends.
        const COLORREF clrTop = canvas.Pixel(rectCaption.left + 1, rectCaption.top);
        const COLORREF clrBottom = canvas.Pixel(rectCaption.left + 1, rectCaption.bottom - 1);
        // The ends of both gradients lie 80 apart in their strongest channel, so a tolerance of 16
        // cannot take one end for the other. In hex a colour prints blue first: RGB(200, 40, 40)
        // reads 2828c8.
        EXPECT_TRUE(DibCanvas::Near(c.clrTop, clrTop, 16)) << c.pszName << " top " << std::hex << clrTop;
        EXPECT_TRUE(DibCanvas::Near(c.clrBottom, clrBottom, 16)) << c.pszName << " bottom " << std::hex << clrBottom;
        ::DestroyWindow(m_hwndPopup);
        // Cleared so that Alive, Tick and TearDown do not work with the handle of a destroyed
        // window if the next round fails early.
        m_hwndPopup = nullptr;
    }
}

TEST_F(PopupWindowTest, SlideFollowsTheClockAndGrowsFromTheNearCorner)
{
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_SLIDE;
    PopupColorRecord colors;
    colors.clrBackground = RGB(250, 240, 200);
    colors.clrText = RGB(200, 0, 0);
    pPopup->SetCustomColors(colors);
    ASSERT_TRUE(Make(pPopup));
    const CSize size = pPopup->GetFullSize();
    ASSERT_FALSE(pPopup->IsAnimationFinished());
    EXPECT_EQ(30u, Seams::s_timers[CZaraPopupWindow::kTimerAnimation]);
    // The auto-close delay does not run while the alert is sliding in; it begins when the
    // animation ends.
    EXPECT_EQ(0u, Seams::s_timers.count(CZaraPopupWindow::kTimerAutoClose));
    // Before the first tick the animated height is already one step, which gives the step size for
    // the sums below.
    const int nStep = pPopup->GetAnimationSize().cy;
    // A slide leaves the width whole from the start and animates the height.
    EXPECT_EQ(size.cx, pPopup->GetAnimationSize().cx);

    // 95 ms at 30 ms a step: three steps at once.
    Seams::s_nNow += 95;
    Tick(CZaraPopupWindow::kTimerAnimation);
    // One step shown at the start plus 95 / 30 = 3 whole ones, capped at the full height. With a
    // step of 20 that is 80.
    EXPECT_EQ(std::min<int>(size.cy, 4 * nStep), pPopup->GetAnimationSize().cy);

    // A frame shows the content's top at the bottom (the alert sits in the
    // bottom-right corner), the rest untouched.
    if (pPopup->GetAnimationSize().cy < size.cy - 4) {
        DibCanvas canvas(size.cx, size.cy, RGB(0, 255, 0));
        pPopup->DrawAnimationFrame(&canvas.DC());
        // With a full height of 100 and 80 shown, the content starts at row 20: row 18 must keep
        // the canvas green and row 22 must have the background. The condition above skips this
        // when too little is left uncovered.
        const int nTop = size.cy - pPopup->GetAnimationSize().cy;
        EXPECT_EQ(RGB(0, 255, 0), canvas.Pixel(size.cx / 2, nTop - 2));
        EXPECT_EQ(colors.clrBackground, canvas.Pixel(3, nTop + 2));
    }

    Seams::s_nNow += 10000;
    // Ten seconds are far more than the slide needs, and one tick is enough to finish it: the
    // steps are worked out from the elapsed time.
    Tick(CZaraPopupWindow::kTimerAnimation);
    EXPECT_TRUE(pPopup->IsAnimationFinished());
    EXPECT_EQ(0u, Seams::s_timers.count(CZaraPopupWindow::kTimerAnimation));
    EXPECT_EQ(3000u, Seams::s_timers[CZaraPopupWindow::kTimerAutoClose]);
    EXPECT_TRUE(pPopup->m_pDialog->IsWindowVisible());

    // Hiding shrinks the window towards its corner; the mouse coming over
    // it calls the closing off.
    Tick(CZaraPopupWindow::kTimerAutoClose);
    // With an animation set, the end of the delay starts the hiding; the window is still there and
    // is destroyed when that has run out.
    EXPECT_TRUE(pPopup->IsClosing());
    Seams::s_nNow += 30;
    Tick(CZaraPopupWindow::kTimerAnimation);
    // 30 ms make exactly one step, so one step is missing from the height while the bottom edge
    // stays at 700.
    EXPECT_EQ(size.cy - nStep, WindowRect().Height());
    EXPECT_EQ(700, WindowRect().bottom);
    Seams::s_ptCursor = WindowRect().CenterPoint();
    // The hover tick has to come first: it notes the mouse, and the animation tick after it finds
    // the note and calls the closing off.
    Tick(CZaraPopupWindow::kTimerHover);
    Tick(CZaraPopupWindow::kTimerAnimation);
    EXPECT_TRUE(pPopup->IsAnimationFinished());
    EXPECT_FALSE(pPopup->IsClosing());
    EXPECT_EQ(3000u, Seams::s_timers[CZaraPopupWindow::kTimerAutoClose]);
    // Called off, it is whole again at once, still in its corner.
    EXPECT_EQ(size.cy, WindowRect().Height());
    EXPECT_EQ(size.cx, WindowRect().Width());
    EXPECT_EQ(700, WindowRect().bottom);

    // Away again: the closing runs to its end.
    Seams::s_ptCursor = CPoint(-5000, -5000);
    // Clears the hover state; without this tick the auto-close below would be held back and the
    // closing would not start.
    Tick(CZaraPopupWindow::kTimerHover);
    Tick(CZaraPopupWindow::kTimerAutoClose);
    Seams::s_nNow += 100000;
    Tick(CZaraPopupWindow::kTimerAnimation);
    EXPECT_FALSE(Alive());
}

TEST_F(PopupWindowTest, FadeCountsTicksNotTime)
{
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_FADE;
    ASSERT_TRUE(Make(pPopup));
    if (g_globalData.m_nBitsPerPixel <= 8) {
        EXPECT_TRUE(pPopup->IsAnimationFinished());  // no fading on a palette display
        return;
    }
    int nTicks = 0;
    // The limit of 100 ends the loop if the fade gets stuck, so the test fails on the count
    // instead of hanging.
    while (!pPopup->IsAnimationFinished() && nTicks < 100) {
        Seams::s_nNow += 30;
        Tick(CZaraPopupWindow::kTimerAnimation);
        ++nTicks;
    }
    EXPECT_EQ(21, nTicks);

    Tick(CZaraPopupWindow::kTimerAutoClose);
    ASSERT_TRUE(pPopup->IsClosing());
    nTicks = 0;
    // Asks the handle and not the popup, because the last tick destroys the window and the pointer
    // must not be used after that.
    while (Alive() && nTicks < 100) {
        Seams::s_nNow += 30;
        Tick(CZaraPopupWindow::kTimerAnimation);
        ++nTicks;
    }
    // Fading out takes 10 ticks against 21 for fading in, about 300 ms against 630 at 30 ms a
    // tick.
    EXPECT_EQ(10, nTicks);
}

TEST_F(PopupWindowTest, HalfTransparentUntilTheMouseComesOver)
{
    // Opacity needs layered windows and more than a palette display, so elsewhere the test is
    // skipped and does not fail.
    if (!g_globalData.m_bLayeredWindows || g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "no layered windows";
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nOpacity = 128;
    ASSERT_TRUE(Make(pPopup));
    EXPECT_NE(0, pPopup->GetExStyle() & WS_EX_LAYERED);
    BYTE nAlpha = 0;
    DWORD dwFlags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_hwndPopup, nullptr, &nAlpha, &dwFlags));
    EXPECT_EQ(128, nAlpha);
    Seams::s_ptCursor = WindowRect().CenterPoint();
    Tick(CZaraPopupWindow::kTimerHover);
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_hwndPopup, nullptr, &nAlpha, &dwFlags));
    // Under the mouse the alert becomes fully opaque: from 128, about half, to 255. The change
    // comes with the hover tick.
    EXPECT_EQ(255, nAlpha);
}

TEST_F(PopupWindowTest, UpdateTextResizesAndMovesToThePoint)
{
    auto* pPopup = new CZaraPopupWindow;
    pPopup->SetTail(CZaraPopupWindow::TAIL_TOP_LEFT, 10, 4);
    ASSERT_TRUE(Make(pPopup, nullptr, 200, 200));
    const CSize sizeBefore = pPopup->GetFullSize();
    ASSERT_TRUE(pPopup->UpdateText(L"A much longer text that wraps over several lines of the data tip window "
                                   L"so that the window grows to hold it.",
                                   CPoint(300, 250)));
    const CSize sizeAfter = pPopup->GetFullSize();
    // Areas are compared because wrapped text may add width, height or both.
    EXPECT_GT(sizeAfter.cx * sizeAfter.cy, sizeBefore.cx * sizeBefore.cy);
    // The tail's tip is to meet the point, so the window starts one tail size to its left: 300 -
    // 10 = 290 for a tail of 10. The distance of 4 given to SetTail puts the top at 250 + 4 = 254.
    EXPECT_EQ(CRect(CPoint(300 - pPopup->m_nTailSize, 254), sizeAfter), WindowRect());
}

// A longer text given while the alert fades: the next frame covers the
// grown window, blended from frames of its new size.
TEST_F(PopupWindowTest, AFadeFrameAfterALongerTextCoversTheGrownWindow)
{
    if (g_globalData.m_nBitsPerPixel <= 8)
        GTEST_SKIP() << "no fading on a palette display";
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_FADE;
    ASSERT_TRUE(Make(pPopup, nullptr, 200, 200));
    // Ten ticks stop about halfway, as a fade in takes 21.
    for (int i = 0; i < 10; ++i) {
        Seams::s_nNow += 30;
        Tick(CZaraPopupWindow::kTimerAnimation);
    }
    ASSERT_FALSE(pPopup->IsAnimationFinished());
    const CSize sizeBefore = pPopup->GetFullSize();
    {
        DibCanvas canvas(sizeBefore.cx, sizeBefore.cy, RGB(0, 255, 0));
        // Drawn once at the old size, so that whatever the popup keeps for blending exists before
        // the text changes.
        pPopup->DrawAnimationFrame(&canvas.DC());
    }
    ASSERT_TRUE(pPopup->UpdateText(L"A much longer text that wraps over several lines of the data tip window "
                                   L"so that the window grows to hold it.",
                                   CPoint(200, 200)));
    const CSize sizeAfter = pPopup->GetFullSize();
    // The pixel checked below is 3 rows above the new bottom. With a growth of more than 4 rows it
    // lies outside the old window, so a frame of the old size would leave it green.
    ASSERT_GT(sizeAfter.cy, sizeBefore.cy + 4);
    DibCanvas canvas(sizeAfter.cx, sizeAfter.cy, RGB(0, 255, 0));
    pPopup->DrawAnimationFrame(&canvas.DC());
    EXPECT_NE(RGB(0, 255, 0), canvas.Pixel(sizeAfter.cx / 2, sizeAfter.cy - 3));
}

TEST_F(PopupWindowTest, RoundedCornersAndAMirroredOwner)
{
    ASSERT_TRUE(m_owner.Make(CRect(100, 100, 500, 400)));
    // Set before the popup is created, which takes over the owner's right-to-left layout.
    m_owner.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nCornerRadius = 8;
    ASSERT_TRUE(Make(pPopup, &m_owner, -2, -2));
    EXPECT_NE(0, pPopup->GetExStyle() & WS_EX_LAYOUTRTL);
    const CSize size = pPopup->GetFullSize();
    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(m_hwndPopup, rgn));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(size.cx - 1, size.cy - 1));
    EXPECT_TRUE(rgn.PtInRegion(size.cx / 2, 0));
    // Only the dialog's bottom corners are rounded.
    CRgn rgnDlg;
    rgnDlg.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, ::GetWindowRgn(pPopup->m_pDialog->GetSafeHwnd(), rgnDlg));
    const CSize sizeDlg = pPopup->m_pDialog->GetOptimalSize();
    // The dialog's top corners stay square since the caption lies above them; the bottom ones must
    // follow the window's rounding or they would stick out of it.
    EXPECT_TRUE(rgnDlg.PtInRegion(0, 0));
    EXPECT_FALSE(rgnDlg.PtInRegion(0, sizeDlg.cy - 1));
}

TEST_F(PopupWindowTest, AContentClassThatIsNoPopupDialogIsRefused)
{
    auto* pPopup = new CZaraPopupWindow;
    // CWnd is a valid runtime class but not a popup dialog, so Create has to give up before it
    // makes any window.
    EXPECT_FALSE(pPopup->Create(nullptr, 1, nullptr, -1, -1, RUNTIME_CLASS(CWnd), nullptr));
    EXPECT_EQ(nullptr, pPopup->GetSafeHwnd());
    EXPECT_EQ(nullptr, pPopup->m_pDialog);
    // A refused Create leaves the object with the caller, who deletes it. Here no window exists
    // whose closing could end the popup.
    delete pPopup;
}

TEST_F(PopupWindowTest, UnfoldGrowsBothWaysAndAWideWindowTakesWiderSteps)
{
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_UNFOLD;
    ASSERT_TRUE(pPopup->Create(nullptr, Record(L"Wide"), nullptr, -1, -1));
    // Make is bypassed for the sake of another text, so the handle has to be stored by hand for
    // Tick and TearDown.
    m_hwndPopup = pPopup->GetSafeHwnd();
    const CSize size = pPopup->GetFullSize();
    const CSize sizeStart = pPopup->GetAnimationSize();
    if (size.cx > size.cy) {
        EXPECT_EQ(10, sizeStart.cy);
        // The shorter side starts at 10 and the longer in proportion, so both are full at about
        // the same time: 200 by 80 starts at 10 * 200 / 80 = 25 by 10.
        EXPECT_EQ(std::max(1, 10 * static_cast<int>(size.cx) / static_cast<int>(size.cy)), sizeStart.cx);
    } else {
        EXPECT_EQ(10, sizeStart.cx);
        EXPECT_EQ(std::max(1, 10 * static_cast<int>(size.cy) / static_cast<int>(size.cx)), sizeStart.cy);
    }
    Seams::s_nNow += 30;
    Tick(CZaraPopupWindow::kTimerAnimation);
    // The first step doubles the starting size, 25 by 10 becoming 50 by 20, and each side stops at
    // its full length.
    EXPECT_EQ(std::min<int>(size.cx, 2 * sizeStart.cx), pPopup->GetAnimationSize().cx);
    EXPECT_EQ(std::min<int>(size.cy, 2 * sizeStart.cy), pPopup->GetAnimationSize().cy);
}

TEST_F(PopupWindowTest, AStepIntervalOfZeroOrLessIsTheShortest)
{
    // Slid in with no interval to speak of: each elapsed millisecond is a step.
    struct Case {
        int nInterval;
    };
    const Case cases[] = {{0}, {-30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.nInterval);
        auto* pPopup = new CZaraPopupWindow;
        pPopup->m_nAnimationKind = CZaraPopupWindow::ANIM_SLIDE;
        pPopup->m_nStepInterval = c.nInterval;
        ASSERT_TRUE(Make(pPopup));
        const CSize size = pPopup->GetFullSize();
        const int nStep = pPopup->GetAnimationSize().cy;
        // Both 0 and -30 are raised to a period of 1 ms.
        EXPECT_EQ(1u, Seams::s_timers[CZaraPopupWindow::kTimerAnimation]);
        Seams::s_nNow += 2;
        Tick(CZaraPopupWindow::kTimerAnimation);
        // Two elapsed milliseconds are two steps, on top of the one shown at the start.
        EXPECT_EQ(std::min<int>(size.cy, 3 * nStep), pPopup->GetAnimationSize().cy);
        ::DestroyWindow(m_hwndPopup);
        // An animation timer left over from the first case could otherwise satisfy the period
        // check of the second.
        Seams::s_timers.clear();
    }
}

TEST_F(PopupWindowTest, AShadowWindowThatCannotBeMadeIsLetGo)
{
    // Forces layered windows and true colour so that a shadow is attempted on whatever display the
    // test runs; both values are restored at its end.
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_bShadow = TRUE;
    {
        // The refusal lasts for this block, so it covers the alert's creation and nothing later.
        // The alert itself must still be made.
        CShadowRefusal refusal;
        ASSERT_TRUE(Make(pPopup));
    }
    // Exactly one attempt: after the refusal the popup does not try again.
    EXPECT_EQ(1, CShadowRefusal::Refused());
    EXPECT_EQ(nullptr, pPopup->GetShadow());
    // Moving and closing the alert touch no shadow.
    pPopup->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(m_hwndPopup, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Alive());
}

// The window that owns both the alert and its shadow may destroy the shadow
// first; the alert then knows it has none and neither uses nor deletes it.
TEST_F(PopupWindowTest, AShadowWindowDestroyedBeforeItsAlertIsLetGo)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    auto* pPopup = new CZaraPopupWindow;
    pPopup->m_bShadow = TRUE;
    ASSERT_TRUE(Make(pPopup));
    ASSERT_NE(nullptr, pPopup->GetShadow());
    // Taken while the shadow exists, because GetShadow returns null once its window is destroyed.
    const HWND hwndShadow = pPopup->GetShadow()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndShadow));
    ::DestroyWindow(hwndShadow);
    EXPECT_EQ(nullptr, pPopup->GetShadow());
    pPopup->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(m_hwndPopup, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Alive());
}

}  // namespace

}  // namespace popup_window_test_unit
