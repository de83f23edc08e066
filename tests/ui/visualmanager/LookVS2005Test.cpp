// The Visual Studio 2005 look: the auto-hide button outline for each edge,
// shortened toolbar separators, docking captions and the fills of open
// menu buttons, in a known colour scheme.

#include "BarsToolbarsTestSupport.h"
#include "CZaraDrawManager.h"
#include "CZaraVisualManagerVS2005.h"
#include "Look2003TestSupport.h"
#include "LookTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookTabsTable.h"
#include "ZaraColorMath.h"
#include "afxres.h"

#include <vssym32.h>

#include <functional>
#include <utility>
#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookvs2005_test_unit {

using looks_test::StandInWnd;
using looks_test::TestBar;
using looks_test::TestButton;

namespace {

using CSchemeLookVS2005 = CSchemeLookOf<CZaraVisualManagerVS2005>;

std::vector<CPoint> Outline(CZaraVisualManagerVS2005& vm, const CRect& rect, DWORD dwAlignment)
{
    LPPOINT lpPoints = nullptr;
    const int n = vm.CreateAutoHideButtonOutline(rect, dwAlignment, lpPoints);
    std::unique_ptr<POINT[]> owned(lpPoints);
    std::vector<CPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back(CPoint(lpPoints[i]));
    return points;
}

// The theme's combo box border, the one colour this look asks the theme.
const COLORREF kComboBorder = RGB(17, 83, 141);
const HTHEME kFakeTheme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(0x5A5A));

HRESULT WINAPI ComboBorderColor(HTHEME hTheme, int nPart, int nState, int nProp, COLORREF* pColor)
{
    if (hTheme != kFakeTheme || nPart != 5 || nState != 0 || nProp != TMT_BORDERCOLOR)
        return E_FAIL;
    *pColor = kComboBorder;
    return S_OK;
}

class LookVS2005 : public looks_test::LookTest {
protected:
    void SetUp() override
    {
        looks_test::LookTest::SetUp();
        looks_test::PrepareGlyphs();
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    }

    look_test::DistinctColors m_colors;
    CSchemeLookVS2005 m_vm;
};

}  // namespace

// The plain outline: built for a button under the bar, mirrored for one at
// the bottom edge, transposed for one at the left edge.
TEST_F(LookVS2005, PlainAutoHideOutlinePerEdge)
{
    const std::vector<CPoint> top = {{0, 0}, {0, 17}, {2, 19}, {97, 19}, {99, 17}, {99, 0}};
    EXPECT_EQ(top, Outline(m_vm, CRect(0, 0, 100, 20), CBRS_ALIGN_TOP));
    const std::vector<CPoint> bottom = {{0, 20}, {0, 2}, {2, 0}, {97, 0}, {99, 2}, {99, 20}};
    EXPECT_EQ(bottom, Outline(m_vm, CRect(0, 0, 100, 20), CBRS_ALIGN_BOTTOM));
    const std::vector<CPoint> left = {{0, 0}, {17, 0}, {19, 2}, {19, 97}, {17, 99}, {0, 99}};
    EXPECT_EQ(left, Outline(m_vm, CRect(0, 0, 20, 100), CBRS_ALIGN_LEFT));
    const std::vector<CPoint> right = {{20, 0}, {2, 0}, {0, 2}, {0, 97}, {2, 99}, {20, 99}};
    EXPECT_EQ(right, Outline(m_vm, CRect(0, 0, 20, 100), CBRS_ALIGN_RIGHT));
}

// The rounded outline runs down the left side and back up the right, from
// the top corners, and stays inside the button.
TEST_F(LookVS2005, RoundedAutoHideOutlineStaysInside)
{
    CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = TRUE;
    const std::vector<CPoint> points = Outline(m_vm, CRect(0, 0, 60, 20), CBRS_ALIGN_TOP);
    CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = FALSE;
    ASSERT_GT(points.size(), 6u);
    EXPECT_EQ(CPoint(0, 0), points.front());
    EXPECT_EQ(CPoint(60, 0), points.back());
    for (const CPoint& pt : points) {
        EXPECT_GE(pt.x, 0);
        EXPECT_LE(pt.x, 60);
        EXPECT_GE(pt.y, 0);
        EXPECT_LE(pt.y, 19);
    }
    EXPECT_FALSE(m_vm.IsAutoHideButtonFlat());
}

