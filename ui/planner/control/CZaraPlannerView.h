#pragma once
#include "CZaraAppointmentPropertyList.h"
#include "ZaraAppointmentSort.h"
#include "afxdisp.h"
#include "afxole.h"
#include "afxtempl.h"
#include "afxwin.h"

class CZaraAppointment;
class CZaraAppointmentBaseStorage;
class CZaraAppointmentDrawStruct;
class CZaraPlannerManagerCtrl;
struct ZARA_PLANNER_TIMESLOT_COLORS;

// The base of the planner's views. A view is not a window: the planner
// control binds the current one and hands it its painting and input. The
// view owns the geometry: the shown days and where they lie, its rows and
// captions, and which date or appointment lies under a point; every change
// of the model goes through the control.
class CZaraPlannerView : public CObject {
    DECLARE_DYNAMIC(CZaraPlannerView)
public:
    typedef zara::planner::AppointmentArray AppointmentArray;
    typedef CList<CZaraAppointment*, CZaraAppointment*> AppointmentList;

    enum HitCode {
        HitNowhere = 0,
        HitTimeBar = 1,
        HitWeekBar = 2,
        HitHeader = 3,
        HitAllDayArea = 4,
        HitResourceCaption = 5,
        HitClientArea = 6,
        HitDayCaption = 7,
        HitWeekCaption = 8,
        HitUpIcon = 9,
        HitDownIcon = 10,
        HitAppointment = 11,
        HitAppointmentMove = 12,
        HitAppointmentTop = 13,
        HitAppointmentBottom = 14,
        HitAppointmentLeft = 15,
        HitAppointmentRight = 16,
    };

    // The control's drawing flags that the base reads.
    enum DrawFlag : DWORD {
        DrawFlagGradient = 0x1,
        DrawFlagRounded = 0x2,
        DrawFlagSelectFrame = 0x4,
        DrawFlagLongTimeText = 0x8,
        DrawFlagDurationFill = 0x10,
        DrawFlagNoDuration = 0x20,
        DrawFlagNoImages = 0x40,
        DrawFlagNoRecurrenceIcon = 0x80,
        DrawFlagWideCaptions = 0x800,
        DrawFlagNoUpDownIcons = 0x1000,
        DrawFlagNoShadow = 0x8000,
        DrawFlagNoFrame = 0x10000,
        DrawFlagLongDuration = 0x40000,
        DrawFlagDuration = 0x80000,
        DrawFlagLarge = 0x200000,
        DrawFlagUpperCaptions = 0x400000,
        // Any of them gives bold fonts when bold is asked.
        DrawFlagsBold = 0x400 | 0x100000 | 0x1000000 | 0x2000000,
    };

    // One resource column of the views that show several resources: the
    // resource, its name and working day, and its cell on each shown day.
    struct XResource {
        XResource() = default;
        XResource(const XResource& other) { *this = other; }
        XResource& operator=(const XResource& other)
        {
            m_ResourceID = other.m_ResourceID;
            m_strDescription = other.m_strDescription;
            m_dtWorkStart = other.m_dtWorkStart;
            m_dtWorkEnd = other.m_dtWorkEnd;
            m_bNameTruncated = other.m_bNameTruncated;
            m_arCells.Copy(other.m_arCells);
            return *this;
        }
        UINT m_ResourceID = 0;
        CString m_strDescription;
        COleDateTime m_dtWorkStart;
        COleDateTime m_dtWorkEnd;
        BOOL m_bNameTruncated = FALSE;
        CArray<CRect, CRect&> m_arCells;
    };

    CZaraPlannerView();
    ~CZaraPlannerView() override;
    CZaraPlannerView(const CZaraPlannerView&) = delete;
    CZaraPlannerView& operator=(const CZaraPlannerView&) = delete;

