/*
 * Keeps the library's started state and opens, creates and copies databases by path. Initialize
 * has to come first, and a thread must be registered before it asks for a database: Initialize
 * does this for its own thread, InitThread for others. The three database calls clear the output,
 * check session, thread and server, resolve the path, then attach a core and give the caller a
 * handle on it. Creating and copying write a complete file image before they attach. Term and
 * TermThread end the registration and push out queued writes.
 */
#include "LNNotesSession.h"

#include <windows.h>

#include <string.h>
#include <wchar.h>

#include "Access.h"
#include "Errors.h"
#include "SessionState.h"
#include "Utf.h"

using namespace lnimpl;

namespace {

const LNINT kHighestApiVersion = 900;

// Tells whether the data directory should be put in front. "sub\a.nsf" is relative, while "\a.nsf"
// and "C:a.nsf" are not; the latter is left for Windows to resolve against that drive's current
// directory.
bool IsRelative(const std::wstring& p) {
    if (p.size() >= 2 && p[1] == L':') return false;            // drive
    if (!p.empty() && (p[0] == L'\\' || p[0] == L'/')) return false;   // root or UNC
    return true;
}

// The absolute path of a database; FALSE when the path cannot be one.
bool FullPath(const std::wstring& base, const LNString& path, std::wstring* full) {
    // The length is passed on so that an embedded null survives into the string and can be
    // refused, where a C string would silently end there and name another file.
    std::wstring p(path.GetTextW(), size_t(path.GetLength()));
    if (p.empty() || p.find(L'\0') != std::wstring::npos) return false;
    // With the base D:\data, "sub\a.nsf" becomes D:\data\sub\a.nsf. Without a base,
    // GetFullPathNameW uses the process's current directory.
    if (!base.empty() && IsRelative(p)) p = base + L"\\" + p;
    // The sizing call counts the terminator and the second call does not: for C:\a they give 5 and
    // 4. A second result of n or more means the path no longer fits, as can happen if the current
    // directory changes in between.
    DWORD n = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring out(n, L'\0');
    DWORD m = GetFullPathNameW(p.c_str(), n, &out[0], nullptr);
    if (m == 0 || m >= n) return false;
    out.resize(m);
    *full = out;
    return true;
}

}  // namespace

LNNotesSession::LNNotesSession() : initialized_(0), dataDirectory_(nullptr) {}

// A session that was never ended still gets its databases' queued writes out,
// here rather than at process exit (see DllMain): unless the object itself is
// only destroyed then, by the static destructors of another library.
LNNotesSession::~LNNotesSession() {
    if (initialized_) {
        session::UnregisterThread();
        if (!session::ProcessEnding()) DatabaseCore::FlushAll(true);
    }
    delete[] dataDirectory_;
}

LNSTATUS LNNotesSession::Initialize(LNINT apiVersion, LNINT argc, char** argv, LNBOOL quiet,
                                    const char* dataDirectory) {
    LN_ENTER("LNNotesSession::Initialize");
    if (apiVersion < 1 || apiVersion > kHighestApiVersion) return Raise(LNERR_API_VERSION);
    // A repeated call succeeds without doing anything: the new data directory is ignored and the
    // calling thread is not registered.
    if (initialized_) return LNNOERROR;
    // Term leaves the directory in place, so one from an earlier round is freed here.
    delete[] dataDirectory_;
    dataDirectory_ = nullptr;
    if (dataDirectory && *dataDirectory) {
        // Trailing slashes are cut because FullPath adds its own: "C:\data\" is kept as "C:\data".
        std::wstring d = utf::ToWide(dataDirectory, strlen(dataDirectory));
        while (!d.empty() && (d.back() == L'\\' || d.back() == L'/')) d.pop_back();
        dataDirectory_ = new wchar_t[d.size() + 1];
        wmemcpy(dataDirectory_, d.c_str(), d.size() + 1);
    }
    initialized_ = 1;
    session::RegisterThread();
    return LNNOERROR;
}

LNBOOL LNNotesSession::IsInitialized() const {
    lnimpl::EnterCall("LNNotesSession::IsInitialized");
    return initialized_;
}

LNSTATUS LNNotesSession::Term(LNINT flags) {
    LN_ENTER("LNNotesSession::Term");
    if (!initialized_) return LNNOERROR;
    // The flag is cleared before the flush, so the session has ended even if the flush fails, and
    // the destructor will not flush a second time.
    initialized_ = 0;
    session::UnregisterThread();
    return Raise(DatabaseCore::FlushAll(true));
}

