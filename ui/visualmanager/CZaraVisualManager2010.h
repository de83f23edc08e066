#pragma once
// The Office 2010 look: the 2007 look reading a style document of its own
// kind (VERSION/NUMBER 2010). The document adds the backstage view's parts,
// a one-piece panel background, the panel's minimize icon, the buttons
// group separator and coloured parts of the contextual categories; the
// application button and the backstage buttons can be tinted with the
// application's main button colour. Three styles (blue, silver, black) are
// chosen by a class-wide index. The program ships no 2010 style, so unless
// an application hands the look a module with one, it draws as the 2007
// look without a style.
//
// The style readers live in CZaraVisualManager2010Style.cpp.

#include "CZaraBitmapCache.h"
#include "CZaraControlRenderer.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager2007.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookRibbonTable.h"

class CZaraVisualManager2010 : public CZaraVisualManager2007 {
    DECLARE_DYNCREATE(CZaraVisualManager2010)

public:
    enum Style2010 { Style2010Blue = 0, Style2010Silver = 1, Style2010Black = 2 };

    // The 2010 parts of a contextual category of one colour (the 2007
    // record keeps its caption, back, tab and default button).
    struct RibbonContextCategory2010 {
        CZaraControlRenderer m_ctrlSeparator;
        CZaraControlRenderer m_ctrlPanel;
        CZaraControlRenderer m_ctrlGlow;
        CZaraBitmapCache m_cachePanelBack;

        void CleanUp();
    };

    explicit CZaraVisualManager2010(BOOL bIsTemporary = FALSE);
    ~CZaraVisualManager2010() override;

    // ---- class-wide style selection
    static int GetStyle() { return s_nStyle2010; }
    // "BLUE_", "SILVER_" or "BLACK_" before "IDX_DIZ_OFFICE2010_STYLE"; the
    // bare name for any other index.
    static CString GetStyleResourceName(int nStyle);
    // FALSE (index unchanged) when the application's module has no such
    // document; with another look current the index is only stored.
    static BOOL SetStyle(int nStyle);
    // The module the style and its images are read from; a new one reloads
    // a current 2010 look (and no other look).
    static void SetResourceHandle(HINSTANCE hinstRes);
    static void CleanStyleResources();
    // After the system resumes: the 2007 style module and prefix are
    // forgotten; with a default look stored, both looks' style indexes are
    // kept (stored, not loaded) and the default look is made anew.
    static void ReselectStylesOnResume();

    // ---- load and reset
    void OnUpdateSystemColors() override;
    void CleanStyle() override;
    BOOL ParseStyleVersion(const CString& strItem) override;
    BOOL ParseStyleRibbon(const CString& strItem) override;

    // ---- answers that do not depend on the style
    void SetMainButtonColor(COLORREF clr) override;
    BOOL IsBlackStyle() override;

    // ---- ribbon caption area, categories, tabs and panels
    // (CZaraVisualManager2010Ribbon.cpp)
    // The caption a ribbon draws itself: frame border, quick access toolbar
    // background, window icon and title.
    void OnDrawRibbonCaption(CDC* pDC, CZaraRibbonBar* pBar, CRect rectCaption, CRect rectText) override;
    void OnDrawRibbonApplicationButton(CDC* pDC, CZaraRibbonMainButton* pButton) override;
    void OnDrawRibbonMainButtonIcon(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText,
                                    CRect rect) override;
    // The application button's text: white over a grey shadow with the
    // style; without it the text once in the DC's colour.
    void OnDrawRibbonMainButtonText(CDC* pDC, CZaraRibbonMainButton* pButton, const CString& strText, CRect rect,
                                    BOOL bOnGlass, BOOL bActive) override;
    int GetRibbonQATRightMargin() override;
    BOOL IsQuickAccessToolbarOwnerDraw() override;
    BOOL IsRibbon2010Look() override;
    void OnDrawRibbonCategoryBackground(CDC* pDC, CZaraRibbonCategory* pCategory, CRect rect) override;
    COLORREF OnDrawRibbonCategoryTab(CDC* pDC, CZaraRibbonTab* pTab, BOOL bIsActive) override;
    COLORREF OnDrawRibbonContextCategoryTab(CDC* pDC, CZaraRibbonContextCaption* pCaption) override;
    // The band under the tabs: the tab frame on glass, the inactive caption
    // border under an inactive frame; nothing without the style.
    void OnDrawRibbonTabsFrame(CDC* pDC, CZaraRibbonBar* pBar, CRect rect) override;
    COLORREF OnDrawRibbonPanel(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption) override;
    COLORREF OnFillRibbonPanelCaption(CDC* pDC, CZaraRibbonPanel* pPanel, CRect rectCaption) override;
    void OnDrawRibbonPanelBackgroundExtra(CDC* pDC, CRect rect) override;
    BOOL OnDrawRibbonMenuArrow(CDC* pDC, CZaraBaseRibbonElement* pElement, CRect rect, BOOL bRightArrow) override;
    CSize GetRibbonMenuArrowSize() override;
    BOOL OnDrawRibbonPaletteIconBorder(CDC* pDC, CZaraRibbonPaletteIcon* pIcon, CRect rect, CRect rectImage,
                                       BOOL bIsSelected, BOOL bIsHighlighted) override;
    int GetRibbonPanelMargin(CZaraRibbonCategory* pCategory) override;
    COLORREF GetRibbonEditBackgroundColor(CZaraRibbonEditCtrl* pEdit, BOOL bIsHighlighted, BOOL bIsPaneHighlighted,
                                          BOOL bIsDisabled) override;
    // 3: a buttons group's horizontal margin on each side.
    BOOL IsRibbonButtonsGroupFlat() override;
    int GetRibbonButtonsGroupMargin() override { return 3; }
    BOOL IsRibbonPanelCaptionOnTop() override;
    int GetRibbonExtraMargin() override;
    // Backstage commands that open a view measure and draw their text in
    // the large font.
    BOOL IsRibbonButtonCaptionOnRight() override;
    virtual CFont* GetRibbonButtonCaptionFont();
    CFont* GetBackstageElementFont() override { return GetRibbonButtonCaptionFont(); }

