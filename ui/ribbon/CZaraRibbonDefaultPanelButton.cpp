/*
 * Stands in for a whole ribbon panel as a single button that opens the panel in a popup on a click
 * or a key tip. A copy reaches the button it was made from through m_pOriginal and takes its
 * picture from there; otherwise the picture comes from the image list or an icon. An empty m_rect
 * means that the panel is laid out in full, which silences the tooltip and makes the accessibility
 * data describe the group. The panel and the image list are borrowed pointers, so both must
 * outlive the button.
 */
#include "CZaraRibbonDefaultPanelButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraRibbonDefaultPanelButton, CZaraRibbonButton)

CZaraRibbonDefaultPanelButton::CZaraRibbonDefaultPanelButton(CZaraRibbonPanel* pPanel)
    : m_pStandsFor(pPanel), m_pImageList(nullptr), m_hIconForDrawing(nullptr)
{
}

CZaraRibbonDefaultPanelButton::~CZaraRibbonDefaultPanelButton()
{
    if (m_bAutoDestroyIcon && m_hIconSmall != nullptr)
        ::DestroyIcon(m_hIconSmall);
    // Cleared so that the base destructor, which runs next, finds no dead handle.
    m_hIconSmall = nullptr;
    // DrawImage made this icon for this button, so it is destroyed whatever m_bAutoDestroyIcon
    // says.
    if (m_hIconForDrawing != nullptr)
        ::DestroyIcon(m_hIconForDrawing);
}

// Null for a button that is no copy, or whose original is of another class; that ends the
// recursion in CreateSmallIcon and DrawImage.
CZaraRibbonDefaultPanelButton* CZaraRibbonDefaultPanelButton::GetOriginPanelButton() const
{
    return DYNAMIC_DOWNCAST(CZaraRibbonDefaultPanelButton, m_pOriginal);
}

CString CZaraRibbonDefaultPanelButton::GetToolTipText() const
{
    // While the panel is laid out in full there is nothing to tell.
    return m_rect.IsRectEmpty() ? CString() : m_strText;
}

CSize CZaraRibbonDefaultPanelButton::GetImageSize(int nType) const
{
    return DpiScaleSize(CSize(16, 16));
}

HICON CZaraRibbonDefaultPanelButton::CreateSmallIcon()
{
    if (CZaraRibbonDefaultPanelButton* pOrigin = GetOriginPanelButton())
        return pOrigin->CreateSmallIcon();
    if (m_pImageList != nullptr && m_nSmallImageIndex >= 0)
        return m_pImageList->ExtractAlphaIcon(m_nSmallImageIndex);
    return CZaraRibbonButton::CreateSmallIcon();
}

// Tries the sources in turn: the cached icon, the original button, the image list, m_hIconSmall,
// and last a pin drawn by the look.
void CZaraRibbonDefaultPanelButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    if (pDC == nullptr)
        return;
    // Kept after the first paint, so that repainting does not create an icon each time; the
    // destructor frees it.
    if (IsDrawImageAsIcon() && m_hIconForDrawing == nullptr)
        m_hIconForDrawing = CreateSmallIcon();
    if (m_hIconForDrawing == nullptr) {
        if (CZaraRibbonDefaultPanelButton* pOrigin = GetOriginPanelButton()) {
            pOrigin->DrawImage(pDC, nType, rectImage);
            return;
        }
        if (m_pImageList != nullptr && m_nSmallImageIndex >= 0) {
            m_pImageList->DrawAligned(pDC, rectImage, m_nSmallImageIndex, ImageAlignHorzCenter, ImageAlignVertCenter);
            return;
        }
    }
    HICON hIcon = m_hIconForDrawing != nullptr ? m_hIconForDrawing : m_hIconSmall;
    if (hIcon == nullptr) {
        CZaraVisualManager::GetInstance()->OnDrawRibbonButtonStatePin(pDC, rectImage, FALSE, FALSE, FALSE);
        return;
    }
    // Centres the icon in the rectangle: a 16-pixel icon in a rectangle from 20 to 52 has its
    // centre at 36 and starts at 28.
    const CSize sizeIcon = DpiScaleSize(CSize(16, 16));
    const CPoint ptCentre = rectImage.CenterPoint();
    const int x = ptCentre.x - sizeIcon.cx / 2;
    const int y = ptCentre.y - sizeIcon.cy / 2;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    const BOOL bRTL = pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // DrawIconEx stretches the icon to the scaled size, and DI_NOMIRROR keeps it from being
    // flipped in a right-to-left bar.
    if (g_globalData.m_dblScale != 1.0 || bRTL)
        ::DrawIconEx(pDC->GetSafeHdc(), x, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                     DI_NORMAL | (bRTL ? DI_NOMIRROR : 0));
    else
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, (LPARAM)hIcon, 0, x, y, sizeIcon.cx, sizeIcon.cy,
                     DST_ICON);
}

