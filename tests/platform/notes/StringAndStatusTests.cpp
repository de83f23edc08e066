// Strings, number texts, status messages and the throwing switch.
#include <string.h>

#include <cmath>
#include <limits>
#include <set>

#include "NotesFixture.h"

namespace {

// Lengths are UTF-16 code units, neither bytes nor characters: the euro sign is three UTF-8 bytes
// but counts 1, and the four-byte emoji counts 2.
TEST(LNStringTest, LengthsCountUtf16Units) {
    struct Case {
        const char* utf8;
        LNINT length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA4" "b", 2},                 // a-umlaut: one unit
        {"\xE2\x82\xAC", 1},                 // euro sign
        {"\xF0\x9F\x98\x80", 2},             // outside the BMP: a surrogate pair
    };
    for (const Case& c : cases) {
        LNString s(c.utf8);
        EXPECT_EQ(c.length, s.GetLength()) << c.utf8;
        // Only the empty text may report null; comparing with 0 first turns the library's result
        // into a bool.
        EXPECT_EQ(c.length == 0, s.IsNull() != 0);
    }
}

TEST(LNStringTest, TranslateRoundTripsThroughUtf16AndUtf8) {
    const wchar_t* texts[] = {L"", L"plain", L"Stra\u00DFe \u20AC", L"\xD83D\xDE00 smile", L"a\\b (c)"};
    for (const wchar_t* t : texts) {
        LNString s;
        ASSERT_EQ(LNNOERROR, LNStringTranslate(t, LNCHARSET_UTF16, &s));
        // The nonzero first unit makes the empty text a real case: unless the call writes a
        // terminator, back does not compare equal to L"".
        wchar_t back[64] = {1};
        // Starting at -1 shows that a count of 0 was stored rather than left over.
        LNINT n = -1;
        ASSERT_EQ(LNNOERROR, LNStringTranslate(s, LNCHARSET_UTF16, 64, back, &n));
        EXPECT_EQ(std::wstring(t), std::wstring(back));
        EXPECT_EQ(LNINT(wcslen(t)), n);
        char utf8[128];
        ASSERT_EQ(LNNOERROR, LNStringTranslate(s, LNCHARSET_UTF8, 128, utf8, nullptr));
        LNString again;
        ASSERT_EQ(LNNOERROR, LNStringTranslate(utf8, LNCHARSET_UTF8, &again));
        EXPECT_TRUE(again == s);
    }
}

// The engine reserves 2n+1 units for a text of n units and passes that size.
TEST(LNStringTest, TranslateCutsAtTheBufferAndNeverSplitsAPair) {
    // Six units in all. The literal is split after the pair because c and d are hex digits and
    // would otherwise be read as part of the \xDE00 escape.
    LNString s(L"ab\xD83D\xDE00" L"cd");
    wchar_t buf[8];
    LNINT n = 0;
    // Room for 4 units means 3 plus the terminator. After "ab" only one unit is left, so the cut
    // moves back before the pair and n becomes 2.
    EXPECT_EQ(LNERR_BUFFER_TOO_SMALL, LNStringTranslate(s, LNCHARSET_UTF16, 4, buf, &n));
    EXPECT_EQ(2, n);   // "ab": the pair does not fit whole
    EXPECT_EQ(std::wstring(L"ab"), std::wstring(buf));
    // 2 * 6 + 1 must match the size passed below, which is computed from the length of s.
    wchar_t big[2 * 6 + 1];
    EXPECT_EQ(LNNOERROR, LNStringTranslate(s, LNCHARSET_UTF16, 2 * s.GetLength() + 1, big, &n));
    EXPECT_EQ(s.GetLength(), n);
}

TEST(LNStringTest, UnknownCharacterSetFailsAndThrowsWhenThrowing) {
    char buf[8];
    EXPECT_EQ(LNERR_INVALID_CHARSET, LNStringTranslate(LNString("x"), 7, 8, buf, nullptr));
    LNSetThrowAllErrorsGlobal(1);
    EXPECT_THROW(LNStringTranslate(LNString("x"), 7, 8, buf, nullptr), LNSTATUS);
    // The switch outlives this test, so it is turned off again; later tests that expect returned
    // codes would otherwise meet exceptions. EXPECT_THROW does not leave the test on failure, so
    // this line is still reached.
    LNSetThrowAllErrorsGlobal(0);
}

// Plain notation holds up to 15 integer digits and down to 0.0001; 1e15 needs a 16th digit and
// 1e-5 is below that limit, so both switch to an exponent of at least two digits. Negative zero
// loses its sign.
TEST(LNNumberTest, TextFormIsFixed) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3.0, "3"},
        {-2.25, "-2.25"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},          // 15 significant digits
        {1234567.0, "1234567"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {1e-5, "1e-05"},
        {0.0001, "0.0001"},
        {1.0 / 3.0, "0.333333333333333"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const Case& c : cases) {
        LNString t = LNNumber(c.value).GetText();
        char buf[64];
        LNStringTranslate(t, LNCHARSET_UTF8, 64, buf, nullptr);
        EXPECT_STREQ(c.text, buf) << c.value;
    }
}

