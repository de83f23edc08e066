// Bitmap renderers and their parameters read from the looks' tag text.

#include <gtest/gtest.h>

#include "CZaraControlRenderer.h"
#include "CZaraControlRendererParams.h"
#include "CZaraTagManager.h"
#include "ZaraControlRendererTags.h"
#include "ZaraVisualManagerResource.h"

namespace {

class ControlRendererTags : public ::testing::Test {
protected:
    void TearDown() override { CZaraTagManager::SetBaseColor((COLORREF)-1, (COLORREF)-1); }
};

}  // namespace

TEST_F(ControlRendererTags, ParamsTakeTheirGeometryAndKeepTheResource)
{
    CZaraTagManager::SetBaseColor(RGB(1, 2, 3), RGB(4, 5, 6));
    CZaraControlRendererParams params(L"STRIP", CRect(), CRect());
    ASSERT_TRUE(zara::ParseControlRendererParams(
        L"<RECT>0, 0, 30, 20</RECT><CORNERS>1, 2, 3, 4</CORNERS><SIDES>5, 6, 7, 8</SIDES>"
        L"<INTERIOR>2, 2, 28, 18</INTERIOR><TRANSPARENT>255, 0, 255</TRANSPARENT>"
        L"<PREMLTCHECK>FALSE</PREMLTCHECK><MAPTO3D>TRUE</MAPTO3D><OTHER>9</OTHER>",
        params));
    EXPECT_STREQ(L"STRIP", params.GetResourceID());
    EXPECT_EQ(CRect(0, 0, 30, 20), params.ImageRect);
    EXPECT_EQ(CRect(1, 2, 3, 4), params.Corners);
    EXPECT_EQ(CRect(5, 6, 7, 8), params.Sides);
    EXPECT_EQ(CRect(2, 2, 28, 18), params.Interior);
    EXPECT_EQ(RGB(255, 0, 255), params.TransparentColor);
    EXPECT_FALSE(params.PreMultiplyCheck);
    EXPECT_TRUE(params.MapTo3DColors);
    EXPECT_EQ(RGB(1, 2, 3), params.AdaptBaseColor);
    EXPECT_EQ(RGB(4, 5, 6), params.AdaptTargetColor);
}

// Without "RECT" the size gives the image; missing parts keep the defaults.
TEST_F(ControlRendererTags, SizeStandsInForTheRectangle)
{
    const CZaraControlRendererParams defaults;
    CZaraControlRendererParams params(17, CRect(), CRect());
    ASSERT_TRUE(zara::ParseControlRendererParams(L"<SIZE>12, 9</SIZE>", params));
    EXPECT_EQ(CRect(0, 0, 12, 9), params.ImageRect);
    EXPECT_EQ(17u, params.ResourceID);
    EXPECT_EQ(defaults.Corners, params.Corners);
    EXPECT_EQ(defaults.TransparentColor, params.TransparentColor);
    EXPECT_EQ(defaults.PreMultiplyCheck, params.PreMultiplyCheck);
}

