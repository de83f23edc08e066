// Painting of the calendar: background, months with captions, day names,
// days, week numbers and the scroll arrows; fonts and border.

#include "CZaraCalendar.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "ZaraControlBorder.h"
#include "MenuGlyphSet.h"
#include "UserLocaleScope.h"
#include "ZaraCalendarDays.h"

// ---- fonts and colours

CFont* CZaraCalendar::SelectFont(CDC* pDC, BOOL bBold)
{
    // A handle that no longer names a font is dropped together with the bold copy made from it,
    // and painting falls back to the global fonts. The return value is the font selected before,
    // which the caller must select back.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT) {
        m_hFont = nullptr;
        m_fontBold.DeleteObject();
    }
    if (!bBold)
        return pDC->SelectObject(m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &g_globalData.m_fontRegular);
    if (m_hFont == nullptr)
        return pDC->SelectObject(&g_globalData.m_fontBold);
    // The bold copy is made on first need and then reused. It is not compared with m_hFont, so
    // code that changes m_hFont must also delete m_fontBold.
    if (m_fontBold.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        ::GetObject(m_hFont, sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    return pDC->SelectObject(&m_fontBold);
}

// (COLORREF)-1 marks a colour as unset. The index is not checked and must be one of the CLR_
// values.
COLORREF CZaraCalendar::Color(int nIndex, COLORREF clrFallback) const
{
    return m_Colors.clr[nIndex] != (COLORREF)-1 ? m_Colors.clr[nIndex] : clrFallback;
}

// ---- border

void CZaraCalendar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    CWnd::OnNcCalcSize(bCalcValidRects, lpncsp);
    // One pixel is taken from each side of the client area, leaving room for the border that
    // OnNcPaint draws.
    if ((GetStyle() & WS_BORDER) != 0)
        ::InflateRect(&lpncsp->rgrc[0], -1, -1);
}

void CZaraCalendar::OnNcPaint() { zara::DrawControlNcBorder(this, m_bVisualManagerStyle); }

LRESULT CZaraCalendar::OnPrint(WPARAM wp, LPARAM lp)
{
    zara::PrintControlBorder(this, m_bVisualManagerStyle, wp, lp);
    // The default handling of WM_PRINT sends WM_PRINTCLIENT, which brings the client area to
    // OnPrintClient.
    return Default();
}

// ---- painting

BOOL CZaraCalendar::OnEraseBkgnd(CDC*) { return TRUE; }

void CZaraCalendar::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CZaraCalendar::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if ((lp & PRF_CLIENT) == 0)
        return Default();
    OnDraw(CDC::FromHandle((HDC)wp));
    return 0;
}

// Common path for the screen and for printing into a given DC. It paints into a memory DC and
// restores that DC's font, text colour and background mode at the end.
void CZaraCalendar::OnDraw(CDC* pDCPaint)
{
    // Unless fixed, the colours are fetched anew at each drawing, so a changed look shows at the
    // next paint. The qualified call below bypasses the virtual override and takes the base look's
    // colours.
    if (!m_bColorsFixed) {
        m_Colors = ZaraCalendarColors();
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        if (m_bVisualManagerStyle)
            pLook->GetCalendarColors(this, m_Colors);
        else
            pLook->CZaraVisualManager::GetCalendarColors(this, m_Colors);
    }
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    if (m_Colors.clr[CLR_BACKGROUND] != (COLORREF)-1)
        pDC->FillSolidRect(rectClient, m_Colors.clr[CLR_BACKGROUND]);
    else
        pDC->FillRect(rectClient, &g_globalData.m_brWindow);
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(Color(CLR_TEXT, ::GetSysColor(COLOR_WINDOWTEXT)));
    CFont* pOldFont = SelectFont(pDC, FALSE);

    // The clip box comes from the target DC, so months that lie outside the area to repaint are
    // skipped.
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);
    for (int i = 0; i < m_nMonths; i++) {
        CRect rectMonth, rectTest;
        if (GetMonthRect(i, rectMonth) && rectTest.IntersectRect(rectMonth, rectClip))
            DrawMonth(pDC, rectMonth, i);
    }

    int nState = MenuGlyphSet::StateBlack;
    if (IsWindowEnabled()) {
        const COLORREF clr = Color(CLR_CAPTION_TEXT, Color(CLR_TEXT, ::GetSysColor(COLOR_WINDOWTEXT)));
        // White arrows need all three components at 193 or more: RGB(200, 200, 200) qualifies,
        // RGB(255, 255, 0) does not.
        if (GetRValue(clr) >= 193 && GetGValue(clr) >= 193 && GetBValue(clr) >= 193)
            nState = MenuGlyphSet::StateWhite;
    } else {
        nState = ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255) && ::GetSysColor(COLOR_3DDKSHADOW) == RGB(0, 0, 0)
                     ? MenuGlyphSet::StateGray
                     : MenuGlyphSet::StateLtGray;
    }
    // A mirrored window has its logical left side on the right of the screen, so the two glyphs
    // change places.
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    MenuGlyphSet::Draw(pDC, bRtl ? MenuGlyphSet::IdArrowRightLarge : MenuGlyphSet::IdArrowLeftLarge, m_rectPrev, nState);
    MenuGlyphSet::Draw(pDC, bRtl ? MenuGlyphSet::IdArrowLeftLarge : MenuGlyphSet::IdArrowRightLarge, m_rectNext, nState);

    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nBkMode);
}

