// The default look of the extended controls: progress bars, list boxes,
// the edit list, the calculator, pins and sliders, and a control's
// background painted from its parent bar.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraLookCalendarColors.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

#include <algorithm>
#include <commctrl.h>
#include <vssym32.h>

namespace look_extended {

// A header with no control behind it takes the bar colours.
BOOL IsHeaderBarStyled(CZaraHeaderCtrl* pCtrl)
{
    return pCtrl == nullptr || zara::look::Ask(zara::LookControls().pfnIsHeaderBarStyled, FALSE, pCtrl);
}

// A sort arrow in the classic raised style: the sides facing the light in
// the highlight colour, the others in the shadow colour; it points up for
// an ascending sort. Its height is a third of the rectangle's, at least 3.
void DrawSortArrow(CDC* pDC, const CRect& rect, BOOL bIsUp, COLORREF clrLight, COLORREF clrShadow)
{
    // A rectangle 12 high from 0 gives a height of 4, a half base of 3 and rows 4 to 7, with a
    // base 7 pixels wide. A height of 6 would give 2, so the minimum of 3 applies.
    const int nHeight = std::max(3, rect.Height() / 3);
    const int nHalf = nHeight - 1;  // the base is 2 * nHalf + 1 wide
    const CPoint ptCentre = rect.CenterPoint();
    const int yTop = ptCentre.y - nHeight / 2;
    const int yBottom = yTop + nHeight - 1;
    const int yApex = bIsUp ? yTop : yBottom;
    const int yBase = bIsUp ? yBottom : yTop;
    CPen penLight(PS_SOLID, 1, clrLight);
    CPen penShadow(PS_SOLID, 1, clrShadow);
    CPen* pOldPen = pDC->SelectObject(&penShadow);
    // Left slope: in shadow; right slope: in light. Lines end one pixel
    // past their last point, as GDI leaves it out.
    const int nStep = bIsUp ? 1 : -1;
    pDC->MoveTo(ptCentre.x, yApex);
    // The line runs nHalf + 1 pixels across and just as many down or up, so it is an exact
    // diagonal that widens the arrow by one pixel a side on each row.
    pDC->LineTo(ptCentre.x - nHalf - 1, yBase + nStep);
    pDC->SelectObject(&penLight);
    pDC->MoveTo(ptCentre.x, yApex);
    pDC->LineTo(ptCentre.x + nHalf + 1, yBase + nStep);
    // The base faces down (light) on an up arrow, up (shadow) on a down one.
    pDC->SelectObject(bIsUp ? &penLight : &penShadow);
    // Drawn last, so the base covers the lower ends of both slopes and its colour wins at the two
    // corners.
    pDC->MoveTo(ptCentre.x - nHalf, yBase);
    pDC->LineTo(ptCentre.x + nHalf + 1, yBase);
    // Takes the local pens out of the DC before their destructors run.
    pDC->SelectObject(pOldPen);
}

}  // namespace look_extended

// Lets a child control show its parent bar's background as if it were transparent. TRUE means the
// background was painted; FALSE, returned before the DC is changed, leaves the job to the caller.
BOOL CZaraVisualManager::OnFillParentBackground(CWnd* pWnd, CDC* pDC, LPRECT rectClip)
{
    CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
    if (pDC == nullptr || pParent == nullptr || !zara::IsKindOfClassName(pParent, "CZaraBaseControlBar"))
        return FALSE;
    // Such a dialog bar erases itself otherwise: the control asks it.
    if (zara::look::Ask(zara::LookFrames().pfnIsDialogBarOwnBackground, FALSE, pParent))
        return FALSE;
    if (rectClip != nullptr) {
        // The clip region is in device units and is selected before the origin moves, so the
        // coming shift does not affect it.
        CRgn rgn;
        rgn.CreateRectRgnIndirect(rectClip);
        pDC->SelectClipRgn(&rgn);
    }
    // Finds where the control's top left corner lies in the parent. If that is (30, 40), the
    // window origin moves by the same amount, so the parent's point (30, 40) lands on the
    // control's (0, 0) and the bar's pattern lines up across both windows.
    CPoint pt(0, 0);
    pWnd->MapWindowPoints(pParent, &pt, 1);
    const CPoint ptOldOrigin = pDC->OffsetWindowOrg(pt.x, pt.y);

    CRect rectParent;
    pParent->GetClientRect(rectParent);
    // The docking library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the window's pointer is the bar's.
    OnFillBarBackground(pDC, reinterpret_cast<CZaraBaseControlBar*>(pParent), rectParent, rectParent, FALSE);

    // Without this the caller's later drawing would stay shifted by the control's position.
    pDC->SetWindowOrg(ptOldOrigin);
    // Removes the clip region altogether, whether or not rectClip was given. A clip region that
    // the caller had selected earlier is not brought back, so it must be selected again after the
    // call.
    pDC->SelectClipRgn(nullptr);
    return TRUE;
}

