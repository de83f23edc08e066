/*
 * Copies the toolbar, menu bar and visual manager settings into BOOL members at construction,
 * shows them as check boxes through the data exchange, and writes them back from the click
 * handlers. A check box handler first calls UpdateData(TRUE) to bring the boxes into the members,
 * then passes on its own member, so there is no later apply step. Boxes that depend on another box
 * are enabled or greyed in OnInitDialog and again in the handler of the box they depend on.
 */
#include "CZaraOptionsPage.h"

#include "CCmdUsageCount.h"
#include "CZaraLocalResource.h"
#include "CZaraMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraVisualManager.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"

// Run-time creation uses the constructor's default argument, so a page made that way has
// m_bHasMenuBar FALSE and hides the personalised-menus group.
IMPLEMENT_DYNCREATE(CZaraOptionsPage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraOptionsPage, CZaraPropertyPage)
ON_BN_CLICKED(IDC_ZARA_SHOW_SHORTCUTS, OnShowShortcutKeys)
ON_BN_CLICKED(IDC_ZARA_SHOW_TOOLTIPS, OnShowTooltips)
ON_BN_CLICKED(IDC_ZARA_RESET_USAGE_DATA, OnResetUsageData)
ON_BN_CLICKED(IDC_ZARA_RECENTLY_USED_MENUS, OnRecentlyUsedMenus)
ON_BN_CLICKED(IDC_ZARA_SHOW_FULL_MENUS_DELAY, OnShowAllMenusAfterDelay)
ON_BN_CLICKED(IDC_ZARA_LARGE_ICONS, OnLargeIcons)
ON_BN_CLICKED(IDC_ZARA_LOOK2000, OnLook2000)
END_MESSAGE_MAP()

CZaraOptionsPage::CZaraOptionsPage(BOOL bIsMenuBarExist)
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_OPTIONS), m_bShowTooltips(CZaraToolBar::m_bShowTooltips),
      m_bShowShortcutKeys(CZaraToolBar::m_bShowShortcutKeys),
      m_bRecentlyUsedMenus(CZaraMenuBar::m_bRecentlyUsedMenus),
      m_bShowAllMenusAfterDelay(CZaraMenuBar::m_bShowAllMenusAfterDelay), m_bLargeIcons(CZaraToolBar::m_bLargeIcons),
      m_bLook2000(CZaraVisualManager::GetInstance()->IsLook2000()), m_bHasMenuBar(bIsMenuBarExist)
{
}

CZaraOptionsPage::~CZaraOptionsPage() {}

// Runs in both directions. The first pass attaches the control members and ticks the boxes from
// the values the constructor read; later passes find the controls attached and just move the check
// states.
void CZaraOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_PERSONALIZED_LABEL, m_wndPersonalizedLabel);
    DDX_Control(pDX, IDC_ZARA_PERSONALIZED_LINE, m_wndPersonalizedLine);
    DDX_Control(pDX, IDC_ZARA_SHOW_TOOLTIPS, m_wndShowTooltips);
    DDX_Control(pDX, IDC_ZARA_SHOW_SHORTCUTS, m_wndShowShortcutKeys);
    DDX_Control(pDX, IDC_ZARA_LARGE_ICONS, m_wndLargeIcons);
    DDX_Control(pDX, IDC_ZARA_LOOK2000, m_wndLook2000);
    DDX_Control(pDX, IDC_ZARA_RECENTLY_USED_MENUS, m_wndRecentlyUsedMenus);
    DDX_Control(pDX, IDC_ZARA_SHOW_FULL_MENUS_DELAY, m_wndShowAllMenusAfterDelay);
    DDX_Control(pDX, IDC_ZARA_RESET_USAGE_DATA, m_btnResetUsageData);
    DDX_Check(pDX, IDC_ZARA_SHOW_TOOLTIPS, m_bShowTooltips);
    DDX_Check(pDX, IDC_ZARA_SHOW_SHORTCUTS, m_bShowShortcutKeys);
    DDX_Check(pDX, IDC_ZARA_RECENTLY_USED_MENUS, m_bRecentlyUsedMenus);
    DDX_Check(pDX, IDC_ZARA_SHOW_FULL_MENUS_DELAY, m_bShowAllMenusAfterDelay);
    DDX_Check(pDX, IDC_ZARA_LARGE_ICONS, m_bLargeIcons);
    DDX_Check(pDX, IDC_ZARA_LOOK2000, m_bLook2000);
}

