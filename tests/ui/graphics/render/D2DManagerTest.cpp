// The Direct2D back end. Wine's null display driver makes Direct2D's
// factory, geometries and stroke styles but no render target: the pure
// rules, geometries (by their bounds) and failure paths run everywhere;
// the drawing cases run where a DC render target can be made (the same
// program under Xvfb) and skip elsewhere.

#include <dwrite.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CZaraComplexGeometry.h"
#include "CZaraDrawManager.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGlobalData.h"
#include "CZaraGeometryGroup.h"
#include "CZaraGraphicsManagerD2D.h"
#include "CZaraGraphicsManagerGDI.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CPrintInfo.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraSplineGeometry.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "RenderTestResources.h"
#include "RenderTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraD2DMath.h"
#include "ZaraD2DWic.h"

namespace {

const char kNoRenderTarget[] = "Direct2D makes no DC render target here (Wine's null display driver)";

// A loader that fails for Direct2D's DLL, whatever the case of its name, and loads the others
// normally. Tests install it to act as a system without Direct2D.
HMODULE RefuseDirect2D(LPCWSTR lpszName)
{
    return lstrcmpiW(lpszName, L"D2D1.dll") == 0 ? NULL : ::LoadLibraryW(lpszName);
}

// Loaded factories at the start and end of each test.
class D2DFactoryTest : public ::testing::Test {
protected:
    // The order matters: the normal loader goes back first, then the factories are dropped and
    // loaded anew. With the refusing loader still in place EnsureFactories would fail here, and
    // later tests that use the factories without loading them would find none.
    void TearDown() override
    {
        CZaraGraphicsManagerD2D::SetModuleLoader(NULL);
        CZaraGraphicsManagerD2D::ReleaseFactories();
        ASSERT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    }
};

// Compares the bounds Direct2D reports with the given edges, left, top, right and bottom. The
// tolerance is 0.001 because the native bounds are floats.
void ExpectBounds(CZaraGraphicsManagerD2D& manager, const CZaraGeometry& geometry, double l, double t, double r,
                  double b)
{
    CZaraRect rect;
    manager.GetGeometryBoundingRect(geometry, rect);
    EXPECT_NEAR(l, rect.left, 1e-3);
    EXPECT_NEAR(t, rect.top, 1e-3);
    EXPECT_NEAR(r, rect.right, 1e-3);
    EXPECT_NEAR(b, rect.bottom, 1e-3);
}

}  // namespace

// ---- pure rules

TEST(D2DRules, StrokeStyleIsMadeForDashesOrWideScaledLines)
{
    struct Case {
        double width, sx, sy;
        int dash;
        BOOL expected;
    };
    // Without dashes the cases turn on the width times the smaller of the two scales: 5.0 at 0.5
    // gives 2.5, still too thin for a style, and 5.1 at 0.5 gives 2.55, wide enough. A width of
    // 2.6 at scales 2 and 0.5 counts as 1.3, so the larger scale does not help.
    const Case cases[] = {
        {0.5, 1, 1, 1, TRUE},  {1.0, 1, 1, 2, TRUE},  // dashed at any width
        {2.0, 1, 1, 0, FALSE}, {3.0, 1, 1, 0, TRUE},  // round caps ignored at 2, used at 3
        {5.0, 0.5, 2, 0, FALSE}, {5.1, 0.5, 2, 0, TRUE}, {2.6, 2, 0.5, 0, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, zara::d2d::NeedsStrokeStyle(c.width, c.sx, c.sy, c.dash))
            << c.width << " at " << c.sx << "," << c.sy << " dash " << c.dash;
}

TEST(D2DRules, QuarterTurnsAreExactAndTheLargestDoubleMeansNoCentre)
{
    // Positive angles turn counter-clockwise on screen, where y grows downwards, so (1, 0) goes to
    // (0, -1). The comparison is exact: sine and cosine of a quarter turn in floating point would
    // leave a tiny remainder and make straight edges slightly slanted.
    const D2D1_MATRIX_3X2_F m = zara::d2d::Rotation(90.0, 0.0, 0.0);
    const D2D1_POINT_2F pt = zara::d2d::Apply(m, 1.0f, 0.0f);
    EXPECT_EQ(0.0f, pt.x);
    EXPECT_EQ(-1.0f, pt.y);
    const D2D1_POINT_2F pt180 = zara::d2d::Apply(zara::d2d::Rotation(180.0, 10.0, 10.0), 20.0f, 10.0f);
    EXPECT_EQ(0.0f, pt180.x);
    EXPECT_EQ(10.0f, pt180.y);

    // DBL_MAX for both coordinates stands for no centre and must give the same bytes as a turn
    // about the origin; computing with it as a real point would overflow the float matrix.
    const D2D1_MATRIX_3X2_F a = zara::d2d::Rotation(45.0, DBL_MAX, DBL_MAX);
    const D2D1_MATRIX_3X2_F b = zara::d2d::Rotation(45.0, 0.0, 0.0);
    EXPECT_EQ(0, memcmp(&a, &b, sizeof(a)));
}

TEST(D2DRules, MatrixProductAppliesTheFirstOperandFirst)
{
    // Scale by 2, then move by (10, 0): (1, 1) goes to (12, 2).
    const D2D1_MATRIX_3X2_F scale = {2, 0, 0, 2, 0, 0};
    // In the other order the point would be moved to (11, 1) and then doubled to (22, 2), so the
    // result tells the two orders apart.
    const D2D1_POINT_2F pt = zara::d2d::Apply(zara::d2d::Multiply(scale, zara::d2d::Translation(10, 0)), 1, 1);
    EXPECT_EQ(12.0f, pt.x);
    EXPECT_EQ(2.0f, pt.y);
}

TEST(D2DRules, RecordTranslationsInTheUnitRangeAreFractionsOfTheSize)
{
    CZaraTransformMatrix record;
    // Values from -1 to 1 are multiplied by the size: 0.5 of 200 is 100, and -1.0 of 40 is -40, so
    // the limit itself still counts as a fraction. With a size of 0 the value is taken as it
    // stands, as is 3.0, which lies outside the range.
    record.SetTranslate(0.5, -1.0);
    const D2D1_MATRIX_3X2_F rel = zara::d2d::RecordMatrix(record, 200.0, 40.0);
    EXPECT_EQ(100.0f, rel._31);
    EXPECT_EQ(-40.0f, rel._32);
    const D2D1_MATRIX_3X2_F abs = zara::d2d::RecordMatrix(record, 0.0, 0.0);
    EXPECT_EQ(0.5f, abs._31);
    record.SetTranslate(3.0, 0.0);
    EXPECT_EQ(3.0f, zara::d2d::RecordMatrix(record, 200.0, 40.0)._31);
}

TEST(D2DRules, ImageSizesInPixelsAreCountedWideAndRefusedWhenTheyDoNotFit)
{
    struct Case {
        double cx, cy;
        UINT32 cxSource, cySource;
        bool ok;
        UINT32 w, h;
    };
    // Sizes are truncated to whole pixels, and a side that becomes 0 is worked out from the other
    // by the source's aspect. For 0.5 by 100000 from 60000 by 60000 the width is 60000 x 100000 /
    // 60000 = 100000, whose product does not fit into 32 bits. A negative side is refused even
    // where it would truncate to 0, as -0.5 would. 4294967296 is one more than a UINT32 holds, and
    // NaN fails every ordered comparison, so a range check must be written to reject it.
    const Case cases[] = {
        {32.7, 16.2, 64, 32, true, 32, 16},
        {0.5, 100000, 60000, 60000, true, 100000, 100000},    // 6e9 passes through 64 bits
        {200000, 0.5, 100000, 50000, true, 200000, 100000},
        {0.5, 4000000000.0, 4, 1, false, 0, 0},                // 1.6e10 wide does not fit
        {-5, 10, 64, 32, false, 0, 0},
        {10, -0.5, 64, 32, false, 0, 0},
        {4294967296.0, 10, 64, 32, false, 0, 0},
        {std::nan(""), 10, 64, 32, false, 0, 0},
        {HUGE_VAL, 10, 64, 32, false, 0, 0},
    };
    for (const Case& c : cases) {
        UINT32 w = 0, h = 0;
        const bool ok = zara::d2d::ScaledPixelSize(c.cx, c.cy, c.cxSource, c.cySource, w, h) != FALSE;
        EXPECT_EQ(c.ok, ok) << c.cx << " x " << c.cy;
        // The output sizes are compared where a size was expected and given; after a refusal their
        // contents are not part of the test.
        if (ok && c.ok) {
            EXPECT_EQ(c.w, w) << c.cx << " x " << c.cy;
            EXPECT_EQ(c.h, h) << c.cx << " x " << c.cy;
        }
    }
}

TEST(D2DRules, LargeArcDecisionAndArcPoints)
{
    // 350 to 10: the 20-degree arc counter-clockwise, 340 degrees clockwise.
    EXPECT_FALSE(zara::d2d::IsLargeArc(350.0, 10.0, FALSE));
    EXPECT_TRUE(zara::d2d::IsLargeArc(350.0, 10.0, TRUE));
    EXPECT_FALSE(zara::d2d::IsLargeArc(0.0, 180.0, FALSE));  // exactly 180 is small
    EXPECT_TRUE(zara::d2d::IsLargeArc(0.0, 181.0, FALSE));
    EXPECT_TRUE(zara::d2d::IsLargeArc(30.0, 30.0, FALSE));   // a full turn
    EXPECT_FALSE(zara::d2d::IsLargeArc(30.0, 30.0, TRUE));

    const CZaraEllipse ellipse(CZaraPoint(50.0, 50.0), 40.0, 20.0);
    // At 90 degrees the point is the centre's y less the vertical radius, 50 - 20 = 30.
    const CZaraPoint pt90 = zara::d2d::EllipsePoint(ellipse, 90.0);
    EXPECT_NEAR(50.0, pt90.x, 1e-9);
    EXPECT_NEAR(30.0, pt90.y, 1e-9);  // up on screen
    const CZaraPoint pt0 = zara::d2d::EllipsePoint(ellipse, 0.0);
    EXPECT_NEAR(90.0, pt0.x, 1e-9);
}

TEST(D2DRules, ConversionsSnapToPixelCentresAndAddTheShadowOffset)
{
    CZaraGraphicsManagerD2D manager;
    // Snapping drops the fraction and adds a half: 10.3 becomes 10 and then 10.5. For -5.2
    // truncation gives -5 and then -4.5, where rounding down would have given -5.5.
    D2D1_POINT_2F pt = manager.ToPointF(10.3, -5.2, TRUE);
    EXPECT_EQ(10.5f, pt.x);
    EXPECT_EQ(-4.5f, pt.y);  // towards zero, then + 0.5
    manager.EnableShadow(TRUE, CZaraPoint(3.0, 4.0));
    pt = manager.ToPointF(1.0, 1.0);
    EXPECT_EQ(4.0f, pt.x);
    EXPECT_EQ(5.0f, pt.y);
    // The corner 0 snaps to 0.5 and moves by the shadow's 3 to 3.5. The radii are lengths, so they
    // snap, 2.2 to 2.5 and 3.7 to 3.5, but must not move with the shadow, or the corners would
    // change shape.
    const D2D1_ROUNDED_RECT r = manager.ToRoundedRectF(CZaraRoundedRect(CZaraRect(0, 0, 10, 10), 2.2, 3.7), TRUE);
    EXPECT_EQ(3.5f, r.rect.left);   // offset added to the corners...
    EXPECT_EQ(2.5f, r.radiusX);     // ...not to the radii
    EXPECT_EQ(3.5f, r.radiusY);
}

// ---- factories and failure paths

TEST_F(D2DFactoryTest, ValidOnlyWithARenderTarget)
{
    ASSERT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    ASSERT_NE(nullptr, CZaraGraphicsManagerD2D::GetD2DFactory());
    CZaraGraphicsManagerD2D manager;
    // The test runs with and without a display, so it does not demand a render target; it demands
    // that IsValid agrees with whether there is one.
    EXPECT_EQ(manager.GetRenderTarget() != NULL, manager.IsValid());
    EXPECT_EQ(CZaraGraphicsManager::TYPE_D2D, manager.GetType());
    EXPECT_EQ(CZaraGraphicsManager::FEATURES_ADVANCED, manager.GetFeatures());
}

// The pixels an image bitmap is made from: the source at its own size, or
// scaled to the size asked. A size whose sides both truncate to 0 makes no
// pixels at all rather than the unscaled source.
TEST_F(D2DFactoryTest, ImagePixelsAreScaledToTheSizeAskedOrNotMadeAtAll)
{
    ASSERT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    IWICImagingFactory* pWIC = CZaraGraphicsManagerD2D::GetWICFactory();
    ASSERT_NE(nullptr, pWIC);
    const GUID kPBGRA = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x10}};
    // Eight opaque pixels, each a different grey, in 4 columns and 2 rows. At the natural size the
    // copied pixels must equal them all, so a swapped row or column would show.
    std::vector<DWORD> pixels(4 * 2);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<DWORD>(i * 0x101010u);
    IWICBitmap* pSource = NULL;
    ASSERT_TRUE(SUCCEEDED(pWIC->CreateBitmapFromMemory(4, 2, kPBGRA, 4 * 4, 4 * 4 * 2,
                                                       reinterpret_cast<BYTE*>(pixels.data()), &pSource)));
    struct Case {
        double cx, cy;
        bool made;
        UINT w, h;
    };
    const Case cases[] = {
        {0.0, 0.0, true, 4, 2},   // natural size
        {0.0, 7.0, true, 4, 2},   // one side 0: natural size
        {2.0, 1.0, true, 2, 1},
        {8.9, 0.5, true, 8, 4},   // the height follows the aspect
        {0.5, 0.5, false, 0, 0},  // nothing left to scale to
        {-1.0, 2.0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // For 8.9 by 0.5 the width truncates to 8 and the height to 0, so the height comes from
        // the aspect: 2 x 8 / 4 = 4. For 0.5 by 0.5 both sides vanish and NULL comes back. The
        // caller owns the converter that is returned and releases it.
        IWICFormatConverter* pConverter = zara::d2d::ConvertScaled(pWIC, pSource, CZaraSize(c.cx, c.cy));
        EXPECT_EQ(c.made, pConverter != NULL) << c.cx << " x " << c.cy;
        if (pConverter == NULL)
            continue;
        UINT w = 0, h = 0;
        EXPECT_TRUE(SUCCEEDED(pConverter->GetSize(&w, &h)));
        EXPECT_EQ(c.w, w) << c.cx << " x " << c.cy;
        EXPECT_EQ(c.h, h) << c.cx << " x " << c.cy;
        // Just the unscaled results are compared pixel by pixel; the values of scaled ones depend
        // on the interpolation.
        if (w == 4 && h == 2) {
            std::vector<DWORD> copied(4 * 2);
            EXPECT_TRUE(SUCCEEDED(pConverter->CopyPixels(NULL, 4 * 4, 4 * 4 * 2, reinterpret_cast<BYTE*>(copied.data()))));
            EXPECT_EQ(pixels, copied) << c.cx << " x " << c.cy;
        }
        pConverter->Release();
    }
    pSource->Release();
}

