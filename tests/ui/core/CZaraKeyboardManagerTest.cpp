/*
 * Checks how the keyboard manager carries accelerator tables between frames, document templates
 * and the registry, and how it answers shortcut questions from the table a frame holds. A test
 * plants raw bytes or saves a table under a scratch registry key, loads it back and compares the
 * entries; where flags are compared, the end mark 0x80 is masked off. The fixture supplies the
 * key, the manager and a frame, and destroys whatever table the frame holds at the end. The
 * hidden-command query, the key-state function and the layout import are shared by the whole
 * process, so the tests that replace them put the old ones back.
 */
#include "CZaraKeyboardManager.h"
#include "CZaraKeyHelper.h"
#include "RegistryScratchKey.h"
#include "ImportSlots.h"
#include "ScopedRestore.h"

#include <CDocument.h>
#include <CFrameWnd.h>
#include <CMultiDocTemplate.h>
#include <CView.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Asks for the count first, with a null buffer, and then copies. A null or destroyed handle counts
// zero entries and gives an empty vector, so a failed load can be passed in as it is. The flags
// come back as the system holds them, with 0x80 possibly set on the last entry.
std::vector<ACCEL> EntriesOf(HACCEL hAccel)
{
    int n = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    std::vector<ACCEL> entries(n > 0 ? n : 0);
    if (n > 0)
        ::CopyAcceleratorTableW(hAccel, entries.data(), n);
    return entries;
}

// Takes the vector by value because CreateAcceleratorTableW wants a pointer to non-const entries.
// The caller owns the handle: it either destroys it or leaves it in a frame for TearDown.
HACCEL MakeTable(std::vector<ACCEL> entries)
{
    return ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
}

// The members are destroyed in reverse order, so the frame and the manager are gone before the
// scratch key they were stored under.
class KeyboardManagerTest : public ::testing::Test {
protected:
    // Runs also after a failed ASSERT, so a test may leave its last table in m_frame. Tables held
    // only in a local handle must be destroyed by the test itself.
    void TearDown() override
    {
        // The list a test hands in is a local of that test, so no later load may consult it.
        CZaraKeyboardManager::SetForbiddenCommands(nullptr);
        CZaraKeyboardManager::CleanUp();
        if (m_frame.m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
        // The handle is dead from here on; the frame must not carry it into its destructor.
        m_frame.m_hAccelTable = nullptr;
    }
    // The trailing backslash matters: the manager puts the name of the table's key, such as
    // DIZKeyboard-129, below this path.
    CString Path() const { return m_key.Path() + L"\\"; }

    RegistryScratchKey m_key;
    CZaraKeyboardManager m_manager;
    CFrameWnd m_frame;
};

// A saved table is the value "Accelerators" in a key named after the id passed in. The raw bytes
// are checked before the table is loaded, so an error made alike in saving and loading would still
// show.
TEST_F(KeyboardManagerTest, TablesAreStoredAsSixByteRecords)
{
    HACCEL hAccel = MakeTable({{FVIRTKEY | FCONTROL, 'S', 0xE103},
                               {FVIRTKEY | FSHIFT | FALT, VK_F5, 0x8001},
                               {0, 'q', 0x1234}});
    ASSERT_TRUE(m_manager.SaveAccelTable(Path(), 129, hAccel));
    ::DestroyAcceleratorTable(hAccel);

    Bytes bytes;
    DWORD dwType = 0;
    ASSERT_TRUE(m_key.GetRaw(L"Accelerators", bytes, &dwType, L"DIZKeyboard-129"));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // Records keep their order; the system may mark the last one.
    ASSERT_EQ(18u, bytes.size());
    // Byte 12 is the flags byte of the third record, after two records of 6 bytes.
    bytes[12] &= 0x7F;
    // A record is the flags, a zero byte, then key and command with the low byte first. Ctrl+S is
    // 0x01 | 0x08 = 0x09, and its command 0xE103 is stored as 03 E1; Shift+Alt+F5 has the flags
    // 0x01 | 0x04 | 0x10 = 0x15.
    EXPECT_EQ((Bytes{0x09, 0, 'S', 0, 0x03, 0xE1, 0x15, 0, VK_F5, 0, 0x01, 0x80, 0x00, 0, 'q', 0, 0x34, 0x12}), bytes);

    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(m_manager.LoadAccelTable(Path(), 129, hLoaded));
    std::vector<ACCEL> entries = EntriesOf(hLoaded);
    ::DestroyAcceleratorTable(hLoaded);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(0x8001, entries[1].cmd);
    EXPECT_EQ(VK_F5, entries[1].key);
    EXPECT_EQ(FVIRTKEY | FSHIFT | FALT, entries[1].fVirt & 0x7F);

    // Without a table the save fails before it creates the key, so no empty DIZKeyboard-130 is
    // left behind.
    EXPECT_FALSE(m_manager.SaveAccelTable(Path(), 130, nullptr));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(L"DIZKeyboard-130")));
}

