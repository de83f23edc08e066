/*
 * Drives the options page of a wizard sheet by sending window messages to its controls, then
 * checks what the controls show and what record the page gives back. The fixture creates the
 * sheet, fetches the page from it and reaches controls by their id. A typical test sets texts and
 * ticks, sends a click or the query for the next page, and reads the option record, which is
 * compared only after that query has answered 0. Message boxes go to a recorder and the folder
 * dialog is replaced by a function, so nothing waits for a user.
 */
#include <shlobj.h>

#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CDlgOptionsPage.h"
#include "WizardSeams.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace options_page_test_unit {

using namespace wizardtest;

namespace {

class OptionsPageTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        CreateSheet();
        // The cast gives null if the page at this index has another class. A fatal failure in
        // SetUp makes the framework skip the test body, so tests can use the pointer unchecked.
        page = dynamic_cast<CDlgOptionsPage*>(sheet->GetPage(CVSMainSheet::PAGE_OPTIONS));
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, page->GetSafeHwnd());
    }
    void TearDown() override
    {
        // A test that expects a box declares its own recorder, which then receives the box. This
        // one must stay empty to the end, so a surprise box fails the test.
        EXPECT_TRUE(unexpectedBoxes.Boxes().empty());
        SheetFixture::TearDown();
    }

    // MFC may hand out a temporary CWnd here and free it during idle processing, so use the
    // reference at once and do not store it beyond the test.
    CWnd& Item(int id)
    {
        CWnd* pItem = page->GetDlgItem(id);
        EXPECT_NE(nullptr, pItem) << id;
        return *pItem;
    }
    std::wstring Text(int id) { return WindowText(Item(id)); }
    void SetText(int id, const wchar_t* text) { Item(id).SetWindowText(text); }
    int Check(int id) { return (int)Item(id).SendMessage(BM_GETCHECK); }
    // BM_SETCHECK changes the tick without sending BN_CLICKED, so the page's click handler does
    // not run. Use Click when the handler matters.
    void SetCheck(int id, int state) { Item(id).SendMessage(BM_SETCHECK, state); }
    bool Enabled(int id) { return Item(id).IsWindowEnabled() != FALSE; }
    // Sends the page just the notification of a click; the button itself gets no mouse or key
    // message. A tick that changes afterwards was therefore changed by the page.
    void Click(int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)Item(id).GetSafeHwnd()); }
    // An answer of 0 lets the user go on and 1 keeps them on the page.
    LRESULT QueryNext() { return page->SendMessage(WM_WIZ_QUERYNEXT); }
    // Converts from screen to page coordinates, so that edges can be compared with the page's
    // client width.
    CRect Rect(int id)
    {
        CRect rect;
        Item(id).GetWindowRect(rect);
        page->ScreenToClient(rect);
        return rect;
    }

    CDlgOptionsPage* page = nullptr;
    // No test may leave a real box waiting for a click.
    MessageBoxRecorder unexpectedBoxes;
};

TEST_F(OptionsPageTest, FreshPageShowsJoinWithItsNamesAndNoFolder)
{
    EXPECT_EQ(BST_CHECKED, Check(IDC_MODE_JOIN));
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_MODE_MERGE));
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_MODE_MERGE_CONTACTS));
    EXPECT_EQ(L"Kavrel_Join.nsf", Text(IDC_FILE_NAME));
    EXPECT_EQ(L"Kavrel_Join", Text(IDC_STORE_NAME));
    EXPECT_EQ(L"", Text(IDC_TARGET_FOLDER));
    EXPECT_FALSE(Enabled(IDC_EXCLUDE_DUPLICATES));
    EXPECT_TRUE(Enabled(IDC_EXCLUDE_DELETED));
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_EXCLUDE_DELETED));
    // The "All Documents" tick starts clear, not from an unset value.
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_EXCLUDE_ALL_DOCUMENTS));
    EXPECT_FALSE(Enabled(IDC_PROFILE_NAME));
    // The style bit is tested because IsWindowVisible would also be false whenever a parent window
    // is hidden.
    for (int id : {IDC_EXCLUDE_DUPLICATES, IDC_PASSWORD, IDC_SHOW_PASSWORD, IDC_ADD_TO_PROFILE, IDC_PROFILE_NAME})
        EXPECT_FALSE(Item(id).GetStyle() & WS_VISIBLE) << id;
    // FromHandlePermanent returns only an object already attached to the handle, never a temporary
    // one, so a successful cast proves the page attached its own class to the group box.
    for (int id : {IDC_GROUP_TARGET, IDC_GROUP_NSF_OPTIONS, IDC_GROUP_MERGE_OPTIONS})
        EXPECT_NE(nullptr, dynamic_cast<CZaraStatic*>(CWnd::FromHandlePermanent(Item(id).GetSafeHwnd()))) << id;
}

