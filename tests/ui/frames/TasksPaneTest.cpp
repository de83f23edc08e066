// The tasks pane's model: its first page and caption, groups and tasks and
// their lookups, task clicks sent to the owner, the idle update of task
// states and names, and its fonts.

#include <afxext.h>

#include <oleacc.h>

#include "AnimationTimerSeam.h"
#include "CZaraTaskCmdUI.h"
#include "CZaraTasksPane.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPanePage.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraCaptionMenuButton.h"
#include "CZaraGlobalData.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraTaskPaneMiniFrameWnd.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraTasksPaneToolBar.h"
#include "CZaraToolBoxEx.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "ZaraLookFramesTable.h"
#include "ZaraFramesResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

#include <memory>
#include <vector>

// A look that gives toolbar buttons a wide extra border.
class CExtraBorderLook : public CZaraVisualManager {
    // The runtime class declared here is what the button border test passes to SetDefaultManager
    // through RUNTIME_CLASS. The declaring and the implementing macro belong together; without
    // either one the look could not be handed over by class.
    DECLARE_DYNCREATE(CExtraBorderLook)
public:
    // The size must differ from the (0, 0) that the test finds under the default look, in both
    // directions, so that a button which took the border into account would change its width and
    // its height.
    CSize GetButtonExtraBorder() override { return CSize(10, 6); }
};
IMPLEMENT_DYNCREATE(CExtraBorderLook, CZaraVisualManager)

namespace {

// The child window id shared by the fixtures' panes. A second pane that lives beside the fixture's
// one takes kBarId + 1.
const UINT kBarId = 0xE810;
const UINT kCmdOpen = 32800;
const UINT kCmdSave = 32801;
// This id is missing from the frame's message map, so an update pass finds no handler for it. It
// shows what a pass does with unhandled tasks, depending on its second argument.
const UINT kCmdNoHandler = 32802;
// The frame does have an update handler for this id. A task that stays enabled with the handler's
// count at 0 therefore proves that the pane skipped the command, not that nobody would have
// answered.
const UINT kCmdClose = 0xF060;  // SC_CLOSE

// Answers the update of two commands and counts the updates it sees.
class TasksTestFrame : public CFrameWnd {
public:
    // The answer OnUpdateOpen gives. A test flips it between two update passes to see a task go
    // from disabled back to enabled.
    BOOL m_bEnableOpen = TRUE;
    int m_nCloseUpdates = 0;

protected:
    // Sets the state and the text in one answer. The text carries a tab and a shortcut, so the
    // tests can see that the task's name takes the part before the tab: "&Open file\tCtrl+O"
    // becomes "&Open file".
    afx_msg void OnUpdateOpen(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(m_bEnableOpen);
        pCmdUI->SetText(L"&Open file\tCtrl+O");
    }
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
    // Leaves two traces, a higher count and a disabled command, so an update that reached this
    // handler would show both in the frame and in the task.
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
    // Zero vetoes none of the command tasks the test adds, as their ids are all non-zero. The test
    // sets an id between two passes to start the veto.
    UINT m_nVetoed = 0;
    // Answers by command id and ignores the group, the task and the user data. FALSE must win over
    // a handler that enables the command, which the second pass of the idle update test checks
    // with kCmdSave.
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
        // The pane goes before the frame. Its window is a child of the frame, and destroying the
        // frame first would end that window under an object which the unique_ptr still owns.
        m_pPane.reset();
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // Takes ownership of pPane, or makes a plain pane when it is null. A test that passes a
    // derived pane may keep its raw pointer, which stays valid until m_pPane is reset. A failed
    // assertion in here leaves this helper, not the calling test.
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
        // The filter admits WM_COMMAND alone, so other queued messages stay in place. Because the
        // messages are removed, a call whose result is ignored serves as a drain before the action
        // under test, and the next call then sees just what that action posted.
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
    // An index that names no page is the caller's error.
    for (int nPage : {1, -1}) {
        // MFC throws its exceptions by pointer and the catcher must free them, hence Delete. The
        // flag lets the loop go on and report which index, 1 or -1, failed to throw.
        BOOL bThrown = FALSE;
        try {
            m_pPane->GetPage(nPage);
        } catch (CInvalidArgException* e) {
            e->Delete();
            bThrown = TRUE;
        }
        EXPECT_TRUE(bThrown) << nPage;
    }
}

TEST_F(TasksPaneTest, TheCaptionFollowsTheWindowText)
{
    CreatePane(L"Shortcuts");
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetCaption()));
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetPage(0)->m_strName));
    m_pPane->SetWindowText(L"Merge tasks");
    EXPECT_STREQ(L"Merge tasks", static_cast<LPCTSTR>(m_pPane->GetCaption()));
    // With one page and no navigation toolbar the window text (and with it
    // the caption) is the page's name.
    m_pPane->SetCaption(L"Other");
    CString strText;
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(strText));
    // The second page is what changes the outcome of the same SetCaption call. Before it the
    // window text stayed "Shortcuts"; after it the text becomes "Other".
    m_pPane->AddPage(L"Second");
    m_pPane->SetCaption(L"Other");
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Other", static_cast<LPCTSTR>(strText));
    // A page keeps the name it was given.
    EXPECT_STREQ(L"Shortcuts", static_cast<LPCTSTR>(m_pPane->GetPage(0)->m_strName));
}

TEST_F(TasksPaneTest, APageDescribesItselfAsAPageTab)
{
    CreatePane(L"Shortcuts");
    CZaraAccessibilityData data;
    // Filled beforehand so that the later check for an empty description proves the call clears
    // the field and does not merely leave it alone.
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
    // Pages 0 and 1 exist, so 2 is one past the end. AddGroup answers this with -1, unlike
    // GetPage, which throws for a bad index.
    EXPECT_EQ(-1, m_pPane->AddGroup(2, L"No such page"));
    // Group indices run over all pages. B1 gets 0 as the first group there is, A1 is then put
    // before it and gets 0 too, A2 gets 1, and B1 has moved to 2, so B2 gets 3. An index kept from
    // an earlier AddGroup can therefore name another group once a group is added to an earlier
    // page.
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

    // The first argument is the index over all pages, so 2 means B1 here. The results 0, 1 and 2
    // count within the group, and labels and separators take a place in that count like tasks. A
    // group that does not exist gives -1.
    EXPECT_EQ(0, m_pPane->AddTask(2, L"Open", 0, kCmdOpen));
    EXPECT_EQ(1, m_pPane->AddLabel(2, L"Note", -1, TRUE));
    EXPECT_EQ(2, m_pPane->AddSeparator(2));
    EXPECT_EQ(-1, m_pPane->AddTask(7, L"Lost"));
    CZaraTasksPaneTaskItem* pLabel = m_pPane->GetTask(2, 1);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(m_pPane->GetGroup(2), pLabel->m_pGroup);
    // A label is a task with command id 0, which is how the other tests build one through AddTask
    // as well.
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
    // Three groups put the window into group 2 at place 1, so neither expected answer is 0 and
    // neither equals the other. Swapped or unset results would show.
    for (int i = 0; i < 3; i++)
        m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(2, L"First", -1, kCmdOpen);
    ASSERT_EQ(1, m_pPane->AddWindow(2, edit.GetSafeHwnd(), 40, 100, 3));
    EXPECT_EQ(-1, m_pPane->AddWindow(2, nullptr, 40));

    // Both start at 9, which no correct answer here uses, so the checks prove that the call writes
    // them. They are set to 9 again before the miss, which must write -1 to both.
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
    // The local edit window is taken down while its parent, the pane, still exists; TearDown
    // releases the pane after the test body ends.
    edit.DestroyWindow();
}

// The look reads a task's own colours (-1: none, the look chooses) and the
// pane's wrap setting of the task's kind.
TEST_F(TasksPaneTest, TheLookReadsATasksOwnColoursAndItsKindsWrapSetting)
{
    CreatePane(L"Main");
    m_pPane->AddGroup(0, L"G");
    // The two tasks differ in their command id: kCmdOpen makes a command task and 0 a label. That
    // id decides whether the wrap setting for tasks or the one for labels applies.
    m_pPane->AddTask(0, L"Open", -1, kCmdOpen);
    m_pPane->AddTask(0, L"A label", -1, 0);
    // The two wrap settings are opposites on purpose. If the look were given the wrong one, both
    // rows of the table would fail.
    m_pPane->m_bWrapTasks = FALSE;
    m_pPane->m_bWrapLabels = TRUE;
    CZaraTasksPaneTaskItem* pCommand = m_pPane->GetTask(0, 0);
    CZaraTasksPaneTaskItem* pLabel = m_pPane->GetTask(0, 1);
    pLabel->m_clrText = RGB(10, 20, 30);
    pLabel->m_clrTextHot = RGB(40, 50, 60);
    // The look reaches the pane's data through a table of function pointers. The entry is checked
    // first because the loop below calls straight through it.
    ASSERT_NE(nullptr, zara::LookFrames().pfnGetTask);
    const struct {
        const char* pszName;
        CZaraTasksPaneTaskItem* pTask;
        COLORREF clrText, clrTextHot;
        BOOL bWrap;
    } cases[] = {
        {"command task without colours", pCommand, (COLORREF)-1, (COLORREF)-1, FALSE},
        {"label with its own colours", pLabel, RGB(10, 20, 30), RGB(40, 50, 60), TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        zara::LookTask task;
        // The table's entry takes the task under another pointer type, so the cast merely relabels
        // the pointer. What it points to has to be a task item of the pane.
        ASSERT_TRUE(zara::LookFrames().pfnGetTask(reinterpret_cast<CZaraTask*>(c.pTask), task));
        EXPECT_EQ(c.clrText, task.clrText);
        EXPECT_EQ(c.clrTextHot, task.clrTextHot);
        EXPECT_EQ(c.bWrap, task.bWrapText);
        EXPECT_FALSE(task.bWrapTasks);  // the tasks' setting, whatever the kind
        EXPECT_STREQ(static_cast<LPCTSTR>(c.pTask->m_strName), static_cast<LPCTSTR>(task.strName));
    }
}

TEST_F(TasksPaneTest, AClickedCommandTaskIsPostedToTheOwnerAndALabelIsNot)
{
    CreatePane(L"Main");
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(0, L"Open", -1, kCmdOpen);
    m_pPane->AddLabel(0, L"Label");
    // Throws away whatever creation and the added tasks may have queued, so that the lists read
    // below hold only what the clicks post.
    PostedCommands();

    m_pPane->ClickTask(m_pPane->GetTask(0, 0));
    EXPECT_EQ(std::vector<UINT>{kCmdOpen}, PostedCommands());
    m_pPane->ClickTask(m_pPane->GetTask(0, 1));
    m_pPane->ClickTask(nullptr);
    // This task has a real command but a null group, so the pane cannot find its place. Such a
    // click must post nothing, just like a click on a label or on a null task.
    CZaraTasksPaneTaskItem orphan(L"Orphan", -1, kCmdSave, 0, nullptr);
    m_pPane->ClickTask(&orphan);
    EXPECT_TRUE(PostedCommands().empty());
}

// Records what a click reports.
class ClickRecordingPane : public CZaraTasksPane {
public:
    // The start value -2 is neither a valid index nor the -1 that lookups give for "not found", so
    // a click that reported nothing cannot be taken for one that reported something.
    int m_nGroup = -2, m_nTask = -2;
    UINT m_nCmd = 0;
    DWORD_PTR m_dwData = 0;
    // Replaces the pane's own reaction without calling it, so a click ends in these fields. The
    // test reads the indices and the user data here, which a posted command id alone would not
    // show.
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
    // CreatePane hands the object to the fixture's unique_ptr, so this raw pointer must not be
    // deleted here. It is kept to reach the recorded fields.
    ClickRecordingPane* pPane = new ClickRecordingPane;
    CreatePane(L"Main", pPane);
    pPane->AddGroup(0, L"G0");
    pPane->AddGroup(0, L"G1");
    pPane->AddTask(1, L"A", -1, kCmdOpen);
    pPane->AddTask(1, L"B", -1, kCmdSave, 0x1234);
    // The clicked task is the second of the second group. Both indices are therefore 1 and differ
    // from a default of 0, and the user data 0x1234 was given to this task alone.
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
    // The same command as the first task, in another group. One pass must update both, and their
    // shared new name is checked in each.
    pPane->AddTask(1, L"Open again", -1, kCmdOpen);

    m_pFrame->m_bEnableOpen = FALSE;
    // FALSE tells the pass not to disable commands without a handler. So Open goes off because its
    // handler says so, while Nobody stays on.
    pPane->OnUpdateCmdUI(m_pFrame, FALSE);
    EXPECT_FALSE(pPane->GetTask(0, 0)->m_bEnabled);
    EXPECT_STREQ(L"&Open file", static_cast<LPCTSTR>(pPane->GetTask(0, 0)->m_strName));
    EXPECT_STREQ(L"&Open file", static_cast<LPCTSTR>(pPane->GetTask(1, 2)->m_strName));
    EXPECT_EQ(0, m_pFrame->m_nCloseUpdates);
    EXPECT_TRUE(pPane->GetTask(0, 1)->m_bEnabled);
    EXPECT_TRUE(pPane->GetTask(1, 1)->m_bEnabled);  // no handler, not asked to disable

    m_pFrame->m_bEnableOpen = TRUE;
    pPane->m_nVetoed = kCmdSave;
    // TRUE asks for unhandled commands to be disabled, so Nobody goes off now. Save's handler
    // still enables it, but the veto set just above has the last word.
    pPane->OnUpdateCmdUI(m_pFrame, TRUE);
    EXPECT_TRUE(pPane->GetTask(0, 0)->m_bEnabled);
    EXPECT_FALSE(pPane->GetTask(1, 0)->m_bEnabled);  // vetoed though its handler enables it
    EXPECT_FALSE(pPane->GetTask(1, 1)->m_bEnabled);  // no handler
    EXPECT_EQ(0, m_pFrame->m_nCloseUpdates);
}

TEST_F(TasksPaneTest, AUserToolTaskIsNotDisabledForWantOfAHandler)
{
    // The same number is the second argument given to the manager below, and the frame has no
    // handler for it. Whether the task stays enabled thus depends on the manager alone.
    const UINT kToolCmd = 0x7101;
    struct Case {
        const char* name;
        bool bUserTools;
        BOOL bToolEnabled;
        BOOL bLaterEnabled;
    };
    const Case cases[] = {
        {"without user tools", false, FALSE, FALSE},
        // From the tool's task on, the pass disables nothing unhandled.
        {"with user tools", true, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager sets the global while it lives and clears it when it goes.
        std::unique_ptr<CZaraUserToolsManager> pTools;
        if (c.bUserTools)
            pTools = std::make_unique<CZaraUserToolsManager>(0x7100, 0x7101, 0x7103);
        // Checks the starting point of each round: no manager in the first, the one just made in
        // the second. A manager left over from elsewhere would spoil the first round without this.
        ASSERT_EQ(c.bUserTools, g_pUserToolsManager != nullptr);
        CreatePane(L"Main");
        m_pPane->AddGroup(0, L"G");
        m_pPane->AddTask(0, L"Editor", -1, kToolCmd);
        m_pPane->AddTask(0, L"Nobody", -1, kCmdNoHandler);
        m_pPane->OnUpdateCmdUI(m_pFrame, TRUE);
        EXPECT_EQ(c.bToolEnabled, m_pPane->GetTask(0, 0)->m_bEnabled);
        EXPECT_EQ(c.bLaterEnabled, m_pPane->GetTask(0, 1)->m_bEnabled);
        // Ends this round's pane while its manager still lives, since pTools goes at the end of
        // the loop body. The next round then starts with a fresh pane under the same id.
        m_pPane.reset();
    }
}

TEST_F(TasksPaneTest, AnUpdateDisablesTheHostedWindowWithItsTask)
{
    CreatePane(L"Main");
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddWindow(0, edit.GetSafeHwnd(), 30);
    CZaraTasksPaneTaskItem* pTask = m_pPane->GetTask(0, 0);
    // The state object below is meant for kCmdOpen, so the window's task is given that command to
    // be the one it finds in group 0.
    pTask->m_uiCommandID = kCmdOpen;

    // Driven by hand instead of through OnUpdateCmdUI. As used here m_nIndex is the group,
    // m_nIndexMax the number of groups and m_nID the command, and m_pOther must point to the pane
    // whose tasks are changed.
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
    // The task was left enabled by the call before, so a FALSE that still reached it through the
    // bad group index would be seen.
    state.Enable(FALSE);
    state.SetText(L"x");
    EXPECT_TRUE(pTask->m_bEnabled);
    edit.DestroyWindow();
}

TEST_F(TasksPaneTest, SetFontRebuildsTheDerivedFontsAndGetFontFallsBackToTheGuiFont)
{
    CreatePane(L"Main");
    // No font has been set yet, so the pane answers with the stock GUI font and not with null. The
    // comparison is of handles, which works because stock objects have fixed ones.
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), reinterpret_cast<HGDIOBJ>(m_pPane->SendMessage(WM_GETFONT)));

    LOGFONT lf = {};
    // The height is chosen to tell the font apart. After the font is taken away again, a derived
    // font that still had -21 would be a leftover.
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
    // The source font leaves its weight at 0, yet the plain underlined font is expected with
    // FW_NORMAL and the other two with FW_BOLD. Height and face come from the font that was set.
    for (const Case& c : cases) {
        LOGFONT lfGot = {};
        ASSERT_TRUE(c.pFont->GetLogFont(&lfGot));
        EXPECT_EQ(-21, lfGot.lfHeight);
        EXPECT_EQ(c.nWeight, lfGot.lfWeight);
        EXPECT_EQ(c.bUnderline, lfGot.lfUnderline);
        EXPECT_STREQ(L"Tahoma", static_cast<LPCTSTR>(CString(lfGot.lfFaceName)));
    }
    // A null font takes the set one away. The bold font must then be rebuilt as well, which shows
    // in its height no longer being -21.
    m_pPane->SendMessage(WM_SETFONT, 0, TRUE);
    LOGFONT lfBold = {};
    m_pPane->GetBoldFont().GetLogFont(&lfBold);
    EXPECT_NE(-21, lfBold.lfHeight);
    m_pPane->DestroyWindow();
}

