// Visual container control: the window owns the container it shows, sizes
// it with the client area, forwards input only inside its rectangle, and
// leaves room for the scroll bars in its border area.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "ScopedRestore.h"
#include "VisualTestCanvas.h"

#include <commctrl.h>

// Records what the control hands on.
class CRecordingContainer : public CZaraVisualContainer {
    // The control gets this class only as a runtime class, so dynamic creation and a default
    // constructor are needed for it to build the container itself.
    DECLARE_DYNCREATE(CRecordingContainer)

public:
    // Only notes the id and does not call the base, so m_items holds exactly the ids the control
    // handed over, in order.
    void OnChildItemChanged(UINT nID) override { m_items.push_back(nID); }
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override
    {
        // Noted before the base looks for an object under the point, so a press that hits no
        // object is recorded too. An empty list therefore means the control withheld the press.
        m_presses.push_back(pt);
        return CZaraVisualContainer::OnMouseDown(nButton, pt);
    }
    std::vector<UINT> m_items;
    std::vector<CZaraPoint> m_presses;
};
IMPLEMENT_DYNCREATE(CRecordingContainer, CZaraVisualContainer)

namespace {

class CSquare : public CZaraBaseVisualObject {
public:
    CSquare(CZaraVisualContainer* pParent, const CZaraRect& rect) : CZaraBaseVisualObject(pParent) { SetRect(rect); }
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        // Draws only in a call that has the lowest flag bit set. Pure blue lies in the low byte of
        // a 32-bit bitmap pixel, which is why the picture tests look for 0x0000FF.
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(0.0, 0.0, 1.0)));
    }
    BOOL OnMouseDown(int, const CZaraPoint&) override
    {
        // Returning TRUE takes the press, so one that arrives here also makes the container's
        // OnMouseDown chain report it as handled.
        ++m_nPresses;
        return TRUE;
    }
    void OnScroll(CZaraVisualScrollBar*, double) override {}
    int m_nPresses = 0;
};

class VisualContainerCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a host. The window is
        // created hidden; a test that needs real painting has to show it first.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"container host",
                                    WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    BOOL Send(CWnd& wnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        // Calls the control's message filter directly, past the message queue and the window
        // procedure, so the result tells whether the filter itself consumed the input.
        MSG msg = {wnd.GetSafeHwnd(), nMsg, wParam, lParam, 0, {0, 0}};
        return wnd.PreTranslateMessage(&msg);
    }

    CWnd m_host;
};

