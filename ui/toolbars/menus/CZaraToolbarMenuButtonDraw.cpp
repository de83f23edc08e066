// How a menu button draws itself: as a toolbar drop-down or split button
// with its arrow part, and as a popup-menu row with image cell, check
// mark, label, accelerator and sub-menu arrow.

#include "CZaraToolbarMenuButton.h"

#include "../CCustomizeButton.h"
#include "CZaraDropDownList.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraTabWnd.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "ZaraPopupPlacement.h"
#include "CZaraToolbarSystemMenuButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarFrameTable.h"
#include "MenuGlyphSet.h"
#include "ZaraToolbarLookRegistration.h"

#include <algorithm>

namespace {

// The task pane's back and forward commands (the frames' resources).
const UINT kTaskPaneBackCmd = 17020;
const UINT kTaskPaneForwardCmd = 17021;
// TBBS_MARKED: the look draws a highlighted check's border.
const UINT kHighlightedCheckStyle = 0x00800000;

int DrawD(int n)
{
    return DpiScaleValue(n);
}

CZaraVisualManager* DrawLook()
{
    return CZaraVisualManager::GetInstance();
}

// A real command that also has a menu: the arrow part opens the menu,
// the rest runs the command.
bool IsSplit(const CZaraToolbarMenuButton& button)
{
    return button.m_nID != 0 && button.m_nID != CZaraToolbarMenuButton::kSubMenuId && !button.m_bMenuOnly;
}

// A dark caption: the bar's frame is maximised on a system before Windows 7.
bool OnMaximizedFrameBeforeWin7(CWnd* pWndParent)
{
    if (g_globalData.m_bIsWin7OrLater || pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return false;
    CWnd* pFrame = pWndParent->GetParentFrame();
    return pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pFrame->IsZoomed();
}

// ---- what the looks read of menu buttons and popup item bars

CZaraToolbarButton* LookMenuButtonBase(CZaraToolbarMenuButton* pButton)
{
    return pButton;
}

CZaraToolbarMenuButton* LookAsMenuButton(CZaraToolbarButton* pButton)
{
    return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
}

BOOL LookIsMenuButtonDroppedDown(CZaraToolbarMenuButton* pButton)
{
    return pButton->IsDroppedDown();
}

CZaraPopupMenu* LookMenuButtonPopup(CZaraToolbarMenuButton* pButton)
{
    CZaraPopupMenu* pMenu = pButton->GetPopupMenu();
    return pMenu != nullptr && pMenu->GetSafeHwnd() != nullptr ? pMenu : nullptr;
}

// The side the open popup lies on: a plain drop opens below a horizontal
// button and beside a vertical one; 0 while none is open.
int LookMenuButtonDropDirection(CZaraToolbarButton* pButton)
{
    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
    CZaraPopupMenu* pMenu = pMenuButton != nullptr ? LookMenuButtonPopup(pMenuButton) : nullptr;
    if (pMenu == nullptr)
        return 0;
    const int nDirection = pMenu->GetDropDirection();
    if (nDirection != zara::DropPlain)
        return nDirection;
    return pButton->IsHorizontal() ? zara::DropBelowBar : zara::DropRight;
}

CRect ScreenRect(CWnd* pWnd, CRect rect)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return CRect();
    pWnd->ClientToScreen(rect);
    return rect;
}

BOOL LookGetPopupMenu(CZaraPopupMenu* pMenu, zara::LookPopupMenu& menu)
{
    if (pMenu == nullptr || pMenu->GetSafeHwnd() == nullptr)
        return FALSE;
    menu.pWnd = pMenu;
    menu.pParentPopup = pMenu->GetParentPopupMenu();
    menu.bParentSuspendsRecent = menu.pParentPopup != nullptr && menu.pParentPopup->m_bRecentMenusSuspended;
    CZaraToolbarMenuButton* pButton = pMenu->GetParentButton();
    menu.pParentButton = pButton;
    if (pButton != nullptr) {
        menu.bButtonPlacesPopup = pButton->m_bShowAtRightSide;
        menu.bSystemMenuButton = pButton->IsKindOf(RUNTIME_CLASS(CZaraToolbarSystemMenuButton));
        menu.bCustomizeButton = pButton->IsKindOf(RUNTIME_CLASS(CCustomizeButton));
        menu.rectButton = ScreenRect(pButton->GetParentWnd(), pButton->m_rect);
    }
    if (CZaraToolbarMenuButton* pFirst = pMenu->GetMenuItem(0))
        menu.rectFirstItem = ScreenRect(pMenu->GetMenuBar(), pFirst->m_rect);
    menu.nDropDirection = pMenu->GetDropDirection();
    menu.bShown = pMenu->IsShown() || pMenu->IsWindowVisible();
    menu.bNoShadow = pMenu->GetShadowSize() == 0;
    menu.bRTL = pMenu->IsRightToLeft();
    menu.bLayoutRTL = (pMenu->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    menu.bRightAlign = pMenu->IsRightAlign();
    menu.pMenuBar = pMenu->GetMenuBar();
    return TRUE;
}

BOOL LookIsMenuShadows()
{
    return CZaraMenuBar::IsMenuShadows();
}

struct MenuButtonRegistration {
    MenuButtonRegistration()
    {
        zara::ToolbarLookTable().pfnMenuButtonBase = LookMenuButtonBase;
        zara::ToolbarLookTable().pfnAsMenuButton = LookAsMenuButton;
        zara::ToolbarLookTable().pfnIsMenuButtonDroppedDown = LookIsMenuButtonDroppedDown;
        zara::ToolbarLookTable().pfnMenuButtonPopup = LookMenuButtonPopup;
        zara::ToolbarLookTable().pfnGetPopupMenu = LookGetPopupMenu;
        zara::ToolbarLookTable().pfnIsMenuShadows = LookIsMenuShadows;
        zara::ToolbarLookTable().pfnMenuButtonDropDirection = LookMenuButtonDropDirection;
    }
} s_menuButtonRegistration;

}  // namespace

void CZaraToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                    BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    CZaraVisualManager* pLook = DrawLook();
    m_rectArrow.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    const UINT nStyleSaved = m_nStyle;
    // A palette drop-down shows the last choice in its place, never a check.
    if (m_bMenuPaletteMode)
        m_nStyle &= ~TBBS_CHECKED;

