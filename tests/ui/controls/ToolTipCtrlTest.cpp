// The library's tooltip: the manager that creates it by tooltip type, its
// measuring and placing on TTN_SHOW, the per-show reset on TTN_POP, and its
// painting into a DIB section.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraToolbarButton.h"
#include "CZaraTooltipManager.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "TooltipFactory.h"

#include <algorithm>
#include <vector>

namespace {

// The pretended desktop the placement tests work on. The fake functions below are plain function
// pointers that can't carry data, so they read these variables, and the fixture resets both before
// each test.
POINT g_ptCursor = {100, 100};
CRect g_rectWork(0, 0, 800, 600);

// Has the signature of GetCursorPos, so the tooltip can call it through the same pointer.
BOOL WINAPI FakeCursorPos(LPPOINT ppt)
{
    *ppt = g_ptCursor;
    return TRUE;
}

// Ignores the point it is given, so the pretended desktop has a single work area.
void FakeWorkArea(CPoint, CRect& rectWork) { rectWork = g_rectWork; }

// A tooltip whose label the test sets (a system tooltip's window text is
// the text of the tool it shows) and whose per-show data it can reach.
class TestTip : public CZaraToolTipCtrl {
public:
    using CZaraToolTipCtrl::CZaraToolTipCtrl;
    CString strLabel = L"Merge";
    CString GetLabel() override { return strLabel; }
    void SetFooterText(const CString& str) { m_strFooter = str; }
    // Lets a test choose the margins itself, so the result doesn't depend on the theme in use.
    void SetThemeMargins(CSize size) { m_sizeThemeMargins = size; }
    int RibbonImageKind() const { return m_nRibbonImageKind; }
    CZaraToolbarButton* HotButton() const { return m_pHotButton; }
    CZaraToolBar* OwnerToolBar() const { return m_pToolBar; }
};

// A stand-in ribbon: a button is its command id; its tooltip image is
// 48 x 40, of the kind the test names, drawn green.
UINT g_nRibbonCommand = 0;
int g_nRibbonDrawCalls = 0;
int g_nRibbonImageKind = 0;
// -1 says that nothing has been drawn yet, which no kind used in the tests equals.
int g_nRibbonDrawnKind = -1;
// The functions fill the table in order: command id, image size and kind, then drawing. The
// members after them stay null, so these tests run without a ribbon bar and without a call to
// forget the button.
const ZaraToolTipRibbonHooks kRibbonHooks = {
    [](const CZaraRibbonButton*) { return g_nRibbonCommand; },
    [](CZaraRibbonButton*, int& nImageKind) {
        nImageKind = g_nRibbonImageKind;
        return CSize(48, 40);
    },
    [](CZaraRibbonButton*, CDC* pDC, int nImageKind, const CRect& rect) {
        ++g_nRibbonDrawCalls;
        g_nRibbonDrawnKind = nImageKind;
        CBrush brush(RGB(0, 200, 0));
        pDC->FillRect(rect, &brush);
    },
};
// An address with no object behind it. The hooks here never read through it, so it serves for
// comparing identities alone.
CZaraRibbonButton* const kRibbonButton = reinterpret_cast<CZaraRibbonButton*>(16);

// The owner: answers the icon-size question when told to, and paints the
// icon red.
class TipOwnerWnd : public ControlsHostWnd {
public:
    CSize sizeIcon = CSize(0, 0);
    CRect rectIconDrawn = CRect(0, 0, 0, 0);
    int nDrawCalls = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_GET_TOOLTIP_IMAGE_SIZE) {
            // An empty size makes the owner answer 0, which stands for having no icon. Otherwise
            // it fills in the size lParam points to and answers 1.
            if (sizeIcon == CSize(0, 0))
                return 0;
            *reinterpret_cast<CSize*>(lParam) = sizeIcon;
            return 1;
        }
        if (message == ZARA_ON_DRAW_TOOLTIP_IMAGE) {
            ++nDrawCalls;
            // lParam points to the icon's rectangle and wParam is the DC. The rectangle is kept so
            // that a test can compare it with the expected place.
            rectIconDrawn = *reinterpret_cast<CRect*>(lParam);
            CBrush brush(RGB(255, 0, 0));
            ::FillRect((HDC)wParam, rectIconDrawn, brush);
            return 1;
        }
        return ControlsHostWnd::WindowProc(message, wParam, lParam);
    }
};

class ToolTipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes sure a look exists before a tip is measured or painted.
        CZaraVisualManager::GetInstance();
        g_ptCursor = {100, 100};
        g_rectWork = CRect(0, 0, 800, 600);
        // From here the tip asks the fakes, so its placement doesn't depend on the real mouse or
        // the real screen.
        CZaraToolTipCtrl::s_pfnGetCursorPos = FakeCursorPos;
        CZaraToolTipCtrl::s_pfnGetWorkArea = FakeWorkArea;
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"tip owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100,
                                   nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test may not have created the tip or may have destroyed it already.
        if (tip.GetSafeHwnd() != nullptr)
            tip.DestroyWindow();
        owner.DestroyWindow();
        CZaraToolTipCtrl::s_pfnGetCursorPos = ::GetCursorPos;
        CWnd::DeleteTempMap();
    }
    void Create(const CZaraToolTipParams& params)
    {
        // The record is set before the window exists, so creation can already follow it, for
        // instance with the balloon style.
        tip.SetParams(&params);
        ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP | TTS_NOPREFIX));
        // A known place and a size far too small for any content. A tip still at (40,50) was not
        // moved, and one still 10 x 10 was not measured.
        tip.SetWindowPos(nullptr, 40, 50, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // TTN_SHOW as the system sends it to the owner, reflected to the tip.
    LRESULT Notify(UINT nCode)
    {
        // The header names the tip as sender. The message goes to the owner, which has to pass it
        // back to the tip, so the tests cover that route as well.
        NMHDR hdr = {tip.GetSafeHwnd(), 0, nCode};
        return owner.SendMessage(WM_NOTIFY, 0, (LPARAM)&hdr);
    }
    CRect TipRect()
    {
        CRect rect;
        tip.GetWindowRect(rect);
        return rect;
    }
    // Measures with the font the tip is expected to use, so the tests hold no fixed text widths.
    // The old font goes back into the DC before it is released.
    static CSize TextSize(CFont& font, const CString& str)
    {
        CClientDC dc(nullptr);
        CFont* pOld = dc.SelectObject(&font);
        const CSize size = dc.GetTextExtent(str);
        dc.SelectObject(pOld);
        return size;
    }
    // The basis of the expected sizes: 6 across and 4 down at 100 percent scaling, with no padding
    // or theme margins.
    CSize Margin() const { return DpiScaleSize(CSize(6, 4)); }

    TipOwnerWnd owner;
    TestTip tip;
};

}  // namespace

TEST_F(ToolTipFixture, ALabelOnlyTipIsSizedAroundItsLabelAndLeftWhereTheSystemPutIt)
{
    Create(CZaraToolTipParams());
    // FALSE tells the system that the tip was not moved, so the system's own placement stands.
    EXPECT_EQ(FALSE, Notify(TTN_SHOW));
    const CSize sizeLabel = TextSize(g_globalData.m_fontTooltip, L"Merge");
    const CRect rect = TipRect();
    EXPECT_EQ(CPoint(40, 50), rect.TopLeft());
    // One margin on each side: a label 30 wide gives a tip of 42 at 100 percent scaling.
    EXPECT_EQ(sizeLabel.cx + 2 * Margin().cx, rect.Width());
    EXPECT_EQ(sizeLabel.cy + 2 * Margin().cy, rect.Height());
}

TEST_F(ToolTipFixture, AnEmptyDescriptionAddsNothingAndTheIconHeightCounts)
{
    CZaraToolTipParams params;
    params.m_bDrawDescription = TRUE;
    Create(params);
    owner.sizeIcon = CSize(16, 40);
    // Descriptions are switched on but the text is empty, so neither a line nor a gap may be
    // added.
    tip.SetDescription(L"");
    Notify(TTN_SHOW);
    const CSize sizeLabel = TextSize(g_globalData.m_fontTooltip, L"Merge");
    EXPECT_EQ(CSize(16, 40), tip.GetIconSizeOfShow());
    // One margin separates icon and label, and two more are the outer ones: the label's width + 16
    // + 6 + 12 at 100 percent scaling.
    EXPECT_EQ(sizeLabel.cx + 16 + Margin().cx + 2 * Margin().cx, TipRect().Width());
    // The taller of label and icon decides, so a label 13 high beside this icon gives 40 + 8 = 48.
    EXPECT_EQ(std::max<LONG>(sizeLabel.cy, 40) + 2 * Margin().cy, TipRect().Height());
}

TEST_F(ToolTipFixture, ADescriptionWrapsInItsWidthUnderABoldLabelAndAFixedWidthWidensIt)
{
    CZaraToolTipParams params;
    params.m_nMaxDescrWidth = 120;
    params.m_nPaddingX = 2;
    Create(params);
    tip.SetDescription(L"Copies\tthe documents of the source database into the target database");
    // The tab is replaced by four spaces as soon as the description is stored, not when it is
    // drawn.
    EXPECT_EQ(CString(L"Copies    the documents of the source database into the target database"),
              tip.GetDescription());
    Notify(TTN_SHOW);
    const CSize sizeLabel = TextSize(g_globalData.m_fontBold, L"Merge");
    // The padding of 2 is added to the margin on both sides, so at 100 percent scaling the tip may
    // be at most 120 + 2 * 8 = 136 wide.
    const CSize margin = Margin() + CSize(2, 0);
    const CRect rect = TipRect();
    EXPECT_LE(rect.Width(), 120 + 2 * margin.cx);
    // Several lines of description under the label, with a margin between.
    EXPECT_GT(rect.Height(), sizeLabel.cy + 3 * g_globalData.m_nTextHeight + 2 * margin.cy);

    Notify(TTN_POP);
    // Set between two shows. The short text would need far less than 400, so the width can come
    // from the fixed value alone.
    tip.m_nFixedWidth = 400;
    tip.SetDescription(L"Copies the documents");
    Notify(TTN_SHOW);
    EXPECT_EQ(400, TipRect().Width());
}

