// The ribbon panel: its elements and collapsed-panel button ids, lookup,
// drawing through the look, mouse tracking, accessibility and copies; and
// the panel's two buttons, the dialog launcher and the collapsed-panel
// button.

#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonDefaultPanelButton.h"
#include "CZaraRibbonLaunchButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An element that wants the row layout (as buttons groups do).
class RowElement : public TestElement {
public:
    // Two elements answering FALSE are what make a panel give up columns; a single one does not,
    // as InsertBoundsAndTheSwitchToRows shows.
    BOOL AllowsColumnLayout() const override { return FALSE; }
};

// Names of the look's callbacks in the order they ran. It is shared by the tests in this file, so
// LookScope empties it, and a test that draws more than once clears it between passes.
std::vector<std::string> g_panelCalls;
// Text colour PanelLook hands back for the panel. It differs from the white canvas and from black,
// so matching pixels can only come from an element that took this colour.
COLORREF g_clrPanelText = RGB(0, 128, 0);

// Records calls instead of drawing. The manager is created from its runtime class, so a test holds
// no pointer to it and the results go into the file-level log. Since these overrides paint
// nothing, the pixels found on a canvas come from the elements themselves.
class PanelLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(PanelLook)
public:
    // The return value matters as well as the call: it is the text colour the panel's elements
    // draw with.
    COLORREF OnDrawRibbonPanel(CDC*, CZaraRibbonPanel*, CRect, CRect) override
    {
        g_panelCalls.push_back("panel");
        return g_clrPanelText;
    }
    void OnDrawRibbonPanelCaption(CDC*, CZaraRibbonPanel*, CRect) override { g_panelCalls.push_back("caption"); }
    void OnDrawRibbonLaunchButton(CDC*, CZaraRibbonLaunchButton*, CZaraRibbonPanel*) override
    {
        g_panelCalls.push_back("launcher");
    }
    void OnDrawRibbonDefaultPaneButton(CDC*, CZaraRibbonButton*) override { g_panelCalls.push_back("collapsed"); }
    void OnDrawRibbonButtonStatePin(CDC*, CRect, BOOL, BOOL, BOOL) override { g_panelCalls.push_back("glyph"); }
};
IMPLEMENT_DYNCREATE(PanelLook, CZaraVisualManager)

class LookScope {
public:
    // Installs the look for one test. The log is cleared after the switch, so entries left by an
    // earlier test or by the installation do not count.
    LookScope()
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(PanelLook));
        g_panelCalls.clear();
    }
    // Puts the base look back even when a failed ASSERT leaves the test early; otherwise later
    // tests would draw through PanelLook.
    ~LookScope() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
};

TEST(RibbonPanel, CollapsedButtonIdsCountDownSkippingOneBand)
{
    // The counter is shared by the panels of the whole process, so without this reset the expected
    // ids would depend on which tests ran before.
    CZaraRibbonPanel::ResetDefaultButtonIDs();
    std::vector<std::unique_ptr<CZaraRibbonPanel>> panels;
    // 94 panels are just enough to cross the gap. Panel i gets -10 - i up to i = 91, which is
    // -101; the next id is -110, so the eight values -102 to -109 are passed over, and panel 93
    // goes on with -111.
    for (int i = 0; i < 94; ++i)
        panels.emplace_back(new CZaraRibbonPanel(L"P"));
    EXPECT_EQ((UINT)-10, panels[0]->GetDefaultButton().GetID());
    EXPECT_EQ((UINT)-11, panels[1]->GetDefaultButton().GetID());
    EXPECT_EQ((UINT)-101, panels[91]->GetDefaultButton().GetID());
    EXPECT_EQ((UINT)-110, panels[92]->GetDefaultButton().GetID());
    EXPECT_EQ((UINT)-111, panels[93]->GetDefaultButton().GetID());
    // A gallery's popup panel takes one as well.
    CZaraRibbonPanel gallery(static_cast<CZaraBaseRibbonElement*>(nullptr));
    // The other constructor draws from the same counter, so it continues straight after panel 93.
    EXPECT_EQ((UINT)-112, gallery.GetDefaultButton().GetID());
}

