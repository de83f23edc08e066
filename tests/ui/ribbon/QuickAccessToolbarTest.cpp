// The quick access toolbar: copies of commands before the customise
// button, keys by position, commands that do not fit gathered into the
// customise button's popup, and one toolbar for screen readers.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraVisualManager.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// A command of a fixed size.
class QatCommand : public TestElement {
    DECLARE_DYNCREATE(QatCommand)
public:
    QatCommand() = default;
    explicit QatCommand(UINT nID) : TestElement(nID, L"Command") {}
    // All three sizes are equal, so the widths worked out in the tests hold whichever one the
    // layout asks for.
    CSize GetRegularSize(CDC*) override { return CSize(20, 22); }
    CSize GetIntermediateSize(CDC*) override { return CSize(20, 22); }
    CSize GetCompactSize(CDC*) override { return CSize(20, 22); }
};
IMPLEMENT_DYNCREATE(QatCommand, TestElement)

// A bar that records the requests for its customise menu.
class QatBar : public CZaraRibbonBar {
public:
    // Stands in for the application's menu. The dropped state is noted during the call because the
    // button may change it as soon as the answer is back; with m_bShowsMenu left FALSE the answer
    // is that no menu was shown.
    BOOL OnShowRibbonQATMenu(CWnd*, int x, int y, CZaraBaseRibbonElement* pButton) override
    {
        ++m_nMenus;
        m_ptMenu = CPoint(x, y);
        m_bDroppedWhileAsked = pButton->IsDroppedDown();
        return m_bShowsMenu;
    }
    int m_nMenus = 0;
    CPoint m_ptMenu;
    BOOL m_bDroppedWhileAsked = FALSE;
    BOOL m_bShowsMenu = FALSE;
};

// The fixture's frame, which the fixture owns.
class QatHostFrame : public CFrameWnd {
protected:
    // CFrameWnd's own version deletes the object. This frame is a member of the fixture, so that
    // delete would hit memory that did not come from new.
    void PostNcDestroy() override {}
};

// A frame holding a bar of its own whose toolbar has n commands and the
// customise button.
class QuickAccessToolbarFixture : public ::testing::Test {
protected:
    // The customise button goes in first and the commands after it, so the tests also show that a
    // new command is placed before that button and not at the end.
    void SetUpToolbar(int nCommands)
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        m_frame.CreateEx(0, lpszClass, L"qat host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300), nullptr, 0);
        m_bar.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 120), &m_frame, 0xE800, 0);
        // The bar makes its customise button and tells it of itself.
        Qat().AddButton(new CZaraRibbonQuickAccessCustomizeButton);
        Qat().SetParentRibbonBar(&m_bar);
        for (int i = 0; i < nCommands; ++i) {
            // The IDs run on from ID_RT_PLAIN, one for each command. The fixture keeps the sources
            // because the copies in the toolbar lead back to them through GetOriginal.
            m_sources.emplace_back(new QatCommand(ID_RT_PLAIN + i));
            EXPECT_TRUE(m_sources.back()->OnAddToQAToolbar(Qat()));
        }
    }
    ~QuickAccessToolbarFixture() override
    {
        // The bar is a child window of the frame, so it is destroyed first, while the frame, the
        // toolbar and the sources all still exist. The handles are null if a test never called
        // SetUpToolbar.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
    }
    CZaraRibbonQuickAccessToolbar& Qat() { return m_bar.GetQuickAccessToolbar(); }
    // Sets the rectangle and then runs the layout step that follows a change of it. Tests call
    // this again after changing a flag or a mode mask, even with the same rectangle, since the
    // places and the hidden list come from the last layout.
    void Lay(const CRect& rect)
    {
        CClientDC dc(&m_bar);
        Qat().SetRect(rect);
        Qat().OnAfterChangeRect(&dc);
    }
    // Measured rather than fixed, so the toolbar widths built from it do not depend on the size of
    // the menu glyph. A null window gives a DC for the whole screen.
    int CustomizeWidth()
    {
        CClientDC dc(nullptr);
        return Qat().GetCustomizeButton()->GetCompactSize(&dc).cx;
    }

    QatHostFrame m_frame;
    QatBar m_bar;
    std::vector<std::unique_ptr<QatCommand>> m_sources;
};

}  // namespace

