// The Office 2007 and 2010 looks: where a popup menu's separator runs.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookState.h"
#include "ZaraLookToolbarsTable.h"

CRect CZaraVisualManager2007::PopupMenuSeparatorRect(CZaraBaseControlBar* pBar, CRect rect)
{
    CWnd* pWnd = ZaraLookState::BarWindow(pBar);
    if (zara::IsKindOfClassName(pWnd, "CZaraColorBar") || zara::IsKindOfClassName(pWnd, "CZaraCalculator") ||
        zara::IsKindOfClassName(pWnd, "CZaraCalendarBar"))
        return rect;
    // A ribbon popup draws its own items; only a panel laid out as a menu
    // lines its separators up with the image column.
    if (zara::IsKindOfClassName(pWnd, "CZaraRibbonPanelMenuBar") && !zara::look::IsPanelMenuBarMenuLayout(pWnd))
        return rect;

    const int cxImage = zara::look::MenuImageSize().cx;
    const int nMargin = GetMenuImageMarginSize();
    const int xLeft = rect.left;
    rect.left = xLeft + cxImage + 1 + nMargin;
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        CRect rectClient;
        pWnd->GetClientRect(rectClient);
        if (rectClient.right > rect.right && rectClient.right - rect.right < 50)
            rect.right = rectClient.right;
    }
    // A drop-down list has no image column to leave free.
    if (zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarDropDownList, FALSE, pBar))
        rect.left = 0;
    if (zara::look::Ask(zara::LookToolbars().pfnIsPopupMenuBarColumnDoubled, FALSE, pBar))
        rect.left = xLeft + 2 * cxImage + 2 + 3 * nMargin;
    return rect;
}
