// The customisation sheet's buttons and help: Close at the bottom right and
// the Help picture at the bottom left, help sent to the frame or popped up
// for a control, the help-id table, the windows dialog of an MDI frame
// among the window commands and the frame's own command left out, closing refused while the tools are invalid,
// floating panes disabled while the sheet is open, and the image editor run
// through the sheet.

#include <gtest/gtest.h>

#include "CZaraButton.h"
#include "CZaraControlBar.h"
#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraToolsPage.h"
#include "CZaraUserToolsManager.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ZaraCustomizeFrameLink.h"
#include "ZaraToolbarMessages.h"

#include <utility>
#include <vector>

namespace customize_sheet_help_test {

namespace {

// The Open item that MakeMenu makes and the button that SetUp puts on the bar share this id.
const UINT kCmdOpen = 1;
// MakeMenu uses this id nowhere, so a sheet that knows a name for it can only have it from
// FakeWindowsDialog.
const UINT kWindowsDialogCmd = 0xE1F0;

// "&File": Open; "&Window": New Window and Cascade, MFC's window commands.
HMENU MakeMenu()
{
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, kCmdOpen, L"&Open");
    HMENU hWindow = ::CreatePopupMenu();
    ::AppendMenuW(hWindow, MF_STRING, 0xE130, L"&New Window");
    ::AppendMenuW(hWindow, MF_STRING, 0xE132, L"&Cascade");
    // The order of the two popups counts: File is at position 0 and Window at position 1, and the
    // windows dialog test fetches the latter with GetSubMenu(..., 1).
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), L"&Window");
    return hMenu;
}

// A frame with a client window and a dock manager of its own (for its
// floating panes); it records the help requests the sheet sends.
class CHelpFrame : public CFrameWnd, public CZaraDockSite {
public:
    CHelpFrame()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 500, 300), nullptr, 0);
        // The menu is not given to CreateEx but kept in MFC's default menu member, from which the
        // tests read it.
        m_hMenuDefault = MakeMenu();
        m_client.Create(nullptr, L"client", WS_CHILD | WS_VISIBLE, CRect(0, 60, 400, 200), this, 100);
    }
    // The window is destroyed here, while this class is still whole. Left to a base destructor,
    // the messages of the destruction would no longer reach the WindowProc below, and
    // m_dockManager would already be gone.
    ~CHelpFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_hMenuDefault != nullptr)
            ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = nullptr;
    }
    // CFrameWnd's own version deletes the object. This frame is a member of the fixture and not on
    // the heap by itself, so the end of its window must leave it alone.
    void PostNcDestroy() override {}

    // The one dock-site method with a real answer: the floating pane test registers its mini
    // frames with this manager. The overrides below refuse or do nothing, so no bar gets docked
    // through them.
    CZaraDockManager* GetDockManager() override { return &m_dockManager; }
    BOOL AddControlBar(CZaraBaseControlBar*, BOOL) override { return FALSE; }
    BOOL InsertControlBar(CZaraBaseControlBar*, CZaraBaseControlBar*, BOOL) override { return FALSE; }
    void RemoveControlBarFromDockManager(CZaraBaseControlBar*, BOOL, BOOL, BOOL, CZaraBaseControlBar*) override {}
    BOOL IsPointNearDockSite(CPoint, DWORD&, BOOL&) override { return FALSE; }
    CZaraBaseControlBar* ControlBarFromPoint(CPoint, int, bool, CRuntimeClass*) override { return nullptr; }
    void DockControlBar(CZaraBaseControlBar*, UINT, LPCRECT) override {}
    void AdjustDockingLayout(HDWP) override {}

    CWnd m_client;
    CZaraDockManager m_dockManager;
    // (active page index, sheet) of every help request.
    std::vector<std::pair<WPARAM, LPARAM>> m_helpRequests;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_CUSTOMIZEHELP) {
            m_helpRequests.emplace_back(wParam, lParam);
            return 0;
        }
        // Customise mode going on or off is answered with 0 and not recorded, which keeps
        // m_helpRequests to help requests alone.
        if (message == ZARATOOLBAR_CUSTOMIZE)
            return 0;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// The workspace's help for a window with a help-id table, recorded.
