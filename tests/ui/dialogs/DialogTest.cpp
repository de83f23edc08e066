/*
 * Drives real dialog windows through messages and window calls, then checks what shows from
 * outside: close reports, backstage mode, anchored layout, placement kept in the registry, the
 * tool tip, gesture questions and the expander. Options such as layout, backstage mode or
 * placement saving are set before the window is created. The placement tests work through a
 * scratch registry key: DestroyWindow stores the placement and the next ShowWindow applies it, so
 * a value written by hand takes effect only when the dialog is shown. The work area offset query
 * is shared by all dialogs through a static setter, which returns the former function so that it
 * can be restored.
 */
#include "DialogTestSupport.h"

#include "CZaraButton.h"
#include "CZaraControlsLayout.h"
#include "CZaraRegistry.h"
#include "CZaraStatic.h"
#include "CZaraWorkspace.h"
#include "ScopedRestore.h"
#include "RegistryScratchKey.h"

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Kept apart from the adaptor, because the dialog deletes the adaptor and the counts are read
// after that.
struct AdaptorLog {
    std::vector<BOOL> closes;  // the ok flag of each report
    int nDeleted = 0;
};

// Holds the log by reference, so the log must outlive the adaptor.
class RecordingAdaptor : public CZaraClosePopupDialogImpl {
public:
    explicit RecordingAdaptor(AdaptorLog& log) : m_log(log) {}
    // The override compiles only if the interface's destructor is virtual, so a delete through the
    // interface pointer reaches this counter.
    ~RecordingAdaptor() override { ++m_log.nDeleted; }
    // Keeps one entry for each call, so a repeated report shows up as a longer vector and not just
    // as an overwritten flag.
    void ClosePopupDlg(LPCTSTR, BOOL bOK, DWORD_PTR) override { m_log.closes.push_back(bOK); }
    void OnDestroyPopupDlg() override {}
    CWnd* GetParentRect(RECT*) override { return nullptr; }
    void GetParentText(CString&) override {}
    void SetParentText(LPCTSTR) override {}

private:
    AdaptorLog& m_log;
};

TEST_F(TestDialogFixture, PopupAdaptorIsToldOnceAndDeletedThroughItsInterface)
{
    Create();
    AdaptorLog log;
    // The dialog takes over the raw pointer. The test never deletes it and expects exactly one
    // deletion by the end.
    dlg.SetClosePopupImpl(new RecordingAdaptor(log));
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(std::vector<BOOL>{TRUE}, log.closes);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));  // the control closes the popup
    dlg.DestroyWindow();
    // OK has already been reported, so destroying the window must not add a second entry.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, log.closes);
    EXPECT_EQ(1, log.nDeleted);

    // Destroyed without OK or Cancel: told once, not ok.
    CZaraDialog second(IDD_TEST_DIALOG);
    ASSERT_TRUE(second.Create(IDD_TEST_DIALOG, nullptr));
    AdaptorLog log2;
    second.SetClosePopupImpl(new RecordingAdaptor(log2));
    second.SendMessage(WM_COMMAND, IDCANCEL);
    // log2 is declared after second and is destroyed before it. Destroying the window here lets
    // the adaptor make its last calls while log2 still exists.
    second.DestroyWindow();
    EXPECT_EQ(std::vector<BOOL>{FALSE}, log2.closes);
    EXPECT_EQ(1, log2.nDeleted);
}

TEST_F(TestDialogFixture, BackstageOkDoesNothingCancelClosesTheParent)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"backstage", WS_POPUP, 0, 0, 300, 200, nullptr,
                                nullptr));
    dlg.m_DialogImpl.EnableBackstageMode();
    ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG, &parent));
    EXPECT_TRUE(dlg.m_DialogImpl.IsBackstageMode());
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindow(parent.GetSafeHwnd()));
    // Taken before the cancel, since MFC clears the handle in a CWnd when its window goes. The
    // saved value lets Windows itself say whether the window still exists.
    const HWND hwndParent = parent.GetSafeHwnd();
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(::IsWindow(hwndParent));
}

