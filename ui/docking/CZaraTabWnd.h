/*
 * Declares a tab window as one class whose look is chosen by a set of BOOL flags rather than by a
 * subclass per style. The style predicates test those flags, while layout results such as areas,
 * offsets and strip widths are kept in fields. The inline getters and the hit test read these
 * fields without recomputing, so their answers are only as fresh as the last layout. Construction
 * and window creation are separate steps: buttons, scroll bar and resize marker hang off raw
 * pointers, and an object without its window may not have them yet. Several inline setters only
 * store a value, and the change shows after a later layout or repaint.
 */
#pragma once
// The concrete tab control: a strip of tabs along the top or bottom edge in
// one of eleven styles, with scroll, menu and close buttons, close buttons
// on tabs, an optional shared horizontal scroll bar and a resizable edge;
// the active tab's window fills the rest. The current look draws every
// element; this window works out the rectangles, colours and fonts.

#include "CZaraAnimationManager.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraGlobalUtils.h"

#include <climits>

// A forward declaration is enough here because the class holds only a pointer to it. Code that
// creates or deletes the marker needs the full definition, or its destructor would not run.
class CZaraSDPlaceMarkerWnd;

// The animation base slides the active-tab marker of the divider and
// underline styles.
class CZaraTabWnd : public CZaraBaseTabWnd, public CZaraAnimationManager {
    // Lets MFC create the object from its runtime class, which needs the default constructor
    // below; such an object has no window until Create succeeds. The window base must stay first
    // in the list of bases, because MFC message maps rely on that order.
    DECLARE_DYNCREATE(CZaraTabWnd)
public:
    // The functions take these values as plain int, so the compiler does not stop a number outside
    // 0 to 10. This class has no field for the number itself: the style lives on as the look flags
    // further down.
    enum Style {
        STYLE_3D = 0,
        STYLE_FLAT = 1,
        STYLE_FLAT_SHARED_HORZ_SCROLL = 2,
        STYLE_3D_SCROLLED = 3,
        STYLE_3D_ONENOTE = 4,
        STYLE_3D_VS2005 = 5,
        STYLE_3D_ROUNDED = 6,
        STYLE_3D_ROUNDED_SCROLL = 7,
        STYLE_DIVIDER = 8,
        STYLE_BUTTONS = 9,
        STYLE_UNDERLINE = 10
    };
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CZaraTabWnd();
    ~CZaraTabWnd() override;

    BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int location = LOCATION_BOTTOM,
                BOOL bCloseBtn = FALSE);
    BOOL SetTabStyle(int nStyle, BOOL bRecreateButtons = TRUE);
    void HideNoTabs(BOOL bHide = TRUE);
    void SetActiveTabBoldFont(BOOL bIsBold = TRUE);
    // Only stores the flag. Unlike SetDrawFrame it has no repaint argument, so the caller must
    // bring about the layout or repaint that makes the change visible.
    void SetFrame3D(BOOL b3D) { m_bFrame3D = b3D; }
    // The height of an extra strip under the tabs; none of the tab styles
    // here has one, so 0 unless a derived tab window adds it.
    virtual int GetExtraAreaHeight() const { return 0; }
    BOOL IsFrame3D() const { return m_bFrame3D; }
    void SetDrawFrame(BOOL bDraw = TRUE, BOOL bRepaint = TRUE);
    void EnableTabDocumentsMenu(BOOL bEnable = TRUE, int nGlyph = 0);
    void EnableActiveTabCloseButton(BOOL bEnable = TRUE);
    void SetTabCloseButtonMode(int nMode);
    void SetResizeMode(int nMode);
    void ShowButtons(BOOL bShow);
    void SetGroupFocused(BOOL bFocused);
    // Stores the limit without touching the tabs; widths already worked out stay as they are until
    // the next layout.
    void SetMaxTabWidth(int nWidth) { m_nMaxTabWidth = nWidth; }
    // The text is copied into a CString, so the caller's buffer may go away afterwards. A null
    // pointer gives an empty label.
    void SetNewTabLabel(LPCTSTR lpszLabel) { m_strNewTabLabel = lpszLabel; }
    int GetCloseButtonMode() const { return m_nCloseButtonMode; }
    int GetResizeMode() const { return m_nResizeMode; }
    BOOL IsTabDocumentsMenu() const { return m_bTabDocumentsMenu; }
    BOOL HasHiddenTabs() const { return m_bHiddenTabs; }
    // This and the two getters below return references to the live fields, not snapshots. A caller
    // that needs the old rectangle across a layout must copy it first.
    const CRect& GetWndArea() const { return m_rectWndArea; }
    const CRect& GetResizeRect() const { return m_rectResize; }
    const CRect& GetScrollSplitterRect() const { return m_rectScrollSplitter; }
    int GetTabsOffset() const { return m_nTabsHorzOffset; }
    int GetTabsOffsetMax() const { return m_nTabsHorzOffsetMax; }
    int GetTabsTotalWidth() const { return m_nTabsTotalWidth; }
    int GetFirstVisibleTabNum() const { return m_nFirstVisibleTab; }
    BOOL HasScrollButtons() const { return m_bScrollButtons; }
    // The width of the button strip beside the tabs (0 while hidden).
    int GetButtonsStripWidth() const { return m_nButtonsStripWidth; }
    BOOL IsSharedScrollBar() const { return m_bSharedScrollBar; }
    // The five button getters dereference their pointers without a test, so they may be called
    // only once the buttons exist. GetSharedScrollBar hands out the pointer itself, which callers
    // should test, since the bar belongs to style 2 alone.
    CButton& GetScrollLeftButton() { return *m_pBtnScrollLeft; }
    CButton& GetScrollRightButton() { return *m_pBtnScrollRight; }
    CButton& GetScrollFirstButton() { return *m_pBtnScrollFirst; }
    CButton& GetScrollLastButton() { return *m_pBtnScrollLast; }
    CButton& GetCloseButton() { return *m_pBtnClose; }
    CScrollBar* GetSharedScrollBar() { return m_pScrollBar; }
    int GetMarkerSize();
    int GetMarkerPos() const { return m_nMarkerPos; }
    void ActivateMDITab(int nTab = -1);
    BOOL SyncScrollBar(SCROLLINFO* pScrollInfo = nullptr);
    void HideChildScrollBar();
    void StopResize(BOOL bCancel);
    void UpdateButtonImages();
    void UpdateButtonsState();
    void PositionButtons(int x, int y, int cx, int cy, BOOL bHidden);
    void SetTabCloseButtonRect(int iTab);
    BOOL HasLabelToolRect(CZaraTabInfo* pTab) const;
    void UpdateScrollRepeat(BOOL bCreating);
    void UpdateTabToolTipRect(CZaraTabInfo* pTab, BOOL bShow);
    static HICON GetTabsMenuIcon(UINT uiCmdId);
    // The margins of a tab's image and label, scaled for the display.
    static int GetImageMargin() { return DpiScaleValue(4); }
    static int GetTextMargin() { return DpiScaleValue(4); }


    // ---- overrides of the collection
    void OnRTLChanged(BOOL bIsRTL) override;
    // PtInRect counts the left and top edges as inside but not the right and bottom ones. With an
    // area of (0, 0, 200, 24) the point (199, 23) is in and (200, 10) is out. An empty area
    // contains no point.
    BOOL IsPtInTabArea(CPoint point) const override { return m_rectTabsArea.PtInRect(point); }
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL SetImageList(HIMAGELIST hImageList) override;
    BOOL SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp) override;
    void SetTabsHeight() override;
    int GetTabsHeight() const override;
    void GetTabsRect(CRect& rect) const override { rect = m_rectTabsArea; }
    void RecalcLayout() override;
    void EnableNewTab(BOOL bEnable = TRUE) override;
    BOOL IsNewTabEnabled() const override { return m_bNewTab; }
    // Changes only the inherited flag; an edit already in progress is not ended by this call.
    void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable; }
    void CalcRectEdit(CRect& rectEdit) override;
    BOOL SetActiveTab(int iTab) override;
    int GetTabFromPoint(CPoint& pt) const override;
    BOOL EnsureVisible(int iTab) override;
    CWnd* FindTargetWnd(const CPoint& pt) override;
    void SwapTabs(int nFisrtTabID, int nSecondTabID) override;
    void MoveTab(int nSource, int nDest) override;
    BOOL IsActiveInGroup() const override { return m_bIsActiveInGroup; }
    // Whether the tab window belongs to the client area holding the focus;
    // turned off, its tab selection goes too. Repaints.
    void SetActiveState(BOOL bActive);
    // Kept apart from IsActiveInGroup: the two read different fields, so either can be TRUE while
    // the other is FALSE.
    BOOL IsGroupFocused() const override { return m_bGroupFocused; }
    BOOL IsFlatTab() const override { return m_bFlat; }
    BOOL IsNotebookStyle() const override { return m_bNotebook; }
    // There is no flag for the 3D look; it is what remains when all seven look flags are clear. A
    // new look flag must be added to this test, or its style would also count as 3D. The shared
    // scroll bar and scroll button flags are left out because they do not describe the look.
    BOOL Is3DStyle() const override
    {
        return !m_bFlat && !m_bNotebook && !m_bVS2005 && !m_bLeftRightRounded && !m_bDivider && !m_bButtons &&
               !m_bUnderline;
    }
    BOOL IsVS2005Style() const override { return m_bVS2005; }
    BOOL IsLeftRightRounded() const override { return m_bLeftRightRounded; }
    BOOL IsDividerStyle() const override { return m_bDivider; }
    BOOL IsButtonStyle() const override { return m_bButtons; }
    BOOL IsUnderlineStyle() const override { return m_bUnderline; }
    // Mode 1 satisfies both this test and the next, mode 0 neither, and any other mode, such as 2,
    // only the next one. The button style makes both FALSE but leaves the stored mode alone, so
    // GetCloseButtonMode still returns it and it counts again once the style changes.
    BOOL IsActiveTabCloseButton() const override { return m_nCloseButtonMode == 1 && !m_bButtons; }
    BOOL IsTabCloseButton() const override { return m_nCloseButtonMode != 0 && !m_bButtons; }
    BOOL IsDrawFrame() const override { return m_bDrawFrame; }
    int GetFirstDisplayedTab() const override;
    void HideSingleTab(BOOL bHide = TRUE) override;
    BOOL IsMDITabGroup() const override;
    void OnHighlightedTabChanged(int nPrevHot) override;
    void StopTabAnimation(int iTab, BOOL bRedraw = TRUE) override;
    DROPEFFECT OnDragEnterTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOverTab(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void CleanUp() override;
    CFont* GetTabFont() override;
    void SetActiveTabColor(COLORREF clr) override;

    // ---- operations of the tab window
    virtual void Draw(CDC* pDC);
    virtual void AdjustTabs();
    virtual void AdjustTabsScroll();
    virtual void AdjustScrollBar();
    virtual int GetButtonState(CWnd* pButton);
    // Answers TRUE unless overridden. As a virtual it takes a slot in the function table, so
    // removing or moving it means rebuilding every module that uses this class.
    virtual BOOL Reserved() { return TRUE; }
    virtual void ShowTabsMenu(int x, int y);
    virtual void DrawTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive);
    virtual void DrawFlatTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive);
    virtual void DrawButtonTab(CDC* pDC, CZaraTabInfo* pTab, BOOL bActive);
    virtual void ShowResizeMarker(const CRect& rect, const CRect& rectPrev);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Seam for the menu of tabs: returns the chosen command (0 none).
    using TrackMenuFn = UINT (*)(CZaraTabWnd* pTabWnd, HMENU hMenu, int x, int y);
    // One pointer shared by all tab windows, not one per window. Code that replaces it for a while
    // must put the old value back.
    static TrackMenuFn s_pfnTrackTabsMenu;

    // Set directly by the owners that serve MDI tab groups.
    BOOL m_bCloseButton;
    // Writing a public field runs no code, so an owner that changes one on a visible window must
    // follow up with a layout or repaint itself.
    BOOL m_bTabHeightButtons;
    BOOL m_bDrawScrolledOutTabs;
    BOOL m_bAutoSizeWindow;
    BOOL m_bTransparent;
    BOOL m_bTopEdge;
    // SetActiveState is the route that also repaints and drops the tab selection; a direct write
    // does neither.
    BOOL m_bIsActiveInGroup;
    BOOL m_bAnimateMarker;
    BOOL m_bHandCursor;
    int m_nButtonLook;
    double m_dblAnimationTime;

