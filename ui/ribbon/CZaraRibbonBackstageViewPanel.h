#pragma once
// The panel of the backstage view: a main panel whose commands open pages
// beside them. Here only what the application button needs to tell it from
// an application menu; the pages come with the backstage view.

#include "CZaraRibbonMainPanel.h"

class CZaraRibbonBackstageViewPanel : public CZaraRibbonMainPanel {
    DECLARE_DYNCREATE(CZaraRibbonBackstageViewPanel)
public:
    CZaraRibbonBackstageViewPanel() = default;

    BOOL IsBackstageView() const override { return TRUE; }
};
