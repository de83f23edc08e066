/*
 * Routes calls to the system and to the search dialog through replaceable function pointers. Each
 * public call looks at its slot when it runs and falls back to the default while the slot is null,
 * so a setter takes effect from the next call on.
 */
#include "WizardSeams.h"

#include <shellapi.h>

#include "CDlgNSFFileSearch.h"

namespace wizard {

namespace {

HINSTANCE SystemShellLaunch(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory)
{
    return ::ShellExecuteW(hwnd, verb, file, parameters, directory, SW_SHOWNORMAL);
}

int SystemColorDepth(HWND hwnd)
{
    HDC hdc = ::GetDC(hwnd);
    if (!hdc)
        return 0;
    // Both factors are needed: 32 bits on 1 plane give 32, while 1 bit on 4 planes gives 4.
    const int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
    ::ReleaseDC(hwnd, hdc);
    return bits;
}

bool SystemFolderIdentity(LPCWSTR folder, CString& identity)
{
    // Opening follows a link to the folder it names.
    HANDLE hFolder = ::CreateFileW(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFolder == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info = {};
    bool bFound = false;
    // An index of zero counts as none and leads to the path instead. Otherwise volume 1A2B3C4D
    // with index parts 10000 and 5 gives "1A2B3C4D:0001000000000005"; the fixed widths keep
    // different pairs from running together into the same text.
    if (::GetFileInformationByHandle(hFolder, &info) && (info.nFileIndexHigh != 0 || info.nFileIndexLow != 0)) {
        identity.Format(L"%08lX:%08lX%08lX", info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
        bFound = true;
    } else {
        // This first call returns the size including the terminating null.
        const DWORD nLength = ::GetFinalPathNameByHandleW(hFolder, nullptr, 0, FILE_NAME_NORMALIZED);
        if (nLength != 0) {
            CString path;
            const DWORD nWritten =
                ::GetFinalPathNameByHandleW(hFolder, path.GetBuffer(nLength), nLength, FILE_NAME_NORMALIZED);
            // On success the second call returns the length without the null, so it is below
            // nLength. A larger value means the path did not fit, and the buffer is then emptied.
            path.ReleaseBuffer(nWritten < nLength ? (int)nWritten : 0);
            if (!path.IsEmpty()) {
                // Upper case makes spellings that differ only in case equal, and the prefix keeps
                // a path from matching an index identity.
                path.MakeUpper();
                identity = L"path:" + path;
                bFound = true;
            }
        }
    }
    ::CloseHandle(hFolder);
    return bFound;
}

PFN_SHELL_LAUNCH g_pfnLaunch = nullptr;
PFN_BROWSE_FOR_FOLDER g_pfnBrowse = nullptr;
PFN_COLOR_DEPTH g_pfnColorDepth = nullptr;
PFN_FOLDER_IDENTITY g_pfnFolderIdentity = nullptr;
PFN_SEARCH_NSF g_pfnSearch = nullptr;

INT_PTR RunSearchDialog(CWnd* pParent, CStringList& paths)
{
    CDlgNSFFileSearch dialog(pParent);
    const INT_PTR nAnswer = dialog.DoModal();
    // Copied while the dialog still exists, and appended: paths already in the list stay.
    if (nAnswer == IDOK)
        paths.AddTail(&dialog.GetResults());
    return nAnswer;
}

template <typename T>
T Swap(T& slot, T value)
{
    T previous = slot;
    slot = value;
    return previous;
}

}  // namespace

PFN_SHELL_LAUNCH SetShellLauncher(PFN_SHELL_LAUNCH pfn) { return Swap(g_pfnLaunch, pfn); }

HINSTANCE ShellLaunch(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory)
{
    return (g_pfnLaunch ? g_pfnLaunch : &SystemShellLaunch)(hwnd, verb, file, parameters, directory);
}

PFN_BROWSE_FOR_FOLDER SetFolderPicker(PFN_BROWSE_FOR_FOLDER pfn) { return Swap(g_pfnBrowse, pfn); }

PIDLIST_ABSOLUTE BrowseForFolder(BROWSEINFOW* info)
{
    // Called directly rather than through a chosen pointer: SHBrowseForFolderW is WINAPI, which in
    // a 32-bit build does not match the slot's type.
    return g_pfnBrowse ? g_pfnBrowse(info) : ::SHBrowseForFolderW(info);
}

PFN_SEARCH_NSF SetNsfSearch(PFN_SEARCH_NSF pfn) { return Swap(g_pfnSearch, pfn); }

INT_PTR SearchNsfFiles(CWnd* pParent, CStringList& paths)
{
    return (g_pfnSearch ? g_pfnSearch : &RunSearchDialog)(pParent, paths);
}

PFN_FOLDER_IDENTITY SetFolderIdentityQuery(PFN_FOLDER_IDENTITY pfn) { return Swap(g_pfnFolderIdentity, pfn); }

bool GetFolderIdentity(LPCWSTR folder, CString& identity)
{
    return (g_pfnFolderIdentity ? g_pfnFolderIdentity : &SystemFolderIdentity)(folder, identity);
}

PFN_COLOR_DEPTH SetColorDepthQuery(PFN_COLOR_DEPTH pfn) { return Swap(g_pfnColorDepth, pfn); }

int GetColorDepth(HWND hwnd) { return (g_pfnColorDepth ? g_pfnColorDepth : &SystemColorDepth)(hwnd); }

}  // namespace wizard
