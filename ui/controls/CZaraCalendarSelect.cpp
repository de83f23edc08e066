// The calendar's selection, its scrolling between months and its mouse:
// days, dragged ranges, Ctrl toggling, weeks from the week numbers, arrows
// with auto-repeat, the wheel, the Today button, and the reports to the
// owner.

#include "CZaraCalendar.h"
#include "CZaraAliveCheck.h"
#include "CZaraDateTimeCtrl.h"

#include <algorithm>

#include "CZaraCalendarBar.h"
#include "CZaraLocalResource.h"
#include "CZaraMonthPickerWnd.h"
#include "ZaraCalendarDays.h"
#include "ZaraControlsResource.h"

namespace {

// Keeps the chosen days as a set of midnight DATE values in m_SelectedDays and turns mouse, wheel
// and button input into changes of that set or of the first month shown. A press sets m_DragAnchor
// and m_DragEnd, moves shift the end, and the release writes the range between them into the set.
// Changes of selection are reported through OnSelectionChanged, and a finished pick goes through
// OnDatePicked. Scrolling raises m_bKeepSelectionInView around RecalcLayout. Reports are sent
// synchronously and their receiver may destroy the calendar, so code that goes on after one asks a
// CZaraAliveCheck before it touches a member.
enum { kArrowTimer = 1 };
const UINT kArrowSlowMs = 300;
const UINT kArrowFastMs = 100;
const int kArrowSlowTicks = 10;

// A default-constructed COleDateTime holds 0.0, which serves here as the mark for no date. The
// real day with that value, 30 December 1899, therefore cannot be told from it.
BOOL IsNoDate(const COleDateTime& date) { return (DATE)date == 0.0; }
// Dropping the time gives a whole number, so one day has one key in the sets. 13 March 2023 18:00
// is 44998.75 and becomes 44998.
COleDateTime Midnight(const COleDateTime& date) { return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0); }
COleDateTimeSpan Days(int n) { return COleDateTimeSpan(n, 0, 0, 0); }

}  // namespace

// ---- the selection set

void CZaraCalendar::SetDate(const COleDateTime& date) { SelectDate(date, FALSE, TRUE, TRUE); }

// Adds the day in multiple selection with bAdd set, otherwise replaces the whole set by it. A date
// that is invalid or outside the allowed range is ignored, and a day that is already selected on
// its own causes neither a redraw nor a report.
void CZaraCalendar::SelectDate(const COleDateTime& date, BOOL bAdd, BOOL bNotify, BOOL bRedraw)
{
    if (date.GetStatus() != COleDateTime::valid || date < m_MinDate || date > m_MaxDate)
        return;
    double dblExact = (DATE)date;
    int nDummy = 0;
    if (m_SelectedDays.GetCount() == 1 && m_SelectedDays.Lookup(dblExact, nDummy))
        return;
    const BOOL bAddMode = m_bMultipleSelection && bAdd;
    if (bAddMode && m_SelectedDays.Lookup(dblExact, nDummy))
        return;
    COleDateTime firstOld;
    BOOL bManyBefore = FALSE;
    if (!bAddMode) {
        // Read before the set is emptied, because the redraw below has to know which day lost its
        // mark, or that several did.
        firstOld = GetFirstSelectedDate();
        bManyBefore = m_SelectedDays.GetCount() > 1;
        m_SelectedDays.RemoveAll();
    }
    const COleDateTime day = Midnight(date);
    double dblDay = (DATE)day;
    m_SelectedDays.SetAt(dblDay, 1);

    // A day out of view becomes the reason to scroll: its month is made the first one shown, and
    // the new layout replaces the redraw of single days.
    if (day < m_FirstVisibleDate || day > m_LastVisibleDate) {
        m_nFirstMonth = day.GetMonth();
        m_nFirstYear = day.GetYear();
        RecalcLayout(TRUE);
    } else if (bRedraw && GetSafeHwnd() != nullptr) {
        if (!bAddMode && bManyBefore) {
            RedrawMonthsArea();
        } else {
            if (!bAddMode && !IsNoDate(firstOld))
                InvalidateDate(firstOld);
            InvalidateDate(day);
        }
    }
    m_bSelChanged = TRUE;
    // Last: the owner's handler may destroy the calendar.
    if (bNotify)
        OnSelectionChanged();
}