TEST(RibbonPanel, NameBeforeTheNewlineAndCollapsedKeysAfterIt)
{
    // One string sets two things: the part before the newline names both the panel and its
    // collapsed button, the part after it becomes that button's keys.
    CZaraRibbonPanel panel(L"Clipboard\nZC");
    EXPECT_EQ(CString(L"Clipboard"), panel.GetName());
    EXPECT_EQ(CString(L"Clipboard"), panel.GetDefaultButton().GetText());
    EXPECT_EQ(CString(L"ZC"), panel.GetDefaultButton().GetKeys());
    EXPECT_TRUE(panel.GetDefaultButton().IsDefaultPanelButton());
    EXPECT_EQ(&panel, panel.GetDefaultButton().GetPanel());
}

TEST(RibbonPanel, InsertBoundsAndTheSwitchToRows)
{
    CZaraRibbonPanel panel(L"Font");
    // An index of -1 appends.
    EXPECT_TRUE(panel.Insert(new TestElement(ID_RT_SAVE), -1));
    auto* pOutside = new TestElement(ID_RT_PLAIN);
    // With one element present the valid indexes are 0 and 1, plus -1 for the end, so 2 and -2 are
    // the nearest values refused.
    EXPECT_FALSE(panel.Insert(pOutside, 2));
    EXPECT_FALSE(panel.Insert(pOutside, -2));
    // A refused insert leaves ownership with the caller, so the element is deleted here; the
    // accepted ones are not.
    delete pOutside;
    EXPECT_EQ(1, panel.GetCount());

    // Index 0 puts the new element in front of the existing one, and this is the first element
    // that disallows columns.
    EXPECT_TRUE(panel.Insert(new RowElement, 0));
    EXPECT_TRUE(panel.m_bColumnMode);   // one group keeps the columns
    panel.Add(new RowElement);
    EXPECT_FALSE(panel.m_bColumnMode);  // a second switches to rows
    EXPECT_EQ(3, panel.GetCount());
    panel.RemoveAll();
    EXPECT_EQ(0, panel.GetCount());
    // Emptying the panel also undoes the switch to rows, so the next elements start from columns
    // again.
    EXPECT_TRUE(panel.m_bColumnMode);

    // With this flag set, the same two elements that forced rows above leave the column mode
    // alone.
    panel.m_bStayColumnMode = TRUE;
    panel.Add(new RowElement);
    panel.Add(new RowElement);
    EXPECT_TRUE(panel.m_bColumnMode);

    // Separators: vertical in an ordinary panel, inserted where asked.
    panel.InsertSeparator(1);
    // The panel now holds row element, separator, row element, which also makes 9 below an index
    // out of range.
    auto* pSeparator = dynamic_cast<CZaraRibbonSeparator*>(panel.GetElement(1));
    ASSERT_NE(nullptr, pSeparator);
    EXPECT_FALSE(pSeparator->IsHorizontal());
    EXPECT_FALSE(panel.InsertSeparator(9));

    // Elements of a panel made by customisation are custom.
    CZaraRibbonPanel custom(L"Mine");
    // Set before the element goes in, because adding is the step that marks it as custom.
    custom.m_bCopiedElements = TRUE;
    auto* pElement = new TestElement(ID_RT_SAVE);
    custom.Add(pElement);
    EXPECT_TRUE(pElement->IsCustom());
    // With TRUE as second argument the search passes over custom elements; with FALSE the same id
    // is found.
    EXPECT_EQ(nullptr, custom.FindByID(ID_RT_SAVE, TRUE));
    EXPECT_EQ(pElement, custom.FindByID(ID_RT_SAVE, FALSE));
}

