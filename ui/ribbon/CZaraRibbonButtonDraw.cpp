// How the button draws itself: in the ribbon, as a menu item and as an
// item of a customisation list.

#include "CZaraRibbonButton.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

#include <algorithm>

namespace {

// Saves the interaction flags that drawing adjusts and puts them back.
class DrawStateGuard {
public:
    // Drawing hands the button itself to the visual manager, so OnDraw changes these flags on the
    // real object. The guard holds a reference, so it must not outlive the button.
    explicit DrawStateGuard(CZaraRibbonButton& button)
        : m_button(button), m_bDisabled(button.m_bIsDisabled), m_bDroppedDown(button.m_bIsDroppedDown),
          m_bHighlighted(button.m_bIsHighlighted), m_bMenuHighlighted(button.m_bIsMenuHighlighted),
          m_bCommandHighlighted(button.m_bIsCommandHighlighted)
    {
    }
    // Runs however OnDraw is left after the guard is created, so the adjusted look never leaks
    // into the button's real state. m_rectMenu, m_rectCommand and m_bMenuOnBottom are not
    // restored: they are results of the drawing that the accessors return later.
    ~DrawStateGuard()
    {
        m_button.m_bIsDisabled = m_bDisabled;
        m_button.m_bIsDroppedDown = m_bDroppedDown;
        m_button.m_bIsHighlighted = m_bHighlighted;
        m_button.m_bIsMenuHighlighted = m_bMenuHighlighted;
        m_button.m_bIsCommandHighlighted = m_bCommandHighlighted;
    }

private:
    CZaraRibbonButton& m_button;
    BOOL m_bDisabled, m_bDroppedDown, m_bHighlighted, m_bMenuHighlighted, m_bCommandHighlighted;
};

}  // namespace

COLORREF CZaraRibbonButton::OnFillBackground(CDC* pDC)
{
    return CZaraVisualManager::GetInstance()->OnFillRibbonButton(pDC, this);
}

void CZaraRibbonButton::OnDrawBorder(CDC* pDC)
{
    // A button with a menu gets its border as an enabled one, even when OnDraw kept it disabled
    // because of its command. The flag is put back by hand, so nothing may return between the two
    // assignments.
    const BOOL bDisabled = m_bIsDisabled;
    if (HasMenu())
        m_bIsDisabled = FALSE;
    CZaraVisualManager::GetInstance()->OnDrawRibbonButtonBorder(pDC, this);
    m_bIsDisabled = bDisabled;
}

void CZaraRibbonButton::OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow)
{
    int nGlyph = 0;
    if (GetMenuPanelFlag()) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        // The bar and its window are tested before GetExStyle, which needs a window. Without
        // either, a menu panel item gets the left-to-right glyph, 14.
        const BOOL bRTL = pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
                          (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        nGlyph = bRTL ? 17 : 14;
    }
    CZaraVisualManager::GetInstance()->OnDrawRibbonMenuArrowGlyph(pDC, this, nGlyph, rectMenuArrow);
}

