#pragma once
// What the edit and the menu button do alike before their dialog popup
// opens.

class CZaraPopupMenu;

namespace zara {
namespace controls {

// Takes the opener's size and alignment options and closes any other open
// library popup menu.
void ReadyDialogPopup(CZaraPopupMenu* pPopup, int bResizable, int bRightAlign);

}  // namespace controls
}  // namespace zara