TEST_F(KeyboardManagerTest, LoadingGivesForbiddenCommandsCommandZero)
{
    // Three records written by hand: Ctrl+S for 0x10, F2 for 0x20 and F3 for 0x30. The flags of
    // the last are 0x81, that is FVIRTKEY with the end mark stored along with it.
    Bytes bytes = {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, VK_F2, 0, 0x20, 0, 0x81, 0, VK_F3, 0, 0x30, 0};
    m_key.SetRaw(L"Accelerators", REG_BINARY, bytes, L"DIZKeyboard-0");
    CList<UINT, UINT> forbidden;
    forbidden.AddTail(0x20);
    CZaraKeyboardManager::SetForbiddenCommands(&forbidden);

    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(m_manager.LoadAccelTable(Path(), 0, hLoaded));
    std::vector<ACCEL> entries = EntriesOf(hLoaded);
    ::DestroyAcceleratorTable(hLoaded);
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(0x10, entries[0].cmd);
    EXPECT_EQ(0, entries[1].cmd);  // forbidden, but the key stays taken
    EXPECT_EQ(VK_F2, entries[1].key);
    EXPECT_EQ(0x30, entries[2].cmd);
}

namespace {

// Hides the commands at and above g_nHiddenFrom, in the frame it expects.
UINT g_nHiddenFrom = 0;
// A global because the query is a plain function pointer and cannot carry a frame or a threshold
// of its own.
CFrameWnd* g_pHidingFrame = nullptr;
// With a threshold of 0x20, commands 0x20 and 0x30 are hidden and 0x10 stays. A load for a null
// frame hides nothing, since the pointers differ.
BOOL HidesCommandsFrom(CFrameWnd* pFrame, UINT uiCmd)
{
    return pFrame == g_pHidingFrame && uiCmd >= g_nHiddenFrom;
}

}  // namespace

// Keys of commands the frame hides are left out of a loaded table, the
// others keep their order; a table left without keys holds none.
TEST_F(KeyboardManagerTest, LoadingLeavesOutTheKeysOfCommandsTheFrameHides)
{
    // Ctrl+S 0x10, F2 0x20, F3 0x30.
    const Bytes stored = {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, VK_F2, 0, 0x20, 0, 0x01, 0, VK_F3, 0, 0x30, 0};
    const auto pfnOld = CZaraKeyboardManager::SetHiddenCommandQuery(&HidesCommandsFrom);
    // Restores the query even when an ASSERT in the loop returns early.
    const ScopedRestore restoreQuery([pfnOld] { CZaraKeyboardManager::SetHiddenCommandQuery(pfnOld); });
    g_pHidingFrame = &m_frame;
    using Keys = std::vector<std::pair<WORD, WORD>>;
    const struct {
        const char* name;
        UINT nHiddenFrom;
        CFrameWnd* pFrame;
        Keys keys;
    } cases[] = {
        {"nothing hidden", 0x100, &m_frame, {{'S', 0x10}, {VK_F2, 0x20}, {VK_F3, 0x30}}},
        {"the last two hidden", 0x20, &m_frame, {{'S', 0x10}}},
        {"hidden in another frame", 0x20, nullptr, {{'S', 0x10}, {VK_F2, 0x20}, {VK_F3, 0x30}}},
        {"all hidden", 0x10, &m_frame, {}},
    };
    // The stored value stays the same for all cases; only the threshold and the frame passed to
    // the load change.
    m_key.SetRaw(L"Accelerators", REG_BINARY, stored, L"DIZKeyboard-0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_nHiddenFrom = c.nHiddenFrom;
        HACCEL hLoaded = nullptr;
        ASSERT_TRUE(m_manager.LoadAccelTable(Path(), 0, hLoaded, c.pFrame));
        // A null buffer asks for the number of keys, and the second call fills exactly that many.
        // When all commands are hidden, the load still succeeds and gives a table, but the count
        // here is 0.
        const int nKeys = CZaraKeyboardManager::CopyTableKeys(hLoaded, nullptr, 0);
        std::vector<ACCEL> entries(nKeys);
        CZaraKeyboardManager::CopyTableKeys(hLoaded, entries.data(), nKeys);
        ::DestroyAcceleratorTable(hLoaded);
        Keys keys;
        for (const ACCEL& accel : entries)
            keys.emplace_back(accel.key, accel.cmd);
        // Pairs of key and command are compared in order; the flags are left out.
        EXPECT_EQ(c.keys, keys);
    }
}

