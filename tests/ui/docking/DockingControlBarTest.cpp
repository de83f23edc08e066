// Docking panes: caption, caption buttons, hit testing, painting, the
// close button, Escape during a caption drag, tooltips and the archive
// record.

#include "DockingTestSupport.h"
#include "ScopedRestore.h"
#include "MainWindowFixture.h"

#include "CZaraCaptionButton.h"
#include "CZaraDockingBarScrollButton.h"
#include "CZaraDockingControlBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraDockingCursor.h"

#include <afxpriv.h>
#include <oleacc.h>

namespace {

// A frame whose answer to a pane's close button the tests choose.
class CClosingFrame : public CTestMainFrame {
public:
    // The pane is noted before the answer is given, so a test can tell a request that was refused
    // from one that was never made.
    BOOL OnCloseDockingBar(CWnd* pBar) override
    {
        m_pAsked = pBar;
        return m_bAllowClose;
    }
    // Holds the last pane that asked and is not cleared by an answer, so a test that expects no
    // request has to set it to null first.
    CWnd* m_pAsked = nullptr;
    BOOL m_bAllowClose = TRUE;
};

// Counts close presses instead of acting on them, so one pane survives several presses in a test.
// The base handler can still be reached by a class-qualified call.
class CTestPane : public CZaraDockingControlBar {
public:
    void OnPressCloseButton() override { ++m_nClosePresses; }
    void OnPressButtons(UINT nHit) override { m_nOtherButton = nHit; }
    // These panes stand undocked in the frame: they answer by their style
    // alone, as a pane docked at a side with an auto-hide dock bar does.
    BOOL CanAutoHide() const override { return (GetControlBarStyleBits() & DARO_CBRS_AUTOHIDE) != 0; }
    int m_nClosePresses = 0;
    UINT m_nOtherButton = 0;
};

// googletest builds a new fixture for each test, so the frame starts with its close answer at TRUE
// and no pane noted. Panes are locals of the test bodies and are therefore destroyed before the
// frame they stand in.
class DockingPaneTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a frame that
    // was not made.
    void SetUp() override { ASSERT_TRUE(m_frame.Make(CRect(0, 0, 500, 400))); }

    // Makes a pane 200 wide and 150 high in the frame's client coordinates; several expectations
    // rest on that size. bGripper decides whether it has a caption. The ASSERT leaves only this
    // helper when it fails, so the calling test would still go on.
    void MakePane(CTestPane& pane, BOOL bGripper, DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE |
                                                                              DARO_CBRS_CLOSE | DARO_CBRS_AUTOHIDE)
    {
        ASSERT_TRUE(pane.Create(L"Output", &m_frame, CRect(10, 20, 210, 170), bGripper, 301,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0x20, dwControlBarStyle));
    }

    static CRect WindowRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    }
    // The client rectangle starts at (0, 0), so it has to be mapped to the screen before it can be
    // compared with the window rectangle. The distance between the two tops is the height of the
    // caption band.
    static CRect ClientScreenRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetClientRect(rect);
        wnd.ClientToScreen(rect);
        return rect;
    }
    // A button's rectangle in screen coordinates.
    static CRect ButtonScreenRect(CZaraDockingControlBar& pane, int nIndex)
    {
        // Button rectangles count from the window's top left corner, not the client area's,
        // because the caption lies outside the client area. Adding the window's screen origin is
        // therefore enough.
        CRect rect = pane.GetCaptionButton(nIndex)->GetRect();
        rect.OffsetRect(WindowRect(pane).TopLeft());
        return rect;
    }

    CClosingFrame m_frame;
};

TEST_F(DockingPaneTest, CaptionBandAndButtonsFromTheRight)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    const int nCaption = pane.GetCaptionHeight();
    const CSize sizeButton = CZaraCaptionButton::GetSize();
    ASSERT_GE(nCaption, sizeButton.cy) << "never lower than one button";
    EXPECT_EQ(nCaption, ClientScreenRect(pane).top - WindowRect(pane).top) << "the client area starts below";
    EXPECT_EQ(CRect(10, 20, 210, 170), pane.GetFullRect());
    // The pane was created with CBRS_LEFT, which holds a border bit as well; the answer has the
    // alignment bits alone.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), pane.GetCurrentAlignment());

    ASSERT_EQ(3, pane.GetCaptionButtonCount());
    // Index 0 is the button nearest the right edge. Other tests rely on this order when they take
    // index 0 for close, hit code 19, and index 1 for the pin, hit code 9.
    EXPECT_EQ(19u, pane.GetCaptionButton(0)->GetHitCode());
    EXPECT_EQ(9u, pane.GetCaptionButton(1)->GetHitCode());
    EXPECT_EQ(8u, pane.GetCaptionButton(2)->GetHitCode());
    EXPECT_FALSE(pane.GetCaptionButton(0)->IsHidden());
    EXPECT_FALSE(pane.GetCaptionButton(1)->IsHidden());
    EXPECT_TRUE(pane.GetCaptionButton(2)->IsHidden()) << "the base look shows no menu button";

    // Close at the right edge less the margin, pin one button and two
    // pixels to its left, both centred in the band.
    const int nWidth = WindowRect(pane).Width();
    const int y = (nCaption - sizeButton.cy) / 2;
    // The rectangles are relative to the 200 pixel wide window. With a button 16 pixels wide, for
    // example, close would start at 200 - 16 - 2 = 182 and the pin at 200 - 32 - 4 = 164.
    EXPECT_EQ(CRect(CPoint(nWidth - sizeButton.cx - 2, y), sizeButton), pane.GetCaptionButton(0)->GetRect());
    EXPECT_EQ(CRect(CPoint(nWidth - 2 * sizeButton.cx - 4, y), sizeButton), pane.GetCaptionButton(1)->GetRect());
}

