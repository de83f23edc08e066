/*
 * Puts one frame menu at a time on the live menu bar for editing and previews context menus in a
 * popup. Edited buttons are kept in g_menuHash by menu handle: OnChangeMenu stores the bar under
 * m_hMenuShown, rebuilds it from the chosen menu and then moves m_hMenuShown on, so that handle
 * must match what the bar holds. OnInitDialog finds the bar and records m_hMenuAtStart, to which
 * OnDestroy returns it. A reset loads a fresh menu and replaces the old handle where the page
 * keeps it. Questions and messages to the frame can destroy the page, hence the alive checks after
 * them.
 */
#include "CZaraMenuPage.h"

#include "CZaraAliveCheck.h"
#include "ZaraCustomizeMessageBox.h"

#include "CZaraLocalResource.h"
#include "CZaraContextMenuManager.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuHash.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraWorkspace.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMenuPageTable.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarMessages.h"

#include <afxext.h>

namespace {

// The animation combo's last entry, "[Default]", stands for the system's choice.
const int kDefaultAnimation = 999;

BOOL SelectMenuOfPage(CZaraMenuPage* pPage, CDocTemplate* pTemplate, BOOL bSave)
{
    return pPage->SelectMenu(pTemplate, bSave);
}

void CloseContextMenuOfPage(CZaraMenuPage* pPage)
{
    pPage->OnCloseContextMenu();
}

// The constructor of the static object runs during static initialisation and hands over two plain
// functions, so code that holds just the table can select a menu or report a closed preview
// without calling the class itself.
struct Registration {
    Registration()
    {
        zara::MenuPageTable table;
        table.pfnSelectMenu = SelectMenuOfPage;
        table.pfnCloseContextMenu = CloseContextMenuOfPage;
        zara::SetMenuPageTable(table);
    }
} s_registration;

}  // namespace

// Screen coordinates, shared by all pages. SaveContextMenu stores the last preview's corner here,
// so the next preview opens where the user left the previous one, and the first opens at 100, 100.
CPoint CZaraMenuPage::m_ptContextMenuPreview(100, 100);
void (*CZaraMenuPage::s_pfnBeep)() = [] { ::MessageBeep(static_cast<UINT>(-1)); };

IMPLEMENT_DYNCREATE(CZaraMenuPage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraMenuPage, CZaraPropertyPage)
ON_CBN_SELCHANGE(IDC_ZARA_FRAME_MENUS, OnChangeMenu)
ON_BN_CLICKED(IDC_ZARA_RESET_FRAME_MENU, OnResetFrameMenu)
ON_CBN_SELCHANGE(IDC_ZARA_CONTEXT_MENUS, OnSelectContextMenu)
ON_BN_CLICKED(IDC_ZARA_RESET_CONTEXT_MENU, OnResetContextMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CZaraMenuPage::CZaraMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_MENU), m_nAnimationChoice(CZaraPopupMenu::m_AnimationType),
      m_bShadowsChoice(CZaraMenuBar::m_bMenuShadows), m_pPageMenuBar(nullptr), m_hMenuAtStart(nullptr),
      m_hMenuShown(nullptr), m_pEditedContextMenu(nullptr), m_nContextMenuId(0), m_bDefaultMenuShown(FALSE),
      m_bTemplateMenus(bAutoSet), m_pFrame(pParentFrame)
{
}

CZaraMenuPage::~CZaraMenuPage() {}

void CZaraMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ZARA_MENU_DESCRIPTION, m_strMenuDescription);
    DDX_CBString(pDX, IDC_ZARA_CONTEXT_MENUS, m_strContextName);
    DDX_CBString(pDX, IDC_ZARA_FRAME_MENUS, m_strFrameMenuName);
    DDX_CBIndex(pDX, IDC_ZARA_MENU_ANIMATION, m_nAnimationChoice);
    DDX_Check(pDX, IDC_ZARA_MENU_SHADOWS, m_bShadowsChoice);
}

// An ID that the dialog does not have is passed over.
void CZaraMenuPage::HideItem(UINT nID)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->ShowWindow(SW_HIDE);
}

