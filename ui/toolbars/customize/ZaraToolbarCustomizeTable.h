#pragma once
// What the toolbars ask of the customisation library above them (the
// sheet and the button appearance dialog). The library registers its
// answers; an entry left null answers as described beside it.

#include <afxwin.h>

class CZaraToolBar;
class CZaraToolbarButton;

namespace zara {

struct ToolbarCustomizeTable {
    // The button appearance dialog for the button on the bar (bPureMenu:
    // the button is a menu item); IDOK when the user accepted. Null: the
    // dialog cannot be shown and every caller takes it as cancelled.
    INT_PTR (*pfnButtonAppearance)(CZaraToolbarButton* pButton, CZaraToolBar* pBar, BOOL bPureMenu) = nullptr;
    // A bar was shown or hidden while customise mode is on; the open
    // customisation sheet updates its toolbar list. Null: nothing to tell.
    void (*pfnToolbarShown)(CZaraToolBar* pBar, BOOL bShow) = nullptr;
};

// Keeps every entry the table leaves null; returns the table before.
const ToolbarCustomizeTable& SetToolbarCustomizeTable(const ToolbarCustomizeTable& table);
const ToolbarCustomizeTable& GetToolbarCustomizeTable();

}  // namespace zara
