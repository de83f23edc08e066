// Documents on disk (a failed save keeps the old file, a damaged file leaves
// an empty document), control bars in the frame layout, the docking state in
// the profile, print preview mode, form views and the find dialog.
#include "FrameTestApp.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The hook is a plain function with no context argument, so it finds the current collector's list
// through this pointer. It is null while no collector lives.
std::vector<std::wstring>* g_pBoxes = nullptr;

int CALLBACK CollectBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    if (g_pBoxes)
        g_pBoxes->push_back(lpszText ? lpszText : L"");
    return IDOK;
}

// Installs CollectBox for its own scope and puts the earlier hook back at the end. One collector
// at a time: the destructor sets the shared pointer to null instead of restoring a previous list.
class BoxCollector {
public:
    BoxCollector() : m_pfnOld(AfxSetMessageBoxHook(&CollectBox)) { g_pBoxes = &texts; }
    ~BoxCollector()
    {
        g_pBoxes = nullptr;
        AfxSetMessageBoxHook(m_pfnOld);
    }
    std::vector<std::wstring> texts;

private:
    AFX_MESSAGEBOX_HOOK m_pfnOld;
};

// A document of one string, with a switch that makes saving fail and a counter that shows how
// often it was cleared.
class CNoteDoc : public CDocument {
public:
    CString m_strNote;
    BOOL m_bFailSave = FALSE;
    int m_nDeleteContents = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // The note is stored before the throw, so the failure comes when the save is already
            // under way and not before it has begun.
            ar << m_strNote;
            if (m_bFailSave)
                AfxThrowArchiveException(CArchiveException::genericException);
        } else {
            ar >> m_strNote;
        }
    }
    void DeleteContents() override
    {
        m_nDeleteContents++;
        m_strNote.Empty();
    }
};

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t szDir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, szDir);
        // GetTempPathW returns a path that ends in a backslash, so the file name can be appended
        // directly.
        m_strPath = szDir;
        m_strPath += L"ardmoor_frame_doc.bin";
        ::DeleteFileW(m_strPath);
    }
    void TearDown() override
    {
        ::DeleteFileW(m_strPath);
        ::DeleteFileW(m_strPath + L".tmp~");
    }
    CString m_strPath;
};

TEST_F(DocumentFileTest, SavedDocumentOpensWithItsContents)
{
    CNoteDoc doc;
    // The document lives on the stack. CDocument starts with this flag TRUE, and the framework
    // would then delete the object when the document closes.
    doc.m_bAutoDelete = FALSE;
    doc.m_strNote = L"merge two databases";
    doc.SetModifiedFlag(TRUE);
    // Given a path, DoSave asks for no file name and makes the path the document's own; the title
    // checked below comes from it.
    ASSERT_TRUE(doc.DoSave(m_strPath));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), CString(L"ardmoor_frame_doc.bin"));

    CNoteDoc other;
    other.m_bAutoDelete = FALSE;
    ASSERT_TRUE(other.OnOpenDocument(m_strPath));
    EXPECT_EQ(other.m_strNote, CString(L"merge two databases"));
    EXPECT_FALSE(other.IsModified());
}

TEST_F(DocumentFileTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_strNote = L"first";
    ASSERT_TRUE(doc.OnSaveDocument(m_strPath));
    // Created after the first save, so the count of one below belongs to the failing save alone.
    BoxCollector boxes;
    doc.m_strNote = L"second, never written";
    doc.m_bFailSave = TRUE;
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.OnSaveDocument(m_strPath));
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    // The temporary file beside the target must be gone after the failure as well.
    EXPECT_EQ(::GetFileAttributesW(m_strPath + L".tmp~"), INVALID_FILE_ATTRIBUTES);
    // A second document reads the file back, because the first one still holds the unsaved text in
    // memory.
    CNoteDoc reader;
    reader.m_bAutoDelete = FALSE;
    ASSERT_TRUE(reader.OnOpenDocument(m_strPath));
    EXPECT_EQ(reader.m_strNote, CString(L"first"));
}