class CRecordingWorkspace : public CZaraWorkspace {
public:
    BOOL OnWinHelp(CWnd* /*pWnd*/, const DWORD* pHelpIdTable) override
    {
        ++m_nCalls;
        // Only the pointer is kept, not a copy of the table, so a test has to read it while the
        // sheet that passed it is still open.
        m_pTable = pHelpIdTable;
        return TRUE;
    }
    int m_nCalls = 0;
    const DWORD* m_pTable = nullptr;
};

// Filled by RecordWinHelp. It is a global because the hook is a plain function pointer with no
// argument for an object, and so it outlives a test: SetUp empties it.
std::vector<std::pair<DWORD_PTR, UINT>> s_winHelpCalls;

void RecordWinHelp(DWORD_PTR dwContextId, UINT nCmd)
{
    s_winHelpCalls.emplace_back(dwContextId, nCmd);
}

// Gives each test a new frame with one toolbar. The help hook and the customise mode are static
// and shared by all sheets and bars, so SetUp sets them and TearDown puts them back.
class CustomizeSheetHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraToolBar::m_bCustomizeMode = FALSE;
        ASSERT_TRUE(m_bar.CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                   0xE800));
        m_bar.InsertButton(new CZaraToolbarButton(kCmdOpen, -1, L"Open"));
        m_savedWinHelp = CZaraToolbarCustomize::s_pfnWinHelp;
        CZaraToolbarCustomize::s_pfnWinHelp = &RecordWinHelp;
        s_winHelpCalls.clear();
    }
    void TearDown() override
    {
        // A test may end with its sheet open, on purpose or through a failed ASSERT. The sheet
        // goes first, then the pump delivers what its end has posted, and only then does the bar's
        // window go.
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
        m_bar.DestroyWindow();
        CZaraToolBar::m_bCustomizeMode = FALSE;
        CZaraToolbarCustomize::s_pfnWinHelp = m_savedWinHelp;
        // MFC frees the temporary CWnd objects it makes for handles, as GetDlgItem may, in its
        // idle loop. The tests run no such loop, so they are freed here.
        CWnd::DeleteTempMap();
    }
    // A sheet made and opened (it deletes itself when it closes).
    CZaraToolbarCustomize* Open(UINT uiFlags = 0, CZaraToolbarCustomize* pSheet = nullptr)
    {
        // A caller with a sheet class of its own passes the object in. uiFlags is then unused,
        // since that object got its flags when it was constructed.
        if (pSheet == nullptr)
            pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, uiFlags);
        if (!pSheet->Create()) {
            delete pSheet;
            return nullptr;
        }
        test_pump::Pump();
        return pSheet;
    }
    // Turns the child's screen rectangle into the parent's client coordinates, so that it can be
    // compared with GetClientRect and with other children of the same parent.
    static CRect ClientRectOf(CWnd& parent, CWnd& child)
    {
        CRect rect;
        child.GetWindowRect(rect);
        parent.ScreenToClient(rect);
        return rect;
    }
    // Sends the sheet a help request as Windows would for F1, with only the context type and the
    // control id filled in and the other fields zero, and returns the sheet's answer.
    static BOOL SendHelp(CWnd& sheet, int iContextType, int iCtrlId)
    {
        HELPINFO info = {};
        info.cbSize = sizeof(info);
        info.iContextType = iContextType;
        info.iCtrlId = iCtrlId;
        return static_cast<BOOL>(sheet.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
    }

    CHelpFrame m_frame;
    CZaraToolBar m_bar;
    void (*m_savedWinHelp)(DWORD_PTR, UINT) = nullptr;
};

