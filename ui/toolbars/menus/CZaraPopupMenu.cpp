/*
 * Runs a popup menu window from creation to self-deletion. Create picks the position, makes the
 * window and starts any animation; within it OnCreate builds the item bar, and InitMenuBar fills
 * it, asks the frame for consent and lays it out. Popups form a chain through their opener button
 * or ribbon element, along which the message window, track mode, keys and closing travel.
 * CloseDown unhooks the popup from opener, frame and shared options, and PostNcDestroy then frees
 * the object, so popups must live on the heap.
 */
#include "CZaraPopupMenu.h"
#include "ZaraToolbarRibbonTable.h"

#include <algorithm>

#include "CCmdUsageCount.h"
#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuHash.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraShadowWnd.h"
#include "CZaraShowAllButton.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraMenuPageTable.h"
#include "ZaraMenuSound.h"
#include "ZaraPopupPlacement.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarKeyState.h"

#include <oleacc.h>

#include <ctime>

IMPLEMENT_SERIAL(CZaraPopupMenu, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

int CZaraPopupMenu::m_AnimationType = zara::AnimSystem;
// Milliseconds between animation steps, as passed to SetTimer in Create.
UINT CZaraPopupMenu::m_AnimationSpeed = 15;
BOOL CZaraPopupMenu::m_bForceShadow = TRUE;
BOOL CZaraPopupMenu::m_bMenuSound = TRUE;
// Set by ActivatePopupMenu for popups in track mode and cleared in CloseDown. Read it through
// GetActive, which also checks the window.
CZaraPopupMenu* CZaraPopupMenu::m_pActivePopupMenu = nullptr;
CZaraPopupMenu* CZaraPopupMenu::s_pActiveTearOffMenu = nullptr;
BOOL CZaraPopupMenu::m_bAlwaysShowEmptyToolsEntry = FALSE;
int CZaraPopupMenu::m_iMinWidth = 0;
BOOL CZaraPopupMenu::m_bForceRTL = FALSE;
long CZaraPopupMenu::s_nLastAnimTime = 0;

// Replaceable hooks for the system calls below, each starting out with the real implementation.
CRect (*CZaraPopupMenu::s_pfnWorkArea)(CPoint) = &CZaraPopupMenu::DefaultWorkArea;
long (*CZaraPopupMenu::s_pfnClock)() = &CZaraPopupMenu::DefaultClock;
BOOL (*CZaraPopupMenu::s_pfnDestroyMenu)(HMENU) = [](HMENU hMenu) -> BOOL { return ::DestroyMenu(hMenu); };
// Holds the recently-used option while a popup has it suspended. It is written by
// SuspendRecentlyUsedMenus and copied back by CloseDown, or by Create when creation fails.
BOOL CZaraPopupMenu::s_bSavedRecentlyUsedMenus = TRUE;
BOOL (*CZaraPopupMenu::s_pfnGetCursorPos)(LPPOINT) = [](LPPOINT pPoint) -> BOOL { return ::GetCursorPos(pPoint); };

namespace {

// Recent file number n, counted from zero, has the command 0xE110 + n, so the third file sends
// 0xE112.
const UINT kFirstRecentFileCmd = 0xE110;
const UINT kItemBarId = 1;
// The hit-test code of the menu button in a floating bar's caption.
const UINT kCaptionMenuHit = 25;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraPopupMenu, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_SHOWWINDOW()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CRect CZaraPopupMenu::DefaultWorkArea(CPoint pt)
{
    // The nearest monitor is used even when the point lies on none, and rcWork leaves out the
    // taskbar. If the monitor query fails, the primary monitor's work area stands in.
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    CRect rect;
    if (::GetMonitorInfo(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        rect = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
    return rect;
}

long CZaraPopupMenu::DefaultClock() { return (long)(clock() * 1000L / CLOCKS_PER_SEC); }

int CZaraPopupMenu::GetEffectiveAnimationType()
{
    // Resolves the configured type against the system's menu animation and fade settings. Code
    // that decides whether to animate should use this result, since m_AnimationType may still hold
    // AnimSystem.
    return zara::EffectiveAnimationType(m_AnimationType, g_globalData.m_bMenuAnimation,
                                        g_globalData.m_bMenuFadeEffect);
}

CZaraPopupMenu::CZaraPopupMenu() : m_pMenuPage(nullptr) { Initialize(); }

CZaraPopupMenu::CZaraPopupMenu(CZaraMenuPage* pMenuPage, LPCTSTR lpszCaption) : m_pMenuPage(nullptr)
{
    Initialize();
    // Assigned after Initialize, which resets m_pMenuPage to null; the other order would lose the
    // page.
    m_pMenuPage = pMenuPage;
    m_strCaption = lpszCaption;
}

void CZaraPopupMenu::Initialize()
{
    m_bCloseParent = TRUE;
    m_pMessageWnd = nullptr;
    m_pParentBtn = nullptr;
    m_nDropDirection = 0;
    m_hMenu = nullptr;
    m_ptLocation = m_ptLocationInitial = CPoint(0, 0);
    m_FinalSize = CSize(0, 0);
    m_nMenuBarHeight = 0;
    m_bAutoDestroy = TRUE;
    m_bTrackMode = FALSE;
    m_bIsTruncated = FALSE;
    m_bRightAlign = FALSE;
    m_iTopOffset = 0;
    m_bShown = FALSE;
    m_bClosing = FALSE;
    m_bKeyboardSelect = FALSE;
    m_iMaxWidth = -1;
    m_nSideStripSize = 0;
    m_nSideStripLocation = 0;
    m_bSideStripOverGutter = FALSE;
    m_pMenuPage = nullptr;
    m_AnimSize = CSize(0, 0);
    m_bAnimFromLeft = m_bAnimFromTop = TRUE;
    m_bRightToLeft = FALSE;
    m_bScrollable = FALSE;
    m_iScrollBtnHot = 0;
    m_bShowScrollBar = FALSE;
    m_iMaxHeight = -1;
    m_iFadePercent = 0;
    m_pBitsSrc = m_pBitsDst = m_pBitsTmp = nullptr;
    m_pWndShadow = nullptr;
    m_pWndScrollBar = nullptr;
    m_bTearOffTracking = m_bTearOffActive = FALSE;
    m_bIsResizable = FALSE;
    m_sizeMinResize = CSize(0, 0);
    m_bIsResizeTracking = m_bWasResized = FALSE;
    m_sizeCurrent = CSize(0, 0);
    m_bResizeTop = FALSE;
    m_bRecentMenusSuspended = FALSE;
    m_iGutterStyle = 2;
    m_bEscClose = FALSE;
    m_pParentRibbonElement = nullptr;
    m_hwndConnectedFloaty = nullptr;
    m_bInCreate = FALSE;
    m_bArmEnsureVisible = FALSE;

    // Room for the arrow glyph plus one popup gap above and one below it: a 9 pixel glyph with a
    // gap of 2 gives 13.
    m_iScrollBtnHeight = MenuGlyphSet::GetSize().cy + 2 * CZaraVisualManager::GetInstance()->GetPopupMenuGap();

    if (g_globalData.m_bEnableAccessibility)
        EnableActiveAccessibility();
    // m_AnimationType is static, so switching it off here also holds for popups made later. It has
    // to happen before the effective type is read below.
    if (g_globalData.m_bRemoteSession)
        m_AnimationType = zara::AnimNone;
    if (g_globalData.m_bIsWin9x || g_globalData.m_bIsWinNT4)
        CZaraMenuBar::m_bMenuShadows = FALSE;

    const int nType = GetEffectiveAnimationType();
    m_bAnimationIsDone = nType == zara::AnimNone;
    // Zero means that the popup paints no shadow of its own. That is the case with shadows
    // switched off, in customize mode, and at 8 bits per pixel or fewer.
    m_iShadowSize = CZaraMenuBar::m_bMenuShadows && !CZaraToolBar::m_bCustomizeMode && g_globalData.m_nBitsPerPixel > 8
                        ? CZaraVisualManager::GetInstance()->m_nMenuShadowDepth
                        : 0;
    // A fade is not attempted on a palette display; the popup counts as already animated, so
    // Create shows it at once.
    if (nType == zara::AnimFade && g_globalData.m_nBitsPerPixel <= 8) {
        m_AnimationType = zara::AnimNone;
        m_bAnimationIsDone = TRUE;
    }
    m_bDelayShadowWnd = m_AnimationType == zara::AnimUnfold || m_AnimationType == zara::AnimSlide;
}

CZaraPopupMenu::~CZaraPopupMenu()
{
    // The element that opened the popup must not keep it.
    if (m_pParentRibbonElement != nullptr && zara::ToolbarRibbon().pfnPopupClosed != nullptr)
        zara::ToolbarRibbon().pfnPopupClosed(m_pParentRibbonElement);
    m_pParentRibbonElement = nullptr;
    // With m_bAutoDestroy the popup owns the menu handle and frees it here. Otherwise the handle
    // stays with the caller, who must keep it valid while the popup is open, because
    // ShowAllCommands imports from it again.
    if (m_bAutoDestroy && m_hMenu != nullptr)
        s_pfnDestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    if (m_hwndConnectedFloaty != nullptr && ::IsWindow(m_hwndConnectedFloaty))
        ::SendMessage(m_hwndConnectedFloaty, WM_CLOSE, 0, 0);
    // A shadow still here has its window: its frame deletes itself with it.
    if (m_pWndShadow != nullptr)
        m_pWndShadow->DestroyWindow();
    delete m_pWndScrollBar;
    if (s_pActiveTearOffMenu == this)
        s_pActiveTearOffMenu = nullptr;
}

// ---- creation

void CZaraPopupMenu::SetParentRibbonElement(CZaraBaseRibbonElement* pElement)
{
    // Stored before the notice goes out, so that code run by the hook can already find the opener
    // through this popup.
    m_pParentRibbonElement = pElement;
    if (pElement != nullptr && zara::ToolbarRibbon().pfnPopupOpened != nullptr)
        zara::ToolbarRibbon().pfnPopupOpened(pElement, this);
}

// Makes and shows the popup at a screen position. On FALSE the object has been deleted, along with
// the menu if it owned it, so the caller must not touch the pointer again. Only x and y both being
// -1 ask for a default place, 5 pixels in from the parent's client corner or the screen origin
// without a parent window; (-1, 40) is taken as a real position.
BOOL CZaraPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage)
{
    // A silent popup asks for nothing: a stop request would end the sound worker for good.
    if (m_bMenuSound)
        zara::StartMenuSound(zara::MenuSoundPopup);
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    m_hMenu = hMenu;

    if (x != -1 || y != -1) {
        m_ptLocation = CPoint(x, y);
    } else if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
        CRect rectParent;
        pWndParent->GetClientRect(rectParent);
        pWndParent->ClientToScreen(rectParent);
        m_ptLocation = rectParent.TopLeft() + CSize(5, 5);
    } else {
        m_ptLocation = CPoint(0, 0);
    }
    // Kept apart from m_ptLocation so that ShowAllCommands can lay the popup out again from the
    // place first asked for.
    m_ptLocationInitial = m_ptLocation;

    DWORD dwStyle = WS_POPUP;
    if (m_pMenuPage != nullptr)
        dwStyle |= WS_CAPTION | WS_SYSMENU;

    const BOOL bParentRtl =
        pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL);
    // Under a right-to-left parent the popup opens without animation. These flags must be set
    // before the window is made, because OnCreate reads them to decide whether the bar starts
    // visible.
    if (bParentRtl) {
        m_bRightToLeft = TRUE;
        m_bAnimationIsDone = TRUE;
        m_bDelayShadowWnd = FALSE;
    }
    const int nType = GetEffectiveAnimationType();
    // A popup that turned its own animation off opens at once.
    const BOOL bAnimate =
        nType != zara::AnimNone && !CZaraToolBar::m_bCustomizeMode && !m_bRightToLeft && !m_bAnimationIsDone;

    // A sub-menu inherits track mode, and unless it brings its own message window it takes the
    // parent's. A command from a third-level menu thus reaches the same window as one from the
    // first.
    CZaraPopupMenu* pParentPopup = GetParentPopupMenu();
    if (pParentPopup != nullptr)
        m_bTrackMode = pParentPopup->m_bTrackMode;
    if (bOwnMessage)
        m_pMessageWnd = pWndParent;
    else if (pParentPopup != nullptr)
        m_pMessageWnd = pParentPopup->m_pMessageWnd;

    const DWORD dwExStyle = (m_bForceRTL || bParentRtl) ? WS_EX_LAYOUTRTL : 0;
    CWnd* pOwner = pWndParent;
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr && pWndParent->GetOwner() != nullptr)
        pOwner = pWndParent->GetOwner();

    // A failure anywhere disposes of the popup and of its menu here, after
    // the window call has returned, and only here.
    // The frame asked to show the popup (an application's hook) may close
    // the opener's bar, which takes the opening button with it: the popup
    // forgets the button then.
    CZaraAliveCheck openerAlive(m_pParentBtn != nullptr ? m_pParentBtn->GetParentWnd() : nullptr);
    // While this is set, PostNcDestroy does not delete the object and a refusal by the frame does
    // not close the popup, so the object is still there when CreateEx returns.
    m_bInCreate = TRUE;
    const BOOL bCreated = CMiniFrameWnd::CreateEx(dwExStyle, strClass, m_strCaption, dwStyle,
                                                  CRect(x, y, x, y), pOwner);
    m_bInCreate = FALSE;
    if (openerAlive.IsGone())
        m_pParentBtn = nullptr;
    if (!bCreated) {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_pParentBtn != nullptr && m_pParentBtn->m_pPopupMenu == this)
            m_pParentBtn->m_pPopupMenu = nullptr;
        // A window that failed in WM_CREATE may go without WM_DESTROY: the
        // recently-used option it suspended comes back here.
        if (m_bRecentMenusSuspended)
            CZaraMenuBar::m_bRecentlyUsedMenus = s_bSavedRecentlyUsedMenus;
        // The menu is the caller's unless the popup owns it.
        if (m_bAutoDestroy && m_hMenu != nullptr)
            s_pfnDestroyMenu(m_hMenu);
        m_hMenu = nullptr;
        delete this;
        return FALSE;
    }

    // The given point is meant as the right edge, and the width is known only after the layout
    // during creation. With x = 300 and a width of 120 the left edge becomes 181, so the last
    // pixel column is 300.
    if (m_bRightAlign) {
        m_ptLocation.x += 1 - m_FinalSize.cx;
        m_ptLocationInitial = m_ptLocation;
        RecalcLayout();
    }

    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->m_bLocked = bLocked;
    pBar->m_bListMode = m_bShowScrollBar;

    if (bAnimate) {
        // Starting size of the animation. For a final 200 x 300 with a shadow of 4, the full size
        // is 204 x 304: a slide starts 204 wide and one row high, an unfold one column wide and
        // one row high, a fade at full size. With a scroll bar window the full size is kept for
        // all types and the bar is not hidden.
        m_AnimSize = CSize(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        if (!HasScrollBarWnd()) {
            if (nType == zara::AnimUnfold)
                m_AnimSize.cx = pBar->GetColumnWidth();
            if (nType == zara::AnimUnfold || nType == zara::AnimSlide)
                m_AnimSize.cy = GetMenuRowHeight();
            if (pBar->IsWindowVisible())
                pBar->ShowWindow(SW_HIDE);
        }
        SetTimer(1, m_AnimationSpeed, nullptr);
        s_nLastAnimTime = s_pfnClock();
    }

    AdjustShadowToParent(FALSE);
    // Checked after AdjustShadowToParent, so that a fade without a painted shadow covers exactly
    // the popup and no margin.
    if (m_iShadowSize == 0 && nType == zara::AnimFade && bAnimate)
        m_AnimSize = m_FinalSize;

    // Has to run while the popup is still hidden; once shown, its own pixels would cover the
    // background. ShowAllCommands keeps the same order.
    CaptureScreenUnder();
    // The coordinates are ignored because of the no-size and no-move flags. SWP_NOACTIVATE leaves
    // the owner's window active while the menu is open.
    SetWindowPos(&wndTop, -1, -1, -1, -1, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (CZaraToolBar::m_bCustomizeMode) {
        pBar->Invalidate();
        pBar->UpdateWindow();
    }
    return TRUE;
}

int CZaraPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    DWORD dwBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                       CBRS_HIDE_INPLACE;
    // The bar starts hidden when the popup will animate. This test must match bAnimate in Create:
    // a bar hidden here without the timer started there would have no animation to follow.
    if (GetEffectiveAnimationType() != zara::AnimNone && !CZaraToolBar::m_bCustomizeMode && !m_bRightToLeft &&
        !m_bAnimationIsDone)
        dwBarStyle &= ~WS_VISIBLE;

    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->m_bTrackMode = m_bTrackMode;
    // Palette settings come from the opener button and go in before the bar's window is made and
    // filled.
    if (m_pParentBtn != nullptr && m_pParentBtn->m_bMenuPaletteMode) {
        pBar->m_bPaletteMode = TRUE;
        pBar->m_bNoImageColumn = TRUE;
        pBar->m_nPaletteRows = m_pParentBtn->m_nPaletteRows;
    }
    if (!pBar->Create(this, dwBarStyle | CBRS_TOOLTIPS | CBRS_FLYBY, kItemBarId))
        return -1;

    // A sub-menu takes over its parent's maximum width. For the minimum, the larger of the bar's
    // own value and the shared one wins, so a shared value of 0 changes nothing.
    if (CZaraPopupMenu* pParentPopup = GetParentPopupMenu())
        m_iMaxWidth = pParentPopup->m_iMaxWidth;
    pBar->m_iMaxWidth = m_iMaxWidth;
    pBar->m_iMinWidth = std::max(pBar->m_iMinWidth, m_iMinWidth);
    pBar->SetOwner(GetParent());

    // With layered windows the shadow becomes a window of its own, and m_iShadowSize drops to 0 so
    // that the popup does not reserve room for a second, painted one. The size is handed to the
    // shadow window before that.
    if (m_iShadowSize > 0 && g_globalData.m_bLayeredWindows &&
        (m_pParentRibbonElement != nullptr || WantsShadowWindow())) {
        m_pWndShadow = new CZaraShadowWnd(this, m_iShadowSize);
        m_pWndShadow->SetKeeper(&m_pWndShadow);
        m_iShadowSize = 0;
        // A frame whose window could not be made has deleted itself.
        if (!m_pWndShadow->Create())
            m_pWndShadow = nullptr;
    }
    // A -1 makes the CreateEx call in Create fail, and the clean-up happens there.
    return InitMenuBar() ? 0 : -1;
}

