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

// Canvases start out in this colour, so a pixel that still holds it was never drawn on. The cases
// use it to prove where drawing stops as well as where it lands.
const COLORREF kSentinel = RGB(1, 254, 3);

// What the table entries hand to the visual manager as the current element, panel, group or task.
// They live at namespace scope because the entries are lambdas without captures and can't reach
// the fixture. They outlive each fixture object, so state set by one test stays until Reset clears
// it.
zara::LookRibbonElement s_element;
zara::LookRibbonPanel s_panel;
zara::LookTasksGroup s_group;
zara::LookTask s_task;

class LookXPRibbon : public looks_test::FlatLookTest {
protected:
    void SetUp() override
    {
        looks_test::FlatLookTest::SetUp();
        // The addresses of the current tables must be read before the new ones are installed, or
        // TearDown would put the test's own tables back.
        m_pSavedRibbon = &zara::LookRibbon();
        m_pSavedFrames = &zara::LookFrames();
        // Any pointer counts as an element, whatever kind is asked for. It is only retyped, never
        // read, which is what lets Element pass the address of a plain int.
        m_ribbon.pfnAsElement = [](void* p, zara::LookRibbonKind) { return static_cast<CZaraBaseRibbonElement*>(p); };
        m_ribbon.pfnGetElement = [](CZaraBaseRibbonElement*, zara::LookRibbonElement& e) { e = s_element; };
        m_ribbon.pfnGetPanel = [](CZaraRibbonPanel*, zara::LookRibbonPanel& panel) { panel = s_panel; };
        // The installed table is a member of the fixture, so it has to be replaced again before
        // the fixture object is destroyed. TearDown does that.
        zara::SetLookRibbonTable(&m_ribbon);
        // Starts as a copy of the installed frames table, so entries other than the two replaced
        // below keep working. The ribbon table, by contrast, starts from its defaults and has just
        // its three entries filled in.
        m_frames = zara::LookFrames();
        // Answers TRUE with the test's group whichever pointer comes in. The whole structure is
        // copied, so the drawing code can't change s_group through it.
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
        // Both tables go back before the base class tears down, the reverse of the order in SetUp.
        zara::SetLookRibbonTable(m_pSavedRibbon);
        zara::SetLookFramesTable(m_pSavedFrames);
        looks_test::FlatLookTest::TearDown();
    }
    // Gives every structure its default values and then a 60 by 30 rectangle, the size of the
    // canvas in the pixel cases. Those cases set flags without clearing them, so each one depends
    // on starting from this state. It is static so that it can be passed as a plain function
    // pointer.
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
    // Makes a non-null pointer of the wanted type out of the address of m_nDummy. No object of
    // type T exists there, so the result may be handed on, compared and cast, but not
    // dereferenced.
    template <typename T>
    T* Element()
    {
        return reinterpret_cast<T*>(&m_nDummy);
    }

    zara::LookRibbonTable m_ribbon;
    zara::LookFramesTable m_frames;
    int m_nDummy = 0;  // the object every pointer stands for

private:
    // The tables found by SetUp. They are pointed to and not owned.
    const zara::LookRibbonTable* m_pSavedRibbon = nullptr;
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
};

}  // namespace

