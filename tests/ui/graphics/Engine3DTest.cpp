// The 3D engines: the software engine forwards to the graphics manager; the
// OpenGL engine gives way to it where OpenGL cannot be set up.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CZaraEngine3D.h"
#include "CZaraEngine3DOpenGL.h"
#include "RecordingGraphicsManager.h"

namespace {

using Ops = std::vector<std::string>;

const CZaraBrush kFill(CZaraColor(1.0, 0.0, 0.0, 1.0));
const CZaraBrush kLine(CZaraColor(0.0, 0.0, 1.0, 1.0));

CZaraPointsArray Triangle()
{
    CZaraPointsArray pts;
    pts.Add(CZaraPoint(0, 0));
    pts.Add(CZaraPoint(10, 0));
    pts.Add(CZaraPoint(0, 10));
    return pts;
}

TEST(Engine3D, OpenGLRequestUnderTheNullDriverFallsBackToSoftware)
{
    for (BOOL bHardware : {TRUE, FALSE}) {
        std::unique_ptr<CZaraEngine3D> engine(CZaraEngine3D::CreateInstance(CZaraEngine3D::ENGINE_OPENGL, bHardware));
        ASSERT_NE(nullptr, engine);
        EXPECT_TRUE(engine->IsInitialized());
        // The test prefix has no OpenGL pixel formats.
        EXPECT_EQ(CZaraEngine3D::ENGINE_SOFTWARE, engine->GetEngineType()) << bHardware;
        EXPECT_TRUE(engine->IsSoftwareRendering());
        EXPECT_FALSE(engine->IsKindOf(RUNTIME_CLASS(CZaraEngine3DOpenGL)));

        // And it draws through the manager.
        RecordingGraphicsManager mgr;
        engine->BeginDraw(&mgr);
        engine->DrawLine(CZaraPoint(0, 0), CZaraPoint(5, 5), kLine, 2.0);
        engine->EndDraw(CZaraRect(0, 0, 10, 10), &mgr);
        EXPECT_EQ((Ops{"DrawLine"}), mgr.Ops());
    }
    std::unique_ptr<CZaraEngine3D> soft(CZaraEngine3D::CreateInstance(7, TRUE));
    EXPECT_EQ(CZaraEngine3D::ENGINE_SOFTWARE, soft->GetEngineType());
}

TEST(Engine3D, UninitialisedOpenGLEngineDrawsLikeTheSoftwareOne)
{
    CZaraEngine3DOpenGL engine;
    EXPECT_FALSE(engine.IsInitialized());
    EXPECT_EQ(CZaraEngine3D::ENGINE_OPENGL, engine.GetEngineType());
    EXPECT_TRUE(engine.IsHardwareMode());
    engine.SetHardwareMode(TRUE);  // the current mode: nothing happens
    EXPECT_FALSE(engine.IsInitialized());
    engine.SetHardwareMode(FALSE);
    EXPECT_FALSE(engine.IsHardwareMode());
    EXPECT_FALSE(engine.IsInitialized());

    RecordingGraphicsManager mgr;
    engine.BeginDraw(&mgr);
    EXPECT_EQ(&mgr, engine.GetManager());
    engine.DrawLines(Triangle(), kLine, 1.0);
    engine.DrawQuadrangle(CZaraPoint(0, 0), CZaraPoint(1, 0), CZaraPoint(1, 1), CZaraPoint(0, 1), kFill, kLine, 1.0,
                          FALSE, TRUE);
    EXPECT_EQ((Ops{"DrawLines", "FillGeometry", "DrawLine", "DrawLine", "DrawLine", "DrawLine"}), mgr.Ops());
    engine.EndDraw(CZaraRect(0, 0, 10, 10), NULL);
    EXPECT_EQ(nullptr, engine.GetManager());
}

TEST(Engine3D, SoftwareEngineWithoutManagerDrawsNothing)
{
    CZaraEngine3D engine;
    EXPECT_FALSE(engine.EnableAntialiasing(TRUE));
    engine.DrawLine(CZaraPoint(0, 0), CZaraPoint(1, 1), kLine);
    engine.FillPolygon(Triangle(), kFill);

    RecordingGraphicsManager mgr;
    mgr.bAntialiasing = TRUE;
    engine.BeginDraw(&mgr);
    EXPECT_TRUE(mgr.calls.empty());
    EXPECT_TRUE(engine.EnableAntialiasing(FALSE));
    EXPECT_FALSE(mgr.bAntialiasing);
    EXPECT_FALSE(engine.EnableAntialiasing(TRUE));
    engine.DrawLines(CZaraPointsArray(), kLine);
    EXPECT_TRUE(mgr.calls.empty());
}

TEST(Engine3D, SoftwarePolygonFillByBackEnd)
{
    CZaraEngine3D engine;
    RecordingGraphicsManager gdi(CZaraGraphicsManager::TYPE_GDI);
    engine.BeginDraw(&gdi);
    engine.FillPolygon(Triangle(), kFill);
    ASSERT_EQ((Ops{"FillGeometry"}), gdi.Ops());
    EXPECT_EQ("polygon", gdi.calls[0].geometryKind);
    EXPECT_EQ(3u, gdi.calls[0].points.size());

    // A piece that rounds onto one pixel row or column covers no pixel on GDI
    // (its region is empty): it is not handed on.
    gdi.calls.clear();
    for (const auto& pts : {std::vector<CZaraPoint>{{3.2, 4.4}, {9.6, 4.3}, {6.1, 3.6}},
                            std::vector<CZaraPoint>{{7.4, 1.0}, {6.6, 9.0}, {7.2, 5.0}, {6.9, 2.0}}}) {
        CZaraPointsArray sliver;
        for (const CZaraPoint& pt : pts)
            sliver.Add(pt);
        engine.FillPolygon(sliver, kFill);
    }
    EXPECT_TRUE(gdi.calls.empty());

    // Elsewhere the pixel rows of the region: a rectangle comes back whole,
    // its corners rounded to whole pixels.
    RecordingGraphicsManager gdip(CZaraGraphicsManager::TYPE_GDIPLUS);
    engine.BeginDraw(&gdip);
    CZaraPointsArray rect;
    rect.Add(CZaraPoint(0.4, 0.5));
    rect.Add(CZaraPoint(9.6, 0.5));
    rect.Add(CZaraPoint(9.6, 5.2));
    rect.Add(CZaraPoint(0.4, 5.2));
    engine.FillPolygon(rect, kFill);
    ASSERT_EQ((Ops{"FillRectangle"}), gdip.Ops());
    EXPECT_EQ(CZaraRect(0, 1, 10, 5), gdip.calls[0].rect);

    // A triangle covers its rows with rectangles of decreasing width.
    gdip.calls.clear();
    engine.FillPolygon(Triangle(), kFill);
    ASSERT_GT(gdip.calls.size(), 2u);
    double dArea = 0.0;
    for (const RecordedCall& c : gdip.calls) {
        EXPECT_EQ("FillRectangle", c.op);
        dArea += c.rect.Width() * c.rect.Height();
    }
    EXPECT_NEAR(50.0, dArea, 10.0);
}

// What a manager was asked to draw, call by call, for comparing two runs.
std::vector<std::string> Drawn(const RecordingGraphicsManager& mgr)
{
    std::vector<std::string> drawn;
    for (const RecordedCall& c : mgr.calls) {
        std::string s = c.op + " " + c.geometryKind;
        char sz[96];
        snprintf(sz, sizeof(sz), " [%g %g %g %g]", c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        s += sz;
        for (const CZaraPoint& pt : c.points) {
            snprintf(sz, sizeof(sz), " (%g %g %g)", pt.x, pt.y, pt.z);
            s += sz;
        }
        drawn.push_back(s);
    }
    return drawn;
}

TEST(Engine3D, APolygonFromARunOfPointsIsFilledAsFromAPointsArray)
{
    // Runs of points one after another, longer and shorter, as the pieces of
    // a surface come: the kept array must take each run's points alone.
    const std::vector<std::vector<CZaraPoint>> runs = {
        {{0.4, 0.5}, {9.6, 0.5}, {9.6, 5.2}, {5.0, 8.0}, {0.4, 5.2}},
        {{0, 0}, {10, 0}, {0, 10}},
        {{2.0, 1.0}, {8.5, 2.5}, {7.0, 9.0}, {1.5, 6.0}},
        {{3.2, 4.4}, {9.6, 4.3}, {6.1, 3.6}},
    };
    for (int nType : {CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS}) {
        RecordingGraphicsManager fromArrays(nType);
        RecordingGraphicsManager fromRuns(nType);
        CZaraEngine3D engine;
        engine.BeginDraw(&fromArrays);
        for (const auto& run : runs) {
            CZaraPointsArray pts;
            for (const CZaraPoint& pt : run)
                pts.Add(pt);
            engine.FillPolygon(pts, kFill);
        }
        engine.BeginDraw(&fromRuns);
        for (const auto& run : runs)
            engine.FillPolygon(run.data(), static_cast<INT_PTR>(run.size()), kFill);
        engine.FillPolygon(runs[0].data(), 0, kFill);
        engine.FillPolygon(NULL, 3, kFill);
        EXPECT_FALSE(fromArrays.calls.empty()) << nType;
        EXPECT_EQ(Drawn(fromArrays), Drawn(fromRuns)) << nType;
    }
}

// The software fill's region corners are rounded into the int range (NaN
// as 0): a polygon beyond it fills as one at its ends.
TEST(Engine3D, SoftwarePolygonCornersAreHeldToTheIntRange)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dMax = INT_MAX;
    const double dMin = INT_MIN;
    struct Case {
        const char* pszName;
        std::vector<CZaraPoint> points;
        std::vector<CZaraPoint> reference;  // fills alike
    } const cases[] = {
        {"NaN corner", {{dNaN, dNaN}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        {"beyond the top end", {{-10, 0}, {1e12, 0}, {1e12, 5}, {-10, 5}},
         {{-10, 0}, {dMax, 0}, {dMax, 5}, {-10, 5}}},
        {"beyond the bottom end", {{10, 0}, {-1e12, 0}, {-1e12, 5}, {10, 5}},
         {{10, 0}, {dMin, 0}, {dMin, 5}, {10, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        RecordingGraphicsManager drawn(CZaraGraphicsManager::TYPE_GDIPLUS);
        RecordingGraphicsManager reference(CZaraGraphicsManager::TYPE_GDIPLUS);
        CZaraEngine3D engine;
        engine.BeginDraw(&drawn);
        engine.FillPolygon(c.points.data(), static_cast<INT_PTR>(c.points.size()), kFill);
        engine.BeginDraw(&reference);
        engine.FillPolygon(c.reference.data(), static_cast<INT_PTR>(c.reference.size()), kFill);
        EXPECT_FALSE(reference.calls.empty());
        EXPECT_EQ(Drawn(reference), Drawn(drawn));
    }
}
}  // namespace
