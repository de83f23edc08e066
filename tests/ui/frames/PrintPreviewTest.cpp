// Print preview without a printer: the printer DC comes from the MFC
// layer's printer seam as a memory DC, the print dialogs from its common
// dialog seam. A document of three pages is previewed in the library's
// preview view (inside an SDI frame) and in the preview control.

#include "CZaraFrameWnd.h"
#include "CZaraPrintPreviewCtrl.h"
#include "CZaraPrintPreviewView.h"
#include "CZaraStatusBar.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerXP.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "PrintPreviewTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraFramesResource.h"

#include <afxext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace print_preview_test_unit {

namespace {

using preview_test::CThreePageView;
using preview_test::PrinterSeams;

// ---------------------------------------------------------------------------
// The preview control

// The control's parent: notes the notification commands it receives.
class CPreviewHost : public CWnd {
public:
    // Ids in order of arrival, repeats kept. Creating the preview may already add some, so a test
    // that counts clears the list after Start().
    std::vector<UINT> m_commands;

protected:
    // The low word of wParam is the command id. The base class is not called and TRUE marks the
    // command as handled, so each one ends here after being noted.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// The two ids differ so that Count() can tell zoom notifications from page notifications; Start()
// hands both to the control.
const UINT kZoomCmd = 0x7101;
const UINT kPageCmd = 0x7102;

// The host is the parent of both the document view and the control. The control asks the view for
// its pages, and its notifications come back to the host. SetUp only creates the windows: a test
// calls Start() to begin the preview, after it has set whatever the preparation should meet.
class PrintPreviewCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 320),
                                    nullptr, 0));
        // Created without WS_VISIBLE: the view only supplies pages for the control to print and is
        // not itself looked at.
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_host, 0x7001));
        // MFC's CView deletes itself with its window by default, while this view is a member of
        // the fixture, so the flag is set before anything can destroy the window.
        m_view.m_bOwnedByTest = TRUE;
        ASSERT_TRUE(m_ctrl.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 0x7002));
    }
    void TearDown() override
    {
        // The control goes first, while the view it previews still has its window, and the host
        // last. Destroying the host first would take both children with it.
        m_ctrl.DestroyWindow();
        m_view.DestroyWindow();
        m_host.DestroyWindow();
    }
    // Gives the control its notification ids before the view, so they are in place when
    // SetPrintView prepares the preview. It may be called again in one test: the control then
    // makes a new print info of its own.
    BOOL Start()
    {
        m_ctrl.m_nNotifyPageCmd = kPageCmd;
        m_ctrl.m_nNotifyZoomCmd = kZoomCmd;
        return m_ctrl.SetPrintView(&m_view);
    }
    // The layout area: the client less margin and gap, without bars.
    CRect Area() const
    {
        // GetClientRect leaves out scroll bars that are showing, so the result depends on the
        // layout at the moment of the call. The page gap comes off at both ends of each axis: a
        // gap of 10 costs 20 pixels of width.
        CRect rect;
        m_ctrl.GetClientRect(rect);
        rect.DeflateRect(m_ctrl.GetMargin());
        rect.DeflateRect(m_ctrl.GetPageGap());
        return rect;
    }
    CSize Page() const { return m_ctrl.m_sizePrinterPage; }
    size_t Count(UINT nCmd) const
    {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (UINT id : m_host.m_commands)
            n += id == nCmd;
        return n;
    }

    // Members are built in the order declared and destroyed in reverse, so the application object
    // is there before the windows' objects and outlives them.
    CWinApp m_app{L"UiFramesPreview"};
    // Declared ahead of the view and the control, so the seams are in place for as long as those
    // two exist.
    PrinterSeams m_seams;
    CPreviewHost m_host;
    CThreePageView m_view;
    CZaraPrintPreviewCtrl m_ctrl;
};

TEST_F(PrintPreviewCtrlTest, WholePageLayoutFitsThePageAndShowsThePageBar)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(3u, m_ctrl.m_pPrintInfo->GetMaxPage());
    EXPECT_EQ(1u, m_ctrl.GetCurrentPage());
    // The page count is known and above one: the vertical bar pages.
    EXPECT_TRUE(m_ctrl.m_bVertBar);
    // The bar counts rows of pages here, not pixels of one page.
    EXPECT_FALSE(m_ctrl.m_bPixelScroll);
    EXPECT_TRUE((m_ctrl.GetStyle() & WS_VSCROLL) != 0);

    // The client area already leaves the bar out.
    const CRect area = Area();
    // The ratio is printer pixels per inch over screen pixels per inch, so page size divided by
    // ratio is the size on screen at 100%. With a page 2550 wide, a ratio of 3.125 and an area 360
    // wide, that is 816 pixels and a fit of 360 / 816 = 0.441. The tighter of the two directions
    // decides.
    const double dFit = std::min(area.Width() / static_cast<double>(Page().cx) * m_ctrl.m_dRatioX,
                                 area.Height() / static_cast<double>(Page().cy) * m_ctrl.m_dRatioY);
    // Cut down to a whole percent, not rounded, so the page cannot outgrow the area: 0.441 becomes
    // 0.44.
    const double dScale = static_cast<int>(dFit * 100) / 100.0;
    EXPECT_DOUBLE_EQ(dScale, m_ctrl.GetScale());
    const CRect& rectPage = m_ctrl.GetPageRect();
    // The cast cuts the fraction off: 2550 * 0.44 / 3.125 = 359.04 gives 359 pixels.
    EXPECT_EQ(static_cast<int>(Page().cx * dScale / m_ctrl.m_dRatioX), rectPage.Width());
    EXPECT_EQ(static_cast<int>(Page().cy * dScale / m_ctrl.m_dRatioY), rectPage.Height());
    // Centred in the area.
    EXPECT_EQ(area.left + std::max(0, static_cast<int>(area.Width() - rectPage.Width()) / 2), rectPage.left);
    EXPECT_EQ(area.top + std::max(0, static_cast<int>(area.Height() - rectPage.Height()) / 2), rectPage.top);
}

