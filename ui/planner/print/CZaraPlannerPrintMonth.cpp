/*
 * Lays out and prints a range of whole weeks as a grid. CalculateDates fixes the range,
 * AdjustPageRect cuts strips for the captions off the page, CalculateDayRects fills m_arDayRects,
 * and AdjustAppointments gives the appointments a rectangle for each day they touch; PrintPage
 * then draws from that state. The cells are stored in date order, seven to a week, so an index
 * into m_arDayRects is also the day's offset from m_dtFirst. The weekday captions, grid lines and
 * week captions all lean on that order and on the first weekday being chosen the same way
 * everywhere.
 */
#include "CZaraPlannerPrintMonth.h"
#include "CZaraAppointment.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_DYNCREATE(CZaraPlannerPrintMonth, CZaraPlannerPrint)

using namespace zara::planner;

namespace {

const COleDateTimeSpan kMonthPrintDay(1, 0, 0, 0);

// The year is compared too, so January of one year does not match January of the next.
BOOL IsSameMonth(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth();
}

BOOL IsNewYear(const COleDateTime& date)
{
    return date.GetMonth() == 1 && date.GetDay() == 1;
}

}  // namespace

// nFirstDay counts from 1 for Sunday, which is why callers add 1 to the planner's zero-based
// setting. In a week starting on Sunday the two weekend days would stand at opposite ends of the
// row and could not share a column, so compression moves the start to Monday.
COleDateTime CZaraPlannerPrintMonth::GetWeekStart(const COleDateTime& date, int nFirstDay) const
{
    return zara::planner::GetWeekStart(date, nFirstDay == 1 && m_bCompressWeekend ? 2 : nFirstDay);
}

// The same swap as in GetWeekStart, in zero-based numbering. The two must agree, or
// CalculateDayRects would split the wrong cells.
int CZaraPlannerPrintMonth::GetFirstWeekdayIndex() const
{
    const int nFirst = CZaraPlannerManagerCtrl::GetFirstDayOfWeek();
    return nFirst == 0 && m_bCompressWeekend ? 1 : nFirst;
}

void CZaraPlannerPrintMonth::CalculateDates(const COleDateTime& date)
{
    // The month view's own weeks stay; a shorter range prints five weeks
    // from the week of the month's first day.
    if (!IsZeroDate(m_dtFirst) && !IsZeroDate(m_dtLast) && GetDaysCount() >= 14)
        return;
    const COleDateTime first(date.GetYear(), date.GetMonth(), 1, 0, 0, 0);
    // For May 2024 with weeks from Monday, the 1st is a Wednesday, so the range starts on 29
    // April.
    m_dtFirst = DateOnly(GetWeekStart(first, CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1));
    // Ends on the last second of the 35th day: from 29 April the range runs to 2 June 23:59:59.
    m_dtLast = m_dtFirst + COleDateTimeSpan(34, 23, 59, 59);
}

void CZaraPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& formats)
{
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

CString CZaraPlannerPrintMonth::GetPageHeaderText()
{
    // A week that only touches a neighbouring month does not name it.
    COleDateTime s = m_dtFirst;
    // If the day a week later lies in another month, the first row holds just the tail of the
    // earlier month and is passed over. With 29 April to 2 June 2024, the start moves to 6 May and
    // the end back to 26 May, so the header reads "May 2024" alone.
    if (!IsSameMonth(s + COleDateTimeSpan(7, 0, 0, 0), s))
        s += COleDateTimeSpan(7, 0, 0, 0);
    COleDateTime e = m_dtLast;
    if (!IsSameMonth(e - COleDateTimeSpan(7, 0, 0, 0), e))
        e -= COleDateTimeSpan(7, 0, 0, 0);
    CString text = FormatDate(s, L"MMMM yyyy");
    if (!IsSameMonth(s, e))
        text += L" -\r" + FormatDate(e, L"MMMM yyyy");
    return text;
}

void CZaraPlannerPrintMonth::AdjustPageRect(CDC* /*pDC*/, CRect& rect)
{
    // Both strips are one text row thick and end up outside the page rectangle. PrintPage finds
    // them again by subtracting these same two sizes, so a change here must keep the fields and
    // the rectangle in step.
    m_nCaptionHeight = m_nRowHeight;
    m_nWeekColumnWidth = (m_dwDrawFlags & 0x200) ? m_nRowHeight : 0;
    rect.left += m_nWeekColumnWidth;
    rect.top += m_nCaptionHeight;
}

// Adds seven cells a week in date order. With the weekend compressed there are still seven, but
// Saturday and Sunday are halves of one column.
void CZaraPlannerPrintMonth::CalculateDayRects()
{
    const int nWeeks = GetWeeksCount();
    if (nWeeks <= 0)
        return;
    // A cell is one unit smaller than its share of the page, which leaves a gap for the grid line.
    // A page 700 wide with seven columns and a unit of 1 gives cells of 99 at a pitch of 100.
    const int cw = RoundToInt(static_cast<double>(m_rectPage.Width()) / GetColumnsCount()) - m_nUnitX;
    const int rh = RoundToInt(static_cast<double>(m_rectPage.Height()) / nWeeks) - m_nUnitY;
    const int nFirst = GetFirstWeekdayIndex();
    for (int w = 0; w < nWeeks; w++) {
        const int top = m_rectPage.top + w * (rh + m_nUnitY);
        // The last row runs to the page's bottom edge and so takes up what the rounding left over.
        const int bottom = w == nWeeks - 1 ? m_rectPage.bottom : top + rh;
        CRect cell(m_rectPage.left, top, m_rectPage.left + cw, bottom);
        for (int j = 0; j < 7; j++) {
            // Makes Saturday -1 and the Sunday after it 0, whatever day the week starts on. From
            // Monday, nFirst is 1, so j = 5 gives -1 and j = 6 gives 0.
            const int g = nFirst + j - 7;
            if (m_bCompressWeekend) {
                if (g == -1) {
                    cell.top = top;
                    cell.bottom = top + rh / 2;
                    if (j == 5)
                        cell.right = m_rectPage.right;
                } else if (g == 0) {
                    // The cell still holds Saturday's rectangle here, so the top has to be taken
                    // from its bottom before that is overwritten.
                    cell.top = cell.bottom + m_nUnitY;
                    cell.bottom = bottom;
                } else {
                    // Restores the full height after a weekend that falls at the start or in the
                    // middle of the row.
                    cell.top = top;
                    cell.bottom = bottom;
                }
            } else if (j == 6) {
                cell.right = m_rectPage.right;
            }
            m_arDayRects.Add(cell);
            // Sunday goes under Saturday in the same column.
            if (!(m_bCompressWeekend && g == -1))
                cell.OffsetRect(cw + m_nUnitX, 0);
        }
    }
}

// Walks the days in ascending order, since PlaceOnDay reads the rectangle a long appointment got
// on the day before.
void CZaraPlannerPrintMonth::AdjustAppointments()
{
    if (!BeginRowLayout())
        return;
    for (int d = 0; d < GetDaysCount(); d++) {
        const COleDateTime date = m_dtFirst + COleDateTimeSpan(static_cast<double>(d));
        const CRect box = GetRowBox(d);
        // False at the start of a new week and for a Sunday below its Saturday, where a bar cannot
        // run on from the previous cell. A Saturday beside a Friday has the same top but another
        // bottom, which the next flag tells apart.
        const BOOL bSameRow = d == 0 || m_arDayRects[d].top == m_arDayRects[d - 1].top;
        const BOOL bSameBottom = d == 0 || m_arDayRects[d].bottom == m_arDayRects[d - 1].bottom;
        CArray<int, int> used;
        for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
            CZaraAppointment* pApp = m_arApps[i];
            if (TouchesDate(pApp, date))
                PlaceOnDay(pApp, d, date, box, bSameRow, bSameBottom, used);
        }
        CheckVisibleAppointments(date, box, TRUE);
    }
}

