// The Office 2007 look's ribbon panels, launch buttons, galleries, links
// and the backgrounds of every ribbon button: plain, split, grouped and the
// default buttons of collapsed panels, drawn from the style's images (the
// often-drawn ones through bitmap caches).

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookRibbonTable.h"

namespace look_2007_buttons {

// Paints ribbon panels, their captions and the backgrounds, borders and colours of the controls on
// them. State comes from copies filled through the ribbon's function table, and OnFillRibbonButton
// turns it into image numbers for plain, split, grouped and collapsed-panel buttons. Default panel
// buttons are filled by that method first and then get their indicator and content on top. Panels
// and collapsed buttons share bitmaps by height, grouped buttons by exact size, and other images
// are drawn directly. A returned colour of (COLORREF)-1 means that no text colour was chosen here.
zara::LookRibbonPanel PanelOf(CZaraRibbonPanel* pPanel)
{
    zara::LookRibbonPanel panel;
    if (pPanel != nullptr && zara::LookRibbon().pfnGetPanel != nullptr)
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
    return panel;
}

// Turns a context colour into an array index: 1 gives 0, and 0 or a value above ContextCount gives
// -1, which leaves the collapsed button on its common renderer.
int ContextRecord(int nColor)
{
    return nColor >= 1 && nColor <= CZaraVisualManager2007::ContextCount ? nColor - 1 : -1;
}

// Draws a one-pixel frame in a single colour. On glass it goes through CZaraDrawManager, because
// plain GDI drawing does not set the alpha that a glass surface needs.
void Frame(CDC* pDC, const CRect& rect, COLORREF clr)
{
    if (CZaraToolBarImages::s_bIsDrawOnGlass)
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

// The palette's navigation glyphs: the row-up and the menu ("more") button.
const int kGlyphRowUp = 7;
const int kGlyphMore = 29;

}  // namespace look_2007_buttons

// Draws from a bitmap cached at the exact size of the rectangle, where DrawCachedSliced shares one
// bitmap per height. The cache must belong to the given renderer, since its entries are told apart
// by size alone. If no bitmap can be had, the renderer draws directly.
void CZaraVisualManager2007::DrawCachedWhole(CDC* pDC, CZaraControlRenderer& renderer, CZaraBitmapCache& cache,
                                             CRect rect, int nState)
{
    int nIndex = cache.FindSize(rect.Size());
    if (nIndex == -1)
        nIndex = cache.CacheRenderer(rect.Size(), renderer);
    CZaraBitmapCache::CBitmapCacheItem* pItem = nIndex != -1 ? cache.GetItem(nIndex) : nullptr;
    if (pItem == nullptr) {
        renderer.Draw(pDC, rect, nState);
        return;
    }
    pItem->Draw(pDC, rect, nState);
}

// ---- panels

COLORREF CZaraVisualManager2007::OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel,
                                                   CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption);
    const zara::LookRibbonPanel panel = look_2007_buttons::PanelOf(pPanel);
    COLORREF clrText = m_clrRibbonPanelText;
    if (panel.bIsMainPanel) {
        // The 2010 look takes the margin from the image's left side, other looks from the menu
        // gap. The same amount is added on all four sides, so the image is painted beyond the
        // panel's own rectangle.
        const int nMargin = panel.b2010Look ? m_ctrlRibbonMainPanel.GetParams().Sides.left : GetPopupMenuGap();
        rectPanel.InflateRect(nMargin, nMargin);
        m_ctrlRibbonMainPanel.Draw(pDC, rectPanel, 0);
        return clrText;
    }
    // bSecondState is the panel's highlight flag here; it picks the text colour as well as image 1
    // below.
    const BOOL bHighlighted = panel.bSecondState;
    if (bHighlighted)
        clrText = m_clrRibbonPanelTextHighlighted;
    // In the 2010 look a panel has no background of its own, just a separator outside its right
    // edge. A panel ending at x 200 and running from 0 to 90 gets its lines between 200 and 202,
    // from 4 to 86.
    if (panel.b2010Look) {
        if (!panel.bNoSeparator && !panel.bHasSecondaryRect)
            OnDrawSeparatorLines(pDC,
                                 CRect(rectPanel.right, rectPanel.top + 4, rectPanel.right + 2, rectPanel.bottom - 4),
                                 &m_penToolbarEdgeLight, &m_penSeparatorLight, FALSE);
        return clrText;
    }
    CZaraControlRenderer* pTop = &m_ctrlRibbonPanelBack_T;
    CZaraControlRenderer* pBottom = &m_ctrlRibbonPanelBack_B;
    CZaraBitmapCache* pCacheTop = &m_cacheRibbonPanelBack_T;
    CZaraBitmapCache* pCacheBottom = &m_cacheRibbonPanelBack_B;
    // Any nonzero colour leads to the same pair of context renderers, unlike collapsed buttons,
    // which have a set per colour. Renderers, caches and text colour switch together, so a cached
    // bitmap matches its renderer.
    if (panel.nContextColor != 0 && !panel.bOwnerQuickAccess) {
        pTop = &m_ctrlRibbonContextPanelBack_T;
        pBottom = &m_ctrlRibbonContextPanelBack_B;
        pCacheTop = &m_cacheRibbonContextPanelBack_T;
        pCacheBottom = &m_cacheRibbonContextPanelBack_B;
        clrText = bHighlighted ? m_clrRibbonContextPanelTextHighlighted : m_clrRibbonContextPanelText;
    }
    // The text colour is settled before this exit, so the caller gets the right one even when no
    // background is painted.
    if (panel.bHasSecondaryRect || rectCaption.Height() <= 0 || !pTop->IsValid())
        return clrText;
    const int nState = bHighlighted ? 1 : 0;
    CRect rectTop = rectPanel;
    // With a bottom image the caption's height is cut from the top part: a panel from 0 to 90 with
    // a caption of 20 is drawn as 0 to 70 and 70 to 90. Without one the top image covers the whole
    // panel.
    if (pBottom->IsValid())
        rectTop.bottom = rectPanel.bottom - rectCaption.Height();
    DrawCachedSliced(pDC, *pTop, *pCacheTop, rectTop, nState);
    if (pBottom->IsValid())
        DrawCachedSliced(pDC, *pBottom, *pCacheBottom,
                         CRect(rectPanel.left, rectTop.bottom, rectPanel.right, rectPanel.bottom), nState);
    return clrText;
}

