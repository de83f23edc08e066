#pragma once
// A scroll button of the outlook window, drawn like a page button.

#include "CZaraButton.h"

class CZaraOutlookSrcrollButton : public CZaraButton {
    DECLARE_DYNCREATE(CZaraOutlookSrcrollButton)
public:
    CZaraOutlookSrcrollButton();

    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
