#include "ZaraXmlGuard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace zara_xml {
namespace {

// Whether the bytes are UTF-16, by their byte-order mark or, without one,
// by the '<' they begin with; nFirst is the first byte after the mark.
bool IsUtf16(const BYTE* p, size_t n, bool& bLittle, size_t& nFirst)
{
    if (n < 2)
        return false;
    bLittle = p[0] == 0xFF || p[1] == 0;
    nFirst = (p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF) ? 2 : 0;
    return nFirst == 2 || (p[0] == '<' && p[1] == 0) || (p[0] == 0 && p[1] == '<');
}

// One byte per character: UTF-8 as it is, UTF-16 by its low bytes (the
// markup that matters here is ASCII).
std::string Narrow(const BYTE* p, size_t n)
{
    std::string s;
    bool bLittle = true;
    size_t nFirst = 0;
    if (IsUtf16(p, n, bLittle, nFirst)) {
        s.reserve(n / 2);
        for (size_t i = nFirst; i + 1 < n; i += 2) {
            const BYTE lo = bLittle ? p[i] : p[i + 1];
            const BYTE hi = bLittle ? p[i + 1] : p[i];
            s += hi == 0 ? (char)lo : '?';
        }
        return s;
    }
    return std::string(reinterpret_cast<const char*>(p), n);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) { return !IsBlank(c) && c != ';' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\''; }

void SkipBlanks(const std::string& s, size_t& i)
{
    while (i < s.size() && IsBlank(s[i]))
        ++i;
}

std::string ReadName(const std::string& s, size_t& i)
{
    const size_t n = i;
    while (i < s.size() && IsNameChar(s[i]))
        ++i;
    return s.substr(n, i - n);
}

bool StartsWith(const std::string& s, size_t i, const char* psz) { return s.compare(i, strlen(psz), psz) == 0; }

// Past the '>' that ends a declaration or a tag, quoted text skipped.
template <class S>
size_t SkipDeclaration(const S& s, size_t i)
{
    typename S::value_type q = 0;
    for (; i < s.size(); ++i) {
        if (q != 0) {
            if (s[i] == q)
                q = 0;
        } else if (s[i] == '"' || s[i] == '\'') {
            q = s[i];
        } else if (s[i] == '>') {
            return i + 1;
        }
    }
    return s.size();
}

bool RefersToEntity(const std::string& text)
{
    for (size_t n = text.find('&'); n != std::string::npos; n = text.find('&', n + 1))
        if (n + 1 < text.size() && text[n + 1] != '#')
            return true;
    return false;
}

class Expander {
public:
    explicit Expander(const std::map<std::string, std::string>& entities) : m_entities(entities) {}

    // Expanded length of the text, saturated above the bound; false on a
    // reference loop.
    bool Length(const std::string& text, size_t& nLength)
    {
        nLength = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t n = 1;
            if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '#') {
                size_t j = i + 1;
                const std::string name = ReadName(text, j);
                if (j < text.size() && text[j] == ';' && m_entities.count(name) != 0) {
                    if (!Entity(name, n))
                        return false;
                    i = j;
                }
            }
            nLength += n;
            if (nLength > kMaxEntityExpansion)
                return true;
        }
        return true;
    }

private:
    bool Entity(const std::string& name, size_t& n)
    {
        auto it = m_lengths.find(name);
        if (it != m_lengths.end()) {
            if (it->second == kBusy)
                return false;
            n = it->second;
            return true;
        }
        m_lengths[name] = kBusy;
        if (!Length(m_entities.at(name), n))
            return false;
        m_lengths[name] = n;
        return true;
    }

    static const size_t kBusy = (size_t)-1;
    const std::map<std::string, std::string>& m_entities;
    std::map<std::string, size_t> m_lengths;
};

}  // namespace

