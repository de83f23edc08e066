// How the month view paints and answers input: the grid, day captions
// with month and year where they start, the header of day names, the week
// bar, hit codes and keys.
#include "CZaraPlannerViewMonth.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalUtils.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerViewDay.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"

#include <algorithm>

namespace {

const DWORD kMonthBoldCaptions = 0x400;
const DWORD kMonthShortCaptions = 0x800;
const DWORD kMonthBoldToday = 0x100000;
const DWORD kMonthBigCaptions = 0x200000;
const DWORD kMonthBoldNames = 0x1000000;
const DWORD kMonthBoldTodayName = 0x2000000;
// The same bit as kMonthTallHeader in CZaraPlannerViewMonth.cpp, which makes the header a quarter
// higher for the bigger names; the two have to change together.
const DWORD kMonthBigNames = 0x4000000;
const DWORD kMonthUpperNames = 0x8000000;
const int kDateText = 260;

// Formats in the user's locale. An invalid date, a picture the system rejects or a text longer
// than the buffer gives an empty string, so callers need no error path.
CString FormatWith(const COleDateTime& date, LPCWSTR lpszPicture)
{
    SYSTEMTIME st = {};
    wchar_t szText[kDateText] = {};
    if (!date.GetAsSystemTime(st) || ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, lpszPicture, szText, kDateText) == 0)
        return CString();
    return szText;
}

COleDateTimeSpan DaysOf(int n)
{
    return COleDateTimeSpan(n, 0, 0, 0);
}

}  // namespace

void CZaraPlannerViewMonth::OnPaint(CDC* pDC, const CRect& rect)
{
    if (m_nWeekBarWidth != 0 && planner != nullptr) {
        // The week bar's texts may come from an application's hook, which
        // may close the planner.
        const CZaraAliveCheck alive(planner);
        OnDrawWeekBar(pDC, CRect(rect.left, rect.top, rect.left + m_nWeekBarWidth, rect.bottom));
        // The view may have gone with the planner, so from here on not even its own members may be
        // read.
        if (alive.IsGone())
            return;
    } else if (m_nWeekBarWidth != 0) {
        OnDrawWeekBar(pDC, CRect(rect.left, rect.top, rect.left + m_nWeekBarWidth, rect.bottom));
    }
    OnDrawClient(pDC, rectClient);
    // The strip lies above rectClient, from the control's top, and starts right of the week bar so
    // that the names stand over their columns.
    if (m_nHeaderHeight != 0)
        OnDrawWeekDayNames(pDC, CRect(rectClient.left, rect.top, rect.right, rect.top + m_nHeaderHeight));
    OnDrawAppointments(pDC, CRect(), COleDateTime());
    OnDrawUpDownIcons(pDC);
    CheckToolTips();
}

// Most cells show the bare day number. The first cell and the 1st of a month add the month, and 1
// January adds the year as well; wider forms are tried before narrower ones.
CString CZaraPlannerViewMonth::GetDayCaption(CDC* pDC, const COleDateTime& value, BOOL bFirstCell, int cxCell) const
{
    const BOOL bDayFirst = zara::planner::IsDayMonthOrder();
    const BOOL bNewYear = value.GetMonth() == 1 && value.GetDay() == 1;
    const BOOL bMonth = bFirstCell || value.GetDay() == 1;
    if (!bMonth)
        return FormatWith(value, L"d");
    // Leaves 4 pixels of the cell free. Without a device context nothing can be measured, and the
    // first form tried is taken.
    auto fits = [&](const CString& text) { return pDC == nullptr || pDC->GetTextExtent(text).cx <= cxCell - 4; };
    if ((GetDrawFlags() & kMonthShortCaptions) == 0) {
        CString strLong = FormatWith(value, CString(bDayFirst ? L"d MMMM" : L"MMMM d") + (bNewYear ? L" yyyy" : L""));
        if (fits(strLong))
            return strLong;
        // The last resort of this branch and not measured: "1 March" that does not fit becomes "1
        // Mar" even if that is still too wide.
        return FormatWith(value, CString(bDayFirst ? L"d MMM" : L"MMM d") + (bNewYear ? L" yy" : L""));
    }
    const CString strShort = FormatWith(value, CString(bDayFirst ? L"d MMM" : L"MMM d") + (bNewYear ? L" yy" : L""));
    if (fits(strShort))
        return strShort;
    // On 1 January the year is dropped first and the month next, leaving "1" in the narrowest
    // cells.
    if (bNewYear) {
        const CString strMonth = FormatWith(value, bDayFirst ? L"d MMM" : L"MMM d");
        if (fits(strMonth))
            return strMonth;
    }
    return FormatWith(value, L"d");
}

