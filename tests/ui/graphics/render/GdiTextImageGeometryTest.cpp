/*
 * Draws text, images and geometries through the GDI graphics manager into bitmaps and checks the
 * outcome by reading pixels, the bounding box of the ink, or the sizes and handles the manager and
 * its objects report. Most tests share the fixture's canvas and manager. Where two brushes must
 * give the same picture, a second canvas and manager draw the reference and the two are compared
 * pixel by pixel. Tests that paint several cases start each on white, by refilling the canvas or
 * making a new one, because leftover ink would be counted in the next case.
 */
#include "RenderTestSupport.h"

#include <vector>

#include "CZaraComplexGeometry.h"
#include "CZaraEllipseGeometry.h"
#include "CZaraGeometryGroup.h"
#include "CZaraImage.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraTextFormat.h"
#include "CZaraToolBarImages.h"

namespace {

// ---- text

TEST_F(GdiCanvasTest, TextWithLineFeedMeasuresItsWidestLine)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    const CZaraSize sizeShort = manager.GetTextSize(L"ab", format);
    const CZaraSize sizeLong = manager.GetTextSize(L"a longer line", format);
    const CZaraSize sizeBoth = manager.GetTextSize(L"ab\na longer line", format);
    // Stops the test if nothing was measured: with widths of 0 the equality below would hold
    // without proving anything.
    ASSERT_GT(sizeShort.cx, 0);
    EXPECT_EQ(sizeLong.cx, sizeBoth.cx);
    // Two lines are twice as high as one, give or take 2 for rounding.
    EXPECT_NEAR(2 * sizeLong.cy, sizeBoth.cy, 2);
    // The format has no word wrap, so the line feed alone must bring in DT_WORDBREAK.
    EXPECT_EQ((UINT)DT_WORDBREAK, CZaraGraphicsManagerGDI::GetDrawTextFlags(format, L"a\nb") & DT_WORDBREAK);

    // Drawn on two lines even without word wrap.
    manager.DrawText(L"ab\nab", CZaraRect(0, 0, 100, 100), format, CZaraBrush(Opaque(kBlack)));
    const CRect ink = InkBox(canvas);
    // Ink taller than one line needs a second line, and ink no wider than one "ab" shows that the
    // two are stacked, not side by side. The extra pixel allows for glyphs that overhang their
    // measured width.
    EXPECT_GT(ink.Height(), sizeShort.cy);
    EXPECT_LE(ink.Width(), sizeShort.cx + 1);
}

TEST_F(GdiCanvasTest, WrappedTextOfNoWidthMeasuresNothing)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    format.SetWordWrap(TRUE);
    // With wrapping on, a width of 0 leaves no room for any word, so the result is 0 by 0 and not
    // the size of the unwrapped text.
    EXPECT_EQ(CZaraSize(0, 0), manager.GetTextSize(L"some words to wrap", format, 0.0));
    const CZaraSize size = manager.GetTextSize(L"some words to wrap", format, 60.0);
    // One word gives the height to beat at the same width, so a greater height means that the
    // phrase was broken into lines.
    EXPECT_GT(size.cy, manager.GetTextSize(L"some", format, 60.0).cy);
    EXPECT_LE(size.cx, 60.0);
}

TEST_F(GdiCanvasTest, TextFlagsFollowTheFormat)
{
    CZaraTextFormat format(L"Arial", 10.0f);
    // DT_LEFT and DT_TOP are both 0, so DT_NOCLIP is the only bit a fresh format sets.
    EXPECT_EQ((UINT)(DT_LEFT | DT_NOCLIP), CZaraGraphicsManagerGDI::GetDrawTextFlags(format, L"x"));
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    format.SetClipText(TRUE);
    format.SetEndEllipsis(TRUE);
    // Alignment 2 is the centre in both directions, and clipping takes DT_NOCLIP away. DT_VCENTER
    // has an effect only together with DT_SINGLELINE, so the two are expected as a pair.
    EXPECT_EQ((UINT)(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS),
              CZaraGraphicsManagerGDI::GetDrawTextFlags(format, L"x"));
    format.SetTextAlignment(1);
    format.SetWordWrap(TRUE);
    // The vertical alignment is still 2, yet DT_VCENTER and DT_SINGLELINE are gone: wrapped text
    // may take several lines, which GDI cannot centre vertically by flag. Alignment 1 is right.
    EXPECT_EQ((UINT)(DT_RIGHT | DT_WORDBREAK | DT_END_ELLIPSIS),
              CZaraGraphicsManagerGDI::GetDrawTextFlags(format, L"x"));
}

