#pragma once
// The process's GDI+ start-up: one record, started by the first GDI+
// graphics manager and stopped by the library's global clean-up. The start
// count, guarded by a critical section of its own, tells the managers
// whether GDI+ can be used.

#include <windows.h>

#include <gdiplus.h>

class GdiplusStartupHelper {
public:
    GdiplusStartupHelper();
    // GDI+ stays started until Stop: nothing is done at exit.
    ~GdiplusStartupHelper() {}
    GdiplusStartupHelper(const GdiplusStartupHelper&) = delete;
    GdiplusStartupHelper& operator=(const GdiplusStartupHelper&) = delete;

    // TRUE when started (now or before); without a background thread the
    // caller's message loop runs GDI+'s notifications.
    BOOL Start(BOOL bNoBackgroundThread);
    void Stop();
    BOOL IsStarted() const { return m_token != 0; }

    // The process's record and its start count (0 or 1).
    static GdiplusStartupHelper& Instance();
    static int GetStartCount();

private:
    Gdiplus::GdiplusStartupInput m_input;
    Gdiplus::GdiplusStartupOutput m_output;
    ULONG_PTR m_token;
    ULONG_PTR m_notificationToken;
};
