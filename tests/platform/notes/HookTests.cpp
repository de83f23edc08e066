// The test hooks: failures on the n-th call and the record of calls.
#include "NotesFixture.h"

#include <vector>

namespace {

// Checks the hooks that make a chosen library call fail, run a watcher before it, or record calls
// by name. Each test arms a hook once the fixture has reset them all and initialised its own
// session, so that setup does not count. It then makes the calls and compares statuses,
// exceptions, document counts or recorded names with what was armed.
class HookTest : public NotesFixture {};

TEST_F(HookTest, NthCallFailsWithTheGivenStatus) {
    std::wstring path = Make(L"h.nsf", lnfixture::NsfDescription().Folder("F"));
    LNDatabase db = OpenDb(path);
    LNTestHooks::FailCall("LNNote::Save", 2, LNERR_WRITE_FAILED);
    LNSTATUS results[3];
    for (LNSTATUS& r : results) {
        LNDocument doc;
        db.CreateDocument(&doc);
        r = doc.Save();
    }
    EXPECT_EQ(LNNOERROR, results[0]);
    EXPECT_EQ(LNERR_WRITE_FAILED, results[1]);
    EXPECT_EQ(LNNOERROR, results[2]);
    EXPECT_EQ(2, db.GetDocumentCount());
    // With -1 as the last argument the rule outlasts its first hit: both lookups below fail, where
    // the rule on Save failed just the second call.
    LNTestHooks::FailCall("LNDatabase::GetViewFolder", 1, LNERR_DAMAGED, -1);
    LNViewFolder f;
    LNSetThrowAllErrorsGlobal(1);
    EXPECT_THROW(db.GetViewFolder("F", &f), LNSTATUS);
    EXPECT_THROW(db.GetViewFolder("F", &f), LNSTATUS);
    LNSetThrowAllErrorsGlobal(0);
    db.Close();
}

TEST_F(HookTest, TextFailureIsThrownAsText) {
    LNTestHooks::FailCallWithText("LNNotesSession::Initialize", 1, "client not configured");
    LNNotesSession s;
    LNSetThrowAllErrorsGlobal(1);
    try {
        s.Initialize(802, 0, nullptr, 1, nullptr);
        ADD_FAILURE() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ("client not configured", text);
    }
    EXPECT_FALSE(s.IsInitialized());
    LNSetThrowAllErrorsGlobal(0);
    // The first rule was used up by the call above, so a second one is set; with throwing off the
    // text failure shows as a status.
    LNTestHooks::FailCallWithText("LNNotesSession::Initialize", 1, "again");
    EXPECT_EQ(LNERR_TEXT_ERROR, s.Initialize(802, 0, nullptr, 1, nullptr));
}

// What a watcher saw: the documents saved when it ran, on every run.
struct SaveWatch {
    LNDatabase* db;
    std::vector<LNINT> countsSeen;
    // The hook is given a plain function and a context pointer, so this is static and gets its
    // SaveWatch back through context.
    static void Seen(void* context) {
        SaveWatch* w = static_cast<SaveWatch*>(context);
        w->countsSeen.push_back(w->db->GetDocumentCount());
    }
};

TEST_F(HookTest, AWatchedCallRunsItsWatcherFirstAndOnce) {
    std::wstring path = Make(L"w.nsf", lnfixture::NsfDescription().Folder("F"));
    LNDatabase db = OpenDb(path);
    struct Case {
        LNINT nth;
        std::vector<LNINT> countsSeen;   // documents saved before the watched save ran
    } cases[] = {{1, {0}}, {3, {2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nth);
        const LNINT before = db.GetDocumentCount();
        SaveWatch watch{&db, {}};
        LNTestHooks::WatchCall("LNNote::Save", c.nth, &SaveWatch::Seen, &watch);
        for (int i = 0; i < 4; ++i) {
            LNDocument doc;
            db.CreateDocument(&doc);
            EXPECT_EQ(LNNOERROR, doc.Save());
        }
        // Turns total counts into counts since this case began. The second case starts with the 4
        // documents of the first; its watcher sees 6 at the third save, and 6 - 4 gives the
        // expected 2.
        for (LNINT& seen : watch.countsSeen) seen -= before;
        EXPECT_EQ(c.countsSeen, watch.countsSeen);
    }
    // A watch and a rule on the same call: the watcher runs, the call fails.
    SaveWatch watch{&db, {}};
    LNTestHooks::WatchCall("LNNote::Save", 1, &SaveWatch::Seen, &watch);
    LNTestHooks::FailCall("LNNote::Save", 1, LNERR_WRITE_FAILED);
    LNDocument doc;
    db.CreateDocument(&doc);
    const LNINT before = db.GetDocumentCount();
    EXPECT_EQ(LNERR_WRITE_FAILED, doc.Save());
    // The braces make a list of one element with the value of before, not a vector of that length.
    EXPECT_EQ(std::vector<LNINT>{before}, watch.countsSeen);
    db.Close();
}

TEST_F(HookTest, RecordListsTheCallsMadeInOrder) {
    LNTestHooks::StartRecording();
    LNDatabase db;
    session.GetDatabase("nowhere.nsf", &db);
    LNNotesSession other;
    other.Term(0);
    LNTestHooks::StopRecording();
    db.Open();   // not recorded
    ASSERT_EQ(2, LNTestHooks::GetRecordedCallCount());
    EXPECT_STREQ("LNNotesSession::GetDatabase", LNTestHooks::GetRecordedCall(0));
    EXPECT_STREQ("LNNotesSession::Term", LNTestHooks::GetRecordedCall(1));
    EXPECT_EQ(nullptr, LNTestHooks::GetRecordedCall(2));
    EXPECT_EQ(1, LNTestHooks::CountRecordedCalls("LNNotesSession::Term"));
    LNTestHooks::Reset();
    EXPECT_EQ(0, LNTestHooks::GetRecordedCallCount());
}

}  // namespace
