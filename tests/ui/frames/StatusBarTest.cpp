// The status bar: panes built from the indicator strings, layout, the
// message pane's window text, animation, painting through the look,
// accessibility, tooltips and the key-state indicators.

#include <afxext.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraStatusBar.h"
#include "CZaraStatusCmdUI.h"
#include "DibCanvas.h"
#include "LookTestSupport.h"
#include "TooltipFactory.h"
#include "ZaraLookFramesTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The leading 0 is a separator and becomes the message pane at index 0. Caps, Num and Scroll Lock
// follow at 1, 2 and 3, the indexes used throughout these tests.
const UINT kIndicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Counts the panes drawn, so a test sees whether a call repainted.
class CountingStatusBar : public CZaraStatusBar {
public:
    void OnDrawPane(CDC* pDC, CZaraStatusBarPaneInfo* pPane) override
    {
        ++m_nDrawn;
        CZaraStatusBar::OnDrawPane(pDC, pPane);
    }
    int m_nDrawn = 0;
};

class StatusBarTest : public ::testing::Test {
protected:
    // The default bar is 500 pixels wide in a frame with a thick border. Tests that need another
    // frame call Build again.
    void SetUp() override { Build(WS_OVERLAPPEDWINDOW, 500); }
    // Destroying the frame also destroys the bar's child window. The bar object itself stays with
    // the unique_ptr until the fixture ends.
    void TearDown() override
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        CFrameWnd::s_pfnGetKeyState = m_pfnOldKeyState;
    }

    // May be called again within a test. The old frame goes first and takes the old bar's window
    // along, and the old bar object is then replaced, so pane records taken earlier must not be
    // used afterwards.
    void Build(DWORD dwFrameStyle, int cxBar, DWORD dwExStyle = 0)
    {
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        m_pFrame = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Status bar test", dwFrameStyle, CRect(0, 0, 700, 300)));
        m_pBar = std::make_unique<CountingStatusBar>();
        ASSERT_TRUE(m_pBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        // Set before the bar is sized and before it gets its panes, so both happen in the mirrored
        // layout.
        if (dwExStyle != 0)
            m_pBar->ModifyStyleEx(0, dwExStyle);
        // Gives the bar a known size of cxBar by 22, whatever place the frame's own layout had
        // chosen for it.
        m_pBar->MoveWindow(0, 0, cxBar, 22);
    }

    // The width of a string in the bar's font, measured here.
    int Extent(LPCWSTR lpsz)
    {
        CClientDC dc(nullptr);
        // A fresh DC holds the system's default font, so the bar's font must be selected before
        // measuring. The old font goes back in before the DC is released.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_pBar->GetCurrentFont());
        const int cx = dc.GetTextExtent(lpsz).cx;
        ::SelectObject(dc.GetSafeHdc(), hOld);
        return cx;
    }

    // Returns a copy of the rectangle. After a resize or a change of panes it has to be fetched
    // again.
    CRect PaneRect(int i) { return CRect(m_pBar->GetPaneRecord(i)->rect); }

    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CountingStatusBar> m_pBar;
    // Saved when the fixture is constructed, before a test can replace the function, and put back
    // by TearDown.
    CFrameWnd::PFN_GETKEYSTATE m_pfnOldKeyState = CFrameWnd::s_pfnGetKeyState;
};

