// The toolbar under the mouse and the keyboard outside customise mode:
// press and release with capture, hot tracking, open menus and the moves
// between them, focus, the status prompt, hosted controls' commands, the
// context-help hook and the update pass.

#include "CZaraToolBar.h"

#include "COldToolCmdUI.h"
#include "CZaraAliveCheck.h"
#include "CZaraUserToolsManager.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyboardManager.h"
#include "CZaraLocalResource.h"
#include "ZaraToolbarFrameTable.h"
#include "CZaraToolbarMenuButton.h"
#include "ZaraMenuSound.h"
#include "ZaraToolbarKeyState.h"
#include "ZaraToolbarsResource.h"
#include "ZaraMouseLeaveTimer.h"
#include "ZaraToolbarLookRegistration.h"
#include "CCmdUsageCount.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButtonsButton.h"
#include "ZaraToolbarMessages.h"
#include "ZaraToolTipRelay.h"

#include <afxpriv.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

const UINT kIdleMessage = 0xE001;     // AFX_IDS_IDLEMESSAGE
const UINT kMdiChildPrompt = 0xEF1F;  // AFX_IDS_MDICHILD
const UINT_PTR kTimerAccessibleFocus = 20;

bool IsSysMenuCommand(UINT uiCmd)
{
    // The range is half-open: 0xF000 counts and 0xF1F0 does not, so the last id accepted is
    // 0xF1EF.
    return uiCmd >= 0xF000 && uiCmd < 0xF1F0;
}

// Ids the update pass leaves alone.
bool IsNotUpdated(UINT uiCmd)
{
    // The comparison is unsigned, so static_cast<UINT>(-1), the id of a button without a command,
    // falls into the top range and is skipped along with 0.
    return uiCmd == 0 || IsSysMenuCommand(uiCmd) || uiCmd >= 0xFF00;
}

// A popup menu whose button sits on the bar.
bool IsPopupOpenedBy(CWnd* pWnd, const CZaraToolBar* pBar)
{
    // A null pWnd gives FALSE, because DYNAMIC_DOWNCAST passes null through. Callers can therefore
    // hand over a parent or a focus window without testing it first.
    const auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, pWnd);
    return pPopup != nullptr && pPopup->GetParentToolBar() == pBar;
}

bool IsMenuButton(const CZaraToolbarButton* pButton)
{
    return pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraToolbarMenuButton));
}

COLORREF LookHotTextColor()
{
    return CZaraToolBar::GetHotTextColor();
}

// The constructor of the static object runs during static initialisation, so the look table gets
// its colour function without any explicit call.
struct HotTextRegistration {
    HotTextRegistration() { zara::ToolbarLookTable().pfnHighlightedTextColor = LookHotTextColor; }
} s_hotTextRegistration;

}  // namespace

// One hook and one last-hooked bar serve all the bars. A non-null handle also acts as a mode flag:
// while it is set, the prompts are held back and OnMouseLeave does nothing.
HHOOK CZaraToolBar::m_hookMouse = nullptr;
CZaraToolBar* CZaraToolBar::m_pLastHookedToolbar = nullptr;
COLORREF CZaraToolBar::m_clrHotText = static_cast<COLORREF>(-1);

// ---- commands

BOOL CZaraToolBar::IsSystemCommand(UINT uiCmd)
{
    // The test against 0xFEFF is signed. An id such as 0xFF00 is a system command, but
    // static_cast<UINT>(-1) turns into -1 and is not, which is why IsCommandRarelyUsed tests for
    // -1 by itself.
    return (uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xE210 && uiCmd <= 0xE21F) ||
           IsSysMenuCommand(uiCmd) || static_cast<int>(uiCmd) > 0xFEFF ||
           (g_pUserToolsManager != nullptr && uiCmd == g_pUserToolsManager->GetToolsEntryCmd());
}

UINT CZaraToolBar::GetPromptStringId(UINT uiCmd)
{
    // These three values must be caught first: as unsigned numbers, -1 and -20 lie above 0xFF00
    // and would otherwise get the MDI child prompt.
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || uiCmd == static_cast<UINT>(-20))
        return kIdleMessage;
    // The low four bits are dropped, so sixteen neighbouring ids share one string. For example
    // 0xF060 gives 0x60 >> 4 = 6, hence string 0xEF06.
    if (IsSysMenuCommand(uiCmd))
        return ((uiCmd - 0xF000) >> 4) + 0xEF00;
    if (uiCmd >= 0xFF00)
        return kMdiChildPrompt;
    // An ordinary command uses its own id as the id of its prompt string.
    return uiCmd;
}

void CZaraToolBar::AddCommandUsage(UINT uiCommand)
{
    g_CmdUsageCount.AddCmd(uiCommand);
}

BOOL CZaraToolBar::IsBasicCommand(UINT uiCmd)
{
    return m_lstBasicCommands.Find(uiCmd) != nullptr;
}

void CZaraToolBar::AddBasicCommand(UINT uiCmd)
{
    // The list is kept free of duplicates here, at the price of a linear search for each addition.
    if (!IsBasicCommand(uiCmd))
        m_lstBasicCommands.AddTail(uiCmd);
}

BOOL CZaraToolBar::IsCommandRarelyUsed(UINT uiCmd)
{
    // An empty list of basic commands turns the whole distinction off: nothing is then reported as
    // rarely used. Customise mode does the same, so that each button can be reached there.
    if (m_bCustomizeMode || uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || IsSystemCommand(uiCmd) ||
        m_lstBasicCommands.IsEmpty())
        return FALSE;
    // The task pane's own commands are always shown.
    if (uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024 || IsBasicCommand(uiCmd))
        return FALSE;
    return !g_CmdUsageCount.IsFrequentlyUsed(uiCmd);
}

void CZaraToolBar::SendIdlePrompt()
{
    // While the context-help hook is installed the status text is left alone, so moving over the
    // bars does not overwrite it.
    if (m_hookMouse == nullptr && GetOwner() != nullptr)
        GetOwner()->SendMessage(WM_SETMESSAGESTRING, kIdleMessage);
}

void CZaraToolBar::ShowCommandMessageString(UINT uiCmdId)
{
    if (m_hookMouse != nullptr || GetOwner() == nullptr)
        return;
    GetOwner()->SendMessage(WM_SETMESSAGESTRING, GetPromptStringId(uiCmdId));
}

void CZaraToolBar::RepaintButton(int nIndex)
{
    // The button is painted at once instead of at the next idle WM_PAINT. When InvalidateButton
    // returns null there is nothing to paint and the update is skipped.
    if (InvalidateButton(nIndex) != nullptr)
        UpdateWindow();
}

