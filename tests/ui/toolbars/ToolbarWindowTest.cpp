// The toolbar's window: tooltips, the common toolbar control's queries,
// the list of live bars and the fonts hook.

#include "ToolbarTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraAccessibilityData.h"
#include "CZaraKeyboardManager.h"
#include "ZaraToolbarFrameTable.h"
#include "ScopedRestore.h"

#include <algorithm>
#include <string>

namespace {

// Each test starts with a one-row bar of four entries: 0 is Back, 1 a separator, 2 Next and 3
// Finish. Buttons that a test inserts therefore start at index 4.
class WindowTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        // The statics are reset before the bar is loaded; done afterwards, the reset would clear
        // the images and command map that the loading fills.
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TB_FIXTURE));
        m_bar.LayOut(200, m_bar.GetRowHeight());
    }
    void TearDown() override
    {
        // Some tests destroy the bar themselves, hence the check for a live handle.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    // The tip at the centre of a button (-1 and empty when none).
    INT_PTR TipAt(int iButton, CString& strTip)
    {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        const INT_PTR nHit = m_bar.OnToolHitTest(m_bar.GetButton(iButton)->m_rect.CenterPoint(), &ti);
        // LPSTR_TEXTCALLBACK is a marker value and not a string, so it must be neither read nor
        // freed. Real text is copied into strTip before the buffer is released, and the caller of
        // OnToolHitTest is the one to free it.
        strTip = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK ? ti.lpszText : L"";
        if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK)
            free(ti.lpszText);
        // A hit must also name the bar's window and exactly the button's rectangle.
        if (nHit != -1) {
            EXPECT_EQ(m_bar.GetSafeHwnd(), ti.hwnd);
            EXPECT_EQ(CRect(m_bar.GetButton(iButton)->m_rect), CRect(ti.rect));
        }
        return nHit;
    }

    // Declared before the bar, so that the bar is destroyed first, while its parent frame still
    // exists.
    TestFrame m_frame;
    CTestToolBar m_bar;
};

// A move carries no size: whatever size comes along with SWP_NOSIZE does
// not count as the bar growing, and the bar is not painted all over again.
TEST_F(WindowTest, AMoveIsNotTakenForGrowth)
{
    RecordingLookScope look;
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    // Paints what is pending now, so that the first painting of the shown bar is not mistaken for
    // a reaction to the move.
    m_bar.UpdateWindow();
    CRect rectWindow;
    m_bar.GetWindowRect(rectWindow);
    m_frame.ScreenToClient(rectWindow);
    // The position is the bar's present one in frame coordinates, so only the 5000 by 5000 size
    // could look like a change, and SWP_NOSIZE says to disregard it.
    WINDOWPOS move = {m_bar.GetSafeHwnd(), nullptr, rectWindow.left, rectWindow.top, 5000, 5000,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE};
    // Drops what the first painting logged; from here a "background" entry can only come from the
    // message sent next.
    CRecordingLook::s_calls.clear();
    m_bar.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&move));
    const auto& calls = CRecordingLook::s_calls;
    EXPECT_EQ(calls.end(), std::find(calls.begin(), calls.end(), std::string("background")))
        << "the whole bar was painted again";
    m_frame.ShowWindow(SW_HIDE);
}

