// The popup menu's scroll buttons, side strip, resize bar and shadow
// refresh, driven through its own messages.

#include "PopupMenuTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ZaraPopupAnimation.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

CRect BarInPopup(CZaraPopupMenu* pPopup)
{
    CRect rect;
    pPopup->GetMenuBar()->GetWindowRect(rect);
    pPopup->ScreenToClient(rect);
    return rect;
}

// ---- scroll buttons

// The cursor resting on a scroll button scrolls a row per tick of timer 2
// until the end or until the cursor leaves; the item bar always lies
// between the buttons shown.
TEST_F(PopupMenuTest, ScrollButtonsRepeatWhileTheCursorRestsOnThem)
{
    MakeMenuButtons();
    CZaraPopupMenu::s_pfnGetCursorPos = &TestCursorPos;
    auto* pPopup = new CZaraPopupMenu;
    pPopup->SetMaxHeight(200);
    ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(30)));
    ASSERT_TRUE(pPopup->IsScrollable());
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    auto Tick = [pPopup](CPoint ptClient) {
        s_ptCursor = ptClient;
        pPopup->ClientToScreen(&s_ptCursor);
        pPopup->SendMessage(WM_TIMER, 2);
    };
    auto Hover = [pPopup](CPoint ptClient) {
        pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptClient.x, ptClient.y));
    };

    // At the top only the down button, below the items.
    EXPECT_TRUE(pPopup->m_rectScrollUp.IsRectEmpty());
    ASSERT_FALSE(pPopup->m_rectScrollDn.IsRectEmpty());
    EXPECT_LE(BarInPopup(pPopup).bottom, pPopup->m_rectScrollDn.top);

    const CPoint ptDown = pPopup->m_rectScrollDn.CenterPoint();
    Hover(ptDown);
    EXPECT_EQ(1, pPopup->m_iScrollBtnHot);
    Tick(ptDown);
    Tick(ptDown);
    EXPECT_EQ(2, pBar->GetOffset());
    // Now the up button too, above the items.
    ASSERT_FALSE(pPopup->m_rectScrollUp.IsRectEmpty());
    EXPECT_GE(BarInPopup(pPopup).top, pPopup->m_rectScrollUp.bottom);

    // The cursor left: the repeat ends where it was.
    Tick(CPoint(pPopup->m_rectScrollDn.CenterPoint().x, BarInPopup(pPopup).CenterPoint().y));
    EXPECT_EQ(0, pPopup->m_iScrollBtnHot);
    EXPECT_EQ(2, pBar->GetOffset());

    // Resting on the down button runs to the last row and stops there.
    Hover(pPopup->m_rectScrollDn.CenterPoint());
    for (int i = 0; i < 60 && pPopup->m_iScrollBtnHot != 0; ++i)
        Tick(pPopup->m_rectScrollDn.IsRectEmpty() ? ptDown : pPopup->m_rectScrollDn.CenterPoint());
    EXPECT_EQ(0, pPopup->m_iScrollBtnHot);
    EXPECT_TRUE(pPopup->m_rectScrollDn.IsRectEmpty());
    const int nLast = pBar->GetOffset();
    EXPECT_GT(nLast, 2);
    CRect rectLast;
    pBar->GetItemRect(pBar->GetCount() - 1, rectLast);
    CRect rectBarClient;
    pBar->GetClientRect(rectBarClient);
    EXPECT_LE(rectLast.bottom, rectBarClient.bottom);

    // And the up button back to the first row.
    Hover(pPopup->m_rectScrollUp.CenterPoint());
    EXPECT_EQ(-1, pPopup->m_iScrollBtnHot);
    for (int i = 0; i < 60 && pPopup->m_iScrollBtnHot != 0; ++i)
        Tick(pPopup->m_rectScrollUp.IsRectEmpty() ? ptDown : pPopup->m_rectScrollUp.CenterPoint());
    EXPECT_EQ(0, pBar->GetOffset());
    EXPECT_TRUE(pPopup->m_rectScrollUp.IsRectEmpty());
    EXPECT_FALSE(pPopup->m_rectScrollDn.IsRectEmpty());
    Close(pPopup);
}

