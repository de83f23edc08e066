// The program's start-up and main frame, run in the test program with an
// application object of the test's own: the second-copy refusal, where the
// state lands in the registry, the frame's geometry, bars and panes, the
// commands and their enabling, and closing.

#include <functional>
#include <memory>
#include <afxdlgs.h>
#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CDlgSourcePage.h"
#include "CDunrakeApp.h"
#include "CMainFrame.h"
#include "CRecentFileList.h"
#include "CVSLeftView.h"
#include "CVSMainView.h"
#include "ProgramFolder.h"
#include "SingleInstance.h"
#include "WizardNames.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"
#include "afxres.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace main_frame_test_unit {

using namespace wizardtest;

namespace {

// One recorded call of the launcher. For parameters and directory only the presence of a pointer
// is kept, since the tests ask just whether one was passed.
struct Launch {
    std::wstring verb, file;
    bool parameters, directory;
};
std::vector<Launch> g_launches;

// Takes the place of the shell launcher, so no browser or help viewer opens. Null verb and file
// become empty strings, because a std::wstring cannot be built from a null pointer.
HINSTANCE RecordLaunch(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory)
{
    g_launches.push_back({verb ? verb : L"", file ? file : L"", parameters != nullptr, directory != nullptr});
    // By the convention of ShellExecute a value above 32 means success.
    return (HINSTANCE)42;
}

// The depth that TestColorDepth reports. A test changes it before Start, and TearDown puts it back
// to 32 for the next one.
int g_colorDepth = 32;
int TestColorDepth(HWND) { return g_colorDepth; }

// m_lpCmdLine is a pointer to writable text, so a string literal will not do. The array is global
// and outlives each application object that points to it.
wchar_t g_emptyCommandLine[] = L"";

// Runs start-up as the program does, with the test's colour depth; the
// frame has built the wizard when it returns.
class ProgramFixture : public ::testing::Test {
protected:
    // Puts the test's colour depth and launcher in place before the application exists and keeps
    // the previous ones for TearDown. InitInstance is not run here, so a test can still set the
    // command line or take the mutex first.
    void SetUp() override
    {
        previousDepth = wizard::SetColorDepthQuery(&TestColorDepth);
        previousLaunch = wizard::SetShellLauncher(&RecordLaunch);
        g_launches.clear();
        app = std::make_unique<CDunrakeApp>();
        app->m_lpCmdLine = g_emptyCommandLine;
    }
    // Undoes SetUp in reverse: the window goes first, then the application, then the replaced
    // functions, so that closing still runs with the test's own.
    void TearDown() override
    {
        // An MFC frame deletes itself with its window, so the pointer may be stale after a test
        // has closed it. The saved handle is asked first, and frame is used only if the window
        // still exists.
        if (frame && ::IsWindow(frameHwnd))
            frame->DestroyWindow();
        // Messages left over from the destroyed window are handled while the application object is
        // still there.
        Pump();
        app.reset();
        // Drops the temporary CWnd objects that MFC made for foreign handles, which idle
        // processing would otherwise clear.
        CWnd::DeleteTempMap();
        wizard::SetColorDepthQuery(previousDepth);
        wizard::SetShellLauncher(previousLaunch);
        g_colorDepth = 32;
    }
    // The ASSERT macros return only from this function, not from the test that calls it. Callers
    // therefore wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on with a null frame.
    void Start()
    {
        ASSERT_TRUE(app->InitInstance());
        frame = DYNAMIC_DOWNCAST(CMainFrame, app->m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        // Kept apart from frame because the handle can still be tested after the frame object has
        // gone.
        frameHwnd = frame->GetSafeHwnd();
        Pump();   // the start-up message builds the wizard
        ASSERT_NE(nullptr, frame->GetSheet());
    }
    // The enabling that the idle-time update gives a command.
    bool Enabled(UINT id)
    {
        // CCmdUI normally changes a menu item or control. This one only notes what the update
        // handler passes to Enable, and it starts as false, so a command that nobody updates
        // counts as disabled.
        struct Probe : CCmdUI {
            bool enabled = false;
            void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
        } probe;
        probe.m_nID = id;
        probe.m_nIndexMax = 1;
        // FALSE turns off MFC's default of enabling a command merely because it has a handler.
        // True therefore means that an update handler asked for it.
        probe.DoUpdate(frame, FALSE);
        return probe.enabled;
    }
    // The confirmation box comes up inside SendMessage, so the caller must have its recorder and
    // answer ready. After a Yes the frame is gone and the caller clears the pointer.
    void Close()
    {
        frame->SendMessage(WM_CLOSE);
        Pump();
    }

    std::unique_ptr<CDunrakeApp> app;
    // Not owned: set by Start from the application's main window and deleted by MFC along with
    // that window.
    CMainFrame* frame = nullptr;
    HWND frameHwnd = nullptr;
    wizard::PFN_COLOR_DEPTH previousDepth = nullptr;
    wizard::PFN_SHELL_LAUNCH previousLaunch = nullptr;
};

}  // namespace

// A second copy says so, with the display name as caption, and makes no
// frame.
TEST_F(ProgramFixture, SecondCopyIsRefusedWithoutAFrame)
{
    // The process id keeps two test programs running at the same time from meeting on one name.
    const std::wstring name = L"ArdmoorTestGuard-" + std::to_wstring(::GetCurrentProcessId());
    // Made directly through the system, this handle plays the first copy. The call through the
    // program's own function then finds the name taken.
    HANDLE first = ::CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_NE(nullptr, first);
    wizard::CreateSingleInstanceMutex(name.c_str());
    ASSERT_EQ(DWORD(ERROR_ALREADY_EXISTS), wizard::GetSingleInstanceError());

    MessageBoxRecorder boxes;
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(nullptr, app->m_pMainWnd);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(L"Another instance running.", boxes.Boxes()[0].text);
    EXPECT_EQ(wizard::kDisplayName, boxes.Boxes()[0].caption);
    EXPECT_EQ(UINT(MB_OK), boxes.Boxes()[0].type & MB_TYPEMASK);

    // Once the first copy has gone, a new one starts.
    wizard::CloseSingleInstanceMutex();
    ::CloseHandle(first);
    // A mutex name lasts until its last handle closes. The program's handle and the first copy's
    // are both closed by now, so this call creates the mutex anew and the error is 0.
    wizard::CreateSingleInstanceMutex(name.c_str());
    EXPECT_EQ(DWORD(0), wizard::GetSingleInstanceError());
    wizard::CloseSingleInstanceMutex();
}

// The section path is Software, the registry key, the profile name and the settings section,
// joined by backslashes. The first two names are alike but not equal, and stored settings depend
// on their exact spelling.
TEST_F(ProgramFixture, StateLandsUnderTheProgramsKeys)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(std::wstring(wizard::kDisplayName), app->m_pszAppName);
    EXPECT_EQ(std::wstring(L"Kavrel Tolvaner Full"), app->m_pszRegistryKey);
    EXPECT_EQ(std::wstring(L"Kavrel Tolvane Full Version"), app->m_pszProfileName);
    // Registry key names ignore case, so the comparison does too.
    EXPECT_EQ(0, app->GetRegSectionPath().CompareNoCase(
                     L"Software\\Kavrel Tolvaner Full\\Kavrel Tolvane Full Version\\DunrakeSettingsFull\\"))
        << W(app->GetRegSectionPath());
    ASSERT_NE(nullptr, app->m_pRecentFileList);
    EXPECT_EQ(4, app->m_pRecentFileList->GetSize());
    HKEY key = nullptr;
    // RegOpenKeyEx does not create a missing key, so success shows that the key really exists.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER,
                                             L"Software\\Kavrel Tolvaner Full\\Kavrel Tolvane Full Version", 0,
                                             KEY_READ, &key));
    ::RegCloseKey(key);
}

