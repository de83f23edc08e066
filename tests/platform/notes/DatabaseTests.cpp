// Databases, documents and items: what is written comes back after close and reopen.
#include "NotesFixture.h"

#include <cmath>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace database_tests_unit {

namespace {

using lnfixture::NsfDescription;

// These tests write databases from descriptions, reopen them and check that every value, folder
// and view returns unchanged. Mailbox supplies the sample content for many of them, and the
// description's own text form is tested as well, since comparisons rely on it. Others work through
// the handles: reading items by type, sharing a note between copies of a handle, saving with and
// without changes, and using closed or null databases. A second fixture covers the session,
// including which threads may call it and how it restarts after being terminated.
class DatabaseTest : public NotesFixture {};

// The accessor test below checks these values by position, so changes here must be matched there.
// The documents cover two folders, no folder, no form and an empty number list.
NsfDescription Mailbox() {
    NsfDescription d;
    d.Folder("($Inbox)").Folder("($Trash)").Folder("Projects\\Harbour").View("($All)").View("My Contacts",
                                                                                             {"Person", "Contacts"});
    // The values are chosen to be awkward: quotes inside a text, an empty text between two others,
    // a non-ASCII character, a zero time and raw bytes that start with a zero. The raw string
    // needs its explicit length of 8, because without it the leading zero byte would end it at
    // once.
    d.Document("Memo", {"($Inbox)", "Projects\\Harbour"})
        .Text("Subject", {"Plans \"v2\"", "", "\xE2\x82\xAC 5"})
        .Numbers("Size", {1, -2.5, 1e300})
        .Times("PostedDate", {133000000000000000LL, 0})
        .Raw("Body", LNITEMTYPE_RICHTEXT, std::string("\x00\x01\xFF rich", 8));
    d.Document("Person").Text("FullName", {"Anna Lindqvist"});
    d.Document().Text("Subject", {"no form, no folder"}).Numbers("Empty", {});
    return d;
}

TEST_F(DatabaseTest, EverythingWrittenComesBackAfterReopen) {
    NsfDescription d = Mailbox();
    std::wstring path = Make(L"mail.nsf", d);
    NsfDescription back = ReadBack(path);
    EXPECT_EQ(d.collections, back.collections);
    EXPECT_EQ(d.documents, back.documents);
    // Comparing the printed forms as well gives a readable difference when a value is lost.
    EXPECT_EQ(d.ToText(), back.ToText());
}

TEST_F(DatabaseTest, TextFormRoundTripsThroughParse) {
    NsfDescription d = Mailbox();
    NsfDescription parsed;
    std::string why;
    // No file is involved here, so a failure points to ToText or Parse rather than to storage.
    ASSERT_TRUE(parsed.Parse(d.ToText(), &why)) << why;
    EXPECT_EQ(d.ToText(), parsed.ToText());
    EXPECT_EQ(d.documents, parsed.documents);
}

TEST_F(DatabaseTest, NumbersAtTheEdgesRoundTripThroughTextAndFile) {
    // A mutation run's input: "nan" reads as a number, and the item then
    // differed from its own copy read back from the printed text.
    const std::string fuzzed = R"txt(folder "($Inbox)"
folder "Projects"
folder "Projects\\Harbour"
view "($All)"
view "My Contacts" form "Person" "Contacts"
document
  in "($Inbox)"
  in "Projects\\Harbour"
  text "Form" "Memo"
  text "Subject" "Harbour plans" "second value"
  number "Size" 1 2.5 -3e10
  time "PostedDate" 2023-03-14T09:26:53Z
  raw "Body" 1 0a0b0c
document
  in "Projects"
  text "Form" "Person"
  text "FullName" "Anna \u00c5berg"
document
  text "Form" "Contacts"
  number "Count"nan
  time "Due" 2023-04-01T12:00:00Z 1601-01-01T00:00:00Z
)txt";
    NsfDescription edges;
    // NaN, both infinities, negative zero and the smallest positive double. An ordinary == says
    // NaN differs from itself, so the comparison of documents has to treat two NaNs as equal for
    // the checks below to pass.
    edges.Document("Edges").Numbers("n", {std::nan(""), HUGE_VAL, -HUGE_VAL, -0.0, 5e-324});
    std::string why;
    NsfDescription fromInput;
    ASSERT_TRUE(fromInput.Parse(fuzzed, &why)) << why;
    // Each description is printed, parsed and printed again. The fuzzed input itself is not
    // compared with the output, only the printed form with its own second printing.
    for (const NsfDescription* p : {&fromInput, &edges}) {
        NsfDescription parsed;
        ASSERT_TRUE(parsed.Parse(p->ToText(), &why)) << why;
        EXPECT_EQ(p->ToText(), parsed.ToText());
        EXPECT_EQ(p->documents, parsed.documents);
    }
    // Written to a database and read back, the same values still compare equal.
    NsfDescription back = ReadBack(Make(L"edges.nsf", edges));
    EXPECT_EQ(edges.documents, back.documents);
    // And a different number still does not.
    NsfDescription other;
    // Differs from edges only in the last number, 1.0 instead of 5e-324. This guards against a
    // comparison that became so lenient with NaN that it accepts everything.
    other.Document("Edges").Numbers("n", {std::nan(""), HUGE_VAL, -HUGE_VAL, -0.0, 1.0});
    EXPECT_FALSE(other.documents == edges.documents);
}

