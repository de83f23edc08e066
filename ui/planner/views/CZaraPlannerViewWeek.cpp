/*
 * Shows seven days in two columns of three cells, with Saturday and Sunday splitting one cell.
 * dateStart is the anchor: SetDate and OnActivate derive it from a date, and layout, painting and
 * key handling count days from it, so dayRects[i] has to belong to dateStart plus i days.
 * AdjustDayRects produces those rectangles, AdjustAppointments stacks the appointments inside
 * them, and painting and hit testing read them back. Placing and painting give up when the number
 * of rectangles differs from the view's duration.
 */
#include "CZaraPlannerViewWeek.h"

#include "CZaraAppointment.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraPlannerViewWeek, CZaraPlannerView)

namespace {

// Bits tested in GetDrawFlags(). The bold-today bit has an effect only while the bold-captions bit
// is clear, see bBoldMode in OnDrawClient.
const DWORD kWeekBoldCaptions = 0x400;
const DWORD kWeekTwoPartCaptions = 0x800;
const DWORD kWeekBoldToday = 0x100000;
const DWORD kWeekBigCaptions = 0x200000;
const int kWeekScrollMax = 50;
const COleDateTimeSpan kWeekOneDay(1, 0, 0, 0);

COleDateTimeSpan WeekDays(int n)
{
    return COleDateTimeSpan(n, 0, 0, 0);
}

}  // namespace

CZaraPlannerViewWeek::CZaraPlannerViewWeek()
{
    // Six days plus 23:59:59 end the range in the last second of the seventh day: a start on
    // Monday at 00:00 gives Sunday at 23:59:59.
    dateEnd = dateStart + COleDateTimeSpan(6, 23, 59, 59);
}

COleDateTime CZaraPlannerViewWeek::CalculateDateStart(const COleDateTime& value) const
{
    // Never on a Sunday: the weekend shares one cell.
    int nFirst = CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    // GetFirstDayOfWeek() counts from 0 for Sunday, GetWeekStart from 1. Sunday gives 0 + 1 = 1
    // and is raised to 2, Monday; Saturday gives 7 and stays, which puts the shared weekend cell
    // first.
    if (nFirst == 1)
        nFirst = 2;
    return zara::planner::GetWeekStart(value, nFirst);
}

void CZaraPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL bRedraw)
{
    SetWholeDaySelection(start, end, bRedraw);
}

void CZaraPlannerViewWeek::SetDate(const COleDateTime& value)
{
    const COleDateTime day = zara::planner::DateOnly(value);
    // The range is moved before the base call, so whatever that call does already sees the new
    // week.
    dateStart = CalculateDateStart(day);
    dateEnd = dateStart + COleDateTimeSpan(6, 23, 59, 59);
    CZaraPlannerView::SetDate(day);
}

void CZaraPlannerViewWeek::SetDrawTimeFinish(BOOL bDraw)
{
    SetLayoutOption(m_bDrawTimeFinish, bDraw);
}

void CZaraPlannerViewWeek::SetDrawTimeAsIcons(BOOL bDraw)
{
    SetLayoutOption(m_bDrawTimeAsIcons, bDraw);
}

void CZaraPlannerViewWeek::GetCaptionFormatStrings(CStringArray& arFormats)
{
    arFormats.RemoveAll();
    // Each list runs from the longest format to the shortest. In the two-part formats the line
    // break separates the day number from the weekday, and OnDrawClient splits the caption there;
    // the last one, "d", has no second part.
    if ((GetDrawFlags() & kWeekTwoPartCaptions) != 0) {
        arFormats.Add(L"d\ndddd");
        arFormats.Add(L"d\nddd");
        arFormats.Add(L"d");
    } else if (zara::planner::IsDayMonthOrder()) {
        arFormats.Add(L"dddd d MMMM");
        arFormats.Add(L"dddd d MMM");
        arFormats.Add(L"ddd d MMM");
        arFormats.Add(L"ddd d");
    } else {
        arFormats.Add(L"dddd MMMM d");
        arFormats.Add(L"dddd MMM d");
        arFormats.Add(L"ddd MMM d");
        arFormats.Add(L"ddd d");
    }
}