TEST(RibbonPanel, LookupReachesSubItemsTheLauncherAndTheCollapsedButton)
{
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    auto* pSubItem = new CZaraRibbonButton(ID_RT_PLAIN, L"Save All");
    pButton->AddSubItem(pSubItem);
    pPanel->Add(pButton);
    pPanel->GetLaunchButton().SetID(IDS_RT_OPEN);
    EXPECT_EQ(&category, pButton->GetParentCategory());
    EXPECT_EQ(pSubItem, pPanel->FindByID(ID_RT_PLAIN));
    EXPECT_EQ(&pPanel->GetLaunchButton(), pPanel->FindByID(IDS_RT_OPEN));
    EXPECT_EQ(&pPanel->GetDefaultButton(), pPanel->FindByID(pPanel->GetDefaultButton().GetID()));
    EXPECT_EQ(nullptr, pPanel->FindByID(0x7777));
    EXPECT_TRUE(pPanel->HasElement(pButton));
    // HasElement covers the elements added to the panel and not its built-in buttons, although
    // FindByID does reach the launcher.
    EXPECT_FALSE(pPanel->HasElement(&pPanel->GetLaunchButton()));

    CZaraRibbonElementArray elements;
    pPanel->GetElements(elements);
    // The order is fixed: each element followed by its sub-items, then the launcher, then the
    // collapsed button, which gives four here.
    ASSERT_EQ(4, elements.GetSize());
    EXPECT_EQ(pButton, elements[0]);
    EXPECT_EQ(pSubItem, elements[1]);
    EXPECT_EQ(&pPanel->GetLaunchButton(), elements[2]);
    EXPECT_EQ(&pPanel->GetDefaultButton(), elements[3]);

    // Only elements with rectangles are visible; the collapsed button
    // while the panel is collapsed.
    elements.RemoveAll();
    pPanel->GetVisibleElements(elements);
    EXPECT_EQ(0, elements.GetSize());
    pButton->SetRect(CRect(0, 0, 40, 60));
    pPanel->GetLaunchButton().SetRect(CRect(90, 80, 100, 90));
    pPanel->GetVisibleElements(elements);
    // The sub-item and the collapsed button still have empty rectangles and are left out.
    ASSERT_EQ(2, elements.GetSize());
    EXPECT_EQ(pButton, elements[0]);
    EXPECT_FALSE(pPanel->IsShownCollapsed());
    // The rectangle itself is the collapsed state: giving this button a non-empty one is all it
    // takes for IsShownCollapsed to turn true.
    pPanel->GetDefaultButton().SetRect(CRect(0, 0, 50, 90));
    EXPECT_TRUE(pPanel->IsShownCollapsed());
}

TEST(RibbonPanel, HitTestPrefersTheCollapsedButtonThenTheLauncherThenElements)
{
    CZaraRibbonPanel panel(L"Edit");
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    panel.Add(pButton);
    panel.m_rectPanel = CRect(0, 0, 100, 90);
    // The caption takes the bottom 18 pixels, 72 to 90, and the launcher's rectangle lies inside
    // it.
    panel.m_rectCaptionArea = CRect(0, 72, 100, 90);
    pButton->SetRect(CRect(2, 2, 40, 70));
    panel.GetLaunchButton().SetRect(CRect(86, 76, 98, 88));
    EXPECT_EQ(pButton, panel.HitTest(CPoint(10, 10)));
    EXPECT_EQ(&panel.GetLaunchButton(), panel.HitTest(CPoint(90, 80)));
    // This point is in the caption but left of the launcher, which starts at x = 86, so a plain
    // hit test finds nothing.
    EXPECT_EQ(nullptr, panel.HitTest(CPoint(50, 80)));
    // With TRUE a hit on the caption itself counts, and it is answered with the collapsed button
    // even though that button has no rectangle yet.
    EXPECT_EQ(&panel.GetDefaultButton(), panel.HitTest(CPoint(50, 80), TRUE));
    // HitTestEx gives the index among the panel's elements, or -1 when the point is over none.
    EXPECT_EQ(0, panel.HitTestEx(CPoint(10, 10)));
    EXPECT_EQ(-1, panel.HitTestEx(CPoint(50, 50)));
    panel.GetDefaultButton().SetRect(panel.m_rectPanel);
    // The point that found the Save button before now finds the collapsed button, whose rectangle
    // covers the panel and is tried first.
    EXPECT_EQ(&panel.GetDefaultButton(), panel.HitTest(CPoint(10, 10)));
}

// ---- mouse

class RibbonPanelMouse : public ::testing::Test {
protected:
    // Builds a panel with a plain button above a split one. Rectangles are set by hand because no
    // layout runs, and the category is tied to the frame's bar first so that commands end up in
    // the frame's message log.
    void SetUp() override
    {
        m_category.SetParentRibbonBar(&m_frame.m_wndBar);
        m_pPanel = m_category.AddPanel(new CZaraRibbonPanel(L"Edit"));
        m_pPanel->m_rectPanel = CRect(0, 0, 200, 90);
        m_pSave = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
        m_pSave->SetRect(CRect(2, 2, 60, 24));
        m_pPanel->Add(m_pSave);
        m_pSplit = new CZaraRibbonButton(ID_RT_PLAIN, L"Paste");
        // A command id of its own together with a sub-item is what makes this a split button with
        // a command part and a menu part.
        m_pSplit->AddSubItem(new CZaraRibbonButton(IDS_RT_OPEN, L"Paste Special"));
        m_pSplit->SetRect(CRect(2, 26, 100, 48));
        m_pPanel->Add(m_pSplit);
        DibCanvas canvas(200, 90);
        m_pSplit->OnDraw(&canvas.DC());  // works out its two parts
    }