TEST_F(GdiCanvasTest, RotatedLineIsPlacedByItsRotatedBox)
{
    CZaraTextFormat format(L"Arial", 14.0f);
    format.SetDrawingAngle(90.0);
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    // The last argument chooses whether the rotation counts in the size. At 90 degrees the two
    // boxes have their sides swapped, so the width of one is the height of the other.
    const CZaraSize size = manager.GetTextSize(L"Rotated", format, 0.0, TRUE);
    EXPECT_EQ(size.cx, manager.GetTextSize(L"Rotated", format, 0.0, FALSE).cy);

    // The rectangle runs from 20 to 80 across and from 10 to 90 down, so its centre is (50, 50).
    manager.DrawText(L"Rotated", CZaraRect(20, 10, 80, 90), format, CZaraBrush(Opaque(kBlack)));
    const CRect ink = InkBox(canvas);
    ASSERT_FALSE(ink.IsRectEmpty());
    // Upright ink, centred in the rectangle.
    EXPECT_GT(ink.Height(), ink.Width());
    // The measured box has room above and below the letters that this word does not fill evenly,
    // so the centre of the ink may lie a few pixels off the centre of the box.
    EXPECT_NEAR(50, ink.CenterPoint().x, 4);
    EXPECT_NEAR(50, ink.CenterPoint().y, 4);
    // The font is made again for a new angle.
    HGDIOBJ hFont = (HGDIOBJ)format.GetHandle();
    format.SetDrawingAngle(0.0);
    // The size is not used; the call makes the manager work with the format at its new angle
    // before the handles are compared.
    manager.GetTextSize(L"x", format);
    EXPECT_NE(hFont, (HGDIOBJ)format.GetHandle());
}

// GDI draws text in one colour: a brush of gradient stops writes it in its
// first colour, straight or rotated, just as a solid brush of that colour.
TEST_F(GdiCanvasTest, TextOfAStopBrushIsInTheBrushsFirstColour)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    // The brush has a colour of its own besides the stops. Green is expected, so a text drawn in
    // red would mean that the first stop had been taken instead.
    CZaraBrush brush(Opaque(kGreen));
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                 CZaraTransformMatrices());
    DibCanvas canvasRef(100, 100, kWhite);
    CZaraGraphicsManagerGDI managerRef(&canvasRef.DC(), FALSE);
    const double angles[] = {0.0, 30.0};
    for (double dAngle : angles) {
        SCOPED_TRACE(dAngle);
        canvas.Fill(kWhite);
        canvasRef.Fill(kWhite);
        // Both managers draw with this one format, so a pixel that differs can come only from the
        // brush.
        CZaraTextFormat format(L"Arial", 28.0f);
        format.SetDrawingAngle(dAngle);
        manager.DrawText(L"WMW", CZaraRect(5, 20, 95, 80), format, brush);
        managerRef.DrawText(L"WMW", CZaraRect(5, 20, 95, 80), format, CZaraBrush(Opaque(kGreen)));
        // Two blank canvases would also match, so enough ink has to be there before the comparison
        // counts.
        EXPECT_GT(canvas.CountNot(kWhite, 0), 100);
        int nDifferent = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                nDifferent += canvas.Pixel(x, y) != canvasRef.Pixel(x, y) ? 1 : 0;
        EXPECT_EQ(0, nDifferent);
    }
}

