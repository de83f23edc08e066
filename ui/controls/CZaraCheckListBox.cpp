/*
 * Keeps a check state for each list item and moves it on clicks, the Space key and the
 * accessibility default action. The states live in the base list's item records: the setters
 * create a missing record, while the getters read one as unchecked, enabled and not radio. User
 * input picks the next state, stores it with SetCheck, in some cases spreads it over the selected
 * items, and then tells the parent through NotifyCheckChange. That call can destroy the list, so
 * the object may be used afterwards only when it answers TRUE.
 */
#include "CZaraCheckListBox.h"

#include "CZaraAliveCheck.h"
#include <oleacc.h>

#include "ZaraControlsResource.h"

IMPLEMENT_DYNAMIC(CZaraCheckListBox, CZaraListBox)

BEGIN_MESSAGE_MAP(CZaraCheckListBox, CZaraListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CZaraCheckListBox::CZaraCheckListBox() : m_nCheckStyle(BS_AUTOCHECKBOX) { m_bHasCheckBoxes = TRUE; }

// ---- states

int CZaraCheckListBox::GetCheck(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr ? pInfo->m_nCheck : 0;
}

BOOL CZaraCheckListBox::IsCheckEnabled(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    // No record means enabled, the opposite of IsRadioItem, where no record means no.
    return pInfo == nullptr || pInfo->m_bIsCheckEnabled;
}

BOOL CZaraCheckListBox::IsRadioItem(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr && pInfo->m_bIsRadio;
}

int CZaraCheckListBox::SetCheck(int nIndex, int nCheck, BOOL bRedraw)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return 0;
    if (pInfo->m_bIsRadio) {
        // A radio item has no third state: 2 is stored as 1.
        nCheck = nCheck != 0 ? 1 : 0;
        if (nCheck == pInfo->m_nCheck)
            return nCheck;
        // An item being unchecked is settled before its run is cleared, so
        // that a still checked neighbour clearing its own run stops here.
        if (nCheck == 0)
            pInfo->m_nCheck = 0;
        // The item itself still holds 0 here, which ends the recursion. With radio items 2 to 4
        // and 4 checked, SetCheck(2, 1) calls SetCheck(3, 0), which returns at once, then
        // SetCheck(4, 0), which stores 0 and finds 3 and 2 already at 0. Only then does item 2 get
        // its 1.
        for (int i = nIndex - 1; i >= 0 && IsRadioItem(i); i--)
            SetCheck(i, 0, bRedraw);
        for (int i = nIndex + 1; i < GetCount() && IsRadioItem(i); i++)
            SetCheck(i, 0, bRedraw);
    }
    pInfo->m_nCheck = nCheck;
    if (bRedraw)
        RedrawItem(nIndex);
    return nCheck;
}

void CZaraCheckListBox::EnableCheck(int nIndex, BOOL bEnable, BOOL bRedraw)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_bIsCheckEnabled = bEnable;
    if (bRedraw)
        RedrawItem(nIndex);
}

void CZaraCheckListBox::SetRadioItem(int nIndex, BOOL bRadio)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_bIsRadio = bRadio;
    if (!bRadio)
        return;
    // The run this item joins keeps one check at most: this item's when it
    // is checked, else the first one's.
    int nFirst = nIndex;
    while (nFirst > 0 && IsRadioItem(nFirst - 1))
        nFirst--;
    // With items 1 and 3 checked, marking an unchecked item 2 between them leaves nKept at -1
    // until the walk meets 1, so 3 is cleared. Had 2 been checked, both 1 and 3 would be cleared.
    int nKept = pInfo->m_nCheck != 0 ? nIndex : -1;
    for (int i = nFirst; i < GetCount() && IsRadioItem(i); i++) {
        CZaraListBoxItemInfo* pRun = GetOrCreateItemInfo(i);
        if (pRun == nullptr || pRun->m_nCheck == 0)
            continue;
        if (nKept < 0)
            nKept = i;
        // The kept item is compared too, which turns a former state 2 into 1.
        const int nState = i == nKept ? 1 : 0;
        if (pRun->m_nCheck != nState) {
            pRun->m_nCheck = nState;
            RedrawItem(i);
        }
    }
}

int CZaraCheckListBox::GetCheckCount() const
{
    // State 2 counts as checked here as well.
    int n = 0;
    for (int i = 0; i < GetCount(); i++)
        n += GetCheck(i) != 0 ? 1 : 0;
    return n;
}