    // Declared before the category so that it is destroyed after it: the category keeps a pointer
    // to the bar inside this frame.
    RibbonHostFrame m_frame;
    CZaraRibbonCategory m_category;
    // These three pointers only refer to objects handed over to the category and the panel; the
    // fixture does not delete them.
    CZaraRibbonPanel* m_pPanel = nullptr;
    CZaraRibbonButton* m_pSave = nullptr;
    CZaraRibbonButton* m_pSplit = nullptr;
};

TEST_F(RibbonPanelMouse, HighlightFollowsTheMouseAndAClickRunsTheCommand)
{
    m_pPanel->Highlight(TRUE, CPoint(10, 10));
    EXPECT_TRUE(m_pPanel->IsHighlighted());
    EXPECT_EQ(m_pSave, m_pPanel->GetHighlightedElement());
    EXPECT_TRUE(m_pSave->IsHighlighted());

    // Inside the 200 by 90 panel, but right of both buttons, which end at x = 60 and x = 100.
    m_pPanel->Highlight(TRUE, CPoint(150, 70));  // over no element
    EXPECT_EQ(nullptr, m_pPanel->GetHighlightedElement());
    EXPECT_FALSE(m_pSave->IsHighlighted());

    m_pPanel->Highlight(TRUE, CPoint(10, 10));
    EXPECT_EQ(m_pSave, m_pPanel->OnLButtonDown(CPoint(10, 10)));
    EXPECT_TRUE(m_pSave->IsPressed());
    EXPECT_EQ(m_pSave, m_pPanel->GetPressed());
    // While it is pressed, another element does not take the highlight.
    m_pPanel->Highlight(TRUE, CPoint(10, 30));
    EXPECT_EQ(nullptr, m_pPanel->GetHighlightedElement());
    // The pointer has to be back on the pressed button before the release, since this test expects
    // the command to run.
    m_pPanel->Highlight(TRUE, CPoint(10, 10));
    m_pPanel->OnLButtonUp(CPoint(10, 10));
    EXPECT_FALSE(m_pSave->IsPressed());
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, m_frame.Of(WM_COMMAND)[0].wParam);

    m_pPanel->OnCancelMode();
    EXPECT_FALSE(m_pPanel->IsHighlighted());
    EXPECT_FALSE(m_pSave->IsHighlighted());
    EXPECT_EQ(nullptr, m_pPanel->GetHighlightedElement());
}

// A command clears its element's highlight; the mouse still over it marks
// it again, as it would any element it comes to.
TEST_F(RibbonPanelMouse, TheElementUnderTheMouseIsMarkedAgainAfterItsCommand)
{
    m_pPanel->Highlight(TRUE, CPoint(10, 10));
    m_pPanel->OnLButtonDown(CPoint(10, 10));
    m_pPanel->OnLButtonUp(CPoint(10, 10));
    ASSERT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    ASSERT_FALSE(m_pSave->IsHighlighted());
    // The panel still remembers the element although the element has lost its own mark. The two
    // states differ here, and that is the case the next move has to handle.
    ASSERT_EQ(m_pSave, m_pPanel->GetHighlightedElement());

    // A move within the same button: the panel must look at the element's own mark, not just
    // compare it with the one remembered, or the button would stay unmarked.
    m_pPanel->Highlight(TRUE, CPoint(12, 10));
    EXPECT_TRUE(m_pSave->IsHighlighted());
    EXPECT_EQ(m_pSave, m_pPanel->GetHighlightedElement());
    EXPECT_FALSE(m_pSplit->IsHighlighted());
}

