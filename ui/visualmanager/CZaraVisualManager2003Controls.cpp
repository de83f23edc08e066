// The gradient look's controls: header items and sort arrows, check boxes
// and radio buttons, control borders and expand boxes through the Windows
// theme where one is open, the calculator, the calendar and caption colours.

#include "CZaraVisualManager2003.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolTipParams.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "CZaraWinUITilesColors.h"

#include <vssym32.h>

namespace look_2003_controls {

// Draw3dRect takes one colour for the top and left edges and another for the bottom and right.
// Passing the same colour twice gives a flat one-pixel frame just inside rect.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

}  // namespace look_2003_controls

// Three sources are tried in order: the theme's header part, the base look for a header control
// that does not report itself as styled, and this look's own brushes. A null pCtrl counts as
// styled, so without a theme it is drawn with the brushes.
void CZaraVisualManager2003::OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                    BOOL bIsHighlighted)
{
    if (pDC == nullptr)
        return;
    // Pressed is tested before highlighted, so an item that is both gets state 3. A false result
    // from DrawThemePart falls through to the code below instead of returning, which keeps the
    // item from being left undrawn.
    if (m_hThemeHeader != nullptr &&
        DrawThemePart(m_hThemeHeader, pDC, 1, bIsPressed ? 3 : bIsHighlighted ? 2 : 1, rect))
        return;
    const BOOL bLookStyled =
        pCtrl == nullptr || zara::look::Ask(zara::LookControls().pfnIsHeaderBarStyled, FALSE, pCtrl);
    if (!bLookStyled) {
        CZaraVisualManager::OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
        return;
    }
    if (bIsPressed || bIsHighlighted) {
        OnFillHighlightedArea(pDC, rect, bIsPressed ? &m_brHighlightDn : &m_brHighlight, nullptr);
        look_2003_controls::Frame(pDC, rect, m_clrMenuItemBorder);
    } else {
        pDC->FillRect(rect, &m_brBarBackground);
        look_2003_controls::Frame(pDC, rect, g_globalData.m_clrBarShadow);
    }
}

void CZaraVisualManager2003::OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    if (pDC == nullptr)
        return;
    // The theme's arrow needs all three: full colour, an open header theme and the Windows 7 flag.
    // Otherwise, or when DrawThemePart returns false, the base look draws the arrow.
    if (!IsLowColor() && m_hThemeHeader != nullptr && g_globalData.m_bIsWin7OrLater) {
        CRect rectArrow = rect;
        // Widens a narrow arrow area on a copy, because rect is the caller's own and the base look
        // must still get it unchanged. An area 10 wide and 12 high is below 3 * 12 / 2 = 18, so 9
        // pixels are added at each side and it becomes 28 wide.
        if (rectArrow.Width() < 3 * rectArrow.Height() / 2)
            rectArrow.InflateRect(3 * rectArrow.Height() / 4, 0);
        if (DrawThemePart(m_hThemeHeader, pDC, 4, bIsUp ? 1 : 2, rectArrow))
            return;
    }
    CZaraVisualManager::OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
}

void CZaraVisualManager2003::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                              BOOL bEnabled)
{
    // Returns for two separate reasons: there is nothing to draw on, or DrawCheckBox has already
    // drawn the box. Mind the argument order: DrawCheckBox takes highlighted, state, enabled,
    // pressed, while the base method takes state, highlighted, pressed, enabled. The types convert
    // silently, so the compiler would not report a swap.
    if (pDC == nullptr || (!IsLowColor() && DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed)))
        return;
    CZaraVisualManager::OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}

void CZaraVisualManager2003::OnDrawRadioButton(CDC* pDC, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed,
                                               BOOL bEnabled)
{
    // Works as in OnDrawCheckBoxEx, with bOn in the place of the state. Here too the helper and
    // the base method order their flags differently.
    if (pDC == nullptr || (!IsLowColor() && DrawRadioButton(pDC, rect, bHighlighted, bOn, bEnabled, bPressed)))
        return;
    CZaraVisualManager::OnDrawRadioButton(pDC, rect, bOn, bHighlighted, bPressed, bEnabled);
}