TEST_F(DatabaseTest, ParseNamesTheBadLine) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"folder \"a\"\nfolder b\n", "line 2"},
        {"text \"x\" \"y\"\n", "line 1"},
        {"document\n  number \"n\" 1 two\n", "line 2"},
        {"document\n  time \"t\" 2023-13-01T00:00:00Z\n", "line 2"},
        {"view \"v\" form Person\n", "line 1"},
        {"folder \"unterminated\n", "line 1"},
        {"bogus\n", "line 1"},
    };
    for (const Case& c : cases) {
        NsfDescription d;
        std::string why;
        EXPECT_FALSE(d.Parse(c.text, &why)) << c.text;
        EXPECT_EQ(0u, why.find(c.expected)) << why;
    }
}

TEST_F(DatabaseTest, ItemAccessorsReadTheStoredValues) {
    std::wstring path = Make(L"items.nsf", Mailbox());
    LNDatabase db = OpenDb(path);
    LNNoteArray docs;
    ASSERT_EQ(LNNOERROR, db.GetAllDocuments(&docs));
    ASSERT_EQ(3, docs.GetCount());
    LNDocument doc;
    // This is the Memo, the first document Mailbox adds.
    doc = docs[0];
    ASSERT_EQ(LNNOERROR, doc.Open());
    EXPECT_TRUE(doc.HasItem("subject"));   // item names ignore case
    EXPECT_FALSE(doc.HasItem("Missing"));
    LNItem item;
    ASSERT_EQ(LNNOERROR, doc.GetItem("SUBJECT", &item));
    EXPECT_EQ(LNITEMTYPE_TEXT, item.GetType());
    LNText text(item);
    ASSERT_EQ(3, text.GetCount());
    EXPECT_EQ("Plans \"v2\"", Utf8(text[0]));
    EXPECT_EQ("", Utf8(text[1]));
    // The five UTF-8 bytes of this value become three UTF-16 units, one for each character.
    EXPECT_EQ(3, text[2].GetLength());   // euro sign, blank, 5: UTF-16 units
    ASSERT_EQ(LNNOERROR, doc.GetItem("Size", &item));
    EXPECT_EQ(LNITEMTYPE_NUMBERS, item.GetType());
    LNNumbers numbers(item);
    ASSERT_EQ(3, numbers.GetCount());
    EXPECT_EQ(-2.5, numbers[1]);
    ASSERT_EQ(LNNOERROR, doc.GetItem("Body", &item));
    EXPECT_EQ(LNITEMTYPE_RICHTEXT, item.GetType());
    // With no buffer the call just reports the size: the 8 bytes given to Raw, with the leading
    // zero byte counted.
    EXPECT_EQ(8, item.GetRawValue(nullptr, 0));
    // A list view of another type is null; the note's item is unchanged.
    EXPECT_EQ(LNERR_ITEM_NOT_FOUND, doc.GetItem("Missing", &item));
    EXPECT_TRUE(item.IsNull());
    // The failed lookup set item to null, so it has to be fetched again before the type check.
    ASSERT_EQ(LNNOERROR, doc.GetItem("Size", &item));
    EXPECT_TRUE(LNText(item).IsNull());
    db.Close();
}

TEST_F(DatabaseTest, CopiesOfAHandleShareTheNote) {
    std::wstring path = Make(L"share.nsf", NsfDescription().Folder("F"));
    LNDatabase db = OpenDb(path);
    LNDatabase other = db;
    LNDocument doc;
    ASSERT_EQ(LNNOERROR, other.CreateDocument(&doc));
    // Both handles refer to one note: an item created through alias shows in doc, the ID assigned
    // by saving doc shows in alias, and closing alias closes doc. Database handles behave alike,
    // as the last check shows.
    LNDocument alias = doc;
    LNText t;
    t.Append("shared");
    ASSERT_EQ(LNNOERROR, alias.CreateItem("Subject", t));
    EXPECT_TRUE(doc.HasItem("Subject"));
    ASSERT_EQ(LNNOERROR, doc.Save());
    EXPECT_NE(0u, alias.GetNoteID());
    alias.Close();
    EXPECT_FALSE(doc.IsOpen());
    db.Close();
    EXPECT_FALSE(other.IsOpen());
}

// Covers a document and a folder, each opened and saved without a change. The bytes are compared
// after Close, so a write made while closing would be caught too.
TEST_F(DatabaseTest, SavingAnUnchangedNoteWritesNothing) {
    std::wstring path = Make(L"unchanged.nsf", Mailbox());
    std::string before = notestest::ReadFileBytes(path);
    LNDatabase db = OpenDb(path);
    LNNoteArray docs;
    db.GetAllDocuments(&docs);
    LNDocument doc;
    doc = docs[0];
    doc.Open();
    EXPECT_EQ(LNNOERROR, doc.Save());
    LNViewFolder f;
    db.GetViewFolder("($Inbox)", &f);
    f.Open();
    EXPECT_EQ(LNNOERROR, f.Save());
    db.Close();
    EXPECT_EQ(before, notestest::ReadFileBytes(path));
}

