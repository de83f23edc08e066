#pragma once
// The Options page of the customisation sheet: the library-wide toolbar
// and menu options as check boxes, each change written at once, and the
// reset of the recorded command usage.

#include "CZaraButton.h"
#include "CZaraPropertyPage.h"
#include "CZaraStatic.h"

class CZaraOptionsPage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraOptionsPage)
public:
    explicit CZaraOptionsPage(BOOL bIsMenuBarExist = FALSE);
    ~CZaraOptionsPage() override;

    CZaraButton m_wndShowTooltips;
    CZaraButton m_wndShowShortcutKeys;
    CZaraButton m_wndLargeIcons;
    CZaraButton m_wndLook2000;
    CZaraButton m_wndRecentlyUsedMenus;
    CZaraButton m_wndShowAllMenusAfterDelay;
    CZaraButton m_btnResetUsageData;
    CZaraStatic m_wndPersonalizedLabel;
    CZaraStatic m_wndPersonalizedLine;

    BOOL m_bShowTooltips;
    BOOL m_bShowShortcutKeys;
    BOOL m_bRecentlyUsedMenus;
    BOOL m_bShowAllMenusAfterDelay;
    BOOL m_bLargeIcons;
    BOOL m_bLook2000;
    BOOL m_bHasMenuBar;

    afx_msg void OnShowShortcutKeys();
    afx_msg void OnShowTooltips();
    afx_msg void OnResetUsageData();
    afx_msg void OnRecentlyUsedMenus();
    afx_msg void OnShowAllMenusAfterDelay();
    afx_msg void OnLargeIcons();
    afx_msg void OnLook2000();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    void HideAndDisable(UINT nID);
    void EnableItem(UINT nID, BOOL bEnable);
};
