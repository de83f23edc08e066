#pragma once
// The application menu: a column of commands on the left, one element on
// the right (the recent files, typically), a row of buttons under both and
// an optional search box that replaces the commands by copies of the
// ribbon's elements whose text matches.

#include "CZaraRibbonPanel.h"

class CZaraRibbonMainButton;
class CZaraRibbonSearchBox;

class CZaraRibbonMainPanel : public CZaraRibbonPanel {
    DECLARE_DYNCREATE(CZaraRibbonMainPanel)
public:
    CZaraRibbonMainPanel();
    ~CZaraRibbonMainPanel() override;

    // ---- overrides of the panel
    void CopyFrom(CZaraRibbonPanel& src) override;
    BOOL IsMainPanel() const override { return TRUE; }
    BOOL GetMenuAnchorRect(CRect& rect) override;
    void RecalcWidths(CDC* pDC, int nHeight) override;
    void Add(CZaraBaseRibbonElement* pElem) override;
    BOOL IsFixedPopupLayout() const override { return TRUE; }
    void OnDraw(CDC* pDC) override;
    void Reposition(CDC* pDC, const CRect& rect) override;
    void OnDrawMenuBorder(CDC* pDC, CZaraRibbonPanelMenuBar* pMenuBar) override;
    CZaraBaseRibbonElement* OnLButtonDown(CPoint point) override;

    // ---- its own
    // The elements of the command column.
    virtual int GetCommandsCount() const;
    // Added under the right element to the commands area.
    virtual int GetExtraBottomHeight() const { return 0; }

    // Fills the command column with copies of the ribbon's elements whose
    // text contains the text (two characters or more), or brings the
    // commands back.
    void ShowSearchResults(LPCTSTR lpszText);
    // Enter, Up and Down among the search results; FALSE otherwise.
    BOOL ProcessSearchKey(UINT nChar);
    // The commands area, to the right element's right edge.
    CRect GetCommandsRect() const;
    // Draws the application button over its open menu in the popup.
    void DrawMainButton(CDC* pDC, CWnd* pWndPopup);

    // ---- filling (the panel owns what it is given)
    // The element of the right area, at least the width wide (logical pixels).
    void AddToRight(CZaraBaseRibbonElement* pElem, int nMinWidth = 300);
    // A recent files list with the caption in the right area.
    void AddRecentFilesList(LPCTSTR lpszLabel, int nMinWidth = 300, BOOL bShowPins = FALSE);
    void AddToBottom(CZaraBaseRibbonElement* pElem);
    // The search box at the bottom left, with its prompt and width.
    void EnableCommandSearch(BOOL bEnable, LPCTSTR lpszPrompt = nullptr, int nWidth = 0,
                             BOOL bUpdateResults = FALSE);

    void SetTopOffset(int nOffset) { m_nTopOffset = nOffset; }
    int GetTopOffset() const { return m_nTopOffset; }
    void SetMainButton(CZaraRibbonMainButton* pButton) { m_pMainButton = pButton; }
    CZaraRibbonMainButton* GetMainButton() const { return m_pMainButton; }
    CZaraBaseRibbonElement* GetRightElement() const { return m_pElemOnRight; }
    CZaraRibbonSearchBox* GetSearchBox() const { return m_pSearchBox; }
    int GetBottomCount() const { return m_nBottomElementsNum; }
    int GetSearchResultCount() const { return m_nSearchResults; }
    BOOL IsShowingSearchResults() const { return m_bSearchResults; }
    void SetCornerRect(const CRect& rect) { m_rectCorner = rect; }
    int GetContentHeight() const { return m_nContentHeight; }

protected:
    // The panel's font selected in a client DC of the ribbon bar.
    void RepositionWithBarFont();
    // Forgets an element about to go, and a group's members, in the panel
    // and its popup. Forgetting closes an open popup of theirs, whose notice
    // may close the menu and this panel, or delete the element: FALSE then.
    BOOL ForgetWithMembers(CZaraBaseRibbonElement* pElem);
    // The ribbon bar went while a search was asking of it.
    void ForgetRibbon();
    // The main button's rectangle in the popup's client coordinates.
    CRect MainButtonRectIn(CWnd* pWndPopup) const;

    int m_nBottomElementsNum;
    CRect m_rectCommands;
    int m_nTopOffset;
    CZaraRibbonMainButton* m_pMainButton;
    CZaraBaseRibbonElement* m_pElemOnRight;
    CZaraRibbonSearchBox* m_pSearchBox;
    int m_nCommandsMinWidth;
    BOOL m_bUpdateSearchResults;
    int m_nRightMinWidth;
    int m_nSearchResults;
    BOOL m_bSearchResults;
    BOOL m_bLayoutInProgress;
    int m_nContentHeight;
    CRect m_rectCorner;
};
