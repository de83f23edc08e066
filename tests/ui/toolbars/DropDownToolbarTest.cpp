// The drop-down toolbar: the button's current command and image, press
// and hold dropping the bar down in its frame, a choice there becoming
// current, the frame's placement within the work area, and the button's
// archive form finding its bar again.

#include "MessagePump.h"
#include "ToolbarTestSupport.h"

#include "CZaraDropDownFrame.h"
#include "CZaraDropDownToolBar.h"
#include "CZaraDropDownToolbarButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "DibCanvas.h"
#include "CZaraToolbarMenuButton.h"

namespace {

// Notes the command ids that reach the frame window. The id is recorded before the base class sees
// the message, so a command counts here whether or not something handles it. Tests clear the list
// just before the action they check.
class CRecordingFrame : public TestFrame {
public:
    std::vector<WPARAM> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back(wParam);
        return TestFrame::WindowProc(message, wParam, lParam);
    }
};

// One toolbar, m_bar, with a single drop-down button, and m_dropBar, the bar that this button
// drops. Both are children of m_frame, which therefore receives the commands unless a test gives
// m_dropBar another owner.
class DropDownTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        // The drop-down bar: Back | Next Finish, from the fixture resource.
        ASSERT_TRUE(m_dropBar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE810));
        ASSERT_TRUE(m_dropBar.LoadToolBar(IDR_TB_FIXTURE));
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        m_bar.InsertButton(new CZaraDropDownToolbarButton(L"Moves", &m_dropBar));
        // Laying out measures the button, which makes Back its current command and gives it the
        // rectangle that the placement tests read.
        m_bar.LayOut(300, m_bar.GetRowHeight());
        m_pButton = static_cast<CZaraDropDownToolbarButton*>(m_bar.GetButton(0));
    }
    void TearDown() override
    {
        // A test that stops between press and release leaves this global pointing at a button of
        // its own bar. It is reset before the windows go, so that the next test does not start
        // with a stale pointer.
        if (g_pDropDownTimerButton != nullptr)
            g_pDropDownTimerButton = nullptr;
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        // The archive test has already destroyed this window by the time it gets here.
        if (m_dropBar.GetSafeHwnd() != nullptr)
            m_dropBar.DestroyWindow();
        ToolbarTest::TearDown();
    }

    CRecordingFrame m_frame;
    CZaraDropDownToolBar m_dropBar;
    CTestToolBar m_bar;
    // Borrowed from m_bar, where SetUp inserted it; the fixture does not delete it.
    CZaraDropDownToolbarButton* m_pButton = nullptr;
};

// A window that is not a frame, with a handler for one command's state.
class CCommandOwner : public CWnd {
public:
    afx_msg void OnUpdateNext(CCmdUI* pCmdUI)
    {
        ++m_nAsked;
        pCmdUI->Enable(TRUE);
    }
    int m_nAsked = 0;
    DECLARE_MESSAGE_MAP()
};

// Next has a handler and Back has none. That difference is what the test reads from the button
// styles after the update pass.
BEGIN_MESSAGE_MAP(CCommandOwner, CWnd)
ON_UPDATE_COMMAND_UI(ID_TB_NEXT, OnUpdateNext)
END_MESSAGE_MAP()

// A drop-down bar told to route its commands to its owner asks that
// owner for the state of its buttons, frame or not.
TEST_F(DropDownTest, TheUpdatePassAsksAnOwnerThatIsNotAFrame)
{
    CCommandOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 1));
    m_dropBar.SetOwner(&owner);
    m_dropBar.SetRouteCommandsViaFrame(FALSE);
    // The frame is passed as the target, yet with routing via the frame turned off the owner must
    // be asked instead. TRUE disables buttons whose command has no handler, which is how Back ends
    // up disabled.
    m_dropBar.OnUpdateCmdUI(&m_frame, TRUE);
    EXPECT_EQ(1, owner.m_nAsked);
    EXPECT_FALSE(m_dropBar.GetButtonStyle(m_dropBar.CommandToIndex(ID_TB_NEXT)) & TBBS_DISABLED);
    EXPECT_TRUE(m_dropBar.GetButtonStyle(m_dropBar.CommandToIndex(ID_TB_BACK)) & TBBS_DISABLED)
        << "no handler at the owner";
    // The owner is a local window, so the bar is given back to the frame before that window is
    // destroyed.
    m_dropBar.SetOwner(&m_frame);
    owner.DestroyWindow();
}