// A toolbar separator 30 pixels long is drawn 18 pixels long, 6 in.
TEST_F(LookVS2005, ToolbarSeparatorsLoseAFifthAtEachEnd)
{
    StandInWnd toolbar("CZaraToolBar");
    TestBar bar;
    bar.pWnd = &toolbar;
    DibCanvas canvas(10, 30, kSentinel);
    m_vm.OnDrawSeparator(&canvas.DC(), bar.Bar(), CRect(0, 0, 10, 30), TRUE);
    EXPECT_EQ(CRect(5, 6, 6, 24), look_test::BoundsNot(canvas, kSentinel));
}

// Docking captions in a known scheme: the active one a highlight gradient
// with highlight text, an inactive one a flat fill whose text follows its
// lightness; outside the schemes the caption colours.
TEST_F(LookVS2005, DockingCaptions)
{
    const CRect rect(0, 0, 40, 19);
    DibCanvas canvas(40, 20, kSentinel);
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), m_vm.OnFillBarCaption(&canvas.DC(), nullptr, TRUE, rect, CRect()));
    EXPECT_TRUE(DibCanvas::Near(clrHighlight, canvas.Pixel(20, 19), 6));  // one row below the caption too

    // The fill is the pane gradient's dark end, a little darker.
    m_vm.m_clrDockGradientStart = RGB(250, 250, 250);
    m_vm.m_clrDockGradientEnd = RGB(60, 60, 60);
    const COLORREF clrLight = m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect());
    EXPECT_EQ(RGB(0, 0, 0), clrLight);
    EXPECT_EQ(ScaleColorPercent(RGB(250, 250, 250), 87), canvas.Pixel(20, 10));
    std::swap(m_vm.m_clrDockGradientStart, m_vm.m_clrDockGradientEnd);
    EXPECT_EQ(RGB(255, 255, 255), m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect()));
    EXPECT_EQ(ScaleColorPercent(RGB(60, 60, 60), 87), canvas.Pixel(20, 10));
    EXPECT_TRUE(look_test::IsFrame(canvas, CRect(0, 0, 40, 20), g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow));

    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNonStandard);
    EXPECT_EQ(g_globalData.m_clrInactiveCaptionText,
              m_vm.OnFillBarCaption(&canvas.DC(), nullptr, FALSE, rect, CRect()));
    EXPECT_EQ(look_test::BrushColor(g_globalData.m_brInactiveCaption), canvas.Pixel(20, 10));
}

// In the blue scheme a menu-bar button with its menu open is filled with
// its own colour, which joins it to the menu.
TEST_F(LookVS2005, OpenMenuButtonsTakeTheirOwnFill)
{
    TestButton button("CZaraToolbarMenuButton");
    button.m_bDroppedDown = TRUE;
    DibCanvas canvas(20, 20, kSentinel);
    m_vm.OnFillHighlightedArea(&canvas.DC(), CRect(0, 0, 20, 20), &m_vm.m_brHighlight, button.Button());
    EXPECT_TRUE(look_test::AllColor(canvas, CRect(0, 0, 20, 20), look_test::BrushColor(m_vm.m_brDroppedMenuButton)));
    EXPECT_EQ(look_test::BrushColor(m_vm.m_brDroppedMenuButton), ScaleColorPercent(m_vm.m_clrBarBackground, 107));
}

