// The Office 2007 look's smaller control parts: control borders, the
// property list's drop and push buttons, dialog backgrounds and size boxes,
// group boxes, caption-bar buttons, themed items and progress chunks, tab
// dots, popup window captions and the colour records of gauges, switches
// and tiles.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "MenuGlyphSet.h"
#include "ZaraGaugeColors.h"
#include "ZaraKnobColors.h"
#include "ZaraLinearGaugeColors.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookFlatTabs.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"
#include "CZaraWinUITilesColors.h"

#include <algorithm>

namespace look_2007_parts {

// The state image of a push-button-like part: 6 disabled, 2 pressed,
// 1 highlighted, else 0.
int PushImage(BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    // Disabled is tested first, so pressed or highlighted flags left set on a disabled part have
    // no effect.
    if (!bEnabled)
        return 6;
    return bPressed ? 2 : (bHighlighted ? 1 : 0);
}

// A library window drawn in the look's style.
BOOL IsLookStyled(CWnd* pWnd)
{
    // DYNAMIC_DOWNCAST gives null for a null window as well as for one of another class, so both
    // count as not styled.
    const CZaraWnd* pZaraWnd = DYNAMIC_DOWNCAST(CZaraWnd, pWnd);
    return pZaraWnd != nullptr && pZaraWnd->IsVisualManagerStyle();
}

// Rewrites the brush inside the caller's colour record, so whatever the base class put there is
// lost.
void SetSolid(CZaraBrush& brush, COLORREF clr) { brush.SetColor(CZaraColor(clr, 1.0), 1.0); }

// The type is passed straight on to the brush. Gauge pointers use 3, tiles use 1, and switches
// choose 1 or 2 by their orientation.
void SetGradient(CZaraBrush& brush, COLORREF clr1, COLORREF clr2, int nType)
{
    brush.SetColors(CZaraColor(clr1, 1.0), CZaraColor(clr2, 1.0), nType, 1.0);
}

// OnDrawItemThemed compares these as whole values and not as masks. Selected and hot together make
// 0x41, which matches none of them and draws nothing.
const UINT kItemSelected = 0x1;
const UINT kItemHot = 0x40;
const UINT kItemHotOtherSide = 0x800;

}  // namespace look_2007_parts

void CZaraVisualManager2007::OnDrawControlBorder(CDC* pDC, CRect rect, CWnd* pWndCtrl, BOOL bDrawOnGlass)
{
    // A popup menu bar hosted as a control (a palette, calendar or
    // calculator) takes the ribbon group's frame.
    if (pDC == nullptr || !IsStyleActive() || !zara::IsKindOfClassName(pWndCtrl, "CZaraPopupMenuBar")) {
        CZaraVisualManager2003::OnDrawControlBorder(pDC, rect, pWndCtrl, bDrawOnGlass);
        return;
    }
    m_ctrlRibbonBtnGroup.DrawFrame(pDC, rect, 0);
}

// The look's button is drawn only when the list asks for look colours. The property and its value
// matter to the inherited drawing alone.
void CZaraVisualManager2007::OnDrawPropListExpandBox(CDC* pDC, CRect rect, CZaraProp* pProp, BOOL bLookColors,
                                                     BOOL bValue, BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (pDC == nullptr || !IsStyleActive() || !bLookColors) {
        CZaraVisualManager2003::OnDrawPropListExpandBox(pDC, rect, pProp, bLookColors, bValue, bEnabled, bPressed,
                                                        bHighlighted);
        return;
    }
    DrawPropListDropButton(pDC, rect, bEnabled, bPressed, bHighlighted);
}

