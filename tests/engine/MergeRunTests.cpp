#include <afxcmn.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "HeapCheck.h"
#include "EngineTestResources.h"
#include "EngineTestSupport.h"
#include "LNTestHooks.h"
#include "KeptMemory.h"
#include "MergeHarness.h"
#include "NotesText.h"
#include "ScopedRestore.h"
#include "TargetPath.h"
#include "VariantText.h"
#include "ZaraMessageBox.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace merge_run_tests_unit {

using enginetest::GridRows;
using enginetest::MergeRequest;
using enginetest::MergeRunner;
using enginetest::RowTexts;
using enginetest::W;
using lnfixture::NsfDescription;

namespace {

// What a cell without a colour of its own returns for its background and text.
const COLORREF kNone = (COLORREF)-1;
// Green is the end colour of a completed folder row; blue that of a row skipped, stopped or ended
// by an error. Both go with white text, on the status cell alone.
const COLORREF kGreen = RGB(25, 150, 27);
const COLORREF kBlue = RGB(37, 113, 235);
const COLORREF kWhite = RGB(255, 255, 255);
const std::wstring E = L"~";   // an empty cell

// The row that heads a source. Its other seven cells have no value at all, which is not the same
// as the empty texts and zeros of a failure row.
RowTexts SourceRow(const std::wstring& path) { return {path, E, E, E, E, E, E, E}; }

RowTexts FolderRow(const std::wstring& path, const std::wstring& folder, const std::wstring& target, int count,
                   int processed, int filtered, int failed, const std::wstring& status)
{
    // The counts become text here just as CellText makes them from a number cell. A count held as
    // text with the same digits would therefore compare equal too.
    return {path, folder, target, std::to_wstring(count), std::to_wstring(processed), std::to_wstring(filtered),
            std::to_wstring(failed), status};
}

// A failure row has empty texts for the folders and zeros for the counts, with the message in the
// status cell. The path may be empty as well, when the failure belongs to no source.
RowTexts FailureRow(const std::wstring& path, const std::wstring& status)
{
    return {path, L"", L"", L"0", L"0", L"0", L"0", status};
}

// Items of a document without regard to their order of folders.
typedef std::vector<NsfDescription::ItemData> Items;

// The fixture for whole runs. gridThreads_ is a plain member, so its watch begins before SetUp
// makes the page and covers the grid for the whole test. The runner is a member too: hooks reach
// the running dialog through runner_, and tests read the outcome from it after the run.
class MergeTest : public enginetest::NotesTest {
protected:
    void SetUp() override
    {
        enginetest::NotesTest::SetUp();
        template_ = temp_.File(L"KavrelSample.nsf");
        // The template has hidden folders and contact views of its own, so that merges also meet
        // target folders and views that are there before the first source is read.
        NsfDescription t;
        t.Folder("($Inbox)").Folder("($Trash)").Folder("($JunkMail)");
        t.View("My Contacts", {"Person", "Contacts"}).View("($Contacts)", {"Person", "Contacts"});
        // A fatal failure inside a helper leaves just that helper. The macro ends the calling
        // function as well, here and around the later Run calls, so that no check runs on half a
        // result.
        ASSERT_NO_FATAL_FAILURE(WriteDatabase(t, template_));
        CreateDirectoryW(temp_.File(L"Out").c_str(), nullptr);
        page_.reset(new enginetest::TestStatusPage);
        ASSERT_TRUE(page_->CreatePage());
        // Answers OK in place of a box that would wait for a user, and keeps the text for the test
        // to compare.
        boxes_.reset(new zara::ScopedMessageBoxHook([this](const zara::MessageBoxRequest& r) {
            messages_.push_back(W(r.strText));
            return IDOK;
        }));
    }
    void TearDown() override
    {
        // Checked here again although Run checks it: some tests use a runner of their own and do
        // not call Run, and others change the grid after it.
        ExpectGridChangedOnItsThreadOnly();
        boxes_.reset();
        // A test may have destroyed the window or freed the page itself, so both are asked for
        // before the window is destroyed. The C++ object goes after its window.
        if (page_ && page_->GetSafeHwnd())
            page_->DestroyWindow();
        page_.reset();
        enginetest::NotesTest::TearDown();
    }

    // A database of folders holding numbered documents.
    std::wstring Source(const std::wstring& relative, const NsfDescription& d)
    {
        // relative may name one folder level: "A\\names.nsf" makes A and writes the file there.
        // Without a folder part the call below asks for the temporary folder itself, which exists,
        // and its refusal does no harm.
        std::wstring path = temp_.File(relative);
        const size_t slash = path.rfind(L'\\');
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
        WriteDatabase(d, path);
        return path;
    }

    // All requests start from the same Out folder. Tests with several runs therefore give each run
    // a file name of its own, unless they want to see how a taken name is avoided.
    MergeRequest Request(const std::vector<std::wstring>& sources, int mode, const wchar_t* fileName = L"Merged")
    {
        MergeRequest r;
        r.sources = sources;
        r.options.m_strTargetFolder = temp_.File(L"Out").c_str();
        r.options.m_strFileName = engine::NormalizeTargetFileName(fileName);
        r.options.m_nMode = mode;
        r.templatePath = template_;
        r.programFolder = temp_.Path();
        return r;
    }

    // Runs one merge to its end; fails the test when it does not end.
    void Run(const MergeRequest& request)
    {
        // A new runner for each run, so that no dialog pointer, thread handle or outcome of the
        // run before is left over.
        runner_.reset(new MergeRunner);
        ASSERT_NO_FATAL_FAILURE(runner_->Start(request, page_.get(), context_));
        ASSERT_TRUE(runner_->WaitForEnd()) << "the merge did not end";
        // One end message for one run. The page counts on from run to run, so a test that calls
        // Run again sets finishedMessages back to 0 first.
        EXPECT_EQ(page_->finishedMessages, 1);
        ExpectGridChangedOnItsThreadOnly();
        // Throwing on errors is a process-wide switch of the library; a run has to leave it off
        // for the calls that come after.
        EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
    }

    std::vector<RowTexts> Rows() { return GridRows(page_->grid); }

    // The file bar starts at 0 for each source and moves after every one of
    // its folders, to the share of them started so far.
    void ExpectFileBar(const std::vector<int>& foldersPerSource)
    {
        // The share is cut, not rounded: three folders give 0, 33, 66, 100, and seven give 0, 14,
        // 28, 42, 57, 71, 85, 100. A source without folders adds just the 0.
        std::vector<int> expected;
        for (int folders : foldersPerSource) {
            expected.push_back(0);
            for (int started = 1; started <= folders; ++started)
                expected.push_back(started * 100 / folders);
        }
        // The bar's log runs on over several runs, so a test that repeats this check clears it
        // before each run.
        EXPECT_EQ(page_->file.positions, expected);
    }

    void ExpectGridChangedOnItsThreadOnly()
    {
        const std::vector<std::string> breaches = gridThreads_.Breaches();
        // front() of an empty list would be undefined, but the streamed part is evaluated only
        // when the check has failed, and then there is a breach to name.
        EXPECT_TRUE(breaches.empty()) << breaches.size() << " grid changes from another thread, the first "
                                      << breaches.front();
    }

    // The grid is grouped by its first column: every row shows under the
    // band of its source, and each source's rows keep the order they came in.
    void ExpectShownUnderTheirSources()
    {
        // Builds two maps from a source's path to its rows, one in the order the rows were added
        // and one in the order they are displayed, and compares the row pointers. Comparing
        // pointers, not texts, also tells apart two rows with equal cells.
        CZaraReportCtrl& grid = page_->grid;
        // Brings the displayed order up to date with the rows added so far before it is read.
        grid.AdjustLayout();
        std::map<std::wstring, std::vector<CZaraGridRow*>> added;
        for (int i = 0; i < grid.GetRowCount(); ++i)
            added[enginetest::CellText(grid.GetListRow(i)->GetItem(0))].push_back(grid.GetListRow(i));
        std::map<std::wstring, std::vector<CZaraGridRow*>> shown;
        CZaraGridRow* band = nullptr;
        int dataRows = 0;
        // GetRowCount(TRUE) counts the bands too, and GetRow walks the display from top to bottom.
        // The band met last is thus the one that the following data rows must have as their
        // parent.
        for (int i = 0; i < grid.GetRowCount(TRUE); ++i) {
            CZaraGridRow* row = grid.GetRow(i);
            ASSERT_NE(row, nullptr) << "index " << i;
            if (row->IsAutoGroup()) {
                band = row;
                continue;
            }
            ++dataRows;
            const std::wstring source = enginetest::CellText(row->GetItem(0));
            ASSERT_NE(band, nullptr) << "row " << i << " before any band";
            EXPECT_EQ(row->GetParent(), band) << "row " << i;
            EXPECT_EQ(L"NSF Name: " + source, std::wstring(band->GetName())) << "row " << i;
            shown[source].push_back(row);
        }
        // Equal numbers mean that the display neither leaves a row out nor shows one twice.
        EXPECT_EQ(dataRows, grid.GetRowCount());
        EXPECT_TRUE(shown == added) << "rows of a source shown out of the order they came in";
    }

    void ExpectRows(const std::vector<RowTexts>& expected)
    {
        // The grouping is checked together with the texts, so each test that compares rows also
        // proves that they stand under the right band.
        ExpectShownUnderTheirSources();
        std::vector<RowTexts> rows = Rows();
        // Whole tables are compared, order included. Describe prints both sides, one row to a
        // line, so that a single differing cell can be found in a failure.
        EXPECT_TRUE(rows == expected) << "rows:" << enginetest::Describe(rows)
                                      << "\nexpected:" << enginetest::Describe(expected);
    }

    // Colours of a row: status cell's own pair, and whether columns 0-6 have none.
    void ExpectRowColours(int index, COLORREF statusBackground, COLORREF statusText)
    {
        // index counts the rows as they were added, without bands, so it is the same index as in
        // the list given to ExpectRows.
        CZaraGridRow* row = page_->grid.GetListRow(index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetItem(7)->GetBackgroundColor(), statusBackground) << "row " << index;
        EXPECT_EQ(row->GetItem(7)->GetTextColor(), statusText) << "row " << index;
        // While a folder is being copied these columns are coloured too; having no colour now
        // shows that the processing look was taken off again.
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(row->GetItem(c)->GetBackgroundColor(), kNone) << "row " << index << " column " << c;
            EXPECT_EQ(row->GetItem(c)->GetTextColor(), kNone) << "row " << index << " column " << c;
        }
    }

    // The text the program itself makes from a library status, so that expectations follow its
    // wording and do not repeat it.
    std::wstring Message(LNSTATUS status) { return W(engine::ErrorTextFromStatus(status)); }

    std::wstring template_;
    std::unique_ptr<enginetest::TestStatusPage> page_;
    std::unique_ptr<MergeRunner> runner_;
    std::unique_ptr<zara::ScopedMessageBoxHook> boxes_;
    std::vector<std::wstring> messages_;
    enginetest::GridThreadWatch gridThreads_;
};

// A mail file: documents with a unique subject in the given folders.
NsfDescription Mail(const std::string& tag, const std::vector<std::pair<std::string, int>>& folders)
{
    // The folders are described first and in the given order, also those with no documents,
    // because the order of the folder rows in the grid is compared.
    NsfDescription d;
    for (const auto& f : folders)
        d.Folder(f.first);
    // The subject is made of tag, folder and number, such as "a Inbox 0", which makes each
    // document unique; ExpectCopied counts on that. The body has a zero byte inside, so its length
    // of 6 is given: a copy that ended at the zero would lose the rest and the tag.
    for (const auto& f : folders)
        for (int i = 0; i < f.second; ++i)
            d.Document("Memo", {f.first})
                .Text("Subject", {tag + " " + f.first + " " + std::to_string(i)})
                .Numbers("Size", {double(i), 2.5})
                .Raw("Body", LNITEMTYPE_RICHTEXT, std::string("\x01\x00rich", 6) + tag);
    return d;
}

// The contacts' full names in a database, sorted.
std::vector<std::string> FullNames(const NsfDescription& database)
{
    // Documents without a FullName item, such as groups and memos, add nothing. Sorting makes the
    // result independent of the order in which the target keeps its documents.
    std::vector<std::string> names;
    for (const auto& doc : database.documents)
        for (const auto& item : doc.items)
            if (item.name == "FullName")
                names.push_back(item.texts.at(0));
    std::sort(names.begin(), names.end());
    return names;
}

// Each source document, with its folders mapped, appears in the target once.
void ExpectCopied(const NsfDescription& source, const NsfDescription& target,
                  const std::function<std::string(const std::string&)>& mapFolder)
{
    // A document counts as copied when all its items are equal and its folders are the mapped ones
    // in the same order. Asking for exactly one match finds a lost copy as well as a second one.
    for (const auto& doc : source.documents) {
        std::vector<std::string> folders;
        for (const std::string& f : doc.folders)
            folders.push_back(mapFolder(f));
        const int found = int(std::count_if(target.documents.begin(), target.documents.end(), [&](const auto& t) {
            return t.items == doc.items && t.folders == folders;
        }));
        EXPECT_EQ(found, 1) << "document " << doc.items.front().texts.front();
    }
}