// A brush made only of stops writes in its first stop's colour (in offset
// order), not in its empty colour's black.
TEST_F(GdiCanvasTest, TextOfABrushOfStopsAloneIsInItsFirstStopsColour)
{
    CZaraBrushGradientStops stops;
    // The blue stop is added first but lies last, at offset 1.0. Order of adding and order of
    // offset disagree, so red text proves that the offset decides.
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    CZaraBrush brush;
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                 CZaraTransformMatrices());
    DibCanvas canvasRef(100, 100, kWhite);
    CZaraGraphicsManagerGDI managerRef(&canvasRef.DC(), FALSE);
    const CZaraTextFormat format(L"Arial", 28.0f);
    manager.DrawText(L"WMW", CZaraRect(5, 20, 95, 80), format, brush);
    managerRef.DrawText(L"WMW", CZaraRect(5, 20, 95, 80), format, CZaraBrush(Opaque(kRed)));
    // Counting on the reference is enough: the other canvas must match it pixel for pixel, so it
    // holds the same ink.
    EXPECT_GT(canvasRef.CountNot(kWhite, 0), 100);
    int nDifferent = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            nDifferent += canvas.Pixel(x, y) != canvasRef.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, nDifferent);
}

// Its lines and outlines are in the first stop's colour too, thin (drawn by
// the draw manager) or wide (drawn with a pen) alike.
TEST_F(GdiCanvasTest, LinesOfABrushOfStopsAloneAreInItsFirstStopsColour)
{
    CZaraBrushGradientStops stops;
    stops.Add(CZaraBrushGradientStop(Opaque(kBlue), 1.0));
    stops.Add(CZaraBrushGradientStop(Opaque(kRed), 0.0));
    CZaraBrush brush;
    brush.SetLinearGradientStops(stops, CZaraBrushGradientPoint(0, 0), CZaraBrushGradientPoint(100, 0),
                                 CZaraTransformMatrices());
    const struct {
        const char* pszName;
        double dWidth;
        BOOL bAntialias;
    } cases[] = {{"thin, smoothed", 1.0, TRUE}, {"thin", 1.0, FALSE}, {"wide", 5.0, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        canvas.Fill(kWhite);
        manager.EnableAntialiasing(c.bAntialias);
        manager.DrawLine(CZaraPoint(10, 50), CZaraPoint(90, 50), brush, c.dWidth);
        // With its centre at (50, 50) and radii of 30 and 20, the ellipse reaches left to (20,
        // 50), where it meets the line, and up to (50, 30).
        manager.DrawEllipse(CZaraEllipse(CZaraPoint(50, 50), 30, 20), brush, c.dWidth);
        // On the line, on the line and the ellipse's left edge, on the
        // ellipse's top: red (smoothed edges blend it with the white).
        for (const CPoint pt : {CPoint(50, 50), CPoint(20, 50), CPoint(50, 30)}) {
            const COLORREF clr = canvas.Pixel(pt.x, pt.y);
            // Red over white keeps its red part at 255 while green and blue fall as coverage
            // grows, so both drop below 128 once more than half the pixel is covered. Black fails
            // on red, and white fails on green and blue.
            EXPECT_TRUE(GetRValue(clr) >= 128 && GetGValue(clr) < 128 && GetBValue(clr) < 128)
                << pt.x << "," << pt.y << ": " << std::hex << clr;
        }
    }
    // The last case leaves smoothing off, so it is switched back on for the fixture's manager.
    manager.EnableAntialiasing(TRUE);
}

// ---- images

TEST_F(GdiCanvasTest, ImageDrawnAtItsNaturalSizeWhenASideIsZero)
{
    // The third argument is the column where the second colour begins; at 10, the full width, the
    // bitmap is one colour throughout.
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 10, kRed, kRed);
    CZaraImage image(hbmp, FALSE);
    EXPECT_EQ(CZaraSize(10, 10), manager.GetImageSize(image));
    // The width of 0 makes the height of 30 count for nothing too. The image keeps its 10 by 10
    // and covers pixels 5 to 14 each way, so 14 is red and 15 is still white.
    manager.DrawImage(image, CZaraPoint(5, 5), CZaraSize(0, 30));
    EXPECT_EQ(kRed, canvas.Pixel(14, 14));
    EXPECT_EQ(kWhite, canvas.Pixel(14, 15));
    EXPECT_EQ(kWhite, canvas.Pixel(15, 14));

    // A source rectangle stretches the part over the destination.
    canvas.Fill(kWhite);
    // The 5 by 5 part is enlarged to 40 by 20 from (50, 50), so its last pixel is (89, 69).
    manager.DrawImage(image, CZaraPoint(50, 50), CZaraSize(40, 20), 1.0, 1, CZaraRect(0, 0, 5, 5));
    EXPECT_EQ(kRed, canvas.Pixel(89, 69));
    EXPECT_EQ(kWhite, canvas.Pixel(90, 70));
    ::DeleteObject(hbmp);
}