TEST_F(VisualContainerCtrlTest, CreationOwnsSizesAndMovesTheContainer)
{
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(10, 10, 110, 70), &m_host, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    ASSERT_TRUE(pContainer != NULL);
    EXPECT_EQ(pContainer, ctrl.GetVisualContainer()) << "made once";
    EXPECT_EQ(pContainer, ctrl.GetHostedObject());
    EXPECT_EQ(&ctrl, pContainer->GetOwner());
    // The container lies in client coordinates: the window rectangle (10, 10, 110, 70) becomes a
    // 100 x 60 area starting at the origin.
    EXPECT_TRUE(pContainer->GetRect() == CZaraRect(0, 0, 100, 60));

    // A resize of the window moves the objects with the container's corner.
    CSquare* pSquare = new CSquare(pContainer, CZaraRect(10, 10, 20, 20));
    // The size stays 100 x 60 and only the corner moves, by 5 in both directions, so the square
    // goes from (10, 10, 20, 20) to (15, 15, 25, 25).
    ctrl.SetHostedRect(CZaraRect(5, 5, 105, 65), TRUE);
    EXPECT_TRUE(pSquare->GetRect() == CZaraRect(15, 15, 25, 25));
    ctrl.SetHostedRect(CZaraRect(0, 0, 100, 60), FALSE);
    EXPECT_TRUE(pSquare->GetRect() == CZaraRect(15, 15, 25, 25)) << "without redraw the objects stay";

    // Enabling reaches every object; dirtiness is the objects'.
    ctrl.EnableHosted(FALSE);
    EXPECT_FALSE(pSquare->IsEnabled());
    ctrl.SetHostedDirty(FALSE);
    EXPECT_FALSE(ctrl.IsHostedDirty());
    // With everything clean before, one dirty object is enough to make the whole control report
    // dirty.
    pSquare->SetDirty(TRUE);
    EXPECT_TRUE(ctrl.IsHostedDirty());

    // The scroll bars live in the border area.
    CZaraRect margins(7, 7, 7, 7);
    ctrl.GetNcMargins(margins);
    EXPECT_TRUE(margins == CZaraRect(7, 7, 7, 7)) << "no scroll bars: untouched";
    pContainer->EnableScrollBars(TRUE);
    ctrl.GetNcMargins(margins);
    EXPECT_DOUBLE_EQ(1.0, margins.left);
    EXPECT_DOUBLE_EQ(1.0, margins.top);

    // Content below the window: the vertical bar takes room from the client area.
    new CSquare(pContainer, CZaraRect(0, 200, 10, 210));
    // Neither size nor position changes here. SWP_FRAMECHANGED makes Windows ask for the border
    // area again; without it the client rectangle would still be the one from before the scroll
    // bars.
    ctrl.SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect rectClient;
    ctrl.GetClientRect(rectClient);
    // One pixel of border on each side leaves 98 of 100; a width below that shows the bar has
    // taken its share. The height keeps the full 58.
    EXPECT_LT(rectClient.Width(), 100 - 2);
    EXPECT_EQ(60 - 2, rectClient.Height()) << "no horizontal bar";
    ctrl.DestroyWindow();
}

TEST_F(VisualContainerCtrlTest, AMoveInTheBorderAreaReachesBothScrollBars)
{
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 60), &m_host, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    // 300 x 300 overflows the 100 x 60 window both ways, so both bars are present.
    new CSquare(pContainer, CZaraRect(0, 0, 300, 300));
    pContainer->EnableScrollBars(TRUE);
    CZaraVisualScrollBar& barV = pContainer->GetVertScrollBar();
    CZaraVisualScrollBar& barH = pContainer->GetHorzScrollBar();
    // The points below are the centres of these rectangles, so an empty one would aim the mouse at
    // nothing and make the checks meaningless.
    ASSERT_FALSE(barV.GetFirstButtonRect().IsRectEmpty());
    ASSERT_FALSE(barH.GetFirstButtonRect().IsRectEmpty());

    // The bars' rectangles are treated as client coordinates, while a mouse move in the border
    // area carries screen coordinates, hence the conversion.
    auto screenPoint = [&ctrl](const CZaraRect& rect) {
        CPoint pt(static_cast<int>(rect.CenterPoint().x), static_cast<int>(rect.CenterPoint().y));
        ctrl.ClientToScreen(&pt);
        return pt;
    };
    pContainer->OnNcMouseMove(screenPoint(barV.GetFirstButtonRect()));
    EXPECT_TRUE(barV.IsFirstButtonHighlighted());

    // From one bar's button straight onto the other's: the first cools, the second lights.
    pContainer->OnNcMouseMove(screenPoint(barH.GetFirstButtonRect()));
    // No move outside the bars comes in between, so a handler that served only the bar now under
    // the mouse would leave this button lit.
    EXPECT_FALSE(barV.IsFirstButtonHighlighted());
    EXPECT_TRUE(barH.IsFirstButtonHighlighted());
    ctrl.DestroyWindow();
}