void CZaraPopupMenu::InsertRecentFiles(CZaraPopupMenuBar* pBar)
{
    // Replaces the first placeholder item by the recent files; both its command and its exact text
    // must match. Files without a display name are skipped and the visible numbers stay
    // consecutive, while the command still follows the file's index: if file 0 is skipped, file 1
    // shows as "&1" but sends 0xE111.
    BOOL bPrevSeparator = FALSE;
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (pButton->m_nID != kFirstRecentFileCmd || pButton->m_strText != _T("Recent File")) {
            // Remembers whether the row just before the placeholder is a separator. With no files,
            // the rows separator, placeholder, separator would otherwise end as two separators in
            // a row.
            bPrevSeparator = (pButton->m_nStyle & TBBS_SEPARATOR) != 0;
            continue;
        }
        TCHAR szDir[_MAX_PATH + 1] = {};
        ::GetCurrentDirectory(_MAX_PATH, szDir);
        CString strDir = szDir;
        strDir += _T('\\');

        int nInserted = 0;
        const int nFiles = GetRecentFileCount();
        for (int iFile = 0; iFile < nFiles; ++iFile) {
            CString strName;
            if (!GetRecentFileDisplayName(strName, iFile, strDir, strDir.GetLength()) || strName.IsEmpty())
                continue;
            CString strText;
            strText.Format(_T("&%d %s"), ++nInserted, (LPCTSTR)strName);
            CZaraToolbarMenuButton item(kFirstRecentFileCmd + iFile, nullptr, -1, strText);
            // The copies go in behind the placeholder, which is still at i. With the placeholder
            // at 5, two files land at 6 and 7 and move to 5 and 6 once it is removed.
            pBar->InsertButtonCopy(item, i + nInserted);
        }
        // Removed after the list is in, so that the bar sees no doubled
        // separator while the files are still to come.
        pBar->RemoveButton(i);
        // An empty list leaves no doubled separator behind.
        if (nInserted == 0 && bPrevSeparator && i < pBar->GetCount() &&
            (pBar->GetButton(i)->m_nStyle & TBBS_SEPARATOR))
            pBar->RemoveButton(i);
        return;
    }
}