TEST_F(GdiCanvasTest, CopyImageTakesThePart)
{
    HBITMAP hbmp = MakeSplitBitmap(100, 100, 50, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    CZaraImage copy;
    // Source columns 45 to 54 straddle the colour change at 50, so columns 0 to 4 of the copy are
    // red and 5 to 9 are blue. A part taken from the wrong place would move that edge.
    ASSERT_TRUE(manager.CopyImage(image, copy, CZaraRect(45, 0, 55, 10)));
    EXPECT_EQ(CZaraSize(10, 10), manager.GetImageSize(copy));
    manager.DrawImage(copy, CZaraPoint(0, 0));
    EXPECT_EQ(kRed, canvas.Pixel(4, 5));
    EXPECT_EQ(kBlue, canvas.Pixel(5, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 5));

    // A part wholly outside the 100 by 100 image cannot be copied, and the call says so.
    EXPECT_FALSE(manager.CopyImage(image, copy, CZaraRect(200, 200, 300, 300)));
    // An empty rectangle stands for the whole image. The target already holds the 10 by 10 part,
    // which this copy has to replace.
    ASSERT_TRUE(manager.CopyImage(image, copy, CZaraRect()));
    EXPECT_EQ(CZaraSize(100, 100), manager.GetImageSize(copy));
    ::DeleteObject(hbmp);
}

// Copying a part of an image onto itself leaves the image that part.
TEST_F(GdiCanvasTest, CopyImageOntoItselfKeepsThePart)
{
    HBITMAP hbmp = MakeSplitBitmap(100, 100, 50, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    // The image is created beforehand, so the copy meets a source that already exists and must
    // take the part from it before putting the result in its place.
    ASSERT_NE(nullptr, manager.CreateImage(image));
    ASSERT_TRUE(manager.CopyImage(image, image, CZaraRect(45, 0, 55, 10)));
    EXPECT_EQ(CZaraSize(10, 10), manager.GetImageSize(image));
    manager.DrawImage(image, CZaraPoint(0, 0));
    EXPECT_EQ(kRed, canvas.Pixel(4, 5));
    EXPECT_EQ(kBlue, canvas.Pixel(5, 5));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 5));
    // The image lets go of its contents before the source bitmap is deleted.
    image.Clear();
    ::DeleteObject(hbmp);
}

