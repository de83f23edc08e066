/*
 * Runs one print job. BeginPrinting takes the range, hours, appointments and font from the
 * planner's current view and BeginJob scales the font to the printer; the first PrintPage then
 * lays out the bands, day cells and appointments before it draws. The hooks that set dates, cells
 * and appointment rows are empty in this class, so by itself it prints just the header and footer
 * bands. The scale units set by BeginJob and the row height set by AdjustLayout feed the later
 * measuring and drawing.
 */
#include "CZaraPlannerPrint.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentDSMap.h"
#include "CZaraAppointmentDrawStruct.h"
#include "ZaraPlannerDates.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraPlannerView.h"
#include "ZaraQueryOccurrences.h"

#include <algorithm>
#include <unordered_set>

IMPLEMENT_DYNCREATE(CZaraPlannerPrint, CObject)

using zara::planner::RoundToInt;

CZaraPlannerPrint::CZaraPlannerPrint()
{
    m_brWhite.CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    m_brCaption.CreateSolidBrush(RGB(0xE4, 0xE4, 0xE4));
    m_brCaptionDimmed.CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    // Width 0 gives a line one device pixel wide under any mapping mode.
    m_penLine.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_rectPage.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectFooter.SetRectEmpty();
}

CZaraPlannerPrint::~CZaraPlannerPrint()
{
    // This still calls into the storage's appointments, so they must outlive the print object or
    // be released from it earlier.
    ReleaseAppointments();
}

void CZaraPlannerPrint::ReleaseAppointments()
{
    // The occurrences the job's query made are the job's; the storage's
    // appointments only lose their print layout.
    std::unordered_set<const CZaraAppointment*> occurrences;
    for (INT_PTR i = 0; i < m_arOccurrences.GetSize(); i++)
        occurrences.insert(m_arOccurrences[i]);
    // Deletion follows m_arApps, not m_arOccurrences: an occurrence taken out of m_arApps
    // beforehand is no longer freed here.
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr)
            continue;
        if (occurrences.count(pApp) != 0)
            delete pApp;
        else
            pApp->ResetPrint();
    }
    m_arApps.RemoveAll();
    m_arOccurrences.RemoveAll();
}

void CZaraPlannerPrint::PreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return;
    // A job is one sheet.
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    pInfo->m_pPD->Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
}

void CZaraPlannerPrint::SetPrintHours(double dFirst, double dLast)
{
    // The casts drop the fraction: 8.75 to 17.5 prints hours 8 to 17, and 9 to 6 prints 9 alone.
    m_dblFirstHour = static_cast<double>(static_cast<int>(dFirst));
    // A last hour before the first would leave no rows to lay the day out
    // in: the first hour alone is printed.
    m_dblLastHour = std::max(m_dblFirstHour, static_cast<double>(static_cast<int>(dLast)));
}

void CZaraPlannerPrint::RecreateFont(CFont& font, const LOGFONT& lf)
{
    // A CFont takes a new handle only after it has let go of the old one. The font must not be
    // selected into a device context here, since GDI does not delete a selected font.
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

int CZaraPlannerPrint::TextHeight(CDC* pDC, CFont& font)
{
    // Text metrics describe the selected font, so the font is put in just for the measurement and
    // the caller's font is restored.
    CFont* pOld = pDC->SelectObject(&font);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOld);
    return tm.tmHeight;
}

void CZaraPlannerPrint::BeginPrinting(CDC* pDC, CPrintInfo* pInfo, CZaraPlannerManagerCtrl* pPlanner)
{
    // Returning here leaves the previous job's range, appointments and fonts as they were.
    if (pPlanner == nullptr || pPlanner->GetSafeHwnd() == nullptr || pInfo == nullptr || pDC == nullptr ||
        pDC->GetSafeHdc() == nullptr)
        return;
    CZaraPlannerView* pView = pPlanner->GetCurrentView();
    if (pView == nullptr)
        return;
    m_dtCurrent = pView->date;
    m_dtFirst = pView->dateStart;
    m_dtLast = pView->dateEnd;
    SetPrintHours(pPlanner->GetFirstPrintHour(), pPlanner->GetLastPrintHour());
    // A derived class may replace the view's first and last dates here, so this has to come before
    // the query that uses them.
    CalculateDates(m_dtCurrent);
    SetCompressWeekend(pView->IsCompressWeekend());
    // A job begun again queries afresh: the occurrences of the last start
    // are its own to free.
    ReleaseAppointments();
    pPlanner->QueryAppointments(m_arApps, m_dtFirst, m_dtLast);
    // Which of them the job owns is known only while the storage shows the
    // planner's resource.
    zara::planner::GetQueryOccurrences(pPlanner->GetStorage(), m_arApps, m_arOccurrences);

    LOGFONT lf = {};
    // A window answers WM_GETFONT with null when it draws in the system font; the stock GUI font
    // then takes its place.
    HGDIOBJ hFont = reinterpret_cast<HGDIOBJ>(pPlanner->SendMessage(WM_GETFONT));
    if (hFont == nullptr || ::GetObjectW(hFont, sizeof(lf), &lf) == 0)
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    BeginJob(pDC, lf);
}

