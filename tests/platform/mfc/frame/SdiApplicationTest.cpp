// A single-document program started as its InitInstance starts it: the
// template makes document, frame and view; commands route view -> document
// -> frame -> application; idle updates keep the title and menus.
#include "FrameTestApp.h"
#include "ScopedRestore.h"
#include <shlobj.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Starts a real single-document program inside the test process and checks its frame, view and
// document through window messages. The fixture starts theApp, pumps messages so that posted and
// idle work gets done, and takes the live objects from the main window; its clean-up closes that
// window again. Message boxes go to a hook that writes their text to this log, reached through
// g_pBoxLog, and returns the answer the test has chosen. The drop tests send file names to the
// same frame, while the command line tests need no window at all.
struct MessageBoxLog {
    std::vector<std::wstring> texts;
    int answer = IDNO;
};
// The hook is a plain function without a context argument, so it finds the running test's log
// here. The pointer is null outside a fixture's SetUp and TearDown.
MessageBoxLog* g_pBoxLog = nullptr;

int CALLBACK RecordBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    // A box raised while no fixture is active is answered with IDOK and not recorded.
    if (!g_pBoxLog)
        return IDOK;
    // Building a std::wstring from a null pointer is undefined, so a null text is logged as an
    // empty one.
    g_pBoxLog->texts.push_back(lpszText ? lpszText : L"");
    return g_pBoxLog->answer;
}

std::wstring WindowText(HWND hWnd)
{
    // GetWindowTextW keeps one place for the closing zero, so a text longer than 255 characters
    // comes back cut. The titles compared here are far shorter.
    wchar_t sz[256] = L"";
    ::GetWindowTextW(hWnd, sz, 256);
    return sz;
}

class SdiApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hook and log are in place before the program starts, so that a box raised during
        // start-up is recorded too and does not stop the run.
        m_pfnOldHook = AfxSetMessageBoxHook(&RecordBox);
        g_pBoxLog = &m_boxes;
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs; it must therefore
        // cope with a program that started only in part.
        ASSERT_TRUE(theApp.StartDocument());
        PumpMessages();
        // dynamic_cast gives null both for a missing window and for one of another class, so the
        // check below covers the two cases.
        m_pFrame = dynamic_cast<CTestFrame*>(theApp.m_pMainWnd);
        ASSERT_NE(m_pFrame, nullptr);
        m_pView = dynamic_cast<CTestView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = dynamic_cast<CTestDoc*>(m_pView->GetDocument());
        ASSERT_NE(m_pDoc, nullptr);
    }

    void TearDown() override
    {
        // Null when the test has closed the frame itself or start-up never made one.
        if (theApp.m_pMainWnd) {
            m_boxes.answer = IDNO;  // discard whatever a test left modified
            theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        }
        // Pumped while the hook and the log are still there, because work left over from closing
        // may yet raise a box.
        PumpMessages();
        g_pBoxLog = nullptr;
        AfxSetMessageBoxHook(m_pfnOldHook);
    }

    // Sent, not posted, so the handler has run when the call returns. A zero high word and a zero
    // lParam are how Windows reports a choice from a menu.
    LRESULT Command(UINT nID) { return m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

    MessageBoxLog m_boxes;
    AFX_MESSAGEBOX_HOOK m_pfnOldHook = nullptr;
    // These three pointers are borrowed. They are valid only while the frame is open, so a test
    // that closes it must not use them afterwards.
    CTestFrame* m_pFrame = nullptr;
    CTestView* m_pView = nullptr;
    CTestDoc* m_pDoc = nullptr;
};

TEST_F(SdiApplicationTest, StartUpMakesFrameViewAndDocumentOfTheTemplate)
{
    EXPECT_EQ(m_pDoc->GetDocTemplate(), theApp.m_pTemplate);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pView->GetParent(), m_pFrame);
    // Exactly 1, so a view that is initialised twice fails as well as one that is never
    // initialised.
    EXPECT_EQ(m_pView->m_nInitialUpdate, 1);
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_EQ(m_pDoc->GetTitle(), CString(L"Untitled"));
    // The frame's resource gave its menu and accelerators.
    EXPECT_NE(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pFrame->m_hMenuDefault);
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
    // The view fills the client area.
    CRect rcClient, rcView;
    m_pFrame->GetClientRect(&rcClient);
    // GetWindowRect answers in screen coordinates, while a client rectangle starts at 0,0; the
    // view's rectangle is moved into the frame's client area before the two are compared.
    m_pView->GetWindowRect(&rcView);
    m_pFrame->ScreenToClient(&rcView);
    EXPECT_EQ(rcView, rcClient);
}

