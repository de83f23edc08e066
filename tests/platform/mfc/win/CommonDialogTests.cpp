// Message boxes and the standard dialogs go through seams; the results they
// leave are read as the system's dialogs would leave them.
#include "TestSupport.h"
#include "TestResources.h"
#include "afxdlgs.h"
#include <gtest/gtest.h>
#include <cstring>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace common_dialog_tests_unit {

using mfcwin_test::MessageBoxes;

namespace {

// The reply set here answers each box until it is changed, so the second box returns IDYES
// although it offers just an OK button. It goes back to IDOK before the first ASSERT, which could
// otherwise leave the test early with IDYES still set for later tests.
TEST(MessageBox, TextOrStringIdWithTheApplicationNameAsCaption)
{
    MessageBoxes().clear();
    mfcwin_test::SetMessageBoxReply(IDYES);
    EXPECT_EQ(AfxMessageBox(L"Plain text", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(IDS_TEST_PROMPT, MB_OK | MB_ICONINFORMATION), IDYES);
    mfcwin_test::SetMessageBoxReply(IDOK);
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageBoxes()[0].text, L"Plain text");
    EXPECT_EQ(MessageBoxes()[0].caption, L"Window Layer Tests");
    // Buttons, icon and other flags share one UINT, so each check masks out the group it is about.
    EXPECT_EQ(MessageBoxes()[0].type & MB_TYPEMASK, (UINT)MB_YESNO);
    EXPECT_EQ(MessageBoxes()[1].text, L"Prompt from the string table");
    EXPECT_EQ(MessageBoxes()[1].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
}

// Writes what the system's open dialog writes for a multiple selection.
INT_PTR CALLBACK AnswerWithThreeFiles(CCommonDialog* pDialog)
{
    // The hook gets the base type; a dialog of another kind gives null here and is cancelled.
    CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog);
    if (!pFile)
        return IDCANCEL;
    // First the directory, then two bare names inside it, then a full path of its own. The written
    // \0 at the end and the literal's own terminator form the double null that closes the list.
    const wchar_t result[] = L"C:\\Data Ünïcode\0one.nsf\0two.nsf\0D:\\elsewhere\\three.nsf\0";
    // The last write goes to index _countof(result), so the buffer needs one character more than
    // the array.
    if (pFile->m_ofn.nMaxFile < _countof(result) + 1)
        return IDCANCEL;
    // A string copy would stop at the first embedded null; memcpy takes the size in bytes, whereas
    // nMaxFile counts characters.
    std::memcpy(pFile->m_ofn.lpstrFile, result, sizeof(result));
    pFile->m_ofn.lpstrFile[_countof(result)] = 0;
    return IDOK;
}

TEST(FileDialog, MultipleSelectionIntoTheCallersBuffer)
{
    AFX_COMMONDIALOG_HOOK pfnOld = AfxSetCommonDialogHook(&AnswerWithThreeFiles);
    wchar_t buffer[512] = {};
    CFileDialog dlg(TRUE, L"nsf", nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                    L"Notes databases (*.nsf)|*.nsf|All files (*.*)|*.*||");
    // Pointer and size must change together, because the hook checks nMaxFile before it writes.
    dlg.m_ofn.lpstrFile = buffer;
    dlg.m_ofn.nMaxFile = _countof(buffer);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    AfxSetCommonDialogHook(pfnOld);
    // The filter was turned into the system's form.
    EXPECT_STREQ(dlg.m_ofn.lpstrFilter, L"Notes databases (*.nsf)");
    // The bars became nulls, so the pattern begins one character past the end of its description.
    EXPECT_STREQ(dlg.m_ofn.lpstrFilter + wcslen(dlg.m_ofn.lpstrFilter) + 1, L"*.nsf");

    std::vector<CString> paths;
    // GetNextPathName moves pos on and sets it to null after the last name, which ends the loop.
    for (POSITION pos = dlg.GetStartPosition(); pos;)
        paths.push_back(dlg.GetNextPathName(pos));
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], L"C:\\Data Ünïcode\\one.nsf");
    EXPECT_EQ(paths[1], L"C:\\Data Ünïcode\\two.nsf");
    EXPECT_EQ(paths[2], L"D:\\elsewhere\\three.nsf");
}

TEST(FileDialog, ASingleFileAndABufferWithoutTerminatorsStayInBounds)
{
    CFileDialog one(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    // One chosen file is stored as a single full path, with no separate directory string, even
    // when multiple selection is allowed.
    wcscpy(one.m_ofn.lpstrFile, L"C:\\only\\file.nsf");
    POSITION pos = one.GetStartPosition();
    EXPECT_EQ(one.GetNextPathName(pos), L"C:\\only\\file.nsf");
    EXPECT_EQ(pos, nullptr);

    // A buffer filled to its end without the closing nulls.
    wchar_t buffer[8];
    for (auto& ch : buffer)
        ch = L'x';
    CFileDialog bad(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
    bad.m_ofn.lpstrFile = buffer;
    bad.m_ofn.nMaxFile = _countof(buffer);
    pos = bad.GetStartPosition();
    CString s = bad.GetNextPathName(pos);
    // With no null to find, reading has to stop at nMaxFile: eight characters, then no further
    // position.
    EXPECT_EQ(s.GetLength(), 8);
    EXPECT_EQ(pos, nullptr);
}

INT_PTR CALLBACK AnswerWithSavePath(CCommonDialog* pDialog)
{
    if (CFileDialog* pFile = DYNAMIC_DOWNCAST(CFileDialog, pDialog)) {
        wcscpy(pFile->m_ofn.lpstrFile, L"C:\\Reports\\status report.html");
        return IDOK;
    }
    if (CColorDialog* pColor = DYNAMIC_DOWNCAST(CColorDialog, pDialog)) {
        pColor->m_cc.rgbResult = RGB(1, 2, 3);
        return IDOK;
    }
    return IDCANCEL;
}

TEST(FileDialog, SaveGivesThePathAndItsParts)
{
    AFX_COMMONDIALOG_HOOK pfnOld = AfxSetCommonDialogHook(&AnswerWithSavePath);
    CFileDialog dlg(FALSE, L"html", L"report.html");
    EXPECT_STREQ(dlg.m_ofn.lpstrFile, L"report.html");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The starting colour differs from the hook's answer, so GetColor cannot pass by returning the
    // initial value.
    CColorDialog color(RGB(9, 9, 9));
    EXPECT_EQ(color.DoModal(), IDOK);
    AfxSetCommonDialogHook(pfnOld);
    // The hook writes only the path text, so name, extension without its dot, and title all have
    // to be derived from that.
    EXPECT_EQ(dlg.GetPathName(), L"C:\\Reports\\status report.html");
    EXPECT_EQ(dlg.GetFileName(), L"status report.html");
    EXPECT_EQ(dlg.GetFileExt(), L"html");
    EXPECT_EQ(dlg.GetFileTitle(), L"status report");
    EXPECT_EQ(color.GetColor(), RGB(1, 2, 3));
}

}  // namespace

}  // namespace common_dialog_tests_unit
