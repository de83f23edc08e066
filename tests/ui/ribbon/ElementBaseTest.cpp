// The element base: texts and keys, the size protocol, hiding by mode,
// copies, commands to the frame and the ribbon's messages.

#include "CZaraBaseRibbonElement.h"
#include "CZaraFrameImpl.h"
#include "CZaraGlobalData.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMDITabSettings.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraToolBar.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"
#include "ZaraToolbarRibbonTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

TEST(RibbonElementText, NewlineSplitsKeysAndTheTrimSwitchDecidesWhiteSpace)
{
    TestElement element;
    element.SetText(L"  Paste \nPV");
    EXPECT_EQ(CString(L"Paste"), element.GetText());
    EXPECT_EQ(CString(L"PV"), element.GetKeys());

    g_globalData.m_bTrimRibbonText = FALSE;
    element.SetText(L"  Cut ");
    g_globalData.m_bTrimRibbonText = TRUE;
    EXPECT_EQ(CString(L"  Cut "), element.GetText());
    // A text without newline keeps the keys it had.
    EXPECT_EQ(CString(L"PV"), element.GetKeys());

    element.SetText(nullptr);
    EXPECT_TRUE(element.GetText().IsEmpty());
    element.SetKeys(L"X", nullptr);
    EXPECT_EQ(CString(L"X"), element.GetKeys());
    EXPECT_TRUE(element.GetMenuKeys().IsEmpty());
}

// The size protocol: the initial mode and each step from it.
struct ModeCase {
    BOOL bLarge, bIntermediate, bCompact;
    BOOL bOneRow;
    const char* pszInitial;     // L large, I intermediate, C compact
    const char* pszSmaller;     // after SetCompactMode(TRUE)
    const char* pszSmallest;    // after a second SetCompactMode(TRUE)
    const char* pszLargerAgain; // after SetCompactMode(FALSE) from there
};

char ModeOf(const CZaraBaseRibbonElement& e)
{
    EXPECT_FALSE(e.IsCompactMode() && e.IsIntermediateMode());
    return e.IsCompactMode() ? 'C' : e.IsIntermediateMode() ? 'I' : 'L';
}

TEST(RibbonElementSize, ModesStepDownAndUpByWhatTheElementHas)
{
    const ModeCase cases[] = {
        {TRUE, TRUE, TRUE, FALSE, "L", "I", "C", "I"},
        {TRUE, TRUE, FALSE, FALSE, "L", "I", "I", "I"},   // no compact mode: stays intermediate
        {FALSE, TRUE, TRUE, FALSE, "I", "C", "C", "I"},
        {TRUE, FALSE, TRUE, FALSE, "L", "L", "L", "L"},   // no intermediate: never leaves large
        {TRUE, TRUE, TRUE, TRUE, "C", "C", "C", "I"},     // one row starts compact
        {TRUE, TRUE, FALSE, TRUE, "I", "I", "I", "I"},
        {FALSE, FALSE, TRUE, FALSE, "L", "L", "L", "L"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bLarge << c.bIntermediate << c.bCompact << " one row " << c.bOneRow);
        TestElement e;
        e.m_bLarge = c.bLarge;
        e.m_bIntermediate = c.bIntermediate;
        e.m_bCompact = c.bCompact;
        e.SetInitialMode(c.bOneRow);
        EXPECT_EQ(c.pszInitial[0], ModeOf(e));
        e.SetCompactMode(TRUE);
        EXPECT_EQ(c.pszSmaller[0], ModeOf(e));
        e.SetCompactMode(TRUE);
        EXPECT_EQ(c.pszSmallest[0], ModeOf(e));
        e.SetCompactMode(FALSE);
        EXPECT_EQ(c.pszLargerAgain[0], ModeOf(e));
    }
}

TEST(RibbonElementSize, CompactStepsUpToLargeWithoutIntermediateAndSizesFollowTheMode)
{
    TestElement e;
    e.m_bIntermediate = FALSE;
    e.SetInitialMode(TRUE);
    ASSERT_EQ('C', ModeOf(e));
    EXPECT_EQ(CSize(16, 22), e.GetSize(nullptr));
    EXPECT_FALSE(e.CanBeCompacted());
    e.SetCompactMode(FALSE);
    EXPECT_EQ('L', ModeOf(e));
    EXPECT_EQ(CSize(40, 66), e.GetSize(nullptr));

    e.m_bIntermediate = TRUE;
    EXPECT_TRUE(e.CanBeCompacted());
    e.SetAlwaysLarge();
    EXPECT_FALSE(e.CanBeCompacted());
    e.SetCompactMode(TRUE);
    EXPECT_EQ(CSize(30, 22), e.GetSize(nullptr));
}

