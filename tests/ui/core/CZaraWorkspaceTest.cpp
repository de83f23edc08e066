// The workspace loads and saves the UI state in its fixed order under a
// test key of its own, which each test removes.

#include <afxext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <string>
#include <vector>

#include "CZaraMouseManager.h"
#include "CZaraWinApp.h"
#include "CZaraWorkspace.h"
#include "RegistryScratchKey.h"

namespace {

using Log = std::vector<std::string>;
// Services and workspace write to the same log, which is what lets a test compare the order of
// calls across both. Null outside the fixture, where Note does nothing.
Log* g_pLog = nullptr;

void Note(const std::string& s)
{
    if (g_pLog != nullptr)
        g_pLog->push_back(s);
}

// Services of a program with bars, docking and both optional managers,
// which note what they are asked to do.
class RecordingServices : public CZaraWorkspaceServices {
public:
    CFrameWnd* pFrame = nullptr;
    int nInputMode = 0;
    BOOL bToolbarUpdated = FALSE;
    BOOL bDockImageRefused = FALSE;
    // Set through SetDockLoading and read in LoadToolbarStates, whose log entry differs while it
    // is on.
    BOOL bDockLoading = FALSE;
    // The data version the bars' readers see while they load.
    int nVersionSeen = -2;

    // Runs in the middle of LoadState, so the version noted here is the stored one the readers
    // work with, before the load puts the current version in its place.
    void LoadToolbarParameters(LPCTSTR) override
    {
        Note("LoadToolbarParameters");
        if (CZaraWorkspace* pWorkspace = GetWorkspace())
            nVersionSeen = pWorkspace->GetDataVersion();
    }
    void SaveToolbarParameters(LPCTSTR) override { Note("SaveToolbarParameters"); }
    void SetCommandImageRecording(BOOL bOn) override { Note(bOn ? "CommandImages on" : "CommandImages off"); }
    BOOL LoadToolbarStates(LPCTSTR, CFrameWnd*) override
    {
        Note(bDockLoading ? "LoadToolbarStates while docking holds" : "LoadToolbarStates");
        return bToolbarUpdated;
    }
    void SaveToolbarStates(LPCTSTR, CFrameWnd*) override { Note("SaveToolbarStates"); }
    void ResetToolbarImages() override { Note("ResetToolbarImages"); }
    void SaveUserImages() override { Note("SaveUserImages"); }
    // Returns the previous value, so that the caller can put it back when it is done.
    BOOL SetDockLoading(BOOL bLoading) override
    {
        BOOL bOld = bDockLoading;
        bDockLoading = bLoading;
        return bOld;
    }
    CFrameWnd* GetFrame(CZaraFrameImpl*) override { return pFrame; }
    void CreateDefaultMenuBar(CZaraFrameImpl*) override { Note("CreateDefaultMenuBar"); }
    int GetInputMode(CZaraFrameImpl*) override { return nInputMode; }
    // The mode is part of the entry, so a log comparison such as "SetInputMode 7" checks the value
    // as well as the order.
    void SetInputMode(CZaraFrameImpl*, int nMode) override { Note("SetInputMode " + std::to_string(nMode)); }
    void LoadBarsOfIdRange(CZaraFrameImpl*) override { Note("LoadBarsOfIdRange"); }
    void SaveBarsOfIdRange(CZaraFrameImpl*, BOOL) override { Note("SaveBarsOfIdRange"); }
    void LoadTearOffBars(CZaraFrameImpl*) override { Note("LoadTearOffBars"); }
    void SaveTearOffBars(CZaraFrameImpl*, BOOL) override { Note("SaveTearOffBars"); }
    // FALSE stands for a frame that refuses the stored docking image; LoadState has to pass that
    // on as its own result.
    BOOL LoadDockState(CZaraFrameImpl*, LPCTSTR) override
    {
        Note("LoadDockState");
        return !bDockImageRefused;
    }
    void SetDockState(CZaraFrameImpl*, CDockState&) override { Note("SetDockState"); }
    void SaveDockState(CZaraFrameImpl*, LPCTSTR) override { Note("SaveDockState"); }
    void StoreWindowPlacement(CZaraFrameImpl*) override { Note("StoreWindowPlacement"); }
    void RebuildMenuBar(CZaraFrameImpl*) override { Note("RebuildMenuBar"); }
    // With both optional managers present, their load and save calls belong in every full log
    // expected below.
    BOOL HasContextMenuManager() override { return TRUE; }
    void LoadContextMenuState(LPCTSTR) override { Note("LoadContextMenuState"); }
    void SaveContextMenuState(LPCTSTR) override { Note("SaveContextMenuState"); }
    BOOL HasUserToolsManager() override { return TRUE; }
    void LoadUserTools(LPCTSTR) override { Note("LoadUserTools"); }
    void SaveUserTools(LPCTSTR) override { Note("SaveUserTools"); }
};

// Notes the hooks the workspace calls on itself. ReloadWindowPlacement also goes on to the base
// class, so the placement is really applied and not just logged.
class NotingWorkspace : public CZaraWorkspace {
public:
    explicit NotingWorkspace(BOOL bKeepResourceBars = FALSE) : CZaraWorkspace(bKeepResourceBars) {}
    void OnBeforeLoadState() override { Note("OnBeforeLoadState"); }
    void OnAfterLoadState() override { Note("OnAfterLoadState"); }
    void OnBeforeSaveState() override { Note("OnBeforeSaveState"); }
    void OnAfterSaveState() override { Note("OnAfterSaveState"); }
    BOOL ReloadWindowPlacement(CFrameWnd* pFrame) override
    {
        Note("ReloadWindowPlacement");
        return CZaraWorkspace::ReloadWindowPlacement(pFrame);
    }
};

// A marker, not an object: the services above take it without reading through it and hand out
// pFrame instead. It must not be dereferenced.
CZaraFrameImpl* const kImpl = reinterpret_cast<CZaraFrameImpl*>(static_cast<INT_PTR>(0x1000));

class WorkspaceTest : public ::testing::Test {
protected:
    // Declared before the application, so it is destroyed after it: the application is gone by the
    // time the scratch key goes.
    RegistryScratchKey m_key;
    CWinApp m_app{L"UiCoreWorkspace"};
    RecordingServices m_services;
    Log m_log;

