// The cells written as an HTML table and as separated text.
#include "GridTestHost.h"

#include "CZaraGridCheckItem.h"
#include "CZaraGridCtrl.h"

#include <string>

namespace {

// Compares the strings a live two-column grid exports with literal HTML and text. The fixture
// creates the window on a host. Tests add rows, mostly through Add, and lay the grid out before
// the first export, which they read through Html or Text or by calling a row or range export
// directly. Separators, line breaks and indentation are part of the expected output, so a change
// of format has to be matched here.
class GridExport : public GridHostFixture {
protected:
    // The base runs first because the grid is created as a child of its host. A failed Create is
    // fatal, so the test body is then skipped.
    void SetUp() override
    {
        GridHostFixture::SetUp();
        grid.InsertColumn(0, L"A", 60);
        grid.InsertColumn(1, L"B", 60);
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 7));
    }
    void TearDown() override
    {
        // The child window goes before the base takes its host down.
        grid.DestroyWindow();
        GridHostFixture::TearDown();
    }
    // Fills columns 0 and 1 only and does no layout, so the caller runs AdjustLayout after its
    // last row. The returned pointer is for changing cells later; the fixture never deletes it.
    CZaraGridRow* Add(LPCWSTR lpszA, LPCWSTR lpszB)
    {
        CZaraGridRow* pRow = grid.CreateRow(2);
        pRow->GetItem(0)->SetValue(COleVariant(lpszA), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(lpszB), FALSE);
        grid.AddRow(pRow, FALSE);
        return pRow;
    }
    // With no flags the table still has its header row, unlike the text export, which needs
    // ExportHeader. Returning a std::wstring makes EXPECT_EQ compare contents and gives the tests
    // find.
    std::wstring Html(DWORD dwFlags = 0)
    {
        CString str;
        grid.ExportToHTML(str, dwFlags);
        return (LPCWSTR)str;
    }
    std::wstring Text(DWORD dwFlags)
    {
        CString str;
        grid.ExportToText(str, dwFlags);
        return (LPCWSTR)str;
    }

    CZaraGridCtrl grid;
};

TEST_F(GridExport, TheWholeGridAsAnHtmlTableAndAsTabbedText)
{
    Add(L"1", L"2");
    Add(L"3", L"4");
    grid.AdjustLayout();
    EXPECT_EQ(L"<TABLE BORDER=1>\r\n"
              L" <TR>\r\n"
              L"  <TH>A</TH>\r\n"
              L"  <TH>B</TH>\r\n"
              L"</TR>\r\n"
              L" <TR>\r\n"
              L"  <TD>1</TD>\r\n"
              L"  <TD>2</TD>\r\n"
              L" </TR>\r\n"
              L" <TR>\r\n"
              L"  <TD>3</TD>\r\n"
              L"  <TD>4</TD>\r\n"
              L" </TR>\r\n"
              L"</TABLE>\r\n",
              Html());
    EXPECT_EQ(L"A\tB\r\n1\t2\r\n3\t4", Text(CZaraGridCtrl::ExportTab | CZaraGridCtrl::ExportHeader));
    // Without a separator flag the cells run together; without the header
    // flag there is no caption line.
    EXPECT_EQ(L"12\r\n34", Text(0));
    // The row on its own, in column order.
    CString strRow;
    grid.ExportRowToHTML(grid.GetRow(1), strRow, 0);
    EXPECT_EQ(L" <TR>\r\n  <TD>3</TD>\r\n  <TD>4</TD>\r\n </TR>\r\n", std::wstring((LPCWSTR)strRow));
    // Columns in display order; an excluded column is left out.
    ASSERT_TRUE(grid.GetColumnsInfo().MoveColumn(0, 1));
    EXPECT_EQ(L"B\tA\r\n2\t1\r\n4\t3", Text(CZaraGridCtrl::ExportTab | CZaraGridCtrl::ExportHeader));
    // The list takes column indexes, not display positions: after the move B stands first but is
    // still column 1, so A is what remains.
    grid.GetExcludedExportColumns().AddTail(1);
    EXPECT_EQ(L"A\r\n1\r\n3", Text(CZaraGridCtrl::ExportTab | CZaraGridCtrl::ExportHeader));
}

