/*
 * Checks the HTML report from the grid's cells to the bytes on disk, then the save command around
 * it, and last the conversion of a variant to text. The fixture builds a hidden window with an
 * eight-column grid, and the tests fill in rows, export them and read the file back. For the save
 * command, hooks replace the file dialog and the shell launch, and recorded message boxes supply
 * the answers. The hooks talk to the tests through globals at namespace level, so a test sets the
 * file name before it runs the command and inspects what was recorded afterwards.
 */
#include <afxdlgs.h>
#include <commdlg.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraReportCtrl.h"
#include "ReportExporter.h"
#include "VariantText.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace report_test_unit {

using namespace wizardtest;

namespace {

// Opened in binary mode so that carriage returns and the byte order mark arrive unchanged. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id keeps test processes running side by side off each other's files: "golden.html"
// in process 1234 becomes "wizard-report-1234-golden.html" in the temp folder.
std::wstring TempName(const wchar_t* stem)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"wizard-report-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + stem;
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The save dialog answers with this name (or is cancelled when empty) and
// records what it was given.
std::wstring g_saveName;
// The flags, filter and size are written only when the dialog is answered with OK, and SetUp does
// not reset them, so they are meaningful only after an accepted dialog.
DWORD g_saveFlags = 0;
std::wstring g_saveFilter;
DWORD g_saveMax = 0;
// Counts cancelled dialogs too, which is how a test tells a cancelled dialog from one that never
// opened.
int g_dialogs = 0;

INT_PTR CALLBACK AnswerSaveDialog(CCommonDialog* pDialog)
{
    CFileDialog* pFile = dynamic_cast<CFileDialog*>(pDialog);
    ++g_dialogs;
    // An open dialog, or a common dialog of another kind, is cancelled as well, so a command that
    // asks with the wrong dialog cannot succeed.
    if (!pFile || pFile->m_bOpenFileDialog || g_saveName.empty())
        return IDCANCEL;
    g_saveFlags = pFile->m_ofn.Flags;
    g_saveMax = pFile->m_ofn.nMaxFile;
    g_saveFilter.clear();
    // The filter is a run of null-terminated strings closed by an empty one. Each step skips a
    // string and its terminator, and the parts are joined with bars, giving "HTML
    // File(*.html)|*.html|".
    for (const wchar_t* p = pFile->m_ofn.lpstrFilter; p && *p; p += wcslen(p) + 1)
        g_saveFilter += std::wstring(p) + L"|";
    // The dialog hands its result back through the caller's own buffer, so the name is written
    // there, bounded by the size the caller gave.
    wcscpy_s(pFile->m_ofn.lpstrFile, pFile->m_ofn.nMaxFile, g_saveName.c_str());
    return IDOK;
}

std::vector<std::wstring> g_launched;

// Marks parameters and a directory only when they are passed. A record of exactly "open" and the
// path therefore proves that both were null.
HINSTANCE RecordLaunch(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory)
{
    g_launched.push_back(std::wstring(verb) + L" " + file + (parameters ? L" +p" : L"") + (directory ? L" +d" : L""));
    // ShellExecute signals success with a value above 32, so 42 reads as a launch that worked.
    return (HINSTANCE)42;
}

// Gives each test a fresh grid and an exporter with its columns chosen, and swaps the dialog and
// launch hooks in for the length of the test.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"report host", WS_POPUP, CRect(0, 0, 700, 400),
                                  nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 680, 380), &host, 1));
        // Column 0, the source file name, gets no width. It is also left out of the exporter's
        // list below, which takes columns 1 to 7.
        for (int i = 0; i < 8; ++i)
            grid.InsertColumn(i, kColumns[i], i == 0 ? 0 : 80);
        for (int column = 1; column <= 7; ++column)
            exporter.columns.AddTail(column);
        m_previousDialog = AfxSetCommonDialogHook(&AnswerSaveDialog);
        m_previousLaunch = wizard::SetShellLauncher(&RecordLaunch);
        // An empty name means that the dialog cancels unless a test sets one.
        g_saveName.clear();
        g_dialogs = 0;
        g_launched.clear();
    }
    void TearDown() override
    {
        AfxSetCommonDialogHook(m_previousDialog);
        wizard::SetShellLauncher(m_previousLaunch);
        // Deletes the tracked files even when the test failed half way; a name that was never
        // written simply fails to delete.
        for (const std::wstring& file : m_files)
            ::DeleteFileW(file.c_str());
        grid.DestroyWindow();
        host.DestroyWindow();
        Pump();
    }
    // Returns the path it records, so a name can be registered for deletion in the same expression
    // that uses it.
    std::wstring Track(const std::wstring& path)
    {
        m_files.push_back(path);
        return path;
    }
    // A row of eight cells: strings, with integers where given as "#n".
    void AddRow(const std::vector<const wchar_t*>& cells)
    {
        CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
        // Cells go in by position, so a row must not have more cells than the grid has columns.
        for (int i = 0; i < (int)cells.size(); ++i) {
            const std::wstring cell = cells[i];
            // "#12" is stored as the integer 12, while a lone "#" is too short to match and stays
            // text.
            if (cell.size() > 1 && cell[0] == L'#')
                pRow->GetItem(i)->SetValue(COleVariant((long)_wtoi(cell.c_str() + 1), VT_I4), FALSE);
            else
                pRow->GetItem(i)->SetValue(COleVariant(cells[i]), FALSE);
        }
        grid.AddRow(pRow, FALSE);
    }
    void AddStatusRows()
    {
        AddRow({L"a.nsf", L"Inbox", L"Inbox", L"#12", L"#12", L"#0", L"#0", L"Done"});
        AddRow({L"a.nsf", L"Drafts", L"Drafts", L"#3", L"#2", L"#1", L"#0", L"Done"});
        // Only the hidden column has text here, so every exported cell of this row is empty.
        AddRow({L"b.nsf", L"", L"", L"", L"", L"", L"", L""});
    }

    static const wchar_t* const kColumns[8];
    CWnd host;
    CZaraReportCtrl grid;
    ReportExporter exporter;
    std::vector<std::wstring> m_files;
    AFX_COMMONDIALOG_HOOK m_previousDialog = nullptr;
    wizard::PFN_SHELL_LAUNCH m_previousLaunch = nullptr;
};