TEST_F(CustomizeSheetHelpTest, CloseSitsInsideTheSheetAtTheBottomRightAndHelpShowsItsPictureAtTheBottomLeft)
{
    const int nSavedBits = g_globalData.m_nBitsPerPixel;
    // The high-colour picture and, on a display of few colours, the bitmap.
    for (int nBits : {32, 8}) {
        SCOPED_TRACE(nBits);
        g_globalData.m_nBitsPerPixel = nBits;
        CZaraToolbarCustomize* pSheet = Open();
        // The colour depth is changed only while the sheet opens, and put back before the ASSERT,
        // so that a sheet that fails to open leaves no false depth to the tests after it.
        g_globalData.m_nBitsPerPixel = nSavedBits;
        ASSERT_NE(nullptr, pSheet);
        CRect rectClient;
        pSheet->GetClientRect(rectClient);

        CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
        ASSERT_NE(nullptr, pClose);
        EXPECT_TRUE(pClose->IsWindowVisible());
        const CRect rectClose = ClientRectOf(*pSheet, *pClose);
        // Both buttons keep 8 pixels from their side: in a client area 400 wide, Close would end
        // at 392 and Help start at 8.
        EXPECT_EQ(rectClient.right - 8, rectClose.right);
        EXPECT_LE(rectClose.bottom, rectClient.bottom) << "inside the sheet";
        CRect rectTab = ClientRectOf(*pSheet, *pSheet->GetTabControl());
        EXPECT_GE(rectClose.top, rectTab.bottom) << "below the pages";
        EXPECT_NE(0u, pClose->GetStyle() & BS_DEFPUSHBUTTON);
        for (UINT nId : {static_cast<UINT>(IDOK), static_cast<UINT>(ID_APPLY_NOW)}) {
            CWnd* pOther = pSheet->GetDlgItem(nId);
            // A button that does not exist passes as well as one that is hidden.
            EXPECT_TRUE(pOther == nullptr || !pOther->IsWindowVisible()) << "only Close and Help show " << nId;
        }

        // FromHandlePermanent finds only objects attached to their window by the program, never a
        // temporary wrapper, so a plain dialog button would give null here.
        auto* pHelp = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(pSheet->GetDlgItem(IDHELP)->GetSafeHwnd()));
        ASSERT_NE(nullptr, pHelp) << "a library button";
        EXPECT_TRUE(pHelp->IsWindowVisible());
        EXPECT_TRUE(pHelp->IsWindowEnabled());
        CString strText;
        pHelp->GetWindowText(strText);
        EXPECT_TRUE(strText.IsEmpty());
        const CRect rectHelp = ClientRectOf(*pSheet, *pHelp);
        EXPECT_EQ(rectClient.left + 8, rectHelp.left);
        EXPECT_EQ(rectClose.top, rectHelp.top);
        EXPECT_LE(rectHelp.bottom, rectClient.bottom) << "inside the sheet";
        EXPECT_GE(pHelp->GetImageSize().cx, 16);
        // The picture: a blue disc with a white question mark.
        DibCanvas canvas(rectHelp.Width(), rectHelp.Height(), RGB(0, 255, 0));
        pHelp->OnDrawImage(&canvas.DC(), CRect(0, 0, rectHelp.Width(), rectHelp.Height()), 0);
        int nBlue = 0, nWhite = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                // Each comparison adds 0 or 1. The green ground of the canvas counts for neither
                // colour, nor does a pixel blended at an edge.
                nBlue += canvas.Pixel(x, y) == RGB(40, 100, 190);
                nWhite += canvas.Pixel(x, y) == RGB(255, 255, 255);
            }
        }
        EXPECT_GT(nBlue, 60);
        EXPECT_GT(nWhite, 10);
        pSheet->DestroyWindow();
        test_pump::Pump();
    }

    // Without help the button is hidden and disabled.
    CZaraToolbarCustomize* pSheet = Open(CZaraToolbarCustomize::kNoHelp);
    // This third sheet stays open at the end of the test; TearDown closes it.
    ASSERT_NE(nullptr, pSheet);
    CWnd* pHelp = pSheet->GetDlgItem(IDHELP);
    ASSERT_NE(nullptr, pHelp);
    EXPECT_FALSE(pHelp->IsWindowVisible());
    EXPECT_FALSE(pHelp->IsWindowEnabled());
}

