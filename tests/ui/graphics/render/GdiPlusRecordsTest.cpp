/*
 * Swaps chosen gdiplus.dll entry points for the functions below, drives a
 * CZaraGraphicsManagerGdiPlus or the zara helpers under it, and checks what is left in the status
 * records, the native objects and the pixels. Some of the replacements refuse the call; others
 * note its arguments and pass it on to the system's function. Most refusing tests open the route
 * in an inner block, so that objects made before it and drawing done after it meet the real GDI+.
 * The recording functions share globals, which tests reset through ScopedValue, and their g_pfn
 * pointers must be filled from the route before a routed call arrives. The test of far coordinates
 * needs no route at all.
 */
#include "RenderTestSupport.h"

#include "ImportSlots.h"
#include "ScopedRestore.h"

#include <gdiplus.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "CZaraComplexGeometry.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraImage.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "GdiPlusDashBound.h"
#include "GdiPlusNativeGeometry.h"
#include "ZaraGdiplusHelpers.h"

namespace gdi_plus_records_test {

namespace gpf = Gdiplus::DllExports;

// ---- routed GDI+ entry points

// Native graphics refused; the DC it was asked for.
HDC g_hdcRefused = NULL;
// Keeps the DC before failing, because the test has no other way to learn which DC the manager
// asked with. The out pointer is cleared so that the caller cannot go on with a stale graphics.
Gdiplus::GpStatus WINGDIPAPI RefuseGraphics(HDC hdc, Gdiplus::GpGraphics** ppGraphics)
{
    g_hdcRefused = hdc;
    *ppGraphics = NULL;
    return Gdiplus::OutOfMemory;
}

// Records given out and freed by GDI+'s allocator while routed.
std::vector<void*> g_allocated;
// Holds whatever passes through the routed free, in order, so blocks other than the ones a test is
// after turn up here too and have to be filtered out.
std::vector<void*> g_freed;
// Must hold the system's function before the first routed call, since RecordAlloc calls through it
// unconditionally. The same goes for g_pfnFree and RecordFree.
void* g_pfnAlloc = nullptr;
void* g_pfnFree = nullptr;
// Allocates first, because the address to note is the result. Going through the saved pointer
// keeps the call from coming back here by way of the routed import.
void* WINGDIPAPI RecordAlloc(size_t cb)
{
    void* p = reinterpret_cast<void*(WINGDIPAPI*)(size_t)>(g_pfnAlloc)(cb);
    g_allocated.push_back(p);
    return p;
}
// Notes the address before the block goes. Only its value is kept for comparing; nothing reads
// through it afterwards.
void WINGDIPAPI RecordFree(void* p)
{
    g_freed.push_back(p);
    reinterpret_cast<void(WINGDIPAPI*)(void*)>(g_pfnFree)(p);
}

// The points of the paths stroked while routed.
std::vector<std::vector<std::pair<float, float>>> g_stroked;
// Set from route.System() by the test that routes GdipDrawPath, before it draws.
void* g_pfnDrawPath = nullptr;
// Adds one entry for each call, an empty one for a path without points, so the size of g_stroked
// is the number of strokes. The points are copied out at once, since the path belongs to the
// caller and may be gone by the time the test looks.
Gdiplus::GpStatus WINGDIPAPI RecordDrawPath(Gdiplus::GpGraphics* pGraphics, Gdiplus::GpPen* pPen,
                                            Gdiplus::GpPath* pPath)
{
    // Stays 0 if the count cannot be read, which leads to an empty entry. The max below keeps a
    // negative count from turning into a huge size_t.
    INT n = 0;
    gpf::GdipGetPointCount(pPath, &n);
    std::vector<Gdiplus::PointF> points(static_cast<size_t>(std::max(n, 0)));
    if (n > 0)
        gpf::GdipGetPathPoints(pPath, points.data(), n);
    // Pairs rather than PointF, because std::pair has the operator== that comparing whole vectors
    // in EXPECT_EQ needs.
    std::vector<std::pair<float, float>> stroked;
    for (const Gdiplus::PointF& pt : points)
        stroked.emplace_back(pt.X, pt.Y);
    g_stroked.push_back(stroked);
    using Fn = Gdiplus::GpStatus(WINGDIPAPI*)(Gdiplus::GpGraphics*, Gdiplus::GpPen*, Gdiplus::GpPath*);
    // The system's own status goes back, so the manager behaves as it would without the recorder.
    return reinterpret_cast<Fn>(g_pfnDrawPath)(pGraphics, pPen, pPath);
}

// A setter or creator refused with a status of its own.
const Gdiplus::GpStatus kRefusal = Gdiplus::WrongState;
// Stands in for a function of any signature by ignoring its arguments. The types given at the
// place of use must match the replaced function: under stdcall on 32-bit x86 the callee pops the
// arguments, so a wrong list would upset the caller's stack. Out parameters are left as they were,
// so the caller keeps whatever value it put there.
template <class... Args>
Gdiplus::GpStatus WINGDIPAPI Refuse(Args...)
{
    return kRefusal;
}
// A creator needs its out pointer cleared as well, which Refuse does not do; the caller then finds
// both a failing status and no brush.
template <class Native>
Gdiplus::GpStatus WINGDIPAPI RefuseSolidFill(Gdiplus::ARGB, Native** ppNative)
{
    *ppNative = NULL;
    return kRefusal;
}

// Reads a pixel once GDI+ has finished with it. GDI+ may hold drawing back, and the canvas is read
// directly, so without the synchronous flush a test could see the surface from before the drawing.
// A manager without graphics has nothing to flush and the pixel is read as it is.
COLORREF Flushed(CZaraGraphicsManagerGdiPlus& manager, DibCanvas& canvas, int x, int y)
{
    if (manager.GetGraphics() != NULL)
        gpf::GdipFlush(manager.GetGraphics(), Gdiplus::FlushIntentionSync);
    return canvas.Pixel(x, y);
}

// ---- frames and images that cannot be drawn

// When no native graphics can be had on a window's double buffer, the frame
// opens drawing nothing, the buffer's memory DC goes with it, and the next
// frame begins.
TEST(GdiPlusFailedFrames, ARefusedGraphicsLetsTheBufferGo)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    // The system's STATIC class saves registering one, and without WS_VISIBLE the window stays
    // hidden; it is there only to give a window DC.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 40, 30, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hWnd);
    HDC hdc = ::GetDC(hWnd);
    {
        // The CDC only borrows the DC. Its destructor would delete an attached handle, so Detach
        // has to come before the block ends, leaving the DC to ReleaseDC.
        CDC dc;
        dc.Attach(hdc);
        {
            // Sits in a block of its own so that the manager is destroyed while the CDC bound to
            // it still holds the DC.
            CZaraGraphicsManagerGdiPlus manager(NULL, TRUE);
            manager.BindDC(&dc, TRUE);
            // Starts from NULL, so a handle found afterwards can only come from this frame's
            // attempt.
            const ScopedValue<HDC> seen(g_hdcRefused, NULL);
            {
                test_imports::ScopedImportRoute route("gdiplus.dll", "GdipCreateFromHDC",
                                                      reinterpret_cast<void*>(&RefuseGraphics));
                ASSERT_TRUE(route.IsRouted());
                // The frame reports success even though its graphics was refused.
                EXPECT_TRUE(manager.BeginDraw());
            }
            ASSERT_NE(nullptr, g_hdcRefused);
            EXPECT_NE(hdc, g_hdcRefused);  // the double buffer's
            // GetObjectType gives 0 for a handle that no longer names a GDI object, which is how
            // the test sees that the memory DC was deleted and not leaked.
            EXPECT_EQ(0u, ::GetObjectType(g_hdcRefused));
            EXPECT_EQ(nullptr, manager.GetTargetDC());
            // The route has closed, so this frame gets its graphics from the system; the failure
            // before must not have left the manager stuck.
            EXPECT_TRUE(manager.BeginDraw());
            manager.EndDraw();
        }
        dc.Detach();
    }
    ::ReleaseDC(hWnd, hdc);
    ::DestroyWindow(hWnd);
}