// The order matches the cells passed to AddRow and the column numbers the exporter is given.
const wchar_t* const ReportTest::kColumns[8] = {L"NSF Name",      L"Source Folder",  L"Target Folder",
                                                L"Item Count",    L"Processed Items", L"Filtered Items",
                                                L"Failed Items",  L"Status"};

// The report ends its pieces with CR LF CR, not a plain line break. A macro, unlike a constant,
// can be joined to the neighbouring literals at compile time.
#define SEP "\r\n\r"

TEST_F(ReportTest, WritesTheGoldenBytesForAStatusGrid)
{
    // Rows grouped by the hidden source column, as the status page shows them.
    grid.GetColumnsInfo().InsertGroupColumn(0, 0);
    AddStatusRows();
    exporter.pGrid = &grid;
    exporter.heading = L"Join NSF Files Report : Sat 12/12/2026 06:30 PM";
    exporter.subHeadings.AddTail(wizard::ReportTargetHeading(L"C:\\out\\Kavrel_Join.nsf"));
    exporter.targetPath = Track(TempName(L"golden.html")).c_str();

    ASSERT_TRUE(wizard::ExportReportHtml(exporter));

    // Column 0 appears nowhere, and neither does a row for the grouping. The first exported cell
    // of a row is indented and the others are centred, and an empty cell becomes a non-breaking
    // space. The text ends right after the closing body tag, with no separator behind it.
    const std::string expected =
        "\xEF\xBB\xBF"
        "<HTML>" SEP "<body>" SEP
        "<h2 align=\"center\">Join NSF Files Report : Sat 12/12/2026 06:30 PM</h2>" SEP
        "<h3>Target NSF File Name: C:\\out\\Kavrel_Join.nsf</h3>" SEP
        "<table border=1>" SEP "<tr>" SEP
        "<th><strong>Source Folder</strong></th>" SEP "<th><strong>Target Folder</strong></th>" SEP
        "<th><strong>Item Count</strong></th>" SEP "<th><strong>Processed Items</strong></th>" SEP
        "<th><strong>Filtered Items</strong></th>" SEP "<th><strong>Failed Items</strong></th>" SEP
        "<th><strong>Status</strong></th>" SEP "</tr>" SEP
        "<tr>" SEP "<td style = \"padding-left:10px\">Inbox</td>" SEP "<td align=\"center\">Inbox</td>" SEP
        "<td align=\"center\">12</td>" SEP "<td align=\"center\">12</td>" SEP "<td align=\"center\">0</td>" SEP
        "<td align=\"center\">0</td>" SEP "<td align=\"center\">Done</td>" SEP "</tr>" SEP
        "<tr>" SEP "<td style = \"padding-left:10px\">Drafts</td>" SEP "<td align=\"center\">Drafts</td>" SEP
        "<td align=\"center\">3</td>" SEP "<td align=\"center\">2</td>" SEP "<td align=\"center\">1</td>" SEP
        "<td align=\"center\">0</td>" SEP "<td align=\"center\">Done</td>" SEP "</tr>" SEP
        "<tr>" SEP "<td style = \"padding-left:10px\">&nbsp;</td>" SEP "<td align=\"center\">&nbsp;</td>" SEP
        "<td align=\"center\">&nbsp;</td>" SEP "<td align=\"center\">&nbsp;</td>" SEP
        "<td align=\"center\">&nbsp;</td>" SEP "<td align=\"center\">&nbsp;</td>" SEP
        "<td align=\"center\">&nbsp;</td>" SEP "</tr>" SEP
        "</table>" SEP "</body>";
    EXPECT_EQ(expected, ReadBytes(exporter.targetPath.GetString()));
}

