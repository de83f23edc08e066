#pragma once
// The library's combo box: a standard "ComboBox" painted in the current
// look in visual-manager or glass mode, with a flat drop button, a prompt or
// notice while nothing is entered, per-item image, indent and separator,
// item drawing through the look, its edit part as a CZaraEdit and a themed
// drop-down list.

#include "afxwin.h"
#include "CZaraDropDownListBox.h"
#include "CZaraEdit.h"
#include "CZaraToolBarImages.h"

#include <commctrl.h>

struct CZaraComboBoxItemData {
    int m_nImage = -1;
    int m_nIndent = 0;
    BOOL m_bSeparator = FALSE;
};

class CZaraComboBox : public CComboBox {
    DECLARE_DYNAMIC(CZaraComboBox)
public:
    // Posted to redraw the combo in its parent (wParam: also the combo).
    enum { WM_ZARA_COMBO_REDRAW = WM_USER + 1001 };

    CZaraComboBox();
    ~CZaraComboBox() override;

    virtual BOOL HasThemedDropDownList();
    virtual int GetDropDownItemHeight();
    virtual void OnDraw(CDC* pDC, BOOL bDrawPrompt);
    virtual COLORREF OnFillItem(CDC* pDC, int nIndex, CRect rect, BOOL bFocused, BOOL bSelected);
    virtual int FindAutoCompleteItem(const CString& strTyped, CString& strFound);
    virtual CSize GetItemExtent(CDC* pDC, int nIndex);
    virtual CZaraEdit& GetEditCtrl() { return m_wndEdit; }
    virtual void UpdateItemHeight();
    virtual CSize GetItemImageSize();

    void CalcItemHeight();
    void SubclassEditCtrl();
    // FALSE: the combo is gone (the owner's measuring deleted it).
    BOOL SubclassDropDownList();
    void SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt = (COLORREF)-1, BOOL bRedraw = TRUE);
    void SetNotice(LPCTSTR lpszNotice, COLORREF clrNotice = (COLORREF)-1, BOOL bRedraw = TRUE);
    // The item's record, made on demand; null for an index outside the list.
    CZaraComboBoxItemData* GetItemRecord(int nIndex, BOOL bCreate = FALSE);
    int GetItemImage(int nIndex) const;
    int GetItemIndent(int nIndex) const;
    BOOL IsItemSeparator(int nIndex) const;
    // The line along the top of an item marked as a separator.
    void DrawItemSeparator(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nIndex);
    int GetItemDataCount() const { return (int)m_arItemData.GetSize(); }
    void SetItemSpacing(int nSpacing) { m_nItemSpacing = nSpacing; }
    int GetItemSpacing() const { return m_nItemSpacing; }
    int GetItemHeight() const { return m_nItemHeight; }
    void SetItemImages(HIMAGELIST hImageList, int nImageMargin = 0);
    // Item images from a copy of a library strip; they are drawn while no
    // image list is set, so this drops the image list.
    BOOL SetItemImages(CZaraToolBarImages& images, int nImageMargin = 0);
    CRect GetDropButtonRect() const { return m_rectDropButton; }
    BOOL IsButtonHighlighted() const { return m_bButtonHighlighted; }
    BOOL IsDroppedDown() const { return m_bDroppedDown; }
    // The drop button is on the left with WS_EX_RIGHT or WS_EX_LEFTSCROLLBAR.
    BOOL IsButtonOnLeft() const;
    CZaraDropDownListBox& GetDropDownList() { return m_wndDropDownList; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Toolbar mode: the box works as a toolbar's (a lower drop-down item
    // height, its own selection-field height kept), whatever its parent.
    // A toolbar button sets it before it creates the box.
    BOOL IsOnToolBar() const;

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bToolBarMode;
    BOOL m_bAutoComplete;
    // Set by the dropped list while it has an item drawn here.
    BOOL m_bDrawingForList;

protected:
    void PreSubclassWindow() override;
    void SetUp();
    // The prompt is drawn here (not through an edit part).
    BOOL IsPromptDrawn();
    void FullRedraw();
    void ReleaseHover();
    COLORREF PromptColor(COLORREF clr);
    void DrawLabel(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, COLORREF clrText);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRedrawInParent(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg BOOL OnEditUpdate();
    afx_msg BOOL OnSelChange();
    DECLARE_MESSAGE_MAP()

    CZaraEdit m_wndEdit;
    CZaraDropDownListBox m_wndDropDownList;
    BOOL m_bDroppedDown;
    CRect m_rectDropButton;
    BOOL m_bButtonHighlighted;
    BOOL m_bHoverCapture;
    CString m_strPrompt;
    COLORREF m_clrPrompt;
    CString m_strNotice;
    COLORREF m_clrNotice;
    BOOL m_bPrintingThrough;
    int m_nItemHeight;
    int m_nItemSpacing;
    int m_nTextMargin;
    HIMAGELIST m_hImageList;
    CZaraToolBarImages m_ItemImages;
    int m_nImageWidth;
    int m_nImageHeight;
    int m_nImageMargin;
    CArray<CZaraComboBoxItemData*, CZaraComboBoxItemData*> m_arItemData;
};
