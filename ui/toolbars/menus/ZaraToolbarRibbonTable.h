#pragma once
// What popup menus ask of the ribbon, which stands above them: the ribbon
// registers the table; until then no popup has a ribbon element to tell.

#include <afxwin.h>

class CZaraBaseRibbonElement;
class CZaraPopupMenu;
class CZaraPopupMenuBar;

namespace zara {

struct ToolbarRibbonTable {
    // The popup that the element opened is going away.
    void (*pfnPopupClosed)(CZaraBaseRibbonElement* pElement) = nullptr;
    // The popup is the one the element opens: the element points to it.
    void (*pfnPopupOpened)(CZaraBaseRibbonElement* pElement, CZaraPopupMenu* pPopup) = nullptr;
    // The popup that the element opened is being destroyed: the element
    // stops pointing to it, and so cannot close it again meanwhile.
    void (*pfnPopupDestroying)(CZaraBaseRibbonElement* pElement, CZaraPopupMenu* pPopup) = nullptr;
    // The popup that the element opened has been destroyed: the element
    // closes any popup it still holds open, forgets it and is no longer
    // dropped down.
    void (*pfnResetPopupMenu)(CZaraBaseRibbonElement* pElement) = nullptr;
    // The popup bar that shows the element, or null when it stands on no
    // popup: the popup of that bar is the parent of the element's popup.
    CZaraPopupMenuBar* (*pfnElementMenuBar)(CZaraBaseRibbonElement* pElement) = nullptr;
    // A command was chosen in the popup that the element opened: the
    // element lets the popup go and is told the command.
    void (*pfnClosePopupMenu)(CZaraBaseRibbonElement* pElement, UINT uiCmd) = nullptr;
    // The element's own text, the accessible name of the popup it opened.
    CString (*pfnElementText)(CZaraBaseRibbonElement* pElement) = nullptr;
    // The element's tooltip text as set, also while its popup is open: the
    // name of that popup's item bar when the element's text is blank.
    CString (*pfnElementToolTip)(CZaraBaseRibbonElement* pElement) = nullptr;
    // A ribbon mini toolbar is up. Null: never.
    BOOL (*pfnFloatyExists)() = nullptr;
    // The element's rectangle in the client area of the window it stands
    // in, and that window (null: none), for placing the popup it opened.
    CWnd* (*pfnElementRect)(CZaraBaseRibbonElement* pElement, CRect& rect) = nullptr;
    // The element stands in a panel shown as a menu.
    BOOL (*pfnElementInMenuPanel)(CZaraBaseRibbonElement* pElement) = nullptr;
};

void SetToolbarRibbonTable(const ToolbarRibbonTable* pTable);  // null: none
const ToolbarRibbonTable& ToolbarRibbon();

}  // namespace zara