TEST_F(DocumentFileTest, DamagedFileIsReportedAndLeavesAnEmptyDocument)
{
    // A string length that runs past the end of the file.
    HANDLE hFile = ::CreateFileW(m_strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    const BYTE damaged[] = {0xFF, 0xFE, 0xFF, 0x40, 'a', 0};
    DWORD nWritten = 0;
    ::WriteFile(hFile, damaged, sizeof(damaged), &nWritten, nullptr);
    ::CloseHandle(hFile);

    BoxCollector boxes;
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    // Gives the document something to lose; with an empty note the IsEmpty check below would prove
    // nothing.
    doc.m_strNote = L"kept until the load";
    EXPECT_FALSE(doc.OnOpenDocument(m_strPath));
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(doc.m_strNote.IsEmpty());
    // One call clears the document before loading and another clears what a failed load left
    // behind, hence at least two.
    EXPECT_GE(doc.m_nDeleteContents, 2);

    // A missing file is reported too.
    boxes.texts.clear();
    EXPECT_FALSE(doc.OnOpenDocument(m_strPath + L".missing"));
    EXPECT_EQ(boxes.texts.size(), 1u);
}

// ---------------------------------------------------------------------------

const int kBarHeight = 24;

class CTestBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        // A stretched horizontal bar asks for far more width than the 400-pixel test frame has,
        // and the layout test expects it cut to the client width. The height is 24 in both cases.
        return CSize(bStretch && bHorz ? 32767 : 100, kBarHeight);
    }
};

class CBarFrame : public CFrameWnd {
public:
    CTestBar m_bar;
    CView* m_pView = nullptr;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        // The empty rectangle is enough, since the frame's layout places the bar. The id matters:
        // MFC gives ID_VIEW_TOOLBAR the same value, so the view command finds this bar by it.
        if (!m_bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                          AFX_IDW_TOOLBAR))
            return FALSE;
        m_bar.SetBarStyle(CBRS_TOP);
        // The fixture creates the frame without a create context, so the view class is named in a
        // local one. The base call below still gets the null pContext and therefore makes no
        // second view.
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
        m_pView = static_cast<CView*>(CreateView(&context));
        return m_pView != nullptr && CFrameWnd::OnCreateClient(lpcs, pContext);
    }
};

class FrameLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On the heap because CFrameWnd deletes itself once its window is destroyed. TearDown
        // therefore works with the saved handle and leaves the pointer alone.
        m_pFrame = new CBarFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                                     nullptr, MAKEINTRESOURCEW(IDR_TESTFRAME)));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        // Lays out bar and pane now, so that the tests start from settled rectangles.
        m_pFrame->RecalcLayout();
        PumpMessages();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        PumpMessages();
    }
    // GetWindowRect answers in screen coordinates; converting them to the frame's client area lets
    // tests compare with values such as (0, 24) for the pane's corner.
    CRect ChildRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        m_pFrame->ScreenToClient(&rect);
        return rect;
    }
    CBarFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(FrameLayoutTest, BarsTakeTheirEdgeAndThePaneGetsTheRestLessTheBorder)
{
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(ChildRect(&m_pFrame->m_bar), CRect(0, 0, rcClient.right, kBarHeight));
    EXPECT_EQ(ChildRect(m_pFrame->m_pView), CRect(0, kBarHeight, rcClient.right, rcClient.bottom));
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &m_pFrame->m_bar);

    CRect rcAvail;
    ASSERT_TRUE(m_pFrame->NegotiateBorderSpace(CFrameWnd::borderGet, &rcAvail));
    EXPECT_EQ(rcAvail, CRect(0, kBarHeight, rcClient.right, rcClient.bottom));
    // The four numbers are border widths, not corners. A bottom border as high as the whole client
    // area cannot fit, because the bar has already taken 24 pixels of it.
    CRect rcTooBig(0, 0, 0, rcClient.Height());
    EXPECT_FALSE(m_pFrame->NegotiateBorderSpace(CFrameWnd::borderRequest, &rcTooBig));
    CRect rcBorder(5, 10, 0, 0);
    EXPECT_TRUE(m_pFrame->NegotiateBorderSpace(CFrameWnd::borderRequest, &rcBorder));
    // Unlike the request, this applies the border: the pane's left edge moves to 5 and its top to
    // 24 + 10 = 34, while its right and bottom edges stay.
    ASSERT_TRUE(m_pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, &rcBorder));
    EXPECT_EQ(m_pFrame->m_rectBorder, rcBorder);
    EXPECT_EQ(ChildRect(m_pFrame->m_pView), CRect(5, kBarHeight + 10, rcClient.right, rcClient.bottom));
    // A null rectangle removes the border, and the pane goes back to starting at 24.
    m_pFrame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr);
    EXPECT_EQ(ChildRect(m_pFrame->m_pView), CRect(0, kBarHeight, rcClient.right, rcClient.bottom));
}

