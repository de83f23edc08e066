/*
 * Runs the wizard's status page with the real merge engine on small databases and checks the
 * closing message, the grid, the buttons and the exported report. A test describes its databases
 * with Mail or Contacts, Source writes them and lists them on the source page, and ShowStatusPage
 * goes to the status page. The merge works on its own thread but needs this thread's controls, so
 * a test must dispatch messages, as WaitForEnd does, for it to finish. Messages of the page go to
 * a recorder in the test, those of the engine to the fixture's hook. The Notes session has to be
 * started before a database can be written.
 */
#include <afxdlgs.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CDlgOptionsPage.h"
#include "CDlgSourcePage.h"
#include "CDlgStatusPage.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "LNTestHooks.h"
#include "NsfDescription.h"
#include "OptionRecord.h"
#include "SessionContext.h"
#include "TargetPath.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"
#include "ZaraMessageBox.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace status_page_test_unit {

using lnfixture::NsfDescription;
using namespace wizardtest;

namespace {

// Describes a mail database with the named folders and the given number of memos in each.
// Mail("a", {{"Inbox", 3}}) gives three memos with the subjects "a Inbox 0" to "a Inbox 2"; the
// tag keeps the memos of different sources apart. The folders are described in a pass of their
// own, before the documents that name them.
NsfDescription Mail(const std::string& tag, const std::vector<std::pair<std::string, int>>& folders)
{
    NsfDescription d;
    for (const auto& f : folders)
        d.Folder(f.first);
    for (const auto& f : folders)
        for (int i = 0; i < f.second; ++i)
            d.Document("Memo", {f.first}).Text("Subject", {tag + " " + f.first + " " + std::to_string(i)});
    return d;
}

// Two persons for each source, such as "Ann" and "Ann Jr", and a view with the same name and form
// as the one in the template that SetUp writes.
NsfDescription Contacts(const std::string& name)
{
    NsfDescription d;
    d.View("My Contacts", {"Person"});
    d.Document("Person").Text("FullName", {name});
    d.Document("Person").Text("FullName", {name + " Jr"});
    return d;
}

// Gives a cell's text in the form in which the report's cells are compared: strings as they are,
// whole numbers in decimal. A missing row, a missing item, a null string or a value of another
// type gives an empty text.
std::wstring CellText(CZaraGridRow* row, int column)
{
    CZaraGridItem* item = row ? row->GetItem(column) : nullptr;
    if (!item)
        return L"";
    const COleVariant& value = item->GetValue();
    if (value.vt == VT_BSTR)
        return value.bstrVal ? value.bstrVal : L"";
    if (value.vt == VT_I4)
        return std::to_wstring(value.lVal);
    return L"";
}

// Binary mode keeps line ends and UTF-8 bytes as written. A file that cannot be opened gives an
// empty string, so a missing report fails the searches that follow.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for a folder as well, since only the attributes are asked for.
bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring FromUtf8(const std::string& text)
{
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered before
    // the call. As the length is passed explicitly, the measured size holds no terminator.
    if (text.empty())
        return L"";
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide((size_t)n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), (int)text.size(), &wide[0], n);
    return wide;
}

// A cell of the report as the grid holds it: the escapes undone, "&nbsp;"
// for an empty text.
std::wstring CellFromHtml(std::string html)
{
    if (html == "&nbsp;")
        return L"";
    // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and undoing "&amp;"
    // first would turn it into "<". Each search goes on one character past the last replacement,
    // so an ampersand just written is not read as the start of another escape.
    const std::pair<const char*, const char*> escapes[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& e : escapes)
        for (size_t at = html.find(e.first); at != std::string::npos; at = html.find(e.first, at + 1))
            html.replace(at, strlen(e.first), e.second);
    return FromUtf8(html);
}

// The report's data rows, each a list of cell texts (the header row left out).
std::vector<std::vector<std::wstring>> ReportRows(const std::string& bytes)
{
    std::vector<std::vector<std::wstring>> rows;
    for (size_t at = bytes.find("<tr>"); at != std::string::npos; at = bytes.find("<tr>", at + 1)) {
        const size_t end = bytes.find("</tr>", at);
        const std::string row = bytes.substr(at, end - at);
        // The header row is told from data rows by its "<th>" cells.
        if (row.find("<th>") != std::string::npos)
            continue;
        std::vector<std::wstring> cells;
        // The search leaves the tag open because it may carry attributes; the text starts after
        // the next ">". A closing "</td>" does not match, having a slash after the bracket.
        for (size_t td = row.find("<td"); td != std::string::npos; td = row.find("<td", td + 1)) {
            const size_t open = row.find('>', td) + 1;
            cells.push_back(CellFromHtml(row.substr(open, row.find("</td>", open) - open)));
        }
        rows.push_back(cells);
    }
    return rows;
}