// ---- list mode

// A list-mode popup that scrolls gets a vertical scroll bar (control 1,
// a plain scroll bar while no library registers its own) at the right of
// its items; its range counts rows, and scroll requests move the first
// row within it.
TEST_F(PopupMenuTest, ListModeScrollsThroughItsScrollBar)
{
    MakeMenuButtons();
    auto* pPopup = new CZaraPopupMenu;
    pPopup->m_bShowScrollBar = TRUE;
    pPopup->SetMaxHeight(200);
    ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(30)));
    ASSERT_TRUE(pPopup->IsListMode());
    const CSize sizeBefore = pPopup->GetFinalSize();
    pPopup->RecalcLayout();
    EXPECT_EQ(sizeBefore.cx + ::GetSystemMetrics(SM_CXVSCROLL), pPopup->GetFinalSize().cx);

    CScrollBar* pScrollBar = pPopup->GetScrollBar();
    ASSERT_NE(nullptr, pScrollBar);
    ASSERT_NE(nullptr, pScrollBar->GetSafeHwnd());
    EXPECT_EQ(RUNTIME_CLASS(CScrollBar), pScrollBar->GetRuntimeClass());
    EXPECT_EQ(1, pScrollBar->GetDlgCtrlID());
    EXPECT_TRUE(pScrollBar->GetStyle() & SBS_VERT);
    // No scroll buttons in list mode; the bar right of the items.
    EXPECT_TRUE(pPopup->m_rectScrollUp.IsRectEmpty());
    EXPECT_TRUE(pPopup->m_rectScrollDn.IsRectEmpty());
    CRect rectScroll;
    pScrollBar->GetWindowRect(rectScroll);
    pPopup->ScreenToClient(rectScroll);
    EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), rectScroll.Width());
    EXPECT_GE(rectScroll.left, BarInPopup(pPopup).right);

    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    const int rowH = pPopup->GetMenuRowHeight();
    ASSERT_GT(rowH, 0);
    SCROLLINFO si = {sizeof(si), SIF_ALL};
    pScrollBar->GetScrollInfo(&si);
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ((30 * rowH - pPopup->m_nMenuBarHeight) / rowH + 1, si.nMax);
    EXPECT_EQ(1u, si.nPage);

    struct Request {
        UINT nCode;
        UINT nPos;
        int nFirstRow;
    } requests[] = {
        {SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 2}, {SB_THUMBTRACK, 7, 7}, {SB_LINEUP, 0, 6},
        {SB_BOTTOM, 0, si.nMax}, {SB_LINEDOWN, 0, si.nMax}, {SB_TOP, 0, 0}, {SB_LINEUP, 0, 0},
        {SB_THUMBPOSITION, 1000, si.nMax},
    };
    for (const Request& r : requests) {
        pPopup->SendMessage(WM_VSCROLL, MAKEWPARAM(r.nCode, r.nPos), (LPARAM)pScrollBar->GetSafeHwnd());
        EXPECT_EQ(r.nFirstRow, pBar->GetOffset()) << r.nCode;
        EXPECT_EQ(r.nFirstRow, pScrollBar->GetScrollPos()) << r.nCode;
    }
    Close(pPopup);
}

// ---- side strip