LNSTATUS LNNotesSession::InitThread() {
    LN_ENTER("LNNotesSession::InitThread");
    session::RegisterThread();
    return LNNOERROR;
}

LNSTATUS LNNotesSession::TermThread() {
    LN_ENTER("LNNotesSession::TermThread");
    session::UnregisterThread();
    // What the thread saved reaches the file before it goes (the disk: at Close
    // and Term), short of what another thread's unfinished unit holds back.
    return Raise(DatabaseCore::EndThreadAll());
}

namespace {

// The order decides which error the caller sees: a missing Initialize is reported before a missing
// InitThread. An empty server name counts as null and so means local.
LNSTATUS CheckCall(LNBOOL initialized, const LNString& server) {
    if (!initialized) return LNERR_NOT_INITIALIZED;
    if (!session::ThreadRegistered()) return LNERR_THREAD_NOT_INITIALIZED;
    if (!server.IsNull()) return LNERR_REMOTE_NOT_SUPPORTED;
    return LNNOERROR;
}

// Finds or makes the core for a full path and gives the database a new handle on it. The local Ref
// holds the core until the handle has been built. The fresh flag is true just after this session
// created the file, and false when opening by path.
LNSTATUS AttachTo(const std::wstring& full, LNDatabase* database, bool fresh) {
    Ref<DatabaseCore> core;
    LNSTATUS s = DatabaseCore::Attach(full, &core, fresh);
    if (s != LNNOERROR) return s;
    Access::SetHandle(*database, new DatabaseHandle(core.get()));
    return LNNOERROR;
}

}  // namespace

LNSTATUS LNNotesSession::GetDatabase(const LNString& path, LNDatabase* database, const LNString& server) {
    LN_ENTER("LNNotesSession::GetDatabase");
    if (!database) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetHandle(*database, nullptr);
    LNSTATUS s = CheckCall(initialized_, server);
    if (s != LNNOERROR) return Raise(s);
    std::wstring full;
    if (!FullPath(dataDirectory_ ? dataDirectory_ : L"", path, &full)) return Raise(LNERR_INVALID_ARGUMENT);
    return Raise(AttachTo(full, database, false));
}

LNSTATUS LNNotesSession::CreateDatabaseCopyOrReplica(const LNDatabase& source, const LNString& path,
                                                     const LNString& server, const LNCreateDatabaseOptions& options,
                                                     LNDatabase* database, LNBOOL replica) {
    LN_ENTER("LNNotesSession::CreateDatabaseCopyOrReplica");
    if (!database) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetHandle(*database, nullptr);
    LNSTATUS s = CheckCall(initialized_, server);
    if (s != LNNOERROR) return Raise(s);
    DatabaseHandle* src = Access::Handle(source);
    if (!src) return Raise(LNERR_NULL_OBJECT);
    std::wstring full;
    if (!FullPath(dataDirectory_ ? dataDirectory_ : L"", path, &full)) return Raise(LNERR_INVALID_ARGUMENT);
    s = src->core->Load();   // a source that was only attached is read now
    // Warnings from loading do not stop the copy; real errors do.
    if (s != LNNOERROR && !LNIsWarning(s)) return Raise(s);
    // The whole image is built in memory before the file is created, so a failed build leaves no
    // file behind.
    std::string image;
    s = src->core->BuildCopy(options.GetCopyDesignOnly() != 0, &image);
    if (s != LNNOERROR) return Raise(s);
    s = DatabaseFile::CreateNew(full, image);
    if (s != LNNOERROR) return Raise(s);
    return Raise(AttachTo(full, database, true));
}

LNSTATUS LNNotesSession::CreateDatabase(const LNString& path, LNDatabase* database, const LNString& server) {
    LN_ENTER("LNNotesSession::CreateDatabase");
    if (!database) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetHandle(*database, nullptr);
    LNSTATUS s = CheckCall(initialized_, server);
    if (s != LNNOERROR) return Raise(s);
    std::wstring full;
    if (!FullPath(dataDirectory_ ? dataDirectory_ : L"", path, &full)) return Raise(LNERR_INVALID_ARGUMENT);
    // Creation has to succeed before the attach, which expects the new file at this path.
    s = DatabaseFile::CreateNew(full, DatabaseCore::EmptyImage());
    if (s != LNNOERROR) return Raise(s);
    return Raise(AttachTo(full, database, true));
}
