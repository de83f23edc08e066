// The property sheet's outlook look: an outlook bar with one pane of page
// buttons, made through the frames' answers to the sheet's table; a click
// activates a page, the active page's button is checked and kept in view,
// and the sheet may draw the buttons' icons.

#include <afxext.h>

#include "CZaraOutlookBar.h"
#include "CZaraPropSheetPane.h"
#include "CZaraPropertyPage.h"
#include "CZaraPropertySheet.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "SheetOutlookTestIds.h"
#include "ZaraSheetOutlookTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Marks what OnDrawPageButtonImage painted. SheetDrawsTheButtonIcons compares pixels with it
// exactly, so a colour that the pane also paints would inflate that count.
const COLORREF kIconColour = RGB(200, 20, 30);
// Button indexes run from 0 to 7, and the image strip built in SetUp is 16 * 8 = 128 pixels wide,
// one icon per page.
const int kPages = 8;

class OutlookSheet : public CZaraPropertySheet {
public:
    OutlookSheet() : CZaraPropertySheet(L"Sheet") {}
    // Stores the page index before filling the given rectangle, so a test can check the order of
    // drawing as well as the pixels.
    BOOL OnDrawPageButtonImage(CDC* pDC, int nPage, CZaraToolBarImages*, int, CRect rectImage) override
    {
        drawn.push_back(nPage);
        pDC->FillSolidRect(rectImage, kIconColour);
        return TRUE;
    }
    // Moving the window would start the system's move loop.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A caption press is counted and swallowed here. Other messages go on to the base class,
        // so the sheet otherwise behaves as usual.
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++nCaptionDrags;
            return 0;
        }
        return CZaraPropertySheet::WindowProc(message, wParam, lParam);
    }
    std::vector<int> drawn;
    int nCaptionDrags = 0;
};

class SheetOutlookTest : public ::testing::Test {
protected:
    // The icons, the look and the pages are given to the sheet before Create. Pending messages are
    // then pumped before the bar is asked for, and a missing bar or pane ends the test here
    // instead of crashing in its body.
    void SetUp() override
    {
        ASSERT_TRUE(m_icons.Create(16, 16, ILC_COLOR32, 0, kPages));
        CBitmap bmp;
        CClientDC dc(nullptr);
        bmp.CreateCompatibleBitmap(&dc, 16 * kPages, 16);
        // The image list cuts the 128 pixel strip into eight images by its own image width of 16.
        // No mask is given.
        m_icons.Add(&bmp, (CBitmap*)nullptr);
        sheet.SetIconsList(m_icons.GetSafeHandle());
        sheet.SetLook(CZaraPropertySheet::PropSheetLook_OutlookBar, 120);
        for (int i = 0; i < kPages; ++i) {
            m_pages.push_back(std::make_unique<CZaraPropertyPage>(IDD_TEST_SHEETPAGE));
            sheet.AddPage(m_pages.back().get());
        }
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
        ASSERT_NE(nullptr, sheet.GetOutlookBar());
        // The pane is fetched through the table's function, with the bar as argument. All tests of
        // this fixture reach the buttons through this pointer.
        pPane = static_cast<CZaraPropSheetPane*>(zara::SheetOutlook().pfnPane(sheet.GetOutlookBar()));
        ASSERT_NE(nullptr, pPane);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the sheet may have no window
        // yet.
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        test_pump::Pump();
        // MFC keeps temporary CWnd objects by window handle until idle time. Dropping them here
        // keeps a later test from meeting one if the system reuses a handle value.
        CWnd::DeleteTempMap();
    }
    BOOL Checked(int nButton) { return (pPane->GetButtonStyle(nButton) & TBBS_CHECKED) != 0; }

    // Members are destroyed in reverse order. The icons and pages stand before the sheet so that
    // they outlive it, since it was handed a raw list handle and raw page pointers.
    CImageList m_icons;
    std::vector<std::unique_ptr<CZaraPropertyPage>> m_pages;
    OutlookSheet sheet;
    CZaraPropSheetPane* pPane = nullptr;
};

TEST_F(SheetOutlookTest, OneButtonPerPageAtTheLeftWithTheActiveOneChecked)
{
    EXPECT_TRUE(pPane->GetSafeHwnd() != nullptr);
    EXPECT_EQ(kPages, pPane->GetCount());
    EXPECT_EQ(&sheet, pPane->m_pParent);
    EXPECT_TRUE(sheet.GetOutlookBar()->IsKindOf(RUNTIME_CLASS(CZaraOutlookBar)));
    CRect rectBar;
    sheet.GetOutlookBar()->GetWindowRect(rectBar);
    sheet.ScreenToClient(rectBar);
    EXPECT_LE(rectBar.left, 1);
    // The bar is two pixels narrower than the navigation width, and its left edge may lie at most
    // one pixel inside the sheet.
    EXPECT_EQ(sheet.GetNavigationWidth() - 2, rectBar.Width());
    EXPECT_EQ(0, sheet.GetCurrentOutlookButton());
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(1));
}

