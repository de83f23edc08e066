#pragma once
// The bar inside a ribbon popup that shows a panel, a category or a list of
// element copies. This holds what the elements ask of it: the ribbon bar,
// panel and category it shows; its layout and input come with it later.

#include "CZaraPopupMenuBar.h"

class CZaraBaseRibbonElement;
class CZaraRibbonBar;
class CZaraRibbonCategory;
class CZaraRibbonPanel;

class CZaraRibbonPanelMenuBar : public CZaraPopupMenuBar {
    DECLARE_DYNAMIC(CZaraRibbonPanelMenuBar)
public:
    CZaraRibbonPanelMenuBar(CZaraRibbonBar* pRibbonBar = nullptr, CZaraRibbonPanel* pPanel = nullptr,
                            CZaraRibbonCategory* pCategory = nullptr);
    ~CZaraRibbonPanelMenuBar() override;

    CZaraRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    CZaraRibbonPanel* GetPanel() const { return m_pPanel; }
    CZaraRibbonCategory* GetCategory() const { return m_pCategory; }
    // The copy shown here of an element.
    CZaraBaseRibbonElement* FindByOrigin(CZaraBaseRibbonElement* pOrigin) const;
    // An element of the bar was clicked: its command goes out (posted) and
    // the popup closes.
    virtual void OnClickElement(CZaraBaseRibbonElement* pElement);

protected:
    CZaraRibbonBar* m_pRibbonBar;
    CZaraRibbonPanel* m_pPanel;
    CZaraRibbonCategory* m_pCategory;
};
