#pragma once
// The library's property sheet: a common-controls property sheet drawn in
// the visual manager's look through its own dialog engine, with a chosen
// navigation look, a header strip over its pages, standard buttons kept at
// the bottom right, an optional layout object for resizing and wizard
// modes. The common-controls sheet still switches the pages; the sheet
// follows each activation through its pages' OnSetActive. It never owns
// its pages.

#include <afxext.h>

#include "CZaraDlgImpl.h"
#include "CZaraListBox.h"
#include "CZaraPropSheetBtn.h"
#include "CZaraPropSheetCategory.h"
#include "CZaraPropSheetTab.h"
#include "CZaraPropertyPage.h"
#include "CZaraToolBarImages.h"
#include "CZaraTreeCtrl.h"
#include "ZaraPageTransition.h"

class CZaraPropertySheet : public CPropertySheet, protected zara::PageTransitionListener {
    DECLARE_DYNAMIC(CZaraPropertySheet)
    friend class CZaraPropertyPage;

public:
    // Navigation looks.
    enum PropSheetLook {
        PropSheetLook_Tabs = 0,
        PropSheetLook_OutlookBar = 1,
        PropSheetLook_Tree = 2,
        PropSheetLook_OneNoteTabs = 3,
        PropSheetLook_List = 4,
        PropSheetLook_Wizard = 5,
        PropSheetLook_AeroWizard = 6,
        PropSheetLook_Tabs2 = 7,
        PropSheetLook_Tabs3 = 8,
        PropSheetLook_Tabs4 = 9
    };
    // Messages the sheet posts to itself.
    enum {
        WM_NAVIGATION_FOLLOW = WM_USER + 1001,
        WM_REFRESH_BUTTONS = WM_USER + 1002,
        WM_RESIZE_WIZARD_PAGE = WM_USER + 1003
    };
    // Ids of the navigation controls.
    enum { IdTree = 101, IdTabWnd = 102, IdPageList = 103 };

    explicit CZaraPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CZaraPropertySheet() override;