TEST_F(QuickAccessToolbarFixture, CopiesStandBeforeTheCustomiseButtonWithKeysByPosition)
{
    SetUpToolbar(12);
    // Twelve copies and the customise button.
    ASSERT_EQ(13, Qat().GetCount());
    EXPECT_NE(nullptr, Qat().GetCustomizeButton());
    for (int i = 0; i < 12; ++i) {
        CZaraBaseRibbonElement* pCopy = Qat().GetButton(i);
        // The toolbar holds an object of its own, not the source, and the source is reached only
        // through GetOriginal.
        EXPECT_NE(m_sources[i].get(), pCopy);
        EXPECT_EQ(m_sources[i].get(), pCopy->GetOriginal());
        EXPECT_TRUE(pCopy->IsQATMode());
        EXPECT_EQ(&m_bar, pCopy->GetParentRibbonBar());
        EXPECT_EQ(&Qat(), pCopy->GetParentGroup());
    }
    // The first nine positions get one digit. From index 9 the key is 0 followed by a digit that
    // counts down, 18 less the index: index 9 gives 09 and index 11 gives 07.
    const LPCTSTR keys[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"09", L"08", L"07"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(keys[i], Qat().GetButton(i)->GetKeys()) << i;
    EXPECT_TRUE(Qat().GetCustomizeButton()->GetKeys().IsEmpty());

    // The bar finds the toolbar's copy first unless told to skip it.
    EXPECT_EQ(Qat().GetButton(0), m_bar.FindByID(ID_RT_PLAIN));
    // The sources belong to the fixture and stand in no category of the bar, so with the toolbar
    // skipped there is nothing left to find.
    EXPECT_EQ(nullptr, m_bar.FindByID(ID_RT_PLAIN, TRUE, TRUE));
}

TEST_F(QuickAccessToolbarFixture, CommandsStandTwoPixelsDownUnlessTheToolbarIsInTheFrameCaption)
{
    SetUpToolbar(2);
    struct Case {
        BOOL bReplaceCaption, bOnTop;
        int nTopOffset;
    };
    // The offset goes away only when both flags are set; either one alone still leaves the two
    // pixels.
    const Case cases[] = {{FALSE, FALSE, 2}, {TRUE, FALSE, 2}, {FALSE, TRUE, 2}, {TRUE, TRUE, 0}};
    const CRect rect(10, 20, 400, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bReplaceCaption << c.bOnTop);
        m_bar.SetReplaceFrameCaption(c.bReplaceCaption);
        m_bar.SetQuickAccessToolbarOnTop(c.bOnTop);
        Lay(rect);
        // The commands fill the row: the offset, then the height less it,
        // a pixel at the bottom and the look's extra height.
        CZaraBaseRibbonElement* pCommand = Qat().GetButton(0);
        // The height checked below applies only to elements that fill the row, so this has to hold
        // first.
        ASSERT_TRUE(pCommand->FillsGroupRowHeight());
        const int nExtra = DpiScaleSize(CZaraVisualManager::GetInstance()->GetRibbonButtonsGroupExtraSize()).cy;
        EXPECT_EQ(rect.top + c.nTopOffset, pCommand->GetRect().top);
        // With a toolbar 40 high from 20 down, an offset of 2 gives a top of 22 and a height of 37
        // less the extra. In the caption the top is 20 and the height 39 less the extra.
        EXPECT_EQ(rect.Height() - c.nTopOffset - 1 - nExtra, pCommand->GetRect().Height());
    }
    m_bar.SetReplaceFrameCaption(FALSE);
    m_bar.SetQuickAccessToolbarOnTop(FALSE);
}

namespace {

// A look whose toolbar keeps 13 pixels from the caption's icon and shifts
// the customise button up.
class CaptionToolbarLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CaptionToolbarLook)
public:
    int GetQuickAccessToolbarCaptionOffset() override { return 13; }
    int GetQuickAccessCustomizeButtonShift() override { return 1; }
    int GetQuickAccessToolbarExtraHeight(BOOL bInCaption) override { return bInCaption ? 1 : 3; }
};
IMPLEMENT_DYNCREATE(CaptionToolbarLook, CZaraVisualManager)

}  // namespace