// An image to be drawn again at its destination size whose drawing cannot
// begin keeps the picture it was loaded with.
TEST(GdiPlusFailedFrames, AnImageThatCannotBeRenderedAgainKeepsItsPicture)
{
    DibCanvas canvas(100, 100, kWhite);
    // Made before the route opens, so the refusal meets the drawing CreateImage tries to begin and
    // not the manager's own graphics.
    CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
    // Red in columns 0 to 4, blue from column 5 on.
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    // Differs from the bitmap's 10 by 10, which is what makes CreateImage want to draw it again.
    image.SetDestSize(CZaraSize(40, 20));
    {
        test_imports::ScopedImportRoute route("gdiplus.dll", "GdipCreateFromHDC",
                                              reinterpret_cast<void*>(&RefuseGraphics));
        ASSERT_TRUE(route.IsRouted());
        EXPECT_NE(nullptr, manager.CreateImage(image));
    }
    // Still the loaded size and not the 40 by 20 asked for.
    EXPECT_EQ(CZaraSize(10, 10), manager.GetImageSize(image));
    // The picture is expected at its own size: column 2 falls in the red half and column 7 in the
    // blue one. Stretched to 40 wide, the colours would change at column 20 and column 7 would be
    // red.
    manager.DrawImage(image, CZaraPoint(0, 0), CZaraSize(), 1.0, 0);
    EXPECT_EQ(kRed, Flushed(manager, canvas, 2, 5));
    EXPECT_EQ(kBlue, Flushed(manager, canvas, 7, 5));
    image.Clear();
    ::DeleteObject(hbmp);
}