TEST(RibbonElementSize, StretchesOnlyInLargeMode)
{
    TestElement e;
    e.SetRect(CRect(10, 5, 50, 30));
    EXPECT_TRUE(e.StretchToWholeRowHeight(nullptr, 70));
    EXPECT_EQ(CRect(10, 5, 50, 75), e.GetRect());
    e.SetCompactMode(TRUE);
    EXPECT_FALSE(e.StretchToWholeRowHeight(nullptr, 20));
    EXPECT_EQ(75, e.GetRect().bottom);
}

// ---- hiding

TEST(RibbonElementHidden, ModeMaskPanelModesAndForbiddenCommandsHide)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&bar);
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    auto* pElement = new TestElement(ID_RT_SAVE, L"Save");
    pPanel->Add(pElement);
    ASSERT_EQ(&bar, pElement->GetParentRibbonBar());

    pElement->SetModeMask(0x2);
    bar.SetCurrentModeMask(0x1);
    EXPECT_TRUE(pElement->IsHidden());
    EXPECT_EQ(CSize(0, 0), pElement->GetSize(nullptr));
    CZaraRibbonKeyTipArray keys;
    pElement->AddToKeyList(keys);
    EXPECT_EQ(0, keys.GetSize());

    bar.SetCurrentModeMask(0x3);
    EXPECT_FALSE(pElement->IsHidden());
    EXPECT_EQ(CSize(40, 66), pElement->GetSize(nullptr));

    // The panel's modes and the category's modes hide all their elements.
    pPanel->m_dwVisibleModes = 0x4;
    EXPECT_TRUE(pElement->IsHidden());
    pPanel->m_dwVisibleModes = (DWORD)-1;
    category.SetModeMask(0x8);
    EXPECT_TRUE(pElement->IsHidden());
    category.SetModeMask((DWORD)-1);

    // A copy is hidden with its origin.
    TestElement copy;
    copy.SetOrigin(pElement);
    CZaraToolBar::m_lstForbiddenCommands.AddTail(ID_RT_SAVE);
    EXPECT_TRUE(pElement->IsHidden());
    copy.SetID(ID_RT_PLAIN);
    EXPECT_TRUE(copy.IsHidden());
    CZaraToolBar::m_lstForbiddenCommands.RemoveAll();
    EXPECT_FALSE(copy.IsHidden());
}

TEST(RibbonElementHidden, KeyListHasTheMenuKeyOnlyForAnElementWithAMenu)
{
    TestElement e(ID_RT_SAVE, L"Save");
    e.SetKeys(L"S", L"M");
    CZaraRibbonKeyTipArray keys;
    e.AddToKeyList(keys);
    ASSERT_EQ(1, keys.GetSize());
    EXPECT_FALSE(keys[0]->IsMenuKey());
    e.m_bMenu = TRUE;
    e.AddToKeyList(keys);
    ASSERT_EQ(3, keys.GetSize());
    EXPECT_TRUE(keys[2]->IsMenuKey());
    EXPECT_EQ(&e, keys[2]->GetElement());
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        delete keys[i];
}

TEST(RibbonElementParents, StatusBarFlagFollowsTheBarClass)
{
    CZaraRibbonStatusBar statusBar;
    CZaraRibbonBar bar;
    TestElement e;
    e.SetParentRibbonBar(&statusBar);
    EXPECT_TRUE(e.IsOnStatusBar());
    EXPECT_TRUE(statusBar.IsStatusBar());
    e.SetParentRibbonBar(&bar);
    EXPECT_FALSE(e.IsOnStatusBar());
    EXPECT_FALSE(bar.IsStatusBar());
    EXPECT_FALSE(e.IsStandalone());
    e.SetParentRibbonBar(nullptr);
    EXPECT_TRUE(e.IsStandalone());
}

TEST(RibbonElementParents, PanelIsFoundThroughTheMenuBarOrTheCategory)
{
    CZaraRibbonBar bar;
    // A category shown in a popup belongs to the popup's bar.
    CZaraRibbonPanelMenuBar categoryBar;
    categoryBar.SetCategory(new CZaraRibbonCategory, CSize(0, 0));
    CZaraRibbonCategory& category = *categoryBar.GetCategory();
    category.SetParentRibbonBar(&bar);
    CZaraRibbonPanel* pFirst = category.AddPanel(new CZaraRibbonPanel(L"One"));
    CZaraRibbonPanel* pSecond = category.AddPanel(new CZaraRibbonPanel(L"Two"));
    auto* pElement = new TestElement(ID_RT_SAVE);
    pSecond->Add(pElement);
    EXPECT_EQ(pSecond, pElement->GetParentPanel());
    EXPECT_EQ(pSecond, category.FindPanelWithElem(pElement));

    // On a popup's bar: the bar's panel, or the panel of the category it shows.
    CZaraRibbonPanelMenuBar menuBar;
    menuBar.SetParentRibbonBar(&bar);
    CZaraRibbonPanel& popupPanel = *menuBar.GetPanel();
    popupPanel.m_bMenuLayout = TRUE;
    TestElement item;
    item.SetParentMenu(&menuBar);
    EXPECT_EQ(&popupPanel, item.GetParentPanel());
    EXPECT_TRUE(item.GetMenuPanelFlag());
    EXPECT_EQ(&bar, item.GetParentRibbonBar());
    popupPanel.m_bMenuLayout = FALSE;
    EXPECT_FALSE(item.GetMenuPanelFlag());

    pElement->SetParentMenu(&categoryBar);
    EXPECT_EQ(pSecond, pElement->GetParentPanel());
    EXPECT_NE(pFirst, pElement->GetParentPanel());
}