// A strip on each side widens the popup on that side, keeps the items off
// it, counts as the strip for the frames' hit test, and is handed to the
// frame's painter.
TEST_F(PopupMenuTest, SideStripTakesItsSideOfThePopup)
{
    MakeMenuButtons();
    HookSideStrip();
    const int nStrip = 20;

    auto* pPlain = new CZaraPopupMenu;
    ASSERT_TRUE(pPlain->Create(m_pFrame, 50, 50, CommandMenu(3)));
    const CSize sizePlain = pPlain->GetFinalSize();
    Close(pPlain);

    for (int nSide = 0; nSide < 4; ++nSide) {
        auto* pPopup = new CZaraPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(3)));
        pPopup->SetSideStrip(nStrip, nSide);
        const BOOL bHorz = nSide < 2;
        EXPECT_EQ(sizePlain + CSize(bHorz ? nStrip : 0, bHorz ? 0 : nStrip), pPopup->GetFinalSize()) << nSide;

        const int gap = pPopup->GetMenuGap();
        CRect rectClient;
        pPopup->GetClientRect(rectClient);
        const CRect rectBar = BarInPopup(pPopup);
        CRect rectStrip = rectClient;
        rectStrip.DeflateRect(gap, gap);
        switch (nSide) {
        case 0:
            rectStrip.right = rectStrip.left + gap + nStrip;
            EXPECT_GE(rectBar.left, gap + nStrip);
            break;
        case 1:
            rectStrip.left = rectStrip.right - gap - nStrip;
            EXPECT_LE(rectBar.right, rectClient.right - gap - nStrip);
            break;
        case 2:
            rectStrip.bottom = rectStrip.top + gap + nStrip;
            EXPECT_GE(rectBar.top, gap + nStrip);
            break;
        default:
            rectStrip.top = rectStrip.bottom - gap - nStrip;
            EXPECT_LE(rectBar.bottom, rectClient.bottom - gap - nStrip);
            break;
        }
        CPoint ptStrip = rectStrip.CenterPoint();
        pPopup->ClientToScreen(&ptStrip);
        EXPECT_EQ(zara::AreaSideStrip, pPopup->HitTest(ptStrip)) << nSide;

        s_rectSideStrip.SetRectEmpty();
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        pPopup->DrawContents(&canvas.DC());
        EXPECT_EQ(rectStrip, s_rectSideStrip) << nSide;
        Close(pPopup);
    }
}

// ---- resize bar

// The drag loop dispatches what comes in meanwhile; programs running
// beside the tests take the activation now and then, which would close
// an ordinary popup (and end its capture) in the middle of the drag.
class CResizePopup : public CZaraPopupMenu {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATEAPP || message == WM_CANCELMODE)
            return 0;
        return CZaraPopupMenu::WindowProc(message, wParam, lParam);
    }
};

struct ResizeCase {
    const char* pszName;
    CSize sizeMin;        // both directions when cx > 0
    LRESULT nHitOnBar;    // at the bar's right end
    LRESULT nHitMiddle;   // in the bar's middle
};