TEST_F(GdiCanvasTest, ImageScaledToItsDestinationSize)
{
    HBITMAP hbmp = MakeSplitBitmap(10, 10, 5, kRed, kBlue);
    CZaraImage image(hbmp, FALSE);
    // Stretching 10 columns to 40 moves the colour change from column 5 to column 20, so 10 is red
    // and 30 is blue; column 41 is past the right edge.
    image.SetDestSize(CZaraSize(40, 20));
    EXPECT_EQ(CZaraSize(40, 20), manager.GetImageSize(image));
    manager.DrawImage(image, CZaraPoint(0, 0));
    EXPECT_EQ(kRed, canvas.Pixel(10, 10));
    EXPECT_EQ(kBlue, canvas.Pixel(30, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(41, 10));

    CZaraToolBarImages empty;
    empty.SetImageSize(CSize(0, 0));
    // Images of 0 by 0 cannot be scaled to a real size, so this fails, whereas a target with a
    // zero side, as in the next call, is reported as a success.
    EXPECT_FALSE(manager.ScaleImageListToSize(empty, CZaraSize(5, 5)));
    EXPECT_TRUE(manager.ScaleImageListToSize(empty, CZaraSize(0, 5)));
    ::DeleteObject(hbmp);
}

// ---- geometries and clipping

TEST_F(GdiCanvasTest, OnlyClosedPolygonsAreFilled)
{
    CZaraPointsArray points;
    points.Add(CZaraPoint(10, 10));
    points.Add(CZaraPoint(60, 10));
    points.Add(CZaraPoint(60, 60));
    points.Add(CZaraPoint(10, 60));
    // The same four corners serve both polygons, so the closed flag alone decides whether there is
    // anything to fill.
    const CZaraPolygonGeometry open(points, FALSE);
    manager.FillGeometry(open, CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));

    const CZaraPolygonGeometry closed(points, TRUE);
    manager.FillGeometry(closed, CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(kRed, canvas.Pixel(30, 30));
    EXPECT_EQ(kWhite, canvas.Pixel(70, 30));
    // After the fill, the handle of the closed polygon is a GDI region, which is what clipping and
    // filling work with.
    EXPECT_EQ(OBJ_REGION, (int)::GetObjectType((HGDIOBJ)closed.GetHandle()));
}

TEST_F(GdiCanvasTest, ClipModes)
{
    const CZaraRectangleGeometry left(CZaraRect(0, 0, 50, 100));
    const CZaraRectangleGeometry top(CZaraRect(0, 0, 100, 30));
    const CZaraRectangleGeometry right(CZaraRect(50, 0, 100, 100));
    // Each mode is applied on top of the left half. Intersecting with the top strip gives x 0 to
    // 50 and y 0 to 30; excluding it leaves y 30 to 100. Modes 7 and 0 are refused and leave the
    // left half as it was, while RGN_COPY acts as a replacement.
    struct Case {
        const char* name;
        const CZaraRectangleGeometry* pGeometry;
        int nMode;
        CRect box;
    } cases[] = {
        {"replace", &right, CZaraGraphicsManager::CLIP_REPLACE, CRect(50, 0, 100, 100)},
        {"intersect", &top, CZaraGraphicsManager::CLIP_INTERSECT, CRect(0, 0, 50, 30)},
        {"refused", &right, 7, CRect(0, 0, 50, 100)},
        {"zero refused", &right, 0, CRect(0, 0, 50, 100)},
        {"region copy", &right, RGN_COPY, CRect(50, 0, 100, 100)},
        {"exclude", &top, CZaraGraphicsManager::CLIP_EXCLUDE, CRect(0, 30, 50, 100)},
        {"union", &right, CZaraGraphicsManager::CLIP_UNION, CRect(0, 0, 100, 100)},
    };
    for (const Case& c : cases) {
        // Setting the left half anew keeps a case from building on the clip of the one before.
        manager.SetClipArea(left, CZaraGraphicsManager::CLIP_REPLACE);
        manager.SetClipArea(*c.pGeometry, c.nMode);
        // GetClipBox returns only the bounding box, but each expected clip here is a plain
        // rectangle, so the box describes it fully.
        CRect box;
        ::GetClipBox(canvas.DC().GetSafeHdc(), box);
        EXPECT_EQ(c.box, box) << c.name;
    }
    manager.ReleaseClipArea();
    // GetClipRgn writes into a region that must already exist. It returns 0 when the DC has no
    // clip region, which is different from having an empty one.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(0, ::GetClipRgn(canvas.DC().GetSafeHdc(), hrgn));
    ::DeleteObject(hrgn);
}

// A geometry without a region (a polygon of no points) replacing the clip
// leaves no clip at all: GDI is handed no region. The other modes need a
// region; the clip stays as it was.
TEST_F(GdiCanvasTest, AGeometryWithoutARegionReplacingTheClipRemovesIt)
{
    const CZaraRectangleGeometry left(CZaraRect(0, 0, 50, 100));
    const CZaraPolygonGeometry none;
    struct Case {
        const char* name;
        int nMode;
        CRect painted;
    } cases[] = {
        {"replace", CZaraGraphicsManager::CLIP_REPLACE, CRect(0, 0, 100, 100)},
        {"intersect", CZaraGraphicsManager::CLIP_INTERSECT, CRect(0, 0, 50, 100)},
        {"union", CZaraGraphicsManager::CLIP_UNION, CRect(0, 0, 50, 100)},
        {"zero refused", 0, CRect(0, 0, 50, 100)},
    };
    for (const Case& c : cases) {
        canvas.Fill(kWhite);
        manager.SetClipArea(left, CZaraGraphicsManager::CLIP_REPLACE);
        manager.SetClipArea(none, c.nMode);
        // The fill covers the whole area in every case, so the clip alone decides how much turns
        // red.
        manager.FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed)));
        manager.ReleaseClipArea();
        EXPECT_EQ(c.painted, InkBox(canvas)) << c.name;
        // The ink box would overlook gaps inside it. A count equal to the area, such as 50 * 100 =
        // 5000 for the left half, shows that the box is filled throughout.
        EXPECT_EQ(c.painted.Width() * c.painted.Height(), canvas.CountNot(kWhite, 0)) << c.name;
    }
}

