#pragma once
// The grid's registered window messages (registered at start-up, in this
// order) and the records their lParam points to. Every message goes to the
// grid's owner window, except ZARA_GRID_ADJUST_LAYOUT, which the grid posts
// to itself and the application sends.

#include <windows.h>

#include "CZaraGridRange.h"

// wParam control id, lParam GridNotifyRecord* (param 0). Answer returned by
// OnItemChanged.
extern const UINT ZARA_GRID_ITEM_CHANGED;
// wParam control id, lParam GridNotifyRecord* (param the begin reason).
extern const UINT ZARA_GRID_ITEM_BEGININPLACEEDIT;
// wParam control id, lParam GridNotifyRecord* (param the end reason).
// The record is filled when the owner receives the message and lives for
// that call only; its item is null when the cell is gone by then.
extern const UINT ZARA_GRID_ITEM_ENDINPLACEEDIT;
// wParam 0, lParam the CZaraGridCtrl.
extern const UINT ZARA_GRID_SEL_CHANGED;
// wParam 0, lParam the CZaraGridItem under the point or 0. Non-zero: consumed.
extern const UINT ZARA_GRID_ITEM_DBLCLICK;
// wParam control id, lParam 0.
extern const UINT ZARA_GRID_HEADER_CHANGED;
// wParam 0, lParam 0.
extern const UINT ZARA_GRID_ON_HIDE_COLUMNCHOOSER;
// wParam control id, lParam MAKELPARAM(x, y). Non-zero: the owner drags.
extern const UINT ZARA_GRID_BEGINDRAG;
// wParam control id, lParam the column index.
extern const UINT ZARA_GRID_COLUMN_CLICK;
// wParam control id, lParam the CZaraGridRow. Non-zero: the check stays.
extern const UINT ZARA_GRID_ROW_CHECKBOX_CLICK;
// wParam control id, lParam the column index. Non-zero: the state stays.
extern const UINT ZARA_GRID_HEADERCHECKBOX_CLICK;
// Sent or posted to the grid window (wParam 0, lParam 0): lay the grid out
// again and repaint. A thread that added rows sends it after each row.
extern const UINT ZARA_GRID_ADJUST_LAYOUT;
// wParam control id, lParam GridNotifyRecord* (param the searched text).
extern const UINT ZARA_GRID_FIND_RESULT;
// wParam control id, lParam the column index.
extern const UINT ZARA_GRID_COLUMN_BTN_CLICK;
// wParam 0, lParam the CZaraGridCtrl.
extern const UINT ZARA_GRID_SCALE_CHANGED;

// WM_NOTIFY codes of the grid (the list-view codes of the same values).
const int ZARA_GRIDN_SELCHANGING = -100;
const int ZARA_GRIDN_SELCHANGED = -101;
const int ZARA_GRIDN_GETDISPINFO = -177;

class CZaraGridItem;

// lParam of the item, in-place edit and find notifications.
struct GridNotifyRecord {
    CZaraGridItem* item;  // the cell concerned, or null
    int row;              // its row's index; -1 without a row
    int column;           // its column index; -1 when none applies
    LPARAM param;         // 0, the edit's reason, or the searched text
};

// lParam of the two selection WM_NOTIFY codes.
struct GridRangeNotifyRecord {
    NMHDR hdr;
    int nTop;
    int nLeft;
    int nBottom;
    int nRight;
    BOOL bSelect;
};
