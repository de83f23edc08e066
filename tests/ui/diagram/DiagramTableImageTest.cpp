// Table shapes (caption band, rows, row ports) and image objects
// (placement, cropping and stretching of the image).

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "CZaraDiagramImageObject.h"
#include "CZaraDiagramShape.h"
#include "CZaraDiagramTableShape.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "DiagramTestSupport.h"
#include "VisualTestCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace diagram_table_image_test_unit {

namespace {

// Much larger on every side than the tables and objects drawn with it, so it cuts nothing off; the
// test of clipping passes a rectangle of its own.
const CZaraRect kClip(-1000.0, -1000.0, 1000.0, 1000.0);

// A 200 x 100 table with a caption and rows "a", "b", "c", laid out by a
// first drawing (each text 10 high).
std::unique_ptr<CZaraDiagramTableShape> MakeTable(const CZaraRect& rect = CZaraRect(0, 0, 200, 100),
                                                  LPCTSTR lpszCaption = _T("Caption"))
{
    auto pTable = std::make_unique<CZaraDiagramTableShape>();
    pTable->GetCaptionData().SetText(lpszCaption, CZaraColor(RGB(0, 0, 0), 1.0), FALSE);
    for (LPCTSTR lpszRow : {_T("a"), _T("b"), _T("c")})
        pTable->AddData(new CZaraDiagramTextDataObject(lpszRow, CZaraColor(RGB(0, 0, 0), 1.0)));
    // The rectangle is set before the drawing because the layout is made for it. There is no
    // container and so no window to measure with here, which is why the layout has to come from a
    // drawing.
    pTable->SetRect(rect);
    // This manager is used for the layout only and is dropped afterwards, so a test that draws
    // again with its own manager finds only its own calls there.
    TextGraphicsManager gm;
    pTable->OnDraw(&gm, kClip, 1);
    return pTable;
}

void ExpectPoint(const CZaraPoint& pt, double x, double y)
{
    EXPECT_DOUBLE_EQ(pt.x, x);
    EXPECT_DOUBLE_EQ(pt.y, y);
}

// Keeps the order of drawing, so a comparison with a list checks both which texts were drawn and
// their sequence.
std::vector<CString> DrawnTexts(const TextGraphicsManager& gm)
{
    std::vector<CString> texts;
    for (const TextCall& c : gm.drawn)
        texts.push_back(c.strText);
    return texts;
}

}  // namespace

