/*
 * Runs CFile, CStdioFile, CArchive and CFileFind against real files on disk. The TempFolder
 * fixture creates a separate folder for each test and removes it afterwards, and the aliases of
 * that fixture merely group the tests by name. Tests build paths with Path, prepare or inspect raw
 * content with WriteAllBytes and ReadAllBytes, and read the cause of a thrown CFileException
 * through FileCause. Inner blocks matter: leaving one closes its file, so that the next open is
 * not refused by sharing rules and sees the finished content.
 */
#include <gtest/gtest.h>

#include "afx.h"

#include <set>
#include <string>
#include <vector>

namespace {

// A fresh folder under the temporary folder, with a space and non-ASCII
// characters in its name; removed with everything in it afterwards.
class TempFolder : public ::testing::Test {
protected:
    // The process id and tick count keep folders of different runs apart. GetTempPathW ends its
    // result with a backslash, so the name follows directly. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH];
        ASSERT_NE(0u, GetTempPathW(MAX_PATH, szTemp));
        m_root.Format(L"%sard m2 \u00E9t\u00E9 \u65E5\u672C %lu-%lu", szTemp, GetCurrentProcessId(),
                      GetTickCount());
        ASSERT_TRUE(CreateDirectoryW(m_root, nullptr)) << GetLastError();
    }
    void TearDown() override { RemoveTree(m_root); }

    // Works depth first, because RemoveDirectoryW accepts only an empty folder. Failures are not
    // reported, so leftovers do not fail a test.
    static void RemoveTree(const CString& dir)
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW(dir + L"\\*", &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                CString name = fd.cFileName;
                // Following these two entries would recurse into the same folder or climb to its
                // parent. The continue still evaluates the loop condition, so the search moves on.
                if (name == L"." || name == L"..")
                    continue;
                CString path = dir + L"\\" + name;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(path);
                } else {
                    // DeleteFileW refuses read-only files, so the attribute is cleared first.
                    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(path);
                }
            } while (FindNextFileW(h, &fd));
            // The search handle must be closed before RemoveDirectoryW, since an open one keeps
            // the folder in use.
            FindClose(h);
        }
        RemoveDirectoryW(dir);
    }

    CString Path(LPCWSTR name) const { return m_root + L"\\" + name; }

    static std::string ReadAllBytes(const CString& path)
    {
        CFile f(path, CFile::modeRead | CFile::shareDenyNone);
        std::string s(static_cast<size_t>(f.GetLength()), '\0');
        // An empty file needs no read, and the length check in the EXPECT would have nothing to
        // compare.
        if (!s.empty()) {
            EXPECT_EQ(s.size(), f.Read(&s[0], static_cast<UINT>(s.size())));
        }
        return s;
    }

    static void WriteAllBytes(const CString& path, const std::string& bytes)
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }

    // The cause is copied before Delete frees the exception. The result -1 means that f threw
    // nothing and differs from the CFileException causes, which start at 0.
    template <class F>
    static int FileCause(F f)
    {
        try {
            f();
        } catch (CFileException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }

    CString m_root;
};

using FileBasics = TempFolder;

TEST_F(FileBasics, WriteReadSeekAndLengthOnANonAsciiPathWithSpaces)
{
    CString path = Path(L"data file \u00FC\u00DF.bin");
    {
        CFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
        EXPECT_STREQ(L"data file \u00FC\u00DF.bin", f.GetFileName());
        EXPECT_STREQ(L"data file \u00FC\u00DF", f.GetFileTitle());
        EXPECT_TRUE(f.GetFilePath() == path);
        f.Write("0123456789", 10);
        EXPECT_EQ(10u, f.GetPosition());
        EXPECT_EQ(10u, f.GetLength());
        // Six back from the end of ten bytes is offset 4, so the next three bytes are 456; the
        // zeroed buffer terminates them.
        EXPECT_EQ(4u, f.Seek(-6, CFile::end));
        char buf[8] = {};
        EXPECT_EQ(3u, f.Read(buf, 3));
        EXPECT_STREQ("456", buf);
        f.SeekToBegin();
        // The two reads deliver 8 and 2 bytes. Their sum does not depend on which operand is
        // evaluated first.
        EXPECT_EQ(10u, f.Read(buf, 8) + f.Read(buf, 8));
        EXPECT_EQ(0u, f.Read(buf, 8)) << "at the end Read answers 0";
        // Cutting to 0123 and appending ab gives the six bytes that GetStatus and the later read
        // back expect.
        f.SetLength(4);
        EXPECT_EQ(4u, f.GetLength());
        EXPECT_EQ(4u, f.SeekToEnd());
        f.Write("ab", 2);
        f.Flush();
        CFileStatus st;
        ASSERT_TRUE(f.GetStatus(st));
        EXPECT_EQ(6u, st.m_size);
        f.Close();
        EXPECT_EQ(CFile::hFileNull, f.m_hFile);
    }
    EXPECT_EQ("0123ab", ReadAllBytes(path));

    // modeNoTruncate keeps the content; plain modeCreate empties the file.
    {
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(6u, f.GetLength());
    }
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(0u, f.GetLength());
    }
}