TEST_F(WindowTest, TooltipTakesTheCommandStringAndTheFramesShortcut)
{
    CString strKeys;
    // The shortcut's text is fetched from the frame's accelerator table instead of being spelled
    // out, so the test does not depend on how the keys are worded. It must not be empty, or the
    // expected tip would end in "()".
    ASSERT_TRUE(CZaraKeyboardManager::GetKeysText(ID_TB_BACK, strKeys, &m_frame));
    ASSERT_FALSE(strKeys.IsEmpty());

    CString strTip;
    EXPECT_EQ(ID_TB_BACK, TipAt(0, strTip));
    EXPECT_EQ(L"Wizard Back (" + strKeys + L")", strTip);
    // The frame's table has no key for Next, so its tip carries no brackets.
    EXPECT_EQ(ID_TB_NEXT, TipAt(2, strTip));
    EXPECT_EQ(CString(L"Wizard Next"), strTip);

    // The flag takes effect at the next hit test, without loading the bar again.
    CZaraToolBar::m_bShowShortcutKeys = FALSE;
    TipAt(0, strTip);
    EXPECT_EQ(CString(L"Wizard Back"), strTip);

    EXPECT_EQ(-1, TipAt(1, strTip));  // the separator
    // With tooltips off, even a button that had a tip a moment ago reports no hit.
    CZaraToolBar::m_bShowTooltips = FALSE;
    EXPECT_EQ(-1, TipAt(0, strTip));
}

// Stands in for the frame's tooltip callback. TRUE means the text is supplied; FALSE sends the bar
// back to the command string, which is why Next keeps its usual tip.
BOOL FrameTipText(CWnd* /*pFrame*/, CZaraToolbarButton* pButton, CString& strText)
{
    if (pButton->m_nID != ID_TB_FINISH)
        return FALSE;
    strText = L"Frame's own tip";
    return TRUE;
}

TEST_F(WindowTest, FramesTooltipTextComesFirst)
{
    zara::ToolbarFrameTable table;
    table.pfnGetToolbarButtonToolTipText = FrameTipText;
    zara::SetToolbarFrameTable(&table);
    CString strTip;
    TipAt(3, strTip);
    EXPECT_EQ(CString(L"Frame's own tip"), strTip);
    TipAt(2, strTip);
    EXPECT_EQ(CString(L"Wizard Next"), strTip);
    // The installed table is a local variable, so it has to be withdrawn before the test returns,
    // or the pointer would dangle.
    zara::SetToolbarFrameTable(nullptr);
}

TEST_F(WindowTest, CaptionWithoutCommandStringIsTheTip)
{
    // Command 0 has no command string to draw on, which leaves the caption. The single "&" marks a
    // mnemonic and is dropped, while "&&" becomes one "&".
    CZaraToolbarButton* pButton = new CZaraToolbarButton(0, -1, L"&Tools && more");
    m_bar.InsertButton(pButton);
    // The new button needs a layout before its rectangle can be hit, and the bar is widened from
    // 200 to 300 to make room.
    m_bar.LayOut(300, m_bar.GetRowHeight());
    CString strTip;
    // The hit returns the command, here 0, which still differs from the -1 of a miss.
    EXPECT_EQ(0, TipAt(4, strTip));
    EXPECT_EQ(CString(L"Tools & more"), strTip);
}

