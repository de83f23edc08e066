// The flat look's tasks pane and ribbon elements, drawn into DIB sections
// through frames and ribbon tables of the test's own: captions, tasks and
// scroll buttons; buttons by state and part, edits, recent files, scroll
// buttons, the application menu's panel, panels, status panes, separators
// and colour palette boxes.

#include "CZaraDrawManager.h"
#include "LookXPTestSupport.h"
#include "MenuGlyphSet.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookRibbonTable.h"

#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookxp_ribbon_test_unit {

namespace {

const COLORREF kSentinel = RGB(1, 254, 3);

zara::LookRibbonElement s_element;
zara::LookRibbonPanel s_panel;
zara::LookTasksGroup s_group;
zara::LookTask s_task;

class LookXPRibbon : public looks_test::FlatLookTest {
protected:
    void SetUp() override
    {
        looks_test::FlatLookTest::SetUp();
        m_pSavedRibbon = &zara::LookRibbon();
        m_pSavedFrames = &zara::LookFrames();
        m_ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        m_ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        m_ribbon.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
        zara::SetLookRibbonTable(&m_ribbon);
        m_frames = zara::LookFrames();
        m_frames.pfnGetTasksGroup = [](CZaraTasksGroup*, zara::LookTasksGroup& group) -> BOOL {
            group = s_group;
            return TRUE;
        };
        m_frames.pfnGetTask = [](CZaraTask*, zara::LookTask& task) -> BOOL {
            task = s_task;
            return TRUE;
        };
        zara::SetLookFramesTable(&m_frames);
    }
    void TearDown() override
    {
        zara::SetLookRibbonTable(m_pSavedRibbon);
        zara::SetLookFramesTable(m_pSavedFrames);
        looks_test::FlatLookTest::TearDown();
    }
    static void Reset()
    {
        s_element = zara::LookRibbonElement();
        s_element.rect = CRect(0, 0, 60, 30);
        s_panel = zara::LookRibbonPanel();
        s_group = zara::LookTasksGroup();
        s_group.rectCaption = CRect(0, 0, 60, 30);
        s_task = zara::LookTask();
        s_task.rect = CRect(0, 0, 60, 30);
    }
    template <typename T>
    T* Element()
    {
        return reinterpret_cast<T*>(&m_nDummy);
    }

    zara::LookRibbonTable m_ribbon;
    zara::LookFramesTable m_frames;
    int m_nDummy = 0;  // the object every pointer stands for

private:
    const zara::LookRibbonTable* m_pSavedRibbon = nullptr;
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
};

}  // namespace

