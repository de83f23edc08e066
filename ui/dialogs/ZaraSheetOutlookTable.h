#pragma once
// The outlook bar of a property sheet's outlook look and its button pane
// live with the frames, above this library; the frames register this
// table. Without it the outlook look has no navigation control.

#include <afxwin.h>

class CZaraPropertySheet;

namespace zara {

struct SheetOutlookTable {
    // Creates the bar with its one pane of page buttons in the sheet; the
    // bar, which pfnDestroy deletes, or null.
    CWnd* (*pfnCreate)(CZaraPropertySheet* pSheet) = nullptr;
    void (*pfnDestroy)(CWnd* pBar) = nullptr;
    // Appends a page's button; the icon stays the caller's.
    BOOL (*pfnAddButton)(CWnd* pBar, HICON hIcon, LPCTSTR lpszLabel, BOOL bAlphaBlend) = nullptr;
    // Checks or clears a button; a checked one is scrolled into view.
    void (*pfnCheckButton)(CWnd* pBar, int nButton, BOOL bCheck) = nullptr;
    // After a change of look: scrolled back to the top, laid out, redrawn.
    void (*pfnResetPane)(CWnd* pBar) = nullptr;
    // The pane's window; the button at a point of its client area (-1: none).
    CWnd* (*pfnPane)(CWnd* pBar) = nullptr;
    int (*pfnButtonAt)(CWnd* pBar, CPoint ptPane) = nullptr;
};

void SetSheetOutlookTable(const SheetOutlookTable* pTable);  // null: none
const SheetOutlookTable& SheetOutlook();

}  // namespace zara
