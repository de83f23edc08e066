/*
 * Builds and tears down the planner window and keeps what its views work on: the storage, the
 * queried and selected appointments, the images and the working hours. PreCreateWindow makes the
 * views, OnCreate adds the child windows and the drop target, and OnDestroy takes them down again.
 * The query and the selection only point at appointments; the storage owns these, except for
 * occurrences the query made, which ClearQuery deletes. Messages sent to the owner run at once and
 * may end in the control's deletion, so code that sends them checks for that before it reads a
 * member again.
 */
#include "CZaraPlannerManagerCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentMultiStorage.h"
#include "CZaraAppointmentResourceInfo.h"
#include "CZaraAppointmentStorage.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraPlannerClockIcons.h"
#include "CZaraPlannerManagerView.h"
#include "CZaraPlannerPrint.h"
#include "CZaraPlannerView.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraPlannerViewMonth.h"
#include "CZaraPlannerViewMulti.h"
#include "CZaraPlannerViewSchedule.h"
#include "CZaraPlannerViewWeek.h"
#include "CZaraPlannerViewWeekDays.h"
#include "CZaraPlannerViewWorkWeek.h"
#include "ZaraPlannerDates.h"
#include "ZaraQueryOccurrences.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraRecurrenceRuleMonthly.h"
#include "CZaraRecurrenceRuleRegistrator.h"
#include "CZaraRecurrenceRuleWeekly.h"
#include "CZaraRecurrenceRuleYearly.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraPlannerResource.h"

#include <cmath>
#include <unordered_set>

IMPLEMENT_DYNCREATE(CZaraPlannerManagerCtrl, CZaraWnd)

BEGIN_MESSAGE_MAP(CZaraPlannerManagerCtrl, CZaraWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_TIMECHANGE()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CZaraPlannerManagerCtrl::OnLButtonDblClk)
    ON_MESSAGE(WM_SETFONT, &CZaraPlannerManagerCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraPlannerManagerCtrl::OnGetFont)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraPlannerManagerCtrl::OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraPlannerManagerCtrl::OnUpdateToolTips)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraPlannerManagerCtrl::OnPrintClient)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CLIPFORMAT CZaraPlannerManagerCtrl::m_ClipboardFormat = 0;
// Windows gives the same format id to whoever registers the same name, so changing the text cuts
// off the exchange with programs that use the present one.
const LPCTSTR CZaraPlannerManagerCtrl::m_strClipboardFormatName = L"DAROPlannerManagerClpFmt";
CImageList CZaraPlannerManagerCtrl::m_ImageList;
SIZE CZaraPlannerManagerCtrl::m_sizeImages = {0, 0};
int CZaraPlannerManagerCtrl::m_nFirstDayOfWeek = 1;

