// The databases written at build time beside the programs: the template and the samples.
#include "NotesFixture.h"

namespace {

// Compares databases found in the program's directory with the folders, views and counts expected
// of them. Load checks that a file is not missing or empty and reads it into a description; the
// second test opens each database itself and asks for its counts.
class SampleTest : public NotesFixture {
protected:
    lnfixture::NsfDescription Load(const wchar_t* name) {
        std::wstring path = notestest::ProgramDirectory() + L"\\" + name;
        EXPECT_NE(0ull, notestest::FileSize(path)) << "missing: built by the notes_samples target";
        return ReadBack(path);
    }
};

TEST_F(SampleTest, TemplateHasTheMailDesignAndNoDocuments) {
    lnfixture::NsfDescription t = Load(L"KavrelSample.nsf");
    std::vector<std::string> folders, views;
    // The conditional yields one of the two vectors itself, not a copy, so each name is appended
    // to the list of its kind in the order read.
    for (const auto& c : t.collections) (c.view ? views : folders).push_back(c.name);
    EXPECT_EQ((std::vector<std::string>{"($Inbox)", "($Trash)", "($JunkMail)"}), folders);
    EXPECT_EQ((std::vector<std::string>{"($All)", "My Contacts", "($Contacts)"}), views);
    EXPECT_TRUE(t.documents.empty());
}

TEST_F(SampleTest, SourcesHoldContactsAndOtherDocuments) {
    struct Case {
        const wchar_t* name;
        const char* contactsView;
        LNINT contacts;
        LNINT documents;
    } cases[] = {
        {L"SampleMailAnna.nsf", "My Contacts", 2, 8},
        {L"SampleMailBruno.nsf", "My Contacts", 1, 4},
        {L"SampleContacts.nsf", "($Contacts)", 1, 2},
    };
    for (const Case& c : cases) {
        std::wstring path = notestest::ProgramDirectory() + L"\\" + c.name;
        LNDatabase db = OpenDb(path);
        EXPECT_EQ(c.documents, db.GetDocumentCount());
        LNViewFolder view;
        // ASSERT ends the test here, since the lines below need the view.
        ASSERT_EQ(LNNOERROR, db.GetViewFolder(c.contactsView, &view)) << c.contactsView;
        view.Open();
        EXPECT_EQ(c.contacts, view.GetEntryCount());
        db.Close();
    }
}

}  // namespace