void CZaraPlannerViewWeek::AdjustRects(CDC*, const CRect&)
{
    // Sets no rectangles; the cells come from AdjustDayRects.
    AdjustScrollbars();
}

void CZaraPlannerViewWeek::AdjustDayRects()
{
    // Rectangles are only appended here, so dayRects has to be empty on entry; otherwise the count
    // no longer matches the days and nothing is placed or drawn.
    const CRect& c = rectClient;
    const int w = c.Width() / 2;
    const int h = c.Height() / 3;
    int f = CZaraPlannerManagerCtrl::GetFirstDayOfWeek();
    // Same rule as in CalculateDateStart: a week set to begin on Sunday begins on Monday. The two
    // must agree, or the split cell would fall on the wrong days.
    if (f == 0)
        f = 1;
    for (int k = 0; k < 6; k++) {
        // One pixel stays free between the columns and between the rows for the separators. A
        // client area 201 wide gives w = 100, cells from 0 to 100 and from 101 to 201, and the
        // line at x = 100. The bottom row runs to the client edge and takes up the remainder of
        // the division by three.
        const int nLeft = k < 3 ? c.left : c.left + w + 1;
        const int nRight = k < 3 ? c.left + w : c.right;
        const int nRow = k % 3;
        const int nTop = c.top + nRow * (h + 1);
        const int nBottom = nRow == 2 ? c.bottom : nTop + h;
        CRect cell(nLeft, nTop, nRight, nBottom);
        // True when f + k is 6, the cell of Saturday: the last one (k = 5) in a week from Monday,
        // the first (k = 0) in a week from Saturday. Adding two rectangles here turns six cells
        // into seven entries in day order.
        if (f + k - 7 == -1) {
            // Saturday above, Sunday below.
            const int nMiddle = cell.top + cell.Height() / 2;
            CRect saturday(cell.left, cell.top, cell.right, nMiddle);
            CRect sunday(cell.left, nMiddle + 1, cell.right, cell.bottom);
            dayRects.Add(saturday);
            dayRects.Add(sunday);
        } else {
            dayRects.Add(cell);
        }
    }
}

void CZaraPlannerViewWeek::AdjustScrollbars()
{
    CentreEndlessScroll(1, kWeekScrollMax);
}

void CZaraPlannerViewWeek::AdjustAppointments()
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const int nDays = GetViewDuration();
    // With nothing to place, or with rectangles that do not match the days, old up and down icons
    // are removed and no appointment is touched.
    if (((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag) || dayRects.GetSize() != nDays) {
        ClearUpDownRects();
        return;
    }
    ResetDrawOfLists();
    // Dragged appointments are visited before the queried ones, so they take the top rows of a
    // day.
    auto forEach = [&](auto fn) {
        if (bDrag)
            for (INT_PTR i = 0; i < dragAppointments.GetSize(); i++)
                fn(dragAppointments[i]);
        if (pQuery != nullptr)
            for (INT_PTR i = 0; i < pQuery->GetSize(); i++)
                fn(pQuery->GetAt(i));
    };
    const int rh = rowHeight;
    // The distance from one row to the next. With a row height of 20 and a scaled 3 of 3 pixels it
    // is 22, which leaves 2 pixels between neighbours.
    const int nStep = rh - 1 + DpiScaleValue(3);
    const int nCaption = GetRowHeight();
    for (int i = 0; i < nDays; i++) {
        const COleDateTime day = dateStart + WeekDays(i);
        CRect area = dayRects[i];
        area.top += 1 + nCaption;
        area.DeflateRect(1, 0);
        int n = 0;
        forEach([&](CZaraAppointment* pApp) {
            if (pApp == nullptr || !zara::planner::AppointmentOnDate(*pApp, day))
                return;
            // n counts the appointments placed on this day alone. One that spans several days gets
            // a rectangle for each of them, possibly in a different row. Rows may run past the
            // bottom of the cell; the area is handed to CheckVisibleAppointments once the day is
            // filled.
            const int nTop = area.top + n * nStep;
            pApp->SetRectDraw(CRect(area.left, nTop, area.right, nTop + rh), day);
            n++;
        });
        CheckVisibleAppointments(day, area, TRUE);
    }
    CheckUpDownIcons(TRUE);
    toolTipsDirty = TRUE;
}

