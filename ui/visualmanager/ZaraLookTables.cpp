// The neighbour tables: one registration per library, an empty table
// (every entry null) until it registers.

#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraLookQueries.h"
#include "MenuGlyphSet.h"

namespace {

// Function-local statics: registrations run from other files' static
// initialisers, in no set order.
template <typename Table>
const Table*& Registered()
{
    // Each Table type gets its own slot. Returning a reference to the pointer is what lets the
    // setters below assign through the call.
    static const Table* s_pTable = nullptr;
    return s_pTable;
}

template <typename Table>
const Table& Current()
{
    // The choice is made again on each call, so registering another table, or null to go back to
    // s_empty, takes effect from the next call. The pointer is stored without copying the table,
    // so a registered table must outlive its use.
    static const Table s_empty;
    const Table* pTable = Registered<Table>();
    return pTable ? *pTable : s_empty;
}

}  // namespace

namespace zara {

void SetLookDockingTable(const LookDockingTable* pTable)
{
    Registered<LookDockingTable>() = pTable;
}
const LookDockingTable& LookDocking()
{
    return Current<LookDockingTable>();
}
void SetLookToolbarsTable(const LookToolbarsTable* pTable)
{
    Registered<LookToolbarsTable>() = pTable;
}
const LookToolbarsTable& LookToolbars()
{
    return Current<LookToolbarsTable>();
}
namespace look {
CSize MenuImageSize()
{
    const LookToolbarsTable& toolbars = LookToolbars();
    return toolbars.pfnMenuImageSize != nullptr ? toolbars.pfnMenuImageSize() : MenuGlyphSet::GetSize();
}
}  // namespace look
ControlComboButton::ControlComboButton()
{
    const LookToolbarsTable& toolbars = LookToolbars();
    // The toolbars table both creates and deletes the button; without the create entry m_pButton
    // is null and the later steps skip it.
    m_pButton = toolbars.pfnCreateControlComboButton != nullptr ? toolbars.pfnCreateControlComboButton() : nullptr;
}
// Delegation makes the button first, so the setters have something to act on:
// ControlComboButton(TRUE, TRUE) creates it, sets flat, then sets ribbon edit.
ControlComboButton::ControlComboButton(BOOL bFlatCombo) : ControlComboButton()
{
    const LookToolbarsTable& toolbars = LookToolbars();
    if (m_pButton != nullptr && toolbars.pfnSetComboButtonFlat != nullptr)
        toolbars.pfnSetComboButtonFlat(m_pButton, bFlatCombo);
}
ControlComboButton::ControlComboButton(BOOL bFlatCombo, BOOL bRibbonEdit) : ControlComboButton(bFlatCombo)
{
    const LookToolbarsTable& toolbars = LookToolbars();
    if (m_pButton != nullptr && toolbars.pfnSetComboButtonRibbonEdit != nullptr)
        toolbars.pfnSetComboButtonRibbonEdit(m_pButton, bRibbonEdit);
}
ControlComboButton::~ControlComboButton()
{
    const LookToolbarsTable& toolbars = LookToolbars();
    // The table is read again here, so the one registered at destruction must be able to delete a
    // button that the creating one made.
    if (m_pButton != nullptr && toolbars.pfnDeleteControlComboButton != nullptr)
        toolbars.pfnDeleteControlComboButton(m_pButton);
}
void SetLookFramesTable(const LookFramesTable* pTable)
{
    Registered<LookFramesTable>() = pTable;
}
const LookFramesTable& LookFrames()
{
    return Current<LookFramesTable>();
}
void SetLookControlsTable(const LookControlsTable* pTable)
{
    Registered<LookControlsTable>() = pTable;
}
const LookControlsTable& LookControls()
{
    return Current<LookControlsTable>();
}
void SetLookDialogsTable(const LookDialogsTable* pTable)
{
    Registered<LookDialogsTable>() = pTable;
}
const LookDialogsTable& LookDialogs()
{
    return Current<LookDialogsTable>();
}
void SetLookGridTable(const LookGridTable* pTable)
{
    Registered<LookGridTable>() = pTable;
}
// The reference stays bound to the table current at this call; a caller that keeps it does not see
// a later SetLookGridTable.
const LookGridTable& LookGrid()
{
    return Current<LookGridTable>();
}

}  // namespace zara
