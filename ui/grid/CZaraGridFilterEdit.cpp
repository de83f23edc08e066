/*
 * Passes the text of one filter bar edit, its focus and its special keys on to the grid, tagged
 * with the column number. Each call checks the grid pointer first, since the edit does not own the
 * grid.
 */
#include "CZaraGridFilterEdit.h"

#include "CZaraGridCtrl.h"

IMPLEMENT_DYNAMIC(CZaraGridFilterEdit, CZaraEdit)

BEGIN_MESSAGE_MAP(CZaraGridFilterEdit, CZaraEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CZaraGridFilterEdit::OnFilterTextChange)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CZaraGridFilterEdit::OnFilterTextChange()
{
    // The base first keeps its text-empty flag (and the prompt) current.
    CZaraEdit::OnChange();
    if (GetSafeHwnd() != nullptr && m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr) {
        CString strText;
        GetWindowText(strText);
        m_pGrid->SetFilterBarText(m_nColumn, strText);
    }
    // FALSE lets the parent window receive the change notification as well.
    return FALSE;
}

void CZaraGridFilterEdit::OnSetFocus(CWnd* pOldWnd)
{
    CZaraEdit::OnSetFocus(pOldWnd);
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->SetFilterBarFocusColumn(m_nColumn);
}

void CZaraGridFilterEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE) {
        // The length is tested before the text is cleared, so one Esc does only one of the two
        // steps.
        if (GetWindowTextLength() > 0)
            SetWindowText(L"");  // its change notification removes the column's entry
        else if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
            m_pGrid->ClearFilterBar();
    } else if (nChar == VK_TAB && m_pGrid != nullptr) {
        m_pGrid->MoveFilterBarFocus((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
    }
    CZaraEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}
