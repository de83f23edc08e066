/*
 * Builds damaged inputs out of valid seeds. Make copies one seed and passes it through MutateOnce
 * one or more times, and each pass draws one kind of change that edits the bytes in place. Numbers
 * come from EdgeValue or the edge tables, and text inputs are steered to tokens and elements
 * instead of binary numbers. Randomness comes only from the Rng that Make creates and passes down,
 * so the object stays unchanged after construction. ShapeArchive stands apart from the class and
 * has the signature that a target's shape hook is called with.
 */
#include "Mutator.h"

#include <algorithm>
#include <cstring>

namespace fuzz {

namespace {

// MutateOnce uses sizeof of this array as its element count, which holds only while the elements
// are single bytes.
const BYTE kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, 0x20, 0x40};
const WORD kEdgeWords[] = {0x0000, 0x0001, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF, 0x00FF, 0x0100};

// One zero byte in any seed makes the whole set binary. An empty set counts as binary too, while a
// set of only empty seeds counts as text.
bool LooksLikeText(const std::vector<Bytes>& seeds)
{
    for (const Bytes& seed : seeds)
        for (BYTE b : seed)
            if (b == 0)
                return false;
    return !seeds.empty();
}

}  // namespace

// Three draws in four stay close to the current value, so a length of 16 becomes 17, 15 or 33. The
// arithmetic is unsigned and wraps: 0 - 1 gives 0xFFFFFFFF.
DWORD EdgeValue(Rng& rng, DWORD current)
{
    static const DWORD kEdges[] = {0,          1,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x7FFFFFFE,
                                   0x0000FFFF, 0x00010000, 0x40000000, 0x04000000, 0x04000001, 0xFFFFFFFE,
                                   0x00000100, 0x000000FF, 0x10000000, 0x00100000};
    switch (rng.Below(4)) {
    case 0:
        return current + 1;
    case 1:
        return current - 1;
    case 2:
        return current * 2 + 1;
    default:
        return kEdges[rng.Below(sizeof(kEdges) / sizeof(kEdges[0]))];
    }
}

void ShapeArchive(Rng& rng, Bytes& b)
{
    // Collects offsets where two bytes, read as a little-endian word, are 0xFFFF or 0x8001 to
    // 0x803F. Ordinary data can match as well, so these are candidates only.
    std::vector<size_t> tags;
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if ((b[i] == 0xFF && b[i + 1] == 0xFF) || (b[i + 1] == 0x80 && b[i] != 0 && b[i] < 0x40))
            tags.push_back(i);
    if (tags.empty())
        return;
    const size_t at = tags[rng.Below(tags.size())];
    // The tag becomes a small word from 1 to 24, low byte first.
    b[at] = static_cast<BYTE>(1 + rng.Below(24));
    b[at + 1] = 0;
    // Mostly with the rest of the object's bytes dropped up to the next tag,
    // so that what follows still parses.
    if (rng.OneIn(4))
        return;
    // The search for the next tag accepts any low byte before 0x80, which is looser than the scan
    // above. If no tag follows, next stops on the last byte, and that byte survives the erase.
    size_t next = at + 2;
    while (next + 1 < b.size() && !(b[next] == 0xFF && b[next + 1] == 0xFF) && b[next + 1] != 0x80)
        ++next;
    if (rng.OneIn(2))
        b.erase(b.begin() + at + 2, b.begin() + std::min(next, b.size()));
}

// Both arguments are kept as references, so the target and the seeds must outlive the Mutator.
// Whether the seeds are text is decided once, here.
Mutator::Mutator(const Target& target, const std::vector<Bytes>& seeds)
    : m_target(target), m_seeds(seeds), m_bText(LooksLikeText(seeds))
{
}

Bytes Mutator::Make(unsigned long long inputSeed) const
{
    // Every choice comes from this generator, so the same number and seeds give the same input
    // again. Adding or reordering a draw changes what existing numbers produce.
    Rng rng(inputSeed);
    Bytes bytes = m_seeds.empty() ? Bytes() : m_seeds[rng.Below(m_seeds.size())];
    // Mostly one or two changes: a reader refuses a badly broken input at
    // its first check, and the paths behind it need inputs near valid ones.
    const size_t nSteps = rng.OneIn(3) ? 1 + rng.Below(8) : 1 + rng.Below(2);
    for (size_t i = 0; i < nSteps; ++i)
        MutateOnce(rng, bytes);
    return bytes;
}

