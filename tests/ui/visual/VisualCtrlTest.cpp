// Visual control windows: the hosted object is sized and owned by the
// window, painted through a graphics manager, and fed input only inside its
// rectangle (or anywhere while the control holds the capture).

#include <gtest/gtest.h>

#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualCtrl.h"
#include "VisualTestCanvas.h"

namespace {

// Drives a control window and the object it hosts through window messages and checks what reaches
// the object. The fixture puts a 100 x 50 control inside a host frame; mouse and key input goes
// straight into PreTranslateMessage as a hand-built MSG, while hit tests, printing and border
// presses are sent to the window. The hosted object and the derived controls note what they are
// told in public members, which the tests compare afterwards. Painting goes into a canvas whose
// pixels are read back, once a graphics manager has been chosen.
class CPaddle : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        // Without bit 0 in the flags nothing is painted, so a blue pixel proves that a pass
        // carrying that bit took place.
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(0.0, 0.0, 1.0)));
    }
    BOOL OnMouseDown(int nButton, const CZaraPoint&) override
    {
        // Presses are stored as 10 + button and releases as 20 + button, so one vector keeps kind
        // and order: a left press and release read 10, 20.
        m_events.push_back(10 + nButton);
        return TRUE;
    }
    void OnMouseUp(int nButton, const CZaraPoint&) override { m_events.push_back(20 + nButton); }
    BOOL OnKeyboardDown(UINT nChar, UINT, UINT) override
    {
        m_keys.push_back(nChar);
        return TRUE;
    }
    BOOL IsReturnKeyHandled() override { return m_bReturn; }
    void GetDefaultSize(CZaraSize& size) override { size = m_sizeDefault; }
    void OnOwnerWndCreated() override { ++m_nCreated; }

    std::vector<int> m_events;
    std::vector<UINT> m_keys;
    BOOL m_bReturn = FALSE;
    CZaraSize m_sizeDefault;
    int m_nCreated = 0;
};

class CPaddleCtrl : public CZaraVisualCtrl {
public:
    // The object is lent, not handed over: it is a member and dies with the control, so nothing
    // may delete it through this pointer.
    CZaraBaseVisualObject* GetVisualObject() override { return &m_paddle; }
    CPaddle m_paddle;
};

class VisualCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"visual host",
                                    WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        // The host must exist first, as it is the parent. The rectangle is 110 - 10 by 60 - 10,
        // which gives the object its 100 x 50.
        ASSERT_TRUE(m_ctrl.Create(CRect(10, 10, 110, 60), &m_host, 1));
    }
    // Destroying the host takes the child window with it, before the C++ members are destructed.
    void TearDown() override { m_host.DestroyWindow(); }

    BOOL Send(UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {m_ctrl.GetSafeHwnd(), nMsg, wParam, lParam, 0, {0, 0}};
        // TRUE means the control consumed the message. After FALSE nothing is dispatched here, so
        // default processing is expected but not run.
        return m_ctrl.PreTranslateMessage(&msg);
    }

    CWnd m_host;
    CPaddleCtrl m_ctrl;
};

TEST_F(VisualCtrlTest, CreationOwnsAndSizesTheObject)
{
    CPaddle& paddle = m_ctrl.m_paddle;
    EXPECT_EQ(&m_ctrl, paddle.GetOwner());
    EXPECT_TRUE(paddle.GetRect() == CZaraRect(0, 0, 100, 50));
    EXPECT_EQ(1, paddle.m_nCreated);

    // A larger default size wins over a smaller window, except while created.
    paddle.m_sizeDefault = CZaraSize(150, 20);
    // The larger value counts per dimension: width is the greater of 100 and 150, height the
    // greater of 50 and 20, hence 150 x 50.
    m_ctrl.SetHostedRect(CZaraRect(0, 0, 100, 50), FALSE);
    EXPECT_TRUE(paddle.GetRect() == CZaraRect(0, 0, 150, 50));

    CRect rc;
    m_ctrl.GetWindowRect(rc);
    // WM_NCHITTEST takes screen coordinates, so the point is built from the window rectangle.
    EXPECT_EQ(HTCLIENT, m_ctrl.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 5, rc.top + 5)));
}

