#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CCheckBoxDAROReportCtrl.h"
#include "CDlgNSFFileSearch.h"
#include "CDlgSourcePage.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"
#include "ZaraGridMessages.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace nsf_search_test_unit {

using namespace wizardtest;

namespace {

// The folder the fake browser picks; empty: the user cancels.
std::wstring g_pick;
int g_browses = 0;
std::wstring g_browseTitle;

PIDLIST_ABSOLUTE PickFolder(BROWSEINFOW* info)
{
    ++g_browses;
    g_browseTitle = info && info->lpszTitle ? info->lpszTitle : L"";
    return g_pick.empty() ? nullptr : ::ILCreateFromPathW(g_pick.c_str());
}

// A folder tree under the temporary folder, removed with everything in it.
class TempTree {
public:
    // A tag keeps two trees made in one tick apart.
    explicit TempTree(const std::wstring& tag = L"")
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        root = std::wstring(temp) + L"nsf-search-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(::GetTickCount()) + tag;
        ::CreateDirectoryW(root.c_str(), nullptr);
    }
    // Through the long-path prefix, so over-long entries go too.
    ~TempTree() { Remove(L"\\\\?\\" + root); }
    std::wstring Dir(const std::wstring& relative)
    {
        const std::wstring path = root + L"\\" + relative;
        ::CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }
    std::wstring File(const std::wstring& relative, size_t bytes = 0)
    {
        const std::wstring path = root + L"\\" + relative;
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        std::string data(bytes, 'n');
        DWORD written = 0;
        if (bytes)
            ::WriteFile(h, data.data(), (DWORD)bytes, &written, nullptr);
        ::CloseHandle(h);
        return path;
    }
    // A directory link back to the root; false where the platform makes none.
    bool Loop(const std::wstring& relative)
    {
        const std::wstring path = root + L"\\" + relative;
        if (!::CreateSymbolicLinkW(path.c_str(), root.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
            return false;
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
        ::RemoveDirectoryW(path.c_str());
        ::DeleteFileW(path.c_str());
        return false;
    }
    std::wstring root;

private:
    static void Remove(const std::wstring& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE h = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring path = folder + L"\\" + name;
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                    !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                    Remove(path);
                else if (!::DeleteFileW(path.c_str()))
                    ::RemoveDirectoryW(path.c_str());
            } while (::FindNextFileW(h, &found));
            ::FindClose(h);
        }
        ::RemoveDirectoryW(folder.c_str());
    }
};

// Names of a folder's entries in the order the file system lists them.
std::vector<std::wstring> Listing(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE h = ::FindFirstFileW((folder + L"\\*.*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(h, &found));
    ::FindClose(h);
    return names;
}

// Generous: under a load of 30 and more the walk of 150 files alone can take
// longer than ten seconds, and a wait that ends early proves nothing.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        Pump();
        ::Sleep(1);
    }
    return true;
}

std::wstring CellOf(CZaraGridCtrl& grid, int row, int column)
{
    CZaraGridItem* item = grid.GetRow(row)->GetItem(column);
    const COleVariant& value = item->GetValue();
    return value.vt == VT_BSTR ? std::wstring(value.bstrVal) : L"<not text>";
}

std::vector<std::wstring> Results(const CStringList& list)
{
    std::vector<std::wstring> paths;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        paths.push_back(W(list.GetNext(pos)));
    return paths;
}

// Folders that stand for links here, by path, with the folder each one
// leads to: where the platform makes no directory link, a plain folder is
// given its target's identity (here the target's path). Read on the
// search's worker thread.
std::map<std::wstring, std::wstring> g_linkTargets;

bool LinkedFolderIdentity(LPCWSTR folder, CString& identity)
{
    const auto link = g_linkTargets.find(folder);
    identity = (link != g_linkTargets.end() ? link->second : std::wstring(folder)).c_str();
    return true;
}

class NsfSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pick.clear();
        g_browses = 0;
        m_previousPicker = wizard::SetFolderPicker(&PickFolder);
        ASSERT_TRUE(host.CreateEx(0, L"Static", L"search test host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600),
                                  nullptr, 0));
        ASSERT_TRUE(dialog.Create(IDD_NSF_SEARCH, &host));
        dialog.ShowWindow(SW_SHOWNA);
        Pump();
    }
    void TearDown() override
    {
        if (dialog.GetSafeHwnd())
            dialog.DestroyWindow();
        if (host.GetSafeHwnd())
            host.DestroyWindow();
        wizard::SetFolderPicker(m_previousPicker);
    }

    std::vector<std::wstring> Paths()
    {
        std::vector<std::wstring> paths;
        for (int i = 0; i < dialog.GetGrid().GetRowCount(); ++i)
            paths.push_back(CellOf(dialog.GetGrid(), i, 0));
        return paths;
    }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    void Search(const std::wstring& folder)
    {
        g_pick = folder;
        dialog.OnSearch();
        ASSERT_TRUE(WaitUntil([this] { return !dialog.IsSearching(); }));
    }

    CWnd host;
    CDlgNSFFileSearch dialog;
    wizard::PFN_BROWSE_FOR_FOLDER m_previousPicker = nullptr;
};

}  // namespace

TEST(NsfSearchNames, NsfFileTestAndPathJoin)
{
    struct {
        const wchar_t* path;
        BOOL nsf;
    } files[] = {
        {L"C:\\data\\a.nsf", TRUE},    {L"C:\\data\\b.NSF", TRUE},      {L"C:\\data\\c.nsf.bak", FALSE},
        {L"C:\\data\\d.ntf", FALSE},   {L"C:\\data\\.nsf", TRUE},       {L"x. nsf", TRUE},
        {L".nsf", FALSE},              {L"C:\\data.nsf\\readme", FALSE}, {L"nsf", FALSE},
        {L"C:\\data\\a.nsf ", FALSE},
    };
    for (const auto& file : files)
        EXPECT_EQ(CDlgNSFFileSearch::IsNsfFile(file.path), file.nsf) << file.path;

    struct {
        const wchar_t* folder;
        const wchar_t* joined;
    } joins[] = {{L"C:\\", L"C:\\\\a.nsf"},
                 {L"C:\\data", L"C:\\data\\a.nsf"},
                 {L"\\\\server\\share", L"\\\\server\\share\\a.nsf"},
                 {L"\\\\server\\share\\", L"\\\\server\\share\\\\a.nsf"}};
    for (const auto& join : joins)
        EXPECT_EQ(W(CDlgNSFFileSearch::JoinPath(join.folder, L"a.nsf")), join.joined);
}

TEST_F(NsfSearchTest, StartsIdleWithItsGridAndHiddenAnimation)
{
    EXPECT_EQ(WindowText(dialog), L"NSF File Search");
    EXPECT_EQ(WindowText(*dialog.GetDlgItem(IDC_SEARCH_STATUS)), L"");
    EXPECT_FALSE(dialog.GetAnimation().IsWindowVisible());
    for (int id : {IDC_SEARCH, IDOK, IDCANCEL, IDC_BROWSE_FOLDER})
        EXPECT_TRUE(Enabled(id)) << id;
    CCheckBoxDAROReportCtrl& grid = dialog.GetGrid();
    ASSERT_EQ(grid.GetColumnCount(), 2);
    EXPECT_TRUE(grid.HasCheckBoxes());
    EXPECT_EQ(grid.GetHeaderCheckState(), 0);
    EXPECT_EQ(grid.GetRememberedState(), 1);
    EXPECT_TRUE(grid.IsMarkSortedColumn());
    CRect frame, placed;
    dialog.GetDlgItem(IDC_GRID_FRAME)->GetWindowRect(frame);
    grid.GetWindowRect(placed);
    EXPECT_EQ(placed, frame);
}

