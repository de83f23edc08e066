/*
 * Routes keys for the library's frames, keeps the lists of frames and of their implementations,
 * and passes activation on to the menu bar, shadow, navigator and views. A key goes through
 * ProcessKeyboard in a fixed order, from an open navigator or popup through accelerators and the
 * backstage view to the mnemonics in OnMenuChar, and the first step that claims it ends the walk.
 * Mnemonics can run code that closes the frame, so that path asks a CZaraAliveCheck before it
 * touches members again. A detached frame uses the main frame's implementation for the navigator's
 * window and direction.
 */
#include "CZaraFrameImpl.h"
#include "CZaraAliveCheck.h"
#include "CZaraFrameCaptionButton.h"

#include "CZaraBaseControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraEditDropDownList.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraPopupWindow.h"
#include "CZaraPrintPreviewToolBar.h"
#include "CZaraShadowManager.h"
#include "CZaraSplitterWnd.h"
#include "CZaraToolBar.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWindowsNavigator.h"
#include "ZaraFramesResource.h"
#include "ZaraFrameImplHelpers.h"
#include "ZaraFramesRibbonTable.h"

#include <shellapi.h>

using namespace frame_impl;

namespace {
// The navigator's popup takes no animation of its own kinds: it appears on
// the first step of its timer.
const int kNavigatorAnimation = 7;

// Tooltips go behind the detached MDI frame in use, which only the frames know.
HWND TearOffFrameWindow()
{
    CZaraMDIFrameWnd* pFrame = CZaraFrameImpl::GetTearOffMDIFrame();
    return pFrame != nullptr ? pFrame->GetSafeHwnd() : nullptr;
}

// The single static instance hands the query to the tooltips while the program's statics are
// constructed, so no frame has to register it.
struct TooltipTearOffRegistration {
    TooltipTearOffRegistration() { CZaraToolTipCtrl::SetTearOffFrameQuery(&TearOffFrameWindow); }
} s_tooltipTearOffRegistration;
}  // namespace

// The 10 is the number of nodes the list allocates at a time, not a limit on the number of frames.
CList<CFrameWnd*, CFrameWnd*> CZaraFrameImpl::s_lstFrames(10);
CZaraFrameImpl::PFN_GETKEYSTATE CZaraFrameImpl::s_pfnGetKeyState = ::GetAsyncKeyState;
// Registering the same string gives the same number to each module and process of the session. The
// numbers are known only at run time, so they cannot serve as case labels.
const UINT CZaraFrameImpl::ZARA_POSTSETPREVIEWFRAME = ::RegisterWindowMessageW(L"ZARA_POSTSETPREVIEWFRAME");
const UINT CZaraFrameImpl::ZARA_PRECLOSEFRAME = ::RegisterWindowMessageW(L"ZARA_PRECLOSEFRAME");
const UINT CZaraFrameImpl::ZARA_ONAFTERUPDATECAPTION = ::RegisterWindowMessageW(L"ZARA_ONAFTERUPDATECAPTION");