TEST_F(ToolTipFixture, PlacementAtTheWorkAreaEdgesAndAtAFixedLocation)
{
    struct Case {
        const char* name;
        CRect rectWork;
        POINT ptCursor;
        CPoint ptLocation;
        LRESULT nResult;
        int x, y;  // -1: computed from the size in the check below
    };
    // A location of (-1, -1) means that none is fixed. The third row leaves 120 pixels of height
    // with the cursor at 110, the fourth a work area that ends at 60 with the tip at 40. Both
    // force a move, and the result turns TRUE.
    const Case cases[] = {
        {"inside", CRect(0, 0, 800, 600), {100, 100}, CPoint(-1, -1), FALSE, 40, 50},
        {"fixed location", CRect(0, 0, 800, 600), {100, 100}, CPoint(70, 80), TRUE, 70, 80},
        {"bottom edge: above the cursor", CRect(0, 0, 800, 120), {100, 110}, CPoint(-1, -1), TRUE, 40, -1},
        {"right edge: at the work area's right", CRect(0, 0, 60, 600), {20, 20}, CPoint(-1, -1), TRUE, -1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rectWork = c.rectWork;
        g_ptCursor = c.ptCursor;
        // A new window for each row, so that no size or place is left from the row before.
        if (tip.GetSafeHwnd() != nullptr)
            tip.DestroyWindow();
        Create(CZaraToolTipParams());
        tip.SetLocation(c.ptLocation.x, c.ptLocation.y);
        EXPECT_EQ(c.nResult, Notify(TTN_SHOW));
        const CRect rect = TipRect();
        // In the right edge row a tip 42 wide has to start at 60 - 42 - 1 = 17.
        EXPECT_EQ(c.x >= 0 ? c.x : c.rectWork.right - rect.Width() - 1, rect.left);
        // In the bottom edge row a tip 21 high has to start at 110 - 21 - 1 = 88, so it ends just
        // above the cursor.
        EXPECT_EQ(c.y >= 0 ? c.y : c.ptCursor.y - rect.Height() - 1, rect.top);
    }
}

TEST_F(ToolTipFixture, HidingEndsTheDescriptionFooterAndLocationOfTheShow)
{
    Create(CZaraToolTipParams());
    tip.SetDescription(L"Copies the documents");
    tip.SetFooterText(L"Press F1 for help");
    tip.SetLocation(70, 80);
    Notify(TTN_SHOW);
    EXPECT_EQ(CPoint(70, 80), TipRect().TopLeft());
    EXPECT_EQ(0, Notify(TTN_POP));
    EXPECT_TRUE(tip.GetDescription().IsEmpty());
    EXPECT_TRUE(tip.GetFooter().IsEmpty());
    EXPECT_EQ(CPoint(-1, -1), tip.GetLocation());

    // Puts the tip back where the system might have placed it. The second show must leave it
    // there, which proves that the fixed location doesn't outlive the first.
    tip.SetWindowPos(nullptr, 40, 50, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(FALSE, Notify(TTN_SHOW));
    EXPECT_EQ(CPoint(40, 50), TipRect().TopLeft());
}

TEST_F(ToolTipFixture, ABalloonIsLeftToTheSystem)
{
    CZaraToolTipParams params;
    params.m_bBallonTooltip = TRUE;
    Create(params);
    EXPECT_NE(0u, tip.GetStyle() & TTS_BALLOON);
    const CRect rectBefore = TipRect();
    EXPECT_EQ(0, Notify(TTN_SHOW));
    // The tip keeps the 10 x 10 it was given after creation, so no measuring of the library's took
    // place.
    EXPECT_EQ(rectBefore, TipRect());

    // Switching the record back takes the balloon style away.
    tip.SetParams(nullptr);
    EXPECT_EQ(0u, tip.GetStyle() & TTS_BALLOON);
}

TEST_F(ToolTipFixture, DelayTimesGoToTheWindowAndBackToTheSystemsWhenTheRecordDropsThem)
{
    ASSERT_TRUE(tip.Create(&owner, TTS_ALWAYSTIP));
    // Read before any record is set, so this is the system's own delay, the value to come back to
    // at the end.
    const int nSystemAutoPop = tip.GetDelayTime(TTDT_AUTOPOP);
    CZaraToolTipParams params;
    params.m_nDelayAutoPop = 7000;
    params.m_nDelayInitial = 123;
    // The window already exists here, so the new delays have to reach it at once and not at the
    // next creation.
    tip.SetParams(&params);
    EXPECT_EQ(7000, tip.GetDelayTime(TTDT_AUTOPOP));
    EXPECT_EQ(123, tip.GetDelayTime(TTDT_INITIAL));
    tip.SetParams(nullptr);
    EXPECT_EQ(nSystemAutoPop, tip.GetDelayTime(TTDT_AUTOPOP));
}

TEST_F(ToolTipFixture, PaintingAnOwnerIconTheLabelAndAGradientBackground)
{
    CZaraToolTipParams params;
    // The colours are chosen so that each part can be recognised: red for the icon, purple for the
    // border, blue to green for the fill and black for the text.
    params.m_clrFill = RGB(0, 0, 255);
    params.m_clrFillGradient = RGB(0, 255, 0);
    params.m_clrText = RGB(0, 0, 0);
    params.m_clrBorder = RGB(128, 0, 128);
    Create(params);
    owner.sizeIcon = CSize(16, 16);
    // Showing measures the icon and the text, and the drawing below uses those sizes, so the
    // notification has to come first.
    Notify(TTN_SHOW);
    const CRect rect = TipRect();
    DibCanvas canvas(rect.Width(), rect.Height());
    ASSERT_TRUE(canvas.IsValid());
    // Called directly on a canvas of the tip's size, so the result can't be hidden by other
    // windows.
    tip.DrawTip(&canvas.DC());

    // The icon's place: the text rectangle's top-left, 16 x 16.
    const CRect rectIcon(Margin().cx, Margin().cy, Margin().cx + 16, Margin().cy + 16);
    EXPECT_EQ(1, owner.nDrawCalls);
    EXPECT_EQ(rectIcon, owner.rectIconDrawn);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(rectIcon.left + 8, rectIcon.top + 8));
    // The border in its colour all round.
    EXPECT_EQ(RGB(128, 0, 128), canvas.Pixel(0, rect.Height() / 2));
    EXPECT_EQ(RGB(128, 0, 128), canvas.Pixel(rect.Width() - 1, rect.Height() / 2));
    // The label starts right of the icon and its margin: nothing dark before.
    const int xLabel = rectIcon.right + Margin().cx;
    int nDarkBefore = 0, nDarkAfter = 0;
    for (int y = 1; y < rect.Height() - 1; y++)
        for (int x = 1; x < rect.Width() - 1; x++) {
            const COLORREF clr = canvas.Pixel(x, y);
            // Pure red, blue and green each add up to 255, the border to 256 and the gradient
            // stays near that. A sum below 120 can therefore come from the black label alone.
            if (GetRValue(clr) + GetGValue(clr) + GetBValue(clr) < 120)
                (x < xLabel ? nDarkBefore : nDarkAfter)++;
        }
    EXPECT_EQ(0, nDarkBefore);
    EXPECT_GT(nDarkAfter, 10);
    // A vertical gradient at 90 degrees: rows change, columns do not.
    const COLORREF clrTop = canvas.Pixel(rect.Width() - 3, 1);
    const COLORREF clrBottom = canvas.Pixel(rect.Width() - 3, rect.Height() - 2);
    EXPECT_NE(clrTop, clrBottom);
    EXPECT_EQ(clrTop, canvas.Pixel(rect.Width() - 4, 1));
    // Neither end of the gradient has any red, and green and blue together stay near 255 all the
    // way.
    EXPECT_EQ(0, GetRValue(clrTop));
    EXPECT_GT(GetGValue(clrTop) + GetBValue(clrTop), 200);
}

TEST_F(ToolTipFixture, SolidFillSeparatorFooterLineAndCutCorners)
{
    CZaraToolTipParams params;
    params.m_clrFill = RGB(255, 255, 224);
    params.m_clrBorder = RGB(0, 0, 160);
    params.m_bDrawSeparator = TRUE;
    Create(params);
    tip.SetDescription(L"Copies the documents");
    tip.SetFooterText(L"Press F1 for help");
    Notify(TTN_SHOW);
    // Set after the show, when the tip's size is already settled, so the margins matter for the
    // painting alone.
    tip.SetThemeMargins(CSize(6, 6));
    const CRect rect = TipRect();
    DibCanvas canvas(rect.Width(), rect.Height());
    tip.DrawTip(&canvas.DC());

    EXPECT_EQ(RGB(255, 255, 224), canvas.Pixel(rect.Width() / 2, 2));
    // Rows drawn across in the border colour: the separator above the
    // description and the footer line (inset by 5).
    std::vector<int> rowsInBorderColour;
    // A row counts when it is in the border colour at the middle and at x = 5 but not at x = 4 (at
    // 100 percent scaling). That finds the footer line by its inset; the separator starts further
    // right, at the margin of 6, and is left out.
    for (int y = 2; y < rect.Height() - 2; y++)
        if (canvas.Pixel(rect.Width() / 2, y) == RGB(0, 0, 160) &&
            canvas.Pixel(DpiScaleValue(5), y) == RGB(0, 0, 160) &&
            canvas.Pixel(DpiScaleValue(5) - 1, y) != RGB(0, 0, 160))
            rowsInBorderColour.push_back(y);
    EXPECT_EQ(1u, rowsInBorderColour.size());  // the footer line
    // Here both lines are crossed: at 100 percent scaling the two points are 8 and 28, past the
    // start of either line.
    const int xSeparator = Margin().cx + 2;
    int nSeparatorRows = 0;
    for (int y = 2; y < rect.Height() - 2; y++)
        if (canvas.Pixel(xSeparator, y) == RGB(0, 0, 160) && canvas.Pixel(xSeparator + 20, y) == RGB(0, 0, 160))
            nSeparatorRows++;
    EXPECT_EQ(2, nSeparatorRows);  // the separator and the footer line

    if (!g_globalData.m_bIsWin8OrLater) {
        // Corners cut by half the theme margins: the corner pixel stays bare.
        EXPECT_NE(RGB(0, 0, 160), canvas.Pixel(0, 0));
        // Half of 6 is 3, so the top border runs again from x = 3.
        EXPECT_EQ(RGB(0, 0, 160), canvas.Pixel(3, 0));
    } else {
        // On these systems the corners are not cut, whatever the theme margins say.
        EXPECT_EQ(RGB(0, 0, 160), canvas.Pixel(0, 0));
    }
}

TEST(TooltipManagerTest, CreatesTheRegisteredClassWithItsParametersAndPassesDescriptions)
{
    ASSERT_TRUE(CZaraTooltipManager::Install());
    // Installing has to plug the manager into the factory too, because the tips below are created
    // through the factory.
    ASSERT_EQ(CZaraTooltipManager::GetInstance(), TooltipFactory::GetManager());
    CZaraTooltipManager* pManager = CZaraTooltipManager::GetInstance();
    CZaraToolTipParams params;
    params.m_nMaxDescrWidth = 321;
    // The type is a bit mask, and one call may register several types: 0x40 | 0x1 covers the types
    // with index 6 and 0.
    pManager->SetTooltipParams(0x40 | 0x1, RUNTIME_CLASS(CZaraToolTipCtrl), &params);
    CZaraToolTipParams balloon;
    balloon.m_bBallonTooltip = TRUE;
    pManager->SetTooltipParams(0x2, nullptr, &balloon);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    CToolTipCtrl* pTip = nullptr;
    // Asks for just one of the two types registered together, so the mask must have been split
    // into its bits.
    ASSERT_TRUE(TooltipFactory::Create(pTip, &owner, 0x40));
    ASSERT_TRUE(pTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)));
    auto* pLibraryTip = static_cast<CZaraToolTipCtrl*>(pTip);
    // 321 is an unusual width, so finding it shows that the tip was given this record and not a
    // default one.
    EXPECT_EQ(321, pLibraryTip->GetParams().m_nMaxDescrWidth);
    EXPECT_EQ(0u, pTip->GetStyle() & WS_BORDER);
    // The manager remembers the owner by its window handle while the tip lives; the list has to be
    // empty again after Destroy.
    EXPECT_TRUE(pManager->GetOwners().Find(owner.GetSafeHwnd()) != nullptr);

    TOOLINFO ti = {};
    // The label goes into the TOOLINFO and the description into the tip. The text in ti.lpszText
    // belongs to the caller, who releases it with free.
    TooltipFactory::SetText(&ti, pTip, 0x40, L"Merge", L"Copies\tdocuments");
    EXPECT_STREQ(L"Merge", ti.lpszText);
    free(ti.lpszText);
    EXPECT_EQ(CString(L"Copies    documents"), pLibraryTip->GetDescription());
    TooltipFactory::Destroy(pTip);
    EXPECT_TRUE(pManager->GetOwners().IsEmpty());

    // A type without a class gets a plain tooltip; the balloon type says so.
    ASSERT_TRUE(TooltipFactory::Create(pTip, &owner, 0x2));
    EXPECT_FALSE(pTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)));
    // IsBalloon takes the index of the type and not its bit: 0x2 is index 1. Index 6 was
    // registered with an ordinary record, and 14 lies past the last type.
    EXPECT_TRUE(pManager->IsBalloon(1));
    EXPECT_FALSE(pManager->IsBalloon(6));
    EXPECT_FALSE(pManager->IsBalloon(14));
    TooltipFactory::Destroy(pTip);

    // A class that is no tooltip is refused, and so is a type index past the
    // last.
    pManager->SetTooltipParams(0x8, RUNTIME_CLASS(CObject));
    EXPECT_FALSE(TooltipFactory::Create(pTip, &owner, 0x8));
    // A refused request must also leave the pointer null, so that the caller has nothing to
    // destroy.
    EXPECT_EQ(nullptr, pTip);
    EXPECT_FALSE(pManager->CreateToolTipObject(pTip, 14));

    owner.DestroyWindow();
    CZaraTooltipManager::Uninstall();
    EXPECT_EQ(nullptr, TooltipFactory::GetManager());
}

