// What the button does once laid out: mouse and key tips, its popup menu
// and the MDI window list, and what it gives for accessibility, copies,
// lists and searches.

#include "CZaraRibbonButton.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraFrameImpl.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCheckBox.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonSeparator.h"

#include <memory>

// ---- mouse

void CZaraRibbonButton::OnLButtonDown(CPoint point)
{
    // Handling the press in the base class can destroy this button, so the check is taken before
    // that call. Once it reports the button gone, no member may be read.
    CZaraAliveCheck alive(Lifeline());
    CZaraBaseRibbonElement::OnLButtonDown(point);
    if (alive.IsGone())
        return;  // another element's closed popup took the frame
    // Noted on each press that gets this far, before the early returns below, so a press on the
    // command part also clears what an earlier press on the menu part left. A button without a
    // menu rectangle gives FALSE.
    m_bMenuAreaPressed = !m_rectMenu.IsRectEmpty() && m_rectMenu.PtInRect(point);
    if (!HasMenu() || GetMenuPanelFlag())
        return;  // popup menus open sub-menus on hover
    // In a split button a press outside the menu part opens nothing here and is left to
    // OnLButtonUp. An empty m_rectMenu means the whole button opens the menu.
    if (!m_rectMenu.IsRectEmpty() && !m_rectMenu.PtInRect(point))
        return;
    // Being disabled does not always block the menu. With a separate command part and
    // m_bIsDefaultCommand off, the menu still opens while the command itself stays out of reach.
    if (IsDisabled() && (m_bIsDefaultCommand || m_rectCommand.IsRectEmpty()))
        return;
    OnShowPopupMenu();
}

// Turns a release into a click. On the bar the button must have been pressed first. In a popup
// menu a highlighted row accepts a release that was pressed elsewhere, so a drag from the opening
// button can end on it.
void CZaraRibbonButton::OnLButtonUp(CPoint point)
{
    const BOOL bInPopup = GetMenuPanelFlag() && !m_bIsBackstageViewMode;
    if (!IsPressed() && !bInPopup)
        return;
    if (IsDisabled() || !IsHighlighted())
        return;
    // With a separate command part only a release inside it counts. Without one the whole button
    // does.
    if (!IsDroppedDown()) {
        if (!m_rectCommand.IsRectEmpty() && !m_rectCommand.PtInRect(point))
            return;
        OnClick(point);
    } else if (bInPopup && !m_rectCommand.IsRectEmpty() && m_rectCommand.PtInRect(point)) {
        // A row whose sub-menu is already open can still run its own command, but only from its
        // command part. A release elsewhere on the row leaves the sub-menu open and does nothing.
        OnClick(point);
    }
}

void CZaraRibbonButton::OnMouseMove(CPoint point)
{
    CZaraBaseRibbonElement::OnMouseMove(point);
    // Only a button with a pin, or one with both a menu and a command of its own, has two parts to
    // highlight separately. The others are done after the base call.
    if (!HasPin() && !(HasMenu() && IsCommandId(m_nID)))
        return;
    const BOOL bMenu = m_rectMenu.PtInRect(point);
    const BOOL bCommand = m_rectCommand.PtInRect(point);
    // Mouse moves come in streams, so the button redraws and tells its menu only when the pointer
    // crosses from one part to another.
    if (bMenu == m_bIsMenuHighlighted && bCommand == m_bIsCommandHighlighted)
        return;
    m_bIsMenuHighlighted = bMenu;
    m_bIsCommandHighlighted = bCommand;
    Redraw();
    if (m_pParentMenu != nullptr)
        m_pParentMenu->OnChangeHighlighted(this);
}

void CZaraRibbonButton::OnClick(CPoint point)
{
    if (GetMenuPanelFlag() && HasMenu() && m_rectCommand.IsRectEmpty())
        return;  // the sub-menu opens on hover
    // Inside a popup the menu bar receives the click and decides what follows. Elsewhere the
    // button sends its command itself. Either path may run application code, so nothing is touched
    // afterwards.
    if (m_pParentMenu != nullptr)
        m_pParentMenu->OnClickElement(this);
    else
        NotifyCommand(FALSE);
}

// ---- keyboard

