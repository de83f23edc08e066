// The Notes stand-in's database files (opened, walked and every note read,
// as `nsftool check` does) and the text form `nsftool create` reads.

#include "FuzzTarget.h"

#include "Crc32.h"
#include "NsfDescription.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace fuzz {

namespace {

// Seeds for both targets: DatabaseSeeds writes them out as databases, and the text target uses
// them as they are. An edit here therefore changes both sets. Items without values and the time
// 1601-01-01, where Windows FILETIME starts counting, are included as edge cases.
const char* const kDescriptions[] = {
    "folder \"($Inbox)\"\n",
    "folder \"($Inbox)\"\n"
    "folder \"Projects\"\n"
    "folder \"Projects\\\\Harbour\"\n"
    "view \"($All)\"\n"
    "view \"My Contacts\" form \"Person\" \"Contacts\"\n"
    "document\n"
    "  in \"($Inbox)\"\n"
    "  in \"Projects\\\\Harbour\"\n"
    "  text \"Form\" \"Memo\"\n"
    "  text \"Subject\" \"Harbour plans\" \"second value\"\n"
    "  number \"Size\" 1 2.5 -3e10\n"
    "  time \"PostedDate\" 2023-03-14T09:26:53Z\n"
    "  raw \"Body\" 1 0a0b0c\n"
    "document\n"
    "  in \"Projects\"\n"
    "  text \"Form\" \"Person\"\n"
    "  text \"FullName\" \"Anna \\u00c5berg\"\n"
    "document\n"
    "  text \"Form\" \"Contacts\"\n"
    "  number \"Count\"\n"
    "  time \"Due\" 2023-04-01T12:00:00Z 1601-01-01T00:00:00Z\n",
    "view \"($Contacts)\" form \"Person\"\n"
    "document\n"
    "  text \"Form\" \"Person\"\n"
    "document\n"
    "  text \"Form\" \"Other\"\n"
    "  raw \"Blob\" 7 00ff00ff\n",
};

// ShapeDatabase relies on this layout: a 64-byte header with its CRC at 60, then records with a
// 24-byte head. In the head, the payload size is at 12, the payload's CRC at 16 and the head's own
// CRC at 20.
const size_t kHeaderSize = 64;
const size_t kRecordHead = 24;

struct Session {
    LNNotesSession session;
    std::wstring path;
};
// Exists only between the database target's setUp and tearDown. DatabaseSeeds and OpenAndReadAll
// dereference it unchecked, so both must run in that span.
std::unique_ptr<Session> g_notes;

std::wstring TempPath(const wchar_t* name)
{
    wchar_t dir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    wchar_t path[MAX_PATH];
    // The process id keeps processes running side by side off each other's files. GetTempPathW
    // ends its result with a backslash, so the format adds none.
    std::swprintf(path, MAX_PATH, L"%lsard_fuzz_%lu_%ls", dir, ::GetCurrentProcessId(), name);
    return path;
}

bool WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    // Share mode 0 makes the open fail while another handle to the file exists, which
    // OpenAndReadAll uses as its test for a leaked handle. CREATE_ALWAYS empties the old file, so
    // a shorter input leaves no tail of the previous one.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
    // A short write counts as failure too, so a partly written input is not taken for the whole
    // one.
    return ok && written == bytes.size();
}

std::vector<Bytes> DatabaseSeeds()
{
    std::vector<Bytes> seeds;
    for (const char* text : kDescriptions) {
        lnfixture::NsfDescription d;
        std::string why;
        // A description that does not parse or cannot be written is left out silently, so the seed
        // list may be shorter than the table.
        if (!d.Parse(text, &why))
            continue;
        const std::wstring path = TempPath(L"seed.nsf");
        ::DeleteFileW(path.c_str());
        if (d.Write(g_notes->session, path, &why) == LNNOERROR)
            seeds.push_back(ReadBytes(path));
        ::DeleteFileW(path.c_str());
    }
    return seeds;
}

