// The planner control's window messages: what it does itself before or
// after its current view, its double-buffered painting, the appointment
// tool tips and its accessibility answers.
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraGlobalData.h"
#include "CZaraPlannerManagerView.h"
#include "CZaraPlannerView.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"

#include <oleacc.h>
#include <utility>

namespace {

// Routes window messages to m_pCurrentView and keeps the state that outlives one message: mouse
// capture, drag and drop, and the tool tip count. A left press the view accepts starts a capture,
// moves update its current point and may turn it into a drag, and release or cancel ends the drag
// first and the capture second. Calls that reach the owner may destroy the planner, so several
// handlers hold a CZaraAliveCheck on the stack and return once it reports the object gone. Tool
// tip areas are registered ahead and their text is fetched on demand, while accessibility answers
// come from the view or the first selected appointment.
const UINT_PTR kNowTimerID = 1974;

// A tool tip request receives a bare pointer, so the text must outlive the handler that answers
// it. The static string holds it until the next answer replaces it.
CString& LastToolTipText()
{
    static CString s_strText;
    return s_strText;
}

// CHILDID_SELF is 0, so a variant counts as the control itself only when it is a VT_I4 holding 0.
// The accessibility methods treat other values as a child.
BOOL IsSelf(const VARIANT& varChild)
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}

}  // namespace

// The three hit tests answer in the codes of the current view, and 0 stands for no hit while there
// is no view.
int CZaraPlannerManagerCtrl::HitTest(const CPoint& point)
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTest(point) : 0;
}

int CZaraPlannerManagerCtrl::HitTestArea(const CPoint& point)
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTestArea(point) : 0;
}

int CZaraPlannerManagerCtrl::HitTestAppointment(const CPoint& point)
{
    return m_pCurrentView != nullptr ? m_pCurrentView->HitTestAppointment(point) : 0;
}

// ---- painting

void CZaraPlannerManagerCtrl::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

// Returning TRUE tells Windows the background is dealt with. OnDraw() copies a finished picture to
// the window, so erasing first would only cause flicker.
BOOL CZaraPlannerManagerCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// WM_PRINTCLIENT brings the target device context in wParam, so the same drawing path serves a
// caller that wants the client area in its own context.
LRESULT CZaraPlannerManagerCtrl::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) != 0)
        OnDraw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

void CZaraPlannerManagerCtrl::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_pCurrentView == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    // The scroll bars are not painted over.
    CRect rect = rectClient;
    // The view's rectangle ends where the scroll bars begin, so both the buffer and the final copy
    // leave the bars alone.
    rect.right = m_pCurrentView->rectClient.right;
    rect.bottom = m_pCurrentView->rectClient.bottom;

    CDC dcMem;
    CBitmap bmp;
    CDC* pDraw = pDC;
    CBitmap* pOldBitmap = nullptr;
    // If either the memory context or the bitmap can't be created, pDraw stays on pDC and the
    // planner is painted directly, without buffering.
    if (dcMem.CreateCompatibleDC(pDC) && bmp.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height())) {
        pOldBitmap = dcMem.SelectObject(&bmp);
        // Moves the logical origin so that the views can draw in client coordinates: the point
        // (rect.left, rect.top) lands on pixel (0, 0) of the bitmap. The copy below relies on this
        // when it names the same point as its source.
        dcMem.SetWindowOrg(rect.left, rect.top);
        pDraw = &dcMem;
    }
    pDraw->SetBkMode(TRANSPARENT);
    const HGDIOBJ hOldFont = m_pCurrentView->SelectFont(pDraw, FALSE, FALSE);
    // An application's hook the views paint with may close the planner.
    const CZaraAliveCheck alive(this);
    OnDrawClient(pDraw);
    // From here only locals may be used, since the members went with the planner. The bitmap is
    // still taken out of the memory context, because GDI won't delete a bitmap that is selected
    // into one.
    if (alive.IsGone()) {
        if (pDraw != pDC)
            dcMem.SelectObject(pOldBitmap);
        return;
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDraw->GetSafeHdc(), hOldFont);
    if (pDraw != pDC) {
        // The old bitmap goes back only after the copy, as dcMem must still hold the drawn one
        // here.
        pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, rect.left, rect.top, SRCCOPY);
        dcMem.SelectObject(pOldBitmap);
    }

    // The corner between the two scroll bars.
    if (m_wndScrollVert.GetSafeHwnd() != nullptr && m_wndScrollHorz.GetSafeHwnd() != nullptr &&
        m_wndScrollVert.IsWindowVisible() && m_wndScrollHorz.IsWindowVisible()) {
        // Spans from the bottom right of the view's area to the bottom right of the client area.
        // With a view ending at (780, 580) in a client area of 800 by 600, that is a square of 20
        // by 20. It goes straight to pDC, because the buffer does not cover it.
        const CRect corner(m_pCurrentView->rectClient.right, m_pCurrentView->rectClient.bottom, rectClient.right,
                           rectClient.bottom);
        // In the vertical bar's colours, as its own channel is drawn.
        const int nStyle = m_wndScrollVert.GetVisualStyle();
        // A channel colour of -1 counts as not set. A custom style without a colour therefore ends
        // at the button face brush, as does a visual manager style whose manager does not draw
        // scroll bars itself.
        const COLORREF clrChannel = m_wndScrollVert.GetColorTheme().m_clrChannel;
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (nStyle == CZaraScrollBar::ScrollBarStyleCustom && clrChannel != (COLORREF)-1)
            pDC->FillSolidRect(corner, clrChannel);
        else if (nStyle == CZaraScrollBar::ScrollBarStyleVisualManager && pLook->IsOwnerDrawScrollBar())
            pLook->OnScrollBarFillBackground(pDC, &m_wndScrollVert, corner, FALSE, FALSE, FALSE, FALSE, FALSE);
        else
            pDC->FillRect(corner, &g_globalData.m_brBtnFace);
    }
}

