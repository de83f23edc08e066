// What the looks ask of the toolbar edit and combo box buttons: the edit
// boxes' class-wide flat mode and a combo button's flat mark.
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

struct EditComboLookRegistration {
    EditComboLookRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnIsEditBoxFlatStyle = LookIsEditBoxFlatStyle;
        table.pfnIsComboButtonFlat = LookIsComboButtonFlat;
        table.pfnSetComboButtonFlat = LookSetComboButtonFlat;
    }
} s_editComboLookRegistration;

}  // namespace