// Three files whose names differ at most in letter case must land in three separate join folders:
// names.nsf, Names.NSF(1) and names.nsf(2). The suffix goes behind each source's own spelling.
TEST_F(MergeTest, JoinKeepsEverySourceInAFolderOfItsOwn)
{
    std::vector<std::wstring> sources = {
        Source(L"A\\names.nsf", Mail("a", {{"Inbox", 3}, {"($Inbox)", 1}, {"Empty", 0}})),
        Source(L"B\\Names.NSF", Mail("b", {{"Inbox", 2}, {"($Inbox)", 1}, {"Empty", 0}})),
        Source(L"names.nsf", Mail("c", {{"Inbox", 1}, {"($Inbox)", 2}, {"Empty", 0}})),
    };
    // The files' bytes from before the run are compared at the end: a merge reads its sources and
    // must leave them as they were.
    std::vector<std::string> before;
    for (const auto& s : sources)
        before.push_back(enginetest::ReadFileBytes(s));

    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_JOIN, L"Joined")));
    EXPECT_TRUE(runner_->outcome.IsClean());

    const std::wstring target = temp_.File(L"Out\\Joined.nsf");
    const std::wstring joins[] = {L"names.nsf", L"Names.NSF(1)", L"names.nsf(2)"};
    const int inbox[] = {3, 2, 1}, hidden[] = {1, 1, 2};
    std::vector<RowTexts> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back(SourceRow(sources[i]));
        expected.push_back(FolderRow(sources[i], L"Inbox", joins[i] + L"\\Inbox", inbox[i], inbox[i], 0, 0, L"Completed"));
        // The target path drops the brackets of a hidden folder: ($Inbox) goes to
        // names.nsf\\$Inbox, while the source folder's cell keeps its full name.
        expected.push_back(FolderRow(sources[i], L"($Inbox)", joins[i] + L"\\$Inbox", hidden[i], hidden[i], 0, 0, L"Completed"));
        expected.push_back(FolderRow(sources[i], L"Empty", joins[i] + L"\\Empty", 0, 0, 0, 0, L"Completed"));
    }
    ExpectRows(expected);
    for (int i = 0; i < (int)expected.size(); ++i) {
        // Each source gives four rows, its heading and three folders, so the headings stand at 0,
        // 4 and 8.
        if (i % 4 == 0)
            ExpectRowColours(i, kNone, kNone);   // source rows are never coloured
        else
            ExpectRowColours(i, kGreen, kWhite);
    }
    EXPECT_EQ(W(page_->LabelText(page_->targetLabel)), target);
    EXPECT_EQ(page_->overall.positions, (std::vector<int>{0, 33, 66, 100}));
    ExpectFileBar({3, 3, 3});

    NsfDescription copy = ReadDatabase(target);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(enginetest::Narrow(sources[i]));
        const std::string join = enginetest::Narrow(joins[i]);
        ExpectCopied(ReadDatabase(sources[i]), copy, [&](const std::string& folder) {
            // The same loss of brackets as in the expected rows, applied here to the folders of
            // the documents in the target.
            std::string name = folder;
            name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '(' || c == ')'; }),
                       name.end());
            return join + "\\" + name;
        });
        EXPECT_EQ(enginetest::ReadFileBytes(sources[i]), before[i]);
    }
    // 4 documents from the first source and 3 from each of the others. With each of them found
    // once above, the total shows that nothing else got in.
    EXPECT_EQ(copy.documents.size(), 10u);
}

// Folders this small follow each other so fast that many rows wait for the grid's thread together.
// Order, counts, colours and scrolling have to come out as if they had arrived one at a time, in
// merge mode and in join mode.
TEST_F(MergeTest, ManySmallFoldersGiveEveryRowAndEveryDocument)
{
    // Hundreds of folders of 0 to 2 documents: the rows come one after the
    // other faster than the grid's thread goes back to its message loop.
    const int kFolders = 150;
    // Pads the number to three digits, so 7 gives F007. It holds for numbers below 1000; a longer
    // one would make the count of zeros wrap around.
    auto folderName = [](int f) {
        std::string n = std::to_string(f);
        return "F" + std::string(3 - n.size(), '0') + n;
    };
    std::vector<std::pair<std::string, int>> folders;
    for (int f = 0; f < kFolders; ++f)
        folders.push_back({folderName(f), f % 3});
    // Any three neighbouring folders hold 0 + 1 + 2 = 3 documents, so each source has (150 / 3) *
    // 3 = 150.
    const int kDocuments = (kFolders / 3) * 3;
    struct Case {
        int mode;
        const wchar_t* fileName;
    } cases[] = {{MERGE_MODE_MERGE, L"Many"}, {MERGE_MODE_JOIN, L"ManyJoined"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == MERGE_MODE_JOIN ? "join" : "merge");
        const std::wstring run = c.fileName;
        std::vector<std::wstring> sources = {Source(run + L"\\s1.nsf", Mail("s1", folders)),
                                             Source(run + L"\\s2.nsf", Mail("s2", folders))};
        // Both cases share the page, so the rows, the logs and the message count of the first run
        // are cleared before the second.
        page_->grid.RemoveAll();
        page_->grid.shownRows.clear();
        page_->file.positions.clear();
        page_->finishedMessages = 0;
        ASSERT_NO_FATAL_FAILURE(Run(Request(sources, c.mode, c.fileName)));

        // The last folder row ends in view, below the rows before it.
        CZaraGridRow* last = page_->grid.GetListRow(page_->grid.GetRowCount() - 1);
        // The log must have an entry before back() may be read, and its last one has to be the
        // last row of the grid: no later scroll may have gone back to an earlier row.
        ASSERT_FALSE(page_->grid.shownRows.empty());
        EXPECT_EQ(page_->grid.shownRows.back(), last);
        CRect client;
        page_->grid.GetClientRect(&client);
        const CRect lastRect = last->GetRect();
        EXPECT_FALSE(lastRect.IsRectEmpty());
        EXPECT_TRUE(lastRect.top >= client.top && lastRect.bottom <= client.bottom)
            << lastRect.top << ".." << lastRect.bottom << " in " << client.top << ".." << client.bottom;
        // A position above 0 shows that the grid did have to scroll; with all rows fitting in, the
        // check above would hold without any scrolling.
        EXPECT_GT(page_->grid.GetVertScrollPos(), 0);

        const std::wstring joins[] = {L"s1.nsf", L"s2.nsf"};
        std::vector<RowTexts> expected;
        for (int s = 0; s < 2; ++s) {
            expected.push_back(SourceRow(sources[size_t(s)]));
            for (int f = 0; f < kFolders; ++f) {
                const std::wstring name = W(CString(folderName(f).c_str()));
                // In merge mode the target cell holds an empty text, not an empty cell, so L"" and
                // not E is expected.
                const std::wstring target = c.mode == MERGE_MODE_JOIN ? joins[s] + L"\\" + name : L"";
                expected.push_back(FolderRow(sources[size_t(s)], name, target, f % 3, f % 3, 0, 0, L"Completed"));
            }
        }
        ExpectRows(expected);
        for (int i = 0; i < (int)expected.size(); ++i) {
            // A source takes 151 rows here, its heading and 150 folders, which puts the headings
            // at 0 and 151.
            if (i % (kFolders + 1) == 0)
                ExpectRowColours(i, kNone, kNone);
            else
                ExpectRowColours(i, kGreen, kWhite);
        }
        ExpectFileBar({kFolders, kFolders});

        NsfDescription copy = ReadDatabase(temp_.File(L"Out\\" + run + L".nsf"));
        EXPECT_EQ(copy.documents.size(), size_t(2 * kDocuments));
        for (int s = 0; s < 2; ++s) {
            const std::string join = enginetest::Narrow(joins[s]);
            ExpectCopied(ReadDatabase(sources[size_t(s)]), copy, [&](const std::string& folder) {
                return c.mode == MERGE_MODE_JOIN ? join + "\\" + folder : folder;
            });
        }
    }
}

// Two options leave folders out: one for ($All), one for ($Trash) and ($JunkMail). Three
// combinations run over the same two sources, and the second source holds the two exceptions:
// another letter case and an empty folder.
TEST_F(MergeTest, MergeSkipsTheExcludedFoldersByName)
{
    NsfDescription first = Mail("m1", {{"Inbox", 2}, {"($Trash)", 1}, {"($JunkMail)", 1}});
    // This view names no forms and so shows all the source's documents: 2 + 1 + 1 = 4, as its row
    // expects.
    first.View("($All)");
    NsfDescription second = Mail("m2", {{"($ALL)", 2}, {"($Trash)", 0}, {"Inbox", 1}});
    struct Case {
        int excludeAll;
        int excludeDeleted;
    } cases[] = {{1, 1}, {0, 0}, {1, 0}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "all " << c.excludeAll << ", deleted " << c.excludeDeleted);
        std::vector<std::wstring> sources = {Source(L"run" + std::to_wstring(run) + L"\\m1.nsf", first),
                                             Source(L"run" + std::to_wstring(run) + L"\\m2.nsf", second)};
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        // run++ comes after both source paths were built with the same number, so the sources and
        // the target of one case share it.
        MergeRequest request = Request(sources, MERGE_MODE_MERGE, (L"Merged" + std::to_wstring(run++)).c_str());
        request.options.m_nExcludeAllDocuments = c.excludeAll;
        request.options.m_nExcludeDeleted = c.excludeDeleted;
        ASSERT_NO_FATAL_FAILURE(Run(request));

        // A skipped folder still shows how many documents it has; none of them is counted as
        // processed, filtered or failed.
        const std::wstring all = c.excludeAll ? L"Skip" : L"Completed";
        const std::wstring deleted = c.excludeDeleted ? L"Skip" : L"Completed";
        const int allCopied = c.excludeAll ? 0 : 4, deletedCopied = c.excludeDeleted ? 0 : 1;
        ExpectRows({
            SourceRow(sources[0]),
            FolderRow(sources[0], L"Inbox", L"", 2, 2, 0, 0, L"Completed"),
            FolderRow(sources[0], L"($Trash)", L"", 1, deletedCopied, 0, 0, deleted),
            FolderRow(sources[0], L"($JunkMail)", L"", 1, deletedCopied, 0, 0, deleted),
            FolderRow(sources[0], L"($All)", L"", 4, allCopied, 0, 0, all),
            SourceRow(sources[1]),
            FolderRow(sources[1], L"($ALL)", L"", 2, 2, 0, 0, L"Completed"),   // another letter case: copied
            FolderRow(sources[1], L"($Trash)", L"", 0, 0, 0, 0, L"Completed"),  // empty: completed first
            FolderRow(sources[1], L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
        });
        // Row 2 is the first source's ($Trash), row 4 its ($All), and row 7 the second source's
        // ($Trash). The last is empty and stays green even when deleted documents are excluded.
        ExpectRowColours(2, c.excludeDeleted ? kBlue : kGreen, kWhite);
        ExpectRowColours(4, c.excludeAll ? kBlue : kGreen, kWhite);
        ExpectRowColours(7, kGreen, kWhite);

        NsfDescription copy = ReadDatabase(request.options.m_strTargetFolder.GetString() + std::wstring(L"\\") +
                                           W(request.options.m_strFileName));
        // Two documents from the first source's Inbox and one from the second's. The copies made
        // through ($All) are further documents, but they are not put into the Inbox.
        int inInbox = 0;
        for (const auto& doc : copy.documents)
            inInbox += std::count(doc.folders.begin(), doc.folders.end(), "Inbox") ? 1 : 0;
        EXPECT_EQ(inInbox, 3);
        // With both exclusions 2 + 0 + 0 + 2 + 1 = 5 documents; with neither 2 + 2 + 4 + 2 + 1 =
        // 11, since a document that also shows in ($All) is copied a second time from there.
        EXPECT_EQ(copy.documents.size(), size_t(2 + 2 * deletedCopied + allCopied + 2 + 1));
    }
}

// Contacts mode takes one view per source: "My Contacts" where there is one, otherwise
// "($Contacts)". Inside the view a document's form decides whether it is copied.
TEST_F(MergeTest, ContactsComeFromMyContactsOrElseTheHiddenView)
{
    // The view lists four of the five documents: the memo's form is not among its forms. "person"
    // in lower case is listed and is copied as a contact as well, while the group is listed but
    // counts as failed.
    NsfDescription first;
    first.View("My Contacts", {"Person", "Contacts", "Group"});
    first.Document("Person").Text("FullName", {"Ann Arbor"});
    first.Document("Contacts").Text("FullName", {"Ben Bay"});
    first.Document("Group").Text("ListName", {"Friends"});
    first.Document("person").Text("FullName", {"Cid Cole"});
    first.Document("Memo").Text("Subject", {"not in the view"});
    NsfDescription second;
    second.View("($Contacts)", {"Person", "Group"});
    second.Document("Person").Text("FullName", {"Dan Dale"});
    second.Document("Group").Text("ListName", {"Team"});
    std::vector<std::wstring> sources = {Source(L"c1.nsf", first), Source(L"c2.nsf", second)};

    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_CONTACTS, L"Contacts")));

    // Non-contacts are not copied and count as failed; nothing is filtered.
    ExpectRows({
        SourceRow(sources[0]),
        FolderRow(sources[0], L"My Contacts", L"", 4, 3, 0, 1, L"Completed"),
        SourceRow(sources[1]),
        FolderRow(sources[1], L"($Contacts)", L"", 2, 1, 0, 1, L"Completed"),
    });
    // In this mode the bar goes back to 0 for each source and takes no step after the view.
    EXPECT_EQ(page_->file.positions, (std::vector<int>{0, 0}));
    NsfDescription copy = ReadDatabase(temp_.File(L"Out\\Contacts.nsf"));
    // Three contacts from the first source and one from the second; neither group was copied.
    ASSERT_EQ(copy.documents.size(), 4u);
    EXPECT_EQ(FullNames(copy), (std::vector<std::string>{"Ann Arbor", "Ben Bay", "Cid Cole", "Dan Dale"}));
}

// An unreadable contact must cost no more than itself: the contacts before and after it, and the
// next source, are copied as usual.
TEST_F(MergeTest, AContactWhoseFormCannotBeReadFailsAloneAndTheRunGoesOn)
{
    NsfDescription first;
    first.View("My Contacts", {"Person"});
    first.Document("Person").Text("FullName", {"Ann Arbor"});
    first.Document("Person").Text("FullName", {"Ben Bay"});
    first.Document("Person").Text("FullName", {"Cid Cole"});
    NsfDescription second;
    second.View("My Contacts", {"Person"});
    second.Document("Person").Text("FullName", {"Dan Dale"});
    std::vector<std::wstring> sources = {Source(L"f1.nsf", first), Source(L"f2.nsf", second)};
    // The hook comes for the view of each source, and the flag keeps the second one from arming
    // the failure again. Arming when the first view has started makes the second HasItem call the
    // one for Ben Bay.
    bool armed = false;
    page_->grid.onFolderStarted = [&armed](const CString&) {
        if (!armed)
            LNTestHooks::FailCall("LNNote::HasItem", 2, LNERR_READ_FAILED);
        armed = true;
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_CONTACTS, L"Unread")));
    page_->grid.onFolderStarted = nullptr;
    LNTestHooks::Reset();

    ExpectRows({
        SourceRow(sources[0]),
        FolderRow(sources[0], L"My Contacts", L"", 3, 2, 0, 1, L"Completed"),
        SourceRow(sources[1]),
        FolderRow(sources[1], L"My Contacts", L"", 1, 1, 0, 0, L"Completed"),
    });
    // The failure belongs to an item: it is counted there and not among the failures of the run's
    // other steps.
    EXPECT_EQ(runner_->outcome.failedItems, 1);
    EXPECT_EQ(runner_->outcome.otherFailures, 0);
    NsfDescription copy = ReadDatabase(temp_.File(L"Out\\Unread.nsf"));
    EXPECT_EQ(FullNames(copy), (std::vector<std::string>{"Ann Arbor", "Cid Cole", "Dan Dale"}));
}

