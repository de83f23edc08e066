/*
 * Decides how a failure reaches the caller and what its message says. One process-wide flag
 * selects between throwing and returning, and Raise and RaiseText consult it at the moment of
 * failure. The LN_ENTER macros call EnterCall first, which asks HookState whether a test wants
 * this call to fail, and pass a failing status on to Raise. Message lookup is separate: it
 * searches a constant table and does not depend on the flag.
 */
#include "Errors.h"

#include <atomic>

#include "HookState.h"

namespace lnimpl {

namespace {

// Relaxed access is enough because the flag guards no other data; a thread may notice a change
// slightly late.
std::atomic<bool> g_throwing(false);

// Both pointers refer to string literals, so a pointer handed out by MessageOf stays valid and
// must not be freed.
struct Message {
    LNSTATUS status;
    const char* name;
    const char* text;
};

// Plain ASCII: callers turn these into UTF-16 with the ANSI code page.
const Message kMessages[] = {
    {LNNOERROR, "LNNOERROR", "No error"},
    {LNERR_NOT_INITIALIZED, "LNERR_NOT_INITIALIZED", "The Notes session is not initialized"},
    {LNERR_THREAD_NOT_INITIALIZED, "LNERR_THREAD_NOT_INITIALIZED",
     "This thread is not registered with the Notes library (InitThread was not called)"},
    {LNERR_API_VERSION, "LNERR_API_VERSION", "The requested Notes API version is not supported"},
    {LNERR_REMOTE_NOT_SUPPORTED, "LNERR_REMOTE_NOT_SUPPORTED",
     "Databases on a server are not supported; give an empty server name for a local database"},
    {LNERR_FILE_NOT_FOUND, "LNERR_FILE_NOT_FOUND", "File does not exist"},
    {LNERR_PATH_NOT_FOUND, "LNERR_PATH_NOT_FOUND", "The directory of the database file does not exist"},
    {LNERR_ACCESS_DENIED, "LNERR_ACCESS_DENIED", "Access to the database file was denied"},
    {LNERR_FILE_EXISTS, "LNERR_FILE_EXISTS", "A file of that name already exists"},
    {LNERR_CANNOT_CREATE, "LNERR_CANNOT_CREATE", "The database file could not be created"},
    {LNERR_FILE_EMPTY, "LNERR_FILE_EMPTY", "The file is empty; it is not a Notes database"},
    {LNERR_NOT_A_DATABASE, "LNERR_NOT_A_DATABASE", "The file is not a Notes database"},
    {LNERR_NEWER_VERSION, "LNERR_NEWER_VERSION",
     "The database was written by a newer version of the Notes library and cannot be read"},
    {LNERR_TRUNCATED, "LNERR_TRUNCATED", "The database file is truncated"},
    {LNERR_DAMAGED, "LNERR_DAMAGED", "The database file is damaged"},
    {LNERR_READ_FAILED, "LNERR_READ_FAILED", "Reading the database file failed"},
    {LNERR_WRITE_FAILED, "LNERR_WRITE_FAILED", "Writing the database file failed"},
    {LNERR_DATABASE_IN_USE, "LNERR_DATABASE_IN_USE", "The database is being written by another program"},
    {LNERR_DATABASE_CHANGED, "LNERR_DATABASE_CHANGED",
     "The database file was changed by another program; open it again"},
    {LNERR_IS_DIRECTORY, "LNERR_IS_DIRECTORY", "The path names a directory, not a database file"},
    {LNERR_NULL_OBJECT, "LNERR_NULL_OBJECT", "The object is null (it refers to nothing)"},
    {LNERR_DATABASE_NOT_OPEN, "LNERR_DATABASE_NOT_OPEN", "The database is not open"},
    {LNERR_NOTE_NOT_OPEN, "LNERR_NOTE_NOT_OPEN", "The note is not open"},
    {LNERR_VIEWFOLDER_NOT_FOUND, "LNERR_VIEWFOLDER_NOT_FOUND", "The view or folder was not found in the database"},
    {LNERR_NOT_A_FOLDER, "LNERR_NOT_A_FOLDER", "Documents can be added to a folder only, not to a view"},
    {LNERR_NOT_A_VIEWFOLDER, "LNERR_NOT_A_VIEWFOLDER", "The note is not a view or folder"},
    {LNERR_FOLDER_EXISTS, "LNERR_FOLDER_EXISTS", "A view or folder of that name already exists"},
    {LNERR_INVALID_NAME, "LNERR_INVALID_NAME", "The name of the view or folder is not valid"},
    {LNERR_NOTE_NOT_SAVED, "LNERR_NOTE_NOT_SAVED", "The document has never been saved"},
    {LNERR_WRONG_DATABASE, "LNERR_WRONG_DATABASE", "The note belongs to another database"},
    {LNERR_ITEM_NOT_FOUND, "LNERR_ITEM_NOT_FOUND", "The note has no item of that name"},
    {LNERR_WRONG_ITEM_TYPE, "LNERR_WRONG_ITEM_TYPE", "The item is of another type"},
    {LNERR_INVALID_ARGUMENT, "LNERR_INVALID_ARGUMENT", "Invalid argument"},
    {LNERR_INVALID_CHARSET, "LNERR_INVALID_CHARSET", "Unknown character set"},
    {LNERR_BUFFER_TOO_SMALL, "LNERR_BUFFER_TOO_SMALL", "The buffer is too small; the text was cut"},
    {LNERR_TOO_LARGE, "LNERR_TOO_LARGE", "The note or item is too large"},
    {LNERR_OUT_OF_MEMORY, "LNERR_OUT_OF_MEMORY", "Out of memory"},
    {LNERR_INDEX_OUT_OF_RANGE, "LNERR_INDEX_OUT_OF_RANGE", "Index out of range"},
    {LNERR_TEXT_ERROR, "LNERR_TEXT_ERROR", "The Notes library reported an error text"},
    {LNWARN_NOT_FOUND, "LNWARN_NOT_FOUND", "No more entries"},
    {LNWARN_RECOVERED, "LNWARN_RECOVERED",
     "The last write to the database was unfinished and has been left out"},
};

}  // namespace

bool Throwing() { return g_throwing.load(std::memory_order_relaxed); }

// Warnings come back as a return value even while throwing is on, so callers still have to look at
// the result. What is thrown is a plain LNSTATUS, so a handler has to catch that type.
LNSTATUS Raise(LNSTATUS status) {
    if (status != LNNOERROR && !LNIsWarning(status) && Throwing()) throw status;
    return status;
}

// Comes back normally when throwing is off, so the caller needs a fallback value to return. Only
// the pointer is thrown: the text must outlive stack unwinding, which rules out a local buffer.
void RaiseText(const char* text) {
    if (Throwing()) throw text;
}

// Gives null for a status that is not in the table; LNGetErrorMessageText turns that into an empty
// string.
const char* MessageOf(LNSTATUS status, bool fullText) {
    for (const Message& m : kMessages)
        if (m.status == status) return fullText ? m.text : m.name;
    return nullptr;
}

// With no hooks active this ends after one atomic load. A status failure is only returned here and
// left to the macro to raise, while a text failure is thrown here, since Raise can carry only a
// status.
LNSTATUS EnterCall(const char* operation) {
    if (!HookState::Active()) return LNNOERROR;
    const char* text = nullptr;
    LNSTATUS status = HookState::Instance().OnCall(operation, &text);
    // Tested before the status is used: OnCall also sets LNERR_TEXT_ERROR for a text rule, so
    // looking at the status alone would lose the text.
    if (text) {
        if (Throwing()) throw text;
        return LNERR_TEXT_ERROR;
    }
    return status;
}

}  // namespace lnimpl

