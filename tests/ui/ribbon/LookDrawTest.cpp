// Ribbon elements drawn by the default look into a DIB section: button
// fills and borders by state, the check mark of a list, caption buttons,
// the slider's thumb, a progress bar, tabs, categories and panels.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonProgressBar.h"
#include "CZaraRibbonSlider.h"
#include "CZaraVisualManager.h"
#include "LookTestSupport.h"
#include "MenuGlyphSet.h"
#include "RecordingGraphicsManager.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_draw_test_unit {

using look_test::kSentinel;

namespace {

// The default look with distinct colours and its themes closed, so that
// elements drawing through the current look take the classic path.
class RibbonLookTest : public ::testing::Test {
protected:
    RibbonLookTest()
    {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManager::GetInstance()->CloseThemeHandles();
    }
    ~RibbonLookTest() override { CZaraVisualManager::GetInstance()->OpenThemeHandles(); }

    look_test::DistinctColors m_colors;
    const CZaraGlobalData& g = g_globalData;
};

// A button of the ribbon, laid at the rectangle, in the given state.
struct StateCase {
    const char* pszName;
    BOOL bHighlighted;
    BOOL bPressed;
    int nCheck;
};

}  // namespace

TEST_F(RibbonLookTest, LargeButtonBorderFollowsItsState)
{
    const StateCase cases[] = {
        {"idle", FALSE, FALSE, 0},
        {"hot", TRUE, FALSE, 0},
        {"pressed", TRUE, TRUE, 0},
        {"checked", FALSE, FALSE, 1},
        {"checked, hot", TRUE, FALSE, 1},
        {"checked, pressed", TRUE, TRUE, 1},
    };
    const CRect rect(2, 2, 42, 62);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRibbonButton button(ID_RT_PLAIN, L"");
        button.SetRect(rect);
        button.m_bIsHighlighted = c.bHighlighted;
        button.m_bIsPressed = c.bPressed;
        button.m_nCheck = c.nCheck;
        DibCanvas canvas(44, 64, kSentinel);
        button.OnDraw(&canvas.DC());
        const COLORREF clrInside = canvas.Pixel(rect.CenterPoint().x, rect.top + 3);
        if (c.bPressed) {
            // Sunken only when checked (or focused, or dropped down): a
            // button pressed by the mouse alone stands raised.
            if (c.nCheck != 0)
                EXPECT_TRUE(look_test::IsFrame(canvas, rect, g.m_clrBarShadow, g.m_clrBarHilite));
            else
                EXPECT_TRUE(look_test::IsFrame(canvas, rect, g.m_clrBarHilite, g.m_clrBarShadow));
            EXPECT_EQ(kSentinel, clrInside);
        } else if (c.nCheck != 0) {
            // A checked button that is not pressed is filled, hot or not, and
            // has no frame.
            EXPECT_NE(kSentinel, clrInside);
            EXPECT_FALSE(look_test::IsFrame(canvas, rect, g.m_clrBarShadow, g.m_clrBarHilite));
            EXPECT_FALSE(look_test::IsFrame(canvas, rect, g.m_clrBarHilite, g.m_clrBarShadow));
            EXPECT_NE(g.m_clrBarShadow, canvas.Pixel(rect.left, rect.CenterPoint().y));
        } else if (c.bHighlighted) {
            EXPECT_TRUE(look_test::IsFrame(canvas, rect, g.m_clrBarHilite, g.m_clrBarShadow));
            EXPECT_EQ(kSentinel, clrInside);
        } else {
            EXPECT_EQ(0, look_test::BoundsNot(canvas, kSentinel).Width());
        }
    }
}