namespace {

// A tab window with one tab as its table reports it, recording the colours
// the look lends the tab while it draws.
struct VS2005Tabs {
    int nStyle = 0;
    BOOL bDialog = FALSE;
    COLORREF clrBack = (COLORREF)-1;
    COLORREF clrText = RGB(1, 2, 3);
    std::vector<COLORREF> backs, texts;
    const CZaraBaseTabWnd* Tab() const { return reinterpret_cast<const CZaraBaseTabWnd*>(this); }
};

VS2005Tabs* AsVS2005Tabs(const CZaraBaseTabWnd* p)
{
    return const_cast<VS2005Tabs*>(reinterpret_cast<const VS2005Tabs*>(p));
}

int s_nTabbedBarStyle = 0;

struct VS2005AutoHide {
    zara::LookAutoHideButton state;
    CZaraAutoHideButton* Button() { return reinterpret_cast<CZaraAutoHideButton*>(this); }
};

class LookVS2005Parts : public LookVS2005 {
protected:
    void SetUp() override
    {
        LookVS2005::SetUp();
        m_pSavedTabs = &zara::LookTabs();
        m_pSavedDocking = &zara::LookDocking();
        m_tabs.pfnStyle = [](const CZaraBaseTabWnd* p) { return AsVS2005Tabs(p)->nStyle; };
        m_tabs.pfnActiveTab = [](const CZaraBaseTabWnd*) { return 0; };
        m_tabs.pfnIsDialogColors = [](const CZaraBaseTabWnd* p) { return AsVS2005Tabs(p)->bDialog; };
        m_tabs.pfnTab = [](const CZaraBaseTabWnd* p, int, zara::LookTab& tab) -> BOOL {
            tab.clrBack = AsVS2005Tabs(p)->clrBack;
            tab.clrText = AsVS2005Tabs(p)->clrText;
            return TRUE;
        };
        m_tabs.pfnSetTabBkColor = [](const CZaraBaseTabWnd* p, int, COLORREF clr) {
            AsVS2005Tabs(p)->backs.push_back(clr);
        };
        m_tabs.pfnSetTabTextColor = [](const CZaraBaseTabWnd* p, int, COLORREF clr) {
            AsVS2005Tabs(p)->texts.push_back(clr);
        };
        zara::SetLookTabsTable(&m_tabs);
        m_docking = zara::LookDocking();
        m_docking.pfnAutoHideButtonState = [](CZaraAutoHideButton* p, zara::LookAutoHideButton& state) {
            state = reinterpret_cast<VS2005AutoHide*>(p)->state;
        };
        m_docking.pfnTabbedBarTabsStyle = [] { return s_nTabbedBarStyle; };
        zara::SetLookDockingTable(&m_docking);
    }
    void TearDown() override
    {
        zara::SetLookTabsTable(m_pSavedTabs);
        zara::SetLookDockingTable(m_pSavedDocking);
        CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = FALSE;
        LookVS2005::TearDown();
    }

    zara::LookTabsTable m_tabs;
    zara::LookDockingTable m_docking;

private:
    const zara::LookTabsTable* m_pSavedTabs = nullptr;
    const zara::LookDockingTable* m_pSavedDocking = nullptr;
};

}  // namespace

