/*
 * Hosts a calculator as the bar of a popup menu and can copy it into a free-standing bar. OnCreate
 * makes the frame, then the embedded calculator as its child, and only then activates the popup
 * and lays it out; a failure at any of these steps fails the creation. CreateTearOffBar leaves the
 * popup's calculator as it is and hands the caller a new one carrying over its values, display
 * text and key lists.
 */
#include "CZaraCalculatorPopup.h"

#include "CZaraToolBar.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CZaraCalculatorPopup, CZaraPopupMenu)

namespace {

const UINT kCalculatorId = 1;
// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
// | CBRS_HIDE_INPLACE: the calculator inside the popup and torn off.
const DWORD kCalculatorStyle = 0x50402808;

}  // namespace

BEGIN_MESSAGE_MAP(CZaraCalculatorPopup, CZaraPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CZaraCalculatorPopup::CZaraCalculatorPopup(double dblValue, UINT uiStatusCmdId, CZaraEdit* pEdit)
    : m_wndCalculator(dblValue, uiStatusCmdId, pEdit)
{
}

CZaraCalculatorPopup::~CZaraCalculatorPopup()
{
    // The window goes while the member object is still whole, before its own destructor runs.
    if (m_wndCalculator.GetSafeHwnd() != nullptr)
        m_wndCalculator.DestroyWindow();
}

int CZaraCalculatorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Calls CMiniFrameWnd directly, so no creation handler of CZaraPopupMenu runs.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    DWORD dwStyle = kCalculatorStyle | CBRS_TOOLTIPS | CBRS_FLYBY;
    if (GetEffectiveAnimationType() != zara::AnimNone && !CZaraToolBar::m_bCustomizeMode)
        dwStyle &= ~WS_VISIBLE;  // the opening animation shows it
    if (!m_wndCalculator.Create(this, dwStyle, kCalculatorId))
        return -1;
    m_wndCalculator.SetOwner(pParent);
    m_wndCalculator.SetBarStyle(m_wndCalculator.GetBarStyle() | CBRS_TOOLTIPS);

    // A frame that refuses the popup closes it: creation fails, and Create
    // disposes of the popup.
    if (!ActivatePopupMenu(GetTopFrame(), this))
        return -1;
    RecalcLayout(TRUE);
    return 0;
}

CZaraControlBar* CZaraCalculatorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    auto* pBar = new CZaraCalculator;
    if (!pBar->Create(pWndMain, kCalculatorStyle, uiID)) {
        delete pBar;
        return nullptr;
    }
    const CZaraCalculator& src = m_wndCalculator;
    pBar->m_uiStatusCmdId = src.GetDlgCtrlID();
    pBar->SetValue(src.m_dblValue);
    pBar->SetExtraCommands(src.m_lstExtraCommands);
    pBar->SetUserCommands(src.m_lstUserCommands);
    pBar->m_dblSecondValue = src.m_dblSecondValue;
    pBar->m_dblMemory = src.m_dblMemory;
    pBar->m_strDisplay = src.m_strDisplay;
    // Comes after Create and both command lists: keys are built only while the bar has a window,
    // and from those lists.
    pBar->RebuildButtons();
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(0);
    return pBar;
}