void CZaraPlannerPrint::BeginJob(CDC* pDC, const LOGFONT& lfScreen)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    // Fonts and units change below, which makes an earlier layout stale; the next PrintPage builds
    // it again.
    m_bNeedsLayout = TRUE;

    // In print preview the output context is the screen and the attribute context is the printer,
    // so the resolution is asked of the latter.
    HDC hAttrib = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->GetSafeHdc();
    const int nPrinterX = ::GetDeviceCaps(hAttrib, LOGPIXELSX);
    const int nPrinterY = ::GetDeviceCaps(hAttrib, LOGPIXELSY);
    HDC hScreen = ::GetDC(nullptr);
    const int nScreenX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    const int nScreenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);

    LOGFONT lf = lfScreen;
    // MulDiv keeps the sign, so a negative height still means character height: -12 on a 96 dpi
    // screen becomes -75 at 600 dpi. A width of 0 stays 0 and leaves the choice to the font
    // mapper. The same resolutions give a scale of 6.25, rounded for the units below.
    lf.lfHeight = ::MulDiv(lf.lfHeight, nPrinterY, nScreenY);
    lf.lfWidth = ::MulDiv(lf.lfWidth, nPrinterX, nScreenX);
    // At least a pixel: a printer coarser than half the screen still draws lines.
    m_nUnitX = std::max(1, RoundToInt(static_cast<double>(nPrinterX) / nScreenX));
    m_nUnitY = std::max(1, RoundToInt(static_cast<double>(nPrinterY) / nScreenY));

    RecreateFont(m_fontRegular, lf);
    LOGFONT lfBold = lf;
    lfBold.lfWeight = FW_BOLD;
    RecreateFont(m_fontBold, lfBold);
    LOGFONT lfVertical = lf;
    // The angle is in tenths of a degree, so 900 makes text run upwards. Both fields get the same
    // value, as GDI's compatible graphics mode expects.
    lfVertical.lfEscapement = lfVertical.lfOrientation = 900;
    RecreateFont(m_fontVertical, lfVertical);

    // An empty band is not drawn. Clearing both here keeps a band that is switched off for this
    // job from showing at the last job's place.
    m_rectPage.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectFooter.SetRectEmpty();
    // Taken once, so that the footer shows the start of the job. A time given to SetPrintedAt
    // before this point is overwritten.
    m_dtPrintedAt = COleDateTime(CTime::GetCurrentTime().GetTime());
    m_nPage = 0;
}

void CZaraPlannerPrint::PrintPage(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == nullptr || pInfo == nullptr)
        return;
    // The layout waits for a page because the drawing rectangle comes with pInfo. It runs once a
    // job, so switching a band on or off after the first page has no effect until the next job.
    if (m_bNeedsLayout) {
        AdjustLayout(pDC, pInfo);
        m_bNeedsLayout = FALSE;
    }
    m_nPage = static_cast<int>(pInfo->m_nCurPage);
    OnDrawPageHeader(pDC);
    OnDrawPageFooter(pDC);
}