TEST_F(OptionsPageTest, EachModeSetsItsNamesEnablesItsExclusionsAndClearsThem)
{
    struct Case {
        int button;
        int mode;
        const wchar_t* file;
        const wchar_t* store;
        bool duplicates;
        bool deleted;
    };
    // A fresh page starts in join mode, so join comes last and each click is a real change of
    // mode.
    const Case cases[] = {
        {IDC_MODE_MERGE_CONTACTS, OptionRecord::ModeMergeContacts, L"Kavrel_Merge_Contacts.nsf",
         L"Kavrel_Merge_Contacts", false, false},
        {IDC_MODE_MERGE, OptionRecord::ModeMerge, L"Kavrel_Merge.nsf", L"Kavrel_Merge", true, true},
        {IDC_MODE_JOIN, OptionRecord::ModeJoin, L"Kavrel_Join.nsf", L"Kavrel_Join", false, true},
    };
    for (const Case& c : cases) {
        // Ticks and a typed name are set first so that the reset is visible. The merge click, for
        // example, must enable both exclusions yet leave both clear, and replace the typed name.
        SetCheck(IDC_EXCLUDE_DUPLICATES, BST_CHECKED);
        SetCheck(IDC_EXCLUDE_DELETED, BST_CHECKED);
        SetText(IDC_FILE_NAME, L"typed.nsf");
        Click(c.button);
        EXPECT_EQ(c.file, Text(IDC_FILE_NAME)) << c.mode;
        EXPECT_EQ(c.store, Text(IDC_STORE_NAME)) << c.mode;
        EXPECT_EQ(c.duplicates, Enabled(IDC_EXCLUDE_DUPLICATES)) << c.mode;
        EXPECT_EQ(c.deleted, Enabled(IDC_EXCLUDE_DELETED)) << c.mode;
        EXPECT_EQ(BST_UNCHECKED, Check(IDC_EXCLUDE_DUPLICATES)) << c.mode;
        EXPECT_EQ(BST_UNCHECKED, Check(IDC_EXCLUDE_DELETED)) << c.mode;
        EXPECT_EQ(BST_CHECKED, Check(c.button)) << c.mode;
        // Next refuses an empty folder, so one is needed before the record can be checked.
        SetText(IDC_TARGET_FOLDER, L"C:\\target");
        ASSERT_EQ(0, QueryNext()) << c.mode;
        EXPECT_EQ(c.mode, page->GetOptionRecord()->m_nMode);
        EXPECT_EQ(c.file, W(page->GetOptionRecord()->m_strFileName));
    }
}

TEST_F(OptionsPageTest, NextChecksFolderThenFileNameThenStoreName)
{
    struct Case {
        const wchar_t* folder;
        const wchar_t* file;
        const wchar_t* store;
        const wchar_t* message;  // null: the page lets the user on
    };
    // Rows with several empty fields pin the order: all three empty reports only the folder. A
    // single space counts as filled in.
    const Case cases[] = {
        {L"", L"", L"", L"Please select target folder"},
        {L"", L"a.nsf", L"a", L"Please select target folder"},
        {L"C:\\t", L"", L"", L"Please enter NSF File name"},
        {L"C:\\t", L"", L"a", L"Please enter NSF File name"},
        {L"C:\\t", L"a.nsf", L"", L"Please enter NSF store name"},
        {L"C:\\t", L"a.nsf", L" ", nullptr},
        {L" ", L" ", L" ", nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each row starts the count at zero and keeps expected boxes away from
        // the fixture's recorder.
        MessageBoxRecorder boxes;
        SetText(IDC_TARGET_FOLDER, c.folder);
        SetText(IDC_FILE_NAME, c.file);
        SetText(IDC_STORE_NAME, c.store);
        const LRESULT answer = QueryNext();
        if (c.message) {
            EXPECT_EQ(1, answer) << c.message;
            ASSERT_EQ(1u, boxes.Boxes().size()) << c.message;
            EXPECT_EQ(c.message, boxes.Boxes()[0].text);
            // The low four bits hold the button set, so an icon flag does not affect the
            // comparison.
            EXPECT_EQ((UINT)MB_OK, boxes.Boxes()[0].type & 0xF);
        } else {
            EXPECT_EQ(0, answer) << c.folder;
            EXPECT_TRUE(boxes.Boxes().empty()) << c.folder;
            // The store name is kept untrimmed: a lone space arrives as a space.
            EXPECT_EQ(c.store, W(page->GetOptionRecord()->m_strStoreName));
        }
    }
}

TEST_F(OptionsPageTest, ModeChangeClearsAnUnreadAllDocumentsTickButKeepsOneReadByNext)
{
    // The page has not read this tick when the mode changes, so the click returns it to clear.
    // Once Next has stored 1 in the record, a later mode click leaves the tick on.
    SetCheck(IDC_EXCLUDE_ALL_DOCUMENTS, BST_CHECKED);
    Click(IDC_MODE_MERGE);
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_EXCLUDE_ALL_DOCUMENTS));

    SetText(IDC_TARGET_FOLDER, L"C:\\t");
    SetCheck(IDC_EXCLUDE_ALL_DOCUMENTS, BST_CHECKED);
    ASSERT_EQ(0, QueryNext());
    EXPECT_EQ(1, page->GetOptionRecord()->m_nExcludeAllDocuments);
    Click(IDC_MODE_JOIN);
    EXPECT_EQ(BST_CHECKED, Check(IDC_EXCLUDE_ALL_DOCUMENTS));
}

