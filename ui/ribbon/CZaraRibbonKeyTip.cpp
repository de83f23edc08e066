/*
 * Shows an element's key in a small popup window of its own. Show takes the rectangle from the
 * element in the parent window's client coordinates, converts it to the screen, shifts it into the
 * work area and then creates or moves the window. OnPaint hands the drawing back to the element,
 * in the font used for measuring. The element pointer is used without a check, so the element must
 * outlive its key tip.
 */
#include "CZaraRibbonKeyTip.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalData.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraVisualManager.h"

BEGIN_MESSAGE_MAP(CZaraRibbonKeyTip, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CZaraRibbonKeyTip::CZaraRibbonKeyTip(CZaraBaseRibbonElement* pElement, BOOL bIsMenu)
    : m_pElement(pElement), m_rectScreen(0, 0, 0, 0), m_bIsMenu(bIsMenu)
{
}

CZaraRibbonKeyTip::~CZaraRibbonKeyTip() = default;

HFONT CZaraRibbonKeyTip::GetKeyTipFont() const
{
    // The handle is borrowed from the bar or the global data: select it, never delete it. A bar
    // that answers WM_GETFONT with null leads to the shared regular font.
    CZaraRibbonBar* pBar = m_pElement->GetParentRibbonBar();
    HFONT hFont = nullptr;
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
    return hFont != nullptr ? hFont : (HFONT)g_globalData.m_fontRegular.GetSafeHandle();
}

BOOL CZaraRibbonKeyTip::Show(BOOL bRepos)
{
    if (GetSafeHwnd() != nullptr && !bRepos) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return TRUE;
    }
    CWnd* pWndParent = m_pElement->GetAccParentWnd();
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return FALSE;

    CRect rect;
    {
        // A null window gives a DC for the whole screen. The block releases it, with its old font
        // back in place, before any window is created.
        CClientDC dc(nullptr);
        CFont* pOldFont = dc.SelectObject(CFont::FromHandle(GetKeyTipFont()));
        rect = m_pElement->GetKeyTipRect(&dc, m_bIsMenu);
        dc.SelectObject(pOldFont);
    }
    if (rect.IsRectEmpty())
        return FALSE;
    pWndParent->ClientToScreen(&rect);

    // The label is shifted, never shrunk. With a work area ending at 1920, a label from 1900 to
    // 1930 moves by -10 to 1890 to 1920.
    const CRect rectWork = CZaraPopupMenu::s_pfnWorkArea(rect.TopLeft());
    if (rect.right > rectWork.right)
        rect.OffsetRect(rectWork.right - rect.right, 0);
    else if (rect.left < rectWork.left)
        rect.OffsetRect(rectWork.left - rect.left, 0);
    if (rect.bottom > rectWork.bottom)
        rect.OffsetRect(0, rectWork.bottom - rect.bottom);
    else if (rect.top < rectWork.top)
        rect.OffsetRect(0, rectWork.top - rect.top);

    // A scrolled-out element still counts as placed, hence TRUE, but its label is hidden, and no
    // window is created if there was none.
    if (m_pElement->IsScrolledOut()) {
        if (GetSafeHwnd() != nullptr) {
            ShowWindow(SW_HIDE);
            UpdateMenuShadow();
        }
        return TRUE;
    }

    if (GetSafeHwnd() != nullptr) {
        SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    } else {
        const BOOL bLayered = m_pElement->IsDisabled() && CZaraVisualManager::GetInstance()->IsLayeredKeyTipEnabled();
        // The tool window style keeps the label off the taskbar and the Alt+Tab list.
        DWORD dwExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        if (bLayered)
            dwExStyle |= WS_EX_LAYERED;
        // The same arguments give the same class name each time, so repeated calls register
        // nothing new. The name comes back in a static buffer, hence the copy.
        const CString strClass = ::AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                       (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
        if (!CreateEx(dwExStyle, strClass, L"", WS_POPUP, rect, nullptr, 0))
            return FALSE;
        m_rectScreen = rect;
        // A disabled element's key tip is half transparent.
        if (bLayered)
            g_globalData.SetLayeredWindowAttributes(GetSafeHwnd(), 0, 128, LWA_ALPHA);
    }
    // Showing without activation leaves the focus with the window that receives the keys.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CZaraRibbonKeyTip::Hide()
{
    // The visibility check spares the shadows a second redraw when OnDestroy calls this for a
    // label already hidden.
    if (GetSafeHwnd() != nullptr && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        UpdateMenuShadow();
    }
}

void CZaraRibbonKeyTip::UpdateMenuShadow()
{
    // Needs an active popup whose handle still belongs to a permanent CWnd, and a rectangle, which
    // is empty until a window has been created.
    CZaraPopupMenu* pActive = CZaraPopupMenu::GetActive();
    if (pActive != nullptr && CWnd::FromHandlePermanent(pActive->GetSafeHwnd()) != nullptr &&
        !m_rectScreen.IsRectEmpty())
        CZaraPopupMenu::UpdateShadowsOfChain(&m_rectScreen);
}

void CZaraRibbonKeyTip::OnPaint()
{
    CPaintDC dcPaint(this);
    CZaraMemDC memDC(dcPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClient;
    GetClientRect(rectClient);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(GetKeyTipFont()));
    pDC->SetBkMode(TRANSPARENT);
    m_pElement->OnDrawKeyTip(pDC, rectClient, m_bIsMenu);
    pDC->SelectObject(pOldFont);
}

// TRUE tells Windows the background is done; OnPaint fills the window through a memory DC, which
// avoids flicker.
BOOL CZaraRibbonKeyTip::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CZaraRibbonKeyTip::OnDestroy()
{
    // Hidden first, while the window still exists.
    Hide();
    CWnd::OnDestroy();
}

int CZaraRibbonKeyTip::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // The click does not activate the label, but the mouse message itself is still delivered.
    return MA_NOACTIVATE;
}
