#pragma once
// A page of tool buttons with images from one strip, laid out as a list
// (one button a row, image and label) or a grid (images only, as many a row
// as fit). A click selects a button and tells the page's container: a
// toolbox (the page is one of its outlook tabs) or a toolbox on a tasks
// pane (the page is the window of a group's only task). Exactly one of the
// two links is set by whoever adds the page. The window deletes its object.

#include <afxcmn.h>
#include <afxtempl.h>

#include "CZaraControlBar.h"
#include "CZaraToolBarImages.h"

class CZaraToolBox;
class CZaraToolBoxButton;
class CZaraToolBoxEx;

class CZaraToolBoxPage : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraToolBoxPage)
public:
    enum { ModeList = 0, ModeGrid = 1 };

    CZaraToolBoxPage();
    ~CZaraToolBoxPage() override;

    // The button under a client point; -1 for none, or when the window
    // under the point is not this page.
    virtual int HitTest(CPoint point);
    // Moves the selection and tells the container; FALSE outside the buttons.
    virtual BOOL SetSelected(int nIndex);

    // Moves the selection (-1: none) without telling anyone.
    BOOL SelectButton(int nIndex);
    void HighlightButton(int nIndex);
    void RedrawButton(int nIndex);
    void ReposButtons();
    int GetRequiredHeight() const;
    // TRUE when at least one button stays visible.
    BOOL SetFilter(const CString& strFilter);
    // The pixel offset a tasks pane scrolled the page by.
    void SetScrollOffset(int nOffset);
    BOOL LoadImages(UINT uiBmpResID);
    CZaraToolBoxButton* FindButtonByID(UINT uiToolId) const;

    // ---- filling (the page's creator)
    // The page owns the button; its index.
    int AddButton(CZaraToolBoxButton* pButton);
    int GetButtonCount() const { return static_cast<int>(m_arButtons.GetSize()); }
    CZaraToolBoxButton* GetButton(int nIndex) const;
    void SetImageSize(CSize size) { m_sizeImage = size; }
    CSize GetImageSize() const { return m_sizeImage; }
    CZaraToolBarImages& GetImages() { return m_Images; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    int GetSelected() const { return m_nSelected; }
    int GetHot() const { return m_nHot; }
    void SetHot(int nHot) { m_nHot = nHot; }
    int GetScrollRows() const { return m_nScrollRows; }
    void SetScrollRows(int nRows) { m_nScrollRows = nRows; }
    int GetHiddenRows() const { return m_nHiddenRows; }
    int GetScrollOffset() const { return m_nPixelOffset; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // Cell and row sizes of the layout.
    int GetRowHeight() const;
    int GetCellWidth() const;

    // ---- overrides
    void AdjustLayout() override;
    void DoPaint(CDC* pDC) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;

    // ---- accessibility: the page is a list, its buttons list items
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    CZaraToolBox* m_pToolBox;
    CZaraToolBoxEx* m_pToolBoxEx;

protected:
    // The button of a 1-based accessible child; null when none.
    CZaraToolBoxButton* AccButton(const VARIANT& varChild) const;
    void UpdateStateImages();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcDestroy();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CArray<CZaraToolBoxButton*, CZaraToolBoxButton*> m_arButtons;
    CSize m_sizeImage;
    int m_nSelected;
    int m_nHot;
    int m_nScrollRows;           // whole rows scrolled off the top
    int m_nHiddenRows;         // rows starting at or below the bottom edge
    int m_nPixelOffset;  // pixels, from a tasks pane
    CZaraToolBarImages m_Images;
    UINT m_uiBmpResID;
    int m_nMode;
    CToolTipCtrl* m_pToolTip;
    // The face colour the strip's light and shadow images were made for.
    COLORREF m_clrImagesFace;
};
