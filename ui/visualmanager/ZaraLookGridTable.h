#pragma once
// What the looks ask of the grid library (grid and report controls). The
// library registers one table from a static initialiser; until then, and
// for every entry it leaves null, a grid reads as a plain one: not
// focused, enabled, no colours of its own. Entries come with the looks
// that read them.

#include "afxwin.h"

class CZaraGridCtrl;
class CZaraProp;
class CZaraPropList;
class CZaraReportCtrl;
struct ZaraGridColorData;

namespace zara {

struct LookGridTable {
    // The grid's window.
    CWnd* (*pfnGridWnd)(CZaraGridCtrl* pCtrl) = nullptr;
    BOOL (*pfnIsGridFocused)(CZaraGridCtrl* pCtrl) = nullptr;
    // Drawn disabled.
    BOOL (*pfnIsGridGrayed)(CZaraGridCtrl* pCtrl) = nullptr;
    // Headers in the bar colours instead of the button colours.
    BOOL (*pfnIsGridBarColors)(CZaraGridCtrl* pCtrl) = nullptr;
    // The fill of unselected cells of the sorted column.
    COLORREF (*pfnGridSortedColumnColor)(CZaraGridCtrl* pCtrl) = nullptr;
    // The grid's background colour, -1 when none.
    COLORREF (*pfnGridBackgroundColor)(CZaraGridCtrl* pCtrl) = nullptr;
    // The caption row's vertical and horizontal line colours, -1 when none.
    void (*pfnGridCaptionLineColors)(CZaraGridCtrl* pCtrl, COLORREF& clrVert, COLORREF& clrHorz) = nullptr;
    // The grid a report control is.
    CZaraGridCtrl* (*pfnReportGrid)(CZaraReportCtrl* pCtrl) = nullptr;
    // A property list drawn in the bar colours (either of its two bar-look flags).
    BOOL (*pfnIsPropListBarColors)(CZaraPropList* pList) = nullptr;
    BOOL (*pfnIsPropListEnabled)(CZaraPropList* pList) = nullptr;
    // One property of a property list can be enabled.
    BOOL (*pfnIsPropEnabled)(CZaraProp* pProp) = nullptr;
    // The grid takes its colours from the look (OnSetGridColorTheme).
    BOOL (*pfnIsGridVisualManagerColors)(CZaraGridCtrl* pCtrl) = nullptr;
    // The header behaviour bits; 0x100 keeps the header separators full length.
    DWORD (*pfnGridHeaderFlags)(CZaraGridCtrl* pCtrl) = nullptr;
    // The grid wants the property list's background and text colours.
    BOOL (*pfnIsGridPropertyListColors)(CZaraGridCtrl* pCtrl) = nullptr;
    // Reads a grid colour set from a style document's text (the 2007 look's
    // GRID/COLORS); FALSE leaves the set alone.
    BOOL (*pfnParseGridColors)(const CString& strValue, ZaraGridColorData& data) = nullptr;
};

void SetLookGridTable(const LookGridTable* pTable);  // null: none
const LookGridTable& LookGrid();

}  // namespace zara