TEST_F(RibbonLookTest, SplitButtonDividesItsPartsWithAShadowLine)
{
    CZaraRibbonButton button(ID_RT_PLAIN, L"");
    button.SetDefaultCommand(TRUE);
    button.SetMenu(::CreatePopupMenu(), TRUE);
    button.SetRect(CRect(0, 0, 40, 22));
    button.m_bIsHighlighted = TRUE;
    DibCanvas canvas(40, 22, kSentinel);
    button.OnDraw(&canvas.DC());
    const CRect rectMenu = button.GetMenuRect();
    ASSERT_FALSE(rectMenu.IsRectEmpty());
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(rectMenu.left, 10));
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(rectMenu.left, 2));
}

TEST_F(RibbonLookTest, CheckedCheckBoxOnAListIsAnEmbossedCheckMark)
{
    CZaraRibbonButton button(ID_RT_PLAIN, L"Ruler");
    button.SetListStyle(1);
    button.m_nCheck = 1;
    DibCanvas canvas(120, 20, RGB(200, 200, 200));
    button.OnDrawOnList(&canvas.DC(), L"Ruler", 20, CRect(0, 0, 120, 20), FALSE, FALSE);
    const CRect rectColumn(0, 0, 20, 20);
    const int nBlack = look_test::CountColor(canvas, rectColumn, RGB(0, 0, 0));
    const int nWhite = look_test::CountColor(canvas, rectColumn, RGB(255, 255, 255));
    EXPECT_GT(nBlack, 4);
    EXPECT_GT(nWhite, 0);
    // The white copy lies one pixel down and right of the black mark.
    int nShifted = 0;
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x)
            if (canvas.Pixel(x, y) == RGB(0, 0, 0) && canvas.Pixel(x + 1, y + 1) == RGB(255, 255, 255))
                ++nShifted;
    EXPECT_GT(nShifted, 0);
}

TEST_F(RibbonLookTest, CaptionButtonsDrawTheirGlyphAndPressedBorder)
{
    const UINT commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_CLOSE};
    std::vector<std::unique_ptr<DibCanvas>> glyphs;
    for (int i = 0; i < 4; ++i) {
        glyphs.push_back(std::make_unique<DibCanvas>(20, 20, kSentinel));
        CZaraRibbonCaptionButton button(commands[i]);
        button.SetRect(CRect(0, 0, 20, 20));
        button.OnDraw(&glyphs[i]->DC());
        EXPECT_GT(glyphs[i]->CountNot(kSentinel, 0), 3) << i;
    }
    // Each command has a glyph of its own.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(look_test::CountDifferent(*glyphs[i], *glyphs[j]), 0) << i << "," << j;

    CZaraRibbonCaptionButton pressed(SC_CLOSE);
    pressed.SetRect(CRect(0, 0, 20, 20));
    pressed.m_bIsHighlighted = pressed.m_bIsPressed = TRUE;
    DibCanvas canvas(20, 20, kSentinel);
    pressed.OnDraw(&canvas.DC());
    // Raised: a caption button is neither focused, checked nor dropped down.
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 20, 20), g.m_clrBarHilite, g.m_clrBarShadow));
    // Pressed draws the glyph black (state 5), idle in the lighter grey.
    EXPECT_GT(look_test::CountDifferent(canvas, *glyphs[3]), 4);

    CZaraRibbonCaptionButton other(SC_CONTEXTHELP);
    other.SetRect(CRect(0, 0, 20, 20));
    DibCanvas none(20, 20, kSentinel);
    other.OnDraw(&none.DC());
    EXPECT_EQ(0, none.CountNot(kSentinel, 0));
}

// An idle caption button draws its glyph alone; a button set to white images
// takes the black strip where the others take the light grey one.
TEST_F(RibbonLookTest, CaptionButtonGlyphStateFollowsItsWhiteImages)
{
    const struct {
        BOOL bWhite;
        int nState;
    } cases[] = {{FALSE, MenuGlyphSet::StateLtGray}, {TRUE, MenuGlyphSet::StateBlack}};
    for (const auto& c : cases) {
        CZaraRibbonCaptionButton button(SC_CLOSE);
        button.SetRect(CRect(0, 0, 20, 20));
        button.SetWhiteImages(c.bWhite);
        DibCanvas drawn(20, 20, kSentinel), expected(20, 20, kSentinel);
        button.OnDraw(&drawn.DC());
        ASSERT_TRUE(MenuGlyphSet::Draw(&expected.DC(), MenuGlyphSet::IdClose, CRect(0, 0, 20, 20), c.nState));
        EXPECT_GT(expected.CountNot(kSentinel, 0), 3) << c.bWhite;
        EXPECT_EQ(0, look_test::CountDifferent(drawn, expected)) << c.bWhite;
    }
}