// The answer AnswerSave gives, to be set before the export runs. The tests leave out the extension
// and read the file back with ".html" added.
std::wstring g_reportPath;

// Plays the user at the save dialog by writing the path into the dialog's own buffer. Another kind
// of dialog is cancelled.
INT_PTR CALLBACK AnswerSave(CCommonDialog* pDialog)
{
    CFileDialog* pFile = dynamic_cast<CFileDialog*>(pDialog);
    if (!pFile)
        return IDCANCEL;
    wcscpy_s(pFile->m_ofn.lpstrFile, pFile->m_ofn.nMaxFile, g_reportPath.c_str());
    return IDOK;
}

// The clock of the export test. Years count from 1900 and months from 0, so 126, 11 and 12 mean 12
// December 2026, and 18:05 reads "06:05 PM" in the report.
__time64_t FixedClock()
{
    struct tm local = {};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 12;
    local.tm_hour = 18;
    local.tm_min = 5;
    // Lets the runtime decide on daylight saving, so that the local time holds whatever time zone
    // the machine is set to.
    local.tm_isdst = -1;
    return _mktime64(&local);
}

// The wizard with the real source and status pages and a page of the tests
// in place of the options page; the merge runs with the real engine on
// stand-in databases.
class StatusPageTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"wizard-status-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                 std::to_wstring(::GetTickCount());
        ::CreateDirectoryW(folder.c_str(), nullptr);
        ::CreateDirectoryW((folder + L"\\Out").c_str(), nullptr);
        // Collects the engine's own messages and answers them with OK, so that no box waits for a
        // user. The function refers to this fixture, so TearDown removes it before the fixture
        // goes.
        engineBoxes.reset(new zara::ScopedMessageBoxHook([this](const zara::MessageBoxRequest& r) {
            engineMessages.push_back(W(r.strText));
            return IDOK;
        }));

        // The pages are put in before CreateSheet makes the window.
        sheet->SetPage(CVSMainSheet::PAGE_OPTIONS, new TestPage(sheet.get()));
        status = new CDlgStatusPage(sheet.get());
        sheet->SetPage(CVSMainSheet::PAGE_STATUS, status);
        // The page is given the record's address, so a test may change options between merges and
        // the next merge uses the new values.
        status->SetOptionRecord(&options);
        templatePath = folder + L"\\KavrelSample.nsf";
        status->SetTemplatePath(templatePath.c_str());
        CreateSheet();
        CString error;
        // Write needs a running session, and the sources are written before the wizard's first
        // Next would start one.
        ASSERT_TRUE(engine::StartNotesSession(sheet->GetSessionContext(), error)) << W(error);
        NsfDescription t;
        t.Folder("($Inbox)").Folder("($Trash)");
        t.View("My Contacts", {"Person"});
        // An ASSERT inside Write only leaves Write; this wrapper makes its failure end SetUp too.
        ASSERT_NO_FATAL_FAILURE(Write(t, templatePath));
        options.m_strTargetFolder = (folder + L"\\Out").c_str();
        options.m_strFileName = L"Kavrel_Join.nsf";
        options.m_nMode = MERGE_MODE_JOIN;
    }
    void TearDown() override
    {
        // The sheet's teardown comes before the engine's hook is removed and before the files are
        // deleted, since a file still open may refuse to go.
        SheetFixture::TearDown();
        engineBoxes.reset();
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
        RemoveTree(folder);
    }
    // Deletes the content before the folder, as RemoveDirectoryW needs an empty one. The search
    // handle is closed first, because an open search can keep the folder from being removed. Files
    // that cannot be deleted are passed over without failing the test.
    static void RemoveTree(const std::wstring& path)
    {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                // Without this skip the recursion would enter the folder itself again and also
                // climb to its parent.
                if (name == L"." || name == L"..")
                    continue;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(path + L"\\" + name);
                else
                    ::DeleteFileW((path + L"\\" + name).c_str());
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(path.c_str());
    }
    // A failed ASSERT returns only from here, so a caller that must not go on has to check for it,
    // as SetUp does.
    void Write(const NsfDescription& d, const std::wstring& path)
    {
        std::string error;
        ASSERT_EQ(LNNOERROR, d.Write(sheet->GetSessionContext().session, path, &error)) << error;
    }
    // Puts the path into the source page's list directly, without the file dialog.
    std::wstring Source(const std::wstring& name, const NsfDescription& d)
    {
        const std::wstring path = folder + L"\\" + name;
        Write(d, path);
        sheet->GetSourcePage()->AddFileRow(path.c_str());
        return path;
    }
    // Shows the status page as the wizard does: Next from the first two pages.
    void ShowStatusPage()
    {
        // Messages are dispatched between the two steps but not after the second. The status
        // page's activation is therefore still waiting on return, and a test can look at the page
        // or call StartMerge itself before the activation arrives.
        sheet->OnPageNext();
        Pump();
        sheet->OnPageNext();
    }
    // Dispatches messages until the merge has ended and told the user.
    bool WaitForEnd(const MessageBoxRecorder& boxes, size_t boxesBefore = 0, DWORD timeoutMs = 60000)
    {
        // Both conditions are needed: a merge that has not begun is not running either, and only a
        // new box shows that the end was reported. boxesBefore leaves out boxes already shown,
        // such as the stop question. Gives false when the time runs out.
        const ULONGLONG end = ::GetTickCount64() + timeoutMs;
        while (::GetTickCount64() < end) {
            Pump();
            if (!status->IsMergeRunning() && boxes.Boxes().size() > boxesBefore) {
                // Dispatches what the end of the merge may have left in the queue, so the test
                // sees the page settled.
                Pump();
                return true;
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return false;
    }
    // The data rows' statuses in the order the rows were added (the grid
    // shows them under a band row per source).
    std::vector<std::wstring> Statuses()
    {
        std::vector<std::wstring> out;
        CZaraReportCtrl& grid = status->GetGrid();
        for (int i = 0; i < grid.GetRowCount(); ++i)
            out.push_back(CellText(grid.GetListRow(i), STATUS_COL_STATUS));
        return out;
    }
    std::wstring Label(int id) { return WindowText(*status->GetDlgItem(id)); }
    // The export button is off while a merge runs and on again after it.
    bool ExportEnabled() { return status->GetDlgItem(1054)->IsWindowEnabled() != FALSE; }

    std::wstring folder;
    std::wstring templatePath;
    OptionRecord options;
    CDlgStatusPage* status = nullptr;
    // Texts of the engine's boxes, in the order they came; a test that runs several merges clears
    // them in between.
    std::vector<std::wstring> engineMessages;
    std::unique_ptr<zara::ScopedMessageBoxHook> engineBoxes;
};

// The modes run one after another on the same sheet, so each later one also has to cope with the
// state the one before left behind.
TEST_F(StatusPageTest, EachModeRunsToItsSuccessText)
{
    struct Case {
        int mode;
        const wchar_t* target;
        const wchar_t* message;
        size_t rows;
    } cases[] = {
        {MERGE_MODE_JOIN, L"Kavrel_Join.nsf", L"NSF Files have been joined successfully.", 4},
        {MERGE_MODE_MERGE, L"Kavrel_Merge.nsf", L"NSF Files have been merged successfully.", 4},
        {MERGE_MODE_CONTACTS, L"Kavrel_Merge_Contacts.nsf", L"NSF File's contacts have been merged successfully.", 4},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        sheet->GetSourcePage()->GetList().RemoveAll();
        // The number keeps the databases of one run apart from those of another: "m1-0.nsf" for
        // the first, "m1-1.nsf" for the second.
        const std::wstring tag = std::to_wstring(run++);
        if (c.mode == MERGE_MODE_CONTACTS) {
            Source(L"c1-" + tag + L".nsf", Contacts("Ann"));
            Source(L"c2-" + tag + L".nsf", Contacts("Ben"));
        } else {
            Source(L"m1-" + tag + L".nsf", Mail("a", {{"Inbox", 3}}));
            Source(L"m2-" + tag + L".nsf", Mail("b", {{"Inbox", 2}}));
        }
        options.m_nMode = c.mode;
        options.m_strFileName = c.target;
        // Two steps back lead from the status page to the source page. In the first case the sheet
        // is already there and has to stay, or the two Next steps would not reach the status page.
        sheet->OnPageBack();
        sheet->OnPageBack();
        Pump();
        MessageBoxRecorder boxes;
        ShowStatusPage();
        ASSERT_TRUE(WaitForEnd(boxes));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(c.message, boxes.Boxes()[0].text);
        EXPECT_EQ(c.rows, Statuses().size());
        // A row may have no status of its own; one that has a status must have ended well.
        for (const std::wstring& text : Statuses())
            EXPECT_TRUE(text.empty() || text == L"Completed") << text;
        const std::wstring target = folder + L"\\Out\\" + c.target;
        EXPECT_TRUE(Exists(target));
        EXPECT_EQ(target, Label(1055));   // the target stays shown
        EXPECT_EQ(L"", Label(1024));
        EXPECT_EQ(100, status->GetOverallProgress().GetPos());
        EXPECT_EQ(100, status->GetFileProgress().GetPos());
        EXPECT_TRUE(ExportEnabled());
        EXPECT_EQ(L"Cancel", WindowText(sheet->GetCancelButton()));
        EXPECT_TRUE(sheet->GetBackButton().IsWindowEnabled());
        EXPECT_TRUE(sheet->GetNextButton().IsWindowEnabled());
        EXPECT_EQ(MRS_RUN, status->GetRunState());
    }
}

TEST_F(StatusPageTest, TheButtonsWhileAMergeRunsAndAfter)
{
    Source(L"a.nsf", Mail("a", {{"Inbox", 2}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 1}}));
    MessageBoxRecorder boxes;
    ShowStatusPage();
    // Not yet dispatched: the page has not been told it is shown.
    EXPECT_FALSE(status->IsMergeRunning());
    // Called directly so that the button checks run before messages are dispatched, while the
    // merge cannot have reported its end.
    status->StartMerge();
    EXPECT_TRUE(status->IsMergeRunning());
    EXPECT_TRUE(sheet->IsMergeRunning());
    EXPECT_FALSE(ExportEnabled());
    EXPECT_FALSE(sheet->GetBackButton().IsWindowEnabled());
    EXPECT_FALSE(sheet->GetNextButton().IsWindowEnabled());
    EXPECT_TRUE(sheet->GetCancelButton().IsWindowEnabled());
    EXPECT_EQ(L"Stop", WindowText(sheet->GetCancelButton()));
    EXPECT_FALSE(sheet->CanGoNext());
    // The activation still waiting starts no second merge.
    ASSERT_TRUE(WaitForEnd(boxes));
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_FALSE(sheet->IsMergeRunning());
    EXPECT_EQ(L"Cancel", WindowText(sheet->GetCancelButton()));
    EXPECT_EQ(4u, Statuses().size());   // two source rows and two folder rows
    // A later layout, as a resize of the pane gives, names it after the page.
    sheet->SetWindowPos(nullptr, 0, 0, 620, 460, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    EXPECT_EQ(L"Stop", WindowText(sheet->GetCancelButton()));
}

TEST_F(StatusPageTest, ShowingThePageAgainClearsItAndRunsANewMerge)
{
    Source(L"a.nsf", Mail("a", {{"Inbox", 2}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 1}}));
    MessageBoxRecorder boxes;
    ShowStatusPage();
    ASSERT_TRUE(WaitForEnd(boxes));
    ASSERT_EQ(4, status->GetGrid().GetRowCount());

    sheet->OnPageBack();
    Pump();
    sheet->OnPageNext();
    // Cleared the moment it starts.
    status->StartMerge();
    // The four rows of the first run are gone, and nothing was dispatched yet that could have
    // added new ones.
    EXPECT_EQ(0, status->GetGrid().GetRowCount());
    EXPECT_EQ(0, status->GetOverallProgress().GetPos());
    EXPECT_EQ(0, status->GetFileProgress().GetPos());
    // The first run's closing box is already recorded, so the wait is for a second one.
    ASSERT_TRUE(WaitForEnd(boxes, 1));
    EXPECT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(4, status->GetGrid().GetRowCount());
    // The engine never replaces a target: the second run wrote a new one.
    EXPECT_TRUE(Exists(folder + L"\\Out\\Kavrel_Join.nsf"));
    EXPECT_TRUE(Exists(folder + L"\\Out\\Kavrel_Join1.nsf"));
    EXPECT_EQ(folder + L"\\Out\\Kavrel_Join1.nsf", Label(1055));
}

