// Tearing a popup menu off: the caption strip at its top, dragging it off,
// and the floating toolbar that takes the menu's place.

#include "CZaraPopupMenu.h"

#include "CZaraAliveCheck.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraToolbarMenuButton.h"
#include "TearOffManager.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarsResource.h"

namespace {

const UINT_PTR kTearOffToolId = 1;

// The bar's style while the frame holds it (docking on every side comes
// afterwards).
const DWORD kTearOffBarStyle = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM |
                               CBRS_HIDE_INPLACE;

}  // namespace

// Only a menu opened from a button marked as tear-off has the caption, and customise mode takes it
// away.
BOOL CZaraPopupMenu::HasTearOffCaption() const
{
    return m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() && !CZaraToolBar::m_bCustomizeMode;
}

// The first call creates the tip and loads its text; later calls only move its active area to the
// caption's current place. A maximum width of -1 means that no limit is applied.
void CZaraPopupMenu::UpdateTearOffToolTip()
{
    if (CZaraToolBar::m_bCustomizeMode)
        return;
    if (m_wndToolTip.GetSafeHwnd() != nullptr) {
        m_wndToolTip.SetToolRect(this, kTearOffToolId, m_rectTearOffCaption);
        return;
    }
    if (!m_wndToolTip.Create(this, TTS_ALWAYSTIP))
        return;
    m_wndToolTip.Activate(TRUE);
    if (g_globalData.m_nMaxToolTipWidth != -1)
        m_wndToolTip.SetMaxTipWidth(g_globalData.m_nMaxToolTipWidth);
    CString strTip;
    strTip.LoadString(IDS_ZARA_TEAROFF_TIP);
    m_wndToolTip.AddTool(this, strTip, m_rectTearOffCaption, kTearOffToolId);
}

BOOL CZaraPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint pt;
    s_pfnGetCursorPos(&pt);
    ScreenToClient(&pt);
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(pt)) {
        static const HCURSOR s_hSizeAll = ::LoadCursor(nullptr, IDC_SIZEALL);
        ::SetCursor(s_hSizeAll);
        return TRUE;
    }
    return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CZaraPopupMenu::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!CZaraToolBar::m_bCustomizeMode && !m_rectTearOffCaption.IsRectEmpty() &&
        m_rectTearOffCaption.PtInRect(point)) {
        // The press only arms the drag. With the mouse captured, moves outside the popup still
        // arrive, and TrackTearOffMove needs exactly those to notice that the cursor has left the
        // caption.
        m_bTearOffActive = TRUE;
        InvalidateRect(m_rectTearOffCaption);
        m_bTearOffTracking = TRUE;
        SetCapture();
        return;
    }
    CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CZaraPopupMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The button came up with the drag still armed, so nothing is torn off: capture and highlight
    // are simply undone.
    if (m_bTearOffTracking) {
        m_bTearOffTracking = FALSE;
        ReleaseCapture();
        m_bTearOffActive = FALSE;
        InvalidateRect(m_rectTearOffCaption);
    }
    CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

// Returns TRUE while a drag is armed, even if the cursor is still on the caption. Capture and flag
// are given up before TearOff, which may close this popup, so no member is read after it.
BOOL CZaraPopupMenu::TrackTearOffMove(CPoint point)
{
    if (!m_bTearOffTracking)
        return FALSE;
    if (!m_rectTearOffCaption.PtInRect(point)) {
        ReleaseCapture();
        m_bTearOffTracking = FALSE;
        TearOff(point);
    }
    return TRUE;
}

// Puts a floating bar at the cursor and hands the popup to that bar's mini frame. point comes in
// client coordinates and is turned into screen ones. FALSE does not mean that nothing happened:
// the bar may already be floating when a later check ends the call.
BOOL CZaraPopupMenu::TearOff(CPoint point)
{
    if (m_pParentBtn == nullptr || m_pParentBtn->GetTearOffBarID() == 0)
        return FALSE;
    const UINT uiID = m_pParentBtn->GetTearOffBarID();
    ClientToScreen(&point);

    // Only the library's frames keep torn-off bars.
    CFrameWnd* pFrame = GetTopFrame();
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(pFrame);
    if (pSite == nullptr)
        return FALSE;
    CZaraDockManager* pDockManager = pSite->GetDockManager();
    CZaraBaseControlBar* pExisting =
        pDockManager != nullptr ? pDockManager->FindBarByID(uiID, TRUE) : nullptr;

    CZaraControlBar* pBar = nullptr;
    if (pExisting != nullptr) {
        // Torn off before: that bar comes to the cursor.
        pExisting->ShowControlBar(TRUE, FALSE, TRUE);
        CRect rect;
        pExisting->GetWindowRect(rect);
        // Moves the bar's top left corner to the cursor and keeps its size. A bar at
        // (300,200)-(500,260) with the cursor at (50,80) goes to (50,80)-(250,140).
        rect.OffsetRect(point - rect.TopLeft());
        if (!pExisting->IsFloating())
            pExisting->FloatControlBar(rect, 3, TRUE);
        else
            pExisting->MoveWindow(rect);
        pBar = DYNAMIC_DOWNCAST(CZaraControlBar, pExisting);
    } else {
        CString strName = m_pParentBtn->m_strText;
        // The ampersand marks a shortcut letter in menu text and would show up as a character in
        // the bar's title.
        strName.Remove(L'&');
        pBar = DYNAMIC_DOWNCAST(CZaraControlBar, CreateTearOffBar(pFrame, uiID, strName));
        if (pBar == nullptr)
            return FALSE;
        pSite->AddTearOffBar(pBar);
    }
    if (pBar == nullptr)
        return FALSE;

    // The frame's hook may close this menu; the bar it lets float stays.
    CZaraAliveCheck alive(this);
    auto pfnOnTearOffMenu = zara::ToolbarFrames().pfnOnTearOffMenu;
    if (pfnOnTearOffMenu != nullptr && !pfnOnTearOffMenu(pFrame, this, pBar)) {
        pSite->RemoveTearOffBar(pBar);
        pBar->DestroyWindow();
        delete pBar;
        return FALSE;
    }

    // The frame's layout, which an application may override, may close
    // the bar torn off as well as this menu: nothing of either is read then.
    CZaraAliveCheck barAlive(pBar);
    if (CZaraToolBar* pToolBar = DYNAMIC_DOWNCAST(CZaraToolBar, pBar)) {
        // The commands are updated before the size is taken, so the floating rectangle fits the
        // buttons in their current state.
        pToolBar->OnUpdateCmdUI(pFrame, TRUE);
        const CSize size = pToolBar->CalcSize(FALSE);
        pBar->FloatControlBar(CRect(point, size), 3, TRUE);
        if (barAlive.IsGone())
            return FALSE;
    }
    pBar->AdjustParentLayout();
    if (barAlive.IsGone())
        return FALSE;
    pFrame->RecalcLayout();
    if (barAlive.IsGone())
        return FALSE;

    auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pBar->GetParentMiniFrame());
    // The popup is passed on as this, so it must still exist, and a bar that did not end up in a
    // mini frame has nothing to take it over.
    if (pMiniFrame == nullptr || alive.IsGone())
        return FALSE;
    return pMiniFrame->TearOffMenu(this);
}