TEST_F(FileBasics, MissingFilesAndFoldersReportTheirCause)
{
    CString missing = Path(L"n\u00F6t here.txt");
    CFile f;
    CFileException e;
    // Given an exception object, Open returns FALSE and fills it in instead of throwing; the
    // constructors below have no such argument and throw.
    EXPECT_FALSE(f.Open(missing, CFile::modeRead, &e));
    EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
    EXPECT_EQ(static_cast<LONG>(ERROR_FILE_NOT_FOUND), e.m_lOsError);
    EXPECT_TRUE(e.m_strFileName == missing);
    EXPECT_EQ(CFile::hFileNull, f.m_hFile);

    EXPECT_EQ(CFileException::fileNotFound,
              FileCause([&] { CFile g(missing, CFile::modeRead); }));
    // The missing part is the parent folder, not the file, so the cause is badPath even though
    // modeCreate is set.
    EXPECT_EQ(CFileException::badPath,
              FileCause([&] { CFile g(Path(L"no folder\\x.txt"), CFile::modeCreate | CFile::modeWrite); }));
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CFile::Remove(missing); }));
    EXPECT_EQ(CFileException::fileNotFound,
              FileCause([&] { CFile::Rename(missing, Path(L"other.txt")); }));
    EXPECT_EQ(CFileException::fileNotFound, FileCause([&] { CStdioFile g(missing, CFile::modeRead); }));
    CFileStatus st;
    EXPECT_FALSE(CFile::GetStatus(missing, st));
    // The cause is there for whoever catches it, with the file's name.
    try {
        CFile g(missing, CFile::modeRead);
        ADD_FAILURE();
    } catch (CFileException* pe) {
        EXPECT_TRUE(pe->m_strFileName == missing);
        pe->Delete();
    }
}

TEST_F(FileBasics, SharingRenameRemoveAndStatus)
{
    CString path = Path(L"sh\u00E4red.dat");
    WriteAllBytes(path, "abc");
    {
        CFile exclusive(path, CFile::modeRead | CFile::shareExclusive);
        EXPECT_EQ(CFileException::sharingViolation,
                  FileCause([&] { CFile g(path, CFile::modeRead | CFile::shareDenyNone); }));
    }
    {
        CFile reader(path, CFile::modeRead | CFile::shareDenyNone);
        CFile other(path, CFile::modeRead | CFile::shareDenyNone);
        char c = 0;
        EXPECT_EQ(1u, other.Read(&c, 1));
        EXPECT_EQ('a', c);
        // A duplicate shares the position of its original.
        std::unique_ptr<CFile> dup(reader.Duplicate());
        dup->Seek(2, CFile::begin);
        EXPECT_EQ(2u, reader.GetPosition());
    }

    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path, st));
    EXPECT_EQ(3u, st.m_size);
    EXPECT_STREQ(path, st.m_szFullName);
    EXPECT_EQ(0, st.m_attribute & CFile::directory);
    EXPECT_NE(0, st.m_mtime.GetTime());

    st.m_attribute = CFile::readOnly;
    st.m_mtime = CTime(2020, 5, 17, 12, 0, 0);
    CFile::SetStatus(path, st);
    CFileStatus st2;
    ASSERT_TRUE(CFile::GetStatus(path, st2));
    EXPECT_EQ(CFile::readOnly, st2.m_attribute & CFile::readOnly);
    EXPECT_EQ(st.m_mtime.GetTime(), st2.m_mtime.GetTime());
    // The read-only attribute has to go before Remove is called below, because Windows refuses to
    // delete a read-only file.
    st2.m_attribute = CFile::normal;
    CFile::SetStatus(path, st2);

    CString renamed = Path(L"umbenannt \u00DF.dat");
    CFile::Rename(path, renamed);
    CFileStatus st3;
    EXPECT_FALSE(CFile::GetStatus(path, st3));
    EXPECT_EQ("abc", ReadAllBytes(renamed));
    CFile::Remove(renamed);
    EXPECT_FALSE(CFile::GetStatus(renamed, st3));
}

