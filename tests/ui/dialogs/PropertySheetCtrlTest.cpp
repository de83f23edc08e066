// The property sheet as a child control: it fills itself with its tab
// control and pages, measures the page margins once, and deletes itself
// with its window unless told otherwise.

#include <gtest/gtest.h>

#include "CZaraPropertySheetCtrl.h"
#include "UiDialogsTestResources.h"

namespace {

// Puts the sheet control on a popup host and checks its layout, its lifetime and where caption
// drags go. Create adds the fixture's two pages, makes the window and sizes it to 400 by 300;
// ClientRectIn then gives the position of a child in its parent's coordinates. CountedCtrl raises
// this count in its destructor, which shows whether destroying the window also deleted the object.
int g_nDeleted = 0;

class CountedCtrl : public CZaraPropertySheetCtrl {
public:
    using CZaraPropertySheetCtrl::CZaraPropertySheetCtrl;
    ~CountedCtrl() override { ++g_nDeleted; }
};

class SheetCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The count is global and would otherwise carry over from the test before.
        g_nDeleted = 0;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // Pages are added before the window is made, and the size is set afterwards so that the layout
    // runs at a known size. EXPECT is used because ASSERT cannot leave a function that returns a
    // value.
    CZaraPropertySheetCtrl* Create(CZaraPropertySheetCtrl* pCtrl)
    {
        pCtrl->AddPage(&page1);
        pCtrl->AddPage(&page2);
        EXPECT_TRUE(pCtrl->Create(&host, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0));
        pCtrl->SetWindowPos(nullptr, 10, 10, 400, 300, SWP_NOZORDER);
        return pCtrl;
    }
    static CRect ClientRectIn(CWnd& wnd, CWnd& parent)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        parent.ScreenToClient(rect);
        return rect;
    }

    CWnd host;
    CZaraPropertyPage page1{IDD_TEST_PAGE1};
    CZaraPropertyPage page2{IDD_TEST_PAGE2};
};

TEST_F(SheetCtrlFixture, PlainTabsFillTheControlAndKeepTheMeasuredMargins)
{
    CZaraPropertySheetCtrl* pCtrl = Create(new CountedCtrl);
    EXPECT_NE(pCtrl->GetExStyle() & WS_EX_CONTROLPARENT, 0u);
    EXPECT_EQ(ClientRectIn(*pCtrl->GetTabControl(), *pCtrl), CRect(0, 0, 400, 300));
    const CSize margins = pCtrl->GetPageMargins();
    ASSERT_GE(margins.cx, 0);
    ASSERT_GE(margins.cy, 0);
    const CRect rectPage = ClientRectIn(page1, *pCtrl);
    EXPECT_EQ(rectPage.Width(), 400 - margins.cx);
    // The page's top already lies below the tabs, so only the bottom margin is taken off: with a
    // top of 24 and a margin of 4 the page is 272 high.
    EXPECT_EQ(rectPage.Height(), 300 - rectPage.top - margins.cy);

    // Larger: the same margins, measured once.
    pCtrl->SetWindowPos(nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(pCtrl->GetPageMargins(), margins);
    const CRect rectLarger = ClientRectIn(page1, *pCtrl);
    EXPECT_EQ(rectLarger.Width(), 500 - margins.cx);
    EXPECT_EQ(rectLarger.Height(), 350 - rectLarger.top - margins.cy);

    // The page shown next is fitted too.
    ASSERT_TRUE(pCtrl->SetActivePage(1));
    pCtrl->SetWindowPos(nullptr, 0, 0, 480, 340, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ClientRectIn(page2, *pCtrl).Width(), 480 - margins.cx);

    // The control deletes itself with its window, so pCtrl must not be used after this.
    pCtrl->DestroyWindow();
    EXPECT_EQ(g_nDeleted, 1) << "auto delete";
}

// Opened on its second page, the control has no first page to measure the
// margins on: they stay -1 and the shown page reaches one pixel further.
TEST_F(SheetCtrlFixture, UnmeasuredMarginsCountAsMinusOne)
{
    CZaraPropertySheetCtrl* pCtrl = Create(new CountedCtrl(nullptr, nullptr, 1));
    ASSERT_EQ(page1.GetSafeHwnd(), nullptr);
    ASSERT_NE(page2.GetSafeHwnd(), nullptr);
    ASSERT_EQ(pCtrl->GetPageMargins(), CSize(-1, -1));
    const CRect rectPage = ClientRectIn(page2, *pCtrl);
    // The margin is subtracted as it stands: 400 - (-1) = 401.
    EXPECT_EQ(rectPage.Width(), 400 + 1);
    EXPECT_EQ(rectPage.Height(), 300 - rectPage.top + 1);
    pCtrl->DestroyWindow();
}

TEST_F(SheetCtrlFixture, OtherLooksUseNoMarginsAndTheOwnerMayKeepTheObject)
{
    CountedCtrl ctrl;
    // The object lives on the stack, so it must not delete itself when its window goes.
    ctrl.SetAutoDelete(FALSE);
    ctrl.EnableVisualManagerStyle(TRUE);
    ctrl.SetLook(CZaraPropertySheet::PropSheetLook_OneNoteTabs);
    Create(&ctrl);
    EXPECT_EQ(ctrl.GetPageMargins(), CSize(0, 0));
    ASSERT_NE(ctrl.GetTab().GetSafeHwnd(), nullptr);
    EXPECT_EQ(ClientRectIn(ctrl.GetTab(), ctrl), CRect(0, 0, 400, 300));
    ctrl.DestroyWindow();
    // The destructor of ctrl runs only at the end of the scope, so a count of 0 shows that the
    // window's end left the object alone.
    EXPECT_EQ(g_nDeleted, 0);
}

TEST_F(SheetCtrlFixture, CaptionDragsGoToTheParentWhenAsked)
{
    struct DragHost : public CWnd {
        int nDrags = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Counted and swallowed, as the default handling would start a modal move loop.
            if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
                ++nDrags;
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } dragHost;
    ASSERT_TRUE(dragHost.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    CZaraPropertySheetCtrl ctrl;
    ctrl.SetAutoDelete(FALSE);
    ctrl.AddPage(&page1);
    ASSERT_TRUE(ctrl.Create(&dragHost, WS_CHILD | WS_VISIBLE, 0));
    ctrl.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(5, 5));
    // Without the option the press does not reach the parent; the same message is sent again once
    // it is on.
    EXPECT_EQ(dragHost.nDrags, 0);
    ctrl.EnableDragClientArea(TRUE);
    ctrl.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(5, 5));
    EXPECT_EQ(dragHost.nDrags, 1);
    ctrl.DestroyWindow();
    dragHost.DestroyWindow();
}

}  // namespace