// Part numbers are 0 outside the table, 1 for the body, 2 for the caption and 32 plus the index
// for a row. Each band is the text height of 10 plus a margin of 2 above and below, so the caption
// takes 0 to 14 and the rows end at 14, 28, 42 and 56.
TEST(DiagramTable, StacksTheCaptionAndRowBandsFromTheTop)
{
    auto pTable = MakeTable();
    EXPECT_FALSE(pTable->IsLayoutDirty());
    struct Case {
        double y;
        int nPart;
    };
    // A point exactly on a border belongs to the upper band: 14 is still the caption and 28 is
    // still row 0. At 56.5 the three rows are used up and the body answers.
    const Case cases[] = {{0, 2}, {14, 2}, {14.5, 32}, {28, 32}, {30, 33}, {50, 34}, {56.5, 1}, {99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(pTable->HitTestTextPart(CZaraPoint(50, c.y)), c.nPart);
    }
    EXPECT_EQ(pTable->HitTestTextPart(CZaraPoint(250, 10)), 0);

    CZaraRect rect;
    ASSERT_TRUE(pTable->GetTextPartRect(2, rect));
    EXPECT_EQ(rect, CZaraRect(0, 0, 200, 14));
    ASSERT_TRUE(pTable->GetTextPartRect(33, rect));
    EXPECT_EQ(rect, CZaraRect(0, 28, 200, 42));
    // Part 40 would be row 8 of a table with three rows. The call fails and also resets the
    // rectangle, so the values of row 1 from the call before do not linger in it.
    EXPECT_FALSE(pTable->GetTextPartRect(40, rect));
    EXPECT_EQ(rect, CZaraRect());

    EXPECT_EQ(pTable->GetTextPart(2), &pTable->GetCaptionData());
    // Part 33 is 32 + 1 and so the data object at index 1.
    EXPECT_EQ(pTable->GetTextPart(33), pTable->GetTextData(1));
    EXPECT_EQ(pTable->GetTextPart(40), nullptr);

    // Without a caption the rows start at the top.
    pTable->SetCaption(FALSE);
    // With the caption switched off, row 0 moves up from 14..28 to 0..14, so y = 5 now hits it,
    // and part 2 no longer has a rectangle although its text object still exists.
    EXPECT_EQ(pTable->HitTestTextPart(CZaraPoint(50, 5)), 32);
    EXPECT_FALSE(pTable->GetTextPartRect(2, rect));
}

// Row i has port 32 + 2i at its left end and 33 + 2i at its right end. Ports step by two per row
// where text parts step by one, so 33 is the right end of row 0 as a port but row 1 as a part.
// With port 1 at the centre, three rows give 1 + 3 * 2 = 7 ports.
TEST(DiagramTable, EveryRowHasAPortAtEachEnd)
{
    auto pTable = MakeTable();
    EXPECT_EQ(pTable->GetConnectionPortCount(), 7);
    CZaraPoint pt;
    // The row ports lie 4 units inside the left and right edges, at half the height of the band:
    // row 0 spans 14 to 28, which gives y = 21, and each further row adds 14.
    const struct {
        UINT nPort;
        double x, y;
    } expected[] = {{1, 100, 50}, {32, 4, 21}, {33, 196, 21}, {34, 4, 35}, {35, 196, 35}, {36, 4, 49}, {37, 196, 49}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nPort);
        ASSERT_TRUE(pTable->GetConnectionPortPoint(e.nPort, pt));
        ExpectPoint(pt, e.x, e.y);
    }
    // Numbers between the centre port and the first row port are refused.
    for (UINT nPort : {10u, 13u, 17u})
        EXPECT_FALSE(pTable->GetConnectionPortPoint(nPort, pt)) << nPort;

    // Inside a row the nearer end is chosen by the half of the table the point is in. The middle,
    // x = 100, still counts as left, and 101 is the first whole number on the right. The point
    // (150, 40) is in row 1, whose right port is 33 + 2 = 35.
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(20, 20)), 32u);
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(100, 20)), 32u);
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(101, 20)), 33u);
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(150, 40)), 35u);
    // The caption band and the body under the last row have no ports of their own, so both fall
    // back to the centre port 1. A point outside the table gives 0, which means no port.
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(20, 5)), 1u);
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(20, 90)), 1u);
    EXPECT_EQ(pTable->HitTestConnectionPort(CZaraPoint(-5, 20)), 0u);
}

TEST(DiagramTable, RowsBelowTheTableHaveTheirPortsOnItsBottomEdge)
{
    // In a table only 30 high, row 1 would have its port at y = 35. It is held at the bottom edge,
    // 30, so that a connection still ends on the table, while row 0 at 21 fits and keeps its
    // place.
    auto pTable = MakeTable(CZaraRect(0, 0, 200, 30));
    CZaraPoint pt;
    ASSERT_TRUE(pTable->GetConnectionPortPoint(34, pt));
    ExpectPoint(pt, 4.0, 30.0);
    ASSERT_TRUE(pTable->GetConnectionPortPoint(32, pt));
    ExpectPoint(pt, 4.0, 21.0);
}

TEST(DiagramTable, AnEmptyCaptionKeepsABandOneLineHigh)
{
    // The recorder measures an empty string as 0 high, so the height of 10 cannot be the
    // measurement of the caption text itself.
    auto pTable = MakeTable(CZaraRect(0, 0, 200, 100), _T(""));
    // The caption height is that of the text line without margins; the band is 10 + 4 = 14 high,
    // which is why y = 10 still hits the caption and y = 20 is already row 0.
    EXPECT_EQ(pTable->GetCaptionHeight(), 10.0);
    EXPECT_EQ(pTable->HitTestTextPart(CZaraPoint(50, 10)), 2);
    EXPECT_EQ(pTable->HitTestTextPart(CZaraPoint(50, 20)), 32);
}

