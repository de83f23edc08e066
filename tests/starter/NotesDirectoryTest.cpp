/*
 * Checks which Notes folder the search takes from three registry keys and which recorded values it
 * refuses. Small helpers build FakeKey entries for a table of cases, and a StarterSeams object
 * serves them to FindNotesProgramDirectory while logging opens, queries and closes. Further tests
 * pin the order of the keys and the arguments QueryRegistryString needs. The last test installs no
 * fakes and goes through the real registry.
 */
#include "NotesDirectory.h"
#include "StarterTestSupport.h"

#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace notes_directory_test_unit {

using namespace startertest;

namespace {

const wchar_t kNotes[] = L"SOFTWARE\\Lotus\\Notes";
const wchar_t kWow64[] = L"SOFTWARE\\Wow6432Node\\Lotus\\Notes";
// FakeOpenKey compares names exactly, so these three must match the names the search asks for
// letter for letter.
const wchar_t kWow32[] = L"SOFTWARE\\Wow3264Node\\Lotus\\Notes";

FakeKey Text(const std::wstring& text)
{
    FakeKey key;
    key.data = Utf16(text);
    return key;
}

FakeKey Refused()
{
    FakeKey key;
    // FakeOpenKey returns this status with a null handle, so there is nothing to close for such a
    // key.
    key.openStatus = ERROR_ACCESS_DENIED;
    return key;
}

FakeKey OfType(DWORD type, const std::wstring& text)
{
    FakeKey key = Text(text);
    // The bytes are the same as for a good path, so a refusal can only be due to the type.
    key.type = type;
    return key;
}

// Raw bytes let a case leave out the terminator or store one byte per character.
FakeKey Bytes(std::vector<BYTE> data)
{
    FakeKey key;
    key.data = std::move(data);
    return key;
}

FakeKey NoValue()
{
    FakeKey key;
    // The key itself still opens, so the search has to close it before going on to the next.
    key.hasValue = false;
    return key;
}

// A drive path of exactly nChars characters.
std::wstring PathOfLength(int nChars) { return L"C:\\" + std::wstring(nChars - 3, L'n'); }

struct Case {
    const char* name;
    // A key that is not listed here is reported as not found.
    std::map<std::wstring, FakeKey> keys;
    // Empty means that no key gave an acceptable path.
    std::wstring expected;
};

TEST(NotesDirectory, FirstAcceptedPathOfTheThreeKeys)
{
    // The longest path accepted. With its terminator it takes (129 + 1) * 2 = 260 bytes, and 130
    // characters without a terminator take 260 as well, yet that case is refused: the size in
    // bytes alone does not decide. The long narrow case has 3 + 197 = 200 characters in 201 bytes
    // and is refused although it needs fewer bytes.
    const std::wstring path129 = PathOfLength(129);
    const Case cases[] = {
        {"blanks trimmed, case and trailing backslash kept",
         {{kNotes, Text(L"  C:\\Lotus\\Notes\\  ")}}, L"C:\\Lotus\\Notes\\"},
        {"tabs and line ends trimmed", {{kNotes, Text(L"\t d:\\notes\r\n")}}, L"d:\\notes"},
        {"empty first key, valid second",
         {{kNotes, Text(L"")}, {kWow64, Text(L"D:\\Notes")}}, L"D:\\Notes"},
        {"blank first key, valid third",
         {{kNotes, Text(L"   ")}, {kWow32, Text(L"E:\\Notes")}}, L"E:\\Notes"},
        {"first key without the value", {{kNotes, NoValue()}, {kWow64, Text(L"D:\\N")}}, L"D:\\N"},
        {"first accepted wins", {{kNotes, Text(L"C:\\A")}, {kWow64, Text(L"D:\\B")}}, L"C:\\A"},
        {"no backslash under any key",
         {{kNotes, Text(L"C:Notes")}, {kWow64, Text(L"Notes")}, {kWow32, Text(L"C:/Notes")}}, L""},
        {"leading backslash refused",
         {{kNotes, Text(L"\\Lotus\\Notes")}, {kWow64, Text(L"\\\\server\\notes")}}, L""},
        {"leading backslash after blanks refused", {{kNotes, Text(L"  \\Notes")}}, L""},
        {"129 characters fit", {{kNotes, Text(path129)}}, path129},
        {"130 characters do not", {{kNotes, Text(PathOfLength(130))}}, L""},
        {"130 characters without terminator do not",
         {{kNotes, Bytes(Utf16(PathOfLength(130), false))}}, L""},
        {"stored without terminator, inside the buffer",
         {{kNotes, Bytes(Utf16(L"C:\\Notes", false))}}, L"C:\\Notes"},
        {"narrow buffer", {{kNotes, Bytes(Narrow("C:\\Narrow\\Notes"))}}, L"C:\\Narrow\\Notes"},
        {"narrow, longer than 129 characters",
         {{kNotes, Bytes(Narrow("C:\\" + std::string(197, 'n')))}}, L""},
        {"UTF-16 buffer beyond ASCII",
         {{kNotes, Text(L"C:\\L\x00F6tus\\\x5B89\x88C5")}}, L"C:\\L\x00F6tus\\\x5B89\x88C5"},
        {"wrong value type, valid second key",
         {{kNotes, OfType(REG_EXPAND_SZ, L"C:\\Lotus")}, {kWow64, Text(L"D:\\Notes")}}, L"D:\\Notes"},
        {"binary value", {{kNotes, OfType(REG_BINARY, L"C:\\Lotus")}}, L""},
        {"access refused on one key", {{kNotes, Refused()}, {kWow64, Text(L"D:\\Notes")}}, L"D:\\Notes"},
        {"no keys at all", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so the lists and counters start empty.
        StarterSeams seams;
        seams.keys = c.keys;
        EXPECT_EQ(c.expected, Str(ardstart::FindNotesProgramDirectory()));
        // Read access only, and every key opened is closed again.
        for (const OpenCall& open : seams.opens)
            EXPECT_EQ((REGSAM)KEY_READ, open.sam) << open.subKey;
        // Works out the closes to expect: only opens that handed out a handle count. With access
        // refused on the first key and a good second one, there are two opens but one close.
        int nOpened = 0;
        for (const OpenCall& open : seams.opens) {
            auto it = c.keys.find(open.subKey);
            nOpened += it != c.keys.end() && it->second.openStatus == ERROR_SUCCESS;
        }
        EXPECT_EQ(nOpened, seams.closes);
    }
}

TEST(NotesDirectory, KeysAreAskedInOrderUntilOneAnswers)
{
    StarterSeams seams;
    // With only the last key present, the search has to try all three. The fake logs an open
    // before it looks the name up, so the failed ones are listed too.
    seams.keys = {{kWow32, Text(L"F:\\Notes")}};
    EXPECT_EQ(L"F:\\Notes", Str(ardstart::FindNotesProgramDirectory()));
    ASSERT_EQ(3u, seams.opens.size());
    EXPECT_EQ(kNotes, seams.opens[0].subKey);
    EXPECT_EQ(kWow64, seams.opens[1].subKey);
    EXPECT_EQ(kWow32, seams.opens[2].subKey);

    // The newer object takes over the recording, so the next search is logged in first and not in
    // seams.
    StarterSeams first;
    first.keys = {{kNotes, Text(L"C:\\Notes")}, {kWow32, Text(L"F:\\Notes")}};
    EXPECT_EQ(L"C:\\Notes", Str(ardstart::FindNotesProgramDirectory()));
    // The path under the third key is never looked at once the first is accepted.
    EXPECT_EQ(1u, first.opens.size());
}

TEST(NotesDirectory, QueryNeedsAKeyAndAName)
{
    StarterSeams seams;
    seams.keys = {{kNotes, Text(L"C:\\Notes")}};
    HKEY hKey = nullptr;
    // The handle has to come from the installed reader, because the fake query recognises only
    // handles that its own open gives out.
    ASSERT_EQ(ERROR_SUCCESS,
              ardstart::GetRegistryReader().pfnOpenKey(HKEY_LOCAL_MACHINE, kNotes, 0, KEY_READ, &hKey));
    EXPECT_EQ(L"C:\\Notes", Str(ardstart::QueryRegistryString(hKey, L"Path")));
    const int nQueries = seams.queries;
    EXPECT_TRUE(ardstart::QueryRegistryString(nullptr, L"Path").IsEmpty());
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, L"").IsEmpty());
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, nullptr).IsEmpty());
    // An unchanged count shows that the three calls above returned before reaching the reader. The
    // next query does reach it, so it has to come after this check.
    EXPECT_EQ(nQueries, seams.queries);
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, L"Other").IsEmpty());
}