    // SetRegistryKey puts "Software\" in front by itself, so these 9 characters are cut from the
    // scratch path first. The services must be in place before a test loads or saves.
    void SetUp() override
    {
        // The application's key is the scratch key: the workspace's base
        // key B is <scratch>\UiCoreWorkspace\<base>.
        m_app.SetRegistryKey(m_key.Path().Mid(static_cast<int>(wcslen(L"Software\\"))));
        // MFC leaves this pointer null when the application is not started through its own
        // WinMain. An empty string stands for a normal start; a placement test later swaps in
        // another command line.
        m_app.m_lpCmdLine = const_cast<LPTSTR>(L"");
        CZaraWorkspace::SetServices(&m_services);
        g_pLog = &m_log;
    }
    void TearDown() override
    {
        // The log is detached first, so that nothing called during the rest of the clean-up is
        // noted. Destroying the frame also deletes the object, so a test that destroys it itself
        // has to reset pFrame.
        g_pLog = nullptr;
        CZaraWorkspace::SetServices(nullptr);
        if (m_services.pFrame != nullptr)
            m_services.pFrame->DestroyWindow();
    }
    // Path relative to the scratch key, e.g. Base(L"Pinned") is UiCoreWorkspace\Test\Pinned. It
    // matches the workspace's keys only after SetRegistryBase(L"Test").
    CString Base(LPCTSTR lpszSub = nullptr) const
    {
        CString s = L"UiCoreWorkspace\\Test";
        if (lpszSub != nullptr)
            s += CString(L"\\") + lpszSub;
        return s;
    }
    CFrameWnd* MakeFrame()
    {
        // Must be on the heap, because a CFrameWnd deletes itself once its window is destroyed.
        // TearDown knows one frame, the last one made.
        CFrameWnd* pFrame = new CFrameWnd;
        EXPECT_TRUE(pFrame->Create(nullptr, L"workspace test"));
        m_services.pFrame = pFrame;
        return pFrame;
    }
    // Anything but a four-byte REG_DWORD gives 0xFFFFFFFF, so a stored value of that size cannot
    // be told from a missing one.
    DWORD ReadDword(LPCTSTR lpszName, LPCTSTR lpszSub)
    {
        std::vector<BYTE> bytes;
        DWORD dwType = 0;
        if (!m_key.GetRaw(lpszName, bytes, &dwType, lpszSub) || dwType != REG_DWORD || bytes.size() != 4)
            return 0xFFFFFFFF;
        return *reinterpret_cast<const DWORD*>(bytes.data());
    }
};

TEST_F(WorkspaceTest, FirstRunLoadsNoDockLayoutAndStampsTheVersion)
{
    NotingWorkspace ws;
    ws.SetRegistryBase(L"Test");
    EXPECT_EQ(-1, ws.GetDataVersion());
    MakeFrame();
    // Without a stored version the docking calls are skipped, yet the load still counts as a
    // success.
    EXPECT_TRUE(ws.LoadState(nullptr, kImpl));
    for (const std::string& s : m_log) {
        EXPECT_NE("LoadDockState", s);
        EXPECT_NE("SetDockState", s);
    }
    // The load sets the current version in memory: major 27 is 0x1B in the high word, the digits 2
    // and 0 of the minor fill the next two nibbles, giving 0x1B0200. The checks below show that it
    // does not reach the registry.
    EXPECT_EQ(0x1B0200, ws.GetDataVersion());
    EXPECT_EQ(0, ws.m_aPinnedFiles.GetSize());
    // Loading writes none of the workspace's own keys.
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Base(L"DIZControlBarVersion"))));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Base(L"Pinned"))));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Base(L"WindowPlacement"))));
}

