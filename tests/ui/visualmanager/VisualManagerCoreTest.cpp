// The current look: creation and defaults, switching looks and what the
// frames, bars and toolbars are told, the colour rebuild and the hand-offs
// to the UI core.

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <map>

#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ZaraColorMath.h"
#include "ZaraImageServices.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace visual_manager_core_test_unit {

namespace {

// A look of its own that counts its life and answers some image switches
// and docking-tab settings differently from the default look.
class CTestLook : public CZaraVisualManager {
    // The class record carries a creation function, so GetInstance can build this look from the
    // class alone once SetDefaultManager has stored it. That needs a constructor without
    // arguments.
    DECLARE_DYNCREATE(CTestLook)

public:
    // The base constructor has already set its defaults when this body runs, so these values win.
    // They are the opposite of the default look's answers (fade and shadow off, emboss on, scale
    // 1.0), which lets ImageStripsAskTheCurrentLook see a change in every one of them.
    CTestLook()
    {
        s_nCreated++;
        m_bFadeInactiveImage = TRUE;
        m_bShadowHighlightedImage = TRUE;
        m_bEmbossDisabledImage = FALSE;
        m_dblImageScale = 0.5;
    }
    ~CTestLook() override { s_nDestroyed++; }

    // Counts after the base rebuild. While the base constructor runs, a virtual call still reaches
    // the base version, so a rebuild made there is not counted here.
    void OnUpdateSystemColors() override
    {
        CZaraVisualManager::OnUpdateSystemColors();
        m_nOwnRebuilds++;
    }
    COLORREF GetToolbarDisabledColor() const override { return g_globalData.m_clrBtnDkShadow; }
    COLORREF GetToolbarBackgroundColor() const override { return g_globalData.m_clrWindow; }
    // These three answers differ from the default look's -1, TRUE and FALSE, so a switch in either
    // direction shows in what ApplyTabbedBarLook receives.
    int GetDockingTabsStyle(BOOL) override { return 3; }
    BOOL GetDockingTabsFrameMode() override { return FALSE; }
    BOOL GetDockingTabsFlag() override { return TRUE; }

    int m_nOwnRebuilds = 0;
    // The life counters are static and run on from test to test. Take a reading first and compare
    // the difference, not the absolute count.
    static int s_nCreated;
    static int s_nDestroyed;
};
IMPLEMENT_DYNCREATE(CTestLook, CZaraVisualManager)
int CTestLook::s_nCreated = 0;
int CTestLook::s_nDestroyed = 0;

// The current pointer as it is, without creating a look.
struct CurrentLook : CZaraVisualManager {
    // GetInstance creates a look when there is none, so it cannot show that the pointer is null.
    // Reading s_pInstance through a derived type can.
    static CZaraVisualManager* Peek() { return s_pInstance; }
};

// The global data's fields the tests change.
class GlobalDataScope {
public:
    // Runs when the fixture is constructed, before SetUp and the test body, so the saved values
    // are those from before the test's changes.
    GlobalDataScope()
        : m_clrHilite(g_globalData.m_clrHilite),
          m_clrTextHilite(g_globalData.m_clrTextHilite),
          m_nBitsPerPixel(g_globalData.m_nBitsPerPixel),
          m_bBlack(g_globalData.m_bIsBlackHighContrast),
          m_bWhite(g_globalData.m_bIsWhiteHighContrast),
          m_bScaling(g_globalData.m_bScaling),
          m_dblScale(g_globalData.m_dblScale)
    {
    }
    // As a fixture member this ends after TearDown, so the values come back once the last look of
    // the test has been dropped. A field that a test starts to change must be added to the
    // constructor and here.
    ~GlobalDataScope()
    {
        g_globalData.m_clrHilite = m_clrHilite;
        g_globalData.m_clrTextHilite = m_clrTextHilite;
        g_globalData.m_nBitsPerPixel = m_nBitsPerPixel;
        g_globalData.m_bIsBlackHighContrast = m_bBlack;
        g_globalData.m_bIsWhiteHighContrast = m_bWhite;
        g_globalData.m_bScaling = m_bScaling;
        g_globalData.m_dblScale = m_dblScale;
    }

private:
    COLORREF m_clrHilite, m_clrTextHilite;
    int m_nBitsPerPixel;
    BOOL m_bBlack, m_bWhite, m_bScaling;
    double m_dblScale;
};

class VisualManagerCore : public ::testing::Test {
protected:
    // Dropping the look here and in TearDown keeps a look with changed members from reaching the
    // next test. The next GetInstance call builds a new one.
    void SetUp() override { CZaraVisualManager::SetDefaultManager(nullptr); }
    void TearDown() override { CZaraVisualManager::SetDefaultManager(nullptr); }
    GlobalDataScope m_globals;
};

// Gives the metric at index i, from 0 to 10. There is no range check, so the loops over it must
// stay at 11 steps.
int TasksMetric(const CZaraVisualManager& look, int i)
{
    // The order here is the order of the expected arrays in the tests. A metric added or moved
    // must be added or moved there too.
    const int metrics[] = {look.m_nTasksPaneVertMargin,
                           look.m_nTasksPaneHorzMargin,
                           look.m_nTasksGroupVertOffset,
                           look.m_nTasksGroupCaptionHeight,
                           look.m_nTasksGroupCaptionHorzOffset,
                           look.m_nTasksGroupCaptionVertOffset,
                           look.m_nTasksIconHorzOffset,
                           look.m_nTasksIconVertOffset,
                           look.m_nTasksHorzOffset,
                           look.m_nTasksIconTextGap,
                           look.m_nTasksSpacing};
    return metrics[i];
}

}  // namespace