TEST_F(DropDownTest, TheCurrentCommandsImageSkipsSeparators)
{
    EXPECT_TRUE(m_dropBar.IsLocked());
    EXPECT_EQ(static_cast<UINT>(ID_TB_BACK), m_pButton->m_nID) << "measuring made the first button current";
    EXPECT_EQ(0, m_pButton->GetSelectedImage());

    // The bar's positions are Back 0, separator 1, Next 2, Finish 3. Images are numbered without
    // the separator, so Next at position 2 has image 1 and Finish at position 3 has image 2.
    m_pButton->SetDefaultCommand(ID_TB_NEXT);
    EXPECT_EQ(1, m_pButton->GetSelectedImage()) << "the separator is not counted";
    m_pButton->SetDefaultCommand(ID_TB_FINISH);
    EXPECT_EQ(2, m_pButton->GetSelectedImage());
    // An id the bar does not have is still taken as the current command; just the image falls back
    // to 0.
    m_pButton->SetDefaultCommand(77);
    EXPECT_EQ(77u, m_pButton->m_nID);
    EXPECT_EQ(0, m_pButton->GetSelectedImage()) << "not on the bar";

    CZaraDropDownToolbarButton lone(L"Lone", nullptr);
    lone.SetDefaultCommand(ID_TB_FINISH);
    EXPECT_EQ(static_cast<UINT>(ID_TB_FINISH), lone.m_nID);
    EXPECT_EQ(0, lone.GetSelectedImage());
    EXPECT_FALSE(lone.DropDownToolbar(&m_bar)) << "no bar to drop";

    // The button is wider than a plain one by its arrow.
    CClientDC dc(&m_bar);
    CZaraToolbarButton plain(ID_TB_BACK, 0);
    const CSize sizePlain = plain.OnCalculateSize(&dc, CZaraToolBar::m_sizeButton, TRUE);
    const CSize sizeDrop = m_pButton->OnCalculateSize(&dc, CZaraToolBar::m_sizeButton, TRUE);
    // The division is an integer one: where the scaled value is 7, the arrow adds 7 / 2 + 1 = 4
    // pixels.
    EXPECT_EQ(sizePlain.cx + DpiScaleValue(7) / 2 + 1, sizeDrop.cx);
}