    // Before the window is created.
    void SetLook(int nLook, int nNavigationWidth = 100, BOOL bGlassAllowed = TRUE, BOOL bGlyphBackButton = TRUE);
    int GetLook() const { return m_nLook; }
    void EnableVisualManagerStyle(BOOL bEnable = TRUE, BOOL bNCArea = FALSE);
    BOOL IsVisualManagerStyle() const { return m_Impl.IsVisualManagerStyle(); }
    void AddPage(CPropertyPage* pPage);
    BOOL EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE)
    {
        return m_Impl.EnableLayout(bEnable, pRTC, bResizeBox);
    }
    CZaraControlsLayout* GetLayout() { return m_Impl.GetLayout(); }
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_Impl.EnableDragClientArea(bEnable); }
    void SetActiveMenu(CZaraPopupMenu* pMenu) { m_Impl.SetActiveMenu(pMenu); }
    // Width reserved at the left by the looks with a navigation control.
    int GetNavigationWidth() const;
    void SetHeaderHeight(int nHeight) { m_nHeaderHeight = nHeight; }
    // The list look takes the header height from its rows.
    void EnableHeaderFromListItem(BOOL bEnable = TRUE) { m_bHeaderFromListItem = bEnable; }
    // The wizard look with the caption strip draws the page header in the strip.
    void SetHeaderInCaption(BOOL bInCaption = TRUE) { m_bHeaderInCaption = bInCaption; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetCaptionStripHeight() const { return m_nCaptionStripHeight; }
    BOOL IsHeaderInCaption() const { return m_bHeaderInCaption; }
    BOOL IsReady() const { return m_bReady; }
    // Asks the sheet to refresh its standard buttons once messages run.
    void RefreshButtons();

    virtual void AdjustControlsLayout();
    virtual void OnPageActivated(CPropertyPage* pPage);
    // The look's navigation control, or null for looks without one.
    virtual CWnd* CreateNavigationControl();
    virtual BOOL DeleteTreePage(CPropertyPage* pPage);
    virtual void OnPaintPageHeader(CDC* pDC, int nPage, CRect rectHeader);
    virtual void StepPage(CPropertyPage* pPage, BOOL bForward);
    // Draws the icon of a page's outlook button; FALSE lets the button draw it.
    virtual BOOL OnDrawPageButtonImage(CDC* /*pDC*/, int /*nPage*/, CZaraToolBarImages* /*pImages*/, int /*nImage*/,
                                       CRect /*rectImage*/)
    {
        return FALSE;
    }
    virtual void OnRTLChanged(BOOL bIsRTL);
    // Places the standard buttons at the bottom right; the tallest button's height.
    virtual int LayoutButtons(BOOL bRedraw);
    virtual BOOL SetPlacement(WINDOWPLACEMENT& wp) { return m_Impl.SetPlacement(wp); }
    virtual void UpdateListFont();
    // ---- page transitions (on with an effect in the visual-manager look)
    void SetPageTransitionEffect(int nEffect, int nDuration = 300, int nStyle = 0, const BYTE* pParams = nullptr);
    int GetPageTransitionEffect() const { return m_transition.nEffect; }
    BOOL IsPageTransitionOn() const { return m_transition.nEffect != 0 && m_Impl.IsVisualManagerStyle(); }
    BOOL IsPageTransitionRunning() const;
    // Changes the page through a transition when one can run, else at once.
    BOOL SetActivePageAnimated(int nPage);
    // The active page's backstage picture, drawn for a window over the page.
    void DrawPageImage(CDC* pDC, CWnd* pWnd);
    // What the sheet shows under its page list, painted by the list before
    // its separator.
    void DrawPageListBackground(CDC* pDC, CZaraListBox* pList);

    // ---- the caption strip of the wizard look with it
    BOOL IsGlyphBackButton() const { return m_bGlyphBackButton; }
    BOOL IsCaptionGlass() const { return m_bGlass; }
    // The images the back button draws from on this display.
    CZaraToolBarImages& BackButtonImages();
    CZaraPropSheetBtn& GetBackButton() { return m_btnBack; }
    void DrawWizardSeparator(CDC* pDC);
    void DrawCaptionStrip(CDC* pDC);

    // ---- navigation (before the window exists, unless said otherwise)
    // A caption row of the list look, shown before the next page added.
    void AddGroup(LPCTSTR lpszCaption);
    // Page icons, index = page index; the list is copied (alpha icons
    // scaled to the display when asked).
    void SetIconsList(HIMAGELIST hIcons, BOOL bScale = FALSE);
    // A bitmap or PNG resource cut into icons; FALSE when it does not load.
    BOOL SetIconsListFromResource(UINT uiResId, int nIconWidth, COLORREF clrTransparent = (COLORREF)-1,
                                  BOOL bScale = FALSE);
    CImageList& GetIconsList() { return m_Icons; }
    BOOL HasAlphaIcons() const { return m_bAlphaIcons; }
    // A category of the tree look, under a parent category or at the top
    // (then owned by the sheet); pages are filed under it with AddPageToTree.
    CZaraPropSheetCategory* AddTreeCategory(LPCTSTR lpszName, int nIcon = -1, int nSelectedIcon = -1,
                                           CZaraPropSheetCategory* pParent = nullptr);
    void AddPageToTree(CZaraPropSheetCategory* pCategory, CZaraPropertyPage* pPage, int nIcon = -1,
                       int nSelectedIcon = -1);
    int FindListIndex(CPropertyPage* pPage) const;
    CZaraPropSheetTab& GetTab() { return m_wndTab; }
    CZaraTreeCtrl& GetTree() { return m_wndTree; }
    CZaraListBox& GetPageList() { return m_wndList; }
    // The outlook look's bar (null without one) and its checked button.
    CWnd* GetOutlookBar() const { return m_pOutlookBar; }
    int GetCurrentOutlookButton() const { return m_nCurrOutlookButton; }
    // A click on the outlook pane's button: activates its page.
    void OnOutlookButtonClicked(int nButton);

    // FALSE (DoModal: -1) also when the dialog engine's creation step fails.
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0) override;
    INT_PTR DoModal() override;
    BOOL ContinueModal() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CZaraDlgImpl m_Impl;
    BOOL m_bNoShadow;
    BOOL m_bAlternativeTabStyle;
    // Every sheet's tree look: a plain tree without buttons and lines, which
    // keeps only the chosen page's category open.
    static BOOL m_bPlainTree;

