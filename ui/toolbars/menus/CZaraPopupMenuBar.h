#pragma once
// The toolbar that fills every popup menu window: one row per item, in one
// or more columns. It turns a menu handle into rows of menu buttons and
// back, hides rarely used commands, opens and closes sub-menus after the
// user's menu delay, answers the arrows, Home/End, Page keys, Enter and
// mnemonics, and carries a chosen command to its target before the chain
// closes. The same bar serves as a scrolled list (list mode) and as a
// palette of image cells.

#include "CZaraToolBar.h"

class CZaraPopupMenu;
class CZaraToolbarMenuButton;

class CZaraPopupMenuBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraPopupMenuBar)
public:
    // Timers of the bar's window.
    static constexpr UINT_PTR kTimerOpenSubMenu = 1;
    static constexpr UINT_PTR kTimerCloseSubMenu = 2;
    static constexpr UINT_PTR kTimerAccessibleFocus = 20;
    // Height of a separator row.
    static constexpr int kSeparatorHeight = 8;

    CZaraPopupMenuBar();
    ~CZaraPopupMenuBar() override;

    // ---- overrides of the toolbar
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void AdjustLayout() override;
    CSize CalcSize(BOOL bVertDock) override;
    int GetRowHeight() const override;
    HFONT GetBarFont(CDC* pDC) override;
    void SetButtonStyle(int nIndex, UINT nStyle) override;
    void GetMessageString(UINT nID, CString& strMessageString) const override;
    BOOL LoadButtonText(CZaraToolbarButton* pButton) override;
    void OnFillBackground(CDC* pDC) override;
    void RecalcButtonLocations() override;
    void SetHot(int iHot) override;
    CWnd* GetCommandTarget() const override;
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;
    BOOL OnKey(UINT nChar) override;
    void GetButtonDrawRect(CZaraToolbarButton* pButton, CRect& rectOut, BOOL bWholeRow) const override;
    void ShowCommandMessageString(UINT uiCmdId) override;
    // ---- customisation: rows dropped in, the mark between rows
    void DrawDragMarker(CDC* pDC) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    int FindDropIndex(int x, int y, CRect& rectDrag) override;
    CZaraToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
    BOOL PrepareCustomizeMenu(CZaraToolbarButton* pButton, CMenu* pPopup) override;
    BOOL AllowAltCustomization() const override { return FALSE; }
    BOOL IsShownInToolbarList() const override { return FALSE; }
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    BOOL AllowsButtonExtraSize() const override { return FALSE; }
    BOOL AllowHighlightDisabled() const override;
    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;

    // ---- its own virtual operations
    virtual CSize GetCurrentMenuImageSize() const;
    virtual BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
    virtual HMENU ExportToMenu() const;
    virtual void CloseDelayedSubMenu();
    virtual void RestoreDelayedSubMenu();
    // Whether the bar offers a context menu of its own; derived bars say so.
    virtual BOOL IsContextMenuEnabled() const { return FALSE; }
    // Whether the bar shows a plain panel (not a button's menu); derived
    // bars that host ribbon panels answer.
    virtual BOOL IsPlainPanelMode() const { return FALSE; }
    // The row being moved away by a customise drag leaves the bar (a copy
    // stays).
    void RemoveMovedDragButton();
    // The screen point lies in the item's open sub-menu.
    static BOOL IsInOpenSubMenu(CZaraToolbarMenuButton* pItem, CPoint ptScreen);
    virtual BOOL HasImageColumn() const { return !m_bNoImageColumn; }
    virtual CSize GetEmptyMenuSize() const { return CSize(50, 20); }
    virtual CSize GetMenuImageSize() const;

    // ---- the rest
    // Relayout and repaint at once.
    void AdjustSize() override;
    // Schedules the item's sub-menu to open after iDelay menu delays
    // (0: at the next timer tick); null cancels a pending opening.
    void SetDelayedSubMenu(CZaraToolbarMenuButton* pButton, int iDelay = 1);
    // Runs a chosen command: idle prompt, the opening toolbar's highlight
    // cancelled, the command counted and sent, the chain closed.
    void InvokeMenuCommand(UINT uiCmdId, const CZaraToolbarMenuButton* pMenuItem);
    // A palette's parent button takes the chosen command and its image.
    void ShowChoiceOnParentButton(UINT uiCmdId);
    // A popup opened by a ribbon element lets it go and tells it the command.
    void TellRibbonElement(UINT uiCmdId);
    // Marks this bar and the bars of all parent popups as carrying out a
    // command, so that no popup of the chain closes meanwhile.
    void SetFlagInChain(BOOL bInCommand = TRUE);
    // A choice in the chevron popup goes to the customise button; TRUE when
    // it ran it.
    BOOL InvokeByCustomizeButton(const CZaraToolbarMenuButton* pMenuItem);
    // The bar of a parent popup (or the toolbar that opened the chain)
    // under a screen point, or null.
    CZaraToolBar* FindBarAtPoint(CPoint pt) const;
    int GetGutterWidth() const;
    // The popup window holding this bar, or null.
    CZaraPopupMenu* GetParentPopup() const;
    // The item bar of the parent popup, or null.
    CZaraPopupMenuBar* GetParentMenuBar() const;
    // The bar's accessible name: "List" or "Popup", or the text of the item
    // or element that opened it, without '&' and with '_' for spaces.
    CString GetAccessibleTitle() const;
    // The text of the item that opened this bar's popup (empty: none).
    CString GetOpenerText() const;
    // The toolbar that opened this bar's chain, or null.
    virtual CZaraToolBar* FindOpeningToolbar() const;
    // The window commands go to when nothing else takes them: the popup's
    // message window, else the owner frame.
    CWnd* GetOwnerTarget() const;
    UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    int GetOffset() const { return m_iOffset; }
    void SetOffset(int iOffset) { m_iOffset = iOffset; }
    BOOL IsPaletteMode() const { return m_bPaletteMode; }
    BOOL IsListMode() const { return m_bListMode; }
    BOOL IsInCommand() const { return m_bInCommand; }
    const CArray<int, int>& GetColumns() const { return m_arColumns; }
    // A one-column bar squeezed below its minimum width lays its items out
    // to the width it has, arrows and shortcuts at its right edge.
    void FitSingleColumn(int nWidth)
    {
        m_arColumns.RemoveAll();
        m_iMinWidth = nWidth;
    }
    const CMap<UINT, UINT, UINT, UINT>& GetHiddenItemsAccel() const { return m_HiddenItemsAccel; }
    int GetHighlighted() const { return m_iHighlighted; }
    void SetHighlighted(int iHighlighted) { m_iHighlighted = iHighlighted; }
    CZaraToolbarMenuButton* GetDelayedSubMenuButton() const { return m_pDelayedSubMenuButton; }

    // The user's menu delay in milliseconds, read once per process.
    static int GetMenuShowDelay();
    // Forgets the delay so that the next bar reads it again (tests).
    static void ResetMenuShowDelay() { m_nMenuShowDelay = -1; }

    BOOL m_bNoImageColumn;
    CZaraToolBar* m_pRelatedToolbar;
    BOOL m_bFirstClick;
    BOOL m_bFirstMove;
    int m_iMaxWidth;
    int m_iMinWidth;
    BOOL m_bTrackMode;
    BOOL m_bAcceptButtonUp;
    BOOL m_bPaletteMode;
    int m_nPaletteRows;
    BOOL m_bListMode;
    int m_nListPageSize;
    BOOL m_bInPageMove;
    BOOL m_bResizeTracking;
    CPoint m_ptCursor;
    BOOL m_bHorzSideStrip;
    int m_nTextHeight;
    BOOL m_bAllowHighlightDisabled;
    // The background is filled with the window colour (drop-down lists).
    BOOL m_bWindowBackground;

    static int m_nMenuShowDelay;
    static int m_nLastCommandIndex;

