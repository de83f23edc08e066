/*
 * Drives the wizard's source page through a sheet and checks which files enter its list, what
 * removing them asks, and when Next leaves the page. A test hands a selection to Add, which runs
 * the page's add command, and the hook installed by the fixture answers the file dialog with that
 * selection. Hook and tests share namespace-level variables because the hook is a plain function
 * that receives only the dialog. Paths on drive Q: need no real files; the size test writes real
 * ones to a temporary folder. Session starts and ends are checked through the library's recorded
 * calls.
 */
#include <afxdlgs.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "CDlgNSFFileSearch.h"
#include "CDlgSourcePage.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "LNTestHooks.h"
#include "WizardTestSupport.h"
#include "lcppn.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace source_page_test_unit {

using namespace wizardtest;

namespace {

// What the open dialog hands back: folder, names, each ended by a null.
std::vector<std::wstring> g_selection;
// This and the next two variables keep what the page asked of the dialog. SetUp does not clear
// them, so they hold the values of the last file dialog answered.
DWORD g_nMaxFileSeen = 0;
DWORD g_flagsSeen = 0;
std::wstring g_filterSeen;
// Makes the hook end the dialog as cancelled after it has noted the settings and before it touches
// the file buffer.
bool g_cancel = false;

// Plays the user at the open dialog: notes the settings the page passed, then writes g_selection
// into the dialog's own buffer, from which the page reads its files. The return value counts as
// the dialog's result.
INT_PTR CALLBACK AnswerOpenDialog(CCommonDialog* pDialog)
{
    // Another kind of common dialog gives null here and is answered with cancel.
    CFileDialog* pFile = dynamic_cast<CFileDialog*>(pDialog);
    if (!pFile)
        return IDCANCEL;
    g_nMaxFileSeen = pFile->m_ofn.nMaxFile;
    g_flagsSeen = pFile->m_ofn.Flags;
    g_filterSeen.clear();
    // The filter is a run of null-terminated strings closed by an empty one. The step of length
    // plus one passes over each terminator, and the bars make the parts visible to a comparison.
    for (const wchar_t* p = pFile->m_ofn.lpstrFilter; p && *p; p += wcslen(p) + 1)
        g_filterSeen += std::wstring(p) + L"|";
    if (g_cancel)
        return IDCANCEL;
    // The layout is that of an Explorer-style multiple selection: each item with its null, then
    // one more null. {"Q:\", "a.nsf"} takes 4 + 6 + 1 = 11 characters. A single item is a full
    // path by itself.
    std::wstring packed;
    for (const std::wstring& item : g_selection)
        packed += item + L'\0';
    packed += L'\0';
    // What does not fit fails the dialog, as the system's does.
    if (packed.size() > pFile->m_ofn.nMaxFile)
        return IDCANCEL;
    std::copy(packed.begin(), packed.end(), pFile->m_ofn.lpstrFile);
    return IDOK;
}

// A folder that lives as long as the object. The destructor deletes the files that Write noted and
// then the folder, in that order, because RemoveDirectoryW takes only an empty one.
class TempFolder {
public:
    TempFolder()
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // The process id keeps test processes running side by side apart, and the tick count
        // separates folders made at different times by one process.
        path = std::wstring(temp) + L"wizard-src-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(::GetTickCount());
        ::CreateDirectoryW(path.c_str(), nullptr);
    }
    ~TempFolder()
    {
        for (const std::wstring& file : files)
            ::DeleteFileW(file.c_str());
        ::RemoveDirectoryW(path.c_str());
    }
    // Creates a file of exactly the given size; the content is filler, since the list shows only
    // name and size. Zero bytes leaves an empty file.
    void Write(const std::wstring& name, size_t bytes)
    {
        const std::wstring file = path + L"\\" + name;
        HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        std::string data(bytes, 'n');
        DWORD written = 0;
        if (bytes)
            ::WriteFile(h, data.data(), (DWORD)bytes, &written, nullptr);
        ::CloseHandle(h);
        files.push_back(file);
    }
    std::wstring path;
    std::vector<std::wstring> files;
};