// Every tab, auto-hide and mini-frame override once, probed where the
// look's colours must show.
TEST_F(LookVS2005Parts, EveryTabAndAutoHideOverrideOnce)
{
    VS2005Tabs tabs;
    VS2005AutoHide autoHide;
    StandInWnd toolbar("CZaraBaseToolBar");
    TestBar miniFrame;
    miniFrame.pMiniFrameBar = &toolbar;
    const COLORREF clrBorder = g_globalData.m_clrBarShadow;
    const std::vector<look_test::PixelCase> cases = {
        {"VS2005 strip: the bar face",
         [&](CDC* pDC) {
             tabs.nStyle = 5;
             m_vm.OnEraseTabsArea(pDC, CRect(0, 0, 100, 20), tabs.Tab());
         },
         {{{50, 10}, g_globalData.m_clrBarFace}}},
        {"VS2005 strip in a plain dialog: the button face",
         [&](CDC* pDC) {
             tabs.nStyle = 5;
             tabs.bDialog = TRUE;
             m_vm.OnEraseTabsArea(pDC, CRect(0, 0, 100, 20), tabs.Tab());
         },
         {{{50, 10}, g_globalData.m_clrBtnFace}}},
        {"3D strip outside a bar: the button face",
         [&](CDC* pDC) { m_vm.OnEraseTabsArea(pDC, CRect(0, 0, 100, 20), tabs.Tab()); },
         {{{50, 10}, g_globalData.m_clrBtnFace}}},
        {"mini frame of a toolbar: the floating border",
         [&](CDC* pDC) {
             EXPECT_EQ(g_globalData.m_clrBarHilite,
                       m_vm.OnFillMiniFrameCaption(pDC, CRect(0, 0, 100, 20), miniFrame.MiniFrame(), TRUE));
         },
         {{{50, 10}, look_test::BrushColor(m_vm.m_brFloatingBorder)}}},
        {"plain auto-hide button at the bottom: no fill, the mirrored chamfered outline",
         [&](CDC* pDC) {
             autoHide.state.dwAlignment = CBRS_ALIGN_BOTTOM;
             m_vm.OnFillAutoHideButtonBackground(pDC, CRect(0, 0, 100, 20), autoHide.Button());
             m_vm.OnDrawAutoHideButtonBorder(pDC, CRect(0, 0, 100, 20), CRect(1, 1, 1, 1), autoHide.Button());
         },
         {{{50, 0}, clrBorder}, {{0, 10}, clrBorder}, {{99, 10}, clrBorder}, {{0, 0}, kSentinel},
          {{50, 10}, kSentinel}}},
        {"rounded auto-hide button on the left: the pane gradient across inside the outline",
         [&](CDC* pDC) {
             CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = TRUE;
             autoHide.state.dwAlignment = CBRS_ALIGN_LEFT;
             m_vm.OnFillAutoHideButtonBackground(pDC, CRect(0, 0, 100, 20), autoHide.Button());
             CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons = FALSE;
         },
         {{{2, 10}, m_vm.m_clrDockGradientStart}, {{97, 10}, m_vm.m_clrDockGradientEnd}}},
    };
    look_test::CheckPixelCases(cases, CSize(100, 20), kSentinel, 12, [&] {
        tabs = VS2005Tabs();
        autoHide = VS2005AutoHide();
    });
}

