// Folders and views: lookup, membership, entry order and navigation.
#include "NotesFixture.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace folder_tests_unit {

namespace {

using lnfixture::NsfDescription;

// Runs the library's folder and view calls against one small database and checks the statuses,
// order and content they give back. SetUp describes four folders, two views and three documents
// with the subjects 1, 2 and 3, files the documents in Work, and opens the database anew before
// the test body runs. Walk steps through a folder or view and returns the subjects met, for
// comparison with the expected order. Errors come back as statuses unless a test turns throwing
// on, and such a test turns it off again.
class FolderTest : public NotesFixture {
protected:
    void SetUp() override {
        NotesFixture::SetUp();
        NsfDescription d;
        d.Folder("($Inbox)").Folder("Work").Folder("Work\\Harbour").Folder("($Trash)").View("($All)").View(
            "My Contacts", {"person", "CONTACTS"});
        // Added to "Work" in the order 3, 1, 2 (by subject).
        d.Document("Memo").Text("Subject", {"1"}).In("($Inbox)");
        d.Document("Person").Text("Subject", {"2"});
        d.Document("Contacts").Text("Subject", {"3"});
        path = Make(L"folders.nsf", d);
        db = OpenDb(path);
        LNViewFolder work;
        db.GetViewFolder("Work", &work);
        work.Open();
        LNNoteArray docs;
        db.GetAllDocuments(&docs);
        // Zero-based indexes into docs: 2, 0, 1 pick the subjects 3, 1, 2. This differs from the
        // order of creation, so a test can tell filing order from document order.
        for (LNINT i : {2, 0, 1}) {
            LNDocument doc;
            doc = docs[i];
            EXPECT_EQ(LNNOERROR, work.FolderAddDocument(doc));
        }
        work.Close();
        db.Close();
        db = OpenDb(path);
    }
    void TearDown() override {
        // Must come before the base ends the session. The status goes unchecked, as a test may
        // have closed db itself by then.
        db.Close();
        NotesFixture::TearDown();
    }
    // Collects the first Subject text of each entry, in navigation order. The checks are EXPECT,
    // since gtest's ASSERT macros need a function that returns void.
    std::vector<std::string> Walk(const char* name) {
        LNViewFolder f;
        EXPECT_EQ(LNNOERROR, db.GetViewFolder(name, &f));
        EXPECT_EQ(LNNOERROR, f.Open(0));
        std::vector<std::string> subjects;
        LNVFEntry e;
        LNSTATUS s = f.Goto(LNVFNAVIGATE_FIRST, &e);
        // At the top of each pass s holds the result of the Goto that fetched this entry. With the
        // 3 entries of Work there is one FIRST and three NEXT, and the last NEXT leaves the loop
        // with the warning checked below. An empty folder skips the loop, so there FIRST itself
        // must give that warning.
        for (LNINT i = 1; i <= f.GetEntryCount(); ++i) {
            EXPECT_EQ(LNNOERROR, s);
            LNDocument doc;
            EXPECT_EQ(LNNOERROR, e.GetDocument(&doc));
            doc.Open(0);
            LNItem item;
            doc.GetItem("Subject", &item);
            subjects.push_back(Utf8(LNText(item)[0]));
            doc.Close();
            s = f.Goto(LNVFNAVIGATE_NEXT, &e);
        }
        EXPECT_EQ(LNWARN_NOT_FOUND, s) << "one past the end";
        return subjects;
    }
    std::wstring path;
    LNDatabase db;
};

TEST_F(FolderTest, GetFoldersListsEveryFolderAndViewInCreationOrder) {
    LNViewFolderArray all;
    ASSERT_EQ(LNNOERROR, db.GetFolders(&all, 1));
    std::vector<std::string> names;
    for (LNINT i = 0; i < all.GetCount(); ++i) names.push_back(Utf8(all[i].GetName()));
    EXPECT_EQ((std::vector<std::string>{"($Inbox)", "Work", "Work\\Harbour", "($Trash)", "($All)", "My Contacts"}),
              names);
    LNViewFolderArray visible;
    ASSERT_EQ(LNNOERROR, db.GetFolders(&visible, 0));
    EXPECT_EQ(3, visible.GetCount());
    EXPECT_TRUE(all[4].IsView());
    EXPECT_TRUE(all[0].IsFolder());
}

// Work gives the order of filing: 3, 1, 2. The view ($All) is described without forms and shows
// all three documents; My Contacts names two forms, so the Memo with subject 1 stays out.
TEST_F(FolderTest, EntriesComeInFolderOrderAndViewsSelectByForm) {
    EXPECT_EQ((std::vector<std::string>{"3", "1", "2"}), Walk("Work"));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), Walk("($All)"));
    EXPECT_EQ((std::vector<std::string>{"2", "3"}), Walk("My Contacts"));   // form names in any case
    EXPECT_EQ(std::vector<std::string>{}, Walk("($Trash)"));
}

