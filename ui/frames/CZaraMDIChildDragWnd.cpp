/*
 * Shows dragged MDI children as a floating picture under the cursor and marks another MDI frame
 * that could take them. Create takes the snapshot and makes a hidden window, and FollowCursor then
 * moves it, shows it and updates the target frame. Painting goes through Draw, which borrows the
 * real tab window to draw the tabs, so that tab window and the listed children must outlive the
 * drag. After a successful Create the object deletes itself with its window, and its destructor
 * removes the mark from the last target.
 */
#include "CZaraMDIChildDragWnd.h"

#include "CZaraFrameImpl.h"
#include "CZaraGlobalData.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingCursor.h"

// Handle of the current drag window, set by Create and cleared in PostNcDestroy. There is one slot
// for the whole program, so it allows for one drag at a time.
HWND CZaraMDIChildDragWnd::s_hwndDragWnd = nullptr;

// clang-format off
BEGIN_MESSAGE_MAP(CZaraMDIChildDragWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
// clang-format on

CZaraMDIChildDragWnd::CZaraMDIChildDragWnd(HWND hwndOwnerClient)
    : m_hwndOwnerClient(hwndOwnerClient), m_hwndTargetFrame(nullptr), m_pTabWnd(nullptr), m_bWindowMade(FALSE)
{
}

// The target is kept as a handle rather than a pointer, so a frame destroyed during the drag is
// noticed here and not touched.
CZaraMDIChildDragWnd::~CZaraMDIChildDragWnd()
{
    CZaraMDIFrameWnd* pTarget =
        ::IsWindow(m_hwndTargetFrame)
            ? DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, CWnd::FromHandlePermanent(m_hwndTargetFrame))
            : nullptr;
    if (pTarget != nullptr)
        pTarget->m_clientArea.ShowDropTargetFor(nullptr);
}

// On FALSE the caller still owns the object and deletes it; after TRUE it must not, because
// PostNcDestroy does. The object therefore has to come from new.
BOOL CZaraMDIChildDragWnd::Create(const CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*>& children, CZaraTabWnd* pTabWnd)
{
    if (children.IsEmpty() || pTabWnd == nullptr)
        return FALSE;
    // Emptied first, so that calling Create again after a failure does not list the children
    // twice.
    m_lstChildren.RemoveAll();
    m_lstChildren.AddTail(const_cast<CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*>*>(&children));
    // However many children are dragged, the active one supplies both the picture and the size.
    CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pTabWnd->GetActiveWnd());
    if (pChild == nullptr)
        return FALSE;
    // Without a workspace the bitmap stays empty, and Draw leaves the picture out.
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->CreateWindowSnapshot(m_bmpSnapshot, pChild);
    m_pTabWnd = pTabWnd;

    CRect rect;
    pChild->GetClientRect(rect);
    pChild->ClientToScreen(rect);
    // Makes room for the row of tabs: a client area of 800 by 600 with 24 pixels of tabs gives a
    // window of 800 by 624.
    rect.bottom += pTabWnd->GetTabsHeight();
    const CString strClass =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // Disabled, so that it takes no mouse input although it lies under the cursor, and without
    // WS_VISIBLE, so that it first appears when FollowCursor has placed it.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, strClass, L"", WS_POPUP | WS_DISABLED, rect, nullptr, 0))
        return FALSE;
    // Set only after success. MFC can call PostNcDestroy from within a failing CreateEx, and the
    // object must not delete itself then.
    m_bWindowMade = TRUE;
    s_hwndDragWnd = GetSafeHwnd();
    return TRUE;
}

void CZaraMDIChildDragWnd::FollowCursor()
{
    const CPoint ptCursor = zara::GetDockingCursorPos();
    CRect rectWnd;
    GetWindowRect(rectWnd);
    // The fallback grip is the middle of the window, half a caption height down; it serves when
    // the first child's tab cannot be found.
    CPoint ptAnchor(rectWnd.Width() / 2, ::GetSystemMetrics(SM_CYCAPTION) / 2);
    CZaraMDIChildWnd* pFirst = m_lstChildren.IsEmpty() ? nullptr : m_lstChildren.GetHead();
    const int iTab = pFirst != nullptr && m_pTabWnd != nullptr ? m_pTabWnd->GetTabFromHwnd(pFirst->GetSafeHwnd()) : -1;
    CRect rectTab;
    if (iTab >= 0 && m_pTabWnd->GetTabRect(iTab, rectTab)) {
        // Puts the grip at half a tab's size from the window's edges. With a tab of 120 by 22 at
        // the bottom of a window 624 high, the grip is (60, 613).
        ptAnchor.x = rectTab.Width() / 2;
        ptAnchor.y = m_pTabWnd->GetLocation() == CZaraTabWnd::LOCATION_BOTTOM ? rectWnd.Height() - rectTab.Height() / 2
                                                                              : rectTab.Height() / 2;
    }
    SetWindowPos(&CWnd::wndTop, ptCursor.x - ptAnchor.x, ptCursor.y - ptAnchor.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(SW_SHOWNOACTIVATE);

    // Another MDI frame under the cursor would take the children.
    m_hwndTargetFrame = nullptr;
    const CList<CFrameWnd*, CFrameWnd*>& frames = CZaraFrameImpl::GetFrameList();
    for (POSITION pos = frames.GetHeadPosition(); pos != nullptr;) {
        CZaraMDIFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, frames.GetNext(pos));
        if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr ||
            pFrame->m_clientArea.GetSafeHwnd() == m_hwndOwnerClient)
            continue;
        CRect rectFrame;
        pFrame->GetWindowRect(rectFrame);
        // The first frame in list order that contains the cursor wins. Each other candidate is
        // told null, which also clears the mark on a target the cursor has just left.
        if (m_hwndTargetFrame == nullptr && rectFrame.PtInRect(ptCursor)) {
            pFrame->m_clientArea.ShowDropTargetFor(pFirst);
            m_hwndTargetFrame = pFrame->GetSafeHwnd();
        } else {
            pFrame->m_clientArea.ShowDropTargetFor(nullptr);
        }
    }
    // Over a target the cursor shape is left alone.
    if (m_hwndTargetFrame == nullptr)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Nothing may touch the object after the delete, so it stays the last statement.