TEST_F(WorkspaceTest, LoadRunsInItsFixedOrder)
{
    {
        // Saving stamps the version, without which the load below would skip the docking steps.
        // The block ends the writer's life before the workspace under test is made.
        NotingWorkspace writer;
        writer.SetRegistryBase(L"Test");
        ASSERT_TRUE(writer.SaveState());
        // Written after SaveState, so the save cannot replace the 7.
        ASSERT_TRUE(writer.WriteInt(L"InputMode", 7));
    }
    // The writer's save was noted too and would otherwise stand in front of the expected entries.
    m_log.clear();
    // Keeping the resource bars, making a menu bar and reporting updated toolbars together add the
    // entries a plain load lacks: the command image switches, CreateDefaultMenuBar and
    // ResetToolbarImages.
    NotingWorkspace ws(TRUE);
    ws.SetRegistryBase(L"Test");
    ws.m_bMakeMenuBar = TRUE;
    m_services.bToolbarUpdated = TRUE;
    MakeFrame();
    ASSERT_TRUE(ws.LoadState(nullptr, kImpl));
    // The toolbar states must be read while docking is held, and the frame placement comes after
    // the dock state. Recording of command images stays off until the menu bar has been rebuilt.
    const Log expected = {
        "OnBeforeLoadState", "LoadToolbarParameters", "CommandImages off", "CreateDefaultMenuBar",
        "SetInputMode 7", "LoadToolbarStates while docking holds", "LoadBarsOfIdRange", "LoadTearOffBars",
        "LoadDockState", "SetDockState", "ReloadWindowPlacement", "LoadContextMenuState", "LoadUserTools",
        "RebuildMenuBar", "CommandImages on", "ResetToolbarImages", "OnAfterLoadState",
    };
    EXPECT_EQ(expected, m_log);
    // The hold on docking must be lifted again once the load is over.
    EXPECT_FALSE(m_services.bDockLoading);
}

// The frame refusing its stored docking image keeps its layout: the caller
// hears it, and every other part of the state still loads.
TEST_F(WorkspaceTest, ARefusedDockImageIsReportedAndTheRestStillLoads)
{
    struct Row {
        const char* name;
        BOOL bRefused;
        BOOL bExpected;
    };
    const Row rows[] = {
        {"image accepted", FALSE, TRUE},
        {"image refused", TRUE, FALSE},
    };
    {
        NotingWorkspace writer;
        writer.SetRegistryBase(L"Test");
        ASSERT_TRUE(writer.SaveState());
    }
    MakeFrame();
    // One log serves both rows: SetDockState and the later steps follow even after LoadDockState
    // has failed, and only the return value differs.
    const Log expected = {
        "OnBeforeLoadState", "LoadToolbarParameters", "SetInputMode 0", "LoadToolbarStates while docking holds",
        "LoadBarsOfIdRange", "LoadTearOffBars", "LoadDockState", "SetDockState", "ReloadWindowPlacement",
        "LoadContextMenuState", "LoadUserTools", "RebuildMenuBar", "OnAfterLoadState",
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_log.clear();
        m_services.bDockImageRefused = row.bRefused;
        // A new workspace per row, so the version it ends up with comes from this load and not
        // from the previous one.
        NotingWorkspace ws;
        ws.SetRegistryBase(L"Test");
        EXPECT_EQ(row.bExpected, ws.LoadState(nullptr, kImpl));
        EXPECT_EQ(expected, m_log);
        EXPECT_EQ(0x1B0200, ws.GetDataVersion());
    }
}

