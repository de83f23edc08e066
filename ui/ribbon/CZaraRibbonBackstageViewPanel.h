#pragma once
// The panel of the backstage view: a column of commands on the left and,
// beside it, the page of the selected command. A command with a page is a
// button in backstage mode whose first sub-item is the page (a form item);
// selecting it shows that page, and the panel keeps the page area's scroll
// bars in step with the page's size. A click on another command can bring
// its page in with the ribbon bar's page transition.

#include "CZaraRibbonMainPanel.h"
#include "ZaraPageTransition.h"

class CZaraRibbonButton;

class CZaraRibbonBackstageViewPanel : public CZaraRibbonMainPanel, protected zara::PageTransitionListener {
    DECLARE_DYNCREATE(CZaraRibbonBackstageViewPanel)
public:
    CZaraRibbonBackstageViewPanel();
    ~CZaraRibbonBackstageViewPanel() override;

    // ---- overrides of the panel
    void CopyFrom(CZaraRibbonPanel& src) override;
    // Commands enter through Insert only.
    void Add(CZaraBaseRibbonElement* /*pElem*/) override {}
    void OnSelectElement(CZaraBaseRibbonElement* pElement) override;
    BOOL OnKey(UINT nChar) override;
    BOOL IsBackstageView() const override { return TRUE; }
    void OnDraw(CDC* pDC) override;
    void Reposition(CDC* pDC, const CRect& rect) override;
    CZaraBaseRibbonElement* OnLButtonDown(CPoint point) override;
    // Every element of the panel is a command.
    int GetCommandsCount() const override { return (int)m_arPanelElements.GetSize(); }

    // ---- filling (the panel owns what it is given)
    // A command that shows the page (its first sub-item) when selected.
    CZaraRibbonButton* AddView(UINT nID, LPCTSTR lpszText, CZaraBaseRibbonElement* pPage);
    // A command that runs and closes the view.
    CZaraRibbonButton* AddCommand(UINT nID, LPCTSTR lpszText);

    // ---- its own
    // Places and measures the shown page.
    virtual void RepositionPage();
    virtual BOOL IsViewSelected() const { return m_pSelected != nullptr; }
    // Shows or hides the page area's scroll bars by the page's size.
    void AdjustScrollBars();

    CZaraBaseRibbonElement* GetSelected() const { return m_pSelected; }
    const CRect& GetPageRect() const { return m_rectPage; }
    CSize GetPageSize() const { return m_sizePage; }
    BOOL IsShowPageCaption() const { return m_bShowPageCaption; }
    // The page change the ribbon bar asks for (0: at once) and its length.
    int GetTransitionEffect() const { return m_nTransitionEffect; }
    int GetTransitionTime() const { return m_nTransitionTime; }
    // While a transition runs: the command whose page comes in, and the
    // area the animation covers (empty otherwise).
    BOOL IsPageTransitionRunning() const;
    CZaraBaseRibbonElement* GetIncoming() const { return m_pIncoming; }
    CRect GetTransitionRect() const;
    // Ends a running transition at once on the page it was bringing in.
    void FinishPageTransition();

protected:
    // The end of the animation: the incoming command becomes the selection.
    void OnPageTransitionFinished() override;
    // Brings pNew's page in over the selected one's; FALSE leaves both as they were.
    BOOL StartPageTransition(CZaraBaseRibbonElement* pNew);
    // The selected command gives its page up: the form hidden, the command unchecked.
    void DropSelection();

    // The command's page element, or null.
    static CZaraBaseRibbonElement* PageOf(CZaraBaseRibbonElement* pCommand);
    // The opening selection: the bar's requested (else last) page, else the
    // first enabled, shown command with a page.
    void SelectFirst();
    CZaraRibbonBar* GetRibbonBar() const;
    void RedrawCaptionOf(CZaraBaseRibbonElement* pCommand);

    CZaraBaseRibbonElement* m_pSelected;
    CZaraBaseRibbonElement* m_pIncoming;
    CRect m_rectPage;
    CSize m_sizePage;
    BOOL m_bInAdjustScrollBars;
    BOOL m_bAnimateNext;
    BOOL m_bShowPageCaption;
    int m_nTransitionEffect;
    int m_nTransitionTime;
    COLORREF m_clrTransitionBack;
    zara::PageTransition* m_pTransition;  // owned; made for the settings it was made with
    zara::PageTransitionSettings m_transition;
};
