// What the looks read of the library's buttons, registered from a static
// initialiser (programs link this library whole).
#include "CZaraButton.h"
#include "CZaraGlobalData.h"
#include "ZaraLookControlsTable.h"

namespace {

CWnd* ButtonWnd(CZaraButton* pButton) { return pButton; }
BOOL IsButtonDisabled(CZaraButton* pButton)
{
    return pButton->GetSafeHwnd() != nullptr && !pButton->IsWindowEnabled();
}
BOOL IsButtonPressed(CZaraButton* pButton) { return pButton->IsPressed() && pButton->IsHighlighted(); }
BOOL IsButtonHot(CZaraButton* pButton) { return pButton->IsHighlighted(); }
BOOL IsButtonChecked(CZaraButton* pButton) { return pButton->IsChecked(); }
BOOL IsDefaultButton(CZaraButton* pButton, BOOL bCheckFocus) { return pButton->IsDefaultButton(bCheckFocus); }
void DrawParentBackground(CZaraButton* pButton, CDC* pDC, const CRect& rect)
{
    pButton->OnDrawParentBackground(pDC, rect);
}

zara::LookControlsTable MakeTable()
{
    zara::LookControlsTable table;
    table.pfnButtonWnd = ButtonWnd;
    table.pfnIsButtonDisabled = IsButtonDisabled;
    table.pfnIsButtonPressed = IsButtonPressed;
    table.pfnIsButtonHot = IsButtonHot;
    table.pfnIsButtonChecked = IsButtonChecked;
    table.pfnIsDefaultButton = IsDefaultButton;
    table.pfnDrawParentBackground = DrawParentBackground;
    return table;
}

const zara::LookControlsTable s_table = MakeTable();

struct Registration {
    Registration() { zara::SetLookControlsTable(&s_table); }
} s_registration;

}  // namespace