TEST_F(WorkspaceTest, PlacementBeforeBarsAndWithoutUserBars)
{
    NotingWorkspace ws;
    ws.SetRegistryBase(L"Test");
    // Moves the placement from its usual spot behind the dock state to right after the opening
    // hook. With the second flag off it must run once, not twice.
    ws.m_bPlacementBeforeBars = TRUE;
    ws.m_bPlacementAfterBars = FALSE;
    ws.m_bRestoreUserBars = FALSE;
    MakeFrame();
    ASSERT_TRUE(ws.LoadState(nullptr, kImpl));
    // Guards the two indexed reads that follow.
    ASSERT_GE(m_log.size(), 3u);
    EXPECT_EQ("OnBeforeLoadState", m_log[0]);
    EXPECT_EQ("ReloadWindowPlacement", m_log[1]);
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), std::string("ReloadWindowPlacement")));
    // m_bRestoreUserBars governs the bars of the ID range; the tear-off bars load regardless.
    EXPECT_EQ(0, std::count(m_log.begin(), m_log.end(), std::string("LoadBarsOfIdRange")));
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), std::string("LoadTearOffBars")));
    // No update from resources asked: no image reset.
    EXPECT_EQ(0, std::count(m_log.begin(), m_log.end(), std::string("ResetToolbarImages")));
}

TEST_F(WorkspaceTest, SaveRunsInItsFixedOrderAndStampsTheVersion)
{
    NotingWorkspace ws;
    ws.SetRegistryBase(L"Test");
    // SaveState asks the services for this mode and stores it as InputMode, which is read back as
    // 3 below.
    m_services.nInputMode = 3;
    MakeFrame();
    // Pinning changes the list in memory; the value appears in the registry with the save.
    ws.PinPath(TRUE, L"C:\\Data\\a.nsf", TRUE);
    ASSERT_TRUE(ws.SaveState(nullptr, kImpl));
    const Log expected = {
        "OnBeforeSaveState", "SaveToolbarParameters", "SaveDockState", "SaveToolbarStates", "SaveBarsOfIdRange",
        "SaveTearOffBars", "StoreWindowPlacement", "SaveUserImages", "SaveContextMenuState", "SaveUserTools",
        "OnAfterSaveState",
    };
    EXPECT_EQ(expected, m_log);
    // Major and minor are stored as plain decimal numbers, 27 and 20; the packed form 0x1B0200
    // exists in memory.
    EXPECT_EQ(27u, ReadDword(L"Major", Base(L"DIZControlBarVersion")));
    EXPECT_EQ(20u, ReadDword(L"Minor", Base(L"DIZControlBarVersion")));
    EXPECT_EQ(3u, ReadDword(L"InputMode", Base()));
    std::vector<BYTE> bytes;
    DWORD dwType = 0;
    EXPECT_TRUE(m_key.GetRaw(L"PinnedFiles", bytes, &dwType, Base(L"Pinned")));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    // MFC's own dock state went to the profile section beside it.
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(Base()) + L"\\ControlBars-Summary"));

    // A second workspace reads back what the first wrote.
    NotingWorkspace reader;
    reader.SetRegistryBase(L"Test");
    // Called without a frame, which is enough for the pinned lists.
    ASSERT_TRUE(reader.LoadState());
    ASSERT_EQ(1, reader.m_aPinnedFiles.GetSize());
    EXPECT_STREQ(L"C:\\Data\\a.nsf", reader.m_aPinnedFiles[0].GetString());
}

TEST_F(WorkspaceTest, SavingSwitchedOffWritesNothing)
{
    NotingWorkspace ws;
    ws.SetRegistryBase(L"Test");
    ws.m_bStateSavingOn = FALSE;
    // Returns before the opening hook, so subclasses hear nothing and not even the base key is
    // made.
    EXPECT_FALSE(ws.SaveState(nullptr, kImpl));
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Base())));
}

TEST_F(WorkspaceTest, SaveReportsAKeyThatCannotBeCreated)
{
    NotingWorkspace ws;
    // A key name longer than the registry allows.
    ws.SetRegistryBase(CString(L'x', 300));
    // A failed write shows in the return value but does not cut the save short: the closing hook
    // still has to run.
    EXPECT_FALSE(ws.SaveState());
    // The rest was still saved as far as it could be.
    EXPECT_EQ("OnAfterSaveState", m_log.back());
}

// An application of the library with a recent-file list of its own.
class ListingApp : public CZaraWinApp {
public:
    ListingApp() : CZaraWinApp(L"UiCoreRecentFiles") {}
    int GetRecentFileCount() override { return 2; }
    CString GetRecentFileName(int nIndex) override { return nIndex == 0 ? L"C:\\Maps\\a.ard" : L"C:\\Maps\\b.ard"; }
    BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR, int, BOOL) override
    {
        // Counts from 1 while the index counts from 0, so index 1 reads "map 2". The text differs
        // from the path, which shows that the free function asked the application.
        strName.Format(L"map %d", nIndex + 1);
        return TRUE;
    }
};