// pFrame must not be null and its MFC base must already be constructed, since the initialisers
// call IsKindOf on it to tell an MDI child from other frames.
CZaraFrameImpl::CZaraFrameImpl(CFrameWnd* pFrame)
    : m_uiUserToolbarFirst((UINT)-1),
      m_uiUserToolbarLast((UINT)-1),
      m_pMenuBar(nullptr),
      m_bOwnsMenuBar(FALSE),
      m_hDefaultMenu(nullptr),
      m_pFrame(pFrame),
      m_bIsDetachedFrame(FALSE),
      m_bSaveState(TRUE),
      m_pDockManager(nullptr),
      m_nIDDefaultResource(0),
      m_FullScreenMgr(this),
      m_bLoadDockState(TRUE),
      m_bIsLoadingFrame(FALSE),
      m_pCustomUserToolBarRTC(RUNTIME_CLASS(CZaraToolBar)),
      m_uiControlbarsMenuEntryID(0),
      m_bViewMenuShowsToolbarsOnly(FALSE),
      m_nHotSysButton(0),
      m_nHitSysButton(0),
      m_rectRedraw(0, 0, 0, 0),
      m_bIsWindowRgn(FALSE),
      m_bHasBorder(FALSE),
      m_bHasCaption(TRUE),
      m_bIsMDIChildFrame(pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd))),
      m_bIsOleInPlaceActive(FALSE),
      m_bCaption(TRUE),
      m_bInUpdateRegion(FALSE),
      m_bWindowsMenu(FALSE),
      m_bIsOwnerDrawCaption(FALSE),
      m_bLookOwnerDrawCaption(FALSE),
      m_pBackstageView(nullptr),
      m_hwndNavigator(nullptr),
      m_bNavigatorEnabled(FALSE),
      m_uiNavigatorForwardCmd(0),
      m_uiNavigatorBackwardCmd(0),
      m_bNavigatorBackward(FALSE),
      m_rectMaximized(0, 0, 0, 0),
      m_bInPosChanging(FALSE),
      m_bInApplyLook(FALSE),
      m_bStylesManaged(FALSE),
      m_dwStrippedStyles(0),
      m_nInputMode(0),
      m_pShadow(nullptr),
      m_pOverlayPage(nullptr)
{
    m_bIsOwnerDrawCaption = IsOwnerDrawCaption();
    m_bLookOwnerDrawCaption = CZaraVisualManager::GetInstance()->IsOwnerDrawCaption();
    // From here on FromFrame can find this object; the destructor takes the entry out again.
    Impls().AddTail(this);
}

CZaraFrameImpl::~CZaraFrameImpl()
{
    if (POSITION pos = Impls().Find(this))
        Impls().RemoveAt(pos);
    // The bars are windows that destroy themselves.
    m_listUserDefinedToolbars.RemoveAll();
    m_listTearOffToolbars.RemoveAll();
    // Unlike the two toolbar lists above, this list owns its elements.
    while (!m_lstCaptionSysButtons.IsEmpty())
        delete m_lstCaptionSysButtons.RemoveHead();
    // Only a menu bar flagged as owned is deleted; otherwise the pointer is simply dropped.
    if (m_bOwnsMenuBar)
        delete m_pMenuBar;
    delete m_pShadow;
    if (m_hwndNavigator != nullptr && ::IsWindow(m_hwndNavigator))
        ::DestroyWindow(m_hwndNavigator);
}

// A function-local static is built on first use, so an implementation inside a global frame object
// can register itself whatever order the program's statics are constructed in.
CList<CZaraFrameImpl*, CZaraFrameImpl*>& CZaraFrameImpl::Impls()
{
    static CList<CZaraFrameImpl*, CZaraFrameImpl*> s_impls;
    return s_impls;
}

// Searches by object address, not by window handle, so it also works before the frame's window is
// created and after it is destroyed. A null pFrame matches nothing, even an implementation whose
// own frame pointer is null.
CZaraFrameImpl* CZaraFrameImpl::FromFrame(const CWnd* pFrame)
{
    for (POSITION pos = Impls().GetHeadPosition(); pos != nullptr;) {
        CZaraFrameImpl* pImpl = Impls().GetNext(pos);
        if (pFrame != nullptr && pImpl->m_pFrame == pFrame)
            return pImpl;
    }
    return nullptr;
}

// A second call for the same window is ignored. Call it once the window exists: frames without a
// handle all compare equal as null, so only the first of them would be added.
void CZaraFrameImpl::AddFrame(CFrameWnd* pFrame)
{
    const HWND hwnd = pFrame->GetSafeHwnd();
    for (POSITION pos = s_lstFrames.GetHeadPosition(); pos != nullptr;) {
        if (s_lstFrames.GetNext(pos)->GetSafeHwnd() == hwnd)
            return;
    }
    s_lstFrames.AddTail(pFrame);
}