namespace {

const UINT kScrollVertID = 1;
const UINT kHeaderScrollVertID = 3;
const UINT kScrollHorzID = 4;
const COLORREF kImagesTransparent = RGB(255, 0, 255);
const int kClassImageWidth = 16;

// One strip of images of a width (0: half the bitmap) into an image list,
// scaled with the display when asked; the image size, or 0, 0.
SIZE LoadImages(LPCTSTR lpszResource, int cxImage, COLORREF clrTransparent, BOOL bScale, CImageList& list)
{
    CZaraToolBarImages images;
    images.SetTransparentColor(clrTransparent);
    if (!images.LoadFromResource(lpszResource))
        return SIZE{0, 0};
    BITMAP bm = {};
    if (images.GetImageWell() == nullptr || ::GetObjectW(images.GetImageWell(), sizeof(bm), &bm) == 0)
        return SIZE{0, 0};
    // Without a width the bitmap counts as two images side by side: 26 pixels wide gives two of
    // 13.
    const int cx = cxImage > 0 ? cxImage : bm.bmWidth / 2;
    if (cx <= 0)
        return SIZE{0, 0};
    images.SetImageSize(CSize(cx, bm.bmHeight));
    if (bScale && g_globalData.m_bScaling && g_globalData.m_dblScale != 1.0)
        g_globalUtils.ScaleToolBarImages(images);
    // Filled aside first: a failure keeps the images shown until now.
    CImageList filled;
    if (!images.FillImageList(&filled))
        return SIZE{0, 0};
    if (list.GetSafeHandle() != nullptr)
        list.DeleteImageList();
    // Attach needs a list without a handle, hence the delete above; Detach keeps the local list's
    // destructor from destroying the images just handed over.
    list.Attach(filled.Detach());
    return images.GetImageSize();
}

// Hours.minutes: the minutes are the first two decimals.
int HoursOf(double dbl)
{
    return static_cast<int>(dbl);
}

// The 0.05 makes up for binary fractions: 9.29 leaves 28.9999... after the multiplication, which
// would be cut to 28, and with the addition becomes 29.
int MinutesOf(double dbl)
{
    return static_cast<int>((dbl - std::floor(dbl)) * 100.0 + 0.05);
}

// The last view hour as the day-style views show it: in the day and never
// before the first. The working day is clamped to the view hours as they
// show them, so that a row selected from it lies in their day.
double LastViewHourInDay(double dFirst, double dLast)
{
    const int nFirst = zara::planner::WholeViewHour(dFirst);
    const double dInDay = zara::planner::ViewHourInDay(dLast);
    // Whole hours are compared: with nFirst 10, a dInDay of 8.30 gives 10.0, while 10.30 stays as
    // it is.
    return static_cast<int>(dInDay) < nFirst ? static_cast<double>(nFirst) : dInDay;
}

// The class of each view type, in type order.
CRuntimeClass* ViewClassOf(int nType)
{
    switch (nType) {
    case DARO_PLANNER_TYPE_DAY:
        return RUNTIME_CLASS(CZaraPlannerViewDay);
    case DARO_PLANNER_TYPE_WORK_WEEK:
        return RUNTIME_CLASS(CZaraPlannerViewWorkWeek);
    case DARO_PLANNER_TYPE_WEEK:
        return RUNTIME_CLASS(CZaraPlannerViewWeek);
    case DARO_PLANNER_TYPE_MONTH:
        return RUNTIME_CLASS(CZaraPlannerViewMonth);
    case DARO_PLANNER_TYPE_MULTI:
        return RUNTIME_CLASS(CZaraPlannerViewMulti);
    case DARO_PLANNER_TYPE_SCHEDULE:
        return RUNTIME_CLASS(CZaraPlannerViewSchedule);
    case DARO_PLANNER_TYPE_FULL_WEEK:
        return RUNTIME_CLASS(CZaraPlannerViewWeekDays);
    default:
        return nullptr;
    }
}

}  // namespace

CZaraPlannerManagerCtrl::CZaraPlannerManagerCtrl(CRuntimeClass* pStorageClass, CRuntimeClass* pClockIconsClass)
{
    // The format id is shared by all planners; the first one made registers it.
    if (m_ClipboardFormat == 0)
        m_ClipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(m_strClipboardFormatName));
    // No storage exists yet, so this call only creates one: there is nothing to let go of and no
    // query to run.
    SetStorageClass(pStorageClass, TRUE);
    SetClockIconsClass(pClockIconsClass, TRUE);
    CZaraRecurrenceRuleRegistrator& rules = CZaraRecurrenceRuleRegistrator::GetInstance();
    rules.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleDaily));
    rules.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleWeekly));
    rules.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleMonthly));
    rules.RegisterRule(RUNTIME_CLASS(CZaraRecurrenceRuleYearly));
    SetImages(0, kImagesTransparent, TRUE);
    // Stored from 1 for Sunday: a Monday locale gives 1 from the call and 2 here. The member is
    // static, so each new planner sets it for all of them.
    m_nFirstDayOfWeek = GetSystemFirstDayOfWeek(TRUE) + 1;
    SetScrollBarsStyle(0);
}

CZaraPlannerManagerCtrl::~CZaraPlannerManagerCtrl()
{
    // The print object still refers to stored appointments.
    delete m_pPrinter;
    // Frees the occurrences the query made, which the storage does not own. Called from a
    // destructor, the virtual ClearQuery is this class's own, not a derived override.
    ClearQuery();
    DeleteViews();
    delete m_pAppsStorage;
    delete m_pClockIcons;
}