BOOL CZaraPopupMenu::InitMenuBar()
{
    // Fills the bar, refreshes the command states, gets the frame's consent and lays the popup
    // out. It runs during creation and again from ShowAllCommands. When the frame refuses an
    // already created popup, FALSE can mean that the popup is gone, so nothing here touches it
    // after that.
    CZaraPopupMenuBar* pBar = GetMenuBar();
    // A popup of its own (no opener button) shows a menu's cached buttons
    // when the menu cache holds them.
    if (m_hMenu != nullptr && (m_pParentBtn != nullptr || !g_menuHash.LoadMenuBar(m_hMenu, pBar))) {
        // Personalised menus: once the usage counts know enough, a menu
        // opened from a button shows its basic and frequent rows only.
        const BOOL bPersonal =
            !CZaraMenuBar::m_bShowAllCommands && CZaraMenuBar::m_bRecentlyUsedMenus && g_CmdUsageCount.HasEnoughData();
        // The second argument asks for all rows. It is FALSE only for a popup opened from a button
        // while personalised menus are in force; without an opener button the complete menu is
        // imported.
        if (!pBar->ImportFromMenu(m_hMenu, !bPersonal || m_pParentBtn == nullptr))
            return FALSE;
    }
    // Left out in customize mode, where CommitToParentButton exports the rows back into the
    // opener's menu: the generated entries would then become fixed items.
    if (!CZaraToolBar::m_bCustomizeMode) {
        InsertRecentFiles(pBar);
        InsertUserTools(pBar);
    }

    // The states are updated before the popup is shown, so that no row appears enabled and then
    // changes. When the command target is not a frame, the popup's parent frame is used.
    CWnd* pTarget = pBar->GetCommandTarget();
    CFrameWnd* pFrameTarget = DYNAMIC_DOWNCAST(CFrameWnd, pTarget);
    if (pFrameTarget == nullptr)
        pFrameTarget = GetParentFrame();
    if (pFrameTarget != nullptr)
        pBar->OnUpdateCmdUI(pFrameTarget, FALSE);

    // Comes before the layout because it may append the show-all button, which has to be counted
    // in the popup's size.
    if (!ActivatePopupMenu(GetTopFrame(), this))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

CFrameWnd* CZaraPopupMenu::GetTopFrame() const
{
    // The override, when set, takes precedence over the frame found through the window's parents.
    if (g_pTopLevelFrameOverride != nullptr)
        return g_pTopLevelFrameOverride;
    return GetTopLevelFrame();
}

// ---- the chain

CZaraPopupMenu* CZaraPopupMenu::GetActive()
{
    // Returns the popup only while its window exists and MFC's permanent handle map still leads
    // from that window to this same object; otherwise the answer is null.
    CZaraPopupMenu* p = m_pActivePopupMenu;
    if (p == nullptr || p->GetSafeHwnd() == nullptr || CWnd::FromHandlePermanent(p->GetSafeHwnd()) != p)
        return nullptr;
    return p;
}

// Announces a popup as the open one, or with null that none is open any more. The frame may
// refuse, which gives FALSE; a popup that is already created and not yet closing is then closed,
// so the caller must not use it without checking that it still exists.
BOOL CZaraPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CZaraPopupMenu* pPopupMenu)
{
    if (pPopupMenu != nullptr)
        pPopupMenu->SetActiveInFrame(TRUE);

    if (pTopFrame != nullptr && zara::ToolbarFrames().pfnShowPopupMenu != nullptr &&
        !zara::ToolbarFrames().pfnShowPopupMenu(pTopFrame, pPopupMenu)) {
        // During creation the refusal only makes creation fail; Create
        // disposes of the popup.
        if (pPopupMenu != nullptr && !pPopupMenu->m_bClosing && !pPopupMenu->m_bInCreate)
            pPopupMenu->CloseMenu(FALSE);
        return FALSE;
    }
    if (pPopupMenu == nullptr)
        return TRUE;

    CZaraPopupMenuBar* pBar = pPopupMenu->GetMenuBar();
    CZaraPopupMenu* pBarPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pBar->GetParent());
    // Only a popup opened from a button that hides some commands gets the show-all button. The
    // last row is examined first because CloseMenu activates the parent popup again whenever a
    // sub-menu closes, and each time would add another button.
    if (pBarPopup != nullptr && pBarPopup->m_pParentBtn != nullptr && !pBar->AreAllCommandsShown()) {
        const int nCount = pBar->GetCount();
        if (nCount == 0 || !pBar->GetButton(nCount - 1)->IsKindOf(RUNTIME_CLASS(CZaraShowAllButton))) {
            CZaraShowAllButton showAll;
            pBar->InsertButtonCopy(showAll);
        }
    }
    if (pPopupMenu->m_bTrackMode)
        m_pActivePopupMenu = pPopupMenu;
    return TRUE;
}