void CZaraPlannerManagerCtrl::OnDrawClient(CDC* pDC)
{
    // Before the views exist, or after they went, there is nothing to draw.
    if (m_pCurrentView == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    rect.right = m_pCurrentView->rectClient.right;
    rect.bottom = m_pCurrentView->rectClient.bottom;
    m_pCurrentView->OnPaint(pDC, rect);
}

void CZaraPlannerManagerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CZaraWnd::OnSize(nType, cx, cy);
    AdjustLayout(TRUE);
}

// The font is handed to the view and not kept here, so OnGetFont() asks the view for it again. The
// layout is rebuilt because sizes may depend on the font.
LRESULT CZaraPlannerManagerCtrl::OnSetFont(WPARAM wParam, LPARAM)
{
    if (m_pCurrentView != nullptr)
        m_pCurrentView->SetFont(reinterpret_cast<HFONT>(wParam));
    AdjustLayout(TRUE);
    return 0;
}

LRESULT CZaraPlannerManagerCtrl::OnGetFont(WPARAM, LPARAM)
{
    return m_pCurrentView != nullptr ? reinterpret_cast<LRESULT>(m_pCurrentView->GetFont(FALSE, FALSE)) : 0;
}

// ---- mouse and keys

void CZaraPlannerManagerCtrl::StartCapture()
{
    // A second call during a capture must change nothing, or the starting point and the remembered
    // previous window would be overwritten.
    if (m_bCaptured || m_pCurrentView == nullptr)
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Both points start out equal, so the drag threshold can't be passed before the mouse has
    // moved.
    m_ptCaptureStart = m_ptCaptureCurrent = point;
    m_pCurrentView->StartCapture();
    // Only the handle is kept: a passing wrapper goes with the next idle time.
    CWnd* pPrev = SetCapture();
    m_hWndPrevCapture = pPrev != nullptr ? pPrev->GetSafeHwnd() : nullptr;
    m_bCaptured = TRUE;
}