TEST_F(NsfSearchTest, GeneratedTreeListsTheNsfFilesOnceInWalkOrder)
{
    TempTree tree;
    for (const wchar_t* name : {L"a.nsf", L"b.NSF", L"c.nsf.bak", L"d.ntf", L".nsf"})
        tree.File(name, 1500);
    tree.Dir(L"sub");
    tree.File(L"sub\\e.nsf", 7);

    // Depth first, in the order the file system lists each folder.
    std::vector<std::wstring> expected;
    for (const std::wstring& name : Listing(tree.root)) {
        if (name == L"sub")
            expected.push_back(tree.root + L"\\sub\\e.nsf");
        else if (CDlgNSFFileSearch::IsNsfFile((tree.root + L"\\" + name).c_str()))
            expected.push_back(tree.root + L"\\" + name);
    }
    ASSERT_EQ(expected.size(), 4u);

    Search(tree.root);
    EXPECT_EQ(g_browseTitle, L"Select The Target Folder");
    EXPECT_EQ(Paths(), expected);
    CCheckBoxDAROReportCtrl& grid = dialog.GetGrid();
    for (int i = 0; i < grid.GetRowCount(); ++i) {
        EXPECT_EQ(grid.GetRow(i)->GetCheck(), 0);
        EXPECT_FALSE(grid.GetRow(i)->GetItem(0)->IsAllowEdit());
        EXPECT_FALSE(grid.GetRow(i)->GetItem(1)->IsAllowEdit());
        const bool bSub = expected[i].find(L"\\sub\\") != std::wstring::npos;
        EXPECT_EQ(CellOf(grid, i, 1), bSub ? L"7" : L"1,500");
    }

    // Again: nothing new.
    Search(tree.root);
    EXPECT_EQ(Paths(), expected);

    // A cancelled browser leaves the folder held, which is searched again:
    // only the file new since is added.
    tree.File(L"f.nsf");
    const int browses = g_browses;
    Search(L"");
    EXPECT_EQ(g_browses, browses + 1);
    EXPECT_FALSE(dialog.GetAnimation().IsWindowVisible());
    expected.push_back(tree.root + L"\\f.nsf");
    EXPECT_EQ(Paths(), expected);
}

// With no folder held, a cancelled browser starts no search.
TEST_F(NsfSearchTest, ACancelledBrowserWithNoFolderHeldSearchesNothing)
{
    g_pick.clear();
    dialog.OnSearch();
    EXPECT_EQ(g_browses, 1);
    EXPECT_FALSE(dialog.IsSearching());
    EXPECT_FALSE(dialog.GetAnimation().IsWindowVisible());
    EXPECT_TRUE(dialog.GetDlgItem(IDC_SEARCH)->IsWindowEnabled());
    Pump();
    EXPECT_TRUE(Paths().empty());
}

// A link back up the tree leads to a folder the walk has entered already:
// it is not entered again, and each file is listed once, under its own path.
TEST_F(NsfSearchTest, ALinkBackUpTheTreeIsNotWalkedAgain)
{
    TempTree tree;
    tree.File(L"a.nsf");
    tree.Dir(L"sub");
    if (!tree.Loop(L"sub\\loop"))
        GTEST_SKIP() << "this platform makes no directory link";
    Search(tree.root);
    EXPECT_EQ(Paths(), std::vector<std::wstring>{tree.root + L"\\a.nsf"});
}