void Mutator::MutateOnce(Rng& rng, Bytes& bytes) const
{
    const size_t n = bytes.size();
    // Cases 3 and 4, 6 and 7, and the default's 10 and 11 give those changes double weight. A step
    // may change nothing, for instance a bit flip on empty bytes, so a result can equal its seed.
    switch (rng.Below(12)) {
    case 0:
        if (n > 0)
            bytes[rng.Below(n)] ^= static_cast<BYTE>(1u << rng.Below(8));
        break;
    case 1:
        if (n > 0)
            bytes[rng.Below(n)] = static_cast<BYTE>(rng.Next());
        break;
    case 2:
        if (n > 0)
            bytes[rng.Below(n)] = kEdgeBytes[rng.Below(sizeof(kEdgeBytes))];
        break;
    case 3:
    case 4:
        SetNumber(rng, bytes);
        break;
    case 5:
        Truncate(rng, bytes);
        break;
    case 6:
    case 7:
        MoveChunk(rng, bytes);
        break;
    case 8:
        InsertToken(rng, bytes);
        break;
    case 9:
        // Splice: the head of this input and the tail of another.
        if (!m_seeds.empty()) {
            const Bytes& other = m_seeds[rng.Below(m_seeds.size())];
            // The + 1 lets the cut keep the whole input and lets the tail be empty. With cut 4 and
            // a 20-byte seed taken from 15, the result has 4 + 5 = 9 bytes.
            const size_t cut = rng.Below(n + 1);
            const size_t from = rng.Below(other.size() + 1);
            bytes.resize(cut);
            bytes.insert(bytes.end(), other.begin() + from, other.end());
        }
        break;
    default:
        if (m_target.shape)
            m_target.shape(rng, bytes);
        else if (m_bText)
            ShapeElement(rng, bytes);
        else
            SetNumber(rng, bytes);
        break;
    }
}

// Cuts at every length class: nothing, one byte, a few, anywhere, one short.
void Mutator::Truncate(Rng& rng, Bytes& bytes) const
{
    const size_t n = bytes.size();
    if (n == 0)
        return;
    switch (rng.Below(6)) {
    case 0:
        bytes.clear();
        break;
    case 1:
        bytes.resize(1);
        break;
    case 2:
        // The minimum keeps this a cut: a 5-byte input that draws 12 stays at 5 instead of growing
        // with zeros.
        bytes.resize(std::min(n, rng.Below(16)));
        break;
    case 3:
        bytes.resize(n - 1);
        break;
    case 4:
        bytes.resize(n / 2);
        break;
    default:
        bytes.resize(rng.Below(n));
        break;
    }
}

// Duplicated, dropped, or inserted chunks, now and then a large one.
void Mutator::MoveChunk(Rng& rng, Bytes& bytes) const
{
    const size_t n = bytes.size();
    const size_t maxLen = rng.OneIn(8) ? 4096 : 64;
    switch (rng.Below(4)) {
    case 0: {  // duplicate
        if (n == 0)
            return;
        const size_t from = rng.Below(n);
        // Bounding by n - from keeps the chunk inside the input, and the leading 1 keeps it from
        // being empty.
        const size_t len = 1 + rng.Below(std::min(maxLen, n - from));
        // The chunk is copied out first because inserting a vector's own range into itself is
        // undefined.
        const Bytes chunk(bytes.begin() + from, bytes.begin() + from + len);
        const size_t to = rng.Below(n + 1);
        // Repeats go in at the same offset. The largest growth is 64 copies of 4096 bytes, 256 KiB
        // in one step.
        const size_t times = rng.OneIn(8) ? 1 + rng.Below(64) : 1;
        for (size_t i = 0; i < times; ++i)
            bytes.insert(bytes.begin() + to, chunk.begin(), chunk.end());
        break;
    }
    case 1: {  // drop
        if (n == 0)
            return;
        const size_t from = rng.Below(n);
        const size_t len = 1 + rng.Below(std::min(maxLen, n - from));
        bytes.erase(bytes.begin() + from, bytes.begin() + from + len);
        break;
    }
    case 2: {  // overwrite with a chunk from elsewhere
        if (n < 2)
            return;
        const size_t from = rng.Below(n);
        const size_t to = rng.Below(n);
        // The later of the two offsets sets the limit: with n 10, from 2 and to 7, at most 3 bytes
        // are copied. The ranges may overlap, hence memmove.
        const size_t len = 1 + rng.Below(std::min(maxLen, n - std::max(from, to)));
        std::memmove(bytes.data() + to, bytes.data() + from, len);
        break;
    }
    default: {  // insert a run of one byte or random bytes
        // This case also works on empty input, since n + 1 is then 1 and the run goes in at offset
        // 0.
        const size_t len = 1 + rng.Below(maxLen);
        Bytes chunk(len, static_cast<BYTE>(rng.Next()));
        if (rng.OneIn(2))
            for (BYTE& b : chunk)
                b = static_cast<BYTE>(rng.Next());
        bytes.insert(bytes.begin() + rng.Below(n + 1), chunk.begin(), chunk.end());
        break;
    }
    }
}

