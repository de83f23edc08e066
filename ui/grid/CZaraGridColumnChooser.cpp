/*
 * Shows the grid's hidden columns in a floating frame around a list box, or a centred text when
 * there are none. Create stores the grid and builds the window, OnCreate adds the list, and
 * UpdateList refills it and switches between list and text through m_bEmpty. The frame reports
 * back to the grid: its rectangle after each position change, its visibility on closing, and its
 * end from the destructor.
 */
#include "CZaraGridColumnChooser.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "ZaraGridResource.h"

IMPLEMENT_DYNAMIC(CZaraGridColumnChooser, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CZaraGridColumnChooser, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace grid_chooser_impl {

CString LoadLibraryString(UINT nId)
{
    CZaraLocalResource local;
    CString str;
    str.LoadString(nId);
    return str;
}

}  // namespace grid_chooser_impl

CZaraGridColumnChooser::CZaraGridColumnChooser(CZaraGridColumnsInfo& columns)
    : m_wndList(columns), m_pGrid(nullptr), m_bEmpty(TRUE)
{
}

CZaraGridColumnChooser::~CZaraGridColumnChooser()
{
    // The grid drops its pointer to this window here; without a call of Create there is no grid to
    // tell.
    if (m_pGrid != nullptr)
        m_pGrid->ForgetColumnChooser(this);
}

BOOL CZaraGridColumnChooser::Create(CZaraGridCtrl* pGrid, const RECT& rect, CWnd* pParentWnd)
{
    // Set before the window is created, because position messages sent during creation already
    // write the rectangle into the grid.
    m_pGrid = pGrid;
    m_strEmptyText = pGrid->GetColumnChooserText();
    const CString strClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                 (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
    const CString strTitle = grid_chooser_impl::LoadLibraryString(IDS_ZARA_GRID_FIELD_CHOOSER);
    // A mirrored, right-to-left parent passes its layout on to the chooser.
    const DWORD dwExStyle = pParentWnd != nullptr ? (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) : 0;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, strClass, strTitle,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_SYNCACTIVE | MFS_BLOCKSYSMENU,
                                 rect, pParentWnd, 0))
        return FALSE;
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        // The sizing commands are removed from the system menu. The close command gets another
        // caption but keeps its identifier, so it still arrives at OnClose.
        for (UINT nCommand : {(UINT)SC_SIZE, (UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE, (UINT)SC_RESTORE})
            pMenu->DeleteMenu(nCommand, MF_BYCOMMAND);
        const CString strHide = grid_chooser_impl::LoadLibraryString(IDS_ZARA_GRID_HIDE);
        if (!strHide.IsEmpty())
            pMenu->ModifyMenu(SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, strHide);
    }
    return TRUE;
}

int CZaraGridColumnChooser::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rectClient;
    GetClientRect(rectClient);
    // The list's own OnCreate runs inside this call and resizes the frame to fit the captions. The
    // position is therefore corrected afterwards, with the final size.
    if (!m_wndList.Create(WS_CHILD | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED, rectClient, this, 1))
        return -1;
    // Kept inside the work area of the nearest monitor.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CRect rectWork = zara::WorkAreaNear(rectWindow.TopLeft());
    // With a work area ending at 1920, a window from 1800 to 2000 is 200 wide and moves to 1720.
    CPoint pt = rectWindow.TopLeft();
    if (rectWindow.left < rectWork.left)
        pt.x = rectWork.left;
    else if (rectWindow.right > rectWork.right)
        pt.x = rectWork.right - rectWindow.Width();
    if (rectWindow.top < rectWork.top)
        pt.y = rectWork.top;
    else if (rectWindow.bottom > rectWork.bottom)
        pt.y = rectWork.bottom - rectWindow.Height();
    if (pt != rectWindow.TopLeft())
        SetWindowPos(nullptr, pt.x, pt.y, -1, -1, SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CZaraGridColumnChooser::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    // The list follows the client size. The check covers size messages that come before it is
    // created.
    if (m_wndList.GetSafeHwnd() != nullptr)
        m_wndList.SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

// The base class is not called, as its handling would destroy the window; a hidden one can be
// shown again with its list and place intact.
void CZaraGridColumnChooser::OnClose()
{
    ShowWindow(SW_HIDE);
    if (m_pGrid != nullptr) {
        m_pGrid->m_bColumnChooserVisible = FALSE;
        m_pGrid->OnHideColumnChooser();
    }
}

void CZaraGridColumnChooser::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniFrameWnd::OnWindowPosChanged(lpwndpos);
    if (m_pGrid != nullptr)
        GetWindowRect(m_pGrid->m_rectColumnChooser);
}

void CZaraGridColumnChooser::OnPaint()
{
    // Created before the test below because its constructor validates the window; returning
    // without it would bring the paint message back again and again.
    CPaintDC dc(this);
    if (!m_bEmpty)
        return;
    CRect rect;
    GetClientRect(rect);
    COLORREF clrText = g_globalData.m_clrGrayedText;
    if (m_wndList.m_bThemed) {
        CZaraVisualManager::GetInstance()->OnFillGridGroupByBoxBackground(&dc, rect);
        clrText = CZaraVisualManager::GetInstance()->GetToolbarDisabledTextColor();
    } else {
        dc.FillRect(rect, &g_globalData.m_brBtnFace);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontRegular);
    const CString strText =
        !m_strEmptyText.IsEmpty() ? m_strEmptyText : grid_chooser_impl::LoadLibraryString(IDS_ZARA_GRID_NO_FIELDS);
    // Centres one line of text: with a client height of 100 and a text height of 16 the top is 50
    // - 8 = 42. The maximum keeps the text from starting above a very low client area.
    rect.top = std::max(rect.top, rect.CenterPoint().y - g_globalData.m_nTextHeight / 2);
    dc.DrawText(strText, rect, DT_CENTER | DT_WORDBREAK);
    dc.SelectObject(pOld);
}

void CZaraGridColumnChooser::UpdateList()
{
    if (GetSafeHwnd() == nullptr || m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    // The item count after refilling decides what the chooser shows, so the list must be filled
    // first.
    m_wndList.FillHiddenColumns();
    if (m_wndList.GetCount() > 0) {
        if (!m_wndList.IsWindowVisible()) {
            m_bEmpty = FALSE;
            m_wndList.ShowWindow(SW_SHOWNOACTIVATE);
        }
    } else {
        m_bEmpty = TRUE;
        m_wndList.ShowWindow(SW_HIDE);
        // With the list hidden the frame's own surface is exposed, and OnPaint draws the text at
        // once because m_bEmpty is already set.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

int CZaraGridColumnChooser::GetItemWidth() const
{
    if (m_wndList.GetSafeHwnd() == nullptr)
        return 0;
    CRect rect;
    m_wndList.GetWindowRect(rect);
    return rect.Width() - ::GetSystemMetrics(SM_CXHSCROLL);
}