void CZaraVisualManager2007::OnDrawRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption)
{
    if (pDC == nullptr || pPanel == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonPanelCaption(pDC, pPanel, rectCaption);
        return;
    }
    const zara::LookRibbonPanel panel = look_2007_buttons::PanelOf(pPanel);
    if (panel.bIsMainPanel || panel.strName.IsEmpty())
        return;
    // A panel with a launch command keeps the launcher's place, hidden or not;
    // a launcher never placed (its command forbidden) has none, and keeping
    // it would push the caption off the panel.
    if (panel.nLaunchId != 0 && !panel.rectLaunch.IsRectNull()) {
        // The caption ends where the launcher begins. Shrinking by one and then moving by one
        // leaves the left and top edges in place and takes two pixels off the right and bottom: 0
        // to 85 becomes 0 to 83.
        rectCaption.right = panel.rectLaunch.left;
        rectCaption.DeflateRect(1, 1);
        rectCaption.OffsetRect(-1, -1);
    } else {
        rectCaption.DeflateRect(1, 1);
        // The width is made odd, so the centred name has a middle pixel column. A caption of 100
        // shrinks to 98 and then to 97.
        if (rectCaption.Width() % 2 == 0)
            rectCaption.right--;
        rectCaption.OffsetRect(0, -1);
    }
    // The panel's own text colours are used only when the 2010 look and m_bRibbonPanelCaption both
    // apply.
    const BOOL bPanelColours = panel.b2010Look && m_bRibbonPanelCaption;
    const COLORREF clrNormal = bPanelColours ? m_clrRibbonPanelText : m_clrRibbonPanelCaptionText;
    const COLORREF clrHot = bPanelColours ? m_clrRibbonPanelTextHighlighted : m_clrRibbonPanelCaptionTextHighlighted;
    const COLORREF clrOld = pDC->SetTextColor(panel.bSecondState ? clrHot : clrNormal);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in a panel name as a visible character, and a name too long
    // for the caption ends in an ellipsis.
    pDC->DrawText(panel.strName, rectCaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CZaraVisualManager2007::OnDrawRibbonLaunchButton(CDC* pDC, CZaraRibbonLaunchButton* pButton,
                                                      CZaraRibbonPanel* pPanel)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
        return;
    }
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindLaunchButton));
    CRect rect = e.rect;
    // From type 20 on the launcher is drawn one pixel narrower and lower in height, for its
    // background and its icon alike.
    if (m_nType >= 20) {
        rect.right--;
        rect.bottom--;
    }
    const BOOL bHot = e.bHighlighted || e.bFocused;
    int nState = 0;
    // Image 3 is used for a disabled launcher only when the icon list has more than three images;
    // otherwise it falls back to the normal image 0. The background renderer gets the same number.
    if (e.bDisabled)
        nState = m_RibbonBtnLaunchIcon.GetCount() > 3 ? 3 : 0;
    else if (e.bPressed && bHot)
        nState = 2;
    else if (bHot)
        nState = 1;
    // Background and icon are both optional and are tested separately. The icon comes second so
    // that it lies on top.
    if (m_ctrlRibbonBtnLaunch.IsValid())
        m_ctrlRibbonBtnLaunch.Draw(pDC, rect, nState);
    if (m_RibbonBtnLaunchIcon.IsValid())
        m_RibbonBtnLaunchIcon.DrawAligned(pDC, rect, nState, ImageAlignHorzCenter, ImageAlignVertCenter);
}