TEST_F(SdiApplicationTest, FileNewAgainReusesTheOneDocumentAndFrame)
{
    // The pointers taken in SetUp must still be the current ones after this call. The document is
    // unmodified, so nothing asks to save it.
    theApp.OnFileNew();
    PumpMessages();
    EXPECT_EQ(theApp.m_pMainWnd, m_pFrame);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(m_pView->GetDocument(), m_pDoc);
}

TEST_F(SdiApplicationTest, CommandsRouteViewThenDocumentThenFrameThenApplication)
{
    Command(ID_TEST_VIEWCMD);
    Command(ID_TEST_DOCCMD);
    Command(ID_TEST_FRAMECMD);
    Command(ID_TEST_APPCMD);
    EXPECT_EQ(m_pView->m_nViewCmd, 1);
    EXPECT_EQ(m_pDoc->m_nDocCmd, 1);
    EXPECT_EQ(m_pFrame->m_nFrameCmd, 1);
    EXPECT_EQ(theApp.m_nAppCmd, 1);
    // A command both handle goes to the view only.
    Command(ID_TEST_SHARED);
    EXPECT_EQ(m_pView->m_nShared, 1);
    EXPECT_EQ(m_pDoc->m_nShared, 0);
}

TEST_F(SdiApplicationTest, MenuUpdateDisablesCommandsWithoutHandler)
{
    HMENU hPopup = ::GetSubMenu(::GetMenu(m_pFrame->m_hWnd), 0);
    ASSERT_NE(hPopup, nullptr);
    // Disabled first, so the update must enable what has a handler.
    ::EnableMenuItem(hPopup, ID_TEST_DOCCMD, MF_BYCOMMAND | MF_GRAYED);
    // Windows sends this message just before a popup opens, and the frame answers by updating the
    // items. FALSE in the high word says that it is not the window menu, whose items the frame
    // leaves alone.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(0, FALSE));
    // The state is a set of flags, so only the grayed bit is tested. For an item that does not
    // exist the call returns (UINT)-1, which has that bit set; the EXPECT_FALSE lines therefore
    // also prove that their items exist.
    EXPECT_TRUE(::GetMenuState(hPopup, ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hPopup, ID_TEST_DOCCMD, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hPopup, ID_TEST_VIEWCMD, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hPopup, ID_TEST_FRAMECMD, MF_BYCOMMAND) & MF_GRAYED);
    // Without automatic enabling the item keeps its state.
    ::EnableMenuItem(hPopup, ID_TEST_NOHANDLER, MF_BYCOMMAND | MF_ENABLED);
    // With this switch off, a missing handler no longer disables an item, so the item enabled by
    // hand above must survive a second update.
    m_pFrame->m_bAutoMenuEnable = FALSE;
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(::GetMenuState(hPopup, ID_TEST_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(SdiApplicationTest, TitleIsUpdatedOnceAndATitleSetByTheProgramStays)
{
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"Untitled - Frame Test");
    // Start-up has already set the title, so the count restarts here and covers only what idle
    // time does from now on.
    m_pFrame->m_nSetText = 0;
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nSetText, 0) << "idle time must not rewrite an unchanged title";

    // Only the document's title changes here; the frame's caption follows when the next pump
    // reaches idle time. One change must cost exactly one write.
    m_pDoc->SetTitle(L"Report");
    PumpMessages();
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"Report - Frame Test");
    EXPECT_EQ(m_pFrame->m_nSetText, 1);

    m_pFrame->SetWindowText(L"Set by the program");
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"Set by the program");
    // Nor does activating the view again bring the document's title back.
    m_pFrame->SetActiveView(nullptr);
    // The view was deactivated first because setting a view that is already active changes nothing
    // and would prove nothing.
    m_pFrame->SetActiveView(m_pView);
    PumpMessages();
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"Set by the program");
}

