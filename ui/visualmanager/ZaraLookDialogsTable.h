#pragma once
// What the looks ask of the dialogs library (dialogs, property sheets,
// popup windows). The library registers one table from a static
// initialiser; until then, and for every entry it leaves null, a dialog
// part reads as a plain one. Entries come with the looks that read them.

#include "afxwin.h"

class CZaraPopupWindow;
class CZaraPropertySheet;
class CZaraPopupWndButton;

namespace zara {

// A popup window's caption: its style (1 left, 3, 4 and 5 top), its size
// (-1: the default of 15 pixels, DPI-scaled) and two flags; the first set and
// the second clear paints the caption in the popup's background.
struct LookPopupCaption {
    int nStyle = 0;
    int nCaptionSize = -1;
    BOOL bCaption = TRUE;         // a thin caption strip
    BOOL bCaptionColored = TRUE;  // the thin strip shows its gripper
};

struct LookDialogsTable {
    // The caption of a popup window (desktop alert).
    void (*pfnGetPopupCaption)(CZaraPopupWindow* pPopup, LookPopupCaption& caption) = nullptr;
    // A caption button of a popup window: held down, under the mouse, its window.
    BOOL (*pfnIsPopupButtonPushed)(CZaraPopupWndButton* pButton) = nullptr;
    BOOL (*pfnIsPopupButtonHot)(CZaraPopupWndButton* pButton) = nullptr;
    CWnd* (*pfnPopupButtonWnd)(CZaraPopupWndButton* pButton) = nullptr;
    // A window is a library dialog drawn in the look's style.
    BOOL (*pfnIsDialogVisualManagerStyle)(CWnd* pWnd) = nullptr;
    // A window as the property sheet it is when drawn in the look's style
    // (null for any other), and the height of that sheet's header band.
    CZaraPropertySheet* (*pfnStyledPropertySheet)(CWnd* pWnd, int& nHeaderHeight) = nullptr;
};

void SetLookDialogsTable(const LookDialogsTable* pTable);  // null: none
const LookDialogsTable& LookDialogs();

}  // namespace zara