void CZaraMDIChildDragWnd::PostNcDestroy()
{
    s_hwndDragWnd = nullptr;
    // A window that failed to be made leaves its object to the caller of
    // Create, which deletes it.
    if (m_bWindowMade)
        delete this;
}

BOOL CZaraMDIChildDragWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Draw fills the whole client area itself, so erasing first would only add flicker.
    return TRUE;
}

void CZaraMDIChildDragWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(rectClient);
    Draw(&dc, rectClient);
}

// Needs m_pTabWnd, which Draw checks before calling.
void CZaraMDIChildDragWnd::DrawTab(CDC* pDC, int iTab, const CRect& rectTab, CZaraVisualManager* pLook)
{
    // The tab window's own font, bold as its active tab is unless a font
    // of the application's or the large font is in use.
    const BOOL bCustomFont =
        m_pTabWnd->m_hFontCustom != nullptr && ::GetObjectType(m_pTabWnd->m_hFontCustom) == OBJ_FONT;
    // GetObjectType above also turns down a handle that no longer names a font, so the bold font
    // is not suppressed by a stale one.
    CFont* pFont = m_pTabWnd->m_bActiveTabBold && !bCustomFont && !m_pTabWnd->IsLargeFont()
                       ? &g_globalData.m_fontBold
                       : m_pTabWnd->GetTabFont();
    COLORREF clrDark = 0, clrBlack = 0, clrHighlight = 0, clrFace = 0, clrDarkShadow = 0, clrLight = 0;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    pLook->GetTabFrameColors(m_pTabWnd, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight, pbrFace,
                             pbrBlack);
    CPen penDark(PS_SOLID, 1, clrDark);
    // Some looks leave the tab window's own clipping behind.
    const int nSaved = pDC->SaveDC();
    pDC->SelectObject(pFont);
    pDC->SelectObject(&penDark);
    pDC->SelectObject(pbrFace != nullptr ? pbrFace : &g_globalData.m_brBarFace);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(g_globalData.m_clrWindowText);
    pLook->OnDrawTab(pDC, rectTab, iTab, TRUE, m_pTabWnd);
    // Also takes penDark out of the device context before its destructor deletes it.
    pDC->RestoreDC(nSaved);
}

void CZaraMDIChildDragWnd::Draw(CDC* pDC, const CRect& rectClient)
{
    CDC& dc = *pDC;
    dc.FillRect(rectClient, &g_globalData.m_brBtnFace);
    const int nRow = m_pTabWnd != nullptr ? m_pTabWnd->GetTabsHeight() : 0;
    const BOOL bTop = m_pTabWnd != nullptr && m_pTabWnd->GetLocation() == CZaraTabWnd::LOCATION_TOP;

    // The dragged children's tabs in a row from the left, each drawn by
    // the look as the active tab of its own index.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    int x = rectClient.left + 5;
    for (POSITION pos = m_lstChildren.GetHeadPosition(); m_pTabWnd != nullptr && pos != nullptr;) {
        // A child that is no longer in the tab window gives -1 and is skipped without leaving a
        // gap in the row.
        const int iTab = m_pTabWnd->GetTabFromHwnd(m_lstChildren.GetNext(pos)->GetSafeHwnd());
        CZaraTabInfo* pTab = iTab >= 0 ? const_cast<CZaraTabInfo*>(m_pTabWnd->GetTabInfo(iTab)) : nullptr;
        if (pTab == nullptr)
            continue;
        const CRect rectSaved = pTab->m_rect;
        const int y = bTop ? rectSaved.top - 3 : rectClient.bottom - nRow + 2;
        // The look may read the rectangle from the tab's own record, so the live record is moved
        // for the drawing and put back afterwards. A tab saved at left 200 with width 90 is
        // shifted by -195 to start at 5, and the next one starts at 95. Leaving the loop body
        // before the restore would displace the real tab.
        pTab->m_rect.OffsetRect(x - rectSaved.left, y - rectSaved.top);
        DrawTab(&dc, iTab, pTab->m_rect, pLook);
        x += rectSaved.Width();
        pTab->m_rect = rectSaved;
    }

    if (m_bmpSnapshot.GetSafeHandle() != nullptr) {
        // The picture gets what the tab row leaves: with 624 pixels of height and a 24 pixel row
        // at the bottom it spans 0 to 600.
        CRect rectPicture = rectClient;
        if (bTop)
            rectPicture.top += nRow;
        else
            rectPicture.bottom -= nRow;
        dc.DrawState(rectPicture.TopLeft(), rectPicture.Size(), &m_bmpSnapshot, DST_BITMAP);
    }
    CBrush brShadow(::GetSysColor(COLOR_BTNSHADOW));
    // Drawn last, so that neither tabs nor picture cover the border.
    dc.FrameRect(rectClient, &brShadow);
}
