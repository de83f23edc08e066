// The default look of the grid and the report control, the property list
// and the planner views.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <vssym32.h>

#include <algorithm>

namespace {

using zara::look::IsHighContrast;

// Marks a planner colour as "not set". The high byte is 0xFF, which RGB() never produces, so no
// real colour can match it. The grid and property list code uses a different marker, (COLORREF)-1,
// and the two must not be mixed up in comparisons.
const COLORREF kDefaultColor = 0xFF000000;

// Settles the colour of a caption row line. A colour the grid has set itself wins even in high
// contrast; only the marker -1 leads to the system colours.
COLORREF CaptionRowLineColor(COLORREF clrOwn)
{
    if (clrOwn != (COLORREF)-1)
        return clrOwn;
    // In high contrast the lines take the shadow colour instead of the face colour, so that they
    // stand out from a face-coloured row.
    return IsHighContrast() ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnFace;
}

}  // namespace

// ---------------------------------------------------------------- grid

void CZaraVisualManager::OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
    // The frame takes up one pixel on each side, so shrinking by two leaves a one-pixel gap
    // between it and the sign. The rectangle is passed by value, and the caller's copy stays as it
    // was.
    rect.DeflateRect(2, 2);
    zara::look::DrawExpandSign(pDC, rect, bIsOpened, clr);
}

// The fill and both colours belong to the same system window set: the background goes back through
// clrBackground and the text colour as the result, so a caller that uses both gets a matching
// pair.
COLORREF CZaraVisualManager::OnFillPropListDescriptionArea(CDC* pDC, CZaraPropList* /*pList*/, const CRect& rect,
                                                           COLORREF& clrBackground)
{
    pDC->FillRect(rect, &g_globalData.m_brWindow);
    clrBackground = g_globalData.m_clrWindow;
    return g_globalData.m_clrWindowText;
}

void CZaraVisualManager::OnFillPropListGroup(CDC* pDC, CZaraPropList* pList, const CRect& rect)
{
    // The null test comes first, so a missing list counts as one with bar colours and the helper
    // is not asked about it.
    pDC->FillRect(rect, pList == nullptr || zara::look::IsPropListBarColors(pList) ? &g_globalData.m_brBarFace
                                                                          : &g_globalData.m_brBtnFace);
}

// Focus decides the fill and the enabled state decides only the text colour. A disabled list with
// focus therefore still gets the highlight fill, but with grayed text on it.
COLORREF CZaraVisualManager::OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* /*pProp*/,
                                                        const CRect& rect, BOOL bFocused)
{
    const BOOL bEnabled = zara::look::IsPropListEnabled(pList);
    if (bFocused) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        return bEnabled ? g_globalData.m_clrTextHilite : g_globalData.m_clrGrayedText;
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return bEnabled ? g_globalData.m_clrBarText : g_globalData.m_clrGrayedText;
}

COLORREF CZaraVisualManager::GetPropListLineColor(CZaraPropList* /*pList*/)
{
    // -1 is a marker for "no colour given", not a colour to draw with.
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawPropListExpandBox(CDC* pDC, CRect rect, BOOL /*bIsOpened*/, BOOL bDisabled,
                                                 COLORREF /*clrLine*/)
{
    // A true result means that the themed button has been drawn and nothing may be painted over
    // it. Otherwise the ordinary combo button below does the work.
    if (DrawComboDropButtonWinXP(pDC, rect, bDisabled, FALSE, FALSE))
        return;
    const zara::ControlComboButton button;
    OnDrawComboDropButton(pDC, rect, bDisabled, FALSE, FALSE, button.Get());
}

void CZaraVisualManager::OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* /*pProp*/, BOOL /*bLookColors*/,
                                                 BOOL /*bValue*/, BOOL bEnabled, BOOL /*bPressed*/,
                                                 BOOL /*bHighlighted*/)
{
    // The two overloads use opposite flags: this one is told whether the item is enabled, the
    // other whether it is disabled, hence the negation. FALSE and -1 only fill parameters that the
    // other overload ignores.
    OnDrawPropListExpandBox(pDC, rect, FALSE, !bEnabled, (COLORREF)-1);
}