TEST_F(SheetOutlookTest, ClickActivatesThePageAndMovesTheCheck)
{
    // The command is called directly, with no mouse input. It answers TRUE for a new page and,
    // further down, for the page that is already active.
    EXPECT_TRUE(pPane->OnSendButtonCommand(pPane->GetButton(2)));
    test_pump::Pump();
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_TRUE(Checked(2));
    EXPECT_FALSE(Checked(0));
    // The active page's own button changes nothing.
    EXPECT_TRUE(pPane->OnSendButtonCommand(pPane->GetButton(2)));
    EXPECT_EQ(2, sheet.GetActiveIndex());
    // A page activated another way is followed.
    sheet.SetActivePage(1);
    test_pump::Pump();
    EXPECT_EQ(1, sheet.GetCurrentOutlookButton());
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(2));
}

TEST_F(SheetOutlookTest, ActiveButtonIsScrolledIntoView)
{
    // A pane too short for all buttons.
    CRect rectPane;
    pPane->GetWindowRect(rectPane);
    pPane->SetWindowPos(nullptr, 0, 0, rectPane.Width(), 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons are laid out again for the new height before their rectangles are read.
    pPane->RecalcButtonLocations();
    CRect rectClient, rectLast;
    pPane->GetClientRect(rectClient);
    pPane->GetItemRect(kPages - 1, rectLast);
    // Guards the premise: if the last button already fitted into 120 pixels, the checks below
    // would pass without any scrolling.
    ASSERT_GT(rectLast.bottom, rectClient.bottom);
    sheet.SetActivePage(kPages - 1);
    test_pump::Pump();
    // Item rectangles move with the scroll offset, so the rectangle read before the activation is
    // stale and must be fetched again.
    pPane->GetItemRect(kPages - 1, rectLast);
    EXPECT_LE(rectLast.bottom, rectClient.bottom);
    EXPECT_GT(pPane->GetScrollOffset(), 0);
    // Back to the first: scrolled up again.
    sheet.SetActivePage(0);
    test_pump::Pump();
    CRect rectFirst;
    pPane->GetItemRect(0, rectFirst);
    EXPECT_GE(rectFirst.top, rectClient.top);
}

TEST_F(SheetOutlookTest, SheetDrawsTheButtonIcons)
{
    CRect rectClient;
    pPane->GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    // Painting goes straight into a canvas of the client area's size, so button coordinates serve
    // as canvas coordinates in the pixel loop.
    pPane->DoPaint(&canvas.DC());
    ASSERT_FALSE(sheet.drawn.empty());
    EXPECT_EQ(0, sheet.drawn.front());
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255)), 0);
    // The icon's square of the first button is the sheet's colour.
    CRect rectButton;
    pPane->GetItemRect(0, rectButton);
    int nIconPixels = 0;
    for (int y = rectButton.top; y < rectButton.bottom; ++y)
        for (int x = rectButton.left; x < rectButton.right; ++x)
            if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height() && canvas.Pixel(x, y) == kIconColour)
                ++nIconPixels;
    // One icon covers 16 * 16 = 256 pixels. The check is a lower bound because the sheet fills
    // whatever rectangle it is given.
    EXPECT_GE(nIconPixels, 16 * 16);
}

TEST_F(SheetOutlookTest, ClickBesideTheButtonsDragsTheSheet)
{
    sheet.EnableDragClientArea(TRUE);
    CRect rectClient, rectButton;
    pPane->GetClientRect(rectClient);
    pPane->GetItemRect(0, rectButton);
    const CPoint ptEmpty(rectClient.right - 2, rectClient.bottom - 2);
    // Two pixels in from the bottom right corner must hit no button, or the click would test the
    // wrong case.
    ASSERT_EQ(-1, pPane->HitTest(ptEmpty));
    MSG msg = {pPane->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y)};
    EXPECT_TRUE(sheet.PreTranslateMessage(&msg));
    EXPECT_EQ(1, sheet.nCaptionDrags);
    // The same message, now over the middle of the first button, must leave the count at 1.
    msg.lParam = MAKELPARAM(rectButton.CenterPoint().x, rectButton.CenterPoint().y);
    sheet.PreTranslateMessage(&msg);
    EXPECT_EQ(1, sheet.nCaptionDrags);
}

// The bar runs down beside the pages and ends one pixel above the bottom
// of the sheet's tab area, two more in the look's style.
TEST(SheetOutlookPlacement, TheBarEndsAboveTheTabAreasBottomByTheLooksAllowance)
{
    struct Case {
        BOOL bStyled;
        int nGap;
    };
    // With a tab area ending at 200, the bar must end at 199 without the style and at 197 with it.
    const Case cases[] = {{FALSE, 1}, {TRUE, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bStyled);
        OutlookSheet sheet;
        CZaraPropertyPage page1(IDD_TEST_SHEETPAGE), page2(IDD_TEST_SHEETPAGE);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.EnableVisualManagerStyle(c.bStyled);
        sheet.SetLook(CZaraPropertySheet::PropSheetLook_OutlookBar, 120);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
        ASSERT_NE(nullptr, sheet.GetOutlookBar());
        CRect rectTab, rectBar;
        sheet.GetTabControl()->GetWindowRect(rectTab);
        sheet.ScreenToClient(rectTab);
        sheet.GetOutlookBar()->GetWindowRect(rectBar);
        sheet.ScreenToClient(rectBar);
        EXPECT_EQ(1, rectBar.top);
        EXPECT_EQ(rectTab.bottom - c.nGap, rectBar.bottom);
        // The pages are declared after the sheet and so are destroyed before it. Ending the window
        // here happens while all three objects are still alive.
        sheet.DestroyWindow();
        test_pump::Pump();
        CWnd::DeleteTempMap();
    }
}

}  // namespace
