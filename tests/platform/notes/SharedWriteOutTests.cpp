// Two threads saving into one database at once, through one handle or through
// a handle each: every document still reaches the file with the folders it is
// filed in, and a new folder with the documents filed in it, when writing
// stops at a failure part way.
#include "NotesFixture.h"

#include <functional>
#include <set>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace shared_write_out_tests_unit {

namespace {

using lnfixture::NsfDescription;

// A second thread that runs the steps it is handed one at a time while the
// handing thread waits: the two threads' calls interleave exactly as listed.
class StepThread {
public:
    StepThread() {
        ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, &StepThread::Run, this, 0, nullptr);
    }
    ~StepThread() {
        Do(std::function<LNSTATUS()>());   // no step: the thread ends its use of the library and returns
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(ready_);
        CloseHandle(done_);
    }
    bool Started() const { return ready_ && done_ && thread_; }
    LNSTATUS Do(std::function<LNSTATUS()> step) {
        step_ = std::move(step);
        SetEvent(ready_);
        WaitForSingleObject(done_, INFINITE);
        return result_;
    }

private:
    static DWORD WINAPI Run(void* p) {
        StepThread* t = static_cast<StepThread*>(p);
        LNNotesSession thread;
        thread.InitThread();
        for (;;) {
            WaitForSingleObject(t->ready_, INFINITE);
            if (!t->step_) break;
            t->result_ = t->step_();
            SetEvent(t->done_);
        }
        t->result_ = thread.TermThread();
        SetEvent(t->done_);
        return 0;
    }
    HANDLE ready_;
    HANDLE done_;
    HANDLE thread_;
    std::function<LNSTATUS()> step_;
    LNSTATUS result_ = LNNOERROR;
};

// The clock the age of queued saves is measured by, moved by the test alone.
uint64_t g_sharedClock = 5000000;
uint64_t SharedClock() { return g_sharedClock; }

const uint64_t kAgeLimit = 200;     // milliseconds, as documented
const uint64_t kHoldLimit = 2000;   // how long a unit in progress holds the others' saves back

enum Op {
    kSave,         // thread saves document a (big: with 1 MiB more, a full queue)
    kFile,         // thread files document a in folder b
    kNewFolder,    // thread creates folder a
    kClockAge,     // the queue grows old
    kEndThread,    // thread ends its use of the library (TermThread)
};
struct Step {
    int thread;   // 1: the second thread, 2: the test's own
    Op op;
    const char* a;
    const char* b;
    bool big;
};

Step Save(int thread, const char* subject, bool big = false) { return Step{thread, kSave, subject, nullptr, big}; }
Step File(int thread, const char* subject, const char* folder) { return Step{thread, kFile, subject, folder, false}; }
Step NewFolder(int thread, const char* name) { return Step{thread, kNewFolder, name, nullptr, false}; }
Step Age() { return Step{0, kClockAge, nullptr, nullptr, false}; }
Step EndThread(int thread) { return Step{thread, kEndThread, nullptr, nullptr, false}; }

std::string Filler() { return std::string(1u << 20, 'z'); }

