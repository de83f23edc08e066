// The caption bar: its layout in plain and message-bar mode, the button
// and close button under the mouse, hyperlinks, tooltips rectangles,
// accessibility and its pixels through the base look.

#include <afxext.h>

#include <oleacc.h>

#include "CZaraCaptionBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "DibCanvas.h"
#include "ZaraLookFramesTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const UINT kCaptionBarId = 0xE820;
// The value fits in 16 bits, so comparing it with LOWORD(wParam) of a WM_COMMAND loses nothing.
const UINT kCmdOptions = 32900;

// Records the commands and hyperlink clicks it is sent.
class CaptionOwnerFrame : public CFrameWnd {
public:
    // Both lists keep arrival order and repeats, so a test can tell one report from two and clears
    // the list between steps.
    std::vector<UINT> m_commands;
    std::vector<int> m_links;

protected:
    // Catching the command here, ahead of MFC's command routing, means that no message-map handler
    // is needed for it. Every other command still goes to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kCmdOptions) {
            m_commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    // The zero-based index of the clicked link arrives in wParam.
    afx_msg LRESULT OnLink(WPARAM wParam, LPARAM /*lParam*/)
    {
        m_links.push_back(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A registered message gets its number at run time, so the map entry refers to the variable that
// holds it rather than to a constant.
BEGIN_MESSAGE_MAP(CaptionOwnerFrame, CFrameWnd)
    ON_REGISTERED_MESSAGE(ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK, &CaptionOwnerFrame::OnLink)
END_MESSAGE_MAP()

class CaptionBarTest : public ::testing::Test {
protected:
    // The frame must exist before the bar, which is created as its child. A failed ASSERT here
    // ends the set-up and skips the test body, so tests can use both windows without checking
    // them.
    void SetUp() override
    {
        m_pFrame = new CaptionOwnerFrame;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Caption bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(m_bar.Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, m_pFrame, kCaptionBarId));
        // The frame is the window whose recorded lists the tests read, so it is made the bar's
        // owner explicitly.
        m_bar.SetOwner(m_pFrame);
    }
    void TearDown() override
    {
        // The handle is null when the set-up stopped before the bar was created. The bar object is
        // a member of the fixture, so only its window is destroyed here.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        // This also deletes the frame object, so the pointer must not be used afterwards.
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // Gives the bar a width and its own height.
    void Place(int cx = 500)
    {
        // Only the height of the answer is used; the width comes from the caller. The tests that
        // call this set the text and the mode first, so the height belongs to the final content.
        const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
        // SWP_FRAMECHANGED makes Windows compute the client area again even when the size stays
        // the same, so border strips that depend on the mode are taken into account.
        m_bar.SetWindowPos(nullptr, 0, 0, cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // SendMessage returns only after the bar has handled the message, so a test can check the
    // outcome on its next line. Points are in the bar's client coordinates.
    void Mouse(UINT nMsg, CPoint pt, WPARAM wFlags = 0) { m_bar.SendMessage(nMsg, wFlags, MAKELPARAM(pt.x, pt.y)); }
    void Paint(DibCanvas& canvas) { m_bar.DoPaint(&canvas.DC()); }

    CaptionOwnerFrame* m_pFrame = nullptr;
    CZaraCaptionBar m_bar;
};

TEST_F(CaptionBarTest, ItIsNamedAndHasBorderStripsOutsideMessageBarMode)
{
    CString strText;
    m_bar.GetWindowText(strText);
    EXPECT_STREQ(L"Caption Bar", static_cast<LPCTSTR>(strText));
    m_bar.SetText(L"Plain message");
    Place();
    CRect rectWindow;
    CRect rectClient;
    m_bar.GetWindowRect(rectWindow);
    m_bar.GetClientRect(rectClient);
    // One strip lies above the client area and one below it, hence twice the border size.
    EXPECT_EQ(rectWindow.Height() - 2 * m_bar.m_nBorderSize, rectClient.Height());
    EXPECT_TRUE(m_bar.GetCloseRect().IsRectEmpty());
    // The bar asks for practically unlimited width, which is why Place does not use this value.
    EXPECT_EQ(32767, m_bar.CalcFixedLayout(FALSE, TRUE).cx);
    // The text starts at the margin on the left and is not truncated.
    EXPECT_EQ(m_bar.m_nMargin, m_bar.GetTextRect().left);
    EXPECT_FALSE(m_bar.IsTextTruncated());
}

// The looks read the bar's mode and its own colours through the frames'
// table: none of its own at first, then each colour as the bar keeps it.
TEST_F(CaptionBarTest, TheLooksReadItsModeAndItsOwnColours)
{
    const zara::LookFramesTable& frames = zara::LookFrames();
    ASSERT_NE(nullptr, frames.pfnCaptionBarTextColor);
    ASSERT_NE(nullptr, frames.pfnCaptionBarBackColor);
    ASSERT_NE(nullptr, frames.pfnIsCaptionBarMessageBar);
    // A value of -1 means that the bar has no colour of its own. It cannot clash with a real
    // colour, because RGB leaves the top byte zero.
    EXPECT_EQ((COLORREF)-1, frames.pfnCaptionBarTextColor(&m_bar));
    EXPECT_EQ((COLORREF)-1, frames.pfnCaptionBarBackColor(&m_bar));
    EXPECT_FALSE(frames.pfnIsCaptionBarMessageBar(&m_bar));

    m_bar.m_clrBarText = RGB(7, 8, 9);
    m_bar.m_clrBarBackground = RGB(100, 200, 250);
    m_bar.SetMessageBarMode(TRUE);
    EXPECT_EQ(RGB(7, 8, 9), frames.pfnCaptionBarTextColor(&m_bar));
    EXPECT_EQ(RGB(100, 200, 250), frames.pfnCaptionBarBackColor(&m_bar));
    EXPECT_TRUE(frames.pfnIsCaptionBarMessageBar(&m_bar));
    // Without a bar the table gives the same "no colour" answer.
    EXPECT_EQ((COLORREF)-1, frames.pfnCaptionBarTextColor(nullptr));
}

TEST_F(CaptionBarTest, MessageBarModeHasACloseButtonAtTheRightAndTheButtonAfterTheText)
{
    m_bar.SetMessageBarMode(TRUE);
    m_bar.SetText(L"The merge report is ready");
    m_bar.SetButton(L"Options...", kCmdOptions, CZaraCaptionBar::ALIGN_LEFT, FALSE);
    Place();
    CRect rectWindow;
    CRect rectClient;
    m_bar.GetWindowRect(rectWindow);
    m_bar.GetClientRect(rectClient);
    EXPECT_EQ(rectWindow.Height(), rectClient.Height());  // no border strips
    const CRect& rectClose = m_bar.GetCloseRect();
    ASSERT_FALSE(rectClose.IsRectEmpty());
    // The gap grows with the screen scaling. With a gap of 4 and a client area 500 wide, the
    // button's right edge is at 496.
    EXPECT_EQ(rectClient.right - DpiScaleValue(4), rectClose.right);
    EXPECT_EQ(rectClient.top + DpiScaleValue(4), rectClose.top);
    const CRect& rectButton = m_bar.GetButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    // Comparing left edges alone would still allow an overlap; the intersection check below rules
    // that out. Together they give the order text, button, close button.
    EXPECT_GT(rectButton.left, m_bar.GetTextRect().left);
    EXPECT_LT(rectButton.right, rectClose.left);
    EXPECT_TRUE(CRect().IntersectRect(rectButton, m_bar.GetTextRect()) == FALSE);
}

TEST_F(CaptionBarTest, APlainButtonSendsItsCommandOnReleaseADropDownOnPress)
{
    m_bar.SetMessageBarMode(TRUE);
    m_bar.SetText(L"Text");
    m_bar.SetButton(L"Options...", kCmdOptions, CZaraCaptionBar::ALIGN_LEFT, FALSE);
    Place();
    const CPoint pt = m_bar.GetButtonRect().CenterPoint();
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The press alone must not send anything; a plain button waits for the release.
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    Mouse(WM_LBUTTONUP, pt);
    EXPECT_EQ(std::vector<UINT>{kCmdOptions}, m_pFrame->m_commands);

    m_pFrame->m_commands.clear();
    m_bar.SetButton(L"Options...", kCmdOptions, CZaraCaptionBar::ALIGN_LEFT, TRUE);
    // The rectangle is read again because setting the button anew may have moved or resized it.
    const CPoint ptDrop = m_bar.GetButtonRect().CenterPoint();
    // Leaving the button and coming back lets the new button see the mouse enter it, instead of
    // relying on hover state from the first half.
    Mouse(WM_MOUSEMOVE, CPoint(1, 1));
    Mouse(WM_MOUSEMOVE, ptDrop);
    Mouse(WM_LBUTTONDOWN, ptDrop, MK_LBUTTON);
    EXPECT_EQ(std::vector<UINT>{kCmdOptions}, m_pFrame->m_commands);
    Mouse(WM_LBUTTONUP, ptDrop);
    // The count stays at one, so the release does not repeat the command sent on the press.
    EXPECT_EQ(1u, m_pFrame->m_commands.size());

    // A button without a command is a label: never pressed, never reported.
    m_pFrame->m_commands.clear();
    m_bar.SetButton(L"Label", 0);
    const CPoint ptLabel = m_bar.GetButtonRect().CenterPoint();
    Mouse(WM_MOUSEMOVE, ptLabel);
    Mouse(WM_LBUTTONDOWN, ptLabel, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ptLabel);
    EXPECT_TRUE(m_pFrame->m_commands.empty());
    long nChildren = -1;
    EXPECT_EQ(S_OK, m_bar.get_accChildCount(&nChildren));
    EXPECT_EQ(1, nChildren);  // only the close button
}

TEST_F(CaptionBarTest, TheCloseButtonHidesTheBar)
{
    m_bar.SetMessageBarMode(TRUE);
    m_bar.SetText(L"Text");
    Place();
    const CPoint pt = m_bar.GetCloseRect().CenterPoint();
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The style bit is tested because the frame is never shown: IsWindowVisible also looks at the
    // parents and would report false from the start.
    EXPECT_NE(0u, m_bar.GetStyle() & WS_VISIBLE);
    Mouse(WM_LBUTTONUP, pt);
    EXPECT_EQ(0u, m_bar.GetStyle() & WS_VISIBLE);
}

TEST_F(CaptionBarTest, AHyperlinkIsReportedWhenReleasedOverTheLinkPressed)
{
    // A pair of \a marks encloses each link, so this text holds link 0, "the report", and link 1,
    // "the log".
    m_bar.SetText(L"See \athe report\a or \athe log\a now");
    Place();
    DibCanvas canvas(500, m_bar.GetCurrentHeight());
    Paint(canvas);  // the link rectangles come from drawing
    const CRect rectText = m_bar.GetTextRect();
    int nFirst = -1;
    int nSecond = -1;
    // Walks along the middle row of the text one pixel at a time and keeps the first x of each
    // link, so the test does not depend on font widths.
    for (int x = rectText.left; x < rectText.right; x++) {
        const int nLink = m_bar.HitTestLink(CPoint(x, rectText.CenterPoint().y));
        if (nLink == 0 && nFirst < 0)
            nFirst = x;
        if (nLink == 1 && nSecond < 0)
            nSecond = x;
    }
    // A link that was not found leaves -1 and fails here. The first link must also start right of
    // the text's edge, because "See " precedes it.
    ASSERT_GT(nFirst, rectText.left);
    ASSERT_GT(nSecond, nFirst);
    EXPECT_STREQ(L"the log", static_cast<LPCTSTR>(m_bar.GetLinkText(1)));
    const int y = rectText.CenterPoint().y;
    // Two pixels past the first hit keeps the point off the link's very edge.
    Mouse(WM_MOUSEMOVE, CPoint(nFirst + 2, y));
    Mouse(WM_LBUTTONDOWN, CPoint(nFirst + 2, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(nFirst + 2, y));
    EXPECT_EQ(std::vector<int>{0}, m_pFrame->m_links);
    // Pressed on one link, released on the other: nothing.
    Mouse(WM_LBUTTONDOWN, CPoint(nFirst + 2, y), MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, CPoint(nSecond + 2, y), MK_LBUTTON);
    Mouse(WM_LBUTTONUP, CPoint(nSecond + 2, y));
    EXPECT_EQ(1u, m_pFrame->m_links.size());

    // Accessibility: the two links are children; the value drops the markers.
    long nChildren = 0;
    m_bar.get_accChildCount(&nChildren);
    EXPECT_EQ(2, nChildren);
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, m_bar.get_accValue(varSelf, &bstr));
    EXPECT_STREQ(L"See the report or the log now", bstr);
    ::SysFreeString(bstr);
    // Accessibility hit tests take screen coordinates, unlike the mouse messages above.
    CPoint ptScreen(nSecond + 2, y);
    m_bar.ClientToScreen(&ptScreen);
    VARIANT varHit;
    ASSERT_EQ(S_OK, m_bar.accHitTest(ptScreen.x, ptScreen.y, &varHit));
    // Child ids start at 1 because 0 is the bar itself, so link index 1 is child 2.
    EXPECT_EQ(2, varHit.lVal);
    ASSERT_EQ(S_OK, m_bar.get_accName(varHit, &bstr));
    EXPECT_STREQ(L"the log", bstr);
    ::SysFreeString(bstr);
    // The default action reports the link just as a click does, adding index 1 after the 0
    // recorded earlier.
    EXPECT_EQ(S_OK, m_bar.accDoDefaultAction(varHit));
    EXPECT_EQ((std::vector<int>{0, 1}), m_pFrame->m_links);
}

TEST_F(CaptionBarTest, ATruncatedTextGetsATooltipOverItsRectangle)
{
    m_bar.SetText(L"A very long message that cannot fit into the narrow caption bar at all");
    Place(120);
    EXPECT_TRUE(m_bar.IsTextTruncated());
    ASSERT_NE(nullptr, m_bar.GetToolTip());
    TOOLINFO ti = {};
    ti.cbSize = sizeof(TOOLINFO);
    ti.hwnd = m_bar.GetSafeHwnd();
    // The tooltip control finds a tool by its window and id together; 2 is the id of the text's
    // tool.
    ti.uId = 2;
    ASSERT_TRUE(m_bar.GetToolTip()->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(m_bar.GetTextRect(), CRect(ti.rect));
    Place(600);
    EXPECT_FALSE(m_bar.IsTextTruncated());
    ASSERT_TRUE(m_bar.GetToolTip()->SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&ti)));
    // Once the text fits, the tool stays registered but covers no area, so hovering cannot bring
    // it up.
    EXPECT_TRUE(CRect(ti.rect).IsRectEmpty());
}

// The tip of a cut text shows the words, not the bold and link marks.
TEST_F(CaptionBarTest, ATruncatedTextsTipLeavesOutTheMarks)
{
    m_bar.SetText(L"A \bvery long\b message with \athe log\a that cannot fit into the narrow bar");
    Place(120);
    ASSERT_TRUE(m_bar.IsTextTruncated());
    ASSERT_NE(nullptr, m_bar.GetToolTip());
    // The request is built by hand, as the tooltip control would send it before showing, so no
    // hovering or waiting is needed. The text pointer starts as null, so a non-null one afterwards
    // was set by the bar.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = m_bar.GetToolTip()->GetSafeHwnd();
    info.hdr.idFrom = 2;
    info.hdr.code = TTN_NEEDTEXTW;
    m_bar.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"A very long message with the log that cannot fit into the narrow bar", info.lpszText);
}

TEST_F(CaptionBarTest, MessageBarPixelsShowTheInfoAreaTheButtonFaceAndTheCloseCross)
{
    m_bar.SetMessageBarMode(TRUE);
    m_bar.SetText(L"Done");
    m_bar.SetButton(L"Options...", kCmdOptions, CZaraCaptionBar::ALIGN_LEFT, FALSE);
    Place();
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    Paint(canvas);
    const COLORREF clrInfo = ::GetSysColor(COLOR_INFOBK);
    // The info area starts inside the look's margin; outside it the bar face.
    const int nMargin = 4;
    // With a margin of 4 this samples x = 7, just inside the info area, at half height.
    EXPECT_TRUE(DibCanvas::Near(clrInfo, canvas.Pixel(nMargin + 3, rectClient.Height() / 2)));
    EXPECT_TRUE(DibCanvas::Near(g_globalData.m_clrBarFace, canvas.Pixel(1, 1)));
    const CRect& rectButton = m_bar.GetButtonRect();
    // Two pixels in from the corner passes the button's edge while staying clear of its caption.
    EXPECT_TRUE(DibCanvas::Near(g_globalData.m_clrBarFace, canvas.Pixel(rectButton.left + 2, rectButton.top + 2)));
    // The close button carries dark pixels of its cross.
    const CRect& rectClose = m_bar.GetCloseRect();
    // Counts pixels with a red part below 80. The low threshold only asks that a cross is there,
    // not for its exact shape.
    int nDark = 0;
    for (int y = rectClose.top; y < rectClose.bottom; y++)
        for (int x = rectClose.left; x < rectClose.right; x++)
            nDark += GetRValue(canvas.Pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(nDark, 4);
    // The text in the info text colour inside the drawn text rectangle.
    const CRect& rectText = m_bar.GetTextRect();
    // The tolerance of 60 also accepts smoothed glyph edges, which blend the text colour with the
    // background.
    int nText = 0;
    for (int y = rectText.top; y < rectText.bottom; y++)
        for (int x = rectText.left; x < rectText.right; x++)
            nText += DibCanvas::Near(::GetSysColor(COLOR_INFOTEXT), canvas.Pixel(x, y), 60) ? 1 : 0;
    EXPECT_GT(nText, 5);
}

}  // namespace