// A view chooses its documents by itself, so a copy that belongs to a view is saved and not added
// to it. The inbox in the same source shows the other way, where the add is needed.
TEST_F(MergeTest, CopiesIntoAViewAreSavedAndNeverAdded)
{
    NsfDescription source;
    source.Folder("Inbox");
    source.View("My Contacts", {"Person"});
    source.Document("Memo", {"Inbox"}).Text("Subject", {"in the inbox"});
    source.Document("Person").Text("FullName", {"Ann Arbor"});
    source.Document("Person").Text("FullName", {"Ben Bay"});
    struct Case {
        const char* name;
        bool failSecondSave;   // of the view's copies
        int processed;
        int failed;
    } cases[] = {
        {"every copy saved", false, 2, 0},
        {"a copy not saved", true, 1, 1},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = Source(L"v" + std::to_wstring(run) + L".nsf", source);
        const std::wstring name = L"Viewed" + std::to_wstring(run++);
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        // Clears the failure and the recording of the case before, so that neither reaches into
        // this run.
        LNTestHooks::Reset();
        // The view's row comes before its copies.
        page_->grid.onFolderStarted = [&c](const CString& folderName) {
            // Armed when the view's row has been made, so the inbox's save is not counted and the
            // second save is that of the second contact.
            if (c.failSecondSave && folderName == L"My Contacts")
                LNTestHooks::FailCall("LNNote::Save", 2, LNERR_WRITE_FAILED);
        };
        LNTestHooks::StartRecording();
        ASSERT_NO_FATAL_FAILURE(Run(Request({path}, MERGE_MODE_MERGE, name.c_str())));
        // Read before the Reset that follows, while the recording of this run is still there.
        const int adds = LNTestHooks::CountRecordedCalls("LNViewFolder::FolderAddDocument");
        LNTestHooks::Reset();
        EXPECT_EQ(adds, 1);   // the inbox's document only
        ExpectRows({
            SourceRow(path),
            FolderRow(path, L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
            FolderRow(path, L"My Contacts", L"", 2, c.processed, 0, c.failed, L"Completed"),
        });
        // A copy that failed does not change how the folder ends: its status is Completed and its
        // colour green in both cases.
        ExpectRowColours(2, kGreen, kWhite);
        NsfDescription copy = ReadDatabase(temp_.File(L"Out\\" + name + L".nsf"));
        const std::vector<std::string> contacts = FullNames(copy);
        // With a failed save the number alone is checked; the names are compared when both
        // contacts were saved.
        EXPECT_EQ(contacts.size(), size_t(c.processed));
        if (c.failed == 0) {
            EXPECT_EQ(contacts, (std::vector<std::string>{"Ann Arbor", "Ben Bay"}));
        }
    }
    page_->grid.onFolderStarted = nullptr;
}

// The overall bar gives the share of finished sources and has nothing to do with the number of
// folders or documents in them.
TEST_F(MergeTest, OverallProgressCountsFinishedSources)
{
    struct Case {
        int sources;
        // The bar is sent to 0 first and then to finished * 100 / sources with the fraction cut: 5
        // of 7 sources give 500 / 7 = 71.
        std::vector<int> positions;
    } cases[] = {{3, {0, 33, 66, 100}}, {7, {0, 14, 28, 42, 57, 71, 85, 100}}};
    for (const Case& c : cases) {
        std::vector<std::wstring> sources;
        for (int i = 0; i < c.sources; ++i)
            sources.push_back(Source(L"p" + std::to_wstring(c.sources) + L"_" + std::to_wstring(i) + L".nsf",
                                     Mail("p", {{"Inbox", 1}})));
        // The log holds the steps of earlier runs until it is cleared; the exact lists below count
        // on a fresh one.
        page_->overall.positions.clear();
        page_->finishedMessages = 0;
        ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE)));
        EXPECT_EQ(page_->overall.positions, c.positions) << c.sources << " sources";
    }
    // Each run made a target of its own.
    EXPECT_TRUE(enginetest::PathExists(temp_.File(L"Out\\Merged.nsf")));
    // Both runs ask for the same file name. The second finds Merged.nsf there already and makes
    // Merged1.nsf, leaving the first target in place.
    EXPECT_TRUE(enginetest::PathExists(temp_.File(L"Out\\Merged1.nsf")));
}

// One run over three sources of 3, 7 and 0 folders. The bar's log must be the three lists one
// after the other, each beginning with its own 0, so the share of one source cannot carry over
// into the next.
TEST_F(MergeTest, TheFileBarMovesAfterEveryFolder)
{
    struct Case {
        int folders;
        std::vector<int> positions;
    } cases[] = {
        {3, {0, 33, 66, 100}},
        {7, {0, 14, 28, 42, 57, 71, 85, 100}},
        {0, {0}},   // a source without folders leaves the bar at 0
    };
    std::vector<std::wstring> sources;
    std::vector<int> expected;
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> folders;
        for (int f = 0; f < c.folders; ++f)
            folders.push_back({"Folder" + std::to_string(f), 1});
        sources.push_back(Source(L"bar" + std::to_wstring(c.folders) + L".nsf", Mail("bar", folders)));
        expected.insert(expected.end(), c.positions.begin(), c.positions.end());
    }
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Bar")));
    EXPECT_EQ(page_->file.positions, expected);
}

// The row's counts move with each document, whether it was copied or failed, and not just at the
// end of the folder.
TEST_F(MergeTest, ProcessedAndFailedCountsAreWrittenAfterEveryDocument)
{
    NsfDescription contacts;
    contacts.View("My Contacts", {"Person", "Group"});
    contacts.Document("Person").Text("FullName", {"Ann Arbor"});
    contacts.Document("Group").Text("ListName", {"Friends"});
    contacts.Document("Person").Text("FullName", {"Ben Bay"});
    struct Case {
        const char* name;
        NsfDescription source;
        int mode;
        // Sets up the failure this case needs. It is called after LNTestHooks::Reset, which would
        // take the failure away again.
        std::function<void()> arm;
        // Processed/filtered/failed as the row shows them after each write.
        std::vector<std::wstring> written;
    } cases[] = {
        {"the third copy fails", Mail("w", {{"Inbox", 4}}), MERGE_MODE_MERGE,
         [] { LNTestHooks::FailCall("LNViewFolder::FolderAddDocument", 3, LNERR_WRITE_FAILED); },
         {L"1/0/0", L"2/0/0", L"2/0/1", L"3/0/1"}},
        {"a group among contacts", contacts, MERGE_MODE_CONTACTS, [] {}, {L"1/0/0", L"1/0/1", L"2/0/1"}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Counted" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", c.source);
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        std::vector<std::wstring> written;
        // The hook runs on the grid's thread, which is the one waiting in Run and pumping
        // messages, so the local list needs no lock. The row's cells 4, 5 and 6 are read right
        // after each write.
        page_->grid.onCountsWritten = [&written](CZaraGridRow* row) {
            written.push_back(enginetest::CellText(row->GetItem(4)) + L"/" + enginetest::CellText(row->GetItem(5)) +
                              L"/" + enginetest::CellText(row->GetItem(6)));
        };
        LNTestHooks::Reset();
        c.arm();
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, c.mode, name.c_str())));
        LNTestHooks::Reset();
        // The hook refers to a vector of this loop pass, so it is taken off before the vector
        // goes.
        page_->grid.onCountsWritten = nullptr;
        // Four documents with the third add failing give 1/0/0, 2/0/0, 2/0/1, 3/0/1: one write for
        // each document, with one of the numbers a step higher.
        EXPECT_EQ(written, c.written);
    }
}

// Each document's count is read back from its cell and written back plus
// one: a count changed meanwhile by another hand goes on from what the cell
// holds, whatever its type.
TEST_F(MergeTest, EachCountGoesOnFromWhatItsCellHolds)
{
    struct Case {
        const char* name;
        // Traced: the first copy writes 1, then 10 is put in, and the next two copies make 11 and
        // 12. The text "20" goes on to 21 and 22, and the short 7 to 8 and 9.
        COleVariant put;   // put into the processed cell once the first copy is counted
        std::vector<std::wstring> written;
        int processed;     // the row's processed count at the end
    } cases[] = {
        {"a number", COleVariant(10L, VT_I4), {L"1/0/0", L"11/0/0", L"12/0/0"}, 12},
        {"a number as text", COleVariant(L"20"), {L"1/0/0", L"21/0/0", L"22/0/0"}, 22},
        {"a short number", COleVariant((short)7), {L"1/0/0", L"8/0/0", L"9/0/0"}, 9},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"ReadBack" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", Mail("r", {{"Inbox", 3}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        std::vector<std::wstring> written;
        page_->grid.onCountsWritten = [&](CZaraGridRow* row) {
            // Noted before the cell is changed, so the first entry shows the merge's own 1 and not
            // the value put in.
            written.push_back(enginetest::CellText(row->GetItem(4)) + L"/" + enginetest::CellText(row->GetItem(5)) +
                              L"/" + enginetest::CellText(row->GetItem(6)));
            // The value is put in once; doing it after each write would hide whether the merge
            // goes on counting from it.
            if (written.size() == 1) {
                // A cell takes a value of another type once emptied.
                row->GetItem(4)->EmptyValue(FALSE);
                row->GetItem(4)->SetValue(c.put, TRUE);
            }
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, name.c_str())));
        page_->grid.onCountsWritten = nullptr;
        EXPECT_EQ(written, c.written);
        // The number of documents in the folder stays 3 while the processed cell ends at 12, 22 or
        // 9: the two are not brought into line at the end.
        ExpectRows({SourceRow(source), FolderRow(source, L"Inbox", L"", 3, c.processed, 0, 0, L"Completed")});
    }
}

// A status cell whose value cannot be read as text when its folder ends:
// the row is left as it is, the error shows on a row of its own, and the
// run goes on.
TEST_F(MergeTest, AStatusUnreadableAsTextAtItsFolderEndShowsTheErrorOnARowOfItsOwn)
{
    const std::wstring source = Source(L"Unreadable\\s.nsf", Mail("t", {{"Inbox", 2}, {"Sent", 1}}));
    page_->grid.RemoveAll();
    page_->finishedMessages = 0;
    // An array has no text.
    COleVariant array;
    // An array of two integers. The variant owns it, and its destructor frees it with the value.
    array.vt = VT_ARRAY | VT_I4;
    array.parray = ::SafeArrayCreateVector(VT_I4, 0, 2);
    std::wstring error;
    try {
        // Makes the conversion fail here to learn the message it gives, so the expected row does
        // not depend on its wording or language.
        engine::VariantToString(array);
    } catch (CException* e) {
        wchar_t buffer[512] = {};
        e->GetErrorMessage(buffer, 512);
        error = buffer;
        // An MFC exception caught by pointer has to be released with its own Delete.
        e->Delete();
    }
    int calls = 0;
    page_->grid.onCountsWritten = [&](CZaraGridRow* row) {
        // The second write to the Inbox row follows its last document, so the status turns
        // unreadable just before the folder ends. The Sent row is left alone.
        if (enginetest::CellText(row->GetItem(1)) == L"Inbox" && ++calls == 2) {
            row->GetItem(7)->EmptyValue(FALSE);
            row->GetItem(7)->SetValue(array, TRUE);
        }
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, L"Unreadable")));
    page_->grid.onCountsWritten = nullptr;
    RowTexts inbox = FolderRow(source, L"Inbox", L"", 2, 2, 0, 0, L"");
    // The array is still in the cell: the merge wrote no status over a value it could not read. It
    // shows as "<type 8195>".
    inbox[7] = L"<type " + std::to_wstring(VT_ARRAY | VT_I4) + L">";
    ExpectRows({SourceRow(source), inbox, FailureRow(source, error),
                FolderRow(source, L"Sent", L"", 1, 1, 0, 0, L"Completed")});
    // An empty message would make the failure row prove little, so the text is asked to be there.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(runner_->outcome.otherFailures, 1);
    // 2 from the Inbox and 1 from Sent: the trouble with the row cost no document.
    EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\Unreadable.nsf")).documents.size(), 3u);
}

