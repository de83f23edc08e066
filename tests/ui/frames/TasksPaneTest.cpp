// The tasks pane's model: its first page and caption, groups and tasks and
// their lookups, task clicks sent to the owner, the idle update of task
// states and names, and its fonts.

#include <afxext.h>

#include <oleacc.h>

#include "CZaraTaskCmdUI.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const UINT kBarId = 0xE810;
const UINT kCmdOpen = 32800;
const UINT kCmdSave = 32801;
const UINT kCmdNoHandler = 32802;
const UINT kCmdClose = 0xF060;  // SC_CLOSE

// Answers the update of two commands and counts the updates it sees.
class TasksTestFrame : public CFrameWnd {
public:
    BOOL m_bEnableOpen = TRUE;
    int m_nCloseUpdates = 0;

protected:
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(m_bEnableOpen);
        pCmdUI->SetText(L"&Open file\tCtrl+O");
    }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    afx_msg void OnUpdateClose(CCmdUI* pCmdUI)
    {
        m_nCloseUpdates++;
        pCmdUI->Enable(FALSE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TasksTestFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(kCmdOpen, &TasksTestFrame::OnUpdateOpen)
    ON_UPDATE_COMMAND_UI(kCmdSave, &TasksTestFrame::OnUpdateSave)
    ON_UPDATE_COMMAND_UI(kCmdClose, &TasksTestFrame::OnUpdateClose)
END_MESSAGE_MAP()

// Keeps one task disabled whatever its handler says.
class VetoTasksPane : public CZaraTasksPane {
public:
    UINT m_nVetoed = 0;
    BOOL IsTaskEnabled(int, int, UINT uiCommandID, DWORD_PTR) override { return uiCommandID != m_nVetoed; }
};

class TasksPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new TasksTestFrame;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Tasks pane test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
    }
    void TearDown() override
    {
        m_pPane.reset();
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    void CreatePane(LPCTSTR lpszCaption, CZaraTasksPane* pPane = nullptr)
    {
        m_pPane.reset(pPane != nullptr ? pPane : new CZaraTasksPane);
        ASSERT_TRUE(m_pPane->Create(lpszCaption, m_pFrame, CRect(0, 0, 200, 400), TRUE, kBarId,
                                    WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    }
    // The WM_COMMAND ids waiting in the frame's queue, removed.
    std::vector<UINT> PostedCommands()
    {
        std::vector<UINT> ids;
        MSG msg;
        while (::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(LOWORD(msg.wParam));
        return ids;
    }

    TasksTestFrame* m_pFrame = nullptr;
    std::unique_ptr<CZaraTasksPane> m_pPane;
};

TEST_F(TasksPaneTest, WithoutTextItIsTheTasksPaneWithOnePageOfThatName)
{
    CreatePane(L"");
    EXPECT_STREQ(L"Tasks Pane", static_cast<LPCTSTR>(m_pPane->GetCaption()));
    CString strText;
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Tasks Pane", static_cast<LPCTSTR>(strText));
    ASSERT_EQ(1, m_pPane->GetPagesCount());
    EXPECT_STREQ(L"Tasks Pane", static_cast<LPCTSTR>(m_pPane->GetPage(0)->m_strName));
    EXPECT_EQ(m_pPane.get(), m_pPane->GetPage(0)->m_pTaskPane);
    EXPECT_EQ(nullptr, m_pPane->GetPage(1));
    EXPECT_EQ(nullptr, m_pPane->GetPage(-1));
}

TEST_F(TasksPaneTest, TheCaptionFollowsTheWindowText)
{
    CreatePane(L"Shortcuts");
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetCaption()));
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetPage(0)->m_strName));
    m_pPane->SetWindowText(L"Merge tasks");
    EXPECT_STREQ(L"Merge tasks", static_cast<LPCTSTR>(m_pPane->GetCaption()));
    m_pPane->SetCaption(L"Other");
    CString strText;
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Other", static_cast<LPCTSTR>(strText));
    // A page keeps the name it was given.
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetPage(0)->m_strName));
}

