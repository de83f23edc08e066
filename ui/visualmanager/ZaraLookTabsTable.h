#pragma once
// What the looks ask of tab windows (the docking library's tab strips):
// their style, where the tabs sit, and each tab's rectangle, label, image,
// colours and close button. The docking library registers the table when
// its first tab window is made; until then a tab window reads as a plain
// 3D strip at the bottom without tabs.

#include "afxwin.h"
#include "afxcmn.h"

class CZaraBaseTabWnd;

namespace zara {

// One tab as the looks draw it.
struct LookTab {
    CRect rect;
    CString strLabel;  // empty for an icon-only tab
    int iImage = -1;
    HICON hIcon = nullptr;
    COLORREF clrBack = (COLORREF)-1;  // the tab's own colour (automatic colours included)
    COLORREF clrText = (COLORREF)-1;
    CRect rectClose;  // empty without a close button
    BOOL bCloseHighlighted = FALSE;
    BOOL bClosePressed = FALSE;
};

struct LookTabsTable {
    CWnd* (*pfnWnd)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // The style code (0 3D ... 10 underline) the window's style flags stand for.
    int (*pfnStyle)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // 0 tabs at the bottom, 1 at the top.
    int (*pfnLocation)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    int (*pfnActiveTab)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // FALSE for an index out of range.
    BOOL (*pfnTab)(const CZaraBaseTabWnd* pTabWnd, int iTab, LookTab& tab) = nullptr;
    COLORREF (*pfnActiveTabTextColor)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    CImageList* (*pfnImageList)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    CSize (*pfnImageSize)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    int (*pfnTabsHeight)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    CRect (*pfnTabsArea)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // The width of the scroll-button strip beside the tabs; 0 while hidden.
    int (*pfnButtonsWidth)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // Placed in a dialog that keeps its own 3D colours.
    BOOL (*pfnIsDialogColors)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // Inside a docking pane's container, and not both active in its group
    // and focused.
    BOOL (*pfnIsInactiveDockingTabs)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    BOOL (*pfnIsFirstVisibleTab)(const CZaraBaseTabWnd* pTabWnd, int iTab) = nullptr;
    // The tab under the mouse, -1 when none.
    int (*pfnHotTab)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // Gives a tab its own colour (-1: none again) while a look draws it.
    void (*pfnSetTabBkColor)(const CZaraBaseTabWnd* pTabWnd, int iTab, COLORREF clr) = nullptr;
    void (*pfnSetTabTextColor)(const CZaraBaseTabWnd* pTabWnd, int iTab, COLORREF clr) = nullptr;
    // A button of the tab window's button strip: held down, under the
    // mouse. FALSE for any other window.
    BOOL (*pfnTabButtonState)(CWnd* pButton, BOOL& bPushed, BOOL& bHighlighted) = nullptr;
    // ---- what the flat looks read
    // The tab control of a property sheet, and a dialog control that draws
    // itself in the current look.
    BOOL (*pfnIsDialogTabCtrl)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    BOOL (*pfnIsVisualManagerStyle)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // A tab window of the MDI client area.
    BOOL (*pfnIsMDITabs)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    BOOL (*pfnIsActiveTabGroup)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    BOOL (*pfnIsHighlightActiveTabGroup)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // The active-tab marking option is on and the window can mark its active tab.
    BOOL (*pfnIsActiveTabMarked)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // The border width in pixels (missing: 2).
    int (*pfnTabBorderSize)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // Some tab has a colour of its own (missing: FALSE).
    BOOL (*pfnIsColored)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
    // The first visible tab after the given one, -1 when none (missing:
    // the next index, every tab counting as visible).
    int (*pfnNextVisibleTab)(const CZaraBaseTabWnd* pTabWnd, int iTab) = nullptr;
    // Flat labels show an ampersand as itself (missing: FALSE).
    BOOL (*pfnIsLabelsNoPrefix)(const CZaraBaseTabWnd* pTabWnd) = nullptr;
};

void SetLookTabsTable(const LookTabsTable* pTable);  // null: none
const LookTabsTable& LookTabs();

}  // namespace zara