// Bars and labels take every step as it is sent, each on the shown control,
// and stay shown or hidden as before the run.
TEST_F(MergeTest, BarsAndLabelsTakeEveryStepAsSentAndKeepTheirVisibility)
{
    std::vector<std::wstring> sources = {Source(L"v1.nsf", Mail("v1", {{"Inbox", 2}})),
                                         Source(L"v2.nsf", Mail("v2", {{"Inbox", 1}, {"Sent", 1}}))};
    // A child is visible to IsWindowVisible only if its parents are too, so the page is shown,
    // without taking the focus from another window.
    page_->ShowWindow(SW_SHOWNOACTIVATE);
    // Hidden by hand before the run: setting its text later must not bring it back.
    page_->sourceLabel.ShowWindow(SW_HIDE);
    page_->UpdateWindow();
    page_->overall.positions.clear();
    // A window with its redrawing off would show as not visible.
    int paintableSteps = 0;
    // Runs inside the bar's own message handler, at the very moment a step arrives, so a bar
    // switched off for that moment would be noticed. Two sources make three steps: 0, 50 and 100.
    page_->overall.onSetPos = [&](int) {
        if (::IsWindowVisible(page_->overall.GetSafeHwnd()))
            ++paintableSteps;
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Painted")));
    page_->overall.onSetPos = nullptr;
    EXPECT_EQ(paintableSteps, 3);
    EXPECT_EQ(page_->overall.positions, (std::vector<int>{0, 50, 100}));
    // Read from the control this time and not from the log, to show that the step also reached the
    // real bar.
    EXPECT_EQ(page_->overall.GetPos(), 100);
    EXPECT_EQ(page_->file.GetPos(), 100);
    EXPECT_EQ(W(page_->LabelText(page_->sourceLabel)), sources[1]);
    // The style bit belongs to the control itself, whatever its parents show, so it tells whether
    // the run changed it.
    EXPECT_TRUE(page_->overall.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(page_->file.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(page_->targetLabel.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(page_->sourceLabel.GetStyle() & WS_VISIBLE);
    page_->sourceLabel.ShowWindow(SW_SHOW);
    page_->ShowWindow(SW_HIDE);
}

// A folder row's end is painted where the row stands when the grid shows
// it, though the user scrolled between the end and the showing: every row
// in view at the end shows what its cells hold.
TEST_F(MergeTest, FolderRowsInViewShowTheirEndThoughTheUserScrollsBeforeItIsShown)
{
    // Forty rows are far more than the grid can show, so it has to scroll during the run. Their
    // names go from F100 to F139.
    std::vector<std::pair<std::string, int>> folders;
    for (int f = 0; f < 40; ++f)
        folders.push_back({"F" + std::to_string(100 + f), 1});
    const std::wstring source = Source(L"Scrolled\\s.nsf", Mail("s", folders));
    page_->grid.RemoveAll();
    page_->grid.paintedStatus.clear();
    page_->ShowWindow(SW_SHOWNOACTIVATE);
    page_->UpdateWindow();
    // A line up by the user as each folder row is made: the end of the row
    // before it is already on the grid's thread, its showing may not be.
    const HWND hGrid = page_->grid.GetSafeHwnd();
    // The hook runs on the thread that owns the grid, so SendMessage calls the window procedure at
    // once and the scroll is done before the new row is made.
    page_->grid.onCreateRow = [hGrid] { ::SendMessageW(hGrid, WM_VSCROLL, SB_LINEUP, 0); };
    // The work waits a little after each folder row, as a real copy does: the
    // grid then scrolls as the rows come, and shows them a frame apart.
    page_->grid.onFolderStarted = [](const CString&) { ::Sleep(5); };
    ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, L"Scrolled")));
    page_->grid.onCreateRow = nullptr;
    page_->grid.onFolderStarted = nullptr;
    // Paints what is still marked for painting, so that the check does not fail merely because a
    // paint is pending.
    page_->grid.UpdateWindow();
    CRect client;
    page_->grid.GetClientRect(&client);
    int inView = 0;
    for (int i = 0; i < page_->grid.GetRowCount(); ++i) {
        CZaraGridRow* row = page_->grid.GetListRow(i);
        const CRect rect = row ? row->GetRect() : CRect();
        const std::wstring status = row ? enginetest::CellText(row->GetItem(7)) : L"";
        // Rows wholly or partly out of view are passed over: what was last painted of them may be
        // older than what their cells hold now.
        if (status.empty() || rect.IsRectEmpty() || rect.top < client.top || rect.bottom > client.bottom)
            continue;
        ++inView;
        EXPECT_EQ(page_->grid.paintedStatus[row], status) << enginetest::CellText(row->GetItem(1));
    }
    // Without enough rows in view the loop above would have compared too little to mean anything.
    EXPECT_GE(inView, 3);
    page_->ShowWindow(SW_HIDE);
}

// The pause is set as the first folder's row is made, before any of its documents is copied. That
// makes the numbers exact: no document may be processed while the question is open, and none after
// the answer is stop.
TEST_F(MergeTest, PauseHoldsTheWorkAndStopEndsIt)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 20}, {"Sent", 5}})),
                                         Source(L"s2.nsf", Mail("s2", {{"Inbox", 3}}))};
    // A runner of the test's own, since Run would not return until the merge has ended and this
    // test has to act in the middle.
    MergeRunner runner;
    // Counted up on the merge's worker thread and read by the waiting loop here, hence atomic.
    std::atomic<int> folderRows(0);
    page_->grid.onFolderStarted = [&](const CString&) {
        if (++folderRows == 1)
            runner.dialog->SetRunState(MRS_PAUSE);   // the Stop button pressed
    };
    ASSERT_NO_FATAL_FAILURE(runner.Start(Request(sources, MERGE_MODE_MERGE), page_.get(), context_));
    HWND dialog = nullptr;
    // Waits up to about five seconds in rounds of 10 ms. Pumping is needed, not just sleeping: the
    // merge hands its rows to this thread and would otherwise not get on.
    for (int i = 0; i < 500 && folderRows == 0; ++i)
        MergeRunner::Pump(10);
    ASSERT_EQ(folderRows.load(), 1);
    dialog = runner.dialog->GetSafeHwnd();

    // While the question is open nothing moves; the hidden dialog stays
    // hidden and ignores Enter and Escape.
    ::ShowWindow(dialog, SW_SHOW);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ::PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
    // Gives the posted messages time to arrive, and a merge that did not hold still time to move.
    MergeRunner::Pump(300);
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_FALSE(::IsWindowVisible(dialog));
    // The row is there with its 20 documents, but none is processed yet and the status is still
    // that of a folder under way.
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 20, 0, 0, 0, L"Processing")});
    EXPECT_EQ(page_->finishedMessages, 0);

    runner.dialog->SetRunState(MRS_STOP);   // answered Yes
    ASSERT_TRUE(runner.WaitForEnd());
    EXPECT_EQ(page_->finishedMessages, 1);
    ExpectRows({SourceRow(sources[0]),
                FolderRow(sources[0], L"Inbox", L"", 20, 0, 0, 0, L"Process stop by user.")});
    ExpectRowColours(1, kBlue, kWhite);
    // The stopped source counts as finished for the bar, 1 of 2 giving 50; the second source is
    // not begun, has no row and sends no step.
    EXPECT_EQ(page_->overall.positions, (std::vector<int>{0, 50}));
    EXPECT_TRUE(runner.outcome.stopped);
    // Stopping leaves the target that was made; it is not taken away again, and it is empty
    // because the pause came before the first copy.
    EXPECT_TRUE(runner.outcome.targetCreated);
    EXPECT_FALSE(runner.outcome.IsClean());
    EXPECT_TRUE(ReadDatabase(temp_.File(L"Out\\Merged.nsf")).documents.empty());
}

// Of the folder rows reaching the grid together only the last is scrolled
// to; the band of an earlier source among them, closed by the user, opens
// again, as it does for the source being merged.
TEST_F(MergeTest, AClosedSourceBandOpensAgainWhenMoreOfItsRowsCome)
{
    // Two folders in the first source: one row is in the grid when its band is closed, and the
    // other comes after that.
    std::vector<std::wstring> sources = {Source(L"b1.nsf", Mail("b1", {{"Inbox", 2}, {"Sent", 1}})),
                                         Source(L"b2.nsf", Mail("b2", {{"Inbox", 1}, {"Sent", 1}}))};
    MergeRunner runner;
    std::atomic<int> folderRows(0);
    page_->grid.onFolderStarted = [&](const CString&) {
        if (++folderRows == 1)
            runner.dialog->SetRunState(MRS_PAUSE);
    };
    ASSERT_NO_FATAL_FAILURE(runner.Start(Request(sources, MERGE_MODE_MERGE, L"Bands"), page_.get(), context_));
    // The rows are read on the page's own thread, between rounds of messages. Two rows are the
    // source's heading and its first folder.
    for (int i = 0; i < 500 && Rows().size() < 2; ++i)
        MergeRunner::Pump(10);
    // The first row's scrolling must be over before the band is closed, or it could open the band
    // by itself.
    MergeRunner::Pump(100);
    auto& grid = page_->grid;
    // Lays the grid out first, so that the band is found among the rows as displayed, then looks
    // for it by the name it shows: the column's title and the source's path. Returns null when the
    // source has no band yet.
    const auto bandOf = [&grid](const std::wstring& source) -> CZaraGridRow* {
        grid.AdjustLayout();
        for (int i = 0; i < grid.GetRowCount(TRUE); ++i) {
            CZaraGridRow* row = grid.GetRow(i);
            if (row && row->IsAutoGroup() && std::wstring(row->GetName()) == L"NSF Name: " + source)
                return row;
        }
        return nullptr;
    };
    CZaraGridRow* band = bandOf(sources[0]);
    ASSERT_NE(band, nullptr);
    // Closes the band as the user would with a click on it.
    band->Expand(FALSE);
    ASSERT_FALSE(bandOf(sources[0])->IsExpanded());
    // Forgets the scrolls made before the band was closed, so the last entry below comes from the
    // rest of the run.
    grid.shownRows.clear();

    runner.dialog->SetRunState(MRS_RUN);
    ASSERT_TRUE(runner.WaitForEnd());
    page_->grid.onFolderStarted = nullptr;
    for (size_t s = 0; s < sources.size(); ++s) {
        CZaraGridRow* shownBand = bandOf(sources[s]);
        ASSERT_NE(shownBand, nullptr) << "source " << s;
        EXPECT_TRUE(shownBand->IsExpanded()) << "source " << s;
    }
    CZaraGridRow* last = grid.GetListRow(grid.GetRowCount() - 1);
    ASSERT_FALSE(grid.shownRows.empty());
    EXPECT_EQ(grid.shownRows.back(), last);
    // Two headings and four folder rows.
    EXPECT_EQ(Rows().size(), 6u);
}

// The paused work resumes with the same document it stood at: six documents, six processed, none
// left out and none taken twice.
TEST_F(MergeTest, AnsweringNoGoesOnWhereItStopped)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 6}}))};
    MergeRunner runner;
    page_->grid.onFolderStarted = [&](const CString&) { runner.dialog->SetRunState(MRS_PAUSE); };
    ASSERT_NO_FATAL_FAILURE(runner.Start(Request(sources, MERGE_MODE_MERGE), page_.get(), context_));
    for (int i = 0; i < 500 && Rows().size() < 2; ++i)
        MergeRunner::Pump(10);
    MergeRunner::Pump(200);
    // After 200 ms more of pumping the row still shows no processed document.
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 6, 0, 0, 0, L"Processing")});
    runner.dialog->SetRunState(MRS_RUN);
    ASSERT_TRUE(runner.WaitForEnd());
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 6, 6, 0, 0, L"Completed")});
    EXPECT_EQ(page_->finishedMessages, 1);
    EXPECT_TRUE(runner.outcome.IsClean());
}

// The merge's work can be over while the user still has the question about stopping open. The end
// must then wait for the answer: no end message comes while the state is paused.
TEST_F(MergeTest, AQuestionOpenAtTheEndKeepsTheDialog)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 2}}))};
    MergeRunner runner;
    page_->overall.onSetPos = [&](int position) {
        // 100 is sent when the last source is finished, so the pause begins with all documents
        // copied.
        if (position == 100)
            runner.dialog->SetRunState(MRS_PAUSE);   // after the last poll of the work
    };
    ASSERT_NO_FATAL_FAILURE(runner.Start(Request(sources, MERGE_MODE_MERGE), page_.get(), context_));
    // Two positions, 0 and 100: with the second one logged the pause has been asked for or is
    // about to be, in the same message.
    for (int i = 0; i < 500 && page_->overall.positions.size() < 2; ++i)
        MergeRunner::Pump(10);
    MergeRunner::Pump(300);
    // All the work is done, yet the page has not been told of the end.
    EXPECT_EQ(page_->finishedMessages, 0);
    runner.dialog->SetRunState(MRS_RUN);
    ASSERT_TRUE(runner.WaitForEnd());
    EXPECT_EQ(page_->finishedMessages, 1);
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 2, 2, 0, 0, L"Completed")});
}

// The fourth of ten adds fails. The other nine are copied, the row ends as Completed with 9 and 1,
// and the outcome is not clean, because of that one item.
TEST_F(MergeTest, ADocumentFailingMidFolderIsCountedAndTheFolderCompletes)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 10}}))};
    LNTestHooks::FailCall("LNViewFolder::FolderAddDocument", 4, LNERR_WRITE_FAILED);
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE)));
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 10, 9, 0, 1, L"Completed")});
    ExpectRowColours(1, kGreen, kWhite);
    EXPECT_EQ(runner_->outcome.failedItems, 1);
    EXPECT_EQ(runner_->outcome.sourcesNotOpened, 0);
    EXPECT_FALSE(runner_->outcome.stopped);
    EXPECT_FALSE(runner_->outcome.IsClean());
}

// Some errors do not belong to a single document. They end the whole run, with the message on the
// row being worked on, or on a row of its own when there is no folder row yet.
TEST_F(MergeTest, ALibraryThrowInAnUnguardedStepEndsTheRunCleanly)
{
    struct Case {
        const char* name;
        std::function<void()> arm;
        // Decides where the message is expected: in the status cell of the Inbox row, or on a
        // failure row below the source's heading.
        bool onFolderRow;   // the message lands on the folder row being copied
        std::wstring message;
        int processed;
    } cases[] = {
        {"next entry", [] { LNTestHooks::FailCall("LNViewFolder::Goto", 3, LNERR_READ_FAILED); }, true,
         Message(LNERR_READ_FAILED), 2},
        {"folder list", [] { LNTestHooks::FailCallWithText("LNViewFolderArray::operator[]", 1, "folder list broken"); },
         false, L"folder list broken", 0},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> sources = {Source(L"t" + std::to_wstring(run) + L"a.nsf", Mail("t", {{"Inbox", 5}})),
                                             Source(L"t" + std::to_wstring(run) + L"b.nsf", Mail("u", {{"Inbox", 1}}))};
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        LNTestHooks::Reset();
        c.arm();
        // run++ takes effect here, so the target is read below under the number run - 1.
        ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, (L"T" + std::to_wstring(run++)).c_str())));
        LNTestHooks::Reset();
        if (c.onFolderRow) {
            // The second source has no row at all, since the run ended with the first. The third
            // Goto call fails after two documents were copied, and the row keeps that count, with
            // no failed item.
            ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 5, c.processed, 0, 0, c.message)});
            ExpectRowColours(1, kBlue, kWhite);
        } else {
            ExpectRows({SourceRow(sources[0]), FailureRow(sources[0], c.message)});
        }
        // The managers were closed: the target holds what was copied.
        NsfDescription copy = ReadDatabase(temp_.File(L"Out\\T" + std::to_wstring(run - 1) + L".nsf"));
        // 2 or 0 documents, as the row says: what was copied before the error is kept and can be
        // read.
        EXPECT_EQ(copy.documents.size(), size_t(c.processed));
        // Counted as a failure of the run itself and not of an item, whichever row the message is
        // on.
        EXPECT_EQ(runner_->outcome.otherFailures, 1);
    }
}

TEST_F(MergeTest, ARunEndedMidwayThroughManySmallFoldersShowsEveryRowItMade)
{
    // The rows of small folders wait for the grid's thread together; a run
    // stopped or broken at folder F100 shows every row it made, in order,
    // and the last one in view.
    const int kFolders = 120;
    // 100 % 3 is 1, so there is one document that is copied in the failing case and left out in
    // the stopped one.
    const int kLast = 100;   // one document
    std::vector<std::pair<std::string, int>> folders;
    // 1000 + f without its first digit is f with three digits: 7 gives 1007 and then F007.
    for (int f = 0; f < kFolders; ++f)
        folders.push_back({"F" + std::to_string(1000 + f).substr(1), f % 3});
    struct Case {
        const char* name;
        bool stop;   // the Stop button answered Yes; otherwise the library fails
        int processed;
        std::wstring status;
    } cases[] = {
        {"stopped", true, 0, L"Process stop by user."},
        {"failed", false, 1, Message(LNERR_READ_FAILED)},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Ended" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", Mail("e", folders));
        page_->grid.RemoveAll();
        page_->grid.shownRows.clear();
        page_->finishedMessages = 0;
        int started = 0;
        page_->grid.onFolderStarted = [&](const CString&) {
            // started is 1 for F000, so F100 is the 101st folder to start. For the others the hook
            // does nothing.
            if (++started != kLast + 1)
                return;
            // A stop asked for here is noticed before the folder's document is copied, which gives
            // 0 processed. The failure is set on the second Goto, which comes after the document,
            // and gives 1.
            if (c.stop)
                runner_->dialog->SetRunState(MRS_STOP);
            else
                LNTestHooks::FailCall("LNViewFolder::Goto", 2, LNERR_READ_FAILED);   // past its document
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, name.c_str())));
        page_->grid.onFolderStarted = nullptr;
        LNTestHooks::Reset();

        std::vector<RowTexts> expected = {SourceRow(source)};
        size_t copied = 0;
        // The hundred folders before F100 are unharmed: each has its full counts and its end
        // status.
        for (int f = 0; f < kLast; ++f) {
            expected.push_back(FolderRow(source, W(CString(folders[size_t(f)].first.c_str())), L"", f % 3, f % 3, 0,
                                         0, L"Completed"));
            // Adds up to 99: 33 rounds of 0 + 1 + 2, and nothing for F099. The failing case has
            // one more document in its target, 100.
            copied += size_t(f % 3);
        }
        expected.push_back(FolderRow(source, L"F100", L"", 1, c.processed, 0, 0, c.status));
        ExpectRows(expected);
        // The boundary: F099 is the last green row and F100, right after it, is blue.
        ExpectRowColours(kLast, kGreen, kWhite);
        ExpectRowColours(kLast + 1, kBlue, kWhite);
        CZaraGridRow* last = page_->grid.GetListRow(page_->grid.GetRowCount() - 1);
        ASSERT_FALSE(page_->grid.shownRows.empty());
        EXPECT_EQ(page_->grid.shownRows.back(), last);
        EXPECT_EQ(runner_->outcome.stopped, c.stop);
        // A stop is the user's wish and not a failure, so it is counted in its own field.
        EXPECT_EQ(runner_->outcome.otherFailures, c.stop ? 0 : 1);
        EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\" + name + L".nsf")).documents.size(), copied + size_t(c.processed));
    }
}