TEST_F(ProgramFixture, FrameGeometryStylesBarsAndPanes)
{
    // Made before Start, so that a box raised during start-up is caught as well; at a depth of 32
    // none may appear.
    MessageBoxRecorder boxes;
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(boxes.Boxes().empty());

    CRect rect;
    frame->GetWindowRect(rect);
    // The position depends on the screen, so it is compared with MainFrameRect for the current
    // metrics, while the size must be 830 by 560 on any screen.
    EXPECT_EQ(wizard::MainFrameRect(::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)), rect);
    EXPECT_EQ(CSize(830, 560), rect.Size());
    const DWORD style = frame->GetStyle();
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_VISIBLE);

    // The title stays the display name through idle-time updates.
    EXPECT_EQ(wizard::kDisplayName, WindowText(*frame));
    // MFC frames may rewrite their title during idle work, so several idle rounds and one explicit
    // update run before the title is read again.
    for (LONG count = 0; count < 3; ++count)
        app->OnIdle(count);
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(wizard::kDisplayName, WindowText(*frame));
    EXPECT_EQ(wizard::kDisplayName, W(frame->GetTitle()));

    // Bars: ids, styles, toolbar buttons and the status panes.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_MENUBAR), &frame->GetMenuBar());
    // GetDlgItem returns the object attached to the window with that id. Equal addresses prove
    // that the frame's own member, not a temporary wrapper, holds the bar.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_TOOLBAR), &frame->GetToolBar());
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_STATUS_BAR), &frame->GetStatusBar());
    // The mask contains the gripper flag and the expected value does not, so equality also proves
    // that the bar has no gripper. The toolbar check works the same way.
    EXPECT_EQ(DWORD(CBRS_SIZE_DYNAMIC), frame->GetMenuBar().GetBarStyle() & (CBRS_SIZE_DYNAMIC | CBRS_GRIPPER));
    EXPECT_EQ(DWORD(CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY),
              frame->GetToolBar().GetBarStyle() & (CBRS_SIZE_DYNAMIC | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY));
    // Zero stands for a separator: indexes 3 and 7 split the nine items into groups of three,
    // three and one.
    const UINT buttons[] = {ID_WIZARD_BACK, ID_WIZARD_NEXT, ID_STOP_MERGE, 0,           ID_APP_ABOUT,
                            ID_HELP_MANUAL, ID_HOME_PAGE,   0,             ID_APP_EXIT};
    ASSERT_EQ(9, frame->GetToolBar().GetCount());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(buttons[i], frame->GetToolBar().GetItemID(i)) << i;
    // The menu bar shows the frame's menu in place of the window's own.
    EXPECT_EQ(nullptr, ::GetMenu(frameHwnd));
    CZaraMenuBar& menuBar = frame->GetMenuBar();
    ASSERT_EQ(3, menuBar.GetCount());
    EXPECT_EQ(L"&File", W(menuBar.GetButtonText(0)));
    EXPECT_EQ(L"&View", W(menuBar.GetButtonText(1)));
    EXPECT_EQ(L"&Help", W(menuBar.GetButtonText(2)));
    CZaraStatusBar& status = frame->GetStatusBar();
    // Pane 0 comes before the indicators, so the three key states sit at indexes 1 to 3.
    ASSERT_EQ(4, status.GetCount());
    EXPECT_EQ(1, status.CommandToIndex(ID_INDICATOR_CAPS));
    EXPECT_EQ(2, status.CommandToIndex(ID_INDICATOR_NUM));
    EXPECT_EQ(3, status.CommandToIndex(ID_INDICATOR_SCRL));
    for (const auto& bar : {std::make_pair(frame->GetMenuBar().GetSafeHwnd(), "menu bar"),
                            std::make_pair(frame->GetToolBar().GetSafeHwnd(), "toolbar"),
                            std::make_pair(status.GetSafeHwnd(), "status bar")}) {
        CRect barRect;
        ::GetWindowRect(bar.first, barRect);
        EXPECT_TRUE(::IsWindowVisible(bar.first)) << bar.second;
        EXPECT_GT(barRect.Height(), 0) << bar.second;
        // Both rectangles are in screen coordinates. IntersectRect returns zero when they share no
        // area, which would mean a bar laid out outside the frame.
        EXPECT_TRUE(CRect().IntersectRect(barRect, rect)) << bar.second;
    }

    // Panes: the locked splitter, the banner's pane 200 wide, the wizard on
    // its first page in the other.
    CUsefulSplitterWnd& splitter = frame->GetSplitter();
    // AFX_IDW_PANE_FIRST is the id of the window that MFC's frame layout fits into the space the
    // bars leave, so the splitter needs it to be resized with the frame.
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), &splitter);
    EXPECT_TRUE(splitter.IsBarLocked());
    ASSERT_NE(nullptr, frame->GetLeftView());
    ASSERT_NE(nullptr, frame->GetRightView());
    EXPECT_EQ(splitter.GetPane(0, 0), frame->GetLeftView());
    EXPECT_EQ(splitter.GetPane(0, 1), frame->GetRightView());
    CRect left;
    frame->GetLeftView()->GetWindowRect(left);
    EXPECT_EQ(200, left.Width());
    EXPECT_TRUE(::IsWindow(frame->GetLeftView()->GetBanner().GetSafeHwnd()));
    CVSMainSheet* sheet = frame->GetSheet();
    EXPECT_EQ(0, sheet->GetCurrentPage());
    EXPECT_TRUE(sheet->GetSourcePage()->IsWindowVisible());

    // View > Status Bar hides and shows the status bar.
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(status.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(status.IsWindowVisible());
}