TEST_F(PrintPreviewCtrlTest, PagesStayWithinTheDocumentAndTellTheParent)
{
    ASSERT_TRUE(Start());
    m_host.m_commands.clear();
    struct Step {
        UINT nGo;
        UINT nExpected;
    };
    // Covers a plain move, a page below the first, one past the last, the page already shown, and
    // the way back. Page 0 is held at 1 and page 9 at 3.
    const Step steps[] = {{2, 2}, {0, 1}, {9, 3}, {3, 3}, {1, 1}};
    size_t nNotes = 0;
    UINT nBefore = m_ctrl.GetCurrentPage();
    for (const Step& step : steps) {
        m_ctrl.GoToPage(step.nGo, FALSE);
        EXPECT_EQ(step.nExpected, m_ctrl.GetCurrentPage()) << "go to " << step.nGo;
        // A notification is due only when the page really changes. From page 1 the steps give 2,
        // 1, 3, 3, 1, so four are expected and the repeated 3 sends none.
        nNotes += step.nExpected != nBefore;
        nBefore = step.nExpected;
    }
    EXPECT_EQ(nNotes, Count(kPageCmd));
}

TEST_F(PrintPreviewCtrlTest, UnknownPageCountIsCountedOnceWhilePreparing)
{
    // Has to be set before Start(), because the counting takes place while SetPrintView prepares
    // the preview.
    m_view.m_bKnownCount = FALSE;
    ASSERT_TRUE(Start());
    EXPECT_EQ(3u, m_ctrl.m_pPrintInfo->GetMaxPage());
    // Pages 1 to 3 were printed for counting; page 4 was refused.
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), m_view.m_printed);
    // With the count found to be three, the bar appears just as it does for a count known from the
    // start.
    m_ctrl.UpdateScrollBars(TRUE);
    EXPECT_TRUE(m_ctrl.m_bVertBar);
}

TEST_F(PrintPreviewCtrlTest, SmallZoomLaysPagesOutInACentredGrid)
{
    ASSERT_TRUE(Start());
    // Ten percent makes the pages small enough for several to fit side by side.
    m_ctrl.SetZoom(10, FALSE);
    const CRect& rectPage = m_ctrl.GetPageRect();
    ASSERT_FALSE(rectPage.IsRectEmpty());
    CRect area = Area();
    // The pages all fit, so no bar is showing and Area() has its full width. The grid is still
    // laid out as if the vertical bar took its share, so the bar's width comes off here.
    area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    const int cx = rectPage.Width();
    const int cy = rectPage.Height();
    // Each column takes a page and one gap: an area 300 wide with pages of 81 and a gap of 10
    // gives 300 / 91 = 3 columns. At least one column stays even when a page is wider than the
    // area.
    const UINT nColumns = std::max(1, static_cast<int>(area.Width() / (cx + m_ctrl.GetPageGap().cx)));
    const UINT nRows = std::max(1, static_cast<int>(area.Height() / (cy + m_ctrl.GetPageGap().cy)));
    EXPECT_EQ(nColumns, m_ctrl.GetColumns());
    EXPECT_EQ(nRows, m_ctrl.GetRows());
    // Guards the checks below, which mean nothing if just one page is laid out.
    ASSERT_GT(m_ctrl.GetColumns() * m_ctrl.GetRows(), 1u);
    const int nCols = static_cast<int>(nColumns);
    // The grid is as wide as its pages and the gaps between them, one gap fewer than columns.
    // Three pages of 81 with two gaps of 10 make 263, so in an area 300 wide the first page starts
    // 37 / 2 = 18 pixels in.
    EXPECT_EQ(area.left + std::max(0, static_cast<int>(area.Width() - (cx * nCols + (nCols - 1) * m_ctrl.GetPageGap().cx)) / 2),
              rectPage.left);
    // Every page is on screen: no page bar.
    EXPECT_FALSE(m_ctrl.m_bVertBar);
    // The page under a point, and none between pages.
    EXPECT_EQ(1u, m_ctrl.HitTestPage(rectPage.CenterPoint()));
    if (m_ctrl.GetColumns() >= 2) {
        // One page width and one gap further right is the same spot on the neighbouring page.
        EXPECT_EQ(2u, m_ctrl.HitTestPage(rectPage.CenterPoint() + CSize(cx + m_ctrl.GetPageGap().cx, 0)));
        // Half a gap past the first page's right edge lies between the two; 0 stands for no page,
        // since pages count from 1.
        EXPECT_EQ(0u, m_ctrl.HitTestPage(CPoint(rectPage.right + m_ctrl.GetPageGap().cx / 2, rectPage.top + 1)));
    }
}

