/*
 * Shows a window's menu as a toolbar whose buttons stand for the top-level items, and adds the
 * window buttons of a maximised MDI child. The bar holds one set of buttons at a time; g_menuHash
 * keeps the sets by menu handle, and m_hMenu names the menu being shown. CreateFromMenu swaps
 * sets, while loading, saving, image updates and reset pass the menus one after another through
 * this same bar. Those walks first take the child's buttons out with SetMaximizeMode and put them
 * back at the end. Layout calls and messages to the owner can destroy the bar, so CZaraAliveCheck
 * objects decide whether a method may go on.
 */
#include "CZaraMenuBar.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuHash.h"
#include "ZaraMenuPageTable.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"
#include "ZaraToolbarMessages.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraToolbarMenuButtonsButton.h"
#include "CZaraToolbarSystemMenuButton.h"
#include "CCmdUsageCount.h"
#include "CZaraDockBarRow.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarsResource.h"
#include "TearOffManager.h"

#include <afxext.h>

#include <algorithm>

IMPLEMENT_SERIAL(CZaraMenuBar, CZaraToolBar, VERSIONABLE_SCHEMA | 1)

BOOL CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CZaraMenuBar::m_bShowAllMenusAfterDelay = TRUE;
BOOL CZaraMenuBar::m_bMenuShadows = TRUE;
// Shared by all menu bars: a double click turns it on, while Escape, or a change of the hot button
// with no menu open, turns it off.
BOOL CZaraMenuBar::m_bShowAllCommands = FALSE;
// LoadState and SaveState both build their registry path from this name, so changing it between
// the two leaves the saved state unfound.
CString CZaraMenuBar::m_strMenuBarSection = L"DIZMenuBar";

namespace {

// Longest item text read from a menu.
const int kMaxItemText = 1024;

CString MenuItemText(CMenu* pMenu, int iPos)
{
    CString strText;
    pMenu->GetMenuString(iPos, strText, MF_BYPOSITION);
    if (strText.GetLength() > kMaxItemText)
        strText = strText.Left(kMaxItemText);
    return strText;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraMenuBar, CZaraToolBar)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CZaraMenuBar::CZaraMenuBar()
    : m_bDocumentMenus(TRUE), m_bShowArrows(FALSE), m_pMenuButtonRTC(RUNTIME_CLASS(CZaraToolbarMenuButton)),
      m_pParentWnd(nullptr), m_bMaximizeMode(FALSE), m_bAutoHide(FALSE), m_bRehideAfterCustomize(FALSE),
      m_bShownTemporarily(FALSE), m_hMenu(nullptr), m_hDefaultMenu(nullptr), m_hSysMenu(nullptr),
      m_hSysIcon(nullptr), m_uiDefMenuResId(0), m_nSystemButtonsNum(0), m_nSystemButtonsNumSaved(0),
      m_bHaveImages(FALSE), m_szSystemButton(0, 0), m_pMenuPage(nullptr)
{
    // A docked menu bar takes its row alone and fills it.
    m_bExclusiveRow = TRUE;
}

CZaraMenuBar::~CZaraMenuBar()
{
    // A handle the system hands out again must not find these buttons.
    g_menuHash.RemoveMenu(m_hMenu);
    // The bar destroys the menu it shows; the test skips a handle that has already been destroyed
    // elsewhere.
    if (m_hMenu != nullptr && ::IsMenu(m_hMenu))
        ::DestroyMenu(m_hMenu);
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // WM_CREATE arrives inside the base call, so the parent must be stored before it for OnCreate
    // and whatever it calls.
    m_pParentWnd = pParentWnd;
    return CZaraToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CZaraMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_pParentWnd = pParentWnd;
    if (!CZaraToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID))
        return FALSE;
    // The toolbar's creation sets the bar style after WM_CREATE.
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    return TRUE;
}

int CZaraMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (const auto pfnAttach = zara::ToolbarFrames().pfnAttachMenuBar)
        pfnAttach(this);
    CString strName;
    strName.LoadString(IDS_ZARA_MENU_BAR);
    SetWindowText(strName);
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    CalcSysButtonSize();
    return 0;
}

void CZaraMenuBar::CalcSysButtonSize()
{
    CWindowDC dcScreen(nullptr);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen))
        return;
    const int cx = ::GetSystemMetrics(SM_CXMENUSIZE);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dcScreen, cx, cx);
    CBitmap* pOld = dcMem.SelectObject(&bmp);
    // Both sides take the width metric, as the caption buttons do.
    CRect rect(0, 0, cx, cx);
    // DFCS_ADJUSTRECT makes the call shrink the rectangle to the inside of the drawn control, and
    // that remainder is the button size wanted. The drawing itself goes to a memory bitmap and is
    // thrown away. If the memory DC cannot be made, the previous size stays.
    dcMem.DrawFrameControl(rect, DFC_CAPTION, DFCS_ADJUSTRECT);
    dcMem.SelectObject(pOld);
    m_szSystemButton = rect.Size();
}

// ---------------------------------------------------------------------------
// The menu shown

void CZaraMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate)
{
    // The highlighted button may be gone after the change, so the keyboard focus is handed back to
    // the frame first.
    if (GetFocus() == this && GetParentFrame() != nullptr)
        GetParentFrame()->SetFocus();

    // For the menu already shown there is nothing to rebuild, but another child may be the
    // maximised one now. Switching the mode off and on again takes the system menu, icon and
    // window buttons from the active child.
    if (hMenu == m_hMenu && !m_bCustomizeMode && !bForceUpdate) {
        if (m_bMaximizeMode) {
            CMDIFrameWnd* pMDIFrame = GetMDIFrame();
            CWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
            SetMaximizeMode(FALSE, nullptr, FALSE);
            SetMaximizeMode(TRUE, pChild, FALSE);
            InvalidateButton(0);
            // The window buttons are the last ones: with 9 buttons and 3 of them for the window,
            // indexes 6, 7 and 8 are repainted.
            for (int i = GetCount() - m_nSystemButtonsNum; i < GetCount(); ++i)
                InvalidateButton(i);
        }
    } else {
        // The outgoing menu keeps its buttons as the user left them (the
        // maximised child's buttons are never stored).
        if (m_hMenu != nullptr) {
            // The outgoing menu's tear-off ids are free again.
            if (g_pTearOffMenuManager != nullptr)
                g_pTearOffMenuManager->Reset(m_hMenu);
            g_menuHash.SaveMenuBar(m_hMenu, this);
        }
        // The flag is cleared directly because the whole set of buttons is about to be replaced.
        // It must be off before SetMaximizeMode(TRUE) below, which returns at once when the mode
        // does not change.
        const BOOL bWasMaximized = m_bMaximizeMode;
        m_bMaximizeMode = FALSE;
        m_hMenu = hMenu;
        if (bDefaultMenu)
            m_hDefaultMenu = hMenu;
        // Read before the stored set is loaded and put back afterwards, so the bar keeps the
        // alignment it has now.
        const DWORD dwAlignment = GetCurrentAlignment();

        // A cached image that cannot be read leaves the bar as it was:
        // it is rebuilt from the menu then.
        if (!bForceUpdate && hMenu != nullptr && g_menuHash.LoadMenuBar(hMenu, this)) {
            SetBarAlignment(dwAlignment);
        } else {
            CMenu* pMenu = hMenu != nullptr && ::IsMenu(hMenu) ? CMenu::FromHandle(hMenu) : nullptr;
            if (pMenu == nullptr) {
                // The bar keeps its buttons, the maximised child's among
                // them: the mode stays as they show it.
                m_bMaximizeMode = bWasMaximized;
                return;
            }
            BuildFromMenu(pMenu);
        }
        // The new set has no window buttons yet. The count must be 0 before SetMaximizeMode:
        // without an active child that call takes its removal path, and an old count of 3 would
        // strip three menu items.
        m_nSystemButtonsNum = 0;

        // The frame's layout, which an application may override, can take
        // the bar with it; callers take their own check on the bar.
        CZaraAliveCheck alive(this);
        CMDIFrameWnd* pMDIFrame = GetMDIFrame();
        if (bWasMaximized && pMDIFrame != nullptr)
            SetMaximizeMode(TRUE, pMDIFrame->MDIGetActive(), TRUE);
        if (alive.IsAlive() && GetSafeHwnd() != nullptr)
            AdjustLayout();
        if (alive.IsGone())
            return;
        RebuildAccelerationKeys();
    }
    if (!m_bExclusiveRow && GetSafeHwnd() != nullptr)
        AdjustSizeImmediate();
}

// Replaces the buttons with one per top-level item. Windows reports id 0 for a separator and -1
// for an item with a submenu, and these values choose between a separator, a menu button and a
// plain command button.
void CZaraMenuBar::BuildFromMenu(CMenu* pMenu)
{
    if (g_pTearOffMenuManager != nullptr)
        g_pTearOffMenuManager->SetupTearOffMenus(pMenu->GetSafeHmenu());
    RemoveAllButtons();
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = pMenu->GetMenuItemID(i);
        CString strText = MenuItemText(pMenu, i);
        const UINT uiTearOffID = uiID == static_cast<UINT>(-1) ? TearOffManager::GetMenuID(strText) : 0;
        if (uiID == 0) {
            CZaraToolbarButton separator;
            separator.m_nStyle = TBBS_SEPARATOR;
            InsertButtonCopy(separator);
        } else if (uiID == static_cast<UINT>(-1)) {
            // The class comes from m_pMenuButtonRTC so that a derived button can be used; the cast
            // requires it to derive from CZaraToolbarMenuButton.
            auto* pButton = static_cast<CZaraToolbarMenuButton*>(m_pMenuButtonRTC->CreateObject());
            if (pButton == nullptr)
                continue;
            pButton->Initialize(0, pMenu->GetSubMenu(i)->GetSafeHmenu(), -1, strText, FALSE);
            pButton->m_bText = TRUE;
            pButton->m_bImage = FALSE;
            pButton->SetTearOffBarID(g_pTearOffMenuManager != nullptr ? uiTearOffID : 0);
            // The bar owns the button once it is inserted; a refused one still belongs to this
            // method. The stack objects in the other branches are inserted as copies.
            if (InsertButton(pButton) < 0)
                delete pButton;
        } else {
            CZaraToolbarButton button(uiID, -1, strText);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            InsertButtonCopy(button);
        }
    }
}

// ---------------------------------------------------------------------------
// Maximised MDI child

void CZaraMenuBar::SetMaximizeMode(BOOL bMax, CWnd* pWnd, BOOL bRecalcLayout)
{
    if (bMax == m_bMaximizeMode)
        return;
    // Switching the mode on without a child window counts as switching it off, so the flag never
    // says "maximised" for a missing child.
    if (!bMax || pWnd == nullptr) {
        bMax = FALSE;
        m_nSystemButtonsNumSaved = m_nSystemButtonsNum;
        // GetSystemMenuButton answers null once m_bMaximizeMode is off, which is why the flag
        // changes only after the removal. The end index below is computed after this button has
        // gone.
        if (m_hSysMenu != nullptr && GetSystemMenuButton() != nullptr)
            RemoveButton(0);
        // The window buttons come before a customise button.
        const int iEnd = GetCount() - (m_pCustomizeBtn != nullptr ? 1 : 0);
        // Removal runs from the end so that the remaining indexes stay valid: with iEnd 8 and 3
        // window buttons, indexes 7, 6 and 5 go.
        for (int i = 0; i < m_nSystemButtonsNum && iEnd - 1 - i >= 0; ++i)
            RemoveButton(iEnd - 1 - i);
        m_nSystemButtonsNum = 0;
    } else {
        m_hSysMenu = nullptr;
        HMENU hSysMenu = ::GetSystemMenu(pWnd->GetSafeHwnd(), FALSE);
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd);
        const BOOL bHasSysMenu = (pWnd->GetStyle() & WS_SYSMENU) ||
                                 (pFrame != nullptr && pFrame->m_pNotifyHook != nullptr);
        if (hSysMenu != nullptr && ::IsMenu(hSysMenu) && bHasSysMenu)
            m_hSysMenu = hSysMenu;
        // A child without a usable system menu gets no buttons at all, yet the mode is still
        // switched on below.
        if (m_hSysMenu != nullptr) {
            // The window's own small icon comes first; the icon of its window class is used when
            // the window gives none.
            m_hSysIcon = reinterpret_cast<HICON>(pWnd->SendMessage(WM_GETICON, ICON_SMALL));
            if (m_hSysIcon == nullptr)
                m_hSysIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pWnd->GetSafeHwnd(), GCLP_HICONSM));
            m_nSystemButtonsNum = InsertSystemButtons(pWnd);
        }
    }
    m_bMaximizeMode = bMax;
    if (bRecalcLayout) {
        AdjustLayout();
        if (!m_bExclusiveRow)
            AdjustSizeImmediate();
    }
}

