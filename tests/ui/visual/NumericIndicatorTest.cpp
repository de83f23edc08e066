// The numeric indicator: value formatting (sign, leading zeros, decimals,
// the point), which cell shows which character with which brush, overflow,
// the seven-segment designs chosen for a cell, and the digits drawn into a
// DIB section.

#include <gtest/gtest.h>

#include <limits>

#include <vector>

#include "CZaraDigit8.h"
#include "CZaraNumericIndicatorImpl.h"
#include "VisualTestCanvas.h"

namespace {

// Checks an indicator by what it hands to its own drawing hooks rather than by reading pixels,
// except where segments are looked up in the bitmap. The probe class paints into a canvas, records
// the characters and separators that pass through the hooks, and turns them back into text and
// cell numbers. Tests set the public fields and the value, call Paint, then read the record, which
// describes only the latest Paint. The remaining tests ask the formatter, the digit designs and
// the size calculation directly.
struct DrawnChar {
    TCHAR ch;
    int nKind;
    CZaraRect rect;
};

// Records each hook call and then passes it on to the base class, so the normal drawing still
// happens and the record comes from a real paint. Both lists are filled from right to left, the
// order in which the indicator draws its cells.
class CProbeIndicator : public CZaraNumericIndicatorImpl {
public:
    explicit CProbeIndicator(int nStyle = StyleClassic) : CZaraNumericIndicatorImpl(nStyle) {}
    void OnDrawChar(CZaraGraphicsManager* pGM, const CZaraTextFormat& format, const CZaraRect& rect, TCHAR ch,
                    int nIndex, int nKind) override
    {
        m_chars.push_back({ch, nKind, rect});
        CZaraNumericIndicatorImpl::OnDrawChar(pGM, format, rect, ch, nIndex, nKind);
    }
    void OnDrawSeparator(CZaraGraphicsManager* pGM, const CZaraRect& rect) override
    {
        m_separators.push_back(rect);
        CZaraNumericIndicatorImpl::OnDrawSeparator(pGM, rect);
    }
    // Runs both drawing passes on one canvas. The lists are emptied first because a test may paint
    // the same indicator several times, and its counts and indexes must belong to the last paint
    // alone.
    void Paint(CCanvas& canvas)
    {
        m_chars.clear();
        m_separators.clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) {
            OnDraw(pGM, GetRect(), 1);
            OnDraw(pGM, GetRect(), 2);
        });
    }
    // The characters drawn, from the left.
    CString Shown() const
    {
        // Drawing starts at the rightmost cell, so the list is walked backwards to give the text
        // as it is read. For 3.5 without a point, '5' is recorded first and '3' second.
        CString str;
        for (auto it = m_chars.rbegin(); it != m_chars.rend(); ++it)
            str += it->ch;
        return str;
    }
    // The cell (0 = rightmost) whose centre lies under the character.
    int CellOf(const DrawnChar& c) const
    {
        // With 140 units and 7 cells, w is 20. A character centred at x = 30 lies 110 from the
        // right edge, and 110 / 20 = 5.5 is cut to cell 5. Using the centre keeps margins and
        // separators from tipping the result into a neighbouring cell.
        const double w = GetRect().Width() / m_nCells;
        return static_cast<int>((GetRect().right - c.rect.CenterPoint().x) / w);
    }
    std::vector<DrawnChar> m_chars;
    std::vector<CZaraRect> m_separators;
};

