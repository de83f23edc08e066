// Layout: the size a bar asks for, rows and columns, wrapping, hidden
// separators and hit tests.

#include "ToolbarTestSupport.h"

#include "CZaraDockBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "DockBarFrameSupport.h"
#include "MainWindowFixture.h"
#include "ScopedRestore.h"

#include <set>
#include <sstream>
#include <vector>

namespace {

class LayoutTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        m_nRow = m_bar.GetRowHeight();
        m_nCol = m_bar.GetColumnWidth();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    // "l,t,r,b" of rectangles given in column and row units.
    std::string Expect(std::initializer_list<CRect> rects) const
    {
        std::ostringstream out;
        bool bFirst = true;
        for (const CRect& r : rects) {
            out << (bFirst ? "" : " ") << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom;
            bFirst = false;
        }
        return out.str();
    }

    TestFrame m_frame;
    CTestToolBar m_bar;
    int m_nRow = 0;
    int m_nCol = 0;
};

TEST_F(LayoutTest, HorizontalRowWithSeparators)
{
    m_bar.Fill("b|bb");
    m_bar.LayOut(200, m_nRow);
    const int c = m_nCol, h = m_nRow;
    EXPECT_EQ(Expect({CRect(1, 0, 1 + c, h), CRect(1 + c, 0, 9 + c, h), CRect(9 + c, 0, 9 + 2 * c, h),
                      CRect(9 + 2 * c, 0, 9 + 3 * c, h)}),
              Rects(m_bar));
    EXPECT_EQ(CSize(1 + 3 * c + 8, h), m_bar.CalcSize(FALSE));
}

TEST_F(LayoutTest, LeadingAndDoubledSeparatorsAreHidden)
{
    m_bar.Fill("b||b");
    auto* pLeading = new CZaraToolbarButton;
    pLeading->m_nStyle = TBBS_SEPARATOR;
    ASSERT_EQ(0, m_bar.InsertButton(pLeading, 0));
    m_bar.LayOut(200, m_nRow);
    const int c = m_nCol, h = m_nRow;
    EXPECT_EQ(Expect({CRect(1, 0, 1, 0), CRect(1, 0, 1 + c, h), CRect(1 + c, 0, 9 + c, h),
                      CRect(9 + c, 0, 9 + c, 0), CRect(9 + c, 0, 9 + 2 * c, h)}),
              Rects(m_bar));
}

TEST_F(LayoutTest, VerticalBarStacksOneColumn)
{
    m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
    m_bar.Fill("b|b");
    m_bar.LayOut(m_nCol, 200);
    const int c = m_nCol, h = m_nRow;
    EXPECT_EQ(Expect({CRect(0, 1, c, 1 + h), CRect(0, 1 + h, c, 9 + h), CRect(0, 9 + h, c, 9 + 2 * h)}),
              Rects(m_bar));
    EXPECT_EQ(CSize(c, 1 + 2 * h + 8), m_bar.CalcSize(TRUE));
}

TEST_F(LayoutTest, WrappedRowsAreFivePixelsApart)
{
    m_bar.Fill("bbbb");
    EXPECT_EQ(2, m_bar.WrapToolBar(2 * m_nCol + 4));
    EXPECT_TRUE(m_bar.GetButton(1)->m_bWrap);
    EXPECT_FALSE(m_bar.GetButton(0)->m_bWrap);
    m_bar.LayOut(200, 2 * m_nRow + 5);
    const int c = m_nCol, h = m_nRow;
    EXPECT_EQ(Expect({CRect(1, 0, 1 + c, h), CRect(1 + c, 0, 1 + 2 * c, h), CRect(1, h + 5, 1 + c, 2 * h + 5),
                      CRect(1 + c, h + 5, 1 + 2 * c, 2 * h + 5)}),
              Rects(m_bar));
    EXPECT_EQ(CSize(1 + 2 * c, 2 * h + 5), m_bar.CalcSize(FALSE));
}

TEST_F(LayoutTest, SizeToolBarFindsTheNarrowestWidthOfTheRows)
{
    m_bar.Fill("bbbb");
    m_bar.SizeToolBar(3 * m_nCol);  // three fit in a row, the fourth wraps
    EXPECT_EQ(CSize(1 + 2 * m_nCol, 2 * m_nRow + 5), m_bar.CalcSize(FALSE));
    EXPECT_TRUE(m_bar.GetButton(1)->m_bWrap);

    m_bar.SizeToolBar(0x7FFF);
    EXPECT_EQ(CSize(1 + 4 * m_nCol, m_nRow), m_bar.CalcSize(FALSE));
}