COLORREF CZaraVisualManager::OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors, BOOL bEnabled,
                                                        BOOL bPressed, BOOL bHighlighted)
{
    // The themed route needs both an open theme handle and the drawing function. If either is
    // missing, the classic drawing below takes over. The theme supplies its own face, so
    // bControlBarColors matters only in the classic route.
    if (m_hThemeButton != nullptr && m_pfDrawThemeBackground != nullptr) {
        // These are the push button states of the theme API: 1 normal, 2 hot, 3 pressed, 4
        // disabled. The order of the tests sets the priority, so a button that is both disabled
        // and pressed gives 4.
        const int nState = !bEnabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
        m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_PUSHBUTTON, nState, &rect, nullptr);
        // Set beforehand so that there is a usable text colour even when the theme colour function
        // is not available.
        COLORREF clrText = g_globalData.m_clrBtnText;
        if (m_pfGetThemeColor != nullptr)
            m_pfGetThemeColor(m_hThemeButton, BP_PUSHBUTTON, nState, TMT_TEXTCOLOR, &clrText);
        return clrText;
    }
    pDC->FillRect(rect, bControlBarColors ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    // The border comes after the fill, which covers the whole rectangle and would wipe it out. A
    // disabled button has no border state of its own here; it differs only in its text colour.
    OnDrawButtonBorder(pDC, nullptr, rect,
                       bPressed ? BtnStatePressed : bHighlighted ? BtnStateHighlighted : BtnStateRegular);
    return bEnabled ? g_globalData.m_clrBarText : g_globalData.m_clrGrayedText;
}

// Fills the box and returns the shadow colour from the same family as the fill, bar or button, so
// that what is drawn with it suits the background.
COLORREF CZaraVisualManager::OnDrawPropListExpandBoxEx(CDC* pDC, CZaraPropList* pList, CRect rect,
                                                       BOOL /*bIsOpened*/)
{
    const BOOL bBarColors = zara::look::IsPropListBarColors(pList);
    pDC->FillRect(rect, bBarColors ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    return bBarColors ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
}

COLORREF CZaraVisualManager::OnDrawPropListExpandBoxTheme(CDC* pDC, CZaraPropList* pList, CRect rect)
{
    return OnDrawPropListExpandBoxEx(pDC, pList, rect, FALSE);
}

// Borrows the fill of the expand box and ignores its returned colour, then draws an ellipse with a
// small glyph made of two vertical strokes, one above the other.
void CZaraVisualManager::OnDrawPropListCommandsArea(CDC* pDC, CZaraPropList* pList, CRect rect)
{
    OnDrawPropListExpandBoxEx(pDC, pList, rect, FALSE);
    CRect rectEllipse = rect;
    rectEllipse.DeflateRect(2, 2);
    CZaraDrawManager dm(*pDC);
    dm.DrawEllipse(rectEllipse,
                   zara::look::IsPropListBarColors(pList) ? g_globalData.m_clrBarHilite : g_globalData.m_clrWindow,
                   g_globalData.m_clrHilite);

    COLORREF clrGlyph = GetPropListDisabledTextColor(pList);
    // The disabled text colour of the list may be the marker -1, which must be replaced before it
    // reaches the line drawing.
    if (clrGlyph == (COLORREF)-1)
        clrGlyph = g_globalData.m_clrGrayedText;
    const int x = rectEllipse.CenterPoint().x;
    dm.DrawLine(x, rectEllipse.top + 2, x, rectEllipse.top + 3, clrGlyph);
    // The lower stroke runs from top + 5 to bottom - 4, so it needs room. With an ellipse 16 high
    // it goes from 5 to 12, counted from the top; with one 8 high it would run backwards from 5 to
    // 4, so small ellipses get only the upper stroke.
    if (rectEllipse.Height() > 10)
        dm.DrawLine(x, rectEllipse.top + 5, x, rectEllipse.bottom - 4, clrGlyph);
}

COLORREF CZaraVisualManager::OnFillInactiveCaption(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(rect, g_globalData.m_clrInactiveCaption);
    pDC->Draw3dRect(rect, g_globalData.m_clrInactiveBorder, g_globalData.m_clrInactiveBorder);
    return g_globalData.m_clrInactiveCaptionText;
}

BOOL CZaraVisualManager::IsPlannerTimeBarOwnerDraw()
{
    return FALSE;
}

COLORREF CZaraVisualManager::OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                      BOOL bSelected, BOOL bHighlighted, BOOL bNoFrame,
                                                      BOOL /*bHorz*/)
{
    const COLORREF clrText = bHighlighted ? g_globalData.m_clrTextHilite : g_globalData.m_clrBtnText;
    // In the month view a cell that is neither selected nor highlighted is not painted at all.
    // Whatever is already there stays, and only the text colour is returned.
    if (zara::look::IsPlannerView(pView, zara::PlannerViewMonth) && !bSelected && !bHighlighted)
        return clrText;

    // This inset also makes room for the bottom line, which is drawn at rect.bottom, just below
    // the fill. For a cell of 0,0,100,20 the fill covers rows 1 to 18 and the line lies on row 19,
    // still inside the caller's rectangle.
    rect.DeflateRect(1, 1);
    if (bSelected) {
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
        // The dither goes over the plain face fill, so the order of these two calls matters.
        CZaraToolBarImages::FillDitheredRect(pDC, rect);
    } else if (bHighlighted) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
    } else {
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    }
    // A selected cell always has its bottom line; another one unless its
    // caller asks for none.
    if (bSelected || !bNoFrame)
        pDC->FillSolidRect(rect.left, rect.bottom, rect.Width(), 1,
                           bSelected ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow);
    return clrText;
}