// Saved transforms that outlive GDI+ free their records when the destructor
// takes them off the stack.
TEST(GdiPlusFailedFrames, TransformsAfterShutdownFreeTheirRecords)
{
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    const ScopedValue<std::vector<void*>> allocated(g_allocated, {});
    const ScopedValue<std::vector<void*>> freed(g_freed, {});
    DibCanvas canvas(20, 20);
    // Declared outside the block so that the addresses can be compared after the manager's
    // destructor has run.
    std::vector<void*> records;
    {
        // Both routes have to outlive the manager, since the frees under test happen in its
        // destructor. That is why the manager gets a further block inside theirs.
        test_imports::ScopedImportRoute allocRoute("gdiplus.dll", "GdipAlloc", reinterpret_cast<void*>(&RecordAlloc));
        test_imports::ScopedImportRoute freeRoute("gdiplus.dll", "GdipFree", reinterpret_cast<void*>(&RecordFree));
        ASSERT_TRUE(allocRoute.IsRouted());
        ASSERT_TRUE(freeRoute.IsRouted());
        // Taken before the manager is built, whose construction may already allocate through the
        // route.
        g_pfnAlloc = allocRoute.System();
        g_pfnFree = freeRoute.System();
        {
            CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
            // Drops what the constructor allocated, so the list then holds just what the two
            // pushes take.
            g_allocated.clear();
            manager.PushTransform();
            manager.PushTransform();
            // A copy, because the list goes on growing with later allocations.
            records = g_allocated;
            manager.EndDraw();
            // GDI+ goes down while two transforms are still on the stack.
            CZaraGraphicsManagerGdiPlus::ShutdownGdiplus();
            // Cleared after the shutdown and before the pop: frees made by the shutdown do not
            // count, while those from the pop or the destructor do.
            g_freed.clear();
            EXPECT_FALSE(manager.PopTransform());
        }
    }
    // Undoes the shutdown above, so that tests running later in the process find GDI+ started.
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    // One block for each push.
    ASSERT_EQ(2u, records.size());
    // Both lists are sorted because the order of freeing does not matter here. The comparison
    // still catches a record missed or freed twice, since either makes the lists differ in length.
    std::sort(records.begin(), records.end());
    std::vector<void*> freedRecords;
    for (void* p : g_freed)
        if (std::find(records.begin(), records.end(), p) != records.end())
            freedRecords.push_back(p);
    std::sort(freedRecords.begin(), freedRecords.end());
    EXPECT_EQ(records, freedRecords);
}

// ---- world coordinates

// Coordinates far beyond any surface go to GDI+ as they are: a shrinking
// world transform puts them on the surface where they belong.
TEST(GdiPlusWorldCoordinates, AShrinkingTransformBringsFarShapesOntoTheSurface)
{
    const CZaraBrush brush(Opaque(kRed));
    // Scaled by 0.0001, the shapes land in the right half of the canvas. The rectangle from 500000
    // to 1e6 covers columns 50 to 100; the ellipse reaches 240000 either side of 750000, about 51
    // to 99; the line, 490000 wide around 750000, covers about 50.5 to 99.5.
    const struct {
        const char* name;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> draw;
    } cases[] = {
        {"rectangle", [&](CZaraGraphicsManagerGdiPlus& m) { m.FillRectangle(CZaraRect(500000, 0, 1e6, 1e6), brush); }},
        {"ellipse",
         [&](CZaraGraphicsManagerGdiPlus& m) {
             m.FillEllipse(CZaraEllipse(CZaraPoint(750000, 500000), 240000, 480000), brush);
         }},
        {"geometry",
         [&](CZaraGraphicsManagerGdiPlus& m) {
             CZaraRectangleGeometry geometry(CZaraRect(500000, 0, 1e6, 1e6));
             m.FillGeometry(geometry, brush);
         }},
        {"line",
         [&](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawLine(CZaraPoint(750000, 0), CZaraPoint(750000, 1e6), brush, 490000);
         }},
        {"translated",
         [&](CZaraGraphicsManagerGdiPlus& m) {
             // The offset counts in world units, before the scale: 1e6 - 500000 = 500000, which is
             // column 50. Taken as pixels after the scale, it would push the shape far off the
             // canvas.
             m.SetTranslateTransform(CZaraSize(-500000, 0));
             m.FillRectangle(CZaraRect(1e6, 0, 1.5e6, 1e6), brush);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas and manager for each case, so neither pixels nor transforms carry over.
        DibCanvas canvas(100, 100, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        manager.SetScaleTransform(CZaraSize(0.0001, 0.0001), CZaraPoint(-1, -1));
        c.draw(manager);
        // Column 75 is the middle of the shapes and column 25 lies in the half they leave free. A
        // shape whose coordinates had been cut down before the transform would land too far left
        // and miss the first or cover the second.
        EXPECT_EQ(kRed, Flushed(manager, canvas, 75, 50));
        EXPECT_EQ(kWhite, Flushed(manager, canvas, 25, 50));
    }
}

// ---- closed figures

// A dashed outline of a closed figure that begins with a line is stroked
// from the figure's start point, and its pattern starts there.
TEST(GdiPlusClosedFigures, ADashedOutlineStartsItsPatternAtTheStartPoint)
{
    // Stays open for the whole test, since the recorder passes the strokes on and the pixels are
    // still drawn.
    test_imports::ScopedImportRoute route("gdiplus.dll", "GdipDrawPath", reinterpret_cast<void*>(&RecordDrawPath));
    ASSERT_TRUE(route.IsRouted());
    g_pfnDrawPath = route.System();
    const ScopedValue<std::vector<std::vector<std::pair<float, float>>>> stroked(g_stroked, {});
    DibCanvas canvas(100, 100, kWhite);
    CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
    // Without smoothing a sample is plain black or white, so exact colours can be compared.
    manager.EnableAntialiasing(FALSE);
    // Only three sides are added below; the fourth, from (10, 90) back to (10, 50), comes from the
    // figure being closed.
    CZaraComplexGeometry figure(CZaraPoint(10, 50), TRUE);
    figure.AddLine(CZaraPoint(90, 50));
    figure.AddLine(CZaraPoint(90, 90));
    figure.AddLine(CZaraPoint(10, 90));
    CZaraStrokeStyle style(0, 0, 0, 0, 10.0f, CZaraStrokeStyle::DASH_CUSTOM);
    CZaraDashArray dashes;
    // Dash lengths count in pen widths: 4 at width 2 makes 8 pixels.
    dashes.Add(4.0f);
    dashes.Add(4.0f);
    style.SetCustomDashes(dashes);
    // Width 2: dashes and gaps of 8 pixels from x = 10.
    manager.DrawGeometry(figure, CZaraBrush(Opaque(kBlack)), 2.0, &style);
    // Along the top edge the pattern runs black 10 to 18, white 18 to 26, black 26 to 34, white 34
    // to 42. The samples keep clear of the changes, so rounding at a dash's end does not matter. A
    // pattern begun at another corner would generally shift these runs.
    const struct {
        int x;
        COLORREF expected;
    } samples[] = {{11, kBlack}, {16, kBlack}, {20, kWhite}, {24, kWhite}, {28, kBlack}, {40, kWhite}};
    for (const auto& s : samples)
        EXPECT_EQ(s.expected, Flushed(manager, canvas, s.x, 50)) << s.x;
    // Closed back at the start point itself.
    const std::vector<std::pair<float, float>> expected = {
        {10.0f, 50.0f}, {90.0f, 50.0f}, {90.0f, 90.0f}, {10.0f, 90.0f}, {10.0f, 50.0f}};
    // One stroke for the whole outline; the assertion also guards the indexing of g_stroked below.
    ASSERT_EQ(1u, g_stroked.size());
    EXPECT_EQ(expected, g_stroked[0]);
}

// ---- records of native brushes

// A setter GDI+ refuses leaves its status in the brush's record, and the
// brush draws all the same.
TEST(GdiPlusRecords, ARefusedBrushSetterKeepsItsStatusInTheRecord)
{
    // Wine's GDI+ fills nothing with a path gradient: those are seen drawn
    // only as the brush the manager keeps giving.
    const bool kLinear = true;
    // The brush type in a row must be one whose making calls that row's setter. With another type
    // the refusal would never be met and the status would stay Ok.
    const struct {
        const char* setter;
        void* pfn;
        int nType;
        bool bFilledHere;
    } cases[] = {
        {"GdipSetLineWrapMode", reinterpret_cast<void*>(&Refuse<Gdiplus::GpLineGradient*, Gdiplus::WrapMode>), 1,
         kLinear},
        {"GdipSetLinePresetBlend",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpLineGradient*, const Gdiplus::ARGB*, const Gdiplus::REAL*, INT>),
         5, kLinear},
        {"GdipSetPathGradientCenterPoint",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, const Gdiplus::PointF*>), 8, !kLinear},
        {"GdipSetPathGradientWrapMode",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, Gdiplus::WrapMode>), 8, !kLinear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setter);
        DibCanvas canvas(100, 100, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        // Both colours are the same, so the gradient is plain blue wherever it is sampled and the
        // check does not depend on its direction.
        CZaraBrush brush(Opaque(kBlue), Opaque(kBlue), c.nType);
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.setter, c.pfn);
            ASSERT_TRUE(route.IsRouted());
            // The native brush is made only when first needed, here inside the route, so the
            // setter is refused during its making.
            manager.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
        }
        const zara::GdiplusBrush* pRecord = CZaraGraphicsManagerGdiPlus::BrushRecord(brush);
        ASSERT_NE(nullptr, pRecord);
        EXPECT_NE(nullptr, pRecord->pNative);
        EXPECT_EQ(kRefusal, pRecord->status);
        // Getting the same native brush back shows that it is kept despite the refusal and not
        // made anew.
        EXPECT_EQ(pRecord->pNative, manager.CreateBrush(brush));
        if (c.bFilledHere)
            EXPECT_EQ(kBlue, Flushed(manager, canvas, 50, 50));
    }
}

