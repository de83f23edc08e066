#pragma once
// The library's list box. With an owner-draw style it paints itself through
// the current look and adds per-item images, icons, a disabled state, group
// captions and separators, pins at the right edge, check boxes (for the
// check list box), colour boxes, two-part items with a description,
// tooltips, hot tracking and accessibility children for items and pins.
// Each item's data is a CZaraListBoxItemInfo the list owns; LB_GETITEMDATA
// and LB_SETITEMDATA reach the caller's data inside it. Without an
// owner-draw style it is the plain list box.

#include "afxwin.h"
#include "CZaraGlobalUtils.h"
#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraListBoxItemInfo.h"
#include "CZaraToolBarImages.h"

#include <afxtempl.h>

// Sent to the owner when a pin is clicked: wParam the control id, lParam
// the item index.
extern const UINT ZARA_ON_CLICK_LISTBOX_PIN;

class CZaraListBox : public TZaraInternalScrollBarWrapperWnd<CListBox> {
    DECLARE_DYNAMIC(CZaraListBox)
public:
    CZaraListBox();
    ~CZaraListBox() override;

    // ---- items
    // A caption item; empty text (or null) makes a separator. Nothing in a
    // multicolumn list.
    void AddCaption(LPCWSTR lpszCaption);
    void AddSeparator() { AddCaption(nullptr); }
    BOOL IsCaptionItem(int nIndex) const;
    BOOL IsSeparatorItem(int nIndex) const;

    // FALSE, leaving the list without images, for a handle that is no image list.
    BOOL SetImageList(HIMAGELIST hImageList, int nVertMargin = 0);
    CZaraToolBarImages& GetItemImages() { return m_ItemImages; }
    void SetItemImage(int nIndex, int nImage);
    int GetItemImage(int nIndex) const;
    // A copy of the icon is kept; null removes it.
    void SetItemIcon(int nIndex, HICON hIcon);
    HICON GetItemIcon(int nIndex) const;
    void SetItemDescription(int nIndex, const CString& strDescription);
    CString GetItemDescription(int nIndex) const;
    void SetItemColor(int nIndex, COLORREF clr);
    COLORREF GetItemColor(int nIndex) const;
    void SetItemIndent(int nIndex, int nIndent);
    int GetItemIndent(int nIndex) const;
    void SetItemToolTip(int nIndex, LPCWSTR lpszToolTip, LPCWSTR lpszDescription = nullptr);
    LPCWSTR GetItemToolTip(int nIndex) const;
    LPCWSTR GetItemToolTipDescription(int nIndex) const;

    void EnablePins(BOOL bEnable = TRUE);
    BOOL HasPins() const { return m_bHasPins; }
    void SetItemPinned(int nIndex, BOOL bSet = TRUE, BOOL bRedraw = FALSE);
    BOOL IsItemPinned(int nIndex) const;
    void ResetPins();
    void EnableItem(int nIndex, BOOL bEnable = TRUE, BOOL bRedraw = FALSE);
    BOOL IsItemEnabled(int nIndex) const;

    // Two-part items: bold text, the description on lines below.
    void SetDescriptions(BOOL bSet, int nLines = 1)
    {
        m_bHasDescriptions = bSet;
        m_nDescrRows = bSet ? nLines : 0;
    }
    void EnableColorBoxes(BOOL bEnable = TRUE, int nWidth = 0)
    {
        m_bHasColorBoxes = bEnable;
        m_nColorBoxWidth = nWidth;
    }
    void SetTallItems(BOOL bSet) { m_bTallItems = bSet; }
    void SetExtraItemHeight(int nHeight) { m_nExtraItemHeight = nHeight; }
    void EnableHotTracking(BOOL bEnable) { m_bHotTracking = bEnable; }
    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    int GetHotItem() const { return m_nHighlightedItem; }
    BOOL IsHotOnPin() const { return m_bIsPinHighlighted; }
    BOOL IsHotOnCheck() const { return m_bIsCheckHighlighted; }

    // The item record, or null (plain list, no record, no such item).
    CZaraListBoxItemInfo* GetItemInfo(int nIndex) const;
    CZaraListBoxItemInfo* GetOrCreateItemInfo(int nIndex);

    // The item under a client point, -1 for none or a caption; on a pin or
    // a check box of an enabled item the outs say so.
    int HitTest(CPoint pt, BOOL* pbPin = nullptr, BOOL* pbCheck = nullptr);
    // The check box part of an item rectangle.
    CRect GetCheckBoxRect(const CRect& rectItem) const;
    int GetTextHeight();
    void RebuildToolTips();
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    void DoPaint(CDC* pDC);