void CZaraPlannerPrint::AdjustLayout(CDC* pDC, CPrintInfo* pInfo)
{
    // Starts as the whole drawing area and shrinks from here. Each band is measured from its
    // current value, then the page is cut back to the band's edge less a gap of six units.
    m_rectPage = pInfo->m_rectDraw;
    if (m_bDrawHeader) {
        CalculatePageHeaderRect(pDC);
        if (!m_rectHeader.IsRectEmpty())
            m_rectPage.top = m_rectHeader.bottom + 6 * m_nUnitY;
    }
    if (m_bDrawFooter) {
        CalculatePageFooterRect(pDC);
        if (!m_rectFooter.IsRectEmpty())
            m_rectPage.bottom = m_rectFooter.top - 6 * m_nUnitY;
    }

    // The bold font stays selected to the end of the layout, because ChooseCaptionFormat measures
    // with whatever font the context holds.
    CFont* pOld = pDC->SelectObject(&m_fontBold);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // With a text height of 100 and a unit of 6 a row is 124 high, and GetRowStep adds two more
    // units to make 136.
    m_nRowHeight = tm.tmHeight + 4 * m_nUnitY;
    m_rectPage.DeflateRect(m_nUnitX, m_nUnitY);

    // Each step needs the one before: the cells are cut from the adjusted page, the caption format
    // depends on the cell widths, and the appointments are placed in the cells. The old cells are
    // removed first so that CalculateDayRects can simply append.
    AdjustPageRect(pDC, m_rectPage);
    m_arDayRects.RemoveAll();
    CalculateDayRects();
    ChooseCaptionFormat(pDC);
    AdjustAppointments();
    pDC->SelectObject(pOld);
}

void CZaraPlannerPrint::CalculatePageHeaderRect(CDC* pDC)
{
    LOGFONT lf = {};
    m_fontRegular.GetLogFont(&lf);
    // Works on the font already scaled to the printer, so the factor is relative to the body text
    // and must not be combined with another scaling.
    lf.lfHeight *= 3;
    lf.lfWeight = FW_BOLD;
    RecreateFont(m_fontHeader, lf);
    m_rectHeader = m_rectPage;
    // Room for two lines of the header font: a line height of 300 and a unit of 6 give a band of
    // 624.
    m_rectHeader.bottom = m_rectHeader.top + 2 * TextHeight(pDC, m_fontHeader) + 4 * m_nUnitY;
}

void CZaraPlannerPrint::CalculatePageFooterRect(CDC* pDC)
{
    LOGFONT lf = {};
    m_fontRegular.GetLogFont(&lf);
    RecreateFont(m_fontFooter, lf);
    m_rectFooter = m_rectPage;
    m_rectFooter.top = m_rectFooter.bottom - (TextHeight(pDC, m_fontFooter) + 4 * m_nUnitY);
}

CString CZaraPlannerPrint::FormatDate(const COleDateTime& date, LPCWSTR picture)
{
    SYSTEMTIME st = {};
    CString text;
    if (!date.GetAsSystemTime(st))
        return text;
    const int n = ::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, picture, text.GetBuffer(260), 260);
    // The returned length counts the closing null, hence the one less. A failed call returns 0 and
    // leaves an empty text, as an invalid date does above.
    text.ReleaseBuffer(n > 0 ? n - 1 : 0);
    return text;
}

// Takes the first format whose text fits the cell of every day, so the order of the list is the
// order of preference. When none fits, the last one tried stays; an empty list keeps the format
// that was set before.
void CZaraPlannerPrint::ChooseCaptionFormat(CDC* pDC)
{
    CStringArray formats;
    GetCaptionFormatStrings(formats);
    const int nDays = GetDaysCount();
    for (INT_PTR i = 0; i < formats.GetSize(); i++) {
        m_strCaptionFormat = formats[i];
        BOOL bFits = TRUE;
        COleDateTime date = m_dtFirst;
        // Cell j belongs to the j-th day from m_dtFirst. Without cells nothing is measured and the
        // first format wins. A text exactly as wide as its cell still fits.
        for (int j = 0; j < nDays && j < m_arDayRects.GetSize() && bFits; j++) {
            const CString text = FormatDate(date, m_strCaptionFormat);
            if (m_arDayRects[j].Width() < pDC->GetTextExtent(text).cx)
                bFits = FALSE;
            date += COleDateTimeSpan(1, 0, 0, 0);
        }
        if (bFits)
            break;
    }
}

void CZaraPlannerPrint::DrawHeaderBand(CDC* pDC)
{
    CBrush* pOldBrush = pDC->SelectObject(&m_brCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    pDC->Rectangle(m_rectHeader);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CZaraPlannerPrint::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty())
        return;
    DrawHeaderBand(pDC);

    const CString text = GetPageHeaderText();
    if (!text.IsEmpty()) {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
        CRect rect = m_rectHeader;
        rect.DeflateRect(4 * m_nUnitX, m_nUnitY);
        // Without DT_SINGLELINE a line break in the text starts the second line that the band has
        // room for; long lines are not wrapped.
        pDC->DrawText(text, rect, 0);
        pDC->SelectObject(pOldFont);
        pDC->SetBkMode(nOldMode);
    }
    pDC->Draw3dRect(m_rectHeader, m_clrLine, m_clrLine);
}

