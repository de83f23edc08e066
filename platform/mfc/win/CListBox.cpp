/*
 * Implements the list box object by turning calls into LB_ messages to the window, which holds the
 * strings, selection and item data; the object keeps no copy. Results are mostly the raw message
 * results, so LB_ERR (-1) reaches the caller as the failure value. In the other direction,
 * OnChildNotify takes owner-draw and keyboard messages handed back by the parent and routes them
 * to virtual functions whose versions here do nothing or choose neutral answers.
 */
#include "CListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// Narrows the result to int, which fits counts, indexes and LB_ERR but not pointer-sized item
// data.
inline int ListInt(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return static_cast<int>(::SendMessageW(h, msg, w, l));
}
} // namespace

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // LISTBOX is a system window class, so no common-controls setup comes before creation, unlike
    // in CListCtrl.
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return ListInt(m_hWnd, LB_GETCOUNT); }
int CListBox::GetHorizontalExtent() const { return ListInt(m_hWnd, LB_GETHORIZONTALEXTENT); }
void CListBox::SetHorizontalExtent(int cxExtent) { ::SendMessageW(m_hWnd, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent), 0); }
int CListBox::GetTopIndex() const { return ListInt(m_hWnd, LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int nIndex) { return ListInt(m_hWnd, LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)); }
LCID CListBox::GetLocale() const { return static_cast<LCID>(::SendMessageW(m_hWnd, LB_GETLOCALE, 0, 0)); }
LCID CListBox::SetLocale(LCID nNewLocale) { return static_cast<LCID>(::SendMessageW(m_hWnd, LB_SETLOCALE, nNewLocale, 0)); }
int CListBox::InitStorage(int nItems, UINT nBytes) { return ListInt(m_hWnd, LB_INITSTORAGE, static_cast<WPARAM>(nItems), nBytes); }
// The leading :: is needed: without it the name would find this member, which takes no window
// argument.
DWORD CListBox::GetListBoxInfo() const { return ::GetListBoxInfo(m_hWnd); }

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    // Bypasses ListInt, whose cast to int would cut the upper half of a pointer in a 64-bit build.
    // A failure reads as -1, the same as a stored value with all bits set.
    return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return ListInt(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    // For a bad index the result is the pointer value -1, not null, so a null test does not detect
    // failure.
    return reinterpret_cast<void*>(GetItemData(nIndex));
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return ListInt(m_hWnd, LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The reply packs two values: 0x00010004 means that item 4 is nearest and the point lies
    // outside the client area.
    DWORD r = static_cast<DWORD>(::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height travels in the low word. For lists without LBS_OWNERDRAWVARIABLE, nIndex must be
    // 0 and the height applies to the whole list.
    return ListInt(m_hWnd, LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0));
}

int CListBox::GetItemHeight(int nIndex) const { return ListInt(m_hWnd, LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)); }
int CListBox::GetSel(int nIndex) const { return ListInt(m_hWnd, LB_GETSEL, static_cast<WPARAM>(nIndex)); }

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return ListInt(m_hWnd, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer));
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    // The length excludes the terminator, hence the extra character requested below: a 5-character
    // string needs a buffer of 6.
    int len = GetTextLen(nIndex);
    if (len == LB_ERR) {
        rString.Empty();
        return LB_ERR;
    }
    int n = GetText(nIndex, rString.GetBuffer(len + 1));
    // The buffer must be released even on failure; length 0 then leaves an empty string, not
    // whatever the buffer held.
    rString.ReleaseBuffer(n == LB_ERR ? 0 : n);
    return n;
}

int CListBox::GetTextLen(int nIndex) const { return ListInt(m_hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)); }
void CListBox::SetColumnWidth(int cxWidth) { ::SendMessageW(m_hWnd, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(cxWidth), 0); }

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return ListInt(m_hWnd, LB_SETTABSTOPS, static_cast<WPARAM>(nTabStops), reinterpret_cast<LPARAM>(rgTabStops));
}

// A count of zero with no array restores the default tab spacing.
void CListBox::SetTabStops() { ::SendMessageW(m_hWnd, LB_SETTABSTOPS, 0, 0); }

BOOL CListBox::SetTabStops(const int& cxEachStop)
{
    // A single stop is taken as a distance and repeated across the line, in dialog units: 40 gives
    // stops at 40, 80, 120.
    return ListInt(m_hWnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop));
}

int CListBox::GetCurSel() const { return ListInt(m_hWnd, LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return ListInt(m_hWnd, LB_SETCURSEL, static_cast<WPARAM>(nSelect)); }
// Here the flag goes first and the index second, the reverse of most messages in this class. Index
// -1 applies the change to the whole list.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return ListInt(m_hWnd, LB_SETSEL, bSelect, nIndex); }
int CListBox::GetCaretIndex() const { return ListInt(m_hWnd, LB_GETCARETINDEX); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) { return ListInt(m_hWnd, LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), MAKELPARAM(bScroll, 0)); }
int CListBox::GetSelCount() const { return ListInt(m_hWnd, LB_GETSELCOUNT); }

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return ListInt(m_hWnd, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex));
}

void CListBox::SetAnchorIndex(int nIndex) { ::SendMessageW(m_hWnd, LB_SETANCHORINDEX, static_cast<WPARAM>(nIndex), 0); }
int CListBox::GetAnchorIndex() const { return ListInt(m_hWnd, LB_GETANCHORINDEX); }

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // The order of the two bounds carries the action: ascending selects, descending deselects.
    // Deselecting 2 to 5 therefore sends 5, then 2. The swap relies on nFirstItem being below
    // nLastItem.
    return ListInt(m_hWnd, LB_SELITEMRANGEEX, static_cast<WPARAM>(bSelect ? nFirstItem : nLastItem),
                   bSelect ? nLastItem : nFirstItem);
}

int CListBox::AddString(LPCTSTR lpszItem) { return ListInt(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)); }
// Returns the number of strings left, not an index; strings after nIndex move down by one.
int CListBox::DeleteString(UINT nIndex) { return ListInt(m_hWnd, LB_DELETESTRING, nIndex); }

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    // Index -1 appends, and the list is not sorted even with LBS_SORT, unlike AddString.
    return ListInt(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem));
}

void CListBox::ResetContent() { ::SendMessageW(m_hWnd, LB_RESETCONTENT, 0, 0); }
int CListBox::Dir(UINT attr, LPCTSTR lpszWildCard) { return ListInt(m_hWnd, LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)); }

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    // The search begins after nStartAfter and wraps round to the top; -1 covers the list from its
    // first item. Matching is by prefix and ignores case.
    return ListInt(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return ListInt(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return ListInt(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means equal, so a sorted owner-drawn list without strings gets no ordering until a derived
// class overrides this.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE is the reply for the draw, measure and delete messages; the other cases replace it with
    // their function's answer.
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
    case WM_VKEYTOITEM:
        // The base class is asked first; if it handles the key, its answer stands and the virtual
        // function is not called.
        if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
        // The low word is the key and the high word the caret position.
        result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CHARTOITEM:
        if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
        result = CharToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    // The caller may pass no result pointer; the message still counts as handled.
    if (pResult)
        *pResult = result;
    return TRUE;
}
