/*
 * Hosts one calendar child over the whole bar and hands a picked day on. Style bits are collected
 * first and applied to the calendar while the bar's window is being created, so they must be set
 * before that or changed through SetCalendarStyle. A pick inside a calendar button's popup goes to
 * that button and ends as its menu command. Elsewhere the pick updates the buttons of the same
 * command and reaches the owner as WM_COMMAND. The buttons are reached through a static table of
 * functions, so this code needs no knowledge of their class.
 */
#include "CZaraCalendarBar.h"

#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"

IMPLEMENT_SERIAL(CZaraCalendarBar, CZaraPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CZaraCalendarBar, CZaraPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const UINT kCalendarBarChildID = 1;
const UINT kCalendarBarSetMessageString = 0x0362;  // WM_SETMESSAGESTRING
const UINT kCalendarBarIdleMessage = 0xE001;       // AFX_IDS_IDLEMESSAGE

}  // namespace

// STYLE_DEFAULT is 27, which holds the week-number bit (27 & 2 = 2) but not the multiple-selection
// bit (27 & 4 = 0).
CZaraCalendarBar::CZaraCalendarBar()
    : m_nStatusCmdID(0), m_bNotify(TRUE), m_dwCalendarStyle(STYLE_DEFAULT), m_bBorder(FALSE)
{
    InitBar();
}

// With m_bNotify FALSE the bar keeps selection changes to itself; a picked day still goes through
// OnDatePicked.
CZaraCalendarBar::CZaraCalendarBar(const COleDateTime& date, UINT nStatusCmdID)
    : m_nStatusCmdID(nStatusCmdID), m_bNotify(FALSE), m_dwCalendarStyle(STYLE_DEFAULT), m_bBorder(FALSE)
{
    InitBar();
    m_wndCalendar.SetDate(date);
}

CZaraCalendarBar::CZaraCalendarBar(const CZaraCalendarBar& src, UINT nStatusCmdID, BOOL bMultipleSelection)
    : m_nStatusCmdID(nStatusCmdID), m_bNotify(TRUE), m_dwCalendarStyle(STYLE_DEFAULT), m_bBorder(FALSE)
{
    InitBar();
    // A source without a selected day leaves the copy on its own today.
    const COleDateTime date = src.m_wndCalendar.GetFirstSelectedDate();
    if ((DATE)date != 0.0)
        m_wndCalendar.SetDate(date);
    if (bMultipleSelection)
        m_dwCalendarStyle |= STYLE_MULTIPLE_SELECTION;
    else
        m_dwCalendarStyle &= ~STYLE_MULTIPLE_SELECTION;
}

CZaraCalendarBar::~CZaraCalendarBar() {}

void CZaraCalendarBar::InitBar()
{
    m_bLocked = TRUE;
    m_iButtonCapture = -1;
    CZaraToolBar::m_bShowTooltips = TRUE;
}

// The flag sets or clears the multiple-selection bit whatever it was before. A bar constructed
// with multiple selection must therefore pass TRUE here again, or the default argument turns it
// off. The bit has to be settled before the base call, because OnCreate reads it.
BOOL CZaraCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection)
{
    if (bMultipleSelection)
        m_dwCalendarStyle |= STYLE_MULTIPLE_SELECTION;
    else
        m_dwCalendarStyle &= ~STYLE_MULTIPLE_SELECTION;
    return CZaraToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CZaraCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle)
{
    m_wndCalendar.SetStretchedMode(TRUE);
    // Set before Create, since OnCreate reads it to give the calendar its WS_BORDER.
    m_bBorder = TRUE;
    if (!Create(pParentWnd, dwStyle | CBRS_ALIGN_TOP, nID, bMultipleSelection))
        return FALSE;
    // The frame comes from the calendar's own border, so the bar gives up its borders and gripper.
    SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    MoveWindow(rect, TRUE);
    // Selection messages and WM_COMMAND go to GetOwner, and the latter carries m_nStatusCmdID.
    // These two assignments make the parent receive a pick under the control's id.
    SetOwner(pParentWnd);
    m_nStatusCmdID = nID;
    SetDragMode(FALSE);
    GetBackgroundColorFromParent(pParentWnd);
    return TRUE;
}

// Selection mode and week numbers are set before the calendar's window is created. The window
// starts empty and gets its size from OnSize. Returning -1 makes creation of the whole bar fail.
int CZaraCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (m_bBorder ? WS_BORDER : 0);
    m_wndCalendar.SetMultipleSelection((m_dwCalendarStyle & STYLE_MULTIPLE_SELECTION) != 0, FALSE);
    m_wndCalendar.SetShowWeekNumbers((m_dwCalendarStyle & STYLE_WEEK_NUMBERS) != 0);
    if (!m_wndCalendar.Create(dwStyle, CRect(0, 0, 0, 0), this, kCalendarBarChildID))
        return -1;
    CWnd::SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

int CZaraCalendarBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // The calendar takes clicks as any window does, not as a menu.
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

void CZaraCalendarBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraToolBar::OnSize(nType, cx, cy);
    // The bar may be sized while the calendar has no window. The calendar stays at its position
    // and takes the full client size.
    if (m_wndCalendar.GetSafeHwnd() != nullptr)
        m_wndCalendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CZaraCalendarBar::OnDestroy() { CZaraPopupMenuBar::OnDestroy(); }

