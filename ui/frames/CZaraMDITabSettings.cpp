/*
 * Fills a new settings record with its starting values; all are constants except the border size,
 * which is asked of the current visual manager and so depends on the look at construction.
 */
#include "CZaraMDITabSettings.h"

#include "CZaraVisualManager.h"

CZaraMDITabSettings::CZaraMDITabSettings()
    : nLocation(1),
      nStyle(3),
      nTabCloseMode(0),
      bTabIcons(FALSE),
      bAreaCloseButton(TRUE),
      bCustomTooltips(FALSE),
      bAutoColor(FALSE),
      bDocumentsMenu(FALSE),
      nDocumentsMenuGlyph(0),
      bTabSwap(TRUE),
      nBorderSize(CZaraVisualManager::GetInstance()->GetMDITabBorderSize()),
      bFilledBorder(TRUE),
      bTabCloseButtons(FALSE),
      bReuseRemovedGroups(FALSE),
      bActiveTabBold(TRUE),
      bLargeFont(FALSE),
      bMultipleSelection(FALSE),
      bSizedAreaButtons(FALSE),
      bMiddleClickClose(TRUE)
{
}