TEST_F(PrintPreviewCtrlTest, LargeZoomScrollsPixelsOfOnePage)
{
    ASSERT_TRUE(Start());
    // The limit is raised first so that 300 lies within it.
    m_ctrl.SetMaxZoom(400);
    m_ctrl.SetZoom(300, FALSE);
    EXPECT_DOUBLE_EQ(3.0, m_ctrl.GetScale());
    // Both are at least 1, so a product of 1 means one column and one row.
    EXPECT_EQ(1u, m_ctrl.GetColumns() * m_ctrl.GetRows());
    EXPECT_TRUE(m_ctrl.m_bPixelScroll);
    EXPECT_TRUE(m_ctrl.m_bHorzBar);
    EXPECT_TRUE(m_ctrl.m_bVertBar);
    // The horizontal bar moves pixels and stops at the page's end.
    m_ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0));
    // One line is one pixel.
    EXPECT_EQ(1, m_ctrl.m_ptScroll.x);
    m_ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0));
    const CRect area = Area();
    // The furthest offset brings the page's right edge to the right edge of the area: page width
    // less visible width.
    EXPECT_EQ(m_ctrl.GetPageRect().Width() - area.Width(), m_ctrl.m_ptScroll.x);
    // The 5 carried in the message is not taken as the new position: the offset has to stay at the
    // end.
    m_ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5));
    EXPECT_EQ(m_ctrl.GetPageRect().Width() - area.Width(), m_ctrl.m_ptScroll.x);
}

TEST_F(PrintPreviewCtrlTest, CtrlWheelStepsTheZoomOnceWithinItsLimits)
{
    ASSERT_TRUE(Start());
    m_ctrl.SetMaxZoom(100);
    // The preview starts as a whole page, for which GetZoom() is not a percentage, so the starting
    // percentage is taken from the scale.
    const int nStart = static_cast<int>(m_ctrl.GetScale() * 100);
    m_host.m_commands.clear();
    CPoint pt(5, 5);
    // WM_MOUSEWHEEL carries screen coordinates, unlike the mouse button messages.
    m_ctrl.ClientToScreen(&pt);
    // A fine-grained delta still steps once with Ctrl.
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 40), MAKELPARAM(pt.x, pt.y));
    // A delta of 40 is a third of a notch and still adds a full 10 percent, unless the highest
    // zoom of 100 comes first.
    EXPECT_EQ(std::min(nStart + 10, 100), m_ctrl.GetZoom());
    EXPECT_EQ(1u, Count(kZoomCmd));
    // Ten percent a step needs at most nine steps from 10 to 100, so twenty run well into the
    // limit and show that the zoom stays there.
    for (int i = 0; i < 20; ++i)
        m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 3 * WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(100, m_ctrl.GetZoom());
    EXPECT_DOUBLE_EQ(1.0, m_ctrl.GetScale());
    // The way down is 90 percent, nine steps; the rest must hold at the lowest zoom, 10.
    for (int i = 0; i < 20; ++i)
        m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(10, m_ctrl.GetZoom());
}

TEST_F(PrintPreviewCtrlTest, FineWheelWithoutCtrlScrollsNothing)
{
    ASSERT_TRUE(Start());
    CPoint pt(5, 5);
    m_ctrl.ClientToScreen(&pt);
    // Half a notch. Without Ctrl it is too little to move a row.
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -60), MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(0u, m_ctrl.m_nFirstRow);
    EXPECT_EQ(1u, m_ctrl.GetCurrentPage());
    // A whole notch down moves a row of pages.
    m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(pt.x, pt.y));
    // Rows count from 0 and pages from 1. With one page to a row, row 1 is page 2.
    EXPECT_EQ(1u, m_ctrl.m_nFirstRow);
    EXPECT_EQ(2u, m_ctrl.GetCurrentPage());
}

TEST_F(PrintPreviewCtrlTest, DoubleClickOnAPageReturnsToWholePage)
{
    ASSERT_TRUE(Start());
    m_ctrl.SetZoom(10, FALSE);
    // The double click below aims at the second page, which must stand to the right of the first.
    ASSERT_GE(m_ctrl.GetColumns(), 2u);
    // A copy, not a reference, because the layout changes while the test goes on.
    const CRect rectPage = m_ctrl.GetPageRect();
    // Outside any page nothing happens.
    m_ctrl.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(1, 1));
    // The point (1, 1) lies in the margin, where no page can be hit.
    EXPECT_EQ(10, m_ctrl.GetZoom());
    const CPoint ptSecond = rectPage.CenterPoint() + CSize(rectPage.Width() + m_ctrl.GetPageGap().cx, 0);
    m_ctrl.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptSecond.x, ptSecond.y));
    // Zoom 0 stands for the whole-page layout. The page that was clicked becomes the current one,
    // not the first on screen.
    EXPECT_EQ(0, m_ctrl.GetZoom());
    EXPECT_EQ(2u, m_ctrl.GetCurrentPage());
}

TEST_F(PrintPreviewCtrlTest, DrawsThePageWithItsFrameIntoADib)
{
    ASSERT_TRUE(Start());
    m_ctrl.GoToPage(1, TRUE);
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    // Filled beforehand with a colour no check expects, so a pixel the control leaves undrawn
    // cannot pass for a drawn one.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    m_ctrl.m_bDirty = TRUE;
    // WM_PRINTCLIENT makes the control draw into the DC given in wParam, so the result does not
    // depend on what is visible on screen.
    m_ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);

    const CRect rectPage = m_ctrl.GetPageRect();
    ASSERT_FALSE(rectPage.IsRectEmpty());
    // Background outside the page and its frame: the button face.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.Pixel(1, 1));
    // The paper is white where nothing is printed, the printout black in
    // the middle.
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectPage.left + 2, rectPage.top + 2));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rectPage.CenterPoint().x, rectPage.CenterPoint().y));
    // The current page's frame: its line right around the paper.
    const COLORREF clrLine = canvas.Pixel(rectPage.left - 1, rectPage.CenterPoint().y);
    EXPECT_EQ(RGB(230, 140, 20), clrLine);
    // A rectangle's right edge is exclusive: this is already the first pixel outside the paper,
    // the counterpart of left - 1.
    EXPECT_EQ(RGB(230, 140, 20), canvas.Pixel(rectPage.right, rectPage.CenterPoint().y));
}