TEST(WorkspaceRecentFiles, AnApplicationOfTheLibraryAnswersFromItsOwnList)
{
    // MFC allows one application object at a time, so none may be left over from another test when
    // this one is built.
    ASSERT_EQ(nullptr, AfxGetApp());
    ListingApp app;
    EXPECT_EQ(2, GetRecentFileCount());
    EXPECT_STREQ(L"C:\\Maps\\b.ard", GetRecentFileName(1).GetString());
    CString strName;
    EXPECT_TRUE(GetRecentFileDisplayName(strName, 1, L"C:\\", 3));
    EXPECT_STREQ(L"map 2", strName.GetString());
}

TEST(WorkspaceRecentFiles, WithoutAListTheAnswersAreEmpty)
{
    // The same free functions with an application that overrides nothing: zero files, an empty
    // name and FALSE.
    ASSERT_EQ(nullptr, AfxGetApp());
    CZaraWinApp app(L"UiCoreRecentFiles");
    EXPECT_EQ(0, GetRecentFileCount());
    EXPECT_STREQ(L"", GetRecentFileName(0).GetString());
    CString strName(L"kept");
    EXPECT_FALSE(GetRecentFileDisplayName(strName, 0, L"C:\\", 3));
}

// With no application there is no registry root. Writing, saving and cleaning then fail, reading
// gives the caller's default, and loading succeeds because having nothing to load is not an error.
TEST(WorkspaceWithoutApplication, HasNoKeyToSaveTo)
{
    ASSERT_EQ(nullptr, AfxGetApp());
    CZaraWorkspace ws;
    EXPECT_STREQ(L"", ws.GetRegSectionPath(L"Pinned").GetString());
    EXPECT_FALSE(ws.SaveState());
    EXPECT_FALSE(ws.WriteInt(L"InputMode", 1));
    EXPECT_EQ(4, ws.GetInt(L"InputMode", 4));
    EXPECT_TRUE(ws.LoadState());
    EXPECT_FALSE(ws.CleanState());
}

TEST_F(WorkspaceTest, DamagedPinnedValueKeepsTheList)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    // Pinned in memory before the load, which would replace the list if the stored value could be
    // read.
    ws.PinPath(FALSE, L"C:\\Kept", TRUE);
    m_key.SetRaw(L"PinnedFolders", REG_BINARY, {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}, Base(L"Pinned"));
    m_key.SetRaw(L"Major", REG_DWORD, {27, 0, 0, 0}, Base(L"DIZControlBarVersion"));
    // The minor has the wrong registry type, so the load meets two damaged values and still has to
    // return TRUE.
    m_key.SetRaw(L"Minor", REG_SZ, {'x', 0}, Base(L"DIZControlBarVersion"));
    EXPECT_TRUE(ws.LoadState());
    ASSERT_EQ(1, ws.m_aPinnedFolders.GetSize());
    EXPECT_STREQ(L"C:\\Kept", ws.m_aPinnedFolders[0].GetString());
}

// The stored version tells the bars' readers which fields a record holds;
// the version number is the major in the high word and each digit of a
// two-digit minor in a nibble. A major past the high word or below 0, or a
// minor of other than two digits, is no version: the readers see none.
TEST_F(WorkspaceTest, AStoredVersionOutsideItsFieldsIsNoVersion)
{
    // For 0x7FFF and 99 the major fills the high word and the two nines give 0x0990, so
    // 0x7FFF0990. A major of 0x8000 would already reach the sign bit. Version 0.0 is valid and
    // gives 0, which differs from -1, no version.
    const struct {
        int nMajor, nMinor, nSeen;
    } cases[] = {
        {27, 20, 0x1B0200}, {0x7FFF, 99, 0x7FFF0990}, {0, 0, 0},   {INT_MAX, 20, -1}, {0x8000, 20, -1},
        {-5, 20, -1},       {27, 100, -1},            {27, -3, -1}, {27, INT_MAX, -1}, {INT_MIN, INT_MIN, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMajor << "." << c.nMinor);
        for (const auto& [pszName, nValue] : {std::pair<LPCWSTR, int>(L"Major", c.nMajor), {L"Minor", c.nMinor}}) {
            // The bytes go in as they lie in memory, which is the little-endian order of a
            // REG_DWORD; negative numbers keep their bit pattern.
            const BYTE* p = reinterpret_cast<const BYTE*>(&nValue);
            m_key.SetRaw(pszName, REG_DWORD, std::vector<BYTE>(p, p + sizeof(int)), Base(L"DIZControlBarVersion"));
        }
        CZaraWorkspace ws;
        ws.SetRegistryBase(L"Test");
        // Reset in each round to a value no case expects, so a load that never reached the bars'
        // readers cannot pass on an earlier result.
        m_services.nVersionSeen = -2;
        EXPECT_TRUE(ws.LoadState());
        // Looks at what the readers saw during the load, since GetDataVersion gives the current
        // version afterwards.
        EXPECT_EQ(c.nSeen, m_services.nVersionSeen);
    }
}