TEST_F(TasksPaneTest, TheWindowsEndDeletesTheGroupsAndAnAutoHideStyleIsAnsweredAsFloatOnly)
{
    CreatePane(L"Main");
    m_pPane->AddGroup(0, L"G");
    m_pPane->AddTask(0, L"T", -1, kCmdOpen);
    // Ends the window but not the C++ object, which the unique_ptr keeps. That is why the counts
    // can still be read afterwards: the groups are gone and the page remains.
    m_pPane->DestroyWindow();
    EXPECT_EQ(0, m_pPane->GetGroupCount());
    EXPECT_EQ(1, m_pPane->GetPagesCount());

    // The docking mode is the bar's own, the outline drag (2) included.
    for (const int nMode : {1, 2, 3, 0x81}) {
        m_pPane->SetDockMode(nMode);
        EXPECT_EQ(static_cast<DWORD>(nMode), m_pPane->GetControlBarStyle()) << nMode;
    }
    // A style word with the auto-hide bit (2) is answered as float only
    // (1); the toolbox keeps the plain word.
    CZaraToolBoxEx toolbox;
    // 0x0F and 0x02 contain bit 2, so the pane answers 1 for both. 0x0D is 8 + 4 + 1 without that
    // bit and comes back unchanged, as does 0x01. The toolbox column repeats the input in each
    // row.
    const struct {
        DWORD dwStyle;
        DWORD dwPane;
        DWORD dwToolBox;
    } styles[] = {{0x0F, 1, 0x0F}, {0x02, 1, 0x02}, {0x0D, 0x0D, 0x0D}, {0x01, 1, 1}};
    for (const auto& style : styles) {
        m_pPane->SetControlBarStyle(style.dwStyle);
        toolbox.SetControlBarStyle(style.dwStyle);
        EXPECT_EQ(style.dwPane, m_pPane->GetControlBarStyleBits()) << style.dwStyle;
        EXPECT_EQ(style.dwToolBox, toolbox.GetControlBarStyleBits()) << style.dwStyle;
    }
}

}  // namespace

// ---- layout, navigation, drawing, input and saved state of a shown pane

