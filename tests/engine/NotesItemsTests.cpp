/*
 * Checks how the engine reads item values as text, sorts forms into classes, tells contact
 * documents from others and names folders. The fixture writes a small database, opens it through
 * CNSFManager and then makes library errors throw. The tests pick documents by position, so the
 * order of the d.Document calls in SetUp is the numbering their tables rely on. Failures come from
 * LNTestHooks, which makes a named library call fail.
 */
#include "CNSFManager.h"
#include "EngineTestSupport.h"
#include "LNTestHooks.h"
#include "NotesItems.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace notes_items_tests_unit {

using enginetest::W;
using lnfixture::NsfDescription;

namespace {

// The same text is spelled out in the table of ClassifyForm, so the two have to change together.
const std::wstring kSep = L"<<TAG_SEP>>";

class NotesItemsTest : public enginetest::NotesTest {
protected:
    void SetUp() override
    {
        enginetest::NotesTest::SetUp();
        path_ = temp_.File(L"items.nsf");
        NsfDescription d;
        d.Folder("($Inbox)");
        d.Document("Memo", {"($Inbox)"})
            .Text("Inner", {"", "a", "", "b"})
            .Text("Trailing", {"a", ""})
            .Text("AllEmpty", {"", ""})
            .Text("One", {"only"})
            .Text("NoValues", {})
            .Numbers("Numbers", {1, 2.5, -3, 1e20})
            .Numbers("NoNumbers", {})
            .Times("When", {132223104000000000LL})
            .Raw("Body", LNITEMTYPE_RICHTEXT, std::string("\x01\x02rich", 6));
        d.Document("person").Text("FullName", {"Ann"});
        d.Document("PERSON ");
        d.Document().Text("Form", {"Person", "Person"});
        d.Document();
        d.Document("Contacts");
        // The number equals the class ClassifyForm gives contacts, so this document shows that a
        // numeric Form is not taken for a class.
        d.Document().Numbers("Form", {17});
        ASSERT_NO_FATAL_FAILURE(WriteDatabase(d, path_));
        manager_.reset(new CNSFManager(&context_.session));
        CString error;
        ASSERT_TRUE(manager_->OpenDatabase(path_.c_str(), error));
        // From here on a failing library call throws, which the tests of dropped and passed-on
        // errors need.
        LNSetThrowAllErrorsGlobal(TRUE);
    }
    void TearDown() override
    {
        manager_.reset();
        enginetest::NotesTest::TearDown();
    }

    // Takes n from 0 to 6 in the order GetAllDocuments returns, without a check. The document
    // comes back already open.
    LNDocument Doc(int n)
    {
        LNNoteArray all;
        manager_->GetDatabase().GetAllDocuments(&all);
        LNDocument doc;
        doc = all[n];
        doc.Open();
        return doc;
    }

    std::wstring path_;
    std::unique_ptr<CNSFManager> manager_;
};

TEST_F(NotesItemsTest, ItemValuesAsText)
{
    // A separator is expected only where some text already stands before it: {"a", ""} ends in
    // one, while {"", ""} gives nothing.
    struct Case {
        const char* item;
        std::wstring expected;
    } cases[] = {
        {"Inner", L"a" + kSep + kSep + L"b"},   // leading empty: no separator; inner one: two in a row
        {"Trailing", L"a" + kSep},
        {"AllEmpty", L""},
        {"One", L"only"},
        {"NoValues", L""},
        {"Numbers", L"1" + kSep + L"2.5" + kSep + L"-3" + kSep + L"1e+20"},
        {"NoNumbers", L""},
        {"When", L""},        // dates are neither text nor numbers
        {"Body", L""},        // rich text likewise
        {"Missing", L""},
        {"inner", L"a" + kSep + kSep + L"b"},   // item names ignore case
    };
    LNDocument doc = Doc(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(W(engine::ItemValueText(doc, LNString(c.item))), c.expected);
    }
    LNDocument none;
    EXPECT_EQ(W(engine::ItemValueText(none, LNString("Inner"))), L"");
}

TEST_F(NotesItemsTest, LookupErrorsAreDropped)
{
    LNDocument doc = Doc(0);
    LNTestHooks::FailCall("LNNote::GetItem", 1, LNERR_READ_FAILED);
    EXPECT_EQ(W(engine::ItemValueText(doc, LNString("One"))), L"");
    LNTestHooks::FailCallWithText("LNItem::GetType", 1, "broken item");
    EXPECT_EQ(W(engine::ItemValueText(doc, LNString("One"))), L"");
    // No failure is armed any more: the value comes back whole, so the dropped errors left the
    // document usable.
    EXPECT_EQ(W(engine::ItemValueText(doc, LNString("One"))), L"only");
}

TEST_F(NotesItemsTest, ErrorsWhileReadingValuesReachTheCaller)
{
    LNDocument doc = Doc(0);
    // The failure strikes at the second indexed read, after the item was found. Text collected so
    // far is given up and the thrown text arrives as const char*.
    LNTestHooks::FailCallWithText("LNText::operator[]", 2, "value gone");
    EXPECT_THROW(engine::ItemValueText(doc, LNString("Inner")), const char*);
}

TEST_F(NotesItemsTest, ClassifyForm)
{
    // Case is ignored, but otherwise the whole name has to match: "Contact" and "PERSON " fall to
    // class 1, as do an empty name and two joined values.
    struct Case {
        const wchar_t* form;
        int formClass;
    } cases[] = {
        {L"Memo", 0},          {L"REPLY", 0},      {L"person", 17},   {L"Person", 17},
        {L"CONTACTS", 17},     {L"contacts", 17},  {L"Task", 14},     {L"appointment", 7},
        {L"PERSON ", 1},       {L" PERSON", 1},    {L"", 1},          {L"Contact", 1},
        {L"Person<<TAG_SEP>>Person", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ClassifyForm(c.form), c.formClass) << enginetest::Narrow(c.form);
}

TEST_F(NotesItemsTest, ContactDocuments)
{
    struct Case {
        int doc;
        BOOL contact;
        const char* why;
    } cases[] = {
        {0, FALSE, "Memo"},
        {1, TRUE, "person in lower case"},
        {2, FALSE, "PERSON with a trailing blank"},
        {3, FALSE, "two Form values"},
        {4, FALSE, "no Form item"},
        {5, TRUE, "Contacts"},
        {6, FALSE, "Form as a number"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsContactDocument(Doc(c.doc)), c.contact) << c.why;
    LNDocument none;
    EXPECT_FALSE(engine::IsContactDocument(none));
}

TEST_F(NotesItemsTest, FolderNames)
{
    LNViewFolder folder;
    manager_->GetDatabase().GetViewFolder(LNString("($Inbox)"), &folder);
    EXPECT_EQ(W(engine::GetFolderName(folder)), L"($Inbox)");
    LNViewFolder none;
    EXPECT_EQ(W(engine::GetFolderName(none)), L"");
}

}  // namespace

}  // namespace notes_items_tests_unit
