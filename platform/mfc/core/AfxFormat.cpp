/*
 * Expands printf-style format strings into std::string or std::wstring, with one template serving
 * both widths. The two FormatV overloads call Run, which copies ordinary text and parses each %
 * conversion into a Spec. Run reads numeric arguments itself and hands the values to the
 * formatters, while FormatString and FormatChar pull their own argument from the same list.
 * Numbers are built as narrow ASCII and widened on output; strings and characters of the other
 * width go through the ANSI code page. Arguments must be consumed in exactly the order and size
 * the format names, because a wrong read shifts all later ones.
 */
#include "AfxFormat.h"
#include "atlconv.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace afx_format {
namespace {

// Length prefix of a conversion; it decides which type va_arg reads, so it must match what the
// caller pushed. Long has no case of its own and falls to the int default, because long is 32 bits
// on Windows.
enum class Size { Default, Char, Short, Long, LongLong, Ptr, Int32, Int64, LongDouble };

// One parsed conversion. Run creates a fresh one for each % so that no flag leaks into the next
// conversion.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Default;
    bool forceNarrow = false;  // h
    bool forceWide = false;    // l, w
};

// Text of the other width in the output's width, through the ANSI code page
// (as CString's own conversions do).
void AppendConverted(std::wstring& out, const char* p, size_t n)
{
    // The slice is copied first because the converter gets only a pointer and needs a terminator,
    // which a string cut by precision does not have at position n.
    if (n == 0)
        return;
    std::string tmp(p, n);
    out += afx_conv::NarrowToWide(tmp.c_str(), CP_ACP);
}

void AppendConverted(std::string& out, const wchar_t* p, size_t n)
{
    if (n == 0)
        return;
    std::wstring tmp(p, n);
    out += afx_conv::WideToNarrow(tmp.c_str(), CP_ACP);
}

template <typename Ch>
void AppendAscii(std::basic_string<Ch>& out, const char* p, size_t n)
{
    // Going through unsigned char keeps a byte above 127 from being sign-extended when Ch is
    // wider.
    for (size_t i = 0; i < n; ++i)
        out += (Ch)(unsigned char)p[i];
}

template <typename Ch>
void Pad(std::basic_string<Ch>& out, size_t n, Ch ch)
{
    out.append(n, ch);
}

// Body (already in the output width) padded to the field width.
template <typename Ch>
void EmitField(std::basic_string<Ch>& out, const Spec& spec, const std::basic_string<Ch>& body)
{
    // Strings and characters are padded with spaces only; the zero flag is not consulted here.
    // With width 5, "ab" gets 3 spaces, in front by default or behind with the left flag. A longer
    // body is never cut.
    size_t width = spec.width > 0 ? (size_t)spec.width : 0;
    size_t pad = body.size() < width ? width - body.size() : 0;
    if (!spec.left)
        Pad(out, pad, (Ch)' ');
    out += body;
    if (spec.left)
        Pad(out, pad, (Ch)' ');
}

// Number: prefix (sign, 0x), digits; zero padding goes between them.
template <typename Ch>
void EmitNumber(std::basic_string<Ch>& out, const Spec& spec, const std::string& prefix,
                const std::string& digits, bool allowZeroPad)
{
    // The prefix counts towards the width. For %#06x and 255, the prefix "0x" and digits "ff" make
    // 4, so 2 zeros go between them: "0x00ff". The left flag is tested first and therefore
    // overrides zero padding.
    size_t width = spec.width > 0 ? (size_t)spec.width : 0;
    size_t len = prefix.size() + digits.size();
    size_t pad = len < width ? width - len : 0;
    if (spec.left) {
        AppendAscii(out, prefix.data(), prefix.size());
        AppendAscii(out, digits.data(), digits.size());
        Pad(out, pad, (Ch)' ');
    } else if (spec.zero && allowZeroPad) {
        AppendAscii(out, prefix.data(), prefix.size());
        Pad(out, pad, (Ch)'0');
        AppendAscii(out, digits.data(), digits.size());
    } else {
        Pad(out, pad, (Ch)' ');
        AppendAscii(out, prefix.data(), prefix.size());
        AppendAscii(out, digits.data(), digits.size());
    }
}