namespace {

// A docked pane's client area of 200 x 400 with its look metrics fixed, so
// that the layout's numbers do not depend on the look.
class ShownTasksPaneTest : public TasksPaneTest {
protected:
    void SetUp() override
    {
        // The base sets up the frame first, since Recreate needs it as the parent of the pane.
        TasksPaneTest::SetUp();
        Recreate(new CZaraTasksPane);
    }
    // The pane of the test, in place of the one there: created and sized
    // with the fixed metrics.
    void Recreate(CZaraTasksPane* pPane)
    {
        // The old pane is released before the new one is created, so two windows with the same id
        // are not under the frame at once.
        m_pPane.reset();
        // The metrics are set before Create, so that the first layout uses them already. The nine
        // that get stored are later looked for in the saved record by exactly these values, so
        // changing one here means changing the metrics array of that test too.
        pPane->m_nVertMargin = 10;
        pPane->m_nHorzMargin = 8;
        pPane->m_nGroupVertOffset = 6;
        pPane->m_nGroupCaptionHeight = 20;
        pPane->m_nGroupCaptionHorzOffset = 5;
        pPane->m_nGroupCaptionVertOffset = 4;
        pPane->m_nTasksIconHorzOffset = 0;
        pPane->m_nTasksIconVertOffset = 0;
        pPane->m_nTasksHorzOffset = 7;
        pPane->m_nTasksIconTextGap = 3;
        pPane->m_nTasksVertOffset = 2;
        // Without animation a toggled group has its final size at once, and the layout tests can
        // check it in the next line. The animation test switches this on again after Recreate.
        pPane->m_bAnimationEnabled = FALSE;
        m_pPane.reset(pPane);
        ASSERT_TRUE(m_pPane->Create(L"Main", m_pFrame, CRect(0, 0, 200, 400), FALSE, kBarId,
                                    WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        m_pPane->SetWindowPos(nullptr, 0, 0, 200, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Two groups of three tasks on page 0.
    void AddTwoGroups()
    {
        // Tests rely on these places: (0, 1) is Save, (0, 2) has a command nobody handles, and (1,
        // 2) is the label, the one item of the six that cannot become hot or be clicked.
        m_pPane->AddGroup(0, L"Files");
        m_pPane->AddGroup(0, L"Merge");
        m_pPane->AddTask(0, L"Open", -1, kCmdOpen);
        m_pPane->AddTask(0, L"Save", -1, kCmdSave);
        m_pPane->AddTask(0, L"Close", -1, kCmdNoHandler);
        m_pPane->AddTask(1, L"Join", -1, kCmdOpen);
        m_pPane->AddTask(1, L"Merge", -1, kCmdSave);
        m_pPane->AddLabel(1, L"A note");
        m_pPane->UpdateLayout(TRUE, FALSE);
    }
    CPoint Centre(const CRect& rect) const { return rect.CenterPoint(); }
    void Mouse(UINT nMsg, CPoint pt, WPARAM wFlags = 0)
    {
        // The message is sent, not posted, so its effect can be checked in the next line. The
        // point is in the pane's client coordinates and the real cursor does not move.
        m_pPane->SendMessage(nMsg, wFlags, MAKELPARAM(pt.x, pt.y));
    }
};

TEST_F(ShownTasksPaneTest, GroupsAreLaidOutWithTheirTasksInsideTheMargins)
{
    AddTwoGroups();
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    const CRect& tasks = m_pPane->GetTasksRect();
    EXPECT_EQ(rectClient, tasks);  // one page: no toolbar; content fits: no scroll buttons
    ASSERT_GT(m_pPane->GetRowHeight(), 0);

    const CZaraTasksPaneGroupItem* pFiles = m_pPane->GetGroup(0);
    const CZaraTasksPaneGroupItem* pMerge = m_pPane->GetGroup(1);
    // With a tasks area from 0 to 200 the caption runs from 8 to 192 and starts at 10. Its height
    // is checked as a minimum because the caption font may need more than the 20 asked for.
    EXPECT_EQ(tasks.left + 8, pFiles->m_rectCaption.left);
    EXPECT_EQ(tasks.right - 8, pFiles->m_rectCaption.right);
    EXPECT_EQ(tasks.top + 10, pFiles->m_rectCaption.top);
    EXPECT_GE(pFiles->m_rectCaption.Height(), 20);
    EXPECT_EQ(pFiles->m_rectCaption.bottom, pFiles->m_rect.top);
    // The next caption follows the group and the group spacing.
    EXPECT_EQ(pFiles->m_rect.bottom + 6, pMerge->m_rectCaption.top);

    // Starts at the group's top and then follows each task's bottom. Every task must begin
    // strictly below that line, so the first keeps off the group's edge and no two tasks touch.
    int yPrev = pFiles->m_rect.top;
    for (int i = 0; i < 3; i++) {
        const CRect& rect = m_pPane->GetTask(0, i)->m_rect;
        EXPECT_EQ(pFiles->m_rect.left + 7, rect.left) << i;
        EXPECT_EQ(pFiles->m_rect.right - 7, rect.right) << i;
        EXPECT_GT(rect.top, yPrev) << i;
        // IntersectRect gives a non-zero result for any overlap. This shows that the task lies at
        // least partly in its group; the left and right checks above fix its sides exactly.
        EXPECT_TRUE(CRect().IntersectRect(rect, pFiles->m_rect)) << i;
        yPrev = rect.bottom;
    }
    EXPECT_EQ(0, m_pPane->GetScrollMax());
    EXPECT_EQ(0, m_pPane->GetPageRows());
    EXPECT_TRUE(m_pPane->GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(m_pPane->GetScrollDownRect().IsRectEmpty());
}

TEST_F(ShownTasksPaneTest, ACollapsedGroupHidesItsTasksAndShrinksTheScrollRange)
{
    // Forty tasks in an area 400 pixels high cannot fit, which the scroll maximum confirms before
    // anything else is checked.
    for (int g = 0; g < 2; g++) {
        m_pPane->AddGroup(0, g == 0 ? L"Long" : L"Tail");
        for (int i = 0; i < 20; i++)
            m_pPane->AddTask(g, L"Task", -1, kCmdOpen);
    }
    m_pPane->UpdateLayout(TRUE, FALSE);
    const int nMaxExpanded = m_pPane->GetScrollMax();
    ASSERT_GT(nMaxExpanded, 0);
    // Scroll position 0: only the down button, above the bottom of the area.
    EXPECT_TRUE(m_pPane->GetScrollUpRect().IsRectEmpty());
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    EXPECT_EQ(rectClient.bottom, m_pPane->GetScrollDownRect().bottom);
    // One row of pixels separates the end of the tasks area from the scroll button below it.
    EXPECT_EQ(m_pPane->GetScrollDownRect().top - 1, m_pPane->GetTasksRect().bottom);

    CZaraTasksPaneGroupItem* pLong = m_pPane->GetGroup(0);
    // TRUE asks for the change at once, without animation, so the rectangles can be read directly
    // afterwards.
    m_pPane->ToggleGroup(pLong, TRUE);
    EXPECT_TRUE(pLong->m_bIsCollapsed);
    for (int i = 0; i < 20; i++)
        EXPECT_TRUE(m_pPane->GetTask(0, i)->m_rect.IsRectEmpty()) << i;
    // A collapsed group keeps a rectangle without height. The group after it is placed from that
    // rectangle, which is how it moves up to 6 pixels below the caption.
    EXPECT_EQ(pLong->m_rect.top, pLong->m_rect.bottom);
    EXPECT_LT(m_pPane->GetScrollMax(), nMaxExpanded);
    // The second group moved up under the collapsed caption.
    EXPECT_EQ(pLong->m_rectCaption.bottom + 6, m_pPane->GetGroup(1)->m_rectCaption.top);

    m_pPane->ToggleGroup(pLong, TRUE);
    EXPECT_FALSE(pLong->m_bIsCollapsed);
    EXPECT_FALSE(m_pPane->GetTask(0, 0)->m_rect.IsRectEmpty());
    EXPECT_EQ(nMaxExpanded, m_pPane->GetScrollMax());
}

TEST_F(ShownTasksPaneTest, TheWheelScrollsByRowsWithinTheRange)
{
    m_pPane->AddGroup(0, L"Many");
    for (int i = 0; i < 40; i++)
        m_pPane->AddTask(0, L"Task", -1, kCmdOpen);
    m_pPane->UpdateLayout(TRUE, FALSE);
    ASSERT_GT(m_pPane->GetScrollMax(), 3);
    // The task's place is measured from the top of the tasks area, not from the client area,
    // because that top moves down as soon as the up button appears.
    const int yFirst = m_pPane->GetTask(0, 0)->m_rect.top - m_pPane->GetTasksRect().top;
    // The high word of the parameter is the wheel delta and a negative one scrolls down. 30 is a
    // quarter of the usual 120 per notch and still moves one whole row.
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -30), 0);
    EXPECT_EQ(1, m_pPane->GetScrollPos());
    // The tasks area now starts below the up button.
    EXPECT_EQ(m_pPane->GetScrollUpRect().bottom, m_pPane->GetTasksRect().top);
    EXPECT_EQ(yFirst - m_pPane->GetRowHeight(), m_pPane->GetTask(0, 0)->m_rect.top - m_pPane->GetTasksRect().top);
    // 240 is two notches and so two rows: the position goes from 1 to 3, and the opposite turn
    // takes it back from 3 to 1.
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
    EXPECT_EQ(3, m_pPane->GetScrollPos());
    EXPECT_FALSE(m_pPane->GetScrollUpRect().IsRectEmpty());
    m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(1, m_pPane->GetScrollPos());
    m_pPane->SendMessage(WM_VSCROLL, SB_BOTTOM);
    // The last position leaves a full page in view, as with a standard scroll bar. With a maximum
    // of 30 and 10 rows to a page it would be 30 - 10 + 1 = 21.
    EXPECT_EQ(m_pPane->GetScrollMax() - m_pPane->GetPageRows() + 1, m_pPane->GetScrollPos());
    m_pPane->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(0, m_pPane->GetScrollPos());
}

// A wheel the pane scrolled on is kept when the application's workspace
// tells bars to consume it; otherwise it goes on to the docking bar, which
// passes it up to the frame (which does not take it).
TEST_F(ShownTasksPaneTest, TheWheelIsKeptAfterScrollingOnlyWhenTheWorkspaceSaysSo)
{
    m_pPane->AddGroup(0, L"Many");
    for (int i = 0; i < 40; i++)
        m_pPane->AddTask(0, L"Task", -1, kCmdOpen);
    m_pPane->UpdateLayout(TRUE, FALSE);
    ASSERT_GT(m_pPane->GetScrollMax(), 4);
    // The first wheel message is meant to run without a workspace, so one left behind elsewhere
    // has to be ruled out first.
    ASSERT_EQ(nullptr, GetWorkspace());

    EXPECT_EQ(0, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0));  // no workspace
    EXPECT_EQ(1, m_pPane->GetScrollPos());
    {
        // The application's workspace for this scope only: its destructor
        // clears the global again, also after a failed assertion.
        CZaraWorkspace workspace;
        ASSERT_EQ(&workspace, GetWorkspace());
        EXPECT_FALSE(workspace.IsBarsConsumeMouseWheel());
        EXPECT_EQ(0, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0));
        EXPECT_EQ(2, m_pPane->GetScrollPos());

        workspace.EnableBarsConsumeMouseWheel();
        EXPECT_TRUE(workspace.IsBarsConsumeMouseWheel());
        // The answer changes but the scrolling does not. Through the whole test the position goes
        // 1, 2, 4, 3, 2, and the message result is TRUE just for the two turns made while
        // consuming is on.
        EXPECT_EQ(TRUE, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0));
        EXPECT_EQ(4, m_pPane->GetScrollPos());
        EXPECT_EQ(TRUE, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
        EXPECT_EQ(3, m_pPane->GetScrollPos());

        workspace.EnableBarsConsumeMouseWheel(FALSE);
        EXPECT_EQ(0, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0));
        EXPECT_EQ(2, m_pPane->GetScrollPos());
    }
    EXPECT_EQ(nullptr, GetWorkspace());
}

// With nothing to scroll the pane leaves the wheel to the docking bar, which
// keeps it only while the workspace has bars consume the wheel.
TEST_F(ShownTasksPaneTest, WithNothingToScrollTheDockingBarAnswersTheWheel)
{
    AddTwoGroups();
    ASSERT_EQ(0, m_pPane->GetScrollMax());
    ASSERT_EQ(nullptr, GetWorkspace());
    CZaraWorkspace workspace;  // cleared from the global by its destructor
    // The scroll position stays at 0 in both rounds, so the answer cannot come from scrolling and
    // has to come from the workspace's setting.
    for (BOOL bConsume : {FALSE, TRUE}) {
        workspace.EnableBarsConsumeMouseWheel(bConsume);
        EXPECT_EQ(bConsume ? 1 : 0, m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0)) << bConsume;
        EXPECT_EQ(0, m_pPane->GetScrollPos());
    }
}

// A hidden hosted window takes no room: the task after it stands where it
// would without the window, and a destroyed pane keeps no pointer into the
// groups it deleted.
TEST_F(ShownTasksPaneTest, AHiddenWindowTaskAddsNoSpacingBeforeTheNextTask)
{
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    m_pPane->AddGroup(0, L"With window");
    m_pPane->AddGroup(0, L"Without");
    m_pPane->AddTask(0, L"Open", -1, kCmdOpen);
    ASSERT_EQ(1, m_pPane->AddWindow(0, edit.GetSafeHwnd(), 30));
    m_pPane->AddTask(0, L"Save", -1, kCmdSave);
    m_pPane->AddTask(1, L"Open", -1, kCmdOpen);
    m_pPane->AddTask(1, L"Save", -1, kCmdSave);
    m_pPane->GetTask(0, 1)->m_bVisible = FALSE;
    m_pPane->UpdateLayout(TRUE, FALSE);
    // The second group holds the same two tasks without the window between them. Its gap is
    // measured as the expected value, so the check does not depend on the font or on the metrics.
    const int nGapWithout = m_pPane->GetTask(1, 1)->m_rect.top - m_pPane->GetTask(1, 0)->m_rect.bottom;
    EXPECT_EQ(nGapWithout, m_pPane->GetTask(0, 2)->m_rect.top - m_pPane->GetTask(0, 0)->m_rect.bottom);

    CPoint pt = m_pPane->GetTask(0, 0)->m_rect.CenterPoint();
    m_pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // A hot task must exist before the window is destroyed. Otherwise the null checks below would
    // hold without anything having been cleared.
    ASSERT_NE(nullptr, m_pPane->GetHotTask());
    m_pPane->DestroyWindow();
    EXPECT_EQ(nullptr, m_pPane->GetHotTask());
    EXPECT_EQ(nullptr, m_pPane->GetFocusedTask());
    EXPECT_EQ(nullptr, m_pPane->GetHotGroup());
    EXPECT_EQ(nullptr, m_pPane->GetFocusedGroup());
}

// Whatever is added to a shown pane is laid out at once: a new group gets
// its caption, a new task its place below the one before, and a hosted
// window is moved onto its task.
TEST_F(ShownTasksPaneTest, EveryAddLaysTheShownPaneOut)
{
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    ASSERT_EQ(0, m_pPane->AddGroup(0, L"Files"));
    EXPECT_FALSE(m_pPane->GetGroup(0)->m_rectCaption.IsRectEmpty());

    const struct {
        const char* pszName;
        // Each entry adds its item when the loop calls it and returns the new index. The order
        // matters for the last check, which expects the hosted window at index 3.
        std::function<int()> add;
    } cases[] = {
        {"task", [&] { return m_pPane->AddTask(0, L"Open", -1, kCmdOpen); }},
        {"label", [&] { return m_pPane->AddLabel(0, L"A note"); }},
        {"separator", [&] { return m_pPane->AddSeparator(0); }},
        {"window", [&] { return m_pPane->AddWindow(0, edit.GetSafeHwnd(), 30); }},
    };
    // The lowest point used so far. It starts at the caption's bottom and moves to the bottom of
    // each new item, so an item laid over an earlier one fails.
    int yBelow = m_pPane->GetGroup(0)->m_rectCaption.bottom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int iTask = c.add();
        ASSERT_GE(iTask, 0);
        // A copy and not a reference, since the next round's add lays the pane out again.
        const CRect rect = m_pPane->GetTask(0, iTask)->m_rect;
        EXPECT_FALSE(rect.IsRectEmpty());
        EXPECT_GE(rect.top, yBelow);
        yBelow = rect.bottom;
    }
    CRect rectEdit;
    edit.GetWindowRect(rectEdit);
    m_pPane->ScreenToClient(rectEdit);
    // The edit was created as 10 by 10 at the origin. Equality with the task's rectangle, after
    // changing to the pane's coordinates, shows that adding it moved and sized the real window.
    EXPECT_EQ(m_pPane->GetTask(0, 3)->m_rect, rectEdit);
}

// A separator is measured by its (empty) name: with no icons and no
// minimum task height it is 10 pixels high. A collapsed group's rectangle
// starts at its caption's bottom, with no height.
TEST_F(ShownTasksPaneTest, ASeparatorIsTenHighAndACollapsedGroupStartsBelowItsCaption)
{
    AddTwoGroups();
    // The group already holds three items. The extra layout makes sure the height is read from an
    // up-to-date rectangle.
    const int iSeparator = m_pPane->AddSeparator(1);
    ASSERT_GE(iSeparator, 0);
    m_pPane->UpdateLayout(TRUE, FALSE);
    EXPECT_EQ(10, m_pPane->GetTask(1, iSeparator)->m_rect.Height());

    CZaraTasksPaneGroupItem* pFiles = m_pPane->GetGroup(0);
    m_pPane->ToggleGroup(pFiles, TRUE);
    ASSERT_TRUE(pFiles->m_bIsCollapsed);
    EXPECT_EQ(pFiles->m_rectCaption.bottom, pFiles->m_rect.top);
    EXPECT_EQ(0, pFiles->m_rect.Height());
}

// Runs a group's animation through the animation base's timer and the
// linear 75 ms steps it takes without the Windows Animation Manager.
class AnimationRecordingPane : public CZaraTasksPane {
public:
    // Holds borrowed pointers to the pane's groups. They are good for comparison while the groups
    // exist and must not be followed after the window is destroyed.
    std::vector<CZaraTasksPaneGroupItem*> m_finished;
    void OnGroupAnimationFinished(CZaraTasksPaneGroupItem* pGroup) override { m_finished.push_back(pGroup); }
};

