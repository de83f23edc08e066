// Behaviour both back ends share, checked on each.
#include "RenderTestSupport.h"

#include <memory>

#include "CZaraComplexGeometry.h"
#include "CZaraGraphicsManagerGdiPlus.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraTextFormat.h"
#include "CZaraToolBarImages.h"
#include "CZaraImage.h"
#include "RenderTestResources.h"

namespace {

// The test parameter is the manager type, so each test body runs once per back end, on a fresh
// white canvas of 100 by 100.
class BackEndsTest : public ::testing::TestWithParam<int> {
protected:
    BackEndsTest() : canvas(100, 100, kWhite)
    {
        if (GetParam() == CZaraGraphicsManager::TYPE_GDI)
            pManager.reset(new CZaraGraphicsManagerGDI(&canvas.DC(), FALSE));
        else
            pManager.reset(new CZaraGraphicsManagerGdiPlus(&canvas.DC(), FALSE));
    }
    // Ends the frame so that everything has reached the canvas.
    COLORREF Pixel(int x, int y)
    {
        // Drawing may be held back until the frame ends, so EndDraw comes before the read;
        // BeginDraw then opens a new frame so that the test can go on drawing. Several tests call
        // Pixel(0, 0) just for this flush.
        pManager->EndDraw();
        const COLORREF clr = canvas.Pixel(x, y);
        pManager->BeginDraw();
        return clr;
    }

    // The canvas is declared before the manager so that it is destroyed after it: the manager
    // draws on the canvas's DC.
    DibCanvas canvas;
    std::unique_ptr<CZaraGraphicsManager> pManager;
};

// Ink above and below the row y = 50.
void InkAboveAndBelow(DibCanvas& canvas, int& nAbove, int& nBelow)
{
    nAbove = nBelow = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (y != 50 && canvas.Pixel(x, y) != kWhite)
                ++(y < 50 ? nAbove : nBelow);
}

TEST_P(BackEndsTest, ArcsBetweenPointsTakeTheSideOfTheirDirection)
{
    const CZaraBrush brush(Opaque(kBlack));
    // Start and end are the same point, so there is no arc to choose and nothing may be drawn.
    pManager->DrawArcBetweenPoints(CZaraPoint(20, 50), CZaraPoint(20, 50), CZaraSize(30, 30), TRUE, FALSE, brush,
                                   3.0);
    Pixel(0, 0);
    EXPECT_EQ(0, canvas.CountNot(kWhite, 0));

    // From the left to the right end of a half circle.
    int nAbove = 0;
    int nBelow = 0;
    // The chord of 60 equals the diameter of a circle of radius 30, so both possible arcs are half
    // circles and the direction flag alone decides the side: TRUE goes above the chord, FALSE
    // below. The stroke is 3 wide around row 50, so a few pixels spill over to the other side,
    // which the limit of 10 allows for.
    pManager->DrawArcBetweenPoints(CZaraPoint(20, 50), CZaraPoint(80, 50), CZaraSize(30, 30), TRUE, FALSE, brush,
                                   3.0);
    Pixel(0, 0);
    InkAboveAndBelow(canvas, nAbove, nBelow);
    EXPECT_GT(nAbove, 100);
    EXPECT_LT(nBelow, 10);

    canvas.Fill(kWhite);
    pManager->DrawArcBetweenPoints(CZaraPoint(20, 50), CZaraPoint(80, 50), CZaraSize(30, 30), FALSE, FALSE, brush,
                                   3.0);
    Pixel(0, 0);
    InkAboveAndBelow(canvas, nAbove, nBelow);
    EXPECT_LT(nAbove, 10);
    EXPECT_GT(nBelow, 100);
}

TEST_P(BackEndsTest, ComplexGeometryKeepsTheSegmentsBeforeADegenerateArc)
{
    CZaraComplexGeometry path(CZaraPoint(10, 10), FALSE);
    path.AddLine(CZaraPoint(80, 10));
    // An arc of size zero ends the building of the path: the line from (10, 10) to (80, 10) stays,
    // but neither the right side at x = 80 nor the later line at y = 60 is drawn.
    path.AddArc(CZaraPoint(80, 60), CZaraSize(0, 0));
    path.AddLine(CZaraPoint(10, 60));
    pManager->EnableAntialiasing(FALSE);
    pManager->DrawGeometry(path, CZaraBrush(Opaque(kBlack)), 1.0);
    EXPECT_NE(kWhite, Pixel(40, 10));
    EXPECT_EQ(kWhite, Pixel(40, 60));
    EXPECT_EQ(kWhite, Pixel(80, 35));
}

TEST_P(BackEndsTest, CombinedGeometriesFillButAreNotOutlinedAsRegions)
{
    const CZaraRectangleGeometry a(CZaraRect(10, 10, 50, 50));
    const CZaraRectangleGeometry b(CZaraRect(30, 30, 70, 70));
    CZaraRectangleGeometry result(CZaraRect(0, 0, 1, 1));
    // XOR leaves out the overlap from 30 to 50, so (40, 40) stays white while both outer parts are
    // red. The bounds still span both squares, and the 1 by 1 rectangle that result began with is
    // gone.
    pManager->CombineGeometry(result, a, b, CZaraGraphicsManager::CLIP_XOR);
    pManager->FillGeometry(result, CZaraBrush(Opaque(kRed)));
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kWhite, Pixel(40, 40));
    EXPECT_EQ(kRed, Pixel(60, 60));
    CZaraRect bounds;
    pManager->GetGeometryBoundingRect(result, bounds);
    EXPECT_EQ(CZaraRect(10, 10, 70, 70), bounds);
}

