/*
 * Tab indexes tie the parts together: they address m_arTabs, and m_iActiveTab, m_iHighlighted and
 * m_iPressed hold such indexes, with -1 for none. A button press is hit-tested by GetTabFromPoint,
 * goes through ActivateByUser to the derived SetActiveTab, and is reported to the owners by the
 * Fire methods. It can also call StartTabDrag; later moves run SwapTabs inside the strip or
 * DetachTab outside it, and the release reports the new position. Owners are told synchronously
 * and may destroy the window meanwhile, so code that goes on after such a call has to consult a
 * CZaraAliveCheck before it touches members again.
 */
#pragma once
// The model and behaviour of every tab strip: an ordered collection of tabs,
// each standing for a child window, with one active tab whose window shows.
// It keeps labels, images, colours, visibility, order, tooltips and the
// archive image of the tabs, sends the registered tab messages and handles
// the mouse (activation, close buttons, reordering by dragging, tearing a
// tab off into a floating pane, multi-selection, in-place renaming). It
// draws and lays out nothing: a derived window (CZaraTabWnd) does.

#include "afxwin.h"
#include "afxcmn.h"
#include "afxtempl.h"

#include "CZaraTabDropTarget.h"
#include "CZaraTabInfo.h"
#include "CZaraToolBarImages.h"
#include "CZaraWnd.h"
#include "ZaraTabMessages.h"

namespace zara {
// Gives the looks the tab windows' answers (done by the first tab window).
void RegisterTabsLookTable();
}  // namespace zara

class CZaraBaseTabbedBar;
// Abstract: hit areas, layout, activation, the editor's rectangle and the target lookup are pure
// virtual. Many other hooks have neutral defaults, and the inline style queries answer FALSE. One
// effect is that CanMultiSelect stays FALSE until a derived class answers TRUE from Is3DStyle,
// IsFlatTab or IsButtonStyle.
class CZaraBaseTabWnd : public CZaraWnd {
    DECLARE_DYNAMIC(CZaraBaseTabWnd)
public:
    CZaraBaseTabWnd();
    ~CZaraBaseTabWnd() override;