TEST_F(LookXPRibbon, TasksPaneOnce)
{
    const CZaraGlobalData& g = g_globalData;
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const CPoint ptButton(60 - sizeGlyph.cx, 30 - sizeGlyph.cy);
    const std::vector<look_test::PixelCase> cases = {
        // a tool box page: the bar shadow a pixel in at the sides and bottom, its expand box six pixels in
        {"tool box caption",
         [&](CDC* pDC) {
             s_group.bToolBoxPage = TRUE;
             m_vm.OnDrawTasksGroupCaption(pDC, Element<CZaraTasksGroup>(), FALSE, FALSE, TRUE);
         },
         {{{0, 10}, kSentinel}, {{30, 2}, g.m_clrBarShadow}, {{30, 29}, kSentinel}, {{6, 15}, g.m_clrBarText},
          {{8, 12}, g.m_clrBarFace}}},
        // a collapsible group's hot button in the corner: the highlight in the highlight pen
        {"hot collapse button",
         [&](CDC* pDC) {
             s_group.strName = _T("Tasks");
             m_vm.OnDrawTasksGroupCaption(pDC, Element<CZaraTasksGroup>(), TRUE, FALSE, TRUE);
         },
         {{ptButton, g.m_clrHilite}, {{ptButton.x - 1, ptButton.y}, kSentinel}}},
        {"group interior: a line along the top",
         [&](CDC* pDC) { m_vm.OnFillTasksGroupInterior(pDC, CRect(0, 5, 60, 30), FALSE); },
         {{{30, 5}, g.m_clrBarShadow}, {{30, 6}, kSentinel}}},
        {"group border: nothing",
         [&](CDC* pDC) { m_vm.OnDrawTasksGroupAreaBorder(pDC, CRect(0, 0, 60, 30), FALSE, FALSE); },
         {{{0, 0}, kSentinel}, {{59, 29}, kSentinel}}},
        {"separator task",
         [&](CDC* pDC) {
             s_task.bIsSeparator = TRUE;
             m_vm.OnDrawTask(pDC, Element<CZaraTask>(), nullptr, FALSE, FALSE);
         },
         {{{30, 15}, g.m_clrBarShadow}, {{30, 14}, kSentinel}}},
        // the window colour extended up by the border, the hot button framed in the item border
        {"hot scroll button",
         [&](CDC* pDC) { m_vm.OnDrawScrollButtons(pDC, CRect(0, 10, 60, 30), 4, MenuGlyphSet::IdArrowUp, TRUE); },
         {{{30, 7}, g.m_clrWindow}, {{0, 20}, m_vm.m_clrMenuItemBorder}, {{2, 12}, m_vm.m_clrHighlight},
          {{30, 5}, kSentinel}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 0, &Reset);
}

TEST_F(LookXPRibbon, RibbonElementsOnce)
{
    const CZaraGlobalData& g = g_globalData;
    auto button = [&](BOOL bPressed, BOOL bHighlighted, BOOL bChecked, BOOL bDroppedDown, BOOL bSplit) {
        return [=](CDC* pDC) {
            s_element.bPressed = bPressed;
            s_element.bHighlighted = bHighlighted;
            s_element.bChecked = bChecked;
            s_element.bDroppedDown = bDroppedDown;
            if (bSplit) {
                s_element.rectMenu = CRect(40, 0, 60, 30);
                s_element.bMenuOnBottom = FALSE;
            }
            EXPECT_EQ((COLORREF)-1, m_vm.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()));
            m_vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>());
        };
    };
    const COLORREF clrBorder = m_vm.m_clrMenuItemBorder;
    const std::vector<look_test::PixelCase> cases = {
        {"idle button", button(FALSE, FALSE, FALSE, FALSE, FALSE), {{{30, 15}, kSentinel}, {{0, 15}, kSentinel}}},
        {"hot button", button(FALSE, TRUE, FALSE, FALSE, FALSE),
         {{{30, 15}, m_vm.m_clrHighlight}, {{0, 15}, clrBorder}, {{59, 29}, clrBorder}}},
        {"checked button at rest", button(FALSE, FALSE, TRUE, FALSE, FALSE),
         {{{30, 15}, m_vm.m_clrHighlightChecked}, {{0, 15}, clrBorder}}},
        {"checked split button at rest: its command part only", button(FALSE, FALSE, TRUE, FALSE, TRUE),
         {{{20, 15}, m_vm.m_clrHighlightChecked}, {{50, 15}, kSentinel}, {{40, 15}, clrBorder}}},
        // a dropped-down split button: its menu part pressed, its command part lit and brightened
        {"split button dropped down", button(FALSE, TRUE, FALSE, TRUE, TRUE),
         {{{50, 15}, m_vm.m_clrHighlightDn}, {{40, 15}, clrBorder}}},
        {"edit box", [&](CDC* pDC) {
             s_element.bIsEdit = TRUE;
             s_element.nEditLeft = 20;
             m_vm.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{30, 15}, m_vm.m_clrMenuBackground}, {{10, 15}, kSentinel}, {{0, 15}, g.m_clrBarShadow}}},
        {"recent file under the mouse", [&](CDC* pDC) {
             s_element.bHighlighted = TRUE;
             BOOL bDark = FALSE;
             EXPECT_EQ((COLORREF)-1, m_vm.OnFillRibbonRecentFileButton(pDC, Element<CZaraRecentFileButton>(), bDark));
             EXPECT_TRUE(bDark);
             m_vm.OnDrawRibbonRecentFileButtonBorder(pDC, Element<CZaraRecentFileButton>());
         },
         {{{30, 15}, m_vm.m_clrHighlight}, {{0, 15}, clrBorder}}},
        {"category scroll button", [&](CDC* pDC) { m_vm.OnDrawRibbonCategoryScroll(pDC, Element<CZaraRibbonCategoryScroll>()); },
         {{{2, 2}, g.m_clrBarFace}, {{0, 15}, clrBorder}, {{30, 28}, clrBorder}, {{30, 29}, kSentinel}}},
        {"menu arrow", [&](CDC* pDC) { EXPECT_TRUE(m_vm.OnFillRibbonMenuArrow(pDC, nullptr, CRect(0, 0, 60, 30))); },
         {{{30, 15}, m_vm.m_clrHighlight}, {{0, 15}, clrBorder}}},
        {"main panel", [&](CDC* pDC) { m_vm.OnFillRibbonMainPanel(pDC, nullptr, CRect(0, 0, 60, 30)); },
         {{{30, 15}, m_vm.m_clrMenuBackground}}},
        {"main panel button", [&](CDC* pDC) {
             EXPECT_TRUE(m_vm.OnFillRibbonMainPanelButton(pDC, nullptr, CRect(0, 0, 60, 30)));
         },
         {{{30, 15}, m_vm.m_clrBarBackground}, {{0, 15}, g.m_clrBarShadow}, {{1, 15}, g.m_clrBarHilite}}},
        // an etched frame: the bar highlight, and a pixel up and left the bar shadow
        {"panel", [&](CDC* pDC) {
             EXPECT_EQ(g.m_clrBarText,
                       m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect()));
         },
         {{{59, 15}, g.m_clrBarHilite}, {{0, 15}, g.m_clrBarShadow}, {{58, 15}, g.m_clrBarShadow}, {{30, 15}, kSentinel}}},
        {"highlighted panel", [&](CDC* pDC) {
             s_panel.bHighlight = TRUE;
             m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect());
         },
         {{{30, 15}, m_vm.m_clrHighlight}}},
        {"pressed status pane", [&](CDC* pDC) {
             s_element.bPressed = TRUE;
             EXPECT_EQ((COLORREF)-1, m_vm.OnDrawRibbonStatusBarPaneBorder(pDC, nullptr,
                                                                          Element<CZaraRibbonStatusBarPane>()));
         },
         {{{30, 15}, m_vm.m_clrHighlight}, {{1, 15}, clrBorder}, {{0, 15}, kSentinel}}},
        {"separator", [&](CDC* pDC) { m_vm.OnDrawRibbonSeparator(pDC, nullptr, CRect(10, 0, 20, 30)); },
         {{{15, 0}, m_vm.m_clrSeparator}, {{15, 28}, m_vm.m_clrSeparator}, {{15, 29}, kSentinel}}},
        // a highlighted palette box: the colour two pixels in at the sides, grid lines at the sides only
        {"palette box", [&](CDC* pDC) {
             m_vm.OnDrawRibbonColorPaletteBox(pDC, nullptr, nullptr, RGB(200, 20, 20), CRect(0, 0, 20, 20), TRUE,
                                              FALSE, TRUE, FALSE, FALSE);
         },
         {{{10, 10}, RGB(200, 20, 20)}, {{1, 10}, m_vm.m_clrHighlight}, {{0, 10}, clrBorder}, {{10, 0}, clrBorder}}},
        {"plain palette box with its top edge", [&](CDC* pDC) {
             m_vm.OnDrawRibbonColorPaletteBox(pDC, nullptr, nullptr, RGB(200, 20, 20), CRect(0, 0, 20, 20), TRUE,
                                              FALSE, FALSE, FALSE, FALSE);
         },
         {{{10, 10}, RGB(200, 20, 20)}, {{0, 10}, RGB(197, 197, 197)}, {{10, 0}, RGB(197, 197, 197)},
          {{10, 19}, RGB(200, 20, 20)}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 0, &Reset);

    COLORREF clrLine = 0, clrFill = 0;
    m_vm.GetRibbonSliderColors(nullptr, TRUE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(CZaraDrawManager::DarkenColor(m_vm.m_clrMenuItemBorder, 0.2, FALSE), clrLine);
    EXPECT_EQ(m_vm.m_clrHighlightDn, clrFill);
    m_vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, TRUE, clrLine, clrFill);
    EXPECT_EQ(g.m_clrBarShadow, clrLine);
    EXPECT_EQ(g.m_clrBarFace, clrFill);
    EXPECT_EQ(g.m_clrBarFace, m_vm.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, TRUE));
    EXPECT_EQ(g.m_clrWindow, m_vm.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_vm.m_clrMenuBackground, m_vm.GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE, FALSE));
}

}  // namespace lookxp_ribbon_test_unit