    // ---- ribbon button faces (CZaraVisualManager2010RibbonButtons.cpp)
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override;
    // A button's state as the faces read it.
    struct RibbonButtonState {
        BOOL bDisabled = FALSE;  // its has-menu exception applied
        BOOL bFocused = FALSE;
        BOOL bDroppedDown = FALSE;
        BOOL bChecked = FALSE;
        BOOL bPressed = FALSE;   // not while its menu panel flag is set
        BOOL bHot = FALSE;
        BOOL bMenuPanel = FALSE;
        BOOL bCommandPressed = FALSE;
        BOOL bMenuPressed = FALSE;
    };
    // The command and menu part images of a split button outside a group
    // and in a group; -1 draws nothing.
    static void SplitButtonStates(const RibbonButtonState& s, int& nCommand, int& nMenu);
    static void GroupSplitButtonStates(const RibbonButtonState& s, int& nCommand, int& nMenu);

    // ---- backstage view, separators, lists and push buttons
    // (CZaraVisualManager2010Backstage.cpp)
    // A horizontal separator of the backstage view: the rectangle in the
    // menu's second separator colour with the separator image tiled along
    // its middle row; vertical ones, and any without the style, are the
    // menu's separator line pair.
    virtual void OnDrawBackstageBackground(CDC* pDC, CRect rect, BOOL bHorz);
    BOOL IsRibbonBackstageMode() override;
    COLORREF OnFillRibbonBackground(CDC* pDC, CRect rect) override;
    // The accent band: main button colour to the menu's light colour.
    void OnFillRibbonAccentBand(CDC* pDC, CRect rect) override;
    CBrush* GetDlgButtonsAreaBrush(CWnd* pDlg, COLORREF* pclrLine = nullptr) override;
    void OnFillListBoxBackground(CDC* pDC, CWnd* pWnd, CRect rect, BOOL bHorz) override;
    COLORREF OnFillListBoxSelectedItem(CDC* pDC, CWnd* pListBox, int nItem, CRect rect, BOOL bFocused,
                                       BOOL bIsSelected) override;
    BOOL OnDrawPushButton(CDC* pDC, CRect rect, CZaraButton* pButton, COLORREF& clrText) override;
    // The separator image tiled along a one-pixel row, clipped to it.
    void TileBackstageSeparator(CDC* pDC, CRect rectLine);

