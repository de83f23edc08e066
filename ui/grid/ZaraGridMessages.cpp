/*
 * Registers window messages by name during static initialisation; equal names share one id.
 */
#include "ZaraGridMessages.h"

const UINT ZARA_GRID_ADJUST_LAYOUT = ::RegisterWindowMessageW(L"ZARA_GRID_ADJUST_LAYOUT");
const UINT ZARA_GRID_ITEM_CHANGED = ::RegisterWindowMessageW(L"ZARA_GRID_ITEM_CHANGED");