TEST_F(WorkspaceTest, StoredVersionDecidesWhetherTheDockLayoutIsApplied)
{
    // Stage one stores half a version, which counts as none, so the dock layout stays untouched.
    m_key.SetRaw(L"Major", REG_DWORD, {27, 0, 0, 0}, Base(L"DIZControlBarVersion"));
    {
        CZaraWorkspace ws;
        ws.SetRegistryBase(L"Test");
        MakeFrame();
        ASSERT_TRUE(ws.LoadState(nullptr, kImpl));
        EXPECT_EQ(0, std::count(m_log.begin(), m_log.end(), std::string("SetDockState")));  // no Minor
    }
    // Now the version is complete, 27.19. It is older than the 27.20 that SaveState writes, and
    // the layout is applied all the same.
    m_key.SetRaw(L"Minor", REG_DWORD, {19, 0, 0, 0}, Base(L"DIZControlBarVersion"));
    m_log.clear();
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    ASSERT_TRUE(ws.LoadState(nullptr, kImpl));
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), std::string("SetDockState")));
}

TEST_F(WorkspaceTest, CleanStateRemovesTheBaseKeyAndAllBelow)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    ASSERT_TRUE(ws.SaveState());
    // Puts a key below the base key, so that the clean-up has to remove a whole tree. The
    // application's own key above must survive.
    ASSERT_TRUE(ws.WriteSectionInt(L"DIZRebar-59392", L"Locked", 1));
    ASSERT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(Base(L"DIZRebar-59392"))));
    EXPECT_TRUE(ws.CleanState());
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(Base())));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"UiCoreWorkspace")));
}

TEST_F(WorkspaceTest, IntsOnTheBaseKeyAndItsSections)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    EXPECT_EQ(5, ws.GetInt(L"Missing", 5));
    // Neither the section nor the value exists; the caller's default comes back unchanged,
    // negative or not.
    EXPECT_EQ(-2, ws.GetSectionInt(L"Nowhere", L"Missing", -2));
    ASSERT_TRUE(ws.WriteSectionInt(L"Options", L"Width", 640));
    EXPECT_EQ(640, ws.GetSectionInt(L"Options", L"Width", 0));
    EXPECT_EQ(640u, ReadDword(L"Width", Base(L"Options")));
    // The section path starts at SOFTWARE and ends in a backslash. Mid(9) drops "Software\" from
    // the scratch path, so that the prefix does not appear twice.
    EXPECT_STREQ((L"SOFTWARE\\" + m_key.Path().Mid(9) + L"\\UiCoreWorkspace\\Test\\Options\\").GetString(),
                 ws.GetRegSectionPath(L"Options").GetString());
}

TEST(WorkspaceVersion, DataVersionFromTheStoredFields)
{
    struct Case {
        int major, minor, expected;
    };
    // 27.23 gives 0x1B0230, one nibble per digit. The single digit in 9.5 takes the place of the
    // tens, so 0x090500. Either field at -1 means that no version was stored.
    const Case cases[] = {
        {27, 20, 0x1B0200}, {27, 23, 0x1B0230}, {9, 5, 0x090500}, {10, 0, 0x0A0000}, {-1, 20, -1}, {27, -1, -1},
    };
    for (const Case& c : cases) {
        CZaraWorkspace ws;
        // Set directly, so this checks the packing alone, without the registry.
        ws.m_nStoredMajor = c.major;
        ws.m_nStoredMinor = c.minor;
        EXPECT_EQ(c.expected, ws.GetDataVersion()) << c.major << "." << c.minor;
    }
}

TEST(WorkspacePins, SamePathInAnyCaseIsPinnedOnce)
{
    CZaraWorkspace ws;
    // The first argument picks the list, TRUE for files and FALSE for folders. Paths are compared
    // without regard to case, the first spelling is kept, and an empty path is ignored.
    ws.PinPath(TRUE, L"C:\\Mail\\Box.nsf", TRUE);
    ws.PinPath(TRUE, L"c:\\mail\\box.NSF", TRUE);
    ws.PinPath(TRUE, L"", TRUE);
    ASSERT_EQ(1, ws.GetPinnedPaths(TRUE).GetSize());
    EXPECT_STREQ(L"C:\\Mail\\Box.nsf", ws.GetPinnedPaths(TRUE)[0].GetString());
    EXPECT_TRUE(ws.IsPathPinned(TRUE, L"C:\\MAIL\\BOX.NSF"));
    EXPECT_FALSE(ws.IsPathPinned(FALSE, L"C:\\Mail\\Box.nsf"));
    // Unpinning ignores case as well, so a third spelling removes the entry.
    ws.PinPath(TRUE, L"c:\\MAIL\\box.nsf", FALSE);
    EXPECT_EQ(0, ws.GetPinnedPaths(TRUE).GetSize());
}