void CZaraVisualManager2007::DrawPropListDropButton(CDC* pDC, CRect rect, BOOL bEnabled, BOOL bPressed,
                                                    BOOL bHighlighted)
{
    // Leaves one column at the left and one row at the bottom uncovered, as
    // OnDrawPropListButtonBorder does: (0, 0, 16, 18) becomes (1, 0, 16, 17). The arrow is placed
    // in the reduced rectangle too, so it stays aligned with the button.
    rect.left++;
    rect.bottom--;
    m_ctrlRibbonBtnPush.Draw(pDC, rect, look_2007_parts::PushImage(bEnabled, bPressed, bHighlighted));
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect,
                       bEnabled ? MenuGlyphSet::StateBlack : MenuGlyphSet::StateGray);
}

// Draws the button and returns the colour for its text, so the two have to follow the same state.
// Pressing changes the image but not the text colour; only highlighting or disabling does that.
COLORREF CZaraVisualManager2007::OnDrawPropListButtonBorder(CDC* pDC, CRect rect, BOOL bControlBarColors,
                                                            BOOL bEnabled, BOOL bPressed, BOOL bHighlighted)
{
    if (pDC == nullptr || !IsStyleActive() || !bControlBarColors)
        return CZaraVisualManager2003::OnDrawPropListButtonBorder(pDC, rect, bControlBarColors, bEnabled, bPressed,
                                                                  bHighlighted);
    m_ctrlRibbonBtnPush.Draw(pDC, CRect(rect.left + 1, rect.top, rect.right, rect.bottom - 1),
                             look_2007_parts::PushImage(bEnabled, bPressed, bHighlighted));
    if (!bEnabled)
        return m_clrRibbonBarBtnTextDisabled;
    return bHighlighted ? m_clrRibbonBarBtnTextHighlighted : m_clrRibbonBarBtnText;
}

// The line mode is an in-out value for the inherited drawing. With a style active it is left as
// the caller set it.
void CZaraVisualManager2007::OnFillDialogBackground(CDC* pDC, CZaraPropertySheet* pSheet, CRect rect,
                                                    int& nLineMode)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnFillDialogBackground(pDC, pSheet, rect, nLineMode);
        return;
    }
    // Light at the top and bottom edges, the middle line in the other colour.
    const BOOL bBlue = GetStyle() == StyleBlue;
    // The blue style takes its pair from the active caption, the other styles from the shared bar
    // colours. Both colours must come from the same source, or the gradient would mix two schemes.
    const COLORREF clrMiddle = bBlue ? m_clrCaptionActiveStart : g_globalData.m_clrBarHilite;
    const COLORREF clrEdge = bBlue ? m_clrCaptionActiveFinish : g_globalData.m_clrBarLight;
    CZaraDrawManager(*pDC).FillTwoPartGradient(rect, clrMiddle, clrEdge, clrEdge, clrMiddle, TRUE, 50);
}

// A dialog gets the look's size box only if it follows the look itself. An active style is not
// enough, and an empty table entry counts as not following.
void CZaraVisualManager2007::OnDrawDialogSizeBox(CDC* pDC, CWnd* pDlg, CRect rect)
{
    const auto pfnStyled = zara::LookDialogs().pfnIsDialogVisualManagerStyle;
    if (IsStyleActive() && pfnStyled != nullptr && pfnStyled(pDlg)) {
        OnDrawStatusBarSizeBox(pDC, nullptr, rect);
        return;
    }
    // The class name in this call matters: a plain call would reach this class's own override and
    // put the style's image on a dialog that does not follow the look.
    CZaraVisualManager2003::OnDrawStatusBarSizeBox(pDC, nullptr, rect);
}

