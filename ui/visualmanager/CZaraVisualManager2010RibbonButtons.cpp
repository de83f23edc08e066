// The Office 2010 look's ribbon button faces: backstage commands (tinted
// with the main button colour), split buttons outside button groups and
// the members of button groups. Ribbon edits and plain buttons keep the
// 2007 look's faces.

#include "CZaraVisualManager2010.h"

#include "ZaraLookRibbonTable.h"
#include "ZaraLookRibbonTable.h"

namespace look_2010_buttons {

// Marks a part that gets no face: OnFillRibbonButton and FillBackstageCommand test for it and skip
// the Draw call, while the other state numbers go to the renderer as they are.
const int kNoState = -1;

}  // namespace look_2010_buttons

// Picks the faces of a split button outside a group. While no menu is open, later tests overwrite
// earlier ones: checked wins over focused, and the part flags win over both. A button that is
// merely highlighted, with no part flag set, leaves both parts at kNoState.
void CZaraVisualManager2010::SplitButtonStates(const RibbonButtonState& s, int& nCommand, int& nMenu)
{
    using look_2010_buttons::kNoState;
    nCommand = nMenu = kNoState;
    const int k = s.bChecked ? 2 : 5;
    const BOOL bPartPressed = s.bCommandPressed || s.bMenuPressed;
    if (!s.bDisabled && (!s.bDroppedDown || s.bMenuPanel)) {
        if (s.bFocused)
            nCommand = nMenu = 5;
        if (s.bChecked)
            nCommand = nMenu = 2;
        // Unchecked, with only the command flag set, k is 5: the menu takes 5 and the command 0,
        // or 1 once bPressed is set. Checked, k is 2 and the command starts from 3 instead of 0.
        if (bPartPressed) {
            nMenu = k;
            if (!s.bPressed) {
                if (s.bMenuPressed && !s.bCommandPressed) {
                    nCommand = k;
                    nMenu = s.bChecked ? 3 : 0;
                }
                if (s.bCommandPressed)
                    nCommand = s.bChecked ? 3 : 0;
            } else {
                if (s.bMenuPressed && !s.bCommandPressed)
                    nCommand = k;
                if (s.bCommandPressed)
                    nCommand = 1;
            }
        }
    } else if (!s.bDisabled) {
        // An open menu outside a menu panel gives one fixed pair, whatever the checked, focused
        // and part flags say.
        nCommand = 1;
        nMenu = 2;
    } else if (bPartPressed) {
        nCommand = nMenu = 4;
        if (s.bMenuPressed) {
            nMenu = 0;
            if ((!s.bDroppedDown || s.bMenuPanel) && s.bPressed) {
                nMenu = 1;
            } else if (s.bDroppedDown && !s.bMenuPanel) {
                nCommand = 5;
                nMenu = 2;
            }
        }
    }
}

// Unlike SplitButtonStates, this never leaves a part without a face: both start at 0, or at 3 when
// checked, and every path ends between 0 and 6. The caller therefore draws both parts without
// testing for kNoState.
void CZaraVisualManager2010::GroupSplitButtonStates(const RibbonButtonState& s, int& nCommand, int& nMenu)
{
    nCommand = nMenu = s.bChecked ? 3 : 0;
    if (!s.bDisabled && (!s.bDroppedDown || s.bMenuPanel)) {
        if (s.bFocused)
            nCommand = nMenu = 6;
        if (s.bCommandPressed || s.bMenuPressed) {
            // With only the command flag set, an unchecked button gets command 1 and menu 6, a
            // checked one 4 and 3. The bPressed test below then turns the command into 2 in both
            // cases and leaves the menu alone.
            const int nPressed = s.bChecked ? 4 : 1;
            const int nOther = s.bChecked ? 3 : 6;
            nCommand = s.bCommandPressed ? nPressed : nOther;
            nMenu = s.bMenuPressed ? nPressed : nOther;
        }
        if (s.bPressed && s.bCommandPressed)
            nCommand = 2;
    } else if (!s.bDisabled) {
        nCommand = 2;
        nMenu = 3;
    } else if (s.bChecked) {
        nCommand = nMenu = 5;
    }
}