// An element is scrolled out when it reaches beyond the client area of the
// window its panel is shown in, the ribbon bar as well as a popup's bar.
TEST(RibbonElementParents, ScrolledOutMeansBeyondTheClientAreaOfThePanelsWindow)
{
    RibbonHostFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    bar.SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient;
    bar.GetClientRect(rectClient);
    ASSERT_GT(rectClient.Height(), 20);
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&bar);
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pElement = new TestElement(ID_RT_SAVE);
    pPanel->Add(pElement);

    const struct {
        const char* name;
        CRect rect;
        BOOL bOut;
    } cases[] = {
        {"inside", CRect(10, 2, 40, rectClient.bottom - 2), FALSE},
        {"fills the height", CRect(10, 0, 40, rectClient.bottom), FALSE},
        {"below the bottom", CRect(10, 5, 40, rectClient.bottom + 1), TRUE},
        {"above the top", CRect(10, -1, 40, 10), TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pElement->SetRect(c.rect);
        EXPECT_EQ(c.bOut, pElement->IsScrolledOut());
    }
    // Without a window to be shown in nothing is scrolled out.
    category.SetParentRibbonBar(nullptr);
    EXPECT_FALSE(pElement->IsScrolledOut());
}

// Only galleries take the whole row in a panel of gallery items; the mark
// the panel gives every element does not make a plain element one.
TEST(RibbonElementSize, OnlyAGalleryFillsTheRowOfAPanelOfGalleryItems)
{
    CZaraRibbonPanel panel(L"Styles");
    panel.m_bGalleryItems = TRUE;
    auto* pPlain = new TestElement(ID_RT_SAVE);
    auto* pButton = new CZaraRibbonButton(ID_RT_OPEN, L"Open");
    auto* pGallery = new CZaraRibbonPaletteButton;
    pGallery->SetID(ID_RT_PLAIN);
    panel.Add(pPlain);
    panel.Add(pButton);
    panel.Add(pGallery);
    const struct {
        const char* name;
        CZaraBaseRibbonElement* pElement;
        BOOL bWholeRow;
    } cases[] = {{"plain element", pPlain, FALSE}, {"button", pButton, FALSE}, {"gallery", pGallery, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bWholeRow, c.pElement->IsWholeRowHeight());
    }
}

// ---- copies

TEST(RibbonElementCopy, CopiesRecordTheRootOriginAndNeverAGeneratedOne)
{
    TestElement origin(ID_RT_SAVE, L"&Save");
    origin.SetToolTipText(L"Save it");
    origin.SetDescription(L"Saves the document");
    origin.SetData(77);
    std::unique_ptr<CZaraBaseRibbonElement> pQat(origin.CreateQATCopy());
    ASSERT_NE(nullptr, pQat);
    EXPECT_TRUE(pQat->IsKindOf(RUNTIME_CLASS(TestElement)));
    EXPECT_EQ(&origin, pQat->GetOriginal());
    EXPECT_TRUE(pQat->IsQATMode());
    EXPECT_EQ(ID_RT_SAVE, pQat->GetID());
    EXPECT_EQ(CString(L"Save it"), pQat->GetToolTipText());

    std::unique_ptr<CZaraBaseRibbonElement> pCopyOfCopy(pQat->CreateQATCopy());
    EXPECT_EQ(&origin, pCopyOfCopy->GetOriginal());
    TestElement chained;
    chained.SetOrigin(pQat.get());
    EXPECT_EQ(&origin, chained.GetOriginal());
    chained.SetOrigin(nullptr);
    EXPECT_EQ(nullptr, chained.GetOriginal());

    TestElement generated;
    generated.m_bIsGenerated = TRUE;
    chained.SetOrigin(&generated);
    EXPECT_EQ(nullptr, chained.GetOriginal());

    EXPECT_EQ(&origin, origin.FindByData(77));
    EXPECT_EQ(pQat.get(), pQat->FindByOrigin(&origin));
}