void CZaraVisualManager2007::OnDrawGroup(CDC* pDC, CZaraGroup* pGroup, CRect rect, const CString& strName)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawGroup(pDC, pGroup, rect, strName);
        return;
    }
    CSize sizeLabel = pDC->GetTextExtent(strName);
    // The frame's top line runs through the middle of the label. With a label 16 pixels high it
    // starts 8 pixels below the top of the box.
    int nFrameTop = rect.top + sizeLabel.cy / 2;
    if (sizeLabel.cx == 0 && sizeLabel.cy == 0) {
        // An empty label still lowers the frame by half a line.
        nFrameTop += pDC->GetTextExtent(CString(L"A")).cy / 2;
    }
    const int nHalf = sizeLabel.cy / 2;
    // Half the label's height serves as the side spacing, and three of these are kept free. A
    // label of 40 by 16 in a box 50 wide is cut to 50 - 24 = 26. In a box 20 wide the result would
    // be -4, which is raised to 0.
    const int nLabelWidth = std::max(0, std::min<int>(sizeLabel.cx, rect.Width() - 3 * nHalf));
    // The area is wider than the text by half the label's height. A full label of 40 by 16 gets
    // left + 8 to left + 56, so the centred text has 4 pixels free on each side.
    CRect rectLabel(rect.left + nHalf, rect.top, rect.left + nLabelWidth + 2 * nHalf, rect.top + sizeLabel.cy);
    const BOOL bLabel = !strName.IsEmpty();
    // The label's area is cut out of the clip region so that the frame line does not run behind
    // the text. The state is saved only in this case, which is why the return for an empty label
    // needs no restore.
    if (bLabel) {
        pDC->SaveDC();
        pDC->ExcludeClipRect(rectLabel);
    }
    m_ctrlRibbonBtnGroup.DrawFrame(pDC, CRect(rect.left, nFrameTop, rect.right, rect.bottom), 0);
    if (!bLabel)
        return;
    // The clip has to be restored before the text is written; with the label's area still
    // excluded, the text itself would be clipped away.
    pDC->RestoreDC(-1);
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    // A group box that follows the look writes its label as the look's text.
    if (pGroup != nullptr && zara::look::Ask(zara::LookControls().pfnIsGroupLookStyled, FALSE, pGroup)) {
        OnDrawControlText(pDC, strName, rectLabel, uiFormat, 10, g_globalData.m_clrBarText);
        return;
    }
    CString strText = strName;
    pDC->DrawText(strText, rectLabel, uiFormat);
}

// The fill is the inherited one in every case; this override changes only the returned text
// colour, and only for a message bar's button that is not highlighted.
COLORREF CZaraVisualManager2007::OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect,
                                                        BOOL bIsPressed, BOOL bIsHighlighted, BOOL bIsDisabled,
                                                        BOOL bHasDropDownArrow, BOOL bIsSysButton)
{
    const COLORREF clrText = CZaraVisualManager2003::OnFillCaptionBarButton(
        pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled, bHasDropDownArrow, bIsSysButton);
    if (!IsStyleActive() || bIsHighlighted || !zara::look::IsCaptionBarMessageBar(pBar))
        return clrText;
    // Pressed and disabled buttons get the same colours as idle ones here, since only the system
    // button flag is asked.
    return bIsSysButton ? m_clrMenuBarBtnText : m_clrMenuText;
}

void CZaraVisualManager2007::OnDrawItemThemed(CDC* pDC, CWnd* pWnd, CRect rect, UINT uiState)
{
    // This test comes before the null and disabled tests, so a window that does not follow the
    // look is always left to the base class, even when it is disabled.
    if (!IsStyleActive() || !look_2007_parts::IsLookStyled(pWnd)) {
        CZaraVisualManager2003::OnDrawItemThemed(pDC, pWnd, rect, uiState);
        return;
    }
    // A disabled window gets no item background at all, not even for its selected item.
    if (pDC == nullptr || zara::look::IsDisabledWindow(pWnd))
        return;
    int nImage = -1;
    switch (uiState) {
    case look_2007_parts::kItemSelected: nImage = 2; break;
    case look_2007_parts::kItemHotOtherSide: nImage = 1; break;
    case look_2007_parts::kItemHot: nImage = 3; break;
    default: return;
    }
    m_ctrlToolBarBtn.Draw(pDC, rect, nImage);
}