// A rounded auto-hide button's border lies on the button: across it, the
// outline runs from its first pixel to its last, whichever edge it docks at.
TEST_F(LookVS2005Parts, RoundedAutoHideBorderStaysOnTheButton)
{
    const ScopedValue<BOOL> rounded(CZaraVisualManagerVS2005::m_bRoundedAutoHideButtons, TRUE);
    VS2005AutoHide autoHide;
    const COLORREF clrBorder = m_vm.GetAutoHideButtonBorderColor(autoHide.Button());
    const struct {
        const char* pszName;
        DWORD dwAlignment;
        CRect rect;
        bool bAcrossX;  // the button's width runs along x
    } cases[] = {
        {"top", CBRS_ALIGN_TOP, CRect(4, 4, 34, 18), true},
        {"bottom", CBRS_ALIGN_BOTTOM, CRect(4, 4, 34, 18), true},
        {"left", CBRS_ALIGN_LEFT, CRect(4, 4, 18, 34), false},
        {"right", CBRS_ALIGN_RIGHT, CRect(4, 4, 18, 34), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        autoHide.state.dwAlignment = c.dwAlignment;
        DibCanvas canvas(40, 40, kSentinel);
        m_vm.OnDrawAutoHideButtonBorder(&canvas.DC(), c.rect, CRect(1, 1, 1, 1), autoHide.Button());
        const CRect bounds = look_test::BoundsNot(canvas, kSentinel);
        if (c.bAcrossX) {
            EXPECT_EQ(c.rect.left, bounds.left);
            EXPECT_EQ(c.rect.right, bounds.right);
        } else {
            EXPECT_EQ(c.rect.top, bounds.top);
            EXPECT_EQ(c.rect.bottom, bounds.bottom);
        }
        EXPECT_EQ(canvas.CountNot(kSentinel, 0), look_test::CountColor(canvas, CRect(0, 0, 40, 40), clrBorder));
    }
}

namespace {

// A caption button as the docking table reports it.
struct VS2005CaptionButton {
    CRect rect = CRect(0, 0, 16, 16);
    BOOL bHighlighted = TRUE;
    BOOL bMiniFrame = FALSE;
    CZaraCaptionButton* Button() { return reinterpret_cast<CZaraCaptionButton*>(this); }
};

// The look with a dialog background of its own, telling which window it
// filled it for.
class DialogBarLook : public CSchemeLookVS2005 {
public:
    BOOL OnFillDialogBar(CDC* pDC, CWnd* pDlgBar, CRect rect) override
    {
        m_hAsked = pDlgBar != nullptr ? pDlgBar->GetSafeHwnd() : nullptr;
        pDC->FillSolidRect(rect, RGB(7, 77, 177));
        return TRUE;
    }
    HWND m_hAsked = nullptr;
};

CWnd* s_pTabWnd = nullptr;
BOOL s_bDialogTabs = FALSE;

}  // namespace

// A hot button of an inactive pane caption: the bar face framed in the dark
// shadow; a floating frame's button keeps the flat look's highlight.
TEST_F(LookVS2005Parts, InactiveCaptionButtonsOfPanesOnly)
{
    m_docking.pfnCaptionButtonState = [](CZaraCaptionButton* p, CRect& rect, BOOL& bPushed, BOOL& bHighlighted,
                                         BOOL& bDroppedDown) {
        const auto* pButton = reinterpret_cast<VS2005CaptionButton*>(p);
        rect = pButton->rect;
        bPushed = bDroppedDown = FALSE;
        bHighlighted = pButton->bHighlighted;
    };
    m_docking.pfnCaptionButtonInMiniFrame = [](CZaraCaptionButton* p) {
        return reinterpret_cast<VS2005CaptionButton*>(p)->bMiniFrame;
    };
    const struct {
        const char* name;
        BOOL bMiniFrame;
        COLORREF clrInside;
    } cases[] = {
        {"pane caption", FALSE, g_globalData.m_clrBarFace},
        {"mini frame caption", TRUE, m_vm.m_clrHighlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VS2005CaptionButton button;
        button.bMiniFrame = c.bMiniFrame;
        DibCanvas canvas(20, 20, kSentinel);
        m_vm.OnDrawCaptionButton(&canvas.DC(), button.Button(), FALSE, TRUE, FALSE, FALSE, -1);
        EXPECT_EQ(c.clrInside, canvas.Pixel(2, 2));
        EXPECT_EQ(g_globalData.m_clrBarDkShadow, canvas.Pixel(0, 8));
    }
}

// The inactive caption of a pane, a hot button on it and the tool box frame
// give the DC its background colour back.
TEST_F(LookVS2005Parts, DrawingPutsTheBackgroundColourBack)
{
    m_docking.pfnCaptionButtonState = [](CZaraCaptionButton* p, CRect& rect, BOOL& bPushed, BOOL& bHighlighted,
                                         BOOL& bDroppedDown) {
        rect = reinterpret_cast<VS2005CaptionButton*>(p)->rect;
        bPushed = bDroppedDown = FALSE;
        bHighlighted = TRUE;
    };
    VS2005CaptionButton button;
    const CRect rect(0, 0, 40, 20);
    struct Case {
        const char* pszName;
        std::function<void(CDC*)> draw;
    };
    const Case cases[] = {
        {"inactive caption", [&](CDC* pDC) { m_vm.OnFillBarCaption(pDC, nullptr, FALSE, rect, CRect()); }},
        {"hot caption button",
         [&](CDC* pDC) { m_vm.OnDrawCaptionButton(pDC, button.Button(), FALSE, TRUE, FALSE, FALSE, -1); }},
        {"tool box frame", [&](CDC* pDC) { m_vm.OnDrawToolBoxFrame(pDC, rect); }},
    };
    const COLORREF clrBack = RGB(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas canvas(40, 20, kSentinel);
        canvas.DC().SetBkColor(clrBack);
        c.draw(&canvas.DC());
        EXPECT_EQ(clrBack, canvas.DC().GetBkColor());
    }
}

// The notebook and VS2005 strips of a dialog drawn in the look's style take
// the dialog's background; of a plain dialog the button face; else the bar face.
TEST_F(LookVS2005Parts, DialogTabStripsTakeTheDialogsBackground)
{
    CWnd dialog, tabs;
    ASSERT_TRUE(dialog.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0));
    ASSERT_TRUE(tabs.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 100, 20), &dialog, 1));
    s_pTabWnd = &tabs;
    m_tabs.pfnWnd = [](const CZaraBaseTabWnd*) { return s_pTabWnd; };
    m_tabs.pfnIsDialogTabCtrl = [](const CZaraBaseTabWnd*) { return s_bDialogTabs; };
    m_tabs.pfnIsVisualManagerStyle = [](const CZaraBaseTabWnd* p) -> BOOL { return !AsVS2005Tabs(p)->bDialog; };
    DialogBarLook look;
    look.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
    const struct {
        const char* name;
        int nStyle;
        BOOL bDialogTabs;
        BOOL bPlainDialog;
        COLORREF clr;
        BOOL bAsked;
    } cases[] = {
        {"VS2005 strip of a dialog in the look's style", 5, TRUE, FALSE, RGB(7, 77, 177), TRUE},
        {"notebook strip of a dialog in the look's style", 4, TRUE, FALSE, RGB(7, 77, 177), TRUE},
        {"VS2005 strip of a plain dialog", 5, TRUE, TRUE, g_globalData.m_clrBtnFace, FALSE},
        {"VS2005 strip outside dialogs", 5, FALSE, FALSE, g_globalData.m_clrBarFace, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VS2005Tabs strip;
        strip.nStyle = c.nStyle;
        strip.bDialog = c.bPlainDialog;
        s_bDialogTabs = c.bDialogTabs;
        look.m_hAsked = nullptr;
        DibCanvas canvas(100, 20, kSentinel);
        look.OnEraseTabsArea(&canvas.DC(), CRect(0, 0, 100, 20), strip.Tab());
        EXPECT_EQ(c.clr, canvas.Pixel(50, 10));
        EXPECT_EQ(c.bAsked ? dialog.GetSafeHwnd() : nullptr, look.m_hAsked);
    }
    s_pTabWnd = nullptr;
    s_bDialogTabs = FALSE;
    tabs.DestroyWindow();
    dialog.DestroyWindow();
}