// Puts the system menu button first and the window buttons last. The result counts just those at
// the end: 3 for a child with minimise and maximise boxes, 1 for a child with neither. The removal
// and layout code relies on the system menu button being left out of this count.
int CZaraMenuBar::InsertSystemButtons(CWnd* pChild)
{
    CZaraToolbarSystemMenuButton sysButton(m_hSysMenu, m_hSysIcon);
    InsertButtonCopy(sysButton, 0);
    const DWORD dwStyle = pChild->GetStyle();
    int nAdded = 0;
    auto append = [&](UINT uiCommand, UINT nStyle) {
        CZaraToolbarMenuButtonsButton button(uiCommand);
        button.m_nStyle = nStyle;
        if (InsertButtonCopy(button) >= 0)
            ++nAdded;
    };
    if (dwStyle & WS_MINIMIZEBOX)
        append(SC_MINIMIZE, 0);
    // The child is maximised at this point, so its maximise box appears as a restore button.
    if (dwStyle & WS_MAXIMIZEBOX)
        append(SC_RESTORE, 0);
    // A system menu without a close item cannot close the child either.
    const UINT uiCloseState = ::GetMenuState(m_hSysMenu, SC_CLOSE, MF_BYCOMMAND);
    const BOOL bCloseEnabled = uiCloseState != static_cast<UINT>(-1) && !(uiCloseState & (MF_GRAYED | MF_DISABLED));
    append(SC_CLOSE, bCloseEnabled ? 0 : TBBS_DISABLED);
    return nAdded;
}

// Puts the child's buttons back after SetMaximizeMode(FALSE) took them out. It relies on
// m_hSysMenu and m_hSysIcon, which that call leaves in place, and does not ask the child for them
// again. The set now in the bar must be free of window buttons, or they would appear twice.
void CZaraMenuBar::RestoreMaximizeMode(BOOL bRecalcLayout)
{
    if (m_bMaximizeMode)
        return;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    const BOOL bInserted = m_hSysMenu != nullptr && pChild != nullptr;
    m_nSystemButtonsNum = bInserted ? InsertSystemButtons(pChild) : 0;
    m_bMaximizeMode = TRUE;
    if (bRecalcLayout) {
        // The frame's layout, which an application may override, can take
        // the bar with it; callers take their own check on the bar.
        CZaraAliveCheck alive(this);
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        if (alive.IsGone())
            return;
        Invalidate();
        UpdateWindow();
    }
}

CZaraToolbarButton* CZaraMenuBar::GetSystemMenuButton() const
{
    if (!m_bMaximizeMode || GetCount() == 0)
        return nullptr;
    CZaraToolbarButton* pButton = GetButton(0);
    return DYNAMIC_DOWNCAST(CZaraToolbarSystemMenuButton, pButton);
}

// Fills m_OrigButtons with the items as they stand in the menu resource. The list is emptied
// first, so on FALSE it is empty: when there is no workspace, the workspace does not keep resource
// bars, the id is 0 or the menu cannot be loaded.
BOOL CZaraMenuBar::BuildOriginalItems(UINT uiMenuResID)
{
    DeleteButtons(m_OrigButtons);
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || !pWorkspace->m_bKeepResourceBars || uiMenuResID == 0)
        return FALSE;
    const HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuResID));
    if (hMenu == nullptr)
        return FALSE;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = ::GetMenuItemID(hMenu, i);
        CZaraToolbarButton* pButton = nullptr;
        if (uiID == 0) {
            pButton = new CZaraToolbarButton;
            pButton->m_nStyle = TBBS_SEPARATOR;
        } else if (uiID == static_cast<UINT>(-1)) {
            auto* pMenuButton = static_cast<CZaraToolbarMenuButton*>(m_pMenuButtonRTC->CreateObject());
            if (pMenuButton != nullptr)
                pMenuButton->Initialize(0, ::GetSubMenu(hMenu, i), -1, nullptr, FALSE);
            pButton = pMenuButton;
        } else {
            pButton = new CZaraToolbarButton(uiID, -1);
        }
        if (pButton != nullptr)
            m_OrigButtons.AddTail(pButton);
    }
    ::DestroyMenu(hMenu);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Saved state, one set of buttons per menu

CWnd* CZaraMenuBar::GetMenuOwner() const
{
    // The parent given at creation is preferred, but it may have been destroyed in the meantime;
    // the toolbar's owner takes its place then, and that may be null.
    if (m_pParentWnd != nullptr && ::IsWindow(m_pParentWnd->GetSafeHwnd()))
        return m_pParentWnd;
    return GetOwner();
}

CMDIFrameWnd* CZaraMenuBar::GetMDIFrame() const
{
    // Null when the parent is not an MDI frame, so callers must test the result before asking for
    // the active child.
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pParentWnd);
}

void CZaraMenuBar::GetMenuTemplates(CList<CMultiDocTemplate*, CMultiDocTemplate*>& templates)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pDocManager == nullptr)
        return;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
        auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        // A template without a shared menu has no set of buttons to load or save, so it is left
        // out.
        if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr)
            templates.AddTail(pTemplate);
    }
}

