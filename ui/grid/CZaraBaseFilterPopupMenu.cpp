/*
 * Hosts a value list as a child window inside a popup menu, below the menu items. Creation makes
 * the list, then reserves its height as a side strip and its width as the menu bar's minimum
 * width. Each layout fits the list into the client area left by the items, gutter, shadow and
 * gripper. While the user drags the popup's edge, strip and minimum width follow the drag before
 * the base class handles the new size. The choice is a flag plus a list of checked strings.
 */
#include "CZaraBaseFilterPopupMenu.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBar.h"
#include "ZaraGridResource.h"

#include <algorithm>

namespace base_filter_popup_impl {

const int kStripBottom = 3;

}  // namespace base_filter_popup_impl

IMPLEMENT_DYNAMIC(CZaraBaseFilterPopupMenu, CZaraPopupMenu)

BEGIN_MESSAGE_MAP(CZaraBaseFilterPopupMenu, CZaraPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CZaraBaseFilterPopupMenu::CZaraBaseFilterPopupMenu(UINT nCommand, const CStringList& lstValues)
    : m_wndDlg(this, nCommand, lstValues)
{
    // Nothing is reserved yet: the list's height is known only once OnCreate has made it.
    m_nSideStripSize = 0;
    m_nSideStripLocation = base_filter_popup_impl::kStripBottom;
    m_bSideStripOverGutter = FALSE;
}

CZaraBaseFilterPopupMenu::~CZaraBaseFilterPopupMenu() = default;

int CZaraBaseFilterPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPopupMenu::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndDlg.Create(IDD_ZARA_GRID_FILTER_LIST, this))
        return -1;
    m_wndDlg.SetFont(&g_globalData.m_fontRegular, TRUE);
    m_wndDlg.ShowWindow(SW_SHOWNOACTIVATE);

    CRect rectDlg;
    m_wndDlg.GetWindowRect(rectDlg);
    CRect rectPopup;
    GetWindowRect(rectPopup);
    const int nGutter = m_wndFilterBar.GetGutterWidth();
    // A list 200 wide beside a gutter of 25 gives a minimum of 225, so the items never leave the
    // list less than its own width.
    m_wndFilterBar.m_nMinWidth = rectDlg.Width() + nGutter;
    SetSideStrip(rectDlg.Height(), base_filter_popup_impl::kStripBottom);
    EnableResize(CSize(std::max<int>(rectPopup.Width(), rectDlg.Width() + nGutter),
                       rectPopup.Height() + rectDlg.Height() - 9));
    RecalcLayout();
    return 0;
}

void CZaraBaseFilterPopupMenu::RecalcLayout(BOOL bNotify)
{
    CZaraPopupMenu::RecalcLayout(bNotify);
    // A layout can come before the list exists; only the base part applies then.
    if (m_wndDlg.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    const int nGap = GetMenuGap();
    rect.DeflateRect(nGap, nGap);
    const int nShadow = CZaraToolBar::m_bCustomizeMode ? 0 : m_iShadowSize;
    // In a mirrored window client x grows from right to left, so the shadow on the right of the
    // screen lies at the client's left.
    const BOOL bRtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (bRtl)
        rect.left += nShadow;
    else
        rect.right -= nShadow;
    rect.bottom -= nShadow;
    // Below the items, clear of the gripper.
    if (m_wndFilterBar.GetSafeHwnd() != nullptr) {
        CRect rectBar;
        m_wndFilterBar.GetWindowRect(rectBar);
        ScreenToClient(rectBar);
        rect.top = std::max(rect.top, rectBar.bottom);
    }
    // Right of the gutter, as creation reserved it, with or without items.
    const BOOL bItems = GetMenuItemCount() > 0;
    rect.left += m_wndFilterBar.GetGutterWidth();
    if (!m_rectResize.IsRectEmpty()) {
        if (m_bResizeTop)
            rect.top = std::max(rect.top, m_rectResize.bottom);
        else
            rect.bottom = std::min(rect.bottom, m_rectResize.top);
    }
    // A popup too small for its items makes the remaining width or height negative; the list then
    // gets zero.
    m_wndDlg.SetWindowPos(nullptr, rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height()),
                          SWP_NOACTIVATE | SWP_NOZORDER);
    m_wndDlg.SetNoMenuItems(!bItems);
}

void CZaraBaseFilterPopupMenu::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    // A resize by the user: the list takes the change.
    if (m_bIsResizeTracking && (lpwndpos->flags & SWP_NOSIZE) == 0) {
        CRect rectWindow;
        GetWindowRect(rectWindow);
        // The window still has its old size here: a drag from 300 to 340 high adds 40 to the
        // strip.
        m_nSideStripSize += lpwndpos->cy - rectWindow.Height();
        m_wndFilterBar.m_nMinWidth += lpwndpos->cx - rectWindow.Width();
    }
    CZaraPopupMenu::OnWindowPosChanging(lpwndpos);
}

void CZaraBaseFilterPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Only a plain Tab enters the list; Shift+Tab goes to the base class.
    if (nChar == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000) == 0 && m_wndDlg.GetSafeHwnd() != nullptr) {
        m_wndFilterBar.CancelHighlight();
        m_wndDlg.SetFocus();
        return;
    }
    CZaraPopupMenu::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZaraBaseFilterPopupMenu::OnDestroy()
{
    if (m_wndDlg.GetSafeHwnd() != nullptr)
        m_wndDlg.DestroyWindow();
    CZaraPopupMenu::OnDestroy();
}

void CZaraBaseFilterPopupMenu::SetAllSelected(BOOL bAll)
{
    m_bAllSelected = bAll;
    // Emptied for either flag, so call this before AddCheckedValue, not after.
    m_lstChecked.RemoveAll();
}

BOOL CZaraBaseFilterPopupMenu::IsValueChecked(const CString& strValue) const
{
    // A linear search for the exact string, case included.
    return m_lstChecked.Find(strValue) != nullptr;
}

void CZaraBaseFilterPopupMenu::AddCheckedValue(const CString& strValue) { m_lstChecked.AddTail(strValue); }

void CZaraBaseFilterPopupMenu::SendCommand(CWnd* pTarget, UINT nCommand)
{
    // Posted, so the target handles the command after the current handler has returned.
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->PostMessage(WM_COMMAND, nCommand, 0);
}

CWnd* CZaraBaseFilterPopupMenu::GetCommandTarget() const
{
    if (m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr)
        return m_pMessageWnd;
    return GetOwner();
}