CWnd* CZaraToolBar::GetCommandTarget() const
{
    // The owner is used if it is a frame, or if routing through the frame is turned off. Otherwise
    // the parent frame is the target, and the main window is the last resort. The result can still
    // be null, so callers have to test it.
    if (CWnd* pOwner = GetOwner()) {
        if (pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) || !m_bRouteCommandsViaFrame)
            return pOwner;
    }
    if (CFrameWnd* pFrame = GetParentFrame())
        return pFrame;
    return AfxGetMainWnd();
}

// ---- press and release

void CZaraToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int iButton = HitTest(point);
    // A single static pointer names the bar that holds the selection. The previous bar loses its
    // selected index before it is invalidated, so that its next paint shows the button unselected,
    // and only then does the pointer move here.
    if (m_bCustomizeMode && m_pSelToolbar != this) {
        if (m_pSelToolbar != nullptr && ::IsWindow(m_pSelToolbar->GetSafeHwnd())) {
            const int iOld = m_pSelToolbar->m_iSelected;
            m_pSelToolbar->m_iSelected = -1;
            m_pSelToolbar->InvalidateButton(iOld);
        }
        m_pSelToolbar = this;
    }
    if (!m_bCustomizeMode && GetParent() != nullptr && GetParent()->IsKindOf(RUNTIME_CLASS(CZaraControlBar)))
        GetParent()->SetFocus();

    // A press beside the buttons leaves no captured index, so OnLButtonUp will not take the
    // release for the end of a click. In unlocked customise mode it also drops the selection. The
    // base class then gets the press.
    if (iButton < 0) {
        m_iButtonCapture = -1;
        if (m_bCustomizeMode && !m_bLocked) {
            const int iOld = m_iSelected;
            m_iSelected = -1;
            RepaintButton(iOld);
            SetHot(-1);
        }
        if (CanFloat())
            ::SetCursor(g_globalData.m_hcurSizeAll);
        CZaraBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    CZaraToolbarButton* pButton = GetButton(iButton);
    if (pButton == nullptr)
        return;
    // Alt+drag moves buttons outside customise mode where allowed.
    m_bAltCustomizing = FALSE;
    // The high bit of the key state is set while the key is down, which makes the signed value
    // negative. The flag was cleared just before, so a press without Alt never inherits it from an
    // earlier one.
    if (m_bAltCustomization && AllowAltCustomization() && !m_bCustomizeMode &&
        zara::ToolbarAsyncKeyState(VK_MENU) < 0) {
        m_bAltCustomizing = TRUE;
        m_iSelected = iButton;
        m_iHighlighted = -1;
        m_pSelToolbar = this;
    }
    if ((m_bCustomizeMode || m_bAltCustomizing) && !m_bLocked && !m_bDisableCustomize) {
        CustomizePress(iButton, nFlags, point);
        // A press that never became a drag ends the Alt+drag too.
        if (m_bAltCustomizing)
            EndAltCustomizing();
        return;
    }
    // A locked bar, or one whose customising is off, takes an ordinary press.
    if (m_bAltCustomizing)
        EndAltCustomizing();

    // The command state is refreshed at the moment of the press, so the disabled test below sees
    // the present state and not that of the last update pass. A disabled drop-down button is let
    // through and still receives its click.
    m_iButtonCapture = iButton;
    UpdateButton(iButton);
    if ((pButton->m_nStyle & TBBS_DISABLED) && !zara::IsKindOfClassName(pButton, "CZaraDropDownToolbarButton")) {
        m_iButtonCapture = -1;
        return;
    }
    pButton->m_nStyle |= TBBS_PRESSED;
    RepaintButton(iButton);
    ShowCommandMessageString(pButton->m_nID);

    // The state before the click is kept so that accessibility events are raised only when the
    // click really opened or closed the button's menu.
    const BOOL bWasDroppedDown = pButton->IsDroppedDown();
    // A button's click may close the popup this bar lies in (a menu's
    // show-all row the frame refuses to show again), and the bar with it.
    CZaraAliveCheck alive(this);
    // TRUE means the button dealt with the press completely, for example by opening a menu: the
    // pressed state is undone and no release is expected. FALSE means an ordinary push, for which
    // the bar captures the mouse and OnLButtonUp finishes the work.
    if (pButton->OnClick(this, FALSE)) {
        if (alive.IsGone())
            return;
        // The click may have removed the button from the bar, so the pointer is looked up among
        // the buttons before it is used again.
        const BOOL bStillHere = ButtonToIndex(pButton) >= 0;
        if (bStillHere)
            pButton->m_nStyle &= ~TBBS_PRESSED;
        m_iButtonCapture = -1;
        m_iHighlighted = -1;
        SetHot(-1);
        RepaintButton(iButton);
        const LONG idChild = bStillHere ? AccGetChildIdByIndex(ButtonToIndex(pButton)) : 0;
        if (idChild > 0 && pButton->IsDroppedDown() != bWasDroppedDown) {
            g_globalData.NotifyWinEvent(EVENT_OBJECT_STATECHANGE, GetSafeHwnd(), OBJID_CLIENT, idChild);
            g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, idChild);
        }
    } else if (alive.IsAlive()) {
        TakeCapture();
    }
}

void CZaraToolBar::TakeCapture()
{
    // SetCapture returns the window that had the capture before, or null. It is kept for
    // GiveBackCapture, which pairs with this call.
    m_hwndLastCapture = ::SetCapture(GetSafeHwnd());
}

void CZaraToolBar::GiveBackCapture()
{
    // The handle is cleared as it is taken, so a second call does nothing. The window is checked
    // again because it may have been destroyed while the bar held the capture.
    const HWND hwnd = m_hwndLastCapture;
    m_hwndLastCapture = nullptr;
    if (hwnd != nullptr && ::IsWindow(hwnd))
        ::SetCapture(hwnd);
}

