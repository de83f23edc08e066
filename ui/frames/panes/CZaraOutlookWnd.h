#pragma once
// The tab window inside an outlook bar: one page shown at a time under its
// full-width page button; the buttons of the pages above it stack at the
// top, those below it at the bottom. Two optional scroll buttons sit at the
// right end of the active page's button and of the one after it.

#include <afxext.h>

#include "CZaraBaseTabWnd.h"
#include "CZaraOutlookBarToolBar.h"
#include "CZaraOutlookPopupButton.h"
#include "CZaraOutlookSrcrollButton.h"

class CZaraOutlookWnd : public CZaraBaseTabWnd {
    DECLARE_DYNCREATE(CZaraOutlookWnd)
public:
    CZaraOutlookWnd();
    ~CZaraOutlookWnd() override;

    // ---- the tab window's hooks
    BOOL IsPtInTabArea(CPoint point) const override;
    // The buttons above and below the page, in screen coordinates.
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    void SetTabsHeight() override;
    void RecalcLayout() override;
    BOOL SetActiveTab(int iTab) override;
    // A page that leaves while the page popup shows it closes the popup
    // first, which gives the page back; the page is no longer offered to a
    // popup either.
    BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE) override;
    void RemoveAllTabs() override;
    void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable; }
    void CalcRectEdit(CRect& rectEdit) override { rectEdit.DeflateRect(1, 1); }
    CWnd* FindTargetWnd(const CPoint& pt) override;
    int ResolveTabIndex(int iTab) const override { return iTab == -1 ? m_iPressed : iTab; }
    void RestoreActiveTab() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Pages came or went: every visible page may have its large button again.
    void OnChangeTabs() override { m_nMaxLargeButtons = -1; }

    // A page chosen by a click slides the old page away; off unless the
    // program turns it on.
    static BOOL s_bAnimatePageSwitch;
    // Seam for the pause between two steps of that slide.
    using AnimationPauseFn = void (*)(DWORD dwMilliseconds);
    static AnimationPauseFn s_pfnAnimationPause;

    // ---- the page-toolbar layout: large buttons above a toolbar of small
    // ones, traded against page space by a splitter
    virtual void ShowMoreButtons();
    virtual void ShowFewerButtons();
    virtual BOOL CanShowMoreButtons() const { return m_nMaxLargeButtons < m_nPossibleLargeButtons; }
    virtual BOOL CanShowFewerButtons() const { return m_nMaxLargeButtons > 0; }
    // Runs the options dialog; on OK the pages are laid out again.
    virtual void ShowOptionsDialog();
    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CZaraBaseTabWnd::Create;
    // Refills the page toolbar with the visible pages that have no large
    // button (every visible page in compact mode); page-toolbar layout only.
    void RebuildToolbar();
    CZaraOutlookBarToolBar& GetPageToolbar() { return m_wndToolBar; }
    // ---- the collapsed layout: a narrow strip with a caption button that
    // opens the active page in a popup
    // Expands a collapsed bar or collapses an expanded one through its
    // default slider; FALSE when it cannot.
    BOOL SetExpanded(BOOL bExpand);
    int GetCollapsedWidth();
    void UpdateCollapsedCaption();
    // Closes the open page popup when it shows the window (null: any page).
    void ClosePagePopupShowing(const CWnd* pPage);
    BOOL IsCollapsed() const { return m_bIsCollapsed; }
    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    void SetPopupOpen(BOOL bOpen)
    {
        m_bPopupOpen = bOpen;
        if (!bOpen)
            m_hwndPopup = nullptr;
    }
    CWnd* GetPopupPage() const { return m_pPopupPage; }
    int GetExpandedWidth() const { return m_nExpandedWidth; }
    // The width remembered, or a default for a bar that was never wide.
    int GetEffectiveExpandedWidth();
    // While held, layouts are put off and one is done when the last hold is
    // released: each layout places every page, so adding a stored list of
    // pages one layout per page grows with the square of the list.
    void HoldLayout() { ++m_nLayoutHolds; }
    void ReleaseLayout();
    int GetPopupButtonCount() const { return static_cast<int>(m_arPopupButtons.GetSize()); }
    CZaraOutlookPopupButton* GetPopupButton(int i) const { return m_arPopupButtons[i]; }
    // Made with the window (see OnCreate).
    CFont& GetVerticalFont() { return m_fontVert; }
    // Opens the active page in a popup beside the strip; TRUE when it did.
    BOOL OpenPagePopup();

    // Seam for the modal options dialog: answers its result.
    using OptionsDialogFn = INT_PTR (*)(CZaraOutlookWnd* pWnd);
    static OptionsDialogFn s_pfnRunOptionsDialog;
    // Size of a toolbar page button for an image size.
    CSize CalcButtonSize(CSize sizeImage) const;
    BOOL IsMode2003() const;
    BOOL IsCompactMode() const;
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    const CRect& GetSplitterRect() const { return m_rectSplitter; }
    int GetPossibleLargeButtons() const { return m_nPossibleLargeButtons; }
    BOOL IsTabDetachable(int iTab) const override;
    BOOL CanRestoreTabAttributes() const override { return !IsMode2003(); }
    // An outlook button dragged over a page button opens that page.
    DROPEFFECT OnDragOverTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;

    void EnableScrollButtons(BOOL bEnable = TRUE, BOOL bIsUpEnabled = TRUE, BOOL bIsDownEnabled = TRUE);
    BOOL AreScrollButtonsEnabled() const { return m_bScrollButtons; }
    CZaraOutlookSrcrollButton& GetScrollUpButton() { return m_btnUp; }
    CZaraOutlookSrcrollButton& GetScrollDownButton() { return m_btnDown; }
    const CRect& GetPageRect() const { return m_rectWndArea; }

    BOOL m_bDrawFrame;
    BOOL m_bDrawBottomLine;
    int m_nBorderSize;
    int m_nTextAlign;
    // Large page buttons of the page-toolbar layout: -1 (every visible
    // page) until a layout of that kind turns it into the visible count.
    int m_nMaxLargeButtons;
    BOOL m_bShowCaption;
    // The page toolbar's own images (empty: the tabs' images) and whether
    // its icons keep their alpha.
    CImageList m_imagesToolbar;
    CSize m_sizeToolbarImage;
    BOOL m_bToolbarAlphaIcons;
    BOOL m_bIsCollapsible;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnToolbarCommand(UINT nID);
    afx_msg void OnUpdateToolbarCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    void DoPaint(CDC* pDC);
    // The slide of a page switch: the old page and the page buttons between
    // the two pages move away in steps, the new page is shown after.
    // FALSE when the bar's handler told of the slide's end closed the window
    // (TRUE, the page left alone, when it removed the new page).
    BOOL AnimatePageSwitch(CWnd* pOldWnd, CWnd* pNewWnd, int iOldTab, int iNewTab);
    virtual void DrawPageButton(CDC* pDC, int iTab, BOOL bAllowPressed);
    // Caption, splitter and page rectangle of the page-toolbar layout.
    void LayoutPageToolbar(const CRect& rectInside, int nVisible, int nToolbarHeight);
    void RelayoutPages();
    void DrawCaption(CDC* pDC);
    BOOL ShowsPageButtons() const { return GetVisibleTabsNum() > 1 || !IsHideSingleTab(); }

    CRect m_rectWndArea;
    CRect m_rectCaption;
    CRect m_rectSplitter;
    BOOL m_bIsTracking;
    int m_nPossibleLargeButtons;
    BOOL m_bRelayoutPages;
    BOOL m_bScrollButtons;
    BOOL m_bIsPrinting;
    CZaraOutlookSrcrollButton m_btnUp;
    CZaraOutlookSrcrollButton m_btnDown;
    CZaraOutlookBarToolBar m_wndToolBar;
    BOOL m_bEnableCustomizeButton = TRUE;
    BOOL m_bRebuildingToolbar = FALSE;
    int m_nLayoutHolds = 0;
    BOOL m_bLayoutPending = FALSE;

    BOOL m_bIsCollapsed = FALSE;
    CWnd* m_pPopupPage = nullptr;
    BOOL m_bPopupOpen = FALSE;
    // The open page popup's window: it goes before this window does.
    HWND m_hwndPopup = nullptr;
    int m_nExpandedWidth = 0;
    BOOL m_bTrackingMouseLeave = FALSE;
    CFont m_fontVert;
    CString m_strMinimize = L"Minimize";
    CString m_strExpand = L"Expand";
    CArray<CZaraOutlookPopupButton*, CZaraOutlookPopupButton*> m_arPopupButtons;

    void LayoutPopupButtons();
    void RedrawPopupButton(CZaraOutlookPopupButton* pButton);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);

    // The image size of the page toolbar: its own list's, else the tabs'.
    CSize ToolbarImageSize() const;
};
