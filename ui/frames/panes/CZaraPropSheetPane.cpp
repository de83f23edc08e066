/*
 * Links the buttons of a property sheet's button strip to the sheet's pages by index: a click
 * becomes a page activation, icon drawing is passed to the sheet, and a button can be scrolled
 * into view.
 */
#include "CZaraPropSheetPane.h"

#include "CZaraOutlookButton.h"
#include "CZaraPropertySheet.h"

void CZaraPropSheetPane::EnsureButtonVisible(int nButton)
{
    if (GetSafeHwnd() == nullptr || nButton < 0 || nButton >= GetCount())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectButton;
    GetItemRect(nButton, rectButton);
    // A button at least as tall as the client area cannot fit, so no scrolling is tried.
    if (rectButton.Height() >= rectClient.Height())
        return;
    while (rectButton.top < rectClient.top) {
        const int nOffset = GetScrollOffset();
        ScrollUp();
        if (GetScrollOffset() == nOffset)
            break;
        // The step moved the buttons, so the rectangle is read again before the next test.
        GetItemRect(nButton, rectButton);
    }
    while (rectButton.bottom > rectClient.bottom) {
        const int nOffset = GetScrollOffset();
        ScrollDown();
        if (GetScrollOffset() == nOffset)
            break;
        GetItemRect(nButton, rectButton);
    }
}

BOOL CZaraPropSheetPane::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    if (m_pParent == nullptr)
        return FALSE;
    const int nButton = ButtonToIndex(pButton);
    // An unknown button, or the one of the page already active, counts as handled without a
    // switch.
    if (nButton < 0 || nButton == m_pParent->GetActiveIndex())
        return TRUE;
    // A transition runs past this click: the press must not outlive it.
    if (m_pParent->IsPageTransitionOn())
        OnCancelMode();
    m_pParent->OnOutlookButtonClicked(nButton);
    return TRUE;
}

BOOL CZaraPropSheetPane::OnDrawButtonImage(CDC* pDC, CZaraOutlookButton* pButton, CZaraToolBarImages* pImages,
                                           int iImage, CRect rectImage)
{
    if (m_pParent == nullptr)
        return FALSE;
    return m_pParent->OnDrawPageButtonImage(pDC, ButtonToIndex(pButton), pImages, iImage, rectImage);
}