TEST_F(VisualContainerCtrlTest, InputReachesTheContainerOnlyInsideIt)
{
    CZaraVisualContainerCtrl ctrl;
    // Has to come before the container exists: it is made once, and a class set later would not
    // replace it.
    ctrl.SetContainerClass(RUNTIME_CLASS(CRecordingContainer));
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 60), &m_host, 1));
    CRecordingContainer* pContainer = DYNAMIC_DOWNCAST(CRecordingContainer, ctrl.GetVisualContainer());
    ASSERT_TRUE(pContainer != NULL) << "made from the container class";
    CSquare* pSquare = new CSquare(pContainer, CZaraRect(10, 10, 30, 30));
    // The container now covers only the left half of the 100 pixel window, so x = 80 is still
    // inside the window but outside the container.
    pContainer->SetRect(CZaraRect(0, 0, 50, 60), FALSE);

    EXPECT_FALSE(Send(ctrl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 20))) << "outside the container";
    EXPECT_TRUE(pContainer->m_presses.empty());
    EXPECT_TRUE(Send(ctrl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20)));
    EXPECT_EQ(1, pSquare->m_nPresses);
    Send(ctrl, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    // -1 is the answer for a point that nothing claims; a control without a container gives the
    // same.
    EXPECT_EQ(-1, ctrl.OnQuery(CZaraPoint(80, 20), 1));

    // A child list's changed item is handed to the container and handled.
    NMLISTVIEW nm = {};
    // The host stands in for the list as sender, since the control has no child window here. The
    // notification code and the id decide the outcome.
    nm.hdr.hwndFrom = m_host.GetSafeHwnd();
    nm.hdr.idFrom = 42;
    nm.hdr.code = LVN_ITEMCHANGED;
    EXPECT_EQ(0, ctrl.SendMessage(WM_NOTIFY, 42, reinterpret_cast<LPARAM>(&nm)));
    // Only the code changes in the structure; the id in wParam becomes 43. If this were handed on
    // as well, the list below would hold a second entry, whichever id was used.
    nm.hdr.code = NM_CLICK;
    ctrl.SendMessage(WM_NOTIFY, 43, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ((std::vector<UINT>{42}), pContainer->m_items) << "other notifications are not";
    ctrl.DestroyWindow();
}

TEST_F(VisualContainerCtrlTest, ClickAndHoldFollowsTheFirstObjectWithAnArea)
{
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 60), &m_host, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    pContainer->SetClickAndHoldEvent(CZaraRect(0, 0, 5, 5), 7);
    EXPECT_EQ(7u, ctrl.GetClickAndHoldEvent()) << "the container's own without object areas";

    CSquare* pFirst = new CSquare(pContainer, CZaraRect(0, 0, 10, 10));
    CSquare* pSecond = new CSquare(pContainer, CZaraRect(20, 0, 30, 10));
    // The second object gets its area first, so the later checks can tell the order of the objects
    // from the order of these calls.
    pSecond->SetClickAndHoldEvent(CZaraRect(20, 0, 30, 10), 9);
    // Event 8 is set but the area is 0 wide, so the search passes over the first object and finds
    // 9 on the second.
    pFirst->SetClickAndHoldEvent(CZaraRect(0, 0, 0, 10), 8);
    EXPECT_EQ(9u, ctrl.GetClickAndHoldEvent()) << "a zero-width area counts as none";
    pFirst->SetClickAndHoldEvent(CZaraRect(0, 0, 10, 10), 8);
    // Both objects now have an area. The one added to the container first wins, although its area
    // was set last.
    EXPECT_EQ(8u, ctrl.GetClickAndHoldEvent());
    EXPECT_TRUE(ctrl.GetClickAndHoldRect() == CZaraRect(0, 0, 10, 10));
    ctrl.DestroyWindow();
}