// There is no status to return, so the one from EnterCall is dropped; the call still reaches the
// hooks and can be recorded.
void LNSetThrowAllErrorsGlobal(LNBOOL flag) {
    lnimpl::EnterCall("LNSetThrowAllErrorsGlobal");
    lnimpl::g_throwing.store(flag != 0, std::memory_order_relaxed);
}

LNBOOL LNGetThrowAllErrorsGlobal() { return lnimpl::Throwing() ? 1 : 0; }

// The upper bound is exclusive: 6999 is a warning, 7000 is not.
LNBOOL LNIsWarning(LNSTATUS status) { return status >= 6000 && status < 7000; }

// Returns the characters written without the terminator. With bufferSize 4 and "No error" the
// buffer receives "No " and a terminator, and the result is 3. A cut text is not reported in any
// other way.
LNINT LNGetErrorMessageText(LNSTATUS status, char* buffer, LNINT bufferSize, LNBOOL fullText) {
    lnimpl::EnterCall("LNGetErrorMessageText");
    if (!buffer || bufferSize <= 0) return 0;
    const char* text = lnimpl::MessageOf(status, fullText != 0);
    if (!text) text = "";
    LNINT n = 0;
    // Stopping at bufferSize - 1 keeps one place for the terminator, so a buffer of size 1
    // receives just that.
    while (text[n] && n < bufferSize - 1) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = '\0';
    return n;
}
