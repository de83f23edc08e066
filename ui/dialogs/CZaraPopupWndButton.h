#pragma once
// A caption button of a desktop alert (Close, Pin, Options): it asks its
// popup window for its fill and border and falls back to the look.

#include "CZaraButton.h"

class CZaraPopupWindow;

class CZaraPopupWndButton : public CZaraButton {
public:
    CZaraPopupWndButton() = default;
    ~CZaraPopupWndButton() override = default;

    // The cached popup window, else the grandparent or the parent that is one.
    CZaraPopupWindow* GetPopupWindow();

    CZaraPopupWindow* m_pPopupWindow = nullptr;
    BOOL m_bCaptionButton = FALSE;
    BOOL m_bCloseButton = FALSE;
    BOOL m_bPinButton = FALSE;

protected:
    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;
    void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) override;
    void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState) override;
};