TEST_F(DockingPaneTest, DisallowedButtonsHideUnlessTheSwitchIsOff)
{
    CTestPane pane;
    // Leaves out the close and auto-hide bits. The auto-hide answer comes from the test pane's
    // override, which reads the same style bits.
    MakePane(pane, TRUE, DARO_CBRS_FLOAT | DARO_CBRS_RESIZE);
    EXPECT_TRUE(pane.GetCaptionButton(0)->IsHidden()) << "a pane that cannot close";
    EXPECT_TRUE(pane.GetCaptionButton(1)->IsHidden()) << "a pane that cannot auto-hide";

    // The switch is static and so shared by all panes. The second EnableGripper call settles the
    // buttons again under the new value although the caption is already on. The switch goes back
    // before the checks, which shows that the hidden state was stored by that call and is not
    // worked out when asked for.
    CZaraDockingControlBar::m_bHideDisallowedButtons = FALSE;
    pane.EnableGripper(TRUE);
    CZaraDockingControlBar::m_bHideDisallowedButtons = TRUE;
    EXPECT_FALSE(pane.GetCaptionButton(0)->IsHidden());
    EXPECT_FALSE(pane.GetCaptionButton(1)->IsHidden());
}

TEST_F(DockingPaneTest, WithoutCaptionNothingAnswersCaption)
{
    CTestPane pane;
    MakePane(pane, FALSE);
    EXPECT_EQ(0, pane.GetCaptionHeight());
    // Passes for hidden buttons and equally for a pane that has made none.
    for (int i = 0; i < pane.GetCaptionButtonCount(); ++i)
        EXPECT_TRUE(pane.GetCaptionButton(i)->IsHidden()) << i;
    EXPECT_EQ(WindowRect(pane), ClientScreenRect(pane));
    const CRect rect = WindowRect(pane);
    // Probes seven heights, 0 to 18 pixels below the top, where a caption would answer. Detection
    // is on, since with it off even a real caption does not answer HTCAPTION.
    for (int y = rect.top; y < rect.top + 20; y += 3)
        EXPECT_NE(HTCAPTION, pane.HitTest(CPoint(rect.left + 20, y), TRUE)) << y;
}

TEST_F(DockingPaneTest, HitTestCodes)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    const CRect rect = WindowRect(pane);
    const CPoint ptCaption(rect.left + 10, rect.top + pane.GetCaptionHeight() / 2);
    const CPoint ptClose = ButtonScreenRect(pane, 0).CenterPoint();
    const CPoint ptPin = ButtonScreenRect(pane, 1).CenterPoint();
    // bDetect asks for the caption to be told apart from the client area: the same caption point
    // answers HTCAPTION with it and HTCLIENT without. Buttons are found either way, which is why
    // close is tried with FALSE and the pin with TRUE.
    struct Case {
        CPoint pt;
        BOOL bDetect;
        int nExpected;
    } cases[] = {
        {CPoint(rect.left - 1, rect.top + 5), TRUE, HTNOWHERE},
        {rect.CenterPoint(), TRUE, HTCLIENT},
        {ptCaption, TRUE, HTCAPTION},
        {ptCaption, FALSE, HTCLIENT},
        {ptClose, FALSE, 19},
        {ptPin, TRUE, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nExpected, pane.HitTest(c.pt, c.bDetect)) << c.pt.x << "," << c.pt.y;

    // While the dock manager holds window updates, buttons answer as the
    // caption does.
    m_frame.m_dockManager.LockUpdate(TRUE);
    // The same point answered 19 in the table above, so the change comes from the lock alone.
    EXPECT_EQ(HTCAPTION, pane.HitTest(ptClose, TRUE));
    m_frame.m_dockManager.LockUpdate(FALSE);
    // WM_NCHITTEST carries screen coordinates. Because the caption answers HTCLIENT here, Windows
    // sends ordinary client mouse messages for it and starts no move of its own. That is why the
    // tests below press the caption with WM_LBUTTONDOWN.
    EXPECT_EQ(static_cast<LRESULT>(HTCLIENT),
              pane.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptCaption.x, ptCaption.y)));
}