// A folder reached again through a link is not entered again, while a link
// to a folder not yet walked is followed: the user's databases may live
// behind one.
TEST_F(NsfSearchTest, AFolderAlreadyWalkedIsNotEnteredAgainThroughALink)
{
    const struct {
        const char* how;
        // Link folders (each holding "behind.nsf") and where they lead: "" is
        // the searched folder, "<outside>" a folder out of the tree.
        std::vector<std::pair<const wchar_t*, const wchar_t*>> links;
        std::vector<const wchar_t*> expected;
    } cases[] = {
        {"a link back to the top", {{L"sub\\loop", L""}}, {L"a.nsf", L"sub\\b.nsf"}},
        {"two links back to the top", {{L"sub\\loop", L""}, {L"sub\\again", L""}}, {L"a.nsf", L"sub\\b.nsf"}},
        {"a link back to its own folder", {{L"sub\\loop", L"sub"}}, {L"a.nsf", L"sub\\b.nsf"}},
        {"a link out of the tree",
         {{L"sub\\out", L"<outside>"}},
         {L"a.nsf", L"sub\\b.nsf", L"sub\\out\\behind.nsf"}},
    };
    const wizard::PFN_FOLDER_IDENTITY previous = wizard::SetFolderIdentityQuery(&LinkedFolderIdentity);
    ScopedRestore<std::function<void()>> restore([previous] {
        wizard::SetFolderIdentityQuery(previous);
        g_linkTargets.clear();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TempTree tree;
        TempTree outside(L"-outside");
        tree.File(L"a.nsf");
        tree.Dir(L"sub");
        tree.File(L"sub\\b.nsf");
        g_linkTargets.clear();
        for (const auto& link : c.links) {
            const std::wstring target = link.second;
            g_linkTargets[tree.Dir(link.first)] =
                target == L"<outside>" ? outside.root : target.empty() ? tree.root : tree.root + L"\\" + target;
            tree.File(std::wstring(link.first) + L"\\behind.nsf");
        }
        dialog.GetGrid().RemoveAll();
        Search(tree.root);
        std::vector<std::wstring> paths = Paths();
        std::vector<std::wstring> expected;
        for (const wchar_t* relative : c.expected)
            expected.push_back(tree.root + L"\\" + relative);
        std::sort(paths.begin(), paths.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(paths, expected);
    }
}

// The system's answer: one folder reached by two paths is one identity, two
// folders are two, and a folder that is not there has none.
TEST(NsfSearchFolderIdentity, OneFolderByAnyPathIsOneAndTwoFoldersAreTwo)
{
    TempTree tree;
    tree.Dir(L"sub");
    tree.Dir(L"other");
    CString identityOfRoot;
    ASSERT_TRUE(wizard::GetFolderIdentity(tree.root.c_str(), identityOfRoot));
    EXPECT_FALSE(identityOfRoot.IsEmpty());
    const struct {
        const wchar_t* relative;
        bool found;
        bool sameAsRoot;
    } cases[] = {
        {L"", true, true},
        {L"\\sub\\..", true, true},
        {L"\\.", true, true},
        {L"\\sub", true, false},
        {L"\\other", true, false},
        {L"\\missing", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "root" << W(CString(c.relative)));
        CString identity;
        ASSERT_EQ(c.found, wizard::GetFolderIdentity((tree.root + c.relative).c_str(), identity));
        if (c.found)
            EXPECT_EQ(c.sameAsRoot, identity == identityOfRoot);
    }
    CString identityOfSub, identityOfOther;
    ASSERT_TRUE(wizard::GetFolderIdentity((tree.root + L"\\sub").c_str(), identityOfSub));
    ASSERT_TRUE(wizard::GetFolderIdentity((tree.root + L"\\other").c_str(), identityOfOther));
    EXPECT_NE(W(identityOfSub), W(identityOfOther));
}

// The walk goes as deep as the tree does, past the path limit where the
// platform opens such paths.
TEST_F(NsfSearchTest, DeepTreesAreWalkedWholeEvenPastThePathLimit)
{
    TempTree tree;
    tree.Dir(L"one");
    tree.File(L"top.nsf");
    tree.File(L"one\\first.nsf");
    // Seventy levels down, a file at the bottom.
    std::wstring deep;
    for (int level = 0; level < 70; ++level)
        deep += (level ? L"\\" : L"") + std::wstring(1, wchar_t(L'a' + level % 26));
    for (size_t at = 0; at != std::wstring::npos;) {
        at = deep.find(L'\\', at + 1);
        tree.Dir(deep.substr(0, at));
    }
    const std::wstring deepFile = tree.File(deep + L"\\bottom.nsf");
    ASSERT_LT(tree.root.size() + 1 + deep.size() + 4, size_t(MAX_PATH));
    ASSERT_NE(::GetFileAttributesW(deepFile.c_str()), INVALID_FILE_ATTRIBUTES);
    // A folder whose search pattern would pass the path limit, made through
    // the long-path prefix, with a file in it.
    const std::wstring longFolder = tree.root + L"\\one\\" + std::wstring(MAX_PATH - 3 - tree.root.size() - 5, L'y');
    ASSERT_EQ(longFolder.size(), size_t(MAX_PATH - 3));
    ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + longFolder).c_str(), nullptr));
    HANDLE hUnreachable = ::CreateFileW((L"\\\\?\\" + longFolder + L"\\z.nsf").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hUnreachable, INVALID_HANDLE_VALUE);
    ::CloseHandle(hUnreachable);

    Search(tree.root);
    std::vector<std::wstring> paths = Paths();
    std::sort(paths.begin(), paths.end());
    std::vector<std::wstring> expected{deepFile, tree.root + L"\\one\\first.nsf", tree.root + L"\\top.nsf"};
    // Listed where the platform opens the folder.
    if (::GetFileAttributesW((longFolder + L"\\z.nsf").c_str()) != INVALID_FILE_ATTRIBUTES)
        expected.push_back(longFolder + L"\\z.nsf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);
}

