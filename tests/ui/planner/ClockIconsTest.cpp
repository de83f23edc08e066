// The planner's clock icons: composed from the face and hand strips,
// drawn by time of day, scaled with the display.
#include "CZaraGlobalData.h"
#include "CZaraPlannerClockIcons.h"
#include "PlannerTestSupport.h"
#include "ZaraPlannerResource.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

const COLORREF kBackground = RGB(0, 160, 0);

class Canvas : public DibCanvas {
public:
    Canvas(int cx, int cy) : DibCanvas(cx, cy, kBackground) {}
};

// Pixel (x, y) of image n of a monochrome strip: true for white.
class Strip {
public:
    explicit Strip(UINT nID)
    {
        m_bmp.LoadBitmap(nID);
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(&m_bmp);
    }
    ~Strip() { m_dc.SelectObject(m_pOld); }
    bool White(int n, int x, int y) { return m_dc.GetPixel(n * 15 + x, y) == RGB(255, 255, 255); }
    bool Loaded() const { return m_bmp.GetSafeHandle() != nullptr; }

private:
    CBitmap m_bmp;
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
};

class ClockIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bScaling = g_globalData.m_bScaling;
        g_globalData.m_bScaling = FALSE;
    }
    void TearDown() override { g_globalData.m_bScaling = m_bScaling; }

    // The icon of a time must be its face with its hand: ANDed before noon,
    // ORed from noon; white shows the background.
    void ExpectIcon(int nHour, int nMinute, int nFace, int nHand)
    {
        Canvas canvas(20, 20);
        icons.DrawIcon(canvas.DC(), CPoint(2, 3), COleDateTime(2024, 3, 1, nHour, nMinute, 0));
        Strip faces(IDB_ZARA_PLANNER_CLOCK_HOURS);
        Strip hands(IDB_ZARA_PLANNER_CLOCK_MINUTES);
        ASSERT_TRUE(faces.Loaded() && hands.Loaded());
        int nInk = 0;
        for (int y = 0; y < 15; y++) {
            for (int x = 0; x < 15; x++) {
                const bool bFace = faces.White(nFace, x, y);
                const bool bHand = hands.White(nHand, x, y);
                const bool bWhite = nHour > 11 ? (bFace || bHand) : (bFace && bHand);
                nInk += bWhite ? 0 : 1;
                ASSERT_EQ(bWhite ? kBackground : RGB(0, 0, 0), canvas.At(2 + x, 3 + y))
                    << nHour << ":" << nMinute << " at " << x << "," << y;
            }
        }
        EXPECT_GT(nInk, 10);
        EXPECT_EQ(kBackground, canvas.At(1, 3));
        EXPECT_EQ(kBackground, canvas.At(17, 3));
    }

    CZaraPlannerClockIcons icons;
    BOOL m_bScaling = FALSE;
};

}  // namespace

TEST_F(ClockIconsTest, IconsAreFacesWithTheirMinuteHand)
{
    EXPECT_EQ(CSize(15, 15), icons.GetIconSize());
    ExpectIcon(0, 0, 0, 0);
    ExpectIcon(12, 0, 24, 12);
    ExpectIcon(23, 59, 47, 23);
    // The hour hand moves to the half hour from 25 minutes past.
    ExpectIcon(10, 24, 20, 4);
    ExpectIcon(10, 25, 21, 5);
    ExpectIcon(14, 33, 29, 18);
}

TEST_F(ClockIconsTest, TimesOutsideTheDayDrawNothing)
{
    // Far-off hours and minutes included: none may wrap round onto an icon
    // (INT_MIN hours would come to icon 0, 357913942 to icon 8).
    const struct {
        int nHour;
        int nMinute;
    } outside[] = {
        {-1, 30},      {24, 0},       {INT_MIN, 0},       {357913942, 0},       {-357913941, 0},
        {INT_MAX, 0},  {0, INT_MAX},  {INT_MAX, INT_MAX}, {178956970, INT_MAX}, {INT_MIN, INT_MIN},
    };
    for (const auto& t : outside) {
        SCOPED_TRACE(testing::Message() << t.nHour << ":" << t.nMinute);
        Canvas blank(20, 20);
        icons.DrawIcon(blank.DC(), CPoint(0, 0), t.nHour, t.nMinute);
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                ASSERT_EQ(kBackground, blank.At(x, y)) << x << "," << y;
    }
    Canvas canvas(20, 20);
    icons.DrawIcon(nullptr, CPoint(0, 0), 10, 0);
    CDC none;
    icons.DrawIcon(&none, CPoint(0, 0), COleDateTime(2024, 3, 1, 10, 0, 0));
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(kBackground, canvas.At(x, y));
    // Minutes past the hour's last step still belong to it.
    icons.DrawIcon(canvas.DC(), CPoint(0, 0), 3, 59);
    int nInk = 0;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 15; x++)
            nInk += canvas.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(nInk, 10);
}

TEST_F(ClockIconsTest, ScaledWithTheDisplay)
{
    const double dSaved = g_globalData.m_dblScale;
    g_globalData.m_bScaling = TRUE;
    g_globalData.m_dblScale = 1.5;
    CZaraPlannerClockIcons scaled;
    const CSize size = scaled.GetIconSize();
    CZaraPlannerClockIcons plain;
    plain.m_bScaleWithDPI = FALSE;
    const CSize sizePlain = plain.GetIconSize();
    g_globalData.m_dblScale = dSaved;
    EXPECT_GE(size.cx, 22);
    EXPECT_LE(size.cx, 23);
    EXPECT_EQ(size.cx, size.cy);
    EXPECT_EQ(CSize(15, 15), sizePlain);

    // Drawn at that size: the 12 o'clock mark of a dark face reaches the
    // scaled icon's top half.
    Canvas canvas(30, 30);
    scaled.DrawIcon(canvas.DC(), CPoint(0, 0), 15, 0);
    int nInk = 0;
    for (int y = 0; y < size.cy; y++)
        for (int x = 15; x < size.cx; x++)
            nInk += canvas.At(x, y) == kBackground ? 0 : 1;
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(kBackground, canvas.At(size.cx + 1, size.cy / 2));
}