TEST_F(CustomizeSheetHelpTest, HelpGoesToTheFrameAndWithContextHelpAControlGetsItsPopup)
{
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(0u, pSheet->GetExStyle() & WS_EX_CONTEXTHELP);
    // A new sheet starts on page 0, so a recorded 1 shows that the active page is what the frame
    // is told.
    pSheet->SetActivePage(1);
    pSheet->SendMessage(WM_COMMAND, IDHELP);
    // Although a control is named, the request goes to the frame with the page index, just as from
    // the Help button before it: without context help the control's id plays no part.
    EXPECT_TRUE(SendHelp(*pSheet, HELPINFO_WINDOW, 16611));
    const LPARAM lSheet = reinterpret_cast<LPARAM>(pSheet);
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{1, lSheet}, {1, lSheet}}), m_frame.m_helpRequests);
    EXPECT_TRUE(s_winHelpCalls.empty());
    // The workspace is handed to nobody. Constructing it is enough for the sheet to find it, as
    // the count of 1 further down shows.
    CRecordingWorkspace workspace;
    pSheet->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pSheet->GetSafeHwnd()), MAKELPARAM(10, 10));
    EXPECT_EQ(0, workspace.m_nCalls) << "no context help";
    pSheet->DestroyWindow();
    test_pump::Pump();
    m_frame.m_helpRequests.clear();

    pSheet = Open(CZaraToolbarCustomize::kContextHelp);
    ASSERT_NE(nullptr, pSheet);
    EXPECT_NE(0u, pSheet->GetExStyle() & WS_EX_CONTEXTHELP);
    EXPECT_TRUE(SendHelp(*pSheet, HELPINFO_WINDOW, 16602));
    // The control's id is moved up by 0x41000, which is 266240: 16602 becomes 282842.
    EXPECT_EQ((std::vector<std::pair<DWORD_PTR, UINT>>{{16602 + 0x41000, HELP_CONTEXTPOPUP}}), s_winHelpCalls);
    EXPECT_TRUE(m_frame.m_helpRequests.empty());
    // Help on a menu item is help on the page.
    EXPECT_TRUE(SendHelp(*pSheet, HELPINFO_MENUITEM, 16602));
    // The id is the same as before but the context type is not, and that alone turns the popup
    // into a request to the frame.
    EXPECT_EQ(1u, m_frame.m_helpRequests.size());

    // A right click asks the workspace with the help-id table: every page
    // control with its id moved into the help range, ended by 0.
    pSheet->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pSheet->GetSafeHwnd()), MAKELPARAM(10, 10));
    ASSERT_EQ(1, workspace.m_nCalls);
    ASSERT_NE(nullptr, workspace.m_pTable);
    std::vector<DWORD> expected;
    // Both ends of a range are included, which gives 3 + 7 + 6 + 4 + 1 + 7 + 7 = 35 ids. The
    // comparison is exact, so the order of the ranges counts, and 16601 has to come twice.
    const std::pair<DWORD, DWORD> ranges[] = {{16601, 16603}, {16611, 16617}, {16621, 16626}, {16631, 16634},
                                              {16601, 16601}, {16641, 16647}, {16651, 16657}};
    for (const auto& range : ranges) {
        for (DWORD dwId = range.first; dwId <= range.second; ++dwId) {
            expected.push_back(dwId);
            expected.push_back(dwId + 0x41000);
        }
    }
    expected.push_back(0);
    std::vector<DWORD> table;
    // Takes as many values as are expected: 35 pairs of control id and help id and the closing 0,
    // 71 in all.
    for (const DWORD* p = workspace.m_pTable; table.size() < expected.size(); ++p)
        table.push_back(*p);
    EXPECT_EQ(expected, table);
}

// The fake frames library: the frame of the test has a windows dialog and
// may keep a command for itself.
CFrameWnd* s_pMDIFrame = nullptr;
BOOL s_bWindowsDialog = TRUE;
// 0 means that the frame keeps no command.
UINT s_uiReservedCmd = 0;

UINT FakeReservedCommand(CFrameWnd* pFrame)
{
    return pFrame == s_pMDIFrame ? s_uiReservedCmd : 0;
}

// Writes the id and the text only when it answers TRUE. A plain CFrameWnd serves as the MDI frame,
// because the fake knows its frame by the pointer alone.
BOOL FakeWindowsDialog(CFrameWnd* pFrame, UINT& uiCmd, CString& strText)
{
    if (pFrame != s_pMDIFrame || !s_bWindowsDialog)
        return FALSE;
    uiCmd = kWindowsDialogCmd;
    strText = L"&Windows...";
    return TRUE;
}