TEST_F(DropDownTest, AShortClickRunsTheCurrentCommandAndHoldingDropsTheBar)
{
    m_pButton->SetDefaultCommand(ID_TB_NEXT);
    // The press starts the delay and sends nothing yet. It also stores the button in the global,
    // which the release clears again.
    EXPECT_FALSE(m_pButton->OnClick(&m_bar, FALSE));
    EXPECT_TRUE(m_pButton->IsDelayRunning());
    EXPECT_EQ(m_pButton, g_pDropDownTimerButton);
    EXPECT_FALSE(m_pButton->OnClickUp()) << "released in time: the bar sends the command";
    EXPECT_FALSE(m_pButton->IsDelayRunning());
    EXPECT_EQ(nullptr, g_pDropDownTimerButton);
    EXPECT_EQ(nullptr, m_pButton->GetDropDownFrame());

    // Held: the timer drops the bar down.
    m_pButton->OnClick(&m_bar, FALSE);
    // Calling the timer procedure directly saves waiting out the delay. Its arguments name no
    // button, so the press before it has to have set g_pDropDownTimerButton.
    CZaraDropDownToolbarButton::DropDownTimerProc(m_bar.GetSafeHwnd(), WM_TIMER, 1, 0);
    CZaraDropDownFrame* pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE(nullptr, pFrame);
    EXPECT_TRUE(m_pButton->IsDroppedDown());
    EXPECT_TRUE(pFrame->IsWindowVisible());
    CZaraDropDownToolBar* pDropped = pFrame->GetDropBar();
    ASSERT_NE(nullptr, pDropped);
    EXPECT_EQ(m_dropBar.GetCount(), pDropped->GetCount());
    EXPECT_EQ(m_dropBar.GetButton(3), pDropped->GetButton(3)) << "the buttons are shared";
    // With the capture, the dropped bar also gets mouse messages from outside its window, so a
    // release elsewhere can close it.
    EXPECT_EQ(pDropped->GetSafeHwnd(), ::GetCapture());
    // Below the button of a horizontal bar.
    CPoint ptBelow(m_pButton->m_rect.left - 1, m_pButton->m_rect.bottom);
    m_bar.ClientToScreen(&ptBelow);
    CRect rectFrame;
    pFrame->GetWindowRect(rectFrame);
    EXPECT_EQ(ptBelow, rectFrame.TopLeft());

    // Choosing Finish there: it becomes current and goes to the owner.
    m_frame.m_commands.clear();
    // The choice closes the frame, so neither pFrame nor pDropped may be used after this call.
    EXPECT_TRUE(pDropped->OnSendButtonCommand(pDropped->GetButton(3)));
    EXPECT_EQ(nullptr, m_pButton->GetDropDownFrame());
    EXPECT_EQ(static_cast<UINT>(ID_TB_FINISH), m_pButton->m_nID);
    EXPECT_EQ(2, m_pButton->GetSelectedImage());
    // The frame's list is read after pumping, so that a command waiting in the message queue has
    // arrived.
    test_pump::Pump();
    ASSERT_FALSE(m_frame.m_commands.empty());
    EXPECT_EQ(static_cast<WPARAM>(ID_TB_FINISH), m_frame.m_commands.back());
    EXPECT_EQ(4, m_dropBar.GetCount()) << "the shared buttons stay with their bar";
    EXPECT_EQ(static_cast<UINT>(ID_TB_FINISH), m_dropBar.GetButton(3)->m_nID);
}

TEST_F(DropDownTest, AReleaseOutsideTheDroppedBarClosesItAndRunsNothing)
{
    m_pButton->OnClick(&m_bar, FALSE);
    // A second press while the first one's delay is still running drops the bar at once, without
    // the timer.
    m_pButton->OnClick(&m_bar, FALSE);
    CZaraDropDownFrame* pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE(nullptr, pFrame);
    CZaraDropDownToolBar* pDropped = pFrame->GetDropBar();
    const UINT uiBefore = m_pButton->m_nID;
    // Commands still queued from the presses are delivered and then discarded, so that what is
    // recorded later comes from the release.
    test_pump::Pump();
    m_frame.m_commands.clear();
    // The point is in client coordinates, above and to the left of the bar. Each -20 travels as
    // the 16-bit value 0xFFEC and has to be read back as signed.
    pDropped->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
    EXPECT_EQ(nullptr, m_pButton->GetDropDownFrame());
    test_pump::Pump();
    for (WPARAM w : m_frame.m_commands)
        EXPECT_NE(static_cast<WPARAM>(uiBefore), w);
    EXPECT_EQ(uiBefore, m_pButton->m_nID);
    EXPECT_FALSE(m_pButton->m_nStyle & TBBS_PRESSED);
}