TEST_F(ShownTasksPaneTest, AGroupToggledWithAnimationRunsThroughTheAnimationBase)
{
    // In place before the pane is made, so the animation's timers are kept in a table. The test
    // fires them itself, which makes each step happen on demand and not by the clock.
    AnimationTimerSeam seam;
    auto* pPane = new AnimationRecordingPane;
    Recreate(pPane);
    // Recreate turns animation off for the layout tests, so it has to be switched on after that
    // call.
    pPane->m_bAnimationEnabled = TRUE;
    AddTwoGroups();
    CZaraTasksPaneGroupItem* pFiles = pPane->GetGroup(0);
    CZaraTasksPaneGroupItem* pMerge = pPane->GetGroup(1);
    const int nFull = pFiles->m_rect.Height();
    ASSERT_GT(pPane->GetRowHeight(), 0);
    // The second argument TRUE overrides the enabled animation: the group is collapsed in this
    // call and no timer is started. It also gives the loop below its starting state, a collapsed
    // group to expand.
    pPane->ToggleGroup(pFiles, TRUE);  // collapsed at once
    ASSERT_TRUE(pFiles->m_bIsCollapsed);
    EXPECT_FALSE(pPane->IsAnimating());
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());

    for (BOOL bExpand : {TRUE, FALSE}) {
        SCOPED_TRACE(bExpand ? "expanding" : "collapsing");
        pPane->ToggleGroup(pFiles, FALSE);
        EXPECT_EQ(!bExpand, pFiles->m_bIsCollapsed);
        EXPECT_TRUE(pPane->IsAnimating());
        ASSERT_EQ(1u, AnimationTimerSeam::Timers().size());
        EXPECT_EQ(75u, AnimationTimerSeam::Timers().begin()->second.nInterval);
        pPane->ToggleGroup(pFiles, FALSE);  // the same group while it runs: nothing
        EXPECT_EQ(!bExpand, pFiles->m_bIsCollapsed);

        // Linear steps from 0 to the full height (or back) over
        // min(rows x 0.05, 0.5) seconds, one every 75 ms.
        const double dblDuration = std::min(static_cast<double>(nFull) / pPane->GetRowHeight() * 0.05, 0.5);
        // Worked through for a group 100 high with rows of 20: 5 rows x 0.05 is 0.25 seconds, and
        // 250 / 75 - 1 gives about 2.33 steps. Each step is then about 42.86 pixels.
        const double dblSteps = dblDuration * 1000.0 / 75.0 - 1.0;
        const double dblFrom = bExpand ? 0.0 : nFull;
        const double dblTo = bExpand ? nFull : 0.0;
        // A duration of 75 ms or less leaves no positive number of steps, so the division is
        // avoided and the whole distance is taken as a single step.
        const double dblStep = dblSteps > 0.0 ? (dblTo - dblFrom) / dblSteps : dblTo - dblFrom;
        double dblValue = dblFrom;
        int nTicks = 0;
        // The limit of 100 ticks ends the loop if the animation does not stop by itself, so the
        // test fails on the tick count and does not hang.
        while (pPane->IsAnimating() && nTicks < 100) {
            ASSERT_EQ(1, AnimationTimerSeam::FireAll());
            ++nTicks;
            // Follows the animation's value in floating point. It is cut to whole pixels just for
            // the comparison: in the example of 100 pixels, expanding shows 42, then 85, and the
            // third tick finishes.
            dblValue += dblStep;
            if (pPane->IsAnimating()) {
                // Part way the group shows the animated height of its tasks.
                EXPECT_EQ(static_cast<int>(dblValue), pFiles->m_rect.Height()) << nTicks;
                EXPECT_GT(pFiles->m_rect.Height(), 0) << nTicks;
                EXPECT_LT(pFiles->m_rect.Height(), nFull) << nTicks;
            }
        }
        // The last step may be a part step, so the count is rounded up: about 2.33 steps take 3
        // ticks. The tiny amount taken off keeps rounding noise from turning an exact 2 into 3.
        EXPECT_EQ(static_cast<int>(std::ceil(dblSteps - 1e-9)), nTicks);
        EXPECT_FALSE(pPane->IsAnimating());
        EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
        ASSERT_FALSE(pPane->m_finished.empty());
        // The list grows with each finished run, so the latest entry is the one that belongs to
        // this round.
        EXPECT_EQ(pFiles, pPane->m_finished.back());
        pPane->UpdateLayout(TRUE, FALSE);
        EXPECT_EQ(bExpand ? nFull : 0, pFiles->m_rect.Height());
    }

    // Toggling another group while one runs switches it at once.
    pPane->ToggleGroup(pFiles, FALSE);
    ASSERT_TRUE(pPane->IsAnimating());
    // The state is read first because the check below is for the opposite of it. The single timer
    // left afterwards shows that the second toggle did not start an animation beside the first.
    const BOOL bMergeCollapsed = pMerge->m_bIsCollapsed;
    pPane->ToggleGroup(pMerge, FALSE);
    EXPECT_EQ(!bMergeCollapsed, pMerge->m_bIsCollapsed);
    EXPECT_EQ(1u, AnimationTimerSeam::Timers().size());

    // A pane destroyed while its group animates leaves no timer to step
    // the groups it deleted.
    pPane->DestroyWindow();
    EXPECT_FALSE(pPane->IsAnimating());
    EXPECT_TRUE(AnimationTimerSeam::Timers().empty());
}

TEST_F(ShownTasksPaneTest, AnIndexThatNamesNoPageIsRefusedAndNeverReachesTheHistory)
{
    m_pPane->AddPage(L"Second");
    m_pPane->SetActivePage(1);
    // The history starts with page 0 as its first entry, so one change of page makes two entries
    // and the position is 1.
    ASSERT_EQ(2, m_pPane->GetHistoryCount());
    // One past the end, below zero and far outside. After each refusal the page, the number of
    // entries and the position must all be as before, so the index has to be checked before
    // anything is written.
    for (int nPage : {2, -1, 1000}) {
        BOOL bThrown = FALSE;
        try {
            m_pPane->SetActivePage(nPage);
        } catch (CInvalidArgException* e) {
            e->Delete();
            bThrown = TRUE;
        }
        EXPECT_TRUE(bThrown) << nPage;
        EXPECT_EQ(1, m_pPane->GetActivePage()) << nPage;
        EXPECT_EQ(2, m_pPane->GetHistoryCount()) << nPage;
        EXPECT_EQ(1, m_pPane->GetHistoryPosition()) << nPage;
    }
    // Back and forward walk pages that exist.
    m_pPane->GoBack();
    // The walk goes over the two entries made before the refused calls, which proves that none of
    // the bad indices was stored between them.
    EXPECT_EQ(0, m_pPane->GetActivePage());
    m_pPane->GoForward();
    EXPECT_EQ(1, m_pPane->GetActivePage());
}

TEST_F(ShownTasksPaneTest, BackForwardAndHomeWalkTheHistoryOfThreePages)
{
    m_pPane->AddPage(L"Second");
    m_pPane->AddPage(L"Third");
    m_pPane->AddGroup(2, L"On three");
    m_pPane->AddTask(0, L"x");  // no group 0 on page 0 yet: nothing added
    EXPECT_EQ(0, m_pPane->GetActivePage());

    // Each change adds an entry, repeated pages included, so visiting 1, 2, 1 from page 0 gives 0,
    // 1, 2, 1 with the position on the last.
    m_pPane->SetActivePage(1);
    m_pPane->SetActivePage(2);
    m_pPane->SetActivePage(1);
    const int expected[] = {0, 1, 2, 1};
    ASSERT_EQ(4, m_pPane->GetHistoryCount());
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], m_pPane->GetHistoryPage(i)) << i;
    EXPECT_EQ(3, m_pPane->GetHistoryPosition());
    m_pPane->SetActivePage(1);  // already shown: no entry
    EXPECT_EQ(4, m_pPane->GetHistoryCount());

    CStringList back;
    // The list covers the entries before the current one, nearest first. From position 3 in 0, 1,
    // 2, 1 that is Third, Second, Main; the page shown now is not in it.
    m_pPane->GetBackHistory(back);
    ASSERT_EQ(3, back.GetCount());
    EXPECT_STREQ(L"Third", static_cast<LPCTSTR>(back.GetHead()));  // most recent first

    // Walking moves the position and leaves the entries alone: from 3 back to 2 and 1, which are
    // pages 2 and 1, then forward to 2 again.
    m_pPane->GoBack();
    EXPECT_EQ(2, m_pPane->GetActivePage());
    m_pPane->GoBack();
    EXPECT_EQ(1, m_pPane->GetActivePage());
    m_pPane->GoForward();
    EXPECT_EQ(2, m_pPane->GetActivePage());
    // A new page from the middle drops the forward history.
    m_pPane->GoBack();
    // The position is 1 at this point. The entries after it, pages 2 and 1, are dropped and page 0
    // is added, which leaves 0, 1, 0.
    m_pPane->SetActivePage(0);
    const int expected2[] = {0, 1, 0};
    ASSERT_EQ(3, m_pPane->GetHistoryCount());
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(expected2[i], m_pPane->GetHistoryPage(i)) << i;
    m_pPane->GoForward();  // at the end: nothing
    EXPECT_EQ(2, m_pPane->GetHistoryPosition());
    m_pPane->GoHome();  // on page 0: nothing
    EXPECT_EQ(3, m_pPane->GetHistoryCount());
    m_pPane->SetActivePage(2);
    // Page 0 is already in the history twice, but going home does not look for it. A fifth entry
    // is added, so Back from here returns to page 2.
    m_pPane->GoHome();  // on page 2: page 0 as a new entry, not a walk back
    EXPECT_EQ(0, m_pPane->GetActivePage());
    const int expected3[] = {0, 1, 0, 2, 0};
    ASSERT_EQ(5, m_pPane->GetHistoryCount());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(expected3[i], m_pPane->GetHistoryPage(i)) << i;

    // Commands of the navigation toolbar and their updates reach the pane.
    m_pPane->SendMessage(WM_COMMAND, ID_ZARA_TASKSPANE_BACK);
    // The command moves from entry 4 to entry 3, which is page 2; Forward then returns to entry 4,
    // which is page 0.
    EXPECT_EQ(2, m_pPane->GetActivePage());
    m_pPane->SendMessage(WM_COMMAND, ID_ZARA_TASKSPANE_FORWARD);
    EXPECT_EQ(0, m_pPane->GetActivePage());
}

TEST_F(ShownTasksPaneTest, TheHistoryKeepsItsTenNewestEntries)
{
    for (int i = 1; i <= 10; i++)
        m_pPane->AddPage(L"P");
    // With page 0 at the start these ten visits would make eleven entries. The oldest is dropped,
    // so page 0 is gone, entry 0 is page 1 and the position stays at 9, the last place.
    for (int i = 1; i <= 10; i++)
        m_pPane->SetActivePage(i);
    ASSERT_EQ(10, m_pPane->GetHistoryCount());
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(i + 1, m_pPane->GetHistoryPage(i)) << i;
    EXPECT_EQ(9, m_pPane->GetHistoryPosition());
}

TEST_F(ShownTasksPaneTest, ThePagesMenuChecksTheActivePageAndTheCaptionFollowsThePages)
{
    m_pPane->AddPage(L"Second");
    m_pPane->AddPage(L"Third");
    m_pPane->SetActivePage(1);
    CMenu menu;
    // The caller owns the menu handle that is returned. Attaching it to a CMenu gives access to
    // its items, and DestroyMenu below frees it.
    menu.Attach(m_pPane->BuildPagesMenu());
    ASSERT_EQ(3, menu.GetMenuItemCount());
    for (int i = 0; i < 3; i++) {
        // All items share one command id, so the id cannot tell which page was chosen. A choice
        // has to be known by its position in the menu, and the check mark is read by position for
        // the same reason.
        EXPECT_EQ(static_cast<UINT>(ID_ZARA_TASKSPANE_OTHER), menu.GetMenuItemID(i)) << i;
        EXPECT_EQ(i == 1, (menu.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0) << i;
    }
    menu.DestroyMenu();
    // With several pages the window text is the caption.
    CString strText;
    // Page "Second" is active here, yet the title stays "Main". With several pages the title does
    // not follow the active page.
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Main", static_cast<LPCTSTR>(strText));
}

TEST_F(ShownTasksPaneTest, WithOnePageTheCaptionIsThePageName)
{
    m_pPane->SetCaption(L"Another");
    CString strText;
    m_pPane->GetWindowText(strText);
    EXPECT_STREQ(L"Main", static_cast<LPCTSTR>(strText));
    EXPECT_STREQ(L"Main", static_cast<LPCTSTR>(m_pPane->GetCaption()));
}

TEST_F(ShownTasksPaneTest, AClickOnATaskReachesTheOwnerAndAClickElsewhereDoesNot)
{
    AddTwoGroups();
    PostedCommands();
    const CPoint ptSave = Centre(m_pPane->GetTask(0, 1)->m_rect);
    // A click has three parts: the move makes the task hot and takes the mouse capture, the press
    // marks it, and the release over the same task sends the command.
    Mouse(WM_MOUSEMOVE, ptSave);
    EXPECT_EQ(m_pPane->GetTask(0, 1), m_pPane->GetHotTask());
    EXPECT_EQ(m_pPane->GetSafeHwnd(), ::GetCapture());
    Mouse(WM_LBUTTONDOWN, ptSave, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ptSave);
    EXPECT_EQ(std::vector<UINT>{kCmdSave}, PostedCommands());
    // Releasing the button ends the hot state too, although the mouse has not moved away.
    EXPECT_EQ(nullptr, m_pPane->GetHotTask());

    // Pressed on one task, released over another: nothing.
    const CPoint ptOpen = Centre(m_pPane->GetTask(0, 0)->m_rect);
    // The press belongs to Open and the release happens over Save. Neither command may be posted.
    Mouse(WM_MOUSEMOVE, ptOpen);
    Mouse(WM_LBUTTONDOWN, ptOpen, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, ptSave, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, ptSave);
    EXPECT_TRUE(PostedCommands().empty());

    // A label is never hot; empty space clears the hot task and the capture.
    Mouse(WM_MOUSEMOVE, Centre(m_pPane->GetTask(1, 2)->m_rect));
    EXPECT_EQ(nullptr, m_pPane->GetHotTask());
    Mouse(WM_MOUSEMOVE, ptOpen);
    // This point is left of the 8 pixel margin and below both groups, so it lies on no task and on
    // no caption. Losing the capture here lets other windows get the mouse again.
    Mouse(WM_MOUSEMOVE, CPoint(2, 398));
    EXPECT_EQ(nullptr, m_pPane->GetHotTask());
    EXPECT_NE(m_pPane->GetSafeHwnd(), ::GetCapture());
}

TEST_F(ShownTasksPaneTest, AClickOnACaptionCollapsesTheGroupUnlessCollapsingIsOff)
{
    AddTwoGroups();
    CZaraTasksPaneGroupItem* pMerge = m_pPane->GetGroup(1);
    // Copied before the click. Collapsing this group does not move its own caption, so the same
    // point is still good for the second click.
    const CPoint pt = Centre(pMerge->m_rectCaption);
    Mouse(WM_MOUSEMOVE, pt);
    EXPECT_EQ(pMerge, m_pPane->GetHotGroup());
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
    EXPECT_TRUE(pMerge->m_bIsCollapsed);
    EXPECT_TRUE(m_pPane->GetTask(1, 0)->m_rect.IsRectEmpty());

    m_pPane->m_bCanCollapse = FALSE;
    // Leaving the caption and coming back makes the pane decide again what is under the mouse, now
    // with collapsing switched off.
    Mouse(WM_MOUSEMOVE, CPoint(2, 398));
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, pt);
    // The group was already collapsed, so staying collapsed means that the second click did not
    // expand it. The setting stops both directions.
    EXPECT_TRUE(pMerge->m_bIsCollapsed);
    EXPECT_EQ(nullptr, m_pPane->GroupCaptionFromPoint(pt));
}

