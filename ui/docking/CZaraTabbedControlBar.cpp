/*
 * Hosts docking panes as the pages of one tab window, which is created along with the bar, and
 * sets that window up from the class-wide style, colour and location settings. Each bar enters its
 * handle in a shared list on creation and takes it out on destruction; ResetTabbedPanes walks that
 * list to apply changed settings to bars that already exist. Closing, floating and detaching add
 * their own conditions here and leave the rest to the base class.
 */
#include "CZaraTabbedControlBar.h"

#include "CZaraAliveCheck.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingLookTable.h"
#include "ZaraDockingMessages.h"

#include <afxext.h>

// VERSIONABLE_SCHEMA lets Serialize see the schema number of stored data, so MFC does not reject
// an archive just because it was written with another one.
IMPLEMENT_SERIAL(CZaraTabbedControlBar, CZaraBaseTabbedBar, VERSIONABLE_SCHEMA | 2)

int CZaraTabbedControlBar::s_nTabStyle = 0;
BOOL CZaraTabbedControlBar::s_bAutoColors = FALSE;
BOOL CZaraTabbedControlBar::s_bTabsOnTop = FALSE;
CArray<COLORREF, COLORREF> CZaraTabbedControlBar::s_arAutoColors;
// The class of the tab window to create. It must be CZaraTabWnd or derive from it, as OnCreate
// fails for anything else.
CRuntimeClass* CZaraTabbedControlBar::s_pTabWndRTC = RUNTIME_CLASS(CZaraTabWnd);
// Holds window handles and not object pointers, so an entry can be checked with IsWindow before
// use.
CList<HWND, HWND> CZaraTabbedControlBar::s_lstTabbedBars(10);

BEGIN_MESSAGE_MAP(CZaraTabbedControlBar, CZaraBaseTabbedBar)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace tabbed_control_bar_impl {

const UINT kTabWndID = 101;
const int kDefaultTabBorder = 2;

int LookTabBorderSize()
{
    const int nSize = CZaraVisualManager::GetInstance()->GetDockingTabsBorderSize(TRUE);
    // A look answers -1 when it has no size of its own, which gives 2; an answer of 0 is kept as
    // 0.
    return nSize == -1 ? kDefaultTabBorder : nSize;
}

}  // namespace tabbed_control_bar_impl

CZaraTabbedControlBar::CZaraTabbedControlBar(BOOL bAutoDestroy) : CZaraBaseTabbedBar(bAutoDestroy) {}

CZaraTabbedControlBar::~CZaraTabbedControlBar() {}

int CZaraTabbedControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraBaseTabbedBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CObject* pObject = s_pTabWndRTC != nullptr ? s_pTabWndRTC->CreateObject() : nullptr;
    CZaraTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, pObject);
    if (pTabWnd == nullptr) {
        // The object may exist but be of the wrong class, so it is deleted through its base
        // pointer; deleting null does nothing.
        delete pObject;
        return -1;
    }
    const CRect rect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy);
    if (!pTabWnd->Create(s_nTabStyle, rect, this, tabbed_control_bar_impl::kTabWndID,
                         s_bTabsOnTop ? CZaraTabWnd::LOCATION_TOP : CZaraTabWnd::LOCATION_BOTTOM, FALSE)) {
        delete pTabWnd;
        return -1;
    }
    // Stored once its window exists, so a failed creation leaves no pointer to the deleted object.
    m_pTabWnd = pTabWnd;
    pTabWnd->EnableActivateOnRightButton(TRUE);
    if (s_bAutoColors) {
        pTabWnd->EnableAutoColor(TRUE);
        pTabWnd->SetAutoColors(s_arAutoColors);
    }
    // The pages are docking panes that can live on elsewhere after being floated or detached, so
    // removing a tab must not destroy its window.
    pTabWnd->SetDestroyWindowsOnRemoval(FALSE);
    pTabWnd->HideSingleTab(TRUE);
    pTabWnd->SetTabBorderSize(tabbed_control_bar_impl::LookTabBorderSize(), FALSE);
    pTabWnd->SetUpperCaseLabels(CZaraVisualManager::GetInstance()->GetDockingTabsFlag());
    pTabWnd->EnableWrapDetachableWnd(TRUE);
    s_lstTabbedBars.AddTail(GetSafeHwnd());
    return 0;
}

void CZaraTabbedControlBar::OnDestroy()
{
    // Done before the base class, while the window handle is still there to be found in the list.
    if (POSITION pos = s_lstTabbedBars.Find(GetSafeHwnd()))
        s_lstTabbedBars.RemoveAt(pos);
    CZaraBaseTabbedBar::OnDestroy();
}

