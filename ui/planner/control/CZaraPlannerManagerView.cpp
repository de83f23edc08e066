/*
 * Hosts one planner control inside an MFC view and passes traffic both ways. Size, focus, edit
 * commands, clock changes and printing go down to the control; the control's registered messages
 * come back up, are unpacked from wParam and lParam, and end in virtual methods. GetPlanner
 * chooses the control throughout: the one made in OnCreate from m_pPlannerClass if there is one,
 * otherwise the built-in member. Most calls downward first test for the control's window, since
 * the view can be asked before it exists.
 */
#include "CZaraPlannerManagerView.h"

#include "CZaraAppointment.h"
#include "CZaraPlannerView.h"
#include "ZaraPlannerMessages.h"

// The planner's messages need ON_REGISTERED_MESSAGE because their numbers are obtained at run
// time. Mouse double clicks and keys have no window-message entry of their own here:
// OnLButtonDblClk and OnKeyDown are reached through the planner's messages.
IMPLEMENT_DYNCREATE(CZaraPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CZaraPlannerManagerView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_EDIT_COPY, &CZaraPlannerManagerView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CZaraPlannerManagerView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CZaraPlannerManagerView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CZaraPlannerManagerView::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CZaraPlannerManagerView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CZaraPlannerManagerView::OnUpdateEditPaste)
    ON_WM_TIMECHANGE()
    ON_REGISTERED_MESSAGE(DARO_PLANNER_ADD_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerAdd)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_BEFORE_UPDATE_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerBeforeUpdate)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_UPDATE_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerUpdate)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_UPDATED_ALL_APPOINTMENTS, &CZaraPlannerManagerView::OnPlannerUpdatedAll)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_REMOVE_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerRemove)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_REMOVE_ALL_APPOINTMENTS, &CZaraPlannerManagerView::OnPlannerRemoveAll)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerBeforeSelect)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_SELECT_APPOINTMENT, &CZaraPlannerManagerView::OnPlannerSelect)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_TYPE_CHANGED, &CZaraPlannerManagerView::OnPlannerTypeChanged)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_DATE_CHANGED, &CZaraPlannerManagerView::OnPlannerDateChanged)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_RESOURCEID_CHANGED, &CZaraPlannerManagerView::OnPlannerResourceChanged)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_LBUTTONDBLCLK, &CZaraPlannerManagerView::OnPlannerDblClk)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_KEYDOWN, &CZaraPlannerManagerView::OnPlannerKeyDown)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_ICONUPDOWN_CLICK, &CZaraPlannerManagerView::OnPlannerIconUpDown)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_DAYCAPTION_CLICK, &CZaraPlannerManagerView::OnPlannerDayCaption)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_WEEKCAPTION_CLICK, &CZaraPlannerManagerView::OnPlannerWeekCaption)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_DROP_APPOINTMENTS, &CZaraPlannerManagerView::OnPlannerDrop)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_DRAG_APPOINTMENTS, &CZaraPlannerManagerView::OnPlannerDrag)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_BEGIN_CHANGE_OPERATION, &CZaraPlannerManagerView::OnPlannerBeginChange)
    ON_REGISTERED_MESSAGE(DARO_PLANNER_END_CHANGE_OPERATION, &CZaraPlannerManagerView::OnPlannerEndChange)
END_MESSAGE_MAP()

namespace {

// The appointment messages carry the object's address in lParam. The pointer is handed on without
// a null test.
CZaraAppointment* AppointmentOf(LPARAM lParam)
{
    return reinterpret_cast<CZaraAppointment*>(lParam);
}

}  // namespace

CZaraPlannerManagerView::CZaraPlannerManagerView() = default;

CZaraPlannerManagerView::~CZaraPlannerManagerView()
{
    // Null unless OnCreate made a control of another class, and deleting null does nothing. The
    // built-in control is a member and ends with the view.
    delete m_pWndPlanner;
}

// CView leaves this method pure, so a body is required. It stays empty because the control paints
// itself and OnPrint is passed to the control.
void CZaraPlannerManagerView::OnDraw(CDC*)
{
}

BOOL CZaraPlannerManagerView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The control gets pInfo before DoPreparePrinting, which shows the print dialog from it, so
    // page settings made by the control can take effect there.
    if (HasPlannerWindow())
        GetPlanner().OnPreparePrinting(pInfo, nullptr);
    return DoPreparePrinting(pInfo);
}

void CZaraPlannerManagerView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnBeginPrinting(pDC, pInfo, nullptr);
}

void CZaraPlannerManagerView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnPrint(pDC, pInfo);
}

void CZaraPlannerManagerView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (HasPlannerWindow())
        GetPlanner().OnEndPrinting(pDC, pInfo);
}

int CZaraPlannerManagerView::HitTest(const CPoint& point)
{
    return GetPlanner().HitTest(point);
}

void CZaraPlannerManagerView::OnAddAppointment(CZaraAppointment*)
{
}

// The default path for an added appointment runs through OnAddAppointment and then consents with
// 0. An override that doesn't call this base method also cuts off OnAddAppointment.
LRESULT CZaraPlannerManagerView::OnBeforeAddAppointment(CZaraAppointment* pApp)
{
    OnAddAppointment(pApp);
    return 0;
}