// Returns FALSE only if the planner was destroyed on the way. Callers must then return without
// touching a member. Without a capture it does nothing and returns TRUE.
BOOL CZaraPlannerManagerCtrl::StopCapture()
{
    if (!m_bCaptured)
        return TRUE;
    // Cleared before the release, because ReleaseCapture() sends messages of its own and a nested
    // call must find the capture already over.
    m_bCaptured = FALSE;
    ::ReleaseCapture();
    if (m_hWndPrevCapture != nullptr) {
        // The window that held the capture before may have been destroyed in the meantime, so its
        // handle is tested before the capture is given back.
        if (::IsWindow(m_hWndPrevCapture))
            ::SetCapture(m_hWndPrevCapture);
        m_hWndPrevCapture = nullptr;
    }
    // A changed appointment is told to the owner, which may close the
    // planner: FALSE then.
    if (m_pCurrentView != nullptr) {
        // The view is told last, after the flag, the system capture and the previous handle are
        // settled. If its call destroys the planner, only the two points remain undone, and they
        // no longer exist.
        CZaraAliveCheck alive(this);
        m_pCurrentView->StopCapture();
        if (alive.IsGone())
            return FALSE;
    }
    m_ptCaptureStart = m_ptCaptureCurrent = CPoint(0, 0);
    return TRUE;
}

// Resets the drag state only and leaves the mouse capture as it is. Both callers follow it with
// StopCapture().
void CZaraPlannerManagerCtrl::StopDragDrop()
{
    if (m_pCurrentView == nullptr || !m_bDragDrop)
        return;
    m_DropSource.Reset();
    m_bDragDrop = FALSE;
    m_dragEffect = DROPEFFECT_NONE;
}

BOOL CZaraPlannerManagerCtrl::IsDragThresholdPassed() const
{
    // A running drag must not start another, the view has to permit dragging, and without a
    // selected appointment there is nothing to drag.
    if (m_bDragDrop || m_pCurrentView == nullptr || !m_pCurrentView->CanStartDragDrop() ||
        m_lsSelectedApps.IsEmpty())
        return FALSE;
    const int cx = ::GetSystemMetrics(SM_CXDRAG);
    const int cy = ::GetSystemMetrics(SM_CYDRAG);
    // The system's drag box is centred on the point of the press. With a box 4 wide and a press at
    // x = 100 it runs from 98 to 102. PtInRect() leaves out the right edge, so x = 98 is still
    // inside and x = 102 starts the drag.
    const CRect rect(CPoint(m_ptCaptureStart.x - cx / 2, m_ptCaptureStart.y - cy / 2), CSize(cx, cy));
    return !rect.PtInRect(m_ptCaptureCurrent);
}

void CZaraPlannerManagerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pCurrentView == nullptr)
        return;
    // The owner hears of caption clicks and selection changes and may close
    // the planner while it does.
    CZaraAliveCheck alive(this);
    const int nHit = m_pCurrentView->HitTest(point);
    // Relies on the hit codes from HitDayCaption to HitDownIcon being consecutive, with all
    // caption and icon codes inside that range.
    if (nHit >= CZaraPlannerView::HitDayCaption && nHit <= CZaraPlannerView::HitDownIcon) {
        if (m_bNotifyParent) {
            LRESULT nAnswer = 0;
            if (nHit == CZaraPlannerView::HitDayCaption)
                nAnswer = NotifyOwner(DARO_PLANNER_DAYCAPTION_CLICK, 0, 0);
            else if (nHit == CZaraPlannerView::HitWeekCaption)
                nAnswer = NotifyOwner(DARO_PLANNER_WEEKCAPTION_CLICK, 0, 0);
            else
                nAnswer = NotifyOwner(DARO_PLANNER_ICONUPDOWN_CLICK, static_cast<WPARAM>(nHit), 0);
            // A non-zero answer means the owner dealt with the click itself, so the planner does
            // not change its type or date.
            if (nAnswer != 0 || alive.IsGone())
                return;
        }
        if (m_Type == DARO_PLANNER_TYPE_WEEK || m_Type == DARO_PLANNER_TYPE_MONTH) {
            // Redrawing is held back so that the type and date change together on screen. A hidden
            // window is left out, because WM_SETREDRAW with TRUE would mark it visible.
            const BOOL bStopped = IsWindowVisible();
            if (bStopped)
                SendMessage(WM_SETREDRAW, FALSE);
            if (nHit == CZaraPlannerView::HitWeekCaption && m_Type == DARO_PLANNER_TYPE_MONTH) {
                const int nWeek = m_pCurrentView->GetWeekFromPoint(point);
                if (nWeek != -1) {
                    // Turns the row into seven days counted from the view's first date. For row 2
                    // the interval runs from dateStart + 14 days to dateStart + 20 days, both ends
                    // included. A result of -1 means no row, and the interval stays as it was.
                    const COleDateTime first = m_pCurrentView->dateStart + COleDateTimeSpan(7 * nWeek, 0, 0, 0);
                    SetDateInterval(first, first + COleDateTimeSpan(6, 0, 0, 0), TRUE);
                }
            } else {
                const COleDateTime d = m_pCurrentView->GetDateFromPoint(point);
                // Taken before SetType(), which may change the view. If the date is already right,
                // the type change alone is enough. Otherwise SetType() gets FALSE and SetDate()
                // follows with TRUE, provided the owner has not closed the planner in between.
                const BOOL bSame = d == m_pCurrentView->date;
                SetType(DARO_PLANNER_TYPE_DAY, bSame);
                if (!bSame && alive.IsAlive())
                    SetDate(d, TRUE);
            }
            // The owner hears of the new type and date.
            if (alive.IsGone())
                return;
            if (bStopped)
                SendMessage(WM_SETREDRAW, TRUE);
            UpdateWindow();
            return;
        }
    }
    // Remembered so that a press which moves the view to another date is reported once, at the
    // end.
    const COleDateTime date = m_pCurrentView->date;
    // TRUE asks for the mouse capture. Otherwise the press goes on to the base class.
    const BOOL bCapture = m_pCurrentView->OnLButtonDown(nFlags, point);
    if (alive.IsGone())
        return;
    if (bCapture)
        StartCapture();
    else
        CZaraWnd::OnLButtonDown(nFlags, point);
    if (m_pCurrentView->date != date)
        OnDateChanged();
}

void CZaraPlannerManagerCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    const BOOL bWasCaptured = m_bCaptured;
    // The range is read before StopCapture() tells the view that the capture is over, so the test
    // further down works with the dates as they stood at the release.
    COleDateTime first = m_pCurrentView != nullptr ? m_pCurrentView->captureStartDate : COleDateTime();
    COleDateTime last = m_pCurrentView != nullptr ? m_pCurrentView->captureDate : COleDateTime();
    StopDragDrop();
    // FALSE means the planner is gone, and with it the base class and the view.
    if (!StopCapture())
        return;
    if (m_pCurrentView == nullptr || !m_pCurrentView->OnLButtonUp(nFlags, point))
        CZaraWnd::OnLButtonUp(nFlags, point);
    // A range of time dragged out: the host hears of it.
    if (bWasCaptured && first != last && m_lsSelectedApps.IsEmpty() && m_pCurrentView != nullptr) {
        if (last < first)
            std::swap(first, last);
        // In these types the end is moved on by one minimum span. Dragging from 10:00 back to 9:00
        // with a span of 30 minutes is first swapped to 9:00 to 10:00 and then reported as 9:00 to
        // 10:30. Other types report the two dates unchanged.
        if (m_Type == DARO_PLANNER_TYPE_DAY || m_Type == DARO_PLANNER_TYPE_WORK_WEEK ||
            m_Type == DARO_PLANNER_TYPE_MULTI || m_Type == DARO_PLANNER_TYPE_SCHEDULE)
            last += m_pCurrentView->GetMinimumSpan();
        OnSelectTimeInterval(first, last);
    }
}

void CZaraPlannerManagerCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pCurrentView == nullptr) {
        CZaraWnd::OnRButtonDown(nFlags, point);
        return;
    }
    CZaraAliveCheck alive(this);
    // The base class gets the press only if the view declined it and the planner is still there.
    if (!m_pCurrentView->OnRButtonDown(nFlags, point) && alive.IsAlive())
        CZaraWnd::OnRButtonDown(nFlags, point);
}

void CZaraPlannerManagerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Must come before the threshold test, which compares this point with the start of the
    // capture.
    if (m_bCaptured)
        m_ptCaptureCurrent = point;
    // FALSE from BeginDrag() ends the handler at once, without a further call to the view or the
    // base class.
    if (m_bCaptured && (nFlags & MK_LBUTTON) != 0 && IsDragThresholdPassed() && !BeginDrag())
        return;
    if (m_pCurrentView == nullptr || !m_pCurrentView->OnMouseMove(nFlags, point))
        CZaraWnd::OnMouseMove(nFlags, point);
}

