/*
 * A wide string that owns its buffer and knows its length, plus translation to and from UTF-8 and
 * UTF-16 buffers. The constructors start from a shared empty text and then go through Assign, the
 * one place that replaces the buffer. Null and empty are the same thing here, and GetTextW gives
 * terminated text in both cases.
 */
#include "LNString.h"

#include <string.h>
#include <wchar.h>

#include <string>

#include "Errors.h"
#include "Utf.h"

namespace {
// Shared by all empty strings, so it must not be written to or deleted. Code that frees text_
// compares with it first.
wchar_t kEmpty[1] = {0};
}

LNString::LNString() : text_(kEmpty), length_(0) {}

LNString::LNString(const char* utf8) : text_(kEmpty), length_(0) {
    if (utf8) {
        std::wstring w = lnimpl::utf::ToWide(utf8, strlen(utf8));
        Assign(w.data(), LNINT(w.size()));
    }
}

// The count is in UTF-8 bytes, so the resulting length can be smaller: the two bytes of "é" become
// one wide character.
LNString::LNString(const char* utf8, LNINT byteCount) : text_(kEmpty), length_(0) {
    if (utf8 && byteCount > 0) {
        std::wstring w = lnimpl::utf::ToWide(utf8, size_t(byteCount));
        Assign(w.data(), LNINT(w.size()));
    }
}

LNString::LNString(const wchar_t* text) : text_(kEmpty), length_(0) {
    if (text) Assign(text, LNINT(wcslen(text)));
}

LNString::LNString(const wchar_t* text, LNINT length) : text_(kEmpty), length_(0) {
    if (text && length > 0) Assign(text, length);
}

LNString::LNString(const LNString& other) : text_(kEmpty), length_(0) { Assign(other.text_, other.length_); }

LNString& LNString::operator=(const LNString& other) {
    if (this != &other) Assign(other.text_, other.length_);
    return *this;
}

LNString::~LNString() {
    if (text_ != kEmpty) delete[] text_;
}

// The copy is finished before the old buffer is freed, so text may point into the string itself,
// and a failed allocation leaves the string as it was.
void LNString::Assign(const wchar_t* text, LNINT length) {
    wchar_t* fresh = kEmpty;
    if (length > 0) {
        fresh = new wchar_t[size_t(length) + 1];
        memcpy(fresh, text, size_t(length) * sizeof(wchar_t));
        fresh[length] = 0;
    }
    if (text_ != kEmpty) delete[] text_;
    text_ = fresh;
    length_ = length > 0 ? length : 0;
}

LNINT LNString::GetLength() const { return length_; }
LNBOOL LNString::IsNull() const { return length_ == 0; }
const wchar_t* LNString::GetTextW() const { return text_; }

bool LNString::operator==(const LNString& other) const {
    // Lengths are compared first, which keeps memcmp inside both buffers. The comparison is exact:
    // case matters, and embedded nulls count as characters.
    return length_ == other.length_ && memcmp(text_, other.text_, size_t(length_) * sizeof(wchar_t)) == 0;
}

// Writes text to a caller's buffer and always terminates it once the buffer is accepted. The size
// includes the terminator and counts wchar_t units for UTF-16 but bytes for UTF-8. Text that does
// not fit is cut, and LNERR_BUFFER_TOO_SMALL is returned directly without Raise.
LNSTATUS LNStringTranslate(const LNString& text, LNCHARSET charset, LNINT bufferSize, void* buffer,
                           LNINT* resultLength) {
    LN_ENTER("LNStringTranslate");
    if (resultLength) *resultLength = 0;
    if (!buffer || bufferSize <= 0) return lnimpl::Raise(LNERR_INVALID_ARGUMENT);
    const wchar_t* src = text.GetTextW();
    LNINT n = text.GetLength();
    if (charset == LNCHARSET_UTF16) {
        wchar_t* out = static_cast<wchar_t*>(buffer);
        // Ten characters with a bufferSize of 8 give 7 plus the terminator, or 6 if the seventh is
        // the first half of a pair.
        LNINT take = n < bufferSize - 1 ? n : bufferSize - 1;
        // Never split a surrogate pair.
        if (take > 0 && take < n && src[take - 1] >= 0xD800 && src[take - 1] <= 0xDBFF) --take;
        memcpy(out, src, size_t(take) * sizeof(wchar_t));
        out[take] = 0;
        if (resultLength) *resultLength = take;
        return take < n ? LNERR_BUFFER_TOO_SMALL : LNNOERROR;
    }
    if (charset == LNCHARSET_UTF8) {
        std::string u = lnimpl::utf::ToUtf8(src, size_t(n));
        char* out = static_cast<char*>(buffer);
        // The cut moves back while the first dropped byte is a continuation byte. "aé" is 61 C3
        // A9; with a bufferSize of 3 take starts at 2, byte A9 would be cut off from C3, and take
        // drops to 1.
        size_t take = u.size() < size_t(bufferSize - 1) ? u.size() : size_t(bufferSize - 1);
        while (take > 0 && take < u.size() && (static_cast<unsigned char>(u[take]) & 0xC0) == 0x80) --take;
        memcpy(out, u.data(), take);
        out[take] = 0;
        if (resultLength) *resultLength = LNINT(take);
        return take < u.size() ? LNERR_BUFFER_TOO_SMALL : LNNOERROR;
    }
    // One zero byte is all that can be written here, as the width of a character is not known for
    // this charset.
    static_cast<char*>(buffer)[0] = 0;
    return lnimpl::Raise(LNERR_INVALID_CHARSET);
}

LNSTATUS LNStringTranslate(const void* text, LNCHARSET charset, LNString* result) {
    LN_ENTER("LNStringTranslate");
    if (!result) return lnimpl::Raise(LNERR_INVALID_ARGUMENT);
    // Tested before the charset, so null text gives an empty string even with a charset that would
    // be refused. Other text must be terminated, since no length is passed.
    if (!text) {
        *result = LNString();
        return LNNOERROR;
    }
    if (charset == LNCHARSET_UTF16) {
        *result = LNString(static_cast<const wchar_t*>(text));
        return LNNOERROR;
    }
    if (charset == LNCHARSET_UTF8) {
        *result = LNString(static_cast<const char*>(text));
        return LNNOERROR;
    }
    return lnimpl::Raise(LNERR_INVALID_CHARSET);
}
