#include "CZaraPlannerPrintDay.h"
#include "CZaraAppointment.h"
#include "ZaraPlannerDates.h"
#include "CZaraGlobalData.h"
#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraPlannerPrintDay, CZaraPlannerPrint)

using namespace zara::planner;

namespace {
const COleDateTimeSpan kPrintDay(1, 0, 0, 0);
}

int CZaraPlannerPrintDay::GetHoursCount() const
{
    return static_cast<int>(m_dblLastHour) - static_cast<int>(m_dblFirstHour) + 1;
}

int CZaraPlannerPrintDay::GetMinutesPerRow() const
{
    return GetTimeDeltaMinutes(m_nTimeScale);
}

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
    m_dtLast = m_dtFirst + COleDateTimeSpan(0.999988425925926);
}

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

int CZaraPlannerPrintDay::CountAllDayRows() const
{
    const int nDays = std::max(GetDaysCount(), 1);
    std::vector<int> counters(static_cast<size_t>(nDays), 0);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        const CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !(pApp->IsAllDay() || pApp->IsLongerThanDay()))
            continue;
        if (nDays == 1) {
            counters[0]++;
            continue;
        }
        COleDateTime start = DateOnly(pApp->GetStart());
        COleDateTime finish = pApp->GetFinish();
        if (pApp->IsAllDay())
            finish += kPrintDay;
        else if (finish.GetHour() != 0 || finish.GetMinute() != 0)
            finish = DateOnly(finish) + kPrintDay;
        if (start < m_dtFirst)
            start = m_dtFirst;
        const int nFirst = WholeDays(start - m_dtFirst);
        const int nEnd = std::min(nFirst + WholeDays(finish - start), nDays);
        for (int d = std::max(nFirst, 0); d < nEnd; d++)
            counters[static_cast<size_t>(d)]++;
    }
    return *std::max_element(counters.begin(), counters.end());
}

void CZaraPlannerPrintDay::AdjustPageRect(CDC* /*pDC*/, CRect& rect)
{
    const int nCaptionRows = GetDaysCount() > 1 ? 1 : 0;
    int nAllDayRows = 1;

    m_rectTimeBar = rect;
    m_rectTimeBar.right = rect.left + 3 * m_nRowHeight + 5 * m_nUnitX;
    rect.left = m_rectTimeBar.right;

    const int nCounted = CountAllDayRows();
    if (nCounted != 0)
        nAllDayRows = nCounted;

    const int nRows = GetRowsCount();
    const int r0 = m_nRowHeight;
    const int nCandidate = rect.Height() / (nRows + nCaptionRows + nAllDayRows);
    m_nRowHeight = std::max(r0, nCandidate);

    m_nCaptionHeight = nCaptionRows * m_nRowHeight;
    m_nAllDayHeight = nAllDayRows * (m_nRowHeight + 2 * m_nUnitY);
    rect.top += m_nCaptionHeight;

    const int m = (rect.Height() - m_nAllDayHeight) / nRows;
    if (m > r0)
        m_nRowHeight = m;

    const int nSpare = rect.Height() - m_nAllDayHeight;
    if (nSpare < 0) {
        m_nAllDayHeight = rect.Height();
    } else {
        const int n = nSpare / m_nRowHeight;
        if (n >= nRows)
            m_nAllDayHeight = rect.Height() - nRows * m_nRowHeight;
        else
            m_nAllDayHeight += nSpare - n * m_nRowHeight;
    }
    rect.top += m_nAllDayHeight;
}

