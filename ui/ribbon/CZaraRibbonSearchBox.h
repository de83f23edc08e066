#pragma once
// The application menu's command search: an edit whose every change lists
// the ribbon's matching commands in the menu's command column.

#include "CZaraRibbonEdit.h"

class CZaraRibbonSearchBox : public CZaraRibbonEdit {
    DECLARE_DYNCREATE(CZaraRibbonSearchBox)
public:
    CZaraRibbonSearchBox();
    ~CZaraRibbonSearchBox() override;

    BOOL OnProcessKey(UINT nChar) override;
    BOOL OnSearch() override;
};