TEST_F(TasksPaneTest, APageDescribesItselfAsAPageTab)
{
    CreatePane(L"Shortcuts");
    CZaraAccessibilityData data;
    data.m_strDescription = L"stale";
    ASSERT_TRUE(m_pPane->GetPage(0)->GetAccessibilityData(m_pPane.get(), data));
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(data.m_strName));
    EXPECT_TRUE(data.m_strDescription.IsEmpty());
    EXPECT_EQ(ROLE_SYSTEM_PAGETAB, data.m_nRole);
    EXPECT_EQ(static_cast<DWORD>(STATE_SYSTEM_DEFAULT), data.m_dwState);
    EXPECT_EQ(1, data.m_nAccHit);
}

TEST_F(TasksPaneTest, GroupsStayInPageOrderAndLookupsCountAllPages)
{
    CreatePane(L"Main");
    ASSERT_EQ(1, m_pPane->AddPage(L"Second"));
    EXPECT_EQ(-1, m_pPane->AddGroup(2, L"No such page"));
    EXPECT_EQ(0, m_pPane->AddGroup(1, L"B1"));
    EXPECT_EQ(0, m_pPane->AddGroup(0, L"A1"));  // before the second page's group
    EXPECT_EQ(1, m_pPane->AddGroup(0, L"A2"));
    EXPECT_EQ(3, m_pPane->AddGroup(1, L"B2"));
    const wchar_t* expected[] = {L"A1", L"A2", L"B1", L"B2"};
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(expected[i], static_cast<LPCTSTR>(m_pPane->GetGroup(i)->m_strName)) << i;
    EXPECT_EQ(nullptr, m_pPane->GetGroup(4));
    EXPECT_EQ(nullptr, m_pPane->GetGroup(-1));
    EXPECT_EQ(2, m_pPane->GetPageGroupCount(m_pPane->GetPage(0)));
    EXPECT_EQ(2, m_pPane->GetPageGroupCount(m_pPane->GetPage(1)));
    EXPECT_EQ(m_pPane->GetPage(1), m_pPane->GetGroup(2)->m_pPage);

    EXPECT_EQ(0, m_pPane->AddTask(2, L"Open", 0, kCmdOpen));
    EXPECT_EQ(1, m_pPane->AddLabel(2, L"Note", -1, TRUE));
    EXPECT_EQ(2, m_pPane->AddSeparator(2));
    EXPECT_EQ(-1, m_pPane->AddTask(7, L"Lost"));
    CZaraTasksPaneTaskItem* pLabel = m_pPane->GetTask(2, 1);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(m_pPane->GetGroup(2), pLabel->m_pGroup);
    EXPECT_EQ(0u, pLabel->m_uiCommandID);
    EXPECT_TRUE(pLabel->m_bIsBold);
    EXPECT_TRUE(m_pPane->GetTask(2, 2)->m_bIsSeparator);
    EXPECT_EQ(nullptr, m_pPane->GetTask(2, 3));
    EXPECT_EQ(nullptr, m_pPane->GetTask(2, -1));
    EXPECT_EQ(nullptr, m_pPane->GetTask(9, 0));
}

TEST_F(TasksPaneTest, FindWindowTaskGivesGroupAndTaskOrMinusOnes)
{
    CreatePane(L"Main");
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    for (int i = 0; i < 3; i++)
        m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(2, L"First", -1, kCmdOpen);
    ASSERT_EQ(1, m_pPane->AddWindow(2, edit.GetSafeHwnd(), 40, 100, 3));
    EXPECT_EQ(-1, m_pPane->AddWindow(2, nullptr, 40));

    int nGroup = 9, nTask = 9;
    EXPECT_TRUE(m_pPane->FindWindowTask(edit.GetSafeHwnd(), nGroup, nTask));
    EXPECT_EQ(2, nGroup);
    EXPECT_EQ(1, nTask);
    const CZaraTasksPaneTaskItem* pTask = m_pPane->GetTask(2, 1);
    EXPECT_EQ(40, pTask->m_nWindowHeight);
    EXPECT_EQ(100, pTask->m_nWindowWidth);
    EXPECT_EQ(3, pTask->m_nWindowAlign);

    nGroup = nTask = 9;
    EXPECT_FALSE(m_pPane->FindWindowTask(m_pFrame->GetSafeHwnd(), nGroup, nTask));
    EXPECT_EQ(-1, nGroup);
    EXPECT_EQ(-1, nTask);
    // Tasks without a window do not match a null handle.
    EXPECT_FALSE(m_pPane->FindWindowTask(nullptr, nGroup, nTask));
    EXPECT_EQ(-1, nGroup);
    edit.DestroyWindow();
}

