/*
 * Hosts a colour bar as the content of a popup menu. The constructor only passes its arguments to
 * the bar member; the bar's window is made while the popup's own window is being created, and a
 * failure there fails the popup too. Tearing the popup off leaves that member alone and builds a
 * separate bar from it.
 */
#include "CColorPopup.h"

#include "CZaraGlobalData.h"
#include "CZaraToolbarMenuButton.h"

#include <afxext.h>

IMPLEMENT_DYNAMIC(CColorPopup, CZaraPopupMenu)

namespace color_popup_impl {

const UINT kColorBarId = 1;

// WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM
// | CBRS_HIDE_INPLACE: the bar inside the popup and the torn-off bar.
const DWORD kColorBarStyle = 0x50402808;

}  // namespace color_popup_impl

BEGIN_MESSAGE_MAP(CColorPopup, CZaraPopupMenu)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                         LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                         const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                         int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID)
    : m_bEnabledInCustomizeMode(FALSE),
      m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nRowsDockHorz, nColDockVert, colorAutomatic, uiCommandID)
{
}

CColorPopup::~CColorPopup()
{
    // The member's destructor runs after this body, so its window is destroyed while the bar is
    // still a whole object.
    if (m_wndColorBar.GetSafeHwnd() != nullptr)
        m_wndColorBar.DestroyWindow();
}

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraToolBar::m_bCustomizeMode && !m_bEnabledInCustomizeMode)
        return -1;
    // Goes straight to the mini frame's handler, past CZaraPopupMenu, so making the bar,
    // activating and laying out are done below.
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    DWORD dwBarStyle = color_popup_impl::kColorBarStyle;
    CWnd* pParent = GetParent();
    // A mirrored popup keeps its bar visible whatever the animation; otherwise an animated one
    // starts hidden, 0x50402808 becoming 0x40402808.
    if (pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    else if (GetEffectiveAnimationType() != zara::AnimNone && !CZaraToolBar::m_bCustomizeMode)
        dwBarStyle &= ~WS_VISIBLE;  // the opening animation shows it

    if (!m_wndColorBar.Create(this, dwBarStyle | CBRS_TOOLTIPS | CBRS_FLYBY, color_popup_impl::kColorBarId))
        return -1;
    // With a null parent, CWnd::GetOwner falls back to the bar's own parent, this popup.
    m_wndColorBar.SetOwner(pParent);
    m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS);

    // A frame that refuses the popup closes it: creation fails, and Create
    // disposes of the popup.
    if (!ActivatePopupMenu(GetTopFrame(), this))
        return -1;
    RecalcLayout(TRUE);
    return 0;
}

// When the bar serves a grid cell, that cell is the parent item; without a link, a live grid
// window or a current cell, the base class decides. FromHandle may return a temporary object, so
// don't store the result.
CWnd* CColorPopup::GetParentItemRect(CRect& rect) const
{
    CZaraColorBarGridLink* pLink = m_wndColorBar.GetGridLink();
    if (pLink != nullptr) {
        const HWND hwndGrid = pLink->GetGridWindow();
        if (::IsWindow(hwndGrid) && pLink->GetCurrentCellRect(rect))
            return CWnd::FromHandle(hwndGrid);
    }
    return CZaraPopupMenu::GetParentItemRect(rect);
}

// Returns null unless the parent button passes the table's test, which may be unset. On success
// the caller receives a heap-allocated bar carrying the button's id.
CZaraControlBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName)
{
    CZaraToolbarMenuButton* pButton = GetParentButton();
    const ZaraColorMenuButtonTable& buttons = CZaraColorBar::s_colorMenuButtons;
    if (pButton == nullptr || buttons.pfnIsColorMenuButton == nullptr || !buttons.pfnIsColorMenuButton(pButton))
        return nullptr;
    auto* pBar = new CZaraColorBar(m_wndColorBar, pButton->m_nID);
    if (!pBar->Create(pWndMain, color_popup_impl::kColorBarStyle, uiID, nullptr, 0, 0, 0)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}