int CZaraPlannerManagerView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A class not derived from the planner control is ignored and the built-in control is used. A
    // derived one must be dynamically creatable: CreateObject otherwise gives null, and the view's
    // creation fails with -1.
    if (m_pPlannerClass != nullptr && m_pPlannerClass->IsDerivedFrom(RUNTIME_CLASS(CZaraPlannerManagerCtrl))) {
        m_pWndPlanner = static_cast<CZaraPlannerManagerCtrl*>(m_pPlannerClass->CreateObject());
        if (m_pWndPlanner == nullptr)
            return -1;
    }
    // The control starts with an empty rectangle and gets its real size from OnSize.
    return GetPlanner().Create(WS_CHILD | WS_VISIBLE, CRect(), this, 0) ? 0 : -1;
}

BOOL CZaraPlannerManagerView::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased. The control covers the client area, so filling it first
    // would only cause flicker.
    return TRUE;
}

void CZaraPlannerManagerView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the control has no window yet, hence the test.
    if (HasPlannerWindow())
        GetPlanner().SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraPlannerManagerView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    // The view keeps no focus for itself: keys must reach the control.
    if (HasPlannerWindow())
        GetPlanner().SetFocus();
}

void CZaraPlannerManagerView::OnEditCopy()
{
    // Asks the same question as the update handler, so a command that arrives while copying is not
    // possible does nothing. Cut and paste follow the same pattern.
    if (HasPlannerWindow() && GetPlanner().IsCopyEnabled())
        GetPlanner().Copy();
}

void CZaraPlannerManagerView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().IsCopyEnabled());
}

void CZaraPlannerManagerView::OnEditCut()
{
    if (HasPlannerWindow() && GetPlanner().IsCutEnabled())
        GetPlanner().Cut();
}

void CZaraPlannerManagerView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().IsCutEnabled());
}

void CZaraPlannerManagerView::OnEditPaste()
{
    // A menu command names no place in the planner, so the zero date is passed as the time.
    if (HasPlannerWindow() && GetPlanner().IsPasteEnabled())
        GetPlanner().Paste(COleDateTime());
}

void CZaraPlannerManagerView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasPlannerWindow() && GetPlanner().IsPasteEnabled());
}

void CZaraPlannerManagerView::OnTimeChange()
{
    // Windows sends this message to top-level windows, so a child control learns of a changed
    // clock by being told.
    if (HasPlannerWindow())
        GetPlanner().SendMessage(WM_TIMECHANGE, 0, 0);
}

LRESULT CZaraPlannerManagerView::OnPlannerAdd(WPARAM, LPARAM lParam)
{
    return OnBeforeAddAppointment(AppointmentOf(lParam));
}

LRESULT CZaraPlannerManagerView::OnPlannerBeforeUpdate(WPARAM, LPARAM lParam)
{
    return OnBeforeUpdateAppointment(AppointmentOf(lParam));
}

LRESULT CZaraPlannerManagerView::OnPlannerUpdate(WPARAM, LPARAM lParam)
{
    OnUpdateAppointment(AppointmentOf(lParam));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerUpdatedAll(WPARAM, LPARAM)
{
    OnUpdateAllAppointments();
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerRemove(WPARAM, LPARAM lParam)
{
    return OnRemoveAppointment(AppointmentOf(lParam));
}

LRESULT CZaraPlannerManagerView::OnPlannerRemoveAll(WPARAM, LPARAM)
{
    OnRemoveAllAppointments();
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerBeforeSelect(WPARAM wParam, LPARAM lParam)
{
    // The answer is turned round for the control: TRUE from the override becomes 0, consent, and
    // FALSE becomes -1, refusal.
    return OnBeforeSelectAppointment(AppointmentOf(lParam), static_cast<BOOL>(wParam)) ? 0 : -1;
}

LRESULT CZaraPlannerManagerView::OnPlannerSelect(WPARAM wParam, LPARAM lParam)
{
    OnSelectAppointment(AppointmentOf(lParam), static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam)
{
    OnTypeChanged(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerDateChanged(WPARAM, LPARAM)
{
    OnDateChanged();
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerResourceChanged(WPARAM, LPARAM)
{
    OnResourceIDChanged();
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerDblClk(WPARAM wParam, LPARAM lParam)
{
    // The casts to short keep the sign of coordinates left of or above the origin: a low word of
    // 0xFFFB is -5, where the bare word would read 65531.
    OnLButtonDblClk(static_cast<UINT>(wParam),
                    CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerKeyDown(WPARAM wParam, LPARAM lParam)
{
    // lParam is packed as in WM_KEYDOWN, repeat count low and flags high: 0x001E0001 gives a count
    // of 1 and flags of 0x1E.
    OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerIconUpDown(WPARAM wParam, LPARAM)
{
    // Here TRUE becomes 1 and FALSE 0, unlike the consent messages with their 0 and -1. A wParam
    // other than HitUpIcon is reported as the down icon.
    return OnIconUpDownClick(wParam == CZaraPlannerView::HitUpIcon) ? 1 : 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerDayCaption(WPARAM, LPARAM)
{
    return OnDayCaptionClick() ? 1 : 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerWeekCaption(WPARAM, LPARAM)
{
    return OnWeekCaptionClick() ? 1 : 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerDrop(WPARAM, LPARAM)
{
    OnDropAppointments();
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerDrag(WPARAM wParam, LPARAM)
{
    OnDragAppointments(static_cast<DROPEFFECT>(wParam));
    return 0;
}

LRESULT CZaraPlannerManagerView::OnPlannerBeginChange(WPARAM wParam, LPARAM)
{
    // Uses the consent form again: 0 lets the operation begin and -1 stops it.
    return OnBeginChangeOperation(static_cast<int>(wParam)) ? 0 : -1;
}

LRESULT CZaraPlannerManagerView::OnPlannerEndChange(WPARAM wParam, LPARAM lParam)
{
    // wParam holds the operation and lParam its result.
    OnEndChangeOperation(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    return 0;
}