// A brush GDI+ refuses to make draws nothing and is not kept: the next
// drawing makes it afresh.
TEST(GdiPlusRecords, ARefusedBrushDrawsNothingAndIsMadeAgainNextTime)
{
    DibCanvas canvas(100, 100, kWhite);
    CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
    CZaraBrush brush(Opaque(kBlue));
    {
        test_imports::ScopedImportRoute route("gdiplus.dll", "GdipCreateSolidFill",
                                              reinterpret_cast<void*>(&RefuseSolidFill<Gdiplus::GpSolidFill>));
        ASSERT_TRUE(route.IsRouted());
        manager.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
    }
    EXPECT_EQ(kWhite, Flushed(manager, canvas, 50, 50));
    // No handle is left on the brush. A kept failure would stop the second fill below from trying
    // again.
    EXPECT_EQ(nullptr, brush.GetHandle());
    manager.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
    EXPECT_EQ(kBlue, Flushed(manager, canvas, 50, 50));
    const zara::GdiplusBrush* pRecord = CZaraGraphicsManagerGdiPlus::BrushRecord(brush);
    ASSERT_NE(nullptr, pRecord);
    // The record belongs to the second attempt, so nothing of the refusal remains in it.
    EXPECT_EQ(Gdiplus::Ok, pRecord->status);
}

// ---- records of text formats