TEST_F(FolderTest, GotoPastTheEndWarnsAndEmptiesTheEntryWithoutThrowing) {
    // Throwing is on to show that reaching the end is only a warning and comes back as a status,
    // while GetDocument on an entry never filled throws.
    LNSetThrowAllErrorsGlobal(1);
    LNViewFolder f;
    db.GetViewFolder("($Inbox)", &f);
    f.Open(0);
    LNVFEntry e;
    EXPECT_EQ(LNNOERROR, f.Goto(LNVFNAVIGATE_FIRST, &e));
    EXPECT_FALSE(e.IsNull());
    EXPECT_EQ(1, e.GetPosition());
    EXPECT_EQ(LNWARN_NOT_FOUND, f.Goto(LNVFNAVIGATE_NEXT, &e));
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(LNWARN_NOT_FOUND, f.Goto(LNVFNAVIGATE_NEXT, &e));
    EXPECT_EQ(LNNOERROR, f.Goto(LNVFNAVIGATE_FIRST, &e));   // starts over
    LNDocument doc;
    LNVFEntry empty;
    EXPECT_THROW(empty.GetDocument(&doc), LNSTATUS);
    LNSetThrowAllErrorsGlobal(0);
}

TEST_F(FolderTest, NavigationNeedsAnOpenFolder) {
    LNViewFolder f;
    db.GetViewFolder("Work", &f);
    LNVFEntry e;
    EXPECT_EQ(LNERR_NOTE_NOT_OPEN, f.Goto(LNVFNAVIGATE_FIRST, &e));
    // Work has three entries by now, yet the count is 0 without Open.
    EXPECT_EQ(0, f.GetEntryCount());
    EXPECT_EQ("Work", Utf8(f.GetName()));   // the name needs no Open
}

// A name must match in full, level by level: Harbour alone does not find Work\Harbour, nor does
// ($Inbox without its closing parenthesis find that folder.
TEST_F(FolderTest, LookupIgnoresCaseAndBlanksAroundLevels) {
    struct Case {
        const char* name;
        const char* found;   // nullptr: not found
    } cases[] = {
        {"($inbox)", "($Inbox)"},   {"WORK", "Work"},
        {"work\\harbour", "Work\\Harbour"}, {" Work \\  Harbour ", "Work\\Harbour"},
        {"my contacts", "My Contacts"}, {"Harbour", nullptr},
        {"($Inbox", nullptr},       {"Work\\Harbour\\Deep", nullptr},
    };
    for (const Case& c : cases) {
        LNViewFolder f;
        LNSTATUS s = db.GetViewFolder(c.name, &f);
        if (c.found) {
            EXPECT_EQ(LNNOERROR, s) << c.name;
            EXPECT_EQ(c.found, Utf8(f.GetName()));
        } else {
            EXPECT_EQ(LNERR_VIEWFOLDER_NOT_FOUND, s) << c.name;
            EXPECT_TRUE(f.IsNull());
        }
    }
}

// A folder whose title is saved anew is found by its new name only; a name two
// folders share finds the older one, and the younger one once the older gives
// the name up; the same after the database is opened again.
TEST_F(FolderTest, RenamedFoldersAreFoundByTheirNewName) {
    auto rename = [&](const char* from, const char* to) {
        LNViewFolder f;
        LNText title;
        title.Append(to);
        // The chain stops at the first call with a nonzero status. ?: binds more loosely than ||,
        // so the result is 1 for any failure and 0 when all four calls succeed.
        return db.GetViewFolder(from, &f) || f.Open() || f.CreateItem("$Title", title) || f.Save() ? 1 : 0;
    };
    // The note id of the folder of that name; 0: none.
    auto idOf = [&](const char* name) {
        LNViewFolder f;
        return db.GetViewFolder(name, &f) == LNNOERROR ? f.GetNoteID() : LNNOTEID(0);
    };
    const LNNOTEID work = idOf("Work"), trash = idOf("($Trash)");
    ASSERT_NE(0u, work);
    ASSERT_NE(0u, trash);
    // The steps below rest on work being the older of the two, which shows in its lower id.
    ASSERT_LT(work, trash);
    ASSERT_EQ(0, rename("Work", "Projects"));
    EXPECT_EQ(0u, idOf("Work"));
    EXPECT_EQ(work, idOf("projects"));
    ASSERT_EQ(0, rename("($Trash)", "Projects"));   // two folders of one name: the older one
    EXPECT_EQ(0u, idOf("($Trash)"));
    EXPECT_EQ(work, idOf("Projects"));
    // Both folders are called Projects now, so this lookup reaches work, and the name is left to
    // trash.
    ASSERT_EQ(0, rename("Projects", "Work"));       // the older one gives it up
    EXPECT_EQ(work, idOf("Work"));
    EXPECT_EQ(trash, idOf("Projects"));
    LNViewFolder taken;
    EXPECT_EQ(LNERR_FOLDER_EXISTS, db.CreateFolder("PROJECTS", &taken));
    ASSERT_EQ(LNNOERROR, db.Close());
    db = OpenDb(path);
    EXPECT_EQ(work, idOf("Work"));
    EXPECT_EQ(trash, idOf("Projects"));
    EXPECT_EQ(0u, idOf("($Trash)"));
    EXPECT_EQ((std::vector<std::string>{"3", "1", "2"}), Walk("Work"));
}

