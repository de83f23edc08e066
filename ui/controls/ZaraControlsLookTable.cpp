/*
 * Connects the look, the docking windows and the popups to the concrete control classes through
 * tables of function pointers, so that those callers need not know the classes. Small adapters
 * read a control's state or create a control; two builder functions put them into constant tables.
 * A static object then registers both tables and the popup scroll bar factory before main runs.
 * Adapters taking a CWnd check the class at run time and have an answer for foreign windows, while
 * those taking a control class rely on the caller for a valid pointer.
 */
#include "ZaraControlsLookTable.h"

#include "CZaraButton.h"
#include "CZaraCalculator.h"
#include "CZaraCalendar.h"
#include "CZaraColorBar.h"
#include "CZaraColorPickerCtrl.h"
#include "CZaraComboBox.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraEdit.h"
#include "CZaraEditListBox.h"
#include "CZaraGroup.h"
#include "CZaraHeaderCtrl.h"
#include "CZaraListBox.h"
#include "CZaraListCtrl.h"
#include "CZaraProgressCtrl.h"
#include "CZaraScrollBar.h"
#include "CZaraSliderCtrl.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraStatic.h"
#include "CZaraTabButton.h"
#include "CZaraTreeCtrl.h"
#include "ZaraDockingControlsTable.h"
#include "ZaraLookControlsTable.h"
#include "ZaraPopupScrollBarFactory.h"

namespace {

// The conversion to the base class is done here because it needs the full class definition; a
// caller with only a forward declaration cannot do it. The other Wnd adapters exist for the same
// reason.
CWnd* ButtonWnd(CZaraButton* pButton) { return pButton; }
BOOL IsButtonDisabled(CZaraButton* pButton)
{
    // A button without a window counts as enabled; IsWindowEnabled needs a valid handle.
    return pButton->GetSafeHwnd() != nullptr && !pButton->IsWindowEnabled();
}
// Both states are required, so a button that is still held but has lost its highlight is drawn as
// up.
BOOL IsButtonPressed(CZaraButton* pButton) { return pButton->IsPressed() && pButton->IsHighlighted(); }
BOOL IsButtonHot(CZaraButton* pButton) { return pButton->IsHighlighted(); }
BOOL IsButtonChecked(CZaraButton* pButton) { return pButton->IsChecked(); }
BOOL IsDefaultButton(CZaraButton* pButton, BOOL bCheckFocus) { return pButton->IsDefaultButton(bCheckFocus); }
void DrawParentBackground(CZaraButton* pButton, CDC* pDC, const CRect& rect)
{
    pButton->OnDrawParentBackground(pDC, rect);
}

// An edit's clear button is a button of the library.
BOOL IsClearButtonPushed(CWnd* pWnd)
{
    // DYNAMIC_DOWNCAST gives null for a null pointer as well as for another class, so both end as
    // not pushed.
    const CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pWnd);
    return pButton != nullptr && pButton->IsPressed() && pButton->IsHighlighted();
}
BOOL IsClearButtonHot(CWnd* pWnd)
{
    const CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pWnd);
    return pButton != nullptr && pButton->IsHighlighted();
}

CWnd* ScrollBarWnd(CZaraScrollBar* pScrollBar) { return pScrollBar; }
BOOL IsScrollBarActive(CZaraScrollBar* pScrollBar)
{
    // Either part is enough: a bar whose thumb is being dragged stays active even while no part is
    // hot.
    return pScrollBar->GetHotPart() != CZaraScrollBarImpl::PartNone ||
           pScrollBar->GetPressedPart() != CZaraScrollBarImpl::PartNone;
}
// An edit in the visual-manager look draws its browse button as a box.
BOOL IsEditBrowseBoxed(CZaraEdit* pEdit) { return pEdit->m_bVisualManagerStyle; }
CWnd* EditWnd(CZaraEdit* pEdit) { return pEdit; }

CWnd* SliderWnd(CZaraSliderCtrl* pSlider) { return pSlider; }
// On FALSE the two output arguments keep their old values, so the caller must test the result
// before using them.
BOOL SliderSelection(CZaraSliderCtrl* pSlider, CRect& rectSel, COLORREF& clrSel)
{
    if (pSlider->GetSafeHwnd() == nullptr)
        return FALSE;
    rectSel = pSlider->GetDrawRects();
    clrSel = pSlider->m_clrSelection;
    return TRUE;
}