    // ---- bars, menus, caption bar and outlook bar
    // (CZaraVisualManager2010Bars.cpp)
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* pBar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override;
    COLORREF OnDrawMenuLabel(CDC* pDC, CRect rect) override;
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton* pButton, CRect rect, ButtonState state) override;
    COLORREF GetCaptionBarTextColor(CZaraCaptionBar* pBar) override;
    void OnFillCaptionBarBackground(CDC* pDC, CZaraCaptionBar* pBar, CRect rect) override;
    COLORREF OnFillCaptionBarButton(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                    BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                    BOOL bIsSysButton) override;
    void OnDrawCaptionBarButtonBorder(CDC* pDC, CZaraCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                      BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                      BOOL bIsSysButton) override;
    int GetCaptionBarMargin() override;
    int GetOutlookBarPageMargin() override;
    void OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                 COLORREF& clrText) override;
    void OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) override;
    void OnDrawOutlookBarFrame(CDC* pDC, CRect rectFrame) override;
    BOOL IsMenuSystemButtonSmall() const override { return TRUE; }

    // ---- planner, grid, property list, calendar and tiles colours
    // (CZaraVisualManager2010Colors.cpp)
    using CZaraVisualManager2007::GetPropertyListColor;
    using CZaraVisualManager2007::GetPropertyListTextColor;
    COLORREF GetPropertyListColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    COLORREF GetPropertyListTextColor(CWnd* pList, BOOL bFirst, BOOL bSecond, BOOL bThird) override;
    // A property list's group colours in the bar colours.
    COLORREF GetPropListGroupColor(CZaraPropList* pList) override;
    COLORREF GetPropListGroupTextColor(CZaraPropList* pList) override;
    COLORREF GetSpinButtonColor(CWnd* pOwner, BOOL bHighlighted) override;
    void GetCalendarColors(CWnd* pCalendar, ZaraCalendarColors& colors) override;
    void GetWinUITilesColors(CZaraWinUITilesColors& colors) override;
    COLORREF GetGridVertLineColor(CZaraGridCtrl* pCtrl) override;
    COLORREF OnFillReportCtrlRowBackground(CZaraReportCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected,
                                           BOOL bGroup) override;
    COLORREF OnFillGridItem(CZaraGridCtrl* pCtrl, CDC* pDC, CRect rect, BOOL bSelected, BOOL bActiveItem,
                            BOOL bSortedColumn) override;
    BOOL OnSetGridColorTheme(CZaraGridCtrl* pCtrl, ZaraGridColorData& theme) override;
    // bSelected marks today's caption, as in the 2007 look.
    COLORREF OnDrawPlannerAppointment(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bSelected,
                                      BOOL bHighlighted, BOOL bNoFrame = FALSE, BOOL bHorz = FALSE) override;
    void OnFillPlannerDayCaption(CDC* pDC, CZaraPlannerView* pView, CRect rect) override;
    // The text of a selected row of a grid without the focus.
    COLORREF UnfocusedSelectionText(CZaraGridCtrl* pCtrl);

    // ---- members the 2010 document adds
    CZaraToolBarImages m_RibbonBtnMinimizeIcon;
    CZaraControlRenderer m_ctrlRibbonCategoryTabFrame;
    CZaraControlRenderer m_ctrlRibbonPanelBackFull;
    CZaraControlRenderer m_ctrlRibbonBtnGroupSeparator;
    CZaraControlRenderer m_ctrlRibbonBsBtnNormal;
    CZaraControlRenderer m_ctrlRibbonBsBtnView;
    CZaraToolBarImages m_RibbonBsBtnViewIcon;
    CZaraToolBarImages m_RibbonBsBtnListIcon;
    CZaraToolBarImages m_RibbonBsSeparatorHorz;
    CZaraToolBarImages m_RibbonBsSeparatorVert;
    CZaraControlRenderer m_ctrlRibbonBsPanelBack;
    COLORREF m_clrRibbonBsTextNormal = (COLORREF)-1;
    COLORREF m_clrRibbonBsTextHighlighted = (COLORREF)-1;
    COLORREF m_clrRibbonBsTextActive = (COLORREF)-1;
    COLORREF m_clrRibbonBsTextDisabled = (COLORREF)-1;
    CZaraControlRenderer m_ctrlRibbonBsBtnPush;
    CZaraBitmapCache m_cacheRibbonPanelBack;
    RibbonContextCategory2010 m_ctrlRibbonContextCategory2010[ContextCount];
    // Copies recoloured to the main button colour, made on first use.
    CZaraControlRenderer m_ctrlRibbonBtnMainColorized;
    CZaraControlRenderer m_ctrlRibbonBsBtnNormalColorized;
    CZaraControlRenderer m_ctrlRibbonBsBtnViewColorized;

protected:
    // The tinted copy of a renderer, made from it when it has no image yet.
    CZaraControlRenderer& Colorized(CZaraControlRenderer& renderer, CZaraControlRenderer& colorized);

private:
    COLORREF FillBackstageCommand(CDC* pDC, const zara::LookRibbonElement& e, const zara::LookRibbon2010Element& x,
                                  const RibbonButtonState& s);
    void ParseRibbonContext2010(const CString& strContext);
    void ParseRibbonBackstage(CZaraTagManager& tm);

    static int s_nStyle2010;
};