// Each case holds a name, a drawing function and the pixels expected afterwards. Pairs of
// neighbouring points, one drawn and one still in the sentinel colour, pin an edge to the exact
// pixel.
TEST_F(LookXPRibbon, TasksPaneOnce)
{
    const CZaraGlobalData& g = g_globalData;
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // The top left of a menu glyph placed flush in the caption's bottom right corner. The hot
    // button case expects its highlight to begin exactly here, with the pixel to the left
    // untouched.
    const CPoint ptButton(60 - sizeGlyph.cx, 30 - sizeGlyph.cy);
    const std::vector<look_test::PixelCase> cases = {
        // a tool box page: the bar shadow a pixel in at the sides and bottom, its expand box six pixels in
        {"tool box caption",
         [&](CDC* pDC) {
             // The points probe the caption bar and the expand box in it: x 6 is the box's left
             // edge in the text colour, and (8, 12) lies inside it in the face colour.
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
             // The line runs through the middle of the rectangle: with rows 0 to 29 it is row 30 /
             // 2 = 15, and row 14 stays clean.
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
    // The case functions capture this test's locals by reference, which works because they all run
    // inside this call. The canvas is as large as the rectangles Reset sets, so drawing at the
    // outer edges can be probed.
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 0, &Reset);
}

// A bold label is drawn in the bar's bold font, whatever font its pane
// keeps for its own use.
TEST_F(LookXPRibbon, ABoldLabelTakesTheBarsBoldFont)
{
    // Large and of a fixed-width face, so that the label would look plainly different if the
    // pane's font were used for it.
    CFont fontPane;
    ASSERT_TRUE(fontPane.CreateFontW(-26, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                     L"Courier New"));
    // This test compares two whole canvases and doesn't go through CheckPixelCases, so it has to
    // call Reset itself before each drawing.
    auto draw = [&](CFont* pPaneBold, DibCanvas& canvas) {
        Reset();
        s_task.strName = _T("Wide label");
        s_task.bIsBold = TRUE;
        s_task.clrText = RGB(0, 0, 0);
        s_task.pFontBold = pPaneBold;
        m_vm.OnDrawTask(&canvas.DC(), Element<CZaraTask>(), nullptr, FALSE, FALSE);
    };
    DibCanvas withPaneFont(120, 30, kSentinel), expected(120, 30, kSentinel);
    draw(&fontPane, withPaneFont);
    // Without a pane font the label can only be drawn in the bar's font, which makes this canvas
    // the reference.
    draw(nullptr, expected);
    // Guards the comparison below: two canvases with nothing on them would be equal as well.
    ASSERT_GT(expected.CountNot(kSentinel, 0), 0) << "the label is drawn";
    EXPECT_EQ(0, look_test::CountDifferent(expected, withPaneFont));
}

// A task without an icon keeps the icon's column when the pane has icons,
// so its label lines up with those of tasks that show one.
TEST_F(LookXPRibbon, ATaskWithoutAnIconLinesUpWithTasksThatHaveOne)
{
    // The mask colour of the image list. The icon is filled with nothing else, so all of it
    // becomes transparent.
    const COLORREF kClear = RGB(255, 0, 255);
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
    {
        // One icon, wholly transparent: only the labels differ in pixels.
        DibCanvas face(16, 16, kClear);
        CBitmap bmp;
        // Made to match the canvas's DC and not a new memory DC, which starts with a monochrome
        // bitmap selected and would give a monochrome result that can't hold the mask colour.
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&face.DC(), 16, 16));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(&face.DC()));
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 16, 16, kClear);
        // The bitmap has to be out of the DC before it is added, because GDI lets a bitmap be
        // selected into one DC at a time and the image list needs to select it itself.
        dc.SelectObject(pOld);
        // Index 0 is the icon that the first drawing below asks for. The list copies the image, so
        // the bitmap may go at the end of this block.
        ASSERT_EQ(0, icons.Add(&bmp, kClear));
    }
    auto draw = [&](int nIcon, DibCanvas& canvas) {
        Reset();
        // Widens the task to the 120 pixel canvas, since Reset leaves it at 60 and the label now
        // starts further to the right.
        s_task.rect = CRect(0, 0, 120, 30);
        s_task.strName = _T("Label");
        s_task.uiCommandID = 0;
        s_task.clrText = RGB(0, 0, 0);
        // Either 0, the transparent icon, or -1 for a task that has none. The image list is passed
        // in both cases, so the pane has icons either way.
        s_task.nIcon = nIcon;
        s_task.nIconTextGap = 3;
        m_vm.OnDrawTask(&canvas.DC(), Element<CZaraTask>(), &icons, FALSE, FALSE);
    };
    DibCanvas withIcon(120, 30, kSentinel), withoutIcon(120, 30, kSentinel);
    draw(0, withIcon);
    draw(-1, withoutIcon);
    ASSERT_GT(withIcon.CountNot(kSentinel, 0), 0) << "the label is drawn";
    // The icon is 16 wide and the gap 3, so columns 0 to 18 must stay empty and the label can't
    // begin before column 19.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 16 + 3; ++x)
            ASSERT_EQ(kSentinel, withoutIcon.Pixel(x, y)) << x << "," << y << ": nothing left of the text column";
    // The icon leaves no pixels of its own, so the canvases match only if both labels sit in the
    // same place.
    EXPECT_EQ(0, look_test::CountDifferent(withIcon, withoutIcon));
}