TEST_F(FileBasics, ArchiveOverADiskFile)
{
    CString path = Path(L"archive \u00E4.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        EXPECT_TRUE(ar.m_strFileName == path);
        ar << CString(L"\u00FCber") << LONG(42);
        // Close writes out what the archive still buffers, so it must come before f is closed at
        // the end of the block.
        ar.Close();
    }
    CFile f(path, CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    CString s;
    LONG n = 0;
    ar >> s >> n;
    EXPECT_STREQ(L"\u00FCber", s);
    EXPECT_EQ(42, n);
    try {
        // Both stored values have been consumed, so a further LONG finds no bytes and must raise
        // endOfFile.
        ar >> n;
        ADD_FAILURE() << "read past the end";
    } catch (CArchiveException* e) {
        EXPECT_EQ(CArchiveException::endOfFile, e->m_cause);
        EXPECT_TRUE(e->m_strFileName == path);
        e->Delete();
    }
}

using StdioFile = TempFolder;

TEST_F(StdioFile, TextModeTranslatesLineEndsAndUsesTheAnsiCodePage)
{
    CString path = Path(L"lines.txt");
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString(L"first\n");
        f.WriteString(L"caf\u00E9\n\nlast");
    }
    std::string expected = "first\r\ncaf";
    char szE[4] = {};
    WideCharToMultiByte(CP_ACP, 0, L"\u00E9", 1, szE, sizeof(szE), nullptr, nullptr);
    expected += szE;
    expected += "\r\n\r\nlast";
    EXPECT_EQ(expected, ReadAllBytes(path));

    CStdioFile f(path, CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"first", line);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"caf\u00E9", line);
    // A blank line answers TRUE with an empty string, whereas the end of the file answers FALSE
    // with an empty string.
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    ULONGLONG posLast = f.GetPosition();
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"last", line);
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());

    // Position and Seek agree with what ReadString has taken.
    f.Seek(static_cast<LONGLONG>(posLast), CFile::begin);
    wchar_t buf[3];
    // The size counts the terminator, so three places take two characters and \"last\" arrives as
    // \"la\" and \"st\".
    ASSERT_NE(nullptr, f.ReadString(buf, 3));
    EXPECT_STREQ(L"la", buf);
    ASSERT_NE(nullptr, f.ReadString(buf, 3));
    EXPECT_STREQ(L"st", buf);
    EXPECT_EQ(nullptr, f.ReadString(buf, 3));
}

TEST_F(StdioFile, UnicodeTextKeepsEveryCharacter)
{
    CString path = Path(L"unicode \u65E5\u672C.txt");
    CString text = L"\u65E5\u672C\u8A9E \U0001F600 \u00E9";
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText | CFile::typeUnicode);
        f.WriteString(text + L"\n");
        f.WriteString(L"two");
    }
    std::string bytes = ReadAllBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    // Two bytes of mark, then two for each UTF-16 unit: the text has 8 units, as the emoji takes
    // two, the line end has 2 and \"two\" has 3, so 2 + 2 * 13 = 28.
    EXPECT_EQ(2 + 2 * (text.GetLength() + 2 + 3), static_cast<int>(bytes.size()));

    // Read back with plain text flags: the byte-order mark decides.
    CStdioFile f(path, CFile::modeRead);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line == text);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"two", line);
    EXPECT_FALSE(f.ReadString(line));
}

