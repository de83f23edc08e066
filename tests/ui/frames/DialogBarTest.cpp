// The dialog bar: a template's dialog inside a docking pane, its scrolling
// when the pane is smaller than the template, the pan gesture, the minimum
// size and its background through the look.

#include <afxext.h>

#include "CZaraControlsLayout.h"
#include "CZaraDialogBar.h"
#include "CZaraDockingBarScrollButton.h"
#include "CZaraGlobalData.h"
#include "CZaraWnd.h"
#include "DialogBarTestIds.h"
#include "DibCanvas.h"
#include "FramesTestSupport.h"
#include "LookTestSupport.h"
#include "ScopedRestore.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

// A look whose dialog-bar fill and rebar fill paint colours of their own.
class CRebarFillLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CRebarFillLook)
public:
    static const COLORREF kDialogBar = RGB(20, 120, 220);
    static const COLORREF kRebar = RGB(220, 60, 20);
    BOOL OnFillDialogBar(CDC* pDC, CWnd* /*pDlgBar*/, CRect rect) override
    {
        pDC->FillSolidRect(rect, kDialogBar);
        return TRUE;
    }
    BOOL FillRebarPane(CDC* pDC, CZaraBaseControlBar* /*pBar*/, CRect rectClient) override
    {
        pDC->FillSolidRect(rectClient, kRebar);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CRebarFillLook, CZaraVisualManager)

namespace {

const UINT kHorzLineDown = 0xFF00 | SB_LINEDOWN;
const UINT kVertLineDown = (SB_LINEDOWN << 8) | 0xFF;

class DialogBarTest : public ::testing::Test {
protected:
    void SetUp() override { Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE, FALSE); }
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        // A right-to-left bar sets the library's direction.
        g_globalData.m_bIsRTL = FALSE;
    }

    void Build(DWORD dwControlBarStyle, BOOL bLookStyle)
    {
        m_pFrame = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Dialog bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
        m_pBar = std::make_unique<CZaraDialogBar>();
        m_pBar->GetImpl().m_bVisualManagerStyle = bLookStyle;
        ASSERT_TRUE(m_pBar->Create(L"Dialog", m_pFrame, TRUE, IDD_TEST_DIALOGBAR,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP, 1200, 0x20, dwControlBarStyle));
        // The first control's place while nothing is scrolled.
        m_ptFirst = ChildRect(m_pBar.get(), First()).TopLeft();
    }

    CWnd* First() { return m_pBar->GetDlgItem(IDC_TEST_DIALOGBAR_FIRST); }
    CPoint FirstNow() { return ChildRect(m_pBar.get(), First()).TopLeft(); }
    CSize Offset() { return m_pBar->GetScrollOffset(); }

    // The pane's window size that leaves a client area of the given size
    // with the scroll buttons it shows now.
    CSize WindowFor(CSize sizeClient)
    {
        CRect rectWindow, rectClient;
        m_pBar->GetWindowRect(rectWindow);
        m_pBar->GetClientRect(rectClient);
        return sizeClient + (rectWindow.Size() - rectClient.Size());
    }
    void Resize(CSize sizeWindow) { m_pBar->SetWindowPos(nullptr, 0, 0, sizeWindow.cx, sizeWindow.cy, SWP_NOZORDER); }
    // A pane smaller than the template both ways.
    void MakeSmall() { Resize(CSize(180, 140)); }

    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CZaraDialogBar> m_pBar;
    CPoint m_ptFirst;
};

TEST_F(DialogBarTest, TheContentIsTheTemplatesClientAndALargerPaneHasNoRange)
{
    CRect rectTemplate(0, 0, 200, 130);
    ASSERT_TRUE(::MapDialogRect(m_pBar->GetSafeHwnd(), &rectTemplate));
    EXPECT_EQ(rectTemplate.Size(), m_pBar->GetContentSize());

    Resize(CSize(800, 600));
    EXPECT_EQ(CSize(0, 0), m_pBar->GetScrollRange());
    for (BOOL bStart : {TRUE, FALSE}) {
        EXPECT_FALSE(m_pBar->CanScrollHorz(bStart));
        EXPECT_FALSE(m_pBar->CanScrollVert(bStart));
    }
    m_pBar->OnScroll(kVertLineDown);
    EXPECT_EQ(CSize(0, 0), Offset());
    EXPECT_EQ(m_ptFirst, FirstNow());
}