    virtual UINT GetCurrentResourceID() const { return 0; }
    virtual BOOL SetCurrentResourceID(UINT /*nID*/, BOOL /*bRedraw*/, BOOL /*bNotify*/) { return FALSE; }
    virtual BOOL UpdateResources() { return FALSE; }
    virtual COleDateTime CalculateDateStart(const COleDateTime& date) const = 0;
    virtual BOOL IsDateInSelection(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw);
    virtual COleDateTime GetDateFromPoint(const CPoint& point) const;
    virtual int GetWeekFromPoint(const CPoint& /*point*/) const { return -1; }
    virtual UINT GetResourceFromPoint(const CPoint& point) const;
    virtual CZaraAppointment* GetAppointmentFromPoint(const CPoint& point);
    virtual CRect GetRectFromDate(const COleDateTime& date) const;
    virtual void SetDate(const COleDateTime& date);
    virtual void SetDateInterval(const COleDateTime& /*start*/, const COleDateTime& /*end*/) {}
    virtual void SetCompressWeekend(BOOL /*bCompress*/) {}
    virtual BOOL IsCompressWeekend() const { return FALSE; }
    virtual void SetDrawTimeFinish(BOOL /*bDraw*/) {}
    virtual BOOL IsDrawTimeFinish() const { return FALSE; }
    virtual void SetDrawTimeAsIcons(BOOL /*bDraw*/) {}
    virtual BOOL IsDrawTimeAsIcons() const { return FALSE; }
    virtual BOOL IsDrawShadow() const { return FALSE; }
    virtual void SetWeekBarStyle(int /*nStyle*/) {}
    virtual int GetWeekBarStyle() const { return 0; }
    // FALSE: the owner, told of an ended edit or of the selection let go,
    // closed the planner, and this view with it.
    virtual BOOL QueryAppointments();
    // Code: 0 no answer, 1 non-working, 2 working, 3 working inside the
    // working hours only.
    virtual int GetTimeSlotColors(UINT nResourceID, const COleDateTime& start, const COleDateTime& finish,
                                  ZARA_PLANNER_TIMESLOT_COLORS* pColors);
    // Day-caption date pictures, widest first.
    virtual void GetCaptionFormatStrings(CStringArray& arFormats) = 0;
    virtual void AdjustLayout(BOOL bRedraw);
    // The view's own areas; shrinks rectClient.
    virtual void AdjustRects(CDC* pDC, const CRect& rectControl) = 0;
    virtual void AdjustDayRects() = 0;
    virtual void AdjustAppointments() = 0;
    virtual void AdjustCaptionFormat(CDC* pDC);
    virtual void AdjustScrollbars();
    // Hit codes of a point: the area, then an appointment's part.
    virtual int HitTest(const CPoint& point);
    virtual int HitTestArea(const CPoint& point);
    virtual int HitTestAppointment(const CPoint& point);
    virtual DROPEFFECT GetDragOverEffect(DWORD dwKeyState, const CPoint& point);
    virtual DROPEFFECT GetDropEffect(DWORD dwKeyState, const CPoint& point);
    virtual void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullOnly);
    virtual void ClearUpDownRects();
    virtual void CheckUpDownIcons(BOOL bDownOnly);
    virtual void OnPaint(CDC* pDC, const CRect& rectClip) = 0;
    virtual void OnDrawClient(CDC* pDC, const CRect& rectClip) = 0;
    // Draws the appointments of a day (all with the zero date); answers
    // 0x1 when one is hidden above rectClip, 0x2 when one is hidden below.
    virtual BYTE OnDrawAppointments(CDC* pDC, const CRect& rectClip, const COleDateTime& date);
    virtual void OnDrawUpDownIcons(CDC* pDC);
    // The caption strip with a separator between columns; answers the
    // right end of the room for captions.
    virtual int OnDrawHeader(CDC* pDC, const CRect& rect, int nColumnWidth);
    // nAlign: 0 left, 1 centred, 2 right.
    virtual void OnDrawCaption(CDC* pDC, const CRect& rect, const CString& strText, COLORREF clrText, int nAlign,
                               BOOL bHighlight);
    virtual void OnDrawCaptionDate(CDC* pDC, const CRect& rect, const COleDateTime& value, COLORREF clrText,
                                   int nAlign, BOOL bHighlight);
    // Paints one piece of an appointment into the piece's rectangle and
    // records its text and edit areas and whether it shows everything.
    virtual void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS);
    // Mouse and wheel; TRUE when handled.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual BOOL OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // Applies the scroll positions the view computed and lays out again.
    virtual BOOL OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnRButtonDown(UINT nFlags, CPoint point);
    virtual BOOL OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual BOOL OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    // The in-place edit delay.
    virtual BOOL OnTimer(UINT_PTR nIDEvent);
    // Scrolling while dragging near an edge: the low byte is the
    // horizontal code, the high byte the vertical one (0xFF none).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll);
    virtual CRect GetRect() const { return rectClient; }
    virtual DROPEFFECT OnDragScroll(DWORD /*dwKeyState*/, CPoint /*point*/) { return DROPEFFECT_NONE; }
    // Planner data dragged over the view: the copies it would drop are
    // shown where the mouse is; answers the drop effect.
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL HasScrollBar(int nBar) const { return nBar == SB_VERT; }
    // Takes the view font and builds its bold, vertical and big variants;
    // answers the previous font.
    virtual HFONT SetFont(HFONT hFont);
    virtual void OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView);
    virtual void OnDeactivate(CZaraPlannerManagerCtrl* pPlanner);
    virtual BOOL CanStartDragDrop();
    // Only the edges of an appointment of a writable planner.
    virtual BOOL CanCaptureAppointment(int nHitCode) const;
    virtual COleDateTimeSpan GetMinimumSpan() const { return COleDateTimeSpan(1, 0, 0, 0); }
    // Around a mouse capture that the control owns.
    virtual void StartCapture();
    virtual void StopCapture();
    // The captured appointment's interval back as it was.
    virtual void RestoreCapturedAppointment();
    // The capture or drag is still at the date, area and resource where it
    // began.
    virtual BOOL IsCaptureAtStart() const;
    virtual void StartEditAppointment(CZaraAppointment* pApp);
    // FALSE: the owner, told of the edited text, closed the planner.
    virtual BOOL StopEditAppointment();
    virtual COLORREF GetGridLineColor(int nWorking, int nHour);
    virtual void OnFillTimeSlot(CDC* pDC, const CRect& rect, BOOL bSelected);
    // Answers the text colour the look chose.
    virtual COLORREF OnDrawDayCaption(CDC* pDC, const CRect& rect, BOOL bToday, BOOL bSelected, BOOL bNoLine);
    virtual void AddUpDownRect(UINT /*nFlags*/, const CRect& /*rectDay*/) {}
    virtual void AddToolTips() {}
    virtual CString GetToolTipText(const CPoint& point);
    virtual BOOL EnsureVisible(CZaraAppointment* /*pApp*/, BOOL /*bPartialOK*/) { return FALSE; }
    virtual BOOL EnsureTargetVisible(int /*nKind*/, int /*nTarget*/) { return FALSE; }
    virtual BOOL EnsureDateVisible(const COleDateTime& /*date*/, BOOL /*bPartialOK*/) { return FALSE; }
    virtual BOOL IsHeaderScrollBarEnabled() const { return FALSE; }
    // Passes its arguments on to the control's hook of the same name.
    virtual BOOL OnPlannerHook(INT_PTR a, INT_PTR b, INT_PTR c);
    // How the control sorts its queried appointments; 1 is the storage's
    // own order.
    virtual int GetSortMode() const { return 1; }
    virtual CString GetViewName() const { return CString(); }
    virtual CString GetSelectionText() const;
    virtual CString GetAccValue() const { return CString(); }

    HFONT GetFont(BOOL bBold = FALSE, BOOL bBig = FALSE);
    HGDIOBJ SelectFont(CDC* pDC, BOOL bBold = FALSE, BOOL bBig = FALSE);
    HFONT GetVerticalFont();
    int GetRowHeight() const;
    DWORD GetDrawFlags() const;
    // Empty for an invalid date.
    void FormatDate(const COleDateTime& date, CString& strOut, const CString& strPicture) const;
    int GetViewDuration() const;
    BOOL IsReadOnly() const;
    BOOL IsCaptured() const;
    BOOL IsDragDrop() const;
    DROPEFFECT GetDragOverResult() const;
    const AppointmentArray* GetQueryAppointments() const;
    const AppointmentList* GetSelectedAppointments() const;
    // FALSE when the planner's owner destroyed the planner, and this view
    // with it, meanwhile.
    BOOL ClearAppointmentSelection(BOOL bRedraw);
    BOOL SelectAppointment(CZaraAppointment* pApp, BOOL bSelect, BOOL bRedraw);
    CSize GetClockIconSize() const;
    void DrawClockIcon(CDC* pDC, const CPoint& point, const COleDateTime& time) const;
    void ClearDragStorage();
    void AddToolTip(const CRect& rect);
    // Rebuilds the control's tool tips when the placement changed; the
    // views call it last when they paint.
    void CheckToolTips();
    // Where the views read the state of the Shift key (tests put theirs).
    typedef SHORT(WINAPI* KeyStateReader)(int nVirtKey);
    static KeyStateReader s_pfnGetKeyState;
    static BOOL IsShiftDown() { return (s_pfnGetKeyState(VK_SHIFT) & 0x8000) != 0; }
    // Where the views read the cursor position (tests put theirs).
    typedef BOOL(WINAPI* CursorPosReader)(LPPOINT pPoint);
    static CursorPosReader s_pfnGetCursorPos;
    // The cursor in the control's client coordinates.
    CPoint GetCursorClientPos() const;
    enum { EditTimerID = 2005 };
    void StartEditTimer();
    void StopEditTimer();
    void ScreenToClient(CPoint& point) const;
    BOOL IsCaptureDateUnchanged() const;
    BOOL IsActive() const { return active; }
    CZaraPlannerManagerCtrl* GetPlanner() const { return planner; }

    CRect rectClient;
    int rowHeight = 0;
    int headerScrollPos = 0;
    int headerScrollMax = 0;
    int headerScrollPage = 0;
    int vertScrollPos = 0;
    int vertScrollMax = 0;
    int vertScrollPage = 0;
    int horzScrollPos = 0;
    int horzScrollMax = 0;
    int horzScrollPage = 0;
    COleDateTime date;
    COleDateTime dateStart;
    COleDateTime dateEnd;
    COleDateTime selStart;
    COleDateTime selEnd;
    CArray<CRect, CRect&> dayRects;
    CArray<CRect, CRect&> upIconRects;
    CArray<CRect, CRect&> downIconRects;
    COleDateTime captureStartDate;
    COleDateTime captureDate;
    BOOL dragChanged = FALSE;
    CZaraPlannerManagerCtrl* planner = nullptr;
    CString captionFormat;
    CFont fontRegular;
    CFont fontBold;
    CFont fontVertical;
    CFont fontBig;
    CFont fontBigBold;
    bool active = false;
    CZaraAppointmentBaseStorage* dragStorage = nullptr;
    AppointmentArray dragAppointments;
    UINT_PTR editTimer = 0;
    HCURSOR cursorSizeWE = nullptr;
    HCURSOR cursorSizeNS = nullptr;
    CZaraAppointment* capturedAppointment = nullptr;
    int captureHitCode = 0;
    COleDateTime captureOriginalStart;
    BOOL captureChanged = FALSE;
    CZaraAppointmentPropertyList captureProperties;
    int captureStartArea = 0;
    int captureArea = 0;
    UINT captureStartResource = 0;
    UINT captureResource = 0;
    BOOL toolTipsDirty = FALSE;
    UINT timeMarks = 7;