TEST_F(WindowTest, ToolbarControlQueries)
{
    // The separator counts as a button.
    EXPECT_EQ(4, m_bar.SendMessage(TB_BUTTONCOUNT));

    m_bar.SetButtonStyle(2, TBBS_DISABLED | TBBS_CHECKED);
    TBBUTTON tbb = {};
    // A value that no button here has, so the later check for 0 shows that the field was really
    // written.
    tbb.iBitmap = 99;
    EXPECT_TRUE(m_bar.SendMessage(TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&tbb)));
    EXPECT_EQ(ID_TB_NEXT, tbb.idCommand);
    // The state flags sit in the upper half of the style: checked and disabled together are
    // 0x00050000, which arrives in fsState as 5.
    EXPECT_EQ((TBBS_DISABLED | TBBS_CHECKED) >> 16, static_cast<UINT>(tbb.fsState));
    EXPECT_EQ(0, tbb.iBitmap);
    EXPECT_TRUE(m_bar.SendMessage(TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&tbb)));
    EXPECT_EQ(TBBS_SEPARATOR, static_cast<UINT>(tbb.fsStyle));
    // An index past the end still succeeds and yields command 0; only a null buffer makes the
    // query fail.
    EXPECT_TRUE(m_bar.SendMessage(TB_GETBUTTON, 9, reinterpret_cast<LPARAM>(&tbb)));
    EXPECT_EQ(0, tbb.idCommand);
    EXPECT_FALSE(m_bar.SendMessage(TB_GETBUTTON, 0, 0));

    RECT rect = {};
    EXPECT_TRUE(m_bar.SendMessage(TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(m_bar.GetButton(3)->m_rect, CRect(rect));
    EXPECT_FALSE(m_bar.SendMessage(TB_GETITEMRECT, 3, 0));

    m_bar.SetButtonText(2, L"Next page");
    // With a null buffer the query only measures: "Next page" has 9 characters, not counting the
    // terminator.
    EXPECT_EQ(9, m_bar.SendMessage(TB_GETBUTTONTEXTW, ID_TB_NEXT, 0));
    WCHAR szText[16] = L"untouched";
    EXPECT_EQ(9, m_bar.SendMessage(TB_GETBUTTONTEXTW, ID_TB_NEXT, reinterpret_cast<LPARAM>(szText)));
    EXPECT_STREQ(L"Next page", szText);
    // An unknown command returns 0 and also empties the buffer, so the text from the previous
    // query cannot be taken for an answer.
    EXPECT_EQ(0, m_bar.SendMessage(TB_GETBUTTONTEXTW, 4242, reinterpret_cast<LPARAM>(szText)));
    EXPECT_STREQ(L"", szText);
}

TEST_F(WindowTest, BarIsListedFromCreationToDestruction)
{
    CObList& bars = CZaraToolBar::GetAllToolbars();
    EXPECT_NE(nullptr, bars.Find(&m_bar));
    CZaraToolBar other;
    // Constructing a bar does not list it; creating its window does, and destroying the window
    // takes it off again along with its tooltip control.
    EXPECT_EQ(nullptr, bars.Find(&other));
    ASSERT_TRUE(other.Create(&m_frame));
    EXPECT_NE(nullptr, bars.Find(&other));
    EXPECT_NE(nullptr, other.GetToolTip());
    other.DestroyWindow();
    EXPECT_EQ(nullptr, bars.Find(&other));
    EXPECT_EQ(nullptr, other.GetToolTip());
    m_bar.DestroyWindow();
    EXPECT_EQ(nullptr, bars.Find(&m_bar));
}

// Counts the notifications, so a test can tell a button reached once from one missed or reached
// twice.
class CFontsButton : public CZaraToolbarButton {
public:
    explicit CFontsButton(UINT uiID) : CZaraToolbarButton(uiID, -1, L"x") {}
    void OnGlobalFontsChanged() override { ++m_nCalls; }
    int m_nCalls = 0;
};

TEST_F(WindowTest, FontsHookReachesEveryListedBar)
{
    CTestToolBar other;
    ASSERT_TRUE(other.CreateIn(&m_frame));
    auto* pFirst = new CFontsButton(50);
    auto* pSecond = new CFontsButton(51);
    m_bar.InsertButton(pFirst);
    other.InsertButton(pSecond);
    CZaraToolBar unlisted;  // no window: not reached
    auto* pUnlisted = new CFontsButton(52);
    unlisted.InsertButton(pUnlisted);

    zara::RunFontsChangedHooks();
    EXPECT_EQ(1, pFirst->m_nCalls);
    EXPECT_EQ(1, pSecond->m_nCalls);
    EXPECT_EQ(0, pUnlisted->m_nCalls);
    other.DestroyWindow();
}

// A listed bar whose handle has come to name another window (handles are
// reused once a window is gone) is not the bar of that window: it is skipped.
TEST_F(WindowTest, FontsHookSkipsABarWhoseHandleNamesAnotherWindow)
{
    auto* pButton = new CFontsButton(53);
    m_bar.InsertButton(pButton);
    CWnd bound;
    // This window belongs to a CWnd in MFC's handle map, while the next one is made directly
    // through the API and has no such object. The two cover both results of looking up a handle: a
    // different object, and none.
    ASSERT_TRUE(bound.CreateEx(0, AfxRegisterWndClass(0), L"bound", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 7));
    HWND hwndUnbound = ::CreateWindowExW(0, L"STATIC", L"unbound", WS_CHILD, 0, 0, 10, 10, m_frame.GetSafeHwnd(),
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hwndUnbound);
    const struct {
        const char* pszWindow;
        HWND hwnd;
    } cases[] = {{"another object's window", bound.GetSafeHwnd()}, {"a window of no object", hwndUnbound}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWindow);
        pButton->m_nCalls = 0;
        {
            // The bar's handle is swapped only inside this block. It is back before the next case
            // and before the final run, where the hook must find the bar again.
            ScopedValue<HWND> handle(m_bar.m_hWnd, c.hwnd);
            zara::RunFontsChangedHooks();
        }
        EXPECT_EQ(0, pButton->m_nCalls);
    }
    pButton->m_nCalls = 0;
    zara::RunFontsChangedHooks();
    EXPECT_EQ(1, pButton->m_nCalls) << "its own window again";
    ::DestroyWindow(hwndUnbound);
    bound.DestroyWindow();
}