// Gives one appointment its row on one day. It takes the lowest free row, moves a continuing bar
// back to its row of the day before, and decides whether the rectangle may join the earlier part
// or has to begin a new one.
void CZaraPlannerPrintMonth::PlaceOnDay(CZaraAppointment* pApp, int d, const COleDateTime& date, const CRect& box,
                                        BOOL bSameRow, BOOL bSameBottom, CArray<int, int>& used)
{
    const int nStep = GetRowStep();
    int n = 0;
    // Stops at the lowest row number not in used: with rows 0 and 2 taken, n goes from 0 to 1 and
    // stays there.
    for (BOOL bFound = TRUE; bFound; n += bFound ? 1 : 0) {
        bFound = FALSE;
        for (INT_PTR k = 0; k < used.GetSize() && !bFound; k++)
            bFound = used[k] == n;
    }
    CRect r(box.left, box.top + n * nStep, box.right, box.top + n * nStep + m_nRowHeight);

    const BOOL bLong = IsLong(pApp);
    const BOOL bHasParts = !pApp->GetPrintMap().IsEmpty();
    if (bLong && d > 0 && bSameRow && bHasParts) {
        // The bar goes on along the row it took the day before.
        const CRect prev = pApp->GetRectPrint(date - kMonthPrintDay);
        if (!prev.IsRectEmpty() && prev.top != r.top) {
            r.top = prev.top;
            r.bottom = prev.bottom;
        }
    }

    BOOL bForce = FALSE;
    if (bHasParts) {
        if (bLong) {
            const CRect& cell = m_arDayRects[d];
            CRect inside;
            inside.IntersectRect(r, cell);
            // A bar that sticks out of its cell or reaches the bottom of the row area starts a new
            // part instead of extending the old one.
            bForce = inside != r || inside.bottom >= box.bottom;
        } else {
            // A shorter appointment is split when it passes from a full cell to a half one beside
            // it, or when it runs over midnight.
            bForce = (bSameRow && !bSameBottom) || !IsSameDay(pApp->GetStart(), pApp->GetFinish());
        }
    }
    if (bForce) {
        // A rectangle one unit lower cannot join the day before: a new part.
        CRect shifted = r;
        shifted.OffsetRect(0, m_nUnitY);
        pApp->SetRectPrint(shifted, date);
    }
    pApp->SetRectPrint(r, date);
    // The row is worked out from the final rectangle and not from n, because a continuing bar may
    // have been moved. With a box top of 100, a step of 20 and a bar at 140, row 2 is marked.
    used.Add((r.top - box.top) / nStep);
}

// Picks the longest caption that fits. Cells other than the first and those of the 1st of a month
// show the bare day number. Widths are measured with the font selected in pDC, so the caller must
// select the caption font first.
CString CZaraPlannerPrintMonth::GetDayCaptionText(CDC* pDC, const COleDateTime& date, BOOL bFirstCell,
                                                  int nWidth) const
{
    if (!bFirstCell && date.GetDay() != 1)
        return FormatDate(date, L"d");
    const BOOL bDayMonth = IsDayMonthOrder();
    const auto fits = [&](const CString& text) { return pDC->GetTextExtent(text).cx <= nWidth - 4; };
    const CString shortMonth = bDayMonth ? L"d MMM" : L"MMM d";
    if (m_dwDrawFlags & 0x800) {
        // The short form drops the year first and then the month: "1 Jan 25", "1 Jan", "1".
        CString text = FormatDate(date, IsNewYear(date) ? shortMonth + L" yy" : shortMonth);
        if (fits(text))
            return text;
        if (IsNewYear(date)) {
            text = FormatDate(date, shortMonth);
            if (fits(text))
                return text;
        }
        return FormatDate(date, L"d");
    }
    const CString longMonth = bDayMonth ? L"d MMMM" : L"MMMM d";
    const CString text = FormatDate(date, IsNewYear(date) ? longMonth + L" yyyy" : longMonth);
    if (fits(text))
        return text;
    // The last resort of the long form is returned without being measured.
    return FormatDate(date, IsNewYear(date) ? shortMonth + L" yy" : shortMonth);
}

