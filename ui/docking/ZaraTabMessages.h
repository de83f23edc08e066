#pragma once
// Registered messages by which tab windows tell their owners (the parent
// and the top-level frame) about tab changes.

#include <windows.h>

extern const UINT ZARA_ON_HSCROLL;
extern const UINT ZARA_GETDRAGBOUNDS;
extern const UINT ZARA_ON_DRAGCOMPLETE;
extern const UINT ZARA_ON_TABGROUPMOUSEMOVE;
extern const UINT ZARA_ON_CANCELTABMOVE;
extern const UINT ZARA_ON_MOVETABCOMPLETE;
// wParam tab index, lParam the new label; non-zero refuses it.
extern const UINT ZARA_ON_RENAME_TAB;
// wParam the new active tab (-1 none), lParam the tab window.
extern const UINT ZARA_ONCHANGE_ACTIVE_TAB;
// wParam the tab at drag start, lParam the tab at its end.
extern const UINT ZARA_ON_MOVE_TAB;
// wParam the tab about to become active, lParam the tab window; non-zero refuses.
extern const UINT ZARA_ON_CHANGING_ACTIVE_TAB;
// lParam a CZaraTabToolTipInfo whose text the receiver fills.
extern const UINT ZARA_ON_GET_TAB_TOOLTIP;
// lParam the tab window; non-zero: handled.
extern const UINT ZARA_NEW_TAB;
extern const UINT ZARA_CHANGE_TAB_SELECTION;