// Every whole record loads as stored; bytes short of a record are lost;
// a value without a whole record loads nothing.
TEST_F(KeyboardManagerTest, StoredTablesLoadEveryWholeRecord)
{
    using Entry = std::vector<int>;  // flags (without the end mark), key, command
    // Flag bits and key codes are not checked on loading: 0x41 keeps its unknown bit, and key
    // 0x1234 loads although virtual keys end below 0x100. The record cut short has 20 bytes, which
    // makes three records of 6 and two bytes dropped.
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<Entry> entries;
    } cases[] = {
        {"two records", {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, VK_F2, 0, 0x20, 0}, {{0x09, 'S', 0x10}, {0x01, VK_F2, 0x20}}},
        {"unknown flags", {0x09, 0, 'S', 0, 0x10, 0, 0x41, 0, VK_F2, 0, 0x20, 0}, {{0x09, 'S', 0x10}, {0x41, VK_F2, 0x20}}},
        {"no key", {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, 0, 0, 0x20, 0}, {{0x09, 'S', 0x10}, {0x01, 0, 0x20}}},
        {"a virtual key beyond the key codes",
         {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, 0x34, 0x12, 0x20, 0},
         {{0x09, 'S', 0x10}, {0x01, 0x1234, 0x20}}},
        {"a record cut short at the end",
         {0x09, 0, 'S', 0, 0x10, 0, 0x01, 0, VK_F2, 0, 0x20, 0, 0x01, 0, VK_F3, 0, 0x30, 0, 0xAA, 0xBB},
         {{0x09, 'S', 0x10}, {0x01, VK_F2, 0x20}, {0x01, VK_F3, 0x30}}},
        {"less than one record", {1, 2, 3, 4}, {}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_key.SetRaw(L"Accelerators", REG_BINARY, c.bytes, L"DIZKeyboard-7");
        HACCEL hLoaded = nullptr;
        // The load reports success exactly when at least one whole record was stored. Comparing
        // with FALSE turns the BOOL into a bool that can be matched with the left side.
        EXPECT_EQ(!c.entries.empty(), m_manager.LoadAccelTable(Path(), 7, hLoaded) != FALSE);
        std::vector<Entry> entries;
        // After a failed load hLoaded is still null, which yields no entries.
        for (const ACCEL& accel : EntriesOf(hLoaded))
            entries.push_back({accel.fVirt & 0x7F, accel.key, accel.cmd});
        if (hLoaded != nullptr)
            ::DestroyAcceleratorTable(hLoaded);
        EXPECT_EQ(c.entries, entries);
    }
    // Nothing was stored under id 2, so the key itself is absent, unlike the cases above where the
    // value was there but too short.
    HACCEL hLoaded = nullptr;
    EXPECT_FALSE(m_manager.LoadAccelTable(Path(), 2, hLoaded));

    // LoadState leaves the frame's table alone.
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY | FCONTROL, 'O', 0xE101}});
    const HACCEL hBefore = m_frame.m_hAccelTable;
    m_key.SetRaw(L"Accelerators", REG_BINARY, {1, 2, 3, 4}, L"DIZKeyboard-0");
    // LoadState succeeds although the four stored bytes hold no record; it reports no failure for
    // a table it could not load. The same handle afterwards shows that the frame's table was
    // neither replaced nor copied.
    ASSERT_TRUE(m_manager.LoadState(Path(), &m_frame));
    EXPECT_EQ(hBefore, m_frame.m_hAccelTable);
}