protected:
    // The window-creation step of the dialog engine; the sheet's object is
    // bound to its window only after creation, so this runs at initialisation.
    int OnSheetCreate();
    void AddPageToNavigation(int nPage);
    void InsertCategoryTree(CZaraPropSheetCategory* pCategory);
    BOOL CreateListBox();
    int CalcNavigationWidth();
    // The tab row of the common-controls tab control.
    CString TabLabel(int nTab) const;
    // Activates a page the way the navigation controls do.
    BOOL ActivatePageFromNavigation(int nPage);
    void FollowActivePage(CPropertyPage* pPage);
    CWnd* NavigationWnd();
    void PlaceTabWindow(int nExtra);
    // FALSE when the page's activation closed the sheet.
    BOOL PlaceNavigationControl(CWnd* pNavigation);
    BOOL ClickOnEmptyNavigation(MSG* pMsg);
    void OnTreeSelChanged();
    void OnTreeGetDispInfo(NMTVDISPINFOW* pInfo);
    void OnListSelChange();
    void RedrawButton(CWnd* pButton);
    void SetupCaptionStrip();
    void TryCaptionGlass();
    void PlaceBackButton(CWnd* pButton);
    void OnPageTransitionFinished() override;
    // A wizard page's rectangle: the common place with the strip and header added.
    CRect PageRect() const;

    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);
    afx_msg LRESULT OnDwmCompositionChanged(WPARAM, LPARAM);
    afx_msg void OnNcPaint();
    afx_msg void OnSysColorChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg LRESULT OnDpiChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnThemeChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    afx_msg LRESULT OnSetBackstageMode(WPARAM, LPARAM);
    afx_msg LRESULT OnRefreshButtons(WPARAM wp, LPARAM);
    afx_msg LRESULT OnResizeWizardPage(WPARAM, LPARAM);
    afx_msg LRESULT OnNavigationFollow(WPARAM, LPARAM);
    afx_msg BOOL OnTreeNotify(UINT nId, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_nLook;
    int m_nNavigationWidth;
    int m_nHeaderHeight;
    BOOL m_bHeaderFromListItem;
    int m_nCaptionStripHeight;
    BOOL m_bHeaderInCaption;
    BOOL m_bWasMaximized;
    BOOL m_bSeparator;
    BOOL m_bGlass;
    BOOL m_bGlassAllowed;
    BOOL m_bGlyphBackButton;
    BOOL m_bReady;
    CSize m_sizeLastClient;
    CSize m_sizeInitialClient;
    CRect m_rectPageBase;  // where the common-controls sheet put the first wizard page
    BOOL m_bNavigationGuard;
    BOOL m_bCreateFailed;  // the creation step failed: the window is not kept
    BOOL m_bBackstage;
    int m_nPendingPage;

    CWnd* m_pOutlookBar;  // owned, through the frames' table
    int m_nCurrOutlookButton;
    CZaraPropSheetTab m_wndTab;
    CZaraTreeCtrl m_wndTree;
    CZaraListBox m_wndList;
    CFont m_fontList;
    CImageList m_Icons;
    BOOL m_bAlphaIcons;
    CList<CZaraPropSheetCategory*, CZaraPropSheetCategory*> m_lstTreeCategories;
    BOOL m_bTreeSelection;
    CZaraPropSheetBtn m_btnBack;
    CZaraToolBarImages m_imagesBack;
    CZaraToolBarImages m_imagesBackLowColor;
    zara::PageTransitionSettings m_transition;
    zara::PageTransition* m_pTransition;  // owned, made on first use
    CStringArray m_arGroupCaptions;
    CArray<int, int> m_arGroupPositions;
};