TEST_F(PrintPreviewCtrlTest, AnInfoMadeByTheControlIsFreedWhenReplacedAndACallersInfoIsNeverItsOwn)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_ctrl.m_bOwnPrintInfo);
    const HDC hdcFirst = m_ctrl.m_pPrintInfo->m_pPD->hDC;
    // GetObjectType returns 0 for a handle that names no object, which is how the test tells a
    // live DC from a deleted one.
    ASSERT_NE(0u, ::GetObjectType(hdcFirst));
    // A second view of the control's own: the first info goes with its DC.
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_ctrl.m_bOwnPrintInfo);
    const HDC hdcSecond = m_ctrl.m_pPrintInfo->m_pPD->hDC;
    // The handles must differ, or the check on the first would be answered by the second's live
    // DC.
    ASSERT_NE(hdcFirst, hdcSecond);
    EXPECT_EQ(0u, ::GetObjectType(hdcFirst));
    // The caller's info: the control's goes, and the caller's stays the caller's.
    CPrintInfo mine;
    // Only ownership matters here, so the return value is left alone. The control now points at a
    // local variable.
    m_ctrl.SetPrintView(&m_view, &mine);
    EXPECT_EQ(&mine, m_ctrl.m_pPrintInfo);
    EXPECT_FALSE(m_ctrl.m_bOwnPrintInfo);
    EXPECT_EQ(0u, ::GetObjectType(hdcSecond));
    // Back to one of its own, which the control frees at the end.
    ASSERT_TRUE(Start());
    // This also matters for the end of the test: the local info dies with this function, so the
    // control must no longer point at it.
    EXPECT_TRUE(m_ctrl.m_bOwnPrintInfo);
    EXPECT_NE(&mine, m_ctrl.m_pPrintInfo);
}

// Meant for solid brushes, whose colour is in lbColor. The structure starts zeroed, so a call that
// fills nothing gives black.
COLORREF BrushColor(CBrush* pBrush)
{
    LOGBRUSH lb = {};
    pBrush->GetLogBrush(&lb);
    return lb.lbColor;
}

// Draws the control as it stands into a canvas of its client size.
void DrawInto(CZaraPrintPreviewCtrl& ctrl, DibCanvas& canvas)
{
    ctrl.m_bDirty = TRUE;
    ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
}

TEST_F(PrintPreviewCtrlTest, UnderALookTheBackgroundIsTheLooksDefaultDialogBrush)
{
    ASSERT_TRUE(Start());
    // The control takes its background from the current look only after this; the other drawing
    // tests leave it out and expect the button face.
    m_ctrl.SetVisualManagerStyle(TRUE);
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    struct Case {
        const char* name;
        CRuntimeClass* pLook;
    };
    const Case cases[] = {{"XP", RUNTIME_CLASS(CZaraVisualManagerXP)},
                          {"2003", RUNTIME_CLASS(CZaraVisualManager2003)}};
    // Made before the loop, so the default look is put back on each way out, a failed ASSERT
    // included, which returns from the test at once.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    for (const Case& c : cases) {
        CZaraVisualManager::SetDefaultManager(c.pLook);
        // Fetched after the switch, since the instance belongs to the look just set.
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        const COLORREF clrExpected = BrushColor(pLook->GetGridCaptionBrush(&m_host));
        // These looks' dialog background differs, so the pixel tells the two apart.
        ASSERT_NE(clrExpected, BrushColor(pLook->GetDialogBackgroundBrush(&m_host))) << c.name;
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        ASSERT_TRUE(canvas.IsValid());
        DrawInto(m_ctrl, canvas);
        EXPECT_EQ(clrExpected, canvas.Pixel(1, 1)) << c.name;
        // The opposite corner as well, so the brush is seen to cover the client area and not just
        // its start.
        EXPECT_EQ(clrExpected, canvas.Pixel(rectClient.Width() - 3, rectClient.Height() - 3)) << c.name;
    }
}

// A device that answers no escape, and a printer of letter paper at 300
// pixels per inch.
int WINAPI RefuseEscape(HDC, int, int, LPCSTR, LPVOID) { return 0; }
// Answers the paper size itself, 8.5 by 11 inches times 300, and leaves every other escape to the
// pretend printer.
int WINAPI LetterPaperEscape(HDC hDC, int nEscape, int cbInput, LPCSTR lpvIn, LPVOID lpvOut)
{
    if (nEscape == GETPHYSPAGESIZE && lpvOut != nullptr) {
        *static_cast<POINT*>(lpvOut) = POINT{2550, 3300};
        return 1;
    }
    return preview_test::AnswerPrinterEscape(hDC, nEscape, cbInput, lpvIn, lpvOut);
}

