// User tools: the manager's id range and list, the registry value (saved,
// loaded, damaged values refused), buttons removed with their tool, and
// running a tool: the program named with its arguments as arguments,
// through the launcher seam, a document by its default action through the
// shell seam; a missing program reported.

#include "CZaraGlobalData.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "RegistryScratchKey.h"
#include "ToolbarTestSupport.h"

#include <shellapi.h>

#include <climits>
#include <ios>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The range includes both ends and so holds ten ids, 33001 to 33010. The placeholder lies just
// below it and belongs to no tool.
const UINT kPlaceholder = 33000;
const UINT kFirst = 33001;
const UINT kLast = 33010;

// The ids in list order, not sorted, so that the tests can see where a tool was moved to and in
// which order a list was loaded.
std::vector<UINT> Ids(const CZaraUserToolsManager& manager)
{
    std::vector<UINT> ids;
    const CObList& tools = manager.GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<CZaraUserTool*>(tools.GetNext(pos))->m_nCmdId);
    return ids;
}

// What the launcher seam and the report seam saw.
std::vector<CZaraUserTool::LaunchRequest> s_launches;
std::vector<std::wstring> s_reports;
// The answer of the launcher seam; set to FALSE, it plays a program that does not start.
BOOL s_bLaunchResult = TRUE;

// Keeps a copy of the request and starts nothing, so a test can look at the program, arguments and
// folder that would have been used.
BOOL RecordLaunch(const CZaraUserTool::LaunchRequest& request)
{
    s_launches.push_back(request);
    return s_bLaunchResult;
}

// Takes the place of the message to the user, so that the exact text can be compared and no test
// waits for a click.
void RecordReport(const CString& strMessage)
{
    s_reports.push_back(strMessage.GetString());
}

class UserToolsTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        s_launches.clear();
        s_reports.clear();
        s_bLaunchResult = TRUE;
        // The old functions are saved before they are replaced. The saved launcher has a second
        // use: the document test puts it back to run the real one against the shell seam.
        m_pfnOldLaunch = CZaraUserTool::s_pfnLaunch;
        m_pfnOldReport = CZaraUserTool::s_pfnReport;
        CZaraUserTool::s_pfnLaunch = RecordLaunch;
        CZaraUserTool::s_pfnReport = RecordReport;
    }
    void TearDown() override
    {
        CZaraUserTool::s_pfnLaunch = m_pfnOldLaunch;
        CZaraUserTool::s_pfnReport = m_pfnOldReport;
        ToolbarTest::TearDown();
    }
    // The registry section as SaveState and LoadState are given it here, with a closing backslash;
    // the tools are the value "Tools" of that key.
    CString Path() const { return m_key.Path() + L"\\"; }
    // Needs a free id, because CreateNewTool returns null once the range is full. The command goes
    // through SetCommand, while the other fields are set directly.
    CZaraUserTool* AddTool(const wchar_t* pszName, const wchar_t* pszCommand, const wchar_t* pszArgs = L"",
                           const wchar_t* pszDir = L"")
    {
        CZaraUserTool* pTool = m_manager.CreateNewTool();
        pTool->m_strName = pszName;
        pTool->SetCommand(pszCommand);
        pTool->m_strArgs = pszArgs;
        pTool->m_strInitDir = pszDir;
        return pTool;
    }

    CZaraUserTool::PFNLAUNCH m_pfnOldLaunch = nullptr;
    CZaraUserTool::PFNREPORT m_pfnOldReport = nullptr;
    RegistryScratchKey m_key;
    // Constructing a manager makes it the global one. A test that makes another must point the
    // global back here before that other one is used no more.
    CZaraUserToolsManager m_manager{kPlaceholder, kFirst, kLast};
};

TEST_F(UserToolsTest, NewToolsTakeTheLowestFreeIdUntilTheRangeIsFull)
{
    EXPECT_EQ(&m_manager, g_pUserToolsManager);
    for (int i = 0; i < 4; i++)
        m_manager.CreateNewTool();
    // Of 33001 to 33004 the third goes, which leaves a gap. The next tool must get 33003 and not
    // 33005, although it joins the list at its end.
    m_manager.RemoveTool(m_manager.FindTool(kFirst + 2));
    EXPECT_EQ((std::vector<UINT>{kFirst, kFirst + 1, kFirst + 3}), Ids(m_manager));
    EXPECT_EQ(kFirst + 2, m_manager.CreateNewTool()->m_nCmdId);
    // Ends when CreateNewTool returns null, which happens once all ten ids are taken.
    while (m_manager.CreateNewTool() != nullptr) {
    }
    EXPECT_EQ(10u, Ids(m_manager).size());
    EXPECT_EQ(nullptr, m_manager.FindTool(kLast + 1));
    EXPECT_EQ(nullptr, m_manager.FindTool(kPlaceholder));

    CZaraUserTool* pFirst = m_manager.FindTool(kFirst);
    // The first tool has nothing above it, so moving it up fails; moving it down swaps it with the
    // second.
    EXPECT_FALSE(m_manager.MoveToolUp(pFirst));
    EXPECT_TRUE(m_manager.MoveToolDown(pFirst));
    EXPECT_EQ(kFirst + 1, Ids(m_manager)[0]);
    EXPECT_EQ(kFirst, Ids(m_manager)[1]);
    // This tool is on the stack and in no list. RemoveTool must refuse it, for deleting it as one
    // of its own would damage the heap.
    CZaraUserTool stranger;
    EXPECT_FALSE(m_manager.RemoveTool(&stranger));
}

