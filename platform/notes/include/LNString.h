// Text as the library keeps it: UTF-16, lengths counted in UTF-16 units.
#ifndef LCPPN_LNSTRING_H
#define LCPPN_LNSTRING_H

#include "LNGlobal.h"

class LNCPP_API LNString {
public:
    LNString();
    LNString(const char* utf8);                     // narrow text is UTF-8 (ASCII as is)
    LNString(const char* utf8, LNINT byteCount);
    LNString(const wchar_t* text);
    LNString(const wchar_t* text, LNINT length);
    LNString(const LNString& other);
    LNString& operator=(const LNString& other);
    ~LNString();

    LNINT GetLength() const;                        // UTF-16 units
    LNBOOL IsNull() const;                          // TRUE for the empty text
    const wchar_t* GetTextW() const;                // NUL-terminated, valid while unchanged

    bool operator==(const LNString& other) const;   // exact, case-sensitive
    bool operator!=(const LNString& other) const { return !(*this == other); }

private:
    void Assign(const wchar_t* text, LNINT length);
    wchar_t* text_;
    LNINT length_;
};

// LNString -> buffer in the given character set. bufferSize is in units of the set
// (wchar_t for LNCHARSET_UTF16, bytes for LNCHARSET_UTF8) and includes the NUL;
// a longer text is cut at a character boundary and LNERR_BUFFER_TOO_SMALL returned
// (not thrown). resultLength, when given, receives the units written without the NUL.
LNCPP_API LNSTATUS LNStringTranslate(const LNString& text, LNCHARSET charset, LNINT bufferSize,
                                     void* buffer, LNINT* resultLength = 0);

// NUL-terminated text in the given character set -> LNString.
LNCPP_API LNSTATUS LNStringTranslate(const void* text, LNCHARSET charset, LNString* result);

#endif