BOOL CZaraCalendar::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw)
{
    double dbl = (DATE)date;
    // The key is compared exactly, so a date with a time of day finds nothing here. The result
    // tells whether the day was selected at all.
    if (!m_SelectedDays.RemoveKey(dbl))
        return FALSE;
    m_bSelChanged = TRUE;
    if (bRedraw && GetSafeHwnd() != nullptr)
        InvalidateDate(date);
    if (bNotify)
        OnSelectionChanged();
    return TRUE;
}

void CZaraCalendar::ClearSelection(BOOL bNotify, BOOL bRedraw)
{
    if (m_SelectedDays.IsEmpty())
        return;
    m_SelectedDays.RemoveAll();
    m_bSelChanged = TRUE;
    if (bRedraw)
        RedrawMonthsArea();
    if (bNotify)
        OnSelectionChanged();
}

// Replaces the whole set, and does nothing in single selection. An empty list clears the
// selection. Only the first date of the list can scroll the calendar, so later ones may stay out
// of view.
void CZaraCalendar::SetSelectedDates(const CList<double, double&>& lstDates, BOOL bNotify, BOOL bRedraw)
{
    if (!m_bMultipleSelection)
        return;
    CArray<int, int> arMonths;
    auto collect = [&](const COleDateTime& day) {
        const int n = GetMonthIndex(day.GetYear(), day.GetMonth());
        for (INT_PTR i = 0; i < arMonths.GetSize(); i++)
            if (arMonths[i] == n)
                return;
        arMonths.Add(n);
    };
    // The months of the old days are gathered along with those of the new ones, since both need
    // painting: the former lose marks, the latter gain them.
    for (POSITION pos = m_SelectedDays.GetStartPosition(); pos != nullptr;) {
        double dbl = 0.0;
        int n = 0;
        m_SelectedDays.GetNextAssoc(pos, dbl, n);
        collect(COleDateTime(dbl));
    }
    m_SelectedDays.RemoveAll();
    BOOL bRelayout = FALSE;
    BOOL bFirst = TRUE;
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;) {
        const COleDateTime day = Midnight(COleDateTime(lstDates.GetNext(pos)));
        if (bFirst && (day < m_FirstVisibleDate || day > m_LastVisibleDate)) {
            m_nFirstMonth = day.GetMonth();
            m_nFirstYear = day.GetYear();
            bRelayout = TRUE;
        }
        bFirst = FALSE;
        double dbl = (DATE)day;
        m_SelectedDays.SetAt(dbl, 1);
        collect(day);
    }
    m_bSelChanged = TRUE;
    if (bRelayout) {
        RecalcLayout(bRedraw);
    } else if (bRedraw && GetSafeHwnd() != nullptr) {
        // Past half of the shown months, one redraw of the whole area is used. With six months
        // shown, four touched months repaint everything, while three are invalidated one by one
        // and painted together by UpdateWindow.
        if (arMonths.GetSize() > m_nMonths / 2) {
            RedrawMonthsArea();
        } else {
            for (INT_PTR i = 0; i < arMonths.GetSize(); i++) {
                CRect rect;
                if (GetMonthRect(arMonths[i], rect))
                    InvalidateRect(rect, TRUE);
            }
            UpdateWindow();
        }
    }
    if (bNotify)
        OnSelectionChanged();
}

// Appends to the list without emptying it first. The days come in the order of the map, which is
// not the order of the calendar.
void CZaraCalendar::GetSelectedDates(CList<double, double&>& lstDates) const
{
    for (POSITION pos = m_SelectedDays.GetStartPosition(); pos != nullptr;) {
        double dbl = 0.0;
        int n = 0;
        m_SelectedDays.GetNextAssoc(pos, dbl, n);
        lstDates.AddTail(dbl);
    }
}

// First means first in the map's own order, not the earliest day, so with several days selected
// the result can be any of them. An empty set gives the zero date that IsNoDate recognises.
COleDateTime CZaraCalendar::GetFirstSelectedDate() const
{
    POSITION pos = m_SelectedDays.GetStartPosition();
    if (pos == nullptr)
        return COleDateTime();
    double dbl = 0.0;
    int n = 0;
    m_SelectedDays.GetNextAssoc(pos, dbl, n);
    return COleDateTime(dbl);
}

