/*
 * Shows the buttons of an origin bar in a popup window of their own. Create stores the origin bar
 * and the drop point before it makes the window, because OnCreate runs inside that call and builds
 * from them a second bar that shares the origin's buttons. The opener has to set m_pParentBtn
 * before Create too, or the layout assumes a horizontal opener. Closing goes through OnDestroy,
 * which releases the opening button, and ends in PostNcDestroy, which deletes the frame, so it
 * must be allocated with new.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraDropDownFrame.h"

#include "CZaraAliveCheck.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

IMPLEMENT_SERIAL(CZaraDropDownFrame, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CZaraDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace drop_down_frame {

const UINT kDropBarId = 0xE827;
// Alignment bits of the dropped bar: a vertical bar below a horizontal
// opener, a horizontal one beside a vertical opener.
const DWORD kBesideHorizontal = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
const DWORD kBelowVertical = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

}  // namespace drop_down_frame

CZaraDropDownFrame::CZaraDropDownFrame()
    : m_pParentBtn(nullptr), m_pDropBar(nullptr), m_pOriginBar(nullptr), m_ptDrop(0, 0)
{
}

CZaraDropDownFrame::~CZaraDropDownFrame()
{
    // The buttons still belong to the origin bar. The list is emptied first, so that neither
    // destroying the window nor deleting the bar can reach them.
    if (m_pDropBar != nullptr) {
        m_pDropBar->ReleaseButtons();
        if (m_pDropBar->GetSafeHwnd() != nullptr)
            m_pDropBar->DestroyWindow();
        delete m_pDropBar;
    }
}

BOOL CZaraDropDownFrame::Create(CWnd* pWndParent, int x, int y, CZaraToolBar* pOriginBar)
{
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    m_pOriginBar = pOriginBar;
    // The pair -1, -1 stands for no point given. With the parent's client corner at screen 200,
    // 300 the frame drops at 205, 305; without a parent window it drops at 0, 0.
    if (x == -1 && y == -1) {
        CPoint pt(0, 0);
        if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
            pWndParent->ClientToScreen(&pt);
            pt.Offset(5, 5);
        }
        m_ptDrop = pt;
    } else {
        m_ptDrop = CPoint(x, y);
    }
    DWORD dwExStyle = 0;
    if (pWndParent != nullptr && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    CWnd* pParent = pWndParent != nullptr && pWndParent->GetOwner() != nullptr ? pWndParent->GetOwner() : pWndParent;
    // The window starts with no size; OnCreate gives it one through RecalcLayout. When this call
    // fails, PostNcDestroy has already deleted the object, so neither the code after it nor the
    // caller may touch the frame again.
    if (!CWnd::CreateEx(dwExStyle, strClass, L"", WS_POPUP, CRect(m_ptDrop, CSize(0, 0)), pParent, 0))
        return FALSE;
    // Shown without activation, so the window the user works in keeps it.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL CZaraDropDownFrame::IsOpenerHorizontal() const
{
    if (m_pParentBtn == nullptr)
        return TRUE;
    auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_pParentBtn->GetParentWnd());
    return pBar == nullptr || pBar->IsHorizontal();
}

int CZaraDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_pOriginBar == nullptr)
        return -1;
    const BOOL bHorz = IsOpenerHorizontal();
    // The new bar is of the origin's own class, so a class derived from CZaraDropDownToolBar drops
    // a bar of its kind. An origin of any other class ends in -1, which makes Create fail.
    CObject* pObject = m_pOriginBar->GetRuntimeClass()->CreateObject();
    m_pDropBar = DYNAMIC_DOWNCAST(CZaraDropDownToolBar, pObject);
    if (m_pDropBar == nullptr) {
        delete pObject;
        return -1;
    }
    const DWORD dwAlign = bHorz ? drop_down_frame::kBesideHorizontal : drop_down_frame::kBelowVertical;
    if (!m_pDropBar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | dwAlign, CRect(1, 1, 1, 1),
                              drop_down_frame::kDropBarId))
        return -1;
    CZaraDropDownToolBar& bar = *m_pDropBar;
    CZaraToolBar& origin = *m_pOriginBar;
    // The second bar is a separate object with image sets of its own, so it needs the origin's
    // images and sizes before the shared buttons are measured and drawn.
    bar.m_bLocked = TRUE;
    origin.m_ImagesLocked.CopyTo(bar.m_ImagesLocked);
    origin.m_ColdImagesLocked.CopyTo(bar.m_ColdImagesLocked);
    origin.m_DisabledImagesLocked.CopyTo(bar.m_DisabledImagesLocked);
    origin.m_LargeImagesLocked.CopyTo(bar.m_LargeImagesLocked);
    origin.m_LargeColdImagesLocked.CopyTo(bar.m_LargeColdImagesLocked);
    origin.m_LargeDisabledImagesLocked.CopyTo(bar.m_LargeDisabledImagesLocked);
    bar.m_sizeButtonLocked = origin.m_sizeButtonLocked;
    bar.m_sizeImageLocked = origin.m_sizeImageLocked;
    bar.m_sizeLargeButtonLocked = origin.m_sizeLargeButtonLocked;
    bar.m_sizeLargeImageLocked = origin.m_sizeLargeImageLocked;
    bar.SetBarStyle(bar.GetBarStyle() & ~CBRS_GRIPPER);
    // The bar posts a chosen command to its owner, which must therefore be the origin's owner and
    // not this frame.
    bar.SetOwner(m_pOriginBar->GetOwner());
    // Commands go where the origin bar sends them, not to this frame.
    bar.SetRouteCommandsViaFrame(origin.GetRouteCommandsViaFrame());
    // Copies the pointers, not the buttons: both bars now hold the same objects, and a style
    // changed in one is changed in the other.
    bar.ShareButtons(origin.GetAllButtons());
    RecalcLayout();
    ::ReleaseCapture();
    // With the capture the bar also receives moves and the release outside its window, where a
    // release means close.
    bar.SetCapture();
    return 0;
}

void CZaraDropDownFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (GetSafeHwnd() == nullptr || m_pDropBar == nullptr || m_pDropBar->GetSafeHwnd() == nullptr)
        return;
    const BOOL bHorz = IsOpenerHorizontal();
    CSize size = m_pDropBar->CalcSize(bHorz);
    // Adds room around the bar; OnSize turns part of it into a margin of 2 on each side.
    size.cx += 6;
    size.cy += 8;

    CRect rectWork;
    MONITORINFO mi = {sizeof(MONITORINFO)};
    if (::GetMonitorInfo(::MonitorFromPoint(m_ptDrop, MONITOR_DEFAULTTONEAREST), &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);

    // Past the right edge, a frame below a horizontal bar slides left: with the edge at 1920, a
    // width of 106 and x at 1850, x becomes 1813. Beside a vertical bar it moves to that bar's
    // left side instead, so as not to cover it. The corrected point stays in m_ptDrop for the next
    // layout.
    if (m_ptDrop.x + size.cx > rectWork.right) {
        CWnd* pOpenerBar = m_pParentBtn != nullptr ? m_pParentBtn->GetParentWnd() : nullptr;
        if (bHorz || pOpenerBar == nullptr) {
            m_ptDrop.x = rectWork.right - size.cx - 1;
        } else {
            CRect rectBar;
            pOpenerBar->GetWindowRect(rectBar);
            m_ptDrop.x = rectBar.left - size.cx;
        }
    }
    // Too low, so the frame opens upwards and clears the button as well: y 1000, height 58 and a
    // button 22 high give 1000 - 58 - 26 = 916, and the frame ends at 974, above the button.
    if (m_ptDrop.y + size.cy > rectWork.bottom) {
        m_ptDrop.y -= size.cy;
        if (m_pParentBtn != nullptr)
            m_ptDrop.y -= m_pParentBtn->m_rect.Height() + 4;
        else if (m_ptDrop.y < 0)
            m_ptDrop.y = 0;
    }
    SetWindowPos(nullptr, m_ptDrop.x, m_ptDrop.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    // The margin of 2 matches the border rectangle OnPaint passes to the visual manager; change
    // them together.
    if (m_pDropBar != nullptr && m_pDropBar->GetSafeHwnd() != nullptr)
        m_pDropBar->SetWindowPos(nullptr, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CZaraDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    dc.FillRect(rectClient, &g_globalData.m_brBarFace);
    if (m_pDropBar != nullptr && m_pDropBar->GetSafeHwnd() != nullptr)
        CZaraVisualManager::GetInstance()->OnDrawFloatingToolbarBorder(&dc, m_pDropBar, rectClient,
                                                                       CRect(2, 2, 2, 2));
}

BOOL CZaraDropDownFrame::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    pDC->FillSolidRect(rectClient, g_globalData.m_clrBarFace);
    return TRUE;
}

void CZaraDropDownFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    // While customising the frame stays open, though the application loses activation. Closing may
    // delete this object before SendMessage returns, so nothing may follow it.
    if (!bActive && !CZaraToolBar::m_bCustomizeMode)
        SendMessage(WM_CLOSE);
}

void CZaraDropDownFrame::OnDestroy()
{
    if (m_pParentBtn != nullptr) {
        // Cleared before the release below is sent, so that code run by it no longer finds a frame
        // that is going away.
        m_pParentBtn->m_pDropDownFrame = nullptr;
        m_pParentBtn->m_nStyle &= ~TBBS_PRESSED;
        if (CWnd* pBar = m_pParentBtn->GetParentWnd(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
            CPoint pt;
            ::GetCursorPos(&pt);
            pBar->ScreenToClient(&pt);
            // The bar's release may run code that deletes the bar, and the
            // button with it: then nothing is told of the close afterwards.
            CZaraAliveCheck alive(pBar);
            // The dropped bar took the capture, so the opening bar may have missed the real
            // release; this one lets it finish its press.
            pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            if (alive.IsGone())
                m_pParentBtn = nullptr;
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CZaraDropDownFrame::PostNcDestroy()
{
    // Null here when the button went with its bar during OnDestroy.
    if (m_pParentBtn != nullptr)
        m_pParentBtn->OnCancelMode();
    // Stands in place of the base call: CFrameWnd::PostNcDestroy deletes the object too, and
    // calling both would delete it twice.
    delete this;
}