void CZaraVisualManager2007::OnDrawRibbonDefaultPaneButton(CDC* pDC, CZaraRibbonButton* pButton)
{
    CZaraBaseRibbonElement* pElement = zara::look::RibbonElement(pButton, zara::RibbonKindButton);
    if (pDC == nullptr || pElement == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonDefaultPaneButton(pDC, pButton);
        return;
    }
    const zara::LookRibbonElement e = zara::look::RibbonState(pElement);
    // In menu mode the push button image replaces OnFillRibbonButton, and being highlighted (1)
    // wins over being pressed (2).
    if (e.bMenuMode) {
        m_ctrlRibbonBtnPush.Draw(pDC, e.rect, e.bHighlighted ? 1 : (e.bPressed ? 2 : 0));
        OnDrawRibbonDefaultPaneButtonContent(pDC, pButton);
        return;
    }
    // The background must be painted before the indicator and the content, which lie on top of it.
    // Its returned text colour is not used here.
    OnFillRibbonButton(pDC, pElement);
    if (e.bQuickAccess) {
        if (m_ctrlRibbonBtnDefaultQAT.IsValid()) {
            // An open button shows 2 even without the mouse. A press counts only while
            // highlighted, and a press that has left the button gives 0 even if it has focus.
            int nState = 0;
            if (e.bDroppedDown)
                nState = 2;
            else if (e.bPressed)
                nState = e.bHighlighted ? 2 : 0;
            else if (e.bHighlighted || e.bFocused)
                nState = 1;
            m_ctrlRibbonBtnDefaultQAT.Draw(pDC, e.rect, nState);
        } else if (m_ctrlRibbonBtnDefaultQATIcon.IsValid()) {
            // The indicator is a strip along the bottom edge, as high as its image. If the button
            // is lower than the image, the strip takes half the button: an image of 30 on a button
            // of 22 gives a strip of 11.
            int nHeight = m_ctrlRibbonBtnDefaultQATIcon.GetParams().ImageRect.Height();
            if (e.rect.Height() < nHeight)
                nHeight = e.rect.Height() / 2;
            CRect rect = e.rect;
            rect.DeflateRect(1, 0);
            rect.top = rect.bottom - nHeight;
            m_ctrlRibbonBtnDefaultQATIcon.Draw(pDC, rect, 0);
        }
    } else if (m_ctrlRibbonBtnDefaultIcon.IsValid() && zara::LookRibbon().pfnGetImageSize != nullptr) {
        const CSize size = zara::LookRibbon().pfnGetImageSize(pElement, 0);
        // The frame is centred and 22 pixels larger than the icon both ways. An icon of 32 by 32
        // on a button from 0 to 60 gives a frame from 3 to 57, and vertically from 3 to 57 below
        // the button's top.
        const int x = (e.rect.left + e.rect.right) / 2 - size.cx / 2 - 11;
        m_ctrlRibbonBtnDefaultIcon.Draw(
            pDC, CRect(x, e.rect.top + 3, x + size.cx + 22, e.rect.top + 5 + size.cy + 20), 0);
    }
    OnDrawRibbonDefaultPaneButtonContent(pDC, pButton);
}