// Finishes a push begun in OnLButtonDown: it gives the capture back, works out the new style,
// sends the command if the release is over the same button, and then restores hot tracking.
// Unlocked customise mode and a dragged bar take other routes first.
void CZaraToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCustomizeMode && !m_bLocked && !m_bDisableCustomize) {
        if (m_bStretchButton)
            EndStretch(point);
        CZaraBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    if (IsDragMode()) {
        CZaraBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    // No captured index means the press missed the buttons or was already completed by OnClick. A
    // release over a button is then swallowed, and one elsewhere goes to the base class.
    if (m_iButtonCapture < 0) {
        if (HitTest(point) < 0)
            CZaraBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    GiveBackCapture();
    m_iHighlighted = HitTest(point);
    const int iButton = m_iButtonCapture;
    CZaraToolbarButton* pButton = GetButton(iButton);
    if (pButton == nullptr)
        return;
    const BOOL bMdiButton = zara::IsKindOfClassName(pButton, "CZaraToolbarMenuButtonsButton");

    // The style is worked out on the side and written back only after the command has run.
    // Released away from the pressed button, the button just loses TBBS_PRESSED and uiCommand
    // stays 0, so nothing is sent.
    UINT nNewStyle = pButton->m_nStyle & ~TBBS_PRESSED;
    UINT uiCommand = 0;
    const BOOL bOverPressed = m_iHighlighted == iButton && HitTest(point) == iButton;
    if (bOverPressed) {
        UpdateButton(iButton);
        // UpdateButton may have changed the style, so it is read again before the check state is
        // derived from it.
        nNewStyle = pButton->m_nStyle & ~TBBS_PRESSED;
        if (!(pButton->m_nStyle & TBBS_DISABLED)) {
            uiCommand = pButton->m_nID;
            if (pButton->m_nStyle & TBBS_CHECKBOX) {
                // An indeterminate check box becomes checked. Otherwise the XOR flips the state:
                // unchecked becomes checked, and checked becomes unchecked.
                const BOOL bWasIndeterminate = (nNewStyle & TBBS_INDETERMINATE) != 0;
                nNewStyle &= ~TBBS_INDETERMINATE;
                nNewStyle = bWasIndeterminate ? (nNewStyle | TBBS_CHECKED) : (nNewStyle ^ TBBS_CHECKED);
            }
        }
    }
    // The press is wound up before the command goes out: no index is captured or highlighted any
    // more, and the focus is back in the window it came from when the handler runs.
    SendIdlePrompt();
    m_iButtonCapture = -1;
    m_iHighlighted = -1;
    RestoreFocus();

    // The bar's hook, the button's and the owner's command may destroy the
    // bar, or take the button away.
    CZaraAliveCheck alive(this);
    // OnSendButtonCommand returning TRUE means the hook has taken the command over, so it is not
    // sent below. The hit test is repeated because restoring the focus runs other windows' code.
    const BOOL bSend = bOverPressed && HitTest(point) == iButton && !OnSendButtonCommand(pButton);
    if (alive.IsGone())
        return;
    if (bSend && uiCommand != 0 && uiCommand != static_cast<UINT>(-1)) {
        RepaintButton(iButton);
        AddCommandUsage(uiCommand);
        const BOOL bHandled = pButton->OnClickUp();
        if (alive.IsGone())
            return;
        // The command is offered in order to the button, to the user tools and then to the owner,
        // and the first taker ends the chain. SendMessage returns only when the owner's handler is
        // done, so the checks after it see the handler's effects.
        if (!bHandled && !(g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCommand))) {
            if (GetOwner() != nullptr)
                GetOwner()->SendMessage(WM_COMMAND, uiCommand);
            zara::ReactivateTearOffFrame();
        }
    } else if (iButton < GetCount() && GetButton(iButton) == pButton) {
        pButton->OnAfterClick();
    }
    if (alive.IsGone() || iButton >= GetCount() || GetButton(iButton) != pButton)
        return;

    // The MDI button keeps whatever style it has now, less the pressed bit. Other buttons receive
    // nNewStyle, which was computed before the command ran; the UpdateButton call that follows
    // lets the command's update handler correct it.
    if (bMdiButton)
        pButton->m_nStyle &= ~TBBS_PRESSED;
    else
        SetButtonStyle(iButton, nNewStyle);
    UpdateButton(iButton);
    RepaintButton(iButton);
    // Forgetting the last point defeats the filter at the top of OnMouseMove, which would
    // otherwise ignore a cursor that has not moved and leave the button under it without a
    // highlight.
    m_ptLastMouse = CPoint(-1, -1);
    OnMouseMove(0, point);
}

// Drops a stretch, a press, the highlight and each button's own state. It is also called directly,
// for Escape during a stretch, before context help and when the mouse hook is removed.
void CZaraToolBar::OnCancelMode()
{
    CZaraBaseToolBar::OnCancelMode();
    if (m_bStretchButton) {
        m_pDragButton = nullptr;
        m_bStretchButton = FALSE;
        m_rectTrack.SetRectEmpty();
        if (GetCapture() == this)
            ReleaseCapture();
        GiveBackCapture();
    }
    if (m_iButtonCapture >= 0 || m_iHighlighted >= 0) {
        if (m_iButtonCapture >= 0) {
            // The capture is released only if this bar holds it, so another window that has taken
            // it in the meantime keeps it.
            if (GetCapture() == this) {
                ReleaseCapture();
                GiveBackCapture();
            }
            SetButtonStyle(m_iButtonCapture, GetButtonStyle(m_iButtonCapture) & ~TBBS_PRESSED);
        }
        m_iButtonCapture = -1;
        m_iHighlighted = -1;
        SetHot(-1);
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos))->OnCancelMode();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

namespace {

// Menus opened while switching from one menu to another, or by a
// mnemonic, appear at once; the animation setting then holds its
// resolved value (a system default is replaced by what it stands for).
class NoMenuAnimation {
public:
    NoMenuAnimation() : m_nEffective(CZaraToolBar::EffectiveMenuAnimation(CZaraPopupMenu::m_AnimationType))
    {
        CZaraPopupMenu::m_AnimationType = 0;
    }
    // Guards may nest, as when MoveMenu calls SetHot. The inner one finds 0, which resolves to 0,
    // and puts 0 back; only the outer one restores the real setting, for example 3.
    ~NoMenuAnimation() { CZaraPopupMenu::m_AnimationType = m_nEffective; }
    NoMenuAnimation(const NoMenuAnimation&) = delete;
    NoMenuAnimation& operator=(const NoMenuAnimation&) = delete;

private:
    int m_nEffective;
};

}  // namespace

// ---- hot tracking

void CZaraToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsDragMode()) {
        CZaraBaseToolBar::OnMouseMove(nFlags, point);
        return;
    }
    if (m_bCustomizeMode && !m_bLocked) {
        TrackStretch(point);
        return;
    }
    // With whole numbers, a difference below 1 means the same point. Windows can send moves
    // without any movement, and these must not disturb a highlight set from the keyboard. The
    // point (-1, -1) stands for no last position and lets the next move through.
    if (m_ptLastMouse != CPoint(-1, -1) && abs(point.x - m_ptLastMouse.x) < 1 &&
        abs(point.y - m_ptLastMouse.y) < 1) {
        m_ptLastMouse = point;
        return;
    }
    m_ptLastMouse = point;
    const int iHit = HitTest(point);
    CZaraToolbarMenuButton* pOpen = GetDroppedDownMenu();
    // While a menu is open, passing over a plain button changes nothing, so the menu stays open
    // and its button stays hot.
    if (pOpen != nullptr && iHit >= 0 && GetButton(iHit) != pOpen && !IsMenuButton(GetButton(iHit)))
        return;

    const int iPrevHot = m_iHighlighted;
    m_iHighlighted = iHit;
    // During keyboard navigation the highlight marks the current button, so a mouse resting off
    // the buttons must not remove it.
    if (m_bFocusNavigation && iHit == -1 && GetFocus() == this) {
        m_iHighlighted = iPrevHot;
        return;
    }
    // An exclusive menu holds the bar: the highlight goes back to what it was and no other button
    // can become hot.
    if (pOpen != nullptr && pOpen->IsExclusive()) {
        m_iHighlighted = iPrevHot;
        return;
    }
    // A separator, or a disabled button where those may not be highlighted, is not made hot. iHit
    // keeps the real index, so the status prompt is still shown for it.
    if (CZaraToolbarButton* pHit = GetButton(m_iHighlighted)) {
        if ((pHit->m_nStyle & TBBS_SEPARATOR) || ((pHit->m_nStyle & TBBS_DISABLED) && !AllowHighlightDisabled()))
            m_iHighlighted = -1;
    }
    if (m_bMenuMode && g_globalData.m_bEnableAccessibility && m_iHighlighted == -1 && iHit >= 0 &&
        iHit != m_iAccHotItem) {
        m_iAccHotItem = iHit;
        SetTimer(kTimerAccessibleFocus, 500, nullptr);
    }
    // One leave request is enough for each visit of the mouse. OnMouseLeave, or the hook when it
    // moves on to another bar, clears the flag so that the next entry asks again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = GetSafeHwnd();
        track.dwHoverTime = HOVER_DEFAULT;
        zara::StartMouseLeaveTimer(&track);
    }

    // While a button is held down, the others do not respond: prompts and repaints are limited to
    // the captured button unless the bar is in menu mode.
    const BOOL bNothingPressed = m_iButtonCapture < 0;
    if (iHit != iPrevHot) {
        if (iHit >= 0) {
            if (m_bMenuMode || bNothingPressed || iHit == m_iButtonCapture)
                ShowCommandMessageString(GetButton(iHit) != nullptr ? GetButton(iHit)->m_nID : 0);
        } else if (bNothingPressed || m_bMenuMode) {
            SendIdlePrompt();
        }
    }
    if (m_iHighlighted != iPrevHot) {
        BOOL bChanged = FALSE;
        // The held button follows the mouse. With button 2 captured, moving to button 3 clears
        // TBBS_PRESSED on 2, and coming back sets it again; m_iButtonCapture stays 2 throughout,
        // which lets OnLButtonUp tell where the release belongs.
        if (CZaraToolbarButton* pPressed = GetButton(m_iButtonCapture)) {
            const UINT nStyle = m_iHighlighted == m_iButtonCapture ? (pPressed->m_nStyle | TBBS_PRESSED)
                                                                   : (pPressed->m_nStyle & ~TBBS_PRESSED);
            if (nStyle != pPressed->m_nStyle) {
                SetButtonStyle(m_iButtonCapture, nStyle);
                bChanged = TRUE;
            }
        }
        if (iPrevHot != -1 && (m_bMenuMode || bNothingPressed || iPrevHot == m_iButtonCapture))
            bChanged |= InvalidateButton(iPrevHot) != nullptr;
        if (m_bMenuMode || bNothingPressed || m_iHighlighted == m_iButtonCapture) {
            if (InvalidateButton(m_iHighlighted) != nullptr) {
                bChanged = TRUE;
                if (m_bMenuMode && g_globalData.m_bEnableAccessibility && iHit != m_iAccHotItem) {
                    m_iAccHotItem = iHit;
                    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(m_iHighlighted));
                    SetTimer(kTimerAccessibleFocus,
                             pMenuButton != nullptr && pMenuButton->IsDrawDownArrow() ? 1300 : 500, nullptr);
                }
            }
        }
        // Moving the open menu to another button may close the bar.
        CZaraAliveCheck alive(this);
        // m_iHighlighted is already the new index here, so SetHot has only the menus to switch and
        // does not repeat the highlighting.
        SetHot(m_iHighlighted);
        if (alive.IsGone())
            return;
        if (bChanged)
            UpdateWindow();
    }
    CZaraBaseToolBar::OnMouseMove(nFlags, point);
}

