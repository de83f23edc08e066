#pragma once
// The navigation strip of a tasks pane: back, forward, home, the button
// that names the active page and drops the pages menu, and a close button
// that is never shown. Its commands and updates go to the pane.

#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarMenuButton.h"

class CZaraTasksPane;

// Back, forward, home and close.
class CZaraTasksPaneNavigateButton : public CZaraToolbarButton {
    DECLARE_SERIAL(CZaraTasksPaneNavigateButton)
public:
    CZaraTasksPaneNavigateButton() { m_bLocked = TRUE; }
    CZaraTasksPaneNavigateButton(UINT uiID, int iImage, LPCTSTR lpszText)
        : CZaraToolbarButton(uiID, iImage, lpszText, FALSE, TRUE)
    {
    }
};

// Back or forward with a drop-down menu of the pages before or after the
// history position.
class CZaraTasksPaneHistoryButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CZaraTasksPaneHistoryButton)
public:
    CZaraTasksPaneHistoryButton();
    CZaraTasksPaneHistoryButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton);
    void AttachToParent(CWnd* pWndParent) override;
    void UpdateMenu();

    CStringList m_lstHistory;
    CZaraTasksPane* m_pTasksPane = nullptr;
};

// Shows the active page's name and drops the pages menu.
class CZaraTasksPaneMenuButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CZaraTasksPaneMenuButton)
public:
    CZaraTasksPaneMenuButton();
    explicit CZaraTasksPaneMenuButton(HMENU hMenu);
    void AttachToParent(CWnd* pWndParent) override;
    HMENU CreateMenu() const override;
    CZaraPopupMenu* CreatePopupMenu() override;

    CZaraTasksPane* m_pTasksPane = nullptr;
};

class CZaraTasksPaneToolBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraTasksPaneToolBar)
public:
    void RecalcButtonLocations() override;
    void AdjustLayout() override;
    BOOL GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const override;
    // Commands and their updates go to the owner, the pane.
    CWnd* GetCommandTarget() const override { return GetOwner(); }
    // A part of the pane: not in the frame's menu of bars nor in the
    // customisation sheet's toolbar list, and its buttons keep their size
    // whatever border the look adds to toolbar buttons.
    BOOL IsShownInBarsMenu() const override { return FALSE; }
    BOOL IsShownInToolbarList() const override { return FALSE; }
    BOOL AllowsButtonExtraSize() const override { return FALSE; }
    void SetMenuButtonText(LPCTSTR lpszText);
    void UpdateHistoryMenus();
    CZaraTasksPaneMenuButton* GetMenuButton() const;

    CZaraTasksPaneHistoryButton* m_pBtnBack = nullptr;
    CZaraTasksPaneHistoryButton* m_pBtnForward = nullptr;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
