/*
 * Gives engine tests scratch folders, raw file access and a Notes session to work in. The fixture
 * starts the session before each test, and its database helpers write and read descriptions
 * through that session. Notes errors are handled as returned statuses: the process-wide throw
 * setting is switched off around the work, and the helpers put back what they found.
 */
#include "EngineTestSupport.h"

#include <windows.h>

#include <atomic>

#include "LNTestHooks.h"

namespace enginetest {

std::wstring W(const CString& s) { return std::wstring(static_cast<LPCWSTR>(s), size_t(s.GetLength())); }

std::string Narrow(const std::wstring& s)
{
    std::string out;
    for (wchar_t c : s)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

namespace {

std::atomic<int> g_tempCounter{0};

// Depth first, because Windows removes a directory only when it is empty.
void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(h, &data));
        // The search handle must be closed before the removal below, since an open one keeps the
        // directory in use.
        FindClose(h);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    std::wstring root = base;
    while (!root.empty() && root.back() == L'\\')
        root.pop_back();
    // The process id separates programs running side by side, the counter separates folders within
    // one. A name left over from an earlier run makes the creation fail, and the next number is
    // tried.
    for (;;) {
        path_ = root + L"\\engine_test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(g_tempCounter++);
        if (CreateDirectoryW(path_.c_str(), nullptr))
            break;
    }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A file that cannot be opened reads as empty; PathExists tells a missing file from an empty one.
std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(h);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

void NotesTest::SetUp()
{
    LNTestHooks::Reset();
    LNSetThrowAllErrorsGlobal(FALSE);
    CString error;
    ASSERT_TRUE(engine::StartNotesSession(context_, error)) << Narrow(W(error));
    // Set again so that the test starts with returned statuses, whatever the session start left.
    LNSetThrowAllErrorsGlobal(FALSE);
}

void NotesTest::TearDown()
{
    LNTestHooks::Reset();
    LNSetThrowAllErrorsGlobal(FALSE);
}

void NotesTest::WriteDatabase(const lnfixture::NsfDescription& description, const std::wstring& path)
{
    const LNBOOL throwing = LNGetThrowAllErrorsGlobal();
    LNSetThrowAllErrorsGlobal(FALSE);
    std::string error;
    LNSTATUS status = description.Write(context_.session, path, &error);
    // Restored before the assertion, which returns early on failure.
    LNSetThrowAllErrorsGlobal(throwing);
    ASSERT_EQ(status, LNNOERROR) << error;
}

lnfixture::NsfDescription NotesTest::ReadDatabase(const std::wstring& path)
{
    const LNBOOL throwing = LNGetThrowAllErrorsGlobal();
    LNSetThrowAllErrorsGlobal(FALSE);
    lnfixture::NsfDescription description;
    LNDatabase db;
    std::string error;
    LNSTATUS status = context_.session.GetDatabase(LNString(path.c_str()), &db);
    if (status == LNNOERROR)
        status = db.Open();
    // A warning from the open still lets the read go ahead, and the read's own status then
    // replaces it.
    if (status == LNNOERROR || LNIsWarning(status))
        status = description.Read(db, &error);
    db.Close();
    LNSetThrowAllErrorsGlobal(throwing);
    // EXPECT, as ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(status, LNNOERROR) << Narrow(path) << ": " << error;
    return description;
}

}  // namespace enginetest