void CZaraCheckListBox::SetCheckForSelected(int nCheck)
{
    // A single-selection list answers LB_ERR, which is negative and must not reach SetSize.
    const int nSelCount = GetSelCount();
    if (nSelCount <= 0)
        return;
    CArray<int, int> arSel;
    arSel.SetSize(nSelCount);
    GetSelItems(nSelCount, arSel.GetData());
    for (INT_PTR i = 0; i < arSel.GetSize(); i++) {
        if (IsItemEnabled(arSel[i]))
            SetCheck(arSel[i], nCheck, TRUE);
    }
}

int CZaraCheckListBox::GetNextCheckByMouse(int nIndex) const
{
    if (IsRadioItem(nIndex))
        return 1;
    const int n = CheckCount();
    int c = GetCheck(nIndex);
    // Two states run 0, 1, 0 and three run 0, 1, 2, 0. A 2 left over from a three-state style is
    // out of range when n is 2: it is taken as 1, so the next state is 0.
    if (c == n)
        c = n - 1;
    return (c + 1) % n;
}

int CZaraCheckListBox::GetNextCheckByKey(int nIndex) const
{
    const int n = CheckCount();
    const int c = GetCheck(nIndex);
    // Follows the same cycle as the mouse version: with n = 2, state 1 gives (1 + 1) % 2 = 0 and a
    // leftover 2 gives (0 + 2) % 2 = 0. It has no radio case of its own.
    return ((c != n ? 1 : 0) + c) % n;
}

BOOL CZaraCheckListBox::NotifyCheckChange()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return TRUE;
    // The parent's handler may close the dialog and delete the list.
    CZaraAliveCheck alive(this);
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)GetSafeHwnd());
    return alive.IsAlive();
}

// ---- user input

void CZaraCheckListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The parent hears of the focus and of the selection at once and may
    // close the list's dialog.
    const CZaraAliveCheck alive(this);
    SetFocus();
    if (alive.IsGone())
        return;
    BOOL bCheck = FALSE;
    const int nIndex = HitTest(point, nullptr, &bCheck);
    // A click on a disabled item ends here, with the focus already taken but the selection
    // unchanged.
    if (nIndex >= 0 && !IsItemEnabled(nIndex))
        return;
    if (nIndex < 0 || !IsUserCheckStyle() || !IsCheckEnabled(nIndex) || !bCheck) {
        CZaraListBox::OnLButtonDown(nFlags, point);
        return;
    }
    const int nNext = GetNextCheckByMouse(nIndex);
    SetCheck(nIndex, nNext, TRUE);
    // When the clicked item is part of a multiple selection, the new state goes to the selected
    // items and the base handler is not called, so the click leaves the selection alone. GetSel
    // answers LB_ERR, -1, on failure, hence the test for > 0.
    if ((GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 && GetSel(nIndex) > 0)
        SetCheckForSelected(nNext);
    else
        CZaraListBox::OnLButtonDown(nFlags, point);
    if (alive.IsGone())
        return;
    NotifyCheckChange();
}

void CZaraCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCaret = GetCaretIndex();
    if (nChar != VK_SPACE || nCaret < 0 || !IsUserCheckStyle()) {
        CZaraListBox::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (!IsItemEnabled(nCaret) || !IsCheckEnabled(nCaret))
        return;
    const DWORD dwStyle = GetStyle();
    // With LBS_MULTIPLESEL, Space toggles the selection and the check moves only as an item is
    // deselected: the first press on an unselected item selects it, the second changes its check
    // and deselects it.
    if ((dwStyle & LBS_MULTIPLESEL) != 0) {
        const BOOL bSelected = GetSel(nCaret) > 0;
        if (bSelected) {
            SetCheck(nCaret, GetNextCheckByKey(nCaret), TRUE);
            if (!NotifyCheckChange())
                return;
        }
        SetSel(nCaret, !bSelected);
        return;
    }
    const int nNext = IsRadioItem(nCaret) ? 1 : GetNextCheckByKey(nCaret);
    SetCheck(nCaret, nNext, TRUE);
    if ((dwStyle & LBS_EXTENDEDSEL) != 0)
        SetCheckForSelected(nNext);
    else if (GetCurSel() < 0)
        SetCurSel(nCaret);
    NotifyCheckChange();
}

// ---- accessibility: the items only, as check or radio buttons

int CZaraCheckListBox::AccItem(const VARIANT& varChild) const
{
    // Child ids are 1-based, so id 1 is item 0. CHILDID_SELF, which is 0, gives -1 and sends the
    // callers to the base class.
    if (varChild.vt != VT_I4 || varChild.lVal < 1 || GetSafeHwnd() == nullptr || varChild.lVal > GetCount())
        return -1;
    return (int)varChild.lVal - 1;
}