protected:
    void SetStyleFlags(int nStyle);
    void CreateButtons();
    void RecalcLayoutFromSize();
    // Groups three of the look flags under one test. Another sloped look has to be added both here
    // and in Is3DStyle, which lists the flags on its own.
    BOOL IsSlopedStyle() const { return m_bNotebook || m_bVS2005 || m_bLeftRightRounded; }
    int ButtonWidth(int nHeight) const;
    CZaraTabInfo* TabInDisplayOrder(int nPos) const;
    // The display order is usable only with one entry per tab and at least one tab: 3 entries for
    // 4 tabs give FALSE, and so do 0 entries for 0 tabs. Only the counts are compared, so code
    // that adds, removes or moves tabs must keep the entries themselves valid.
    BOOL IsDisplayOrderComplete() const { return m_arTabIndexes.GetSize() == m_iTabsNum && m_iTabsNum > 0; }
    void BuildFlatFonts();
    void DrawClientArea(CDC* pDC);
    // The look's colour behind the pages.
    CBrush* GetPageBackgroundBrush();
    void ScrollBy(int nCommand);
    int TabWidth(int iTab) const;
    BOOL IsTabHidden() const;

    // The marker slide: each animated x, then its end.
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGesture(WPARAM wParam, LPARAM lParam);
    // A handler above is reached only through its entry in the matching message map; declaring it
    // is not enough. The macro also leaves the access at protected, so the section after it must
    // name its own.
    DECLARE_MESSAGE_MAP()