namespace {

// Buttons without an image would otherwise have nothing to show in the bar, so they switch to
// their text. Those with an image are left as they are.
void ShowTextWithoutImage(CZaraToolbarButton& button)
{
    if (button.GetCountingImage() >= 0)
        return;
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
}

}  // namespace

// Builds the bar from the menu handle, not from the popup's rows, so without a handle there is no
// bar. The new bar is passed to the caller, and TearOff then registers it with the dock site.
CZaraControlBar* CZaraPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    if (m_hMenu == nullptr)
        return nullptr;
    auto* pBar = new CZaraToolBar;
    if (!pBar->Create(pWndMain, kTearOffBarStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);

    const int nCount = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiCmd = ::GetMenuItemID(m_hMenu, i);
        CString strText;
        // Called without a buffer, GetMenuStringW returns the text's length; the second call needs
        // one character more for the terminating null.
        const int nLength = ::GetMenuStringW(m_hMenu, i, nullptr, 0, MF_BYPOSITION);
        if (nLength > 0) {
            ::GetMenuStringW(m_hMenu, i, strText.GetBuffer(nLength + 1), nLength + 1, MF_BYPOSITION);
            strText.ReleaseBuffer();
        }
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu. A
        // separator at the very end is left out, since no button would follow it.
        if (uiCmd == 0) {
            if (i < nCount - 1)
                pBar->InsertSeparator();
        } else if (uiCmd == (UINT)-1) {
            // The sub-menu's tear-off id is looked up with the full text, before the part from the
            // tab on is cut away for the button's caption.
            const UINT uiTearOffID = g_pTearOffMenuManager != nullptr ? TearOffManager::GetMenuID(strText) : 0;
            const int iTab = strText.Find(L'\t');
            if (iTab >= 0)
                strText = strText.Left(iTab);
            CZaraToolbarMenuButton button((UINT)-1, ::GetSubMenu(m_hMenu, i), -1, strText);
            ShowTextWithoutImage(button);
            button.SetTearOffBarID(uiTearOffID);
            pBar->InsertButtonCopy(button);
        } else if (!CZaraToolBar::IsSystemCommand(uiCmd)) {
            // A command with an image in the command-image map keeps it.
            CZaraToolbarButton button(uiCmd, -1, strText);
            ShowTextWithoutImage(button);
            pBar->InsertButtonCopy(button);
        }
    }

    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    // The length is given in pixels, from the number of columns the palette needs. Ten buttons in
    // 2 rows give 10 / 2 + 1 = 6 columns, times the column width.
    if (m_pParentBtn != nullptr && m_pParentBtn->m_bMenuPaletteMode && m_pParentBtn->m_nPaletteRows > 0)
        pBar->CalcSizeForLength((pBar->GetCount() / m_pParentBtn->m_nPaletteRows + 1) * pBar->GetColumnWidth(),
                                FALSE);
    return pBar;
}

namespace zara {

// Both output arguments are written only on success. The rectangle is in the client coordinates of
// pParentBar, so a caller that needs screen positions has to convert it.
BOOL PopupParentButton(CWnd* pPopup, CWnd*& pParentBar, CRect& rectButton)
{
    auto* pMenu = DYNAMIC_DOWNCAST(CZaraPopupMenu, pPopup);
    CZaraToolbarMenuButton* pButton = pMenu != nullptr ? pMenu->GetParentButton() : nullptr;
    if (pButton == nullptr || pButton->GetParentWnd() == nullptr)
        return FALSE;
    pParentBar = pButton->GetParentWnd();
    rectButton = pButton->m_rect;
    return TRUE;
}

}  // namespace zara