// Without its template the merge cannot make a target. The user is told in a message box and not
// in the grid, so this is a failure without a failure row.
TEST_F(MergeTest, AMissingTemplateIsToldOnceAndAddsNoRow)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 1}}))};
    MergeRequest request = Request(sources, MERGE_MODE_JOIN);
    request.templatePath = temp_.File(L"gone\\KavrelSample.nsf");
    ASSERT_NO_FATAL_FAILURE(Run(request));
    // One box for the run. Its text is also kept in the outcome, and both must be the same.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], L"Can not find \"" + request.templatePath + L"\". Please reinstall the software.");
    EXPECT_FALSE(runner_->outcome.targetCreated);
    EXPECT_EQ(std::wstring(runner_->outcome.targetError.GetString()), messages_[0]);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(enginetest::PathExists(temp_.File(L"Out\\Merged.nsf")));
}

TEST_F(MergeTest, NoSourcesEndsNormally)
{
    // With no source there is no row, no message box and no target file, yet Run still expects the
    // one end message.
    ASSERT_NO_FATAL_FAILURE(Run(Request({}, MERGE_MODE_MERGE)));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(enginetest::PathExists(temp_.File(L"Out\\Merged.nsf")));
}

// A source the library cannot open shows as its source row alone; its join
// folder is made all the same and stays empty, and the message at the end
// counts it.
TEST_F(MergeTest, AnUnopenableSourceShowsItsSourceRowAloneAndTheRunGoesOn)
{
    // Four sources: a good one, one that is missing, one that is no database and another good one.
    // Neither failure may keep the last from being copied.
    std::wstring first = Source(L"A\\names.nsf", Mail("a", {{"Inbox", 1}}));
    std::wstring missing = temp_.File(L"B\\names.nsf");
    CreateDirectoryW(temp_.File(L"B").c_str(), nullptr);
    std::wstring broken = temp_.File(L"broken.nsf");
    enginetest::WriteFileBytes(broken, "not a database");
    std::wstring last = Source(L"C\\names.nsf", Mail("c", {{"Inbox", 2}}));
    ASSERT_NO_FATAL_FAILURE(Run(Request({first, missing, broken, last}, MERGE_MODE_JOIN)));
    // The missing file's name was used up all the same: it took names.nsf(1), so the last source
    // goes to names.nsf(2).
    ExpectRows({
        SourceRow(first),
        FolderRow(first, L"Inbox", L"names.nsf\\Inbox", 1, 1, 0, 0, L"Completed"),
        SourceRow(missing),
        SourceRow(broken),
        SourceRow(last),
        FolderRow(last, L"Inbox", L"names.nsf(2)\\Inbox", 2, 2, 0, 0, L"Completed"),
    });
    EXPECT_EQ(runner_->outcome.sourcesNotOpened, 2);
    EXPECT_EQ(runner_->outcome.failedItems, 0);
    EXPECT_TRUE(runner_->outcome.targetCreated);
    NsfDescription copy = ReadDatabase(temp_.File(L"Out\\Merged.nsf"));
    std::vector<std::string> joinFolders;
    // rfind with position 0 asks whether the name begins with the prefix. Names with a backslash
    // are folders inside a join folder and are passed over.
    for (const auto& c : copy.collections)
        if (c.name.rfind("names.nsf", 0) == 0 && c.name.find('\\') == std::string::npos)
            joinFolders.push_back(c.name);
    EXPECT_EQ(joinFolders, (std::vector<std::string>{"names.nsf", "names.nsf(1)", "names.nsf(2)"}));
    // The file that is no database has a join folder as well, made before the source was opened.
    bool brokenFolder = false;
    for (const auto& c : copy.collections)
        brokenFolder = brokenFolder || c.name == "broken.nsf";
    EXPECT_TRUE(brokenFolder);
}

TEST_F(MergeTest, AJoinFolderThatCannotBeMadeShowsTheLastMessageOfItsSteps)
{
    std::vector<std::wstring> sources = {Source(L"J\\a.nsf", Mail("a", {{"Inbox", 1}})),
                                         Source(L"J\\b.nsf", Mail("b", {{"Inbox", 1}}))};
    // The first join folder is neither found nor made; opening it then
    // fails too, and its message is the one shown.
    LNTestHooks::FailCall("LNDatabase::CreateFolder", 1, LNERR_WRITE_FAILED);
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_JOIN, L"JoinFailed")));
    LNTestHooks::Reset();
    // The first source shows the null object message of the open that followed, not the write
    // error that came first. The second source is merged as usual.
    ExpectRows({
        SourceRow(sources[0]),
        FailureRow(sources[0], Message(LNERR_NULL_OBJECT)),
        SourceRow(sources[1]),
        FolderRow(sources[1], L"Inbox", L"b.nsf\\Inbox", 1, 1, 0, 0, L"Completed"),
    });
    // The failure row is not a folder row and takes no end colours.
    ExpectRowColours(1, kNone, kNone);
    EXPECT_EQ(runner_->outcome.otherFailures, 1);
}

// A join folder that cannot be made shows the run's error text, the last
// message of any step before it; "Can not create new NSF Folder." only when
// the run has none.
TEST_F(MergeTest, AJoinFolderNotMadeWithoutAMessageOfItsOwnShowsTheRunsLast)
{
    const std::wstring first = Source(L"K\\a.nsf", Mail("a", {{"Inbox", 1}}));
    const std::wstring blank = L"   ";   // its join folder has no name
    // The error of the first source's only document is what the run remembers; nothing goes wrong
    // between it and the blank source.
    LNTestHooks::FailCall("LNViewFolder::FolderAddDocument", 1, LNERR_TOO_LARGE);
    ASSERT_NO_FATAL_FAILURE(Run(Request({first, blank}, MERGE_MODE_JOIN, L"JoinBlank")));
    LNTestHooks::Reset();
    // The blank source's failure row carries the message from the document before it. That
    // document is counted on its own row as failed too.
    ExpectRows({
        SourceRow(first),
        FolderRow(first, L"Inbox", L"a.nsf\\Inbox", 1, 0, 0, 1, L"Completed"),
        SourceRow(blank),
        FailureRow(blank, Message(LNERR_TOO_LARGE)),
    });
}

// Only a template that cannot be had gives the target's failure row. A
// target the library does not make leaves the run going on without it: in
// join mode each source gets the join folder's failure row, in merge mode
// its source row alone; the message at the end tells it.
TEST_F(MergeTest, ATargetThatCannotBeMade)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 1}}))};
    std::wstring broken = temp_.File(L"BrokenTemplate.nsf");
    enginetest::WriteFileBytes(broken, "garbage");
    // Two folder levels that do not exist, so the library cannot write a file there.
    const std::wstring deep = temp_.File(L"no\\such");
    struct Case {
        const char* name;
        int mode;
        std::wstring folder;
        std::wstring templatePath;
        std::vector<RowTexts> rows;
        // Whether the outcome carries a text about the target. The unreadable template gives one;
        // a folder that cannot be made does not.
        bool targetError;
    } cases[] = {
        {"folder cannot be made, join", MERGE_MODE_JOIN, deep, template_,
         {SourceRow(sources[0]), FailureRow(sources[0], L"Can not create new NSF Folder.")}, false},
        {"folder cannot be made, merge", MERGE_MODE_MERGE, deep, template_, {SourceRow(sources[0])}, false},
        {"template unreadable", MERGE_MODE_MERGE, temp_.File(L"Out"), broken,
         {FailureRow(L"", L"Can not open NSF File: \"" + temp_.File(L"Out\\Failed.nsf") + L"\"")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        MergeRequest request = Request(sources, c.mode, L"Failed");
        request.options.m_strTargetFolder = c.folder.c_str();
        request.templatePath = c.templatePath;
        ASSERT_NO_FATAL_FAILURE(Run(request));
        ExpectRows(c.rows);
        // In each of the cases there is no target, and no half-made file may be left under its
        // name.
        EXPECT_FALSE(runner_->outcome.targetCreated);
        EXPECT_EQ(runner_->outcome.targetError.IsEmpty(), !c.targetError);
        EXPECT_FALSE(enginetest::PathExists(c.folder + L"\\Failed.nsf"));
    }
}

// The seam of the worker's start, refusing with a set error.
DWORD g_refusedStartError = 0;

CWinThread* AFXAPI RefuseWorkerStart(AFX_THREADPROC, LPVOID)
{
    ::SetLastError(g_refusedStartError);
    // A null result together with the last error is how the start of a thread tells that it
    // failed.
    return nullptr;
}

// Puts the refusing start in place and takes it back when the scope ends, so the change to the
// dialog's static pointer does not reach the next run, even when a check leaves the scope early.
struct WorkerStartRefused {
    explicit WorkerStartRefused(DWORD error) : previous(CDlgMargeThread::s_pfnBeginWorker)
    {
        g_refusedStartError = error;
        CDlgMargeThread::s_pfnBeginWorker = &RefuseWorkerStart;
    }
    ~WorkerStartRefused() { CDlgMargeThread::s_pfnBeginWorker = previous; }
    CWinThread*(AFXAPI* previous)(AFX_THREADPROC, LPVOID);
};

// If the worker cannot be started the merge does no work, but the page must still get its end
// message and the reason. The reason is the system's text for the error, or a general one where
// the system has none.
TEST_F(MergeTest, AWorkerThatCannotStartEndsTheRunWithTheSystemsReason)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 2}}))};
    const std::wstring outOfMemory = W(afx::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY));
    // An empty system text would make the comparison of the first case worthless.
    ASSERT_FALSE(outOfMemory.empty());
    struct Case {
        DWORD error;
        std::wstring reason;
    } cases[] = {
        {ERROR_NOT_ENOUGH_MEMORY, outOfMemory},
        {0x20000123, L"Unexpected error."},   // a code the system has no text for
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        const std::wstring name = L"Refused" + std::to_wstring(run++);
        {
            // The inner braces end the refusal before the results are looked at and before the
            // next case sets its own.
            WorkerStartRefused refused(c.error);
            ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, name.c_str())));
        }
        // The failure concerns no source, so the path is empty, and no source has a heading row.
        ExpectRows({FailureRow(L"", c.reason)});
        EXPECT_FALSE(enginetest::PathExists(temp_.File(L"Out\\" + name + L".nsf")));
    }
    // The next run starts its worker as usual.
    page_->finishedMessages = 0;
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Started")));
    EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\Started.nsf")).documents.size(), 2u);
}

// A worker that hands a failure row over (the target's: its template, this
// program, is no database) and tells the dialog it has finished, leaving
// the row to the dialog's last hand-over.
UINT AFX_CDECL LeaveARowToTheEnd(LPVOID dialog)
{
    CDlgMargeThread* merge = static_cast<CDlgMargeThread*>(dialog);
    const HWND hDialog = merge->GetSafeHwnd();
    // With no sources this just prepares the dialog for handing changes over, which PrepareTarget
    // below relies on.
    merge->MergeAllFiles();   // no sources: the hand-over is taken, nothing else
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    merge->m_strTemplatePath = program;
    CString errorText;
    // The preparation fails on a template that is no database and leaves a failure row to be
    // handed over. The end message is posted right after it, so the row may still be waiting when
    // the dialog takes its last changes.
    merge->PrepareTarget(L"first.nsf", errorText);
    ::PostMessageW(hDialog, WM_MERGE_FINISHED, 0, 0);
    return 0;
}

// Takes the place of the dialog's usual start: it ignores the worker it is given and starts the
// one above with the same dialog.
CWinThread* AFXAPI StartRowLeavingWorker(AFX_THREADPROC, LPVOID dialog)
{
    return AfxBeginThread(&LeaveARowToTheEnd, dialog);
}

// The last changes are taken when the worker has already gone. One of them failing must not lose
// the error, nor keep the run from ending.
TEST_F(MergeTest, AChangeFailingInTheLastHandOverIsShownAndTheRunStillEnds)
{
    int rowsAsked = 0;
    page_->grid.onCreateRow = [&rowsAsked] {
        // The first row asked for is the target's failure row. It cannot be made, and the row that
        // tells so is the second one asked for.
        if (++rowsAsked == 1)
            throw std::runtime_error("no room for a row");
    };
    {
        // The usual start comes back at the end of the inner scope.
        ScopedValue<decltype(CDlgMargeThread::s_pfnBeginWorker)> start(CDlgMargeThread::s_pfnBeginWorker,
                                                                       &StartRowLeavingWorker);
        ASSERT_NO_FATAL_FAILURE(Run(Request({}, MERGE_MODE_MERGE, L"LastHandOver")));
    }
    page_->grid.onCreateRow = nullptr;
    EXPECT_EQ(rowsAsked, 2);
    // The grid shows the new error in place of the one about the template, whose row could not be
    // made.
    ExpectRows({FailureRow(L"", L"no room for a row")});
    EXPECT_EQ(runner_->outcome.otherFailures, 1);
}

// What the status page shows: its rows, the bars' steps so far, the source label.
struct Screen {
    std::vector<RowTexts> rows;
    std::vector<int> file;
    std::vector<int> overall;
    std::wstring source;
};