TEST(DiagramTable, ACaptionBrushDrawsTheBandUnderTheCaptionAndASeparator)
{
    auto pTable = MakeTable();
    pTable->SetCaptionBrush(CZaraBrush(CZaraColor(RGB(0, 0, 120), 1.0), 1.0));
    TextGraphicsManager gm;
    pTable->OnDraw(&gm, kClip, 1);
    // The order matters: the band is painted over the fill but before the outline, so the outline
    // stays on top of it. All the texts and the separator lie between the push and the pop of the
    // clip area.
    const std::vector<std::string> expected = {"FillRoundedRectangle", "CombineGeometry", "FillGeometry",
                                               "DrawRoundedRectangle", "PushClipArea",    "DrawText",
                                               "DrawLine",             "DrawText",        "DrawText",
                                               "DrawText",             "PopClipArea"};
    ASSERT_EQ(gm.Ops(), expected);
    // The indexes follow the list of operations above: 1 is the combining of the geometries, 2 the
    // fill of the band, 4 the clip area and 6 the separator.
    EXPECT_EQ(gm.calls[1].nMode, 2);
    EXPECT_EQ(static_cast<COLORREF>(gm.calls[2].brush.GetColor()), RGB(0, 0, 120));
    EXPECT_EQ(gm.calls[4].geometryKind, "CZaraRectangleGeometry");
    // The separator runs at the bottom of the caption band, y = 14, and stops 2 units short of
    // either side.
    ExpectPoint(gm.calls[6].pt1, 2.0, 14.0);
    ExpectPoint(gm.calls[6].pt2, 198.0, 14.0);
    // Each text gets its band less the margin of 2 on all sides: 0..14 becomes 2..12 for the
    // caption, and 14..28 becomes 16..26 for row 0.
    EXPECT_EQ(gm.drawn[0].rect, CZaraRect(2, 2, 198, 12));
    EXPECT_EQ(gm.drawn[1].rect, CZaraRect(2, 16, 198, 26));

    // Other kinds draw only their texts.
    pTable->m_shapeType = 1;
    // Only the list of calls is emptied, which is enough because the checks below count operations
    // and do not look at the drawn texts.
    gm.calls.clear();
    pTable->OnDraw(&gm, kClip, 1);
    EXPECT_EQ(gm.Count("FillRoundedRectangle") + gm.Count("DrawRoundedRectangle") + gm.Count("FillEllipse"), 0u);
    EXPECT_EQ(gm.Count("DrawText"), 4u);
    gm.calls.clear();
    // With 2 instead of 1 as the last argument the table draws nothing, not even its texts.
    pTable->OnDraw(&gm, kClip, 2);
    EXPECT_TRUE(gm.calls.empty());
}

TEST(DiagramTable, StopsDrawingRowsAtTheBottomOfTheVisibleInside)
{
    // Row 1 has its band from 28 and its text from 30, which is the bottom edge of this table, so
    // none of that text could show and the row is left out along with the ones after it.
    auto pTable = MakeTable(CZaraRect(0, 0, 200, 30));
    TextGraphicsManager gm;
    pTable->OnDraw(&gm, kClip, 1);
    EXPECT_EQ(DrawnTexts(gm), (std::vector<CString>{_T("Caption"), _T("a")}));

    // The clip rectangle counts, not the table's.
    auto pTall = MakeTable();
    gm.drawn.clear();
    // The table itself is 100 high and has room for all rows. With the clip ending at 31, the text
    // of row 1 from 30 to 40 still shows by one unit and is drawn, while row 2, starting at 42, is
    // not.
    pTall->OnDraw(&gm, CZaraRect(0, 0, 200, 31), 1);
    EXPECT_EQ(DrawnTexts(gm), (std::vector<CString>{_T("Caption"), _T("a"), _T("b")}));
}

TEST(DiagramTable, CopiesItsCaption)
{
    auto pTable = MakeTable();
    pTable->SetCaptionBrush(CZaraBrush(CZaraColor(RGB(0, 0, 120), 1.0), 1.0));
    // Switching the caption off before copying shows that the flag is copied and that the text and
    // brush come along even though the caption is hidden.
    pTable->SetCaption(FALSE);
    std::unique_ptr<CZaraBaseVisualObject> pCopy(pTable->CreateCopy());
    auto* pTableCopy = DYNAMIC_DOWNCAST(CZaraDiagramTableShape, pCopy.get());
    ASSERT_NE(pTableCopy, nullptr);
    EXPECT_FALSE(pTableCopy->HasCaption());
    EXPECT_EQ(pTableCopy->GetCaptionData().GetText(), _T("Caption"));
    EXPECT_EQ(pTableCopy->GetCaptionData().GetOwner(), nullptr) << "the caption is the table's own member";
    EXPECT_EQ(static_cast<COLORREF>(pTableCopy->GetCaptionBrush().GetColor()), RGB(0, 0, 120));
    EXPECT_EQ(pTableCopy->GetDataCount(), 3);
}