TEST_F(VisualManagerCore, FirstLookHasTheDefaults)
{
    // Has to come before GetInstance, because the metrics are scaled while the look is being
    // built.
    g_globalData.m_bScaling = FALSE;  // 96 DPI
    CZaraVisualManager::SetDefaultManager(nullptr);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    ASSERT_NE(nullptr, pLook);
    EXPECT_EQ(RUNTIME_CLASS(CZaraVisualManager), pLook->GetRuntimeClass());
    EXPECT_EQ(pLook, CZaraVisualManager::GetInstance());
    EXPECT_EQ(6, pLook->m_nMenuShadowDepth);
    EXPECT_EQ(1.0, pLook->GetImageScaleFactor());
    EXPECT_FALSE(pLook->IsLook2000());
    EXPECT_FALSE(pLook->IsTemporary());
    const int expected[] = {12, 12, 15, 25, 13, 7, 0, 0, 12, 5, 4};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(expected[i], TasksMetric(*pLook, i)) << "tasks metric " << i;
    EXPECT_EQ(2, pLook->GetPopupMenuGap());
    // The cast gives 0xFFFFFFFF. RGB() leaves the top byte zero, so this cannot be mistaken for a
    // real colour.
    EXPECT_EQ((COLORREF)-1, pLook->GetMenuShadowDepth());
    EXPECT_EQ(-1, pLook->GetFrameBorderSize(TRUE));
    EXPECT_FALSE(pLook->IsTasksGroupCaptionUnfilled());
}

namespace {

// A look whose theme drawing of push buttons paints the rectangle.
class CThemedPushLook : public CZaraVisualManager {
public:
    // TRUE makes the look temporary, so an object on the stack does not become the current look.
    CThemedPushLook() : CZaraVisualManager(TRUE) {}
    // Paints a colour that differs from the canvas background and returns TRUE, so the caller can
    // check the pixels and the passed-on answer separately.
    BOOL DrawPushButton(CDC* pDC, CRect rect, CZaraButton*, UINT) override
    {
        pDC->FillSolidRect(rect, RGB(1, 2, 3));
        return TRUE;
    }
};

}  // namespace

// A push button's theme drawing goes through the theme manager: what it
// paints and its answer reach the button; without a BUTTON theme nothing
// is drawn and the button draws its classic border.
TEST_F(VisualManagerCore, PushButtonsAreDrawnThroughTheThemeManager)
{
    const COLORREF kBack = RGB(250, 250, 250);
    // Right and bottom edges are exclusive: the fill covers x 2 to 17 and y 2 to 11. Pixel (10,7)
    // is therefore inside, and (1,1) lies just outside the top left corner.
    const CRect rect(2, 2, 18, 12);
    CThemedPushLook themed;
    DibCanvas drawn(20, 14, kBack);
    EXPECT_TRUE(themed.DrawPushButtonWinXP(&drawn.DC(), rect, nullptr, 0));
    EXPECT_EQ(RGB(1, 2, 3), drawn.Pixel(10, 7));
    EXPECT_EQ(kBack, drawn.Pixel(1, 1));

    CZaraVisualManager plain(TRUE);
    // The handle is nulled for this scope whether or not the system has a BUTTON theme, so the
    // result does not depend on the machine. Being declared after the look, the guard ends first,
    // while the look still exists.
    const ScopedValue<HTHEME> noButtonTheme(plain.m_hThemeButton, nullptr);
    DibCanvas untouched(20, 14, kBack);
    EXPECT_FALSE(plain.DrawPushButtonWinXP(&untouched.DC(), rect, nullptr, 0));
    EXPECT_EQ(kBack, untouched.Pixel(10, 7));
}

TEST_F(VisualManagerCore, TasksMetricsAreScaledOnceForTheDpi)
{
    // Both fields must be set before the look is constructed, since the constructor does the
    // scaling.
    g_globalData.m_bScaling = TRUE;
    g_globalData.m_dblScale = 2.0;
    CZaraVisualManager look(TRUE);
    // Each value is twice the 96 DPI one: 12 becomes 24, 25 becomes 50, and 0 stays 0. Scaling a
    // second time would give 48 for the first.
    const int expected[] = {24, 24, 30, 50, 26, 14, 0, 0, 24, 10, 8};
    for (int i = 0; i < 11; i++)
        EXPECT_EQ(expected[i], TasksMetric(look, i)) << "tasks metric " << i;
    EXPECT_EQ(6, look.m_nMenuShadowDepth) << "not a DPI-scaled member";
}

