#pragma once
// Registered window messages of the grid, registered at start-up.

#include <windows.h>

// Sent or posted to the grid window (wParam 0, lParam 0): lay the grid out
// again and repaint. A thread that added rows sends it after each row.
extern const UINT ZARA_GRID_ADJUST_LAYOUT;
// Sent to the grid's owner when a cell value was changed by the user
// (wParam the grid's control id, lParam a GridNotifyRecord*).
extern const UINT ZARA_GRID_ITEM_CHANGED;

class CZaraGridItem;

// lParam of the grid's owner notifications.
struct GridNotifyRecord {
    CZaraGridItem* pItem;
    int nRow;
    int nColumn;
    LPARAM lParam;
};