// Gives a key of the current user the access an SDDL string grants, until
// the scope ends, when everyone gets full access again.
class ScopedKeyAccess {
public:
    ScopedKeyAccess(const CString& strPath, LPCWSTR lpszSddl) : m_strPath(strPath) { Set(lpszSddl); }
    // Everyone (WD) gets full key access (KA). Reopening the key works even while its DACL grants
    // reading only, because the owner of an object may always read and change its DACL.
    ~ScopedKeyAccess() { Set(L"D:(A;;KA;;;WD)"); }
    // A copy would have a destructor of its own and would lift the restriction while the first
    // object is still in scope.
    ScopedKeyAccess(const ScopedKeyAccess&) = delete;
    ScopedKeyAccess& operator=(const ScopedKeyAccess&) = delete;
    // A constructor cannot return an error, so a test must assert this first; otherwise a load
    // might succeed merely because the access was never changed.
    bool IsSet() const { return m_bSet; }

private:
    // The result starts as false, so a descriptor that does not parse or a key that does not open
    // leaves IsSet() false.
    void Set(LPCWSTR lpszSddl)
    {
        m_bSet = false;
        PSECURITY_DESCRIPTOR pSD = nullptr;
        // The conversion allocates the descriptor, and it has to be released with LocalFree once
        // the key has taken it over.
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(lpszSddl, SDDL_REVISION_1, &pSD, nullptr))
            return;
        HKEY hKey = nullptr;
        // Opening with just these two rights suffices to set a DACL and asks for nothing that the
        // read-only DACL would refuse.
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, m_strPath, 0, READ_CONTROL | WRITE_DAC, &hKey) == ERROR_SUCCESS) {
            m_bSet = ::RegSetKeySecurity(hKey, DACL_SECURITY_INFORMATION, pSD) == ERROR_SUCCESS;
            ::RegCloseKey(hKey);
        }
        ::LocalFree(pSD);
    }
    CString m_strPath;
    bool m_bSet = false;
};

// The table's key is opened for writing: one the user may only read loads
// nothing.
TEST_F(KeyboardManagerTest, LoadingNeedsATableKeyTheUserMayWrite)
{
    // The same key is loaded once with normal access, so the later failure can only come from the
    // changed rights and not from the bytes.
    m_key.SetRaw(L"Accelerators", REG_BINARY, {0x09, 0, 'S', 0, 0x10, 0}, L"DIZKeyboard-7");
    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(m_manager.LoadAccelTable(Path(), 7, hLoaded));
    ::DestroyAcceleratorTable(hLoaded);

    hLoaded = nullptr;
    {
        // The P protects the DACL from inherited entries, which could otherwise still grant
        // writing; the single entry gives everyone key read (KR).
        ScopedKeyAccess readOnly(m_key.Sub(L"DIZKeyboard-7"), L"D:P(A;;KR;;;WD)");
        ASSERT_TRUE(readOnly.IsSet());
        EXPECT_FALSE(m_manager.LoadAccelTable(Path(), 7, hLoaded));
    }
    // A refused load leaves the caller's handle as it was, here null.
    EXPECT_EQ(nullptr, hLoaded);
    if (hLoaded != nullptr)
        ::DestroyAcceleratorTable(hLoaded);
}