TEST_F(VisualManagerCore, SelectingNoClassTwiceGivesAFreshBaseLookEachTime)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    // Covers an early return as well: a failed ASSERT leaves the test body at once.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTestLook)));
    const int nDestroyed = CTestLook::s_nDestroyed;

    CZaraVisualManager::SetDefaultManager(nullptr);
    // The old look is destroyed inside the SetDefaultManager call itself, not when the next look
    // is made.
    EXPECT_EQ(nDestroyed + 1, CTestLook::s_nDestroyed);
    EXPECT_EQ(nullptr, CurrentLook::Peek()) << "the next accessor call creates the look";
    EXPECT_EQ(nullptr, CZaraVisualManager::GetDefaultManagerClass());
    CZaraVisualManager* pFirst = CZaraVisualManager::GetInstance();
    EXPECT_FALSE(pFirst->IsKindOf(RUNTIME_CLASS(CTestLook)));
    // A mark on this object. The next look could be allocated at the same address, so comparing
    // pointers would prove nothing; reading 6 again instead of 99 shows that a new object was
    // built.
    pFirst->m_nMenuShadowDepth = 99;

    CZaraVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(nullptr, CurrentLook::Peek());
    EXPECT_EQ(6, CZaraVisualManager::GetInstance()->m_nMenuShadowDepth);
}

TEST_F(VisualManagerCore, ADerivedLookRunsItsOwnRebuildOnceItIsBuilt)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    // Read after SetDefaultManager, so the one creation counted below belongs to GetInstance:
    // selecting a class only stores it.
    const int nCreated = CTestLook::s_nCreated;
    auto* pLook = static_cast<CTestLook*>(CZaraVisualManager::GetInstance());
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CTestLook)));
    EXPECT_EQ(nCreated + 1, CTestLook::s_nCreated);
    // The constructor's rebuild is the base one; the accessor's is the look's.
    EXPECT_EQ(1, pLook->m_nOwnRebuilds);
    // A second accessor call must neither build another look nor repeat the rebuild.
    EXPECT_EQ(pLook, CZaraVisualManager::GetInstance());
    EXPECT_EQ(nCreated + 1, CTestLook::s_nCreated);
}

namespace looktest {

// A look that cannot be created from its class record (never instantiated).
class CNamedOnlyLook : public CZaraVisualManager {
    // DECLARE_DYNAMIC gives type information but no creation function, so CreateObject on this
    // class returns null.
    DECLARE_DYNAMIC(CNamedOnlyLook)
};
IMPLEMENT_DYNAMIC(CNamedOnlyLook, CZaraVisualManager)

}  // namespace looktest

using looktest::CNamedOnlyLook;

TEST_F(VisualManagerCore, ALookThatCannotBeCreatedByNameGivesTheDefaultLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CNamedOnlyLook));
    // The class that was asked for stays stored, even though the look in use is the base one.
    EXPECT_EQ(RUNTIME_CLASS(CNamedOnlyLook), CZaraVisualManager::GetDefaultManagerClass());
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    ASSERT_NE(nullptr, pLook);
    EXPECT_EQ(RUNTIME_CLASS(CZaraVisualManager), pLook->GetRuntimeClass());
    // The replacement is made current like any other look, so later calls do not try the creation
    // again.
    EXPECT_EQ(pLook, CurrentLook::Peek());
}

TEST_F(VisualManagerCore, AClassNotDerivedFromTheLookIsIgnored)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // Marks the object, so that the check after the refused switch shows that the same look, state
    // included, is still there.
    pLook->m_nMenuShadowDepth = 77;

    // CWnd has a valid class record but does not derive from the look. The call must leave the
    // current object and the stored class as they were.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CWnd));
    EXPECT_EQ(pLook, CurrentLook::Peek());
    EXPECT_EQ(77, CZaraVisualManager::GetInstance()->m_nMenuShadowDepth);
    EXPECT_EQ(RUNTIME_CLASS(CTestLook), CZaraVisualManager::GetDefaultManagerClass());
}

TEST_F(VisualManagerCore, ATemporaryLookNeverTouchesTheCurrentOne)
{
    // With a current look.
    CZaraVisualManager* pCurrent = CZaraVisualManager::GetInstance();
    {
        // Lives only in this block, so the check after it also covers the destructor, which must
        // not clear a current pointer that belongs to another look.
        CZaraVisualManager temporary(TRUE);
        EXPECT_TRUE(temporary.IsTemporary());
        EXPECT_EQ(pCurrent, CurrentLook::Peek());
    }
    EXPECT_EQ(pCurrent, CurrentLook::Peek());

    // Without one: it is not made current, and its end clears nothing.
    CZaraVisualManager::SetDefaultManager(nullptr);
    ASSERT_EQ(nullptr, CurrentLook::Peek());
    // Allocated on the heap so that its life can overlap the creation of the real current look and
    // end at a chosen point.
    auto* pTemporary = new CZaraVisualManager(TRUE);
    EXPECT_EQ(nullptr, CurrentLook::Peek());
    pCurrent = CZaraVisualManager::GetInstance();
    EXPECT_NE(pTemporary, pCurrent);
    delete pTemporary;
    EXPECT_EQ(pCurrent, CurrentLook::Peek());
}