void CZaraPlannerViewWeek::AddUpDownRect(UINT nFlags, const CRect& rectDay)
{
    AddDayCornerIcon(nFlags, rectDay);
}

int CZaraPlannerViewWeek::HitTestArea(const CPoint& point)
{
    const int nCode = CZaraPlannerView::HitTestArea(point);
    // A more specific hit found by the base class stands; only a plain client area hit is refined
    // into caption or cell.
    if (nCode != HitClientArea)
        return nCode;
    for (INT_PTR i = 0; i < dayRects.GetSize(); i++) {
        CRect rect = dayRects[i];
        // PtInRect leaves out the right and bottom edges, and the separators lie exactly there.
        // Growing the cell by one pixel gives the line to the cell on its left or above it, so a
        // click on it still finds a day.
        rect.right++;
        rect.bottom++;
        if (!rect.PtInRect(point))
            continue;
        // In a very low cell the caption is cut to the height of the cell.
        const int nCaption = std::min<int>(dayRects[i].Height(), GetRowHeight());
        return point.y < dayRects[i].top + nCaption ? HitDayCaption : HitClientArea;
    }
    return nCode;
}

void CZaraPlannerViewWeek::OnPaint(CDC* pDC, const CRect& rect)
{
    // Back to front: the cells first, then the appointments over them, then the icons on top.
    OnDrawClient(pDC, rect);
    OnDrawAppointments(pDC, CRect(), COleDateTime());
    OnDrawUpDownIcons(pDC);
    CheckToolTips();
}