// Both OnDestroy and the destructor come here; the slots set to null make the second pass do
// nothing.
void CZaraPlannerManagerCtrl::DeleteViews()
{
    for (CZaraPlannerView*& pView : m_pViews) {
        delete pView;
        pView = nullptr;
    }
    m_pCurrentView = nullptr;
}

void CZaraPlannerManagerCtrl::SetStorageClass(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    const BOOL bReplaced = m_pAppsStorage != nullptr;
    if (bReplaced) {
        // The selection, the query and what the view drew hold the old
        // storage's appointments: let go of them before it goes. The owner,
        // told of the selection let go, may close the planner: nothing more
        // is done then.
        if (!ClearAppointmentSelection(FALSE))
            return;
        ClearQuery();
        // With bDeleteOld FALSE the old storage passes to the caller, who must already hold a
        // pointer to it, since the control forgets it below.
        if (bDeleteOld)
            delete m_pAppsStorage;
        m_pAppsStorage = nullptr;
    }
    CRuntimeClass* pDefault =
        m_bDefaultMultiStorage ? RUNTIME_CLASS(CZaraAppointmentMultiStorage) : RUNTIME_CLASS(CZaraAppointmentStorage);
    if (pClass != nullptr && pClass->IsDerivedFrom(RUNTIME_CLASS(CZaraAppointmentBaseStorage)))
        m_pAppsStorage = static_cast<CZaraAppointmentBaseStorage*>(pClass->CreateObject());
    // A class that cannot make an object leaves the control the default
    // storage, never none.
    if (m_pAppsStorage == nullptr)
        m_pAppsStorage = static_cast<CZaraAppointmentBaseStorage*>(pDefault->CreateObject());
    // GetCurrentResourceID and GetResourceWorkingDay cast the storage on the strength of this flag
    // alone, so it must be set anew whenever the storage changes.
    m_bMultiResourceStorage = m_pAppsStorage->IsKindOf(RUNTIME_CLASS(CZaraAppointmentBaseMultiStorage));
    // A FALSE from QueryAppointments means the control is gone, so AdjustLayout may run only after
    // TRUE.
    if (bReplaced && GetSafeHwnd() != nullptr && QueryAppointments())
        AdjustLayout(TRUE);
}

void CZaraPlannerManagerCtrl::SetClockIconsClass(CRuntimeClass* pClass, BOOL bDeleteOld)
{
    if (m_pClockIcons != nullptr) {
        if (bDeleteOld)
            delete m_pClockIcons;
        m_pClockIcons = nullptr;
    }
    // Replacing an unsuitable class before the object is made keeps the cast below valid.
    if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CZaraPlannerClockIcons)))
        pClass = RUNTIME_CLASS(CZaraPlannerClockIcons);
    m_pClockIcons = static_cast<CZaraPlannerClockIcons*>(pClass->CreateObject());
}

// PreCreateWindow and OnCreate run inside CWnd::Create, so the views are already in place when it
// returns a window.
BOOL CZaraPlannerManagerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROPlannerManagerCtrl");
    return CWnd::Create(strClass, L"", dwStyle, rect, pParentWnd, nID, nullptr);
}

CZaraPlannerView* CZaraPlannerManagerCtrl::CreateView(int nType)
{
    CRuntimeClass* pClass = ViewClassOf(nType);
    return pClass != nullptr ? static_cast<CZaraPlannerView*>(pClass->CreateObject()) : nullptr;
}