TEST_F(LookXPRibbon, RibbonElementsOnce)
{
    const CZaraGlobalData& g = g_globalData;
    // Builds a drawing function for one combination of states. The inner lambda copies the flags
    // because it runs long after this call has returned and its parameters are gone.
    auto button = [&](BOOL bPressed, BOOL bHighlighted, BOOL bChecked, BOOL bDroppedDown, BOOL bSplit) {
        return [=](CDC* pDC) {
            s_element.bPressed = bPressed;
            s_element.bHighlighted = bHighlighted;
            s_element.bChecked = bChecked;
            s_element.bDroppedDown = bDroppedDown;
            if (bSplit) {
                // The menu part takes columns 40 to 59 and leaves 0 to 39 to the command part. The
                // split cases probe x 20 and x 50 for the two fills and x 40 for the line between
                // them.
                s_element.rectMenu = CRect(40, 0, 60, 30);
                s_element.bMenuOnBottom = FALSE;
                // dropped down by a press on its menu part
                s_element.bMenuAreaPressed = bDroppedDown;
            }
            // An answer of -1 means that the button asks for no text colour of its own. The fill
            // comes before the border, as the edge pixels are expected to show the border.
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
             // The edit's box begins at column 20, so x 30 is filled and x 10, in front of it, is
             // not. The outline at x 0 still goes round the whole element.
             s_element.nEditLeft = 20;
             m_vm.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>());
         },
         {{{30, 15}, m_vm.m_clrMenuBackground}, {{10, 15}, kSentinel}, {{0, 15}, g.m_clrBarShadow}}},
        {"recent file under the mouse", [&](CDC* pDC) {
             s_element.bHighlighted = TRUE;
             // Set to FALSE first so that the TRUE expected after the call can only come from the
             // fill.
             BOOL bDark = FALSE;
             EXPECT_EQ((COLORREF)-1, m_vm.OnFillRibbonRecentFileButton(pDC, Element<CZaraRecentFileButton>(), bDark));
             EXPECT_TRUE(bDark);
             m_vm.OnDrawRibbonRecentFileButtonBorder(pDC, Element<CZaraRecentFileButton>());
         },
         {{{30, 15}, m_vm.m_clrHighlight}, {{0, 15}, clrBorder}}},
        // the mouse over a pinned file's pin: the button is highlighted, all of it lights up
        {"recent file with the mouse over its pin", [&](CDC* pDC) {
             // Only the pin is reported hot and bHighlighted stays off, yet both sides of x 40
             // must light up.
             s_element.bPinHot = TRUE;
             s_element.rectPin = CRect(40, 0, 60, 30);
             BOOL bDark = FALSE;
             m_vm.OnFillRibbonRecentFileButton(pDC, Element<CZaraRecentFileButton>(), bDark);
             m_vm.OnDrawRibbonRecentFileButtonBorder(pDC, Element<CZaraRecentFileButton>());
         },
         {{{10, 15}, m_vm.m_clrHighlight}, {{0, 15}, clrBorder}, {{50, 15}, m_vm.m_clrHighlight}}},
        {"recent file pressed on its pin: the pin", [&](CDC* pDC) {
             // For a recent file bMenuAreaPressed stands for a press on the pin. Fill and frame
             // then keep to rectPin, columns 40 to 59, and the file part stays untouched.
             s_element.bPressed = s_element.bMenuAreaPressed = TRUE;
             s_element.rectPin = CRect(40, 0, 60, 30);
             BOOL bDark = FALSE;
             m_vm.OnFillRibbonRecentFileButton(pDC, Element<CZaraRecentFileButton>(), bDark);
             m_vm.OnDrawRibbonRecentFileButtonBorder(pDC, Element<CZaraRecentFileButton>());
         },
         {{{50, 15}, m_vm.m_clrHighlight}, {{40, 15}, clrBorder}, {{10, 15}, kSentinel}, {{0, 15}, kSentinel}}},
        {"recent file pressed on its file part", [&](CDC* pDC) {
             // Without bMenuAreaPressed the press belongs to the file part, and the highlight
             // covers the pin as well.
             s_element.bPressed = TRUE;
             s_element.rectPin = CRect(40, 0, 60, 30);
             BOOL bDark = FALSE;
             m_vm.OnFillRibbonRecentFileButton(pDC, Element<CZaraRecentFileButton>(), bDark);
         },
         {{{10, 15}, m_vm.m_clrHighlight}, {{50, 15}, m_vm.m_clrHighlight}}},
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
             // The rectangle starts at 1 so that the frame drawn a pixel up and left still falls
             // on the canvas: the right edges land on x 59 and x 58, and the shadow's left edge on
             // x 0.
             EXPECT_EQ(g.m_clrBarText,
                       m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect()));
         },
         {{{59, 15}, g.m_clrBarHilite}, {{0, 15}, g.m_clrBarShadow}, {{58, 15}, g.m_clrBarShadow}, {{30, 15}, kSentinel}}},
        // a panel shown in a second place lights up with the element that opens it
        {"panel in a second place, its opener highlighted", [&](CDC* pDC) {
             // The opener's state shows in the panel only together with bHasSecondaryRect. The
             // collapsed panel further down sets the opener's flags without it and stays unfilled.
             s_panel.bHasSecondaryRect = s_panel.bLaunchHighlighted = TRUE;
             m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect());
         },
         {{{30, 15}, m_vm.m_clrHighlight}}},
        {"panel in a second place, its opener dropped down", [&](CDC* pDC) {
             s_panel.bHasSecondaryRect = s_panel.bLaunchHighlighted = s_panel.bLaunchDroppedDown = TRUE;
             m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect());
         },
         {{{30, 15}, m_vm.m_clrHighlightDn}}},
        {"collapsed panel with its popup open: the frame only", [&](CDC* pDC) {
             s_panel.bHighlight = s_panel.bLaunchHighlighted = s_panel.bLaunchDroppedDown = TRUE;
             m_vm.OnDrawRibbonPanel(pDC, Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30), CRect());
         },
         {{{30, 15}, kSentinel}, {{59, 15}, g.m_clrBarHilite}}},
        {"pressed status pane", [&](CDC* pDC) {
             // The pressed frame lies a pixel inside the pane, on x 1, and leaves x 0 to the
             // background.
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
             // The same box without the highlight: the colour is framed by grey grid lines at the
             // side and top, while the last row, 19, still shows the colour because no bottom line
             // is drawn.
             m_vm.OnDrawRibbonColorPaletteBox(pDC, nullptr, nullptr, RGB(200, 20, 20), CRect(0, 0, 20, 20), TRUE,
                                              FALSE, FALSE, FALSE, FALSE);
         },
         {{{10, 10}, RGB(200, 20, 20)}, {{0, 10}, RGB(197, 197, 197)}, {{10, 0}, RGB(197, 197, 197)},
          {{10, 19}, RGB(200, 20, 20)}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 0, &Reset);

    // The remaining methods answer colours and draw nothing, so they are checked by value and not
    // by pixels.
    COLORREF clrLine = 0, clrFill = 0;
    m_vm.GetRibbonSliderColors(nullptr, TRUE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(CZaraDrawManager::DarkenColor(m_vm.m_clrMenuItemBorder, 0.2, FALSE), clrLine);
    EXPECT_EQ(m_vm.m_clrHighlightDn, clrFill);
    m_vm.GetRibbonSliderColors(nullptr, FALSE, FALSE, TRUE, clrLine, clrFill);
    EXPECT_EQ(g.m_clrBarShadow, clrLine);
    EXPECT_EQ(g.m_clrBarFace, clrFill);
    // The three calls show the order of precedence: the last flag gives the bar's face even when
    // the first is set, the first alone gives the window colour, and no flag at all gives the menu
    // background.
    EXPECT_EQ(g.m_clrBarFace, m_vm.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, TRUE));
    EXPECT_EQ(g.m_clrWindow, m_vm.GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE));
    EXPECT_EQ(m_vm.m_clrMenuBackground, m_vm.GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE, FALSE));
}