TEST(StatusTest, EveryRaisedStatusHasAMessageAndUnknownCodesHaveNone) {
    const LNSTATUS raised[] = {
        LNERR_NOT_INITIALIZED, LNERR_THREAD_NOT_INITIALIZED, LNERR_API_VERSION, LNERR_REMOTE_NOT_SUPPORTED,
        LNERR_FILE_NOT_FOUND, LNERR_PATH_NOT_FOUND, LNERR_ACCESS_DENIED, LNERR_FILE_EXISTS, LNERR_CANNOT_CREATE,
        LNERR_FILE_EMPTY, LNERR_NOT_A_DATABASE, LNERR_NEWER_VERSION, LNERR_TRUNCATED, LNERR_DAMAGED,
        LNERR_READ_FAILED, LNERR_WRITE_FAILED, LNERR_DATABASE_IN_USE, LNERR_DATABASE_CHANGED, LNERR_IS_DIRECTORY,
        LNERR_NULL_OBJECT, LNERR_DATABASE_NOT_OPEN, LNERR_NOTE_NOT_OPEN, LNERR_VIEWFOLDER_NOT_FOUND,
        LNERR_NOT_A_FOLDER, LNERR_NOT_A_VIEWFOLDER, LNERR_FOLDER_EXISTS, LNERR_INVALID_NAME, LNERR_NOTE_NOT_SAVED,
        LNERR_WRONG_DATABASE, LNERR_ITEM_NOT_FOUND, LNERR_WRONG_ITEM_TYPE, LNERR_INVALID_ARGUMENT,
        LNERR_INVALID_CHARSET, LNERR_BUFFER_TOO_SMALL, LNERR_TOO_LARGE, LNERR_OUT_OF_MEMORY,
        LNERR_INDEX_OUT_OF_RANGE, LNERR_TEXT_ERROR, LNWARN_NOT_FOUND, LNWARN_RECOVERED};
    std::set<std::string> seen;
    for (LNSTATUS s : raised) {
        char buf[LNERROR_MESSAGE_LENGTH];
        // The last argument selects the message text; 0 selects the symbolic name instead, as the
        // next test shows.
        LNINT n = LNGetErrorMessageText(s, buf, LNERROR_MESSAGE_LENGTH, 1);
        EXPECT_GT(n, 0) << s;
        EXPECT_EQ(size_t(n), strlen(buf));
        // Where char is signed, a byte from 0x80 up would be negative and pass the comparison
        // without the cast.
        for (LNINT i = 0; i < n; ++i) EXPECT_LT((unsigned char)buf[i], 0x80) << "plain ASCII";
        // insert reports false in second when the text is already in the set, so listing a code
        // twice would fail here too.
        EXPECT_TRUE(seen.insert(buf).second) << "two codes share the message " << buf;
    }
    for (LNSTATUS unknown : {LNSTATUS(1), LNSTATUS(3999), LNSTATUS(0xFFFFFFFFu)}) {
        // Prefilled so that the check below proves the call wrote an empty string and did not just
        // return 0.
        char buf[16] = "junk";
        EXPECT_EQ(0, LNGetErrorMessageText(unknown, buf, 16, 1));
        EXPECT_STREQ("", buf);
    }
}

TEST(StatusTest, MessageIsCutToTheBufferAndFalseGivesTheName) {
    char full[LNERROR_MESSAGE_LENGTH];
    LNGetErrorMessageText(LNERR_DAMAGED, full, LNERROR_MESSAGE_LENGTH, 1);
    char buf[6];
    // Six bytes hold five characters and the terminator, and the returned count leaves the
    // terminator out.
    EXPECT_EQ(5, LNGetErrorMessageText(LNERR_DAMAGED, buf, 6, 1));
    EXPECT_EQ(std::string(full, 5), std::string(buf));
    char name[64];
    LNGetErrorMessageText(LNERR_DAMAGED, name, 64, 0);
    EXPECT_STREQ("LNERR_DAMAGED", name);
}

class ThrowingTest : public NotesFixture {};

// A failing call throws its status when throwing is on, returns it when off;
// warnings are never thrown.
TEST_F(ThrowingTest, SwitchDecidesBetweenThrowAndReturn) {
    // Never attached to a file, so Open has a failure to report without any database on disk.
    LNDatabase db;
    EXPECT_EQ(LNERR_NULL_OBJECT, db.Open());
    LNSetThrowAllErrorsGlobal(1);
    EXPECT_EQ(1, LNGetThrowAllErrorsGlobal());
    // Caught by hand instead of with EXPECT_THROW so that the thrown value itself can be compared.
    try {
        db.Open();
        ADD_FAILURE() << "no throw";
    } catch (LNSTATUS s) {
        EXPECT_EQ(LNERR_NULL_OBJECT, s);
    }
    LNNoteArray empty;
    try {
        // An index outside the array throws a text, not a status, so the handler below needs a
        // different type.
        empty[0];
        ADD_FAILURE() << "no throw";
    } catch (const char* text) {
        EXPECT_STRNE("", text);
    }
    LNSetThrowAllErrorsGlobal(0);
    // With throwing off, the same out-of-range index yields a null element instead.
    EXPECT_TRUE(empty[0].IsNull());
}


}  // namespace
