#pragma once
// Taken on the stack before a call out; answers afterwards whether the
// object it watches still stands (see CZaraLifeline).
//
// On a window: what it keeps is the handle and the object, never anything
// read through the object after the call. The window stands while the
// handle is a window and still belongs to that same object; a handle reused
// by a new window of another object does not count. A window met through a
// passing object (CWnd::FromHandle) is watched by its handle alone. A window with no handle
// at the start has nothing to watch: only its lifeline, if it has one, tells.
// On a lifeline: the object stands until its lifeline's destructor runs.
// Checks nest freely; each one unhooks itself when it goes out of scope.

#include "afxwin.h"

class CZaraLifeline;

class CZaraAliveCheck {
public:
    explicit CZaraAliveCheck(const CWnd* pWnd);
    explicit CZaraAliveCheck(CZaraLifeline& lifeline);
    // A window that also keeps a lifeline: gone when either says so.
    CZaraAliveCheck(const CWnd* pWnd, CZaraLifeline& lifeline);
    ~CZaraAliveCheck();
    CZaraAliveCheck(const CZaraAliveCheck&) = delete;
    CZaraAliveCheck& operator=(const CZaraAliveCheck&) = delete;

    BOOL IsAlive() const;
    BOOL IsGone() const { return !IsAlive(); }

private:
    friend class CZaraLifeline;
    void Hook(CZaraLifeline& lifeline);
    void NoteHandleOnly();

    const CWnd* m_pWnd = nullptr;
    HWND m_hWnd = nullptr;
    CZaraLifeline* m_pLifeline = nullptr;
    CZaraAliveCheck* m_pNext = nullptr;
    CZaraAliveCheck* m_pPrev = nullptr;
    bool m_bGone = false;
    bool m_bHandleOnly = false;
};
