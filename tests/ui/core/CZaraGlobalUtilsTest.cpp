/*
 * Exercises the shared UI helpers: DPI scaling, docking hit tests, rectangle geometry, text
 * conversions, frame and icon sizes, and window snapshots. Most tests run a table of inputs and
 * expected results through one helper. The helpers read process-wide state (g_globalData,
 * g_globalUtils and a table of service callbacks), so a test that changes it puts it back through
 * the fixture, a ScopedRestore or a plain reset. The later docking and menu tests register fake
 * callbacks and then ask g_globalUtils questions that are answered through them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "ScopedRestore.h"

namespace {

// Keeps the scale and the on/off switch as they were before each test and puts them back
// afterwards, so a test can set either one freely. TearDown also runs when a fatal assertion ends
// the test early.
class DpiScaling : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dblSaved = g_globalData.m_dblScale;
        m_bSaved = g_globalData.m_bScaling;
    }
    void TearDown() override
    {
        g_globalData.m_dblScale = m_dblSaved;
        g_globalData.m_bScaling = m_bSaved;
    }
    double m_dblSaved = 1.0;
    BOOL m_bSaved = TRUE;
};

TEST_F(DpiScaling, ValuesAtOneAndAQuarter)
{
    g_globalData.m_dblScale = 1.25;
    const struct {
        // The expected values follow from adding one half and truncating toward zero: 10 becomes
        // 12.5, then 13.0, so 13. For negatives this is not rounding to nearest: -3 becomes -3.75,
        // then -3.25, which truncates to -3 and not -4.
        int nIn, nOut;
    } cases[] = {{16, 20}, {15, 19}, {10, 13}, {7, 9}, {1, 1}, {-3, -3}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nOut, DpiScaleValue(c.nIn)) << c.nIn;
    // Width and height are scaled and rounded separately. The double and float variants below keep
    // their fraction.
    EXPECT_EQ(CSize(20, 19), DpiScaleSize(CSize(16, 15)));
    EXPECT_DOUBLE_EQ(12.5, DpiScaleDouble(10.0));
    EXPECT_FLOAT_EQ(2.5f, DpiScaleFloat(2.0f));
    // An exact half goes up: 1 * 1.5 + 0.5 = 2.
    g_globalData.m_dblScale = 1.5;
    EXPECT_EQ(2, DpiScaleValue(1));
}

// Values whose scaled size leaves the int range stop at its ends.
TEST_F(DpiScaling, ValuesAtTheIntLimitsSaturate)
{
    // With scale 2.0, INT_MAX / 2 + 1 is 2^30 and doubles to 2^31, one past INT_MAX, so it must
    // stop there. The 0.5 rows stay in range and pin the rounding of large values: INT_MAX * 0.5 +
    // 0.5 is exactly 2^30.
    const struct {
        double dScale;
        int nIn, nOut;
    } cases[] = {
        {1.25, INT_MAX, INT_MAX},
        {1.25, INT_MIN, INT_MIN},
        {2.0, INT_MAX / 2 + 1, INT_MAX},
        {2.0, INT_MIN / 2 - 1, INT_MIN},
        {0.5, INT_MAX, INT_MAX / 2 + 1},
        {0.5, INT_MIN, INT_MIN / 2 + 1},  // -2^30 + 0.5, truncated toward zero
    };
    for (const auto& c : cases) {
        g_globalData.m_dblScale = c.dScale;
        EXPECT_EQ(c.nOut, DpiScaleValue(c.nIn)) << c.nIn << " at " << c.dScale;
    }
}

TEST_F(DpiScaling, SwitchedOffLeavesValuesAlone)
{
    // The scale stays at 1.25, so only the switch can explain the unchanged results.
    g_globalData.m_dblScale = 1.25;
    g_globalData.m_bScaling = FALSE;
    EXPECT_EQ(16, DpiScaleValue(16));
    EXPECT_EQ(CSize(16, 15), DpiScaleSize(CSize(16, 15)));
    EXPECT_DOUBLE_EQ(10.0, DpiScaleDouble(10.0));
    EXPECT_FLOAT_EQ(2.0f, DpiScaleFloat(2.0f));
}

TEST_F(DpiScaling, ToolBarImagesAreScaledOnce)
{
    g_globalData.m_dblScale = 1.25;
    CZaraToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    // 32 by 15 pixels hold two 16 by 15 images side by side.
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(32, 15));
    ASSERT_GE(images.AddImage(hbmp, TRUE), 0);
    ::DeleteObject(hbmp);
    // The first call scales the images and records the factor in them. The second must see that
    // factor and do nothing more: scaling again would turn 20 x 19 into 25 x 24.
    EXPECT_EQ(CSize(20, 19), g_globalUtils.ScaleToolBarImages(images));
    EXPECT_DOUBLE_EQ(1.25, images.GetScale());
    EXPECT_EQ(CSize(20, 19), g_globalUtils.ScaleToolBarImages(images));
    EXPECT_DOUBLE_EQ(1.25, images.GetScale());
}

TEST(GlobalUtilsDocking, AlignmentZones)
{
    // The reference rectangle spans x 100 to 300 and y 100 to 200, and the calls below use a
    // sensitivity of 15 pixels.
    const CRect rect(100, 100, 300, 200);
    const struct {
        CPoint pt;
        // TRUE tests the band outside the edges, FALSE the band inside. A point on the right edge
        // (x = 300) already counts as outside, while one exactly 15 pixels out (x = 315) no longer
        // matches.
        BOOL bOuter;
        // The caption height widens the inner top zone: y = 130 lies 30 below the top, within 20 +
        // 15 but beyond 15 alone.
        int nCaption;
        BOOL bFound;
        DWORD dwAlign;
    } cases[] = {
        {CPoint(150, 90), TRUE, 0, TRUE, CBRS_ALIGN_TOP},
        {CPoint(90, 150), TRUE, 0, TRUE, CBRS_ALIGN_LEFT},
        {CPoint(150, 205), TRUE, 0, TRUE, CBRS_ALIGN_BOTTOM},
        {CPoint(305, 150), TRUE, 0, TRUE, CBRS_ALIGN_RIGHT},
        {CPoint(150, 150), TRUE, 0, FALSE, 0},
        {CPoint(95, 95), TRUE, 0, TRUE, CBRS_ALIGN_TOP},
        {CPoint(150, 130), FALSE, 20, TRUE, CBRS_ALIGN_TOP},
        {CPoint(150, 130), FALSE, 0, FALSE, 0},
        {CPoint(300, 150), TRUE, 0, TRUE, CBRS_ALIGN_RIGHT},
        {CPoint(315, 150), TRUE, 0, FALSE, 0},
    };
    for (const auto& c : cases) {
        DWORD dwAlign = 0;
        // Where two zones meet, order decides: (95, 95) is near both top and left, and top wins.
        EXPECT_EQ(c.bFound, zara::CheckAlignmentZones(c.pt, rect, 15, c.bOuter, c.nCaption, 0,
                                                      CBRS_ALIGN_ANY, dwAlign))
            << c.pt.x << "," << c.pt.y;
        // The alignment is compared only on a match; the table makes no demand on its value
        // otherwise.
        if (c.bFound) {
            EXPECT_EQ(c.dwAlign, dwAlign) << c.pt.x << "," << c.pt.y;
        }
    }
    // A disabled zone does not match; the next one in order may.
    DWORD dwAlign = 0;
    // Same corner point as in the table, but with top not enabled, so left is reported instead.
    EXPECT_TRUE(zara::CheckAlignmentZones(CPoint(95, 95), rect, 15, TRUE, 0, 0,
                                          CBRS_ALIGN_LEFT | CBRS_ALIGN_BOTTOM, dwAlign));
    EXPECT_EQ((DWORD)CBRS_ALIGN_LEFT, dwAlign);

    // Without a bar the given rectangle is the reference; with neither, FALSE.
    EXPECT_TRUE(g_globalUtils.CheckAlignment(CPoint(150, 90), nullptr, 15, nullptr, TRUE, dwAlign,
                                             CBRS_ALIGN_ANY, rect));
    EXPECT_EQ((DWORD)CBRS_ALIGN_TOP, dwAlign);
    EXPECT_FALSE(g_globalUtils.CheckAlignment(CPoint(150, 90), nullptr, 15, nullptr, TRUE, dwAlign));
}

TEST(GlobalUtilsGeometry, RotateRectExchangesSides)
{
    // Four different values show where each side ends up. At 90 degrees left takes the old bottom,
    // top the old left, right the old top and bottom the old right. At 180 only top and bottom
    // change places. The results are not normalised, so left may exceed right.
    const CRect r(1, 2, 3, 4);
    const struct {
        // -90 gives the same result as 270, and an angle that is no quarter turn, such as 45,
        // leaves the rectangle alone.
        int nAngle;
        CRect expected;
    } cases[] = {{90, CRect(4, 1, 2, 3)}, {180, CRect(1, 4, 3, 2)}, {270, CRect(2, 3, 4, 1)},
                 {-90, CRect(2, 3, 4, 1)}, {45, r}, {0, r}};
    for (const auto& c : cases) {
        CRect rect = r;
        g_globalUtils.RotateRect(rect, c.nAngle);
        EXPECT_EQ(c.expected, rect) << c.nAngle;
    }
}

TEST(GlobalUtilsGeometry, RectanglesAreMovedOntoTheWorkArea)
{
    // Only a rectangle wholly outside the area moves, and just far enough to touch the nearest
    // edge, keeping its size: -200..-100 becomes -100..0. One that already overlaps, such as
    // -50..50, stays where it is.
    const CRect work(0, 0, 1000, 700);
    const struct {
        CRect in, out;
    } cases[] = {
        {CRect(-200, 50, -100, 100), CRect(-100, 50, 0, 100)},
        {CRect(-50, 50, 50, 100), CRect(-50, 50, 50, 100)},
        {CRect(1200, 50, 1300, 100), CRect(1000, 50, 1100, 100)},
        {CRect(10, 800, 60, 850), CRect(10, 700, 60, 750)},
        {CRect(10, -90, 60, -40), CRect(10, -50, 60, 0)},
    };
    for (const auto& c : cases) {
        CRect rect = c.in;
        zara::MoveRectIntoArea(rect, work, nullptr);
        EXPECT_EQ(c.out, rect);
    }
    CRect rect(-200, 50, -100, 100);
    // A left margin of 10 moves the limit inward, so the right side ends at 10 instead of 0 and a
    // strip of 10 pixels lies inside the area.
    const CRect margins(10, 0, 0, 0);
    zara::MoveRectIntoArea(rect, work, &margins);
    EXPECT_EQ(CRect(-90, 50, 10, 100), rect);
}

TEST(GlobalUtilsText, MenuAmpersands)
{
    // The text holds both forms: a doubled ampersand, which stands for a literal one, and a single
    // one that marks the mnemonic. The single one is dropped in both modes; only TRUE also reduces
    // the pair to one.
    CString str = L"Save && &Close";
    g_globalUtils.FixMenuAmpersands(str, TRUE);
    EXPECT_STREQ(L"Save & Close", str);
    str = L"Save && &Close";
    g_globalUtils.FixMenuAmpersands(str, FALSE);
    EXPECT_STREQ(L"Save && Close", str);
    // With this flag off the text must come back untouched, even when TRUE is passed. The flag is
    // shared by the whole process, so it is set back before the result is checked.
    g_globalUtils.m_bRemoveAmpersands = FALSE;
    str = L"&File";
    g_globalUtils.FixMenuAmpersands(str, TRUE);
    g_globalUtils.m_bRemoveAmpersands = TRUE;
    EXPECT_STREQ(L"&File", str);
}

TEST(GlobalUtilsText, CurrencyAndDecimalConversions)
{
    CURRENCY cy = {};
    // 99 is a marker: it shows that empty and null text really write a zero and, further down,
    // that a failed conversion leaves the old value in place.
    cy.int64 = 99;
    EXPECT_TRUE(g_globalUtils.CurrencyFromString(cy, L""));
    EXPECT_EQ(0, cy.int64);
    EXPECT_TRUE(g_globalUtils.CurrencyFromString(cy, nullptr));
    EXPECT_EQ(0, cy.int64);
    EXPECT_TRUE(g_globalUtils.CurrencyFromString(cy, L"12"));
    // CURRENCY is a 64-bit integer counting ten-thousandths, so 12 is stored as 120000, and the
    // 150000 below stands for 15.
    EXPECT_EQ(120000, cy.int64);
    cy.int64 = 99;
    EXPECT_FALSE(g_globalUtils.CurrencyFromString(cy, L"not a number"));
    EXPECT_EQ(99, cy.int64);
    CString str;
    cy.int64 = 150000;
    EXPECT_TRUE(g_globalUtils.StringFromCurrency(str, cy));
    // Only the start of the text is checked, so decimals after the 15 would not fail the test.
    EXPECT_EQ(0, str.Find(L"15"));

    DECIMAL dec = {};
    EXPECT_TRUE(g_globalUtils.DecimalFromString(dec, L"42"));
    EXPECT_TRUE(g_globalUtils.StringFromDecimal(str, dec));
    EXPECT_STREQ(L"42", str);
}

TEST(GlobalUtilsFrames, BorderSizesFromStyle)
{
    // The expected sizes come from the running system, because frame metrics differ with the theme
    // and settings.
    const CSize frame(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    const CSize dlg(::GetSystemMetrics(SM_CXDLGFRAME), ::GetSystemMetrics(SM_CYDLGFRAME));
    const int nPadded = ::GetSystemMetrics(SM_CXPADDEDBORDER);
    EXPECT_EQ(CSize(0, 0), g_globalUtils.CalcBorderSizeFromStyle(WS_POPUP));
    EXPECT_EQ(dlg, g_globalUtils.CalcBorderSizeFromStyle(WS_CAPTION));
    // A thick frame on a child window is given the dialog frame size, not the sizing frame size.
    EXPECT_EQ(dlg, g_globalUtils.CalcBorderSizeFromStyle(WS_THICKFRAME | WS_CHILD));
    const CSize thick = g_globalUtils.CalcBorderSizeFromStyle(WS_THICKFRAME | WS_CAPTION);
    // The sum is only checked when the system reports a sizing frame in both directions. The
    // padded border has a single metric, which is added to width and height alike.
    if (frame.cx && frame.cy) {
        EXPECT_EQ(CSize(frame.cx + nPadded, frame.cy + nPadded), thick);
    }
    EXPECT_EQ(CSize(0, 0), g_globalUtils.CalcNcSize(nullptr));
}

TEST(GlobalUtilsIcons, IconSizeAndGreyedCopy)
{
    EXPECT_EQ(CSize(0, 0), CZaraGlobalUtils::GetIconSize(nullptr));
    // A stock icon loaded this way is shared and must not be destroyed. The greyed copy is a
    // separate icon, which the test destroys itself.
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    const CSize size = CZaraGlobalUtils::GetIconSize(hIcon);
    EXPECT_EQ(CSize(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)), size);
    EXPECT_EQ(nullptr, g_globalUtils.CreateImagesFromIcon(nullptr));
    HICON hGray = g_globalUtils.CreateImagesFromIcon(hIcon);
    ASSERT_NE(nullptr, hGray);
    EXPECT_EQ(size, CZaraGlobalUtils::GetIconSize(hGray));
    ::DestroyIcon(hGray);
}

TEST(GlobalUtilsIcons, WindowFontsOnlyWhenSwitchedOn)
{
    HFONT hFont = (HFONT)g_globalData.m_fontRegular.GetSafeHandle();
    // Window fonts are expected to be off at this point: the call reports FALSE and hFont still
    // holds the regular font.
    EXPECT_FALSE(g_globalUtils.GetWndFont(::GetDesktopWindow(), hFont));
    EXPECT_EQ((HFONT)g_globalData.m_fontRegular.GetSafeHandle(), hFont);
    g_globalData.m_bUseWindowFonts = TRUE;
    // A non-null marker, never used as a font. With the switch on, a null window still gives FALSE
    // but must clear the output. The switch is reset before that check.
    hFont = (HFONT)1;
    EXPECT_FALSE(g_globalUtils.GetWndFont(nullptr, hFont));
    g_globalData.m_bUseWindowFonts = FALSE;
    EXPECT_EQ(nullptr, hFont);
}

TEST(GlobalUtilsWindows, SnapshotOfAPopupIsOpaque)
{
    CWnd wnd;
    // The window is created without WS_VISIBLE and never shown, so the snapshot cannot rely on
    // pixels already on the screen.
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), L"s",
                             WS_POPUP, 0, 0, 30, 20, nullptr, nullptr));
    CBitmap bmp;
    ASSERT_TRUE(g_globalUtils.CreateWndSnapshot(bmp, &wnd));
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section. This must hold before the pixels
    // are read directly through bmBits.
    ASSERT_EQ((int)sizeof(ds), ::GetObject(bmp.GetSafeHandle(), sizeof(ds), &ds));
    EXPECT_EQ(30, ds.dsBm.bmWidth);
    EXPECT_EQ(20, ds.dsBm.bmHeight);
    const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // The top byte of each 32-bit pixel is alpha. Rows of this depth need no padding, so the 600
    // pixels can be walked as one array.
    for (int i = 0; i < 30 * 20; ++i)
        ASSERT_EQ(0xFF000000u, p[i] & 0xFF000000u) << i;
    // Destroying the window detaches its handle from wnd, so the second snapshot is asked for
    // without a window and must fail.
    wnd.DestroyWindow();
    EXPECT_FALSE(g_globalUtils.CreateWndSnapshot(bmp, &wnd));
}

}  // namespace

namespace {

// The docking classes answer through registered services; here stand-ins
// record the questions and answer from the test's table.
struct FakeDocking {
    // The service table holds plain function pointers, which cannot carry an object, so the
    // answers live in static members. They outlast a test and have to be reset by it.
    static CWnd* s_pCaptionBar;
    static CWnd* s_pExactBar;
    static BOOL s_bExactTab;
    static int s_nInexactCalls;
    static BOOL BarFromCaption(CZaraBarContainerManager*, CPoint, CWnd*& pBar)
    {
        pBar = s_pCaptionBar;
        return s_pCaptionBar != nullptr;
    }
    // Answers the two kinds of question differently: an exact one from the test's settings, an
    // inexact one with no bar but a tab flag, while counting the calls.
    static CWnd* BarFromPoint(CZaraBarContainerManager*, CPoint, int nSensitivity, BOOL bExact,
                              BOOL& bTab, BOOL& bCaption)
    {
        // FindBarAtPoint takes no sensitivity argument, so the 15 has to be supplied by the helper
        // itself.
        EXPECT_EQ(15, nSensitivity);
        bCaption = FALSE;
        if (!bExact) {
            ++s_nInexactCalls;
            bTab = TRUE;
            return nullptr;
        }
        bTab = s_bExactTab;
        return s_pExactBar;
    }
};
CWnd* FakeDocking::s_pCaptionBar = nullptr;
CWnd* FakeDocking::s_pExactBar = nullptr;
BOOL FakeDocking::s_bExactTab = FALSE;
int FakeDocking::s_nInexactCalls = 0;

// Walks through the stages of FindBarAtPoint by switching the fake answers one at a time: caption,
// exact bar with tab, exact bar by its edges, and finally the inexact question.
TEST(GlobalUtilsDocking, BarAtPointAsksCaptionThenBarsThenTheEdges)
{
    CWnd bar;
    // The bar covers x 100 to 300 and y 100 to 200 on the screen; the points below are chosen
    // against these edges.
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP, 100, 100, 200, 100,
                             nullptr, nullptr));
    const zara::GlobalUtilsServices found = zara::GetGlobalUtilsServices();
    // Restoring needs Replace, because Set merges: entries that are null in the saved table would
    // not remove the fakes.
    ScopedRestore restoreServices([&found] { zara::ReplaceGlobalUtilsServices(found); });
    zara::GlobalUtilsServices services;
    services.pfnBarFromMiniFrameCaption = FakeDocking::BarFromCaption;
    services.pfnBarFromPoint = FakeDocking::BarFromPoint;
    zara::SetGlobalUtilsServices(services);
    // This is no real manager, only a non-null pointer to pass along. The fakes ignore it, and it
    // must not be dereferenced.
    auto* pManager = reinterpret_cast<CZaraBarContainerManager*>(&bar);

    CWnd* pFound = nullptr;
    DWORD dwAlign = 0;
    BOOL bTab = FALSE, bCaption = FALSE;

    FakeDocking::s_pCaptionBar = &bar;
    EXPECT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(150, 110), pFound, dwAlign, bTab, bCaption));
    EXPECT_EQ(&bar, pFound);
    EXPECT_TRUE(bCaption);
    FakeDocking::s_pCaptionBar = nullptr;

    FakeDocking::s_pExactBar = &bar;
    // (150, 150) is far from the edges, so the bar is returned here because of the tab answer
    // alone.
    FakeDocking::s_bExactTab = TRUE;
    EXPECT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(150, 150), pFound, dwAlign, bTab, bCaption));
    EXPECT_EQ(&bar, pFound);
    EXPECT_TRUE(bTab);

    FakeDocking::s_bExactTab = FALSE;
    // Without a tab the edges decide: y = 110 is 10 below the top, within the 15 pixels.
    EXPECT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(150, 110), pFound, dwAlign, bTab, bCaption));
    EXPECT_EQ(&bar, pFound);
    EXPECT_EQ((DWORD)CBRS_ALIGN_TOP, dwAlign);
    EXPECT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(200, 150), pFound, dwAlign, bTab, bCaption));
    EXPECT_EQ(nullptr, pFound);  // inside, away from every edge

    FakeDocking::s_pExactBar = nullptr;
    FakeDocking::s_nInexactCalls = 0;
    // With no exact bar the helper asks once more, inexactly. It returns TRUE although no bar was
    // found, so callers have to look at pFound as well; the tab flag comes from that second
    // answer.
    EXPECT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(500, 500), pFound, dwAlign, bTab, bCaption));
    EXPECT_EQ(nullptr, pFound);
    EXPECT_EQ(1, FakeDocking::s_nInexactCalls);
    EXPECT_TRUE(bTab);

    // Starts with a non-empty rectangle and a set flag, so the checks show that both outputs are
    // really cleared.
    CRect rectDrop(1, 1, 2, 2);
    BOOL bDrawTab = TRUE;
    EXPECT_EQ(0, g_globalUtils.FindDropTargetBar(pManager, &bar, CPoint(500, 500), rectDrop, bDrawTab, pFound));
    EXPECT_TRUE(rectDrop.IsRectEmpty());
    EXPECT_FALSE(bDrawTab);
    EXPECT_FALSE(g_globalUtils.CanBeTabbed(&bar));
    EXPECT_FALSE(g_globalUtils.CanFloatInMultiMiniFrame(&bar));

    bar.DestroyWindow();
}

// A bar found under the point with nothing dragged: no drop, no crash.
TEST(GlobalUtilsDocking, DropTargetWithNothingDraggedIsNone)
{
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"bar", WS_POPUP, 100, 100, 200, 100,
                             nullptr, nullptr));
    const zara::GlobalUtilsServices found = zara::GetGlobalUtilsServices();
    ScopedRestore restoreServices([&found] { zara::ReplaceGlobalUtilsServices(found); });
    // An ASSERT leaves the test at once, so the fake answers are also reset by a scope guard
    // rather than at the end of the body.
    ScopedRestore restoreFake([] {
        FakeDocking::s_pExactBar = nullptr;
        FakeDocking::s_bExactTab = FALSE;
    });
    zara::GlobalUtilsServices services;
    services.pfnBarFromPoint = FakeDocking::BarFromPoint;
    zara::SetGlobalUtilsServices(services);
    auto* pManager = reinterpret_cast<CZaraBarContainerManager*>(&bar);
    FakeDocking::s_pExactBar = &bar;
    FakeDocking::s_bExactTab = FALSE;

    // The point is on the bar's top edge: a target is found.
    CWnd* pFound = nullptr;
    DWORD dwAlign = 0;
    BOOL bTab = FALSE, bCaption = FALSE;
    // Makes sure there is a target first; the 0 below then comes from the missing dragged bar and
    // not from an empty spot.
    ASSERT_TRUE(g_globalUtils.FindBarAtPoint(pManager, CPoint(150, 110), pFound, dwAlign, bTab, bCaption));
    ASSERT_EQ(&bar, pFound);

    CRect rectDrop(1, 1, 2, 2);
    BOOL bDrawTab = TRUE;
    EXPECT_EQ(0, g_globalUtils.FindDropTargetBar(pManager, nullptr, CPoint(150, 110), rectDrop, bDrawTab, pFound));
    EXPECT_TRUE(rectDrop.IsRectEmpty());
    EXPECT_FALSE(bDrawTab);
    bar.DestroyWindow();
}

// Two layers that each fill their own entries, as docking and menus do.
struct DockingLayer {
    static CZaraDockManager* s_pManager;
    static CZaraDockManager* DockManagerOfFrame(CWnd*) { return s_pManager; }
    static BOOL LayoutAdjust() { return FALSE; }
    // Fills just this layer's entries. The others stay null, which a merge takes as not provided.
    static zara::GlobalUtilsServices Registration()
    {
        zara::GlobalUtilsServices services;
        services.pfnDockManagerOfFrame = DockManagerOfFrame;
        services.pfnLayoutAdjustEnabled = LayoutAdjust;
        return services;
    }
};
// Its own address serves as a distinct non-null value; it is only compared, never dereferenced.
CZaraDockManager* DockingLayer::s_pManager = reinterpret_cast<CZaraDockManager*>(&DockingLayer::s_pManager);

struct MenuLayer {
    static HWND s_hwndMenu;
    static HWND ActivePopupMenu() { return s_hwndMenu; }
    static zara::GlobalUtilsServices Registration()
    {
        zara::GlobalUtilsServices services;
        services.pfnActivePopupMenuWnd = ActivePopupMenu;
        return services;
    }
};
HWND MenuLayer::s_hwndMenu = nullptr;

TEST(GlobalUtilsServices, RegistrationsInEitherOrderKeepEachOthersEntries)
{
    const zara::GlobalUtilsServices found = zara::GetGlobalUtilsServices();
    ScopedRestore restoreServices([&found] { zara::ReplaceGlobalUtilsServices(found); });
    CWnd menu, item;
    ASSERT_TRUE(menu.CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // The item is a child of the menu window, so walking up its parents reaches the menu.
    ASSERT_TRUE(item.CreateEx(0, AfxRegisterWndClass(0), L"item", WS_CHILD, 0, 0, 10, 10, menu.GetSafeHwnd(),
                              nullptr));
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    MenuLayer::s_hwndMenu = menu.GetSafeHwnd();

    const bool orders[] = {true, false};  // docking first, then menus first
    for (bool bDockingFirst : orders) {
        SCOPED_TRACE(bDockingFirst ? "docking registers first" : "menus register first");
        // Empties the table for each round; Set would keep the entries of the previous one and
        // hide a lost registration.
        zara::ReplaceGlobalUtilsServices(zara::GlobalUtilsServices());
        zara::SetGlobalUtilsServices(bDockingFirst ? DockingLayer::Registration() : MenuLayer::Registration());
        zara::SetGlobalUtilsServices(bDockingFirst ? MenuLayer::Registration() : DockingLayer::Registration());

        const zara::GlobalUtilsServices& table = zara::GetGlobalUtilsServices();
        EXPECT_EQ(&DockingLayer::DockManagerOfFrame, table.pfnDockManagerOfFrame);
        EXPECT_EQ(&DockingLayer::LayoutAdjust, table.pfnLayoutAdjustEnabled);
        EXPECT_EQ(&MenuLayer::ActivePopupMenu, table.pfnActivePopupMenuWnd);
        // An entry that neither layer registered must stay null.
        EXPECT_EQ(nullptr, table.pfnBarFromPoint);
        EXPECT_EQ(DockingLayer::s_pManager, g_globalUtils.DockManagerOfFrame(&frame));
        EXPECT_TRUE(g_globalUtils.IsInActivePopupMenu(&item));
        EXPECT_FALSE(g_globalUtils.IsInActivePopupMenu(&menu));  // the menu window itself is no ancestor
        EXPECT_FALSE(g_globalUtils.IsInActivePopupMenu(&frame));
    }

    // A layer registering again replaces its own entry only.
    zara::GlobalUtilsServices again;
    // A lambda without captures converts to the plain function pointer the table needs. The other
    // entries of this registration are null.
    again.pfnDockManagerOfFrame = [](CWnd*) -> CZaraDockManager* { return nullptr; };
    zara::SetGlobalUtilsServices(again);
    EXPECT_EQ(nullptr, g_globalUtils.DockManagerOfFrame(&frame));
    EXPECT_EQ(&DockingLayer::LayoutAdjust, zara::GetGlobalUtilsServices().pfnLayoutAdjustEnabled);
    EXPECT_TRUE(g_globalUtils.IsInActivePopupMenu(&item));

    frame.DestroyWindow();
    // Destroying the menu also destroys its child window, the item.
    menu.DestroyWindow();
}

}  // namespace