namespace {

// Asks the stop from inside the dialog's thread as the third row is laid out.
CDlgNSFFileSearch* g_pStopDialog = nullptr;
int g_layouts = 0;

LRESULT CALLBACK StopAtThirdRow(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_pStopDialog && p->message == ZARA_GRID_ADJUST_LAYOUT &&
        p->hwnd == g_pStopDialog->GetGrid().GetSafeHwnd() && ++g_layouts == 3)
        g_pStopDialog->OnStop();
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_F(NsfSearchTest, StopKeepsTheRowsFoundAndButtonsReturnAfterTheFinish)
{
    TempTree tree;
    std::wstring folder;
    for (int level = 0; level < 30; ++level) {
        folder += (folder.empty() ? L"" : L"\\") + std::wstring(1, wchar_t(L'a' + level % 26));
        tree.Dir(folder);
        for (int i = 0; i < 5; ++i)
            tree.File(folder + L"\\f" + std::to_wstring(i) + L".nsf");
    }

    g_pick = tree.root;
    g_pStopDialog = &dialog;
    g_layouts = 0;
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &StopAtThirdRow, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    // The worker waits for this thread before its first change, so the
    // dialog is still searching here.
    dialog.OnSearch();
    ASSERT_TRUE(dialog.IsSearching());
    EXPECT_TRUE(Enabled(IDC_STOP_SEARCH));
    for (int id : {IDC_SEARCH, IDOK, IDCANCEL, IDC_BROWSE_FOLDER, IDC_SEARCH_SUBFOLDERS})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(dialog.GetAnimation().IsWindowVisible());
    // Cancel and Escape are ignored while searching.
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    dialog.OnCancel();
    EXPECT_TRUE(dialog.IsWindowVisible());

    ASSERT_TRUE(WaitUntil([this] { return !dialog.IsSearching(); }));
    ::UnhookWindowsHookEx(hook);
    g_pStopDialog = nullptr;
    // The walk ended at the next entry after the stop; the rows found stay.
    const std::vector<std::wstring> paths = Paths();
    ASSERT_EQ(paths.size(), 3u);
    for (int id : {IDC_SEARCH, IDOK, IDCANCEL, IDC_BROWSE_FOLDER})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(IDC_STOP_SEARCH));
    EXPECT_FALSE(dialog.GetAnimation().IsWindowVisible());
    EXPECT_EQ(WindowText(*dialog.GetDlgItem(IDC_SEARCH_STATUS)), L"");

    // A new search clears the stop and finds the rest.
    Search(tree.root);
    const std::vector<std::wstring> all = Paths();
    ASSERT_EQ(all.size(), 150u);
    EXPECT_TRUE(std::equal(paths.begin(), paths.end(), all.begin()));