BOOL CheckDocumentType(const BYTE* pBytes, size_t nSize, CString& strReason)
{
    strReason.Empty();
    const std::string s = Narrow(pBytes, nSize);
    // The prolog: a byte-order mark, blanks, the declaration, processing
    // instructions and comments may come before the document type.
    size_t i = 0;
    if (StartsWith(s, 0, "\xEF\xBB\xBF"))
        i = 3;
    for (;;) {
        SkipBlanks(s, i);
        if (StartsWith(s, i, "<?")) {
            const size_t e = s.find("?>", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else if (StartsWith(s, i, "<!--")) {
            const size_t e = s.find("-->", i + 4);
            i = e == std::string::npos ? s.size() : e + 3;
        } else {
            break;
        }
    }
    if (!StartsWith(s, i, "<!DOCTYPE"))
        return TRUE;
    const size_t nDoctype = i;
    i += 9;
    SkipBlanks(s, i);
    ReadName(s, i);
    SkipBlanks(s, i);
    // An external identifier (the standard SVG 1.1 one, say) is read past and
    // never resolved: the parser is told not to fetch externals.
    const int nLiterals = StartsWith(s, i, "PUBLIC") ? 2 : StartsWith(s, i, "SYSTEM") ? 1 : 0;
    if (nLiterals > 0) {
        i += 6;
        for (int n = 0; n < nLiterals; ++n) {
            SkipBlanks(s, i);
            if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
                return TRUE;  // the parser reports the broken declaration
            const size_t e = s.find(s[i], i + 1);
            if (e == std::string::npos)
                return TRUE;
            i = e + 1;
        }
        SkipBlanks(s, i);
    }

    std::map<std::string, std::string> entities;
    if (i < s.size() && s[i] == '[') {
        ++i;
        while (i < s.size() && s[i] != ']') {
            if (StartsWith(s, i, "<!--")) {
                const size_t e = s.find("-->", i + 4);
                i = e == std::string::npos ? s.size() : e + 3;
            } else if (StartsWith(s, i, "<!ENTITY")) {
                i += 8;
                SkipBlanks(s, i);
                if (i < s.size() && s[i] == '%') {
                    strReason = _T("The document declares a parameter entity.");
                    return FALSE;
                }
                const std::string name = ReadName(s, i);
                SkipBlanks(s, i);
                if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) {
                    strReason = _T("The document declares an external entity.");
                    return FALSE;
                }
                const char q = s[i++];
                const size_t e = s.find(q, i);
                if (e == std::string::npos)
                    break;  // the parser reports the broken declaration
                if (entities.count(name) == 0)
                    entities[name] = s.substr(i, e - i);
                i = SkipDeclaration(s, e + 1);
            } else if (s[i] == '<') {
                // Defaults that refer to entities would be expanded into
                // every element they apply to.
                const size_t e = SkipDeclaration(s, i);
                if (RefersToEntity(s.substr(i, e - i))) {
                    strReason = _T("A declaration of the document refers to an entity.");
                    return FALSE;
                }
                i = e;
            } else {
                ++i;
            }
        }
    }
    if (entities.empty())
        return TRUE;

    // The whole document type and body: every reference counts, also
    // those inside entity values.
    Expander expander(entities);
    size_t nLength = 0;
    if (!expander.Length(s.substr(nDoctype), nLength)) {
        strReason = _T("An entity of the document refers to itself.");
        return FALSE;
    }
    if (nLength > kMaxEntityExpansion) {
        strReason = _T("The entities of the document expand beyond the allowed size.");
        return FALSE;
    }
    return TRUE;
}

}  // namespace zara_xml

