// The application button: its image or 2010 label, the application menu it
// opens from a click, its key tip or accessibility, and what it tells
// accessibility clients.

#include "CZaraRibbonMainButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraRibbonAccessibility.h"
#include "ZaraRibbonStateImages.h"

IMPLEMENT_DYNCREATE(CZaraRibbonMainButton, CZaraRibbonButton)

CZaraRibbonMainButton::CZaraRibbonMainButton() = default;

CZaraRibbonMainButton::~CZaraRibbonMainButton() = default;

// FALSE without a ribbon bar, so a button not yet on a bar behaves as in the classic look.
BOOL CZaraRibbonMainButton::Is2010() const
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr && pBar->Is2010Look();
}

// ---- accessibility

HRESULT CZaraRibbonMainButton::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    return zara::ribbon::WindowDispatch(GetParentRibbonBar(), ppdispParent);
}

// Next and previous both lead to the quick access toolbar. Bad arguments give E_INVALIDARG; a
// direction, child or toolbar that leads nowhere gives S_FALSE with an empty result.
HRESULT CZaraRibbonMainButton::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    if (varStart.lVal != CHILDID_SELF || (navDir != NAVDIR_NEXT && navDir != NAVDIR_PREVIOUS))
        return S_FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return S_FALSE;
    CZaraRibbonQuickAccessToolbar& qat = pBar->GetQuickAccessToolbar();
    if (qat.GetRect().IsRectEmpty())
        return S_FALSE;
    IDispatch* pDispatch = qat.GetAccessible();
    if (pDispatch == nullptr)
        return S_FALSE;
    // The type changes only now that there is an object to return, so the earlier exits leave
    // VT_EMPTY behind.
    pvarEndUpAt->vt = VT_DISPATCH;
    pvarEndUpAt->pdispVal = pDispatch;
    return S_OK;
}

BOOL CZaraRibbonMainButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    // The base result is not used: name, role and state are set here whatever it returns. The
    // state is assigned, not merged, so flags from the base are dropped.
    CZaraRibbonButton::FillAccessibleData(pParent, data);
    data.m_strName = m_strText.IsEmpty() ? CString(L"Application menu") : m_strText;
    data.m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    data.m_dwState = STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE;
    if (IsHighlighted() || IsFocused())
        data.m_dwState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

// ---- image and label

CSize CZaraRibbonMainButton::GetImageSize(int /*nType*/) const
{
    // A measured label takes precedence over both images, so OnCalcTextSize must have run before
    // this size is right for a 2010 label.
    if (m_sizeTextRight.cx > 0)
        return m_sizeTextRight;
    if (GetParentRibbonBar() != nullptr && Is2010() && m_Image2010.GetCount() > 0)
        return m_Image2010.GetImageSize();
    return m_Image.GetImageSize();
}

void CZaraRibbonMainButton::OnCalcTextSize(CDC* pDC)
{
    // Cleared first, so that after a change of look or an emptied label GetImageSize goes back to
    // the images.
    m_sizeTextRight = CSize(0, 0);
    if (pDC == nullptr || !Is2010() || m_strLabel2010.IsEmpty())
        return;
    m_sizeTextRight = pDC->GetTextExtent(m_strLabel2010);
}

