/*
 * Wraps the common-controls header window by sending HDM messages to m_hWnd, with items and their
 * order kept by the control. An item's index and its display position are separate things:
 * dragging a column changes the order but not the index. Image lists pass through CImageList
 * wrappers, and owner-draw requests arrive through OnChildNotify, which routes them to the virtual
 * DrawItem.
 */
#include "CHeaderCtrl.h"

#include "AfxControlHelpers.h"
#include "CImageList.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The header class belongs to the common controls and must be registered before a window of it
    // can be created; the list-view group includes it.
    afxwin_detail::EnsureCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::Create(WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CHeaderCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID)
{
    afxwin_detail::EnsureCommonControls(ICC_LISTVIEW_CLASSES);
    return CWnd::CreateEx(dwExStyle, WC_HEADERW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_GETITEMCOUNT, 0, 0));
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    // The caller sets the mask in pHeaderItem first, as it selects which fields the control fills
    // in.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETITEMW, static_cast<WPARAM>(nPos),
                                            reinterpret_cast<LPARAM>(pHeaderItem)));
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_SETITEMW, static_cast<WPARAM>(nPos),
                                            reinterpret_cast<LPARAM>(pHeaderItem)));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    // The wrapper comes from FromHandle, so the caller must not delete it.
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(::SendMessageW(m_hWnd, HDM_GETIMAGELIST, 0, 0)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    // A null pImageList removes the current list. The return value is the list that was set
    // before, if there was one.
    HIMAGELIST h = pImageList ? pImageList->GetSafeHandle() : nullptr;
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        ::SendMessageW(m_hWnd, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(h))));
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const
{
    // iCount must cover every item, so take it from GetItemCount. Entries run left to right and
    // hold item indexes: 2, 0, 1 means item 2 is shown first.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(iCount),
                                            reinterpret_cast<LPARAM>(piArray)));
}

BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(iCount),
                                            reinterpret_cast<LPARAM>(piArray)));
}

int CHeaderCtrl::OrderToIndex(int nOrder) const
{
    // With the order 2, 0, 1, position 0 gives item 2.
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder), 0));
}

int CHeaderCtrl::SetHotDivider(CPoint pt)
{
    // TRUE makes the control read the last argument as a client-area point and pick the divider
    // from it.
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_SETHOTDIVIDER, TRUE, MAKELPARAM(pt.x, pt.y)));
}

int CHeaderCtrl::SetHotDivider(int nIndex)
{
    // FALSE makes the same message read the last argument as a divider index.
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_SETHOTDIVIDER, FALSE, nIndex));
}

int CHeaderCtrl::GetBitmapMargin() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_GETBITMAPMARGIN, 0, 0));
}

int CHeaderCtrl::SetBitmapMargin(int nWidth)
{
    // Returns the previous margin in pixels.
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_SETBITMAPMARGIN, static_cast<WPARAM>(nWidth), 0));
}

int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi)
{
    // Returns the new item's index, or -1 on failure. A position beyond the last item appends.
    return static_cast<int>(::SendMessageW(m_hWnd, HDM_INSERTITEMW, static_cast<WPARAM>(nPos),
                                           reinterpret_cast<LPARAM>(phdi)));
}

BOOL CHeaderCtrl::DeleteItem(int nPos)
{
    // Items after nPos move down by one index, so delete from the end when removing several.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(nPos), 0));
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout)
{
    // The structure carries two pointers: the rectangle available to the header, and the WINDOWPOS
    // the control fills with a suitable size and place. The window isn't moved by this call.
    return static_cast<BOOL>(
        ::SendMessageW(m_hWnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)));
}

int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
{
    // The caller supplies the point in client coordinates. The control fills in the hit flags and
    // item, and -1 means no item was hit.
    return static_cast<int>(
        ::SendMessageW(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

CImageList* CHeaderCtrl::CreateDragImage(int nIndex)
{
    HIMAGELIST h = reinterpret_cast<HIMAGELIST>(
        ::SendMessageW(m_hWnd, HDM_CREATEDRAGIMAGE, static_cast<WPARAM>(nIndex), 0));
    if (!h)
        return nullptr;
    // The caller owns the new list.
    CImageList* list = new CImageList;
    // Attaching lets the wrapper carry the new handle back to the caller.
    list->Attach(h);
    return list;
}

// Draws nothing by default; a derived class overrides it for items marked HDF_OWNERDRAW.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Messages other than WM_DRAWITEM keep the base class handling.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult is optional. TRUE there is the reply to WM_DRAWITEM, while the return value tells
    // the caller that the notification was handled.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