namespace {

// The table takes a plain function pointer, which can carry no state, so the count is kept outside
// the test.
int g_nLookSwitchResets = 0;
void CountLookSwitchReset()
{
    g_nLookSwitchResets++;
}

}  // namespace

TEST_F(VisualManagerCore, OnlyALookInUseResetsTheDockingSwitches)
{
    zara::LookDockingTable docking;
    docking.pfnResetLookSwitches = &CountLookSwitchReset;
    zara::SetLookDockingTable(&docking);
    g_nLookSwitchResets = 0;
    {
        // Both construction and destruction happen inside this block, and neither may reset the
        // docking switches.
        CZaraVisualManager temporary(TRUE);
    }
    EXPECT_EQ(0, g_nLookSwitchResets);
    CZaraVisualManager::GetInstance();
    EXPECT_EQ(1, g_nLookSwitchResets);
    // The table is a local variable, so the registered pointer has to be taken back before the
    // function returns.
    zara::SetLookDockingTable(nullptr);
}

TEST_F(VisualManagerCore, PowerResumeRecreatesTheStoredLook)
{
    // Nothing stored: the look in use stays.
    CZaraVisualManager* pBase = CZaraVisualManager::GetInstance();
    // No class is stored after SetUp, so the hooks have nothing to recreate and the base look,
    // with its state, survives.
    zara::RunPowerResumeHooks();
    EXPECT_EQ(pBase, CurrentLook::Peek());

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    // Calling the accessor also makes sure the stored look exists before the counters are read.
    // The mark 55 must be gone after the resume.
    CZaraVisualManager::GetInstance()->m_nMenuShadowDepth = 55;
    const int nCreated = CTestLook::s_nCreated;
    const int nDestroyed = CTestLook::s_nDestroyed;

    zara::RunPowerResumeHooks();
    // The old look has to be gone as soon as the hooks return, before any accessor call.
    EXPECT_EQ(nDestroyed + 1, CTestLook::s_nDestroyed);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(nCreated + 1, CTestLook::s_nCreated);
    EXPECT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CTestLook)));
    EXPECT_EQ(6, pLook->m_nMenuShadowDepth);
}

TEST_F(VisualManagerCore, ImageStripsAskTheCurrentLook)
{
    // The result is a copy of the settings at this moment, which is why it is fetched again after
    // the switch below.
    zara::ToolBarImagesLook look = zara::GetToolBarImagesLook();
    EXPECT_FALSE(look.bFadeInactiveImages);
    EXPECT_FALSE(look.bShadowHighlightedImages);
    EXPECT_TRUE(look.bEmbossDisabledImages);
    EXPECT_EQ((COLORREF)-1, look.clrToolbarDisabled);
    EXPECT_EQ(1.0, look.dblImageScaleFactor);
    EXPECT_EQ(g_globalData.m_clrBarFace, look.clrToolbarBackground);

    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    look = zara::GetToolBarImagesLook();
    EXPECT_TRUE(look.bFadeInactiveImages);
    EXPECT_TRUE(look.bShadowHighlightedImages);
    EXPECT_FALSE(look.bEmbossDisabledImages);
    EXPECT_EQ(g_globalData.m_clrBtnDkShadow, look.clrToolbarDisabled);
    EXPECT_EQ(0.5, look.dblImageScaleFactor);
    EXPECT_EQ(g_globalData.m_clrWindow, look.clrToolbarBackground);
}

// The first glyph drawn before any look exists: creating the look rebuilds
// the colours, which resets the glyph strips; the glyph must still show.
TEST_F(VisualManagerCore, FirstGlyphDrawnBeforeAnyLookExistsShows)
{
    MenuGlyphSet::Reset(FALSE);  // no look now (SetUp dropped it) and no strips
    DibCanvas canvas(20, 20, RGB(255, 255, 255));
    EXPECT_TRUE(MenuGlyphSet::Draw(&canvas.DC(), MenuGlyphSet::IdClose, CRect(0, 0, 20, 20),
                                   MenuGlyphSet::StateBlack));
    // Counts the pixels that are no longer background. The test asks for a visible glyph, not for
    // an exact shape.
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            inked += canvas.Pixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 4);
}

// ---- the colour rebuild