// Questions are answered from the table of the frame passed in. Command 200 has two keys, and 300
// has a character accelerator without FVIRTKEY.
TEST_F(KeyboardManagerTest, ShortcutTextsAndHandledKeysComeFromTheFramesTable)
{
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY | FCONTROL, 'S', 100},
                                       {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 200},
                                       {FVIRTKEY | FCONTROL, 'P', 200},
                                       {FCONTROL, 27, 300}});
    // Starts with text so that a call that forgets to write the string would show.
    CString str(L"stale");
    ACCEL accel = {};
    ASSERT_TRUE(CZaraKeyboardManager::GetKeysText(200, str, &m_frame, TRUE, &accel));
    // The first of the command's two accelerators.
    EXPECT_EQ(VK_F5, accel.key);
    ACCEL f5 = {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, 200};
    CString strExpected;
    // The expected text comes from the key helper, since key names depend on the keyboard layout
    // and the language.
    CZaraKeyHelper(&f5).Format(strExpected);
    EXPECT_STREQ(strExpected.GetString(), str.GetString());
    EXPECT_TRUE(CZaraKeyboardManager::GetKeysText(300, str, &m_frame));
    // Character 27 has no name in the text, so only the Ctrl part and its plus sign remain.
    EXPECT_STREQ((zara::GetKeyDisplayName(VK_CONTROL) + L"+").GetString(), str.GetString());
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(999, str, &m_frame));
    // A command without a key empties the string instead of leaving the text of the previous
    // query.
    EXPECT_TRUE(str.IsEmpty());
    // Command 100 does have a key in m_frame's table, but without a frame there is no table to
    // look in.
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(100, str, nullptr));

    // The modifiers must match exactly: Ctrl+S is handled, while Ctrl+Shift+S and S alone are not.
    EXPECT_TRUE(CZaraKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, &m_frame, FALSE));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL | FSHIFT, &m_frame, FALSE));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled('S', FVIRTKEY, &m_frame, FALSE));

    // A changed table is seen at once; the copy of the replaced one is
    // forgotten, since the system may hand its handle out again.
    HACCEL hReplaced = m_frame.m_hAccelTable;
    ACCEL changed[] = {{FVIRTKEY | FALT, 'S', 100}};
    ASSERT_TRUE(m_manager.UpdateAcceleratorTable(nullptr, changed, 1, &m_frame));
    CFrameWnd staleFrame;
    // A frame with the old handle stands for a new table that got the same handle value. An answer
    // for command 200 here could only come from a leftover copy.
    staleFrame.m_hAccelTable = hReplaced;
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(200, str, &staleFrame, TRUE));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, &staleFrame, FALSE));
    // The handle is no longer valid, so the frame gives it up before it is destroyed.
    staleFrame.m_hAccelTable = nullptr;
    ACCEL got = {};
    ASSERT_TRUE(CZaraKeyboardManager::GetKeysText(100, str, &m_frame, TRUE, &got));
    EXPECT_EQ(FVIRTKEY | FALT, got.fVirt & 0x7F);
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(200, str, &m_frame));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled('S', FVIRTKEY | FCONTROL, &m_frame, FALSE));
}

// Installing passes the ownership of the new table to the frame's side: the test destroys neither
// handle itself, and TearDown destroys the one in place.
TEST_F(KeyboardManagerTest, InstallingATableReplacesAndDestroysTheOldOne)
{
    HACCEL hOld = MakeTable({{FVIRTKEY, VK_F1, 1}});
    m_frame.m_hAccelTable = hOld;
    HACCEL hNew = MakeTable({{FVIRTKEY, VK_F2, 2}});
    ASSERT_TRUE(m_manager.SetAccelTable(nullptr, hNew, &m_frame));
    EXPECT_EQ(hNew, m_frame.m_hAccelTable);
    // A destroyed handle copies no entries, which is how the test can tell that the old table is
    // gone.
    EXPECT_EQ(0, ::CopyAcceleratorTableW(hOld, nullptr, 0));
    // Installing the table already in place keeps it.
    ASSERT_TRUE(m_manager.SetAccelTable(nullptr, hNew, &m_frame));
    // Still one entry: had the manager destroyed the old table without comparing the handles, it
    // would have destroyed the one it was installing.
    EXPECT_EQ(1, ::CopyAcceleratorTableW(hNew, nullptr, 0));

    // An update without keys is refused and changes nothing; ClearAcceleratorTable is the call
    // that empties a table.
    EXPECT_FALSE(m_manager.UpdateAcceleratorTable(nullptr, nullptr, 0, &m_frame));
    EXPECT_EQ(hNew, m_frame.m_hAccelTable);
}