void CZaraFrameImpl::RemoveFrame(CFrameWnd* pFrame)
{
    const HWND hwnd = pFrame->GetSafeHwnd();
    for (POSITION pos = s_lstFrames.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the handle is compared, so the position of the tested node
        // is kept for RemoveAt.
        const POSITION posThis = pos;
        if (s_lstFrames.GetNext(pos)->GetSafeHwnd() == hwnd) {
            s_lstFrames.RemoveAt(posThis);
            return;
        }
    }
    CZaraVisualManager::GetInstance()->RemoveFrameActiveState(pFrame);
}

BOOL CZaraFrameImpl::IsPrintPreview() const
{
    return m_pDockManager != nullptr && m_pDockManager->IsPrintPreviewValid();
}

// Offers the key to one receiver after another and stops at the first that claims it. FALSE does
// not mean that nobody knows the key: it leaves the message to the caller, and an accelerator
// found here answers FALSE too. pbProcessed is a second answer, set to TRUE once the frame is
// known to be enabled and put back to FALSE at the end when a toolbar control has the focus.
BOOL CZaraFrameImpl::ProcessKeyboard(int nKey, BOOL* pbProcessed, UINT message)
{
    if (nKey == 0)
        return FALSE;
    // While the navigator is up it takes every nonzero key: the key is sent to each of its direct
    // children and goes no further. pbProcessed keeps the value the caller gave it.
    const HWND hwndNavigator = NavigatorImpl()->m_hwndNavigator;
    if (hwndNavigator != nullptr && ::IsWindow(hwndNavigator)) {
        for (HWND hwnd = ::GetWindow(hwndNavigator, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
            ::SendMessage(hwnd, WM_KEYDOWN, nKey, 0);
        return TRUE;
    }
    if (!m_pFrame->IsWindowEnabled())
        return FALSE;
    if (pbProcessed != nullptr)
        *pbProcessed = TRUE;

    if (CZaraPopupMenu* pActivePopup = CZaraPopupMenu::GetActive()) {
        if (::IsChild(pActivePopup->GetSafeHwnd(), ::GetFocus()))
            return FALSE;  // a control inside the popup takes the key
        // The list mode and the edit's answer are read before the key is sent, because the popup
        // may be gone afterwards and its pointer must not be used then.
        const BOOL bDropDownList = pActivePopup->GetMenuBar()->IsListMode();
        const auto* pEditList = DYNAMIC_DOWNCAST(CZaraEditDropDownList, pActivePopup);
        const BOOL bHandedToEdit = pEditList != nullptr && pEditList->HandsKeyToEdit(nKey);
        pActivePopup->SendMessage(WM_KEYDOWN, nKey);  // may close and delete the popup
        // A caret key the list has given to its edit goes no further.
        if (!bDropDownList || bHandedToEdit)
            return TRUE;
        // A drop-down list leaves the keys it does not use to its owner.
        CZaraPopupMenu* pStillActive = CZaraPopupMenu::GetActive();
        // A popup still open over a focused owner gives FALSE, so the key travels on to that
        // owner. If the key closed the list, it counts as used.
        return !(pStillActive != nullptr && pStillActive->IsOwnerFocused());
    }

    if (m_pFrame->IsIconic()) {
        // Keys go on to a detached frame; system keys (Alt+F4, Alt+Space)
        // still reach the minimised window.
        if (message == WM_SYSKEYDOWN)
            return FALSE;
        // With no detached frame to receive it, a plain key at a minimised window is swallowed
        // here.
        return GetTearOffMDIFrame() == nullptr;
    }
    if (CZaraToolBar::m_bCustomizeMode)
        return FALSE;

    // A focused toolbar control switches off the accelerator lookup below, so that a key such as
    // Ctrl+C can reach an edit box instead of a command.
    BOOL bToolbarControlFocused = FALSE;
    ForEachPermanentToolbar([&bToolbarControlFocused](CZaraToolBar* pToolBar) {
        for (int i = 0; i < pToolBar->GetCount() && !bToolbarControlFocused; i++) {
            CZaraToolbarButton* pButton = pToolBar->GetButton(i);
            bToolbarControlFocused = pButton != nullptr && pButton->HasFocus();
        }
    });

    const BOOL bCtrl = IsKeyDown(VK_CONTROL), bAlt = IsKeyDown(VK_MENU), bShift = IsKeyDown(VK_SHIFT);
    // This is the layout of the fVirt member of an ACCEL entry. Ctrl+Shift+S, for example, gives
    // FVIRTKEY | FCONTROL | FSHIFT, that is 0x01 | 0x08 | 0x04 = 0x0D.
    const BYTE fVirt = static_cast<BYTE>(FVIRTKEY | (bCtrl ? FCONTROL : 0) | (bAlt ? FALT : 0) |
                                         (bShift ? FSHIFT : 0));
    if (!bToolbarControlFocused) {
        // A match ends the routing, so accelerators win over the backstage view and the mnemonics
        // below. The active child frame is looked up separately when it is not this frame.
        if (CZaraKeyboardManager::IsKeyHandled(static_cast<WORD>(nKey), fVirt, m_pFrame, TRUE))
            return FALSE;
        CFrameWnd* pActive = m_pFrame->GetActiveFrame();
        if (pActive != nullptr && pActive != m_pFrame &&
            CZaraKeyboardManager::IsKeyHandled(static_cast<WORD>(nKey), fVirt, pActive, FALSE))
            return FALSE;
    }
    // An open backstage view keeps the remaining keys from the frame: Esc closes it, others go to
    // the ribbon's handler if there is one, and the key counts as consumed either way.
    if (CWnd* pBackstage = BackstageWindow(m_pBackstageView)) {
        if (nKey == VK_ESCAPE)
            pBackstage->SendMessage(WM_CLOSE);
        else if (zara::FramesRibbon().pfnBackstageKey != nullptr)
            zara::FramesRibbon().pfnBackstageKey(m_pBackstageView, nKey);
        return TRUE;
    }
    if (nKey == VK_F1 && bCtrl && !bAlt && !bShift) {
        // The call may end with the frame gone: only the answer is read.
        auto pfnToggle = zara::FramesRibbon().pfnToggleRibbonMinimized;
        if (pfnToggle != nullptr && pfnToggle(m_pFrame))
            return TRUE;
    }
    // Ctrl with Alt is left out because many keyboard layouts report AltGr that way, and AltGr
    // types characters.
    if (bAlt && !bCtrl && !bShift) {
        // The menu that opens asks the frame first, which may close itself.
        const CZaraAliveCheck alive(m_pFrame);
        const BOOL bTaken = OnMenuChar(nKey);
        // A vanished frame has to end the routing here: the frame holds this object, so the
        // navigator members read below would be gone with it.
        if (alive.IsGone() || bTaken)
            return TRUE;
    }
    // Ctrl+Tab opens the navigator from here only while no forward command is set; with Shift held
    // it starts backwards.
    if (m_bNavigatorEnabled && m_uiNavigatorForwardCmd == 0 && bCtrl && !bAlt && nKey == VK_TAB &&
        ShowWindowsNavigator(bShift))
        return TRUE;
    if (bToolbarControlFocused && pbProcessed != nullptr)
        *pbProcessed = FALSE;  // the focused edit box gets the key untranslated
    return FALSE;
}

// Any active popup menu counts as focus in the menu bar, whichever window owns it.
BOOL CZaraFrameImpl::IsMenuBarFocused() const
{
    if (CZaraPopupMenu::m_pActivePopupMenu != nullptr)
        return TRUE;
    return IsBarVisible(m_pMenuBar) && ::GetFocus() == m_pMenuBar->GetSafeHwnd();
}

// Both callers have made sure that the menu bar exists and has a window.
void CZaraFrameImpl::ShowMenuBarFromKeyboard()
{
    m_pMenuBar->ShowControlBar(TRUE, FALSE, TRUE);
    m_pMenuBar->SetFocus();
    m_pMenuBar->SetShownTemporarily(TRUE);
}

// The first bar that knows the mnemonic wins, so a letter used in a visible menu bar hides the
// same letter on a toolbar. During print preview the menu bar is passed over and only preview
// toolbars are asked.
BOOL CZaraFrameImpl::OnMenuChar(UINT nChar)
{
    // A menu opened or a command run may close the frame: a frame gone
    // answers the key as taken.
    const CZaraAliveCheck alive(m_pFrame);
    const BOOL bPrintPreview = IsPrintPreview();
    if (!bPrintPreview && m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr) {
        if (IsBarVisible(m_pMenuBar)) {
            if (m_pMenuBar->ProcessMnemonic(nChar) || alive.IsGone())
                return TRUE;
        } else if (m_pMenuBar->IsAutoHide() && !m_FullScreenMgr.IsFullScreen() &&
                   m_pMenuBar->ProcessMnemonic(nChar)) {
            if (alive.IsGone())
                return TRUE;
            // The bar is shown only once it has recognised the character, so an unknown letter
            // does not bring it up.
            ShowMenuBarFromKeyboard();
        }
        if (alive.IsGone())
            return TRUE;
    }
    // The walk goes over the handles the bars had when it began: a bar's menu
    // may close the frame, and its bars leave the list of all toolbars then.
    BOOL bTaken = FALSE;
    ForEachPermanentToolbar([&](CZaraToolBar* pToolBar) {
        // The walk cannot be stopped from inside the callback, so bTaken turns the remaining calls
        // into no-ops. It has to be tested first: once the frame is gone, m_pMenuBar and m_pFrame
        // may not be read.
        if (bTaken || pToolBar == m_pMenuBar || !IsBarVisible(pToolBar) || pToolBar->GetTopLevelFrame() != m_pFrame)
            return;
        if (bPrintPreview && !pToolBar->IsKindOf(RUNTIME_CLASS(CZaraPrintPreviewToolBar)))
            return;
        bTaken = pToolBar->ProcessMnemonic(nChar) || alive.IsGone();
    });
    return bTaken;
}

// Works as a toggle: with the focus on the menu bar the key gives it back to the frame, otherwise
// it moves it there. F10 with Ctrl or Shift is left alone; Shift+F10 is the system's key for
// context menus. When the menu bar does not take the key, it is reported as consumed only while a
// popup menu is open.
BOOL CZaraFrameImpl::ProcessSysKeyUp(WPARAM wParam, LPARAM lParam)
{
    const BOOL bCtrl = IsKeyDown(VK_CONTROL), bShift = IsKeyDown(VK_SHIFT);
    if (m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr &&
        (wParam == VK_MENU || (wParam == VK_F10 && !bCtrl && !bShift))) {
        // Before Windows 8 a key released with Alt still held is not ours.
        const BOOL bActivate = g_globalData.m_bIsWin8OrLater || (lParam & (1 << 29)) == 0;
        if (IsBarVisible(m_pMenuBar)) {
            if (::GetFocus() == m_pMenuBar->GetSafeHwnd())
                m_pFrame->SetFocus();
            else if (bActivate)
                m_pMenuBar->SetFocus();
            // A visible menu bar consumes the key even when bActivate is false and the focus stays
            // where it is.
            return TRUE;
        }
        if (m_pMenuBar->IsAutoHide() && bActivate && !m_FullScreenMgr.IsFullScreen() && !IsPrintPreview()) {
            ShowMenuBarFromKeyboard();
            return TRUE;
        }
    }
    return CZaraPopupMenu::m_pActivePopupMenu != nullptr;
}

// Works in two steps: first the buttons of the toolbars that belong to this frame, then whatever
// window lies under the cursor.
void CZaraFrameImpl::CancelToolbarModes()
{
    ForEachPermanentToolbar([this](CZaraToolBar* pToolBar) {
        if (pToolBar->GetTopLevelFrame() != m_pFrame)
            return;
        for (int i = 0; i < pToolBar->GetCount(); i++) {
            if (CZaraToolbarButton* pButton = pToolBar->GetButton(i))
                pButton->OnCancelMode();
        }
    });
    CPoint point;
    ::GetCursorPos(&point);
    // FromHandlePermanent gives null for a window that has no lasting MFC object, so such windows
    // get no message. While the left button is held, a press or drag may be going on in that
    // window, and it is spared.
    CWnd* pWnd = CWnd::FromHandlePermanent(::WindowFromPoint(point));
    if (pWnd != nullptr && !IsKeyDown(VK_LBUTTON))
        pWnd->SendMessage(WM_CANCELMODE);
}

// Bit 30 of lParam tells that the key was already down, so the repeats of a held F1 do not count,
// only the first press.
BOOL CZaraFrameImpl::IsPlainHelpKey(const MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && (pMsg->lParam & (1 << 30)) == 0 &&
           !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
}

// Sends the frame the command as a menu would, so the usual command routing runs. An id of
// (UINT)-1 means that no command is set, and nothing is sent.
void CZaraFrameImpl::ExitFullScreen()
{
    if (m_FullScreenMgr.GetFullScreenCommand() != (UINT)-1)
        m_pFrame->SendMessage(WM_COMMAND, m_FullScreenMgr.GetFullScreenCommand());
}

// Falls back to this object when the main window is no CZaraMDIFrameWnd, so the result is never
// null.
CZaraFrameImpl* CZaraFrameImpl::NavigatorImpl()
{
    if (!m_bIsDetachedFrame)
        return this;
    auto* pMain = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, AfxGetMainWnd());
    return pMain != nullptr ? &pMain->m_frameImpl : this;
}

// TRUE says that the key is used up, not that a navigator opened: one already open and a failed
// creation answer TRUE as well. FALSE comes back only when there is no CZaraMDIFrameWnd to own the
// popup.
BOOL CZaraFrameImpl::ShowWindowsNavigator(BOOL bBackward)
{
    CWnd* pOwner = m_bIsDetachedFrame ? AfxGetMainWnd() : m_pFrame;
    if (pOwner == nullptr || !pOwner->IsKindOf(RUNTIME_CLASS(CZaraMDIFrameWnd)))
        return FALSE;
    if (m_pMenuBar != nullptr && m_pMenuBar->GetSafeHwnd() != nullptr && ::GetFocus() == m_pMenuBar->GetSafeHwnd())
        pOwner->SetFocus();
    // The navigator reads its direction from, and forgets its window on,
    // the owner's implementation: a detached frame keeps both there.
    CZaraFrameImpl* pOwnerImpl = &static_cast<CZaraMDIFrameWnd*>(pOwner)->m_frameImpl;
    if (pOwnerImpl->m_hwndNavigator != nullptr && ::IsWindow(pOwnerImpl->m_hwndNavigator))
        return TRUE;
    // Has to be set before Create, as the navigator may already read its direction while it is
    // being made.
    pOwnerImpl->m_bNavigatorBackward = bBackward;
    auto* pPopup = new CZaraPopupWindow;  // deletes itself with its window
    pPopup->m_nAnimationKind = kNavigatorAnimation;
    pPopup->m_nAutoCloseDelay = 0;
    pPopup->m_nOpacity = 255;
    // A full, large caption that shows the selection, no Close button, a shadow.
    pPopup->m_bShowCloseButton = FALSE;
    pPopup->m_bThinCaption = FALSE;
    pPopup->m_bLargeCaption = TRUE;
    pPopup->m_bShadow = TRUE;
    if (!pPopup->Create(pOwner, IDD_ZARA_WINDOWS_NAVIGATOR, nullptr, -2, -2, RUNTIME_CLASS(CZaraWindowsNavigator),
                        pOwnerImpl)) {
        // Nothing to list, or no window: no half-made popup stays behind.
        if (pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
        else
            delete pPopup;
        pOwnerImpl->m_hwndNavigator = nullptr;
        return TRUE;
    }
    pOwnerImpl->m_hwndNavigator = pPopup->GetSafeHwnd();
    return TRUE;
}

// Builds a ring of stops, the active view (or the frame when it has none) followed by the visible
// bars that can take the focus, in the dock manager's order. It then finds the stop that holds the
// focus and moves to its neighbour. FALSE leaves the command to the caller: the splitter can still
// move within its own panes, there are fewer than two stops, or the focus lies outside all of
// them.
BOOL CZaraFrameImpl::ProcessNextPaneCommand(BOOL bPrev, CFrameWnd* pFrame)
{
    // The command is swallowed while a backstage view is set, so the focus cannot move to the
    // panes behind it.
    if (m_pBackstageView != nullptr)
        return TRUE;
    CWnd* pFocus = CWnd::GetFocus();
    if (m_pDockManager == nullptr || pFocus == nullptr || pFrame == nullptr)
        return FALSE;

    CArray<CWnd*, CWnd*> cycle;
    if (CView* pView = pFrame->GetActiveView()) {
        if (!IsInside(pView->GetSafeHwnd(), pFocus->GetSafeHwnd())) {
            cycle.Add(pView);
        } else {
            CSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CSplitterWnd, pView->GetParent());
            if (pSplitter != nullptr) {
                // The flag goes off before CanActivateNext is asked: at its outermost pane the
                // splitter has to answer no, or the focus would never leave it for a bar.
                if (CZaraSplitterWnd* pZaraSplitter = DYNAMIC_DOWNCAST(CZaraSplitterWnd, pSplitter))
                    pZaraSplitter->m_bWrapPanes = FALSE;
                if (pSplitter->CanActivateNext(bPrev))
                    return FALSE;  // the splitter moves within its panes
            }
            cycle.Add(pView);
        }
    } else {
        cycle.Add(pFrame);
    }
    const CObList& bars = m_pDockManager->GetControlBars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, bars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0 &&
            pBar->CanFocus())
            cycle.Add(pBar);
    }
    const int nCount = static_cast<int>(cycle.GetSize());
    if (nCount < 2)
        return FALSE;
    int nCurrent = -1;
    for (int i = 0; i < nCount && nCurrent < 0; i++) {
        if (IsInside(cycle[i]->GetSafeHwnd(), pFocus->GetSafeHwnd()))
            nCurrent = i;
    }
    if (nCurrent < 0)
        return FALSE;
    // Adding nCount keeps the index from going negative. With three stops and the focus on stop 0,
    // previous gives (0 + 3 - 1) % 3 = 2, and next from stop 2 gives 3 % 3 = 0.
    CWnd* pTarget = cycle[bPrev ? (nCurrent + nCount - 1) % nCount : (nCurrent + 1) % nCount];
    pTarget->SetFocus();
    // A splitter is entered at its near end, the first pane going forward and the last going back,
    // so that repeated commands can walk through its panes.
    if (pTarget->IsKindOf(RUNTIME_CLASS(CView))) {
        if (CZaraSplitterWnd* pSplitter = DYNAMIC_DOWNCAST(CZaraSplitterWnd, pTarget->GetParent())) {
            if (bPrev)
                pSplitter->ActivateLastPane();
            else
                pSplitter->ActivateFirstPane();
        }
    }
    return TRUE;
}