TEST_F(DockingPaneTest, CloseButtonAsksTheMainFrameAndAReleaseElsewhereOnlyEndsTracking)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    const CPoint ptClose = ButtonScreenRect(pane, 0).CenterPoint();
    // Button messages carry client coordinates while OnTrackCaptionButtons takes screen ones, so
    // both forms are kept. The caption lies above the client area, which makes this y negative; it
    // travels as a signed 16-bit half of the message parameter.
    CPoint ptClient = ptClose;
    pane.ScreenToClient(&ptClient);
    // Plays one whole click. Tracking first makes the button under the point hot, and the button
    // down then presses the hot one. The second tracking call moves the mouse to the release point
    // before the button up, so the pane knows whether it is still over the button it pressed.
    auto press = [&](CPoint ptRelease) {
        pane.OnTrackCaptionButtons(ptClose);
        pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        EXPECT_EQ(19u, pane.GetPressedButton());
        EXPECT_TRUE(pane.GetCaptionButton(0)->m_bPushed);
        pane.OnTrackCaptionButtons(ptRelease);
        CPoint pt = ptRelease;
        pane.ScreenToClient(&pt);
        pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    };

    press(ptClose);
    EXPECT_EQ(&pane, m_frame.m_pAsked);
    EXPECT_EQ(1, pane.m_nClosePresses);
    EXPECT_EQ(0u, pane.GetPressedButton());
    EXPECT_FALSE(pane.GetCaptionButton(0)->m_bPushed);
    EXPECT_NE(pane.GetSafeHwnd(), ::GetCapture()) << "tracking ended";

    // Clears the pane noted by the first click; otherwise the null check below could not hold.
    m_frame.m_pAsked = nullptr;
    // The middle of the window is client area, well away from the caption, so the release hits no
    // button and the close count stays at 1.
    press(WindowRect(pane).CenterPoint());
    EXPECT_EQ(nullptr, m_frame.m_pAsked) << "released away from the button";
    EXPECT_EQ(1, pane.m_nClosePresses);
    EXPECT_EQ(0u, pane.GetHotButton());

    // Now the frame is asked and says no: the request is noted, yet the close handler is not
    // reached and the count stays at 1.
    m_frame.m_bAllowClose = FALSE;
    press(ptClose);
    EXPECT_EQ(&pane, m_frame.m_pAsked);
    EXPECT_EQ(1, pane.m_nClosePresses) << "the frame refused";
}

TEST_F(DockingPaneTest, EscapeCancelsAStandardModeCaptionDrag)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    pane.SetDockMode(DARO_DT_STANDARD);
    // Client coordinates of a point halfway up the caption. With a caption 20 pixels high this is
    // (20, -10).
    const CPoint ptCaption(20, -pane.GetCaptionHeight() / 2);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    ASSERT_TRUE(pane.IsPreparingToFloat());

    // The key message is built by hand and passed straight to PreTranslateMessage, since no
    // message loop runs here to do it.
    MSG msg = {};
    msg.hwnd = pane.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(pane.PreTranslateMessage(&msg));
    // The cancel is posted, not sent, so it waits in the queue. The test takes it out and
    // dispatches it itself before looking at the state. The filter on this one message leaves the
    // others queued.
    MSG posted;
    ASSERT_TRUE(::PeekMessage(&posted, pane.GetSafeHwnd(), WM_CANCELMODE, WM_CANCELMODE, PM_REMOVE));
    ::DispatchMessage(&posted);
    EXPECT_FALSE(pane.IsPreparingToFloat());

    // Not preparing a drag: Escape cancels nothing.
    pane.PreTranslateMessage(&msg);
    // The same key message is used again, and the queue was emptied of the first cancel above, so
    // a hit here could only come from this second Escape.
    EXPECT_FALSE(::PeekMessage(&posted, pane.GetSafeHwnd(), WM_CANCELMODE, WM_CANCELMODE, PM_REMOVE));
}

TEST_F(DockingPaneTest, ToolTipTexts)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    // The tool numbers count from 1, in the order of the caption buttons. The checks after the
    // loop try the numbers just outside that range, 0 and 4.
    const struct {
        UINT nTool;
        const wchar_t* pszText;
    } cases[] = {{1, L"Close"}, {2, L"Auto Hide"}, {3, L"Window Position"}};
    for (const auto& c : cases) {
        CString str;
        ASSERT_TRUE(pane.GetCaptionToolTipText(c.nTool, str)) << c.nTool;
        EXPECT_EQ(CString(c.pszText), str);
    }
    CString str;
    EXPECT_FALSE(pane.GetCaptionToolTipText(0, str));
    EXPECT_FALSE(pane.GetCaptionToolTipText(4, str));
}

