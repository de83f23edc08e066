#pragma once
// What the MDI frame asks of the client area's tab windows: one plain
// record, copied by value; the tab windows give each field its effect.

#include <afxwin.h>

struct CZaraMDITabSettings {
    CZaraMDITabSettings();

    int nLocation;            // tab row at the top (1) or the bottom (0)
    int nStyle;               // tab style code
    int nTabCloseMode;        // close buttons on the tabs; 0: bTabCloseButtons decides
    BOOL bTabIcons;           // each child's small icon on its tab
    BOOL bAreaCloseButton;    // close button in the tab area
    BOOL bCustomTooltips;     // tooltip texts asked from the owner
    BOOL bAutoColor;          // tabs coloured from the tab window's list
    BOOL bDocumentsMenu;      // a button listing the open documents
    int nDocumentsMenuGlyph;  // its glyph (0, 1, 2)
    BOOL bTabSwap;            // tabs reordered by dragging
    int nBorderSize;          // -1: 2
    BOOL bFilledBorder;
    BOOL bTabCloseButtons;
    BOOL bReuseRemovedGroups;  // removed group windows are recycled
    BOOL bActiveTabBold;
    BOOL bLargeFont;
    BOOL bMultipleSelection;
    BOOL bSizedAreaButtons;  // area buttons as wide as 4/3 of the row height
    BOOL bMiddleClickClose;  // a middle click closes the tab's child
};