TEST(NumericIndicatorTest, FormatsTheValueForTheCells)
{
    // Rows differ from their neighbours in one or two settings, so a failure points to a rule.
    // Without bSign the minus is dropped. With it, 7 cells give six characters, "-00035". The
    // point counts as one of the seven characters in style 0 but is extra in style 1. No decimals
    // cuts towards zero (7.9 gives 7, -7.9 gives -7), while two decimals round 12.345 to 12.35.
    struct Case {
        int nCells, nDecimals, nStyle;
        BOOL bSign, bPoint, bZeros;
        double dblValue;
        LPCWSTR lpszText;
    } cases[] = {
        {7, 1, 0, FALSE, FALSE, TRUE, 3.5, L"0000035"},
        {7, 1, 0, FALSE, FALSE, TRUE, -3.5, L"0000035"},
        {7, 1, 0, TRUE, FALSE, TRUE, -3.5, L"-00035"},
        {7, 1, 0, FALSE, TRUE, TRUE, 3.5, L"00003.5"},
        {7, 1, 1, FALSE, TRUE, TRUE, 3.5, L"000003.5"},
        {7, 1, 0, FALSE, FALSE, FALSE, 3.5, L"35"},
        {7, 0, 0, FALSE, FALSE, TRUE, 7.9, L"0000007"},
        {7, 0, 0, TRUE, FALSE, TRUE, -7.9, L"-00007"},
        {7, 2, 0, FALSE, TRUE, FALSE, 12.345, L"12.35"},
    };
    for (const Case& c : cases) {
        CZaraNumericIndicatorImpl indicator(c.nStyle);
        indicator.m_nCells = c.nCells;
        indicator.m_nDecimals = c.nDecimals;
        indicator.m_bDrawSign = c.bSign;
        indicator.m_bDrawDecimalPoint = c.bPoint;
        indicator.m_bDrawLeadingZeros = c.bZeros;
        indicator.SetValue(c.dblValue, FALSE);
        EXPECT_EQ(CString(c.lpszText), indicator.FormatValue()) << c.dblValue;
    }
}

TEST(NumericIndicatorTest, NewIndicatorDefaultsStyleMarginsAndColours)
{
    // A new classic indicator has no margin at all, which is not the margin the classic style sets
    // when it is switched to later: that one is 2 by 2, as the way back from the digital style
    // shows below.
    CZaraNumericIndicatorImpl classic;
    EXPECT_EQ(1, classic.GetFrameSize());
    EXPECT_EQ(1, classic.GetDataCount());
    EXPECT_EQ(CZaraSize(0.0, 0.0), classic.m_sizeMargin) << "the same style changes nothing";
    EXPECT_EQ(CZaraColor(0x4682B4u, 1.0), classic.GetColors().m_brDigit.GetColor());
    EXPECT_EQ(CZaraColor(0x8B0000u, 1.0), classic.GetColors().m_brDecimal.GetColor());
    EXPECT_EQ(5, classic.GetColors().m_brFill.GetGradientType());
    EXPECT_EQ(2, classic.GetTextFormat().GetTextAlignment());
    EXPECT_EQ(2, classic.GetTextFormat().GetTextVerticalAlignment());

    classic.SetStyle(CZaraNumericIndicatorImpl::StyleDigital);
    EXPECT_EQ(CZaraSize(1.0, 2.0), classic.m_sizeMargin);
    EXPECT_EQ(CZaraColor(0x2F4F4Fu, 1.0), classic.GetColors().m_brDecimal.GetColor());
    EXPECT_EQ(3, classic.GetColors().m_brFill.GetGradientType());
    classic.SetStyle(CZaraNumericIndicatorImpl::StyleClassic);
    EXPECT_EQ(CZaraSize(2.0, 2.0), classic.m_sizeMargin);

    // Constructing with the digital style must give the same margin as switching to it.
    CZaraNumericIndicatorImpl digital(CZaraNumericIndicatorImpl::StyleDigital);
    EXPECT_EQ(CZaraSize(1.0, 2.0), digital.m_sizeMargin);
    ASSERT_NE(nullptr, digital.GetDigit());
    EXPECT_EQ(5u, digital.GetDigit()->GetDesigns(TRUE).size());

    VARIANT self, role;
    // Child id 0 is CHILDID_SELF, so the role asked for is that of the indicator itself.
    self.vt = VT_I4;
    self.lVal = 0;
    ASSERT_EQ(S_OK, digital.get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, role.lVal);

    digital.m_nCells = 4;
    digital.m_bDrawSign = TRUE;
    digital.SetValue(-2.0, FALSE);
    // The target starts as a classic indicator with default settings, so each value expected below
    // can only have come across through CopyFrom.
    CZaraNumericIndicatorImpl copy;
    copy.CopyFrom(digital);
    EXPECT_EQ(4, copy.m_nCells);
    EXPECT_TRUE(copy.m_bDrawSign);
    EXPECT_EQ(CZaraNumericIndicatorImpl::StyleDigital, copy.GetStyle());
    EXPECT_EQ(-2.0, copy.GetValue(0));
    EXPECT_EQ(CZaraColor(0x2F4F4Fu, 1.0), copy.GetColors().m_brDigit.GetColor());
}

