/*
 * Wraps a Win32 tree view by turning method calls into TVM_ messages sent to m_hWnd. The tree's
 * items, colours and selection live in the control; the methods here keep no copy, so a getter
 * asks the window again on each call. Arguments are packed through TreeSend, TreeItem and TreeArg,
 * and the narrow item setters funnel into the eight-argument SetItem, which fills a TVITEMW whose
 * mask says which fields count. Navigation funnels into GetNextItem, selection into Select, and
 * the InsertItem overloads into the one taking a TVINSERTSTRUCT. The window must exist, through
 * Create or CreateEx, before the other calls can have an effect.
 */
#include "CTreeCtrl.h"

#include "AfxControlHelpers.h"
#include "CEdit.h"
#include "CImageList.h"
#include "CToolTipCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
// Sends through the W entry point, matching the W messages and TVITEMW structures used below. It
// is synchronous, so pointers to stack structures passed in l stay valid for the whole call.
inline LRESULT TreeSend(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendMessageW(h, msg, w, l);
}
inline HTREEITEM TreeItem(LRESULT r)
{
    return reinterpret_cast<HTREEITEM>(r);
}
// Takes const void* so that handles, structures and the TVI_ROOT constant pass through one cast.
// It also drops const, so the message decides whether the target gets written.
inline LPARAM TreeArg(const void* p)
{
    return reinterpret_cast<LPARAM>(p);
}
} // namespace

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The tree view window class has to be registered before a window of that class can be
    // created, so this comes first; CreateEx keeps the same order.
    afxwin_detail::EnsureCommonControls(ICC_TREEVIEW_CLASSES);
    return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_TREEVIEW_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(TreeSend(m_hWnd, TVM_GETCOUNT)); }
UINT CTreeCtrl::GetIndent() const { return static_cast<UINT>(TreeSend(m_hWnd, TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { TreeSend(m_hWnd, TVM_SETINDENT, nIndent); }

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        TreeSend(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageList))));
}

// A null pImageList sends a null handle, which removes the list of that type. The result stands
// for the list that was set before. The tree does not destroy an image list assigned to it, so its
// owner must keep it alive while the tree uses it.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST h = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        TreeSend(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), TreeArg(h))));
}

// Base of the navigation getters below. nCode names the relation; for those that start from no
// item, such as TVGN_ROOT or TVGN_CARET, the getters pass null as hItem. A null result means that
// there is no such item.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return TreeItem(TreeSend(m_hWnd, TVM_GETNEXTITEM, nCode, TreeArg(hItem)));
}

// Reads the cChildren field instead of looking for a first child. An item inserted with cChildren
// set to 1 but not yet filled therefore answers TRUE while GetChildItem still gives null. A failed
// read answers FALSE.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    return GetItem(&item) && item.cChildren != 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_GETITEMW, 0, TreeArg(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_SETITEMW, 0, TreeArg(pItem))); }

// Only the fields selected by nMask are applied, which is why the wrappers below can pass zeros
// and null for the rest without erasing anything. A caller that sets a value but leaves out its
// mask bit changes nothing.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage,
                        int nSelectedImage, UINT nState, UINT nStateMask, LPARAM lParam)
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = nMask;
    // TVITEMW has one non-const text pointer for reading and writing; in a set request the control
    // only reads from it, so casting away const is harmless here.
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    return static_cast<UINT>(TreeSend(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
}

// Changes just the bits in nStateMask. For example, nState 0 with mask TVIS_BOLD turns bold off
// and leaves selection and expansion alone.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

// Both outputs are written together after a successful read; on FALSE they keep the caller's
// values.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

// FetchGrowingText supplies the buffer and its capacity, and the lambda makes one attempt to read
// the text, returning its length without the terminator. A failed read returns 0, the same as an
// empty label.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    return afxwin_detail::FetchGrowingText([&](LPWSTR buf, int cap) {
        // The structure is built anew on each attempt because the control may have redirected
        // pszText, and buf and cap can differ between attempts.
        TVITEMW item = {};
        item.hItem = hItem;
        item.mask = TVIF_TEXT;
        item.pszText = buf;
        item.cchTextMax = cap;
        if (!GetItem(&item))
            return 0;
        // The control may hand back its own buffer instead of filling ours.
        if (item.pszText != buf)
            lstrcpynW(buf, item.pszText, cap);
        // Measured after the possible copy above, which cuts the text to cap - 1 characters, so
        // the length describes what is really in buf.
        return lstrlenW(buf);
    });
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

// Returns 0 both when the read fails and when the stored value is 0; callers that need to tell
// these apart must use GetItem.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMW item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

// With bTextOnly TRUE the rectangle covers the label, otherwise the whole row. FALSE comes back
// for an item that is not visible, such as one under a collapsed parent; lpRect then holds no
// usable rectangle, since its start was overwritten with the handle.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (!lpRect)
        return FALSE;
    // The item handle travels in the rectangle's first bytes.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return static_cast<BOOL>(TreeSend(m_hWnd, TVM_GETITEMRECT, bTextOnly, TreeArg(lpRect)));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(TreeSend(m_hWnd, TVM_GETEDITCONTROL))));
}

UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(TreeSend(m_hWnd, TVM_GETVISIBLECOUNT)); }

CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(TreeSend(m_hWnd, TVM_GETTOOLTIPS))));
}