// Hiding alone would leave the control's mnemonic working, so it is disabled too. An id the dialog
// does not have is passed over.
void CZaraOptionsPage::HideAndDisable(UINT nID)
{
    if (CWnd* pItem = GetDlgItem(nID)) {
        pItem->ShowWindow(SW_HIDE);
        pItem->EnableWindow(FALSE);
    }
}

void CZaraOptionsPage::EnableItem(UINT nID, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->EnableWindow(bEnable);
}

BOOL CZaraOptionsPage::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    EnableItem(IDC_ZARA_SHOW_SHORTCUTS, m_bShowTooltips);
    EnableItem(IDC_ZARA_SHOW_FULL_MENUS_DELAY, m_bRecentlyUsedMenus);
    // The personalised-menus group needs a menu bar and basic commands.
    if (CZaraToolBar::m_lstBasicCommands.IsEmpty() || !m_bHasMenuBar) {
        // This comes after the EnableItem calls above on purpose: the delay box may just have been
        // enabled, and it has to end up disabled along with its group.
        for (UINT nID : {IDC_ZARA_RECENTLY_USED_MENUS, IDC_ZARA_RESET_USAGE_DATA, IDC_ZARA_PERSONALIZED_LABEL,
                         IDC_ZARA_PERSONALIZED_LINE, IDC_ZARA_SHOW_FULL_MENUS_DELAY})
            HideAndDisable(nID);
    }
    // Under any other kind of parent the flags count as 0, which hides the look box and leaves the
    // large icons box visible.
    auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
    const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
    if (!(uiFlags & CZaraToolbarCustomize::kLook2000))
        HideAndDisable(IDC_ZARA_LOOK2000);
    if (uiFlags & CZaraToolbarCustomize::kNoLargeIcons) {
        HideAndDisable(IDC_ZARA_LARGE_ICONS);
        m_bLargeIcons = FALSE;
    }
    return TRUE;
}

void CZaraOptionsPage::OnShowTooltips()
{
    UpdateData(TRUE);
    CZaraToolBar::m_bShowTooltips = m_bShowTooltips;
    // Greying the shortcut box leaves its tick and CZaraToolBar::m_bShowShortcutKeys as they were,
    // so the choice is still there when tooltips are turned on again.
    EnableItem(IDC_ZARA_SHOW_SHORTCUTS, m_bShowTooltips);
}

void CZaraOptionsPage::OnShowShortcutKeys()
{
    UpdateData(TRUE);
    CZaraToolBar::m_bShowShortcutKeys = m_bShowShortcutKeys;
}

void CZaraOptionsPage::OnRecentlyUsedMenus()
{
    UpdateData(TRUE);
    EnableItem(IDC_ZARA_SHOW_FULL_MENUS_DELAY, m_bRecentlyUsedMenus);
    CZaraMenuBar::m_bRecentlyUsedMenus = m_bRecentlyUsedMenus;
}

void CZaraOptionsPage::OnShowAllMenusAfterDelay()
{
    UpdateData(TRUE);
    CZaraMenuBar::m_bShowAllMenusAfterDelay = m_bShowAllMenusAfterDelay;
}

void CZaraOptionsPage::OnLargeIcons()
{
    UpdateData(TRUE);
    CZaraToolBar::SetLargeIcons(m_bLargeIcons);
}

void CZaraOptionsPage::OnLook2000()
{
    UpdateData(TRUE);
    // The look is changed before the main window is invalidated, so that the repaint already uses
    // the new value.
    CZaraVisualManager::GetInstance()->SetLook2000(m_bLook2000);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->InvalidateRect(nullptr, TRUE);
}

void CZaraOptionsPage::OnResetUsageData()
{
    CString strPrompt;
    {
        // The resource object lives just for the load and is gone before the message box opens.
        CZaraLocalResource localResource;
        strPrompt.LoadString(IDS_ZARA_RESET_USAGE_PROMPT);
    }
    if (DAROAfxMessageBox(strPrompt, MB_YESNO) == IDYES)
        g_CmdUsageCount.Reset();
}
