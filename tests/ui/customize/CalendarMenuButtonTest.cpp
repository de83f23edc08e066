// The calendar menu button: its popup on the button's month without a
// selected day, a picked day reaching the command, the button, its
// namesakes and the calendar bars of the command; a standalone bar's pick;
// the popup refused in customise mode; tearing off; the archive form; the
// pressed arrow in the classic and the flat looks.

#include "ComboButtonTestSupport.h"

#include "CCalendarPopup.h"
#include "CZaraCalendarBar.h"
#include "CZaraCalendarMenuButton.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManagerXP.h"
#include "ZaraToolbarFrameTable.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <algorithm>
#include <climits>
#include <vector>

// A real look with plain white button interiors and no button borders, so
// that only the arrow leaves ink.
template <class TLook>
class CArrowOnlyLook : public TLook {
public:
    // ArrowInk counts only pixels that are not white, so this fill must stay plain white in every
    // button state or the interior itself would show up as ink.
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton*, CRect rect, CZaraVisualManager::ButtonState) override
    {
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
    void OnDrawButtonBorder(CDC*, CZaraToolbarButton*, CRect, CZaraVisualManager::ButtonState) override {}
};

class CClassicArrowLook : public CArrowOnlyLook<CZaraVisualManager> {
    DECLARE_DYNCREATE(CClassicArrowLook)
};
// The macro pastes the base class name into a token, which a template name with arguments cannot
// form. It therefore names the real look, and IsKindOf still walks from this class to
// CZaraVisualManager.
IMPLEMENT_DYNCREATE(CClassicArrowLook, CZaraVisualManager)

class CXPArrowLook : public CArrowOnlyLook<CZaraVisualManagerXP> {
    DECLARE_DYNCREATE(CXPArrowLook)
};
IMPLEMENT_DYNCREATE(CXPArrowLook, CZaraVisualManagerXP)

namespace {

// The buttons, the bars and the popups share this ID. The shared ID alone makes them namesakes, so
// a pick through one must show in the others.
const UINT kDateCmd = 7130;

// Puts two calendar buttons of one command on two bars of the same frame. A test can then act on
// pButton1 and see in pButton2 what reached a button nobody touched.
class CalendarMenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolbarStatics();
        nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        // The map is static and keyed by command, so a date left under kDateCmd by an earlier test
        // could satisfy the Lookup checks by itself.
        CZaraCalendarMenuButton::s_mapCommandDates.RemoveAll();
        ASSERT_TRUE(bar1.CreateIn(&frame, 0xE811));
        ASSERT_TRUE(bar2.CreateIn(&frame, 0xE812));
        pButton1 = new CZaraCalendarMenuButton;
        pButton1->m_nID = kDateCmd;
        pButton2 = new CZaraCalendarMenuButton;
        pButton2->m_nID = kDateCmd;
        bar1.InsertButton(pButton1);
        bar2.InsertButton(pButton2);
        bar1.LayOut(200, 30);
        bar2.LayOut(200, 30);
    }
    void TearDown() override
    {
        // Queued messages are delivered first, because one of them may still close the popup. The
        // second pump lets the closing finish while the bars and their buttons still exist.
        CCommandFrame::Pump();
        if (CZaraPopupMenu* pPopup = pButton1->GetPopupMenu())
            pPopup->SendMessage(WM_CLOSE);
        CCommandFrame::Pump();
        CZaraPopupMenu::m_AnimationType = nSavedAnimation;
        bar1.DestroyWindow();
        bar2.DestroyWindow();
        ResetToolbarStatics();
    }
    // Pumps before reading, so that a command still in the queue is counted too. The list is not
    // cleared here: a second call returns the earlier commands again.
    std::vector<UINT> Commands()
    {
        CCommandFrame::Pump();
        std::vector<UINT> ids;
        for (const auto& c : frame.m_commands)
            ids.push_back(LOWORD(c.first));
        return ids;
    }

    // Declared before the bars and so destroyed after them, since members are destroyed in reverse
    // order.
    CCommandFrame frame;
    CHostBar bar1, bar2;
    CZaraCalendarMenuButton* pButton1 = nullptr;
    CZaraCalendarMenuButton* pButton2 = nullptr;
    int nSavedAnimation = 0;
};