TEST_F(DockingPaneTest, ArchiveRecordRoundTripAndShortRecordThrows)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    // Gives the floating rectangle a value of its own, so that the check after loading cannot pass
    // on a default.
    pane.RecentDockInfo().m_rectRecentFloatingRect = CRect(100, 110, 300, 310);
    CMemFile file;
    {
        // The archive buffers its output and flushes it to the file when it is closed by its
        // destructor. The inner scope makes that happen before the length is read.
        CArchive ar(&file, CArchive::store);
        pane.Serialize(ar);
    }
    const ULONGLONG nLength = file.GetLength();

    // This pane has no window, so what it holds after loading comes from the record and not from a
    // window of its own.
    CTestPane copy;
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(CRect(100, 110, 300, 310), copy.RecentDockInfo().m_rectRecentFloatingRect);
    // The record holds the docked rectangle in the frame's client coordinates, so the screen
    // rectangle is mapped before comparing.
    CRect rectDocked = WindowRect(pane);
    m_frame.ScreenToClient(rectDocked);
    EXPECT_EQ(rectDocked, copy.GetLoadedDockedRect()) << "refreshed from the docked window";
    EXPECT_EQ(rectDocked, copy.RecentDockInfo().m_recentSliderInfo.m_rectDockedRect);
    EXPECT_FALSE(copy.IsLoadedFloating());

    // Cut inside the second rectangle.
    CTestPane broken;
    // Drops twelve bytes from the end: the four that follow the second rectangle, and eight of
    // that rectangle's sixteen. Loading then runs out of data halfway through it.
    EXPECT_TRUE(ShortRecordThrowsEndOfFile(file, static_cast<UINT>(nLength - 4 - 8), broken));
}

TEST_F(DockingPaneTest, CaptionPaintsTheInactiveBandAndTheTitle)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    const CRect rect = WindowRect(pane);
    CClientDC dcScreen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&dcScreen));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = rect.Width();
    // A negative height makes a top-down bitmap, whose first row in memory is the top one, so y
    // can index rows directly.
    bmi.bmiHeader.biHeight = -rect.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBmp = ::CreateDIBSection(dc.GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    ASSERT_NE(nullptr, hBmp);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBmp);
    // Fills the bitmap with a colour the painting is not expected to use, so an untouched pixel
    // can be recognised afterwards.
    dc.FillSolidRect(0, 0, rect.Width(), rect.Height(), RGB(1, 2, 3));
    pane.DoNcPaint(&dc);
    ::GdiFlush();
    // GDI may batch drawing calls. The flush above makes sure they have reached the bitmap before
    // its memory is read directly.
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    auto pixel = [&](int x, int y) {
        // Rows of 32-bit pixels need no padding, so a row is exactly the width in DWORDs. The
        // bitmap keeps blue in the low byte and COLORREF keeps red there, so the channels are
        // swapped: 0x00010203 comes back as RGB(1, 2, 3).
        const DWORD d = pPixels[y * rect.Width() + x];
        return RGB((d >> 16) & 0xFF, (d >> 8) & 0xFF, d & 0xFF);
    };
    const COLORREF clrBand = g_globalData.m_clrInactiveCaption;
    EXPECT_EQ(clrBand, pixel(1, 1)) << "the band at its left end";
    EXPECT_EQ(RGB(1, 2, 3), pixel(rect.Width() / 2, rect.Height() / 2)) << "the client area is left alone";

    // The title lies between the left edge and the pin button.
    const COLORREF clrText = g_globalData.m_clrInactiveCaptionText;
    const int nTextEnd = pane.GetCaptionButton(1)->GetRect().left;
    int nTextPixels = 0;
    for (int y = 0; y < pane.GetCaptionHeight() - 2; ++y) {
        for (int x = 0; x < rect.Width(); ++x) {
            // Pixels from the pin button rightwards are left out, because button glyphs could have
            // the text colour too. Smoothed glyph edges do not match exactly and are not counted,
            // so the check asks just for more than ten.
            if (x < nTextEnd && pixel(x, y) == clrText)
                ++nTextPixels;
        }
    }
    // If the two colours were equal, the band itself would have been counted as text.
    ASSERT_NE(clrText, clrBand);
    EXPECT_GT(nTextPixels, 10) << "the title is drawn";
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hBmp);
}

}  // namespace

