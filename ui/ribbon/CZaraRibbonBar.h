#pragma once
// The docking bar that hosts the ribbon. This holds the services the
// elements, panels, categories, popups, looks and frames ask of it: its
// categories and the search among their elements, the mouse routed to the
// element under it, key-tip mode and keyboard navigation, minimising,
// tooltips and menu images. The layout and painting of the tab row, the
// caption and the quick access toolbar are the bar's own and come with it.

#include "CZaraControlBar.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCustomizationState.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonTabsGroup.h"

#include <afxtempl.h>

class CZaraBaseRibbonElement;
class CZaraRibbonCategory;
class CZaraRibbonContextCaption;
class CZaraRibbonMainButton;
class CZaraRibbonKeyTip;
class CZaraRibbonPanel;
class CZaraToolbarMenuButton;
class CZaraToolTipCtrl;
typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> CZaraRibbonElementArray;

class CZaraRibbonBar : public CZaraControlBar {
    DECLARE_DYNCREATE(CZaraRibbonBar)
public:
    CZaraRibbonBar();
    ~CZaraRibbonBar() override;

    // The ribbon never floats.
    BOOL CanFloat() const override { return FALSE; }
    // The bar's tooltip sees the mouse and keys of the bar and its windows.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- window and layout
    using CZaraControlBar::Create;
    // The bar along the top of the parent, as wide as its client area.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = kDefaultID);
    static constexpr UINT kDefaultID = 0xE80A;
    // The height of the tab row and of the tallest shown category.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Places the main button, the tabs, the tab row's elements and the
    // active category in the client area; a bar hidden by its flags keeps
    // the tab row alone.
    virtual void RecalcLayout();
    const CRect& GetTabsRect() const { return m_rectTabs; }

    // ---- categories
    // Takes the category over (the bar deletes it).
    CZaraRibbonCategory* AddCategory(CZaraRibbonCategory* pCategory);
    int GetCategoryCount() const { return (int)m_arCategories.GetSize(); }
    // Null outside 0 .. count - 1.
    CZaraRibbonCategory* GetCategory(int nIndex) const;
    int GetCategoryIndex(const CZaraRibbonCategory* pCategory) const;
    CZaraRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
    // Print preview ended with no category to return to.
    BOOL IsNoActiveCategory() const { return m_bNoActiveCategory; }
    // Selects a category of the bar; FALSE for one the bar does not show.
    virtual BOOL SetActiveCategory(CZaraRibbonCategory* pCategory, BOOL bForceRestore = FALSE);
    // Shown: visible, not hidden by mode nor by the user.
    BOOL IsCategoryShown(const CZaraRibbonCategory* pCategory) const;
    // The application menu's categories (not owned here).
    void SetMainCategory(CZaraRibbonCategory* pCategory) { m_pMainCategory = pCategory; }
    CZaraRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
    void SetMainCategory2010(CZaraRibbonCategory* pCategory) { m_pMainCategory2010 = pCategory; }
    CZaraRibbonCategory* GetMainCategory2010() const { return m_pMainCategory2010; }
    // Elements outside the categories (not owned here): one more element
    // searched by id, the elements of the tab row and of the caption.
    void SetExtraElement(CZaraBaseRibbonElement* pElement) { m_pExtraElement = pElement; }
    CZaraRibbonButtonsGroup& GetTabElements() { return m_TabElements; }
    // The accessible parent of the tabs.
    CZaraRibbonTabsGroup& GetTabsGroup() { return m_TabsGroup; }
    // For screen readers: the object before the first member (bAfter
    // FALSE) or after the last member of a group the bar shows outside its
    // panels. The quick access toolbar lies between the main button and
    // the tabs, the tab row's group between the tabs and the active
    // category. Null when there is none; else with a reference.
    IAccessible* GetAccNeighbour(const CZaraRibbonButtonsGroup* pGroup, BOOL bAfter);
    CZaraRibbonQuickAccessToolbar& GetQuickAccessToolbar() { return m_QAToolbar; }
    // Shows the quick access toolbar's customise menu at the screen point
    // for its customise button; FALSE when the bar shows none.
    virtual BOOL OnShowRibbonQATMenu(CWnd* /*pWnd*/, int /*x*/, int /*y*/, CZaraBaseRibbonElement* /*pButton*/)
    {
        return FALSE;
    }
    CZaraRibbonElementArray& GetCaptionElements() { return m_arCaptionElements; }
    // The frame's minimise, maximise (or restore) and close buttons, at the
    // right end of the caption while the bar draws the frame's caption.
    const CZaraRibbonElementArray& GetFrameButtons() const { return m_arFrameButtons; }
    // The ribbon's context menu at the screen point for the window and the
    // element under it (an edit's control, a popup); returns when it closed.
    // FALSE: the bar shows none.
    virtual BOOL OnShowRibbonContextMenu(CWnd* /*pWnd*/, int /*x*/, int /*y*/, CZaraBaseRibbonElement* /*pHit*/)
    {
        return FALSE;
    }
    // Popups and edits offer the ribbon's context menu.
    BOOL IsContextMenuEnabled() const { return m_bContextMenuEnabled; }
    void EnableContextMenu(BOOL bEnable = TRUE) { m_bContextMenuEnabled = bEnable; }