std::string ToBase(unsigned long long v, unsigned base, bool upper)
{
    const char* digitChars = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Ample room: a 64-bit value needs at most 22 digits in octal, the smallest base used here.
    char buf[72];
    int i = (int)sizeof(buf);
    // Digits come out lowest first, so the buffer fills from its end. Testing after the first pass
    // makes zero yield "0" rather than an empty string.
    do {
        buf[--i] = digitChars[v % base];
        v /= base;
    } while (v != 0);
    return std::string(buf + i, sizeof(buf) - i);
}

std::string SignPrefix(bool negative, const Spec& spec)
{
    // A minus wins over the plus flag, and plus wins over space.
    if (negative)
        return "-";
    if (spec.plus)
        return "+";
    if (spec.space)
        return " ";
    return std::string();
}

// Integer conversions d i u o x X.
template <typename Ch>
void FormatInteger(std::basic_string<Ch>& out, const Spec& spec, Ch type, unsigned long long magnitude,
                   bool negative)
{
    unsigned base = 10;
    bool upper = false;
    if (type == 'o')
        base = 8;
    else if (type == 'x')
        base = 16;
    else if (type == 'X') {
        base = 16;
        upper = true;
    }
    std::string digits;
    // An explicit precision of 0 prints no digits for the value 0; any other case prints at least
    // one.
    if (!(spec.precision == 0 && magnitude == 0))
        digits = ToBase(magnitude, base, upper);
    // Precision is a minimum digit count: %.5d of 42 gives "00042". The sign is not counted, as it
    // is added later.
    if (spec.precision > 0 && digits.size() < (size_t)spec.precision)
        digits.insert(0, (size_t)spec.precision - digits.size(), '0');
    std::string prefix;
    if (type == 'd' || type == 'i')
        prefix = SignPrefix(negative, spec);
    else if (spec.alt && base == 16 && magnitude != 0)
        prefix = upper ? "0X" : "0x";
    else if (spec.alt && base == 8 && (digits.empty() || digits[0] != '0'))
        digits.insert(0, 1, '0');
    // Once a precision is given the zero flag no longer applies: %08.3d of 5 is five spaces and
    // then "005".
    EmitNumber(out, spec, prefix, digits, spec.precision < 0);
}

// Digits of d (not negative, finite) in the given style.
std::string ToChars(double d, std::chars_format fmt, int precision)
{
    // Fixed notation of 1e308 has 309 digits plus the precision.
    std::string buf(400 + (size_t)precision, '\0');
    // to_chars writes no terminator, so the returned end pointer is what sets the final length.
    // Precision must already be resolved to zero or more, since -1 would not mean "default" here.
    auto res = std::to_chars(&buf[0], &buf[0] + buf.size(), d, fmt, precision);
    buf.resize(res.ptr - &buf[0]);
    return buf;
}

void StripTrailingZeros(std::string& s)
{
    size_t dot = s.find('.');
    if (dot == std::string::npos)
        return;
    // The exponent has to survive, so only the part between the point and the exponent is trimmed:
    // "1.50000e+06" becomes "1.5e+06", and "2.00000" becomes "2".
    size_t exp = s.find_first_of("eEpP", dot);
    size_t end = exp == std::string::npos ? s.size() : exp;
    size_t last = end;
    while (last > dot + 1 && s[last - 1] == '0')
        --last;
    if (last == dot + 1)
        last = dot;  // no digits left after the point
    s.erase(last, end - last);
}

int ExponentOf(const std::string& sci)
{
    size_t e = sci.find('e');
    // atoi accepts the sign, so "1.5e-05" gives -5.
    return e == std::string::npos ? 0 : std::atoi(sci.c_str() + e + 1);
}

void AddPointIfMissing(std::string& s)
{
    if (s.find('.') != std::string::npos)
        return;
    // The point belongs before the exponent: "1e+06" becomes "1.e+06".
    size_t exp = s.find_first_of("eEpP");
    s.insert(exp == std::string::npos ? s.size() : exp, 1, '.');
}

