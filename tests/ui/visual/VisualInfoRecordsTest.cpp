// Visual-info records: the common records' tag text, defaults left out,
// children read before their parents' fields, clamped styles and the
// factories that make records from type names.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraTagManager.h"
#include "CZaraVisualInfoXContainer.h"
#include "CZaraVisualInfoXData.h"
#include "CZaraVisualInfoXElementChart.h"
#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXWinScrollBars.h"
#include "ZaraVisualInfoArrays.h"
#include "VisualInfoTestFixture.h"

namespace {

// Checks the records that other visual-info records are built from: elements, data values,
// containers, scroll bars, images and the array helpers. The tests compare written text exactly
// where tag order matters, then read it back, often into an object preset to some other value so
// that "kept", "reset" and "limited" can be told apart. Factories and arrays deal in raw pointers,
// which the tests put in a unique_ptr, hand to a container or free with DeleteArray. Most
// comparisons rely on the fixture having turned formatting off; the last test turns it on itself.
class VisualInfoRecordsTest : public VisualInfoTest {};

TEST_F(VisualInfoRecordsTest, ElementWritesOnlyWhatDiffersAndReadsItBack)
{
    CZaraVisualInfo::XElementChart fresh;
    EXPECT_STREQ(L"<ELEMENT_NAME>Chart</ELEMENT_NAME>", TextOf(fresh));

    CZaraVisualInfo::XElementChart element;
    // Each value set here differs from its default and so must appear in the text. m_bIsEnabled is
    // left alone, and the expected string has no tag for it.
    element.m_ID.m_strName = L"Speed";
    element.m_ID.m_nValue = 7;
    element.m_Rect = CRect(1, 2, 30, 40);
    element.m_bIsVisible = FALSE;
    element.m_bIsAutoDestroy = FALSE;
    const CString strText = TextOf(element);
    // Comparing the whole string fixes the order of the tags as well as their values.
    EXPECT_STREQ(L"<ELEMENT_NAME>Chart</ELEMENT_NAME><ID><NAME>Speed</NAME><VALUE>7</VALUE></ID>"
                 L"<RECT>1, 2, 30, 40</RECT><VISIBLE>FALSE</VISIBLE><AUTO_DESTROY>FALSE</AUTO_DESTROY>",
                 strText);

    // CreateFromTag takes the type from ELEMENT_NAME, makes the object and fills it from the same
    // text. The caller owns the result.
    std::unique_ptr<CZaraVisualInfo::XElement> pRead(CZaraVisualInfo::XElement::CreateFromTag(strText));
    ASSERT_TRUE(pRead != nullptr);
    EXPECT_STREQ(L"Chart", pRead->GetElementName());
    EXPECT_STREQ(L"Speed", pRead->m_ID.m_strName);
    EXPECT_EQ(7u, pRead->m_ID.m_nValue);
    EXPECT_TRUE(pRead->m_Rect == CRect(1, 2, 30, 40));
    EXPECT_FALSE(pRead->m_bIsVisible);
    // Nothing in the text speaks of this flag, so it must still have its default.
    EXPECT_TRUE(pRead->m_bIsEnabled);
    EXPECT_FALSE(pRead->m_bIsAutoDestroy);
    EXPECT_STREQ(strText, TextOf(*pRead));
}

// The empty tag is tried from both starting values, because one run alone could not tell a kept
// value from a fixed one. The word "yes" reads as FALSE: it counts as a value, but not as a true
// one.
TEST_F(VisualInfoRecordsTest, FlagsReadInAnyCaseAndEmptyValuesChangeNothing)
{
    const struct {
        LPCWSTR lpszText;
        BOOL bStart;
        BOOL bExpected;
    } cases[] = {
        {L"<VISIBLE>false</VISIBLE>", TRUE, FALSE},
        {L"<VISIBLE>False</VISIBLE>", TRUE, FALSE},
        {L"<VISIBLE>true</VISIBLE>", FALSE, TRUE},
        {L"<VISIBLE>yes</VISIBLE>", TRUE, FALSE},
        {L"<VISIBLE></VISIBLE>", FALSE, FALSE},
        {L"<VISIBLE></VISIBLE>", TRUE, TRUE},
        {L"", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        CZaraVisualInfo::XElementChart element;
        element.m_bIsVisible = c.bStart;
        // The result is TRUE even for an empty string, so it does not tell the caller whether a
        // tag was found.
        EXPECT_TRUE(element.ReadFromTag(c.lpszText));
        EXPECT_EQ(c.bExpected, element.m_bIsVisible) << CStringA(c.lpszText).GetString();
    }
}

// An element's width and height are its sides' int differences (a
// sub-gauge's size): a rectangle with a side past half the int range reads
// as none, and the object keeps its own.
TEST_F(VisualInfoRecordsTest, ARectangleWhoseSizeLeavesAnIntIsNone)
{
    // The second row is the widest accepted: from -1073741823 to 1073741823 is 2147483646, one
    // less than the largest int. The third would be 4000000000 wide. The last is only 1073741824
    // high, which fits an int, but is refused because the limit applies to each side's position
    // and not to the difference.
    const struct {
        LPCWSTR lpszText;
        CRect rect;
    } cases[] = {
        {L"<RECT>10, 20, 110, 70</RECT>", CRect(10, 20, 110, 70)},
        {L"<RECT>-1073741823, -5, 1073741823, 5</RECT>", CRect(-1073741823, -5, 1073741823, 5)},
        {L"<RECT>-2000000000, 0, 2000000000, 10</RECT>", CRect(0, 0, 0, 0)},
        {L"<RECT>0, -2147483648, 10, 2147483647</RECT>", CRect(0, 0, 0, 0)},
        {L"<RECT>0, 0, 10, 1073741824</RECT>", CRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        CZaraVisualInfo::XElementChart element;
        // A nonzero start shows that a refused rectangle is stored as four zeros and does not
        // leave the earlier one in place.
        element.m_Rect = CRect(1, 2, 3, 4);
        element.ReadFromTag(c.lpszText);
        EXPECT_TRUE(element.m_Rect == c.rect) << CStringA(c.lpszText).GetString();
    }
}

TEST_F(VisualInfoRecordsTest, FactoriesMatchExactTypeNamesOnly)
{
    std::unique_ptr<CZaraVisualInfo::XElement> pChart(CZaraVisualInfo::XElement::CreateFromName(L"Chart"));
    ASSERT_TRUE(pChart != nullptr);
    EXPECT_STREQ(L"Chart", pChart->GetElementName());

    // "Container" is refused here although a container writes that very name as its ELEMENT_NAME;
    // containers are created directly in these tests.
    for (LPCWSTR lpszName : {L"chart", L"CHART", L"", L"Bogus", L"Container"})
        EXPECT_TRUE(CZaraVisualInfo::XElement::CreateFromName(lpszName) == nullptr) << CStringA(lpszName).GetString();

    // Without a type name there is nothing to create, however valid the other tags are, so the
    // caller must be ready for null. The data factory below behaves the same way with DATA_NAME.
    EXPECT_TRUE(CZaraVisualInfo::XElement::CreateFromTag(L"<RECT>1, 2, 3, 4</RECT>") == nullptr);
    EXPECT_TRUE(CZaraVisualInfo::XElement::CreateFromTag(L"<ELEMENT_NAME></ELEMENT_NAME>") == nullptr);
    EXPECT_TRUE(CZaraVisualInfo::XData::CreateFromTag(L"<DATA_VALUE>3.000000</DATA_VALUE>") == nullptr);
    EXPECT_TRUE(CZaraVisualInfo::XData::CreateFromTag(L"<DATA_NAME>NoSuchData</DATA_NAME>") == nullptr);
}

TEST_F(VisualInfoRecordsTest, DataWritesItsNameAndReadsOnlyItsValue)
{
    CZaraVisualInfo::XData data(L"PointerCircular");
    EXPECT_STREQ(L"<DATA_NAME>PointerCircular</DATA_NAME>", TextOf(data));
    // Doubles are written with six decimals, so 42.5 becomes 42.500000. At its default the value
    // is left out, as the check above shows.
    data.m_dblValue = 42.5;
    EXPECT_STREQ(L"<DATA_NAME>PointerCircular</DATA_NAME><DATA_VALUE>42.500000</DATA_VALUE>", TextOf(data));

    // The text read next names PointerCircular, but the name given to the constructor stays:
    // ReadFromTag takes over the value and leaves the identity alone.
    CZaraVisualInfo::XData other(L"Kept");
    EXPECT_TRUE(other.ReadFromTag(TextOf(data)));
    EXPECT_DOUBLE_EQ(42.5, other.m_dblValue);
    EXPECT_STREQ(L"Kept", other.GetDataName());
}

TEST_F(VisualInfoRecordsTest, ContainerReadsElementsBeforeItsOwnFieldsAndSkipsUnknownOnes)
{
    // The children's RECT tags come before the container's own on purpose. A plain search for the
    // first RECT would give the container 1, 1, 5, 5 where 10, 20, 300, 400 is expected.
    const CString strText =
        L"<ELEMENT_NAME>Container</ELEMENT_NAME>"
        L"<ELEMENTS>"
        L"<ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME><RECT>1, 1, 5, 5</RECT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>NoSuchGauge</ELEMENT_NAME><RECT>2, 2, 6, 6</RECT></ELEMENT>"
        L"<ELEMENT><ELEMENT_NAME>Chart</ELEMENT_NAME><VISIBLE>FALSE</VISIBLE></ELEMENT>"
        L"</ELEMENTS>"
        L"<DYNAMIC_OBJECTS_ON_TOP>FALSE</DYNAMIC_OBJECTS_ON_TOP>"
        L"<RECT>10, 20, 300, 400</RECT>"
        L"<SCROLLBARS><ENABLE>TRUE</ENABLE><STYLE>2</STYLE></SCROLLBARS>";

    CZaraVisualInfo::XContainer container;
    EXPECT_TRUE(container.ReadFromTag(strText));
    EXPECT_TRUE(container.m_Rect == CRect(10, 20, 300, 400));
    EXPECT_FALSE(container.m_bDrawDynamicObjectsOnTop);
    EXPECT_TRUE(container.m_ScrollBars.m_bIsEnabled);
    EXPECT_EQ(2, container.m_ScrollBars.m_nStyle);
    // Three ELEMENT tags go in and two objects come out. The unknown type is dropped without
    // leaving a null or a gap, so index 1 below is the third tag.
    ASSERT_EQ(2, container.m_arElements.GetSize());
    EXPECT_TRUE(container.m_arElements[0]->m_Rect == CRect(1, 1, 5, 5));
    EXPECT_TRUE(container.m_arElements[0]->m_bIsVisible);
    // This child has no RECT, so it must be empty; a value here would have come from a sibling or
    // from the container.
    EXPECT_TRUE(container.m_arElements[1]->m_Rect == CRect(0, 0, 0, 0));
    EXPECT_FALSE(container.m_arElements[1]->m_bIsVisible);

    // What it writes reads back to the same record.
    const CString strWritten = TextOf(container);
    CZaraVisualInfo::XContainer copy;
    copy.ReadFromTag(strWritten);
    // The dropped element is no longer in the first written text, so from here on writing and
    // reading must give the same string each time.
    EXPECT_STREQ(strWritten, TextOf(copy));
    EXPECT_EQ(2, copy.m_arElements.GetSize());
    EXPECT_TRUE(copy.m_Rect == CRect(10, 20, 300, 400));
}

TEST_F(VisualInfoRecordsTest, ContainerAlwaysWritesItsBrushesAndScrollBarColours)
{
    CZaraVisualInfo::XContainer container;
    const CString strText = TextOf(container);
    EXPECT_EQ(0, strText.Find(L"<ELEMENT_NAME>Container</ELEMENT_NAME>"));
    EXPECT_LT(0, strText.Find(L"<FILL_BRUSH>"));
    EXPECT_LT(0, strText.Find(L"<FILL_OUTLINE>"));
    // The three tags must touch, which holds only in compact text; with formatting on, line breaks
    // would stand between them.
    EXPECT_LT(0, strText.Find(L"<SCROLLBARS><COLORS><FILL_BRUSH>"));
    EXPECT_LT(0, strText.Find(L"<PRESSED_BRUSH>"));
    EXPECT_EQ(-1, strText.Find(L"ELEMENTS")) << "an empty array writes nothing";
    EXPECT_EQ(-1, strText.Find(L"<RECT>"));
    EXPECT_EQ(-1, strText.Find(L"DYNAMIC_OBJECTS_ON_TOP"));

    // The scroll-bar theme's brushes come back as they were written.
    CZaraVisualInfo::XContainer colored;
    // Red, blue and green are used so that a mix-up shows. The container and its scroll-bar theme
    // both use the tag FILL_BRUSH, and each must get its own brush back.
    colored.m_ScrollBars.m_ColorTheme.m_brNormal = CZaraBrush(CZaraColor(1.0, 0.0, 0.0));
    colored.m_ScrollBars.m_ColorTheme.m_brPressed = CZaraBrush(CZaraColor(0.0, 0.0, 1.0));
    colored.m_brFill = CZaraBrush(CZaraColor(0.0, 1.0, 0.0));
    CZaraVisualInfo::XContainer copy;
    copy.ReadFromTag(TextOf(colored));
    EXPECT_TRUE(copy.m_ScrollBars.m_ColorTheme.m_brNormal == colored.m_ScrollBars.m_ColorTheme.m_brNormal);
    EXPECT_TRUE(copy.m_ScrollBars.m_ColorTheme.m_brPressed == colored.m_ScrollBars.m_ColorTheme.m_brPressed);
    EXPECT_TRUE(copy.m_brFill == colored.m_brFill) << "the container's brush, not the scroll bars'";
}

// Both kinds limit the style to 0 through 4 but differ when the tag is missing: 0 for the
// element's scroll bars, 1 for the window's. A tag that is present but holds no number gives 0 in
// both.
TEST_F(VisualInfoRecordsTest, ScrollBarStylesAreClampedAndMissingStylesTakeTheirValue)
{
    const struct {
        LPCWSTR lpszText;
        int nStyle;
        int nWinStyle;
    } cases[] = {
        {L"<STYLE>7</STYLE>", 4, 4},
        {L"<STYLE>-3</STYLE>", 0, 0},
        {L"<STYLE>3</STYLE>", 3, 3},
        {L"", 0, 1},
        {L"<STYLE>abc</STYLE>", 0, 0},  // present without digits: 0
    };
    for (const auto& c : cases) {
        CZaraVisualInfo::XScrollBars bars;
        // Starting from 2, a value that no row expects, shows that a missing tag resets the style
        // and does not keep it.
        bars.m_nStyle = 2;
        bars.ReadFromTag(c.lpszText);
        EXPECT_EQ(c.nStyle, bars.m_nStyle) << CStringA(c.lpszText).GetString();
        CZaraVisualInfo::XWinScrollBars winBars;
        winBars.m_nStyle = 2;
        winBars.ReadFromTag(c.lpszText);
        EXPECT_EQ(c.nWinStyle, winBars.m_nStyle) << CStringA(c.lpszText).GetString();
    }
}

TEST_F(VisualInfoRecordsTest, WindowScrollBarsStoreSevenColoursAndTwoEffects)
{
    CZaraVisualInfo::XWinScrollBars fresh;
    EXPECT_STREQ(L"", TextOf(fresh)) << "all defaults: no COLORS element";

    CZaraVisualInfo::XWinScrollBars bars;
    bars.m_nStyle = 4;
    // The tag names differ from the field names: the channel colour is written as FACE_COLOR, the
    // pressed thumb's border as BUTTON_BORDER_PRESSED_COLOR and the gradient flag as 3D_EFFECT.
    // Stored text depends on these names, so renaming a field must not change them.
    bars.m_ColorData.m_clrChannel = RGB(1, 2, 3);
    bars.m_ColorData.m_clrThumbPressedBorder = RGB(200, 100, 50);
    bars.m_ColorData.m_bGradient = TRUE;
    bars.m_ColorData.m_clrThumbHot = RGB(9, 9, 9);  // not stored
    const CString strText = TextOf(bars);
    EXPECT_STREQ(L"<STYLE>4</STYLE><COLORS><FACE_COLOR>1, 2, 3</FACE_COLOR>"
                 L"<BUTTON_BORDER_PRESSED_COLOR>200, 100, 50</BUTTON_BORDER_PRESSED_COLOR>"
                 L"<3D_EFFECT>TRUE</3D_EFFECT></COLORS>",
                 strText);

    CZaraVisualInfo::XWinScrollBars copy;
    copy.ReadFromTag(strText);
    EXPECT_EQ(4, copy.m_nStyle);
    EXPECT_EQ(RGB(1, 2, 3), copy.m_ColorData.m_clrChannel);
    EXPECT_EQ(RGB(200, 100, 50), copy.m_ColorData.m_clrThumbPressedBorder);
    EXPECT_EQ((COLORREF)-1, copy.m_ColorData.m_clrThumb);
    // The hot thumb colour was set to 9, 9, 9 but has no tag, so it is lost on the way and reads
    // as not set.
    EXPECT_EQ((COLORREF)-1, copy.m_ColorData.m_clrThumbHot);
    EXPECT_TRUE(copy.m_ColorData.m_bGradient);
    EXPECT_FALSE(copy.m_ColorData.m_bHotThumb);
}

TEST_F(VisualInfoRecordsTest, ImageLeavesOutAnEmptyIdentifierAndKeepsAlphaAndEntities)
{
    CZaraVisualInfo::XImage image;
    EXPECT_STREQ(L"", TextOf(image));

    // The path holds the characters that tag text must escape; unescaped, "<c>" would look like a
    // tag.
    image.m_strPath = L"C:\\a&b<c>.png";
    // Channels run from 0 to 1 here and are written as bytes: 0.5 times 255 is 127.5, written as
    // 128.
    image.m_clrTheme = CZaraColor(1.0, 0.0, 0.0, 0.5);
    image.m_sizeIcon = CSize(16, 24);
    image.m_dblLightRatio = 0.5;
    image.m_sizeDest = CZaraSize(32.5, 10.0);
    const CString strText = TextOf(image);
    EXPECT_EQ(-1, strText.Find(L"RESOURCE_ID"));
    EXPECT_LT(0, strText.Find(L"<COLOR_THEME>255, 0, 0, 128</COLOR_THEME>"));
    EXPECT_LT(-1, strText.Find(L"&amp;b&lt;c&gt;"));

    // The identifier is set only after the check that an empty one leaves no RESOURCE_ID tag.
    image.m_ID.m_nValue = 17140;
    image.m_strType = L"PNG";
    CZaraVisualInfo::XImage copy;
    copy.ReadFromTag(TextOf(image));
    EXPECT_EQ(17140u, copy.m_ID.m_nValue);
    EXPECT_STREQ(L"PNG", copy.m_strType);
    EXPECT_STREQ(L"C:\\a&b<c>.png", copy.m_strPath);
    EXPECT_TRUE(copy.m_sizeIcon == CSize(16, 24));
    EXPECT_DOUBLE_EQ(0.5, copy.m_dblLightRatio);
    EXPECT_TRUE(copy.m_sizeDest == CZaraSize(32.5, 10.0));
    // The byte 128 reads back as about 0.502, so alpha is compared with a tolerance.
    EXPECT_NEAR(0.5, copy.m_clrTheme.a, 0.01);
    EXPECT_STREQ(TextOf(image), TextOf(copy));
}

// The graphics managers make a bitmap of an image's destination size: a
// size no bitmap can be (a side past 32767 pixels, more than 64 million
// pixels, negative or not a number) is no destination size, and the image
// keeps its own.
TEST_F(VisualInfoRecordsTest, ADestinationSizeNoBitmapCanBeIsNone)
{
    // 32767 by 2048 is 67106816 pixels and is accepted, so the pixel limit lies above that; 20000
    // by 20000 is 400 million and is refused. 40000 by 10 has few pixels and fails on its side
    // alone. A zero side is kept as it is.
    const struct {
        CZaraSize size;
        CZaraSize read;
    } cases[] = {
        {CZaraSize(32.5, 10.0), CZaraSize(32.5, 10.0)},
        {CZaraSize(32767.0, 2048.0), CZaraSize(32767.0, 2048.0)},
        {CZaraSize(0.0, 12.0), CZaraSize(0.0, 12.0)},
        {CZaraSize(40000.0, 10.0), CZaraSize()},
        {CZaraSize(20000.0, 20000.0), CZaraSize()},
        {CZaraSize(10.0, -5.0), CZaraSize()},
        {CZaraSize(1e300, 1.0), CZaraSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.cx << " x " << c.size.cy);
        CZaraVisualInfo::XImage image;
        image.m_strPath = L"a.png";
        image.m_sizeDest = c.size;
        CZaraVisualInfo::XImage copy;
        copy.ReadFromTag(TextOf(image));
        EXPECT_TRUE(copy.m_sizeDest == c.read) << copy.m_sizeDest.cx << " x " << copy.m_sizeDest.cy;
        // Refusing the size must not cost the image its other settings.
        EXPECT_STREQ(L"a.png", copy.m_strPath);
    }
}

// Reader callback for ReadArray. It returns a new object for any text, even an empty one, and the
// caller must free it. XData::CreateFromTag would not do here, since it gives null when DATA_NAME
// is missing.
CZaraVisualInfo::XData* MakeBlankData(const CString& strTag)
{
    CZaraVisualInfo::XData* pData = new CZaraVisualInfo::XData(CString());
    pData->ReadFromTag(strTag);
    return pData;
}

TEST_F(VisualInfoRecordsTest, ArraysKeepChildrenWhoseSettingsAreAllDefaults)
{
    CArray<CZaraVisualInfo::XData*, CZaraVisualInfo::XData*> ar;
    ar.Add(MakeBlankData(L"<DATA_VALUE>1.000000</DATA_VALUE>"));
    // This child has nothing to write, so its ITEM tag would be empty. If the array left it out,
    // the value 3 would move from index 2 to index 1 on reading.
    ar.Add(MakeBlankData(L""));
    ar.Add(MakeBlankData(L"<DATA_VALUE>3.000000</DATA_VALUE>"));
    CString strText;
    zara::visualinfo::WriteArray(strText, L"ITEMS", L"ITEM", ar);
    // The array holds raw pointers, so its objects are released through the helper. It ends up
    // empty and can take the children that are read next.
    zara::visualinfo::DeleteArray(ar);
    EXPECT_EQ(0, ar.GetSize());

    CZaraTagManager tm(strText);
    zara::visualinfo::ReadArray(tm, L"ITEMS", L"ITEM", &MakeBlankData, ar);
    ASSERT_EQ(3, ar.GetSize());
    EXPECT_DOUBLE_EQ(1.0, ar[0]->m_dblValue);
    EXPECT_DOUBLE_EQ(0.0, ar[1]->m_dblValue);
    EXPECT_DOUBLE_EQ(3.0, ar[2]->m_dblValue);
    zara::visualinfo::DeleteArray(ar);

    CString strEmpty;
    // The array was emptied just above, and without children not even the outer ITEMS tag is
    // written.
    zara::visualinfo::WriteArray(strEmpty, L"ITEMS", L"ITEM", ar);
    EXPECT_STREQ(L"", strEmpty);
}

TEST_F(VisualInfoRecordsTest, FormattedTextIndentsChildrenAndReadsBack)
{
    // The setting is shared by all tag managers, not tied to one object. The fixture's TearDown
    // puts the earlier value back, even if an assertion ends this test early.
    CZaraTagManager::SetFormatting(TRUE);
    CZaraVisualInfo::XContainer container;
    container.m_Rect = CRect(0, 0, 100, 50);
    CZaraVisualInfo::XElement* pChart = new CZaraVisualInfo::XElementChart;
    pChart->m_Rect = CRect(5, 5, 20, 20);
    // The container's array takes the raw pointer, and the test does not delete it.
    container.m_arElements.Add(pChart);
    const CString strText = TextOf(container);
    // Each level gets a line break and one more tab: ELEMENTS has none, ELEMENT one and the
    // child's own tags two.
    EXPECT_LT(0, strText.Find(L"\r\n<ELEMENTS>\r\n\t<ELEMENT>\r\n\t\t<ELEMENT_NAME>Chart</ELEMENT_NAME>"));

    CZaraVisualInfo::XContainer copy;
    // The same reader takes text with line breaks and tabs between the tags, so both layouts must
    // give equal records.
    copy.ReadFromTag(strText);
    ASSERT_EQ(1, copy.m_arElements.GetSize());
    EXPECT_TRUE(copy.m_arElements[0]->m_Rect == CRect(5, 5, 20, 20));
    EXPECT_TRUE(copy.m_Rect == CRect(0, 0, 100, 50));
}

}  // namespace
