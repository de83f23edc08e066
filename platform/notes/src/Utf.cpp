/*
 * Converts between UTF-8 and UTF-16, and uppercases or compares text. Neither conversion reports
 * failure: malformed input becomes U+FFFD, so such text does not survive a round trip unchanged.
 * Upper turns to Windows for text beyond ASCII, while EqualsAsciiNoCase folds only a to z and
 * works on the bytes directly.
 */
#include "Utf.h"

#include <windows.h>

namespace lnimpl {
namespace utf {

std::wstring ToWide(const char* s, size_t n) {
    std::wstring out;
    out.reserve(n);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    size_t i = 0;
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) { out.push_back(wchar_t(c)); ++i; continue; }
        int extra; unsigned cp; unsigned min;
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; min = 0x10000; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // min refuses overlong forms, such as C0 80 for zero. Only one byte is skipped, so the
        // following ones are tried afresh: E2 82 41 gives U+FFFD twice, then A.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which makes the pair D83D DE00.
            cp -= 0x10000;
            out.push_back(wchar_t(0xD800 + (cp >> 10)));
            out.push_back(wchar_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(wchar_t(cp));
        }
        i += extra + 1;
    }
    return out;
}

std::string ToUtf8(const wchar_t* s, size_t n) {
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        unsigned cp = static_cast<unsigned short>(s[i]);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n) {
            unsigned lo = static_cast<unsigned short>(s[i + 1]);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;   // a lone surrogate
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC becomes E2 82 AC.
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring Upper(const std::wstring& s) {
    std::wstring out(s);
    bool ascii = true;
    for (wchar_t& c : out) {
        if (c >= L'a' && c <= L'z') c = wchar_t(c - 32);
        else if (c >= 0x80) ascii = false;
    }
    // The invariant locale keeps the result independent of the user's settings. The mapping starts
    // again from s; if it fails, out is returned with only its ASCII letters raised.
    if (!ascii && !out.empty()) {
        int n = LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, s.c_str(), int(s.size()), nullptr, 0);
        if (n > 0) {
            std::wstring mapped(size_t(n), L'\0');
            if (LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, s.c_str(), int(s.size()), &mapped[0], n) == n)
                out.swap(mapped);
        }
    }
    return out;
}

// In UTF-8 the bytes of multi-byte characters lie outside a to z and must match exactly, so
// accented letters that differ in case are unequal.
bool EqualsAsciiNoCase(const char* a, size_t an, const char* b, size_t bn) {
    if (an != bn) return false;
    for (size_t i = 0; i < an; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace utf
}  // namespace lnimpl