// An auto-reset event, not set at first: each wait uses up one signal, so the same event serves
// for one reading after another. It is closed with the scope.
struct AutoEvent {
    HANDLE handle = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ~AutoEvent() { ::CloseHandle(handle); }
};

// Runs calls on the thread that made it, each as one message posted to that
// thread's queue: a call posted after the merge handed a change over runs
// after it. (An invoker of its own would not do: one still running the last
// call takes the next at once, ahead of whatever was queued in between.)
class PageThread {
public:
    PageThread()
    {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WNDCLASSW wc = {};
        // The window class is registered once in the process; a later object finds it there and
        // does not try again.
        if (!::GetClassInfoW(instance, kClassName, &wc)) {
            wc.lpfnWndProc = &PageThread::WndProc;
            wc.hInstance = instance;
            wc.lpszClassName = kClassName;
            ::RegisterClassW(&wc);
        }
        // A message-only window belongs to the thread that makes it, and what is posted to it is
        // dispatched by that thread alone. This ties the calls to the maker's thread.
        m_hWnd = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    }
    // Has to run on the thread that made the object: a thread can take messages for, and destroy,
    // just the windows it owns.
    ~PageThread()
    {
        // Calls never taken are freed with their messages.
        MSG msg;
        while (::PeekMessageW(&msg, m_hWnd, kCallMessage, kCallMessage, PM_REMOVE))
            delete reinterpret_cast<std::function<void()>*>(msg.lParam);
        ::DestroyWindow(m_hWnd);
    }
    PageThread(const PageThread&) = delete;
    PageThread& operator=(const PageThread&) = delete;

    // From any thread.
    void Post(std::function<void()> call)
    {
        // The call lives on the heap and its address travels in the message. WndProc takes it over
        // from there; when posting fails it is freed here.
        auto* posted = new std::function<void()>(std::move(call));
        if (!::PostMessageW(m_hWnd, kCallMessage, 0, reinterpret_cast<LPARAM>(posted))) {
            delete posted;
            ADD_FAILURE() << "the page's thread took no call";
        }
    }

private:
    static constexpr const wchar_t* kClassName = L"MergeRunTestsPageThread";
    static constexpr UINT kCallMessage = WM_APP + 0x31;

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != kCallMessage)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        // Takes the call over first, so it is freed after running, also when it throws.
        const std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
        (*call)();
        return 0;
    }

    HWND m_hWnd = nullptr;
};

// At the start of each folder the page is read. By then the folder before must have its full
// counts, its end status and its step on the file bar, while the new one shows as Processing with
// nothing copied.
TEST_F(MergeTest, EachFolderIsShownFinishedBeforeTheNextOneIsCopied)
{
    const std::vector<std::wstring> sources = {Source(L"h1.nsf", Mail("h1", {{"Inbox", 1}, {"Sent", 1}})),
                                               Source(L"h2.nsf", Mail("h2", {{"Inbox", 1}}))};
    // Its calls reach the page's thread after every change the merge handed
    // over before them: both go through that thread's queue in order.
    PageThread pageThread;
    AutoEvent read;
    std::vector<Screen> seen;
    page_->grid.onFolderStarted = [&](const CString&) {
        // The worker posts the reading and waits until it is done, for 20 seconds at most. The
        // work stands still meanwhile, and the two threads take turns with the list of screens.
        pageThread.Post([&] {
            seen.push_back({Rows(), page_->file.positions, page_->overall.positions,
                            W(page_->LabelText(page_->sourceLabel))});
            ::SetEvent(read.handle);
        });
        ::WaitForSingleObject(read.handle, 20000);
        // What still waits goes now: the next start then sees only what the
        // work handed over on its way there, whatever time it took.
        runner_->dialog->FlushUi();
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Handed")));
    page_->grid.onFolderStarted = nullptr;

    const std::wstring& a = sources[0];
    const std::wstring& b = sources[1];
    struct Case {
        const char* folder;
        std::vector<RowTexts> rows;
        std::vector<int> file;
        std::vector<int> overall;
        std::wstring source;
    } cases[] = {
        {"h1 Inbox", {SourceRow(a), FolderRow(a, L"Inbox", L"", 1, 0, 0, 0, L"Processing")}, {0}, {0}, a},
        {"h1 Sent",
         {SourceRow(a), FolderRow(a, L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
          FolderRow(a, L"Sent", L"", 1, 0, 0, 0, L"Processing")},
         {0, 50},
         {0},
         a},
        {"h2 Inbox",
         {SourceRow(a), FolderRow(a, L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
          FolderRow(a, L"Sent", L"", 1, 1, 0, 0, L"Completed"), SourceRow(b),
          FolderRow(b, L"Inbox", L"", 1, 0, 0, 0, L"Processing")},
         {0, 50, 100, 0},
         {0, 50},
         b},
    };
    // One screen for each folder that started; the loop below indexes all three.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.folder);
        EXPECT_TRUE(seen[i].rows == c.rows) << "rows:" << enginetest::Describe(seen[i].rows)
                                            << "\nexpected:" << enginetest::Describe(c.rows);
        EXPECT_EQ(seen[i].file, c.file);
        EXPECT_EQ(seen[i].overall, c.overall);
        EXPECT_EQ(seen[i].source, c.source);
    }
    ExpectRows({SourceRow(a), FolderRow(a, L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
                FolderRow(a, L"Sent", L"", 1, 1, 0, 0, L"Completed"), SourceRow(b),
                FolderRow(b, L"Inbox", L"", 1, 1, 0, 0, L"Completed")});
}

// A library call watched on the worker: when it begins, what the page shows
// is read on the page's thread, after every change the merge handed over
// before (both go through that thread's queue in order).
struct ScreenAtCall {
    // What to read from the page; it is called on the page's thread.
    std::function<Screen()> read;
    PageThread* pageThread = nullptr;
    std::vector<Screen>* seen = nullptr;
    HANDLE done = nullptr;

    // Runs on the worker, inside the watched library call. It does not return until the page has
    // been read or 20 seconds are over, so the library does its part only after the reading. The
    // context is the object itself, since the hook takes a plain function.
    static void Read(void* context)
    {
        ScreenAtCall* self = static_cast<ScreenAtCall*>(context);
        self->pageThread->Post([self] {
            self->seen->push_back(self->read());
            ::SetEvent(self->done);
        });
        ::WaitForSingleObject(self->done, 20000);
    }
};

// The target's path belongs on the page once the template could be opened, and before the long
// step of making the file begins. Two runs look at the label, one at each side of that moment.
TEST_F(MergeTest, TheTargetPathShowsAfterTheTemplateIsOpenedAndBeforeTheTargetIsMade)
{
    const std::wstring source = Source(L"tp.nsf", Mail("tp", {{"Inbox", 1}}));
    struct Case {
        const char* call;   // the first such call of the run is watched
        const wchar_t* name;
        bool pathShown;
    } cases[] = {{"LNNotesSession::GetDatabase", L"TemplateOpen", false},
                 {"LNNotesSession::CreateDatabaseCopyOrReplica", L"TargetMade", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        // Emptied, so that the path from the run before cannot be taken for this run's.
        page_->targetLabel.SetWindowTextW(L"");
        PageThread pageThread;
        AutoEvent read;
        std::vector<Screen> seen;
        ScreenAtCall watch;
        // The source field of the screen carries the target label's text here; the bars are of no
        // interest and stay empty.
        watch.read = [&] { return Screen{Rows(), {}, {}, W(page_->LabelText(page_->targetLabel))}; };
        watch.pageThread = &pageThread;
        watch.seen = &seen;
        watch.done = read.handle;
        LNTestHooks::WatchCall(c.call, 1, &ScreenAtCall::Read, &watch);
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, c.name)));
        LNTestHooks::Reset();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].source, c.pathShown ? temp_.File(L"Out\\" + std::wstring(c.name) + L".nsf") : L"");
        // Neither call comes after a source's heading row: the target is made first.
        EXPECT_TRUE(seen[0].rows.empty());
    }
}

// Holds the page's thread (answering only messages sent to it) from the
// first folder of the run until the second source's database is opened, and
// reads there what the bars and the source label hold.
struct BarsAtSecondSource {
    enginetest::TestStatusPage* page = nullptr;
    PageThread* pageThread = nullptr;
    // A manual-reset event: once set it stays set, so a hold that begins after the release ends at
    // once.
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool held = false;
    std::vector<int> file, overall;
    std::wstring label;
    ~BarsAtSecondSource() { ::CloseHandle(release); }

    void Hold()
    {
        // The hook comes for each folder, but the thread is held once in a run. The flag is
        // touched by the worker alone.
        if (held)
            return;
        held = true;
        pageThread->Post([this] {
            // Returns WAIT_OBJECT_0 + 1 for a message sent from another thread and WAIT_OBJECT_0
            // for the release, which ends the loop, as the time-out does. The peek lets sent
            // messages be answered, while posted ones stay in the queue, so rows that wait there
            // do not get through.
            while (::MsgWaitForMultipleObjects(1, &release, FALSE, 20000, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
                MSG msg;
                ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
        });
    }
    static void Read(void* context)
    {
        BarsAtSecondSource* self = static_cast<BarsAtSecondSource*>(context);
        // The page's thread is held: nothing writes these meanwhile.
        self->file = self->page->file.positions;
        // Set before the event below is signalled, so both lists are copied while the page's
        // thread still stands in the hold.
        self->overall = self->page->overall.positions;
        // Reading the label's text sends a message to the held thread, which the loop in Hold
        // answers.
        self->label = W(self->page->LabelText(self->page->sourceLabel));
        ::SetEvent(self->release);
    }
};

// The bars and the labels are set before the work goes on: each step waits
// until the page has taken it, whatever the rows still wait for.
TEST_F(MergeTest, EachBarAndLabelStepIsOnThePageBeforeTheWorkGoesOn)
{
    const std::vector<std::wstring> sources = {Source(L"bar1.nsf", Mail("b1", {{"Inbox", 1}})),
                                               Source(L"bar2.nsf", Mail("b2", {{"Inbox", 1}}))};
    PageThread pageThread;
    BarsAtSecondSource watch;
    watch.page = page_.get();
    watch.pageThread = &pageThread;
    page_->grid.onFolderStarted = [&watch](const CString&) { watch.Hold(); };
    // The template's, the first source's, then the second source's.
    LNTestHooks::WatchCall("LNNotesSession::GetDatabase", 3, &BarsAtSecondSource::Read, &watch);
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Bars")));
    LNTestHooks::Reset();
    page_->grid.onFolderStarted = nullptr;
    // These steps came while the page's thread answered sent messages alone. They can have arrived
    // only because the worker waited for each; had they been queued with the rows, the lists would
    // be shorter.
    EXPECT_EQ(watch.overall, (std::vector<int>{0, 50}));
    EXPECT_EQ(watch.file, (std::vector<int>{0, 100, 0}));
    EXPECT_EQ(watch.label, sources[1]);
}

// Each row is laid out as soon as it is added, and a folder row scrolled
// into view before the next row comes, also when the grid's thread takes
// several rows at once.
TEST_F(MergeTest, EachRowIsLaidOutAndEachFolderRowShownAsItIsAdded)
{
    const std::wstring source = Source(L"shown.nsf", Mail("sh", {{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}}));
    PageThread pageThread;
    // Used here for holding the thread and for its event; its reading of the bars is not needed.
    BarsAtSecondSource hold;
    hold.page = page_.get();
    hold.pageThread = &pageThread;
    int started = 0;
    // The grid's thread is held from the first folder's start to the fourth's.
    page_->grid.onFolderStarted = [&](const CString&) {
        // The rows of the folders started meanwhile pile up and are taken together when the fourth
        // folder sets the event.
        if (++started == 1)
            hold.Hold();
        else if (started == 4)
            ::SetEvent(hold.release);
    };
    std::vector<enginetest::ObservedGrid::Step> steps;
    page_->grid.RemoveAll();
    // Recording begins after the grid has been emptied, so that clearing it leaves no steps in the
    // list.
    page_->grid.steps = &steps;
    ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, L"Shown")));
    page_->grid.steps = nullptr;
    page_->grid.onFolderStarted = nullptr;
    ASSERT_EQ(Rows().size(), 6u);
    int made = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != 'C')
            continue;
        ++made;
        SCOPED_TRACE("row " + std::to_string(made));
        // The steps between one 'C' and the next belong to the row just made; the last row's go on
        // to the end of the list.
        size_t next = i + 1;
        while (next < steps.size() && steps[next].kind != 'C')
            ++next;
        bool laidOut = false, shown = false;
        for (size_t j = i + 1; j < next; ++j) {
            laidOut = laidOut || steps[j].kind == 'L';
            // A scroll counts when it comes after a layout and is for this very row. Scrolling
            // before the layout would aim at a place the row does not have yet.
            shown = shown || (laidOut && steps[j].kind == 'V' && steps[j].row == steps[i].row);
        }
        EXPECT_TRUE(laidOut);
        EXPECT_EQ(shown, made > 1);   // the source row is not scrolled to
    }
    // The source's heading and five folders.
    EXPECT_EQ(made, 6);
}

