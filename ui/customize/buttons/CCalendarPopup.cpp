/*
 * Hosts a calendar bar in a popup window. Creation makes the frame, then the bar inside it, then
 * activates the popup on its top frame and lays it out; a failure in one of the first three steps
 * returns -1, which makes the window's creation fail. Tearing off builds a new bar from the
 * popup's own and ties it to the parent button's command.
 */
#include "CCalendarPopup.h"

#include "CZaraCalendarMenuButton.h"
#include "CZaraToolBar.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CCalendarPopup, CZaraPopupMenu)

namespace {

const UINT kCalendarBarId = 1;
// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
// | CBRS_HIDE_INPLACE: the bar inside the popup and the torn-off bar.
const DWORD kCalendarBarStyle = 0x50402808;
// The popup's calendar: no week numbers, single selection.
const DWORD kPopupCalendarStyle = 0x18;

}  // namespace

BEGIN_MESSAGE_MAP(CCalendarPopup, CZaraPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID)
    : m_bEnabledInCustomizeMode(FALSE), m_wndCalendarBar(date, uiCommandID)
{
}

// The windows go here, the calendar before the bar that holds it, while the member objects behind
// them still exist.
CCalendarPopup::~CCalendarPopup()
{
    if (m_wndCalendarBar.GetCalendar().GetSafeHwnd() != nullptr)
        m_wndCalendarBar.GetCalendar().DestroyWindow();
    if (m_wndCalendarBar.GetSafeHwnd() != nullptr)
        m_wndCalendarBar.DestroyWindow();
}

BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL /*bLocked*/, BOOL bOwnMessage)
{
    return CZaraPopupMenu::Create(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

int CCalendarPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraToolBar::m_bCustomizeMode && !m_bEnabledInCustomizeMode)
        return -1;
    // Calls the mini frame's handler directly, so the popup menu's own creation handler is
    // bypassed.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    DWORD dwBarStyle = kCalendarBarStyle;
    if (GetEffectiveAnimationType() != zara::AnimNone && !CZaraToolBar::m_bCustomizeMode)
        dwBarStyle &= ~WS_VISIBLE;  // the opening animation shows it

    m_wndCalendarBar.SetCalendarStyle(kPopupCalendarStyle, (DWORD)-1);
    if (!m_wndCalendarBar.Create(this, dwBarStyle | CBRS_TOOLTIPS | CBRS_FLYBY, kCalendarBarId))
        return -1;
    // The bar's commands go to the popup's parent, not to the popup.
    m_wndCalendarBar.SetOwner(GetParent());
    m_wndCalendarBar.SetBarStyle(m_wndCalendarBar.GetBarStyle() | CBRS_TOOLTIPS);

    // A frame that refuses the popup closes it: creation fails, and Create
    // disposes of the popup.
    if (!ActivatePopupMenu(GetTopFrame(), this))
        return -1;
    RecalcLayout(TRUE);
    return 0;
}

CZaraControlBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    // The torn-off bar takes its command ID from the button, so without a calendar menu button as
    // parent nothing is torn off.
    auto* pButton = DYNAMIC_DOWNCAST(CZaraCalendarMenuButton, GetParentButton());
    if (pButton == nullptr)
        return nullptr;
    auto* pBar = new CZaraCalendarBar(m_wndCalendarBar, pButton->m_nID, FALSE);
    if (!pBar->Create(pWndMain, kCalendarBarStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}