BOOL CZaraCalendar::IsDateSelected(const COleDateTime& date) const
{
    double dbl = (DATE)date;
    int n = 0;
    return m_SelectedDays.Lookup(dbl, n);
}

BOOL CZaraCalendar::IsDateMarked(int nYear, int nMonth, int nDay) const
{
    double dbl = (DATE)COleDateTime(nYear, nMonth, nDay, 0, 0, 0);
    int n = 0;
    return m_MarkedDays.Lookup(dbl, n);
}

void CZaraCalendar::SetMarkedDates(const CArray<double, double&>& arDates, BOOL bRedraw)
{
    m_MarkedDays.RemoveAll();
    for (INT_PTR i = 0; i < arDates.GetSize(); i++) {
        const COleDateTime day = Midnight(COleDateTime(arDates[i]));
        // Days outside the visible range are dropped, not stored for later, so the marks depend on
        // the range shown at the time of this call.
        if (day < m_FirstVisibleDate || day > m_LastVisibleDate)
            continue;
        double dbl = (DATE)day;
        m_MarkedDays.SetAt(dbl, 1);
    }
    if (bRedraw)
        RedrawMonthsArea();
}

void CZaraCalendar::SetMultipleSelection(BOOL bMultiple, BOOL bWeekSnapping)
{
    m_bMultipleSelection = bMultiple;
    m_bWeekSnapping = bWeekSnapping;
    // Leaving multiple selection keeps a lone day but drops two or more altogether rather than
    // choosing one of them. The owner is not told of it.
    if (bMultiple || m_SelectedDays.GetCount() < 2)
        return;
    m_SelectedDays.RemoveAll();
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

// Moves all selected days by the same span, so the gaps between them stay as they were. The days
// are copied to a list first because their keys change. The report comes last and is sent even for
// a zero span, so callers must touch no member afterwards without an alive check.
void CZaraCalendar::ShiftSelection(const COleDateTimeSpan& span)
{
    if (m_SelectedDays.IsEmpty())
        return;
    CList<double, double&> lstDates;
    GetSelectedDates(lstDates);
    m_SelectedDays.RemoveAll();
    for (POSITION pos = lstDates.GetHeadPosition(); pos != nullptr;) {
        double dbl = (DATE)(COleDateTime(lstDates.GetNext(pos)) + span);
        m_SelectedDays.SetAt(dbl, 1);
    }
    m_bSelChanged = TRUE;
    OnSelectionChanged();
}

COleDateTime CZaraCalendar::GetWeekStart(const COleDateTime& date) const
{
    // FirstColumnOf gives the number of days to go back: a day in column 3 goes back three days,
    // and a day in column 0 is its own week start.
    return date - Days(FirstColumnOf(date));
}

void CZaraCalendar::InvalidateDate(const COleDateTime& date)
{
    CRect rect;
    if (GetSafeHwnd() == nullptr || !GetDayRect(date.GetYear(), date.GetMonth(), date.GetDay(), rect))
        return;
    // The margin of three pixels takes in what is drawn just outside the day's cell.
    rect.InflateRect(3, 3);
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraCalendar::RedrawMonthsArea()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(m_rectMonths, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Shifts the selection by whole days when it has fallen outside the visible range. A selection of
// weeks keeps its alignment to week starts; any other follows its first day from month to month.
// Nothing is shifted while the selection is still in view.
void CZaraCalendar::BringSelectionIntoView()
{
    COleDateTime p = GetFirstSelectedDate();
    BOOL bWeekSel = FALSE;
    BOOL bOneWeek = FALSE;
    BOOL bPartlyHidden = FALSE;
    if (m_bWeekSnapping && m_bMultipleSelection) {
        COleDateTime lo = p, hi = p;
        for (POSITION pos = m_SelectedDays.GetStartPosition(); pos != nullptr;) {
            double dbl = 0.0;
            int n = 0;
            m_SelectedDays.GetNextAssoc(pos, dbl, n);
            lo = std::min(lo, COleDateTime(dbl));
            hi = std::max(hi, COleDateTime(dbl));
        }
        const double dblSpan = (DATE)hi - (DATE)lo;
        // Judged from the earliest and latest day alone. A distance of 6 is a full week of seven
        // days and 4 is a five-day week, both counted from a week start; longer distances count as
        // several weeks.
        bWeekSel = GetWeekStart(lo) == lo && (dblSpan >= 6.0 || dblSpan == 4.0);
        bOneWeek = bWeekSel && (dblSpan == 6.0 || dblSpan == 4.0);
        if (bWeekSel) {
            p = lo;
            bPartlyHidden = lo < m_FirstVisibleDate || hi > m_LastVisibleDate;
        }
    }
    COleDateTime q = p;
    int y = p.GetYear(), m = p.GetMonth();
    const int d = p.GetDay();
    // The wanted day d is kept through all the steps and cut only to the length of each month. 31
    // January 2023 becomes 28 February, but if March is the first visible month the next step
    // gives 31 March again.
    auto clampedDay = [&]() { return COleDateTime(y, m, std::min(d, zara::GetDaysInMonth(m, y)), 0, 0, 0); };
    if (p < m_FirstVisibleDate) {
        if (bWeekSel) {
            p = GetWeekStart(Midnight(m_FirstVisibleDate));
            // A single week keeps its row within the month. With weeks from Monday, the week of 13
            // March 2023 and a view starting on 1 April, p is 27 March and q is 27 February, so
            // the shift of 28 days gives the week of 10 April. A longer selection keeps q at its
            // own start and so begins in the first visible week.
            if (bOneWeek)
                q = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            while (p < m_FirstVisibleDate) {
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
                p = clampedDay();
            }
        }
        // The shift is p - q, not p minus the first day, because q may have been moved to the
        // start of a month. It reports to the owner, so nothing follows it.
        ShiftSelection(p - q);
    } else if (p > m_LastVisibleDate || bPartlyHidden) {
        if (bWeekSel) {
            // Going back, the target is the first week of the last visible month, and a single
            // week again keeps its row through q.
            p = GetWeekStart(COleDateTime(m_LastVisibleDate.GetYear(), m_LastVisibleDate.GetMonth(), 1, 0, 0, 0));
            if (bOneWeek)
                q = GetWeekStart(COleDateTime(y, m, 1, 0, 0, 0));
        } else {
            while (p > m_LastVisibleDate) {
                if (--m < 1) {
                    m = 12;
                    --y;
                }
                p = clampedDay();
            }
        }
        ShiftSelection(p - q);
    }
}

// ---- reports

void CZaraCalendar::OnSelectionChanged()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (CZaraCalendarBar* pBar = DYNAMIC_DOWNCAST(CZaraCalendarBar, GetParent())) {
        pBar->OnSelectionChanged();
        return;
    }
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(ZARA_CALENDAR_ON_SELCHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)GetSafeHwnd());
}

CZaraDateTimeCtrl* CZaraCalendar::GetOwnerDateTime() const
{
    // Looking the handle up in the permanent map gives null for a window that no longer has an
    // object, and the downcast gives null for another class, so callers need to test just the
    // result.
    CWnd* pOwner = m_hwndDropDownOwner != nullptr ? CWnd::FromHandlePermanent(m_hwndDropDownOwner) : nullptr;
    return DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, pOwner);
}

