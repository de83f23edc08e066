// The edit list over a list view: item operations, in-place editing and
// the list's notifications.

#include "CZaraEditListBox.h"

#include "CZaraAliveCheck.h"

#include "CZaraListCtrl.h"

namespace {

// The control ID of the list view; OnNotify matches it, along with the window handle, to pick out
// the list's own notifications.
constexpr UINT ListId = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CZaraEditListEdit, CZaraEdit)

CZaraEditListEdit::CZaraEditListEdit() : m_bIsEditing(FALSE), m_pOwner(nullptr) {}

CZaraEditListEdit::~CZaraEditListEdit() = default;

// Turns the size lock in WindowProc on or off. EditItem calls it twice: with FALSE before a new
// label edit opens and with TRUE once that edit has its final size.
void CZaraEditListEdit::SetOwner(CZaraEditListBox* pOwner, BOOL bIsEditing)
{
    m_pOwner = pOwner;
    m_bIsEditing = bIsEditing;
}

void CZaraEditListEdit::DoBrowse()
{
    if (m_pOwner == nullptr)
        return;
    // The owner and its handle are copied first, so nothing of this object is read after OnBrowse,
    // which may end the edit or close the window. IsWindow then decides whether the focus can go
    // back.
    CZaraEditListBox* pOwner = m_pOwner;
    const HWND hwndOwner = pOwner->GetSafeHwnd();
    pOwner->OnBrowse();
    if (::IsWindow(hwndOwner))
        ::SetFocus(hwndOwner);
}

LRESULT CZaraEditListEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bIsEditing) {
        // The list view would size the edit to its text.
        if (message == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOSIZE;
        else if (message == WM_NCCALCSIZE)
            return 0;
    }
    // Goes straight to the subclassed window procedure, past CZaraEdit and the message maps.
    if (message == WM_WINDOWPOSCHANGED)
        return DefWindowProc(message, wParam, lParam);
    return CZaraEdit::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CZaraEditListBox, CZaraEditListBase)

CZaraEditListBox::CZaraEditListBox() : m_pWndList(nullptr), m_ptClick(-1, -1) {}

CZaraEditListBox::~CZaraEditListBox()
{
    // The window must go before its C++ object does; the list object is owned here and is created
    // only by OnCreateList.
    if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr)
        m_pWndList->DestroyWindow();
    delete m_pWndList;
}

HWND CZaraEditListBox::GetListHwnd() const { return m_pWndList != nullptr ? m_pWndList->GetSafeHwnd() : nullptr; }

CWnd* CZaraEditListBox::OnCreateList()
{
    if (GetSafeHwnd() == nullptr || m_pWndList != nullptr)
        return nullptr;
    m_pWndList = new CZaraListCtrl;
    m_pWndList->SetVisualManagerStyle(m_bVisualManagerStyle);
    // The qualified call picks the CWnd overload that takes a class name. LVS_EDITLABELS is what
    // lets EditItem open a label edit, and LVS_SINGLESEL means GetSelItem has at most one item to
    // find. The empty rectangle is only a start.
    if (!m_pWndList->CWnd::CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                  LVS_EDITLABELS | LVS_NOCOLUMNHEADER,
                              CRect(0, 0, 0, 0), this, ListId)) {
        delete m_pWndList;
        m_pWndList = nullptr;
        return nullptr;
    }
    m_pWndList->SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    m_pWndList->InsertColumn(0, L"", LVCFMT_LEFT, -1);
    return m_pWndList;
}

// Fits the single column to the client width less two edges and a vertical scroll bar, whether or
// not the bar is showing. With a client width of 200, an edge of 2 and a bar of 17, the column
// gets 200 - 4 - 17 = 179.
void CZaraEditListBox::OnSizeList()
{
    if (!HasList())
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_pWndList->SetColumnWidth(0, rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) -
                                      ::GetSystemMetrics(SM_CXVSCROLL));
}

// Returns the index the item landed at, or -1 on failure. A negative index appends.
int CZaraEditListBox::AddItem(const CString& strText, DWORD_PTR dwData, int iIndex)
{
    if (!HasList())
        return -1;
    if (iIndex < 0)
        iIndex = m_pWndList->GetItemCount();
    LVITEM item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = iIndex;
    item.pszText = const_cast<LPWSTR>((LPCWSTR)strText);
    // No image is stored: the list view asks for it through LVN_GETDISPINFO, which OnNotify
    // answers from OnGetImage.
    item.iImage = I_IMAGECALLBACK;
    const int iItem = m_pWndList->InsertItem(&item);
    if (iItem < 0)
        return -1;
    // The data is set before the selection below, so a handler of the selection change already
    // finds it. An item that lands at index 0 is selected even when others follow it.
    m_pWndList->SetItemData(iItem, dwData);
    if (iItem == 0)
        SelectItem(0);
    return iItem;
}

