// A fresh directory for one test, removed with everything in it afterwards.
#ifndef NOTES_TESTS_TEMPDIRECTORY_H
#define NOTES_TESTS_TEMPDIRECTORY_H

#include <string>

namespace notestest {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

// Whole-file helpers for the tests.
std::string ReadFileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
unsigned long long FileWriteTime(const std::wstring& path);
unsigned long long FileSize(const std::wstring& path);
std::wstring ProgramDirectory();

}  // namespace notestest

#endif