// A bar whose button size was set to nothing still has buttons with a width
// of their own (text); sizing it to a length it cannot reach has to stop.
TEST_F(LayoutTest, SizeToolBarEndsWhenTheButtonSizeHasNoWidth)
{
    for (const int cx : {0, -5}) {
        SCOPED_TRACE(cx);
        CZaraToolBar::SetSizes(CSize(cx, 22), CSize(16, 15));
        m_bar.Fill("bbbb");
        for (int i = 0; i < 4; ++i) {
            CZaraToolbarButton* pButton = m_bar.GetButton(i);
            pButton->m_bImage = FALSE;
            pButton->m_bText = TRUE;
            pButton->m_strText = _T("Wide");
        }
        m_bar.WrapToolBar(0x7FFF);
        const int nText = (m_bar.CalcSize(FALSE).cx - 1) / 4;
        ASSERT_GT(nText, 0);

        // Shorter than one row: nothing to gain, the buttons stay in one row.
        m_bar.SizeToolBar(1, TRUE);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(m_bar.GetButton(i)->m_bWrap) << i;

        // A length two rows reach: two buttons to a row.
        const CSize sizeTwoRows = [&] {
            m_bar.WrapToolBar(2 * nText);
            return m_bar.CalcSize(FALSE);
        }();
        m_bar.SizeToolBar(sizeTwoRows.cy, TRUE);
        EXPECT_LE(m_bar.CalcSize(FALSE).cy, sizeTwoRows.cy);
        EXPECT_FALSE(m_bar.GetButton(0)->m_bWrap);
        EXPECT_TRUE(m_bar.GetButton(1)->m_bWrap);
    }
}

TEST_F(LayoutTest, FloatingTextLabelRowsAreCentred)
{
    m_bar.m_nFloating = TRUE;
    m_bar.Fill("bbb");
    m_bar.m_bTextLabels = TRUE;
    m_bar.WrapToolBar(2 * m_nCol + 4);
    m_bar.LayOut(2 * m_nCol + 40, 2 * m_nRow + 5);
    // The second row holds one button; it moves right by half the room.
    const CRect& rectLast = m_bar.GetButton(2)->m_rect;
    const int nShift = (2 * m_nCol + 40 - m_nCol - 1) / 2;
    EXPECT_EQ(1 + nShift, rectLast.left);
    const CRect& rectFirst = m_bar.GetButton(0)->m_rect;
    EXPECT_EQ(1 + (2 * m_nCol + 40 - 2 * m_nCol - 1) / 2, rectFirst.left);

    // Without labels rows stay left-aligned.
    m_bar.m_bTextLabels = FALSE;
    m_bar.RecalcButtonLocations();
    EXPECT_EQ(1, m_bar.GetButton(2)->m_rect.left);
}

TEST_F(LayoutTest, HitTestSkipsSeparatorsAndLayoutHiddenButtons)
{
    m_bar.Fill("b|bb");
    m_bar.LayOut(200, m_nRow);
    const int c = m_nCol;
    EXPECT_EQ(0, m_bar.HitTest(CPoint(5, 5)));
    EXPECT_EQ(-1, m_bar.HitTest(CPoint(c + 4, 5)));  // the separator
    EXPECT_EQ(2, m_bar.HitTest(CPoint(c + 12, 5)));
    m_bar.GetButton(2)->m_bIsHidden = TRUE;
    EXPECT_EQ(-1, m_bar.HitTest(CPoint(c + 12, 5)));
    EXPECT_EQ(-1, m_bar.HitTest(CPoint(400, 5)));
}

TEST_F(LayoutTest, StretchedFixedLayoutTakesTheWholeLength)
{
    m_bar.Fill("bb");
    EXPECT_EQ(0x7FFF, m_bar.CalcFixedLayout(TRUE, TRUE).cx);
    const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_LT(size.cx, 0x7FFF);
    EXPECT_GE(size.cx, 1 + 2 * m_nCol);
}

TEST_F(LayoutTest, MnemonicsOfShownCaptions)
{
    m_bar.Fill("bbb");
    m_bar.GetButton(0)->m_strText = L"&Open";
    m_bar.GetButton(0)->m_bText = TRUE;
    m_bar.GetButton(1)->m_strText = L"&Save";  // caption not shown
    m_bar.GetButton(1)->m_bText = FALSE;
    m_bar.GetButton(2)->m_strText = L"Sh&ow";  // same letter: the later wins
    m_bar.GetButton(2)->m_bText = TRUE;
    m_bar.RebuildAccelerationKeys();
    EXPECT_EQ(m_bar.GetButton(2), m_bar.FindAccelerationKey(L'O'));
    EXPECT_EQ(nullptr, m_bar.FindAccelerationKey(L'S'));
}

}  // namespace