struct ScrollCase {
    const char* name;
    UINT nFirstCode;   // scrolled from the start
    UINT nSecondCode;  // then this one (0xFFFF none)
    int nExpectX;      // -1: the horizontal range
    int nExpectY;
};

TEST_F(DialogBarTest, ScrollCodesMoveTheContentWithinTheRange)
{
    const int s = CZaraDockingControlBar::GetScrollButtonSize();
    const ScrollCase cases[] = {
        // The first step from the start also makes room for the start button.
        {"line right", kHorzLineDown, 0xFFFF, 5 + s, 0},
        {"line down", kVertLineDown, 0xFFFF, 0, 5 + s},
        {"two lines down", kVertLineDown, kVertLineDown, 0, 10 + s},
        // A line back to where the start button would cover goes to 0.
        {"line down, line up", kVertLineDown, (SB_LINEUP << 8) | 0xFF, 0, 0},
        {"to the right end", 0xFF00 | SB_BOTTOM, 0xFFFF, -1, 0},
        {"right end, back to the start", 0xFF00 | SB_BOTTOM, 0xFF00 | SB_TOP, 0, 0},
        {"both ways at once", (SB_LINEDOWN << 8) | SB_LINEDOWN, 0xFFFF, 5 + s, 5 + s},
    };
    MakeSmall();
    const CSize range = m_pBar->GetScrollRange();
    ASSERT_GT(range.cx, s);
    ASSERT_GT(range.cy, 10 + s);
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pBar->OnScroll((SB_TOP << 8) | SB_TOP);
        ASSERT_EQ(CSize(0, 0), Offset());
        m_pBar->OnScroll(c.nFirstCode);
        if (c.nSecondCode != 0xFFFF)
            m_pBar->OnScroll(c.nSecondCode);
        const CSize expect(c.nExpectX < 0 ? range.cx : c.nExpectX, c.nExpectY < 0 ? range.cy : c.nExpectY);
        EXPECT_EQ(expect, Offset());
        // The children move with the content.
        EXPECT_EQ(m_ptFirst - expect, FirstNow());
    }
    // The end code scrolls by the whole content and stops at the range.
    m_pBar->OnScroll((SB_BOTTOM << 8) | SB_BOTTOM);
    EXPECT_EQ(range, Offset());
    EXPECT_FALSE(m_pBar->CanScrollVert(FALSE));
    EXPECT_TRUE(m_pBar->CanScrollVert(TRUE));
}

TEST_F(DialogBarTest, ARangeNoLargerThanAScrollButtonIsNoRange)
{
    const int s = CZaraDockingControlBar::GetScrollButtonSize();
    Resize(CSize(800, 600));
    const CSize content = m_pBar->GetContentSize();
    Resize(WindowFor(CSize(content.cx - s, content.cy - s / 2)));
    EXPECT_EQ(CSize(0, 0), m_pBar->GetScrollRange());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(m_pBar->GetScrollButton(i)->IsHidden()) << i;
    // One pixel more gives a range both ways.
    Resize(WindowFor(CSize(content.cx - s - 1, content.cy - s - 1)));
    EXPECT_EQ(CSize(s + 1, s + 1), m_pBar->GetScrollRange());
}