// The bar stays where it is under a drag.
TEST_F(ProgramFixture, DraggingTheSplitterBarChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CUsefulSplitterWnd& splitter = frame->GetSplitter();
    CRect left, right;
    frame->GetLeftView()->GetWindowRect(left);
    frame->GetRightView()->GetWindowRect(right);
    // Window rectangles are in screen coordinates, but mouse messages carry client coordinates of
    // the window they go to.
    splitter.ScreenToClient(left);
    splitter.ScreenToClient(right);
    // The middle of the gap between the panes lies on the bar: with the left pane ending at 202
    // and the right one starting at 208, x is 205.
    const CPoint bar((left.right + right.left) / 2, left.CenterPoint().y);
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    EXPECT_FALSE(splitter.IsTracking());
    // The move and the release are sent although tracking never began, so that a handler that
    // moved the bar at either step would show up in the width below.
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 80, bar.y));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 80, bar.y));
    Pump();
    CRect after;
    frame->GetLeftView()->GetWindowRect(after);
    EXPECT_EQ(200, after.Width());
}

// Hot toolbar images only at 16 bits or more; below, one warning.
TEST_F(ProgramFixture, ColourDepthDecidesTheHotImages)
{
    // 15 and 16 stand on either side of the limit; 8 and 32 are ordinary values well away from it.
    const struct {
        int depth;
        bool warned;
        UINT images;
    } cases[] = {{8, true, IDR_MAINFRAME}, {15, true, IDR_MAINFRAME}, {16, false, IDB_TOOLBAR_HOT},
                 {32, false, IDB_TOOLBAR_HOT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // Must come before Start, since the depth is asked for during start-up.
        g_colorDepth = c.depth;
        MessageBoxRecorder boxes;
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(c.warned ? 1u : 0u, boxes.Boxes().size());
        if (c.warned) {
            EXPECT_EQ(L"You need to set the color quality to 16 bit or higher to see this demo properly",
                      boxes.Boxes()[0].text);
            EXPECT_EQ(UINT(MB_OK), boxes.Boxes()[0].type & MB_TYPEMASK);
        }
        // The toolbars share one static image list, and each bitmap has its own offset in it. The
        // toolbar's offset therefore tells which bitmap it draws from.
        EXPECT_EQ(CZaraToolBar::m_Images.GetResourceOffset(c.images), frame->GetToolBar().GetImagesOffset());
        EXPECT_TRUE(frame->IsWindowVisible());
        // Start runs InitInstance once for each application object, so every round ends its frame
        // and goes on with a new application. After the last round frame is stale, which the
        // handle check in TearDown allows for.
        frame->DestroyWindow();
        Pump();
        app = std::make_unique<CDunrakeApp>();
        app->m_lpCmdLine = g_emptyCommandLine;
    }
}

// Close box, Exit and the wizard's Cancel ask the same question; No keeps
// everything, Yes ends the frame.
TEST_F(ProgramFixture, ClosingAsksAndNoKeepsEverything)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CVSMainSheet* sheet = frame->GetSheet();
    // The system menu's SC_CLOSE becomes WM_CLOSE in default processing. A way that skipped the
    // question, or asked it twice, would show as a box count other than 1.
    const std::function<void()> ways[] = {
        [&] { frame->SendMessage(WM_CLOSE); },
        [&] { frame->SendMessage(WM_COMMAND, ID_APP_EXIT); },
        [&] { sheet->OnStopOrCancel(); },
        [&] { frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE); },
    };
    int way = 0;
    for (const auto& close : ways) {
        SCOPED_TRACE(way++);
        // A new recorder for each way, so the count starts from zero.
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        close();
        Pump();
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(L"Are you sure you want to close the application?", boxes.Boxes()[0].text);
        EXPECT_EQ(L"Confirmation", boxes.Boxes()[0].caption);
        EXPECT_EQ(UINT(MB_YESNO), boxes.Boxes()[0].type & MB_TYPEMASK);
        // Fatal on failure, because the page checks and the remaining ways use the frame and its
        // sheet.
        ASSERT_TRUE(::IsWindow(frameHwnd));
        for (int i = 0; i < CVSMainSheet::PAGE_COUNT; ++i)
            EXPECT_TRUE(::IsWindow(sheet->GetPage(i)->GetSafeHwnd())) << i;
    }

    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    Close();
    EXPECT_EQ(1u, boxes.Boxes().size());
    EXPECT_FALSE(::IsWindow(frameHwnd));
    // The window has been destroyed and the frame object with it, so the pointer is cleared before
    // TearDown looks at it.
    frame = nullptr;
}

