// The panel menu bar's mouse and keys: hovering highlights, presses and
// releases go to the content, sub-menus open and close after the menu
// delay, held elements repeat, and keys go to key tips and then to the
// hosted panel or category.

#include "CZaraAliveCheck.h"
#include "CZaraBaseRibbonElement.h"
#include "CZaraDisableMenuAnimation.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"

#include "CZaraRibbonPaletteButton.h"
#include "TooltipFactory.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Both places that read the cursor, OnCreate and GetCursorInClient, call this pointer, so a
// replacement set through SetCursorPosFn changes hover, tooltip and timer decisions together. It
// is shared by all bars rather than kept per window, and it is called unchecked, so it must not
// become null.
CZaraRibbonPanelMenuBar::CursorPosFn g_pfnCursorPos = ::GetCursorPos;
// A pointer must move this far from where the popup appeared before
// hovering counts.
constexpr int kCreationSlack = 10;
// The tooltip type of ribbon popups.
constexpr UINT kRibbonTooltipType = 0x200;
// Milliseconds before a repeat step when the pressed element has no ribbon bar to supply the
// delay.
constexpr int kDefaultRepeatDelay = 100;
}  // namespace

// TTN_NEEDTEXTW is taken for the whole id range, so OnNeedTipText has to check for itself that the
// notice comes from this bar's tooltip. The mouse and timer handlers share the pending sub-menu
// and auto-repeat state. Many of them call content that can destroy the bar, so they test whether
// it is still alive before touching a member again.
BEGIN_MESSAGE_MAP(CZaraRibbonPanelMenuBar, CZaraPopupMenuBar)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraRibbonPanelMenuBar::OnNeedTipText)
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_MOUSELEAVE, &CZaraRibbonPanelMenuBar::OnMouseLeave)
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_CONTEXTMENU()
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraRibbonPanelMenuBar::OnUpdateToolTips)
ON_MESSAGE(WM_GESTURE, &CZaraRibbonPanelMenuBar::OnGesture)
ON_MESSAGE(WM_TABLET_QUERYSYSTEMGESTURESTATUS, &CZaraRibbonPanelMenuBar::OnTabletQuerySystemGestureStatus)
END_MESSAGE_MAP()

CZaraRibbonPanelMenuBar::CursorPosFn CZaraRibbonPanelMenuBar::SetCursorPosFn(CursorPosFn pfn)
{
    // The old function is returned so that a caller can put it back. Passing null selects the
    // system call again, which keeps the pointer callable.
    CursorPosFn pfnOld = g_pfnCursorPos;
    g_pfnCursorPos = pfn != nullptr ? pfn : ::GetCursorPos;
    return pfnOld;
}

int CZaraRibbonPanelMenuBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The preset (-1, -1) remains if the cursor function writes nothing. OnMouseMove reads that
    // value as "no creation point" and then lets hovering count at once.
    POINT pt = {-1, -1};
    g_pfnCursorPos(&pt);
    m_ptCreationCursor = pt;
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    // Must be set before CreateRibbonToolTip, which makes the tooltip topmost in key tip mode. The
    // pending flag is used up later by OnUpdateCmdUI, which shows the key tips.
    m_bKeyTipMode = m_bKeyTipsPending = pRibbonBar != nullptr && pRibbonBar->GetKeyboardNavLevel() >= 0;

    CreateRibbonToolTip();
    // Commands of a ribbon that lives in a control go to the ribbon's owner.
    if (pRibbonBar != nullptr && pRibbonBar->IsOwnerHosted())
        if (auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent()))
            pPopup->SetMessageWnd(pRibbonBar->GetOwner());
    // A gallery scrolls its rows with a bar of its own; the backstage view
    // scrolls both ways.
    const BOOL bBackstage = IsBackstageMode();
    // The conditions run left to right: a scroll bar window is created only for a fitting panel,
    // and the panel receives the pointer only if creation succeeded. The bars are members of this
    // object, so the panel merely borrows them. They start with an empty rectangle and have no
    // size yet.
    if (m_pPanel != nullptr &&
        (bBackstage || DYNAMIC_DOWNCAST(CZaraRibbonPaletteButton, m_pPanel->m_pOwnerElement) != nullptr) &&
        m_wndScrollBarVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, 1))
        m_pPanel->m_pVertScrollBar = &m_wndScrollBarVert;
    if (m_pPanel != nullptr && bBackstage &&
        m_wndScrollBarHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, 2))
        m_pPanel->m_pHorzScrollBar = &m_wndScrollBarHorz;
    // Touch pans in every direction, with gutter and inertia.
    CZaraGestureConfig config;
    config.EnablePan(TRUE, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
                               GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA);
    CZaraGestureManager::SetGestureConfig(GetSafeHwnd(), config);
    return 0;
}

