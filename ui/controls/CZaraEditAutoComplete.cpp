// The edit's suggestions: the owner fills them on request, a drop-down list
// shows them under the edit, a chosen one becomes the text; and in-place
// completion from a source window such as the combo box of the edit part.
#include "CZaraEdit.h"

#include "CZaraAliveCheck.h"

#include "CZaraComboBox.h"
#include "CZaraEditDropDownList.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenuBar.h"

#include <cwctype>

const UINT ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST = ::RegisterWindowMessageW(L"ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST");

CZaraEditDropDownList* (*CZaraEdit::s_pfnMakeAutoCompleteList)(CZaraEdit*) = nullptr;

BOOL CZaraEdit::QueryAutoCompleteList(const CString& /*strText*/, CStringList& lstAutoComplete)
{
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr)
        return FALSE;
    pOwner->SendMessage(ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST, (WPARAM)GetDlgCtrlID(), (LPARAM)&lstAutoComplete);
    return !lstAutoComplete.IsEmpty();
}

void CZaraEdit::ShowAutoCompleteList(const CStringList& lstAutoComplete)
{
    CloseAutoCompleteList();
    CZaraEditDropDownList* pList =
        s_pfnMakeAutoCompleteList != nullptr ? s_pfnMakeAutoCompleteList(this) : new CZaraEditDropDownList(this);
    for (POSITION pos = lstAutoComplete.GetHeadPosition(); pos != nullptr;)
        pList->AddString(lstAutoComplete.GetNext(pos));
    const int nTextHeight = g_globalData.m_nTextHeight;
    pList->SetMaxHeight(15 * nTextHeight);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const int x = (GetExStyle() & WS_EX_RTLREADING) != 0 ? rectWindow.right : rectWindow.left;
    // A list that could not open has disposed of itself.
    if (!pList->Track(x, rectWindow.bottom, GetOwner()))
        return;
    m_pAutoCompleteList = pList;
    if (pList->GetMenuBar()->GetSafeHwnd() != nullptr) {
        pList->EnableVerticalResize(2 * nTextHeight);
        pList->RecalcLayout(TRUE);
        pList->UpdateShadow();
    }
}

void CZaraEdit::CloseAutoCompleteList()
{
    CZaraEditDropDownList* pList = m_pAutoCompleteList;
    m_pAutoCompleteList = nullptr;
    if (pList != nullptr && pList->GetSafeHwnd() != nullptr)
        pList->DestroyWindow();
}

void CZaraEdit::SetTextFromList(const CString& strText)
{
    // The parent hears of the new text and may close the edit.
    const CZaraAliveCheck alive(this);
    m_bSettingFromList = TRUE;
    SetWindowText(strText);
    if (alive.IsGone())
        return;
    SendMessage(WM_KEYDOWN, VK_END);
    m_bSettingFromList = FALSE;
}

BOOL CZaraEdit::OnChangeAutoComplete()
{
    // Taken first: the completed text is a change of its own.
    const BOOL bLastKeyPrintable = m_bLastKeyPrintable;
    m_bLastKeyPrintable = FALSE;
    if (bLastKeyPrintable && m_pCompletionSource != nullptr && m_pCompletionSource->GetSafeHwnd() != nullptr) {
        CString strTyped;
        GetWindowText(strTyped);
        CString strFound;
        if (m_pCompletionSource->FindAutoCompleteItem(strTyped, strFound) >= 0) {
            // The new text is a change the parent hears of at once.
            const CZaraAliveCheck alive(this);
            SetWindowText(strFound);
            if (alive.IsGone())
                return FALSE;
            SetSel(strTyped.GetLength(), -1);
        }
    }

    const BOOL bSuggestions = m_nBrowseMode == EBM_NONE || m_nBrowseMode == EBM_CUSTOM ||
                              (m_nBrowseMode == EBM_POPUP && !m_bWholeControlButton);
    if (!bSuggestions || m_bSettingFromList)
        return TRUE;
    CString strText;
    GetWindowText(strText);
    CStringList lstAutoComplete(10);
    // The owner fills the list and may close the edit's window meanwhile.
    const CZaraAliveCheck alive(this);
    const BOOL bSuggested =
        !strText.IsEmpty() && (GetStyle() & ES_MULTILINE) == 0 && QueryAutoCompleteList(strText, lstAutoComplete);
    if (alive.IsGone())
        return FALSE;
    if (bSuggested) {
        if (m_pAutoCompleteList == nullptr || m_pAutoCompleteList->GetSafeHwnd() == nullptr ||
            !m_pAutoCompleteList->HasSameItems(lstAutoComplete))
            ShowAutoCompleteList(lstAutoComplete);
        return TRUE;
    }
    CloseAutoCompleteList();
    return TRUE;
}

BOOL CZaraEdit::TakeAutoCompleteSelection()
{
    CZaraEditDropDownList* pList = m_pAutoCompleteList;
    if (pList == nullptr || pList->GetSafeHwnd() == nullptr) {
        m_pAutoCompleteList = nullptr;
        return TRUE;
    }
    const int nSel = pList->GetCurSel();
    if (nSel >= 0) {
        CString strText;
        pList->GetText(nSel, strText);
        // The parent hears of the new text and may close the edit. The list
        // stays the edit's meanwhile, so that the edit's going closes it
        // too: the list keeps a pointer to the edit.
        const CZaraAliveCheck alive(this);
        m_bSettingFromList = TRUE;
        SetWindowText(strText);
        if (alive.IsGone())
            return FALSE;
        m_bSettingFromList = FALSE;
    }
    CloseAutoCompleteList();
    return TRUE;
}

void CZaraEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    const BOOL bListOpen = m_pAutoCompleteList != nullptr && m_pAutoCompleteList->GetSafeHwnd() != nullptr;
    // The window that routes the keys gives the arrows to an open list,
    // which moves its highlight; here they do nothing, the caret stays.
    if (!bListOpen || (nChar != VK_UP && nChar != VK_DOWN)) {
        if (nChar == VK_DOWN && (GetStyle() & ES_MULTILINE) == 0) {
            CString strText;
            GetWindowText(strText);
            CStringList lstAutoComplete(10);
            const CZaraAliveCheck alive(this);
            const BOOL bSuggested = QueryAutoCompleteList(strText, lstAutoComplete);
            if (alive.IsGone())
                return;
            if (bSuggested)
                ShowAutoCompleteList(lstAutoComplete);
        }
        // A key that edits on its own (Delete) tells the owner at once,
        // whose handler may destroy the edit.
        const CZaraAliveCheck alive(this);
        Default();
        if (alive.IsGone())
            return;
    }
    m_bLastKeyPrintable = nChar != VK_TAB && iswprint((wint_t)nChar);
}