// Draws from top to bottom: caption, day names, cells, week numbers and the line above the Today
// button. Cell positions come from GetDayRects and the allowed range from HitTestDate, so painting
// and mouse hits agree. The pen and text colour are put back because the following month is drawn
// on the same DC.
void CZaraCalendar::DrawMonth(CDC* pDC, CRect rect, int nMonthIndex)
{
    const UINT nCellFormat = DT_SINGLELINE | DT_VCENTER | (m_bStretchedMode ? DT_CENTER : DT_RIGHT);
    CBrush brSelection(Color(CLR_SELECTION, ::GetSysColor(COLOR_HIGHLIGHT)));
    const COleDateTime first = GetMonthDate(nMonthIndex);
    const int nDays = zara::GetDaysInMonth(first.GetMonth(), first.GetYear());
    const COleDateTime now = Now();
    const BOOL bLast = nMonthIndex == m_nMonths - 1;
    const COLORREF clrText = Color(CLR_TEXT, ::GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF clrInactive = Color(CLR_INACTIVE_TEXT, ::GetSysColor(COLOR_GRAYTEXT));
    const COLORREF clrCallerText = pDC->GetTextColor();
    const BOOL bCtrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    // A null anchor means that no drag is under way; dragLo and dragHi are used only when there is
    // one.
    const BOOL bDragging = (DATE)m_DragAnchor != 0.0;
    COleDateTime dragLo, dragHi;
    if (bDragging)
        GetDragRange(dragLo, dragHi);

    // Caption: the month's full name and the year in four digits.
    CRect rectCaption(rect.left, rect.top, rect.right, rect.top + m_nCellHeight + m_nVertMargin);
    // A stretched caption spans the client width between the gaps instead of the month's
    // rectangle.
    if (m_bStretchedMode) {
        CRect rectClient;
        GetClientRect(rectClient);
        rectCaption.left = rectClient.left + m_nHorzGap;
        rectCaption.right = rectClient.right - m_nHorzGap;
        rectCaption.top += m_nVertGap;
    } else {
        rectCaption.DeflateRect(1, 0);
        rectCaption.top += 1;
    }
    if (m_Colors.clr[CLR_CAPTION] != (COLORREF)-1)
        pDC->FillSolidRect(rectCaption, m_Colors.clr[CLR_CAPTION]);
    // The text area shrinks after the fill, so the coloured band keeps its full width.
    rectCaption.right -= m_nVertMargin;
    pDC->SetTextColor(Color(CLR_CAPTION_TEXT, clrText));
    {
        UserLocaleScope locale(m_nKeepRunTimeLocale);
        CString strYear;
        strYear.Format(L"%04d", first.GetYear());
        pDC->DrawText(first.Format(L"%B") + L" " + strYear, rectCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    // Day names and the line under them.
    const int nGridLeft = rect.left + m_nLeftInset;
    const int nGridRight = rect.right - m_nRightInset;
    // With a top of 0, a cell height of 16 and a vertical margin of 2, the names start at y1 = 18,
    // y2 is 35 and the line runs at 34. The week numbers then start at 37.
    const int y1 = rect.top + m_nCellHeight + m_nVertMargin;
    const int y2 = y1 + m_nCellHeight + 1;
    pDC->SetTextColor(clrInactive);
    for (int k = 0; k < 7; k++) {
        CRect rectName(nGridLeft + k * m_nCellWidth - 1, y1, nGridLeft + k * m_nCellWidth - 1 + m_nCellWidth, y2);
        pDC->DrawText(m_arDayNames[k], rectName, nCellFormat | (m_nDayNameLength > 1 ? DT_CENTER : 0));
    }
    CPen pen(PS_SOLID, 1, Color(CLR_LINE, ::GetSysColor(COLOR_BTNSHADOW)));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(nGridLeft, y2 - 1);
    pDC->LineTo(nGridRight + 2, y2 - 1);

    const CRect rectWeeks(nGridLeft - m_nCellWidth, y2 + m_nVertMargin, nGridLeft, rect.bottom);
    CRect cells[42];
    int nCol0 = 0, nPrevDays = 0;
    GetDayRects(nMonthIndex, cells, nCol0, nPrevDays);

    CRect rectClip;
    pDC->GetClipBox(rectClip);
    // Non-null just while the bold font is selected; it holds the font to go back to.
    CFont* pFontBeforeBold = nullptr;
    int nRows = 0;
    int nLastBottom = -1;
    for (int k = 0; k < 42; k++) {
        const CRect& rectCell = cells[k];
        if (rectCell.IsRectEmpty())
            continue;
        int nAdjacent = 0;
        if ((DATE)HitTestDate(rectCell.CenterPoint(), nAdjacent) == 0.0)
            continue;  // outside the allowed range
        CRect rectTest;
        if (!rectTest.IntersectRect(rectCell, rectClip))
            continue;
        pDC->SetTextColor(clrText);
        // The number of the cell's day counted from the first of this month. With nCol0 = 3, a
        // 30-day month and 31 days in the one before, cell 0 gives n = -2 and shows 29, cell 3
        // shows 1, and cell 33 gives n = 31 and shows 1.
        const int n = k - nCol0 + 1;
        const BOOL bInMonth = n >= 1 && n <= nDays;
        const int nShown = n < 1 ? n + nPrevDays : (n > nDays ? n - nDays : n);
        // Days of the following month appear after the last shown month alone. Leaving the loop
        // here also keeps rows made up of such days out of nRows.
        if (n > nDays && !bLast)
            break;
        BOOL bSelected = FALSE;
        COleDateTime date;
        if (bInMonth) {
            date = COleDateTime(first.GetYear(), first.GetMonth(), n, 0, 0, 0);
            bSelected = IsDateSelected(date);
            // The range being dragged shows as it will be committed.
            if (bDragging && dragLo <= date && date <= dragHi)
                bSelected = !(bCtrl && bSelected);
        }
        if (!bInMonth && !bSelected)
            pDC->SetTextColor(clrInactive);
        CRect rectText = rectCell;
        if (!m_bStretchedMode)
            rectText.OffsetRect(-1, 0);
        if (bSelected) {
            pDC->FillRect(rectCell, &brSelection);
            pDC->SetTextColor(Color(CLR_SELECTION_TEXT, ::GetSysColor(COLOR_HIGHLIGHTTEXT)));
        }
        // The font is switched only where marked and unmarked days meet, not for each cell.
        if (bInMonth && IsDateMarked(date)) {
            if (pFontBeforeBold == nullptr)
                pFontBeforeBold = SelectFont(pDC, TRUE);
        } else if (pFontBeforeBold != nullptr) {
            pDC->SelectObject(pFontBeforeBold);
            pFontBeforeBold = nullptr;
        }
        rectText.DeflateRect(m_nHorzMargin / 2, 0);
        CString strDay;
        strDay.Format(L"%d", nShown);
        pDC->DrawText(strDay, rectText, nCellFormat);
        // Year, month and day are compared separately because Now also carries the time. The frame
        // is drawn last, so the selection fill cannot cover it.
        if (bInMonth && date.GetYear() == now.GetYear() && date.GetMonth() == now.GetMonth() &&
            date.GetDay() == now.GetDay()) {
            const COLORREF clrToday = Color(CLR_TODAY, ::GetSysColor(COLOR_HIGHLIGHT));
            pDC->Draw3dRect(rectCell, clrToday, clrToday);
        }
        // Cells come row by row, so a lower bottom edge means a new row. The count sets how many
        // week numbers are drawn, and the last edge places the line above the Today button.
        if (rectCell.bottom > nLastBottom) {
            ++nRows;
            nLastBottom = rectCell.bottom;
        }
    }
    // The loop can end on a marked day with the bold font still selected.
    if (pFontBeforeBold != nullptr)
        pDC->SelectObject(pFontBeforeBold);

    if (m_bShowWeekNumbers && nMonthIndex < m_arFirstWeekNumbers.GetSize()) {
        CFont* pOld = pDC->SelectObject(&g_globalData.m_fontSmall);
        // Starts the vertical line beside the week numbers; the LineTo in the loop extends it row
        // by row, except in stretched mode.
        pDC->MoveTo(nGridLeft - 1, y2 - 1);
        pDC->SetTextColor(clrInactive);
        for (int r = 0; r < nRows; r++) {
            CRect rectWeek(rectWeeks.left, rectWeeks.top + r * m_nCellHeight,
                           m_bStretchedMode ? rectWeeks.right : rectWeeks.right - 4,
                           rectWeeks.top + (r + 1) * m_nCellHeight);
            // Weeks count up from the month's first one and wrap at the year's end: a first week
            // of 49 gives 54 in the sixth row, shown as 1. A first week of 0 shows as 53.
            int nWeek = r + m_arFirstWeekNumbers[nMonthIndex];
            if (nWeek == 54)
                nWeek = 1;
            else if (nWeek == 0)
                nWeek = 53;
            CString strWeek;
            strWeek.Format(L"%d", nWeek);
            pDC->DrawText(strWeek, rectWeek, nCellFormat);
            if (!m_bStretchedMode)
                pDC->LineTo(nGridLeft - 1, rectWeek.bottom);
        }
        pDC->SelectObject(pOld);
    }
    // nRows above zero ensures that nLastBottom holds a real edge and not its initial -1.
    if (m_bShowTodayButton && nRows > 0 && (m_bStretchedMode || (GetStyle() & WS_POPUP) != 0)) {
        pDC->MoveTo(nGridLeft, nLastBottom);
        pDC->LineTo(nGridRight + 2, nLastBottom);
    }
    // The local pen must be out of the DC before its destructor deletes it.
    pDC->SelectObject(pOldPen);
    pDC->SetTextColor(clrCallerText);
}