CWnd* GroupWnd(CZaraGroup* pGroup) { return pGroup; }
CWnd* HeaderWnd(CZaraHeaderCtrl* pHeader) { return pHeader; }
BOOL IsHeaderBarStyled(CZaraHeaderCtrl* pHeader) { return pHeader->m_bVisualManagerStyle; }
BOOL IsCalculatorPlainDialog(CZaraCalculator* pCalculator) { return pCalculator->UsesBaseLook(); }
CWnd* CalculatorWnd(CZaraCalculator* pCalculator) { return pCalculator; }
CWnd* SpinWnd(CZaraSpinButtonCtrl* pSpin) { return pSpin; }
// Takes any window; anything other than a library calendar counts as not styled.
BOOL IsCalendarBarStyled(CWnd* pWnd)
{
    const CZaraCalendar* pCalendar = DYNAMIC_DOWNCAST(CZaraCalendar, pWnd);
    return pCalendar != nullptr && pCalendar->IsVisualManagerStyle();
}
CWnd* EditListWnd(CZaraEditListBox* pEditList) { return pEditList; }
CWnd* ComboBoxWnd(CZaraComboBox* pComboBox) { return pComboBox; }
COLORREF ProgressBarColor(CZaraProgressCtrl* pProgress) { return pProgress->m_clrMarquee; }
BOOL IsProgressLibraryStyle(CZaraProgressCtrl* pProgress) { return pProgress->m_bVisualManagerStyle; }
// Asks each class for its own flag, since the classes share no common base that holds it. Buttons
// are not among them and give FALSE here; they have their own entry, pfnIsButtonOnGlass.
BOOL IsControlOnGlass(CWnd* pControl)
{
    if (CZaraGroup* pGroup = DYNAMIC_DOWNCAST(CZaraGroup, pControl))
        return pGroup->m_bOnGlass;
    if (CZaraProgressCtrl* pProgress = DYNAMIC_DOWNCAST(CZaraProgressCtrl, pControl))
        return pProgress->m_bOnGlass;
    if (CZaraSliderCtrl* pSlider = DYNAMIC_DOWNCAST(CZaraSliderCtrl, pControl))
        return pSlider->m_bOnGlass;
    if (CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, pControl))
        return pEdit->m_bOnGlass;
    return FALSE;
}

// The controls that keep the mark themselves, each through its own class.
BOOL IsControlLookStyled(CWnd* pControl)
{
    // The first matching class answers and the rest are not tried. Derived classes match too, so a
    // CZaraURLLinkButton is answered by this test. A new test for a derived class with its own
    // flag must therefore stand before the test for its base.
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraButton, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraDateTimeCtrl, pControl))
        return p->IsVisualManagerStyle();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraColorPickerCtrl, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraGroup, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraEdit, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraComboBox, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraListBox, pControl))
        return p->IsVisualManagerStyle();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraListCtrl, pControl))
        return p->IsVisualManagerStyle();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraTreeCtrl, pControl))
        return p->IsVisualManagerStyle();
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraCalendar, pControl))
        return p->IsVisualManagerStyle();
    // Tests the base class of the edit list, so windows of any class derived from it are covered.
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraEditListBase, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraHeaderCtrl, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraSliderCtrl, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraProgressCtrl, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraSpinButtonCtrl, pControl))
        return p->m_bVisualManagerStyle;
    if (const auto* p = DYNAMIC_DOWNCAST(CZaraStatic, pControl))
        return p->m_bVisualManagerStyle;
    // A control that is not listed, or a null pointer, counts as unstyled. A new control class
    // with a style flag needs its own test above.
    return FALSE;
}

// Narrower than IsControlLookStyled: a button on glass is not styled here even when its flag is
// set.
BOOL IsButtonLookStyled(CWnd* pWnd)
{
    const CZaraButton* pButton = DYNAMIC_DOWNCAST(CZaraButton, pWnd);
    return pButton != nullptr && pButton->m_bVisualManagerStyle && !pButton->m_bOnGlass;
}

// Only static controls are recognised; buttons answer through IsButtonBackstage and list boxes
// through IsBackstageList.
BOOL IsWndBackstageMode(CWnd* pWnd)
{
    const auto* pLabel = DYNAMIC_DOWNCAST(CZaraStatic, pWnd);
    return pLabel != nullptr && pLabel->m_bBackstageMode;
}