BOOL CZaraPlannerManagerCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_pCurrentView != nullptr && m_pCurrentView->OnSetCursor(pWnd, nHitTest, message))
        return TRUE;
    return CZaraWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CZaraPlannerManagerCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    if (m_pCurrentView == nullptr)
        return FALSE;
    // If the editor of an appointment refuses to close, the wheel is swallowed: TRUE marks the
    // message as handled and nothing scrolls.
    if (!m_pCurrentView->StopEditAppointment())
        return TRUE;
    const COleDateTime date = m_pCurrentView->date;
    const BOOL bResult = m_pCurrentView->OnMouseWheel(nFlags, zDelta, point);
    // Scrolling reports a new date only in the week and month types, and only if the date really
    // differs. OnVScroll() follows the same rule.
    if ((m_Type == DARO_PLANNER_TYPE_WEEK || m_Type == DARO_PLANNER_TYPE_MONTH) && bResult &&
        m_pCurrentView->date != date)
        OnDateChanged();
    return bResult;
}

void CZaraPlannerManagerCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_pCurrentView == nullptr)
        return;
    const COleDateTime date = m_pCurrentView->date;
    m_pCurrentView->OnVScroll(nSBCode, nPos, pScrollBar);
    if ((m_Type == DARO_PLANNER_TYPE_WEEK || m_Type == DARO_PLANNER_TYPE_MONTH) && m_pCurrentView->date != date)
        OnDateChanged();
}

void CZaraPlannerManagerCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_pCurrentView != nullptr)
        m_pCurrentView->OnHScroll(nSBCode, nPos, pScrollBar);
}

void CZaraPlannerManagerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pCurrentView == nullptr)
        return;
    const COleDateTime date = m_pCurrentView->date;
    // Tab tells the owner of the selection it moves; the owner may close
    // the planner while it hears.
    CZaraAliveCheck alive(this);
    if (!m_pCurrentView->OnKeyDown(nChar, nRepCnt, nFlags)) {
        // Tab moves the selection to the next queried appointment.
        if (nChar == VK_TAB && !m_arQueryApps.IsEmpty()) {
            CZaraAppointment* pNext = nullptr;
            if (m_lsSelectedApps.GetCount() <= 1) {
                CZaraAppointment* pSelected = m_lsSelectedApps.IsEmpty() ? nullptr : m_lsSelectedApps.GetHead();
                // Slots of appointments removed since the query are empty:
                // the walk steps over them.
                INT_PTR nFrom = 0;
                // The search starts behind the selected appointment, or at slot 0 with no
                // selection. In the list A, empty, B with A selected, nFrom is 1, the empty slot
                // is skipped and B is next. A selection that is not in the list sets nFrom to its
                // size, so no next one is found.
                if (pSelected != nullptr) {
                    nFrom = m_arQueryApps.GetSize();
                    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++) {
                        if (m_arQueryApps[i] == pSelected) {
                            nFrom = i + 1;
                            break;
                        }
                    }
                }
                for (INT_PTR i = nFrom; i < m_arQueryApps.GetSize() && pNext == nullptr; i++)
                    pNext = m_arQueryApps[i];
                // The flag is TRUE only if no new selection follows, which happens after the last
                // appointment. A FALSE result ends the handler before any member is used again.
                if (pSelected != nullptr && pNext != pSelected && !ClearAppointmentSelection(pNext == nullptr))
                    return;
            } else {
                // With several appointments selected, Tab reduces the selection to the last of the
                // list instead of moving on.
                pNext = m_lsSelectedApps.GetTail();
                if (!ClearAppointmentSelection(FALSE))
                    return;
            }
            if (pNext != nullptr) {
                if (!SelectAppointment(pNext, TRUE, TRUE))
                    return;
                EnsureVisible(pNext, TRUE);
            }
        }
        CZaraWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    // The owner may have been told of the selection or of an edit above, so the view pointer can't
    // be read before this test.
    if (alive.IsGone())
        return;
    if (m_pCurrentView->date != date) {
        OnDateChanged();
        if (alive.IsGone())
            return;
    }
    // Packs the repeat count into the low word and the flags into the high word, the layout lParam
    // has in WM_KEYDOWN.
    if (m_bNotifyParent)
        NotifyOwner(DARO_PLANNER_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CZaraPlannerManagerCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (m_pCurrentView == nullptr || !m_pCurrentView->OnTimer(nIDEvent))
        CZaraWnd::OnTimer(nIDEvent);
}

