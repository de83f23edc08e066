/*
 * Finds windows of another process, reads them and acts on them through window messages. A search
 * runs from ShownTopWindows or Descendants through a match function, and the Wait functions repeat
 * it until it succeeds or kWaitMs passes. Clicks and commands are posted, because they may open a
 * modal box that the driver itself must answer next, while texts and queries are sent with a time
 * limit. The usual order is to wait for a dialog, act on it and wait until it is gone, so that the
 * next search cannot find it again. RemoteMemory holds the data for messages whose pointers the
 * other process reads.
 */
#include "DriverWindows.h"

#include "DriverCheck.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>

namespace driver {

namespace {

// Any shown dialog with a control of this id counts as a message box, and its message is read from
// that control.
const int kMessageBoxTextId = 0xFFFF;
const int kFileNameComboId = 0x47C;  // the file-name box of the explorer-style dialogs
const int kFileNameEditId = 0x480;
const int kLookInId = 0x471;
// Limits one sent message; kWaitMs limits a whole wait.
const DWORD kSendMs = 5000;

// Keeps failure apart from the answer: the return value of SendMessageTimeoutW tells whether the
// window replied, and the reply itself arrives in result, so an answer of 0 is valid.
LRESULT SendTimeout(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(hWnd, nMsg, wParam, lParam, SMTO_ABORTIFHUNG, kSendMs, &result))
        Fail(Format(L"window %p did not answer message 0x%x", (void*)hWnd, nMsg));
    return (LRESULT)result;
}

// Carries the filter and the output list through the single LPARAM of EnumWindows; the list
// belongs to the caller.
struct TopSearch {
    DWORD dwProcessId;
    std::vector<HWND>* pWindows;
};

BOOL CALLBACK CollectTop(HWND hWnd, LPARAM lParam)
{
    TopSearch& search = *reinterpret_cast<TopSearch*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    // A process id of 0 turns the process filter off, but hidden windows are still left out.
    if ((search.dwProcessId == 0 || pid == search.dwProcessId) && ::IsWindowVisible(hWnd))
        search.pWindows->push_back(hWnd);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// Adds each child before that child's own children, but not hParent itself. For a parent with A
// (holding A1) and B, the list becomes A, A1, B.
void CollectChildren(HWND hParent, std::vector<HWND>& out)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        out.push_back(h);
        CollectChildren(h, out);
    }
}

// The system's dialog class is shared by message boxes, file dialogs and the folder browser, so
// callers of WaitDialog tell them apart by their controls.
bool IsDialogClass(HWND hWnd) { return ClassOf(hWnd) == L"#32770"; }

// The first shown dialog of the process that matches, waited for.
HWND WaitDialog(DWORD dwProcessId, const std::function<bool(HWND)>& match, const std::wstring& what)
{
    HWND hFound = nullptr;
    // Each try lists the windows afresh, so a dialog that appears late, or gets its controls late,
    // is still found.
    const bool bFound = WaitFor(
        [&] {
            for (HWND h : ShownTopWindows(dwProcessId))
                if (IsDialogClass(h) && match(h)) {
                    hFound = h;
                    return true;
                }
            return false;
        },
        kWaitMs);
    if (!bFound)
        Fail(L"no " + what + L" appeared");
    return hFound;
}

// Memory of another process, for messages that carry a pointer.
class RemoteMemory {
public:
    // The handle is borrowed: it must allow memory operations, reading and writing, and stay open
    // until this object ends.
    RemoteMemory(HANDLE hProcess, SIZE_T cb) : m_hProcess(hProcess)
    {
        m_p = ::VirtualAllocEx(hProcess, nullptr, cb, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!m_p)
            Fail(Format(L"cannot take memory in the other process (error %lu)", ::GetLastError()));
    }
    // MEM_RELEASE needs a size of 0 and frees the whole block.
    ~RemoteMemory() { ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE); }
    // A copy would free the same block twice.
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The address is valid only in the other process: pass it in messages or to Write and Read,
    // but do not dereference it here.
    char* Address(SIZE_T offset = 0) const { return static_cast<char*>(m_p) + offset; }
    void Write(SIZE_T offset, const void* p, SIZE_T cb)
    {
        SIZE_T done = 0;
        // A partial transfer counts as a failure too.
        if (!::WriteProcessMemory(m_hProcess, Address(offset), p, cb, &done) || done != cb)
            Fail(Format(L"cannot write into the other process (error %lu)", ::GetLastError()));
    }
    void Read(SIZE_T offset, void* p, SIZE_T cb) const
    {
        SIZE_T done = 0;
        if (!::ReadProcessMemory(m_hProcess, Address(offset), p, cb, &done) || done != cb)
            Fail(Format(L"cannot read from the other process (error %lu)", ::GetLastError()));
    }