TEST_F(DialogBarTest, APositionBeyondAShrunkenRangeReturnsWithTheContent)
{
    const int s = CZaraDockingControlBar::GetScrollButtonSize();
    Resize(CSize(800, 600));
    const CSize content = m_pBar->GetContentSize();
    MakeSmall();
    // As the scroll buttons do: the frame follows what the pane can scroll.
    for (int i = 0; i < 2; ++i) {
        m_pBar->OnScroll(kVertLineDown);
        m_pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ASSERT_EQ(10 + s, Offset().cy);
    ASSERT_TRUE(m_pBar->CanScrollVert(TRUE));
    ASSERT_TRUE(m_pBar->CanScrollVert(FALSE));
    // Taller, so that the overhang (less the two buttons) is below one
    // button: the range goes, and the content must not stay scrolled.
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    Resize(WindowFor(CSize(rectClient.Width(), content.cy - (12 + s))));
    EXPECT_EQ(0, m_pBar->GetScrollRange().cy);
    EXPECT_EQ(0, Offset().cy);
    EXPECT_EQ(m_ptFirst.y, FirstNow().y);
}

TEST_F(DialogBarTest, AnchoredControlsOfAScrolledBarKeepTheirPlaces)
{
    MakeSmall();
    CZaraStaticLayout layout;
    ASSERT_TRUE(layout.Create(m_pBar.get()));
    ASSERT_TRUE(layout.AddAnchor(IDC_TEST_DIALOGBAR_FIRST, CZaraControlsLayout::MoveNone, CZaraControlsLayout::SizeNone));
    ASSERT_TRUE(layout.AddAnchor(IDC_TEST_DIALOGBAR_LAST, CZaraControlsLayout::MoveHorz, CZaraControlsLayout::SizeNone));
    CWnd* pLast = m_pBar->GetDlgItem(IDC_TEST_DIALOGBAR_LAST);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    const int nRightGap = rectClient.right - ChildRect(m_pBar.get(), pLast).right;

    m_pBar->OnScroll(kHorzLineDown);
    const CSize offset = Offset();
    ASSERT_GT(offset.cx, 0);
    CRect rectWindow;
    m_pBar->GetWindowRect(rectWindow);
    Resize(CSize(rectWindow.Width() + 12, rectWindow.Height()));
    ASSERT_EQ(offset, Offset());
    layout.AdjustLayout();
    // The unanchored control stays where the scroll put it; the anchored
    // one keeps its distance to the right edge.
    EXPECT_EQ(m_ptFirst - offset, FirstNow());
    m_pBar->GetClientRect(rectClient);
    EXPECT_EQ(nRightGap, rectClient.right - ChildRect(m_pBar.get(), pLast).right);
}

TEST_F(DialogBarTest, RightToLeftPanesNeverScrollSideways)
{
    m_pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    MakeSmall();
    EXPECT_GT(m_pBar->GetScrollRange().cx, 0);
    EXPECT_FALSE(m_pBar->CanScrollHorz(FALSE));
    EXPECT_FALSE(m_pBar->CanScrollHorz(TRUE));
    EXPECT_TRUE(m_pBar->CanScrollVert(FALSE));
}

TEST_F(DialogBarTest, PanScrollsOneLineOrReportsTheOverPan)
{
    const int s = CZaraDockingControlBar::GetScrollButtonSize();
    CSize over(0, 0);
    Resize(CSize(800, 600));
    EXPECT_FALSE(m_pBar->OnGestureEventPan(CPoint(10, 50), CPoint(10, 40), over));
    MakeSmall();
    EXPECT_FALSE(m_pBar->OnGestureEventPan(CPoint(10, 50), CPoint(10, 50), over));
    // The finger up: one line toward the end.
    EXPECT_TRUE(m_pBar->OnGestureEventPan(CPoint(10, 50), CPoint(10, 40), over));
    EXPECT_EQ(CSize(0, 5 + s), Offset());
    EXPECT_EQ(CSize(0, 0), over);
    // Sideways toward the start, where nothing is left: the over-pan.
    EXPECT_TRUE(m_pBar->OnGestureEventPan(CPoint(10, 50), CPoint(30, 55), over));
    EXPECT_EQ(CSize(5, 0), over);
    EXPECT_EQ(CSize(0, 5 + s), Offset());
}

TEST_F(DialogBarTest, AFixedPaneKeepsItsMinimumHeight)
{
    m_pFrame->DestroyWindow();
    Build(DARO_CBRS_FLOAT, FALSE);
    m_pBar->SetMinSize(CSize(40, 60));
    Resize(CSize(300, 20));
    CRect rect;
    m_pBar->GetWindowRect(rect);
    EXPECT_EQ(60, rect.Height());
    EXPECT_EQ(300, rect.Width());
    // A resizable pane takes any height.
    m_pFrame->DestroyWindow();
    Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, FALSE);
    m_pBar->SetMinSize(CSize(40, 60));
    Resize(CSize(300, 20));
    m_pBar->GetWindowRect(rect);
    EXPECT_EQ(20, rect.Height());
}

TEST_F(DialogBarTest, TheBackgroundIsTheLooksOnlyInTheLooksStyle)
{
    look_test::DistinctColors colors;
    for (BOOL bLookStyle : {FALSE, TRUE}) {
        SCOPED_TRACE(bLookStyle ? "look style" : "plain");
        m_pFrame->DestroyWindow();
        Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, bLookStyle);
        CRect rectClient;
        m_pBar->GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
        ASSERT_TRUE(canvas.IsValid());
        EXPECT_TRUE(m_pBar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc())));
        const COLORREF clrExpect = bLookStyle ? g_globalData.m_clrBarFace : g_globalData.m_clrBtnFace;
        EXPECT_TRUE(look_test::AllColor(canvas, rectClient, clrExpect));
    }
}