TEST_F(OptionsPageTest, NextFillsEveryFieldOfTheRecord)
{
    Click(IDC_MODE_MERGE);
    SetText(IDC_TARGET_FOLDER, L"C:\\Merged Files");
    SetText(IDC_FILE_NAME, L"All.nsf");
    SetText(IDC_STORE_NAME, L"All of them");
    SetText(IDC_PASSWORD, L"secret");
    SetCheck(IDC_EXCLUDE_DUPLICATES, BST_CHECKED);
    SetCheck(IDC_EXCLUDE_DELETED, BST_CHECKED);
    SetCheck(IDC_EXCLUDE_ALL_DOCUMENTS, BST_CHECKED);
    CComboBox* pProfile = static_cast<CComboBox*>(&Item(IDC_PROFILE_NAME));
    pProfile->AddString(L"Work");
    // SetCurSel sends no selection notification, so the page has to read the list itself when Next
    // is asked.
    pProfile->SetCurSel(0);

    // Without the profile flag its name is not taken.
    ASSERT_EQ(0, QueryNext());
    // The reference is kept across the second query below, so the later checks also show that Next
    // refills this same record.
    const OptionRecord& rec = *page->GetOptionRecord();
    EXPECT_EQ(L"C:\\Merged Files", W(rec.m_strTargetFolder));
    EXPECT_EQ(L"All.nsf", W(rec.m_strFileName));
    EXPECT_EQ(L"All of them", W(rec.m_strStoreName));
    EXPECT_EQ(L"secret", W(rec.m_strPassword));
    EXPECT_EQ(0, rec.m_nAddToProfile);
    EXPECT_EQ(L"", W(rec.m_strProfileName));
    EXPECT_EQ(1, rec.m_nExcludeDuplicates);
    EXPECT_EQ(1, rec.m_nExcludeDeleted);
    EXPECT_EQ(1, rec.m_nExcludeAllDocuments);
    EXPECT_EQ(OptionRecord::ModeMerge, rec.m_nMode);
    EXPECT_EQ(L"", W(rec.m_strSpare));

    Click(IDC_ADD_TO_PROFILE);
    EXPECT_EQ(BST_CHECKED, Check(IDC_ADD_TO_PROFILE));
    EXPECT_TRUE(Enabled(IDC_PROFILE_NAME));
    // Clearing a tick that was stored as 1 shows that Next writes zeros too, not just set flags.
    SetCheck(IDC_EXCLUDE_DELETED, BST_UNCHECKED);
    ASSERT_EQ(0, QueryNext());
    EXPECT_EQ(1, rec.m_nAddToProfile);
    EXPECT_EQ(L"Work", W(rec.m_strProfileName));
    EXPECT_EQ(0, rec.m_nExcludeDeleted);

    Click(IDC_ADD_TO_PROFILE);
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_ADD_TO_PROFILE));
    EXPECT_FALSE(Enabled(IDC_PROFILE_NAME));
}