TEST(RibbonElementCopy, CheckStateTravelsOnlyWithGeneratedIdsAndCustomCopiesTakeTheTooltipAsText)
{
    TestElement src(ID_RT_SAVE);
    src.m_nCheck = 1;
    TestElement copy;
    copy.CopyFrom(src);
    EXPECT_EQ(0, copy.IsChecked());
    src.SetID(0xFF01);
    copy.CopyFrom(src);
    EXPECT_EQ(1, copy.IsChecked());

    TestElement noText(ID_RT_SAVE);
    noText.SetToolTipText(L" Save all ");
    noText.SetDefaultMenuLook();
    std::unique_ptr<CZaraBaseRibbonElement> pCustom(noText.CreateCustomCopy());
    EXPECT_EQ(CString(L"Save all"), pCustom->GetText());
    EXPECT_FALSE(pCustom->IsDefaultMenuLook());
    EXPECT_EQ(nullptr, pCustom->GetOriginal());

    TestElement partial(0);
    partial.SetText(L"Mine");
    partial.CopyBaseFrom(src);
    EXPECT_EQ(0xFF01u, partial.GetID());
    EXPECT_EQ(CString(L"Mine"), partial.GetText());
}

// ---- commands

class RibbonElementCommand : public ::testing::Test {
protected:
    RibbonHostFrame m_frame;
};

TEST_F(RibbonElementCommand, ClickSendsAndKeyTipPostsToTheBarsFrame)
{
    ASSERT_NE(nullptr, m_frame.m_wndBar.GetSafeHwnd());
    TestElement e(ID_RT_SAVE, L"Save");
    e.SetParentRibbonBar(&m_frame.m_wndBar);
    e.m_bIsHighlighted = e.m_bIsPressed = e.m_bIsFocused = TRUE;
    EXPECT_TRUE(e.NotifyCommand(FALSE));
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, m_frame.Of(WM_COMMAND)[0].wParam);
    EXPECT_EQ(0, m_frame.Of(WM_COMMAND)[0].lParam);
    EXPECT_FALSE(e.IsHighlighted() || e.IsPressed() || e.IsFocused());

    // With delay it arrives after the current message.
    e.SetRect(CRect(0, 0, 20, 20));
    EXPECT_TRUE(e.OnKey(FALSE));
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    RibbonHostFrame::Pump();
    EXPECT_EQ(2u, m_frame.Of(WM_COMMAND).size());

    // A disabled element takes no key; a hidden one (empty rectangle) here
    // has no collapsed panel to open.
    e.m_bIsDisabled = TRUE;
    EXPECT_FALSE(e.OnKey(FALSE));
    e.m_bIsDisabled = FALSE;
    e.SetRect(CRect());
    EXPECT_FALSE(e.OnKey(FALSE));
}

TEST_F(RibbonElementCommand, NoCommandWithoutIdOrTarget)
{
    for (UINT id : {0u, (UINT)-1}) {
        TestElement e(id);
        e.SetParentRibbonBar(&m_frame.m_wndBar);
        EXPECT_FALSE(e.NotifyCommand(FALSE));
    }
    TestElement detached(ID_RT_SAVE);
    EXPECT_FALSE(detached.NotifyCommand(FALSE));
    CZaraRibbonBar noWindow;
    detached.SetParentRibbonBar(&noWindow);
    EXPECT_FALSE(detached.NotifyCommand(FALSE));
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());

    // A target frame takes the command even without a bar.
    detached.SetParentRibbonBar(nullptr);
    detached.SetTargetFrame(&m_frame);
    EXPECT_TRUE(detached.NotifyCommand(FALSE));
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
}

TEST_F(RibbonElementCommand, QuickAccessCopySendsThroughItsOrigin)
{
    TestElement origin(ID_RT_SAVE);
    origin.SetParentRibbonBar(&m_frame.m_wndBar);
    std::unique_ptr<CZaraBaseRibbonElement> pCopy(origin.CreateQATCopy());
    pCopy->m_bIsHighlighted = pCopy->m_bIsPressed = TRUE;
    // The copy has no bar of its own: only its origin can reach the frame.
    EXPECT_TRUE(pCopy->NotifyCommand(FALSE));
    EXPECT_FALSE(pCopy->IsHighlighted() || pCopy->IsPressed());
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, m_frame.Of(WM_COMMAND)[0].wParam);
    // Default action of accessibility posts the same command.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, pCopy->accDoDefaultAction(self));
    RibbonHostFrame::Pump();
    EXPECT_EQ(2u, m_frame.Of(WM_COMMAND).size());
}

TEST_F(RibbonElementCommand, WindowListItemWithoutAWindowIsAnOrdinaryCommand)
{
    TestElement item(CZaraBaseRibbonElement::kWindowListCommand, L"1 Document");
    item.SetParentRibbonBar(&m_frame.m_wndBar);
    item.SetData(0x12345);  // no window
    EXPECT_TRUE(item.NotifyCommand(FALSE));
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)0xFF00, m_frame.Of(WM_COMMAND)[0].wParam);

    // A real window under a frame that is no MDI frame: the same.
    item.SetData((DWORD_PTR)m_frame.m_wndBar.GetSafeHwnd());
    EXPECT_TRUE(item.NotifyCommand(FALSE));
    EXPECT_EQ(2u, m_frame.Of(WM_COMMAND).size());
}

