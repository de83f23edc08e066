/*
 * Checks how toolbar image settings and tooltip parameters are built from tagged text. Each test
 * passes a short fragment either to a Read method, which first finds a named outer element, or to
 * the static Parse method that takes the inner text directly, then inspects the filled object. The
 * image tests also load a bitmap strip from the test resources, so the image count depends on both
 * the strip and the SIZE element. The base colour is static state shared by the whole process, so
 * the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include "CZaraTagManager.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolTipParams.h"
#include "UiCoreTestResources.h"

namespace {

class TagManagerStylesTest : public ::testing::Test {
protected:
    // With (COLORREF)-1 for both base and target no colour is shifted, so a pair left set would
    // alter three-number colours in later tests.
    void TearDown() override { CZaraTagManager::SetBaseColor((COLORREF)-1, (COLORREF)-1); }
};

TEST_F(TagManagerStylesTest, StripWithSizeAndTransparentColour)
{
    CZaraToolBarImages images;
    CZaraTagManager tm(L"<IMAGES><SIZE>16, 15</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT>"
                       L"<PREMLTCHECK>FALSE</PREMLTCHECK></IMAGES>");
    ASSERT_TRUE(tm.ReadToolBarImages(L"IMAGES", images, MAKEINTRESOURCE(IDB_TEST_STRIP3)));
    // The strip is 48 pixels wide, so a SIZE of 16 cuts it into 48 / 16 = 3 images.
    EXPECT_EQ(3, images.GetCount());
    EXPECT_EQ(16, images.GetImageSize().cx);
    EXPECT_EQ(RGB(255, 0, 255), images.GetTransparentColor());
    EXPECT_FALSE(images.m_bAutoCheckPremlt);
    // The text has no element for this flag, so it keeps its default.
    EXPECT_TRUE(images.m_bMapTo3DColors);
}

TEST_F(TagManagerStylesTest, StripOfZeroSizeIsOneImage)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(CZaraTagManager::ParseToolBarImages(L"<SIZE>0, 0</SIZE>", images,
                                                    MAKEINTRESOURCE(IDB_TEST_STRIP3)));
    EXPECT_EQ(1, images.GetCount());
    EXPECT_EQ(48, images.GetImageSize().cx);
    EXPECT_EQ(15, images.GetImageSize().cy);
    // (COLORREF)-1 stands for no transparent colour, which is the result when the TRANSPARENT
    // element is absent.
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
}

TEST_F(TagManagerStylesTest, StripReloadKeepsItsSizeAndClearsTheOldTransparentColour)
{
    CZaraToolBarImages images;
    ASSERT_TRUE(CZaraTagManager::ParseToolBarImages(L"<SIZE>16, 15</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT>",
                                                    images, MAKEINTRESOURCE(IDB_TEST_STRIP3)));
    // The empty text gives no size, so the 16 by 15 from the first load still cuts the new strip,
    // while the transparent colour does not carry over.
    ASSERT_TRUE(CZaraTagManager::ParseToolBarImages(L"", images, MAKEINTRESOURCE(IDB_TEST_STRIP2)));
    EXPECT_EQ(16, images.GetImageSize().cx);
    EXPECT_EQ(2, images.GetCount());
    EXPECT_EQ((COLORREF)-1, images.GetTransparentColor());
}

TEST_F(TagManagerStylesTest, TooltipParametersKeepDefaultsForMissingElements)
{
    CZaraToolTipParams params;
    params.m_nMaxDescrWidth = 999;  // the record is rebuilt from the defaults
    ASSERT_TRUE(CZaraTagManager::ParseToolTipParams(
        L"<BALLON>TRUE</BALLON><COLOR_FILL>255, 0, 0</COLOR_FILL><GRADIENT_ANGLE>45</GRADIENT_ANGLE>"
        L"<DRAW_ICON>FALSE</DRAW_ICON><MAX_DESC_WIDTH>x</MAX_DESC_WIDTH>",
        params));
    EXPECT_TRUE(params.m_bBallonTooltip);
    EXPECT_FALSE(params.m_bDrawIcon);
    EXPECT_TRUE(params.m_bDrawDescription);
    EXPECT_EQ(0, params.m_nMaxDescrWidth);  // present without digits: 0
    EXPECT_EQ(RGB(255, 0, 0), params.m_clrFill);
    EXPECT_EQ((COLORREF)-1, params.m_clrFillGradient);
    EXPECT_EQ(45, params.m_nGradientAngle);
    EXPECT_TRUE(params.m_bBoldLabel);
    EXPECT_FALSE(params.m_bDrawSeparator);

    // When the outer element is missing the read fails before the record is reset, so the 7
    // survives, whereas a successful parse starts again from the defaults.
    CZaraTagManager missing(L"<OTHER></OTHER>");
    params.m_nMaxDescrWidth = 7;
    EXPECT_FALSE(missing.ReadToolTipParams(L"TIP", params));
    EXPECT_EQ(7, params.m_nMaxDescrWidth);
}

// The description is laid out from the tip's left edge to that width: a
// width past any screen (0..32767) or negative leaves the default.
TEST_F(TagManagerStylesTest, TooltipDescriptionWidthsPastAnyScreenLeaveTheDefault)
{
    // Taken from a fresh object, so the table follows the default if it changes.
    const int nDefault = CZaraToolTipParams().m_nMaxDescrWidth;
    const struct {
        LPCWSTR lpszWidth;
        int nWidth;
    } cases[] = {
        {L"300", 300}, {L"0", 0}, {L"32767", 32767}, {L"32768", nDefault}, {L"2147483647", nDefault}, {L"-5", nDefault},
    };
    for (const auto& c : cases) {
        CZaraToolTipParams params;
        ASSERT_TRUE(CZaraTagManager::ParseToolTipParams(
            CString(L"<MAX_DESC_WIDTH>") + c.lpszWidth + L"</MAX_DESC_WIDTH>", params));
        EXPECT_EQ(c.nWidth, params.m_nMaxDescrWidth) << CStringA(c.lpszWidth).GetString();
    }
}

}  // namespace