TEST_F(RibbonLookTest, SliderThumbIsFilledByItsHotState)
{
    CZaraRibbonSlider slider(ID_RT_PLAIN, 100);
    CClientDC dcScreen(nullptr);
    slider.SetRect(CRect(CPoint(0, 0), slider.GetRegularSize(&dcScreen)));
    slider.OnAfterChangeRect(&dcScreen);
    const CRect rectThumb = slider.GetThumbRect();
    ASSERT_FALSE(rectThumb.IsRectEmpty());
    const CPoint ptCentre = rectThumb.CenterPoint();

    DibCanvas idle(slider.GetRect().Width(), slider.GetRect().Height(), kSentinel);
    slider.OnDraw(&idle.DC());
    EXPECT_EQ(g.m_clrBarFace, idle.Pixel(ptCentre.x, ptCentre.y));

    CZaraVisualManager::GetInstance()->OnDrawRibbonSliderThumb(&idle.DC(), &slider, rectThumb, TRUE, FALSE, FALSE);
    EXPECT_EQ(g.m_clrBarHilite, idle.Pixel(ptCentre.x, ptCentre.y));
    // Outlined in bar dark shadow.
    EXPECT_GT(look_test::CountColor(idle, rectThumb, g.m_clrBarDkShadow), 4);
}

TEST_F(RibbonLookTest, ProgressBarAtHalfFillsTheLeftHalf)
{
    CZaraRibbonProgressBar bar(ID_RT_PLAIN, 110, 22);
    bar.SetRange(0, 100);
    bar.SetPos(50, FALSE);
    bar.SetRect(CRect(0, 0, 110, 22));
    DibCanvas canvas(110, 22, kSentinel);
    bar.OnDraw(&canvas.DC());
    const CRect rectProgress(5, 5, 105, 17);
    EXPECT_TRUE(look_test::IsFrame(canvas, rectProgress, g.m_clrBarShadow, g.m_clrBarHilite));
    EXPECT_EQ(g.m_clrHilite, canvas.Pixel(20, 11));
    EXPECT_EQ(g.m_clrHilite, canvas.Pixel(50, 11));
    EXPECT_EQ(kSentinel, canvas.Pixel(60, 11));
    EXPECT_EQ(kSentinel, canvas.Pixel(100, 11));
}

TEST_F(RibbonLookTest, ActiveTabAndCategoryShareAnOpenEdge)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory* pCategory = frame.m_wndBar.AddCategory(new CZaraRibbonCategory(&frame.m_wndBar, L"Home"));
    pCategory->SetActive(TRUE);
    CZaraRibbonTab& tab = pCategory->GetTab();
    tab.SetRect(CRect(10, 0, 60, 24));
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    DibCanvas canvas(120, 80, kSentinel);
    EXPECT_EQ(g.m_clrBarText, pLook->OnDrawRibbonCategoryTab(&canvas.DC(), &tab, TRUE));
    // The tab face is bar face; its outline bar shadow down its sides.
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(35, 12));
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(11, 15));

    pLook->OnDrawRibbonCategoryBackground(&canvas.DC(), pCategory, CRect(0, 24, 120, 80));
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(60, 50));
    // Bar shadow top edge left and right of the tab, none under it.
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(5, 24));
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(100, 24));
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(35, 24));

    // An inactive tab draws nothing but its text colour.
    DibCanvas idle(120, 30, kSentinel);
    EXPECT_EQ(g.m_clrBarText, pLook->OnDrawRibbonCategoryTab(&idle.DC(), &tab, FALSE));
    EXPECT_EQ(0, idle.CountNot(kSentinel, 0));
}