TEST_F(QuickAccessToolbarFixture, InTheFrameCaptionTheToolbarMakesRoomForTheCaptionsIcon)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CaptionToolbarLook));
    // The default look is shared by the whole process, so it must be put back even if the test
    // ends early. The guard is local and runs while the bar it refers to still exists.
    const ScopedRestore restore([this] {
        m_bar.SetReplaceFrameCaption(FALSE);
        m_bar.SetQuickAccessToolbarOnTop(FALSE);
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    });
    SetUpToolbar(2);
    CClientDC dc(nullptr);
    m_bar.SetReplaceFrameCaption(FALSE);
    // Taken before the flags change. The size is worked out for the state the bar is in at the
    // time of the call, so the same toolbar can be measured twice.
    const CSize sizeBelow = Qat().GetRegularSize(&dc);
    m_bar.SetReplaceFrameCaption(TRUE);
    m_bar.SetQuickAccessToolbarOnTop(TRUE);
    const CSize sizeCaption = Qat().GetRegularSize(&dc);
    // 13 more for the icon, 1 instead of 3 below.
    EXPECT_EQ(sizeBelow + CSize(13, -2), sizeCaption);

    struct Case {
        const char* name;
        BOOL bInCaption;
        int nShift;  // the customise button's left past the commands
        int nTop;    // its top above the toolbar's
    } cases[] = {
        {"below the ribbon", FALSE, 6, 0},
        {"in the caption", TRUE, 13, 2},
    };
    const CRect rect(10, 20, 400, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.SetReplaceFrameCaption(c.bInCaption);
        m_bar.SetQuickAccessToolbarOnTop(c.bInCaption);
        Lay(rect);
        const CRect rectCustomize = Qat().GetCustomizeButton()->GetRect();
        // The shift is counted from the right edge of the commands, not from the toolbar's own
        // edge, which lies much further right in a rectangle this wide.
        EXPECT_EQ(Qat().GetCommandsRect().right + c.nShift, rectCustomize.left);
        // For a toolbar whose top is at 20 the button stands at 20 below the ribbon and at 18 in
        // the caption.
        EXPECT_EQ(rect.top - c.nTop, rectCustomize.top);
    }
}

TEST(RibbonQuickAccessToolbar, KeysRunOutAfterTheLetters)
{
    CZaraRibbonQuickAccessToolbar qat;
    // Forty-six commands are two more than there are keys: 9 single digits, 9 pairs from 09 down
    // to 01 and 26 pairs from 0a to 0z make 44.
    for (int i = 0; i < 46; ++i)
        qat.AddButton(new QatCommand(ID_RT_PLAIN));
    qat.AddButton(new CZaraRibbonQuickAccessCustomizeButton);
    // There is no bar here and nothing is laid out, so the keys are given out by a direct call.
    qat.AssignKeys();
    EXPECT_EQ(L"01", qat.GetButton(17)->GetKeys());
    EXPECT_EQ(L"0a", qat.GetButton(18)->GetKeys());
    // The letters start at index 18, so z, the twenty-sixth, falls on 43. Index 44 is the first
    // without a key.
    EXPECT_EQ(L"0z", qat.GetButton(43)->GetKeys());
    EXPECT_TRUE(qat.GetButton(44)->GetKeys().IsEmpty());
    EXPECT_TRUE(qat.GetButton(46)->GetKeys().IsEmpty());  // the customise button
}

TEST(RibbonQuickAccessToolbar, ACopyOfAnElementInAPopupDoesNotLeadBackIntoIt)
{
    CZaraRibbonQuickAccessToolbar qat;
    qat.AddButton(new CZaraRibbonQuickAccessCustomizeButton);
    CZaraRibbonPanelMenuBar menuBar;
    // Declared after the toolbar and so destroyed before it, while its copy is still there. A
    // pointer back to this element would then dangle.
    QatCommand inPopup(ID_RT_SAVE);
    // This is what tells the toolbar that the element lives in a popup. Without a parent menu the
    // copy would have the source as its original, as in the fixture's toolbar.
    inPopup.SetParentMenu(&menuBar);
    qat.Add(&inPopup);
    ASSERT_EQ(2, qat.GetCount());
    EXPECT_EQ(nullptr, qat.GetButton(0)->GetOriginal());
    EXPECT_EQ((UINT)ID_RT_SAVE, qat.GetButton(0)->GetID());
}

