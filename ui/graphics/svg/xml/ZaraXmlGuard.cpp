#include "ZaraXmlGuard.h"

#include <map>
#include <string>

namespace zara_xml {
namespace {

// One byte per character: UTF-8 as it is, UTF-16 by its low bytes (the
// markup that matters here is ASCII).
std::string Narrow(const BYTE* p, size_t n)
{
    std::string s;
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool bLittle = p[0] == 0xFF;
        s.reserve(n / 2);
        for (size_t i = 2; i + 1 < n; i += 2) {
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

// Past the '>' that ends a declaration, quoted text skipped.
size_t SkipDeclaration(const std::string& s, size_t i)
{
    char q = 0;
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
