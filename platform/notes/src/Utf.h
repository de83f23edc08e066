// UTF-8 <-> UTF-16 without the code page: the file keeps UTF-8, the API UTF-16.
// Malformed input becomes U+FFFD; nothing here fails.
#ifndef LCPPN_UTF_H
#define LCPPN_UTF_H

#include <stddef.h>
#include <string>

namespace lnimpl {
namespace utf {

std::wstring ToWide(const char* utf8, size_t size);
inline std::wstring ToWide(const std::string& s) { return ToWide(s.data(), s.size()); }
std::string ToUtf8(const wchar_t* text, size_t length);
inline std::string ToUtf8(const std::wstring& s) { return ToUtf8(s.data(), s.size()); }

// Upper case of every letter (Unicode, invariant); for case-insensitive names.
std::wstring Upper(const std::wstring& s);
// ASCII letters only, for item names kept as UTF-8.
bool EqualsAsciiNoCase(const char* a, size_t an, const char* b, size_t bn);

}  // namespace utf
}  // namespace lnimpl

#endif