// An active plain tab without a colour of its own is drawn in the page's
// colours, and gets its own back afterwards.
TEST_F(LookVS2005Parts, ActiveTabBorrowsThePageColours)
{
    VS2005Tabs tabs;
    DibCanvas canvas(60, 20, kSentinel);
    m_vm.OnDrawTab(&canvas.DC(), CRect(5, 0, 55, 18), 0, TRUE, tabs.Tab());
    EXPECT_EQ((std::vector<COLORREF>{::GetSysColor(COLOR_WINDOW), (COLORREF)-1}), tabs.backs);
    EXPECT_EQ((std::vector<COLORREF>{::GetSysColor(COLOR_WINDOWTEXT), RGB(1, 2, 3)}), tabs.texts);
    tabs = VS2005Tabs();
    tabs.nStyle = 8;
    m_vm.OnDrawTab(&canvas.DC(), CRect(5, 0, 55, 18), 0, TRUE, tabs.Tab());
    EXPECT_TRUE(tabs.backs.empty()) << "the divider style keeps its colours in high colour";
}

// The answers that are only a colour or a size.
TEST_F(LookVS2005Parts, ColourAndSizeAnswers)
{
    VS2005Tabs tabs;
    tabs.nStyle = 5;
    m_vm.m_clrActiveTabBorder = RGB(12, 34, 56);
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    m_vm.GetTabFrameColors(tabs.Tab(), clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                           pbrBlack);
    EXPECT_EQ(RGB(12, 34, 56), clrHighlight);
    EXPECT_EQ(clrDarkShadow, clrBlack);

    s_nTabbedBarStyle = 6;
    EXPECT_EQ(0, m_vm.GetDockingTabsBorderSize(TRUE));
    s_nTabbedBarStyle = 5;
    EXPECT_EQ(3, m_vm.GetDockingTabsBorderSize(TRUE));

    StandInWnd lookControl("CZaraEdit");
    lookControl.SetVisualManagerStyle(TRUE);
    StandInWnd plainControl("CZaraEdit");
    const BOOL bSaved = CZaraVisualManager2003::m_bUseThemeSchemeColors;
    CZaraVisualManager2003::m_bUseThemeSchemeColors = FALSE;
    EXPECT_EQ(g_globalData.m_clrBarLight, m_vm.GetControlFaceColor(&lookControl));
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), m_vm.GetControlFaceColor(&plainControl));
    CZaraVisualManager2003::m_bUseThemeSchemeColors = bSaved;
}

