// The graphics manager's factory with available and missing back ends, its
// shadow mode and bevel colours.

#include <gtest/gtest.h>

#include <cmath>

#include "RecordingGraphicsManager.h"

namespace {

// What each fake back end does when the factory makes it.
struct BackendSetup {
    // When false, MakeFake returns NULL although a factory function is still installed for the
    // type.
    bool registered = true;
    // Read once, in the FakeBackend constructor, so a test has to set it before calling
    // CreateInstance.
    BOOL valid = TRUE;
    BOOL bindFails = FALSE;  // loads, but attaches no render target
};
// Indexed directly by back-end type 1 to 3; slot 0 is unused because type 0 is only a request for
// the default and has no fake.
BackendSetup g_setup[4];
// Goes up in the FakeBackend constructor and down in its destructor, so a value above the number
// of results still held means a refused back end was leaked.
int g_nLive = 0;
// Counts constructions per type and never goes down on deletion, which tells "never made" apart
// from "made and deleted".
int g_nMade[4] = {0, 0, 0, 0};

// A recording manager that takes its behaviour from g_setup at construction and keeps the live and
// made counters, so tests can see what the factory did with candidates it did not return.
class FakeBackend : public RecordingGraphicsManager {
public:
    explicit FakeBackend(int nType) : RecordingGraphicsManager(nType)
    {
        bValid = g_setup[nType].valid;
        bBindFails = g_setup[nType].bindFails;
        ++g_nLive;
        ++g_nMade[nType];
    }
    ~FakeBackend() override { --g_nLive; }
};

// The factory is registered as a plain function pointer, which cannot carry state, so the back-end
// type is fixed by the template argument instead.
template <int N>
CZaraGraphicsManager* MakeFake(CZaraGraphicsManagerParams*)
{
    return g_setup[N].registered ? new FakeBackend(N) : NULL;
}

class GraphicsFactoryTest : public ::testing::Test {
protected:
    // Static state outlives a single test, so it is put back to defaults here. No fake may be
    // alive at the call, since its later destruction would take g_nLive below zero.
    static void Reset()
    {
        for (int i = 1; i <= 3; ++i) {
            g_setup[i] = BackendSetup();
            g_nMade[i] = 0;
        }
        g_nLive = 0;
    }
    void SetUp() override
    {
        Reset();
        // SetBackendFactory hands back the function it replaces. The table is shared by the whole
        // process, so the old entries are kept for TearDown; otherwise later tests would still get
        // fakes.
        m_old[1] = CZaraGraphicsManager::SetBackendFactory(1, &MakeFake<1>);
        m_old[2] = CZaraGraphicsManager::SetBackendFactory(2, &MakeFake<2>);
        m_old[3] = CZaraGraphicsManager::SetBackendFactory(3, &MakeFake<3>);
    }
    void TearDown() override
    {
        for (int i = 1; i <= 3; ++i)
            CZaraGraphicsManager::SetBackendFactory(i, m_old[i]);
    }
    CZaraGraphicsManager::BackendFactoryFn m_old[4] = {};
};

// Each row is one request with one state of the back ends. In the fourth row Direct2D is made and
// refused, then GDI+ is made and refused, and GDI is returned, leaving exactly one live object of
// type 1.
TEST_F(GraphicsFactoryTest, DecisionTableWithAvailableAndMissingBackends)
{
    struct Case {
        int type;
        BOOL fallback;
        BOOL d2dValid;
        BOOL d2dBindFails;
        BOOL gdipValid;
        int expected;  // back-end type of the result, -1 for NULL
    };
    const Case cases[] = {
        {0, TRUE, TRUE, FALSE, TRUE, 2},     // default stands for Direct2D
        {2, TRUE, TRUE, FALSE, TRUE, 2},
        {2, TRUE, FALSE, FALSE, TRUE, 3},    // no Direct2D: GDI+
        {2, TRUE, FALSE, FALSE, FALSE, 1},   // neither: GDI
        {2, FALSE, FALSE, FALSE, TRUE, -1},  // no fallback asked
        {2, TRUE, TRUE, TRUE, TRUE, 3},      // loads but cannot make a render target
        {0, TRUE, TRUE, TRUE, FALSE, 1},
        {2, FALSE, TRUE, TRUE, TRUE, -1},
        {3, TRUE, TRUE, FALSE, TRUE, 3},
        {3, TRUE, TRUE, FALSE, FALSE, 1},
        {3, FALSE, TRUE, FALSE, FALSE, -1},
        {1, FALSE, FALSE, FALSE, FALSE, 1},  // GDI is not tested
        {5, TRUE, TRUE, FALSE, TRUE, -1},
        {-1, TRUE, TRUE, FALSE, TRUE, -1},
    };
    for (const Case& c : cases) {
        // Without this a row would inherit the settings and counts of the row before it.
        Reset();
        g_setup[2].valid = c.d2dValid;
        g_setup[2].bindFails = c.d2dBindFails;
        g_setup[3].valid = c.gdipValid;
        g_setup[1].valid = FALSE;  // would be refused if the factory tested GDI

        CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(c.type, c.fallback, NULL);
        // All rows share the same assertions, so this text is what identifies the failing row.
        const std::string what = "type " + std::to_string(c.type) + " fallback " + std::to_string(c.fallback) +
                                 " d2d " + std::to_string(c.d2dValid) + "/" + std::to_string(c.d2dBindFails) +
                                 " gdi+ " + std::to_string(c.gdipValid);
        if (c.expected < 0) {
            EXPECT_EQ(nullptr, pManager) << what;
        } else {
            // Has to be an ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(nullptr, pManager) << what;
            EXPECT_EQ(c.expected, pManager->GetType()) << what;
        }
        // Every back end tried and refused was deleted; only the result lives.
        EXPECT_EQ(pManager != NULL ? 1 : 0, g_nLive) << what;
        // Deleting here brings the live count back to zero before the next row resets it; for rows
        // that expect NULL it does nothing.
        delete pManager;
    }
}

// A factory function that returns NULL must lead to the next back end, just as an object that
// reports itself invalid does.
TEST_F(GraphicsFactoryTest, UnregisteredBackendsCountAsMissing)
{
    g_setup[2].registered = false;
    CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(2, TRUE, NULL);
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(3, pManager->GetType());
    delete pManager;

    // Type 2 is still unregistered from the first half, so now both candidates before GDI are
    // missing.
    g_setup[3].registered = false;
    // The first half made one GDI+ fake; clearing the count makes the last check speak for the
    // second request alone.
    g_nMade[3] = 0;
    pManager = CZaraGraphicsManager::CreateInstance(2, TRUE, NULL);
    ASSERT_NE(nullptr, pManager);
    EXPECT_EQ(1, pManager->GetType());
    delete pManager;
    EXPECT_EQ(0, g_nMade[3]);
}

TEST_F(GraphicsFactoryTest, ProbeLeavesTheResultUnboundAndReadyToBind)
{
    CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(2, TRUE, NULL);
    ASSERT_NE(nullptr, pManager);
    // The downcast holds because the fixture registered MakeFake<2>, whose objects derive from
    // RecordingGraphicsManager.
    RecordingGraphicsManager* pFake = static_cast<RecordingGraphicsManager*>(pManager);
    // The probe has to let go of its own DC, or the caller would receive a manager still bound to
    // it.
    EXPECT_EQ(nullptr, pFake->pBoundDC);
    EXPECT_EQ(1, pFake->nBeginCount);
    // The probe gives the memory DC its own 1 x 1 rectangle: no window to
    // take one from.
    EXPECT_EQ(1, pFake->nBindWithRectCount);
    EXPECT_EQ(0, pFake->nBindCount);
    EXPECT_EQ(CRect(0, 0, 1, 1), pFake->rectBoundWith);
    delete pManager;
}

// These values are stored rather than computed, so exact comparison of doubles is fine. The empty
// shadow brush matters most: the offset form of EnableShadow supplies its grey only while no brush
// has been set.
TEST(GraphicsManagerState, FreshManagerDefaults)
{
    RecordingGraphicsManager manager(-1, 0);
    EXPECT_EQ(1, manager.GetBlendFill());
    EXPECT_EQ(-1.0, manager.GetGlobalOpacity());
    EXPECT_EQ(0.0, manager.GetScaleRatio());
    EXPECT_FALSE(manager.IsShadowMode());
    EXPECT_EQ(CZaraPoint(2.0, 2.0, 0.0), manager.GetShadowOffset());
    EXPECT_TRUE(manager.GetShadowBrush().IsEmpty());
    EXPECT_TRUE(manager.GetGradientBounds().IsRectEmpty());
}

TEST(GraphicsManagerShadow, OffsetFormGivesGreyShadowOnce)
{
    RecordingGraphicsManager manager;
    manager.EnableShadow(TRUE, CZaraPoint(3.0, 4.0, 5.0));
    EXPECT_TRUE(manager.IsShadowMode());
    EXPECT_EQ(CZaraPoint(3.0, 4.0, 5.0), manager.GetShadowOffset());
    EXPECT_EQ(RGB(169, 169, 169), manager.GetShadowBrush().GetColor().ToColorRef());
    EXPECT_DOUBLE_EQ(1.0, manager.GetShadowBrush().GetColor().a);
    EXPECT_DOUBLE_EQ(0.3, manager.GetShadowBrush().GetOpacity());

    // Turning the shadow off keeps the offset, so the old settings are still there afterwards.
    manager.EnableShadow(FALSE);
    EXPECT_FALSE(manager.IsShadowMode());
    EXPECT_EQ(CZaraPoint(3.0, 4.0, 5.0), manager.GetShadowOffset());
}

TEST(GraphicsManagerShadow, ColourFormSetsOpacityAndOffsetAndIsKept)
{
    RecordingGraphicsManager manager;
    // The 25 is a percentage taken off full opacity, giving 0.75. The 45 degrees and distance 4
    // give 4 * cos 45 = 2.83 for x, and y is negated because it grows downwards on screen.
    manager.EnableShadow(TRUE, CZaraColor(RGB(10, 20, 30), 1.0), 25, 45, 4);
    EXPECT_DOUBLE_EQ(0.75, manager.GetShadowBrush().GetOpacity());
    EXPECT_EQ(RGB(10, 20, 30), manager.GetShadowBrush().GetColor().ToColorRef());
    EXPECT_NEAR(2.83, manager.GetShadowOffset().x, 0.005);
    EXPECT_NEAR(-2.83, manager.GetShadowOffset().y, 0.005);

    // The offset form keeps a brush that was set earlier.
    manager.EnableShadow(TRUE, CZaraPoint(1.0, 1.0));
    EXPECT_DOUBLE_EQ(0.75, manager.GetShadowBrush().GetOpacity());
    EXPECT_EQ(RGB(10, 20, 30), manager.GetShadowBrush().GetColor().ToColorRef());

    // Disabling changes only the flag.
    manager.EnableShadow(FALSE, CZaraColor(RGB(200, 0, 0), 1.0), 90, 0, 10);
    EXPECT_FALSE(manager.IsShadowMode());
    EXPECT_EQ(RGB(10, 20, 30), manager.GetShadowBrush().GetColor().ToColorRef());
    EXPECT_EQ(CZaraPoint(1.0, 1.0), manager.GetShadowOffset());
}

TEST(GraphicsManagerBevel, ColoursArePaleAndDarkerForms)
{
    const CZaraColor base(RGB(100, 150, 200), 1.0);
    CZaraColor pale, dark;
    // Both colours come back through the reference parameters, and the return value is checked
    // separately.
    EXPECT_EQ(3.0, CZaraGraphicsManager::GetBevelColors(base, pale, dark));
    CZaraColor expectPale = base;
    expectPale.MakePale(0.97);
    CZaraColor expectDark = base;
    expectDark.MakeDarker(0.1);
    EXPECT_EQ(expectPale, pale);
    EXPECT_EQ(expectDark, dark);
    // Guards the comparison above: if MakeDarker did nothing, expected and actual would still
    // agree.
    EXPECT_NE(base, dark);
}

}  // namespace