// The key states the pane reads, set by the test.
SHORT g_keyControl = 0;
SHORT g_keyShift = 0;
// Stands in for GetKeyState, where a set high bit means that the key is down. The tests therefore
// store 0x8000 for a held key; keys other than Ctrl and Shift read as up.
SHORT WINAPI TestKeyState(int vKey)
{
    return vKey == VK_CONTROL ? g_keyControl : vKey == VK_SHIFT ? g_keyShift : 0;
}

TEST_F(ShownTasksPaneTest, TheKeyboardFocusMovesTaskByTaskAndCollapsesGroups)
{
    // The pointer is static and so shared by every pane, hence it is saved here and put back at
    // the end. The checks in this test are all non-fatal, so the last line is reached even when
    // one fails.
    const auto pfnSaved = CZaraTasksPane::s_pfnKeyState;
    CZaraTasksPane::s_pfnKeyState = &TestKeyState;
    AddTwoGroups();
    m_pPane->GetTask(0, 1)->m_bEnabled = FALSE;  // skipped by the focus
    CZaraTasksPaneGroupItem* pFiles = m_pPane->GetGroup(0);
    CZaraTasksPaneGroupItem* pMerge = m_pPane->GetGroup(1);

    // The focus starts on the first caption. From there it goes through captions and tasks in one
    // sequence: Files, task 0, task 2 (task 1 is disabled), Merge. At each stop either a task or a
    // group has the focus, not both.
    m_pPane->ResetFocus();
    EXPECT_EQ(pFiles, m_pPane->GetFocusedGroup());
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_DOWN));
    EXPECT_EQ(m_pPane->GetTask(0, 0), m_pPane->GetFocusedTask());
    EXPECT_EQ(nullptr, m_pPane->GetFocusedGroup());
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_DOWN));
    EXPECT_EQ(m_pPane->GetTask(0, 2), m_pPane->GetFocusedTask());
    // Tab moves like Down, here from the last task of one group to the caption of the next. With
    // Shift it moves like Up and comes back to the same task.
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_TAB));
    EXPECT_EQ(pMerge, m_pPane->GetFocusedGroup());
    g_keyShift = static_cast<SHORT>(0x8000);
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_TAB));
    g_keyShift = 0;
    EXPECT_EQ(m_pPane->GetTask(0, 2), m_pPane->GetFocusedTask());
    // The first Up passes over the disabled task to task 0, the second reaches the caption.
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_UP));
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_UP));
    EXPECT_EQ(pFiles, m_pPane->GetFocusedGroup());

    // Left collapses the focused group at once, Right expands it.
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_LEFT));
    EXPECT_TRUE(pFiles->m_bIsCollapsed);
    // FALSE means the key was not used: the group is already collapsed and Left has nothing to do.
    EXPECT_FALSE(m_pPane->ProcessNavigationKey(VK_LEFT));
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_DOWN));  // over the collapsed tasks
    EXPECT_EQ(pMerge, m_pPane->GetFocusedGroup());
    // The focus is on Merge, so Up first returns to the collapsed Files. Right acts on the focused
    // group and must find that one.
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_UP));
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_RIGHT));
    EXPECT_FALSE(pFiles->m_bIsCollapsed);

    // Enter on a task clicks it; Ctrl with an arrow does nothing.
    m_pPane->ProcessNavigationKey(VK_DOWN);
    // The moves before this are not meant to post anything, but the queue is emptied so that the
    // list read below holds the result of Enter alone.
    PostedCommands();
    EXPECT_TRUE(m_pPane->ProcessNavigationKey(VK_RETURN));
    EXPECT_EQ(std::vector<UINT>{kCmdOpen}, PostedCommands());
    // With Ctrl held the key is refused and the focus stays on the first task, which is checked
    // after Ctrl is released.
    g_keyControl = static_cast<SHORT>(0x8000);
    EXPECT_FALSE(m_pPane->ProcessNavigationKey(VK_DOWN));
    g_keyControl = 0;
    EXPECT_EQ(m_pPane->GetTask(0, 0), m_pPane->GetFocusedTask());
    CZaraTasksPane::s_pfnKeyState = pfnSaved;
}