BOOL CZaraMenuPage::OnInitDialog()
{
    auto* pAnimations = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_MENU_ANIMATION));
    // The names must be in the combo before the base OnInitDialog, whose data exchange selects an
    // entry by index.
    if (pAnimations != nullptr && pAnimations->GetCount() == 0) {
        for (LPCTSTR lpszName : {L"None", L"Unfold", L"Slide", L"Fade", L"[Default]"})
            pAnimations->AddString(lpszName);
    }
    // Values outside the named styles become the last entry. With the five names above, 0 to 3
    // stay as they are, while -1 or 999 becomes 4.
    if (pAnimations != nullptr && (m_nAnimationChoice < 0 || m_nAnimationChoice >= pAnimations->GetCount() - 1))
        m_nAnimationChoice = pAnimations->GetCount() - 1;
    CZaraPropertyPage::OnInitDialog();

    CObList& bars = CZaraToolBar::GetAllToolbars();
    // The first menu bar with a live window is taken and ends the search; toolbars of other
    // classes give null from the cast.
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr && m_pPageMenuBar == nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraMenuBar, bars.GetNext(pos));
        if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()))
            m_pPageMenuBar = pBar;
    }

    CZaraLocalResource localResource;
    auto* pFrameMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_FRAME_MENUS));
    if (m_pPageMenuBar != nullptr) {
        // The bar knows this page until OnDestroy passes null, so the two calls belong together.
        m_pPageMenuBar->SetMenuPage(this);
        m_hMenuAtStart = m_pPageMenuBar->GetMenu();
        m_pPageMenuBar->SetHot(-1);
        // The present buttons go into the cache under the starting menu before OnChangeMenu
        // rebuilds the bar.
        g_menuHash.SaveMenuBar(m_hMenuAtStart, m_pPageMenuBar);

        int iShown = -1;
        CDocManager* pDocManager = AfxGetApp() != nullptr ? AfxGetApp()->m_pDocManager : nullptr;
        if (m_bTemplateMenus && pDocManager != nullptr) {
            for (POSITION pos = pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
                auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDocManager->GetNextDocTemplate(pos));
                // Templates that are not MDI ones or have no shared menu offer nothing to edit
                // here.
                if (pTemplate == nullptr || pTemplate->m_hMenuShared == nullptr)
                    continue;
                BOOL bListed = FALSE;
                // Templates with the same resource ID share one entry: if two use ID 130, the
                // second is skipped. The item data can be used without a null check because the
                // default entry, whose data is null, is added after this loop.
                for (int i = 0; i < pFrameMenus->GetCount() && !bListed; i++) {
                    auto* pListed = reinterpret_cast<CMultiDocTemplate*>(pFrameMenus->GetItemDataPtr(i));
                    bListed = pListed->m_nIDResource == pTemplate->m_nIDResource;
                }
                if (bListed)
                    continue;
                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                const int iItem = pFrameMenus->AddString(strName);
                pFrameMenus->SetItemDataPtr(iItem, pTemplate);
                // The document menu already on the bar becomes the initial choice; if none
                // matches, the default entry does.
                if (pTemplate->m_hMenuShared == m_hMenuAtStart)
                    iShown = iItem;
            }
        }
        // Null item data marks the default menu. OnChangeMenu, SelectMenu and OnResetFrameMenu all
        // tell it from a template by that.
        const int iDefault = pFrameMenus->AddString(zara::LoadLibraryString(IDS_ZARA_DEFAULT_MENU));
        pFrameMenus->SetItemDataPtr(iDefault, nullptr);
        if (iShown < 0) {
            // Remembered for OnResetFrameMenu, which must then move m_hMenuAtStart along when the
            // default menu is replaced.
            m_bDefaultMenuShown = TRUE;
            iShown = iDefault;
        }
        // Set before OnChangeMenu is called, since that first saves the bar's buttons under this
        // handle.
        m_hMenuShown = m_hMenuAtStart;
        pFrameMenus->SetCurSel(iShown);
        OnChangeMenu();
    } else {
        // Without a menu bar there is nothing to edit, so the controls are disabled and the
        // description says so. The other methods test m_pPageMenuBar for this state.
        pFrameMenus->EnableWindow(FALSE);
        GetDlgItem(IDC_ZARA_RESET_FRAME_MENU)->EnableWindow(FALSE);
        m_strMenuDescription = zara::LoadLibraryString(IDS_ZARA_CANNOT_CUSTOMIZE_MENUS);
        UpdateData(FALSE);
    }

    auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_CONTEXT_MENUS));
    // This entry must stay at index 0, which GetChosenContextMenu reads as no menu chosen.
    pContextMenus->AddString(zara::LoadLibraryString(IDS_ZARA_NO_CONTEXT_MENU));
    pContextMenus->SetCurSel(0);
    if (g_pContextMenuManager != nullptr) {
        CStringList names;
        g_pContextMenuManager->ListMenuNames(names);
        for (POSITION pos = names.GetHeadPosition(); pos != nullptr;)
            pContextMenus->AddString(names.GetNext(pos));
        // A manager without menus leaves the controls visible but disabled; without a manager the
        // whole group is hidden.
        const BOOL bAny = !names.IsEmpty();
        GetDlgItem(IDC_ZARA_CONTEXT_MENU_LABEL)->EnableWindow(bAny);
        pContextMenus->EnableWindow(bAny);
    } else {
        for (UINT nID : {IDC_ZARA_CONTEXT_MENU_LABEL, IDC_ZARA_CONTEXT_MENUS, IDC_ZARA_CONTEXT_MENU_HINT,
                         IDC_ZARA_CONTEXT_MENU_GROUP, IDC_ZARA_RESET_CONTEXT_MENU})
            HideItem(nID);
    }

    // Under a parent of another class the flags are 0, so both the shadow and the animation
    // options are hidden. Their values still pass through OnDestroy, unchanged.
    auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
    const UINT uiFlags = pSheet != nullptr ? pSheet->GetFlags() : 0;
    if (!(uiFlags & CZaraToolbarCustomize::kMenuShadows))
        HideItem(IDC_ZARA_MENU_SHADOWS);
    if (!(uiFlags & CZaraToolbarCustomize::kMenuAnimations)) {
        HideItem(IDC_ZARA_MENU_ANIMATION_LABEL);
        HideItem(IDC_ZARA_MENU_ANIMATION);
    }
    return TRUE;
}