namespace {

// A look whose bar fill is a colour of its own.
class CFillingLook : public CZaraVisualManager {
    // The default look is given as a runtime class and not as an object, so the class must be
    // creatable through MFC's dynamic creation.
    DECLARE_DYNCREATE(CFillingLook)
public:
    static constexpr COLORREF kFill = RGB(10, 200, 30);
    void OnFillBarBackground(CDC* pDC, CZaraBaseControlBar* /*pBar*/, CRect rectClient, CRect /*rectClip*/,
                             BOOL /*bNCArea*/) override
    {
        pDC->FillSolidRect(rectClient, kFill);
    }
};
IMPLEMENT_DYNCREATE(CFillingLook, CZaraVisualManager)

// What no child covers is the pane's, in the look's fill, however the pane
// is invalidated: validated unpainted, it would keep whatever was on the
// screen there, and the class's button face would stand in a dark look.
TEST_F(DockingPaneTest, ThePaneFillsWhatNoChildCoversInTheLooksColour)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CFillingLook));
    // Runs on each way out of the test, a failed ASSERT included. The pane is declared later and
    // is therefore destroyed first, while this look is still the default.
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // The frame has to be visible for its child to be painted and for its pixels to be readable.
    // SW_SHOWNA shows it without activating it.
    m_frame.ShowWindow(SW_SHOWNA);
    CTestPane pane;
    MakePane(pane, TRUE);
    // Uses up the first paint, so that what is seen in the loop comes from the redraw under test.
    pane.UpdateWindow();
    const COLORREF kStale = RGB(1, 2, 3);
    // Without RDW_ERASE the pane gets no background erase, so the fill has to come from the
    // painting itself. The two cases keep both routes covered.
    const struct {
        const char* pszName;
        UINT uiFlags;
    } cases[] = {
        {"invalidated and erased", RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW},
        {"invalidated, not erased", RDW_INVALIDATE | RDW_UPDATENOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CRect rectClient;
        pane.GetClientRect(rectClient);
        ASSERT_FALSE(rectClient.IsRectEmpty());
        const CPoint pt = rectClient.CenterPoint();
        {
            CClientDC dc(&pane);
            dc.FillSolidRect(rectClient, kStale);
            // GetPixel returns CLR_INVALID where the point is clipped away. This check proves the
            // stale colour is really there and can be read before the redraw has to replace it.
            ASSERT_EQ(kStale, dc.GetPixel(pt));
        }
        pane.RedrawWindow(nullptr, nullptr, c.uiFlags);
        // No update region may be left, or the pane would be painted over again.
        EXPECT_FALSE(pane.GetUpdateRect(nullptr, FALSE));
        CClientDC dc(&pane);
        EXPECT_EQ(CFillingLook::kFill, dc.GetPixel(pt));
    }
}

TEST_F(DockingPaneTest, DockStatusAtPoint)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    const CRect rect = WindowRect(pane);
    const int nCaption = pane.GetCaptionHeight();
    // The middle of the area below the caption, not of the window. For a pane 150 high with a 20
    // pixel caption that is 85 pixels below its top.
    const CPoint ptCentre(rect.CenterPoint().x, (rect.top + nCaption + rect.bottom) / 2);
    // The sensitivity is how far from an edge, in pixels, a point still counts as near it. At 15,
    // a point 3 pixels above the bottom answers 2 while the centre, 100 pixels from either side,
    // answers 0. With -1 the inside counts in full, but a point outside still answers 0.
    const struct {
        CPoint pt;
        int nSensitivity;
        int nExpected;
    } cases[] = {
        {CPoint(rect.left + 10, rect.top + nCaption / 2), 15, 3},  // the caption: a tab
        {CPoint(rect.left + 5, ptCentre.y), 15, 2},                // near the left edge
        {CPoint(ptCentre.x, rect.bottom - 3), 15, 2},              // near the bottom edge
        {ptCentre, 15, 0},                                          // well inside
        {ptCentre, -1, 2},                                          // the whole pane counts
        {CPoint(rect.right + 5, ptCentre.y), 15, 0},               // outside
        {CPoint(rect.right + 5, ptCentre.y), -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nExpected, pane.GetDockStatusAtPoint(c.pt, c.nSensitivity)) << c.pt.x << "," << c.pt.y;
}

TEST_F(DockingPaneTest, ShowingRaisesTheShareToAtMostFiftyAndCloseHides)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    ASSERT_EQ(100, pane.GetLastPercent());
    pane.ShowControlBar(FALSE, FALSE, FALSE);
    // Reads the pane's own style bit, because IsWindowVisible would depend on the frame being
    // shown as well.
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
    pane.ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(pane.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(50, pane.GetLastPercent()) << "100 at construction becomes 50";
    pane.SetLastPercent(30);
    pane.ShowControlBar(TRUE, FALSE, FALSE);
    // The pane was already visible, yet the share still went up. Both results fit adding one and
    // stopping at fifty: 100 + 1 is cut to 50, and 30 + 1 gives 31.
    EXPECT_EQ(31, pane.GetLastPercent());

    // The qualified name bypasses the test pane's counting override and runs the base handler,
    // which hides the pane.
    pane.CZaraDockingControlBar::OnPressCloseButton();
    EXPECT_FALSE(pane.GetStyle() & WS_VISIBLE);
}

TEST_F(DockingPaneTest, AcceptsOnlyDockingPanes)
{
    CTestPane pane;
    CTestPane other;
    MakePane(pane, TRUE);
    MakePane(other, TRUE);
    CTestBar plain;
    ASSERT_TRUE(plain.CreateIn(&m_frame, 0, CRect(0, 0, 40, 20)));
    EXPECT_TRUE(pane.IsDocked());
    EXPECT_TRUE(pane.CanAcceptBar(&other));
    EXPECT_FALSE(pane.CanAcceptBar(&plain));
    EXPECT_FALSE(pane.CanAcceptBar(nullptr));
    EXPECT_TRUE(pane.CanBeTabbed());
}