#include "CZaraReBar.h"

namespace {

TEST_F(ToolbarTest, InsideARebarTheBandTakesTheBarsSizes)
{
    TestFrame frame;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    HWND hRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NODIVIDER, 0, 0, 400,
                                    40, frame.GetSafeHwnd(), nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(nullptr, hRebar);
    CZaraReBar rebar;
    ASSERT_TRUE(rebar.SubclassWindow(hRebar));

    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateIn(&rebar));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    REBARBANDINFOW band = {};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE;
    band.hwndChild = bar.GetSafeHwnd();
    band.cxMinChild = 5;
    band.cyMinChild = 5;
    ASSERT_TRUE(rebar.SendMessage(RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));

    bar.AdjustLayout();
    CSize size = bar.CalcSize(FALSE);
    CRect rectInside(0, 0, 0, 0);
    bar.CalcInsideRect(rectInside, TRUE);
    size -= rectInside.Size();

    REBARBANDINFOW read = {};
    read.cbSize = sizeof(read);
    read.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    ASSERT_TRUE(rebar.SendMessage(RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(static_cast<UINT>(CZaraToolBar::m_sizeButton.cx), read.cxMinChild);
    EXPECT_EQ(static_cast<UINT>(size.cy), read.cyMinChild);
    EXPECT_EQ(static_cast<UINT>(size.cx), read.cxIdeal);
    EXPECT_GT(size.cx, 3 * CZaraToolBar::m_sizeButton.cx);

    bar.DestroyWindow();
    rebar.UnsubclassWindow();
    ::DestroyWindow(hRebar);
}

}  // namespace

namespace {

// The distinct tops of the buttons' rectangles: one per row.
std::set<LONG> RowTops(CZaraToolBar& bar)
{
    std::set<LONG> tops;
    for (int i = 0; i < bar.GetCount(); ++i)
        tops.insert(bar.GetButton(i)->m_rect.top);
    return tops;
}

}  // namespace

// A floating toolbar whose frame the user made narrower lays its buttons
// out for the frame's new width when the user lets go of the edge: they
// wrap into rows that fit.
TEST(FloatingToolbarLayout, LettingGoOfTheFramesEdgeLaysTheButtonsOutForItsWidth)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500)));
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC,
                             CRect(1, 1, 1, 1), 0xE801));
    bar.Fill("bbbbbb");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.FloatControlBar(CRect(200, 200, 500, 260), 0, TRUE));
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    pMiniFrame->SendMessage(WM_EXITSIZEMOVE);
    ASSERT_EQ(1u, RowTops(bar).size()) << "one row at first";

    // Narrowed to about two and a half buttons, by size alone.
    CRect rectWindow, rectClient;
    pMiniFrame->GetWindowRect(rectWindow);
    pMiniFrame->GetClientRect(rectClient);
    const int nNarrow = bar.GetColumnWidth() * 5 / 2;
    pMiniFrame->SetWindowPos(nullptr, 0, 0, rectWindow.Width() - rectClient.Width() + nNarrow, rectWindow.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pMiniFrame->SendMessage(WM_EXITSIZEMOVE);
    pMiniFrame->GetClientRect(rectClient);
    EXPECT_GT(RowTops(bar).size(), 1u) << "the buttons wrapped";
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_LE(bar.GetButton(i)->m_rect.right, rectClient.Width()) << i;
    pMiniFrame->DestroyWindow();
}

// A crowded row or a floating frame squeezes a toolbar no further than
// its minimum size, across the bar's length.
TEST(ToolbarMinimumSize, FortyBySixteenAlongTheBar)
{
    TestFrame frame;
    const struct {
        DWORD dwAlign;
        CSize size;
    } kCases[] = {{CBRS_ALIGN_TOP, CSize(40, 16)}, {CBRS_ALIGN_BOTTOM, CSize(40, 16)},
                  {CBRS_ALIGN_LEFT, CSize(16, 40)}, {CBRS_ALIGN_RIGHT, CSize(16, 40)}};
    for (const auto& c : kCases) {
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, c.dwAlign));
        CSize size;
        bar.GetMinSize(size);
        EXPECT_EQ(c.size, size) << std::hex << c.dwAlign;
        bar.DestroyWindow();
    }
}

