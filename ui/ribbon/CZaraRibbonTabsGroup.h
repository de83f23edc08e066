#pragma once
// The accessible group of a ribbon bar's tabs: screen readers find the tabs
// of the shown categories under it, in the bar's order.

#include "CZaraBaseAccessibleObject.h"

class CZaraRibbonBar;
class CZaraRibbonTab;

class CZaraRibbonTabsGroup : public CZaraBaseAccessibleObject {
public:
    explicit CZaraRibbonTabsGroup(CZaraRibbonBar* pBar) : m_pBar(pBar) {}
    CZaraRibbonTabsGroup(const CZaraRibbonTabsGroup&) = delete;
    CZaraRibbonTabsGroup& operator=(const CZaraRibbonTabsGroup&) = delete;

    // The shown tab of the 1-based number, or null.
    CZaraRibbonTab* GetTab(long nChild) const;
    long GetTabCount() const;

    CWnd* GetOwner() override;
    BOOL GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;

private:
    CZaraRibbonBar* m_pBar;
};