TEST_F(RibbonPanelMouse, ASplitButtonIsPressedOnlyInItsCommandPart)
{
    // The menu part is known only because SetUp drew the button once; before a draw this rectangle
    // could not be relied on.
    const CPoint ptMenu = m_pSplit->GetMenuRect().CenterPoint();
    m_pPanel->Highlight(TRUE, ptMenu);
    ASSERT_EQ(m_pSplit, m_pPanel->GetHighlightedElement());
    m_pPanel->OnLButtonDown(ptMenu);
    EXPECT_FALSE(m_pSplit->IsPressed());
    m_pPanel->OnLButtonUp(ptMenu);
    // The press opened the menu of sub-items; a click outside closes it.
    EXPECT_TRUE(m_pSplit->IsDroppedDown());
    m_pSplit->ClosePopup();
    // Runs the waiting messages so that closing the popup is complete before the state is read.
    RibbonHostFrame::Pump();
    EXPECT_FALSE(m_pSplit->IsDroppedDown());
    // The pointer was over the popup meanwhile and comes back.
    m_pPanel->Highlight(FALSE, CPoint(-1, -1));
    // y = 30 lies in the split button, which spans 26 to 48, and x = 10 is in its command part.
    m_pPanel->Highlight(TRUE, CPoint(10, 30));
    m_pPanel->OnLButtonDown(CPoint(10, 30));
    EXPECT_TRUE(m_pSplit->IsPressed());
    m_pPanel->OnLButtonUp(CPoint(10, 30));
    // Exactly one command in the whole test: the earlier press on the menu part sent none.
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
}

// A press that took no element holds the highlight where it was: dragged
// over a button, the button is not highlighted until the press ends.
TEST_F(RibbonPanelMouse, APressOnEmptySpaceLetsNoElementTakeTheHighlight)
{
    const CPoint ptEmpty(150, 70), ptSave(10, 10);
    m_pPanel->Highlight(TRUE, ptEmpty);
    EXPECT_EQ(nullptr, m_pPanel->OnLButtonDown(ptEmpty));
    m_pPanel->Highlight(TRUE, ptSave);
    EXPECT_FALSE(m_pSave->IsHighlighted());
    EXPECT_EQ(nullptr, m_pPanel->GetHighlightedElement());

    // The release ends the hold. It happens over the Save button, yet no command follows, because
    // the press did not begin there.
    m_pPanel->OnLButtonUp(ptSave);
    m_pPanel->Highlight(TRUE, ptSave);
    EXPECT_TRUE(m_pSave->IsHighlighted());
    EXPECT_EQ(m_pSave, m_pPanel->GetHighlightedElement());
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());
}

TEST_F(RibbonPanelMouse, AccessibilityNumbersVisibleElementsFromOne)
{
    CZaraAccessibilityData data;
    m_pPanel->FillAccessibleData(&m_frame.m_wndBar, data);
    EXPECT_EQ(CString(L"Edit"), data.m_strName);
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.m_nRole);
    EXPECT_EQ(CString(L"Group"), data.m_strValue);

    long nCount = 0;
    EXPECT_EQ(S_OK, m_pPanel->get_accChildCount(&nCount));
    // Only the two buttons with rectangles count; the launcher and the collapsed button have none
    // here.
    EXPECT_EQ(2, nCount);
    VARIANT start, end;
    start.vt = VT_I4;
    start.lVal = 1;
    // Moving left from the first child has no target: the answer is S_FALSE and an empty variant,
    // not an error.
    EXPECT_EQ(S_FALSE, m_pPanel->accNavigate(NAVDIR_LEFT, start, &end));
    EXPECT_EQ(VT_EMPTY, end.vt);
    EXPECT_EQ(S_OK, m_pPanel->accNavigate(NAVDIR_NEXT, start, &end));
    EXPECT_EQ(2, end.lVal);
    start.lVal = 2;
    EXPECT_EQ(S_FALSE, m_pPanel->accNavigate(NAVDIR_RIGHT, start, &end));
    // From the panel itself, first and last child give child numbers, while next leads to the
    // neighbouring panel.
    start.lVal = CHILDID_SELF;
    EXPECT_EQ(S_OK, m_pPanel->accNavigate(NAVDIR_FIRSTCHILD, start, &end));
    EXPECT_EQ(1, end.lVal);
    EXPECT_EQ(S_OK, m_pPanel->accNavigate(NAVDIR_LASTCHILD, start, &end));
    EXPECT_EQ(2, end.lVal);
    EXPECT_EQ(S_FALSE, m_pPanel->accNavigate(NAVDIR_NEXT, start, &end));  // no next panel

    CZaraRibbonPanel* pNext = m_category.AddPanel(new CZaraRibbonPanel(L"Next"));
    EXPECT_EQ(S_OK, m_pPanel->accNavigate(NAVDIR_NEXT, start, &end));
    ASSERT_EQ(VT_DISPATCH, end.vt);
    EXPECT_NE(nullptr, end.pdispVal);
    // The returned interface carries a reference that the caller must release.
    end.pdispVal->Release();
    EXPECT_NE(nullptr, pNext);
    // Child ids are accepted only as VT_I4; another variant type is an invalid argument.
    start.vt = VT_BSTR;
    EXPECT_EQ(E_INVALIDARG, m_pPanel->accNavigate(NAVDIR_NEXT, start, &end));

    // The name of child 2 through IAccessible; its default action.
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 2;
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, m_pPanel->get_accName(child, &bstr));
    EXPECT_STREQ(L"Paste", bstr);
    ::SysFreeString(bstr);
    child.lVal = 1;
    EXPECT_EQ(S_OK, m_pPanel->accDoDefaultAction(child));
    // Messages are pumped before counting, so a command that arrives through the queue is seen as
    // well.
    RibbonHostFrame::Pump();
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());
    // One past the last of the two children, so it is refused; the panel itself, below, is valid
    // but has no default action.
    child.lVal = 3;
    EXPECT_EQ(E_INVALIDARG, m_pPanel->accDoDefaultAction(child));
    child.lVal = CHILDID_SELF;
    EXPECT_EQ(S_FALSE, m_pPanel->accDoDefaultAction(child));
}

