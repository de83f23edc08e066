// The folder browser: what it hands the shell's picker, the preselection of
// the initial folder once the picker is ready, and the cancel path. The
// picker itself is replaced: it blocks.

#include "CZaraFolderBrowser.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a picker window was asked to select.
std::vector<std::pair<WPARAM, std::wstring>> g_selections;

LRESULT CALLBACK PickerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == BFFM_SETSELECTIONW) {
        g_selections.emplace_back(wParam, reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The picker as the tests play it: its window is ready, then it answers.
BROWSEINFOW g_info = {};
std::wstring g_strTitle;
PIDLIST_ABSOLUTE g_pidlAnswer = nullptr;
PIDLIST_ABSOLUTE FakeBrowse(BROWSEINFOW* pInfo)
{
    g_info = *pInfo;
    g_strTitle = pInfo->lpszTitle != nullptr ? pInfo->lpszTitle : L"(null)";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PickerWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FolderBrowserTestPicker";
    ::RegisterClassW(&wc);
    HWND hwnd = ::CreateWindowW(L"FolderBrowserTestPicker", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
    EXPECT_EQ(0, pInfo->lpfn(hwnd, BFFM_INITIALIZED, 0, pInfo->lParam));
    ::DestroyWindow(hwnd);
    pInfo->iImage = 7;
    PIDLIST_ABSOLUTE pidl = g_pidlAnswer;
    g_pidlAnswer = nullptr;
    return pidl;
}

class FolderBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_selections.clear();
        g_info = {};
        g_strTitle.clear();
    }
    CZaraFolderBrowser m_browser;
    ScopedRestore<void (*)()> m_restore{[] { CZaraFolderBrowser::SetBrowseFn(nullptr); }};
};

TEST_F(FolderBrowserTest, TheChosenFolderComesBackAndTheInitialOneIsPreselected)
{
    CZaraFolderBrowser::SetBrowseFn(&FakeBrowse);
    WCHAR szWindows[MAX_PATH] = {};
    ASSERT_GT(::GetWindowsDirectoryW(szWindows, MAX_PATH), 0u);
    g_pidlAnswer = ::ILCreateFromPathW(szWindows);
    ASSERT_NE(nullptr, g_pidlAnswer);

    CString strFolder = L"unchanged";
    int iImage = -5;
    EXPECT_TRUE(m_browser.BrowseForFolder(strFolder, nullptr, L"C:\\start", L"Pick one", BIF_RETURNONLYFSDIRS,
                                          &iImage));
    EXPECT_EQ(0, strFolder.CompareNoCase(szWindows));
    EXPECT_EQ(7, iImage);
    // What the picker was given.
    EXPECT_EQ(nullptr, g_info.hwndOwner);
    EXPECT_EQ(L"Pick one", g_strTitle);
    EXPECT_EQ(static_cast<UINT>(BIF_RETURNONLYFSDIRS), g_info.ulFlags);
    EXPECT_NE(nullptr, g_info.pszDisplayName);
    EXPECT_EQ(reinterpret_cast<LPARAM>(&m_browser), g_info.lParam);
    // Once ready, the picker selects the initial folder by its path.
    ASSERT_EQ(1u, g_selections.size());
    EXPECT_EQ(static_cast<WPARAM>(TRUE), g_selections[0].first);
    EXPECT_EQ(L"C:\\start", g_selections[0].second);
    EXPECT_TRUE(m_browser.GetInitialFolder().IsEmpty());
}

TEST_F(FolderBrowserTest, CancellingLeavesTheFolderAndWithoutAnInitialFolderNothingIsPreselected)
{
    CZaraFolderBrowser::SetBrowseFn(&FakeBrowse);
    CString strFolder = L"unchanged";
    int iImage = -5;
    EXPECT_FALSE(m_browser.BrowseForFolder(strFolder, nullptr, nullptr, nullptr, 0, &iImage));
    EXPECT_EQ(CString(L"unchanged"), strFolder);
    EXPECT_EQ(-5, iImage);
    EXPECT_EQ(L"", g_strTitle);
    EXPECT_TRUE(g_selections.empty());

    // A cancelled browse with an initial folder forgets it too.
    EXPECT_FALSE(m_browser.BrowseForFolder(strFolder, nullptr, L"C:\\start"));
    EXPECT_EQ(1u, g_selections.size());
    EXPECT_TRUE(m_browser.GetInitialFolder().IsEmpty());
}

}  // namespace