CString CZaraPlannerPrint::GetFooterText() const
{
    SYSTEMTIME st = {};
    // An invalid time prints no date, but the page number still appears, since OnDrawPageFooter
    // draws it separately.
    if (!m_dtPrintedAt.GetAsSystemTime(st))
        return CString();
    CString date;
    int n = ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date.GetBuffer(260), 260);
    date.ReleaseBuffer(n > 0 ? n - 1 : 0);
    CString time;
    n = ::GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, time.GetBuffer(260), 260);
    time.ReleaseBuffer(n > 0 ? n - 1 : 0);
    return date + L" " + time;
}

void CZaraPlannerPrint::OnDrawPageFooter(CDC* pDC)
{
    if (m_rectFooter.IsRectEmpty())
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_fontFooter);
    CRect rect = m_rectFooter;
    rect.DeflateRect(0, m_nUnitY);
    pDC->DrawText(GetFooterText(), rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    CString page;
    page.Format(L"%d", m_nPage);
    pDC->DrawText(page, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

BOOL CZaraPlannerPrint::BeginRowLayout()
{
    // Rows are placed through GetRowBox, which indexes the cells by day: a range of seven days
    // with fewer than seven cells would read past the array.
    if (m_arApps.GetSize() == 0 || m_arDayRects.GetSize() != GetDaysCount())
        return FALSE;
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++)
        m_arApps[i]->ResetPrint();
    return TRUE;
}

CRect CZaraPlannerPrint::GetRowBox(int nDay) const
{
    // nDay counts from 0 and must have a cell; a TRUE from BeginRowLayout guarantees one for each
    // day of the range.
    CRect box = m_arDayRects[nDay];
    box.top += GetRowStep();
    box.DeflateRect(m_nUnitX, 0);
    return box;
}

int CZaraPlannerPrint::GetDaysCount() const
{
    // Both ends count: the 1st to the 7th are 6 days apart and give 7. GetDays drops part days, so
    // both dates should carry the same time of day.
    return (m_dtLast - m_dtFirst).GetDays() + 1;
}

BOOL CZaraPlannerPrint::TouchesDate(const CZaraAppointment* pApp, const COleDateTime& date)
{
    // The zero date stands for no particular day, so it matches every appointment before any times
    // are compared.
    return zara::planner::IsZeroDate(date) ||
           zara::planner::AppointmentOnDate(pApp->GetStart(), pApp->GetFinish(), pApp->IsAllDay(), date);
}

BOOL CZaraPlannerPrint::IsLong(const CZaraAppointment* pApp)
{
    // Decides the look in DrawAppointment: long ones get a frame, the others their start and
    // finish times.
    return pApp->IsAllDay() || pApp->IsLongerThanDay();
}

void CZaraPlannerPrint::CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisible)
{
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !TouchesDate(pApp, date))
            continue;
        MarkVisible(pApp, date, rect, bFullVisible);
    }
}

void CZaraPlannerPrint::MarkVisible(CZaraAppointment* pApp, const COleDateTime& date, const CRect& area,
                                    BOOL bFullVisible)
{
    // A part from 100 to 130 in an area from 0 to 130 has its full height inside, yet counts as
    // hidden when it must show whole, because its bottom is not above the area's. Otherwise an
    // overlap of two pixels is enough. Rectangles that miss each other give an empty intersection
    // and so a hidden part.
    const CRect part = pApp->GetRectPrint(date);
    CRect inter;
    inter.IntersectRect(part, area);
    // Shown whole means inside the box and ending above its bottom: a part
    // that ends on the bottom edge is hidden.
    const BOOL bVisible = bFullVisible ? (inter.Height() == part.Height() && part.bottom < area.bottom)
                                       : inter.Height() > 1;
    pApp->SetVisiblePrint(bVisible, date);
}

