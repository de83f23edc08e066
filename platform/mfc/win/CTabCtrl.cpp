/*
 * Wraps the Win32 tab control by sending TCM_* messages through TabSend, with no cached state. The
 * convenience overloads of InsertItem and the item state calls fill a TCITEMW and pass it to the
 * structure-based methods, which do the sending. Image lists and tooltip windows travel as raw
 * handles and are mapped back to wrapper objects by FromHandle. Owner-drawn tabs are painted
 * through OnChildNotify and the virtual DrawItem.
 */
#include "CTabCtrl.h"

#include "AfxControlHelpers.h"
#include "CImageList.h"
#include "CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
// Returns the full LRESULT, since some replies are handles that an int would truncate in 64-bit
// builds.
inline LRESULT TabSend(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendMessageW(h, msg, w, l);
}
} // namespace

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The tab class has to be registered before CWnd::Create can use it.
    afxwin_detail::EnsureCommonControls(ICC_TAB_CLASSES);
    return CWnd::Create(WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTabCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_TAB_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(TabSend(m_hWnd, TCM_GETIMAGELIST)));
}

// Returns the list that was attached before. Passing null detaches the current one; the tab
// control does not destroy image lists, so the caller still has to.
CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    HIMAGELIST h = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        TabSend(m_hWnd, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(h))));
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(TabSend(m_hWnd, TCM_GETITEMCOUNT)); }

// The caller sets pTabCtrlItem->mask to choose the fields, and for text also supplies pszText and
// cchTextMax.
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(TabSend(m_hWnd, TCM_GETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(TabSend(m_hWnd, TCM_SETITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

// Works only while the control has no tabs, so call it before the first insertion.
BOOL CTabCtrl::SetItemExtra(int nBytes) { return static_cast<BOOL>(TabSend(m_hWnd, TCM_SETITEMEXTRA, static_cast<WPARAM>(nBytes))); }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(TabSend(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::GetCurSel() const { return static_cast<int>(TabSend(m_hWnd, TCM_GETCURSEL)); }
// Returns the previously selected index, or -1 if none. The control sends no TCN_SELCHANGE for
// this, so the caller must switch the visible page itself.
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(TabSend(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(nItem))); }
// Unlike SetCurSel, this also changes the selection and notifies the parent, unless the control
// has the TCS_BUTTONS style.
void CTabCtrl::SetCurFocus(int nItem) { TabSend(m_hWnd, TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(TabSend(m_hWnd, TCM_GETCURFOCUS)); }

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Width goes in the low word and height in the high word, 16 bits each; the old size comes
    // back packed the same way, so 80 by 24 returns as 0x00180050.
    LRESULT r = TabSend(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(r), HIWORD(r));
}

void CTabCtrl::SetPadding(CSize size) { TabSend(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return static_cast<int>(TabSend(m_hWnd, TCM_GETROWCOUNT)); }

CToolTipCtrl* CTabCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(TabSend(m_hWnd, TCM_GETTOOLTIPS))));
}

void CTabCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    HWND h = pWndTip ? pWndTip->GetSafeHwnd() : nullptr;
    TabSend(m_hWnd, TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(h));
}

// Returns the previous minimum; -1 restores the default width.
int CTabCtrl::SetMinTabWidth(int cx) { return static_cast<int>(TabSend(m_hWnd, TCM_SETMINTABWIDTH, 0, cx)); }
DWORD CTabCtrl::GetExtendedStyle() const { return static_cast<DWORD>(TabSend(m_hWnd, TCM_GETEXTENDEDSTYLE)); }

// dwExMask selects which style bits may change. With the default mask of 0, dwNewStyle replaces
// the whole extended style.
DWORD CTabCtrl::SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask)
{
    return static_cast<DWORD>(TabSend(m_hWnd, TCM_SETEXTENDEDSTYLE, dwExMask, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CTabCtrl::GetItemState(int nItem, DWORD dwMask) const
{
    TCITEMW item = {};
    item.mask = TCIF_STATE;
    item.dwStateMask = dwMask;
    // Failure also yields 0, so a bad index looks the same as a tab with none of the requested
    // states set.
    if (!GetItem(nItem, &item))
        return 0;
    return item.dwState & dwMask;
}

// Only the bits in dwMask change. For example, mask TCIS_HIGHLIGHTED with state 0 clears the
// highlight and leaves the other states alone.
BOOL CTabCtrl::SetItemState(int nItem, DWORD dwMask, DWORD dwState)
{
    TCITEMW item = {};
    item.mask = TCIF_STATE;
    item.dwState = dwState;
    item.dwStateMask = dwMask;
    return SetItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(TabSend(m_hWnd, TCM_INSERTITEMW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

// Sets only TCIF_TEXT, so the zero image and lParam passed on are ignored by the control.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

// The text overloads end up here, and this one ends in the TCITEM overload that sends the message.
// nMask decides which of the filled fields count; the result is the new tab's index, or -1 on
// failure.
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEMW item = {};
    item.mask = nMask;
    // The structure's pointer is non-const because it also serves reads; insertion only copies
    // from it.
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(TabSend(m_hWnd, TCM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(TabSend(m_hWnd, TCM_DELETEALLITEMS)); }
// With bLarger TRUE, lpRect is a display area and becomes the matching window rectangle; with
// FALSE, a window rectangle becomes the display area for pages.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { TabSend(m_hWnd, TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lpRect)); }
// The control renumbers the image index of the remaining tabs, so each keeps its picture.
void CTabCtrl::RemoveImage(int nImage) { TabSend(m_hWnd, TCM_REMOVEIMAGE, static_cast<WPARAM>(nImage)); }

// Returns the tab index under the point, or -1.
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(TabSend(m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

void CTabCtrl::DeselectAll(BOOL fExcludeFocus) { TabSend(m_hWnd, TCM_DESELECTALL, fExcludeFocus); }

BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight)
{
    return static_cast<BOOL>(TabSend(m_hWnd, TCM_HIGHLIGHTITEM, static_cast<WPARAM>(idItem), MAKELPARAM(fHighlight, 0)));
}

// Does nothing by default; a subclass using owner drawing overrides it.
void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // lParam carries the DRAWITEMSTRUCT pointer. TRUE is reported both as the message result and
    // as the return value, so default handling is skipped.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