BOOL CZaraPopupMenu::SetActiveInFrame(BOOL bActivate)
{
    auto pfn = zara::ToolbarFrames().pfnSetActiveMenu;
    if (pfn == nullptr)
        return FALSE;
    // A popup may clear the frame's record only if it is the active one, so a closing popup cannot
    // wipe out the record of another. CloseDown therefore calls this before it resets
    // m_pActivePopupMenu.
    if (!bActivate && m_pActivePopupMenu != this)
        return FALSE;
    CWnd* pWnd = m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr ? m_pMessageWnd
                                                                                     : AfxGetMainWnd();
    // The frame hook receives the message window, or the application's main window when the popup
    // has no live one. Without either the result is FALSE.
    return pWnd != nullptr && pfn(pWnd, bActivate ? this : nullptr);
}

// Closes this level of the chain only: the parent popup becomes active again, or for a first-level
// popup the frame hears that no menu is open. Closing ends in the object deleting itself, so
// callers must not use the popup afterwards.
void CZaraPopupMenu::CloseMenu(BOOL bSetFocusToBar)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_bClosing = TRUE;
    CommitToParentButton();

    CZaraPopupMenu* pParentPopup = GetParentPopupMenu();
    CZaraToolBar* pParentBar = GetParentToolBar();
    CFrameWnd* pFrame = GetTopFrame();
    if (pParentPopup != nullptr) {
        // Tells CloseDown to leave the parent popup open. When WM_CLOSE arrives by another way the
        // flag is still TRUE, and the parent is closed as well.
        m_bCloseParent = FALSE;
        ActivatePopupMenu(pFrame, pParentPopup);
    } else {
        ActivatePopupMenu(pFrame, nullptr);
        SetActiveInFrame(FALSE);
        // Gives the keyboard back to the opener's bar, as Escape does. CloseDown then sees the
        // focus there and leaves the highlight on the bar's button.
        if (bSetFocusToBar && pParentBar != nullptr)
            pParentBar->SetFocus();
    }
    SendMessage(WM_CLOSE);
}

