/*
 * Shows a column's values as a check list inside a filter popup and hands the choice back to that
 * popup. The search text rebuilds the list, whose row 0 stands for all rows shown and whose other
 * rows are the matching values. Row 0 holds 0 for none, 1 for all and 2 for a mixed choice, and
 * the handlers keep it in step with the rest. OK passes the result to the popup, then closes it
 * and sends the command; Cancel only closes it.
 */
#include "CZaraGridFilterListDlg.h"

#include "CZaraBaseFilterPopupMenu.h"
#include "CZaraControlsLayout.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "ZaraGridResource.h"

#include <windowsx.h>

namespace grid_filter_list_impl {

CString LoadLibraryString(UINT nId)
{
    CZaraLocalResource local;
    CString str;
    str.LoadString(nId);
    return str;
}

}  // namespace grid_filter_list_impl

IMPLEMENT_DYNAMIC(CZaraGridFilterListDlg, CZaraDialog)

BEGIN_MESSAGE_MAP(CZaraGridFilterListDlg, CZaraDialog)
    ON_EN_CHANGE(IDC_ZARA_GRID_FILTER_SEARCH, &CZaraGridFilterListDlg::OnSearchChange)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_ZARA_GRID_FILTER_VALUES, &CZaraGridFilterListDlg::OnCheckChange)
END_MESSAGE_MAP()

CZaraGridFilterListDlg::CZaraGridFilterListDlg(CZaraBaseFilterPopupMenu* pPopup, UINT nCommand,
                                               const CStringList& lstValues)
    : CZaraDialog(IDD_ZARA_GRID_FILTER_LIST, nullptr), m_pPopup(pPopup), m_nCommand(nCommand)
{
    // AddTail takes a non-const list but only copies its strings, so the caller's list is
    // unchanged.
    m_lstValues.AddTail(const_cast<CStringList*>(&lstValues));
    // The layout takes its host when the window is made.
    EnableLayout(TRUE, nullptr, FALSE);
}

BOOL CZaraGridFilterListDlg::OnInitDialog()
{
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    m_wndSearch.SubclassDlgItem(IDC_ZARA_GRID_FILTER_SEARCH, this);
    m_wndList.SubclassDlgItem(IDC_ZARA_GRID_FILTER_VALUES, this);
    EnableVisualManagerStyle(TRUE);
    SetBackgroundColor(CZaraVisualManager::GetInstance()->GetPopupDialogBackgroundColor(), FALSE);
    CZaraDialog::OnInitDialog();

    if (CZaraControlsLayout* pLayout = GetLayout()) {
        pLayout->AddAnchor(IDC_ZARA_GRID_FILTER_SEARCH, CZaraControlsLayout::MoveNone, CZaraControlsLayout::SizeHorz);
        pLayout->AddAnchor(IDC_ZARA_GRID_FILTER_VALUES, CZaraControlsLayout::MoveNone, CZaraControlsLayout::SizeBoth);
        pLayout->AddAnchor(IDOK, CZaraControlsLayout::MoveBoth, CZaraControlsLayout::SizeNone);
        pLayout->AddAnchor(IDCANCEL, CZaraControlsLayout::MoveBoth, CZaraControlsLayout::SizeNone);
    }
    m_wndSearch.SetSearchBox(TRUE, grid_filter_list_impl::LoadLibraryString(IDS_ZARA_GRID_FILTER_SEARCH),
                             (COLORREF)-1, FALSE);
    // Must be loaded before the list is filled, because row 0 is built from it.
    m_strSelectAll = grid_filter_list_impl::LoadLibraryString(IDS_ZARA_GRID_FILTER_SELECT_ALL);
    FillList();
    m_wndSearch.SetFocus();
    return FALSE;  // the focus is set
}

void CZaraGridFilterListDlg::FillList()
{
    if (m_wndList.GetSafeHwnd() == nullptr || m_pPopup == nullptr)
        return;
    m_wndList.ResetContent();
    CString strFirst = L"(" + m_strSelectAll + L")";
    if (!m_strSearch.IsEmpty())
        strFirst = L"(" + m_strSelectAll + L": '" + m_strSearch + L"')";
    m_wndList.AddString(strFirst);
    // A search starts with every match ticked, whatever was ticked before; without one, the
    // popup's stored choice is shown.
    const int nFirstCheck = m_pPopup->IsAllSelected() || !m_strSearch.IsEmpty() ? 1 : 0;
    m_wndList.SetCheck(0, nFirstCheck, FALSE);

    CString strFind = m_strSearch;
    // Only the copy used for matching is trimmed and put in capitals; a search of blanks alone
    // therefore hides nothing, though row 0 still quotes it.
    strFind.Trim();
    strFind.MakeUpper();
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos != nullptr;) {
        const CString& strValue = m_lstValues.GetNext(pos);
        CString strUpper = strValue;
        strUpper.MakeUpper();
        if (strUpper.Find(strFind) < 0)
            continue;
        const int nIndex = m_wndList.AddString(strValue);
        if (nIndex < 0)
            continue;
        if (nFirstCheck == 1) {
            m_wndList.SetCheck(nIndex, 1, FALSE);
        } else if (m_pPopup->IsValueChecked(strValue)) {
            m_wndList.SetCheck(nIndex, 1, FALSE);
            // One ticked value is enough to move row 0 from 0 to 2. With A and B in the list and
            // only B stored, the rows end as 2, 0, 1.
            m_wndList.SetCheck(0, 2, FALSE);
        }
    }
    // No value matched, so row 0 has nothing to act on.
    if (m_wndList.GetCount() == 1)
        m_wndList.EnableCheck(0, FALSE, FALSE);
    m_wndList.Invalidate();
    UpdateOKButton();
}

