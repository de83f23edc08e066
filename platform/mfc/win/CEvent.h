/*
 * Wraps a Win32 event, passing state changes straight to its handle.
 */
#pragma once
#include "CSyncObject.h"

// An event, auto-reset unless bManualReset.
class CEvent : public CSyncObject {
    DECLARE_DYNAMIC(CEvent)
public:
    // bInitiallyOwn means the event starts signaled.
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE,
                    LPCTSTR lpszName = nullptr, LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // Events have no owner to release, so this just reports success.
    BOOL Unlock() override { return TRUE; }
};