void CZaraToolBar::OnMouseLeave()
{
    // The bar stays hot while the help hook does the tracking, or while one of its menus is open
    // and the mouse has moved into the popup. m_bTracked is left set in these cases.
    if (m_hookMouse != nullptr || (m_bMenuMode && !m_bCustomizeMode && GetDroppedDownMenu() != nullptr))
        return;
    m_bTracked = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    CWnd* pFocus = GetFocus();
    BOOL bFocusHere = pFocus == this;
    // On a tab window the bar shares the keyboard with its surroundings, so focus in the tab
    // window or in that window's parent counts as focus on the bar and keeps the highlight.
    if (!bFocusHere && GetParent() != nullptr && zara::IsKindOfClassName(GetParent(), "CZaraTabWnd"))
        bFocusHere = pFocus == GetParent() || pFocus == GetParent()->GetParent();
    if (m_iHighlighted < 0) {
        ShowCommandMessageString(static_cast<UINT>(-1));
        return;
    }
    if (bFocusHere || KeepHotOnMouseLeave())
        return;
    const int iOld = m_iHighlighted;
    m_iHighlighted = -1;
    SetHot(-1);
    RepaintButton(iOld);
    CZaraToolbarButton* pOld = GetButton(iOld);
    // A button whose menu is still open keeps its prompt in the status bar.
    if (pOld == nullptr || !pOld->IsDroppedDown())
        SendIdlePrompt();
}

void CZaraToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerAccessibleFocus) {
        KillTimer(nIDEvent);
        return;
    }
    CZaraBaseToolBar::OnTimer(nIDEvent);
}

void CZaraToolBar::AnnounceFocus(int nIndex)
{
    const int nChildId = AccGetChildIdByIndex(nIndex);
    if (nChildId > 0)
        g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, nChildId);
}

