// The ribbon's picture behind a backstage page: the ribbon lies above this
// library and answers through the overlay table.

#include "CZaraDialog.h"

#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ZaraLookHelpers.h"
#include "ZaraOverlayRibbonTable.h"

// Continues the ribbon's background picture behind a dialog, asking the overlay table's functions
// for the ribbon bar and its images. It draws nothing without a frame, a bar window or images, in
// high contrast, or when the dialog theme is not Aero.
void CZaraDialog::OnDrawBackstageImage(CDC* pDC, RECT rect)
{
    const zara::OverlayRibbonTable& ribbon = zara::OverlayRibbon();
    if (pDC == nullptr || ribbon.pfnFrameRibbonBar == nullptr || ribbon.pfnBackgroundImages == nullptr)
        return;
    CFrameWnd* pFrame = GetTopLevelFrame();
    CWnd* pBar = pFrame != nullptr ? ribbon.pfnFrameRibbonBar(pFrame) : nullptr;
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    if (zara::look::IsHighContrast() || !CZaraVisualManager::GetInstance()->IsDialogAeroTheme())
        return;
    CZaraToolBarImages* pImages = ribbon.pfnBackgroundImages(pBar);
    if (pImages == nullptr || pImages->GetCount() == 0)
        return;
    CRect rectBar;
    pBar->GetClientRect(rectBar);
    pBar->MapWindowPoints(this, rectBar);
    // Gives the target the height of rect but keeps the bar's top: with a bar top of -60 and rect
    // from 0 to 400, the bottom becomes 340.
    rectBar.bottom = rect.bottom + rectBar.top - rect.top;
    pImages->DrawAligned(pDC, rectBar, 0, ImageAlignHorzRight, ImageAlignVertTop, CRect(0, 0, 0, 0), 255);
}
