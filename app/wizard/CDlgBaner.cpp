/*
 * Shows one banner bitmap, placed at the top left, as the background of a dialog.
 */
#include "CDlgBaner.h"

#include "ArdmoorResource.h"

IMPLEMENT_DYNAMIC(CDlgBaner, CZaraDialog)

CDlgBaner::CDlgBaner(CWnd* pParent) : CZaraDialog(IDD_BANNER, pParent) {}

BOOL CDlgBaner::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    SetBackgroundImage(IDB_BANNER, BACKGR_TOPLEFT, TRUE);
    return TRUE;
}