BOOL CZaraPlannerManagerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // A current view already set means the views were put in place beforehand; they, their date
    // and their selection are left as they are.
    if (m_pCurrentView == nullptr) {
        for (int nType = 0; nType < DARO_PLANNER_TYPE_COUNT; nType++) {
            // A slot can be filled while no current view is set; its view is replaced, not leaked.
            delete m_pViews[nType];
            m_pViews[nType] = CreateView(nType);
            // CreateView can be overridden, so its answer is checked: a class derived from the
            // expected one passes, while a null or foreign view discards all views and stops the
            // window from being created.
            if (m_pViews[nType] == nullptr || !m_pViews[nType]->IsKindOf(ViewClassOf(nType))) {
                DeleteViews();
                return FALSE;
            }
        }
        m_pCurrentView = m_pViews[m_Type];
        m_pCurrentView->OnActivate(this, nullptr);
        m_pCurrentView->SetDate(CZaraPlannerViewDay::GetNow());
        const int nRow = zara::planner::GetTimeDeltaMinutes(GetTimeDelta());
        // The integer division brings the minutes down to a row boundary: 50 minutes with
        // 30-minute rows gives 50 / 30 * 30 = 30.
        const COleDateTime start = m_pCurrentView->date + COleDateTimeSpan(0, GetFirstViewWorkingHour(),
                                                                           GetFirstViewWorkingMinute() / nRow * nRow, 0);
        m_pCurrentView->SetSelection(start, start, TRUE);
    }
    return CZaraWnd::PreCreateWindow(cs);
}

int CZaraPlannerManagerCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CRect rectEmpty;
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectEmpty, this, kScrollVertID);
    m_wndHeaderScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectEmpty, this, kHeaderScrollVertID);
    m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rectEmpty, this, kScrollHorzID);
    // Registration needs the window handle, so it waits until here; OnDestroy revokes it.
    m_DropTarget.Register(this);
    // Tool tips are optional: when they cannot be made, the window is still created.
    if (TooltipFactory::Create(m_pToolTip, this, ToolTipType) && m_pToolTip != nullptr) {
        m_pToolTip->Activate(TRUE);
        m_pToolTip->SetMaxTipWidth(150);
        m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    AdjustLayout(FALSE);
    return 0;
}

void CZaraPlannerManagerCtrl::OnDestroy()
{
    TooltipFactory::Destroy(m_pToolTip);
    m_nToolTipCount = 0;
    // Revoked before the appointments and views go, so that no drag reaches a control that has
    // lost them.
    m_DropTarget.Revoke();
    // A job left open refers to the stored appointments: it ends before
    // they go, or its end would touch them freed.
    delete m_pPrinter;
    m_pPrinter = nullptr;
    // The storage is emptied when the window goes. The owner, told, may
    // delete the planner: its destructor then deletes the views, and nothing
    // more of it is read here.
    CZaraAliveCheck alive(this);
    RemoveAllAppointments(FALSE);
    if (alive.IsGone())
        return;
    // The view hears of its deactivation while it still exists; DeleteViews then frees it and
    // clears m_pCurrentView.
    if (m_pCurrentView != nullptr)
        m_pCurrentView->OnDeactivate(this);
    DeleteViews();
    CZaraWnd::OnDestroy();
}

// MFC's scroll functions ask this for the control that stands in for a window scroll bar. The
// const_cast is needed because the method is const but hands out a bar to be changed; before the
// bars have windows the answer is null.
CScrollBar* CZaraPlannerManagerCtrl::GetScrollBarCtrl(int nBar) const
{
    const CZaraScrollBar* pBar = nBar == SB_VERT ? &m_wndScrollVert : (nBar == SB_HORZ ? &m_wndScrollHorz : nullptr);
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? const_cast<CZaraScrollBar*>(pBar) : nullptr;
}

CScrollBar* CZaraPlannerManagerCtrl::GetHeaderScrollBarCtrl(int nBar) const
{
    // SB_HORZ is 0 and gets null, as the header has no horizontal bar; other values get the
    // vertical one.
    if (nBar == 0 || m_wndHeaderScrollVert.GetSafeHwnd() == nullptr)
        return nullptr;
    return const_cast<CZaraScrollBar*>(&m_wndHeaderScrollVert);
}

void CZaraPlannerManagerCtrl::SetScrollBarsStyle(int nStyle)
{
    m_wndScrollVert.SetVisualStyle(nStyle, TRUE);
    m_wndHeaderScrollVert.SetVisualStyle(nStyle, TRUE);
    m_wndScrollHorz.SetVisualStyle(nStyle, TRUE);
}