namespace {

// The detached frame a command is recorded for; the record as it was after.
class TearOffRecordScope {
public:
    TearOffRecordScope() : m_hwndSaved(CZaraMDIFrameWnd::m_hwndDetachedToReactivate) {}
    ~TearOffRecordScope() { CZaraMDIFrameWnd::m_hwndDetachedToReactivate = m_hwndSaved; }
    TearOffRecordScope(const TearOffRecordScope&) = delete;
    TearOffRecordScope& operator=(const TearOffRecordScope&) = delete;

private:
    HWND m_hwndSaved;
};

// An MDI frame with a ribbon bar, whose children may be torn off into
// frames of their own.
class RibbonMDIFrame : public CZaraMDIFrameWnd {
public:
    RibbonMDIFrame()
    {
        Create(nullptr, L"mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 450));
        ShowWindow(SW_SHOW);
        m_bar.Create(this);
    }
    ~RibbonMDIFrame() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}
    CZaraMDIChildWnd* AddChild(LPCTSTR lpszTitle)
    {
        auto* pChild = new CZaraMDIChildWnd;
        if (!pChild->Create(nullptr, lpszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                            this))
            return nullptr;
        return pChild;
    }

    CZaraRibbonBar m_bar;
};

}  // namespace

// A command sent to the frame brings back the detached frame it was for.
TEST_F(RibbonElementCommand, ACommandBringsBackTheDetachedFrameItWasFor)
{
    TearOffRecordScope record;
    RibbonHostFrame detached;
    CZaraMDIFrameWnd::m_hwndDetachedToReactivate = detached.GetSafeHwnd();
    TestElement e(ID_RT_SAVE, L"Save");
    e.SetParentRibbonBar(&m_frame.m_wndBar);
    EXPECT_TRUE(e.NotifyCommand(FALSE));
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ(nullptr, CZaraMDIFrameWnd::m_hwndDetachedToReactivate);
    EXPECT_EQ(detached.GetSafeHwnd(), ::GetActiveWindow());
}

// An item of the window list activates its child in the frame that holds
// it: the main frame, or a frame the child was torn off into, which comes
// forward.
TEST(RibbonElementWindowList, AnItemActivatesItsChildInTheFrameThatHoldsIt)
{
    RibbonMDIFrame frame;
    ASSERT_NE(nullptr, frame.m_bar.GetSafeHwnd());
    CZaraMDIChildWnd* pChildren[3] = {frame.AddChild(L"A"), frame.AddChild(L"B"), frame.AddChild(L"C")};
    for (CZaraMDIChildWnd* pChild : pChildren)
        ASSERT_NE(nullptr, pChild);
    frame.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    frame.m_clientArea.m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pDetached = frame.TearOffChild(pChildren[1], CRect(0, 0, 0, 0));
    ASSERT_NE(nullptr, pDetached);
    ASSERT_TRUE(pDetached->AdoptChild(pChildren[2]));
    ::SendMessage(pDetached->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChildren[2]->GetSafeHwnd(), 0);
    ASSERT_EQ(pChildren[2], pDetached->MDIGetActive());
    frame.SetActiveWindow();

    TestElement item(CZaraBaseRibbonElement::kWindowListCommand, L"2 B");
    item.SetParentRibbonBar(&frame.m_bar);
    item.SetData((DWORD_PTR)pChildren[1]->GetSafeHwnd());
    EXPECT_TRUE(item.NotifyCommand(FALSE));
    EXPECT_EQ(pChildren[1], pDetached->MDIGetActive());
    EXPECT_EQ(pDetached->GetSafeHwnd(), ::GetActiveWindow());

    item.SetData((DWORD_PTR)pChildren[0]->GetSafeHwnd());
    EXPECT_TRUE(item.NotifyCommand(FALSE));
    EXPECT_EQ(pChildren[0], frame.MDIGetActive());
    EXPECT_EQ(pChildren[1], pDetached->MDIGetActive());

    // The children come back and the detached frame closes.
    frame.EnableTabGroups(FALSE, CZaraMDITabSettings());
    RibbonHostFrame::Pump();
}

namespace element_base_test {

// The windows sent WM_MDIACTIVATE on this thread while the recorder lives.
std::vector<HWND>* g_pMDIActivated = nullptr;
LRESULT CALLBACK RecordMDIActivate(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && g_pMDIActivated != nullptr && pMsg->message == WM_MDIACTIVATE)
        g_pMDIActivated->push_back(pMsg->hwnd);
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class MDIActivateRecorder {
public:
    MDIActivateRecorder()
        : m_hHook(::SetWindowsHookExW(WH_CALLWNDPROC, RecordMDIActivate, nullptr, ::GetCurrentThreadId()))
    {
        g_pMDIActivated = &m_hwnds;
    }
    ~MDIActivateRecorder()
    {
        g_pMDIActivated = nullptr;
        if (m_hHook != nullptr)
            ::UnhookWindowsHookEx(m_hHook);
    }
    MDIActivateRecorder(const MDIActivateRecorder&) = delete;
    MDIActivateRecorder& operator=(const MDIActivateRecorder&) = delete;

    std::vector<HWND> m_hwnds;

private:
    HHOOK m_hHook;
};

}  // namespace element_base_test

