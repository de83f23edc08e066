/*
 * Prints one week as two columns of three cells. CalculateDates sets the seven days,
 * CalculateDayRects turns the page into seven rectangles in date order, AdjustAppointments stacks
 * each day's appointments in them, and PrintPage draws captions, lines and then appointments. The
 * index into m_arDayRects doubles as the day's offset from m_dtFirst throughout, so the rectangles
 * must be rebuilt whenever the dates change.
 */
#include "CZaraPlannerPrintWeek.h"
#include "CZaraAppointment.h"
#include "CZaraPlannerManagerCtrl.h"
#include "ZaraPlannerDates.h"

IMPLEMENT_DYNCREATE(CZaraPlannerPrintWeek, CZaraPlannerPrint)

COleDateTime CZaraPlannerPrintWeek::GetWeekStart(const COleDateTime& date, int nFirstDay)
{
    // Starting on Monday keeps Saturday and Sunday next to each other, which the shared cell
    // depends on.
    return zara::planner::GetWeekStart(date, nFirstDay == 1 ? 2 : nFirstDay);
}

void CZaraPlannerPrintWeek::CalculateDates(const COleDateTime& date)
{
    m_dtFirst = zara::planner::DateOnly(GetWeekStart(date, CZaraPlannerManagerCtrl::GetFirstDayOfWeek() + 1));
    // Ends on the last second of the seventh day: for Wednesday 15 May 2024 and weeks from Monday,
    // 13 May 00:00:00 to 19 May 23:59:59.
    m_dtLast = m_dtFirst + COleDateTimeSpan(6, 23, 59, 59);
}

void CZaraPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& formats)
{
    if (m_dwDrawFlags & 0x800) {
        formats.Add(L"d\ndddd");
        formats.Add(L"d\nddd");
        formats.Add(L"d");
    } else if (zara::planner::IsDayMonthOrder()) {
        formats.Add(L"dddd d MMMM");
        formats.Add(L"dddd d MMM");
        formats.Add(L"ddd d MMM");
        formats.Add(L"ddd d");
    } else {
        formats.Add(L"dddd MMMM d");
        formats.Add(L"dddd MMM d");
        formats.Add(L"ddd MMM d");
        formats.Add(L"ddd d");
    }
}

CString CZaraPlannerPrintWeek::GetPageHeaderText()
{
    LPCWSTR picture = zara::planner::IsDayMonthOrder() ? L"d MMMM yyyy" : L"MMMM d yyyy";
    return FormatDate(m_dtFirst, picture) + L" -\r" + FormatDate(m_dtLast, picture);
}

// Fills the left column downwards, then the right. Six passes give seven rectangles, because the
// Saturday pass adds Sunday as well.
void CZaraPlannerPrintWeek::CalculateDayRects()
{
    const int hw = m_rectPage.Width() / 2;
    const int ht = m_rectPage.Height() / 3;
    int nFirstDay = CZaraPlannerManagerCtrl::GetFirstDayOfWeek();
    if (nFirstDay == 0)
        nFirstDay = 1;
    CRect cell(m_rectPage.left, m_rectPage.top, m_rectPage.left + hw, m_rectPage.top + ht);
    for (int i = 0; i < 6; i++) {
        // The third cell is stretched to the page's edge, as a third of the height is rounded
        // down.
        if (i == 2)
            cell.bottom = m_rectPage.bottom;
        if (i == 3)
            cell = CRect(m_rectPage.left + hw + m_nUnitX, m_rectPage.top, m_rectPage.right, m_rectPage.top + ht);
        // True when the pass stands for Saturday, weekday 6. A week from Monday reaches it at i =
        // 5, the lower right cell; one from Wednesday at i = 3, the upper right.
        if (nFirstDay + i - 7 == -1) {
            CRect saturday(cell.left, cell.top, cell.right, cell.top + cell.Height() / 2);
            CRect sunday(cell.left, saturday.bottom + m_nUnitY, cell.right, cell.bottom);
            m_arDayRects.Add(saturday);
            m_arDayRects.Add(sunday);
        } else {
            m_arDayRects.Add(cell);
        }
        cell.OffsetRect(0, ht + m_nUnitY);
    }
}

void CZaraPlannerPrintWeek::AdjustAppointments()
{
    if (!BeginRowLayout())
        return;
    const int nStep = GetRowStep();
    for (int d = 0; d < GetDaysCount(); d++) {
        const COleDateTime date = m_dtFirst + COleDateTimeSpan(static_cast<double>(d));
        const CRect box = GetRowBox(d);
        int n = 0;
        for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
            CZaraAppointment* pApp = m_arApps[i];
            if (!TouchesDate(pApp, date))
                continue;
            // Rows are handed out in list order with no search for a free one, so a long
            // appointment may sit in different rows on different days. With a box top of 50 and a
            // step of 18, the rows start at 50, 68 and 86.
            const int y = box.top + n++ * nStep;
            pApp->SetRectPrint(CRect(box.left, y, box.right, y + m_nRowHeight), date);
        }
        // Runs after the day's rectangles are set, since rows are placed above without regard to
        // the bottom of the box.
        CheckVisibleAppointments(date, box, TRUE);
    }
}

void CZaraPlannerPrintWeek::OnDrawClient(CDC* pDC)
{
    if (m_arDayRects.GetSize() != GetDaysCount())
        return;
    CFont* pOldFont = (m_dwDrawFlags & 0x400) ? pDC->SelectObject(&m_fontBold) : nullptr;
    for (INT_PTR d = 0; d < m_arDayRects.GetSize(); d++) {
        const CRect& c = m_arDayRects[d];
        OnDrawDayCaption(pDC, CRect(c.left, c.top, c.right, c.top + m_nRowHeight),
                         m_dtFirst + COleDateTimeSpan(static_cast<double>(d)), FALSE, TRUE, &m_brCaption);
    }
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);

    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    pDC->MoveTo(m_arDayRects[0].right, m_rectPage.top);
    pDC->LineTo(m_arDayRects[0].right, m_rectPage.bottom);
    for (INT_PTR d = 1; d < m_arDayRects.GetSize(); d++) {
        const CRect& c = m_arDayRects[d];
        // Cells at the top of the page have no neighbour above and need no line; the others get
        // one in the gap over them, which also parts Sunday from Saturday.
        if (c.top == m_rectPage.top)
            continue;
        pDC->MoveTo(c.left, c.top - m_nUnitY);
        pDC->LineTo(c.right, c.top - m_nUnitY);
    }
    pDC->SelectObject(pOldPen);
}

void CZaraPlannerPrintWeek::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    CZaraPlannerPrint::PrintPage(pDC, pInfo);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontRegular);
    OnDrawClient(pDC);
    OnDrawAppointments(pDC, CRect(0, 0, 0, 0), COleDateTime(0.0));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    DrawPageFrame(pDC, m_rectPage);
}
