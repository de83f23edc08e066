// The edit's browse actions: the file and folder pickers, the search box's
// clearing, the calculator's character filter and the owner's notification.
#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraFolderBrowser.h"
#include "CZaraWorkspace.h"
#include "ControlsTestHost.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ZaraLookControlsTable.h"

#include <vector>

namespace {

// Keeps what the edit tells its parent and still passes each command on, so the host's normal
// handling is unchanged.
class CommandRecorder : public ControlsHostWnd {
public:
    std::vector<int> codes;  // notification codes from the edit, in order
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // In WM_COMMAND the low word of wParam is the control id and the high word the
        // notification code; 42 is the id SetUp gives the edit.
        if (LOWORD(wParam) == 42)
            codes.push_back(HIWORD(wParam));
        return ControlsHostWnd::OnCommand(wParam, lParam);
    }
};

// The using-declaration puts DoBrowse in a public section, so a test can run the button's action
// directly, without a mouse click.
class BrowseEdit : public CZaraEdit {
public:
    using CZaraEdit::DoBrowse;
};

// The fake picker writes nCalls and last; a test sets bAnswer and strAnswer beforehand. SetUp
// assigns a fresh object, so each test starts with an accepting picker that returns an empty path.
struct PickerLog {
    int nCalls = 0;
    ZaraEditFilePick last;
    BOOL bAnswer = TRUE;
    CString strAnswer;
};
PickerLog s_picker;
BOOL FakePickFile(ZaraEditFilePick& pick)
{
    ++s_picker.nCalls;
    // Copied before strResult is written, so last holds the request just as the edit made it.
    s_picker.last = pick;
    // Filled even when the answer is FALSE: a cancelled picker thus offers an empty path, and an
    // edit that took it would lose its text.
    pick.strResult = s_picker.strAnswer;
    return s_picker.bAnswer;
}
int s_nMessageBoxes = 0;
CString s_strMessage;
int FakeMessageBox(CWnd*, LPCTSTR lpszText, UINT)
{
    ++s_nMessageBoxes;
    s_strMessage = lpszText;
    return IDOK;
}

// The picker and message box functions are static members shared by all edits, so SetUp swaps in
// fakes and TearDown has to put the old ones back for later tests.
class EditBrowseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"browse host", WS_POPUP | WS_VISIBLE, 20, 20, 400, 200,
                                  nullptr, nullptr));
        ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                  CRect(10, 10, 250, 34), &host, 42));
        // These globals outlive the fixture object and would otherwise carry counts over from the
        // previous test.
        s_picker = PickerLog();
        s_nMessageBoxes = 0;
        CZaraEdit::s_pfnPickFile = &FakePickFile;
        CZaraEdit::s_pfnMessageBox = &FakeMessageBox;
        // Creating the windows may leave messages in the queue; they are dispatched before the
        // clear so that they cannot show up as a browse's notifications.
        test_pump::DispatchWaiting();
        host.codes.clear();
    }
    void TearDown() override
    {
        CZaraEdit::s_pfnPickFile = m_pfnSavedPick;
        CZaraEdit::s_pfnMessageBox = m_pfnSavedBox;
        // Set to null, not to a saved value: the folder tests count on starting without a folder
        // picker.
        CZaraEdit::s_pfnPickFolder = nullptr;
        edit.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    CString Text()
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    // Sets the text, runs the button's action and leaves in host.codes only the notifications that
    // were posted, not those sent while the text was set or during DoBrowse.
    void Browse(LPCWSTR lpszText)
    {
        edit.SetWindowText(lpszText);
        // Cleared so that a modified flag found after the call comes from the browse and not from
        // the text set here.
        edit.SendMessage(EM_SETMODIFY, FALSE);
        test_pump::DispatchWaiting();
        edit.DoBrowse();
        host.codes.clear();  // the edit's own notifications came during the call; posted ones follow
        test_pump::DispatchWaiting();
    }

    CommandRecorder host;
    BrowseEdit edit;
    // These initializers run when the fixture is constructed, before SetUp installs the fakes, so
    // they hold the real functions.
    BOOL (*m_pfnSavedPick)(ZaraEditFilePick&) = CZaraEdit::s_pfnPickFile;
    int (*m_pfnSavedBox)(CWnd*, LPCTSTR, UINT) = CZaraEdit::s_pfnMessageBox;
};