TEST_F(FrameLayoutTest, ViewBarCommandTogglesTheBarAndChecksItsItem)
{
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_pFrame->m_bar.IsWindowVisible());
    CRect rcClient;
    m_pFrame->GetClientRect(&rcClient);
    EXPECT_EQ(ChildRect(m_pFrame->m_pView).top, 0);

    // Stands in for a menu item and keeps the last check state. The initial -1 tells "SetCheck was
    // not called" apart from an unchecked 0.
    struct CheckUI : public CCmdUI {
        int m_nCheck = -1;
        void SetCheck(int n) override { m_nCheck = n; }
    } state;
    state.m_nID = ID_VIEW_TOOLBAR;
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 0);
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    state.DoUpdate(m_pFrame, TRUE);
    EXPECT_EQ(state.m_nCheck, 1);
}

TEST_F(FrameLayoutTest, PreviewModeHidesBarsMenuAndPaneAndRestoresThem)
{
    HMENU hMenu = ::GetMenu(m_hFrame);
    ASSERT_NE(hMenu, nullptr);
    CPrintPreviewState state;
    // The state object carries what was hidden from this call to the one that leaves preview, so
    // both must be given the same object.
    m_pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(m_pFrame->m_bar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr);
    // The pane gives up its usual id so that a preview view can take AFX_IDW_PANE_FIRST; leaving
    // preview must give the id back.
    EXPECT_EQ(m_pFrame->m_pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_TRUE(state.dwStates & AFX_CONTROLBAR_MASK(AFX_IDW_TOOLBAR));
    m_pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(m_pFrame->m_bar.IsWindowVisible());
    EXPECT_EQ(::GetMenu(m_hFrame), hMenu);
    EXPECT_EQ(m_pFrame->m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(m_pFrame->m_pView->IsWindowVisible());
}

TEST_F(FrameLayoutTest, DockStateGoesThroughTheProfile)
{
    LPCTSTR pszOldKey = theApp.m_pszRegistryKey;
    // The test ends by setting the key to null, which restores the starting state only if it was
    // null here.
    ASSERT_EQ(pszOldKey, nullptr);
    theApp.SetRegistryKey(L"ArdmoorFrameTests");
    // Saved while the bar is visible. Hiding it afterwards makes the load responsible for its
    // return.
    m_pFrame->SaveBarState(L"Bars");
    m_pFrame->ShowControlBar(&m_pFrame->m_bar, FALSE, FALSE);
    EXPECT_FALSE(m_pFrame->m_bar.IsWindowVisible());
    m_pFrame->LoadBarState(L"Bars");
    EXPECT_TRUE(m_pFrame->m_bar.IsWindowVisible());

    CDockState state;
    EXPECT_TRUE(state.LoadState(L"Bars"));
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 1);
    EXPECT_EQ(static_cast<CControlBarInfo*>(state.m_arrBarInfo[0])->m_nBarID, (UINT)AFX_IDW_TOOLBAR);

    // A damaged profile gives an empty state, not garbage.
    theApp.WriteProfileInt(L"Bars-Summary", L"Bars", 100000);
    // The state still holds the one entry loaded above, so a size of zero shows that a failed load
    // also drops earlier contents.
    EXPECT_FALSE(state.LoadState(L"Bars"));
    EXPECT_EQ(state.m_arrBarInfo.GetSize(), 0);
    // Only one bar was saved, so a count of 2 promises an entry that does not exist. The load must
    // fail as a whole and not keep the first entry.
    theApp.WriteProfileInt(L"Bars-Summary", L"Bars", 2);
    EXPECT_FALSE(state.LoadState(L"Bars"));
    EXPECT_EQ(state.m_arrBarInfo.GetSize(), 0);

    HKEY hSoftware = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_ALL_ACCESS, &hSoftware) == ERROR_SUCCESS) {
        // Removes the whole key, so that no saved bar state reaches a later run.
        theApp.DelRegTree(hSoftware, L"ArdmoorFrameTests");
        ::RegCloseKey(hSoftware);
    }
    // The cast picks the string overload; a bare null could also be taken for a resource id.
    theApp.SetRegistryKey((LPCTSTR) nullptr);
}