TEST_F(D2DFactoryTest, MissingDirect2DMakesTheManagerInvalid)
{
    // The loaded factories have to go before the refusing loader is set, so that EnsureFactories
    // has to load the DLL again and meets the refusal.
    CZaraGraphicsManagerD2D::ReleaseFactories();
    CZaraGraphicsManagerD2D::SetModuleLoader(RefuseDirect2D);
    EXPECT_FALSE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    CZaraGraphicsManagerD2D manager;
    EXPECT_FALSE(manager.IsValid());
    EXPECT_EQ(nullptr, manager.GetRenderTarget());
    DibCanvas canvas(4, 4);
    // The rectangle is given, so the missing render target is what makes the bind fail. After a
    // failed bind BeginDraw must answer false rather than open a frame with nothing to draw on.
    manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, 4, 4));
    EXPECT_TRUE(manager.IsBindFailed());
    EXPECT_FALSE(manager.BeginDraw());
}

TEST_F(D2DFactoryTest, GraphicsFactoryOffersDirect2DOnlyWhereItDraws)
{
    // The temporary manager is the probe for this system. Where it has a render target, the
    // default request must give Direct2D; elsewhere that request falls back to GDI+, while the
    // explicit request for type 2 gives NULL without a fallback.
    const BOOL bDraws = CZaraGraphicsManagerD2D().GetRenderTarget() != NULL;
    CZaraGraphicsManager* pDefault = CZaraGraphicsManager::CreateInstance(0, TRUE);
    ASSERT_NE(nullptr, pDefault);
    EXPECT_EQ(bDraws ? CZaraGraphicsManager::TYPE_D2D : CZaraGraphicsManager::TYPE_GDIPLUS, pDefault->GetType());
    delete pDefault;
    CZaraGraphicsManager* pD2D = CZaraGraphicsManager::CreateInstance(2, FALSE);
    EXPECT_EQ(bDraws, pD2D != NULL);
    // The probe left it unbound and out of a frame.
    if (pD2D != NULL) {
        EXPECT_FALSE(static_cast<CZaraGraphicsManagerD2D*>(pD2D)->IsDrawing());
    }
    delete pD2D;

    CZaraGraphicsManagerD2D::ReleaseFactories();
    CZaraGraphicsManagerD2D::SetModuleLoader(RefuseDirect2D);
    EXPECT_EQ(nullptr, CZaraGraphicsManager::CreateInstance(2, FALSE));
    // With Direct2D refused the default request must give GDI+ on every system, display or not.
    // The caller owns the managers it gets and deletes them.
    CZaraGraphicsManager* pFallback = CZaraGraphicsManager::CreateInstance(0, TRUE);
    ASSERT_NE(nullptr, pFallback);
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDIPLUS, pFallback->GetType());
    delete pFallback;
}

namespace d2d_manager_test {

// The render-target types asked for, in order; the first request is refused.
std::vector<D2D1_RENDER_TARGET_TYPE> g_requests;
// The request is recorded before the count is tested, so the first call sees a size of 1 and is
// refused; later calls go to the real factory.
HRESULT RefuseFirstTarget(ID2D1Factory* pFactory, const D2D1_RENDER_TARGET_PROPERTIES& props,
                          ID2D1DCRenderTarget** ppTarget)
{
    g_requests.push_back(props.type);
    if (g_requests.size() == 1)
        return E_FAIL;
    return pFactory->CreateDCRenderTarget(&props, ppTarget);
}

}  // namespace d2d_manager_test

// A refused DC render target is asked for again by the next manager of the
// same kind, which gets one where the system can make it.
TEST_F(D2DFactoryTest, EveryManagerAsksForItsRenderTarget)
{
    using namespace d2d_manager_test;
    ASSERT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    // This probe runs before the hook is installed, so it is not recorded. The list is global, so
    // it is cleared before the two managers under test.
    const BOOL bMakes = CZaraGraphicsManagerD2D().GetRenderTarget() != NULL;
    g_requests.clear();
    // The old maker is put back when the guard goes out of scope, also if an assertion leaves the
    // test early; otherwise later managers would go through the test's hook.
    ScopedRestore restore([old = CZaraGraphicsManagerD2D::SetDCTargetMaker(RefuseFirstTarget)] {
        CZaraGraphicsManagerD2D::SetDCTargetMaker(old);
    });
    CZaraGraphicsManagerD2D first;
    EXPECT_EQ(nullptr, first.GetRenderTarget());
    EXPECT_FALSE(first.IsValid());
    CZaraGraphicsManagerD2D second;
    // Two managers must leave two entries. If the first refusal were remembered for the whole
    // class, there would be one entry and the second manager would stay without a target even
    // where the system can make one.
    const std::vector<D2D1_RENDER_TARGET_TYPE> expected = {D2D1_RENDER_TARGET_TYPE_DEFAULT,
                                                           D2D1_RENDER_TARGET_TYPE_DEFAULT};
    EXPECT_EQ(expected, g_requests);
    EXPECT_EQ(bMakes, second.GetRenderTarget() != NULL);
    EXPECT_EQ(bMakes, second.IsValid());
}

TEST_F(D2DFactoryTest, ReleasedTwiceThenLoadedAgain)
{
    ASSERT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    CZaraGraphicsManagerD2D::ReleaseFactories();
    EXPECT_EQ(nullptr, CZaraGraphicsManagerD2D::GetD2DFactory());
    // The second release finds nothing loaded and must do no harm; loading afterwards must bring
    // back both the Direct2D and the DirectWrite factory.
    CZaraGraphicsManagerD2D::ReleaseFactories();
    EXPECT_TRUE(CZaraGraphicsManagerD2D::EnsureFactories(0, 1));
    EXPECT_NE(nullptr, CZaraGraphicsManagerD2D::GetD2DFactory());
    EXPECT_NE(nullptr, CZaraGraphicsManagerD2D::GetDWriteFactory());
}

TEST(D2DManager, WithoutRenderTargetBindingFailsAndNothingBegins)
{
    CZaraGraphicsManagerD2D manager;
    if (manager.GetRenderTarget() != NULL)
        GTEST_SKIP() << "a DC render target exists here; the bind succeeds";
    DibCanvas canvas(4, 4);
    // Everything that depends on the target has to fail quietly: the bind is marked as failed, no
    // frame begins, and an off-screen manager is refused with NULL, so callers have to check for
    // it.
    manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, 4, 4));
    EXPECT_TRUE(manager.IsBindFailed());
    EXPECT_FALSE(manager.BeginDraw());
    EXPECT_FALSE(manager.IsDrawing());
    CZaraImage image;
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(0, 0, 10, 10), &image));
}

namespace d2d_manager_test {

// A manager that answers with a render target of its own (never used).
class OwnTargetManager : public CZaraGraphicsManagerD2D {
public:
    // The address of an own member serves as a unique mark and is never followed as a target.
    // While the base class's destructor runs, a virtual call no longer reaches this override, so
    // the mark is not released as if it were a real object.
    ID2D1DCRenderTarget* GetRenderTarget() const override
    {
        return reinterpret_cast<ID2D1DCRenderTarget*>(const_cast<int*>(&m_nMark));
    }

private:
    int m_nMark = 0;
};

}  // namespace d2d_manager_test

// The render target is asked for through the class's own virtual slot:
// what a derived class answers is what a call through the class gives.
TEST(D2DManager, TheRenderTargetIsAskedForThroughItsVirtualSlot)
{
    d2d_manager_test::OwnTargetManager manager;
    const CZaraGraphicsManagerD2D& asBackEnd = manager;
    // The call through the base class reference must arrive at the override. If the class answered
    // with its own stored target instead, the two pointers would differ.
    EXPECT_EQ(manager.GetRenderTarget(), asBackEnd.GetRenderTarget());
}

