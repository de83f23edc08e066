/*
 * Implements the menu row that expands a shortened popup menu. Drawing and height are left to the
 * visual manager, a click expands the menu at once or schedules it through the popup bar, and the
 * hit test supplies a tooltip that names Ctrl+Down.
 */
#include "CZaraShowAllButton.h"

#include "CZaraKeyHelper.h"
#include "CZaraLocalResource.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraVisualManager.h"
#include "ZaraToolbarsResource.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CZaraShowAllButton, CZaraToolbarMenuButton)

void CZaraShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* /*pImages*/, BOOL /*bHorz*/,
                                BOOL /*bCustomizeMode*/, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                BOOL /*bGrayDisabledButtons*/)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectChevron = rect;
    rectChevron.DeflateRect(1, 1);
    FillInterior(pDC, rect, bHighlight);
    const BOOL bPressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const CZaraVisualManager::ButtonState state = bHighlight ? CZaraVisualManager::BtnStateHighlighted
                                                  : bPressed ? CZaraVisualManager::BtnStatePressed
                                                             : CZaraVisualManager::BtnStateRegular;
    pLook->OnDrawShowAllMenuItems(pDC, rectChevron, state);
    if (bPressed)
        pLook->OnDrawButtonBorder(pDC, this, rectChevron, CZaraVisualManager::BtnStatePressed);
    else if (bHighlight)
        pLook->OnDrawButtonBorder(pDC, this, rectChevron, CZaraVisualManager::BtnStateHighlighted);
}

SIZE CZaraShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL /*bHorz*/)
{
    return CSize(50, CZaraVisualManager::GetInstance()->GetShowAllMenuItemsButtonHeight(pDC, sizeDefault));
}

BOOL CZaraShowAllButton::OnClick(CWnd* /*pWnd*/, BOOL bDelay)
{
    auto* pBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, m_pWndParent);
    if (pBar == nullptr)
        return FALSE;
    // Only a call without bDelay expands at once. A delayed call hands this button to the bar as a
    // pending sub-menu if the static option allows it, and returns TRUE even when nothing was
    // scheduled.
    if (!bDelay)
        return ShowAllCommands(pBar);
    if (CZaraMenuBar::m_bShowAllMenusAfterDelay)
        pBar->SetDelayedSubMenu(this, 2);
    return TRUE;
}

CString CZaraShowAllButton::GetTipText()
{
    ACCEL accel = {FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CZaraKeyHelper helper(&accel);
    CString strKey;
    helper.Format(strKey);
    CString strFormat;
    {
        // The inner braces limit the resource helper's life to this one load.
        CZaraLocalResource localResource;
        strFormat.LoadString(IDS_ZARA_EXPAND_ALL);
    }
    CString strText;
    // The loaded string is itself the format, so a translation must keep exactly one string
    // placeholder for the key name.
    strText.Format(strFormat, static_cast<LPCTSTR>(strKey));
    return strText;
}

BOOL CZaraShowAllButton::OnToolHitTest(const CWnd* /*pWnd*/, TOOLINFO* pTI)
{
    if (pTI == nullptr)
        return FALSE;
    const CString strText = GetTipText();
    // The text must outlive the local CString, so it goes into a calloc block with room for the
    // terminator. Whoever consumes pTI releases it with free.
    auto* pszText = static_cast<LPWSTR>(calloc(strText.GetLength() + 1, sizeof(wchar_t)));
    if (pszText != nullptr)
        wcscpy(pszText, strText);
    pTI->lpszText = pszText;
    pTI->uId = 0;
    return TRUE;
}