public:
    // These seven flags are what the style predicates read. Changing one directly leaves
    // rectangles, fonts and buttons as the former style had them, so SetTabStyle is the way to
    // switch.
    BOOL m_bFlat;
    BOOL m_bNotebook;
    BOOL m_bVS2005;
    BOOL m_bLeftRightRounded;
    BOOL m_bDivider;
    BOOL m_bButtons;
    BOOL m_bUnderline;
    BOOL m_bSharedScrollBar;
    BOOL m_bScrollButtons;
    int m_nScrollBarRight;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CScrollBar* m_pScrollBar;  // style 2 only
    // Strip buttons of the controls library's class when it is linked.
    CButton* m_pBtnScrollLeft;
    CButton* m_pBtnScrollRight;
    CButton* m_pBtnScrollFirst;
    CButton* m_pBtnScrollLast;
    CButton* m_pBtnClose;
    // Holds window handles, not button objects, so an entry means something only while that window
    // exists. Windows can reuse a destroyed handle, so entries must go when their buttons are
    // destroyed or recreated.
    CList<HWND, HWND> m_lstButtons;
    BOOL m_bShowButtons;
    int m_nTabsHorzOffset;
    int m_nTabsHorzOffsetMax;
    int m_nTabsTotalWidth;
    int m_nFirstVisibleTab;
    int m_nScrollBarWidth;
    CRect m_rectScrollSplitter;
    BOOL m_bTrackSplitter;
    BOOL m_bDrawFrame;
    BOOL m_bFrame3D;
    BOOL m_bHideNoTabs;
    BOOL m_bActiveTabBold;
    int m_nCloseButtonMode;
    CRect m_rectCurrClip;
    BOOL m_bTabDocumentsMenu;
    int m_nTabsMenuGlyph;
    BOOL m_bHiddenTabs;
    BOOL m_bNewTab;
    CString m_strNewTabLabel;
    int m_nMaxTabWidth;
    int m_nResizeMode;
    CRect m_rectResize;
    CRect m_rectResizeDrag;
    CRect m_rectResizeBounds;
    BOOL m_bResizing;
    BOOL m_bGroupFocused;
    BOOL m_bAnimateNext;
    int m_nMarkerPos;
    int m_nAnimatedTabs;
    int m_nAnimationInterval;
    // A raw pointer, so nothing frees the marker automatically; whoever ends the drag must also
    // clear the pointer if the object is gone.
    CZaraSDPlaceMarkerWnd* m_pResizeMarker;
    // The brush frees its GDI object when the window object is destroyed. To change its colour,
    // call DeleteObject before creating it again, since MFC expects the wrapper to be empty and
    // the old handle would otherwise leak.
    CBrush m_brActiveFlat;
    int m_nButtonsStripWidth;
};