void CZaraCalendar::OnDatePicked(const COleDateTime& date)
{
    // The drop-down of a date-time control hands it the pick, or nothing.
    if (CZaraDateTimeCtrl* pDateTime = GetOwnerDateTime())
        pDateTime->CloseCalendar(date);
}

// ---- scrolling

void CZaraCalendar::ScrollToPrevMonth()
{
    // January steps back to December only if the allowed range reaches an earlier year. In the
    // year of m_MinDate the month is held as well: with March as the earliest, a step back from
    // March gives 2 and is raised to 3 again.
    if (m_nFirstMonth == 1) {
        if (m_MinDate.GetYear() < m_nFirstYear) {
            --m_nFirstYear;
            m_nFirstMonth = 12;
        } else {
            m_nFirstYear = m_MinDate.GetYear();
            m_nFirstMonth = m_MinDate.GetMonth();
        }
    } else {
        --m_nFirstMonth;
        if (m_nFirstYear == m_MinDate.GetYear())
            m_nFirstMonth = std::max(m_nFirstMonth, m_MinDate.GetMonth());
    }
    // The flag must stand while RecalcLayout runs and be lowered afterwards, or later layouts
    // would find it still raised. If the calendar was destroyed during the layout, the member no
    // longer exists and must not be written.
    m_bKeepSelectionInView = TRUE;
    const CZaraAliveCheck alive(this);
    RecalcLayout(TRUE);
    if (alive.IsGone())
        return;
    m_bKeepSelectionInView = FALSE;
}

