// Registers with the edits how they drop a dialog down: in a dialog popup
// menu, the dialog talking back to the edit through its adaptor.

#include "CZaraDialog.h"
#include "CZaraDlgPopupMenu.h"
#include "CZaraEdit.h"
#include "CZaraParentEditPtr.h"

namespace {

CZaraPopupMenu* MakeEditPopupDialog(CZaraEdit* pEdit, CRuntimeClass* pDlgClass, UINT nTemplate, CWnd*& pDlg)
{
    auto* pPopup = new CZaraDlgPopupMenu(pEdit, pDlgClass, nTemplate);
    pDlg = pPopup->GetDialog();
    if (CZaraDialog* pDialog = pPopup->GetDialog())
        pDialog->SetClosePopupImpl(new CZaraParentEditPtr(pEdit));
    return pPopup;
}

struct Registration {
    Registration() { CZaraEdit::s_pfnMakePopupDialog = &MakeEditPopupDialog; }
} s_registration;

}  // namespace