TEST_F(StatusPageTest, StopAsksAndNoGoesOnWhileYesStops)
{
    Source(L"a.nsf", Mail("a", {{"Inbox", 4}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 3}}));
    struct Case {
        int answer;
        const wchar_t* message;
    } cases[] = {
        {IDNO, L"NSF Files have been joined successfully."},
        {IDYES, L"Process stop by user."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        sheet->OnPageBack();
        sheet->OnPageBack();
        Pump();
        MessageBoxRecorder boxes;
        // The answer is set before the question comes, because OnStopOrCancel returns only once it
        // has been answered.
        boxes.Answer(c.answer);
        ShowStatusPage();
        // Stop before the merge's thread is let at this thread's controls.
        status->StartMerge();
        sheet->OnStopOrCancel();
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(L"Are you sure you want to stop the current process?", boxes.Boxes()[0].text);
        // Box 0 is the question, so the closing message is the one after it.
        ASSERT_TRUE(WaitForEnd(boxes, 1));
        ASSERT_EQ(2u, boxes.Boxes().size());
        EXPECT_EQ(c.message, boxes.Boxes()[1].text);
        // Rows are counted only when the merge went on to its end; how far a stopped one got is
        // not fixed.
        if (c.answer == IDNO) {
            EXPECT_EQ(4u, Statuses().size());
        }
        // Even after a Yes the state is back at running once the merge has ended, so an old stop
        // cannot end the next merge.
        EXPECT_EQ(MRS_RUN, status->GetRunState());
    }
}

