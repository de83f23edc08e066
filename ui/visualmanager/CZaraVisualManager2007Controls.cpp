// The Office 2007 look's controls: owner-drawn scroll bars, the status bar
// background, tooltips, and check boxes, radio buttons, push, browse and
// spin buttons drawn with the ribbon's button images.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookQueries.h"

namespace look_2007_controls {

// The scroll bar set: the first for a bar of visual style 2, else the
// second (also without a bar).
int ScrollBarSet(CZaraScrollBar* pScrollBar)
{
    const auto pfnStyle = zara::LookControls().pfnScrollBarVisualStyle;
    return pScrollBar != nullptr && pfnStyle != nullptr && pfnStyle(pScrollBar) == 2 ? 0 : 1;
}

// Combines direction and set into the index shared by the four-entry scroll bar renderer arrays: 0
// and 1 are horizontal, 2 and 3 vertical. A vertical bar of visual style 2 gives 2 + 0 = 2.
int ScrollBarIndex(CZaraScrollBar* pScrollBar, BOOL bHorz)
{
    return (bHorz ? 0 : 2) + ScrollBarSet(pScrollBar);
}

// A null bar or an empty table entry counts as inactive, so the button is drawn as belonging to an
// idle bar.
BOOL IsScrollBarActive(CZaraScrollBar* pScrollBar)
{
    const zara::LookControlsTable& controls = zara::LookControls();
    return pScrollBar != nullptr && controls.pfnIsScrollBarActive != nullptr &&
           controls.pfnIsScrollBarActive(pScrollBar);
}

// One pixel off each long side of a bar's part.
void ShrinkAcross(CRect& rect, BOOL bHorz)
{
    // A horizontal part loses its top and bottom rows, a vertical one its left and right columns:
    // a horizontal part of 20 by 17 becomes 20 by 15. The length along the bar stays as it was.
    if (bHorz)
        rect.DeflateRect(0, 1);
    else
        rect.DeflateRect(1, 0);
}

// A renderer drawn mirrored under a right-to-left layout.
class MirrorScope {
public:
    // The renderer is shared by later drawing, so the turn must be undone. The layout flag is
    // copied here so that the destructor undoes exactly what was done, even if the global flag
    // changes in between.
    explicit MirrorScope(CZaraControlRenderer& renderer) : m_renderer(renderer), m_bMirrored(g_globalData.m_bIsRTL)
    {
        if (m_bMirrored)
            m_renderer.Mirror();
    }
    ~MirrorScope()
    {
        // The same call turns the renderer back, so constructor and destructor have to make it in
        // pairs. A missed or doubled call would leave later drawing mirrored.
        if (m_bMirrored)
            m_renderer.Mirror();
    }
    // A copy would run the destructor a second time and mirror the renderer once too often, so
    // copying is ruled out.
    MirrorScope(const MirrorScope&) = delete;
    MirrorScope& operator=(const MirrorScope&) = delete;

private:
    // Held by reference: the renderer has to outlive the scope, as the manager's own members do in
    // DrawCheckBox and DrawRadioButton.
    CZaraControlRenderer& m_renderer;
    BOOL m_bMirrored;
};

// The pressed, hot, checked-free state offset of a check or radio image.
int StateOffset(BOOL bHighlighted, BOOL bEnabled, BOOL bPressed)
{
    // Disabled outranks the rest. Pressed shows only with the cursor over the box; pressed with
    // the cursor moved away goes back to 0, the idle image.
    if (!bEnabled)
        return 3;
    if (bPressed && bHighlighted)
        return 2;
    if (bHighlighted && !bPressed)
        return 1;
    return 0;
}

}  // namespace look_2007_controls

// ---- scroll bars: nothing at all without a style (the bar draws itself)