protected:
    // The dragged copies are shown unless a move that this control started
    // still rests where it began.
    BOOL UseDragAppointments() const;
    BOOL HasPlannerWindow() const;
    // What the week and month views share: a selection of whole days, the
    // scroll bar moving whole weeks, one icon at a day's lower right
    // corner, and resizing by the side edges only.
    void SetWholeDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw);
    BOOL ScrollByWeeks(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void AddDayCornerIcon(UINT nFlags, const CRect& rectDay);
    BOOL CanCaptureSides(int nHitCode) const;
    // Nothing over the header or nowhere; copy with Control, else move.
    DROPEFFECT GetDropEffectOffHeader(DWORD dwKeyState, const CPoint& point);
    // The keys of the week and month grids: 1 when handled here (a move
    // cancelled, pages, the week's first and last day), -1 for an arrow
    // the view turns into a day, 0 for keys of neither.
    int OnWeekGridKey(UINT nChar, const COleDateTime& weekStart);
    // The selection moved to a day, scrolling a week when it leaves the
    // shown days.
    void MoveGridSelection(const COleDateTime& day);
    // A display option: a new value is stored and the view laid out again.
    void SetLayoutOption(BOOL& bOption, BOOL bValue);
    // The scroll bar without end: a page and range once, the thumb centred.
    void CentreEndlessScroll(int nPage, int nMax);
    // The drag copies: the storage made or emptied; the appointments of the
    // dragged data (-1 none offered, 0 unreadable, 1 read), for the view's
    // own drag where they were (moved on by the distance dragged with
    // bShift), else moved to captureDate; and the copies shown, selected.
    void EmptyDragStorage();
    int ReadDragData(COleDataObject* pDataObject, AppointmentArray& apps, BOOL bShift = TRUE);
    // During the view's own drag: the copies moved on by the distance
    // dragged, from captureStartDate to captureDate.
    void ShiftDragAppointments(AppointmentArray& apps) const;
    void ShowDragAppointments(const AppointmentArray& apps);
    // The copies shown, then the drop effect asked again: a drop that is no
    // longer allowed empties the copies, marks the view changed by
    // nNoneChange and answers none.
    DROPEFFECT ShowDragAppointments(const AppointmentArray& apps, DWORD dwKeyState, const CPoint& point,
                                    DROPEFFECT effect, int nNoneChange);
    // Every appointment of both lists loses its last placement.
    void ResetDrawOfLists();

    // The position a scroll code asks for (unclamped); FALSE for codes
    // past SB_BOTTOM.
    static BOOL GetScrollTarget(UINT nSBCode, UINT nThumb, int nPos, int nPage, int nMax, int& nNew);
    static void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2);
    // The width of the widest time of day in the locale's form (23:59).
    int GetTimeSampleWidth(CDC* pDC) const;
    // The control's image (0 up, 1 down) at the corner of every rectangle.
    void DrawImageIcons(CDC* pDC, int nImage, const CArray<CRect, CRect&>& rects) const;
};