TEST_F(FolderTest, MissingViewThrowsOrReturnsWithAMessage) {
    LNViewFolder f;
    db.GetViewFolder("Work", &f);   // a failed lookup must not leave the old folder
    EXPECT_EQ(LNERR_VIEWFOLDER_NOT_FOUND, db.GetViewFolder("No Such View", &f));
    EXPECT_TRUE(f.IsNull());
    EXPECT_FALSE(Message(LNERR_VIEWFOLDER_NOT_FOUND).empty());
    LNSetThrowAllErrorsGlobal(1);
    try {
        // Begins with the full name of an existing view, so a match on the first characters alone
        // would show up here.
        db.GetViewFolder("My Contacts2", &f);
        ADD_FAILURE() << "no throw";
    } catch (LNSTATUS s) {
        EXPECT_EQ(LNERR_VIEWFOLDER_NOT_FOUND, s);
    }
    LNSetThrowAllErrorsGlobal(0);
}

TEST_F(FolderTest, CreateFolderRejectsBadAndTakenNames) {
    struct Case {
        const wchar_t* name;
        LNSTATUS status;
    } cases[] = {
        {L"", LNERR_INVALID_NAME},        {L"   ", LNERR_INVALID_NAME},    {L"a\\\\b", LNERR_INVALID_NAME},
        {L"\\a", LNERR_INVALID_NAME},     {L"a\\", LNERR_INVALID_NAME},    {L"a\tb\x01", LNERR_INVALID_NAME},
        {L"work", LNERR_FOLDER_EXISTS},   {L"($ALL)", LNERR_FOLDER_EXISTS}, {L"New\\Level", LNNOERROR},
        {L"\u00C4rger", LNNOERROR},       {L"\u00E4RGER", LNERR_FOLDER_EXISTS},
    };
    // The rows share one database, so their order matters: the last row is refused because the row
    // before it created the same name in other case. New\Level succeeds although no folder New was
    // made first.
    for (const Case& c : cases) {
        LNViewFolder f;
        EXPECT_EQ(c.status, db.CreateFolder(LNString(c.name), &f)) << Utf8(LNString(c.name));
        EXPECT_EQ(c.status != LNNOERROR, f.IsNull() != 0);
    }
}

TEST_F(FolderTest, FolderAddDocumentRefusesViewsUnsavedAndForeignDocuments) {
    LNViewFolder view, folder;
    db.GetViewFolder("($All)", &view);
    view.Open();
    db.GetViewFolder("($Trash)", &folder);
    folder.Open();
    LNNoteArray docs;
    db.GetAllDocuments(&docs);
    LNDocument saved;
    saved = docs[0];
    LNDocument unsaved;
    db.CreateDocument(&unsaved);
    std::wstring otherPath = Make(L"other.nsf", NsfDescription().Document("Memo"));
    LNDatabase other = OpenDb(otherPath);
    LNNoteArray otherDocs;
    other.GetAllDocuments(&otherDocs);
    LNDocument foreign;
    foreign = otherDocs[0];

    EXPECT_EQ(LNERR_NOT_A_FOLDER, view.FolderAddDocument(saved));
    EXPECT_EQ(LNERR_NOTE_NOT_SAVED, folder.FolderAddDocument(unsaved));
    EXPECT_EQ(LNERR_WRONG_DATABASE, folder.FolderAddDocument(foreign));
    EXPECT_EQ(LNERR_NULL_OBJECT, folder.FolderAddDocument(LNDocument()));
    EXPECT_EQ(0, folder.GetEntryCount());
    EXPECT_EQ(LNNOERROR, folder.FolderAddDocument(saved));
    EXPECT_EQ(LNNOERROR, folder.FolderAddDocument(saved));   // once only
    EXPECT_EQ(1, folder.GetEntryCount());
    other.Close();
    db.Close();
    // Membership is written at once: no Save of the folder was needed.
    LNDatabase again = OpenDb(path);
    LNViewFolder trash;
    again.GetViewFolder("($Trash)", &trash);
    trash.Open();
    EXPECT_EQ(1, trash.GetEntryCount());
    again.Close();
}

TEST_F(FolderTest, FolderArrayIndexOutOfRangeThrowsText) {
    LNViewFolderArray all;
    db.GetFolders(&all, 1);
    // With throwing on, a bad index throws a text, not an LNSTATUS; with it off, the result is a
    // null element. The count itself is the first index out of range.
    LNSetThrowAllErrorsGlobal(1);
    EXPECT_THROW(all[all.GetCount()], const char*);
    EXPECT_THROW(all[-1], const char*);
    LNSetThrowAllErrorsGlobal(0);
    EXPECT_TRUE(all[99].IsNull());
}

}  // namespace

}  // namespace folder_tests_unit