TEST(D2DManager, MemoryDCOfNoWindowFailsToBindWithoutARectangle)
{
    CZaraGraphicsManagerD2D manager;
    DibCanvas canvas(4, 4);
    // BindDC without a rectangle has to find the drawing area itself, and a memory DC belongs to
    // no window that could give one. This fails with or without a render target. Binding NULL
    // afterwards is an unbind, not a failure, and clears the failed state.
    manager.BindDC(&canvas.DC());
    EXPECT_TRUE(manager.IsBindFailed());
    EXPECT_FALSE(manager.BeginDraw());
    manager.BindDC(NULL);
    EXPECT_FALSE(manager.IsBindFailed());
}

TEST(D2DManager, TransformStackOutsideAFrameIsLeftAlone)
{
    CZaraGraphicsManagerD2D manager;
    // Outside a frame nothing is saved, so the pop answers false, and the scale is not stored but
    // stays 1.0. The antialiasing switch is a plain setting and is taken at any time.
    manager.PushTransform();
    EXPECT_EQ(0, manager.GetSavedTransformCount());
    EXPECT_FALSE(manager.PopTransform());
    manager.SetScaleTransform(CZaraSize(2.0, 3.0), CZaraPoint(-1.0, -1.0));
    manager.EnableAntialiasing(FALSE);
    EXPECT_FALSE(manager.IsAntialiasingEnabled());
    EXPECT_EQ(1.0, manager.GetStoredScaleX());
}

// ---- geometries by their bounds (the factory works without a display)

TEST(D2DGeometry, CurvedPolygonTakesThePointsInThreesAndRepeatsTheLast)
{
    CZaraGraphicsManagerD2D manager;
    CZaraPointsArray pts;
    pts.Add(CZaraPoint(0, 0));
    pts.Add(CZaraPoint(0, 30));
    pts.Add(CZaraPoint(30, 30));
    pts.Add(CZaraPoint(30, 0));
    pts.Add(CZaraPoint(50, 10));
    // The first four points form one Bezier curve; its ends lie at y = 0 and both control points
    // at 30, so its highest value is 3/4 of 30 = 22.5. One point is left over, and the missing two
    // are filled with copies of it. The same points joined by straight lines do reach 30.
    CZaraPolygonGeometry curve(pts, FALSE, TRUE);
    // (p1, p2, p3) peaks at 22.5; (p4, p4, p4) runs straight to (50, 10).
    // Wine's bounds of that degenerate Bezier reach under a pixel further.
    CZaraRect rect;
    manager.GetGeometryBoundingRect(curve, rect);
    EXPECT_NEAR(0.0, rect.left, 1e-3);
    EXPECT_NEAR(22.5, rect.bottom, 1e-3);
    EXPECT_NEAR(50.0, rect.right, 1.0);
    CZaraPolygonGeometry lines(pts, FALSE, FALSE);
    ExpectBounds(manager, lines, 0, 0, 50, 30);
}

TEST(D2DGeometry, SplineStartsAtItsFirstPointsPixelCentre)
{
    CZaraGraphicsManagerD2D manager;
    CZaraPointsArray pts;
    const double xy[7][2] = {{10.2, 3.9}, {20, 10}, {30, 20}, {40, 30}, {50, 40}, {60, 50}, {70, 60}};
    for (const auto& p : xy)
        pts.Add(CZaraPoint(p[0], p[1]));
    // The first point is truncated and given a half, (10.2, 3.9) to (10.5, 3.5); rounding would
    // have put y at 4.5. The end point is not moved, so the right edge stays at 70.
    CZaraSplineGeometry spline(pts, CZaraSplineGeometry::SPLINE_KB, FALSE);
    ASSERT_GE(spline.GetPoints().GetSize(), 4);
    CZaraRect rect;
    manager.GetGeometryBoundingRect(spline, rect);
    EXPECT_FLOAT_EQ(10.5f, static_cast<float>(rect.left));
    EXPECT_FLOAT_EQ(3.5f, static_cast<float>(rect.top));
    EXPECT_NEAR(70.0, rect.right, 1e-3);
}

TEST(D2DGeometry, TransformRecordAndGroups)
{
    CZaraGraphicsManagerD2D manager;
    CZaraRectangleGeometry rect(CZaraRect(10, 20, 30, 40));
    CZaraTransformMatrix record;
    // The scale works from the origin and not from the rectangle's corner, so the position doubles
    // as well: left 10 becomes 20 and right 30 becomes 60.
    record.SetScale(2.0);
    rect.SetTransform(record);
    ExpectBounds(manager, rect, 20, 40, 60, 80);

    CZaraEllipseGeometry ellipse(CZaraEllipse(CZaraPoint(100, 100), 10, 5));
    CZaraGeometryGroup group;
    group.AddGeometry(NULL);
    group.AddGeometry(&ellipse);
    // Wine measures no bounds of a group: the member's native geometry
    // shows that it, and only it, went in.
    EXPECT_NE(nullptr, manager.CreateGeometry(group));
    EXPECT_NE(nullptr, ellipse.GetHandle());

    // A group without members and a group holding just a NULL both give no native geometry, so
    // drawing code has to expect NULL from CreateGeometry.
    CZaraGeometryGroup empty;
    EXPECT_EQ(nullptr, manager.CreateGeometry(empty));
    CZaraGeometryGroup onlyNull;
    onlyNull.AddGeometry(NULL);
    EXPECT_EQ(nullptr, manager.CreateGeometry(onlyNull));
}

TEST(D2DGeometry, NativeObjectsOfAnotherManagerAreRefused)
{
    CZaraGraphicsManagerD2D a;
    CZaraGraphicsManagerD2D b;
    CZaraRectangleGeometry rect(CZaraRect(0, 0, 5, 5));
    // The native object is kept in the geometry together with its maker. The same manager gives
    // the kept one back on the next call; another manager must not use it and answers NULL.
    ASSERT_NE(nullptr, a.CreateGeometry(rect));
    EXPECT_EQ(nullptr, b.CreateGeometry(rect));
    EXPECT_EQ(rect.GetHandle(), a.CreateGeometry(rect));
    // Dashes need a native style at any width. Round caps alone get none at width 2 and one at
    // width 3, the same rule that NeedsStrokeStyle applies.
    CZaraStrokeStyle dashed(0, 0, 0, 0, 10.0f, CZaraStrokeStyle::DASH_DASH);
    EXPECT_NE(nullptr, a.GetNativeStrokeStyle(&dashed, 1.0));
    CZaraStrokeStyle round(CZaraStrokeStyle::CAP_ROUND, CZaraStrokeStyle::CAP_ROUND);
    EXPECT_EQ(nullptr, a.GetNativeStrokeStyle(&round, 2.0));
    EXPECT_NE(nullptr, a.GetNativeStrokeStyle(&round, 3.0));
}

// Numbers that name no cap, join or dash style make a native style of the defaults.
TEST(D2DGeometry, StrokeNumbersThatNameNothingGoAsTheDefaults)
{
    CZaraGraphicsManagerD2D manager;
    const struct {
        const char* name;
        CZaraStrokeStyle style;
        std::vector<int> expected;  // start, end, dash cap, join, dash style
    } cases[] = {
        {"beyond every range", CZaraStrokeStyle(9, 4, 77, 12, 10.0f, 6), {0, 0, 0, 0, 0}},
        {"negative", CZaraStrokeStyle(-1, -2, -3, -4, 10.0f, -5), {0, 0, 0, 0, 0}},
        {"named", CZaraStrokeStyle(2, 3, 2, 1, 10.0f, 2), {2, 3, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ID2D1StrokeStyle* pNative = static_cast<ID2D1StrokeStyle*>(manager.CreateStrokeStyle(c.style));
        ASSERT_NE(nullptr, pNative);
        EXPECT_EQ(c.expected,
                  (std::vector<int>{static_cast<int>(pNative->GetStartCap()), static_cast<int>(pNative->GetEndCap()),
                                    static_cast<int>(pNative->GetDashCap()), static_cast<int>(pNative->GetLineJoin()),
                                    static_cast<int>(pNative->GetDashStyle())}));
    }
}

// ---- DirectWrite formats and measuring (no display needed)

namespace {

// A family DirectWrite's system collection holds, or empty.
CString HeldFamily()
{
    IDWriteFactory* pFactory = CZaraGraphicsManagerD2D::GetDWriteFactory();
    IDWriteFontCollection* pCollection = NULL;
    if (pFactory == NULL || FAILED(pFactory->GetSystemFontCollection(&pCollection, FALSE)))
        return CString();
    CString strFound;
    for (LPCWSTR lpszName : {L"Tahoma", L"Liberation Sans", L"DejaVu Sans", L"Arial"}) {
        UINT32 nIndex = 0;
        BOOL bExists = FALSE;
        // FindFamilyName also succeeds when the family is absent, so the exists flag has to be
        // checked as well as the result.
        if (SUCCEEDED(pCollection->FindFamilyName(lpszName, &nIndex, &bExists)) && bExists) {
            strFound = lpszName;
            break;
        }
    }
    pCollection->Release();
    return strFound;
}

}  // namespace

TEST(D2DText, FormatSizesAndTheRegularFont)
{
    CZaraGraphicsManagerD2D manager;
    ASSERT_NE(nullptr, CZaraGraphicsManagerD2D::GetDWriteFactory());

    CZaraTextFormat regular;
    IDWriteTextFormat* pRegular = static_cast<IDWriteTextFormat*>(manager.CreateTextFormat(regular));
    ASSERT_NE(nullptr, pRegular);
    // A format without a family is given one while its native form is made: the call writes the
    // name it chose back into the format.
    EXPECT_FALSE(regular.GetFontFamily().IsEmpty());
    EXPECT_GT(pRegular->GetFontSize(), 0.0f);

    // A negative size, as in a LOGFONT height, is taken by its absolute value, so -12 gives a font
    // of 12.
    CZaraTextFormat negative(_T("Liberation Sans"), -12.0f);
    IDWriteTextFormat* pNative = static_cast<IDWriteTextFormat*>(manager.CreateTextFormat(negative));
    ASSERT_NE(nullptr, pNative);
    EXPECT_EQ(12.0f, pNative->GetFontSize());
    manager.DestroyTextFormat(negative);
    EXPECT_EQ(nullptr, negative.GetHandle());
}

TEST(D2DText, LogFontsMapThroughGdi)
{
    CZaraGraphicsManagerD2D manager;
    LOGFONT lf = {};
    // A negative lfHeight asks for the character height without the internal leading, which is why
    // it maps straight to a font size of 16. The format returned here belongs to the caller, who
    // releases it.
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, _T("Liberation Sans"));
    IDWriteTextFormat* pFormat = CZaraGraphicsManagerD2D::CreateTextFormatFromLogFont(lf, CString());
    if (pFormat == NULL)
        GTEST_SKIP() << "DirectWrite's GDI interop matches no font for a LOGFONT here";
    EXPECT_EQ(16.0f, pFormat->GetFontSize());
    EXPECT_EQ(DWRITE_FONT_WEIGHT_BOLD, pFormat->GetFontWeight());
    pFormat->Release();
}

TEST(D2DText, MeasuringLeavesOutTrailingSpaceAndWrapsToNothingAtWidthZero)
{
    CZaraGraphicsManagerD2D manager;
    const CString strFamily = HeldFamily();
    if (strFamily.IsEmpty())
        GTEST_SKIP() << "DirectWrite's system collection holds none of the families tried";
    CZaraTextFormat format(strFamily, 12.0f);
    const CZaraSize size = manager.GetTextSize(_T("Hello"), format);
    EXPECT_GT(size.cx, 10.0);
    EXPECT_GT(size.cy, 10.0);
    const CZaraSize sizeSpace = manager.GetTextSize(_T("Hello "), format);
    EXPECT_DOUBLE_EQ(size.cx, sizeSpace.cx);

    // A quarter turn swaps the width and the height of the measured text. With TRUE as the last
    // argument the angle is ignored and the size is that of the unturned text.
    CZaraTextFormat turned(strFamily, 12.0f);
    turned.SetDrawingAngle(90.0);
    const CZaraSize sizeTurned = manager.GetTextSize(_T("Hello"), turned);
    EXPECT_NEAR(size.cy, sizeTurned.cx, 0.01);
    EXPECT_NEAR(size.cx, sizeTurned.cy, 0.01);
    EXPECT_NEAR(size.cx, manager.GetTextSize(_T("Hello"), turned, 0.0, TRUE).cx, 0.01);

    // With word wrap on, the width argument is a limit: 0 leaves no room and gives an empty size,
    // while 200 holds both words on one line, so the result is wider than the first word alone.
    format.SetWordWrap(TRUE);
    const CZaraSize sizeWrapped = manager.GetTextSize(_T("Hello"), format, 0.0);
    EXPECT_EQ(0.0, sizeWrapped.cx);
    EXPECT_EQ(0.0, sizeWrapped.cy);
    EXPECT_GT(manager.GetTextSize(_T("Hello world"), format, 200.0).cx, size.cx);
}

// ---- drawing, where a DC render target can be made

namespace {

class D2DCanvasTest : public ::testing::Test {
protected:
    D2DCanvasTest() : canvas(100, 100, kWhite) {}
    // Each test starts inside an open frame on a white surface and has to call EndDraw before it
    // reads the canvas. A skip here also keeps the test body from running, so the bodies may rely
    // on a working render target.
    void SetUp() override
    {
        if (manager.GetRenderTarget() == NULL)
            GTEST_SKIP() << kNoRenderTarget;
        manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, 100, 100));
        ASSERT_FALSE(manager.IsBindFailed());
        ASSERT_TRUE(manager.BeginDraw());
        // Wine's DC render target does not read the DC's pixels in.
        manager.Clear(Opaque(kWhite));
    }
    // The hook is shared by the whole class, so a test that stops early would otherwise make every
    // later frame appear to lose its target.
    void TearDown() override { CZaraGraphicsManagerD2D::SetEndDrawResultHook(NULL); }

    // Declared before the manager, so the surface and its DC are still there when the manager is
    // destroyed.
    DibCanvas canvas;
    CZaraGraphicsManagerD2D manager;
};

