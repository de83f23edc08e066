// Defaults of the grid's header and background parts, the tasks pane
// background, and of the Gantt chart, breadcrumb bar and property list
// colours.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManagerXP.h"
#include "ZaraLookGanttBreadcrumb.h"
#include "ZaraLookQueries.h"

namespace {

// Paints the plain versions of grid headers, filter bars, property lists, the tasks pane, Gantt
// charts and breadcrumb bars, taking colours and brushes from g_globalData and a few from the
// system. Row headers and the select-all corner forward to the column header methods, so a change
// there reaches them as well. Gantt charts and filter bars share one shade table: the colour
// getters fill it, and the row fill reads its entries back. Breadcrumb parts are painted in two
// steps, a highlight and then text or a glyph, and both steps judge the state by the same
// constants so that the two stay readable together.
const UINT kBreadcrumbSelected = 1;
const UINT kBreadcrumbHot = 64;
const UINT kBreadcrumbOtherPartHot = 2048;
// Asks a breadcrumb window for its background colour (-1: none).
const UINT kBreadcrumbGetBkColor = 0x240F;

// The states are compared as whole values, not tested as bits: 64 is active, but a combination
// such as 64 + 1 = 65 is not.
BOOL IsBreadcrumbActiveState(UINT uState)
{
    return uState == kBreadcrumbSelected || uState == kBreadcrumbHot || uState == kBreadcrumbOtherPartHot;
}

// The twelve shades of a base colour as the default look gives them to a
// Gantt chart and to a grid's filter bar.
COLORREF MakeChartShades(ZaraGanttChartColors& colors, COLORREF clrBase, COLORREF clrMenuShadow)
{
    // 0xFF000000 has its top byte set, which RGB() never yields, so it can stand for "no base
    // colour" while real black, 0, remains usable as a base.
    if (clrBase == 0xFF000000)
        clrBase = g_globalData.m_clrWindow;
    // The looks' shade maker: the shades it leaves (the day-off fill among
    // them) are the base colour's.
    zara::MakeColorShades(clrBase, colors);
    // These entries are set after the shade maker has run so that they replace its results. Of the
    // indices 0 to 11, only 2, 4 and 8 keep what was derived from the base colour.
    colors.clr[0] = g_globalData.m_clrWindow;
    colors.clr[1] = g_globalData.m_clrWindow;
    colors.clr[3] = RGB(0, 0, 255);
    colors.clr[5] = RGB(0, 255, 0);
    colors.clr[6] = g_globalData.m_clrBarShadow;
    colors.clr[7] = g_globalData.m_clrBarLight;
    colors.clr[9] = clrMenuShadow;
    colors.clr[10] = g_globalData.m_clrHilite;
    colors.clr[11] = g_globalData.m_clrHilite;
    return g_globalData.m_clrHilite;
}

// A raised cell of the bar face: a Gantt chart's header cell, a filter bar.
void FillRaisedCell(CDC* pDC, const CRect& rect)
{
    // The fill covers the whole rectangle, including the one-pixel edge, so the edge has to be
    // drawn after it.
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow);
}

// A colour passed by the caller wins in every state. Only with -1 does the state decide, and the
// active states then take the highlight text colour, which pairs with the default fill of
// FillHighlighted.
COLORREF BreadcrumbGlyphColor(COLORREF clr, UINT uState)
{
    if (clr != (COLORREF)-1)
        return clr;
    return ::GetSysColor(IsBreadcrumbActiveState(uState) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void FillHighlighted(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->FillSolidRect(rect, clr == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHT) : clr);
}

// A left chevron three pixels high on each side of its point.
void DrawSmallLeftChevron(CDC* pDC, int x, int y)
{
    // The last point lies one step too far because a one-pixel Polyline leaves its end pixel out.
    // For x = 10, y = 10 the line runs from (10, 8) to (8, 10) and stops at (10, 12), so both arms
    // end in the same column.
    const POINT pts[3] = {{x, y - 2}, {x - 2, y}, {x + 1, y + 3}};
    pDC->Polyline(pts, 3);
}

}  // namespace

