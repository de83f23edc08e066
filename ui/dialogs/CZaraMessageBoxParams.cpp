/*
 * Clears the Windows part of the message box record, stores that part's size in cbSize and presets
 * the box's own options, with wrapping switched on.
 */
#include "CZaraMessageBoxParams.h"

CZaraMessageBoxParams::CZaraMessageBoxParams()
    : MSGBOXPARAMSW(), bNativeLook(FALSE), bNativeFrame(FALSE), bButtonBand(TRUE), bShowCheck(FALSE),
      bCheckInitial(FALSE), bCheckSeparator(FALSE), lpszCheckText(nullptr), pnCheckResult(nullptr),
      hMessageFont(nullptr), hButtonFont(nullptr), lpszHeading(nullptr), bOnlyCustomButtons(FALSE),
      nCenterMode(1), bWrapHeading(TRUE), bWrapText(TRUE), lpszCustomText(), nCustomID()
{
    cbSize = sizeof(MSGBOXPARAMSW);
}