// A double click between the buttons of a floating toolbar docks it back
// where it was.
TEST(FloatingToolbarLayout, DoubleClickBesideTheButtonsDocksTheBarBack)
{
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                             0xE800));
    bar.Fill("b|bb");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.m_dockManager.DockControlBar(&bar);
    frame.RecalcLayout();
    ASSERT_NE(nullptr, bar.GetParentDockBar());
    ASSERT_TRUE(bar.FloatControlBar(CRect(200, 200, 600, 260), 0, TRUE));
    ASSERT_NE(nullptr, bar.GetParentMiniFrame());
    // The separator is no button to press.
    const CPoint ptEmpty = bar.GetButton(1)->m_rect.CenterPoint();
    ASSERT_LT(bar.HitTest(ptEmpty), 0);
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    EXPECT_EQ(nullptr, bar.GetParentMiniFrame(TRUE));
    EXPECT_NE(nullptr, bar.GetParentDockBar());
    bar.DestroyWindow();
}

// A floated toolbar's mini frame holds the bar's floating layout exactly:
// at once when the float shows the frame, and after the next layout when
// the float leaves it hidden (the after-float step measured the bar before
// it took the floating style).
TEST(FloatingToolbarLayout, TheMiniFrameFitsTheFloatedBarShownOrHidden)
{
    for (const BOOL bShow : {TRUE, FALSE}) {
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                 0xE800));
        bar.Fill("b|bb");
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame.m_dockManager.DockControlBar(&bar);
        frame.RecalcLayout();
        ASSERT_TRUE(bar.FloatControlBar(CRect(200, 200, 600, 460), 0, bShow));
        auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
        ASSERT_NE(nullptr, pMiniFrame);
        if (!bShow)
            frame.m_dockManager.RecalcLayout();
        CRect rectClient;
        pMiniFrame->GetClientRect(rectClient);
        EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), rectClient.Size()) << "shown " << bShow;
        bar.DestroyWindow();
    }
}

// Dragging a floating toolbar's frame edge offers room; the frame takes the
// size of the layout that room gives, moving only the dragged sides.
TEST(FloatingToolbarLayout, DraggingTheFramesEdgeSizesItInTheStepsOfTheLayout)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500)));
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC,
                             CRect(1, 1, 1, 1), 0xE802));
    bar.Fill("bbbbbb");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(bar.FloatControlBar(CRect(200, 200, 500, 260), 0, TRUE));
    auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, bar.GetParentMiniFrame());
    ASSERT_NE(nullptr, pMiniFrame);
    pMiniFrame->SendMessage(WM_EXITSIZEMOVE);
    ASSERT_EQ(1u, RowTops(bar).size());
    const int nColumn = bar.GetColumnWidth();
    const int nRow = bar.CalcSize(FALSE).cy;  // one row of buttons

    // Each drag offers room short of a whole column or row: the layout
    // takes the columns that fit, and the frame their width.
    struct Case {
        UINT fwSide;
        CRect offset;    // added to the window rectangle: the room offered
        CRect expected;  // left, top and right added to the window's
        int nHeight;     // the bottom: +1 a row lower, -1 higher, 0 kept
        size_t nRows;
    } cases[] = {
        // Six buttons in 3.5 columns: two rows of three.
        {WMSZ_RIGHT, CRect(0, 0, -nColumn * 5 / 2, 0), CRect(0, 0, -3 * nColumn, 0), +1, 2},
        // 4.5 columns hold two rows already: no other layout, the frame stays.
        {WMSZ_LEFT, CRect(-nColumn * 3 / 2, 0, 0, 0), CRect(0, 0, 0, 0), 0, 2},
        // Room for five rows but not six: three rows of two, the left
        // side giving up the column.
        {WMSZ_BOTTOM, CRect(0, 0, 0, 3 * nRow), CRect(nColumn, 0, 0, 0), +1, 3},
        // Room for all six in a row again: the left side takes it, the
        // bottom comes up.
        {WMSZ_LEFT, CRect(-nColumn * 9 / 2, 0, 0, 0), CRect(-4 * nColumn, 0, 0, 0), -1, 1},
    };
    for (const Case& c : cases) {
        CRect rectWindow;
        pMiniFrame->GetWindowRect(rectWindow);
        CRect rect(rectWindow.left + c.offset.left, rectWindow.top + c.offset.top, rectWindow.right + c.offset.right,
                   rectWindow.bottom + c.offset.bottom);
        pMiniFrame->SendMessage(WM_SIZING, c.fwSide, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(c.nRows, RowTops(bar).size()) << c.fwSide;
        EXPECT_EQ(rectWindow.left + c.expected.left, rect.left) << c.fwSide;
        EXPECT_EQ(rectWindow.top + c.expected.top, rect.top) << c.fwSide;
        EXPECT_EQ(rectWindow.right + c.expected.right, rect.right) << c.fwSide;
        if (c.nHeight == 0) {
            EXPECT_EQ(rectWindow.bottom, rect.bottom) << c.fwSide;
        } else if (c.nHeight > 0) {
            EXPECT_GE(rect.bottom - rectWindow.bottom, nRow) << c.fwSide << ": a row lower";
        } else {
            EXPECT_LE(rect.bottom - rectWindow.bottom, -2 * nRow) << c.fwSide << ": two rows higher";
        }
        pMiniFrame->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        pMiniFrame->SendMessage(WM_EXITSIZEMOVE);
    }
    pMiniFrame->DestroyWindow();
}

