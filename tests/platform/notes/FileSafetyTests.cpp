// Bad files, files only read, and writes cut short by a crash or a kill.
#include <random>

#include "NotesFixture.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace file_safety_tests_unit {

namespace {

using lnfixture::NsfDescription;

class FileSafetyTest : public NotesFixture {
protected:
    NsfDescription Sample(int documents) {
        NsfDescription d;
        d.Folder("($Inbox)").View("($All)");
        for (int i = 0; i < documents; ++i)
            d.Document("Memo", {"($Inbox)"}).Text("Subject", {"Message " + std::to_string(i)}).Numbers("N", {double(i)});
        return d;
    }
    // Opens path: the status of GetDatabase, or else of Open.
    LNSTATUS TryOpen(const std::wstring& path, LNDatabase* db) {
        LNSTATUS s = session.GetDatabase(LNString(path.c_str()), db);
        if (s != LNNOERROR) return s;
        return db->Open();
    }
    // Reads every document and item; the number of documents read.
    int ReadAll(LNDatabase& db) {
        NsfDescription d;
        if (d.Read(db) != LNNOERROR) return -1;
        return int(d.documents.size());
    }
    // Runs the kill helper; its exit code.
    DWORD RunHelper(const std::wstring& args, DWORD killAfterMs = INFINITE, const std::wstring& watch = L"") {
        std::wstring cmd = L"\"" + notestest::ProgramDirectory() + L"\\notes_kill_helper.exe\" " + args;
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // Wine busy starting other programs may refuse a start now and then.
        bool started = false;
        DWORD error = 0;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            if (attempt) Sleep(200);
            started = CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
            if (!started) error = GetLastError();
        }
        if (!started) {
            ADD_FAILURE() << "cannot start notes_kill_helper.exe, error " << error;
            return 0xFFFFFFFF;
        }
        if (killAfterMs != INFINITE) {
            // Kill once the database has grown, so that the kill lands among writes.
            unsigned long long start = notestest::FileSize(watch);
            for (int i = 0; i < 2000 && notestest::FileSize(watch) < start + 200000; ++i) Sleep(5);
            Sleep(killAfterMs);
            TerminateProcess(pi.hProcess, 77);
        }
        if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "notes_kill_helper.exe " << Utf8(LNString(args.c_str())) << " did not end";
            TerminateProcess(pi.hProcess, 99);
            WaitForSingleObject(pi.hProcess, 10000);
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        return code;
    }
};

TEST_F(FileSafetyTest, FilesThatCannotBeOpenedSayWhy) {
    std::string good = notestest::ReadFileBytes(Make(L"good.nsf", Sample(2)));
    std::string newer = good;
    newer[8] = 2;   // major version 2
    std::string badHeader = good;
    badHeader[40] ^= 1;
    std::mt19937 random(12345);
    std::string noise(5000, '\0');
    for (char& c : noise) c = char(random());
    CreateDirectoryW(dir.File(L"folder.nsf").c_str(), nullptr);
    struct Case {
        const wchar_t* name;
        std::string bytes;
        LNSTATUS status;
    } cases[] = {
        {L"empty.nsf", "", LNERR_FILE_EMPTY},
        {L"cut5.nsf", good.substr(0, 5), LNERR_TRUNCATED},
        {L"cut11.nsf", good.substr(0, 11), LNERR_TRUNCATED},
        {L"cut63.nsf", good.substr(0, 63), LNERR_TRUNCATED},
        {L"text.nsf", "This is a letter, not a database.\r\n", LNERR_NOT_A_DATABASE},
        {L"noise.nsf", noise, LNERR_NOT_A_DATABASE},
        {L"newer.nsf", newer, LNERR_NEWER_VERSION},
        {L"header.nsf", badHeader, LNERR_DAMAGED},
        {L"missing.nsf", std::string(), LNERR_FILE_NOT_FOUND},
        {L"folder.nsf", std::string(), LNERR_IS_DIRECTORY},
    };
    for (const Case& c : cases) {
        std::wstring path = dir.File(c.name);
        if (c.status != LNERR_FILE_NOT_FOUND && c.status != LNERR_IS_DIRECTORY)
            notestest::WriteFileBytes(path, c.bytes);
        LNDatabase db;
        EXPECT_EQ(c.status, session.GetDatabase(LNString(path.c_str()), &db)) << Utf8(LNString(c.name));
        EXPECT_TRUE(db.IsNull());
        EXPECT_FALSE(Message(c.status).empty());
        if (!c.bytes.empty()) {
            EXPECT_EQ(c.bytes, notestest::ReadFileBytes(path)) << "a bad file is left as it was";
        }
    }
}