BYTE CZaraPlannerPrint::OnDrawAppointments(CDC* pDC, const CRect& rect, const COleDateTime& date)
{
    BYTE result = 0;
    const BOOL bAll = zara::planner::IsZeroDate(date);
    for (INT_PTR i = 0; i < m_arApps.GetSize(); i++) {
        CZaraAppointment* pApp = m_arApps[i];
        if (pApp == nullptr || !TouchesDate(pApp, date))
            continue;
        if (bAll || pApp->IsVisiblePrint(date)) {
            // The link to this object lasts just for OnPrint, so the appointment is not left
            // pointing to a print job that may be gone later.
            pApp->SetPrinter(this);
            pApp->OnPrint(pDC);
            pApp->SetPrinter(nullptr);
        }
        // A one-day appointment has its single rectangle instead of parts.
        const CZaraAppointmentDSMap& parts = pApp->GetPrintMap();
        const int nParts = parts.IsEmpty() ? 1 : parts.GetCount();
        // Runs over the whole print map, so hidden parts on other dates count in the result too,
        // not just the part on the given date.
        for (int j = 0; j < nParts; j++) {
            const CZaraAppointmentDrawStruct* pDS = parts.IsEmpty() ? nullptr : parts.GetInterval(j).pDS;
            if (pDS != nullptr ? pDS->IsVisible() : pApp->IsVisiblePrint(date))
                continue;
            const CRect part = pDS != nullptr ? pDS->GetRect() : pApp->GetRectPrint(date);
            // An all-zero rectangle gives no position to compare with, so a hidden part sets bit
            // 1. With a top of 200, a hidden part ending at 150 sets bit 1 and one ending at 260
            // sets bit 2; both together return 3.
            if (rect.IsRectNull())
                result |= 1;
            else
                result |= rect.top < part.bottom ? 2 : 1;
        }
    }
    return result;
}

void CZaraPlannerPrint::OnFillCaptionBar(CDC* pDC, const CRect& rect, int /*nCellWidth*/)
{
    pDC->FillRect(rect, &m_brCaption);
}

void CZaraPlannerPrint::OnDrawDayCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCenter,
                                         BOOL bBottomLine, CBrush* pBrush)
{
    // Uses the format that ChooseCaptionFormat settled on, so the layout must have run before
    // captions are drawn.
    OnDrawCaptionText(pDC, rect, FormatDate(date, m_strCaptionFormat), bCenter, bBottomLine, pBrush);
}

void CZaraPlannerPrint::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& text, BOOL bCenter,
                                          BOOL bBottomLine, CBrush* pBrush)
{
    if (pBrush != nullptr)
        pDC->FillRect(rect, pBrush);
    CRect rectText = rect;
    rectText.DeflateRect(2 * m_nUnitX, 0);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    const UINT nLine = DT_SINGLELINE | DT_VCENTER;
    // With this flag set bCenter has no say: the text up to the first line break goes to the left
    // and the rest to the centre of the same line. Text without a break goes to the left.
    if (!(m_dwDrawFlags & 0x800)) {
        pDC->DrawText(text, rectText, nLine | (bCenter ? DT_CENTER : DT_RIGHT));
    } else {
        const int nBreak = text.Find(L'\n');
        if (nBreak >= 0) {
            pDC->DrawText(text.Left(nBreak), rectText, nLine | DT_LEFT);
            pDC->DrawText(text.Mid(nBreak + 1), rectText, nLine | DT_CENTER);
        } else {
            pDC->DrawText(text, rectText, nLine | DT_LEFT);
        }
    }
    pDC->SetTextColor(clrOld);
    if (bBottomLine) {
        CPen* pOldPen = pDC->SelectObject(&m_penLine);
        // LineTo leaves out its end point, and a rectangle's right edge lies outside it, so the
        // line covers the full width in the last pixel row.
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
        pDC->SelectObject(pOldPen);
    }
}