TEST_F(StatusBarTest, IndicatorsTakeTheirWidthsFromTheStringsAndTheMessagePaneStretches)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    ASSERT_EQ(4, m_pBar->GetCount());
    const CZaraStatusBarPaneInfo* pMessage = m_pBar->GetPaneRecord(0);
    EXPECT_EQ(UINT(SBPS_STRETCH | SBPS_NOBORDERS), pMessage->nStyle);
    // The message pane has no string to measure and takes a quarter of the screen instead: 480 on
    // a screen 1920 pixels wide.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 4, pMessage->cxText);
    // Index 255 stands for the message pane, wherever a bar has one.
    EXPECT_EQ(pMessage, m_pBar->GetPaneRecord(255));

    const LPCWSTR texts[] = {L"CAP", L"NUM", L"SCRL"};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(texts[i - 1]);
        const CZaraStatusBarPaneInfo* pPane = m_pBar->GetPaneRecord(i);
        EXPECT_EQ(0u, pPane->nStyle);
        EXPECT_EQ(Extent(texts[i - 1]), pPane->cxText);
        // A pane is four pixels wider than its text, so a string of 24 pixels gives a pane of 28.
        EXPECT_EQ(Extent(texts[i - 1]) + 4, PaneRect(i).Width());
        EXPECT_EQ(CString(texts[i - 1]), m_pBar->GetPaneText(i));
        EXPECT_EQ((COLORREF)-1, pPane->clrText);
        // A new pane starts with a progress total of -1. PaintsPanesThroughTheLook sets it to 100
        // to get a progress bar.
        EXPECT_EQ(-1, pPane->nProgressTotal);
    }
    EXPECT_EQ(2, m_pBar->CommandToIndex(ID_INDICATOR_NUM));

    // A borderless bottom bar: the text height, 4, and the top inset of 2.
    CClientDC dc(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), m_pBar->GetCurrentFont());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // The width is the fixed 32767 of a bar that stretches along its side. A text height of 16
    // would give 16 + 4 + 2 = 22.
    EXPECT_EQ(CSize(32767, tm.tmHeight + 4 + 2), m_pBar->CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(-1, m_pBar->CommandToIndex(0x1234));
}

TEST_F(StatusBarTest, ALaterSeparatorTakesAQuarterScreenAndAMissingStringFails)
{
    // The separator is not first here. It becomes an ordinary pane with style 0 and the
    // quarter-screen width, so the bar has no message pane and index 255 finds nothing.
    const UINT ids[] = {ID_INDICATOR_CAPS, 0};
    ASSERT_TRUE(m_pBar->SetIndicators(ids, 2));
    EXPECT_EQ(0u, m_pBar->GetPaneStyle(1));
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 4, m_pBar->GetPaneRecord(1)->cxText);
    EXPECT_EQ(nullptr, m_pBar->GetPaneRecord(255));

    const UINT bad[] = {ID_INDICATOR_CAPS, 0x7FF0, ID_INDICATOR_NUM};
    // Loading stops at the second id, which has no string. The new panes are already allocated by
    // then, so the third exists but its id is still 0.
    EXPECT_FALSE(m_pBar->SetIndicators(bad, 3));
    EXPECT_EQ(0u, m_pBar->GetPaneRecord(2)->nID);  // left as allocated
}

TEST_F(StatusBarTest, ANegativeCountIsRefusedAndKeepsThePanes)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    for (const int nCount : {-1, -100}) {
        SCOPED_TRACE(testing::Message() << "count " << nCount);
        // A negative count must be turned down before the old panes are released. The count, texts
        // and ids are checked to show that they survive.
        EXPECT_FALSE(m_pBar->SetIndicators(kIndicators, nCount));
        ASSERT_EQ(4, m_pBar->GetCount());
        EXPECT_EQ(CString(L"NUM"), m_pBar->GetPaneText(2));
        EXPECT_EQ(2, m_pBar->CommandToIndex(ID_INDICATOR_NUM));
    }
    // The command UI walk goes over the four panes kept.
    m_pBar->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_EQ(4, m_pBar->GetCount());
}

struct LayoutCase {
    const char* name;
    DWORD dwFrameStyle;
    int cxBar;
    bool bStretch;  // the message pane is present
    // Whether a sizing grip is expected, which in these cases depends on the frame having a thick
    // border.
    bool bGrip;
};

