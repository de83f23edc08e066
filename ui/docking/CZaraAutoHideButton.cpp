/*
 * Measures and draws one auto-hide button and slides its pane out and back. Create binds the
 * button to its toolbar, pane and edge; until then both pointers are null. GetSize and OnDraw
 * share margins, icon box and fonts, so a change to one needs the matching change in the other, or
 * the contents no longer fit the room made for them. Whether the title takes room can depend on
 * the toolbar's active state, which ShowAttachedWindow sets after the slide. During static
 * initialisation a function is also registered through which the looks read a button's state.
 */
#include "CZaraAutoHideButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraAutoHideToolBar.h"
#include "CZaraDockBar.h"
#include "CZaraDockBarRow.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingLookTable.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraAutoHideButton, CObject)

int CZaraAutoHideButton::m_nBorderSize = 1;
int CZaraAutoHideButton::m_nMarginSize = 2;
// Gap between icon and text where no icon box is reserved; GetSize takes the 10 below where one
// is.
int CZaraAutoHideButton::m_nTextMarginNoIcon = 2;
int CZaraAutoHideButton::m_nTextMargin = 10;
BOOL CZaraAutoHideButton::m_bShowActiveTextOnly = TRUE;

CZaraAutoHideButton::CZaraAutoHideButton()
    : m_rect(0, 0, 0, 0), m_bTop(FALSE), m_dwAlignment(0), m_bVisible(FALSE), m_bHighlighted(FALSE),
      m_pParentToolBar(nullptr), m_pPane(nullptr)
{
}

CZaraAutoHideButton::~CZaraAutoHideButton() {}

BOOL CZaraAutoHideButton::Create(CZaraAutoHideToolBar* pParentBar, CZaraDockingControlBar* pAutoHideWnd,
                                 DWORD dwAlignment)
{
    if (pParentBar == nullptr || pAutoHideWnd == nullptr)
        return FALSE;
    m_pParentToolBar = pParentBar;
    m_pPane = pAutoHideWnd;
    // Only the alignment bits stay, because OnDraw switches on the exact CBRS_ALIGN values.
    m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
    m_bVisible = TRUE;
    // Comes last, since GetSize reads the pane, the toolbar and the alignment set above.
    m_rect = CRect(CPoint(0, 0), GetSize());
    return TRUE;
}

BOOL CZaraAutoHideButton::IconBoxAlways()
{
    return m_bShowActiveTextOnly || CZaraVisualManager::GetInstance()->IsAutoHideButtonFlat();
}

// The small icon size is a minimum in each direction: with 16 by 16 small icons, a 12 by 20 icon
// gets 16 by 20. Without an icon and without a reserved box the size is zero.
CSize CZaraAutoHideButton::IconSize(HICON hIcon) const
{
    if (hIcon == nullptr && !IconBoxAlways())
        return CSize(0, 0);
    CSize size = hIcon != nullptr ? CZaraGlobalUtils::GetIconSize(hIcon) : CSize(0, 0);
    size.cx = std::max(size.cx, g_globalData.m_sizeSmallIcon.cx);
    size.cy = std::max(size.cy, g_globalData.m_sizeSmallIcon.cy);
    return size;
}

CString CZaraAutoHideButton::Title() const
{
    CString strText;
    if (m_pPane != nullptr && m_pPane->GetSafeHwnd() != nullptr)
        m_pPane->GetWindowText(strText);
    if (CZaraVisualManager::GetInstance()->GetDockingTabsFlag())
        strText.MakeUpper();
    return strText;
}

CSize CZaraAutoHideButton::GetTextSize() const
{
    // An untitled pane's button keeps the margin too, so buttons with and
    // without titles line up.
    const CString strText = Title();
    CWindowDC dc(nullptr);
    CFont* pOldFont = dc.SelectObject(IsHorizontal() ? &g_globalData.m_fontRegular : &g_globalData.m_fontVert);
    CSize size = dc.GetTextExtent(strText);
    dc.SelectObject(pOldFont);
    size += CSize(m_nMarginSize, m_nMarginSize);
    // The extent is measured along the text line, so vertical buttons swap it: 50 by 13 becomes 52
    // by 15 with the margin, then 15 by 52.
    if (!IsHorizontal())
        std::swap(size.cx, size.cy);
    // Only the length along the edge drops to 0; the text's thickness still counts, so hiding the
    // title does not make the button thinner.
    if (m_bShowActiveTextOnly && (m_pParentToolBar == nullptr || !m_pParentToolBar->IsActiveInGroup()))
        (IsHorizontal() ? size.cx : size.cy) = 0;
    return size;
}