TEST_F(PrintPreviewCtrlTest, NothingIsLaidOutUntilThePrinterTellsItsPageSize)
{
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    {
        // Replaced before Start(), which asks for the page size. The inner block ends the
        // replacement before the next one is made.
        const ScopedValue<CZaraPrintPreviewCtrl::PrinterEscapeFn> escape(CZaraPrintPreviewCtrl::s_pfnPrinterEscape,
                                                                         &RefuseEscape);
        ASSERT_TRUE(Start());
        EXPECT_EQ(CSize(0, 0), Page());
        EXPECT_TRUE(m_ctrl.GetPageRect().IsRectEmpty());
        // A page size of zero gives nothing to divide the area by, so the scale stays 0 and the
        // page rectangle empty.
        EXPECT_DOUBLE_EQ(0.0, m_ctrl.GetScale());
        // No page is drawn: the background all over.
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        ASSERT_TRUE(canvas.IsValid());
        DrawInto(m_ctrl, canvas);
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), canvas.Pixel(rectClient.CenterPoint().x, rectClient.CenterPoint().y));
    }
    // The printer answers now: a refresh lays the page out at its size.
    const ScopedValue<CZaraPrintPreviewCtrl::PrinterEscapeFn> escape(CZaraPrintPreviewCtrl::s_pfnPrinterEscape,
                                                                     &LetterPaperEscape);
    // The view is not set again: refreshing alone must ask the printer anew.
    ASSERT_TRUE(m_ctrl.RefreshPreview());
    EXPECT_EQ(CSize(2550, 3300), Page());
    const CRect rectPage = m_ctrl.GetPageRect();
    ASSERT_FALSE(rectPage.IsRectEmpty());
    EXPECT_EQ(static_cast<int>(2550 * m_ctrl.GetScale() / m_ctrl.m_dRatioX), rectPage.Width());
    EXPECT_EQ(static_cast<int>(3300 * m_ctrl.GetScale() / m_ctrl.m_dRatioY), rectPage.Height());
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    DrawInto(m_ctrl, canvas);
    // The printout fills the middle of the pretend printer's drawing area,
    // which is smaller than the paper: black there, white paper further on.
    HDC hPrinter = ::CreateCompatibleDC(nullptr);
    // A memory DC made from no other matches the screen, so its drawing area is the screen's
    // resolution. The middle of that is a point in printer pixels.
    const CPoint ptDrawn(::GetDeviceCaps(hPrinter, HORZRES) / 2, ::GetDeviceCaps(hPrinter, VERTRES) / 2);
    ::DeleteDC(hPrinter);
    const double dScale = m_ctrl.GetScale();
    // Printer pixels become canvas pixels by scale over ratio. A point at 960 with a scale of 0.07
    // and a ratio of 1 lies 67 pixels into the page.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rectPage.left + static_cast<int>(ptDrawn.x * dScale / m_ctrl.m_dRatioX),
                                         rectPage.top + static_cast<int>(ptDrawn.y * dScale / m_ctrl.m_dRatioY)));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectPage.right - 3, rectPage.bottom - 3));
}

// The kind of DC (the pretend printer's memory DC or the screen's) that
// tells no pixels per inch.
DWORD g_dwSilentDC = 0;
// Stands in for GetDeviceCaps: it gives 0 for the two resolution indexes on the chosen kind of DC
// and the true value for the rest.
int WINAPI SilentPixelsPerInch(HDC hDC, int nIndex)
{
    if ((nIndex == LOGPIXELSX || nIndex == LOGPIXELSY) && ::GetObjectType(hDC) == g_dwSilentDC)
        return 0;
    return ::GetDeviceCaps(hDC, nIndex);
}

TEST_F(PrintPreviewCtrlTest, ADeviceThatTellsNoPixelsPerInchCountsAsNinetySix)
{
    HDC hScreen = ::GetDC(nullptr);
    // Read straight from the system and not through the replaced function, so these are the true
    // values the expected ratios are built from.
    const double dScreenX = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    const double dScreenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    HDC hPrinter = ::CreateCompatibleDC(nullptr);
    const double dPrinterX = ::GetDeviceCaps(hPrinter, LOGPIXELSX);
    const double dPrinterY = ::GetDeviceCaps(hPrinter, LOGPIXELSY);
    ::DeleteDC(hPrinter);
    // The ratio is printer over screen, and the silent side counts as 96. On a screen of 120
    // pixels per inch, a silent printer gives 96 / 120 = 0.8.
    const struct {
        const char* pszName;
        DWORD dwSilentDC;
        double dRatioX;
        double dRatioY;
    } cases[] = {
        {"the printer tells none", OBJ_MEMDC, 96.0 / dScreenX, 96.0 / dScreenY},
        {"the screen tells none", OBJ_DC, dPrinterX / 96.0, dPrinterY / 96.0},
    };
    CRect rectClient;
    m_ctrl.GetClientRect(rectClient);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Both replacements last for one pass of the loop and are in place before Start() reads
        // the resolutions.
        const ScopedValue<DWORD> silent(g_dwSilentDC, c.dwSilentDC);
        const ScopedValue<CZaraPrintPreviewCtrl::DeviceCapsFn> caps(CZaraPrintPreviewCtrl::s_pfnDeviceCaps,
                                                                    &SilentPixelsPerInch);
        ASSERT_TRUE(Start());
        EXPECT_DOUBLE_EQ(c.dRatioX, m_ctrl.m_dRatioX);
        EXPECT_DOUBLE_EQ(c.dRatioY, m_ctrl.m_dRatioY);
        // The page is laid out and printed at the size these ratios give.
        const CRect rectPage = m_ctrl.GetPageRect();
        ASSERT_FALSE(rectPage.IsRectEmpty());
        ASSERT_GT(m_ctrl.GetScale(), 0.0);
        EXPECT_EQ(static_cast<int>(Page().cx * m_ctrl.GetScale() / c.dRatioX), rectPage.Width());
        EXPECT_EQ(static_cast<int>(Page().cy * m_ctrl.GetScale() / c.dRatioY), rectPage.Height());
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        ASSERT_TRUE(canvas.IsValid());
        DrawInto(m_ctrl, canvas);
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectPage.left + 2, rectPage.top + 2));
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rectPage.CenterPoint().x, rectPage.CenterPoint().y));
    }
}