TEST_F(OptionsPageTest, ShowPasswordTogglesThePasswordCharacter)
{
    CEdit* pPassword = static_cast<CEdit*>(&Item(IDC_PASSWORD));
    const TCHAR original = pPassword->GetPasswordChar();
    // Zero means plain text is shown. The edit must start masked, or the comparisons below would
    // prove nothing.
    ASSERT_NE(0, original);
    Click(IDC_SHOW_PASSWORD);
    EXPECT_EQ(0, pPassword->GetPasswordChar());
    EXPECT_EQ(BST_CHECKED, Check(IDC_SHOW_PASSWORD));
    Click(IDC_SHOW_PASSWORD);
    EXPECT_EQ(original, pPassword->GetPasswordChar());
    EXPECT_EQ(BST_UNCHECKED, Check(IDC_SHOW_PASSWORD));
}

TEST_F(OptionsPageTest, SizeKeepsBrowseAndEditsFortyPixelsFromTheRight)
{
    // The second width is smaller, so the layout must also follow a shrinking page. At 520 the
    // right edges belong at 480.
    for (int cx : {700, 520}) {
        page->SetWindowPos(nullptr, 0, 0, cx, 400, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        CRect client;
        page->GetClientRect(client);
        // SetWindowPos takes the outer width; this confirms the client area is equally wide, which
        // the sums below rely on.
        ASSERT_EQ(cx, client.Width());
        for (int id : {IDC_GROUP_TARGET, IDC_GROUP_NSF_OPTIONS, IDC_GROUP_MERGE_OPTIONS}) {
            const CRect group = Rect(id);
            // The right margin equals the left one: with a left edge of 10, a 700 wide page gives
            // a group 680 wide.
            EXPECT_EQ(cx - 2 * group.left, group.Width()) << id << " at " << cx;
        }
        for (int id : {IDC_FILE_NAME, IDC_STORE_NAME})
            EXPECT_EQ(cx - 40, Rect(id).right) << id << " at " << cx;
        const CRect browse = Rect(IDC_BROWSE_FOLDER);
        EXPECT_EQ(cx - 40, browse.right) << cx;
        EXPECT_EQ(browse.left - 20, Rect(IDC_TARGET_FOLDER).right) << cx;
    }
    // Tops, heights and lefts stay as the template made them.
    const CRect browse = Rect(IDC_BROWSE_FOLDER);
    const CRect folder = Rect(IDC_TARGET_FOLDER);
    EXPECT_EQ(browse.top, folder.top);
    EXPECT_GT(folder.left, Rect(IDC_GROUP_TARGET).left);
}

// The picker is a plain function pointer and cannot carry state, so its answer and what it was
// asked travel through these globals.
std::wstring g_browseTitle;
UINT g_browseFlags = 0;
std::wstring g_browsePath;

// Takes the place of the shell's folder dialog. An empty path gives null, as a cancel does;
// otherwise the caller receives a newly allocated item list, as it would from the shell.
PIDLIST_ABSOLUTE AnswerBrowse(BROWSEINFOW* info)
{
    g_browseTitle = info->lpszTitle ? info->lpszTitle : L"";
    g_browseFlags = info->ulFlags;
    return g_browsePath.empty() ? nullptr : ILCreateFromPathW(g_browsePath.c_str());
}

TEST_F(OptionsPageTest, BrowseShowsThePickedFolderAndCancelKeepsIt)
{
    // The temp folder is used because ILCreateFromPathW needs a path that exists.
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder(temp);
    if (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    wizard::PFN_BROWSE_FOR_FOLDER previous = wizard::SetFolderPicker(&AnswerBrowse);
    g_browsePath = folder;
    Click(IDC_BROWSE_FOLDER);
    EXPECT_EQ(L"Select The Target Folder", g_browseTitle);
    EXPECT_TRUE(g_browseFlags & BIF_NEWDIALOGSTYLE);
    EXPECT_TRUE(g_browseFlags & BIF_EDITBOX);
    EXPECT_EQ(folder, Text(IDC_TARGET_FOLDER));

    // From here the picker acts as cancelled, and the earlier folder must remain.
    g_browsePath.clear();
    Click(IDC_BROWSE_FOLDER);
    EXPECT_EQ(folder, Text(IDC_TARGET_FOLDER));
    // Restored before the ASSERT below, which could leave the test early and let the replacement
    // leak into other tests.
    wizard::SetFolderPicker(previous);

    ASSERT_EQ(0, QueryNext());
    EXPECT_EQ(folder, W(page->GetOptionRecord()->m_strTargetFolder));
}

}  // namespace

}  // namespace options_page_test_unit