TEST_F(ShownTasksPaneTest, APageChangeHidesTheOldPagesWindowsAndResetsScrollAndFocus)
{
    CWnd edit;
    ASSERT_TRUE(edit.Create(L"EDIT", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pPane.get(), 100));
    m_pPane->AddPage(L"Second");
    m_pPane->AddGroup(0, L"With window");
    // The arguments after the handle are the height 30, the width 100 and the alignment 3, which
    // the checks below expect to centre the window.
    m_pPane->AddWindow(0, edit.GetSafeHwnd(), 30, 100, 3);
    m_pPane->AddGroup(1, L"Other");
    m_pPane->AddTask(1, L"T", -1, kCmdOpen);
    m_pPane->UpdateLayout(TRUE, FALSE);
    // The style bit is read directly because the frame is not shown in this test. IsWindowVisible
    // also asks about the parents and would answer no for a window the pane does show.
    EXPECT_NE(0u, edit.GetStyle() & WS_VISIBLE);
    // A window task of width 100, centred in its group.
    const CRect& rectGroup = m_pPane->GetGroup(0)->m_rect;
    const CRect& rectWnd = m_pPane->GetTask(0, 0)->m_rect;
    EXPECT_EQ(100, rectWnd.Width());
    // The room inside the group after its 7 pixel offsets on both sides. In a group 184 wide that
    // is 170, and a window of 100 then starts at 7 + 35 = 42 from the group's left edge.
    const int nInner = rectGroup.Width() - 2 * 7;
    EXPECT_EQ(rectGroup.left + 7 + (nInner - 100) / 2, rectWnd.left);
    m_pPane->ResetFocus();
    // The change must do three things: hide the edit of the page left behind, move the focus to
    // the first group of the new page, and put the scroll position at the top.
    m_pPane->SetActivePage(1);
    EXPECT_EQ(0u, edit.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(m_pPane->GetGroup(1), m_pPane->GetFocusedGroup());
    EXPECT_EQ(0, m_pPane->GetScrollPos());
    edit.DestroyWindow();
}

TEST_F(ShownTasksPaneTest, ACaptionAndATaskArePaintedThroughTheLook)
{
    AddTwoGroups();
    const CZaraTasksPaneGroupItem* pFiles = m_pPane->GetGroup(0);
    const CRect rectOpen = m_pPane->GetTask(0, 0)->m_rect;
    CRect rectClient;
    m_pPane->GetClientRect(rectClient);
    // The canvas starts in a colour unlikely to belong to the look, so areas the pane did not
    // paint can be told from its background.
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    ASSERT_TRUE(canvas.IsValid());
    m_pPane->DoPaint(&canvas.DC());

    // The background in the window colour, the caption's band in bar face.
    EXPECT_TRUE(DibCanvas::Near(g_globalData.m_clrWindow, canvas.Pixel(2, 2)));
    const CRect& cap = pFiles->m_rectCaption;
    // The sample lies near the right end and just under the top edge of the caption, away from the
    // text at the left.
    EXPECT_TRUE(DibCanvas::Near(g_globalData.m_clrBarFace, canvas.Pixel(cap.right - 2, cap.top + 1)));
    int nCaptionText = 0;
    // Counts pixels close to the text colour in the left half of the caption, from the caption's 5
    // pixel offset on. The wide tolerance of 40 also accepts the softened edges of letters.
    for (int y = cap.top; y < cap.bottom; y++)
        for (int x = cap.left + 5; x < cap.left + cap.Width() / 2; x++)
            nCaptionText += DibCanvas::Near(g_globalData.m_clrWindowText, canvas.Pixel(x, y), 40) ? 1 : 0;
    EXPECT_GT(nCaptionText, 5);
    // The task's text in the window text colour, right of the icon gap.
    int nTaskText = 0;
    for (int y = rectOpen.top; y < rectOpen.bottom; y++)
        for (int x = rectOpen.left; x < rectOpen.right; x++)
            nTaskText += DibCanvas::Near(g_globalData.m_clrWindowText, canvas.Pixel(x, y), 40) ? 1 : 0;
    EXPECT_GT(nTaskText, 5);
    // One column just inside the task's left edge must hold no text colour at any height, as the
    // text starts further right.
    for (int y = rectOpen.top; y < rectOpen.bottom; y++)
        EXPECT_FALSE(DibCanvas::Near(g_globalData.m_clrWindowText, canvas.Pixel(rectOpen.left + 1, y), 40)) << y;

    // A collapsed group paints its caption and none of its tasks.
    m_pPane->ToggleGroup(m_pPane->GetGroup(0), TRUE);
    // The same canvas is used again, so it is wiped first. Otherwise text from the first painting
    // could still be counted where the second one leaves it alone.
    canvas.Fill(RGB(1, 2, 3));
    m_pPane->DoPaint(&canvas.DC());
    int nAfter = 0;
    for (int y = rectOpen.top; y < rectOpen.bottom; y++)
        for (int x = rectOpen.left; x < rectOpen.right; x++)
            nAfter += DibCanvas::Near(g_globalData.m_clrWindowText, canvas.Pixel(x, y), 40) ? 1 : 0;
    // Fewer pixels, and not none: the group below moves up when this one collapses, and its own
    // caption may put some text into the measured area.
    EXPECT_LT(nAfter, nTaskText);
}

// Saves and restores through the test prefix's registry under a profile
// of its own.
class TasksPaneStateTest : public ShownTasksPaneTest {
protected:
    void SetUp() override
    {
        ShownTasksPaneTest::SetUp();
        // The version source is a static pointer that all panes use, so TearDown has to put back
        // the value saved here.
        m_pfnSaved = CZaraTasksPane::s_pfnDataVersion;
        // A lambda without captures converts to a plain function pointer. It can reach just static
        // data, which is why s_nVersion is a static member. Tests change that number to make a
        // later load see another version than the one the record was saved under.
        CZaraTasksPane::s_pfnDataVersion = []() { return s_nVersion; };
        s_nVersion = 0x70100;
    }
    void TearDown() override
    {
        CZaraTasksPane::s_pfnDataVersion = m_pfnSaved;
        ShownTasksPaneTest::TearDown();
    }
    CString Profile() const { return m_key.Path() + L"\\"; }
    // Makes the pane that loads what the fixture's pane has saved. It has its own window id and
    // the caption "Fresh", and its extra pages are called "blank", so a restored name cannot be
    // mixed up with one it had. nPages counts the page that Create makes, so the loop adds one
    // less.
    std::unique_ptr<CZaraTasksPane> MakePane(int nPages)
    {
        std::unique_ptr<CZaraTasksPane> pPane(new CZaraTasksPane);
        // EXPECT is used because the function returns a value; the ASSERT macros leave with a
        // plain return and do not compile here.
        EXPECT_TRUE(pPane->Create(L"Fresh", m_pFrame, CRect(0, 0, 200, 300), FALSE, kBarId + 1,
                                  WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
        for (int i = 1; i < nPages; i++)
            pPane->AddPage(L"blank");
        return pPane;
    }
    static int s_nVersion;
    CZaraTasksPane::DataVersionFn m_pfnSaved = nullptr;
    RegistryScratchKey m_key;
};
int TasksPaneStateTest::s_nVersion = 0;

TEST_F(TasksPaneStateTest, KeysNameTheIndexAndTheControlId)
{
    // An id of -1 means that no id is added, so the key ends with the index. Any other id follows
    // the index directly in lower-case hex: index 2 and 0xE81F give "-2e81f".
    EXPECT_EQ(m_key.Sub(L"DAROTasksPane-2"), m_pPane->GetStateKey(Profile(), 2, static_cast<UINT>(-1)));
    EXPECT_EQ(m_key.Sub(L"DAROTasksPane-2e81f"), m_pPane->GetStateKey(Profile(), 2, 0xE81F));
}

TEST_F(TasksPaneStateTest, MetricsActivePageNamesAndCaptionAreRestored)
{
    m_pPane->AddPage(L"Second");
    m_pPane->AddPage(L"Third");
    m_pPane->SetActivePage(2);
    m_pPane->m_nTasksVertOffset = 9;
    m_pPane->m_nTasksIconHorzOffset = 33;  // not stored
    m_pPane->SetCaption(L"Stored caption");
    ASSERT_TRUE(m_pPane->SaveState(Profile(), 2, static_cast<UINT>(-1)));

    std::unique_ptr<CZaraTasksPane> pFresh = MakePane(3);
    // The saving pane had 33 in this field. Finding 44 after the load shows that the field was
    // neither restored nor reset.
    pFresh->m_nTasksIconHorzOffset = 44;
    pFresh->LoadState(Profile(), 2, static_cast<UINT>(-1));
    EXPECT_EQ(2, pFresh->GetActivePage());
    EXPECT_STREQ(L"Main", static_cast<LPCTSTR>(pFresh->GetPage(0)->m_strName));
    EXPECT_STREQ(L"Third", static_cast<LPCTSTR>(pFresh->GetPage(2)->m_strName));
    EXPECT_EQ(9, pFresh->m_nTasksVertOffset);
    EXPECT_EQ(8, pFresh->m_nHorzMargin);
    EXPECT_EQ(44, pFresh->m_nTasksIconHorzOffset);
    EXPECT_STREQ(L"Stored caption", static_cast<LPCTSTR>(pFresh->GetCaption()));

    // Version 6.21 reads all but the caption; 7.0 and 6.20 nothing.
    const struct {
        int nVersion;
        bool bPage;
        bool bCaption;
    } versions[] = {{0x60214, true, false}, {0x60500, true, true}, {0x70000, false, false}, {0x6020F, false, false}};
    // The record stays the same and just the reported version changes. The rows cover a version
    // that gets all but the caption, one that gets everything, and two that get neither page nor
    // caption.
    for (const auto& v : versions) {
        s_nVersion = v.nVersion;
        std::unique_ptr<CZaraTasksPane> pPane = MakePane(3);
        pPane->LoadState(Profile(), 2, static_cast<UINT>(-1));
        // A pane that loads nothing stays on page 0, where it started. That is why a stored active
        // page of 2 is a usable sign of success.
        EXPECT_EQ(v.bPage ? 2 : 0, pPane->GetActivePage()) << std::hex << v.nVersion;
        EXPECT_EQ(v.bCaption, pPane->GetCaption() == L"Stored caption") << std::hex << v.nVersion;
        pPane->DestroyWindow();
    }
    pFresh->DestroyWindow();
}

TEST_F(TasksPaneStateTest, APageBeyondThePaneOpensPageZeroAndACutRecordKeepsWhatCameBeforeTheCut)
{
    m_pPane->AddPage(L"Second");
    m_pPane->AddPage(L"Third");
    m_pPane->SetActivePage(2);
    m_pPane->m_nTasksVertOffset = 9;
    m_pPane->SetCaption(L"Stored caption");
    ASSERT_TRUE(m_pPane->SaveState(Profile(), 3, static_cast<UINT>(-1)));

    // Page 2 does not exist in a pane of two pages: page 0 opens, the
    // metrics and the caption still apply, the names of three pages do not.
    std::unique_ptr<CZaraTasksPane> pTwo = MakePane(2);
    // The pane is moved off page 0 before loading, so finding it on page 0 afterwards is the work
    // of the load and not its starting state.
    pTwo->SetActivePage(1);
    pTwo->LoadState(Profile(), 3, static_cast<UINT>(-1));
    EXPECT_EQ(0, pTwo->GetActivePage());
    EXPECT_EQ(9, pTwo->m_nTasksVertOffset);
    EXPECT_STREQ(L"Stored caption", static_cast<LPCTSTR>(pTwo->GetCaption()));
    // The record holds three names and the pane has two pages. The names are then left out as a
    // whole, not applied to the pages that do exist.
    EXPECT_STREQ(L"blank", static_cast<LPCTSTR>(pTwo->GetPage(1)->m_strName));
    pTwo->DestroyWindow();

    // A record cut inside the page names: the metrics read before the cut
    // apply, the active page and the caption after it do not, and the
    // docking bar's own state still loads.
    std::vector<BYTE> bytes;
    ASSERT_TRUE(m_key.GetRaw(L"Settings", bytes, nullptr, L"DAROTasksPane-3"));
    UINT nCaptionBytes = 0;
    {
        CMemFile file;
        {
            // The archive stands in a scope of its own because it buffers its output. It must be
            // closed before the file length is read, or the length could come out too short.
            CArchive ar(&file, CArchive::store);
            ar << CString(L"Stored caption");
        }
        nCaptionBytes = static_cast<UINT>(file.GetLength());
    }
    ASSERT_GT(bytes.size(), nCaptionBytes + 3);
    // The caption's length was measured by writing the same string. Taking off that many bytes and
    // 3 more puts the new end inside the last page name.
    bytes.resize(bytes.size() - nCaptionBytes - 3);
    m_key.SetRaw(L"Settings", REG_BINARY, bytes, L"DAROTasksPane-3");
    std::unique_ptr<CZaraTasksPane> pThree = MakePane(3);
    pThree->SetCaption(L"Own caption");
    EXPECT_TRUE(pThree->LoadState(Profile(), 3, static_cast<UINT>(-1)));
    EXPECT_EQ(9, pThree->m_nTasksVertOffset);
    EXPECT_EQ(8, pThree->m_nHorzMargin);
    // The fresh pane shows page 0 although the record says 2. The caption set just before the load
    // and the blank page names stay as well, so nothing read after the metrics is applied from a
    // cut record.
    EXPECT_EQ(0, pThree->GetActivePage());
    EXPECT_STREQ(L"Own caption", static_cast<LPCTSTR>(pThree->GetCaption()));
    EXPECT_STREQ(L"blank", static_cast<LPCTSTR>(pThree->GetPage(2)->m_strName));
    pThree->DestroyWindow();

    // No record at all: FALSE, nothing changes.
    std::unique_ptr<CZaraTasksPane> pNone = MakePane(3);
    // Nothing was saved under index 7 in this test's key, so the load finds no record.
    EXPECT_FALSE(pNone->LoadState(Profile(), 7, static_cast<UINT>(-1)));
    pNone->DestroyWindow();
}

// A stored metric is the look's own (-1) or a length no longer than every
// screen; any other number, which the layout would add to the pane's edges
// and to every task's row until the sums leave an int, stands for the
// look's own. The pane's groups then lie inside it.
TEST_F(TasksPaneStateTest, AStoredMetricBeyondEveryScreenIsTheLooksOwn)
{
    ASSERT_TRUE(m_pPane->SaveState(Profile(), 4, static_cast<UINT>(-1)));
    std::vector<BYTE> stored;
    ASSERT_TRUE(m_key.GetRaw(L"Settings", stored, nullptr, L"DAROTasksPane-4"));
    // The nine stored metrics as the fixture set them, in their order.
    const int metrics[] = {10, 8, 6, 20, 5, 4, 7, 3, 2};
    // The size of the record stands for "not found", which the assertion after the loop checks
    // before any byte is changed.
    size_t nFirst = stored.size();
    // Looks for the nine integers, 36 bytes in a row, at every byte offset. The fields before them
    // need not end on a multiple of four, so stepping by whole integers could miss them.
    for (size_t n = 0; n + sizeof(metrics) <= stored.size(); ++n) {
        if (std::memcmp(stored.data() + n, metrics, sizeof(metrics)) == 0) {
            nFirst = n;
            break;
        }
    }
    ASSERT_LT(nFirst, stored.size());
    // Maps a metric's number in the record to the member that holds it. The list must keep the
    // same order as the metrics array, since the same number is used for both.
    auto field = [](CZaraTasksPane& pane, int nMetric) -> int& {
        int* fields[] = {&pane.m_nVertMargin,       &pane.m_nHorzMargin,          &pane.m_nGroupVertOffset,
                         &pane.m_nGroupCaptionHeight, &pane.m_nGroupCaptionHorzOffset, &pane.m_nGroupCaptionVertOffset,
                         &pane.m_nTasksHorzOffset,  &pane.m_nTasksIconTextGap,    &pane.m_nTasksVertOffset};
        return *fields[nMetric];
    };
    // The larger side of the whole desktop, all monitors together. One case stores exactly this
    // number to show that the limit itself is still accepted.
    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const struct {
        int nMetric;  // 0 .. 8 in the record's order
        int nStored;
        int nLoaded;
    } cases[] = {
        {1, INT_MAX, -1},   {1, INT_MIN, -1},  {1, -2, -1},    {0, 0x7FFFFFF0, -1}, {0, -40, -1},
        {2, INT_MAX, -1},   {3, INT_MAX, -1},  {3, -9, -1},    {6, INT_MAX, -1},    {6, -30, -1},
        {7, INT_MAX, -1},   {8, INT_MAX, -1},  {8, INT_MIN, -1},
        // In range: taken as stored.
        {1, -1, -1},        {1, 0, 0},         {8, nExtent, nExtent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "metric " << c.nMetric << " stored " << c.nStored);
        std::vector<BYTE> record = stored;
        // Overwrites one integer and leaves the rest of the record as saved. Metric 3, for
        // example, lies 12 bytes after the first one.
        std::memcpy(record.data() + nFirst + c.nMetric * sizeof(int), &c.nStored, sizeof(int));
        m_key.SetRaw(L"Settings", REG_BINARY, record, L"DAROTasksPane-4");
        std::unique_ptr<CZaraTasksPane> pPane = MakePane(1);
        pPane->LoadState(Profile(), 4, static_cast<UINT>(-1));
        EXPECT_EQ(c.nLoaded, field(*pPane, c.nMetric));
        // The other eight must load as stored. One bad number is replaced by itself and does not
        // make the whole set invalid.
        for (int n = 0; n < 9; ++n) {
            if (n != c.nMetric)
                EXPECT_EQ(metrics[n], field(*pPane, n)) << n;
        }
        // The layout is tried for the cases that end as -1. With sums that had left the range of
        // an int the group's edges would change places or fall outside the tasks area, which the
        // four comparisons would show.
        if (c.nLoaded == -1) {
            pPane->AddGroup(0, L"Files");
            pPane->AddTask(0, L"Open", -1, kCmdOpen);
            pPane->AddTask(0, L"Save", -1, kCmdSave);
            pPane->UpdateLayout(TRUE, FALSE);
            const CRect rectTasks = pPane->GetTasksRect();
            const CRect rectGroup = pPane->GetGroup(0)->m_rect;
            EXPECT_GE(rectGroup.left, rectTasks.left);
            EXPECT_LE(rectGroup.right, rectTasks.right);
            EXPECT_LE(rectGroup.left, rectGroup.right);
            EXPECT_LE(rectGroup.top, rectGroup.bottom);
        }
        pPane->DestroyWindow();
    }
}

}  // namespace

namespace {

TEST_F(ShownTasksPaneTest, TheNavigationToolbarShowsWithSeveralPagesWhenAskedFor)
{
    m_pPane->AddPage(L"Second");
    m_pPane->UpdateLayout(TRUE, FALSE);
    EXPECT_TRUE(m_pPane->GetToolbarRect().IsRectEmpty());  // the caption buttons serve instead

    // Setting the flag does not lay anything out by itself. The change of page that follows does,
    // and it also fills the history for the update checks at the end.
    m_pPane->m_bUseNavigationToolbar = TRUE;
    m_pPane->SetActivePage(1);
    CZaraTasksPaneToolBar& toolbar = m_pPane->GetNavigationToolbar();
    ASSERT_NE(nullptr, toolbar.GetSafeHwnd());
    const CRect& rectToolbar = m_pPane->GetToolbarRect();
    EXPECT_FALSE(rectToolbar.IsRectEmpty());
    EXPECT_NE(0u, toolbar.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rectToolbar.bottom, m_pPane->GetTasksRect().top);
    EXPECT_EQ(m_pPane.get(), toolbar.GetOwner());

    // Back, forward, home, a separator, the pages button and a close button
    // that never shows.
    ASSERT_EQ(6, toolbar.GetCount());
    // These are the first three places. The separator follows at 3, the pages button at 4 and the
    // hidden close button at 5, which makes the six counted above.
    const UINT ids[] = {ID_ZARA_TASKSPANE_BACK, ID_ZARA_TASKSPANE_FORWARD, ID_ZARA_TASKSPANE_HOME};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(ids[i], toolbar.GetButton(i)->m_nID) << i;
    CZaraTasksPaneMenuButton* pMenu = toolbar.GetMenuButton();
    ASSERT_NE(nullptr, pMenu);
    // The pages button shows the name of the active page, here page 1.
    EXPECT_STREQ(L"Second", static_cast<LPCTSTR>(pMenu->m_strText));
    EXPECT_TRUE(toolbar.GetButton(5)->IsHidden());
    CRect rectClient;
    toolbar.GetClientRect(rectClient);
    // The pages button is set against the right end, with one pixel left free, although the hidden
    // close button comes after it in the list.
    EXPECT_EQ(rectClient.right - 1, pMenu->m_rect.right);
    // The pages button's menu is built fresh, the active page checked.
    CMenu menu;
    menu.Attach(pMenu->CreateMenu());
    ASSERT_EQ(2, menu.GetMenuItemCount());
    EXPECT_NE(0u, menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
    menu.DestroyMenu();

    // The update pass enables back, not forward.
    struct Probe : CCmdUI {
        // Starts at -1, which is neither TRUE nor FALSE in an answer, so it marks that Enable has
        // not been called.
        BOOL bEnabled = -1;
        // Records the answer and changes no menu or button. m_bEnableChanged is set as the base
        // class would do it, because DoUpdate uses that flag to tell whether a handler decided the
        // state.
        void Enable(BOOL bOn) override { bEnabled = bOn; m_bEnableChanged = TRUE; }
    } probe;
    // The history is page 0, then page 1, with the position on the second entry. So there is an
    // entry to go back to and none ahead.
    probe.m_nID = ID_ZARA_TASKSPANE_BACK;
    probe.DoUpdate(m_pPane.get(), FALSE);
    EXPECT_TRUE(probe.bEnabled);
    probe.m_nID = ID_ZARA_TASKSPANE_FORWARD;
    probe.DoUpdate(m_pPane.get(), FALSE);
    EXPECT_FALSE(probe.bEnabled);
}

namespace tasks_pane_test {

// The extent of what is painted inside a rectangle of the canvas: the
// pixels that differ from the rectangle's top-left corner.
CRect PaintedExtent(const DibCanvas& canvas, const CRect& rect)
{
    // The corner is taken as the button's face colour, so the icon must not reach into it.
    // Differences of up to 8 still count as face.
    const COLORREF clrFace = canvas.Pixel(rect.left, rect.top);
    // Starts inside out, so the first differing pixel sets all four sides. If there is none, left
    // stays greater than right, which the caller tests with an assertion before using the size.
    CRect rectPainted(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rect.top; y < rect.bottom; y++)
        for (int x = rect.left; x < rect.right; x++)
            if (!DibCanvas::Near(clrFace, canvas.Pixel(x, y), 8)) {
                rectPainted.left = std::min<LONG>(rectPainted.left, x);
                rectPainted.top = std::min<LONG>(rectPainted.top, y);
                // Right and bottom are exclusive, as is usual for rectangles, hence the added 1.
                // Pixels 10 to 25 give left 10 and right 26, a width of 16.
                rectPainted.right = std::max<LONG>(rectPainted.right, x + 1);
                rectPainted.bottom = std::max<LONG>(rectPainted.bottom, y + 1);
            }
    return rectPainted;
}

}  // namespace tasks_pane_test

// With DPI scaling on, the navigation icons grow with their buttons, the
// library's own images and an application's alike (here the 16-pixel strip
// named as the application's).
TEST_F(ShownTasksPaneTest, TheNavigationIconsAreScaledWithTheScreen)
{
    ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    const struct {
        const char* pszName;
        UINT uiBmpRes;
        CSize sizeImage;
    } cases[] = {{"library images", 0, CSize(0, 0)}, {"application images", IDB_ZARA_TASKSPANE_TOOLBAR16, CSize(16, 16)}};
    for (const auto& c : cases) {
        CSize sizeIcon[2];
        const double scales[] = {1.0, 2.0};
        for (int i = 0; i < 2; i++) {
            // The scale is changed before the pane is made, because each round has to build its
            // toolbar and images from scratch at that scale.
            g_globalData.m_dblScale = scales[i];
            CZaraTasksPane* pPane = new CZaraTasksPane;
            // Both image settings are in place before Recreate creates the window. Resource 0 with
            // an empty size leaves the library's own images in use.
            pPane->m_uiToolbarBmpRes = c.uiBmpRes;
            pPane->m_sizeToolbarImage = c.sizeImage;
            Recreate(pPane);
            m_pPane->AddPage(L"Second");
            m_pPane->m_bUseNavigationToolbar = TRUE;
            m_pPane->SetActivePage(1);
            CZaraTasksPaneToolBar& toolbar = m_pPane->GetNavigationToolbar();
            ASSERT_NE(nullptr, toolbar.GetSafeHwnd()) << c.pszName;
            CRect rectClient;
            toolbar.GetClientRect(rectClient);
            ASSERT_FALSE(rectClient.IsRectEmpty()) << c.pszName;
            DibCanvas canvas(rectClient.Width(), rectClient.Height());
            ASSERT_TRUE(canvas.IsValid());
            toolbar.DoPaint(&canvas.DC());
            // Home is the button measured, at place 2 after back and forward. The id is checked so
            // that a change in the order of the buttons is noticed here.
            CZaraToolbarButton* pHome = toolbar.GetButton(2);
            ASSERT_EQ(ID_ZARA_TASKSPANE_HOME, pHome->m_nID) << c.pszName;
            const CRect rectIcon = tasks_pane_test::PaintedExtent(canvas, pHome->m_rect);
            ASSERT_LT(rectIcon.left, rectIcon.right) << c.pszName << " at " << scales[i];
            sizeIcon[i] = rectIcon.Size();
        }
        // Measures what was painted and not the button's own size. An icon 14 pixels wide at scale
        // 1 may be 26 to 30 wide at scale 2; the margin of 2 allows for rounding at the edges.
        EXPECT_NEAR(2 * sizeIcon[0].cx, sizeIcon[1].cx, 2) << c.pszName;
        EXPECT_NEAR(2 * sizeIcon[0].cy, sizeIcon[1].cy, 2) << c.pszName;
    }
}

TEST_F(TasksPaneTest, TheNavigationToolbarsButtonsKeepTheirSizeUnderALookWithAButtonBorder)
{
    CreatePane(L"Main");
    CZaraTasksPaneToolBar& toolbar = m_pPane->GetNavigationToolbar();
    ASSERT_NE(nullptr, toolbar.GetSafeHwnd());
    const CSize sizePlain = toolbar.GetButtonSize();
    // Makes sure the size above was measured under a look without an extra border, as the
    // comparison would otherwise say nothing.
    ASSERT_EQ(CSize(0, 0), CZaraVisualManager::GetInstance()->GetButtonExtraBorder());
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CExtraBorderLook));
    // Set up right after the look is switched and before the next assertion, which would leave the
    // test early on failure. The changed look must not reach other tests.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    ASSERT_EQ(CSize(10, 6), CZaraVisualManager::GetInstance()->GetButtonExtraBorder());
    EXPECT_EQ(sizePlain, toolbar.GetButtonSize());
}

TEST_F(TasksPaneTest, TheCaptionCarriesBackForwardAndPagesButtonsOnlyWithSeveralPages)
{
    CreatePane(L"Main");
    m_pPane->SetWindowPos(nullptr, 0, 0, 220, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(6, m_pPane->GetCaptionButtonCount());
    // The hit codes of back, forward and the pages menu, in that order. These buttons stand at
    // places 3 to 5, behind three others of the caption.
    const UINT hits[] = {23, 24, 25};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(hits[i], m_pPane->GetCaptionButton(3 + i)->GetHitCode()) << i;
    EXPECT_TRUE(m_pPane->GetCaptionButton(3)->IsLeftAligned());
    EXPECT_FALSE(m_pPane->GetCaptionButton(5)->IsLeftAligned());
    // The window keeps its place and size. SWP_FRAMECHANGED alone makes Windows ask for the frame
    // again, and the buttons' hidden state is read after that.
    auto refresh = [&] {
        m_pPane->SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    };
    refresh();
    for (int i = 3; i < 6; i++)
        EXPECT_TRUE(m_pPane->GetCaptionButton(i)->IsHidden()) << i;

    m_pPane->AddPage(L"Second");
    refresh();
    for (int i = 3; i < 6; i++)
        EXPECT_FALSE(m_pPane->GetCaptionButton(i)->IsHidden()) << i;
    // A second page makes the buttons visible, but page 0 is still the sole entry of the history.
    // So there is nothing to go back or forward to yet.
    EXPECT_FALSE(m_pPane->GetCaptionButton(3)->m_bEnabled);
    EXPECT_FALSE(m_pPane->GetCaptionButton(4)->m_bEnabled);
    m_pPane->SetActivePage(1);
    // The change of page updates the button by itself; no refresh is made in between.
    EXPECT_TRUE(m_pPane->GetCaptionButton(3)->m_bEnabled);

    // The toolbar now offers the same commands, so the caption's three buttons give way even
    // though there are still two pages.
    m_pPane->m_bUseNavigationToolbar = TRUE;
    refresh();
    for (int i = 3; i < 6; i++)
        EXPECT_TRUE(m_pPane->GetCaptionButton(i)->IsHidden()) << i;
}

// The menu tracking seam: records the anchor and answers a set command.
CPoint g_ptMenuAnchor;
// The answer is the number of the chosen item counted from 1, and 0 stands for a menu closed
// without a choice.
UINT g_nMenuAnswer = 0;
int g_nMenuItems = 0;
// Takes the place of the real menu, which would wait for the user. The items are counted during
// the call, while the menu handle is known to be valid.
UINT TestTrackMenu(HMENU hMenu, CPoint ptAnchor, BOOL /*bRightAlign*/, CWnd* /*pOwner*/)
{
    g_ptMenuAnchor = ptAnchor;
    g_nMenuItems = ::GetMenuItemCount(hMenu);
    return g_nMenuAnswer;
}

TEST_F(TasksPaneTest, APagesMenuChoiceMakesItsPageActiveAndADismissalChangesNothing)
{
    CreatePane(L"Main");
    m_pPane->AddPage(L"Second");
    m_pPane->AddPage(L"Third");
    const auto pfnSaved = CZaraCaptionMenuButton::s_pfnTrackMenu;
    CZaraCaptionMenuButton::s_pfnTrackMenu = &TestTrackMenu;

    CWnd popup;
    // A window without borders at a known place on the screen. Its client area begins at (300,
    // 200), so the expected anchor can be added up from plain numbers.
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(300, 200, 600, 400), nullptr, 0));
    CZaraCaptionMenuButton button(25, FALSE);
    button.Move(CPoint(100, 4));
    // Item 3 stands for page 2, since items count from 1 and pages from 0.
    g_nMenuAnswer = 3;  // the third item
    m_pPane->ShowPagesMenu(&button, &popup);
    EXPECT_EQ(3, g_nMenuItems);
    const CSize size = CZaraCaptionButton::GetSize();
    // The menu hangs from the lower right corner of the button: the window's origin, plus the
    // button's place (100, 4), plus the size of a caption button.
    EXPECT_EQ(CPoint(300 + 100 + size.cx, 200 + 4 + size.cy), g_ptMenuAnchor);
    EXPECT_EQ(2, m_pPane->GetActivePage());
    EXPECT_FALSE(button.m_bMenuIsActive);
    EXPECT_FALSE(button.m_bPushed);

    // The pane is on page 2 from the choice before. A dismissal must leave it there and must also
    // clear the earlier result of 3 in the button.
    g_nMenuAnswer = 0;
    m_pPane->ShowPagesMenu(&button, &popup);
    EXPECT_EQ(0u, button.m_nMenuResult);
    EXPECT_EQ(2, m_pPane->GetActivePage());
    m_pPane->ShowPagesMenu(nullptr, &popup);  // no button: nothing
    popup.DestroyWindow();
    CZaraCaptionMenuButton::s_pfnTrackMenu = pfnSaved;
}

// Shows which floating frame class the pane picks.
class FrameClassPane : public CZaraTasksPane {
public:
    // Opens the inherited member to the test. The pane sets it while it makes a floating frame, so
    // it is read after CreateDefaultMiniFrame.
    CRuntimeClass* FrameClass() const { return m_pMiniFrameClass; }
};

TEST_F(TasksPaneTest, AFloatingPaneGetsTheFrameWithNavigationButtons)
{
    FrameClassPane* pPane = new FrameClassPane;
    CreatePane(L"Main", pPane);
    // The result may be null here, but the frame class has been chosen by then, and that choice is
    // what the test reads. A frame that did get made is destroyed at once.
    CZaraMiniFrameWnd* pNone = pPane->CreateDefaultMiniFrame(CRect(50, 50, 300, 400));  // no dock manager here
    if (pNone != nullptr)
        pNone->DestroyWindow();
    EXPECT_EQ(RUNTIME_CLASS(CZaraTaskPaneMiniFrameWnd), pPane->FrameClass());
    // This style bit allows several bars in one floating frame. The pane then has to choose the
    // frame class for that and not the one with navigation buttons.
    pPane->ModifyStyle(0, CBRS_FLOAT_MULTI);
    pNone = pPane->CreateDefaultMiniFrame(CRect(50, 50, 300, 400));
    if (pNone != nullptr)
        pNone->DestroyWindow();
    EXPECT_EQ(RUNTIME_CLASS(CZaraMultiMiniFrameWnd), pPane->FrameClass());

    CZaraTaskPaneMiniFrameWnd* pFrame = new CZaraTaskPaneMiniFrameWnd;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(L"", WS_POPUP, CRect(50, 50, 300, 400), nullptr));
    CRect rectBorder;
    pFrame->CalcBorderSize(rectBorder);
    EXPECT_EQ(CRect(3, 3, 3, 3), rectBorder);

    // The caller asks for 0x02 and the frame adds 0x70 of its own, which together give 0x72. The
    // three navigation buttons are there without being asked for.
    pFrame->SetCaptionButtons(0x02);
    EXPECT_EQ(0x72u, pFrame->GetCaptionButtonFlags());
    // The list holds the buttons in the reverse of the order added.
    const CObList& buttons = pFrame->GetCaptionButtons();
    ASSERT_EQ(3, buttons.GetCount());  // no bar inside: no close button
    const UINT hits[] = {25, 24, 23};
    POSITION pos = buttons.GetHeadPosition();
    for (UINT nHit : hits)
        EXPECT_EQ(nHit, static_cast<CZaraCaptionButton*>(buttons.GetNext(pos))->GetHitCode());
    // The pages button must be the kind that can drop a menu, so its class is checked besides its
    // hit code.
    EXPECT_NE(nullptr, dynamic_cast<CZaraCaptionMenuButton*>(pFrame->FindCaptionButton(25)));
    EXPECT_TRUE(pFrame->FindCaptionButton(23)->IsLeftAligned());
    // Without a tasks pane inside, the navigation buttons hide.
    pFrame->UpdateNavigationButtons();
    for (UINT nHit : hits)
        EXPECT_TRUE(pFrame->FindCaptionButton(nHit)->IsHidden()) << nHit;
    EXPECT_FALSE(pFrame->FindCaptionButton(24)->m_bEnabled);
    pFrame->DestroyWindow();
}