TEST_F(SdiApplicationTest, TitleWithoutPrefixStyleNamesTheApplicationFirst)
{
    // FWS_PREFIXTITLE puts the document's name first. Without it "Untitled - Frame Test" becomes
    // "Frame Test - Untitled".
    m_pFrame->ModifyStyle(FWS_PREFIXTITLE, 0);
    // Called directly, so the result does not depend on idle time noticing a change.
    m_pFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"Frame Test - Untitled");
    // Without FWS_ADDTOTITLE the frame leaves its caption alone, so even a forced update keeps the
    // program's text.
    m_pFrame->ModifyStyle(FWS_ADDTOTITLE, 0);
    m_pFrame->SetWindowText(L"kept");
    m_pFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(WindowText(m_pFrame->m_hWnd), L"kept");
}

TEST_F(SdiApplicationTest, AcceleratorsOfTheFrameResourceFire)
{
    // Posted, because accelerators are translated in the message loop, which a sent message goes
    // round. In the lParam the low word is the repeat count 1 and the next byte the key's scan
    // code.
    m_pView->PostMessage(WM_KEYDOWN, VK_F5, 0x003F0001);
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nAccel, 1);
    // A key that is not in the table runs nothing.
    m_pView->PostMessage(WM_KEYDOWN, VK_F7, 0x00410001);
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nAccel, 1);
    // Without a table no accelerator fires.
    HACCEL hAccel = m_pFrame->m_hAccelTable;
    m_pFrame->m_hAccelTable = nullptr;
    m_pView->PostMessage(WM_KEYDOWN, VK_F5, 0x003F0001);
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nAccel, 1);
    // The frame gets its own table back, so it closes in TearDown in the state in which it was
    // started.
    m_pFrame->m_hAccelTable = hAccel;
}

TEST_F(SdiApplicationTest, AcceleratorOfADisabledCommandRunsNothing)
{
    // F6 runs the frame command only while its update handler enables it.
    m_pFrame->m_bDisableFrameCmd = TRUE;
    m_pView->PostMessage(WM_KEYDOWN, VK_F6, 0x00400001);
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nFrameCmd, 0);
    // The same key now works, which shows that the zero above came from the disabled state and not
    // from a missing table entry.
    m_pFrame->m_bDisableFrameCmd = FALSE;
    m_pView->PostMessage(WM_KEYDOWN, VK_F6, 0x00400001);
    PumpMessages();
    EXPECT_EQ(m_pFrame->m_nFrameCmd, 1);
}

// Takes the place of a status bar pane. There is no menu item or control behind it, so the answer
// is recorded instead of being shown.
class CTestStatusBarCmdUI : public CCmdUI {
public:
    // Stays at -1 until a handler calls Enable, which tells "not asked" from "disabled".
    int m_nEnabled = -1;
    void Enable(BOOL bOn) override
    {
        m_nEnabled = bOn ? 1 : 0;
        m_bEnableChanged = TRUE;
    }
};

// The low bit of a key state is the toggle, so 1 means that Caps Lock is on without being held
// down. Any other key reads as off and up.
SHORT WINAPI CapsOnKeyState(int nVirtKey) { return nVirtKey == VK_CAPITAL ? 1 : 0; }

TEST_F(SdiApplicationTest, MessageBarShowsMenuPromptsAndTheIdleMessage)
{
    CWnd bar;
    // The id matters here, not the window class: the frame finds its message bar as the child with
    // AFX_IDW_STATUS_BAR, and a STATIC control shows the prompt as its window text.
    ASSERT_TRUE(bar.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20),
                             m_pFrame, AFX_IDW_STATUS_BAR));
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_DOCCMD, MF_STRING), 0);
    EXPECT_EQ(WindowText(bar.m_hWnd), L"Runs the document command");
    // Closing the menu goes back to the idle prompt.
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    // Flags of 0xFFFF together with a null menu handle are how Windows says that a menu was
    // closed, so the 0 is not taken for a command id.
    EXPECT_EQ(WindowText(bar.m_hWnd), L"Ready");
    // The message string message itself, with an id and with a text.
    m_pFrame->SendMessage(WM_SETMESSAGESTRING, ID_TEST_VIEWCMD);
    EXPECT_EQ(WindowText(bar.m_hWnd), L"Runs the view command");
    m_pFrame->SetMessageText(L"Plain text");
    EXPECT_EQ(WindowText(bar.m_hWnd), L"Plain text");
    // Destroyed by hand, before the local CWnd object goes out of scope with its window still
    // attached.
    bar.DestroyWindow();
}