// The look's image is used only for a progress control set to the library's own style; other
// controls keep the inherited drawing even with a style active.
void CZaraVisualManager2007::OnDrawProgressThemed(CDC* pDC, CZaraProgressCtrl* pProgress, CRect rectBar,
                                                  CRect rectChunk)
{
    if (pDC == nullptr || !IsStyleActive() ||
        !zara::look::Ask(zara::LookControls().pfnIsProgressLibraryStyle, FALSE, pProgress)) {
        CZaraVisualManager2003::OnDrawProgressThemed(pDC, pProgress, rectBar, rectChunk);
        return;
    }
    // The image takes its width from the bar, not from the chunk, so without this test an empty
    // chunk would still get a full image. For a bar from 0 to 200 and a chunk ending at 50, the
    // image runs from -150 to 50.
    if (rectChunk.IsRectEmpty())
        return;
    // The bar's whole image, its end at the chunk's end.
    m_ctrlRibbonProgressNormal.Draw(
        pDC, CRect(rectChunk.right - rectBar.Width(), rectChunk.top, rectChunk.right, rectChunk.bottom), 0);
}

void CZaraVisualManager2007::OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab,
                                                 BOOL bIsHighlighted, BOOL bIsSelected)
{
    const CZaraBaseTabWnd* pBase = reinterpret_cast<const CZaraBaseTabWnd*>(pTabWnd);
    // Plain dialog tabs and tabs with a back colour of their own are left to the base class; -1
    // means that the tab has no such colour.
    if (pDC == nullptr || !IsStyleActive() || zara::look::flat_tabs::IsPlainDialogTabs(pBase) ||
        zara::look::Tab(pBase, iTab).clrBack != (COLORREF)-1) {
        CZaraVisualManager2003::OnDrawTabBackground(pDC, pTabWnd, nShape, rect, iTab, bIsHighlighted, bIsSelected);
        return;
    }
    // Selected outranks highlighted although its number is lower: a selected tab under the cursor
    // uses image 1, not 2.
    const int nImage = bIsSelected ? 1 : (bIsHighlighted ? 2 : 0);
    // A shape other than 0 or 1 draws nothing. The ellipse is centred in the rectangle, while the
    // other shape is drawn over the whole of it.
    if (nShape == 0)
        m_ctrlTabDotEllipse.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter, nImage);
    else if (nShape == 1)
        m_ctrlTabDotRectangle.Draw(pDC, rect, nImage);
}

COLORREF CZaraVisualManager2007::OnDrawPopupWindowCaption(CDC* pDC, CRect rectCaption, CZaraPopupWindow* pPopupWnd)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
    const zara::LookPopupCaption caption = zara::look::PopupCaption(pPopupWnd);
    // The base class paints these windows, but the colour it returns is dropped, so the caption
    // text has the look's colour on this route as well.
    if (!caption.bCaption || caption.bCaptionColored) {
        CZaraVisualManager2003::OnDrawPopupWindowCaption(pDC, rectCaption, pPopupWnd);
        return m_clrOutlookCaptionTextNormal;
    }
    // The callout's tail on the left or at the top joins the caption.
    const int nTail = caption.nCaptionSize != -1 ? caption.nCaptionSize : ::DpiScaleValue(15);
    // Only the side that faces the tail grows. With a tail of 15 and style 3, a caption whose top
    // is at 15 is filled from 0; styles not listed keep the rectangle unchanged.
    if (caption.nStyle == 1)
        rectCaption.left -= nTail;
    else if (caption.nStyle == 3 || caption.nStyle == 4 || caption.nStyle == 5)
        rectCaption.top -= nTail;
    pDC->FillSolidRect(rectCaption, m_clrPopupGradientLight);
    return m_clrOutlookCaptionTextNormal;
}

// ---- colour records of the visual objects (base first)