void CZaraVisualManager2003::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    if (pDC == nullptr)
        return;
    COLORREF clrBorder = (COLORREF)-1;
    // Only the border colour comes from the combo box theme; the lines are drawn here. The checks
    // run left to right, so the function pointer is called only when it and the theme handle are
    // set. A result other than S_OK leaves the border to the base look.
    if (!IsLowColor() && m_hThemeComboBox != nullptr && m_pfGetThemeColor != nullptr &&
        m_pfGetThemeColor(m_hThemeComboBox, 5, 0, TMT_BORDERCOLOR, &clrBorder) == S_OK) {
        CRect rectInner = rect;
        rectInner.DeflateRect(1, 1);
        // Plain GDI drawing does not maintain the alpha channel that a glass surface is composed
        // with, so on glass both frames go through CZaraDrawManager. The result is the same pair
        // either way: the theme's border outside and a window-coloured frame one pixel further in.
        if (bDrawOnGlass) {
            CZaraDrawManager dm(*pDC);
            dm.DrawRect(rect, (COLORREF)-1, clrBorder);
            dm.DrawRect(rectInner, (COLORREF)-1, g_globalData.m_clrWindow);
        } else {
            look_2003_controls::Frame(pDC, rect, clrBorder);
            look_2003_controls::Frame(pDC, rectInner, g_globalData.m_clrWindow);
        }
        return;
    }
    CZaraVisualManager::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
}

void CZaraVisualManager2003::OnDrawGridSelectionBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine)
{
    if (pDC == nullptr)
        return;
    // The theme draws the box in its own colours, so clrLine matters only when the call reaches
    // the base look. OnDrawTasksGroupCaption also calls this method, for the expand box of a tool
    // box caption, and OnDrawGridSelectionBorderEx does so in low colour.
    if (!IsLowColor() && m_hThemeTree != nullptr && DrawThemePart(m_hThemeTree, pDC, 2, bIsOpened ? 2 : 1, rect))
        return;
    CZaraVisualManager::OnDrawGridSelectionBorder(pDC, rect, bIsOpened, clrLine);
}

BOOL CZaraVisualManager2003::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                                    ButtonState state)
{
    if (pDC == nullptr)
        return FALSE;
    if (IsLowColor())
        return CZaraVisualManagerXP::OnFillCalculatorButton(pDC, rect, pCalculator, state);
    // The pressed and highlighted states are settled before the calculator is asked about its
    // dialog. A button in a plain dialog therefore still lights up in this look's colours and
    // takes the system colours only while idle.
    if (state == BtnStatePressed)
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
    else if (state == BtnStateHighlighted)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    else if (pCalculator != nullptr &&
             zara::look::Ask(zara::LookControls().pfnIsCalculatorPlainDialog, FALSE, pCalculator)) {
        // In a dialog of its own colours: the system's button colours.
        CZaraDrawManager(*pDC).FillGradient(rect, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNHIGHLIGHT),
                                            TRUE);
        look_2003_controls::Frame(pDC, rect, ::GetSysColor(COLOR_BTNSHADOW));
        // Returning here keeps the toolbar-coloured frame below from being drawn over the system
        // shadow frame.
        return TRUE;
    } else
        CZaraDrawManager(*pDC).FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
    look_2003_controls::Frame(pDC, rect, m_clrToolbarDark);
    return TRUE;
}

BOOL CZaraVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& strText, BOOL bIsMem,
                                                     CZaraCalculator* pCalculator)
{
    if (pDC == nullptr)
        return FALSE;
    if (IsLowColor())
        return CZaraVisualManagerXP::OnDrawCalculatorDisplay(pDC, rect, strText, bIsMem, pCalculator);
    // Only the background and the frame are painted here. The text and the memory flag are not
    // used on this path; they are passed on only when low colour hands the whole call to the XP
    // look.
    pDC->FillRect(rect, &g_globalData.m_brWindow);
    look_2003_controls::Frame(pDC, rect, m_clrToolbarDark);
    return TRUE;
}

