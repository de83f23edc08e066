#pragma once
// Month and day names are formatted in the user's language: while a scope
// lives, the C run-time locale is the user default locale's ("language_
// country"); the previous locale comes back at its end. With a non-zero
// keep flag the run-time locale is left as it is.

#include "afx.h"

class UserLocaleScope {
public:
    explicit UserLocaleScope(int nKeepRunTimeLocale = 0);
    ~UserLocaleScope();
    UserLocaleScope(const UserLocaleScope&) = delete;
    UserLocaleScope& operator=(const UserLocaleScope&) = delete;

private:
    CString m_strSaved;
};