void CZaraCalendar::ShowMonth(int nYear, int nMonth)
{
    // Held to the months of the allowed dates; a month past 12 or before 1
    // counts on into the next or back into the previous years.
    const long long nFirst = (long long)m_MinDate.GetYear() * 12 + m_MinDate.GetMonth() - 1;
    const long long nLast = (long long)m_MaxDate.GetYear() * 12 + m_MaxDate.GetMonth() - 1;
    // Months are counted as year times 12 plus a zero-based month, in 64 bits so that a large year
    // cannot overflow. Month 14 of 2023 gives 24289, which splits into year 2024 and month 2;
    // month 0 gives 24275, which is December 2022.
    const long long nIndex = std::max(nFirst, std::min(nLast, (long long)nYear * 12 + nMonth - 1));
    nYear = (int)(nIndex / 12);
    nMonth = (int)(nIndex % 12) + 1;
    if (nYear == m_nFirstYear && nMonth == m_nFirstMonth)
        return;
    m_nFirstYear = nYear;
    m_nFirstMonth = nMonth;
    m_bKeepSelectionInView = TRUE;
    const CZaraAliveCheck alive(this);
    RecalcLayout(TRUE);
    if (alive.IsGone())
        return;
    m_bKeepSelectionInView = FALSE;
}

void CZaraCalendar::ScrollToNextMonth()
{
    // The upper limit holds the first month shown, not the last, so a calendar with several months
    // can still show some beyond m_MaxDate.
    if (m_nFirstMonth == 12) {
        if (m_MaxDate.GetYear() > m_nFirstYear) {
            ++m_nFirstYear;
            m_nFirstMonth = 1;
        } else {
            m_nFirstYear = m_MaxDate.GetYear();
            m_nFirstMonth = m_MaxDate.GetMonth();
        }
    } else {
        ++m_nFirstMonth;
        if (m_nFirstYear == m_MaxDate.GetYear())
            m_nFirstMonth = std::min(m_nFirstMonth, m_MaxDate.GetMonth());
    }
    m_bKeepSelectionInView = TRUE;
    const CZaraAliveCheck alive(this);
    RecalcLayout(TRUE);
    if (alive.IsGone())
        return;
    m_bKeepSelectionInView = FALSE;
}

// ---- mouse

void CZaraCalendar::GetDragRange(COleDateTime& lo, COleDateTime& hi) const
{
    lo = std::min(m_DragAnchor, m_DragEnd);
    hi = std::max(m_DragAnchor, m_DragEnd);
    // A week drag always covers whole weeks; a day drag does so once its ends are more than six
    // days apart. With weeks from Monday, Wednesday 8 to Tuesday 14 March 2023 stays as it is, but
    // a drag to Wednesday 15 becomes 6 to 19 March.
    if (m_bWeekDrag || (m_bWeekSnapping && (DATE)hi - (DATE)lo > 6.0)) {
        lo = GetWeekStart(lo);
        hi = GetWeekStart(hi) + Days(6);
    }
}

