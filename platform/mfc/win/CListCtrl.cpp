/*
 * Implements the list view object by turning calls into LVM_ messages; the control holds the
 * items, columns and styles, and the object adds no state of its own. Convenience overloads fill
 * an LVITEMW or LVCOLUMNW and pass it to the overload that sends the message, with the mask
 * deciding which fields count. Window and image list handles in replies become objects through
 * FromHandle, except for a drag image, which goes to a new object that the caller owns. Selected
 * items are walked with GetFirstSelectedItemPosition followed by repeated GetNextSelectedItem
 * calls.
 */
#include "CListCtrl.h"

#include "AfxControlHelpers.h"
#include "CEdit.h"
#include "CHeaderCtrl.h"
#include "CImageList.h"
#include "CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// Returns the full LRESULT, since some replies are handles; callers narrow it themselves.
inline LRESULT ListViewSend(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendMessageW(h, msg, w, l);
}
// T may be a const type, so read-only structures can be sent through the integer parameter without
// a separate const_cast.
template <class T>
inline LPARAM ListViewArg(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}
} // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list view class must be registered before a window of that class can be created.
    afxwin_detail::EnsureCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(ListViewSend(m_hWnd, LVM_GETBKCOLOR)); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(ListViewSend(m_hWnd, LVM_GETTEXTCOLOR)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(ListViewSend(m_hWnd, LVM_GETTEXTBKCOLOR)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr))); }

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    // If an existing CImageList owns the handle, that very object comes back; otherwise the result
    // is a temporary wrapper that must not be stored.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ListViewSend(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null pImageList takes the current list away. Without LVS_SHAREIMAGELISTS the control
    // destroys its lists along with itself, and a CImageList destroys the list it holds, so settle
    // which one owns the handle.
    HIMAGELIST h = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ListViewSend(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), ListViewArg(h))));
}

int CListCtrl::GetItemCount() const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETITEMCOUNT)); }
// For an ordinary list this just reserves memory. With LVS_OWNERDATA it sets the number of rows
// that the control asks its parent about.
BOOL CListCtrl::SetItemCount(int nItems) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(nItems))); }

BOOL CListCtrl::SetItemCountEx(int iCount, DWORD dwFlags)
{
    // The flags, such as LVSICF_NOSCROLL, matter for LVS_OWNERDATA lists.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(iCount), dwFlags));
}

// The caller sets mask, iItem and iSubItem, and for text also pszText and cchTextMax. The control
// may redirect pszText to other memory, so read the text through the structure afterwards.
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETITEMW, 0, ListViewArg(pItem))); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMW, 0, ListViewArg(pItem))); }

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage,
                        UINT nState, UINT nStateMask, LPARAM lParam)
{
    LVITEMW item = {};
    // Fields not named in nMask are ignored, so callers can pass zeros for them.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    // LVITEMW serves reading and writing alike, hence its non-const text pointer; the control does
    // not write through it here.
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    // The row travels in wParam, so iItem stays 0, and this message needs no mask. The result is
    // the number of characters copied, without the terminator.
    return static_cast<int>(ListViewSend(m_hWnd, LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), ListViewArg(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The message gives no full length, so text longer than the buffer arrives cut without an
    // error. The lambda lets the helper read the same cell with a buffer and capacity of its
    // choice.
    return afxwin_detail::FetchGrowingText(
        [&](LPWSTR buf, int cap) { return GetItemText(nItem, nSubItem, buf, cap); });
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), ListViewArg(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read gives 0, which cannot be told from a stored 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    // LVIF_PARAM limits the change to the data value, so the null text and zero state leave the
    // item's own untouched. Data belongs to the row, hence subitem 0.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    // The reply holds just the bits asked for in nMask.
    return static_cast<UINT>(ListViewSend(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    // Bits outside the mask keep their value: state 0 with mask LVIS_SELECTED deselects and leaves
    // the focus alone. Row -1 applies the change to the whole list.
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), ListViewArg(pItem)));
}

UINT CListCtrl::GetCallbackMask() const { return static_cast<UINT>(ListViewSend(m_hWnd, LVM_GETCALLBACKMASK)); }
// State bits in this mask are kept by the application, and the control asks for them through
// LVN_GETDISPINFO.
BOOL CListCtrl::SetCallbackMask(UINT nMask) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETCALLBACKMASK, nMask)); }

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem and excludes it, so -1 begins at the first row; -1 as a result
    // means nothing was found.
    return static_cast<int>(ListViewSend(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

// Positions are item index + 1, so NULL can mean "no more".
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // With no selection the search gives -1, and adding 1 turns that into NULL.
    int i = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 1));
}

