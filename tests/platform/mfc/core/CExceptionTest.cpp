/*
 * Checks the exception classes reached through afx.h: the throw helpers, the TRY and CATCH macros,
 * the mapping from system error codes to causes, the message texts and ENSURE. Exceptions travel
 * as pointers, so the handler that ends the propagation calls Delete on the object it caught. Each
 * test runs in a fixture that installs its recorder in SetUp and puts the previous function back
 * in TearDown, which lets ReportError run without opening a dialog.
 */
#include <gtest/gtest.h>

#include "afx.h"

#include <vector>

namespace {

// Message boxes are replaced by a recorder for the whole fixture.
class ExceptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder's list is static and outlives a single test, so it is emptied here; the
        // exact counts checked after ReportError depend on that.
        s_shown.clear();
        m_previous = afx::SetReportErrorBox(&Record);
    }
    void TearDown() override { afx::SetReportErrorBox(m_previous); }

    // Static because it is installed as a plain function pointer without an object, which is also
    // why its results go to static members. The text is stored as a CString, so the caller's
    // pointer need not stay valid after the call.
    static int Record(LPCWSTR text, UINT type)
    {
        s_shown.push_back(text);
        s_lastType = type;
        return IDOK;
    }

    static std::vector<CString> s_shown;
    static UINT s_lastType;
    afx::ReportErrorBoxFn m_previous = nullptr;
};

std::vector<CString> ExceptionTest::s_shown;
UINT ExceptionTest::s_lastType = 0;

TEST_F(ExceptionTest, MacrosCatchByClassInOrder)
{
    int caught = 0;
    TRY {
        AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"C:\\a b\\\u00FC.txt");
    }
    // Handlers are tried from top to bottom. The thrown CFileException must pass this one by, so
    // caught ends as 2 and not 1.
    CATCH(CArchiveException, e) {
        caught = 1;
        e->Delete();
    }
    AND_CATCH(CFileException, e) {
        caught = 2;
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, e->m_lOsError);
        EXPECT_EQ(CString(L"C:\\a b\\\u00FC.txt"), e->m_strFileName);
        e->Delete();
    }
    END_CATCH
    EXPECT_EQ(2, caught);

    TRY {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // Here e has only the base type, so the class is checked at run time and m_cause is read
    // through a cast.
    CATCH_ALL(e) {
        caught = 3;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        EXPECT_EQ(CArchiveException::badSchema, static_cast<CArchiveException*>(e)->m_cause);
        e->Delete();
    }
    END_CATCH_ALL
    EXPECT_EQ(3, caught);
}

TEST_F(ExceptionTest, EveryThrowHelperIsCaughtAsCException)
{
    // Lambdas without captures convert to plain function pointers, so each row can pair its own
    // throw call with the class it must produce.
    struct Case {
        void (*thrower)();
        CRuntimeClass* expected;
    } cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowFileException(CFileException::diskFull); }, RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::endOfFile); },
         RUNTIME_CLASS(CArchiveException)},
        {[] { CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, L"x"); },
         RUNTIME_CLASS(CFileException)},
    };
    for (const Case& c : cases) {
        // Stays null if the helper returns without throwing, which makes the comparison below fail
        // for that row. The class is read before Delete, since the object may be gone afterwards.
        CRuntimeClass* got = nullptr;
        try {
            c.thrower();
        } catch (CException* e) {
            got = e->GetRuntimeClass();
            e->Delete();
        }
        EXPECT_EQ(c.expected, got) << c.expected->m_lpszClassName;
    }
    // User exceptions are not resource exceptions.
    EXPECT_FALSE(RUNTIME_CLASS(CUserException)->IsDerivedFrom(RUNTIME_CLASS(CResourceException)));
}

TEST_F(ExceptionTest, MemoryExceptionIsSharedAndSurvivesDelete)
{
    CMemoryException* first = nullptr;
    CMemoryException* second = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        first = e;
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        second = e;
        e->Delete();
    }
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    // Reading a member after Delete works only because the object is shared: with m_bAutoDelete
    // false, Delete leaves it in place for the next throw.
    EXPECT_FALSE(first->m_bAutoDelete);
}