// Closing the databases can take a while. The last folder's end, the full bars and the last
// source's name must be on the page before it begins.
TEST_F(MergeTest, TheLastStepsShowBeforeTheDatabasesAreClosed)
{
    const std::vector<std::wstring> sources = {Source(L"last1.nsf", Mail("l1", {{"Inbox", 1}})),
                                               Source(L"last2.nsf", Mail("l2", {{"Sent", 1}}))};
    PageThread pageThread;
    AutoEvent read;
    std::vector<Screen> seen;
    ScreenAtCall watch;
    // Runs on the page's thread, through ScreenAtCall, and takes all four things the page shows.
    watch.read = [&] {
        return Screen{Rows(), page_->file.positions, page_->overall.positions, W(page_->LabelText(page_->sourceLabel))};
    };
    watch.pageThread = &pageThread;
    watch.seen = &seen;
    watch.done = read.handle;
    // The first database closed after the last folder has begun is the
    // target, when the run ends.
    page_->grid.onFolderStarted = [&](const CString& folder) {
        // Arming with the last folder leaves out the databases closed earlier in the run, whose
        // closing would be read too soon.
        if (folder == L"Sent")
            LNTestHooks::WatchCall("LNDatabase::Close", 1, &ScreenAtCall::Read, &watch);
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"LastSteps")));
    page_->grid.onFolderStarted = nullptr;
    LNTestHooks::Reset();
    // One reading: the watch is for the first close after arming and not for those that follow.
    ASSERT_EQ(seen.size(), 1u);
    const std::vector<RowTexts> rows = {SourceRow(sources[0]),
                                        FolderRow(sources[0], L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
                                        SourceRow(sources[1]),
                                        FolderRow(sources[1], L"Sent", L"", 1, 1, 0, 0, L"Completed")};
    EXPECT_TRUE(seen[0].rows == rows) << "rows:" << enginetest::Describe(seen[0].rows);
    // Each source has one folder, so each gives 0 and 100.
    EXPECT_EQ(seen[0].file, (std::vector<int>{0, 100, 0, 100}));
    EXPECT_EQ(seen[0].overall, (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(seen[0].source, sources[1]);
}

// A folder's end, status and bar step alike, is shown before the folder itself is closed, also
// when it is empty, and in join mode as well as in merge mode.
TEST_F(MergeTest, EachFolderShowsItsEndBeforeItIsClosed)
{
    struct Case {
        const char* name;
        int mode;
        const wchar_t* join;   // the join folder's path in cell 2, or null
    } cases[] = {{"merge", MERGE_MODE_MERGE, nullptr}, {"join", MERGE_MODE_JOIN, L"c.nsf\\"}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Closed" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\c.nsf", Mail("c", {{"Inbox", 1}, {"Empty", 0}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        // The exact bar lists below hold for one run; the first case's steps must not stand before
        // the second's.
        page_->file.positions.clear();
        PageThread pageThread;
        AutoEvent read;
        std::vector<Screen> seen;
        ScreenAtCall watch;
        // The overall bar and the label are not compared here and are left empty.
        watch.read = [&] { return Screen{Rows(), page_->file.positions, {}, L""}; };
        watch.pageThread = &pageThread;
        watch.seen = &seen;
        watch.done = read.handle;
        // Each document closes its copy and itself; the folder's own close
        // comes next.
        const std::map<std::wstring, int> documents = {{L"Inbox", 1}, {L"Empty", 0}};
        page_->grid.onFolderStarted = [&](const CString& folder) {
            // The Inbox has one document, so two closes come first and the third is the folder's
            // own. The empty folder's own close is the first.
            LNTestHooks::WatchCall("LNNote::Close", 2 * documents.at(W(folder)) + 1, &ScreenAtCall::Read, &watch);
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, c.mode, name.c_str())));
        page_->grid.onFolderStarted = nullptr;
        LNTestHooks::Reset();

        const std::wstring join = c.join ? c.join : L"";
        // In merge mode cell 2 is an empty text; in join mode it is the path inside the join
        // folder, such as c.nsf\\Inbox.
        const RowTexts inbox = FolderRow(source, L"Inbox", c.join ? join + L"Inbox" : L"", 1, 1, 0, 0, L"Completed");
        const RowTexts empty = FolderRow(source, L"Empty", c.join ? join + L"Empty" : L"", 0, 0, 0, 0, L"Completed");
        struct Expected {
            std::vector<RowTexts> rows;
            std::vector<int> file;
        } expected[] = {{{SourceRow(source), inbox}, {0, 50}}, {{SourceRow(source), inbox, empty}, {0, 50, 100}}};
        // One reading for each of the two folders.
        ASSERT_EQ(seen.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "Inbox closed" : "Empty closed");
            EXPECT_TRUE(seen[i].rows == expected[i].rows) << "rows:" << enginetest::Describe(seen[i].rows)
                                                          << "\nexpected:" << enginetest::Describe(expected[i].rows);
            EXPECT_EQ(seen[i].file, expected[i].file);
        }
    }
}

// Each cell is painted as it is written: when the work reaches its next
// library call, every folder row in view shows what its cells hold.
TEST_F(MergeTest, EachFolderRowInViewIsPaintedWithItsCellsWhenTheFolderIsClosed)
{
    const std::wstring source = Source(L"PaintedCells\\p.nsf", Mail("p", {{"Inbox", 3}, {"Sent", 2}}));
    page_->grid.RemoveAll();
    // Rows of an earlier grid could have had the same address, so the painted texts start out
    // empty.
    page_->grid.paintedRows.clear();
    // A hidden window is not painted. The page is shown without being activated, then painted once
    // before the run.
    page_->ShowWindow(SW_SHOWNOACTIVATE);
    page_->UpdateWindow();
    PageThread pageThread;
    AutoEvent read;
    std::vector<Screen> seen;
    ScreenAtCall watch;
    // Per folder row in view: its cells, then what was last painted of it.
    watch.read = [&] {
        Screen screen;
        CRect client;
        page_->grid.GetClientRect(&client);
        for (int i = 0; i < page_->grid.GetRowCount(); ++i) {
            CZaraGridRow* row = page_->grid.GetListRow(i);
            const CRect rect = row ? row->GetRect() : CRect();
            const std::wstring folder = row ? enginetest::CellText(row->GetItem(1)) : L"";
            // Leaves out headings, whose folder cell has no value, failure rows, whose folder is
            // an empty text, and rows not wholly in view.
            if (folder.empty() || folder == E || rect.IsRectEmpty() ||
                rect.top < client.top || rect.bottom > client.bottom)
                continue;
            RowTexts cells;
            for (int c = 0; c < 8; ++c)
                cells.push_back(enginetest::CellText(row->GetItem(c)));
            // Two entries for each row, the cells and then the painted texts, so that both travel
            // in the one list of the screen and are compared in pairs below.
            screen.rows.push_back(cells);
            screen.rows.push_back(page_->grid.paintedRows[row]);
        }
        return screen;
    };
    watch.pageThread = &pageThread;
    watch.seen = &seen;
    watch.done = read.handle;
    // Each document closes its copy and itself; the folder's own close comes next.
    const std::map<std::wstring, int> documents = {{L"Inbox", 3}, {L"Sent", 2}};
    page_->grid.onFolderStarted = [&](const CString& folder) {
        // Three documents put the folder's own close at 2 * 3 + 1 = 7, two documents at 5.
        LNTestHooks::WatchCall("LNNote::Close", 2 * documents.at(W(folder)) + 1, &ScreenAtCall::Read, &watch);
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, L"PaintedCells")));
    page_->grid.onFolderStarted = nullptr;
    LNTestHooks::Reset();
    page_->ShowWindow(SW_HIDE);
    // The Inbox row alone is there at the first reading, both folder rows at the second.
    const size_t inView[] = {1, 2};
    ASSERT_EQ(seen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "Inbox closed" : "Sent closed");
        ASSERT_EQ(seen[i].rows.size(), 2 * inView[i]);
        for (size_t r = 0; r < seen[i].rows.size(); r += 2)
            EXPECT_TRUE(seen[i].rows[r] == seen[i].rows[r + 1])
                << "cells:" << enginetest::Describe({seen[i].rows[r]})
                << "\npainted:" << enginetest::Describe({seen[i].rows[r + 1]});
    }
    // The entries 0 and 1 are the Inbox's pair, so entry 2 is the Sent row's cells, already with
    // full counts and end status.
    EXPECT_EQ(seen[1].rows[2], FolderRow(source, L"Sent", L"", 2, 2, 0, 0, L"Completed"));
}