TEST_F(TasksPaneTest, AClickedCommandTaskIsPostedToTheOwnerAndALabelIsNot)
{
    CreatePane(L"Main");
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(0, L"Open", -1, kCmdOpen);
    m_pPane->AddLabel(0, L"Label");
    PostedCommands();

    m_pPane->ClickTask(m_pPane->GetTask(0, 0));
    EXPECT_EQ(std::vector<UINT>{kCmdOpen}, PostedCommands());
    m_pPane->ClickTask(m_pPane->GetTask(0, 1));
    m_pPane->ClickTask(nullptr);
    CZaraTasksPaneTaskItem orphan(L"Orphan", -1, kCmdSave, 0, nullptr);
    m_pPane->ClickTask(&orphan);
    EXPECT_TRUE(PostedCommands().empty());
}

// Records what a click reports.
class ClickRecordingPane : public CZaraTasksPane {
public:
    int m_nGroup = -2, m_nTask = -2;
    UINT m_nCmd = 0;
    DWORD_PTR m_dwData = 0;
    void OnClickTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData) override
    {
        m_nGroup = nGroup;
        m_nTask = nTask;
        m_nCmd = uiCommandID;
        m_dwData = dwUserData;
    }
};

TEST_F(TasksPaneTest, AClickReportsTheGroupAndTaskIndexAndUserData)
{
    ClickRecordingPane* pPane = new ClickRecordingPane;
    CreatePane(L"Main", pPane);
    pPane->AddGroup(0, L"G0");
    pPane->AddGroup(0, L"G1");
    pPane->AddTask(1, L"A", -1, kCmdOpen);
    pPane->AddTask(1, L"B", -1, kCmdSave, 0x1234);
    pPane->ClickTask(pPane->GetTask(1, 1));
    EXPECT_EQ(1, pPane->m_nGroup);
    EXPECT_EQ(1, pPane->m_nTask);
    EXPECT_EQ(kCmdSave, pPane->m_nCmd);
    EXPECT_EQ(static_cast<DWORD_PTR>(0x1234), pPane->m_dwData);
}

TEST_F(TasksPaneTest, TheIdleUpdateEnablesRenamesAndSkipsSystemCommands)
{
    VetoTasksPane* pPane = new VetoTasksPane;
    CreatePane(L"Main", pPane);
    pPane->AddGroup(0, L"G0");
    pPane->AddGroup(0, L"G1");
    pPane->AddTask(0, L"Open", -1, kCmdOpen);
    pPane->AddTask(0, L"Close", -1, kCmdClose);
    pPane->AddTask(1, L"Save", -1, kCmdSave);
    pPane->AddTask(1, L"Nobody", -1, kCmdNoHandler);
    pPane->AddTask(1, L"Open again", -1, kCmdOpen);

    m_pFrame->m_bEnableOpen = FALSE;
    pPane->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_FALSE(pPane->GetTask(0, 0)->m_bEnabled);
    EXPECT_STREQ(L"&Open file", static_cast<LPCTSTR>(pPane->GetTask(0, 0)->m_strName));
    EXPECT_STREQ(L"&Open file", static_cast<LPCTSTR>(pPane->GetTask(1, 2)->m_strName));
    EXPECT_EQ(0, m_pFrame->m_nCloseUpdates);
    EXPECT_TRUE(pPane->GetTask(0, 1)->m_bEnabled);
    EXPECT_TRUE(pPane->GetTask(1, 1)->m_bEnabled);  // no handler, not asked to disable

    m_pFrame->m_bEnableOpen = TRUE;
    pPane->m_nVetoed = kCmdSave;
    pPane->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_TRUE(pPane->GetTask(0, 0)->m_bEnabled);
    EXPECT_FALSE(pPane->GetTask(1, 0)->m_bEnabled);  // vetoed though its handler enables it
    EXPECT_FALSE(pPane->GetTask(1, 1)->m_bEnabled);  // no handler
    EXPECT_EQ(0, m_pFrame->m_nCloseUpdates);
}