BOOL CZaraMenuBar::ResetMenu(HMENU hMenu, UINT uiResId, BOOL bDefault)
{
    // The owner's answers and the frame's layout may take the bar with
    // them: "gone" answers FALSE, and nothing of the bar is read.
    CZaraAliveCheck alive(this);
    // With no current menu, CreateFromMenu neither stores the buttons now in the bar, which may be
    // a refused image, nor takes its short path for an unchanged menu.
    m_hMenu = nullptr;
    CreateFromMenu(hMenu, bDefault, FALSE);
    if (alive.IsGone())
        return FALSE;
    WPARAM wParam = uiResId;
    if (bDefault && uiResId == 0) {
        // Without a resource id the owner's help context names the menu.
        const LRESULT lHelp = GetMenuOwner()->SendMessage(WM_HELPHITTEST, 0, 0);
        if (alive.IsGone())
            return FALSE;
        // MFC adds 0x20000 to a frame's resource id in this answer, so 0x20080 gives id 128. An
        // answer of zero leaves the id at 0.
        if (lHelp != 0)
            wParam = static_cast<WPARAM>(lHelp - 0x20000);
    }
    // The owner may change the fresh buttons while it handles this message, so the set is stored
    // in the hash only afterwards.
    GetMenuOwner()->SendMessage(ZARATOOLBAR_RESETMENU, wParam);
    if (alive.IsGone())
        return FALSE;
    g_menuHash.SaveMenuBar(hMenu, this);
    m_hMenu = hMenu;
    return TRUE;
}

// Reads the saved buttons of the document menus and then of the default menu, passing them through
// this bar one by one. Good sets go into g_menuHash, where CreateFromMenu finds them when their
// menu is shown; the others are reset. FALSE means that the bar was destroyed on the way, not that
// something could not be read.
BOOL CZaraMenuBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT /*uiID*/)
{
    const CString strPath = GetRegistrySectionPath(m_strMenuBarSection, lpszProfileName);
    const BOOL bWasMaximized = m_bMaximizeMode;
    // The window buttons have to leave before stored sets are read into the bar; bWasMaximized
    // remembers to bring them back.
    SetMaximizeMode(FALSE, nullptr, FALSE);
    // The owner's reset notice and the frame's layout, which an application
    // may override, can take the bar with them: "gone" answers FALSE, and
    // nothing of the bar is read.
    CZaraAliveCheck alive(this);

    // A document menu is stored under its resource id, the default menu
    // under 0. FALSE: the bar is gone.
    auto loadMenu = [&](HMENU hMenu, UINT uiResId, BOOL bDefault) {
        BuildOriginalItems(uiResId);
        const BOOL bRead = CZaraToolBar::LoadState(strPath, nIndex, bDefault ? 0 : uiResId);
        if (alive.IsGone())
            return FALSE;
        // A refused image is no menu: it is rebuilt from the resource.
        if (!bRead || IsImageRefused() || m_bResourceWasChanged) {
            if (GetMenuOwner() != nullptr)
                return ResetMenu(hMenu, uiResId, bDefault);
        } else {
            g_menuHash.SaveMenuBar(hMenu, this);
        }
        return TRUE;
    };
    if (m_bDocumentMenus) {
        CList<CMultiDocTemplate*, CMultiDocTemplate*> templates;
        GetMenuTemplates(templates);
        for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
            CMultiDocTemplate* pTemplate = templates.GetNext(pos);
            if (!loadMenu(pTemplate->m_hMenuShared, pTemplate->m_nIDResource, FALSE))
                return FALSE;
        }
    }
    if (m_hDefaultMenu != nullptr && !loadMenu(m_hDefaultMenu, m_uiDefMenuResId, TRUE))
        return FALSE;

    // The bar still holds the last menu handled by the loop, so the set for m_hMenu has to be
    // fetched from the hash again.
    if (!ReloadCurrentMenu(bWasMaximized))
        return FALSE;
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    RebuildAccelerationKeys();
    return TRUE;
}

BOOL CZaraMenuBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT /*uiID*/)
{
    const CString strPath = GetRegistrySectionPath(m_strMenuBarSection, lpszProfileName);
    // The buttons on screen may be newer than their stored set, and the loop below loads other
    // sets over them.
    g_menuHash.SaveMenuBar(m_hMenu, this);
    const BOOL bWasMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    BOOL bAll = TRUE;
    auto saveMenu = [&](HMENU hMenu, UINT uiResId) {
        // A menu with no stored set has nothing to write, and skipping it does not count as a
        // failure.
        if (!g_menuHash.LoadMenuBar(hMenu, this))
            return;
        BuildOriginalItems(uiResId);
        // The save stands before bAll in the expression, so one failure does not keep the
        // remaining menus from being saved.
        bAll = CZaraToolBar::SaveState(strPath, nIndex, uiResId) && bAll;
    };
    if (m_bDocumentMenus) {
        CList<CMultiDocTemplate*, CMultiDocTemplate*> templates;
        GetMenuTemplates(templates);
        for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
            CMultiDocTemplate* pTemplate = templates.GetNext(pos);
            saveMenu(pTemplate->m_hMenuShared, pTemplate->m_nIDResource);
        }
    }
    if (m_hDefaultMenu != nullptr)
        saveMenu(m_hDefaultMenu, 0);
    // The frame's layout, which an application may override, can take the
    // bar with it: "gone" answers FALSE, and nothing of the bar is read.
    CZaraAliveCheck alive(this);
    if (!ReloadCurrentMenu(bWasMaximized))
        return FALSE;
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    return bAll;
}

// Brings the set for m_hMenu back after a walk over other menus, then the child's buttons if the
// mode was on. TRUE means that the bar still exists, even when no stored set was found and the bar
// keeps the buttons it had.
BOOL CZaraMenuBar::ReloadCurrentMenu(BOOL bWasMaximized)
{
    // The frame's layout, which an application may override, can take the
    // bar with it: nothing of the bar is read once it is gone.
    CZaraAliveCheck alive(this);
    const BOOL bRestored = m_hMenu != nullptr && g_menuHash.LoadMenuBar(m_hMenu, this);
    if (bWasMaximized) {
        // When the set was restored, the frame's layout is run further down, so it is not
        // requested here as well. Otherwise this call is the one that runs it.
        RestoreMaximizeMode(!bRestored);
        if (alive.IsGone())
            return FALSE;
    }
    if (!m_bExclusiveRow && GetSafeHwnd() != nullptr) {
        AdjustSizeImmediate();
        if (alive.IsGone())
            return FALSE;
    }
    if (bRestored && GetSafeHwnd() != nullptr) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
        if (alive.IsGone())
            return FALSE;
        Invalidate();
        UpdateWindow();
    }
    return TRUE;
}

