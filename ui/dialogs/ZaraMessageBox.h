#pragma once
// Entry points of the library's message box. Every box goes through one
// replaceable hook, so that tests and headless runs answer boxes without
// showing them.

#include "afxwin.h"
#include "CZaraMessageBoxParams.h"

#include <functional>

namespace zara {

// One box as the caller asked for it: enough for a hook to answer any of
// the entry points.
struct MessageBoxRequest {
    HWND hwndOwner = nullptr;    // the given owner, or the calling thread's active window
    CString strText;
    CString strCaption;          // the application's name unless given
    UINT nType = 0;              // MB_* flags
    CString strCheckText;        // empty: no check box
    int* pnCheckValue = nullptr; // receives the check box outcome when a check box is shown
    CString strHeading;          // empty: no heading line
    WORD wLanguageId = 0;        // language of string lookups
    const CZaraMessageBoxParams* pParams = nullptr;  // the whole record (custom buttons, fonts, ...)
};

// Answers a box: returns the id of the button that closed it (IDOK, ...).
typedef std::function<int(const MessageBoxRequest&)> MessageBoxHook;

// Shows a message box modally and returns the id of the pressed button;
// the calling thread waits until the box is closed. Text arguments may be
// string resource ids (MAKEINTRESOURCE). A check box is shown only with
// both its text and a value, which starts it and receives 0 (unchecked) or
// the closing button's id.
int DAROMessageBox(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK,
                   LPCTSTR lpszCheckText = nullptr, int* pnCheckValue = nullptr, LPCTSTR lpszHeading = nullptr);
// Over the calling thread's active window, with the application's name as caption.
int DAROAfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, LPCTSTR lpszCheckText = nullptr,
                      int* pnCheckValue = nullptr, LPCTSTR lpszHeading = nullptr);
int DAROMessageBoxIndirect(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType, WORD wLanguageId,
                           LPCTSTR lpszCheckText = nullptr, int* pnCheckValue = nullptr,
                           LPCTSTR lpszHeading = nullptr);
int DAROMessageBoxFromParams(const CZaraMessageBoxParams* pParams);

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
using zara::DAROMessageBox;
using zara::DAROMessageBoxFromParams;
using zara::DAROMessageBoxIndirect;