// A folder row takes its end status, then its end colours, then its other
// cells' own colours back. When that fails after the status cell's colours,
// the row keeps its end status, its other cells keep the processing look,
// the failure shows on a row of its own right after it, and the run goes on.
TEST_F(MergeTest, ARowWhoseEndColoursFailShowsTheFailureOnARowOfItsOwnAndTheRunGoesOn)
{
    struct Case {
        const char* name;
        // The three folders end in different ways: copied, completed for being empty, and skipped.
        // The failure must be handled alike in each of them.
        std::wstring failing;   // the folder whose row fails once as it takes its end colours
    } cases[] = {{"a copied folder", L"Inbox"}, {"an empty folder", L"Empty"}, {"a skipped folder", L"($Trash)"}};
    const wchar_t kFailure[] = L"no colour for the end";
    // The look of a folder row while it is worked on: yellow with black text in all its cells.
    const COLORREF kYellow = RGB(255, 255, 0);
    const COLORREF kBlack = RGB(0, 0, 0);
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Uncoloured" + std::to_wstring(run++);
        const std::wstring source =
            Source(name + L"\\s.nsf", Mail("u", {{"Inbox", 2}, {"Empty", 0}, {"($Trash)", 1}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        int failures = 0;
        std::wstring statusWhenColoured;
        page_->grid.onRowColoured = [&](CZaraGridRow* row) {
            // The name is compared first, so failures counts just the failing folder's calls, and
            // just the first of them throws.
            if (enginetest::CellText(row->GetItem(1)) == c.failing && failures++ == 0) {
                statusWhenColoured = enginetest::CellText(row->GetItem(7));
                throw std::runtime_error("no colour for the end");
            }
        };
        MergeRequest request = Request({source}, MERGE_MODE_MERGE, name.c_str());
        request.options.m_nExcludeDeleted = 1;
        ASSERT_NO_FATAL_FAILURE(Run(request));
        page_->grid.onRowColoured = nullptr;
        EXPECT_EQ(failures, 1);
        const std::vector<RowTexts> folders = {
            FolderRow(source, L"Inbox", L"", 2, 2, 0, 0, L"Completed"),
            FolderRow(source, L"Empty", L"", 0, 0, 0, 0, L"Completed"),
            FolderRow(source, L"($Trash)", L"", 1, 0, 0, 0, L"Skip"),
        };
        std::vector<RowTexts> expected = {SourceRow(source)};
        int failingRow = -1;
        for (const RowTexts& folder : folders) {
            expected.push_back(folder);
            if (folder[1] == c.failing) {
                failingRow = (int)expected.size() - 1;
                EXPECT_EQ(statusWhenColoured, folder[7]) << "the status when the end colours came";
                // The failure row stands directly below the folder it belongs to, before the next
                // folder's row. With the Inbox failing, the grid has the source, the Inbox, the
                // failure, Empty and ($Trash).
                expected.push_back(FailureRow(source, kFailure));
            }
        }
        ExpectRows(expected);
        for (int i = 1; i < (int)expected.size(); ++i) {
            SCOPED_TRACE(i);
            CZaraGridRow* row = page_->grid.GetListRow(i);
            ASSERT_NE(row, nullptr);
            // An empty folder name marks the failure row, since the folder rows all have one.
            if (expected[i][1].empty()) {   // the failure row: never coloured
                for (int col = 0; col < 8; ++col)
                    EXPECT_EQ(row->GetItem(col)->GetBackgroundColor(), kNone) << col;
            } else if (i == failingRow) {
                const bool skipped = expected[i][7] == L"Skip";
                // The status cell had its end colours before the failure: blue if the folder was
                // skipped, otherwise green.
                EXPECT_EQ(row->GetItem(7)->GetBackgroundColor(), skipped ? kBlue : kGreen);
                EXPECT_EQ(row->GetItem(7)->GetTextColor(), kWhite);
                for (int col = 0; col < 7; ++col) {
                    // The step that gives these cells their former colours back was not reached,
                    // so they keep the yellow.
                    EXPECT_EQ(row->GetItem(col)->GetBackgroundColor(), kYellow) << col;
                    EXPECT_EQ(row->GetItem(col)->GetTextColor(), kBlack) << col;
                }
            } else {
                ExpectRowColours(i, expected[i][7] == L"Skip" ? kBlue : kGreen, kWhite);
            }
        }
        EXPECT_EQ(runner_->outcome.otherFailures, 1);
        // The two documents of the Inbox. ($Trash) is excluded, and the failed colours cost no
        // document.
        EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\" + name + L".nsf")).documents.size(), 2u);
    }
}

// A hook on the grid's thread that empties the grid takes the folder row
// with it: the merge writes nothing more to that row and the run goes on.
TEST_F(MergeTest, AHookThatEmptiesTheGridLeavesTheRunGoingOn)
{
    struct Case {
        const char* name;
        // Which hook empties the grid. A pointer to the member lets one loop set, and later clear,
        // each of the three.
        std::function<void(CZaraGridRow*)> enginetest::ObservedGrid::*hook;
    } cases[] = {{"counts written", &enginetest::ObservedGrid::onCountsWritten},
                 {"row coloured", &enginetest::ObservedGrid::onRowColoured},
                 {"row finishing", &enginetest::ObservedGrid::onRowFinishing}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Emptied" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", Mail("e", {{"Inbox", 3}, {"Sent", 1}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        test_kept::KeptRelease release;
        // From here on a freed row is kept and filled with a pattern, so a late write to it can be
        // found afterwards.
        page_->grid.keepFreedRows = true;
        int calls = 0;
        page_->grid.*c.hook = [&](CZaraGridRow* row) {
            // Just the first call empties the grid, and only for the Inbox row; later calls must
            // find the grid as the merge goes on filling it.
            if (calls++ == 0 && enginetest::CellText(row->GetItem(1)) == L"Inbox")
                page_->grid.RemoveAll();
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, name.c_str())));
        page_->grid.*c.hook = nullptr;
        EXPECT_GE(calls, 1);
        // The heading and the Inbox row are gone and are not made again. Sent is added to the
        // emptied grid and ends as usual.
        ExpectRows({FolderRow(source, L"Sent", L"", 1, 1, 0, 0, L"Completed")});
        ExpectRowColours(0, kGreen, kWhite);
        // 3 + 1 documents: losing the row did not keep the rest of the Inbox from being copied.
        EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\" + name + L".nsf")).documents.size(), 4u);
        // The pattern in the freed rows is whole, so nothing was written to them after the grid
        // was emptied.
        EXPECT_TRUE(test_kept::KeptUntouched());
        page_->grid.RemoveAll();
        // Switched off after the rows made in this case are gone, so that the next case starts
        // with a grid of the usual kind.
        page_->grid.keepFreedRows = false;
    }
}

// Each of a folder row's cell and colour writes repaints the row at once; a
// grid whose drawing then removes the rows takes the folder row with it. The
// merge writes nothing more to that row, hands it to no hook, and the run
// goes on; a failure whose row went shows on a row of its own.
TEST_F(MergeTest, ARowARepaintRemovesIsNotTouchedAgain)
{
    const COLORREF kYellow = RGB(255, 255, 0);
    const std::wstring kFailure = L"no folder after all";
    using Painted = std::function<bool(CZaraGridRow*)>;
    auto status = [](CZaraGridRow* row) { return enginetest::CellText(row->GetItem(7)); };
    struct Case {
        const char* name;
        // Tells from the cells of the row just painted whether the write in question has been
        // made. Each case picks another write, from the first colours to the last, so the row goes
        // at a different point each time.
        Painted removeWhen;   // the Inbox row painted so: the grid removes all rows
        bool failWorker;      // the work fails as the Inbox row is made
    } cases[] = {
        {"the processing colours", [&](CZaraGridRow* row) { return row->GetItem(7)->GetBackgroundColor() == kYellow; },
         false},
        {"a count written", [&](CZaraGridRow* row) { return enginetest::CellText(row->GetItem(4)) == L"1"; }, false},
        {"the end status written", [&](CZaraGridRow* row) { return status(row) == L"Completed"; }, false},
        {"the end colours", [&](CZaraGridRow* row) { return row->GetItem(7)->GetBackgroundColor() == kGreen; },
         false},
        {"the other cells' colours back",
         [&](CZaraGridRow* row) { return status(row) == L"Completed" && row->GetItem(0)->GetBackgroundColor() == kNone; },
         false},
        {"the failure written", [&](CZaraGridRow* row) { return status(row) == kFailure; }, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Repainted" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", Mail("r", {{"Inbox", 2}, {"Sent", 1}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        test_kept::KeptRelease release;
        page_->grid.keepFreedRows = true;
        // Rows are painted only in a visible window, and this test lives on the painting.
        page_->ShowWindow(SW_SHOWNOACTIVATE);
        // Hides the page again at the end of each pass, also when a check leaves it early.
        const ScopedRestore hide([this] { page_->ShowWindow(SW_HIDE); });
        page_->UpdateWindow();
        int removals = 0;
        page_->grid.onRowPainted = [&](CZaraGridRow* row) {
            // One removal for each run. The row is asked for its name first, so the painting of
            // headings and of the Sent row does not set it off.
            if (removals == 0 && enginetest::CellText(row->GetItem(1)) == L"Inbox" && c.removeWhen(row)) {
                ++removals;
                page_->grid.RemoveAll();
            }
        };
        // The hooks read the row they are given.
        std::vector<std::wstring> hooked;
        // These hooks read a cell of the row they get. Handed a row that is gone, they would read
        // kept memory and fault, which is how such a call would be noticed.
        page_->grid.onCountsWritten = [&](CZaraGridRow* row) { hooked.push_back(enginetest::CellText(row->GetItem(1))); };
        page_->grid.onRowColoured = [&](CZaraGridRow* row) { hooked.push_back(enginetest::CellText(row->GetItem(1))); };
        page_->grid.onFolderStarted = [&](const CString& folder) {
            // Throws on the worker, just after the Inbox row has been made, so the merge writes
            // the message into that row and the repaint of it removes the row.
            if (c.failWorker && folder == L"Inbox")
                throw std::runtime_error("no folder after all");
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, name.c_str())));
        page_->grid.onRowPainted = nullptr;
        page_->grid.onCountsWritten = nullptr;
        page_->grid.onRowColoured = nullptr;
        page_->grid.onFolderStarted = nullptr;
        EXPECT_EQ(removals, 1);
        EXPECT_TRUE(test_kept::KeptUntouched());
        if (c.failWorker) {
            // The Inbox row that had the message is gone, so the failure comes again on a row of
            // its own. The run ended with it, and Sent has no row.
            ExpectRows({FailureRow(source, kFailure)});
        } else {
            ExpectRows({FolderRow(source, L"Sent", L"", 1, 1, 0, 0, L"Completed")});
            ExpectRowColours(0, kGreen, kWhite);
            // 2 + 1 documents: in these cases the work did not fail, only the row went away.
            EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\" + name + L".nsf")).documents.size(), 3u);
        }
        page_->grid.RemoveAll();
        page_->grid.keepFreedRows = false;
    }
}

// Here the change fails before the end status is written. The message then takes the status's
// place on the folder's own row, in blue, and no further row is needed, unlike a failure after the
// end colours were set.
TEST_F(MergeTest, AFolderRowThatFailsToFinishShowsTheFailureAndTheRunGoesOn)
{
    struct Case {
        const char* name;
        std::wstring failing;   // the folder whose row fails to finish, once
    } cases[] = {{"a folder mid-run", L"Inbox"}, {"the last folder", L"Sent"}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = L"Unfinished" + std::to_wstring(run++);
        const std::wstring source = Source(name + L"\\s.nsf", Mail("u", {{"Inbox", 2}, {"Sent", 1}}));
        page_->grid.RemoveAll();
        page_->finishedMessages = 0;
        int failures = 0;
        page_->grid.onRowFinishing = [&](CZaraGridRow* row) {
            // Throws once, for the chosen folder. The finishing of the other row goes through the
            // same hook undisturbed.
            if (enginetest::CellText(row->GetItem(1)) == c.failing && failures++ == 0)
                throw std::runtime_error("no room for a status");
        };
        ASSERT_NO_FATAL_FAILURE(Run(Request({source}, MERGE_MODE_MERGE, name.c_str())));
        page_->grid.onRowFinishing = nullptr;
        EXPECT_EQ(failures, 1);
        const bool inboxFails = c.failing == L"Inbox";
        ExpectRows({
            SourceRow(source),
            FolderRow(source, L"Inbox", L"", 2, 2, 0, 0, inboxFails ? L"no room for a status" : L"Completed"),
            FolderRow(source, L"Sent", L"", 1, 1, 0, 0, inboxFails ? L"Completed" : L"no room for a status"),
        });
        // The row that failed to finish is blue and the other green, whichever comes first.
        ExpectRowColours(1, inboxFails ? kBlue : kGreen, kWhite);
        ExpectRowColours(2, inboxFails ? kGreen : kBlue, kWhite);
        EXPECT_EQ(runner_->outcome.otherFailures, 1);
        // 2 + 1 documents, all copied: the trouble was with the row and not with the work.
        EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\" + name + L".nsf")).documents.size(), 3u);
    }
}

// Several changes can be handed over together. One that fails must not take those behind it along:
// the file bar's return to 0 and the next folder's row still have to arrive.
TEST_F(MergeTest, AChangeFailingMidHandOverIsShownAndTheChangesAfterItStillCome)
{
    const std::vector<std::wstring> sources = {Source(L"mid1.nsf", Mail("m1", {{"Inbox", 1}})),
                                               Source(L"mid2.nsf", Mail("m2", {{"Inbox", 1}}))};
    // The second source's row goes over after the overall bar's step and the
    // source label, before the file bar's return to 0; it cannot be made.
    int rowsAsked = 0;
    page_->grid.onCreateRow = [&rowsAsked] {
        // The first two requests are for the first source's heading and its Inbox row; the third
        // is the second source's heading. The failure row asked for after it is the fourth and
        // goes through.
        if (++rowsAsked == 3)
            throw std::runtime_error("no room for a row");
    };
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE, L"Middle")));
    page_->grid.onCreateRow = nullptr;
    // The second source's heading is missing and the failure row stands in its place, with the
    // source's path, so the folder row after it still has its band.
    ExpectRows({
        SourceRow(sources[0]),
        FolderRow(sources[0], L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
        FailureRow(sources[1], L"no room for a row"),
        FolderRow(sources[1], L"Inbox", L"", 1, 1, 0, 0, L"Completed"),
    });
    // The 0 in the third place is the step that waited behind the failed row.
    EXPECT_EQ(page_->file.positions, (std::vector<int>{0, 100, 0, 100}));
    EXPECT_EQ(page_->overall.positions, (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(W(page_->LabelText(page_->sourceLabel)), sources[1]);
    EXPECT_EQ(runner_->outcome.otherFailures, 1);
    EXPECT_EQ(ReadDatabase(temp_.File(L"Out\\Middle.nsf")).documents.size(), 2u);
}

// The user may close the page while a merge runs. The controls the merge was given are then gone,
// and the merge has to finish its copying without them.
TEST_F(MergeTest, ClosingTheStatusPageMidRunFreesNothingTheMergeStillUses)
{
    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 5}, {"Sent", 3}})),
                                         Source(L"s2.nsf", Mail("s2", {{"Inbox", 2}}))};
    MergeRunner runner;
    std::atomic<int> folders(0);
    page_->grid.onFolderStarted = [&](const CString&) {
        if (++folders == 1)
            runner.dialog->SetRunState(MRS_PAUSE);
    };
    ASSERT_NO_FATAL_FAILURE(runner.Start(Request(sources, MERGE_MODE_MERGE), page_.get(), context_));
    // The page is closed only when the heading and the first folder's row are shown, which means
    // the merge has already used the grid and is paused in the middle of its work.
    for (int i = 0; i < 500 && Rows().size() < 2; ++i)
        MergeRunner::Pump(10);
    CDlgMargeThread* dialog = runner.dialog;
    ASSERT_EQ(Rows().size(), 2u);
    // Destroys the window first and then frees the objects, grid and bars included, while the
    // paused merge still holds their addresses.
    page_->DestroyWindow();
    page_.reset();   // grid, bars and labels freed
    // WaitForEnd would otherwise ask the freed page for its message count.
    runner.ForgetPage();
    dialog->SetRunState(MRS_RUN);
    ASSERT_TRUE(runner.WaitForEnd());
    NsfDescription copy = ReadDatabase(temp_.File(L"Out\\Merged.nsf"));
    // 5 + 3 + 2: all the documents, those of the second source too, were copied without a page.
    EXPECT_EQ(copy.documents.size(), 10u);
}

// A window whose client area is one tool; its text comes from the string table.
class LongTipWindow : public CWnd {
public:
    // Gives the same tool id for any point, which makes the whole client area one tool. pTI may be
    // null when just the id is wanted.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        if (pTI) {
            pTI->hwnd = m_hWnd;
            pTI->uId = IDS_ENGINE_TEST_LONG_TIP;
            ::GetClientRect(m_hWnd, &pTI->rect);
            pTI->uFlags |= TTF_ALWAYSTIP;
            // The text is not given here; this value makes the tooltip control ask its owner for
            // it when it is needed.
            pTI->lpszText = LPSTR_TEXTCALLBACKW;
        }
        return IDS_ENGINE_TEST_LONG_TIP;
    }
};

// Shows the long tip on a window of the calling thread and drops it; the
// text the tooltip control was given goes to *shown.
UINT AFX_CDECL ShowAndDropLongTip(LPVOID shown)
{
    LongTipWindow wnd;
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0), L"tip", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr))
        return 1;
    wnd.EnableToolTips(TRUE);
    // A mouse move made by hand, at a point inside the 200 by 100 window: lParam has the client
    // position, pt the same place on the screen. No real pointer is needed.
    MSG move = {};
    move.hwnd = wnd.m_hWnd;
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(20, 20);
    move.pt = {20, 20};
    ::ClientToScreen(wnd.m_hWnd, &move.pt);
    // Sends the message through the windows' PreTranslateMessage, as the message loop would; that
    // is where MFC looks after its tooltips.
    CWnd::WalkPreTranslateTree(wnd.m_hWnd, &move);
    // If the thread has no tooltip control the text stays empty, and the comparison in the test
    // fails.
    if (CToolTipCtrl* tip = CWnd::GetThreadToolTipCtrl()) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = tip->m_hWnd;
        info.hdr.idFrom = IDS_ENGINE_TEST_LONG_TIP;
        info.hdr.code = TTN_NEEDTEXTW;
        // Asks for the text as the control would. The pointer that comes back is copied at once,
        // while the window and the thread's state still exist.
        wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        if (info.lpszText)
            *static_cast<std::wstring*>(shown) = info.lpszText;
    }
    wnd.DestroyWindow();
    return 0;
}

// Other threads of the process using the heap meanwhile, as a merge's do:
// blocks of the sizes a thread's state takes, filled and checked.
class HeapChurn {
public:
    HeapChurn()
    {
        // Two threads, so that blocks are taken and freed by others while the tip threads end.
        for (std::thread& t : threads_)
            t = std::thread([this] { Churn(); });
    }
    // Stops the threads also when a check leaves the test early: destroying a std::thread that is
    // still running would end the process.
    ~HeapChurn() { Stop(); }
    // Blocks that someone else wrote into while they were held.
    long Stop()
    {
        stop_ = true;
        for (std::thread& t : threads_)
            if (t.joinable())
                t.join();
        return overwritten_;
    }

private:
    void Churn()
    {
        std::vector<void**> blocks;
        while (!stop_) {
            // Sizes 200, 208 and so on to 520: 41 blocks in each round.
            for (size_t size = 200; size <= 520; size += 8) {
                void** block = static_cast<void**>(std::malloc(size));
                // Each word is filled with the block's own address, a value that differs from
                // block to block and is easily compared later.
                for (size_t k = 0; k < size / sizeof(void*); ++k)
                    block[k] = block;
                blocks.push_back(block);
            }
            // Reached after 98 rounds, 98 * 41 = 4018. Holding that many blocks keeps a good part
            // of the heap in use at any time.
            if (blocks.size() > 4000) {
                for (void** block : blocks) {
                    if (block[0] != block)
                        ++overwritten_;
                    std::free(block);
                }
                blocks.clear();
            }
        }
        for (void** block : blocks)
            std::free(block);
    }

    // Set by the thread that calls Stop and read by both others in their loops, hence atomic; the
    // count below is raised by both.
    std::atomic<bool> stop_{false};
    std::atomic<long> overwritten_{0};
    std::thread threads_[2];
};

// Each thread keeps the tip text of its windows until it ends; ending must
// leave the heap sound, so that a long session stays healthy.
TEST_F(MergeTest, ThreadsThatShowedALongTipEndWithTheHeapSound)
{
    CString full;
    ASSERT_TRUE(full.LoadString(IDS_ENGINE_TEST_LONG_TIP));
    // The text after the line break is the tip. With no line break Find gives -1, and the whole
    // string is taken.
    const std::wstring expected = W(full.Mid(full.Find(L'\n') + 1));
    // More than the 80 characters that the notification's own buffer holds, so the text has to be
    // handed over by pointer from memory kept elsewhere.
    ASSERT_GT(expected.size(), 80u);
    HeapChurn churn;
    for (int i = 0; i < 200; ++i) {
        std::wstring shown;
        // Suspended, so that auto-delete is off before the thread can end; otherwise the object
        // could be gone before its handle is waited on.
        CWinThread* thread = AfxBeginThread(&ShowAndDropLongTip, &shown, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
        // shown is written by the thread and read here after its end, so the two do not meet.
        ASSERT_EQ(::WaitForSingleObject(thread->m_hThread, 20000), WAIT_OBJECT_0) << "thread " << i;
        delete thread;
        ASSERT_EQ(shown, expected) << "thread " << i;
    }
    // Stops the other threads before the heaps are checked; a count above 0 would mean that
    // someone wrote into a block they held.
    EXPECT_EQ(churn.Stop(), 0);
    EXPECT_TRUE(::HeapValidate(::GetProcessHeap(), 0, nullptr));
    EXPECT_TRUE(test_heap::EveryHeapIsSound());

    std::vector<std::wstring> sources = {Source(L"s1.nsf", Mail("s1", {{"Inbox", 3}}))};
    // A merge in the same process afterwards shows that the heap is not just sound but still works
    // for it.
    ASSERT_NO_FATAL_FAILURE(Run(Request(sources, MERGE_MODE_MERGE)));
    ExpectRows({SourceRow(sources[0]), FolderRow(sources[0], L"Inbox", L"", 3, 3, 0, 0, L"Completed")});
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

}  // namespace

}  // namespace merge_run_tests_unit