    FillInterior(pDC, rect, bHighlight || IsDroppedDown());

    CSize sizeArrow = MenuGlyphSet::GetSize();
    if (CZaraToolBar::m_bLargeIcons)
        sizeArrow = CSize(sizeArrow.cx * 2, sizeArrow.cy * 2);
    CSize sizeExtra(0, 0);
    CRect rectArrow = rect;
    if (m_bHasExtraSize) {
        sizeExtra = pLook->GetButtonExtraBorder();
        rectArrow.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    }
    CRect rectParent = rect;
    const int nMargin = pLook->GetMenuImageMarginSize();
    if (bHorz)
        rectParent.DeflateRect(nMargin, 0);
    else
        rectParent.DeflateRect(0, nMargin);

    if (m_bDrawDownArrow) {
        if (bHorz) {
            const int nArrowWidth = std::max(static_cast<int>(sizeArrow.cx + sizeExtra.cx), rectParent.Height() / 4);
            rectParent.right -= nArrowWidth;
            rectArrow.left = rectParent.right + 1;
            if (sizeExtra != CSize(0, 0))
                rectArrow.OffsetRect(-sizeExtra.cx / 2 + 1, 0);
        } else {
            const int nArrowHeight = std::max(static_cast<int>(sizeArrow.cy + 1), rectParent.Width() / 4);
            rectParent.bottom -= nArrowHeight;
            rectArrow.top = rectParent.bottom;
        }
        m_rectArrow = rectArrow;
    }