TEST_F(RibbonLookTest, PanelIsEtchedAndItsCaptionTakesTheCaptionColours)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory* pCategory = frame.m_wndBar.AddCategory(new CZaraRibbonCategory(&frame.m_wndBar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    DibCanvas canvas(100, 80, kSentinel);
    const CRect rect(1, 1, 99, 79);
    EXPECT_EQ(g.m_clrBarText, pLook->OnDrawRibbonPanel(&canvas.DC(), pPanel, rect, CRect(1, 60, 99, 79)));
    EXPECT_EQ(g.m_clrBarHilite, canvas.Pixel(98, 40));
    EXPECT_EQ(g.m_clrBarShadow, canvas.Pixel(0, 40));

    const COLORREF clrText = pLook->OnFillRibbonPanelCaption(&canvas.DC(), pPanel, CRect(2, 60, 98, 78));
    const BOOL bActive = frame.m_wndBar.IsFrameActive();
    EXPECT_EQ(bActive ? g.m_clrCaptionText : g.m_clrInactiveCaptionText, clrText);
    EXPECT_EQ(bActive ? g.m_clrActiveCaption : g.m_clrInactiveCaption, canvas.Pixel(50, 70));
}

TEST_F(RibbonLookTest, ContextColoursAndSmallColourQueries)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(RGB(255, 160, 160), pLook->GetRibbonContextCategoryColor(1));
    EXPECT_EQ(RGB(214, 178, 209), pLook->GetRibbonContextCategoryColor(7));
    EXPECT_EQ((COLORREF)-1, pLook->GetRibbonContextCategoryColor(0));
    EXPECT_EQ((COLORREF)-1, pLook->GetRibbonContextCategoryColor(8));
    {
        ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
        EXPECT_EQ(RGB(0, 0, 128), pLook->GetRibbonContextCategoryColor(6));
    }

    COLORREF clrLine = 0, clrFill = 0;
    pLook->GetRibbonSliderColors(nullptr, TRUE, TRUE, FALSE, clrLine, clrFill);
    EXPECT_EQ(g.m_clrBarDkShadow, clrLine);
    EXPECT_EQ(g.m_clrBarShadow, clrFill);
    pLook->GetRibbonSliderColors(nullptr, FALSE, FALSE, TRUE, clrLine, clrFill);
    EXPECT_EQ(g.m_clrBarShadow, clrLine);
    EXPECT_EQ(g.m_clrBarFace, clrFill);

    EXPECT_EQ(RGB(0, 0, 0), pLook->GetBackstageTextColor());
    EXPECT_EQ(RGB(0, 0, 0), pLook->GetBackstagePageTextColor());
    EXPECT_EQ(g.m_clrGrayedText, pLook->GetRibbonEditTextColorDisabled(nullptr, FALSE, TRUE));
    EXPECT_EQ((COLORREF)-1, pLook->GetRibbonEditTextColorDisabled(nullptr, FALSE, FALSE));
    EXPECT_EQ(g.m_clrBarFace, pLook->GetRibbonEditBackgroundColor(nullptr, FALSE, FALSE, FALSE));
    EXPECT_EQ(g.m_clrWindow, pLook->GetRibbonEditBackgroundColor(nullptr, TRUE, FALSE, FALSE));
    EXPECT_EQ(2, pLook->GetRibbonPanelMargin(nullptr));
}