class SourcePageTest : public SheetFixture {
protected:
    // An ASSERT that fails here makes the test framework skip the test body, so the tests use page
    // without checking it. The library's hooks and its throw switch are set before the sheet
    // exists, so nothing left by an earlier test reaches it.
    void SetUp() override
    {
        SheetFixture::SetUp();
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
        // The former hook is kept so that TearDown can put it back for tests that follow in the
        // same program.
        m_previousDialogHook = AfxSetCommonDialogHook(&AnswerOpenDialog);
        g_selection.clear();
        g_cancel = false;
        CreateSheet();
        page = sheet->GetSourcePage();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override
    {
        // The base's teardown runs first, while this test's dialog hook is still installed; the
        // shared state is put back afterwards.
        SheetFixture::TearDown();
        AfxSetCommonDialogHook(m_previousDialogHook);
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
    }

    // Sizes are text in the grid too. A value of another type comes back as a marker, so it shows
    // up as a failed comparison and its union is not read as a string. The row must exist.
    std::wstring Cell(int row, int column)
    {
        CZaraGridItem* item = page->GetList().GetRow(row)->GetItem(column);
        const COleVariant& value = item->GetValue();
        return value.vt == VT_BSTR ? std::wstring(value.bstrVal) : L"<not text>";
    }
    std::vector<std::wstring> Paths()
    {
        std::vector<std::wstring> paths;
        for (int i = 0; i < page->GetList().GetRowCount(); ++i)
            paths.push_back(Cell(i, 0));
        return paths;
    }
    bool Enabled(int id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Takes either a folder followed by names or one full path, the two forms in which the dialog
    // reports a choice.
    void Add(std::vector<std::wstring> selection)
    {
        g_selection = std::move(selection);
        page->OnAddFiles();
    }
    // Keeps just the session's start and end, in order, so that other recorded library calls do
    // not disturb the comparison.
    std::vector<std::string> RecordedSessionCalls()
    {
        std::vector<std::string> calls;
        for (LNINT i = 0; i < LNTestHooks::GetRecordedCallCount(); ++i) {
            const std::string call = LNTestHooks::GetRecordedCall(i);
            if (call == "LNNotesSession::Initialize" || call == "LNNotesSession::Term")
                calls.push_back(call);
        }
        return calls;
    }

    CDlgSourcePage* page = nullptr;
    AFX_COMMONDIALOG_HOOK m_previousDialogHook = nullptr;
};

}  // namespace

// With no rows only the button 1001 is usable; the other three come on with the first files and go
// off again when the list is emptied.
TEST_F(SourcePageTest, ListStartsEmptyWithItsColumnsAndButtonsOff)
{
    CZaraReportCtrl& list = page->GetList();
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(W(list.GetColumnName(0)), L"File Name");
    EXPECT_EQ(W(list.GetColumnName(1)), L"File Size (Bytes)");
    EXPECT_TRUE(list.IsReadOnly());
    EXPECT_EQ(list.GetHeaderFlags(), 5u);
    EXPECT_TRUE(list.IsMarkSortedColumn());
    EXPECT_EQ(list.GetRowCount(), 0);
    for (int id : {1002, 1003, 1004})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1001));
}