// Tries the targets in turn: arrows, month caption, week numbers, then days. Arrows and captions
// return before a drag anchor is set, so the release finds nothing to select for them.
void CZaraCalendar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    m_bSelChanged = FALSE;
    SetFocus();
    SetCapture();

    int nArrow = -1;
    // A scroll that carries the selection along tells the owner, who may
    // close the calendar.
    const CZaraAliveCheck alive(this);
    if (m_rectPrev.PtInRect(point)) {
        ScrollToPrevMonth();
        nArrow = 0;
    } else if (m_rectNext.PtInRect(point)) {
        ScrollToNextMonth();
        nArrow = 1;
    }
    if (alive.IsGone())
        return;
    if (nArrow >= 0) {
        m_nPressedArrow = nArrow;
        m_bArrowSlow = TRUE;
        m_nArrowRepeat = 0;
        // The timer tests the mouse against this copy, so the repeat goes on only while the mouse
        // is over the pressed arrow.
        m_rectPressedArrow = nArrow == 0 ? m_rectPrev : m_rectNext;
        SetTimer(kArrowTimer, kArrowSlowMs, nullptr);
        return;
    }
    CRect rectCaption;
    const int nCaption = HitTestMonthCaption(point, rectCaption);
    if (nCaption >= 0) {
        CZaraMonthPickerWnd* pPicker = new CZaraMonthPickerWnd(this, nCaption);
        CPoint ptCentre = rectCaption.CenterPoint();
        ClientToScreen(&ptCentre);
        // A picker whose window failed has deleted itself with it.
        pPicker->Create(ptCentre.x, ptCentre.y);
        return;
    }

    m_bWeekDrag = FALSE;
    m_bDragIsWeeks = FALSE;
    if (m_bShowWeekNumbers && m_bMultipleSelection) {
        m_DragEnd = HitTestWeekNumber(point, TRUE);
        if (!IsNoDate(m_DragEnd)) {
            m_bWeekDrag = TRUE;
            m_DragAnchor = m_DragEnd;
            if ((nFlags & MK_CONTROL) == 0)
                ClearSelection(FALSE, TRUE);
            // The press is passed on as a move so that the first week is painted by the same code
            // as the rest of the drag. The button flag is added because OnMouseMove returns
            // without it.
            OnMouseMove(nFlags | MK_LBUTTON, point);
            return;
        }
    }
    int nAdjacent = 0;
    m_DragEnd = HitTestDate(point, nAdjacent);
    if (IsNoDate(m_DragEnd))
        return;
    m_DragAnchor = m_DragEnd;
    // In multiple selection, a day of an adjacent month is selected at once and starts no drag,
    // since the scroll may have put another day under the mouse. Clearing both drag dates makes
    // the following moves and the release pass it by; the date is copied beforehand for that
    // reason.
    if (!m_bMultipleSelection || nAdjacent != 0) {
        const COleDateTime date = m_DragEnd;
        // The owner hears of the scroll's shifted selection and of the new
        // one at once, and may close the calendar on either.
        if (nAdjacent == -1)
            ScrollToPrevMonth();
        else if (nAdjacent == 1)
            ScrollToNextMonth();
        if (alive.IsGone())
            return;
        if (m_bMultipleSelection) {
            m_DragAnchor = COleDateTime();
            m_DragEnd = COleDateTime();
        }
        SelectDate(date, FALSE, TRUE, TRUE);
        if (alive.IsGone())
            return;
        if (m_bMultipleSelection)
            return;
    }
    if ((nFlags & MK_CONTROL) == 0) {
        m_bSelChanged = TRUE;
        // Without Ctrl the new drag replaces the old selection. It is emptied silently, as the
        // result is reported on release, or in single selection has just been reported by
        // SelectDate.
        ClearSelection(FALSE, TRUE);
    }
    OnMouseMove(nFlags | MK_LBUTTON, point);
}