// The cursor position the pane is given during the drag, in screen coordinates. It is a global
// because a lambda used as a plain function pointer cannot capture.
CPoint g_ptCursor;
// Answers as GetAsyncKeyState does, with the high bit set for a key held down. Sent mouse messages
// do not change the real key state, so without this the pane would see the button as released.
SHORT WINAPI ButtonDown(int vKey)
{
    return vKey == VK_LBUTTON ? static_cast<SHORT>(0x8000) : 0;
}

TEST_F(DockingPaneTest, ImmediateModeCaptionDragTearsThePaneOff)
{
    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = [](POINT* pPt) -> BOOL {
        *pPt = g_ptCursor;
        return TRUE;
    };
    seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
        g_ptCursor = CPoint(x, y);
        return TRUE;
    };
    zara::SetDockingCursorSeam(seam);
    CZaraDockingControlBar::AsyncKeyStateFn pfnOld = CZaraDockingControlBar::s_pfnGetAsyncKeyState;
    CZaraDockingControlBar::s_pfnGetAsyncKeyState = ButtonDown;

    CTestPane pane;
    MakePane(pane, TRUE);
    pane.SetDockMode(DARO_DT_IMMEDIATE);
    const CPoint ptPress(20, -pane.GetCaptionHeight() / 2);
    // The cursor and the message must name the same point, one in screen and the other in client
    // coordinates. Each later step moves the cursor first and then sends the matching message.
    g_ptCursor = ptPress;
    pane.ClientToScreen(&g_ptCursor);
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
    EXPECT_TRUE(pane.IsPreparingToFloat());

    // A small move inside the pane only readies the tear-off.
    g_ptCursor.y += 1;
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y + 1));
    EXPECT_EQ(nullptr, pane.GetParentMiniFrame(TRUE));
    g_ptCursor.y += 40;
    // The two moves add up to 1 + 40 = 41 pixels below the press, far enough for the pane to leave
    // the frame.
    pane.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y + 41));
    CWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
    EXPECT_NE(nullptr, pMiniFrame) << "torn off";
    EXPECT_FALSE(pane.IsPreparingToFloat());
    // The check above does not end the test when it fails, so the pointer is tested before use.
    // The lines that put the key and cursor functions back are then reached either way.
    if (pMiniFrame != nullptr) {
        EXPECT_FALSE(pane.IsDocked());
        EXPECT_EQ(0, pane.GetCaptionHeight()) << "a floating pane has its mini frame's caption";
        pMiniFrame->DestroyWindow();
    }
    CZaraDockingControlBar::s_pfnGetAsyncKeyState = pfnOld;
    zara::SetDockingCursorSeam(zara::DockingCursorSeam());
}

}  // namespace

