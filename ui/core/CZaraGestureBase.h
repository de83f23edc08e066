#pragma once
// Mix-in of gesture-aware windows: decodes one WM_GESTURE and calls the
// matching virtual with client coordinates and a ready-made factor or angle.
// A zoom factor and a rotation angle are relative to the previous message
// of the same gesture; a pan goes from the previous point to the current.

#include "afxwin.h"

class CZaraGestureBase {
public:
    CZaraGestureBase();
    virtual ~CZaraGestureBase();
    CZaraGestureBase(const CZaraGestureBase&) = delete;
    CZaraGestureBase& operator=(const CZaraGestureBase&) = delete;

    virtual void OnGestureEventBegin() {}
    virtual void OnGestureEventEnd() {}
    // Each answers TRUE when it handled the gesture.
    virtual BOOL OnGestureEventZoom(const CPoint& ptCenter, double dblZoomFactor) { return FALSE; }
    virtual BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan)
    {
        return FALSE;
    }
    // Angle in radians.
    virtual BOOL OnGestureEventRotate(const CPoint& ptCenter, double dblAngle) { return FALSE; }
    virtual BOOL OnGestureEventTwoFingerTap(const CPoint& ptCenter) { return FALSE; }
    virtual BOOL OnGestureEventPressAndTap(const CPoint& ptPress, long lDelta) { return FALSE; }

    // TRUE: not handled, the window gives the message to its default
    // procedure (which closes the handle); FALSE: handled, handle closed.
    BOOL ProcessGestureEvent(CWnd* pWnd, WPARAM wParam, LPARAM lParam);

protected:
    GESTUREINFO* m_pGestureInfo;
    CPoint m_ptGestureFrom;  // (-1, -1) when no gesture runs
    ULONGLONG m_ullGestureArg;
};