// The user's wheel setting as the control reads it.
struct WheelSetting {
    // FALSE makes the query itself fail, which is different from an answer of no lines.
    BOOL bKnown;
    // Lines per notch, or WHEEL_PAGESCROLL for a page at a time.
    UINT nLines;
};
WheelSetting g_wheel = {TRUE, 3};
// Takes the place of SystemParametersInfo. When it refuses, it leaves the caller's variable
// untouched, so the control has to fall back on a value of its own.
BOOL WINAPI AnswerWheelSetting(UINT uiAction, UINT, PVOID pvParam, UINT)
{
    if (uiAction != SPI_GETWHEELSCROLLLINES || !g_wheel.bKnown)
        return FALSE;
    *static_cast<UINT*>(pvParam) = g_wheel.nLines;
    return TRUE;
}

TEST_F(PrintPreviewCtrlTest, WheelInPixelScrollingFollowsTheUsersSettingAPageAtATimeIncluded)
{
    ASSERT_TRUE(Start());
    m_ctrl.SetMaxZoom(400);
    m_ctrl.SetZoom(300, FALSE);
    ASSERT_TRUE(m_ctrl.m_bPixelScroll);
    ASSERT_TRUE(m_ctrl.m_bHorzBar);
    ASSERT_TRUE(m_ctrl.m_bVertBar);
    const CRect area = Area();
    // The page is more than two screens each way: a page step is not cut short.
    ASSERT_GT(m_ctrl.GetPageRect().Height(), 2 * area.Height());
    ASSERT_GT(m_ctrl.GetPageRect().Width(), 2 * area.Width());

    const ScopedValue<CZaraPrintPreviewCtrl::SystemSettingFn> setting(CZaraPrintPreviewCtrl::s_pfnSystemSetting,
                                                                      &AnswerWheelSetting);
    // Sets the variable to the value it already has: the point is to put that back after the loop
    // has changed it.
    const ScopedValue<WheelSetting> wheel(g_wheel, g_wheel);
    struct Case {
        const char* name;
        WheelSetting setting;
        UINT nKeys;
        CPoint ptScroll;
    };
    // Two notches of three lines at one pixel a line make 6 pixels. An unknown setting counts as
    // three lines. For a page at a time, a notch moves by the visible height, or by the visible
    // width with Shift.
    const Case cases[] = {
        {"three lines", {TRUE, 3}, 0, CPoint(0, 2 * 3)},
        {"one line", {TRUE, 1}, 0, CPoint(0, 2)},
        {"unknown", {FALSE, 0}, 0, CPoint(0, 2 * 3)},
        {"a page at a time", {TRUE, WHEEL_PAGESCROLL}, 0, CPoint(0, 2 * area.Height())},
        {"a page at a time, sideways", {TRUE, WHEEL_PAGESCROLL}, MK_SHIFT, CPoint(2 * area.Width(), 0)},
    };
    CPoint pt(5, 5);
    m_ctrl.ClientToScreen(&pt);
    for (const Case& c : cases) {
        // Both bars return to the start for each case; otherwise the offsets would add up from one
        // case to the next.
        m_ctrl.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_TOP, 0));
        m_ctrl.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0));
        ASSERT_EQ(CPoint(0, 0), m_ctrl.m_ptScroll) << c.name;
        g_wheel = c.setting;
        // Two notches: back (down) for the vertical bar, forward (right)
        // for the horizontal one.
        const short zDelta = static_cast<short>((c.nKeys & MK_SHIFT) != 0 ? 2 * WHEEL_DELTA : -2 * WHEEL_DELTA);
        m_ctrl.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.nKeys, zDelta), MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(c.ptScroll, m_ctrl.m_ptScroll) << c.name;
    }
}

// No page gap and the scale cut to nothing (the highest zoom lowered to 0
// under a percentage zoom): the layout shows one empty page, no grid.
TEST_F(PrintPreviewCtrlTest, APageShownAtNoSizeWithNoGapLaysOutOnePlace)
{
    ASSERT_TRUE(Start());
    // With the gap gone, a page of no width would make the width of a column zero, and the area
    // cannot be divided by that.
    m_ctrl.SetPageGap(CSize(0, 0));
    m_ctrl.SetZoom(50, FALSE);
    // Lowered after the zoom is set: the 50 percent is then held to a limit of 0, which gives the
    // scale of 0 checked below.
    m_ctrl.SetMaxZoom(0);
    m_ctrl.RecalcLayout(TRUE);
    EXPECT_DOUBLE_EQ(0.0, m_ctrl.GetScale());
    EXPECT_EQ(1u, m_ctrl.GetColumns());
    EXPECT_EQ(1u, m_ctrl.GetRows());
    EXPECT_TRUE(m_ctrl.GetPageRect().IsRectEmpty());
    // Even the middle of the area hits no page, because the one place laid out is empty.
    EXPECT_EQ(0u, m_ctrl.HitTestPage(Area().CenterPoint()));
}