void CZaraVisualManager2007::OnScrollBarDrawThumb(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                  BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (pDC == nullptr || !IsStyleActive())
        return;
    const int nIndex = look_2007_controls::ScrollBarIndex(pScrollBar, bHorz);
    // The track is drawn over the full rectangle before the thumb is narrowed below, so the rows
    // or columns that are trimmed off still show the track. A disabled bar ends with the track
    // alone.
    m_ctrlScrollBar_Back[nIndex].Draw(pDC, rect, 0);
    if (bDisabled)
        return;
    if (m_nType >= 20)
        look_2007_controls::ShrinkAcross(rect, bHorz);
    const int nState = bPressed ? 2 : (bHighlighted ? 1 : 0);
    m_ctrlScrollBar_ThumbBack[nIndex].Draw(pDC, rect, nState);

    CZaraControlRenderer& icon = m_ctrlScrollBar_ThumbIcon[nIndex];
    // This is a reference into the icon renderer's own parameters; it is only read here, to
    // compare sizes.
    const CRect& rectImage = icon.GetParams().ImageRect;
    // The grip icon is drawn only if the thumb is more than four pixels larger in both directions.
    // With an icon 8 wide, a thumb of 13 passes (9 > 8) and one of 12 does not (8 > 8 fails). The
    // size tested is the one after trimming.
    if (rect.Width() - 4 > rectImage.Width() && rect.Height() - 4 > rectImage.Height()) {
        rect.OffsetRect(1, 1);
        icon.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter, nState);
    }
}

void CZaraVisualManager2007::OnScrollBarDrawButton(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect, BOOL bHorz,
                                                   BOOL bHighlighted, BOOL bPressed, BOOL bFirst, BOOL bDisabled)
{
    if (pDC == nullptr || !IsStyleActive())
        return;
    const int nIndex = look_2007_controls::ScrollBarIndex(pScrollBar, bHorz);
    m_ctrlScrollBar_Back[nIndex].Draw(pDC, rect, 0);
    const BOOL bActive = look_2007_controls::IsScrollBarActive(pScrollBar);
    // A disabled button gets no face, but the code goes on to the arrow, which is then drawn grey
    // over the bare track.
    if (!bDisabled) {
        if (m_nType >= 20)
            look_2007_controls::ShrinkAcross(rect, bHorz);
        // These states are numbered differently from the thumb's: 1 is the idle button of an
        // active bar, which moves highlighted to 2 and pressed to 3.
        const int nState = bPressed ? 3 : (bHighlighted ? 2 : (bActive ? 1 : 0));
        m_ctrlScrollBar_Item[nIndex].Draw(pDC, rect, nState);
    }
    int nGlyph = 0;
    if (bHorz)
        nGlyph = bFirst ? MenuGlyphSet::IdArrowLeftTab3d : MenuGlyphSet::IdArrowRightTab3d;
    else
        nGlyph = bFirst ? MenuGlyphSet::IdArrowUpLarge : MenuGlyphSet::IdArrowDownLarge;
    int nGlyphState = bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack2;
    // An idle bar of the first set in the black style shows light arrows.
    if (!bDisabled && pScrollBar != nullptr && !bActive && GetStyle() == StyleBlack &&
        look_2007_controls::ScrollBarSet(pScrollBar) == 0)
        nGlyphState = MenuGlyphSet::StateLtGray;
    MenuGlyphSet::Draw(pDC, nGlyph, rect, nGlyphState);
}

void CZaraVisualManager2007::OnScrollBarFillBackground(CDC* pDC, CZaraScrollBar* pScrollBar, CRect rect,
                                                       BOOL bHorz, BOOL /*bHighlighted*/, BOOL bPressed,
                                                       BOOL /*bFirst*/, BOOL /*bDisabled*/)
{
    if (pDC == nullptr || !IsStyleActive())
        return;
    // Only pressing changes the image. The highlighted, first and disabled flags are part of the
    // signature but have no effect on the track.
    m_ctrlScrollBar_Back[look_2007_controls::ScrollBarIndex(pScrollBar, bHorz)].Draw(pDC, rect, bPressed ? 1 : 0);
}

