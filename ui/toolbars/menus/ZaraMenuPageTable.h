#pragma once
// What the menu bar asks of the customisation sheet's Menu page, which
// lives in the customisation library above it. The page registers its
// answer; a null entry does nothing.

#include <afxwin.h>

class CDocTemplate;
class CZaraMenuPage;

namespace zara {

struct MenuPageTable {
    // The menu bar now shows the menu of pTemplate (NULL: the default
    // menu): the open page selects that entry; bSave: the menu the page
    // showed is saved first.
    BOOL (*pfnSelectMenu)(CZaraMenuPage* pPage, CDocTemplate* pTemplate, BOOL bSave) = nullptr;
    // The page's context-menu preview popup is being destroyed.
    void (*pfnCloseContextMenu)(CZaraMenuPage* pPage) = nullptr;
};

// Keeps every entry the table leaves null.
void SetMenuPageTable(const MenuPageTable& table);
const MenuPageTable& GetMenuPageTable();

}  // namespace zara