// A 16-, 32- or 64-bit number at any offset set to a value at the edges:
// the lengths and counts of binary formats.
void Mutator::SetNumber(Rng& rng, Bytes& bytes) const
{
    const size_t n = bytes.size();
    // Overwriting raw bytes would mostly just break text, so numbers go in as written-out tokens
    // there.
    if (m_bText) {
        InsertToken(rng, bytes);
        return;
    }
    switch (rng.Below(3)) {
    case 0:
        if (n >= 2) {
            // Offsets need no alignment; n - 1 choices make n - 2 the last one, where both bytes
            // still fit.
            const size_t at = rng.Below(n - 1);
            const WORD w = kEdgeWords[rng.Below(sizeof(kEdgeWords) / sizeof(kEdgeWords[0]))];
            bytes[at] = static_cast<BYTE>(w);
            bytes[at + 1] = static_cast<BYTE>(w >> 8);
        }
        break;
    case 1:
        if (n >= 4) {
            const size_t at = rng.Below(n - 3);
            Put32(bytes, at, EdgeValue(rng, Get32(bytes, at)));
        }
        break;
    default:
        if (n >= 8) {
            const size_t at = rng.Below(n - 7);
            const DWORD lo = EdgeValue(rng, Get32(bytes, at));
            Put32(bytes, at, lo);
            // In a little-endian 64-bit number this is the high half: zero keeps the value within
            // 32 bits, all ones makes it negative when read as signed.
            Put32(bytes, at + 4, rng.OneIn(2) ? 0 : 0xFFFFFFFF);
        }
        break;
    }
}

// A token of the target's (or a number at the edges in text), inserted or
// written over what is there.
void Mutator::InsertToken(Rng& rng, Bytes& bytes) const
{
    // The integers sit at or just past the 32-bit limits, such as 4294967296 = 2^32. The character
    // reference 110000 is one past Unicode's last code point, and the bytes C3 and F0 9F 98 are
    // UTF-8 sequences cut short.
    static const char* const kTextEdges[] = {"-1",   "0",    "4294967295", "4294967296", "2147483648", "-2147483649",
                                             "1e308", "1e-308", "nan", "inf", "99999999999999999999", "", ",", ",,",
                                             "\"",   "\\",   "&#",   "&amp;", "&#x110000;", "<",  ">",   "</",
                                             "\xC3", "\xF0\x9F\x98", "\xFF", " ",   "\t\r\n"};
    std::string token;
    if (!m_target.dictionary.empty() && !rng.OneIn(3))
        token = m_target.dictionary[rng.Below(m_target.dictionary.size())];
    else
        token = kTextEdges[rng.Below(sizeof(kTextEdges) / sizeof(kTextEdges[0]))];
    const size_t at = rng.Below(bytes.size() + 1);
    // Overwriting keeps the length and is done only where the token fits; otherwise it is
    // inserted, at the very end if at equals the size.
    if (rng.OneIn(2) && at + token.size() <= bytes.size())
        std::copy(token.begin(), token.end(), bytes.begin() + at);
    else
        bytes.insert(bytes.begin() + at, token.begin(), token.end());
}

// Text with elements "<NAME ...>...</NAME>": one element duplicated,
// dropped, emptied or nested in itself.
void Mutator::ShapeElement(Rng& rng, Bytes& bytes) const
{
    const std::string text(bytes.begin(), bytes.end());
    std::vector<size_t> opens;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '<' && text[i + 1] != '/' && text[i + 1] != '?' && text[i + 1] != '!')
            opens.push_back(i);
    if (opens.empty()) {
        InsertToken(rng, bytes);
        return;
    }
    const size_t open = opens[rng.Below(opens.size())];
    size_t nameEnd = open + 1;
    while (nameEnd < text.size() && text[nameEnd] != '>' && text[nameEnd] != ' ' && text[nameEnd] != '/')
        ++nameEnd;
    const std::string close = "</" + text.substr(open + 1, nameEnd - open - 1) + ">";
    // Takes the first closing tag of that name, without counting nested elements of the same name.
    const size_t closeAt = text.find(close, nameEnd);
    if (closeAt == std::string::npos) {
        InsertToken(rng, bytes);
        return;
    }
    const size_t end = closeAt + close.size();
    const std::string element = text.substr(open, end - open);
    // This find cannot fail, because the closing tag found above itself ends in the character
    // sought.
    const size_t contentAt = text.find('>', open) + 1;
    std::string out;
    // For an element A holding just x at the start of the text, open is 0, contentAt 3, closeAt 4
    // and end 8. Case 2 joins bytes 0 to 3 with those from 4 on, dropping only the x.
    switch (rng.Below(4)) {
    case 0:
        out = text.substr(0, end) + element + text.substr(end);
        break;
    case 1:
        out = text.substr(0, open) + text.substr(end);
        break;
    case 2:
        out = text.substr(0, contentAt) + text.substr(closeAt);
        break;
    default:
        out = text.substr(0, contentAt) + element + text.substr(contentAt);
        break;
    }
    bytes.assign(out.begin(), out.end());
}

}  // namespace fuzz