TEST_F(CalendarMenuButtonTest, ADayPickedInThePopupReachesTheCommandTheButtonsAndTheBarsOfTheCommand)
{
    const COleDateTime dateStart(2026, 3, 14, 0, 0, 0);
    // The list of commands checked below must hold exactly one entry, so setting the date this way
    // must not send a command of its own.
    pButton1->SetSelectedDate(dateStart, FALSE);

    // Nothing is picked in this bar, so the 20 March it shows at the end can only have come from
    // the pick in the popup.
    CZaraCalendarBar standalone(dateStart, kDateCmd);
    ASSERT_TRUE(standalone.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE813));

    ASSERT_TRUE(pButton1->OnClick(&bar1, FALSE));
    auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton1->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraCalendarBar& bar = pPopup->GetCalendarBar();
    EXPECT_EQ(0x18u, bar.GetCalendarStyle()) << "no week numbers, single selection";
    CZaraCalendar& calendar = bar.GetCalendar();
    EXPECT_EQ(COleDateTime(2026, 3, 1, 0, 0, 0), calendar.GetMonthDate(0)) << "the month of the button's date";

    const COleDateTime datePicked(2026, 3, 20, 0, 0, 0);
    EXPECT_TRUE(bar.OnDatePicked(datePicked));
    // One pick sends one command, although two buttons and a standalone bar share the ID.
    EXPECT_EQ(std::vector<UINT>({kDateCmd}), Commands());
    // The popup has closed by now, so pPopup, bar and calendar must not be used from here on.
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu()) << "the menus closed";
    EXPECT_EQ(datePicked, pButton1->GetDate());
    EXPECT_EQ(datePicked, pButton2->GetDate());
    COleDateTime dateShared;
    EXPECT_TRUE(CZaraCalendarMenuButton::s_mapCommandDates.Lookup(kDateCmd, dateShared));
    EXPECT_EQ(datePicked, dateShared);
    EXPECT_EQ(datePicked, standalone.GetCalendar().GetDate());
    standalone.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, AStandaloneBarsPickUpdatesTheButtonsAndSendsItsCommandToItsOwner)
{
    CZaraCalendarBar control;
    ASSERT_TRUE(control.CreateControl(&frame, CRect(0, 40, 220, 220), kDateCmd));
    const COleDateTime datePicked(2025, 11, 2, 0, 0, 0);
    // No popup is involved: the control itself has to update both buttons and the shared map.
    EXPECT_TRUE(control.OnDatePicked(datePicked));
    EXPECT_EQ(std::vector<UINT>({kDateCmd}), Commands());
    EXPECT_EQ(datePicked, pButton1->GetDate());
    EXPECT_EQ(datePicked, pButton2->GetDate());
    COleDateTime dateShared;
    EXPECT_TRUE(CZaraCalendarMenuButton::s_mapCommandDates.Lookup(kDateCmd, dateShared));
    EXPECT_EQ(datePicked, dateShared);
    control.DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, ClickingAnOpenButtonClosesItsPopupAndCustomiseModeRefusesIt)
{
    ASSERT_TRUE(pButton1->OnClick(&bar1, FALSE));
    ASSERT_NE(nullptr, pButton1->GetPopupMenu());
    // The closing click counts as handled too, hence TRUE, but without a picked day it sends no
    // command.
    EXPECT_TRUE(pButton1->OnClick(&bar1, FALSE));
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu());
    CCommandFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // The flag is static and affects other toolbars as well. The checks up to its reset are
    // EXPECTs, which do not leave the test, so it is cleared even when one fails.
    CZaraToolBar::m_bCustomizeMode = TRUE;
    EXPECT_FALSE(pButton1->OnClick(&bar1, FALSE));
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu());
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

// The calendar popups among this thread's windows.
int CountCalendarPopups()
{
    int nCount = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            // Looks only in MFC's permanent map and creates no temporary wrapper; a window without
            // a C++ object of its own gives null and is skipped.
            CWnd* pWnd = CWnd::FromHandlePermanent(hwnd);
            if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CCalendarPopup)))
                ++*reinterpret_cast<int*>(lParam);
            // FALSE would end the enumeration at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

// A frame that refuses the popup when it opens closes it: the button opens
// nothing and no calendar popup is left on the screen.
TEST_F(CalendarMenuButtonTest, APopupTheFrameRefusesIsNotLeftOpen)
{
    const zara::ToolbarFrameTable* pSaved = &zara::ToolbarFrames();
    zara::ToolbarFrameTable table = *pSaved;
    // Answers FALSE for any real popup, which is the refusal; the other entries of the table stay
    // as they were.
    table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL { return pMenu == nullptr; };
    zara::SetToolbarFrameTable(&table);
    // The local table is installed by address. Declared after it, this guard runs first and puts
    // the saved table back before the local one goes out of scope.
    ScopedRestore restoreTable([pSaved] { zara::SetToolbarFrameTable(pSaved); });

    pButton1->OnClick(&bar1, FALSE);
    // Lets a close that was only posted take effect before the windows are counted.
    CCommandFrame::Pump();
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu());
    EXPECT_EQ(0, CountCalendarPopups());
}