// Floating conversions e E f F g G a A.
template <typename Ch>
void FormatFloat(std::basic_string<Ch>& out, const Spec& spec, Ch type, double value)
{
    bool upper = type == 'E' || type == 'F' || type == 'G' || type == 'A';
    Ch lower = (Ch)(upper ? type - 'A' + 'a' : type);
    // signbit is used instead of a comparison with zero so that -0.0 keeps its minus sign and a
    // NaN's sign can be read.
    bool negative = std::signbit(value);
    std::string body;
    if (std::isinf(value)) {
        body = "inf";
    } else if (std::isnan(value)) {
        // The kinds of NaN differ only in their bits: a clear quiet bit means signalling, and a
        // negative quiet NaN with no other payload is the indefinite value.
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        const uint64_t quietBit = 0x0008000000000000ULL;
        const uint64_t payload = bits & 0x0007FFFFFFFFFFFFULL;
        if (!(bits & quietBit)) {
            body = "nan(snan)";
        } else if (negative && payload == 0) {
            body = "nan(ind)";
        } else {
            body = "nan";
        }
    }
    // A non-empty body marks infinity or NaN. These leave before the digit code and are never zero
    // padded, so %06f of infinity is padded with spaces.
    if (!body.empty()) {
        if (upper)
            for (char& c : body)
                c = (char)toupper((unsigned char)c);
        Spec plain = spec;
        std::string prefix = SignPrefix(negative, spec);
        EmitNumber(out, plain, prefix, body, false);
        return;
    }

    // The sign is carried by the prefix alone, which lets zero padding go between it and the
    // digits.
    double mag = std::fabs(value);
    std::string digits;
    if (lower == 'a') {
        // 13 hex digits hold the 52 fraction bits of a double exactly.
        int precision = spec.precision < 0 ? 13 : spec.precision;
        digits = ToChars(mag, std::chars_format::hex, precision);
        if (spec.alt)
            AddPointIfMissing(digits);
    } else if (lower == 'e' || lower == 'f') {
        int precision = spec.precision < 0 ? 6 : spec.precision;
        digits = ToChars(mag, lower == 'e' ? std::chars_format::scientific : std::chars_format::fixed,
                         precision);
        if (spec.alt)
            AddPointIfMissing(digits);
    } else {
        // For g, precision counts significant digits, so 0 is raised to 1 and p - 1 digits follow
        // the point in scientific form.
        int p = spec.precision < 0 ? 6 : (spec.precision == 0 ? 1 : spec.precision);
        std::string sci = ToChars(mag, std::chars_format::scientific, p - 1);
        // The exponent is taken after rounding, because rounding can raise it: 999999.7 with p = 6
        // becomes "1.00000e+06", so x is 6, not 5.
        int x = ExponentOf(sci);
        // Fixed notation is used for exponents from -4 to p - 1. With p = 6, 1234.5 has x = 3 and
        // is printed with 2 decimals as "1234.50", then stripped to "1234.5"; 1234567 has x = 6
        // and stays "1.23457e+06".
        if (p > x && x >= -4)
            digits = ToChars(mag, std::chars_format::fixed, p - 1 - x);
        else
            digits = sci;
        if (spec.alt)
            AddPointIfMissing(digits);
        else
            StripTrailingZeros(digits);
    }
    std::string prefix = SignPrefix(negative, spec);
    // to_chars writes hex digits without 0x. Adding it to the prefix keeps it ahead of any zero
    // padding.
    if (lower == 'a')
        prefix += upper ? "0X" : "0x";
    if (upper)
        for (char& c : digits)
            c = (char)toupper((unsigned char)c);
    EmitNumber(out, spec, prefix, digits, true);
}

size_t BoundedLength(const char* p, int precision)
{
    // With a precision, no more than that many characters are examined, so the argument need not
    // be terminated within them.
    return precision < 0 ? std::strlen(p) : strnlen(p, (size_t)precision);
}

size_t BoundedLength(const wchar_t* p, int precision)
{
    return precision < 0 ? std::wcslen(p) : wcsnlen(p, (size_t)precision);
}