// Dragging the resize bar sizes the popup from its modal loop: height-only
// popups keep their width, both directions follow the cursor; the bar's
// hit codes say which.
TEST_F(PopupMenuTest, ResizeBarDragSizesThePopup)
{
    MakeMenuButtons();
    const ResizeCase cases[] = {
        {"height only", CSize(0, 60), HTBOTTOM, HTBOTTOM},
        {"both", CSize(80, 60), HTBOTTOMRIGHT, HTCLIENT},
    };
    for (const ResizeCase& c : cases) {
        auto* pPopup = new CResizePopup;
        if (c.sizeMin.cx > 0)
            pPopup->EnableResize(c.sizeMin);
        else
            pPopup->EnableVerticalResize(c.sizeMin.cy);
        ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(5))) << c.pszName;
        const CRect rectBar = pPopup->m_rectResize;
        ASSERT_FALSE(rectBar.IsRectEmpty()) << c.pszName;
        CRect w;
        pPopup->GetWindowRect(w);
        EXPECT_EQ(w.bottom, w.top + rectBar.bottom + pPopup->GetMenuGap()) << c.pszName;

        auto HitAt = [pPopup](CPoint ptClient) {
            pPopup->ClientToScreen(&ptClient);
            return pPopup->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptClient.x, ptClient.y));
        };
        EXPECT_EQ(c.nHitOnBar, HitAt(CPoint(rectBar.right - 2, rectBar.CenterPoint().y))) << c.pszName;
        EXPECT_EQ(c.nHitMiddle, HitAt(CPoint(rectBar.left + 2, rectBar.CenterPoint().y))) << c.pszName;

        // Captured elsewhere: no loop.
        m_pFrame->SetCapture();
        EXPECT_FALSE(pPopup->TrackResize()) << c.pszName;
        ::ReleaseCapture();

        // Drag 40 pixels right and down, then release.
        CPoint ptTo(w.right + 40, w.bottom + 40);
        pPopup->ScreenToClient(&ptTo);
        pPopup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTo.x, ptTo.y));
        ASSERT_TRUE(pPopup->TrackResize()) << c.pszName;
        EXPECT_EQ(nullptr, CWnd::GetCapture());
        CRect after;
        pPopup->GetWindowRect(after);
        EXPECT_EQ(w.TopLeft(), after.TopLeft()) << c.pszName;
        if (c.sizeMin.cx > 0)
            EXPECT_GT(after.Width(), w.Width() + 30) << c.pszName;
        else
            EXPECT_EQ(w.Width(), after.Width()) << c.pszName;
        EXPECT_GT(after.Height(), w.Height() + 30) << c.pszName;

        // A later layout keeps the user's size.
        pPopup->RecalcLayout();
        CRect again;
        pPopup->GetWindowRect(again);
        EXPECT_EQ(after, again) << c.pszName;

        // Dragged far above the top: the minimum height.
        CPoint ptUp(w.right, w.top - 300);
        pPopup->ScreenToClient(&ptUp);
        pPopup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptUp.x, ptUp.y));
        pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptUp.x, ptUp.y));
        ASSERT_TRUE(pPopup->TrackResize()) << c.pszName;
        EXPECT_EQ(c.sizeMin.cx > 0 ? pPopup->m_sizeMinResize.cy : c.sizeMin.cy, pPopup->m_sizeCurrent.cy)
            << c.pszName;
        Close(pPopup);
    }
}

// A popup that, on messages of its own posted into the drag loop, lets go
// of the mouse or goes away. A deleted one leaves its block behind filled
// with a mark, so that anything written into it afterwards shows.
class CDragEndingPopup : public CResizePopup {
public:
    static constexpr UINT kLetGo = WM_APP + 1;
    static constexpr UINT kGoAway = WM_APP + 2;
    static constexpr unsigned char kFreedMark = 0xA5;

    static void operator delete(void* p, std::size_t n)
    {
        std::memset(p, kFreedMark, n);
        s_pFreed = p;
        s_nFreed = n;
    }
    static void* s_pFreed;
    static std::size_t s_nFreed;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kLetGo) {
            ::ReleaseCapture();
            return 0;
        }
        if (message == kGoAway) {
            DestroyWindow();
            return 0;
        }
        return CResizePopup::WindowProc(message, wParam, lParam);
    }
};

void* CDragEndingPopup::s_pFreed = nullptr;
std::size_t CDragEndingPopup::s_nFreed = 0;

// The popup's own shadow comes back only when the drag ends with the
// button's release; a drag that loses the mouse leaves the popup at its
// shadowless size without one.
TEST_F(PopupMenuTest, TheShadowComesBackOnlyWhenTheDragEndsWithTheRelease)
{
    MakeMenuButtons();
    CZaraMenuBar::m_bMenuShadows = TRUE;
    const struct {
        const char* pszName;
        UINT nEnd;
        BOOL bResult;
        bool bShadow;
    } cases[] = {
        {"released", WM_LBUTTONUP, TRUE, true},
        {"mouse lost", CDragEndingPopup::kLetGo, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        auto* pPopup = new CDragEndingPopup;
        pPopup->EnableVerticalResize(60);
        ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(5)));
        const int s = pPopup->GetShadowSize();
        ASSERT_GT(s, 0);
        CRect w;
        pPopup->GetWindowRect(w);
        CPoint ptTo(w.right, w.bottom + 40);
        pPopup->ScreenToClient(&ptTo);
        pPopup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
        pPopup->PostMessage(c.nEnd, 0, MAKELPARAM(ptTo.x, ptTo.y));
        EXPECT_EQ(c.bResult, pPopup->TrackResize());
        EXPECT_EQ(c.bShadow ? s : 0, pPopup->GetShadowSize());
        EXPECT_FALSE(pPopup->m_bIsResizeTracking);
        Close(pPopup);
    }
}