// The dot index does not change the base look: every dot is one colour.
void CZaraVisualManager::OnDrawProgressBarChunk(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rect,
                                                int /*nIndex*/)
{
    if (pDC == nullptr)
        return;
    const zara::LookControlsTable& controls = zara::LookControls();
    // The control's own colour comes first, and -1 stands for none. Then the style decides between
    // the library's highlight colour and the system's.
    COLORREF clr = zara::look::Ask(controls.pfnProgressBarColor, (COLORREF)-1, pProgress);
    if (clr == (COLORREF)-1)
        clr = zara::look::Ask(controls.pfnIsProgressLibraryStyle, FALSE, pProgress) ? g_globalData.m_clrHilite
                                                                                     : ::GetSysColor(COLOR_HIGHLIGHT);
    // The controls library sits above this one, so the class is only declared
    // here; CWnd is its first base, so the pointer is the window's unchanged.
    if (zara::look::Ask(controls.pfnIsControlOnGlass, FALSE, reinterpret_cast<CWnd*>(pProgress)))
        CZaraDrawManager(*pDC).DrawRect(rect, clr, (COLORREF)-1);
    else
        pDC->FillSolidRect(rect, clr);
}

COLORREF CZaraVisualManager::GetProgressMarqueeColor(CZaraProgressCtrl* /*pProgress*/)
{
    return RGB(0, 128, 0);
}

COLORREF CZaraVisualManager::GetHeaderCtrlTextColor(CZaraHeaderCtrl* /*pCtrl*/, BOOL /*bIsPressed*/,
                                                    BOOL /*bIsHighlighted*/)
{
    return (COLORREF)-1;
}

// Returns whether the fill itself succeeded, so a null DC and a failed FillRect both give FALSE.
BOOL CZaraVisualManager::OnFillHeaderCtrlBackground(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect rect)
{
    if (pDC == nullptr)
        return FALSE;
    CBrush& br = look_extended::IsHeaderBarStyled(pCtrl) ? g_globalData.m_brBarFace : g_globalData.m_brBtnFace;
    return ::FillRect(pDC->GetSafeHdc(), rect, (HBRUSH)br.GetSafeHandle()) != 0;
}

// The rectangle is passed by reference on purpose of the pressed state: its left and top move in
// by one pixel, so whatever the caller lays out in it afterwards appears pushed down. Unpressed,
// it comes back unchanged.
void CZaraVisualManager::OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                BOOL /*bIsHighlighted*/)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = zara::look::Ask(zara::LookControls().pfnHeaderWnd, (CWnd*)nullptr, pCtrl);
    // Either of the two style bits is enough to have the face painted under the frame. Without
    // them, or without a window, only the border is drawn and the earlier background remains.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & (0x100 | 0x400)) != 0)
        pDC->FillRect(rect, &g_globalData.m_brBtnFace);
    const BOOL bBar = look_extended::IsHeaderBarStyled(pCtrl);
    const CZaraGlobalData& g = g_globalData;
    if (bIsPressed) {
        const COLORREF clr = bBar ? g.m_clrBarShadow : g.m_clrBtnShadow;
        pDC->Draw3dRect(rect, clr, clr);
        ++rect.left;
        ++rect.top;
    } else
        pDC->Draw3dRect(rect, bBar ? g.m_clrBarHilite : g.m_clrBtnHilite, bBar ? g.m_clrBarShadow : g.m_clrBtnShadow);
}