TEST_F(VisualCtrlTest, PressesOutsideTheObjectPassAndReleasesFollowTheCapture)
{
    CPaddle& paddle = m_ctrl.m_paddle;
    // Smaller than the 100 x 50 window, so that (60, 20) lies in the window yet outside the
    // object.
    paddle.SetRect(CZaraRect(0, 0, 40, 40));

    EXPECT_FALSE(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 20))) << "outside: default processing";
    EXPECT_TRUE(paddle.m_events.empty());
    EXPECT_FALSE(m_ctrl.IsCaptured());

    EXPECT_TRUE(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20)));
    EXPECT_TRUE(m_ctrl.IsCaptured());
    // (90, 45) is beyond the 40 x 40 object; the capture taken by the press is what still brings
    // the release to it.
    EXPECT_TRUE(Send(WM_LBUTTONUP, 0, MAKELPARAM(90, 45))) << "the left release is eaten";
    EXPECT_FALSE(m_ctrl.IsCaptured());
    EXPECT_EQ((std::vector<int>{10, 20}), paddle.m_events) << "released outside, yet told";

    Send(WM_RBUTTONUP, 0, MAKELPARAM(90, 45));
    EXPECT_EQ(2u, paddle.m_events.size()) << "not captured: outside is not told";
}

TEST_F(VisualCtrlTest, EscapeAlwaysReachesTheObjectAndEnterOnlyWhenHandled)
{
    CPaddle& paddle = m_ctrl.m_paddle;
    // m_bReturn is still FALSE, so this Enter must not be logged; the single VK_RETURN in the
    // final vector comes from the second one.
    EXPECT_FALSE(Send(WM_KEYDOWN, VK_RETURN, 1));
    EXPECT_TRUE(Send(WM_KEYDOWN, VK_ESCAPE, 1));
    paddle.m_bReturn = TRUE;
    EXPECT_TRUE(Send(WM_KEYDOWN, VK_RETURN, 1));
    EXPECT_EQ((std::vector<UINT>{VK_ESCAPE, VK_RETURN}), paddle.m_keys);
}

TEST_F(VisualCtrlTest, PaintsTheObjectThroughItsGraphicsManager)
{
    ASSERT_TRUE(m_ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI) != NULL);
    CCanvas canvas(100, 50);
    CDC& dc = canvas.DC();

    m_ctrl.m_paddle.SetRect(CZaraRect(0, 0, 40, 50));
    // An empty rectangle means no clip: both the object at x = 20 and the background at x = 70 get
    // painted.
    m_ctrl.DoPaint(&dc, CRect());
    EXPECT_EQ(0x0000FFu, canvas.At(20, 25)) << "the object";
    // The canvas keeps blue in the low byte, a COLORREF keeps red there. Swapping the outer bytes
    // makes the two comparable: pure red is 0xFF0000 in the canvas but 0x0000FF as RGB(255, 0, 0).
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), RGB(GetBValue(canvas.At(70, 25)), GetGValue(canvas.At(70, 25)),
                                              GetRValue(canvas.At(70, 25))))
        << "the parent's background around it";
    EXPECT_FALSE(m_ctrl.m_paddle.IsDirty());

    // WM_PRINTCLIENT paints the same way into the caller's DC.
    canvas.Clear();
    EXPECT_EQ(0, m_ctrl.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT));
    EXPECT_EQ(0x0000FFu, canvas.At(20, 25));
}

TEST_F(VisualCtrlTest, APaintWithAClipRectangleDrawsTheObjectOnlyInsideIt)
{
    ASSERT_TRUE(m_ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI) != NULL);
    CCanvas canvas(100, 50);
    CDC& dc = canvas.DC();

    m_ctrl.m_paddle.SetRect(CZaraRect(0, 0, 40, 50));
    // The object is 40 wide and the clip 20, so x = 10 is in both while x = 30 is in the object
    // alone.
    m_ctrl.DoPaint(&dc, CRect(0, 0, 20, 50));
    EXPECT_EQ(0x0000FFu, canvas.At(10, 25)) << "inside the clip";
    EXPECT_NE(0x0000FFu, canvas.At(30, 25)) << "the object beyond the clip is left alone";
}

}  // namespace

namespace {

// Counts the two drawing steps and passes them on to the base, so the real work, such as clearing
// the dirty flag, still takes place.
class CLayeredCtrl : public CPaddleCtrl {
public:
    void UpdateLayered() override
    {
        ++m_nUpdates;
        CPaddleCtrl::UpdateLayered();
    }
    void DrawHosted(CZaraGraphicsManager* pGM, const CZaraRect& rectClip) override
    {
        ++m_nDraws;
        CPaddleCtrl::DrawHosted(pGM, rectClip);
    }
    int m_nUpdates = 0;
    int m_nDraws = 0;
};

TEST_F(VisualCtrlTest, LayeredControlsRepaintTheirWholeImage)
{
    CLayeredCtrl layered;
    ASSERT_TRUE(layered.Create(CRect(0, 0, 60, 40), &m_host, 2));
    layered.ModifyStyleEx(0, WS_EX_LAYERED);
    layered.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI);

