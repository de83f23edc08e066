/*
 * Runs a toolbar that holds a tab window and takes its size from it. Create leads to OnCreate,
 * which builds the tab window; AddTab moves a bar into it and calls AdjustParentLayout, which fits
 * the tab window to its largest page and passes the change on to the frame. CalcFixedLayout reads
 * the tab window's current rectangle, so the resize has to come first. The tab window pointer is
 * null before OnCreate and again once OnNcDestroy starts, and the layout methods check for that.
 */
#include "CZaraTabbedToolbar.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraTabWnd.h"
#include "ZaraTabMessages.h"

namespace {
const UINT kTabWndId = 101;
}  // namespace

IMPLEMENT_SERIAL(CZaraTabbedToolbar, CZaraToolBar, VERSIONABLE_SCHEMA | 2)

BEGIN_MESSAGE_MAP(CZaraTabbedToolbar, CZaraToolBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
ON_REGISTERED_MESSAGE(ZARA_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CZaraTabbedToolbar::CZaraTabbedToolbar() : m_pTabWnd(nullptr)
{
    // No remembered size until the tabs give one.
    m_rectStored.SetRectEmpty();
}

CZaraTabbedToolbar::~CZaraTabbedToolbar()
{
    // Already null when OnNcDestroy has run, and then the delete does nothing.
    delete m_pTabWnd;
}

BOOL CZaraTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwControlBarStyle)
{
    if (dwControlBarStyle & 0x1)
        dwStyle |= CBRS_GRIPPER;
    SetBarAlignment(m_dwBarStyle);
    AfxEndDeferRegisterClass(AFX_WNDCONTROLBAR_REG);
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROTabbedToolBar");
    return CZaraControlBar::CreateEx(0, strClass, dwStyle & ~static_cast<DWORD>(0x5500), CRect(0, 0, 0, 0),
                                     pParentWnd, nID, dwControlBarStyle);
}

int CZaraTabbedToolbar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Default() goes straight to the window procedure and bypasses the base class's OnCreate,
    // which is why this method adds the bar to m_lstAllToolbars itself.
    if (Default() == -1)
        return -1;
    m_pTabWnd = new CZaraTabWnd;
    if (!m_pTabWnd->Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this,
                           kTabWndId, CZaraTabWnd::LOCATION_TOP, FALSE)) {
        // Returning -1 makes window creation fail and destroys the bar's window, so the pointer is
        // reset to keep OnNcDestroy from deleting the object again.
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
        return -1;
    }
    // The bars outlive their tabs, the strip always shows, the bars go in
    // as they are and the tabs stay in the order they were added.
    m_pTabWnd->SetDestroyWindowsOnRemoval(FALSE);
    m_pTabWnd->HideSingleTab(FALSE);
    m_pTabWnd->EnableWrapDetachableWnd(FALSE);
    m_pTabWnd->EnableTabSwap(FALSE);
    m_lstAllToolbars.AddTail(this);
    return 0;
}

void CZaraTabbedToolbar::OnNcDestroy()
{
    CZaraTabWnd* pTabWnd = m_pTabWnd;
    // The pointer is taken out first because the base call may end in the deletion of this object;
    // after it only the local copy is used.
    m_pTabWnd = nullptr;
    CZaraControlBar::OnNcDestroy();
    delete pTabWnd;
}

LRESULT CZaraTabbedToolbar::OnChangeActiveTab(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

BOOL CZaraTabbedToolbar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable)
{
    if (m_pTabWnd == nullptr || pNewBar == nullptr)
        return FALSE;
    pNewBar->SetParent(m_pTabWnd);
    // The tab window becomes the parent, but the frame becomes the owner, so messages the bar
    // sends to its owner still reach the frame.
    pNewBar->SetOwner(GetParentFrameWindow(this));
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    if (auto* pControlBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pNewBar))
        pControlBar->SetBarStyle(pControlBar->GetBarStyle() & ~CBRS_GRIPPER);
    m_pTabWnd->AddTab(pNewBar, strLabel, static_cast<UINT>(-1), bDetachable);
    // The bar was added without a position, so its tab is taken to be the last: index 2 of three
    // tabs.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    m_pTabWnd->ShowTab(iTab, bVisible);
    AdjustParentLayout();
    return TRUE;
}

void CZaraTabbedToolbar::AdjustParentLayout()
{
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr) {
        const CSize sizeMax = m_pTabWnd->GetMaxWindowSize();
        const int nBorder = m_pTabWnd->GetTabBorderSize();
        // For a largest page of 200 x 30, a border of 1 and tabs 20 high, this gives 202 x 54.
        const CSize sizeNew(sizeMax.cx + 2 * nBorder, m_pTabWnd->GetTabsHeight() + sizeMax.cy + 2 + 2 * nBorder);
        CRect rectOld;
        // Read before the resize, since StretchBar below needs the difference between new and old
        // width.
        m_pTabWnd->GetWindowRect(rectOld);
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, sizeNew.cx, sizeNew.cy, SWP_NOACTIVATE | SWP_NOZORDER);
        m_pTabWnd->RecalcLayout();

        HDWP hdwp = nullptr;
        StretchBar(sizeNew.cx - rectOld.Width(), hdwp);
        UpdateWindowRect();
        // The frame's layout, which an application may override, can take
        // the bar with it; callers take their own check on the bar.
        CZaraAliveCheck alive(this);
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, GetParentMiniFrame(TRUE)))
            pMiniFrame->SizeToContent();
        else if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(this)))
            pFrame->RecalcLayout(TRUE);
        if (alive.IsGone())
            return;
    }
    CZaraToolBar::AdjustParentLayout();
}

CSize CZaraTabbedToolbar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    CRect rectTabs;
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->GetWindowRect(rectTabs);
    CRect rectInside;
    CalcInsideRect(rectInside, TRUE);
    // An empty rectangle inset by the bar's borders has a negative size, so subtracting it adds
    // the borders. With 2 on each side its width is -4, and tabs 202 wide give 206.
    return CSize(rectTabs.Width() - rectInside.Width(), rectTabs.Height() - rectInside.Height());
}