TEST_F(FileSafetyTest, DamageInsideTheLogIsReportedAtOpen) {
    std::wstring path = Make(L"log.nsf", Sample(5));
    std::string bytes = notestest::ReadFileBytes(path);
    for (size_t at : {size_t(70), bytes.size() / 2}) {   // a record header, a payload
        std::string bad = bytes;
        bad[at] ^= 0x20;
        std::wstring p = dir.File(L"bad" + std::to_wstring(at) + L".nsf");
        notestest::WriteFileBytes(p, bad);
        LNDatabase db;
        EXPECT_EQ(LNERR_DAMAGED, TryOpen(p, &db)) << at;
        EXPECT_FALSE(db.IsOpen());
        EXPECT_EQ(bad, notestest::ReadFileBytes(p));
    }
}

// A file cut anywhere in its log is a write cut short: what came before it is kept.
TEST_F(FileSafetyTest, TruncatedLogOpensWithWhatCameBefore) {
    std::wstring path = Make(L"cut.nsf", Sample(6));
    std::string bytes = notestest::ReadFileBytes(path);
    int last = -1;
    for (size_t size = 64; size <= bytes.size(); size += 7) {
        std::wstring p = dir.File(L"cut" + std::to_wstring(size) + L".nsf");
        notestest::WriteFileBytes(p, bytes.substr(0, size));
        LNDatabase db;
        LNSTATUS s = TryOpen(p, &db);
        ASSERT_TRUE(s == LNNOERROR || s == LNWARN_RECOVERED) << size << ": " << s;
        int n = ReadAll(db);
        EXPECT_GE(n, last) << "a longer prefix never holds fewer documents";
        last = n;
        db.Close();
        DeleteFileW(p.c_str());
    }
    EXPECT_EQ(6, last);
}

// The last record cut or spoilt is an unfinished write, whatever its payload holds
// (here a whole database file, records and all).
TEST_F(FileSafetyTest, AnUnfinishedLastRecordIsLeftOut) {
    std::string inner = notestest::ReadFileBytes(Make(L"inner.nsf", Sample(3)));
    NsfDescription d = Sample(2);
    d.Document("Memo").Raw("Attachment", LNITEMTYPE_RICHTEXT, inner);
    std::string bytes = notestest::ReadFileBytes(Make(L"outer.nsf", d));
    std::string spoilt = bytes;
    spoilt[spoilt.size() - 1] ^= 0x55;
    struct Case {
        const wchar_t* name;
        std::string bytes;
    } cases[] = {
        {L"cut.nsf", bytes.substr(0, bytes.size() - 3)},
        {L"cutearly.nsf", bytes.substr(0, bytes.size() - inner.size() / 2)},
        {L"spoilt.nsf", spoilt},
    };
    for (const Case& c : cases) {
        notestest::WriteFileBytes(dir.File(c.name), c.bytes);
        LNDatabase db;
        EXPECT_EQ(LNWARN_RECOVERED, TryOpen(dir.File(c.name), &db)) << Utf8(LNString(c.name));
        EXPECT_EQ(2, ReadAll(db));
        db.Close();
    }
}