TEST_F(GridExport, CsvQuotingAndHtmlEscaping)
{
    // Comma, semicolon, double quote and line feed cause quoting, while a tab or a lone carriage
    // return does not. Inner quotes are doubled before the text is wrapped.
    const struct {
        LPCWSTR in;
        LPCWSTR out;
    } cases[] = {
        {L"plain", L"plain"},
        {L"a,b", L"\"a,b\""},
        {L"a;b", L"\"a;b\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"line\nfeed", L"\"line\nfeed\""},
        {L"tab\tonly", L"tab\tonly"},
        {L"cr\ronly", L"cr\ronly"},
    };
    for (const auto& c : cases) {
        CString str = c.in;
        grid.QuoteCSVText(str, CZaraGridCtrl::ExportCSV);
        EXPECT_EQ(std::wstring(c.out), (LPCWSTR)str) << (LPCSTR)CStringA(c.in);
        // QuoteCSVText changes the string in place, so the input is restored before the tab case,
        // which must leave it untouched.
        str = c.in;
        grid.QuoteCSVText(str, CZaraGridCtrl::ExportTab);
        EXPECT_EQ(std::wstring(c.in), (LPCWSTR)str);
    }
    Add(L"x,y", L"z");
    grid.AdjustLayout();
    EXPECT_EQ(L"A;B\r\n\"x,y\";z", Text(CZaraGridCtrl::ExportCSV | CZaraGridCtrl::ExportHeader));
    grid.SetTextSeparator(L"|");
    // The comma still causes quotes although the separator is now a bar.
    EXPECT_EQ(L"A|B\r\n\"x,y\"|z", Text(CZaraGridCtrl::ExportCSV | CZaraGridCtrl::ExportHeader));

    CZaraGridRow* pRow = Add(L"<b> & </b>", L"");
    grid.AdjustLayout();
    EXPECT_EQ(CString(L"&lt;b&gt; & &lt;/b&gt;"), pRow->GetItem(0)->GetHTMLText());
    EXPECT_EQ(CString(L"&nbsp;"), pRow->GetItem(1)->GetHTMLText());
}

// A check cell's label is what it shows beside its box, not its text: the
// HTML export sees an empty cell, as the text export does.
TEST_F(GridExport, ACheckCellExportsNoTextInHtml)
{
    CZaraGridRow* pRow = Add(L"a", L"");
    ASSERT_TRUE(pRow->ReplaceItem(1, new CZaraGridCheckItem(TRUE, FALSE, L"Merge")));
    grid.AdjustLayout();
    EXPECT_EQ(CString(L"&nbsp;"), pRow->GetItem(1)->GetHTMLText());
    EXPECT_EQ(std::wstring::npos, Html().find(L"Merge"));
}

TEST_F(GridExport, OwnColoursBecomeTheCellStyleWhenAsked)
{
    CZaraGridRow* pRow = Add(L"red", L"plain");
    grid.AdjustLayout();
    pRow->GetItem(0)->SetTextColor(RGB(255, 0, 0), FALSE);
    // A COLORREF keeps red in its low byte, so this one is 0x0cab12 as a number. The style must
    // read #12ab0c, and the blue 0x0c also checks the leading zero.
    pRow->GetItem(0)->SetBackgroundColor(RGB(0x12, 0xab, 0x0c), FALSE);
    const std::wstring strBoth = Html(CZaraGridCtrl::ExportTextColor | CZaraGridCtrl::ExportBackColor);
    EXPECT_NE(std::wstring::npos,
              strBoth.find(L"  <TD style=\"color:#ff0000;background-color:#12ab0c;\">red</TD>\r\n  <TD>plain</TD>"));
    const std::wstring strText = Html(CZaraGridCtrl::ExportTextColor);
    EXPECT_NE(std::wstring::npos, strText.find(L"<TD style=\"color:#ff0000;\">red</TD>"));
    EXPECT_EQ(std::wstring::npos, Html().find(L"style"));
    // No test code has set the copy flags, so these are the grid's defaults.
    EXPECT_EQ(DWORD(CZaraGridCtrl::ExportTextColor | CZaraGridCtrl::ExportBackColor), grid.GetHtmlCopyFlags());
    EXPECT_EQ(DWORD(CZaraGridCtrl::ExportHeader), grid.GetTextCopyFlags());
}