TEST_F(ControlRendererTags, AnEmptyImageFailsAndLeavesTheTarget)
{
    CZaraControlRendererParams params(L"STRIP", CRect(0, 0, 5, 5), CRect(1, 1, 1, 1));
    for (LPCWSTR text : {L"", L"<CORNERS>1, 2, 3, 4</CORNERS>", L"<RECT>3, 3, 3, 9</RECT>", L"<SIZE>0, 7</SIZE>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(zara::ParseControlRendererParams(text, params));
        EXPECT_EQ(CRect(0, 0, 5, 5), params.ImageRect);
        EXPECT_EQ(CRect(1, 1, 1, 1), params.Corners);
    }
}

TEST_F(ControlRendererTags, ReadersTakeTheElementOut)
{
    CZaraTagManager tm(L"<A>1</A><BACK><RECT>0, 0, 25, 25</RECT></BACK>");
    CZaraControlRendererParams params;
    EXPECT_FALSE(zara::ReadControlRendererParams(tm, L"NONE", params));
    ASSERT_TRUE(zara::ReadControlRendererParams(tm, L"BACK", params));
    EXPECT_EQ(CRect(0, 0, 25, 25), params.ImageRect);
    EXPECT_FALSE(zara::ReadControlRendererParams(tm, L"BACK", params));  // taken out

    // A renderer is made from the named strip; an unparsable text gives
    // FALSE and an empty renderer. A strip that does not load leaves the
    // renderer empty, which its creation does not count as a failure.
    CZaraControlRenderer renderer;
    CZaraTagManager tmRenderer(L"<NAV><RECT>0, 0, 25, 25</RECT><CORNERS>2, 2, 2, 2</CORNERS></NAV>");
    EXPECT_TRUE(zara::ReadControlRenderer(tmRenderer, L"NAV", renderer,
                                          MAKEINTRESOURCEW(IDB_ZARA_PROPSHEET_BACK)));
    EXPECT_TRUE(renderer.IsValid());
    EXPECT_EQ(CRect(0, 0, 25, 25), renderer.GetParams().ImageRect);

    EXPECT_FALSE(zara::ParseControlRenderer(L"<CORNERS>2, 2, 2, 2</CORNERS>", renderer,
                                            MAKEINTRESOURCEW(IDB_ZARA_PROPSHEET_BACK)));
    EXPECT_FALSE(renderer.IsValid());
    EXPECT_TRUE(zara::ParseControlRenderer(L"<RECT>0, 0, 25, 25</RECT>", renderer, L"NO_SUCH_STRIP"));
    EXPECT_FALSE(renderer.IsValid());
}

// The renderer adds the corners and sides to the rectangle it draws into
// and takes its pieces from the image at those offsets: geometry beyond
// what an image can be (0..32767 a side) or negative fails, and the target
// keeps what it had; the largest image with corners and sides as wide as it
// reads.
TEST_F(ControlRendererTags, GeometryPastAnyImageFailsAndLeavesTheTarget)
{
    const struct {
        LPCWSTR text;
        bool bRead;
    } cases[] = {
        {L"<RECT>0, 0, 32767, 32767</RECT><CORNERS>32767, 32767, 32767, 32767</CORNERS>"
         L"<SIDES>32767, 0, 0, 32767</SIDES><INTERIOR>0, 0, 32767, 32767</INTERIOR>",
         true},
        {L"<RECT>0, 0, 30, 20</RECT><CORNERS>0, 0, 0, 0</CORNERS>", true},
        {L"<RECT>0, 0, 32768, 20</RECT>", false},
        {L"<RECT>-2000000000, 0, 2000000000, 20</RECT>", false},
        {L"<RECT>-1, 0, 30, 20</RECT>", false},
        {L"<SIZE>40000, 20</SIZE>", false},
        {L"<RECT>0, 0, 30, 20</RECT><CORNERS>2147483647, 2, 2, 2</CORNERS>", false},
        {L"<RECT>0, 0, 30, 20</RECT><CORNERS>2, 2, 2, -2147483647</CORNERS>", false},
        {L"<RECT>0, 0, 30, 20</RECT><SIDES>2, 2, 2000000000, 2</SIDES>", false},
        {L"<RECT>0, 0, 30, 20</RECT><SIDES>-1, 2, 2, 2</SIDES>", false},
        {L"<RECT>0, 0, 30, 20</RECT><INTERIOR>2, 2, 2000000000, 18</INTERIOR>", false},
        {L"<RECT>0, 0, 30, 20</RECT><INTERIOR>-5, 2, 28, 18</INTERIOR>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CZaraControlRendererParams params(L"STRIP", CRect(0, 0, 5, 5), CRect(1, 1, 1, 1), CRect(1, 1, 1, 1),
                                          CRect(1, 1, 4, 4));
        EXPECT_EQ(c.bRead, zara::ParseControlRendererParams(c.text, params) != FALSE);
        if (!c.bRead) {
            EXPECT_EQ(CRect(0, 0, 5, 5), params.ImageRect);
            EXPECT_EQ(CRect(1, 1, 1, 1), params.Corners);
            EXPECT_EQ(CRect(1, 1, 1, 1), params.Sides);
            EXPECT_EQ(CRect(1, 1, 4, 4), params.Interior);
        }
    }
}