// A frame that lets children be torn off finds the frame that holds the
// child of an item, also while it does not group its children in tabs.
TEST(RibbonElementWindowList, TheFrameToActivateInFollowsTheTearOffSetting)
{
    RibbonMDIFrame frame;
    ASSERT_NE(nullptr, frame.m_bar.GetSafeHwnd());
    CZaraMDIChildWnd* pChildren[3] = {frame.AddChild(L"A"), frame.AddChild(L"B"), frame.AddChild(L"C")};
    for (CZaraMDIChildWnd* pChild : pChildren)
        ASSERT_NE(nullptr, pChild);
    frame.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    frame.m_clientArea.m_bAllowTearOff = TRUE;
    CZaraMDIFrameWnd* pDetached = frame.TearOffChild(pChildren[1], CRect(0, 0, 0, 0));
    ASSERT_NE(nullptr, pDetached);
    ASSERT_TRUE(pDetached->AdoptChild(pChildren[2]));
    ::SendMessage(pDetached->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pChildren[2]->GetSafeHwnd(), 0);
    ASSERT_EQ(pChildren[2], pDetached->MDIGetActive());
    // The main frame stops grouping; its children stay where they are.
    frame.m_clientArea.EnableGroupedMode(FALSE, CZaraMDITabSettings());
    ASSERT_FALSE(frame.IsGroupedMode());
    frame.SetActiveWindow();

    TestElement item(CZaraBaseRibbonElement::kWindowListCommand, L"2 B");
    item.SetParentRibbonBar(&frame.m_bar);
    item.SetData((DWORD_PTR)pChildren[1]->GetSafeHwnd());
    {
        const element_base_test::MDIActivateRecorder recorder;
        EXPECT_TRUE(item.NotifyCommand(FALSE));
        // The frame that holds the child was asked to activate it, the main
        // frame was not.
        EXPECT_EQ(1, std::count(recorder.m_hwnds.begin(), recorder.m_hwnds.end(), pDetached->m_hWndMDIClient));
        EXPECT_EQ(0, std::count(recorder.m_hwnds.begin(), recorder.m_hwnds.end(), frame.m_hWndMDIClient));
    }
    EXPECT_EQ(pChildren[1], pDetached->MDIGetActive());
    EXPECT_EQ(pDetached->GetSafeHwnd(), ::GetActiveWindow());

    // The children come back and the detached frame closes.
    frame.m_clientArea.EnableGroupedMode(TRUE, CZaraMDITabSettings());
    frame.EnableTabGroups(FALSE, CZaraMDITabSettings());
    RibbonHostFrame::Pump();
}

TEST_F(RibbonElementCommand, MenuNoticeIsSentOncePerOpeningAndClosingReportsNoHighlight)
{
    TestElement e(ID_RT_SAVE);
    e.SetParentRibbonBar(&m_frame.m_wndBar);
    e.OnShowPopupMenu();
    e.OnShowPopupMenu();
    auto notices = m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU);
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ(0u, notices[0].wParam);
    EXPECT_EQ((LPARAM)&e, notices[0].lParam);

    // Closing (no popup) reports that no list item is highlighted, clears
    // the pressed and highlighted marks and lets the next opening notify.
    e.m_bIsDroppedDown = e.m_bIsPressed = e.m_bIsHighlighted = TRUE;
    e.SetDroppedDown(nullptr);
    EXPECT_FALSE(e.IsDroppedDown() || e.IsPressed() || e.IsHighlighted());
    auto highlights = m_frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM);
    ASSERT_EQ(1u, highlights.size());
    EXPECT_EQ((WPARAM)-1, highlights[0].wParam);
    e.OnShowPopupMenu();
    EXPECT_EQ(2u, m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());

    // Without a bar nothing is sent and the answer is 0.
    TestElement lone(ID_RT_SAVE);
    EXPECT_EQ(0, lone.NotifyHighlightListItem(3));
    lone.OnShowPopupMenu();
    EXPECT_EQ(2u, m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
}