TEST_F(DatabaseTest, ChangedNoteKeepsItsIdAndOnlyTheLastVersionIsRead) {
    std::wstring path = Make(L"update.nsf", NsfDescription().Document("Memo").Text("Subject", {"first"}));
    {
        // The block ends the life of these handles before the file is read back.
        LNDatabase db = OpenDb(path);
        LNNoteArray docs;
        db.GetAllDocuments(&docs);
        LNDocument doc;
        doc = docs[0];
        doc.Open();
        LNText t;
        t.Append("second");
        doc.CreateItem("Subject", t);
        ASSERT_EQ(LNNOERROR, doc.Save());
        // The saved change replaces the document's earlier version, so the count stays at 1 and
        // does not rise to 2.
        EXPECT_EQ(1, db.GetDocumentCount());
        db.Close();
    }
    NsfDescription back = ReadBack(path);
    ASSERT_EQ(1u, back.documents.size());
    // Index 0 is the form and index 1 the Subject. Its list holds just "second", so creating an
    // existing item replaces its values and does not append to them.
    EXPECT_EQ(std::vector<std::string>{"second"}, back.documents[0].items[1].texts);
}

TEST_F(DatabaseTest, ClosedDatabaseRefusesWork) {
    std::wstring path = Make(L"closed.nsf", Mailbox());
    LNDatabase db = OpenDb(path);
    db.Close();
    LNViewFolderArray list;
    // The failing call also leaves the list empty, so a caller that ignores the status finds no
    // folders to walk.
    EXPECT_EQ(LNERR_DATABASE_NOT_OPEN, db.GetFolders(&list, 1));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(LNNOERROR, db.Close());   // a second close is harmless
    LNDatabase none;
    // A handle that was never attached is a different case from a closed one: it reports a null
    // object, while closing an attached database twice succeeds.
    EXPECT_EQ(LNERR_NULL_OBJECT, none.Close());
}

class SessionTest : public NotesFixture {};

TEST_F(SessionTest, CallsNeedAnInitialisedSessionAndARegisteredThread) {
    std::wstring path = Make(L"s.nsf", Mailbox());
    LNNotesSession idle;
    LNDatabase db;
    EXPECT_EQ(LNERR_NOT_INITIALIZED, idle.GetDatabase(LNString(path.c_str()), &db));
    // Version 901 is refused here, while the restart test below initialises with 802.
    EXPECT_EQ(LNERR_API_VERSION, idle.Initialize(901, 0, nullptr, 1, nullptr));
    EXPECT_EQ(LNERR_REMOTE_NOT_SUPPORTED, session.GetDatabase(LNString(path.c_str()), &db, "server01"));

    // Carries the session and path into the thread and the two statuses back out. Run is static
    // because CreateThread takes a plain function, and it gets the object through its void
    // pointer.
    struct Worker {
        LNNotesSession* shared;
        std::wstring path;
        LNSTATUS before = 0, after = 0;
        static DWORD WINAPI Run(void* p) {
            Worker* w = static_cast<Worker*>(p);
            LNDatabase db;
            // Uses the initialised session from a thread that has not registered yet, so the call
            // must be refused.
            w->before = w->shared->GetDatabase(LNString(w->path.c_str()), &db);
            LNNotesSession local;   // never initialised: it only registers the thread
            // Registration belongs to the thread and not to one session object: after this call on
            // local, the same request through the shared session succeeds.
            local.InitThread();
            w->after = w->shared->GetDatabase(LNString(w->path.c_str()), &db);
            if (w->after == LNNOERROR) w->after = db.Open();
            // The database is closed while the thread is still registered, before TermThread ends
            // that.
            db.Close();
            local.TermThread();
            return 0;
        }
    } w;
    w.shared = &session;
    w.path = path;
    HANDLE t = CreateThread(nullptr, 0, &Worker::Run, &w, 0, nullptr);
    // The worker lives on this stack frame, so the test must wait for the thread to end before
    // reading the results or returning.
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_EQ(LNERR_THREAD_NOT_INITIALIZED, w.before);
    EXPECT_EQ(LNNOERROR, w.after);
}

TEST_F(SessionTest, TermThenInitializeAgainWorks) {
    EXPECT_EQ(LNNOERROR, session.Term(0));
    EXPECT_FALSE(session.IsInitialized());
    // Terminating a session that is already terminated succeeds as well.
    EXPECT_EQ(LNNOERROR, session.Term(0));
    EXPECT_EQ(LNNOERROR, session.Initialize(802, 0, nullptr, 1, nullptr));
    EXPECT_TRUE(session.IsInitialized());
    // Writing and opening a database shows that the restarted session does real work, beyond
    // reporting itself initialised.
    std::wstring path = Make(L"again.nsf", Mailbox());
    LNDatabase db = OpenDb(path);
    EXPECT_TRUE(db.IsOpen());
}

}  // namespace

}  // namespace database_tests_unit
