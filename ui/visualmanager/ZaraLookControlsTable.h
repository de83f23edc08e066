#pragma once
// What the looks ask of the basic controls library (buttons, edits, spin
// buttons, date-time controls). The library registers one table from a
// static initialiser; until then, and for every entry it leaves null, a
// control reads as a plain one: enabled, not pressed, hot or checked.

#include "afxwin.h"

class CZaraButton;
class CZaraCalculator;
class CZaraComboBox;
class CZaraEdit;
class CZaraEditListBox;
class CZaraGroup;
class CZaraHeaderCtrl;
class CZaraProgressCtrl;
class CZaraScrollBar;
class CZaraSliderCtrl;
class CZaraSpinButtonCtrl;

namespace zara {

struct LookControlsTable {
    CWnd* (*pfnButtonWnd)(CZaraButton* pButton) = nullptr;
    BOOL (*pfnIsButtonDisabled)(CZaraButton* pButton) = nullptr;
    BOOL (*pfnIsButtonPressed)(CZaraButton* pButton) = nullptr;
    BOOL (*pfnIsButtonHot)(CZaraButton* pButton) = nullptr;
    BOOL (*pfnIsButtonChecked)(CZaraButton* pButton) = nullptr;
    // CZaraButton::IsDefaultButton with the given argument.
    BOOL (*pfnIsDefaultButton)(CZaraButton* pButton, BOOL bCheckFocus) = nullptr;
    // The button's glass mark: it draws on a glass area and keeps its alpha.
    BOOL (*pfnIsButtonOnGlass)(CZaraButton* pButton) = nullptr;
    // Paints the parent's background behind the button.
    void (*pfnDrawParentBackground)(CZaraButton* pButton, CDC* pDC, const CRect& rect) = nullptr;
    // The edit draws its browse button as a bordered box (the drawing mode
    // its registered message sets).
    BOOL (*pfnIsEditBrowseBoxed)(CZaraEdit* pEdit) = nullptr;
    // An edit as the window it is.
    CWnd* (*pfnEditWnd)(CZaraEdit* pEdit) = nullptr;
    // An edit's clear button is held down with the mouse over it.
    BOOL (*pfnIsClearButtonPushed)(CWnd* pButton) = nullptr;
    // An edit's clear button has the mouse over it.
    BOOL (*pfnIsClearButtonHot)(CWnd* pButton) = nullptr;
    // The scroll bar's window: its layout decides which arrow comes first.
    CWnd* (*pfnScrollBarWnd)(CZaraScrollBar* pScrollBar) = nullptr;
    // Some part of the scroll bar is under the mouse or being tracked.
    BOOL (*pfnIsScrollBarActive)(CZaraScrollBar* pScrollBar) = nullptr;
    // The scroll bar's visual style (1 unless set; 2 asks the bitmap looks
    // for their first image set).
    int (*pfnScrollBarVisualStyle)(CZaraScrollBar* pScrollBar) = nullptr;

    // ---- extended controls
    // The progress control's own bar colour (-1: none) and whether it
    // draws in the library's style (then the library's highlight colour).
    COLORREF (*pfnProgressBarColor)(CZaraProgressCtrl* pProgress) = nullptr;
    BOOL (*pfnIsProgressLibraryStyle)(CZaraProgressCtrl* pProgress) = nullptr;
    // The edit list's window (its parent gives the caption's background).
    CWnd* (*pfnEditListWnd)(CZaraEditListBox* pEditList) = nullptr;
    // The header control's window, and whether it takes the bar colours:
    // its visual-manager-style flag (our header has no button-style flag
    // that could turn them off again).
    CWnd* (*pfnHeaderWnd)(CZaraHeaderCtrl* pHeader) = nullptr;
    BOOL (*pfnIsHeaderBarStyled)(CZaraHeaderCtrl* pHeader) = nullptr;
    // A calculator placed in a dialog without the visual-manager style, and
    // the calculator's window.
    BOOL (*pfnIsCalculatorPlainDialog)(CZaraCalculator* pCalculator) = nullptr;
    CWnd* (*pfnCalculatorWnd)(CZaraCalculator* pCalculator) = nullptr;
    // A calendar whose background, control text and lines take the bar
    // colours: its visual-manager-style flag (the calendar has no other
    // style flag that could say so). Any other window: FALSE.
    BOOL (*pfnIsCalendarBarStyled)(CWnd* pCalendar) = nullptr;
    // The group box's window and the DrawText format of its caption.
    CWnd* (*pfnGroupWnd)(CZaraGroup* pGroup) = nullptr;
    UINT (*pfnGroupTextFormat)(CZaraGroup* pGroup) = nullptr;
    // The group box follows the visual manager (its look flag).
    BOOL (*pfnIsGroupLookStyled)(CZaraGroup* pGroup) = nullptr;
    // The group box's frame is hidden (its owner-draw flag).
    BOOL (*pfnIsGroupOwnerDrawn)(CZaraGroup* pGroup) = nullptr;
    // A control of the library draws on a glass area.
    BOOL (*pfnIsControlOnGlass)(CWnd* pControl) = nullptr;
    // A control of the library that keeps a visual-manager mark of its own
    // (not the library window's) has it set. Missing: FALSE.
    BOOL (*pfnIsControlLookStyled)(CWnd* pControl) = nullptr;
    // The slider's window, and its selection range as the slider lays it out
    // with the selection colour (-1: the highlight colour); FALSE when the
    // slider shows no selection.
    CWnd* (*pfnSliderWnd)(CZaraSliderCtrl* pSlider) = nullptr;
    BOOL (*pfnSliderSelection)(CZaraSliderCtrl* pSlider, CRect& rectSel, COLORREF& clrSel) = nullptr;
    // The combo box's window (a look that paints the closed combo box's text).
    CWnd* (*pfnComboBoxWnd)(CZaraComboBox* pComboBox) = nullptr;
    // A library button drawn in the current look's style and not on a glass
    // area (a link coloured by the look). Missing: FALSE.
    BOOL (*pfnIsButtonLookStyled)(CWnd* pButton) = nullptr;

    // ---- controls on the pages of a ribbon's backstage view
    // A label's backstage mode flag (a list box copies its own into the
    // label it draws a separator item with).
    BOOL (*pfnIsWndBackstageMode)(CWnd* pWnd) = nullptr;
    // A list window with both of its backstage list flags set.
    BOOL (*pfnIsBackstageList)(CWnd* pList) = nullptr;
    // A push button's backstage flag.
    BOOL (*pfnIsButtonBackstage)(CZaraButton* pButton) = nullptr;

    // ---- list boxes
    // Whether an item of a library list box is enabled. Missing: TRUE.
    BOOL (*pfnIsListBoxItemEnabled)(CWnd* pListBox, int nItem) = nullptr;

    // ---- colour bars
    // A colour bar's popup mark (clear in a torn-off copy). Missing: TRUE.
    BOOL (*pfnIsColorBarPopup)(CWnd* pBar) = nullptr;

    // ---- spin buttons
    // A spin control's own-style flag: it draws in the look's own colours.
    // FALSE for any other window. Missing: FALSE.
    BOOL (*pfnIsSpinLookStyled)(CWnd* pSpin) = nullptr;
    // The spin control's window. Missing: null.
    CWnd* (*pfnSpinWnd)(CZaraSpinButtonCtrl* pSpin) = nullptr;
};

void SetLookControlsTable(const LookControlsTable* pTable);  // null: none
const LookControlsTable& LookControls();

}  // namespace zara