TEST(WorkspaceGlobal, OneWorkspacePublishedWhileItLives)
{
    // Null before and after the block: the constructor publishes the workspace and the destructor
    // takes it back. A workspace left alive by another test would fail here.
    EXPECT_EQ(nullptr, GetWorkspace());
    {
        CZaraWorkspace ws;
        EXPECT_EQ(&ws, GetWorkspace());
        EXPECT_STREQ(L"DIZWorkspace", ws.m_strBaseSection.GetString());
        EXPECT_TRUE(ws.m_bStateSavingOn);
        EXPECT_FALSE(ws.m_bKeepResourceBars);
    }
    EXPECT_EQ(nullptr, GetWorkspace());
}

// ---- window placement

RECT g_rcWorkArea = {0, 0, 1024, 768};
// Stands in for the system's work area, so the expected rectangles do not depend on the desktop or
// its taskbar. A test that changes the rectangle sets it back.
BOOL FakeWorkArea(RECT* pRect)
{
    *pRect = g_rcWorkArea;
    return TRUE;
}

class PlacementTest : public WorkspaceTest {
protected:
    // The override hides the base fixture's SetUp, so it is called by name, and first. TearDown
    // undoes the two in reverse.
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_pfnOld = CZaraWorkspace::SetWorkAreaFn(&FakeWorkArea);
    }
    void TearDown() override
    {
        CZaraWorkspace::SetWorkAreaFn(m_pfnOld);
        WorkspaceTest::TearDown();
    }
    CZaraWorkspace::WorkAreaFn m_pfnOld = nullptr;
};

TEST_F(PlacementTest, StoredRectangleMovesIntoWorkAreaTerms)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    CFrameWnd* pFrame = MakeFrame();
    // Nothing to restore is reported as FALSE.
    EXPECT_FALSE(ws.ReloadWindowPlacement(pFrame));  // nothing stored

    ASSERT_TRUE(ws.StoreWindowPlacement(CRect(10, 10, 810, 610), 0, SW_SHOWNORMAL));
    CRect rect;
    int nFlags = -1, nShow = -1;
    ASSERT_TRUE(ws.LoadWindowPlacement(rect, nFlags, nShow));
    EXPECT_EQ(CRect(10, 10, 810, 610), rect);
    EXPECT_EQ(SW_SHOWNORMAL, nShow);

    // The taskbar now takes the top 40 rows. WINDOWPLACEMENT counts from the work area's corner
    // and not from the screen's, so top 10 becomes 10 - 40 = -30 and bottom 610 becomes 570; left
    // and right do not change.
    g_rcWorkArea = {0, 40, 1024, 768};
    ASSERT_TRUE(ws.ReloadWindowPlacement(pFrame));
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement needs the length filled in beforehand.
    wp.length = sizeof(wp);
    ASSERT_TRUE(pFrame->GetWindowPlacement(&wp));
    EXPECT_EQ(CRect(10, -30, 810, 570), CRect(wp.rcNormalPosition));
    g_rcWorkArea = {0, 0, 1024, 768};
}

// Only a maximised frame keeps its stored command; one that would hide or
// minimise the frame, or is no command at all, opens it normal.
TEST_F(PlacementTest, AStoredCommandThatWouldHideTheFrameOpensItNormal)
{
    const struct {
        int nStored;
        bool bZoomed;
    } cases[] = {{SW_HIDE, false}, {SW_SHOWMINIMIZED, false}, {SW_MINIMIZE, false},
                 {1234, false},    {SW_SHOWNORMAL, false},    {SW_SHOWMAXIMIZED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStored);
        CZaraWorkspace ws;
        ws.SetRegistryBase(L"Test");
        CFrameWnd* pFrame = MakeFrame();
        ASSERT_TRUE(ws.StoreWindowPlacement(CRect(10, 10, 810, 610), 0, c.nStored));
        ASSERT_TRUE(ws.ReloadWindowPlacement(pFrame));
        // MakeFrame does not show the window, so being visible here is the work of
        // ReloadWindowPlacement.
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_FALSE(pFrame->IsIconic());
        EXPECT_EQ(c.bZoomed, pFrame->IsZoomed() != FALSE);
        pFrame->DestroyWindow();  // the frame deletes itself
        // The object is gone with its window; without this, TearDown would destroy it a second
        // time through a dangling pointer.
        m_services.pFrame = nullptr;
    }
}

