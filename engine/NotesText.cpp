/*
 * Converts between narrow text, Notes strings and wide CStrings. Both error functions end in
 * NarrowToWide, and RunGuarded calls them to turn a caught status or text into the caller's error
 * text.
 */
#include "NotesText.h"

#include <windows.h>

namespace engine {

namespace {

CString NarrowToWide(const char* text)
{
    if (!text || !*text)
        return CString();
    // A length of -1 counts the terminator too: "abc" gives 4, so 1 means no characters and 0 a
    // failure.
    int n = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (n <= 1)
        return CString();
    CString result;
    LPWSTR buffer = result.GetBuffer(n);
    int written = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, buffer, n);
    result.ReleaseBuffer(written > 0 ? written - 1 : 0);
    return result;
}

}  // namespace

CString ErrorTextFromStatus(LNSTATUS status)
{
    char buffer[LNERROR_MESSAGE_LENGTH] = {};
    LNGetErrorMessageText(status, buffer, LNERROR_MESSAGE_LENGTH, TRUE);
    // NarrowToWide reads up to the terminator, so one is forced whatever the library wrote.
    buffer[LNERROR_MESSAGE_LENGTH - 1] = '\0';
    return NarrowToWide(buffer);
}

CString ErrorTextFromString(const char* text) { return NarrowToWide(text); }

CString LNStringToCString(const LNString& text)
{
    const int n = text.GetLength();
    if (n <= 0)
        return CString();
    // A length of 5 gives a buffer of 11: at most 10 converted units, and one kept for the
    // terminator.
    const int size = 2 * n + 1;
    CString result;
    LPWSTR buffer = result.GetBuffer(size);
    buffer[0] = L'\0';
    LNINT converted = 0;
    LNStringTranslate(text, LNCHARSET_UTF16, size, buffer, &converted);
    // The text ends where the conversion ended, which may be short of n.
    if (converted < 0 || converted > size - 1)
        converted = 0;
    buffer[converted] = L'\0';
    result.ReleaseBuffer(converted);
    return result;
}

LNString CStringToLNString(const CString& text)
{
    LNString result;
    LNStringTranslate(static_cast<LPCWSTR>(text), LNCHARSET_UTF16, &result);
    return result;
}

}  // namespace engine