TEST_F(EditBrowseFixture, FilePickerStartsFromTheTextsFolderAndName)
{
    edit.SetBrowseMode(EBM_FILE);
    edit.m_strInitialFolder = L"C:\\start";
    edit.m_strFilter = L"Databases (*.nsf)|*.nsf||";
    edit.m_strDefaultExt = L"nsf";
    // The Windows folder serves as a path that exists on the machine running the test.
    WCHAR szWindows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(szWindows, MAX_PATH);
    struct Case {
        CString text;
        CString folder;
        CString name;
    };
    // The text is split at its last backslash: "C:\data\names.nsf" gives the folder "C:\data" and
    // the name "names.nsf". With no backslash, or only one at index 0, the whole text is the name
    // and the folder is m_strInitialFolder. An existing folder is passed whole, with an empty
    // name.
    const Case cases[] = {
        {L"", L"C:\\start", L""},
        {szWindows, szWindows, L""},  // an existing folder
        {L"C:\\data\\names.nsf", L"C:\\data", L"names.nsf"},
        {L"\\names.nsf", L"C:\\start", L"\\names.nsf"},  // the only backslash leads
        {L"names.nsf", L"C:\\start", L"names.nsf"},
    };
    s_picker.bAnswer = FALSE;
    for (const Case& c : cases) {
        Browse(c.text);
        EXPECT_STREQ(c.folder, s_picker.last.strInitialFolder) << (LPCTSTR)c.text;
        EXPECT_STREQ(c.name, s_picker.last.strFileName) << (LPCTSTR)c.text;
        EXPECT_STREQ(L"nsf", s_picker.last.strDefaultExt);
        EXPECT_STREQ(edit.m_strFilter, s_picker.last.strFilter);
        EXPECT_EQ((DWORD)(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), s_picker.last.dwFlags);
        EXPECT_EQ(&host, s_picker.last.pParent);
        EXPECT_STREQ(c.text, Text()) << "a cancelled picker changes nothing";
        EXPECT_TRUE(host.codes.empty());
    }
}

TEST_F(EditBrowseFixture, AChosenPathBecomesTheTextAndTheOwnerIsToldOnce)
{
    edit.SetBrowseMode(EBM_FILE);
    s_picker.strAnswer = L"C:\\data\\other.nsf";
    Browse(L"C:\\data\\names.nsf");
    EXPECT_STREQ(L"C:\\data\\other.nsf", Text());
    EXPECT_TRUE(edit.GetModify());
    // A standard edit sends EN_UPDATE before EN_CHANGE. Here the posted pair is expected in the
    // opposite order, once each.
    EXPECT_EQ((std::vector<int>{EN_CHANGE, EN_UPDATE}), host.codes);

    // The same path again: no notification, the modified flag stays clear.
    Browse(L"C:\\data\\other.nsf");
    // strAnswer still names other.nsf, so the picked path equals the text already there.
    EXPECT_FALSE(edit.GetModify());
    EXPECT_TRUE(host.codes.empty());
}

TEST_F(EditBrowseFixture, BadFileNamesAreReportedAndOpenNoPicker)
{
    edit.SetBrowseMode(EBM_FILE);
    for (LPCWSTR lpszText : {L"C:\\data\\*.nsf", L"a?b", L"a<b", L"a>b", L"a|b"}) {
        // Reset for each name, while the picker's call count is not: it has to stay 0 across the
        // whole loop.
        s_nMessageBoxes = 0;
        Browse(lpszText);
        EXPECT_EQ(0, s_picker.nCalls) << lpszText;
        EXPECT_STREQ(lpszText, Text());
        // This edit shows no balloon: the user hears of it in a message box
        // with the name and the title.
        ASSERT_EQ(1, s_nMessageBoxes) << lpszText;
        EXPECT_EQ(0, s_strMessage.Find(lpszText));
        EXPECT_GT(s_strMessage.Find(L"\r\nIncorrect filename."), 0);
    }
}

