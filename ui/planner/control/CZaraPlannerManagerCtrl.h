#pragma once
#include "CZaraPlannerDropSource.h"
#include "CZaraPlannerDropTarget.h"
#include "CZaraScrollBar.h"
#include "CZaraWnd.h"
#include "ZaraAppointmentSort.h"
#include "ZaraPlannerMessages.h"
#include "afxcmn.h"
#include "afxdisp.h"
#include "afxole.h"
#include "afxtempl.h"

class CZaraAppointment;
class CZaraAppointmentBaseStorage;
class CPrintInfo;
class CZaraCalendar;
class CZaraPlannerClockIcons;
class CZaraPlannerPrint;
class CZaraPlannerManagerView;
class CZaraPlannerView;
struct ZARA_PLANNER_TIMESLOT_COLORS;

// The planner window: owns the appointment storage, one view per view
// type and the clock icons, keeps the options its views read, and tells
// its owner window of every change through the registered messages.
class CZaraPlannerManagerCtrl : public CZaraWnd {
    DECLARE_DYNCREATE(CZaraPlannerManagerCtrl)
public:
    typedef zara::planner::AppointmentArray AppointmentArray;
    typedef CList<CZaraAppointment*, CZaraAppointment*> AppointmentList;

    // Null classes: the default storage and clock icons.
    explicit CZaraPlannerManagerCtrl(CRuntimeClass* pStorageClass = nullptr,
                                     CRuntimeClass* pClockIconsClass = nullptr);
    ~CZaraPlannerManagerCtrl() override;