TEST_F(GdiCanvasTest, CombiningDisjointRectanglesLeavesNoRegion)
{
    const CZaraRectangleGeometry a(CZaraRect(0, 0, 10, 10));
    const CZaraRectangleGeometry b(CZaraRect(20, 20, 30, 30));
    // The result starts with a rectangle of its own, so a null handle later shows that the old
    // shape was dropped.
    CZaraRectangleGeometry result(CZaraRect(0, 0, 1, 1));
    manager.CombineGeometry(result, a, b, CZaraGraphicsManager::CLIP_INTERSECT);
    // The rectangles share no point, and an empty intersection is given as no handle, not as a
    // region with nothing in it.
    EXPECT_EQ(nullptr, result.GetHandle());
    manager.CombineGeometry(result, a, b, CZaraGraphicsManager::CLIP_UNION);
    ASSERT_NE(nullptr, result.GetHandle());
    CZaraRect bounds;
    manager.GetGeometryBoundingRect(result, bounds);
    // The box of the union also spans the gap between the rectangles, from 0 to 30 each way.
    EXPECT_EQ(CZaraRect(0, 0, 30, 30), bounds);
    // An unknown mode clears the result, although it held the union. SetClipArea differs: there a
    // refused mode leaves the clip unchanged.
    manager.CombineGeometry(result, a, b, 9);
    EXPECT_EQ(nullptr, result.GetHandle());
}

