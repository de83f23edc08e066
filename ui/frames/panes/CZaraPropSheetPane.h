#pragma once
// The button pane of a property sheet's outlook look: one button per page;
// a click activates the page and the sheet may draw the buttons' icons.
// It lives here, beside the pane it derives from; the sheet reaches it
// through the dialogs' outlook table.

#include "CZaraOutlookBarPane.h"

class CZaraPropertySheet;

class CZaraPropSheetPane : public CZaraOutlookBarPane {
public:
    CZaraPropSheetPane() : m_pParent(nullptr) {}
    ~CZaraPropSheetPane() override {}

    // Scrolls one step at a time until the button is inside the client
    // area, or until a step moves nothing.
    void EnsureButtonVisible(int nButton);
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    BOOL OnDrawButtonImage(CDC* pDC, CZaraOutlookButton* pButton, CZaraToolBarImages* pImages, int iImage,
                           CRect rectImage) override;

    CZaraPropertySheet* m_pParent;
};