// Draws one of three forms: the 2010 label, the classic icon, or the 2010 icon with a drop-down
// arrow. The 2010 look falls back to m_Image when it has no image of its own.
void CZaraRibbonMainButton::DrawImage(CDC* pDC, int /*nType*/, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL b2010 = Is2010();
    if (b2010 && !m_strLabel2010.IsEmpty()) {
        CRect rect(m_rect.left + 1, rectImage.top, m_rect.right - 1, rectImage.bottom);
        rect.OffsetRect(0, 1);
        m_nGlassGlowSize = 0;
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        const BOOL bOnGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
        // This flag is shared by all toolbar images. It stays on for the label only if caption and
        // tabs are both on glass, and must be put back afterwards or later drawing elsewhere would
        // use the wrong setting.
        CZaraToolBarImages::s_bIsDrawOnGlass =
            bOnGlass && pBar != nullptr && pBar->IsCaptionOnGlass() && pBar->IsTabsOnGlass();
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pLook->OnDrawRibbonMainButtonIcon(pDC, this, m_strLabel2010, rect);
        pDC->SetBkMode(nOldMode);
        CZaraToolBarImages::s_bIsDrawOnGlass = bOnGlass;
        return;
    }

    const BOOL bImage2010 = b2010 && m_Image2010.GetCount() > 0;
    CZaraToolBarImages& image = bImage2010 ? m_Image2010 : m_Image;
    if (image.GetCount() == 0)
        return;
    // A new button face makes the light and shadow states anew.
    zara::ribbon::RefreshStateImages(image, bImage2010 ? m_clrImage2010Face : m_clrImageFace);
    const BYTE alpha = IsDisabled() ? 100 : 255;
    const CSize sizeImage = image.GetImageSize();
    if (!b2010) {
        int nMode = 0;
        if (g_globalData.m_dblScale != 1.0)
            nMode = sizeImage.cx < 32 || sizeImage.cy < 32 ? 3 : 1;
        image.DrawAligned(pDC, rectImage, 0, nMode, nMode, CRect(0, 0, 0, 0), alpha);
        return;
    }

    // Each axis takes mode 3 only if scaling changes its size: an image going from 32 by 32 to 48
    // by 48 uses 3 on both, an unscaled one uses 1.
    const CSize sizeScaled = DpiScaleSize(sizeImage);
    const int nHorz = sizeScaled.cx != sizeImage.cx ? 3 : 1;
    const int nVert = sizeScaled.cy != sizeImage.cy ? 3 : 1;
    CRect rect(CPoint(rectImage.left + (rectImage.Width() - sizeScaled.cx) / 2,
                      rectImage.top + (rectImage.Height() - sizeScaled.cy) / 2),
               sizeScaled);
    // A drop-down mark at the image's right edge; the image moves left for it.
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    // The arrow's place is taken from the centred image before that moves. With the image at 14 to
    // 46 and an arrow 9 wide, the arrow starts at 46 - 4 + 2 = 44 and the image then moves to 10
    // to 42.
    const CPoint ptGlyph(rect.right - sizeGlyph.cx / 2 + 2, rect.top + (rect.Height() - sizeGlyph.cy) / 2);
    rect.OffsetRect(-sizeGlyph.cx / 2, 0);
    image.DrawAligned(pDC, rect, 0, nHorz, nVert, CRect(0, 0, 0, 0), alpha);
    // The black arrow goes one pixel lower and first, so it shows as a shadow under the white or
    // gray one.
    MenuGlyphSet::DrawAt(pDC, MenuGlyphSet::IdArrowDown, CPoint(ptGlyph.x, ptGlyph.y + 1), MenuGlyphSet::StateBlack);
    MenuGlyphSet::DrawAt(pDC, MenuGlyphSet::IdArrowDown, ptGlyph,
                         IsDisabled() ? MenuGlyphSet::StateGray : MenuGlyphSet::StateWhite);
}

// ---- the application menu

CZaraRibbonCategory* CZaraRibbonMainButton::GetMenuCategory() const
{
    // With both categories present the bar's IsMainMenu2010 decides; with one, that one is used
    // whatever the look; with none the result is null.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr)
        return nullptr;
    CZaraRibbonCategory* pMain = pBar->GetMainCategory();
    CZaraRibbonCategory* pMain2010 = pBar->GetMainCategory2010();
    if (pMain != nullptr && pMain2010 != nullptr)
        return pBar->IsMainMenu2010() ? pMain2010 : pMain;
    return pMain != nullptr ? pMain : pMain2010;
}

// Checks all that can be checked, announces the menu, then opens it. FALSE can mean that nothing
// opened or that the bar, and this button with it, is gone, so a caller must test the bar before
// touching any member.
BOOL CZaraRibbonMainButton::ShowMainMenu()
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (IsDisabled() || pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->IsBackstageActive())
        return FALSE;
    CZaraRibbonCategory* pCategory = GetMenuCategory();
    if (pCategory == nullptr || pCategory->GetPanelCount() == 0)
        return FALSE;
    if (pCategory == pBar->GetMainCategory2010() && pBar->IsPrintPreviewMode())
        return FALSE;
    auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, pCategory->GetPanel(0));
    if (pPanel == nullptr)
        return FALSE;

    // The application, told that the menu opens, may close the frame, and
    // the bar and this button with it.
    CZaraAliveCheck barAlive(pBar);
    // The notice goes out before the panel is measured, so the application can still change the
    // menu's contents.
    CZaraBaseRibbonElement::OnShowPopupMenu();
    if (barAlive.IsGone())
        return FALSE;
    if (OpenMainMenu(pBar, pCategory, pPanel))
        return TRUE;
    // Nothing opened: the next opening is announced again.
    m_bMenuNoticeSent = FALSE;
    return FALSE;
}