// Central switch for the hot button. Without an open menu and outside customise mode it merely
// records the index; with a menu open it closes that menu and opens the one at the new index. The
// code it calls can destroy the bar, so callers that go on using the bar must watch it.
void CZaraToolBar::SetHot(int iHot)
{
    // Asking for the button that is already hot clears it instead. SetHotButton compares the
    // indexes first so that a repeated call does not have this effect.
    if (iHot >= 0 && iHot == m_iHot)
        iHot = -1;
    m_iHot = iHot;
    CZaraToolbarMenuButton* pOpen = GetDroppedDownMenu();
    if (pOpen == nullptr && !m_bCustomizeMode) {
        if (zara::IsKindOfClassName(this, "CZaraMenuBar") && GetFocus() == this &&
            g_globalData.m_bEnableAccessibility)
            AnnounceFocus(m_iHot);
        return;
    }
    if (pOpen != nullptr && pOpen->IsExclusive())
        return;
    // An index outside the bar makes nothing hot. Outside customise mode an open menu survives
    // this, which is what lets the mouse leave the bar without closing it.
    if (m_iHot < 0 || m_iHot >= GetCount()) {
        m_iHot = -1;
        if (m_bCustomizeMode && !m_bAltCustomizing && pOpen != nullptr)
            pOpen->OnCancelMode();
        return;
    }
    auto* pNewMenu = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, GetButton(m_iHot));
    if (pNewMenu != pOpen) {
        if (pOpen != nullptr) {
            // Outside customise mode no button counts as highlighted while the old menu closes.
            // The index is put back afterwards, whatever the cancel did to it.
            const int iSaved = m_iHighlighted;
            if (!m_bCustomizeMode)
                m_iHighlighted = -1;
            pOpen->OnCancelMode();
            m_iHighlighted = iSaved;
        }
        // Switching menus never animates. The frame asked to show the menu
        // (an application's hook) may close the frame and the bar with it;
        // callers take their own check on the bar.
        if (pNewMenu != nullptr &&
            !(m_bCustomizeMode && zara::IsKindOfClassName(pNewMenu, "CZaraToolbarSystemMenuButton"))) {
            CZaraAliveCheck alive(this);
            if (pOpen != nullptr) {
                NoMenuAnimation noAnimation;
                pNewMenu->OnClick(this, TRUE);
            } else {
                pNewMenu->OnClick(this, TRUE);
            }
            if (alive.IsGone())
                return;
        }
    } else if (pNewMenu != nullptr && m_bCustomizeMode) {
        pNewMenu->OnCancelMode();
    }
    // In customise mode the selection follows the hot button, except during a drag, when
    // m_iDragIndex is in use.
    if (m_bCustomizeMode && m_iDragIndex < 0) {
        InvalidateButton(m_iHighlighted);
        m_iSelected = m_iHot;
        CZaraToolbarButton* pSelected = GetButton(m_iSelected);
        // A separator cannot be selected, nor highlighted.
        if (pSelected != nullptr && (pSelected->m_nStyle & TBBS_SEPARATOR)) {
            m_iSelected = -1;
            pSelected = nullptr;
        }
        if (pSelected == nullptr)
            return;
        InvalidateButton(m_iSelected);
    }
    // A call from OnMouseMove ends here, since the highlight has already been moved. For the other
    // callers, such as MoveMenu, the highlight is moved and painted below.
    if (m_iHot == -1 || m_iHot == m_iHighlighted)
        return;
    if (zara::IsKindOfClassName(this, "CZaraMenuBar") && g_globalData.m_bEnableAccessibility && m_iHighlighted < 0)
        AnnounceFocus(m_iHot);
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = m_iHot;
    InvalidateButton(m_iHighlighted);
    UpdateWindow();
}

BOOL CZaraToolBar::SetHotButton(CZaraToolbarButton* pButton)
{
    CZaraToolbarMenuButton* pOpen = GetDroppedDownMenu();
    if (pOpen != nullptr && pOpen->IsExclusive())
        return TRUE;
    // Null only forgets the hot index: no menu is closed and nothing is repainted.
    if (pButton == nullptr) {
        m_iHot = -1;
        return TRUE;
    }
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex < 0)
        return FALSE;
    if (iIndex != m_iHot)
        SetHot(iIndex);
    return TRUE;
}

// Finds the first menu button in list order that is dropped down. When there is none, the result
// is null and *pIndex is -1. pIndex may be null if the position is not wanted.
CZaraToolbarMenuButton* CZaraToolBar::GetDroppedDownMenu(int* pIndex) const
{
    if (pIndex != nullptr)
        *pIndex = -1;
    int iIndex = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++iIndex) {
        auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, m_Buttons.GetNext(pos));
        if (pMenuButton != nullptr && pMenuButton->IsDroppedDown()) {
            if (pIndex != nullptr)
                *pIndex = iIndex;
            return pMenuButton;
        }
    }
    return nullptr;
}

namespace {

// The next enabled, visible menu button from iStart stepping by iStep
// round the ends; iStart itself when none.
int FindMenuNeighbour(const CZaraToolBar& bar, int iStart, int iStep)
{
    const int nCount = bar.GetCount();
    // Adding nCount keeps the dividend from going negative: with 5 buttons, start 0 and step -1,
    // the first index is (0 - 1 + 5) % 5 = 4. The walk ends when it comes round to iStart, which
    // must therefore be a valid index.
    for (int i = (iStart + iStep + nCount) % nCount; i != iStart; i = (i + iStep + nCount) % nCount) {
        CZaraToolbarButton* pButton = bar.GetButton(i);
        if (IsMenuButton(pButton) && !(pButton->m_nStyle & TBBS_DISABLED) && !pButton->m_rect.IsRectEmpty())
            return i;
    }
    return iStart;
}

BOOL MoveMenu(CZaraToolBar& bar, int iStep)
{
    int iOpen = -1;
    CZaraToolbarMenuButton* pOpen = bar.GetDroppedDownMenu(&iOpen);
    // FALSE tells the caller that there was no menu to move from. TRUE is returned even if no
    // other menu button can be used, or if the bar has gone.
    if (pOpen == nullptr || pOpen->IsExclusive())
        return FALSE;
    const int iFound = FindMenuNeighbour(bar, iOpen, iStep);
    if (iFound == iOpen)
        return TRUE;
    NoMenuAnimation noAnimation;
    // Opening the menu asks the frame, which may close the bar.
    CZaraAliveCheck alive(&bar);
    bar.SetHot(iFound);
    if (alive.IsGone())
        return TRUE;
    auto* pNew = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(iFound));
    // The new popup is sent a Home key, so it opens as if the user had already pressed Home in it.
    if (pNew != nullptr && pNew->GetPopupMenu() != nullptr)
        ::SendMessageW(pNew->GetPopupMenuHwnd(), WM_KEYDOWN, VK_HOME, 0);
    return TRUE;
}

}  // namespace

BOOL CZaraToolBar::NextMenu()
{
    // Steps to the lower index, going round from button 0 to the last one. PrevMenu is the same
    // walk towards the higher index.
    return MoveMenu(*this, -1);
}

BOOL CZaraToolBar::PrevMenu()
{
    return MoveMenu(*this, +1);
}