// What reached the layer's message box.
struct BoxSeen {
    int nCalls = 0;
    HWND hwndOwner = nullptr;
    CString strText;
    CString strCaption;
    UINT nType = 0;
};
BoxSeen s_box;
int CALLBACK RecordBox(HWND hwndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    ++s_box.nCalls;
    s_box.hwndOwner = hwndOwner;
    s_box.strText = lpszText;
    // A null caption would turn into an empty string; the marker keeps a missing caption apart
    // from an empty one.
    s_box.strCaption = lpszCaption != nullptr ? lpszCaption : L"(none)";
    s_box.nType = nType;
    return IDOK;
}
// A system message box that bypassed the layer would wait for a user:
// noted and closed at once.
int s_nSystemBoxes = 0;
LRESULT CALLBACK CloseSystemBoxes(int nCode, WPARAM wParam, LPARAM lParam)
{
    // For this hook code wParam is the window about to be activated.
    if (nCode == HCBT_ACTIVATE) {
        WCHAR szClass[16] = {};
        ::GetClassNameW((HWND)wParam, szClass, 16);
        // "#32770" is the system's window class for dialogs, message boxes included.
        if (wcscmp(szClass, L"#32770") == 0) {
            // The command is posted, not sent, so the box handles it in its own message loop once
            // its activation is over.
            ++s_nSystemBoxes;
            ::PostMessageW((HWND)wParam, WM_COMMAND, IDOK, 0);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Without a balloon a plain edit reports a bad name in its own message box,
// which carries the application's name as its caption.
TEST_F(EditBrowseFixture, ABadNameWithoutABalloonGoesToTheEditsOwnMessageBox)
{
    // For this test the real function replaces the fixture's fake, so the edit's own path to the
    // message box runs until RecordBox catches it.
    const ScopedValue<int (*)(CWnd*, LPCTSTR, UINT)> box(CZaraEdit::s_pfnMessageBox, m_pfnSavedBox);
    s_box = BoxSeen();
    s_nSystemBoxes = 0;
    const AFX_MESSAGEBOX_HOOK pfnOldHook = AfxSetMessageBoxHook(&RecordBox);
    // A failed ASSERT returns from the test at once; scope objects undo the hooks on that way out
    // too, the last one installed first.
    const ScopedRestore restoreHook([pfnOldHook] { AfxSetMessageBoxHook(pfnOldHook); });
    const HHOOK hCbt = ::SetWindowsHookExW(WH_CBT, &CloseSystemBoxes, nullptr, ::GetCurrentThreadId());
    const ScopedRestore unhook([hCbt] { ::UnhookWindowsHookEx(hCbt); });
    CWinApp app(L"UiControlsBadName");
    edit.SetBrowseMode(EBM_FILE);
    Browse(L"a?b");
    EXPECT_EQ(0, s_nSystemBoxes);
    ASSERT_EQ(1, s_box.nCalls);
    EXPECT_EQ(edit.GetSafeHwnd(), s_box.hwndOwner);
    EXPECT_STREQ(L"UiControlsBadName", s_box.strCaption);
    EXPECT_STREQ(L"a?b\r\nIncorrect filename.", s_box.strText);
    EXPECT_EQ((UINT)MB_ICONEXCLAMATION, s_box.nType);
}

TEST_F(EditBrowseFixture, FolderButtonUsesThePickerWhenThereIsOne)
{
    edit.SetBrowseMode(EBM_FOLDER);
    Browse(L"C:\\data");
    EXPECT_STREQ(L"C:\\data", Text()) << "no folder picker: only the focus";
    EXPECT_TRUE(host.codes.empty());

    // The picker says TRUE only for flags of 1, so the new text also proves which flags the edit
    // passed. From "C:\data" it makes "C:\data\sub".
    CZaraEdit::s_pfnPickFolder = [](CWnd*, const CString& strStart, const CString&, UINT nFlags, CString& strResult) -> BOOL {
        strResult = strStart + L"\\sub";
        return nFlags == 1 ? TRUE : FALSE;
    };
    Browse(L"C:\\data");
    EXPECT_STREQ(L"C:\\data\\sub", Text());
    EXPECT_EQ((std::vector<int>{EN_CHANGE, EN_UPDATE}), host.codes);
}

// The shell's picker as the program's folder browser would meet it: it
// answers the Windows folder and notes where it was asked to start.
CString g_strBrowseStart;
PIDLIST_ABSOLUTE FakeShellBrowse(BROWSEINFOW* pInfo)
{
    // The cast relies on the folder browser passing its own address as lParam.
    auto* pBrowser = reinterpret_cast<CZaraFolderBrowser*>(pInfo->lParam);
    g_strBrowseStart = pBrowser->GetInitialFolder();
    WCHAR szWindows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(szWindows, MAX_PATH);
    // The item list is newly allocated and belongs to the caller, as with the shell's own
    // function.
    return ::ILCreateFromPathW(szWindows);
}

TEST_F(EditBrowseFixture, WithoutAPickerTheFolderButtonAsksTheWorkspacesFolderBrowser)
{
    edit.SetBrowseMode(EBM_FOLDER);
    // The edit is handed neither object: it has to find the browser through the workspace by
    // itself.
    CZaraWorkspace workspace;
    CZaraFolderBrowser browser;
    workspace.m_pFolderBrowser = &browser;
    CZaraFolderBrowser::SetBrowseFn(&FakeShellBrowse);
    const ScopedRestore restoreBrowse([] { CZaraFolderBrowser::SetBrowseFn(nullptr); });
    Browse(L"C:\\data");
    WCHAR szWindows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(szWindows, MAX_PATH);
    // The path comes back from the shell's item list, where its letter case may differ from what
    // GetWindowsDirectory reports.
    EXPECT_EQ(0, Text().CompareNoCase(szWindows));
    EXPECT_EQ(CString(L"C:\\data"), g_strBrowseStart);
}

TEST_F(EditBrowseFixture, SearchBoxButtonClearsTheText)
{
    edit.SetSearchBox(TRUE);
    edit.SetWindowText(L"term");
    test_pump::DispatchWaiting();
    edit.DoBrowse();
    EXPECT_STREQ(L"", Text());
    EXPECT_FALSE(edit.IsButtonHot());
}

TEST_F(EditBrowseFixture, CalculatorEditFiltersTypedCharacters)
{
    edit.SetBrowseMode(EBM_CALCULATOR);
    struct Case {
        LPCWSTR text;
        int nSelStart, nSelEnd;
        UINT ch;
        BOOL bAccepted;
    };
    // Point and comma count as one separator: "1,2" refuses a further point. A minus is taken only
    // at position 0 and only if no other minus would remain, so "-12" refuses one unless it is
    // selected. Backspace arrives as a character too and has to pass.
    const Case cases[] = {
        {L"12", 2, 2, L'7', TRUE},
        {L"12", 2, 2, L'.', TRUE},
        {L"1,2", 3, 3, L'.', FALSE},
        {L"1.2", 3, 3, L',', FALSE},
        {L"12", 0, 0, L'-', TRUE},
        {L"12", 1, 1, L'-', FALSE},
        {L"-12", 0, 0, L'-', FALSE},
        {L"-12", 0, 3, L'-', TRUE},  // the whole text is replaced
        {L"12", 2, 2, L'a', FALSE},
        {L"12", 2, 2, VK_BACK, TRUE},
    };
    for (const Case& c : cases) {
        // The text goes first, because setting it resets the selection.
        edit.SetWindowText(c.text);
        edit.SetSel(c.nSelStart, c.nSelEnd);
        EXPECT_EQ(c.bAccepted, edit.AcceptCalculatorChar(c.ch)) << c.text << " " << (char)c.ch;
    }
    // A refused character never reaches the text.
    edit.SetWindowText(L"1.5");
    edit.SetSel(3, 3);
    // TRUE from PreTranslateMessage means the message is used up and not dispatched: the comma is
    // dropped because "1.5" already has a separator, while the 4 goes on to the edit.
    MSG msg = {edit.GetSafeHwnd(), WM_CHAR, L',', 0};
    EXPECT_TRUE(edit.PreTranslateMessage(&msg));
    msg.wParam = L'4';
    EXPECT_FALSE(edit.PreTranslateMessage(&msg));
}

}  // namespace

// A look draws a browse button disabled with its edit: the controls table
// hands the looks the edit as the window it is.
TEST(EditLookTable, TheLooksReachAnEditAsItsWindow)
{
    const auto pfnEditWnd = zara::LookControls().pfnEditWnd;
    ASSERT_NE(nullptr, pfnEditWnd);
    // The edit never gets a window; only the conversion of the pointer is tested.
    CZaraEdit edit;
    EXPECT_EQ(static_cast<CWnd*>(&edit), pfnEditWnd(&edit));
}