    void Serialize(CArchive& ar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccessibleData(long lVal) override;

    // Chooses between the two outcomes of a drag: OnMouseMove reorders while this is TRUE for the
    // cursor and tries DetachTab once it is FALSE.
    virtual BOOL IsPtInTabArea(CPoint point) const = 0;
    virtual void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const = 0;
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    virtual BOOL SetImageListFromBitmap(UINT uiID, int cx, COLORREF clrTransp);
    virtual void ClearImageList();
    virtual void SetTabsHeight();
    virtual int GetTabsHeight() const { return m_nTabsHeight; }
    virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }
    // Must have the tab rectangles up to date when it returns: OnMouseMove hit-tests right after a
    // swap, and OnSetFont redraws right after a new font.
    virtual void RecalcLayout() = 0;
    virtual void AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, UINT uiResTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                           BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, LPCTSTR lpszTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                           BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    // nMethod 1 is a drag, which has to exceed the system drag distance; 2 comes from a double
    // click and skips that test. nTabNum -1 means the active tab. After TRUE the tabbed bar, and
    // this window with it, may be destroyed, so the caller must know that tabs remain before it
    // reads members.
    virtual BOOL DetachTab(int nMethod, int nTabNum = -1, BOOL bHide = FALSE);
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    virtual int GetTabsNum() const { return m_iTabsNum; }
    virtual CWnd* GetStoredTabWnd(int iTab) const;
    virtual CWnd* GetTabWnd(int iTab) const;
    // Works in client coordinates; the drag code converts the result with ClientToScreen before it
    // compares it with the cursor.
    virtual BOOL GetTabRect(int iTab, CRect& rect) const;
    virtual BOOL GetTabCloseButtonRect(int iTab, CRect& rect, BOOL* pbIsHighlighted = nullptr,
                                       BOOL* pbIsPressed = nullptr) const;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    virtual UINT GetTabIcon(int iTab) const;
    virtual BOOL SetTabIcon(int iTab, UINT uiIcon);
    virtual BOOL IsTabIconOnly(int iTab) const;
    virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    virtual COLORREF GetTabBkColor(int iTab) const;
    virtual BOOL SetTabBkColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int iTab) const;
    virtual BOOL SetTabTextColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual int GetTabFullWidth(int iTab) const;
    virtual void EnableNewTab(BOOL /*bEnable*/ = TRUE) {}
    virtual BOOL IsNewTabEnabled() const { return FALSE; }
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);
    virtual BOOL StartRenameTab(int iTab);
    virtual BOOL RenameTab();
    // Asked by RenameTab before the parent is; FALSE refuses the name. strName comes by reference,
    // so an override can alter it, and the altered text is what the parent and SetTabLabel
    // receive.
    virtual BOOL OnRenameTab(int /*iTab*/, CString& /*strName*/) { return TRUE; }
    virtual void EnableInPlaceEdit(BOOL bEnable) = 0;
    // Receives the tab's rectangle and turns it into the editor's. An empty result makes
    // StartRenameTab give up.
    virtual void CalcRectEdit(CRect& rectEdit) = 0;
    virtual int GetActiveTab() const { return m_iActiveTab; }
    virtual CWnd* GetActiveWnd() const;
    // FALSE is a refusal. An implementation that reports the change itself has to work with
    // m_bSetActiveTabFired, which ActivateByUser reads to decide whether a report is still due.
    virtual BOOL SetActiveTab(int iTab) = 0;
    // Returns -1 when no tab is under the client point. The mouse handlers use any other result
    // directly as an index into m_arTabs, so it must stay below m_iTabsNum.
    virtual int GetTabFromPoint(CPoint& pt) const;
    virtual int GetTabFromHwnd(HWND hwnd) const;
    virtual int GetTabByID(int id) const;
    virtual BOOL EnsureVisible(int /*iTab*/) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabFg = clr; }
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual CImageList* GetImageList() const;
    virtual BOOL HasTabImage(int iTab) const;
    virtual void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    virtual int GetTabBorderSize() const;
    // Null means that nothing at the point claims a double click; OnLButtonDblClk then tries to
    // detach the active tab.
    virtual CWnd* FindTargetWnd(const CPoint& pt) = 0;
    virtual void ApplyRestoredTabInfo(BOOL bUseTabIndexes = FALSE);
    virtual CWnd* GetFirstVisibleTab(int iStartFrom, int& iTabNum);
    virtual CWnd* GetFirstVisibleTab(int& iTabNum);
    virtual CWnd* GetLastVisibleTab(int& iTabNum);
    virtual void SwapTabs(int nFisrtTabID, int nSecondTabID);
    virtual void MoveTab(int nSource, int nDest);
    virtual CSize GetMaxWindowSize() const;
    virtual void OnChangeTabs() {}
    virtual void FireChangeActiveTab(int nNewTab);
    virtual BOOL FireChangingActiveTab(int nNewTab);
    virtual LRESULT FireNewTab();
    virtual void FireChangeTabSelection();
    virtual void CloseTabWnd(CWnd* pWnd);
    virtual BOOL IsActiveInGroup() const { return FALSE; }
    virtual BOOL IsGroupFocused() const { return FALSE; }
    virtual void SetLocation(int location);
    virtual BOOL IsTabVisible(int iTab) const;
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsActiveTabCloseButton() const { return FALSE; }
    virtual BOOL IsTabCloseButton() const { return FALSE; }
    virtual BOOL IsNotebookStyle() const { return FALSE; }
    virtual BOOL Is3DStyle() const { return FALSE; }
    virtual BOOL IsVS2005Style() const { return FALSE; }
    virtual BOOL IsLeftRightRounded() const { return FALSE; }
    virtual BOOL IsDividerStyle() const { return FALSE; }
    virtual BOOL IsButtonStyle() const { return FALSE; }
    virtual BOOL IsUnderlineStyle() const { return FALSE; }
    virtual BOOL IsDrawFrame() const { return FALSE; }
    virtual BOOL IsInPlaceEdit() const { return m_bIsInPlaceEdit; }
    virtual int GetFirstDisplayedTab() const { return -1; }
    virtual BOOL CanRestoreTabAttributes() const { return TRUE; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual BOOL IsColored() const;
    virtual BOOL IsMDITabGroup() const { return FALSE; }
    virtual void OnHighlightedTabChanged(int /*nPrevHot*/) {}
    virtual void StopTabAnimation(int /*iTab*/, BOOL /*bRedraw*/ = TRUE) {}
    virtual int GetTabAnimationFramesNum() const { return m_AnimationImages.GetCount(); }
    virtual void DrawTabAnimationFrame(CDC* pDC, int iTab, const CRect& rect, int nFrame);
    virtual DROPEFFECT OnDropTab(COleDataObject* /*pDataObject*/, DROPEFFECT /*dropEffect*/,
                                 DROPEFFECT /*dropList*/, CPoint /*point*/)
    {
        return 0;
    }
    virtual DROPEFFECT OnDragEnterTab(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/)
    {
        return 0;
    }
    virtual void OnDragLeaveTab() {}
    virtual DROPEFFECT OnDragOverTab(COleDataObject* /*pDataObject*/, DWORD /*dwKeyState*/, CPoint /*point*/)
    {
        return 0;
    }
    virtual void CleanUp();
    // Translates -1 alone and returns other values unchecked, so the caller still tests the range.
    // With tab 3 active, -1 gives 3 and 7 gives 7.
    virtual int ResolveTabIndex(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    virtual CWnd* WrapDetachableWnd(CWnd* pWnd, LPCTSTR lpszLabel, BOOL bDetachable);
    virtual void InitAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnBtnUp; }
    virtual BOOL SetTabAccData(int iTab, CZaraAccessibilityData& data, BOOL bIsActive);
    virtual CFont* GetTabFont();
    virtual int GetTabTextHeight(int& nExtra);
    virtual void OnTabFontChanged() {}
    virtual void RestoreActiveTab();

    // ---- non-virtual
    int GetTabID(int iTab) const;
    BOOL IsNewTabPlaceholder(int iTab) const;
    BOOL IsFirstTab(int iTab) const;
    BOOL SetTabsOrder(const CArray<int, int>& arOrder);
    void ResetImages();
    void SetLargeFont(BOOL bLarge);
    void SetLabelsNoPrefix(BOOL bNoPrefix, BOOL bRedraw = TRUE);
    void SetUpperCaseLabels(BOOL bUpper) { m_bUpperCaseLabels = bUpper; }
    void EnableAutoColor(BOOL bEnable = TRUE);
    void SetAutoColors(const CArray<COLORREF, COLORREF>& arColors);
    const CArray<COLORREF, COLORREF>& GetAutoColors() const { return m_arAutoColors; }

    // Mouse, selection and tooltips.
    void StartTabDrag();
    // Paints at once. A negative index is ignored, so callers can pass the previous hot tab
    // without testing it first.
    void InvalidateTab(int iTab);
    // Depends on colours and style, not on the EnableMultipleSelection switch; the mouse handlers
    // test both.
    BOOL CanMultiSelect() const;
    void EnableMultipleSelection(BOOL bEnable = TRUE);
    BOOL IsTabSelected(int iTab) const;
    // Returns the number of flags it cleared, or 0 with the flags untouched while
    // m_bSelectionChanging is set. It sends no selection message; that is up to the caller.
    int ClearSelection();
    // Lists indexes in ascending order, an order SelectTabsRange relies on. The active tab counts
    // even when its own flag is off, but alone it is no selection and leaves the list empty.
    int GetSelectedTabs(CList<int, int>& lstTabs);
    int GetSelectedTabsNum();
    BOOL SelectTabsRange(int iTab);
    // Returns the new state of the tab. FALSE also stands for a refused call and for a window
    // closed by its owners, so it can't serve as an error code.
    BOOL ToggleTabSelection(int iTab, BOOL bRedraw = TRUE);
    void EnableCustomToolTips(BOOL bEnable = TRUE);

    // Simple options.
    void EnableHotTracking(BOOL bEnable = TRUE) { m_bHighLightTabs = bEnable; }
    void EnableActivateLastVisible(BOOL bEnable = TRUE) { m_bActivateLastVisibleTab = bEnable; }
    void EnableActivateOnRightButton(BOOL bEnable = TRUE) { m_bActivateTabOnRightClick = bEnable; }
    void EnableTabSwap(BOOL bEnable) { m_bEnableTabSwap = bEnable; }
    void EnableReturnToPreviousTab(BOOL bEnable = TRUE) { m_bReturnToPrevTab = bEnable; }
    void SetDestroyWindowsOnRemoval(BOOL bAutoDestroy) { m_bAutoDestroyWindow = bAutoDestroy; }
    void SetHideInactiveWindows(BOOL bHide) { m_bHideInactiveWnd = bHide; }
    BOOL IsHideInactiveWindows() const { return m_bHideInactiveWnd; }
    void SetActivateOnButtonUp(BOOL bActivate) { m_bActivateOnBtnUp = bActivate; }
    void SetMDITabMode(BOOL bMDI) { m_bIsMDITab = bMDI; }
    BOOL IsMDITabMode() const { return m_bIsMDITab; }
    void EnableWrapDetachableWnd(BOOL bWrap) { m_bEnableWrapping = bWrap; }
    // The docking pane class plain page windows are wrapped in.
    void SetDockingBarWrapperRTC(CRuntimeClass* pRTC) { m_pDockingBarWrapperRTC = pRTC; }
    void EnableCloseOnMiddleClick(BOOL bEnable) { m_bCloseOnMiddleClick = bEnable; }
    int GetLocation() const { return m_location; }
    BOOL IsAutoColor() const { return m_bIsAutoColor; }
    BOOL IsLabelsNoPrefix() const { return m_bLabelsNoPrefix; }
    BOOL IsLargeFont() const { return m_bLargeFont; }
    BOOL IsDialogControl() const { return m_bIsDlgControl; }
    BOOL IsUpperCaseLabels() const { return m_bUpperCaseLabels; }
    int GetHighlightedTab() const { return m_iHighlighted; }
    int GetPressedTab() const { return m_iPressed; }
    int GetTabBeingDrawn() const { return m_iCurTab; }
    BOOL IsDragging() const { return m_bTabDrag; }
    int GetPreviousActiveTab() const { return m_iPrevActiveTab; }
    BOOL IsCaptionActive() const { return m_bIsActiveCaption; }
    void SetCaptionActive(BOOL bActive) { m_bIsActiveCaption = bActive; }
    CWnd* GetRenameEditor() const { return m_pInPlaceEdit; }
    int GetEditedTab() const { return m_iEditedTab; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    CToolTipCtrl* GetCloseToolTip() const { return m_pToolTipClose; }
    CZaraToolBarImages& GetAnimationImages() { return m_AnimationImages; }
    // Range-checked: an index outside the collection, -1 included, gives null.
    const CZaraTabInfo* GetTabInfo(int iTab) const
    {
        return iTab >= 0 && iTab < m_iTabsNum ? m_arTabs[iTab] : nullptr;
    }

    // Seam for the key states that multi-selection reads (Ctrl, Shift).
    using AsyncKeyStateFn = SHORT(WINAPI*)(int vKey);
    // Static, so a replacement applies to every tab window at once. It is called without a null
    // test and must point to a function.
    static AsyncKeyStateFn s_pfnGetAsyncKeyState;
    // Seam for the beep of a refused rename.
    using MessageBeepFn = BOOL(WINAPI*)(UINT uType);
    static MessageBeepFn s_pfnMessageBeep;

    // The one tooltip request record (created on first use).
    static CZaraTabToolTipInfo& GetToolTipInfo();

protected:
    // The one pane left takes the tabbed bar's place; the bar's window,
    // hidden, for the caller to destroy (none when the pane could not).
    HWND ReplaceTabbedBarByLastPane(CZaraBaseTabbedBar* pTabbedBar, int nMethod);
    // Sends a tab message to the parent and, when another window, the
    // top-level frame. bStopOnNonZero: the parent's non-zero answer is the result.
    LRESULT SendToOwners(UINT nMessage, WPARAM wParam, LPARAM lParam, BOOL bStopOnNonZero);
    CWnd* GetOwnerFrame() const;
    int FindVisibleAfter(int iPos, int iStop, int iCandidate = -1) const;
    void CloseRenameEditor();
    void AddTabTools(CZaraTabInfo* pTab);
    void DeleteTabTools(const CZaraTabInfo* pTab);
    void ReaddToolWithCallback(CToolTipCtrl* pToolTip, UINT uiID);
    int VisibleLaidOutTab(int nChild) const;  // tab index of a child id, -1 none
    int VisibleTab(int nChild) const;
    void RedrawNow();
    // Shared by left and right presses: it sets the activation flags around SetActiveTab and fires
    // the change if that call did not. FALSE stands for a refusal as well as for a window that is
    // gone.
    int ActivateByUser(int iTab, BOOL bMouse);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    // OnCreate turns this off when the window has no parent frame.
    BOOL m_bEnableWrapping;
    BOOL m_bActivateLastVisibleTab;
    BOOL m_bHighLightTabs;
    BOOL m_bActivateTabOnRightClick;
    int m_location;  // 0 bottom, 1 top
    // Loops and range checks use m_iTabsNum rather than the array's size, so the two must change
    // together.
    CArray<CZaraTabInfo*, CZaraTabInfo*> m_arTabs;
    CArray<int, int> m_arTabIndexes;  // display order (MDI tabs)
    int m_iTabsNum;
    // Negative when no tab is active; test it before using it as an index.
    int m_iActiveTab;
    // Index of the dragged tab when the drag began. SwapTabs and SetActiveTab move m_iActiveTab
    // on, and the difference at the release is what ZARA_ON_MOVE_TAB reports.
    int m_iTabBeforeDrag;
    CImageList m_Images;
    HIMAGELIST m_hImageList;
    mutable CImageList m_ImagesGray;
    CSize m_sizeImage;
    CMap<HICON, HICON, int, int> m_mapAddedIcons;
    // May be null, as may the close button's tooltip. Readers go through GetSafeHwnd, which MFC
    // lets them call on a null pointer.
    CToolTipCtrl* m_pToolTip;
    CToolTipCtrl* m_pToolTipClose;
    // On: the tips ask the owners for their text when shown. Off: the tools hold the tab labels.
    BOOL m_bCustomToolTips;
    int m_iCurTab;
    int m_nNextTabID;
    int m_nTabBorderSize;
    int m_nTabsHeight;
    BOOL m_bAutoDestroyWindow;
    BOOL m_bHideInactiveWnd;
    BOOL m_bIsMultipleSelection;
    // While set, ClearSelection does nothing, so an activation made as part of a selection change
    // can't wipe the tabs already selected.
    BOOL m_bSelectionChanging;
    // The hot tab under the mouse, or -1. Hovering holds the mouse capture while it is set, so
    // resetting it usually goes with ReleaseCapture.
    int m_iHighlighted;
    // The tab held down in the activate-on-release mode, or -1. While it is set, no other tab can
    // become hot.
    int m_iPressed;
    // TRUE moves activation from the press to the release, which then needs the button to come up
    // over the pressed tab.
    BOOL m_bActivateOnBtnUp;
    BOOL m_bEnableTabSwap;
    // When a detach leaves one tab in a tabbed bar, this lets that pane take the bar's place.
    BOOL m_bHideSingleTab;
    COLORREF m_clrActiveTabBk;
    COLORREF m_clrActiveTabFg;
    CBrush m_brActiveTab;
    CFont m_fntTabs;
    CFont m_fntTabsBold;
    // The handle from WM_SETFONT, kept as received and given back by WM_GETFONT.
    HFONT m_hFontCustom;
    BOOL m_bLargeFont;
    BOOL m_bLabelsNoPrefix;
    BOOL m_bUpperCaseLabels;
    BOOL m_bIsDlgControl;
    BOOL m_bIsMDITab;
    BOOL m_bCloseOnMiddleClick;
    BOOL m_bIsActiveCaption;
    CZaraToolBarImages m_AnimationImages;
    BOOL m_bAllowRemoveNewTab;
    int m_iEditedTab;
    // Null unless a rename is running; PreTranslateMessage uses that as its test.
    // CloseRenameEditor deletes the object.
    CWnd* m_pInPlaceEdit;
    BOOL m_bIsInPlaceEdit;
    BOOL m_bTabDrag;
    // In screen coordinates. DetachTab measures the drag distance from here.
    CPoint m_ptDragStart;
    // Horizontal distance from the dragged tab's left edge to the cursor, used to put the cursor
    // back at the same spot of the tab after a swap.
    int m_nDragOffset;
    CList<CZaraRestoredTabInfo, CZaraRestoredTabInfo&> m_lstRestoredTabInfo;
    int m_nRestoredActiveTabID;
    int m_nRestoredLocation;
    CRuntimeClass* m_pDockingBarWrapperRTC;
    CZaraTabDropTarget m_DropTarget;
    CArray<COLORREF, COLORREF> m_arAutoColors;
    BOOL m_bIsAutoColor;
    BOOL m_bIsDefaultAutoColor;
    // The left button handlers store the active index here before they activate another tab.
    int m_iPrevActiveTab;
    BOOL m_bReturnToPrevTab;
    // ActivateByUser clears it before SetActiveTab; if it is TRUE afterwards, the change has
    // already been reported.
    BOOL m_bSetActiveTabFired;
    BOOL m_bUserSelectedTab;
    // Tells OnLButtonDown that activation moved or resized the window during the press, in which
    // case it starts no drag.
    BOOL m_bWindowPosChanged;
    BOOL m_bSetActiveTabByMouseClick;
};
