// A controls layout over a scrolled form view works from the content's
// origin: an anchored control keeps its distance to the right edge when
// the view is resized, and an unanchored one stays where the scroll put it.

#include <afxext.h>

#include "CZaraControlsLayout.h"
#include "CZaraFormView.h"
#include "DialogBarTestIds.h"

#include <gtest/gtest.h>

namespace {

CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

TEST(FormViewLayoutTest, AnchoredControlsOfAScrolledFormViewKeepTheirPlaces)
{
    CFrameWnd* pFrame = new CFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(nullptr, L"Form view", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 500)));
    CZaraFormView* pView = new CZaraFormView(IDD_TEST_DIALOGBAR);  // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 100), pFrame,
                              AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CZaraFormView)));
    CZaraStaticLayout layout;
    ASSERT_TRUE(layout.Create(pView));
    // As hosts do: no smaller than at the start.
    CRect rectStart;
    pView->GetClientRect(rectStart);
    layout.SetMinSize(rectStart.Size());
    ASSERT_TRUE(layout.AddAnchor(IDC_TEST_DIALOGBAR_FIRST, CZaraControlsLayout::MoveNone, CZaraControlsLayout::SizeNone));
    ASSERT_TRUE(layout.AddAnchor(IDC_TEST_DIALOGBAR_LAST, CZaraControlsLayout::MoveHorz, CZaraControlsLayout::SizeNone));
    CWnd* pFirst = pView->GetDlgItem(IDC_TEST_DIALOGBAR_FIRST);
    CWnd* pLast = pView->GetDlgItem(IDC_TEST_DIALOGBAR_LAST);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pLast);

    pView->ScrollToPosition(CPoint(30, 20));
    const CPoint ptScroll = pView->GetScrollBarPositions();
    ASSERT_EQ(CPoint(30, 20), ptScroll);
    const CPoint ptFirst = ChildRect(pView, pFirst).TopLeft();
    CRect rectClient;
    pView->GetClientRect(rectClient);
    const int nRightGap = rectClient.right - ChildRect(pView, pLast).right;

    // Narrower than at the start, but with the scrolled part wider: the
    // layout measures the whole content, not the visible part.
    pView->SetWindowPos(nullptr, 0, 0, 130, 100, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ASSERT_EQ(ptScroll, pView->GetScrollBarPositions()) << "still scrolled";
    layout.AdjustLayout();
    EXPECT_EQ(ptFirst, ChildRect(pView, pFirst).TopLeft());
    pView->GetClientRect(rectClient);
    EXPECT_EQ(nRightGap, rectClient.right - ChildRect(pView, pLast).right);
    pFrame->DestroyWindow();
}

}  // namespace