// The names are given out of alphabetical order, so a list that sorted them would fail. The sizes
// cover no separator, one separator and two.
TEST_F(SourcePageTest, AddListsTheSelectionInOrderWithGroupedSizes)
{
    TempFolder folder;
    folder.Write(L"b.nsf", 1048576);
    folder.Write(L"a.nsf", 123);
    folder.Write(L"c.nsf", 1000);
    Add({folder.path, L"b.nsf", L"a.nsf", L"c.nsf"});

    EXPECT_EQ(g_nMaxFileSeen, 1024u);
    EXPECT_TRUE(g_flagsSeen & OFN_ALLOWMULTISELECT);
    EXPECT_TRUE(g_flagsSeen & OFN_EXPLORER);
    EXPECT_EQ(g_filterSeen, L"*.nsf|*.nsf;|");
    ASSERT_EQ(page->GetList().GetRowCount(), 3);
    const wchar_t* names[] = {L"b.nsf", L"a.nsf", L"c.nsf"};
    const wchar_t* sizes[] = {L"1,048,576", L"123", L"1,000"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cell(i, 0), folder.path + L"\\" + names[i]);
        EXPECT_EQ(Cell(i, 1), sizes[i]);
    }
    for (int id : {1002, 1003, 1004})
        EXPECT_TRUE(Enabled(id)) << id;

    // The same files in other letter case or with blanks add nothing.
    std::wstring upper = folder.path + L"\\A.NSF";
    Add({folder.path, L"A.NSF", L"B.nsf"});
    Add({L"  " + folder.path + L"\\c.nsf  "});
    EXPECT_EQ(page->GetList().GetRowCount(), 3);
    EXPECT_TRUE(page->IsFileListed(upper.c_str()));
    EXPECT_FALSE(page->IsFileListed((folder.path + L"\\d.nsf").c_str()));

    CStringList files;
    // This entry must be gone afterwards: GetSourceFiles replaces the list's content, hence a
    // count of three and not four.
    files.AddTail(L"left over");
    page->GetSourceFiles(files);
    ASSERT_EQ(files.GetCount(), 3);
    POSITION pos = files.GetHeadPosition();
    for (const wchar_t* name : names)
        EXPECT_EQ(W(files.GetNext(pos)), folder.path + L"\\" + name);
}

