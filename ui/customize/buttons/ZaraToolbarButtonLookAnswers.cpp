// What the looks ask of the toolbar edit and combo box buttons: the edit
// boxes' class-wide flat mode and a combo button's flat and ribbon edit marks.
#include "CZaraToolbarComboBoxButton.h"
#include "CZaraToolbarEditBoxButton.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraToolbarLookRegistration.h"

BOOL CZaraToolbarEditBoxButton::s_bFlatMode = TRUE;

namespace {

BOOL LookIsEditBoxFlatStyle()
{
    return CZaraToolbarEditBoxButton::IsFlatMode();
}

BOOL LookIsComboButtonFlat(CZaraToolbarComboBoxButton* pButton)
{
    return pButton != nullptr && pButton->IsFlatCombo();
}

void LookSetComboButtonFlat(CZaraToolbarComboBoxButton* pButton, BOOL bFlat)
{
    if (pButton != nullptr)
        pButton->SetFlatCombo(bFlat);
}

BOOL LookIsComboButtonRibbonEdit(CZaraToolbarComboBoxButton* pButton)
{
    return pButton != nullptr && pButton->IsRibbonEdit();
}

void LookSetComboButtonRibbonEdit(CZaraToolbarComboBoxButton* pButton, BOOL bRibbonEdit)
{
    if (pButton != nullptr)
        pButton->SetRibbonEdit(bRibbonEdit);
}

struct EditComboLookRegistration {
    EditComboLookRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnIsEditBoxFlatStyle = LookIsEditBoxFlatStyle;
        table.pfnIsComboButtonFlat = LookIsComboButtonFlat;
        table.pfnSetComboButtonFlat = LookSetComboButtonFlat;
        table.pfnIsComboButtonRibbonEdit = LookIsComboButtonRibbonEdit;
        table.pfnSetComboButtonRibbonEdit = LookSetComboButtonRibbonEdit;
    }
} s_editComboLookRegistration;

}  // namespace