BOOL CZaraRibbonButton::OnKey(BOOL bIsMenuKey)
{
    if (IsDisabled())
        return FALSE;
    // A button without a place in the layout has no point to click or hang a menu from, so the
    // base class handles the key.
    if (m_rect.IsRectEmpty())
        return CZaraBaseRibbonElement::OnKey(bIsMenuKey);
    // In the backstage view a button with sub-items is selected in its panel and opens no popup.
    // The key counts as handled even if no panel is found.
    if (m_bIsBackstageViewMode && m_arSubItems.GetSize() > 0) {
        if (CZaraRibbonPanel* pPanel = GetParentPanel())
            pPanel->OnSelectElement(this);
        return TRUE;
    }
    // Separate menu keys split the two actions: with m_strMenuKeys set, the plain key runs the
    // command and the menu key opens the menu. With none set, either value of bIsMenuKey opens the
    // menu of a button that has one.
    if (!HasMenu() || (!bIsMenuKey && !m_strMenuKeys.IsEmpty())) {
        CZaraRibbonBar* pBar = GetParentRibbonBar();
        // The frame gets the focus before the command runs, so the command does not start with the
        // focus still on the ribbon.
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            if (CFrameWnd* pFrame = pBar->GetTopLevelFrame())
                pFrame->SetFocus();
        }
        OnClick(m_rect.TopLeft());
        return TRUE;
    }
    if (IsDroppedDown())
        return TRUE;
    // The bar's key tips give way to the menu; the keyboard stays on the
    // button when the menu closes.
    if (CZaraRibbonBar* pBar = GetParentRibbonBar())
        pBar->HideKeyTips();
    if (CZaraRibbonPanel* pPanel = GetParentPanel(); pPanel != nullptr && !pPanel->SetFocused(this))
        return TRUE;  // a notice or a handed-on text took the popup, this button or the one left
    // The window hosting the button is watched across the call, because OnShowPopupMenu can send
    // messages that close it. m_pPopupMenu below may be read only if that window is still there.
    CZaraAliveCheck hostAlive(GetAccParentWnd());
    OnShowPopupMenu();
    if (hostAlive.IsGone())
        return TRUE;  // the popup holding this button went, and the button with it
    // OnShowPopupMenu can return without opening anything, hence the test. The Home key puts the
    // selection on the first item, so the arrow keys have a place to start from.
    if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd()))
        m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    // A menu of sub-items shows key tips of its own.
    return m_hMenu != nullptr && m_arSubItems.GetSize() == 0;
}

CRect CZaraRibbonButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu)
{
    // Starts from a default place and lets the cases below move it. An empty rectangle means no
    // key tip, either because the tip has no size or because the button is not laid out.
    const CSize size = GetKeyTipSize(pDC);
    if (size == CSize(0, 0) || m_rect.IsRectEmpty())
        return CRect(0, 0, 0, 0);
    const int w = size.cx;
    const int h = size.cy;
    // For a button at (100,10)-(160,32) and a tip of 16 by 14, the command tip starts at x = 110
    // and the menu tip at x = 152, centred on the right edge. Both start at y = 25, half below the
    // button.
    int x = bIsMenu ? m_rect.right - w / 2 : m_rect.left + 10;
    int y = m_rect.bottom - h / 2;
    const CPoint ptCentre = m_rect.CenterPoint();

    CRect rectPanel(0, 0, 0, 0);
    // Inside a panel the default height comes from the panel's content, so the tips of
    // neighbouring buttons line up along its bottom edge. rectPanel stays empty for the excluded
    // buttons, which also switches off the row test further down.
    if (!GetMenuPanelFlag() && !IsDefaultPanelButton() && !(m_bQuickAccessMode && m_bToolbarMode)) {
        if (CZaraRibbonPanel* pPanel = GetParentPanel()) {
            rectPanel = pPanel->GetContentRect();
            if (!rectPanel.IsRectEmpty())
                y = rectPanel.bottom - h / 2;
        }
    }

    if (m_bIsBackstageViewMode) {
        if (m_arSubItems.GetSize() > 0) {
            y = m_rect.top - 1;
            // This puts the tip's right edge exactly at the left margin, so it does not cover the
            // text.
            x = m_rect.left + m_szMargin.cx - w;
        } else {
            y = ptCentre.y - h;
            x = m_rect.left + m_szMargin.cx + w / 2;
        }
    } else if (IsDefaultPanelButton() && !m_bQuickAccessMode && !m_bToolbarMode) {
        y = m_rect.bottom;
        x = ptCentre.x - w / 2;
    } else if (IsMainButton()) {
        x = ptCentre.x - w / 2;
        y = ptCentre.y - h / 2;
    } else if (m_bIsLargeImage || m_bToolbarMode) {
        // With the text beside the image, only the command tip moves to the image's end and both
        // tips stay within the button. With the text below, the command tip is centred while the
        // menu tip keeps the right edge.
        if (m_bTextBesideLargeImage) {
            if (!bIsMenu)
                x = m_rect.left + GetImageSize(kLargeImage).cx - w + 4;
            y = m_rect.bottom - h - 4;
        } else if (!bIsMenu) {
            x = ptCentre.x - w / 2;
        }
    } else if (GetMenuPanelFlag()) {
        y = ptCentre.y;
    } else {
        if (m_bQuickAccessMode) {
            x = ptCentre.x - w / 2;
            y = ptCentre.y;
        }
        // Small buttons are placed by row. With panel content from 0 to 66 and a tip 14 high, the
        // middle is 33: a button at 22-44 contains it and gets y = 26, one at 0-22 gets -7, and
        // one at 44-66 keeps 59 from the panel's bottom.
        if (!rectPanel.IsRectEmpty()) {
            const int nMiddle = rectPanel.CenterPoint().y;
            if (nMiddle > m_rect.top && nMiddle < m_rect.bottom)
                y = ptCentre.y - h / 2;  // the middle row
            else if (m_rect.top < nMiddle)
                y = m_rect.top - h / 2;  // the top row
        }
    }
    if (m_bIsBarLevel)
        y += 2;
    return CRect(x, y, x + w, y + h);
}