// Draws the header text and, for today, a highlight box behind it that is only as wide as the text
// needs. nAlign is also passed on to DrawText, so its values are those of DT_LEFT (0), DT_CENTER
// (1) and DT_RIGHT (2).
void CZaraVisualManager::OnDrawPlannerHeader(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect,
                                             const CString& strText, int nAlign, BOOL bToday, COLORREF clrText)
{
    if (bToday) {
        CRect rectBox = rect;
        rectBox.DeflateRect(1, 1);
        // The box is four pixels wider than the text but never wider than the space there is. In a
        // header from 0 to 100 with a text of 40, cx is 44: the box runs from 28 to 72 when
        // centred and from 55 to 99 when right aligned.
        const int cx = std::min((int)pDC->GetTextExtent(strText).cx + 4, rectBox.Width());
        if (nAlign == 1)
            rectBox.left += (rectBox.Width() - cx) / 2;
        else if (nAlign == 2)
            rectBox.left = rectBox.right - cx;
        rectBox.right = rectBox.left + cx;
        pDC->FillRect(rectBox, &g_globalData.m_brHilite);
        // Replaces the colour the caller passed in, since that one was not chosen for a highlight
        // background.
        clrText = g_globalData.m_clrTextHilite;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    CRect rectText = rect;
    rectText.DeflateRect(2, 0);
    pDC->DrawText(strText, rectText, (UINT)nAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManager::OnFillPlannerHeader(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                             CZaraAppointment* /*pApp*/, BOOL /*bBackColor*/)
{
    // The pattern brush is made on first use and then kept in the manager for later calls. If the
    // bitmap cannot be created the handle stays null, and the next call tries again.
    if (m_brPlannerTodayFill.GetSafeHandle() == nullptr) {
        // WORD rows are used because CreateBitmap expects each scan line to be aligned to 16 bits,
        // even though a row has only 8 pixels.
        static const WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
        CBitmap bmp;
        if (bmp.CreateBitmap(8, 8, 1, 1, kRows))
            m_brPlannerTodayFill.CreatePatternBrush(&bmp);
    }
    const zara::LookPlannerColors colors = zara::look::PlannerColors(pView);
    COLORREF clrHeader = colors.clrHeader;
    // High contrast overrides even a header colour that the view has set.
    if (clrHeader == kDefaultColor || IsHighContrast())
        clrHeader = m_clrPlannerTodayCaption;

    const int nStyle = colors.nDrawingStyle;
    if (nStyle == 0 || nStyle == 1 || nStyle == 4 || nStyle == 5) {
        const COLORREF clrOldText = pDC->SetTextColor(clrHeader);
        // A monochrome pattern brush takes its two colours from the text and background colours of
        // the DC. One brush can thus serve both cases: today mixes the header colour with white,
        // other days with gray. Both DC colours are put back afterwards.
        const COLORREF clrOldBk = pDC->SetBkColor(bToday ? RGB(255, 255, 255) : RGB(128, 128, 128));
        pDC->FillRect(rect, &m_brPlannerTodayFill);
        pDC->SetTextColor(clrOldText);
        pDC->SetBkColor(clrOldBk);
        return;
    }
    // This tests the view's own colour and not clrHeader, which by now may hold the fallback. A
    // view without a header colour gets the window brush for today instead.
    if (bToday && colors.clrHeader != kDefaultColor && !IsHighContrast()) {
        CBrush br(clrHeader);
        pDC->FillRect(rect, &br);
        return;
    }
    pDC->FillRect(rect, bToday ? &g_globalData.m_brWindow : &g_globalData.m_brBtnFace);
}

// Works out the colours of an appointment. All five pointers must be valid. The first background
// and the text are also input: a value other than kDefaultColor is kept unless a plain selection
// replaces it. The second background and both frames are output only.
void CZaraVisualManager::GetPlannerAppointmentColors(CZaraPlannerView* pView, BOOL bSelected, BOOL bSimple,
                                                     DWORD dwDrawFlags, COLORREF* pclrBack1, COLORREF* pclrBack2,
                                                     COLORREF* pclrFrame1, COLORREF* pclrFrame2, COLORREF* pclrText)
{
    COLORREF& clrBack1 = *pclrBack1;
    COLORREF& clrBack2 = *pclrBack2;
    COLORREF& clrFrame1 = *pclrFrame1;
    COLORREF& clrFrame2 = *pclrFrame2;
    COLORREF& clrText = *pclrText;
    const BOOL bGradient =
        (dwDrawFlags & 0x01) != 0 && g_globalData.m_nBitsPerPixel > 8 && !IsHighContrast();
    const BOOL bDayView = zara::look::IsPlannerView(pView, zara::PlannerViewDay);
    // Flag 0x04 turns off the special selection colours, so such an item gets its colours as if it
    // were not selected, apart from the second frame below.
    const BOOL bSelectedPlain = bSelected && (dwDrawFlags & 0x04) == 0;

    if (bSelectedPlain) {
        if (!bDayView) {
            clrBack1 = g_globalData.m_clrHilite;
            clrText = g_globalData.m_clrTextHilite;
        } else if (!bSimple) {
            clrBack1 = g_globalData.m_clrBtnFace;
            clrText = g_globalData.m_clrBtnText;
        }
    }

    BOOL bDefaultBack = FALSE;
    if (clrBack1 == kDefaultColor) {
        // The view's appointment colour is tried first, then the manager's own; bDefaultBack
        // records that the second was needed. In the other branch a simple item outside the day
        // view keeps the marker, so the caller can get kDefaultColor back in both backgrounds.
        if (bGradient || (dwDrawFlags & 0x20000) != 0) {
            clrBack1 = zara::look::PlannerColors(pView).clrAppointment;
            if (clrBack1 == kDefaultColor) {
                clrBack1 = m_clrPlannerTodayCaption;
                bDefaultBack = TRUE;
            }
        } else if (bDayView || !bSimple) {
            clrBack1 = g_globalData.m_clrWindow;
        }
    }

    // Equal backgrounds mean a flat fill. Only the gradient block below makes them differ.
    clrBack2 = clrBack1;
    if (clrText == kDefaultColor)
        clrText = bDefaultBack && !bGradient ? g_globalData.m_clrBarText : g_globalData.m_clrWindowText;
    clrFrame1 = clrFrame2 = g_globalData.m_clrWindowFrame;

    // Example: an unselected item with flag 0x01 in true colour, no colours passed in and none set
    // in the view. The background is m_clrPlannerTodayCaption, the second one white, the text the
    // window text colour, and both frames are the same mix of the background with black.
    if (bGradient && clrBack1 != kDefaultColor) {
        if (!bSelectedPlain)
            clrBack2 = bDefaultBack ? RGB(255, 255, 255)
                                    : CZaraDrawManager::MixColorsPercent(clrBack1, RGB(255, 255, 255), 25);
        clrFrame1 = CZaraDrawManager::MixColorsPercent(clrBack1, RGB(0, 0, 0), 75);
        // A selected item keeps the window frame colour as its second frame, so its two frame
        // colours can differ.
        if (!bSelected)
            clrFrame2 = clrFrame1;
    }
}

COLORREF CZaraVisualManager::GetPlannerViewBackgroundColor(CZaraPlannerView* pView, CWnd* /*pPlanner*/)
{
    const COLORREF clr = zara::look::PlannerColors(pView).clrBackground;
    return clr == kDefaultColor ? g_globalData.m_clrWindow : clr;
}

COLORREF CZaraVisualManager::GetPlannerHourLineColor(CZaraPlannerView* /*pView*/, BOOL /*bWorkingHours*/,
                                                     BOOL /*bHour*/)
{
    return ClrDefault;
}

COLORREF CZaraVisualManager::GetPlannerSelectionColor(CZaraPlannerView* /*pView*/, CZaraAppointment* /*pApp*/,
                                                      BOOL /*bText*/, BOOL /*bSelected*/)
{
    return m_clrPlannerSelection;
}

COLORREF CZaraVisualManager::OnFillPlannerTimeBar(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect,
                                                  COLORREF* pclrLine)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    // The line colour is optional; callers that do not need it may pass null.
    if (pclrLine != nullptr)
        *pclrLine = g_globalData.m_clrBtnShadow;
    return g_globalData.m_clrBtnText;
}

// FillRect leaves out the right and bottom edges, so the separator line drawn there lies just
// outside the fill. For 0,0,100,20 the fill ends at row 19 and the line is on row 20. The schedule
// view gets its line on the right instead.
void CZaraVisualManager::OnFillPlannerWorkingHours(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brActiveCaption);
    CPen* pOldPen = pDC->SelectObject(&g_globalData.m_penBarShadow);
    if (zara::look::IsPlannerView(pView, zara::PlannerViewSchedule)) {
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    } else {
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
    }
    // The pen is shared through the global data, so it must not stay selected in the caller's DC.
    pDC->SelectObject(pOldPen);
}

void CZaraVisualManager::OnFillPlannerCaptionBar(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

BOOL CZaraVisualManager::IsPlannerFullDayHeaderOwnerDraw()
{
    return FALSE;
}

// The one owner-draw query for the planner here that answers TRUE; the time bar, full-day header
// and header queries answer FALSE.
BOOL CZaraVisualManager::IsPlannerMonthDayCaptionOwnerDraw()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsPlannerHeaderOwnerDraw()
{
    return FALSE;
}

// Despite its name it returns a colour, the same one that OnFillPlannerHeader falls back on.
COLORREF CZaraVisualManager::GetPlannerViewCaptionStyle()
{
    return m_clrPlannerTodayCaption;
}

void CZaraVisualManager::OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    // The border must follow the fill, which would otherwise cover it.
    OnDrawPlannerDayCaptionBorder(pDC, pView, rect);
}

void CZaraVisualManager::OnDrawPlannerDayCaptionBorder(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
}

void CZaraVisualManager::OnFillPlannerTimeLine(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect)
{
    // Filling with a brush leaves the DC's background colour alone, whereas FillSolidRect would
    // change it.
    CBrush br(g_globalData.m_clrBtnShadow);
    pDC->FillRect(rect, &br);
}

// Paints only a selected caption. For any other the background already on the DC remains visible.
void CZaraVisualManager::OnFillPlannerResourceCaption(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect,
                                                      BOOL /*bToday*/, BOOL bSelected)
{
    if (bSelected)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
}

COLORREF CZaraVisualManager::GetPlannerSelectionBorderColor(CZaraPlannerView* /*pView*/)
{
    return g_globalData.m_clrHilite;
}

COLORREF CZaraVisualManager::GetPlannerSeparatorColor(CZaraPlannerView* /*pView*/)
{
    return g_globalData.m_clrWindowFrame;
}

// Paints nothing and ignores both arguments; it only clears the two flags so that no state is left
// over from an earlier item.
void CZaraVisualManager::PreparePlannerBackground(BOOL /*bWorkingArea*/, BOOL /*bSelected*/)
{
    m_bPlannerBackItemToday = FALSE;
    m_bPlannerBackItemSelected = FALSE;
}

void CZaraVisualManager::SetPlannerContext(void* pPlanner)
{
    // The pointer is only stored: it is not checked, and no ownership is taken.
    m_pPlannerContext = pPlanner;
}

void CZaraVisualManager::OnDrawGridSelectionBorderEx(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clr)
{
    OnDrawGridSelectionBorder(pDC, rect, bIsOpened, clr);
}

COLORREF CZaraVisualManager::GetGridTreeLineColor(CZaraGridCtrl* /*pCtrl*/, BOOL /*bSelected*/,
                                                  BOOL /*bPrinting*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillGridSelectAllAreaBackground(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect,
                                                           BOOL /*bPressed*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

void CZaraVisualManager::OnDrawGridSortArrow(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rectArrow,
                                             BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/)
{
    // The three corners form the lower right half of the rectangle, cut along the diagonal from
    // top right to bottom left.
    const POINT pts[3] = {{rectArrow.right, rectArrow.top},
                          {rectArrow.right, rectArrow.bottom},
                          {rectArrow.left, rectArrow.bottom}};
    CRgn rgn;
    rgn.CreatePolygonRgn(pts, 3, WINDING);
    const int nSaved = pDC->SaveDC();  // keeps the caller's own clipping
    // RGN_AND narrows the caller's clipping instead of replacing it. RestoreDC then brings back
    // the old clipping together with the background colour that FillSolidRect changes.
    pDC->SelectClipRgn(&rgn, RGN_AND);
    pDC->FillSolidRect(rectArrow, g_globalData.m_clrBtnShadow);
    pDC->RestoreDC(nSaved);
}

void CZaraVisualManager::OnDrawGridExpandButton(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect, BOOL bIsOpened)
{
    // The themed arrow needs the header theme, the drawing function and Windows 7 or later.
    // Without any one of them a menu glyph is drawn, also pointing up for an open group.
    if (m_hThemeHeader == nullptr || m_pfDrawThemeBackground == nullptr || !g_globalData.m_bIsWin7OrLater) {
        MenuGlyphSet::Draw(pDC, bIsOpened ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge, rect,
                           MenuGlyphSet::StateBlack);
        return;
    }
    // The themed arrow gets a box at least one and a half times as wide as it is high. A box from
    // 0 to 10 with height 12 needs 18: it grows by 8, so left becomes -4 and right 14. Taking
    // right from left keeps the width exact when the growth is odd.
    const int cxWanted = rect.Height() * 3 / 2;
    if (rect.Width() < cxWanted) {
        const int nGrow = cxWanted - rect.Width();
        rect.left -= nGrow / 2;
        rect.right = rect.left + cxWanted;
    }
    m_pfDrawThemeBackground(m_hThemeHeader, pDC->GetSafeHdc(), HP_HEADERSORTARROW, bIsOpened ? 1 : 2, &rect,
                            nullptr);
}

COLORREF CZaraVisualManager::OnFillGridGroupByBoxBackground(CDC* pDC, CRect rect)
{
    CBrush br(g_globalData.m_clrBtnShadow);
    pDC->FillRect(rect, &br);
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager::OnFillGridGroupByBoxTitleBackground(CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    return g_globalData.m_clrBtnShadow;
}

COLORREF CZaraVisualManager::GetGridGroupByBoxLineColor() const
{
    return g_globalData.m_clrBarText;
}

void CZaraVisualManager::OnDrawGridGroupByBoxItemBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    pDC->Draw3dRect(rect, g_globalData.m_clrWindow, g_globalData.m_clrBtnText);
    // The second frame shares the top left corner but ends one pixel earlier, which puts a shadow
    // line just inside the dark one on the right and bottom and gives a raised edge.
    rect.right--;
    rect.bottom--;
    pDC->Draw3dRect(rect, g_globalData.m_clrWindow, g_globalData.m_clrBtnShadow);
}

COLORREF CZaraVisualManager::GetGridLeftOffsetColor(CZaraGridCtrl* pCtrl)
{
    const BOOL bBarColors = zara::look::IsGridBarColors(pCtrl);
    // With 256 colours or fewer a slightly changed face colour may not be shown faithfully, so a
    // plain system shadow colour is used.
    if (g_globalData.m_nBitsPerPixel <= 8)
        return bBarColors ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
    const COLORREF clrFace = bBarColors ? g_globalData.m_clrBarFace : g_globalData.m_clrBtnFace;
    return CZaraDrawManager::AdjustColorChannels(clrFace, 0.94, 0.94, 0.94);
}

COLORREF CZaraVisualManager::GetGridItemsBackgroundColor(CZaraGridCtrl* pCtrl)
{
    COLORREF clr = zara::look::GridBackgroundColor(pCtrl);
    if (clr == (COLORREF)-1)
        clr = g_globalData.m_clrWindow;
    // The slight tint is applied to the grid's own colour as well as to the default, but only
    // above 8 bits per pixel; otherwise the colour is returned unchanged.
    if (g_globalData.m_nBitsPerPixel > 8)
        clr = CZaraDrawManager::AdjustColorChannels(clr, 0.97, 0.97, 0.97);
    return clr;
}

void CZaraVisualManager::OnFillGridGroupRowBackground(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brWindow);
}

// A grayed grid decides first, whatever the selection. A selected row then depends on focus:
// highlight text with it, the link colour without it.
COLORREF CZaraVisualManager::GetGridGroupRowTextColor(CZaraGridCtrl* pCtrl, BOOL bSelected)
{
    if (zara::look::IsGridGrayed(pCtrl))
        return zara::look::IsGridBarColors(pCtrl) ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
    if (!bSelected)
        return g_globalData.m_clrWindowText;
    return zara::look::IsGridFocused(pCtrl) ? g_globalData.m_clrTextHilite : g_globalData.m_clrLinkText;
}

BOOL CZaraVisualManager::IsGridGroupUnderline() const
{
    return TRUE;
}

void CZaraVisualManager::OnDrawGridGroupUnderline(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    // FillSolidRect leaves its colour behind as the DC's background colour, which would affect
    // text drawn later, so the old one is saved and restored.
    const COLORREF clrOldBk = pDC->GetBkColor();
    pDC->FillSolidRect(rect,
                       zara::look::IsGridBarColors(pCtrl) ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow);
    pDC->SetBkColor(clrOldBk);
}

COLORREF CZaraVisualManager::OnFillGridRowBackground(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected)
{
    if (zara::look::IsGridFocused(pCtrl))
        pDC->FillRect(rect, &g_globalData.m_brHilite);
    else
        pDC->FillRect(rect, zara::look::IsGridBarColors(pCtrl) ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    return GetGridGroupRowTextColor(pCtrl, bSelected);
}

// Returns the text colour, or -1 when it sets none. The active item is tested first, so it gets
// the window background even when it is selected. An unselected item outside the sorted column is
// not painted at all.
COLORREF CZaraVisualManager::OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                            BOOL bActiveItem, BOOL bSortedColumn)
{
    if (bActiveItem) {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        return (COLORREF)-1;
    }
    if (!bSelected) {
        if (bSortedColumn) {
            CBrush br(zara::look::GridSortedColumnColor(pCtrl));
            pDC->FillRect(rect, &br);
        }
        return (COLORREF)-1;
    }
    if (zara::look::IsGridFocused(pCtrl)) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        return g_globalData.m_clrTextHilite;
    }
    if (zara::look::IsGridBarColors(pCtrl)) {
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
        return g_globalData.m_clrBarText;
    }
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    return g_globalData.m_clrBtnText;
}

void CZaraVisualManager::OnDrawGridItemFocusRect(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect, BOOL bFocused,
                                                 BOOL /*bSelected*/)
{
    rect.DeflateRect(1, 1);
    if (bFocused)
        pDC->Draw3dRect(rect, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnDkShadow);
}

void CZaraVisualManager::OnDrawGridDataBarBorder(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    const COLORREF clr = g_globalData.m_clrBtnDkShadow;
    pDC->Draw3dRect(rect, clr, clr);
    // A second frame one pixel further in, in the same colour, makes the border two pixels thick.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, clr, clr);
}

COLORREF CZaraVisualManager::OnFillGridCaptionRow(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect)
{
    pDC->FillRect(rect, GetGridCaptionRowBrush(pCtrl));
    // Both start as the marker, so a line colour that the grid does not supply ends up with the
    // default from CaptionRowLineColor.
    COLORREF clrVert = (COLORREF)-1;
    COLORREF clrHorz = (COLORREF)-1;
    zara::look::GridCaptionLineColors(pCtrl, clrVert, clrHorz);
    clrVert = CaptionRowLineColor(clrVert);
    clrHorz = CaptionRowLineColor(clrHorz);
    // The vertical line owns the right column and the horizontal ones stop a pixel short of it. In
    // 0,0,100,20 the vertical line is at x = 99, and the horizontal lines cover x from 0 to 98 on
    // rows 0 and 19, so differing colours do not overlap at the corners.
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrVert);
    pDC->FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, clrHorz);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width() - 1, 1, clrHorz);
    return g_globalData.m_clrBarText;
}

