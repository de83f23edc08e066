#pragma once
// The list of months that opens over a calendar's month caption while the
// button is held: seven rows centred on the pressed month, scrolling by
// timer while the pointer is above or below it, faster the farther away.
// On release the calendar moves so that the chosen month takes the place
// of the pressed one. It deletes itself when its window is gone.

#include <afxwin.h>
#include <afxext.h>

class CZaraCalendar;

class CZaraMonthPickerWnd : public CMiniFrameWnd {
public:
    CZaraMonthPickerWnd(CZaraCalendar* pCalendar, int nMonthIndex);
    ~CZaraMonthPickerWnd() override;

    // Opens centred on the point (screen coordinates).
    virtual BOOL Create(int x, int y);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // One month back or forward; limited: never before the minimum date's
    // month, and the last row never after the maximum date's.
    void ScrollBack(BOOL bLimited = TRUE);
    void ScrollForward(BOOL bLimited = TRUE);

    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetHighlightedRow() const { return m_nHighlighted; }
    // Whether the row shows a month of the calendar's allowed dates: only
    // those are painted and taken on release.
    BOOL IsRowOffered(int nRow) const;
    UINT GetTimerInterval() const { return m_nInterval; }

    // Seam for the pointer position the timer reads; NULL restores GetCursorPos.
    typedef BOOL(WINAPI* PFNGETCURSORPOS)(LPPOINT);
    static void SetCursorPosFunction(PFNGETCURSORPOS pfn);

    enum { TIMER_SCROLL = 1, ROWS = 7 };

protected:
    void Close();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    CZaraCalendar* m_pCalendar;
    int m_nFirstMonth;
    int m_nFirstYear;
    int m_nRowHeight;
    int m_nHighlighted;
    int m_nCalendarMonthIndex;
    CString m_strMonthNames[12];
    UINT m_nInterval;
};