void CZaraMenuPage::SaveShownMenu()
{
    // A null m_hMenuShown means that the bar's buttons belong to no menu to be saved. SelectMenu
    // uses this to drop the edits made so far.
    if (m_pPageMenuBar == nullptr || m_hMenuShown == nullptr)
        return;
    m_pPageMenuBar->SetHot(-1);
    g_menuHash.SaveMenuBar(m_hMenuShown, m_pPageMenuBar);
}

// Works in a fixed order: read the choice, store the old menu's buttons, rebuild the bar, and move
// m_hMenuShown last. Moving it earlier would store the old buttons under the new menu.
void CZaraMenuPage::OnChangeMenu()
{
    if (m_pPageMenuBar == nullptr)
        return;
    // The UpdateData(FALSE) at the end selects combo entries by the name members, so these must
    // first take over the new choice or the combo would jump back to the old one.
    UpdateData();
    SaveShownMenu();

    auto* pFrameMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_FRAME_MENUS));
    auto* pIcon = static_cast<CStatic*>(GetDlgItem(IDC_ZARA_MENU_ICON));
    const int iSel = pFrameMenus->GetCurSel();
    if (iSel < 0) {
        m_strMenuDescription.Empty();
        pIcon->SetIcon(nullptr);
        // With no choice the next save is skipped, because the handle is null.
        m_hMenuShown = nullptr;
        UpdateData(FALSE);
        return;
    }
    HMENU hMenu = nullptr;
    HICON hIcon = nullptr;
    if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(pFrameMenus->GetItemDataPtr(iSel))) {
        pTemplate->GetDocString(m_strMenuDescription, CDocTemplate::regFileTypeName);
        hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->m_nIDResource));
        // A document type without an icon of its own gets the system's application icon.
        if (hIcon == nullptr)
            hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
        hMenu = pTemplate->m_hMenuShared;
    } else {
        CZaraLocalResource localResource;
        m_strMenuDescription = zara::LoadLibraryString(IDS_ZARA_DEFAULT_MENU_DESCRIPTION);
        // The default menu has no template to take an icon from, so the main window's class icon
        // stands in; it may be null.
        if (CWnd* pMain = AfxGetMainWnd())
            hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pMain->GetSafeHwnd(), GCLP_HICON));
        hMenu = m_pPageMenuBar->GetDefaultMenu();
    }
    m_pPageMenuBar->CreateFromMenu(hMenu, FALSE, FALSE);
    pIcon->SetIcon(hIcon);
    m_hMenuShown = hMenu;
    UpdateData(FALSE);
}