TEST_F(SdiApplicationTest, KeyIndicatorsAreEnabledWhileTheLockIsOn)
{
    // Replacing the key reader makes the result independent of the real keyboard. The pointer is
    // static and outlives this frame, so it must be put back at the end or later tests would see
    // Caps Lock on.
    CFrameWnd::PFN_GETKEYSTATE pfnOld = CFrameWnd::s_pfnGetKeyState;
    CFrameWnd::s_pfnGetKeyState = &CapsOnKeyState;
    struct Case {
        UINT nID;
        int nExpected;
    } cases[] = {{ID_INDICATOR_CAPS, 1}, {ID_INDICATOR_NUM, 0}, {ID_INDICATOR_SCRL, 0}};
    for (const Case& c : cases) {
        CTestStatusBarCmdUI state;
        state.m_nID = c.nID;
        // FALSE keeps DoUpdate from disabling an id without a handler. An indicator the frame does
        // not handle would stay at -1 and fail both expected values.
        state.DoUpdate(m_pFrame, FALSE);
        EXPECT_EQ(state.m_nEnabled, c.nExpected) << c.nID;
    }
    CFrameWnd::s_pfnGetKeyState = pfnOld;
}

TEST_F(SdiApplicationTest, CloseAsksToSaveAModifiedDocumentAndCancelKeepsItOpen)
{
    m_pDoc->SetModifiedFlag(TRUE);
    m_boxes.answer = IDCANCEL;
    m_pFrame->SendMessage(WM_CLOSE);
    // An ASSERT, since the next line reads the first element.
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_EQ(m_boxes.texts[0], L"Save changes to Untitled?");
    EXPECT_EQ(theApp.m_pMainWnd, m_pFrame);
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd));

    m_boxes.answer = IDNO;
    // The handle is copied first because the frame object goes with its window. IsWindow accepts a
    // handle that is no longer valid, but m_pFrame must not be read after this close.
    HWND hFrame = m_pFrame->m_hWnd;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
}

TEST_F(SdiApplicationTest, UnmodifiedDocumentClosesWithoutAQuestion)
{
    HWND hFrame = m_pFrame->m_hWnd;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_boxes.texts.empty());
    EXPECT_FALSE(::IsWindow(hFrame));
}

// ---------------------------------------------------------------------------
// Files dropped on the frame

namespace {

// A name of nLength characters under C:\, each dropped name distinct.
std::wstring NameOfLength(size_t nLength, wchar_t chFill)
{
    std::wstring name = L"C:\\";
    // Prefix and extension take 7 characters: for a length of 20, 20 - 3 - 4 = 13 fill characters
    // are added. nLength must be at least 7, because the unsigned subtraction would wrap below
    // that.
    name.append(nLength - name.size() - 4, chFill);
    return name + L".ard";
}

// The HDROP the shell hands over: a DROPFILES header, then the wide names,
// each ended by a zero, the list ended by one more.
HDROP MakeDrop(const std::vector<std::wstring>& names)
{
    // Starts at 1 for the zero that ends the list. Names of 30, 400 and 40 characters need 1 + 31
    // + 401 + 41 = 474 places.
    size_t cch = 1;
    for (const std::wstring& name : names)
        cch += name.size() + 1;
    // GMEM_ZEROINIT supplies the last zero of the list, which the copying below does not write,
    // and clears the header's other fields.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + cch * sizeof(wchar_t));
    auto* pDrop = static_cast<DROPFILES*>(::GlobalLock(hMem));
    // An offset in bytes from the start of the header; the names follow directly behind it.
    pDrop->pFiles = sizeof(DROPFILES);
    pDrop->fWide = TRUE;
    auto* pText = reinterpret_cast<wchar_t*>(pDrop + 1);
    for (const std::wstring& name : names) {
        memcpy(pText, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        pText += name.size() + 1;
    }
    ::GlobalUnlock(hMem);
    // The block is not freed here: the receiver of WM_DROPFILES ends the drop with DragFinish,
    // which releases it.
    return static_cast<HDROP>(hMem);
}

}  // namespace

// One list serves both as what is dropped and as what must be opened.
struct DropCase {
    std::vector<std::wstring> dropped;
};

class DropFilesTest : public SdiApplicationTest, public ::testing::WithParamInterface<DropCase> {};

// Every dropped file is opened by its whole name: a name cut at a buffer's
// end could name another file.
TEST_P(DropFilesTest, OpensEachDroppedFileByItsWholeName)
{
    std::vector<std::wstring> opened;
    // The log pointer is static while the vector is local. log is declared after opened and is
    // therefore destroyed first, while the vector still exists.
    ScopedValue<std::vector<std::wstring>*> log(CTestDoc::s_pOpenLog, &opened);
    m_pFrame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(GetParam().dropped)));
    // Comparing whole vectors checks number, order and full text at once.
    EXPECT_EQ(opened, GetParam().dropped);
}