// The arrow takes the colours of the header's own frame.
void CZaraVisualManager::OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp)
{
    // The empty test matters because DrawSortArrow has a minimum height of 3 and would draw an
    // arrow even for an empty rectangle.
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    const BOOL bBar = look_extended::IsHeaderBarStyled(pCtrl);
    const CZaraGlobalData& g = g_globalData;
    look_extended::DrawSortArrow(pDC, rect, bIsUp, bBar ? g.m_clrBarHilite : g.m_clrBtnHilite,
                                 bBar ? g.m_clrBarShadow : g.m_clrBtnShadow);
}

COLORREF CZaraVisualManager::GetListBoxCaptionTextColor(CZaraListBox* /*pListBox*/, int /*nIndex*/)
{
    return 0;
}

BOOL CZaraVisualManager::IsListBoxOwnerDraw(CWnd* /*pListBox*/)
{
    return TRUE;
}

int CZaraVisualManager::GetListBoxItemHeight(CZaraListBox* /*pListBox*/)
{
    return -1;
}

// Neither state flag changes the result: the item takes the window background, and the matching
// text colour is returned even without a DC.
COLORREF CZaraVisualManager::OnFillListBoxItem(CDC* pDC, CZaraListBox* /*pListBox*/, int /*nItem*/, CRect rect,
                                               BOOL /*bIsHighlihted*/, BOOL /*bIsSelected*/)
{
    if (pDC != nullptr)
        pDC->FillRect(rect, &g_globalData.m_brWindow);
    return g_globalData.m_clrWindowText;
}

// A result of -1 means no text colour was chosen, which is the case for an item that is not
// selected, focused or not.
COLORREF CZaraVisualManager::OnFillListBoxSelectedItem(CDC* pDC, CWnd* /*pListBox*/, int /*nItem*/, CRect rect,
                                                       BOOL bFocused, BOOL bIsSelected)
{
    if (pDC == nullptr)
        return (COLORREF)-1;
    COLORREF clrText = (COLORREF)-1;
    if (bIsSelected) {
        pDC->FillRect(rect, &g_globalData.m_brHilite);
        clrText = g_globalData.m_clrTextHilite;
    }
    // The focus rectangle is drawn with XOR, so it has to follow the fill, which would erase it.
    // Drawing it a second time at the same place would remove it.
    if (bFocused)
        pDC->DrawFocusRect(rect);
    return clrText;
}

// Fills the caption with the background brush of the dialog that holds the list, then adds a
// sunken edge. Without a list window the brush is requested for a null parent, which the default
// GetDialogBackgroundBrush accepts.
COLORREF CZaraVisualManager::OnFillEditListCaption(CDC* pDC, CZaraEditListBox* pEditList, CRect rect)
{
    if (pDC == nullptr)
        return (COLORREF)-1;
    CWnd* pWnd = zara::look::Ask(zara::LookControls().pfnEditListWnd, (CWnd*)nullptr, pEditList);
    CWnd* pParent = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd->GetParent() : nullptr;
    pDC->FillRect(rect, GetDialogBackgroundBrush(pParent));
    pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    return g_globalData.m_clrBarText;
}

BOOL CZaraVisualManager::IsComboBoxOwnerDraw(CDC* /*pDC*/, CZaraComboBox* /*pComboBox*/)
{
    return FALSE;
}

// The brush belongs to the global data and is shared, so the caller must not delete it.
HBRUSH CZaraVisualManager::GetListCtrlBackgroundBrush(CZaraListCtrl* /*pListCtrl*/)
{
    return (HBRUSH)g_globalData.m_brWindow.GetSafeHandle();
}

COLORREF CZaraVisualManager::GetListCtrlTextColor(CZaraListCtrl* /*pListCtrl*/)
{
    return g_globalData.m_clrWindowText;
}

// Derives the shade from the brush GetListCtrlBackgroundBrush returns, so the two follow each
// other. If the brush cannot be read the result is -1.
COLORREF CZaraVisualManager::GetListCtrlShadedColor(CZaraListCtrl* pListCtrl)
{
    LOGBRUSH lb = {};
    if (::GetObject(GetListCtrlBackgroundBrush(pListCtrl), sizeof(lb), &lb) == 0)
        return (COLORREF)-1;
    // Each channel gets the same factor, which keeps the hue. For a white background, 255 * 0.97
    // is about 247.
    return CZaraDrawManager::AdjustColorChannels(lb.lbColor, 0.97, 0.97, 0.97);
}