// A changed system clock runs the view's handler for kNowTimerID at once, so day style views need
// not wait for the next tick.
void CZaraPlannerManagerCtrl::OnTimeChange()
{
    if (m_pCurrentView != nullptr && IsDayStyleType(m_Type))
        m_pCurrentView->OnTimer(kNowTimerID);
}

// Also called from WindowProc() for other buttons and Escape, not just for WM_CANCELMODE. The base
// class is skipped if the planner went away.
void CZaraPlannerManagerCtrl::OnCancelMode()
{
    StopDragDrop();
    if (!StopCapture())
        return;
    CZaraWnd::OnCancelMode();
}

LRESULT CZaraPlannerManagerCtrl::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    const UINT nFlags = static_cast<UINT>(wParam);
    // The cast to short keeps the sign, because client coordinates can be negative. A low word of
    // 0xFFFB becomes -5 and not 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    LRESULT lResult = 0;
    if (m_pCurrentView == nullptr || !m_pCurrentView->OnLButtonDblClk(nFlags, point))
        lResult = Default();
    // With notification on, the owner's answer replaces the result of the default handling.
    if (m_bNotifyParent)
        lResult = NotifyOwner(DARO_PLANNER_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
    return lResult;
}

void CZaraPlannerManagerCtrl::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // Only a host view hears of it; other parents make their own menus.
    CZaraPlannerManagerView* pHost = GetHostView();
    if (pHost == nullptr)
        return;
    // Windows sends (-1, -1) when the menu is asked for by key, so a position has to be worked out
    // here.
    if (point.x == -1 && point.y == -1 && m_pCurrentView != nullptr) {
        // From the keyboard: the selected appointment, else the selected day.
        const CRect& rectClient = m_pCurrentView->rectClient;
        CRect rect;
        if (!m_lsSelectedApps.IsEmpty()) {
            const CRect rectApp = m_lsSelectedApps.GetHead()->GetVisibleRectDraw(TRUE);
            // The visible part is preferred. An appointment that lies wholly outside the view
            // keeps its full rectangle, so the menu still opens on its side.
            rect.IntersectRect(rectApp, rectClient);
            if (rect.IsRectEmpty())
                rect = rectApp;
        }
        if (rect.IsRectEmpty()) {
            const COleDateTime start = GetSelectionStart();
            const COleDateTime end = GetSelectionEnd();
            // A selection made backwards has its start after its end, so the earlier of the two
            // dates is used.
            const CRect rectDay = m_pCurrentView->GetRectFromDate(start < end ? start : end);
            rect.IntersectRect(rectDay, rectClient);
            if (rect.IsRectEmpty())
                rect = CRect(rectDay.left, rectClient.top, rectDay.right, rectClient.bottom);
        }
        // If no rectangle was found, the point stays at (-1, -1) and the host can still tell that
        // the keyboard was used.
        if (!rect.IsRectNull()) {
            ClientToScreen(rect);
            point = rect.TopLeft();
        }
    }
    pHost->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr),
                       MAKELPARAM(point.x, point.y));
}

LRESULT CZaraPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bCaptured) {
        // Any other button ends the capture; Escape restores first. The
        // owner, told of a changed appointment, may close the planner.
        CZaraAliveCheck alive(this);
        // The range takes in the wheels and double clicks as well, so a left double click also
        // ends the capture. After that the message goes on to its normal handler.
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSEHWHEEL && message != WM_MOUSEMOVE &&
            message != WM_LBUTTONDOWN && message != WM_LBUTTONUP) {
            OnCancelMode();
        } else if (message == WM_KEYDOWN && (wParam == VK_CANCEL || wParam == VK_ESCAPE)) {
            // Has to happen before OnCancelMode(), whose StopCapture() would otherwise pass the
            // half finished change on to the owner. During drag and drop nothing is restored here.
            if (!m_bDragDrop && m_pCurrentView != nullptr)
                m_pCurrentView->RestoreCapturedAppointment();
            OnCancelMode();
        }
        if (alive.IsGone())
            return 0;
    }
    return CZaraWnd::WindowProc(message, wParam, lParam);
}

