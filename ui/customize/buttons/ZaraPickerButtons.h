#pragma once
// What the colour and calendar menu buttons share: how they sit on a bar
// and how a customisation list draws them.

#include <afxwin.h>

class CZaraToolbarMenuButton;

namespace zara {
namespace pickers {

// The text shows on a menu bar, the button is a menu row on a popup menu
// bar and a toolbar button elsewhere; the drop-down arrow always shows.
void AttachToBar(CZaraToolbarMenuButton& button, CWnd* pWndParent);
// The menu button's list drawing as a plain item (without its command).
int DrawAsPlainListItem(CZaraToolbarMenuButton& button, CDC* pDC, CRect rect, BOOL bSelected);

}  // namespace pickers
}  // namespace zara
