/*
 * Links a drop-down list of strings to the edit it serves. A choice goes through the base class
 * first; then its id is turned into a row index, and that row's text is handed to the edit. The
 * edit pointer is tested before use because the edit or its window may be gone, and the edit is
 * told when the list's window is destroyed.
 */
#include "CZaraEditDropDownList.h"

#include "CZaraEdit.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarButton.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CZaraEditDropDownList, CZaraDropDownList)

CZaraEditDropDownList::CZaraEditDropDownList(CZaraEdit* pEdit) : CZaraDropDownList(pEdit), m_pEdit(pEdit) {}

CZaraToolbarButton* CZaraEditDropDownList::GetItem(int nIndex)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    if (nIndex < 0 || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    int nRow = 0;
    for (int i = 0; i < pBar->GetCount(); i++) {
        CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (pButton == nullptr || (pButton->m_nStyle & TBBS_SEPARATOR) != 0)
            continue;
        // Only real rows are counted: with A, a separator and B, index 1 gives B.
        if (nRow++ == nIndex)
            return pButton;
    }
    return nullptr;
}

void CZaraEditDropDownList::GetText(int nIndex, CString& strText)
{
    if (CZaraToolbarButton* pButton = GetItem(nIndex))
        strText = pButton->m_strText;
}

BOOL CZaraEditDropDownList::HandsKeyToEdit(UINT nKey) const
{
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return FALSE;
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT: return TRUE;
    default: return FALSE;
    }
}

BOOL CZaraEditDropDownList::HasSameItems(const CStringList& lstItems)
{
    // Equal counts let the loop below walk both lists in step.
    if (GetItemCount() != (int)lstItems.GetCount())
        return FALSE;
    int nIndex = 0;
    for (POSITION pos = lstItems.GetHeadPosition(); pos != nullptr; nIndex++) {
        CString strItem;
        m_Menu.GetMenuString(nIndex, strItem, MF_BYPOSITION);
        if (strItem != lstItems.GetNext(pos))
            return FALSE;
    }
    return TRUE;
}

void CZaraEditDropDownList::OnChooseItem(UINT uiID)
{
    CZaraDropDownList::OnChooseItem(uiID);
    if (m_pEdit == nullptr || m_pEdit->GetSafeHwnd() == nullptr)
        return;
    CString strText;
    GetText(IndexOfId(uiID), strText);
    m_pEdit->SetTextFromList(strText);
}

void CZaraEditDropDownList::PostNcDestroy()
{
    // The edit is told first, while this object is still whole.
    if (m_pEdit != nullptr)
        m_pEdit->OnAutoCompleteListGone(this);
    CZaraDropDownList::PostNcDestroy();
}