// ---- status bar and tooltips

BOOL CZaraVisualManager2007::OnDrawStatusBarBackground(CDC* pDC, CZaraStatusBar* pBar, CRect rect)
{
    // A style may be active without a client area brush. The handle is tested because filling with
    // an empty brush would leave the bar unpainted while the method still returned TRUE.
    if (pDC == nullptr || !IsStyleActive() || m_brMainClientArea.GetSafeHandle() == nullptr)
        return CZaraVisualManager2003::OnDrawStatusBarBackground(pDC, pBar, rect);
    pDC->FillRect(rect, &m_brMainClientArea);
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetStatusBarBackgroundColor(CZaraStatusBar* pBar)
{
    // This is the colour counterpart of the brush test in OnDrawStatusBarBackground; -1 means that
    // the style gave no client area colour.
    if (!IsStyleActive() || m_clrMainClientArea == (COLORREF)-1)
        return CZaraVisualManager2003::GetStatusBarBackgroundColor(pBar);
    return m_clrMainClientArea;
}

BOOL CZaraVisualManager2007::GetToolTipParams(CZaraToolTipParams& params, CWnd* pOwner)
{
    // A style without tooltip settings of its own leaves the caller's record to the base class.
    // Otherwise the whole record is overwritten, and the owner window plays no part.
    if (!IsStyleActive() || !m_bToolTipParams)
        return CZaraVisualManager2003::GetToolTipParams(params, pOwner);
    params = m_ToolTipParams;
    return TRUE;
}

// ---- check boxes and radio buttons: the ribbon's images

int CZaraVisualManager2007::CheckBoxImage(int nCheck, BOOL bHighlighted, BOOL bEnabled, BOOL bPressed)
{
    // The images come in groups of four, one group per check value, ordered idle, highlighted,
    // pressed, disabled. Value 1 highlighted gives 4 + 1 = 5, and value 2 disabled gives 8 + 3 =
    // 11.
    return nCheck * 4 + look_2007_controls::StateOffset(bHighlighted, bEnabled, bPressed);
}

CSize CZaraVisualManager2007::GetCheckRadioDefaultSize()
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetCheckRadioDefaultSize();
    // The size allows one pixel around the check image on each side, so an image of 13 by 13 gives
    // 15 by 15. At that size DrawCheckBox can centre the image without scaling it.
    const CRect& rectImage = m_ctrlRibbonBtnCheck.GetParams().ImageRect;
    return CSize(rectImage.Width() + 2, rectImage.Height() + 2);
}