TEST_F(QuickAccessToolbarFixture, CommandsThatDoNotFitGoToTheCustomiseButton)
{
    SetUpToolbar(5);
    // Room for two commands besides the customise button.
    const int cxCustomize = CustomizeWidth();
    // Two commands of 20, 7 pixels around them and the button. A third command would need 20 more,
    // so three of the five are left over.
    Lay(CRect(0, 0, 2 + 2 * 20 + 5 + cxCustomize, 30));
    CZaraRibbonQuickAccessCustomizeButton* pCustomize = Qat().GetCustomizeButton();
    EXPECT_FALSE(Qat().GetButton(1)->GetRect().IsRectEmpty());
    // An empty rectangle is how a command that did not fit is told from one that is shown.
    EXPECT_TRUE(Qat().GetButton(2)->GetRect().IsRectEmpty());
    const CZaraRibbonElementArray& hidden = pCustomize->GetHiddenElements();
    // Commands 2, 3 and 4 in their toolbar order, then the customise button itself.
    ASSERT_EQ(4, hidden.GetSize());
    EXPECT_EQ(Qat().GetButton(2), hidden[0]);
    EXPECT_EQ(Qat().GetButton(4), hidden[2]);
    EXPECT_EQ(pCustomize, hidden[3]);  // the popup offers the customise menu too
    EXPECT_EQ(pCustomize->GetRect().left, Qat().GetCommandsRect().left + Qat().GetCommandsRect().Width());
    EXPECT_EQ(L"More Buttons", pCustomize->GetToolTipText());
    CClientDC dc(&m_bar);
    // The key is read after a draw, both here and once the overflow has gone, so that it matches
    // the hidden list of the last layout.
    pCustomize->OnDraw(&dc);
    EXPECT_EQ(L"00", pCustomize->GetKeys());

    // A command hidden by its own mode is not offered.
    Qat().GetButton(3)->SetModeMask(2);
    // Command 3 carries mask 2, which shares no bit with the bar's mask 1, so it is out of the
    // current mode.
    m_bar.SetCurrentModeMask(1);
    Lay(Qat().GetRect());
    // Of the commands 2, 3 and 4 the middle one drops out, which leaves two commands and the
    // customise button.
    EXPECT_EQ(3, pCustomize->GetHiddenElements().GetSize());

    // Everything fits: nothing hidden, no overflow key.
    m_bar.SetCurrentModeMask((DWORD)-1);
    // All bits are set in the bar's mask again, so command 3 is back, and 400 pixels hold all five
    // commands with room to spare.
    Lay(CRect(0, 0, 400, 30));
    EXPECT_TRUE(pCustomize->GetHiddenElements().IsEmpty());
    pCustomize->OnDraw(&dc);
    EXPECT_TRUE(pCustomize->GetKeys().IsEmpty());
    EXPECT_EQ(CSize(MenuGlyphSet::GetSize().cx + 4, MenuGlyphSet::GetSize().cy * 2), pCustomize->GetCompactSize(&dc));
}

TEST_F(QuickAccessToolbarFixture, TheCustomiseButtonOpensTheOverflowOrAsksTheBarForItsMenu)
{
    SetUpToolbar(4);
    CZaraRibbonQuickAccessCustomizeButton* pCustomize = Qat().GetCustomizeButton();
    // Wide enough for all four commands. With nothing hidden, a click must ask the bar for its
    // menu and not open the overflow popup.
    Lay(CRect(0, 0, 400, 30));
    pCustomize->OnLButtonDown(pCustomize->GetRect().TopLeft());
    EXPECT_EQ(1, m_bar.m_nMenus);
    // The button counts as dropped down while the bar is being asked and goes back up when the
    // answer is FALSE. Left down, it would look as if a menu were open.
    EXPECT_TRUE(m_bar.m_bDroppedWhileAsked);
    EXPECT_FALSE(pCustomize->IsDroppedDown());  // the bar showed no menu
    // The menu is asked for at the button's lower left corner, in screen coordinates.
    CRect rectScreen = pCustomize->GetRect();
    m_bar.ClientToScreen(&rectScreen);
    EXPECT_EQ(CPoint(rectScreen.left, rectScreen.bottom), m_bar.m_ptMenu);

    // While the backstage view owns the ribbon the button does nothing.
    m_bar.SetBackstageActive(TRUE);
    pCustomize->OnLButtonDown(pCustomize->GetRect().TopLeft());
    EXPECT_EQ(1, m_bar.m_nMenus);
    // Taken back before the overflow part, since an active backstage view would stop the button
    // there too.
    m_bar.SetBackstageActive(FALSE);

    // Hidden commands: a one-row popup of them.
    Lay(CRect(0, 0, 2 + 20 + 5 + CustomizeWidth(), 30));
    ASSERT_FALSE(pCustomize->GetHiddenElements().IsEmpty());
    // With commands hidden the same button opens a popup of its own. The bar is not asked, so its
    // count is still 1 further down.
    pCustomize->OnShowPopupMenu();
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pCustomize->GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    // Kept for the check after the close, when pPopup may no longer be used.
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    EXPECT_TRUE(::IsWindow(hwndPopup));
    EXPECT_TRUE(pPopup->GetRibbonBar().m_bOneRowMode);
    // The popup shows copies that lead back to the commands' own elements.
    EXPECT_NE(nullptr, pPopup->GetRibbonBar().FindByOrigin(m_sources[3].get()));
    EXPECT_TRUE(pCustomize->GetToolTipText().IsEmpty());  // no tooltip over an open popup
    EXPECT_EQ(1, m_bar.m_nMenus);
    pPopup->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    // The button has let go of the closed popup, so it is not left with a pointer to it.
    EXPECT_EQ(nullptr, pCustomize->GetPopupMenu());
}