    // A backstage page list lets its parent paint what lies under it first,
    // when the parent is a property sheet; the dialogs fill this in.
    static void (*s_pfnDrawPageListBackground)(CDC* pDC, CZaraListBox* pList);

    // ---- overridables
    virtual BOOL IsBackstagePageList() const { return m_bIsBackstageMode && m_bTallItems; }
    virtual BOOL IsSelectionQuery() const { return FALSE; }
    virtual int GetCheck(int /*nIndex*/) const { return 0; }
    virtual BOOL IsCheckEnabled(int /*nIndex*/) const { return TRUE; }
    virtual BOOL IsRadioItem(int /*nIndex*/) const { return FALSE; }
    virtual int GetColorBoxWidth() const;
    virtual void OnClickPin(int nIndex);
    virtual void OnClickItem(int /*nIndex*/) {}
    virtual BOOL OnEnterKey() { return FALSE; }
    virtual int GetItemHeight();
    virtual void OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText);
    virtual COLORREF OnFillSelectedItem(CDC* pDC, int nIndex, CRect rect, BOOL bIsHot, BOOL bIsSelected,
                                        BOOL& bFocusDrawn);
    virtual void OnDrawItem(CDC* pDC, CRect rect, int nIndex);
    virtual int OnDrawItemText(CDC* pDC, int nItemLeft, CRect rect, int nIndex, const CString& strText,
                               UINT nFormat);
    virtual int OnDrawItemDescription(CDC* pDC, CRect rect, int nIndex, const CString& strText, UINT nFormat);
    virtual void OnDrawItemColorBox(CDC* pDC, CRect rect, int nIndex, COLORREF clr);
    virtual COLORREF GetCaptionTextColor(int nIndex);

    void DrawItem(LPDRAWITEMSTRUCT) override {}
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DeleteItem(LPDELETEITEMSTRUCT lpDIS) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsInternalScrollBarThemed() override;

    // ---- accessibility
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

    // What an accessibility child id stands for.
    enum AccKind { ACC_NONE, ACC_ITEM, ACC_PIN, ACC_CAPTION, ACC_SEPARATOR };
    AccKind AccChild(long nChildId, int& nIndex) const;

protected:
    // DPI-scaled spacing of item parts and of the pin area.
    static int ScaledMargin() { return DpiScaleValue(4); }
    static int ScaledPinGap() { return DpiScaleValue(10); }
    BOOL IsOwnerDraw() const;
    BOOL HasStringsFixed() const;
    void SetSystemItemHeight(int nHeight);
    void RedrawNow();
    void InvalidateItem(int nIndex);
    // Repaints the item's rectangle at once.
    void RedrawItem(int nIndex);
    CZaraListBoxItemInfo* RawInfo(int nIndex) const;
    void ApplyFont(HFONT hFont);
    void DeleteDerivedFonts();
    void UpdateStyles();
    CSize GetItemImageSize(int nIndex) const;
    int GetPinAreaWidth() const;
    CFont* GetBoldFont();
    CFont* GetCaptionFont();
    void DrawCaptionSeparator(CDC* pDC, const CRect& rect, int y);
    void DrawItemCheck(CDC* pDC, const CRect& rect, int nIndex);

    void PreSubclassWindow() override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInsertString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetItemData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResetContent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnSelChange();
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    LRESULT AddOrInsert(UINT message, WPARAM wParam, LPARAM lParam);
    // Moves every caption index from nFirst on by nDelta.
    void MoveCaptionsFrom(int nFirst, int nDelta);

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    int m_nHighlightedItem;
    BOOL m_bHotTracking;
    int m_nExtraItemHeight;
    int m_nClickedItem;
    BOOL m_bTracked;
    HIMAGELIST m_hImageList;
    CZaraToolBarImages m_ItemImages;
    CZaraToolBarImages m_ImagesGray;
    CSize m_sizeImage;
    int m_nIconCount;
    BOOL m_bIsBackstageMode;
    BOOL m_bTallItems;
    BOOL m_bIsPinHighlighted;
    BOOL m_bHasPins;
    BOOL m_bIsCheckHighlighted;
    BOOL m_bHasCheckBoxes;
    BOOL m_bHasDescriptions;
    BOOL m_bHasColorBoxes;
    int m_nColorBoxWidth;
    int m_nDescrRows;
    HFONT m_hFont;
    CFont m_fontBold;
    CFont m_fontCaption;
    int m_nTextHeight;
    int m_nLookExtraHeight;
    BOOL m_bIsAddingCaption;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bToolTipsDirty;
    int m_nLastScrollPos;
    CList<int, int> m_lstCaptionIndexes;
    CArray<int, int> m_arTabStops;
    BOOL m_bMultiColumn;
};