// ---------------------------------------------------------------------------

class CTestFormView : public CFormView {
    DECLARE_DYNCREATE(CTestFormView)
public:
    // Creation through the runtime class calls a constructor without arguments, so the template id
    // has to be fixed here.
    CTestFormView() : CFormView(IDD_TESTPAGE1) {}
};
IMPLEMENT_DYNCREATE(CTestFormView, CFormView)

TEST(FormViewTest, ViewIsMadeFromItsTemplateAndJoinsTheDocument)
{
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Form", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    HWND hFrame = pFrame->m_hWnd;
    CTestDoc* pDoc = new CTestDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestFormView);
    // The new view attaches itself to this document while it is being created.
    context.m_pCurrentDoc = pDoc;
    CWnd* pView = pFrame->CreateView(&context);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(pView->GetStyle() & WS_CHILD);
    EXPECT_FALSE(pView->GetStyle() & WS_CAPTION);
    // The control exists only if the dialog template was really used to build the view.
    EXPECT_NE(pView->GetDlgItem(IDC_TESTEDIT), nullptr);
    EXPECT_EQ(static_cast<CView*>(pView)->GetDocument(), pDoc);
    // The document goes with its last view.
    ::DestroyWindow(hFrame);
    PumpMessages();
}

// ---------------------------------------------------------------------------

class CFindOwner : public CWnd {
public:
    CString m_strFound;
    int m_nTerminating = 0;
    afx_msg LRESULT OnFind(WPARAM, LPARAM lParam)
    {
        // The message carries the dialog's find structure in lParam, and GetNotifier leads from it
        // back to the dialog object.
        CFindReplaceDialog* pDlg = CFindReplaceDialog::GetNotifier(lParam);
        // Closing is tested first because that notice is no search and must not change the found
        // text.
        if (pDlg->IsTerminating())
            m_nTerminating++;
        else if (pDlg->FindNext())
            m_strFound = pDlg->GetFindString();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// The id is known only at run time. ON_REGISTERED_MESSAGE keeps the address of this variable, so
// it must be an object that lives as long as the map.
const UINT g_nFindMsg = CFindReplaceDialog::GetFindReplaceMsg();
BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
    ON_REGISTERED_MESSAGE(g_nFindMsg, &CFindOwner::OnFind)
END_MESSAGE_MAP()

TEST(FindReplaceDialogTest, FindNextReachesTheOwnerAndClosingDeletesTheDialog)
{
    CFindOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 200, 100), nullptr, 0));
    // Allocated on the heap because the dialog deletes itself when its window goes; after the
    // cancel below, only the saved handle may be used.
    CFindReplaceDialog* pDlg = new CFindReplaceDialog;
    ASSERT_TRUE(pDlg->Create(TRUE, L"Contacts", nullptr, FR_DOWN, &owner));
    HWND hDlg = pDlg->m_hWnd;
    ASSERT_TRUE(::IsWindow(hDlg));
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
    EXPECT_EQ(owner.m_strFound, CString(L"Contacts"));
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDCANCEL));
    PumpMessages();
    EXPECT_EQ(owner.m_nTerminating, 1);
    EXPECT_FALSE(::IsWindow(hDlg));
    // The owner is a stack object, so its window is destroyed before it leaves scope, and after
    // the dialog that reports to it.
    owner.DestroyWindow();
}

}  // namespace
