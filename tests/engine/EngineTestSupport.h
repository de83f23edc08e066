#pragma once
// Shared pieces of the engine tests: temporary folders, stand-in databases
// written from descriptions, and a started Notes session on the test thread.

#include <afx.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NsfDescription.h"
#include "SessionContext.h"
#include "lcppn.h"

namespace enginetest {

std::wstring W(const CString& s);
std::string Narrow(const std::wstring& s);

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

bool PathExists(const std::wstring& path);
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Hooks cleared and throwing off before and after each test; a session
// started on the test thread.
class NotesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a database; fails the test when the stand-in refuses.
    void WriteDatabase(const lnfixture::NsfDescription& description, const std::wstring& path);
    // What the database at path holds now.
    lnfixture::NsfDescription ReadDatabase(const std::wstring& path);

    SessionContext context_;
    TempFolder temp_;
};

}  // namespace enginetest
