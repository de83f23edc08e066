#pragma once
// Windows of another process, found by class, id and title, and driven with
// real window messages: button clicks, texts, message boxes, the system's
// open and save dialogs and its folder browser.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

std::wstring ClassOf(HWND hWnd);
std::wstring TextOf(HWND hWnd);
RECT ScreenRect(HWND hWnd);
// The client area in screen coordinates.
RECT ClientScreenRect(HWND hWnd);

// A point of the window's client area in the coordinates of a capture of
// the screen rectangle.
POINT SpotIn(HWND hWnd, int x, int y, const RECT& rcCapture);

// Prints the window tree below a window (class, id, rectangle, shown, text).
void DumpTree(HWND hRoot);

// Shown top-level windows of a process (0: of every process).
std::vector<HWND> ShownTopWindows(DWORD dwProcessId);
// The first shown top-level window with this title, or null.
HWND FindTopWindow(DWORD dwProcessId, const std::wstring& title);
HWND WaitTopWindow(DWORD dwProcessId, const std::wstring& title);

// Every descendant of a window, depth first, in z order.
std::vector<HWND> Descendants(HWND hRoot);
HWND FindDescendant(HWND hRoot, const std::function<bool(HWND)>& match);
// A shown child (or deeper) window holding a child control of the id.
HWND FindShownHolderOf(HWND hRoot, int nControlId);
// A direct child of the id, or failure.
HWND ControlOrFail(HWND hDialog, int nId, const std::wstring& what);

// Posts the button's click to its dialog; it must be shown and enabled.
void Click(HWND hDialog, int nId, const std::wstring& what);
// A real mouse click (the cursor moved there) at a point of the window's
// client area, for controls that read the button state themselves.
void ClickAt(HWND hWnd, POINT ptClient);
// Posts a menu or toolbar command to a frame.
void Command(HWND hFrame, UINT nId);
void SetText(HWND hWnd, const std::wstring& text);
// Waits until the control's text reads as given.
void WaitText(HWND hWnd, const std::wstring& text, const std::wstring& what);
void WaitEnabled(HWND hWnd, bool bEnabled, const std::wstring& what);
void WaitGone(HWND hWnd, const std::wstring& what);

struct MessageBoxSeen {
    HWND hWnd = nullptr;
    std::wstring caption;
    std::wstring text;
};
// The next message box of the process (a dialog with the box's text control).
MessageBoxSeen WaitMessageBox(DWORD dwProcessId, const std::wstring& what);
void AnswerMessageBox(const MessageBoxSeen& box, int nButton);
// Waits for the box, checks its caption and text, answers it.
void ExpectMessageBox(DWORD dwProcessId, const std::wstring& caption, const std::wstring& text, int nButton);

// The system's open or save dialog of the process.
HWND WaitFileDialog(DWORD dwProcessId, const std::wstring& title);
// Opens the folder in the dialog, then picks the names in it (several names
// go quoted, as a multiple selection). The dialog must close.
void ChooseFiles(HWND hDialog, const std::wstring& folder, const std::vector<std::wstring>& names);

// The system's folder browser of the process; picks the folder through the
// browser's own selection message (the text is put into the process first)
// and confirms it.
HWND WaitFolderBrowser(DWORD dwProcessId, const std::wstring& title);
void ChooseFolder(HWND hBrowser, HANDLE hProcess, const std::wstring& folder);

}  // namespace driver
