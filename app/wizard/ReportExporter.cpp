/*
 * Builds an HTML report from a grid as one UTF-8 string in memory and writes it to disk with a
 * single call. SaveReportCommand asks for a name, fills in the exporter and hands it to
 * ExportReportHtml, which opens the file, appends the headings and then one table row per entry of
 * the grid's row list. The header and row writers walk the same column list with the same filter,
 * so captions and cells line up. Text after the byte-order mark goes through AppendText, where
 * encoding and line ends are handled.
 */
#include "ReportExporter.h"

#include "CZaraAliveCheck.h"

#include <afxdlgs.h>
#include <commdlg.h>

#include <vector>

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "WizardSeams.h"

ReportExporter::ReportExporter() : pGrid(nullptr), columns(10), subHeadings(10) {}

namespace wizard {

namespace {

const char kSeparator[] = "\n\r";
const wchar_t kEmptyCell[] = L"&nbsp;";
// Characters of the save dialog's name buffer.
const DWORD kSaveNameSize = 510;

// A piece as the file receives it: UTF-8, each line feed as CR LF.
void AppendText(std::string& file, const CString& text)
{
    // The explicit length keeps the terminating null out of the count and so out of the file. Zero
    // has to return early, because WideCharToMultiByte treats a length of 0 as an error.
    const int nChars = text.GetLength();
    if (nChars == 0)
        return;
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, text, nChars, nullptr, 0, nullptr, nullptr);
    std::string utf8((size_t)nBytes, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, nChars, &utf8[0], nBytes, nullptr, nullptr);
    // Going byte by byte is sound here: in UTF-8 the value of a line feed never occurs inside a
    // longer sequence.
    for (char c : utf8) {
        if (c == '\n')
            file += '\r';
        file += c;
    }
}

void AppendPiece(std::string& file, const CString& text)
{
    AppendText(file, text);
    AppendText(file, CString(kSeparator));
}

CString CellHtml(const CZaraGridItem* pItem)
{
    CString text;
    if (pItem) {
        const COleVariant& value = pItem->GetValue();
        if (value.vt == VT_BSTR)
            text = value.bstrVal ? value.bstrVal : L"";
        else if (value.vt == VT_I4)
            text.Format(L"%d", (int)value.lVal);
    }
    // The placeholder bypasses EscapeHtml, which would turn it into "&amp;nbsp;" and make it show
    // as text. A null item, an empty string and a value that is neither VT_BSTR nor VT_I4 all end
    // up with it.
    return text.IsEmpty() ? CString(kEmptyCell) : EscapeHtml(text);
}

bool HasColumns(const ReportExporter& exporter)
{
    return exporter.pGrid && exporter.pGrid->GetColumnCount() > 0;
}

CString SystemReason(DWORD error)
{
    CString reason = afx::SystemErrorText(error);
    // Trimmed before the test, so that a text of nothing but line breaks also falls back to the
    // error number.
    reason.TrimRight();
    if (reason.IsEmpty())
        reason.Format(L"Error %lu.", error);
    return reason;
}

CString NamePart(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

bool PathExists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CString EscapeHtml(const CString& text)
{
    CString result = text;
    // Has to be the first replacement: run after the others it would escape their ampersands too,
    // and "<" would come out as "&amp;lt;" instead of "&lt;".
    result.Replace(L"&", L"&amp;");
    result.Replace(L"<", L"&lt;");
    result.Replace(L">", L"&gt;");
    result.Replace(L"\"", L"&quot;");
    return result;
}

CString ReportTargetHeading(const CString& targetPath)
{
    CString heading = L"Target NSF File Name: <<TPST>>";
    heading.Replace(L"<<TPST>>", EscapeHtml(targetPath));
    return heading;
}

CString ReportFileName(const CString& chosenName)
{
    // The last dot of the whole string counts, even one in a folder name: "C:\v1.2\report" gives
    // the extension "2\report", which is not "html", so ".html" is added as it should be. "a.HTML"
    // stays as it is, and "a.htm" becomes "a.htm.html".
    const int dot = chosenName.ReverseFind(L'.');
    CString extension = dot > 0 ? chosenName.Mid(dot + 1) : CString();
    extension.MakeLower();
    return extension == L"html" ? chosenName : chosenName + L".html";
}

void WriteReportHeader(std::string& file, const ReportExporter& exporter)
{
    if (!HasColumns(exporter))
        return;
    const int nColumns = exporter.pGrid->GetColumnCount();
    AppendPiece(file, L"<table border=1>");
    AppendPiece(file, L"<tr>");
    for (POSITION pos = exporter.columns.GetHeadPosition(); pos;) {
        const int nColumn = exporter.columns.GetNext(pos);
        // Indexes the grid does not have are passed over: with three columns, the list 2, 5, 0
        // yields columns 2 and 0. WriteReportRow must keep the same test, or cells would slip
        // under the wrong captions.
        if (nColumn < 0 || nColumn >= nColumns)
            continue;
        const CString caption = exporter.pGrid->GetColumnName(nColumn);
        AppendPiece(file, L"<th><strong>" + (caption.IsEmpty() ? CString(kEmptyCell) : EscapeHtml(caption)) +
                              L"</strong></th>");
    }
    AppendPiece(file, L"</tr>");
}

void WriteReportRow(const ReportExporter& exporter, std::string& file, int nRow)
{
    if (!HasColumns(exporter))
        return;
    const int nColumns = exporter.pGrid->GetColumnCount();
    // The row list, not the shown rows: a grouped grid shows a band row per
    // group and hides the rows of a closed band, and neither may change what
    // the report holds.
    const CZaraGridRow* pRow = exporter.pGrid->GetListRow(nRow);
    AppendPiece(file, L"<tr>");
    // Marks the first cell written, not the first list entry: when the list starts with an index
    // that is skipped, the next valid column still gets the padded style.
    bool bFirst = true;
    for (POSITION pos = exporter.columns.GetHeadPosition(); pos;) {
        const int nColumn = exporter.columns.GetNext(pos);
        if (nColumn < 0 || nColumn >= nColumns)
            continue;
        // A missing row still yields a full table row, each cell holding the placeholder.
        const CString cell = CellHtml(pRow ? pRow->GetItem(nColumn) : nullptr);
        AppendPiece(file, (bFirst ? CString(L"<td style = \"padding-left:10px\">") : CString(L"<td align=\"center\">")) +
                              cell + L"</td>");
        bFirst = false;
    }
    AppendPiece(file, L"</tr>");
}

bool ExportReportHtml(const ReportExporter& exporter, CString* pError)
{
    // Opened before anything is built, so a file that cannot be created
    // leaves nothing behind.
    HANDLE hFile = ::CreateFileW(exporter.targetPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        if (pError)
            *pError = SystemReason(::GetLastError());
        return false;
    }
    std::string file = "\xEF\xBB\xBF";
    AppendPiece(file, L"<HTML>");
    AppendPiece(file, L"<body>");
    if (!exporter.heading.IsEmpty())
        AppendPiece(file, L"<h2 align=\"center\">" + exporter.heading + L"</h2>");
    for (POSITION pos = exporter.subHeadings.GetHeadPosition(); pos;)
        AppendPiece(file, L"<h3>" + exporter.subHeadings.GetNext(pos) + L"</h3>");
    const int nRows = exporter.pGrid ? exporter.pGrid->GetRowCount() : 0;
    for (int nRow = 0; nRow < nRows && HasColumns(exporter); ++nRow) {
        if (nRow == 0)
            WriteReportHeader(file, exporter);
        WriteReportRow(exporter, file, nRow);
    }
    // Closed whenever there are columns, also when no row opened the table.
    if (HasColumns(exporter))
        AppendPiece(file, L"</table>");
    AppendText(file, L"</body>");

    DWORD written = 0;
    // WriteFile can succeed with fewer bytes than asked for, so the count is compared as well.
    const BOOL bWritten = ::WriteFile(hFile, file.data(), (DWORD)file.size(), &written, nullptr) &&
                          written == (DWORD)file.size();
    // Taken before CloseHandle, which may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    ::CloseHandle(hFile);
    if (!bWritten) {
        if (pError)
            *pError = SystemReason(error);
        return false;
    }
    return true;
}

BOOL SaveReportCommand(CWnd* pOwner, CZaraGridCtrl* pGrid, const CString& heading, ReportExporter& exporter)
{
    // The dialog asks before an existing name is replaced; a name that does
    // not exist yet is what a new report has.
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, L"HTML File(*.html)|*.html||",
                       pOwner);
    // Stands in for the dialog's own name buffer, so it must outlive DoModal. The zero fill makes
    // the dialog open without a suggested name.
    std::vector<wchar_t> name(kSaveNameSize, L'\0');
    dialog.m_ofn.lpstrFile = name.data();
    dialog.m_ofn.nMaxFile = kSaveNameSize;
    // The dialog's and the question's loops may run a close of the window
    // that owns the grid: nothing of either is read once one is gone.
    const CZaraAliveCheck ownerAlive(pOwner);
    const CZaraAliveCheck gridAlive(pGrid);
    // The order matters: DoModal runs first, and the two checks then tell what happened to the
    // windows while it ran.
    if (dialog.DoModal() != IDOK || name[0] == L'\0' || ownerAlive.IsGone() || gridAlive.IsGone())
        return FALSE;
    const CString approved(name.data());
    const CString path = ReportFileName(approved);
    const HWND hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    // The dialog's own prompt covered only the name as it was typed. If "status" was chosen and
    // becomes "status.html", nobody has yet been asked about replacing that second file.
    if (path != approved && PathExists(path)) {
        const CString question = NamePart(path) + L" already exists. Do you want to replace it?";
        if (AfxShowMessageBox(hOwner, question, L"Confirmation", MB_YESNO) != IDYES || ownerAlive.IsGone() ||
            gridAlive.IsGone())
            return FALSE;
    }

    // These fields stay set after the call, whatever its result, so the exporter goes on pointing
    // at the grid and must not be used for another export once the grid is gone.
    exporter.heading = heading;
    exporter.pGrid = pGrid;
    exporter.targetPath = path;
    if (path.IsEmpty() || !pGrid)
        return FALSE;
    CString reason;
    if (!ExportReportHtml(exporter, &reason)) {
        AfxShowMessageBox(hOwner, L"The report could not be saved as " + path + L".\n" + reason, L"Export Report",
                          MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // The answer only decides whether the report is opened; the file is already written, so the
    // result is TRUE either way.
    if (AfxShowMessageBox(hOwner, L"Report saved successfully in HTML format.\n\rDo you want to open report?",
                          L"Confirmation", MB_YESNO) == IDYES)
        ShellLaunch(hOwner, L"open", path);
    return TRUE;
}

}  // namespace wizard