TEST_F(ExceptionTest, ThrowLastRethrowsTheSameObject)
{
    CException* inner = nullptr;
    CException* outer = nullptr;
    try {
        TRY {
            AfxThrowNotSupportedException();
        }
        CATCH(CNotSupportedException, e) {
            inner = e;
            // No Delete before this: the same object moves on to the outer handler, which releases
            // it.
            THROW_LAST();
        }
        END_CATCH
    } catch (CException* e) {
        outer = e;
        e->Delete();
    }
    EXPECT_NE(nullptr, inner);
    EXPECT_EQ(inner, outer);
}

TEST_F(ExceptionTest, OsErrorsMapToCauses)
{
    // The last row, 12345, has no cause of its own and must fall back to genericException.
    struct Case {
        LONG os;
        int cause;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_INVALID_HANDLE, CFileException::invalidFile},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {12345, CFileException::genericException},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cause, CFileException::OsErrorToException(c.os)) << c.os;
}

TEST_F(ExceptionTest, MessagesNameTheFileAndFitTheBuffer)
{
    CFileException fe(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"D:\\Daten\\Gr\u00FC\u00DFe.nsf");
    wchar_t text[256];
    // Starts at 99 so that the 0 checked below must have been written by the call.
    UINT help = 99;
    ASSERT_TRUE(fe.GetErrorMessage(text, 256, &help));
    EXPECT_EQ(0u, help);
    EXPECT_NE(nullptr, wcsstr(text, L"D:\\Daten\\Gr\u00FC\u00DFe.nsf"));

    wchar_t small[8];
    ASSERT_TRUE(fe.GetErrorMessage(small, 8));
    // Eight elements hold seven characters and the terminator; a longer message is cut and the
    // call still succeeds.
    EXPECT_EQ(7u, wcslen(small));

    CFileException unnamed(CFileException::accessDenied);
    ASSERT_TRUE(unnamed.GetErrorMessage(text, 256));
    // Without a file name the placeholder must still be replaced.
    EXPECT_EQ(nullptr, wcsstr(text, L"%1"));

    CArchiveException ae(CArchiveException::badClass, L"x.dat");
    ASSERT_TRUE(ae.GetErrorMessage(text, 256));
    EXPECT_NE(nullptr, wcsstr(text, L"x.dat"));

    CUserException ue;
    // A marker that shows the buffer is emptied even when there is no message and the call returns
    // FALSE.
    text[0] = L'?';
    EXPECT_FALSE(ue.GetErrorMessage(text, 256));
    EXPECT_EQ(L'\0', text[0]);
}

TEST_F(ExceptionTest, ReportErrorGoesThroughTheSeam)
{
    CFileException fe(CFileException::diskFull, ERROR_DISK_FULL, L"out.dat");
    // The IDOK returned by Record comes back through ReportError.
    EXPECT_EQ(IDOK, fe.ReportError(MB_ICONSTOP));
    ASSERT_EQ(1u, s_shown.size());
    EXPECT_NE(-1, s_shown[0].Find(L"out.dat"));
    EXPECT_EQ((UINT)MB_ICONSTOP, s_lastType);

    // No message of its own: the given string resource is shown.
    CUserException ue;
    ue.ReportError(MB_OK, 100);
    ASSERT_EQ(2u, s_shown.size());
    EXPECT_EQ(CString(L"Gr\u00FC\u00DFe \u6771\u4EAC"), s_shown[1]);
    // With neither a message nor a string id, the box still gets some text.
    ue.ReportError();
    ASSERT_EQ(3u, s_shown.size());
    EXPECT_FALSE(s_shown[2].IsEmpty());
}

TEST_F(ExceptionTest, EnsureThrowsInvalidArgument)
{
    auto check = [](int v) { ENSURE(v > 0); return v; };
    EXPECT_EQ(1, check(1));
    EXPECT_THROW(check(0), CInvalidArgException*);
    try {
        check(0);
    } catch (CException* e) {
        e->Delete();
    }
}

}  // namespace