CZaraPlannerManagerView* CZaraPlannerManagerCtrl::GetHostView() const
{
    // GetParent needs a window, so a control without one has no host.
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CZaraPlannerManagerView))
               ? static_cast<CZaraPlannerManagerView*>(pParent)
               : nullptr;
}

int CZaraPlannerManagerCtrl::OnGetTimeSlotColors(UINT nResourceID, const COleDateTime& start,
                                                 const COleDateTime& finish, ZARA_PLANNER_TIMESLOT_COLORS* pColors)
{
    CZaraPlannerManagerView* pHost = GetHostView();
    return pHost != nullptr ? pHost->OnGetTimeSlotColors(nResourceID, start, finish, pColors) : 0;
}

void CZaraPlannerManagerCtrl::OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& finish)
{
    if (CZaraPlannerManagerView* pHost = GetHostView())
        pHost->OnSelectTimeInterval(start, finish);
}

void CZaraPlannerManagerCtrl::AdjustLayout(BOOL bRedraw)
{
    if (m_pCurrentView != nullptr)
        m_pCurrentView->AdjustLayout(bRedraw);
}

BOOL CZaraPlannerManagerCtrl::IsDayStyleType(int nType)
{
    return nType == DARO_PLANNER_TYPE_DAY || nType == DARO_PLANNER_TYPE_WORK_WEEK ||
           nType == DARO_PLANNER_TYPE_MULTI || nType == DARO_PLANNER_TYPE_SCHEDULE;
}

CZaraPlannerView* CZaraPlannerManagerCtrl::GetView(int nType) const
{
    return nType >= 0 && nType < DARO_PLANNER_TYPE_COUNT ? m_pViews[nType] : nullptr;
}

UINT CZaraPlannerManagerCtrl::GetCurrentResourceID() const
{
    if (!m_bMultiResourceStorage)
        return 0;
    const UINT nID = m_pCurrentView != nullptr ? m_pCurrentView->GetCurrentResourceID() : 0;
    // The view's resource comes first; 0 from it means it names none, and the storage's current
    // resource is used. The flag tested above makes the cast valid.
    return nID != 0 ? nID : static_cast<CZaraAppointmentBaseMultiStorage*>(m_pAppsStorage)->GetCurrentResourceID();
}

// m_dwDrawFlags has an effect only while m_bDrawFlagsFromVisualManager is off.
DWORD CZaraPlannerManagerCtrl::GetDrawFlags() const
{
    return m_bDrawFlagsFromVisualManager ? CZaraVisualManager::GetInstance()->GetPlannerDrawFlags() : m_dwDrawFlags;
}

int CZaraPlannerManagerCtrl::GetTimeDelta() const
{
    // The hourly schedule uses 0 without touching m_TimeDelta, so the other view types keep the
    // chosen delta.
    return m_Type == DARO_PLANNER_TYPE_SCHEDULE && m_bScheduleHourlyTimeScale ? 0 : m_TimeDelta;
}

int CZaraPlannerManagerCtrl::GetSystemFirstDayOfWeek(BOOL bConvert)
{
    wchar_t szDay[10] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, szDay, 10);
    // The buffer starts zeroed, so a failed or unreadable answer counts as 0, Monday.
    const int n = (szDay[0] >= L'0' && szDay[0] <= L'9') ? szDay[0] - L'0' : 0;
    // Turns the locale's count from Monday into one from Sunday: Monday (0 + 8) % 7 = 1, Sunday (6
    // + 8) % 7 = 0.
    return bConvert ? (n + 8) % 7 : n;
}

BOOL CZaraPlannerManagerCtrl::GetResourceWorkingDay(COleDateTime& start, COleDateTime& end) const
{
    if (!m_bMultiResourceStorage)
        return FALSE;
    const auto* pStorage = static_cast<CZaraAppointmentBaseMultiStorage*>(m_pAppsStorage);
    // The storage's current resource: a view that shows several resources
    // keeps the storage on none, and then the control's own hours count.
    const CZaraAppointmentResourceInfo* pInfo = pStorage->GetResourceInfo(pStorage->GetCurrentResourceID());
    if (pInfo == nullptr)
        return FALSE;
    start = pInfo->GetWorkStart();
    end = pInfo->GetWorkEnd();
    // A zero time counts as not set. Both times are written even when the answer is FALSE, so
    // callers use them only after TRUE.
    return start.m_dt != 0.0 && end.m_dt != 0.0 && start < end;
}