    // ---- looks
    // TRUE while the backstage view is shown; else the explicit setting,
    // else the look's.
    BOOL Is2010Look() const;
    void Set2010Look(BOOL bSet)
    {
        m_b2010Look = bSet;
        m_b2010LookSet = TRUE;
    }

    // ---- contextual categories
    // Takes the caption over (the bar deletes it).
    void AddContextCaption(CZaraRibbonContextCaption* pCaption);
    CZaraRibbonContextCaption* FindContextCaption(UINT uiContextID) const;
    // The captions of the shown runs of contextual categories, in tab order.
    void GetVisibleContextCaptions(CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*>& arCaptions) const;

    // ---- print preview: one category shown alone
    void EnablePrintPreview(BOOL bEnable = TRUE) { m_bIsPrintPreview = bEnable; }
    void SetPrintPreviewCategory(CZaraRibbonCategory* pCategory) { m_pPrintPreviewCategory = pCategory; }
    void SetPrintPreviewMode(BOOL bSet = TRUE);
    BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
    // The print preview category's first three panels, for the commands
    // of the preview.
    virtual void SetPrintPreviewPanels(CZaraRibbonPanel* /*pPrint*/, CZaraRibbonPanel* /*pZoom*/,
                                       CZaraRibbonPanel* /*pPreview*/)
    {
    }

    // ---- backstage view's horizontal scroll bar, repainted in the caption
    void SetBackstageHorzScrollPos(int nPos);
    int GetBackstageHorzScrollPos() const { return m_nBackstageHorzScrollPos; }
    void SetBackstageHorzScrollVisible(BOOL bVisible);
    BOOL IsBackstageHorzScrollVisible() const { return m_bBackstageHorzScrollVisible; }