namespace {

// A pane whose content scrolls over four lines, 0 at the top.
class CScrollingPane : public CTestPane {
public:
    BOOL CanScrollVert(BOOL bUp) const override { return bUp ? m_nLine > 0 : m_nLine < 3; }
    // The codes have MFC's packed form: the vertical scroll code in the high byte, with 0xFF in
    // the low byte for no horizontal scroll. 0x01FF is one line down and 0x06FF is to the top.
    void OnScroll(UINT nScrollCode) override
    {
        // Recorded before the limits are looked at, so a scroll that moves nothing would show up
        // in the list too.
        m_codes.push_back(nScrollCode);
        if (nScrollCode == 0x00FF && m_nLine > 0)
            --m_nLine;
        else if (nScrollCode == 0x01FF && m_nLine < 3)
            ++m_nLine;
        else if (nScrollCode == 0x06FF)
            m_nLine = 0;
        else if (nScrollCode == 0x07FF)
            m_nLine = 3;
    }
    int m_nLine = 0;
    std::vector<UINT> m_codes;
};

// Needs no frame or window, since the mapping is a static function.
TEST(DockingPaneScrollCodes, ByButtonAndKind)
{
    // Buttons 29 and 30 scroll vertically and fill the high byte; 31 and 32 scroll horizontally
    // and fill the low one. Going to the end adds 6 to the line code, so 0x01FF becomes 0x07FF and
    // 0xFF00 becomes 0xFF06.
    const struct {
        UINT nHit;
        BOOL bToEnd;
        UINT nCode;
    } cases[] = {{29, FALSE, 0x00FF}, {30, FALSE, 0x01FF}, {31, FALSE, 0xFF00}, {32, FALSE, 0xFF01},
                 {29, TRUE, 0x06FF},  {30, TRUE, 0x07FF},  {31, TRUE, 0xFF06},  {32, TRUE, 0xFF07}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nCode, CZaraDockingControlBar::ScrollCodeOf(c.nHit, c.bToEnd)) << c.nHit << " " << c.bToEnd;
}

TEST_F(DockingPaneTest, ScrollButtonsShowWhereTheContentCanGoAndRepeatWhileHeld)
{
    CScrollingPane pane;
    MakePane(pane, TRUE);
    // Moves and sizes nothing; SWP_FRAMECHANGED makes Windows have the non-client area worked out
    // again, and the scroll buttons take their room from it.
    pane.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CZaraDockingBarScrollButton* pUp = pane.GetScrollButton(0);
    CZaraDockingBarScrollButton* pDown = pane.GetScrollButton(1);
    EXPECT_TRUE(pUp->IsHidden()) << "at the top";
    ASSERT_FALSE(pDown->IsHidden());
    const int t = pDown->GetRect().Height();
    ASSERT_GT(t, 0);
    const CRect rectWnd = WindowRect(pane);
    // The button spans the full width at the bottom, in coordinates relative to the window: for
    // the 200 by 150 pane, from (0, 150 - t) to (200, 150).
    EXPECT_EQ(CRect(0, rectWnd.Height() - t, rectWnd.Width(), rectWnd.Height()), pDown->GetRect());
    EXPECT_EQ(rectWnd.bottom - t, ClientScreenRect(pane).bottom) << "the client area ends above it";

    // Held down: the timer scrolls a line at a time until the end.
    CRect rectDown = pDown->GetRect();
    rectDown.OffsetRect(rectWnd.TopLeft());
    pane.OnTrackCaptionButtons(rectDown.CenterPoint());
    ASSERT_EQ(30u, pane.GetHotButton());
    // The point in this message is (0, 0), which is not on the button. The press goes to the hot
    // button set by the tracking call, so that call has to come first.
    pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ASSERT_EQ(30u, pane.GetPressedButton());
    // The ticks are sent directly, so the test does not wait for real time. Five are more than the
    // three lines left, which shows that the extra ones do nothing.
    for (int i = 0; i < 5; ++i)
        pane.SendMessage(WM_TIMER, 6);
    EXPECT_EQ(3, pane.m_nLine);
    EXPECT_EQ((std::vector<UINT>{0x01FF, 0x01FF, 0x01FF}), pane.m_codes) << "a hidden button stops acting";
    EXPECT_TRUE(pDown->IsHidden());
    EXPECT_FALSE(pUp->IsHidden());
    // Ends the press before the next part, which starts from a pane that holds no button.
    pane.SendMessage(WM_CANCELMODE);

    // A double click on the up button goes to the top.
    CRect rectUp = pUp->GetRect();
    // The window has not moved, so the rectangle taken earlier still gives its screen origin.
    rectUp.OffsetRect(rectWnd.TopLeft());
    pane.OnTrackCaptionButtons(rectUp.CenterPoint());
    pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    EXPECT_EQ(0x06FFu, pane.m_codes.back());
    EXPECT_EQ(0, pane.m_nLine);
    pane.SendMessage(WM_CANCELMODE);
}

// A pane in no group has no place to go back to: a double click only lets
// the mouse go and leaves the pane where it is.
TEST_F(DockingPaneTest, ADoubleClickOnAPaneInNoGroupOnlyReleasesTheMouse)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    ASSERT_EQ(nullptr, pane.GetDefaultSlider());
    const CRect rectBefore = WindowRect(pane);
    // The capture is taken by hand, so that letting it go can be seen at the end.
    pane.SetCapture();
    // A y of -4 lies above the client area, in the caption.
    pane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, -4));
    EXPECT_EQ(nullptr, pane.GetParentMiniFrame()) << "it does not float";
    EXPECT_EQ(&m_frame, pane.GetParent());
    EXPECT_EQ(rectBefore, WindowRect(pane));
    EXPECT_NE(pane.GetSafeHwnd(), ::GetCapture());
}

TEST_F(DockingPaneTest, MouseWheelScrollsUnlessShiftOrControlIsHeld)
{
    CScrollingPane pane;
    MakePane(pane, TRUE);
    // The cases run in order on one pane and the line carries over: 0 to 1, held there by Control
    // and by Shift, then 2, then back to 1.
    const struct {
        short zDelta;
        UINT nKeys;
        int nLineAfter;
    } cases[] = {{-120, 0, 1}, {-120, MK_CONTROL, 1}, {-120, MK_SHIFT, 1}, {-120, 0, 2}, {120, 0, 1}};
    for (const auto& c : cases) {
        // The wheel distance is a signed value in the high word. The cast to WORD keeps its bits,
        // so -120 travels as 0xFF88.
        pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.nKeys, static_cast<WORD>(c.zDelta)), 0);
        EXPECT_EQ(c.nLineAfter, pane.m_nLine) << c.zDelta << " " << c.nKeys;
    }
    EXPECT_EQ((std::vector<UINT>{0x01FF, 0x01FF, 0x00FF}), pane.m_codes);
}