// ---- popup menu

void CZaraRibbonButton::OnShowPopupMenu()
{
    // Opens one of three things, in this order of preference: the popup dialog, the plain menu in
    // m_hMenu when there are no sub-items, or a panel menu built from the sub-items. The button
    // records a menu as dropped down only after its window was created.
    CWnd* pWndHost = GetAccParentWnd();
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pWndHost == nullptr || pWndHost->GetSafeHwnd() == nullptr || pBar == nullptr ||
        pBar->GetSafeHwnd() == nullptr)
        return;
    // The application, told that a menu opens, may close the popup that
    // hosts this button, and this button with it.
    const HWND hwndHost = pWndHost->GetSafeHwnd();
    // Only the saved handle is tested after this call. pWndHost and the button may both be deleted
    // by then, and reading either would touch freed memory.
    CZaraBaseRibbonElement::OnShowPopupMenu();
    if (!::IsWindow(hwndHost))
        return;
    if (m_pPopupDlgClass != nullptr) {
        OpenPopupDlg(pWndHost);
        return;
    }

    const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The menu belongs to the frame around the bar, or failing that to the bar's owner. Without
    // either window no menu opens.
    CWnd* pWndOwner = pBar->GetParentFrame();
    if (pWndOwner == nullptr || pWndOwner->GetSafeHwnd() == nullptr)
        pWndOwner = pBar->CWnd::GetOwner();
    if (pWndOwner == nullptr)
        return;

    if (m_arSubItems.GetSize() == 0) {
        if (m_hMenu == nullptr)
            return;
        // Closing another popup may take the one hosting this button along.
        CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
        // A popup already open is closed first, unless it is the parent of the window hosting this
        // button, since closing that one would remove the button. SendMessage returns after the
        // close was handled, so the test that follows sees its result.
        if (pActive != nullptr && pActive->GetSafeHwnd() != ::GetParent(hwndHost)) {
            pActive->SendMessage(WM_CLOSE);
            if (!::IsWindow(hwndHost))
                return;
        }
        auto* pPopup = new CZaraPopupMenu;
        pPopup->m_bAutoDestroy = FALSE;  // the button keeps its menu
        const BOOL bRightAlign = m_bRightAlignMenu && !bRTL;
        pPopup->SetRightAlign(bRightAlign);
        pPopup->SetParentRibbonElement(this);

        CRect rect = m_rect;
        pWndHost->ClientToScreen(&rect);
        // The menu hangs from the button's bottom edge, at the right corner for right alignment or
        // a right-to-left layout and otherwise at the left.
        const int x = bRightAlign || bRTL ? rect.right : rect.left;
        if (!pPopup->Create(pWndOwner, x, rect.bottom, m_hMenu, FALSE, TRUE))
            return;  // a popup that failed disposes of itself
        SetDroppedDown(pPopup);
        return;
    }
    if (m_bIsWindowsMenu) {
        // The list is rebuilt at each opening, so it shows the windows and titles of that moment.
        FillWindowList();
    } else {
        // A menu whose items are all hidden would open empty, so it is not opened.
        BOOL bAnyShown = FALSE;
        for (INT_PTR i = 0; i < m_arSubItems.GetSize() && !bAnyShown; ++i)
            bAnyShown = !m_arSubItems[i]->IsHidden();
        if (!bAnyShown)
            return;
    }

    auto* pPopup = new CZaraRibbonPanelMenu(pBar, m_arSubItems, FALSE);
    pPopup->SetParentRibbonElement(this);
    CZaraRibbonPanelMenuBar& menuBar = pPopup->GetRibbonBar();
    menuBar.m_bButtonMenuMode = TRUE;
    // The image column needs agreement from all: a single sub-item without the menu item style
    // turns it off for the whole menu.
    BOOL bImageColumn = AllowsMenuItemsStyle();
    for (INT_PTR i = 0; i < m_arSubItems.GetSize() && bImageColumn; ++i)
        bImageColumn = m_arSubItems[i]->m_bIsMenuItemStyle;
    if (m_pOriginal != nullptr && m_pOriginal->GetParentPanel() != nullptr &&
        m_pOriginal->GetParentPanel()->IsMainPanel())
        bImageColumn = FALSE;
    menuBar.m_bImageColumn = bImageColumn;

    CRect rect = m_rect;
    pWndHost->ClientToScreen(&rect);
    const BOOL bRightAlign = m_bRightAlignMenu && !bRTL;
    int x = bRightAlign || bRTL ? rect.right : rect.left;
    int y = rect.bottom;
    // The position is settled in steps, each overriding the last: below the button, then beside
    // the row for a sub-menu, then at the panel's anchor rectangle if it supplies one. That last
    // case also fixes the menu's size and drops the image column.
    if (GetMenuPanelFlag()) {
        // A sub-menu cascades beside its row; buttons of other popups
        // drop their menus below as on the bar.
        x = bRTL ? rect.left : rect.right;
        y = rect.top;
    }
    CZaraRibbonPanel* pParentPanel = GetParentPanel();
    CRect rectAnchor;
    if (pParentPanel != nullptr && pParentPanel->GetMenuAnchorRect(rectAnchor)) {
        x = bRTL ? rectAnchor.right : rectAnchor.left;
        y = rectAnchor.top;
        menuBar.SetPreferredSize(rectAnchor.Width(), rectAnchor.Height());
        menuBar.m_bImageColumn = FALSE;
    }
    pPopup->SetRightAlign(bRightAlign && m_bPrivateSubItems);
    if (!pPopup->Create(pWndOwner, x, y, nullptr, FALSE, TRUE))
        return;  // a popup that failed disposes of itself
    SetDroppedDown(pPopup);
}