void CZaraPlannerPrint::DrawPageFrame(CDC* pDC, const CRect& rect)
{
    CRect frame = rect;
    // Grows by the same unit that AdjustLayout took off the page, which puts the frame in the
    // margin kept free for it.
    frame.InflateRect(m_nUnitX, m_nUnitY);
    // The hollow brush keeps Rectangle from painting over what is already printed inside.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CPen* pOldPen = pDC->SelectObject(&m_penLine);
    pDC->Rectangle(frame);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Works on copies of the times and texts, so printing one piece leaves the appointment unchanged
// for the next. No font or background mode is selected here: both come from the caller's context,
// and the widths below are measured with that font.
void CZaraPlannerPrint::DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || pApp == nullptr || pDS == nullptr)
        return;
    using namespace zara::planner;
    CRect r = pDS->GetRect();
    COleDateTime start = pApp->GetStart();
    COleDateTime finish = pApp->GetFinish();
    CString startText = pApp->GetStartText();
    CString finishText = pApp->GetFinishText();
    const BOOL bLong = IsLong(pApp);
    // Judged on the real times, before a piece at midnight has its start or finish replaced below.
    const BOOL bSameInstant = !bLong && start == finish;
    const int nBorder = pDS->GetBorder();

    // A short appointment over midnight shows midnight on each side of it.
    if (!bLong && !IsSameDay(start, finish)) {
        // From 22:00 to 02:00 the first piece shows 22:00 to midnight and the second midnight to
        // 02:00. A piece with both borders or neither keeps the appointment's own times.
        if (nBorder == CZaraAppointmentDrawStruct::BorderStart) {
            finish = DateOnly(finish);
            finishText = FormatTime(finish, TIME_NOSECONDS, FALSE);
        } else if (nBorder == CZaraAppointmentDrawStruct::BorderFinish) {
            start = DateOnly(finish);
            startText = FormatTime(start, TIME_NOSECONDS, FALSE);
        }
    }
    r.DeflateRect((bLong ? 3 : 5) * m_nUnitX, 0);

    const COLORREF clrBack = pApp->GetBackgroundColor();
    // A long appointment without a colour of its own is filled white; a short one lets the page
    // show through.
    if (clrBack != CLR_DEFAULT || bLong) {
        CBrush brush(clrBack != CLR_DEFAULT ? clrBack : RGB(255, 255, 255));
        pDC->FillRect(r, &brush);
    }
    const COLORREF clrOld = pDC->SetTextColor(
        pApp->GetForegroundColor() != CLR_DEFAULT ? pApp->GetForegroundColor() : m_clrText);

    if (bLong) {
        DrawPartFrame(pDC, r, nBorder);
    } else if (!startText.IsEmpty()) {
        const int nBlank = pDC->GetTextExtent(CString(L" ")).cx;
        // A fixed sample sets the width of the time columns, so they line up whatever time each
        // appointment has. The date is mere filler.
        const CString sample = COleDateTime(2005, 1, 1, 23, 59, 0).Format(Is24HourTime() ? L"%H:%M" : L"%H:%M%p");
        const int nSample = pDC->GetTextExtent(sample).cx;
        // With a sample of 100 and a blank of 10, a piece 420 wide prints the start in the first
        // 100, has 310 left and prints the finish too. One 400 wide has just 290 left, so the
        // finish is dropped; below 200 there are no times and the description gets the whole
        // width.
        if (r.Width() >= 2 * nSample) {
            CRect box(r.left, r.top + m_nUnitY, r.left + nSample, r.bottom);
            pDC->DrawText(startText, box, DT_RIGHT | DT_NOPREFIX);
            r.left = box.right + nBlank;
            // Without a length the finish's place stays empty, so that the
            // descriptions line up.
            if (r.Width() >= 3 * nSample) {
                box = CRect(r.left, r.top + m_nUnitY, r.left + nSample, r.bottom);
                if (!bSameInstant)
                    pDC->DrawText(finishText, box, DT_RIGHT | DT_NOPREFIX);
                r.left = box.right + nBlank;
            }
        }
    }

    const CString description = pApp->GetDescription();
    if (!description.IsEmpty()) {
        CRect box(r.left + 4 * m_nUnitX, r.top + m_nUnitY, r.right - m_nUnitX, r.bottom);
        UINT nFormat = DT_NOPREFIX;
        // Centred only when it fits; a longer text stays at the left so that its beginning is what
        // shows.
        if (bLong && pDC->GetTextExtent(description).cx < box.Width())
            nFormat |= DT_CENTER;
        pDC->DrawText(description, box, nFormat);
    }
    pDC->SetTextColor(clrOld);
}

void CZaraPlannerPrint::DrawPartFrame(CDC* pDC, const CRect& r, int nBorder)
{
    CPen pen(PS_SOLID, 0, m_clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The borders are bits, and both together allow a closed rectangle. A middle piece with
    // neither bit gets just its top and bottom lines, which shows that it goes on at both sides.
    if (nBorder == CZaraAppointmentDrawStruct::BorderAll) {
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(r);
        pDC->SelectObject(pOldBrush);
    } else {
        pDC->MoveTo(r.left, r.top);
        pDC->LineTo(r.right, r.top);
        // The bottom and right edges lie outside the rectangle, so these lines are drawn one unit
        // further in.
        pDC->MoveTo(r.left, r.bottom - m_nUnitY);
        pDC->LineTo(r.right, r.bottom - m_nUnitY);
        if (nBorder & CZaraAppointmentDrawStruct::BorderStart) {
            pDC->MoveTo(r.left, r.top);
            pDC->LineTo(r.left, r.bottom);
        }
        if (nBorder & CZaraAppointmentDrawStruct::BorderFinish) {
            pDC->MoveTo(r.right - m_nUnitX, r.top);
            pDC->LineTo(r.right - m_nUnitX, r.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}