void CZaraCalendar::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if ((nFlags & MK_LBUTTON) == 0 || IsNoDate(m_DragAnchor) || !m_bMultipleSelection)
        return;
    const COleDateTime old = m_DragEnd;
    const COleDateTime next = m_bWeekDrag ? HitTestWeekNumber(point, FALSE) : HitTestCurrentMonthDate(point);
    // Off the days or week numbers the last valid end is kept, so the range does not collapse when
    // the mouse strays.
    if (IsNoDate(next))
        return;
    m_DragEnd = next;
    if (!m_bWeekDrag && next.GetYear() == old.GetYear() && next.GetMonth() == old.GetMonth()) {
        CRgn rgn;
        CRect rect;
        GetMonthRectByMonth(next.GetYear(), next.GetMonth(), rect);
        rgn.CreateRectRgnIndirect(rect);
        // The span takes in the old end, the new end and the anchor, so it covers the range
        // painted before as well as the one to paint now.
        const COleDateTime lo = std::min(std::min(old, next), m_DragAnchor);
        const COleDateTime hi = std::max(std::max(old, next), m_DragAnchor);
        if (m_bWeekSnapping && (DATE)hi - (DATE)lo > 6.0) {
            // Snapping can push the ends into neighbouring months. With weeks from Monday, a drag
            // from 2 to 13 March 2023 starts on 27 February, so February is added to the region if
            // it is shown.
            for (const COleDateTime& day : {GetWeekStart(lo), GetWeekStart(hi) + Days(6)}) {
                CRect rectMore;
                if (GetMonthRectByMonth(day.GetYear(), day.GetMonth(), rectMore) >= 0) {
                    CRgn rgnMore;
                    rgnMore.CreateRectRgnIndirect(rectMore);
                    rgn.CombineRgn(&rgn, &rgnMore, RGN_OR);
                }
            }
        }
        RedrawWindow(nullptr, &rgn, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    RedrawMonthsArea();
}

void CZaraCalendar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    KillTimer(kArrowTimer);
    if (!IsNoDate(m_DragAnchor)) {
        if (m_bMultipleSelection) {
            COleDateTime lo, hi;
            GetDragRange(lo, hi);
            // Worked out before the anchor and the end are cleared below, since it depends on
            // both.
            m_bDragIsWeeks = m_bWeekDrag || (m_bWeekSnapping && (DATE)std::max(m_DragAnchor, m_DragEnd) -
                                                                        (DATE)std::min(m_DragAnchor, m_DragEnd) >
                                                                    6.0);
            for (COleDateTime day = lo; day <= hi; day += Days(1)) {
                // With Ctrl each day of the range is toggled on its own, so a mixed range comes
                // out inverted. The calls are silent, and one report follows for the whole range.
                if ((nFlags & MK_CONTROL) != 0 && IsDateSelected(day))
                    UnselectDate(day, FALSE, FALSE);
                else
                    SelectDate(day, TRUE, FALSE, FALSE);
            }
            m_bSelChanged = TRUE;
        } else {
            // The press has already reported this day and, without Ctrl, emptied the set
            // afterwards. The day is put back here without a second report.
            SelectDate(m_DragAnchor, TRUE, FALSE, FALSE);
        }
    }
    // Only a drag that ends on the day where it began counts as a pick; a longer one leaves no
    // date and stops after the selection report.
    const COleDateTime picked = m_DragEnd == m_DragAnchor ? m_DragEnd : COleDateTime();
    // The drag state is cleared before anyone is told, so a handler that comes back into the
    // calendar finds no drag in progress.
    m_DragAnchor = COleDateTime();
    m_DragEnd = COleDateTime();
    m_bWeekDrag = FALSE;
    if (m_bSelChanged) {
        m_bSelChanged = FALSE;
        if (m_bMultipleSelection) {
            const CZaraAliveCheck alive(this);
            OnSelectionChanged();
            if (alive.IsGone())
                return;
        }
    }
    if (IsNoDate(picked))
        return;
    if (CZaraCalendarBar* pBar = DYNAMIC_DOWNCAST(CZaraCalendarBar, GetParent())) {
        pBar->OnDatePicked(picked);
        return;
    }
    OnDatePicked(picked);
}

void CZaraCalendar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kArrowTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    // Off the arrow the tick is skipped but the timer keeps running, so scrolling resumes when the
    // mouse returns.
    if (!m_rectPressedArrow.PtInRect(pt))
        return;
    const CZaraAliveCheck alive(this);
    if (m_nPressedArrow == 1)
        ScrollToNextMonth();
    else
        ScrollToPrevMonth();
    if (alive.IsGone())
        return;
    // The counter is compared before it grows, so ten slow scrolls pass and the eleventh switches
    // to the fast interval. Skipped ticks do not count.
    if (m_bArrowSlow && m_nArrowRepeat++ >= kArrowSlowTicks) {
        m_bArrowSlow = FALSE;
        KillTimer(kArrowTimer);
        SetTimer(kArrowTimer, kArrowFastMs, nullptr);
    }
}

void CZaraCalendar::OnCancelMode()
{
    KillTimer(kArrowTimer);
    // The capture is released only while this window holds it, so another window that has taken it
    // since is not disturbed.
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    CWnd::OnCancelMode();
}