// Takes the list by reference so that the argument read here also advances Run's list.
template <typename Ch>
void FormatString(std::basic_string<Ch>& out, const Spec& spec, bool wideArg, va_list& args)
{
    std::basic_string<Ch> body;
    const void* p = va_arg(args, const void*);
    if (p == nullptr) {
        // A null pointer prints "(null)", itself subject to precision: %.3s gives "(nu".
        AppendAscii(body, "(null)", spec.precision < 0 ? 6 : std::min(6, spec.precision));
    } else if (wideArg) {
        const wchar_t* s = static_cast<const wchar_t*>(p);
        size_t n = BoundedLength(s, spec.precision);
        // The choice must be made at compile time, because assigning a wide pointer to a narrow
        // string would not compile.
        if constexpr (sizeof(Ch) == sizeof(wchar_t))
            body.assign(s, n);
        else
            AppendConverted(body, s, n);
    } else {
        const char* s = static_cast<const char*>(p);
        size_t n = BoundedLength(s, spec.precision);
        if constexpr (sizeof(Ch) == sizeof(char))
            body.assign(s, n);
        else
            AppendConverted(body, s, n);
    }
    // Precision limits the output as well as the source. Conversion can lengthen the text, for
    // example when one wide character becomes two bytes in a double-byte code page.
    if (spec.precision >= 0 && body.size() > (size_t)spec.precision)
        body.resize((size_t)spec.precision);
    EmitField(out, spec, body);
}

template <typename Ch>
void FormatChar(std::basic_string<Ch>& out, const Spec& spec, bool wideArg, va_list& args)
{
    // Variadic calls promote char and wchar_t to int, so int is what must be read before
    // narrowing.
    int v = va_arg(args, int);
    std::basic_string<Ch> body;
    if (wideArg) {
        wchar_t ch = (wchar_t)v;
        if constexpr (sizeof(Ch) == sizeof(wchar_t))
            body.assign(1, ch);
        else
            AppendConverted(body, &ch, 1);
    } else {
        char ch = (char)v;
        if constexpr (sizeof(Ch) == sizeof(char))
            body.assign(1, ch);
        else
            AppendConverted(body, &ch, 1);
    }
    EmitField(out, spec, body);
}

// Leaves p on the first non-digit and returns 0 when there are no digits, which makes "%.f" mean
// precision 0. Clamping at INT_MAX on each step keeps v far from overflow however long the number
// is.
template <typename Ch>
int ReadNumber(const Ch*& p)
{
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > INT_MAX)
            v = INT_MAX;
        ++p;
    }
    return (int)v;
}