// A null pWndTip sends a null window handle, which leaves the tree without a tooltip control. The
// result stands for the tooltip used before.
CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    HWND h = pWndTip ? pWndTip->GetSafeHwnd() : nullptr;
    return static_cast<CToolTipCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(
        TreeSend(m_hWnd, TVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(h)))));
}

// A result of 0xFFFFFFFF, which is -1 as a COLORREF, means that the tree uses the system window
// colour and is not a colour to paint with.
COLORREF CTreeCtrl::GetBkColor() const { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_GETBKCOLOR)); }
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(clr))); }
SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(TreeSend(m_hWnd, TVM_GETITEMHEIGHT)); }
// Sign extension in the cast keeps -1 intact, the value that restores the default height. Without
// TVS_NONEVENHEIGHT the control rounds odd heights down, so 21 becomes 20. The old height is
// returned.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) { return static_cast<SHORT>(TreeSend(m_hWnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(cyHeight))); }
COLORREF CTreeCtrl::GetTextColor() const { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_GETTEXTCOLOR)); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr))); }
COLORREF CTreeCtrl::GetLineColor() const { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_GETLINECOLOR)); }
COLORREF CTreeCtrl::SetLineColor(COLORREF clrNew) { return static_cast<COLORREF>(TreeSend(m_hWnd, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(clrNew))); }

// The check box is a state image whose index sits in bits 12 to 15. Checked is image 2: 0x2000 >>
// 12 gives 2 and TRUE. Unchecked is image 1 (0x1000), and an item without a state image gives 0,
// so both answer FALSE.
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    UINT state = GetItemState(hItem, TVIS_STATEIMAGEMASK);
    return (state >> 12) == 2;
}

// INDEXTOSTATEIMAGEMASK shifts the index left by 12, so TRUE writes 0x2000 and FALSE writes
// 0x1000, the values GetCheck decodes. Index 0 would remove the box instead of clearing it.
BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// A null hItem removes the insertion mark.
BOOL CTreeCtrl::SetInsertMark(HTREEITEM hItem, BOOL fAfter)
{
    return static_cast<BOOL>(TreeSend(m_hWnd, TVM_SETINSERTMARK, fAfter, TreeArg(hItem)));
}

DWORD CTreeCtrl::GetExtendedStyle() const { return static_cast<DWORD>(TreeSend(m_hWnd, TVM_GETEXTENDEDSTYLE)); }

// Styles outside dwExMask keep their current setting, so a single style can be switched without
// reading the others first.
DWORD CTreeCtrl::SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles)
{
    return static_cast<DWORD>(TreeSend(m_hWnd, TVM_SETEXTENDEDSTYLE, dwExMask, static_cast<LPARAM>(dwExStyles)));
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return TreeItem(TreeSend(m_hWnd, TVM_INSERTITEMW, 0, TreeArg(lpInsertStruct)));
}

// As with SetItem, nMask decides which values the new item takes. hParent and hInsertAfter lie
// outside the item part and apply whatever the mask is. Null is returned when the insertion fails.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage,
                                UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPWSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

// TVIF_TEXT alone is set, so the zeros for images, state and data are ignored and the item gets
// the control's defaults.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage,
                                HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage,
                      nSelectedImage, 0, 0, 0, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_DELETEITEM, 0, TreeArg(hItem))); }
// Deleting an item takes its descendants with it, so naming TVI_ROOT in the same message as
// DeleteItem empties the tree.
BOOL CTreeCtrl::DeleteAllItems() { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_DELETEITEM, 0, TreeArg(TVI_ROOT))); }
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_EXPAND, nCode, TreeArg(hItem))); }
// nCode decides what selecting means: the caret item, the drop highlight or the first visible row.
// A null hItem with TVGN_CARET or TVGN_DROPHILITE clears that mark.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_SELECTITEM, nCode, TreeArg(hItem))); }
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }

// The tree must have the keyboard focus before this message is sent, otherwise editing does not
// start.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(TreeSend(m_hWnd, TVM_EDITLABELW, 0, TreeArg(hItem)))));
}

// TRUE discards the typed text, FALSE keeps it as the edit's result.
BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    return static_cast<BOOL>(TreeSend(m_hWnd, TVM_ENDEDITLABELNOW, fCancelWithoutSave));
}

// pt is in the tree's client coordinates. The flags tell which part was hit, such as the icon,
// label or expand button, and are stored even when no item is found and the result is null.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM h = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return h;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    return TreeItem(TreeSend(m_hWnd, TVM_HITTEST, 0, TreeArg(pHitTestInfo)));
}

// The control creates a new image list for this call. The handle is checked before the wrapper is
// allocated, so a failure leaves nothing to free; on success Attach ties the handle to the wrapper
// given to the caller.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    HIMAGELIST h = reinterpret_cast<HIMAGELIST>(TreeSend(m_hWnd, TVM_CREATEDRAGIMAGE, 0, TreeArg(hItem)));
    if (!h)
        return nullptr;
    CImageList* list = new CImageList;
    list->Attach(h);
    return list;
}

// The zero wParam limits sorting to the direct children of hItem; deeper levels keep their order.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_SORTCHILDREN, 0, TreeArg(hItem))); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_ENSUREVISIBLE, 0, TreeArg(hItem))); }
// The parent whose children are sorted is named inside pSort, together with the comparison
// function, which receives the lParam values of two items. Items therefore need meaningful item
// data before this call.
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) { return static_cast<BOOL>(TreeSend(m_hWnd, TVM_SORTCHILDRENCB, 0, TreeArg(pSort))); }