void CZaraRibbonButton::OnDraw(CDC* pDC)
{
    // Nothing is touched here, so the split rectangles keep the values of the last full drawing.
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();

    // Quick access buttons, buttons with a large image and search results without the search menu
    // style go on to the ribbon drawing below, even if they carry the menu item style.
    if (m_bIsMenuItemStyle && !m_bQuickAccessMode && !m_bIsLargeImage && (!m_bIsSearchResult || m_bSearchMenuStyle)) {
        // Inside a popup the button is one of its menu items.
        CZaraToolbarMenuButton item;
        // The temporary item exists only for this drawing, so each value it needs is copied from
        // the button every time.
        item.m_strText = m_strText;
        item.m_nID = m_nID;
        item.m_bImage = GetImageSize(kSmallImage) != CSize(0, 0);
        item.m_bMenuMode = TRUE;
        item.m_pWndParent = GetAccParentWnd();
        item.m_bIsRadio = m_bIsRadio;
        item.m_nStyle = (IsChecked() ? TBBS_CHECKED : 0) | (IsDisabled() ? TBBS_DISABLED : 0);
        item.m_bDrawDownArrow = HasMenu();
        // The look may draw the item from the element itself.
        if (m_bMenuElementAware)
            item.m_pRibbonElement = this;
        // A disabled item ignores the mouse highlight but still shows the focus, so the focused
        // position stays visible.
        const BOOL bHighlight = IsDisabled() ? IsFocused() : (IsHighlighted() || IsFocused());
        item.OnDraw(pDC, m_rect, nullptr, TRUE, FALSE, bHighlight, TRUE, TRUE);
        return;
    }

    DrawStateGuard guard(*this);
    const BOOL bHasMenu = HasMenu() || HasPin();
    // With a command of its own the button stays disabled and only loses its highlight. A button
    // that merely opens a menu or has a pin is drawn enabled, unless m_bHostDisabled is set.
    if (m_bIsDisabled && bHasMenu) {
        if (m_bIsDefaultCommand || IsCommandId(m_nID))
            m_bIsHighlighted = FALSE;
        else if (!m_bHostDisabled)
            m_bIsDisabled = FALSE;
    }
    if (m_bNoDroppedDownLook)
        m_bIsDroppedDown = FALSE;
    // Must follow the disabled case above, which may clear the highlight: a focused button is
    // highlighted in both of its parts even when disabled.
    if (m_bIsFocused)
        m_bIsHighlighted = m_bIsMenuHighlighted = m_bIsCommandHighlighted = TRUE;

    // The arrow and, for a split button, its two parts.
    const int a = GetDropDownImageWidth();
    CRect rectArrow(0, 0, 0, 0);
    // The parts are rebuilt on each drawing. An empty m_rectCommand means the button is not split,
    // and IsCommandAreaPressed relies on that.
    m_rectMenu.SetRectEmpty();
    m_rectCommand.SetRectEmpty();
    m_bMenuOnBottom = FALSE;
    if (bHasMenu) {
        rectArrow = m_rect;
        // With an arrow width of 10, a margin of 3 and a right edge of 100, the arrow starts at
        // 87, or at 85 when there is no text outside the quick access mode.
        rectArrow.left = rectArrow.right - (a + m_nMenuArrowMargin + (m_strText.IsEmpty() && !m_bQuickAccessMode ? 2 : 0));
        rectArrow.bottom -= m_nMenuArrowMargin;
        // The two parts share one boundary and together cover the whole button. With the same
        // numbers the menu part starts at 86 and the command part ends there.
        if (m_bIsDefaultCommand) {
            m_rectMenu = m_rect;
            m_rectMenu.left = m_rectMenu.right - (a + m_nMenuArrowMargin + 1);
            m_rectCommand = m_rect;
            m_rectCommand.right = m_rectMenu.left;
        }
    }

    const BOOL bShowText = !IsMainButton() && !m_bQuickAccessMode && !m_bToolbarMode && !m_bCompactMode;
    const CSize sizeLarge = GetImageSize(kLargeImage);
    // A large button gets a wider menu part: the boundary moves from 86 to 76 and the arrow shifts
    // 5 to the left. If the text goes under the image, the stacked split further down replaces
    // these rectangles.
    if (bShowText && sizeLarge != CSize(0, 0) && m_bIsLargeImage) {
        if (!m_rectMenu.IsRectEmpty()) {
            m_rectMenu.left -= a;
            m_rectCommand.right = m_rectMenu.left;
        }
        rectArrow.OffsetRect(-a / 2, 0);
    }

    // The image and where it stands.
    const int nImageType = m_bIsLargeImage ? kLargeImage : kSmallImage;
    CSize sizeImage = GetImageSize(nImageType);
    BOOL bPlaceholder = FALSE;
    // An invented image size keeps the layout in place for a button without an image. bPlaceholder
    // later prevents DrawImage from being called for it.
    if ((m_bQuickAccessMode || m_bToolbarMode || m_bIsSearchResult) && sizeImage == CSize(0, 0)) {
        sizeImage = DpiScaleSize(CSize(16, 16));
        bPlaceholder = TRUE;
    }
    CRect rectInner = m_rect;
    rectInner.DeflateRect(m_szMargin);
    CRect rectImage;
    const BOOL bSmallLayout = !m_bIsLargeImage || m_bTextBesideLargeImage;
    if (IsMainButton()) {
        // Scaled screens show the main button's image a little smaller
        // than the scale, in the middle of the button.
        const double dScale = DpiScaleDouble(1.0);
        // The result is truncated: at a scale of 1.5 a side of 32 becomes 38 (32 * 0.8 * 1.5 =
        // 38.4).
        if (dScale != 1.0)
            sizeImage = CSize((int)(sizeImage.cx * 0.8 * dScale), (int)(sizeImage.cy * 0.8 * dScale));
        const CSize sizeOffset = CZaraVisualManager::GetInstance()->m_sizeRibbonImageOffset;
        rectImage.left = rectInner.left + (rectInner.Width() - sizeImage.cx) / 2 + sizeOffset.cx;
        rectImage.top = rectInner.top + (rectInner.Height() - sizeImage.cy) / 2 + sizeOffset.cy;
    } else if (bSmallLayout) {
        rectImage.left = rectInner.left + m_sizeExtra.cx / 2;
        rectImage.top = rectInner.top + (rectInner.Height() - sizeImage.cy) / 2;
    } else {
        rectImage.left = rectInner.left + (rectInner.Width() - sizeImage.cx) / 2;
        // rectInner is already reduced by the margin, so the margin counts twice here: with a
        // margin of 3 the image starts 7 below the top of the button.
        rectImage.top = rectInner.top + m_szMargin.cy + 1;
        // Without text the image is centred in the height that is left. In a button 66 high with a
        // margin of 3 and an image of 32, it moves down by (63 - 7 - 32) / 2 = 12.
        if (m_strText.IsEmpty())
            rectImage.top += (rectInner.bottom - rectImage.top - sizeImage.cy) / 2;
    }
    rectImage.right = rectImage.left + sizeImage.cx;
    rectImage.bottom = rectImage.top + sizeImage.cy;
    // With the text below the image the split is horizontal: the command part holds the image and
    // the menu part everything from 3 pixels under it. This needs the final rectImage, and must
    // precede OnFillBackground, which receives the button and can read its parts.
    if (!bSmallLayout && bHasMenu && m_bIsDefaultCommand) {
        m_rectMenu = m_rect;
        m_rectMenu.top = rectImage.bottom + 3;
        m_rectCommand = m_rect;
        m_rectCommand.bottom = m_rectMenu.top;
        m_bMenuOnBottom = TRUE;
    }

    // The fill also yields the text colour, where -1 means that the colour already in the DC is
    // kept.
    const COLORREF clrText = IsMainButton() ? (COLORREF)-1 : OnFillBackground(pDC);

    // Painted before the image, so that the image lies on top of the check background.
    if (GetMenuPanelFlag() && IsChecked() && sizeImage != CSize(0, 0)) {
        pLook->OnFillRibbonMenuCheckBackground(pDC, this, rectImage);
        // A search result without an image of its own shows the mark on it.
        if (bPlaceholder && m_bIsSearchResult) {
            CZaraToolbarMenuButton check;
            check.m_bIsRadio = m_bIsRadio;
            pLook->OnDrawMenuCheck(pDC, &check, rectImage, m_bIsHighlighted, m_bIsRadio);
        }
    }

    if (bPlaceholder) {
        if (!m_bIsSearchResult)
            pLook->OnDrawRibbonButtonStatePin(pDC, rectImage, m_bIsDisabled, m_bIsPressed, m_bIsHighlighted);
    } else {
        const BOOL bUnscaled = nImageType == kSmallImage && GetMenuPanelFlag() &&
                               !(m_pParentMenu->GetPanel() != nullptr && m_pParentMenu->GetPanel()->IsMainPanel());
        const BOOL bScaling = g_globalData.m_bScaling;
        // The scaling flag is global and affects other drawing too, so it is switched off for this
        // one image only and restored straight after.
        if (bUnscaled)
            g_globalData.m_bScaling = FALSE;
        DrawImage(pDC, nImageType, rectImage);
        g_globalData.m_bScaling = bScaling;
    }

    if (bShowText) {
        COLORREF clr = (COLORREF)-1;
        const BOOL bCommand = m_bIsDefaultCommand || IsCommandId(m_nID);
        if (m_bIsDisabled && bCommand) {
            if (!m_bQuickAccessMode)
                clr = clrText != (COLORREF)-1 ? clrText : pLook->GetRibbonGalleryTextColorDisabled(TRUE);
        } else {
            clr = clrText;
        }
        // The old colour is fetched only when a new one is set. The restoring code at the end
        // tests the same condition.
        const COLORREF clrOld = clr != (COLORREF)-1 ? pDC->SetTextColor(clr) : (COLORREF)-1;

        if (bSmallLayout) {
            CRect rectText = m_rect;
            rectText.left = rectImage.right;
            // A fixed offset lines up the texts of several items whatever their image widths: an
            // offset of 24 with a margin of 3 puts the text 33 from the left edge.
            if (m_nTextOffset > 0)
                rectText.left = m_rect.left + m_nTextOffset + 3 * m_szMargin.cx;
            else if (sizeImage != CSize(0, 0))
                rectText.left += GetTextOffset();
            if (!rectArrow.IsRectEmpty())
                rectText.right = std::min<int>(rectText.right, rectArrow.left);

            UINT uiFormat = DT_SINGLELINE | DT_END_ELLIPSIS;
            CFont* pOldFont = nullptr;
            const BOOL bDescription = m_bAlwaysShowDescription && !m_strDescription.IsEmpty();
            if (bDescription) {
                pOldFont = pDC->SelectObject(GetDescriptionTitleFont());
                // The title is placed by hand instead of with DT_VCENTER, because the description
                // follows below it. In a button 60 high with a text height of 40 it starts 10
                // down; a taller text starts at the top.
                rectText.top += std::max<int>(0, (m_rect.Height() - m_sizeTextRight.cy) / 2);
            } else {
                uiFormat |= DT_VCENTER;
                if (GetBackstageView() != nullptr) {
                    if (CFont* pFont = pLook->GetBackstageElementFont())
                        pOldFont = pDC->SelectObject(pFont);
                }
            }
            if (m_bIsBarLevel)
                rectText.OffsetRect(0, 2);
            // The ampersands are changed in a copy, so m_strText stays as it was set.
            CString strText = m_strText;
            if (m_bIsBackstageViewMode)
                g_globalUtils.FixMenuAmpersands(strText);
            COLORREF clrGlass = (COLORREF)-1;
            if (m_bIsDisabled && CZaraToolBarImages::IsDrawOnGlass())
                clrGlass = m_bQuickAccessMode ? pLook->GetRibbonButtonTextColorDisabled(TRUE)
                                              : pLook->GetToolbarDisabledTextColor();
            const int nHeight = DoDrawText(pDC, strText, rectText, uiFormat, clrGlass);
            // The font goes back before the description is drawn, so only the title uses the title
            // font.
            if (pOldFont != nullptr)
                pDC->SelectObject(pOldFont);

            if (bDescription) {
                CRect rectDescr = rectText;
                // The description starts below the title by the returned height plus the margin,
                // and extends to the button's right margin, past the limit that the arrow sets for
                // the title.
                rectDescr.top = rectText.top + nHeight + m_szMargin.cy;
                rectDescr.right = m_rect.right - m_szMargin.cx;
                pDC->DrawText(m_strDescription, rectDescr, DT_WORDBREAK | DT_END_ELLIPSIS);
            }
            // Here the arrow moves from the right side to a strip at the bottom, as high as the
            // glyph. With a margin of 3 and a bottom of 66, the strip ends at 60.
            if (nHeight == m_sizeTextRight.cy && m_bIsLargeImage && bHasMenu) {
                rectArrow = m_rect;
                rectArrow.DeflateRect(m_nMenuArrowMargin, 2 * m_nMenuArrowMargin);
                rectArrow.right -= 2;
                rectArrow.top = rectArrow.bottom - MenuGlyphSet::GetSize().cy;
            }
        } else {
            DrawBottomText(pDC, FALSE);
            // The emptied rectangle keeps the code below from drawing an arrow at the side.
            rectArrow.SetRectEmpty();
        }
        if (clr != (COLORREF)-1)
            pDC->SetTextColor(clrOld);
    }

    if (!IsMainButton()) {
        if (!rectArrow.IsRectEmpty())
            OnDrawMenuArrow(pDC, rectArrow);
        // The border comes last, over the face, image and text, and still sees the flags adjusted
        // under the guard.
        OnDrawBorder(pDC);
    }
}

void CZaraRibbonButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                     BOOL bHighlighted)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDrawingOnList = TRUE;
    // In a list the disabled look comes from m_bDisabledOnList, not from the button's current
    // state. Both flags are reset at the end of the method, so an early return would leave them
    // changed.
    m_bIsDisabled = m_bDisabledOnList;

    CRect rectColumn = rect;
    rectColumn.right = rectColumn.left + nTextOffset;
    // The check box and radio styles take precedence over an image: such a row never shows the
    // button's own picture.
    if (m_nListStyle == 1) {
        pLook->OnDrawRibbonCheckBoxOnList(pDC, this, rectColumn, bIsSelected, bHighlighted);
    } else if (m_nListStyle == 2) {
        pLook->OnDrawRibbonRadioButtonOnList(pDC, this, rectColumn, bIsSelected, bHighlighted);
    } else if (HasImage(TRUE)) {
        CRect rectImage = rectColumn;
        rectImage.InflateRect(-1, 0);
        const CSize sizeImage = GetImageSize(kSmallImage);
        rectImage.top += (rectImage.Height() - sizeImage.cy) / 2;
        rectImage.bottom = rectImage.top + sizeImage.cy;
        DrawImage(pDC, kSmallImage, rectImage);
    } else if (m_bGlyphWhenListed) {
        pLook->OnDrawRibbonButtonStatePin(pDC, rectColumn, m_bIsDisabled, FALSE, FALSE);
    }

    CRect rectText = rect;
    if (HasMenu() || HasPin()) {
        CRect rectSquare = rect;
        // The arrow or pin gets a square as wide as the row is high: in a row 200 wide and 20 high
        // it spans 180 to 200.
        rectSquare.left = rectSquare.right - rect.Height();
        const COLORREF clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        const BOOL bLightText = GetRValue(clrHighlightText) > 100 && GetGValue(clrHighlightText) > 100 &&
                                GetBValue(clrHighlightText) > 100;
        // The pin is light only on a highlighted row whose system text colour is light too, with
        // each channel above 100; otherwise it would not match the row's text.
        const BOOL bDark = !(bHighlighted && bLightText);
        if (HasPin()) {
            pLook->OnDrawPin(pDC, rectSquare, FALSE, bDark, bHighlighted, FALSE, FALSE);
        } else {
            const BOOL bLarge = g_globalData.m_dblScale > 1.0;
            const int nGlyph = g_globalData.m_bIsWin7OrLater ? (bLarge ? 17 : 9) : (bLarge ? 14 : 1);
            pLook->OnDrawRibbonMenuArrowGlyph(pDC, this, nGlyph, rectSquare);
        }
        rectText.right = rectSquare.left;
    }
    // With a text offset of 24 and the square starting at 180, the text runs from 27 to 177.
    // DT_NOPREFIX shows ampersands as they are.
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    m_bIsDisabled = bDisabled;
    m_bIsDrawingOnList = FALSE;
}