void CZaraPlannerPrintDay::CalculateDayRects()
{
    const int nDays = GetDaysCount();
    if (nDays <= 0)
        return;
    const int w = RoundToInt(static_cast<double>(m_rectPage.Width()) / nDays);
    for (int i = 0; i < nDays; i++) {
        CRect rect(m_rectPage.left + i * w, m_rectPage.top, m_rectPage.left + (i + 1) * w, m_rectPage.bottom);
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
    OnDrawClient(pDC);
    if (m_nAllDayHeight != 0) {
        OnDrawAllDayArea(pDC, CRect(m_rectPage.left, m_rectPage.top - m_nAllDayHeight, m_rectPage.right,
                                    m_rectPage.top));
        frame.top = m_rectPage.top - m_nAllDayHeight;
    }
    OnDrawAppointments(pDC, m_rectPage, COleDateTime(0.0));
    if (!m_rectTimeBar.IsRectEmpty())
        frame.left = m_rectTimeBar.left;
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    frame.InflateRect(m_nUnitX, m_nUnitY);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    pDC->Rectangle(frame);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CZaraPlannerPrintDay::OnDrawClient(CDC* pDC)
{
    const int nRowsPerHour = 60 / GetMinutesPerRow();
    const int nFirstRow = GetFirstRow();
    const int nEndRow = m_nRowHeight > 0
                            ? std::min(nFirstRow + m_rectPage.Height() / m_nRowHeight, 24 * nRowsPerHour)
                            : nFirstRow;
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++) {
        const CRect& c = m_arDayRects[i];
        int y = c.top + m_nRowHeight - m_nUnitY;
        for (int row = nFirstRow; row < nEndRow; row++, y += m_nRowHeight) {
            pDC->MoveTo(c.left + 7 * m_nUnitX, y);
            pDC->LineTo(c.right, y);
        }
    }
    for (INT_PTR i = 0; i < m_arDayRects.GetSize(); i++) {
        const CRect& c = m_arDayRects[i];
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
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

void CZaraPlannerPrintDay::PlaceTimed(CZaraAppointment* pApp, const COleDateTime& date, const CRect& column,
                                      int nZero)
{
    const int nMinutes = GetMinutesPerRow();
    const COleDateTime& start = pApp->GetStart();
    const COleDateTime& finish = pApp->GetFinish();
    CRect rect = column;
    rect.top = ((start.GetHour() * 60 + start.GetMinute()) / nMinutes) * m_nRowHeight + nZero - m_nUnitY;
    rect.right = column.right - 6 * m_nUnitX;
    if (start == finish) {
        rect.bottom = rect.top + m_nRowHeight;
    } else {
        int nFinish = finish.GetHour() * 60 + finish.GetMinute();
        if (!IsSameDay(start, finish)) {
            if (IsSameDay(start, date))
                nFinish = 1440;
            else
                rect.top = nZero - m_nUnitY;
        }
        rect.bottom = (nFinish + nMinutes - 1) / nMinutes * m_nRowHeight + nZero - m_nUnitY;
    }
    pApp->SetRectPrint(rect, date);
}

void CZaraPlannerPrintDay::SplitIntoLayers(const CArray<CZaraAppointment*, CZaraAppointment*>& day,
                                           const COleDateTime& date, const CRect& column)
{
    // Each layer keeps the entries that do not meet the last one it kept;
    // the others move on to the next layer.
    std::vector<std::vector<CZaraAppointment*>> layers(1);
    for (INT_PTR i = 0; i < day.GetSize(); i++)
        layers[0].push_back(day[i]);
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
        if (!moved.empty())
            layers.push_back(moved);
    }
    const int L = static_cast<int>(layers.size());
    if (L <= 1)
        return;
    const int w = column.Width() / L;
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

void CZaraPlannerPrintDay::AdjustAppointments()
{
    const int nDays = GetDaysCount();
    if (m_arApps.GetSize() == 0 || m_arDayRects.GetSize() != nDays)
        return;
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
        m_arApps[i]->ResetPrint();

    const int nTopOffset = GetFirstRow() * m_nRowHeight;
    CArray<CZaraAppointment*, CZaraAppointment*> longApps;
    for (int d = 0; d < nDays; d++) {
        const COleDateTime date = m_dtFirst + COleDateTimeSpan(static_cast<double>(d));
        const CRect& column = m_arDayRects[d];
        const int nZero = column.top - nTopOffset;
        CArray<CZaraAppointment*, CZaraAppointment*> day;
        for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
            CZaraAppointment* pApp = m_arApps[i];
            if (!TouchesDate(pApp, date))
                continue;
            if (IsLong(pApp)) {
                BOOL bListed = FALSE;
                for (INT_PTR j = 0; j < longApps.GetSize() && !bListed; j++)
                    bListed = longApps[j] == pApp;
                if (!bListed)
                    longApps.Add(pApp);
                continue;
            }
            PlaceTimed(pApp, date, column, nZero);
            day.Add(pApp);
        }
        if (day.GetSize() > 1)
            SplitIntoLayers(day, date, column);
    }
    PlaceLong(longApps);
    for (int d = 0; d < nDays; d++)
        CheckVisibleAppointments(m_dtFirst + COleDateTimeSpan(static_cast<double>(d)), m_rectPage, FALSE);
}

void CZaraPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect,
                                                    BOOL bFullVisible)
{
    const CRect allDay(rect.left, rect.top - m_nAllDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !TouchesDate(pApp, date))
            continue;
        MarkVisible(pApp, date, IsLong(pApp) ? allDay : rect, bFullVisible);
    }
}
