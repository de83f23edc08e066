#pragma once
// The empty item bar of a popup that hosts a dialog: it takes no room of
// its own and is at least as wide as the dialog.

#include "CZaraPopupMenuBar.h"

class CZaraDlgPopupMenuBar : public CZaraPopupMenuBar {
    DECLARE_DYNAMIC(CZaraDlgPopupMenuBar)
public:
    CZaraDlgPopupMenuBar() = default;
    ~CZaraDlgPopupMenuBar() override;

    CSize CalcSize(BOOL bVertDock) override;
    CSize GetEmptyMenuSize() const override { return CSize(0, 0); }

    int m_nMinWidth = 0;
};