// The shell manager's message is known before any workspace is made.
TEST(WorkspaceMessages, TheShellCommandMessageIsRegisteredAtStartUp)
{
    // Registered messages lie from 0xC000 to 0xFFFF, while a failed registration gives 0.
    // Registering the same string again returns the same number, which the next check relies on.
    EXPECT_LE(0xC000u, ZARAM_ON_AFTER_SHELL_COMMAND);
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARAM_ON_AFTER_SHELL_COMMAND"), ZARAM_ON_AFTER_SHELL_COMMAND);
}

TEST_F(PlacementTest, EmbeddedRunLeavesTheFrameWhereItIs)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    CFrameWnd* pFrame = MakeFrame();
    // A placement that could be applied is stored first, so the refusal below must come from the
    // command line and not from an empty registry.
    ASSERT_TRUE(ws.StoreWindowPlacement(CRect(10, 10, 810, 610), 0, SW_SHOWNORMAL));
    WINDOWPLACEMENT before = {};
    before.length = sizeof(before);
    ASSERT_TRUE(pFrame->GetWindowPlacement(&before));

    // COM starts a local server with this switch when a client asks for an object, and the user
    // has not opened the program's window.
    m_app.m_lpCmdLine = const_cast<LPTSTR>(L"/Embedding");
    EXPECT_FALSE(ws.ReloadWindowPlacement(pFrame));
    WINDOWPLACEMENT after = {};
    after.length = sizeof(after);
    ASSERT_TRUE(pFrame->GetWindowPlacement(&after));
    EXPECT_EQ(CRect(before.rcNormalPosition), CRect(after.rcNormalPosition));
}

TEST_F(PlacementTest, PartlyStoredPlacementIsNotRead)
{
    CZaraWorkspace ws;
    ws.SetRegistryBase(L"Test");
    // Flags and command are present but the rectangle is missing. The read is all or nothing, so
    // it has to return FALSE.
    m_key.SetRaw(L"Flags", REG_DWORD, {0, 0, 0, 0}, Base(L"WindowPlacement"));
    m_key.SetRaw(L"ShowCmd", REG_DWORD, {1, 0, 0, 0}, Base(L"WindowPlacement"));
    CRect rect;
    int nFlags = 0, nShow = 0;
    EXPECT_FALSE(ws.LoadWindowPlacement(rect, nFlags, nShow));
}

// ---- view double clicks

int g_nBeeps = 0;
// Takes the place of the real beep, so that a test can count the calls.
void CountBeep()
{
    ++g_nBeeps;
}

class CCommandFrame : public CFrameWnd {
public:
    UINT uiLastCommand = 0;
    // Keeps the command ID from the low word and returns TRUE, which ends the routing here.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        uiLastCommand = LOWORD(wParam);
        return TRUE;
    }
};

TEST_F(WorkspaceTest, ViewDoubleClickSendsTheMappedCommandOrBeeps)
{
    CZaraWorkspace ws;
    CZaraWorkspace::BeepFn pfnOld = CZaraWorkspace::SetBeepFn(&CountBeep);
    g_nBeeps = 0;
    // Without a mouse manager the double click is ignored silently, whereas a manager without a
    // command for the view beeps.
    EXPECT_FALSE(ws.OnViewDoubleClick(nullptr, 1));  // no mouse manager
    EXPECT_EQ(0, g_nBeeps);
    {
        CZaraMouseManager mouse;
        // View 1 has a command and view 2 has none, so the next call, for view 2, beeps once and
        // returns FALSE.
        mouse.SetViewCommand(1, 0x8001);
        EXPECT_FALSE(ws.OnViewDoubleClick(nullptr, 2));
        EXPECT_EQ(1, g_nBeeps);

        CCommandFrame* pFrame = new CCommandFrame;
        ASSERT_TRUE(pFrame->Create(nullptr, L"commands"));
        CWnd child;
        // The view has to sit inside the frame, because the command is expected to arrive at the
        // frame.
        ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 5, 5), pFrame, 1));
        EXPECT_TRUE(ws.OnViewDoubleClick(&child, 1));
        // Read straight away with no message loop in between, so the command must be sent and not
        // posted. It must also be read before the frame is destroyed, which deletes it.
        EXPECT_EQ(0x8001u, pFrame->uiLastCommand);
        child.DestroyWindow();
        pFrame->DestroyWindow();
    }
    // The beep function is shared by the whole process, so the previous one is put back for later
    // tests.
    CZaraWorkspace::SetBeepFn(pfnOld);
}

}  // namespace