// A refused string-format setter leaves its status in the format's record;
// the text is drawn all the same.
TEST(GdiPlusRecords, ARefusedStringFormatSetterKeepsItsStatusInTheRecord)
{
    DibCanvas canvas(100, 40, kWhite);
    CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
    CZaraTextFormat format(L"Arial", 20.0f);
    format.SetTextAlignment(2);
    {
        test_imports::ScopedImportRoute route(
            "gdiplus.dll", "GdipSetStringFormatAlign",
            reinterpret_cast<void*>(&Refuse<Gdiplus::GpStringFormat*, Gdiplus::StringAlignment>));
        ASSERT_TRUE(route.IsRouted());
        // Makes the native string format on the way, so the alignment is refused here, and then
        // draws with it.
        manager.DrawText(L"HH", CZaraRect(0, 0, 100, 40), format, CZaraBrush(Opaque(kBlack)));
    }
    const zara::GdiplusStringFormat* pRecord = static_cast<const zara::GdiplusStringFormat*>(format.GetHandle());
    ASSERT_NE(nullptr, pRecord);
    // The native format given out for drawing is the one in the record that carries the refusal.
    EXPECT_EQ(CZaraGraphicsManagerGdiPlus::NativeStringFormat(format), pRecord->pNative);
    EXPECT_EQ(kRefusal, pRecord->status);
    // Called for its flush alone; InkBox reads the canvas directly afterwards.
    Flushed(manager, canvas, 0, 0);
    // Asks only that some ink is there. Where the text lands may change when its alignment is
    // refused.
    EXPECT_FALSE(InkBox(canvas).IsRectEmpty());
}

// ---- records of the graphics, geometries and brushes being fitted

// A refused call on the frame's graphics leaves its status in the graphics'
// record; the frame goes on.
TEST(GdiPlusRecords, ARefusedGraphicsCallKeepsItsStatusInTheRecord)
{
    const CZaraRectangleGeometry area(CZaraRect(0, 0, 50, 50));
    // Each action is a short way through the manager to the call in its row. The type list given
    // to Refuse repeats the parameters of that entry point and has to be kept in step with it.
    const struct {
        const char* call;
        void* pfn;
        std::function<void(CZaraGraphicsManagerGdiPlus&)> action;
    } cases[] = {
        {"GdipSetWorldTransform", reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, const Gdiplus::GpMatrix*>),
         [](CZaraGraphicsManagerGdiPlus& m) {
             // The pop needs a saved transform, so one is pushed first; putting it back is what
             // sets the world transform.
             m.PushTransform();
             m.PopTransform();
         }},
        {"GdipResetClip", reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*>),
         [](CZaraGraphicsManagerGdiPlus& m) { m.ReleaseClipArea(); }},
        {"GdipSetClipPath",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, Gdiplus::GpPath*, Gdiplus::CombineMode>),
         [&area](CZaraGraphicsManagerGdiPlus& m) { m.SetClipArea(area, 1); }},
        {"GdipFillRectangle",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, Gdiplus::GpBrush*, float, float, float, float>),
         [](CZaraGraphicsManagerGdiPlus& m) { m.FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(Opaque(kBlue))); }},
        // Read to cut the line at the device range.
        {"GdipGetWorldTransform", reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, Gdiplus::GpMatrix*>),
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawLine(CZaraPoint(0, 0), CZaraPoint(50, 50), CZaraBrush(Opaque(kBlue)));
         }},
        {"GdipDrawPath", reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, Gdiplus::GpPen*, Gdiplus::GpPath*>),
         [&area](CZaraGraphicsManagerGdiPlus& m) { m.DrawGeometry(area, CZaraBrush(Opaque(kBlue))); }},
        {"GdipDrawEllipse",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, Gdiplus::GpPen*, float, float, float, float>),
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawEllipse(CZaraEllipse(CZaraPoint(30, 30), 20, 10), CZaraBrush(Opaque(kBlue)));
         }},
        {"GdipDrawArc",
         reinterpret_cast<void*>(
             &Refuse<Gdiplus::GpGraphics*, Gdiplus::GpPen*, float, float, float, float, float, float>),
         [](CZaraGraphicsManagerGdiPlus& m) {
             m.DrawArc(CZaraEllipse(CZaraPoint(30, 30), 20, 10), 0.0, 90.0, FALSE, CZaraBrush(Opaque(kBlue)));
         }},
        // The text's own drawing call.
        {"GdipDrawString",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpGraphics*, const WCHAR*, INT, const Gdiplus::GpFont*,
                                         const Gdiplus::RectF*, const Gdiplus::GpStringFormat*,
                                         const Gdiplus::GpBrush*>),
         [](CZaraGraphicsManagerGdiPlus& m) {
             CZaraTextFormat format(L"Arial", 12.0f);
             m.DrawText(L"H", CZaraRect(0, 0, 50, 50), format, CZaraBrush(Opaque(kBlack)));
             // The native format was made for this local object, so it is destroyed while both the
             // object and the manager still exist.
             m.DestroyTextFormat(format);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DibCanvas canvas(60, 60, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        // The record exists and is Ok before the route opens, so a refusal found later comes from
        // the action and not from the manager's setup.
        ASSERT_NE(nullptr, manager.GraphicsRecord());
        EXPECT_EQ(Gdiplus::Ok, manager.GraphicsRecord()->status);
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.call, c.pfn);
            ASSERT_TRUE(route.IsRouted());
            c.action(manager);
        }
        ASSERT_NE(nullptr, manager.GraphicsRecord());
        // The graphics is kept after the refusal and not replaced by a new one.
        EXPECT_EQ(manager.GetGraphics(), manager.GraphicsRecord()->pNative);
        // Read before the fill below makes further calls on the same graphics.
        EXPECT_EQ(kRefusal, manager.GraphicsRecord()->status);
        // The real functions are back, and the same manager must still be able to draw.
        manager.FillRectangle(CZaraRect(0, 0, 60, 60), CZaraBrush(Opaque(kBlue)));
        EXPECT_EQ(kBlue, Flushed(manager, canvas, 30, 30));
    }
}