// A workspace that owns the tooltip manager takes it along when it goes;
// one that does not leaves it plugged in.
TEST(TooltipManagerTest, AWorkspaceDeletesTheManagerOnlyWhenItOwnsIt)
{
    for (BOOL bOwned : {FALSE, TRUE}) {
        ASSERT_TRUE(CZaraTooltipManager::Install());
        {
            // Lives in a block of its own, so its destructor has run before the checks below.
            CZaraWorkspace workspace;
            workspace.m_bTooltipManagerOwned = bOwned;
        }
        if (bOwned) {
            EXPECT_EQ(nullptr, CZaraTooltipManager::GetInstance());
            EXPECT_EQ(nullptr, TooltipFactory::GetManager());
        } else {
            ASSERT_NE(nullptr, CZaraTooltipManager::GetInstance());
            EXPECT_EQ(CZaraTooltipManager::GetInstance(), TooltipFactory::GetManager());
        }
        // Runs in both rounds, so in the owned one it is called when the manager is already gone.
        CZaraTooltipManager::Uninstall();
    }
}

TEST_F(ToolTipFixture, ARibbonButtonKeepsItsFooterOnlyWithARealCommand)
{
    CZaraToolTipCtrl::SetRibbonHooks(&kRibbonHooks);
    const struct {
        const char* name;
        CZaraRibbonButton* pButton;
        LPCWSTR lpszFooter;
        UINT nID;
        BOOL bKept;
    } cases[] = {
        {"command", kRibbonButton, L"Press F1", 40001, TRUE},
        {"no command", kRibbonButton, L"Press F1", 0, FALSE},
        {"command -1", kRibbonButton, L"Press F1", (UINT)-1, FALSE},
        {"no text", kRibbonButton, nullptr, 40001, FALSE},
        {"no button", nullptr, L"Press F1", 40001, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An old text to start from: a footer that isn't accepted has to be cleared and may not
        // just stay as it was.
        tip.SetFooterText(L"old");
        g_nRibbonCommand = c.nID;
        tip.SetRibbonButton(c.pButton, c.lpszFooter);
        EXPECT_EQ(c.pButton, tip.GetRibbonButton());
        EXPECT_EQ(c.bKept ? CString(L"Press F1") : CString(), tip.GetFooter());
    }
    CZaraToolTipCtrl::SetRibbonHooks(nullptr);
}

TEST_F(ToolTipFixture, ARibbonButtonMeasuresAndDrawsItsImage)
{
    const ZaraToolTipRibbonHooks* pOld = CZaraToolTipCtrl::GetRibbonHooks();
    // Puts the former hooks back when the test ends, also after an assertion that returns early,
    // since the hooks are shared by all tips.
    ScopedRestore restore([pOld] { CZaraToolTipCtrl::SetRibbonHooks(pOld); });
    CZaraToolTipCtrl::SetRibbonHooks(&kRibbonHooks);
    Create(CZaraToolTipParams());
    g_nRibbonCommand = 40001;
    // The kind is the button's own number, kept whole for the drawing.
    for (int nKind : {1, 2, 7}) {
        SCOPED_TRACE(nKind);
        // The counters are globals that the hooks write to, so each round starts them afresh.
        g_nRibbonDrawCalls = 0;
        g_nRibbonDrawnKind = -1;
        g_nRibbonImageKind = nKind;
        tip.SetRibbonButton(kRibbonButton, nullptr);
        Notify(TTN_SHOW);
        // The owner's size is still empty here, so the 48 x 40 can come from the ribbon hook
        // alone.
        EXPECT_EQ(CSize(48, 40), tip.GetIconSizeOfShow());
        EXPECT_EQ(nKind, tip.RibbonImageKind());
        const CRect rect = TipRect();
        DibCanvas canvas(rect.Width(), rect.Height());
        tip.DrawTip(&canvas.DC());
        EXPECT_EQ(1, g_nRibbonDrawCalls);
        EXPECT_EQ(nKind, g_nRibbonDrawnKind) << "the kind of the measuring comes back";
        // The middle of the image: it starts at the margin, so at 100 percent scaling this is (6 +
        // 24, 4 + 20) = (30, 24).
        EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(Margin().cx + 24, Margin().cy + 20));
        Notify(TTN_POP);
        // Hiding the tip forgets the button and the kind, so the next round has to set the button
        // again.
        EXPECT_EQ(nullptr, tip.GetRibbonButton());
        EXPECT_EQ(0, tip.RibbonImageKind());
    }
}