TEST_F(WindowTest, CreationStylesAndClass)
{
    WCHAR szClass[64] = {};
    ::GetClassNameW(m_bar.GetSafeHwnd(), szClass, 64);
    // Only the first 11 characters are compared, the length of "DAROToolBar", so the class name
    // may go on after them.
    EXPECT_EQ(0, wcsncmp(szClass, L"DAROToolBar", 11)) << szClass;
    EXPECT_EQ(&m_frame, m_bar.GetParent());
    EXPECT_EQ(0xE800, m_bar.GetDlgCtrlID());
    const DWORD dwBarStyle = m_bar.GetBarStyle();
    EXPECT_TRUE(dwBarStyle & CBRS_GRIPPER);
    EXPECT_TRUE(dwBarStyle & CBRS_HIDE_INPLACE);
    EXPECT_TRUE(dwBarStyle & CBRS_ALIGN_TOP);
    const DWORD dwStyle = m_bar.GetStyle();
    // The mask holds 0x2 as well but the expected value does not, so the check also fails if that
    // bit is set.
    EXPECT_EQ(static_cast<DWORD>(CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_FLAT),
              dwStyle & (CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_FLAT | 0x2));
    // Made with control-bar style 0: neither floating nor resizing until
    // docking is enabled for it.
    EXPECT_EQ(0u, m_bar.GetControlBarStyleBits());
    EXPECT_FALSE(m_bar.CanFloat());
    // Allowing docking is what turns CanFloat from false to true.
    m_bar.EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_TRUE(m_bar.CanFloat());
}

}  // namespace

namespace {

// Keeps the window it was handed, so the test can check that the bar passes itself.
class CDblClkButton : public CZaraToolbarButton {
public:
    CDblClkButton() : CZaraToolbarButton(60, 0) {}
    void OnDblClk(CWnd* pWnd) override
    {
        ++m_nCalls;
        m_pBar = pWnd;
    }
    int m_nCalls = 0;
    CWnd* m_pBar = nullptr;
};

TEST_F(WindowTest, DoubleClickOnAButtonGoesToTheButton)
{
    auto* pButton = new CDblClkButton;
    m_bar.InsertButton(pButton);
    m_bar.LayOut(300, m_bar.GetRowHeight());
    const CPoint ptButton = pButton->m_rect.CenterPoint();
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptButton.x, ptButton.y));
    EXPECT_EQ(1, pButton->m_nCalls);
    EXPECT_EQ(&m_bar, pButton->m_pBar);
    const CPoint ptSeparator = m_bar.GetButton(1)->m_rect.CenterPoint();
    m_bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptSeparator.x, ptSeparator.y));
    // The count stays at 1: a double click on the separator is not passed to the button clicked
    // before.
    EXPECT_EQ(1, pButton->m_nCalls);
}

}  // namespace