// Along the edge, a reserved icon box counts twice while text is shown, in nGap and in the sum.
// With the default margins, a 16 pixel icon and 52 of text this gives 4 + 16 + 52 + 26 = 98, and 4
// + 16 + 0 + 3 = 23 once the text is hidden. Without the reserved box it is 4 + 52 + 18 = 74.
CSize CZaraAutoHideButton::GetSize(BOOL bIgnoreRow) const
{
    const BOOL bFlat = IconBoxAlways();
    CSize size(m_nMarginSize + 2 * m_nBorderSize, m_nMarginSize + 2 * m_nBorderSize);
    const CSize sizeText = GetTextSize();
    HICON hIcon = m_pPane != nullptr ? m_pPane->GetBarIcon(FALSE) : nullptr;
    const CSize sizeIcon = IconSize(hIcon);
    const BOOL bHorz = IsHorizontal();
    const int nTextAlong = bHorz ? sizeText.cx : sizeText.cy;
    int nGap = 0;
    if ((hIcon != nullptr || bFlat) && nTextAlong > 0)
        nGap = (bFlat ? m_nTextMargin : m_nTextMarginNoIcon) + (bHorz ? sizeIcon.cx : sizeIcon.cy);
    else
        nGap = hIcon != nullptr ? m_nMarginSize + 1 : m_nMarginSize;
    const int nExtra = DpiScaleValue(CZaraVisualManager::GetInstance()->GetAutoHideButtonMargin());
    if (bHorz) {
        size.cx += (bFlat ? sizeIcon.cx : 0) + sizeText.cx + nGap;
        size.cy += std::max(sizeText.cy, sizeIcon.cy) + nExtra;
    } else {
        size.cx += std::max(sizeText.cx, sizeIcon.cx) + nExtra;
        size.cy += (bFlat ? sizeIcon.cy : 0) + sizeText.cy + nGap;
    }
    // Across the edge the button fills its row, less the row's offset. With bIgnoreRow the row's
    // present thickness cannot hold the size up.
    if (!bIgnoreRow && m_pParentToolBar != nullptr) {
        if (CZaraDockBarRow* pRow = m_pParentToolBar->GetDockBarRow()) {
            const int nRow = pRow->GetThickness() - pRow->GetRowOffset();
            if (bHorz)
                size.cy = std::max(static_cast<int>(size.cy), nRow);
            else
                size.cx = std::max(static_cast<int>(size.cx), nRow);
        }
    }
    return size;
}

void CZaraAutoHideButton::OnFillBackground(CDC* pDC, CRect rect)
{
    CZaraVisualManager::GetInstance()->OnFillAutoHideButtonBackground(pDC, rect, this);
}

void CZaraAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize)
{
    CZaraVisualManager::GetInstance()->OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, this);
}

void CZaraAutoHideButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bFlat = IconBoxAlways();
    const BOOL bHorz = IsHorizontal();
    const int nTextGap = bFlat ? (bHorz ? 5 : 7) : m_nTextMarginNoIcon;
    // Sized afresh on each draw, as the title or active state may have changed; the toolbar's hit
    // tests then use this rectangle.
    m_rect = CRect(CPoint(0, 0), GetSize(FALSE));
    CRect rect = m_rect;

    // No border faces the frame edge.
    CRect rectBorder(m_nBorderSize, 0, m_nBorderSize, m_nBorderSize);
    switch (m_dwAlignment) {
    case CBRS_ALIGN_LEFT:
        g_globalUtils.RotateRect(rectBorder, -90);
        break;
    case CBRS_ALIGN_RIGHT:
        g_globalUtils.RotateRect(rectBorder, 90);
        break;
    case CBRS_ALIGN_BOTTOM:
        g_globalUtils.RotateRect(rectBorder, 180);
        break;
    default:
        break;
    }
    // A copy of the shape is drawn first, shifted back so that only half a thickness reaches into
    // this button: at 98 by 22 the shift is 11 - 98 = -87, so the copy ends at 11. The button's
    // own shape is then drawn over it.
    if (bFlat && m_pParentToolBar != nullptr && !m_pParentToolBar->IsFirstInGroup()) {
        CRect rectBack = rect;
        if (bHorz)
            rectBack.OffsetRect(rect.Height() / 2 - rect.Width(), 0);
        else
            rectBack.OffsetRect(0, rect.Width() / 2 - rect.Height());
        OnFillBackground(pDC, rectBack);
        OnDrawBorder(pDC, rectBack, rectBorder);
    }
    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, rectBorder);

    CRect rectContent = rect;
    if (!bFlat)
        rectContent.DeflateRect(rectBorder.left, rectBorder.top, rectBorder.right, rectBorder.bottom);
    rectContent.DeflateRect(m_nMarginSize, m_nMarginSize);
    // Scaled as in GetSize, which made the room for it.
    const int nEdgeMargin = DpiScaleValue(pLook->GetAutoHideButtonMargin());
    switch (m_dwAlignment) {
    case CBRS_ALIGN_LEFT:
        rectContent.left += nEdgeMargin;
        break;
    case CBRS_ALIGN_RIGHT:
        rectContent.right -= nEdgeMargin;
        break;
    case CBRS_ALIGN_TOP:
        rectContent.top += nEdgeMargin;
        break;
    default:
        rectContent.bottom -= nEdgeMargin;
        break;
    }

    HICON hIcon = m_pPane != nullptr ? m_pPane->GetBarIcon(FALSE) : nullptr;
    if (hIcon == nullptr && !bFlat) {
        (bHorz ? rectContent.left : rectContent.top) += m_nMarginSize;
    } else {
        const CSize sizeIcon = IconSize(hIcon);
        CPoint ptIcon = bHorz ? CPoint(rectContent.left, rectContent.top + (rectContent.Height() - sizeIcon.cy) / 2)
                              : CPoint(rectContent.left + (rectContent.Width() - sizeIcon.cx) / 2, rectContent.top);
        // The icon moves in by half the content's thickness plus 1: a content 18 high gives 10.
        if (bFlat && !m_bShowActiveTextOnly) {
            const int nShift = (bHorz ? rectContent.Height() : rectContent.Width()) / 2 + 1;
            (bHorz ? ptIcon.x : ptIcon.y) += nShift;
        }
        const CRect rectIcon(ptIcon, sizeIcon);
        if (hIcon != nullptr)
            ::DrawIconEx(pDC->GetSafeHdc(), ptIcon.x, ptIcon.y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
        else
            pLook->OnDrawRibbonButtonStatePin(pDC, rectIcon, FALSE);
        if (bHorz)
            rectContent.left = rectIcon.right + nTextGap;
        else
            rectContent.top = rectIcon.bottom + nTextGap;
    }

    const CString strText = Title();
    const BOOL bActive = m_pParentToolBar == nullptr || m_pParentToolBar->IsActiveInGroup();
    // Leaves before the DC is changed, so there is nothing to restore.
    if (strText.IsEmpty() || (m_bShowActiveTextOnly && !bActive))
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(pLook->GetAutoHideButtonTextColor(this));
    CFont* pOldFont = pDC->SelectObject(bHorz ? &g_globalData.m_fontRegular : &g_globalData.m_fontVert);
    if (bHorz) {
        pDC->DrawText(strText, rectContent, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        CRect rectText = rectContent;
        // With a content 20 wide and a tmHeight of 13 the rectangle starts 4 left of the content's
        // right edge and ends 9 past it; DT_NOCLIP keeps the text from being cut at its bounds.
        rectText.left = rectContent.right - (rectContent.Width() - tm.tmHeight + 1) / 2;
        rectText.right = rectText.left + tm.tmHeight;
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_NOCLIP);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

void CZaraAutoHideButton::ShowAttachedWindow(BOOL bShow)
{
    if (m_pPane == nullptr || m_pPane->GetSafeHwnd() == nullptr)
        return;
    // The pane's slide, as an application may override it, may take the
    // pane out of auto-hide or delete it, this button and maybe its toolbar
    // with it: then nothing of them is read.
    CZaraDockingControlBar* pPane = m_pPane;
    CZaraAutoHideToolBar* pToolBar = m_pParentToolBar;
    CZaraAliveCheck alivePane(pPane);
    CZaraAliveCheck aliveToolBar(pToolBar);
    const BOOL bVisible = (pPane->GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        pPane->Slide(TRUE, TRUE);
    else if (!bShow && bVisible)
        pPane->Slide(FALSE, TRUE);
    // The aliveness tests come before the lookup, which would otherwise read a deleted toolbar.
    // The comparison uses only the value of this, so it works even when the button was deleted
    // while its toolbar lived on.
    if (pToolBar == nullptr || alivePane.IsGone() || aliveToolBar.IsGone() || pToolBar->FindButton(pPane) != this)
        return;
    pToolBar->SetActiveInGroup(bShow);
}

// The dock bar passes null for a group's first toolbar and that toolbar's first pane for the later
// ones. The pane's leaving removes its button, so nothing may touch members after the call.
void CZaraAutoHideButton::UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup)
{
    if (m_pPane != nullptr)
        m_pPane->UnSetAutoHideMode(pFirstBarInGroup);
}

// ---------------------------------------------------------------------------
// What the looks read of an auto-hide button

namespace auto_hide_button_registration {

// The bool exists only so that its initialiser runs the registration. The inner lambda captures
// nothing, which lets it convert to a plain function pointer.
const bool s_bRegistered = [] {
    zara::DockingLookTable().pfnAutoHideButtonState = [](CZaraAutoHideButton* pButton,
                                                         zara::LookAutoHideButton& state) {
        state.bHighlighted = pButton->IsHighlighted();
        CZaraAutoHideToolBar* pBar = pButton->GetParentToolBar();
        state.bActive = pBar != nullptr && pBar->IsActiveInGroup();
        state.dwAlignment = pButton->GetAlignment();
    };
    return true;
}();

}  // namespace auto_hide_button_registration