// A look that tells which status bar it was asked about.
class StatusBarLook : public CZaraVisualManagerXP {
public:
    StatusBarLook() : CZaraVisualManagerXP(TRUE) {}
    // Answers a colour that the test can recognise, so that seeing it come out of the button's
    // fill proves it was passed through.
    COLORREF GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar) override
    {
        m_pAsked = pStatusBar;
        return RGB(9, 8, 7);
    }
    CZaraRibbonStatusBar* m_pAsked = nullptr;
};

// Buttons in a group (drawn a pixel inside their edges), items of a menu,
// split buttons by the part pressed, search boxes, status-bar buttons and
// a collapsed panel's button.
TEST_F(LookXPRibbon, RibbonButtonsByPlacement)
{
    const COLORREF clrBorder = m_vm.m_clrMenuItemBorder;
    // Differs from the item border, so a case can tell which of the two frame colours was picked.
    const COLORREF clrPressedBorder = RGB(200, 30, 140);
    // Finds the brightened highlight by brightening a single pixel the way the drawing code does,
    // which saves writing the colour out by hand.
    DibCanvas lit(1, 1, m_vm.m_clrHighlight);
    CZaraDrawManager(lit.DC()).HighlightRect(CRect(0, 0, 1, 1));
    const COLORREF clrLit = lit.Pixel(0, 0);
    // If brightening changed nothing, the cases below couldn't tell a lit part from a plainly
    // highlighted one.
    ASSERT_NE(m_vm.m_clrHighlight, clrLit);
    auto fill = [&](CDC* pDC) { return m_vm.OnFillRibbonButton(pDC, Element<CZaraBaseRibbonElement>()); };
    auto border = [&](CDC* pDC) { m_vm.OnDrawRibbonButtonBorder(pDC, Element<CZaraBaseRibbonElement>()); };
    // Command part in columns 0 to 39, menu part in 40 to 59. The cases call this first and then
    // add the state flags.
    auto split = [] {
        s_element.rectMenu = CRect(40, 0, 60, 30);
        s_element.rectCommand = CRect(0, 0, 40, 30);
    };
    const std::vector<look_test::PixelCase> cases = {
        {"hot button in a group: fill and frame a pixel in",
         [&](CDC* pDC) {
             // In a group everything moves in by a pixel: x 0 and x 59 stay clean, the frame is on
             // x 1 and the fill starts at x 2.
             s_element.bHighlighted = TRUE;
             s_element.bCompactPlacement = TRUE;
             EXPECT_EQ((COLORREF)-1, fill(pDC));
             border(pDC);
         },
         {{{0, 15}, kSentinel}, {{1, 15}, clrBorder}, {{2, 15}, m_vm.m_clrHighlight}, {{59, 15}, kSentinel},
          {{30, 0}, kSentinel}, {{30, 1}, clrBorder}}},
        // the command part starts a pixel in; the menu part ends a pixel in at the right, top and bottom
        {"split button in a group dropped down by its menu part",
         [&](CDC* pDC) {
             split();
             s_element.bHighlighted = s_element.bPressed = s_element.bDroppedDown = TRUE;
             // This flag sends the pressed colour to the menu part and leaves the command part
             // merely lit. The keyboard case below has the button dropped down without it, and
             // both parts are lit.
             s_element.bMenuAreaPressed = TRUE;
             s_element.bCompactPlacement = TRUE;
             fill(pDC);
         },
         {{{0, 15}, kSentinel}, {{1, 15}, clrLit}, {{20, 0}, kSentinel}, {{20, 1}, clrLit}, {{20, 29}, kSentinel},
          {{50, 0}, kSentinel}, {{50, 1}, m_vm.m_clrHighlightDn}, {{59, 15}, kSentinel},
          {{58, 15}, m_vm.m_clrHighlightDn}, {{50, 29}, kSentinel}}},
        {"split button dropped down from the keyboard: neither part pressed",
         [&](CDC* pDC) {
             split();
             s_element.bHighlighted = s_element.bDroppedDown = TRUE;
             fill(pDC);
         },
         {{{20, 15}, clrLit}, {{50, 15}, clrLit}}},
        {"split button pressed on its command part",
         [&](CDC* pDC) {
             split();
             // A press without bMenuAreaPressed counts for the command part, so the colours are
             // the other way round from the case above that presses the menu part.
             s_element.bHighlighted = s_element.bPressed = s_element.bFocused = TRUE;
             fill(pDC);
         },
         {{{20, 15}, m_vm.m_clrHighlightDn}, {{50, 15}, clrLit}}},
        {"checked item of a menu at rest: no fill, no frame",
         [&](CDC* pDC) {
             // In a menu the check alone paints nothing. The next case shows the exception, a
             // palette icon, which keeps both its checked fill and its frame.
             s_element.bInMenu = s_element.bChecked = TRUE;
             EXPECT_EQ((COLORREF)-1, fill(pDC));
             border(pDC);
         },
         {{{30, 15}, kSentinel}, {{0, 15}, kSentinel}}},
        {"checked palette icon of a menu at rest keeps its checked fill",
         [&](CDC* pDC) {
             s_element.bInMenu = s_element.bChecked = s_element.bPaletteIcon = TRUE;
             fill(pDC);
             border(pDC);
         },
         {{{30, 15}, m_vm.m_clrHighlightChecked}, {{0, 15}, clrBorder}}},
        {"hot checked item of a menu: the plain highlight",
         [&](CDC* pDC) {
             // The mouse wins over the check here: the fill is the plain highlight and not the
             // checked one.
             s_element.bInMenu = s_element.bChecked = s_element.bHighlighted = s_element.bFocused = TRUE;
             fill(pDC);
         },
         {{{30, 15}, m_vm.m_clrHighlight}}},
        {"checked sub-item drawn as a menu item, with sub-items of its own",
         [&](CDC* pDC) {
             s_element.bMenuMode = s_element.bChecked = s_element.bHasFirstSubItem = TRUE;
             EXPECT_EQ(g_globalData.m_clrBarText, fill(pDC));
         },
         {{{30, 15}, m_vm.m_clrHighlightChecked}}},
        {"checked sub-item drawn as a menu item, without sub-items",
         [&](CDC* pDC) {
             // The text colour is the same as with sub-items, though nothing is filled this time.
             // The answer doesn't depend on whether the fill painted.
             s_element.bMenuMode = s_element.bChecked = TRUE;
             s_element.bDisabled = FALSE;
             EXPECT_EQ(g_globalData.m_clrBarText, fill(pDC));
         },
         {{{30, 15}, kSentinel}}},
        {"search box under the mouse keeps its resting face",
         [&](CDC* pDC) {
             // Search mode cancels the hot look. The same edit without it, in the next case, turns
             // to the window colour.
             s_element.bIsEdit = s_element.bSearchMode = s_element.bHighlighted = TRUE;
             s_element.nEditLeft = 20;
             fill(pDC);
         },
         {{{30, 15}, m_vm.m_clrMenuBackground}}},
        {"edit under the mouse",
         [&](CDC* pDC) {
             s_element.bIsEdit = s_element.bHighlighted = TRUE;
             s_element.nEditLeft = 20;
             fill(pDC);
         },
         {{{30, 15}, g_globalData.m_clrWindow}}},
        {"edit in a group: its box a pixel wider on the right",
         [&](CDC* pDC) {
             // Narrowed to 40 so that the extra pixel can be seen. Column 39 is the last inside
             // the rectangle, the box reaches 40, and at the full width of 60 that pixel would
             // fall off the canvas.
             s_element.rect = CRect(0, 0, 40, 30);
             s_element.bIsEdit = s_element.bCompactPlacement = TRUE;
             s_element.nEditLeft = 20;
             fill(pDC);
         },
         {{{40, 15}, m_vm.m_clrMenuBackground}, {{41, 15}, kSentinel}}},
        {"collapsed panel's button: framed by its own drawing",
         [&](CDC* pDC) {
             s_element.bCollapsedDefault = s_element.bHighlighted = TRUE;
             border(pDC);
         },
         {{{0, 15}, kSentinel}}},
        {"collapsed panel's button on the quick access toolbar",
         [&](CDC* pDC) {
             // The quick access flag is the only difference from the case before, and it brings
             // the frame back.
             s_element.bCollapsedDefault = s_element.bHighlighted = s_element.bQuickAccess = TRUE;
             border(pDC);
         },
         {{{0, 15}, clrBorder}}},
        {"dropped-down button: the pressed frame",
         [&](CDC* pDC) {
             s_element.bHighlighted = s_element.bDroppedDown = TRUE;
             // Set just for this drawing and put back to -1 afterwards. The manager is shared by
             // all the cases and Reset clears only the s_ structures, so a colour left here would
             // leak into the next case.
             m_vm.m_clrPressedButtonBorder = clrPressedBorder;
             border(pDC);
             m_vm.m_clrPressedButtonBorder = (COLORREF)-1;
         },
         {{{0, 15}, clrPressedBorder}}},
        {"dropped-down item of a menu: the item frame",
         [&](CDC* pDC) {
             // Being in a menu outweighs being dropped down: the pressed colour is available but
             // the item border is used.
             s_element.bHighlighted = s_element.bDroppedDown = s_element.bInMenu = TRUE;
             m_vm.m_clrPressedButtonBorder = clrPressedBorder;
             border(pDC);
             m_vm.m_clrPressedButtonBorder = (COLORREF)-1;
         },
         {{{0, 15}, clrBorder}}},
    };
    look_test::CheckPixelCases(cases, CSize(60, 30), kSentinel, 0, &Reset);

    // An idle button on a status bar takes the status bar's text colour.
    StatusBarLook look;
    look.OnUpdateSystemColors();
    // Needed because the flags of the last pixel case may still be set, and the button has to be
    // idle here.
    Reset();
    s_element.bOnStatusBar = TRUE;
    // The address only serves as an identity, compared below with the one the look was asked
    // about.
    s_element.pStatusBar = reinterpret_cast<CZaraRibbonStatusBar*>(&m_nDummy);
    DibCanvas canvas(60, 30, kSentinel);
    EXPECT_EQ(RGB(9, 8, 7), look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>()));
    EXPECT_EQ(s_element.pStatusBar, look.m_pAsked);
    EXPECT_EQ(kSentinel, canvas.Pixel(30, 15));
    // The same idle button off the status bar falls back to -1, so the colour above came from the
    // status bar alone.
    s_element.bOnStatusBar = FALSE;
    EXPECT_EQ((COLORREF)-1, look.OnFillRibbonButton(&canvas.DC(), Element<CZaraBaseRibbonElement>()));
}

