/*
 * Lays out and prints planner pages made of hour rows, with a time bar on the left and a band for
 * long entries above the grid. AdjustPageRect divides the page and fixes the row height,
 * CalculateDayRects cuts the grid into columns, and AdjustAppointments stores a print rect per day
 * in the appointments themselves. PrintPage then paints in layers, so the order of its calls
 * decides what covers what. Placement and drawing share m_nRowHeight, m_nAllDayHeight and
 * m_arDayRects, so those must be settled before appointments are placed. Times turn into vertical
 * positions by counting rows from midnight and shifting up by the rows before the first printed
 * hour.
 */
#include "CZaraPlannerPrintDay.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentDrawStruct.h"
#include "ZaraPlannerDates.h"
#include "CZaraGlobalData.h"
#include <algorithm>
#include <cmath>
#include <vector>

// CZaraPlannerPrintDual creates this page through its runtime class, which needs this macro and a
// default constructor.
IMPLEMENT_DYNCREATE(CZaraPlannerPrintDay, CZaraPlannerPrint)

using namespace zara::planner;

namespace {
const COleDateTimeSpan kPrintDay(1, 0, 0, 0);
}

// Both end hours count, hence the added one: 8 to 17 gives 10 hours. Fractions of an hour are
// dropped before the subtraction.
int CZaraPlannerPrintDay::GetHoursCount() const
{
    return static_cast<int>(m_dblLastHour) - static_cast<int>(m_dblFirstHour) + 1;
}

// Other methods divide by this value, so the time scale must map to a nonzero number of minutes.
int CZaraPlannerPrintDay::GetMinutesPerRow() const
{
    return GetTimeDeltaMinutes(m_nTimeScale);
}

// Index of the first printed row counted from midnight, not from the top of the page: with
// 30-minute rows and a first hour of 8 it is 8 * 60 / 30 = 16.
int CZaraPlannerPrintDay::GetFirstRow() const
{
    return static_cast<int>(m_dblFirstHour) * 60 / GetMinutesPerRow();
}

int CZaraPlannerPrintDay::GetRowsCount() const
{
    return GetHoursCount() * 60 / GetMinutesPerRow();
}

void CZaraPlannerPrintDay::CalculateDates(const COleDateTime& date)
{
    m_dtFirst = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    // The fraction is 86399/86400 of a day, so the range ends at 23:59:59 and stays on the same
    // date.
    m_dtLast = m_dtFirst + COleDateTimeSpan(0.999988425925926);
}

// In each branch the formats go from the longest to the shortest.
void CZaraPlannerPrintDay::GetCaptionFormatStrings(CStringArray& formats)
{
    if (m_dwDrawFlags & 0x800) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (IsDayMonthOrder()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"d" + GetDateSeparator() + L"M");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"M" + GetDateSeparator() + L"d");
    }
}

// Returns the number of long entries on the busiest day, which AdjustPageRect uses as the row
// count of the all-day band. PlaceLong may still need more rows than this, because an entry keeps
// one row over all its days.
int CZaraPlannerPrintDay::CountAllDayRows() const
{
    const int nDays = std::max(GetDaysCount(), 1);
    std::vector<int> counters(static_cast<size_t>(nDays), 0);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        const CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !(pApp->IsAllDay() || pApp->IsLongerThanDay()))
            continue;
        // With a single day there is nothing to compare, so each long entry in m_arApps counts
        // without a look at its dates.
        if (nDays == 1) {
            counters[0]++;
            continue;
        }
        COleDateTime start = DateOnly(pApp->GetStart());
        // From here finish is turned into an exclusive end. An all-day entry ending Wednesday ends
        // on Thursday, a timed one ending Wednesday 10:00 is rounded up to Thursday 0:00, and one
        // ending Wednesday 0:00 stays put, so Wednesday is not counted.
        COleDateTime finish = pApp->GetFinish();
        if (pApp->IsAllDay())
            finish += kPrintDay;
        else if (finish.GetHour() != 0 || finish.GetMinute() != 0)
            finish = DateOnly(finish) + kPrintDay;
        // An entry that began before the range is counted from the first day; otherwise the days
        // before the range would lengthen the span measured below.
        if (start < m_dtFirst)
            start = m_dtFirst;
        const int nFirst = WholeDays(start - m_dtFirst);
        const int nEnd = std::min(nFirst + WholeDays(finish - start), nDays);
        for (int d = std::max(nFirst, 0); d < nEnd; d++)
            counters[static_cast<size_t>(d)]++;
    }
    return *std::max_element(counters.begin(), counters.end());
}