TEST_F(FileSafetyTest, WritingAfterARecoveredTailDropsTheTail) {
    std::wstring path = Make(L"tail.nsf", Sample(3));
    std::string bytes = notestest::ReadFileBytes(path);
    notestest::WriteFileBytes(path, bytes.substr(0, bytes.size() - 5));
    {
        LNDatabase db;
        ASSERT_EQ(LNWARN_RECOVERED, TryOpen(path, &db));
        LNDocument doc;
        db.CreateDocument(&doc);
        ASSERT_EQ(LNNOERROR, doc.Save());
        db.Close();
    }
    LNDatabase db;
    ASSERT_EQ(LNNOERROR, TryOpen(path, &db));
    // The cut record was the third document's place in ($Inbox); the new document is there.
    EXPECT_EQ(4, db.GetDocumentCount());
    LNViewFolder inbox;
    db.GetViewFolder("($Inbox)", &inbox);
    inbox.Open();
    EXPECT_EQ(2, inbox.GetEntryCount());
    db.Close();
}

TEST_F(FileSafetyTest, NoByteSequenceCrashesTheReader) {
    std::string bytes = notestest::ReadFileBytes(Make(L"fuzz.nsf", Sample(4)));
    std::mt19937 random(2024);
    std::map<LNSTATUS, int> seen;
    for (int round = 0; round < 300; ++round) {
        std::string bad = bytes;
        int flips = 1 + int(random() % 4);
        for (int i = 0; i < flips; ++i) bad[64 + random() % (bad.size() - 64)] = char(random());
        if (round % 3 == 0) bad.resize(64 + random() % (bad.size() - 64));
        std::wstring p = dir.File(L"f.nsf");
        notestest::WriteFileBytes(p, bad);
        LNDatabase db;
        LNSTATUS s = TryOpen(p, &db);
        ++seen[s];
        if (db.IsOpen()) {
            EXPECT_GE(ReadAll(db), 0) << round;
            db.Close();
        }
        db = LNDatabase();
        DeleteFileW(p.c_str());
    }
    EXPECT_GT(seen[LNERR_DAMAGED], 0);
}

// A value that is not in its type's form (here a text list of raw bytes) is
// refused at the save; the file takes nothing in and opens as before.
TEST_F(FileSafetyTest, AMalformedValueIsRefusedAndTheFileStaysReadable) {
    std::wstring path = Make(L"values.nsf", Sample(2));
    {
        LNDatabase db = OpenDb(path);
        LNDocument doc;
        ASSERT_EQ(LNNOERROR, db.CreateDocument(&doc));
        const char garbage[] = "\x05\x00\x00\x00not a list";
        ASSERT_EQ(LNNOERROR, doc.CreateItem("Subject", LNItem(LNITEMTYPE_TEXT, garbage, LNINT(sizeof garbage - 1))));
        EXPECT_EQ(LNERR_INVALID_ARGUMENT, doc.Save());
        EXPECT_EQ(0u, doc.GetNoteID());
        EXPECT_EQ(2, db.GetDocumentCount());
        LNDocument fine;
        ASSERT_EQ(LNNOERROR, db.CreateDocument(&fine));
        EXPECT_EQ(LNNOERROR, fine.Save()) << "the database goes on";
        EXPECT_EQ(LNNOERROR, db.Close());
    }
    LNDatabase db;
    ASSERT_EQ(LNNOERROR, TryOpen(path, &db));
    EXPECT_EQ(3, ReadAll(db));
    db.Close();
}