void CZaraTabbedControlBar::ResetTabbedPanes()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    for (POSITION pos = s_lstTabbedBars.GetHeadPosition(); pos != nullptr;) {
        const HWND hWnd = s_lstTabbedBars.GetNext(pos);
        // FromHandlePermanent gives null for a handle without a lasting MFC object and makes no
        // temporary one, so a stale entry is passed over.
        CZaraTabbedControlBar* pBar = DYNAMIC_DOWNCAST(CZaraTabbedControlBar, CWnd::FromHandlePermanent(hWnd));
        CZaraTabWnd* pTabWnd = pBar != nullptr ? DYNAMIC_DOWNCAST(CZaraTabWnd, pBar->GetTabWindow()) : nullptr;
        if (!::IsWindow(hWnd) || pTabWnd == nullptr)
            continue;
        pTabWnd->SetTabBorderSize(tabbed_control_bar_impl::LookTabBorderSize(), FALSE);
        pTabWnd->SetFrame3D(pLook->GetDockingTabsFrameMode());
        pTabWnd->SetUpperCaseLabels(pLook->GetDockingTabsFlag());
        pTabWnd->SetTabStyle(s_nTabStyle, FALSE);
        pTabWnd->RecalcLayout();
        pTabWnd->EnableAutoColor(s_bAutoColors);
        if (s_bAutoColors) {
            pTabWnd->SetAutoColors(s_arAutoColors);
        } else {
            // An empty array replaces the colours set earlier.
            const CArray<COLORREF, COLORREF> arNone;
            pTabWnd->SetAutoColors(arNone);
        }
    }
}

void CZaraTabbedControlBar::OnPressCloseButton()
{
    if (m_pTabWnd == nullptr)
        return;
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    // Floating, the bar still belongs to its dock site's frame, which need
    // not be the frame that owns the mini frame.
    // Its answer may close the bar too: then nothing more of it.
    CWnd* pFrame = GetParentFrameWindow(this);
    CZaraAliveCheck alive(this);
    // The frame is asked first, with the active pane in lParam; a nonzero answer means it has
    // handled the press, and no tab is hidden here.
    if (pFrame != nullptr && pFrame->IsFrameWnd() &&
        (pFrame->SendMessage(ZARA_ON_PRESS_CLOSE_BUTTON, 0, reinterpret_cast<LPARAM>(pActive)) != 0 ||
         alive.IsGone()))
        return;
    if (m_pTabWnd->GetVisibleTabsNum() == 1)
        CZaraBaseTabbedBar::OnPressCloseButton();
    m_pTabWnd->ShowTab(m_pTabWnd->GetActiveTab(), FALSE, TRUE, FALSE);
}

// Fills one of the two rectangles, in screen coordinates, and leaves the other empty. Without a
// tab window both stay empty.
void CZaraTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_pTabWnd->GetTabsRect(rect);
    m_pTabWnd->ClientToScreen(rect);
    if (IsTabLocationBottom())
        rectTabAreaBottom = rect;
    else
        rectTabAreaTop = rect;
}

BOOL CZaraTabbedControlBar::IsTabLocationBottom() const
{
    const CZaraTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraTabWnd, m_pTabWnd);
    // A missing tab window, or one of another class, counts as having its tabs at the bottom.
    return pTabWnd == nullptr || pTabWnd->GetLocation() == CZaraTabWnd::LOCATION_BOTTOM;
}

BOOL CZaraTabbedControlBar::FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide)
{
    // A lone tab is not floated out of its bar; at least two are needed.
    if (GetTabsNum() < 2)
        return FALSE;
    return CZaraBaseTabbedBar::FloatTab(pBar, nTabNum, nMethod, bHide);
}

BOOL CZaraTabbedControlBar::DetachControlBar(CWnd* pBar, BOOL bHide)
{
    if (GetTabsNum() == 0)
        return FALSE;
    return CZaraBaseTabbedBar::DetachControlBar(pBar, bHide);
}

// ---------------------------------------------------------------------------
// What the looks read of tabbed docking panes

namespace tabbed_control_bar_registration {

// Runs while the program's static objects are set up and gives the look table a way to read the
// current tab style. The function reads s_nTabStyle on each call, so later changes are seen.
const bool s_bRegistered = [] {
    zara::DockingLookTable().pfnTabbedBarTabsStyle = [] { return CZaraTabbedControlBar::s_nTabStyle; };
    return true;
}();

}  // namespace tabbed_control_bar_registration