// Takes the time bar off the left and the caption and all-day bands off the top, leaving rect as
// the hour grid. The row height found on entry is a minimum: rows grow to fill the page but do not
// shrink below it, so on a short page fewer rows fit.
void CZaraPlannerPrintDay::AdjustPageRect(CDC* /*pDC*/, CRect& rect)
{
    const int nCaptionRows = GetDaysCount() > 1 ? 1 : 0;
    int nAllDayRows = 1;

    // The time bar is copied before rect.top moves, so it also spans the caption and all-day
    // bands; OnDrawTimeBar adds their heights to find the first hour.
    m_rectTimeBar = rect;
    m_rectTimeBar.right = rect.left + 3 * m_nRowHeight + 5 * m_nUnitX;
    rect.left = m_rectTimeBar.right;

    const int nCounted = CountAllDayRows();
    // With no long entries the band still keeps one row.
    if (nCounted != 0)
        nAllDayRows = nCounted;

    const int nRows = GetRowsCount();
    const int r0 = m_nRowHeight;
    // The divisor counts caption and all-day rows too. With a height of 1000, 20 hour rows, no
    // caption and one all-day row, the candidate is 1000 / 21 = 47.
    const int nCandidate = rect.Height() / (nRows + nCaptionRows + nAllDayRows);
    m_nRowHeight = std::max(r0, nCandidate);

    m_nCaptionHeight = nCaptionRows * m_nRowHeight;
    m_nAllDayHeight = nAllDayRows * (m_nRowHeight + 2 * m_nUnitY);
    rect.top += m_nCaptionHeight;

    // Measured again now that the real band heights, including the padding of the all-day rows,
    // are known.
    const int m = nRows > 0 ? (rect.Height() - m_nAllDayHeight) / nRows : 0;
    if (m > r0)
        m_nRowHeight = m;

    const int nSpare = rect.Height() - m_nAllDayHeight;
    if (nSpare < 0 || m_nRowHeight <= 0) {
        // No rows of any height to share the rest with.
        m_nAllDayHeight = rect.Height();
    } else {
        // Pixels that do not make a whole row go to the all-day band, so the grid is an exact
        // multiple of the row height. With height 1000, 20 rows of 47 and a band of 49, the spare
        // 951 holds 20 rows and the band becomes 1000 - 940 = 60. With rows of 60 and a band of
        // 62, 15 rows fit into 938 and the band becomes 62 + 38 = 100.
        const int n = nSpare / m_nRowHeight;
        if (n >= nRows)
            m_nAllDayHeight = rect.Height() - nRows * m_nRowHeight;
        else
            m_nAllDayHeight += nSpare - n * m_nRowHeight;
    }
    rect.top += m_nAllDayHeight;
}

// Appends one column per day, so the array must be empty on entry: AdjustAppointments places
// nothing when its size differs from the day count.
void CZaraPlannerPrintDay::CalculateDayRects()
{
    const int nDays = GetDaysCount();
    if (nDays <= 0)
        return;
    const int w = RoundToInt(static_cast<double>(m_rectPage.Width()) / nDays);
    for (int i = 0; i < nDays; i++) {
        CRect rect(m_rectPage.left + i * w, m_rectPage.top, m_rectPage.left + (i + 1) * w, m_rectPage.bottom);
        // The last column absorbs the rounding. For a width of 1000 and 7 days, w is 143, so the
        // last column starts at 858 and is 142 wide.
        if (i == nDays - 1)
            rect.right = m_rectPage.right;
        m_arDayRects.Add(rect);
    }
}

void CZaraPlannerPrintDay::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CZaraPlannerPrint::PrintPage(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    CRect frame = m_rectPage;
    // The grid comes before the duration bars because it fills the strip at the left of each
    // column, which would wipe them out. The all-day band follows, since the bars start one unit
    // inside it, and the appointments come after the band because its fill would cover the long
    // ones.
    OnDrawClient(pDC);
    OnDrawDurationBars(pDC);
    if (m_nAllDayHeight != 0) {
        OnDrawAllDayArea(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nAllDayHeight, m_rectPage.right,
                                    m_rectPage.top));
        frame.top = m_rectPage.top - m_nAllDayHeight;
    }
    OnDrawAppointments(pDC, m_rectPage, COleDateTime(0.0));
    if (!m_rectTimeBar.IsRectEmpty()) {
        OnDrawTimeBar(pDC, m_rectTimeBar);
        frame.left = m_rectTimeBar.left;
    }
    if (m_nCaptionHeight != 0) {
        const int nTop = m_rectPage.top - m_nCaptionHeight - m_nAllDayHeight;
        OnDrawDayCaptions(pDC, CRect(m_rectPage.left, nTop, m_rectPage.right, nTop + m_nCaptionHeight));
        frame.top = nTop;
    }
    // Font and background mode go back to the caller's before the frame is drawn around everything
    // that was printed; frame has grown to take in the bands and the time bar.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    DrawPageFrame(pDC, frame);
}