protected:
    // The mouse left a bar that keeps it captured (a picker opened from a
    // control): the hot item goes and the owner shows the idle prompt.
    void LeaveKeepingCapture();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCustomizeText();
    afx_msg void OnCustomizeImageAndText();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The popup-window steps, written with the popup window.
    // Hands a mouse message outside the client to the bar under it.
    BOOL ForwardToBarAtPoint(UINT message, UINT nFlags, CPoint point);
    // Closes the chain of popups this bar belongs to.
    void CloseChain();
    // Tells the popup the new hot row (list mode).
    void NotifyPopupHot(int iHot);
    // Lets the popup take a choice (list mode); TRUE when it did.
    BOOL NotifyPopupChoice(UINT uiCmdId);
    // Posts a command to the popup's message window; TRUE when it has one.
    BOOL PostToMessageWnd(UINT uiCmdId);
    // Makes this bar's popup the frame's active popup again.
    void ReactivatePopup();
    // The item of the parent popup's bar that opened this popup pending
    // close there: kept open.
    void KeepParentItemOpen();
    // Closes the open sub-menus of the items (on destruction).
    void CloseSubMenus();

    // Moves the current row by one in a direction, skipping rows that
    // cannot be current; -1 when none.
    int FindNextRow(int iFrom, BOOL bDown) const;
    BOOL OnMnemonic(UINT nChar);
    CZaraToolbarMenuButton* GetOpenItem() const;

    UINT m_uiDefaultMenuCmdId;
    CZaraToolbarMenuButton* m_pDelayedSubMenuButton;
    CZaraToolbarMenuButton* m_pDelayedClosePopupMenuButton;
    int m_iOffset;
    int m_nSeparatorIndentLeft;
    int m_nSeparatorIndentRight;
    BOOL m_bAreAllCommandsShown;
    CArray<int, int> m_arColumns;
    CMap<UINT, UINT, UINT, UINT> m_HiddenItemsAccel;
    BOOL m_bInCommand;
    BOOL m_bSeparatorIndentsSet;
};