    // ---- element search
    CZaraBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bExcludeQAT = FALSE,
                                     BOOL bNonCustomOnly = FALSE) const;
    void GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements, BOOL bIncludeFloaty = FALSE);
    // TRUE when the current mode hides an element of the command (the mini
    // toolbar's included); the keyboard manager drops its loaded keys then.
    BOOL IsCommandHiddenByMode(UINT uiCmdID);
    // Images of custom copies (the elements of panels the user made): the
    // image of the element the application built for the same command;
    // (0, 0) and nothing drawn when there is none.
    virtual CSize GetCustomImageSize(const CZaraBaseRibbonElement* pElement, BOOL bSmall) const;
    virtual BOOL DrawCustomImage(CDC* pDC, CZaraBaseRibbonElement* pElement, BOOL bSmall, CRect rectImage);
    void GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements, DWORD dwFlags = 0);

    // ---- mouse
    // The element under the point: the tabs, the tab row, then the active
    // category's elements when asked.
    virtual CZaraBaseRibbonElement* HitTest(CPoint point, BOOL bCheckActiveCategory = FALSE,
                                            BOOL bCheckPanelCaption = FALSE);
    virtual CZaraBaseRibbonElement* GetDroppedDown();
    virtual CZaraBaseRibbonElement* GetFocused();
    CZaraBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
    CZaraBaseRibbonElement* GetPressed() const { return m_pPressed; }
    // Drops the mouse's hold on an element that is about to be deleted, or
    // on one of its sub-elements.
    void ForgetElement(CZaraBaseRibbonElement* pElement);
    const CRect& GetCaptionRect() const { return m_rectCaption; }
    void SetCaptionRect(const CRect& rect) { m_rectCaption = rect; }
    // Added to the caption for presses over the backstage view.
    void SetCaptionExtraHeight(int nHeight) { m_nCaptionExtraHeight = nHeight; }
    // A band of the caption where presses do nothing.
    void SetNoClickRect(const CRect& rect) { m_rectNoClick = rect; }

    // ---- key tips and keyboard
    // The key tips of the top level (no context), of a category or of a
    // panel.
    void ShowKeyTips(CObject* pContext = nullptr, BOOL bSetFocus = TRUE);
    // A character typed while key tips show; TRUE when it was used.
    BOOL ProcessKeyTipKey(UINT nChar);
    void UpdateKeyTips(BOOL bReposition);
    void HideKeyTips();
    void RemoveAllKeyTips();
    // Leaves key-tip mode; the frame may take the focus back. FALSE: the
    // focused element's giving up the focus closed the bar, which may not
    // be read any more.
    BOOL DeactivateKeyboardFocus(BOOL bSetFocusToFrame = TRUE);
    // A character typed for a key tip in the key's form (upper case).
    virtual void TranslateKeyTipChar(UINT& nChar);
    // Alt and F10 from the frames' message filters: TRUE when consumed.
    BOOL OnSysKeyDown(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam);
    BOOL OnSysKeyUp(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam);
    int GetKeyboardNavLevel() const { return m_nKeyboardNavLevel; }
    CObject* GetKeyboardNavContext() const { return m_pKeyboardNavLevelCurrent; }
    CObject* GetKeyboardNavBackContext() const { return m_pKeyboardNavLevelParent; }
    const CString& GetTypedKeys() const { return m_strCurrKeys; }
    const CArray<CZaraRibbonKeyTip*, CZaraRibbonKeyTip*>& GetKeyTips() const { return m_arKeyTips; }
    BOOL IsKeyTipsEnabled() const { return m_bKeyTipsEnabled; }
    void EnableKeyTips(BOOL bEnable = TRUE) { m_bKeyTipsEnabled = bEnable; }
    void SetKeyTipDelay(int nDelay) { m_nKeyTipDelay = nDelay; }
    BOOL IsOwnerHosted() const { return m_bOwnerHosted; }
    void SetOwnerHosted(BOOL bSet) { m_bOwnerHosted = bSet; }
    BOOL IsCollectingForKeyboard() const { return m_bCollectingForKeyboard; }
    void SetCollectingForKeyboard(BOOL bSet) { m_bCollectingForKeyboard = bSet; }

    // Keyboard navigation among a list of elements. nScroll comes back 1
    // or -1 (scroll right or left one step), 2 (go to the last element) or
    // -2 (to the first) when the move leaves the shown part.
    static CZaraBaseRibbonElement* FindNextElement(int nChar, const CZaraRibbonElementArray& arElements,
                                                  CRect rectElements, CZaraBaseRibbonElement* pFocused,
                                                  BOOL bIsScrollLeftAvailable, BOOL bIsScrollRightAvailable,
                                                  int& nScroll, BOOL bWrap = TRUE);
    static CZaraBaseRibbonElement* FindElementAtPoint(CPoint point, const CZaraRibbonElementArray& arElements);
    // Whether Shift is down (tests put their own).
    static BOOL (*s_pfnIsShiftDown)();
    // Whether a key or mouse button is down now, for the ribbon's popups
    // and edits (tests put their own).
    static BOOL (*s_pfnIsKeyDown)(int nVirtKey);

    // ---- minimising
    void ToggleMinimizeState();

    // ---- frame services
    void SetFrameActive(BOOL bActive);
    // The caption buttons of the tab row act on the MDI child (null: on
    // the frame).
    void SetActiveMDIChild(CWnd* pWnd);
    BOOL IsFrameActive() const { return m_bFrameActive; }
    // After a look or font change: everything is measured again.
    void ForceRecalcLayout(BOOL bRedrawFrame = TRUE);
    void PopTooltip();
    // The parent's system menu at the screen point, its items enabled as
    // the window's state and styles allow; a chosen command goes to the
    // parent.
    void ShowSysMenu(const CPoint& point);
    // The bar tracks the system menu itself even when the application has
    // a context menu manager.
    void SetOwnSystemMenu(BOOL bOwn) { m_bOwnSystemMenu = bOwn; }
    BOOL IsOwnSystemMenu() const { return m_bOwnSystemMenu; }
    // Tracks a popup menu for the bar and answers the chosen command (tests
    // put their own).
    static UINT (*s_pfnTrackSysMenu)(HMENU hMenu, CPoint point, CWnd* pWnd);
    // Draws the image of the ribbon element with the menu item's command.
    BOOL DrawMenuImage(CDC* pDC, const CZaraToolbarMenuButton* pMenuItem, const CRect& rectImage);
    void SetToolTip(CZaraToolTipCtrl* pToolTip) { m_pToolTip = pToolTip; }
    CZaraToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // The element whose tooltip shows: its command gets context help.
    void SetHelpElement(CZaraBaseRibbonElement* pElement);
    UINT GetHelpCommandID() const { return m_nHelpCommandID; }
    void EnableToolTipsHelp(BOOL bEnable, LPCTSTR lpszHelpText = nullptr);
    CList<UINT, UINT>& GetHelpCommands() { return m_lstHelpCommands; }
    // Prepares the tooltip window for the element ((-1, -1): the tooltip
    // places itself).
    void SetupToolTip(CWnd* pToolTip, CZaraBaseRibbonElement* pElement, CPoint point);
    void EnableToolTipsDescription(BOOL bEnable) { m_bToolTipDescription = bEnable; }
    // The ribbon's popups show tooltips (on by default).
    void EnableRibbonToolTips(BOOL bEnable = TRUE) { m_bRibbonToolTips = bEnable; }
    BOOL IsRibbonToolTipsEnabled() const { return m_bRibbonToolTips; }
    // The tooltip text of an element the bar supplies in place of the
    // element's own; FALSE: none supplied.
    virtual BOOL GetElementToolTipText(CZaraBaseRibbonElement* /*pElement*/, CString& /*strText*/) { return FALSE; }
    void SetToolTipWidths(int nWidth, int nWidthLarge)
    {
        m_nToolTipWidthRegular = nWidth;
        m_nToolTipWidthLargeImage = nWidthLarge;
    }

    // Categories, panels and elements whose mode masks share no bit with
    // the current mask are hidden.
    DWORD GetCurrentModeMask() const { return m_dwCurrentModeMask; }
    void SetCurrentModeMask(DWORD dwMask) { m_dwCurrentModeMask = dwMask; }

    // Bit 0: minimised (only the tabs shown); bit 1: the whole ribbon hidden.
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    void SetHideFlags(DWORD dwFlags) { m_dwHideFlags = dwFlags; }

    // The bar acts as a status bar (or is one by its class).
    BOOL IsStatusBar() const;
    void SetStatusBarMode(BOOL bSet) { m_bStatusBarMode = bSet; }

    // Keyword searches skip disabled elements.
    BOOL IsSearchExcludingDisabled() const { return m_bExcludeDisabledFromSearch; }
    void SetSearchExcludingDisabled(BOOL bSet) { m_bExcludeDisabledFromSearch = bSet; }

    // How images are drawn: 0 asks the look, 2 as icons, other not: for
    // quick-access copies, for elements the bar shows outside its panels
    // and in the backstage view.
    int GetQuickAccessImageMode() const { return m_nQuickAccessImageMode; }
    void SetQuickAccessImageMode(int nMode) { m_nQuickAccessImageMode = nMode; }
    int GetBarElementImageMode() const { return m_nBarElementImageMode; }
    void SetBarElementImageMode(int nMode) { m_nBarElementImageMode = nMode; }
    int GetBackstageImageMode() const { return m_nBackstageImageMode; }
    void SetBackstageImageMode(int nMode) { m_nBackstageImageMode = nMode; }
    BOOL IsBackstageViewShown() const { return m_bBackstageShown; }
    // Button copies in the panels the user made show only their small
    // icon (on by default).
    BOOL IsCustomCopySmallIcon() const { return m_bCustomCopySmallIcon; }
    void SetCustomCopySmallIcon(BOOL bSet) { m_bCustomCopySmallIcon = bSet; }

    // Categories draw disabled elements from grey copies of their images,
    // and all images brightened or darkened by the factor (1.0: as they are).
    BOOL IsGrayDisabledImages() const { return m_bGrayDisabledImages; }
    void SetGrayDisabledImages(BOOL bSet) { m_bGrayDisabledImages = bSet; }
    double GetImageBrightness() const { return m_dblImageBrightness; }
    void SetImageBrightness(double dblFactor) { m_dblImageBrightness = dblFactor; }

    // The ribbon may be minimised to its tabs.
    virtual BOOL CanMinimize() const { return m_bCanMinimize; }
    void SetCanMinimize(BOOL bSet) { m_bCanMinimize = bSet; }
    // The backstage view owns the ribbon: no tab is drawn active.
    BOOL IsBackstageActive() const { return m_bBackstageActive; }
    void SetBackstageActive(BOOL bSet) { m_bBackstageActive = bSet; }

    // How far the tabs are squeezed, in percent of the room their side
    // margins can give (0: they fit; above 100: labels are cut as well).
    // The looks fade separators in between the tabs by it.
    int GetTabSeparatorLevel() const { return m_nTabSeparatorLevel; }
    // The height a contextual tab's colour runs on below the tab.
    int GetContextTabExtraHeight() const { return m_nContextTabExtraHeight; }
    void SetContextTabExtraHeight(int nHeight) { m_nContextTabExtraHeight = nHeight; }

    // Height of the category area; popups of panels take it (below 1:
    // the panel's own height).
    int GetCategoryHeight() const { return m_nCategoryHeight; }
    void SetCategoryHeight(int nHeight) { m_nCategoryHeight = nHeight; }

    // Milliseconds between repeats of a held element.
    int GetAutoRepeatDelay() const { return m_nAutoRepeatDelay; }
    void SetAutoRepeatDelay(int nDelay) { m_nAutoRepeatDelay = nDelay; }

    // How the user customised the ribbon.
    CZaraRibbonCustomizationState& GetCustomizationState() { return m_customization; }

    // ---- the application button and its menu
    // The button at the left end (not owned); it takes the bar.
    void SetMainButton(CZaraRibbonMainButton* pButton);
    CZaraRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    // The button opens the 2010 main category when both exist.
    void SetMainMenu2010(BOOL bSet) { m_bMainMenu2010 = bSet; }
    BOOL IsMainMenu2010() const { return m_bMainMenu2010; }
    int GetCaptionExtraHeight() const { return m_nCaptionExtraHeight; }
    // Whether the application menu and the backstage view may open now.
    virtual BOOL CanShowMainPanel() const { return TRUE; }
    virtual BOOL CanShowBackstage() const { return TRUE; }
    // The font a backstage panel is measured in.
    virtual CFont* GetBackstageFont();
    // The backstage view starts this far below the top of the bar.
    int GetBackstageTopOffset() const { return m_nBackstageTopOffset; }
    void SetBackstageTopOffset(int nOffset) { m_nBackstageTopOffset = nOffset; }
    // The backstage view came (TRUE) or went: it owns the ribbon meanwhile.
    virtual void OnBackstageMode(BOOL bShow);

    // ---- the backstage view
    // The category whose first panel is the backstage panel (not owned).
    void SetBackstageCategory(CZaraRibbonCategory* pCategory) { m_pBackstageCategory = pCategory; }
    CZaraRibbonCategory* GetBackstageCategory() const { return m_pBackstageCategory; }
    // Opens the backstage view over the frame; FALSE without a backstage
    // panel or when its window could not be made.
    BOOL ShowBackstageView();
    // The frame opens the view once it is loaded.
    void SetBackstageAtStart(BOOL bSet) { m_bBackstageAtStart = bSet; }
    BOOL IsBackstageAtStart() const { return m_bBackstageAtStart; }
    // The width of the backstage command column; 0 without a backstage panel.
    int GetBackstageCommandsWidth() const;
    void SetBackstageCommandsWidth(int nWidth) { m_nBackstageCommandsWidth = nWidth; }
    // The page the view opens on: the requested index, else the last one
    // (-1: none).
    void SetBackstagePageIndex(int nIndex) { m_nBackstagePageIndex = nIndex; }
    int GetBackstagePageIndex() const { return m_nBackstagePageIndex; }
    void SetLastBackstagePageIndex(int nIndex) { m_nLastBackstagePageIndex = nIndex; }
    int GetLastBackstagePageIndex() const { return m_nLastBackstagePageIndex; }
    // Pages show their command's text above them.
    void SetBackstagePageCaption(BOOL bShow) { m_bBackstagePageCaption = bShow; }
    BOOL IsBackstagePageCaption() const { return m_bBackstagePageCaption; }
    // How pages change (0: at once) and for how long (milliseconds).
    void SetBackstagePageTransition(int nEffect, int nDuration = 300)
    {
        m_nBackstagePageTransition = nEffect;
        m_nBackstagePageTransitionTime = nDuration;
    }
    int GetBackstagePageTransitionEffect() const { return m_nBackstagePageTransition; }
    int GetBackstagePageTransitionTime() const { return m_nBackstagePageTransitionTime; }
    // The backstage view gave up its highlight, or an edit handed the focus
    // back to the bar: the bar holds the focus for the keyboard, and the
    // next Alt keeps it there instead of giving it to the frame.
    void SetBackstageFocusReturned(BOOL bSet) { m_bBackstageFocusReturned = bSet; }
    BOOL IsBackstageFocusReturned() const { return m_bBackstageFocusReturned; }
    void SetFocusReturned(BOOL bSet) { m_bBackstageFocusReturned = bSet; }
    BOOL IsFocusReturned() const { return m_bBackstageFocusReturned; }
    // The caption, and also the tab row, are drawn on glass.
    BOOL IsCaptionOnGlass() const { return m_bCaptionOnGlass; }
    BOOL IsTabsOnGlass() const { return m_bTabsOnGlass; }

    // ---- the caption row (CZaraRibbonBarCaption.cpp)
    // The bar draws the frame's caption in a row above the tabs: the frame's
    // icon, the quick access toolbar, the context captions and the title.
    // Without it the row is there only for a quick access toolbar on top or
    // for context captions.
    void SetReplaceFrameCaption(BOOL bReplace);
    BOOL IsReplaceFrameCaption() const { return m_bReplaceFrameCaption; }
    // The quick access toolbar above the tabs or in a row below the ribbon.
    void SetQuickAccessToolbarOnTop(BOOL bOnTop);
    BOOL IsQuickAccessToolbarOnTop() const { return m_bQuickAccessToolbarOnTop; }
    // The quick access toolbar sits in a caption drawn on glass: the
    // windows of its copies draw for glass.
    BOOL IsQuickAccessOnGlass() const
    {
        return m_bReplaceFrameCaption && m_bQuickAccessToolbarOnTop && m_bCaptionOnGlass;
    }
    // Height of the caption row, 0 without one.
    int GetCaptionHeight() const { return m_rectCaption.Height(); }
    // Where the title goes: the widest free stretch of the caption row.
    const CRect& GetCaptionTextRect() const { return m_rectCaptionText; }
    // The row below the ribbon that holds the quick access toolbar.
    const CRect& GetQuickAccessBelowRect() const { return m_rectQATBelow; }
    // Small pictures drawn under the caption and over backstage pages
    // (image 0, right-aligned); empty by default.
    CZaraToolBarImages& GetBackgroundImages() { return m_BackgroundImages; }
    // Whether the application menu's search may list the element.
    virtual BOOL IsSearchResultAllowed(CZaraBaseRibbonElement* /*pElement*/) { return TRUE; }
    // Opens a pinned recent file.
    virtual void OpenPinnedFile(LPCTSTR lpszPath);
    void ClearTypedKeys() { m_strCurrKeys.Empty(); }
    // The bold font of titles shown with their descriptions, once created.
    CFont& GetBoldFont() { return m_fontBold; }