BOOL CZaraToolBar::DropDownMenu(CZaraToolbarButton* pButton)
{
    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pButton);
    if (pMenuButton == nullptr)
        return FALSE;
    // Opening the menu asks the frame, which may close the bar.
    CZaraAliveCheck alive(this);
    // FALSE comes back both for a button that is no menu button and for a click the button
    // refuses. ProcessMnemonic relies on this to fall back to the button's command.
    if (!pMenuButton->OnClick(this, TRUE))
        return FALSE;
    if (alive.IsGone())
        return TRUE;
    if (pMenuButton->GetPopupMenu() != nullptr)
        ::SendMessageW(pMenuButton->GetPopupMenuHwnd(), WM_KEYDOWN, VK_HOME, 0);
    SetHotButton(pButton);
    return TRUE;
}

BOOL CZaraToolBar::ProcessCommand(CZaraToolbarButton* pButton)
{
    if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    zara::StartMenuSound(1);
    AddCommandUsage(pButton->m_nID);
    // The command is posted, not sent as in OnLButtonUp, so it runs after this call has returned
    // and cannot destroy the bar or the button under the caller.
    if (GetOwner() != nullptr)
        GetOwner()->PostMessage(WM_COMMAND, pButton->m_nID);
    zara::ReactivateTearOffFrame();
    return TRUE;
}

BOOL CZaraToolBar::MnemonicKey(UINT nChar, UINT& nUpper)
{
    // nUpper is written only when the result is TRUE. A key that is not printable leaves the
    // caller's value as it was.
    if (!CZaraKeyboardManager::IsKeyPrintable(nChar))
        return FALSE;
    nUpper = CZaraKeyboardManager::TranslateCharToUpper(nChar);
    return TRUE;
}

CZaraToolbarButton* CZaraToolBar::FindMnemonicButton(UINT nUpper) const
{
    CZaraToolbarButton* pButton = nullptr;
    return m_AccelKeys.Lookup(nUpper, pButton) ? pButton : nullptr;
}

BOOL CZaraToolBar::ProcessMnemonic(UINT nChar)
{
    UINT nUpper = 0;
    CZaraToolbarButton* pButton = MnemonicKey(nChar, nUpper) ? FindMnemonicButton(nUpper) : nullptr;
    if (pButton == nullptr)
        return FALSE;
    BOOL bDropped = FALSE;
    {
        // The inner block ends the guard, and so restores the animation setting, before the
        // button's command is tried.
        NoMenuAnimation noAnimation;
        bDropped = DropDownMenu(pButton);
    }
    return bDropped || ProcessCommand(pButton);
}

int CZaraToolBar::EffectiveMenuAnimation(int nAnimationType)
{
    const int kSystemDefault = 999;
    const int kNone = 0;
    const int kSlide = 2;
    const int kFade = 3;
    // Only 999 is resolved. For example, with menu animation on and the fade effect off it becomes
    // 2, while an explicit 3 is returned as it is, whatever the system settings say.
    if (nAnimationType != kSystemDefault)
        return nAnimationType;
    if (!g_globalData.m_bMenuAnimation)
        return kNone;
    return g_globalData.m_bMenuFadeEffect ? kFade : kSlide;
}

void CZaraToolBar::CancelHighlight()
{
    if (m_iHighlighted >= 0 && m_iHighlighted < GetCount()) {
        const int iOld = m_iHighlighted;
        // Both indexes are cleared before the repaint, so the button is drawn in its plain state.
        // The old index is kept in iOld for that purpose.
        m_iHot = m_iHighlighted = -1;
        RepaintButton(iOld);
        SendIdlePrompt();
    }
    RestoreFocus();
}

// ---- focus

void CZaraToolBar::OnSetFocus(CWnd* pOldWnd)
{
    CZaraBaseToolBar::OnSetFocus(pOldWnd);
    // Remembers where the focus came from, so that RestoreFocus can return it. Only keyboard
    // navigation needs this, and there has to be a living window to return to.
    if (!m_bFocusNavigation || pOldWnd == nullptr || !::IsWindow(pOldWnd->GetSafeHwnd()))
        return;
    // Focus coming from another bar, or from a control hosted on one, is not recorded, because the
    // bars are not places to return to.
    if (pOldWnd->IsKindOf(RUNTIME_CLASS(CZaraToolBar)))
        return;
    CWnd* pOldParent = pOldWnd->GetParent();
    if (pOldParent != nullptr && pOldParent->IsKindOf(RUNTIME_CLASS(CZaraToolBar)))
        return;
    if (GetParent() != nullptr && zara::IsKindOfClassName(GetParent(), "CZaraBaseTabWnd"))
        return;
    m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CZaraToolBar::RestoreFocus()
{
    if (m_hwndLastFocus != nullptr && ::IsWindow(m_hwndLastFocus))
        ::SetFocus(m_hwndLastFocus);
    // The handle is forgotten once used, so a later call does not pull the focus back a second
    // time.
    m_hwndLastFocus = nullptr;
    // Underlines that appeared for keyboard use are hidden again, unless the system setting shows
    // them permanently or the bar is being customised.
    if (g_globalData.m_bShowKeyboardCues && !g_globalData.m_bSysKeyboardCues && !m_bCustomizeMode) {
        g_globalData.m_bShowKeyboardCues = FALSE;
        RedrawUnderlines();
    }
}

void CZaraToolBar::OnKillFocus(CWnd* pNewWnd)
{
    CZaraBaseToolBar::OnKillFocus(pNewWnd);
    if (m_bCustomizeMode)
        return;
    // A popup this bar opened keeps the bar's highlight.
    if (IsPopupOpenedBy(pNewWnd, this))
        return;
    CancelHighlight();
}

void CZaraToolBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    CZaraBaseToolBar::OnRButtonDown(nFlags, point);
    if (!m_bCustomizeMode && GetParent() != nullptr && GetParent()->IsKindOf(RUNTIME_CLASS(CZaraControlBar)))
        GetParent()->SetFocus();
}

void CZaraToolBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (m_bCustomizeMode && m_bLocked) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    if (IsDragMode() || m_bStretchButton)
        return;
    SetHot(-1);
    if (!m_bCustomizeMode) {
        // The point (-1, -1) is what Windows passes when the menu is asked for from the keyboard.
        // The highlight and the focus are then given up before the base class shows its menu.
        if (m_iHighlighted >= 0 && point == CPoint(-1, -1)) {
            CancelHighlight();
            RestoreFocus();
        }
        CZaraBaseToolBar::OnContextMenu(pWnd, point);
        return;
    }
    SetFocus();
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    const int iHit = HitTest(ptClient);
    SelectForCustomize(iHit);
    CZaraToolbarButton* pButton = GetButton(iHit);
    if (pButton == nullptr)
        return;
    // A button that cannot be edited is deselected again and gets no menu.
    if (!pButton->IsEditable()) {
        m_iSelected = -1;
        InvalidateButton(iHit);
        return;
    }
    if (!pButton->CanBeStored())
        return;
    // A request from the keyboard carries no position, so the menu opens 5 pixels inside the bar's
    // top left corner.
    if (point == CPoint(-1, -1)) {
        point = CPoint(5, 5);
        ClientToScreen(&point);
    }
    CZaraLocalResource localResource;
    CMenu menu;
    if (!menu.LoadMenu(IDR_ZARA_CUSTOMIZE_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup != nullptr) {
        if (pButton->m_bLocked)
            pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_RESET, MF_BYCOMMAND | MF_GRAYED);
        // PrepareCustomizeMenu can refuse, in which case no menu is shown. The group command is
        // greyed when the button before this one is hidden.
        if (PrepareCustomizeMenu(pButton, pPopup)) {
            CZaraToolbarButton* pPrev = GetButton(iHit - 1);
            // A separator never counts as visible: its own flag says whether
            // it shows, and a shown one is what the command takes away.
            const BOOL bPrevHidden = pPrev != nullptr && ((pPrev->m_nStyle & TBBS_SEPARATOR) ? !pPrev->m_bVisible
                                                                                              : !pPrev->IsVisible());
            if (bPrevHidden)
                pPopup->EnableMenuItem(ID_ZARA_CUSTOMIZE_START_GROUP, MF_BYCOMMAND | MF_GRAYED);
            pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
        }
    }
    menu.DestroyMenu();
}

BOOL CZaraToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bCustomizeMode && !m_bLocked) {
        if (m_bStretchButton) {
            ::SetCursor(g_globalData.m_hcurStretch);
            return TRUE;
        }
        CZaraToolbarButton* pSelected = GetButton(m_iSelected);
        if (pSelected != nullptr) {
            CPoint ptCursor;
            ::GetCursorPos(&ptCursor);
            ScreenToClient(&ptCursor);
            // The stretch cursor appears only inside the selected button, within 6 scaled pixels
            // of its right edge. Unscaled, with the edge at 100, that begins at x = 94; beyond the
            // edge the hit test fails. Returning TRUE keeps the default handler from setting the
            // arrow again.
            if (HitTest(ptCursor) == m_iSelected && pSelected->CanBeStretched() &&
                abs(ptCursor.x - pSelected->m_rect.right) <= DpiScaleValue(6)) {
                ::SetCursor(g_globalData.m_hcurStretch);
                return TRUE;
            }
        }
    }
    if (!IsPopupMenuActive()) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        ScreenToClient(&ptCursor);
        // The cursor is in client coordinates: so must the gripper be, on
        // a bar of either orientation.
        CRect rectGripper;
        m_Impl.CalcGripperRect(rectGripper, TRUE);
        if (!rectGripper.IsRectEmpty() && rectGripper.PtInRect(ptCursor)) {
            ::SetCursor(g_globalData.m_hcurSizeAll);
            return TRUE;
        }
    }
    return CZaraBaseToolBar::OnSetCursor(pWnd, nHitTest, message);
}

// ---- keyboard and hosted controls

BOOL CZaraToolBar::PreTranslateMessage(MSG* pMsg)
{
    // Escape first ends a stretch. With no menu open it gives up the highlight and the focus. With
    // a menu open it goes on to the normal handling further down.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        if (m_bStretchButton) {
            OnCancelMode();
            return TRUE;
        }
        if (GetDroppedDownMenu() == nullptr) {
            CancelHighlight();
            RestoreFocus();
            return TRUE;
        }
    }
    if (pMsg->message == ZARATOOLBAR_RESETRPROMPT) {
        OnPromptReset(0, 0);
        return TRUE;
    }
    zara::RelayBarInputToToolTip(m_pToolTip, pMsg);
    return CZaraBaseToolBar::PreTranslateMessage(pMsg);
}