// Sets the panel's offsets and margin, measures it with the font it will be drawn in, then shows
// it in a backstage view or a popup menu. The caller must have sent the opening notice and made
// sure the bar has a window.
BOOL CZaraRibbonMainButton::OpenMainMenu(CZaraRibbonBar* pBar, CZaraRibbonCategory* pCategory,
                                         CZaraRibbonMainPanel* pPanel)
{
    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    CRect rect = m_rect;
    pBar->ClientToScreen(&rect);
    const BOOL b2010 = Is2010();
    // The classic popup starts at the button's middle, so its commands must begin below the
    // button's lower half: a button 40 high gives an offset of 40 / 2 - 2 = 18.
    if (pPanel->IsBackstageView())
        pPanel->SetTopOffset(6);
    else
        pPanel->SetTopOffset(b2010 ? pBar->GetCaptionExtraHeight() - 1 : m_rect.Height() / 2 - 2);
    pPanel->m_nHorzMargin = CZaraVisualManager::GetInstance()->GetRibbonPanelMargin(pCategory);
    pPanel->SetMainButton(this);
    {
        // The block releases the device context before any window is created. A font without a
        // handle is not selected, and the old font goes back before the context ends.
        CClientDC dc(pBar);
        CFont* pFont = pPanel->IsBackstageView() ? pBar->GetBackstageFont()
                                                 : CFont::FromHandle((HFONT)pBar->SendMessage(WM_GETFONT));
        CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
        pPanel->RecalcWidths(&dc, 32767);
        if (pOldFont != nullptr)
            dc.SelectObject(pOldFont);
    }
    if (pPanel->IsKindOf(RUNTIME_CLASS(CZaraRibbonBackstageViewPanel))) {
        // The backstage view over the frame in place of a menu; it deletes itself.
        if (!pBar->CanShowBackstage())
            return FALSE;
        auto* pView = new CZaraRibbonBackstageView(pBar, pPanel);
        if (!pView->Create()) {
            // A view that was never created cannot delete itself, so it is deleted here.
            delete pView;
            return FALSE;
        }
        // There is no popup menu to hand to SetDroppedDown, so the flag is set directly.
        m_bIsDroppedDown = TRUE;
        return TRUE;
    }
    if (!pBar->CanShowMainPanel())
        return FALSE;

    auto* pPopup = new CZaraRibbonPanelMenu(pPanel);
    pPopup->SetParentRibbonElement(this);
    const int x = bRTL ? rect.right : rect.left;
    // The classic menu opens at half the button's height, so a button from 100 to 140 gives 120;
    // the panel draws the button again over the menu. In the 2010 look it opens near the button's
    // bottom edge.
    const int y = b2010 ? rect.bottom - pBar->GetCaptionExtraHeight() - 1 : rect.CenterPoint().y;
    if (!pPopup->Create(pBar, x, y, nullptr, FALSE, TRUE))
        return FALSE;
    SetDroppedDown(pPopup);
    return TRUE;
}

void CZaraRibbonMainButton::OnLButtonDown(CPoint point)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && (pBar->GetMainCategory() != nullptr || pBar->GetMainCategory2010() != nullptr)) {
        // Another element's closed popup may take the frame with it.
        CZaraAliveCheck barAlive(pBar);
        CZaraAliveCheck alive(Lifeline());
        // The plain element's handling runs first, before the menu opens. Either the bar or this
        // button may be gone when it returns, hence the two checks.
        CZaraBaseRibbonElement::OnLButtonDown(point);
        if (barAlive.IsGone() || alive.IsGone())
            return;
        // A FALSE from ShowMainMenu may also mean that the bar is gone; only with the bar alive
        // may the press go on as one on an ordinary button.
        if (ShowMainMenu() || barAlive.IsGone())
            return;
    }
    CZaraRibbonButton::OnLButtonDown(point);
}

void CZaraRibbonMainButton::OnLButtonDblClk(CPoint /*point*/)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || Is2010() || IsDisabled())
        return;
    // Posted, not sent, so this handler has returned before the frame starts to close and destroys
    // the button. Only the classic look closes on a double click.
    if (CWnd* pParent = pBar->GetParent())
        pParent->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

BOOL CZaraRibbonMainButton::OnAccDefaultAction()
{
    return ShowMainMenu();
}

// Opens the menu from the keyboard. At navigation level 0 the key tips and typed keys are cleared
// first, so none are left over the open menu. Without an application menu the base button handles
// the key.
BOOL CZaraRibbonMainButton::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetKeyboardNavLevel() == 0) {
        pBar->RemoveAllKeyTips();
        pBar->ClearTypedKeys();
    }
    if (pBar == nullptr || (pBar->GetMainCategory() == nullptr && pBar->GetMainCategory2010() == nullptr))
        return CZaraRibbonButton::OnKey(bIsMenuKey);
    CZaraAliveCheck barAlive(pBar);
    ShowMainMenu();
    if (barAlive.IsGone())
        return FALSE;
    // The popup gets a Home key, as if the user had pressed it after opening the menu. The check
    // covers a menu that did not open.
    if (CZaraPopupMenu* pPopup = GetPopupMenu(); pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
    return FALSE;
}