BOOL CZaraMenuPage::SelectMenu(CDocTemplate* pTemplate, BOOL bSave)
{
    auto* pFrameMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_FRAME_MENUS));
    if (pFrameMenus == nullptr)
        return FALSE;
    for (int i = 0; i < pFrameMenus->GetCount(); i++) {
        // Compared by pointer, so a null pTemplate finds the default entry. A template left out as
        // a duplicate resource ID is not found and gives FALSE.
        if (pFrameMenus->GetItemDataPtr(i) != pTemplate)
            continue;
        // Makes SaveShownMenu, called from OnChangeMenu, return without storing.
        if (!bSave)
            m_hMenuShown = nullptr;
        pFrameMenus->SetCurSel(i);
        // SetCurSel sends no CBN_SELCHANGE, so the handler has to be called directly.
        OnChangeMenu();
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraMenuPage::AskReset(const CString& strName)
{
    CString strPrompt;
    {
        // The inner block ends the resource object's life before the modal question starts.
        CZaraLocalResource localResource;
        strPrompt.Format(zara::LoadLibraryString(IDS_ZARA_RESET_MENU_PROMPT), static_cast<LPCTSTR>(strName));
    }
    return zara::CustomizeMessageBox(this, strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Tells the frame which menu resource was reset; a non-zero answer makes the bar lay itself out
// again. The caller must have checked m_pPageMenuBar. Without a frame window there is nobody to
// ask, and the result is TRUE.
BOOL CZaraMenuPage::TellMenuReset(UINT uiResId)
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return TRUE;
    // The frame's answer may close the sheet with this page: FALSE then.
    CZaraAliveCheck alive(this);
    const LRESULT lTaken = m_pFrame->SendMessage(ZARATOOLBAR_RESETMENU, uiResId, 0);
    if (alive.IsGone())
        return FALSE;
    if (lTaken != 0)
        m_pPageMenuBar->AdjustLayout();
    return TRUE;
}

// Replaces the chosen menu by a fresh copy from its resource. The new menu is loaded before
// anything is changed, so a failed load leaves the old one in use; the old one is destroyed last,
// once the template or the bar and the frame have the new handle.
void CZaraMenuPage::OnResetFrameMenu()
{
    auto* pFrameMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_FRAME_MENUS));
    const int iSel = pFrameMenus->GetCurSel();
    if (m_pPageMenuBar == nullptr || iSel < 0)
        return;
    CString strName;
    pFrameMenus->GetLBText(iSel, strName);
    // The question and the frame's answer may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (!AskReset(strName) || alive.IsGone())
        return;

    HMENU hOld = nullptr;
    if (auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(pFrameMenus->GetItemDataPtr(iSel))) {
        const HMENU hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->m_nIDResource));
        if (hNew == nullptr)
            return;
        hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        m_pPageMenuBar->CreateFromMenu(hNew, FALSE, TRUE);
        CZaraMenuBar::UpdateMDIChildrenMenus(pTemplate);
        if (!TellMenuReset(pTemplate->m_nIDResource))
            return;
        g_menuHash.SaveMenuBar(hNew, m_pPageMenuBar);
        // If the bar started on this menu, the starting handle must follow. Otherwise OnDestroy
        // would rebuild the bar from a destroyed menu.
        if (hOld == m_hMenuAtStart)
            m_hMenuAtStart = hNew;
        // Without this the next SaveShownMenu would store the buttons under the old handle.
        m_hMenuShown = hNew;
    } else {
        const UINT uiResId = m_pPageMenuBar->GetDefaultMenuResId();
        // A default menu with no known resource ID cannot be reloaded, so nothing changes.
        if (uiResId == 0)
            return;
        const HMENU hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiResId));
        if (hNew == nullptr)
            return;
        hOld = m_pPageMenuBar->GetDefaultMenu();
        m_pPageMenuBar->OnDefaultMenuLoaded(hNew);
        m_pPageMenuBar->CreateFromMenu(hNew, TRUE, TRUE);
        if (!TellMenuReset(uiResId))
            return;
        // The frame keeps its own handle of the default menu, which would otherwise point to the
        // menu destroyed below.
        if (m_pFrame != nullptr)
            m_pFrame->m_hMenuDefault = hNew;
        g_menuHash.SaveMenuBar(hNew, m_pPageMenuBar);
        if (m_bDefaultMenuShown)
            m_hMenuAtStart = hNew;
        m_hMenuShown = hNew;
    }
    // The frame's menu update (an application's) may lay the frame out and
    // close the sheet with this page; the old menu goes all the same.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->OnUpdateFrameMenu(m_hMenuAtStart);
    // Uses just the local handle and the global cache, so it works even if the page is gone. The
    // cache entry has to go too: Windows can give the same handle value to a later menu, which
    // would then find these buttons.
    if (hOld != nullptr) {
        g_menuHash.RemoveMenu(hOld);
        ::DestroyMenu(hOld);
    }
    if (alive.IsGone())
        return;
    m_pPageMenuBar->RedrawWindow();
}

