/*
 * Runs a dialog around one name, copying the edit into the member at each change so that the OK
 * button can follow it.
 */
#include "CToolbarNameDlg.h"

#include "CZaraGlobalData.h"
#include "ZaraCustomizeResource.h"

BEGIN_MESSAGE_MAP(CToolbarNameDlg, CZaraDialog)
ON_EN_UPDATE(IDC_ZARA_TOOLBAR_NAME, OnUpdateToolbarName)
END_MESSAGE_MAP()

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CZaraDialog(IDD_ZARA_TOOLBAR_NAME, pParent)
{
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs, TRUE);
}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Text(pDX, IDC_ZARA_TOOLBAR_NAME, m_strToolbarName);
}

BOOL CToolbarNameDlg::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    // The dialog mirrors its layout when the main window is laid out right to left.
    if (pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()) && (pMain->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
    return TRUE;
}

void CToolbarNameDlg::OnUpdateToolbarName()
{
    // The text must reach the member before it is tested; a name of blanks counts as not empty.
    UpdateData(TRUE);
    m_btnOk.EnableWindow(!m_strToolbarName.IsEmpty());
}
