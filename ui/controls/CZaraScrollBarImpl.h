#pragma once
// The scroll-bar engine: geometry, hit testing, painting through three
// drawing operations, presses with auto-repeat, thumb dragging, and the
// WM_HSCROLL / WM_VSCROLL requests a standard bar sends. An internal engine
// drives one of a window's own bars (points are window-relative, requests go
// to that window with lParam NULL); otherwise the engine is a scroll-bar
// control (client points, requests to its parent with its handle).

#include "afxwin.h"

#include "CZaraLifeline.h"

class CZaraScrollBar;

class CZaraScrollBarImpl {
public:
    enum Part {
        PartNone = 0,
        PartFirstArrow = 1,
        PartSecondArrow = 2,
        PartThumb = 3,
        PartChannelBefore = 4,
        PartChannelAfter = 5,
        PartChannelNoThumb = 6
    };
    enum { TimerFirstDelay = 1111, TimerRepeat = 2222 };
    // Beyond this distance across the bar a dragged thumb snaps back.
    static const int SnapBackDistance = 150;

    explicit CZaraScrollBarImpl(BOOL bInternal = TRUE, BOOL bHorz = FALSE);
    virtual ~CZaraScrollBarImpl();

    virtual void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled);
    virtual void DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                            BOOL bDisabled);
    virtual void FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                                BOOL bDisabled);
    // The control that is this engine, or null.
    virtual CZaraScrollBar* GetScrollBar();

    BOOL GetScrollInfo(CWnd* pWnd, SCROLLINFO* pInfo);
    int GetScrollPos(CWnd* pWnd);
    int SetScrollPos(CWnd* pWnd, int nPos, BOOL bRedraw);
    void Redraw(CWnd* pWnd);
    void DoPaint(CDC* pDC, BOOL bEnabled, const SCROLLINFO& info, CPoint ptOffset);
    CRect CalcThumbRect(BOOL bEnabled, const SCROLLINFO& info) const;
    // A control takes a screen point; an internal bar a window-relative one.
    int HitTest(CWnd* pWnd, CPoint pt);
    // FALSE when the request's handler destroyed the bar or its window.
    BOOL SendScrollCommand(CWnd* pWnd);

    BOOL OnLButtonDown(CWnd* pWnd, int x, int y);
    BOOL OnLButtonDblClk(CWnd* pWnd, int x, int y) { return OnLButtonDown(pWnd, x, y); }
    BOOL OnLButtonUp(CWnd* pWnd, int x, int y);
    BOOL OnMouseMove(CWnd* pWnd, BOOL bButtonDown, int x, int y);
    BOOL OnMouseLeave(CWnd* pWnd);
    BOOL StopTracking(CWnd* pWnd, int x, int y);
    BOOL OnTimer(CWnd* pWnd, UINT_PTR nIDEvent);

    // The scroll position of a thumb that starts nOffset pixels into the
    // span [nChannelStart, nChannelEnd] of its possible starts.
    static int PosFromThumb(int nOffset, int nChannelStart, int nChannelEnd, const SCROLLINFO& info);

    BOOL IsInternal() const { return m_bInternal; }
    BOOL IsHorizontal() const { return m_bHorz; }
    void SetHorizontal(BOOL bHorz) { m_bHorz = bHorz; }
    CRect GetBarRect() const { return m_rectBar; }
    void SetBarRect(const CRect& rect) { m_rectBar = rect; }
    int GetHotPart() const { return m_nHotPart; }
    void SetHotPart(int nPart) { m_nHotPart = nPart; }
    int GetPressedPart() const { return m_nPressedPart; }
    BOOL IsDragging() const { return m_nPressedPart == PartThumb; }
    int GetTrackPos() const { return m_nTrackPos; }
    CRect GetDragThumbRect() const { return m_rectDragThumb; }
    BOOL IsLeaveTracked() const { return m_bLeaveTracked; }
    UINT GetDisabledArrows() const { return m_nDisabledArrows; }
    BOOL HasTimer() const { return m_nFirstDelayTimer != 0 || m_nRepeatTimer != 0; }
    BOOL IsRepeatTimerRunning() const { return m_nRepeatTimer != 0; }
    BOOL IsEngineTimer(UINT_PTR nIDEvent) const;

    // Arrow length of a bar of this orientation (not halved).
    int GetArrowLength() const;
    // The arrow length used for painting and hit testing: halved on a bar
    // shorter than two arrows.
    int GetDrawnArrowLength() const;

    // Seams for the tests: the double-click time and the cursor position.
    static UINT(WINAPI* s_pfnGetDoubleClickTime)();
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT pt);

    BOOL m_bSetPosOnRelease;
    // Tells a request's sender that the handler took the engine with it.
    CZaraLifeline m_lifeline;

protected:
    // The part under a point in the engine's own coordinates.
    int HitTestLocal(CWnd* pWnd, CPoint pt);
    // The window that receives the requests and the lParam they carry.
    HWND GetNotifyWindow(CWnd* pWnd, LPARAM& lParam) const;
    // FALSE when the handler destroyed the bar or its window.
    BOOL SendRequest(CWnd* pWnd, int nCode, int nPos);
    CRect ArrowRect(BOOL bFirst) const;
    CRect ChannelRect() const;
    // Thumb rectangle, or empty where it would overlap an arrow.
    CRect VisibleThumb(BOOL bEnabled, const SCROLLINFO& info) const;
    BOOL IsDropDownList(CWnd* pWnd) const;
    template <class Draw>
    void WithScrollBar(Draw draw);

    BOOL m_bInternal;
    CRect m_rectBar;
    BOOL m_bHorz;
    int m_nHotPart;
    int m_nPressedPart;
    CRect m_rectDragThumb;
    CRect m_rectStartThumb;
    int m_nDragStartX;
    int m_nDragStartY;
    int m_nTrackPos;
    BOOL m_bLeaveTracked;
    UINT m_nDisabledArrows;
    UINT_PTR m_nFirstDelayTimer;
    UINT_PTR m_nRepeatTimer;
    // A handle, not a CWnd*: the window holding the capture may have only a
    // temporary object, which the idle pass frees before the release.
    HWND m_hPrevCapture;
};

// Registered messages of the scroll bars. ZARA_ON_DRAW_SCROLLBAR goes to a
// style-3 bar's owner (wParam the control id, lParam a
// ZaraScrollBarOwnerDraw*); ZARA_REDRAW_SCROLLBAR goes from an internal
// engine to its window (wParam 0 horizontal, 1 vertical, -1 both).
extern const UINT ZARA_ON_DRAW_SCROLLBAR;
extern const UINT ZARA_REDRAW_SCROLLBAR;