// Button images belong to the stored sets too, so updating just the visible buttons would bring
// old images back at the next menu switch. Each stored set is loaded, updated and stored again; a
// menu without one is skipped.
void CZaraMenuBar::UpdateButtonImages()
{
    g_menuHash.SaveMenuBar(m_hMenu, this);
    const BOOL bWasMaximized = m_bMaximizeMode;
    SetMaximizeMode(FALSE, nullptr, FALSE);
    CList<HMENU, HMENU> menus;
    CList<CMultiDocTemplate*, CMultiDocTemplate*> templates;
    GetMenuTemplates(templates);
    for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;)
        menus.AddTail(templates.GetNext(pos)->m_hMenuShared);
    if (m_hDefaultMenu != nullptr)
        menus.AddTail(m_hDefaultMenu);
    for (POSITION pos = menus.GetHeadPosition(); pos != nullptr;) {
        const HMENU hMenu = menus.GetNext(pos);
        if (!g_menuHash.LoadMenuBar(hMenu, this))
            continue;
        CZaraToolBar::UpdateButtonImages();
        g_menuHash.SaveMenuBar(hMenu, this);
    }
    ReloadCurrentMenu(bWasMaximized);
}

BOOL CZaraMenuBar::ResetToolbar()
{
    g_menuHash.SaveMenuBar(m_hMenu, this);
    // Rebuilding the bar removes every button, the customise button among them, so a copy is kept
    // for the end. Until AppendCustomizeButton receives it, this method owns the copy.
    CZaraToolbarButton* pCustomize = m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr;
    if (g_pTearOffMenuManager != nullptr)
        g_pTearOffMenuManager->Reset(nullptr);
    const BOOL bWasMaximized = m_bMaximizeMode;
    // The frame's layout, which an application may override, can take the
    // bar with it: "gone" answers FALSE, and nothing of the bar is read.
    CZaraAliveCheck alive(this);
    // An early exit has to free the copied customise button, which the destroyed bar did not own.
    // The test and the clean-up are joined here so that neither is left out.
    auto gone = [&alive, pCustomize] {
        if (alive.IsAlive())
            return false;
        delete pCustomize;
        return true;
    };
    SetMaximizeMode(FALSE, nullptr, TRUE);
    if (gone())
        return FALSE;

    // The active document's template is found before the menus are replaced, so the loop can pick
    // that template's new menu as the one to show.
    CMultiDocTemplate* pActiveTemplate = nullptr;
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame()) {
        CMDIChildWnd* pChild = pMDIFrame->MDIGetActive();
        CDocument* pDoc = pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
        if (pDoc != nullptr)
            pActiveTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate());
    }
    HMENU hShow = nullptr;
    CList<CMultiDocTemplate*, CMultiDocTemplate*> templates;
    GetMenuTemplates(templates);
    for (POSITION pos = templates.GetHeadPosition(); pos != nullptr;) {
        CMultiDocTemplate* pTemplate = templates.GetNext(pos);
        const HMENU hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->m_nIDResource));
        // If the resource cannot be loaded, the template keeps its present menu and buttons.
        if (hNew == nullptr)
            continue;
        const HMENU hOld = pTemplate->m_hMenuShared;
        pTemplate->m_hMenuShared = hNew;
        // The forced update skips the stored set and builds the buttons from the fresh menu; the
        // result is then stored under the new handle.
        CreateFromMenu(hNew, FALSE, TRUE);
        g_menuHash.SaveMenuBar(hNew, this);
        // The children must receive the new handle before the old menu is destroyed, or their
        // frames would point to a dead menu. The old set leaves the hash first as well, because
        // Windows may give the same handle value to another menu.
        UpdateMDIChildrenMenus(pTemplate);
        g_menuHash.RemoveMenu(hOld);
        if (m_hMenu == hOld)
            m_hMenu = nullptr;
        ::DestroyMenu(hOld);
        if (pTemplate == pActiveTemplate)
            hShow = hNew;
    }
    if (m_uiDefMenuResId != 0) {
        const HMENU hNew = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_uiDefMenuResId));
        if (hNew != nullptr) {
            // CreateFromMenu writes the new handle into m_hDefaultMenu, so the old one must be
            // kept here in order to be destroyed afterwards.
            const HMENU hOld = m_hDefaultMenu;
            OnDefaultMenuLoaded(hNew);
            CreateFromMenu(hNew, TRUE, TRUE);
            g_menuHash.SaveMenuBar(hNew, this);
            // The default menu is shown when no reloaded menu belongs to an active document.
            if (hShow == nullptr)
                hShow = hNew;
            // MFC keeps its own handle of the frame's default menu, which would otherwise go on
            // naming the menu destroyed below.
            if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentWnd))
                pFrame->m_hMenuDefault = hNew;
            if (hOld != nullptr && hOld != hNew) {
                g_menuHash.RemoveMenu(hOld);
                ::DestroyMenu(hOld);
            }
        }
    }
    // The rebuilding left the last menu in the bar, so the chosen one is loaded from the hash.
    if (hShow != nullptr && g_menuHash.LoadMenuBar(hShow, this)) {
        m_hMenu = hShow;
        // For a maximised child the layout waits for RestoreMaximizeMode(TRUE) below, which runs
        // it with the window buttons in place.
        if (!bWasMaximized) {
            if (CFrameWnd* pFrame = GetParentFrame())
                pFrame->RecalcLayout();
            if (gone())
                return FALSE;
            Invalidate();
            UpdateWindow();
        }
    }
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame())
        pMDIFrame->OnUpdateFrameMenu(nullptr);
    if (bWasMaximized)
        RestoreMaximizeMode(TRUE);
    if (gone())
        return FALSE;
    if (m_pMenuPage != nullptr && zara::GetMenuPageTable().pfnSelectMenu != nullptr)
        zara::GetMenuPageTable().pfnSelectMenu(m_pMenuPage, pActiveTemplate, FALSE);
    // The bar takes over the copied button here, which is why the later check no longer frees it.
    AppendCustomizeButton(pCustomize);
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    if (!m_bExclusiveRow)
        AdjustSizeImmediate();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout

CSize CZaraMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // An empty bar still takes the size of one button, so it does not collapse to nothing.
    if (m_Buttons.IsEmpty())
        return GetButtonSize();
    DWORD dwMode = bStretch ? LM_STRETCH : 0;
    if (bHorz)
        dwMode |= LM_HORZ;
    return CalcLayout(dwMode, -1);
}

