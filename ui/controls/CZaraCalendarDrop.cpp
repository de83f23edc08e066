// Planner appointments dragged over a calendar's days: the day under the
// mouse is framed and the drop goes to the attached planner with that day.

#include "CZaraCalendar.h"
#include "ZaraCalendarPlannerLink.h"

namespace zara {

// Turns an OLE drag over the calendar into calls on an attached planner. The planner is reached
// through function pointers in one shared link object, and a null pointer there refuses the drag
// or the drop. OnDragOver chooses the day and the effect and remembers the framed cell in
// m_rectDragFeedback, which the next move, the leave or the drop then erases.
CalendarPlannerLink& CalendarPlanner()
{
    static CalendarPlannerLink s_link;
    return s_link;
}

}  // namespace zara

namespace {

const CSize kFeedbackFrame(2, 2);

BOOL IsDropEffectTaken(DROPEFFECT dropEffect)
{
    return dropEffect == DROPEFFECT_COPY || dropEffect == DROPEFFECT_MOVE;
}

}  // namespace

void CZaraCalendar::SetAttachedPlanner(CWnd* pPlanner)
{
    m_pWndPlanner = pPlanner;
    // The handle is kept beside the pointer so that GetAttachedPlanner can test the window without
    // touching the object. A planner attached before its window exists stores a null handle and is
    // not found until it is attached again.
    m_hwndPlanner = pPlanner != nullptr ? pPlanner->GetSafeHwnd() : nullptr;
}

CWnd* CZaraCalendar::GetAttachedPlanner() const
{
    // The pointer is used only while the planner's window still stands for
    // that same object: a planner that went leaves no freed object behind.
    if (m_pWndPlanner == nullptr || m_hwndPlanner == nullptr || !::IsWindow(m_hwndPlanner) ||
        CWnd::FromHandlePermanent(m_hwndPlanner) != m_pWndPlanner)
        return nullptr;
    return m_pWndPlanner;
}

void CZaraCalendar::DrawDragFeedback(const CRect& rect, const CRect& rectLast)
{
    if (GetSafeHwnd() == nullptr || (rect.IsRectEmpty() && rectLast.IsRectEmpty()))
        return;
    CClientDC dc(this);
    dc.DrawDragRect(rect, kFeedbackFrame, rectLast.IsRectEmpty() ? nullptr : &rectLast, kFeedbackFrame);
}

DWORD CZaraCalendar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    m_rectDragFeedback.SetRectEmpty();
    return OnDragOver(pDataObject, dwKeyState, point);
}

DWORD CZaraCalendar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    const CRect rectOld = m_rectDragFeedback;
    m_rectDragFeedback.SetRectEmpty();
    DROPEFFECT effect = DROPEFFECT_NONE;
    const zara::CalendarPlannerLink& link = zara::CalendarPlanner();
    CWnd* pPlanner = GetAttachedPlanner();
    if (pPlanner != nullptr && link.pfnAcceptsData != nullptr && link.pfnAcceptsData(pPlanner, pDataObject)) {
        int nAdjacent = 0;
        CRect rectCell;
        const COleDateTime day = HitTestDate(point, nAdjacent, &rectCell);
        // Spots without a day and days of an adjacent month leave the effect at none and the frame
        // empty.
        if (day.GetStatus() == COleDateTime::valid && day.m_dt != 0 && nAdjacent == 0) {
            effect = (dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
            m_rectDragFeedback = rectCell;
        }
    }
    // Runs on a refusal too: with an empty new rectangle, DrawDragRect just takes the old frame
    // off.
    DrawDragFeedback(m_rectDragFeedback, rectOld);
    return effect;
}

void CZaraCalendar::OnDragLeave()
{
    const CRect rectOld = m_rectDragFeedback;
    m_rectDragFeedback.SetRectEmpty();
    if (!rectOld.IsRectEmpty())
        DrawDragFeedback(CRect(0, 0, 0, 0), rectOld);
}

BOOL CZaraCalendar::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    // Comes before the checks so that the frame is erased whichever way the drop ends.
    OnDragLeave();
    const zara::CalendarPlannerLink& link = zara::CalendarPlanner();
    CWnd* pPlanner = GetAttachedPlanner();
    if (!IsDropEffectTaken(dropEffect) || pPlanner == nullptr || link.pfnDropOnDay == nullptr)
        return FALSE;
    const COleDateTime day = HitTestCurrentMonthDate(point);
    if (day.GetStatus() != COleDateTime::valid || day.m_dt == 0)
        return FALSE;
    return link.pfnDropOnDay(pPlanner, pDataObject, dropEffect, day);
}