TEST_F(StatusBarTest, LayoutTable)
{
    const LayoutCase cases[] = {
        {"grip, stretch pane", WS_OVERLAPPEDWINDOW, 500, true, true},
        {"grip, no stretch pane", WS_OVERLAPPEDWINDOW, 500, false, true},
        {"no thick frame", WS_OVERLAPPED | WS_CAPTION, 500, true, false},
        {"too narrow", WS_OVERLAPPEDWINDOW, 60, false, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame style and bar width differ by case, so each one starts with a new frame and a
        // new bar.
        Build(c.dwFrameStyle, c.cxBar);
        // Skipping the first element drops the separator and leaves the three key indicators
        // without a message pane.
        const UINT* pIds = c.bStretch ? kIndicators : kIndicators + 1;
        const int nCount = c.bStretch ? 4 : 3;
        ASSERT_TRUE(m_pBar->SetIndicators(pIds, nCount));
        CRect rectClient;
        m_pBar->GetClientRect(rectClient);
        // The grip is as wide as a vertical scroll bar plus 1, but at most the client height less
        // 2. A scroll bar of 17 and a height of 22 give min(18, 20) = 18.
        const int cxGrip = std::min(::GetSystemMetrics(SM_CXVSCROLL) + 1, rectClient.Height() - 2);
        EXPECT_EQ(c.bGrip ? cxGrip : 0, m_pBar->GetSizeBoxWidth());
        const int nInnerRight = rectClient.right - (c.bGrip ? cxGrip : 0);
        // With a grip, panes end where it begins: 500 - 18 = 482 in a bar 500 wide. Without one
        // the limit lies one pixel past the client area.
        const int nLimit = c.bGrip ? nInnerRight : rectClient.right + 1;

        int nLastRight = -1;
        // Repeats the layout by hand: the first pane starts at 4, and each following one starts 2
        // pixels after the right edge before it.
        int x = 4;
        for (int i = 0; i < nCount; ++i) {
            const CRect rect = PaneRect(i);
            // A pane that would start at or beyond the limit gets a null rectangle. Since x stays
            // where it is, all panes after it are expected to be null as well.
            if (x >= nLimit) {
                EXPECT_TRUE(rect.IsRectNull()) << i;
                continue;
            }
            EXPECT_EQ(x, rect.left) << i;
            EXPECT_LE(rect.right, nLimit) << i;
            nLastRight = rect.right;
            x = rect.right + 2;
        }
        if (c.bStretch) {
            EXPECT_EQ(nInnerRight, nLastRight);  // the message pane took the spare width
        }
        if (std::string(c.name) == "too narrow") {
            // In a bar 60 pixels wide with a grip of 18 the limit is 42. The pane that crosses it
            // ends exactly there.
            EXPECT_EQ(nLimit, nLastRight);  // the last pane that starts inside is cut
            EXPECT_TRUE(PaneRect(nCount - 1).IsRectNull());
        }
        const CRect rectBox = m_pBar->GetSizeBoxRect();
        if (c.bGrip) {
            // The box is attached to the last visible pane and not to the bar's edge, so the two
            // must meet without a gap.
            EXPECT_EQ(nLastRight, rectBox.left);
            EXPECT_EQ(cxGrip, rectBox.Width());
        } else {
            EXPECT_TRUE(rectBox.IsRectEmpty());
        }

        // The sizing hit code only over the box.
        CRect rectScreen;
        m_pBar->GetWindowRect(rectScreen);
        // The hit test takes screen coordinates. The point lies two pixels inside the bottom right
        // corner, within the grip when there is one.
        const CPoint ptCorner(rectScreen.left + rectClient.right - 2, rectScreen.top + rectClient.bottom - 2);
        const LRESULT nHit = m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCorner.x, ptCorner.y));
        EXPECT_EQ(c.bGrip ? HTBOTTOMRIGHT : HTCLIENT, nHit);
    }
}

TEST_F(StatusBarTest, MaximisedFrameShowsNoGripAndRightToLeftAnswersBottomLeft)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(m_pFrame->IsZoomed());
    // Sizes the bar while the frame is zoomed, so that the grip width read next belongs to the
    // maximised state.
    m_pBar->MoveWindow(0, 0, 480, 22);
    EXPECT_EQ(0, m_pBar->GetSizeBoxWidth());
    m_pFrame->ShowWindow(SW_RESTORE);

    Build(WS_OVERLAPPEDWINDOW, 500, WS_EX_LAYOUTRTL);
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    ASSERT_GT(m_pBar->GetSizeBoxWidth(), 0);
    CRect rectBox = m_pBar->GetSizeBoxRect();
    // Client coordinates are mirrored in this layout. A point near the right edge lands at the
    // left on the screen once converted, hence the bottom left answer.
    CPoint pt(rectBox.right - 2, rectBox.bottom - 2);
    m_pBar->ClientToScreen(&pt);
    EXPECT_EQ(HTBOTTOMLEFT, m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
}

