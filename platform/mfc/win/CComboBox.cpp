/*
 * Turns method calls into window messages for a combo box control, which keeps the items,
 * selection and text itself; nothing is cached here. Most calls go through ComboInt, and the
 * control's own result, including CB_ERR, is handed back unchanged. In the other direction,
 * OnChildNotify receives owner-draw messages and passes them to the virtual DrawItem, MeasureItem,
 * CompareItem and DeleteItem. The window must exist before the message methods are of use.
 */
#include "CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
// Narrows the result to int, which suits counts, indexes and CB_ERR (-1). Pointer-sized results
// must not pass through here, so GetItemData sends its message directly.
inline int ComboInt(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return static_cast<int>(::SendMessageW(h, msg, w, l));
}
} // namespace

CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return ComboInt(m_hWnd, CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return ComboInt(m_hWnd, CB_GETCURSEL); }
// An index of -1 clears the selection, and the control then answers CB_ERR although nothing
// failed.
int CComboBox::SetCurSel(int nSelect) { return ComboInt(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect)); }
LCID CComboBox::GetLocale() const { return static_cast<LCID>(::SendMessageW(m_hWnd, CB_GETLOCALE, 0, 0)); }
LCID CComboBox::SetLocale(LCID nNewLocale) { return static_cast<LCID>(::SendMessageW(m_hWnd, CB_SETLOCALE, nNewLocale, 0)); }
int CComboBox::GetTopIndex() const { return ComboInt(m_hWnd, CB_GETTOPINDEX); }
int CComboBox::SetTopIndex(int nIndex) { return ComboInt(m_hWnd, CB_SETTOPINDEX, static_cast<WPARAM>(nIndex)); }
int CComboBox::InitStorage(int nItems, UINT nBytes) { return ComboInt(m_hWnd, CB_INITSTORAGE, static_cast<WPARAM>(nItems), nBytes); }
void CComboBox::SetHorizontalExtent(UINT nExtent) { ::SendMessageW(m_hWnd, CB_SETHORIZONTALEXTENT, nExtent, 0); }
UINT CComboBox::GetHorizontalExtent() const { return static_cast<UINT>(ComboInt(m_hWnd, CB_GETHORIZONTALEXTENT)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return ComboInt(m_hWnd, CB_SETDROPPEDWIDTH, nWidth); }
int CComboBox::GetDroppedWidth() const { return ComboInt(m_hWnd, CB_GETDROPPEDWIDTH); }

BOOL CComboBox::GetComboBoxInfo(PCOMBOBOXINFO pcbi) const
{
    if (!pcbi)
        return FALSE;
    // The system checks cbSize to know the structure's layout, so it is set here and callers need
    // not fill it.
    pcbi->cbSize = sizeof(COMBOBOXINFO);
    return ::GetComboBoxInfo(m_hWnd, pcbi);
}

BOOL CComboBox::SetMinVisibleItems(int iMinVisible) { return ComboInt(m_hWnd, CB_SETMINVISIBLE, static_cast<WPARAM>(iMinVisible)); }
int CComboBox::GetMinVisible() const { return ComboInt(m_hWnd, CB_GETMINVISIBLE); }

BOOL CComboBox::SetCueBanner(LPCTSTR lpszText)
{
    return ComboInt(m_hWnd, CB_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(lpszText));
}

// The start is in the low word and the end in the high word: a selection from 2 to 5 comes back as
// 0x00050002.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, CB_GETEDITSEL, 0, 0)); }
BOOL CComboBox::LimitText(int nMaxChars) { return ComboInt(m_hWnd, CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions are cut to 16 bits. (0, -1) packs to 0xFFFF0000, which selects the whole
    // text.
    return ComboInt(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    // Kept at full pointer width, since GetItemDataPtr turns this value back into a pointer.
    return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return ComboInt(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    // The control writes without knowing the buffer's size, so the buffer needs room for
    // GetLBTextLen characters plus the terminator.
    return ComboInt(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText));
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int len = GetLBTextLen(nIndex);
    // Stop before GetBuffer: CB_ERR is -1 and would ask for a buffer of 0 characters.
    if (len == CB_ERR) {
        rString.Empty();
        return CB_ERR;
    }
    int n = GetLBText(nIndex, rString.GetBuffer(len + 1));
    // On failure the length is set to 0, so the caller gets an empty string and not leftover
    // buffer contents. For "Red", len is 3, the buffer holds 4 and n is 3.
    rString.ReleaseBuffer(n == CB_ERR ? 0 : n);
    return n;
}

int CComboBox::GetLBTextLen(int nIndex) const { return ComboInt(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)); }
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) { return ComboInt(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)); }
int CComboBox::GetItemHeight(int nIndex) const { return ComboInt(m_hWnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)); }

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    // Matches the whole string, while FindString accepts a prefix. The search starts after
    // nIndexStart and wraps round, so -1 covers the list from its first item.
    return ComboInt(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind));
}

int CComboBox::SetExtendedUI(BOOL bExtended) { return ComboInt(m_hWnd, CB_SETEXTENDEDUI, bExtended); }
BOOL CComboBox::GetExtendedUI() const { return ComboInt(m_hWnd, CB_GETEXTENDEDUI); }

void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    ::SendMessageW(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

BOOL CComboBox::GetDroppedState() const { return ComboInt(m_hWnd, CB_GETDROPPEDSTATE); }
void CComboBox::ShowDropDown(BOOL bShowIt) { ::SendMessageW(m_hWnd, CB_SHOWDROPDOWN, bShowIt, 0); }

int CComboBox::AddString(LPCTSTR lpszString)
{
    return ComboInt(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString));
}

int CComboBox::DeleteString(UINT nIndex) { return ComboInt(m_hWnd, CB_DELETESTRING, nIndex); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    // An index of -1 appends. Unlike AddString, this does not sort, even with CBS_SORT.
    return ComboInt(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString));
}

void CComboBox::ResetContent() { ::SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0); }

int CComboBox::Dir(UINT attr, LPCTSTR lpszWildCard)
{
    return ComboInt(m_hWnd, CB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard));
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return ComboInt(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    // Searches by prefix like FindString, but also selects the match; without one the selection
    // stays as it was.
    return ComboInt(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString));
}

void CComboBox::Clear() { ::SendMessageW(m_hWnd, WM_CLEAR, 0, 0); }
void CComboBox::Copy() { ::SendMessageW(m_hWnd, WM_COPY, 0, 0); }
void CComboBox::Cut() { ::SendMessageW(m_hWnd, WM_CUT, 0, 0); }
void CComboBox::Paste() { ::SendMessageW(m_hWnd, WM_PASTE, 0, 0); }

// These four defaults do nothing; an owner-drawn box overrides the ones its style needs.
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE tells the sender the message was handled; CompareItem's ordering replaces it, as there
    // the value itself is the answer.
    LRESULT result = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        // Other messages go to the base class, which then sets pResult and the return value
        // itself.
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