// The rows are the table's data objects and tell it of a new text; the
// caption is a member of its own with no owner to tell.
TEST(DiagramTable, OnlyTheRowsMarkTheTableDirtyWhenTheirTextChanges)
{
    const struct {
        const char* pszCase;
        int nPart;
        BOOL bOwned;
    } cases[] = {
        {"the caption", 2, FALSE},
        {"row 0", 32, TRUE},
        {"row 2", 34, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        auto pTable = MakeTable();
        // Clears whatever building the table left behind, so that IsDirty at the end tells only
        // about the new text.
        pTable->SetDirty(FALSE, FALSE);
        CZaraDiagramTextDataObject* pText = pTable->GetTextPart(c.nPart);
        ASSERT_NE(nullptr, pText);
        // The owner decides the outcome: a text object reports a change to its owner, and with
        // none there is nobody to mark. Code that changes the caption text directly must mark the
        // table itself.
        EXPECT_EQ(c.bOwned ? pTable.get() : nullptr, pText->GetOwner());
        pText->SetText(_T("renamed"), FALSE);
        // The text has to be stored in every case, whether or not the table hears of it.
        EXPECT_EQ(_T("renamed"), pText->GetText());
        EXPECT_EQ(c.bOwned, pTable->IsDirty());
    }
}

// Shapes, tables and images are made on their own (or by their class
// record) and put in a diagram by the diagram's own calls.
template <class T>
class DiagramItemMadeAlone : public ::testing::Test {};
typedef ::testing::Types<CZaraDiagramShape, CZaraDiagramTableShape, CZaraDiagramImageObject> MadeAloneKinds;
TYPED_TEST_SUITE(DiagramItemMadeAlone, MadeAloneKinds);

TYPED_TEST(DiagramItemMadeAlone, TakesNoContainerAndIsInNoneUntilAdded)
{
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((std::is_constructible<TypeParam, CZaraVisualContainer*>::value));
    // Needed only to reach the class record; the object under test is the one that the record
    // creates.
    const TypeParam probe;
    std::unique_ptr<CObject> pObject(probe.GetRuntimeClass()->CreateObject());
    TypeParam* pItem = dynamic_cast<TypeParam*>(pObject.get());
    ASSERT_NE(nullptr, pItem);
    EXPECT_EQ(nullptr, pItem->GetParentContainer());
    CZaraDiagramVisualContainer container;
    // The item now passes to the container, so the smart pointer must let go of it first or it
    // would be deleted twice. The raw pointer pItem stays valid for the checks.
    pObject.release();
    // An identifier of -1 would mean that the item was not added.
    EXPECT_NE(-1, container.AddItem(pItem).m_nId);
    EXPECT_EQ(&container, pItem->GetParentContainer());
    EXPECT_EQ(pItem, container.GetAt(0));
}

TEST(DiagramTable, PaintsTheCaptionBandAboveTheBody)
{
    CCanvas canvas(220, 120);
    canvas.Clear();
    auto pTable = MakeTable(CZaraRect(10, 10, 210, 110));
    pTable->SetCaptionBrush(CZaraBrush(CZaraColor(RGB(0, 0, 255), 1.0), 1.0));
    pTable->SetFillBrush(CZaraBrush(CZaraColor(RGB(0, 255, 0), 1.0), 1.0));
    // An empty caption leaves no letters in the band, so the pixel sampled at its centre can only
    // show the band's own colour.
    pTable->GetCaptionData().SetText(_T(""), CZaraColor(RGB(0, 0, 0), 1.0), FALSE);
    // The second drawing lays the band out by the first one's measurements.
    for (int i = 0; i < 2; ++i)
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pTable->OnDraw(pGM, CZaraRect(0, 0, 220, 120), 1); });
    // The height comes from a real font here and differs between systems, so the sample points are
    // worked out from it instead of being fixed numbers.
    const double h = pTable->GetCaptionHeight();
    ASSERT_GT(h, 4.0);
    // The canvas gives colours as 0xRRGGBB, with red in the high byte, unlike a COLORREF. The band
    // covers h + 4 rows from y = 10, so its middle and its last rows are tested before the
    // separator at 10 + h + 4.
    EXPECT_EQ(canvas.At(110, 10 + static_cast<int>(h / 2)), 0x0000FFu);   // the band
    EXPECT_EQ(canvas.At(11, 10 + static_cast<int>(h) + 3), 0x0000FFu);   // square bottom corner of the band
    EXPECT_EQ(canvas.At(110, 10 + static_cast<int>(h) + 4), 0x696969u);  // the separator
    EXPECT_EQ(canvas.At(110, 100), 0x00FF00u);                          // the body
}