void CZaraGridFilterListDlg::UpdateOKButton()
{
    // Row 0 names no value and can stay at 2 after the last value is unticked, so a count of one
    // does not enable OK.
    if (m_btnOK.GetSafeHwnd() != nullptr)
        m_btnOK.EnableWindow(m_wndList.GetCheckCount() > 1);
}

void CZaraGridFilterListDlg::OnSearchChange()
{
    m_wndSearch.GetWindowText(m_strSearch);
    FillList();
}

void CZaraGridFilterListDlg::OnCheckChange()
{
    const int nChanged = m_wndList.GetCurSel();
    if (nChanged < 0)
        return;
    const int nFirst = m_wndList.GetCheck(0);
    if (nChanged > 0) {
        // A value that differs from row 0 makes the choice mixed. Ticking the last open value does
        // not bring row 0 back to 1; OnOK finds that case by itself.
        if (m_wndList.GetCheck(nChanged) != nFirst)
            m_wndList.SetCheck(0, 2);
    } else {
        const int nCount = m_wndList.GetCount();
        for (int i = 1; i < nCount; i++)
            m_wndList.SetCheck(i, nFirst);
        // Under a search the ticked rows are only the matches, not the whole column, so row 0 goes
        // to 2.
        if (!m_strSearch.IsEmpty() && nFirst == 1)
            m_wndList.SetCheck(0, 2);
    }
    UpdateOKButton();
}

void CZaraGridFilterListDlg::OnOK()
{
    if (m_pPopup == nullptr)
        return;
    // Row 0 at 1 means everything only without a search. With values A, B and C and a search that
    // leaves A, the choice is not "all", and just A is added below.
    const BOOL bAll = m_wndList.GetCheck(0) == 1 && m_strSearch.IsEmpty();
    m_pPopup->SetAllSelected(bAll);
    if (!bAll) {
        BOOL bEveryValue = TRUE;
        const int nCount = m_wndList.GetCount();
        for (int i = 1; i < nCount; i++) {
            if (m_wndList.GetCheck(i) == 0) {
                bEveryValue = FALSE;
                continue;
            }
            CString strValue;
            m_wndList.GetText(i, strValue);
            m_pPopup->AddCheckedValue(strValue);
        }
        // Every value ticked one by one leaves row 0 at 2, yet it is the full choice and is stored
        // as such.
        if (bEveryValue && m_strSearch.IsEmpty())
            m_pPopup->SetAllSelected(TRUE);
    }
    // The close is posted, not sent, so the popup still exists for the command on the next line.
    m_pPopup->PostMessage(WM_CLOSE);
    m_pPopup->SendCommand(m_pPopup->GetCommandTarget(), m_nCommand);
}

void CZaraGridFilterListDlg::OnCancel()
{
    if (m_pPopup != nullptr)
        m_pPopup->PostMessage(WM_CLOSE);
}

BOOL CZaraGridFilterListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEWHEEL && m_wndList.GetSafeHwnd() != nullptr) {
        CRect rectList;
        m_wndList.GetWindowRect(rectList);
        // Wheel messages carry screen coordinates, which match the window rectangle directly. The
        // signed macros keep positions left of or above the main monitor negative. This lets the
        // list scroll under the mouse while the search edit has the focus.
        if (rectList.PtInRect(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)))) {
            m_wndList.SendMessage(WM_MOUSEWHEEL, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    // With m_bNoMenuItems set, these keys keep their usual dialog handling.
    if (pMsg->message == WM_KEYDOWN && !m_bNoMenuItems && m_pPopup != nullptr) {
        const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        const UINT nKey = (UINT)pMsg->wParam;
        // Up from the search edit goes to the last menu item, down from
        // Cancel to the first.
        if (pMsg->hwnd == m_wndSearch.GetSafeHwnd() && (nKey == VK_UP || (nKey == VK_TAB && bShift))) {
            m_pPopup->SetFocus();
            m_pPopup->PostMessage(WM_KEYDOWN, VK_END, 0);
            return TRUE;
        }
        if (pMsg->hwnd == m_btnCancel.GetSafeHwnd() && (nKey == VK_DOWN || nKey == VK_TAB)) {
            m_pPopup->SetFocus();
            m_pPopup->PostMessage(WM_KEYDOWN, VK_HOME, 0);
            return TRUE;
        }
    }
    return CZaraDialog::PreTranslateMessage(pMsg);
}