// A message dispatched in the drag loop may close the popup, which deletes
// itself: the loop ends without touching what is left of it.
TEST_F(PopupMenuTest, APopupClosedDuringTheDragIsNotTouchedAfterwards)
{
    MakeMenuButtons();
    CZaraMenuBar::m_bMenuShadows = TRUE;
    CDragEndingPopup::s_pFreed = nullptr;
    ScopedRestore release([] {
        ::operator delete(CDragEndingPopup::s_pFreed);
        CDragEndingPopup::s_pFreed = nullptr;
    });
    auto* pPopup = new CDragEndingPopup;
    pPopup->EnableVerticalResize(60);
    ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, CommandMenu(5)));
    ASSERT_GT(pPopup->GetShadowSize(), 0);
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CRect w;
    pPopup->GetWindowRect(w);
    CPoint ptTo(w.right, w.bottom + 40);
    pPopup->ScreenToClient(&ptTo);
    pPopup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptTo.x, ptTo.y));
    pPopup->PostMessage(CDragEndingPopup::kGoAway);
    EXPECT_FALSE(pPopup->TrackResize());
    EXPECT_FALSE(::IsWindow(hwndPopup));
    ASSERT_EQ(static_cast<void*>(pPopup), CDragEndingPopup::s_pFreed);
    const auto* pBytes = static_cast<const unsigned char*>(CDragEndingPopup::s_pFreed);
    std::vector<std::size_t> written;
    for (std::size_t i = 0; i < CDragEndingPopup::s_nFreed; ++i)
        if (pBytes[i] != CDragEndingPopup::kFreedMark)
            written.push_back(i);
    EXPECT_EQ(std::vector<std::size_t>(), written) << "offsets written after the popup was deleted";
}

// A resizable popup whose opener item lies near the top of the work area:
// too tall for either side, it is cut below the item, and its resize bar
// stays at its new bottom, inside the window.
class COpenedNearTheTop : public CResizePopup {
public:
    CWnd* GetParentItemRect(CRect& rect) const override
    {
        if (m_pItemWnd == nullptr)
            return nullptr;
        rect = m_rectItem;
        return m_pItemWnd;
    }
    CWnd* m_pItemWnd = nullptr;
    CRect m_rectItem;
};

TEST_F(PopupMenuTest, ACutPopupKeepsItsResizeBarAtItsBottom)
{
    MakeMenuButtons();
    auto* pPopup = new COpenedNearTheTop;
    pPopup->EnableVerticalResize(60);
    CRect rectItem(s_rectWork.left + 50, s_rectWork.top + 100, s_rectWork.left + 100, s_rectWork.top + 120);
    m_pFrame->ScreenToClient(rectItem);
    pPopup->m_rectItem = rectItem;
    pPopup->m_pItemWnd = m_pFrame;
    ASSERT_TRUE(pPopup->Create(m_pFrame, s_rectWork.left + 50, s_rectWork.top + 120, CommandMenu(60)));
    CRect w;
    pPopup->GetWindowRect(w);
    ASSERT_EQ(s_rectWork.top + 120, w.top) << "cut below the item";
    ASSERT_TRUE(pPopup->m_bIsTruncated);
    const CRect rectBar = pPopup->m_rectResize;
    ASSERT_FALSE(rectBar.IsRectEmpty());
    EXPECT_FALSE(pPopup->m_bResizeTop);
    EXPECT_EQ(w.bottom, w.top + rectBar.bottom + pPopup->GetMenuGap());
    Close(pPopup);
}

