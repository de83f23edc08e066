// When saves reach the file: they may wait in the process, but no longer than
// until the database is closed, the session ends, or the thread that made them
// ends its use of the library.
#include "NotesFixture.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace write_out_tests_unit {

namespace {

using lnfixture::NsfDescription;

class WriteOutTest : public NotesFixture {
public:   // the helpers are used by a second thread as well
    std::wstring Empty(const wchar_t* name) {
        NsfDescription d;
        d.Folder("($Inbox)");
        return Make(name, d);
    }
    // Saves documents into ($Inbox); FALSE when a call fails.
    static bool SaveSome(LNDatabase& db, int count) {
        LNViewFolder inbox;
        if (db.GetViewFolder("($Inbox)", &inbox) || inbox.Open()) return false;
        for (int i = 0; i < count; ++i) {
            LNDocument doc;
            LNText subject;
            subject.Append(LNString(("Queued " + std::to_string(i)).c_str()));
            if (db.CreateDocument(&doc) || doc.CreateItem("Subject", subject) || doc.Save() ||
                inbox.FolderAddDocument(doc))
                return false;
        }
        return true;
    }
    // Documents in the bytes the file holds now, read through a copy: the
    // library would show its own queued records for the same path.
    int DocumentsInTheFile(const std::wstring& path) {
        if (!session.IsInitialized()) session.Initialize(802, 0, nullptr, 1, nullptr);
        std::wstring copy = dir.File(L"snapshot" + std::to_wstring(++snapshots_) + L".nsf");
        notestest::WriteFileBytes(copy, notestest::ReadFileBytes(path));
        LNDatabase db;
        if (session.GetDatabase(LNString(copy.c_str()), &db) != LNNOERROR || db.Open() != LNNOERROR) return -1;
        LNViewFolder inbox;
        if (db.GetViewFolder("($Inbox)", &inbox) || inbox.Open()) return -1;
        int n = db.GetDocumentCount();
        return inbox.GetEntryCount() == n ? n : -2;   // -2: a folder entry went missing
    }

private:
    int snapshots_ = 0;
};

TEST_F(WriteOutTest, QueuedSavesReachTheFileWhenUseEnds) {
    enum Ending { kClose, kTerm, kSessionObjectGone, kTermThread };
    struct Case {
        const wchar_t* name;
        Ending ending;
    } cases[] = {
        {L"close.nsf", kClose},
        {L"term.nsf", kTerm},
        {L"gone.nsf", kSessionObjectGone},
        {L"thread.nsf", kTermThread},
    };
    for (const Case& c : cases) {
        std::wstring path = Empty(c.name);
        std::string label = Utf8(LNString(c.name));
        LNDatabase db;   // stays attached through every ending but Close
        if (c.ending == kSessionObjectGone) {
            LNNotesSession other;
            ASSERT_EQ(LNNOERROR, other.Initialize(802, 0, nullptr, 1, nullptr));
            ASSERT_EQ(LNNOERROR, other.GetDatabase(LNString(path.c_str()), &db));
            ASSERT_EQ(LNNOERROR, db.Open());
            ASSERT_TRUE(SaveSome(db, 3));
            ASSERT_EQ(0, DocumentsInTheFile(path)) << label << ": the saves are still queued";
        } else if (c.ending == kTermThread) {
            struct Worker {
                LNNotesSession* session;
                std::wstring path;
                LNDatabase* db;
                bool saved = false;
                bool queued = false;
                LNSTATUS term = 1;
                WriteOutTest* test;
                static DWORD WINAPI Run(void* p) {
                    Worker* w = static_cast<Worker*>(p);
                    LNNotesSession thread;
                    thread.InitThread();
                    w->saved = w->session->GetDatabase(LNString(w->path.c_str()), w->db) == LNNOERROR &&
                               w->db->Open() == LNNOERROR && SaveSome(*w->db, 3);
                    w->queued = w->test->DocumentsInTheFile(w->path) == 0;
                    w->term = thread.TermThread();
                    return 0;
                }
            } w;
            w.session = &session;
            w.path = path;
            w.db = &db;
            w.test = this;
            HANDLE t = CreateThread(nullptr, 0, &Worker::Run, &w, 0, nullptr);
            ASSERT_NE(nullptr, t);
            WaitForSingleObject(t, INFINITE);
            CloseHandle(t);
            ASSERT_TRUE(w.saved);
            ASSERT_TRUE(w.queued) << label << ": the saves are still queued";
            EXPECT_EQ(LNNOERROR, w.term);
        } else {
            ASSERT_EQ(LNNOERROR, session.GetDatabase(LNString(path.c_str()), &db));
            ASSERT_EQ(LNNOERROR, db.Open());
            ASSERT_TRUE(SaveSome(db, 3));
            ASSERT_EQ(0, DocumentsInTheFile(path)) << label << ": the saves are still queued";
            EXPECT_EQ(LNNOERROR, c.ending == kClose ? db.Close() : session.Term(0));
        }
        EXPECT_EQ(3, DocumentsInTheFile(path)) << label;
    }
}

// A full queue is written while later saves queue behind it: before the
// database is closed every document reads back, whether its record is in the
// file, in the write under way or still queued, and all of them are in the
// file once it is closed.
TEST_F(WriteOutTest, SavesReadBackWhileTheQueueIsBeingWritten) {
    std::wstring path = Empty(L"large.nsf");
    LNDatabase db = OpenDb(path);
    LNViewFolder inbox;
    ASSERT_EQ(LNNOERROR, db.GetViewFolder("($Inbox)", &inbox));
    ASSERT_EQ(LNNOERROR, inbox.Open());
    // About 4 MiB: several writes of a full queue.
    const int kDocuments = 4000;
    auto subjectOf = [](int i) { return "Large " + std::to_string(i) + " " + std::string(900, char('a' + i % 26)); };
    auto readAll = [&](LNDatabase& from) {
        LNViewFolder folder;
        if (from.GetViewFolder("($Inbox)", &folder) || folder.Open()) return -1;
        int good = 0;
        LNVFEntry e;
        for (LNSTATUS s = folder.Goto(LNVFNAVIGATE_FIRST, &e); s == LNNOERROR; s = folder.Goto(LNVFNAVIGATE_NEXT, &e)) {
            LNDocument doc;
            LNItem item;
            if (e.GetDocument(&doc) || doc.Open() || doc.GetItem("Subject", &item)) break;
            LNText text(item);
            if (text.GetCount() != 1 || Utf8(text[0]) != subjectOf(good)) break;
            ++good;
        }
        return good;
    };
    for (int i = 0; i < kDocuments; ++i) {
        LNDocument doc;
        LNText subject;
        subject.Append(LNString(subjectOf(i).c_str()));
        ASSERT_EQ(LNNOERROR, db.CreateDocument(&doc));
        ASSERT_EQ(LNNOERROR, doc.CreateItem("Subject", subject));
        ASSERT_EQ(LNNOERROR, doc.Save());
        ASSERT_EQ(LNNOERROR, inbox.FolderAddDocument(doc));
    }
    EXPECT_EQ(kDocuments, readAll(db));
    inbox.Close();
    ASSERT_EQ(LNNOERROR, db.Close());
    EXPECT_EQ(kDocuments, DocumentsInTheFile(path));
    LNDatabase again = OpenDb(path);
    EXPECT_EQ(kDocuments, readAll(again));
    again.Close();
}

// Flushes to the disk: the close of a database makes one; a long run of saves
// is flushed on the way as well, so that the close finds little left to flush;
// a flush on the way that fails is reported by the close, and the file holds
// a readable prefix of the saves.
TEST_F(WriteOutTest, LongRunsOfSavesAreFlushedOnTheWayAndTheCloseFlushesOnce) {
    // About 12 MiB: beyond what the writes of the pool leave unflushed.
    const int kLong = 12000;
    const std::string filler(1000, 'f');
    auto saveMany = [&](LNDatabase& db, int count, int* saved) {
        LNViewFolder inbox;
        if (db.GetViewFolder("($Inbox)", &inbox) || inbox.Open()) return;
        for (*saved = 0; *saved < count; ++*saved) {
            LNDocument doc;
            LNText subject;
            subject.Append(LNString(("Long " + std::to_string(*saved) + filler).c_str()));
            if (db.CreateDocument(&doc) || doc.CreateItem("Subject", subject) || doc.Save() ||
                inbox.FolderAddDocument(doc))
                return;
        }
    };
    struct Case {
        const wchar_t* name;
        int documents;
        bool failFlush;
    } cases[] = {
        {L"short.nsf", 3, false},
        {L"long.nsf", kLong, false},
        {L"failing.nsf", kLong, true},
    };
    int savedBeforeFailure = 0;
    for (const Case& c : cases) {
        std::string label = Utf8(LNString(c.name));
        std::wstring path = Empty(c.name);
        int saved = 0;
        {
            LNDatabase db = OpenDb(path);
            LNTestHooks::Reset();
            if (c.failFlush) LNTestHooks::FailNextDiskFlush();
            saveMany(db, c.documents, &saved);
            if (c.failFlush) {
                savedBeforeFailure = saved;
                EXPECT_EQ(LNERR_WRITE_FAILED, db.Close()) << label;
                continue;
            }
            ASSERT_EQ(c.documents, saved) << label;
            ASSERT_EQ(LNNOERROR, db.Close()) << label;
            const LNINT flushes = LNTestHooks::GetDiskFlushCount();
            if (c.documents < kLong) EXPECT_EQ(1, flushes) << label << ": the close flushes once";
            else EXPECT_GE(flushes, 2) << label << ": flushed on the way and at the close";
            EXPECT_EQ(LNNOERROR, db.Close()) << label;
            EXPECT_EQ(flushes, LNTestHooks::GetDiskFlushCount()) << label << ": a second close flushes nothing";
        }
        EXPECT_EQ(c.documents, DocumentsInTheFile(path)) << label;
    }
    // The failing run: the database written by the same process before the
    // failure reads back whole, every document in its folder.
    const int inFile = DocumentsInTheFile(dir.File(L"failing.nsf"));
    EXPECT_GT(inFile, 0);
    EXPECT_LE(inFile, savedBeforeFailure);
}

// The clock the age of queued saves is measured by, moved by the test alone.
uint64_t g_clockNow = 1000000;
uint64_t TestClock() { return g_clockNow; }

// Saves come in units: a document with the folders it is filed in, or a new
// folder with the documents filed in it. The queue is written out on the way
// (here: when its oldest save has reached the age limit); when writing then
// stops at a failure, the file ends after whole units, never inside one.
TEST_F(WriteOutTest, AFailedWriteLeavesWholeDocumentsWithTheirFolders) {
    const uint64_t kAgeLimit = 200;   // milliseconds, as documented
    struct Unit {
        std::string subject;                // a document; empty: a new folder
        std::vector<std::string> folders;   // the document's folders, or the new folder's name
        std::vector<int> members;           // the new folder's documents (by unit)
    };
    const std::vector<Unit> units = {
        {"First", {"($Inbox)"}, {}},
        {"Second", {"($Inbox)", "Projects"}, {}},
        {"", {"Archive"}, {0, 1}},
        {"Third", {"($Inbox)"}, {}},
    };
    // The saves one by one (each appends one record): 0 First, 1 its folder
    // entry, 2 Second, 3 and 4 its entries, 5 Archive, 6 and 7 its members,
    // 8 Third, 9 its entry.
    struct Case {
        const char* name;
        int clockMovesBefore;   // the save at which the queue has grown old
        LNINT keep;             // bytes of the failing write that reach the file
        size_t unitsInFile;
    } cases[] = {
        {"old at a document", 2, 0, 1},
        {"old at the first of a document's two folder entries", 3, 0, 2},
        {"old at a new folder", 5, 0, 2},
        {"old at a new folder's first member", 6, 0, 3},
        // -32: all but the folder entry (a record of 32 bytes) reach the file.
        {"old at a document, its write failing before the document's folder entry", 8, -32, 3},
    };
    // What the file holds after the first n units.
    auto expectedAfter = [&](size_t n) {
        NsfDescription d;
        d.Folder("($Inbox)").Folder("Projects");
        std::vector<std::vector<std::string> > folders(units.size());
        for (size_t u = 0; u < n; ++u) {
            if (!units[u].subject.empty()) {
                folders[u] = units[u].folders;
                continue;
            }
            d.Folder(units[u].folders[0]);
            for (int m : units[u].members) folders[size_t(m)].push_back(units[u].folders[0]);
        }
        for (size_t u = 0; u < n; ++u) {
            if (units[u].subject.empty()) continue;
            d.Document().Text("Subject", {units[u].subject});
            // Listed in the order of the folders' creation, as read back.
            for (const auto& c : d.collections)
                for (const std::string& f : folders[u])
                    if (f == c.name) d.documents.back().folders.push_back(f);
        }
        return d;
    };
    int fileNumber = 0;
    for (const Case& c : cases) {
        NsfDescription initial;
        initial.Folder("($Inbox)").Folder("Projects");
        std::wstring path = Make(L"units" + std::to_wstring(++fileNumber) + L".nsf", initial);
        LNDatabase db = OpenDb(path);
        LNTestHooks::SetClock(&TestClock);
        int save = 0;
        auto next = [&]() {
            if (save++ == c.clockMovesBefore) g_clockNow += kAgeLimit;
        };
        std::vector<LNDocument> docs(units.size());
        for (size_t u = 0; u < units.size(); ++u) {
            const Unit& unit = units[u];
            LNViewFolder folder;
            if (unit.subject.empty()) {
                next();
                ASSERT_EQ(LNNOERROR, db.CreateFolder(LNString(unit.folders[0].c_str()), &folder)) << c.name;
                ASSERT_EQ(LNNOERROR, folder.Open()) << c.name;
                for (int m : unit.members) {
                    next();
                    ASSERT_EQ(LNNOERROR, folder.FolderAddDocument(docs[size_t(m)])) << c.name;
                }
                continue;
            }
            LNText subject;
            subject.Append(LNString(unit.subject.c_str()));
            ASSERT_EQ(LNNOERROR, db.CreateDocument(&docs[u])) << c.name;
            ASSERT_EQ(LNNOERROR, docs[u].CreateItem("Subject", subject)) << c.name;
            next();
            ASSERT_EQ(LNNOERROR, docs[u].Save()) << c.name;
            for (const std::string& name : unit.folders) {
                ASSERT_EQ(LNNOERROR, db.GetViewFolder(LNString(name.c_str()), &folder)) << c.name;
                ASSERT_EQ(LNNOERROR, folder.Open()) << c.name;
                next();
                ASSERT_EQ(LNNOERROR, folder.FolderAddDocument(docs[u])) << c.name;
            }
        }
        // The disk fills up: whatever is still queued fails to reach it.
        LNTestHooks::FailDiskWrites(c.keep);
        docs.clear();
        EXPECT_EQ(LNERR_WRITE_FAILED, db.Close()) << c.name;
        LNTestHooks::Reset();
        // Read through a copy: the library would show its own index of the path.
        std::wstring copy = dir.File(L"units" + std::to_wstring(fileNumber) + L"-read.nsf");
        notestest::WriteFileBytes(copy, notestest::ReadFileBytes(path));
        EXPECT_EQ(expectedAfter(c.unitsInFile).ToText(), ReadBack(copy).ToText()) << c.name;
    }
}

}  // namespace

}  // namespace write_out_tests_unit