BOOL CZaraVisualManager2007::DrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                          BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::DrawCheckBox(pDC, rect, bHighlighted, nState, bEnabled, bPressed);
    // A checked box under the own-check-mark override shows the clear image
    // with the mark drawn over it.
    const BOOL bOwnMark = m_bOwnCheckMark && nState == 1;
    // The state is cleared before the image number is worked out, or the image's own mark would
    // appear beneath the one drawn later. Other states, such as 2, keep their images even under
    // the override.
    if (bOwnMark)
        nState = 0;
    const int nImage = CheckBoxImage(nState, bHighlighted, bEnabled, bPressed);
    {
        // The inner block ends the mirroring right after the image is drawn, so the renderer is
        // already turned back when the mark is added.
        look_2007_controls::MirrorScope mirror(m_ctrlRibbonBtnCheck);
        const CRect& rectImage = m_ctrlRibbonBtnCheck.GetParams().ImageRect;
        // A box smaller than the image in either direction gets the image stretched to fit. The
        // override stretches it as well, whatever the size.
        const BOOL bCentred =
            rect.Width() >= rectImage.Width() && rect.Height() >= rectImage.Height() && !m_bOwnCheckMark;
        const int nAlign = bCentred ? ImageAlignHorzCenter : ImageAlignHorzStretch;
        m_ctrlRibbonBtnCheck.FillInterior(pDC, rect, nAlign, nAlign, nImage);
    }
    if (bOwnMark) {
        // The mark gets the middle third of the box: a box of 15 by 15 is reduced by 5 on each
        // side, which leaves 5 by 5.
        const int cx = rect.Width() / 3, cy = rect.Height() / 3;
        CRect rectMark = rect;
        rectMark.DeflateRect(cx, cy);
        const COLORREF clr = bEnabled ? m_clrRibbonBarBtnText : g_globalData.m_clrGrayedText;
        // Adding 0.5 before the cast rounds the scale to the nearest whole number, since the cast
        // alone would cut it off: 1.5 becomes 2 and 1.4 becomes 1.
        CZaraDrawManager(*pDC).DrawCheckMark(rectMark, clr, (int)(m_dblCheckMarkScale + 0.5));
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::DrawRadioButton(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                             BOOL bPressed)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::DrawRadioButton(pDC, rect, bHighlighted, bChecked, bEnabled, bPressed);
    // Uses the same groups of four as the check box, but with two groups only: a checked radio
    // button that is highlighted gives 4 + 1 = 5.
    const int nImage = (bChecked ? 4 : 0) + look_2007_controls::StateOffset(bHighlighted, bEnabled, bPressed);
    look_2007_controls::MirrorScope mirror(m_ctrlRibbonBtnRadio);
    // Unlike DrawCheckBox, this does not compare sizes: without the override the image is centred
    // even if the rectangle is smaller than the image.
    const int nAlign = m_bOwnCheckMark ? ImageAlignHorzStretch : ImageAlignHorzCenter;
    m_ctrlRibbonBtnRadio.FillInterior(pDC, rect, nAlign, nAlign, nImage);
    return TRUE;
}

// ---- push, browse and spin buttons

int CZaraVisualManager2007::PushButtonImage(BOOL bDisabled, BOOL bChecked, BOOL bDefault, BOOL bHotOrFocused,
                                            BOOL bPressed)
{
    // Disabled is decided before anything else, so checked and default make no difference to a
    // disabled button.
    if (bDisabled)
        return 6;
    // A default button keeps its own image, and a lit one the next.
    const int nBase = bChecked ? 3 : (bDefault ? 5 : 0);
    // A press counts only while the button is hot or focused; otherwise it keeps its resting
    // image. A checked button rests at 3, goes to 4 when lit and to 2 when pressed and lit.
    if (bPressed)
        return bHotOrFocused ? 2 : nBase;
    return bHotOrFocused ? nBase + 1 : nBase;
}

BOOL CZaraVisualManager2007::OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawPushButton(pDC, rect, pButton, clrText);
    const zara::LookControlsTable& t = zara::LookControls();
    CWnd* pWnd = t.pfnButtonWnd != nullptr ? t.pfnButtonWnd(pButton) : nullptr;
    // A button without a window is drawn as enabled, unfocused and not pressed, since these three
    // depend on this flag. It can still be hot, checked or default.
    const BOOL bHasWnd = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
    const BOOL bDisabled = bHasWnd && !pWnd->IsWindowEnabled();
    const BOOL bFocused = bHasWnd && CWnd::GetFocus() == pWnd;
    const BOOL bHot = t.pfnIsButtonHot != nullptr && t.pfnIsButtonHot(pButton);
    const BOOL bPushed = t.pfnIsButtonPressed != nullptr && t.pfnIsButtonPressed(pButton);
    // A pushed button counts as pressed only while it is also hot, so dragging the cursor off it
    // shows the unpressed image until the cursor comes back.
    const BOOL bPressed = bHasWnd && bPushed && bHot;
    const BOOL bChecked = t.pfnIsButtonChecked != nullptr && t.pfnIsButtonChecked(pButton);
    const BOOL bDefault = t.pfnIsDefaultButton != nullptr && t.pfnIsDefaultButton(pButton, TRUE);
    const BOOL bLit = bHot || bFocused;

    // The parent's background has to go down first, because the button image is drawn over it.
    if (t.pfnDrawParentBackground != nullptr)
        t.pfnDrawParentBackground(pButton, pDC, rect);
    m_ctrlRibbonBtnPush.Draw(pDC, rect, PushButtonImage(bDisabled, bChecked, bDefault, bLit, bPressed));
    // The text colour goes back to the caller, which writes the label. Focus alone is enough for
    // the highlighted colour, to match the image chosen above.
    clrText = bDisabled ? m_clrRibbonBarBtnTextDisabled
                        : (bLit ? m_clrRibbonBarBtnTextHighlighted : g_globalData.m_clrBarText);
    return TRUE;
}

