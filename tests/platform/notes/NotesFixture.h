// Base of the library's tests: an initialised session with status returns, a
// temporary directory, and short ways to make and open databases there.
#ifndef NOTES_TESTS_NOTESFIXTURE_H
#define NOTES_TESTS_NOTESFIXTURE_H

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LNTestHooks.h"
#include "NsfDescription.h"
#include "TempDirectory.h"
#include "lcppn.h"

class NotesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LNSetThrowAllErrorsGlobal(0);
        LNTestHooks::Reset();
        ASSERT_EQ(LNNOERROR, session.Initialize(802, 0, nullptr, 1, nullptr));
    }
    void TearDown() override {
        LNTestHooks::Reset();
        LNSetThrowAllErrorsGlobal(0);
        session.Term(0);
    }

    // Writes the description as a new database named name; returns its path.
    std::wstring Make(const std::wstring& name, const lnfixture::NsfDescription& d) {
        std::wstring path = dir.File(name);
        std::string why;
        LNSTATUS s = d.Write(session, path, &why);
        EXPECT_EQ(LNNOERROR, s) << why;
        return path;
    }
    // Attaches and opens; fails the test when that does not work.
    LNDatabase OpenDb(const std::wstring& path) {
        LNDatabase db;
        EXPECT_EQ(LNNOERROR, session.GetDatabase(LNString(path.c_str()), &db));
        EXPECT_EQ(LNNOERROR, db.Open());
        return db;
    }
    lnfixture::NsfDescription ReadBack(const std::wstring& path) {
        LNDatabase db = OpenDb(path);
        lnfixture::NsfDescription d;
        std::string why;
        EXPECT_EQ(LNNOERROR, d.Read(db, &why)) << why;
        db.Close();
        return d;
    }
    static std::string Message(LNSTATUS s) {
        char buf[LNERROR_MESSAGE_LENGTH];
        LNGetErrorMessageText(s, buf, LNERROR_MESSAGE_LENGTH, 1);
        return buf;
    }
    static std::string Utf8(const LNString& s) {
        char buf[1024];
        LNStringTranslate(s, LNCHARSET_UTF8, sizeof buf, buf, nullptr);
        return buf;
    }

    LNNotesSession session;
    notestest::TempDirectory dir;
};

#endif
