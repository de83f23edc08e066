/*
 * Tests how the start-up code launches Ardmoor.exe: the result it returns, the message it shows,
 * and the current directory during and after the launch. The fixture provides scratch folders and
 * a StarterSeams object, which puts recording fakes in place of the registry, the launcher and the
 * message box. A test first places files, registry data and a launch result, then calls
 * StartMainProgram and reads what the fakes recorded. The last two tests check the module
 * directory and the application object's InitInstance.
 */
#include "CTolvanerApp.h"
#include "MainProgramStart.h"
#include "StarterTestSupport.h"

#include "AfxOleInit.h"

#include <gtest/gtest.h>

#include <shellapi.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace main_program_start_test_unit {

using namespace startertest;

namespace {

const wchar_t kNotesKey[] = L"SOFTWARE\\Lotus\\Notes";

// A starter folder with or without the main program beside it, a Notes
// folder and another folder the test starts from.
class MainProgramStart : public ::testing::Test {
protected:
    // The current directory belongs to the whole process, so each test saves it here and TearDown
    // puts it back.
    void SetUp() override
    {
        m_previousDirectory = CurrentDirectory();
        ASSERT_TRUE(::SetCurrentDirectoryW(m_elsewhere.Path().c_str()));
    }
    // This runs before the ScratchFolder members are destroyed, which matters because Windows does
    // not remove a folder that is a process's current directory.
    void TearDown() override { ::SetCurrentDirectoryW(m_previousDirectory.c_str()); }

    // Two bytes are enough, since the fake launcher records the path and never runs the file.
    void PlaceMainProgram() { WriteTextFile(m_starter / L"Ardmoor.exe", "MZ"); }
    void RecordNotesPath(const std::wstring& path)
    {
        FakeKey key;
        key.data = Utf16(path);
        // Assigning by key name replaces an earlier record, so one test can try several paths in
        // turn.
        m_seams.keys[kNotesKey] = key;
    }
    static std::wstring AppName() { return AfxGetAppName(); }