TEST_F(RibbonLookTest, PanelMarginIsWiderOutsideThe2010Look)
{
    const struct {
        const char* pszName;
        bool bBar;
        BOOL b2010Look;
        int nMargin;
    } cases[] = {
        {"2010 look", true, TRUE, 2},
        {"not the 2010 look", true, FALSE, 4},
        {"no ribbon bar", false, FALSE, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRibbonBar bar;
        bar.Set2010Look(c.b2010Look);
        CZaraRibbonCategory category;
        if (c.bBar)
            category.SetParentRibbonBar(&bar);
        EXPECT_EQ(c.nMargin, CZaraVisualManager::GetInstance()->GetRibbonPanelMargin(&category));
    }
}

TEST_F(RibbonLookTest, ZoomButtonsDrawASignInACircle)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    DibCanvas minus(21, 21, kSentinel);
    DibCanvas plus(21, 21, kSentinel);
    pLook->OnDrawRibbonSliderZoom(&minus.DC(), nullptr, CRect(0, 0, 21, 21), TRUE, FALSE, FALSE, FALSE);
    pLook->OnDrawRibbonSliderZoom(&plus.DC(), nullptr, CRect(0, 0, 21, 21), FALSE, FALSE, FALSE, FALSE);
    // Corners stay clear, the centre carries the sign, plus has more of it.
    EXPECT_EQ(kSentinel, minus.Pixel(0, 0));
    EXPECT_NE(kSentinel, minus.Pixel(10, 10));
    EXPECT_GT(look_test::CountDifferent(minus, plus), 2);
    const int nDarkMinus = minus.CountNot(kSentinel, 0);
    EXPECT_GT(nDarkMinus, 20);
}

namespace {

// A Direct2D stand-in that passes the factory's trial but whose every
// later drawing fails, as when the render target is lost.
class LostTargetBackend : public RecordingGraphicsManager {
public:
    LostTargetBackend() : RecordingGraphicsManager(TYPE_D2D) {}
    BOOL BeginDraw() override { return RecordingGraphicsManager::BeginDraw() && nBeginCount == 1; }
};

CZaraGraphicsManager* MakeLostTargetBackend(CZaraGraphicsManagerParams*) { return new LostTargetBackend; }

// Puts a back-end factory in place for the life of a test.
class BackendFactoryScope {
public:
    BackendFactoryScope(int nType, CZaraGraphicsManager::BackendFactoryFn pfn)
        : m_nType(nType), m_pfnOld(CZaraGraphicsManager::SetBackendFactory(nType, pfn))
    {
    }
    ~BackendFactoryScope() { CZaraGraphicsManager::SetBackendFactory(m_nType, m_pfnOld); }
    BackendFactoryScope(const BackendFactoryScope&) = delete;
    BackendFactoryScope& operator=(const BackendFactoryScope&) = delete;

private:
    int m_nType;
    CZaraGraphicsManager::BackendFactoryFn m_pfnOld;
};

// A Direct2D stand-in whose drawing always succeeds.
CZaraGraphicsManager* MakeDrawingBackend(CZaraGraphicsManagerParams*)
{
    return new RecordingGraphicsManager(CZaraGraphicsManager::TYPE_D2D);
}

// Stands in for the image list's AddImage: the strip never joins it.
int FailToAddZoomStrip(CZaraToolBarImages*, HBITMAP) { return -1; }

// Puts a way of adding the zoom strip in place for the life of a test.
class AddZoomStripScope {
public:
    explicit AddZoomStripScope(CZaraVisualManager::AddZoomStripFn pfn)
        : m_pfnOld(CZaraVisualManager::SetAddZoomStripFn(pfn))
    {
    }
    ~AddZoomStripScope() { CZaraVisualManager::SetAddZoomStripFn(m_pfnOld); }
    AddZoomStripScope(const AddZoomStripScope&) = delete;
    AddZoomStripScope& operator=(const AddZoomStripScope&) = delete;

private:
    CZaraVisualManager::AddZoomStripFn m_pfnOld;
};

}  // namespace