TEST_F(FileSafetyTest, ADatabaseThatIsOnlyReadKeepsItsBytesAndTime) {
    std::wstring path = Make(L"source.nsf", Sample(5));
    std::string bytes = notestest::ReadFileBytes(path);
    unsigned long long time = notestest::FileWriteTime(path);
    Sleep(20);
    {
        LNDatabase db = OpenDb(path);
        EXPECT_EQ(5, ReadAll(db));
        LNNoteArray docs;
        db.GetAllDocuments(&docs);
        LNDocument doc;
        doc = docs[0];
        doc.Open();
        doc.Save();   // unchanged: nothing to write
        doc.Close();
        LNCreateDatabaseOptions options;
        options.SetCopyDesignOnly(1);
        LNDatabase copy;
        ASSERT_EQ(LNNOERROR, session.CreateDatabaseCopyOrReplica(db, LNString(dir.File(L"copy.nsf").c_str()),
                                                                   LNString(), options, &copy, 0));
        db.Close();
    }
    EXPECT_EQ(bytes, notestest::ReadFileBytes(path));
    EXPECT_EQ(time, notestest::FileWriteTime(path));
}

TEST_F(FileSafetyTest, AWriteCutShortByACrashLeavesTheEarlierState) {
    std::wstring path = Make(L"torn.nsf", Sample(3));
    EXPECT_EQ(3u, RunHelper(L"torn \"" + path + L"\" 30"));
    LNDatabase db;
    EXPECT_EQ(LNWARN_RECOVERED, TryOpen(path, &db));
    EXPECT_EQ(3, ReadAll(db));
    db.Close();
}

TEST_F(FileSafetyTest, AProcessKilledWhileSavingLeavesAReadableDatabase) {
    for (DWORD delay : {0u, 30u, 90u}) {
        std::wstring path = Make(L"kill" + std::to_wstring(delay) + L".nsf", Sample(2));
        EXPECT_EQ(77u, RunHelper(L"loop \"" + path + L"\"", delay, path));
        LNDatabase db;
        LNSTATUS s = TryOpen(path, &db);
        ASSERT_TRUE(s == LNNOERROR || s == LNWARN_RECOVERED) << s;
        int n = ReadAll(db);
        EXPECT_GT(n, 2);
        LNViewFolder loop;
        ASSERT_EQ(LNNOERROR, db.GetViewFolder("Loop", &loop));
        loop.Open();
        EXPECT_LE(loop.GetEntryCount(), n - 2);
        db.Close();
    }
}

// Nothing is written while a process ends (the library does no work then):
// saves reach the file when the session object goes away at the end of main,
// and a process that ends in any other way leaves a readable file holding what
// was written before, as a kill would.
TEST_F(FileSafetyTest, AProgramThatEndsWithoutClosingLeavesAReadableDatabase) {
    struct Case {
        const wchar_t* mode;
        DWORD exitCode;
        int leastDocuments;   // besides the 2 of the sample
    } cases[] = {
        {L"return", 10, 5},   // the session's end wrote the 5 saves
        {L"exit", 11, 0},     // queued saves are lost, nothing is torn
        {L"busy", 12, 1},     // a thread saving while the process ends
    };
    for (const Case& c : cases) {
        std::wstring path = Make(std::wstring(c.mode) + L".nsf", Sample(2));
        EXPECT_EQ(c.exitCode, RunHelper(std::wstring(c.mode) + L" \"" + path + L"\"")) << Utf8(LNString(c.mode));
        LNDatabase db;
        LNSTATUS s = TryOpen(path, &db);
        ASSERT_TRUE(s == LNNOERROR || s == LNWARN_RECOVERED) << Utf8(LNString(c.mode)) << ": " << s;
        int n = ReadAll(db);
        EXPECT_GE(n, 2 + c.leastDocuments) << Utf8(LNString(c.mode));
        LNViewFolder loop;
        if (db.GetViewFolder("Loop", &loop) == LNNOERROR) {
            loop.Open();
            EXPECT_LE(loop.GetEntryCount(), n - 2) << "a folder lists only documents that are there";
        }
        if (c.exitCode == 10) {
            EXPECT_EQ(LNNOERROR, s);
            EXPECT_EQ(5, loop.GetEntryCount());
        }
        db.Close();
    }
}

}  // namespace

}  // namespace file_safety_tests_unit