// The alignment codes are 0 for near, 1 for centre, 2 for far and 3 for stretch, given separately
// for each direction. The placement yields two rectangles: where to draw in the object and which
// part of the image to take.
TEST(DiagramImage, PlacesCropsAndStretchesTheImage)
{
    // For the locked stretch the factors are 200 / 100 = 2 and 100 / 100 = 1; the smaller one
    // wins, and the 100 units left over in width are halved, giving 50 to 150. For the far case,
    // 300 - 200 = 100 units are cut from the left of the image, while its 20 rows fit and stay
    // uncut. With only the horizontal direction stretched and the ratio locked, the factor 200 /
    // 100 = 2 also doubles the height from 20 to 40.
    struct Case {
        const char* name;
        int nHorz, nVert;
        BOOL bLock;
        CZaraSize image;
        CZaraRect dest;
        CZaraRect src;
    };
    // The object is (0, 0)-(200, 100).
    const Case cases[] = {
        {"locked stretch: uniform, centred", 3, 3, TRUE, CZaraSize(100, 100), CZaraRect(50, 0, 150, 100),
         CZaraRect(0, 0, 100, 100)},
        {"free stretch fills the rectangle", 3, 3, FALSE, CZaraSize(100, 100), CZaraRect(0, 0, 200, 100),
         CZaraRect(0, 0, 100, 100)},
        {"near crops the far part", 0, 0, TRUE, CZaraSize(300, 250), CZaraRect(0, 0, 200, 100),
         CZaraRect(0, 0, 200, 100)},
        {"far crops the near part", 2, 0, TRUE, CZaraSize(300, 20), CZaraRect(0, 0, 200, 20),
         CZaraRect(100, 0, 300, 20)},
        {"centred small image", 1, 1, TRUE, CZaraSize(40, 20), CZaraRect(80, 40, 120, 60), CZaraRect(0, 0, 40, 20)},
        {"locked horizontal stretch zooms both ways", 3, 0, TRUE, CZaraSize(100, 20), CZaraRect(0, 0, 200, 40),
         CZaraRect(0, 0, 100, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraDiagramImageObject object;
        object.SetRect(CZaraRect(0, 0, 200, 100));
        object.SetImageAlign(c.nHorz, c.nVert, c.bLock);
        CZaraRect d, s;
        object.CalcImagePlacement(c.image, d, s);
        EXPECT_EQ(d, c.dest);
        EXPECT_EQ(s, c.src);
    }
}

TEST(DiagramImage, DrawsTheImageThenTheOutlineOnlyWhenGiven)
{
    CZaraDiagramImageObject object;
    object.SetRect(CZaraRect(0, 0, 200, 100));
    TextGraphicsManager gm;
    // The recorder still reports an image size of zero, so only the background is filled, and that
    // call is made even though the fill brush is empty.
    object.OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillRectangle"}));
    EXPECT_TRUE(gm.calls[0].brush.IsEmpty());
    EXPECT_FALSE(object.IsDirty());

    gm.calls.clear();
    // No image is ever set on the object; the size the manager reports is what makes it draw one.
    // At 300 x 250 it is larger than the object in both directions.
    gm.sizeImage = CZaraSize(300, 250);
    object.SetOutlineBrush(CZaraBrush(CZaraColor(RGB(1, 2, 3), 1.0), 1.0));
    object.OnDraw(&gm, kClip, 1);
    ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillRectangle", "DrawImage", "DrawRectangle"}));
    ExpectPoint(gm.calls[1].pt1, 0.0, 0.0);
    EXPECT_EQ(gm.calls[1].size, CZaraSize(200, 100));
    // The rectangle recorded for an image is its source, so an untouched alignment shows the near
    // part of the image, 200 x 100, unscaled.
    EXPECT_EQ(gm.calls[1].rect, CZaraRect(0, 0, 200, 100));
    EXPECT_EQ(gm.calls[1].nMode, 1);

    gm.calls.clear();
    // Two drawings that must both stay empty, each for one reason: the first has the wrong last
    // argument on a visible object, the second the right one on a hidden object.
    object.OnDraw(&gm, kClip, 2);
    object.SetVisible(FALSE);
    object.OnDraw(&gm, kClip, 1);
    EXPECT_TRUE(gm.calls.empty());
}

TEST(DiagramImage, CopiesTheImageAndItsPlacement)
{
    CZaraDiagramImageObject object;
    // The two alignments differ, so a copy that mixed up the directions would be noticed.
    object.SetImageAlign(2, 1, FALSE);
    std::unique_ptr<CZaraBaseVisualObject> pCopy(object.CreateCopy());
    auto* pImageCopy = DYNAMIC_DOWNCAST(CZaraDiagramImageObject, pCopy.get());
    ASSERT_NE(pImageCopy, nullptr);
    EXPECT_EQ(pImageCopy->GetHorzAlign(), 2);
    EXPECT_EQ(pImageCopy->GetVertAlign(), 1);
    EXPECT_FALSE(pImageCopy->IsLockAspectRatio());
    EXPECT_TRUE(pImageCopy->GetFillBrush().IsEmpty());
}

TEST(DiagramImage, PaintsTheNearPartOfALargeImage)
{
    // 40 x 20: red on the left half, blue on the right.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 40;
    // A negative height makes the bitmap top-down, so row y starts at pBits[y * 40]. At 32 bits
    // per pixel the rows need no padding.
    bmi.bmiHeader.biHeight = -20;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), NULL, 0);
    ASSERT_NE(hbmp, static_cast<HBITMAP>(NULL));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x)
            pBits[y * 40 + x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    CCanvas canvas(100, 60);
    canvas.Clear();
    {
        // The inner block ends the object's life before the bitmap handle is deleted below.
        CZaraDiagramImageObject object;
        object.SetImage(CZaraImage(hbmp, TRUE));
        // The object is 15 wide and shows columns 0 to 14 of the image, all of them red. If the
        // image were squeezed into it instead, blue would start at about x = 10 + 7.5, and the
        // sample at 24 would find it.
        object.SetRect(CZaraRect(10, 10, 25, 30));
        canvas.Paint([&](CZaraGraphicsManager* pGM) { object.OnDraw(pGM, CZaraRect(0, 0, 100, 60), 1); });
    }
    ::DeleteObject(hbmp);
    EXPECT_EQ(canvas.At(12, 15), 0xFF0000u);
    EXPECT_EQ(canvas.At(24, 15), 0xFF0000u);  // still the red half: cropped, not scaled
    EXPECT_EQ(canvas.At(27, 15), 0u);          // nothing beyond the object
}