// ---- drawing

TEST(RibbonPanelDrawing, TheLookDrawsTheFrameAndElementsTakeItsTextColour)
{
    LookScope look;
    DibCanvas canvas(200, 100);
    canvas.DC().SetBkMode(TRANSPARENT);
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    pPanel->m_rectPanel = CRect(0, 0, 200, 100);
    pPanel->m_rectCaptionArea = CRect(0, 80, 200, 100);
    // Wide letters with many strokes leave enough pixels of the exact text colour to count.
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"WWWW");
    pButton->SetRect(CRect(4, 4, 150, 30));
    pPanel->Add(pButton);
    pPanel->GetLaunchButton().SetID(ID_RT_PLAIN);
    pPanel->GetLaunchButton().m_pCaptionPanel = pPanel;
    pPanel->GetLaunchButton().SetRect(CRect(186, 84, 198, 96));

    pPanel->OnDraw(&canvas.DC());
    EXPECT_EQ((std::vector<std::string>{"panel", "caption", "launcher"}), g_panelCalls);
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255)), 0);
    int nGreen = 0;
    // Counts only inside the button's rectangle. Smoothed letter edges may have mixed colours and
    // do not match, so the check asks for more than 10 pixels and not for a fixed number.
    for (int y = 4; y < 30; ++y)
        for (int x = 4; x < 150; ++x)
            nGreen += canvas.Pixel(x, y) == g_clrPanelText ? 1 : 0;
    EXPECT_GT(nGreen, 10);

    // Collapsed, only the collapsed-panel button draws.
    canvas.Fill(RGB(255, 255, 255));
    g_panelCalls.clear();
    pPanel->GetDefaultButton().SetRect(pPanel->m_rectPanel);
    pPanel->OnDraw(&canvas.DC());
    // The look is still called for frame, caption and launcher. PanelLook paints nothing, so the
    // white canvas checked next shows that the Save button was skipped.
    EXPECT_EQ((std::vector<std::string>{"panel", "caption", "launcher", "collapsed"}), g_panelCalls);
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255)));

    // Outside the clip box nothing is drawn.
    g_panelCalls.clear();
    // The canvas is 200 pixels wide, so a panel starting at x = 300 lies wholly outside it and not
    // even the frame callback runs.
    pPanel->m_rectPanel = CRect(300, 0, 400, 100);
    pPanel->OnDraw(&canvas.DC());
    EXPECT_TRUE(g_panelCalls.empty());
}

// ---- copies