// The short form asks the longer overload with its three flags all FALSE, so the colour is decided
// in one place.
COLORREF CZaraVisualManager::GetPropertyListColor(CWnd* pList)
{
    return GetPropertyListColor(pList, FALSE, FALSE, FALSE);
}

COLORREF CZaraVisualManager::GetPropertyListBackgroundColor(CWnd* /*pList*/)
{
    return ClrDefault;
}

COLORREF CZaraVisualManager::GetPropertyListTextColor(CWnd* pList)
{
    return GetPropertyListTextColor(pList, FALSE, FALSE, FALSE);
}

// Fills only part of the table: entries 0 to 4 in either case, and 6 and 8 only for a disabled
// calendar. The rest keep what the caller put there, so the structure must be set up before the
// call.
void CZaraVisualManager::GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors)
{
    const CZaraGlobalData& g = g_globalData;
    const BOOL bHighContrast = zara::look::IsHighContrast();
    colors.clr[0] = g.m_clrBtnFace;
    // High contrast swaps the pair: entry 2 becomes the text colour and entry 3, when enabled, the
    // face colour. Otherwise entry 2 is the face and entry 3 the text.
    colors.clr[2] = bHighContrast ? g.m_clrBtnText : g.m_clrBtnFace;
    colors.clr[4] = RGB(187, 85, 3);
    // No calendar, or one without a window yet, counts as enabled.
    const BOOL bEnabled = pCalendar == nullptr || pCalendar->GetSafeHwnd() == nullptr || pCalendar->IsWindowEnabled();
    if (bEnabled) {
        colors.clr[1] = g.m_clrBtnText;
        colors.clr[3] = bHighContrast ? g.m_clrBtnFace : g.m_clrBtnText;
    } else {
        // The grey replaces entry 3 in high contrast as well, so a disabled calendar does not keep
        // the swapped text colour there.
        colors.clr[1] = colors.clr[3] = colors.clr[6] = g.m_clrGrayedText;
        colors.clr[8] = g.m_clrBtnLight;
    }
}

CSize CZaraVisualManager::GetPinSize(BOOL /*bIsPinned*/)
{
    return DpiScaleSize(MenuGlyphSet::GetSize());
}

// Chooses the glyph's colour state from the background first: with bOnDark set, bIsDark has no
// effect and the theme decides between the two greys. The pinned pin is the vertical image, the
// unpinned one the horizontal.
void CZaraVisualManager::OnDrawPin(CDC* pDC, CRect rect, BOOL bIsPinned, BOOL bIsDark, BOOL /*bIsHighlighted*/,
                                   BOOL /*bIsPressed*/, BOOL bOnDark)
{
    if (pDC == nullptr)
        return;
    int nState;
    if (bOnDark)
        nState = IsDarkTheme() ? MenuGlyphSet::StateGray : MenuGlyphSet::StateLtGray;
    else
        nState = bIsDark ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateWhite;
    // At a scale of exactly 1.0 the size stays (0, 0) and is passed on like that; at other scales
    // the size from GetPinSize is used.
    CSize sizeGlyph(0, 0);
    if (g_globalData.m_dblScale != 1.0)
        sizeGlyph = GetPinSize(bIsPinned);
    MenuGlyphSet::Draw(pDC, bIsPinned ? MenuGlyphSet::IdPinVert : MenuGlyphSet::IdPinHorz, rect, nState, sizeGlyph);
}

// The command makes no difference to the default look, so this overload drops it and hands the
// rest to the one below.
BOOL CZaraVisualManager::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* pCalculator,
                                                ButtonState state, UINT /*nCmd*/)
{
    return OnFillCalculatorButton(pDC, rect, pCalculator, state);
}