BOOL CZaraVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rectWorkArea, &g_globalData.m_brWindow);
    return TRUE;
}

// Asks the same query as GetPropListGroupTextColor, so a group's face and its text come from the
// same family, bar or button. Changing one test alone would mix the two.
COLORREF CZaraVisualManager::GetPropListGroupColor(CZaraPropList* pList)
{
    return zara::look::IsPropListBarColors(pList) ? g_globalData.m_clrBarFace : g_globalData.m_clrBtnFace;
}

COLORREF CZaraVisualManager::GetPropListGroupTextColor(CZaraPropList* pList)
{
    return zara::look::IsPropListBarColors(pList) ? g_globalData.m_clrBarDkShadow : g_globalData.m_clrBtnDkShadow;
}

COLORREF CZaraVisualManager::GetPropListDisabledTextColor(CZaraPropList* /*pList*/)
{
    return g_globalData.m_clrGrayedText;
}

COLORREF CZaraVisualManager::GetPropListCommandTextColor(CZaraPropList* /*pList*/)
{
    return g_globalData.m_clrLinkText;
}

// The window colour, whatever a look does with its panes: a grid without
// colours of its own writes its rows in the window text colour.
BOOL CZaraVisualManager::OnFillGridBackground(CDC* pDC, CRect rect)
{
    // Unlike the header fills, this reports TRUE even without a DC; only the painting is skipped.
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
    return TRUE;
}

BOOL CZaraVisualManager::OnFillGridHeaderBackground(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    return TRUE;
}

// The pressed flag is ignored, so a pressed header cell keeps the raised border. Row headers and
// the select-all corner inherit this.
BOOL CZaraVisualManager::OnDrawGridHeaderItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                    BOOL /*bPressed*/)
{
    if (pDC == nullptr)
        return FALSE;
    pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow);
    return TRUE;
}

BOOL CZaraVisualManager::OnFillGridRowHeaderBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    return OnFillGridHeaderBackground(pCtrl, pDC, rect);
}

BOOL CZaraVisualManager::OnDrawGridRowHeaderItemBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

BOOL CZaraVisualManager::OnDrawGridSelectAllAreaBorder(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bPressed)
{
    return OnDrawGridHeaderItemBorder(pCtrl, pDC, rect, bPressed);
}

COLORREF CZaraVisualManager::GetGridLightColor()
{
    return g_globalData.m_clrBtnLight;
}

// The chart is not consulted: the result depends on the base colour, the global colours and
// m_clrMenuShadowBase, which becomes entry 9. The return value is the highlight colour, the same
// as entries 10 and 11.
COLORREF CZaraVisualManager::GetGanttChartColors(CZaraGanttChart* /*pChart*/, ZaraGanttChartColors& colors,
                                                 COLORREF clrBase)
{
    return MakeChartShades(colors, clrBase, m_clrMenuShadowBase);
}

// Uses the Gantt chart's helper, so ZaraGridFilterBarColors must stay usable as a
// ZaraGanttChartColors reference, and a new shade rule there applies to both.
COLORREF CZaraVisualManager::GetGridFilterBarColors(CZaraGridCtrl* /*pGrid*/, ZaraGridFilterBarColors& colors,
                                                    COLORREF clrBase)
{
    return MakeChartShades(colors, clrBase, m_clrMenuShadowBase);
}

// The Gantt fills use pDC without testing it, so callers must pass a real DC, whereas the grid
// methods accept null.
BOOL CZaraVisualManager::OnFillGanttChartArea(CZaraGanttChart* /*pChart*/, CDC* pDC, CRect rect, COLORREF clrFill)
{
    pDC->FillSolidRect(rect, clrFill);
    return TRUE;
}

BOOL CZaraVisualManager::OnFillGanttRowCell(CZaraGanttChart* /*pChart*/, CDC* pDC, CZaraGanttItem* /*pItem*/,
                                            CRect rect, const ZaraGanttChartColors& colors, BOOL bDayOff)
{
    // Entry 2 follows the base colour, while entry 1 is the window colour. Working days therefore
    // look the same whatever base was chosen.
    pDC->FillSolidRect(rect, bDayOff ? colors.clr[2] : colors.clr[1]);
    return TRUE;
}