LRESULT CZaraRibbonPanelMenuBar::OnGesture(WPARAM wParam, LPARAM lParam)
{
    return ProcessGestureEvent(this, wParam, lParam) ? Default() : 0;
}

// Can be called repeatedly: the previous tooltip is destroyed first, so a change of tooltip
// settings simply runs it again. For a floaty with its tooltips turned off it leaves without
// creating a new one, so users of m_pToolTip have to test it for null.
void CZaraRibbonPanelMenuBar::CreateRibbonToolTip()
{
    // The ribbon's own tooltip: the whole client area is one tool whose
    // text is asked for the element under the cursor.
    TooltipFactory::Destroy(m_pToolTip);
    if (m_bFloatyMode && !m_bOneRowMode && !g_globalData.m_bFloatyTooltips)
        return;
    if (TooltipFactory::Create(m_pToolTip, this, kRibbonTooltipType) && m_pToolTip != nullptr) {
        // Setting a maximum width also lets the tooltip control break long text into several
        // lines.
        m_pToolTip->SetMaxTipWidth(640);
        CRect rectClient;
        GetClientRect(rectClient);
        // The callback text makes the control send TTN_NEEDTEXTW, which OnNeedTipText answers. The
        // rectangle is only the client area of this moment; OnSize updates it and must use the
        // same window and id to find the tool.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rectClient, GetDlgCtrlID());
        if (m_bKeyTipMode)
            m_pToolTip->SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

LRESULT CZaraRibbonPanelMenuBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Only a change of the ribbon's tooltips concerns the bar; a toolbar's
    // kind would leave it a tooltip without its tool.
    if ((wParam & kRibbonTooltipType) != 0)
        CreateRibbonToolTip();
    return 0;
}

void CZaraRibbonPanelMenuBar::OnSetFocus(CWnd* pOldWnd)
{
    // A bar that is a control of its host is no toolbar to return focus
    // from: the window that had the focus is not remembered.
    if (m_bControlMode)
        CWnd::OnSetFocus(pOldWnd);
    else
        CZaraPopupMenuBar::OnSetFocus(pOldWnd);
}

void CZaraRibbonPanelMenuBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraPopupMenuBar::OnSize(nType, cx, cy);
    // An empty size is skipped, so the tool keeps its last usable rectangle.
    if (cx > 0 && cy > 0 && m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SetToolRect(this, GetDlgCtrlID(), CRect(0, 0, cx, cy));
}

void CZaraRibbonPanelMenuBar::OnDestroy()
{
    CZaraRibbonElementArray arElements;
    if (m_pCategory != nullptr)
        m_pCategory->GetElements(arElements);
    else if (m_pPanel != nullptr)
        m_pPanel->GetElements(arElements);
    // The elements are told while the window handle still exists, since WM_DESTROY arrives before
    // the handle becomes invalid. The base class therefore comes last in this method.
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        arElements[i]->ReservedHookG(this);
    TooltipFactory::Destroy(m_pToolTip);
    // OnNeedTipText may have left an element of this popup as the ribbon's help element, so it is
    // cleared before the popup goes.
    if (CZaraRibbonBar* pRibbonBar = GetParentRibbonBar())
        pRibbonBar->SetHelpElement(nullptr);
    CZaraPopupMenuBar::OnDestroy();
}

// Returns FALSE only for a tooltip that is not this bar's, leaving the notice to others. The other
// early exits return TRUE without filling in a text, so the notice counts as handled and no tip
// appears.
BOOL CZaraRibbonPanelMenuBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    if (!IsWindowEnabled())
        return TRUE;
    // Another popup in front keeps the tooltip away.
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    CZaraPopupMenu* pOwn = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParentFrame());
    // Two popups do not count as being in front: the bar's own one, and one whose connected floaty
    // is this bar's frame.
    if (pActive != nullptr && pActive != pOwn && pActive->m_hwndConnectedFloaty != GetParentFrame()->GetSafeHwnd())
        return TRUE;

    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    if (pRibbonBar != nullptr && !pRibbonBar->IsRibbonToolTipsEnabled())
        return TRUE;
    CZaraBaseRibbonElement* pElem = HitTestElement(GetCursorInClient());
    // Set before the exits below, and also with null, so the help element follows the cursor even
    // where no tip is shown.
    if (pRibbonBar != nullptr)
        pRibbonBar->SetHelpElement(pElem);
    const BOOL bMainPanel = m_pPanel != nullptr && m_pPanel->IsMainPanel();
    if (pElem == nullptr || (pElem->HasMenu() && bMainPanel))
        return TRUE;

    // The control reads the text through the pointer after this handler has returned, so the
    // string must outlive the call. Each request overwrites it.
    static CString s_strTipText;
    if (pRibbonBar == nullptr || !pRibbonBar->GetElementToolTipText(pElem, s_strTipText))
        s_strTipText = pElem->GetToolTipText();
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    if (pRibbonBar != nullptr) {
        // The point stays (-1, -1) unless the bar sits in an ordinary popup. There the tip goes
        // below the whole popup, aligned with the element: with the element's left edge at screen
        // x 300 and the popup's bottom at 540, the point is (300, 540).
        CPoint ptTip(-1, -1);
        if (!m_bButtonMenuMode && !bMainPanel && !m_bControlMode && pOwn != nullptr) {
            CRect rectPopup;
            pOwn->GetWindowRect(rectPopup);
            CRect rectElem = pElem->GetRect();
            ClientToScreen(&rectElem);
            ptTip = CPoint(rectElem.left, rectPopup.bottom);
        }
        pRibbonBar->SetupToolTip(m_pToolTip, pElem, ptTip);
    }
    return TRUE;
}

void CZaraRibbonPanelMenuBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CZaraRibbonCmdUI cmdUI(this);
    if (m_pCategory != nullptr)
        m_pCategory->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
    else if (m_pPanel != nullptr)
        m_pPanel->OnUpdateCmdUI(&cmdUI, pTarget, bDisableIfNoHndler);
    // An update handler closed the popup: this bar went with it.
    if (cmdUI.IsHostGone())
        return;
    CZaraPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Key tips wait for an update pass that disables commands without a handler, and come after
    // the content has been updated in that pass.
    if (!bDisableIfNoHndler || !m_bKeyTipsPending)
        return;
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    if (pRibbonBar == nullptr)
        return;
    // A panel with an open sub-menu shows no tips now, yet the pending flag is cleared below, so
    // this request is not repeated when the sub-menu closes.
    if (m_pCategory != nullptr)
        pRibbonBar->ShowKeyTips(m_pCategory, TRUE);
    else if (m_pPanel != nullptr && m_pPanel->GetDroppedDown() == nullptr)
        pRibbonBar->ShowKeyTips(m_pPanel, TRUE);
    m_bKeyTipsPending = FALSE;
    CZaraPopupMenu::UpdateShadowsOfChain();
}

CPoint CZaraRibbonPanelMenuBar::GetCursorInClient() const
{
    POINT pt = {-1, -1};
    g_pfnCursorPos(&pt);
    // Without a window there is nothing to convert against, and the screen position is returned as
    // it is.
    if (GetSafeHwnd() != nullptr)
        ::ScreenToClient(GetSafeHwnd(), &pt);
    return pt;
}

BOOL CZaraRibbonPanelMenuBar::IsCursorIn(const CZaraBaseRibbonElement* pElement) const
{
    // A null element gives FALSE, so the timers can pass a pending pointer without testing it
    // first.
    return pElement != nullptr && pElement->GetRect().PtInRect(GetCursorInClient());
}

