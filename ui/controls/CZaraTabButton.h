#pragma once
// A scroll, menu or close button of a tab window's button strip: the
// library's button showing one glyph, whose face and border the current
// look paints for its tab window.

#include "CZaraButton.h"

class CZaraTabButton : public CZaraButton {
    DECLARE_DYNCREATE(CZaraTabButton)
public:
    CZaraTabButton();
    ~CZaraTabButton() override;

    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
};