TEST_F(CustomizeSheetHelpTest, AWindowMenuOfAnMdiFrameListsTheWindowsDialogAndTheFramesOwnCommandIsNotListed)
{
    zara::CustomizeFrameLink link;
    link.pfnWindowsDialog = &FakeWindowsDialog;
    zara::SetCustomizeFrameLink(link);
    s_pMDIFrame = &m_frame;
    CMenu windowMenu;
    windowMenu.Attach(::GetSubMenu(m_frame.m_hMenuDefault, 1));
    struct Case {
        BOOL bDialog;
        BOOL bListSubMenus;
        LPCTSTR lpszCategory;
        bool bListed;
    };
    const Case cases[] = {
        {TRUE, TRUE, L"Window", true},
        {FALSE, TRUE, L"Window", false},  // the frame has no windows dialog
        {TRUE, FALSE, L"Window", false},  // sub-menus are not listed
        {TRUE, TRUE, nullptr, false},     // no category
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bDialog << c.bListSubMenus << (c.lpszCategory != nullptr));
        s_bWindowsDialog = c.bDialog;
        // With FALSE the list is left to the AddMenuCommands call below; the sheets later in this
        // test, made with TRUE, know the menu's commands without it. The sheet gets no window and
        // so may live on the stack.
        CZaraToolbarCustomize sheet(&m_frame, FALSE);
        sheet.AddMenuCommands(&windowMenu, c.bListSubMenus, c.lpszCategory);
        // The menu's own commands get their names in all four cases, even with no category; only
        // the windows dialog depends on the case.
        EXPECT_STREQ(L"Cascade", sheet.GetCommandName(0xE132));
        if (c.bListed) {
            // The fake gave the text as "&Windows..."; the name is kept without the ampersand.
            EXPECT_STREQ(L"Windows...", sheet.GetCommandName(kWindowsDialogCmd));
            const CObList* pWindow = sheet.GetCategoryButtons(L"Window");
            ASSERT_NE(nullptr, pWindow);
            auto* pLast = static_cast<CZaraToolbarButton*>(pWindow->GetTail());
            EXPECT_EQ(kWindowsDialogCmd, pLast->m_nID) << "after the window commands";
        } else {
            EXPECT_EQ(nullptr, sheet.GetCommandName(kWindowsDialogCmd));
        }
    }
    // The destructor of CMenu destroys the menu it holds, but this popup is still part of the
    // frame's menu.
    windowMenu.Detach();
    s_bWindowsDialog = FALSE;

    // The command the frame keeps is never listed.
    link.pfnReservedCommand = &FakeReservedCommand;
    zara::SetCustomizeFrameLink(link);
    // The id of Cascade in MakeMenu. Its neighbour New Window must stay listed, which shows that
    // one command is left out and not the whole menu.
    s_uiReservedCmd = 0xE132;
    {
        CZaraToolbarCustomize sheet(&m_frame, TRUE);
        EXPECT_STREQ(L"New Window", sheet.GetCommandName(0xE130));
        EXPECT_EQ(nullptr, sheet.GetCommandName(0xE132));
        EXPECT_STREQ(L"Open", sheet.GetCommandName(kCmdOpen));
    }
    s_uiReservedCmd = 0;
    // A new sheet is needed to see the change, and Cascade is back in it now that nothing is
    // reserved.
    CZaraToolbarCustomize sheet(&m_frame, TRUE);
    EXPECT_STREQ(L"Cascade", sheet.GetCommandName(0xE132));
    // The frame link stays set after the test. With no frame, no reserved command and no dialog,
    // both fakes answer 0 or FALSE whatever they are asked.
    s_pMDIFrame = nullptr;
}

// Plays an application that checks its tools: it refuses them until m_bValid is set, and counts
// how often it is asked.
class CToolsCheckSheet : public CZaraToolbarCustomize {
public:
    using CZaraToolbarCustomize::CZaraToolbarCustomize;
    BOOL CheckToolsValidity(const CObList& /*lstTools*/) override
    {
        ++m_nChecks;
        return m_bValid;
    }
    BOOL m_bValid = FALSE;
    int m_nChecks = 0;
};

TEST_F(CustomizeSheetHelpTest, CloseWhileTheToolsAreInvalidKeepsTheSheetOpenOnTheToolsPage)
{
    // Must exist before the sheet is made, as the sheet has a tools page only when there is a
    // manager of user tools.
    CZaraUserToolsManager manager(33000, 33001, 33002);
    auto* pSheet = static_cast<CToolsCheckSheet*>(Open(0, new CToolsCheckSheet(&m_frame, TRUE, 0)));
    ASSERT_NE(nullptr, pSheet);
    ASSERT_NE(nullptr, pSheet->GetToolsPage());
    // The sheet does not start on the tools page, so finding that page active later proves that
    // the refused close switched to it.
    ASSERT_EQ(0, pSheet->GetActiveIndex());
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    test_pump::Pump();
    ASSERT_EQ(pSheet, g_pCustomizeSheet) << "still open";
    EXPECT_EQ(1, pSheet->m_nChecks);
    EXPECT_EQ(pSheet->GetToolsPage(), pSheet->GetActivePage());
    EXPECT_TRUE(CZaraToolBar::m_bCustomizeMode);

    pSheet->m_bValid = TRUE;
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    test_pump::Pump();
    // The sheet has deleted itself by now, so pSheet must not be used; only the global pointer and
    // the static mode are looked at.
    EXPECT_EQ(nullptr, g_pCustomizeSheet);
    EXPECT_FALSE(CZaraToolBar::m_bCustomizeMode);
}