// The index counts visible elements only, from zero, in the order the category or else the panel
// delivers them; -1 means that none is hit. It holds only as long as the set of visible elements
// stays the same.
int CZaraRibbonPanelMenuBar::GetAccIndexAt(CPoint point) const
{
    CZaraRibbonElementArray arElements;
    if (m_pCategory != nullptr)
        m_pCategory->GetVisibleElements(arElements);
    else if (m_pPanel != nullptr)
        m_pPanel->GetVisibleElements(arElements);
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        if (arElements[i]->GetRect().PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

void CZaraRibbonPanelMenuBar::OnTimerAccessibleFocus()
{
    // A screen reader hears of the element the pointer rests on.
    KillTimer(kTimerAccessibleFocus);
    CRect rectClient;
    GetClientRect(rectClient);
    const CPoint pt = GetCursorInClient();
    // The timer was started when the pointer reached an element. It reports only if the pointer is
    // still in the bar and on that same element.
    if (!rectClient.PtInRect(pt) || m_iAccHotItem < 0 || GetAccIndexAt(pt) != m_iAccHotItem)
        return;
    // Accessible child ids start at 1 because 0 stands for the window itself, so index 2 is
    // reported as child 3.
    SetAccessibleData(m_iAccHotItem + 1);
    g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_CLIENT, m_iAccHotItem + 1);
}

// Besides real mouse messages, the press, release and leave handlers call this too. The point (-1,
// -1) stands for leaving the bar. Highlighting can close the popup, so a caller that goes on
// afterwards needs an alive check of its own.
void CZaraRibbonPanelMenuBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraPopupMenuBar::OnMouseMove(nFlags, point);
    if (GetSafeHwnd() == nullptr || (m_pPanel == nullptr && m_pCategory == nullptr))
        return;
    if (g_globalData.m_bEnableAccessibility) {
        const int nIndex = point == CPoint(-1, -1) ? -1 : GetAccIndexAt(point);
        if (nIndex != m_iAccHotItem) {
            m_iAccHotItem = nIndex;
            // Setting a timer under an id already in use restarts it, so passing quickly over
            // several elements announces only the one where the pointer rests for half a second.
            SetTimer(kTimerAccessibleFocus, 500, nullptr);
        }
    }
    // An open sub-window of a ribbon panel keeps the hover where it is.
    if (m_pCategory != nullptr ? m_pCategory->GetDroppedDown() != nullptr
                               : !m_pPanel->IsMenuMode() && m_pPanel->GetDroppedDown() != nullptr)
        return;

    const BOOL bLeave = point == CPoint(-1, -1);
    // With the popup created while the pointer was at (400, 300), a move to (410, 290) is still
    // ignored, as both distances are exactly 10. A move to (411, 300) counts, and the stored point
    // is then cleared so that returning near the start is not ignored again.
    if (!bLeave && m_ptCreationCursor != CPoint(-1, -1)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        if (std::abs(ptScreen.x - m_ptCreationCursor.x) <= kCreationSlack &&
            std::abs(ptScreen.y - m_ptCreationCursor.y) <= kCreationSlack)
            return;
        m_ptCreationCursor = CPoint(-1, -1);
    }

    if (bLeave) {
        m_bTracking = FALSE;
    } else if (!m_bTracking) {
        m_bTracking = TRUE;
        // Windows delivers one WM_MOUSELEAVE per request. The flag avoids asking on every move and
        // is cleared on leaving, so the next entry asks again.
        TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&tme);
        // The pointer has come back with the button up: it was released outside, where this bar
        // may not have seen it, so the pressed look is removed.
        if (m_pPanel != nullptr && !(nFlags & MK_LBUTTON)) {
            if (CZaraBaseRibbonElement* pPressed = m_pPanel->GetPressed()) {
                pPressed->m_bIsPressed = FALSE;
                pPressed->Redraw();
            }
        }
    }

    if (m_pCategory != nullptr) {
        m_pCategory->OnMouseMove(point);
        return;
    }
    const BOOL bWasActive = m_pPanel->IsHighlighted();
    if (!m_pPanel->Highlight(TRUE, point))
        return;  // the popup went with the panel
    // The whole bar is repainted only when the panel turns from inactive to active. In the
    // backstage view the child windows are not forced to repaint along with it.
    if (!bWasActive && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | (IsBackstageMode() ? 0 : RDW_ALLCHILDREN));
}

LRESULT CZaraRibbonPanelMenuBar::OnMouseLeave(WPARAM, LPARAM)
{
    CRect rectClient;
    GetClientRect(rectClient);
    // A leave message can also come while the pointer is inside the client rectangle, for example
    // when it moves onto a child window such as a scroll bar. The highlight then stays, and only
    // the tracking flag is reset so that the next move requests tracking again.
    if (!rectClient.PtInRect(GetCursorInClient())) {
        CZaraAliveCheck alive(this);
        OnMouseMove(0, CPoint(-1, -1));
        if (alive.IsGone())
            return 0;
        // OnMouseMove passes TRUE to the panel even for the leaving point, so the panel itself has
        // to be switched off here. A category needs no such second step.
        if (m_pPanel != nullptr && m_pCategory == nullptr && GetSafeHwnd() != nullptr) {
            if (!m_pPanel->Highlight(FALSE, CPoint(-1, -1)))
                return 0;
            RedrawWindow();
        }
    }
    m_bTracking = FALSE;
    return 0;
}

void CZaraRibbonPanelMenuBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Created before the first call that can destroy the bar and asked after the calls below. Once
    // it reports the bar gone, no member may be touched.
    CZaraAliveCheck alive(this);
    CZaraPopupMenuBar::OnLButtonDown(nFlags, point);
    if (alive.IsGone())
        return;
    if (CZaraRibbonButton* pDropped = GetDroppedDownElement())
        pDropped->ClosePopup();
    // A press can arrive without a move before it, so the highlight is brought to the pressed
    // point before the content gets the press.
    OnMouseMove(nFlags, point);
    if (alive.IsGone())
        return;
    CZaraBaseRibbonElement* pPressed = nullptr;
    if (m_pCategory != nullptr)
        pPressed = m_pCategory->OnLButtonDown(point);
    else if (m_pPanel != nullptr)
        pPressed = m_pPanel->OnLButtonDown(point);
    if (alive.IsGone() || pPressed == nullptr)
        return;
    CZaraRibbonBar* pRibbonBar = pPressed->GetParentRibbonBar();
    int nDelay = pRibbonBar != nullptr ? pRibbonBar->GetAutoRepeatDelay() : kDefaultRepeatDelay;
    if (pPressed->IsAutoRepeatMode(nDelay)) {
        SetTimer(kTimerAutoRepeat, nDelay, nullptr);
        m_bAutoRepeatRunning = TRUE;
        m_pAutoRepeat = pPressed;
        // The rectangle is kept as it was at the press. OnTimerAutoRepeat compares the cursor with
        // this copy to decide whether to stop, and with the element's current rectangle to decide
        // whether to skip a step.
        m_rectAutoRepeat = pPressed->GetRect();
    }
    if (m_bControlMode)
        SetFocus();
}

// Also clears the running flag, which ForgetElement and the timer leave set when they drop the
// repeated element.
void CZaraRibbonPanelMenuBar::StopAutoRepeat()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kTimerAutoRepeat);
    m_bAutoRepeatRunning = FALSE;
    m_pAutoRepeat = nullptr;
    m_rectAutoRepeat.SetRectEmpty();
}

void CZaraRibbonPanelMenuBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Stopped before the release reaches the content: a command started there may process
    // messages, and another repeat step could then fire.
    StopAutoRepeat();
    CZaraAliveCheck alive(this);
    CZaraPopupMenuBar::OnLButtonUp(nFlags, point);
    if (alive.IsGone())
        return;
    if (m_pCategory != nullptr)
        m_pCategory->OnLButtonUp(point);
    else if (m_pPanel != nullptr)
        m_pPanel->OnLButtonUp(point);
    // The element may have closed the popup.
    if (alive.IsGone())
        return;
    // The release may have changed the layout or taken time, so the highlight is refreshed from
    // the cursor's present position rather than from the message's point.
    OnMouseMove(0, GetCursorInClient());
    if (alive.IsAlive() && m_bControlMode)
        RedrawWindow();
}

void CZaraRibbonPanelMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CZaraAliveCheck alive(this);
    CZaraPopupMenuBar::OnLButtonDblClk(nFlags, point);
    if (alive.IsGone())
        return;
    // On the main panel and in button menu mode a double click leaves an open sub-menu alone.
    if (IsPlainPanelMode()) {
        if (CZaraRibbonButton* pDropped = GetDroppedDownElement())
            pDropped->ClosePopup();
    }
    if (CZaraBaseRibbonElement* pElement = HitTestElement(point))
        pElement->OnLButtonDblClk(point);
}

BOOL CZaraRibbonPanelMenuBar::IsPlainPanelMode() const
{
    // A bar without a panel, such as one that shows only a category, also counts as plain unless
    // it is in button menu mode.
    return !m_bButtonMenuMode && (m_pPanel == nullptr || !m_pPanel->IsMainPanel());
}

void CZaraRibbonPanelMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case kTimerOpenSubMenu:
        OnTimerOpen();
        break;
    case kTimerCloseSubMenu:
        OnTimerClose();
        break;
    case kTimerAutoRepeat:
        OnTimerAutoRepeat();
        break;
    case kTimerAccessibleFocus:
        OnTimerAccessibleFocus();
        break;
    default:
        CZaraPopupMenuBar::OnTimer(nIDEvent);
        break;
    }
}