// The table of the frame passed to SaveState goes under id 0. Its two entries make 2 * 6 = 12
// bytes.
TEST_F(KeyboardManagerTest, FrameTableRoundTripsThroughTheState)
{
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY | FCONTROL, 'N', 0xE100}, {FVIRTKEY, VK_F1, 0xE146}});
    ASSERT_TRUE(m_manager.SaveState(Path(), &m_frame));
    Bytes bytes;
    ASSERT_TRUE(m_key.GetRaw(L"Accelerators", bytes, nullptr, L"DIZKeyboard-0"));
    EXPECT_EQ(12u, bytes.size());

    ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
    // A different table is put in place before the load, so finding the two old commands proves
    // that it was replaced.
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY, VK_F9, 9}});
    ASSERT_TRUE(m_manager.LoadState(Path(), &m_frame));
    std::vector<ACCEL> entries = EntriesOf(m_frame.m_hAccelTable);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(0xE100, entries[0].cmd);
    EXPECT_EQ(0xE146, entries[1].cmd);
}

// The system cannot create a table of zero entries, so an empty one holds a single record with key
// 0 and command 0. The queries must treat that record as no key at all.
TEST_F(KeyboardManagerTest, AnEmptiedTableStaysInPlaceHoldsNoKeyAndIsStoredAsSuch)
{
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY | FCONTROL, 'N', 0xE100}});
    ASSERT_TRUE(m_manager.ClearAcceleratorTable(nullptr, &m_frame));
    ASSERT_NE(nullptr, m_frame.m_hAccelTable);
    EXPECT_EQ(0, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, nullptr, 0));
    CString str;
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(0xE100, str, &m_frame));
    // Command 0 and key 0 are what the placeholder record contains, so these two queries would
    // find it if it counted as a real entry.
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(0, str, &m_frame));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled('N', FVIRTKEY | FCONTROL, &m_frame));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled(0, FVIRTKEY, &m_frame));

    // Stored as one record that no key matches, read back over another table.
    ASSERT_TRUE(m_manager.SaveState(Path(), &m_frame));
    Bytes bytes;
    ASSERT_TRUE(m_key.GetRaw(L"Accelerators", bytes, nullptr, L"DIZKeyboard-0"));
    ASSERT_EQ(6u, bytes.size());
    bytes[0] &= 0x7F;
    // Only FVIRTKEY is left in the flags once the end mark is masked off; key and command are
    // zero.
    EXPECT_EQ((Bytes{FVIRTKEY, 0, 0, 0, 0, 0}), bytes);
    ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY, VK_F9, 9}});
    ASSERT_TRUE(m_manager.LoadState(Path(), &m_frame));
    ASSERT_NE(nullptr, m_frame.m_hAccelTable);
    // The placeholder has replaced the F9 table, so an emptied table survives a restart instead of
    // being taken for a missing one.
    EXPECT_EQ(0, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, nullptr, 0));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyHandled(VK_F9, FVIRTKEY, &m_frame));

    // Beside real keys, that record loads too and stands for no key.
    m_key.SetRaw(L"Accelerators", REG_BINARY, Bytes{FVIRTKEY, 0, 0, 0, 0, 0, 0x09, 0, 'S', 0, 0x10, 0},
                 L"DIZKeyboard-0");
    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(m_manager.LoadAccelTable(Path(), 0, hLoaded));
    ACCEL loadedKeys[2] = {};
    // Two records are loaded and there is room for two, yet only Ctrl+S is copied, and it lands in
    // the first slot.
    EXPECT_EQ(1, CZaraKeyboardManager::CopyTableKeys(hLoaded, loadedKeys, 2));
    EXPECT_EQ('S', loadedKeys[0].key);
    EXPECT_EQ(0x10, loadedKeys[0].cmd);
    ::DestroyAcceleratorTable(hLoaded);

    // Keys given again replace the empty table; the buffer takes no more than it holds.
    ACCEL keys[] = {{FVIRTKEY, VK_F2, 2}, {FVIRTKEY, VK_F3, 3}};
    ASSERT_TRUE(m_manager.UpdateAcceleratorTable(nullptr, keys, 2, &m_frame));
    ACCEL copied[2] = {};
    // With a buffer the result is the number copied, not the number there is: 1 of 2 here, with
    // the second slot left untouched.
    EXPECT_EQ(1, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, copied, 1));
    EXPECT_EQ(VK_F2, copied[0].key);
    EXPECT_EQ(0, copied[1].key);
    EXPECT_EQ(2, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, copied, 2));
    EXPECT_EQ(VK_F3, copied[1].key);
}