TEST_F(TasksPaneTest, AnUpdateDisablesTheHostedWindowWithItsTask)
{
    CreatePane(L"Main");
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddWindow(0, edit.GetSafeHwnd(), 30);
    CZaraTasksPaneTaskItem* pTask = m_pPane->GetTask(0, 0);
    pTask->m_uiCommandID = kCmdOpen;

    CZaraTaskCmdUI state;
    state.m_pOther = m_pPane.get();
    state.m_nIndex = 0;
    state.m_nIndexMax = 1;
    state.m_nID = kCmdOpen;
    state.Enable(FALSE);
    EXPECT_FALSE(pTask->m_bEnabled);
    EXPECT_FALSE(edit.IsWindowEnabled());
    state.Enable(TRUE);
    EXPECT_TRUE(edit.IsWindowEnabled());
    // A group index past the end changes nothing.
    state.m_nIndex = 5;
    state.Enable(FALSE);
    state.SetText(L"x");
    EXPECT_TRUE(pTask->m_bEnabled);
    edit.DestroyWindow();
}

TEST_F(TasksPaneTest, SetFontRebuildsTheDerivedFontsAndGetFontFallsBackToTheGuiFont)
{
    CreatePane(L"Main");
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), reinterpret_cast<HGDIOBJ>(m_pPane->SendMessage(WM_GETFONT)));

    LOGFONT lf = {};
    lf.lfHeight = -21;
    wcscpy(lf.lfFaceName, L"Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    m_pPane->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    EXPECT_EQ(font.GetSafeHandle(), reinterpret_cast<HGDIOBJ>(m_pPane->SendMessage(WM_GETFONT)));

    struct Case {
        CFont* pFont;
        LONG nWeight;
        BYTE bUnderline;
    } cases[] = {{&m_pPane->GetBoldFont(), FW_BOLD, FALSE},
                 {&m_pPane->GetBoldUnderlineFont(), FW_BOLD, TRUE},
                 {&m_pPane->GetUnderlineFont(), FW_NORMAL, TRUE}};
    for (const Case& c : cases) {
        LOGFONT lfGot = {};
        ASSERT_TRUE(c.pFont->GetLogFont(&lfGot));
        EXPECT_EQ(-21, lfGot.lfHeight);
        EXPECT_EQ(c.nWeight, lfGot.lfWeight);
        EXPECT_EQ(c.bUnderline, lfGot.lfUnderline);
        EXPECT_STREQ(L"Tahoma", static_cast<LPCTSTR>(CString(lfGot.lfFaceName)));
    }
    m_pPane->SendMessage(WM_SETFONT, 0, TRUE);
    LOGFONT lfBold = {};
    m_pPane->GetBoldFont().GetLogFont(&lfBold);
    EXPECT_NE(-21, lfBold.lfHeight);
    m_pPane->DestroyWindow();
}

TEST_F(TasksPaneTest, TheWindowsEndDeletesTheGroupsAndTheStandardDragBecomesImmediate)
{
    CreatePane(L"Main");
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(0, L"T", -1, kCmdOpen);
    m_pPane->DestroyWindow();
    EXPECT_EQ(0, m_pPane->GetGroupCount());
    EXPECT_EQ(1, m_pPane->GetPagesCount());

    // The outline drag (bit 2) is not offered; other modes pass.
    const struct {
        int nMode;
        DWORD dwStyle;
    } modes[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}};
    for (const auto& mode : modes) {
        m_pPane->SetDockMode(mode.nMode);
        EXPECT_EQ(mode.dwStyle, m_pPane->GetControlBarStyle()) << mode.nMode;
    }
}

}  // namespace