    // A derived control's say in what the views draw; pointer-sized
    // arguments. The month view's week bar in style 3 hands over the week's
    // first and last days and the text to show (const COleDateTime*, const
    // COleDateTime*, CString*); the text stays empty unless the hook fills it.
    virtual BOOL OnPlannerHook(INT_PTR, INT_PTR, INT_PTR) { return FALSE; }
    // The clipboard: the selected appointments cut or copied in the
    // planner's format (with their descriptions as text), and pasted so
    // that the earliest comes to a date (the zero date: the selection start).
    virtual BOOL Cut();
    virtual BOOL IsCutEnabled() const;
    virtual BOOL Copy();
    virtual BOOL IsCopyEnabled() const;
    virtual BOOL Paste(const COleDateTime& date);
    virtual BOOL IsPasteEnabled() const;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual CScrollBar* GetHeaderScrollBarCtrl(int nBar) const;
    // A new view of a type's class (0 day .. 6 full week); null for other
    // types. A derived control may answer classes derived from those.
    virtual CZaraPlannerView* CreateView(int nType);
    // 0: no colours of the owner's for the range.
    virtual int OnGetTimeSlotColors(UINT nResourceID, const COleDateTime& start, const COleDateTime& finish,
                                    ZARA_PLANNER_TIMESLOT_COLORS* pColors);
    virtual void AdjustLayout(BOOL bRedraw);
    virtual void QueryAppointments(AppointmentArray& arResult, const COleDateTime& from, const COleDateTime& to);
    // FALSE: the owner, told of the selection let go, closed the planner.
    virtual BOOL QueryAppointments();
    virtual void ClearQuery();
    // The current view's answers for a point.
    virtual int HitTest(const CPoint& point);
    virtual int HitTestArea(const CPoint& point);
    virtual int HitTestAppointment(const CPoint& point);
    // Double-buffered painting of the view, and the scroll bars' corner.
    virtual void OnDraw(CDC* pDC);
    // Printing, driven by the host view's printing steps: one print object
    // per job, of pPrinterClass or else of the kind that fits the current
    // view, laid out once and printed on one page.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPreparePrinting(CPrintInfo* pInfo, CRuntimeClass* pPrinterClass = nullptr);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CRuntimeClass* pPrinterClass = nullptr);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // A selected time interval, for a host view.
    virtual void OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& finish);
    // Planner data dropped on a day of a calendar: the earliest comes to
    // that day at its own time of day, and the planner shows the day.
    virtual BOOL DropAtDate(COleDataObject* pDataObject, DROPEFFECT dropEffect, const COleDateTime& date);
    virtual void OnDateChanged();
    // The drop target's: scrolling near the edges, then the drag over the
    // control.
    virtual void GetDragScrollRect(CRect& rect);
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll);
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);
    virtual void OnDrawClient(CDC* pDC);
    // Appointment tool tips, rebuilt when the view asks.
    virtual void UpdateToolTips();
    virtual void AddAppointmentToolTip(CZaraAppointment* pApp);
    virtual void AddToolTip(const CRect& rect);
    virtual void ClearToolTips();
    virtual LRESULT NotifyOwner(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bPost = FALSE);

    // The seven views, the current one showing today from the working
    // start; FALSE (no window) when a view is missing or of the wrong class.
    // Views put in place before the window is created are kept.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    // The document/view host when it is the parent.
    CZaraPlannerManagerView* GetHostView() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The running job's print object (null outside a job).
    CZaraPlannerPrint* GetPrinter() const { return m_pPrinter; }

    // The linked calendar: it selects the shown days and marks the days
    // that hold appointments. Null means m_pWndCalendar; a calendar without
    // a window is left alone.
    void UpdateCalendar(CZaraCalendar* pCalendar);
    void UpdateCalendarSelection(CZaraCalendar* pCalendar);
    void UpdateCalendarMarks(CZaraCalendar* pCalendar);

    // A mouse capture tracked by the view.
    void StartCapture();
    // FALSE: the owner, told of a changed appointment, closed the planner.
    BOOL StopCapture();
    void StopDragDrop();
    BOOL IsDragThresholdPassed() const;

    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    // Storage and clock icons; a class of the wrong kind means the default.
    void SetStorageClass(CRuntimeClass* pClass, BOOL bDeleteOld);
    void SetClockIconsClass(CRuntimeClass* pClass, BOOL bDeleteOld);
    CZaraAppointmentBaseStorage* GetStorage() const { return m_pAppsStorage; }
    double GetFirstPrintHour() const { return m_dblFirstPrintHour; }
    double GetLastPrintHour() const { return m_dblLastPrintHour; }
    BOOL IsMultiResourceStorage() const { return m_bMultiResourceStorage; }
    CZaraPlannerClockIcons* GetClockIcons() const { return m_pClockIcons; }

    // Day, work week, multi-resource and schedule: views with time rows
    // and an all-day band.
    static BOOL IsDayStyleType(int nType);
    enum { ToolTipType = 0x100 };  // the planner's tooltip type bit

    CZaraPlannerView* GetView(int nType) const;
    CZaraPlannerView* GetCurrentView() const { return m_pCurrentView; }
    int GetType() const { return m_Type; }
    // The colour the looks shade the planner from; 0xFF000000 leaves the
    // look's own.
    void SetBackgroundColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    // The fill of an appointment without a background of its own, under
    // gradient drawing; 0xFF000000 leaves the look's own.
    void SetAppointmentColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetAppointmentColor() const { return m_clrAppointment; }
    // The fill of today's header; 0xFF000000 leaves the look's own.
    void SetHeaderColor(COLORREF clr, BOOL bRedraw = TRUE);
    COLORREF GetHeaderColor() const { return m_clrHeader; }
    UINT GetCurrentResourceID() const;
    // FALSE without a multi-resource storage, for 0 or an id it refuses.
    BOOL SetCurrentResourceID(UINT nID, BOOL bRedraw);
    // The master of a series, looked up under the current resource.
    CZaraAppointment* GetRecurrence(DWORD dwID) const;

    // The shown view and days.
    void SetType(int nType, BOOL bRedraw = TRUE);
    void SetDate(const COleDateTime& date, BOOL bRedraw = TRUE);
    // The control picks the view type that shows the interval best.
    void SetDateInterval(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw = TRUE);
    COleDateTime GetDate() const;
    COleDateTime GetDateStart() const;
    COleDateTime GetDateEnd() const;
    COleDateTime GetSelectionStart() const;
    COleDateTime GetSelectionEnd() const;
    int GetViewDuration() const;
    BOOL IsCompressWeekend() const;

    // Options the views read.
    DWORD GetDrawFlags() const;
    int GetTimeDelta() const;
    static int GetFirstDayOfWeek() { return m_nFirstDayOfWeek - 1; }
    // 0 Monday .. 6 Sunday, or with bConvert 0 Sunday .. 6 Saturday.
    static int GetSystemFirstDayOfWeek(BOOL bConvert);
    // The working day: the current resource's when it has one (unless
    // bRaw), else the control's hours.
    int GetFirstWorkingHour(BOOL bRaw = FALSE) const;
    int GetFirstWorkingMinute(BOOL bRaw = FALSE) const;
    int GetLastWorkingHour(BOOL bRaw = FALSE) const;
    int GetLastWorkingMinute(BOOL bRaw = FALSE) const;
    // The working day clamped to the hours the views show.
    int GetFirstViewWorkingHour() const;
    int GetFirstViewWorkingMinute() const;
    int GetLastViewWorkingHour() const;
    int GetLastViewWorkingMinute() const;
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsNotifyParent() const { return m_bNotifyParent; }
    BOOL IsDragDrop() const { return m_bDragDrop; }
    DROPEFFECT GetDragOverResult() const { return m_dragEffect; }
    BOOL IsCaptured() const { return m_bCaptured; }
    BOOL IsScrollVisible() const { return m_bScrollVisible; }
    BOOL IsHeaderScrollingEnabled() const { return m_bHeaderScrollingEnabled; }
    SIZE GetImageSize() const { return m_sizeImage; }
    // The caller destroys the icon; null for an index without an image.
    HICON GetImageIcon(int nIndex);
    // The control's own two images (0 up, 1 down) from a bitmap of two side
    // by side; 0 is the library's.
    BOOL SetImages(UINT nResID, COLORREF clrTransparent, BOOL bScale);

    // The appointment icons of every planner: 0 a recurring appointment,
    // 1 a changed occurrence, then the application's.
    static void InitImages(LPCTSTR lpszResource, int cxImage, COLORREF clrTransparent, BOOL bScale);
    static void InitImages(UINT nResID, int cxImage, COLORREF clrTransparent, BOOL bScale);
    // The library's icons, once.
    static void InitImages();
    static void DrawImageIcon(CDC* pDC, const CPoint& pt, int nIndex);
    static SIZE GetClassImageSize() { return m_sizeImages; }
    void SetScrollBarsStyle(int nStyle);

    // Queried and selected appointments.
    const AppointmentArray& GetQueryAppointments() const { return m_arQueryApps; }
    const AppointmentList& GetSelectedAppointments() const { return m_lsSelectedApps; }
    // The selection in the order it was made, for hosts that walk it.
    INT_PTR GetSelectedAppointmentsCount() const { return m_lsSelectedApps.GetCount(); }
    POSITION GetFirstSelectedAppointment() const { return m_lsSelectedApps.GetHeadPosition(); }
    CZaraAppointment* GetNextSelectedAppointment(POSITION& pos) const { return m_lsSelectedApps.GetNext(pos); }
    // The first selected appointment, or null.
    CZaraAppointment* GetFirstSelectedApp() const;
    INT_PTR GetQueryAppointmentsCount() const { return m_arQueryApps.GetSize(); }
    // Both tell the owner of each change; FALSE when the owner destroyed
    // the planner meanwhile (nothing of it may be read then).
    BOOL SelectAppointment(CZaraAppointment* pApp, BOOL bSelect, BOOL bRedraw);
    BOOL ClearAppointmentSelection(BOOL bRedraw);
    // Selects again those of the appointments that are still queried.
    void RestoreAppointmentSelection(const AppointmentList& apps, BOOL bRedraw);
    BOOL EnsureVisible(CZaraAppointment* pApp, BOOL bPartialOK);

    // Appointment operations; the owner is asked first and told after.
    // The storage owns an appointment once it is added.
    BOOL AddAppointment(CZaraAppointment* pApp, BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    // dtOld: the start the appointment had before it changed.
    BOOL UpdateAppointment(CZaraAppointment* pApp, const COleDateTime& dtOld, BOOL bQuery = TRUE,
                           BOOL bRedraw = TRUE);
    // FALSE: the owner, asked about one, closed the planner.
    BOOL RemoveSelectedAppointments(BOOL bQuery = TRUE, BOOL bRedraw = TRUE);
    BOOL RemoveAllAppointments(BOOL bRedraw = TRUE);
    // Begins (op non-zero) or ends (op 0) a cut, paste, drag or drop.
    BOOL SetChangeOperation(int nOperation, BOOL bResult);
    int GetChangeOperation() const { return m_ChangeOperation; }

    // The planner's payload: a count, then that many appointments as
    // archive objects.
    static UINT GetClipboardFormat();
    BOOL WriteSelectedAppointments(CFile* pFile);
    static BOOL WriteAppointments(CFile* pFile, const AppointmentArray& apps);
    static BOOL SerializeAppointments(CArchive& ar, const AppointmentArray& apps);
    // Reads a payload and adds its appointments at a date.
    BOOL PasteAppointments(CFile* pFile, const COleDateTime& date);
    // The appointments of a payload (the caller owns them), moved so that
    // the earliest comes to the date unless it is the zero date: to its
    // hour in the day-style views, to its day in the week and month views.
    static BOOL ReadAppointments(CFile* pFile, AppointmentArray& apps, int nType, const COleDateTime& date);
    static BOOL DeserializeAppointments(CArchive& ar, AppointmentArray& apps, int nType, const COleDateTime& date);
    static void MoveAppointments(AppointmentArray& apps, const COleDateTimeSpan& span, BOOL bForward);
    // Drag and drop of appointments between planners, in the planner's
    // clipboard format; a drag and each drop are change operations.
    static BOOL IsPlannerDataAvailable(COleDataObject* pDataObject);
    // FALSE: the planner was closed during the drag.
    BOOL BeginDrag();
    // The steps drops share: begun and ended as a change operation (or,
    // inside the control's own drag, asked and told directly); the data
    // read; the originals of an own drag taken out; one appointment added,
    // the owner asked first for a moved one (FALSE when it refused the
    // update; TRUE when the add was tried, taken or not).
    BOOL BeginDropOperation(BOOL bOwn);
    BOOL EndDropOperation(BOOL bOwn, BOOL bResult);
    BOOL ReadDroppedAppointments(COleDataObject* pDataObject, AppointmentArray& apps, int nType,
                                 const COleDateTime& date);
    BOOL TakeOwnDragOriginals(BOOL bMove, BOOL bByResource, UINT nResource);
    BOOL AddDroppedAppointment(CZaraAppointment* pApp, BOOL bAsk);
    // The owner's answer to a question about one appointment.
    LRESULT SendMessageToOwner(UINT nMessage, CZaraAppointment* pApp);

    // Where the clipboard operations report a failure (tests put theirs).
    typedef void (*ErrorReporter)(LPCTSTR lpszText);
    static ErrorReporter s_pfnReportError;
    // The drag's modal loop, the system's by default (tests put theirs).
    typedef DROPEFFECT (*DragLoop)(COleDataSource* pSource, DWORD dwEffects, COleDropSource* pDropSource);
    static DragLoop s_pfnDragLoop;

    // Options set by the host.
    BOOL m_bReadOnly = FALSE;
    BOOL m_bScrollVisible = TRUE;
    BOOL m_bHeaderScrollingEnabled = TRUE;
    double m_dblFirstWorkingHour = 9.0;  // hours.minutes: 9.30 is 9:30
    double m_dblLastWorkingHour = 18.0;
    double m_dblFirstViewHour = 0.0;
    double m_dblLastViewHour = 23.0;
    double m_dblFirstPrintHour = 0.0;
    double m_dblLastPrintHour = 23.0;
    int m_nWorkWeekDays = 5;
    int m_TimeDelta = 0;
    BOOL m_bScheduleHourlyTimeScale = FALSE;
    BOOL m_bNotifyParent = TRUE;
    CWnd* m_pWndNotify = nullptr;  // null: the parent
    BOOL m_bDrawFlagsFromVisualManager = TRUE;
    DWORD m_dwDrawFlags = 0;
    BOOL m_bFullWeekForSevenDays = FALSE;
    BOOL m_bDefaultMultiStorage = FALSE;
    BOOL m_bToolTipsEnabled = TRUE;
    BOOL m_bToolTipAlways = FALSE;     // a tool for every appointment
    BOOL m_bToolTipWholeRect = FALSE;  // tools cover whole appointments
    CZaraCalendar* m_pWndCalendar = nullptr;  // linked calendar, not owned

    static CLIPFORMAT m_ClipboardFormat;
    static const LPCTSTR m_strClipboardFormatName;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnTimeChange();
    afx_msg void OnCancelMode();
    // The owner's answer to the double click is the message's result.
    afx_msg LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    CZaraScrollBar m_wndHeaderScrollVert;
    CZaraScrollBar m_wndScrollVert;
    CZaraScrollBar m_wndScrollHorz;
    int m_Type = DARO_PLANNER_TYPE_DAY;
    COLORREF m_clrBackground = 0xFF000000;
    COLORREF m_clrAppointment = 0xFF000000;
    COLORREF m_clrHeader = 0xFF000000;
    int m_ChangeOperation = DARO_PLANNER_CHANGE_OPERATION_NONE;
    AppointmentArray m_arQueryApps;
    AppointmentList m_lsSelectedApps;
    CImageList m_Images;
    SIZE m_sizeImage = {0, 0};
    CZaraPlannerView* m_pViews[DARO_PLANNER_TYPE_COUNT] = {};
    CZaraPlannerView* m_pCurrentView = nullptr;
    BOOL m_bCaptured = FALSE;
    HWND m_hWndPrevCapture = nullptr;
    CPoint m_ptCaptureStart;
    CPoint m_ptCaptureCurrent;
    CToolTipCtrl* m_pToolTip = nullptr;
    int m_nToolTipCount = 0;
    BOOL m_bDragDrop = FALSE;
    DROPEFFECT m_dragEffect = DROPEFFECT_NONE;
    CZaraPlannerDropTarget m_DropTarget;
    CZaraPlannerDropSource m_DropSource;
    COleDateTime m_dtDrop;
    BOOL m_bRelayoutAfterDrag = FALSE;
    CZaraAppointmentBaseStorage* m_pAppsStorage = nullptr;
    BOOL m_bMultiResourceStorage = FALSE;
    CZaraPlannerClockIcons* m_pClockIcons = nullptr;
    CZaraPlannerPrint* m_pPrinter = nullptr;
    COleDateTime m_dtCalendarFirst;  // the linked calendar's shown days as last seen
    COleDateTime m_dtCalendarLast;

    static CImageList m_ImageList;
    static SIZE m_sizeImages;
    static int m_nFirstDayOfWeek;  // 1 Sunday .. 7 Saturday

private:
    // Where a selection goes when it must be placed again: the day's
    // working start, on a row boundary.
    COleDateTime GetWorkingStart(const COleDateTime& day) const;
    // A selection moved to a day keeps its times and length; one that falls
    // outside the view's days becomes the working start.
    void CarrySelection(CZaraPlannerView* pView, const COleDateTime& day, COleDateTime s0, COleDateTime s1) const;
    // WM_SETREDRAW off while a visible window changes; answers whether it
    // was switched off.
    BOOL StopRedraw();
    // FALSE when the planner is gone: the paint asks the application's
    // hook, which may close it.
    BOOL ResumeRedraw(BOOL bStopped, BOOL bRedraw);
    // The resource's working day, when the current resource has a valid one.
    BOOL GetResourceWorkingDay(COleDateTime& start, COleDateTime& end) const;
    void DeleteViews();
    // The print object of a job: pClass when it is a print class, else the
    // kind that fits the current view (none for an unknown type).
    void CreatePrinter(CRuntimeClass* pClass);
    CZaraCalendar* LinkedCalendar(CZaraCalendar* pCalendar) const;
    // Answers a text for an accessibility query (S_FALSE when empty).
    static HRESULT AccText(const CString& strText, BSTR* pszOut);
    // An appointment of a whole day or more changes the all-day band of the
    // day-style views.
    BOOL ChangesHeader(const CZaraAppointment* pApp) const;
    // Fills m_arQueryApps and notes the occurrences the query made.
    void QueryShownDays(const COleDateTime& from, const COleDateTime& to);
    // An occurrence of the query that the storage holds itself (one added
    // before its series, filed as a dated appointment).
    BOOL IsStoredQueryOccurrence(const CZaraAppointment* pApp) const;

    // The occurrences the query of m_arQueryApps made, noted when it ran:
    // by the time it is cleared the storage may answer for another
    // resource and no longer know an occurrence another one holds.
    AppointmentArray m_arQueryOccurrences;
};
