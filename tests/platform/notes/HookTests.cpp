// The test hooks: failures on the n-th call and the record of calls.
#include "NotesFixture.h"

namespace {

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
    LNTestHooks::FailCallWithText("LNNotesSession::Initialize", 1, "again");
    EXPECT_EQ(LNERR_TEXT_ERROR, s.Initialize(802, 0, nullptr, 1, nullptr));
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