// ---- the MDI window list

void CZaraRibbonButton::FillWindowList()
{
    // The entries of the previous fill sit at the end of m_arSubItems, so removing from the end
    // keeps the application's own items in front. The array size is tested too, in case fewer
    // items are left than were counted.
    for (; m_nWindowsMenuItems > 0 && m_arSubItems.GetSize() > 0; --m_nWindowsMenuItems) {
        const INT_PTR nLast = m_arSubItems.GetSize() - 1;
        delete m_arSubItems[nLast];
        m_arSubItems.RemoveAt(nLast);
    }
    m_nWindowsMenuItems = 0;

    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pBar->GetTopLevelFrame());
    if (pFrame == nullptr)
        return;
    if (pFrame->m_clientArea.m_bAllowTearOff) {
        // Children torn off live in further frames: every frame lists its own.
        const CList<CFrameWnd*, CFrameWnd*>& frames = CZaraFrameImpl::GetFrameList();
        // GetNext moves pos on before the frame is used. FALSE from AddFrameWindowsToList means
        // the list is full, and the remaining frames are not visited.
        for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;) {
            auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, frames.GetNext(pos));
            if (pMDIFrame != nullptr && pMDIFrame->GetSafeHwnd() != nullptr && !AddFrameWindowsToList(pMDIFrame))
                break;
        }
    } else {
        AddFrameWindowsToList(pFrame);
    }
    // The application's windows dialog follows a full list, or every list
    // when the frame asks for it.
    if (pFrame->m_nWindowsDialogCmd != 0 && (m_nWindowsMenuItems >= 9 || pFrame->m_bWindowsDialogAlways)) {
        auto* pItem = new CZaraRibbonButton(pFrame->m_nWindowsDialogCmd, pFrame->m_strWindowsDialogText);
        pItem->SetDefaultMenuLook();
        pItem->SetParentRibbonBar(m_pRibbonBar);
        // Generated items are deleted at the next fill. The mark keeps CreateQATCopy from making
        // one the origin of a toolbar copy, which would then point at a deleted item.
        pItem->m_bIsGenerated = TRUE;
        AddSubItem(pItem);
        ++m_nWindowsMenuItems;
    }
}