TEST(DiagramTable, MeasuresItsRowsThroughTheOwnerWindow)
{
    CZaraDiagramVisualContainer container;
    auto* pAlone = new CZaraDiagramTableShape;
    pAlone->AddData(new CZaraDiagramTextDataObject(_T("row"), CZaraColor(RGB(0, 0, 0), 1.0)));
    container.AddItem(pAlone);
    pAlone->SetRect(CZaraRect(0, 0, 100, 60));
    EXPECT_TRUE(pAlone->IsLayoutDirty());  // no window to measure with

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"table host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    {
        // The block destroys the container, and the table in it, while the window it was given
        // still exists.
        CZaraDiagramVisualContainer hosted(&host);
        hosted.SetRect(CZaraRect(0, 0, 300, 200));
        auto* pTable = new CZaraDiagramTableShape;
        pTable->AddData(new CZaraDiagramTextDataObject(_T("row"), CZaraColor(RGB(0, 0, 0), 1.0)));
        hosted.AddItem(pTable);
        // Nothing is drawn in this test: placing the table is enough to have it measured once its
        // container has a window.
        pTable->SetRect(CZaraRect(0, 0, 100, 60));
        EXPECT_FALSE(pTable->IsLayoutDirty());
        EXPECT_GT(pTable->GetCaptionHeight(), 0.0);
        EXPECT_GT(pTable->GetTextData(0)->GetTextSize().cx, 0.0);
        CZaraPoint pt;
        // The ports of a row depend on the layout, so a point for port 32 shows that the row bands
        // are in place.
        EXPECT_TRUE(pTable->GetConnectionPortPoint(32, pt));
    }
    host.DestroyWindow();
}