private:
    HANDLE m_hProcess;
    void* m_p;
};

// The text of the tree item the folder browser has selected.
std::wstring SelectedTreeText(HWND hTree, HANDLE hProcess)
{
    // With nothing selected the answer is an empty string, which lets ChooseFolder ask again.
    const HTREEITEM hItem = (HTREEITEM)SendTimeout(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    if (!hItem)
        return std::wstring();
    const int cchText = MAX_PATH;
    // One block serves both parts: the item structure at offset 0 and the text buffer right behind
    // it. The structure is copied byte for byte, so both processes must use the same layout and
    // pointer size.
    RemoteMemory memory(hProcess, sizeof(TVITEMW) + cchText * sizeof(wchar_t));
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    // The tree writes the text in its own process, so this must be the remote address and not a
    // local buffer.
    item.pszText = reinterpret_cast<LPWSTR>(memory.Address(sizeof(TVITEMW)));
    item.cchTextMax = cchText;
    memory.Write(0, &item, sizeof(item));
    SendTimeout(hTree, TVM_GETITEMW, 0, (LPARAM)memory.Address());
    wchar_t szText[cchText] = {};
    // Reads one character less than the buffer holds, so the last one stays zero and the text is
    // always terminated.
    memory.Read(sizeof(TVITEMW), szText, sizeof(szText) - sizeof(wchar_t));
    return szText;
}

void DumpLevel(HWND hParent, int nDepth)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        const RECT rc = ScreenRect(h);
        // The width applies to an empty string and so makes the indentation: depth 3 prints six
        // spaces. Texts are cut to 80 bytes to keep one window on a line.
        std::fprintf(stderr, "%*s%s id %d (%ld,%ld %ldx%ld)%s \"%s\"\n", nDepth * 2, "", Narrow(ClassOf(h)).c_str(),
                     ::GetDlgCtrlID(h), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     ::IsWindowVisible(h) ? "" : " hidden", Narrow(TextOf(h)).substr(0, 80).c_str());
        DumpLevel(h, nDepth + 1);
    }
}

}  // namespace

void DumpTree(HWND hRoot)
{
    std::fprintf(stderr, "window tree of \"%s\":\n", Narrow(TextOf(hRoot)).c_str());
    DumpLevel(hRoot, 1);
}

// For a window that has gone the buffer stays zeroed and the answer is empty, so a comparison with
// a class name just fails.
std::wstring ClassOf(HWND hWnd)
{
    wchar_t sz[256] = {};
    ::GetClassNameW(hWnd, sz, 256);
    return sz;
}

// Unlike SendTimeout this does not fail the scenario, so polling can go on while a window is busy
// or closing. WM_GETTEXT is sent explicitly because GetWindowTextW does not fetch the text of a
// control in another process. At most 4095 characters come back.
std::wstring TextOf(HWND hWnd)
{
    wchar_t sz[4096] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 4096, (LPARAM)sz, SMTO_ABORTIFHUNG, kSendMs, &result);
    return sz;
}

RECT ScreenRect(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

RECT ClientScreenRect(HWND hWnd)
{
    // The rectangle is mapped as two points, its corners; the null target window stands for the
    // screen.
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// With the client area at (150, 120) on the screen and a capture starting at (100, 100), the point
// (10, 5) becomes (60, 25).
POINT SpotIn(HWND hWnd, int x, int y, const RECT& rcCapture)
{
    const RECT rc = ClientScreenRect(hWnd);
    return POINT{rc.left - rcCapture.left + x, rc.top - rcCapture.top + y};
}

std::vector<HWND> ShownTopWindows(DWORD dwProcessId)
{
    std::vector<HWND> windows;
    TopSearch search = {dwProcessId, &windows};
    ::EnumWindows(&CollectTop, (LPARAM)&search);
    return windows;
}

HWND FindTopWindow(DWORD dwProcessId, const std::wstring& title)
{
    for (HWND h : ShownTopWindows(dwProcessId))
        if (TextOf(h) == title)
            return h;
    return nullptr;
}

HWND WaitTopWindow(DWORD dwProcessId, const std::wstring& title)
{
    HWND hFound = nullptr;
    if (!WaitFor([&] { return (hFound = FindTopWindow(dwProcessId, title)) != nullptr; }, kWaitMs))
        Fail(L"no window \"" + title + L"\" appeared");
    return hFound;
}

std::vector<HWND> Descendants(HWND hRoot)
{
    std::vector<HWND> out;
    CollectChildren(hRoot, out);
    return out;
}

// Takes the first match in the order of CollectChildren; hRoot itself is not tested.
HWND FindDescendant(HWND hRoot, const std::function<bool(HWND)>& match)
{
    for (HWND h : Descendants(hRoot))
        if (match(h))
            return h;
    return nullptr;
}

// GetDlgItem looks only at direct children, so the window found is the control's immediate parent.
HWND FindShownHolderOf(HWND hRoot, int nControlId)
{
    return FindDescendant(hRoot, [&](HWND h) { return ::IsWindowVisible(h) && ::GetDlgItem(h, nControlId); });
}

HWND ControlOrFail(HWND hDialog, int nId, const std::wstring& what)
{
    HWND h = ::GetDlgItem(hDialog, nId);
    if (!h)
        Fail(Format(L"no control %d (%ls)", nId, what.c_str()));
    return h;
}

// The notification goes straight to the dialog without mouse input. Sending it instead would block
// until the handler returns, which for a modal box is after its answer.
void Click(HWND hDialog, int nId, const std::wstring& what)
{
    HWND hButton = ControlOrFail(hDialog, nId, what);
    // A posted WM_COMMAND would reach the dialog even with the button disabled, so the state is
    // checked first.
    if (!WaitFor([&] { return ::IsWindowVisible(hButton) && ::IsWindowEnabled(hButton); }, kWaitMs))
        Fail(L"the button " + what + L" stays hidden or disabled");
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)hButton);
}