    StarterSeams m_seams;
    ScratchFolder m_starter{L"ardstart-starter"};
    ScratchFolder m_notes{L"ardstart-notes"};
    ScratchFolder m_elsewhere{L"ardstart-elsewhere"};
    std::wstring m_previousDirectory;
};

TEST_F(MainProgramStart, MissingMainProgramIsToldWithoutAskingForNotes)
{
    // A usable Notes path is recorded on purpose: the empty opens and zero queries below then show
    // that the main program is checked before the registry is touched.
    RecordNotesPath(m_notes.Path());
    EXPECT_EQ(ardstart::StartResult::MainProgramMissing,
              ardstart::StartMainProgram(m_starter.Path().c_str()));
    ASSERT_EQ(1u, m_seams.boxes.size());
    EXPECT_EQ(L"Can not find \"Ardmoor.exe\". Please reinstall the software", m_seams.boxes[0].text);
    EXPECT_EQ(AppName(), m_seams.boxes[0].caption);
    // The mask keeps just the button bits, so an icon flag would not make this fail.
    EXPECT_EQ((UINT)MB_OK, m_seams.boxes[0].type & MB_TYPEMASK);
    EXPECT_TRUE(m_seams.opens.empty());
    EXPECT_EQ(0, m_seams.queries);
    EXPECT_TRUE(m_seams.launches.empty());

    // A folder of that name is not the program either.
    ASSERT_TRUE(::CreateDirectoryW((m_starter / L"Ardmoor.exe").c_str(), nullptr));
    // The folder has the right name and exists, so this result shows that the check tells files
    // from folders. The boxes are not cleared in between, hence two of them below.
    EXPECT_EQ(ardstart::StartResult::MainProgramMissing,
              ardstart::StartMainProgram(m_starter.Path().c_str()));
    EXPECT_EQ(2u, m_seams.boxes.size());
    EXPECT_TRUE(m_seams.opens.empty());
}

// The caption is the program's file name: the start-up program has no title.
TEST_F(MainProgramStart, CaptionIsTheProgramFileName)
{
    wchar_t szModule[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szModule, MAX_PATH);
    std::wstring name = szModule;
    // "C:\bin\starter_tests.exe" first becomes "starter_tests.exe", and the next line cuts it to
    // "starter_tests".
    name = name.substr(name.rfind(L'\\') + 1);
    name = name.substr(0, name.rfind(L'.'));
    EXPECT_EQ(name, AppName());
}

TEST_F(MainProgramStart, StartsTheMainProgramFromTheNotesFolder)
{
    PlaceMainProgram();
    // The blanks must be trimmed before the path can be used. The trailing backslash may stay,
    // because SameFolder ignores it.
    RecordNotesPath(L"  " + m_notes.Path() + L"\\  ");
    EXPECT_EQ(ardstart::StartResult::Started, ardstart::StartMainProgram(m_starter.Path().c_str()));
    EXPECT_TRUE(m_seams.boxes.empty());
    ASSERT_EQ(1u, m_seams.launches.size());
    const LaunchCall& launch = m_seams.launches[0];
    EXPECT_EQ(L"open", launch.verb);
    EXPECT_EQ(m_starter / L"Ardmoor.exe", launch.file);
    EXPECT_FALSE(launch.hasParameters);
    // With no directory handed to the launcher, the main program gets the Notes folder only by
    // inheriting the current directory. That is why the fake records the current directory at the
    // moment of the call.
    EXPECT_FALSE(launch.hasDirectory);
    EXPECT_EQ(SW_SHOWNORMAL, launch.show);
    EXPECT_TRUE(SameFolder(m_notes.Path(), launch.currentDirectory)) << launch.currentDirectory;
    // The starter's own current directory is back.
    EXPECT_TRUE(SameFolder(m_elsewhere.Path(), CurrentDirectory())) << CurrentDirectory();
}

TEST_F(MainProgramStart, LongCurrentDirectoryIsRestoredWhole)
{
    PlaceMainProgram();
    RecordNotesPath(m_notes.Path());
    // 257 characters: a buffer of 256 would cut it.
    const std::wstring base = m_elsewhere.Path();
    // Keeps the subtraction below from wrapping round: a base of 199 characters still leaves 57
    // letters for the new folder's name.
    ASSERT_LT(base.size(), 200u);
    // A base of 60 characters gives 60 + 1 + 196 = 257.
    const std::wstring deeper = base + L"\\" + std::wstring(256 - base.size(), L'd');
    ASSERT_TRUE(::CreateDirectoryW(deeper.c_str(), nullptr)) << ::GetLastError();
    ASSERT_TRUE(::SetCurrentDirectoryW(deeper.c_str())) << ::GetLastError();
    // Confirms the premise; with a shorter directory the test would pass without testing anything.
    ASSERT_GT(CurrentDirectory().size(), 256u);

    EXPECT_EQ(ardstart::StartResult::Started, ardstart::StartMainProgram(m_starter.Path().c_str()));
    EXPECT_TRUE(SameFolder(deeper, CurrentDirectory())) << CurrentDirectory();
    ::SetCurrentDirectoryW(m_elsewhere.Path().c_str());
}

TEST_F(MainProgramStart, NotesMissingIsToldAndNothingStarts)
{
    PlaceMainProgram();
    // Values the search refuses by their text alone: an empty one, one without a backslash and one
    // that begins with a backslash.
    const std::wstring notMissing[] = {L"", L"Notes", L"\\Notes"};
    for (const std::wstring& path : notMissing) {
        // Narrowing character by character works here because the listed paths are plain ASCII.
        SCOPED_TRACE(testing::Message() << "\"" << std::string(path.begin(), path.end()) << "\"");
        m_seams.boxes.clear();
        RecordNotesPath(path);
        EXPECT_EQ(ardstart::StartResult::NotesMissing,
                  ardstart::StartMainProgram(m_starter.Path().c_str()));
        ASSERT_EQ(1u, m_seams.boxes.size());
        EXPECT_EQ(L"Lotus Notes is not installed in your system or maybe not configured properly. "
                  L"\n\r\n\rPlease Installed Lotus Note and configure it properly, and then "
                  L"install the software",
                  m_seams.boxes[0].text);
        EXPECT_EQ(AppName(), m_seams.boxes[0].caption);
        EXPECT_TRUE(m_seams.launches.empty());
        EXPECT_TRUE(SameFolder(m_elsewhere.Path(), CurrentDirectory()));
    }
    // A recorded folder that is not there cannot become current.
    m_seams.boxes.clear();
    // This path passes the text checks of the search, so the same result now comes from the failed
    // change of directory.
    RecordNotesPath(m_notes / L"gone");
    EXPECT_EQ(ardstart::StartResult::NotesMissing,
              ardstart::StartMainProgram(m_starter.Path().c_str()));
    EXPECT_EQ(1u, m_seams.boxes.size());
    EXPECT_TRUE(m_seams.launches.empty());
}

// The system's text for an error code, without the line break such texts end in, so that it can be
// compared with the end of the message box text. It is empty when the system has no text for the
// code.
std::wstring SystemText(DWORD dwError)
{
    wchar_t szText[512] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwError,
                     0, szText, 512, nullptr);
    std::wstring text = szText;
    while (!text.empty() && iswspace(text.back()))
        text.pop_back();
    return text;
}

