/*
 * Exercises CNSFManager against small databases written afresh for each test: opening, creating
 * from a template, finding or making folders, and copying documents from one database to another.
 * The checks keep three signals apart, since they do not always agree: the return value, the error
 * text, and the state the manager is left in. LNTestHooks either makes a chosen call fail or
 * records the calls made, so it has to be armed just before the step under test. Several tests
 * walk a table of cases, with a trace that names the failing row. What reached the disk is read
 * back with ReadDatabase once the manager that wrote it has closed.
 */
#include <functional>
#include <set>
#include <string>

#include "CNSFManager.h"
#include "EngineTestSupport.h"
#include "LNTestHooks.h"
#include "NotesText.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace nsf_manager_tests_unit {

using enginetest::W;
using lnfixture::NsfDescription;

namespace {

// Expected texts come from the engine's own status lookup, so a change of wording there does not
// break the comparisons.
std::wstring Msg(LNSTATUS status) { return W(engine::ErrorTextFromStatus(status)); }

class NSFManagerTest : public enginetest::NotesTest {
protected:
    // The source gets three folders, a view and three documents, while the target gets only an
    // Inbox and no documents. Later tests count on this: a folder other than Inbox has to be
    // created in the target.
    void SetUp() override
    {
        enginetest::NotesTest::SetUp();
        source_ = temp_.File(L"source.nsf");
        target_ = temp_.File(L"target.nsf");
        NsfDescription src;
        src.Folder("Inbox").Folder("Archive\\2019").Folder("($Trash)").View("People", {"Person"});
        src.Document("Memo", {"Inbox"}).Text("Subject", {"first"});
        src.Document("Memo", {"Inbox"}).Text("Subject", {"second"});
        src.Document("Person").Text("FullName", {"Ann"});
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop too, so it does not go on with a half-written file.
        ASSERT_NO_FATAL_FAILURE(WriteDatabase(src, source_));
        NsfDescription tgt;
        tgt.Folder("Inbox");
        ASSERT_NO_FATAL_FAILURE(WriteDatabase(tgt, target_));
        LNSetThrowAllErrorsGlobal(TRUE);   // as on the merge worker
    }

    // The n-th document of the open database held by manager.
    LNDocument DocumentAt(CNSFManager& manager, int n)
    {
        // The index counts from zero and is not checked here, so the caller must pass one that
        // exists. The document is opened before it is returned, ready to be copied.
        LNNoteArray all;
        manager.GetDatabase().GetAllDocuments(&all);
        LNDocument doc;
        doc = all[n];
        doc.Open();
        return doc;
    }