// The list box's pin children do not apply: these answer for the items alone.
class CZaraCheckListBox::NoPins {
public:
    // The saved value, not TRUE, is put back on every return path, so a nested NoPins restores
    // FALSE and the outer one the original value.
    explicit NoPins(CZaraCheckListBox& list) : m_list(list), m_bPins(list.m_bHasPins) { list.m_bHasPins = FALSE; }
    ~NoPins() { m_list.m_bHasPins = m_bPins; }

private:
    CZaraCheckListBox& m_list;
    BOOL m_bPins;
};

HRESULT CZaraCheckListBox::get_accChildCount(long* pcountChildren)
{
    NoPins noPins(*this);
    return CZaraListBox::get_accChildCount(pcountChildren);
}

HRESULT CZaraCheckListBox::get_accName(VARIANT varChild, BSTR* pszName)
{
    NoPins noPins(*this);
    return CZaraListBox::get_accName(varChild, pszName);
}

HRESULT CZaraCheckListBox::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    NoPins noPins(*this);
    return CZaraListBox::accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CZaraCheckListBox::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    NoPins noPins(*this);
    return CZaraListBox::accHitTest(xLeft, yTop, pvarChild);
}

HRESULT CZaraCheckListBox::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const int nIndex = AccItem(varChild);
    // The call names a class beneath CZaraListBox, so an override in CZaraListBox itself is passed
    // over.
    if (nIndex < 0)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accRole(varChild, pvarRole);
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = IsRadioItem(nIndex) ? ROLE_SYSTEM_RADIOBUTTON : ROLE_SYSTEM_CHECKBUTTON;
    return S_OK;
}

HRESULT CZaraCheckListBox::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    const HRESULT hr = TZaraInternalScrollBarWrapperWnd<CListBox>::get_accState(varChild, pvarState);
    const int nIndex = AccItem(varChild);
    if (nIndex < 0 || pvarState == nullptr)
        return hr;
    // If the base fails or answers another type, the check bits start from 0; otherwise they are
    // added to the state bits it found.
    if (FAILED(hr) || pvarState->vt != VT_I4) {
        pvarState->vt = VT_I4;
        pvarState->lVal = 0;
    }
    const int nCheck = GetCheck(nIndex);
    if (nCheck == 1)
        pvarState->lVal |= STATE_SYSTEM_CHECKED;
    else if (nCheck == 2)
        pvarState->lVal |= STATE_SYSTEM_MIXED;
    return S_OK;
}

HRESULT CZaraCheckListBox::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    const int nIndex = AccItem(varChild);
    if (nIndex < 0)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::get_accDefaultAction(varChild, pszDefaultAction);
    if (pszDefaultAction == nullptr)
        return E_INVALIDARG;
    *pszDefaultAction = nullptr;
    if (!IsUserCheckStyle() || !IsItemEnabled(nIndex) || !IsCheckEnabled(nIndex))
        return S_OK;
    CString strAction;
    // The string ids must follow the order of the states: next state 0 loads
    // IDS_ZARA_CHECKLIST_UNCHECK, 1 the id after it and 2 the one after that. A missing string
    // leaves the null set above and still answers S_OK.
    if (strAction.LoadString(IDS_ZARA_CHECKLIST_UNCHECK + GetNextCheckByMouse(nIndex)))
        *pszDefaultAction = strAction.AllocSysString();
    return S_OK;
}

HRESULT CZaraCheckListBox::accDoDefaultAction(VARIANT varChild)
{
    const int nIndex = AccItem(varChild);
    if (nIndex < 0)
        return TZaraInternalScrollBarWrapperWnd<CListBox>::accDoDefaultAction(varChild);
    if (!IsUserCheckStyle() || !IsItemEnabled(nIndex) || !IsCheckEnabled(nIndex))
        return S_OK;
    // For states 0 to 2 this equals what GetNextCheckByMouse gave get_accDefaultAction, so the
    // action done is the one announced.
    const int nNext = IsRadioItem(nIndex) ? 1 : GetNextCheckByKey(nIndex);
    SetCheck(nIndex, nNext, TRUE);
    if ((GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 && GetSel(nIndex) > 0)
        SetCheckForSelected(nNext);
    // Selecting comes last because the parent's handler may have destroyed the list.
    if (NotifyCheckChange())
        SetSel(nIndex, TRUE);
    return S_OK;
}