TEST_F(QuickAccessToolbarFixture, ScreenReadersSeeOneToolbarWithItsShownCommands)
{
    SetUpToolbar(3);
    // Room for two of the three commands. The third is hidden and must not be counted among the
    // children.
    Lay(CRect(0, 0, 2 + 2 * 20 + 5 + CustomizeWidth(), 30));
    CZaraAccessibilityData data;
    EXPECT_TRUE(Qat().FillAccessibleData(&m_bar, data));
    // The default name, used while the toolbar has no text of its own. SetText replaces it below.
    EXPECT_EQ(L"Quick Access Toolbar", data.m_strName);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.m_nRole);
    Qat().SetText(L"Favourites");
    Qat().FillAccessibleData(&m_bar, data);
    EXPECT_EQ(L"Favourites", data.m_strName);

    long nCount = 0;
    ASSERT_EQ(S_OK, Qat().get_accChildCount(&nCount));
    EXPECT_EQ(3, nCount);  // two commands and the customise button
    VARIANT varStart;
    varStart.vt = VT_I4;
    VARIANT varEnd;
    varStart.lVal = 1;
    // Children are numbered from 1, so nothing lies to the left of number 1. The answer is S_FALSE
    // with the result set to VT_EMPTY, not an error.
    EXPECT_EQ(S_FALSE, Qat().accNavigate(NAVDIR_LEFT, varStart, &varEnd));
    EXPECT_EQ(VT_EMPTY, varEnd.vt);
    EXPECT_EQ(S_OK, Qat().accNavigate(NAVDIR_NEXT, varStart, &varEnd));
    EXPECT_EQ(2, varEnd.lVal);
    varStart.lVal = 3;
    // Number 3 is the customise button, the last child, and navigation does not wrap round to the
    // first.
    EXPECT_EQ(S_FALSE, Qat().accNavigate(NAVDIR_RIGHT, varStart, &varEnd));
    varStart.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, Qat().accNavigate(NAVDIR_LASTCHILD, varStart, &varEnd));
    EXPECT_EQ(3, varEnd.lVal);
    varStart.vt = VT_BSTR;
    // A start that is not a VT_I4 is refused as a bad argument, unlike a move that merely finds
    // nothing.
    EXPECT_EQ(E_INVALIDARG, Qat().accNavigate(NAVDIR_NEXT, varStart, &varEnd));

    VARIANT varChild;
    varChild.vt = VT_I4;
    // One past the last child is an invalid argument, while the toolbar itself is a valid target
    // that has no action to carry out.
    varChild.lVal = 4;
    EXPECT_EQ(E_INVALIDARG, Qat().accDoDefaultAction(varChild));
    varChild.lVal = CHILDID_SELF;
    EXPECT_EQ(S_FALSE, Qat().accDoDefaultAction(varChild));

    // A hit on the second command answers its number.
    CPoint pt = Qat().GetButton(1)->GetRect().CenterPoint();
    // Hit tests and locations work in screen coordinates, while element rectangles are in the
    // bar's client coordinates.
    m_bar.ClientToScreen(&pt);
    VARIANT varHit;
    ASSERT_EQ(S_OK, Qat().accHitTest(pt.x, pt.y, &varHit));
    EXPECT_EQ(VT_I4, varHit.vt);
    // The child number is the button's index plus one.
    EXPECT_EQ(2, varHit.lVal);
    long x = 0, y = 0, cx = 0, cy = 0;
    varChild.lVal = 2;
    ASSERT_EQ(S_OK, Qat().accLocation(&x, &y, &cx, &cy, varChild));
    // The point is the middle of the command, so half its width to the left of it is its left edge
    // on the screen.
    EXPECT_EQ(pt.x - Qat().GetButton(1)->GetRect().Width() / 2, x);
    EXPECT_EQ(Qat().GetButton(1)->GetRect().Width(), cx);
}