// Ignores the real result of EndDraw and reports the code Direct2D uses for a lost device, after
// which everything made on the target has to be made again.
HRESULT LoseTarget(HRESULT) { return D2DERR_RECREATE_TARGET; }

// Whether layers clip here: Wine's Direct2D takes PushLayer but ignores it.
bool LayersClip()
{
    DibCanvas canvas(4, 4, kWhite);
    CZaraGraphicsManagerD2D manager;
    manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, 4, 4));
    if (!manager.BeginDraw())
        return false;
    manager.Clear(Opaque(kWhite));
    CZaraRectangleGeometry mask(CZaraRect(0, 0, 2, 4));
    manager.PushLayer(mask, 1.0, CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 4, 4), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    return canvas.Pixel(3, 1) == kWhite;
}

const char kNoLayers[] = "Direct2D ignores layers here (Wine's PushLayer and PopLayer are stubs)";

std::string BoxText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

TEST_F(D2DCanvasTest, VerticalGradientRunsFromColourTwoAtTheTop)
{
    // With gradient type 1 the second colour is at the top and the first at the bottom. The rows
    // tested lie just inside the edges, so the tolerance of 20 covers the small share of the other
    // colour.
    CZaraBrush brush(Opaque(kRed), Opaque(kBlue), 1);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
    manager.EndDraw();
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(50, 1), kBlue, 20)) << std::hex << canvas.Pixel(50, 1);
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(50, 98), kRed, 20)) << std::hex << canvas.Pixel(50, 98);
}

TEST_F(D2DCanvasTest, NearlyHorizontalLineIsSnappedToOneRow)
{
    // Both heights, 5.2 and 5.25, snap to 5.5, so a line one pixel wide fills row 5 exactly.
    // Unsnapped it would cover about 4.7 to 5.7 and leave grey in rows 4 and 5.
    manager.DrawLine(CZaraPoint(10.3, 5.2), CZaraPoint(50.7, 5.25), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    EXPECT_EQ(kBlack, canvas.Pixel(30, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(30, 4));
    EXPECT_EQ(kWhite, canvas.Pixel(30, 6));
}

TEST_F(D2DCanvasTest, GlobalOpacityScalesTheBrushForOneCall)
{
    CZaraBrush brush(Opaque(kBlack));
    manager.SetGlobalOpacity(0.5);
    manager.FillRectangle(CZaraRect(0, 0, 50, 50), brush);
    manager.ClearGlobalOpacity();
    // The global opacity must be multiplied in for the call alone. If it were written into the
    // brush, each further fill would come out fainter.
    EXPECT_EQ(1.0, brush.GetOpacity());
    manager.EndDraw();
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(25, 25), RGB(128, 128, 128), 12)) << std::hex << canvas.Pixel(25, 25);
}

TEST_F(D2DCanvasTest, ReplacedRectangleClipIsAxisAlignedAndReleasedTwiceSafely)
{
    manager.SetClipRect(CZaraRect(0, 0, 50, 50), CZaraGraphicsManager::CLIP_REPLACE);
    // Replacing drops the first rectangle, so the fill reaches just 10 to 40 across and 20 to 30
    // down. The small square drawn after the release shows that the clip is gone, and the second
    // release has nothing left to end. The expected box spans both pieces, and the white pixel at
    // (50, 50) shows the gap between them.
    manager.SetClipRect(CZaraRect(10, 20, 40, 30), CZaraGraphicsManager::CLIP_REPLACE);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlack)));
    manager.ReleaseClipArea();
    manager.ReleaseClipArea();
    manager.FillRectangle(CZaraRect(80, 80, 90, 90), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    EXPECT_EQ(CRect(10, 20, 90, 90), InkBox(canvas)) << BoxText(InkBox(canvas));
    EXPECT_EQ(kWhite, canvas.Pixel(50, 50));
}

TEST_F(D2DCanvasTest, ReplaceThenIntersectClipsToTheSecondRectangle)
{
    if (!LayersClip())
        GTEST_SKIP() << kNoLayers;
    manager.SetClipRect(CZaraRect(0, 0, 50, 50), CZaraGraphicsManager::CLIP_REPLACE);
    // The rectangle set by the replace does not take part in the intersection: the result is the
    // whole second rectangle, 40 to 90, and not the common part from 40 to 50.
    manager.SetClipRect(CZaraRect(40, 40, 90, 90), CZaraGraphicsManager::CLIP_INTERSECT);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    EXPECT_EQ(CRect(40, 40, 90, 90), InkBox(canvas)) << BoxText(InkBox(canvas));
}

TEST_F(D2DCanvasTest, LayerMasksTheDrawingUntilPopped)
{
    if (!LayersClip())
        GTEST_SKIP() << kNoLayers;
    CZaraRectangleGeometry mask(CZaraRect(0, 0, 50, 100));
    // The mask lets through the left half, so the first bar stops at x = 50. The bar drawn after
    // PopLayer reaches the right half again.
    manager.PushLayer(mask, 1.0, CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 100, 50), CZaraBrush(Opaque(kBlack)));
    manager.PopLayer();
    manager.FillRectangle(CZaraRect(0, 60, 100, 70), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    EXPECT_EQ(kBlack, canvas.Pixel(25, 25));
    EXPECT_EQ(kWhite, canvas.Pixel(75, 25));
    EXPECT_EQ(kBlack, canvas.Pixel(75, 65));
}

TEST_F(D2DCanvasTest, LostRenderTargetDropsNativeBrushesAndTheSameBrushDrawsAgain)
{
    CZaraBrush brush(Opaque(kBlack));
    manager.FillRectangle(CZaraRect(0, 0, 10, 10), brush);
    ASSERT_NE(nullptr, brush.GetHandle());
    // EndDraw is made to report a lost target. The manager must then free the native brushes made
    // on it, so the handle is NULL again, while the brush keeps its colour and can be made anew.
    CZaraGraphicsManagerD2D::SetEndDrawResultHook(LoseTarget);
    manager.EndDraw();
    // The hook has to go before the next frame, or that one would be lost as well and the brush's
    // handle dropped again.
    CZaraGraphicsManagerD2D::SetEndDrawResultHook(NULL);
    EXPECT_EQ(nullptr, brush.GetHandle());

    // The manager needs a new bind after the loss. The next fill makes a fresh native brush from
    // the same object, without any help from the caller.
    manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, 100, 100));
    ASSERT_TRUE(manager.BeginDraw());
    manager.Clear(Opaque(kWhite));
    manager.FillRectangle(CZaraRect(50, 50, 60, 60), brush);
    manager.EndDraw();
    EXPECT_NE(nullptr, brush.GetHandle());
    EXPECT_EQ(kBlack, canvas.Pixel(55, 55));
}

TEST_F(D2DCanvasTest, TransformsInsideAFrame)
{
    manager.PushTransform();
    manager.SetRotateTransform(90.0, CZaraPoint(50.0, 50.0));
    manager.SetScaleTransform(CZaraSize(2.0, 3.0), CZaraPoint(-1.0, -1.0));
    EXPECT_EQ(2.0, manager.GetStoredScaleX());
    // One push allows one pop; the second finds the stack empty and answers false. ResetTransform
    // also sets the stored scale back to 1.
    ASSERT_TRUE(manager.PopTransform());
    EXPECT_FALSE(manager.PopTransform());
    manager.ResetTransform();
    EXPECT_EQ(1.0, manager.GetStoredScaleY());
    // A bar right of the centre turned a quarter counter-clockwise stands above it.
    manager.SetRotateTransform(90.0, CZaraPoint(50.0, 50.0));
    // Seen from the centre the bar spans 10 to 40 to the right and 5 either way up and down. After
    // the turn it spans 10 to 40 upwards, so y runs from 50 - 40 = 10 to 50 - 10 = 40 and x from
    // 45 to 55.
    manager.FillRectangle(CZaraRect(60, 45, 90, 55), CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    EXPECT_EQ(CRect(45, 10, 55, 40), InkBox(canvas)) << BoxText(InkBox(canvas));
}

TEST_F(D2DCanvasTest, OffScreenManagerDeliversItsSurfaceIntoTheImage)
{
    CZaraImage image;
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 20, 10), &image);
    ASSERT_NE(nullptr, pOff);
    // Left and right are both 5, so the rectangle has no width and no manager is made.
    EXPECT_EQ(nullptr, manager.CreateOffScreenManager(CZaraRect(5, 5, 5, 10), &image));
    pOff->FillRectangle(CZaraRect(0, 0, 20, 10), CZaraBrush(Opaque(kRed)));
    // Ending the off-screen frame is what puts the picture into the image. The image then belongs
    // to the parent manager and not to the off-screen one, so it stays usable after the off-screen
    // manager is deleted.
    pOff->EndDraw();
    EXPECT_NE(nullptr, image.GetHandle());
    EXPECT_EQ(&manager, image.GetGraphicsManager());
    delete pOff;
    manager.EndDraw();
}