class SharedWriteOutTest : public NotesFixture {
protected:
    std::wstring Initial(const std::wstring& name) {
        NsfDescription d;
        d.Folder("($Inbox)").Folder("Projects");
        return Make(name, d);
    }
    // What the file holds when exactly the notes named in `kept` reached it
    // (documents by subject, new folders by name), each with the filings
    // whose document and folder both did.
    static NsfDescription Expected(const std::vector<Step>& steps, const std::set<std::string>& kept) {
        NsfDescription d;
        d.Folder("($Inbox)").Folder("Projects");
        std::set<std::string> folders = {"($Inbox)", "Projects"};
        for (const Step& s : steps)
            if (s.op == kNewFolder && kept.count(s.a)) {
                d.Folder(s.a);
                folders.insert(s.a);
            }
        for (const Step& s : steps) {
            if (s.op != kSave || !kept.count(s.a)) continue;
            d.Document().Text("Subject", {s.a});
            if (s.big) d.Text("Filler", {Filler()});
            for (const auto& c : d.collections)
                for (const Step& f : steps)
                    if (f.op == kFile && std::string(f.a) == s.a && c.name == f.b && folders.count(f.b))
                        d.documents.back().folders.push_back(f.b);
        }
        return d;
    }
    static std::string SubjectOf(const NsfDescription::DocumentData& doc) {
        for (const auto& item : doc.items)
            if (item.name == "Subject" && !item.texts.empty()) return item.texts[0];
        return std::string();
    }
    // One line per document: its subject and its folders.
    static std::string Summary(const NsfDescription& d) {
        std::string out;
        for (const auto& doc : d.documents) {
            out += SubjectOf(doc) + ":";
            for (const std::string& f : doc.folders) out += " " + f;
            out += "\n";
        }
        for (const auto& c : d.collections) out += "folder " + c.name + "\n";
        return out;
    }
    // The same with the number of folders in place of their names.
    static std::string Counts(const NsfDescription& d) {
        std::string out;
        for (const auto& doc : d.documents) out += SubjectOf(doc) + ": " + std::to_string(doc.folders.size()) + "\n";
        return out + std::to_string(d.collections.size()) + " folders\n";
    }
    // The file as it is now, read through a copy: the library would show its
    // own queued records for the same path.
    NsfDescription InTheFile(const std::wstring& path) {
        std::wstring copy = dir.File(L"read" + std::to_wstring(++copies_) + L".nsf");
        notestest::WriteFileBytes(copy, notestest::ReadFileBytes(path));
        return ReadBack(copy);
    }

    // Runs the steps on the two threads; each thread uses the shared handle
    // or, with twoHandles, the second thread one of its own to the same file.
    // Returns the first failing step's description, or empty.
    std::string Run(const std::wstring& path, LNDatabase& db, StepThread& second, bool twoHandles,
                    const std::vector<Step>& steps) {
        LNDatabase own;
        if (twoHandles) {
            LNSTATUS s = second.Do([&]() -> LNSTATUS {
                LNSTATUS r = session.GetDatabase(LNString(path.c_str()), &own);
                return r ? r : own.Open();
            });
            if (s != LNNOERROR) return "opening the second handle: " + Message(s);
        } else {
            own = db;
        }
        std::map<std::string, LNDocument> docs;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            if (step.op == kClockAge) {
                g_sharedClock += kAgeLimit;
                continue;
            }
            LNDatabase& mine = step.thread == 1 ? own : db;
            auto act = [&]() -> LNSTATUS {
                if (step.op == kSave) {
                    LNDocument& doc = docs[step.a];
                    LNText subject;
                    subject.Append(LNString(step.a));
                    LNSTATUS s = mine.CreateDocument(&doc);
                    if (!s) s = doc.CreateItem("Subject", subject);
                    if (!s && step.big) {
                        LNText filler;
                        filler.Append(LNString(Filler().c_str()));
                        s = doc.CreateItem("Filler", filler);
                    }
                    return s ? s : doc.Save();
                }
                if (step.op == kEndThread) return LNNotesSession().TermThread();
                LNViewFolder folder;
                if (step.op == kNewFolder) return mine.CreateFolder(LNString(step.a), &folder);
                LNSTATUS s = mine.GetViewFolder(LNString(step.b), &folder);
                if (!s) s = folder.Open();
                return s ? s : folder.FolderAddDocument(docs[step.a]);
            };
            LNSTATUS s = step.thread == 1 ? second.Do(act) : act();
            if (s != LNNOERROR) return "step " + std::to_string(i) + ": " + Message(s);
        }
        if (twoHandles) second.Do([&]() -> LNSTATUS {
            own = LNDatabase();   // attached to the second thread's handle: let go there
            return LNNOERROR;
        });
        return std::string();
    }

private:
    int copies_ = 0;
};