Outcome OpenAndReadAll(const Bytes& input)
{
    // The file is held by nothing after the previous input: a failed write
    // here means the reader kept it open.
    if (!WriteBytes(g_notes->path, input))
        throw std::runtime_error("the database file is still held after its close");
    LNDatabase db;
    LNSTATUS s = g_notes->session.GetDatabase(LNString(g_notes->path.c_str()), &db);
    // A warning does not stop the input here or after Open. After Read, by contrast, anything but
    // LNNOERROR counts as refused.
    if (s == LNNOERROR || LNIsWarning(s))
        s = db.Open();
    if (s != LNNOERROR && !LNIsWarning(s))
        return Outcome::Refused;
    lnfixture::NsfDescription d;
    s = d.Read(db);
    // Must come before the next input, whose write needs the file to be free.
    db.Close();
    return s == LNNOERROR ? Outcome::Accepted : Outcome::Refused;
}

// Records whose checks still hold: a field of the header, of a record's
// head or of a note's item list set to a number at the edges, a record
// dropped or repeated, then every check value made right again.
void ShapeDatabase(Rng& rng, Bytes& b)
{
    if (b.size() < kHeaderSize)
        return;
    std::vector<size_t> records;
    // Each round moves at least 24 bytes, so the walk ends even on payload sizes of zero.
    for (size_t at = kHeaderSize; at + kRecordHead <= b.size();) {
        records.push_back(at);
        const DWORD payload = Get32(b, at + 12);
        // Compares with the bytes left instead of adding the size to the offset, so a payload of
        // 0xFFFFFFFF cannot wrap the sum. A record that fails this has already been listed and can
        // still be picked.
        if (payload > b.size() - at - kRecordHead)
            break;
        at += kRecordHead + payload;
    }
    if (records.empty() || rng.OneIn(8)) {
        // Picks an even offset from 8 to 26 and changes one byte there, so the first eight bytes
        // of the file stay as they were.
        const size_t at = 8 + 2 * rng.Below(10);  // version, header size, replica
        b[at] = static_cast<BYTE>(EdgeValue(rng, b[at]));
    } else {
        const size_t r = records[rng.Below(records.size())];
        const DWORD payload = Get32(b, r + 12);
        // Clamped because the last listed record may claim more payload than the file holds.
        const size_t end = std::min(b.size(), r + kRecordHead + static_cast<size_t>(payload));
        switch (rng.Below(5)) {
        case 0: {  // head: type, zero bytes, note id, payload size
            static const size_t kFields[] = {4, 5, 8, 12};
            // Offsets 4 and 5 are single bytes, 8 and 12 are 32-bit numbers. A new size at 12 also
            // moves the place where the repair loop below looks for the next record.
            const size_t at = r + kFields[rng.Below(4)];
            if (at == r + 4 || at == r + 5)
                b[at] = static_cast<BYTE>(rng.OneIn(2) ? rng.Below(4) : rng.Next());
            else
                Put32(b, at, EdgeValue(rng, Get32(b, at)));
            break;
        }
        case 1: {  // a number inside the payload (counts, sizes, types)
            if (end - r - kRecordHead >= 4) {
                // A payload of 10 bytes gives offsets 0 to 6, so all four bytes of the number stay
                // inside it.
                const size_t at = r + kRecordHead + rng.Below(end - r - kRecordHead - 3);
                if (rng.OneIn(2))
                    Put32(b, at, EdgeValue(rng, Get32(b, at)));
                else {
                    const WORD w = static_cast<WORD>(EdgeValue(rng, b[at] | (b[at + 1] << 8)));
                    b[at] = static_cast<BYTE>(w);
                    b[at + 1] = static_cast<BYTE>(w >> 8);
                }
            }
            break;
        }
        case 2:  // a record dropped
            b.erase(b.begin() + r, b.begin() + end);
            break;
        case 3: {  // a record repeated, here or at the end
            // Copied first, since inserting a range of b into b itself is undefined.
            const Bytes record(b.begin() + r, b.begin() + end);
            b.insert(rng.OneIn(2) ? b.begin() + end : b.end(), record.begin(), record.end());
            break;
        }
        default: {  // two records swapped in order
            const size_t r2 = records[rng.Below(records.size())];
            // Swaps only when the second pick lies wholly after the first; other picks leave the
            // records alone. With records A, B and C, picking A and then C gives C, B, A at the
            // same total length.
            if (r2 > r && end <= r2) {
                const size_t end2 = std::min(b.size(), r2 + kRecordHead + static_cast<size_t>(Get32(b, r2 + 12)));
                Bytes first(b.begin() + r, b.begin() + end), second(b.begin() + r2, b.begin() + end2);
                Bytes middle(b.begin() + end, b.begin() + r2);
                Bytes out(b.begin(), b.begin() + r);
                out.insert(out.end(), second.begin(), second.end());
                out.insert(out.end(), middle.begin(), middle.end());
                out.insert(out.end(), first.begin(), first.end());
                out.insert(out.end(), b.begin() + end2, b.end());
                b.swap(out);
            }
            break;
        }
        }
    }
    // Check values made right: the header's and each whole record's.
    if (b.size() >= kHeaderSize)
        Put32(b, 60, lnimpl::crc32::Of(b.data(), 60));
    // Walks the sizes as they stand after the change, not the list collected above. It stops at
    // the first record that overruns the file, so that record and whatever follows keep their old
    // check values.
    for (size_t at = kHeaderSize; at + kRecordHead <= b.size();) {
        const DWORD payload = Get32(b, at + 12);
        if (payload > b.size() - at - kRecordHead)
            break;
        // The payload's CRC must be stored first: the head's CRC covers the first 20 bytes, which
        // include it at 16 to 19.
        Put32(b, at + 16, lnimpl::crc32::Of(b.data() + at + kRecordHead, payload));
        Put32(b, at + 20, lnimpl::crc32::Of(b.data() + at, 20));
        at += kRecordHead + payload;
    }
}