// TRUE means the key is used up. The order matters: context menu keys first, then key tips while
// keyboard navigation is active, and only then the content. A key tip letter therefore never
// reaches the panel or category if the ribbon accepts it.
BOOL CZaraRibbonPanelMenuBar::OnKey(UINT nChar)
{
    const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if ((nChar == VK_F10 && bShift) || nChar == VK_APPS) {
        // The coordinates (-1, -1) are the Windows mark for a context menu asked for by keyboard;
        // OnContextMenu then uses the focused element's position.
        SendMessage(WM_CONTEXTMENU, (WPARAM)GetSafeHwnd(), MAKELPARAM(-1, -1));
        return TRUE;
    }
    CZaraRibbonBar* pRibbonBar = GetParentRibbonBar();
    if (pRibbonBar != nullptr && pRibbonBar->GetKeyboardNavLevel() >= 0 && pRibbonBar->ProcessKeyTipKey(nChar))
        return TRUE;
    // A bar that shows a category keeps an empty panel too: the category
    // comes first.
    if (m_pCategory == nullptr) {
        if (m_pPanel == nullptr)
            return FALSE;
        // A named object, so that it lives until OnKey has returned; a temporary would be gone
        // before the call.
        CZaraDisableMenuAnimation noAnimation;
        return m_pPanel->OnKey(nChar);
    }
    // While a sub-menu is open, the right arrow is left unhandled. Tab is too, unless the dropped
    // element agrees through its hook; then the sub-menu closes first and the category handles
    // Tab.
    if (CZaraBaseRibbonElement* pDropped = m_pCategory->GetDroppedDown()) {
        if (nChar == VK_RIGHT)
            return FALSE;
        if (nChar == VK_TAB) {
            if (!pDropped->ReservedHookD())
                return FALSE;
            pDropped->ClosePopup();
        }
    }
    CZaraDisableMenuAnimation noAnimation;
    return m_pCategory->OnKey(nChar);
}

BOOL CZaraRibbonPanelMenuBar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const UINT nKey = (UINT)pMsg->wParam;
        // As a control the bar claims the arrows, Home and End here; as a popup it claims only
        // Tab. A key that OnKey does not use goes on to the base class.
        const BOOL bNavigation = m_bControlMode ? nKey == VK_END || nKey == VK_HOME || nKey == VK_LEFT ||
                                                      nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN
                                                : nKey == VK_TAB;
        if (bNavigation && OnKey(nKey))
            return TRUE;
    } else if (pMsg->message == WM_LBUTTONDOWN) {
        if (auto* pEditCtrl = DYNAMIC_DOWNCAST(CZaraRibbonEditCtrl, CWnd::GetFocus())) {
            CZaraRibbonEdit& edit = pEditCtrl->GetOwnerRibbonEdit();
            // The commands search keeps the keyboard while its results
            // are clicked.
            if (edit.IsCommandsSearch())
                return TRUE;
            // Ending the editing hands the text on and may run a search
            // that closes the frame, this popup with it.
            CZaraAliveCheck alive(this);
            // The message's own point is relative to the window that was clicked, which need not
            // be this bar, so the position is taken from the cursor in this bar's coordinates.
            edit.ProcessClickOutside(GetCursorInClient());
            if (alive.IsGone())
                return TRUE;
        }
    }
    return CZaraPopupMenuBar::PreTranslateMessage(pMsg);
}

void CZaraRibbonPanelMenuBar::NotifyPanelActive(BOOL bActive)
{
    if (auto* pMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, GetParentFrame()))
        pMenu->OnPanelActive(bActive);
}

void CZaraRibbonPanelMenuBar::PopTooltip()
{
    if (CToolTipCtrl* pTip = GetToolTip(); pTip != nullptr && pTip->GetSafeHwnd() != nullptr)
        pTip->Pop();
}