void CZaraPlannerViewWeek::OnDrawClient(CDC* pDC, const CRect& rect)
{
    const int nDays = GetViewDuration();
    if (dayRects.GetSize() != nDays)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const COleDateTime today = zara::planner::DateOnly(CZaraPlannerViewDay::GetNow());
    {
        CPen pen(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        // This x is the free pixel column between the two columns of cells, whichever day comes
        // first.
        pDC->MoveTo(dayRects[0].right, rect.top);
        pDC->LineTo(dayRects[0].right, rect.bottom);
        for (int i = 1; i < nDays; i++) {
            // Cells at the top of the client area have nothing above them. The others get a line
            // in the free pixel above, including the one between Saturday and Sunday.
            if (dayRects[i].top != rectClient.top) {
                pDC->MoveTo(dayRects[i].left, dayRects[i].top - 1);
                pDC->LineTo(dayRects[i].right, dayRects[i].top - 1);
            }
        }
        // The pen has to leave the device context before its destructor deletes it at the end of
        // this block.
        pDC->SelectObject(pOldPen);
    }
    const DWORD f = GetDrawFlags();
    const BOOL bBig = (f & kWeekBigCaptions) != 0;
    const HGDIOBJ hOldFont = SelectFont(pDC, (f & kWeekBoldCaptions) != 0, bBig);
    // Single captions can stand out in bold only while the others are not bold.
    const BOOL bBoldMode = (f & kWeekBoldCaptions) == 0 && (f & kWeekBoldToday) != 0;
    const int nCaption = GetRowHeight();
    for (int i = 0; i < nDays; i++) {
        const COleDateTime d = dateStart + WeekDays(i);
        const CRect& r = dayRects[i];
        const BOOL bToday = d == today;
        const BOOL bSelected = IsDateInSelection(d);
        pLook->PreparePlannerBackground(bToday, bSelected);
        OnFillTimeSlot(pDC, r, TRUE);
        const CRect caption(r.left, r.top, r.right, r.top + nCaption);
        pLook->SetPlannerContext(nullptr);
        const COLORREF clrText = OnDrawDayCaption(pDC, caption, bToday, bSelected, FALSE);
        const BOOL bFirstOfMonth = d.GetDay() == 1;
        // Today and the first of a month are drawn bold. SelectFont returns the font it replaced,
        // and null here means that nothing has to be put back after the cell.
        const HGDIOBJ hDayFont = bBoldMode && (bToday || bFirstOfMonth) ? SelectFont(pDC, TRUE, bBig) : nullptr;
        const BOOL bHighlight = bToday && bSelected;
        if ((f & kWeekTwoPartCaptions) != 0) {
            CString strText;
            FormatDate(d, strText, captionFormat);
            const int nBreak = strText.Find(L'\n');
            // The format without a line break was chosen, so the whole text is drawn as the first
            // part.
            if (nBreak < 0) {
                OnDrawCaption(pDC, caption, strText, clrText, 0, bHighlight);
            } else if (!bBoldMode) {
                OnDrawCaption(pDC, caption, strText.Left(nBreak), clrText, 0, bHighlight);
                OnDrawCaption(pDC, caption, strText.Mid(nBreak + 1), clrText, 1, bHighlight);
            } else {
                OnDrawCaption(pDC, caption, strText.Left(nBreak), clrText, 0, FALSE);
                // On the first of a month only the day number is bold, while today keeps both
                // parts bold. The returned font can be ignored, because hDayFont still holds the
                // one to restore.
                if (!bToday && bFirstOfMonth)
                    SelectFont(pDC, FALSE, bBig);
                OnDrawCaption(pDC, caption, strText.Mid(nBreak + 1), clrText, 1, FALSE);
            }
        } else {
            OnDrawCaptionDate(pDC, caption, d, clrText, 2, bHighlight);
        }
        if (hDayFont != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hDayFont);
    }
    // The look keeps the marks until told otherwise; the views after this
    // one have no cells of their own to mark.
    pLook->PreparePlannerBackground(FALSE, FALSE);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

BOOL CZaraPlannerViewWeek::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    return ScrollByWeeks(nSBCode, nPos, pScrollBar);
}

BOOL CZaraPlannerViewWeek::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Three outcomes: negative means the key was not dealt with and is handled below, zero returns
    // FALSE and a positive value returns TRUE.
    const int nHandled = OnWeekGridKey(nChar, CalculateDateStart(date));
    if (nHandled >= 0)
        return nHandled > 0;
    COleDateTime d = selEnd;
    const COleDateTime last = dateStart + WeekDays(6);
    if (nChar == VK_UP) {
        d -= kWeekOneDay;
    } else if (nChar == VK_DOWN) {
        d += kWeekOneDay;
    } else {
        // Between the columns: three days apart, the weekend counted once.
        if (zara::planner::IsSameDay(d, last))
            d -= kWeekOneDay;
        // In a week from Monday, Left on Sunday counts as Saturday and lands on Wednesday. Left on
        // Monday lands on Friday, before the week, and one more day back gives Thursday, the same
        // row in the other column. Right on Sunday goes from Saturday to Tuesday, then on to
        // Wednesday of the next week.
        d += WeekDays(nChar == VK_LEFT ? -3 : 3);
        if (d < dateStart)
            d -= kWeekOneDay;
        else if (last < d)
            d += kWeekOneDay;
    }
    MoveGridSelection(d);
    return TRUE;
}

void CZaraPlannerViewWeek::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    if (pPrevView != nullptr)
        date = pPrevView->date;
    const COleDateTime day = zara::planner::DateOnly(date);
    dateStart = CalculateDateStart(day);
    dateEnd = dateStart + COleDateTimeSpan(6, 23, 59, 59);
    // A previous view hands over its selection; without one the view's own date becomes selected.
    // No redraw is asked for, as the activation is still under way.
    if (pPrevView != nullptr)
        SetSelection(pPrevView->selStart, pPrevView->selEnd, FALSE);
    else
        SetSelection(date, date, FALSE);
    // Date and selection were taken over above, so the base class is given no previous view.
    CZaraPlannerView::OnActivate(pPlanner, nullptr);
}

BOOL CZaraPlannerViewWeek::CanCaptureAppointment(int nHitCode) const
{
    return CanCaptureSides(nHitCode);
}
