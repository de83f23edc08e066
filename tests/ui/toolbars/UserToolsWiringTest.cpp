// User tools and tear-off menus wired into the program: the workspace
// makes, loads, saves and deletes the managers through the toolbars'
// answers, and a tool's command chosen on a toolbar or in a popup menu
// runs the tool instead of reaching the frame.

#include "CZaraMenuHash.h"
#include "MenuBarTestSupport.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraWorkspace.h"
#include "RegistryScratchKey.h"
#include "TearOffManager.h"
#include "PopupMenuTestSupport.h"
#include "ToolbarTestSupport.h"

#include <string>
#include <vector>

namespace user_tools_wiring_test_unit {

namespace {

const UINT kPlaceholder = 33000;
const UINT kFirst = 33001;
const UINT kLast = 33003;

std::vector<CString> s_launched;

BOOL RecordLaunch(const CZaraUserTool::LaunchRequest& request)
{
    CString str = request.strProgram;
    for (const CString& strArg : request.arguments)
        str += L" " + strArg;
    s_launched.push_back(str);
    return TRUE;
}

void IgnoreReport(const CString&) {}

// A frame that handles Back and records the commands it receives; it
// greys commands without a handler.
class CCommandFrame : public TestFrame {
public:
    afx_msg void OnBack() {}
    std::vector<UINT> m_commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        return TestFrame::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandFrame, TestFrame)
ON_COMMAND(ID_TB_BACK, OnBack)
END_MESSAGE_MAP()

class UserToolsWiringTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        s_launched.clear();
        m_pfnOldLaunch = CZaraUserTool::s_pfnLaunch;
        m_pfnOldReport = CZaraUserTool::s_pfnReport;
        CZaraUserTool::s_pfnLaunch = RecordLaunch;
        CZaraUserTool::s_pfnReport = IgnoreReport;
    }
    void TearDown() override
    {
        CZaraUserTool::s_pfnLaunch = m_pfnOldLaunch;
        CZaraUserTool::s_pfnReport = m_pfnOldReport;
        ToolbarTest::TearDown();
    }
    static CZaraUserTool* AddTool(CZaraUserToolsManager& manager, const wchar_t* pszName, const wchar_t* pszArgs)
    {
        CZaraUserTool* pTool = manager.CreateNewTool();
        pTool->m_strName = pszName;
        pTool->SetCommand(L"notepad");
        pTool->m_strArgs = pszArgs;
        return pTool;
    }
    // What the launches asked for, with the program's folder cut off.
    static std::vector<std::wstring> Launched()
    {
        std::vector<std::wstring> launched;
        for (const CString& str : s_launched) {
            const int iSlash = str.Left(str.Find(L' ') < 0 ? str.GetLength() : str.Find(L' ')).ReverseFind(L'\\');
            launched.push_back(str.Mid(iSlash + 1).MakeLower().GetString());
        }
        return launched;
    }

    CZaraUserTool::PFNLAUNCH m_pfnOldLaunch = nullptr;
    CZaraUserTool::PFNREPORT m_pfnOldReport = nullptr;
};

}  // namespace

TEST_F(UserToolsWiringTest, TheWorkspaceMakesLoadsSavesAndDeletesItsManagers)
{
    RegistryScratchKey key;
    const CString strPath = key.Path() + L"\\";
    {
        CZaraWorkspace workspace;
        CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
        EXPECT_FALSE(services.HasUserToolsManager());
        EXPECT_FALSE(workspace.EnableUserTools(kPlaceholder, kLast, kFirst));
        ASSERT_TRUE(workspace.EnableUserTools(kPlaceholder, kFirst, kLast));
        ASSERT_NE(nullptr, g_pUserToolsManager);
        EXPECT_FALSE(workspace.EnableUserTools(kPlaceholder, kFirst, kLast));
        EXPECT_TRUE(services.HasUserToolsManager());
        EXPECT_EQ(3, g_pUserToolsManager->GetMaxTools());
        EXPECT_EQ(kPlaceholder, g_pUserToolsManager->GetToolsEntryCmd());

        AddTool(*g_pUserToolsManager, L"Editor", L"-a b");
        services.SaveUserTools(strPath);
        g_pUserToolsManager->RemoveTool(g_pUserToolsManager->FindTool(kFirst));
        services.LoadUserTools(strPath);
        CZaraUserTool* pLoaded = g_pUserToolsManager->FindTool(kFirst);
        ASSERT_NE(nullptr, pLoaded);
        EXPECT_EQ(CString(L"Editor"), pLoaded->m_strName);

        // The view double-click route and the dialogs' accelerators run tools here.
        EXPECT_TRUE(services.InvokeUserTool(kFirst));
        EXPECT_FALSE(services.InvokeUserTool(kFirst + 1));
        EXPECT_EQ(std::vector<std::wstring>{L"notepad.exe -a b"}, Launched());

        ASSERT_TRUE(workspace.EnableTearOffMenus(0xE900, 0xE90F));
        ASSERT_NE(nullptr, g_pTearOffMenuManager);
        EXPECT_EQ(0xE900u, g_pTearOffMenuManager->GetFirstID());
        EXPECT_EQ(0xE90Fu, g_pTearOffMenuManager->GetLastID());
        EXPECT_EQ(0xE900u, g_pTearOffMenuManager->GetFreeTearOffID());
        EXPECT_FALSE(workspace.EnableTearOffMenus(0xE900, 0xE90F));
    }
    EXPECT_EQ(nullptr, g_pUserToolsManager);
    EXPECT_EQ(nullptr, g_pTearOffMenuManager);

    // A manager the application made itself outlives the workspace.
    CZaraUserToolsManager own(kPlaceholder, kFirst, kLast);
    {
        CZaraWorkspace workspace;
        EXPECT_FALSE(workspace.EnableUserTools(kPlaceholder, kFirst, kLast));
    }
    EXPECT_EQ(&own, g_pUserToolsManager);
}

