#pragma once
// The popup window that shows ribbon content: a popup menu whose client is
// a panel menu bar. The popup keeps placement, animation, shadow, border
// and scrolling; this adds the ribbon's keys and wheel and the closing of a
// chain of ribbon popups together.

#include "CZaraPopupMenu.h"
#include "CZaraRibbonPanelMenuBar.h"

class CZaraRibbonPanelMenu : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CZaraRibbonPanelMenu)
public:
    // An empty bar, filled later by its host.
    CZaraRibbonPanelMenu();
    // A copy of a panel: a collapsed panel's popup.
    explicit CZaraRibbonPanelMenu(CZaraRibbonPanel* pPanel);
    // Copies of elements: a button's menu, or a toolbar of them.
    CZaraRibbonPanelMenu(CZaraRibbonBar* pRibbonBar, const CZaraRibbonPanelMenuBar::ElementArray& arElements,
                         BOOL bToolbarLayout = FALSE);
    // A gallery, scrolled by the popup's buttons.
    explicit CZaraRibbonPanelMenu(CZaraRibbonPaletteButton* pPalette);
    ~CZaraRibbonPanelMenu() override;

    // ---- overrides of the popup
    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndRibbonBar; }
    BOOL ClosesWithSubMenu() const override;
    BOOL IsScrollUpAvailable() override;
    BOOL IsScrollDnAvailable() override;
    int GetMenuGap() const override;
    void DrawMenuBorder(CDC* pDC) override;
    // A sub-menu follows the popup that opened it in list mode and in
    // whether an edit of the chain holds the focus.
    BOOL IsListMode() const override;
    BOOL IsControlFocused() const override;
    // Only a mini toolbar that is not one row is answered as plain.
    BOOL IsPlainMenu() const override;

    // ---- its own
    // The mouse entered or left a panel laid out as a toolbar.
    virtual void OnPanelActive(BOOL /*bActive*/) {}
    // Draws the image of the ribbon element with the menu item's command
    // into the rectangle; FALSE without a ribbon bar or such an element.
    virtual BOOL DrawRibbonItemImage(CDC* pDC, CZaraToolbarMenuButton& button, CRect rectImage);

    CZaraRibbonPanelMenuBar& GetRibbonBar() { return m_wndRibbonBar; }
    // The popup without a border round its bar.
    void SetNoBorder(BOOL bSet = TRUE) { m_wndRibbonBar.m_bNoBorder = bSet; }
    BOOL IsNoBorder() const { return m_wndRibbonBar.m_bNoBorder; }
    // The bar of the ribbon popup that holds the element that opened this
    // one, or null.
    CZaraRibbonPanelMenuBar* GetParentPanelMenuBar() const;

    // Set when an element of a child popup ran its command: this popup
    // closes with that child.
    BOOL m_bCloseWithChild;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CZaraRibbonPanelMenuBar m_wndRibbonBar;
    BOOL m_bInWheel;
    // A key reached the popup: its closing gives the focus back to a frame.
    BOOL m_bKeyboardUsed;
};