TEST_F(StatusPageTest, TheMessageSaysWhatFailed)
{
    struct Case {
        const char* name;
        bool brokenSource;
        bool missingTemplate;
        bool failOneDocument;
        std::wstring message;
    } cases[] = {
        {"source not opened", true, false, false,
         L"NSF Files have been joined with errors: 1 NSF File could not be opened."},
        {"failed item", false, false, true, L"NSF Files have been joined with errors: 1 item failed."},
        {"no target", false, true, false, L""},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet->GetSourcePage()->GetList().RemoveAll();
        const std::wstring tag = std::to_wstring(run++);
        Source(L"ok-" + tag + L".nsf", Mail("a", {{"Inbox", 3}}));
        if (c.brokenSource) {
            const std::wstring broken = folder + L"\\broken-" + tag + L".nsf";
            // The file exists, so the page can list it, and it fails only when the engine opens it
            // as a database.
            std::ofstream(broken.c_str(), std::ios::binary) << "not a database";
            sheet->GetSourcePage()->AddFileRow(broken.c_str());
        } else {
            Source(L"ok2-" + tag + L".nsf", Mail("b", {{"Inbox", 1}}));
        }
        // The folder "gone" is never created, so the path cannot exist.
        const std::wstring missing = folder + L"\\gone\\KavrelSample.nsf";
        status->SetTemplatePath(c.missingTemplate ? missing.c_str() : templatePath.c_str());
        // Clears the failure armed for an earlier case. The new one is armed after the sources are
        // written, so it strikes the merge and not the writing of the test's own databases.
        LNTestHooks::Reset();
        if (c.failOneDocument)
            LNTestHooks::FailCall("LNViewFolder::FolderAddDocument", 2, LNERR_WRITE_FAILED);
        sheet->OnPageBack();
        sheet->OnPageBack();
        Pump();
        engineMessages.clear();
        MessageBoxRecorder boxes;
        ShowStatusPage();
        ASSERT_TRUE(WaitForEnd(boxes));
        LNTestHooks::Reset();
        ASSERT_EQ(1u, boxes.Boxes().size());
        // This text contains the temporary folder's path, so it is built here and the table leaves
        // it empty. The engine shows one box of its own besides the page's, and the fixture's hook
        // catches it.
        if (c.missingTemplate) {
            const std::wstring reason = L"Can not find \"" + missing + L"\". Please reinstall the software.";
            EXPECT_EQ(reason, boxes.Boxes()[0].text);
            ASSERT_EQ(1u, engineMessages.size());
        } else {
            EXPECT_EQ(c.message, boxes.Boxes()[0].text);
        }
    }
}