TEST(NumericIndicatorTest, CellsFillFromTheRightWithTheirKinds)
{
    CCanvas canvas(140, 30);
    CProbeIndicator indicator;
    indicator.SetRect(CZaraRect(0, 0, 140, 30));
    // The sign is on and the margin is zero, so the seven cells are 20 units wide each. '5' lands
    // in cell 0, '3' in cell 1 and '-' in cell 5.
    indicator.m_bDrawSign = TRUE;
    indicator.SetValue(-3.5, FALSE);
    indicator.Paint(canvas);
    ASSERT_EQ(CString(L"-00035"), indicator.Shown());
    EXPECT_EQ(CZaraNumericIndicatorImpl::CharDecimalDigit, indicator.m_chars[0].nKind);
    EXPECT_EQ(CZaraNumericIndicatorImpl::CharDigit, indicator.m_chars[1].nKind);
    EXPECT_EQ(CZaraNumericIndicatorImpl::CharSign, indicator.m_chars[5].nKind);
    EXPECT_EQ(5, indicator.CellOf(indicator.m_chars[5])) << "the leftmost cell stays empty";
    // Seven cells have six gaps between them, and the count does not depend on how many cells hold
    // a character.
    EXPECT_EQ(6u, indicator.m_separators.size());

    // Without leading zeros the empty cells keep their separators.
    indicator.m_bDrawSign = FALSE;
    indicator.m_bDrawLeadingZeros = FALSE;
    indicator.Paint(canvas);
    EXPECT_EQ(CString(L"35"), indicator.Shown());
    EXPECT_EQ(6u, indicator.m_separators.size());
    // The first separator recorded is the rightmost one, hence the positive difference. 140 / 7
    // gives the distance of 20.
    EXPECT_NEAR(20.0, indicator.m_separators[0].CenterPoint().x - indicator.m_separators[1].CenterPoint().x, 1e-9);

    // The classic point takes a cell of its own.
    indicator.m_bDrawLeadingZeros = TRUE;
    indicator.m_bDrawDecimalPoint = TRUE;
    indicator.Paint(canvas);
    ASSERT_EQ(CString(L"00003.5"), indicator.Shown());
    // From the right: '5' in cell 0, the point in cell 1, '3' in cell 2. The point costs one
    // leading zero, so the text still has seven characters.
    EXPECT_EQ(CZaraNumericIndicatorImpl::CharDot, indicator.m_chars[1].nKind);
    EXPECT_EQ(1, indicator.CellOf(indicator.m_chars[1]));
    EXPECT_EQ(2, indicator.CellOf(indicator.m_chars[2]));
}

TEST(NumericIndicatorTest, TheDigitalPointSharesTheCellOfTheDigitBeforeIt)
{
    CCanvas canvas(140, 30);
    CProbeIndicator indicator(CZaraNumericIndicatorImpl::StyleDigital);
    indicator.SetRect(CZaraRect(0, 0, 140, 30));
    indicator.m_bDrawDecimalPoint = TRUE;
    indicator.SetValue(3.5, FALSE);
    indicator.Paint(canvas);
    // Eight characters are shown in seven cells, which works only because the point does not move
    // on to a new cell.
    ASSERT_EQ(CString(L"000003.5"), indicator.Shown());
    const DrawnChar& dot = indicator.m_chars[1];
    const DrawnChar& three = indicator.m_chars[2];
    EXPECT_EQ(CZaraNumericIndicatorImpl::CharDot, dot.nKind);
    // The point gets the very same rectangle as the '3', and the digit to its left goes on to the
    // next cell, so the last character drawn ends in cell 6.
    EXPECT_EQ(three.rect, dot.rect);
    EXPECT_EQ(1, indicator.CellOf(three));
    EXPECT_EQ(6, indicator.CellOf(indicator.m_chars.back()));
    EXPECT_EQ(7u, indicator.m_separators.size()) << "the point's cell draws its separator once more";
}