// A refused call on a geometry's path or a combination's region leaves its
// status in that record; the object is kept.
TEST(GdiPlusRecords, ARefusedGeometryCallKeepsItsStatusInTheRecord)
{
    const CZaraRectangleGeometry first(CZaraRect(0, 0, 30, 30));
    const CZaraRectangleGeometry second(CZaraRect(10, 10, 50, 50));
    const CZaraRectangleGeometry rectangle(CZaraRect(0, 0, 30, 30));
    const CZaraRoundedRectangleGeometry rounded(CZaraRoundedRect(CZaraRect(0, 0, 30, 30), 5, 5));
    // bRegion chooses between combining first and second into a region and making a single shape's
    // path. It also decides which record is read afterwards, so pShape stays null in the region
    // row.
    const struct {
        const char* call;
        void* pfn;
        bool bRegion;
        const CZaraGeometry* pShape;  // the path's
    } cases[] = {
        {"GdipAddPathRectangle", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPath*, float, float, float, float>), false,
         &rectangle},
        {"GdipCombineRegionPath",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpRegion*, Gdiplus::GpPath*, Gdiplus::CombineMode>), true, nullptr},
        // On the corners' path the geometry's is built from.
        {"GdipAddPathArc",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPath*, float, float, float, float, float, float>), false,
         &rounded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DibCanvas canvas(60, 60, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        // In the region row this falls back to the rectangle only so that the reference has
        // something to bind to; that row does not create it.
        const CZaraGeometry& path = c.pShape != nullptr ? *c.pShape : rectangle;
        CZaraGeometry result;
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.call, c.pfn);
            ASSERT_TRUE(route.IsRouted());
            if (c.bRegion) {
                // The two parts are made inside the route as well, but only the combining call is
                // refused, so their paths come out whole.
                manager.CreateGeometry(first);
                manager.CreateGeometry(second);
                manager.CombineGeometry(result, first, second, 1);
            } else {
                manager.CreateGeometry(path);
            }
        }
        const GdiPlusNativeGeometry* pNative =
            static_cast<const GdiPlusNativeGeometry*>(c.bRegion ? result.GetHandle() : path.GetHandle());
        ASSERT_NE(nullptr, pNative);
        // Checked before the status is read, because the next line follows pRegion or pPath
        // according to bRegion. The comparison with FALSE turns the BOOL into a bool for the
        // macro.
        ASSERT_EQ(c.bRegion, pNative->IsRegion() != FALSE);
        const Gdiplus::GpStatus status = c.bRegion ? pNative->pRegion->status : pNative->pPath->status;
        EXPECT_EQ(kRefusal, status);
        // The casts give both branches one type, since region and path pointers are unrelated.
        EXPECT_NE(nullptr, c.bRegion ? static_cast<void*>(pNative->Region()) : static_cast<void*>(pNative->Path()));
        // The shapes outlive this round's manager, so their native objects are released while it
        // is still there. The same four calls serve every row, whichever of the objects were made.
        manager.DestroyGeometry(path);
        manager.DestroyGeometry(result);
        manager.DestroyGeometry(first);
        manager.DestroyGeometry(second);
    }
}

// Fitting a cached brush to a shape, and putting its transform back, leave
// the status of a refused call on it in the brush's record.
TEST(GdiPlusRecords, ARefusedCallFittingABrushKeepsItsStatusInTheRecord)
{
    // One fill covers the whole fitting: the brush's transform is adjusted to the rectangle, used,
    // and put back, so refusals of the reading, changing and restoring calls are all met on the
    // way.
    const auto fill = [](CZaraGraphicsManagerGdiPlus& m, CZaraBrush& brush) {
        m.FillRectangle(CZaraRect(0, 0, 100, 100), brush);
    };
    // Goes straight to the fitting step without drawing. The cast is needed because BrushRecord
    // gives a const record while PrepareBrush works on one it can change.
    const auto fitCentre = [](CZaraGraphicsManagerGdiPlus& m, CZaraBrush& brush) {
        m.PrepareBrush(brush, const_cast<zara::GdiplusBrush*>(CZaraGraphicsManagerGdiPlus::BrushRecord(brush)),
                       CZaraRect(0, 0, 100, 100));
    };
    // Type 1 is paired with the line gradient calls and type 8 with the path gradient ones. bStops
    // is set only in the centre point row, whose brush gets its own stops and points before it is
    // made.
    const struct {
        const char* call;
        void* pfn;
        int nType;
        bool bStops;
        std::function<void(CZaraGraphicsManagerGdiPlus&, CZaraBrush&)> action;
    } cases[] = {
        {"GdipMultiplyLineTransform",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpLineGradient*, const Gdiplus::GpMatrix*, Gdiplus::MatrixOrder>), 1,
         false, fill},
        {"GdipScalePathGradientTransform",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, float, float, Gdiplus::MatrixOrder>), 8, false,
         fill},
        {"GdipTranslatePathGradientTransform",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, float, float, Gdiplus::MatrixOrder>), 8, false,
         fill},
        {"GdipMultiplyPathGradientTransform",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, const Gdiplus::GpMatrix*, Gdiplus::MatrixOrder>), 8,
         false, fill},
        {"GdipSetPathGradientCenterPoint",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, const Gdiplus::PointF*>), 8, true, fitCentre},
        {"GdipGetLineTransform", reinterpret_cast<void*>(&Refuse<Gdiplus::GpLineGradient*, Gdiplus::GpMatrix*>), 1,
         false, fill},
        {"GdipSetLineTransform", reinterpret_cast<void*>(&Refuse<Gdiplus::GpLineGradient*, const Gdiplus::GpMatrix*>),
         1, false, fill},
        {"GdipSetPathGradientTransform",
         reinterpret_cast<void*>(&Refuse<Gdiplus::GpPathGradient*, const Gdiplus::GpMatrix*>), 8, false, fill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DibCanvas canvas(100, 100, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        CZaraBrush brush(Opaque(kBlue), Opaque(kRed), c.nType);
        if (c.bStops) {
            CZaraBrushGradientStops stops;
            stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 0.0));
            stops.Add(CZaraBrushGradientStop(Opaque(kRed), 1.0));
            brush.SetRadialGradientStops(stops, CZaraBrushGradientPoint(50, 50, TRUE),
                                         CZaraBrushGradientPoint(40, 40, TRUE), CZaraBrushGradientPoint(60, 50, TRUE),
                                         CZaraTransformMatrices());
        }
        // Made before the route opens, with an Ok status. A refusal found afterwards therefore
        // comes from fitting the brush; the earlier test of brush setters covers refusals while it
        // is being made.
        ASSERT_NE(nullptr, manager.CreateBrush(brush));
        ASSERT_EQ(Gdiplus::Ok, CZaraGraphicsManagerGdiPlus::BrushRecord(brush)->status);
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.call, c.pfn);
            ASSERT_TRUE(route.IsRouted());
            c.action(manager, brush);
        }
        const zara::GdiplusBrush* pRecord = CZaraGraphicsManagerGdiPlus::BrushRecord(brush);
        ASSERT_NE(nullptr, pRecord);
        // The cached brush survives a refusal in the middle of fitting or restoring.
        EXPECT_NE(nullptr, pRecord->pNative);
        EXPECT_EQ(kRefusal, pRecord->status);
    }
}