CZaraPopupMenu* CZaraPopupMenu::GetParentPopupMenu() const
{
    // The parent is found through the bar that holds the opener. If that is an ordinary toolbar or
    // menu bar, the cast gives null and this popup is the first of its chain.
    CZaraPopupMenuBar* pBar = nullptr;
    if (m_pParentBtn != nullptr)
        pBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, m_pParentBtn->GetParentWnd());
    else if (m_pParentRibbonElement != nullptr && zara::ToolbarRibbon().pfnElementMenuBar != nullptr)
        pBar = zara::ToolbarRibbon().pfnElementMenuBar(m_pParentRibbonElement);
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return DYNAMIC_DOWNCAST(CZaraPopupMenu, ::GetParentFrameWindow(pBar));
}

CZaraToolBar* CZaraPopupMenu::GetParentToolBar() const
{
    return m_pParentBtn == nullptr ? nullptr : DYNAMIC_DOWNCAST(CZaraToolBar, m_pParentBtn->GetParentWnd());
}

CZaraToolbarMenuButton* CZaraPopupMenu::GetSelItem()
{
    return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetMenuBar()->GetHighlightedButton());
}

void CZaraPopupMenu::CloseSubMenus()
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    // Each menu button is told to cancel, which is how an open sub-menu is closed from its
    // opener's side.
    for (int i = 0; i < pBar->GetCount(); ++i)
        if (CZaraToolbarMenuButton* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pBar->GetButton(i)))
            pItem->OnCancelMode();
}

BOOL CZaraPopupMenu::PostCommand(UINT uiCommandID)
{
    if (m_pMessageWnd == nullptr || m_pMessageWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // Values from 0xF000 to 0xF1EF travel as system commands, the rest as WM_COMMAND: 0xF060 goes
    // out as WM_SYSCOMMAND, 0xE110 as WM_COMMAND. The message is posted, so this returns before
    // the command runs and the popup can close first.
    const BOOL bSys = uiCommandID >= 0xF000 && uiCommandID < 0xF1F0;
    return m_pMessageWnd->PostMessage(bSys ? WM_SYSCOMMAND : WM_COMMAND, uiCommandID, 0);
}

// In customize mode, writes the edited rows back into the opener button by way of a temporary
// menu, then repeats this for each parent popup. An edit in a third-level menu thus reaches the
// button on the bar. Palette popups are left out.
void CZaraPopupMenu::CommitToParentButton()
{
    if (!CZaraToolBar::m_bCustomizeMode || m_pParentBtn == nullptr || m_pParentBtn->m_bMenuPaletteMode)
        return;
    HMENU hMenu = GetMenuBar()->ExportToMenu();
    if (hMenu == nullptr)
        return;
    // The temporary menu is destroyed right after this call, so the button must take what it needs
    // from it here.
    m_pParentBtn->CreateFromMenu(hMenu);
    ::DestroyMenu(hMenu);
    if (CZaraPopupMenu* pParent = GetParentPopupMenu())
        pParent->CommitToParentButton();
}

// Turns shortened menus off while this popup is open. Call it before Create, since InitMenuBar
// reads the option while filling the bar; the flag set here is what makes the closing code restore
// the old value.
void CZaraPopupMenu::SuspendRecentlyUsedMenus()
{
    s_bSavedRecentlyUsedMenus = CZaraMenuBar::m_bRecentlyUsedMenus;
    CZaraMenuBar::m_bRecentlyUsedMenus = FALSE;
    m_bRecentMenusSuspended = TRUE;
}

BOOL CZaraPopupMenu::ShowAllCommands()
{
    // Without an opener button the complete menu was imported from the start, so there is nothing
    // to expand. TRUE means that the popup still exists, FALSE that it has been deleted.
    if (m_pParentBtn == nullptr)
        return TRUE;
    CZaraPopupMenuBar* pBar = GetMenuBar();
    pBar->SetHot(-1);
    // Must precede InitMenuBar, which reads this option to decide whether to import all rows.
    CZaraMenuBar::SetShowAllCommands(TRUE);
    if (m_bMenuSound)
        zara::StartMenuSound(zara::MenuSoundPopup);
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    // The shadow bitmaps belong to the popup's former size and place, so they are dropped before
    // the new layout.
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    m_ptLocation = m_ptLocationInitial;
    // The frame is asked again whether the popup may show; one that
    // refuses closes it, and the popup deletes itself.
    CZaraAliveCheck alive(this);
    InitMenuBar();
    if (alive.IsGone())
        return FALSE;
    if (m_bScrollable) {
        AdjustScrolling(FALSE);
        UpdateScrollBar();
    }
    AdjustShadowToParent(FALSE);
    CaptureScreenUnder();
    ShowWindow(SW_SHOWNOACTIVATE);
    if (CWnd* pWnd = m_pParentBtn->GetParentWnd()) {
        // Repaints the opener's button, whose look may depend on the popup that has just changed
        // its size.
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->InvalidateRect(m_pParentBtn->m_rect);
    }
    return TRUE;
}

BOOL CZaraPopupMenu::IsCommandInProgress() const
{
    // The const_cast is needed because GetMenuBar has no const form; the bar is only queried.
    return const_cast<CZaraPopupMenu*>(this)->GetMenuBar()->IsInCommand();
}

BOOL CZaraPopupMenu::IsListMode() const
{
    return const_cast<CZaraPopupMenu*>(this)->GetMenuBar()->IsListMode();
}

int CZaraPopupMenu::GetMenuRowHeight() const
{
    return const_cast<CZaraPopupMenu*>(this)->GetMenuBar()->GetRowHeight();
}

int CZaraPopupMenu::GetMenuGap() const { return CZaraVisualManager::GetInstance()->GetPopupMenuGap(); }

// ---- items

int CZaraPopupMenu::InsertItem(const CZaraToolbarMenuButton& button, int iInsertAt)
{
    return GetMenuBar()->InsertButtonCopy(button, iInsertAt);
}

int CZaraPopupMenu::InsertSeparator(int iInsertAt) { return GetMenuBar()->InsertSeparator(iInsertAt); }

int CZaraPopupMenu::GetMenuItemCount() { return GetMenuBar()->GetCount(); }

CZaraToolbarMenuButton* CZaraPopupMenu::GetMenuItem(int iIndex)
{
    return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetMenuBar()->GetButton(iIndex));
}