// The input goes to whatever window lies under the point, so hWnd must not be covered there.
void ClickAt(HWND hWnd, POINT ptClient)
{
    POINT pt = ptClient;
    ::ClientToScreen(hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    // The events carry no position and act where the cursor is, which is why it is moved first.
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (::SendInput(2, clicks, sizeof(INPUT)) != 2)
        Fail(Format(L"the click at (%ld, %ld) was not taken", pt.x, pt.y));
}

// A zero high word and a zero lParam mark the command as coming from a menu, not a control.
void Command(HWND hFrame, UINT nId) { ::PostMessageW(hFrame, WM_COMMAND, MAKEWPARAM(nId, 0), 0); }

// The system carries the WM_SETTEXT string across processes itself, so no RemoteMemory is needed.
void SetText(HWND hWnd, const std::wstring& text) { SendTimeout(hWnd, WM_SETTEXT, 0, (LPARAM)text.c_str()); }

void WaitText(HWND hWnd, const std::wstring& text, const std::wstring& what)
{
    if (!WaitFor([&] { return TextOf(hWnd) == text; }, kWaitMs))
        Fail(what + L" reads \"" + TextOf(hWnd) + L"\", not \"" + text + L"\"");
}

void WaitEnabled(HWND hWnd, bool bEnabled, const std::wstring& what)
{
    if (!WaitFor([&] { return (::IsWindowEnabled(hWnd) != FALSE) == bEnabled; }, kWaitMs))
        Fail(what + (bEnabled ? L" stays disabled" : L" stays enabled"));
}

void WaitGone(HWND hWnd, const std::wstring& what)
{
    // A hidden window counts as gone even if it is not destroyed yet.
    if (!WaitFor([&] { return !::IsWindow(hWnd) || !::IsWindowVisible(hWnd); }, kWaitMs))
        Fail(what + L" does not close");
}

MessageBoxSeen WaitMessageBox(DWORD dwProcessId, const std::wstring& what)
{
    MessageBoxSeen box;
    box.hWnd = WaitDialog(
        dwProcessId, [](HWND h) { return ::GetDlgItem(h, kMessageBoxTextId) != nullptr; }, L"message box: " + what);
    // Copied now, since the texts are still needed for checks and failure messages when the box
    // has closed.
    box.caption = TextOf(box.hWnd);
    box.text = TextOf(::GetDlgItem(box.hWnd, kMessageBoxTextId));
    return box;
}

void AnswerMessageBox(const MessageBoxSeen& box, int nButton)
{
    HWND hButton = ::GetDlgItem(box.hWnd, nButton);
    if (!hButton)
        Fail(Format(L"the message box \"%ls\" has no button %d", box.text.c_str(), nButton));
    ::PostMessageW(box.hWnd, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), (LPARAM)hButton);
    // Without this wait the next WaitMessageBox could find the same box again.
    WaitGone(box.hWnd, L"the message box \"" + box.text + L"\"");
}

void ExpectMessageBox(DWORD dwProcessId, const std::wstring& caption, const std::wstring& text, int nButton)
{
    const MessageBoxSeen box = WaitMessageBox(dwProcessId, L"\"" + text + L"\"");
    CheckText(box.caption, caption, L"message box caption");
    CheckText(box.text, text, L"message box text");
    AnswerMessageBox(box, nButton);
}

