/*
 * Draws a separator in one of three ways, chosen by where it stands: a strip in the quick access
 * toolbar, an indented line among menu items, or a plain line on a panel or in the backstage view.
 * The orientation flag, set by the constructor, by copying or on being added to a parent button,
 * shapes the line in the last two cases only. For customisation lists it supplies a text label
 * instead.
 */
#include "CZaraRibbonSeparator.h"

#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonResource.h"

IMPLEMENT_DYNCREATE(CZaraRibbonSeparator, CZaraBaseRibbonElement)

CString (*CZaraRibbonSeparator::s_pfnSeparatorLabel)(CListBox* pWndListBox) = nullptr;

CZaraRibbonSeparator::CZaraRibbonSeparator(BOOL bIsHoriz) : m_bIsHoriz(bIsHoriz) {}

CZaraRibbonSeparator::~CZaraRibbonSeparator() = default;

CSize CZaraRibbonSeparator::GetRegularSize(CDC* pDC)
{
    return DpiScaleSize(CSize(4, 4));
}

void CZaraRibbonSeparator::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyFrom(src);
    // The cast away from const only serves the macro; the source is just read. A source of another
    // class leaves the orientation as it was.
    if (const CZaraRibbonSeparator* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonSeparator, const_cast<CZaraBaseRibbonElement*>(&src)))
        m_bIsHoriz = pSrc->m_bIsHoriz;
}

int CZaraRibbonSeparator::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    if (pWndListBox == nullptr || pWndListBox->GetSafeHwnd() == nullptr)
        return -1;
    CString strLabel = s_pfnSeparatorLabel != nullptr ? s_pfnSeparatorLabel(pWndListBox) : CString();
    // The resource string stands in both when no hook is set and when the hook returns an empty
    // label.
    if (strLabel.IsEmpty())
        strLabel.LoadString(IDS_ZARA_RIBBON_SEPARATOR);
    return InsertIntoListBox(pWndListBox, L" " + strLabel);
}

void CZaraRibbonSeparator::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                                        BOOL bHighlighted)
{
    const BOOL bDisabled = m_bIsDisabled;
    // The disabled flag is cleared just for this drawing and put back below, so listing a disabled
    // separator does not enable it.
    m_bIsDisabled = FALSE;
    rect.DeflateRect(DpiScaleValue(3), 0);
    rect.left += nTextOffset;
    DoDrawText(pDC, strText, rect, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    m_bIsDisabled = bDisabled;
}

void CZaraRibbonSeparator::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CPoint ptCentre = m_rect.CenterPoint();
    if (m_bQuickAccessMode) {
        CRect rectStrip(ptCentre.x - 1, m_rect.top, ptCentre.x - 1 + DpiScaleValue(2), m_rect.bottom);
        rectStrip.DeflateRect(0, 3);
        pLook->OnDrawRibbonSeparator(pDC, this, rectStrip);
        return;
    }

    CRect rectLine = m_bIsHoriz ? CRect(m_rect.left, ptCentre.y, m_rect.right, ptCentre.y + 1)
                                : CRect(ptCentre.x, m_rect.top + 5, ptCentre.x + 1, m_rect.bottom - 5);
    // The popup menu takes precedence as host over the ribbon bar; with neither there is nothing
    // to draw on. The quick access strip above needs no host and is done before this.
    CZaraBaseControlBar* pHost = m_pParentMenu;
    if (pHost == nullptr)
        pHost = GetParentRibbonBar();
    if (pHost == nullptr)
        return;

    if (m_bIsMenuItemStyle && m_pParentMenu != nullptr) {
        rectLine.left += 2 * pLook->GetMenuImageMarginSize() + 2;
        const BOOL bNoImageColumn = m_pParentMenu->m_bNoImageColumn;
        // The menu's own setting is overridden only during the draw call and must be restored,
        // since the menu's other items share it.
        m_pParentMenu->m_bNoImageColumn = FALSE;
        pLook->OnDrawSeparator(pDC, pHost, rectLine, !m_bIsHoriz);
        m_pParentMenu->m_bNoImageColumn = bNoImageColumn;
        return;
    }
    // In the backstage view the line stays as far from the view's right
    // edge as from its left.
    if (pHost->IsKindOf(RUNTIME_CLASS(CZaraRibbonBackstageView)))
        rectLine.right -= rectLine.left;
    pLook->OnDrawSeparator(pDC, pHost, rectLine, !m_bIsHoriz);
}