BOOL CZaraVisualManager::OnFillCalculatorButton(CDC* pDC, CRect rect, CZaraCalculator* /*pCalculator*/,
                                                ButtonState state)
{
    if (pDC == nullptr)
        return TRUE;
    const CZaraGlobalData& g = g_globalData;
    // Pressed and highlighted buttons share the same fill. Only the border tells them apart:
    // sunken when pressed, raised in the other states, the normal one included.
    if (state == BtnStatePressed || state == BtnStateHighlighted)
        pDC->FillRect(rect, &g_globalData.m_brLight);
    if (state == BtnStatePressed)
        pDC->Draw3dRect(rect, g.m_clrBarShadow, g.m_clrBarHilite);
    else
        pDC->Draw3dRect(rect, g.m_clrBarHilite, g.m_clrBarShadow);
    return TRUE;
}

// Paints the sunken field only; neither the text nor the memory flag is used in the drawing.
BOOL CZaraVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, const CString& /*strText*/,
                                                 BOOL /*bIsMem*/, CZaraCalculator* /*pCalculator*/)
{
    if (pDC != nullptr) {
        pDC->FillRect(rect, &g_globalData.m_brWindow);
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
    }
    return TRUE;
}

// The tests run in order of weight: high contrast drops the colour coding, then a user command
// takes magenta whatever its number. Of the rest, commands 0 and 11 are blue and the others red,
// so command 5 is red.
COLORREF CZaraVisualManager::GetCalculatorButtonTextColor(BOOL bIsUserCommand, UINT nCmd)
{
    if (zara::look::IsHighContrast())
        return g_globalData.m_clrBarText;
    if (bIsUserCommand)
        return RGB(255, 0, 255);
    return nCmd != 0 && nCmd != 11 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}

COLORREF CZaraVisualManager::GetCalculatorDisplayTextColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditTextColor(CWnd* /*pEdit*/)
{
    return g_globalData.m_clrWindowText;
}

// Pairs with GetEditCtrlSelectionTextColor, which switches on the same focus flag. Change the two
// together, or selected text may become hard to read against its background.
COLORREF CZaraVisualManager::GetEditCtrlSelectionBackColor(CWnd* /*pEdit*/, BOOL bIsFocused)
{
    return bIsFocused ? m_clrSelectedBack : m_clrSelectedBackInactive;
}

COLORREF CZaraVisualManager::GetEditCtrlSelectionTextColor(CWnd* /*pEdit*/, BOOL bIsFocused)
{
    return bIsFocused ? m_clrSelectedText : m_clrSelectedTextInactive;
}

COLORREF CZaraVisualManager::GetEditCtrlBackColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

// The brush comes from the system's own cache, so callers must not delete it.
HBRUSH CZaraVisualManager::GetEditCtrlBackBrush(CWnd* /*pEdit*/)
{
    return ::GetSysColorBrush(COLOR_WINDOW);
}

COLORREF CZaraVisualManager::GetEditCtrlTextColor(CWnd* /*pEdit*/)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CZaraVisualManager::GetEditCtrlLineNumbersBackColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlLineNumbersTextColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlOutlineColor(CWnd* /*pEdit*/)
{
    return RGB(128, 128, 128);
}

BOOL CZaraVisualManager::IsEditCtrlOutlineThemed(CWnd* /*pEdit*/)
{
    return TRUE;
}

void CZaraVisualManager::OnFillEditCtrlSideBar(CDC* pDC, CRect rect)
{
    // The brush is built on each call, so it follows a change of the bar colours without any
    // update step.
    CBrush br(g_globalData.m_clrBarLight);
    pDC->FillRect(rect, &br);
}

void CZaraVisualManager::OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* /*pProgress*/, CRect rectBar,
                                              CRect rectChunk)
{
    if (pDC == nullptr)
        return;
    // Without a theme handle or the drawing function, only the filled part is painted, as a plain
    // highlight block; the rest of the bar is left as it was.
    if (m_hThemeProgress == nullptr || m_pfDrawThemeBackground == nullptr) {
        pDC->FillRect(rectChunk, &g_globalData.m_brHilite);
        return;
    }
    // Before Vista the chunk is one pixel smaller at the top and bottom and uses state 0; from
    // Vista on it keeps its full height and uses state 1.
    const BOOL bVista = g_globalData.m_bIsVistaOrLater;
    if (!bVista)
        rectChunk.DeflateRect(0, 1);
    DrawThemePart(m_hThemeProgress, pDC, PP_CHUNK, bVista ? 1 : 0, rectChunk, &rectBar);
}