// Checks the wording alone, without a sheet or a merge.
TEST(MergeFinishedText, FromTheRunStateTheModeAndTheOutcome)
{
    MergeOutcome clean;
    clean.targetCreated = true;
    MergeOutcome failed = clean;
    failed.failedItems = 3;
    failed.sourcesNotOpened = 1;
    MergeOutcome many = clean;
    many.failedItems = 1;
    many.sourcesNotOpened = 2;
    many.otherFailures = 1;
    // Left as constructed, it stands for a merge that made no target; the others start from a copy
    // with targetCreated set.
    MergeOutcome noTarget;
    noTarget.targetError = L"Can not open NSF File: \"C:\\x.nsf\"";
    MergeOutcome noTargetNoReason;
    MergeOutcome stopped = clean;
    stopped.stopped = true;
    // The table fixes which reason wins. A stop, seen in either the run state or the outcome,
    // comes before a missing target. A missing target gives its own reason, or a general text when
    // there is none. Failures are listed with singular or plural by count, and kinds with a count
    // of zero are left out. Mode 7 is none of the named modes and gets the wording of a merge.
    struct Case {
        int runState;
        int mode;
        MergeOutcome outcome;
        const wchar_t* text;
    } cases[] = {
        {MRS_RUN, MERGE_MODE_JOIN, clean, L"NSF Files have been joined successfully."},
        {MRS_RUN, MERGE_MODE_MERGE, clean, L"NSF Files have been merged successfully."},
        {MRS_RUN, MERGE_MODE_CONTACTS, clean, L"NSF File's contacts have been merged successfully."},
        {MRS_RUN, 7, clean, L"NSF Files have been merged successfully."},
        {MRS_STOP, MERGE_MODE_JOIN, clean, L"Process stop by user."},
        {MRS_RUN, MERGE_MODE_CONTACTS, stopped, L"Process stop by user."},
        {MRS_STOP, MERGE_MODE_JOIN, noTarget, L"Process stop by user."},
        {MRS_RUN, MERGE_MODE_JOIN, failed,
         L"NSF Files have been joined with errors: 3 items failed, 1 NSF File could not be opened."},
        {MRS_RUN, MERGE_MODE_CONTACTS, many,
         L"NSF File's contacts have been merged with errors: 1 item failed, 2 NSF Files could not be opened, "
         L"1 other error."},
        {MRS_RUN, MERGE_MODE_MERGE, noTarget, L"Can not open NSF File: \"C:\\x.nsf\""},
        {MRS_RUN, MERGE_MODE_MERGE, noTargetNoReason, L"The target NSF File could not be created."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, W(wizard::MergeFinishedText(c.runState, c.mode, c.outcome)));
}

TEST_F(StatusPageTest, ExportWritesTheGridUnderTheModesHeading)
{
    // The heading contains the time of the export, so the clock is fixed for this test and put
    // back once the report is written.
    const afx::ClockFn previousClock = afx::SetClock(&FixedClock);
    options.m_strTargetFolder = (folder + L"\\Out").c_str();
    Source(L"a&b.nsf", Mail("a", {{"Inbox", 2}}));
    Source(L"c.nsf", Mail("c", {{"Inbox", 1}}));
    MessageBoxRecorder boxes;
    ShowStatusPage();
    ASSERT_TRUE(WaitForEnd(boxes));

    g_reportPath = folder + L"\\report";
    // Installed only around the export, and the former hook is put back at once.
    const AFX_COMMONDIALOG_HOOK previousDialog = AfxSetCommonDialogHook(&AnswerSave);
    status->OnExportReport();
    AfxSetCommonDialogHook(previousDialog);
    afx::SetClock(previousClock);

    const std::string bytes = ReadBytes(folder + L"\\report.html");
    EXPECT_NE(std::string::npos, bytes.find("<h2 align=\"center\">Join NSF Files status report at "
                                            "\"Sat 12/12/2026 06:05 PM\"</h2>"));
    std::string target;
    for (wchar_t ch : Label(1055))
        target += (char)ch;
    EXPECT_NE(std::string::npos, bytes.find("<h3>Target NSF File Name: " + target + "</h3>"));
    EXPECT_EQ(std::string::npos, bytes.find("NSF Name"));
    // One table row per grid row, and the header's.
    size_t rows = 0;
    for (size_t at = bytes.find("<tr>"); at != std::string::npos; at = bytes.find("<tr>", at + 1))
        ++rows;
    EXPECT_EQ(size_t(status->GetGrid().GetRowCount() + 1), rows);
}

TEST_F(StatusPageTest, TheReportHoldsEveryDataRowOfAGroupedGridInTheOrderAdded)
{
    // The folder names with brackets, quotes and an ampersand test the escaping, and CellFromHtml
    // undoes it before the comparison.
    Source(L"a&b.nsf", Mail("a", {{"Inbox", 2}, {"<b>Bold</b> \"q\"", 1}}));
    Source(L"c.nsf", Mail("c", {{"Projects", 1}, {"Notes", 2}}));
    Source(L"d.nsf", Mail("d", {{"Archive", 1}, {"R&D", 1}}));
    MessageBoxRecorder boxes;
    ShowStatusPage();
    ASSERT_TRUE(WaitForEnd(boxes));
    // A source band closed by the user hides its rows, but not from the report.
    CZaraReportCtrl& grid = status->GetGrid();
    // GetRow counts rows as the grid shows them, so the first is a band; GetListRow, used below,
    // counts the data rows whether their band is open or closed.
    CZaraGridRow* pBand = grid.GetRow(0);
    ASSERT_TRUE(pBand && pBand->IsGroup()) << "the status grid shows its rows under source bands";
    pBand->Expand(FALSE);
    Pump();

    g_reportPath = folder + L"\\grouped";
    const AFX_COMMONDIALOG_HOOK previousDialog = AfxSetCommonDialogHook(&AnswerSave);
    status->OnExportReport();
    AfxSetCommonDialogHook(previousDialog);

    std::vector<std::vector<std::wstring>> expected;
    for (int i = 0; i < grid.GetRowCount(); ++i) {
        std::vector<std::wstring> cells;
        // The report's columns are this run of grid columns in the same order, seven in all: the
        // folder comes first and the status last.
        for (int column = STATUS_COL_SOURCE_FOLDER; column <= STATUS_COL_STATUS; ++column)
            cells.push_back(CellText(grid.GetListRow(i), column));
        expected.push_back(cells);
    }
    const std::vector<std::vector<std::wstring>> written = ReportRows(ReadBytes(folder + L"\\grouped.html"));
    ASSERT_EQ(expected.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(expected[i], written[i]) << "row " << i;
    // Every folder of every source has its row, done, the last ones (whose
    // names need escaping) included; a source's own row carries no folder.
    std::vector<std::wstring> folders;
    for (const auto& row : written) {
        ASSERT_EQ(7u, row.size());
        if (row[0].empty())
            continue;
        folders.push_back(row[0]);
        EXPECT_EQ(L"Completed", row[6]) << row[0];
    }
    // The rows stand in the order they were added, source by source, so the names are sorted
    // before the comparison. The three sources have two folders each, which makes the six names
    // below; "<" sorts before the letters.
    std::sort(folders.begin(), folders.end());
    const std::vector<std::wstring> merged = {L"<b>Bold</b> \"q\"", L"Archive", L"Inbox", L"Notes", L"Projects", L"R&D"};
    EXPECT_EQ(merged, folders);
}

TEST_F(StatusPageTest, ClosingTheWizardMidMergeStopsItFirst)
{
    // Thirty memos give the merge work enough to be still under way when the window goes.
    Source(L"a.nsf", Mail("a", {{"Inbox", 30}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 3}}));
    MessageBoxRecorder boxes;
    ShowStatusPage();
    status->StartMerge();
    ASSERT_TRUE(status->IsMergeRunning());
    sheet->DestroyWindow();
    Pump();
    // Closing neither asks the user nor reports an end.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(sheet->IsMergeRunning());
}

TEST_F(StatusPageTest, BackToBackMergesStoppedAtVaryingPointsEndOnceEach)
{
    Source(L"a.nsf", Mail("a", {{"Inbox", 6}, {"Sent", 2}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 3}}));
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        sheet->OnPageBack();
        sheet->OnPageBack();
        Pump();
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        ShowStatusPage();
        status->StartMerge();
        // Run 0 stops at once, and each later run lets the merge go one round of about two
        // milliseconds further, up to eleven rounds, so the stop falls at different points of the
        // work.
        for (int i = 0; i < run; ++i) {
            Pump();
            ::Sleep(2);
        }
        // The merge may have ended by itself in the meantime. Then there is no question and one
        // box is expected; otherwise there are two, the question and the closing message.
        const bool stopped = status->IsMergeRunning();
        if (stopped)
            sheet->OnStopOrCancel();
        ASSERT_TRUE(WaitForEnd(boxes, stopped ? 1 : 0));
        const std::wstring last = boxes.Boxes().back().text;
        // A stop that comes late may find the work already complete, so either text is right.
        EXPECT_TRUE(last == L"Process stop by user." || last == L"NSF Files have been joined successfully.") << last;
        ::Sleep(50);
        // After a short wait, whatever is still queued is dispatched, so that an end reported
        // twice would show in the count.
        Pump();
        EXPECT_EQ(stopped ? 2u : 1u, boxes.Boxes().size());
        EXPECT_FALSE(status->IsMergeRunning());
    }
}

}  // namespace

