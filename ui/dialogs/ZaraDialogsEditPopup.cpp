// Registers with the edits and the menu buttons how they drop a dialog
// down: in a dialog popup menu, the dialog talking back to its opener
// through an adaptor; and with the edits, the library's message box.

#include "CZaraDialog.h"
#include "CZaraDlgPopupMenu.h"
#include "CZaraEdit.h"
#include "CZaraMenuButton.h"
#include "CZaraParentEditPtr.h"
#include "CZaraParentMenuButtonPtr.h"
#include "ZaraMessageBox.h"

namespace {

CZaraPopupMenu* MakeEditPopupDialog(CZaraEdit* pEdit, CRuntimeClass* pDlgClass, UINT nTemplate, CWnd*& pDlg)
{
    auto* pPopup = new CZaraDlgPopupMenu(pEdit, pDlgClass, nTemplate);
    pDlg = pPopup->GetDialog();
    if (CZaraDialog* pDialog = pPopup->GetDialog())
        pDialog->SetClosePopupImpl(new CZaraParentEditPtr(pEdit));
    return pPopup;
}

CZaraPopupMenu* MakeButtonPopupDialog(CZaraMenuButton* pButton, CRuntimeClass* pDlgClass, UINT nTemplate,
                                      CWnd*& pDlg)
{
    auto* pPopup = new CZaraDlgPopupMenu(pButton, pDlgClass, nTemplate);
    pDlg = pPopup->GetDialog();
    if (CZaraDialog* pDialog = pPopup->GetDialog())
        pDialog->SetClosePopupImpl(new CZaraParentMenuButtonPtr(pButton));
    return pPopup;
}

int EditMessageBox(CWnd* pOwner, LPCTSTR lpszText, UINT nType)
{
    return zara::DAROMessageBox(pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, lpszText, nullptr, nType);
}

struct Registration {
    Registration()
    {
        CZaraEdit::s_pfnMakePopupDialog = &MakeEditPopupDialog;
        CZaraEdit::s_pfnLibraryMessageBox = &EditMessageBox;
        CZaraMenuButton::s_pfnMakePopupDialog = &MakeButtonPopupDialog;
    }
} s_registration;

}  // namespace