void CZaraRibbonDefaultPanelButton::OnShowPopupMenu()
{
    if (m_pStandsFor != nullptr && !m_pStandsFor->IsBackstageView())
        m_pStandsFor->ShowPopup(this);
}

// Shares the source's panel and image list instead of cloning them, and takes the text afresh from
// the panel's current name. A source of another class gives only what the base copies.
void CZaraRibbonDefaultPanelButton::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButton::CopyFrom(src);
    const CZaraRibbonDefaultPanelButton* pSrc =
        DYNAMIC_DOWNCAST(CZaraRibbonDefaultPanelButton, const_cast<CZaraBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_pStandsFor = pSrc->m_pStandsFor;
    m_pParent = pSrc->m_pParent;
    m_pImageList = pSrc->m_pImageList;
    if (m_pStandsFor != nullptr)
        SetText(m_pStandsFor->GetDisplayName());
}

// The main panel is left out of the list, which -1 reports.
int CZaraRibbonDefaultPanelButton::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    if (m_pStandsFor != nullptr && m_pStandsFor->IsMainPanel())
        return -1;
    return CZaraRibbonButton::AddToListBox(pWndListBox, bDeep);
}

void CZaraRibbonDefaultPanelButton::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect,
                                                 BOOL bIsSelected, BOOL bHighlighted)
{
    // The text is drawn with the disabled state off; it is put back before the look draws the
    // indicator, which sees the real state.
    const BOOL bDisabled = m_bIsDisabled;
    m_bIsDisabled = FALSE;
    CRect rectText = rect;
    rectText.left += nTextOffset;
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
    CZaraVisualManager::GetInstance()->OnDrawRibbonDefaultPaneButtonIndicator(pDC, this, rect, bIsSelected,
                                                                             bHighlighted);
}

void CZaraRibbonDefaultPanelButton::OnDraw(CDC* pDC)
{
    CZaraVisualManager::GetInstance()->OnDrawRibbonDefaultPaneButton(pDC, this);
}

BOOL CZaraRibbonDefaultPanelButton::OnKey(BOOL bIsMenuKey)
{
    // A panel laid out in full leaves its key tips to its elements; one
    // that is not opens in its popup, which shows key tips of its own:
    // either way the bar stays in key-tip mode.
    if (IsDisabled() || m_pStandsFor == nullptr)
        return FALSE;
    if (m_pStandsFor->GetRect().IsRectEmpty() || m_pStandsFor->IsShownCollapsed() || m_bQuickAccessMode) {
        // Sent, not posted, so the popup has handled the Down key before this returns.
        if (CZaraRibbonPanelMenu* pPopup = m_pStandsFor->ShowPopup(this))
            pPopup->SendMessage(WM_KEYDOWN, VK_DOWN);
    }
    return FALSE;
}

void CZaraRibbonDefaultPanelButton::OnLButtonDown(CPoint point)
{
    // Taken before the base call, while the button surely stands; opening the popup reads
    // m_pStandsFor and must not run on a destroyed element.
    CZaraAliveCheck alive(Lifeline());
    CZaraBaseRibbonElement::OnLButtonDown(point);
    if (alive.IsGone())
        return;  // another element's closed popup took the frame
    OnShowPopupMenu();
}

BOOL CZaraRibbonDefaultPanelButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraRibbonButton::FillAccessibleData(pParent, data))
        return FALSE;
    if (m_rect.Width() == 0 && m_rect.Height() == 0) {
        // The panel is laid out in full: the button answers for its group.
        data.m_nRole = ROLE_SYSTEM_TOOLBAR;
        data.m_strValue = L"group";
        // The button has no area of its own here, so the panel's rectangle is reported, turned
        // from client into screen coordinates.
        CRect rect = m_pStandsFor != nullptr ? m_pStandsFor->GetRect() : CRect(0, 0, 0, 0);
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
            pParent->ClientToScreen(&rect);
        data.m_rectLocation = rect;
        data.m_dwState = 0;
        data.m_strDefaultAction.Empty();
        return TRUE;
    }
    data.m_nRole = ROLE_SYSTEM_BUTTONDROPDOWNGRID;
    FillPopupState(data);
    return TRUE;
}