// A look whose ribbon background answers a colour of its own and notes
// where it was asked to fill.
class RibbonBackgroundLook : public CZaraVisualManagerXP {
public:
    RibbonBackgroundLook() : CZaraVisualManagerXP(TRUE) {}
    // Paints nothing. It records the rectangle and answers a colour that the test can trace to the
    // panel's own return value.
    COLORREF OnFillRibbonBackground(CDC* /*pDC*/, CRect rect) override
    {
        m_rectFilled = rect;
        return RGB(21, 43, 65);
    }
    CRect m_rectFilled;
};

// The application menu's panel answers the text colour its background
// filling gave.
TEST_F(LookXPRibbon, TheApplicationMenuPanelAnswersItsBackgroundsColour)
{
    RibbonBackgroundLook look;
    look.OnUpdateSystemColors();
    Reset();
    s_panel.bIsMainPanel = TRUE;
    // Differs from the rectangle passed to OnDrawRibbonPanel, so the check on m_rectFilled shows
    // that the commands area is filled and not the whole panel.
    s_panel.rectCommands = CRect(4, 5, 50, 25);
    DibCanvas canvas(60, 30, kSentinel);
    EXPECT_EQ(RGB(21, 43, 65), look.OnDrawRibbonPanel(&canvas.DC(), Element<CZaraRibbonPanel>(), CRect(1, 1, 60, 30),
                                                      CRect()));
    EXPECT_EQ(CRect(4, 5, 50, 25), look.m_rectFilled);
    // Leaves the shared structures at their defaults, since they outlive this fixture.
    Reset();
}

}  // namespace lookxp_ribbon_test_unit