void CZaraRibbonPanelMenuBar::OnTimerOpen()
{
    KillTimer(kTimerOpenSubMenu);
    PopTooltip();
    // The pointer is back on the element whose sub-menu was about to close, so nothing is closed
    // and nothing new is opened.
    if (IsCursorIn(m_pPendingClose))
        return;
    CloseDelayedSubMenu();
    // The old sub-menu has been closed first, so two do not stand open side by side. The pending
    // pointer is copied and cleared before the opening, which may run code that comes back to this
    // bar or destroys it.
    CZaraBaseRibbonElement* pOpen = m_pPendingOpen;
    m_pPendingOpen = nullptr;
    if (pOpen == nullptr || !pOpen->IsHighlighted())
        return;
    // A button with m_pPopupDlgClass set is not opened by hovering.
    auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pOpen);
    if (pButton == nullptr || pButton->m_pPopupDlgClass == nullptr)
        pOpen->OnShowPopupMenu();
}

void CZaraRibbonPanelMenuBar::OnTimerClose()
{
    KillTimer(kTimerCloseSubMenu);
    // With the pointer on the element, the timer is off but the pending pointer remains;
    // OnChangeHighlighted or RestoreDelayedSubMenu can still take back the close.
    if (m_pPendingClose == nullptr || IsCursorIn(m_pPendingClose))
        return;
    m_pPendingClose->ClosePopup();
    m_pPendingClose = nullptr;
    ReactivatePopup();
}

void CZaraRibbonPanelMenuBar::OnTimerAutoRepeat()
{
    if (m_pAutoRepeat == nullptr) {
        KillTimer(kTimerAutoRepeat);
        return;
    }
    const CPoint pt = GetCursorInClient();
    if (!m_rectAutoRepeat.PtInRect(pt)) {
        // The running flag stays until the button is released.
        KillTimer(kTimerAutoRepeat);
        m_pAutoRepeat = nullptr;
        m_rectAutoRepeat.SetRectEmpty();
        return;
    }
    // The element has moved since the press, perhaps through its own repeating. The step is
    // skipped but the timer keeps running, so repeating resumes if the element comes under the
    // pointer again.
    if (!m_pAutoRepeat->GetRect().PtInRect(pt))
        return;
    // A step sends the element's command, which may close this popup.
    CZaraAliveCheck alive(this);
    // The step runs first and the alive test second; the timer may be touched only if the bar
    // survived. A FALSE result from the element ends the repeating.
    if (!m_pAutoRepeat->OnAutoRepeat() && alive.IsAlive())
        KillTimer(kTimerAutoRepeat);
}

void CZaraRibbonPanelMenuBar::KillDelayedOpen()
{
    if (m_pPendingOpen != nullptr) {
        KillTimer(kTimerOpenSubMenu);
        m_pPendingOpen = nullptr;
    }
}

// Drops the three element pointers that timers would use later: pending open, pending close and
// auto-repeat. It has to run while the element still exists, because the last step asks it whether
// it is dropped down and closes its popup.
void CZaraRibbonPanelMenuBar::ForgetElement(CZaraBaseRibbonElement* pElement)
{
    if (pElement == nullptr)
        return;
    if (m_pPendingOpen == pElement)
        KillDelayedOpen();
    if (m_pPendingClose == pElement) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(kTimerCloseSubMenu);
        m_pPendingClose = nullptr;
    }
    if (m_pAutoRepeat == pElement) {
        if (GetSafeHwnd() != nullptr)
            KillTimer(kTimerAutoRepeat);
        m_pAutoRepeat = nullptr;
        m_rectAutoRepeat.SetRectEmpty();
    }
    if (pElement->IsDroppedDown())
        pElement->ClosePopup();
}

// Closes at once wherever the cursor is, unlike OnTimerClose, which spares an element under the
// pointer.
void CZaraRibbonPanelMenuBar::CloseDelayedSubMenu()
{
    if (GetSafeHwnd() != nullptr)
        KillTimer(kTimerCloseSubMenu);
    if (m_pPendingClose != nullptr) {
        m_pPendingClose->ClosePopup();
        m_pPendingClose = nullptr;
    }
}

