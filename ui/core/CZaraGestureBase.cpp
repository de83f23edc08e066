/*
 * Decodes one gesture message, calls the matching virtual and remembers its point and argument for
 * comparison with the next message. The return value decides who closes the gesture handle: TRUE
 * leaves it to the window's default procedure, FALSE means it was closed here. Handlers may
 * destroy the window and this object, so members are read after a handler only once alive confirms
 * that the window still exists.
 */
#include "CZaraGestureBase.h"

#include "CZaraAliveCheck.h"
#include "CZaraGestureManager.h"

CZaraGestureBase::CZaraGestureBase() : m_pGestureInfo(nullptr), m_ptGestureFrom(-1, -1), m_ullGestureArg(0) {}

CZaraGestureBase::~CZaraGestureBase() { delete m_pGestureInfo; }

BOOL CZaraGestureBase::ProcessGestureEvent(CWnd* pWnd, WPARAM, LPARAM lParam)
{
    if (pWnd == nullptr || g_gestureManager.IsLegacyGestures(pWnd->GetSafeHwnd()))
        return TRUE;
    if (m_pGestureInfo == nullptr)
        m_pGestureInfo = new GESTUREINFO;
    // The record is reused between messages, so it is cleared first; cbSize must be set before the
    // query.
    memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
    m_pGestureInfo->cbSize = sizeof(GESTUREINFO);

    HGESTUREINFO hGestureInfo = (HGESTUREINFO)lParam;
    if (!g_gestureManager.GetGestureInfo(hGestureInfo, m_pGestureInfo)) {
        memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
        return TRUE;
    }

    CPoint pt(m_pGestureInfo->ptsLocation.x, m_pGestureInfo->ptsLocation.y);
    pWnd->ScreenToClient(&pt);
    const ULONGLONG ullArgument = m_pGestureInfo->ullArguments;
    BOOL bHandled = FALSE;
    // The handlers below may close the window, and this object with it (the
    // object is the window, or goes with it). A window gone counts as
    // handled: its default procedure is not asked.
    CZaraAliveCheck alive(pWnd);
    // Uses only locals and the global manager, because this object may already be deleted.
    const auto handledWhenGone = [&] {
        g_gestureManager.CloseGestureInfoHandle(hGestureInfo);
        return FALSE;
    };

    switch (m_pGestureInfo->dwID) {
    case GID_BEGIN:
        // Not handled here: the default procedure still needs the handle.
        m_ptGestureFrom = pt;
        m_ullGestureArg = ullArgument;
        OnGestureEventBegin();
        return alive.IsGone() ? handledWhenGone() : TRUE;

    case GID_END:
        m_ptGestureFrom = CPoint(-1, -1);
        m_ullGestureArg = 0;
        memset(m_pGestureInfo, 0, sizeof(GESTUREINFO));
        OnGestureEventEnd();
        return alive.IsGone() ? handledWhenGone() : TRUE;

    case GID_ZOOM:
        // The distance is the argument's low half; the high half says nothing.
        if ((DWORD)m_ullGestureArg != 0) {
            // Finger distances of 200 and then 300 give a factor of 1.5. A stored distance of zero
            // skips the handler and avoids the division.
            const double dblFactor = (double)(int)(DWORD)ullArgument / (double)(int)(DWORD)m_ullGestureArg;
            bHandled = OnGestureEventZoom(pt, dblFactor);
        }
        break;

    case GID_PAN: {
        if (m_pGestureInfo->dwFlags & GF_BEGIN)
            g_gestureManager.BeginPanningFeedback(pWnd->GetSafeHwnd());
        else if (m_pGestureInfo->dwFlags & GF_END)
            g_gestureManager.EndPanningFeedback(pWnd->GetSafeHwnd(), TRUE);
        CSize sizeOverPan(0, 0);
        bHandled = OnGestureEventPan(m_ptGestureFrom, pt, sizeOverPan);
        // Checked before the feedback call because both pWnd and m_pGestureInfo are used there.
        if (alive.IsGone())
            return handledWhenGone();
        if (sizeOverPan != CSize(0, 0))
            g_gestureManager.UpdatePanningFeedback(pWnd->GetSafeHwnd(), sizeOverPan.cx, sizeOverPan.cy,
                                                   (m_pGestureInfo->dwFlags & GF_INERTIA) != 0);
        break;
    }

    case GID_ROTATE:
        // The first message of a rotation only stores its argument as the base for the next one.
        if (!(m_pGestureInfo->dwFlags & GF_BEGIN)) {
            const double dblAngle =
                (double)((m_ullGestureArg - ullArgument) & 0xFFFF) / 65535.0 * 4.0 * 3.14159265 - 6.2831853;
            bHandled = OnGestureEventRotate(pt, dblAngle);
        }
        break;

    case GID_TWOFINGERTAP:
        bHandled = OnGestureEventTwoFingerTap(pt);
        break;

    case GID_PRESSANDTAP:
        bHandled = OnGestureEventPressAndTap(pt, (long)(DWORD)ullArgument);
        break;

    default:
        break;
    }

    if (alive.IsGone())
        return handledWhenGone();
    // Stored after the handler ran, so a pan handler receives the previous point as its start.
    m_ptGestureFrom = pt;
    m_ullGestureArg = ullArgument;
    if (!bHandled)
        return TRUE;
    g_gestureManager.CloseGestureInfoHandle(hGestureInfo);
    return FALSE;
}