// Bits outside dwMask keep their value: from 27, style 4 with mask 4 gives 31. The default mask
// replaces them all. A result without the multiple-selection bit clears the selected days, with
// notification, before the mode is set.
void CZaraCalendarBar::SetCalendarStyle(DWORD dwStyle, DWORD dwMask)
{
    m_dwCalendarStyle = (m_dwCalendarStyle & ~dwMask) | (dwStyle & dwMask);
    if ((m_dwCalendarStyle & STYLE_MULTIPLE_SELECTION) == 0)
        m_wndCalendar.ClearSelection(TRUE, TRUE);
    m_wndCalendar.SetMultipleSelection((m_dwCalendarStyle & STYLE_MULTIPLE_SELECTION) != 0, FALSE);
    m_wndCalendar.SetShowWeekNumbers((m_dwCalendarStyle & STYLE_WEEK_NUMBERS) != 0);
    m_wndCalendar.RecalcLayout(TRUE);
}

CSize CZaraCalendarBar::CalcSize(BOOL)
{
    // A zero month size means that no layout has been done yet, so one is made without redrawing.
    if (m_wndCalendar.GetMonthSize() == CSize(0, 0))
        m_wndCalendar.RecalcLayout(FALSE);
    int nExtra = 0;
    CZaraButton& btnToday = m_wndCalendar.GetTodayButton();
    // Asked before the bar is shown, too: the calendar's setting, not the
    // button's visibility, tells whether the button takes room.
    if (m_wndCalendar.IsTodayButtonShown() && btnToday.GetSafeHwnd() != nullptr) {
        CRect rect;
        btnToday.GetClientRect(rect);
        // Ten pixels are added to the button's height. With a 150 pixel month, 5 pixel vertical
        // gaps and a 23 pixel button the bar's height is 150 + 10 + 33 = 193.
        nExtra = rect.Height() + 10;
    }
    const CSize sizeMonth = m_wndCalendar.GetMonthSize();
    return CSize(sizeMonth.cx + 2 * m_wndCalendar.GetGaps().cx, sizeMonth.cy + 2 * m_wndCalendar.GetGaps().cy + nExtra);
}

// The message carries the bar's own control id and window, not those of the calendar inside it.
void CZaraCalendarBar::OnSelectionChanged()
{
    CWnd* pOwner = GetOwner();
    if (m_bNotify && pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(ZARA_CALENDAR_ON_SELCHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)GetSafeHwnd());
}

ZaraCalendarMenuButtonTable CZaraCalendarBar::s_calendarMenuButtons;

// Returns null as well when the table has no test function; OnDatePicked then treats the bar as
// standing outside a button's popup.
CZaraToolbarMenuButton* CZaraCalendarBar::GetParentCalendarButton() const
{
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraPopupMenu, GetParent());
    if (pPopup == nullptr || s_calendarMenuButtons.pfnIsCalendarMenuButton == nullptr)
        return nullptr;
    CZaraToolbarMenuButton* pButton = pPopup->GetParentButton();
    return s_calendarMenuButtons.pfnIsCalendarMenuButton(pButton) ? pButton : nullptr;
}

BOOL CZaraCalendarBar::OnDatePicked(const COleDateTime& date)
{
    const ZaraCalendarMenuButtonTable& buttons = s_calendarMenuButtons;
    if (CZaraToolbarMenuButton* pButton = GetParentCalendarButton()) {
        // The date is stored before the command is sent, so a command handler that asks the button
        // finds the new day. Nothing of the bar is used once the menus have been closed.
        if (buttons.pfnSetSelectedDate != nullptr)
            buttons.pfnSetSelectedDate(pButton, date, TRUE);
        InvokeMenuCommand(pButton->m_nID, pButton);  // closes the menus, sends the command
        return TRUE;
    }
    if (buttons.pfnIsCalendarMenuButton != nullptr && buttons.pfnSetSelectedDate != nullptr) {
        CObList listButtons;
        CZaraToolBar::GetCommandButtons(m_nStatusCmdID, listButtons);
        for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraToolbarButton*>(listButtons.GetNext(pos));
            // Notification is off because this loop already visits the buttons of the command
            // itself.
            if (buttons.pfnIsCalendarMenuButton(pButton))
                buttons.pfnSetSelectedDate(pButton, date, FALSE);
        }
    }
    // The shared date is set before WM_COMMAND too, so the owner's handler can read it.
    if (buttons.pfnSetCommandDate != nullptr)
        buttons.pfnSetCommandDate(m_nStatusCmdID, date);
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(WM_COMMAND, (WPARAM)m_nStatusCmdID, 0);
    return TRUE;
}

// The argument is ignored: the text shown is that of the bar's own command, or the idle message
// when the id is -1.
void CZaraCalendarBar::ShowCommandMessageString(UINT)
{
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(kCalendarBarSetMessageString, m_nStatusCmdID == (UINT)-1 ? kCalendarBarIdleMessage : m_nStatusCmdID, 0);
}

// The notify flag and command id follow the toolbar's data as two DWORDs, and loading must read
// them in the same order. The style bits and the selected day are not stored here.
void CZaraCalendarBar::Serialize(CArchive& ar)
{
    CZaraToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (DWORD)m_bNotify << (DWORD)m_nStatusCmdID;
        return;
    }
    DWORD dwNotify = 0, dwCmd = 0;
    ar >> dwNotify >> dwCmd;
    m_bNotify = (BOOL)dwNotify;
    m_nStatusCmdID = (UINT)dwCmd;
    m_wndCalendar.RecalcLayout(TRUE);
}