// ---- the shadow refresh

// Refreshing the shadow uncovers the strips for the frame to repaint and
// puts the popup back as it was; an area away from the strips leaves the
// frame alone; the chain refreshes every popup of it.
TEST_F(PopupMenuTest, UpdateShadowRepaintsWhatLiesUnderTheStrips)
{
    CZaraMenuBar::m_bMenuShadows = TRUE;
    ASSERT_NE(nullptr, SelectPasteSpecial());
    CZaraPopupMenu* pEdit = Popup(1);
    const int s = pEdit->GetShadowSize();
    ASSERT_GT(s, 0);
    CRect w;
    pEdit->GetWindowRect(w);
    const CPoint ptRight(w.right - s / 2 - 1, w.CenterPoint().y);
    const CPoint ptBottom(w.CenterPoint().x, w.bottom - s / 2 - 1);

    m_pFrame->m_painted.clear();
    CRect rectAway(w.left, w.top, w.left + 10, w.top + 10);
    pEdit->UpdateShadow(&rectAway);
    EXPECT_TRUE(m_pFrame->m_painted.empty());

    pEdit->UpdateShadow();
    EXPECT_TRUE(m_pFrame->Painted(ptRight));
    EXPECT_TRUE(m_pFrame->Painted(ptBottom));
    CRect after;
    pEdit->GetWindowRect(after);
    EXPECT_EQ(w, after);
    EXPECT_EQ(s, pEdit->GetShadowSize());

    // Only the bottom strip asked for.
    m_pFrame->m_painted.clear();
    CRect rectBottomOnly(w.left, w.bottom - 2, w.left + 20, w.bottom);
    pEdit->UpdateShadow(&rectBottomOnly);
    EXPECT_FALSE(m_pFrame->Painted(ptRight));
    EXPECT_TRUE(m_pFrame->Painted(CPoint(w.left + 10, w.bottom - 1)));

    // The chain: the sub-menu's strips too.
    Key(pEdit, VK_RIGHT);
    CZaraPopupMenu* pSub = CZaraPopupMenu::GetActive();
    ASSERT_NE(nullptr, pSub);
    ASSERT_NE(pEdit, pSub);
    CRect wSub;
    pSub->GetWindowRect(wSub);
    m_pFrame->m_painted.clear();
    CZaraPopupMenu::UpdateShadowsOfChain();
    EXPECT_TRUE(m_pFrame->Painted(CPoint(wSub.right - s / 2 - 1, wSub.CenterPoint().y)));
    EXPECT_TRUE(m_pFrame->Painted(ptBottom));
    Close(pSub);
}

// While the refresh shrinks the popup for a moment, its item bar is told
// to keep its layout; afterwards it is free again.
TEST_F(PopupMenuTest, TheShadowRefreshSuspendsTheItemBarsLayout)
{
    CZaraMenuBar::m_bMenuShadows = TRUE;
    ASSERT_NE(nullptr, SelectPasteSpecial());
    CZaraPopupMenu* pEdit = Popup(1);
    ASSERT_GT(pEdit->GetShadowSize(), 0);
    CZaraPopupMenuBar* pBar = pEdit->GetMenuBar();
    m_pFrame->m_suspendedAtPaint.clear();
    m_pFrame->m_pWatchedBar = pBar;
    pEdit->UpdateShadow();
    m_pFrame->m_pWatchedBar = nullptr;
    ASSERT_FALSE(m_pFrame->m_suspendedAtPaint.empty()) << "the frame repainted the strips";
    EXPECT_EQ(std::vector<BOOL>(m_pFrame->m_suspendedAtPaint.size(), TRUE), m_pFrame->m_suspendedAtPaint);
    EXPECT_FALSE(pBar->IsLayoutSuspended());
}

}  // namespace
