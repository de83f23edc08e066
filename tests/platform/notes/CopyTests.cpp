// Creating databases: design copies, full copies and where creation must fail.
#include "NotesFixture.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace copy_tests_unit {

namespace {

using lnfixture::NsfDescription;

// These tests create databases from a described source and compare what ends up on disk with that
// description. Each test writes the source with Make, mostly creates the target through the
// fixture's Copy helper, then reads the result back from its file or counts entries in reopened
// views. One test makes its copies inside a single database instead, to show that a copied
// document and its source no longer affect each other. Expected counts and item positions follow
// from the described sources, so a change to Template must be carried through to the tests that
// use it.
class CopyTest : public NotesFixture {
protected:
    // Holds one document in ($Inbox) and one in ($Trash), so a test that walks only the inbox
    // meets the Person and not the Memo. The form becomes the first item, which puts FullName at
    // index 1.
    NsfDescription Template() {
        NsfDescription d;
        d.Folder("($Inbox)").Folder("($Trash)").Folder("($JunkMail)").View("($All)").View("My Contacts",
                                                                                           {"Person", "Contacts"});
        d.View("($Contacts)", {"Person", "Contacts"});
        d.Document("Person", {"($Inbox)"}).Text("FullName", {"Anna"});
        d.Document("Memo", {"($Trash)"});
        return d;
    }
    // Only the design flag and the paths vary between tests; the other options stay fixed. The
    // status is returned unchecked, so callers can assert success or, with throwing switched on,
    // catch the failure.
    LNSTATUS Copy(const LNDatabase& source, const std::wstring& target, bool designOnly, LNDatabase* out) {
        LNCreateDatabaseOptions options;
        options.SetCopyACL(0);
        options.SetCreateFTIndex(1);
        options.SetCopyDesignOnly(designOnly ? 1 : 0);
        options.SetInheritDesign(1);
        return session.CreateDatabaseCopyOrReplica(source, LNString(target.c_str()), LNString(), options, out, 0);
    }
};

TEST_F(CopyTest, DesignCopyHasEveryFolderAndViewAndNoDocument) {
    NsfDescription t = Template();
    std::wstring src = Make(L"KavrelSample.nsf", t);
    LNDatabase source;
    ASSERT_EQ(LNNOERROR, session.GetDatabase(LNString(src.c_str()), &source));   // attached, not opened
    LNDatabase target;
    ASSERT_EQ(LNNOERROR, Copy(source, dir.File(L"target.nsf"), true, &target));
    // Creation hands back a handle that is attached but not open, so the target has to be opened
    // before its documents can be counted.
    EXPECT_FALSE(target.IsNull());
    EXPECT_FALSE(target.IsOpen());
    ASSERT_EQ(LNNOERROR, target.Open());
    EXPECT_EQ(0, target.GetDocumentCount());
    LNViewFolder inbox;
    ASSERT_EQ(LNNOERROR, target.GetViewFolder("($Inbox)", &inbox));
    inbox.Open();
    // The source's inbox lists one document. Zero here shows that the folder was copied without
    // its membership, not just that the documents were left out.
    EXPECT_EQ(0, inbox.GetEntryCount());
    target.Close();
    NsfDescription back = ReadBack(dir.File(L"target.nsf"));
    EXPECT_EQ(t.collections, back.collections);
    EXPECT_TRUE(back.documents.empty());
}

TEST_F(CopyTest, FullCopyKeepsDocumentsAndMembership) {
    NsfDescription t = Template();
    LNDatabase source = OpenDb(Make(L"src.nsf", t));
    LNDatabase target;
    ASSERT_EQ(LNNOERROR, Copy(source, dir.File(L"full.nsf"), false, &target));
    NsfDescription back = ReadBack(dir.File(L"full.nsf"));
    EXPECT_EQ(t.collections, back.collections);
    EXPECT_EQ(t.documents, back.documents);
}

TEST_F(CopyTest, CopiedDocumentsGoIntoTheTargetFolders) {
    LNDatabase source = OpenDb(Make(L"src.nsf", Template()));
    LNDatabase target;
    // The target starts with the design alone, so every document found in it later was put there
    // by the loop below.
    ASSERT_EQ(LNNOERROR, Copy(source, dir.File(L"merge.nsf"), true, &target));
    ASSERT_EQ(LNNOERROR, target.Open());
    LNViewFolder from, to;
    source.GetViewFolder("($Inbox)", &from);
    from.Open();
    target.CreateFolder("names.nsf\\$Inbox", &to);
    to.Open();
    LNVFEntry e;
    for (LNSTATUS s = from.Goto(1, &e); s == LNNOERROR; s = from.Goto(6, &e)) {
        LNDocument doc, copy;
        e.GetDocument(&doc);   // copied unopened: read as stored
        // The source document belongs to another database; this call makes a new document in
        // target from it, which gets its place in a folder only through FolderAddDocument.
        ASSERT_EQ(LNNOERROR, target.CreateDocument(doc, &copy));
        ASSERT_EQ(LNNOERROR, copy.Save());
        ASSERT_EQ(LNNOERROR, to.FolderAddDocument(copy));
        copy.Close();
    }
    to.Save();
    target.Close();
    NsfDescription back = ReadBack(dir.File(L"merge.nsf"));
    // The source holds two documents but its inbox only one, so the loop copies one. Its folder
    // list names just the new folder: membership of ($Inbox) does not travel with the copied
    // document.
    ASSERT_EQ(1u, back.documents.size());
    EXPECT_EQ(std::vector<std::string>{"names.nsf\\$Inbox"}, back.documents[0].folders);
    EXPECT_EQ("FullName", back.documents[0].items[1].name);
}

TEST_F(CopyTest, CreationFailuresThrowAndLeaveTheOutputNull) {
    LNDatabase source = OpenDb(Make(L"src.nsf", Template()));
    notestest::WriteFileBytes(dir.File(L"taken.nsf"), "x");
    CreateDirectoryW(dir.File(L"sub").c_str(), nullptr);
    // The paths fail for different reasons: a parent folder that does not exist, a name held by a
    // file, a name held by a directory, and a character Windows does not allow in file names.
    struct Case {
        std::wstring path;
        LNSTATUS status;
    } cases[] = {
        {dir.File(L"missing\\target.nsf"), LNERR_PATH_NOT_FOUND},
        {dir.File(L"taken.nsf"), LNERR_FILE_EXISTS},
        {dir.File(L"sub"), LNERR_FILE_EXISTS},
        {dir.File(L"bad|name.nsf"), LNERR_CANNOT_CREATE},
    };
    // From here on failures arrive as thrown LNSTATUS values. The setting is global, so it must be
    // switched off after the loop. The checks inside are EXPECTs, because a failing ASSERT would
    // return from the test and skip that step.
    LNSetThrowAllErrorsGlobal(1);
    for (const Case& c : cases) {
        // Starting from a valid handle proves that the failing call itself clears the output; a
        // handle that was null from the start would pass either way.
        LNDatabase out = source;   // not null before the call
        try {
            Copy(source, c.path, true, &out);
            ADD_FAILURE() << "no throw";
        } catch (LNSTATUS s) {
            EXPECT_EQ(c.status, s);
        }
        EXPECT_TRUE(out.IsNull());
        LNDatabase empty;
        EXPECT_THROW(session.CreateDatabase(LNString(c.path.c_str()), &empty), LNSTATUS);
        EXPECT_TRUE(empty.IsNull());
    }
    LNSetThrowAllErrorsGlobal(0);
    // The one byte written before the loop is still there, so neither a copy nor a new database
    // replaced the file already using that name.
    EXPECT_EQ("x", notestest::ReadFileBytes(dir.File(L"taken.nsf")));
    // No temporary file is left behind.
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(dir.File(L"*.tmp").c_str(), &fd);
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// A copy starts as the source's stored bytes: each side changed afterwards,
// before or after a save, keeps its own items, and every record written is
// checked right when read back (the file opens clean).
TEST_F(CopyTest, ACopyAndItsSourceChangeIndependently) {
    std::wstring path = Make(L"same.nsf", Template());
    LNDatabase db = OpenDb(path);
    LNNoteArray docs;
    ASSERT_EQ(LNNOERROR, db.GetAllDocuments(&docs));
    LNDocument source;
    source = docs[0];
    ASSERT_EQ(LNNOERROR, source.Open());
    LNDocument same, changedBefore, changedAfter;
    // All three copies are made before anything changes, so each begins with FullName "Anna". They
    // then differ in when they change: never, before the first save, or between two saves.
    ASSERT_EQ(LNNOERROR, db.CreateDocument(source, &same));
    ASSERT_EQ(LNNOERROR, db.CreateDocument(source, &changedBefore));
    ASSERT_EQ(LNNOERROR, db.CreateDocument(source, &changedAfter));
    LNText city;
    city.Append("Uppsala");
    ASSERT_EQ(LNNOERROR, changedBefore.CreateItem("City", city));
    ASSERT_EQ(LNNOERROR, same.Save());
    ASSERT_EQ(LNNOERROR, changedBefore.Save());
    ASSERT_EQ(LNNOERROR, changedAfter.Save());
    ASSERT_EQ(LNNOERROR, changedAfter.DeleteItem("FullName"));
    ASSERT_EQ(LNNOERROR, changedAfter.Save());
    LNText name;
    name.Append("Anna Lindqvist");
    // The source already has a FullName, and creating the item again replaces it: the text
    // expected below shows one FullName with the new value. The copies must still show "Anna".
    ASSERT_EQ(LNNOERROR, source.CreateItem("FullName", name));
    ASSERT_EQ(LNNOERROR, source.Save());
    ASSERT_EQ(LNNOERROR, db.Close());
    db = LNDatabase();

    LNDatabase again;
    ASSERT_EQ(LNNOERROR, session.GetDatabase(LNString(path.c_str()), &again));
    // A file with an unfinished tail would open with LNWARN_RECOVERED, so asking for LNNOERROR is
    // stricter than asking for a database that opens.
    ASSERT_EQ(LNNOERROR, again.Open()) << "no record is left unfinished or damaged";
    lnfixture::NsfDescription back;
    ASSERT_EQ(LNNOERROR, back.Read(again));
    // Two documents from Template plus three copies. The originals come back at 0 and 1, and the
    // copies at 2, 3 and 4 in the order they were created and saved.
    ASSERT_EQ(5u, back.documents.size());
    // Flattens the items in stored order, for example to "Form=Person; FullName=Anna; ", so one
    // comparison catches a missing, extra, changed or moved item.
    auto texts = [](const lnfixture::NsfDescription::DocumentData& d) {
        std::string out;
        for (const auto& it : d.items) {
            out += it.name + "=";
            for (const std::string& t : it.texts) out += t + ";";
            out += " ";
        }
        return out;
    };
    EXPECT_EQ("Form=Person; FullName=Anna Lindqvist; ", texts(back.documents[0]));
    EXPECT_EQ("Form=Person; FullName=Anna; ", texts(back.documents[2]));
    EXPECT_EQ("Form=Person; FullName=Anna; City=Uppsala; ", texts(back.documents[3]));
    EXPECT_EQ("Form=Person; ", texts(back.documents[4]));
}

// A copied document is selected by the views of its new database by its form,
// however its "Form" item is written and wherever it stands among the items,
// in the session that copied it and after the copy is opened again.
TEST_F(CopyTest, CopiedDocumentsAreSelectedByTheirFormInTheTarget) {
    NsfDescription d;
    d.Folder("($Inbox)").View("($All)").View("My Contacts", {"Person", "Contacts"});
    d.Document("Person", {"($Inbox)"});                                             // selected
    d.Document("", {"($Inbox)"}).Text("Subject", {"x"}).Text("form", {"contacts"});   // selected, last, lower case
    d.Document("", {"($Inbox)"}).Text("FORM", {"Person", "Memo"});                    // selected: the first value counts
    d.Document("Memo", {"($Inbox)"});
    d.Document("", {"($Inbox)"}).Text("Subject", {"no form"});
    d.Document("", {"($Inbox)"}).Numbers("Form", {1});                                // not text: no form
    d.Document("", {"($Inbox)"}).Text("Form", {});                                    // no value: no form
    d.Document("", {"($Inbox)"}).Text("Formula", {"Person"});                         // another item
    LNDatabase source = OpenDb(Make(L"forms.nsf", d));
    const std::wstring path = dir.File(L"forms-copy.nsf");
    // Copying is tried from opened and from unopened source documents, since both must give the
    // same selection in the target.
    for (bool openFirst : {true, false}) {
        SCOPED_TRACE(openFirst ? "sources opened" : "sources unopened");
        // Both passes use the same path, and creation fails when the file exists. On the first
        // pass there is nothing to delete, so the result is ignored.
        DeleteFileW(path.c_str());
        LNDatabase target;
        ASSERT_EQ(LNNOERROR, Copy(source, path, true, &target));
        ASSERT_EQ(LNNOERROR, target.Open());
        LNViewFolder from, into;
        ASSERT_EQ(LNNOERROR, source.GetViewFolder("($Inbox)", &from));
        ASSERT_EQ(LNNOERROR, from.Open());
        ASSERT_EQ(LNNOERROR, target.GetViewFolder("($Inbox)", &into));
        ASSERT_EQ(LNNOERROR, into.Open());
        LNVFEntry e;
        for (LNSTATUS s = from.Goto(LNVFNAVIGATE_FIRST, &e); s == LNNOERROR; s = from.Goto(LNVFNAVIGATE_NEXT, &e)) {
            LNDocument doc, copy;
            ASSERT_EQ(LNNOERROR, e.GetDocument(&doc));
            if (openFirst) {
                ASSERT_EQ(LNNOERROR, doc.Open());
            }
            ASSERT_EQ(LNNOERROR, target.CreateDocument(doc, &copy));
            ASSERT_EQ(LNNOERROR, copy.Save());
            ASSERT_EQ(LNNOERROR, into.FolderAddDocument(copy));
        }
        // Opens both views afresh on each call and returns the two entry counts. Any failing step
        // gives (-1, -1), which cannot equal the expected pair, so a failure here still fails the
        // test.
        auto selected = [](LNDatabase& db) {
            LNViewFolder contacts, all;
            if (db.GetViewFolder("My Contacts", &contacts) || contacts.Open() || db.GetViewFolder("($All)", &all) ||
                all.Open())
                return std::make_pair(LNINT(-1), LNINT(-1));
            return std::make_pair(contacts.GetEntryCount(), all.GetEntryCount());
        };
        // Three of the eight documents have a first form value that My Contacts accepts: "Person",
        // "contacts" and "Person" before "Memo". ($All) names no form and takes all eight.
        EXPECT_EQ(std::make_pair(LNINT(3), LNINT(8)), selected(target));
        EXPECT_EQ(8, into.GetEntryCount());
        into.Close();
        ASSERT_EQ(LNNOERROR, target.Close());
        target = LNDatabase();
        LNDatabase again = OpenDb(path);
        // The same counts from a newly opened file show that the selection does not depend on
        // state kept by the session's earlier handles.
        EXPECT_EQ(std::make_pair(LNINT(3), LNINT(8)), selected(again));
        again.Close();
    }
}

}  // namespace

}  // namespace copy_tests_unit