BOOL CZaraRibbonButton::AddFrameWindowsToList(CFrameWnd* pFrame)
{
    // Returns FALSE only when the list is full. A frame without an MDI client window adds nothing
    // and gives TRUE, so the caller goes on to the next frame.
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    if (pMDIFrame == nullptr || pMDIFrame->m_hWndMDIClient == nullptr)
        return TRUE;
    // A tear-off frame being re-activated, or a frame that switched the
    // lookup off, is not asked for its active child.
    auto* pZaraFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame);
    const BOOL bLookUp = CZaraFrameImpl::GetTearOffMDIFrame() == nullptr &&
                         (pZaraFrame == nullptr || !pZaraFrame->m_bNoActiveChildLookup);
    // Without the lookup this is null. No child handle equals null, so no entry of this frame gets
    // a check mark.
    const HWND hwndActive =
        bLookUp ? (HWND)::SendMessage(pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0) : nullptr;
    // The children are walked in Z order, so the topmost window comes first and gets the lowest
    // number.
    for (HWND hwnd = ::GetWindow(pMDIFrame->m_hWndMDIClient, GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // FromHandlePermanent gives null for a window that has no permanent object, so foreign or
        // system windows among the children drop out here.
        auto* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
        if (pChild == nullptr || !pChild->CanShowOnWindowList())
            continue;
        // The separator waits for the first window that is really listed, so an empty list leaves
        // no stray line. It counts as 1, and the running count is also the next label number:
        // after three windows it stands at 4. A second frame goes on from there without another
        // separator.
        if (m_nWindowsMenuItems == 0) {
            const INT_PTR nCount = m_arSubItems.GetSize();
            if (nCount == 0 || !m_arSubItems[nCount - 1]->IsSeparator()) {
                auto* pSeparator = new CZaraRibbonSeparator(TRUE);
                pSeparator->SetDefaultMenuLook();
                AddSubItem(pSeparator);
            }
            m_nWindowsMenuItems = 1;
        }
        CString strTitle;
        CWnd::FromHandle(hwnd)->GetWindowText(strTitle);
        CString strLabel;
        // The ampersand makes the digit the access key, as in "&1 Report".
        strLabel.Format(L"&%d %s", m_nWindowsMenuItems, (LPCTSTR)strTitle);
        auto* pItem = new CZaraRibbonButton(kWindowListCommand, strLabel);
        pItem->SetDefaultMenuLook();
        pItem->SetParentRibbonBar(m_pRibbonBar);
        pItem->SetData((DWORD_PTR)hwnd);
        pItem->m_nCheck = hwnd == hwndActive ? 1 : 0;
        pItem->m_bIsGenerated = TRUE;
        AddSubItem(pItem);
        // Nine is the last number with a single digit for its key. The count stays at 9 here, so a
        // further call would not start a tenth label.
        if (m_nWindowsMenuItems == 9)
            return FALSE;  // the list is full
        ++m_nWindowsMenuItems;
    }
    return TRUE;
}

// ---- accessibility

BOOL CZaraRibbonButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    if (!CZaraBaseRibbonElement::FillAccessibleData(pParent, data))
        return FALSE;
    if (!HasMenu())
        return TRUE;
    data.m_nRole = ROLE_SYSTEM_BUTTONDROPDOWN;
    // While the pointer is on the command part, the button is described without popup state or an
    // Open action, since a click there runs the command. The role stays that of a drop-down
    // button.
    if (!IsCommandAreaHighlighted())
        FillPopupState(data);
    return TRUE;
}