TEST(NumericIndicatorTest, TextThatDoesNotFitShowsErrorOrDashes)
{
    CCanvas canvas(140, 30);
    CProbeIndicator indicator;
    indicator.SetRect(CZaraRect(0, 0, 140, 30));
    // With one decimal the value needs eight digits, 12345670, one more than the seven cells.
    indicator.SetValue(1234567.0, FALSE);
    indicator.Paint(canvas);
    EXPECT_EQ(CString(L"Error"), indicator.Shown());
    for (const DrawnChar& c : indicator.m_chars)
        EXPECT_EQ(CZaraNumericIndicatorImpl::CharOverflow, c.nKind);

    // Four cells cannot hold the five letters of "Error", so each cell gets a dash instead.
    indicator.m_nCells = 4;
    indicator.SetValue(12345.0, FALSE);
    indicator.Paint(canvas);
    EXPECT_EQ(CString(L"----"), indicator.Shown());
}

// Values without digits show the overflow, whatever the program or a
// document set.
TEST(NumericIndicatorTest, ValuesWithoutDigitsShowTheOverflow)
{
    CCanvas canvas(140, 30);
    // NaN, infinity and 1e300 have no digits to show. The last two rows mark the edges of a 32-bit
    // integer: 2147483648 is one past the top and overflows although twelve cells have room for
    // it, while -2147483648 is the lowest value and still shows. Its sign and ten digits make
    // eleven characters.
    const struct {
        double dblValue;
        int nDecimals;
        int nCells;
        LPCWSTR lpszShown;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0, 7, L"Error"},
        {std::numeric_limits<double>::infinity(), 1, 7, L"Error"},
        {1e300, 0, 7, L"Error"},
        {-1e300, 0, 4, L"----"},
        {2147483648.0, 0, 12, L"Error"},
        {-2147483648.0, 0, 12, L"-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dblValue);
        CProbeIndicator indicator;
        indicator.SetRect(CZaraRect(0, 0, 140, 30));
        indicator.m_nDecimals = c.nDecimals;
        indicator.m_nCells = c.nCells;
        indicator.m_bDrawSign = TRUE;
        indicator.SetValue(c.dblValue, FALSE);
        indicator.Paint(canvas);
        EXPECT_EQ(CString(c.lpszShown), indicator.Shown());
    }
}

TEST(NumericIndicatorTest, DesignsFitTheCellLargestFirst)
{
    CCanvas canvas(10, 10);
    CZaraDigit8 digit;
    digit.Create(0.0);
    // The cell is 20 x 30 and design 2 is 15 x 27, so the spare 5 and 3 units are halved: 10 + 2.5
    // = 12.5 and 10 + 1.5 = 11.5. FitDesign also leaves its choice and the scale in the digit,
    // where the next lines read them.
    const CZaraRect rect = digit.FitDesign(canvas.GM(), CZaraRect(10, 10, 30, 40), FALSE);
    EXPECT_EQ(2, digit.GetCurrentDesign());
    EXPECT_EQ(CZaraRect(12.5, 11.5, 27.5, 38.5), rect) << "design 2 as made, centred";
    EXPECT_EQ(1.0, digit.GetDesigns(TRUE)[2].dblScale);

    // No design fits 3 x 5.5 at full size, so the smallest is shrunk: 3 / 6 and 5.5 / 11 both give
    // 0.5.
    const CZaraRect rectSmall = digit.FitDesign(canvas.GM(), CZaraRect(0, 0, 3, 5.5), FALSE);
    EXPECT_EQ(0, digit.GetCurrentDesign());
    EXPECT_NEAR(0.5, digit.GetDesigns(TRUE)[0].dblScale, 1e-12) << "6 x 11 scaled down";
    EXPECT_NEAR(3.0, rectSmall.Width(), 1e-12);

    // The point widens the design rectangle to the point's right edge.
    EXPECT_EQ(20.0, digit.GetDesigns(TRUE)[2].GetDesignRect(TRUE).right);
    EXPECT_EQ(CZaraSize(12.0, 22.0), digit.GetDefaultCellSize(canvas.GM(), FALSE));

    // A skew slants polygons but never lines, and every design starts at 0.
    CZaraDigit8 slanted;
    // The upright digit above serves as the reference for the slanted one. In the FALSE set,
    // design 4 is made of polygons and gets wider, while design 0 is made of lines and keeps its
    // bounds.
    slanted.Create(20.0);
    EXPECT_GT(slanted.GetDesigns(FALSE)[4].rectBounds.Width(), digit.GetDesigns(FALSE)[4].rectBounds.Width());
    EXPECT_EQ(0.0, slanted.GetDesigns(FALSE)[4].rectBounds.left);
    EXPECT_EQ(digit.GetDesigns(FALSE)[0].rectBounds, slanted.GetDesigns(FALSE)[0].rectBounds);
    EXPECT_EQ(digit.GetDesigns(TRUE)[4].rectBounds, slanted.GetDesigns(TRUE)[4].rectBounds);

    // A mask has one place per segment, '1' for lit. The dash lights only the last place. A
    // character that has no mask gives null, so the result must be checked before it is read.
    EXPECT_STREQ("1111111", CZaraDigit::GetMask(L'8'));
    EXPECT_STREQ("1100111", CZaraDigit::GetMask(L'e'));
    EXPECT_STREQ("0000001", CZaraDigit::GetMask(L'-'));
    EXPECT_EQ(nullptr, CZaraDigit::GetMask(L'x'));
}

