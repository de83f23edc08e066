#pragma once
// The bar that takes the place of a frame's Windows menu: each top-level
// item of the menu becomes a button (sub-menus open popup menus, commands
// are text buttons). Docked, it takes a row of its own and stretches
// across it. The options every menu reads (shortened menus, their
// expansion after a delay, shadows, the show-all state) live here too.

#include "CZaraToolBar.h"

class CZaraMenuPage;
class CMDIFrameWnd;
class CMultiDocTemplate;

class CZaraMenuBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraMenuBar)
public:
    CZaraMenuBar();
    ~CZaraMenuBar() override;

    // ---- creation; the window attaches itself to its frame
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                  UINT nID = AFX_IDW_MENUBAR) override;
    using CZaraToolBar::Create;
    using CZaraToolBar::CreateEx;

    // ---- its own virtual operations
    // Makes the bar show hMenu (recorded as the default menu when
    // bDefaultMenu); bForceUpdate rebuilds it even when the cache holds
    // the menu's buttons.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    virtual void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    virtual void RestoreMaximizeMode(BOOL bRecalcLayout);
    virtual BOOL BuildOriginalItems(UINT uiMenuResID);
    virtual void OnDefaultMenuLoaded(HMENU /*hMenu*/) {}
    // After the user tools changed: a tool's button takes the tool's name
    // and the bar lays itself out again (with bRecalcFonts, after the
    // shared fonts were made again).
    virtual void RebuildItems(BOOL bRecalcFonts);

    // ---- overrides of the toolbar and control bar
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
    int GetAvailableExpandSize() const override;
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL AllowsButtonExtraSize() const override { return FALSE; }
    void RecalcButtonLocations() override;
    void SetHot(int iHot) override;
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    void OnCustomizeMode(BOOL bSet) override;
    BOOL IsPureMenuButton(CZaraToolbarButton* pButton) const override;
    int CalcMaxButtonHeight() override;
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    void UpdateButtonImages() override;
    BOOL AllowChangeTextLabels() const override { return FALSE; }
    BOOL CanBeHidden() const override { return FALSE; }
    BOOL AllowUncheckInList() const override { return m_bAutoHide; }
    // The text of the command's item in the current menu, else the toolbar's rule.
    BOOL LoadButtonText(CZaraToolbarButton* pButton) override;
    // Never before the system-menu button nor after the window buttons.
    int FindDropIndex(int x, int y, CRect& rectDrag) override;
    BOOL CanBeRestored() const override { return TRUE; }
    // Every menu back to its resource.
    BOOL ResetToolbar() override;

    // ---- queries and switches
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    UINT GetDefaultMenuResId() const { return m_uiDefMenuResId; }
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefMenuResId = uiResId; }
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }
    CSize GetSystemButtonSize() const { return m_szSystemButton; }
    CZaraToolbarButton* GetSystemMenuButton() const;
    void SetAutoHide(BOOL bAutoHide);
    BOOL IsAutoHide() const { return m_bAutoHide; }
    // The frames' name for the auto-hide state.
    BOOL IsHiddenUntilAlt() const { return m_bAutoHide; }
    BOOL IsShownTemporarily() const { return m_bShownTemporarily; }
    void SetShownTemporarily(BOOL bShown) { m_bShownTemporarily = bShown; }
    // Hides a bar the keyboard showed, unless the mouse is over it.
    void HideTemporarilyShown();
    void NotifyHotItemFocus();
    void CalcSysButtonSize();
    BOOL HaveImages() const { return m_bHaveImages; }
    void SetMenuPage(CZaraMenuPage* pPage) { m_pMenuPage = pPage; }
    CZaraMenuPage* GetMenuPage() const { return m_pMenuPage; }

    static CFont& GetMenuFont(BOOL bHorz = TRUE);
    static void SetShowAllCommands(BOOL bShowAll = TRUE) { m_bShowAllCommands = bShowAll; }
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { m_bRecentlyUsedMenus = bOn; }
    static BOOL IsShowAllCommands() { return m_bShowAllCommands; }
    static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }
    static BOOL IsShowAllMenusAfterDelay() { return m_bShowAllMenusAfterDelay; }
    static BOOL IsMenuShadows() { return m_bMenuShadows; }
    // The text of the first item with the command (sub-menus searched
    // where they are met); FALSE for none, a null menu or id 0 or -1.
    static BOOL FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText);
    static void UpdateMDIChildrenMenus(CMultiDocTemplate* pTemplate);

    static BOOL m_bRecentlyUsedMenus;
    static BOOL m_bShowAllMenusAfterDelay;
    static BOOL m_bMenuShadows;
    static BOOL m_bShowAllCommands;
    static CString m_strMenuBarSection;

    BOOL m_bDocumentMenus;
    // Every menu button of the bar draws a drop-down arrow.
    BOOL m_bShowArrows;
    CRuntimeClass* m_pMenuButtonRTC;

    // Timer that opens a menu's rarely used commands.
    static const UINT_PTR kShowAllTimer = 1;
    static const UINT kShowAllDelay = 5000;

protected:
    // A damaged image of one menu is rebuilt from that menu by the caller
    // (LoadState, the menu cache), not by resetting every menu.
    void OnImageRefused() override {}

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    DECLARE_MESSAGE_MAP()

    // The child's system-menu button first and its window buttons last;
    // the number of window buttons.
    int InsertSystemButtons(CWnd* pChild);
    // The count of buttons keyboard navigation walks (window buttons left out).
    int NavigableCount() const;
    // The buttons of hMenu's items, built into the bar.
    void BuildFromMenu(CMenu* pMenu);
    // m_bHaveImages from the buttons.
    void UpdateHaveImages();
    // The document templates with a menu of their own.
    static void GetMenuTemplates(CList<CMultiDocTemplate*, CMultiDocTemplate*>& templates);
    // The menu rebuilt from its handle, the owner told (wParam: its
    // resource id) and the buttons cached; m_hMenu becomes the menu.
    // FALSE: the owner's answer or the frame's layout deleted the bar.
    BOOL ResetMenu(HMENU hMenu, UINT uiResId, BOOL bDefault);
    // After a pass over the cached menus: the current menu back on the bar
    // and maximise mode restored when it was on. FALSE: the frame's layout
    // deleted the bar.
    BOOL ReloadCurrentMenu(BOOL bWasMaximized);
    CMDIFrameWnd* GetMDIFrame() const;
    // The frame the bar was made on, which the bar's notices go to (a
    // docked bar's parent window is its dock bar).
    CWnd* GetMenuOwner() const;

    CWnd* m_pParentWnd;
    BOOL m_bMaximizeMode;
    BOOL m_bAutoHide;
    BOOL m_bRehideAfterCustomize;
    BOOL m_bShownTemporarily;
    HMENU m_hMenu;
    HMENU m_hDefaultMenu;
    HMENU m_hSysMenu;
    HICON m_hSysIcon;
    UINT m_uiDefMenuResId;
    int m_nSystemButtonsNum;
    int m_nSystemButtonsNumSaved;
    BOOL m_bHaveImages;
    CSize m_szSystemButton;
    CZaraMenuPage* m_pMenuPage;
};
