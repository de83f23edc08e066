#pragma once
// The dialog launcher: a small square at the right end of a panel's
// caption that runs a command. The panel places it, and shows it only when
// it has a command.

#include "CZaraRibbonButton.h"

class CZaraRibbonLaunchButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonLaunchButton)
public:
    CZaraRibbonLaunchButton();
    ~CZaraRibbonLaunchButton() override;

    BOOL FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data) override;
    CSize GetRegularSize(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
    CZaraBaseRibbonElement* CreateCustomCopy() override;
    CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
    void OnClick(CPoint point) override;

    // The panel whose caption holds the button; set at every layout.
    CZaraRibbonPanel* m_pCaptionPanel;
};