// Draws the frame with a gap for the name, then the name in the gap. The frame's top edge runs
// through the middle of the text line.
void CZaraVisualManager::OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName)
{
    if (pDC == nullptr)
        return;
    const zara::LookControlsTable& controls = zara::LookControls();
    CWnd* pWnd = zara::look::Ask(controls.pfnGroupWnd, (CWnd*)nullptr, pGroup);
    const BOOL bOnGlass = zara::look::Ask(controls.pfnIsControlOnGlass, FALSE, pWnd);
    const BOOL bEnabled = pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pWnd->IsWindowEnabled();

    // An empty name is measured as "A", so the frame's top sits at the same height with or without
    // a caption.
    const CSize sizeText = pDC->GetTextExtent(strName.IsEmpty() ? CString(L"A") : strName);
    const int nHalf = sizeText.cy / 2;
    CRect rectFrame = rect;
    rectFrame.top += nHalf;

    // With text 50 wide and 16 high in a group 200 wide from 0, nHalf is 8, the frame starts at y
    // = 8 and the text area runs from 8 to 74: the text plus 8 on each side.
    CRect rectText(rectFrame.left + nHalf, rect.top, rectFrame.left + nHalf + sizeText.cx + 2 * nHalf,
                   rect.top + sizeText.cy);
    // Limits the text area to the frame. For a width of 60 and nHalf of 8 the right end is at most
    // 8 + 36 = 44. Below three times nHalf the limit equals the left edge, so the area is empty
    // rather than reversed.
    rectText.right = std::min(rectText.right, rectFrame.left + nHalf + std::max(0, rectFrame.Width() - 3 * nHalf));
    // The exclusion below keeps the frame line out of the text area. Restoring the DC before the
    // name is drawn is essential, since the same exclusion would hide the text.
    pDC->SaveDC();
    if (!strName.IsEmpty())
        pDC->ExcludeClipRect(rectText);

    // The themed group box is used only off glass; on glass, or without a theme, a simple outline
    // is drawn whose colour does not show the disabled state.
    if (m_hThemeButton != nullptr && m_pfDrawThemeBackground != nullptr && !bOnGlass)
        DrawThemePart(m_hThemeButton, pDC, BP_GROUPBOX, bEnabled ? 1 : 2, rectFrame);
    else
        CZaraDrawManager(*pDC).DrawRect(rectFrame, (COLORREF)-1, g_globalData.m_clrBarDkShadow);
    pDC->RestoreDC(-1);

    if (strName.IsEmpty())
        return;
    const UINT uiFormat = zara::look::Ask(controls.pfnGroupTextFormat, (UINT)(DT_SINGLELINE | DT_VCENTER), pGroup);
    // On glass the text goes through OnDrawControlText with an explicit colour; elsewhere DrawText
    // uses the font, colour and background mode the caller has set in the DC.
    if (bOnGlass) {
        OnDrawControlText(pDC, strName, rectText, uiFormat, 10, g_globalData.m_clrBarText);
        return;
    }
    CString strText = strName;
    pDC->DrawText(strText, rectText, uiFormat);
}

BOOL CZaraVisualManager::IsOwnerDrawListBoxStyle(CWnd* /*pWnd*/)
{
    return FALSE;
}

void CZaraVisualManager::OnFillListBoxBackground(CDC* /*pDC*/, CWnd* /*pWnd*/, CRect /*rect*/, BOOL /*bHorz*/)
{
}