TEST_F(PrintPreviewCtrlTest, WithoutAViewThereIsNoPreview)
{
    // No Start() here: the control has no view before this call and none after it, so preparing
    // and refreshing must both refuse.
    EXPECT_FALSE(m_ctrl.SetPrintView(nullptr));
    EXPECT_FALSE(m_ctrl.PreparePreview());
    EXPECT_FALSE(m_ctrl.RefreshPreview());
}

// ---------------------------------------------------------------------------
// The preview view in an SDI frame

class CPreviewFrame : public CZaraFrameWnd {
public:
    // Builds the frame with or without a status bar, which decides where the preview writes its
    // page text. Creating the frame runs OnCreateClient, so m_pView is set by the time it is made
    // the active view.
    BOOL Make(BOOL bStatusBar)
    {
        if (!Create(nullptr, L"preview frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 450)))
            return FALSE;
        if (bStatusBar) {
            if (!m_status.Create(this))
                return FALSE;
            // The 0 makes a separator, which as the first pane is the stretching one; PageText()
            // reads that pane.
            static const UINT indicators[] = {0, ID_INDICATOR_CAPS};
            m_status.SetIndicators(indicators, 2);
        }
        SetActiveView(m_pView);
        // The view was created at 10 by 10 pixels; this fits it and the status bar into the frame.
        RecalcLayout();
        return TRUE;
    }
    // Called by MFC while the frame is being created. The view goes on the heap, and its id makes
    // it the pane that fills the frame.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        m_pView = new CThreePageView;
        return m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST,
                               pContext);
    }
    BOOL StartPreview() { return preview_test::StartPreview(m_pView); }
    // During the preview, the preview view holds the first pane's id. Otherwise the document's
    // view has it, the cast fails and the result is null.
    CZaraPrintPreviewView* Preview()
    {
        return dynamic_cast<CZaraPrintPreviewView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
    }