CZaraMDIFrameWnd* CZaraFrameImpl::GetTearOffMDIFrame()
{
    HWND hwnd = CZaraMDIFrameWnd::m_hwndDetachedToReactivate != nullptr ? CZaraMDIFrameWnd::m_hwndDetachedToReactivate : CZaraMDIFrameWnd::m_hwndLastActiveDetached;
    if (hwnd == nullptr || !::IsWindow(hwnd))
        return nullptr;
    // FromHandlePermanent makes no temporary wrapper, so a window without a lasting MFC object
    // gives null. Callers have to expect null as an ordinary answer.
    return DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(hwnd));
}

void CZaraFrameImpl::OnActivateFrame()
{
    if (!CZaraToolBar::m_bCustomizeMode && CZaraPopupMenu::GetActive() != nullptr && m_pMenuBar != nullptr &&
        m_pMenuBar->GetSafeHwnd() != nullptr)
        m_pMenuBar->CancelHighlight();
}

void CZaraFrameImpl::PlaceBackstageView()
{
    CWnd* pBackstage = BackstageWindow(m_pBackstageView);
    // Ribbon code is reached only through a table of functions, whose entries may be null; then
    // the view stays where it is.
    auto pfnRect = zara::FramesRibbon().pfnBackstageRect;
    CRect rect;
    if (pBackstage == nullptr || pBackstage->GetSafeHwnd() == nullptr || pfnRect == nullptr ||
        !pfnRect(m_pBackstageView, rect))
        return;
    pBackstage->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // RDW_UPDATENOW paints the view and its children before the call returns instead of leaving
    // them to a later WM_PAINT.
    pBackstage->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

void CZaraFrameImpl::ShowBackstageAtStart()
{
    if (auto pfn = zara::FramesRibbon().pfnShowBackstageAtStart)
        pfn(m_pFrame);
}

void CZaraFrameImpl::RestoreBackstageFocus()
{
    if (CWnd* pBackstage = BackstageWindow(m_pBackstageView))
        pBackstage->SetFocus();
}

void CZaraFrameImpl::ShowShadow(BOOL bActive)
{
    // WF_STAYACTIVE marks a frame that is to look active although another window has the
    // activation, so it keeps its shadow. A disabled frame, as under a modal dialog, shows none.
    if (m_pShadow != nullptr)
        m_pShadow->Show((bActive || (m_pFrame->m_nFlags & WF_STAYACTIVE) != 0) && m_pFrame->IsWindowEnabled());
}

void CZaraFrameImpl::OnActivateApp(BOOL bActive)
{
    // During in-place activation the whole notice is ignored, including the closing of the
    // navigator below.
    if (m_bIsOleInPlaceActive)
        return;
    CZaraVisualManager::GetInstance()->OnNcActivate(m_pFrame, bActive);
    // Cues shown although the system setting is off go out again when the application loses the
    // activation. Only buttons with an & in their text are redrawn, as only they can have an
    // underlined letter.
    if (!bActive && g_globalData.m_bShowKeyboardCues && !g_globalData.m_bSysKeyboardCues) {
        g_globalData.m_bShowKeyboardCues = FALSE;
        ForEachPermanentToolbar([](CZaraToolBar* pToolBar) {
            for (int i = 0; i < pToolBar->GetCount(); i++) {
                CZaraToolbarButton* pButton = pToolBar->GetButton(i);
                if (pButton != nullptr && pButton->m_strText.Find(L'&') >= 0)
                    pToolBar->InvalidateButton(i);
            }
        });
    }
    if (m_pShadow != nullptr)
        m_pShadow->Show(bActive && m_pFrame->IsWindowEnabled());
    // Runs on activation as well as on deactivation. The navigator may have closed by itself
    // already, so its handle is tested before use and cleared in either case.
    if (m_hwndNavigator != nullptr) {
        if (::IsWindow(m_hwndNavigator))
            ::DestroyWindow(m_hwndNavigator);
        m_hwndNavigator = nullptr;
    }
}

// The active view is left out of the walk over its document's views, so it gets the message once,
// and last. Without an active view nothing is sent; without a document only the active view is
// told.
void CZaraFrameImpl::SendMessageToViews(UINT message, WPARAM wParam, LPARAM lParam)
{
    CView* pActiveView = m_pFrame->GetActiveView();
    if (pActiveView == nullptr)
        return;
    if (CDocument* pDoc = pActiveView->GetDocument()) {
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
            CView* pView = pDoc->GetNextView(pos);
            if (pView != pActiveView && pView->GetSafeHwnd() != nullptr)
                pView->SendMessage(message, wParam, lParam);
        }
    }
    pActiveView->SendMessage(message, wParam, lParam);
}

// The icon belongs to the caller, who has to free it with DestroyIcon. The shell looks at the file
// itself, so a path that does not exist gives null. The item and size arguments have no effect on
// the result.
HICON CZaraFrameImpl::GetFileIcon(CObject* /*pItem*/, const CString& strPath, BOOL /*bLarge*/)
{
    SHFILEINFOW info = {};
    if (::SHGetFileInfoW(strPath, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SHELLICONSIZE) == 0)
        return nullptr;
    return info.hIcon;
}