TEST_F(ReportTest, EscapesEveryTextFromTheGridAndTheTarget)
{
    // Text that already looks escaped is escaped again, so "&lt;" turns into "&amp;lt;" and
    // displays as it was typed. A lone line feed comes out as CR LF, and other characters are
    // written as UTF-8.
    struct Case {
        const wchar_t* text;
        const char* html;
    } cases[] = {
        {L"R&D", "R&amp;D"},
        {L"<script>", "&lt;script&gt;"},
        {L"say \"hi\"", "say &quot;hi&quot;"},
        {L"&lt;", "&amp;lt;"},
        {L"Caf\u00e9 \u65e5\u672c", "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
        {L"two\nlines", "two\r\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(W(c.text));
        // The text under test is also a column header, so rows and columns are rebuilt for each
        // case.
        grid.RemoveAll();
        grid.DeleteAllColumns();
        grid.InsertColumn(0, L"NSF Name", 0);
        grid.InsertColumn(1, c.text, 80);
        AddRow({L"x.nsf", c.text});
        // A new exporter each time, since its column and sub-heading lists are appended to and
        // would otherwise carry over from the last case.
        ReportExporter one;
        one.columns.AddTail(1);
        one.pGrid = &grid;
        // This path is only heading text and is never opened, so it may hold characters that no
        // file name allows. The file written is the one in targetPath.
        one.subHeadings.AddTail(wizard::ReportTargetHeading(CString(L"C:\\") + c.text + L".nsf"));
        one.targetPath = Track(TempName(L"escape.html")).c_str();
        ASSERT_TRUE(wizard::ExportReportHtml(one));
        const std::string bytes = ReadBytes(one.targetPath.GetString());
        const std::string html = c.html;
        // The same text is looked for in all three places it can enter the page: the header cell,
        // the data cell and the heading above the table.
        EXPECT_NE(std::string::npos, bytes.find("<th><strong>" + html + "</strong></th>"));
        EXPECT_NE(std::string::npos, bytes.find("<td style = \"padding-left:10px\">" + html + "</td>"));
        EXPECT_NE(std::string::npos, bytes.find("<h3>Target NSF File Name: C:\\" + html + ".nsf</h3>"));
    }
}

// Columns without rows open no table but still close one; rows without
// columns write neither.
TEST_F(ReportTest, AGridWithoutRowsClosesATableAndOneWithoutColumnsWritesNone)
{
    exporter.heading = L"Heading";
    exporter.pGrid = &grid;
    exporter.targetPath = Track(TempName(L"norows.html")).c_str();
    ASSERT_TRUE(wizard::ExportReportHtml(exporter));
    EXPECT_EQ("\xEF\xBB\xBF<HTML>" SEP "<body>" SEP "<h2 align=\"center\">Heading</h2>" SEP "</table>" SEP "</body>",
              ReadBytes(exporter.targetPath.GetString()));

    // Rows without columns: no header, no rows, no closing tag.
    AddStatusRows();
    // Done after the rows are added, because AddRow sizes a row by the grid's column count. The
    // exporter still lists columns 1 to 7, so it is the grid's own lack of columns that leaves the
    // table out.
    grid.DeleteAllColumns();
    // An empty heading leaves out the whole h2 element. The second export goes to the same path
    // and must replace the first file's content.
    exporter.heading.Empty();
    ASSERT_TRUE(wizard::ExportReportHtml(exporter));
    EXPECT_EQ("\xEF\xBB\xBF<HTML>" SEP "<body>" SEP "</body>", ReadBytes(exporter.targetPath.GetString()));
}

TEST_F(ReportTest, AnUncreatableFileWritesNothingAndGivesTheReason)
{
    AddStatusRows();
    exporter.pGrid = &grid;
    // The folder is never created, so opening the file has to fail.
    exporter.targetPath = (TempName(L"no-such-folder") + L"\\r.html").c_str();
    CString reason;
    // The reason is an optional argument; the exports that are expected to succeed leave it out.
    EXPECT_FALSE(wizard::ExportReportHtml(exporter, &reason));
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_FALSE(Exists(exporter.targetPath.GetString()));
}

TEST_F(ReportTest, TheNameRuleAddsHtmlUnlessItIsThere)
{
    // The ending is compared without regard to case, and ".htm" does not count as ".html". A name
    // that is nothing but ".html" still gets the ending, and a dot in a folder name, as in
    // "a.b\report", is not taken for an extension.
    struct Case {
        const wchar_t* chosen;
        const wchar_t* written;
    } cases[] = {
        {L"C:\\r\\report", L"C:\\r\\report.html"},   {L"C:\\r\\report.htm", L"C:\\r\\report.htm.html"},
        {L"C:\\r\\report.HTML", L"C:\\r\\report.HTML"}, {L"report.html", L"report.html"},
        {L".html", L".html.html"},                     {L"a.b\\report", L"a.b\\report.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.written), W(wizard::ReportFileName(c.chosen))) << W(c.chosen);
}

TEST_F(ReportTest, SaveAsksBeforeReplacingTheFinalNameAndOffersToOpen)
{
    AddStatusRows();
    struct Case {
        const wchar_t* stem;
        const wchar_t* written;
        bool finalExists;
        int replaceAnswer;  // 0: no question expected
        bool writes;
    } cases[] = {
        {L"report", L"report.html", false, 0, true},
        {L"report", L"report.html", true, IDYES, true},
        {L"report", L"report.html", true, IDNO, false},
        {L"report.htm", L"report.htm.html", true, IDNO, false},
        {L"report.htm", L"report.htm.html", false, 0, true},
        // The dialog itself asked about the approved name.
        {L"report.HTML", L"report.HTML", true, 0, true},
    };
    // The question depends on whether the dialog saw the final name. For "report" it could not ask
    // about "report.html", so the command must; for "report.HTML" the name stays as chosen and no
    // second question comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const std::wstring chosen = TempName(c.stem);
        const std::wstring written = Track(TempName(c.written));
        ::DeleteFileW(written.c_str());
        // The temporary stream closes at the end of the statement, so the file is complete and
        // unlocked before the command runs. Its content later shows whether it was replaced.
        if (c.finalExists)
            std::ofstream(written.c_str(), std::ios::binary) << "old";
        g_saveName = chosen;
        g_launched.clear();
        MessageBoxRecorder boxes;
        // Answers are queued in the order the questions come: first the replacement, if one is
        // expected, then the offer to open.
        if (c.replaceAnswer)
            boxes.Answer(c.replaceAnswer);
        boxes.Answer(IDYES);

        ReportExporter command;
        // Only the columns are set here. The grid and heading are passed as arguments, and the
        // path comes from the dialog.
        command.columns.AddTail(1);
        EXPECT_EQ(c.writes, wizard::SaveReportCommand(&host, &grid, L"Heading", command) != FALSE);

        EXPECT_EQ(std::wstring(L"HTML File(*.html)|*.html|"), g_saveFilter);
        // The mask also covers OFN_FILEMUSTEXIST, so equality proves that flag is absent; with it,
        // a new report could not be named.
        EXPECT_EQ(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                  g_saveFlags & (OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
        EXPECT_EQ(510u, g_saveMax);
        // Index of the next box expected, which moves on only when a replacement question came
        // first.
        size_t next = 0;
        if (c.replaceAnswer) {
            ASSERT_LT(next, boxes.Boxes().size());
            // The question names the file without its folder.
            const std::wstring name = written.substr(written.rfind(L'\\') + 1);
            EXPECT_EQ(name + L" already exists. Do you want to replace it?", boxes.Boxes()[next].text);
            EXPECT_EQ(L"Confirmation", boxes.Boxes()[next].caption);
            EXPECT_EQ((UINT)MB_YESNO, boxes.Boxes()[next].type & MB_TYPEMASK);
            ++next;
        }
        const std::string bytes = ReadBytes(written);
        if (c.writes) {
            // Position 0 means that the file starts with the mark and the tag, so nothing of the
            // old content is left in front.
            EXPECT_EQ(0u, bytes.find("\xEF\xBB\xBF<HTML>"));
            ASSERT_EQ(next + 1, boxes.Boxes().size());
            EXPECT_EQ(L"Report saved successfully in HTML format.\n\rDo you want to open report?",
                      boxes.Boxes()[next].text);
            EXPECT_EQ(L"Confirmation", boxes.Boxes()[next].caption);
            ASSERT_EQ(1u, g_launched.size());
            EXPECT_EQ(L"open " + written, g_launched[0]);
        } else {
            // After a refusal the earlier file must still hold its old bytes.
            EXPECT_EQ(c.finalExists ? "old" : "", bytes);
            EXPECT_EQ(next, boxes.Boxes().size());
            EXPECT_TRUE(g_launched.empty());
        }
    }
}

TEST_F(ReportTest, SaveWritesNothingWhenCancelledAndNoOpenOnNo)
{
    AddStatusRows();
    MessageBoxRecorder boxes;
    ReportExporter command;
    // No name has been set since SetUp, so the dialog cancels; the command then fails without
    // showing a box.
    EXPECT_FALSE(wizard::SaveReportCommand(&host, &grid, L"Heading", command));
    EXPECT_EQ(1, g_dialogs);
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::wstring written = Track(TempName(L"no-open.html"));
    g_saveName = written;
    // The name already ends in ".html" and no such file exists yet, so the only question is the
    // offer to open, and this answers it.
    boxes.Answer(IDNO);
    // The command reports success because the file was saved; declining to open it does not count
    // as failure.
    EXPECT_TRUE(wizard::SaveReportCommand(&host, &grid, L"Heading", command));
    EXPECT_TRUE(Exists(written));
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_TRUE(g_launched.empty());
}

TEST_F(ReportTest, AnUnopenablePathIsReportedAndAsksNothingElse)
{
    AddStatusRows();
    const std::wstring path = TempName(L"missing-folder") + L"\\report.html";
    g_saveName = path;
    MessageBoxRecorder boxes;
    ReportExporter command;
    EXPECT_FALSE(wizard::SaveReportCommand(&host, &grid, L"Heading", command));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ((UINT)MB_OK, boxes.Boxes()[0].type & MB_TYPEMASK);
    EXPECT_NE(std::wstring::npos, boxes.Boxes()[0].text.find(path));
    // More than 30 characters beyond the path means that the message says something about the
    // failure and does not just name the file.
    EXPECT_GT(boxes.Boxes()[0].text.size(), path.size() + 30);
    EXPECT_TRUE(g_launched.empty());
    EXPECT_FALSE(Exists(path));
}

TEST(VariantToString, ChangesWhatItCanAndRaisesAnErrorOtherwise)
{
    EXPECT_EQ(L"text", W(engine::VariantToString(COleVariant(L"text"))));
    EXPECT_EQ(L"42", W(engine::VariantToString(COleVariant((long)42, VT_I4))));
    // An empty variant converts to an empty string and is not an error.
    EXPECT_EQ(L"", W(engine::VariantToString(COleVariant())));
    COleVariant array;
    // Setting the type and the array by hand passes the array to the variant, whose destructor
    // then frees it.
    array.vt = VT_ARRAY | VT_I4;
    array.parray = ::SafeArrayCreateVector(VT_I4, 0, 2);
    // The error is the coercion's own status code.
    VARIANT text;
    ::VariantInit(&text);
    // The expected code comes from making the same conversion directly, so no particular value is
    // written into the test.
    const HRESULT hr = ::VariantChangeType(&text, &array, 0, VT_BSTR);
    ::VariantClear(&text);
    ASSERT_TRUE(FAILED(hr));
    SCODE raised = S_OK;
    // If the conversion throws, the assignment never happens and this text survives.
    CString result = L"untouched";
    try {
        result = engine::VariantToString(array);
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(COleException)));
        raised = static_cast<COleException*>(e)->m_sc;
        // MFC exceptions are caught by pointer and have to be released through Delete.
        e->Delete();
    }
    // Without an exception, raised would still be S_OK and could not equal hr, which has just been
    // shown to be a failure code.
    EXPECT_EQ(hr, raised);
    EXPECT_EQ(L"untouched", W(result));
}

}  // namespace

}  // namespace report_test_unit