// A sign strip that could not be made, whether it failed to draw or to join
// its image list, is not kept: the buttons draw their signs the plain way,
// each time, and the strip is tried again.
TEST_F(RibbonLookTest, AZoomStripThatFailedIsNotKept)
{
    struct Case {
        const char* pszName;
        CZaraGraphicsManager::BackendFactoryFn pfnBackend;
        CZaraVisualManager::AddZoomStripFn pfnAdd;  // null: the image list's own
    } cases[] = {
        {"failed to join its list", &MakeDrawingBackend, &FailToAddZoomStrip},
        {"failed to draw", &MakeLostTargetBackend, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        BackendFactoryScope scope(CZaraGraphicsManager::TYPE_D2D, c.pfnBackend);
        std::optional<AddZoomStripScope> addScope;
        if (c.pfnAdd != nullptr)
            addScope.emplace(c.pfnAdd);
        CZaraVisualManager look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_EQ(nullptr, look.m_pRibbonZoomImages);
        COLORREF clrLine = 0;
        COLORREF clrFill = 0;
        look.GetRibbonSliderColors(nullptr, FALSE, FALSE, FALSE, clrLine, clrFill);
        for (int nCall = 0; nCall < 2; ++nCall) {
            SCOPED_TRACE(nCall);
            DibCanvas canvas(21, 21, kSentinel);
            look.OnDrawRibbonSliderZoom(&canvas.DC(), nullptr, CRect(0, 0, 21, 21), FALSE, FALSE, FALSE, FALSE);
            EXPECT_EQ(nullptr, look.m_pRibbonZoomImages);
            // The plus sign's two-pixel strokes cross beside the centre; the
            // circle's fill lies inside its outline.
            EXPECT_EQ(clrLine, canvas.Pixel(11, 11));
            EXPECT_EQ(clrLine, canvas.Pixel(11, 8));
            EXPECT_EQ(clrLine, canvas.Pixel(8, 11));
            EXPECT_EQ(clrFill, canvas.Pixel(6, 7));
            EXPECT_EQ(kSentinel, canvas.Pixel(0, 0));
        }
    }
}

TEST_F(RibbonLookTest, KeyTipIsUpperCaseOnTheInfoBackgroundInAFrame)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    DibCanvas lower(30, 20, kSentinel);
    DibCanvas upper(30, 20, kSentinel);
    pLook->OnDrawRibbonKeyTip(&lower.DC(), nullptr, CRect(0, 0, 30, 20), L"fo");
    pLook->OnDrawRibbonKeyTip(&upper.DC(), nullptr, CRect(0, 0, 30, 20), L"FO");
    EXPECT_EQ(0, look_test::CountDifferent(lower, upper));
    EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), lower.Pixel(0, 10));
    EXPECT_EQ(::GetSysColor(COLOR_INFOBK), lower.Pixel(2, 2));
}

TEST_F(RibbonLookTest, ApplicationButtonIsARoundFaceOrTheChosenColour)
{
    RibbonHostFrame frame;
    CZaraRibbonMainButton button;
    frame.m_wndBar.SetMainButton(&button);
    button.SetRect(CRect(0, 0, 40, 40));
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    DibCanvas canvas(40, 40, kSentinel);
    pLook->OnDrawRibbonApplicationButton(&canvas.DC(), &button);
    // An ellipse inside the rectangle less 2: corners untouched, centre filled.
    EXPECT_EQ(kSentinel, canvas.Pixel(3, 3));
    EXPECT_EQ(g.m_clrBarFace, canvas.Pixel(20, 20));
    EXPECT_TRUE(DibCanvas::Near(g.m_clrBarShadow, canvas.Pixel(20, 2), 40));

    pLook->SetRibbonMainButtonColor(RGB(200, 40, 40));
    button.m_bIsDroppedDown = TRUE;
    DibCanvas active(40, 40, kSentinel);
    pLook->OnDrawRibbonApplicationButton(&active.DC(), &button);
    // Lightened by a tenth while open.
    const COLORREF clr = active.Pixel(20, 20);
    EXPECT_GT(GetGValue(clr), 40);
    EXPECT_GE(GetRValue(clr), 200);
    button.m_bIsDroppedDown = FALSE;
    pLook->SetRibbonMainButtonColor((COLORREF)-1);
    frame.m_wndBar.SetMainButton(nullptr);
}

}  // namespace look_draw_test_unit