// The queue is written out as a unit begins (here: as the test's own thread
// saves a document, the queue being old or full). A unit the other thread has
// begun and not finished stays queued; when the disk then fills up, the file
// holds whole units only: no document without its folder entries, no new
// folder without its members.
TEST_F(SharedWriteOutTest, AFailedWriteLeavesEachThreadsDocumentsWithTheirFolders) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> kept;   // the notes whose units reached the file before it filled up
    } cases[] = {
        {"the queue old as the other thread is between saving a document and filing it",
         {Save(1, "Kept"), File(1, "Kept", "($Inbox)"), Save(1, "Filed later"), Age(), Save(2, "Own"),
          File(1, "Filed later", "($Inbox)"), File(1, "Filed later", "Projects"), File(2, "Own", "($Inbox)")},
         {"Kept"}},
        {"the queue full as the other thread is between saving a document and filing it",
         {Save(1, "Kept"), File(1, "Kept", "($Inbox)"), Save(1, "Filed later", true), Save(2, "Own"),
          File(1, "Filed later", "($Inbox)"), File(2, "Own", "Projects")},
         {"Kept"}},
        {"the queue old as the other thread is between creating a folder and filing in it",
         {Save(1, "Kept"), File(1, "Kept", "($Inbox)"), NewFolder(1, "Archive"), Age(), Save(2, "Own"),
          File(1, "Kept", "Archive"), File(2, "Own", "($Inbox)")},
         {"Kept"}},
        // The test's thread saves and files a document while the other has
        // its document saved and not yet filed: both go out once the other
        // thread begins its next unit (and not as the test's thread does).
        {"the other thread's unit goes out, with what lies within it, once that thread begins its next one",
         {Save(1, "First"), Age(), Save(2, "Own"), File(2, "Own", "Projects"), File(1, "First", "($Inbox)"),
          Save(2, "Later"), Save(1, "Next"), File(2, "Later", "($Inbox)"), File(1, "Next", "($Inbox)")},
         {"First", "Own"}},
        // The other thread ends its use of the library while the test's
        // thread has a document saved and not yet filed: what the other
        // thread saved after that document stays queued with it.
        {"the other thread ending as the test's thread is between saving a document and filing it",
         {Save(1, "Kept"), File(1, "Kept", "($Inbox)"), Save(2, "Own"), Save(1, "Filed"), File(1, "Filed", "Projects"),
          EndThread(1), File(2, "Own", "($Inbox)")},
         {"Kept"}},
    };
    int fileNumber = 0;
    for (const Case& c : cases) {
        for (bool twoHandles : {false, true}) {
            std::string label = std::string(c.name) + (twoHandles ? ", a handle each" : ", one handle");
            std::wstring path = Initial(L"shared" + std::to_wstring(++fileNumber) + L".nsf");
            LNDatabase db = OpenDb(path);
            LNTestHooks::SetClock(&SharedClock);
            {
                StepThread second;
                ASSERT_TRUE(second.Started());
                std::string failed = Run(path, db, second, twoHandles, c.steps);
                ASSERT_EQ("", failed) << label;
                // The disk fills up: whatever is still queued fails to reach it.
                LNTestHooks::FailDiskWrites(0);
                EXPECT_EQ(LNERR_WRITE_FAILED, db.Close()) << label;
            }
            LNTestHooks::Reset();
            const NsfDescription expected = Expected(c.steps, c.kept);
            const NsfDescription got = InTheFile(path);
            EXPECT_EQ(Summary(expected), Summary(got)) << label;
            EXPECT_TRUE(expected.ToText() == got.ToText()) << label << ": the notes' contents differ";
        }
    }
}