TEST_F(DropDownTest, TheFrameStaysInsideTheWorkArea)
{
    CRect rectWork;
    MONITORINFO mi = {sizeof(MONITORINFO)};
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromPoint(CPoint(0, 0), MONITOR_DEFAULTTONEAREST), &mi));
    rectWork = mi.rcWork;

    // Near the bottom right corner: moved left to end one pixel inside,
    // and above the button.
    m_pButton->OnClick(&m_bar, FALSE);
    m_pButton->OnClick(&m_bar, FALSE);
    CZaraDropDownFrame* pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE(nullptr, pFrame);
    // This normal drop supplies the size to compare with. Its frame is destroyed, and the button
    // lets go of it, before a second frame is tied to the same button.
    CRect rectFirst;
    pFrame->GetWindowRect(rectFirst);
    pFrame->DestroyWindow();
    ASSERT_EQ(nullptr, m_pButton->GetDropDownFrame());

    auto* pCorner = new CZaraDropDownFrame;
    // Set before Create, because the placement above the drop point depends on the button's
    // height.
    pCorner->m_pParentBtn = m_pButton;
    const CPoint ptDrop(rectWork.right - 5, rectWork.bottom - 5);
    ASSERT_TRUE(pCorner->Create(&m_bar, ptDrop.x, ptDrop.y, &m_dropBar));
    CRect rectFrame;
    pCorner->GetWindowRect(rectFrame);
    EXPECT_EQ(rectFirst.Size(), rectFrame.Size());
    EXPECT_EQ(rectWork.right - 1, rectFrame.right);
    // With a drop point at y = 1035, a frame 30 high and a button 22 high, the top is 1035 - 30 -
    // 22 - 4 = 979. The frame then ends at 1009, four pixels above the button's top at 1013.
    EXPECT_EQ(ptDrop.y - rectFrame.Height() - m_pButton->m_rect.Height() - 4, rectFrame.top);
    pCorner->DestroyWindow();
}

TEST_F(DropDownTest, TheArchiveFindsTheBarByItsResource)
{
    m_pButton->SetDefaultCommand(ID_TB_FINISH);
    const std::vector<BYTE> bytes = Store(*m_pButton);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The qualified call writes the base class part alone. The fields after it are spelled out
        // by hand, so a change in their order or width makes the comparison fail.
        m_pButton->CZaraToolbarButton::Serialize(ar);
        ar << static_cast<DWORD>(IDR_TB_FIXTURE) << CString(L"Moves") << 2;
        // Closing flushes the archive's buffer; the file must be complete before its bytes are
        // compared.
        ar.Close();
    }
    EXPECT_EQ(Bytes(file), bytes) << "the bar's resource id, the name, the image";

    CZaraDropDownToolbarButton loaded;
    // The archive holds no pointer, just the resource id, by which loading finds the live
    // m_dropBar again.
    Load(loaded, bytes);
    EXPECT_EQ(&m_dropBar, loaded.GetDropDownBar());
    EXPECT_EQ(CString(L"Moves"), loaded.GetName());
    EXPECT_EQ(static_cast<UINT>(ID_TB_FINISH), loaded.m_nID);
    EXPECT_EQ(2, loaded.GetSelectedImage());

    // The bar must be gone before the second load, so that the same bytes find nothing. A button
    // without a bar then refuses to become a menu item.
    m_dropBar.DestroyWindow();
    CZaraDropDownToolbarButton orphan;
    Load(orphan, bytes);
    EXPECT_EQ(nullptr, orphan.GetDropDownBar()) << "its bar is gone";
    CZaraToolbarMenuButton item;
    EXPECT_FALSE(orphan.ExportToMenuButton(item));
}

TEST_F(DropDownTest, TheArrowSitsInTheBottomRightCornerInTheBarTextColour)
{
    RecordingLookScope look;
    const CRect rect(0, 0, 40, 30);
    DibCanvas canvas(40, 30, RGB(1, 2, 3));
    m_pButton->OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
    const int d = DpiScaleValue(7);
    // Just inside the corner the triangle's hypotenuse leaves a point
    // near its right angle.
    const int h = d / 2 + 1;
    // Where d is 7, h is 7 / 2 + 1 = 4, and the pixel tested is x = 40 - 4 - 1 = 35, y = 30 - 4 =
    // 26. The tolerance of 8 allows for small colour differences.
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(rect.right - h - 1, rect.bottom - h), g_globalData.m_clrBarText, 8));

    m_pButton->m_nStyle |= TBBS_DISABLED;
    m_pButton->OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
    EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(rect.right - h - 1, rect.bottom - h), g_globalData.m_clrBarShadow, 8));
}