// Turns notifications from the windows hosted on the bar into commands with the button's id. With
// a null lParam it handles the dialog keys instead: IDCANCEL returns the focus, and IDOK counts as
// Enter in the focused control.
BOOL CZaraToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_bCustomizeMode && !m_bLocked)
        return CWnd::OnCommand(wParam, lParam);
    HWND hwndControl = reinterpret_cast<HWND>(lParam);
    BOOL bAccelerator = FALSE;
    int nNotifyCode = HIWORD(wParam);
    if (hwndControl != nullptr) {
        // The hosted windows are the bar's children and handle some of
        // their own notifications (reflected), as CWnd::OnCommand would
        // let them, which this handler replaces.
        CWnd* pChild = CWnd::FromHandlePermanent(hwndControl);
        if (pChild != nullptr && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    if (hwndControl == nullptr) {
        if (wParam == IDCANCEL) {
            RestoreFocus();
            return TRUE;
        }
        // The whole wParam is compared, so IDOK is recognised only with a notification code of 0.
        // The focused window then takes the place of the control that sent the message.
        if (wParam != IDOK)
            return FALSE;
        hwndControl = ::GetFocus();
        if (hwndControl == nullptr)
            return FALSE;
        bAccelerator = TRUE;
        nNotifyCode = 0;
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        HWND hwndButton = pButton->GetHwnd();
        // IsChild also covers a window inside the button's control, such as the edit box of a
        // combo box.
        if (hwndButton != nullptr && (hwndButton == hwndControl || ::IsChild(hwndButton, hwndControl))) {
            // A notification the button swallows must not reach the owner
            // through the bar's forwarding either: an edit box filled by
            // its sibling would report the change a second time.
            SendCommand(pButton, bAccelerator, nNotifyCode, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraToolBar::SendCommand(CZaraToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode, WPARAM /*wParam*/,
                               LPARAM lParam)
{
    // Enter skips NotifyCommand and always goes to the owner. For a real notification the button
    // decides, and FALSE means it was swallowed. What is posted carries the button's id, not the
    // id of the hosted window.
    if (!bAccelerator && !pButton->NotifyCommand(nNotifyCode))
        return FALSE;
    if (GetOwner() != nullptr)
        GetOwner()->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, nNotifyCode), lParam);
    zara::ReactivateTearOffFrame();
    return TRUE;
}

// ---- context help

LRESULT CZaraToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam)
{
    // Open menus and a pending press are cancelled before the hit test, so help starts from a bar
    // at rest.
    OnCancelMode();
    // The words are sign-extended. On its own, LOWORD would turn an x of -1 into 65535.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const int iButton = HitTest(point);
    if (iButton < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return -1;
    }
    CZaraToolbarButton* pButton = GetButton(iButton);
    // TRUE from the button means it showed its own help. In that case, and after a miss, -1 is
    // returned and the mouse hook stays installed, so the user can choose again.
    if (pButton == nullptr || pButton->OnContextHelp(this))
        return -1;
    LRESULT lResult = CZaraBaseToolBar::OnHelpHitTest(wParam, lParam);
    // The MDI child's buttons on the menu bar carry their system command
    // apart from the button's id.
    UINT uiCommand = pButton->m_nID;
    if (const auto* pMdiButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButtonsButton, pButton))
        uiCommand = pMdiButton->m_uiSystemCommand;
    // System commands are mapped here the same way as in GetPromptStringId, in the help range:
    // 0xF060 gives 0x1EF00 + 6 = 0x1EF06. A positive result ends the hook, since a topic has been
    // found.
    if (IsSysMenuCommand(uiCommand))
        lResult = 0x1EF00 + ((uiCommand - 0xF000) >> 4);
    if (lResult > 0)
        InstallMouseHook(FALSE);
    return lResult;
}

// Installs or removes the hook for the current thread only. FALSE means that nothing changed: it
// was already installed, already absent, or could not be set.
BOOL CZaraToolBar::InstallMouseHook(BOOL bInstall)
{
    if (bInstall) {
        if (m_hookMouse != nullptr)
            return FALSE;
        m_hookMouse = ::SetWindowsHookExW(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
        return m_hookMouse != nullptr;
    }
    if (m_hookMouse == nullptr)
        return FALSE;
    ::UnhookWindowsHookEx(m_hookMouse);
    // The handle is cleared before the bars are cancelled, because their prompts are held back as
    // long as it is set.
    m_hookMouse = nullptr;
    m_pLastHookedToolbar = nullptr;
    // A bar's cancel closes its drop-downs, whose menu bars leave the list
    // and go: each bar is watched, and one gone is passed over.
    std::vector<std::pair<CZaraToolBar*, std::unique_ptr<CZaraAliveCheck>>> bars;
    // The bars are collected first and cancelled in a second loop, so that list entries removed by
    // a cancel cannot upset the walk.
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CZaraToolBar*>(m_lstAllToolbars.GetNext(pos));
        if (::IsWindow(pBar->GetSafeHwnd()))
            bars.emplace_back(pBar, std::make_unique<CZaraAliveCheck>(pBar));
    }
    for (const auto& bar : bars)
        if (bar.second->IsAlive())
            bar.first->OnCancelMode();
    return TRUE;
}

LRESULT CALLBACK CZaraToolBar::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(m_hookMouse, nCode, wParam, lParam);
    if (wParam != WM_MOUSEMOVE)
        return 0;
    const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CPoint point = pHook->pt;
    // FromHandlePermanent makes no temporary object. A window that MFC does not know, or that is
    // not a toolbar, gives a null pBar, which the code below treats as having left the bars.
    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, CWnd::FromHandlePermanent(::WindowFromPoint(point)));
    if (pBar != nullptr) {
        pBar->ScreenToClient(&point);
        // Moving the open menu to another button may close the bar.
        CZaraAliveCheck alive(pBar);
        pBar->OnMouseMove(0, point);
        if (alive.IsGone())
            pBar = nullptr;
    }
    // Does for the bar just left what OnMouseLeave declines to do while the hook is set: tracking,
    // last point and highlight are reset.
    CZaraToolBar* pLast = m_pLastHookedToolbar;
    if (pLast != nullptr && pLast != pBar && ::IsWindow(pLast->GetSafeHwnd())) {
        pLast->m_bTracked = FALSE;
        pLast->m_ptLastMouse = CPoint(-1, -1);
        if (pLast->m_iHighlighted >= 0) {
            const int iOld = pLast->m_iHighlighted;
            pLast->m_iHighlighted = -1;
            CWnd* pNewParent = pBar != nullptr ? pBar->GetParent() : nullptr;
            // If the new bar lies in a popup opened by the last one, the mouse has gone down into
            // that menu, so it must stay open.
            if (!IsPopupOpenedBy(pNewParent, pLast)) {
                // Closing the last bar's menu may take that bar, or the
                // popup holding the new one.
                CZaraAliveCheck aliveLast(pLast);
                std::optional<CZaraAliveCheck> aliveBar;
                if (pBar != nullptr)
                    aliveBar.emplace(pBar);
                pLast->SetHot(-1);
                if (aliveLast.IsAlive())
                    pLast->RepaintButton(iOld);
                if (aliveBar && aliveBar->IsGone())
                    pBar = nullptr;
            }
        }
    }
    // pBar is null by now if the bar was destroyed above, so no dangling pointer is kept for the
    // next move.
    m_pLastHookedToolbar = pBar;
    return 0;
}

// ---- the update pass

void CZaraToolBar::UpdateButton(int nIndex)
{
    // Updates a single button outside the regular pass, for a press or a release. The target is
    // chosen by GetCommandTarget, whereas UpdateButtons is given its target by the caller.
    CWnd* pTarget = GetCommandTarget();
    CZaraToolbarButton* pButton = GetButton(nIndex);
    if (pTarget == nullptr || pButton == nullptr || IsNotUpdated(pButton->m_nID))
        return;
    BOOL bDisableIfNoHandler = FALSE;
    // The frame's own setting decides whether a command without a handler is disabled. For a
    // target that is not a frame, the button is left enabled.
    if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pTarget))
        bDisableIfNoHandler = pFrame->m_bAutoMenuEnable;
    // A user tool's command has no handler: the tool runs it.
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(pButton->m_nID))
        bDisableIfNoHandler = FALSE;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nIndex = static_cast<UINT>(nIndex);
    state.m_nID = pButton->m_nID;
    state.DoUpdate(pTarget, bDisableIfNoHandler);
}

void CZaraToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateButtons(pTarget, bDisableIfNoHndler);
}

void CZaraToolBar::UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // A relabelled button lays the bar out, and the frame's layout may
    // close it.
    CZaraAliveCheck alive(this);
    // GetCount is read on each round because an update handler may change the number of buttons. A
    // null button ends the whole pass, including the dialog controls after the loop.
    for (int i = 0; i < GetCount(); ++i) {
        CZaraToolbarButton* pButton = GetButton(i);
        if (pButton == nullptr)
            return;
        if ((pButton->m_nStyle & TBBS_SEPARATOR) || IsNotUpdated(pButton->m_nID))
            continue;
        // A user tool's command has no handler: the tool runs it. From the
        // first one on, nothing is greyed for want of a handler.
        if (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(pButton->m_nID))
            bDisableIfNoHndler = FALSE;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = pButton->m_nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        // Checked after each button, because the handler just run may have taken the bar away, and
        // even the loop condition would then touch a destroyed object.
        if (alive.IsGone())
            return;
    }
    // The hosted controls are greyed for want of a handler only if both the caller and the bar's
    // own setting ask for it. Meeting a user tool in the loop has turned that off for them too.
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableControlsIfNoHandler);
}