BOOL CZaraVisualManager::OnDrawGanttHeaderCell(CZaraGanttChart* /*pChart*/, CDC* pDC, CRect rect,
                                               const ZaraGanttHeaderCell& /*cell*/)
{
    FillRaisedCell(pDC, rect);
    return TRUE;
}

BOOL CZaraVisualManager::OnFillGridFilterBar(CZaraGridCtrl* /*pGrid*/, CDC* pDC, CRect rect, BOOL /*bBottomBorder*/)
{
    if (pDC == nullptr)
        return FALSE;
    FillRaisedCell(pDC, rect);
    return TRUE;
}

void CZaraVisualManager::OnDrawGanttHeaderText(CWnd* pChart, CDC* pDC, const ZaraGanttHeaderCell& cell,
                                               const CString& strText, BOOL bHighlighted)
{
    // Insets the cell so that text keeps off its edges: a cell of (0, 0, 100, 20) leaves (1, 2,
    // 98, 18).
    CRect rectText(cell.rectCell.left + 1, cell.rectCell.top + 2, cell.rectCell.right - 2, cell.rectCell.bottom - 2);
    // The text rectangle is replaced by its visible part, so centred text is centred in what can
    // be seen of the cell. With nothing visible the method leaves before it touches the DC.
    if (!rectText.IntersectRect(rectText, cell.rectClip))
        return;

    // WM_GETFONT yields null for a window that uses the system font. That case and a missing
    // window both end at the look's regular font.
    HFONT hFont = nullptr;
    if (pChart != nullptr && pChart->GetSafeHwnd() != nullptr)
        hFont = (HFONT)pChart->SendMessage(WM_GETFONT);
    if (hFont == nullptr)
        hFont = (HFONT)g_globalData.m_fontRegular.GetSafeHandle();
    const HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), hFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetGanttHeaderTextColor(bHighlighted));
    // DT_VCENTER works only together with DT_SINGLELINE, which has to come from cell.uiTextFormat.
    // DT_NOPREFIX keeps an ampersand in the text visible.
    pDC->DrawText(strText, rectText, cell.uiTextFormat | DT_NOPREFIX | DT_VCENTER);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

COLORREF CZaraVisualManager::GetGanttHeaderTextColor(BOOL bHighlighted)
{
    return bHighlighted ? g_globalData.m_clrLinkText : g_globalData.m_clrBarText;
}

// The progress value is not used: the whole bar gets one colour.
BOOL CZaraVisualManager::OnFillGanttBar(CZaraGanttChart* /*pChart*/, CDC* pDC, CRect rect, COLORREF clrFill,
                                        double /*dProgress*/)
{
    pDC->FillSolidRect(rect, clrFill);
    return TRUE;
}

// Fills with the control's own background if it names one, and returns the colour for text, not
// the one it filled with.
COLORREF CZaraVisualManager::OnFillBreadcrumbBackground(CDC* pDC, CWnd* pControl, CRect rect)
{
    COLORREF clrBack = (COLORREF)-1;
    // The answer is taken as a colour as it stands. Only -1 selects the window brush; 0 counts as
    // black.
    if (pControl != nullptr && pControl->GetSafeHwnd() != nullptr)
        clrBack = (COLORREF)pControl->SendMessage(kBreadcrumbGetBkColor, 0, 0);
    if (clrBack == (COLORREF)-1)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
    else
        pDC->FillSolidRect(rect, clrBack);
    // Without a live window the bar counts as enabled, which gives the normal text colour.
    const BOOL bEnabled = pControl == nullptr || pControl->GetSafeHwnd() == nullptr || pControl->IsWindowEnabled();
    return bEnabled ? g_globalData.m_clrWindowText : g_globalData.m_clrGrayedText;
}

void CZaraVisualManager::OnFillBreadcrumbItem(CDC* pDC, CWnd* /*pControl*/, ZaraBreadcrumbItem* /*pItem*/, CRect rect,
                                              UINT uState, COLORREF clr)
{
    if (!IsBreadcrumbActiveState(uState))
        return;
    // Keeps the bottom pixel row out of the highlight.
    rect.bottom--;
    FillHighlighted(pDC, rect, clr);
}

