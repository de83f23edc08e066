/*
 * Ends itself during initialisation, so DoModal returns IDCANCEL without user input.
 */
#include "CDlgTemp.h"

#include "ArdmoorResource.h"

IMPLEMENT_DYNAMIC(CDlgTemp, CDialog)

CDlgTemp::CDlgTemp(CWnd* pParent) : CDialog(IDD_TEMP, pParent) {}

BOOL CDlgTemp::OnInitDialog()
{
    CDialog::OnInitDialog();
    EndDialog(IDCANCEL);
    return TRUE;
}
