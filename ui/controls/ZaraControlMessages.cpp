/*
 * Registers the messages by name during static initialisation, so every module using the same
 * string gets the same number, and holds the shared handling of an underline change.
 */
#include "ZaraControlMessages.h"

const UINT ZARA_ONSETCONTROBACKSTAGEMMODE = ::RegisterWindowMessageW(L"ZARA_ONSETCONTROBACKSTAGEMMODE");
const UINT ZARA_ONCHANGEUNDERLINE = ::RegisterWindowMessageW(L"ZARA_ONCHANGEUNDERLINE");
const UINT ZARA_ONCLICKINFOTIP = ::RegisterWindowMessageW(L"ZARA_ONCLICKINFOTIP");
const UINT ZARA_ONDRAWCUSTOMINFOTIP = ::RegisterWindowMessageW(L"ZARA_ONDRAWCUSTOMINFOTIP");
const UINT ZARA_ONGETGESTURECONFIG = ::RegisterWindowMessageW(L"ZARA_ONGETGESTURECONFIG");
const UINT ZARA_INFOBOX_LINK_CLICKED = ::RegisterWindowMessageW(L"ZARA_INFOBOX_LINK_CLICKED");
const UINT ZARA_ONSETRIBBONIMAGESCALE = ::RegisterWindowMessageW(L"ZARA_ONSETRIBBONIMAGESCALE");

void zara::ApplyUnderlineChange(CWnd* pControl, BOOL& bShowUnderline, WPARAM wParam, LPARAM lParam)
{
    // Reduced to TRUE or FALSE, so that a wParam of 2 does not count as a change from TRUE.
    const BOOL bShow = wParam != 0;
    if (bShow == bShowUnderline)
        return;
    bShowUnderline = bShow;
    if (lParam != 0)
        pControl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