// A texture brush whose wrap mode GDI+ refuses keeps the brush and the
// status in its record.
TEST(GdiPlusRecords, ARefusedTextureWrapModeKeepsItsStatusInTheRecord)
{
    // The helpers are called directly here, with no manager around, so GDI+ has to be started by
    // hand.
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    // With no pixel buffer given, the bitmap's memory is GDI+'s own and the test has none to keep
    // alive.
    zara::GdiplusImage* pBitmap = zara::NewGdiplusBitmap(4, 4, 0, PixelFormat32bppARGB, NULL);
    ASSERT_NE(nullptr, pBitmap);
    ASSERT_NE(nullptr, pBitmap->pNative);
    zara::GdiplusBrush* pRecord = NULL;
    {
        test_imports::ScopedImportRoute route("gdiplus.dll", "GdipSetTextureWrapMode",
                                              reinterpret_cast<void*>(&Refuse<Gdiplus::GpTexture*, Gdiplus::WrapMode>));
        ASSERT_TRUE(route.IsRouted());
        // The bitmap was made before, so only the wrap mode fails and the brush itself can be
        // created.
        pRecord = zara::NewGdiplusTextureBrush(pBitmap, Gdiplus::WrapModeTile, 1.0f);
    }
    ASSERT_NE(nullptr, pRecord);
    EXPECT_NE(nullptr, pRecord->pNative);
    EXPECT_EQ(kRefusal, pRecord->status);
    // The brush goes before the bitmap it was made from.
    zara::DeleteGdiplusObject(pRecord);
    zara::DeleteGdiplusObject(pBitmap);
}

// ---- records of images and pens