// Walks the format once, with p always on the next unread character. Order within a conversion is
// fixed: flags, width, precision, size prefix, type.
template <typename Ch>
std::basic_string<Ch> Run(const Ch* fmt, va_list argsIn)
{
    std::basic_string<Ch> out;
    if (fmt == nullptr)
        return out;
    va_list args;
    // Works on a copy, so the caller's list is not advanced and still needs its own va_end.
    va_copy(args, argsIn);
    const bool wideOut = sizeof(Ch) == sizeof(wchar_t);
    const Ch* p = fmt;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const Ch* specStart = p++;
        if (*p == '%') {
            out += (Ch)'%';
            ++p;
            continue;
        }
        Spec spec;
        // Flags may come in any order and repeat. Leading zeros are taken here, so in "%08d" the 0
        // is a flag and the width is 8.
        for (;; ++p) {
            if (*p == '-') spec.left = true;
            else if (*p == '+') spec.plus = true;
            else if (*p == ' ') spec.space = true;
            else if (*p == '#') spec.alt = true;
            else if (*p == '0') spec.zero = true;
            else break;
        }
        if (*p == '*') {
            ++p;
            spec.width = va_arg(args, int);
            // A negative width from * means left alignment with its absolute value. INT_MIN has no
            // positive counterpart, so it becomes INT_MAX.
            if (spec.width < 0) {
                spec.left = true;
                spec.width = spec.width == INT_MIN ? INT_MAX : -spec.width;
            }
        } else {
            spec.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                spec.precision = va_arg(args, int);
                // A negative precision from * counts as none given, so the defaults apply.
                if (spec.precision < 0)
                    spec.precision = -1;
            } else {
                spec.precision = ReadNumber(p);
            }
        }
        // Size prefix.
        if (*p == 'h') {
            ++p;
            spec.forceNarrow = true;
            spec.size = Size::Short;
            if (*p == 'h') {
                ++p;
                spec.size = Size::Char;
            }
        } else if (*p == 'l') {
            ++p;
            spec.forceWide = true;
            spec.size = Size::Long;
            if (*p == 'l') {
                ++p;
                spec.size = Size::LongLong;
            }
        } else if (*p == 'w') {
            ++p;
            spec.forceWide = true;
        } else if (*p == 'L') {
            ++p;
            spec.size = Size::LongDouble;
        } else if (*p == 'I') {
            ++p;
            if (p[0] == '6' && p[1] == '4') {
                p += 2;
                spec.size = Size::Int64;
            } else if (p[0] == '3' && p[1] == '2') {
                p += 2;
                spec.size = Size::Int32;
            } else {
                spec.size = Size::Ptr;
            }
        } else if (*p == 'j') {
            ++p;
            spec.size = Size::Int64;
        } else if (*p == 'z' || *p == 't') {
            ++p;
            spec.size = Size::Ptr;
        }

        Ch type = *p;
        if (type == 0) {
            out.append(specStart, p);  // a lone '%' at the end stays
            break;
        }
        ++p;
        switch (type) {
        case 'd':
        case 'i': {
            long long v;
            switch (spec.size) {
            case Size::Char: v = (signed char)va_arg(args, int); break;
            case Size::Short: v = (short)va_arg(args, int); break;
            case Size::LongLong:
            case Size::Int64: v = va_arg(args, long long); break;
            case Size::Ptr: v = va_arg(args, INT_PTR); break;
            default: v = va_arg(args, int); break;
            }
            // Negating in unsigned arithmetic also works for the smallest long long, whose
            // magnitude does not fit the signed type.
            unsigned long long mag = v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v;
            FormatInteger(out, spec, (Ch)'d', mag, v < 0);
            break;
        }
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            unsigned long long v;
            switch (spec.size) {
            // The cast drops the sign extension left by promotion: %hhx of a char holding -1
            // prints "ff", not "ffffffff".
            case Size::Char: v = (unsigned char)va_arg(args, int); break;
            case Size::Short: v = (unsigned short)va_arg(args, int); break;
            case Size::LongLong:
            case Size::Int64: v = va_arg(args, unsigned long long); break;
            case Size::Ptr: v = va_arg(args, UINT_PTR); break;
            default: v = va_arg(args, unsigned int); break;
            }
            FormatInteger(out, spec, type, v, false);
            break;
        }
        case 'p': {
            UINT_PTR v = (UINT_PTR)va_arg(args, void*);
            std::string digits = ToBase(v, 16, true);
            // Pads to the full pointer width, 8 digits in a 32-bit build and 16 in a 64-bit one.
            digits.insert(0, 2 * sizeof(void*) - digits.size(), '0');
            Spec plain = spec;
            plain.zero = false;
            EmitNumber(out, plain, std::string(), digits, false);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A': {
            // A long double must be fetched as its own type to keep the list in step, even though
            // formatting is done in double.
            double v = spec.size == Size::LongDouble ? (double)va_arg(args, long double)
                                                     : va_arg(args, double);
            FormatFloat(out, spec, type, v);
            break;
        }
        case 's':
        case 'S': {
            // Natural width: s is the output's own, S the other one.
            bool wideArg = (type == 's') == wideOut;
            // An explicit prefix overrides the natural width for both letters: %hs is narrow and
            // %ls wide whatever the output. Without one, %S in a wide format takes a narrow
            // string.
            if (spec.forceNarrow)
                wideArg = false;
            else if (spec.forceWide)
                wideArg = true;
            FormatString(out, spec, wideArg, args);
            break;
        }
        case 'c':
        case 'C': {
            bool wideArg = (type == 'c') == wideOut;
            if (spec.forceNarrow)
                wideArg = false;
            else if (spec.forceWide)
                wideArg = true;
            FormatChar(out, spec, wideArg, args);
            break;
        }
        case 'n':
            // Writing through %n is refused (as the run-time does by
            // default); its argument is skipped.
            (void)va_arg(args, void*);
            break;
        // A * in the width or precision has already consumed its int by this point.
        default:
            // Unknown conversion: kept as written, no argument taken.
            out.append(specStart, p);
            break;
        }
    }
    va_end(args);
    return out;
}

}  // namespace

// A null format gives an empty string.
std::wstring FormatV(const wchar_t* pszFormat, va_list args)
{
    return Run<wchar_t>(pszFormat, args);
}

std::string FormatV(const char* pszFormat, va_list args)
{
    return Run<char>(pszFormat, args);
}

}  // namespace afx_format