TEST_F(VisualContainerCtrlTest, PaintsTheContainerAndExportsVisibleOrWholeContent)
{
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 50), &m_host, 1));
    ASSERT_TRUE(ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI) != NULL);
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    new CSquare(pContainer, CZaraRect(10, 10, 40, 40));

    CCanvas canvas(100, 50);
    // The empty rectangle must not clip the painting away: the square still has to appear.
    ctrl.DoPaint(&canvas.DC(), CRect());
    EXPECT_EQ(0x0000FFu, canvas.At(20, 20)) << "the object";
    // x = 70 is right of the square, which ends at 40. The test asks only that it is not blue and
    // leaves the background colour open.
    EXPECT_NE(0x0000FFu, canvas.At(70, 20));

    // An object below the visible part shows only in the whole export.
    new CSquare(pContainer, CZaraRect(0, 150, 20, 170));
    pContainer->EnableScrollBars(TRUE);
    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    // The extension matters: the files are read back with LoadImage, which takes bitmap files.
    const CString strVisible = CString(szDir) + _T("ctrl_visible.bmp");
    const CString strAll = CString(szDir) + _T("ctrl_all.bmp");
    ASSERT_TRUE(ctrl.ExportToFile(strVisible));
    ASSERT_TRUE(ctrl.ExportAllToFile(strAll));
    // Gives 0 when the file cannot be loaded, because the structure starts zeroed; the check for a
    // height above 0 then fails.
    auto height = [](const CString& strPath) {
        HBITMAP hbmp = static_cast<HBITMAP>(::LoadImage(NULL, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        BITMAP bm = {};
        if (hbmp != NULL) {
            ::GetObject(hbmp, sizeof(bm), &bm);
            ::DeleteObject(hbmp);
        }
        return bm.bmHeight;
    };
    const int cyVisible = height(strVisible);
    EXPECT_GT(cyVisible, 0);
    // At most 50, not exactly 50, because the scroll bars and border may take part of the window's
    // height.
    EXPECT_LE(cyVisible, 50);
    // The lower square ends at 170, so the whole export has to reach at least that far.
    EXPECT_GE(height(strAll), 170);
    ::DeleteFile(strVisible);
    ::DeleteFile(strAll);
    ctrl.DestroyWindow();
}

namespace visual_container_ctrl_test_unit {

// Notes the container's rectangle at each paint while watched.
class CWatchedContainerCtrl : public CZaraVisualContainerCtrl {
public:
    // Off except around the export, so the ordinary paints of setting up the window are not
    // recorded.
    BOOL m_bWatching = FALSE;
    std::vector<CZaraRect> m_paintedRects;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Read before the base handles the message, so the rectangle is the layout in force when
        // the paint begins. Watching requires a container, as the pointer is used unchecked.
        if (message == WM_PAINT && m_bWatching)
            m_paintedRects.push_back(GetVisualContainer()->GetRect());
        return CZaraVisualContainerCtrl::WindowProc(message, wParam, lParam);
    }
};

}  // namespace visual_container_ctrl_test_unit

