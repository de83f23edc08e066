/*
 * Declares the wrapper for a header window, the row of column titles that CListCtrl hands out from
 * GetHeaderCtrl and counts to size its column order array. Items are addressed by index, while the
 * order functions deal with their left-to-right place; the two differ once columns have been
 * rearranged.
 */
#pragma once
// Header control (WC_HEADER).
#include "CWnd.h"

class CImageList;

class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl();
    ~CHeaderCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                          UINT nID);

    int GetItemCount() const;
    // The mask in pHeaderItem names the fields wanted, so set it before the call.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetOrderArray(LPINT piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);
    int OrderToIndex(int nOrder) const;
    int SetHotDivider(CPoint pt);
    int SetHotDivider(int nIndex);
    int GetBitmapMargin() const;
    int SetBitmapMargin(int nWidth);

    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
    CImageList* CreateDragImage(int nIndex);

    // Owner-drawn items (HDF_OWNERDRAW).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