BOOL IsBackstageList(CWnd* pList)
{
    const auto* pListBox = DYNAMIC_DOWNCAST(CZaraListBox, pList);
    return pListBox != nullptr && pListBox->IsBackstagePageList();
}

BOOL IsButtonBackstage(CZaraButton* pButton) { return pButton->m_bBackstageMode; }

// Reads m_bOwnStyle, whereas IsControlLookStyled reads m_bVisualManagerStyle of the same control,
// so the two answers can differ for one spin button.
BOOL IsSpinLookStyled(CWnd* pWnd)
{
    const auto* pSpin = DYNAMIC_DOWNCAST(CZaraSpinButtonCtrl, pWnd);
    return pSpin != nullptr && pSpin->m_bOwnStyle;
}

// A window that is not a library list box has no disabled items as far as this goes, so the
// fallback is TRUE. The null test comes first and keeps the second operand from using a null
// pointer.
BOOL IsListBoxItemEnabled(CWnd* pList, int nItem)
{
    const auto* pListBox = DYNAMIC_DOWNCAST(CZaraListBox, pList);
    return pListBox == nullptr || pListBox->IsItemEnabled(nItem);
}

// The fallback is TRUE here as well: only a colour bar whose m_bPopup is off gives FALSE.
BOOL IsColorBarPopup(CWnd* pBar)
{
    const auto* pColorBar = DYNAMIC_DOWNCAST(CZaraColorBar, pBar);
    return pColorBar == nullptr || pColorBar->m_bPopup;
}

// Each adapter is tied to its entry by name, so the order of the assignments does not matter. An
// adapter that is written but not assigned here is never reached through the table.
zara::LookControlsTable MakeTable()
{
    zara::LookControlsTable table;
    table.pfnButtonWnd = ButtonWnd;
    table.pfnIsButtonDisabled = IsButtonDisabled;
    table.pfnIsButtonPressed = IsButtonPressed;
    table.pfnIsButtonHot = IsButtonHot;
    table.pfnIsButtonChecked = IsButtonChecked;
    table.pfnIsDefaultButton = IsDefaultButton;
    // One-line flags are given as lambdas; they capture nothing, which is what lets them convert
    // to plain function pointers.
    table.pfnIsButtonOnGlass = [](CZaraButton* pButton) { return pButton->m_bOnGlass; };
    table.pfnDrawParentBackground = DrawParentBackground;
    table.pfnIsClearButtonPushed = IsClearButtonPushed;
    table.pfnIsClearButtonHot = IsClearButtonHot;
    table.pfnScrollBarWnd = ScrollBarWnd;
    table.pfnIsScrollBarActive = IsScrollBarActive;
    table.pfnScrollBarVisualStyle = [](CZaraScrollBar* pScrollBar) { return pScrollBar->GetVisualStyle(); };
    table.pfnIsEditBrowseBoxed = IsEditBrowseBoxed;
    table.pfnEditWnd = EditWnd;
    table.pfnSliderWnd = SliderWnd;
    table.pfnGroupWnd = GroupWnd;
    table.pfnIsGroupLookStyled = [](CZaraGroup* pGroup) { return pGroup->m_bVisualManagerStyle; };
    table.pfnIsGroupOwnerDrawn = [](CZaraGroup* pGroup) { return pGroup->m_bOwnerDrawn; };
    table.pfnHeaderWnd = HeaderWnd;
    table.pfnIsHeaderBarStyled = IsHeaderBarStyled;
    table.pfnIsCalculatorPlainDialog = IsCalculatorPlainDialog;
    table.pfnCalculatorWnd = CalculatorWnd;
    table.pfnIsCalendarBarStyled = IsCalendarBarStyled;
    table.pfnEditListWnd = EditListWnd;
    table.pfnComboBoxWnd = ComboBoxWnd;
    table.pfnProgressBarColor = ProgressBarColor;
    table.pfnIsProgressLibraryStyle = IsProgressLibraryStyle;
    table.pfnIsControlOnGlass = IsControlOnGlass;
    table.pfnIsControlLookStyled = IsControlLookStyled;
    table.pfnSliderSelection = SliderSelection;
    table.pfnIsButtonLookStyled = IsButtonLookStyled;
    table.pfnIsWndBackstageMode = IsWndBackstageMode;
    table.pfnIsBackstageList = IsBackstageList;
    table.pfnIsButtonBackstage = IsButtonBackstage;
    table.pfnIsListBoxItemEnabled = IsListBoxItemEnabled;
    table.pfnIsColorBarPopup = IsColorBarPopup;
    table.pfnIsSpinLookStyled = IsSpinLookStyled;
    table.pfnSpinWnd = SpinWnd;
    return table;
}