protected:
    void DoPaint(CDC* pDC) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    // The frame's own bar layout: the bar made by Create takes its height
    // off the top of the parent.
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // The bar's tooltip asks the text of a tool: an edit's box gives its
    // element's tip.
    afx_msg BOOL OnNeedTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    static constexpr UINT_PTR kTimerAutoRepeat = 1;
    static constexpr UINT_PTR kTimerKeyTips = 2;

    // The tab row's and the caption's elements are shown by the bar itself,
    // outside its panels: they take the bar and the bar-level mark.
    void AdoptBarElements();
    // The window the focus must be in for key tips: the owner or the frame.
    CWnd* GetFocusCheckWnd() const;
    // The category or panel whose key tips leaving the panel's shows again.
    CObject* FindKeyTipBackContext(CZaraRibbonPanel* pPanel) const;
    void StopAutoRepeat();
    // Every category measures its panels again at the next layout.
    void ResetAllPanelSizes();
    void StopKeyTipTimer();
    void RepaintBar();
    // Places the frame's buttons from the right end of the caption; the
    // left edge of the first.
    int LayoutFrameButtons(CDC* pDC, int xRight);
    BOOL IsPopupMenuOpen() const;
    // The caption's area for presses that drag the frame.
    CRect GetCaptionHitRect() const;
    // Heights of the tab row and of the tallest shown category, measured in
    // the bar's font.
    int CalcTabsHeight(CDC* pDC);
    int CalcCategoryHeight(CDC* pDC);
    // The caption row's and the lower quick access row's heights (0: none).
    int CalcCaptionHeight(CDC* pDC);
    int CalcQATBelowHeight(CDC* pDC);
    BOOL HasQuickAccessToolbar() const { return m_QAToolbar.GetCount() > 0; }
    // Places the caption row's contents once the tabs have their places,
    // and the quick access toolbar when it sits below.
    void RecalcCaptionLayout(CDC* pDC);
    void DrawCaptionRow(CDC* pDC);
    // Sets one of the flags that shape the caption row and lays out again.
    void SetCaptionRowFlag(BOOL& bFlag, BOOL bSet);
    // Glass under the caption row while the look and the desktop allow it;
    // the frame's glass margin follows.
    void UpdateGlass();

    BOOL m_bOwnerHosted;
    // The bar draws and measures with one of the library's shared fonts:
    // when those are rebuilt, the bar's keeps its role among them.
    CFont* m_pFont;
    CZaraRibbonCategory* m_pActiveCategory;
    CArray<CZaraRibbonCategory*, CZaraRibbonCategory*> m_arCategories;
    CRect m_rectCaption;
    CZaraRibbonCategory* m_pMainCategory;
    CZaraRibbonCategory* m_pMainCategory2010;
    CZaraBaseRibbonElement* m_pHighlighted;
    CZaraBaseRibbonElement* m_pPressed;
    BOOL m_bTracked;
    CZaraBaseRibbonElement* m_pExtraElement;
    CZaraRibbonButtonsGroup m_TabElements;
    CZaraRibbonTabsGroup m_TabsGroup{this};
    CZaraRibbonQuickAccessToolbar m_QAToolbar;
    CArray<CZaraRibbonContextCaption*, CZaraRibbonContextCaption*> m_arContextCaptions;
    CZaraRibbonCategory* m_pPrevActiveCategory;
    CZaraRibbonCategory* m_pPrintPreviewCategory;
    BOOL m_bIsPrintPreview;
    BOOL m_bPrintPreviewMode;
    CArray<int, int> m_arHiddenForPreview;
    int m_nBackstageHorzScrollPos;
    BOOL m_bBackstageHorzScrollVisible;
    // The band repainted for the backstage view's scroll position.
    CRect m_rectBackstageBand;
    int m_nCaptionExtraHeight;
    CRect m_rectNoClick;
    CZaraToolTipCtrl* m_pToolTip;
    // A forced layout waits for the next paint or size change.
    BOOL m_bRecalcPending;
    BOOL m_bAutoCommandTimer;
    BOOL m_bToolTipDescription;
    int m_nToolTipWidthRegular;
    int m_nToolTipWidthLargeImage;
    BOOL m_bKeyTipsEnabled;
    int m_nKeyTipDelay;
    BOOL m_bKeyTipTimer;
    BOOL m_bKeyTipsRequested;
    int m_nKeyboardNavLevel;
    CObject* m_pKeyboardNavLevelParent;
    CObject* m_pKeyboardNavLevelCurrent;
    CString m_strCurrKeys;
    BOOL m_bNoActiveCategory;
    CZaraRibbonElementArray m_arCaptionElements;
    // Owned; made the first time the bar lays out the frame's caption.
    CZaraRibbonElementArray m_arFrameButtons;
    CArray<CZaraRibbonKeyTip*, CZaraRibbonKeyTip*> m_arKeyTips;
    BOOL m_b2010Look;
    BOOL m_b2010LookSet;
    BOOL m_bFrameActive;
    BOOL m_bHelpEnabled;
    UINT m_nHelpCommandID;
    CString m_strHelpText;
    CList<UINT, UINT> m_lstHelpCommands;
    BOOL m_bCollectingForKeyboard;
    DWORD m_dwHideFlags;
    DWORD m_dwCurrentModeMask;
    BOOL m_bStatusBarMode;
    BOOL m_bExcludeDisabledFromSearch;
    int m_nQuickAccessImageMode;
    int m_nBarElementImageMode;
    int m_nBackstageImageMode;
    BOOL m_bBackstageShown;
    BOOL m_bCanMinimize;
    BOOL m_bBackstageActive;
    BOOL m_bGrayDisabledImages;
    double m_dblImageBrightness;
    int m_nCategoryHeight;
    int m_nAutoRepeatDelay;
    CZaraRibbonCustomizationState m_customization;
    CZaraRibbonMainButton* m_pMainButton = nullptr;
    BOOL m_bMainMenu2010 = FALSE;
    BOOL m_bCaptionOnGlass = FALSE;
    BOOL m_bTabsOnGlass = FALSE;
    CFont m_fontBold;
    CRect m_rectTabs;
    BOOL m_bTopOfParent = FALSE;
    // Created in a library frame: the frame's dock manager lists the bar.
    BOOL m_bInDockManager = FALSE;
    BOOL m_bContextMenuEnabled = TRUE;
    int m_nBackstageTopOffset = 0;
    CZaraRibbonCategory* m_pBackstageCategory = nullptr;
    BOOL m_bBackstageAtStart = FALSE;
    int m_nTabSeparatorLevel = 0;
    int m_nContextTabExtraHeight = 0;
    int m_nBackstageCommandsWidth = 0;
    int m_nBackstagePageIndex = -1;
    int m_nLastBackstagePageIndex = -1;
    BOOL m_bBackstagePageCaption = FALSE;
    int m_nBackstagePageTransition = 0;
    int m_nBackstagePageTransitionTime = 300;
    BOOL m_bBackstageFocusReturned = FALSE;
    BOOL m_bReplaceFrameCaption = FALSE;
    BOOL m_bQuickAccessToolbarOnTop = TRUE;
    BOOL m_bOwnSystemMenu = FALSE;
    CRect m_rectCaptionText = CRect(0, 0, 0, 0);
    CRect m_rectQATBelow = CRect(0, 0, 0, 0);
    int m_nGlassHeight = 0;  // the frame's glass margin last set
    CZaraToolBarImages m_BackgroundImages;
    BOOL m_bCustomCopySmallIcon = TRUE;
    BOOL m_bRibbonToolTips = TRUE;
};
