#pragma once
// The control bar that toolbars stand on: it repaints itself whole when a
// row stretches it to another width than its last layout.

#include "CZaraControlBar.h"

class CZaraBaseToolBar : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraBaseToolBar)
public:
    CZaraBaseToolBar() {}
    ~CZaraBaseToolBar() override {}

    void OnAfterStretch(int nStretchSize) override;
    // Room for a gripper and a button at least, so that a crowded row or a
    // floating frame cannot squeeze the bar away.
    void GetMinSize(CSize& size) const override;

protected:
    DECLARE_MESSAGE_MAP()
};
