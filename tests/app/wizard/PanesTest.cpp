/*
 * Checks the two wizard panes and a page's control colours on real windows. The first fixture puts
 * both views side by side in a popup that is never shown, then compares the banner and the sheet
 * with their pane's client area before and after a resize. The colour test sends control-colour
 * messages straight to a live page and reads back the returned brush and the device context.
 */
#include "CDlgSourcePage.h"
#include "CDlgTemp.h"
#include "CVSLeftView.h"
#include "CVSMainView.h"
#include "WizardTestResources.h"
#include "WizardTestSupport.h"
#include "afxres.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace panes_test_unit {

using namespace wizardtest;

namespace {

CRect ClientOf(CWnd& wnd)
{
    CRect rect;
    wnd.GetClientRect(rect);
    return rect;
}

// The result is relative to the parent's client origin, so a child that fills its parent compares
// equal to ClientOf(parent), which starts at 0,0.
CRect RectIn(CWnd& child, CWnd& parent)
{
    CRect rect;
    child.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

class PanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, L"Static", L"panes", WS_POPUP, CRect(0, 0, 800, 500), nullptr, 0));
        left = new CVSLeftView;
        right = new CVSMainView;
        ASSERT_TRUE(left->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 500), &host,
                                 AFX_IDW_PANE_FIRST, nullptr));
        ASSERT_TRUE(right->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 800, 500), &host,
                                  AFX_IDW_PANE_FIRST + 1, nullptr));
    }
    void TearDown() override
    {
        host.DestroyWindow();   // the views delete themselves
        Pump();
        // GetDlgItem and similar calls can leave temporary wrappers in MFC's handle map; dropping
        // them here keeps them from outliving the windows.
        CWnd::DeleteTempMap();
    }
    CWnd host;
    CVSLeftView* left = nullptr;
    CVSMainView* right = nullptr;
};

}  // namespace

TEST_F(PanesTest, BannerAndSheetFillTheirPanesAndFollowThem)
{
    ASSERT_TRUE(::IsWindow(left->GetBanner().GetSafeHwnd()));
    EXPECT_EQ(RectIn(left->GetBanner(), *left), ClientOf(*left));

    EXPECT_FALSE(right->IsSheetCreated());
    right->CreateSheet();
    Pump();
    ASSERT_TRUE(right->IsSheetCreated());
    CVSMainSheet& sheet = right->GetSheet();
    EXPECT_EQ(RectIn(sheet, *right), ClientOf(*right));
    EXPECT_EQ(sheet.GetCurrentPage(), 0);
    // The style bit is read because IsWindowVisible would also need the hidden host to be visible.
    EXPECT_TRUE(sheet.GetSourcePage()->GetStyle() & WS_VISIBLE);

    left->MoveWindow(0, 0, 180, 400);
    // MoveWindow sends the size message before it returns, so no pumping is needed. The pane now
    // starts at x = 180, yet the sheet is still expected at 0,0 because RectIn measures within the
    // pane.
    right->MoveWindow(180, 0, 500, 400);
    EXPECT_EQ(RectIn(left->GetBanner(), *left), CRect(0, 0, 180, 400));
    EXPECT_EQ(RectIn(sheet, *right), CRect(0, 0, 500, 400));

    // Enter and Escape do not close the banner either.
    for (WPARAM id : {WPARAM(IDOK), WPARAM(IDCANCEL)}) {
        left->GetBanner().SendMessage(WM_COMMAND, id, 0);
        Pump();
        EXPECT_TRUE(::IsWindow(left->GetBanner().GetSafeHwnd()));
    }
}

TEST_F(PanesTest, TempDialogEndsItself)
{
    CDlgTemp dialog(&host);
    // No input is sent, so DoModal returns only if the dialog closes by itself.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

namespace {

class EditPage : public TestPage {
public:
    using TestPage::TestPage;
    CEdit bound;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        TestPage::DoDataExchange(pDX);
        // Binding subclasses the edit, which puts the member in MFC's permanent handle map.
        DDX_Control(pDX, IDC_WIZARD_TEST_EDIT, bound);
    }
};

class PageColorsTest : public SheetFixture {};

}  // namespace

// Bound edits get white with black text; statics and buttons show the page
// through.
TEST_F(PageColorsTest, ControlColoursOfAPage)
{
    EditPage* page = new EditPage(sheet.get());
    sheet->SetPage(0, page);
    CreateSheet();
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // Odd starting values are set before each message, so expected colours or modes found
    // afterwards must come from the handler.
    auto ask = [&](int id, UINT message) {
        ::SetBkMode(hdc, OPAQUE);
        ::SetBkColor(hdc, RGB(1, 2, 3));
        ::SetTextColor(hdc, RGB(4, 5, 6));
        return (HBRUSH)page->SendMessage(message, (WPARAM)hdc, (LPARAM)page->GetDlgItem(id)->GetSafeHwnd());
    };

    HBRUSH edit = ask(IDC_WIZARD_TEST_EDIT, WM_CTLCOLOREDIT);
    LOGBRUSH lb = {};
    ASSERT_TRUE(::GetObjectW(edit, sizeof(lb), &lb));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    EXPECT_EQ(::GetBkColor(hdc), RGB(255, 255, 255));
    EXPECT_EQ(::GetTextColor(hdc), RGB(0, 0, 0));

    // An edit no member binds is one the dialog base took on: the base's
    // answer stands for it, not the page's white.
    ASSERT_NE(CWnd::FromHandlePermanent(page->GetDlgItem(IDC_WIZARD_TEST_FREE_EDIT)->GetSafeHwnd()), nullptr);
    EXPECT_NE(ask(IDC_WIZARD_TEST_FREE_EDIT, WM_CTLCOLOREDIT), edit);

    // Stock objects keep one handle, so comparing handles is enough.
    EXPECT_EQ(ask(IDC_WIZARD_TEST_LABEL, WM_CTLCOLORSTATIC), (HBRUSH)::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetBkMode(hdc), TRANSPARENT);
    ::DeleteDC(hdc);
}

}  // namespace panes_test_unit
