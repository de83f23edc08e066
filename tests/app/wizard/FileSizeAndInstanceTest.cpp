#include <cstdint>

#include <gtest/gtest.h>

#include "FileSize.h"
#include "SingleInstance.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace file_size_and_instance_test_unit {

using wizardtest::W;

TEST(FileSizeTest, DigitsAreGroupedInThreesFromTheRight)
{
    struct Case {
        LONGLONG size;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},
        {123, L"123"},
        {1000, L"1,000"},
        {1200000, L"1,200,000"},
        {1048576, L"1,048,576"},
        {-1, L"-1"},
        {-123, L"-123"},          // the sign is no group of its own
        {-123456, L"-123,456"},
        {INT64_MAX, L"9,223,372,036,854,775,807"},
        {INT64_MIN, L"-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(W(FormatFileSize(c.size)), c.text);
    }
}

TEST(FileSizeTest, SizeFromAttributesOrMinusOne)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"wizard-size-" + std::to_wstring(::GetCurrentProcessId()) + L".nsf";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Past 4 GB the high half counts: a sparse end is enough.
    LARGE_INTEGER end;
    end.QuadPart = 0x100000005LL;
    ASSERT_TRUE(::SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file));
    ::CloseHandle(file);
    EXPECT_EQ(GetFileSize64(path.c_str()), 0x100000005LL);
    ::DeleteFileW(path.c_str());
    EXPECT_EQ(GetFileSize64(path.c_str()), -1);
    EXPECT_EQ(GetFileSize64(nullptr), -1);
}

TEST(SingleInstanceTest, SecondCopyFindsTheMutex)
{
    const std::wstring name = L"ARD-WIZARD-TEST-" + std::to_wstring(::GetCurrentProcessId());
    wizard::CreateSingleInstanceMutex(name.c_str());
    EXPECT_EQ(wizard::GetSingleInstanceError(), 0u);
    EXPECT_TRUE(wizard::HasSingleInstanceMutex());

    // Another holder of the name: what a second copy of the program sees.
    HANDLE other = ::CreateMutexW(nullptr, FALSE, name.c_str());
    ASSERT_NE(other, nullptr);
    wizard::CreateSingleInstanceMutex(name.c_str());
    EXPECT_EQ(wizard::GetSingleInstanceError(), (DWORD)ERROR_ALREADY_EXISTS);
    wizard::CloseSingleInstanceMutex();
    EXPECT_FALSE(wizard::HasSingleInstanceMutex());
    wizard::CloseSingleInstanceMutex();   // closing twice is harmless
    ::CloseHandle(other);

    // Once every holder has gone, a new copy starts normally.
    wizard::CreateSingleInstanceMutex(name.c_str());
    EXPECT_EQ(wizard::GetSingleInstanceError(), 0u);
    wizard::CloseSingleInstanceMutex();
}

}  // namespace file_size_and_instance_test_unit