// While a merge runs nothing the user does closes the frame; the end of
// the Windows session is not refused (the status page stops and waits for
// the merge as it goes).
TEST_F(ProgramFixture, ARunningMergeRefusesEveryClose)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CVSMainSheet* sheet = frame->GetSheet();
    // The sheet's real merge state, kept to be put back at the end in place of the local one.
    IWizardMergeState* statusPage = sheet->GetMergeState();
    TestMergeState merge;
    merge.running = true;
    sheet->SetMergeState(&merge);
    for (UINT message : {UINT(WM_CLOSE), UINT(WM_COMMAND)}) {
        MessageBoxRecorder boxes;
        // Only WM_COMMAND needs a parameter, the id of the Exit command; WM_CLOSE takes none.
        frame->SendMessage(message, message == WM_COMMAND ? ID_APP_EXIT : 0);
        Pump();
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(L"Merge process is running. Please stop current process and then close application.",
                  boxes.Boxes()[0].text);
        EXPECT_EQ(UINT(MB_OK), boxes.Boxes()[0].type & MB_TYPEMASK);
        EXPECT_TRUE(::IsWindow(frameHwnd));
    }
    // A nonzero answer lets Windows end the session. It is asked both with and without a running
    // merge, and neither may refuse or raise a box that waits for the user.
    EXPECT_NE(FALSE, frame->SendMessage(WM_QUERYENDSESSION));
    merge.running = false;
    EXPECT_NE(FALSE, frame->SendMessage(WM_QUERYENDSESSION));
    // merge lives on this function's stack, while the sheet lives until TearDown destroys the
    // frame. Without this the sheet would keep a dangling pointer and could use it while closing.
    sheet->SetMergeState(statusPage);
}