namespace zara_xml {
namespace {

// The expansion works on the document's own code units: bytes for UTF-8 and
// the other byte encodings (whose markup is ASCII), 16-bit units for UTF-16.
template <class S>
bool HasAt(const S& s, size_t i, const char* psz)
{
    for (size_t k = 0; psz[k] != 0; ++k)
        if (i + k >= s.size() || s[i + k] != static_cast<typename S::value_type>(psz[k]))
            return false;
    return true;
}

// Past the first psz at or after i (the end when there is none).
template <class S>
size_t PastNext(const S& s, size_t i, const char* psz)
{
    for (; i < s.size(); ++i)
        if (HasAt(s, i, psz))
            return i + strlen(psz);
    return s.size();
}

template <class Ch>
bool IsBlankUnit(Ch c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <class Ch>
bool IsNameUnit(Ch c)
{
    return !IsBlankUnit(c) && c != ';' && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'' && c != '%' &&
           c != '[' && c != ']';
}

template <class S>
void SkipBlankUnits(const S& s, size_t& i)
{
    while (i < s.size() && IsBlankUnit(s[i]))
        ++i;
}

template <class S>
S ReadNameUnits(const S& s, size_t& i)
{
    const size_t n = i;
    while (i < s.size() && IsNameUnit(s[i]))
        ++i;
    return s.substr(n, i - n);
}

template <class S>
bool IsPredefined(const S& name)
{
    for (const char* psz : {"lt", "gt", "amp", "apos", "quot"})
        if (name.size() == strlen(psz) && HasAt(name, 0, psz))
            return true;
    return false;
}

template <class S>
class EntityExpander {
public:
    // Reads the internal subset; false when the document declares no
    // entity (or its document type cannot be read: the parser tells).
    bool ReadDocumentType(const S& s, size_t nStart)
    {
        size_t i = nStart;
        for (;;) {
            SkipBlankUnits(s, i);
            if (HasAt(s, i, "<?"))
                i = PastNext(s, i + 2, "?>");
            else if (HasAt(s, i, "<!--"))
                i = PastNext(s, i + 4, "-->");
            else
                break;
        }
        if (!HasAt(s, i, "<!DOCTYPE"))
            return false;
        i += 9;
        SkipBlankUnits(s, i);
        ReadNameUnits(s, i);
        SkipBlankUnits(s, i);
        const int nLiterals = HasAt(s, i, "PUBLIC") ? 2 : HasAt(s, i, "SYSTEM") ? 1 : 0;
        if (nLiterals > 0) {
            i += 6;
            for (int n = 0; n < nLiterals; ++n) {
                SkipBlankUnits(s, i);
                if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
                    return false;
                const size_t e = s.find(s[i], i + 1);
                if (e == S::npos)
                    return false;
                i = e + 1;
            }
            SkipBlankUnits(s, i);
        }
        if (i >= s.size() || s[i] != '[')
            return false;
        ++i;
        while (i < s.size() && s[i] != ']') {
            if (HasAt(s, i, "<!--")) {
                i = PastNext(s, i + 4, "-->");
            } else if (HasAt(s, i, "<!ENTITY")) {
                i += 8;
                SkipBlankUnits(s, i);
                const S name = ReadNameUnits(s, i);
                SkipBlankUnits(s, i);
                if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
                    return false;
                const size_t e = s.find(s[i], i + 1);
                if (e == S::npos)
                    return false;
                // The first declaration of a name is the one that counts.
                if (m_entities.count(name) == 0)
                    m_entities[name] = s.substr(i + 1, e - i - 1);
                i = SkipDeclaration(s, e + 1);
            } else if (s[i] == '<') {
                i = SkipDeclaration(s, i);
            } else {
                ++i;
            }
        }
        if (i >= s.size())
            return false;
        m_nBodyStart = SkipDeclaration(s, i + 1);
        return !m_entities.empty();
    }

    size_t BodyStart() const { return m_nBodyStart; }

    // Appends text with the entity uses of its content replaced; nDepth is
    // the number of entities it lies within. False with the reason set
    // when a bound is crossed.
    bool Substitute(const S& text, int nDepth, S& out)
    {
        size_t i = 0;
        while (i < text.size()) {
            if (out.size() > kMaxEntityExpansion + m_nBodyLimit) {
                m_strReason = _T("The entities of the document expand beyond the allowed size.");
                return false;
            }
            size_t e = i + 1;
            if (text[i] == '<') {
                // Comments, character data, processing instructions and tags
                // go to the parser as they are.
                if (HasAt(text, i, "<!--"))
                    e = PastNext(text, i + 4, "-->");
                else if (HasAt(text, i, "<![CDATA["))
                    e = PastNext(text, i + 9, "]]>");
                else if (HasAt(text, i, "<?"))
                    e = PastNext(text, i + 2, "?>");
                else
                    e = SkipDeclaration(text, i + 1);
            } else if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '#') {
                size_t j = i + 1;
                const S name = ReadNameUnits(text, j);
                if (j < text.size() && text[j] == ';' && !IsPredefined(name) && m_entities.count(name) != 0) {
                    if (!Append(name, nDepth + 1, out))
                        return false;
                    m_bReplaced = true;
                    i = j + 1;
                    continue;
                }
            }
            out.append(text, i, e - i);
            i = e;
        }
        return true;
    }

    void SetBodyLimit(size_t n) { m_nBodyLimit = n; }
    bool Replaced() const { return m_bReplaced; }
    const CString& Reason() const { return m_strReason; }

private:
    struct Expansion {
        S text;
        int nHeight = 0;  // levels of entities, this one included
        bool bBusy = false;
    };

    bool Append(const S& name, int nDepth, S& out)
    {
        if (nDepth > kMaxEntityDepth) {
            m_strReason = _T("The entities of the document are nested too deeply.");
            return false;
        }
        Expansion& x = m_expansions[name];
        if (x.bBusy) {
            m_strReason = _T("An entity of the document refers to itself.");
            return false;
        }
        if (x.nHeight == 0) {
            x.bBusy = true;
            const int nOuter = m_nHeight;
            m_nHeight = 0;
            S text;
            const bool bDone = Substitute(ResolveCharacters(m_entities[name]), nDepth, text);
            m_expansions[name].text = text;
            m_expansions[name].nHeight = m_nHeight + 1;
            m_expansions[name].bBusy = false;
            m_nHeight = nOuter;
            if (!bDone)
                return false;
        }
        const Expansion& done = m_expansions[name];
        if (nDepth + done.nHeight - 1 > kMaxEntityDepth) {
            m_strReason = _T("The entities of the document are nested too deeply.");
            return false;
        }
        m_nHeight = std::max(m_nHeight, done.nHeight);
        out += done.text;
        return true;
    }

    // A declared value's character references stand for their characters
    // once it is used; those beyond ASCII stay references, which mean the
    // same in content and need no encoding here.
    static S ResolveCharacters(const S& value)
    {
        S text;
        for (size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '&' && HasAt(value, i, "&#")) {
                const bool bHex = HasAt(value, i, "&#x");
                size_t j = i + (bHex ? 3 : 2);
                unsigned long n = 0;
                const size_t nDigits = j;
                for (; j < value.size() && n < 0x110000; ++j) {
                    const unsigned c = static_cast<unsigned>(value[j]);
                    if (c >= '0' && c <= '9')
                        n = n * (bHex ? 16 : 10) + (c - '0');
                    else if (bHex && c >= 'a' && c <= 'f')
                        n = n * 16 + (c - 'a' + 10);
                    else if (bHex && c >= 'A' && c <= 'F')
                        n = n * 16 + (c - 'A' + 10);
                    else
                        break;
                }
                const bool bCharacter = n == '\t' || n == '\n' || n == '\r' || (n >= 0x20 && n < 0x80);
                if (j > nDigits && j < value.size() && value[j] == ';' && bCharacter) {
                    text += static_cast<typename S::value_type>(n);
                    i = j;
                    continue;
                }
            }
            text += value[i];
        }
        return text;
    }