TEST_F(ShownTasksPaneTest, AccessibilityCountsTheGroupsOfTheActivePageAndTheToolbar)
{
    AddTwoGroups();
    // Both windows are shown because a hidden pane counts no children, which a test further down
    // checks.
    m_pPane->ShowWindow(SW_SHOW);
    m_pFrame->ShowWindow(SW_SHOW);
    long nCount = -1;
    ASSERT_EQ(S_OK, m_pPane->get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    m_pPane->AddPage(L"Second");
    m_pPane->m_bUseNavigationToolbar = TRUE;
    m_pPane->UpdateLayout(TRUE, FALSE);
    ASSERT_EQ(S_OK, m_pPane->get_accChildCount(&nCount));
    EXPECT_EQ(3, nCount);  // the toolbar before the two groups
    // The two functions number the same group differently: it is child 3 for one and argument 2
    // for the other. A number from one must not be passed to the other.
    EXPECT_EQ(3, m_pPane->GetAccChildIndex(m_pPane->GetGroup(0)));
    EXPECT_EQ(m_pPane->GetGroup(0), m_pPane->GetAccGroup(2));

    VARIANT var;
    var.vt = VT_I4;
    var.lVal = CHILDID_SELF;
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, m_pPane->accLocation(&x, &y, &cx, &cy, var));
    CRect rectWindow;
    m_pPane->GetWindowRect(rectWindow);
    // The call returns a left and a top with a width and a height, so the right and bottom edges
    // have to be added up before comparing.
    EXPECT_EQ(rectWindow, CRect(x, y, x + cx, y + cy));
    // The first group (child 3): its caption and tasks on the screen.
    var.lVal = 3;
    ASSERT_EQ(S_OK, m_pPane->accLocation(&x, &y, &cx, &cy, var));
    CRect rectGroup;
    // The caption and the tasks are two rectangles that the group keeps apart. Its accessible area
    // covers both, in screen coordinates.
    rectGroup.UnionRect(m_pPane->GetGroup(0)->m_rectCaption, m_pPane->GetGroup(0)->m_rect);
    m_pPane->ClientToScreen(rectGroup);
    EXPECT_EQ(rectGroup, CRect(x, y, x + cx, y + cy));
    // One missing output pointer is enough for the call to be refused with an error code.
    EXPECT_EQ(E_INVALIDARG, m_pPane->accLocation(nullptr, &y, &cx, &cy, var));

    // Empty space below the groups is the pane itself.
    CPoint pt(5, 390);
    m_pPane->ClientToScreen(&pt);
    VARIANT hit;
    ASSERT_EQ(S_OK, m_pPane->accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal);
    // Any non-null value will do, as the pointer is not followed. It has to come back as null, so
    // a caller cannot take a leftover value for a child object.
    IDispatch* pChild = reinterpret_cast<IDispatch*>(1);
    var.lVal = 99;
    EXPECT_EQ(S_FALSE, m_pPane->get_accChild(var, &pChild));
    EXPECT_EQ(nullptr, pChild);
}