BOOL CZaraVisualManager2007::OnDrawRibbonDefaultPaneButtonIndicator(CDC* pDC, CZaraRibbonButton* pButton, CRect rect,
                                                                    BOOL bIsSelected, BOOL bHighlighted)
{
    if (pDC == nullptr || !IsStyleActive() || !m_ctrlRibbonBtnDefaultIcon.IsValid())
        return CZaraVisualManager2003::OnDrawRibbonDefaultPaneButtonIndicator(pDC, pButton, rect, bIsSelected,
                                                                              bHighlighted);
    // The indicator sits at the right edge at its image's width, so 0 to 100 with an image of 16
    // becomes 84 to 100. The height stays as given.
    rect.left = rect.right - m_ctrlRibbonBtnDefaultIcon.GetParams().ImageRect.Width();
    m_ctrlRibbonBtnDefaultIcon.Draw(pDC, rect, 0);
    // The white arrow goes one pixel lower and is drawn first; the black one then covers it and
    // leaves a light lower edge.
    CRect rectShadow = rect;
    rectShadow.OffsetRect(0, 1);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rectShadow, MenuGlyphSet::StateWhite);
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdArrowDown, rect, MenuGlyphSet::StateBlack);
    return TRUE;
}

// ---- edits, galleries and links

COLORREF CZaraVisualManager2007::GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted,
                                                              BOOL bIsPaneHighlighted, BOOL bIsDisabled)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetRibbonEditBackgroundColor(pEdit, bIsHighlighted, bIsPaneHighlighted,
                                                                    bIsDisabled);
    // Disabled wins over highlighting, and the edit's window is not even looked up for it.
    if (bIsDisabled)
        return m_clrRibbonEditDisabled;
    // The lookup function can be absent and the edit may have no window yet. In both cases the
    // edit counts as writable, so it can still take the highlighted colour.
    CWnd* pWnd = pEdit != nullptr && zara::LookRibbon().pfnEditWnd != nullptr ? zara::LookRibbon().pfnEditWnd(pEdit)
                                                                                : nullptr;
    const BOOL bReadOnly = pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & ES_READONLY) != 0;
    return bIsHighlighted && !bReadOnly ? m_clrRibbonEditHighlighted : m_clrRibbonEdit;
}

void CZaraVisualManager2007::OnDrawRibbonPaletteButton(CDC* pDC, CZaraRibbonPaletteIcon* pButton)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonPaletteButton(pDC, pButton);
        return;
    }
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindPaletteIcon));
    // The order of the tests decides: disabled gives 3, a press on the button 2, and a press that
    // has moved off it 0, even with focus.
    int nState = 0;
    if (e.bDisabled)
        nState = 3;
    else if (e.bPressed)
        nState = e.bHighlighted ? 2 : 0;
    else if (e.bHighlighted || e.bFocused)
        nState = 1;
    // Renderer 0 is for the row-up glyph, 2 for the menu glyph and 1 for any other glyph value.
    int nRenderer = 1;
    if (e.nGlyph == look_2007_buttons::kGlyphMore)
        nRenderer = 2;
    else if (e.nGlyph == look_2007_buttons::kGlyphRowUp)
        nRenderer = 0;
    m_ctrlRibbonBtnPalette[nRenderer].Draw(pDC, e.rect, nState);
}

BOOL CZaraVisualManager2007::OnDrawRibbonPaletteBorder(CDC* pDC, CZaraRibbonPaletteButton* pButton,
                                                       CRect rectBorder)
{
    if (pDC == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonPaletteBorder(pDC, pButton, rectBorder);
    // The last five pixels on the right stay outside both the fill and the border.
    rectBorder.right -= 5;
    CZaraDrawManager(*pDC).DrawRect(rectBorder, m_clrRibbonEdit, m_clrRibbonEditBorder);
    return TRUE;
}

COLORREF CZaraVisualManager2007::GetRibbonHyperlinkTextColor(CZaraRibbonLinkCtrl* pHyperLink)
{
    if (pHyperLink == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::GetRibbonHyperlinkTextColor(pHyperLink);
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pHyperLink, zara::RibbonKindLink));
    // A disabled link takes the base class's colour and skips the style's link colours altogether.
    if (e.bDisabled)
        return CZaraVisualManager2003::GetRibbonHyperlinkTextColor(pHyperLink);
    COLORREF clr = e.bHighlighted ? m_clrRibbonHyperlinkActive : m_clrRibbonHyperlinkInactive;
    // The status bar's own colours, outside its extended area.
    if (m_clrRibbonStatusbarHyperlinkActive != (COLORREF)-1 && m_clrRibbonStatusbarHyperlinkInactive != (COLORREF)-1 &&
        e.bOnStatusBar && !e.bExtended)
        clr = e.bHighlighted ? m_clrRibbonStatusbarHyperlinkActive : m_clrRibbonStatusbarHyperlinkInactive;
    // A style without a link colour leaves -1 here, and the base class's colour is returned in its
    // place.
    return clr == (COLORREF)-1 ? CZaraVisualManager2003::GetRibbonHyperlinkTextColor(pHyperLink) : clr;
}