// Backstage mode asked for before the window exists reaches the controls
// once the dialog initialises.
TEST_F(TestDialogFixture, ABackstageRequestBeforeCreationReachesTheChildren)
{
    dlg.EnableVisualManagerStyle(TRUE);
    dlg.m_DialogImpl.EnableBackstageMode();
    Create();
    ASSERT_TRUE(dlg.m_DialogImpl.IsBackstageMode());
    // DYNAMIC_DOWNCAST gives null for a null pointer and for an object of another class, so the
    // assertion below also checks which class stands for the control.
    auto* pPush = DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_PUSH));
    ASSERT_NE(nullptr, pPush);
    EXPECT_TRUE(pPush->m_bBackstageMode);
    auto* pLabel = DYNAMIC_DOWNCAST(CZaraStatic, Permanent(IDC_TEST_LABEL));
    ASSERT_NE(nullptr, pLabel);
    EXPECT_TRUE(pLabel->m_bBackstageMode);
}

TEST_F(TestDialogFixture, SizeWithoutMaximiseSkipsTheDefaultButRelaysOut)
{
    dlg.EnableLayout(TRUE);
    Create(TRUE);
    CZaraControlsLayout* pLayout = dlg.GetLayout();
    ASSERT_NE(nullptr, pLayout);
    // The first anchor for a control succeeds. The same control again is refused below, so it
    // cannot be moved twice for one resize.
    ASSERT_TRUE(pLayout->AddAnchor(IDOK, CZaraControlsLayout::MoveBoth, CZaraControlsLayout::SizeNone));
    EXPECT_FALSE(pLayout->AddAnchor(IDOK, CZaraControlsLayout::MoveBoth, CZaraControlsLayout::SizeNone));
    CRect rectBefore, rectAfter;
    Item(IDOK)->GetWindowRect(rectBefore);
    // In client coordinates the dialog's own position drops out, and only a move inside the dialog
    // shows up.
    dlg.ScreenToClient(rectBefore);
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    // The window grows by 30 x 20 and its frame stays the same, so the client area grows by the
    // same amount. MoveBoth without ratios then passes the full change on to the OK button.
    dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 30, rectWindow.Height() + 20, SWP_NOMOVE | SWP_NOZORDER);
    Item(IDOK)->GetWindowRect(rectAfter);
    dlg.ScreenToClient(rectAfter);
    EXPECT_EQ(rectBefore.left + 30, rectAfter.left);
    EXPECT_EQ(rectBefore.top + 20, rectAfter.top);
    // The layout made the dialog resizable.
    EXPECT_NE(0u, dlg.GetStyle() & WS_THICKFRAME);
}

// ---- layout

class LayoutFixture : public TestDialogFixture {
protected:
    // Layout is switched on before creation, so the tests start with a layout object and no
    // anchors. A fatal failure here keeps GoogleTest from running the test body.
    void SetUp() override
    {
        dlg.EnableLayout(TRUE);
        Create(TRUE);
        layout = dlg.GetLayout();
        ASSERT_NE(nullptr, layout);
        // The client size at creation, which the layout also takes as its minimum.
        dlg.GetClientRect(rectClient);
    }
    // Takes changes and not absolute sizes. Negative values ask for a smaller window, but the
    // dialog's minimum tracking size can limit the result.
    void Resize(int dx, int dy)
    {
        CRect rectWindow;
        dlg.GetWindowRect(rectWindow);
        dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + dx, rectWindow.Height() + dy,
                         SWP_NOMOVE | SWP_NOZORDER);
    }
    // Gives the control's rectangle in client coordinates, so rectangles taken before and after a
    // resize can be compared directly.
    CRect ItemRect(int nId)
    {
        CRect rect;
        Item(nId)->GetWindowRect(rect);
        dlg.ScreenToClient(rect);
        return rect;
    }
    CZaraControlsLayout* layout = nullptr;
    CRect rectClient;
};