// GDI fills through images only by its class-wide switch; the others keep
// the base's 1.
TEST_P(BackEndsTest, BlendFillStartsAtZeroForGdiOnly)
{
    EXPECT_EQ(GetParam() == CZaraGraphicsManager::TYPE_GDI ? 0 : 1, pManager->GetBlendFill());
}

// The replace mode replaces the clip on both back ends. Clip mode 0 is a
// region mode GDI refuses, so the clip stays as it was there; GDI+ replaces
// the clip for every mode it has no combination for.
TEST_P(BackEndsTest, ClipModeZeroIsRefusedByGdiAndReplacesInGdiPlus)
{
    const CZaraRectangleGeometry left(CZaraRect(0, 0, 50, 100));
    const CZaraRectangleGeometry right(CZaraRect(50, 0, 100, 100));
    const BOOL bGdi = GetParam() == CZaraGraphicsManager::TYPE_GDI;
    const struct {
        int nMode;
        BOOL bReplaces;
    } cases[] = {{0, !bGdi}, {(int)CZaraGraphicsManager::CLIP_REPLACE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMode);
        // The white fill runs with no clip set, since each pass releases its own at the end. If
        // the second clip is refused, the left half stays the clip and turns red; if it replaces
        // the first, the right half does.
        pManager->FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kWhite)));
        pManager->SetClipArea(left, CZaraGraphicsManager::CLIP_REPLACE);
        pManager->SetClipArea(right, c.nMode);
        pManager->FillRectangle(CZaraRect(0, 0, 100, 100), CZaraBrush(Opaque(kRed)));
        pManager->ReleaseClipArea();
        EXPECT_EQ(c.bReplaces ? kWhite : kRed, Pixel(25, 50));
        EXPECT_EQ(c.bReplaces ? kRed : kWhite, Pixel(75, 50));
    }
}