TEST(RibbonPanelCopy, ElementsAreCopiedWithOriginsAndTheLauncherFollows)
{
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pSrc = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    pSrc->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    pSrc->AddSeparator();
    pSrc->GetLaunchButton().SetID(ID_RT_PLAIN);
    pSrc->m_arLevelWidths.Add(120);
    pSrc->m_nRowLimit = 2;
    CZaraRibbonPanel copy;
    copy.CopyFrom(*pSrc);
    ASSERT_EQ(2, copy.GetCount());
    EXPECT_NE(pSrc->GetElement(0), copy.GetElement(0));
    // The copy holds new elements, each pointing back to the one it was made from.
    EXPECT_EQ(pSrc->GetElement(0), copy.GetElement(0)->GetOriginal());
    EXPECT_TRUE(copy.GetElement(1)->IsSeparator());
    EXPECT_EQ(CString(L"Edit"), copy.GetName());
    EXPECT_EQ(&category, copy.GetParentCategory());
    EXPECT_EQ(2, copy.m_nRowLimit);
    ASSERT_EQ(1, copy.m_arLevelWidths.GetSize());
    EXPECT_EQ((UINT)ID_RT_PLAIN, copy.GetLaunchButton().GetID());
    EXPECT_EQ(&pSrc->GetLaunchButton(), copy.GetLaunchButton().GetOriginal());
    // The collapsed button's id is not copied: each panel keeps the one it drew from the counter,
    // so the two buttons stay distinct.
    EXPECT_NE(pSrc->GetDefaultButton().GetID(), copy.GetDefaultButton().GetID());
}

// ---- the launcher and the collapsed-panel button

TEST(RibbonPanelButtons, LauncherIsPlacedByItsPanelAndCopiesAsAPlainButton)
{
    RibbonHostFrame frame;
    DibCanvas canvas(10, 10);
    CZaraRibbonPanel panel(L"Font");
    panel.m_rectPanel = CRect(10, 0, 210, 90);
    CZaraRibbonLaunchButton& launcher = panel.GetLaunchButton();
    launcher.SetID(ID_RT_SAVE);
    launcher.SetToolTipText(L"Font Settings");
    launcher.SetKeys(L"FN");
    launcher.SetRect(CRect(194, 76, 206, 88));
    EXPECT_NE(CSize(0, 0), launcher.GetRegularSize(&canvas.DC()));
    // Once tied to a caption the launcher reports no size, so it takes no room among the elements;
    // its place comes from the panel.
    launcher.m_pCaptionPanel = &panel;
    EXPECT_EQ(CSize(0, 0), launcher.GetRegularSize(&canvas.DC()));

    const CSize size = launcher.GetKeyTipSize(&canvas.DC());
    // The key tip ends at the panel's right edge, 210, not at the launcher's 206, and starts at
    // the launcher's bottom, 88. A tip of 14 by 10 would be at 196, 88, 210, 98.
    EXPECT_EQ(CRect(210 - size.cx, 88, 210, 88 + size.cy), launcher.GetKeyTipRect(&canvas.DC(), FALSE));

    std::unique_ptr<CZaraBaseRibbonElement> pCopy(launcher.CreateCustomCopy());
    EXPECT_EQ(RUNTIME_CLASS(CZaraRibbonButton), pCopy->GetRuntimeClass());
    // The launcher was given no text, so its copy, a plain button, takes the tooltip as its label.
    EXPECT_EQ(CString(L"Font Settings"), pCopy->GetText());

    CZaraAccessibilityData data;
    launcher.FillAccessibleData(nullptr, data);
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_HASPOPUP);

    // The click needs a bar to send its command through.
    launcher.SetParentRibbonBar(&frame.m_wndBar);
    launcher.OnClick(CPoint(200, 80));
    ASSERT_EQ(1u, frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, frame.Of(WM_COMMAND)[0].wParam);
}