TEST(DiagramTable, MeasuringLeavesTheOwnerWindowsPixelsAlone)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"table host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80),
                              nullptr, 0));
    // Takes away the pending repaint, so that a later paint message has no reason to touch the
    // colour filled in next.
    host.ValidateRect(nullptr);
    const COLORREF kPainted = RGB(200, 40, 10);
    {
        CClientDC dc(&host);
        dc.FillSolidRect(0, 0, 120, 80, kPainted);
    }
    // Samples every fourth pixel in both directions, 30 x 20 points, and accepts the window only
    // if each still has the fill colour.
    auto paintedPixels = [&host, kPainted]() {
        CClientDC dc(&host);
        int nOther = 0;
        for (int y = 0; y < 80; y += 4) {
            for (int x = 0; x < 120; x += 4)
                nOther += dc.GetPixel(x, y) != kPainted;
        }
        return nOther == 0;
    };
    ASSERT_TRUE(paintedPixels());  // the window keeps what is drawn on it
    {
        CZaraDiagramVisualContainer hosted(&host);
        hosted.SetRect(CZaraRect(0, 0, 120, 80));
        auto* pTable = new CZaraDiagramTableShape;
        pTable->AddData(new CZaraDiagramTextDataObject(_T("row"), CZaraColor(RGB(0, 0, 0), 1.0)));
        hosted.AddItem(pTable);
        pTable->SetRect(CZaraRect(0, 0, 100, 60));
        // Makes sure that measuring has really taken place; otherwise untouched pixels would prove
        // nothing.
        ASSERT_FALSE(pTable->IsLayoutDirty());
        EXPECT_TRUE(paintedPixels());
        // Measured again after a scale change.
        pTable->SetScaleRatio(CZaraSize(1.5, 1.5));
        // The scale change makes the old measurements invalid and the new rectangle has them taken
        // again, this time with the window already in use.
        pTable->SetRect(CZaraRect(0, 0, 80, 50));
        ASSERT_FALSE(pTable->IsLayoutDirty());
        EXPECT_TRUE(paintedPixels());
    }
    host.DestroyWindow();
}

TEST(DiagramImage, AScaledObjectShowsAScaledImage)
{
    CZaraDiagramImageObject object;
    object.SetRect(CZaraRect(0, 0, 100, 50));
    // At a ratio of 2 the 100 x 50 image would be 200 x 100 on screen. The object shows only 100 x
    // 50 of that, which is 50 x 25 in the image's own units.
    object.SetScaleRatio(CZaraSize(2.0, 2.0));
    CZaraRect d, s;
    object.CalcImagePlacement(CZaraSize(100, 50), d, s);
    EXPECT_EQ(d, CZaraRect(0, 0, 100, 50));
    EXPECT_EQ(s, CZaraRect(0, 0, 50, 25));  // the top-left quarter at twice its size
}

TEST(DiagramTable, AScaleChangeScalesTheCaptionAndMeasuresAgain)
{
    auto pTable = MakeTable();
    const float fSize = pTable->GetCaptionData().GetTextFormat().GetUnscaledFontSize();
    ASSERT_FALSE(pTable->IsLayoutDirty());
    // Only the vertical ratio differs from 1, so the result shows that the font size follows the
    // vertical one.
    pTable->SetScaleRatio(CZaraSize(1.0, 1.5));
    // The table has no window to measure with, so the layout stays dirty until the next drawing.
    EXPECT_TRUE(pTable->IsLayoutDirty());
    EXPECT_FLOAT_EQ(pTable->GetCaptionData().GetTextFormat().GetFontSize(), fSize * 1.5f);
    // The row was created with the same default format as the caption, so the caption's unscaled
    // size serves as the reference for both.
    EXPECT_FLOAT_EQ(pTable->GetTextData(0)->GetTextFormat().GetFontSize(), fSize * 1.5f);
}

}  // namespace diagram_table_image_test_unit