void CZaraRibbonButton::FillPopupState(CZaraAccessibilityData& data) const
{
    // The flags are added to those the base class set. The action names what the next click would
    // do: Open while the menu is closed and Close while it is down.
    data.m_dwState |= STATE_SYSTEM_HASPOPUP;
    data.m_strDefaultAction = L"Open";
    if (IsDroppedDown()) {
        data.m_dwState |= STATE_SYSTEM_PRESSED;
        data.m_strDefaultAction = L"Close";
    }
}

// ---- copies

void CZaraRibbonButton::ReleaseResources()
{
    // A menu handle shared with another button is only forgotten, and one that this button owns is
    // destroyed. Handle and flag are cleared together, so a second call cannot destroy the menu
    // again.
    if (m_bAutodestroyMenu && m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    m_bAutodestroyMenu = FALSE;
    DestroyOwnedIcons();
    RemoveAllSubItems();
}

// Makes this button a copy with its own sub-items but with borrowed menu and icon handles.
// Whatever it held is released first, because the assignments overwrite the only handles and flags
// by which it could be freed.
void CZaraRibbonButton::CopyFrom(const CZaraBaseRibbonElement& s)
{
    ReleaseResources();
    CZaraBaseRibbonElement::CopyFrom(s);
    const CZaraRibbonButton* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonButton, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    const CZaraRibbonButton& src = *pSrc;
    m_nSmallImageIndex = src.m_nSmallImageIndex;
    m_nLargeImageIndex = src.m_nLargeImageIndex;
    // A search result shows the image but needs neither the menu nor the sub-items, so the copy
    // ends here.
    if (m_bIsSearchResult)
        return;
    m_hMenu = src.m_hMenu;
    // The source keeps the menu handle, and with it the duty to destroy it. The copy must not use
    // the handle after that. The icons below are shared in the same way.
    m_bAutodestroyMenu = FALSE;
    m_bRightAlignMenu = src.m_bRightAlignMenu;
    m_bIsDefaultCommand = src.m_bIsDefaultCommand;
    m_szMargin = src.m_szMargin;
    m_hIcon = src.m_hIcon;
    m_hIconSmall = src.m_hIconSmall;
    m_bAutoDestroyIcon = FALSE;
    m_bAlphaBlendIcon = src.m_bAlphaBlendIcon;
    m_bSmallIconMode = src.m_bSmallIconMode;
    m_nExtraValue = src.m_nExtraValue;
    m_bPrivateSubItems = src.m_bPrivateSubItems;
    m_bIsWindowsMenu = src.m_bIsWindowsMenu;
    // Copied together with the items it counts, so a window list filled later in the copy first
    // removes the entries taken over from the source.
    m_nWindowsMenuItems = src.m_nWindowsMenuItems;
    for (INT_PTR i = 0; i < src.m_arSubItems.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSrcItem = src.m_arSubItems[i];
        // Each sub-item is created anew by its runtime class, so derived types survive the copy. A
        // class that does not support dynamic creation gives null and is left out.
        CZaraBaseRibbonElement* pItem =
            DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, pSrcItem->GetRuntimeClass()->CreateObject());
        if (pItem == nullptr)
            continue;
        pItem->CopyFrom(*pSrcItem);
        m_arSubItems.Add(pItem);
    }
    m_nWrapIndex = src.m_nWrapIndex;
    m_arWordIndexes.Copy(src.m_arWordIndexes);
    m_nListStyle = src.m_nListStyle;
    m_pPopupDlgClass = src.m_pPopupDlgClass;
    m_nPopupDlgResID = src.m_nPopupDlgResID;
    m_nPopupDlgValue = src.m_nPopupDlgValue;
    m_bPopupDlgRightAlign = src.m_bPopupDlgRightAlign;
    m_nButtonReserved = src.m_nButtonReserved;
    m_bSingleLineLargeText = src.m_bSingleLineLargeText;
    m_bWhiteImages = src.m_bWhiteImages;
}

// Images already set here win: the source's indexes are taken only if both are still -1 after the
// base copy. With 3 and -1 here and 5 and 6 in the source, the button keeps 3 and -1.
void CZaraRibbonButton::CopyBaseFrom(const CZaraBaseRibbonElement& s)
{
    DestroyOwnedIcons();
    CZaraBaseRibbonElement::CopyBaseFrom(s);
    const CZaraRibbonButton* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonButton, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc != nullptr && m_nSmallImageIndex == -1 && m_nLargeImageIndex == -1) {
        m_nSmallImageIndex = pSrc->m_nSmallImageIndex;
        m_nLargeImageIndex = pSrc->m_nLargeImageIndex;
    }
}