void CZaraRibbonPanelMenuBar::RestoreDelayedSubMenu()
{
    if (m_pPendingClose == nullptr)
        return;
    CZaraBaseRibbonElement* pElement = m_pPendingClose;
    // The flag, pointer and timer are all cleared before the highlight below, which can lead back
    // into OnChangeHighlighted. That call must find no close pending.
    pElement->m_bClosePending = FALSE;
    m_pPendingClose = nullptr;
    if (GetSafeHwnd() != nullptr)
        KillTimer(kTimerCloseSubMenu);
    if (m_pPanel == nullptr || m_pCategory != nullptr)
        return;
    CZaraBaseRibbonElement* pOld = m_pPanel->GetHighlightedElement();
    // The top left corner serves as the hit point because PtInRect counts the left and top edges
    // as inside.
    if (!m_pPanel->Highlight(TRUE, pElement->GetRect().TopLeft()))
        return;
    CZaraBaseRibbonElement* pNew = m_pPanel->GetHighlightedElement();
    if (pOld != pNew && GetSafeHwnd() != nullptr) {
        if (pOld != nullptr)
            InvalidateRect(pOld->GetRect());
        if (pNew != nullptr)
            InvalidateRect(pNew->GetRect());
        UpdateWindow();
    }
}

void CZaraRibbonPanelMenuBar::OnChangeHighlighted(CZaraBaseRibbonElement* pElement)
{
    if (m_pPanel == nullptr || !m_pPanel->IsMenuMode() || GetSafeHwnd() == nullptr)
        return;
    // Restoring a sub-menu highlights its element again, and a highlight
    // may send a command or a notice that closes this popup (or the parent
    // one, and this one with it).
    CZaraAliveCheck alive(this);
    CZaraBaseRibbonElement* pOld = m_pPanel->GetDroppedDown();
    BOOL bChanged = FALSE;
    // A null element while a sub-menu is open is no change: the pointer has left the bar, possibly
    // for that very sub-menu, which must stay open.
    if (pOld == nullptr || pElement != nullptr) {
        bChanged = pElement != pOld;
        if (!bChanged) {
            // The same split button counts as left when its menu part is.
            auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pElement);
            bChanged = pButton != nullptr && !pButton->GetMenuRect().IsRectEmpty() && !pButton->IsMenuAreaHighlighted();
        }
    }
    if (bChanged) {
        if (pOld != nullptr) {
            const MSG* pMsg = GetCurrentMessage();
            // With keys or while customizing there is no pointer travel to wait for, so the old
            // sub-menu closes immediately.
            if (m_bCustomizeMode || (pMsg != nullptr && pMsg->message == WM_KEYDOWN)) {
                KillTimer(kTimerCloseSubMenu);
                m_pPendingClose = nullptr;
                pOld->ClosePopup();
                ReactivatePopup();
            } else {
                m_pPendingClose = pOld;
                pOld->m_bClosePending = TRUE;
                // The old sub-menu closes just before the new one opens: with a menu delay of 400
                // the timers are set to 399 and 400 milliseconds. A delay of 0 would give -1 and
                // is raised to 0.
                SetTimer(kTimerCloseSubMenu, std::max(0, GetMenuShowDelay() - 1), nullptr);
                pOld->Redraw();
            }
        }
        if (pElement != nullptr && pElement->HasMenu()) {
            KillDelayedOpen();
            m_pPendingOpen = pElement;
            // The hovered element is itself the one about to close, as when the pointer leaves the
            // menu part of a split button but stays on the button. Its sub-menu is kept instead of
            // being closed and reopened. An empty rectangle cannot be hit, so it counts as being
            // under the pointer.
            if (pElement == m_pPendingClose) {
                if (pElement->GetRect().IsRectEmpty() || IsCursorIn(pElement)) {
                    RestoreDelayedSubMenu();
                    if (alive.IsGone())
                        return;
                }
                m_pPendingOpen = nullptr;
            } else {
                SetTimer(kTimerOpenSubMenu, GetMenuShowDelay(), nullptr);
            }
        }
        // The pointer has moved into this sub-menu: the element of the
        // parent ribbon popup that opened it stays open.
        if (CZaraRibbonPanelMenuBar* pParentBar = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, GetParentMenuBar())) {
            if (pParentBar->m_pPendingClose != nullptr && pParentBar->GetSafeHwnd() != nullptr) {
                pParentBar->RestoreDelayedSubMenu();
                if (alive.IsGone())
                    return;
            }
        }
    } else if (pElement != nullptr && pElement == m_pPendingClose) {
        // The pointer came back to the element before the delay ran out, so the planned close is
        // called off and the sub-menu stays as it was.
        pElement->m_bClosePending = FALSE;
        m_pPendingClose = nullptr;
        KillTimer(kTimerCloseSubMenu);
    }
    if (bChanged || pElement == nullptr) {
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
        if (CZaraBaseRibbonElement* pOpener = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr)
            pOpener->ReservedHookH(this, pElement);
    }
}
