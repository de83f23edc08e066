/*
 * Tests the hook that stands in for the library's message box: a test installs a function, the
 * code under test asks its question, and the function receives the request and supplies the
 * answer. A scope puts the earlier hook back when it ends, so hooks can be nested. Besides direct
 * calls of DAROAfxMessageBox, the hook is reached through the toolbars' function pointer, from a
 * second thread and from an edit that rejects a file name.
 */
#include <gtest/gtest.h>

#include "ZaraMessageBox.h"
#include "CZaraEdit.h"
#include "CZaraToolBar.h"
#include "ScopedRestore.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Comparing std::wstring values makes the checks compare contents and lets a failure print both
// texts.
std::wstring Str(const CString& s) { return std::wstring(s.GetString()); }

TEST(MessageBoxSeam, HookAnswersInsteadOfTheSystemBox)
{
    std::vector<zara::MessageBoxRequest> seen;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& r) {
        seen.push_back(r);
        return IDCANCEL;
    });
    const CString strText = L"Can not find \"C:\\App\\KavrelSample.nsf\". Please reinstall the software.";
    EXPECT_EQ(IDCANCEL, DAROAfxMessageBox(strText, 0, nullptr, nullptr, 0));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(Str(strText), Str(seen[0].strText));
    EXPECT_EQ(0u, seen[0].nType);
    // The call passes no caption, so the application name is expected here; likewise the active
    // window serves as owner.
    EXPECT_EQ(Str(CString(AfxGetAppName())), Str(seen[0].strCaption));
    EXPECT_EQ(::GetActiveWindow(), seen[0].hwndOwner);
    EXPECT_TRUE(seen[0].strCheckText.IsEmpty());
    EXPECT_EQ(nullptr, seen[0].pnCheckValue);
    EXPECT_TRUE(seen[0].strHeading.IsEmpty());
}

TEST(MessageBoxSeam, CheckBoxNeedsTextAndValueAndReportsThroughIt)
{
    int nCheck = 1;
    std::vector<zara::MessageBoxRequest> seen;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& r) {
        seen.push_back(r);
        // The later calls run this same function without a check box, where the pointer is null.
        if (r.pnCheckValue != nullptr)
            *r.pnCheckValue = IDYES;  // checked, closed by Yes
        return IDYES;
    });
    EXPECT_EQ(IDYES, DAROAfxMessageBox(L"Stop?", MB_YESNO, L"Do not ask again", &nCheck, L"Confirmation"));
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(L"Do not ask again", Str(seen[0].strCheckText));
    EXPECT_EQ(&nCheck, seen[0].pnCheckValue);
    EXPECT_EQ(L"Confirmation", Str(seen[0].strHeading));
    EXPECT_EQ((UINT)MB_YESNO, seen[0].nType);
    EXPECT_EQ(IDYES, nCheck);

    // Text without a value, or a value without text: no check box.
    int nOther = 5;
    DAROAfxMessageBox(L"a", MB_OK, L"text only", nullptr);
    DAROAfxMessageBox(L"b", MB_OK, nullptr, &nOther);
    ASSERT_EQ(3u, seen.size());
    EXPECT_TRUE(seen[1].strCheckText.IsEmpty());
    EXPECT_EQ(nullptr, seen[1].pnCheckValue);
    EXPECT_TRUE(seen[2].strCheckText.IsEmpty());
    EXPECT_EQ(nullptr, seen[2].pnCheckValue);
    // Neither request carried the pointer, so the hook had nothing to write through and the 5
    // stays.
    EXPECT_EQ(5, nOther);
}

TEST(MessageBoxSeam, ScopesNestAndRestore)
{
    int nOuter = 0, nInner = 0;
    zara::ScopedMessageBoxHook outer([&](const zara::MessageBoxRequest&) {
        ++nOuter;
        return IDOK;
    });
    {
        zara::ScopedMessageBoxHook inner([&](const zara::MessageBoxRequest&) {
            ++nInner;
            return IDNO;
        });
        // Only the innermost hook answers: nInner goes to 1 while nOuter stays 0.
        EXPECT_EQ(IDNO, DAROAfxMessageBox(L"x"));
    }
    EXPECT_EQ(IDOK, DAROAfxMessageBox(L"y"));
    EXPECT_EQ(1, nOuter);
    EXPECT_EQ(1, nInner);

    // Set and get back: the previous hook is handed out.
    zara::MessageBoxHook previous = zara::SetMessageBoxHook(nullptr);
    ASSERT_TRUE((bool)previous);
    // Calling the returned function directly runs the outer lambda, which raises nOuter from 1 to
    // 2 without a box being asked for.
    EXPECT_EQ(IDOK, previous(zara::MessageBoxRequest()));
    EXPECT_EQ(2, nOuter);
    zara::SetMessageBoxHook(previous);
}

