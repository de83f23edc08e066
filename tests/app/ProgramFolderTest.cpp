/*
 * Checks how the program's folder is cut from a module path, first on fixed strings and then on
 * the running test program, and which values a new OptionRecord starts with.
 */
#include <gtest/gtest.h>

#include "OptionRecord.h"
#include "ProgramFolder.h"

namespace {

std::wstring Str(const CString& s) { return std::wstring(s.GetString()); }

TEST(ProgramFolder, CutsBeforeTheLastBackslash)
{
    // The drive root yields "C:" without its backslash, and a path without any backslash yields an
    // empty folder.
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
    } const cases[] = {
        {L"C:\\Apps\\x.exe", L"C:\\Apps"},
        {L"C:\\Apps\\Kavrel\\Ardmoor.exe", L"C:\\Apps\\Kavrel"},
        {L"C:\\x.exe", L"C:"},
        {L"C:\\Apps\\\\x.exe", L"C:\\Apps"},     // doubled separators stripped
        {L"\\\\server\\share\\x.exe", L"\\\\server\\share"},
        {L"x.exe", L""},                         // no backslash: no folder
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, Str(wizard::ProgramFolderFromModulePath(c.path))) << c.path;
}

TEST(ProgramFolder, IsTheFolderOfThisProgram)
{
    const CString strFolder = GetProgramFolder();
    // Has to stop the test here: an empty string would make the index below -1.
    ASSERT_FALSE(strFolder.IsEmpty());
    EXPECT_NE(L'\\', strFolder[strFolder.GetLength() - 1]);
    const DWORD attrs = ::GetFileAttributesW(strFolder);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without this stop the directory check would
    // pass for a folder that does not exist.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, attrs);
    EXPECT_TRUE(attrs & FILE_ATTRIBUTE_DIRECTORY);
    // This test program lies directly in it.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(strFolder + L"\\app_core_tests.exe"));
}

TEST(OptionRecord, StartsWithJoinAndNothingExcluded)
{
    const OptionRecord rec;
    EXPECT_EQ(OptionRecord::ModeJoin, rec.m_nMode);
    // Pins the numbers behind the mode names, so reordering the enumerators fails here.
    EXPECT_EQ(0, OptionRecord::ModeJoin);
    EXPECT_EQ(1, OptionRecord::ModeMerge);
    EXPECT_EQ(2, OptionRecord::ModeMergeContacts);
    EXPECT_EQ(0, rec.m_nExcludeDeleted);
    EXPECT_EQ(0, rec.m_nExcludeAllDocuments);
    EXPECT_EQ(0, rec.m_nExcludeDuplicates);
    EXPECT_EQ(0, rec.m_nAddToProfile);
    EXPECT_TRUE(rec.m_strTargetFolder.IsEmpty());
    EXPECT_TRUE(rec.m_strFileName.IsEmpty());
    EXPECT_TRUE(rec.m_strStoreName.IsEmpty());
}

}  // namespace