// ---- button backgrounds

COLORREF CZaraVisualManager2007::OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    // The order of the stages below matters: the raw flags are first adjusted, then an edit is
    // handled, then a grouped split button, a grouped button, a collapsed panel's button and at
    // last a plain one. The first match decides which renderer and image numbers apply.
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonButton(pDC, pButton);
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);

    BOOL bMenuPanel = e.bInMenu;
    // The true flag is kept for the text, because bDisabled is cleared below for buttons with a
    // menu or with focus. Such a button gets an enabled background and still has disabled text.
    const BOOL bDisabledText = e.bDisabled;
    // A disabled button with a menu can still open it: drawn as enabled.
    BOOL bDisabled = e.bDisabled && !e.bHasMenu;
    const BOOL bFocused = e.bFocused;
    const BOOL bDropped = e.bDroppedDown;
    // Inside a menu a press is ignored; the item shows just its hot and checked looks.
    BOOL bPressed = e.bPressed && !bMenuPanel;
    BOOL bChecked = e.bChecked;
    BOOL bHot = e.bHighlighted || e.bFocused;
    // A checked first item with a sub-item shows as checked, not as a
    // menu item under the mouse.
    if (!bDisabled && e.bFirstItem && !e.bQuickAccess && e.bHasFirstSubItem && bChecked) {
        bMenuPanel = FALSE;
        bHot = FALSE;
    }
    const BOOL bDefault = e.bCollapsedDefault && !e.bQuickAccess && !e.bMenuMode;

    // Focus makes a disabled button show its background, so that keyboard users can see where they
    // are.
    if (bFocused)
        bDisabled = FALSE;
    // An open button outside a menu is drawn as checked and neither pressed nor hot. From here on
    // bChecked may mean open, so code that needs the real check mark reads e.bChecked.
    if (bDropped && !bMenuPanel) {
        bChecked = TRUE;
        bPressed = FALSE;
        bHot = FALSE;
    }

    if (e.bIsEdit) {
        // The box is the edit's command part: a drop-down part or a label
        // beside it keeps its own background.
        CZaraDrawManager(*pDC).DrawRect(e.rectCommand,
                                        GetRibbonEditBackgroundColor(e.pEditCtrl, bChecked || bHot, FALSE, bDisabled),
                                        (COLORREF)-1);
        // The edit's frame is not drawn here; OnDrawRibbonButtonBorder puts it round the same
        // command rectangle.
        return (COLORREF)-1;
    }
    // A checked menu item loses its checked background unless bKeepChecked asks for it. The
    // checked first item handled above has already left menu mode, so it keeps its look.
    if (bChecked && bMenuPanel && !e.bKeepChecked)
        bChecked = FALSE;

    // A menu rectangle with some area is what makes a button split; an empty one makes it a single
    // button.
    const BOOL bSplit = !e.rectMenu.IsRectEmpty();
    const BOOL bDropLike = bDropped && !bMenuPanel;
    CZaraControlRenderer* pRenderer = nullptr;
    CZaraBitmapCache* pCache = nullptr;
    // Both a null renderer and a state of -1 mean that no background is drawn at the end.
    int nState = -1;

    // In a group the command and menu halves have separate renderers and caches, element 0 for the
    // command and element 1 for the menu. Position 1 combines the command image of position 2 with
    // the menu image of position 3; values other than 1 to 3 share the last case.
    if (e.nGroupPosition != 0 && bSplit) {
        CZaraControlRenderer* pCommand = nullptr;
        CZaraControlRenderer* pMenu = nullptr;
        CZaraBitmapCache* pCommandCache = nullptr;
        CZaraBitmapCache* pMenuCache = nullptr;
        switch (e.nGroupPosition) {
        case 1:
            pCommand = &m_ctrlRibbonBtnGroupMenu_F[0], pCommandCache = &m_cacheRibbonBtnGroupMenu_F[0];
            pMenu = &m_ctrlRibbonBtnGroupMenu_L[1], pMenuCache = &m_cacheRibbonBtnGroupMenu_L[1];
            break;
        case 2:
            pCommand = &m_ctrlRibbonBtnGroupMenu_F[0], pCommandCache = &m_cacheRibbonBtnGroupMenu_F[0];
            pMenu = &m_ctrlRibbonBtnGroupMenu_F[1], pMenuCache = &m_cacheRibbonBtnGroupMenu_F[1];
            break;
        case 3:
            pCommand = &m_ctrlRibbonBtnGroupMenu_L[0], pCommandCache = &m_cacheRibbonBtnGroupMenu_L[0];
            pMenu = &m_ctrlRibbonBtnGroupMenu_L[1], pMenuCache = &m_cacheRibbonBtnGroupMenu_L[1];
            break;
        default:
            pCommand = &m_ctrlRibbonBtnGroupMenu_M[0], pCommandCache = &m_cacheRibbonBtnGroupMenu_M[0];
            pMenu = &m_ctrlRibbonBtnGroupMenu_M[1], pMenuCache = &m_cacheRibbonBtnGroupMenu_M[1];
            break;
        }
        // Unlike a plain split button, both halves are drawn even at rest, so 0 is a real image
        // here and not a sign to skip.
        int c = 0, m = 0;
        const BOOL bCommandHot = e.bCommandHot, bMenuHot = e.bMenuHot;
        // With the mouse on the command half, an unchecked button gets 1 and 5 for command and
        // menu, and a checked one 4 and 5. With the mouse on the menu half these become 6 and 1,
        // or 3 and 1. A press on the command half then sets its image to 2.
        if (m_nType >= 20) {
            if (bChecked) {
                c = 3;
                if (bHot)
                    m = 5;
            }
            if (!bDisabled) {
                if (!bDropLike) {
                    // Focus is set first so that the mouse tests after it can overwrite both
                    // numbers.
                    if (bFocused) {
                        c = 6;
                        m = 5;
                    }
                    if (bCommandHot || bMenuHot) {
                        c = bChecked ? (bCommandHot ? 4 : 3) : (bCommandHot ? 1 : 6);
                        m = bMenuHot ? 1 : 5;
                    }
                    if (bPressed && bCommandHot)
                        c = 2;
                } else {
                    // e.bChecked is read because an open button already has bChecked forced to
                    // TRUE; using the local flag would show each open button as checked.
                    c = e.bChecked ? 3 : 6;
                    m = 3;
                }
            } else if (bChecked) {
                c = 5;
                m = 4;
            }
        } else {
            // Below type 20 a hot button moves one image up from its resting one, 0 to 1 or 3 to
            // 4, and the menu half shows 1. A disabled button returns to image 0 even when
            // checked.
            if (bChecked)
                c = 3;
            if (bDisabled)
                c = 0;
            else if (!bDropLike) {
                if (bPressed && bCommandHot) {
                    m = 1;
                    c = 2;
                } else if (!bPressed && bHot) {
                    c++;
                    m = 1;
                }
            } else {
                // The real check mark is needed here too, for the same reason as in the type 20
                // branch.
                c = e.bChecked ? 3 : 0;
                m = 3;
            }
        }
        DrawCachedWhole(pDC, *pCommand, *pCommandCache, e.rectCommand, c);
        DrawCachedWhole(pDC, *pMenu, *pMenuCache, e.rectMenu, m);
        return (COLORREF)-1;
    }

    if (e.nGroupPosition != 0) {
        switch (e.nGroupPosition) {
        case 1: pRenderer = &m_ctrlRibbonBtnGroup_S, pCache = &m_cacheRibbonBtnGroup_S; break;
        case 2: pRenderer = &m_ctrlRibbonBtnGroup_F, pCache = &m_cacheRibbonBtnGroup_F; break;
        case 3: pRenderer = &m_ctrlRibbonBtnGroup_L, pCache = &m_cacheRibbonBtnGroup_L; break;
        default: pRenderer = &m_ctrlRibbonBtnGroup_M, pCache = &m_cacheRibbonBtnGroup_M; break;
        }
        // Resting images are 0 and 3 for unchecked and checked. Hot adds one, giving 1 or 4, a
        // press on the button gives 2 either way, and disabled gives 0 even when checked.
        nState = bChecked ? 3 : 0;
        if (!bDisabled) {
            if (bPressed && bHot)
                nState = 2;
            else if (!bPressed && bHot)
                nState++;
        } else {
            nState = 0;
        }
    } else if (bDefault) {
        CZaraControlRenderer* pDefault = &m_ctrlRibbonBtnDefault;
        CZaraBitmapCache* pDefaultCache = &m_cacheRibbonBtnDefault;
        // A context colour swaps both the renderer and its cache; without a record the common pair
        // stays.
        const int nRecord = look_2007_buttons::ContextRecord(e.nContextColor);
        if (nRecord >= 0) {
            pDefault = &m_ctrlRibbonContextCategory[nRecord].m_ctrlBtnDefault;
            pDefaultCache = &m_ctrlRibbonContextCategory[nRecord].m_cacheBtnDefault;
        }
        // A press away from the button shows 0. An open button outside a menu arrives here as
        // checked and not hot, which gives 2.
        int s = 0;
        if (!bPressed)
            s = bHot ? 1 : (bChecked ? 2 : 0);
        else
            s = bHot ? 2 : 0;
        // The focus image is optional, so it is used only if the renderer has a fourth image;
        // otherwise the hot image stays. An open button does not show focus.
        if (bFocused && !bDropped && pDefault->GetImageCount() > 3)
            s = 3;
        DrawCachedSliced(pDC, *pDefault, *pDefaultCache, e.rect, s);
        return m_clrToolBarBtnTextHighlighted;
    } else if (!bDisabled && (bPressed || bChecked || bHot || bDropped)) {
        if (bSplit) {
            // A menu part below the command part takes the V pair of renderers, one beside it the
            // H pair.
            const int nDir = e.bMenuOnBottom ? 1 : 0;
            CZaraControlRenderer& command = nDir ? m_ctrlRibbonBtnMenuV[0] : m_ctrlRibbonBtnMenuH[0];
            CZaraControlRenderer& menu = nDir ? m_ctrlRibbonBtnMenuV[1] : m_ctrlRibbonBtnMenuH[1];
            // -1 leaves a half unpainted. The numbering also differs from grouped split buttons,
            // so the two sets of rules cannot be merged.
            int c = -1, m = -1;
            const BOOL bCommandHot = e.bCommandHot, bMenuHot = e.bMenuHot;
            if (m_nType >= 20) {
                // Focus, check mark and mouse are applied in this order, and later ones overwrite
                // earlier ones. An unchecked button gets 0 and 4 for command and menu with the
                // mouse on the command half, and 5 and 0 with it on the menu half.
                if (!bDropLike) {
                    if (bFocused) {
                        c = 5;
                        m = 4;
                    }
                    if (bChecked) {
                        c = 2;
                        m = 2;
                    }
                    if (bCommandHot || bMenuHot) {
                        m = 4;
                        // While pressed, the menu half keeps 4, and the command half shows 1 only
                        // with the mouse on it.
                        if (bPressed) {
                            c = bCommandHot ? 1 : (bChecked ? 3 : 5);
                        } else {
                            c = bChecked ? 3 : 0;
                            if (bMenuHot) {
                                c = bChecked ? 3 : 5;
                                m = 0;
                            }
                        }
                    }
                } else {
                    c = 5;
                    m = 2;
                }
            } else {
                if (bChecked) {
                    c = 2;
                    m = 2;
                }
                // Counting up from -1 is intended: a hot unchecked button goes from -1 to 0 in
                // both halves, a checked one from 2 to 3. A press on the command half of an
                // unchecked button gives 1 and 0.
                if (!bDropLike) {
                    if (bPressed && bHot) {
                        c = bCommandHot ? 1 : (bChecked ? c : 0);
                        m = bChecked ? m : 0;
                    } else if (!bPressed && bHot) {
                        c++;
                        m++;
                    }
                } else {
                    c = bChecked ? 2 : 4;
                    m = 2;
                }
            }
            if (c != -1)
                command.Draw(pDC, e.rectCommand, c);
            if (m != -1)
                menu.Draw(pDC, e.rectMenu, m);
            return (COLORREF)-1;
        }
        pRenderer = &m_ctrlRibbonBtn[0];
        // Renderer 1 is for tall buttons, those more than one and a half times as high as the
        // small image. With an image of 22 the limit is 33, so a button of 33 still uses the small
        // one.
        const double dblLarge = 1.5 * m_ctrlRibbonBtn[0].GetParams().ImageRect.Height();
        if (e.rect.Height() > dblLarge && m_ctrlRibbonBtn[1].IsValid())
            pRenderer = &m_ctrlRibbonBtn[1];
        // An unchecked button starts at -1, and being hot lifts it to 0; a checked one goes from 2
        // to 3. A press on the button gives 1, while a press away from an unchecked button leaves
        // -1 and paints nothing.
        nState = bChecked ? 2 : -1;
        if (bPressed && bHot)
            nState = 1;
        else if (!bPressed && bHot)
            nState++;
    }

    COLORREF clrText = bDisabledText ? m_clrRibbonBarBtnTextDisabled
                                     : (e.bOnStatusBar ? m_clrStatusBarText : m_clrRibbonBarBtnText);
    // An enabled button in a group returns no colour of its own unless a background is drawn
    // below.
    if (!bDisabledText && e.bInGroup)
        clrText = (COLORREF)-1;
    if (pRenderer != nullptr && nState != -1) {
        // The cache is set for grouped buttons; plain ones have none and are drawn directly.
        if (pCache != nullptr)
            DrawCachedWhole(pDC, *pRenderer, *pCache, e.rect, nState);
        else
            pRenderer->Draw(pDC, e.rect, nState);
        // Any drawn background brings the highlighted text colour, replacing the -1 set for
        // groups. A grouped button is painted even at rest, so it gets this colour then too.
        // Disabled text keeps its own colour.
        if (!bDisabledText)
            clrText = m_clrRibbonBarBtnTextHighlighted;
    }
    return clrText;
}