int CZaraPlannerManagerCtrl::GetFirstWorkingHour(BOOL bRaw) const
{
    COleDateTime start, end;
    return !bRaw && GetResourceWorkingDay(start, end) ? start.GetHour() : HoursOf(m_dblFirstWorkingHour);
}

int CZaraPlannerManagerCtrl::GetFirstWorkingMinute(BOOL bRaw) const
{
    COleDateTime start, end;
    return !bRaw && GetResourceWorkingDay(start, end) ? start.GetMinute() : MinutesOf(m_dblFirstWorkingHour);
}

int CZaraPlannerManagerCtrl::GetLastWorkingHour(BOOL bRaw) const
{
    COleDateTime start, end;
    return !bRaw && GetResourceWorkingDay(start, end) ? end.GetHour() : HoursOf(m_dblLastWorkingHour);
}

int CZaraPlannerManagerCtrl::GetLastWorkingMinute(BOOL bRaw) const
{
    COleDateTime start, end;
    return !bRaw && GetResourceWorkingDay(start, end) ? end.GetMinute() : MinutesOf(m_dblLastWorkingHour);
}

// The view's first hour replaces an earlier working hour: with dFirst 10.30 and a working hour of
// 8 the answer is 10, and GetFirstViewWorkingMinute adds 30. Both methods must make the same
// comparison, or the hour and the minute would come from different times.
int CZaraPlannerManagerCtrl::GetFirstViewWorkingHour() const
{
    const double dFirst = zara::planner::ViewHourInDay(m_dblFirstViewHour);
    const int nHour = GetFirstWorkingHour(FALSE);
    return nHour < dFirst ? HoursOf(dFirst) : nHour;
}

int CZaraPlannerManagerCtrl::GetFirstViewWorkingMinute() const
{
    const double dFirst = zara::planner::ViewHourInDay(m_dblFirstViewHour);
    return GetFirstWorkingHour(FALSE) < dFirst ? MinutesOf(dFirst) : GetFirstWorkingMinute(FALSE);
}

int CZaraPlannerManagerCtrl::GetLastViewWorkingHour() const
{
    const double dLast = LastViewHourInDay(m_dblFirstViewHour, m_dblLastViewHour);
    const int nHour = GetLastWorkingHour(FALSE);
    // The last view hour is itself part of the shown day, so the clamped day ends one hour after
    // it begins: with dLast 16.0 and a working end of 18 this gives 17, and
    // GetLastViewWorkingMinute gives 0.
    return nHour > dLast ? HoursOf(dLast + 1) : nHour;
}

int CZaraPlannerManagerCtrl::GetLastViewWorkingMinute() const
{
    const double dLast = LastViewHourInDay(m_dblFirstViewHour, m_dblLastViewHour);
    return GetLastWorkingHour(FALSE) > dLast ? MinutesOf(dLast) : GetLastWorkingMinute(FALSE);
}

void CZaraPlannerManagerCtrl::QueryAppointments(AppointmentArray& arResult, const COleDateTime& from,
                                                const COleDateTime& to)
{
    if (m_pAppsStorage == nullptr)
        return;
    m_pAppsStorage->Query(arResult, from, to);
    // Mode 1 leaves the storage's order as it is and also stands in while there is no view; other
    // modes sort the whole result array.
    const int nMode = m_pCurrentView != nullptr ? m_pCurrentView->GetSortMode() : 1;
    if (nMode != 1)
        zara::planner::SortAppointments(arResult, arResult.GetSize(), nMode);
}

BOOL CZaraPlannerManagerCtrl::QueryAppointments()
{
    // TRUE says that the planner still exists, not that anything was queried.
    if (m_pCurrentView == nullptr)
        return TRUE;
    const COleDateTime from = m_pCurrentView->dateStart;
    const COleDateTime to = m_pCurrentView->dateEnd;
    // The owner hears of the selection let go and may close the planner.
    if (!ClearAppointmentSelection(FALSE))
        return FALSE;
    // Runs after the selection is cleared, so that the owner is told about each appointment while
    // it still exists.
    ClearQuery();
    QueryShownDays(from, to);
    return TRUE;
}