TEST_F(UserToolsWiringTest, AToolsButtonOnAToolbarRunsTheToolInsteadOfSendingItsCommand)
{
    CZaraUserToolsManager manager(kPlaceholder, kFirst, kLast);
    AddTool(manager, L"Editor", L"one");
    AddTool(manager, L"Viewer", L"two");
    CCommandFrame frame;

    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame));
    bar.InsertButton(new CZaraToolbarButton(kFirst, -1, L"Editor"));
    bar.InsertButton(new CZaraToolbarButton(ID_TB_BACK, -1, L"Back"));
    bar.LayOut(300, 30);
    // The tool's button stays enabled though no handler takes its command.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(bar.GetButton(0)->m_nStyle & TBBS_DISABLED);
    for (int i = 0; i < 2; i++) {
        const CPoint pt = bar.GetButton(i)->m_rect.CenterPoint();
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    EXPECT_EQ(std::vector<std::wstring>{L"notepad.exe one"}, Launched());
    EXPECT_EQ(std::vector<UINT>{ID_TB_BACK}, frame.m_commands);

    bar.DestroyWindow();
}

// A popup's row of a tool runs the tool; an ordinary row's command still
// reaches the frame.
TEST_F(PopupMenuTest, AToolsRowInAPopupMenuRunsTheToolInsteadOfPostingItsCommand)
{
    s_launched.clear();
    const CZaraUserTool::PFNLAUNCH pfnOld = CZaraUserTool::s_pfnLaunch;
    CZaraUserTool::s_pfnLaunch = RecordLaunch;
    {
        CZaraUserToolsManager manager(kPlaceholder, kFirst, kLast);
        CZaraUserTool* pTool = manager.CreateNewTool();
        pTool->SetCommand(L"notepad");
        pTool->m_strArgs = L"two";
        MakeMenuButtons();
        for (UINT uiCmd : {kFirst, static_cast<UINT>(ID_PM_PASTE_TEXT)}) {
            auto* pPopup = new CZaraPopupMenu;
            ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10,
                                       MakeMenu({{kFirst, L"Viewer"}, {ID_PM_PASTE_TEXT, L"Text"}})));
            pPopup->GetMenuBar()->InvokeMenuCommand(uiCmd, nullptr);
            Pump();
        }
    }
    CZaraUserTool::s_pfnLaunch = pfnOld;
    ASSERT_EQ(1u, s_launched.size());
    EXPECT_NE(-1, s_launched[0].Find(L" two"));
    EXPECT_EQ(1, m_pFrame->m_nPasteText);
}

namespace {

// A popup's rows: texts, "|" for a separator.
std::wstring Rows(CZaraPopupMenu* pPopup)
{
    std::wstring str;
    CZaraPopupMenuBar* pBar = pPopup->GetMenuBar();
    for (int i = 0; i < pBar->GetCount(); i++) {
        const CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (!str.empty())
            str += L" ";
        str += (pButton->m_nStyle & TBBS_SEPARATOR) ? std::wstring(L"|") : std::wstring(pButton->m_strText.GetString());
    }
    return str;
}

}  // namespace

// The tools' placeholder in a menu gives way to the tools, set apart by
// separators; without tools it goes, and no separator stays doubled.
TEST_F(PopupMenuTest, TheToolsPlaceholderOfAMenuBecomesTheTools)
{
    CZaraUserToolsManager manager(kPlaceholder, kFirst, kLast);
    MakeMenuButtons();
    struct Case {
        const char* pszName;
        std::vector<std::pair<UINT, LPCWSTR>> items;
        int nTools;
        const wchar_t* pszRows;
    };
    const Case kCases[] = {
        {"between commands", {{ID_PM_NEW, L"New"}, {kPlaceholder, L"Tools"}, {ID_PM_OPEN, L"Open"}}, 2,
         L"New | Editor Viewer | Open"},
        {"after a separator", {{ID_PM_NEW, L"New"}, {0, nullptr}, {kPlaceholder, L"Tools"}}, 1, L"New | Editor"},
        {"no tools", {{ID_PM_NEW, L"New"}, {0, nullptr}, {kPlaceholder, L"Tools"}, {0, nullptr}, {ID_PM_OPEN, L"Open"}},
         0, L"New | Open"},
    };
    for (const Case& c : kCases) {
        while (!manager.GetUserTools().IsEmpty())
            manager.RemoveTool(static_cast<CZaraUserTool*>(manager.GetUserTools().GetHead()));
        for (int i = 0; i < c.nTools; i++)
            manager.CreateNewTool()->m_strName = i == 0 ? L"Editor" : L"Viewer";
        HMENU hMenu = ::CreatePopupMenu();
        for (const auto& item : c.items)
            ::AppendMenuW(hMenu, item.first == 0 ? MF_SEPARATOR : MF_STRING, item.first, item.second);
        // A handle of an earlier case's menu may come back: its cached rows go.
        g_menuHash.RemoveMenu(hMenu);
        auto* pPopup = new CZaraPopupMenu;
        ASSERT_TRUE(pPopup->Create(m_pFrame, 10, 10, hMenu)) << c.pszName;
        EXPECT_EQ(std::wstring(c.pszRows), Rows(pPopup)) << c.pszName;
        Close(pPopup);
    }
}