void CZaraPlannerPrintDay::OnDrawClient(CDC* pDC)
{
    const int nRowsPerHour = 60 / GetMinutesPerRow();
    const int nFirstRow = GetFirstRow();
    // Stops at the rows that fit on the page or at midnight, whichever comes first. A row height
    // of zero gives an empty range and avoids the division.
    const int nEndRow = m_nRowHeight > 0
                            ? std::min(nFirstRow + m_rectPage.Height() / m_nRowHeight, 24 * nRowsPerHour)
                            : nFirstRow;
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++) {
        const CRect& c = m_arDayRects[i];
        // Each line lies on the last unit of its row, matching the one-unit offset that PlaceTimed
        // gives to rects.
        int y = c.top + m_nRowHeight - m_nUnitY;
        for (int row = nFirstRow; row < nEndRow; row++, y += m_nRowHeight) {
            pDC->MoveTo(c.left + 7 * m_nUnitX, y);
            pDC->LineTo(c.right, y);
        }
    }
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++) {
        const CRect& c = m_arDayRects[i];
        // This six-unit strip is where DrawDurationStrip and OnDrawDurationBars paint; the row
        // lines start one unit to its right.
        const CRect strip(c.left, c.top, c.left + 6 * m_nUnitX, c.bottom);
        pDC->FillRect(strip, &g_globalData.m_brWindow);
        pDC->MoveTo(strip.right, strip.top);
        pDC->LineTo(strip.right, strip.bottom);
        if (i > 0) {
            pDC->MoveTo(strip.left, strip.top);
            pDC->LineTo(strip.left, strip.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

void CZaraPlannerPrintDay::OnDrawAllDayArea(CDC* pDC, const CRect& rect)
{
    pDC->FillRect(rect, &m_brCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    if (GetDaysCount() > 1) {
        // Starts at the second column, as the left edge of the first is the edge of the band
        // itself.
        for (INT_PTR i = 1; i < m_arDayRects.GetSize(); i++) {
            pDC->MoveTo(m_arDayRects[i].left, rect.top);
            pDC->LineTo(m_arDayRects[i].left, rect.bottom - m_nUnitY);
        }
    }
    pDC->MoveTo(rect.left, rect.bottom - m_nUnitY);
    pDC->LineTo(rect.right, rect.bottom - m_nUnitY);
    pDC->SelectObject(pOldPen);
}

void CZaraPlannerPrintDay::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    DrawHeaderBand(pDC);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
    CRect rect = m_rectHeader;
    rect.DeflateRect(4 * m_nUnitX, m_nUnitY);
    pDC->DrawText(FormatDate(m_dtCurrent, IsDayMonthOrder() ? L"d MMMM yyyy" : L"MMMM d yyyy"), rect, 0);

    TEXTMETRIC tm = {};
    // Measured while the header font is still selected, because the weekday goes one line of that
    // font lower.
    pDC->GetTextMetrics(&tm);
    LOGFONT lf = {};
    m_fontHeader.GetLogFont(&lf);
    lf.lfHeight = lf.lfHeight * 2 / 3;
    lf.lfWeight = FW_NORMAL;
    CFont fontDay;
    fontDay.CreateFontIndirect(&lf);
    pDC->SelectObject(&fontDay);
    rect.top += tm.tmHeight;
    pDC->DrawText(FormatDate(m_dtCurrent, L"dddd"), rect, 0);
    // Putting the old font back also releases fontDay, which must not be selected in the DC when
    // it is destroyed on return.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Snaps an entry to whole rows: the start is rounded down and the finish up. With 30-minute rows,
// 9:10 to 10:05 becomes 550 / 30 = row 18 up to (605 + 29) / 30 = row 21, so it covers three rows.
// nZero is the y of midnight, which can lie above the page, so the rect may stick out of the
// column; DrawAppointment clips it.
BOOL CZaraPlannerPrintDay::PlaceTimed(CZaraAppointment* pApp, const COleDateTime& date, const CRect& column,
                                      int nZero)
{
    const int nMinutes = GetMinutesPerRow();
    const COleDateTime& start = pApp->GetStart();
    const COleDateTime& finish = pApp->GetFinish();
    CRect rect = column;
    rect.top = ((start.GetHour() * 60 + start.GetMinute()) / nMinutes) * m_nRowHeight + nZero - m_nUnitY;
    rect.right = column.right - 6 * m_nUnitX;
    if (start == finish) {
        // An entry without duration would have no height, so it gets one row.
        rect.bottom = rect.top + m_nRowHeight;
    } else {
        int nFinish = finish.GetHour() * 60 + finish.GetMinute();
        if (!IsSameDay(start, finish)) {
            if (IsSameDay(start, date)) {
                // On its first day an entry that crosses midnight runs to the end of the day, 24 *
                // 60 minutes.
                nFinish = 1440;
            } else if (nFinish == 0) {
                // Ending at this midnight: the day before's part runs to it
                // and this day shows nothing.
                CZaraAppointmentDSMap& map = pApp->GetPrintMap();
                // Days are placed in ascending order, so the part of the day before has been
                // stored by the time this is checked.
                if (map.GetCount() == 1) {
                    map.SetIntervalFinish(0, date);
                    return FALSE;
                }
            } else {
                // On the second day the part starts at midnight, not at the start time of the day
                // before.
                rect.top = nZero - m_nUnitY;
            }
        }
        rect.bottom = (nFinish + nMinutes - 1) / nMinutes * m_nRowHeight + nZero - m_nUnitY;
    }
    pApp->SetRectPrint(rect, date);
    return TRUE;
}

// Puts overlapping entries of one day side by side. For A 9 to 11, B 10 to 12 and C 11 to 13, B
// meets A and moves on, while C merely touches A's lower edge, which is no intersection, and is
// kept. The layers are {A, C} and {B}, each half a column apart. Comparing with just the last kept
// entry requires the day's entries in order of start.
void CZaraPlannerPrintDay::SplitIntoLayers(const CArray<CZaraAppointment*, CZaraAppointment*>& day,
                                           const COleDateTime& date, const CRect& column)
{
    // Each layer keeps the entries that do not meet the last one it kept;
    // the others move on to the next layer.
    std::vector<std::vector<CZaraAppointment*>> layers(1);
    for (INT_PTR i = 0; i < day.GetSize(); i++)
        layers[0].push_back(day[i]);
    // Layers are added while this loop runs, so the size is read again on each pass. It ends
    // because the first entry of a layer is kept, which makes each new layer shorter.
    for (size_t k = 0; k < layers.size(); k++) {
        std::vector<CZaraAppointment*> kept;
        std::vector<CZaraAppointment*> moved;
        for (CZaraAppointment* pApp : layers[k]) {
            CRect inter;
            if (!kept.empty() && inter.IntersectRect(pApp->GetRectPrint(date), kept.back()->GetRectPrint(date)))
                moved.push_back(pApp);
            else
                kept.push_back(pApp);
        }
        layers[k] = kept;
        // Appending may reallocate the vector, so it has to wait until the loop over layers[k] is
        // done.
        if (!moved.empty())
            layers.push_back(moved);
    }
    const int L = static_cast<int>(layers.size());
    if (L <= 1)
        return;
    const int w = column.Width() / L;
    // Only the left edge moves here; the right edge stays near the column's end, so an entry with
    // no later neighbour keeps the free space beside it.
    for (int k = 0; k < L; k++) {
        for (CZaraAppointment* pApp : layers[static_cast<size_t>(k)]) {
            CRect rect = pApp->GetRectPrint(date);
            rect.left = column.left + k * w;
            pApp->SetRectPrint(rect, date);
        }
    }
    for (int k = 0; k < L; k++) {
        for (CZaraAppointment* pApp : layers[static_cast<size_t>(k)]) {
            CRect rect = pApp->GetRectPrint(date);
            BOOL bCut = FALSE;
            // Layers are tried from the nearest outwards and the first hit sets the right edge. An
            // entry in layer 0 that meets nothing in layer 1 but something in layer 2 therefore
            // reaches across layer 1.
            for (int later = k + 1; later < L && !bCut; later++) {
                for (CZaraAppointment* pOther : layers[static_cast<size_t>(later)]) {
                    CRect inter;
                    if (inter.IntersectRect(rect, pOther->GetRectPrint(date))) {
                        rect.right = column.left + later * w - 3 * m_nUnitX;
                        pApp->SetRectPrint(rect, date);
                        bCut = TRUE;
                        break;
                    }
                }
            }
        }
    }
}

// Stacks long entries in the all-day band, one rect per day touched and the same row on each day.
// It indexes m_arDayRects by day, relying on AdjustAppointments having checked that there is a
// column for each.
void CZaraPlannerPrintDay::PlaceLong(const CArray<CZaraAppointment*, CZaraAppointment*>& longApps)
{
    const int nDays = GetDaysCount();
    const int nRowStep = m_nRowHeight + 2 * m_nUnitY;
    const int nTop = m_rectPage.top - m_nAllDayHeight + m_nUnitY;
    // Days each appointment touches, then its row: one below any earlier
    // appointment that shares a day and a row with it.
    std::vector<std::vector<bool>> days;
    std::vector<int> rows;
    for (INT_PTR i = 0; i < longApps.GetSize(); i++) {
        std::vector<bool> touched(static_cast<size_t>(nDays));
        for (int d = 0; d < nDays; d++)
            touched[static_cast<size_t>(d)] =
                TouchesDate(longApps[i], m_dtFirst + COleDateTimeSpan(static_cast<double>(d))) != FALSE;
        int nRow = 0;
        for (size_t j = 0; j < rows.size(); j++) {
            bool bShare = false;
            for (int d = 0; d < nDays; d++)
                bShare = bShare || (touched[static_cast<size_t>(d)] && days[j][static_cast<size_t>(d)]);
            if (bShare && rows[j] == nRow) {
                nRow++;
                // The increment wraps the index back to 0. The restart matters because a raised
                // row can hit an entry already passed: with X on Monday and Tuesday in row 0, Y on
                // Tuesday and Wednesday in row 1 and Z on Wednesday in row 0, a new Wednesday
                // entry passes Y, is pushed to row 1 by Z, then meets Y and ends in row 2.
                j = static_cast<size_t>(-1);  // compare again from the first
            }
        }
        days.push_back(touched);
        rows.push_back(nRow);
        for (int d = 0; d < nDays; d++) {
            if (!touched[static_cast<size_t>(d)])
                continue;
            const CRect& c = m_arDayRects[d];
            const int y = nTop + nRow * nRowStep;
            longApps[i]->SetRectPrint(CRect(c.left, y, c.right, y + m_nRowHeight),
                                      m_dtFirst + COleDateTimeSpan(static_cast<double>(d)));
        }
    }
}

// Places timed entries day by day but gathers the long ones first, since their rows depend on what
// they share over the whole range. Needs final column rects and row height.
void CZaraPlannerPrintDay::AdjustAppointments()
{
    const int nDays = GetDaysCount();
    if (m_arApps.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    // The rects live in the appointments, which another page may have laid out before, so each
    // layout starts from a reset.
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
        m_arApps[i]->ResetPrint();

    const int nTopOffset = GetFirstRow() * m_nRowHeight;
    CArray<CZaraAppointment*, CZaraAppointment*> longApps;
    for (int d = 0; d < nDays; d++) {
        const COleDateTime date = m_dtFirst + COleDateTimeSpan(static_cast<double>(d));
        const CRect& column = m_arDayRects[d];
        // The y at which midnight would lie: with first row 16 and rows of 47 it is 752 above the
        // column's top.
        const int nZero = column.top - nTopOffset;
        CArray<CZaraAppointment*, CZaraAppointment*> day;
        for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
            CZaraAppointment* pApp = m_arApps[i];
            if (!TouchesDate(pApp, date))
                continue;
            if (IsLong(pApp)) {
                BOOL bListed = FALSE;
                // A long entry comes up again on each day it touches but must be stacked once.
                for (INT_PTR j = 0; j < longApps.GetSize() && !bListed; j++)
                    bListed = longApps[j] == pApp;
                if (!bListed)
                    longApps.Add(pApp);
                continue;
            }
            if (PlaceTimed(pApp, date, column, nZero))
                day.Add(pApp);
        }
        if (day.GetSize() > 1)
            SplitIntoLayers(day, date, column);
    }
    PlaceLong(longApps);
    // Visibility is judged from the stored rects, so it waits until both kinds of entries are
    // placed.
    for (int d = 0; d < nDays; d++)
        CheckVisibleAppointments(m_dtFirst + COleDateTimeSpan(static_cast<double>(d)), m_rectPage, FALSE);
}

void CZaraPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect,
                                                    BOOL bFullVisible)
{
    // Long entries sit in the band above the grid, so they are tested against that band instead of
    // rect.
    const CRect allDay(rect.left, rect.top - m_nAllDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !TouchesDate(pApp, date))
            continue;
        MarkVisible(pApp, date, IsLong(pApp) ? allDay : rect, bFullVisible);
    }
}

void CZaraPlannerPrintDay::OnDrawDayCaptions(CDC* pDC, const CRect& rect)
{
    if (m_arDayRects.GetSize() == 0)
        return;
    OnFillCaptionBar(pDC, rect, m_arDayRects[0].Width());
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++) {
        const CRect caption(m_arDayRects[i].left, rect.top, m_arDayRects[i].right, rect.bottom);
        OnDrawDayCaption(pDC, caption, m_dtFirst + COleDateTimeSpan(static_cast<double>(i)), TRUE, TRUE,
                         &m_brCaption);
    }
}

// Draws one box per hour, each as high as its rows. With one row per hour the label comes from
// GetHourLabel; otherwise a double-height hour number stands beside a small minute mark.
void CZaraPlannerPrintDay::OnDrawTimeBar(CDC* pDC, const CRect& rect)
{
    const BOOL b24 = Is24HourTime();
    CString am, pm;
    if (!b24) {
        am = GetTimeDesignator(TRUE);
        am.MakeLower();
        pm = GetTimeDesignator(FALSE);
        pm.MakeLower();
    }
    pDC->FillRect(rect, &m_brCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    // One unit above the grid's top, so that the hour lines meet the row lines of OnDrawClient.
    int y = rect.top + m_nCaptionHeight + m_nAllDayHeight - m_nUnitY;
    const int nRowsPerHour = 60 / GetMinutesPerRow();
    const UINT nFormat = nRowsPerHour == 1 ? DT_SINGLELINE | DT_VCENTER | DT_RIGHT : DT_SINGLELINE | DT_RIGHT;
    LOGFONT lf = {};
    m_fontRegular.GetLogFont(&lf);
    lf.lfHeight *= 2;
    CFont fontBig;
    fontBig.CreateFontIndirect(&lf);
    const int nMark = 18 * m_nUnitX;

    for (int h = static_cast<int>(m_dblFirstHour); h <= static_cast<int>(m_dblLastHour); h++) {
        const CRect box(rect.left + 5 * m_nUnitX, y, rect.right - 5 * m_nUnitX, y + nRowsPerHour * m_nRowHeight);
        if (nRowsPerHour > 2) {
            for (int row = 1; row < nRowsPerHour; row++) {
                pDC->MoveTo(box.right - nMark, y + row * m_nRowHeight);
                pDC->LineTo(box.right, y + row * m_nRowHeight);
            }
        }
        pDC->MoveTo(box.left, box.bottom);
        pDC->LineTo(box.right, box.bottom);

        // On a 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
        const int v = b24 ? h : (h == 0 || h == 12 ? 12 : (h > 12 ? h - 12 : h));
        const CString& designator = h < 12 ? am : pm;
        CString text;
        if (nRowsPerHour == 1) {
            pDC->DrawText(GetHourLabel(h), CRect(box), nFormat);
        } else {
            // The designator replaces the minutes at midnight, at noon and at the first printed
            // hour, so the reader can tell which half of the day follows.
            text = (!b24 && (v == 12 || h == static_cast<int>(m_dblFirstHour))) ? designator : CString(L"00");
            pDC->DrawText(text, CRect(box.right - nMark, box.top, box.right, box.top + m_nRowHeight),
                          DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            CFont* pOldFont = pDC->SelectObject(&fontBig);
            text.Format(L"%d", v);
            pDC->DrawText(text, CRect(box.left, box.top, box.right - nMark, box.bottom), nFormat);
            pDC->SelectObject(pOldFont);
        }
        y = box.bottom;
    }

    const CRect band(rect.left, rect.top, rect.right, rect.top + m_nCaptionHeight + m_nAllDayHeight);
    // The band is filled again after the hours because the first box begins one unit inside it;
    // the dividing line then goes on that unit.
    pDC->FillRect(band, &m_brCaption);
    pDC->MoveTo(rect.left, band.bottom - m_nUnitY);
    pDC->LineTo(rect.right - 5 * m_nUnitX, band.bottom - m_nUnitY);
    pDC->MoveTo(rect.right - m_nUnitX, rect.top);
    pDC->LineTo(rect.right - m_nUnitX, rect.bottom);
    pDC->SelectObject(pOldPen);
}

BOOL CZaraPlannerPrintDay::DrawDurationStrip(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS,
                                             const CRect& strip)
{
    pDC->FillRect(strip, &m_brWhite);
    COleDateTime start = pApp->GetStart();
    COleDateTime finish = pApp->GetFinish();
    const BOOL bSameInstant = start == finish;
    // The part before midnight ends there; the part after it starts there.
    if (!IsSameDay(start, finish)) {
        if (pDS->GetBorder() == CZaraAppointmentDrawStruct::BorderStart)
            finish = DateOnly(finish);
        else if (pDS->GetBorder() == CZaraAppointmentDrawStruct::BorderFinish)
            start = DateOnly(finish);
    }
    const double dMinutes = GetMinutesPerRow();
    const double s = (start.GetHour() * 60 + start.GetMinute()) / dMinutes;
    // A part cut at the midnight after its start has its finish on the next date, so it counts as
    // 1440 minutes rather than 0.
    const int nFinish = IsSameDay(start, finish) ? finish.GetHour() * 60 + finish.GetMinute() : 1440;
    const double f = nFinish / dMinutes;

    const COLORREF clr = pApp->GetDurationColor() != CLR_DEFAULT ? pApp->GetDurationColor() : m_clrLine;
    CBrush brush(clr);
    if (bSameInstant) {
        // An entry without duration gets a small triangle in place of a bar, as deep as the strip
        // is wide.
        const POINT points[3] = {{strip.left, strip.top},
                                 {strip.right, strip.top},
                                 {strip.right, strip.top + strip.Width()}};
        HRGN hRgn = ::CreatePolygonRgn(points, 3, WINDING);
        ::FillRgn(pDC->GetSafeHdc(), hRgn, static_cast<HBRUSH>(brush.GetSafeHandle()));
        ::DeleteObject(hRgn);
    } else {
        // Converts the times inside the snapped rows back to pixels. For 9:10 to 10:05 with
        // 30-minute rows, s is 18.33 and f is 20.17, so three rows are covered. In an unclipped
        // strip of 141, k is 47 and the bar starts 15 below the part's top and ends 39 above its
        // bottom.
        const double dRows = std::ceil(f) - std::trunc(s);
        const double k = dRows > 0 ? strip.Height() / dRows : 0.0;
        const CRect& part = pDS->GetRect();
        CRect bar(strip.left, part.top + static_cast<int>((s - std::trunc(s)) * k), strip.right,
                  part.bottom - static_cast<int>((std::ceil(f) - f) * k));
        bar.IntersectRect(bar, m_arDayRects[0]);
        pDC->FillRect(bar, &brush);
    }
    CPen pen(PS_SOLID, 0, m_clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(strip.right, strip.top);
    pDC->LineTo(strip.right, strip.bottom);
    pDC->SelectObject(pOldPen);

    const int nMinutes = GetMinutesPerRow();
    const COleDateTime& ownStart = pApp->GetStart();
    const COleDateTime& ownFinish = pApp->GetFinish();
    // Tests the entry's own times, not the cut ones, and tells DrawAppointment to print them
    // because the rows alone do not show them exactly. 9:10 in 30-minute rows leaves 10, so the
    // answer is TRUE; 9:00 to 10:00 gives FALSE. A finish on another day is not tested.
    return (ownStart.GetHour() * 60 + ownStart.GetMinute()) % nMinutes != 0 ||
           (IsSameDay(ownStart, ownFinish) && (ownFinish.GetHour() * 60 + ownFinish.GetMinute()) % nMinutes != 0);
}

void CZaraPlannerPrintDay::DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr ||
        m_arDayRects.GetSize() == 0)
        return;
    const BOOL bLong = IsLong(pApp);
    const BOOL bSameInstant = !bLong && pApp->GetStart() == pApp->GetFinish();
    CRect r = pDS->GetRect();
    BOOL bPartial = FALSE;
    if (bLong) {
        r.DeflateRect(4 * m_nUnitX, 0);
    } else {
        // Timed rects can reach beyond the printed hours. The first column serves for the limits
        // because all columns share their top and bottom.
        r.top = std::max(r.top, m_arDayRects[0].top);
        r.bottom = std::min(r.bottom, m_arDayRects[0].bottom);
        const CRect strip(r.left, r.top, r.left + 6 * m_nUnitX, r.bottom);
        bPartial = DrawDurationStrip(pDC, pApp, pDS, strip);
        r.left = strip.right + m_nUnitX;
    }

    const COLORREF clrBack = pApp->GetBackgroundColor() != CLR_DEFAULT ? pApp->GetBackgroundColor() : RGB(255, 255, 255);
    CBrush brBack(clrBack);
    pDC->FillRect(r, &brBack);
    const COLORREF clrOld = pDC->SetTextColor(
        pApp->GetForegroundColor() != CLR_DEFAULT ? pApp->GetForegroundColor() : m_clrText);

    const int nBlank = pDC->GetTextExtent(CString(L" ")).cx;
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    int nTimesWidth = 0;
    if (bPartial) {
        CString times = pApp->GetStartText();
        if (!pApp->GetFinishText().IsEmpty() && !bSameInstant)
            times += L"-" + pApp->GetFinishText();
        CRect rectText(r.left + 4 * m_nUnitX, r.top + m_nUnitY, r.right - m_nUnitX, r.bottom);
        pDC->DrawText(times, rectText, DT_NOPREFIX);
        nTimesWidth = pDC->GetTextExtent(times).cx + nBlank;
        // The description starts to the right of the times, so the width tests below see the space
        // that is left.
        r.left += nTimesWidth;
    }
    const CString description = pApp->GetDescription();
    if (!description.IsEmpty()) {
        CRect rectText(r.left + 4 * m_nUnitX, r.top + m_nUnitY, r.right - m_nUnitX, r.bottom);
        const int nWidth = pDC->GetTextExtent(description).cx;
        UINT nFormat = DT_NOPREFIX;
        if (bLong && nWidth < r.Width())
            nFormat |= DT_CENTER;
        if (bPartial && r.Width() < nWidth + 4 * m_nUnitX && r.Height() > 2 * tm.tmHeight) {
            // Below the times when it does not fit beside them.
            rectText.left = pDS->GetRect().left + 7 * m_nUnitX + 4 * m_nUnitX;
            rectText.top += tm.tmHeight;
        }
        pDC->DrawText(description, rectText, nFormat);
    }
    pDC->SetTextColor(clrOld);

    // r.left has moved past the strip and perhaps the times, so the frame of a timed entry takes
    // its left edge from the original rect.
    DrawPartFrame(pDC, bLong ? r : CRect(pDS->GetRect().left, r.top, r.right, r.bottom),
                  bLong ? pDS->GetBorder() : static_cast<int>(CZaraAppointmentDrawStruct::BorderAll));
}

// On a 12-hour clock just the two twelves carry a designator: 13 gives " 1:00", while 0 and 12
// give "12" followed by the lower-case morning or afternoon text.
CString CZaraPlannerPrintDay::GetHourLabel(int nHour) const
{
    CString text;
    if (Is24HourTime()) {
        text.Format(L"%2d:00", nHour);
        return text;
    }
    const int v = nHour == 0 || nHour == 12 ? 12 : (nHour > 12 ? nHour - 12 : nHour);
    if (v != 12) {
        text.Format(L"%2d:00", v);
        return text;
    }
    CString designator = GetTimeDesignator(nHour < 12);
    designator.MakeLower();
    text.Format(L"12 %s", static_cast<LPCWSTR>(designator));
    return text;
}

// Marks the days of long entries that have a duration colour in the strip at the left of each
// column.
void CZaraPlannerPrintDay::OnDrawDurationBars(CDC* pDC)
{
    const int nDays = static_cast<int>(std::min<INT_PTR>(GetDaysCount(), m_arDayRects.GetSize()));
    const int nMinutes = GetMinutesPerRow();
    const int nTopOffset = GetFirstRow() * m_nRowHeight;
    const COleDateTime firstDay = DateOnly(m_dtFirst);
    const COleDateTime lastDay = DateOnly(m_dtLast);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        const CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !IsLong(pApp) || pApp->GetDurationColor() == CLR_DEFAULT)
            continue;
        COleDateTime start = DateOnly(pApp->GetStart());
        COleDateTime finish = DateOnly(pApp->GetFinish());
        // Remembers whether an end lies outside the range, since a clamped end no longer stands
        // for the entry's real time of day and must not shorten the bar.
        const BOOL bStartCut = start < firstDay;
        const BOOL bFinishCut = finish > lastDay;
        if (bStartCut)
            start = firstDay;
        if (bFinishCut)
            finish = lastDay;
        const int nFirst = WholeDays(start - firstDay);
        const int nLast = nFirst + WholeDays(finish - start);
        const int nStartMinutes = pApp->GetStart().GetHour() * 60 + pApp->GetStart().GetMinute();
        const int nFinishMinutes = pApp->GetFinish().GetHour() * 60 + pApp->GetFinish().GetMinute();
        CBrush brush(pApp->GetDurationColor());
        for (int d = std::max(nFirst, 0); d <= nLast && d < nDays; d++) {
            const CRect& c = m_arDayRects[d];
            CRect bar(d == 0 ? c.left : c.left + m_nUnitX, c.top - m_nUnitY, c.left + 6 * m_nUnitX, 0);
            bar.bottom = bar.top + GetRowsCount() * m_nRowHeight;
            if (!pApp->IsAllDay()) {
                bar.OffsetRect(0, -nTopOffset);
                // The bottom is set before the top moves, because both are measured in minutes
                // from midnight, which is where bar.top still stands here.
                if (d == nLast && !bFinishCut)
                    bar.bottom = bar.top + RoundToInt(static_cast<double>(m_nRowHeight) * nFinishMinutes / nMinutes);
                if (d == nFirst && !bStartCut)
                    bar.top += RoundToInt(static_cast<double>(m_nRowHeight) * nStartMinutes / nMinutes);
                bar.IntersectRect(bar, CRect(bar.left, c.top, bar.right, c.bottom));
            }
            pDC->FillRect(bar, &brush);
        }
    }
}