TEST_F(GridExport, AMergedAreaIsOneSpanningCellInHtmlAndEveryCellInText)
{
    grid.InsertColumn(2, L"C", 60);
    // Each value is row times ten plus column, so 21 is row 2, column 1, and an expected number
    // tells which cell it came from.
    for (int i = 0; i < 4; i++) {
        CZaraGridRow* pRow = grid.CreateRow(3);
        for (int c = 0; c < 3; c++)
            pRow->GetItem(c)->SetValue(COleVariant((long)(i * 10 + c)), FALSE);
        grid.AddRow(pRow, FALSE);
    }
    grid.AdjustLayout();
    // The range is left, top, right, bottom: columns 0 to 1 and rows 1 to 3, hence colspan 2,
    // rowspan 3 and the value 10 of its first cell.
    ASSERT_TRUE(grid.MergeRange(CZaraGridRange(0, 1, 1, 3)));
    const std::wstring str = Html();
    EXPECT_NE(std::wstring::npos, str.find(L"  <TD colspan=\"2\" rowspan=\"3\">10</TD>\r\n  <TD>12</TD>\r\n </TR>"));
    for (LPCWSTR covered : {L">11<", L">20<", L">21<", L">30<", L">31<"})
        EXPECT_EQ(std::wstring::npos, str.find(covered)) << (LPCSTR)CStringA(covered);
    // In row 2 the area covers columns 0 and 1, so only column 2 writes a cell.
    EXPECT_NE(std::wstring::npos, str.find(L" <TR>\r\n  <TD>22</TD>\r\n </TR>"));
    // An excluded column narrows the span.
    grid.GetExcludedExportColumns().AddTail(1);
    // With one column left the colspan attribute is dropped, not written as 1.
    EXPECT_NE(std::wstring::npos, Html().find(L"  <TD rowspan=\"3\">10</TD>"));
    grid.GetExcludedExportColumns().RemoveAll();
    // The text has every cell, each with the value it shows: the area's.
    CString strText;
    // The corners are given in reverse, left 1 to right 0 and top 2 to bottom 1, and still mean
    // columns 0 to 1 of rows 1 to 2.
    grid.ExportRangeToText(strText, CZaraGridRange(1, 2, 0, 1), CZaraGridCtrl::ExportTab);
    EXPECT_EQ(L"10\t10\r\n10\t10", std::wstring((LPCWSTR)strText));
    strText.Empty();
    grid.ExportRangeToText(strText, CZaraGridRange(2, 2, 1, 3), CZaraGridCtrl::ExportTab);
    EXPECT_EQ(L"10\t22\r\n10\t32", std::wstring((LPCWSTR)strText));
}

TEST_F(GridExport, HiddenRowsAndEmptyCellsAndRangesOutsideTheList)
{
    CZaraGridRow* pParent = Add(L"p", L"q");
    pParent->AllowSubItems(TRUE);
    CZaraGridRow* pChild = grid.CreateRow(2);
    pChild->GetItem(0)->SetValue(COleVariant(L"child"), FALSE);
    pParent->AddSubItem(pChild, FALSE);
    Add(L"", L"");
    grid.AdjustLayout();
    pParent->Expand(FALSE);
    // The collapsed child adds no line, and the row of two empty cells is just its separator.
    EXPECT_EQ(L"p\tq\r\n\t", Text(CZaraGridCtrl::ExportTab));
    const std::wstring strHtml = Html();
    EXPECT_EQ(std::wstring::npos, strHtml.find(L"child"));
    EXPECT_NE(std::wstring::npos, strHtml.find(L"  <TD>&nbsp;</TD>\r\n  <TD>&nbsp;</TD>"));
    // One empty column writes no line for its row.
    CString strText;
    grid.ExportRangeToText(strText, CZaraGridRange(0, 2, 0, 2), CZaraGridCtrl::ExportTab);
    EXPECT_TRUE(strText.IsEmpty());
    // Positions past the list: the frame and the header only.
    CString strOut;
    // Columns 0 to 1 exist but rows 5 to 9 do not, so no TD is written.
    grid.ExportRangeToHTML(strOut, CZaraGridRange(0, 5, 1, 9), 0);
    EXPECT_EQ(L"<TABLE BORDER=1>\r\n <TR>\r\n  <TH>A</TH>\r\n  <TH>B</TH>\r\n</TR>\r\n</TABLE>\r\n",
              std::wstring((LPCWSTR)strOut));
}

}  // namespace