// A hidden pane shows no children: the count it answers with S_OK is
// written, never the caller's uninitialised variable left as it was.
TEST_F(ShownTasksPaneTest, AHiddenPaneCountsNoChildren)
{
    AddTwoGroups();
    m_pFrame->ShowWindow(SW_SHOW);
    // Just the pane is hidden while its frame is shown, so the answer depends on the pane's own
    // visibility.
    m_pPane->ShowWindow(SW_HIDE);
    ASSERT_FALSE(m_pPane->IsVisible());
    // An arbitrary number that the call must overwrite; with 0 here a call that wrote nothing
    // would pass unnoticed.
    long nCount = 12345;
    ASSERT_EQ(S_OK, m_pPane->get_accChildCount(&nCount));
    EXPECT_EQ(0, nCount);
}

// Each group's location is asked under the number GetAccChildIndex gives
// it, which counts the tasks of the groups before it.
TEST_F(ShownTasksPaneTest, AccessibilityLocatesEachGroupUnderItsChildNumber)
{
    AddTwoGroups();
    m_pPane->ShowWindow(SW_SHOW);
    m_pFrame->ShowWindow(SW_SHOW);
    const struct {
        const char* pszName;
        BOOL bToolbar;
    } cases[] = {
        {"without the navigation toolbar", FALSE},
        {"with the navigation toolbar", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // This round builds on the one before: the groups stay and a page and the toolbar are
        // added. The case without a toolbar therefore has to come first in the table.
        if (c.bToolbar) {
            m_pPane->AddPage(L"Second");
            m_pPane->m_bUseNavigationToolbar = TRUE;
            m_pPane->UpdateLayout(TRUE, FALSE);
        }
        long nCount = -1;
        ASSERT_EQ(S_OK, m_pPane->get_accChildCount(&nCount));
        ASSERT_EQ(c.bToolbar ? 3 : 2, nCount);
        for (int nGroup = 0; nGroup < 2; ++nGroup) {
            SCOPED_TRACE(nGroup);
            CZaraTasksPaneGroupItem* pGroup = m_pPane->GetGroup(nGroup);
            ASSERT_NE(nullptr, pGroup);
            VARIANT var;
            var.vt = VT_I4;
            // The number comes from the pane and is not worked out here, so the test checks that
            // the two functions agree on it, with the toolbar and without.
            var.lVal = m_pPane->GetAccChildIndex(pGroup);
            long x = 0, y = 0, cx = 0, cy = 0;
            ASSERT_EQ(S_OK, m_pPane->accLocation(&x, &y, &cx, &cy, var));
            CRect rectGroup;
            rectGroup.UnionRect(pGroup->m_rectCaption, pGroup->m_rect);
            m_pPane->ClientToScreen(rectGroup);
            EXPECT_EQ(rectGroup, CRect(x, y, x + cx, y + cy));
        }
    }
}

// A pane whose back and forward toolbar buttons drop history menus.
class HistoryMenuPane : public CZaraTasksPane {
public:
    // Set in the constructor, so the flag is already in force when Create builds the toolbar with
    // its back and forward buttons.
    HistoryMenuPane() { m_bHistoryMenuButtons = TRUE; }
};

TEST_F(TasksPaneTest, HistoryButtonsListTheEarlierPagesAndAChoiceGoesBackThatFar)
{
    HistoryMenuPane* pPane = new HistoryMenuPane;
    CreatePane(L"Main", pPane);
    pPane->AddPage(L"Second");
    pPane->AddPage(L"Third");
    pPane->AddPage(L"Fourth");
    // The visits give the history 0, 1, 2, 3 with the position at 3, so the back menu has three
    // entries and the forward menu none.
    for (int i = 1; i <= 3; i++)
        pPane->SetActivePage(i);
    CZaraTasksPaneToolBar& toolbar = pPane->GetNavigationToolbar();
    // These pointers belong to the toolbar. They are used while its window lives and are not
    // deleted here.
    CZaraTasksPaneHistoryButton* pBack = toolbar.m_pBtnBack;
    ASSERT_NE(nullptr, pBack);
    ASSERT_NE(nullptr, toolbar.m_pBtnForward);
    EXPECT_EQ(pPane, pBack->m_pTasksPane);
    // Most recent first.
    ASSERT_EQ(3, pBack->m_lstHistory.GetCount());
    EXPECT_STREQ(L"Third", static_cast<LPCTSTR>(pBack->m_lstHistory.GetHead()));
    EXPECT_STREQ(L"Main", static_cast<LPCTSTR>(pBack->m_lstHistory.GetTail()));
    EXPECT_EQ(3, pBack->GetCommands().GetCount());
    EXPECT_EQ(0, toolbar.m_pBtnForward->m_lstHistory.GetCount());

    // The third item of the back menu: three entries back.
    pBack->m_bClickedOnMenu = TRUE;
    const int nSaved = CZaraPopupMenuBar::m_nLastCommandIndex;
    // The index counts from 0, so 2 is the third entry, Main. The position goes from 3 to 0, three
    // steps for index 2. The value is static and shared by all popup menus, so the old one is put
    // back right after the command.
    CZaraPopupMenuBar::m_nLastCommandIndex = 2;
    // The same command as a plain click on Back, which would move one entry. The flag set on the
    // button above makes the pane read the menu index and go back that far.
    pPane->SendMessage(WM_COMMAND, ID_ZARA_TASKSPANE_BACK);
    CZaraPopupMenuBar::m_nLastCommandIndex = nSaved;
    pBack->m_bClickedOnMenu = FALSE;
    EXPECT_EQ(0, pPane->GetActivePage());
    EXPECT_EQ(0, pPane->GetHistoryPosition());
    // The entries stepped over are now ahead, nearest first: Second, Third, Fourth.
    ASSERT_EQ(3, toolbar.m_pBtnForward->m_lstHistory.GetCount());
    EXPECT_STREQ(L"Second", static_cast<LPCTSTR>(toolbar.m_pBtnForward->m_lstHistory.GetHead()));
}

// On the navigation toolbar the back and forward buttons are split: a click
// on the arrow part drops the history rather than moving through it.
TEST_F(ShownTasksPaneTest, AClickOnTheHistoryButtonsArrowDropsTheHistoryInsteadOfGoingBack)
{
    // Replaces the plain pane from SetUp with one that has the history buttons, under the same
    // fixed metrics.
    Recreate(new HistoryMenuPane);
    m_pPane->AddPage(L"Second");
    m_pPane->m_bUseNavigationToolbar = TRUE;
    m_pPane->SetActivePage(1);
    CZaraTasksPaneToolBar& toolbar = m_pPane->GetNavigationToolbar();
    ASSERT_NE(nullptr, toolbar.GetSafeHwnd());
    // Drawn on the screen, the buttons lay out their arrows.
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    // The arrow rectangles are worked out during drawing. RDW_UPDATENOW paints before the call
    // returns, so they can be read in the loop below.
    toolbar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (CZaraTasksPaneHistoryButton* pButton : {toolbar.m_pBtnBack, toolbar.m_pBtnForward}) {
        ASSERT_NE(nullptr, pButton);
        SCOPED_TRACE(pButton->m_nID);
        EXPECT_TRUE(pButton->IsDrawDownArrow());
        const CRect rectArrow = pButton->GetArrowRect();
        EXPECT_FALSE(rectArrow.IsRectEmpty());
        EXPECT_TRUE(CRect().IntersectRect(rectArrow, pButton->m_rect));
    }

    CZaraTasksPaneHistoryButton* pBack = toolbar.m_pBtnBack;
    // The centre is taken in toolbar coordinates and then converted, since the cursor is placed in
    // screen coordinates.
    CPoint ptArrow = pBack->GetArrowRect().CenterPoint();
    toolbar.ClientToScreen(&ptArrow);
    ::SetCursorPos(ptArrow.x, ptArrow.y);
    CPoint ptCheck;
    ::GetCursorPos(&ptCheck);
    if (ptCheck != ptArrow)
        return;  // no cursor to place here; the arrow itself is checked above
    // The click carries no point, so the button tells its arrow from its face by where the cursor
    // is. That is why the cursor had to be placed first.
    EXPECT_TRUE(pBack->OnClick(&toolbar, FALSE));
    EXPECT_TRUE(pBack->IsClickedOnMenu());
    // The page has not changed: the click on the arrow opened the list and did not run the Back
    // command.
    EXPECT_EQ(1, m_pPane->GetActivePage());
    // Ends the dropped state before the test returns, so the menu is not still open when TearDown
    // destroys the pane and the frame.
    pBack->OnCancelMode();
}

}  // namespace