void CZaraVisualManager2003::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    if (IsLowColor()) {
        CZaraVisualManagerXP::GetCalendarColors(pCalendar, colors);
        return;
    }
    // Entries are written by index, and those not written keep what the caller passed in. On this
    // path entry 7 is not touched, and entry 5 is set only for a calendar that reports itself as
    // styled.
    colors.clr[0] = m_clrDockGradientStart;
    colors.clr[1] = g_globalData.m_clrBarText;
    if (m_bLunaScheme)
        colors.clr[2] = RGB(251, 230, 148);
    else
        colors.clr[2] = m_clrMenuItemHighlight != (COLORREF)-1 ? m_clrMenuItemHighlight : m_clrHighlight;
    colors.clr[3] = g_globalData.m_clrBarText;
    colors.clr[4] = RGB(187, 85, 3);
    if (pCalendar != nullptr && zara::look::Ask(zara::LookControls().pfnIsCalendarBarStyled, FALSE, pCalendar)) {
        colors.clr[5] = g_globalData.m_clrBarFace;
        colors.clr[6] = g_globalData.m_clrBarText;
        colors.clr[8] = m_clrSeparator;
    }
    // This has to come last, because it overwrites text and separator entries set above. The
    // window handle is checked first, since IsWindowEnabled needs a live window.
    if (pCalendar != nullptr && pCalendar->GetSafeHwnd() != nullptr && !pCalendar->IsWindowEnabled()) {
        colors.clr[1] = colors.clr[3] = colors.clr[6] = ::GetSysColor(COLOR_GRAYTEXT);
        colors.clr[8] = ::GetSysColor(COLOR_3DLIGHT);
    }
}

COLORREF CZaraVisualManager2003::GetActiveCaptionGradientColor(BOOL bActive)
{
    if (IsLowColor())
        return CZaraVisualManager::GetActiveCaptionGradientColor(bActive);
    return bActive ? m_clrPressedBottom : m_clrHotBottom;
}

COLORREF CZaraVisualManager2003::GetPropListGroupColor(CZaraPropList* pList)
{
    // Names CZaraVisualManager directly, at full and low colour alike, so the call does not go
    // through the XP look.
    return CZaraVisualManager::GetPropListGroupColor(pList);
}

COLORREF CZaraVisualManager2003::GetPropListGroupTextColor(CZaraPropList* pList)
{
    return CZaraVisualManager::GetPropListGroupTextColor(pList);
}

BOOL CZaraVisualManager2003::GetToolTipParams(CZaraToolTipParams& params, CWnd* pOwner)
{
    if (IsLowColor())
        return CZaraVisualManager::GetToolTipParams(params, pOwner);
    // Starting from a freshly constructed object clears whatever the caller had in params. Fields
    // not set below keep the constructor's values.
    params = CZaraToolTipParams();
    params.m_bRoundedCorners = TRUE;
    params.m_bDrawIcon = TRUE;
    params.m_bDrawDescription = TRUE;
    params.m_bBallonTooltip = FALSE;
    // Two fill colours make the gradient.
    params.m_clrFill = g_globalData.m_clrBarHilite;
    params.m_clrFillGradient = g_globalData.m_clrBarFace;
    params.m_clrText = g_globalData.m_clrBarText;
    params.m_clrBorder = g_globalData.m_clrBarShadow;
    return TRUE;
}

// ---- edit browse buttons, tiles and the property list's selection

