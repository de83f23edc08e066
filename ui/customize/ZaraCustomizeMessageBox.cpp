/*
 * Chooses the kind of message box by asking the window, first as a dialog and then as a property
 * page, whether its visual manager style is on.
 */
#include "ZaraCustomizeMessageBox.h"

#include "CZaraDialog.h"
#include "CZaraPropertyPage.h"
#include "ZaraMessageBox.h"

namespace {

BOOL HasLook(CWnd* pWnd)
{
    // DYNAMIC_DOWNCAST gives null for other classes.
    if (const auto* pDialog = DYNAMIC_DOWNCAST(CZaraDialog, pWnd))
        return pDialog->IsVisualManagerStyle();
    if (const auto* pPage = DYNAMIC_DOWNCAST(CZaraPropertyPage, pWnd))
        return pPage->IsVisualManagerStyle();
    return FALSE;
}

}  // namespace

int zara::CustomizeMessageBox(CWnd* pWnd, LPCTSTR lpszText, UINT nType)
{
    if (HasLook(pWnd))
        return DAROMessageBox(pWnd->GetSafeHwnd(), lpszText, nullptr, nType);
    return pWnd->MessageBox(lpszText, nullptr, nType);
}