    std::map<S, S> m_entities;
    std::map<S, Expansion> m_expansions;
    size_t m_nBodyStart = 0;
    size_t m_nBodyLimit = 0;
    int m_nHeight = 0;
    bool m_bReplaced = false;
    CString m_strReason;
};

// Expands s from nStart on; false with the reason when refused, the
// expanded units (empty when nothing was replaced) otherwise.
template <class S>
bool ExpandUnits(const S& s, size_t nStart, S& expanded, CString& strReason)
{
    expanded.clear();
    EntityExpander<S> expander;
    if (!expander.ReadDocumentType(s, nStart))
        return true;
    expander.SetBodyLimit(s.size());
    S out = s.substr(0, expander.BodyStart());
    if (!expander.Substitute(s.substr(expander.BodyStart()), 0, out)) {
        strReason = expander.Reason();
        return false;
    }
    if (expander.Replaced())
        expanded.swap(out);
    return true;
}

}  // namespace

BOOL ExpandEntities(const BYTE* pBytes, size_t nSize, std::vector<BYTE>& expanded, CString& strReason)
{
    expanded.clear();
    strReason.Empty();
    if (pBytes == NULL || nSize < 2)
        return TRUE;
    bool bLittle = true;
    size_t nFirst = 0;
    if (!IsUtf16(pBytes, nSize, bLittle, nFirst)) {
        const std::string s(reinterpret_cast<const char*>(pBytes), nSize);
        std::string out;
        if (!ExpandUnits(s, StartsWith(s, 0, "\xEF\xBB\xBF") ? 3 : 0, out, strReason))
            return FALSE;
        expanded.assign(out.begin(), out.end());
        return TRUE;
    }
    std::u16string s(1, static_cast<char16_t>(0xFEFF));
    s.reserve(nSize / 2 + 1);
    for (size_t i = nFirst; i + 1 < nSize; i += 2)
        s += static_cast<char16_t>(bLittle ? (pBytes[i] | (pBytes[i + 1] << 8)) : ((pBytes[i] << 8) | pBytes[i + 1]));
    std::u16string out;
    if (!ExpandUnits(s, 1, out, strReason))
        return FALSE;
    // Written back little-endian, behind a byte-order mark (unit 0).
    expanded.reserve(out.size() * 2);
    for (const char16_t c : out) {
        expanded.push_back(static_cast<BYTE>(c & 0xFF));
        expanded.push_back(static_cast<BYTE>(c >> 8));
    }
    return TRUE;
}

}  // namespace zara_xml
