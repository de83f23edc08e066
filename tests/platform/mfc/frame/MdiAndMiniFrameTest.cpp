// Multiple-document frames (children in the MDI client, the active child's
// menu and routing) and mini frames (WM_FLOATSTATUS, self-deletion).
#include "FrameTestApp.h"
#include <gtest/gtest.h>

namespace {

// Runs each test against its own MDI frame and document template, while the application object is
// shared between tests.
class MdiFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pOldMain = theApp.m_pMainWnd;
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_TESTMDIFRAME));
        m_hFrame = m_pFrame->m_hWnd;
        // A new MDI child looks for its parent through the application's main window, so this must
        // be set before a document is opened.
        theApp.m_pMainWnd = m_pFrame;
        m_pFrame->ShowWindow(SW_SHOW);
        // The template is not added to the application, so the fixture owns it and deletes it in
        // TearDown.
        m_pTemplate = new CMultiDocTemplate(IDR_TESTMDIDOC, RUNTIME_CLASS(CTestDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTestView));
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame)) {
            // Documents close while their frame still exists, and the template is deleted last
            // because open documents refer to it.
            m_pTemplate->CloseAllDocuments(FALSE);
            ::DestroyWindow(m_hFrame);
        }
        PumpMessages();
        delete m_pTemplate;
        theApp.m_pMainWnd = m_pOldMain;
    }
    // Returns the document's first view, or null if it has none or the view is of another class.
    CTestView* ViewOf(CDocument* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos ? dynamic_cast<CTestView*>(pDoc->GetNextView(pos)) : nullptr;
    }

    CWnd* m_pOldMain = nullptr;
    CMDIFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(MdiFrameTest, ChildrenLiveInTheClientAndTheActiveOneGetsCommands)
{
    ASSERT_NE(m_pFrame->m_hWndMDIClient, nullptr);
    // With the id of the first pane, the MDI client is what the frame's layout fits into the space
    // left by the bars.
    EXPECT_EQ(::GetDlgCtrlID(m_pFrame->m_hWndMDIClient), AFX_IDW_PANE_FIRST);
    // A null name asks for a new, untitled document; the template numbers the titles, giving
    // MdiDoc1 and then MdiDoc2.
    CDocument* pDoc1 = m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* pDoc2 = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc1, nullptr);
    ASSERT_NE(pDoc2, nullptr);
    EXPECT_EQ(pDoc1->GetTitle(), CString(L"MdiDoc1"));
    EXPECT_EQ(pDoc2->GetTitle(), CString(L"MdiDoc2"));
    CTestView* pView1 = ViewOf(pDoc1);
    CTestView* pView2 = ViewOf(pDoc2);
    ASSERT_NE(pView1, nullptr);
    ASSERT_NE(pView2, nullptr);
    CMDIChildWnd* pChild2 = m_pFrame->MDIGetActive();
    ASSERT_NE(pChild2, nullptr);
    EXPECT_EQ(pChild2->GetActiveView(), pView2);
    EXPECT_EQ(::GetParent(pChild2->m_hWnd), m_pFrame->m_hWndMDIClient);
    // For an MDI frame the active frame is the active child, not the main frame itself.
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pChild2);

    // The frame shows the template's shared menu while a child is active.
    EXPECT_EQ(::GetMenu(m_hFrame), m_pTemplate->m_hMenuShared);
    EXPECT_EQ(pChild2->m_hMenuShared, m_pTemplate->m_hMenuShared);

    // Sent to the main frame, the command travels through the active child to its view. The second
    // document was opened last, so its view gets it.
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_VIEWCMD);
    EXPECT_EQ(pView2->m_nViewCmd, 1);
    EXPECT_EQ(pView1->m_nViewCmd, 0);

    CMDIChildWnd* pChild1 = static_cast<CMDIChildWnd*>(pView1->GetParentFrame());
    m_pFrame->MDIActivate(pChild1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pChild1);
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_VIEWCMD);
    EXPECT_EQ(pView1->m_nViewCmd, 1);
    // Still 1 from the first command: after the switch, the second command reached the first view
    // alone.
    EXPECT_EQ(pView2->m_nViewCmd, 1);
}

TEST_F(MdiFrameTest, ClosingAChildClosesItsDocumentAndTheLastGivesBackTheFrameMenu)
{
    CDocument* pDoc1 = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc1, nullptr);
    CMDIChildWnd* pChild = m_pFrame->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    // The child object deletes itself with its window, so the handle is kept for the check after
    // closing.
    HWND hChild = pChild->m_hWnd;
    pChild->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_hFrame), m_pFrame->m_hMenuDefault);
}