namespace {

// A 2 x 2 opaque 32-bit bitmap of one colour, and its bits.
HBITMAP MakeBitmap(COLORREF clr, DWORD** ppBits)
{
    // Zeroing the structure leaves biCompression at BI_RGB, the plain uncompressed format that the
    // pixel layout below relies on.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 2;
    bmi.bmiHeader.biHeight = 2;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppBits = static_cast<DWORD*>(pBits);
    // Rows of 32-bit pixels have no padding, so the four pixels are contiguous. A COLORREF keeps
    // red in its low byte while the bitmap keeps blue there, hence the swap: RGB(100, 150, 200) is
    // stored as 0xFF6496C8.
    for (int i = 0; i < 4; ++i)
        (*ppBits)[i] = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    return hbmp;
}

TEST(GraphicsManagerImageEffects, WhatIsAppliedAndWhatIsNot)
{
    DWORD* pBits = nullptr;
    HBITMAP hbmp = MakeBitmap(RGB(100, 150, 200), &pBits);
    ASSERT_NE(nullptr, hbmp);
    // pBits points into the bitmap's own memory, so later reads through it show whether the
    // effects changed the pixels in place.
    const DWORD original = pBits[0];

    CZaraImage empty;
    EXPECT_FALSE(CZaraGraphicsManager::ApplyImageEffects(empty, hbmp));
    CZaraImage image(hbmp, TRUE);
    EXPECT_FALSE(CZaraGraphicsManager::ApplyImageEffects(image, NULL));

    // No theme colour, no effect; then a pale effect, which is not applied here.
    EXPECT_FALSE(CZaraGraphicsManager::ApplyImageEffects(image, hbmp));
    image.SetColorEffect(2.5);
    EXPECT_FALSE(CZaraGraphicsManager::ApplyImageEffects(image, hbmp));
    // Checks that the refused calls above really left the pixels alone and did not merely return
    // FALSE.
    EXPECT_EQ(original, pBits[0]);

    image.SetColorEffect(0.5);
    EXPECT_TRUE(CZaraGraphicsManager::ApplyImageEffects(image, hbmp));
    EXPECT_NE(original, pBits[0]);

    DWORD* pBits2 = nullptr;
    // A new bitmap is needed because the first one has already been altered by the 0.5 effect.
    HBITMAP hbmp2 = MakeBitmap(RGB(100, 150, 200), &pBits2);
    CZaraImage tinted(hbmp2, TRUE);
    tinted.SetThemeColor(CZaraColor(RGB(255, 0, 0), 1.0));
    EXPECT_TRUE(CZaraGraphicsManager::ApplyImageEffects(tinted, hbmp2));
    // Towards red.
    const BYTE r = (BYTE)(pBits2[0] >> 16), b = (BYTE)pBits2[0];
    // The source colour has red 100 below blue 200, so red ending up above blue can only come from
    // the tint.
    EXPECT_GT(r, b);
    ::DeleteObject(hbmp);
    ::DeleteObject(hbmp2);
}

}  // namespace