int CZaraVisualManager::OnDrawBreadcrumbItemText(CDC* pDC, CWnd* pControl, ZaraBreadcrumbItem* pItem, CRect rect,
                                                 UINT uState, COLORREF clr)
{
    rect.DeflateRect(2, 0);
    // The text is centred, so moving an edge shifts it by half: in a box 20 pixels high, top += 2
    // moves the centre from 10 to 11. This gives the pressed effect.
    if (uState == kBreadcrumbSelected) {
        rect.left++;
        rect.top += 2;
    }
    COLORREF clrText;
    // Being disabled outranks both the caller's colour and the state.
    if (pControl != nullptr && pControl->GetSafeHwnd() != nullptr && !pControl->IsWindowEnabled())
        clrText = g_globalData.m_clrGrayedText;
    else
        clrText = BreadcrumbGlyphColor(clr, uState);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nResult = pDC->DrawText(pItem != nullptr ? pItem->strText : CString(), rect,
                                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    return nResult;
}

void CZaraVisualManager::OnFillBreadcrumbArrow(CDC* pDC, CWnd* /*pControl*/, ZaraBreadcrumbItem* /*pItem*/, CRect rect,
                                               UINT uState, COLORREF clr)
{
    if (!IsBreadcrumbActiveState(uState))
        return;
    // Leaves the first pixel column of the arrow part unfilled.
    rect.left++;
    FillHighlighted(pDC, rect, clr);
}

void CZaraVisualManager::OnDrawBreadcrumbArrow(CDC* pDC, CWnd* /*pControl*/, ZaraBreadcrumbItem* /*pItem*/, CRect rect,
                                               UINT uState, COLORREF clr)
{
    const int x = (rect.left + rect.right) / 2 + 1;
    const int y = (rect.top + rect.bottom) / 2;
    const int s = ::DpiScaleValue(3);
    POINT pts[3];
    // Selected points down, other states point right. With s = 3, x = 9 and y = 10 the corners are
    // (6, 10), (12, 10), (9, 13) when selected and (7, 7), (7, 13), (10, 10) otherwise.
    if (uState == kBreadcrumbSelected) {
        pts[0] = {x - s, y};
        pts[1] = {x + s, y};
        pts[2] = {x, y + s};
    } else {
        pts[0] = {x - s + 1, y - s};
        pts[1] = {x - s + 1, y + s};
        pts[2] = {x + 1, y};
    }
    const COLORREF clrGlyph = BreadcrumbGlyphColor(clr, uState);
    // Polygon outlines with the pen and fills with the brush, so both need the glyph colour. Both
    // are deselected below before their destructors delete them.
    CPen pen(PS_SOLID, 1, clrGlyph);
    CBrush br(clrGlyph);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    pDC->Polygon(pts, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManager::OnFillBreadcrumbOverflowButton(CDC* pDC, CWnd* /*pControl*/, CRect rect, UINT uState,
                                                        COLORREF clr)
{
    // Tested without the shared helper: kBreadcrumbOtherPartHot does not fill this button.
    if (uState == kBreadcrumbHot || uState == kBreadcrumbSelected)
        FillHighlighted(pDC, rect, clr);
}

void CZaraVisualManager::OnDrawBreadcrumbOverflowGlyph(CDC* pDC, CWnd* /*pControl*/, CRect rect, UINT uState,
                                                       COLORREF clr)
{
    int x = (rect.left + rect.right) / 2;
    int y = (rect.top + rect.bottom) / 2;
    if (uState == kBreadcrumbSelected) {
        x++;
        y++;
    }
    CPen pen(PS_SOLID, 1, BreadcrumbGlyphColor(clr, uState));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Offsets -2 and -1 make one chevron two pixels thick and 2 and 3 make the second, which gives
    // a double chevron.
    for (const int dx : {-2, -1, 2, 3})
        DrawSmallLeftChevron(pDC, x + dx, y);
    pDC->SelectObject(pOldPen);
}