// Turning the caption off lays the pane out again, except while the main
// frame is closing and its panes are on their way out.
TEST_F(DockingPaneTest, TheCaptionGoesWithoutAFrameChangeWhileTheMainFrameCloses)
{
    ASSERT_EQ(nullptr, AfxGetMainWnd()) << "the pane's top-level frame stands for the main frame";
    for (BOOL bClosing : {FALSE, TRUE}) {
        CTestPane pane;
        MakePane(pane, TRUE);
        const int nCaption = pane.GetCaptionHeight();
        ASSERT_GT(nCaption, 0);
        const CRect rectBefore = ClientScreenRect(pane);
        // Set just around the one call, so that making and destroying the pane happen under a
        // frame that is not closing.
        m_frame.m_bClosing = bClosing;
        pane.EnableGripper(FALSE);
        m_frame.m_bClosing = FALSE;
        // Normally the client area grows up into the band: a top at 120 under a 20 pixel caption
        // moves to 100. While the frame closes, no new layout is made and the top stays.
        EXPECT_EQ(bClosing ? rectBefore.top : rectBefore.top - nCaption, ClientScreenRect(pane).top) << bClosing;
    }
}

// A wheel a pane cannot use goes on to the window behind, unless the
// application has its bars keep it.
TEST_F(DockingPaneTest, AWheelThePaneCannotUseGoesOnUnlessTheWorkspaceHasBarsKeepIt)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    CZaraWorkspace workspace;
    for (BOOL bKeep : {FALSE, TRUE}) {
        workspace.EnableBarsConsumeMouseWheel(bKeep);
        // The test pane has no content to scroll, so the wheel is of no use to it. A result of 1
        // says the message was kept, 0 that it was not.
        const LRESULT lResult = pane.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(bKeep ? 1 : 0, lResult) << bKeep;
    }
}

// With accessibility on, a plain control bar hands out its own accessible
// object; a docking pane leaves the question to the system.
TEST_F(DockingPaneTest, APaneHandsOutNoAccessibleObjectOfItsOwn)
{
    ScopedValue<BOOL> accessible(g_globalData.m_bEnableAccessibility, TRUE);
    CTestPane pane;
    MakePane(pane, TRUE);
    CZaraControlBar bar;
    // The qualified name calls this class's own CreateEx directly, not through the virtual table.
    ASSERT_TRUE(bar.CZaraControlBar::CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 120, 26),
                                              &m_frame, 302, DARO_CBRS_FLOAT));
    struct Case {
        const char* name;
        CWnd* pWnd;
        bool bOwnObject;
    };
    for (const Case& c : {Case{"a docking pane", &pane, false}, Case{"a control bar", &bar, true}}) {
        SCOPED_TRACE(c.name);
        const LRESULT lResult = c.pWnd->SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
        EXPECT_EQ(c.bOwnObject, lResult != 0);
        if (lResult != 0) {
            // Take the object handed out back, so that it is released.
            IAccessible* pAcc = nullptr;
            if (SUCCEEDED(::ObjectFromLresult(lResult, IID_IAccessible, 0, reinterpret_cast<void**>(&pAcc))) && pAcc)
                pAcc->Release();
        }
    }
    bar.DestroyWindow();
    pane.DestroyWindow();
}

// A right press on a pane while a popup menu is open has the toolbars draw
// the open chain's shadows again; with no popup open it asks nothing.
int g_nShadowUpdates = 0;
// Read by the lambda below, which is used as a plain function pointer and so cannot capture a
// local.
HWND g_hOpenPopup = nullptr;

TEST_F(DockingPaneTest, ARightPressWhileAPopupIsOpenRedrawsThePopupsShadows)
{
    CTestPane pane;
    MakePane(pane, TRUE);
    // The table is handed over by address and is declared before its restoring guard. Locals go in
    // reverse order, so the address is withdrawn before the table ceases to exist.
    zara::DockingToolbarTable toolbars;
    toolbars.pfnUpdatePopupShadows = [] { g_nShadowUpdates++; };
    const ScopedRestore restoreToolbars([] { zara::SetDockingToolbarTable(nullptr); });
    zara::SetDockingToolbarTable(&toolbars);
    const zara::GlobalUtilsServices saved = zara::GetGlobalUtilsServices();
    const ScopedRestore restoreUtils([saved] { zara::ReplaceGlobalUtilsServices(saved); });
    // Starts from a full copy of the current services and replaces one entry, so the rest go on
    // working as before.
    zara::GlobalUtilsServices popup = saved;
    popup.pfnActivePopupMenuWnd = [] { return g_hOpenPopup; };
    zara::SetGlobalUtilsServices(popup);

    for (const bool bOpen : {false, true}) {
        SCOPED_TRACE(bOpen ? "a popup open" : "no popup");
        g_nShadowUpdates = 0;
        // The frame's own handle plays the open popup, so no real menu is needed.
        g_hOpenPopup = bOpen ? m_frame.GetSafeHwnd() : nullptr;
        pane.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 40));
        EXPECT_EQ(bOpen ? 1 : 0, g_nShadowUpdates);
        // Checked in both rounds, since taking the focus does not depend on a popup being open.
        EXPECT_EQ(pane.GetSafeHwnd(), ::GetFocus()) << "the pane takes the focus";
    }
    g_hOpenPopup = nullptr;
    pane.DestroyWindow();
}

}  // namespace