// Needs at least one full week of cells, which OnDrawClient checks before calling.
void CZaraPlannerPrintMonth::DrawGridLines(CDC* pDC)
{
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    for (int j = 1; j < 7; j++) {
        const int x = m_arDayRects[j].left - m_nUnitX;
        pDC->MoveTo(x, m_rectPage.top);
        pDC->LineTo(x, m_rectPage.bottom);
    }
    // The Saturday of a compressed weekend: the first cell that shares its
    // column with the next one.
    int nSaturday = 0;
    // Without compression no neighbours share a right edge; nSaturday then stays 0 and is not
    // used.
    for (int j = 0; j < 6; j++) {
        if (m_arDayRects[j].right == m_arDayRects[j + 1].right) {
            nSaturday = j;
            break;
        }
    }
    for (int w = 0; w < GetWeeksCount(); w++) {
        // The seventh cell reaches the bottom of its row. It could be a half-height Saturday just
        // in a week from Sunday, and compression turns that into one from Monday.
        const int y = m_arDayRects[7 * w + 6].bottom;
        pDC->MoveTo(m_rectPage.left, y);
        pDC->LineTo(m_rectPage.right, y);
        if (m_bCompressWeekend) {
            const CRect& sat = m_arDayRects[7 * w + nSaturday];
            pDC->MoveTo(sat.left, sat.bottom);
            pDC->LineTo(sat.right, sat.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

void CZaraPlannerPrintMonth::DrawDayCaptions(CDC* pDC)
{
    CFont* pOldFont = (m_dwDrawFlags & 0x400) ? pDC->SelectObject(&m_fontBold) : nullptr;
    COleDateTime date = m_dtFirst;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++, date += kMonthPrintDay) {
        const CRect& cell = m_arDayRects[d];
        // Leaves out the bar where the cell is too low for it: with a row height of 20 and a unit
        // of 1, cells under 18 get none.
        if (cell.Height() + 2 * m_nUnitY < m_nRowHeight)
            continue;
        const CRect bar(cell.left, cell.top, cell.right, cell.top + m_nRowHeight + m_nUnitY);
        const CString text = GetDayCaptionText(pDC, date, d == 0, bar.Width());
        CBrush* pBrush = IsSameMonth(date, m_dtCurrent) ? &m_brCaption : &m_brCaptionDimmed;
        OnDrawCaptionText(pDC, bar, text, FALSE, TRUE, pBrush);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CZaraPlannerPrintMonth::OnDrawClient(CDC* pDC)
{
    // The cells must match the date range, or captions would land on the wrong days; the grid
    // lines index a whole first week.
    if (m_arDayRects.GetSize() != GetDaysCount() || m_arDayRects.GetSize() < 7)
        return;
    DrawGridLines(pDC);
    DrawDayCaptions(pDC);
}

void CZaraPlannerPrintMonth::OnDrawWeekdayCaptions(CDC* pDC, const CRect& rect)
{
    if (m_arDayRects.IsEmpty())
        return;
    const int nWidth = m_arDayRects[0].Width();
    OnFillCaptionBar(pDC, rect, nWidth);
    // Any week would serve, as the captions show weekday names and no dates, but it must start on
    // the same day as the cells do.
    COleDateTime date = GetWeekStart(m_dtCurrent, CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1);
    CRect box(rect.left, rect.top, rect.left + nWidth, rect.bottom);
    for (int c = 0; c < GetColumnsCount(); c++) {
        CString text;
        // Day 7 is Saturday in COleDateTime. Its caption names both days, and the extra step past
        // Sunday lets six columns cover the week.
        if (m_bCompressWeekend && date.GetDayOfWeek() == 7) {
            text = FormatDate(date, L"ddd") + L"/" + FormatDate(date + kMonthPrintDay, L"ddd");
            date += kMonthPrintDay;
        } else {
            text = FormatDate(date, m_strCaptionFormat);
        }
        OnDrawCaptionText(pDC, box, text, TRUE, TRUE, &m_brCaption);
        date += kMonthPrintDay;
        box.OffsetRect(nWidth + m_nUnitX, 0);
    }
}

void CZaraPlannerPrintMonth::OnDrawWeekCaptions(CDC* pDC, const CRect& rect)
{
    if (rect.IsRectEmpty() || m_arDayRects.GetSize() < 7)
        return;
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    const CSize sample = pDC->GetTextExtent(CString(L"AAA 00 - AAA 00"));
    const CRect& first = m_arDayRects[0];
    // The text runs upwards, so its width is compared with the cell height left below the day
    // caption, with half as much again to spare. A sample of 80 needs 120, or the month becomes a
    // number.
    const BOOL bShort = 1.5 * sample.cx > first.bottom - (first.top + m_nRowHeight + m_nUnitY);
    const CString month = bShort ? L"M" : L"MMM";
    const CString sep = bShort ? GetDateSeparator() : CString(L" ");
    // Within one month the month is written once, as in "6 - 12 May" or "May 6 - 12"; a week
    // across two months names both, as in "29 Apr - 5 May".
    CString startPicture, endPicture, acrossPicture;
    if (IsDayMonthOrder()) {
        startPicture = L"d";
        endPicture = L"d" + sep + month;
        acrossPicture = endPicture;
    } else {
        startPicture = month + sep + L"d";
        endPicture = L"d";
        acrossPicture = startPicture;
    }

    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    pDC->SelectObject(&m_fontVertical);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    for (int w = 0; w < GetWeeksCount(); w++) {
        const COleDateTime start = m_dtFirst + COleDateTimeSpan(7.0 * w);
        const COleDateTime end = start + COleDateTimeSpan(6, 0, 0, 0);
        int nRef = 7 * w;
        if (m_arDayRects[nRef].top != m_arDayRects[nRef + 1].top)
            nRef += 2;  // the week begins with a compressed weekend
        const CRect& cell = m_arDayRects[nRef];
        CRect box(rect.left - m_nUnitY, cell.top + m_nRowHeight + m_nUnitY, rect.right, cell.bottom);
        if (box.top >= box.bottom)
            continue;
        pDC->FillRect(box, &m_brCaption);
        // Draws three sides; the right side, next to the day cells, stays open.
        pDC->MoveTo(box.right, box.top);
        pDC->LineTo(box.left, box.top);
        pDC->LineTo(box.left, box.bottom);
        pDC->LineTo(box.right, box.bottom);
        box.DeflateRect(m_nUnitX, m_nUnitY);

        const BOOL bAcross = !IsSameMonth(start, end);
        const CString text = FormatDate(start, bAcross ? acrossPicture : startPicture) + L" - " +
                             FormatDate(end, bAcross ? acrossPicture : endPicture);
        const CSize size = pDC->GetTextExtent(text);
        int y = box.bottom;
        // Centres the text along the column when it fits; otherwise it starts at the bottom. With
        // a bottom of 200, a top of 100, a unit of 1 and a text length of 60, it starts at 180 and
        // ends at 120.
        if (size.cx < box.Height())
            y = box.bottom - (box.bottom + m_nUnitY - box.top - size.cx) / 2;
        CRect rectText(box.left + (box.right + m_nUnitX - box.left - size.cy) / 2, y, box.right, box.top);
        // The rectangle's top lies below its bottom here, since y is where the text starts;
        // DT_NOCLIP keeps that from cutting the text.
        pDC->DrawText(text, rectText, DT_SINGLELINE | DT_NOCLIP);
    }
    pDC->SelectObject(pOldPen);
    // This font was saved before the regular one was selected, so the caller's own font comes back
    // and not either of the two used here.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
}

void CZaraPlannerPrintMonth::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CZaraPlannerPrint::PrintPage(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (m_nWeekColumnWidth != 0)
        OnDrawWeekCaptions(pDC, CRect(m_rectPage.left - m_nWeekColumnWidth, m_rectPage.top, m_rectPage.left,
                                      m_rectPage.bottom));
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    OnDrawClient(pDC);
    if (m_nCaptionHeight != 0)
        OnDrawWeekdayCaptions(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nCaptionHeight, m_rectPage.right,
                                         m_rectPage.top));
    // Drawn after the grid and captions, so that appointments lie on top of them.
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), COleDateTime(0.0));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    CRect frame = m_rectPage;
    // The frame takes in the weekday captions but not the week column, which draws its own border.
    frame.top -= m_nCaptionHeight;
    DrawPageFrame(pDC, frame);
}