BOOL CZaraCalendar::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Division drops fractions of a notch: 240 scrolls two months back, while 60 gives 0 and is
    // left unhandled.
    const int n = zDelta / WHEEL_DELTA;
    if (n == 0)
        return FALSE;
    const CZaraAliveCheck alive(this);
    // The alive check comes before each step, because one scroll can report a shifted selection
    // and lead to the calendar's end. The count and the check are locals and outlast it.
    for (int i = 0; i < std::abs(n) && alive.IsAlive(); i++) {
        if (n > 0)
            ScrollToPrevMonth();
        else
            ScrollToNextMonth();
    }
    return TRUE;
}

// Scrolls to today if it is out of view and hands it on as a pick. The selection set is not
// changed here, so without a date-time control as its owner the calendar only scrolls.
void CZaraCalendar::OnToday()
{
    const COleDateTime now = Now();
    SetFocus();
    if (now < m_FirstVisibleDate || now > m_LastVisibleDate) {
        m_nFirstMonth = now.GetMonth();
        m_nFirstYear = now.GetYear();
        RecalcLayout(TRUE);
    }
    OnDatePicked(now);
}

void CZaraCalendar::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // Moving the focus to the Today button must not close a drop-down, or its click would come too
    // late; an open month picker keeps it open as well. Any other loss of focus closes it without
    // a date.
    if ((pNewWnd != nullptr && pNewWnd->GetSafeHwnd() == m_btnToday.GetSafeHwnd() && m_btnToday.GetSafeHwnd() != nullptr) ||
        (m_hwndMonthPicker != nullptr && ::IsWindow(m_hwndMonthPicker)))
        return;
    OnDatePicked(COleDateTime());
}

BOOL CZaraCalendar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bShowWeekNumbers && m_bMultipleSelection) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (!IsNoDate(HitTestWeekNumber(pt, TRUE))) {
            static HCURSOR s_hCursor = nullptr;
            // The cursor is loaded once and shared by all calendars. After a failed load the
            // handle stays null, so the next message tries again and the default handling below
            // applies.
            if (s_hCursor == nullptr) {
                CZaraLocalResource local;
                s_hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_ZARA_CALENDAR_WEEK));
            }
            if (s_hCursor != nullptr) {
                ::SetCursor(s_hCursor);
                return TRUE;
            }
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CZaraCalendar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // The month picker never takes the focus: Escape while it is open
        // is its own.
        if (m_hwndMonthPicker != nullptr && ::IsWindow(m_hwndMonthPicker)) {
            if (CWnd* pPicker = CWnd::FromHandlePermanent(m_hwndMonthPicker))
                return pPicker->PreTranslateMessage(pMsg);
        }
        OnDatePicked(COleDateTime());
        return TRUE;
    }
    // A drop-down takes its presses at once, before the date-time control's
    // dialog can make anything else of them.
    if (pMsg->message == WM_LBUTTONDOWN && GetOwnerDateTime() != nullptr) {
        if (pMsg->hwnd == GetSafeHwnd()) {
            // The coordinates are widened through short so that negative ones keep their sign. The
            // handler may end with the calendar destroyed, so the return must follow without
            // touching a member.
            OnLButtonDown((UINT)pMsg->wParam, CPoint((int)(short)LOWORD(pMsg->lParam), (int)(short)HIWORD(pMsg->lParam)));
            return TRUE;
        }
        if (m_btnToday.GetSafeHwnd() != nullptr && pMsg->hwnd == m_btnToday.GetSafeHwnd()) {
            m_btnToday.SendMessage(WM_LBUTTONDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    if (pMsg->message == WM_LBUTTONUP && m_btnToday.GetSafeHwnd() != nullptr && pMsg->hwnd == m_btnToday.GetSafeHwnd()) {
        CRect rect;
        m_btnToday.GetWindowRect(rect);
        CPoint pt;
        ::GetCursorPos(&pt);
        // Releasing the mouse outside the Today button is no click. The focus goes back to the
        // calendar, whose OnKillFocus can then again notice when it leaves.
        if (!rect.PtInRect(pt))
            SetFocus();
    }
    return CWnd::PreTranslateMessage(pMsg);
}