CSize CZaraMenuBar::CalcLayout(DWORD dwMode, int nLength)
{
    // Clears the hot button before anything is measured; a bar that floats or shares its row is
    // then sized like a plain toolbar. Otherwise the bar fills its row: the length comes from the
    // available space and the thickness from the buttons.
    SetHot(-1);
    UpdateHaveImages();
    if (IsFloating() || !m_bExclusiveRow)
        return CZaraToolBar::CalcLayout(dwMode, nLength);

    CRect rectAvail;
    CZaraDockBarRow* pRow = GetDockBarRow();
    if (pRow != nullptr)
        pRow->GetClientRowRect(rectAvail);
    // Without a dock row, or with an empty one, the owner's client area gives the length to fill.
    if (rectAvail.IsRectEmpty() && GetOwner() != nullptr)
        GetOwner()->GetClientRect(rectAvail);

    const BOOL bVert = (dwMode & LM_VERTDOCK) || !(dwMode & LM_HORZ);
    // The borders are taken from an empty rectangle, so its width and height come out negative and
    // subtracting them makes the size larger. With a width of -4 and 400 available, the items wrap
    // at 400 - 1 - 4 = 395 and the bar becomes 400 + 2 = 402 wide.
    CRect rectBorders(0, 0, 0, 0);
    CalcInsideRect(rectBorders, !bVert);

    CSize size;
    if (bVert) {
        size = CalcSize(TRUE);
        size.cx -= rectBorders.Width();
        size.cy = rectAvail.Height() - rectBorders.Height() / 2;
    } else {
        WrapToolBar(rectAvail.Width() - 1 + rectBorders.Width(), 0x7FFF);
        size = CalcSize(FALSE);
        size.cx = rectAvail.Width() - rectBorders.Width() / 2;
        size.cy -= rectBorders.Height();
    }
    RebuildAccelerationKeys();
    return size;
}

int CZaraMenuBar::GetAvailableExpandSize() const
{
    return m_bExclusiveRow ? 0xFFFF : CZaraToolBar::GetAvailableExpandSize();
}

// With images the full button height counts; without them it is the menu button's height less 2,
// or the plain button's less 2 when no menu button size is set. The text height for the current
// orientation is the minimum: a menu button of 22 gives 20, but a text height of 24 raises the row
// to 24.
int CZaraMenuBar::GetRowHeight() const
{
    int nHeight;
    if (m_bHaveImages)
        nHeight = GetButtonSize().cy;
    else if (m_sizeMenuButton.cy > 0)
        nHeight = m_sizeMenuButton.cy - 2;
    else
        nHeight = m_sizeButton.cy - 2;
    const BOOL bHorz = (GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0;
    return std::max(nHeight, bHorz ? g_globalData.m_nTextHeight : g_globalData.m_nVertTextHeight);
}

int CZaraMenuBar::GetColumnWidth() const
{
    if (m_bHaveImages)
        return GetButtonSize().cx;
    return m_sizeMenuButton.cx > 0 ? m_sizeMenuButton.cx - 2 : m_sizeButton.cx - 2;
}

void CZaraMenuBar::UpdateHaveImages()
{
    m_bHaveImages = FALSE;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        // The maximised child's buttons are left out, so that maximising a child does not by
        // itself switch the row to image height.
        if (pButton->IsKindOf(RUNTIME_CLASS(CZaraToolbarSystemMenuButton)) ||
            pButton->IsKindOf(RUNTIME_CLASS(CZaraToolbarMenuButtonsButton)))
            continue;
        if (pButton->m_bImage && pButton->GetCountingImage() >= 0) {
            m_bHaveImages = TRUE;
            return;
        }
    }
}

int CZaraMenuBar::CalcMaxButtonHeight()
{
    UpdateHaveImages();
    return GetRowHeight();
}

void CZaraMenuBar::RecalcButtonLocations()
{
    // The base class places all the buttons in sequence; the window buttons are then moved to the
    // far end, whatever space lies between.
    CZaraToolBar::RecalcButtonLocations();
    if (!m_bMaximizeMode || m_nSystemButtonsNum <= 0 || GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsHorizontalBar();
    CRect rectClient;
    GetClientRect(rectClient);
    if (!bHorz)
        rectClient.bottom -= m_cyTopBorder + m_cyBottomBorder;
    CRect rect(rectClient.BottomRight() - m_szSystemButton, m_szSystemButton);
    int nPlaced = 0;
    // Walking from the tail puts the last button, close, in the corner. With a client width of 400
    // and buttons 18 wide, the left edges are 382, 363 and 344, one pixel apart. The customise
    // button may come last in the list and must not use up a place.
    for (POSITION pos = m_Buttons.GetTailPosition(); pos != nullptr && nPlaced < m_nSystemButtonsNum;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetPrev(pos));
        if (pButton == m_pCustomizeBtn)
            continue;
        ++nPlaced;
        if (pButton->m_rect != rect) {
            pButton->m_rect = rect;
            pButton->OnMove();
        }
        if (bHorz)
            rect.OffsetRect(-(m_szSystemButton.cx + 1), 0);
        else
            rect.OffsetRect(0, -(m_szSystemButton.cy + 1));
    }
}

// ---------------------------------------------------------------------------
// Buttons and tooltips

INT_PTR CZaraMenuBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const int iButton = const_cast<CZaraMenuBar*>(this)->HitTest(point);
    // Menu buttons get no tooltip; -1 tells the framework that nothing was hit.
    if (DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(iButton)) != nullptr)
        return -1;
    return CZaraToolBar::OnToolHitTest(point, pTI);
}

BOOL CZaraMenuBar::IsPureMenuButton(CZaraToolbarButton* pButton) const
{
    return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton) != nullptr || CZaraToolBar::IsPureMenuButton(pButton);
}

BOOL CZaraMenuBar::LoadButtonText(CZaraToolbarButton* pButton)
{
    // The text in the shown menu, submenus included, comes before the toolbar's own source for it.
    if (pButton != nullptr && FindMenuItemText(m_hMenu, pButton->m_nID, pButton->m_strText))
        return TRUE;
    return CZaraToolBar::LoadButtonText(pButton);
}

