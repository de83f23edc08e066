/*
 * Two inline helpers carry a whole file between disk and a std::string, byte for byte: Win32
 * handles do no newline or character conversion, and the string may hold zero bytes.
 */
#pragma once
// A test file's bytes as they are on disk, read and written whole.

#include <gtest/gtest.h>

#include <afx.h>

#include <string>

inline std::string ReadFileBytes(LPCWSTR lpszPath)
{
    std::string bytes;
    HANDLE h = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    // A file that can't be opened gives the same empty string as an empty file; callers can't tell
    // the two apart.
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    char buf[4096];
    DWORD dwRead = 0;
    while (::ReadFile(h, buf, sizeof(buf), &dwRead, NULL) && dwRead > 0)
        bytes.append(buf, dwRead);
    ::CloseHandle(h);
    return bytes;
}

inline void WriteFileBytes(LPCWSTR lpszPath, const std::string& bytes)
{
    HANDLE h = ::CreateFileW(lpszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    // ASSERT_NE leaves through a plain return, so this function has to stay void, and the calling
    // test runs on after the failure.
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD dwWritten = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &dwWritten, NULL);
    ::CloseHandle(h);
}
