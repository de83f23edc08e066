// A window of the driver's own for its self-test: a coloured band, a
// question box, an open dialog with multiple selection and a folder
// browser; the answer of each shows in a static control.
#include "Scenarios.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>

namespace driver {

namespace {

// The first three are the command ids SampleProc acts on; the last is the static control that
// ShowAnswer writes to.
const int kAskId = 100, kOpenId = 101, kFolderId = 102, kAnswerId = 200;

void ShowAnswer(HWND hWnd, const std::wstring& text) { ::SetDlgItemTextW(hWnd, kAnswerId, text.c_str()); }

void OnAsk(HWND hWnd)
{
    // The box runs its own message loop and returns only after the answer, so a click sent to this
    // window, rather than posted, would wait just as long.
    const int n = ::MessageBoxW(hWnd, L"Go on?", L"Confirmation", MB_YESNO);
    ShowAnswer(hWnd, n == IDYES ? L"yes" : n == IDNO ? L"no" : L"other");
}

void OnOpen(HWND hWnd)
{
    // Roomy, because a multiple selection returns all its names in this one buffer.
    std::wstring buffer(65536, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hWnd;
    // Pairs of label and pattern; the literal's own ending zero supplies the second zero that
    // closes the list.
    ofn.lpstrFilter = L"*.nsf\0*.nsf;\0";
    ofn.lpstrFile = &buffer[0];
    // Counted in characters, not bytes.
    ofn.nMaxFile = (DWORD)buffer.size();
    // The explorer style separates multiple names with zeros, which the loop below relies on.
    ofn.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    if (!::GetOpenFileNameW(&ofn)) {
        ShowAnswer(hWnd, L"cancelled");
        return;
    }
    // Folder, then the names, each ended by a zero; shown joined by "|".
    std::wstring text;
    // An empty string ends the list. Two files chosen in C:\t show as "C:\t|a.nsf|b.nsf"; a single
    // file comes as one full path without a bar.
    for (const wchar_t* p = buffer.c_str(); *p; p += wcslen(p) + 1)
        text += (text.empty() ? L"" : L"|") + std::wstring(p);
    ShowAnswer(hWnd, text);
}

void OnFolder(HWND hWnd)
{
    wchar_t szName[MAX_PATH] = {};
    BROWSEINFOW bi = {};
    bi.hwndOwner = hWnd;
    bi.pszDisplayName = szName;
    bi.lpszTitle = L"Select The Target Folder";
    bi.ulFlags = BIF_DONTGOBELOWDOMAIN;
    ::CoInitialize(nullptr);
    // The shell dialog needs COM on this thread, hence the calls around it. The item list returned
    // is the caller's to free, and null means nothing was chosen.
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    wchar_t szPath[MAX_PATH] = {};
    // An item without a file system path also shows as cancelled.
    if (pidl && ::SHGetPathFromIDListW(pidl, szPath))
        ShowAnswer(hWnd, szPath);
    else
        ShowAnswer(hWnd, L"cancelled");
    if (pidl)
        ::CoTaskMemFree(pidl);
    ::CoUninitialize();
}

LRESULT CALLBACK SampleProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    // The controls are created with the window, so they are in place before any command can
    // arrive.
    case WM_CREATE:
        ::CreateWindowW(L"BUTTON", L"Ask", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, hWnd, (HMENU)kAskId, nullptr, nullptr);
        ::CreateWindowW(L"BUTTON", L"Open", WS_CHILD | WS_VISIBLE, 100, 10, 80, 24, hWnd, (HMENU)kOpenId, nullptr, nullptr);
        ::CreateWindowW(L"BUTTON", L"Folder", WS_CHILD | WS_VISIBLE, 190, 10, 80, 24, hWnd, (HMENU)kFolderId, nullptr,
                        nullptr);
        ::CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 40, 380, 40, hWnd, (HMENU)kAnswerId, nullptr, nullptr);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(hWnd, &ps);
        HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 128, 192));
        // The band lies below the answer control, which ends at y 80, so the two do not overlap.
        // Right and bottom are exclusive, which makes it 100 by 50 pixels.
        const RECT rc = {10, 100, 110, 150};
        ::FillRect(hdc, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kAskId: OnAsk(hWnd); return 0;
        case kOpenId: OnOpen(hWnd); return 0;
        case kFolderId: OnFolder(hWnd); return 0;
        }
        // Other commands go on to the default handling.
        break;
    // Ends the message loop in RunSampleWindow, and with it the program's run of this window.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

}  // namespace

int RunSampleWindow()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &SampleProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // The added 1 is how a window class takes a system colour in place of a brush; it keeps colour
    // 0 apart from null.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"ArdmoorDriverSample";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowW(wc.lpszClassName, L"Driver Sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420,
                                220, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hWnd)
        return 1;
    MSG msg;
    // Stops at 0, the quit message, and also at -1, an error, which a plain test for non-zero
    // would loop on.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace driver