// The number of ids is last minus first plus one, held to INT_MAX because it is returned as an
// int. From 1 to 0x80000000 there are 2147483648 ids, one too many. From 0 to UINT_MAX the sum
// wraps to 0 in 32 bits, yet the range must not look empty.
TEST_F(UserToolsTest, TheRangeCountsItsIdsAndAWideRangeStillTakesTools)
{
    // Each manager made in the loop takes the global pointer and is gone at the end of its pass.
    const ScopedRestore restoreManager([this] { g_pUserToolsManager = &m_manager; });
    const struct {
        const char* pszName;
        UINT nFirst;
        UINT nLast;
        int nMax;
        BOOL bTakes;
    } cases[] = {
        {"ten ids", kFirst, kLast, 10, TRUE},
        {"one id", kFirst, kFirst, 1, TRUE},
        {"reversed", kLast, kFirst, 0, FALSE},
        {"just INT_MAX ids", 1, static_cast<UINT>(INT_MAX), INT_MAX, TRUE},
        {"one past INT_MAX", 1, 0x80000000u, INT_MAX, TRUE},
        {"every id but 0", 1, UINT_MAX, INT_MAX, TRUE},
        {"every id", 0, UINT_MAX, INT_MAX, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraUserToolsManager manager(kPlaceholder, c.nFirst, c.nLast);
        EXPECT_EQ(c.nMax, manager.GetMaxTools());
        CZaraUserTool* pTool = manager.CreateNewTool();
        if (!c.bTakes) {
            EXPECT_EQ(nullptr, pTool);
        } else {
            ASSERT_NE(nullptr, pTool);
            // In the last row the lowest id is 0, which is handed out like any other.
            EXPECT_EQ(c.nFirst, pTool->m_nCmdId) << "the lowest id of the range";
        }
    }
}

TEST_F(UserToolsTest, AToolAddedSavedAndLoadedKeepsItsFields)
{
    // Three kinds of tool: a program with quoted arguments and a folder, a web address with its
    // scheme in capitals, and one without a command.
    AddTool(L"Editor", L"notepad", L"-a \"b c\"", L"C:\\work");
    AddTool(L"Site", L"HTTP://example.org");
    AddTool(L"Third", L"");
    ASSERT_TRUE(m_manager.SaveState(Path()));

    // One class record, then references to it.
    Bytes bytes;
    ASSERT_TRUE(m_key.GetRaw(L"Tools", bytes));
    // The raw value is an MFC archive, in which a class name is written with the first object of
    // the class and later objects refer back to it. The name must therefore occur once for three
    // tools.
    const std::string strImage(bytes.begin(), bytes.end());
    EXPECT_EQ(1u, [&] {
        size_t n = 0;
        for (size_t pos = strImage.find("CZaraUserTool"); pos != std::string::npos;
             pos = strImage.find("CZaraUserTool", pos + 1))
            n++;
        return n;
    }());

    CZaraUserToolsManager loaded(kPlaceholder, kFirst, kLast);
    ASSERT_TRUE(loaded.LoadState(Path()));
    ASSERT_EQ((std::vector<UINT>{kFirst, kFirst + 1, kFirst + 2}), Ids(loaded));
    CZaraUserTool* pTool = loaded.FindTool(kFirst);
    EXPECT_EQ(CString(L"Editor"), pTool->m_strName);
    EXPECT_EQ(CString(L"notepad"), pTool->GetCommand());
    EXPECT_EQ(CString(L"-a \"b c\""), pTool->m_strArgs);
    EXPECT_EQ(CString(L"C:\\work"), pTool->m_strInitDir);
    EXPECT_NE(nullptr, pTool->GetIcon());
    // A web address gets the link icon without looking for a file; an
    // empty command keeps no icon.
    CZaraUserTool unknown;
    // A program that cannot be found still gets an icon, and one that differs from the link icon.
    // Without this the comparison for the web address would prove little.
    unknown.SetCommand(L"no_such_tool_4711");
    ASSERT_NE(nullptr, unknown.GetIcon());
    ASSERT_NE(nullptr, g_globalData.GetUserToolIcon());
    EXPECT_NE(unknown.GetIcon(), g_globalData.GetUserToolIcon());
    EXPECT_EQ(g_globalData.GetUserToolIcon(), loaded.FindTool(kFirst + 1)->GetIcon());
    EXPECT_EQ(nullptr, loaded.FindTool(kFirst + 2)->GetIcon());
    // The second manager took the global pointer when it was made and ends with this test.
    g_pUserToolsManager = &m_manager;
}

TEST_F(UserToolsTest, RunningAToolStartsTheNamedProgramWithItsArguments)
{
    // Quotes keep "b c" together and are dropped, while a backslash before a quote makes it a
    // plain character: -a "b c" d\"e gives the three arguments -a, b c and d"e.
    AddTool(L"Editor", L"notepad", L"-a \"b c\" d\\\"e", L"C:\\work");
    ASSERT_TRUE(m_manager.InvokeTool(kFirst));
    ASSERT_EQ(1u, s_launches.size());
    const CZaraUserTool::LaunchRequest& request = s_launches[0];
    EXPECT_FALSE(request.bWebAddress);
    CString strProgram = request.strProgram;
    // Lower case, because the folder and file name come back as the system spells them.
    strProgram.MakeLower();
    // "\notepad.exe" has 12 characters, so finding it 12 from the end means the path ends in it.
    // The bare name was turned into a path with its extension.
    EXPECT_EQ(strProgram.GetLength() - 12, strProgram.Find(L"\\notepad.exe"));
    EXPECT_EQ((std::vector<CString>{L"-a", L"b c", L"d\"e"}), request.arguments);
    EXPECT_EQ(CString(L"C:\\work"), request.strInitDir);
    EXPECT_TRUE(s_reports.empty());

    // Not a tool, or a tool without a command: nothing runs.
    EXPECT_FALSE(m_manager.InvokeTool(kFirst + 5));
    // Takes the id 33002, so the call below reaches a tool that exists but has nothing to run.
    AddTool(L"Empty", L"");
    EXPECT_FALSE(m_manager.InvokeTool(kFirst + 1));
    EXPECT_EQ(1u, s_launches.size());
}

// Three different endings are told apart by their text: the program is not found, the file is
// found but is not a program, and the launch itself fails.
TEST_F(UserToolsTest, AMissingProgramOrAScriptIsReportedAndNotStarted)
{
    // A bare name, a full path and a folder that exists. The folder is no file to start and is
    // reported like a missing program.
    struct Case {
        const wchar_t* pszCommand;
        const wchar_t* pszReport;
    } cases[] = {
        {L"no_such_tool_4711", L"The program of the tool 'no_such_tool_4711' cannot be found."},
        {L"C:\\no\\such\\tool.exe", L"The program of the tool 'C:\\no\\such\\tool.exe' cannot be found."},
        {L"C:\\windows", L"The program of the tool 'C:\\windows' cannot be found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCommand);
        s_reports.clear();
        CZaraUserTool tool;
        tool.SetCommand(c.pszCommand);
        // Text that a command interpreter would take as a second command. The launch list, checked
        // further down, shows that nothing was started with it.
        tool.m_strArgs = L"& del x";
        EXPECT_FALSE(tool.Invoke());
        EXPECT_EQ(std::vector<std::wstring>{c.pszReport}, s_reports);
    }
    // A batch file would run through the command interpreter.
    WCHAR szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    // GetTempPath returns the folder with its closing backslash, so the file name follows
    // directly.
    const CString strBatch = CString(szDir) + L"ard_tool_test.bat";
    FILE* f = _wfopen(strBatch, L"wb");
    ASSERT_NE(nullptr, f);
    // The script must really exist, or the report would be that the program cannot be found
    // instead of that it is not a program.
    fputs("@echo off\r\n", f);
    fclose(f);
    s_reports.clear();
    CZaraUserTool script;
    script.SetCommand(strBatch);
    script.m_strArgs = L"& del x";
    EXPECT_FALSE(script.Invoke());
    ASSERT_EQ(1u, s_reports.size());
    EXPECT_EQ(L"The tool '" + std::wstring(strBatch.GetString()) + L"' is not a program and is not started.",
              s_reports[0]);
    ::DeleteFileW(strBatch);
    // Covers all the commands above, as the list is not cleared between them.
    EXPECT_TRUE(s_launches.empty());

    // A launch that fails is reported too.
    s_bLaunchResult = FALSE;
    s_reports.clear();
    CZaraUserTool tool;
    tool.SetCommand(L"notepad");
    // Invoke passes the launcher's FALSE on to its caller and reports it as well.
    EXPECT_FALSE(tool.Invoke());
    EXPECT_EQ(std::vector<std::wstring>{L"The tool 'notepad' could not be started."}, s_reports);
}

// A bare program name is looked for where the user means it, never in the
// current folder, where any program may lie.
TEST_F(UserToolsTest, ABareNameIsNotLookedForInTheCurrentFolder)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const CString strDir = CString(szTemp) + L"ard_tool_planted";
    ::CreateDirectoryW(strDir, nullptr);
    const CString strPlanted = strDir + L"\\ard_planted_tool.exe";
    FILE* f = _wfopen(strPlanted, L"wb");
    ASSERT_NE(nullptr, f);
    // Two bytes are enough: the file has to be found under its name, and the recording launcher
    // does not run it.
    fputs("MZ", f);
    fclose(f);

    WCHAR szOldDir[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, szOldDir);
    // Asked without a buffer, the call returns the size needed including the end mark, or 0 if
    // there is no PATH. The extra element keeps the buffer usable in that case too.
    const DWORD nOldPath = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::vector<WCHAR> oldPath(nOldPath + 1, L'\0');
    ::GetEnvironmentVariableW(L"PATH", oldPath.data(), nOldPath + 1);
    const CString strOldPath(oldPath.data());
    // The folder, PATH and the planted file go back whatever the test finds.
    struct Restore {
        const WCHAR* pszDir;
        // References to strings declared before this object, which therefore outlive it.
        const CString& strPath;
        const CString& strPlanted;
        const CString& strPlantDir;
        // The order matters: the current folder is changed back first, because a folder in use as
        // one cannot be removed, and the file goes before its folder, which must be empty.
        ~Restore()
        {
            ::SetEnvironmentVariableW(L"PATH", strPath);
            ::SetCurrentDirectoryW(pszDir);
            ::DeleteFileW(strPlanted);
            ::RemoveDirectoryW(strPlantDir);
        }
    } restore{szOldDir, strOldPath, strPlanted, strDir};
    // From here on the planted program lies in the current folder, where an ordinary Windows
    // search would find it.
    ASSERT_TRUE(::SetCurrentDirectoryW(strDir));

    struct Case {
        const char* pszWhat;
        CString strPathPrefix;  // put before PATH
        bool bFound;
    };
    // The same file is wanted or not depending on how its folder is named. A relative PATH entry
    // such as "." would lead back to the current folder and is passed over; a full path counts,
    // with or without quotes round it.
    const Case kCases[] = {
        {"only in the current folder", L"", false},
        {"the current folder named on PATH as a relative folder", L".;ard_tool_planted;", false},
        {"its folder named on PATH", strDir + L";", true},
        {"its folder named on PATH in quotes", L"\"" + strDir + L"\";", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        ::SetEnvironmentVariableW(L"PATH", c.strPathPrefix + strOldPath);
        s_launches.clear();
        s_reports.clear();
        CZaraUserTool tool;
        // Given without an extension, so the search has to add .exe by itself.
        tool.SetCommand(L"ard_planted_tool");
        EXPECT_EQ(c.bFound, tool.Invoke() != FALSE);
        if (c.bFound) {
            ASSERT_EQ(1u, s_launches.size());
            // The request must carry the full path of the file that was found, whatever its case,
            // and not the bare name.
            EXPECT_EQ(0, strPlanted.CompareNoCase(s_launches[0].strProgram));
        } else {
            EXPECT_TRUE(s_launches.empty());
            EXPECT_EQ(std::vector<std::wstring>{L"The program of the tool 'ard_planted_tool' cannot be found."},
                      s_reports);
        }
    }
    // The system folders are still searched.
    ::SetEnvironmentVariableW(L"PATH", L"");
    s_launches.clear();
    // With PATH empty and the planted folder still current, notepad can come from the system
    // folders alone.
    CZaraUserTool notepad;
    notepad.SetCommand(L"notepad");
    EXPECT_TRUE(notepad.Invoke());
    EXPECT_EQ(1u, s_launches.size());
}

// A command with a folder in it but no full path is not looked for from
// the current folder or drive either: it is looked for under the folders a
// bare name is looked for in, or not at all when it names the current
// folder or drive itself.
TEST_F(UserToolsTest, ARelativePathIsNotLookedForFromTheCurrentFolder)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    CString strBase(szTemp);
    // Without the closing backslash the folder serves as the current folder, as a PATH entry and
    // as the text that is split at the drive below.
    strBase.TrimRight(L'\\');
    const CString strDir = strBase + L"\\ard_rel_tools";
    ::CreateDirectoryW(strDir, nullptr);
    const CString strPlanted = strDir + L"\\ard_rel_tool.exe";
    FILE* f = _wfopen(strPlanted, L"wb");
    ASSERT_NE(nullptr, f);
    fputs("MZ", f);
    fclose(f);

    WCHAR szOldDir[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, szOldDir);
    const DWORD nOldPath = ::GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::vector<WCHAR> oldPath(nOldPath + 1, L'\0');
    ::GetEnvironmentVariableW(L"PATH", oldPath.data(), nOldPath + 1);
    const CString strOldPath(oldPath.data());
    const ScopedRestore restore([&] {
        ::SetEnvironmentVariableW(L"PATH", strOldPath);
        ::SetCurrentDirectoryW(szOldDir);
        ::DeleteFileW(strPlanted);
        ::RemoveDirectoryW(strDir);
    });
    // The current folder is the parent of ard_rel_tools, so Windows itself would resolve the
    // relative commands below to the planted file. Not finding it is thus the search's own
    // decision.
    ASSERT_TRUE(::SetCurrentDirectoryW(strBase));
    // The split below needs a path that starts with a drive letter, not one on a network share.
    ASSERT_EQ(L':', strBase[1]);
    const CString strDrive = strBase.Left(2);
    // With the folder C:\Temp the drive is "C:" and this is \Temp\ard_rel_tools\ard_rel_tool.exe,
    // a path that depends on the current drive.
    const CString strRooted = strBase.Mid(2) + L"\\ard_rel_tools\\ard_rel_tool.exe";

    struct Case {
        const char* pszWhat;
        CString strCommand;
        bool bOnPath;  // the folder holding ard_rel_tools is named on PATH
        bool bFound;
    };
    // Three forms depend on the current folder or drive themselves and fail even with PATH set for
    // them: a leading ".\", a drive without a backslash, and a leading backslash. A plain
    // sub-folder path is joined to the folders on PATH and succeeds when its parent is named
    // there.
    const Case kCases[] = {
        {"a sub-folder of the current folder", L"ard_rel_tools\\ard_rel_tool.exe", false, false},
        {"with a forward slash", L"ard_rel_tools/ard_rel_tool.exe", false, false},
        {"the current folder named", L".\\ard_rel_tools\\ard_rel_tool.exe", false, false},
        {"the current folder named, its parent on PATH", L".\\ard_rel_tools\\ard_rel_tool.exe", true, false},
        {"the current folder of a drive", strDrive + L"ard_rel_tools\\ard_rel_tool.exe", false, false},
        {"the root of the current drive", strRooted, false, false},
        {"the root of the current drive, on PATH", strRooted, true, false},
        {"under a folder named on PATH", L"ard_rel_tools\\ard_rel_tool.exe", true, true},
        {"under a folder named on PATH, without extension", L"ard_rel_tools\\ard_rel_tool", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        ::SetEnvironmentVariableW(L"PATH", (c.bOnPath ? strBase + L";" : CString()) + strOldPath);
        s_launches.clear();
        s_reports.clear();
        CZaraUserTool tool;
        tool.SetCommand(c.strCommand);
        EXPECT_EQ(c.bFound, tool.Invoke() != FALSE);
        if (c.bFound) {
            ASSERT_EQ(1u, s_launches.size());
            // In the row without an extension too, the request names the planted file in full.
            EXPECT_EQ(0, strPlanted.CompareNoCase(s_launches[0].strProgram)) << s_launches[0].strProgram.GetString();
        } else {
            EXPECT_TRUE(s_launches.empty());
            CString strExpected;
            // The report quotes the command as the user wrote it, not a path tried during the
            // search.
            strExpected.Format(L"The program of the tool '%s' cannot be found.", c.strCommand.GetString());
            EXPECT_EQ(std::vector<std::wstring>{strExpected.GetString()}, s_reports);
        }
    }
}

// What reached the shell seam.
struct ShellCall {
    // Whether a verb was passed. ShellExecute takes a null verb as the default action of the
    // file's type.
    bool bVerb;
    std::wstring strFile;
    bool bParameters;
    std::wstring strDirectory;
    INT nShow;
};
std::vector<ShellCall> s_shellCalls;
// ShellExecute reports success by a value above 32, so 42 stands for success and the 2 of one row
// for a failure.
INT_PTR s_nShellAnswer = 42;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR lpVerb, LPCWSTR lpFile, LPCWSTR lpParameters,
                                    LPCWSTR lpDirectory, INT nShow)
{
    // Null strings are recorded as empty ones, since a wstring must not be made from a null
    // pointer. For the verb and the parameters the null itself is what counts, so they are kept as
    // flags.
    s_shellCalls.push_back({lpVerb != nullptr, lpFile != nullptr ? lpFile : L"", lpParameters != nullptr,
                            lpDirectory != nullptr ? lpDirectory : L"", nShow});
    return reinterpret_cast<HINSTANCE>(s_nShellAnswer);
}

// A document named by its full path opens with its default action, in the
// tool's folder and without arguments; one given other arguments, or named
// without a full path, is not opened.
TEST_F(UserToolsTest, ADocumentGivenByItsFullPathOpensWithItsDefaultAction)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    const CString strDir = CString(szTemp) + L"ard_tool_docs";
    ::CreateDirectoryW(strDir, nullptr);
    const CString strText = strDir + L"\\ard_tool_doc.txt";
    const CString strBatch = strDir + L"\\ard_tool_doc.bat";
    // Both files must exist, so that a refusal below comes from how the command is given and not
    // from a missing file.
    for (const CString& strFile : {strText, strBatch}) {
        FILE* f = _wfopen(strFile, L"wb");
        ASSERT_NE(nullptr, f);
        fputs("x\r\n", f);
        fclose(f);
    }
    WCHAR szOldDir[MAX_PATH];
    ::GetCurrentDirectoryW(MAX_PATH, szOldDir);
    // The current folder is changed back first, since the test makes strDir current and it could
    // not be removed while it is.
    const ScopedRestore restoreFiles([&] {
        ::SetCurrentDirectoryW(szOldDir);
        ::DeleteFileW(strText);
        ::DeleteFileW(strBatch);
        ::RemoveDirectoryW(strDir);
    });
    // Puts both files within reach of a relative path and a bare name, the two forms that must
    // still not find them.
    ASSERT_TRUE(::SetCurrentDirectoryW(strDir));
    // The real launcher, down to the shell.
    const ScopedValue<CZaraUserTool::PFNLAUNCH> launch(CZaraUserTool::s_pfnLaunch, m_pfnOldLaunch);
    // Replaces the shell call beneath the real launcher, so everything above it runs as in a
    // program but no document opens.
    const ScopedValue<CZaraUserTool::PFNSHELLEXECUTE> shell(CZaraUserTool::s_pfnShellExecute,
                                                            &RecordShellExecute);
    const ScopedValue<INT_PTR> answer(s_nShellAnswer, 42);

    const std::wstring strNotProgram = L"The tool '%s' is not a program and is not started.";
    struct Case {
        const char* pszWhat;
        CString strCommand;
        const wchar_t* pszArgs;
        INT_PTR nShellAnswer;
        bool bOpened;        // the shell was asked
        bool bResult;
        std::wstring strReport;  // %s: the command
    };
    // The arguments decide and not the extension: a batch file given by its full path opens when
    // it has none, and two blanks count as none. The same file with real arguments is refused, as
    // a document cannot take them.
    const Case kCases[] = {
        {"a text file", strText, L"", 42, true, true, L""},
        {"a batch file", strBatch, L"  ", 42, true, true, L""},
        {"a document the shell cannot open", strText, L"", 2, true, false,
         L"The tool '%s' could not be started."},
        {"a document given arguments", strText, L"-x", 42, false, false, strNotProgram},
        {"a batch file given arguments", strBatch, L"& del x", 42, false, false, strNotProgram},
        {"a relative path", L".\\ard_tool_doc.txt", L"", 42, false, false,
         L"The program of the tool '%s' cannot be found."},
        {"a bare name in the current folder", L"ard_tool_doc.txt", L"", 42, false, false,
         L"The program of the tool '%s' cannot be found."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        s_shellCalls.clear();
        s_reports.clear();
        s_nShellAnswer = c.nShellAnswer;
        CZaraUserTool tool;
        tool.SetCommand(c.strCommand);
        tool.m_strArgs = c.pszArgs;
        tool.m_strInitDir = L"C:\\work";
        EXPECT_EQ(c.bResult, tool.Invoke() != FALSE);
        if (c.bOpened) {
            ASSERT_EQ(1u, s_shellCalls.size());
            EXPECT_FALSE(s_shellCalls[0].bVerb);
            EXPECT_EQ(std::wstring(c.strCommand.GetString()), s_shellCalls[0].strFile);
            // No parameters at all, which differs from an empty string: the pointer must be null.
            EXPECT_FALSE(s_shellCalls[0].bParameters);
            EXPECT_EQ(L"C:\\work", s_shellCalls[0].strDirectory);
            EXPECT_EQ(SW_SHOWNORMAL, s_shellCalls[0].nShow);
        } else {
            EXPECT_TRUE(s_shellCalls.empty());
        }
        if (c.strReport.empty()) {
            EXPECT_TRUE(s_reports.empty());
        } else {
            CString strExpected;
            strExpected.Format(c.strReport.c_str(), c.strCommand.GetString());
            EXPECT_EQ(std::vector<std::wstring>{strExpected.GetString()}, s_reports);
        }
    }
}

TEST_F(UserToolsTest, AWebAddressOpensWithoutArguments)
{
    // The arguments of a tool that names a web address are dropped, while the query part of the
    // address itself goes through unchanged.
    AddTool(L"Site", L"https://example.org/a?b=c", L"--ignored");
    ASSERT_TRUE(m_manager.InvokeTool(kFirst));
    ASSERT_EQ(1u, s_launches.size());
    EXPECT_TRUE(s_launches[0].bWebAddress);
    EXPECT_EQ(CString(L"https://example.org/a?b=c"), s_launches[0].strProgram);
    EXPECT_TRUE(s_launches[0].arguments.empty());
}

// Builds a command line and lets Windows take it apart again, so the quoting is checked against
// the parser that programs commonly use and not against a fixed text.
TEST(UserToolCommandLine, EveryArgumentComesBackWhole)
{
    // The hard cases: an empty argument needs quotes to exist at all, and backslashes count double
    // before a quote. The two backslashes and the quote in the middle of the last word of the
    // third line need five backslashes before the quote.
    const std::vector<std::vector<CString>> cases = {
        {},
        {L"plain"},
        {L"two words", L""},
        {L"quote\"inside", L"trailing\\", L"back\\\\\"quote"},
        {L"& del x", L"| more", L"%PATH%"},
    };
    for (const std::vector<CString>& args : cases) {
        const CString strLine = CZaraUserTool::BuildCommandLine(L"C:\\Program Files\\tool.exe", args);
        int nCount = 0;
        LPWSTR* ppArgs = ::CommandLineToArgvW(strLine, &nCount);
        ASSERT_NE(nullptr, ppArgs);
        std::vector<CString> parsed;
        // Entry 0 is the program, whose path contains a blank and must come back in one piece as
        // well; the arguments start at 1.
        for (int i = 1; i < nCount; i++)
            parsed.emplace_back(ppArgs[i]);
        EXPECT_EQ(CString(L"C:\\Program Files\\tool.exe"), CString(ppArgs[0]));
        ::LocalFree(ppArgs);
        EXPECT_EQ(args, parsed) << CStringA(strLine).GetString();
    }
    // Blanks at the ends and between the arguments make no empty entries, and a text of blanks
    // gives no arguments.
    EXPECT_EQ((std::vector<CString>{L"a", L"b c", L"d"}), CZaraUserTool::SplitArguments(L" a \"b c\" d "));
    EXPECT_TRUE(CZaraUserTool::SplitArguments(L"   ").empty());
}

// A load first drops the tools there were. A damaged value (or one that
// would put an empty entry or another class into the list) leaves no tools;
// a readable list loads as it was saved, whatever this manager's range.
TEST_F(UserToolsTest, ALoadReplacesTheToolsAndAFailedOneLeavesNone)
{
    // Every manager made here takes the global pointer.
    const ScopedRestore restoreManager([this] { g_pUserToolsManager = &m_manager; });
    // The image of tools T0, T1, ... with the given ids.
    const auto image = [this](const std::vector<UINT>& ids) {
        // The wide range gives room for all the tools. Their ids are overwritten afterwards, so an
        // image can hold ids that CreateNewTool would not give out, such as the same one twice.
        CZaraUserToolsManager source(kPlaceholder, 1, 100);
        for (size_t i = 0; i < ids.size(); i++) {
            CZaraUserTool* pTool = source.CreateNewTool();
            pTool->m_strName.Format(L"T%d", static_cast<int>(i));
            pTool->m_nCmdId = ids[i];
        }
        Bytes bytes;
        // The image passes through the same registry value that the cases load from, which is why
        // each case writes or deletes that value first. An ASSERT cannot be used in a function
        // that returns a value, hence ADD_FAILURE.
        if (!source.SaveState(Path()) || !m_key.GetRaw(L"Tools", bytes))
            ADD_FAILURE() << "no image";
        return bytes;
    };
    const Bytes good = image({kFirst, kFirst + 1});
    ASSERT_GT(good.size(), 20u);
    // The tools' class record names another class of the same program.
    Bytes otherClass;
    {
        const std::string strImage(good.begin(), good.end());
        const size_t nName = strImage.find("CZaraUserTool");
        ASSERT_NE(std::string::npos, nName);
        const std::string strOther = "CZaraToolbarButton";
        // In an MFC archive the class name follows its length, stored in two bytes. The copy stops
        // before that length, and the length and name of the other class are put in.
        otherClass.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(nName) - 2);
        otherClass.push_back(static_cast<BYTE>(strOther.size()));
        otherClass.push_back(0);
        otherClass.insert(otherClass.end(), strOther.begin(), strOther.end());
        // 13 is the length of "CZaraUserTool"; everything behind the old name is taken over
        // unchanged.
        otherClass.insert(otherClass.end(), good.begin() + static_cast<std::ptrdiff_t>(nName) + 13, good.end());
    }
    // One entry more, an empty object record.
    Bytes emptyEntry = good;
    // The image starts with the number of entries, 2 here. The count becomes 3 and the two zero
    // bytes at the end are the archive's record of a null object.
    emptyEntry[0] = 3;
    emptyEntry.push_back(0);
    emptyEntry.push_back(0);

    struct Case {
        const char* pszWhat;
        bool bValue;
        Bytes bytes;
        bool bLoaded;
        std::vector<UINT> ids;  // of T0, T1, ... after the load
    };
    // The manager that loads has the range 33100 to 33101, so it holds two tools. The ids of the
    // good image, 33001 and 33002, lie outside it, and that list is refused although it is
    // readable. Order does not matter: 33101 before 33100 loads as saved.
    const Case kCases[] = {
        {"cut short", true, Bytes(good.begin(), good.end() - 3), false, {}},
        {"a count beyond the tools", true, [&] { Bytes b = good; b[0] = 5; return b; }(), false, {}},
        {"garbage", true, Bytes(good.size(), 0xAB), false, {}},
        {"an empty entry", true, emptyEntry, false, {}},
        {"another class", true, otherClass, false, {}},
        {"no value", false, {}, false, {}},
        // A tool's id is the command its menu item and buttons send: one
        // outside the range is another command's, a second tool of one id
        // is never run.
        {"ids outside the range", true, good, false, {}},
        {"one id below the range", true, image({33099, 33100}), false, {}},
        {"one id above the range", true, image({33100, 33102}), false, {}},
        {"the same id twice", true, image({33100, 33100}), false, {}},
        {"more tools than the range holds", true, image({33100, 33101, 33102}), false, {}},
        {"the whole range, out of order", true, image({33101, 33100}), true, {33101, 33100}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        if (c.bValue)
            m_key.SetRaw(L"Tools", REG_BINARY, c.bytes);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, m_key.Path(), L"Tools");
        // A manager whose tool was there before the load.
        CZaraUserToolsManager manager(kPlaceholder, 33100, 33101);
        // This tool must be gone after every row, whether the load succeeds, fails or finds no
        // value.
        manager.CreateNewTool()->m_strName = L"Kept";
        EXPECT_EQ(c.bLoaded, manager.LoadState(Path()) != FALSE);
        EXPECT_EQ(c.ids, Ids(manager));
        std::vector<CString> names;
        for (POSITION pos = manager.GetUserTools().GetHeadPosition(); pos != nullptr;)
            names.push_back(static_cast<CZaraUserTool*>(manager.GetUserTools().GetNext(pos))->m_strName);
        std::vector<CString> expected;
        // The names show that each id stayed with its own tool: T0 has 33101 and T1 has 33100 in
        // the row that loads.
        for (size_t i = 0; i < c.ids.size(); i++)
            expected.push_back(CString(L"T") + CString(std::to_wstring(i).c_str()));
        EXPECT_EQ(expected, names);
    }
}