int CZaraMenuBar::FindDropIndex(int x, int y, CRect& rectDrag)
{
    int iIndex = CZaraToolBar::FindDropIndex(x, y, rectDrag);
    if (!m_bMaximizeMode || iIndex < 0)
        return iIndex;
    // The system menu button has to stay first, because GetSystemMenuButton looks for it at index
    // 0; a drop in front of it is refused.
    if (iIndex == 0 && m_hSysMenu != nullptr)
        return -1;
    const int iLast = GetCount() - m_nSystemButtonsNum;
    // Nothing may land among the window buttons, which are found by counting from the end. With 9
    // buttons and 3 for the window, a drop at index 8 is moved back to 6.
    if (iIndex > iLast) {
        iIndex = iLast;
        // The mark goes to the end of the last item before the window buttons.
        if (m_nSystemButtonsNum > 0 && iLast > 0) {
            const CRect rectLast = GetButton(iLast - 1)->m_rect;
            CZaraToolBar::FindDropIndex(rectLast.right, rectLast.CenterPoint().y, rectDrag);
        }
    }
    return iIndex;
}

BOOL CZaraMenuBar::OnSendButtonCommand(CZaraToolbarButton* pButton)
{
    auto* pWindowButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButtonsButton, pButton);
    // FALSE leaves the button to the normal command handling; TRUE means that the click has been
    // dealt with, even if no child was there to receive it.
    if (pWindowButton == nullptr)
        return FALSE;
    // Window buttons act on the maximised child; they never send a command.
    const UINT uiCommand = pWindowButton->m_uiSystemCommand;
    if (uiCommand != SC_CLOSE && uiCommand != SC_MINIMIZE && uiCommand != SC_RESTORE)
        return TRUE;
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    CWnd* pChild = pMDIFrame != nullptr ? pMDIFrame->MDIGetActive() : nullptr;
    if (pChild != nullptr)
        pChild->SendMessage(WM_SYSCOMMAND, uiCommand);
    else
        ::MessageBeep(static_cast<UINT>(-1));
    return TRUE;
}

void CZaraMenuBar::OnCustomizeMode(BOOL bSet)
{
    CZaraToolBar::OnCustomizeMode(bSet);
    if (bSet) {
        // Kept before SetAutoHide(FALSE) overwrites m_bAutoHide. The bar stays visible while it is
        // being customised and goes back to hiding afterwards.
        m_bRehideAfterCustomize = m_bAutoHide;
        if (m_bAutoHide)
            SetAutoHide(FALSE);
    } else if (m_bRehideAfterCustomize) {
        SetAutoHide(TRUE);
        m_bRehideAfterCustomize = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Keyboard

int CZaraMenuBar::NavigableCount() const
{
    // Window buttons are out of reach of the arrow keys: 9 buttons with 3 for the window leave 6.
    // The system menu button at index 0 still counts.
    return GetCount() - (m_bMaximizeMode ? m_nSystemButtonsNum : 0);
}

BOOL CZaraMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CZaraToolBar::PreTranslateMessage(pMsg);
    // While a menu is open, the handling below and the toolbar's own are both passed over, so the
    // arrow keys do not move the bar's highlight here.
    if (GetDroppedDownMenu() != nullptr)
        return CZaraBaseToolBar::PreTranslateMessage(pMsg);

    const int nCount = NavigableCount();
    if (m_iHighlighted < 0 || m_iHighlighted >= nCount)
        return CZaraToolBar::PreTranslateMessage(pMsg);

    UINT nKey = static_cast<UINT>(pMsg->wParam);
    // Tab becomes an arrow key before the swap for right to left windows, so it is mirrored
    // together with the arrows.
    if (nKey == VK_TAB)
        nKey = zara::IsToolbarKeyDown(VK_SHIFT) ? VK_LEFT : VK_RIGHT;
    if ((GetExStyle() & WS_EX_LAYOUTRTL) && (nKey == VK_LEFT || nKey == VK_RIGHT))
        nKey = nKey == VK_LEFT ? VK_RIGHT : VK_LEFT;

    CZaraToolbarButton* pHot = GetButton(m_iHighlighted);
    switch (nKey) {
    case VK_RETURN:
        // An item that opens no menu is a plain command and is carried out instead.
        if (!DropDownMenu(pHot))
            ProcessCommand(pHot);
        return TRUE;
    case VK_ESCAPE:
        CancelHighlight();
        RestoreFocus();
        m_bShowAllCommands = FALSE;
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        const int iOld = m_iHighlighted;
        // The highlight wraps at both ends: with 6 items, right from 5 goes to 0 and left from 0
        // goes to 5.
        m_iHighlighted = nKey == VK_RIGHT ? (iOld + 1 < nCount ? iOld + 1 : 0) : (iOld > 0 ? iOld - 1 : nCount - 1);
        InvalidateButton(iOld);
        InvalidateButton(m_iHighlighted);
        UpdateWindow();
        NotifyAccessibleFocus(m_iHighlighted);
        break;
    }
    case VK_UP:
    case VK_DOWN:
        DropDownMenu(pHot);
        return TRUE;
    default:
        // The mnemonic is looked up with the key as pressed, not with the mapped nKey. A key that
        // matches nothing also dismisses a bar that was shown just for the moment.
        if (ProcessMnemonic(static_cast<UINT>(pMsg->wParam)))
            return TRUE;
        HideTemporarilyShown();
        break;
    }
    return CZaraToolBar::PreTranslateMessage(pMsg);
}

void CZaraMenuBar::NotifyHotItemFocus()
{
    if (g_globalData.m_bEnableAccessibility)
        AnnounceFocus(m_iHot);
}

// ---------------------------------------------------------------------------
// Focus and auto-hide

void CZaraMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    CZaraToolBar::OnSetFocus(pOldWnd);
    // Focus that arrives while a menu is open must not reset the status text or move the
    // highlight.
    if (GetDroppedDownMenu() != nullptr)
        return;
    if (CWnd* pOwner = GetMenuOwner())
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    if (m_iHighlighted < 0) {
        // Keyboard use starts at the first real menu item, which is index 1 when the child's
        // system menu button stands at 0.
        const int iFirst = GetSystemMenuButton() != nullptr ? 1 : 0;
        if (iFirst < GetCount()) {
            m_iHighlighted = iFirst;
            InvalidateButton(iFirst);
        }
    }
}