TEST_F(ToolTipFixture, DescriptionWidthsFollowTheImageSize)
{
    CZaraToolTipParams params;
    params.m_nMaxDescrWidth = 300;
    Create(params);
    tip.m_nMaxDescrWidth = 150;
    // Stays at 250 in all three rows; only the maximum for small images is changed by the loop.
    tip.m_nMaxDescrWidthLarge = 250;
    const CString strLong = L"Copies the documents of the source database into the target database and keeps "
                            L"the response hierarchy of every copied document";
    CClientDC dc(nullptr);
    const struct {
        const char* name;
        CSize sizeIcon;
        int nMaxSmall;
        int nMaxDescriptionWidth;
        int nLimit;
    } cases[] = {
        {"small image: its maximum less the image part", CSize(16, 16), 150, 150, 150 - 16 - Margin().cx},
        {"large image: the record's maximum", CSize(48, 48), 150, 250, 300},
        {"no maximum: the record's", CSize(16, 16), 0, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tip.m_nMaxDescrWidth = c.nMaxSmall;
        owner.sizeIcon = c.sizeIcon;
        tip.SetDescription(strLong);
        Notify(TTN_SHOW);
        EXPECT_EQ(c.nMaxDescriptionWidth, tip.GetMaxDescriptionWidth());
        // TRUE asks for measuring without drawing. The rectangle is just 10 wide, so the width
        // that comes back is decided by the limit.
        const CSize size = tip.OnDrawDescription(&dc, CRect(0, 0, 10, 10), TRUE);
        EXPECT_LE(size.cx, c.nLimit);
        // Guards against a limit that is far too small, which the check above would let pass.
        // Wrapping at words may leave up to 60 pixels unused.
        EXPECT_GT(size.cx, c.nLimit - 60) << "the text fills most of the limit";
        EXPECT_GT(size.cy, g_globalData.m_nTextHeight) << "wrapped";
        // A wider rectangle than the limit is kept.
        EXPECT_GE(tip.OnDrawDescription(&dc, CRect(0, 0, 600, 10), TRUE).cx, 300);
        Notify(TTN_POP);
    }
}

TEST_F(ToolTipFixture, LabelsShowTabsAsSpacesAndBoldOnlyOverAShownDescription)
{
    CZaraToolTipParams params;
    params.m_bDrawDescription = FALSE;
    Create(params);
    tip.strLabel = L"Merge\tnow";
    tip.SetDescription(L"Copies the documents");
    CClientDC dc(nullptr);
    // The expected text has four spaces where the label has its tab.
    const CSize sizeRegular = TextSize(g_globalData.m_fontTooltip, L"Merge    now");
    EXPECT_EQ(sizeRegular, tip.OnDrawLabel(&dc, CRect(0, 0, 300, 40), TRUE)) << "no description shown: regular";
    // The text is set, but the record switches descriptions off, so it takes no room.
    EXPECT_EQ(CSize(0, 0), tip.OnDrawDescription(&dc, CRect(0, 0, 300, 40), TRUE));

    params.m_bDrawDescription = TRUE;
    tip.SetParams(&params);
    LOGFONT lf = {};
    g_globalData.m_fontTooltip.GetLogFont(&lf);
    // Changes nothing but the weight, so the expected bold label has the face and height of the
    // tooltip font.
    lf.lfWeight = FW_BOLD;
    CFont fontBold;
    fontBold.CreateFontIndirect(&lf);
    EXPECT_EQ(TextSize(fontBold, L"Merge    now"), tip.OnDrawLabel(&dc, CRect(0, 0, 300, 40), TRUE));

    // A label with a line break is measured as lines.
    tip.strLabel = L"Merge\nnow";
    const CSize sizeLines = tip.OnDrawLabel(&dc, CRect(0, 0, 300, 40), TRUE);
    // Two lines of text need at least twice the height of one, and the longer of the two is
    // narrower than both words on one line.
    EXPECT_GE(sizeLines.cy, 2 * TextSize(fontBold, L"Merge").cy);
    EXPECT_LT(sizeLines.cx, TextSize(fontBold, L"Merge now").cx);
}

TEST_F(ToolTipFixture, AFooterIconTakesASmallIconAndTwoMargins)
{
    CZaraToolTipParams params;
    // A shared system icon, which must not be destroyed by the program.
    params.m_hIconFooter = ::LoadIcon(nullptr, IDI_INFORMATION);
    Create(params);
    tip.SetFooterText(L"Press F1 for help");
    Notify(TTN_SHOW);
    CClientDC dc(nullptr);
    const CSize sizeText = TextSize(g_globalData.m_fontTooltip, L"Press F1 for help");
    const CSize size = tip.OnDrawFooter(&dc, CRect(0, 0, 400, 30), TRUE);
    // The small icon and a margin on each side of it stand before the text: 16 + 12 + the text's
    // width with a 16 pixel icon at 100 percent scaling.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSMICON) + 2 * Margin().cx + sizeText.cx, size.cx);
    // The icon doesn't add to the height; the text alone decides it.
    EXPECT_EQ(sizeText.cy, size.cy);

    tip.SetFooterText(L"");
    // Without text the icon is left out as well, so the footer takes no room at all.
    EXPECT_EQ(CSize(0, 0), tip.OnDrawFooter(&dc, CRect(0, 0, 400, 30), TRUE));
}

namespace {

// A ribbon tip at a fixed place that does not fit below goes above its
// ribbon bar, not above the cursor; hiding it tells the bar to forget it.
HWND g_hwndRibbonBar = nullptr;
// Collects the button of each call to forget it, so that both the number of calls and the button
// can be checked.
std::vector<CZaraRibbonButton*> g_forgotten;
// Unlike the first table, this one has no drawing function, as the test paints nothing, but it
// names the bar's window and records the forgotten buttons.
const ZaraToolTipRibbonHooks kRibbonBarHooks = {
    [](const CZaraRibbonButton*) { return 40001u; },
    [](CZaraRibbonButton*, int& nImageKind) {
        nImageKind = 1;
        return CSize(16, 16);
    },
    nullptr,
    [](CZaraRibbonButton*) { return g_hwndRibbonBar; },
    [](CZaraRibbonButton* pButton) { g_forgotten.push_back(pButton); },
};

TEST_F(ToolTipFixture, ARibbonTipAtTheBottomGoesAboveItsRibbonBar)
{
    const ZaraToolTipRibbonHooks* pOld = CZaraToolTipCtrl::GetRibbonHooks();
    ScopedRestore restore([pOld] { CZaraToolTipCtrl::SetRibbonHooks(pOld); });
    CZaraToolTipCtrl::SetRibbonHooks(&kRibbonBarHooks);
    CWnd bar;
    // The top of the bar is at y = 300; the tip's expected place is derived from it.
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"ribbon bar", WS_POPUP, 0, 300, 400, 120, nullptr, nullptr));
    g_hwndRibbonBar = bar.GetSafeHwnd();
    g_forgotten.clear();
    g_rectWork = CRect(0, 0, 800, 600);
    // Ten pixels above the bottom of the work area, so a tip near the cursor has no room below it.
    g_ptCursor = {100, 590};
    struct Case {
        const char* name;
        CZaraRibbonButton* pButton;
        CPoint ptLocation;
        bool bAboveBar;
    };
    // A ribbon button and a fixed place are both needed to go above the bar. The second row has
    // only the button and the third only the place, and both go above the cursor instead.
    const Case cases[] = {
        {"ribbon button at a fixed place", kRibbonButton, CPoint(50, 580), true},
        {"ribbon button, placed by the system", kRibbonButton, CPoint(-1, -1), false},
        {"no ribbon button", nullptr, CPoint(50, 580), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (tip.GetSafeHwnd() != nullptr)
            tip.DestroyWindow();
        Create(CZaraToolTipParams());
        tip.SetRibbonButton(c.pButton, nullptr);
        tip.SetLocation(c.ptLocation.x, c.ptLocation.y);
        EXPECT_EQ(TRUE, Notify(TTN_SHOW));
        const CRect rect = TipRect();
        // With a tip 24 high, the first row expects 300 - 24 = 276, touching the bar's top. The
        // others expect 590 - 24 - 1 = 565.
        EXPECT_EQ(c.bAboveBar ? 300 - rect.Height() : g_ptCursor.y - rect.Height() - 1, rect.top);
        // Drops calls made while the tip was set up or shown, so that the list holds those of the
        // hiding alone.
        g_forgotten.clear();
        Notify(TTN_POP);
        // One call with the row's own button, and none when the tip had no ribbon button.
        EXPECT_EQ(c.pButton != nullptr ? std::vector<CZaraRibbonButton*>{c.pButton}
                                       : std::vector<CZaraRibbonButton*>{},
                  g_forgotten);
    }
    bar.DestroyWindow();
    g_hwndRibbonBar = nullptr;
}

}  // namespace