TEST_F(D2DCanvasTest, TextIsDrawnInsideItsRectangleAndUnderlinedThroughALayout)
{
    const CString strFamily = HeldFamily();
    if (strFamily.IsEmpty())
        GTEST_SKIP() << "DirectWrite's system collection holds none of the families tried";
    CZaraTextFormat format(strFamily, 14.0f);
    manager.DrawText(_T("Hello"), CZaraRect(10, 10, 90, 40), format, CZaraBrush(Opaque(kBlack)));
    CZaraTextFormat underlined(strFamily, 14.0f);
    underlined.SetUnderline(TRUE);
    manager.DrawText(_T("__"), CZaraRect(10, 50, 90, 80), underlined, CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    const CRect box = InkBox(canvas);
    EXPECT_FALSE(box.IsRectEmpty());
    // Antialiased edges may reach one pixel out.
    EXPECT_GE(box.left, 9);
    EXPECT_GE(box.top, 9);
    EXPECT_LE(box.right, 90);
    EXPECT_LE(box.bottom, 80) << BoxText(box);
    // The first text ends at 40 at the latest, so ink below 50 proves that the underlined text was
    // drawn too.
    EXPECT_GT(box.bottom, 50) << BoxText(box);
}

TEST_F(D2DCanvasTest, TrailingTextTurnedAQuarterTurnsAboutTheRightEdgesMiddle)
{
    const CString strFamily = HeldFamily();
    if (strFamily.IsEmpty())
        GTEST_SKIP() << "DirectWrite's system collection holds none of the families tried";
    CZaraTextFormat format(strFamily, 12.0f);
    // Alignment 1 is trailing and vertical alignment 2 is centred, which puts the anchor in the
    // middle of the right edge, at (80, 50). The size is measured with the angle ignored, so its
    // cx is the text's length.
    format.SetTextAlignment(1);
    format.SetTextVerticalAlignment(2);
    format.SetDrawingAngle(90.0);
    const CZaraSize size = manager.GetTextSize(_T("Hello"), format, 0.0, TRUE);
    manager.DrawText(_T("Hello"), CZaraRect(0, 0, 80, 100), format, CZaraBrush(Opaque(kBlack)));
    manager.EndDraw();
    // Turned counter-clockwise about (80, 50): it reads upwards and ends at
    // the anchor, its start below.
    const CRect box = InkBox(canvas);
    ASSERT_FALSE(box.IsRectEmpty());
    // The length runs downwards from the anchor, so the ink must start near 50 and end near 50 +
    // cx; two pixels either way allow for smoothing and side bearings. Across, it may not reach
    // further than the line height from x = 80.
    EXPECT_GE(box.top, 48) << BoxText(box);
    EXPECT_LE(box.bottom, static_cast<LONG>(52 + size.cx)) << BoxText(box);
    EXPECT_GT(box.bottom, static_cast<LONG>(48 + size.cx)) << BoxText(box);
    EXPECT_LE(box.right, 81 + static_cast<LONG>(size.cy)) << BoxText(box);
    EXPECT_GE(box.left, 79 - static_cast<LONG>(size.cy)) << BoxText(box);
}

// ---- images

namespace {

// A bitmap image of a DIB section split into red (left) and green columns.
class D2DImageTest : public D2DCanvasTest {
protected:
    void SetUp() override
    {
        D2DCanvasTest::SetUp();
        // The skip in the base SetUp returns from that function alone, so this one has to ask for
        // it, or it would go on to make the image.
        if (IsSkipped())
            return;
        m_hbmp = MakeSplitBitmap(60, 60, 30, kRed, kGreen);
        image = CZaraImage(m_hbmp, TRUE);
    }
    ~D2DImageTest() override
    {
        // The image is cleared first, while its bitmap and the base class's manager both still
        // exist. The fixture deletes the bitmap itself, so the image must not be relied on to do
        // so.
        image.Clear();
        if (m_hbmp != NULL)
            ::DeleteObject(m_hbmp);
    }

    CZaraImage image;
    HBITMAP m_hbmp = NULL;
};

}  // namespace

TEST_F(D2DImageTest, BitmapIsDrawnAtItsSizeOrTheOneAsked)
{
    const CZaraSize size = manager.GetImageSize(image);
    EXPECT_EQ(60.0, size.cx);
    EXPECT_EQ(60.0, size.cy);
    // Scaled to 20 by 10, the colour border moves from 30 to 10, so column 2 is red and 17 green.
    // The second call has no size and draws the natural 60 by 60, whose lower right part is green
    // at (55, 95).
    manager.DrawImage(image, CZaraPoint(0, 0), CZaraSize(20, 10), 1.0, 0);
    manager.DrawImage(image, CZaraPoint(0, 40));
    manager.DrawImage(image, CZaraPoint(50, 0), CZaraSize(-1, 10));  // negative: nothing
    manager.EndDraw();
    EXPECT_EQ(kRed, canvas.Pixel(2, 5));
    EXPECT_EQ(kGreen, canvas.Pixel(17, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 5));
    EXPECT_EQ(kGreen, canvas.Pixel(55, 95));
    EXPECT_EQ(kWhite, canvas.Pixel(75, 5));
}

// A texture starts a tile at each shape's corner unless it is anchored:
// then it keeps its place on the surface and shapes show its parts there.
TEST_F(D2DImageTest, AnAnchoredTextureKeepsItsPlaceFromShapeToShape)
{
    for (BOOL bAnchored : {FALSE, TRUE}) {
        SCOPED_TRACE(bAnchored);
        // The first pass uses the frame the fixture opened; the second has to begin its own,
        // because the first pass ended it.
        if (bAnchored)
            ASSERT_TRUE(manager.BeginDraw());
        CZaraBrush brush;
        brush.SetTextureImage(image, CZaraColor(), FALSE, bAnchored);
        EXPECT_EQ(bAnchored, brush.IsImageAnchored());
        manager.Clear(Opaque(kWhite));
        manager.FillRectangle(CZaraRect(10, 10, 40, 40), brush);
        manager.FillRectangle(CZaraRect(45, 50, 95, 60), brush);
        manager.DrawLine(CZaraPoint(20, 80), CZaraPoint(90, 80), brush, 4.0);
        manager.EndDraw();
        // The image's left half is red, its right half green.
        EXPECT_EQ(kRed, canvas.Pixel(12, 20));
        // Anchored tiles are red at 0 to 29 and green at 30 to 59 of each 60 on the surface, so
        // column 35 is green. Unanchored, the first shape starts its tile at 10, and 35 is its
        // 25th column, still red.
        EXPECT_EQ(bAnchored ? kGreen : kRed, canvas.Pixel(35, 20));
        EXPECT_EQ(bAnchored ? kGreen : kRed, canvas.Pixel(47, 55));
        // Unanchored, the second shape starts at 45, so column 80 is 35 into its tile and green;
        // anchored, it is 20 into the tile that begins at 60 and red.
        EXPECT_EQ(bAnchored ? kRed : kGreen, canvas.Pixel(80, 55)) << "a tile begins at 60 on the surface";
        EXPECT_EQ(bAnchored ? kRed : kGreen, canvas.Pixel(70, 80));
    }
}

TEST_F(D2DImageTest, OpacityIsClampedAndScaledByTheGlobalOne)
{
    // An opacity of 2.0 is cut to 1.0, which gives pure red. The second image has 0.5 x 0.5 =
    // 0.25, and white showing through by three quarters leaves 255 x 0.75 = 191 in green and blue.
    manager.DrawImage(image, CZaraPoint(0, 0), CZaraSize(20, 20), 2.0);
    manager.SetGlobalOpacity(0.5);
    manager.DrawImage(image, CZaraPoint(50, 0), CZaraSize(20, 20), 0.5, 0);
    manager.EndDraw();
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));
    // A quarter of red over white.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(52, 5), RGB(255, 191, 191), 12)) << std::hex << canvas.Pixel(52, 5);
}

// Results written over another back end's native objects (a GDI region or
// image strip, a GDI+ path or bitmap: no COM objects) leave them to that
// back end to free, and then belong to Direct2D.
TEST_F(D2DImageTest, ResultsOverAnotherBackEndsObjectsLetThatBackEndFreeThem)
{
    // These two managers get no DC because they just make native objects. They live outside the
    // loop, so they are still there when the objects they made have to be freed.
    CZaraGraphicsManagerGDI gdi(nullptr, FALSE);
    CZaraGraphicsManagerGdiPlus gdiplus(nullptr, FALSE);
    const struct {
        const char* name;
        CZaraGraphicsManager* pMaker;
    } makers[] = {{"GDI", &gdi}, {"GDI+", &gdiplus}};
    for (const auto& m : makers) {
        SCOPED_TRACE(m.name);
        CZaraRectangleGeometry combined(CZaraRect(0, 0, 5, 5));
        // The other back end really must own the object before Direct2D writes over it, so the
        // maker is asserted first. Afterwards the owner has to be the Direct2D manager: an old
        // handle released as a COM object, or a new one freed by the old maker, would be the wrong
        // kind of release.
        ASSERT_NE(nullptr, m.pMaker->CreateGeometry(combined));
        ASSERT_EQ(m.pMaker, combined.GetGraphicsManager());
        CZaraRectangleGeometry a(CZaraRect(0, 0, 20, 20)), b(CZaraRect(10, 10, 30, 30));
        manager.CombineGeometry(combined, a, b, 1);
        EXPECT_EQ(&manager, combined.GetGraphicsManager());
        EXPECT_NE(nullptr, combined.GetHandle());

        CZaraImage copy(m_hbmp, TRUE);
        ASSERT_NE(nullptr, m.pMaker->CreateImage(copy));
        ASSERT_EQ(m.pMaker, copy.GetGraphicsManager());
        ASSERT_TRUE(manager.CopyImage(image, copy, CZaraRect(20, 10, 60, 50)));
        EXPECT_EQ(&manager, copy.GetGraphicsManager());
        EXPECT_EQ(40.0, manager.GetImageSize(copy).cx);

        // An off-screen manager delivering into an image that the other
        // back end had made.
        CZaraImage delivered(m_hbmp, TRUE);
        ASSERT_NE(nullptr, m.pMaker->CreateImage(delivered));
        CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 20, 10), &delivered);
        ASSERT_NE(nullptr, pOff);
        pOff->FillRectangle(CZaraRect(0, 0, 20, 10), CZaraBrush(Opaque(kRed)));
        // The picture is delivered when the off-screen frame ends, and that is the moment when the
        // image's old native object has to be handed back to its maker.
        pOff->EndDraw();
        EXPECT_EQ(&manager, delivered.GetGraphicsManager());
        EXPECT_EQ(20.0, manager.GetImageSize(delivered).cx);
        delete pOff;
    }
    manager.EndDraw();
}

// Copying a part of an image onto itself leaves the image that part.
TEST_F(D2DImageTest, CopyOntoItselfKeepsThePart)
{
    // Columns 20 to 59 of the image become 0 to 39: ten red ones and then thirty green. Source and
    // target are one object, so the part has to be read before the old picture is dropped.
    ASSERT_TRUE(manager.CopyImage(image, image, CZaraRect(20, 10, 60, 50)));
    EXPECT_EQ(40.0, manager.GetImageSize(image).cx);
    manager.DrawImage(image, CZaraPoint(0, 0));
    manager.EndDraw();
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));
    EXPECT_EQ(kGreen, canvas.Pixel(15, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(45, 5));
}