void CZaraVisualManager::OnDrawGridItemColorBox(CZaraGridCtrl* /*pCtrl*/, CDC* pDC, CRect rect)
{
    // Either a dark window colour or a dark theme is enough to select the darker pair of blues.
    const BOOL bDark = CZaraDrawManager::IsDarkColor(g_globalData.m_clrWindow) || IsDarkTheme();
    pDC->FillSolidRect(rect, bDark ? RGB(20, 75, 175) : RGB(205, 221, 249));
    const COLORREF clrFrame = bDark ? RGB(76, 131, 233) : RGB(156, 187, 243);
    pDC->Draw3dRect(rect, clrFrame, clrFrame);
}

// Fixed colours that follow neither the system colours nor the theme.
void CZaraVisualManager::GetGridDataBarColors(CZaraGridCtrl* /*pCtrl*/, COLORREF& clrNegative,
                                              COLORREF& clrNeutral, COLORREF& clrPositive)
{
    clrNegative = RGB(250, 149, 150);
    clrNeutral = RGB(255, 235, 132);
    clrPositive = RGB(99, 190, 123);
}

COLORREF CZaraVisualManager::GetGridHorzLineColor(CZaraGridCtrl* /*pCtrl*/)
{
    return g_globalData.m_clrBarDkShadow;
}

