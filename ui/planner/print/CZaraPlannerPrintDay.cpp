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
    CBrush* pOldBrush = pDC->SelectObject(&m_brCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    pDC->Rectangle(m_rectHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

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