BOOL CZaraVisualManager2007::OnDrawBrowseButton(CDC* pDC, CRect rect, CZaraEdit* pEdit, ButtonState state,
                                                COLORREF& clrText)
{
    const zara::LookControlsTable& t = zara::LookControls();
    // No edit at all counts as following the look, while an edit has to say so itself. An empty
    // table entry is taken as a no.
    const BOOL bFollowsLook = pEdit == nullptr || (t.pfnIsEditBrowseBoxed != nullptr && t.pfnIsEditBrowseBoxed(pEdit));
    if (pDC == nullptr || !IsStyleActive() || !bFollowsLook)
        return CZaraVisualManager2003::OnDrawBrowseButton(pDC, rect, pEdit, state, clrText);
    // A disabled edit's button; without an edit it reads as enabled.
    const BOOL bDisabled = pEdit != nullptr && zara::look::IsDisabledWindow(zara::look::EditWnd(pEdit));
    pDC->FillRect(rect, bDisabled ? &g_globalData.m_brBtnFace : &g_globalData.m_brWindow);
    int nImage = 0;
    if (bDisabled)
        nImage = 6;
    else if (state == BtnStatePressed)
        nImage = 2;
    else if (state == BtnStateHighlighted)
        nImage = 1;
    m_ctrlRibbonBtnPush.Draw(pDC, rect, nImage);
    // Only the highlighted state changes the text colour; a pressed button keeps the ordinary bar
    // text although its image changes.
    clrText = bDisabled ? m_clrRibbonBarBtnTextDisabled
                        : (state == BtnStateHighlighted ? m_clrRibbonBarBtnTextHighlighted : g_globalData.m_clrBarText);
    return TRUE;
}

void CZaraVisualManager2007::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                               CZaraSpinButtonCtrl* pSpinCtrl)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
        return;
    }
    CWnd* pSpinWnd = zara::look::Ask(zara::LookControls().pfnSpinWnd, (CWnd*)nullptr, pSpinCtrl);
    // Either sign is enough: the state bit 0x10, or a real spin window that is disabled. A missing
    // window leaves the decision to the bit.
    const BOOL bDisabled = (nState & 0x10) != 0 || (pSpinWnd != nullptr && pSpinWnd->GetSafeHwnd() != nullptr &&
                                                    !pSpinWnd->IsWindowEnabled());
    // The low two bits hold the pressed button counted from one: 0 gives -1 for none, 1 gives
    // button 0 and 2 gives button 1. For the hot button, bit 4 means button 0 and is tested before
    // bit 8. State 6 therefore has button 1 pressed and button 0 hot.
    const int nPressed = (nState & 3) - 1;
    const int nHot = (nState & 4) != 0 ? 0 : ((nState & 8) != 0 ? 1 : -1);

    CRect rects[2] = {rectSpin, rectSpin};
    // The second rectangle's edge is worked out first and then reused, so the halves meet without
    // gap or overlap. An odd height of 21 gives the lower button 10 rows and the upper one 11.
    if (!bOrientation) {
        rects[1].top = rectSpin.bottom - rectSpin.Height() / 2;
        rects[0].bottom = rects[1].top;
    } else {
        // In this orientation button 0 is the right half, not the left, which matches the right
        // arrow it gets below. A width of 21 gives it 10 columns and the left button 11.
        rects[0].left = rectSpin.right - rectSpin.Width() / 2;
        rects[1].right = rects[0].left;
    }
    for (int i = 0; i < 2; i++) {
        // A copy is needed because FillComboButton shrinks the rectangle it is given; the arrow is
        // then placed in what remains.
        CRect rect = rects[i];
        // The idle buttons are filled as spin buttons, the lit ones with the
        // combo button's pressed or highlighted colours.
        if (bDisabled || (i != nPressed && i != nHot))
            OnFillSpinButton(pDC, pSpinWnd, rect, bDisabled);
        else
            FillComboButton(pDC, rect, i == nPressed ? BtnPressed : BtnHighlighted);
        int nGlyph = 0;
        if (!bOrientation)
            nGlyph = i == 0 ? MenuGlyphSet::IdArrowUp : MenuGlyphSet::IdArrowDown;
        else
            nGlyph = i == 0 ? MenuGlyphSet::IdArrowRight : MenuGlyphSet::IdArrowLeft;
        MenuGlyphSet::Draw(pDC, nGlyph, rect, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
    }
}