namespace {

TEST_F(WindowTest, TipTextNotificationAnswersForTheButtonUnderTheCursor)
{
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    CToolTipCtrl* pTip = m_bar.GetToolTip();
    ASSERT_NE(nullptr, pTip);
    // One tool per button that is not a separator.
    EXPECT_EQ(3, pTip->GetToolCount());

    CPoint pt = m_bar.GetButton(2)->m_rect.CenterPoint();
    m_bar.ClientToScreen(&pt);
    // The real cursor is moved because the answer depends on the button beneath it and not on the
    // notification's contents. Some displays ignore the request, so the position is read back and
    // the test skipped if it differs.
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    CPoint ptNow;
    ::GetCursorPos(&ptNow);
    if (ptNow != pt)
        GTEST_SKIP() << "the display driver does not move the cursor";

    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = pTip->GetSafeHwnd();
    info.hdr.idFrom = 3;
    info.hdr.code = TTN_NEEDTEXTW;
    m_bar.SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Wizard Next", info.lpszText);

    // From another window: not the bar's business.
    NMTTDISPINFOW foreign = info;
    // The copy still carries the text from the first answer, so it is cleared; otherwise an
    // ignored notification would look like an answered one.
    foreign.lpszText = nullptr;
    foreign.hdr.hwndFrom = m_frame.GetSafeHwnd();
    m_bar.SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&foreign));
    EXPECT_EQ(nullptr, foreign.lpszText);
}

TEST_F(WindowTest, AccessibleDataOfAButton)
{
    // Pressed has no flag of its own in the expected state: it is reported as
    // STATE_SYSTEM_FOCUSED.
    m_bar.SetButtonStyle(0, TBBS_CHECKED | TBBS_PRESSED);
    CZaraAccessibilityData data;
    // Filling must overwrite old contents, so this text has to be gone afterwards although the
    // button has no help to give.
    data.m_strHelp = L"stale";
    ASSERT_TRUE(m_bar.GetButton(0)->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(CString(L"Wizard Back"), data.m_strName);
    EXPECT_EQ(CString(L"Press"), data.m_strDefaultAction);
    EXPECT_EQ(CString(), data.m_strHelp);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.m_nRole);
    EXPECT_EQ(static_cast<DWORD>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED),
              data.m_dwState);
    EXPECT_FALSE(data.m_strKeyboardShortcut.IsEmpty());
    // Button rectangles are in client coordinates, while the accessible location is in screen
    // coordinates.
    CRect rect = m_bar.GetButton(0)->m_rect;
    m_bar.ClientToScreen(rect);
    EXPECT_EQ(rect, CRect(data.m_rectLocation));

    m_bar.SetButtonStyle(2, TBBS_DISABLED);
    // Here each "&" is removed, doubled ones too, so "&Next && on" becomes "Next  on" with two
    // spaces. The tooltip text, by contrast, keeps one "&" of a pair.
    m_bar.GetButton(2)->m_strText = L"&Next && on";
    ASSERT_TRUE(m_bar.GetButton(2)->FillAccessibleData(&m_bar, data));
    EXPECT_EQ(CString(L"Next  on"), data.m_strName);
    EXPECT_EQ(static_cast<DWORD>(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_HOTTRACKED),
              data.m_dwState);
}

TEST_F(WindowTest, GroupsAreBoundedBySeparatorsAndRowEnds)
{
    // 1 | 2 3: the first starts and ends its group, 2 starts one, 3 ends it.
    const struct {
        int iButton;
        BOOL bFirst;
        BOOL bLast;
    } kCases[] = {{0, TRUE, TRUE}, {2, TRUE, FALSE}, {3, FALSE, TRUE}};
    for (const auto& c : kCases) {
        EXPECT_EQ(c.bFirst, m_bar.GetButton(c.iButton)->IsFirstInGroup()) << c.iButton;
        EXPECT_EQ(c.bLast, m_bar.GetButton(c.iButton)->IsLastInGroup()) << c.iButton;
    }
    // A button that is on no bar has no neighbours to compare with and answers FALSE to both
    // questions.
    CZaraToolbarButton loose(5, 0);
    EXPECT_FALSE(loose.IsFirstInGroup());
    EXPECT_FALSE(loose.IsLastInGroup());
}