void CZaraVisualManager2007::GetGaugeColors(ZaraGaugeColors& colors)
{
    // The base class has to run first: it supplies the record's values, and the lines below
    // replace only a few of them. Without a style its result stands as it is.
    CZaraVisualManager2003::GetGaugeColors(colors);
    if (!IsStyleActive())
        return;
    look_2007_parts::SetSolid(colors.m_brText, CZaraDrawManager::LightenColor(m_clrCaptionBarText, 0.3, FALSE));
    // Copies the cap outline as the base class left it, so this depends on the call above. The
    // linear gauge sets a solid colour for its pointer outline instead.
    colors.m_brPointerOutline = colors.m_brCapOutline;
    look_2007_parts::SetGradient(colors.m_brPointer, m_clrComboBtn.m_clrStart[BtnNormal],
                                 m_clrComboBtn.m_clrFinish[BtnNormal], 3);
}

void CZaraVisualManager2007::GetLinearGaugeColors(ZaraLinearGaugeColors& colors)
{
    CZaraVisualManager2003::GetLinearGaugeColors(colors);
    if (!IsStyleActive())
        return;
    look_2007_parts::SetSolid(colors.m_brText, CZaraDrawManager::LightenColor(m_clrCaptionBarText, 0.3, FALSE));
    look_2007_parts::SetSolid(colors.m_brPointerOutline, m_clrCaptionBarText);
    // The pointer uses the idle combo button's two gradient colours, the same pair as the round
    // gauge, so both kinds of gauge match.
    look_2007_parts::SetGradient(colors.m_brPointer, m_clrComboBtn.m_clrStart[BtnNormal],
                                 m_clrComboBtn.m_clrFinish[BtnNormal], 3);
}

void CZaraVisualManager2007::GetKnobColors(ZaraKnobColors& colors, int nOrientation)
{
    // The orientation also goes to the base class, whose values remain for the parts of the switch
    // that are not set below.
    CZaraVisualManager2003::GetKnobColors(colors, nOrientation);
    if (!IsStyleActive())
        return;
    // The gradients run along the switch's thumb travel.
    const int nType = nOrientation != 0 ? 2 : 1;
    look_2007_parts::SetGradient(colors.m_brThumbFill, m_clrComboBtn.m_clrStart[BtnNormal],
                                 m_clrComboBtn.m_clrFinish[BtnNormal], nType);
    look_2007_parts::SetSolid(colors.m_brOffLabel, g_globalData.m_clrBarText);
    look_2007_parts::SetSolid(colors.m_brOnLabel, m_clrMenuTextHighlighted);
    // The thumb uses the idle combo colours and the "on" part the highlighted ones, which is what
    // sets the two apart. Both take the same gradient type so that they run in the same direction.
    look_2007_parts::SetGradient(colors.m_brOnFill, m_clrComboBtn.m_clrStart[BtnHighlighted],
                                 m_clrComboBtn.m_clrFinish[BtnHighlighted], nType);
}

void CZaraVisualManager2007::GetWinUITilesColors(CZaraWinUITilesColors& colors)
{
    CZaraVisualManager2003::GetWinUITilesColors(colors);
    if (!IsStyleActive())
        return;
    look_2007_parts::SetSolid(colors.m_brBackground, g_globalData.m_clrBarLight);
    // The finish colour is passed before the start colour, here and for the highlighted tile.
    // Swapping only one of them would turn that gradient round against the other.
    look_2007_parts::SetGradient(colors.m_brTile, m_clrHeaderNormalFinish, m_clrHeaderNormalStart, 1);
    colors.m_clrBorder = CZaraColor(m_clrHeaderNormalBorder, 1.0);
    // The hot and the focused tile share one border colour, so the border alone does not tell them
    // apart.
    colors.m_clrHotBorder = CZaraColor(m_clrHeaderHighlightedBorder, 1.0);
    colors.m_clrFocusBorder = CZaraColor(m_clrHeaderHighlightedBorder, 1.0);
    look_2007_parts::SetGradient(colors.m_brTileHighlighted, m_clrHeaderHighlightedFinish,
                                 m_clrHeaderHighlightedStart, 1);
    colors.m_clrText = CZaraColor(m_clrRibbonBarBtnText, 1.0);
    colors.m_clrCaptionText = CZaraColor(g_globalData.m_clrBarText, 1.0);
}