TEST_F(LayoutFixture, MoveAndSizeTypesWithRatiosAfterAHostResize)
{
    // The move and size types combine two directions: 1 is horizontal, 2 vertical, 3 both and 0
    // neither. The points hold percentages of the host's change, x for horizontal and y for
    // vertical.
    struct Case {
        int nId;
        int nMove, nSize;
        CPoint ptMove, ptSize;
        int dLeft, dTop, dWidth, dHeight;  // expected change for a host change of 100 x 60
    };
    // For a host change of 100 x 60, IDC_TEST_RADIO2 moves vertically at 50 percent, so its top
    // shifts by 60 * 50 / 100 = 30. Its x ratio of 100 has no effect because type 2 does not move
    // sideways. In the same way IDC_TEST_EDIT widens by 100 * 25 / 100 = 25 and keeps its height.
    const Case cases[] = {
        {IDC_TEST_PUSH, 3, 0, CPoint(100, 100), CPoint(100, 100), 100, 60, 0, 0},
        {IDC_TEST_CHECK, 3, 0, CPoint(50, 0), CPoint(100, 100), 50, 0, 0, 0},
        {IDC_TEST_RADIO1, 1, 0, CPoint(100, 100), CPoint(100, 100), 100, 0, 0, 0},
        {IDC_TEST_RADIO2, 2, 0, CPoint(100, 50), CPoint(100, 100), 0, 30, 0, 0},
        {IDC_TEST_LIST, 0, 3, CPoint(100, 100), CPoint(100, 100), 0, 0, 100, 60},
        {IDC_TEST_EDIT, 0, 1, CPoint(100, 100), CPoint(25, 100), 0, 0, 25, 0},
        {IDC_TEST_GROUP, 0, 2, CPoint(100, 100), CPoint(100, 50), 0, 0, 0, 30},
        {IDC_TEST_COMBO, 0, 3, CPoint(100, 100), CPoint(100, 100), 0, 0, 100, 0},  // drop-down: only widens
        {IDC_TEST_COMBO_SIMPLE, 0, 3, CPoint(100, 100), CPoint(100, 100), 0, 0, 100, 60},
    };
    std::vector<CRect> before;
    for (const Case& c : cases) {
        EXPECT_TRUE(layout->AddAnchor(c.nId, c.nMove, c.nSize, c.ptMove, c.ptSize));
        // Taken before the resize and in table order, so before[i] belongs to cases[i].
        before.push_back(ItemRect(c.nId));
    }
    Resize(100, 60);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "id " << c.nId);
        const CRect after = ItemRect(c.nId);
        EXPECT_EQ(before[i].left + c.dLeft, after.left);
        EXPECT_EQ(before[i].top + c.dTop, after.top);
        EXPECT_EQ(before[i].Width() + c.dWidth, after.Width());
        if (c.nId != IDC_TEST_COMBO)  // a drop-down list sets its own height
            EXPECT_EQ(before[i].Height() + c.dHeight, after.Height());
        else
            EXPECT_EQ(before[i].Height(), after.Height());
    }
}

TEST_F(LayoutFixture, NeverSmallerThanTheMinimumAndRefusesStrangers)
{
    ASSERT_TRUE(layout->AddAnchor(IDOK, 3, 0));
    // Without a call to SetMinSize the minimum is the client size at creation.
    EXPECT_EQ(rectClient.Size(), layout->GetMinSize());
    const CRect rectOk = ItemRect(IDOK);
    // The dialog does not track below its size at creation.
    Resize(-50, -40);
    // The resize asked for 50 x 40 less, yet the client area must still have its first size and
    // the button its first place.
    CRect rectNow;
    dlg.GetClientRect(rectNow);
    EXPECT_EQ(rectClient.Size(), rectNow.Size());
    EXPECT_EQ(rectOk, ItemRect(IDOK));
    // A minimum above the client size lays the controls out for the minimum.
    layout->SetMinSize(rectClient.Size() + CSize(50, 40));
    // The window keeps its size here, so no size message would start a layout pass and the test
    // asks for one itself.
    dlg.AdjustControlsLayout();
    // The layout works with the larger of client size and minimum. The minimum is 50 x 40 above
    // the client size, so a fully moving button shifts by (50, 40) although the dialog has not
    // grown.
    EXPECT_EQ(rectOk.TopLeft() + CPoint(50, 40), ItemRect(IDOK).TopLeft());

    EXPECT_FALSE(layout->AddAnchor(IDOK, 3, 0));      // twice
    EXPECT_FALSE(layout->AddAnchor(4242, 3, 0));      // no such control
    // The desktop is a valid window, so the refusal comes from its not being a child of the dialog
    // and not from a bad handle.
    EXPECT_FALSE(layout->AddAnchorWnd(::GetDesktopWindow(), 3, 0));  // not a child
    EXPECT_FALSE(dlg.EnableLayout(TRUE, RUNTIME_CLASS(CObject)));     // not a layout class
}