// Every path is the folder, a separator and the name, one file chosen or
// several, as the .nsf search builds its paths: at a drive root the folder
// already ends in a separator and the path has two.
TEST_F(SourcePageTest, PathsAreTheFolderASeparatorAndTheName)
{
    struct Case {
        std::vector<std::wstring> selection;
        std::vector<std::wstring> paths;
    } cases[] = {
        {{L"Q:\\", L"a.nsf", L"b.nsf"}, {L"Q:\\\\a.nsf", L"Q:\\\\b.nsf"}},
        {{L"Q:\\a.nsf"}, {L"Q:\\\\a.nsf"}},
        {{L"Q:\\data", L"a.nsf", L"b.nsf"}, {L"Q:\\data\\a.nsf", L"Q:\\data\\b.nsf"}},
        {{L"Q:\\data\\a.nsf"}, {L"Q:\\data\\a.nsf"}},
        {{L"\\\\server\\share", L"a.nsf"}, {L"\\\\server\\share\\a.nsf"}},
        {{L"\\\\server\\share\\a.nsf"}, {L"\\\\server\\share\\a.nsf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection[0]);
        // Emptied through the grid itself, because the page's own command asks for confirmation
        // first.
        page->GetList().RemoveAll();
        Add(c.selection);
        EXPECT_EQ(Paths(), c.paths);
        EXPECT_EQ(Cell(0, 1), L"-1");   // no such file: the size cannot be read
    }

    // One file chosen alone and among others is listed once, and the search
    // names it alike.
    page->GetList().RemoveAll();
    Add({L"Q:\\", L"a.nsf", L"b.nsf"});
    Add({L"Q:\\a.nsf"});
    Add({L"Q:\\b.nsf"});
    EXPECT_EQ(Paths(), (std::vector<std::wstring>{L"Q:\\\\a.nsf", L"Q:\\\\b.nsf"}));
    EXPECT_TRUE(page->IsFileListed(CDlgNSFFileSearch::JoinPath(L"Q:\\", L"a.nsf")));
}

// Cancel, and a selection too long for the dialog's 1024 characters, end
// the command: nothing is listed and nothing is said.
TEST_F(SourcePageTest, ACancelledOrFailedDialogAddsNothingAndSaysNothing)
{
    // The folder takes 4 characters with its null, the names 70 x 17 = 1190 and the closing null
    // 1, so 1195 characters meet a buffer of 1024.
    std::vector<std::wstring> tooLong = {L"Q:\\"};
    for (int i = 0; i < 70; ++i)
        tooLong.push_back(L"database-" + std::to_wstring(100 + i) + L".nsf");   // 70 x 17 characters
    struct Case {
        const char* what;
        bool cancel;
        std::vector<std::wstring> selection;
    } cases[] = {
        {"cancel", true, {L"Q:\\", L"a.nsf"}},
        {"too long", false, tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A recorder for each case, so that a box from one case cannot be counted in the next.
        MessageBoxRecorder boxes;
        g_cancel = c.cancel;
        Add(c.selection);
        EXPECT_EQ(page->GetList().GetRowCount(), 0);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(SourcePageTest, RemoveAndRemoveAll)
{
    Add({L"Q:\\", L"a.nsf", L"b.nsf", L"c.nsf"});
    MessageBoxRecorder boxes;
    // Nothing is selected yet, so the command only tells the user and keeps the three rows.
    page->OnRemove();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Please select at least one NSF File");
    EXPECT_EQ(page->GetList().GetRowCount(), 3);

    // Row 1 is the middle one, b.nsf; the check that follows shows that its neighbours stay and
    // keep their order.
    ASSERT_TRUE(page->GetList().SelectRow(1));
    page->OnRemove();
    EXPECT_EQ(Paths(), (std::vector<std::wstring>{L"Q:\\\\a.nsf", L"Q:\\\\c.nsf"}));

    boxes.Answer(IDNO);
    page->OnRemoveAll();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, L"Are you sure you want to remove all NSF Files?");
    EXPECT_EQ(boxes.Boxes()[1].caption, L"Confirmation");
    EXPECT_EQ(boxes.Boxes()[1].type & MB_TYPEMASK, (UINT)MB_YESNO);
    EXPECT_EQ(page->GetList().GetRowCount(), 2);

    boxes.Answer(IDYES);
    page->OnRemoveAll();
    EXPECT_EQ(page->GetList().GetRowCount(), 0);
    for (int id : {1002, 1003, 1004})
        EXPECT_FALSE(Enabled(id)) << id;

    page->OnRemoveAll();   // an empty list asks nothing
    // The three are the missing selection, the question answered No and the question answered Yes.
    EXPECT_EQ(boxes.Boxes().size(), 3u);
}

TEST_F(SourcePageTest, NextNeedsTwoFilesAndRestartsTheSession)
{
    MessageBoxRecorder boxes;
    Add({L"Q:\\", L"a.nsf"});
    // One file is too few: the page stays and the session is not started.
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Please add at least two NSF Files");
    EXPECT_FALSE(sheet->GetSessionContext().started);

    Add({L"Q:\\", L"b.nsf"});
    LNTestHooks::StartRecording();
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 1);
    EXPECT_TRUE(sheet->GetSessionContext().started);
    // No end is recorded, because no session was running before this first start.
    EXPECT_EQ(RecordedSessionCalls(), (std::vector<std::string>{"LNNotesSession::Initialize"}));

    // Each Next from page 0 ends the session before starting it again.
    sheet->OnPageBack();
    // Recording afresh drops the earlier start, so the comparison sees only the calls of the
    // second Next.
    LNTestHooks::StartRecording();
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 1);
    EXPECT_EQ(RecordedSessionCalls(),
              (std::vector<std::string>{"LNNotesSession::Term", "LNNotesSession::Initialize"}));
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // The sheet ends a started session when it goes.
    sheet->DestroyWindow();
    // Recording starts once the window is gone, so the recorded end belongs to the destruction of
    // the sheet object.
    LNTestHooks::StartRecording();
    sheet.reset();
    EXPECT_EQ(RecordedSessionCalls(), (std::vector<std::string>{"LNNotesSession::Term"}));
}

TEST_F(SourcePageTest, FailedStartShowsTheLibrarysTextAndStays)
{
    MessageBoxRecorder boxes;
    Add({L"Q:\\", L"a.nsf", L"b.nsf"});
    // Only this one call fails; the second Next below succeeds without the hooks being reset.
    LNTestHooks::FailCallWithText("LNNotesSession::Initialize", 1, "Notes client missing");
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 0);
    EXPECT_FALSE(sheet->GetSessionContext().started);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Notes client missing");
    // Puts the library's switch back to the value SetUp gave it before the next try.
    LNSetThrowAllErrorsGlobal(FALSE);

    // The next try starts normally.
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 1);
    EXPECT_TRUE(sheet->GetSessionContext().started);
}

}  // namespace source_page_test_unit