// A refused call on an image's bitmap, from its making on, leaves its status
// in the image's record; the image keeps its bitmap.
TEST(GdiPlusRecords, ARefusedImageCallKeepsItsStatusInTheRecord)
{
    using Action = std::function<void(CZaraGraphicsManagerGdiPlus&, CZaraImage&, CZaraBrush&)>;
    const Action make = [](CZaraGraphicsManagerGdiPlus& m, CZaraImage& image, CZaraBrush&) { m.CreateImage(image); };
    // The copy receives an image of its own, which is cleared here; the record checked later is
    // that of the source.
    const Action copy = [](CZaraGraphicsManagerGdiPlus& m, CZaraImage& image, CZaraBrush&) {
        CZaraImage part;
        m.CopyImage(image, part, CZaraRect(0, 0, 5, 5));
        part.Clear();
    };
    // Shared by the width and height calls, which take the same parameters. Being a pointer to
    // const, it makes the table's pfn const too, hence the const_cast where the route is opened.
    const void* kRefuseSize = reinterpret_cast<void*>(&Refuse<Gdiplus::GpImage*, UINT*>);
    // Without bMadeFirst the refusal is met while the image is being made; with it, a finished
    // image meets the refusal in a later call. GdipGetImageHeight appears twice, once for each of
    // these ways.
    const struct {
        const char* call;
        const void* pfn;
        bool bMadeFirst;   // the image made before the call is refused
        bool bBrushImage;  // the record looked at is the brush's image's
        Action action;
    } cases[] = {
        // Filling the bitmap with the Windows bitmap's pixels.
        {"GdipBitmapUnlockBits", reinterpret_cast<void*>(&Refuse<Gdiplus::GpBitmap*, Gdiplus::BitmapData*>), false,
         false, make},
        // Read to tell whether the bitmap is to be drawn again at its size.
        {"GdipGetImageHeight", kRefuseSize, false, false, make},
        {"GdipGetImageWidth", kRefuseSize, true, false,
         [](CZaraGraphicsManagerGdiPlus& m, CZaraImage& image, CZaraBrush&) { m.GetImageSize(image); }},
        {"GdipGetImagePixelFormat", reinterpret_cast<void*>(&Refuse<Gdiplus::GpImage*, Gdiplus::PixelFormat*>), true,
         false, copy},
        {"GdipCloneBitmapArea",
         reinterpret_cast<void*>(&Refuse<float, float, float, float, Gdiplus::PixelFormat, Gdiplus::GpBitmap*,
                                         Gdiplus::GpBitmap**>),
         true, false, copy},
        // The texture brush covers the whole image.
        {"GdipGetImageHeight", kRefuseSize, true, true,
         [](CZaraGraphicsManagerGdiPlus& m, CZaraImage&, CZaraBrush& brush) { m.CreateBrush(brush); }},
    };
    // One bitmap serves all the rounds and is deleted after the loop, so no round's image may take
    // it along when cleared.
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        DibCanvas canvas(20, 20, kWhite);
        CZaraGraphicsManagerGdiPlus manager(&canvas.DC(), FALSE);
        CZaraImage image(hbmp, FALSE);
        CZaraBrush brush(Opaque(kBlack));
        brush.SetTextureImage(image);
        // Only the last row looks at the image held by the brush; the others use the local one.
        // The record must be read from the same image the action works on, or the refusal would
        // not be seen.
        const CZaraImage& looked = c.bBrushImage ? brush.GetImage() : image;
        if (c.bMadeFirst) {
            ASSERT_NE(nullptr, manager.CreateImage(looked));
            // Confirms that the making left no status behind, so the one found later is the
            // action's.
            ASSERT_EQ(Gdiplus::Ok, CZaraGraphicsManagerGdiPlus::ImageRecord(looked)->status);
        }
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.call, const_cast<void*>(c.pfn));
            ASSERT_TRUE(route.IsRouted());
            c.action(manager, image, brush);
        }
        const zara::GdiplusImage* pRecord = static_cast<const zara::GdiplusImage*>(looked.GetHandle());
        ASSERT_NE(nullptr, pRecord);
        EXPECT_NE(nullptr, pRecord->pNative);
        // The bitmap given out for drawing is the very one in the record with the refusal.
        EXPECT_EQ(CZaraGraphicsManagerGdiPlus::NativeImage(looked), pRecord->pNative);
        EXPECT_EQ(kRefusal, pRecord->status);
        manager.DestroyBrush(brush);
        image.Clear();
    }
    ::DeleteObject(hbmp);
}

// Reading a pen to bound the dashes of a stroke, and copying it solid when
// they are too many, leave the status of a refused call in the pen's record.
TEST(GdiPlusRecords, ARefusedPenCallKeepsItsStatusInTheRecord)
{
    // The first four calls read the pen and the last one copies it. The dash array set below is
    // what gives the reading something to find.
    const struct {
        const char* call;
        void* pfn;
    } cases[] = {
        {"GdipGetPenDashStyle", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPen*, Gdiplus::DashStyle*>)},
        {"GdipGetPenDashCount", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPen*, INT*>)},
        {"GdipGetPenDashArray", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPen*, Gdiplus::REAL*, INT>)},
        {"GdipGetPenWidth", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPen*, Gdiplus::REAL*>)},
        {"GdipClonePen", reinterpret_cast<void*>(&Refuse<Gdiplus::GpPen*, Gdiplus::GpPen**>)},
    };
    CZaraGraphicsManagerGdiPlus::StartGdiplus(FALSE);
    // A million pixels dashed every two: far too many dashes.
    const Gdiplus::PointF line[2] = {{0.0f, 0.0f}, {1e6f, 0.0f}};
    // At width 1 a dash and its gap take 2 pixels, so the line of 1e6 pixels would need 500000
    // dashes.
    const Gdiplus::REAL dashes[2] = {1.0f, 1.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        zara::GdiplusBrush* pBrush = zara::NewGdiplusSolidBrush(0xFF000000);
        ASSERT_NE(nullptr, pBrush);
        zara::GdiplusPen* pPen = zara::NewGdiplusPen(pBrush->pNative, 1.0f);
        ASSERT_NE(nullptr, pPen);
        ASSERT_NE(nullptr, pPen->pNative);
        // Called on the native pen directly, so its status comes back as the result and is checked
        // here; the record is checked on its own in the next line.
        ASSERT_EQ(Gdiplus::Ok, gpf::GdipSetPenDashArray(pPen->pNative, dashes, 2));
        ASSERT_EQ(Gdiplus::Ok, pPen->status);
        {
            test_imports::ScopedImportRoute route("gdiplus.dll", c.call, c.pfn);
            ASSERT_TRUE(route.IsRouted());
            // Built and asked for its pen inside the route, so the reads and the copy meet the
            // refusal. It also goes out of scope before the pen it was given is deleted.
            const zara::gdiplus_dashes::PenForStroke stroke(nullptr, pPen, line, 2, false);
            // There is a pen to stroke with even when a read or the copy was refused.
            EXPECT_NE(nullptr, stroke.Pen());
        }
        EXPECT_NE(nullptr, pPen->pNative);
        // The status is expected in the record of the pen passed in, not in that of a copy.
        EXPECT_EQ(kRefusal, pPen->status);
        // The pen goes first, through a deleter of its own, and then the brush it was made from.
        zara::DeleteGdiplusPen(pPen);
        zara::DeleteGdiplusObject(pBrush);
    }
}

}  // namespace gdi_plus_records_test