// The lengths lie around MAX_PATH, which is 260: a name of 259 just fits such a buffer with its
// zero, one of 260 does not. The last case puts a long name between two short ones, so a size
// taken from the first name would not do for the second.
INSTANTIATE_TEST_SUITE_P(
    Names, DropFilesTest,
    ::testing::Values(DropCase{{NameOfLength(20, L'a')}}, DropCase{{NameOfLength(MAX_PATH - 1, L'b')}},
                      DropCase{{NameOfLength(MAX_PATH, L'c')}}, DropCase{{NameOfLength(300, L'd')}},
                      DropCase{{NameOfLength(2000, L'e')}},
                      DropCase{{NameOfLength(30, L'f'), NameOfLength(400, L'g'), NameOfLength(40, L'h')}}));

// ---------------------------------------------------------------------------
// Command line

struct CommandLineCase {
    const wchar_t* args;
    int nShellCommand;
    const wchar_t* file;
    const wchar_t* printer;
    BOOL bEmbedded;
    BOOL bSplash;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesAsTheShellStartsPrograms)
{
    const CommandLineCase& c = GetParam();
    CCommandLineInfo info;
    AfxParseCommandLine(info, c.args);
    EXPECT_EQ(info.m_nShellCommand, c.nShellCommand);
    // Turned into CString so that texts are compared and not pointers.
    EXPECT_EQ(info.m_strFileName, CString(c.file));
    EXPECT_EQ(info.m_strPrinterName, CString(c.printer));
    EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded);
    EXPECT_EQ(info.m_bShowSplash, c.bSplash);
}

// Quotes keep a path with spaces together and are dropped from the name. Both / and - start a
// switch. After -pt come file and printer; driver and port are given but not checked. Only
// /Embedding turns the splash screen off here.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{L"", CCommandLineInfo::FileNew, L"", L"", FALSE, TRUE},
        CommandLineCase{L"report.nsf", CCommandLineInfo::FileOpen, L"report.nsf", L"", FALSE, TRUE},
        CommandLineCase{L"\"C:\\My Files\\a b.txt\"", CCommandLineInfo::FileOpen,
                        L"C:\\My Files\\a b.txt", L"", FALSE, TRUE},
        CommandLineCase{L"/p a.txt", CCommandLineInfo::FilePrint, L"a.txt", L"", FALSE, TRUE},
        CommandLineCase{L"-pt a.txt Laser drv port", CCommandLineInfo::FilePrintTo, L"a.txt",
                        L"Laser", FALSE, TRUE},
        CommandLineCase{L"/Embedding", CCommandLineInfo::FileNew, L"", L"", TRUE, FALSE},
        CommandLineCase{L"/dde", CCommandLineInfo::FileDDE, L"", L"", FALSE, TRUE},
        CommandLineCase{L"/Unregister", CCommandLineInfo::AppUnregisterCmd, L"", L"", FALSE,
                        TRUE}));

}  // namespace