void CZaraMenuBar::OnKillFocus(CWnd* pNewWnd)
{
    CZaraToolBar::OnKillFocus(pNewWnd);
    HideTemporarilyShown();
}

void CZaraMenuBar::OnCancelMode()
{
    CZaraToolBar::OnCancelMode();
    HideTemporarilyShown();
}

void CZaraMenuBar::SetAutoHide(BOOL bAutoHide)
{
    m_bAutoHide = bAutoHide;
    // Before the window exists, the flag alone is recorded.
    if (GetSafeHwnd() != nullptr)
        ShowControlBar(!bAutoHide, FALSE, TRUE);
}

void CZaraMenuBar::HideTemporarilyShown()
{
    // Hides a bar that is set to hide and was brought up temporarily; while m_bTracked is set it
    // stays, even if the focus is lost.
    if (m_bAutoHide && m_bShownTemporarily && !m_bTracked) {
        ShowControlBar(FALSE, FALSE, FALSE);
        m_bShownTemporarily = FALSE;
    }
}

// ---------------------------------------------------------------------------
// Show-all timer and double click

void CZaraMenuBar::SetHot(int iHot)
{
    // The menu opened on the new hot button may close the bar.
    CZaraAliveCheck alive(this);
    CZaraToolBar::SetHot(iHot);
    if (alive.IsGone() || GetSafeHwnd() == nullptr)
        return;
    // The timer starts afresh with every change of the hot button, so the delay counts from the
    // last move and not from the first opened menu.
    KillTimer(kShowAllTimer);
    if (GetDroppedDownMenu() != nullptr)
        SetTimer(kShowAllTimer, kShowAllDelay, nullptr);
    else
        m_bShowAllCommands = FALSE;
    if (g_globalData.m_bEnableAccessibility)
        AnnounceFocus(m_iHot);
}

void CZaraMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kShowAllTimer) {
        CZaraToolBar::OnTimer(nIDEvent);
        return;
    }
    // The timer repeats by nature, so it is stopped at once to act a single time per hot change.
    KillTimer(kShowAllTimer);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    ScreenToClient(&ptCursor);
    CZaraToolbarMenuButton* pOpen = GetDroppedDownMenu();
    // The cursor must still rest on the button of the open menu; if it has moved into the popup or
    // away, the menu is left as it is and no new wait begins.
    if (pOpen == nullptr || !pOpen->m_rect.PtInRect(ptCursor))
        return;
    CZaraPopupMenu* pPopup = pOpen->GetPopupMenu();
    if (pPopup != nullptr && !pPopup->GetMenuBar()->AreAllCommandsShown())
        pPopup->ShowAllCommands();
}

void CZaraMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The press and the menu opened whole ask the frame, whose hook (an
    // application's) may close the bar: nothing of it is read then.
    CZaraAliveCheck alive(this);
    CZaraToolBar::OnLButtonDblClk(nFlags, point);
    if (alive.IsGone())
        return;
    const int iButton = HitTest(point);
    CZaraToolbarButton* pSysMenu = GetSystemMenuButton();
    // The double click matters just where menus may hide rarely used commands: the short menus are
    // on, enough usage is recorded and the full view is not already set. The system menu button
    // and customise mode are left out.
    if (iButton < 0 || (pSysMenu != nullptr && iButton == 0) || m_bShowAllCommands || !m_bRecentlyUsedMenus ||
        !g_CmdUsageCount.HasEnoughData() || m_bCustomizeMode)
        return;
    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(iButton));
    if (pMenuButton == nullptr)
        return;
    // The flag is set before OnClick so that it is already on while the menu opens. The menu
    // opened by the first press is closed in between, since otherwise the click would meet it
    // still open.
    m_bShowAllCommands = TRUE;
    pMenuButton->OnCancelMode();
    if (!(pMenuButton->m_nStyle & TBBS_DISABLED) && pMenuButton->OnClick(this, FALSE) && alive.IsAlive()) {
        m_iHot = m_iHighlighted = iButton;
        InvalidateButton(iButton);
        UpdateWindow();
    }
}

void CZaraMenuBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CZaraToolBar::OnSettingChange(uFlags, lpszSection);
    // The window buttons take their size from a system metric that may just have changed, and
    // RecalcButtonLocations uses the stored size.
    CalcSysButtonSize();
    Invalidate();
    UpdateWindow();
}

// ---------------------------------------------------------------------------
// Statics

CFont& CZaraMenuBar::GetMenuFont(BOOL bHorz)
{
    return bHorz ? g_globalData.m_fontRegular : g_globalData.m_fontVert;
}

// Searches the menu and its submenus depth first, in menu order, so with a duplicate id the first
// item met supplies the text. Ids 0 and -1 are refused because separators and submenus report
// them. On FALSE the output text is unchanged.
BOOL CZaraMenuBar::FindMenuItemText(HMENU hMenu, UINT nItemID, CString& strOutText)
{
    if (hMenu == nullptr || nItemID == 0 || nItemID == static_cast<UINT>(-1))
        return FALSE;
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = pMenu->GetMenuItemID(i);
        if (uiID == nItemID) {
            pMenu->GetMenuString(i, strOutText, MF_BYPOSITION);
            return TRUE;
        }
        if (uiID == static_cast<UINT>(-1)) {
            // The recursion may be handed a null submenu; the test at the top answers FALSE for
            // it.
            if (FindMenuItemText(::GetSubMenu(hMenu, i), nItemID, strOutText))
                return TRUE;
        }
    }
    return FALSE;
}

void CZaraMenuBar::UpdateMDIChildrenMenus(CMultiDocTemplate* pTemplate)
{
    if (pTemplate == nullptr)
        return;
    // Child frames are reached through the views of each document, so a frame holding several
    // views is given the same handles more than once, with the same result. SetHandles replaces
    // the menu and the accelerator table together, so the template's present table is passed along
    // with its new menu.
    for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;) {
        CDocument* pDoc = pTemplate->GetNextDoc(pos);
        for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
            CView* pView = pDoc->GetNextView(posView);
            if (auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, pView->GetParentFrame()))
                pChild->SetHandles(pTemplate->m_hMenuShared, pTemplate->m_hAccelTable);
        }
    }
}
