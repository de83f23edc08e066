/*
 * Checks how the engine starts and ends a Notes session, which error texts and strings it hands
 * back, and how the log switch is set. A successful start turns the library's global throwing on;
 * ending the session, or destroying a started context, turns it off again and calls Term. That
 * flag, the injected failures and the replaced clock are shared by the whole process, so the
 * fixtures put them back around each test. The log tests fix the clock because the log path is
 * built from the local time.
 */
#include <memory>

#include "EngineTestSupport.h"
#include "LNTestHooks.h"
#include "NotesText.h"
#include "ProgramFolder.h"
#include "SessionContext.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace notes_session_tests_unit {

using enginetest::W;

namespace {

// Starts no session itself: a test that needs one builds its own SessionContext, so start and end
// can be watched step by step.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
    }
    void TearDown() override
    {
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(FALSE);
    }
};

// Asks the library for the expected text instead of spelling it out. Bytes are widened as
// unsigned, so 0xFC becomes 252 and not a sign-extended value; this fits texts whose bytes equal
// their code points.
std::wstring Message(LNSTATUS status)
{
    char buffer[512] = {};
    LNGetErrorMessageText(status, buffer, 512, TRUE);
    std::wstring out;
    for (const char* p = buffer; *p; ++p)
        out += wchar_t(static_cast<unsigned char>(*p));
    return out;
}

TEST_F(SessionTest, ErrorTextsOfStatusesAndThrownTexts)
{
    EXPECT_EQ(W(engine::ErrorTextFromStatus(LNERR_FILE_NOT_FOUND)), L"File does not exist");
    EXPECT_EQ(W(engine::ErrorTextFromStatus(LNERR_DAMAGED)), Message(LNERR_DAMAGED));
    EXPECT_EQ(W(engine::ErrorTextFromStatus(0x7FFFFFF0u)), L"");   // the library has no text for it
    EXPECT_EQ(W(engine::ErrorTextFromString(nullptr)), L"");
    EXPECT_EQ(W(engine::ErrorTextFromString("")), L"");
    EXPECT_EQ(W(engine::ErrorTextFromString("LNText: index out of range")), L"LNText: index out of range");
}

TEST_F(SessionTest, NotesStringsBecomeCStrings)
{
    // Lengths are counted in wchar_t units: the last text has 8, two for the surrogate pair and
    // six for " smile".
    struct Case {
        const wchar_t* text;
    } cases[] = {{L""}, {L"a"}, {L"($Inbox)"}, {L"Gr\u00fc\u00dfe \u65e5\u672c"}, {L"\U0001F600 smile"}};
    for (const Case& c : cases) {
        CString converted = engine::LNStringToCString(LNString(c.text));
        EXPECT_EQ(W(converted), c.text);
        EXPECT_EQ(converted.GetLength(), int(wcslen(c.text)));
    }
}

// A conversion that writes nothing must not leave the reserved length of
// unwritten characters behind.
TEST_F(SessionTest, StringConversionEndsWhereTheLibraryStopped)
{
    LNTestHooks::FailCall("LNStringTranslate", 1, LNERR_INVALID_ARGUMENT);
    CString converted = engine::LNStringToCString(LNString(L"twelve chars"));
    EXPECT_EQ(converted.GetLength(), 0);
    EXPECT_EQ(W(converted), L"");
}

TEST_F(SessionTest, FailedStartsReportTheLibrarysText)
{
    struct Case {
        const char* name;
        LNSTATUS status;        // 0: a thrown text instead
        const char* text;       // the thrown text (NULL reaches us as "")
        // NULL here means the text Message gives for the status.
        const wchar_t* expected;
    } cases[] = {
        {"status", LNERR_API_VERSION, nullptr, nullptr},
        {"text", 0, "Notes client missing", L"Notes client missing"},
        {"null text", 0, nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LNTestHooks::Reset();
        if (c.status)
            LNTestHooks::FailCall("LNNotesSession::Initialize", 1, c.status);
        else
            LNTestHooks::FailCallWithText("LNNotesSession::Initialize", 1, c.text);
        SessionContext context;
        // Has to be overwritten by a failed start, even when the library's text is empty.
        CString error = L"an earlier message";
        EXPECT_FALSE(engine::StartNotesSession(context, error));
        EXPECT_FALSE(context.started);
        EXPECT_EQ(W(error), c.expected ? std::wstring(c.expected) : Message(c.status));
        // Puts throwing back off for the next case, whatever the failed start left behind.
        LNSetThrowAllErrorsGlobal(FALSE);
    }
}

TEST_F(SessionTest, StartedSessionStartsOnceAndEndsWithThrowingOff)
{
    SessionContext context;
    CString error = L"untouched";
    ASSERT_TRUE(engine::StartNotesSession(context, error));
    EXPECT_TRUE(context.started);
    EXPECT_TRUE(context.session.IsInitialized());
    EXPECT_TRUE(LNGetThrowAllErrorsGlobal());
    EXPECT_EQ(W(error), L"untouched");

    // Already started: no library call at all, throwing left as it is.
    LNSetThrowAllErrorsGlobal(FALSE);
    // Recording begins after the flag was set by hand, so a count of 0 speaks for the second start
    // alone.
    LNTestHooks::StartRecording();
    EXPECT_TRUE(engine::StartNotesSession(context, error));
    EXPECT_EQ(LNTestHooks::GetRecordedCallCount(), 0);
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());

    // Ending: throwing off, then Term; a new start initialises afresh.
    LNSetThrowAllErrorsGlobal(TRUE);
    // Again begun after the test's own call, so that entry 0 is the one made by EndNotesSession.
    LNTestHooks::StartRecording();
    engine::EndNotesSession(context);
    EXPECT_FALSE(context.started);
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
    EXPECT_FALSE(context.session.IsInitialized());
    ASSERT_GE(LNTestHooks::GetRecordedCallCount(), 2);
    EXPECT_STREQ(LNTestHooks::GetRecordedCall(0), "LNSetThrowAllErrorsGlobal");
    EXPECT_STREQ(LNTestHooks::GetRecordedCall(1), "LNNotesSession::Term");

    // Recording has run since before the end of the first session, so the one Initialize counted
    // below belongs to this restart.
    EXPECT_TRUE(engine::StartNotesSession(context, error));
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNNotesSession::Initialize"), 1);
    EXPECT_TRUE(context.session.IsInitialized());
    LNTestHooks::StopRecording();
}

