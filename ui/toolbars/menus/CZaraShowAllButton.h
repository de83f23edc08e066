#pragma once
// The chevron row at the bottom of a shortened popup menu: clicking it, or
// resting on it, shows the menu with all its items.

#include "CZaraToolbarMenuButton.h"

class CZaraShowAllButton : public CZaraToolbarMenuButton {
    DECLARE_DYNCREATE(CZaraShowAllButton)
public:
    CZaraShowAllButton() {}
    ~CZaraShowAllButton() override {}

    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI) override;

    // The tooltip text: "Expand (" with the name of Ctrl+Down.
    static CString GetTipText();

protected:
    // A real click: the popup shows all its commands (written with the
    // popup window); FALSE when the bar is not in a popup.
    BOOL ShowAllCommands(CWnd* pBar);
};