TEST_F(DropDownTest, ThePointerPressesTheButtonItIsOverInTheDroppedBar)
{
    m_pButton->OnClick(&m_bar, FALSE);
    m_pButton->OnClick(&m_bar, FALSE);
    CZaraDropDownFrame* pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE(nullptr, pFrame);
    CZaraDropDownToolBar* pDropped = pFrame->GetDropBar();
    // Sends the move straight to the bar, in its client coordinates, so the real cursor plays no
    // part.
    auto Over = [pDropped](int iButton) {
        const CPoint pt = pDropped->GetButton(iButton)->m_rect.CenterPoint();
        pDropped->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    };
    Over(2);
    EXPECT_EQ(2, pDropped->GetPressedIndex());
    EXPECT_TRUE(pDropped->GetButton(2)->m_nStyle & TBBS_PRESSED);
    // Moving on releases the button pressed before, so the press follows the pointer. Over the
    // separator the old press is dropped and no new one takes its place.
    Over(0);
    EXPECT_EQ(0, pDropped->GetPressedIndex());
    EXPECT_FALSE(pDropped->GetButton(2)->m_nStyle & TBBS_PRESSED);
    Over(1);
    EXPECT_EQ(-1, pDropped->GetPressedIndex()) << "a separator is never pressed";
    EXPECT_FALSE(pDropped->GetButton(0)->m_nStyle & TBBS_PRESSED);
    pFrame->DestroyWindow();
}

// The dropped bar takes its update pass where the origin bar does: an
// owner that is no frame, when the origin bar routes its commands there,
// stays the target (not the drop-down frame the bar sits in).
TEST_F(DropDownTest, TheDroppedBarRoutesItsCommandsAsTheOriginBarDoes)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(AfxRegisterWndClass(0), L"owner", WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 300));
    m_dropBar.SetOwner(&owner);
    m_dropBar.SetRouteCommandsViaFrame(FALSE);
    ASSERT_TRUE(m_pButton->DropDownToolbar(&m_bar));
    CZaraDropDownFrame* pFrame = m_pButton->GetDropDownFrame();
    ASSERT_NE(nullptr, pFrame);
    CZaraDropDownToolBar* pDropped = pFrame->GetDropBar();
    ASSERT_NE(nullptr, pDropped);
    EXPECT_EQ(&owner, pDropped->GetCommandTarget());
    pFrame->DestroyWindow();
    // The frame is closed and the owner detached before the local window is destroyed, so that
    // neither bar is left routing to it.
    m_dropBar.SetOwner(nullptr);
    owner.DestroyWindow();
}

TEST_F(DropDownTest, TheMenuFormListsTheBarsCommands)
{
    CZaraToolbarMenuButton item;
    ASSERT_TRUE(m_pButton->ExportToMenuButton(item));
    // The item itself carries no command; the commands are in its menu.
    EXPECT_EQ(0u, item.m_nID);
    EXPECT_EQ(CString(L"Moves"), item.m_strText);
    // FromHandle gives a temporary wrapper that does not own the menu, so the test destroys the
    // menu itself at the end.
    CMenu* pMenu = CMenu::FromHandle(item.CreateMenu());
    ASSERT_NE(nullptr, pMenu);
    ASSERT_EQ(4, pMenu->GetMenuItemCount());
    EXPECT_EQ(static_cast<UINT>(ID_TB_BACK), pMenu->GetMenuItemID(0));
    EXPECT_EQ(0u, pMenu->GetMenuItemID(1)) << "separator";
    EXPECT_EQ(static_cast<UINT>(ID_TB_FINISH), pMenu->GetMenuItemID(3));
    pMenu->DestroyMenu();
}

}  // namespace
