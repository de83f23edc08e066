#pragma once
// A status bar built from ribbon elements; elements on it know they are
// (their on-status-bar flag).

#include "CZaraRibbonBar.h"

class CZaraRibbonStatusBar : public CZaraRibbonBar {
    DECLARE_DYNCREATE(CZaraRibbonStatusBar)
public:
    CZaraRibbonStatusBar();
    ~CZaraRibbonStatusBar() override;
};