TEST_F(StdioFile, Utf8FileWithByteOrderMarkIsReadAsUtf8)
{
    CString path = Path(L"utf8.txt");
    // The first line ends with CR LF and the second with LF alone; both ends are accepted, and the
    // final one does not produce an extra empty line.
    WriteAllBytes(path, "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F\xE6\x97\xA5\r\n\xF0\x9F\x98\x80!\n");
    CStdioFile f(path, CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"gr\u00FC\u00DF\u65E5", line);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(L"\U0001F600!", line);
    EXPECT_FALSE(f.ReadString(line));
}

using FileFind = TempFolder;

TEST_F(FileFind, FindsEveryEntryAndKeepsTheLastOneAfterTheEnd)
{
    WriteAllBytes(Path(L"a.txt"), "1");
    WriteAllBytes(Path(L"b c.txt"), "22");
    WriteAllBytes(Path(L"\u00FC.dat"), "333");
    ASSERT_TRUE(CreateDirectoryW(Path(L"sub dir"), nullptr));
    SetFileAttributesW(Path(L"b c.txt"), FILE_ATTRIBUTE_HIDDEN);

    CFileFind ff;
    std::set<std::wstring> names;
    CString lastName;
    BOOL bWorking = ff.FindFile(m_root + L"\\*.*");
    ASSERT_TRUE(bWorking);
    EXPECT_TRUE(ff.GetRoot() == m_root);
    while (bWorking) {
        // FindFile only starts the search; this call loads an entry before the getters are used.
        // It answers FALSE together with the last entry, so the body must still handle that entry
        // before the loop ends.
        bWorking = ff.FindNextFile();
        if (ff.IsDots())
            continue;
        names.insert(ff.GetFileName().GetString());
        lastName = ff.GetFileName();
        EXPECT_TRUE(ff.GetFilePath() == m_root + L"\\" + ff.GetFileName());
        if (ff.GetFileName() == L"sub dir") {
            EXPECT_TRUE(ff.IsDirectory());
        } else {
            EXPECT_FALSE(ff.IsDirectory());
            CString name = ff.GetFileName();
            EXPECT_EQ(name == L"a.txt" ? 1u : name == L"b c.txt" ? 2u : 3u, ff.GetLength());
            EXPECT_EQ(name == L"b c.txt", ff.IsHidden() != FALSE);
        }
    }
    EXPECT_EQ((std::set<std::wstring>{L"a.txt", L"b c.txt", L"\u00FC.dat", L"sub dir"}), names);
    // FindNextFile has answered FALSE; the last entry is still readable.
    EXPECT_FALSE(lastName.IsEmpty());
    // lastName skips the dot entries, and the order of entries is up to the file system, so the
    // final one may also be a dot entry.
    EXPECT_TRUE(ff.GetFileName() == lastName || ff.IsDots());
    FILETIME ft = {};
    EXPECT_TRUE(ff.GetLastWriteTime(&ft));
    EXPECT_FALSE(ff.FindNextFile());

    ff.Close();
    EXPECT_TRUE(ff.GetFileName().IsEmpty());
}

TEST_F(FileFind, SingleMatchTitlesAndMisses)
{
    WriteAllBytes(Path(L"report.final.xml"), "x");
    CFileFind ff;
    ASSERT_TRUE(ff.FindFile(Path(L"*.xml")));
    EXPECT_FALSE(ff.FindNextFile()) << "the only match is also the last";
    EXPECT_STREQ(L"report.final.xml", ff.GetFileName());
    // Just the part after the last dot counts as the extension.
    EXPECT_STREQ(L"report.final", ff.GetFileTitle());
    EXPECT_TRUE(ff.GetFilePath() == Path(L"report.final.xml"));
    EXPECT_EQ(1u, ff.GetLength());
    CTime t;
    EXPECT_TRUE(ff.GetLastWriteTime(t));
    EXPECT_GT(t.GetTime(), 0);

    // A failed FindFile on the same object also drops the earlier match, which is why the name is
    // empty afterwards.
    EXPECT_FALSE(ff.FindFile(Path(L"*.none")));
    EXPECT_FALSE(ff.FindNextFile());
    EXPECT_TRUE(ff.GetFileName().IsEmpty());
    EXPECT_FALSE(ff.FindFile(Path(L"missing folder\\*.*")));
}

}  // namespace