BOOL CZaraPlannerManagerCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The tip window must see the mouse messages to know when the pointer rests on one of its
    // areas. With no areas registered this is spared.
    if (m_nToolTipCount > 0 && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->RelayEvent(pMsg);
    return CZaraWnd::PreTranslateMessage(pMsg);
}

// ---- tool tips

void CZaraPlannerManagerCtrl::UpdateToolTips()
{
    ClearToolTips();
    if (!m_bToolTipsEnabled || m_pCurrentView == nullptr)
        return;
    m_pCurrentView->AddToolTips();
    for (INT_PTR i = 0; i < m_arQueryApps.GetSize(); i++)
        if (m_arQueryApps[i] != nullptr)
            AddAppointmentToolTip(m_arQueryApps[i]);
}

void CZaraPlannerManagerCtrl::AddAppointmentToolTip(CZaraAppointment* pApp)
{
    if (pApp == nullptr)
        return;
    const BOOL bVertical = m_Type == DARO_PLANNER_TYPE_DAY || m_Type == DARO_PLANNER_TYPE_WORK_WEEK ||
                           m_Type == DARO_PLANNER_TYPE_MULTI;
    const CZaraAppointmentDSExMap& map = pApp->GetDrawMap();
    // An appointment drawn in several pieces has an entry for each, and each piece gets its own
    // area. Without entries, the single rectangle under the default date is used below.
    if (!map.IsEmpty()) {
        for (int i = 0; i < map.GetCount(); i++) {
            const auto* pDS = static_cast<const CZaraAppointmentDrawStructEx*>(map.GetInterval(i).pDS);
            // A tip is worth showing only if the piece is visible and its text is cut off, unless
            // tips are set to appear in all cases.
            if (!pDS->IsVisible() || !(m_bToolTipAlways || pDS->IsTextTruncated()))
                continue;
            CRect rect = pDS->GetRect();
            // By default the area is the text rectangle, which the appointment may still adjust,
            // and not the whole box.
            if (!m_bToolTipWholeRect) {
                rect = pDS->GetRectEdit();
                pApp->AdjustToolTipRect(rect, bVertical);
            }
            AddToolTip(rect);
        }
        return;
    }
    const COleDateTime none;
    if (!pApp->IsVisibleDraw(none) || !(m_bToolTipAlways || pApp->IsTextTruncated(none)))
        return;
    CRect rect = pApp->GetRectDraw(none);
    if (!m_bToolTipWholeRect) {
        rect = pApp->GetRectEdit(none);
        pApp->AdjustToolTipRect(rect, bVertical);
    }
    AddToolTip(rect);
}

void CZaraPlannerManagerCtrl::AddToolTip(const CRect& rect)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || rect.IsRectEmpty())
        return;
    // The count doubles as the id, so ids run from 1 without gaps. ClearToolTips() depends on this
    // to find them again.
    m_nToolTipCount++;
    // The callback value makes the tip window ask for its text when it is about to show, and
    // OnNeedToolTipText() answers.
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, static_cast<UINT_PTR>(m_nToolTipCount));
}

void CZaraPlannerManagerCtrl::ClearToolTips()
{
    if (m_nToolTipCount == 0 || m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    for (int i = 1; i <= m_nToolTipCount; i++)
        m_pToolTip->DelTool(this, static_cast<UINT_PTR>(i));
    m_nToolTipCount = 0;
}

BOOL CZaraPlannerManagerCtrl::OnNeedToolTipText(UINT, NMHDR* pNMHDR, LRESULT*)
{
    // Requests can also come from other tip windows, so the sender must be this control's own.
    // FALSE leaves the request to others.
    if (!m_bToolTipsEnabled || m_nToolTipCount == 0 || m_pToolTip == nullptr ||
        m_pToolTip->GetSafeHwnd() == nullptr || pNMHDR->hwndFrom != m_pToolTip->GetSafeHwnd() ||
        m_pCurrentView == nullptr)
        return FALSE;
    // The text depends on where the pointer is at this moment and not on the id of the area.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CString strText = m_pCurrentView->GetToolTipText(point);
    if (strText.IsEmpty())
        return FALSE;
    LastToolTipText() = strText;
    reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = const_cast<LPWSTR>(LastToolTipText().GetString());
    // Sent with each answer, so the tip follows a font changed since the last one.
    m_pToolTip->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT));
    return TRUE;
}