    layered.m_paddle.SetDirty(TRUE);
    // The exact count of 1 below also shows that creation, the style change and SetDirty caused no
    // update of their own.
    layered.m_paddle.Redraw();
    EXPECT_EQ(1, layered.m_nUpdates) << "the object's redraw goes to the layered image";
    EXPECT_EQ(1, layered.m_nDraws);
    EXPECT_FALSE(layered.m_paddle.IsDirty());

    // A zero-size window draws nothing.
    layered.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    // Read after the resize, so that a draw made by the resize itself would not blur the check on
    // the explicit call.
    const int nDraws = layered.m_nDraws;
    layered.UpdateLayered();
    EXPECT_EQ(nDraws, layered.m_nDraws);
    layered.DestroyWindow();
}

}  // namespace

namespace {

// Reserves a border of its own and paints it red.
class CFramedCtrl : public CPaddleCtrl {
public:
    void GetNcMargins(CZaraRect& rectMargins) override { rectMargins = CZaraRect(2, 3, 4, 5); }
    void OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rectWindow) override
    {
        m_rectNc = rectWindow;
        pGM->FillRectangle(rectWindow, CZaraBrush(CZaraColor(1.0, 0.0, 0.0)));
    }
    BOOL OnNcMouseDown(int nButton, const CZaraPoint& pt) override
    {
        m_ncPresses.push_back(pt);
        // Refused presses are logged too; a press is taken just for the left button over the 2
        // pixel left margin.
        return nButton == 0 && pt.x < 2;
    }
    void OnNcMouseUp(int, const CZaraPoint& pt) override { m_ncReleases.push_back(pt); }
    CZaraRect m_rectNc;
    std::vector<CZaraPoint> m_ncPresses;
    std::vector<CZaraPoint> m_ncReleases;
};

TEST_F(VisualCtrlTest, TheBorderAreaIsReservedPaintedAndPressed)
{
    CFramedCtrl framed;
    ASSERT_TRUE(framed.Create(CRect(0, 0, 60, 40), &m_host, 2));
    // SWP_FRAMECHANGED makes the system ask for the client area again, without moving or sizing
    // the window, so the margins are in force for the checks below.
    framed.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rectClient;
    framed.GetClientRect(rectClient);
    EXPECT_EQ(60 - 2 - 4, rectClient.Width());
    EXPECT_EQ(40 - 3 - 5, rectClient.Height());
    CRect rectWindow;
    framed.GetWindowRect(rectWindow);
    EXPECT_EQ(HTBORDER, framed.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rectWindow.left + 1, rectWindow.top + 1)));

    // WM_PRINT draws the border into the caller's DC and leaves the client part alone.
    framed.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI);
    CCanvas canvas(60, 40);
    framed.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_NONCLIENT);
    EXPECT_TRUE(framed.m_rectNc == CZaraRect(0, 0, 60, 40)) << "the window rectangle from its own corner";
    EXPECT_EQ(0xFF0000u, canvas.At(0, 0));
    // The client part spans x 2 to 56 and y 3 to 35, so (58, 38) lies in the border and (30, 20)
    // in the client part.
    EXPECT_EQ(0xFF0000u, canvas.At(58, 38));
    EXPECT_EQ(0x000000u, canvas.At(30, 20)) << "the client part is clipped out";
    canvas.Clear();
    framed.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    EXPECT_NE(0xFF0000u, canvas.At(58, 38)) << "no border without PRF_NONCLIENT";

    // Border presses come in window coordinates and capture when taken.
    framed.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(rectWindow.left + 30, rectWindow.top + 1));
    EXPECT_FALSE(framed.IsCaptured());
    framed.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(rectWindow.left + 1, rectWindow.top + 20));
    ASSERT_EQ(2u, framed.m_ncPresses.size());
    EXPECT_TRUE(framed.m_ncPresses[1] == CZaraPoint(1, 20));
    EXPECT_TRUE(framed.IsCaptured());
    framed.SendMessage(WM_NCLBUTTONUP, HTBORDER, MAKELPARAM(rectWindow.left + 1, rectWindow.top + 21));
    EXPECT_FALSE(framed.IsCaptured());
    ASSERT_EQ(1u, framed.m_ncReleases.size());
    EXPECT_TRUE(framed.m_ncReleases[0] == CZaraPoint(1, 21));
    framed.DestroyWindow();
}

}  // namespace