    const BOOL bFlat = pLook->m_bMenuFlatLook;
    const BOOL bSplitArrowClick = IsSplit(*this) && m_bClickedOnMenu;
    if (bFlat)
        m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
    else if (bSplitArrowClick)
        m_nStyle &= ~TBBS_PRESSED;
    else if (IsDroppedDown())
        m_nStyle |= TBBS_PRESSED;
    const BOOL bDisableFillSaved = m_bDisableFill;
    m_bDisableFill = TRUE;
    CZaraToolbarButton::OnDraw(pDC, rectParent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bDisableFill = bDisableFillSaved;
    const UINT nDrawStyle = m_nStyle;
    m_nStyle = nStyleSaved;

    const BOOL bPressed = (nDrawStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    if (m_bDrawDownArrow) {
        CRect rectGlyph = m_rectArrow;
        if (bPressed && !bFlat)
            rectGlyph.OffsetRect(1, 1);
        if (IsSplit(*this) && (bHighlight || bPressed || IsDroppedDown()) && !m_bClickedOnMenu) {
            // The strip lies along the arrow part's leading edge: its left
            // side on a horizontal bar, its top on a vertical one.
            CRect rectSplit = m_rectArrow;
            if (bHorz)
                rectSplit.right = rectSplit.left + 2;
            else
                rectSplit.bottom = rectSplit.top + 2;
            pLook->OnDrawMenuButtonBorder(pDC, this, rectSplit, CZaraVisualManager::BtnStateHighlighted, bHorz);
        }
        const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
        int nState = pLook->GetMenuGlyphState(this, bHighlight, bPressed, bDisabled);
        // On glass the glyph keeps its own size; a maximised frame's dark
        // caption before Windows 7 may want it white.
        const BOOL bGlass = CZaraToolBarImages::IsDrawOnGlass();
        if (bGlass && OnMaximizedFrameBeforeWin7(m_pWndParent)) {
            const auto state = bPressed    ? CZaraVisualManager::BtnStatePressed
                               : bHighlight ? CZaraVisualManager::BtnStateHighlighted
                                            : CZaraVisualManager::BtnStateRegular;
            if (pLook->IsButtonGlyphWhite(this, state))
                nState = MenuGlyphSet::StateWhite;
        }
        MenuGlyphSet::Draw(pDC, bHorz ? MenuGlyphSet::IdArrowDown : MenuGlyphSet::IdArrowRight, rectGlyph, nState,
                           bGlass ? CSize(0, 0) : sizeArrow);
    }

    // A menu button frames itself whatever the bar's hot-border switch:
    // that switch is for plain buttons only.
    if (!bCustomizeMode) {
        const BOOL bOpen = IsDroppedDown();
        if ((bPressed || bOpen) && bSplitArrowClick && !bFlat) {
            CRect rectContent = rectParent;
            rectContent.right++;
            pLook->OnDrawButtonBorder(pDC, this, rectContent, CZaraVisualManager::BtnStateHighlighted);
            pLook->OnDrawButtonBorder(pDC, this, m_rectArrow, CZaraVisualManager::BtnStatePressed);
        } else if (bPressed || bOpen) {
            pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStatePressed);
        } else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE))) {
            pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStateHighlighted);
        }
    }
}

void CZaraToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bGrayDisabledButtons,
                                          BOOL bContentOnly)
{
    CZaraVisualManager* pLook = DrawLook();
    m_bImageDrawnByFrame = FALSE;
    CFont* pOldFont = nullptr;

    if (m_nID == kLabelId) {
        const COLORREF clrText = pLook->OnDrawMenuLabel(pDC, rect);
        pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
        CRect rectText = rect;
        rectText.DeflateRect(DrawD(3), 0);
        rectText.bottom -= 2;
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetTextColor(clrOld);
        pDC->SelectObject(pOldFont);
        return;
    }

    const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    CZaraPopupMenuBar* pBar = GetParentPopupBar();
    // The size the bar laid its rows out with: toolbar sizes when it uses them.
    const CSize sizeImage = pBar == nullptr ? CZaraToolBar::GetMenuImageSize() : pBar->GetMenuImageSize();
    if (bHighlight == FALSE && IsDroppedDown() && !m_bToBeClosed)
        bHighlight = TRUE;

    COLORREF clrText = pLook->GetMenuItemTextColor(this, bHighlight, bDisabled);
    // A drop-down list draws its rows itself.
    if (CZaraDropDownList* pList = GetDropDownList()) {
        if (bHighlight)
            pLook->OnHighlightMenuItem(pDC, this, rect, clrText);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pList->OnDrawItem(pDC, this, bHighlight);
        pDC->SetTextColor(clrOld);
        return;
    }
    const BOOL bWholeRow = pLook->IsHighlightWholeMenuItem();
    if (bHighlight && !bContentOnly && bWholeRow)
        pLook->OnHighlightMenuItem(pDC, this, rect, clrText);

    if (pBar != nullptr && pBar->GetDefaultMenuId() != 0 && pBar->GetDefaultMenuId() == m_nID)
        pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);

    const int nMargin = pLook->GetMenuImageMarginSize();
    CRect rectImage = rect;
    rectImage.left += nMargin;
    rectImage.right = rectImage.left + sizeImage.cx + nMargin;
    CRect rectFrame = rectImage;
    rectFrame.InflateRect(1, -1);
    if (bWholeRow) {
        CRect rectMargins;
        pLook->GetMenuItemMargins(&rectMargins);
        rectFrame = rect;
        rectFrame.left += rectMargins.left;
        rectFrame.top += rectMargins.top;
        rectFrame.bottom -= rectMargins.bottom;
        rectFrame.right = rectImage.right;
    }

    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;
    // Images: the button's own, else a user image, else the command's.
    int iImage = m_bUserButton ? m_iUserImage : m_iImage;
    BOOL bUserImage = m_bUserButton;
    if (iImage < 0 && m_nID != 0 && m_nID != kSubMenuId) {
        iImage = zara::GetCmdImage(m_nID, TRUE);
        bUserImage = iImage >= 0;
        if (iImage < 0)
            iImage = zara::GetCmdImage(m_nID, FALSE);
    }
    // Commands the user took the menu image from, and the task pane's
    // own two, show none.
    if (m_nID == kTaskPaneBackCmd || m_nID == kTaskPaneForwardCmd ||
        CZaraCommandManager::GetInstance()->IsMenuItemWithoutImage(m_nID))
        iImage = -1;
    CZaraToolBarImages* pDrawImages = bUserImage ? CZaraToolBar::m_pUserImages : pImages;
    // A popup of a locked bar's customise button shows that bar's images,
    // resized to the menu's image cell; the copy goes with this call.
    CZaraToolBarImages imagesResized;
    CZaraToolBar* pRelated = pBar != nullptr ? pBar->m_pRelatedToolbar : nullptr;
    if (!bUserImage && pRelated != nullptr && pRelated->IsLocked()) {
        pDrawImages = pRelated->m_MenuImagesLocked.GetCount() > 0 ? &pRelated->m_MenuImagesLocked
                                                                  : &pRelated->m_ImagesLocked;
        const CSize sizeLocked = pDrawImages->GetImageSize();
        if (sizeLocked != sizeImage && sizeLocked.cx > 0 && pDrawImages->CopyTo(imagesResized) &&
            imagesResized.ScaleImages(static_cast<double>(sizeImage.cx) / sizeLocked.cx))
            pDrawImages = &imagesResized;
    }
    const BOOL bFillCell = bChecked && !pLook->IsOwnerDrawMenuCheck() && !bContentOnly;
    BOOL bImageDrawn = FALSE;
    if (bFillCell)
        FillInterior(pDC, rectFrame, bHighlight, TRUE);
    // A user tool's row shows the tool's icon unless the row itself uses a
    // user image; one its command has in the shared user images does not
    // hide the icon.
    CZaraUserTool* pTool = !m_bUserButton && g_pUserToolsManager != nullptr ? g_pUserToolsManager->FindTool(m_nID)
                                                                            : nullptr;
    HICON hTabIcon = CZaraTabWnd::GetTabsMenuIcon(m_nID);
    if (pTool != nullptr) {
        pTool->DrawIcon(pDC, rectImage);
        bImageDrawn = TRUE;
    } else if (hTabIcon != nullptr) {
        // A row of a tab window's list of tabs shows its tab's icon.
        DrawDocumentIcon(pDC, rectImage, hTabIcon);
        bImageDrawn = TRUE;
    } else if (iImage >= 0 && pDrawImages != nullptr && pDrawImages->GetCount() > iImage) {
        CZaraDrawState ds;
        const BOOL bFaded = !bHighlight && pLook->m_bFadeInactiveImage;
        if (pDrawImages->PrepareDraw(ds, sizeImage.cx, sizeImage.cy, bFaded)) {
            const CSize sizeDraw = pDrawImages->GetDrawSize();
            const CPoint pt(rectImage.left + (rectImage.Width() - sizeDraw.cx) / 2,
                            rectImage.top + (rectImage.Height() - sizeDraw.cy) / 2);
            // The image stays inside its cell, raised ones too.
            const int nSavedDC = pDC->SaveDC();
            pDC->IntersectClipRect(rectImage);
            const BOOL bRaised =
                bHighlight && !bCustomizeMode && !bChecked && !bDisabled && pLook->m_bShadowHighlightedImage;
            if (bRaised) {
                pDrawImages->Draw(pDC, pt.x + 1, pt.y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
                bImageDrawn = pDrawImages->Draw(pDC, pt.x - 1, pt.y - 1, iImage);
            } else {
                bImageDrawn = pDrawImages->Draw(pDC, pt.x, pt.y, iImage, FALSE, bDisabled && bGrayDisabledButtons,
                                                FALSE, FALSE, bFaded);
            }
            pDC->RestoreDC(nSavedDC);
            pDrawImages->EndDraw(ds);
        }
    }
    // Without an image of its own the frame may draw one.
    if (!bImageDrawn && zara::ToolbarFrames().pfnOnDrawMenuImage != nullptr) {
        if (CWnd* pFrame = zara::ToolbarTopLevelFrame(m_pWndParent)) {
            // The frame's hook (an application's) may close the popup, and
            // this row with it: the bar's paint learns so from its own check.
            CZaraAliveCheck alive(m_pWndParent);
            const BOOL bDrawnByFrame = zara::ToolbarFrames().pfnOnDrawMenuImage(pFrame, pDC, this, rectImage);
            if (alive.IsGone())
                return;
            m_bImageDrawnByFrame = bDrawnByFrame;
            bImageDrawn = m_bImageDrawnByFrame;
        }
    }
    if (bChecked) {
        if (bFillCell) {
            // The filled cell is framed, around an image or a check mark
            // alike; looks that ask mark the border of a highlighted check.
            const UINT nStyleSaved = m_nStyle;
            if (bHighlight && pLook->m_bHighlightCheckedMenuItem)
                m_nStyle |= kHighlightedCheckStyle;
            pLook->OnDrawMenuImageBorder(pDC, this, rectFrame, CZaraVisualManager::BtnStatePressed);
            m_nStyle = nStyleSaved;
        }
        if (!bImageDrawn)
            pLook->OnDrawMenuArrow(pDC, this, rectFrame, m_bIsRadio);
    } else if (bImageDrawn && bHighlight && !bContentOnly) {
        pLook->OnDrawMenuImageBorder(pDC, this, rectFrame, CZaraVisualManager::BtnStateHighlighted);
    }
    // The window menu's commands without an image get their glyph.
    int iSysGlyph = -1;
    switch (m_nID) {
    case SC_MINIMIZE:
        iSysGlyph = MenuGlyphSet::IdMinimize;
        break;
    case SC_RESTORE:
        iSysGlyph = MenuGlyphSet::IdRestore;
        break;
    case SC_CLOSE:
        iSysGlyph = MenuGlyphSet::IdClose;
        break;
    case SC_MAXIMIZE:
        iSysGlyph = MenuGlyphSet::IdMaximize;
        break;
    default:
        break;
    }
    if (!bImageDrawn && iSysGlyph >= 0) {
        CRect rectGlyph = rectImage;
        rectGlyph.DeflateRect(nMargin, nMargin);
        MenuGlyphSet::Draw(pDC, iSysGlyph, rectGlyph, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
    }

    CRect rectText = rect;
    rectText.left = rectFrame.right + nMargin + 2 + DrawD(3);
    if (bHighlight && !bWholeRow) {
        if (bContentOnly) {
            clrText = pLook->GetHighlightedMenuItemTextColor(this);
        } else {
            CRect rectHighlight = rectFrame;
            if (bChecked || bImageDrawn || iSysGlyph >= 0) {
                rectHighlight = rect;
                rectHighlight.left = rectText.left - 1;
                rectHighlight.right = rect.right - 1;
            } else {
                rectHighlight.right = rect.right - 1;
            }
            pLook->OnHighlightMenuItem(pDC, this, rectHighlight, clrText);
        }
    }

    CString strLabel = m_strText;
    CString strAccel;
    const int nTab = strLabel.Find(L'\t');
    if (nTab >= 0) {
        strAccel = strLabel.Mid(nTab + 1);
        strLabel = strLabel.Left(nTab);
    }
    if (!bCustomizeMode && !g_globalData.m_bShowKeyboardCues && !g_globalData.m_bSysKeyboardCues)
        g_globalUtils.FixMenuAmpersands(strLabel, FALSE);  // "&&" stays, DrawText shows one "&"
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A row wider than its bar may be is shortened with "...".
    const UINT uiLabelFormat = DT_SINGLELINE | DT_VCENTER | (m_bWholeText ? 0 : DT_END_ELLIPSIS);
    if (bDisabled && !bHighlight && pLook->m_bEmbossDisabledMenuText) {
        CRect rectShadow = rectText;
        rectShadow.OffsetRect(1, 1);
        const COLORREF clrOld = pDC->SetTextColor(g_globalData.m_clrBtnHilite);
        pDC->DrawText(strLabel, rectShadow, uiLabelFormat);
        pDC->SetTextColor(clrOld);
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strLabel, rectText, uiLabelFormat);
    const int nGlyph = MenuGlyphSet::GetSize().cx;
    if (!strAccel.IsEmpty()) {
        CRect rectAccel = rectText;
        rectAccel.right -= DrawD(3) + nGlyph;
        if (m_bDrawDownArrow)
            rectAccel.right -= nGlyph;
        pDC->DrawText(strAccel, rectAccel, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    }

    if (m_nID == kSubMenuId || m_bDrawDownArrow || m_bMenuOnly) {
        const BOOL bRtl = pBar != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        const wchar_t* pszArrow = m_bQuickCustomMode ? L"6" : (bRtl ? L"3" : L"4");
        CFont* pFontSaved = pDC->SelectObject(&g_globalData.m_fontMarlett);
        pDC->DrawText(pszArrow, 1, const_cast<CRect*>(&rect), DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
        if (HasButton()) {
            const CSize sizeChar = pDC->GetTextExtent(pszArrow, 1);
            m_rectButton = rect;
            m_rectButton.left = rect.right - sizeChar.cx;
            pLook->OnDrawMenuItemSplitLine(pDC, this, m_rectButton, bHighlight);
        }
        pDC->SelectObject(pFontSaved);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

int CZaraToolbarMenuButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    CZaraToolbarButton::DrawAsListItem(pDC, rect, bSelected);
    // A row without a command of its own opens a sub-menu.
    if (m_nID == 0 || m_nID == kSubMenuId || !m_listCommands.IsEmpty() || HasButton())
        DrawLook()->OnDrawMenuItemBorder(pDC, rect, bSelected);
    return rect.Width();
}