namespace {

TEST_F(StatusPageTest, ResizingKeepsTheControlsToTheWidth)
{
    for (int cx : {520, 760}) {
        SCOPED_TRACE(cx);
        status->SetWindowPos(nullptr, 0, 0, cx, 380, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        // Gives a control's place in the page's own coordinates, which can be compared with the
        // width cx. The grid is reached through its accessor and the other controls by id.
        auto rectOf = [this](int id) {
            CRect rect;
            if (id == CDlgStatusPage::GRID_ID)
                status->GetGrid().GetWindowRect(rect);
            else
                status->GetDlgItem(id)->GetWindowRect(rect);
            status->ScreenToClient(rect);
            return rect;
        };
        const CRect grid = rectOf(CDlgStatusPage::GRID_ID);
        // The margin is read from the grid's left edge and not assumed. With a margin of 10 and a
        // width of 520 the grid would have to end at 510.
        const int m = grid.left;
        EXPECT_EQ(cx - m, grid.right);
        for (int id : {1055, 1020, 1021}) {
            const CRect rect = rectOf(id);
            // These controls keep the same distance on the right as they have on the left,
            // whatever that distance is.
            EXPECT_EQ(cx - rect.left, rect.right) << id;
        }
        const CRect button = rectOf(1054);
        EXPECT_EQ(cx - m, button.right);
        // The text beside the button ends one margin before it, so the two do not overlap at
        // either width.
        EXPECT_EQ(button.left - m, rectOf(1024).right);
    }
}

}  // namespace

// The wizard's own options page: the status page takes that page's record
// when the merge starts, whatever it held before.
TEST_F(StatusPageTest, TheMergeReadsTheOptionsPagesRecord)
{
    CDlgOptionsPage* optionsPage = new CDlgOptionsPage(sheet.get());
    sheet->SetPage(CVSMainSheet::PAGE_OPTIONS, optionsPage);
    ASSERT_EQ(optionsPage, sheet->GetOptionsPage());
    Source(L"a.nsf", Mail("a", {{"Inbox", 2}}));
    Source(L"b.nsf", Mail("b", {{"Inbox", 1}}));
    sheet->OnPageNext();
    Pump();
    ASSERT_EQ(CVSMainSheet::PAGE_OPTIONS, sheet->GetCurrentPage());
    // The values go into the controls and not into the record, so the test also shows that they
    // reach the record by the time the merge starts.
    optionsPage->GetDlgItem(IDC_TARGET_FOLDER)->SetWindowText((folder + L"\\Out").c_str());
    optionsPage->GetDlgItem(IDC_FILE_NAME)->SetWindowText(L"Chosen.nsf");
    optionsPage->GetDlgItem(IDC_STORE_NAME)->SetWindowText(L"Chosen");

    MessageBoxRecorder boxes;
    sheet->OnPageNext();
    // StartMerge is not called here: the page's activation, dispatched by this wait, starts the
    // merge.
    ASSERT_TRUE(WaitForEnd(boxes));
    // Compares addresses: the status page uses the options page's own record and no longer the one
    // the fixture gave it.
    EXPECT_EQ(optionsPage->GetOptionRecord(), status->GetOptionRecord());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(L"NSF Files have been joined successfully.", boxes.Boxes()[0].text);
    EXPECT_TRUE(Exists(folder + L"\\Out\\Chosen.nsf"));
    // This is the file name in the fixture's record, so a file with it would mean that the old
    // record was used.
    EXPECT_FALSE(Exists(folder + L"\\Out\\Kavrel_Join.nsf"));
}

// A sheet with pages of its own has a status page registered as its merge
// state; a replacing status page stays registered after the old one goes.
TEST(WizardSheetPagesTest, TheStatusPageIsTheSheetsMergeState)
{
    CVSMainSheet sheet;
    ASSERT_NE(nullptr, sheet.GetOptionsPage());
    CDlgStatusPage* first = dynamic_cast<CDlgStatusPage*>(sheet.GetPage(CVSMainSheet::PAGE_STATUS));
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, sheet.GetMergeState());
    CDlgStatusPage* second = new CDlgStatusPage(&sheet);
    sheet.SetPage(CVSMainSheet::PAGE_STATUS, second);
    EXPECT_EQ(second, sheet.GetMergeState());
    // With the page taken away and none in its place, the sheet must not keep a pointer to it.
    sheet.SetPage(CVSMainSheet::PAGE_STATUS, nullptr);
    EXPECT_EQ(nullptr, sheet.GetMergeState());
}

}  // namespace status_page_test_unit