TEST_F(UserToolsTest, RemovingAToolRemovesItsButtonsFromEveryBar)
{
    TestFrame frame;
    CZaraToolBar bars[2];
    for (CZaraToolBar& bar : bars)
        ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 0xE850));
    CZaraUserTool* pTool = AddTool(L"Editor", L"notepad");
    bars[0].InsertButton(new CZaraToolbarButton(pTool->m_nCmdId, -1, L"Editor"));
    bars[0].InsertButton(new CZaraToolbarButton(ID_TB_BACK, -1, L"Back"));
    // A second button of the same tool on one bar, behind another button: removal must not stop at
    // the first match, and must leave the button in between.
    bars[0].InsertButton(new CZaraToolbarButton(pTool->m_nCmdId, -1, L"Editor"));
    bars[1].InsertButton(new CZaraToolbarButton(pTool->m_nCmdId, -1, L"Editor"));
    ASSERT_TRUE(m_manager.RemoveTool(pTool));
    EXPECT_EQ(std::to_string(ID_TB_BACK), Describe(bars[0]));
    EXPECT_EQ("", Describe(bars[1]));

    CZaraUserTool* pKept = AddTool(L"Kept", L"notepad");
    // The id is read while the tool exists, because RemoveTool deletes it and pKept must not be
    // used after that.
    const UINT uiKept = pKept->m_nCmdId;
    bars[1].InsertButton(new CZaraToolbarButton(uiKept, -1, L"Kept"));
    // From now on the manager leaves the buttons of a removed tool where they are, so the second
    // bar keeps its button.
    m_manager.KeepButtonsOnRemove();
    ASSERT_TRUE(m_manager.RemoveTool(pKept));
    EXPECT_EQ(std::to_string(uiKept), Describe(bars[1]));
    for (CZaraToolBar& bar : bars)
        bar.DestroyWindow();
}

}  // namespace