// A mini frame on the test's stack: its window's end leaves the object alone.
class CStackMiniFrame : public CZaraMiniFrameWnd {
public:
    CStackMiniFrame() { m_bKeepObjectOnDestroy = true; }
};

TEST_F(CustomizeSheetHelpTest, FloatingPanesAreDisabledWhileTheSheetIsOpenAndFloatingToolbarsAreNot)
{
    CStackMiniFrame paneFrame;
    CStackMiniFrame barFrame;
    CZaraControlBar pane;
    CZaraToolBar floatingBar;
    ASSERT_TRUE(paneFrame.Create(L"pane", WS_POPUP | WS_CAPTION, CRect(600, 0, 800, 200), &m_frame));
    ASSERT_TRUE(barFrame.Create(L"bar", WS_POPUP | WS_CAPTION, CRect(600, 300, 800, 360), &m_frame));
    ASSERT_TRUE(pane.CreateEx(0, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 150), &paneFrame, 201,
                              DARO_CBRS_FLOAT));
    ASSERT_TRUE(floatingBar.Create(&barFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 202));
    paneFrame.AddControlBar(&pane);
    barFrame.AddControlBar(&floatingBar);
    ASSERT_EQ(&pane, paneFrame.GetControlBar());
    ASSERT_EQ(&floatingBar, barFrame.GetControlBar());
    // The sheet is told of neither mini frame; it can reach them through the dock manager that
    // m_frame returns.
    m_frame.m_dockManager.AddMiniFrame(&paneFrame);
    m_frame.m_dockManager.AddMiniFrame(&barFrame);

    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    EXPECT_FALSE(paneFrame.IsWindowEnabled());
    EXPECT_TRUE(barFrame.IsWindowEnabled());
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    test_pump::Pump();
    EXPECT_TRUE(paneFrame.IsWindowEnabled());
    EXPECT_TRUE(barFrame.IsWindowEnabled());

    // The manager belongs to the fixture's frame and outlives these locals, so they are taken out
    // of it first. Then each bar's window goes before the mini frame that is its parent.
    m_frame.m_dockManager.RemoveMiniFrame(&paneFrame);
    m_frame.m_dockManager.RemoveMiniFrame(&barFrame);
    floatingBar.DestroyWindow();
    pane.DestroyWindow();
    barFrame.DestroyWindow();
    paneFrame.DestroyWindow();
}

// The image editor, once it is up, gets the button the test chose.
UINT s_uiEditorAnswer = IDOK;

// Runs every 50 ms inside the editor's own message loop and finds the dialog by its title. While
// there is none it leaves the timer running; once there is, it stops the timer and posts the
// button's command, which the dialog handles after this call has returned.
void CALLBACK AnswerImageEditor(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDialog = ::FindWindowW(nullptr, L"Edit Button Image");
    if (hDialog == nullptr)
        return;
    ::KillTimer(nullptr, idEvent);
    ::PostMessageW(hDialog, WM_COMMAND, s_uiEditorAnswer, 0);
}

TEST_F(CustomizeSheetHelpTest, EditImageRunsTheImageEditorAndAnswersWhetherItEndedWithOk)
{
    CZaraToolbarCustomize sheet(&m_frame, FALSE);
    CBitmap bitmap;
    {
        // The inner block gives the frame's device context back before the editor runs.
        CClientDC dc(&m_frame);
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 16, 15));
    }
    for (UINT uiAnswer : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        s_uiEditorAnswer = uiAnswer;
        // Set before the call, since EditImage returns only when the dialog has ended. It is
        // killed again afterwards in case the editor never came up to stop it.
        const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 50, &AnswerImageEditor);
        EXPECT_EQ(uiAnswer == IDOK, sheet.EditImage(&bitmap, &m_frame, -1) != FALSE) << uiAnswer;
        ::KillTimer(nullptr, idTimer);
    }
}

}  // namespace

}  // namespace customize_sheet_help_test