// The colour rebuild tunes the gradient look's colours for the blue and
// olive schemes (the gradient look built with the scheme's own colours
// off), and leaves the silver scheme's as the gradient look makes them.
TEST_F(LookVS2005, SchemeColoursRetunedAfterTheGradientLook)
{
    using Blend = COLORREF (*)(COLORREF, COLORREF, double, int, int);
    const Blend blend = &CZaraDrawManager::BlendColorsHls;
    for (auto scheme : {CZaraWinXPThemeManager::ThemeNormalColor, CZaraWinXPThemeManager::ThemeHomestead}) {
        SCOPED_TRACE(scheme);
        CSchemeLook reference;
        CZaraVisualManager2003::m_bUseThemeSchemeColors = FALSE;
        reference.Rebuild(scheme);
        CZaraVisualManager2003::m_bUseThemeSchemeColors = TRUE;
        m_vm.Rebuild(scheme);
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        EXPECT_EQ(ScaleColorPercent(reference.m_clrToolbarLight, 83), m_vm.m_clrToolbarLight);
        EXPECT_EQ(blend(reference.GetBaseThemeColor(), ::GetSysColor(COLOR_WINDOW), 1.0, 3, 2), m_vm.m_clrToolbarDark);
        EXPECT_EQ(m_vm.m_clrToolbarLight, m_vm.m_clrToolbarEdge);
        EXPECT_EQ(ScaleColorPercent(m_vm.m_clrToolbarDark, 95), m_vm.m_clrDockGradientEnd);
        EXPECT_EQ(ScaleColorPercent(reference.m_clrDockGradientStart, 97), m_vm.m_clrDockGradientStart);
        EXPECT_EQ(blend(m_vm.m_clrToolbarLight, m_vm.m_clrToolbarDark, 0.92, 1, 2), m_vm.m_clrToolbarDisabled);
        const COLORREF clrCustomizeDark = blend(reference.m_clrCustomizeLight, clrFace, 1.5, 1, 1);
        if (scheme == CZaraWinXPThemeManager::ThemeNormalColor) {
            EXPECT_EQ(ScaleColorPercent(reference.m_clrCustomizeLight, 90), m_vm.m_clrCustomizeLight);
            EXPECT_EQ(ScaleColorPercent(clrCustomizeDark, 115), m_vm.m_clrCustomizeDark);
            EXPECT_EQ(reference.m_clrHighlight, m_vm.m_clrHighlight);
        } else {
            EXPECT_EQ(ScaleColorPercent(reference.m_clrToolbarEdge, 110), m_vm.m_clrCustomizeLight);
            EXPECT_EQ(ScaleColorPercent(clrCustomizeDark, 120), m_vm.m_clrCustomizeDark);
            const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
            EXPECT_EQ(clrHighlight, m_vm.m_clrHighlightDn);
            EXPECT_EQ(ScaleColorPercent(clrHighlight, 124), m_vm.m_clrHighlight);
            EXPECT_EQ(ScaleColorPercent(clrHighlight, 124), look_test::BrushColor(m_vm.m_brHighlight));
            const COLORREF clrChecked = ScaleColorPercent(::GetSysColor(COLOR_GRADIENTACTIVECAPTION), 98);
            EXPECT_EQ(clrChecked, m_vm.m_clrHighlightChecked);
            EXPECT_EQ(clrChecked, m_vm.m_clrHotBottom);
            EXPECT_EQ(ScaleColorPercent(clrChecked, 120), m_vm.m_clrHotTop);
        }
    }

    CSchemeLook silver;
    silver.Rebuild(CZaraWinXPThemeManager::ThemeMetallic);
    m_vm.Rebuild(CZaraWinXPThemeManager::ThemeMetallic);
    EXPECT_EQ(silver.m_clrToolbarLight, m_vm.m_clrToolbarLight);
    EXPECT_EQ(silver.m_clrToolbarDark, m_vm.m_clrToolbarDark);
    EXPECT_EQ(silver.m_clrToolbarEdge, m_vm.m_clrToolbarEdge);
}