// A library window whose look switch a test can preset.
class StyleChild : public CZaraWnd {
public:
    void Preset(BOOL bStyle) { m_bVisualManagerStyle = bStyle; }
};

TEST_F(DialogBarTest, AChildOfTheBarTakesTheBarsLookSwitch)
{
    for (BOOL bLookStyle : {TRUE, FALSE}) {
        SCOPED_TRACE(bLookStyle ? "look style" : "plain");
        m_pFrame->DestroyWindow();
        Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, bLookStyle);
        StyleChild child;
        child.Preset(!bLookStyle);
        child.GetBackgroundColorFromParent(m_pBar.get());
        EXPECT_EQ(bLookStyle, child.IsVisualManagerStyle());
    }
}

TEST_F(DialogBarTest, StaticsTakeTheLooksDialogBrushInTheLooksStyle)
{
    m_pFrame->DestroyWindow();
    Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, TRUE);
    CWnd* pLabel = m_pBar->GetDlgItem(IDC_TEST_DIALOGBAR_LABEL);
    ASSERT_NE(nullptr, pLabel);
    DibCanvas canvas(8, 8, look_test::kSentinel);
    ASSERT_TRUE(canvas.IsValid());
    const HBRUSH hBrush = reinterpret_cast<HBRUSH>(m_pBar->SendMessage(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), reinterpret_cast<LPARAM>(pLabel->GetSafeHwnd())));
    CBrush* pDialogBrush = CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(m_pBar.get());
    ASSERT_NE(nullptr, pDialogBrush);
    EXPECT_EQ(static_cast<HBRUSH>(pDialogBrush->GetSafeHandle()), hBrush);
}

TEST_F(DialogBarTest, AControlOnABarInTheLooksStyleLeavesTheBackgroundToTheBar)
{
    // The look paints a control's parent background for it only where the
    // bar does not paint its own: a dialog bar in the look's style erases
    // through the look's dialog-bar fill, which the control then asks for.
    const struct {
        const char* name;
        BOOL bLookStyle;
        BOOL bPaintedByLook;
    } cases[] = {{"look style", TRUE, FALSE}, {"plain", FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pFrame->DestroyWindow();
        Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, c.bLookStyle);
        DibCanvas canvas(40, 20, look_test::kSentinel);
        ASSERT_TRUE(canvas.IsValid());
        EXPECT_EQ(c.bPaintedByLook, CZaraVisualManager::GetInstance()->OnFillParentBackground(First(), &canvas.DC()));
        EXPECT_EQ(!c.bPaintedByLook, look_test::AllColor(canvas, CRect(0, 0, 40, 20), look_test::kSentinel));
    }
}

TEST_F(DialogBarTest, ABandOfARebarTakesTheRebarsBackground)
{
    look_test::DistinctColors colors;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CRebarFillLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    m_pFrame->DestroyWindow();
    Build(DARO_CBRS_FLOAT | DARO_CBRS_RESIZE, TRUE);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    CWnd rebar;
    ASSERT_TRUE(rebar.CreateEx(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 80), m_pFrame, 4321));
    struct Case {
        const char* name;
        BOOL bInRebar;
        COLORREF clrExpect;
    };
    const Case cases[] = {
        {"docked in the frame", FALSE, CRebarFillLook::kDialogBar},
        {"a band of a rebar", TRUE, CRebarFillLook::kRebar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pBar->SetParent(c.bInRebar ? &rebar : m_pFrame);
        CRect rectClient;
        m_pBar->GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), look_test::kSentinel);
        ASSERT_TRUE(canvas.IsValid());
        EXPECT_TRUE(m_pBar->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc())));
        EXPECT_TRUE(look_test::AllColor(canvas, rectClient, c.clrExpect));
    }
    m_pBar->SetParent(m_pFrame);
}

// A derived bar may take the template's ActiveX information itself.
class OccRecordingBar : public CZaraDialogBar {
public:
    void* m_pSeen = nullptr;
    BOOL SetOccDialogInfo(void* pOccDialogInfo) override
    {
        m_pSeen = pOccDialogInfo;
        return FALSE;
    }
};

TEST(DialogBarOccTest, TheActiveXInformationReachesADerivedBar)
{
    OccRecordingBar bar;
    CZaraDialogBar& base = bar;
    int nInfo = 0;
    EXPECT_FALSE(base.SetOccDialogInfo(&nInfo));
    EXPECT_EQ(&nInfo, bar.m_pSeen);
}

}  // namespace