// ---- placement

CPoint FakeOffset(HWND) { return CPoint(40, 0); }  // a task bar on the left

TEST_F(TestDialogFixture, PlacementRoundTripsWithATaskBarOnTheLeft)
{
    RegistryScratchKey scratch;
    dlg.m_DialogImpl.m_strPlacementSection = scratch.Path();
    dlg.m_DialogImpl.m_bSavePlacement = TRUE;
    // Replaces the query for every dialog, so the former function is kept for the end of the test.
    CZaraDlgImpl::PFNWORKAREAOFFSET pfnOld = CZaraDlgImpl::SetWorkAreaOffsetQuery(&FakeOffset);

    Create();
    // Window placements use work area coordinates, and the offset turns them into screen
    // coordinates. With a real work area starting at (0, 0), x = 200 is stored as 240 and brought
    // back by subtracting 40. An offset applied on only one side would leave the dialog 40 pixels
    // off.
    dlg.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect rectSaved;
    dlg.GetWindowRect(rectSaved);
    dlg.DestroyWindow();

    CZaraDialog again(IDD_TEST_DIALOG);
    again.m_DialogImpl.m_strPlacementSection = scratch.Path();
    again.m_DialogImpl.m_bSavePlacement = TRUE;
    ASSERT_TRUE(again.Create(IDD_TEST_DIALOG, nullptr));
    // Puts the second dialog somewhere else first, so a match with the saved corner can only come
    // from the registry.
    again.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Showing the dialog applies the stored placement, which overrides the move just made.
    again.ShowWindow(SW_SHOWNA);
    CRect rectLoaded;
    again.GetWindowRect(rectLoaded);
    EXPECT_EQ(rectSaved.TopLeft(), rectLoaded.TopLeft());
    again.DestroyWindow();
    CZaraDlgImpl::SetWorkAreaOffsetQuery(pfnOld);
}