// Back, Next and Stop follow the wizard's page and merge.
TEST_F(ProgramFixture, CommandEnablingFollowsTheWizard)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CVSMainSheet* sheet = frame->GetSheet();
    IWizardMergeState* statusPage = sheet->GetMergeState();
    TestMergeState merge;
    sheet->SetMergeState(&merge);
    for (int page = 0; page < CVSMainSheet::PAGE_COUNT; ++page)
        sheet->SetPage(page, new TestPage(sheet));
    // Next is off on the last page, Back is off on the first page and during a merge, and Stop is
    // on only during a merge. The rows must stay in rising page order, because the loop below only
    // moves forward.
    const struct {
        int page;
        bool running;
        bool back, next, stop;
    } cases[] = {
        {0, false, false, true, false},
        {1, false, true, true, false},
        {2, false, true, false, false},
        {2, true, false, false, true},
    };
    for (const auto& c : cases) {
        // Puts page and merge into one number: page 2 with a running merge is traced as 21,
        // without one as 20.
        SCOPED_TRACE(c.page * 10 + c.running);
        merge.running = c.running;
        // The last row finds the sheet on page 2 already, so no Next is sent while the merge runs.
        while (sheet->GetCurrentPage() < c.page)
            frame->SendMessage(WM_COMMAND, ID_WIZARD_NEXT);
        ASSERT_EQ(c.page, sheet->GetCurrentPage());
        EXPECT_EQ(c.back, Enabled(ID_WIZARD_BACK));
        EXPECT_EQ(c.next, Enabled(ID_WIZARD_NEXT));
        EXPECT_EQ(c.stop, Enabled(ID_STOP_MERGE));
        EXPECT_TRUE(Enabled(ID_HELP_MANUAL));
        EXPECT_TRUE(Enabled(ID_HOME_PAGE));
    }
    // Back through the command, as far as the first page.
    merge.running = false;
    frame->SendMessage(WM_COMMAND, ID_WIZARD_BACK);
    EXPECT_EQ(1, sheet->GetCurrentPage());
    // From page 1 the first of these two reaches page 0, and the second must leave it there.
    frame->SendMessage(WM_COMMAND, ID_WIZARD_BACK);
    frame->SendMessage(WM_COMMAND, ID_WIZARD_BACK);
    EXPECT_EQ(0, sheet->GetCurrentPage());
    // Put back before merge goes out of scope, as the sheet outlives this function.
    sheet->SetMergeState(statusPage);
}