TEST_F(CalendarMenuButtonTest, OnlyThePopupOfACalendarButtonTearsOffIntoADockableBar)
{
    // Allocated on the heap because a CFrameWnd deletes itself once its window is destroyed; it
    // gets no delete below, unlike pBar.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    // Built directly, with no button behind it, so tearing it off must yield null.
    CCalendarPopup orphan(COleDateTime(2026, 1, 1, 0, 0, 0), kDateCmd);
    EXPECT_EQ(nullptr, orphan.CreateTearOffBar(pFrame, 901, L"Dates"));

    ASSERT_TRUE(pButton1->OnClick(&bar1, FALSE));
    auto* pPopup = DYNAMIC_DOWNCAST(CCalendarPopup, pButton1->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    auto* pBar = DYNAMIC_DOWNCAST(CZaraCalendarBar, pPopup->CreateTearOffBar(pFrame, 901, L"Dates"));
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(kDateCmd, pBar->GetStatusCommandID());
    EXPECT_EQ((DWORD)CZaraCalendarBar::STYLE_DEFAULT & ~CZaraCalendarBar::STYLE_MULTIPLE_SELECTION,
              pBar->GetCalendarStyle());
    // The mask covers all four sides, and comparing with the whole mask requires each of them to
    // be enabled.
    EXPECT_EQ((DWORD)CBRS_ALIGN_ANY, pBar->GetEnabledAlignment() & CBRS_ALIGN_ANY);
    CString strText;
    pBar->GetWindowText(strText);
    EXPECT_STREQ(L"Dates", strText);
    pBar->DestroyWindow();
    delete pBar;
    pFrame->DestroyWindow();
}

TEST_F(CalendarMenuButtonTest, ALoadedButtonTakesTheDateOfANamesake)
{
    const COleDateTime dateShared(2024, 2, 29, 0, 0, 0);
    pButton2->SetSelectedDate(dateShared, FALSE);
    CZaraCalendarMenuButton source;
    source.m_nID = kDateCmd;
    // A value other than the default shows that the array went through the archive; index 3 is
    // left alone and must come back as 0.
    source.m_arCalendarValues[1] = 42;
    CMemFile file;
    {
        // The inner scope matters: the archive's destructor flushes its buffer into the file,
        // which must happen before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    file.SeekToBegin();
    CZaraCalendarMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(42, loaded.m_arCalendarValues[1]);
    EXPECT_EQ(0, loaded.m_arCalendarValues[3]);
    // The test gave this date only to pButton2, never to source, so the loaded button has to get
    // it through the common command ID.
    EXPECT_EQ(dateShared, loaded.GetDate());
}

// The bounds of the pixels that are not white.
CRect ArrowInk(const DibCanvas& canvas)
{
    // Starts inside out so that the first ink pixel replaces all four bounds. A canvas without ink
    // keeps left greater than right, which the caller detects.
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (DibCanvas::Near(canvas.Pixel(x, y), RGB(255, 255, 255), 8))
                continue;
            rect.left = std::min<LONG>(rect.left, x);
            rect.top = std::min<LONG>(rect.top, y);
            // Right and bottom are exclusive, as usual for a CRect: a single ink pixel at (5, 3)
            // gives (5, 3, 6, 4).
            rect.right = std::max<LONG>(rect.right, x + 1);
            rect.bottom = std::max<LONG>(rect.bottom, y + 1);
        }
    }
    return rect;
}

// A pressed or checked button's arrow moves by a pixel in the classic look;
// the flat looks (XP on) keep it in place.
TEST_F(CalendarMenuButtonTest, ThePressedArrowIsPushedOnlyInTheClassicLook)
{
    const struct {
        const char* pszName;
        CRuntimeClass* pLook;
        UINT nDownStyle;
        int nShift;
    } cases[] = {
        {"classic, pressed", RUNTIME_CLASS(CClassicArrowLook), TBBS_PRESSED, 1},
        {"classic, checked", RUNTIME_CLASS(CClassicArrowLook), TBBS_CHECKED, 1},
        {"XP, pressed", RUNTIME_CLASS(CXPArrowLook), TBBS_PRESSED, 0},
        {"XP, checked", RUNTIME_CLASS(CXPArrowLook), TBBS_CHECKED, 0},
    };
    const CRect rect(0, 0, 40, 24);
    ASSERT_TRUE(pButton1->m_bDrawDownArrow);
    // Text and image would leave ink too and widen the measured bounds beyond the arrow.
    pButton1->m_bText = FALSE;
    pButton1->m_bImage = FALSE;
    const UINT nStyle = pButton1->m_nStyle;
    // Draws on a new canvas each time, so no ink carries over, and puts the button's style back so
    // that each drawing starts from the same state.
    auto Draw = [&](UINT nDrawStyle) {
        pButton1->m_nStyle = nDrawStyle;
        DibCanvas canvas(rect.Width(), rect.Height());
        pButton1->OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
        pButton1->m_nStyle = nStyle;
        return ArrowInk(canvas);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraVisualManager::SetDefaultManager(c.pLook);
        // Runs at the end of each pass, and also when an ASSERT leaves the test, so the look does
        // not leak into the next case.
        const ScopedRestore restore([] { CZaraVisualManager::SetDefaultManager(nullptr); });
        ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(c.pLook));
        const CRect rectUp = Draw(nStyle);
        ASSERT_LT(rectUp.left, rectUp.right) << "no arrow drawn";
        CRect rectExpected = rectUp;
        // With a shift of 1, an arrow at (30, 10, 35, 13) is expected at (31, 11, 36, 14); with 0
        // it stays put. Comparing whole rectangles also catches a change of size.
        rectExpected.OffsetRect(c.nShift, c.nShift);
        const CRect rectDown = Draw(nStyle | c.nDownStyle);
        EXPECT_EQ(rectExpected, rectDown) << "up at (" << rectUp.left << ", " << rectUp.top << "), down at ("
                                          << rectDown.left << ", " << rectDown.top << ")";
    }
}

}  // namespace