TEST_F(WindowTest, ImagesComeBackFromTheCommandMap)
{
    CZaraToolbarButton* pButton = m_bar.GetButton(2);
    // A wrong index, so that the 1 read back must come from the command map.
    pButton->m_iImage = 7;
    m_bar.UpdateButtonImages();
    EXPECT_EQ(1, pButton->m_iImage);

    // A command without an image shows its tooltip text as caption.
    CZaraToolbarButton orphan(ID_TB_FINISH, 2);
    // Takes the command out of the map shared by all bars; the reset in TearDown empties that map
    // before another test loads its own.
    CZaraToolBar::m_CommandImages.RemoveKey(ID_TB_FINISH);
    orphan.UpdateImageFromCommand();
    EXPECT_FALSE(orphan.m_bImage);
    EXPECT_TRUE(orphan.m_bText);
    EXPECT_EQ(CString(L"Wizard Finish"), orphan.m_strText);
}

TEST_F(WindowTest, CopiesTakeTheButtonsOwnFields)
{
    CZaraToolbarButton src(ID_TB_NEXT, 1, L"Next");
    src.m_nStyle = TBBS_CHECKED;
    src.m_bWrap = TRUE;
    // Set on the source to show that it is not copied. The same goes for the rectangle, which
    // stays empty in the copy.
    src.m_bDraggedFromCommands = TRUE;
    src.m_dwItemData = 99;
    src.m_rect = CRect(1, 2, 3, 4);
    CZaraToolbarButton copy;
    copy.CopyFrom(src);
    EXPECT_EQ(ID_TB_NEXT, static_cast<int>(copy.m_nID));
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKED), copy.m_nStyle);
    EXPECT_EQ(1, copy.m_iImage);
    EXPECT_EQ(CString(L"Next"), copy.m_strText);
    EXPECT_TRUE(copy.m_bWrap);
    EXPECT_EQ(99u, copy.m_dwItemData);
    EXPECT_FALSE(copy.m_bDraggedFromCommands);
    EXPECT_TRUE(copy.m_rect.IsRectEmpty());
}

}  // namespace

namespace {

// Lets the test see which frame the callback was given, since the callback has no other way to
// report it.
CWnd* g_pAskedFrame = nullptr;

BOOL MenuButtonTip(CWnd* pFrame, CZaraToolbarButton* pButton, TOOLINFO* pTI)
{
    g_pAskedFrame = pFrame;
    pTI->uId = pButton->m_nID;
    return TRUE;
}

TEST_F(WindowTest, ButtonsAskTheStandInFrameFirst)
{
    zara::ToolbarFrameTable table;
    table.pfnOnMenuButtonToolHitTest = MenuButtonTip;
    zara::SetToolbarFrameTable(&table);

    TOOLINFO ti = {};
    g_pAskedFrame = nullptr;
    EXPECT_TRUE(m_bar.GetButton(0)->OnToolHitTest(&m_bar, &ti));
    EXPECT_EQ(&m_frame, g_pAskedFrame);
    EXPECT_EQ(static_cast<UINT_PTR>(ID_TB_BACK), ti.uId);

    // A second frame takes the place of the bar's own parent while the override is set, and the
    // callback must then receive that one.
    TestFrame inPlace;
    g_pTopLevelFrameOverride = &inPlace;
    EXPECT_TRUE(m_bar.GetButton(0)->OnToolHitTest(&m_bar, &ti));
    EXPECT_EQ(&inPlace, g_pAskedFrame);
    // The override points at a local frame, so it is cleared before that frame goes out of scope.
    g_pTopLevelFrameOverride = nullptr;

    zara::SetToolbarFrameTable(nullptr);
    // With the table gone nobody fills in the tip, and the plain button reports that it has none.
    EXPECT_FALSE(m_bar.GetButton(0)->OnToolHitTest(&m_bar, &ti));
}

TEST_F(WindowTest, CreationLoadsTheSharedCursors)
{
    // The fixture has already created a bar, so the cursors must be there without further action.
    EXPECT_NE(nullptr, g_globalData.m_hcurStretch);
    EXPECT_NE(nullptr, g_globalData.m_hcurStretchVert);
    EXPECT_NE(nullptr, g_globalData.m_hcurSizeAll);
}

}  // namespace

