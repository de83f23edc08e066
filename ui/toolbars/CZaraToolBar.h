#pragma once
// A dockable bar that owns an ordered list of buttons, the image lists
// they draw from and the sizes of buttons and images. It loads a toolbar
// resource with its bitmaps, lays its buttons out in rows or a column,
// paints them through the current look and answers tooltips and the
// common toolbar control's queries. The menu bar, popup menu bars and
// drop-down toolbars derive from it.
//
// Images are shared by every bar that is not locked (the class-wide
// lists); a locked bar keeps its own lists and sizes and never touches the
// command-image map.

#include "CZaraBaseToolBar.h"
#include "CZaraControlBarImpl.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolBarParams.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarDropSource.h"

#include <afxcmn.h>
#include <afxext.h>

#include "CZaraToolbarDropTarget.h"

class COleDataObject;
class COleDataSource;
class CZaraRegistry;

// The resource type of a toolbar's button layout.
#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

class CZaraToolBar : public CZaraBaseToolBar {
    DECLARE_SERIAL(CZaraToolBar)
public:
    CZaraToolBar();
    ~CZaraToolBar() override;

    // ---- creation and loading
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    using CZaraBaseToolBar::Create;
    using CZaraBaseToolBar::CreateEx;
    virtual void UpdateButtonImages();
    virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                            UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
    // The seventh argument is the normal list (the resource's own id when 0).
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    virtual BOOL LoadBitmapEx(CZaraToolBarParams& params, BOOL bLocked = FALSE);
    virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CZaraToolBarParams& params, BOOL bLocked = FALSE);

    // ---- the button list
    // The most buttons a bar holds, its customise button aside: what a
    // saved state may hold. Every layout sums the buttons' widths in an
    // int, each at most a window's range: at this count far within it.
    static const int kMaxButtons = 4096;
    virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
    virtual int InsertButton(CZaraToolbarButton* pButton, int iInsertAt = -1);
    virtual int InsertButtonCopy(const CZaraToolbarButton& button, int iInsertAt = -1);
    virtual int InsertSeparator(int iInsertAt = -1);
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();

    // ---- sizes of this bar
    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    virtual BOOL AllowsButtonExtraSize() const { return TRUE; }
    virtual void CancelHighlight();
    virtual void RestoreFocus();
    virtual void OnLargeIconsChanged() {}
    virtual BOOL IsResourceChanged() const { return m_bResourceWasChanged; }
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    virtual void GetInvalidateItemRect(int nIndex, LPRECT lpRect) const;
    virtual void SetButtonStyle(int nIndex, UINT nStyle);
    virtual void OnReset() {}

    // ---- the toolbar list of customisation
    // The list's check box may hide the bar.
    virtual BOOL CanBeHidden() const { return TRUE; }
    // A bar that cannot be hidden still lets its row be unchecked.
    virtual BOOL AllowUncheckInList() const { return FALSE; }
    // The bar has a row in the customisation sheet's toolbar list.
    virtual BOOL IsShownInToolbarList() const { return TRUE; }
    // The button's text from its command's string (the part after the
    // first newline); FALSE, the text unchanged, when there is none.
    virtual BOOL LoadButtonText(CZaraToolbarButton* pButton);
    // A command's label: the part of its string after the first newline.
    static BOOL GetCommandLabel(UINT uiCmd, CString& strLabel);
    // Where a button dropped at (x, y) would be inserted, with the mark
    // that shows the place (6 pixels across the bar); -1: nowhere.
    virtual int FindDropIndex(int x, int y, CRect& rectDrag);

    // ---- saved state
    virtual BOOL AllowChangeTextLabels() const { return TRUE; }
    virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
    // Back to the resource layout; FALSE for a bar without one.
    virtual BOOL ResetToolbar();
    virtual BOOL SaveOriginalState(CZaraRegistry& reg);
    virtual BOOL LoadOriginalState(CZaraRegistry& reg);
    // Merges resource changes into the bar; TRUE when anything differed.
    virtual BOOL RestoreOriginalState(const CObList& lstOriginals);
    BOOL SaveResetOriginalState(CZaraRegistry& reg);
    BOOL LoadResetOriginalState(CZaraRegistry& reg);
    BOOL RemoveResetStateButton(UINT uiCmdId);
    int InsertResetStateButton(const CZaraToolbarButton& button, int iInsertAt);
    // The registry key of the bar's state: "<path>DIZToolBar-<index>[<id in hex>]".
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    // The options shared by every toolbar and menu.
    static BOOL SaveParameters(LPCTSTR lpszProfileName = nullptr);
    static BOOL LoadParameters(LPCTSTR lpszProfileName = nullptr);
    static BOOL LoadLargeIconsState(LPCTSTR lpszProfileName = nullptr);
    static void SetLargeIcons(BOOL bLargeIcons = TRUE);
    // The library's own message box, registered by the dialogs; used for
    // the reset prompt when the global data gives library dialogs the look.
    using PFN_LIBRARYMESSAGEBOX = int (*)(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
    static PFN_LIBRARYMESSAGEBOX s_pfnLibraryMessageBox;
    virtual int HitTest(CPoint point);

    // ---- accessibility: the children are the visible buttons, numbered
    // from 1 in list order
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    BOOL SetAccessibleData(long lVal) override;
    // Raises the focus event for the button at the index (accessibility on).
    virtual void NotifyAccessibleFocus(int nIndex);
    virtual int GetAccChildCount();
    // The id-th visible button; NULL when none.
    CZaraToolbarButton* AccGetButtonByChildId(int nChildId);
    // 0 for an index outside the list or a hidden button.
    int AccGetChildIdByIndex(int nIndex);

    virtual void GetMessageString(UINT nID, CString& strMessageString) const;
    virtual void OnFillBackground(CDC* /*pDC*/) {}
    virtual void OnGlobalFontsChanged();
    virtual void RecalcButtonLocations();
    virtual BOOL GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const;
    virtual void SetHot(int iHot);
    virtual void OnChangeVisualManager();
    virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
    virtual BOOL DrawButton(CDC* pDC, CZaraToolbarButton* pButton, CZaraToolBarImages* pImages, BOOL bHighlighted,
                            BOOL bDrawDisabledImages);
    virtual void OnBeforeDrawButton(CZaraToolbarButton* /*pButton*/, CZaraToolBarImages*& /*pImages*/) {}
    virtual void RebuildAccelerationKeys();
    virtual BOOL GetButtonShortcutText(CZaraToolbarButton* pButton, CString& strText) const
    {
        return pButton->GetShortcutKeyText(strText);
    }
    virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
    virtual BOOL OnKey(UINT /*nChar*/) { return FALSE; }
    // ---- mouse and keyboard
    virtual BOOL ProcessMnemonic(UINT nChar);
    virtual BOOL NextMenu();
    virtual BOOL PrevMenu();
    // Posts WM_COMMAND (id, notify code) of a hosted control to the owner;
    // unless it came from an accelerator the button must accept the code.
    virtual BOOL SendCommand(CZaraToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode, WPARAM wParam,
                             LPARAM lParam);
    // The button was released over itself or chosen by Enter; TRUE when the
    // bar has dealt with it and no WM_COMMAND follows.
    virtual BOOL OnSendButtonCommand(CZaraToolbarButton* /*pButton*/) { return FALSE; }
    virtual BOOL AllowHighlightDisabled() const { return FALSE; }
    virtual BOOL KeepHotOnMouseLeave() const { return FALSE; }
    // The status bar prompt of a command (the idle prompt for 0 and -1).
    virtual void ShowCommandMessageString(UINT uiCmdId);
    // The target of the update pass: the owner when it is a frame; else,
    // while commands are routed through the frame, the frame above the bar,
    // otherwise the owner itself.
    virtual CWnd* GetCommandTarget() const;
    virtual void OnCustomizeMode(BOOL bSet);
    virtual BOOL IsPureMenuButton(CZaraToolbarButton* /*pButton*/) const { return m_bMenuMode; }

    // ---- customisation on the bar
    // Turns customise mode on or off for every bar; FALSE when unchanged.
    static BOOL SetCustomizeMode(BOOL bSet = TRUE);
    // The dragged button may leave the bar (it is removed after the drag).
    virtual BOOL OnBeforeRemoveButton(CZaraToolbarButton* /*pButton*/, DROPEFFECT /*dropEffect*/) { return TRUE; }
    // The insertion mark (an I-beam across the bar) at m_rectDrag.
    virtual void DrawDragMarker(CDC* pDC);
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // Greys and checks the customise menu's items for the button; FALSE
    // keeps the menu closed.
    virtual BOOL PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup);
    virtual BOOL AllowAltCustomization() const { return TRUE; }
    // A floating bar re-lays itself out; a docked one re-fits its row.
    virtual void AdjustSize();
    // The button a drop brings: a new object read from the data (null for
    // damaged data or a cancelled appearance dialog).
    virtual CZaraToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
    // Runs the OLE drag of a button out of this bar. Tests replace it.
    virtual DROPEFFECT RunDragLoop(COleDataSource* pDataSource, const CRect& rectStartScreen);
    // Where the cursor is after a drag, in client coordinates. Tests replace it.
    virtual CPoint GetDragEndPoint() const;
    void SetButtonTextMode(int nIndex, LPCTSTR lpszText, BOOL bShowText, BOOL bShowImage);
    int GetSelectedIndex() const { return m_iSelected; }
    int GetDragIndex() const { return m_iDragIndex; }
    CZaraToolbarButton* GetDragButton() const { return m_pDragButton; }
    const CRect& GetDragRect() const { return m_rectDrag; }
    BOOL IsCustomizeDisabled() const { return m_bDisableCustomize; }
    void DisableCustomize(BOOL bDisable = TRUE) { m_bDisableCustomize = bDisable; }
    virtual void GetButtonDrawRect(CZaraToolbarButton* pButton, CRect& rectOut, BOOL bWholeRow) const;
    virtual void MoveButtonGroup(CZaraToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
    virtual int CalcMaxButtonHeight();
    void OnAfterFloat() override;
    void OnAfterDock(CZaraBaseControlBar* pBar, LPCRECT lpRect, int nMethod) override;
    virtual void OnAfterChangeParent(CWnd* pWndOldParent);
    // A toolbar that keeps its own images gives the one for a button (a
    // tooltip draws the button with it); the base keeps the shared one.
    virtual void GetButtonImageList(CZaraToolbarButton* /*pButton*/, CZaraToolBarImages*& /*pImages*/) {}
    void EnableDocking(DWORD dwAlignment) override;

    // ---- overrides of the control bar
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcSize(BOOL bVertDock) override;
    CSize CalcLengthLayout(int nLength, BOOL bVert) override { return CalcSizeForLength(nLength, bVert); }
    void AdjustLayout() override;
    void DoPaint(CDC* pDC) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL CanBeClosed() const override { return !m_bPermanent && CZaraBaseToolBar::CanBeClosed(); }
    void OnParentChanged(CWnd* pWndOldParent) override;
    // Loading keeps what was read before a damaged field. A damaged button
    // list empties the bar, and a bar made from a resource goes back to it.
    // Nothing of the toolbar's own part throws.
    void Serialize(CArchive& ar) override;
    // The button list of the last image loaded was damaged.
    BOOL IsImageRefused() const { return m_bImageRefused; }
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL RemoveStateFromRegistry(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                                 UINT uiID = (UINT)-1) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // The update pass with any command target, not only a frame.
    void UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- mouse and keyboard, not virtual
    BOOL SetHotButton(CZaraToolbarButton* pButton);
    CZaraToolbarMenuButton* GetDroppedDownMenu(int* pIndex = nullptr) const;
    BOOL DropDownMenu(CZaraToolbarButton* pButton);
    BOOL ProcessCommand(CZaraToolbarButton* pButton);
    void UpdateButton(int nIndex);
    int GetHot() const { return m_iHot; }
    int GetHighlightedIndex() const { return m_iHighlighted; }
    int GetCapturedIndex() const { return m_iButtonCapture; }
    BOOL IsIgnoringSetText() const { return m_bIgnoreSetText; }
    BOOL HasDropTarget() const { return m_DropTarget.IsRegistered(); }
    CZaraToolbarDropTarget* GetDropTarget() { return HasDropTarget() ? &m_DropTarget : nullptr; }
    static BOOL InstallMouseHook(BOOL bInstall = TRUE);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static BOOL IsMouseHookInstalled() { return m_hookMouse != nullptr; }
    // A popup menu is the frame's active one.
    static BOOL IsPopupMenuActive();
    // The animation a popup menu setting stands for: the system default
    // (999) is none when menus do not animate, else fade when menus fade,
    // else slide; other settings stand for themselves.
    static int EffectiveMenuAnimation(int nAnimationType);

    // ---- commands
    // System commands: the window menu's, the MDI window list's, the
    // first range of the application's own ones and every id from 0xFF00.
    static BOOL IsSystemCommand(UINT uiCmd);
    // The string id of a command's status prompt.
    static UINT GetPromptStringId(UINT uiCmd);
    static void AddCommandUsage(UINT uiCommand);
    // Shortened menus leave the command out: it is neither basic nor
    // frequently used.
    static BOOL IsCommandRarelyUsed(UINT uiCmd);
    static void AddBasicCommand(UINT uiCmd);
    static BOOL IsBasicCommand(UINT uiCmd);

    // The text colour of hot buttons; -1: the bar's text colour.
    static void SetHotTextColor(COLORREF clrText) { m_clrHotText = clrText; }
    static COLORREF GetHotTextColor() { return m_clrHotText; }

    static HHOOK m_hookMouse;
    static CZaraToolBar* m_pLastHookedToolbar;
    static COLORREF m_clrHotText;

    // ---- layout
    CSize CalcSizeForLength(int nLength, BOOL bVert);
    int WrapToolBar(int nWidth, int nHeight = 0x7FFF, CDC* pDC = nullptr, int nColumnWidth = -1,
                    int nRowHeight = -1);
    void SizeToolBar(int nLength, BOOL bVert = FALSE);
    BOOL IsButtonHighlighted(int iButton) const;
    void UpdateTooltips();
    void FitToLayout();
    CZaraToolBarImages* SelectImageList(CZaraToolBarImages* pImages, CZaraToolBarImages* pImagesLocked,
                                        CZaraToolBarImages* pLargeImages,
                                        CZaraToolBarImages* pLargeImagesLocked);
    void SetRoundedRgn();
    void RedrawCustomizeButton();
    // The customise button's invalidate rectangle with the margin its
    // glyph may spill into and the area the look paints beyond it.
    CRect GetCustomizeButtonRedrawRect() const;
    void RefreshImageColors();
    BOOL IsUserDefinedToolbar() const;
    // Adds the customise button at the end (or gives the one there the
    // command and text), or takes it away.
    void EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, const CString& strCustomizeText,
                               BOOL bQuickCustomize = TRUE);
    BOOL IsQuickCustomize() const { return m_bQuickCustomize; }
    // Siblings share a row or take one each; no bar of this system has a
    // sibling, so these find none.
    BOOL IsSiblingInSameRow() const;
    BOOL CanShareRowWithSibling() const;
    // Pairs the bar with a sibling it can share a dock row with (this bar
    // the elder); NULL parts them.
    void SetSiblingToolBar(CZaraToolBar* pSibling);
    // The younger of the two joins the elder's row, or moves to a row of
    // its own after it.
    void PutSiblingInOneRow();
    void PutSiblingInTwoRows();

    // ---- queries of the button list
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    // Where a button lies among the rows of a floating bar: 3 it ends a
    // row, 4 it starts one, 2 inside the first row, 1 inside a later one;
    // -1 when it is not on the bar, the bar is docked or has one row.
    int GetRowPosition(const CZaraToolbarButton* pButton) const;
    int ButtonToIndex(const CZaraToolbarButton* pButton) const;
    CZaraToolbarButton* GetButton(int iIndex) const;
    int GetCount() const { return static_cast<int>(m_Buttons.GetCount()); }
    UINT GetItemID(int nIndex) const;
    CZaraToolbarButton* GetHighlightedButton() const { return GetButton(m_iHighlighted); }
    UINT GetButtonStyle(int nIndex) const;
    BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
    CString GetButtonText(int nIndex) const;
    CZaraToolbarButton* InvalidateButton(int nIndex);
    const CObList& GetAllButtons() const { return m_Buttons; }
    const CObList& GetOrigButtons() const { return m_OrigButtons; }
    const CObList& GetOrigResetButtons() const { return m_OrigResetButtons; }
    CZaraToolbarButton* GetCustomizeButton() const { return m_pCustomizeBtn; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    int GetImagesOffset() const { return m_iImagesOffset; }
    UINT GetResourceID() const { return m_uiOriginalResID; }
    BOOL IsLocked() const { return m_bLocked; }
    BOOL IsFloatingBar() const { return m_bFloating; }
    BOOL IsMenuMode() const { return m_bMenuMode; }
    BOOL IsTextLabels() const { return m_bTextLabels; }
    BOOL IsDrawTextLabels() const { return m_bDrawTextLabels; }
    // On by default; a bar used as a control in a window that is no frame
    // turns it off so that its owner, not the frame above, is asked.
    void SetRouteCommandsViaFrame(BOOL bRoute) { m_bRouteCommandsViaFrame = bRoute; }
    BOOL GetRouteCommandsViaFrame() const { return m_bRouteCommandsViaFrame; }
    // Set by a popup while it refreshes its shadow: its window changes size
    // for a moment and the bar must not be laid out again for it.
    void SetLayoutSuspended(BOOL bSet) { m_bLayoutSuspended = bSet; }
    BOOL IsLayoutSuspended() const { return m_bLayoutSuspended; }
    CZaraToolbarButton* FindAccelerationKey(TCHAR ch) const;

    // ---- sizes
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    CSize GetLockedImageSize() const { return m_sizeImageLocked; }
    static void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bDontScale = FALSE);
    static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
    static CSize GetMenuButtonSize();
    static CSize GetMenuImageSize();
    void SetMenuSizesIgnored(BOOL bIgnored = TRUE) { m_bMenuSizesIgnored = bIgnored; }
    void SetLargeIconsFlag(BOOL bAllow) { m_bAllowLargeIcons = bAllow; }
    void EnableTextLabels(BOOL bEnable = TRUE);
    static CObList& GetAllToolbars() { return m_lstAllToolbars; }
    // Every button with the command id on any live toolbar; the count.
    static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
    static void RedrawUnderlines();
    static COLORREF GetDefaultTextColor();

    // ---- class-wide state
    // The tooltip factory type of toolbar tips.
    static const UINT kTooltipType = 2;
    static CString m_strToolbarSection;
    static CObList m_lstAllToolbars;
    static CZaraToolBarImages m_Images;
    static CZaraToolBarImages m_ColdImages;
    static CZaraToolBarImages m_MenuImages;
    static CZaraToolBarImages m_DisabledImages;
    static CZaraToolBarImages m_DisabledMenuImages;
    static CZaraToolBarImages m_LargeImages;
    static CZaraToolBarImages m_LargeColdImages;
    static CZaraToolBarImages m_LargeDisabledImages;
    static CZaraToolBarImages m_UserImages;
    static CZaraToolBarImages* m_pUserImages;
    static CSize m_sizeButton;
    static CSize m_sizeImage;
    static CSize m_sizeLargeButton;
    static CSize m_sizeLargeImage;
    static CSize m_sizeMenuImage;
    static CSize m_sizeMenuButton;
    static CMap<UINT, UINT, int, int> m_CommandImages;
    static CList<UINT, UINT> m_lstForbiddenCommands;
    static CList<UINT, UINT> m_lstBasicCommands;
    static BOOL m_bLargeIcons;
    static BOOL m_bCustomizeMode;
    static BOOL m_bAltCustomization;
    static BOOL m_bAltCustomizing;
    static CZaraToolbarDropSource m_DropSource;
    static BOOL m_bShowTooltips;
    static BOOL m_bShowShortcutKeys;
    static double m_dblLargeImageRatio;
    static CZaraToolBar* m_pSelToolbar;

    // ---- this bar's images and switches
    CZaraToolBarImages m_ImagesLocked;
    CZaraToolBarImages m_ColdImagesLocked;
    CZaraToolBarImages m_DisabledImagesLocked;
    CZaraToolBarImages m_LargeImagesLocked;
    CZaraToolBarImages m_LargeColdImagesLocked;
    CZaraToolBarImages m_LargeDisabledImagesLocked;
    CZaraToolBarImages m_MenuImagesLocked;
    CZaraToolBarImages m_DisabledMenuImagesLocked;
    BOOL m_bLocked;
    BOOL m_bAllowLargeIcons;
    CZaraControlBarImpl m_Impl;
    BOOL m_bPermanent;
    BOOL m_bTextLabels;
    BOOL m_bDrawTextLabels;
    int m_nMaxBtnHeight;
    CSize m_sizeButtonLocked;
    CSize m_sizeImageLocked;
    CSize m_sizeLargeButtonLocked;
    CSize m_sizeLargeImageLocked;
    BOOL m_bDontScaleLocked;
    BOOL m_bShowHotBorder;
    BOOL m_bGrayDisabledButtons;
    BOOL m_bNoDropTarget;
    BOOL m_bMenuSizesIgnored;