// A look that asks for grey images.
class CGreyToolIconLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CGreyToolIconLook)
public:
    BOOL IsMonochromeImages() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(CGreyToolIconLook, CZaraVisualManager)

namespace {

// A tool whose icon is a plain red square.
class CRedIconTool : public CZaraUserTool {
public:
    // Draws the square into a bitmap and makes an icon of it, so the test knows the exact colour
    // to expect and needs no program on disk. The caller gets a new icon handle.
    HICON LoadToolIcon() override
    {
        const int n = 16;
        CClientDC dcScreen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap bmpColor;
        // Made to match the screen and not the memory DC, which starts out with a monochrome
        // bitmap and would give one without colour.
        bmpColor.CreateCompatibleBitmap(&dcScreen, n, n);
        CBitmap* pOld = dc.SelectObject(&bmpColor);
        dc.FillSolidRect(0, 0, n, n, RGB(255, 0, 0));
        // The bitmap is taken out of the DC before the icon is made from it, as a bitmap should
        // not be selected while it is used there.
        dc.SelectObject(pOld);
        CBitmap bmpMask;
        // 16 pixels at one bit each are 2 bytes a row, and 16 rows make the 32 bytes of the mask.
        // A zero bit lets the colour show.
        std::vector<BYTE> bits(2 * n, 0);  // every pixel opaque
        bmpMask.CreateBitmap(n, n, 1, 1, bits.data());
        ICONINFO info = {TRUE, 0, 0, static_cast<HBITMAP>(bmpMask.GetSafeHandle()),
                         static_cast<HBITMAP>(bmpColor.GetSafeHandle())};
        // Windows copies both bitmaps for the icon, so the local ones may be deleted on return.
        return ::CreateIconIndirect(&info);
    }
};

// A look of grey images draws a tool's icon grey; other looks draw it in
// its colours.
TEST_F(UserToolsTest, AGreyImagesLookDrawsAToolsIconGrey)
{
    CRedIconTool tool;
    // Setting the command gives the tool its icon; the override supplies one although no program
    // is called "red".
    tool.SetCommand(L"red");
    ASSERT_NE(nullptr, tool.GetIcon());
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // Grey comes twice, so that drawing the same tool again under a grey look is checked as well
    // as the change from colour to grey.
    for (const bool bGrey : {false, true, true}) {
        CZaraVisualManager::SetDefaultManager(bGrey ? RUNTIME_CLASS(CGreyToolIconLook) : nullptr);
        DibCanvas canvas(24, 24);
        ASSERT_TRUE(canvas.IsValid());
        tool.DrawIcon(&canvas.DC(), CRect(0, 0, 24, 24));
        // The 16 pixel icon centred in 24 covers 4 to 19 both ways, so the middle lies inside it
        // and the pixel at 1, 1 outside.
        const COLORREF clr = canvas.Pixel(12, 12);
        if (!bGrey) {
            EXPECT_EQ(RGB(255, 0, 0), clr);
            continue;
        }
        // Grey means that green and blue equal red; a difference of 2 is let pass for rounding.
        // White would pass too, which is why the next check rules it out.
        EXPECT_TRUE(DibCanvas::Near(RGB(GetRValue(clr), GetRValue(clr), GetRValue(clr)), clr, 2))
            << std::hex << clr;
        EXPECT_NE(RGB(255, 255, 255), clr) << "the icon is drawn";
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(1, 1)) << "centred: the corner stays free";
    }
}

}  // namespace
