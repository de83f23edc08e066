#pragma once
// A caption button that drops a menu below itself and keeps the command
// chosen from it (0 when the menu was dismissed): the menu button of mini
// frames and the pages menu of tasks panes.

#include "CZaraCaptionButton.h"
#include "CZaraLifeline.h"

class CZaraCaptionMenuButton : public CZaraCaptionButton {
public:
    CZaraCaptionMenuButton() : CZaraCaptionButton(0, FALSE) {}
    explicit CZaraCaptionMenuButton(UINT nHit, BOOL bLeftAlign = FALSE) : CZaraCaptionButton(nHit, bLeftAlign) {}

    // Draws as given: no horizontal override and no disabling of its own.
    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;
    // Tracks the menu at the button's bottom-right corner in pWnd's caption
    // and stores the answer in m_nMenuResult. FALSE: the menu's loop
    // destroyed pWnd or deleted the button, and nothing of them was touched.
    BOOL ShowMenu(HMENU hMenu, CWnd* pWnd);

    UINT m_nMenuResult = 0;
    BOOL m_bOSMenu = TRUE;
    BOOL m_bMenuIsActive = FALSE;

    // Seam for the modal menu loop: answers the command chosen, 0 for none.
    // The point is the menu's anchor in screen coordinates; bRightAlign puts
    // the menu's right edge there instead of its left.
    using TrackMenuFn = UINT (*)(HMENU hMenu, CPoint ptAnchor, BOOL bRightAlign, CWnd* pOwner);
    static TrackMenuFn s_pfnTrackMenu;

private:
    // The window whose caption keeps the button may delete it during the menu.
    CZaraLifeline m_lifeline;
};