// An export of a control on the screen draws the picture without the
// control painting itself in the export's layout: such a paint would show
// that layout on the screen and take the graphics manager away from the
// picture.
TEST_F(VisualContainerCtrlTest, AnExportOfAShownControlDrawsOnlyIntoThePicture)
{
    // A child of a hidden window is not visible and gets no paint messages, so the host has to be
    // shown before the control. SW_SHOWNA does so without activating it.
    m_host.ShowWindow(SW_SHOWNA);
    m_host.UpdateWindow();
    visual_container_ctrl_test_unit::CWatchedContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 50), &m_host, 1));
    ASSERT_TRUE(ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI) != NULL);
    ctrl.ShowWindow(SW_SHOWNA);
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    new CSquare(pContainer, CZaraRect(10, 10, 40, 40));
    new CSquare(pContainer, CZaraRect(0, 150, 20, 170));
    pContainer->EnableScrollBars(TRUE);
    // Carries out the pending paint now, so it does not arrive during the export and blur what the
    // export itself causes.
    ctrl.UpdateWindow();
    // Without a visible control no paint could happen, and the check on painted rectangles would
    // pass without testing anything.
    ASSERT_TRUE(ctrl.IsWindowVisible());
    // Taken after the scroll bars are enabled, so it is the layout any paint during the export has
    // to show.
    const CZaraRect rectView = pContainer->GetRect();

    for (const BOOL bFullImage : {FALSE, TRUE}) {
        SCOPED_TRACE(bFullImage);
        ctrl.m_paintedRects.clear();
        ctrl.m_bWatching = TRUE;
        // The export borrows the same graphics manager the control paints with. The returned
        // bitmap belongs to the caller, which deletes it in each round.
        HBITMAP hbmp = pContainer->RenderToBitmap(ctrl.GetGraphicsManager(), bFullImage);
        ctrl.m_bWatching = FALSE;
        ASSERT_TRUE(hbmp != NULL);
        // Paints during the export are allowed, and so is an empty list; only one made in another
        // layout fails.
        for (const CZaraRect& rect : ctrl.m_paintedRects)
            EXPECT_TRUE(rect == rectView)
                << "painted in the export's layout: " << rect.Width() << " x " << rect.Height();
        DIBSECTION ds = {};
        // Asking for a DIBSECTION gives the header and a pointer to the pixels, so they can be
        // read without a device context.
        ASSERT_TRUE(::GetObject(hbmp, sizeof(ds), &ds) != 0);
        const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
        // The row length in pixels, counting 4 bytes for each: a row of 400 bytes gives 100.
        const int stride = ds.dsBm.bmWidthBytes / 4;
        auto at = [&](int x, int y) {
            // A positive header height means the bottom row is stored first. In a picture 170
            // high, y = 160 is then row 170 - 1 - 160 = 9; otherwise y is the row itself.
            const int row = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
            // The mask drops the top byte, which holds no colour. What remains is red, green, blue
            // from high to low, so 0x0000FF is blue.
            return pBits[row * stride + x] & 0xFFFFFF;
        };
        EXPECT_EQ(0x0000FFu, at(20, 20)) << "the object";
        EXPECT_EQ(0xFFFFFFu, at(70, 5)) << "white behind";
        // Row 160 exists only in the whole picture; reading it from the visible part would run
        // past the pixels.
        if (bFullImage)
            EXPECT_EQ(0x0000FFu, at(10, 160)) << "the object below the visible part";
        ::DeleteObject(hbmp);
    }
    ctrl.DestroyWindow();
}

TEST_F(VisualContainerCtrlTest, AClassThatIsNoContainerLeavesTheControlEmpty)
{
    CZaraVisualContainerCtrl ctrl;
    // The control's own class can be created dynamically but does not derive from the container,
    // so it is the type that is refused. Window creation still succeeds, and the calls below have
    // to cope with a null container.
    ctrl.SetContainerClass(RUNTIME_CLASS(CZaraVisualContainerCtrl));
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 50), &m_host, 1));
    ASSERT_TRUE(ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDI) != NULL);
    EXPECT_EQ(NULL, ctrl.GetVisualContainer());
    EXPECT_EQ(NULL, ctrl.GetHostedObject());
    EXPECT_TRUE(ctrl.GetHostedRect().IsRectEmpty());
    EXPECT_FALSE(ctrl.IsHostedDirty());
    EXPECT_FALSE(ctrl.OnMouseDown(0, CZaraPoint(5, 5)));
    EXPECT_FALSE(ctrl.OnKeyboardDown(VK_ESCAPE, 1, 0));
    EXPECT_EQ(-1, ctrl.OnQuery(CZaraPoint(5, 5), 1));
    EXPECT_EQ(0u, ctrl.GetClickAndHoldEvent());
    EXPECT_FALSE(ctrl.CopyAllToClipboard());
    EXPECT_FALSE(ctrl.ExportAllToFile(_T("never.png")));

    CCanvas canvas(100, 50);
    ctrl.DoPaint(&canvas.DC(), CRect());
    // With no container there is no object to draw, so the test only makes sure that painting goes
    // through and leaves no blue.
    EXPECT_NE(0x0000FFu, canvas.At(20, 20));
    NMHDR hdr = {m_host.GetSafeHwnd(), 1, LVN_ITEMCHANGED};
    ctrl.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr)); // no container: default handling, no crash
    ctrl.DestroyWindow();
}