HWND WaitFileDialog(DWORD dwProcessId, const std::wstring& title)
{
    HWND hFound = WaitDialog(
        dwProcessId,
        [](HWND h) { return ::GetDlgItem(h, kFileNameComboId) || ::GetDlgItem(h, kFileNameEditId); },
        L"file dialog (" + title + L")");
    // An empty title skips the check.
    if (!title.empty())
        CheckText(TextOf(hFound), title, L"file dialog title");
    return hFound;
}

void ChooseFiles(HWND hDialog, const std::wstring& folder, const std::vector<std::wstring>& names)
{
    HWND hName = ::GetDlgItem(hDialog, kFileNameComboId);
    if (!hName)
        hName = ::GetDlgItem(hDialog, kFileNameEditId);
    // The explorer-style box is a combo box around an edit: the edit takes the text.
    if (HWND hEdit = FindDescendant(hName, [](HWND h) { return ClassOf(h) == L"Edit"; }))
        hName = hEdit;
    // The dialog opens in the program's current folder; another one is opened
    // by typing it as the name, and the "Look in" box then names it.
    HWND hLookIn = ControlOrFail(hDialog, kLookInId, L"the file dialog's Look in box");
    // Only the last part is compared, as the box shows just that: "in" for "C:\work\in". The
    // folder must come without a trailing backslash, which would leave an empty name.
    const std::wstring folderName = folder.substr(folder.find_last_of(L'\\') + 1);
    if (TextOf(hLookIn) != folderName) {
        SetText(hName, folder);
        ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDialog, IDOK));
        // The names typed below are looked up in the folder shown, so they must wait for the
        // change.
        if (!WaitFor([&] { return TextOf(hLookIn) == folderName; }, kWaitMs)) {
            DumpTree(hDialog);
            Fail(L"the file dialog did not open the folder " + folder);
        }
    }
    std::wstring text;
    // A single name goes as it is; a.nsf and b.nsf become "a.nsf" "b.nsf", each quoted and parted
    // by a space.
    if (names.size() == 1)
        text = names[0];
    else
        for (const std::wstring& name : names)
            text += (text.empty() ? L"\"" : L" \"") + name + L"\"";
    SetText(hName, text);
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDialog, IDOK));
    WaitGone(hDialog, L"the file dialog");
}

HWND WaitFolderBrowser(DWORD dwProcessId, const std::wstring& title)
{
    HWND hFound = WaitDialog(
        dwProcessId,
        [](HWND h) { return FindDescendant(h, [](HWND c) { return ClassOf(c) == L"SysTreeView32"; }) != nullptr; },
        L"folder browser (" + title + L")");
    if (!title.empty()) {
        // The browser shows this title in a control inside the dialog and not as its caption, so
        // the descendants are searched.
        const bool bTitled = FindDescendant(hFound, [&](HWND c) { return TextOf(c) == title; }) != nullptr;
        Check(bTitled, L"the folder browser shows the title \"" + title + L"\"");
    }
    return hFound;
}

// hProcess must be the process that owns the browser, with the access RemoteMemory needs.
void ChooseFolder(HWND hBrowser, HANDLE hProcess, const std::wstring& folder)
{
    HWND hTree = FindDescendant(hBrowser, [](HWND h) { return ClassOf(h) == L"SysTreeView32"; });
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
    // Counts the terminating zero, since the browser reads the path as a zero-ended string.
    const SIZE_T cbPath = (folder.size() + 1) * sizeof(wchar_t);
    RemoteMemory path(hProcess, cbPath);
    path.Write(0, folder.c_str(), cbPath);
    // The browser may still be settling its first selection: asked again
    // until the tree shows the folder.
    const bool bSelected = WaitFor(
        [&] {
            // TRUE says that lParam is a path and not an item id list.
            SendTimeout(hBrowser, BFFM_SETSELECTIONW, TRUE, (LPARAM)path.Address());
            // The tree labels an item with the folder's own name, so the last part of the path is
            // compared.
            return SelectedTreeText(hTree, hProcess) == name;
        },
        kWaitMs);
    if (!bSelected)
        Fail(L"the folder browser does not select " + folder + L" (it shows \"" + SelectedTreeText(hTree, hProcess) +
             L"\")");
    HWND hOk = ControlOrFail(hBrowser, IDOK, L"the folder browser's OK");
    WaitEnabled(hOk, true, L"the folder browser's OK");
    ::PostMessageW(hBrowser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)hOk);
    WaitGone(hBrowser, L"the folder browser");
}

}  // namespace driver