CZaraBaseRibbonElement* CZaraRibbonButton::CreateQATCopy()
{
    // Check boxes and radio buttons show their glyph on the toolbar too.
    if (m_nListStyle == 0)
        return CZaraBaseRibbonElement::CreateQATCopy();
    // List style 1 becomes a check box and 2 a radio button. Any other non-zero style has no
    // toolbar form, so the caller must be ready for null.
    CZaraRibbonButton* pCopy = nullptr;
    if (m_nListStyle == 1)
        pCopy = new CZaraRibbonCheckBox;
    else if (m_nListStyle == 2)
        pCopy = new CZaraRibbonRadioButton;
    else
        return nullptr;
    pCopy->CopyFrom(*this);
    // A copy of a copy points at the first original, so origins never form a chain here. A
    // generated item gives no origin, as it may be deleted while the copy lives on.
    pCopy->SetOrigin(m_pOriginal != nullptr ? m_pOriginal : (m_bIsGenerated ? nullptr : this));
    pCopy->m_bQuickAccessMode = TRUE;
    return pCopy;
}

CZaraBaseRibbonElement* CZaraRibbonButton::CreateCustomCopy()
{
    CZaraBaseRibbonElement* pCopy = CZaraBaseRibbonElement::CreateCustomCopy();
    // The bar may keep the copies' icons as the originals have them.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // The copy may be of another class, or missing, and is then returned unchanged. Without a bar
    // to ask, small icons are used.
    if (CZaraRibbonButton* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, pCopy))
        pButton->m_bSmallIconMode = pBar == nullptr || pBar->IsCustomCopySmallIcon();
    return pCopy;
}

// ---- lists and searches

int CZaraRibbonButton::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    // The result is the index from the last element that was added. Sub-items with ID 0 are passed
    // over together with whatever they hold.
    int nIndex = CZaraBaseRibbonElement::AddToListBox(pWndListBox, bDeep);
    if (!bDeep || m_bPrivateSubItems)
        return nIndex;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        if (m_arSubItems[i]->GetID() != 0)
            nIndex = m_arSubItems[i]->AddToListBox(pWndListBox, TRUE);
    }
    return nIndex;
}

CZaraGridRow* CZaraRibbonButton::AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow)
{
    CZaraGridRow* pRow = CZaraBaseRibbonElement::AddToGrid(pGrid, pParentRow);
    if (m_bPrivateSubItems || pRow == nullptr)
        return pRow;
    // Under a parent row the sub-items go beneath this button's own row. Without one they are
    // added at the top level beside it, so the row needs no group behaviour.
    const BOOL bGroup = m_arSubItems.GetSize() > 0 && pParentRow != nullptr;
    if (bGroup)
        pRow->AllowSubItems();
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        const UINT nID = m_arSubItems[i]->GetID();
        // Both ends of the range are excluded: 0xE13F gets no row, while 0xE140 does.
        if (nID == 0 || (nID >= 0xE130 && nID <= 0xE13F))
            continue;
        m_arSubItems[i]->AddToGrid(pGrid, pParentRow != nullptr ? pRow : nullptr);
    }
    if (bGroup)
        pRow->Expand(FALSE);
    return pRow;
}

BOOL CZaraRibbonButton::QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements,
                                      int nMaxResults, BOOL bDescription, BOOL bAll)
{
    // A button with a popup dialog is never a result, even when its own text matches.
    if (m_pPopupDlgClass != nullptr)
        return FALSE;
    // The growth of the array tells whether the button itself matched. If it did, the sub-items
    // are not searched, which keeps it from being listed twice.
    const INT_PTR nBefore = arElements.GetSize();
    const BOOL bResult = CZaraBaseRibbonElement::QueryElements(arWords, arElements, nMaxResults, bDescription, bAll);
    if (arElements.GetSize() > nBefore)
        return bResult;
    for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) {
        // Matches among the sub-items go to a scratch array and are dropped. The button is added
        // once in their place, and TRUE tells the caller that the result limit is reached.
        CZaraRibbonElementArray scratch;
        m_arSubItems[i]->QueryElements(arWords, scratch, nMaxResults, bDescription, bAll);
        if (scratch.GetSize() > 0) {
            arElements.Add(this);
            return arElements.GetSize() >= nMaxResults;
        }
    }
    return FALSE;
}