protected:
    // The hot, highlighted, pressed and selected marks follow their buttons
    // when one button leaves the list at iIndex (nDelta -1) or comes in
    // there (nDelta +1); a mark on the button that left is cleared.
    void ShiftButtonMarks(int iIndex, int nDelta);
    // The same for RemoveButton: the hot button follows through SetHot.
    // FALSE when the bar did not outlive that call.
    BOOL MarksPastRemoved(int iIndex);

    // After a damaged image has emptied the bar: a bar made from a resource
    // goes back to it. A bar that rebuilds itself otherwise does nothing
    // here.
    virtual void OnImageRefused();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnTbButtonCount(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTbGetButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTbGetItemRect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTbGetButtonText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnCustomizeReset();
    afx_msg void OnCustomizeCopyImage();
    afx_msg void OnCustomizeDelete();
    afx_msg void OnCustomizeAppearance();
    afx_msg void OnCustomizeImage();
    afx_msg void OnCustomizeText();
    afx_msg void OnCustomizeImageAndText();
    afx_msg void OnCustomizeStartGroup();
    afx_msg void OnCustomizeNewMenu();
    // Asks whether to reset the bar to its resource; answers 0.
    afx_msg LRESULT OnPromptReset(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Sends the idle prompt to the owner unless the mouse hook runs.
    void SendIdlePrompt();
    // Invalidates the button and paints at once.
    void RepaintButton(int nIndex);
    // The upper-case character of a printable key; FALSE for other keys.
    static BOOL MnemonicKey(UINT nChar, UINT& nUpper);
    // The button whose caption has the mnemonic, or null.
    CZaraToolbarButton* FindMnemonicButton(UINT nUpper) const;

    // Reads the image's part after the base control bar's into the bar;
    // throws on a damaged field after the button list.
    void LoadButtonImage(CArchive& ar);
    // Reads the button list into the emptied bar; FALSE when it is damaged.
    BOOL LoadButtonList(CArchive& ar);
    // Makes the button the bar's customise button at the end of the list;
    // a button the bar refuses is deleted.
    void AppendCustomizeButton(CZaraToolbarButton* pCustomize);
    // Removes one button of each command of m_lstForbiddenCommands.
    void RemoveForbiddenCommands();
    // Marks the image refused, empties the bar but for its customise button
    // and lets the bar recover (OnImageRefused).
    void RecoverFromDamagedImage();
    // Removes and deletes every button of the list.
    static void DeleteButtons(CObList& list);
    // A new button of the source's class with its CopyFrom.
    static CZaraToolbarButton* CopyButton(const CZaraToolbarButton& src);
    void DrawCustomizeSelection(CDC* pDC);
    // The customise branch of a press: selection, width drag or a drag of
    // the button out of the bar.
    void CustomizePress(int iButton, UINT nFlags, CPoint point);
    void DragButtonOut(CZaraToolbarButton* pButton, int iButton, CPoint point);
    // Ends a running Alt+drag, whatever became of the press.
    void EndAltCustomizing();
    // Tells accessibility tools that the button at the index has the
    // focus, by its child id; nothing for a button without one.
    void AnnounceFocus(int nIndex);
    BOOL TrackStretch(CPoint point);
    void EndStretch(CPoint point);
    // Selects the button under the customise menu; the bar becomes the
    // selected one.
    void SelectForCustomize(int iButton);
    // The appearance dialog of the button (IDOK when accepted).
    INT_PTR ShowAppearanceDialog(CZaraToolbarButton* pButton);
    // The button shows its image (and text when bText); FALSE, nothing
    // changed, when it has none and the appearance dialog was cancelled.
    BOOL ShowImageOrAsk(CZaraToolbarButton* pButton, BOOL bText);
    // A button shown with text without one loads its command's label, or
    // beeps and shows its image only.
    void KeepTextOrBeep(CZaraToolbarButton* pButton);
    // The insertion mark at m_rectDrag: an I-beam standing across a row
    // (bAcrossRow) or lying between rows.
    void DrawInsertionMark(CDC* pDC, BOOL bAcrossRow);
    // The bar is in a tabbed toolbar: that bar re-lays out its parent.
    void AdjustTabbedParent();
    void RedrawAll();
    // The bar's alignment is horizontal.
    BOOL IsHorizontalBar() const { return (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0; }
    // Takes the capture, remembering the window that held it.
    void TakeCapture();
    // Hands the capture back to that window while it still exists.
    void GiveBackCapture();

    int m_iButtonCapture;
    int m_iHighlighted;
    int m_iSelected;
    int m_iHot;
    CObList m_Buttons;
    CObList m_OrigButtons;
    CObList m_OrigResetButtons;
    BOOL m_bResourceWasChanged;
    BOOL m_bFocusNavigation;
    BOOL m_bFloating;
    CToolTipCtrl* m_pToolTip;
    int m_nTooltipsCount;
    int m_iDragIndex;
    CRect m_rectDrag;
    CPen m_penDrag;
    CZaraToolbarButton* m_pDragButton;
    CPoint m_ptStartDrag;
    BOOL m_bIsDragCopy;
    BOOL m_bStretchButton;
    CRect m_rectTrack;
    int m_iImagesOffset;
    UINT m_uiOriginalResID;
    BOOL m_bImageRefused = FALSE;
    BOOL m_bTracked;
    CPoint m_ptLastMouse;
    BOOL m_bMenuMode;
    // A handle, not a window object: the object of a window the library
    // holds none for lasts only until the next idle pass.
    HWND m_hwndLastCapture;
    HWND m_hwndLastFocus;
    BOOL m_bDisableControlsIfNoHandler;
    BOOL m_bDisableCustomize;
    CSize m_sizeLast;
    CMap<UINT, UINT, CZaraToolbarButton*, CZaraToolbarButton*> m_AccelKeys;
    BOOL m_bIgnoreSetText;
    // The customise button (a CCustomizeButton), the last button when
    // present.
    CZaraToolbarButton* m_pCustomizeBtn;
    BOOL m_bQuickCustomize;
    BOOL m_bHasSibling;
    BOOL m_bElderSibling;
    CZaraToolBar* m_pSiblingToolBar;
    int m_iAccHotItem;
    BOOL m_bRoundShape;
    BOOL m_bLocalResources;
    // The drop target of the bar's window (registered with it, unless the
    // bar takes no drops).
    CZaraToolbarDropTarget m_DropTarget;
    BOOL m_bRouteCommandsViaFrame;
    BOOL m_bLayoutSuspended;
};