void CZaraPlannerViewMonth::OnDrawClient(CDC* pDC, const CRect& client)
{
    const int nDays = GetViewDuration();
    if (dayRects.GetSize() != nDays || nDays < 7)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const COleDateTime today = zara::planner::DateOnly(CZaraPlannerViewDay::GetNow());
    {
        CPen pen(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        int s = 0;
        // Looks for two neighbouring days with the same right edge, which are the halves of a
        // split weekend. With Monday first, s becomes 5, Saturday's place in each row; with
        // Saturday first it is 0.
        for (int c = 1; c <= 6; c++) {
            if (dayRects[c - 1].right == dayRects[c].right) {
                s = c - 1;
                break;
            }
        }
        // The line left of the first column is needed only to part it from a week bar.
        for (int c = m_nWeekBarWidth != 0 ? 0 : 1; c <= 6; c++)
            DrawLine(pDC, dayRects[c].left - 1, client.top, dayRects[c].left - 1, client.bottom);
        for (int w = 0; w < nDays / 7; w++) {
            const CRect& last = dayRects[w * 7 + 6];
            DrawLine(pDC, client.left, last.bottom, client.right, last.bottom);
            // The line between the halves, along the bottom of Saturday's cell.
            if (IsCompressWeekend()) {
                const CRect& upper = dayRects[w * 7 + s];
                DrawLine(pDC, upper.left, upper.bottom, upper.right, upper.bottom);
            }
        }
        // The pen has to leave the device context before the block ends and destroys it.
        pDC->SelectObject(pOldPen);
    }
    const DWORD f = GetDrawFlags();
    const BOOL bBig = (f & kMonthBigCaptions) != 0;
    const HGDIOBJ hOldFont = SelectFont(pDC, (f & kMonthBoldCaptions) != 0, bBig);
    // Bold for single days makes sense only if the captions are not all bold already. It then
    // marks today and the 1st of each month.
    const BOOL bBoldMode = (f & kMonthBoldCaptions) == 0 && (f & kMonthBoldToday) != 0;
    const int nCaption = GetRowHeight();
    for (int i = 0; i < nDays; i++) {
        const COleDateTime d = dateStart + DaysOf(i);
        const CRect& r = dayRects[i];
        const BOOL bToday = d == today;
        const BOOL bSelected = IsDateInSelection(d);
        pLook->PreparePlannerBackground(bToday, bSelected);
        // The month's parity changes at every month boundary, from December (0) to January (1)
        // too, so the cells of adjoining months pass different values.
        OnFillTimeSlot(pDC, r, d.GetMonth() % 2);
        const CString strText = GetDayCaption(pDC, d, i == 0, r.Width());
        CRect caption(r.left, r.top, r.right, r.top + 1 + nCaption);
        if (bToday)
            caption.bottom--;
        pLook->SetPlannerContext(nullptr);
        const COLORREF clrText = OnDrawDayCaption(pDC, caption, bToday, bSelected, FALSE);
        const HGDIOBJ hDayFont = bBoldMode && (bToday || d.GetDay() == 1) ? SelectFont(pDC, TRUE, bBig) : nullptr;
        OnDrawCaption(pDC, caption, strText, clrText, (f & kMonthShortCaptions) != 0 ? 0 : 2, bToday && bSelected);
        if (hDayFont != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hDayFont);
    }
    // The look keeps the marks until told otherwise; the views after this
    // one have no cells of their own to mark.
    pLook->PreparePlannerBackground(FALSE, FALSE);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

int CZaraPlannerViewMonth::OnDrawHeader(CDC* pDC, const CRect& strip, int nColumnWidth)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillPlannerDayCaption(pDC, this, strip);
    // A width of zero or less leaves only the background. The check also protects the loop, which
    // at a width of -1 would never move on.
    if (nColumnWidth > 0) {
        CRect r(strip.left, strip.top, strip.left + nColumnWidth, strip.bottom);
        r.DeflateRect(1, 0);
        // Draws a border between columns but none after the last: with a strip from 0 to 700 and a
        // width of 99, borders start at 98, 198 and so on to 598, and 698 lies past the limit of
        // 696.
        while (r.right < strip.right - 4) {
            pLook->OnDrawPlannerDayCaptionBorder(pDC, this, CRect(r.right, strip.top + 2, r.right + 2, strip.bottom - 2));
            r.OffsetRect(nColumnWidth + 1, 0);
        }
    }
    return strip.right - 4;
}

void CZaraPlannerViewMonth::OnDrawWeekDayNames(CDC* pDC, const CRect& strip)
{
    if (dayRects.GetSize() == 0)
        return;
    const int colW = dayRects[0].Width();
    OnDrawHeader(pDC, strip, colW);
    CRect r(strip.left, strip.top, strip.left + colW, strip.bottom);
    // Any week would give the same names, so the one that holds the current date serves.
    COleDateTime d = GetWeekStartOf(date);
    const BOOL bCompress = IsCompressWeekend();
    const int nColumns = bCompress ? 6 : 7;
    const COleDateTime today = zara::planner::DateOnly(CZaraPlannerViewDay::GetNow());
    // Days of the week count from 1, so 0 matches none and nothing is highlighted while today is
    // out of view.
    const int nHighlighted = dateStart <= today && today <= dateEnd ? today.GetDayOfWeek() : 0;
    const DWORD f = GetDrawFlags();
    const HGDIOBJ hOldFont = SelectFont(pDC, (f & kMonthBoldNames) != 0, (f & kMonthBigNames) != 0);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    for (int c = 0; c < nColumns; c++) {
        CString strName;
        BOOL bHighlight = FALSE;
        // A compressed Saturday names both days, as in "Sat/Sun", and steps two days on, so six
        // columns cover the whole week. The column is highlighted if today is either of them.
        if (!bCompress || d.GetDayOfWeek() != 7) {
            strName = FormatWith(d, captionFormat);
            bHighlight = d.GetDayOfWeek() == nHighlighted;
            d += DaysOf(1);
        } else {
            const COleDateTime sunday = d + DaysOf(1);
            strName = FormatWith(d, L"ddd") + L"/" + FormatWith(sunday, L"ddd");
            bHighlight = d.GetDayOfWeek() == nHighlighted || sunday.GetDayOfWeek() == nHighlighted;
            d += DaysOf(2);
        }
        if ((f & kMonthUpperNames) != 0)
            strName.MakeUpper();
        pLook->SetPlannerContext(reinterpret_cast<void*>(1));
        const COLORREF clrText = OnDrawDayCaption(pDC, r, bHighlight, FALSE, FALSE);
        const HGDIOBJ hName = (f & kMonthBoldNames) == 0 && (f & kMonthBoldTodayName) != 0 && bHighlight
                                  ? SelectFont(pDC, TRUE, (f & kMonthBigNames) != 0)
                                  : nullptr;
        OnDrawCaption(pDC, r, strName, clrText, 1, FALSE);
        if (hName != nullptr)
            ::SelectObject(pDC->GetSafeHdc(), hName);
        // The same pitch as the cells in AdjustDayRects: their width plus one pixel for the line.
        r.OffsetRect(colW + 1, 0);
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

// Weeks are numbered so that the one holding 1 January is week 1. A week that runs into a new year
// is therefore counted from that 1 January and not from its own start.
int CZaraPlannerViewMonth::GetWeekNumber(const COleDateTime& start, const COleDateTime& end) const
{
    const COleDateTime y = end.GetYear() > start.GetYear() ? COleDateTime(end.GetYear(), 1, 1, 0, 0, 0) : start;
    const COleDateTime j(y.GetYear(), 1, 1, 0, 0, 0);
    const int f = GetFirstColumnDay();
    // a and b are the columns, from 0, of 1 January and of the counted day. With Monday first and
    // 1 January on a Wednesday, a is 2; for Monday the 6th, b is 0, and (6 + 2) / 7 + 1 gives week
    // 2.
    const int a = (j.GetDayOfWeek() + 6 - f) % 7;
    const int b = (y.GetDayOfWeek() + 6 - f) % 7;
    const int nNumber = (y.GetDayOfYear() - (b - a)) / 7 + 1;
    return nNumber == 54 ? 1 : nNumber;
}

void CZaraPlannerViewMonth::GetWeekRangeFormats(CDC* pDC, CString& strFirst, CString& strSecond,
                                                CString& strThird)
{
    // The sample is a range at full length in the view's normal font. The old font goes back at
    // once, because OnDrawWeekBar selects the vertical one afterwards.
    const HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), GetFont(FALSE, FALSE));
    const int cxSample = pDC->GetTextExtent(CString(L"AAA 00 - AAA 00")).cx;
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    CString strMonth = L"MMM";
    CString strSeparator = L" ";
    // Lower than one and a half samples: the month as a number.
    if (m_arWeekCaptionRects.GetSize() > 0 && m_arWeekCaptionRects[0].Height() * 2 < cxSample * 3) {
        strMonth = L"M";
        strSeparator = zara::planner::GetDateSeparator();
    }
    // Within one month the month is written once, at the end or at the start by locale: "3 - 9
    // Mar" or "Mar 3 - 9". Across two months both ends carry it, as in "28 Feb - 6 Mar".
    if (zara::planner::IsDayMonthOrder()) {
        strFirst = L"d";
        strSecond = L"d" + strSeparator + strMonth;
        strThird = strSecond;
    } else {
        strFirst = strMonth + strSeparator + L"d";
        strSecond = L"d";
        strThird = strFirst;
    }
}

void CZaraPlannerViewMonth::OnDrawWeekBar(CDC* pDC, const CRect& bar)
{
    if (bar.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->SetPlannerContext(nullptr);
    pLook->OnFillPlannerCaptionBar(pDC, this, bar);
    const COLORREF clrFrame = pLook->GetPlannerSeparatorColor(this);
    int nStyle = GetWeekBarStyle();
    // Style 0 leaves the choice to the visual manager, whose answer is held to 1 to 3, the styles
    // handled below.
    if (nStyle == 0)
        nStyle = std::min(3, std::max(1, pLook->GetPlannerWeekBarStyle()));

    CString strFirst, strSecond, strThird;
    if (nStyle == 1)
        GetWeekRangeFormats(pDC, strFirst, strSecond, strThird);
    const COLORREF clrOldText = pDC->GetTextColor();
    const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetVerticalFont());
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (INT_PTR w = 0; w < m_arWeekCaptionRects.GetSize(); w++) {
        CRect r = m_arWeekCaptionRects[w];
        // In a low row the part cut off for the day caption can use up the whole rectangle.
        if (r.top >= r.bottom)
            continue;
        const COleDateTime start = dateStart + DaysOf(7 * static_cast<int>(w));
        const COleDateTime end = start + DaysOf(6);
        pDC->SetTextColor(pLook->OnDrawPlannerCaptionCell(pDC, this, r, FALSE, FALSE, TRUE, FALSE));
        pDC->Draw3dRect(r, clrFrame, clrFrame);
        // Moves inside the frame just drawn, so that the clipped text cannot paint over it.
        r.DeflateRect(1, 1);
        CString strText;
        if (nStyle == 1) {
            if (start.GetMonth() == end.GetMonth())
                strText = FormatWith(start, strFirst) + L" - " + FormatWith(end, strSecond);
            else
                strText = FormatWith(start, strThird) + L" - " + FormatWith(end, strThird);
        } else if (nStyle == 2) {
            strText.Format(L"%d", GetWeekNumber(start, end));
        } else if (nStyle == 3) {
            // The text is the control's hook's to give; its own gives none.
            // An application's hook may close the planner, and this view
            // with it: the paint stops, and its callers see it gone.
            if (planner != nullptr) {
                const CZaraAliveCheck alive(planner);
                // The hook gets the addresses of these locals and writes its text straight into
                // strText. They are valid only during the call.
                OnPlannerHook((INT_PTR)&start, (INT_PTR)&end, (INT_PTR)&strText);
                if (alive.IsGone()) {
                    // The device context was passed in by the caller, so its state is restored
                    // even on this way out; only locals are used for it.
                    pDC->SetTextAlign(nOldAlign);
                    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
                    pDC->SetTextColor(clrOldText);
                    return;
                }
            }
        }
        if (strText.IsEmpty())
            continue;
        const CSize size = pDC->GetTextExtent(strText);
        // The extent is measured as if the text were level, so cx is its length along the row. In
        // a height of 100 a text of 60 starts (40 + 1) / 2 = 20 above the bottom and is centred;
        // one that is too long starts at the bottom and loses its end.
        const int nBottom = size.cx < r.Height() ? r.bottom - (r.Height() - size.cx + 1) / 2 : r.bottom;
        const CRect rectText(r.left + (r.Width() - size.cy + 1) / 2, r.top, r.right, nBottom);
        // Turned text runs upwards from its reference point: it starts at
        // the box's bottom and the box cuts off what does not fit.
        pDC->ExtTextOut(rectText.left, rectText.bottom, ETO_CLIPPED, rectText, strText, nullptr);
    }
    pDC->SetTextAlign(nOldAlign);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOldText);
}