#include "CZaraDockBarRow.h"

namespace {

// A bar that records how it was asked to re-fit its window.
class CSizeRecordingBar : public CTestToolBar {
public:
    void AdjustSizeImmediate(BOOL bRecalcLayout) override
    {
        m_fits.push_back(bRecalcLayout);
        CTestToolBar::AdjustSizeImmediate(bRecalcLayout);
    }
    std::vector<BOOL> m_fits;
};

// A docked bar, and one placed in a frame, re-fit their windows through
// the control bar's own sizing (which an application's bar may extend),
// and lay the frame out again with it.
TEST(FittedToolbarLayout, ADockedOrPlacedBarFitsItselfThroughItsOwnSizing)
{
    const struct {
        const char* pszName;
        bool bDocked;
    } rows[] = {
        {"docked", true},
        {"placed in the frame", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        CSizeRecordingBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                 0xE800));
        bar.Fill("bbb");
        if (r.bDocked) {
            bar.EnableDocking(CBRS_ALIGN_ANY);
            frame.m_dockManager.DockControlBar(&bar);
            frame.RecalcLayout();
        }
        bar.m_fits.clear();
        bar.AdjustLayout();
        EXPECT_EQ(std::vector<BOOL>{TRUE}, bar.m_fits);
        bar.DestroyWindow();
    }
}

// A bar whose size changed takes its surroundings with it: a floating
// bar's frame fits it again, a docked bar's row grows to hold it.
TEST(FittedToolbarLayout, TheFloatingFrameAndTheDockRowFollowTheBarsNewSize)
{
    // Floating: three buttons more than when it was floated.
    {
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500)));
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE801));
        bar.Fill("bbb");
        bar.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.FloatControlBar(CRect(200, 200, 500, 260), 0, TRUE));
        CWnd* pMiniFrame = bar.GetParentMiniFrame();
        ASSERT_NE(nullptr, pMiniFrame);
        bar.Fill("bbbbbb");
        bar.AdjustLayout();
        CRect rectClient, rectBar;
        pMiniFrame->GetClientRect(rectClient);
        bar.GetWindowRect(rectBar);
        EXPECT_EQ(rectBar.Width(), rectClient.Width());
        EXPECT_EQ(rectBar.Height(), rectClient.Height());
        for (int i = 0; i < bar.GetCount(); ++i)
            EXPECT_LE(bar.GetButton(i)->m_rect.right, rectClient.Width()) << i;
        pMiniFrame->DestroyWindow();
    }
    // Docked: text labels below the images make the bar taller.
    {
        CTestMainFrame frame;
        std::vector<CZaraDockBar*> dockBars;
        ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                 0xE800));
        bar.Fill("bbb");
        for (int i = 0; i < bar.GetCount(); ++i)
            bar.GetButton(i)->m_strText = L"Label";
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame.m_dockManager.DockControlBar(&bar);
        frame.RecalcLayout();
        CZaraDockBarRow* pRow = bar.GetDockBarRow();
        ASSERT_NE(nullptr, pRow);
        CRect rectBar;
        bar.GetWindowRect(rectBar);
        const int nBefore = pRow->GetThickness();
        ASSERT_EQ(rectBar.Height(), nBefore);

        bar.EnableTextLabels(TRUE);
        bar.AdjustLayout();
        bar.GetWindowRect(rectBar);
        ASSERT_GT(rectBar.Height(), nBefore) << "the labels below make the bar taller";
        EXPECT_EQ(rectBar.Height(), pRow->GetThickness());
        bar.DestroyWindow();
    }
}