BOOL CZaraVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state,
                                                COLORREF& clrText)
{
    // A null pDC goes to the XP look as well, which then decides the return value. That is also
    // the only path on which clrText is handed on; the paths below leave it as the caller set it.
    if (pDC == nullptr || IsLowColor())
        return CZaraVisualManagerXP::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    CWnd* pEditWnd = zara::look::EditWnd(pEdit);
    if (pEdit != nullptr && !zara::look::IsEditBrowseBoxed(pEdit) && m_hThemeButton != nullptr) {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        // The order of the tests sets the priority: disabled beats pressed, and pressed beats
        // highlighted.
        const int nState = zara::look::IsDisabledWindow(pEditWnd) ? 4
                           : state == BtnStatePressed             ? 3
                           : state == BtnStateHighlighted         ? 2
                                                                  : 1;
        DrawThemePart(m_hThemeButton, pDC, BP_PUSHBUTTON, nState, rect);
        return TRUE;
    }
    // Moves the top, right and bottom edges out by one pixel while the left edge stays. rect is a
    // copy, so the caller's rectangle is not affected.
    rect.top--;
    rect.right++;
    rect.bottom++;
    if (pEdit != nullptr && zara::look::Ask(zara::LookControls().pfnIsControlOnGlass, FALSE, pEditWnd)) {
        CZaraDrawManager dm(*pDC);
        switch (state) {
        case BtnStatePressed:
            dm.DrawRect(rect, m_clrPressedBottom, m_clrToolbarDark);
            break;
        case BtnStateHighlighted:
            dm.DrawRect(rect, m_clrHotBottom, m_clrToolbarDark);
            break;
        default:
            dm.DrawRect(rect, m_clrToolbarDark, g_globalData.m_clrBarHilite);
            break;
        }
        return TRUE;
    }
    switch (state) {
    case BtnStatePressed:
        OnFillHighlightedArea(pDC, rect, &m_brHighlightDn, nullptr);
        look_2003_controls::Frame(pDC, rect, m_clrMenuItemBorder);
        break;
    case BtnStateHighlighted:
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        look_2003_controls::Frame(pDC, rect, m_clrMenuItemBorder);
        break;
    default:
        CZaraDrawManager(*pDC).FillGradient(rect, m_clrToolbarDark, m_clrToolbarLight, TRUE);
        break;
    }
    return TRUE;
}

void CZaraVisualManager2003::GetWinUITilesColors(CZaraWinUITilesColors& colors)
{
    // The XP look fills the set first and this method then replaces single entries. Low colour can
    // therefore return at once with that set, and entries not named below keep the XP look's
    // values.
    CZaraVisualManagerXP::GetWinUITilesColors(colors);
    if (IsLowColor())
        return;
    const CZaraGlobalData& g = g_globalData;
    LOGBRUSH lb = {};
    CBrush* pbrDialog = GetDialogBackgroundBrush(nullptr);
    // The background is replaced only when the dialog brush exists, has a handle and its LOGBRUSH
    // can be read. If one of these fails, the XP look's background stays.
    if (pbrDialog != nullptr && pbrDialog->GetSafeHandle() != nullptr && pbrDialog->GetLogBrush(&lb))
        colors.m_brBackground.SetColor(CZaraColor(lb.lbColor, 1.0), 1.0);
    colors.m_brFrame.SetColor(CZaraColor(g.m_clrBarShadow, 1.0), 1.0);
    colors.m_brTile.SetColor(CZaraColor(g.m_clrBarFace, 1.0), 1.0);
    colors.m_clrText = CZaraColor(g.m_clrBarText, 1.0);
    colors.m_clrBorder = CZaraColor(g.m_clrBarShadow, 1.0);
    colors.m_clrHotBorder = CZaraColor(m_clrMenuItemBorder, 1.0);
    colors.m_clrFocusBorder = CZaraColor(m_clrMenuItemBorder, 1.0);
    // A vertical gradient brush names its top colour second.
    colors.m_brTileHighlighted.SetColors(CZaraColor(m_clrHotBottom, 1.0), CZaraColor(m_clrHotTop, 1.0), 1, 1.0);
    colors.m_clrCaptionText = CZaraColor(GetBackstagePageTextColor(), 1.0);
}

COLORREF CZaraVisualManager2003::OnFillPropListSelectedItem(CDC* pDC, CZaraPropList* pList, CZaraProp* pProp,
                                                            const CRect& rect, BOOL bFocused)
{
    if (pDC == nullptr || IsLowColor() || !zara::look::IsPropListBarColors(pList))
        return CZaraVisualManager::OnFillPropListSelectedItem(pDC, pList, pProp, rect, bFocused);
    // The return value is the text colour to go with the background painted here. A disabled
    // property gets grey text on both backgrounds, the highlight of a focused list and the plain
    // bar face of an unfocused one.
    const BOOL bEnabled = zara::look::IsPropEnabled(pProp);
    if (bFocused) {
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        // The text a plain highlighted menu item takes.
        return bEnabled ? GetHighlightedMenuItemTextColor(nullptr) : ::GetSysColor(COLOR_GRAYTEXT);
    }
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    return bEnabled ? g_globalData.m_clrBarText : ::GetSysColor(COLOR_GRAYTEXT);
}
