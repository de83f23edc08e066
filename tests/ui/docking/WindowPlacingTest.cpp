// Moving a window only where it is not already: what is left alone, and
// that every asked-for change of place, size, z-order or visibility still
// happens.

#include "ZaraWindowPlacing.h"

#include <afxwin.h>
#include <gtest/gtest.h>

namespace window_placing_test_unit {

// Checks that MoveWindowUnlessPlaced skips a window that already has the wanted rectangle and
// visibility, and still acts on every other request the cases make. The fixture builds a popup
// with two overlapping children, so a change of z-order can be seen as a change of the first
// child. The tests compare the function's answer with the rectangle, the visible style and the
// z-order found afterwards. Rectangles are read through one helper, in the parent's client
// coordinates for a child and in screen coordinates for the popup.
class WindowPlacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The popup has no border or caption, so its client area starts at its window corner.
        ASSERT_TRUE(m_parent.CreateEx(0, L"STATIC", L"parent", WS_POPUP | WS_VISIBLE, CRect(100, 80, 400, 300), nullptr, 0));
        // Both children get the same rectangle; their order among the siblings is what tells them
        // apart.
        for (CWnd* pChild : {&m_child, &m_sibling})
            ASSERT_TRUE(pChild->Create(L"STATIC", L"child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &m_parent, 1));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    static CRect InParent(CWnd& wnd) { return CRect(zara::WindowRectInParent(wnd.GetSafeHwnd())); }

    CWnd m_parent;
    CWnd m_child;
    CWnd m_sibling;  // made after m_child: below it
};

TEST_F(WindowPlacingTest, OnlyAWindowAlreadyInPlaceIsLeftAlone)
{
    // With SWP_NOZORDER the insert-after handle is ignored, so the nullptr in these cases asks for
    // nothing.
    const UINT kPlace = SWP_NOZORDER | SWP_NOACTIVATE;
    struct Case {
        const char* pszName;
        bool bHideFirst;
        CRect rect;
        UINT nFlags;
        HWND hwndAfter;
        bool bMoves;
        CRect rectAfter;
    };
    const Case cases[] = {
        {"in place", false, CRect(10, 10, 60, 40), kPlace, nullptr, false, CRect(10, 10, 60, 40)},
        {"in place, shown", false, CRect(10, 10, 60, 40), kPlace | SWP_SHOWWINDOW, nullptr, false, CRect(10, 10, 60, 40)},
        {"moved", false, CRect(12, 10, 62, 40), kPlace, nullptr, true, CRect(12, 10, 62, 40)},
        {"sized", false, CRect(10, 10, 60, 41), kPlace, nullptr, true, CRect(10, 10, 60, 41)},
        {"hidden, to be shown", true, CRect(10, 10, 60, 40), kPlace | SWP_SHOWWINDOW, nullptr, true,
         CRect(10, 10, 60, 40)},
        {"in place, z-order", false, CRect(10, 10, 60, 40), SWP_NOACTIVATE, HWND_BOTTOM, true, CRect(10, 10, 60, 40)},
        {"in place, to be hidden", false, CRect(10, 10, 60, 40), kPlace | SWP_HIDEWINDOW, nullptr, true,
         CRect(10, 10, 60, 40)},
        {"moved, size kept", false, CRect(20, 30, 21, 31), kPlace | SWP_NOSIZE, nullptr, true, CRect(20, 30, 70, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Puts back the starting state before each case: 50 x 30 at (10, 10), visible and first
        // among the siblings.
        m_child.SetWindowPos(&CWnd::wndTop, 10, 10, 50, 30, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        if (c.bHideFirst)
            m_child.ShowWindow(SW_HIDE);
        // The z-order case proves something only if the child starts on top.
        ASSERT_EQ(m_child.GetSafeHwnd(), ::GetWindow(m_parent.GetSafeHwnd(), GW_CHILD));

        // The function returns a BOOL; comparing it with FALSE gives a plain bool to set against
        // bMoves.
        EXPECT_EQ(c.bMoves, zara::MoveWindowUnlessPlaced(m_child.GetSafeHwnd(), c.hwndAfter, c.rect, c.nFlags) != FALSE);
        // For "moved, size kept" the 1 x 1 size asked for is ignored: (20, 30) plus the old 50 x
        // 30 gives (20, 30, 70, 60).
        EXPECT_EQ(c.rectAfter, InParent(m_child));
        // The child must end visible in every case but the one that passes SWP_HIDEWINDOW; the
        // case hidden beforehand asks to be shown.
        EXPECT_EQ((c.nFlags & SWP_HIDEWINDOW) == 0, (m_child.GetStyle() & WS_VISIBLE) != 0);
        // Sent to the bottom, the child leaves its sibling as the first child; otherwise it must
        // still be first itself.
        EXPECT_EQ(c.hwndAfter == HWND_BOTTOM ? m_sibling.GetSafeHwnd() : m_child.GetSafeHwnd(),
                  ::GetWindow(m_parent.GetSafeHwnd(), GW_CHILD));
    }
}

TEST_F(WindowPlacingTest, ATopLevelWindowIsComparedOnTheScreen)
{
    EXPECT_EQ(CRect(100, 80, 400, 300), InParent(m_parent));
    EXPECT_FALSE(zara::MoveWindowUnlessPlaced(m_parent.GetSafeHwnd(), nullptr, CRect(100, 80, 400, 300),
                                              SWP_NOZORDER | SWP_NOACTIVATE));
    // The same size is not asked for here: the new rectangle is 390 x 290 at (10, 10).
    EXPECT_TRUE(zara::MoveWindowUnlessPlaced(m_parent.GetSafeHwnd(), nullptr, CRect(10, 10, 400, 300),
                                             SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(CRect(10, 10, 400, 300), InParent(m_parent));
    // A child's rectangle is its parent's client coordinates, wherever the parent is.
    EXPECT_EQ(CRect(10, 10, 60, 40), InParent(m_child));
    // The parent has moved on the screen by now, yet the child still counts as in place, because
    // its own coordinates did not change.
    EXPECT_FALSE(zara::MoveWindowUnlessPlaced(m_child.GetSafeHwnd(), nullptr, CRect(10, 10, 60, 40),
                                              SWP_NOZORDER | SWP_NOACTIVATE));
}

}  // namespace window_placing_test_unit