// Paints border and gradient for one state. The rectangle is passed by reference and comes back
// smaller when a border was drawn, so a caller that still needs the outer size must keep a copy.
void CZaraVisualManager2007::FillComboButton(CDC* pDC, CRect& rect, int nTrio)
{
    const COLORREF clrBorder = m_clrComboBtn.m_clrBorder[nTrio];
    if (clrBorder != (COLORREF)-1) {
        if (CZaraToolBarImages::s_bIsDrawOnGlass)
            CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clrBorder);
        else
            pDC->Draw3dRect(rect, clrBorder, clrBorder);
        // The shrinking belongs to the border: without it the gradient would paint over the frame.
        // With a border colour of -1 the gradient fills the full rectangle.
        rect.DeflateRect(1, 1);
    }
    CZaraDrawManager(*pDC).FillGradient(rect, m_clrComboBtn.m_clrStart[nTrio], m_clrComboBtn.m_clrFinish[nTrio], TRUE);
}

void CZaraVisualManager2007::OnDrawDateTimeDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bPressed,
                                                      BOOL bHighlighted, CWnd* pWnd)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawDateTimeDropButton(pDC, rect, bDisabled, bPressed, bHighlighted, pWnd);
        return;
    }
    // Disabled outranks pressed, and pressed outranks highlighted. The arrow below is placed in
    // the rectangle as FillComboButton leaves it, inside any border.
    const int nTrio = bDisabled ? BtnDisabled : (bPressed ? BtnPressed : (bHighlighted ? BtnHighlighted : BtnNormal));
    FillComboButton(pDC, rect, nTrio);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

void CZaraVisualManager2007::OnDrawEditClearButton(CDC* pDC, CWnd* pButton, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawEditClearButton(pDC, pButton, rect);
        return;
    }
    // The background is painted in every state, which also removes an earlier highlight once the
    // cursor has left the button.
    CZaraDrawManager(*pDC).DrawRect(rect, m_clrRibbonEdit, (COLORREF)-1);
    const zara::LookControlsTable& t = zara::LookControls();
    const BOOL bHot = pButton != nullptr && t.pfnIsClearButtonHot != nullptr && t.pfnIsClearButtonHot(pButton);
    // Pushed is asked only for a hot button, so a push with the cursor elsewhere shows nothing but
    // the plain background.
    const BOOL bPressed =
        bHot && t.pfnIsClearButtonPushed != nullptr && t.pfnIsClearButtonPushed(pButton);
    if (!bHot || !m_ctrlRibbonComboBoxBtn.IsValid())
        return;
    // Grows the image by one row at the top and bottom, beyond the background painted above; the
    // width stays the same.
    rect.InflateRect(0, 1);
    m_ctrlRibbonComboBoxBtn.Draw(pDC, rect, bPressed ? 2 : 1);
}