TEST(NumericIndicatorTest, DigitalSegmentsLightOnlyForTheirCharacter)
{
    // One cell of 40 x 70 after the margins: the largest pixel design at scale 1.
    CCanvas canvas(42, 74);
    CZaraNumericIndicatorImpl indicator(CZaraNumericIndicatorImpl::StyleDigital);
    indicator.SetRect(CZaraRect(0, 0, 42, 74));
    indicator.m_nCells = 1;
    indicator.m_nDecimals = 0;
    indicator.m_nSeparatorWidth = 0;
    // A plain black fill, so that 0 is the value an unlit segment has to read below.
    indicator.GetColors().m_brFill = CZaraBrush(CZaraColor(0x000000u, 1.0));
    const auto paint = [&](double dblValue) {
        indicator.SetValue(dblValue, FALSE);
        canvas.Paint([&](CZaraGraphicsManager* pGM) { indicator.OnDraw(pGM, indicator.GetRect(), 2); });
    };
    // The design (36 x 64) sits 3 units in from the left and 5 from the top.
    const int x0 = 3, y0 = 5;
    // The digit colour of the digital style, written as 0xRRGGBB like the pixels of the canvas. A
    // COLORREF would hold red and blue the other way round.
    const DWORD kInk = 0x2F4F4F;
    // The 8 comes first because it lights all segments. This proves that the probed points really
    // lie on segments, so that the zeros read for the 1 mean "unlit" and not "missed".
    paint(8.0);
    EXPECT_EQ(kInk, canvas.At(x0 + 18, y0 + 31)) << "middle";
    EXPECT_EQ(kInk, canvas.At(x0 + 3, y0 + 15)) << "upper left";
    EXPECT_EQ(kInk, canvas.At(x0 + 18, y0 + 60)) << "bottom";
    paint(1.0);
    EXPECT_EQ(0u, canvas.At(x0 + 18, y0 + 31));
    EXPECT_EQ(0u, canvas.At(x0 + 3, y0 + 15));
    EXPECT_EQ(kInk, canvas.At(x0 + 31, y0 + 15)) << "upper right";
    EXPECT_EQ(kInk, canvas.At(x0 + 31, y0 + 45)) << "lower right";
}

TEST(NumericIndicatorTest, NaturalSizeCoversTheCellsAndMargins)
{
    CCanvas canvas(10, 10);
    // In numbers, 106 x 26: each cell is 12 wide plus a margin of 1 on both sides, and the last
    // cell has no separator after it.
    CZaraNumericIndicatorImpl digital(CZaraNumericIndicatorImpl::StyleDigital);
    // A 12 x 22 cell plus its margins, seven cells with six separators, and the outer margins.
    EXPECT_EQ(CZaraSize((14.0 + 1.0) * 7 - 1.0 + 2.0, 22.0 + 4.0), digital.GetDefaultGaugeSize(canvas.GM(), NULL));

    CZaraNumericIndicatorImpl classic;
    // The letter is measured with the indicator's own format on the same canvas, so the expected
    // size holds whatever font the machine supplies. The classic margin is zero here and adds
    // nothing.
    const CZaraSize sizeW = canvas.GM()->GetTextSize(L"W", classic.GetTextFormat());
    const CZaraSize size = classic.GetDefaultGaugeSize(canvas.GM(), NULL);
    EXPECT_NEAR((sizeW.cx + 1.0) * 7 - 1.0, size.cx, 1e-9);
    EXPECT_NEAR(sizeW.cy, size.cy, 1e-9);
}

}  // namespace