COLORREF CZaraVisualManager2007::OnFillRibbonRecentFileButton(CDC* pDC, CZaraRecentFileButton* pButton,
                                                              BOOL& bDarkPinGlyph)
{
    if (pDC == nullptr || pButton == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnFillRibbonRecentFileButton(pDC, pButton, bDarkPinGlyph);
    // The flag is set before the highlight is looked at, so the caller gets the dark pin for a
    // resting button as well.
    bDarkPinGlyph = TRUE;
    // At most one part is highlighted, with the element's own highlight or focus ahead of the
    // pin's. A pin without a rectangle of its own uses the menu rectangle.
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
    // The ribbon gives a pinned file's command-part highlight as the
    // element's and its pin part's as the pin's.
    if (e.bHighlighted || e.bFocused)
        m_ctrlRibbonBtn[0].Draw(pDC, e.rect, 0);
    else if (e.bPinHot)
        m_ctrlRibbonBtn[0].Draw(pDC, e.rectPin.IsRectEmpty() ? e.rectMenu : e.rectPin, 0);
    return (COLORREF)-1;
}

void CZaraVisualManager2007::OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton)
{
    if (!IsStyleActive())
        CZaraVisualManager2003::OnDrawRibbonButtonBorder(pDC, pButton);
    if (pDC == nullptr || pButton == nullptr)
        return;
    // An edit keeps its frame in the style's colours also once the style
    // no longer draws (a later switch to 256 colours or high contrast).
    const zara::LookRibbonElement e = zara::look::RibbonState(pButton);
    if (!e.bIsEdit)
        return;
    // Disabled comes before everything else. After that an open list takes the pressed colour,
    // even when the edit is also highlighted or focused.
    COLORREF clr = m_clrRibbonEditBorder;
    if (e.bDisabled)
        clr = m_clrRibbonEditBorderDisabled;
    else if (e.bHighlighted || e.bDroppedDown || e.bFocused)
        clr = e.bDroppedDown ? m_clrRibbonEditBorderPressed : m_clrRibbonEditBorderHighlighted;
    // No style ever loaded: no colour to frame in.
    if (clr == (COLORREF)-1)
        return;
    // The frame goes round the command part, the same box that OnFillRibbonButton fills, so the
    // two must keep using one rectangle.
    look_2007_buttons::Frame(pDC, e.rectCommand, clr);
}

void CZaraVisualManager2007::OnDrawRibbonRecentFileButtonBorder(CDC* pDC, CZaraRecentFileButton* pButton)
{
    // An active style draws no border for recent files. An inactive one uses the base class's
    // general button border, which is why the button is converted to an element first.
    if (!IsStyleActive())
        CZaraVisualManager2003::OnDrawRibbonButtonBorder(
            pDC, zara::look::RibbonElement(pButton, zara::RibbonKindRecentFileButton));
}