// From the toolbar itself a screen reader goes to what the bar shows before
// it (the main button) and after it: the first context caption shown, else
// the tabs.
TEST_F(QuickAccessToolbarFixture, FromTheToolbarItselfTheBarNamesWhatLiesBeforeAndAfter)
{
    SetUpToolbar(1);
    CZaraRibbonMainButton mainButton;
    // The main button is a local, while the bar belongs to the fixture and outlives it. The guard
    // is declared after the button and so runs first, on early exits too, and the bar never keeps
    // a pointer to a destroyed button.
    struct MainButtonGuard {
        CZaraRibbonBar& bar;
        ~MainButtonGuard() { bar.SetMainButton(nullptr); }
    } guard{m_bar};
    // The 5 is the context ID. The caption has nothing to show until a category with the same
    // m_nContextID is added to the bar.
    auto* pCaption = new CZaraRibbonContextCaption(L"Picture", 5, 2);
    m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pCategory = nullptr;
    enum Target { NOTHING, MAIN_BUTTON, TABS, CAPTION };
    const struct {
        const char* name;
        bool bMainButton;
        bool bContext;
        long nDir;
        Target target;
    } cases[] = {
        {"left, no main button", false, false, NAVDIR_LEFT, NOTHING},
        {"previous, no main button", false, false, NAVDIR_PREVIOUS, NOTHING},
        {"right to the tabs", false, false, NAVDIR_RIGHT, TABS},
        {"next to the tabs", false, false, NAVDIR_NEXT, TABS},
        {"left to the main button", true, false, NAVDIR_LEFT, MAIN_BUTTON},
        {"previous to the main button", true, false, NAVDIR_PREVIOUS, MAIN_BUTTON},
        {"right to the caption", true, true, NAVDIR_RIGHT, CAPTION},
        {"next to the caption", true, true, NAVDIR_NEXT, CAPTION},
        {"left with a caption", true, true, NAVDIR_LEFT, MAIN_BUTTON},
    };
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_bar.SetMainButton(c.bMainButton ? &mainButton : nullptr);
        // The category is added once and stays for the rest of the loop. The cases with a context
        // must therefore come last: one without it placed after them would still find the caption.
        if (c.bContext && pCategory == nullptr) {
            pCategory = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, L"Format"));
            pCategory->m_nContextID = 5;
        }
        IAccessible* pExpected = nullptr;
        switch (c.target) {
        case MAIN_BUTTON: pExpected = mainButton.GetAccessible(); break;
        case TABS: pExpected = m_bar.GetTabsGroup().GetAccessible(); break;
        case CAPTION: pExpected = pCaption->GetAccessible(); break;
        case NOTHING: break;
        }
        VARIANT result;
        const HRESULT hr = Qat().accNavigate(c.nDir, self, &result);
        // S_FALSE carries no object, so there is no reference to release on this path.
        if (pExpected == nullptr) {
            EXPECT_EQ(S_FALSE, hr);
            EXPECT_EQ(VT_EMPTY, result.vt);
            continue;
        }
        EXPECT_EQ(S_OK, hr);
        EXPECT_EQ(VT_DISPATCH, result.vt);
        // The answer arrives as an IDispatch pointer, so the expected one is cast to that type
        // before the addresses are compared.
        EXPECT_EQ(static_cast<IDispatch*>(pExpected), result.pdispVal);
        // The answer and pExpected each hold a reference of their own, so both are released, even
        // if they point to the same object.
        if (result.vt == VT_DISPATCH && result.pdispVal != nullptr)
            result.pdispVal->Release();
        pExpected->Release();
    }
}