TEST_F(SessionTest, DestroyingANeverStartedContextCallsNothing)
{
    // Held by pointer so that the destructor runs at a chosen moment, while calls are recorded.
    auto context = std::make_unique<SessionContext>();
    LNTestHooks::StartRecording();
    context.reset();
    EXPECT_EQ(LNTestHooks::GetRecordedCallCount(), 0);
}

TEST_F(SessionTest, DestroyingAStartedContextTerminatesIt)
{
    auto context = std::make_unique<SessionContext>();
    CString error;
    ASSERT_TRUE(engine::StartNotesSession(*context, error));
    LNTestHooks::StartRecording();
    context.reset();
    EXPECT_EQ(LNTestHooks::CountRecordedCalls("LNNotesSession::Term"), 1);
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
}

}  // namespace

namespace {

__time64_t FixedClock()
{
    // 3 April 2026 07:08:09 local time.
    struct tm local = {};
    // Years count from 1900 and months from 0: 126 is 2026 and 3 is April.
    local.tm_year = 126;
    local.tm_mon = 3;
    local.tm_mday = 3;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    // Leaves it to the runtime whether daylight saving applies on that date; a fixed 0 could move
    // the hour in some time zones.
    local.tm_isdst = -1;
    return _mktime64(&local);
}

class LogSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = afx::SetClock(&FixedClock);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = CString(temp) + L"engine-log-" + std::to_wstring(::GetCurrentProcessId()).c_str();
        ::CreateDirectoryW(folder, nullptr);
    }
    // The marker has to go first, since RemoveDirectoryW takes only an empty folder.
    void TearDown() override
    {
        ::DeleteFileW(folder + L"\\KavrelLog.txt");
        ::RemoveDirectoryW(folder);
        afx::SetClock(m_previous);
    }
    // Every file of the folder.
    int FileCount() const
    {
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
        int count = 0;
        if (find == INVALID_HANDLE_VALUE)
            return 0;
        do {
            // The pattern also finds the entries "." and "..", which are directories and must not
            // count.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ++count;
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
        return count;
    }

    CString folder;
    afx::ClockFn m_previous = nullptr;
};

TEST_F(LogSwitchTest, OnOnlyWithTheMarkerFileAndTheLocalTimeInThePath)
{
    LogState off;
    off.LogSwitch(folder);
    EXPECT_FALSE(off.on);
    EXPECT_EQ(W(folder + L"\\03_04_2026 07_08_09.txt"), W(off.path));

    // An empty file will do, as its presence is what counts. The handle shares nothing, so it is
    // closed before the switch looks and before TearDown deletes the file.
    HANDLE marker = ::CreateFileW(folder + L"\\KavrelLog.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, marker);
    ::CloseHandle(marker);
    LogState on;
    on.LogSwitch(folder);
    EXPECT_TRUE(on.on);
    EXPECT_EQ(W(off.path), W(on.path));
    // Nothing is written: the marker is the only file.
    EXPECT_EQ(1, FileCount());
}

TEST_F(LogSwitchTest, TheSessionContextLooksInTheProgramFolder)
{
    SessionContext context;
    EXPECT_EQ(W(GetProgramFolder() + L"\\03_04_2026 07_08_09.txt"), W(context.log.path));
    // The marker may or may not lie in the real program folder, so the expected value is read from
    // the disk.
    EXPECT_EQ(::GetFileAttributesW(GetProgramFolder() + L"\\KavrelLog.txt") != INVALID_FILE_ATTRIBUTES,
              context.log.on);
}

}  // namespace

}  // namespace notes_session_tests_unit