TEST_F(VisualManagerCore, RebuildRaisesTheInactiveSelectionByATenth)
{
    CZaraVisualManager look(TRUE);
    // More than 8 bits per pixel and no high contrast are needed here; otherwise the inactive
    // colours are plain copies of the active ones.
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;

    struct Case {
        COLORREF clrHilite, clrTextHilite, clrBackInactive, clrTextInactive;
    };
    // Channels are cut, not rounded. For the blue, lightness 0.66 at full saturation puts red at
    // 0.32, and 0.32 * 255 = 81.6 gives 81. For the grey, 128 * 1.1 = 140.8 gives 140. In its text
    // colour 240 * 1.1 = 264 is capped at 255.
    const Case cases[] = {
        // The standard blue: lightness 0.6 -> 0.66, saturation 1.0 stays capped;
        // white text stays white, each channel capped at 255.
        {RGB(51, 153, 255), RGB(255, 255, 255), RGB(81, 168, 255), RGB(255, 255, 255)},
        // Grey: no saturation; lightness 0.5 -> 0.55; text channels scaled,
        // the last one capped.
        {RGB(128, 128, 128), RGB(100, 200, 240), RGB(140, 140, 140), RGB(110, 220, 255)},
        // Lightness 0.95 is capped at 1.0: white.
        {RGB(242, 242, 242), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        g_globalData.m_clrHilite = c.clrHilite;
        g_globalData.m_clrTextHilite = c.clrTextHilite;
        // The same look is used for all cases, so this also shows that a rebuild computes from the
        // global colours and not from its own earlier result.
        look.OnUpdateSystemColors();
        EXPECT_EQ(c.clrHilite, look.m_clrSelectedBack);
        EXPECT_EQ(c.clrHilite, look.m_clrReportGroupText);
        EXPECT_EQ(c.clrTextHilite, look.m_clrSelectedText);
        EXPECT_EQ(c.clrBackInactive, look.m_clrSelectedBackInactive) << std::hex << c.clrHilite;
        EXPECT_EQ(c.clrTextInactive, look.m_clrSelectedTextInactive) << std::hex << c.clrTextHilite;
    }
}

TEST_F(VisualManagerCore, InactiveSelectionEqualsTheActiveOneInLowColourAndHighContrast)
{
    CZaraVisualManager look(TRUE);
    g_globalData.m_clrHilite = RGB(51, 153, 255);
    // Raised by a tenth this would become RGB(110, 220, 255), and the blue RGB(81, 168, 255), so
    // equality below shows that nothing was raised.
    g_globalData.m_clrTextHilite = RGB(100, 200, 240);
    struct Case {
        int nBitsPerPixel;
        BOOL bBlack, bWhite;
    };
    // Each row has one reason to leave the colours alone: a low colour depth without high
    // contrast, or one of the two high contrast schemes at 32 bits.
    const Case cases[] = {{8, FALSE, FALSE}, {4, FALSE, FALSE}, {32, TRUE, FALSE}, {32, FALSE, TRUE}};
    for (const Case& c : cases) {
        g_globalData.m_nBitsPerPixel = c.nBitsPerPixel;
        g_globalData.m_bIsBlackHighContrast = c.bBlack;
        g_globalData.m_bIsWhiteHighContrast = c.bWhite;
        look.OnUpdateSystemColors();
        EXPECT_EQ(g_globalData.m_clrHilite, look.m_clrSelectedBackInactive) << c.nBitsPerPixel;
        EXPECT_EQ(g_globalData.m_clrTextHilite, look.m_clrSelectedTextInactive) << c.nBitsPerPixel;
    }
}

TEST_F(VisualManagerCore, RebuildTakesTheBarColoursAndDropsCachedState)
{
    CZaraVisualManager look(TRUE);
    // These three lines plant state that a freshly built look would not have, so the checks show
    // that the rebuild cleared or replaced it.
    look.m_pRibbonZoomImages = new CZaraToolBarImages;
    // The handle serves only as a map key here; no window has to exist under it.
    look.m_mapFrameActive.SetAt(reinterpret_cast<HWND>(0x1234), FALSE);
    look.m_clrPlannerSelection = 0;

    look.OnUpdateSystemColors();

    EXPECT_EQ(nullptr, look.m_pRibbonZoomImages);
    EXPECT_EQ(0, look.m_mapFrameActive.GetCount());
    EXPECT_EQ(g_globalData.m_clrBarShadow, look.m_clrSliderTic);
    EXPECT_EQ(g_globalData.m_clrBarText, look.m_clrSliderThumbArrow);
    EXPECT_EQ(RGB(255, 255, 0), look.GetPlannerViewCaptionStyle());
    EXPECT_EQ(RGB(128, 128, 128), look.m_clrPlannerSelection);
    LOGBRUSH lb = {};
    ASSERT_NE(nullptr, look.m_brBarShadow.GetSafeHandle());
    // GetLogBrush returns 0 on failure and the brush data would then mean nothing, so the test
    // stops here in that case.
    ASSERT_NE(0, look.m_brBarShadow.GetLogBrush(&lb));
    EXPECT_EQ((UINT)BS_SOLID, lb.lbStyle);
    EXPECT_EQ(g_globalData.m_clrBarShadow, lb.lbColor);
}

// ---- the shared fills

TEST_F(VisualManagerCore, SharedFillsPaintOnlyTheirRectangleInTheBarColours)
{
    CZaraVisualManager look(TRUE);
    struct Case {
        const char* pszName;
        // A plain function pointer is enough because the lambdas capture nothing; the look is
        // handed in as an argument instead.
        void (*pfnFill)(CZaraVisualManager& look, CDC* pDC, const CRect& rect);
        COLORREF clrExpected;
    };
    const Case cases[] = {
        {"OnEraseTabsArea",
         [](CZaraVisualManager& l, CDC* pDC, const CRect& r) { l.OnEraseTabsArea(pDC, r, nullptr); },
         g_globalData.m_clrBarFace},
        {"OnFillAutoHideButtonBackground",
         [](CZaraVisualManager& l, CDC* pDC, const CRect& r) {
             l.OnFillAutoHideButtonBackground(pDC, r, nullptr);
         },
         g_globalData.m_clrBarFace},
        {"OnFillEditCtrlSideBar",
         [](CZaraVisualManager& l, CDC* pDC, const CRect& r) { l.OnFillEditCtrlSideBar(pDC, r); },
         g_globalData.m_clrBarLight},
    };
    const CRect rect(3, 2, 12, 9);
    for (const Case& c : cases) {
        // Flips every colour bit and leaves the top byte zero, so the background differs from the
        // expected fill in each channel. RGB(240, 240, 240), for example, would give RGB(15, 15,
        // 15).
        const COLORREF clrSentinel = c.clrExpected ^ 0x00FFFFFF;
        DibCanvas canvas(16, 12, clrSentinel);
        c.pfnFill(look, &canvas.DC(), rect);
        // Goes over the whole canvas, so a fill that spills over an edge fails as well as one that
        // falls short. PtInRect leaves out the right and bottom edges, as the fill does.
        for (int y = 0; y < canvas.Height(); y++)
            for (int x = 0; x < canvas.Width(); x++)
                EXPECT_EQ(rect.PtInRect(CPoint(x, y)) ? c.clrExpected : clrSentinel, canvas.Pixel(x, y))
                    << c.pszName << " at " << x << "," << y;
    }
}

// ---- switching looks with frames, bars and toolbars of the tests

namespace {

class CountingWnd : public CWnd {
public:
    BOOL Make()
    {
        // WS_VISIBLE matters: a hidden window gets no WM_PAINT, and the paint counts would stay at
        // 0.
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                        nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CHANGEVISUALMANAGER)
            m_nTold++;
        if (message == WM_PAINT)
            m_nPaints++;
        // The base must still see the message. Its default handling of WM_PAINT validates the
        // window; without that the window would stay due for painting and be counted again.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int m_nTold = 0;
    int m_nPaints = 0;
};

// Stand-ins for the library's bars: the look tells them apart by class name.
namespace bars {
class CZaraControlBar : public CountingWnd {
    // The macro records the bare class name without the namespace, so the look reads
    // "CZaraControlBar" here.
    DECLARE_DYNAMIC(CZaraControlBar)
};
// Names CWnd and not CountingWnd as the base, because CountingWnd declares no class record of its
// own.
IMPLEMENT_DYNAMIC(CZaraControlBar, CWnd)
class CZaraToolBar : public CZaraControlBar {
    DECLARE_DYNAMIC(CZaraToolBar)
};
// The link to CZaraControlBar makes a toolbar count as a control bar too, so it is both adapted
// and redrawn.
IMPLEMENT_DYNAMIC(CZaraToolBar, CZaraControlBar)
}  // namespace bars

struct Neighbours {
    CountingWnd frame1, frame2, frameGone, miniFrame, tabbedBar, plainWindow;
    bars::CZaraControlBar bar;
    bars::CZaraToolBar toolbar1, toolbar2, toolbarGone;
    // Indexing a map adds a missing key with 0. To ask whether a window was adapted at all, use
    // count(), as the tests do for the windows that must be absent.
    std::map<CWnd*, int> adapted;
    std::map<CWnd*, bool> adaptedUnderNewLook;
    int nTabbedApplied = 0;
    int nTabsStyle = 0;
    // -1 is neither TRUE nor FALSE and stands until ApplyTabbedBarLook stores an answer.
    BOOL bFrameMode = -1, bFlag = -1;
    bool bTabbedUnderNewLook = false;
};
// The table functions are plain functions and reach the fixture's windows through this pointer
// without checking it. It must be set before the tables are registered and cleared after they are
// taken back.
Neighbours* g_pNeighbours = nullptr;

void GetFrames(CArray<CWnd*, CWnd*>& frames)
{
    frames.Add(&g_pNeighbours->frame1);
    // The destroyed frame stands between the two live ones, so a round that stopped at it would
    // leave frame2 untold.
    frames.Add(&g_pNeighbours->frameGone);
    frames.Add(&g_pNeighbours->frame2);
}

void GetControlBars(CArray<CWnd*, CWnd*>& list)
{
    // The list mixes the kinds on purpose: a plain control bar, two live toolbars with a destroyed
    // one between them, and a window that is no bar.
    for (CWnd* p :
         {(CWnd*)&g_pNeighbours->bar, (CWnd*)&g_pNeighbours->toolbar1, (CWnd*)&g_pNeighbours->toolbarGone,
          (CWnd*)&g_pNeighbours->toolbar2, (CWnd*)&g_pNeighbours->plainWindow})
        list.Add(p);
}

void GetMiniFrames(CArray<HWND, HWND>& list)
{
    list.Add(g_pNeighbours->miniFrame.GetSafeHwnd());
}

void GetTabbedBars(CArray<HWND, HWND>& list)
{
    list.Add(g_pNeighbours->tabbedBar.GetSafeHwnd());
}

void ApplyTabbedBarLook(CWnd* pBar, int nStyle, BOOL bFrameMode, BOOL bFlag)
{
    // The look was given a window handle and has to come back with the object that owns it. Calls
    // for other windows are not counted.
    if (pBar != &g_pNeighbours->tabbedBar)
        return;
    g_pNeighbours->nTabbedApplied++;
    g_pNeighbours->nTabsStyle = nStyle;
    g_pNeighbours->bFrameMode = bFrameMode;
    g_pNeighbours->bFlag = bFlag;
    // Asks for the current look in the middle of the switch, which shows whether the new look is
    // already in force when the settings are applied.
    g_pNeighbours->bTabbedUnderNewLook =
        CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTestLook));
}