COLORREF CZaraVisualManager::GetGridVertLineColor(CZaraGridCtrl* /*pCtrl*/)
{
    // High contrast uses the text colour, which has to be readable on the window background, so
    // the lines stay visible too.
    return IsHighContrast() ? g_globalData.m_clrWindowText : g_globalData.m_clrBarShadow;
}

BOOL CZaraVisualManager::OnSetGridColorTheme(CZaraGridCtrl* /*pCtrl*/, ZaraGridColorData& /*theme*/)
{
    // Reports success without changing the theme data.
    return TRUE;
}

COLORREF CZaraVisualManager::OnDrawGridColumnChooserItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect,
                                                         BOOL bSelected)
{
    OnDrawGridGroupByBoxItemBorder(pCtrl, pDC, rect);
    if (!bSelected)
        return (COLORREF)-1;
    // The item border is already drawn. The highlight starts one pixel inside it, covering the
    // inner shadow line and leaving the outer frame visible.
    rect.DeflateRect(1, 1);
    pDC->FillRect(rect, &g_globalData.m_brHilite);
    return g_globalData.m_clrTextHilite;
}

BOOL CZaraVisualManager::IsGridColumnChooserThemed() const
{
    return FALSE;
}

// An unselected row is not painted and only gets its text colour: the group colour for a group, -1
// for the rest. Once a row is selected, bGroup no longer matters.
COLORREF CZaraVisualManager::OnFillReportCtrlRowBackground(CZaraReportCtrl* pReport, CDC* pDC, CRect rect,
                                                           BOOL bSelected, BOOL bGroup)
{
    // Focus and the choice of bar colours are read from the grid that belongs to the report.
    CZaraGridCtrl* pCtrl = zara::look::ReportGrid(pReport);
    if (!bSelected)
        return bGroup ? m_clrReportGroupText : (COLORREF)-1;
    if (zara::look::IsGridFocused(pCtrl)) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        return g_globalData.m_clrTextHilite;
    }
    pDC->FillRect(rect, zara::look::IsGridBarColors(pCtrl) ? &g_globalData.m_brBarFace : &g_globalData.m_brBtnFace);
    return m_clrReportGroupText;
}