TEST_F(D2DImageTest, CopyTakesTheRectangleAndExportFillsTheWindowColour)
{
    CZaraImage part;
    // The rectangle is given by its edges, so 20 to 60 by 10 to 50 makes a part of 40 by 40. Here
    // the original stays whole, as the export further down shows with its 60 by 60.
    ASSERT_TRUE(manager.CopyImage(image, part, CZaraRect(20, 10, 60, 50)));
    const CZaraSize size = manager.GetImageSize(part);
    EXPECT_EQ(40.0, size.cx);
    EXPECT_EQ(40.0, size.cy);
    manager.DrawImage(part, CZaraPoint(0, 0));
    manager.EndDraw();
    EXPECT_EQ(kRed, canvas.Pixel(5, 5));
    EXPECT_EQ(kGreen, canvas.Pixel(15, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(45, 5));

    // The exported bitmap is a new handle, which the caller has to delete. Its height is compared
    // without its sign, so either row order passes.
    HBITMAP hExported = manager.ExportImageToBitmap(image);
    ASSERT_NE(nullptr, hExported);
    BITMAP bm = {};
    ::GetObject(hExported, sizeof(bm), &bm);
    EXPECT_EQ(60, bm.bmWidth);
    EXPECT_EQ(60, abs(bm.bmHeight));
    ::DeleteObject(hExported);
}

// An image with a colour effect is made on a transparent copy: its
// transparent half shows what lies below, not the window colour.
TEST_F(D2DImageTest, AnEffectKeepsTheTransparentPartsTransparent)
{
    const COLORREF clrWindowSaved = g_globalData.m_clrWindow;
    // Blue is set as the window colour so that a copy filled with it would show as blue in the
    // left half, where the white canvas is expected.
    g_globalData.m_clrWindow = RGB(0, 0, 255);
    // Puts the global colour back on every way out, including an assertion that leaves the test
    // early; other drawing code reads the same global.
    struct WindowColourGuard {
        COLORREF clr;
        ~WindowColourGuard() { g_globalData.m_clrWindow = clr; }
    } guard{clrWindowSaved};
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(40, 20));
    ASSERT_NE(nullptr, hbmp);
    DIBSECTION ds = {};
    ASSERT_NE(0, ::GetObject(hbmp, sizeof(ds), &ds));
    // Left half transparent, right half opaque red (premultiplied).
    for (int y = 0; y < 20; y++) {
        DWORD* pRow = static_cast<DWORD*>(ds.dsBm.bmBits) + y * 40;
        for (int x = 20; x < 40; x++)
            pRow[x] = 0xFFFF0000;
    }
    CZaraImage effect(hbmp, FALSE);
    effect.SetColorEffect(0.5);
    manager.DrawImage(effect, CZaraPoint(0, 0));
    manager.EndDraw();
    // The image is cleared before its bitmap is deleted, since it was made from that handle.
    effect.Clear();
    ::DeleteObject(hbmp);
    EXPECT_EQ(kWhite, canvas.Pixel(5, 10));
    EXPECT_NE(kWhite, canvas.Pixel(30, 10));
}

TEST_F(D2DImageTest, ResourceWithoutTypeIsFoundAsSvgFirst)
{
    CZaraImage svgOrPng;
    svgOrPng.Load(IDB_RENDER_SVG_OR_PNG);
    const CZaraSize size = manager.GetImageSize(svgOrPng);
    EXPECT_EQ(16.0, size.cx);  // the green SVG picture, not the 64-wide strip
    CZaraImage strip;
    strip.Load(IDB_RENDER_STRIP3);
    EXPECT_EQ(48.0, manager.GetImageSize(strip).cx);
    CZaraImage png;
    png.Load(IDB_RENDER_STRIP4_PNG);
    EXPECT_EQ(64.0, manager.GetImageSize(png).cx);
    CZaraImage scaled;
    scaled.Load(IDB_RENDER_STRIP4_PNG);
    // The height of 0.5 truncates to 0, so it follows from the width: 15 x 32 / 64 = 7.5,
    // truncated to 7.
    scaled.SetDestSize(CZaraSize(32, 0.5));
    const CZaraSize sizeScaled = manager.GetImageSize(scaled);
    EXPECT_EQ(32.0, sizeScaled.cx);
    EXPECT_EQ(7.0, sizeScaled.cy);  // height from the width, 15 x 32 / 64
    manager.EndDraw();
}

TEST_F(D2DImageTest, OffScreenContentIsDrawnOnTheParent)
{
    CZaraImage target;
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 20, 10), &target);
    ASSERT_NE(nullptr, pOff);
    pOff->FillRectangle(CZaraRect(0, 0, 20, 10), CZaraBrush(Opaque(kBlue)));
    pOff->EndDraw();
    // The off-screen manager is gone before its picture is drawn, so the image must hold the
    // pixels on its own. Drawn at (30, 30), it fills exactly 20 by 10.
    delete pOff;
    manager.DrawImage(target, CZaraPoint(30, 30));
    manager.EndDraw();
    EXPECT_EQ(kBlue, canvas.Pixel(35, 35));
    EXPECT_EQ(CRect(30, 30, 50, 40), InkBox(canvas)) << BoxText(InkBox(canvas));
}

// ---- brush fitting, shadows and printing

TEST_F(D2DCanvasTest, RadialBrushIsFittedToTheShapeByItsType)
{
    CZaraBrush brush(Opaque(kRed), Opaque(kBlue), 12);
    manager.FillRectangle(CZaraRect(0, 0, 100, 60), brush);
    ID2D1RadialGradientBrush* pNative = static_cast<ID2D1RadialGradientBrush*>(brush.GetHandle());
    ASSERT_NE(nullptr, pNative);
    // Each radius is two thirds of the side, 100 x 2/3 = 66.667 and 60 x 2/3 = 40, around the
    // middle of the shape. Type 12 also moves the gradient's origin by a quarter of the size to
    // the upper left, -25 and -15.
    EXPECT_NEAR(66.667f, pNative->GetRadiusX(), 1e-3);
    EXPECT_NEAR(40.0f, pNative->GetRadiusY(), 1e-3);
    EXPECT_EQ(50.0f, pNative->GetCenter().x);
    EXPECT_EQ(30.0f, pNative->GetCenter().y);
    EXPECT_EQ(-25.0f, pNative->GetGradientOriginOffset().x);
    EXPECT_EQ(-15.0f, pNative->GetGradientOriginOffset().y);
    manager.EndDraw();
}

TEST_F(D2DCanvasTest, StopBrushTransformsAreAppliedOnceAboutTheShapesCentre)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    CZaraTransformMatrices transforms;
    CZaraTransformMatrix rotate;
    rotate.SetRotate(90.0);
    // DBL_MAX again stands for no centre given, and for a brush that means the middle of the shape
    // it fills, here (50, 50).
    rotate.center = CZaraPoint(DBL_MAX, DBL_MAX);
    transforms.Add(rotate);
    CZaraBrush brush;
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 50), CZaraBrushGradientPoint(100, 50), transforms);
    const CZaraRect rect(20, 20, 80, 80);
    manager.FillRectangle(rect, brush);
    ID2D1Brush* pNative = static_cast<ID2D1Brush*>(brush.GetHandle());
    ASSERT_NE(nullptr, pNative);
    D2D1_MATRIX_3X2_F first;
    pNative->GetTransform(&first);
    // The centre stays where it is.
    const D2D1_POINT_2F c = zara::d2d::Apply(first, 50.0f, 50.0f);
    EXPECT_NEAR(50.0f, c.x, 1e-3);
    EXPECT_NEAR(50.0f, c.y, 1e-3);
    // The cosine of 90 degrees shows that the turn was applied once; applied twice it would be 180
    // degrees and this element -1.
    EXPECT_NEAR(0.0f, first._11, 1e-6);
    // The second fill uses the same native brush. The transform must be set anew rather than
    // multiplied onto the one already there, so both matrices have the same bytes.
    manager.FillRectangle(rect, brush);
    D2D1_MATRIX_3X2_F second;
    pNative->GetTransform(&second);
    EXPECT_EQ(0, memcmp(&first, &second, sizeof(first)));
    manager.EndDraw();
}

// Relative points are places in the box: on a box twice as wide as tall the
// gradient runs along its diagonal, from corner to corner.
TEST_F(D2DCanvasTest, RelativeStopPointsAreTheBoxesPointsAsTheyAre)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    CZaraBrush brush;
    // The points are percentages of the box, so (100, 100) on a box of 100 by 50 means (100, 50).
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 100),
                                 CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 100, 50), brush);
    ID2D1LinearGradientBrush* pNative = static_cast<ID2D1LinearGradientBrush*>(brush.GetHandle());
    ASSERT_NE(nullptr, pNative);
    EXPECT_EQ(0.0f, pNative->GetStartPoint().x);
    EXPECT_EQ(0.0f, pNative->GetStartPoint().y);
    EXPECT_EQ(100.0f, pNative->GetEndPoint().x);
    EXPECT_EQ(50.0f, pNative->GetEndPoint().y);
    manager.EndDraw();
}

// A brush given stops after a texture keeps the texture (its bitmap brush):
// the stops are not fitted onto the bitmap brush, which keeps tiling.
TEST_F(D2DImageTest, StopsOverATextureLeaveTheBitmapBrushAlone)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kBlack), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kWhite), 1.0));
    for (const bool bRadial : {false, true}) {
        SCOPED_TRACE(bRadial ? "radial" : "linear");
        // As in the fixture's other loops, the first pass has its frame already and the second
        // begins one.
        if (bRadial)
            ASSERT_TRUE(manager.BeginDraw());
        manager.Clear(Opaque(kWhite));
        CZaraBrush brush;
        brush.SetTextureImage(image);
        if (bRadial)
            brush.SetRadialGradientStops(stops, CZaraBrushGradientPoint(50, 50), CZaraBrushGradientPoint(50, 50),
                                         CZaraBrushGradientPoint(50, 50), CZaraTransformMatrices());
        else
            brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                         CZaraTransformMatrices());
        manager.FillRectangle(CZaraRect(10, 10, 95, 40), brush);
        ID2D1BitmapBrush* pBitmapBrush = NULL;
        ID2D1Brush* pNative = static_cast<ID2D1Brush*>(brush.GetHandle());
        ASSERT_NE(nullptr, pNative);
        // The query succeeds for a bitmap brush alone, so it proves that the texture was kept.
        // Treating the handle as a gradient brush would call the wrong interface. The query adds a
        // reference, which is released below.
        ASSERT_TRUE(SUCCEEDED(pNative->QueryInterface(__uuidof(ID2D1BitmapBrush),
                                                      reinterpret_cast<void**>(&pBitmapBrush))));
        EXPECT_EQ(D2D1_EXTEND_MODE_WRAP, pBitmapBrush->GetExtendModeX());
        EXPECT_EQ(D2D1_EXTEND_MODE_WRAP, pBitmapBrush->GetExtendModeY());
        pBitmapBrush->Release();
        manager.EndDraw();
        // Red then green from the shape's corner, and red again where the
        // second tile starts, at 70.
        EXPECT_EQ(kRed, canvas.Pixel(15, 20));
        // The tile starts at the shape's left edge, 10: red to 39, green from 40 to 69 and red
        // again from 70, so column 60 is green and column 80 red.
        EXPECT_EQ(kGreen, canvas.Pixel(60, 20));
        EXPECT_EQ(kRed, canvas.Pixel(80, 20));
    }
}

