/*
 * Switches the run-time locale to the user's language and country, such as "English_United
 * States", and restores it on destruction.
 */
#include "UserLocaleScope.h"

#include <locale.h>

UserLocaleScope::UserLocaleScope(int nKeepRunTimeLocale)
{
    if (nKeepRunTimeLocale != 0)
        return;
    const wchar_t* pszCurrent = _wsetlocale(LC_ALL, nullptr);
    // Copied, because the next _wsetlocale call may overwrite the returned buffer.
    m_strSaved = pszCurrent != nullptr ? pszCurrent : L"";
    wchar_t szLanguage[128] = {};
    wchar_t szCountry[128] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, szLanguage, 128);
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, szCountry, 128);
    CString strLocale;
    strLocale.Format(L"%s_%s", szLanguage, szCountry);
    _wsetlocale(LC_ALL, strLocale);
}

UserLocaleScope::~UserLocaleScope()
{
    if (!m_strSaved.IsEmpty())
        _wsetlocale(LC_ALL, m_strSaved);
}