void CZaraPlannerManagerCtrl::QueryShownDays(const COleDateTime& from, const COleDateTime& to)
{
    QueryAppointments(m_arQueryApps, from, to);
    // Must follow the query directly: ClearQuery deletes the appointments found in both arrays, so
    // the two have to describe the same query.
    zara::planner::GetQueryOccurrences(m_pAppsStorage, m_arQueryApps, m_arQueryOccurrences);
}

void CZaraPlannerManagerCtrl::ClearQuery()
{
    // Only the occurrences the query made go with it, and only those still
    // in it (one taken out went to the storage); the selection lets go of
    // them too.
    std::unordered_set<const CZaraAppointment*> queried(m_arQueryApps.GetData(),
                                                        m_arQueryApps.GetData() + m_arQueryApps.GetSize());
    for (INT_PTR i = 0; i < m_arQueryOccurrences.GetSize(); i++) {
        CZaraAppointment* pApp = m_arQueryOccurrences[i];
        // Erasing also guards against a pointer noted twice: its second turn finds nothing and is
        // skipped, so no occurrence is deleted twice.
        if (queried.erase(pApp) == 0)
            continue;
        // Taken out of the selection without a message to the owner, and before the delete, so the
        // list does not keep a dangling pointer.
        if (const POSITION pos = m_lsSelectedApps.Find(pApp))
            m_lsSelectedApps.RemoveAt(pos);
        delete pApp;
    }
    m_arQueryOccurrences.RemoveAll();
    m_arQueryApps.RemoveAll();
}

LRESULT CZaraPlannerManagerCtrl::NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost)
{
    CWnd* pTarget = m_pWndNotify != nullptr ? m_pWndNotify : GetParent();
    // Without a window or a target the answer is 0, the same as an owner that raises no objection,
    // so changes go ahead.
    if (GetSafeHwnd() == nullptr || pTarget == nullptr || pTarget->GetSafeHwnd() == nullptr)
        return 0;
    // Posting answers only whether the message was queued. A question that needs the owner's reply
    // has to be sent, and nothing here keeps an appointment in lParam alive until a posted message
    // is read.
    if (bPost)
        return pTarget->PostMessage(nMessage, wParam, lParam);
    return pTarget->SendMessage(nMessage, wParam, lParam);
}