namespace {

// A button that hosts a child window, as the control buttons do.
class CWindowButton : public CZaraToolbarButton {
public:
    // The child window is created at once, so the parent must already have a window of its own.
    explicit CWindowButton(CWnd* pParent) : CZaraToolbarButton(70, -1, L"w")
    {
        m_wnd.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, 70);
    }
    // Hands the bar the hosted window; the enabling and the ownership checks below depend on this
    // handle.
    HWND GetHwnd() override { return m_wnd.GetSafeHwnd(); }
    void OnCancelMode() override { ++m_nCancels; }
    CWnd m_wnd;
    int m_nCancels = 0;
};

TEST_F(WindowTest, CustomizeModeDisablesHostedWindowsOfEnabledButtons)
{
    auto* pEnabled = new CWindowButton(&m_bar);
    auto* pDisabled = new CWindowButton(&m_bar);
    m_bar.InsertButton(pEnabled);
    m_bar.InsertButton(pDisabled);
    // The fixture fills indexes 0 to 3, so the two new buttons are 4 and 5, and this disables the
    // second.
    m_bar.SetButtonStyle(5, TBBS_DISABLED);
    // Makes a button hot first; without it, the check that no button is highlighted would prove
    // nothing.
    m_bar.HoverButton(2);

    m_bar.OnCustomizeMode(TRUE);
    EXPECT_EQ(nullptr, m_bar.GetHighlightedButton());
    EXPECT_FALSE(pEnabled->m_wnd.IsWindowEnabled());
    // The hosted window of an already disabled button is left as it was, yet both buttons are told
    // to cancel.
    EXPECT_TRUE(pDisabled->m_wnd.IsWindowEnabled());
    EXPECT_EQ(1, pEnabled->m_nCancels);
    EXPECT_EQ(1, pDisabled->m_nCancels);
    EXPECT_TRUE(pEnabled->IsOwnerOf(pEnabled->m_wnd.GetSafeHwnd()));
    EXPECT_FALSE(pEnabled->IsOwnerOf(pDisabled->m_wnd.GetSafeHwnd()));

    m_bar.OnCustomizeMode(FALSE);
    EXPECT_TRUE(pEnabled->m_wnd.IsWindowEnabled());
}

// Draws the line at 0xE804: the fixture's bar with 0xE800 is below it, and the bar made later with
// 0xE805 is above.
BOOL UserToolbarIds(CWnd* /*pFrame*/, CWnd* pBar)
{
    return pBar->GetDlgCtrlID() >= 0xE804;
}

TEST_F(WindowTest, UserDefinedToolbarsAreTheFramesAnswer)
{
    // Without a frame table there is nobody to ask, and the answer is FALSE.
    EXPECT_FALSE(m_bar.IsUserDefinedToolbar());
    zara::ToolbarFrameTable table;
    table.pfnIsUserToolbarID = UserToolbarIds;
    zara::SetToolbarFrameTable(&table);
    EXPECT_FALSE(m_bar.IsUserDefinedToolbar());
    CZaraToolBar user;
    ASSERT_TRUE(user.Create(&m_frame, WS_CHILD | CBRS_TOP, 0xE805));
    EXPECT_TRUE(user.IsUserDefinedToolbar());
    user.DestroyWindow();
    zara::SetToolbarFrameTable(nullptr);
}

}  // namespace
