#pragma once
// Resource ids of the grid's own resources (ZaraGrid.rc2, included by the
// resource script of every program that links the grid). The two split
// cursors are shared and live in ZaraCore.rc2 (ZaraCoreResource.h).

#define IDC_ZARA_GRID_REMOVE 17063      // a column dragged off the header
#define IDC_ZARA_GRID_NODROP 30982      // a column dragged where it cannot go
#define IDB_ZARA_GRID_STATE_ICONS 17303 // 14 x 14 state icons side by side
#define IDS_ZARA_GRID_ASK_CLEAR 17147   // "Do you want to clear the contents of the cells?"
#define IDS_ZARA_GRID_ASK_REPLACE 17148 // "Do you want to replace the contents of the destination cells?"
#define IDS_ZARA_GRID_GROUP_BY_BOX 17064  // "Drag a column header here to group by that column."
#define IDS_ZARA_GRID_FIELD_CHOOSER 17065  // "Field Chooser"
#define IDS_ZARA_GRID_NO_FIELDS 17106      // "(no fields available)"
#define IDS_ZARA_GRID_HIDE 61457           // "&Hide", the column chooser's close command
#define IDB_ZARA_GRID_COLUMN_BUTTONS 17298      // six 12 x 12 column-button glyphs, 16 colours
#define IDB_ZARA_GRID_COLUMN_BUTTONS_PNG 17299  // the same glyphs with alpha
#define IDD_ZARA_GRID_FILTER_LIST 17295         // the filter popup's value list
#define IDC_ZARA_GRID_FILTER_SEARCH 17296
#define IDC_ZARA_GRID_FILTER_VALUES 17297
#define IDS_ZARA_GRID_FILTER_SEARCH 17300       // "Search"
#define IDS_ZARA_GRID_FILTER_SELECT_ALL 17301   // "Select All"