    // Set in OnCreateClient and not deleted by the frame class; a CView by default deletes itself
    // with its window.
    CThreePageView* m_pView = nullptr;
    CZaraStatusBar m_status;
    std::vector<CString> m_messages;

protected:
    // The default in CFrameWnd deletes the object. This frame is a member of the fixture, so
    // nothing may be deleted here.
    void PostNcDestroy() override {}
    // Notes the texts sent to the frame's message line and then passes each message on. A zero
    // lParam means the text is named by an id in wParam, so there is no string to copy.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING && lParam != 0)
            m_messages.push_back(reinterpret_cast<LPCTSTR>(lParam));
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class PrintPreviewViewTest : public ::testing::Test {
protected:
    // A test may stop before the frame exists, hence the check. Destroying the frame takes its
    // child windows along.
    void TearDown() override
    {
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
    }
    // Sent, not posted, so the command has been carried out when this returns.
    void Command(UINT nID) { m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }
    // The page text the preview shows in the stretching pane.
    CString PageText() const { return m_frame.m_status.GetPaneText(0); }
    // Toolbar buttons normally get their state in idle time, which does not occur here, so the
    // update is run by hand before the image is read. The -2 for a missing button cannot match the
    // image indexes, which the test requires to be 0 or more.
    int PagesButtonImage(CZaraPrintPreviewView* pView)
    {
        pView->m_wndToolBar.OnUpdateCmdUI(&m_frame, TRUE);
        const CZaraToolbarButton* pButton = pView->m_wndToolBar.GetButton(pView->m_iPagesBtnIndex);
        return pButton != nullptr ? pButton->GetImage() : -2;
    }

    CWinApp m_app{L"UiFramesPreviewView"};
    PrinterSeams m_seams;
    CPreviewFrame m_frame;
};

TEST_F(PrintPreviewViewTest, ToolbarReplacesThePreviewButtons)
{
    ASSERT_TRUE(m_frame.Make(TRUE));
    ASSERT_TRUE(m_frame.StartPreview());
    CZaraPrintPreviewView* pView = m_frame.Preview();
    ASSERT_NE(nullptr, pView);
    CZaraPrintPreviewToolBar& toolBar = pView->m_wndToolBar;
    ASSERT_NE(nullptr, toolBar.GetSafeHwnd());
    // The toolbar sits inside the bar that MFC's preview view creates, so both must follow the
    // frame's width.
    EXPECT_EQ(pView->m_pToolBar, toolBar.GetParent());

    const UINT expected[] = {AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT,    AFX_ID_PREVIEW_PREV, AFX_ID_PREVIEW_NUMPAGE,
                             AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT, AFX_ID_PREVIEW_CLOSE};
    // Checked with an ASSERT so that the loop cannot index past the expected ids.
    ASSERT_EQ(static_cast<int>(std::size(expected)), toolBar.GetCount());
    for (int i = 0; i < toolBar.GetCount(); ++i)
        EXPECT_EQ(expected[i], toolBar.GetButton(i)->m_nID) << i;
    // The two-page image has no button of its own; it only lends its picture to the pages button.
    EXPECT_EQ(-1, toolBar.CommandToIndex(ID_ZARA_PREVIEW_TWOPAGE_IMAGE));

    const CZaraToolbarButton* pPrint = toolBar.GetButton(0);
    EXPECT_TRUE(pPrint->m_bText && pPrint->m_bImage);
    EXPECT_EQ(CString(L"&Print"), pPrint->m_strText);
    const CZaraToolbarButton* pClose = toolBar.GetButton(6);
    EXPECT_TRUE(pClose->m_bText);
    EXPECT_FALSE(pClose->m_bImage);
    EXPECT_EQ(CString(L"&Close"), pClose->m_strText);
    EXPECT_FALSE(toolBar.IsShownInBarsMenu());

    // As wide as the frame's client area, and MFC's bar with it.
    CRect rectClient;
    m_frame.GetClientRect(rectClient);
    CRect rectBar;
    toolBar.GetWindowRect(rectBar);
    EXPECT_EQ(rectClient.Width(), rectBar.Width());
    // Resizing sends its size messages at once, so the new widths can be read without pumping
    // messages.
    m_frame.SetWindowPos(nullptr, 0, 0, 700, 450, SWP_NOZORDER | SWP_NOMOVE);
    m_frame.GetClientRect(rectClient);
    toolBar.GetWindowRect(rectBar);
    EXPECT_EQ(rectClient.Width(), rectBar.Width());
    pView->m_pToolBar->GetWindowRect(rectBar);
    EXPECT_EQ(rectClient.Width(), rectBar.Width());
}

TEST_F(PrintPreviewViewTest, PagesButtonShowsTheOtherLayoutsImage)
{
    ASSERT_TRUE(m_frame.Make(TRUE));
    ASSERT_TRUE(m_frame.StartPreview());
    CZaraPrintPreviewView* pView = m_frame.Preview();
    ASSERT_NE(nullptr, pView);
    ASSERT_GE(pView->m_iOnePageImageIndex, 0);
    ASSERT_GE(pView->m_iTwoPageImageIndex, 0);
    EXPECT_NE(pView->m_iOnePageImageIndex, pView->m_iTwoPageImageIndex);

    ASSERT_EQ(1u, pView->m_nPages);
    // The button pictures what a click would bring: two pages while one is shown, and one page
    // while two are.
    EXPECT_EQ(pView->m_iTwoPageImageIndex, PagesButtonImage(pView));
    Command(AFX_ID_PREVIEW_NUMPAGE);
    ASSERT_EQ(2u, pView->m_nPages);
    EXPECT_EQ(pView->m_iOnePageImageIndex, PagesButtonImage(pView));
    // Zoomed in, the zoomed-out count decides.
    Command(AFX_ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(1u, pView->m_nPages);
    // Zooming in shows a single page, but the layout to return to still has two, so the button
    // goes on offering one page.
    EXPECT_EQ(pView->m_iOnePageImageIndex, PagesButtonImage(pView));
}

TEST_F(PrintPreviewViewTest, PageNumberGoesToTheStatusBar)
{
    ASSERT_TRUE(m_frame.Make(TRUE));
    ASSERT_TRUE(m_frame.StartPreview());
    CZaraPrintPreviewView* pView = m_frame.Preview();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(&m_frame.m_status, pView->m_pWndStatusBar);
    EXPECT_EQ(CString(L"Page 1"), PageText());
    Command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(CString(L"Page 2"), PageText());
    Command(AFX_ID_PREVIEW_NUMPAGE);
    // Changing to two pages keeps page 2 as the first of the pair.
    EXPECT_EQ(CString(L"Pages 2-3"), PageText());
    Command(AFX_ID_PREVIEW_PREV);
    // Back moves by one page, not by a pair: 2-3 becomes 1-2.
    EXPECT_EQ(CString(L"Pages 1-2"), PageText());
    // With a status bar found, the page text goes straight to its pane and none is sent to the
    // frame.
    EXPECT_TRUE(m_frame.m_messages.empty());

    // Closing the preview clears the pane and brings the document's view back.
    Command(AFX_ID_PREVIEW_CLOSE);
    // Lets messages still waiting after the close be handled before the frame is examined.
    test_pump::DispatchWaiting();
    EXPECT_EQ(nullptr, m_frame.Preview());
    EXPECT_EQ(-1, PageText().Find(L"Page")) << static_cast<LPCTSTR>(PageText());
    EXPECT_EQ(m_frame.m_pView, m_frame.GetDlgItem(AFX_IDW_PANE_FIRST));
}

TEST_F(PrintPreviewViewTest, WithoutAStatusBarThePageNumberGoesToTheFrame)
{
    ASSERT_TRUE(m_frame.Make(FALSE));
    ASSERT_TRUE(m_frame.StartPreview());
    ASSERT_NE(nullptr, m_frame.Preview());
    EXPECT_EQ(nullptr, m_frame.Preview()->m_pWndStatusBar);
    // back() on an empty vector is undefined, so the test stops here if no text came.
    ASSERT_FALSE(m_frame.m_messages.empty());
    EXPECT_EQ(CString(L"Page 1"), m_frame.m_messages.back());
    Command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(CString(L"Pages 1-2"), m_frame.m_messages.back());
}

TEST_F(PrintPreviewViewTest, BackgroundIsTheLooksPreviewColour)
{
    ASSERT_TRUE(m_frame.Make(TRUE));
    ASSERT_TRUE(m_frame.StartPreview());
    CZaraPrintPreviewView* pView = m_frame.Preview();
    ASSERT_NE(nullptr, pView);
    DibCanvas canvas(40, 30, RGB(1, 2, 3));
    pView->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()));
    // The canvas started in another colour, so a count of zero means the whole of it was erased
    // with the button face.
    EXPECT_EQ(0, canvas.CountNot(::GetSysColor(COLOR_BTNFACE), 0));
}

}  // namespace

}  // namespace print_preview_test_unit