TEST_F(D2DCanvasTest, ShadowModePaintsTheShadowBrushOffsetAndRebuildsGeometries)
{
    CZaraRectangleGeometry geometry(CZaraRect(10, 10, 30, 30));
    CZaraBrush brush(Opaque(kRed));
    // An angle of 315 degrees and a depth of 20 give an offset of 20 x 0.707, about 14, to the
    // right and down. The square from 10 to 30 therefore casts its shadow from about 24 to 44,
    // which takes in (40, 40) but not (47, 47).
    manager.EnableShadow(TRUE, CZaraColor(kBlack, 1.0), 0, 315, 20);
    manager.FillGeometry(geometry, brush);
    // Native geometry made in shadow mode has the offset in its points, so it may not stay in the
    // object; otherwise the plain fill that follows would land on the shadow.
    EXPECT_EQ(nullptr, geometry.GetHandle());
    manager.EnableShadow(FALSE);
    manager.FillGeometry(geometry, brush);
    manager.EndDraw();
    // The shadow, about 14 right and 14 down (depth 20 at 315 degrees), in
    // black; the shape in red.
    EXPECT_EQ(kBlack, canvas.Pixel(40, 40));
    EXPECT_EQ(kWhite, canvas.Pixel(47, 47));
    EXPECT_EQ(kRed, canvas.Pixel(15, 15));
}

// A group of figures (an SVG path is one) fills its figures by the group's
// fill mode and strokes each of them.
TEST_F(D2DCanvasTest, AGroupOfFiguresFillsByItsFillModeAndStrokesEachFigure)
{
    // Side by side: a square with a square inside it, and a stroked line.
    struct Case {
        int nFillMode;
        COLORREF clrHole;
    };
    // Both squares run the same way round, so a point in the inner one is enclosed twice. The
    // alternate rule counts two as outside and leaves a hole; the winding rule adds the turns up
    // to a number other than zero and fills it.
    const Case cases[] = {{CZaraGeometry::FILL_ALTERNATE, kWhite}, {CZaraGeometry::FILL_WINDING, kBlack}};
    for (int i = 0; i < 2; ++i) {
        const double x = 50.0 * i;
        CZaraComplexGeometry outer(CZaraPoint(x + 5, 5));
        outer.AddLine(CZaraPoint(x + 45, 5));
        outer.AddLine(CZaraPoint(x + 45, 45));
        outer.AddLine(CZaraPoint(x + 5, 45));
        CZaraComplexGeometry inner(CZaraPoint(x + 15, 15));
        inner.AddLine(CZaraPoint(x + 35, 15));
        inner.AddLine(CZaraPoint(x + 35, 35));
        inner.AddLine(CZaraPoint(x + 15, 35));
        CZaraGeometryGroup group;
        group.AddGeometry(&outer);
        // A NULL member between two figures must be passed over without cutting off those that
        // follow.
        group.AddGeometry(NULL);
        group.AddGeometry(&inner);
        group.SetFillMode(cases[i].nFillMode);
        manager.FillGeometry(group, CZaraBrush(Opaque(kBlack)));
        CZaraPointsArray pts;
        pts.Add(CZaraPoint(x + 5, 70));
        pts.Add(CZaraPoint(x + 45, 70));
        CZaraPolygonGeometry line(pts, FALSE);
        CZaraGeometryGroup strokes;
        strokes.AddGeometry(&line);
        // The line is an open figure with no area, so it shows by its stroke alone: 3 wide around
        // y = 70, well clear of the white rows tested at 55 and 80.
        manager.DrawGeometry(strokes, CZaraBrush(Opaque(kBlack)), 3.0);
    }
    manager.EndDraw();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].nFillMode);
        const int x = 50 * i;
        EXPECT_EQ(kBlack, canvas.Pixel(x + 10, 10));
        EXPECT_EQ(cases[i].clrHole, canvas.Pixel(x + 25, 25));
        EXPECT_EQ(kWhite, canvas.Pixel(x + 25, 55));
        EXPECT_EQ(kBlack, canvas.Pixel(x + 25, 70));
        EXPECT_EQ(kWhite, canvas.Pixel(x + 25, 80));
    }
}

TEST_F(D2DCanvasTest, ScatterDrawsCrossesAtEveryPoint)
{
    CZaraPointsArray points;
    // The points lie on pixel centres. The arms must reach 6 pixels from the centre along both
    // axes, while the diagonal stays white, which tells a cross from a filled square.
    points.Add(CZaraPoint(20.5, 20.5));
    points.Add(CZaraPoint(60.5, 60.5));
    manager.DrawScatter(points, CZaraBrush(Opaque(kBlack)), 8.0);
    manager.EndDraw();
    for (int i = 0; i < 2; ++i) {
        const int c = i == 0 ? 20 : 60;
        EXPECT_EQ(kBlack, canvas.Pixel(c - 6, c)) << i;
        EXPECT_EQ(kBlack, canvas.Pixel(c, c + 6)) << i;
        EXPECT_EQ(kWhite, canvas.Pixel(c - 6, c - 6)) << i;
    }
}

TEST(D2DPrinting, PrintingDCGetsTheOpaqueBitmapAtTheDrawingRectanglesOrigin)
{
    DibCanvas canvas(100, 100, kWhite);
    CZaraGraphicsManagerD2D manager;
    if (manager.GetRenderTarget() == NULL)
        GTEST_SKIP() << kNoRenderTarget;
    CPrintInfo info;
    info.m_rectDraw.SetRect(10, 10, 60, 60);
    manager.SetPrintInfo(&info);
    // The printing flag makes BindDC take its area from the print information, so a memory DC,
    // which otherwise fails to bind without a rectangle, works here.
    canvas.DC().m_bPrinting = TRUE;
    manager.BindDC(&canvas.DC());
    ASSERT_FALSE(manager.IsBindFailed());
    ASSERT_TRUE(manager.BeginDraw());
    manager.Clear(CZaraColor(kWhite, 0.0));  // transparent white comes out opaque
    manager.FillRectangle(CZaraRect(0, 0, 20, 20), CZaraBrush(Opaque(kBlue)));
    manager.EndDraw();
    canvas.DC().m_bPrinting = FALSE;
    // Drawing coordinates count from the corner of the print rectangle, so the square at 0 to 20
    // arrives at 10 to 30. If the transparent background came out black, the ink would fill the
    // whole rectangle up to 60.
    EXPECT_EQ(CRect(10, 10, 30, 30), InkBox(canvas)) << BoxText(InkBox(canvas));
    EXPECT_EQ(kBlue, canvas.Pixel(15, 15));
    EXPECT_EQ(kWhite, canvas.Pixel(5, 5));
}

TEST_F(D2DCanvasTest, ClipAreasCombineAndLayersReplaceEachOther)
{
    if (!LayersClip())
        GTEST_SKIP() << kNoLayers;
    CZaraRectangleGeometry a(CZaraRect(0, 0, 60, 60));
    CZaraRectangleGeometry b(CZaraRect(0, 0, 30, 30));
    CZaraRectangleGeometry c(CZaraRect(80, 80, 90, 90));
    // The three calls build one area step by step: a without b, then joined with c. That leaves
    // out (15, 15), keeps (45, 45), adds (85, 85) and never held (70, 70).
    manager.SetClipArea(a, CZaraGraphicsManager::CLIP_REPLACE);
    manager.SetClipArea(b, CZaraGraphicsManager::CLIP_EXCLUDE);
    manager.SetClipArea(c, CZaraGraphicsManager::CLIP_UNION);
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlack)));
    manager.ReleaseClipArea();
    manager.ReleaseClipArea();
    EXPECT_EQ(kWhite, canvas.Pixel(15, 15));
    EXPECT_EQ(kBlack, canvas.Pixel(45, 45));
    EXPECT_EQ(kBlack, canvas.Pixel(85, 85));
    EXPECT_EQ(kWhite, canvas.Pixel(70, 70));

    // A second layer replaces the first; a grey mask of 0.5 at opacity 0.8
    // lets 0.4 through.
    manager.Clear(Opaque(kWhite));
    CZaraRectangleGeometry left(CZaraRect(0, 0, 50, 100));
    CZaraRectangleGeometry top(CZaraRect(0, 0, 100, 50));
    manager.PushLayer(left, 1.0, CZaraTransformMatrices());
    manager.PushLayer(top, 1.0, CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlack)));
    // One pop is enough for two pushes because the second push took the first layer's place. The
    // black pixel at (75, 25) lies outside the first mask, so the two were not combined.
    manager.PopLayer();
    manager.EndDraw();
    EXPECT_EQ(kBlack, canvas.Pixel(75, 25));
    EXPECT_EQ(kWhite, canvas.Pixel(25, 75));

    ASSERT_TRUE(manager.BeginDraw());
    manager.Clear(Opaque(kWhite));
    manager.PushOpacityMaskLayer(top, CZaraBrush(CZaraColor(0.5, 0.5, 0.5, 1.0), 0.8), CZaraTransformMatrices());
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kBlack)));
    manager.PopLayer();
    manager.EndDraw();
    // Black at 0.4 over white leaves 255 x 0.6 = 153 in each channel.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(50, 25), RGB(153, 153, 153), 12)) << std::hex << canvas.Pixel(50, 25);
}

TEST_F(D2DCanvasTest, OffScreenManagerTakesTheParentsAliasing)
{
    manager.EnableAntialiasing(FALSE);
    CZaraImage target;
    CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 40, 40), &target);
    ASSERT_NE(nullptr, pOff);
    EXPECT_FALSE(pOff->IsAntialiasingEnabled());
    pOff->FillEllipse(CZaraEllipse(CZaraPoint(20, 20), 15, 15), CZaraBrush(Opaque(kBlack)));
    pOff->EndDraw();
    delete pOff;
    // The picture is drawn at its own size on whole pixels, so scaling adds no shades of its own,
    // and any grey counted below must come from smoothing in the off-screen drawing.
    manager.DrawImage(target, CZaraPoint(0, 0), CZaraSize(), 1.0, 0);
    manager.EndDraw();
    int nGrey = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            nGrey += canvas.Pixel(x, y) != kWhite && canvas.Pixel(x, y) != kBlack ? 1 : 0;
    EXPECT_EQ(0, nGrey);
    EXPECT_EQ(kBlack, canvas.Pixel(20, 20));
}

TEST_F(D2DCanvasTest, OffScreenManagerTakesTheParentsBlendFlag)
{
    for (int nBlend = 0; nBlend <= 1; ++nBlend) {
        // The flag is set before each creation, since the off-screen manager takes it over from
        // the parent when it is made. Both values are tried, so a fixed default cannot pass.
        manager.SetBlendFill(nBlend);
        CZaraImage target;
        CZaraGraphicsManager* pOff = manager.CreateOffScreenManager(CZaraRect(0, 0, 8, 8), &target);
        ASSERT_NE(nullptr, pOff);
        EXPECT_EQ(nBlend, pOff->GetBlendFill());
        pOff->EndDraw();
        delete pOff;
    }
}

TEST_F(D2DCanvasTest, FillBoundsShareOneGradientAndBevelBrushesHoldThreeGradients)
{
    CZaraBrush brush(Opaque(kRed), Opaque(kBlue), 1);
    // The two bars sample a gradient that spans the whole canvas. In the first bar, row 1 is then
    // about 1.5 percent of the way down; fitted to the bar's own 10 rows it would be at 15
    // percent, too far from pure blue for the tolerance of 20.
    manager.SetGradientBounds(CZaraRect(0, 0, 100, 100));
    manager.FillRectangle(CZaraRect(0, 0, 20, 10), brush);
    manager.FillRectangle(CZaraRect(0, 90, 20, 100), brush);
    manager.ClearGradientBounds();
    CZaraBrush bevel(Opaque(RGB(0, 128, 0)), CZaraBrush::GRADIENT_BEVEL);
    manager.FillEllipse(CZaraEllipse(CZaraPoint(60, 50), 20, 20), bevel);
    // A bevel is painted with three gradients, and the extra two live in handles of their own, so
    // whatever frees this brush has to free all three.
    EXPECT_NE(nullptr, bevel.GetHandle2());
    EXPECT_NE(nullptr, bevel.GetHandle3());
    manager.EndDraw();
    // Blue at the top of the bounds, red at their bottom, not per shape.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(10, 1), kBlue, 20)) << std::hex << canvas.Pixel(10, 1);
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(10, 98), kRed, 20)) << std::hex << canvas.Pixel(10, 98);
    // The bevel's inner gradient runs from white at the top to the colour.
    const COLORREF clrCentre = canvas.Pixel(60, 50);
    // The bevel colour has no red, so the red channel measures how much white is mixed in: little
    // in the middle, and more near the top than near the bottom.
    EXPECT_GT(GetGValue(clrCentre), GetRValue(clrCentre) + 50) << std::hex << clrCentre;
    EXPECT_GT(GetRValue(canvas.Pixel(60, 34)), GetRValue(canvas.Pixel(60, 66)));
}

