/*
 * Lets the user reorder the pages of an outlook window and choose which ones are shown. Each row
 * carries its page's index as item data, so a row can move and still name its page. The list is
 * only a draft: page order and visibility change in OnOK alone, so cancelling has nothing to undo.
 * FillList builds the rows both at the start and on a reset, and UpdateButtons brings the arrows
 * and OK into line with the selection and the checks.
 */
#include "CZaraOutlookOptionsDlg.h"

#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookWnd.h"
#include "ZaraFramesResource.h"

BEGIN_MESSAGE_MAP(CZaraOutlookOptionsDlg, CZaraDialog)
    ON_LBN_SELCHANGE(IDC_ZARA_OUTLOOK_OPTIONS_LIST, &CZaraOutlookOptionsDlg::OnSelChange)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_ZARA_OUTLOOK_OPTIONS_LIST, &CZaraOutlookOptionsDlg::OnCheckChange)
    ON_LBN_DBLCLK(IDC_ZARA_OUTLOOK_OPTIONS_LIST, &CZaraOutlookOptionsDlg::OnDblclkList)
    ON_BN_CLICKED(IDC_ZARA_OUTLOOK_OPTIONS_UP, &CZaraOutlookOptionsDlg::OnMoveUp)
    ON_BN_CLICKED(IDC_ZARA_OUTLOOK_OPTIONS_DOWN, &CZaraOutlookOptionsDlg::OnMoveDown)
    ON_BN_CLICKED(IDC_ZARA_OUTLOOK_OPTIONS_RESET, &CZaraOutlookOptionsDlg::OnReset)
END_MESSAGE_MAP()

CZaraOutlookOptionsDlg::CZaraOutlookOptionsDlg(CZaraOutlookWnd& parentBar)
    : CZaraDialog(IDD_ZARA_OUTLOOK_OPTIONS, &parentBar), m_parentBar(parentBar)
{
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs, TRUE);
}

void CZaraOutlookOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CZaraDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_OUTLOOK_OPTIONS_LIST, m_wndList);
}

void CZaraOutlookOptionsDlg::FillList(const CArray<int, int>& arTabs, BOOL bAllChecked)
{
    m_wndList.ResetContent();
    for (INT_PTR i = 0; i < arTabs.GetSize(); i++) {
        const int iTab = arTabs[i];
        CString strLabel;
        m_parentBar.GetTabLabel(iTab, strLabel);
        const int nIndex = m_wndList.AddString(strLabel);
        m_wndList.SetItemData(nIndex, static_cast<DWORD_PTR>(iTab));
        // On a reset each row is checked whatever the page's present state; at the start the check
        // follows the page's visibility.
        m_wndList.SetCheck(nIndex, bAllChecked || m_parentBar.IsTabVisible(iTab) ? 1 : 0);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

BOOL CZaraOutlookOptionsDlg::OnInitDialog()
{
    CZaraDialog::OnInitDialog();
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && (pMain->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CArray<int, int> arTabs;
    for (int i = 0; i < m_parentBar.GetTabsNum(); i++)
        arTabs.Add(i);
    FillList(arTabs, FALSE);
    // The first order is kept by the bar, so without a CZaraOutlookBar as parent there is nothing
    // to reset to.
    if (DYNAMIC_DOWNCAST(CZaraOutlookBar, m_parentBar.GetParent()) == nullptr) {
        CWnd* pReset = GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_RESET);
        pReset->EnableWindow(FALSE);
        pReset->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CZaraOutlookOptionsDlg::UpdateButtons()
{
    const int nSel = m_wndList.GetCurSel();
    GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_UP)->EnableWindow(nSel > 0);
    GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_DOWN)->EnableWindow(nSel >= 0 && nSel < m_wndList.GetCount() - 1);
    // At least one page must stay checked, or OK is disabled; OnCheckChange repeats this test
    // because a check can change without a new selection.
    GetDlgItem(IDOK)->EnableWindow(m_wndList.GetCheckCount() > 0);
}

void CZaraOutlookOptionsDlg::OnSelChange()
{
    UpdateButtons();
}

void CZaraOutlookOptionsDlg::OnCheckChange()
{
    GetDlgItem(IDOK)->EnableWindow(m_wndList.GetCheckCount() > 0);
}

void CZaraOutlookOptionsDlg::OnDblclkList()
{
    const int nSel = m_wndList.GetCurSel();
    if (nSel < 0)
        return;
    m_wndList.SetCheck(nSel, m_wndList.GetCheck(nSel) ? 0 : 1);
    OnCheckChange();
}

void CZaraOutlookOptionsDlg::MoveSelected(int nDelta)
{
    const int nSel = m_wndList.GetCurSel();
    const int nNew = nSel + nDelta;
    if (nSel < 0 || nNew < 0 || nNew >= m_wndList.GetCount())
        return;
    CString strText;
    m_wndList.GetText(nSel, strText);
    const DWORD_PTR dwData = m_wndList.GetItemData(nSel);
    const int nCheck = m_wndList.GetCheck(nSel);
    // A list row cannot be moved in place, so its text, page index and check are saved and a new
    // row is inserted. nNew is the final position in both directions: in A, B, C, moving A down
    // deletes row 0 and inserts at 1, which gives B, A, C.
    m_wndList.DeleteString(static_cast<UINT>(nSel));
    const int nIndex = m_wndList.InsertString(nNew, strText);
    m_wndList.SetItemData(nIndex, dwData);
    m_wndList.SetCheck(nIndex, nCheck);
    m_wndList.SetCurSel(nIndex);
    UpdateButtons();
}

void CZaraOutlookOptionsDlg::OnMoveUp()
{
    MoveSelected(-1);
}

void CZaraOutlookOptionsDlg::OnMoveDown()
{
    MoveSelected(1);
}

// The bar's first order of pages, all shown; nothing when a page of it is gone.
void CZaraOutlookOptionsDlg::OnReset()
{
    CZaraOutlookBar* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, m_parentBar.GetParent());
    if (pBar == nullptr)
        return;
    if (pBar->GetInitialTabOrder().GetSize() == 0)
        pBar->RecordInitialTabOrder();
    CArray<int, int> arTabs;
    for (INT_PTR i = 0; i < pBar->GetInitialTabOrder().GetSize(); i++) {
        const int iTab = m_parentBar.GetTabByID(pBar->GetInitialTabOrder()[i]);
        // The list has not been touched yet, so leaving here keeps the user's present draft.
        if (iTab < 0)
            return;
        arTabs.Add(iTab);
    }
    FillList(arTabs, TRUE);
}

void CZaraOutlookOptionsDlg::OnOK()
{
    CArray<int, int> arOrder;
    for (int i = 0; i < m_wndList.GetCount(); i++) {
        const int iTab = static_cast<int>(m_wndList.GetItemData(i));
        const BOOL bShow = m_wndList.GetCheck(i) != 0;
        if (bShow != m_parentBar.IsTabVisible(iTab))
            m_parentBar.ShowTab(iTab, bShow, FALSE);
        arOrder.Add(iTab);
    }
    // The order goes last: the rows hold page indexes from before the change, and ShowTab above
    // needs them to be still valid. ShowOptionsDialog lays the window out after IDOK.
    m_parentBar.SetTabsOrder(arOrder);
    CZaraDialog::OnOK();
}