bool g_bAltDown = false;

// The high bit of the result means that the key is down. Keys other than Alt are reported as up,
// so the real keyboard has no influence.
SHORT WINAPI FakeAsyncKeyState(int vKey)
{
    return vKey == VK_MENU && g_bAltDown ? static_cast<SHORT>(0x8000) : 0;
}

TEST(KeyboardKeys, PrintableKeysAndUpperCase)
{
    EXPECT_TRUE(CZaraKeyboardManager::IsKeyPrintable('A'));
    EXPECT_TRUE(CZaraKeyboardManager::IsKeyPrintable(VK_SPACE));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyPrintable(VK_F5));
    EXPECT_FALSE(CZaraKeyboardManager::IsKeyPrintable(VK_LEFT));

    struct Case {
        UINT key;
        bool alt;
        UINT expected;
    };
    const Case cases[] = {
        {'Q', false, 'Q'},
        {'z', false, 'Z'},
        {'z', true, 'z'},             // with Alt, unchanged
        {'1', false, '1'},
    };
    // The fake stays in place until the last line of the test. The loop uses only EXPECT, which
    // does not return early, so that line is reached.
    auto pfnOld = CZaraKeyboardManager::SetAsyncKeyStateFn(FakeAsyncKeyState);
    for (const Case& c : cases) {
        g_bAltDown = c.alt;
        EXPECT_EQ(c.expected, CZaraKeyboardManager::TranslateCharToUpper(c.key)) << std::hex << c.key;
    }
    CZaraKeyboardManager::SetAsyncKeyStateFn(pfnOld);
}

namespace keyboard_manager_test {

// What the layout gives for a keypad key, in place of the system's.
int g_nLayoutResult = 0;
wchar_t g_chLayout = 0;

// Writes the character even when the result is 0, as in the first keypad case, whose character is
// also 0. A result of -1 is how ToUnicodeEx reports a dead key.
int WINAPI FakeToUnicodeEx(UINT, UINT, const BYTE*, LPWSTR pwszBuff, int cchBuff, UINT, HKL)
{
    if (cchBuff > 0)
        pwszBuff[0] = g_chLayout;
    return g_nLayoutResult;
}

}  // namespace keyboard_manager_test

// A keypad key is what the layout gives, upper-cased; nothing when it gives nothing.
TEST(KeyboardKeys, KeypadKeysAreWhatTheLayoutGives)
{
    const test_imports::ScopedImportRoute route("user32.dll", "ToUnicodeEx",
                                                reinterpret_cast<void*>(&keyboard_manager_test::FakeToUnicodeEx));
    // If the import were not redirected, the keyboard layout of the machine would decide the
    // results.
    ASSERT_TRUE(route.IsRouted());
    auto pfnOld = CZaraKeyboardManager::SetAsyncKeyStateFn(FakeAsyncKeyState);
    const ScopedRestore restoreAlt([pfnOld] { CZaraKeyboardManager::SetAsyncKeyStateFn(pfnOld); });
    // Alt must be up, because with Alt down TranslateCharToUpper leaves characters as they are.
    const ScopedValue<bool> altUp(g_bAltDown, false);
    const struct {
        UINT key;
        int nResult;
        wchar_t ch;
        UINT expected;
    } cases[] = {
        {VK_NUMPAD3, 0, 0, 0},           // no character: none
        {VK_NUMPAD7, 1, L'7', '7'},
        {VK_NUMPAD1, 1, L'\x00e9', 0xC9},  // upper-cased
        {VK_NUMPAD9, -1, L'^', '^'},     // a dead key: its character
    };
    for (const auto& c : cases) {
        const ScopedValue<int> result(keyboard_manager_test::g_nLayoutResult, c.nResult);
        const ScopedValue<wchar_t> ch(keyboard_manager_test::g_chLayout, c.ch);
        EXPECT_EQ(c.expected, CZaraKeyboardManager::TranslateCharToUpper(c.key)) << std::hex << c.key;
    }
}