TEST(RibbonPanelButtons, CollapsedButtonTellsItsPanelAndSendsNoCommand)
{
    LookScope look;
    RibbonHostFrame frame;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&frame.m_wndBar);
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Styles\nL"));
    pPanel->m_rectPanel = CRect(0, 0, 120, 90);
    CZaraRibbonDefaultPanelButton& button = pPanel->GetDefaultButton();

    // Laid out in full: no tooltip, and it answers for the panel's group.
    EXPECT_TRUE(button.GetToolTipText().IsEmpty());
    CZaraAccessibilityData data;
    ASSERT_TRUE(button.FillAccessibleData(&frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, data.m_nRole);
    // Lower case here, while the panel's own FillAccessibleData gives "Group"; the comparison is
    // case-sensitive, so the two are checked separately.
    EXPECT_EQ(CString(L"group"), data.m_strValue);
    CRect rectScreen = pPanel->m_rectPanel;
    // The panel's rectangle is in the bar's client coordinates, but accessibility reports
    // locations on the screen.
    frame.m_wndBar.ClientToScreen(&rectScreen);
    EXPECT_EQ(rectScreen, CRect(data.m_rectLocation));
    EXPECT_FALSE(button.OnKey(FALSE));

    // Collapsed: a drop-down grid that opens.
    button.SetRect(pPanel->m_rectPanel);
    EXPECT_EQ(CString(L"Styles"), button.GetToolTipText());
    button.FillAccessibleData(&frame.m_wndBar, data);
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWNGRID, data.m_nRole);
    EXPECT_EQ(CString(L"Open"), data.m_strDefaultAction);
    EXPECT_NE(0u, data.m_dwState & STATE_SYSTEM_HASPOPUP);

    button.OnClick(CPoint(10, 10));
    // Unlike the launcher, a click here sends nothing to the frame.
    EXPECT_TRUE(frame.Of(WM_COMMAND).empty());
    EXPECT_TRUE(button.CanBeAddedToQuickAccessToolBar());
    EXPECT_EQ(nullptr, button.AddToGrid(nullptr, nullptr));
    // Even the large image is 16 by 16, scaled for the display's DPI.
    EXPECT_EQ(DpiScaleSize(CSize(16, 16)), button.GetImageSize(CZaraBaseRibbonElement::kLargeImage));

    // Without icon or image the look draws its default glyph.
    DibCanvas canvas(40, 40);
    button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(0, 0, 16, 16));
    EXPECT_EQ((std::vector<std::string>{"glyph"}), g_panelCalls);

    // A copy takes the panel's name.
    CZaraRibbonDefaultPanelButton copy;
    copy.CopyFrom(button);
    EXPECT_EQ(pPanel, copy.GetPanel());
    EXPECT_EQ(CString(L"Styles"), copy.GetText());
}

// The collapsed-panel button draws the image of its image list at the
// list's size, centred in the rectangle it is given.
TEST(RibbonPanelButtons, CollapsedButtonCentresTheImageOfItsList)
{
    CZaraRibbonPanel panel(L"Styles");
    CZaraRibbonDefaultPanelButton& button = panel.GetDefaultButton();
    CZaraToolBarImages images;
    HICON hBlue = MakeSolidIcon(16, RGB(0, 0, 255));
    images.SetImageSize(CSize(16, 16));
    images.AddIcon(hBlue, TRUE);
    ::DestroyIcon(hBlue);
    // The button only borrows the list, which is a local of this test.
    button.m_pImageList = &images;
    button.SetImageIndex(0, FALSE);

    DibCanvas canvas(40, 40);
    canvas.Fill(RGB(255, 255, 255));
    // The rectangle is 32 pixels a side and the image 16, so the margin is (32 - 16) / 2 = 8 and
    // the image covers pixels 12 to 27.
    button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 36, 36));
    // 12 and 27 are the first and last image pixels, 11 and 28 the ones just outside, so a shift
    // of a single pixel fails. The points near the corners show that the image is not stretched.
    const struct {
        int x, y;
        COLORREF clr;
    } cases[] = {
        {12, 12, RGB(0, 0, 255)},     {27, 27, RGB(0, 0, 255)},     {20, 20, RGB(0, 0, 255)},
        {11, 11, RGB(255, 255, 255)}, {28, 28, RGB(255, 255, 255)}, {5, 5, RGB(255, 255, 255)},
        {34, 34, RGB(255, 255, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.clr, canvas.Pixel(c.x, c.y)) << c.x << "," << c.y;
    // The list is destroyed before the panel, being declared later, so the pointer is dropped
    // first.
    button.m_pImageList = nullptr;
}

// A panel answers the look of its category's bar, and no 2010 look
// without a category.
TEST(RibbonPanel, AnswersTheTwentyTenLookOfItsCategorysBar)
{
    CZaraRibbonBar bar;
    CZaraRibbonPanel loose(L"Loose");
    CZaraRibbonCategory category(&bar, L"Home");
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Edit"));
    const struct {
        BOOL b2010;
        BOOL bExpected;
        BOOL bLooseExpected;
    } cases[] = {{TRUE, TRUE, FALSE}, {FALSE, FALSE, FALSE}};
    for (const auto& c : cases) {
        // The look changes after the panel was added, so the panel has to follow its bar's current
        // state; the loose panel answers FALSE either way.
        bar.Set2010Look(c.b2010);
        EXPECT_EQ(c.bExpected, pPanel->Is2010Look());
        EXPECT_EQ(c.bLooseExpected, loose.Is2010Look());
    }
}

}  // namespace