// The system's reader on the real registry: a key of our own under HKCU.
TEST(NotesDirectory, ReadsTheSystemRegistry)
{
    const wchar_t kKey[] = L"Software\\Ardmoor Tests\\Starter";
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
    // A letter beyond ASCII shows that the text survives the trip through the wide registry
    // functions.
    const std::wstring value = L"C:\\L\x00F6tus\\Notes";
    ::RegSetValueExW(hKey, L"Path", 0, REG_SZ, (const BYTE*)value.c_str(),
                     (DWORD)((value.size() + 1) * sizeof(wchar_t)));
    // One character over the limit, so the limit is also checked against the system's own query
    // function.
    const std::wstring tooLong = PathOfLength(130);
    ::RegSetValueExW(hKey, L"Long", 0, REG_SZ, (const BYTE*)tooLong.c_str(),
                     (DWORD)((tooLong.size() + 1) * sizeof(wchar_t)));
    // A value of another type must give an empty string, not its bytes read as text.
    const DWORD dw = 7;
    ::RegSetValueExW(hKey, L"Number", 0, REG_DWORD, (const BYTE*)&dw, sizeof(dw));

    EXPECT_EQ(value, Str(ardstart::QueryRegistryString(hKey, L"Path")));
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, L"Long").IsEmpty());
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, L"Number").IsEmpty());
    EXPECT_TRUE(ardstart::QueryRegistryString(hKey, L"Missing").IsEmpty());
    ::RegCloseKey(hKey);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
}

}  // namespace

}  // namespace notes_directory_test_unit
