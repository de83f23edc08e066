/*
 * Checks how the engine turns a typed name and a folder into the path of a new file: the name gets
 * its extension, loses characters Windows forbids, is cut to the room the folder leaves and is
 * numbered while a file of that name exists. MakeTargetPath may create the folder and writes the
 * final name back through its second argument, so the tests look at the disk and the name besides
 * the returned path. The file itself is not created; tests touch it where the name has to be
 * taken. The temporary folder doubles as the program folder.
 */
#include <windows.h>

#include "EngineTestSupport.h"
#include "TargetPath.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace target_path_tests_unit {

using enginetest::PathExists;
using enginetest::W;

namespace {

class TargetPathTest : public ::testing::Test {
protected:
    CString Program() const { return temp_.Path().c_str(); }
    std::wstring In(const std::wstring& rest) const { return temp_.Path() + L"\\" + rest; }
    void Touch(const std::wstring& path) { enginetest::WriteFileBytes(path, "x"); }

    enginetest::TempFolder temp_;
};

TEST_F(TargetPathTest, FileNamesOfTheOptions)
{
    // The extension is recognised in either case and is added when another one stands there.
    // "Report.nsf " keeps its blank and gets no second extension, while the name behind a folder
    // part loses its blanks. Wildcards stay in at this stage.
    struct Case {
        const wchar_t* typed;
        const wchar_t* normalized;
    } cases[] = {
        {L"Merged", L"Merged.nsf"},
        {L"Report.NSF", L"Report.NSF"},
        {L"Report.txt", L"Report.txt.nsf"},
        {L"Report.nsf ", L"Report.nsf "},
        {L"sub\\Merged", L"Merged.nsf"},
        {L"a\\b\\ Merged ", L"Merged.nsf"},
        {L"\\Merged", L"\\Merged.nsf"},   // a backslash at the start only is no folder part
        {L"a*b?c.nsf", L"a*b?c.nsf"},
        {L"", L".nsf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W(engine::NormalizeTargetFileName(c.typed)), c.normalized) << enginetest::Narrow(c.typed);
}

TEST_F(TargetPathTest, SanitizedNames)
{
    // Forbidden characters are dropped, not replaced, so a name made up of them comes out empty.
    struct Case {
        const wchar_t* text;
        const wchar_t* clean;
    } cases[] = {
        {L"a\tb\nc\rd", L"abcd"},
        {L"a:b|c\"d<e>f/g\\h*i?j", L"abcdefghij"},
        {L"  name  ", L"name"},
        {L"\x01 name \x02", L" name "},   // control characters go after the trim
        {L"***", L""},
        {L"Gr\u00fc\u00dfe", L"Gr\u00fc\u00dfe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(W(engine::SanitizeFileName(c.text)), c.clean) << enginetest::Narrow(c.text);
}

TEST_F(TargetPathTest, TargetPaths)
{
    CreateDirectoryW(In(L"Out").c_str(), nullptr);
    // With Taken and Taken1 both present, the number goes on to 2.
    Touch(In(L"Out\\Taken.nsf"));
    Touch(In(L"Out\\Taken1.nsf"));
    struct Case {
        std::wstring folder;
        const wchar_t* name;
        std::wstring path;
        const wchar_t* nameAfter;
    } cases[] = {
        {In(L"Out"), L"Merged.nsf", In(L"Out\\Merged.nsf"), L"Merged.nsf"},
        {In(L"Out\\"), L"Report.NSF", In(L"Out\\Report.NSF"), L"Report.NSF"},
        {In(L"Out"), L"Report.txt.nsf", In(L"Out\\Report.txt.nsf"), L"Report.txt.nsf"},
        {In(L"Out"), L"a*b?c.nsf", In(L"Out\\abc.nsf"), L"abc.nsf"},
        {In(L"Out"), L"*?<>.nsf", In(L"Out\\Unknown.nsf"), L"Unknown.nsf"},
        {In(L"Out"), L"Taken.nsf", In(L"Out\\Taken2.nsf"), L"Taken2.nsf"},
        {In(L"Out"), L"NoExtension", In(L"Out\\NoExtension"), L"NoExtension"},
        {In(L"Fresh"), L"Merged.nsf", In(L"Fresh\\Merged.nsf"), L"Merged.nsf"},            // last level made
        {In(L"New\\Deep"), L"Merged.nsf", In(L"New\\Deep\\Merged.nsf"), L"Merged.nsf"},     // parent missing
        {L"Output", L"Merged.nsf", In(L"Output\\Merged.nsf"), L"Merged.nsf"},              // below the program
        {L"Out\\Mail", L"Merged.nsf", In(L"OutMail\\Merged.nsf"), L"Merged.nsf"},
        {L"\\\\server\\share", L"Merged.nsf", In(L"servershare\\Merged.nsf"), L"Merged.nsf"},
        {L"", L"Merged.nsf", In(L"\\Merged.nsf"), L"Merged.nsf"},
        {L"C:\\", L"Merged.nsf", L"C:\\\\Merged.nsf", L"Merged.nsf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enginetest::Narrow(c.folder) + " / " + enginetest::Narrow(c.name));
        // A fresh copy for each case, since the call changes it.
        CString name = c.name;
        EXPECT_EQ(W(engine::MakeTargetPath(c.folder.c_str(), name, Program())), c.path);
        EXPECT_EQ(W(name), c.nameAfter);
    }
    EXPECT_TRUE(PathExists(In(L"Fresh")));
    EXPECT_TRUE(PathExists(In(L"Output")));
    EXPECT_TRUE(PathExists(In(L"OutMail")));
    // Just the last level of a folder is created: for New\Deep the path is returned although
    // neither level exists afterwards.
    EXPECT_FALSE(PathExists(In(L"New")));
}

TEST_F(TargetPathTest, CounterCountsUpWhileTheFileExists)
{
    const std::wstring folder = In(L"Runs");
    const wchar_t* expected[] = {L"Merged.nsf", L"Merged1.nsf", L"Merged2.nsf", L"Merged3.nsf"};
    for (const wchar_t* file : expected) {
        CString name = L"Merged.nsf";
        CString path = engine::MakeTargetPath(folder.c_str(), name, Program());
        EXPECT_EQ(W(path), folder + L"\\" + file);
        // Takes the name just returned, which is what moves the next round on to the next number.
        // The folder exists by now because the first call made it.
        Touch(W(path));
    }
}

TEST_F(TargetPathTest, LongPathsAreCut)
{
    // A folder of 230 characters: the base keeps 239 - 3 - 230 = 6 characters.
    std::wstring folder = temp_.Path() + L"\\";
    // Pads to 230 whatever the length of the temporary path, which has to be shorter than that or
    // the unsigned subtraction wraps.
    folder += std::wstring(230 - folder.size(), L'f');
    ASSERT_EQ(folder.size(), 230u);
    CString name = L"MergedFile.nsf";
    CString path = engine::MakeTargetPath(folder.c_str(), name, Program());
    EXPECT_EQ(W(path), folder + L"\\Merged.nsf");
    // 230 for the folder, 1 for the backslash, 6 for "Merged" and 4 for ".nsf".
    EXPECT_EQ(path.GetLength(), 241);
    EXPECT_EQ(W(name), L"Merged.nsf");
    EXPECT_TRUE(PathExists(folder));

    // Parent and sub-folder joined beyond 240 characters are cut before creation.
    std::wstring sub(300 - temp_.Path().size(), L's');
    CString made = engine::CreateProgramSubFolder(Program(), sub.c_str());
    EXPECT_EQ(made.GetLength(), 240);
    EXPECT_EQ(W(made), (temp_.Path() + L"\\" + sub).substr(0, 240));
    EXPECT_TRUE(PathExists(W(made)));
}

TEST_F(TargetPathTest, ACutEndingInABlankIsTestedForExistenceAsCreated)
{
    // The base keeps 6 characters, "Merge " with its blank.
    std::wstring folder = temp_.Path() + L"\\";
    folder += std::wstring(230 - folder.size(), L'g');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // Occupies the name with the blank. "Merge File" is cut to "Merge ", then the blank is
    // dropped, so the first result is Merge.nsf and not this file; once that is touched,
    // Merge1.nsf follows.
    Touch(folder + L"\\Merge .nsf");
    const wchar_t* expected[] = {L"Merge.nsf", L"Merge1.nsf"};
    for (const wchar_t* file : expected) {
        CString name = L"Merge File.nsf";
        CString path = engine::MakeTargetPath(folder.c_str(), name, Program());
        EXPECT_EQ(W(path), folder + L"\\" + file);
        EXPECT_FALSE(PathExists(W(path)));
        Touch(W(path));
    }
}

// Blanks a name keeps between control characters would have the existence
// test (which trims) look at another file than the one created, and a base
// of blanks alone, or one cut down to a blank, would leave no name at all.
TEST_F(TargetPathTest, BlanksAroundTheBaseAreDropped)
{
    struct Case {
        const char* name;
        // A hex escape runs on as long as hex digits follow, so a letter from a to f straight
        // after \x01 would become part of it.
        const wchar_t* fileName;
        // At 235 the blank before "Merged" has to go before the cut, or the one character kept
        // would be that blank. The number is added after the cut: M.nsf makes a path of 241
        // characters, M1.nsf one of 242.
        size_t folderLength;   // 0: a short folder
        const wchar_t* expected[2];
    } cases[] = {
        {"blanks only", L"\x01   \x01.nsf", 0, {L"Unknown.nsf", L"Unknown1.nsf"}},
        {"framed by blanks", L"\x01 Merged \x01.nsf", 0, {L"Merged.nsf", L"Merged1.nsf"}},
        // 239 - 3 - 235: one character of the base is kept.
        {"cut to one character", L"\x01 Merged\x01.nsf", 235, {L"M.nsf", L"M1.nsf"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that numbering starts afresh.
        std::wstring folder = temp_.Path() + L"\\b" + std::to_wstring(n++);
        if (c.folderLength)
            folder += std::wstring(c.folderLength - folder.size(), L'b');
        for (const wchar_t* file : c.expected) {
            CString name = c.fileName;
            CString path = engine::MakeTargetPath(folder.c_str(), name, Program());
            EXPECT_EQ(W(path), folder + L"\\" + file);
            EXPECT_FALSE(PathExists(W(path)));
            Touch(W(path));
        }
    }
}

TEST_F(TargetPathTest, ExistenceTest)
{
    Touch(In(L"file.nsf"));
    CreateDirectoryW(In(L"dir").c_str(), nullptr);
    // Blanks around the parts and backslashes ending the folder are ignored. An empty extension
    // means the bare name, so "file" does not find file.nsf, while a directory counts as existing.
    // A folder or name of blanks alone gives FALSE.
    struct Case {
        std::wstring folder;
        const wchar_t* name;
        const wchar_t* extension;
        BOOL exists;
    } cases[] = {
        {temp_.Path(), L"file", L"nsf", TRUE},
        {temp_.Path() + L"\\\\", L" file ", L" nsf ", TRUE},
        {temp_.Path(), L"file", L"", FALSE},
        {temp_.Path(), L"dir", L"", TRUE},
        {temp_.Path(), L"  ", L"nsf", FALSE},
        {L"  ", L"file", L"nsf", FALSE},
        {temp_.Path(), L"other", L"nsf", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FileExists(c.folder.c_str(), c.name, c.extension), c.exists)
            << enginetest::Narrow(c.folder) << " " << enginetest::Narrow(c.name);
}

}  // namespace

}  // namespace target_path_tests_unit