TEST(D2DWindowBinding, WindowDCBindsAfterAMemoryDCFailed)
{
    CZaraGraphicsManagerD2D manager;
    if (manager.GetRenderTarget() == NULL)
        GTEST_SKIP() << kNoRenderTarget;
    DibCanvas canvas(4, 4);
    manager.BindDC(&canvas.DC());
    ASSERT_TRUE(manager.IsBindFailed());
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 30, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    HDC hdc = ::GetDC(hWnd);
    {
        CDC dc;
        dc.Attach(hdc);
        // The window gives the size that the memory DC could not, so no rectangle is needed. A
        // successful bind must also clear the failure left by the earlier one.
        manager.BindDC(&dc);
        EXPECT_FALSE(manager.IsBindFailed());
        EXPECT_TRUE(manager.BeginDraw());
        manager.EndDraw();
        // The manager lets go of the DC before anything else does. Detach then keeps the CDC's
        // destructor from deleting a DC that came from GetDC and has to go back through ReleaseDC.
        manager.BindDC(NULL);
        dc.Detach();
    }
    ::ReleaseDC(hWnd, hdc);
    ::DestroyWindow(hWnd);
}

// ---- the charts' drawing: shadows and data lines

namespace {

using D2DScene = std::function<void(CZaraGraphicsManagerD2D&, const CZaraBrush&)>;

// A 100 x 100 white picture drawn by one Direct2D manager; false where no
// DC render target can be made.
bool DrawD2D(DibCanvas& canvas, const std::function<void(CZaraGraphicsManagerD2D&)>& draw)
{
    // Each picture gets a new manager, so no native object or setting passes from one picture to
    // the next. The frame is ended before the return, so the caller can read the canvas at once.
    CZaraGraphicsManagerD2D manager;
    if (manager.GetRenderTarget() == NULL)
        return false;
    manager.BindDCWithRect(&canvas.DC(), CRect(0, 0, canvas.Width(), canvas.Height()));
    if (manager.IsBindFailed() || !manager.BeginDraw())
        return false;
    manager.Clear(Opaque(kWhite));
    draw(manager);
    manager.EndDraw();
    return true;
}

// Pixels whose channels differ by more than the tolerance, and the first.
int D2DDifferences(const DibCanvas& a, const DibCanvas& b, int nTolerance, CPoint& ptFirst)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!DibCanvas::Near(a.Pixel(x, y), b.Pixel(x, y), nTolerance) && n++ == 0)
                ptFirst = CPoint(x, y);
    return n;
}

// Restores the data-line snapping switch.
struct D2DLineSnapGuard {
    // The value is read when the guard is made and written back when it goes out of scope, so it
    // has to be created before the test changes the switch.
    BOOL bWas = CZaraGraphicsManagerD2D::SnapLinesToPixels;
    ~D2DLineSnapGuard() { CZaraGraphicsManagerD2D::SnapLinesToPixels = bWas; }
};

}  // namespace

// A chart draws a shadowed series twice: with the shadow on (an opaque
// black shadow six pixels to the right), then plainly. The picture is the
// part in black six pixels to the right under the part itself, and the
// half-transparent part is blended once where no shadow lies under it.
TEST(D2DChartDrawing, AShadowedPartIsItsShadowColourAtTheOffsetUnderThePart)
{
    CZaraPointsArray line;
    // A zigzag of six points from x = 10 to 80, with y changing between 70 and 44.5, so the line
    // has steep pieces and coordinates between pixels. The area case closes it downwards with two
    // more points at y = 90.
    for (int i = 0; i < 6; ++i)
        line.Add(CZaraPoint(10.0 + i * 14.0, 70.0 - ((i % 2) == 0 ? 0.0 : 25.5)));
    const struct {
        const char* what;
        D2DScene draw;
    } kCases[] = {
        {"a column", [](CZaraGraphicsManagerD2D& m, const CZaraBrush& b) {
             m.FillRectangle(CZaraRect(20, 20, 50, 80), b);
             m.DrawRectangle(CZaraRect(20, 20, 50, 80), b, 1.0);
         }},
        {"a data line", [&line](CZaraGraphicsManagerD2D& m, const CZaraBrush& b) { m.DrawLines(line, b, 2.0); }},
        {"line pieces", [](CZaraGraphicsManagerD2D& m, const CZaraBrush& b) {
             m.DrawLine(CZaraPoint(10, 30.5), CZaraPoint(80, 30.5), b, 3.0);
             m.DrawLine(CZaraPoint(15, 40), CZaraPoint(70, 85), b, 2.0);
         }},
        {"a marker", [](CZaraGraphicsManagerD2D& m, const CZaraBrush& b) {
             m.FillEllipse(CZaraEllipse(CZaraPoint(40, 50), 15, 12), b);
         }},
        {"an area", [&line](CZaraGraphicsManagerD2D& m, const CZaraBrush& b) {
             CZaraPointsArray area(line);
             area.Add(CZaraPoint(80, 90));
             area.Add(CZaraPoint(10, 90));
             m.FillGeometry(CZaraPolygonGeometry(area, TRUE), b);
         }},
    };
    const CZaraBrush brBlack(Opaque(kBlack));
    for (const auto& c : kCases) {
        const CZaraBrush brush(CZaraColor(kBlue, 0.5));
        DibCanvas shadowed(100, 100, kWhite);
        const bool bDrawn = DrawD2D(shadowed, [&c, &brush](CZaraGraphicsManagerD2D& m) {
            // An angle of 0 and a depth of 6 put the shadow six pixels straight to the right,
            // which the expected picture imitates by moving its black copy by (6, 0).
            m.EnableShadow(TRUE, CZaraColor(kBlack, 1.0), 0, 0, 6);
            c.draw(m, brush);
            m.EnableShadow(FALSE);
            c.draw(m, brush);
        });
        if (!bDrawn)
            GTEST_SKIP() << kNoRenderTarget;
        DibCanvas expected(100, 100, kWhite);
        // The expected picture uses no shadow code at all: the part in opaque black, moved, then
        // the part in its own brush. Both pictures draw a column's fill and outline with the same
        // half-transparent brush, so their overlap blends alike.
        DrawD2D(expected, [&c, &brush, &brBlack](CZaraGraphicsManagerD2D& m) {
            m.SetTranslateTransform(CZaraSize(6, 0));
            c.draw(m, brBlack);
            m.ResetTransform();
            c.draw(m, brush);
        });
        DibCanvas plain(100, 100, kWhite);
        // A picture without any shadow is the control: if the shadow were missing, shadowed would
        // match it, and the count of more than 20 different pixels would fail.
        DrawD2D(plain, [&c, &brush](CZaraGraphicsManagerD2D& m) { c.draw(m, brush); });
        CPoint pt;
        EXPECT_EQ(0, D2DDifferences(shadowed, expected, 8, pt)) << c.what << ", first at " << pt.x << ", " << pt.y;
        // The shadow shows.
        EXPECT_GT(D2DDifferences(shadowed, plain, 8, pt), 20) << c.what;
    }
}

// A chart turns line snapping off while it draws its data: a nearly level
// or upright line then lies where its points put it, as the same line drawn
// as a path does; with the switch on it is moved onto pixel centres, so
// lines a pixel apart in their fractions come out the same.
TEST(D2DChartDrawing, DataLinesAreSnappedOnlyWhileTheSwitchIsOn)
{
    // The switch belongs to the class, not to one manager, so the guard keeps this test from
    // changing how later tests draw.
    D2DLineSnapGuard guard;
    const CZaraBrush brush(Opaque(kBlack));
    const double kWidth = 2.0;
    // Lines whose coordinates lie early or late in the same pixel.
    const auto lines = [](double f) {
        // With f at 0.05 the level line lies at 20.05 to 20.09, with 0.95 at 20.95 to 20.99. Both
        // are in pixel row 20, so snapping moves both to 20.5. The upright line does the same in
        // column 40.
        return std::vector<std::pair<CZaraPoint, CZaraPoint>>{
            {CZaraPoint(10.3, 20.0 + f), CZaraPoint(80.7, 20.04 + f)},
            {CZaraPoint(40.0 + f, 30.2), CZaraPoint(40.03 + f, 90.0)},
        };
    };
    const auto drawLines = [&brush, kWidth, &lines](double f) {
        // The inner function runs after the outer one has returned, so f has to be copied into it;
        // a reference would point at a parameter that no longer exists.
        return [&brush, kWidth, &lines, f](CZaraGraphicsManagerD2D& m) {
            for (const auto& line : lines(f))
                m.DrawLine(line.first, line.second, brush, kWidth);
        };
    };
    const auto drawPaths = [&brush, kWidth, &lines](double f) {
        return [&brush, kWidth, &lines, f](CZaraGraphicsManagerD2D& m) {
            for (const auto& line : lines(f)) {
                CZaraPointsArray points;
                points.Add(line.first);
                points.Add(line.second);
                // A path is not subject to line snapping, so it shows where the points really lie
                // and serves as the measure for the unsnapped lines.
                m.DrawGeometry(CZaraPolygonGeometry(points, FALSE), brush, kWidth);
            }
        };
    };
    DibCanvas pathEarly(100, 100, kWhite), pathLate(100, 100, kWhite);
    if (!DrawD2D(pathEarly, drawPaths(0.05)))
        GTEST_SKIP() << kNoRenderTarget;
    ASSERT_TRUE(DrawD2D(pathLate, drawPaths(0.95)));
    CPoint pt;
    // The two positions must look clearly different as paths. If they did not, the comparisons
    // below would pass whether or not lines were snapped.
    ASSERT_GT(D2DDifferences(pathEarly, pathLate, 8, pt), 60);
    for (const BOOL bSnap : {FALSE, TRUE}) {
        // Set before the drawing starts and read by each manager as it draws. With it on, the
        // early and late lines must give the same picture; with it off, each must match its own
        // path.
        CZaraGraphicsManagerD2D::SnapLinesToPixels = bSnap;
        DibCanvas early(100, 100, kWhite), late(100, 100, kWhite);
        ASSERT_TRUE(DrawD2D(early, drawLines(0.05)));
        ASSERT_TRUE(DrawD2D(late, drawLines(0.95)));
        EXPECT_EQ(bSnap, CZaraGraphicsManagerD2D::SnapLinesToPixels);
        if (bSnap) {
            EXPECT_EQ(0, D2DDifferences(early, late, 8, pt)) << "first at " << pt.x << ", " << pt.y;
        } else {
            EXPECT_EQ(0, D2DDifferences(early, pathEarly, 8, pt)) << "first at " << pt.x << ", " << pt.y;
            EXPECT_EQ(0, D2DDifferences(late, pathLate, 8, pt)) << "first at " << pt.x << ", " << pt.y;
        }
        // Two blank pictures would also count as equal, so some ink is required.
        EXPECT_NE(InkBox(early), CRect()) << bSnap;
    }
}