// Refusing a text is a normal outcome. Accepting one carries a further duty: the printed form must
// parse again to equal documents and collections, or the run throws.
Outcome ParseText(const Bytes& input)
{
    lnfixture::NsfDescription d;
    std::string why;
    if (!d.Parse(std::string(input.begin(), input.end()), &why))
        return Outcome::Refused;
    // What parses prints back to a text that parses to the same.
    lnfixture::NsfDescription again;
    if (!again.Parse(d.ToText(), &why) || !(again.documents == d.documents) ||
        !(again.collections == d.collections))
        throw std::runtime_error("a parsed description does not print back to itself: " + why);
    return Outcome::Accepted;
}

}  // namespace

void AddNotesTargets(std::vector<Target>& targets)
{
    Target db;
    db.name = "nsf-database";
    db.setUp = [] {
        g_notes = std::make_unique<Session>();
        // The database code judges calls by the status they return, so throwing on errors is
        // turned off before the session is used.
        LNSetThrowAllErrorsGlobal(0);
        g_notes->session.Initialize();
        g_notes->path = TempPath(L"input.nsf");
    };
    db.tearDown = [] {
        ::DeleteFileW(g_notes->path.c_str());
        // The session is ended before the object that owns it is destroyed.
        g_notes->session.Term();
        g_notes.reset();
    };
    db.seeds = DatabaseSeeds;
    db.run = OpenAndReadAll;
    db.shape = ShapeDatabase;
    // The length covers 0x89, four letters, CR, LF and 0x1A, and has to change along with the
    // literal.
    db.dictionary = {"LRN1", std::string("\x89LNSF\r\n\x1A", 8)};
    targets.push_back(db);

    // Needs no session and so no setUp. It sets no shape either, which leaves the structural step
    // to the Mutator's own fallback.
    Target text;
    text.name = "nsf-text";
    text.seeds = [] { return TextInputs(kDescriptions); };
    text.run = ParseText;
    // Several tokens lie just outside a limit: 1e400 is too large for a double, 4294967297 is 2^32
    // + 1 and would become 1 if cut to 32 bits, 30 February does not exist, and d800 is half of a
    // surrogate pair.
    text.dictionary = {"folder ", "view ", "document\n", "  in ", "  text ", "  number ", "  time ", "  raw ",
                       " form ", "\"\\u0000\"", "\"\\ud800\"", "\\u", "1e400", "-0", "9999-12-31T23:59:59Z",
                       "1600-01-01T00:00:00Z", "2023-02-30T00:00:00Z", " 4294967297 ", " ff", "#", "\n"};
    targets.push_back(text);
}

}  // namespace fuzz