// CView leaves OnDraw pure virtual, so a view needs this much to be created.
class CKeyTestView : public CView {
public:
    void OnDraw(CDC*) override {}
};

TEST_F(KeyboardManagerTest, TemplateTablesFollowTheirFramesAndPersistUnderTheResourceId)
{
    // The template has no runtime classes and cannot build documents itself, so the test puts
    // frame, view and document together by hand. SaveState and LoadState get only m_frame and
    // reach the template through the application.
    CWinApp app(L"UiCoreKeys");
    CMultiDocTemplate* pTemplate = new CMultiDocTemplate(131, nullptr, nullptr, nullptr);
    app.AddDocTemplate(pTemplate);
    HACCEL hShared = MakeTable({{FVIRTKEY | FCONTROL, 'W', 0xE102}});
    pTemplate->m_hAccelTable = hShared;

    // A document whose view sits in a frame that shares the template's table.
    CFrameWnd* pChildFrame = new CFrameWnd;
    ASSERT_TRUE(pChildFrame->Create(nullptr, L"child"));
    pChildFrame->m_hAccelTable = hShared;
    CKeyTestView* pView = new CKeyTestView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), pChildFrame, AFX_IDW_PANE_FIRST));
    CDocument doc;
    doc.m_bAutoDelete = FALSE;  // on the stack: losing its last view must not delete it
    pTemplate->AddDocument(&doc);
    doc.AddView(pView);

    m_frame.m_hAccelTable = MakeTable({{FVIRTKEY, VK_F1, 1}});
    ASSERT_TRUE(m_manager.SaveState(Path(), &m_frame));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"DIZKeyboard-131")));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"DIZKeyboard-0")));

    ACCEL changed[] = {{FVIRTKEY | FALT, VK_F4, 0xE102}};
    // No frame is passed, yet the child frame must follow: it shared the old handle, which is
    // destroyed here, and would otherwise be left with a dead one.
    ASSERT_TRUE(m_manager.UpdateAcceleratorTable(pTemplate, changed, 1));
    EXPECT_EQ(pTemplate->m_hAccelTable, pChildFrame->m_hAccelTable);
    EXPECT_EQ(0, ::CopyAcceleratorTableW(hShared, nullptr, 0));
    EXPECT_EQ(VK_F4, EntriesOf(pTemplate->m_hAccelTable).at(0).key);

    // Loading brings back the saved table, for the template and its frame.
    ASSERT_TRUE(m_manager.LoadState(Path(), &m_frame));
    std::vector<ACCEL> entries = EntriesOf(pTemplate->m_hAccelTable);
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ('W', entries[0].key);
    EXPECT_EQ(pTemplate->m_hAccelTable, pChildFrame->m_hAccelTable);

    // The view is detached while the document still exists. The child frame then drops the table,
    // which is the template's, before its window and the view inside it are destroyed.
    doc.RemoveView(pView);
    pTemplate->RemoveDocument(&doc);
    pChildFrame->m_hAccelTable = nullptr;
    pChildFrame->DestroyWindow();
}

// The constructor sets the global pointer and the destructor clears it, so the pointer is valid
// only while the manager lives.
TEST(KeyboardKeys, ManagerPublishesItself)
{
    {
        CZaraKeyboardManager manager;
        EXPECT_EQ(&manager, g_pKeyboardManager);
    }
    EXPECT_EQ(nullptr, g_pKeyboardManager);
}

}  // namespace