TEST_F(MainProgramStart, FailedStartIsToldWithTheSystemsReason)
{
    PlaceMainProgram();
    RecordNotesPath(m_notes.Path());
    // Pairs a failure value of ShellExecute with the Windows error whose text the user should see.
    // The two numberings agree for a missing file (both 2) but not for a missing association (31
    // against 1155), so the code has to translate.
    const struct {
        INT_PTR result;
        DWORD error;
    } cases[] = {
        {SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
        {SE_ERR_ACCESSDENIED, ERROR_ACCESS_DENIED},
        {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
        {0, ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        m_seams.boxes.clear();
        m_seams.launchResult = c.result;
        EXPECT_EQ(ardstart::StartResult::LaunchFailed,
                  ardstart::StartMainProgram(m_starter.Path().c_str()));
        ASSERT_EQ(1u, m_seams.boxes.size());
        const std::wstring reason = SystemText(c.error);
        // An empty reason would let the comparison below pass for a message that gives no reason
        // at all.
        ASSERT_FALSE(reason.empty());
        EXPECT_EQ(L"Can not start \"Ardmoor.exe\": " + reason, m_seams.boxes[0].text);
        EXPECT_EQ(AppName(), m_seams.boxes[0].caption);
        // The change to the Notes folder comes before the launch, so it must be undone after a
        // failed launch too.
        EXPECT_TRUE(SameFolder(m_elsewhere.Path(), CurrentDirectory()));
    }
    // 33 and above is a start.
    m_seams.boxes.clear();
    m_seams.launchResult = 33;
    EXPECT_EQ(ardstart::StartResult::Started, ardstart::StartMainProgram(m_starter.Path().c_str()));
    EXPECT_TRUE(m_seams.boxes.empty());
}

TEST(ModuleDirectory, IsTheFolderOfThisProgram)
{
    const std::wstring folder = Str(ardstart::GetModuleDirectory());
    ASSERT_FALSE(folder.empty());
    // Callers add their own separator, as the next line and the InitInstance test do.
    EXPECT_NE(L'\\', folder.back());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW((folder + L"\\starter_tests.exe").c_str()));
}

// The application object does its one job and never runs a message loop.
TEST(TolvanerApp, InitInstanceStartsAndEnds)
{
    StarterSeams seams;
    FakeKey key;
    // A drive root serves as the Notes path, so the outcome below turns on whether Ardmoor.exe
    // lies beside the tests.
    key.data = Utf16(L"C:\\");
    seams.keys[kNotesKey] = key;
    // This is theApp from StarterTestSupport.cpp, the same class the start-up program uses.
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);
    // FALSE tells MFC to end the program instead of entering the message loop.
    EXPECT_FALSE(pApp->InitInstance());
    // Like every program of ours, it lets its windows host ActiveX controls.
    EXPECT_TRUE(AfxOleControlContainerEnabled());
    const std::wstring mainProgram = Str(ardstart::GetModuleDirectory()) + L"\\Ardmoor.exe";
    // The build folder may or may not hold the main program, so either outcome is accepted, each
    // with its own checks.
    if (::GetFileAttributesW(mainProgram.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ASSERT_EQ(1u, seams.boxes.size());
        EXPECT_EQ(ardstart::kMainProgramMissingText, seams.boxes[0].text);
        EXPECT_TRUE(seams.launches.empty());
    } else {
        EXPECT_TRUE(seams.boxes.empty());
        ASSERT_EQ(1u, seams.launches.size());
        EXPECT_EQ(mainProgram, seams.launches[0].file);
    }
    // The help key reaches the platform's help.
    EXPECT_TRUE(pApp->OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, nullptr));
}

}  // namespace

}  // namespace main_program_start_test_unit
