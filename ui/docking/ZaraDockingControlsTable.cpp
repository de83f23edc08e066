/*
 * Keeps one pointer to a registered table of control factories and button hooks, and sends each
 * docking request through it. The table is looked up afresh on each call, so a later registration
 * takes effect at the next request. A null factory entry yields a plain MFC control, a null setter
 * entry makes the call do nothing, and a null state entry answers FALSE.
 */
#include "ZaraDockingControlsTable.h"

namespace {

const zara::DockingControlsTable*& RegisteredControlsTable()
{
    // Null before any dynamic initialiser runs, so a registration made during start-up is not
    // overwritten.
    static const zara::DockingControlsTable* s_pTable = nullptr;
    return s_pTable;
}

}  // namespace

namespace zara {

void SetDockingControlsTable(const DockingControlsTable* pTable)
{
    // Only the address is kept: the table must outlive its registration.
    RegisteredControlsTable() = pTable;
}

const DockingControlsTable& DockingControls()
{
    // Its entries are all null, so callers test the entry they need and never the table itself.
    static const DockingControlsTable s_empty;
    return RegisteredControlsTable() != nullptr ? *RegisteredControlsTable() : s_empty;
}

CEdit* NewDockingEdit()
{
    return DockingControls().pfnNewEdit != nullptr ? DockingControls().pfnNewEdit() : new CEdit;
}

CScrollBar* NewDockingScrollBar()
{
    return DockingControls().pfnNewScrollBar != nullptr ? DockingControls().pfnNewScrollBar() : new CScrollBar;
}

CButton* NewDockingTabButton()
{
    return DockingControls().pfnNewTabButton != nullptr ? DockingControls().pfnNewTabButton() : new CButton;
}

void SetTabButtonImage(CButton* pButton, int nGlyph, int nState, int nDisabledGlyph, int nDisabledState)
{
    if (pButton != nullptr && DockingControls().pfnSetTabButtonImage != nullptr)
        DockingControls().pfnSetTabButtonImage(pButton, nGlyph, nState, nDisabledGlyph, nDisabledState);
}

void SetTabButtonRepeat(CButton* pButton, int nDelay)
{
    if (pButton != nullptr && DockingControls().pfnSetTabButtonRepeat != nullptr)
        DockingControls().pfnSetTabButtonRepeat(pButton, nDelay);
}

void SetTabButtonTooltip(CButton* pButton, LPCTSTR lpszText)
{
    if (pButton != nullptr && DockingControls().pfnSetTabButtonTooltip != nullptr)
        DockingControls().pfnSetTabButtonTooltip(pButton, lpszText);
}

BOOL TabButtonState(CWnd* pButton, BOOL& bPushed, BOOL& bHighlighted)
{
    // Both out parameters keep the caller's values on this path.
    if (pButton == nullptr || DockingControls().pfnTabButtonState == nullptr)
        return FALSE;
    return DockingControls().pfnTabButtonState(pButton, bPushed, bHighlighted);
}

}  // namespace zara