void AdaptToolbar(CWnd* pToolBar)
{
    g_pNeighbours->adapted[pToolBar]++;
    g_pNeighbours->adaptedUnderNewLook[pToolBar] =
        CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CTestLook));
}

class VisualManagerSwitching : public VisualManagerCore {
protected:
    void SetUp() override
    {
        // Runs while no tables are registered, so the switch in the base SetUp is not announced to
        // these windows.
        VisualManagerCore::SetUp();
        g_pNeighbours = &m_n;
        for (CountingWnd* p : {&m_n.frame1, &m_n.frame2, &m_n.frameGone, &m_n.miniFrame, &m_n.tabbedBar,
                               &m_n.plainWindow, (CountingWnd*)&m_n.bar, (CountingWnd*)&m_n.toolbar1,
                               (CountingWnd*)&m_n.toolbar2, (CountingWnd*)&m_n.toolbarGone})
            ASSERT_TRUE(p->Make());
        // Destroyed only after being created: the objects live on without a window, as when a list
        // still holds a bar that has been closed.
        m_n.frameGone.DestroyWindow();
        m_n.toolbarGone.DestroyWindow();

        m_frames.pfnGetFrames = &GetFrames;
        m_docking.pfnGetControlBars = &GetControlBars;
        m_docking.pfnGetMiniFrames = &GetMiniFrames;
        m_docking.pfnGetTabbedBars = &GetTabbedBars;
        m_docking.pfnApplyTabbedBarLook = &ApplyTabbedBarLook;
        m_toolbars.pfnOnChangeVisualManager = &AdaptToolbar;
        zara::SetLookFramesTable(&m_frames);
        zara::SetLookDockingTable(&m_docking);
        zara::SetLookToolbarsTable(&m_toolbars);
        // Drops paints counted while the windows were being created, so the tests start from 0.
        ClearPaints();
    }
    void TearDown() override
    {
        // The tables go first. The base TearDown switches looks again, and with the tables in
        // place that would call functions that use g_pNeighbours after it is null.
        zara::SetLookFramesTable(nullptr);
        zara::SetLookDockingTable(nullptr);
        zara::SetLookToolbarsTable(nullptr);
        // frameGone and toolbarGone are left out because SetUp has already destroyed their
        // windows.
        for (CountingWnd* p :
             {&m_n.frame1, &m_n.frame2, &m_n.miniFrame, &m_n.tabbedBar, &m_n.plainWindow,
              (CountingWnd*)&m_n.bar, (CountingWnd*)&m_n.toolbar1, (CountingWnd*)&m_n.toolbar2})
            p->DestroyWindow();
        g_pNeighbours = nullptr;
        VisualManagerCore::TearDown();
    }
    void ClearPaints()
    {
        for (CountingWnd* p : Painted())
            p->m_nPaints = 0;
    }
    // The windows a look change must repaint. plainWindow is left out as it is no control bar, and
    // tabbedBar because it is handed only to the tabbed bar functions.
    std::vector<CountingWnd*> Painted()
    {
        return {&m_n.frame1, &m_n.frame2, &m_n.miniFrame, &m_n.bar, &m_n.toolbar1, &m_n.toolbar2};
    }