COLORREF CZaraVisualManager2010::OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    zara::LookRibbon2010Element x;
    if (pButton != nullptr && zara::LookRibbon().pfnGetElement2010 != nullptr)
        zara::LookRibbon().pfnGetElement2010(pButton, x);
    // Null arguments, an inactive style and ribbon edits leave here, so the code below can count
    // on a DC and a button.
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive() || x.bIsRibbonEdit)
        return CZaraVisualManager2007::OnFillRibbonButton(pDC, pButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);

    RibbonButtonState s;
    // An element with a menu counts as enabled for its face even when e.bDisabled is set; the text
    // colour of a group member still follows e.bDisabled.
    s.bDisabled = e.bDisabled && !e.bHasMenu;
    s.bFocused = e.bFocused;
    s.bDroppedDown = e.bDroppedDown;
    s.bChecked = e.bChecked;
    s.bMenuPanel = x.bMenuPanel;
    s.bPressed = e.bPressed && !x.bMenuPanel;
    s.bHot = e.bHighlighted || e.bFocused;
    s.bCommandPressed = x.bCommandPressed;
    s.bMenuPressed = x.bMenuPressed;
    const BOOL bDefaultPanelButton = x.bDefaultPanelButton && !e.bQuickAccess && !x.bMenuMode;

    // Branches off before a focused element loses its disabled flag, because FillBackstageCommand
    // has a separate face, 2, for a command that is both disabled and focused.
    if (x.bInBackstageView && !e.bQuickAccess)
        return FillBackstageCommand(pDC, e, x, s);

    // A focused element is never drawn as disabled.
    if (s.bFocused)
        s.bDisabled = FALSE;
    const BOOL bSplit = !e.rectMenu.IsRectEmpty();

    if (!e.bInGroup) {
        const BOOL bDrawn = !s.bDisabled && (s.bPressed || s.bChecked || s.bHot || s.bDroppedDown);
        if (!bDrawn || bDefaultPanelButton || !bSplit)
            return CZaraVisualManager2007::OnFillRibbonButton(pDC, pButton);
        CZaraControlRenderer* renderers = x.bVerticalMenu ? m_ctrlRibbonBtnMenuV : m_ctrlRibbonBtnMenuH;
        int nCommand = 0, nMenu = 0;
        SplitButtonStates(s, nCommand, nMenu);
        if (nCommand != look_2010_buttons::kNoState)
            renderers[0].Draw(pDC, e.rectCommand, nCommand);
        if (nMenu != look_2010_buttons::kNoState)
            renderers[1].Draw(pDC, e.rectMenu, nMenu);
        return (COLORREF)-1;
    }

    if (bSplit) {
        int nCommand = 0, nMenu = 0;
        GroupSplitButtonStates(s, nCommand, nMenu);
        DrawCachedWhole(pDC, m_ctrlRibbonBtnGroupMenu_F[0], m_cacheRibbonBtnGroupMenu_F[0], e.rectCommand, nCommand);
        DrawCachedWhole(pDC, m_ctrlRibbonBtnGroupMenu_L[1], m_cacheRibbonBtnGroupMenu_L[1], e.rectMenu, nMenu);
        return (COLORREF)-1;
    }

    // An open menu shows the button as checked; clearing pressed and hot keeps the state computed
    // next at 3.
    if (s.bDroppedDown && !s.bMenuPanel) {
        s.bChecked = TRUE;
        s.bPressed = FALSE;
        s.bHot = FALSE;
    }
    // Hot without a press adds one, giving 1 or 4 when checked; pressed and hot gives 2 either
    // way. A press without the highlight keeps the base 0 or 3.
    int nState = s.bChecked ? 3 : 0;
    if (!s.bDisabled) {
        if (!s.bPressed && s.bHot)
            nState++;
        else if (s.bPressed && s.bHot)
            nState = 2;
    } else {
        nState = 0;
    }
    COLORREF clrText = e.bDisabled ? m_clrRibbonBarBtnTextDisabled : m_clrRibbonBarBtnText;
    if (!e.bDisabled && x.bHasParentMenu)
        clrText = (COLORREF)-1;
    DrawCachedWhole(pDC, m_ctrlRibbonBtnGroup_S, m_cacheRibbonBtnGroup_S, e.rect, nState);
    if (!e.bDisabled)
        clrText = m_clrRibbonBarBtnTextHighlighted;
    return clrText;
}

COLORREF CZaraVisualManager2010::FillBackstageCommand(CDC* pDC, const zara::LookRibbonElement& e,
                                                      const zara::LookRibbon2010Element& x,
                                                      const RibbonButtonState& s)
{
    const BOOL bTinted = m_clrMainButton != (COLORREF)-1;
    CZaraControlRenderer* pRenderer =
        bTinted ? &Colorized(m_ctrlRibbonBsBtnNormal, m_ctrlRibbonBsBtnNormalColorized) : &m_ctrlRibbonBsBtnNormal;
    int nState = look_2010_buttons::kNoState;
    COLORREF clrText = m_clrRibbonBsTextNormal;
    if (s.bDisabled) {
        clrText = m_clrRibbonBsTextDisabled;
        if (s.bFocused)
            nState = 2;
    } else if (s.bPressed) {
        nState = 1;
        clrText = m_clrRibbonBsTextActive;
    } else if (s.bHot) {
        nState = 0;
        clrText = m_clrRibbonBsTextHighlighted;
    }

    BOOL bViewIcon = FALSE;
    // A command with a sub-item swaps the renderer but keeps the state found above, unless it is
    // enabled and checked: then state 1 and the active text replace even the hot ones.
    if (x.bHasBackstageSubItem) {
        pRenderer = bTinted ? &Colorized(m_ctrlRibbonBsBtnView, m_ctrlRibbonBsBtnViewColorized)
                            : &m_ctrlRibbonBsBtnView;
        if (!s.bDisabled && s.bChecked) {
            nState = 1;
            bViewIcon = TRUE;
            clrText = m_clrRibbonBsTextActive;
        }
    }
    if (nState != look_2010_buttons::kNoState)
        pRenderer->Draw(pDC, e.rect, nState);
    // Comes after the face, which would otherwise cover the icon.
    if (bViewIcon)
        m_RibbonBsBtnViewIcon.DrawAligned(pDC, e.rect, 0, ImageAlignHorzRight, ImageAlignVertCenter);
    return clrText;
}