// Covers both outcomes wherever it runs. If no manual lies beside the test program, the message is
// checked first and an empty file is then made; if one is there, only the launch is checked.
TEST_F(ProgramFixture, HelpOpensTheManualBesideTheProgramOrSaysItIsMissing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const CString manual = GetProgramFolder() + L"\\Ardstart.chm";
    const bool shipped = ::GetFileAttributesW(manual) != INVALID_FILE_ATTRIBUTES;
    if (!shipped) {
        MessageBoxRecorder boxes;
        frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(L"Help file not found please reinstall the software.", boxes.Boxes()[0].text);
        EXPECT_EQ(wizard::kDisplayName, boxes.Boxes()[0].caption);
        EXPECT_TRUE(g_launches.empty());
        // CREATE_NEW fails if the file exists, so a real manual cannot be overwritten. An empty
        // file is enough, because the recorded launch never opens it.
        HANDLE file = ::CreateFileW(manual, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        ::CloseHandle(file);
    }
    MessageBoxRecorder boxes;
    frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
    // Only a file made by this test is removed, and that happens before the checks, so a failing
    // one does not leave it behind.
    if (!shipped)
        ::DeleteFileW(manual);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(1u, g_launches.size());
    EXPECT_EQ(L"open", g_launches[0].verb);
    EXPECT_EQ(W(manual), g_launches[0].file);
    EXPECT_FALSE(g_launches[0].parameters);
    EXPECT_FALSE(g_launches[0].directory);

    // Cleared so that the home page's launch is again entry 0.
    g_launches.clear();
    frame->SendMessage(WM_COMMAND, ID_HOME_PAGE);
    ASSERT_EQ(1u, g_launches.size());
    EXPECT_EQ(L"open", g_launches[0].verb);
    // Finding the scheme at position 0 means the address begins with it. The rest is checked only
    // in part, so the page can change without breaking the test.
    EXPECT_EQ(0u, g_launches[0].file.find(L"https://"));
    EXPECT_NE(std::wstring::npos, g_launches[0].file.find(L".example."));
    EXPECT_FALSE(g_launches[0].parameters);
    EXPECT_FALSE(g_launches[0].directory);
}

namespace {

std::wstring g_aboutCaption;

// Runs from the About box's own message loop, while the test is still inside SendMessage. Until
// the active window is the About box it returns and waits for the next tick; then it stops the
// timer, keeps the caption and posts a Cancel.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND about = ::GetActiveWindow();
    wchar_t caption[128] = {};
    ::GetWindowTextW(about, caption, 128);
    // Searching backwards from position 0 can match only there, so this is a test for the prefix.
    if (std::wstring(caption).rfind(L"About ", 0) != 0)
        return;
    ::KillTimer(nullptr, id);
    g_aboutCaption = caption;
    ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

TEST_F(ProgramFixture, AboutCommandRunsTheAboutBox)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Emptied first, so a caption from an earlier run cannot satisfy the check.
    g_aboutCaption.clear();
    // Set before the command, which does not return until the box has closed.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &CloseAbout);
    frame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(std::wstring(L"About ") + wizard::kDisplayName, g_aboutCaption);
}

namespace {

int g_commonDialogs = 0;
// Counts each common dialog that MFC is about to run and answers as if the user had cancelled it,
// so an unexpected Open or Save dialog cannot block the test.
INT_PTR CALLBACK CountCommonDialog(CCommonDialog*)
{
    ++g_commonDialogs;
    return IDCANCEL;
}

// A file that cannot be opened gives a marker text instead of an empty string, so a deleted file
// differs visibly from an emptied one.
std::string ReadAll(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buffer[256];
    DWORD read = 0;
    // ReadFile reports the end of the file as success with zero bytes, hence both conditions.
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

}  // namespace

// A file named on the command line is opened and never written, whatever
// the standard keys ask; none of their commands does anything.
TEST_F(ProgramFixture, AFileArgumentIsReadNeverWritten)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        std::wstring(temp) + L"ardmoor-argument-" + std::to_wstring(::GetCurrentProcessId()) + L".nsf";
    const std::string content = "not a database, and not to be touched";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, content.data(), (DWORD)content.size(), &written, nullptr);
    ::CloseHandle(file);
    // Quoted, since the temporary folder's path may contain spaces that would split the argument.
    std::wstring commandLine = L"\"" + path + L"\"";
    // The application gets a pointer into the string's own buffer, so the string must stay alive
    // and unchanged while start-up reads it.
    app->m_lpCmdLine = &commandLine[0];

    ASSERT_NO_FATAL_FAILURE(Start());
    g_commonDialogs = 0;
    AFX_COMMONDIALOG_HOOK previous = AfxSetCommonDialogHook(&CountCommonDialog);
    MessageBoxRecorder boxes;
    // As after a click in either pane.
    for (CView* pView : {(CView*)frame->GetLeftView(), (CView*)frame->GetRightView()}) {
        // MFC offers a command to the active view before the frame, so each view is made active in
        // turn to try its handlers too.
        frame->SetActiveView(pView);
        for (UINT id : {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS),
                        UINT(ID_FILE_PRINT), UINT(ID_EDIT_UNDO), UINT(ID_EDIT_PASTE)})
            frame->SendMessage(WM_COMMAND, id);
    }
    Pump();
    AfxSetCommonDialogHook(previous);
    EXPECT_EQ(0, g_commonDialogs);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(::IsWindow(frameHwnd));
    // The frame is closed before the file is read, so that a write made on closing would be
    // noticed as well.
    frame->DestroyWindow();
    Pump();
    frame = nullptr;
    EXPECT_EQ(content, ReadAll(path));
    ::DeleteFileW(path.c_str());

    // A file that cannot be read ends the start-up without a frame.
    app = std::make_unique<CDunrakeApp>();
    // Adding to the path names a file that was never created. The text is again a local buffer
    // that outlives the InitInstance call.
    std::wstring missing = L"\"" + path + L".missing\"";
    app->m_lpCmdLine = &missing[0];
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(nullptr, app->m_pMainWnd);
}

}  // namespace main_frame_test_unit