TEST_F(RibbonElementCommand, SetDroppedDownLinksThePopupBothWays)
{
    TestElement e(ID_RT_SAVE);
    CZaraPopupMenu popup;
    e.SetDroppedDown(&popup);
    EXPECT_TRUE(e.IsDroppedDown());
    EXPECT_EQ(&e, popup.m_pParentRibbonElement);
    EXPECT_EQ(&e, e.GetDroppedDown());
    // A popup whose window is gone is simply forgotten.
    e.ClosePopup();
    EXPECT_EQ(nullptr, e.GetPopupMenu());
    e.SetDroppedDown(&popup);
    {
        // The element goes first: the popup must not keep a dangling link.
        TestElement temporary(ID_RT_SAVE);
        temporary.SetDroppedDown(&popup);
    }
    EXPECT_EQ(nullptr, popup.m_pParentRibbonElement);

    // A popup replaced by another one lets go of the element.
    CZaraPopupMenu second;
    e.SetDroppedDown(&popup);
    e.SetDroppedDown(&second);
    EXPECT_EQ(nullptr, popup.m_pParentRibbonElement);
    EXPECT_EQ(&e, second.m_pParentRibbonElement);
    e.SetDroppedDown(nullptr);
    EXPECT_EQ(nullptr, second.m_pParentRibbonElement);
}

// A popup linked to the element that opens it is the element's open popup
// from then on, before its window exists and before the element drops
// down; one that fails to be created leaves nothing pointing to it.
class RefusedPopup : public CZaraPopupMenu {
public:
    BOOL InitMenuBar() override { return FALSE; }
};