// A long run of folder entries (filing in bulk) goes out on the way, but not
// past a unit another thread has begun and not finished.
TEST_F(SharedWriteOutTest, FilingInBulkGoesOutOnlyAsFarAsTheOtherThreadsUnitsAllow) {
    // More than 1 MiB of folder entries (32 bytes each) in one unit.
    const int kFolders = 200, kDocuments = 170;
    NsfDescription initial;
    initial.Folder("($Inbox)");
    for (int f = 0; f < kFolders; ++f) initial.Folder("Bulk " + std::to_string(f));
    for (int d = 0; d < kDocuments; ++d) initial.Document().Text("Subject", {"Filed " + std::to_string(d)});
    std::wstring path = Make(L"bulk.nsf", initial);
    LNDatabase db = OpenDb(path);
    LNTestHooks::SetClock(&SharedClock);
    {
        StepThread second;
        ASSERT_TRUE(second.Started());
        LNDocument own;
        LNText subject;
        subject.Append("Own");
        ASSERT_EQ(LNNOERROR, db.CreateDocument(&own));
        ASSERT_EQ(LNNOERROR, own.CreateItem("Subject", subject));
        ASSERT_EQ(LNNOERROR, own.Save());
        // The other thread begins a unit (a document) and files every
        // document of the database in every folder within it.
        ASSERT_EQ(LNNOERROR, second.Do([&]() -> LNSTATUS {
            LNDocument start;
            LNSTATUS s = db.CreateDocument(&start);
            if (!s) s = start.Save();
            LNNoteArray docs;
            if (!s) s = db.GetAllDocuments(&docs);
            for (int f = 0; f < kFolders && !s; ++f) {
                LNViewFolder folder;
                s = db.GetViewFolder(LNString(("Bulk " + std::to_string(f)).c_str()), &folder);
                if (!s) s = folder.Open();
                for (int d = 0; d < kDocuments && !s; ++d) {
                    LNDocument doc;
                    doc = docs[d];
                    s = folder.FolderAddDocument(doc);
                }
            }
            return s;
        }));
        LNViewFolder inbox;
        ASSERT_EQ(LNNOERROR, db.GetViewFolder("($Inbox)", &inbox));
        ASSERT_EQ(LNNOERROR, inbox.Open());
        ASSERT_EQ(LNNOERROR, inbox.FolderAddDocument(own));
        LNTestHooks::FailDiskWrites(0);
        EXPECT_EQ(LNERR_WRITE_FAILED, db.Close());
    }
    LNTestHooks::Reset();
    const NsfDescription got = InTheFile(path);
    EXPECT_EQ(Counts(initial), Counts(got));
    EXPECT_TRUE(initial.ToText() == got.ToText()) << "the notes' contents differ";
}

// A unit that its thread leaves unfinished (a document saved and not yet
// filed) holds the other thread's saves back for a while only. The test's
// thread ends its use of the library and begins it again to have what may go
// out written (and the write handed over before waited for).
TEST_F(SharedWriteOutTest, AnUnfinishedUnitHoldsTheOtherThreadsSavesForAWhileOnly) {
    std::wstring path = Initial(L"held.nsf");
    LNDatabase db = OpenDb(path);
    LNTestHooks::SetClock(&SharedClock);
    StepThread second;
    ASSERT_TRUE(second.Started());
    auto endAndResumeUse = []() {
        LNNotesSession thread;
        LNSTATUS s = thread.TermThread();
        thread.InitThread();
        return s;
    };
    std::vector<Step> steps = {Save(1, "Left unfiled"), Age(), Save(2, "Own"), File(2, "Own", "($Inbox)")};
    ASSERT_EQ("", Run(path, db, second, false, steps));
    ASSERT_EQ(LNNOERROR, endAndResumeUse());
    EXPECT_EQ(Summary(Expected(steps, {})), Summary(InTheFile(path))) << "held while the unit is young";
    g_sharedClock += kHoldLimit;
    steps.push_back(Save(2, "Later"));
    ASSERT_EQ("", Run(path, db, second, false, {steps.back()}));
    ASSERT_EQ(LNNOERROR, endAndResumeUse());
    EXPECT_EQ(Summary(Expected(steps, {"Left unfiled", "Own", "Later"})), Summary(InTheFile(path)))
        << "written once the unit has waited long enough";
    ASSERT_EQ(LNNOERROR, db.Close());
    EXPECT_EQ(Summary(Expected(steps, {"Left unfiled", "Own", "Later"})), Summary(InTheFile(path)));
}

}  // namespace

}  // namespace shared_write_out_tests_unit