// A tool's button keeps the tool's icon when the buttons take their images
// from the command images again; another command without an image there
// turns to its text.
TEST_F(UserToolsWiringTest, AToolsButtonKeepsItsImageWhenImagesAreTakenFromTheCommands)
{
    CZaraUserToolsManager manager(kPlaceholder, kFirst, kLast);
    AddTool(manager, L"Editor", L"");
    const struct {
        UINT uiCmd;
        BOOL bImage;
        const wchar_t* pszText;
    } kCases[] = {{kFirst, TRUE, L""}, {kLast, TRUE, L""}, {ID_TB_NEXT, FALSE, L"Wizard Next"}};
    for (const auto& c : kCases) {
        CZaraToolbarButton button(c.uiCmd, 3, nullptr);
        button.m_bImage = TRUE;
        button.m_bText = FALSE;
        button.UpdateImageFromCommand();
        EXPECT_EQ(c.bImage, button.m_bImage) << c.uiCmd;
        EXPECT_EQ(!c.bImage, button.m_bText) << c.uiCmd;
        EXPECT_EQ(CString(c.pszText), button.m_strText) << c.uiCmd;
    }
}

// A tool's button shows the tool's name as its tip (its command has no
// string); an ordinary command's tip comes from its string.
TEST_F(UserToolsWiringTest, AToolsButtonTipIsItsCaption)
{
    CZaraUserToolsManager manager(kPlaceholder, kFirst, kLast);
    AddTool(manager, L"Editor", L"");
    TestFrame frame;
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame));
    // Standard buttons (with images), each with a caption.
    bar.InsertButton(new CZaraToolbarButton(kFirst, 0, L"&Editor && more"));
    bar.InsertButton(new CZaraToolbarButton(ID_TB_NEXT, 1, L"Next"));
    for (int i = 0; i < 2; i++) {
        ASSERT_FALSE(bar.GetButton(i)->m_bUserButton) << i;
        bar.GetButton(i)->m_bText = TRUE;
    }
    bar.LayOut(300, 30);
    const wchar_t* kTips[] = {L"Editor & more", L"Wizard Next"};
    for (int i = 0; i < 2; i++) {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        EXPECT_NE(-1, bar.OnToolHitTest(bar.GetButton(i)->m_rect.CenterPoint(), &ti)) << i;
        const CString strTip = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK ? ti.lpszText : L"";
        if (ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACK)
            free(ti.lpszText);
        EXPECT_EQ(std::wstring(kTips[i]), std::wstring(strTip.GetString())) << i;
    }
    bar.DestroyWindow();
}

// Once the tools are loaded the menu bar shows a tool's command under the
// tool's name and lays itself out again.
TEST_F(MenuBarTest, RebuildingTheItemsNamesTheToolsButtonsAfterTheirTools)
{
    MakeFrame();
    CZaraUserToolsManager manager(ID_MB_GO - 1, ID_MB_GO, ID_MB_GO + 2);
    CZaraMenuBar& bar = Bar();
    int iGo = -1;
    for (int i = 0; i < bar.GetCount(); i++) {
        if (bar.GetButton(i)->m_nID == ID_MB_GO)
            iGo = i;
    }
    ASSERT_GE(iGo, 0);
    ASSERT_LT(iGo + 1, bar.GetCount());
    EXPECT_EQ(CString(L"&Go"), bar.GetButton(iGo)->m_strText);
    const CRect rectNext = bar.GetButton(iGo + 1)->m_rect;

    CZaraUserTool* pTool = manager.CreateNewTool();
    ASSERT_EQ(static_cast<UINT>(ID_MB_GO), pTool->m_nCmdId);
    pTool->m_strName = L"A much longer tool name";
    bar.RebuildItems(TRUE);
    EXPECT_EQ(CString(L"A much longer tool name"), bar.GetButton(iGo)->m_strText);
    EXPECT_GT(bar.GetButton(iGo + 1)->m_rect.left, rectNext.left);
}

}  // namespace user_tools_wiring_test_unit
