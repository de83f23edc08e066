#include "GdiplusStartupHelper.h"

namespace {

// The global clean-up stops GDI+ from the global data's destructor, and
// resources may let go of their objects later still: the count and its lock
// are never destroyed (the process's end takes them).
struct StartCount {
    CRITICAL_SECTION cs;
    int nCount;
    StartCount() : nCount(0) { ::InitializeCriticalSection(&cs); }
    void Add(int nDelta)
    {
        ::EnterCriticalSection(&cs);
        if (nDelta > 0 || nCount > 0)
            nCount += nDelta;
        ::LeaveCriticalSection(&cs);
    }
};

StartCount& Count()
{
    static StartCount* s_pCount = new StartCount;
    return *s_pCount;
}

// Made at static initialisation, so that its first use is not on another thread.
const StartCount& s_countAtStart = Count();

}  // namespace

GdiplusStartupHelper::GdiplusStartupHelper() : m_token(0), m_notificationToken(0)
{
    m_input.GdiplusVersion = 1;
    m_input.DebugEventCallback = NULL;
    m_input.SuppressBackgroundThread = FALSE;
    m_input.SuppressExternalCodecs = FALSE;
    m_output.NotificationHook = NULL;
    m_output.NotificationUnhook = NULL;
}

GdiplusStartupHelper& GdiplusStartupHelper::Instance()
{
    // Kept for the same reason as the count.
    static GdiplusStartupHelper* s_pHelper = new GdiplusStartupHelper;
    return *s_pHelper;
}

int GdiplusStartupHelper::GetStartCount()
{
    StartCount& count = Count();
    ::EnterCriticalSection(&count.cs);
    const int n = count.nCount;
    ::LeaveCriticalSection(&count.cs);
    return n;
}

BOOL GdiplusStartupHelper::Start(BOOL bNoBackgroundThread)
{
    if (m_token != 0)
        return TRUE;
    if (bNoBackgroundThread)
        m_input.SuppressBackgroundThread = TRUE;
    if (Gdiplus::GdiplusStartup(&m_token, &m_input, &m_output) != Gdiplus::Ok) {
        m_token = 0;
        return FALSE;
    }
    if (bNoBackgroundThread && m_output.NotificationHook != NULL)
        m_output.NotificationHook(&m_notificationToken);
    Count().Add(1);
    return TRUE;
}

void GdiplusStartupHelper::Stop()
{
    if (m_token != 0) {
        if (m_notificationToken != 0 && m_output.NotificationUnhook != NULL)
            m_output.NotificationUnhook(m_notificationToken);
        Gdiplus::GdiplusShutdown(m_token);
        Count().Add(-1);
    }
    m_token = 0;
    m_notificationToken = 0;
}