int CZaraPlannerViewMonth::HitTestArea(const CPoint& point)
{
    const int nCode = CZaraPlannerView::HitTestArea(point);
    if (nCode == HitClientArea) {
        for (INT_PTR i = 0; i < dayRects.GetSize(); i++) {
            // Takes in the separator line at the right and below, so that a point on a line still
            // belongs to a cell.
            CRect rect = dayRects[i];
            rect.right++;
            rect.bottom++;
            if (!rect.PtInRect(point))
                continue;
            // A cell may be lower than a caption, above all in a split weekend; all of it then
            // counts as caption.
            const int nCaption = std::min<int>(dayRects[i].Height(), GetRowHeight());
            return point.y < dayRects[i].top + nCaption ? HitDayCaption : HitClientArea;
        }
        return nCode;
    }
    if (nCode != HitNowhere)
        return nCode;
    if (point.x < rectClient.left || point.x > rectClient.right) {
        // The week bar is tested before the header, so the corner above the captions answers as
        // week bar: GetWeekFromPoint finds no row there.
        if (point.x >= 0 && point.x < m_nWeekBarWidth)
            return GetWeekFromPoint(point) != -1 ? HitWeekCaption : HitWeekBar;
    }
    if (point.y >= 0 && point.y < m_nHeaderHeight)
        return HitHeader;
    return nCode;
}

