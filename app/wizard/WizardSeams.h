#pragma once
// What the wizard asks of the system or of the user where a test must
// answer instead: the shell's open verb, the folder picker, the search for
// files, the identity of a folder and the screen's colour depth. Each
// setter returns the previous function; null restores the system's.

#include <afxwin.h>
#include <shlobj.h>

namespace wizard {

// ShellExecute with SW_SHOWNORMAL; the answer is the shell's instance value.
typedef HINSTANCE (*PFN_SHELL_LAUNCH)(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                      LPCWSTR directory);
PFN_SHELL_LAUNCH SetShellLauncher(PFN_SHELL_LAUNCH pfn);
HINSTANCE ShellLaunch(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters = nullptr,
                      LPCWSTR directory = nullptr);

// SHBrowseForFolderW: the chosen item list (freed by the caller with
// CoTaskMemFree) or null when cancelled.
typedef PIDLIST_ABSOLUTE (*PFN_BROWSE_FOR_FOLDER)(BROWSEINFOW* info);
PFN_BROWSE_FOR_FOLDER SetFolderPicker(PFN_BROWSE_FOR_FOLDER pfn);
PIDLIST_ABSOLUTE BrowseForFolder(BROWSEINFOW* info);

// The source page's search for .nsf files, run as a modal dialog over
// pParent: the dialog's answer and, on IDOK, the paths chosen.
typedef INT_PTR (*PFN_SEARCH_NSF)(CWnd* pParent, CStringList& paths);
PFN_SEARCH_NSF SetNsfSearch(PFN_SEARCH_NSF pfn);
INT_PTR SearchNsfFiles(CWnd* pParent, CStringList& paths);

// What tells a folder apart from every other one on the machine, whatever
// path reaches it (through a junction or a link): the volume's serial number
// and the folder's file index, or its final path where the volume gives no
// index. False when the folder cannot be opened. Called on the search's
// worker thread.
typedef bool (*PFN_FOLDER_IDENTITY)(LPCWSTR folder, CString& identity);
PFN_FOLDER_IDENTITY SetFolderIdentityQuery(PFN_FOLDER_IDENTITY pfn);
bool GetFolderIdentity(LPCWSTR folder, CString& identity);

// Bits per pixel of a client device context of the window.
typedef int (*PFN_COLOR_DEPTH)(HWND hwnd);
PFN_COLOR_DEPTH SetColorDepthQuery(PFN_COLOR_DEPTH pfn);
int GetColorDepth(HWND hwnd);

}  // namespace wizard