// Returns the item that pos stands for and moves pos to the next one. With rows 2 and 5 selected,
// pos starts at 3; the first call returns 2 and sets 6, the second returns 5 and sets NULL. Do not
// call it with NULL: that returns -1 and starts the walk again.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    // The next row is found before the caller handles this one, so deselecting the returned row
    // does not disturb the walk. Deleting it does, as later rows move down while pos keeps the old
    // index.
    int next = GetNextItem(current, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return current;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // On input the message reads the wanted part of the item, such as LVIR_BOUNDS, from the left
    // field, so this must precede the send.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nItem), ListViewArg(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The request is packed into the rectangle: left carries the area code and top the subitem
    // number. The reply overwrites both.
    RECT r = {nArea, iSubItem, 0, 0};
    BOOL ok = static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), ListViewArg(&r)));
    // On failure the caller's rectangle keeps its old value.
    if (ok)
        ref = r;
    return ok;
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt)
{
    POINT p = pt;
    // This message takes a pointer to a POINT and so keeps full 32-bit coordinates, where
    // LVM_SETITEMPOSITION packs them into 16 bits each.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETITEMPOSITION32, static_cast<WPARAM>(nItem), ListViewArg(&p)));
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETITEMPOSITION, static_cast<WPARAM>(nItem), ListViewArg(lpPoint)));
}

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const
{
    return static_cast<int>(ListViewSend(m_hWnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(lpsz)));
}

CEdit* CListCtrl::GetEditControl() const
{
    // The edit window exists just while a label is being edited, so do not keep the pointer.
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(ListViewSend(m_hWnd, LVM_GETEDITCONTROL))));
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETCOLUMNW, static_cast<WPARAM>(nCol), ListViewArg(pColumn)));
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETCOLUMNW, static_cast<WPARAM>(nCol), ListViewArg(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0))); }

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const
{
    // A negative count means every column, as counted by the header; piArray must then have room
    // for that many entries. Without a header the count is 0.
    if (iCount < 0) {
        CHeaderCtrl* header = GetHeaderCtrl();
        iCount = header ? header->GetItemCount() : 0;
    }
    // Entries are column indexes from left to right: 2, 0, 1 means that column 2 is shown first.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), ListViewArg(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), ListViewArg(piArray)));
}

BOOL CListCtrl::GetViewRect(LPRECT lpRect) const { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETVIEWRECT, 0, ListViewArg(lpRect))); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::GetOrigin(LPPOINT lpPoint) const { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_GETORIGIN, 0, ListViewArg(lpPoint))); }
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(ListViewSend(m_hWnd, LVM_GETSELECTEDCOUNT)); }

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(ListViewSend(m_hWnd, LVM_GETHEADER))));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(ListViewSend(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE)); }
// A zero mask replaces the whole set, so styles missing from dwNewStyle are turned off. These are
// LVS_EX_ styles, not the window styles given to CreateEx.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) { return static_cast<DWORD>(ListViewSend(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle))); }

DWORD CListCtrl::SetExtendedStyle(DWORD dwExMask, DWORD dwExStyle)
{
    // Only styles in dwExMask change: mask LVS_EX_GRIDLINES with style 0 removes the grid lines
    // and leaves the rest. The previous styles are returned.
    return static_cast<DWORD>(ListViewSend(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, dwExMask, static_cast<LPARAM>(dwExStyle)));
}

int CListCtrl::GetHotItem() const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETHOTITEM)); }
int CListCtrl::SetHotItem(int iIndex) { return static_cast<int>(ListViewSend(m_hWnd, LVM_SETHOTITEM, static_cast<WPARAM>(iIndex))); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(ListViewSend(m_hWnd, LVM_GETSELECTIONMARK)); }
// The mark is the row from which a Shift selection extends; moving it selects nothing. Unlike the
// hot item, the index goes in lParam.
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(ListViewSend(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex)); }

CToolTipCtrl* CListCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(ListViewSend(m_hWnd, LVM_GETTOOLTIPS))));
}

CToolTipCtrl* CListCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    HWND h = pWndTip ? pWndTip->GetSafeHwnd() : nullptr;
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(
        ListViewSend(m_hWnd, LVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(h)))));
}

CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    // Width and height share one value, 16 bits each, and the previous spacing comes back the same
    // way: 80 by 75 is 0x004B0050.
    LRESULT r = ListViewSend(m_hWnd, LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
    return CSize(LOWORD(r), HIWORD(r));
}

DWORD CListCtrl::GetView() const { return static_cast<DWORD>(ListViewSend(m_hWnd, LVM_GETVIEW)); }
// Success is 1 and failure -1, both nonzero, so compare with -1 and do not test it as a BOOL.
int CListCtrl::SetView(int iView) { return static_cast<int>(ListViewSend(m_hWnd, LVM_SETVIEW, static_cast<WPARAM>(iView))); }

BOOL CListCtrl::GetCheck(int nItem) const
{
    UINT state = GetItemState(nItem, LVIS_STATEIMAGEMASK);
    return ((state >> 12) - 1) > 0 ? TRUE : FALSE;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // Check boxes are state images: 1 is unchecked and 2 checked. The macro shifts the number into
    // bits 12 to 15, giving 0x1000 or 0x2000, and the mask makes it replace the old image. The
    // list needs LVS_EX_CHECKBOXES.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    // Use the returned index for later calls: in a sorted list the row may land elsewhere than
    // iItem asked. -1 means failure.
    return static_cast<int>(ListViewSend(m_hWnd, LVM_INSERTITEMW, 0, ListViewArg(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
                          int nImage, LPARAM lParam)
{
    // Zeroing leaves iSubItem at 0, as the message requires; other columns are filled afterwards
    // with SetItemText.
    LVITEMW item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

// Later rows move down by one, so delete several rows from the highest index to the lowest.
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_DELETEALLITEMS)); }

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const
{
    // The search excludes nStart itself; -1 starts at the top.
    return static_cast<int>(ListViewSend(m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(nStart), ListViewArg(pFindInfo)));
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(ListViewSend(m_hWnd, LVM_HITTEST, 0, ListViewArg(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int i = HitTest(&info);
    // The flags tell which part was hit, or on which side the point lies when no row was found and
    // the result is -1.
    if (pFlags)
        *pFlags = info.flags;
    return i;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    // Also fills iSubItem, so the caller learns the column as well as the row.
    return static_cast<int>(ListViewSend(m_hWnd, LVM_SUBITEMHITTEST, 0, ListViewArg(pInfo)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    // With bPartialOK TRUE no scrolling happens if part of the row already shows.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
}

BOOL CListCtrl::Scroll(CSize size)
{
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    // Both ends are included. The rows are just marked for repainting; call UpdateWindow to paint
    // them at once.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}

BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::Arrange(UINT nCode) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_ARRANGE, nCode)); }

CEdit* CListCtrl::EditLabel(int nItem)
{
    // The control must have the focus first, or no editing starts.
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(
        ListViewSend(m_hWnd, LVM_EDITLABELW, static_cast<WPARAM>(nItem)))));
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(ListViewSend(m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), ListViewArg(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // A value of -1 leaves the field out of the mask, so the control applies its own default and
    // does not read -1 as a width; the subitem below works the same way.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    // lpPoint receives the starting upper-left corner of the image, in view coordinates.
    HIMAGELIST h = reinterpret_cast<HIMAGELIST>(
        ListViewSend(m_hWnd, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(nItem), ListViewArg(lpPoint)));
    if (!h)
        return nullptr;
    // The control gives the new list away, so it needs an owner: Attach makes this object destroy
    // it, which a wrapper from FromHandle would not do. The caller must delete the returned
    // object.
    CImageList* list = new CImageList;
    list->Attach(h);
    return list;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // The comparison function receives the data values of two items, not their indexes, so set
    // useful item data first. dwData reaches it unchanged as the third argument.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SORTITEMS, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // Here the comparison function receives the current row indexes, so it can read cell text and
    // needs no item data.
    return static_cast<BOOL>(ListViewSend(m_hWnd, LVM_SORTITEMSEX, dwData, reinterpret_cast<LPARAM>(pfnCompare)));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // WM_DRAWITEM, sent for lists with LVS_OWNERDRAWFIXED, goes to DrawItem; other messages keep
    // the base class handling.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // The message is reported as handled even if DrawItem is not overridden, in which case the
    // rows stay unpainted.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