// Gives the week row, from 0, or -1 outside the bar and in its parts without a caption. Captions
// grown by a pixel can overlap, and the upper row then wins.
int CZaraPlannerViewMonth::GetWeekFromPoint(const CPoint& point) const
{
    if (point.x < 0 || point.x >= m_nWeekBarWidth)
        return -1;
    for (INT_PTR i = 0; i < m_arWeekCaptionRects.GetSize(); i++)
        if (m_arWeekCaptionRects[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

DROPEFFECT CZaraPlannerViewMonth::GetDragOverEffect(DWORD dwKeyState, const CPoint& point)
{
    return GetDropEffectOffHeader(dwKeyState, point);
}

BOOL CZaraPlannerViewMonth::OnKeyDown(UINT nChar, UINT, UINT)
{
    // A negative result means the key is still to be handled here; zero and positive ones are
    // final and become FALSE and TRUE.
    const int nHandled = OnWeekGridKey(nChar, GetWeekStartOf(date));
    if (nHandled >= 0)
        return nHandled > 0;
    // Any key that is not left, right or up moves a week down, so OnWeekGridKey has to settle
    // every key but the four arrows. Up and down keep the day of the week by moving 7 days.
    const int nMove = nChar == VK_LEFT ? -1 : nChar == VK_RIGHT ? 1 : nChar == VK_UP ? -7 : 7;
    MoveGridSelection(selEnd + DaysOf(nMove));
    return TRUE;
}