// Labels under the images: a button without text of its own shows its
// command's label, and the bar's height makes room for it.
TEST_F(LayoutTest, TextLabelsLoadTheCommandsLabelForButtonsWithoutText)
{
    m_bar.RemoveAllButtons();
    m_bar.InsertButton(new CZaraToolbarButton(ID_TB_BACK, 0));
    m_bar.InsertButton(new CZaraToolbarButton(ID_TB_NEXT, 1, L"Own"));
    m_bar.EnableTextLabels(TRUE);
    EXPECT_STREQ(L"Wizard &Back", m_bar.GetButton(0)->m_strText.GetString());
    EXPECT_STREQ(L"Own", m_bar.GetButton(1)->m_strText.GetString());
    EXPECT_TRUE(m_bar.IsDrawTextLabels());
    EXPECT_GT(m_bar.GetButton(0)->m_rect.Height(), m_bar.GetButtonSize().cy);
}

// The gripper of a docked bar moves it, in customise mode too: the
// cursor over it is the size-all cursor either way.
TEST_F(LayoutTest, GripperShowsTheSizeAllCursorAlsoInCustomiseMode)
{
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER,
                             CRect(1, 1, 1, 1), 0xE800));
    bar.Fill("bbb");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.m_dockManager.DockControlBar(&bar);
    frame.RecalcLayout();
    CRect rectWindow, rectClient;
    bar.GetWindowRect(rectWindow);
    bar.GetClientRect(rectClient);
    bar.ClientToScreen(rectClient);
    ASSERT_GT(rectClient.left - rectWindow.left, 2) << "a gripper left of the buttons";
    const CPoint ptGripper(rectWindow.left + 1, rectWindow.CenterPoint().y);
    ::SetCursorPos(ptGripper.x, ptGripper.y);
    CPoint ptCheck;
    ::GetCursorPos(&ptCheck);
    if (ptCheck != ptGripper) {
        bar.DestroyWindow();
        GTEST_SKIP() << "no cursor to place";
    }
    for (const BOOL bCustomize : {FALSE, TRUE}) {
        CZaraToolBar::SetCustomizeMode(bCustomize);
        ::SetCursor(nullptr);
        EXPECT_TRUE(bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()),
                                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)))
            << bCustomize;
        EXPECT_EQ(g_globalData.m_hcurSizeAll, ::GetCursor()) << bCustomize;
    }
    CZaraToolBar::SetCustomizeMode(FALSE);
    bar.DestroyWindow();
}

// On a bar docked at the side the gripper lies above the buttons: the
// size-all cursor shows over it, not over the first button.
TEST_F(LayoutTest, AVerticalBarsGripperAndNotItsTopButtonShowsTheSizeAllCursor)
{
    CTestMainFrame frame;
    std::vector<CZaraDockBar*> dockBars;
    ASSERT_TRUE(MakeDockingFrame(frame, dockBars));
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_GRIPPER,
                             CRect(1, 1, 1, 1), 0xE800));
    ScopedRestore destroyBar([&bar] {
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
    });
    bar.Fill("bbb");
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.m_dockManager.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    frame.RecalcLayout();
    ASSERT_FALSE(bar.IsHorizontal());
    CRect rectWindow, rectClient;
    bar.GetWindowRect(rectWindow);
    bar.GetClientRect(rectClient);
    bar.ClientToScreen(rectClient);
    ASSERT_GT(rectClient.top - rectWindow.top, 2) << "a gripper above the buttons";
    CRect rectFirst = bar.GetButton(0)->m_rect;
    bar.ClientToScreen(rectFirst);
    ASSERT_LT(rectFirst.top + 1, rectFirst.bottom);

    const struct {
        const char* pszName;
        CPoint pt;
        bool bSizeAll;
    } cases[] = {
        {"over the gripper", CPoint(rectWindow.CenterPoint().x, rectWindow.top + 1), true},
        {"over the top button", CPoint(rectFirst.CenterPoint().x, rectFirst.top + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        ::SetCursorPos(c.pt.x, c.pt.y);
        CPoint ptCheck;
        ::GetCursorPos(&ptCheck);
        if (ptCheck != c.pt)
            GTEST_SKIP() << "no cursor to place";
        ::SetCursor(nullptr);
        bar.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(bar.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.bSizeAll, ::GetCursor() == g_globalData.m_hcurSizeAll);
    }
}

}  // namespace
