/*
 * Passes OLE drag events to the window given to Register: the planner when there is one, else the
 * calendar. Enter, over and drop answer DROPEFFECT_NONE to data without planner content before
 * either is asked. OnDragScroll serves the planner alone and times its edge scrolling with the
 * base class's m_nTimerID, m_dwLastTick and m_nScrollDelay, where an m_nTimerID of 0xFFFF means
 * that no scrolling is under way.
 */
#include "CZaraPlannerDropTarget.h"

#include "CZaraCalendar.h"
#include "CZaraPlannerManagerCtrl.h"

CZaraPlannerDropTarget::TickReader CZaraPlannerDropTarget::s_pfnGetTickCount = ::GetTickCount;

BOOL CZaraPlannerDropTarget::Register(CZaraPlannerManagerCtrl* pPlanner)
{
    m_pPlanner = pPlanner;
    return COleDropTarget::Register(pPlanner);
}

BOOL CZaraPlannerDropTarget::Register(CZaraCalendar* pCalendar)
{
    m_pCalendar = pCalendar;
    return COleDropTarget::Register(pCalendar);
}

DROPEFFECT CZaraPlannerDropTarget::OnDragEnter(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CZaraPlannerManagerCtrl::IsPlannerDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != nullptr)
        return m_pPlanner->OnDragEnter(pDataObject, dwKeyState, point);
    return m_pCalendar != nullptr ? m_pCalendar->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT CZaraPlannerDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!CZaraPlannerManagerCtrl::IsPlannerDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    if (m_pPlanner != nullptr)
        return m_pPlanner->OnDragOver(pDataObject, dwKeyState, point);
    return m_pCalendar != nullptr ? m_pCalendar->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

// MFC goes on to OnDrop only when this answers -1; the answer here is the default effect or none,
// so the drop ends here.
DROPEFFECT CZaraPlannerDropTarget::OnDropEx(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT,
                                            CPoint point)
{
    if (!CZaraPlannerManagerCtrl::IsPlannerDataAvailable(pDataObject))
        return DROPEFFECT_NONE;
    BOOL bDropped = FALSE;
    if (m_pPlanner != nullptr)
        bDropped = m_pPlanner->OnDrop(pDataObject, dropDefault, point);
    else if (m_pCalendar != nullptr)
        bDropped = m_pCalendar->OnDrop(pDataObject, dropDefault, point);
    return bDropped ? dropDefault : DROPEFFECT_NONE;
}

// A leave brings no data object to test, so it is forwarded whatever was dragged.
void CZaraPlannerDropTarget::OnDragLeave(CWnd*)
{
    if (m_pPlanner != nullptr)
        m_pPlanner->OnDragLeave();
    else if (m_pCalendar != nullptr)
        m_pCalendar->OnDragLeave();
}

DROPEFFECT CZaraPlannerDropTarget::OnDragScroll(CWnd*, DWORD dwKeyState, CPoint point)
{
    if (m_pPlanner == nullptr)
        return DROPEFFECT_NONE;
    const DROPEFFECT effect = m_pPlanner->OnDragScroll(dwKeyState, point);
    if (effect != DROPEFFECT_SCROLL)
        return effect;
    CRect rect;
    m_pPlanner->GetDragScrollRect(rect);
    CRect inner = rect;
    inner.DeflateRect(nScrollInset, nScrollInset);
    UINT nCode = 0xFFFF;
    if (rect.PtInRect(point) && !inner.PtInRect(point)) {
        UINT nHorz = 0xFF;
        UINT nVert = 0xFF;
        if (point.x < inner.left)
            nHorz = SB_LINEUP;
        else if (point.x >= inner.right)
            nHorz = SB_LINEDOWN;
        if (point.y < inner.top)
            nVert = SB_LINEUP;
        else if (point.y >= inner.bottom)
            nVert = SB_LINEDOWN;
        // Low byte horizontal, high byte vertical, 0xFF for an axis at rest: the right edge alone
        // gives 0xFF01.
        nCode = MAKEWORD(nHorz, nVert);
        // A trial call with FALSE: a view that cannot scroll that way ends the scrolling.
        if (!m_pPlanner->OnScroll(nCode, 0, FALSE))
            nCode = 0xFFFF;
    }
    if (m_nTimerID == 0xFFFF && nCode != 0xFFFF && m_lpDataObject != nullptr) {
        // Back into the edge band: the view shows the copies again.
        COleDataObject data;
        // FALSE keeps this temporary wrapper from releasing a data object it does not own.
        data.Attach(m_lpDataObject, FALSE);
        OnDragEnter(m_pPlanner, &data, dwKeyState, point);
    }
    if (nCode == 0xFFFF) {
        m_nTimerID = 0xFFFF;
        return DROPEFFECT_NONE;
    }
    const DWORD dwNow = s_pfnGetTickCount();
    // Entering the band or changing direction starts the longer first delay again.
    if (nCode != m_nTimerID) {
        m_dwLastTick = dwNow;
        m_nScrollDelay = nScrollDelay;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (dwNow - m_dwLastTick > m_nScrollDelay) {
        m_pPlanner->OnScroll(nCode, 0, TRUE);
        m_dwLastTick = dwNow;
        m_nScrollDelay = nScrollInterval;
    }
    m_nTimerID = nCode;
    return DROPEFFECT_SCROLL | ((dwKeyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
}