TEST_F(GdiCanvasTest, ComplexGeometryStopsAtAZeroRadiusArc)
{
    CZaraComplexGeometry path(CZaraPoint(10, 10), TRUE);
    path.AddLine(CZaraPoint(80, 10));
    // The path ends here, so only the top line from (10, 10) to (80, 10) is drawn; the later line
    // at y = 50 is not reached.
    path.AddArc(CZaraPoint(80, 50), CZaraSize(0, 0));
    path.AddLine(CZaraPoint(10, 50));
    manager.DrawGeometry(path, CZaraBrush(Opaque(kBlack)), 1.0);
    EXPECT_EQ(kBlack, canvas.Pixel(40, 10));
    EXPECT_EQ(kWhite, canvas.Pixel(40, 50));
    EXPECT_EQ(kWhite, canvas.Pixel(10, 30));  // nor the closing line

    // With a real arc the path goes round.
    canvas.Fill(kWhite);
    CZaraComplexGeometry round(CZaraPoint(10, 10), TRUE);
    round.AddLine(CZaraPoint(80, 10));
    // The arc's ends are 40 apart, so a radius of 20 makes a half circle. The path then goes back
    // along y = 50 and closes up the left side at x = 10.
    round.AddArc(CZaraPoint(80, 50), CZaraSize(20, 20));
    round.AddLine(CZaraPoint(10, 50));
    manager.DrawGeometry(round, CZaraBrush(Opaque(kBlack)), 1.0);
    EXPECT_EQ(kBlack, canvas.Pixel(40, 50));
    EXPECT_EQ(kBlack, canvas.Pixel(10, 30));
}

TEST_F(GdiCanvasTest, WideOutlinesOfRegionsAreFramed)
{
    const CZaraRectangleGeometry rect(CZaraRect(10, 10, 60, 60));
    manager.DrawGeometry(rect, CZaraBrush(Opaque(kBlue)), 3.0);
    // The frame lies inside the rectangle: a width of 3 from the left edge at 10 takes columns 10,
    // 11 and 12, and 13 is already interior.
    EXPECT_EQ(kBlue, canvas.Pixel(12, 30));
    EXPECT_EQ(kWhite, canvas.Pixel(13, 30));
    EXPECT_EQ(kWhite, canvas.Pixel(30, 30));

    canvas.Fill(kWhite);
    const CZaraEllipseGeometry ellipse(CZaraEllipse(CZaraPoint(50, 50), 20, 20));
    manager.FillGeometry(ellipse, CZaraBrush(Opaque(kGreen)));
    EXPECT_EQ(kGreen, canvas.Pixel(50, 50));
    // This point is inside the ellipse's bounding box, which starts at 30, but lies 17 from the
    // centre each way, about 24 in all, beyond the radius of 20. It would be green if the box were
    // filled.
    EXPECT_EQ(kWhite, canvas.Pixel(33, 33));
}


// A DC whose attribute DC is not its output DC (as a print preview's is):
// text is measured with the format's font in both, so the sizes are those
// of a plain DC.
TEST(GdiText, TextIsMeasuredWithTheFontInTheAttributeDc)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        BOOL bWordWrap;
    } cases[] = {
        {"one line", L"Hello there", FALSE},
        {"two lines", L"Hello\nthere", FALSE},
        {"wrapped", L"Hello there and more", TRUE},
    };
    DibCanvas plain(200, 100, kWhite);
    DibCanvas output(200, 100, kWhite);
    DibCanvas attribute(200, 100, kWhite);
    CDC dc;
    // In MFC, drawing goes to the output DC while queries such as text extents go to the attribute
    // DC, so a font selected in only one of them would give wrong sizes.
    dc.SetOutputDC(output.DC().GetSafeHdc());
    dc.SetAttribDC(attribute.DC().GetSafeHdc());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraTextFormat format(L"Arial", 40.0f);
        format.SetWordWrap(c.bWordWrap);
        CZaraGraphicsManagerGDI reference(&plain.DC(), FALSE);
        const CZaraSize expected = reference.GetTextSize(c.text, format, 150.0);
        // A second format keeps the font made for the plain DC out of this measurement.
        CZaraTextFormat format2(L"Arial", 40.0f);
        format2.SetWordWrap(c.bWordWrap);
        CZaraGraphicsManagerGDI manager(&dc, FALSE);
        EXPECT_EQ(expected, manager.GetTextSize(c.text, format2, 150.0));
    }
    // The canvases own these DCs. Both are released here because the CDC destructor would
    // otherwise delete the output DC it still held.
    dc.ReleaseAttribDC();
    dc.ReleaseOutputDC();
}