BOOL CZaraMenuPage::GetChosenContextMenu(CString& strName)
{
    auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_CONTEXT_MENUS));
    const int iSel = pContextMenus != nullptr ? pContextMenus->GetCurSel() : -1;
    // Index 0 is the entry for no menu and -1 means no selection; for both, strName is left as it
    // was.
    if (iSel <= 0)
        return FALSE;
    pContextMenus->GetLBText(iSel, strName);
    return TRUE;
}

// Must run while the popup's window still exists, since both the position and the buttons are read
// from it. Without a window nothing is stored.
void CZaraMenuPage::SaveContextMenu()
{
    if (m_pEditedContextMenu == nullptr || m_pEditedContextMenu->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pEditedContextMenu->GetWindowRect(rect);
    m_ptContextMenuPreview = rect.TopLeft();
    g_menuHash.SaveMenuBar(m_pEditedContextMenu->GetHMenu(), m_pEditedContextMenu->GetMenuBar());
}

void CZaraMenuPage::CloseContextMenuPreview()
{
    CZaraPopupMenu* pPreview = m_pEditedContextMenu;
    if (pPreview == nullptr)
        return;
    SaveContextMenu();
    // Forgotten first: its closing must not reset the page's choice.
    m_pEditedContextMenu = nullptr;
    // With no page set, the closing popup does not report back through OnCloseContextMenu, which
    // would set the combo to its first entry.
    pPreview->m_pMenuPage = nullptr;
    if (pPreview->GetSafeHwnd() != nullptr)
        pPreview->SendMessage(WM_CLOSE);
}

// Closes the open preview, then opens one for the chosen name. OnResetContextMenu calls it too, to
// reopen the same menu. Reset is enabled again at the very end, so it stays disabled on each early
// return.
void CZaraMenuPage::OnSelectContextMenu()
{
    if (CWnd* pReset = GetDlgItem(IDC_ZARA_RESET_CONTEXT_MENU))
        pReset->EnableWindow(FALSE);
    if (g_pContextMenuManager == nullptr)
        return;
    m_nContextMenuId = 0;
    // Comes before the new popup is created, because closing stores the position at which that one
    // opens.
    CloseContextMenuPreview();

    CString strName;
    if (!GetChosenContextMenu(strName))
        return;
    UINT uiResId = 0;
    const HMENU hMenu = g_pContextMenuManager->FindMenuByName(strName, &uiResId);
    if (hMenu == nullptr) {
        s_pfnBeep();
        return;
    }
    // The popup shows the first submenu of the registered menu, not its top level; a menu whose
    // first item has no submenu gives no preview.
    const HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
    if (hSubMenu == nullptr)
        return;
    // Set before Create and put back to 0 if that fails.
    m_nContextMenuId = uiResId;

    auto* pPreview = new CZaraPopupMenu(this, strName);
    // The manager keeps the menu registered: the preview must not destroy it.
    pPreview->m_bAutoDestroy = FALSE;
    CWnd* pOwner = m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr ? m_pFrame->GetTopLevelFrame() : nullptr;
    if (pOwner == nullptr)
        pOwner = AfxGetMainWnd();
    // A failed Create has disposed of the popup.
    if (!pPreview->Create(pOwner, m_ptContextMenuPreview.x, m_ptContextMenuPreview.y, hSubMenu)) {
        m_nContextMenuId = 0;
        DAROMessageBox(GetSafeHwnd(), L"Can't create context menu!", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pEditedContextMenu = pPreview;
    GetDlgItem(IDC_ZARA_RESET_CONTEXT_MENU)->EnableWindow(TRUE);
}

// The popup is already closing here, so it is saved and forgotten but not closed again. Setting
// the combo to entry 0 sends no notification and so does not run OnSelectContextMenu.
void CZaraMenuPage::OnCloseContextMenu()
{
    SaveContextMenu();
    m_pEditedContextMenu = nullptr;
    if (auto* pContextMenus = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_CONTEXT_MENUS)))
        pContextMenus->SetCurSel(0);
    if (CWnd* pReset = GetDlgItem(IDC_ZARA_RESET_CONTEXT_MENU))
        pReset->EnableWindow(FALSE);
    m_nContextMenuId = 0;
}

void CZaraMenuPage::OnResetContextMenu()
{
    if (g_pContextMenuManager == nullptr || m_pEditedContextMenu == nullptr)
        return;
    CString strName;
    // The question and the frame's answer may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (!GetChosenContextMenu(strName) || !AskReset(strName) || alive.IsGone())
        return;
    UINT uiResId = 0;
    const HMENU hMenu = g_pContextMenuManager->FindMenuByName(strName, &uiResId);
    const HMENU hSubMenu = hMenu != nullptr ? ::GetSubMenu(hMenu, 0) : nullptr;
    // The question may have outlived the preview.
    if (hSubMenu == nullptr || m_pEditedContextMenu == nullptr) {
        s_pfnBeep();
        return;
    }
    // The preview's bar is refilled from the registered menu first, then the frame gets the popup
    // as the message's LPARAM and can still adjust it.
    m_pEditedContextMenu->GetMenuBar()->ImportFromMenu(hSubMenu);
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(ZARATOOLBAR_RESETCONTEXTMENU, uiResId, reinterpret_cast<LPARAM>(m_pEditedContextMenu));
    if (alive.IsGone())
        return;

    // Closing the preview inside this call stores the reset buttons in the cache, and a new
    // preview opens in its place. If that fails the pointer is null, hence the test below.
    OnSelectContextMenu();
    if (m_pEditedContextMenu != nullptr) {
        m_pEditedContextMenu->RecalcLayout();
        m_pEditedContextMenu->GetMenuBar()->RedrawWindow();
    }
}

void CZaraMenuPage::OnDestroy()
{
    // At WM_DESTROY the child controls still exist, so the last choices can be read from them.
    UpdateData();
    auto* pAnimations = static_cast<CComboBox*>(GetDlgItem(IDC_ZARA_MENU_ANIMATION));
    // Reverses the mapping of OnInitDialog: with five entries, index 4 is stored as 999 and index
    // 2 as 2.
    CZaraPopupMenu::m_AnimationType =
        pAnimations != nullptr && m_nAnimationChoice == pAnimations->GetCount() - 1 ? kDefaultAnimation
                                                                                   : m_nAnimationChoice;
    if (m_pPageMenuBar != nullptr) {
        m_pPageMenuBar->SetMenuPage(nullptr);
        // The edits are stored under the shown menu before the bar is rebuilt from the starting
        // one; the other way round they would be lost.
        SaveShownMenu();
        if (m_hMenuAtStart != nullptr)
            m_pPageMenuBar->CreateFromMenu(m_hMenuAtStart, m_hMenuAtStart == m_pPageMenuBar->GetDefaultMenu(),
                                           FALSE);
    }
    // Ends a mode such as a mouse capture in the preview's bar before the popup is closed.
    if (m_pEditedContextMenu != nullptr && m_pEditedContextMenu->GetSafeHwnd() != nullptr)
        m_pEditedContextMenu->GetMenuBar()->SendMessage(WM_CANCELMODE);
    CloseContextMenuPreview();
    CZaraMenuBar::m_bMenuShadows = m_bShadowsChoice;
    CZaraPropertyPage::OnDestroy();
}