// Set by the hook below to the owner window of the latest message box.
HWND g_hBoxOwner = nullptr;
int CALLBACK RecordBoxOwner(HWND hWndOwner, LPCTSTR, LPCTSTR, UINT)
{
    g_hBoxOwner = hWndOwner;
    return IDNO;
}

TEST_F(MdiFrameTest, AMessageBoxWithoutOwnerBelongsToTheRoutingFrame)
{
    AFX_MESSAGEBOX_HOOK pfnOld = AfxSetMessageBoxHook(&RecordBoxOwner);
    CFrameWnd* pOther = new CFrameWnd;
    ASSERT_TRUE(pOther->Create(nullptr, L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100)));
    const HWND hOther = pOther->m_hWnd;
    CFrameWnd* pInner = new CFrameWnd;
    ASSERT_TRUE(pInner->Create(nullptr, L"Inner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 100)));
    const HWND hInner = pInner->m_hWnd;

    AfxMessageBox(L"main");
    EXPECT_EQ(m_hFrame, g_hBoxOwner);
    {
        // Routes to this frame until the end of the scope; the nested push below takes over for
        // its own scope and then gives way to this one again.
        CPushRoutingFrame push(pOther);
        EXPECT_EQ(pOther, CPushRoutingFrame::GetRoutingFrame());
        AfxMessageBox(L"routed");
        EXPECT_EQ(hOther, g_hBoxOwner);
        {
            CPushRoutingFrame pushInner(pInner);
            AfxMessageBox(L"inner");
            EXPECT_EQ(hInner, g_hBoxOwner);
        }
        AfxMessageBox(L"routed again");
        EXPECT_EQ(hOther, g_hBoxOwner);
        // A routing frame without a window leaves the main window in charge.
        CFrameWnd noWindow;
        // Destroyed before noWindow, which was declared first, so the routing entry is gone before
        // the frame it points to.
        CPushRoutingFrame pushNone(&noWindow);
        AfxMessageBox(L"no window");
        EXPECT_EQ(m_hFrame, g_hBoxOwner);
    }
    ::DestroyWindow(hInner);
    ::DestroyWindow(hOther);
    EXPECT_EQ(nullptr, CPushRoutingFrame::GetRoutingFrame());
    AfxMessageBox(L"main again");
    EXPECT_EQ(m_hFrame, g_hBoxOwner);
    AfxSetMessageBoxHook(pfnOld);
}

// ---------------------------------------------------------------------------

class CProbeMiniFrame : public CMiniFrameWnd {
public:
    // The caller's flag must outlive the frame, because the destructor writes to it.
    explicit CProbeMiniFrame(BOOL* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~CProbeMiniFrame() override { *m_pbDeleted = TRUE; }
    BOOL* m_pbDeleted;
};

TEST(MiniFrameTest, FloatStatusShowsHidesEnablesAndWindowGoesWithItsObject)
{
    CFrameWnd* pOwner = new CFrameWnd;
    ASSERT_TRUE(pOwner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    HWND hOwner = pOwner->m_hWnd;
    BOOL bDeleted = FALSE;
    CProbeMiniFrame* pMini = new CProbeMiniFrame(&bDeleted);
    // MFS_SYNCACTIVE is what makes the FS_SYNCACTIVE query below answer true.
    ASSERT_TRUE(pMini->CreateEx(0, nullptr, L"Tool", WS_POPUP | WS_CAPTION | WS_VISIBLE | MFS_SYNCACTIVE,
                                CRect(10, 10, 110, 80), pOwner));
    HWND hMini = pMini->m_hWnd;
    // As a popup, the mini frame is owned by the frame window and is not its child.
    EXPECT_EQ(::GetWindow(hMini, GW_OWNER), hOwner);
    EXPECT_TRUE(pMini->GetExStyle() & WS_EX_TOOLWINDOW);

    pMini->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hMini));
    pMini->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(::IsWindowVisible(hMini));
    pMini->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(::IsWindowEnabled(hMini));
    pMini->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(::IsWindowEnabled(hMini));
    EXPECT_TRUE(pMini->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
    // Activation is simulated by the status message, so the test does not depend on which window
    // really has the focus.
    pMini->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_TRUE(pMini->m_bActive);
    pMini->SendMessage(WM_FLOATSTATUS, FS_DEACTIVATE);
    EXPECT_FALSE(pMini->m_bActive);
    // The owner tells its popups of its activation.
    pOwner->NotifyFloatingWindows(FS_ACTIVATE);
    EXPECT_TRUE(pMini->m_bActive);

    ::DestroyWindow(hMini);
    // Checked without pumping messages: the object must be deleted within DestroyWindow itself.
    EXPECT_TRUE(bDeleted);
    ::DestroyWindow(hOwner);
    PumpMessages();
}

}  // namespace