// An application window whose message map names the container
// notifications by their global identifiers.
class CContainerOwnerWnd : public CWnd {
public:
    struct Heard {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Heard> m_heard;

protected:
    // The message map passes on wParam and lParam but not the message number, so each handler adds
    // its own before they meet in Note.
    LRESULT OnSelChanged(WPARAM wParam, LPARAM lParam) { return Note(ZARA_CONTAINER_SELCHANGED, wParam, lParam); }
    LRESULT OnScaleChanged(WPARAM wParam, LPARAM lParam) { return Note(ZARA_CONTAINER_SCALE_CHANGED, wParam, lParam); }
    LRESULT OnObjectMoved(WPARAM wParam, LPARAM lParam) { return Note(ZARA_CONTAINER_OBJECT_MOVED, wParam, lParam); }
    LRESULT OnBeforeObjectMove(WPARAM wParam, LPARAM lParam)
    {
        return Note(ZARA_CONTAINER_BEFORE_OBJECT_MOVE, wParam, lParam);
    }
    LRESULT Note(UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        // Kept in order of arrival, because the test compares the sequence as well as the
        // contents.
        m_heard.push_back({nMsg, wParam, lParam});
        // Zero is also the answer to the notification before a move, and the move still goes ahead
        // after it.
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_REGISTERED_MESSAGE stores the address of the variable and reads the identifier when a message
// is dispatched. The globals therefore have to be real UINT variables that already hold the
// registered value by then.
BEGIN_MESSAGE_MAP(CContainerOwnerWnd, CWnd)
    ON_REGISTERED_MESSAGE(ZARA_CONTAINER_SELCHANGED, &CContainerOwnerWnd::OnSelChanged)
    ON_REGISTERED_MESSAGE(ZARA_CONTAINER_SCALE_CHANGED, &CContainerOwnerWnd::OnScaleChanged)
    ON_REGISTERED_MESSAGE(ZARA_CONTAINER_OBJECT_MOVED, &CContainerOwnerWnd::OnObjectMoved)
    ON_REGISTERED_MESSAGE(ZARA_CONTAINER_BEFORE_OBJECT_MOVE, &CContainerOwnerWnd::OnBeforeObjectMove)
END_MESSAGE_MAP()

// Takes no press itself, so that edit mode gets it.
class CPlainSquare : public CZaraBaseVisualObject {
public:
    CPlainSquare(CZaraVisualContainer* pParent, const CZaraRect& rect) : CZaraBaseVisualObject(pParent) { SetRect(rect); }
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
};

// Answers in the manner of GetKeyState, where the high bit means the key is down. Every key but
// Ctrl reads as released.
SHORT CtrlHeld(int nKey) { return nKey == VK_CONTROL ? static_cast<SHORT>(0x8000) : 0; }

TEST(VisualContainerMessagesTest, EachGlobalHoldsTheIdentifierOfItsName)
{
    const struct {
        LPCWSTR lpszName;
        UINT nGlobal;
    } messages[] = {
        {L"ZARA_POSTREDRAW", ZARA_POSTREDRAW},
        {L"ZARA_CONTAINER_SELCHANGED", ZARA_CONTAINER_SELCHANGED},
        {L"ZARA_CONTAINER_SCALE_CHANGED", ZARA_CONTAINER_SCALE_CHANGED},
        {L"ZARA_CONTAINER_OBJECT_MOVED", ZARA_CONTAINER_OBJECT_MOVED},
        {L"ZARA_CONTAINER_BEFORE_OBJECT_MOVE", ZARA_CONTAINER_BEFORE_OBJECT_MOVE},
    };
    for (const auto& m : messages) {
        // Windows returns the same identifier for the same string throughout a session, so
        // registering the name again exposes a global tied to a different name.
        EXPECT_EQ(::RegisterWindowMessageW(m.lpszName), m.nGlobal) << CStringA(m.lpszName).GetString();
        // Registered messages start at 0xC000. This also catches a failed registration, where both
        // sides above would be 0 and compare equal.
        EXPECT_GE(m.nGlobal, 0xC000u) << CStringA(m.lpszName).GetString();
    }
    EXPECT_EQ(ZARA_POSTREDRAW, ZaraPostRedrawMessage());
    EXPECT_EQ(ZARA_CONTAINER_SELCHANGED, ZaraContainerSelChangedMessage());
}

TEST(VisualContainerMessagesTest, AnApplicationMessageMapHearsTheContainerByItsGlobals)
{
    CContainerOwnerWnd app;
    // A window of its own instead of the fixture's host, because a plain CWnd has no map entries
    // for these messages.
    ASSERT_TRUE(app.CreateEx(0, AfxRegisterWndClass(0), L"application", WS_POPUP, CRect(0, 0, 300, 200), NULL, 0));
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 150), &app, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    ASSERT_TRUE(pContainer != NULL);
    // Edit mode is what turns a press on an object into a selection and a drag.
    pContainer->SetEditMode(TRUE);
    new CPlainSquare(pContainer, CZaraRect(20, 20, 60, 60));
    const LPARAM lContainer = reinterpret_cast<LPARAM>(pContainer);

    // A press on the square selects it and starts a drag; the drop moves it.
    pContainer->OnMouseDown(0, CZaraPoint(40, 40));
    // The drag takes two moves, from 40 to 70 and on to 80, yet the list below expects the notice
    // before the move and the one after it only once each.
    pContainer->OnMouseMove(CZaraPoint(70, 70));
    pContainer->OnMouseMove(CZaraPoint(80, 80));
    pContainer->OnMouseUp(0, CZaraPoint(80, 80));
    {
        // No key is really held during the test, so the key state is faked. The function is set
        // for the class, not for one container, and would outlast this test if it were not put
        // back at the end of the block.
        CZaraVisualContainer::SetKeyStateFunction(CtrlHeld);
        ScopedRestore keys([] { CZaraVisualContainer::SetKeyStateFunction(NULL); });
        pContainer->EnableCtrlWheelZoom(TRUE);
        // 120 is one notch of the wheel; with Ctrl reported as held, it changes the scale.
        pContainer->OnMouseWheel(CZaraPoint(10, 10), 120);
    }

    // Selection comes first, then the two notices around the move, then the zoom. Only the
    // completed move carries TRUE in wParam, while lParam is the container in all four.
    const struct {
        UINT nMsg;
        WPARAM wParam;
    } expected[] = {
        {ZARA_CONTAINER_SELCHANGED, 0},
        {ZARA_CONTAINER_BEFORE_OBJECT_MOVE, 0},
        {ZARA_CONTAINER_OBJECT_MOVED, TRUE},
        {ZARA_CONTAINER_SCALE_CHANGED, 0},
    };
    // Fatal on purpose: the loop runs over the messages heard and would read past the expected
    // table if there were more of them.
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), app.m_heard.size());
    for (size_t i = 0; i < app.m_heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].nMsg, app.m_heard[i].nMsg);
        EXPECT_EQ(expected[i].wParam, app.m_heard[i].wParam);
        EXPECT_EQ(lContainer, app.m_heard[i].lParam);
    }
    // The control goes first, since destroying the parent would take its child window along.
    ctrl.DestroyWindow();
    app.DestroyWindow();
}

TEST(VisualContainerMessagesTest, TheControlsClassRecordIsSerialisableWithSchemaOne)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CZaraVisualContainerCtrl);
    // The schema number is what marks a class as serialisable: MFC gives classes that are only
    // dynamic or dynamically creatable 0xFFFF instead.
    EXPECT_EQ(1u, pClass->m_wSchema);
    EXPECT_EQ(pClass, CRuntimeClass::FromName("CZaraVisualContainerCtrl")) << "found by name";
    // Creation by name needs nothing but the class record and a default constructor. No window is
    // ever made for this object, so a plain delete is enough.
    CObject* pObject = CRuntimeClass::CreateObject("CZaraVisualContainerCtrl");
    ASSERT_TRUE(pObject != NULL);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CZaraVisualContainerCtrl)));
    delete pObject;
}

}  // namespace