TEST_F(StatusBarTest, WindowTextAnswersTheCharactersCopied)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    m_pBar->SetWindowText(L"Ready");
    // The window text of the bar is the text of its message pane, so setting one changes the
    // other.
    EXPECT_EQ(CString(L"Ready"), m_pBar->GetPaneText(0));
    EXPECT_EQ(5, m_pBar->SendMessage(WM_GETTEXTLENGTH));

    // Filled with a marker letter, so that characters left untouched can be told from those
    // written.
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', 0};
    // A buffer exactly as long as the text: the text less its last character.
    EXPECT_EQ(4, m_pBar->SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ(L"Read", buffer);
    buffer[0] = L'x';
    // A buffer size of 0 leaves no room even for the terminator, so nothing may be written.
    EXPECT_EQ(0, m_pBar->SendMessage(WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_EQ(L'x', buffer[0]);

    CString strText;
    // GetWindowText sizes its buffer from the length message and then fetches the text, so this
    // checks that the two answers fit together.
    m_pBar->GetWindowText(strText);
    EXPECT_EQ(CString(L"Ready"), strText);
    EXPECT_EQ(5, strText.GetLength());

    // No message pane: nothing to set, nothing to read.
    const UINT ids[] = {ID_INDICATOR_CAPS};
    ASSERT_TRUE(m_pBar->SetIndicators(ids, 1));
    EXPECT_EQ(-1, m_pBar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")));
    // With room for 8 characters an empty string is written, unlike the call with size 0 above,
    // which leaves the buffer alone.
    EXPECT_EQ(0, m_pBar->SendMessage(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_STREQ(L"", buffer);
}

TEST_F(StatusBarTest, TheSameTextTwiceRepaintsNothing)
{
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    // Paints what is pending now, so that it cannot be mistaken later for a repaint caused by
    // setting the same text.
    m_pBar->UpdateWindow();
    ASSERT_TRUE(m_pBar->SetPaneText(1, L"ABC"));
    const int nAfterChange = m_pBar->m_nDrawn;
    EXPECT_GT(nAfterChange, 0);
    // From here on the counter covers just the two calls that change nothing: the same text again,
    // and an empty text on a pane that has none.
    m_pBar->m_nDrawn = 0;
    EXPECT_TRUE(m_pBar->SetPaneText(1, L"ABC"));
    EXPECT_TRUE(m_pBar->SetPaneText(0, L""));  // empty onto none
    EXPECT_EQ(0, m_pBar->m_nDrawn);
    // Index 9 lies beyond the four panes and is refused.
    EXPECT_FALSE(m_pBar->SetPaneText(9, L"ABC"));
}

TEST_F(StatusBarTest, AnimationFramesWrapAndAnEmptyListStartsNoTimer)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0);
    for (int i = 0; i < 3; ++i) {
        HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
        ImageList_AddIcon(hList, hIcon);
    }
    // The interval is a second, but the test does not wait for it: the loop below sends the timer
    // message itself.
    m_pBar->SetPaneAnimation(1, hList, 1000);
    ImageList_Destroy(hList);  // the pane works on a copy
    const CZaraStatusBarPaneInfo* pPane = m_pBar->GetPaneRecord(1);
    ASSERT_EQ(3, pPane->nFrameCount);
    EXPECT_EQ(16, pPane->cxIcon);
    // Starting at frame 0, each tick moves one frame on and wraps after the third: 1, 2, 0, 1.
    const int frames[] = {1, 2, 0, 1};
    for (int nExpected : frames) {
        // The timer's id is the command id of the pane it animates, here the one at index 1.
        m_pBar->SendMessage(WM_TIMER, ID_INDICATOR_CAPS);
        EXPECT_EQ(nExpected, pPane->nCurrFrame);
    }

    HIMAGELIST hEmpty = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
    // Replacing a running animation with an empty list must drop the frames and stop the timer,
    // since there would be nothing to step through.
    m_pBar->SetPaneAnimation(1, hEmpty, 1000);
    ImageList_Destroy(hEmpty);
    EXPECT_EQ(0, pPane->nFrameCount);
    EXPECT_EQ(nullptr, pPane->hImageList);
    EXPECT_EQ(16, pPane->cxIcon);  // the icon room stays
    // KillTimer fails when the window has no timer with this id, which makes it a test for the
    // timer's absence.
    EXPECT_FALSE(m_pBar->KillTimer(ID_INDICATOR_CAPS));  // the old timer is gone, no new one
}

TEST_F(StatusBarTest, PaintsPanesThroughTheLook)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    m_pBar->SetWindowText(L"Ready");
    m_pBar->SetPaneStyle(1, SBPS_DISABLED);
    // The progress values are written straight into the pane record. 50 of 100 must fill half of
    // the pane.
    m_pBar->GetPaneRecord(3)->nProgressTotal = 100;
    m_pBar->GetPaneRecord(3)->nProgressCurr = 50;
    m_pBar->GetPaneRecord(3)->clrProgressBar = RGB(255, 0, 0);
    CRect rectClient;
    m_pBar->GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    m_pBar->DoPaint(&canvas.DC());

    auto countIn = [&](const CRect& rect, COLORREF clr) { return look_test::CountColor(canvas, rect, clr); };
    CRect rectCap = PaneRect(1);
    CRect rectInner(rectCap);
    // Leaves out the two pixels next to the edge, so border colours are not counted as text.
    rectInner.DeflateRect(2, 2);
    // The disabled pane shows its text in the grey colour and has no pixel in the normal text
    // colour, while the message pane does use the normal one.
    EXPECT_GT(countIn(rectInner, g_globalData.m_clrGrayedText), 0);
    EXPECT_EQ(0, countIn(rectInner, g_globalData.m_clrBtnText));
    EXPECT_GT(countIn(CRect(4, 1, PaneRect(0).right, rectClient.bottom - 1), g_globalData.m_clrBtnText), 0);
    // Sunken border: shadow on the top left, highlight on the bottom right.
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectCap.left, rectCap.top));
    // Right and bottom of a rectangle lie just outside it, so the last pixel is one less in both
    // directions.
    EXPECT_EQ(g_globalData.m_clrBarHilite, canvas.Pixel(rectCap.right - 1, rectCap.bottom - 1));

    // Half the progress pane's inside is filled.
    const CRect rectProgress = PaneRect(3);
    // One row through the middle is enough, as the fill runs from side to side.
    const int y = rectProgress.CenterPoint().y;
    int nFilled = 0;
    for (int x = rectProgress.left; x < rectProgress.right; ++x)
        if (canvas.Pixel(x, y) == RGB(255, 0, 0))
            ++nFilled;
    // Borders and margins take 4 + 2 pixels. A pane 40 wide has 34 inside and about 17 filled, and
    // the check allows 2 either way.
    const int cxInside = rectProgress.Width() - 4 - 2;
    EXPECT_NEAR(cxInside / 2, nFilled, 2);
    // The size box is painted over the background.
    EXPECT_GT(static_cast<int>(m_pBar->GetSizeBoxRect().Width()), 0);
}