// Registered by address, so it has to live as long as the program. It is defined above
// s_registration because statics of one source file are initialised from top to bottom.
const zara::LookControlsTable s_table = MakeTable();

// Owned and deleted by the popup: the bar does not delete itself.
CScrollBar* CreatePopupScrollBar() { return new CZaraScrollBar; }

// The tab windows' strip buttons: flat, without a focus frame.
CButton* NewTabButton()
{
    // Only the C++ object is made here; its window is not created yet. The caller receives the
    // pointer as a CButton.
    CZaraTabButton* pButton = new CZaraTabButton;
    pButton->m_nBorderStyle = 1;
    pButton->m_bFocusFrame = FALSE;
    return pButton;
}

void SetTabButtonImage(CButton* pButton, int nGlyph, int nState, int nDisabledGlyph, int nDisabledState)
{
    // An unchecked cast, as in the two functions below: the button must be one made by
    // NewTabButton. Another kind of CButton would be undefined behaviour.
    static_cast<CZaraTabButton*>(pButton)->SetStdImage(nGlyph, nState, nDisabledGlyph, nDisabledState);
}

void SetTabButtonRepeat(CButton* pButton, int nDelay)
{
    static_cast<CZaraTabButton*>(pButton)->SetAutoRepeatMode(nDelay);
}

void SetTabButtonTooltip(CButton* pButton, LPCTSTR lpszText)
{
    static_cast<CZaraTabButton*>(pButton)->SetTooltip(lpszText);
}

// Can be asked about any window, hence the run-time check. For other classes it returns FALSE and
// leaves both output arguments untouched.
BOOL TabButtonState(CWnd* pWnd, BOOL& bPushed, BOOL& bHighlighted)
{
    const CZaraTabButton* pButton = DYNAMIC_DOWNCAST(CZaraTabButton, pWnd);
    if (pButton == nullptr)
        return FALSE;
    bPushed = pButton->IsPressed();
    bHighlighted = pButton->IsHighlighted();
    return TRUE;
}

// The docking windows' rename editor, shared scroll bar and strip buttons.
zara::DockingControlsTable MakeDockingTable()
{
    zara::DockingControlsTable table;
    // The return type is spelled out because the deduced one would be CZaraEdit*, and a function
    // returning that does not convert to a pointer to one returning CEdit*. The scroll bar entry
    // below does the same.
    table.pfnNewEdit = []() -> CEdit* { return new CZaraEdit; };
    // Only for edits that came from pfnNewEdit, as the cast is unchecked. It just sets the flag
    // and neither sends a message nor repaints.
    table.pfnUseLook = [](CEdit* pEdit) { static_cast<CZaraEdit*>(pEdit)->m_bVisualManagerStyle = TRUE; };
    table.pfnNewScrollBar = []() -> CScrollBar* { return new CZaraScrollBar; };
    table.pfnNewTabButton = NewTabButton;
    table.pfnSetTabButtonImage = SetTabButtonImage;
    table.pfnSetTabButtonRepeat = SetTabButtonRepeat;
    table.pfnSetTabButtonTooltip = SetTabButtonTooltip;
    table.pfnTabButtonState = TabButtonState;
    return table;
}

// Like s_table, it is handed over by address and must be initialised before the registration
// below.
const zara::DockingControlsTable s_dockingTable = MakeDockingTable();

// Its constructor does the work as a side effect of static initialisation. Code that runs in other
// source files' static initialisers may come earlier and cannot count on the tables being
// registered.
struct Registration {
    Registration()
    {
        zara::SetLookControlsTable(&s_table);
        zara::SetPopupScrollBarFactory(&CreatePopupScrollBar);
        zara::SetDockingControlsTable(&s_dockingTable);
    }
} s_registration;

}  // namespace

namespace zara {
namespace controls {
// Empty on purpose: a reference to it makes the linker take this object from a static library, and
// with it the registration above. Without any reference the object could be left out and the
// tables would not be set.
void LinkLookTable() {}
}  // namespace controls
}  // namespace zara