// An off-screen manager whose target image or parent is destroyed before it
// ends its frame no longer reaches either: it answers none, and its frame
// ends into nothing.
TEST_P(BackEndsTest, AnOffScreenManagerOutlivingItsImageOrParentReachesNeither)
{
    const struct {
        const char* name;
        BOOL bImageGoes;
        BOOL bParentGoes;
    } cases[] = {{"image first", TRUE, FALSE}, {"parent first", FALSE, TRUE}, {"both", TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCanvas surface(60, 60, kWhite);
        std::unique_ptr<CZaraGraphicsManager> pParent;
        if (GetParam() == CZaraGraphicsManager::TYPE_GDI)
            pParent.reset(new CZaraGraphicsManagerGDI(&surface.DC(), FALSE));
        else
            pParent.reset(new CZaraGraphicsManagerGdiPlus(&surface.DC(), FALSE));
        std::unique_ptr<CZaraImage> pImage(new CZaraImage);
        std::unique_ptr<CZaraGraphicsManager> pOff(pParent->CreateOffScreenManager(CZaraRect(10, 10, 40, 40), pImage.get()));
        ASSERT_NE(nullptr, pOff);
        pOff->FillRectangle(CZaraRect(0, 0, 20, 20), CZaraBrush(Opaque(kBlue)));
        EXPECT_EQ(pImage.get(), pOff->GetOffScreenImage());
        EXPECT_EQ(pParent.get(), pOff->GetParentManager());
        if (c.bImageGoes)
            pImage.reset();
        if (c.bParentGoes)
            pParent.reset();
        // After a reset the unique_ptr gives null, so the same two lines expect null for an object
        // that is gone and the old pointer for one that is still there. The manager must have been
        // told of the destruction, or it would answer with a dangling pointer here and use it in
        // EndDraw.
        EXPECT_EQ(pImage.get(), pOff->GetOffScreenImage());
        EXPECT_EQ(pParent.get(), pOff->GetParentManager());
        pOff->EndDraw();
        pOff.reset();
    }
}

TEST_P(BackEndsTest, BrushOpacityChangeBeforeDrawingMakesNothing)
{
    // Native brushes are made when first drawn with. Until then a change of opacity is just a
    // stored value, so there is no handle and the manager counts no resource.
    CZaraBrush brush(Opaque(kRed));
    brush.SetOpacity(0.5);
    EXPECT_EQ(nullptr, brush.GetHandle());
    EXPECT_EQ(0, pManager->GetResourceCount());
}

TEST_P(BackEndsTest, CentredTextIsCentred)
{
    CZaraTextFormat format(L"Arial", 16.0f);
    format.SetTextAlignment(2);
    format.SetTextVerticalAlignment(2);
    // Alignment 2 is centred in both directions. The letters H have no descenders while the line's
    // height has room for them, so the ink sits a little off the middle, and the tolerances of 4
    // and 5 allow for that.
    pManager->DrawText(L"HHHH", CZaraRect(0, 0, 100, 100), format, CZaraBrush(Opaque(kBlack)));
    Pixel(0, 0);
    const CRect ink = InkBox(canvas);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_NEAR(50, ink.CenterPoint().x, 4);
    EXPECT_NEAR(50, ink.CenterPoint().y, 5);
}

// A 24-bit bitmap file of the split picture; deleted with the object.
class BitmapFile {
public:
    BitmapFile()
    {
        WCHAR szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        // The process id keeps test programs running at the same time from sharing a file. No
        // separator is added because GetTempPathW returns the directory with its trailing
        // backslash.
        m_strPath.Format(L"%lsrender_%lu.bmp", szDir, ::GetCurrentProcessId());
        HBITMAP hbmp = MakeSplitBitmap(12, 8, 6, kRed, kBlue);
        HANDLE hDib = CZaraToolBarImages::BitmapToDib(hbmp);
        // A failed conversion leaves the flag false without trying to write; the users of the
        // class check IsWritten before they load the file.
        m_bWritten = hDib != NULL && CZaraToolBarImages::WriteDibFile(m_strPath, hDib);
        if (hDib != NULL)
            ::GlobalFree(hDib);
        ::DeleteObject(hbmp);
    }
    ~BitmapFile() { ::DeleteFileW(m_strPath); }
    const CString& Path() const { return m_strPath; }
    bool IsWritten() const { return m_bWritten; }

private:
    CString m_strPath;
    bool m_bWritten = false;
};

TEST_P(BackEndsTest, ImagesFromFilesWithEffects)
{
    BitmapFile file;
    ASSERT_TRUE(file.IsWritten());
    CZaraImage image;
    image.SetPath(file.Path());
    EXPECT_EQ(CZaraSize(12, 8), pManager->GetImageSize(image));
    // An empty size draws the picture at its own 12 by 8. From x = 10 the red half covers 10 to 15
    // and the blue half 16 to 21, so 22 is the first white column.
    pManager->DrawImage(image, CZaraPoint(10, 10), CZaraSize(), 1.0, 0);
    EXPECT_EQ(kRed, Pixel(12, 12));
    EXPECT_EQ(kBlue, Pixel(20, 12));
    EXPECT_EQ(kWhite, Pixel(22, 12));

    CZaraImage darker;
    darker.SetPath(file.Path());
    darker.MakeDarker(0.5);
    pManager->DrawImage(darker, CZaraPoint(50, 50), CZaraSize(), 1.0, 0);
    const COLORREF clr = Pixel(52, 52);
    // The darkened red is held to a wide range, not one value, so the two back ends may round or
    // blend differently; no blue may appear.
    EXPECT_LT(GetRValue(clr), 200);
    EXPECT_GT(GetRValue(clr), 40);
    EXPECT_EQ(0, GetBValue(clr));

    // A file that cannot be loaded gives the empty size rather than an error.
    CZaraImage missing;
    missing.SetPath(L"C:\\no\\such\\picture.bmp");
    EXPECT_EQ(CZaraSize(), pManager->GetImageSize(missing));
}

TEST_P(BackEndsTest, ImagesFromResources)
{
    // With a NULL type the manager must find the PNG resource by its id alone. The id 4711 is the
    // failing case and must give an empty size.
    struct Case {
        UINT nID;
        LPCWSTR lpszType;
        CZaraSize size;
    } cases[] = {
        {IDB_RENDER_STRIP4_PNG, L"PNG", CZaraSize(64, 15)},
        {IDB_RENDER_STRIP4_PNG, NULL, CZaraSize(64, 15)},
        {IDB_RENDER_STRIP3, RT_BITMAP, CZaraSize(48, 15)},
        {4711, NULL, CZaraSize()},
    };
    for (const Case& c : cases) {
        CZaraImage image(c.nID, c.lpszType);
        EXPECT_EQ(c.size, pManager->GetImageSize(image)) << c.nID;
    }
    CZaraImage image(IDB_RENDER_STRIP3, RT_BITMAP);
    pManager->DrawImage(image, CZaraPoint(0, 0), CZaraSize(), 1.0, 0);
    EXPECT_NE(kWhite, Pixel(8, 7));
    EXPECT_EQ(kWhite, Pixel(48, 7));
}

// An image resource is an "SVG" picture list first: the SVG picture wins
// over a PNG of the same id, and a list becomes one strip.
TEST_P(BackEndsTest, SvgResourcesComeFirst)
{
    struct Case {
        UINT nID;
        LPCWSTR lpszType;
        CZaraSize size;
    } cases[] = {
        {IDB_RENDER_SVG_OR_PNG, NULL, CZaraSize(16, 15)},
        {IDR_SVG_ROW, NULL, CZaraSize(48, 16)},
    };
    for (const Case& c : cases) {
        CZaraImage image(c.nID, c.lpszType);
        EXPECT_EQ(c.size, pManager->GetImageSize(image)) << c.nID;
    }
    CZaraImage image(IDB_RENDER_SVG_OR_PNG);
    pManager->DrawImage(image, CZaraPoint(10, 10), CZaraSize(), 1.0, 0);
    CZaraImage row(IDR_SVG_ROW);
    pManager->DrawImage(row, CZaraPoint(10, 40), CZaraSize(), 1.0, 0);
    // The picture is 16 wide and starts at 10, so 17 lies inside it and 27 beyond it. The row also
    // starts at 10, so the tested columns 18, 34 and 50 are the middles of its three 16-pixel
    // cells.
    EXPECT_EQ(kGreen, Pixel(17, 17));
    EXPECT_EQ(kWhite, Pixel(27, 17));
    // The row in reading order: red at x 0, green at 16, blue at 32.
    EXPECT_EQ(kRed, Pixel(18, 48));
    EXPECT_EQ(kGreen, Pixel(34, 48));
    EXPECT_EQ(kBlue, Pixel(50, 48));
}

INSTANTIATE_TEST_SUITE_P(GdiAndGdiPlus, BackEndsTest,
                         ::testing::Values(CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS));

}  // namespace