// The look's own colours are made only when the gradient look's scheme
// colours were wanted: otherwise the theme's tab border is not asked, the
// pressed-button border stays unset and the open-menu fills, the gradient
// middle and the tab border pen are the gradient look's.
TEST_F(LookVS2005, OwnColoursOnlyWithTheSchemeColours)
{
    using Blend = COLORREF (*)(COLORREF, COLORREF, double, int, int);
    const Blend blend = &CZaraDrawManager::BlendColorsHls;
    const ScopedValue<HTHEME> combo(m_vm.m_hThemeComboBox, kFakeTheme);
    const ScopedValue<CZaraWinXPThemeManager::PFN_GetThemeColor> color(m_vm.m_pfGetThemeColor, &ComboBorderColor);
    const ScopedValue<CZaraWinXPThemeManager::PFN_CloseThemeData> close(m_vm.m_pfCloseThemeData, nullptr);
    const ScopedValue<BOOL> saved(CZaraVisualManager2003::m_bUseThemeSchemeColors, TRUE);

    struct Row {
        BOOL bSchemeColours;
    };
    const Row rows[] = {{FALSE}, {TRUE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "scheme colours " << row.bSchemeColours);
        CSchemeLook reference;
        CZaraVisualManager2003::m_bUseThemeSchemeColors = FALSE;
        reference.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);

        m_vm.m_clrActiveTabBorder = (COLORREF)-1;
        CZaraVisualManager2003::m_bUseThemeSchemeColors = row.bSchemeColours;
        m_vm.Rebuild(CZaraWinXPThemeManager::ThemeNormalColor);
        EXPECT_EQ(row.bSchemeColours, CZaraVisualManager2003::m_bUseThemeSchemeColors);

        if (!row.bSchemeColours) {
            EXPECT_EQ((COLORREF)-1, m_vm.m_clrActiveTabBorder);
            EXPECT_EQ((COLORREF)-1, m_vm.m_clrPressedButtonBorder);
            EXPECT_EQ(reference.m_clrToolbarDisabled, m_vm.m_clrToolbarDisabled);
            EXPECT_EQ(reference.m_clrToolbarLight, m_vm.m_clrToolbarLight);
            EXPECT_EQ(m_vm.m_clrBarBackground, look_test::BrushColor(m_vm.m_brDroppedMenuButton));
            EXPECT_EQ(m_vm.m_clrHighlightDn, look_test::BrushColor(m_vm.m_brPopupButtonPressed));
        } else {
            EXPECT_EQ(kComboBorder, m_vm.m_clrActiveTabBorder);
            EXPECT_EQ(blend(m_vm.m_clrMenuItemBorder, g_globalData.m_clrBarDkShadow, 0.8, 1, 2),
                      m_vm.m_clrPressedButtonBorder);
            EXPECT_EQ(blend(m_vm.m_clrToolbarLight, m_vm.m_clrToolbarDark, 0.92, 1, 2), m_vm.m_clrToolbarDisabled);
            EXPECT_EQ(ScaleColorPercent(m_vm.m_clrBarBackground, 107),
                      look_test::BrushColor(m_vm.m_brDroppedMenuButton));
            EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), look_test::BrushColor(m_vm.m_brPopupButtonPressed));
        }
        if (m_vm.m_clrActiveTabBorder == (COLORREF)-1)
            EXPECT_EQ(nullptr, m_vm.m_penActiveTabBorder.GetSafeHandle());
        else
            EXPECT_EQ(m_vm.m_clrActiveTabBorder, look_test::PenColor(m_vm.m_penActiveTabBorder));
    }
}

}  // namespace lookvs2005_test_unit