    // Idle again, Escape ends the dialog.
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

// A quit asked for while the dialog waits for its search to end is not
// lost: it is in the queue again once the wait is over, with its exit code,
// as after a modal loop.
TEST_F(NsfSearchTest, AQuitAskedForWhileTheDialogWaitsForItsSearchIsThereAfterTheWait)
{
    TempTree tree;
    for (int i = 0; i < 3; ++i)
        tree.File(L"f" + std::to_wstring(i) + L".nsf");
    g_pick = tree.root;
    // The worker waits for this thread before its first change: the dialog's
    // end waits for it and runs this thread's messages meanwhile.
    dialog.OnSearch();
    ASSERT_TRUE(dialog.IsSearching());
    ::PostQuitMessage(41);
    dialog.DestroyWindow();
    MSG msg = {};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(41u, msg.wParam);
}

TEST_F(NsfSearchTest, OkNeedsACheckAndReturnsTheCheckedRowsInGridOrder)
{
    MessageBoxRecorder boxes;
    for (const wchar_t* path : {L"C:\\z.nsf", L"  C:\\y.nsf  ", L"C:\\x.nsf"})
        dialog.AddSearchRow(path);
    dialog.OnOK();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Please check at least one NSF File using checkbox.");
    EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, UINT(MB_OK));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.GetResults().IsEmpty());

    CCheckBoxDAROReportCtrl& grid = dialog.GetGrid();
    grid.OnRowCheckBoxClick(grid.GetRow(2));
    grid.OnRowCheckBoxClick(grid.GetRow(1));
    dialog.OnOK();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(Results(dialog.GetResults()), (std::vector<std::wstring>{L"C:\\y.nsf", L"C:\\x.nsf"}));
    EXPECT_FALSE(dialog.IsWindowVisible());
}

namespace {

// Counts the grid's check-box notifications to its owner.
class CountingHost : public CWnd {
public:
    int notices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_GRID_ROW_CHECKBOX_CLICK || message == ZARA_GRID_HEADERCHECKBOX_CLICK)
            ++notices;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(CheckBoxReportCtrl, HeaderClickTable)
{
    // Row clicks from all clear, then a header click.
    struct Case {
        std::vector<int> rowClicks;
        int headerBefore;
        int headerAfter;
    } cases[] = {
        {{}, 0, 1},            // none -> all
        {{0, 1, 2}, 1, 0},     // all -> none
        {{0}, 2, 1},           // some, the last click set a check -> all
        {{0, 1, 1}, 2, 0},     // some, the last click cleared one -> none
        {{0, 1, 2, 2}, 2, 0},  // some after all, by a clear -> none
    };
    for (const Case& c : cases) {
        CountingHost host;
        ASSERT_TRUE(host.CreateEx(0, L"Static", L"grid host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        CCheckBoxDAROReportCtrl grid;
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 1));
        grid.InsertColumn(0, L"File Name", 200, -1, FALSE);
        for (int i = 0; i < 3; ++i)
            grid.AddRow(grid.CreateRow(1), FALSE);
        for (int row : c.rowClicks)
            grid.OnRowCheckBoxClick(grid.GetRow(row));
        EXPECT_EQ(grid.GetHeaderCheckState(), c.headerBefore) << c.rowClicks.size();
        grid.OnHeaderCheckBoxClick(0);
        EXPECT_EQ(grid.GetHeaderCheckState(), c.headerAfter) << c.rowClicks.size();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid.GetRow(i)->GetCheck(), c.headerAfter) << c.rowClicks.size() << " row " << i;
        EXPECT_EQ(grid.HasCheckedRow(), c.headerAfter == 1);
        EXPECT_EQ(host.notices, 0);
        grid.DestroyWindow();
        host.DestroyWindow();
    }
}

TEST_F(NsfSearchTest, ALaterSearchKeepsTheHeaderState)
{
    TempTree tree;
    tree.File(L"a.nsf");
    Search(tree.root);
    CCheckBoxDAROReportCtrl& grid = dialog.GetGrid();
    grid.OnHeaderCheckBoxClick(0);
    ASSERT_EQ(grid.GetHeaderCheckState(), 1);
    tree.File(L"b.nsf");
    Search(tree.root);
    ASSERT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetHeaderCheckState(), 1);
    EXPECT_EQ(grid.GetRow(1)->GetCheck(), 0);
}

