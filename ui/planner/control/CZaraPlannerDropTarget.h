#pragma once
#include "afxole.h"

class CZaraCalendar;
class CZaraPlannerManagerCtrl;

// The OLE drop target of a planner control: planner data dragged over the
// control goes to it, and dragging near its edges scrolls the view.
class CZaraPlannerDropTarget : public COleDropTarget {
public:
    CZaraPlannerDropTarget() = default;
    CZaraPlannerDropTarget(const CZaraPlannerDropTarget&) = delete;
    CZaraPlannerDropTarget& operator=(const CZaraPlannerDropTarget&) = delete;

    BOOL Register(CZaraPlannerManagerCtrl* pPlanner);
    // A calendar's days take planner data: its handlers get the drags.
    BOOL Register(CZaraCalendar* pCalendar);
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    // Answers the default effect when the drop was taken, else none.
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

    CZaraPlannerManagerCtrl* GetOwner() const { return m_pPlanner; }

    // Where the scroll timing reads the clock (tests put theirs).
    typedef DWORD(WINAPI* TickReader)();
    static TickReader s_pfnGetTickCount;

protected:
    CZaraPlannerManagerCtrl* m_pPlanner = nullptr;
    // Without an owner control, the calendar the target serves.
    CZaraCalendar* m_pCalendar = nullptr;
};
