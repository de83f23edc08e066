/*
 * Starts the main program with the Notes directory as current directory and reports each failure
 * in a message box and a StartResult. StartMainProgram checks that the program exists, then looks
 * up and enters the Notes directory, launches, and goes back to the directory it saved. That order
 * carries the result: the launch names no directory of its own, so the new process takes over the
 * one current at that moment. The registry lookup and the launcher come from other files, and the
 * launcher can be replaced.
 */
#include "MainProgramStart.h"
#include "NotesDirectory.h"
#include "StarterSystem.h"

#include "CWinApp.h"

#include <shellapi.h>

#include <vector>

namespace ardstart {

const wchar_t kMainProgramName[] = L"Ardmoor.exe";
const wchar_t kMainProgramMissingText[] =
    L"Can not find \"Ardmoor.exe\". Please reinstall the software";
const wchar_t kNotesMissingText[] =
    L"Lotus Notes is not installed in your system or maybe not configured properly. "
    L"\n\r\n\rPlease Installed Lotus Note and configure it properly, and then install the "
    L"software";

namespace {

// The whole path, however long: a cut one would name another folder.
CString GetWholeModulePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), (DWORD)buffer.size());
        if (n == 0)
            return CString();
        // A cut path reports the full buffer size, so only a smaller count proves the path whole.
        // The buffer doubles from 260 up to 33280, the first size past the 32768 limit, and then
        // gives up with an empty string.
        if (n < buffer.size())
            return CString(buffer.data(), (int)n);
        if (buffer.size() >= 32768)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
}

CString GetWholeCurrentDirectory()
{
    for (DWORD nSize = MAX_PATH;;) {
        CString strDir;
        const DWORD n = ::GetCurrentDirectoryW(nSize, strDir.GetBuffer((int)nSize));
        // On success n excludes the terminator and is below nSize; a failure gives 0 and so an
        // empty string. A 300-character directory returns 301 at first, and the second pass fits.
        if (n < nSize) {
            strDir.ReleaseBufferSetLength((int)n);
            return strDir;
        }
        strDir.ReleaseBufferSetLength(0);
        nSize = n;  // the size it needs, terminator included
    }
}

// The system error behind a shell start's failure code.
DWORD ErrorOfShellResult(INT_PTR nShellResult)
{
    switch (nShellResult) {
    // Passed on unchanged, 0 would read as the system's text for success.
    case 0:
        return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE:
        return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
        return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
        return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
        return ERROR_DLL_NOT_FOUND;
    default:
        // The others (file or path not found, access denied, bad format)
        // are system error codes already.
        return (DWORD)nShellResult;
    }
}

CString SystemErrorText(DWORD dwError)
{
    LPWSTR pszText = nullptr;
    // The system allocates the text, so LocalFree must release it; inserts are ignored because no
    // arguments are supplied for them.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, dwError, 0, (LPWSTR)&pszText, 0, nullptr);
    CString strText;
    if (n && pszText)
        strText = pszText;
    if (pszText)
        ::LocalFree(pszText);
    // System messages end with a line break, which would show in the box.
    strText.Trim();
    if (strText.IsEmpty())
        strText.Format(L"Error %lu.", dwError);
    return strText;
}

}  // namespace

CString GetModuleDirectory()
{
    const CString strPath = GetWholeModulePath();
    // "C:\x.exe" gives "C:", which is right for StartMainProgram, since it adds the backslash
    // itself.
    const int nSlash = strPath.ReverseFind(L'\\');
    if (nSlash < 0)
        return CString();
    CString strFolder = strPath.Left(nSlash);
    strFolder.TrimRight(L'\\');
    return strFolder;
}

CString LaunchFailedText(INT_PTR nShellResult)
{
    CString strText = L"Can not start \"";
    strText += kMainProgramName;
    strText += L"\": ";
    strText += SystemErrorText(ErrorOfShellResult(nShellResult));
    return strText;
}

StartResult StartMainProgram(LPCWSTR pszStarterFolder)
{
    CString strMainProgram = pszStarterFolder;
    strMainProgram += L"\\";
    strMainProgram += kMainProgramName;
    const DWORD dwAttributes = ::GetFileAttributesW(strMainProgram);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        AfxMessageBox(kMainProgramMissingText, MB_OK);
        return StartResult::MainProgramMissing;
    }

    const CString strSavedDirectory = GetWholeCurrentDirectory();
    // The main program finds the Notes client's libraries in its current
    // directory; a recorded directory that cannot be entered is as good as
    // none.
    const CString strNotesDirectory = FindNotesProgramDirectory();
    // When entering fails the current directory has not changed, so this return has nothing to
    // restore.
    if (strNotesDirectory.IsEmpty() || !::SetCurrentDirectoryW(strNotesDirectory)) {
        AfxMessageBox(kNotesMissingText, MB_OK);
        return StartResult::NotesMissing;
    }
    const HINSTANCE hResult =
        GetLauncher()(nullptr, L"open", strMainProgram, nullptr, nullptr, SW_SHOWNORMAL);
    // Restored before the result is examined, so success and failure both leave the directory as
    // it was.
    if (!strSavedDirectory.IsEmpty())
        ::SetCurrentDirectoryW(strSavedDirectory);
    if ((INT_PTR)hResult <= 32) {
        AfxMessageBox(LaunchFailedText((INT_PTR)hResult), MB_OK);
        return StartResult::LaunchFailed;
    }
    return StartResult::Started;
}

}  // namespace ardstart