// The key sits under the workspace's section of the application's key; a
// path given by the caller replaces that section.
TEST_F(TestDialogFixture, PlacementKeyIsBuiltUnderTheWorkspaceSection)
{
    CWinApp app(L"UiDialogsPlacement");
    app.SetRegistryKey(L"ArdmoorTests");
    struct Case {
        bool bWorkspace;
        LPCTSTR lpszSection;
        LPCTSTR lpszKey;
    };
    // Without a caller's path, the workspace's section under the application's key comes first. A
    // caller's path replaces all of that, and with neither a path nor a workspace the bare dialog
    // name is left.
    const Case cases[] = {
        {true, nullptr, L"SOFTWARE\\ArdmoorTests\\UiDialogsPlacement\\DIZWorkspace\\DARODialog-130"},
        {true, L"Custom\\Place\\", L"Custom\\Place\\DARODialog-130"},
        {false, nullptr, L"DARODialog-130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszKey);
        // The workspace lives for one pass only, so the last case runs after the earlier ones have
        // been destroyed.
        std::unique_ptr<CZaraWorkspace> workspace(c.bWorkspace ? new CZaraWorkspace : nullptr);
        CString strKey;
        ASSERT_TRUE(dlg.m_DialogImpl.GetPlacementSection(c.lpszSection, strKey));
        EXPECT_STREQ(c.lpszKey, strKey);
    }
}

// The stored rectangle is the normal one moved into screen coordinates, or,
// when the workspace asks for it, the window's actual rectangle.
TEST_F(TestDialogFixture, TheWorkspaceMayAskForTheActualWindowRectangle)
{
    const CZaraDlgImpl::PFNWORKAREAOFFSET pfnOld = CZaraDlgImpl::SetWorkAreaOffsetQuery(&FakeOffset);
    // Ties the restoring call to the scope, because a failing ASSERT returns from the test at
    // once.
    ScopedRestore restoreOffset([pfnOld] { CZaraDlgImpl::SetWorkAreaOffsetQuery(pfnOld); });
    for (const BOOL bActual : {FALSE, TRUE}) {
        SCOPED_TRACE(bActual ? "actual rectangle" : "normal rectangle");
        // A new key for each pass keeps the first pass's rectangle from being read in the second.
        RegistryScratchKey scratch;
        CZaraWorkspace workspace;
        workspace.m_bPlacementFromWindowRect = bActual;
        CZaraDialog saved(IDD_TEST_DIALOG);
        saved.m_DialogImpl.m_strPlacementSection = scratch.Path();
        saved.m_DialogImpl.m_bSavePlacement = TRUE;
        ASSERT_TRUE(saved.Create(IDD_TEST_DIALOG, nullptr));
        saved.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Both candidate rectangles are read while the window exists, since DestroyWindow both
        // saves the placement and ends the handle.
        CRect rectWindow;
        saved.GetWindowRect(rectWindow);
        // GetWindowPlacement needs the length field filled in before the call.
        WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
        ASSERT_TRUE(::GetWindowPlacement(saved.GetSafeHwnd(), &wp));
        saved.DestroyWindow();
        CZaraRegistry reg;
        ASSERT_TRUE(reg.Open(scratch.Path()));
        CRect rectStored;
        ASSERT_TRUE(reg.Read(L"WindowRect", rectStored));
        CRect rectExpected = wp.rcNormalPosition;
        // The fake offset makes the two answers differ. With a real work area starting at (0, 0),
        // a normal corner of (200, 150) is stored as (240, 150), while the actual rectangle keeps
        // (200, 150).
        rectExpected.OffsetRect(FakeOffset(nullptr));
        EXPECT_EQ(bActual ? rectWindow : rectExpected, rectStored);
    }
}

// A stored rectangle that is no window's leaves the dialog where it is: off
// every screen, or damaged while it still meets the work area (sides so far
// apart that the width leaves an int, a side longer than any window's, no
// size, upside down).
TEST_F(TestDialogFixture, PlacementOffTheScreenOrOfNoWindowIsIgnored)
{
    // The first entry has a plausible size of 200 x 150 and fails by position alone. In the
    // second, the width is INT_MAX - 10 - (INT_MIN + 10) = 4294967275, which does not fit an int
    // and would wrap to -21 in 32 bits. The third does the same to the height.
    const CRect rectsStored[] = {
        CRect(-30000, -30000, -29800, -29850),
        CRect(INT_MIN + 10, 100, INT_MAX - 10, 400),
        CRect(100, INT_MIN + 10, 400, INT_MAX - 10),
        CRect(-100000, 100, 100000, 400),
        CRect(100, 100, 100, 400),
        CRect(500, 400, 100, 100),
    };
    // A dialog with a layout takes the stored size too.
    std::vector<std::pair<BOOL, CRect>> cases;
    // Runs every rectangle without and with a layout, which makes twelve cases.
    for (const BOOL bLayout : {FALSE, TRUE}) {
        for (const CRect& rect : rectsStored)
            cases.emplace_back(bLayout, rect);
    }
    for (const auto& [bLayout, rectStored] : cases) {
        SCOPED_TRACE(testing::Message() << (bLayout ? "layout " : "") << rectStored.left << "," << rectStored.top
                                        << "," << rectStored.right << "," << rectStored.bottom);
        RegistryScratchKey scratch;
        {
            // The writer has its own block, so it is gone before the dialog reads the key.
            CZaraRegistry reg;
            ASSERT_TRUE(reg.CreateKey(scratch.Path()));
            reg.Write(L"WindowRect", rectStored);
            // Flags and show command are ordinary values, so the rectangle is the only reason to
            // ignore anything.
            reg.Write(L"Flags", 0);
            reg.Write(L"ShowCmd", SW_SHOWNORMAL);
        }
        CZaraDialog shown(IDD_TEST_DIALOG);
        shown.m_DialogImpl.m_strPlacementSection = scratch.Path();
        shown.m_DialogImpl.m_bSavePlacement = TRUE;
        if (bLayout)
            shown.EnableLayout(TRUE);
        ASSERT_TRUE(shown.Create(IDD_TEST_DIALOG, nullptr));
        // The size at creation is the expected size, also with a layout, where a stored size would
        // otherwise be taken.
        CRect rectCreated;
        shown.GetWindowRect(rectCreated);
        // A position that occurs in no stored rectangle, so the final check can tell a dialog left
        // alone from one that was moved.
        shown.SetWindowPos(nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        shown.ShowWindow(SW_SHOWNA);
        CRect rect;
        shown.GetWindowRect(rect);
        EXPECT_EQ(CRect(CPoint(60, 70), rectCreated.Size()), rect);
        // Saving is switched off so that destroying the dialog does not store its placement.
        shown.m_DialogImpl.m_bSavePlacement = FALSE;
        shown.DestroyWindow();
    }
}

// With no offset, stored and normal rectangles have the same coordinates, so a test can compare
// them without conversion.
CPoint NoOffset(HWND) { return CPoint(0, 0); }

// A stored rectangle the dialog cannot take (off every screen, no size,
// upside down, wider than any window) is ignored alone: the stored show
// command still applies, over the normal rectangle the dialog had.
TEST_F(TestDialogFixture, AnIgnoredStoredRectangleLeavesTheStoredShowCommandApplied)
{
    struct Row {
        const char* name;
        CRect rectStored;
    };
    const Row rows[] = {
        {"off every screen", CRect(-30000, -30000, -29800, -29850)},
        {"no width", CRect(100, 100, 100, 400)},
        {"no height", CRect(100, 100, 400, 100)},
        {"upside down", CRect(500, 400, 100, 100)},
        {"wider than any window", CRect(-100000, 100, 100000, 400)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RegistryScratchKey scratch;
        {
            CZaraRegistry reg;
            ASSERT_TRUE(reg.CreateKey(scratch.Path()));
            reg.Write(L"WindowRect", row.rectStored);
            reg.Write(L"Flags", 0);
            // Maximised is easy to tell from the state the dialog would otherwise open in, so it
            // proves that the command was applied although the rectangle was not.
            reg.Write(L"ShowCmd", SW_SHOWMAXIMIZED);
        }
        CZaraDialog shown(IDD_TEST_DIALOG);
        shown.m_DialogImpl.m_strPlacementSection = scratch.Path();
        shown.m_DialogImpl.m_bSavePlacement = TRUE;
        ASSERT_TRUE(shown.Create(IDD_TEST_DIALOG, nullptr));
        shown.SetWindowPos(nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Taken after the move and before the dialog is shown, this is the normal rectangle that
        // must survive.
        WINDOWPLACEMENT wpBefore = {sizeof(WINDOWPLACEMENT)};
        ASSERT_TRUE(::GetWindowPlacement(shown.GetSafeHwnd(), &wpBefore));
        // SW_SHOWNA by itself does not maximise, so a zoomed window can only come from the stored
        // command.
        shown.ShowWindow(SW_SHOWNA);
        EXPECT_TRUE(shown.IsZoomed());
        WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
        ASSERT_TRUE(::GetWindowPlacement(shown.GetSafeHwnd(), &wp));
        // Maximising changes the window's actual rectangle but not its normal one, so the normal
        // one is compared. RECT has no equality operator, hence the CRect copies.
        EXPECT_EQ(CRect(wpBefore.rcNormalPosition), CRect(wp.rcNormalPosition));
        shown.m_DialogImpl.m_bSavePlacement = FALSE;
        shown.DestroyWindow();
    }
}

// The stored show command is applied as it was saved; hidden (a modal
// dialog out of sight) and numbers that are no show command open the
// dialog normally. The stored rectangle is its normal one in every case.
TEST_F(TestDialogFixture, AStoredShowCommandIsAppliedUnlessItHidesTheDialogOrIsNoCommand)
{
    const CZaraDlgImpl::PFNWORKAREAOFFSET pfnOld = CZaraDlgImpl::SetWorkAreaOffsetQuery(&NoOffset);
    ScopedRestore restoreOffset([pfnOld] { CZaraDlgImpl::SetWorkAreaOffsetQuery(pfnOld); });
    // Several stored commands lead to the same visible state, so the table names the state and not
    // the command that Windows ends up with.
    enum class Shown { Normal, Minimised, Maximised };
    struct Case {
        int nStored;
        Shown shown;
    };
    // SW_HIDE is a real command that is turned into a normal show. The last three values lie
    // outside the range: one below zero, one just past SW_MAX and one far above it.
    const Case cases[] = {
        {SW_SHOWNORMAL, Shown::Normal},
        {SW_SHOWMINIMIZED, Shown::Minimised},
        {SW_MINIMIZE, Shown::Minimised},
        {SW_SHOWMINNOACTIVE, Shown::Minimised},
        {SW_FORCEMINIMIZE, Shown::Minimised},
        {SW_SHOWMAXIMIZED, Shown::Maximised},
        {SW_HIDE, Shown::Normal},
        {-5, Shown::Normal},
        {SW_MAX + 1, Shown::Normal},
        {99, Shown::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        RegistryScratchKey scratch;
        {
            CZaraRegistry reg;
            ASSERT_TRUE(reg.CreateKey(scratch.Path()));
            // A valid rectangle, so whatever differs between the cases comes from the show
            // command.
            reg.Write(L"WindowRect", CRect(120, 90, 420, 290));
            reg.Write(L"Flags", 0);
            reg.Write(L"ShowCmd", c.nStored);
        }
        CZaraDialog shown(IDD_TEST_DIALOG);
        shown.m_DialogImpl.m_strPlacementSection = scratch.Path();
        shown.m_DialogImpl.m_bSavePlacement = TRUE;
        ASSERT_TRUE(shown.Create(IDD_TEST_DIALOG, nullptr));
        shown.ShowWindow(SW_SHOWNA);
        EXPECT_TRUE(shown.IsWindowVisible());
        // The double negation turns a BOOL, which may be any nonzero value, into a bool that
        // compares properly.
        EXPECT_EQ(c.shown == Shown::Minimised, !!shown.IsIconic());
        EXPECT_EQ(c.shown == Shown::Maximised, !!shown.IsZoomed());
        WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
        ASSERT_TRUE(::GetWindowPlacement(shown.GetSafeHwnd(), &wp));
        // Only the corner is checked, because a dialog without a layout does not take the stored
        // size.
        EXPECT_EQ(CPoint(120, 90), CRect(wp.rcNormalPosition).TopLeft());
        // A minimised or maximised window has another actual rectangle, so that one is compared
        // only when the dialog opens normally.
        if (c.shown == Shown::Normal) {
            CRect rect;
            shown.GetWindowRect(rect);
            EXPECT_EQ(CPoint(120, 90), rect.TopLeft());
        }
        shown.m_DialogImpl.m_bSavePlacement = FALSE;
        shown.DestroyWindow();
    }
}

}  // namespace

namespace {

// Counts the gesture questions a plain child gets.
class GestureRecorder : public CWnd {
public:
    int nQuestions = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only questions that carry a structure in lParam are counted. The message goes on to the
        // base class in either case, so the child still behaves as usual.
        if (message == ZARA_ONGETGESTURECONFIG && lParam != 0)
            ++nQuestions;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TestDialogFixture, ToolTipCoversTheClientAreaAndFollowsItsSize)
{
    Create(TRUE);
    CToolTipCtrl* pToolTip = dlg.m_DialogImpl.m_pToolTip;
    ASSERT_NE(nullptr, pToolTip);
    ASSERT_NE(nullptr, pToolTip->GetSafeHwnd());
    // A single tool covers the whole client area, so its rectangle has to change whenever the
    // dialog's size does.
    EXPECT_EQ(1, pToolTip->GetToolCount());
    EXPECT_EQ(640, pToolTip->GetMaxTipWidth());
    // Asks the tool tip control afresh at each call. It uses EXPECT because the fatal ASSERT
    // macros need a function that returns void, and this one returns a rectangle.
    auto toolRect = [&] {
        CToolInfo info;
        EXPECT_TRUE(pToolTip->GetToolInfo(info, &dlg, CZaraDlgImpl::ToolTipToolId));
        return CRect(info.rect);
    };
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    EXPECT_EQ(rectClient, toolRect());
    CRect rectWindow;
    dlg.GetWindowRect(rectWindow);
    // SetWindowPos delivers the size change before it returns, so the tool's rectangle can be
    // checked straight away.
    dlg.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    dlg.GetClientRect(rectClient);
    EXPECT_EQ(rectClient, toolRect());
    // Without info tips no point has a text.
    NMTTDISPINFOW info = {};
    // Fills in the header as the control would for its own request, so the handler can be called
    // directly without hovering over the dialog.
    info.hdr.hwndFrom = pToolTip->GetSafeHwnd();
    info.hdr.idFrom = CZaraDlgImpl::ToolTipToolId;
    info.hdr.code = TTN_NEEDTEXTW;
    EXPECT_FALSE(dlg.m_DialogImpl.OnToolTipNeedText(&info.hdr));
}

TEST_F(TestDialogFixture, GesturesAskEveryChildFirst)
{
    Create();
    GestureRecorder edit;
    // Subclassing routes the edit control's messages through the recorder. MFC allows this only
    // while no other permanent CWnd is attached to the handle.
    ASSERT_TRUE(edit.SubclassWindow(::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_EDIT)));
    dlg.m_DialogImpl.SetupGestures(TRUE);
    EXPECT_EQ(1, edit.nQuestions);
    // Switching gestures off asks the children again, so the count goes from 1 to 2.
    dlg.m_DialogImpl.SetupGestures(FALSE);
    EXPECT_EQ(2, edit.nQuestions);
    // Detaches the recorder before it goes out of scope. Otherwise its destructor would destroy
    // the dialog's edit control.
    edit.UnsubclassWindow();
}

}  // namespace

namespace {

// The expander: the dialog shrinks and grows by the area's height, the area's
// windows hide and show, the focus leaves a window that hides, and the toggle
// takes the state's check and text; a click on the toggle does the same.
TEST_F(TestDialogFixture, ExpandHidesAndShowsTheAreaAndResizesTheDialog)
{
    EXPECT_FALSE(dlg.Expand(FALSE));  // no expander set up
    dlg.EnableVisualManagerStyle(TRUE);
    Create(TRUE);
    // The toggle is a check box: a push button keeps no check state.
    CZaraButton* pToggle = DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_CHECK));
    ASSERT_NE(nullptr, pToggle);
    const HWND hwndEdit = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_EDIT);
    const HWND hwndList = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_LIST);
    // The area is 40 high, which is the amount the dialog loses when collapsed. The first text
    // shows while collapsed, the second while expanded.
    dlg.SetExpander(pToggle, 40, 20, L"More", L"Less");
    dlg.AddExpandWindow(hwndEdit);
    dlg.AddExpandWindow(hwndList);
    CRect rectStart;
    dlg.GetWindowRect(rectStart);
    ::SetFocus(hwndEdit);
    // The focus must really start in a window that will be hidden, or the focus check in the loop
    // would prove nothing.
    ASSERT_EQ(hwndEdit, ::GetFocus());

    // Height changes count from the starting height and not from the previous step. Collapsing
    // twice therefore still gives -40 and not -80, and expanding returns to 0. The rows build on
    // each other, so their order matters.
    const struct {
        const char* pszName;
        BOOL bByClick;
        BOOL bExpand;
        int nHeightChange;
        LPCWSTR pszText;
    } cases[] = {
        {"collapse", FALSE, FALSE, -40, L"More"},
        {"collapse again", FALSE, FALSE, -40, L"More"},
        {"expand", FALSE, TRUE, 0, L"Less"},
        {"click collapses", TRUE, FALSE, -40, L"More"},
        {"click expands", TRUE, TRUE, 0, L"Less"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A click carries no wanted state and reverses the current one, so these rows rely on the
        // state the row before them left.
        if (c.bByClick)
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_CHECK, BN_CLICKED), (LPARAM)pToggle->GetSafeHwnd());
        else
            EXPECT_TRUE(dlg.Expand(c.bExpand));
        CRect rect;
        dlg.GetWindowRect(rect);
        EXPECT_EQ(rectStart.Height() + c.nHeightChange, rect.Height());
        EXPECT_EQ(rectStart.Width(), rect.Width());
        EXPECT_EQ(c.bExpand, dlg.IsExpanded());
        EXPECT_EQ(c.bExpand, ::IsWindowVisible(hwndEdit) != FALSE);
        EXPECT_EQ(c.bExpand, ::IsWindowVisible(hwndList) != FALSE);
        EXPECT_EQ(c.bExpand ? BST_CHECKED : BST_UNCHECKED, pToggle->SendMessage(BM_GETCHECK));
        CString strText;
        pToggle->GetWindowText(strText);
        EXPECT_STREQ(c.pszText, strText);
        // The first collapse moves the focus from the edit control to the toggle. Expanding again
        // does not move it back, so the same check holds in every row.
        EXPECT_EQ(pToggle->GetSafeHwnd(), ::GetFocus());
    }
}

}  // namespace
