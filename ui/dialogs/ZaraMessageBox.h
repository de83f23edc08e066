#pragma once
// Entry points of the library's message box. Every box goes through one
// replaceable hook, so that tests and headless runs answer boxes without
// showing them.

#include "afxwin.h"

#include <functional>

namespace zara {

// One box as the caller asked for it.
struct MessageBoxRequest {
    HWND hwndOwner;       // active window of the calling thread, may be null
    CString strText;
    CString strCaption;   // the application's name
    UINT nType;           // MB_* flags
    CString strCheckText; // empty: no check box
    int* pnCheckValue;    // receives the check box outcome when a check box is shown
    CString strHeading;   // empty: no heading line
};

// Answers a box: returns the id of the button that closed it (IDOK, ...).
typedef std::function<int(const MessageBoxRequest&)> MessageBoxHook;

// Shows a message box modally over the calling thread's active window with
// the application's name as caption; returns the id of the pressed button.
// The calling thread waits until the box is closed. Text arguments may be
// string resource ids (MAKEINTRESOURCE).
int DAROAfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, LPCTSTR lpszCheckText = nullptr,
                      int* pnCheckValue = nullptr, LPCTSTR lpszHeading = nullptr);

// Replaces the hook (an empty one restores the real box); returns the
// previous hook. Safe to call while other threads show boxes.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Installs a hook for the life of the object and restores the previous one.
class ScopedMessageBoxHook {
public:
    explicit ScopedMessageBoxHook(MessageBoxHook hook) : m_previous(SetMessageBoxHook(std::move(hook))) {}
    ~ScopedMessageBoxHook() { SetMessageBoxHook(std::move(m_previous)); }
    ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
    ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;

private:
    MessageBoxHook m_previous;
};

}  // namespace zara

using zara::DAROAfxMessageBox;