TEST_F(StatusBarTest, AccessibleChildrenAreThePanes)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    long nCount = 0;
    ASSERT_EQ(S_OK, m_pBar->get_accChildCount(&nCount));
    EXPECT_EQ(4, nCount);

    VARIANT self;
    self.vt = VT_I4;
    // Child id 0 means the bar itself, and the panes count from 1. An accessible id is therefore
    // the pane index plus one.
    self.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, m_pBar->get_accName(self, &bstr));
    EXPECT_STREQ(L"StatusBar", bstr);
    ::SysFreeString(bstr);
    VARIANT role;
    ASSERT_EQ(S_OK, m_pBar->get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_STATUSBAR, role.lVal);

    VARIANT child = self;
    child.lVal = 3;  // NUM
    ASSERT_EQ(S_OK, m_pBar->get_accName(child, &bstr));
    EXPECT_STREQ(L"NUM", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_pBar->get_accRole(child, &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, role.lVal);
    // One past the fourth pane: the answer is S_FALSE, not an error code, whereas a null output
    // pointer gives E_INVALIDARG.
    child.lVal = 5;
    EXPECT_EQ(S_FALSE, m_pBar->get_accName(child, &bstr));
    EXPECT_EQ(E_INVALIDARG, m_pBar->get_accChildCount(nullptr));

    CPoint pt = PaneRect(2).CenterPoint();
    // accHitTest works in screen coordinates. The middle of pane 2 answers with child id 3.
    m_pBar->ClientToScreen(&pt);
    VARIANT hit;
    ASSERT_EQ(S_OK, m_pBar->accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(3, hit.lVal);
    CPoint ptOutside(10000, 10000);
    // A point over no pane still succeeds and answers with the bar itself.
    ASSERT_EQ(S_OK, m_pBar->accHitTest(ptOutside.x, ptOutside.y, &hit));
    EXPECT_EQ(CHILDID_SELF, hit.lVal);
}

TEST_F(StatusBarTest, RemovingAnIconKeepsItsRoom)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    // Measured before the icon is set, since both later widths are compared with it.
    const int cxBefore = PaneRect(2).Width();
    HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    const CSize sizeIcon = CZaraGlobalUtils::GetIconSize(hIcon);
    m_pBar->SetPaneIcon(2, hIcon);
    const CZaraStatusBarPaneInfo* pPane = m_pBar->GetPaneRecord(2);
    ASSERT_NE(nullptr, pPane->hImageList);
    EXPECT_EQ(sizeIcon.cx, pPane->cxIcon);
    // With a 32 pixel icon, a pane of 40 grows to 40 + 32 + 4 = 76.
    EXPECT_EQ(cxBefore + sizeIcon.cx + 4, PaneRect(2).Width());  // icon, gap, then the text
    m_pBar->SetPaneIcon(2, nullptr);
    EXPECT_EQ(nullptr, pPane->hImageList);
    // Removing the icon drops the image list but not the icon width, so the pane keeps its size
    // and its neighbours do not move.
    EXPECT_EQ(sizeIcon.cx, pPane->cxIcon);
    EXPECT_EQ(cxBefore + sizeIcon.cx + 4, PaneRect(2).Width());
}