void CZaraPopupMenu::RemoveItem(int iIndex) { GetMenuBar()->RemoveButton(iIndex); }

void CZaraPopupMenu::RemoveAllItems() { GetMenuBar()->RemoveAllButtons(); }

// ---- closing

void CZaraPopupMenu::OnDestroy()
{
    // A popup destroyed again while it is going (by a window it owns, or
    // by the parent it closes from here) must not close anything twice.
    if (!m_bInDestroy)
        CloseDown();
    CMiniFrameWnd::OnDestroy();
}

void CZaraPopupMenu::OnNcDestroy()
{
    // A window whose WM_CREATE failed may go without WM_DESTROY; the
    // creation had already told the frame or dialog that it is open.
    if (!m_bInDestroy)
        CloseDown();
    CMiniFrameWnd::OnNcDestroy();
}

// Undoes all that opening the popup set up, in an order that matters: shadow and shared options
// first, then the opener and parent popup, and the frame's notices last. OnDestroy and OnNcDestroy
// both lead here, and m_bInDestroy, set at once, makes the work happen a single time even when
// closing the parent destroys this window again.
void CZaraPopupMenu::CloseDown()
{
    m_bInDestroy = TRUE;
    if (m_pWndShadow != nullptr && m_pWndShadow->GetSafeHwnd() != nullptr) {
        m_pWndShadow->ShowWindow(SW_HIDE);
        m_pWndShadow->DestroyWindow();  // the shadow's frame deletes itself
        m_pWndShadow = nullptr;
    }

    if (m_bRecentMenusSuspended) {
        CZaraMenuBar::m_bRecentlyUsedMenus = s_bSavedRecentlyUsedMenus;
        // The menu button of a floating bar's caption opened this popup.
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetOwner())) {
            // The caption button was drawn pressed while the popup was open. Its state is reset,
            // and WM_NCPAINT redraws the caption.
            if (CZaraCaptionButton* pButton = pMiniFrame->FindCaptionButton(kCaptionMenuHit)) {
                pButton->m_bPushed = FALSE;
                pButton->m_bFocused = FALSE;
            }
            pMiniFrame->SendMessage(WM_NCPAINT);
        }
    }
    if (CZaraToolBar::m_bCustomizeMode)
        GetMenuBar()->RemoveMovedDragButton();

    // Found before the parent closes: a sub-menu reaches the frame through it.
    CFrameWnd* pFrame = GetTopFrame();
    // Looked up while the opener is still known; further down m_pParentBtn or the ribbon element
    // may be set to null.
    CZaraPopupMenu* pParentPopup = GetParentPopupMenu();
    // The element may go with the parent popup closed below; its
    // destructor must not find this popup still open.
    if (m_pParentRibbonElement != nullptr && zara::ToolbarRibbon().pfnPopupDestroying != nullptr)
        zara::ToolbarRibbon().pfnPopupDestroying(m_pParentRibbonElement, this);
    if (m_pParentBtn != nullptr) {
        CommitToParentButton();
        // Cleared before the parent is closed, so that the button, destroyed with the parent's
        // rows, no longer refers to this popup.
        m_pParentBtn->m_pPopupMenu = nullptr;
        m_pParentBtn->m_bClickedOnMenu = FALSE;
        // After a command in a sub-menu each level closes the one above it, up to the first. This
        // stops when CloseMenu has cleared m_bCloseParent, in customize mode, and when the popup
        // was still being created.
        if (pParentPopup != nullptr && m_bCloseParent && !CZaraToolBar::m_bCustomizeMode && !m_bInCreate) {
            pParentPopup->SendMessage(WM_CLOSE);
            // The parent's rows went with it, the button among them.
            m_pParentBtn = nullptr;
        }
    } else if (!m_bInCreate) {
        // A popup without an opener button ends the show-all state, so later menus start shortened
        // again if that option is on.
        CZaraMenuBar::SetShowAllCommands(FALSE);
        if (pParentPopup != nullptr && m_bCloseParent && m_pParentRibbonElement != nullptr &&
            pParentPopup->GetSafeHwnd() != nullptr && !pParentPopup->m_bInDestroy && !CZaraToolBar::m_bCustomizeMode &&
            !pParentPopup->IsKeptOpenByClosingChild()) {
            // A ribbon chain: the parent goes when it always closes with a
            // child that ran a command, or when the pointer left it.
            CPoint ptCursor;
            CRect rectParent;
            pParentPopup->GetWindowRect(rectParent);
            // If the cursor position cannot be read, the pointer counts as not outside, and the
            // parent stays unless it closes with its sub-menus anyway.
            const BOOL bOutside = s_pfnGetCursorPos(&ptCursor) && !rectParent.PtInRect(ptCursor);
            if (pParentPopup->ClosesWithSubMenu() || bOutside) {
                pParentPopup->SendMessage(WM_CLOSE);
                // The parent's elements went with it, the opener among them.
                m_pParentRibbonElement = nullptr;
            }
        }
    }

    if (m_pMenuPage != nullptr && zara::GetMenuPageTable().pfnCloseContextMenu != nullptr)
        zara::GetMenuPageTable().pfnCloseContextMenu(m_pMenuPage);

    // Also after a failed WM_CREATE: the creation had already told the
    // frame or dialog that this popup is open.
    SetActiveInFrame(FALSE);
    // The popup stands (it is in its own destruction), but a frame that
    // closes on the notice takes the opener's bar, and the button with it,
    // which no longer clears m_pParentBtn (its popup was let go above).
    CZaraToolBar* pParentBar = GetParentToolBar();
    CZaraAliveCheck openerAlive(m_pParentBtn != nullptr ? m_pParentBtn->GetParentWnd() : nullptr);
    if (pFrame != nullptr && zara::ToolbarFrames().pfnOnClosePopupMenu != nullptr)
        zara::ToolbarFrames().pfnOnClosePopupMenu(pFrame, this);
    if (m_pActivePopupMenu == this)
        m_pActivePopupMenu = nullptr;
    // Leaving here also keeps the code below from using pParentBar, which pointed to the bar that
    // has just gone.
    if (m_pParentBtn != nullptr && openerAlive.IsGone()) {
        m_pParentBtn = nullptr;
        return;
    }

    // The highlight goes only when no other popup is active and the bar does not hold the focus.
    // After Escape the bar has the focus, and its button stays highlighted for further keyboard
    // use.
    if (!CZaraToolBar::m_bCustomizeMode && pFrame != nullptr && GetActive() == nullptr && pParentBar != nullptr &&
        pParentBar->GetSafeHwnd() != nullptr && ::GetFocus() != pParentBar->GetSafeHwnd())
        pParentBar->CancelHighlight();
}