// The result tells whether the selection had to move, not whether the item was deleted: it is TRUE
// only when the selected item was removed and others remain.
BOOL CZaraEditListBox::RemoveItem(int iIndex)
{
    if (!HasList())
        return FALSE;
    // Read before the deletion, which takes the selection away with the item.
    const int iSel = GetSelItem();
    if (!m_pWndList->DeleteItem(iIndex))
        return FALSE;
    const int nCount = GetCount();
    if (iIndex != iSel || nCount <= 0)
        return FALSE;
    // The item that moved up into the gap is selected, or the new last one. With three items,
    // removing a selected 2 leaves a count of 2 and selects 1.
    SelectItem(iIndex < nCount ? iIndex : nCount - 1);
    return TRUE;
}

// -1 means there is no list window, as distinct from 0 for an empty list.
int CZaraEditListBox::GetCount() const { return HasList() ? m_pWndList->GetItemCount() : -1; }

void CZaraEditListBox::RemoveAllItems()
{
    if (HasList())
        m_pWndList->DeleteAllItems();
}

int CZaraEditListBox::GetSelItem() const
{
    return HasList() ? m_pWndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The state change comes back as LVN_ITEMCHANGED, so OnSelectionChanged runs before this returns.
// FALSE in EnsureVisible scrolls until the item shows in full.
BOOL CZaraEditListBox::SelectItem(int iItem)
{
    if (!HasList())
        return FALSE;
    if (!m_pWndList->SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        return FALSE;
    return m_pWndList->EnsureVisible(iItem, FALSE);
}

CString CZaraEditListBox::GetItemText(int iIndex) const
{
    return HasList() ? m_pWndList->GetItemText(iIndex, 0) : CString();
}

void CZaraEditListBox::SetItemText(int iIndex, const CString& strText)
{
    if (HasList())
        m_pWndList->SetItemText(iIndex, 0, strText);
}

DWORD_PTR CZaraEditListBox::GetItemData(int iIndex) const { return HasList() ? m_pWndList->GetItemData(iIndex) : 0; }

void CZaraEditListBox::SetItemData(int iIndex, DWORD_PTR dwData)
{
    if (HasList())
        m_pWndList->SetItemData(iIndex, dwData);
}

// Opens the list view's own label edit, then takes it over with m_wndEdit. FALSE means that no
// edit was opened; the end of the edit arrives in OnNotify as LVN_ENDLABELEDIT.
BOOL CZaraEditListBox::EditItem(int iIndex)
{
    m_wndEdit.SetOwner(nullptr, FALSE);
    if (!HasList())
        return FALSE;
    // LVM_EDITLABEL works only while the list view has the focus.
    m_pWndList->SetFocus();
    const HWND hwndEdit = (HWND)m_pWndList->SendMessage(LVM_EDITLABEL, iIndex);
    if (hwndEdit == nullptr)
        return FALSE;
    // One edit object serves each label edit in turn, and it can be attached to only one window at
    // a time.
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.UnsubclassWindow();
    m_wndEdit.SubclassWindow(hwndEdit);
    m_wndEdit.EnableBrowseButton(m_bBrowseButton, L"...");
    m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;

    CRect rectLabel;
    m_pWndList->GetItemRect(iIndex, rectLabel, LVIR_LABEL);
    CRect rectEdit;
    m_wndEdit.GetClientRect(rectEdit);
    // The edit spans the whole label and keeps its height. This must come before SetOwner below,
    // whose size lock would turn the resize into nothing.
    m_wndEdit.SetWindowPos(nullptr, 0, 0, rectLabel.Width(), rectEdit.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndEdit.SetOwner(this, TRUE);
    // The buttons stay off until LVN_ENDLABELEDIT turns them on again.
    EnableButtons(FALSE);
    return TRUE;
}

BOOL CZaraEditListBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr == nullptr || pHdr->idFrom != ListId || pHdr->hwndFrom != GetListHwnd())
        return CZaraEditListBase::OnNotify(wParam, lParam, pResult);
    switch (pHdr->code) {
    case LVN_KEYDOWN: {
        const WORD wKey = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        BYTE fFlags = 0;
        if ((::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0)
            fFlags |= FCONTROL;
        if ((::GetAsyncKeyState(VK_MENU) & 0x8000) != 0)
            fFlags |= FALT;
        if ((::GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0)
            fFlags |= FSHIFT;
        int iButton = 0;
        // iButton advances with the list, so an entry's position is its button's index; a zero
        // entry matches nothing but still counts. The low word is the key and the next byte the
        // modifiers, which must match exactly: 0x0008002E is Delete with Ctrl (FCONTROL is 0x08),
        // and Ctrl+Shift+Delete does not match it.
        for (POSITION pos = m_lstKeyAccell.GetHeadPosition(); pos != nullptr; ++iButton) {
            const DWORD dwKey = m_lstKeyAccell.GetNext(pos);
            if (dwKey != 0 && LOWORD(dwKey) == wKey && (BYTE)(dwKey >> 16) == fFlags) {
                OnClickButton(iButton);
                *pResult = 0;
                return TRUE;
            }
        }
        OnKey(wKey, fFlags);
        *pResult = 0;
        return TRUE;
    }
    case NM_DBLCLK: {
        const int iSel = GetSelItem();
        if ((m_uiStandardButtons & BTN_NEW) != 0 && iSel < 0)
            CreateNewItem();
        else if (iSel >= 0)
            EditItem(iSel);
        *pResult = 0;
        return TRUE;
    }
    case LVN_GETDISPINFO: {
        NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(lParam);
        if ((pInfo->item.mask & LVIF_IMAGE) != 0)
            pInfo->item.iImage = OnGetImage(&pInfo->item);
        *pResult = 0;
        return TRUE;
    }
    case LVN_ENDLABELEDIT: {
        const NMLVDISPINFO* pInfo = reinterpret_cast<const NMLVDISPINFO*>(lParam);
        // The application hears of the new name and may close the list's
        // window (its dialog) while it does.
        const CZaraAliveCheck alive(this);
        // The text is null when the edit was cancelled. The zero result set below stops the list
        // view from storing the text itself, so a new name shows only if the handler sets it.
        OnEndEditLabel(pInfo->item.pszText);
        if (alive.IsGone()) {
            *pResult = 0;
            return TRUE;
        }
        EnableButtons(TRUE);
        *pResult = 0;
        return TRUE;
    }
    case LVN_ITEMCHANGED: {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The XOR leaves the bits that changed, so a mere focus change is ignored. Moving the
        // selection passes here twice, for the item losing it and for the one gaining it.
        if (pView->uChanged == LVIF_STATE && ((pView->uOldState ^ pView->uNewState) & LVIS_SELECTED) != 0)
            OnSelectionChanged();
        *pResult = 0;
        return TRUE;
    }
    default:
        return CZaraEditListBase::OnNotify(wParam, lParam, pResult);
    }
}

// Starts editing on a plain click on the label of the item that is already selected and focused.
// The press is remembered and swallowed, and the release opens the edit.
BOOL CZaraEditListBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN && HasList() && ::GetFocus() == GetListHwnd() &&
        m_pWndList->SendMessage(LVM_GETEDITCONTROL) == 0) {
        m_ptClick = CPoint(-1, -1);
        LVHITTESTINFO hit = {};
        // The message holds screen coordinates, while the hit test wants the list's own.
        hit.pt = pMsg->pt;
        m_pWndList->ScreenToClient(&hit.pt);
        const int iItem = (int)m_pWndList->SendMessage(LVM_HITTEST, 0, (LPARAM)&hit);
        if (iItem >= 0 && (hit.flags & LVHT_ONITEMLABEL) != 0 &&
            m_pWndList->GetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)) {
            m_ptClick = pMsg->pt;
            // Capture brings the release here even if the mouse has left the list.
            SetCapture();
            return TRUE;
        }
    } else if (pMsg->message == WM_LBUTTONUP && m_ptClick != CPoint(-1, -1)) {
        ReleaseCapture();
        LVHITTESTINFO hit = {};
        hit.pt = pMsg->pt;
        m_pWndList->ScreenToClient(&hit.pt);
        const int iItem = (int)m_pWndList->SendMessage(LVM_HITTEST, 0, (LPARAM)&hit);
        const CPoint ptDown = m_ptClick;
        m_ptClick = CPoint(-1, -1);
        // The edit opens only if the mouse moved less than the drag distance: with a limit of 4, a
        // move of 3 still counts as a click and a move of 4 does not.
        if (iItem >= 0 && abs(pMsg->pt.x - ptDown.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            abs(pMsg->pt.y - ptDown.y) < ::GetSystemMetrics(SM_CYDRAG))
            EditItem(iItem);
        return TRUE;
    }
    return CZaraEditListBase::PreTranslateMessage(pMsg);
}