TEST_F(StatusBarTest, CommandUICheckAndTextReachThePane)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    CZaraStatusCmdUI state;
    // Fills in by hand what a walk over the panes would set: the bar, the pane's index and the
    // number of panes.
    state.m_pOther = m_pBar.get();
    state.m_nIndex = 3;
    state.m_nIndexMax = 4;
    state.SetCheck(1);
    // A checked state is shown as the pop-out style, and unchecking must remove it again without
    // leaving other bits.
    EXPECT_EQ(UINT(SBPS_POPOUT), m_pBar->GetPaneStyle(3));
    state.SetCheck(0);
    EXPECT_EQ(0u, m_pBar->GetPaneStyle(3));
    state.SetText(L"OVR");
    EXPECT_EQ(CString(L"OVR"), m_pBar->GetPaneText(3));
}

// Records the descriptions it is given.
class RecordingManager : public TooltipFactory::Manager {
public:
    // Passes the new control to the caller through the reference and keeps no pointer of its own,
    // so this class does not delete it.
    BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, int) override
    {
        pToolTip = new CToolTipCtrl;
        return TRUE;
    }
    BOOL IsBalloon(int) override { return FALSE; }
    void SetDescription(CToolTipCtrl* pToolTip, const CString& strDescription) override
    {
        m_pToolTip = pToolTip;
        m_strDescription = strDescription;
    }
    CList<HWND, HWND>& GetOwners() override { return m_owners; }
    CToolTipCtrl* m_pToolTip = nullptr;
    CString m_strDescription;
    CList<HWND, HWND> m_owners;
};