    std::wstring source_;
    std::wstring target_;
};

TEST_F(NSFManagerTest, RunTimeClassIsNamedAfterTheManager)
{
    CNSFManager manager(&context_.session);
    // The comparison is by content, as two equal class names need not share one address.
    EXPECT_STREQ(manager.GetRuntimeClass()->m_lpszClassName, "CNSFManager");
}

TEST_F(NSFManagerTest, EmptyPathClosesThePreviousDatabaseAndCallsNothingElse)
{
    CNSFManager manager(&context_.session);
    CString error = L"before";
    ASSERT_TRUE(manager.OpenDatabase(source_.c_str(), error));
    // This second handle lets the test see, after the manager has moved on, that the earlier
    // database really was closed.
    LNDatabase previous = manager.GetDatabase();

    // Recording begins only after the first open, whose calls would otherwise fail the check
    // against the closing set.
    LNTestHooks::StartRecording();
    EXPECT_FALSE(manager.OpenDatabase(L"", error));
    // This is a list of permitted calls, not of required ones: the loop would also pass with
    // nothing recorded. The IsOpen check on the earlier handle is what proves that the close took
    // place.
    const std::set<std::string> closing = {"LNDatabase::IsOpen", "LNDatabase::IsNull", "LNDatabase::Close"};
    for (int i = 0; i < LNTestHooks::GetRecordedCallCount(); ++i)
        EXPECT_TRUE(closing.count(LNTestHooks::GetRecordedCall(i))) << LNTestHooks::GetRecordedCall(i);
    EXPECT_FALSE(previous.IsOpen());
    EXPECT_EQ(W(error), L"before");

    // A fresh manager: not even a close.
    CNSFManager fresh(&context_.session);
    LNTestHooks::StartRecording();
    EXPECT_FALSE(fresh.OpenDatabase(L"", error));
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNNotesSession::GetDatabase"), 0);
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNDatabase::Open"), 0);
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNDatabase::Close"), 0);
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNStringTranslate"), 0);
}

// A database that cannot be found or opened shows only in the state the
// manager is left in: the call succeeds and the caller's text stays.
TEST_F(NSFManagerTest, OpenDatabaseShowsFailuresOnlyInItsState)
{
    enginetest::WriteFileBytes(temp_.File(L"empty.nsf"), "");
    enginetest::WriteFileBytes(temp_.File(L"foreign.nsf"), "This is a text file, not a database at all.\r\n");
    std::string damaged = enginetest::ReadFileBytes(source_);
    // XOR with a nonzero value is certain to change the byte and leaves the file length as it was,
    // so only the content is damaged.
    damaged[70] ^= 0x5A;   // inside the first record, with valid records behind it
    enginetest::WriteFileBytes(temp_.File(L"damaged.nsf"), damaged);

    struct Case {
        const wchar_t* file;
        BOOL opened;
    } cases[] = {
        {L"source.nsf", TRUE},
        {L"missing.nsf", FALSE},
        {L"empty.nsf", FALSE},
        {L"foreign.nsf", FALSE},
        {L"damaged.nsf", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enginetest::Narrow(c.file));
        // Each row gets its own manager, so a database opened by one row cannot make the next one
        // look open.
        CNSFManager manager(&context_.session);
        CString error = L"earlier message";
        // The path is a temporary that lives until the end of the full expression, so its pointer
        // is good for this call only.
        EXPECT_TRUE(manager.OpenDatabase(temp_.File(c.file).c_str(), error));
        EXPECT_EQ(manager.IsDatabaseOpen(), c.opened);
        EXPECT_EQ(W(error), L"earlier message");
    }
}

TEST_F(NSFManagerTest, OpenDatabaseSurvivesAThrownText)
{
    // The failure here carries a plain text in place of a status code. It is armed before the
    // open, and neither the text nor the failure may show in the return value or the error string.
    LNTestHooks::FailCallWithText("LNDatabase::Open", 1, "disk on fire");
    CNSFManager manager(&context_.session);
    CString error = L"earlier message";
    EXPECT_TRUE(manager.OpenDatabase(source_.c_str(), error));
    EXPECT_FALSE(manager.IsDatabaseOpen());
    EXPECT_EQ(W(error), L"earlier message");
}

TEST_F(NSFManagerTest, CreateFromTemplate)
{
    CNSFManager templ(&context_.session);
    CString error;
    ASSERT_TRUE(templ.OpenDatabase(source_.c_str(), error));
    LNDatabase nullDatabase;
    enginetest::WriteFileBytes(temp_.File(L"taken.nsf"), "x");

    // The result tells only whether the input was usable, and open tells whether a database came
    // of it. For taken.nsf, which already exists, the call returns TRUE yet leaves the manager
    // without an open database.
    struct Case {
        const char* name;
        bool nullTemplate;
        std::wstring path;
        BOOL result;
        BOOL open;
    } cases[] = {
        {"null template", true, temp_.File(L"a.nsf"), FALSE, FALSE},
        {"empty path", false, L"", FALSE, FALSE},
        {"missing folder", false, temp_.File(L"no\\such\\b.nsf"), TRUE, FALSE},
        {"file exists", false, temp_.File(L"taken.nsf"), TRUE, FALSE},
        {"new file", false, temp_.File(L"new.nsf"), TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNSFManager target(&context_.session);
        CString text = L"earlier message";
        EXPECT_EQ(target.CreateDatabaseFromTemplate(c.nullTemplate ? nullDatabase : templ.GetDatabase(),
                                                    c.path.c_str(), text),
                  c.result);
        EXPECT_EQ(target.IsDatabaseOpen(), c.open);
        // Whether the copy was made shows in the state alone.
        EXPECT_EQ(W(text), L"earlier message");
    }
    // A null template must be turned down before anything is created at the given path.
    EXPECT_FALSE(enginetest::PathExists(temp_.File(L"a.nsf")));

    // The copy has the template's design and none of its documents.
    NsfDescription copy = ReadDatabase(temp_.File(L"new.nsf"));
    NsfDescription original = ReadDatabase(source_);
    EXPECT_TRUE(copy.collections == original.collections);
    EXPECT_TRUE(copy.documents.empty());
}

TEST_F(NSFManagerTest, OpenOrCreateFolder)
{
    // The rows share one manager and run in order, so folders made by one row are there for the
    // next. Names are trimmed first: blanks and a tab shrink to nothing and are refused like an
    // empty name. For "Projects" the lookup fails and leaves its not-found text, then the creation
    // succeeds without clearing it, so the result is TRUE beside an error text.
    struct Case {
        const wchar_t* name;
        BOOL result;
        LNSTATUS status;          // 0: the error text stays as it was
        const wchar_t* folder;    // the name the current folder has afterwards
    } cases[] = {
        {L"", FALSE, 0, nullptr},
        {L"   \t ", FALSE, 0, nullptr},
        {L"  Inbox  ", TRUE, 0, L"Inbox"},
        {L"inbox", TRUE, 0, L"Inbox"},                                   // lookup ignores case
        {L"Projects", TRUE, LNERR_VIEWFOLDER_NOT_FOUND, L"Projects"},    // created
        {L" Mail\\Old ", TRUE, LNERR_VIEWFOLDER_NOT_FOUND, L"Mail\\Old"},
    };
    CNSFManager manager(&context_.session);
    CString error;
    ASSERT_TRUE(manager.OpenDatabase(target_.c_str(), error));
    for (const Case& c : cases) {
        SCOPED_TRACE(enginetest::Narrow(c.name));
        CString text = L"earlier message";
        EXPECT_EQ(manager.OpenOrCreateFolder(c.name, text), c.result);
        EXPECT_EQ(W(text), c.status ? Msg(c.status) : std::wstring(L"earlier message"));
        // The refused rows have no folder name, and what the current folder is after them is left
        // unchecked.
        if (c.folder) {
            EXPECT_EQ(W(engine::LNStringToCString(manager.GetCurrentFolder().GetName())), c.folder);
            EXPECT_TRUE(manager.GetCurrentFolder().IsOpen());
        }
    }
    manager.CloseDatabase();
    NsfDescription after = ReadDatabase(target_);
    // Three is the Inbox from SetUp plus the two created folders. The rows "  Inbox  " and "inbox"
    // found the existing one and must not have added a second.
    ASSERT_EQ(after.collections.size(), 3u);
    EXPECT_EQ(after.collections[1].name, "Projects");
    EXPECT_EQ(after.collections[2].name, "Mail\\Old");
}

TEST_F(NSFManagerTest, OpenOrCreateFolderWithoutADatabase)
{
    CNSFManager manager(&context_.session);
    CString text = L"kept";
    EXPECT_FALSE(manager.OpenOrCreateFolder(L"Inbox", text));
    EXPECT_EQ(W(text), L"kept");

    // Attached but not open: the open succeeds all the same, the text is
    // kept, and no folder can be had.
    CNSFManager broken(&context_.session);
    LNTestHooks::FailCall("LNDatabase::Open", 1, LNERR_READ_FAILED);
    EXPECT_TRUE(broken.OpenDatabase(target_.c_str(), text));
    EXPECT_FALSE(broken.IsDatabaseOpen());
    EXPECT_EQ(W(text), L"kept");
}

TEST_F(NSFManagerTest, AFolderNeitherFoundNorMadeIsOpenedAllTheSame)
{
    // The open comes after lookup and creation in every case: its message
    // is the last one.
    struct Case {
        const char* name;
        std::function<void()> arm;   // before the database is opened
        const wchar_t* folder;
    } cases[] = {
        {"database not open", [] { LNTestHooks::FailCall("LNDatabase::Open", 1, LNERR_READ_FAILED); }, L"Inbox"},
        {"creation refused", [] { LNTestHooks::FailCall("LNDatabase::CreateFolder", 1, LNERR_WRITE_FAILED); },
         L"Projects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LNTestHooks::Reset();
        c.arm();
        CNSFManager manager(&context_.session);
        CString text;
        manager.OpenDatabase(target_.c_str(), text);
        text = L"earlier message";
        EXPECT_FALSE(manager.OpenOrCreateFolder(c.folder, text));
        // In the "creation refused" row the write failure is not what remains: the open that
        // follows works on a null folder and replaces the text with its own. A caller therefore
        // cannot learn from the text why the creation failed.
        EXPECT_EQ(W(text), Msg(LNERR_NULL_OBJECT));
        EXPECT_TRUE(manager.GetCurrentFolder().IsNull());
        // Clearing the hooks here, before the manager is destroyed, keeps leftover failures out of
        // its closing calls.
        LNTestHooks::Reset();
    }
}

TEST_F(NSFManagerTest, OpenMatchingFolderFindsOrCreates)
{
    CNSFManager src(&context_.session);
    CNSFManager tgt(&context_.session);
    CString error;
    ASSERT_TRUE(src.OpenDatabase(source_.c_str(), error));
    ASSERT_TRUE(tgt.OpenDatabase(target_.c_str(), error));

    struct Case {
        const char* folder;
        LNSTATUS status;
        int lookups;   // a folder not found is looked up again before it is made
    } cases[] = {{"Inbox", 0, 1},
                 {"Archive\\2019", LNERR_VIEWFOLDER_NOT_FOUND, 2},
                 {"($Trash)", LNERR_VIEWFOLDER_NOT_FOUND, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        LNViewFolder folder;
        src.GetDatabase().GetViewFolder(LNString(c.folder), &folder);
        CString text = L"earlier message";
        // The lookup in the source above must stay outside the recording, or the Inbox row would
        // count two lookups instead of one.
        LNTestHooks::StartRecording();
        EXPECT_TRUE(tgt.OpenMatchingFolder(folder, text));
        LNTestHooks::StopRecording();
        EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNDatabase::GetViewFolder"), c.lookups);
        LNTestHooks::Reset();
        EXPECT_EQ(W(text), c.status ? Msg(c.status) : std::wstring(L"earlier message"));
        EXPECT_TRUE(tgt.GetCurrentFolder().GetName() == LNString(c.folder));
        EXPECT_TRUE(tgt.GetCurrentFolder().IsOpen());
    }
    // A null folder gives no name to match, so the call is refused and the text is left alone.
    LNViewFolder none;
    CString text = L"kept";
    EXPECT_FALSE(tgt.OpenMatchingFolder(none, text));
    EXPECT_EQ(W(text), L"kept");
}

TEST_F(NSFManagerTest, CopyNeedsACurrentFolder)
{
    // Both databases are open, but no folder was ever chosen in the target. Even CopyDocument,
    // which files nothing in a folder, then refuses.
    CNSFManager src(&context_.session);
    CNSFManager tgt(&context_.session);
    CString error = L"kept";
    ASSERT_TRUE(src.OpenDatabase(source_.c_str(), error));
    ASSERT_TRUE(tgt.OpenDatabase(target_.c_str(), error));
    LNDocument doc = DocumentAt(src, 0);
    LNTestHooks::StartRecording();
    EXPECT_FALSE(tgt.CopyDocument(doc, error));
    EXPECT_FALSE(tgt.CopyDocumentToFolder(doc, error));
    EXPECT_EQ(W(error), L"kept");
    // The refusal has to come before a document is created, so that no stray one is started in the
    // target.
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNDatabase::CreateDocument"), 0);
}

// Each step of a copy can fail; the error text holds the last failure and a
// copy into the folder counts only when the folder took it. A copy whose
// save failed is still offered to the folder, which refuses it.
TEST_F(NSFManagerTest, CopyStepsAndTheirErrorTexts)
{
    // A status of 0 means that the step is not made to fail. In "save fails" the save reports
    // LNERR_WRITE_FAILED, then the folder refuses the unsaved copy and LNERR_NOTE_NOT_SAVED
    // replaces it; without a folder the write error stays. In the last row a failing close
    // overwrites both. A failing close after a good copy changes the text but not the result.
    struct Case {
        const char* name;
        bool toFolder;
        LNSTATUS createFails, saveFails, addFails, closeFails;
        BOOL result;
        LNSTATUS lastMessage;   // 0: unchanged
        bool inFolder;
        bool inDatabase;
    } cases[] = {
        {"all well", true, 0, 0, 0, 0, TRUE, 0, true, true},
        {"all well, no folder", false, 0, 0, 0, 0, TRUE, 0, false, true},
        {"create fails", true, LNERR_OUT_OF_MEMORY, 0, 0, 0, FALSE, LNERR_OUT_OF_MEMORY, false, false},
        {"save fails", true, 0, LNERR_WRITE_FAILED, 0, 0, FALSE, LNERR_NOTE_NOT_SAVED, false, false},
        {"save fails, no folder", false, 0, LNERR_WRITE_FAILED, 0, 0, FALSE, LNERR_WRITE_FAILED, false, false},
        {"add fails", true, 0, 0, LNERR_TOO_LARGE, 0, FALSE, LNERR_TOO_LARGE, false, true},
        {"close fails after success", true, 0, 0, 0, LNERR_NOTE_NOT_OPEN, TRUE, LNERR_NOTE_NOT_OPEN, true, true},
        {"save and close fail", true, 0, LNERR_WRITE_FAILED, 0, LNERR_ACCESS_DENIED, FALSE, LNERR_ACCESS_DENIED,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Since c refers to an element of the array, the subtraction gives its index. The files
        // run from copy_0.nsf to copy_7.nsf, and no row sees another's documents.
        std::wstring path = temp_.File(std::wstring(L"copy_") + std::to_wstring(&c - cases) + L".nsf");
        NsfDescription empty;
        empty.Folder("Inbox");
        ASSERT_NO_FATAL_FAILURE(WriteDatabase(empty, path));
        {
            // The inner scope ends before the file is read back, so both managers have closed
            // their databases by then.
            CNSFManager src(&context_.session);
            CNSFManager tgt(&context_.session);
            CString error = L"earlier message";
            ASSERT_TRUE(src.OpenDatabase(source_.c_str(), error));
            ASSERT_TRUE(tgt.OpenDatabase(path.c_str(), error));
            ASSERT_TRUE(tgt.OpenOrCreateFolder(L"Inbox", error));
            LNDocument doc = DocumentAt(src, 0);
            // The preparation is finished at this point, so call number 1 in the hooks below is
            // the first one made by the copy itself.
            LNTestHooks::Reset();
            if (c.createFails) LNTestHooks::FailCall("LNDatabase::CreateDocument", 1, c.createFails);
            if (c.saveFails) LNTestHooks::FailCall("LNNote::Save", 1, c.saveFails);
            if (c.addFails) LNTestHooks::FailCall("LNViewFolder::FolderAddDocument", 1, c.addFails);
            if (c.closeFails) LNTestHooks::FailCall("LNNote::Close", 1, c.closeFails);
            LNTestHooks::StartRecording();
            BOOL result = c.toFolder ? tgt.CopyDocumentToFolder(doc, error) : tgt.CopyDocument(doc, error);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(W(error), c.lastMessage ? Msg(c.lastMessage) : std::wstring(L"earlier message"));
            if (!c.createFails)   // offered to the folder whether the save went well or not
                EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNViewFolder::FolderAddDocument"), c.toFolder ? 1 : 0);
            // Hooks are cleared while the document and managers still exist, so their destruction
            // is not hit by a failure that was armed but not used.
            LNTestHooks::Reset();
        }
        NsfDescription after = ReadDatabase(path);
        // In "add fails" the result is FALSE and yet one document is in the database, because it
        // was saved before the folder refused it. A failed copy into a folder may thus leave a
        // document behind.
        EXPECT_EQ(after.documents.size(), c.inDatabase ? 1u : 0u);
        if (!after.documents.empty()) {
            EXPECT_EQ(after.documents[0].folders.size(), c.inFolder ? 1u : 0u);
            NsfDescription original = ReadDatabase(source_);
            EXPECT_TRUE(after.documents[0].items == original.documents[0].items);
        }
    }
}

TEST_F(NSFManagerTest, DestructionClosesFolderAndDatabase)
{
    // Both handles are declared outside the inner scope to outlive the manager. Holding them must
    // not keep the database or the folder open.
    LNDatabase held;
    LNViewFolder folder;
    {
        CNSFManager manager(&context_.session);
        CString error;
        ASSERT_TRUE(manager.OpenDatabase(target_.c_str(), error));
        ASSERT_TRUE(manager.OpenOrCreateFolder(L"Inbox", error));
        held = manager.GetDatabase();
        folder = manager.GetCurrentFolder();
    }
    EXPECT_FALSE(held.IsOpen());
    EXPECT_FALSE(folder.IsOpen());
}

}  // namespace

}  // namespace nsf_manager_tests_unit