namespace {

// A toolbar with images of its own: every button shows red.
// Adds one 16 x 15 image of one colour to a list.
void AddSolidImage(CZaraToolBarImages& images, COLORREF clr)
{
    images.SetImageSize(CSize(16, 15));
    CBitmap bmp;
    CClientDC dcScreen(nullptr);
    // Made from the screen DC on purpose: a fresh memory DC holds a monochrome bitmap, and a
    // bitmap compatible with it would lose the colour.
    bmp.CreateCompatibleBitmap(&dcScreen, 16, 15);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 16, 15, clr);
    // The bitmap leaves the DC before it is added, because it can't be selected into a second DC
    // while it is still in this one.
    dc.SelectObject(pOld);
    images.AddImage((HBITMAP)bmp.GetSafeHandle());
}

class OwnImagesToolBar : public CZaraToolBar {
public:
    OwnImagesToolBar() { AddSolidImage(m_ownImages, RGB(220, 0, 0)); }
    // Replaces whatever list the caller passed in. The tip has to ask through this function to get
    // the red image.
    void GetButtonImageList(CZaraToolbarButton*, CZaraToolBarImages*& pImages) override { pImages = &m_ownImages; }
    CZaraToolBarImages m_ownImages;
};

// The tip of a toolbar button draws the button's image as the toolbar
// supplies it.
TEST_F(ToolTipFixture, AToolbarButtonsTipDrawsTheImageTheToolbarSupplies)
{
    OwnImagesToolBar bar;
    ASSERT_TRUE(bar.Create(&owner, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 35));
    bar.InsertButton(new CZaraToolbarButton(40001, 0, L"Merge"));
    bar.SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    // The button has no usable rectangle before the layout, and the cursor is placed from that
    // rectangle.
    bar.AdjustLayout();
    CRect rectButton = bar.GetButton(0)->m_rect;
    ASSERT_FALSE(rectButton.IsRectEmpty());
    bar.ClientToScreen(rectButton);
    // In screen coordinates, as the real cursor function would report it.
    g_ptCursor = rectButton.CenterPoint();

    CZaraToolTipParams params;
    // A tip of its own, because the fixture's helper creates its tip for the fixture's window and
    // here the creator must be the toolbar.
    TestTip barTip(&params);
    // Windows makes the top-level frame the popup's owner; the tip still
    // belongs to the toolbar that created it.
    ASSERT_TRUE(barTip.Create(&bar, TTS_ALWAYSTIP | TTS_NOPREFIX));
    ASSERT_EQ(&bar, barTip.OwnerToolBar());
    barTip.SetDescription(L"Merges the documents");  // finds the button under the cursor
    ASSERT_EQ(bar.GetButton(0), barTip.HotButton());
    ASSERT_EQ(1, bar.m_ownImages.GetCount());
    DibCanvas canvas(24, 24, RGB(255, 255, 255));
    // Draws into the top-left 16 x 15 of the canvas, so the pixel checked next, (8,7), is the
    // middle of the image.
    EXPECT_TRUE(barTip.OnDrawIcon(&canvas.DC(), CRect(0, 0, 16, 15)));
    EXPECT_EQ(RGB(220, 0, 0), canvas.Pixel(8, 7));
    barTip.DestroyWindow();
    bar.DestroyWindow();
}

