#pragma once
// The toolbars' registered messages (the names are the senders' and the
// applications' contract and stay as they are, spelling included). The
// docking library registers "ZARATOOLBAR_POPUPMENU" for itself by the same
// name, so both hold the same number.

#include <windows.h>

extern const UINT ZARATOOLBAR_POPUPMENU;
extern const UINT ZARATOOLBAR_CUSTOMIZE;
extern const UINT ZARATOOLBAR_CREATE;
extern const UINT ZARATOOLBAR_DELETE;
extern const UINT ZARATOOLBAR_CUSTOMIZEHELP;
// Sent to a bar's owner (else its parent) when its buttons were set from
// its resource (wParam the resource id), before the reset copies are made.
extern const UINT ZARATOOLBAR_RESETTOOLBAR;
extern const UINT ZARATOOLBAR_RESETMENU;
extern const UINT ZARATOOLBAR_SHOWREGULARMENU;
extern const UINT ZARATOOLBAR_RESETCONTEXTMENU;
extern const UINT ZARATOOLBAR_RESETKEYBAORD;
extern const UINT ZARATOOLBAR_RESETRPROMPT;
extern const UINT ZARATOOLBAR__GETDOCUMENTCOLORS;