// Draws the channel first and then, if the slider has one, the selected range on top of it.
void CZaraVisualManager::OnDrawSliderChannel(CDC* pDC, CZaraSliderCtrl* pSlider, BOOL bVert, CRect rect,
                                             BOOL bDrawOnGlass)
{
    if (pDC == nullptr)
        return;
    // A channel thinner than 3 pixels across grows by one, so 2 becomes 3 and a middle pixel
    // remains between the two border lines.
    if (bVert && rect.Width() < 3)
        ++rect.right;
    else if (!bVert && rect.Height() < 3)
        ++rect.bottom;

    // The theme is skipped at 8 bits per pixel or less and in high contrast, where the plain
    // frames below use the bar colours.
    if (m_hThemeTrack != nullptr && g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast())
        DrawThemePart(m_hThemeTrack, pDC, bVert ? TKP_TRACKVERT : TKP_TRACK, 1, rect);
    else if (bDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, g_globalData.m_clrBarShadow);
    else
        pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);

    CWnd* pWnd = zara::look::Ask(zara::LookControls().pfnSliderWnd, (CWnd*)nullptr, pSlider);
    CRect rectSel;
    COLORREF clrSel = (COLORREF)-1;
    // The order of the tests matters: the callback pointer is checked before it is called, and
    // rectSel is examined only after the callback has reported success.
    if (pWnd == nullptr || (pWnd->GetStyle() & TBS_ENABLESELRANGE) == 0 ||
        zara::LookControls().pfnSliderSelection == nullptr ||
        !zara::LookControls().pfnSliderSelection(pSlider, rectSel, clrSel) || rectSel.IsRectEmpty())
        return;
    // Inside the channel's border, and at least a pixel in from its ends.
    if (bVert) {
        rectSel.DeflateRect(1, 0);
        // Clamps the range to the channel along its length. In a horizontal channel from 10 to
        // 200, a selection from 5 to 250 is drawn from 11 to 199, leaving the end borders visible.
        rectSel.top = std::max(rectSel.top, rect.top + 1);
        rectSel.bottom = std::min(rectSel.bottom, rect.bottom - 1);
    } else {
        rectSel.DeflateRect(0, 1);
        rectSel.left = std::max(rectSel.left, rect.left + 1);
        rectSel.right = std::min(rectSel.right, rect.right - 1);
    }
    const BOOL bEnabled = pWnd->GetSafeHwnd() == nullptr || pWnd->IsWindowEnabled();
    // A disabled slider ignores the selection's own colour. When enabled, -1 stands for no special
    // colour and gives the highlight.
    const COLORREF clrFill = !bEnabled                 ? g_globalData.m_clrBarLight
                             : clrSel == (COLORREF)-1 ? g_globalData.m_clrHilite
                                                      : clrSel;
    CZaraDrawManager(*pDC).DrawRect(rectSel, clrFill, (COLORREF)-1);
}

void CZaraVisualManager::OnDrawSliderThumb(CDC* pDC, CZaraSliderCtrl* /*pSlider*/, CRect rect,
                                           BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled, BOOL bVert,
                                           BOOL bLeftTop, BOOL bRightBottom, BOOL /*bDrawOnGlass*/)
{
    if (pDC == nullptr)
        return;
    if (m_hThemeTrack != nullptr && g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast()) {
        int nPart;
        // Both flags together choose the plain thumb without a point. With one of them the thumb
        // points to that side, and with neither it takes the right or bottom shape.
        if (bLeftTop && bRightBottom)
            nPart = bVert ? TKP_THUMBVERT : TKP_THUMB;
        else if (bLeftTop)
            nPart = bVert ? TKP_THUMBLEFT : TKP_THUMBTOP;
        else
            nPart = bVert ? TKP_THUMBRIGHT : TKP_THUMBBOTTOM;
        // Disabled outranks pressed, and pressed outranks highlighted.
        const int nState = bIsDisabled ? 5 : bIsPressed ? 3 : bIsHighlighted ? 2 : 1;
        DrawThemePart(m_hThemeTrack, pDC, nPart, nState, rect);
        return;
    }
    const COLORREF clrLine = bIsDisabled ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarDkShadow;
    // Without a theme, pressed and highlighted look the same, and a disabled thumb keeps the plain
    // face whatever the other flags say.
    const COLORREF clrFill = bIsDisabled || (!bIsHighlighted && !bIsPressed) ? g_globalData.m_clrBarFace
                                                                             : g_globalData.m_clrBarHilite;
    const CPoint ptCentre = rect.CenterPoint();
    // Makes the thumb twice as long across the channel as along it, centred where it was. A
    // vertical slider's thumb of 20 by 10 shrinks to a height of 8, so cx is 16 and it spans x
    // from 2 to 18.
    if (bVert) {
        rect.DeflateRect(2, 1);
        const int cx = rect.Height() * 2;
        rect.left = ptCentre.x - cx / 2;
        rect.right = rect.left + cx;
    } else {
        rect.DeflateRect(1, 2);
        const int cy = rect.Width() * 2;
        rect.top = ptCentre.y - cy / 2;
        rect.bottom = rect.top + cy;
    }
    CZaraDrawManager(*pDC).DrawRect(rect, clrFill, clrLine);
}