// A location is written for the toolbar itself and for a child number; a
// number that is neither leaves the outputs as they were.
TEST_F(QuickAccessToolbarFixture, ALocationIsWrittenOnlyForTheToolbarOrAChild)
{
    SetUpToolbar(2);
    Lay(CRect(0, 0, 2 + 2 * 20 + 5 + CustomizeWidth(), 30));
    // The elements' rectangles are turned into screen coordinates, the form in which accLocation
    // answers.
    CRect rectToolbar = Qat().GetRect();
    m_bar.ClientToScreen(&rectToolbar);
    CRect rectSecond = Qat().GetButton(1)->GetRect();
    m_bar.ClientToScreen(&rectSecond);
    // A marker put into all four outputs before the call, so that outputs left alone can be told
    // from outputs set to zero.
    const long kUntouched = 77;
    const struct {
        long nChild;
        CRect expected;
    } cases[] = {
        {CHILDID_SELF, rectToolbar},
        {2, rectSecond},
        {9, CRect(0, 0, 0, 0)},  // past the children: the cleared record
        {-1, CRect(kUntouched, kUntouched, 2 * kUntouched, 2 * kUntouched)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChild);
        VARIANT varChild;
        varChild.vt = VT_I4;
        varChild.lVal = c.nChild;
        long x = kUntouched, y = kUntouched, cx = kUntouched, cy = kUntouched;
        // The result is S_OK in all four cases, even for numbers that name no child, so only the
        // outputs tell them apart.
        ASSERT_EQ(S_OK, Qat().accLocation(&x, &y, &cx, &cy, varChild));
        // The outputs are a corner and a size. Left untouched they give a rectangle from 77 to 77
        // + 77 = 154 on both axes, which is the 2 * kUntouched in the table.
        EXPECT_EQ(c.expected, CRect(CPoint(x, y), CSize(cx, cy)));
    }
}

// A screen reader asking about a child by number hears that command's own
// record, as the toolbar's location answer reads it.
TEST_F(QuickAccessToolbarFixture, AChildsNameRoleAndStateAreThoseOfItsCommand)
{
    SetUpToolbar(2);
    Lay(CRect(0, 0, 2 + 2 * 20 + 5 + CustomizeWidth(), 30));
    // The ampersand marks the mnemonic letter and must not reach the screen reader, so the
    // expected name is plain Save.
    Qat().GetButton(0)->SetText(L"&Save");
    Qat().GetButton(1)->SetText(L"Undo");
    // Disabling adds the unavailable flag and keeps the focusable one, so a screen reader can
    // still land on the command.
    Qat().GetButton(1)->m_bIsDisabled = TRUE;
    const struct {
        long nChild;
        LPCWSTR pszName;
        long nState;
    } cases[] = {
        {1, L"Save", STATE_SYSTEM_FOCUSABLE},
        {2, L"Undo", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChild);
        VARIANT varChild;
        varChild.vt = VT_I4;
        varChild.lVal = c.nChild;
        BSTR bstrName = nullptr;
        // The string is handed over to the caller, who frees it after comparing. CString takes its
        // own copy for the comparison.
        ASSERT_EQ(S_OK, Qat().get_accName(varChild, &bstrName));
        ASSERT_NE(nullptr, bstrName);
        EXPECT_EQ(CString(c.pszName), CString(bstrName));
        ::SysFreeString(bstrName);
        VARIANT varRole;
        ASSERT_EQ(S_OK, Qat().get_accRole(varChild, &varRole));
        EXPECT_EQ(VT_I4, varRole.vt);
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, varRole.lVal);
        VARIANT varState;
        ASSERT_EQ(S_OK, Qat().get_accState(varChild, &varState));
        EXPECT_EQ(VT_I4, varState.vt);
        EXPECT_EQ(c.nState, varState.lVal);
        BSTR bstrAction = nullptr;
        // The disabled command names its default action as well; only its state tells that it is
        // unavailable.
        ASSERT_EQ(S_OK, Qat().get_accDefaultAction(varChild, &bstrAction));
        ASSERT_NE(nullptr, bstrAction);
        EXPECT_EQ(CString(L"Press"), CString(bstrAction));
        ::SysFreeString(bstrAction);
    }
}
