// The grid's cells written as an HTML table or as separated text.
#include "CZaraGridCtrl.h"

#include "CZaraGridMergedCells.h"

#include <set>

namespace grid_export_impl {

const wchar_t kLineBreak[] = L"\r\n";

// Copies the list into a set, so a column listed twice counts once and the test made for each cell
// need not walk the list.
std::set<int> Excluded(const CList<int, int>& list)
{
    std::set<int> columns;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        columns.insert(list.GetNext(pos));
    return columns;
}

// Builds one CSS declaration: L"color" with RGB(255, 128, 0) gives "color:#ff8000;". The closing
// semicolon lets several be joined as they are.
CString HexColor(LPCWSTR lpszName, COLORREF clr)
{
    CString str;
    str.Format(L"%s:#%02x%02x%02x;", lpszName, GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return str;
}

}  // namespace grid_export_impl

namespace {

// The whole list shown, over the visible columns.
CZaraGridRange WholeGridRange(const CZaraGridColumnsInfo& columns, int nRows)
{
    // Both ends of a range are inclusive and rows count from 0, so 10 rows give 0 to 9.
    return CZaraGridRange(columns.GetFirstVisibleColumn(), 0, columns.GetLastVisibleColumn(), nRows - 1);
}

}  // namespace

void CZaraGridCtrl::ExportToHTML(CString& strHTML, DWORD dwFlags)
{
    ExportRangeToHTML(strHTML, WholeGridRange(m_Columns, GetDisplayedRowCount()), dwFlags);
}

void CZaraGridCtrl::ExportToText(CString& strText, DWORD dwFlags)
{
    ExportRangeToText(strText, WholeGridRange(m_Columns, GetDisplayedRowCount()), dwFlags);
}

// Appends to strHTML and keeps what the caller already had there. The heading row comes first,
// then the walk over the rows fills the table through the two callbacks below.
void CZaraGridCtrl::ExportRangeToHTML(CString& strHTML, const CZaraGridRange& rangeIn, DWORD dwFlags)
{
    using grid_export_impl::kLineBreak;
    const std::set<int> excluded = grid_export_impl::Excluded(m_lstExcludedExportColumns);
    CZaraGridRange range = rangeIn;
    range.Normalize();
    strHTML += L"<TABLE BORDER=1>";
    strHTML += kLineBreak;
    CString strCells;
    ForEachColumnInRange(range, [&](int nColumn, const CZaraGridRange&) {
        if (excluded.count(nColumn) == 0)
            strCells += L"  <TH>" + GetColumnName(nColumn) + L"</TH>" + kLineBreak;
    });
    strHTML += CString(L" <TR>") + kLineBreak + strCells + L"</TR>" + kLineBreak;

    CString strRow;
    // The callbacks share strRow by reference: this one gathers the cells of a row, and onRowEnd
    // wraps them in a TR and empties the string for the next row.
    const auto onItem = [&](CZaraGridItem* pItem, const CZaraGridRange&) {
        if (excluded.count(pItem->GetColumnId()) != 0)
            return;
        int nColSpan = 0, nRowSpan = 0;
        CZaraGridRange merged;
        if (pItem->GetMergedRange(merged)) {
            // The area is written once, as its top-left cell.
            const CZaraGridRow* pRow = pItem->GetParentRow();
            if (pRow == nullptr || pRow->GetRowId() != merged.m_nTop || pItem->GetColumnId() != merged.m_nLeft)
                return;
            // Both edges belong to the area: rows 3 to 5 give 5 - 3 + 1 = 3.
            nRowSpan = merged.m_nBottom - merged.m_nTop + 1;
            if (merged.m_nLeft != merged.m_nRight)
                ForEachColumnInRange(merged, [&](int nColumn, const CZaraGridRange&) {
                    // Excluded columns get no TD, so they must not widen the span: an area over
                    // columns 2, 3 and 4 with 3 excluded gives 2.
                    nColSpan += excluded.count(nColumn) == 0 ? 1 : 0;
                });
        }
        CString strStyle;
        // A colour of -1 means the cell has none of its own, and no style is written for it even
        // when the flag asks for colours.
        if (pItem->GetTextColor() != (COLORREF)-1 && (dwFlags & ExportTextColor) != 0)
            strStyle += grid_export_impl::HexColor(L"color", pItem->GetTextColor());
        if (pItem->GetBackgroundColor() != (COLORREF)-1 && (dwFlags & ExportBackColor) != 0)
            strStyle += grid_export_impl::HexColor(L"background-color", pItem->GetBackgroundColor());
        CString strTag = L"<TD";
        CString strPart;
        // Spans of 0 (not merged, or merged in the other direction only) and 1 need no attribute,
        // since one cell is the HTML default.
        if (nColSpan > 1) {
            strPart.Format(L" colspan=\"%d\"", nColSpan);
            strTag += strPart;
        }
        if (nRowSpan > 1) {
            strPart.Format(L" rowspan=\"%d\"", nRowSpan);
            strTag += strPart;
        }
        if (!strStyle.IsEmpty()) {
            strPart.Format(L" style=\"%s\"", (LPCWSTR)strStyle);
            strTag += strPart;
        }
        strRow += L"  " + strTag + L">" + pItem->GetHTMLText() + L"</TD>" + kLineBreak;
    };
    const auto onRowEnd = [&](CZaraGridRow*, const CZaraGridRange&) {
        if (!strRow.IsEmpty())
            strHTML += CString(L" <TR>") + kLineBreak + strRow + L" </TR>" + kLineBreak;
        // Without this the next row would repeat the cells of this one.
        strRow.Empty();
    };
    ForEachRowInRange(range, nullptr, onItem, onRowEnd);
    strHTML += L"</TABLE>";
    strHTML += kLineBreak;
}

// Appends one row straight from its items, by index. Column exclusions, merged areas and colours
// play no part here, unlike in the range export.
void CZaraGridCtrl::ExportRowToHTML(CZaraGridRow* pRow, CString& strHTML, DWORD dwFlags)
{
    using grid_export_impl::kLineBreak;
    if (pRow == nullptr)
        return;
    CString strRow;
    for (int i = 0; i < pRow->GetItemCount(); i++)
        if (CZaraGridItem* pItem = pRow->GetItem(i))
            strRow += L"  <TD>" + pItem->GetHTMLText() + L"</TD>" + kLineBreak;
    if (!strRow.IsEmpty())
        strHTML += CString(L" <TR>") + kLineBreak + strRow + L" </TR>" + kLineBreak;
}

void CZaraGridCtrl::EscapeHTML(CString& strText)
{
    strText.Replace(L"<", L"&lt;");
    strText.Replace(L">", L"&gt;");
}

void CZaraGridCtrl::ExportRangeToText(CString& strText, const CZaraGridRange& rangeIn, DWORD dwFlags)
{
    const std::set<int> excluded = grid_export_impl::Excluded(m_lstExcludedExportColumns);
    const CString strSeparator = GetTextSeparator(dwFlags);
    CZaraGridRange range = rangeIn;
    range.Normalize();
    if ((dwFlags & ExportHeader) != 0) {
        CString strLine;
        ForEachColumnInRange(range, [&](int nColumn, const CZaraGridRange&) {
            if (excluded.count(nColumn) != 0)
                return;
            CString strCaption = GetColumnName(nColumn);
            QuoteCSVText(strCaption, dwFlags);
            if (!strLine.IsEmpty())
                strLine += strSeparator;
            strLine += strCaption;
        });
        strText += strLine;
    }
    // Row text and the first-cell flag are shared by both callbacks, and onRowEnd resets the two
    // together.
    CString strRow;
    BOOL bFirst = TRUE;
    const auto onItem = [&](CZaraGridItem* pItem, const CZaraGridRange&) {
        if (excluded.count(pItem->GetColumnId()) != 0)
            return;
        CString strCell = pItem->FormatItem();
        QuoteCSVText(strCell, dwFlags);
        // A flag is used because strRow stays empty after an empty first cell: an empty cell and
        // "b" with the separator ";" must give ";b", not "b".
        if (!bFirst)
            strRow += strSeparator;
        strRow += strCell;
        bFirst = FALSE;
    };
    const auto onRowEnd = [&](CZaraGridRow*, const CZaraGridRange&) {
        if (!strRow.IsEmpty()) {
            // The break goes before a row, not after it, so the text does not end in one. It also
            // parts the first row from the header or from text the caller passed in.
            if (!strText.IsEmpty())
                strText += grid_export_impl::kLineBreak;
            strText += strRow;
        }
        strRow.Empty();
        bFirst = TRUE;
    };
    ForEachRowInRange(range, nullptr, onItem, onRowEnd);
}

// Changes the text in place, and only for CSV. For example, a"b becomes a""b and then "a""b".
void CZaraGridCtrl::QuoteCSVText(CString& strText, DWORD dwFlags)
{
    if ((dwFlags & ExportCSV) == 0)
        return;
    // Inner quotes are doubled before the outer pair is added; the other way round, the outer pair
    // would be doubled too.
    strText.Replace(L"\"", L"\"\"");
    if (strText.FindOneOf(L";,\"\n") >= 0)
        strText = L"\"" + strText + L"\"";
}

CString CZaraGridCtrl::GetTextSeparator(DWORD dwFlags)
{
    // CSV wins when both flags are set. With neither, the separator is empty and the cells of a
    // row follow each other directly.
    if ((dwFlags & ExportCSV) != 0)
        return m_strTextSeparator;
    return (dwFlags & ExportTab) != 0 ? CString(L"\t") : CString();
}
