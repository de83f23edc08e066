/*
 * Presents the shown categories' tabs as numbered children of one page tab list. Each call walks
 * the bar's categories afresh and keeps no list, so numbers shift as soon as a category is shown
 * or hidden. GetTab and GetTabCount apply the same test, which makes every number from 1 to the
 * count valid for GetTab.
 */
#include "CZaraRibbonTabsGroup.h"

#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonTab.h"
#include "ZaraRibbonAccessibility.h"

// With three categories and the second hidden, number 2 is the third one's tab. Number 0 matches
// nothing, since counting starts at 1.
CZaraRibbonTab* CZaraRibbonTabsGroup::GetTab(long nChild) const
{
    for (int i = 0, n = 0; m_pBar != nullptr && i < m_pBar->GetCategoryCount(); ++i) {
        CZaraRibbonCategory* pCategory = m_pBar->GetCategory(i);
        if (m_pBar->IsCategoryShown(pCategory) && ++n == nChild)
            return &pCategory->GetTab();
    }
    return nullptr;
}

long CZaraRibbonTabsGroup::GetTabCount() const
{
    long nCount = 0;
    for (int i = 0; m_pBar != nullptr && i < m_pBar->GetCategoryCount(); ++i)
        if (m_pBar->IsCategoryShown(m_pBar->GetCategory(i)))
            ++nCount;
    return nCount;
}

CWnd* CZaraRibbonTabsGroup::GetOwner()
{
    return m_pBar != nullptr && m_pBar->GetSafeHwnd() != nullptr ? m_pBar : nullptr;
}

BOOL CZaraRibbonTabsGroup::GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data)
{
    data.Clear();
    data.m_nRole = ROLE_SYSTEM_PAGETABLIST;
    // Where the tabs stand, together.
    CRect rect(0, 0, 0, 0);
    for (long n = 1; n <= GetTabCount(); ++n)
        rect.UnionRect(rect, GetTab(n)->GetRect());
    // Without an owner the rectangle stays in the bar's client coordinates.
    if (pOwner != nullptr)
        pOwner->ClientToScreen(&rect);
    data.m_rectLocation = rect;
    return TRUE;
}

HRESULT CZaraRibbonTabsGroup::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetTabCount();
    return S_OK;
}

HRESULT CZaraRibbonTabsGroup::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr || varChild.vt != VT_I4)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CZaraRibbonTab* pTab = GetTab(varChild.lVal);
    // CHILDID_SELF is a valid question with no separate object behind it, hence S_FALSE; any other
    // number without a tab is a bad argument.
    if (pTab == nullptr)
        return varChild.lVal == CHILDID_SELF ? S_FALSE : E_INVALIDARG;
    *ppdispChild = pTab->GetAccessible();
    return *ppdispChild != nullptr ? S_OK : S_FALSE;
}

HRESULT CZaraRibbonTabsGroup::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt == nullptr)
        return E_INVALIDARG;
    pvarEndUpAt->vt = VT_EMPTY;
    if (varStart.vt != VT_I4)
        return E_INVALIDARG;
    // Only the start number and the count are handed on.
    return zara::ribbon::NavigateAmongChildren(navDir, varStart.lVal, GetTabCount(), pvarEndUpAt);
}