    Neighbours m_n;
    zara::LookFramesTable m_frames;
    zara::LookDockingTable m_docking;
    zara::LookToolbarsTable m_toolbars;
};

}  // namespace

TEST_F(VisualManagerSwitching, ANewLookIsAnnouncedToEachFrameAndToolbarOnce)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CTestLook));
    // Runs at the end of the test body, before TearDown, so the windows are told once more after
    // the checks are done.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });

    EXPECT_EQ(1, m_n.frame1.m_nTold);
    EXPECT_EQ(1, m_n.frame2.m_nTold);
    EXPECT_EQ(0, m_n.bar.m_nTold) << "bars are redrawn, not told";

    EXPECT_EQ(1, m_n.adapted[&m_n.toolbar1]);
    EXPECT_EQ(1, m_n.adapted[&m_n.toolbar2]);
    EXPECT_TRUE(m_n.adaptedUnderNewLook[&m_n.toolbar1]) << "toolbars adapt to the new look";
    EXPECT_EQ(0, m_n.adapted.count(&m_n.toolbarGone)) << "a destroyed toolbar";
    EXPECT_EQ(0, m_n.adapted.count(&m_n.bar)) << "a control bar that is no toolbar";
    EXPECT_EQ(0, m_n.adapted.count(&m_n.plainWindow));

    EXPECT_EQ(1, m_n.nTabbedApplied);
    EXPECT_TRUE(m_n.bTabbedUnderNewLook);
    EXPECT_EQ(3, m_n.nTabsStyle);
    EXPECT_FALSE(m_n.bFrameMode);
    EXPECT_TRUE(m_n.bFlag);

    // No message loop runs in the test, so a count of 1 means that the repaint was carried out
    // inside the switch and not left pending.
    for (CountingWnd* p : Painted())
        EXPECT_EQ(1, p->m_nPaints) << "redrawn once";
    EXPECT_EQ(0, m_n.plainWindow.m_nPaints) << "not a control bar";

    // Back to the default look: told again, with the default's tab settings.
    CZaraVisualManager::SetDefaultManager(nullptr);
    // The counters were not cleared in between: 2 is one announcement for each of the two
    // switches.
    EXPECT_EQ(2, m_n.frame1.m_nTold);
    EXPECT_EQ(2, m_n.adapted[&m_n.toolbar1]);
    EXPECT_EQ(-1, m_n.nTabsStyle);
    EXPECT_TRUE(m_n.bFrameMode);
    EXPECT_FALSE(m_n.bFlag);
}