void CZaraVisualManager::OnDrawSliderTic(CDC* pDC, CZaraSliderCtrl* pSlider, CRect rect, BOOL /*bVert*/,
                                         BOOL /*bLeftTop*/, BOOL bLarge)
{
    if (pDC == nullptr)
        return;
    CWnd* pWnd = zara::look::Ask(zara::LookControls().pfnSliderWnd, (CWnd*)nullptr, pSlider);
    // A slider without a window counts as enabled here, as in the other slider code.
    const BOOL bDisabled = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && !pWnd->IsWindowEnabled();
    COLORREF clr;
    // Large and small tics use separate colour pairs; only the small one in the enabled state uses
    // the manager's own m_clrSliderTic.
    if (bLarge)
        clr = bDisabled ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBtnDkShadow;
    else
        clr = bDisabled ? g_globalData.m_clrGrayedText : m_clrSliderTic;
    CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
}

// Fills a right-angled triangle in one corner of the rectangle. On glass the whole rectangle is
// filled instead and neither direction flag matters.
void CZaraVisualManager::OnDrawSliderThumbArrow(CDC* pDC, CZaraSliderCtrl* /*pSlider*/, CRect rect, BOOL bLeftTop,
                                                BOOL /*bIsPressed*/, BOOL bVert, BOOL bDrawOnGlass)
{
    if (pDC == nullptr)
        return;
    if (bDrawOnGlass) {
        CZaraDrawManager(*pDC).DrawRect(rect, m_clrSliderThumbArrow, (COLORREF)-1);
        return;
    }
    POINT pts[3];
    // The right angle is at the top right for a vertical left thumb and at the top left for a
    // vertical right one. On a horizontal slider it is at the bottom right for the top thumb and
    // the bottom left for the other, so each pair is a mirror image.
    if (bVert && bLeftTop) {
        pts[0] = {rect.left, rect.top};
        pts[1] = {rect.right, rect.bottom};
        pts[2] = {rect.right, rect.top};
    } else if (bVert) {
        pts[0] = {rect.left, rect.top};
        pts[1] = {rect.left, rect.bottom};
        pts[2] = {rect.right, rect.top};
    } else if (bLeftTop) {
        pts[0] = {rect.right, rect.top - 1};
        pts[1] = {rect.right, rect.bottom};
        pts[2] = {rect.left - 1, rect.bottom};
    } else {
        pts[0] = {rect.left, rect.top - 1};
        pts[1] = {rect.right + 1, rect.bottom};
        pts[2] = {rect.left, rect.bottom};
    }
    CBrush br(m_clrSliderThumbArrow);
    CBrush* pOldBrush = pDC->SelectObject(&br);
    // With the null pen Polygon draws no outline, so the shape consists of the brush fill alone,
    // which stops short of the right and lower edges.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(pts, 3);
    // Pen and brush go back before the local brush is destroyed, for a brush still selected in a
    // DC cannot be deleted.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// FALSE with nothing drawn tells the caller that this look has no fill for the button;
// OnDrawStateButtonBorder answers the same for the border.
BOOL CZaraVisualManager::OnFillStateButton(CDC* /*pDC*/, CRect /*rect*/, const ZaraLookItemState& /*button*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawStateButtonBorder(CDC* /*pDC*/, CRect /*rect*/, const ZaraLookItemState& /*button*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetStateButtonTextColor(const ZaraLookItemState& /*button*/)
{
    return g_globalData.m_clrBarText;
}

COLORREF CZaraVisualManager::GetRibbonBackgroundTextColor()
{
    return g_globalData.m_clrBarText;
}
