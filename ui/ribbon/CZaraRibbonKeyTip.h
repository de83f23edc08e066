#pragma once
// The small label that shows one element's key while the ribbon is driven
// from the keyboard. The ribbon bar owns the list of key tips; the window
// itself (showing, placing and painting) comes with key-tip mode.

#include "afxwin.h"

class CZaraBaseRibbonElement;

class CZaraRibbonKeyTip : public CWnd {
public:
    CZaraRibbonKeyTip(CZaraBaseRibbonElement* pElement, BOOL bIsMenu);
    ~CZaraRibbonKeyTip() override;

    CZaraBaseRibbonElement* GetElement() const { return m_pElement; }
    BOOL IsMenuKey() const { return m_bIsMenu; }

protected:
    CZaraBaseRibbonElement* m_pElement;
    CRect m_rectScreen;
    BOOL m_bIsMenu;
};