void CZaraPopupMenu::PostNcDestroy()
{
    // A popup whose creation failed is disposed of by Create.
    if (m_bInCreate)
        return;
    // The opener is let go first, while this object still exists. CloseDown has already set the
    // pointer to null where the button was destroyed.
    if (m_pParentBtn != nullptr)
        m_pParentBtn->OnCancelMode();
    if (m_pParentRibbonElement != nullptr && zara::ToolbarRibbon().pfnResetPopupMenu != nullptr)
        zara::ToolbarRibbon().pfnResetPopupMenu(m_pParentRibbonElement);
    delete this;
}

void CZaraPopupMenu::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (bActive || CZaraToolBar::m_bCustomizeMode || IsCommandInProgress())
        return;
    // Marked as closing, so that a refusal from the frame in the meantime does not start CloseMenu
    // on top of the pending message.
    if (m_bTrackMode)
        m_bClosing = TRUE;
    // Posted rather than sent, because closing deletes the object and this handler is still
    // running on it.
    PostMessage(WM_CLOSE);
}

int CZaraPopupMenu::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // A click in the menu does not activate it, so the owner's window keeps its active caption.
    return MA_NOACTIVATE;
}

// TRUE reports the background as erased although nothing is drawn; leaving it to the paint code
// avoids flicker.
BOOL CZaraPopupMenu::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CZaraPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    // A hidden popup has to count as not yet shown, so that showing it again starts afresh.
    if (!bShow)
        m_bShown = FALSE;
}

// ---- keys

void CZaraPopupMenu::OnArrowLeft()
{
    CZaraToolBar* pParentBar = GetParentToolBar();
    // The opener's bar steps to its neighbour; in a sub-menu Left goes back
    // to the parent popup.
    if (pParentBar != nullptr && !pParentBar->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar))) {
        // The key is translated into a step to the next or previous menu instead of assuming that
        // Left means previous, so that the order follows the reading direction.
        if (zara::PopupBarStepForKey(VK_LEFT) == zara::ArrowNextMenu)
            pParentBar->NextMenu();
        else
            pParentBar->PrevMenu();
    } else if (m_pParentBtn != nullptr && m_pParentBtn->IsDroppedDown()) {
        CloseMenu(FALSE);
    }
}

void CZaraPopupMenu::OnArrowRight()
{
    // m_AnimationType is shared by all popups, so the old value is put back below on both paths,
    // before any neighbouring menu opens.
    const int nSaved = m_AnimationType;
    m_AnimationType = zara::AnimNone;  // sub-menus opened by key do not animate
    CZaraPopupMenuBar* pBar = GetMenuBar();
    CZaraToolbarMenuButton* pItem = GetSelItem();
    BOOL bOpened = FALSE;
    // Items with the command 0 or -1 count as pure sub-menus. An item with a real command opens
    // here only if it allows an empty menu; otherwise the key moves on to the next menu.
    if (pItem != nullptr && (pItem->m_nID == 0 || pItem->m_nID == (UINT)-1 || pItem->IsEmptyMenuAllowed()) &&
        pItem->OpenPopupMenu()) {
        bOpened = TRUE;
        // Home selects the first row of the new sub-menu. It is sent only if the item is still
        // highlighted, because opening may have moved the selection.
        if (pItem->m_pPopupMenu != nullptr && pBar->GetHighlightedButton() == pItem)
            pItem->m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    }
    m_AnimationType = nSaved;
    if (bOpened)
        return;

    // Nothing was opened, so the key steps the opener's bar. In a sub-menu it is handed to the
    // parent popup, and so climbs until it reaches a popup opened from an ordinary bar.
    CZaraToolBar* pParentBar = GetParentToolBar();
    if (pParentBar != nullptr && !pParentBar->IsKindOf(RUNTIME_CLASS(CZaraPopupMenuBar))) {
        if (zara::PopupBarStepForKey(VK_RIGHT) == zara::ArrowNextMenu)
            pParentBar->NextMenu();
        else
            pParentBar->PrevMenu();
    } else if (CZaraPopupMenu* pParentPopup = GetParentPopupMenu()) {
        // The parent swaps the key back under right-to-left.
        pParentPopup->SendMessage(WM_KEYDOWN, m_bRightToLeft || (GetExStyle() & WS_EX_LAYOUTRTL) ? VK_LEFT
                                                                                                 : VK_RIGHT);
    }
}

void CZaraPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CZaraPopupMenuBar* pBar = GetMenuBar();
    // In a mirrored window Left and Right are exchanged here, so the code below works with logical
    // directions.
    nChar = zara::PopupLogicalArrow(nChar, (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    m_bArmEnsureVisible = FALSE;
    // The bar's handling of a key may reach code that closes this popup,
    // which deletes itself.
    CZaraAliveCheck alive(this);
    switch (nChar) {
    case VK_ESCAPE:
        m_bEscClose = TRUE;
        CloseMenu(TRUE);
        return;
    case VK_LEFT:
        OnArrowLeft();
        return;
    case VK_RIGHT:
        OnArrowRight();
        return;
    case VK_DOWN:
        // Ctrl+Down expands a shortened menu. Plain Down, or Ctrl+Down with all commands already
        // visible, falls through and moves the selection.
        if (zara::IsToolbarKeyDown(VK_CONTROL) && !pBar->AreAllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        // fall through
    case VK_UP:
    case VK_HOME:
    case VK_END:
        m_bArmEnsureVisible = TRUE;
        if (!CZaraToolBar::m_bCustomizeMode)
            pBar->OnKey(nChar);
        break;
    case VK_RETURN:
        if (!CZaraToolBar::m_bCustomizeMode)
            pBar->OnKey(nChar);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        // The page keys move the selection only in a popup with a scroll bar; elsewhere they are
        // handled like ordinary keys in the default branch.
        if (m_bShowScrollBar) {
            m_bArmEnsureVisible = TRUE;
            pBar->OnKey(nChar);
            break;
        }
        // fall through
    default:
        // Keys the bar does not use go on to the frame's handling. Returning here skips the
        // scrolling below, which is meant for keys that move the selection.
        if (!pBar->OnKey(nChar))
            CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    if (alive.IsGone() || GetSafeHwnd() == nullptr || !m_bArmEnsureVisible)
        return;
    EnsureHighlightVisible();
    if (IsListMode()) {
        // The flag is raised just around this call, so that OnChangeHot can tell a selection made
        // by key from one made by mouse.
        m_bKeyboardSelect = TRUE;
        OnChangeHot(pBar->GetHighlighted());
        m_bKeyboardSelect = FALSE;
    }
}

BOOL CZaraPopupMenu::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.GetSafeHwnd() != nullptr)
        m_wndToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEMOVE && m_bScrollable) {
        // The message may be addressed to the bar, so the screen position is converted to the
        // popup's coordinates. A move over a scroll arrow is handled by the popup and swallowed,
        // since the bar would otherwise take it for a move over its rows.
        CPoint pt(pMsg->pt);
        ScreenToClient(&pt);
        if ((!m_rectScrollUp.IsRectEmpty() && m_rectScrollUp.PtInRect(pt)) ||
            (!m_rectScrollDn.IsRectEmpty() && m_rectScrollDn.PtInRect(pt))) {
            OnMouseMove((UINT)pMsg->wParam, pt);
            return TRUE;
        }
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CZaraPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr != nullptr && m_wndToolTip.GetSafeHwnd() != nullptr && pHdr->hwndFrom == m_wndToolTip.GetSafeHwnd() &&
        (pHdr->code == TTN_SHOW || pHdr->code == TTN_POP)) {
        // The tear-off caption is drawn active exactly as long as its tooltip shows, and
        // UpdateWindow repaints it without waiting for the next paint message.
        m_bTearOffActive = pHdr->code == TTN_SHOW;
        InvalidateRect(m_rectTearOffCaption);
        UpdateWindow();
    }
    return CMiniFrameWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CZaraPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The popup's own routing comes first. What it does not handle goes to the message window, so
    // commands and their state queries work even if that window is outside the popup's normal
    // route.
    if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pMessageWnd != nullptr && m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- accessibility

HRESULT CZaraPopupMenu::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    // A popup without a parent or owner, or one that finds only itself, reports S_FALSE with a
    // null parent instead of pointing back at itself.
    CWnd* pParent = GetParentOwner();
    if (pParent == nullptr || pParent == this)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(pParent->GetSafeHwnd(), (DWORD)OBJID_WINDOW, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(ppdispParent));
}

HRESULT CZaraPopupMenu::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    // The item bar is the one accessible child; the rows are reported by the bar, not by the
    // popup.
    const BOOL bBar = GetMenuBar()->GetSafeHwnd() != nullptr;
    *pcountChildren = bBar ? 1 : 0;
    return bBar ? S_OK : S_FALSE;
}

HRESULT CZaraPopupMenu::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Any child number except 0 leads to the bar, because it is the sole child. The caller must
    // release the interface it receives.
    if (varChild.vt == VT_I4 && varChild.lVal != 0 && GetMenuBar()->GetSafeHwnd() != nullptr)
        return ::AccessibleObjectFromWindow(GetMenuBar()->GetSafeHwnd(), (DWORD)OBJID_CLIENT,
                                            __uuidof(IAccessible), reinterpret_cast<void**>(ppdispChild));
    return S_FALSE;
}

HRESULT CZaraPopupMenu::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // Only the popup itself is answered for here. Other child ids are passed to the bar, or give
    // S_FALSE when the bar has no window; the role and state queries below do the same.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF) {
        *pszName = nullptr;
        return GetMenuBar()->GetSafeHwnd() != nullptr ? GetMenuBar()->get_accName(varChild, pszName) : S_FALSE;
    }
    // The name is taken from the opener button, and a ribbon element's text or tooltip replaces
    // it. With none of them the fixed name serves. Mnemonic marks are stripped, so "&File" is
    // reported as "File", and the caller frees the returned string.
    CString strName = m_pParentBtn != nullptr ? m_pParentBtn->m_strText : CString();
    if (m_pParentRibbonElement != nullptr && zara::ToolbarRibbon().pfnElementText != nullptr) {
        strName = zara::ToolbarRibbon().pfnElementText(m_pParentRibbonElement);
        // An element without text is known by its tooltip.
        if (strName.IsEmpty() && zara::ToolbarRibbon().pfnElementToolTip != nullptr)
            strName = zara::ToolbarRibbon().pfnElementToolTip(m_pParentRibbonElement);
    }
    if (strName.IsEmpty())
        strName = _T("PopupMenu");
    strName.Remove(_T('&'));
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CZaraPopupMenu::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return GetMenuBar()->GetSafeHwnd() != nullptr ? GetMenuBar()->get_accRole(varChild, pvarRole) : S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_MENUPOPUP;
    return S_OK;
}

HRESULT CZaraPopupMenu::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return GetMenuBar()->GetSafeHwnd() != nullptr ? GetMenuBar()->get_accState(varChild, pvarState)
                                                      : S_FALSE;
    pvarState->vt = VT_I4;
    pvarState->lVal = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_FOCUSABLE;
    return S_OK;
}