// A user button's tip shows the user image the bar draws: the scaled copy
// of the user images when there is one, else the user images themselves.
TEST_F(ToolTipFixture, AUserButtonsTipDrawsTheUserImageTheBarDraws)
{
    CZaraToolBarImages userImages;
    AddSolidImage(userImages, RGB(0, 0, 200));
    // The user images are a static pointer shared by all toolbars. The local list is declared
    // before this guard, so the pointer is put back before the list goes.
    ScopedValue<CZaraToolBarImages*> userList(CZaraToolBar::m_pUserImages, &userImages);
    // The scaled copy is static as well, so it is emptied when the test ends and the next one
    // finds none.
    ScopedRestore<void (*)()> scaledCopy([] { CZaraToolBar::m_UserImages.Clear(); });

    CZaraToolBar bar;
    ASSERT_TRUE(bar.Create(&owner, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 36));
    // TRUE marks the button as a user button, whose image comes from the user images and not from
    // the toolbar's own.
    bar.InsertButton(new CZaraToolbarButton(40002, 0, L"Mine", TRUE));
    bar.SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.AdjustLayout();
    CRect rectButton = bar.GetButton(0)->m_rect;
    bar.ClientToScreen(rectButton);
    g_ptCursor = rectButton.CenterPoint();
    CZaraToolTipParams params;
    TestTip barTip(&params);
    ASSERT_TRUE(barTip.Create(&bar, TTS_ALWAYSTIP | TTS_NOPREFIX));

    const struct {
        COLORREF clrScaledCopy;  // -1: no scaled copy
        COLORREF clrSeen;
    } cases[] = {
        {(COLORREF)-1, RGB(0, 0, 200)},
        {RGB(0, 160, 0), RGB(0, 160, 0)},
    };
    for (const auto& c : cases) {
        // Emptied at the start of each row, so the first row really has no scaled copy and its tip
        // must fall back to the blue image.
        CZaraToolBar::m_UserImages.Clear();
        if (c.clrScaledCopy != (COLORREF)-1)
            AddSolidImage(CZaraToolBar::m_UserImages, c.clrScaledCopy);
        // Looks the button up under the cursor again, so each row starts with a known hot button.
        barTip.SetDescription(L"Runs my tool");
        ASSERT_EQ(bar.GetButton(0), barTip.HotButton());
        DibCanvas canvas(24, 24, RGB(255, 255, 255));
        EXPECT_TRUE(barTip.OnDrawIcon(&canvas.DC(), CRect(0, 0, 16, 15)));
        EXPECT_EQ(c.clrSeen, canvas.Pixel(8, 7)) << "scaled copy " << c.clrScaledCopy;
    }
    // The tip goes before the toolbar that created it.
    barTip.DestroyWindow();
    bar.DestroyWindow();
}

}  // namespace