namespace {

// Drives the search dialog from inside its modal loop.
struct ModalScript {
    int ticks = 0;
    bool searched = false;
    bool done = false;
    int rowsSeen = -1;
};
ModalScript g_script;

BOOL CALLBACK FindSearchDialog(HWND hwnd, LPARAM lParam)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(hwnd, text, 64);
    if (std::wstring(text) == L"NSF File Search") {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK DriveSearch(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hwnd = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindSearchDialog, (LPARAM)&hwnd);
    CDlgNSFFileSearch* pDialog = DYNAMIC_DOWNCAST(CDlgNSFFileSearch, CWnd::FromHandlePermanent(hwnd));
    if (!pDialog || g_script.done)
        return;
    if (++g_script.ticks > 500) {  // give up rather than hang
        g_script.done = true;
        ::KillTimer(nullptr, id);
        pDialog->EndDialog(IDCANCEL);
        return;
    }
    if (!g_script.searched) {
        g_script.searched = true;
        pDialog->OnSearch();
        return;
    }
    if (pDialog->IsSearching())
        return;
    g_script.done = true;
    ::KillTimer(nullptr, id);
    g_script.rowsSeen = pDialog->GetGrid().GetRowCount();
    pDialog->GetGrid().OnHeaderCheckBoxClick(0);
    pDialog->SendMessage(WM_COMMAND, IDOK, 0);
}

class SourcePageSearchTest : public SheetFixture {};

}  // namespace

TEST_F(SourcePageSearchTest, SearchAddsOnlyTheFilesNotListedYet)
{
    CreateSheet();
    CDlgSourcePage* page = sheet->GetSourcePage();
    ASSERT_NE(page, nullptr);
    TempTree tree;
    tree.File(L"a.nsf");
    tree.File(L"b.nsf");
    tree.File(L"c.nsf");
    page->AddFileRow((L"  " + tree.root + L"\\B.NSF").c_str());

    wizard::PFN_BROWSE_FOR_FOLDER previous = wizard::SetFolderPicker(&PickFolder);
    g_pick = tree.root;
    g_script = ModalScript();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &DriveSearch);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    ::KillTimer(nullptr, timer);
    wizard::SetFolderPicker(previous);

    EXPECT_EQ(g_script.rowsSeen, 3);
    CZaraReportCtrl& list = page->GetList();
    std::vector<std::wstring> listed;
    for (int i = 0; i < list.GetRowCount(); ++i)
        listed.push_back(CellOf(list, i, 0));
    std::vector<std::wstring> found;
    for (const std::wstring& name : Listing(tree.root)) {
        if (name != L"b.nsf")
            found.push_back(tree.root + L"\\" + name);
    }
    std::vector<std::wstring> expected{L"  " + tree.root + L"\\B.NSF"};
    expected.insert(expected.end(), found.begin(), found.end());
    EXPECT_EQ(listed, expected);
}

namespace {

// The animation's current frame, painted over a colour no frame has.
class FrameGrabber {
public:
    std::vector<DWORD> Grab(CWnd& animation)
    {
        m_canvas.Fill(RGB(1, 2, 3));
        animation.SendMessage(WM_PAINT, (WPARAM)m_canvas.DC().GetSafeHdc(), 0);
        const DWORD* p = m_canvas.Bits();
        return std::vector<DWORD>(p, p + m_canvas.PixelCount());
    }
    COLORREF Pixel(int x, int y) { return m_canvas.Pixel(x, y); }

private:
    DibCanvas m_canvas{64, 52};
};

// Grabs frames for up to a second until one differs from the first.
bool FrameChanges(FrameGrabber& grabber, CWnd& animation)
{
    const std::vector<DWORD> first = grabber.Grab(animation);
    for (int i = 0; i < 40; ++i) {
        ::Sleep(25);
        Pump();
        if (grabber.Grab(animation) != first)
            return true;
    }
    return false;
}

}  // namespace

TEST(SearchAnimation, ClipOpensPlaysAndShowsItsFrames)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"Static", L"animation host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr,
                              0));
    CAnimateCtrl animation;
    ASSERT_TRUE(animation.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), &host, 1));
    ASSERT_TRUE(animation.Open(IDR_SEARCH_AVI));
    FrameGrabber grabber;
    ASSERT_TRUE(animation.Play(0, (UINT)-1, (UINT)-1));
    EXPECT_TRUE(FrameChanges(grabber, animation));
    EXPECT_EQ(grabber.Pixel(1, 1), RGB(236, 244, 252));

    EXPECT_TRUE(animation.Stop());
    Pump();
    ::Sleep(150);
    EXPECT_FALSE(FrameChanges(grabber, animation));
    EXPECT_TRUE(animation.Close());
    animation.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace nsf_search_test_unit