// A geometry's fill clips the DC to the geometry's region and fills the
// region's box through FillRectangle, whatever the brush.
class FillRecordingGdi : public CZaraGraphicsManagerGDI {
public:
    using CZaraGraphicsManagerGDI::CZaraGraphicsManagerGDI;
    // Notes the rectangle and then lets the base class paint, so that both the call and the pixels
    // can be checked.
    void FillRectangle(const CZaraRect& rect, const CZaraBrush& brush) override
    {
        filled.push_back(rect);
        CZaraGraphicsManagerGDI::FillRectangle(rect, brush);
    }
    std::vector<CZaraRect> filled;
};

TEST(GdiGeometry, GeometryFillsGoThroughFillRectangleWithTheRegionsBox)
{
    struct Case {
        const char* name;
        CZaraBrush brush;
    } cases[] = {
        {"solid", CZaraBrush(Opaque(kRed))},
        {"half opaque", CZaraBrush(Opaque(kRed), 0.5)},
        {"gradient", CZaraBrush(Opaque(kRed), Opaque(kBlue), 1)},
    };
    CZaraPointsArray points;
    for (const CZaraPoint& pt : {CZaraPoint(20, 20), CZaraPoint(60, 20), CZaraPoint(60, 50), CZaraPoint(20, 50)})
        points.Add(pt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas canvas(100, 100, kWhite);
        // A new manager for each case starts with an empty record, so a count of 1 belongs to this
        // fill alone.
        FillRecordingGdi manager(&canvas.DC(), FALSE);
        const CZaraPolygonGeometry polygon(points, TRUE);
        manager.FillGeometry(polygon, c.brush);
        ASSERT_EQ(1u, manager.filled.size());
        EXPECT_EQ(CZaraRect(20, 20, 60, 50), manager.filled[0]);
        // The three brushes give different colours, so the test asks only that the inside is no
        // longer white; the next two points lie right of and below the box.
        EXPECT_NE(kWhite, canvas.Pixel(30, 30));
        EXPECT_EQ(kWhite, canvas.Pixel(70, 30));
        EXPECT_EQ(kWhite, canvas.Pixel(30, 55));
    }
}

// A group whose list holds the group itself (filled other than through
// AddGeometry) draws nothing instead of recursing for ever.
class SelfHoldingGroup : public CZaraGeometryGroup {
public:
    // Puts the pointer straight into the list, so AddGeometry has no say in it.
    void HoldItself() { m_arGeometries.Add(this); }
};

TEST_F(GdiCanvasTest, AGroupHoldingItselfDrawsNothing)
{
    CZaraPointsArray points;
    for (const CZaraPoint& pt : {CZaraPoint(20, 20), CZaraPoint(60, 20), CZaraPoint(60, 50)})
        points.Add(pt);
    CZaraPolygonGeometry polygon(points, TRUE);
    struct Case {
        const char* name;
        int nDepth;  // groups between the outer one and itself
    } cases[] = {{"directly", 0}, {"through another group", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Fill(kWhite);
        // Both groups are made anew for each case, so a self reference from one case cannot reach
        // the next.
        SelfHoldingGroup outer;
        SelfHoldingGroup inner;
        // The polygon goes in before the self reference, so a group drawn up to the point of
        // trouble would leave ink.
        outer.AddGeometry(&polygon);
        if (c.nDepth == 0) {
            outer.HoldItself();
        } else {
            outer.AddGeometry(&inner);
            inner.AddGeometry(&polygon);
            inner.HoldItself();
        }
        manager.DrawGeometry(outer, CZaraBrush(Opaque(kBlack)), 3.0);
        // When the outer group holds itself, its polygon is not drawn either. When only the inner
        // one does, the outer group still draws its own polygon, whose top edge from (20, 20) to
        // (60, 20) passes through (40, 20).
        if (c.nDepth == 0)
            EXPECT_EQ(0, canvas.CountNot(kWhite, 0));
        else
            EXPECT_EQ(kBlack, canvas.Pixel(40, 20));  // the outer group's own polygon
    }
}

}  // namespace