TEST_F(StatusBarTest, TooltipToolsFollowThePanesAndTheDescriptionReachesTheManager)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    ASSERT_NE(nullptr, m_pBar->GetToolTip());
    // Tip and description are set for one pane, which leaves the Caps pane as the example without
    // a tip.
    m_pBar->SetTipText(2, L"Num Lock");
    m_pBar->SetTipDescription(2, L"Shows whether Num Lock is on");
    EXPECT_TRUE(m_pBar->GetBarStyle() & CBRS_TOOLTIPS);

    // Looks a tool up by the bar's window and the tool id, which is the pane index plus one. The
    // size field must be filled in before the control accepts the structure.
    auto toolRect = [&](UINT_PTR uId, CRect& rect) {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_pBar->GetSafeHwnd();
        ti.uId = uId;
        const BOOL bFound = m_pBar->GetToolTip()->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
        rect = ti.rect;
        return bFound;
    };
    CRect rect;
    ASSERT_TRUE(toolRect(3, rect));
    EXPECT_EQ(PaneRect(2), rect);
    EXPECT_FALSE(toolRect(2, rect));  // CAP has no tip
    m_pBar->MoveWindow(0, 0, 300, 22);
    // The narrower bar shifts its panes, so the tool's rectangle must have been updated along with
    // them.
    ASSERT_TRUE(toolRect(3, rect));
    EXPECT_EQ(PaneRect(2), rect);

    // Rebuilt for its own tooltip type only, with the tools again.
    const HWND hwndTip = m_pBar->GetToolTip()->GetSafeHwnd();
    // The parameter is a set of tooltip type bits. Bit 0x2 is not this bar's, so the window handle
    // must stay the same; 0x1 is, and the old window must be gone.
    m_pBar->SendMessage(ZARA_UPDATETOOLTIPS, 0x2);
    EXPECT_EQ(hwndTip, m_pBar->GetToolTip()->GetSafeHwnd());
    m_pBar->SendMessage(ZARA_UPDATETOOLTIPS, 0x1);
    ASSERT_NE(nullptr, m_pBar->GetToolTip());
    EXPECT_FALSE(::IsWindow(hwndTip));
    ASSERT_TRUE(toolRect(3, rect));
    EXPECT_EQ(PaneRect(2), rect);

    RecordingManager manager;
    // The manager lives on the stack. It is installed after the tooltip exists, for a single
    // notification, and taken out again before the checks.
    TooltipFactory::SetManager(&manager);
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = m_pBar->GetToolTip()->GetSafeHwnd();
    // Tool id 3 belongs to the pane at index 2. The notification is sent directly, so no mouse has
    // to rest over the bar.
    info.hdr.idFrom = 3;
    info.hdr.code = TTN_NEEDTEXTW;
    m_pBar->SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&info));
    TooltipFactory::SetManager(nullptr);
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Num Lock", info.lpszText);
    EXPECT_EQ(CString(L"Shows whether Num Lock is on"), manager.m_strDescription);
    EXPECT_EQ(m_pBar->GetToolTip(), manager.m_pToolTip);

    info.hdr.idFrom = 2;  // a pane without a tip
    info.lpszText = nullptr;
    // With no tip for the pane the text pointer is left as it was, so the null set just above must
    // still be there.
    m_pBar->SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(nullptr, info.lpszText);
}

// At file scope because the frame's hook is a plain function pointer and cannot carry any state of
// its own.
SHORT s_capsToggle = 0;
// Answers in the form of GetKeyState, whose low bit says that a key is toggled on. Keys other than
// Caps Lock are off.
SHORT WINAPI FakeKeyState(int nVirtKey) { return nVirtKey == VK_CAPITAL ? s_capsToggle : 0; }

TEST_F(StatusBarTest, KeyIndicatorsFollowTheKeyState)
{
    ASSERT_TRUE(m_pBar->SetIndicators(kIndicators, 4));
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CFrameWnd::s_pfnGetKeyState = FakeKeyState;
    // On, off and on again, so the indicator is seen to change in both directions.
    for (SHORT nState : {SHORT(1), SHORT(0), SHORT(1)}) {
        s_capsToggle = nState;
        m_pBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);  // the frame's idle update
        // An indicator is disabled while its key is off. The Num and Scroll Lock panes stay
        // disabled throughout, as the fake state answers 0 for them.
        EXPECT_EQ(nState == 0, (m_pBar->GetPaneStyle(1) & SBPS_DISABLED) != 0) << nState;
        EXPECT_TRUE(m_pBar->GetPaneStyle(2) & SBPS_DISABLED);
        EXPECT_TRUE(m_pBar->GetPaneStyle(3) & SBPS_DISABLED);
    }
    EXPECT_EQ(0u, m_pBar->GetPaneStyle(0) & SBPS_DISABLED);  // the message pane is not updated
}

}  // namespace

// The looks draw a status bar's progress and extended area against its
// window: the frames table hands them the bar as the window it is.
TEST(StatusBarLookTable, TheLooksReachAStatusBarAsItsWindow)
{
    const auto pfnStatusBarWnd = zara::LookFrames().pfnStatusBarWnd;
    ASSERT_NE(nullptr, pfnStatusBarWnd);
    // The bar gets no window here, because the test compares addresses alone.
    CZaraStatusBar bar;
    // The explicit cast yields the address of the CWnd part of the bar, which is what the table's
    // function must return.
    EXPECT_EQ(static_cast<CWnd*>(&bar), pfnStatusBarWnd(&bar));
}