TEST(MessageBoxSeam, ToolbarQuestionsReachTheLibrarysBox)
{
    // The toolbars ask their reset question in the library's box when the
    // looks want the library's dialogs: the dialogs library provides it.
    ASSERT_NE(nullptr, CZaraToolBar::s_pfnLibraryMessageBox);
    zara::MessageBoxRequest seen;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        seen = request;
        return IDCANCEL;
    });
    EXPECT_EQ(IDCANCEL, CZaraToolBar::s_pfnLibraryMessageBox(nullptr, L"Reset?", L"Bar", MB_OKCANCEL | MB_ICONWARNING));
    EXPECT_EQ(CString(L"Reset?"), seen.strText);
    EXPECT_EQ(CString(L"Bar"), seen.strCaption);
    EXPECT_EQ((UINT)(MB_OKCANCEL | MB_ICONWARNING), seen.nType);
}

TEST(MessageBoxSeam, OtherThreadsGoThroughTheHookAndWaitForIt)
{
    std::atomic<int> nCalls{0};
    std::atomic<DWORD> threadOfBox{0};
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) {
        threadOfBox = ::GetCurrentThreadId();
        ::Sleep(20);  // the caller waits until the box is closed
        // Counted after the sleep, so a worker that returned early would still read 0 in its
        // check.
        ++nCalls;
        return IDOK;
    });
    int nResult = 0;
    DWORD workerId = 0;
    std::thread worker([&] {
        workerId = ::GetCurrentThreadId();
        nResult = DAROAfxMessageBox(L"from a worker");
        EXPECT_EQ(1, nCalls.load());
    });
    worker.join();
    EXPECT_EQ(IDOK, nResult);
    // Both ids are read after the join, and their match shows that the hook runs on the thread
    // that asks, with no switch to the main thread.
    EXPECT_EQ(workerId, threadOfBox.load());
}

}  // namespace

namespace {

// A file-level counter, since the edit's message box pointer is a plain function pointer and
// cannot carry a captured one.
int s_nPlainBoxes = 0;
int CountingPlainBox(CWnd*, LPCTSTR, UINT)
{
    ++s_nPlainBoxes;
    return IDOK;
}

// A bad file name without a balloon: a themed edit asks the library's box,
// owned by the edit; a plain edit keeps the plain box.
TEST(MessageBoxSeam, ABadFileNameOfAThemedEditGoesToTheLibraryBox)
{
    auto pfnPlain = CZaraEdit::s_pfnMessageBox;
    // The pointer is static and shared by all edits, so it is put back even when an ASSERT leaves
    // the test early.
    ScopedRestore restore([pfnPlain] { CZaraEdit::s_pfnMessageBox = pfnPlain; });
    CZaraEdit::s_pfnMessageBox = &CountingPlainBox;
    std::vector<zara::MessageBoxRequest> seen;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& r) {
        seen.push_back(r);
        return IDOK;
    });
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"edit host", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
    for (const BOOL bThemed : {TRUE, FALSE}) {
        SCOPED_TRACE(bThemed ? "themed" : "plain");
        seen.clear();
        s_nPlainBoxes = 0;
        CZaraEdit edit;
        ASSERT_TRUE(edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(5, 5, 200, 27), &host, 7));
        edit.m_bVisualManagerStyle = bThemed;
        CString strName(L"a*b");
        EXPECT_FALSE(edit.ReportBadFileName(strName));
        if (bThemed) {
            ASSERT_EQ(1u, seen.size());
            EXPECT_EQ(0, s_nPlainBoxes);
            EXPECT_EQ(edit.GetSafeHwnd(), seen[0].hwndOwner);
            CString strTitle;
            strTitle.LoadString(61696);
            // The text is the rejected name, a line break and then the string resource, in that
            // order.
            EXPECT_EQ(Str(L"a*b\r\n" + strTitle), Str(seen[0].strText));
            EXPECT_EQ((UINT)MB_ICONEXCLAMATION, seen[0].nType);
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(1, s_nPlainBoxes);
        }
        // The window goes before the edit object leaves scope at the end of the pass; the host
        // stays for the next one.
        edit.DestroyWindow();
    }
    host.DestroyWindow();
}

}  // namespace