LRESULT CZaraPlannerManagerCtrl::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr || (wParam & ToolTipType) == 0)
        return 0;
    // The areas are removed while the tip window that holds them is still there, because Create()
    // is given the pointer and may change it. That is also why the pointer is tested again
    // afterwards.
    ClearToolTips();
    TooltipFactory::Create(m_pToolTip, this, ToolTipType);
    if (m_pToolTip != nullptr)
        UpdateToolTips();
    return 0;
}

// ---- accessibility

CZaraAppointment* CZaraPlannerManagerCtrl::GetFirstSelectedApp() const
{
    return m_lsSelectedApps.IsEmpty() ? nullptr : m_lsSelectedApps.GetHead();
}

// With an empty text the result is S_FALSE and the output is not written. Otherwise the caller
// owns the new string and has to free it.
HRESULT CZaraPlannerManagerCtrl::AccText(const CString& strText, BSTR* pszOut)
{
    if (strText.IsEmpty())
        return S_FALSE;
    *pszOut = strText.AllocSysString();
    return S_OK;
}

HRESULT CZaraPlannerManagerCtrl::get_accChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    // Every child id speaks of the window's own accessible object.
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = m_pStdObject;
    // COM expects a returned interface to carry its own reference, which the caller releases.
    if (m_pStdObject != nullptr)
        m_pStdObject->AddRef();
    return S_OK;
}

// The control itself is named after its view, such as "Calendar - " followed by the view name. Any
// child id yields the name of the first selected appointment, or S_FALSE if nothing is selected.
// Value and description are split the same way.
HRESULT CZaraPlannerManagerCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        CString strName = L"Calendar";
        const CString strView = m_pCurrentView->GetViewName();
        if (!strView.IsEmpty())
            strName += L" - " + strView;
        return AccText(strName, pszName);
    }
    const CZaraAppointment* pApp = GetFirstSelectedApp();
    return AccText(pApp != nullptr ? pApp->GetAccName() : CString(), pszName);
}

HRESULT CZaraPlannerManagerCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild))
        return AccText(m_pCurrentView->GetSelectionText(), pszValue);
    const CZaraAppointment* pApp = GetFirstSelectedApp();
    return AccText(pApp != nullptr ? pApp->GetAccValue() : CString(), pszValue);
}

HRESULT CZaraPlannerManagerCtrl::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild))
        return AccText(m_pCurrentView->GetAccValue(), pszDescription);
    const CZaraAppointment* pApp = GetFirstSelectedApp();
    return AccText(pApp != nullptr ? pApp->GetAccDescription() : CString(), pszDescription);
}

HRESULT CZaraPlannerManagerCtrl::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CZaraPlannerManagerCtrl::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT CZaraPlannerManagerCtrl::get_accDefaultAction(VARIANT, BSTR*)
{
    return DISP_E_MEMBERNOTFOUND;
}

// The control itself answers with its window rectangle in screen coordinates. For a child id the
// result is E_NOTIMPL while an appointment is selected, and an empty rectangle with S_OK if none
// is.
HRESULT CZaraPlannerManagerCtrl::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                             VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    if (IsSelf(varChild)) {
        CRect rect;
        GetWindowRect(rect);
        *pxLeft = rect.left;
        *pyTop = rect.top;
        *pcxWidth = rect.Width();
        *pcyHeight = rect.Height();
        return S_OK;
    }
    if (GetFirstSelectedApp() != nullptr)
        return E_NOTIMPL;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    return S_OK;
}

HRESULT CZaraPlannerManagerCtrl::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    if (m_pCurrentView == nullptr)
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = GetFirstSelectedApp() != nullptr ? MAKELONG(xLeft, yTop) : 0;
    return S_OK;
}