TEST_F(VisualManagerSwitching, Look2000RedrawsEachFrameBarAndMiniFrameOnce)
{
    // The look is fetched before the paint counts are cleared, so that creating it cannot add to
    // what SetLook2000 is measured by.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    ClearPaints();
    pLook->SetLook2000(TRUE);
    EXPECT_TRUE(pLook->m_bLook2000);
    for (CountingWnd* p : Painted())
        EXPECT_EQ(1, p->m_nPaints);
    EXPECT_EQ(0, m_n.frame1.m_nTold) << "the look stays the same";
    EXPECT_TRUE(m_n.adapted.empty());
}

TEST_F(VisualManagerSwitching, BroadcastSkipsFramesWhoseWindowIsGone)
{
    CZaraVisualManager::BroadcastChangeVisualManager();
    EXPECT_EQ(1, m_n.frame1.m_nTold);
    EXPECT_EQ(1, m_n.frame2.m_nTold);
    EXPECT_EQ(0, m_n.frameGone.m_nTold);
}

namespace {

class CountingDialog : public CDialog {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CHANGEVISUALMANAGER)
            m_nTold++;
        if (message == WM_PAINT)
            m_nPaints++;
        return CDialog::WindowProc(message, wParam, lParam);
    }
    int m_nTold = 0;
    int m_nPaints = 0;
};

}  // namespace

TEST_F(VisualManagerSwitching, AMainDialogIsToldAndRedrawnOnceAMainFrameOnlyAsAFrame)
{
    // The CWinApp constructor makes this object the module's current application, which gives the
    // test a main window it can set.
    CWinApp app(L"LookTest");

    CountingDialog dialog;
    // Created directly with a window class, so no dialog template resource is needed. The object
    // is still a CDialog and not a frame.
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                                nullptr));
    app.m_pMainWnd = &dialog;
    CZaraVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(1, dialog.m_nTold);
    EXPECT_EQ(1, dialog.m_nPaints);

    // A main window that is one of the frames is told and redrawn as a frame.
    app.m_pMainWnd = &m_n.frame1;
    // The first switch already told frame1 once as an ordinary frame, so its counts start again.
    // The dialog's count is left alone, and staying at 1 shows that it heard nothing more.
    m_n.frame1.m_nTold = 0;
    ClearPaints();
    CZaraVisualManager::SetDefaultManager(nullptr);
    // frame1 is now both in the frame list and the main window; being told by both routes would
    // give 2.
    EXPECT_EQ(1, m_n.frame1.m_nTold);
    EXPECT_EQ(1, m_n.frame1.m_nPaints);
    EXPECT_EQ(1, dialog.m_nTold) << "no longer the main window";

    // The link is cut before the dialog's window goes and before app itself ends; frame1 belongs
    // to the fixture and is destroyed in TearDown.
    app.m_pMainWnd = nullptr;
    dialog.DestroyWindow();
}

}  // namespace visual_manager_core_test_unit