// TRUE means the planner still exists, not that the selection changed: a null appointment, one
// already in the wanted state and a refusal by the owner all answer TRUE.
BOOL CZaraPlannerManagerCtrl::SelectAppointment(CZaraAppointment* pApp, BOOL bSelect, BOOL bRedraw)
{
    if (pApp == nullptr)
        return TRUE;
    const INT_PTR nBefore = m_lsSelectedApps.GetCount();
    const POSITION pos = m_lsSelectedApps.Find(pApp);
    const BOOL bChange = bSelect ? pos == nullptr : pos != nullptr;
    if (bChange) {
        // The owner may close the planner while it hears of the change.
        CZaraAliveCheck alive(this);
        const LPARAM lParam = reinterpret_cast<LPARAM>(pApp);
        if (m_bNotifyParent) {
            // The owner is asked before anything changes; a non-zero answer leaves both the flag
            // and the list untouched.
            const LRESULT nRefused = NotifyOwner(DARO_PLANNER_BEFORE_SELECT_APPOINTMENT, bSelect, lParam);
            if (alive.IsGone())
                return FALSE;
            if (nRefused != 0)
                return TRUE;
        }
        pApp->SetSelected(bSelect);
        if (bSelect)
            m_lsSelectedApps.AddTail(pApp);
        else
            m_lsSelectedApps.RemoveAt(pos);
        // Sent once the appointment's flag and the list agree, so an owner that reads the
        // selection now sees the new state.
        if (m_bNotifyParent) {
            NotifyOwner(DARO_PLANNER_SELECT_APPOINTMENT, bSelect, lParam);
            if (alive.IsGone())
                return FALSE;
        }
    }
    // The count differs only after a real change, so a call without effect costs no repaint.
    if (m_lsSelectedApps.GetCount() != nBefore && bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::ClearAppointmentSelection(BOOL bRedraw)
{
    if (m_lsSelectedApps.IsEmpty())
        return TRUE;
    // Read once, so the whole clearing follows one setting even if the owner changes the flag
    // while it is being told.
    const BOOL bNotify = m_bNotifyParent;
    CZaraAliveCheck alive(this);
    // The list is tested afresh on each pass, because the owner's handler may itself change the
    // selection.
    while (!m_lsSelectedApps.IsEmpty()) {
        // Removed and unmarked before the owner is told, so a nested call from its handler does
        // not meet this appointment again. The last one selected goes first, and unlike in
        // SelectAppointment the owner is not asked beforehand.
        CZaraAppointment* pApp = m_lsSelectedApps.RemoveTail();
        pApp->SetSelected(FALSE);
        if (bNotify) {
            NotifyOwner(DARO_PLANNER_SELECT_APPOINTMENT, FALSE, reinterpret_cast<LPARAM>(pApp));
            if (alive.IsGone())
                return FALSE;
        }
    }
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

BOOL CZaraPlannerManagerCtrl::SetImages(UINT nResID, COLORREF clrTransparent, BOOL bScale)
{
    SIZE size = {0, 0};
    if (nResID == 0) {
        // The library's own pair; an application's bitmap loads from the
        // application.
        CZaraLocalResource localRes;
        // The library's pair has its own transparent colour, so clrTransparent does not matter
        // here; width 0 splits the bitmap into its two halves.
        size = LoadImages(MAKEINTRESOURCEW(IDB_ZARA_PLANNER_UPDOWN), 0, kImagesTransparent, bScale, m_Images);
    } else {
        size = LoadImages(MAKEINTRESOURCEW(nResID), 0, clrTransparent, bScale, m_Images);
    }
    // A size of 0, 0 reports a failed load; m_Images and m_sizeImage then keep what they had.
    if (size.cx == 0 && size.cy == 0)
        return FALSE;
    m_sizeImage = size;
    return TRUE;
}

HICON CZaraPlannerManagerCtrl::GetImageIcon(int nIndex)
{
    if (m_Images.GetSafeHandle() == nullptr || nIndex < 0 || nIndex >= m_Images.GetImageCount())
        return nullptr;
    return m_Images.ExtractIcon(nIndex);
}

void CZaraPlannerManagerCtrl::InitImages(LPCTSTR lpszResource, int cxImage, COLORREF clrTransparent, BOOL bScale)
{
    // A failed load sets the size to 0, 0 here, and the next InitImages without arguments then
    // loads the library's icons.
    m_sizeImages = LoadImages(lpszResource, cxImage, clrTransparent, bScale, m_ImageList);
}

void CZaraPlannerManagerCtrl::InitImages(UINT nResID, int cxImage, COLORREF clrTransparent, BOOL bScale)
{
    InitImages(MAKEINTRESOURCEW(nResID), cxImage, clrTransparent, bScale);
}

void CZaraPlannerManagerCtrl::InitImages()
{
    // A non-zero size marks the icons as loaded, so icons an application set earlier are not
    // replaced by the library's.
    if (m_sizeImages.cx != 0 || m_sizeImages.cy != 0)
        return;
    CZaraLocalResource localRes;
    InitImages(IDB_ZARA_PLANNER_APPOINTMENT_ICONS, kClassImageWidth, kImagesTransparent, TRUE);
}

void CZaraPlannerManagerCtrl::DrawImageIcon(CDC* pDC, const CPoint& pt, int nIndex)
{
    // The icons are loaded at the first drawing, and before the index check, which needs the
    // list's image count.
    InitImages();
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || nIndex < 0 || nIndex >= m_ImageList.GetImageCount())
        return;
    m_ImageList.Draw(pDC, nIndex, pt, ILD_NORMAL);
}