TEST_F(RibbonElementCommand, TheParentElementPointsToThePopupLinkedToIt)
{
    TestElement e(ID_RT_SAVE);
    {
        CZaraPopupMenu popup;
        popup.SetParentRibbonElement(&e);
        EXPECT_EQ(&popup, e.GetPopupMenu());
        EXPECT_FALSE(e.IsDroppedDown());
        // Another popup takes over; the first lets go of the element.
        CZaraPopupMenu second;
        second.SetParentRibbonElement(&e);
        EXPECT_EQ(&second, e.GetPopupMenu());
        EXPECT_EQ(nullptr, popup.m_pParentRibbonElement);
        EXPECT_EQ(&e, second.m_pParentRibbonElement);
    }
    EXPECT_EQ(nullptr, e.GetPopupMenu());

    auto* pRefused = new RefusedPopup;
    pRefused->SetParentRibbonElement(&e);
    ASSERT_EQ(pRefused, e.GetPopupMenu());
    EXPECT_FALSE(pRefused->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
    EXPECT_EQ(nullptr, e.GetPopupMenu());
    EXPECT_FALSE(e.IsDroppedDown());
}

// A popup that is running a command when its element is told to close it
// stays open and linked; an idle one closes alone, leaving the popup it
// was opened from.
class BusyPanelMenu : public CZaraRibbonPanelMenu {
public:
    // What the popup held as its window ended: the object goes with it.
    struct End {
        bool bEnded = false;
        BOOL bClosing = FALSE;
        BOOL bCloseParent = TRUE;
    };

    using CZaraRibbonPanelMenu::CZaraRibbonPanelMenu;
    BOOL IsCommandInProgress() const override { return m_bBusy; }
    void PostNcDestroy() override
    {
        if (m_pEnd != nullptr)
            *m_pEnd = {true, IsClosing(), m_bCloseParent};
        CZaraRibbonPanelMenu::PostNcDestroy();
    }
    BOOL m_bBusy = TRUE;
    End* m_pEnd = nullptr;
};

TEST_F(RibbonElementCommand, APopupRunningACommandIsNotClosedUnderIt)
{
    TestElement e(ID_RT_SAVE);
    TestElement item(ID_RT_OPEN, L"Open");
    CZaraRibbonPanelMenuBar::ElementArray arElements;
    arElements.Add(&item);
    auto* pPopup = new BusyPanelMenu(&m_frame.m_wndBar, arElements);
    ASSERT_TRUE(pPopup->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    static BusyPanelMenu::End end;  // outlives a popup left open by a failed check
    end = {};
    pPopup->m_pEnd = &end;
    e.SetDroppedDown(pPopup);
    pPopup->m_bCloseParent = TRUE;

    e.ClosePopup();
    EXPECT_EQ(pPopup, e.GetPopupMenu());
    EXPECT_FALSE(pPopup->IsClosing());
    EXPECT_TRUE(pPopup->m_bCloseParent);

    pPopup->m_bBusy = FALSE;
    e.ClosePopup();
    EXPECT_EQ(nullptr, e.GetPopupMenu());
    // The popup may be gone already: only what it held at its end is read.
    RibbonHostFrame::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    ASSERT_TRUE(end.bEnded);
    EXPECT_TRUE(end.bClosing);
    EXPECT_FALSE(end.bCloseParent);
}

// Told that the popup it opened is gone, an element closes a popup it
// still holds open unless that one is running a command, forgets it and is
// no longer dropped down.
TEST_F(RibbonElementCommand, AResetElementLetsGoOfItsPopup)
{
    const auto pfnReset = zara::ToolbarRibbon().pfnResetPopupMenu;
    ASSERT_NE(nullptr, pfnReset);
    struct Case {
        BOOL bBusy;
        bool bClosed;
    } cases[] = {{FALSE, true}, {TRUE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "running a command " << c.bBusy);
        TestElement e(ID_RT_SAVE);
        TestElement item(ID_RT_OPEN, L"Open");
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(&item);
        auto* pPopup = new BusyPanelMenu(&m_frame.m_wndBar, arElements);
        ASSERT_TRUE(pPopup->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        pPopup->m_bBusy = c.bBusy;
        e.SetDroppedDown(pPopup);
        ASSERT_TRUE(e.IsDroppedDown());
        pfnReset(&e);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(e.IsDroppedDown());
        EXPECT_EQ(nullptr, e.GetPopupMenu());
        EXPECT_EQ(c.bClosed, !::IsWindow(hwndPopup));
        if (::IsWindow(hwndPopup)) {
            pPopup->m_bBusy = FALSE;
            pPopup->m_pParentRibbonElement = nullptr;
            pPopup->DestroyWindow();
        }
        RibbonHostFrame::Pump();
    }
}

// While its popup is open an element shows no tooltip, but the tooltip it
// was given is still there to name the popup's item bar (its text blank).
TEST_F(RibbonElementCommand, AnOpenElementStillGivesItsTooltipToNameItsPopup)
{
    TestElement e(ID_RT_SAVE);
    e.SetToolTipText(L"Paste options");
    CZaraPopupMenu popup;
    e.SetDroppedDown(&popup);
    ASSERT_TRUE(e.IsDroppedDown());
    EXPECT_TRUE(e.GetToolTipText().IsEmpty());
    const auto pfnToolTip = zara::ToolbarRibbon().pfnElementToolTip;
    ASSERT_NE(nullptr, pfnToolTip);
    EXPECT_EQ(CString(L"Paste options"), pfnToolTip(&e));
    e.SetDroppedDown(nullptr);
}

TEST_F(RibbonElementCommand, APressInTheRibbonClosesWhatTheTabRowOpened)
{
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    CZaraRibbonCategory* pHome = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pPressed = new TestElement(ID_RT_SAVE);
    pHome->AddPanel(new CZaraRibbonPanel(L"Edit"))->Add(pPressed);
    auto* pTabElement = new TestElement(ID_RT_OPEN);
    bar.GetTabElements().AddButton(pTabElement);
    CZaraRibbonPanelMenuBar menuBar;

    struct Case {
        const char* name;
        CZaraRibbonPanelMenuBar* pMenuBar;  // where the pressed element sits
        BOOL bClosed;
    } cases[] = {
        {"in the ribbon", nullptr, TRUE},
        {"in a popup", &menuBar, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraPopupMenu popup;
        pTabElement->SetDroppedDown(&popup);
        ASSERT_EQ(pTabElement, bar.GetDroppedDown());
        pPressed->SetParentMenu(c.pMenuBar);
        pPressed->OnLButtonDown(CPoint(1, 1));
        EXPECT_EQ(c.bClosed, pTabElement->GetPopupMenu() == nullptr);
        pPressed->SetParentMenu(nullptr);
        pTabElement->SetDroppedDown(nullptr);
    }
}

TEST(RibbonMessages, AreRegisteredUnderTheirNames)
{
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_ON_CHANGE_RIBBON_CATEGORY"), ZARA_ON_CHANGE_RIBBON_CATEGORY);
    EXPECT_EQ(::RegisterWindowMessageW(L"WINDOW_HELP"), ZARA_WINDOW_HELP);
    const UINT all[] = {ZARA_POSTRECALCLAYOUT, ZARA_ON_CHANGE_RIBBON_CATEGORY, ZARA_ON_RIBBON_CUSTOMIZE,
                        ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM, ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU,
                        ZARA_ON_BEFORE_SHOW_PALETTE_CONTEXTMENU, ZARA_ON_BEFORE_RIBBON_BACKSTAGE_VIEW,
                        ZARA_ON_BEFORE_RIBBON_MAIN_PANEL, ZARA_ON_TOGGLE_RIBBON_MINIMIZE_STATE,
                        ZARA_ON_GET_RIBBON_COMMANDS_MENU_CUSTOM_ITEMS, ZARA_OPEN_PINNED_FILE,
                        ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, ZARA_WINDOW_HELP};
    for (size_t i = 0; i < sizeof(all) / sizeof(all[0]); ++i) {
        EXPECT_GE(all[i], 0xC000u);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(all[i], all[j]);
    }
    // The names kept for applications stay as they are.
    for (const CString* pName : {&zara::ribbon::g_strRibbonsName, &zara::ribbon::g_strRibbonsElementsName})
        EXPECT_STREQ(L"DARORibbons", pName->GetString());
    auto& selection = zara::ribbon::GallerySelection();
    selection[ID_RT_SAVE] = 4;
    int nIndex = -1;
    EXPECT_TRUE(zara::ribbon::GallerySelection().Lookup(ID_RT_SAVE, nIndex));
    EXPECT_EQ(4, nIndex);
    selection.RemoveKey(ID_RT_SAVE);
}

}  // namespace
