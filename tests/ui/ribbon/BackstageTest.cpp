// The backstage view over a frame: opened by the application button, its
// commands and pages, the recent page with its lists (pins, opening through
// the frame, entries whose files are gone, damaged stored lists), Escape
// and the focus given back, scrolling a page taller than the view, the
// animated change of pages and the tinted page picture.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraPageTransitionManager.h"
#include "CZaraSheetPageTransition.h"
#include "CZaraVisualManager.h"
#include "ZaraPageTransition.h"
#include "CZaraStatusBar.h"
#include "CZaraRecentFilesListBox.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"
#include "CZaraRibbonBackstagePageRecent.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraBackstagePropertySheetCtrl.h"
#include "CZaraDialog.h"
#include "CZaraPropertyPage.h"
#include "CZaraRibbonBackstageViewItemForm.h"
#include "CZaraRibbonBackstageViewItemPropertySheet.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraFramesRibbonTable.h"
#include "ZaraRibbonResource.h"

#include <afxadv.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A page whose form reports a fixed size, larger than any test frame.
class TallPage : public CZaraRibbonBackstageViewItemForm {
    // The macro lets the framework make a TallPage from its runtime class alone, which needs the
    // constructor without arguments below. IMPLEMENT_DYNCREATE further down must name the direct
    // base for type checks at run time to work.
    DECLARE_DYNCREATE(TallPage)
public:
    TallPage() : CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(CZaraDialog)) {}
    // The base call makes the form first, and the size is written afterwards, so it replaces
    // whatever the base stored there. The form window itself is not resized here. 300 is narrow
    // enough for the scrolling test to expect no horizontal bar, while 2000 forces the vertical
    // one.
    CWnd* CreateFormWnd() override
    {
        CWnd* pWnd = CZaraRibbonBackstageViewItemForm::CreateFormWnd();
        m_sizeDlg = CSize(300, 2000);
        return pWnd;
    }
};
IMPLEMENT_DYNCREATE(TallPage, CZaraRibbonBackstageViewItemForm)

// A look whose dialogs are of the aero kind: backstage pages carry on the
// ribbon's picture. The guard puts the look of before back.
class BackstagePictureLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(BackstagePictureLook)
public:
    BOOL IsDialogAeroTheme() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(BackstagePictureLook, CZaraVisualManager)

class BackstagePictureLookScope {
public:
    // The member initialiser runs before the body, so m_pOld holds the look in force before
    // BackstagePictureLook replaces it. Reading it inside the body after the change would save the
    // test's own look.
    BackstagePictureLookScope() : m_pOld(CZaraVisualManager::GetDefaultManagerClass())
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(BackstagePictureLook));
    }
    ~BackstagePictureLookScope() { CZaraVisualManager::SetDefaultManager(m_pOld); }
    // Copying is ruled out because a second guard would put the old look back a second time,
    // possibly while the first is still meant to be in force.
    BackstagePictureLookScope(const BackstagePictureLookScope&) = delete;
    BackstagePictureLookScope& operator=(const BackstagePictureLookScope&) = delete;

private:
    CRuntimeClass* m_pOld;
};

// Shared by the tests that watch failure reports. It outlives a single test, so the fixtures that
// install RecordReport empty it in their constructors, and tests that count reports in rounds
// empty it again between rounds.
std::vector<std::wstring> g_reports;
// Takes the place of the recent list's failure reporter while a fixture lives. The window is
// ignored and the text is copied into a string of its own, so it can be compared after the
// caller's buffer is gone.
void RecordReport(CWnd*, LPCTSTR lpszText)
{
    g_reports.push_back(lpszText);
}

// A folder of three files that exist, removed with the fixture.
class TempFiles {
public:
    TempFiles()
    {
        wchar_t szTemp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szTemp);
        m_strDir.Format(L"%sbackstage%lu\\", szTemp, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_strDir, nullptr);
        for (LPCWSTR psz : {L"alpha.nsf", L"beta.nsf", L"gamma.nsf"}) {
            const CString strPath = m_strDir + psz;
            // CREATE_ALWAYS empties a file left over from an earlier run. The share mode is 0, so
            // nobody else could open or delete the file until the handle is closed on the next
            // line.
            HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(h);
            m_arPaths.push_back(strPath);
        }
    }
    // The files go first because RemoveDirectoryW refuses a folder that still has something in it.
    // A test may have deleted one of them already; the failed second delete is ignored.
    ~TempFiles()
    {
        for (const CString& str : m_arPaths)
            ::DeleteFileW(str);
        ::RemoveDirectoryW(m_strDir);
    }
    CString m_strDir;
    // Kept in the order alpha, beta, gamma. Tests use the positions 0, 1 and 2 as the names of the
    // files, so the order of the list in the constructor matters.
    std::vector<CString> m_arPaths;
};

// The host frame, which disables Info on request and lists the commands it
// received (the edit's notifications left out).
class BackstageFrame : public RibbonHostFrame {
public:
    // Answers the enable query for the Info command before the normal routing sees it. For
    // CN_UPDATE_COMMAND_UI the extra pointer is a CCmdUI, hence the cast. Returning TRUE ends the
    // routing, so no later handler can enable the command again. With the flag off, everything
    // goes to the base.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == ID_RT_PLAIN && pExtra != nullptr && m_bInfoDisabled) {
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
            return TRUE;
        }
        return RibbonHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Keeps commands that came neither from a control nor from an accelerator: a control's
    // notification carries its window handle in lParam, and often a code in the high word of
    // wParam. The edit's focus notifications would otherwise appear among the ids when the view
    // hides it or gives the focus back.
    std::vector<UINT> Commands() const
    {
        std::vector<UINT> ids;
        for (const HostMessage& m : Of(WM_COMMAND)) {
            if (HIWORD(m.wParam) == 0 && m.lParam == 0)
                ids.push_back(LOWORD(m.wParam));
        }
        return ids;
    }
    BOOL m_bInfoDisabled = FALSE;
};

// Walks the direct children of the frame. FromHandlePermanent gives null for a window without a
// lasting CWnd object, and the downcast turns null or a foreign class into null, so such children
// are passed over. Tests also read a null result as proof that the view has closed.
CZaraRibbonBackstageView* FindView(CWnd& frame)
{
    for (CWnd* pChild = frame.GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        if (auto* pView = DYNAMIC_DOWNCAST(CZaraRibbonBackstageView, CWnd::FromHandlePermanent(pChild->m_hWnd)))
            return pView;
    }
    return nullptr;
}

// A frame whose ribbon's application button opens a backstage view of a
// Recent page, an Info page and a Close command; an application whose
// recent files are three files that exist.
class RibbonBackstageTest : public ::testing::Test {
protected:
    // m_category takes the address of the bar inside m_frame, so m_frame has to be declared before
    // it. The saved report function must be read before the recorder is installed, or the
    // destructor would restore the recorder.
    RibbonBackstageTest() : m_app(L"RibbonBackstageTests"), m_category(&m_frame.m_wndBar, L"File")
    {
        g_reports.clear();
        m_pfnReportSaved = CZaraRecentFilesListBox::s_pfnReportFailure;
        CZaraRecentFilesListBox::s_pfnReportFailure = &RecordReport;
        // The list has four slots but gets three files, so one stays empty and must not appear as
        // an entry. The loop that follows runs backwards because Add puts the newest file in
        // front: adding gamma, beta, alpha leaves alpha at index 0, beta at 1 and gamma at 2.
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        for (int i = 2; i >= 0; --i)
            m_app.m_pRecentFileList->Add(m_files.m_arPaths[i]);

        // The panel is made with new and handed to the category; nothing in the fixture deletes
        // it. The order of the three calls that follow gives the indexes the tests rely on: Recent
        // is 0, Info is 1 and Close is 2.
        m_pPanel = static_cast<CZaraRibbonBackstageViewPanel*>(m_category.AddPanel(new CZaraRibbonBackstageViewPanel));
        m_pPanel->AddView(ID_RT_OPEN, L"&Recent",
                          new CZaraRibbonBackstageViewItemForm(IDD_ZARA_RIBBON_BACKSTAGE_RECENT,
                                                               RUNTIME_CLASS(CZaraRibbonBackstagePageRecent)));
        m_pPanel->AddView(ID_RT_PLAIN, L"Info", new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, nullptr));
        // A command without a page. Clicking it does not change the selection: it sends its id to
        // the frame and closes the view, as the command test checks.
        m_pPanel->AddCommand(ID_RT_SAVE, L"Close");
        CZaraRibbonBar& bar = m_frame.m_wndBar;
        bar.SetMainCategory2010(&m_category);
        bar.SetMainMenu2010(TRUE);
        bar.SetMainButton(&m_button);
        // The rectangle has to contain the point (10, 10), where Open presses the button. It is
        // set by hand here instead of coming from a layout of the bar.
        m_button.SetRect(CRect(2, 2, 40, 40));

        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        // A real edit control, since it must take the keyboard focus that the view later has to
        // give back. It is visible, so the view has something to hide when it opens.
        m_other.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 150, 200, 180), &m_frame, 1);
        // Created without WS_VISIBLE. After the view closes this window must still be hidden,
        // which shows that the view brings back the windows it hid itself and not every child of
        // the frame.
        m_hidden.CreateEx(0, lpszClass, L"", WS_CHILD, CRect(220, 150, 260, 180), &m_frame, 2);
        m_frame.ShowWindow(SW_SHOWNA);
        m_other.SetFocus();
    }
    // The view is destroyed first, while the button, the category and the recent list it may use
    // still exist. Members die in reverse order of declaration, so the category and the button go
    // before the frame; the bar's pointers to them are cleared so that it is not left holding dead
    // ones.
    ~RibbonBackstageTest() override
    {
        if (CZaraRibbonBackstageView* pView = FindView(m_frame))
            pView->DestroyWindow();
        m_frame.m_wndBar.SetMainButton(nullptr);
        m_frame.m_wndBar.SetMainCategory2010(nullptr);
        m_frame.m_wndBar.SetBackstageCategory(nullptr);
        m_other.DestroyWindow();
        m_hidden.DestroyWindow();
        delete m_app.m_pRecentFileList;
        // CWinApp's destructor deletes a recent list it still holds. Since the fixture deletes the
        // list itself, the pointer has to be cleared to prevent a second delete.
        m_app.m_pRecentFileList = nullptr;
        CZaraRecentFilesListBox::s_pfnReportFailure = m_pfnReportSaved;
    }

    // Calls the button's mouse handler directly instead of sending a mouse message, then runs the
    // message queue so that posted work is done before the view is looked for. Returns null when
    // no view came up, so callers check before using it.
    CZaraRibbonBackstageView* Open()
    {
        m_button.OnLButtonDown(CPoint(10, 10));
        RibbonHostFrame::Pump();
        return FindView(m_frame);
    }
    // Accepts a null view and then returns null, as the two helpers below do for their arguments.
    // A test can therefore chain them straight from Open and make one null check at the end.
    static CZaraRibbonBackstageViewPanel* PanelOf(CZaraRibbonBackstageView* pView)
    {
        return pView != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pView->GetPanel()) : nullptr;
    }
    static CZaraRibbonBackstageViewItemForm* PageOf(CZaraBaseRibbonElement* pCommand)
    {
        return pCommand != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, pCommand->GetBackstageView())
                                   : nullptr;
    }
    // Goes from the view to its panel, from there to the selected command, its page and the page's
    // form. The result is null as soon as one step fails, and also when the selected page is not
    // the recent one, so it doubles as a check of what is shown.
    static CZaraRibbonBackstagePageRecent* RecentPageOf(CZaraRibbonBackstageView* pView)
    {
        CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
        CZaraRibbonBackstageViewItemForm* pPage = pPanel != nullptr ? PageOf(pPanel->GetSelected()) : nullptr;
        return pPage != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstagePageRecent, pPage->GetFormWnd()) : nullptr;
    }
    // Escape is handled in PreTranslateMessage, before a message would be dispatched, so the test
    // hands over a message made by hand. The view is destroyed inside this call, without the queue
    // being run; the pointer must not be used after it.
    static void PressEscape(CZaraRibbonBackstageView* pView)
    {
        MSG msg = {pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        EXPECT_TRUE(pView->PreTranslateMessage(&msg));
    }

    TempFiles m_files;
    CWinApp m_app;
    BackstageFrame m_frame;
    CZaraRibbonMainButton m_button;
    CZaraRibbonCategory m_category;
    // The panel as it was added to the category. The tests work on the panel they get from the
    // opened view through PanelOf, not on this one.
    CZaraRibbonBackstageViewPanel* m_pPanel = nullptr;
    CWnd m_other;
    CWnd m_hidden;
    CZaraRecentFilesListBox::ReportFn m_pfnReportSaved = nullptr;
};

TEST_F(RibbonBackstageTest, OpensOnTheRecentPagePinsOpensThroughTheFrameAndGivesTheFocusBack)
{
    // With a workspace object alive, a pin is stored and the list is regrouped around it. Without
    // one, a click on the pin merely flips the mark, as a test of the list on its own shows. It
    // lives through both rounds, so the pin from round one is still there in round two.
    CZaraWorkspace workspace;
    const CString strFolder = m_files.m_strDir;

    // Round one: the recent page shows the three files; a pin moves one up.
    ASSERT_EQ(m_other.GetSafeHwnd(), ::GetFocus());
    CZaraRibbonBackstageView* pView = Open();
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(m_frame.m_wndBar.IsBackstageActive());
    // The edit was visible before, so it is the view that hid it. This is the other half of the
    // check after Escape, when the edit must be visible again.
    EXPECT_FALSE(m_other.IsWindowVisible());
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    ASSERT_NE(nullptr, pPanel->GetSelected());
    EXPECT_EQ(L"&Recent", pPanel->GetSelected()->GetText());
    EXPECT_EQ(1, pPanel->GetSelected()->IsChecked());
    EXPECT_TRUE(pPanel->IsViewSelected());
    CZaraRibbonBackstagePageRecent* pPage = RecentPageOf(pView);
    ASSERT_NE(nullptr, pPage);
    EXPECT_TRUE(pPage->IsWindowVisible());
    EXPECT_EQ(pView->GetSafeHwnd(), ::GetParent(pPage->GetSafeHwnd()));
    // The page lies beside the command column.
    CRect rectPage;
    pPage->GetWindowRect(rectPage);
    pView->ScreenToClient(rectPage);
    EXPECT_EQ(pPanel->GetCommandsRect().right, rectPage.left);

    CZaraRecentFilesListBox& docs = pPage->m_wndRecentDocs;
    ASSERT_EQ(3, docs.GetCount());
    const wchar_t* names[] = {L"alpha.nsf", L"beta.nsf", L"gamma.nsf"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CString strText;
        docs.GetText(i, strText);
        // An entry's text is the file name, a line break and the folder with its closing
        // backslash, for example alpha.nsf over C:\Temp\backstage1234\.
        EXPECT_EQ(CString(names[i]) + L"\n" + strFolder, strText);
        // A recent file carries its menu command as item data: the first is ID_FILE_MRU_FILE1, the
        // second one more. Opening the entry sends this id to the frame. Pinned entries have 0
        // here, since they have no such command.
        EXPECT_EQ(ID_FILE_MRU_FILE1 + (UINT)i, (UINT)docs.GetItemData(i));
        EXPECT_EQ(m_files.m_arPaths[i], docs.GetItemPath(i));
        EXPECT_FALSE(docs.IsItemPinned(i));
    }
    // The places list names the one folder once, by its last name.
    CZaraRecentFilesListBox& places = pPage->m_wndRecentPlaces;
    ASSERT_EQ(1, places.GetCount());
    CString strFolderText;
    places.GetText(0, strFolderText);
    CString strBare = strFolder.Left(strFolder.GetLength() - 1);
    EXPECT_EQ(strBare.Mid(strBare.ReverseFind(L'\\') + 1) + L"\n" + strFolder, strFolderText);
    EXPECT_EQ(strBare, places.GetItemDescription(0));

    {
        // Each entry shows its name in bold over its folder.
        CRect rectItem;
        docs.GetItemRect(0, rectItem);
        CRect rectClient;
        docs.GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        docs.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
        // Taken near the lower right corner of the first entry, away from the text, to learn the
        // colour the entry is painted on. Counting the pixels that differ from it then works
        // whatever colours the look uses, including those of a selected entry.
        const COLORREF clrBack = canvas.Pixel(rectItem.right - 3, rectItem.bottom - 2);
        int nInk = 0;
        for (int y = rectItem.top; y < rectItem.bottom; ++y)
            for (int x = rectItem.left; x < rectItem.right; ++x)
                nInk += canvas.Pixel(x, y) != clrBack;
        EXPECT_GT(nInk, 50);
    }
    // Pins gamma, the last of the three. The list is rebuilt during the call, so indexes from
    // before it no longer hold: gamma moves from 2 to 0, the separator is 1, alpha goes from 0 to
    // 2 and beta from 1 to 3.
    docs.OnClickPin(2);
    ASSERT_EQ(1, workspace.GetPinnedPaths(TRUE).GetSize());
    EXPECT_EQ(m_files.m_arPaths[2], workspace.GetPinnedPaths(TRUE)[0]);
    // Pinned first, a separator, then the recent files not already listed.
    ASSERT_EQ(4, docs.GetCount());
    EXPECT_TRUE(docs.IsItemPinned(0));
    EXPECT_EQ(0u, (UINT)docs.GetItemData(0));
    EXPECT_EQ(m_files.m_arPaths[2], docs.GetItemPath(0));
    // The selection follows the file whose pin was clicked to its new place at the top.
    EXPECT_EQ(0, docs.GetCurSel());
    EXPECT_TRUE(docs.IsSeparatorItem(1));
    EXPECT_EQ(m_files.m_arPaths[0], docs.GetItemPath(2));
    EXPECT_EQ(m_files.m_arPaths[1], docs.GetItemPath(3));

    // Escape closes it; what it hid comes back and the edit has the focus.
    EXPECT_NE(m_other.GetSafeHwnd(), ::GetFocus());
    PressEscape(pView);
    EXPECT_EQ(nullptr, FindView(m_frame));
    EXPECT_TRUE(m_other.IsWindowVisible());
    // This window was hidden before the view opened, so closing must leave it hidden.
    EXPECT_FALSE(m_hidden.IsWindowVisible());
    EXPECT_FALSE(m_button.IsDroppedDown());
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageActive());
    EXPECT_EQ(m_other.GetSafeHwnd(), ::GetFocus());

    // Round two: a recent file opens through the frame and closes the view.
    pView = Open();
    ASSERT_NE(nullptr, pView);
    // The old page went with the first view, so its pointer is fetched again, and the local
    // reference docs from round one must not be used here.
    pPage = RecentPageOf(pView);
    ASSERT_NE(nullptr, pPage);
    // The new view builds its list afresh and still has four entries, one of them the separator:
    // the pin came from the workspace and not from the old list box.
    ASSERT_EQ(4, pPage->m_wndRecentDocs.GetCount());
    // Drops the messages that opening the view caused, so that Commands reports what happens from
    // here on.
    m_frame.m_messages.clear();
    pPage->m_wndRecentDocs.SetCurSel(3);
    EXPECT_TRUE(pPage->m_wndRecentDocs.OnReturn());
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
    // Row 3 holds beta, but the command counts in the recent file list, where beta is at index 1.
    // The id sent is therefore ID_FILE_MRU_FILE1 + 1, not + 3: the pinned entry and the separator
    // do not shift it.
    EXPECT_EQ(std::vector<UINT>{ID_FILE_MRU_FILE1 + 1}, m_frame.Commands());
    EXPECT_EQ(m_other.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(RibbonBackstageTest, AGoneFileIsListedButReportedNotOpened)
{
    ::DeleteFileW(m_files.m_arPaths[1]);
    // The file is deleted before the view opens. Filling the list checks the form of the paths but
    // not whether the files exist, so all three are still listed; existence matters when an entry
    // is opened.
    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstagePageRecent* pPage = RecentPageOf(pView);
    ASSERT_NE(nullptr, pPage);
    CZaraRecentFilesListBox& docs = pPage->m_wndRecentDocs;
    ASSERT_EQ(3, docs.GetCount());
    EXPECT_EQ(m_files.m_arPaths[1], docs.GetItemPath(1));
    m_frame.m_messages.clear();
    docs.OnClickItem(1);
    RibbonHostFrame::Pump();
    // No command may reach the frame for a missing file. The report must carry the path, so the
    // user can tell which file is meant.
    EXPECT_TRUE(m_frame.Commands().empty());
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_NE(std::wstring::npos, g_reports[0].find((LPCWSTR)m_files.m_arPaths[1]));
    // The view stays for another choice.
    EXPECT_EQ(pView, FindView(m_frame));
    // A pinned file that is gone is reported the same way.
    g_reports.clear();
    // OpenFile takes a path instead of a command id, which is the way for entries without a recent
    // file command. FALSE means that nothing was opened, and the view stays as it does after a
    // click.
    EXPECT_FALSE(docs.OpenFile(m_files.m_arPaths[1]));
    EXPECT_EQ(1u, g_reports.size());
    EXPECT_EQ(pView, FindView(m_frame));
}

TEST_F(RibbonBackstageTest, CommandsSelectPagesByMouseAndKeysAndACommandClosesTheView)
{
    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    ASSERT_EQ(3, pPanel->GetCommandsCount());
    CZaraBaseRibbonElement* pRecent = pPanel->GetElement(0);
    CZaraBaseRibbonElement* pInfo = pPanel->GetElement(1);
    CZaraBaseRibbonElement* pClose = pPanel->GetElement(2);
    ASSERT_EQ(pRecent, pPanel->GetSelected());

    // A click on Info shows its page and hides the recent one.
    pView->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pInfo->GetRect().CenterPoint().x, pInfo->GetRect().CenterPoint().y));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pInfo->GetRect().CenterPoint().x, pInfo->GetRect().CenterPoint().y));
    // The press and the release have been sent directly; running the queue lets posted work of the
    // page change finish before the state is read.
    RibbonHostFrame::Pump();
    ASSERT_EQ(pInfo, pPanel->GetSelected());
    EXPECT_EQ(1, pInfo->IsChecked());
    EXPECT_EQ(0, pRecent->IsChecked());
    ASSERT_NE(nullptr, PageOf(pInfo)->GetFormWnd());
    EXPECT_TRUE(PageOf(pInfo)->GetFormWnd()->IsWindowVisible());
    EXPECT_FALSE(PageOf(pRecent)->GetFormWnd()->IsWindowVisible());
    // A page that is left keeps its form window but gets an empty rectangle, so it takes up no
    // room in the panel.
    EXPECT_TRUE(PageOf(pRecent)->GetRect().IsRectEmpty());
    // The small Info page and the short command column need no scroll bar.
    EXPECT_FALSE(pView->m_wndScrollBarVert.IsWindowVisible());
    EXPECT_FALSE(pView->m_wndScrollBarHorz.IsWindowVisible());
    // Choosing a command that has a page stays inside the view: its id is not sent to the frame,
    // unlike that of Close further down.
    EXPECT_TRUE(m_frame.Commands().empty());

    // Up moves the highlight only; Enter then selects; Tab goes into the page.
    pPanel->m_pHotElement = pInfo;
    // Highlight and selection are two separate states. From Info the key moves the highlight to
    // Recent while Info stays selected, and Enter then makes the highlighted command the selected
    // one.
    EXPECT_TRUE(pPanel->OnKey(VK_UP));
    EXPECT_EQ(pRecent, pPanel->GetHighlightedElement());
    EXPECT_EQ(pInfo, pPanel->GetSelected());
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    EXPECT_EQ(pRecent, pPanel->GetSelected());
    // Tab reports FALSE although it moves the focus, unlike the arrow keys and Enter, which report
    // that they were used up.
    EXPECT_FALSE(pPanel->OnKey(VK_TAB));
    CWnd* pForm = PageOf(pRecent)->GetFormWnd();
    const HWND hwndFocus = ::GetFocus();
    // The focus may land on the form itself or on a control in it, and both count. IsChild alone
    // would say no for the form's own window.
    EXPECT_TRUE(hwndFocus == pForm->GetSafeHwnd() || ::IsChild(pForm->GetSafeHwnd(), hwndFocus));

    // Close has no page: it runs its command and the view goes.
    m_frame.m_messages.clear();
    const CPoint pt = pClose->GetRect().CenterPoint();
    pView->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
    pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
    EXPECT_EQ(std::vector<UINT>{ID_RT_SAVE}, m_frame.Commands());
}

TEST_F(RibbonBackstageTest, ARequestedDisabledPageFallsBackToTheFirstEnabledPage)
{
    // The requested index wins over the last one, and -1 stands for none. Rows one and two reach
    // Info through either. In row three Info is disabled and in row four index 5 lies beyond the
    // three commands, so both end on the first page that can be shown, Recent.
    struct Case {
        int nRequested;
        int nLast;
        BOOL bDisableInfo;
        LPCWSTR lpszExpected;
    } cases[] = {
        {1, -1, FALSE, L"Info"},
        {-1, 1, FALSE, L"Info"},
        {1, -1, TRUE, L"&Recent"},
        {5, -1, FALSE, L"&Recent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRequested);
        m_frame.m_wndBar.SetBackstagePageIndex(c.nRequested);
        m_frame.m_wndBar.SetLastBackstagePageIndex(c.nLast);
        // Has to be set before Open, because the frame is asked whether Info is enabled while the
        // start page is being chosen.
        m_frame.m_bInfoDisabled = c.bDisableInfo;
        CZaraRibbonBackstageView* pView = Open();
        CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
        ASSERT_NE(nullptr, pPanel);
        ASSERT_NE(nullptr, pPanel->GetSelected());
        EXPECT_EQ(c.lpszExpected, pPanel->GetSelected()->GetText());
        // Closes the view so that the next case opens a new one and chooses its page again.
        pView->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
    }
    // The bar and the frame belong to the fixture, so the values of the last case are taken back
    // here; -1 again means that no page is asked for.
    m_frame.m_bInfoDisabled = FALSE;
    m_frame.m_wndBar.SetBackstagePageIndex(-1);
    m_frame.m_wndBar.SetLastBackstagePageIndex(-1);
}

TEST_F(RibbonBackstageTest, ATallPageScrollsByTheWheelLineByLine)
{
    // This category is local to the test and dies at its end, before the fixture's frame. The bar
    // must therefore be pointed back at m_category in the last line, or it would keep a dead
    // pointer.
    CZaraRibbonCategory tall(&m_frame.m_wndBar, L"Tall");
    auto* pTallPanel = static_cast<CZaraRibbonBackstageViewPanel*>(tall.AddPanel(new CZaraRibbonBackstageViewPanel));
    pTallPanel->AddView(ID_RT_PLAIN, L"Long", new TallPage);
    m_frame.m_wndBar.SetMainCategory2010(&tall);
    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    // The panel takes over the size that TallPage reports, not the real size of the small form.
    // The scroll bars asked about next follow from this value.
    ASSERT_EQ(CSize(300, 2000), pPanel->GetPageSize());
    ASSERT_TRUE(pView->m_wndScrollBarVert.IsWindowVisible());
    EXPECT_FALSE(pView->m_wndScrollBarHorz.IsWindowVisible());
    CRect rectView;
    pView->GetClientRect(rectView);
    // The page area ends at the vertical bar.
    EXPECT_EQ(rectView.right - ::GetSystemMetrics(SM_CXVSCROLL), pPanel->GetPageRect().right);

    // A notch of the wheel is 120 and a negative turn scrolls down. -360 gives three lines and
    // -100 falls short of a notch and gives none. The following +120 gives one line back: the rest
    // of -100 is not carried over, or the sum of 20 would move nothing. The position goes 3, 3, 2
    // lines.
    struct Turn {
        short zDelta;
        int nLines;
    } turns[] = {{-360, 3}, {-100, 0}, {120, -1}};
    int nExpected = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.zDelta);
        // The turn sits in the high word of wParam. The cast to WORD keeps the bits of a negative
        // value, and the receiver reads them as signed again.
        pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)t.zDelta), 0);
        // m_nFirstVisible counts pixels, so each line is worth one text height. The expected value
        // adds up over the turns because the view is not reset between them.
        nExpected += t.nLines * g_globalData.m_nTextHeight;
        EXPECT_EQ(nExpected, pPanel->m_nFirstVisible);
    }
    pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    m_frame.m_wndBar.SetMainCategory2010(&m_category);
}

TEST_F(RibbonBackstageTest, ASheetPageListsItsPagesBesideTheCommands)
{
    // The pages are plain locals, declared before the category whose panel is given the sheet
    // item. They outlive it, since locals are destroyed in reverse order.
    CZaraPropertyPage general(IDD_RT_POPUP);
    CZaraPropertyPage advanced(IDD_RT_POPUP);
    auto* pItem = new CZaraRibbonBackstageViewItemPropertySheet;
    pItem->AddGroup(L"Options");
    pItem->AddPage(&general);
    pItem->AddPage(&advanced);
    // The group is a heading in the list and does not count as a page, so one group and two pages
    // give 2.
    EXPECT_EQ(2, pItem->GetPageCount());
    CZaraRibbonCategory options(&m_frame.m_wndBar, L"Options");
    static_cast<CZaraRibbonBackstageViewPanel*>(options.AddPanel(new CZaraRibbonBackstageViewPanel))
        ->AddView(ID_RT_PLAIN, L"Options", pItem);
    m_frame.m_wndBar.SetMainCategory2010(&options);

    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    CZaraRibbonBackstageViewItemForm* pPage = PageOf(pPanel->GetSelected());
    ASSERT_NE(nullptr, pPage);
    // The form behind this kind of item is a property sheet, not a dialog. The cast shows that the
    // item made a backstage sheet, and the checks below need the type.
    auto* pSheet = dynamic_cast<CZaraBackstagePropertySheetCtrl*>(pPage->GetFormWnd());
    ASSERT_NE(nullptr, pSheet);
    EXPECT_TRUE(pSheet->IsWindowVisible());
    EXPECT_TRUE(pSheet->IsBackstage());
    EXPECT_TRUE(pSheet->IsActive());
    EXPECT_EQ(2, pSheet->GetPageCount());
    EXPECT_EQ(CZaraPropertySheet::PropSheetLook_List, pSheet->GetLook());
    // The sheet fills the page area beside the commands.
    CRect rectSheet;
    pSheet->GetWindowRect(rectSheet);
    pView->ScreenToClient(rectSheet);
    EXPECT_EQ(pPanel->GetCommandsRect().right, rectSheet.left);
    // The page size covers the list of pages and the page beside it, so it must be wider than the
    // list alone.
    EXPECT_GT(pPanel->GetPageSize().cx, pSheet->GetNavigationWidth());
    pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
    // Takes the local category off the bar before it goes out of scope, together with the item and
    // the two pages.
    m_frame.m_wndBar.SetMainCategory2010(&m_category);
}

// The sheet's header drawing, reachable for the test.
class HeaderProbe : public CZaraBackstagePropertySheetCtrl {
public:
    using CZaraBackstagePropertySheetCtrl::OnPaintPageHeader;
};

TEST_F(RibbonBackstageTest, ASheetPageHeaderStartsAtThePagesLeftmostControl)
{
    CZaraPropertyPage page(IDD_RT_POPUP);
    HeaderProbe sheet;
    // The list look is chosen before the window is created, so the sheet builds its list of pages
    // when it comes up.
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List, -1, TRUE, TRUE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&m_frame, WS_CHILD | WS_CLIPCHILDREN, 0));
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    // The window text of the page serves as its heading. The template's own text may differ or be
    // empty, so a known word is set to give the drawing something to paint.
    page.SetWindowText(L"General");
    CRect rectEdit;
    page.GetDlgItem(IDC_RT_POPUP_EDIT)->GetWindowRect(rectEdit);
    // From screen to page coordinates, so that rectEdit.left is the distance of the control from
    // the page's left edge, which is the indent the heading is expected to have.
    page.ScreenToClient(rectEdit);
    // These two checks keep the pixel test meaningful. With an indent of 0 the strip before it
    // would be empty and would pass without proof; an indent of 20 or more would no longer be the
    // small margin the test counts on.
    ASSERT_GT(rectEdit.left, 0);
    ASSERT_LT(rectEdit.left, 20);

    DibCanvas canvas(200, 40, RGB(255, 255, 255));
    sheet.OnPaintPageHeader(&canvas.DC(), 0, CRect(0, 0, 200, 40));
    // No ink before the indent, the heading's letters after it.
    auto inkIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = x0; x < x1; ++x)
                n += canvas.Pixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    // Counts the pixels that are not white over all 40 rows. With an indent of 11, for instance,
    // columns 0 to 10 must be blank and columns 11 to 199 must hold more than 20 pixels of
    // letters.
    EXPECT_EQ(0, inkIn(0, rectEdit.left));
    EXPECT_GT(inkIn(rectEdit.left, 200), 20);
    sheet.DestroyWindow();
}

// A bar without a window goes as far as making the view: the panel is given
// the main button, the view cannot come up and nothing stays shown.
TEST(RibbonBackstageWithoutWindow, TheViewIsTriedAndRefusedWithTheMainButtonGiven)
{
    // The bar is declared first and so destroyed last. The button and the category die before it,
    // which is why the bar's pointers to them are cleared at the end of the test.
    CZaraRibbonBar bar;
    CZaraRibbonMainButton button;
    CZaraRibbonCategory category(&bar, L"File");
    auto* pPanel = static_cast<CZaraRibbonBackstageViewPanel*>(category.AddPanel(new CZaraRibbonBackstageViewPanel));
    pPanel->AddCommand(ID_RT_SAVE, L"Save");
    bar.SetMainButton(&button);
    bar.SetBackstageCategory(&category);
    // States the condition the test rests on: Create was not called, so there is no window a view
    // could be placed over.
    ASSERT_EQ(nullptr, bar.GetSafeHwnd());
    EXPECT_FALSE(bar.ShowBackstageView());
    // The main button was handed to the panel although the view failed, so this step comes before
    // the window is needed.
    EXPECT_EQ(&button, pPanel->GetMainButton());
    EXPECT_FALSE(bar.IsBackstageViewShown());
    bar.SetBackstageCategory(nullptr);
    bar.SetMainButton(nullptr);
}

TEST_F(RibbonBackstageTest, TheBarShowsItsBackstageCategoryAndReportsTheCommandColumn)
{
    // Without a backstage category there is nothing to show.
    EXPECT_FALSE(m_frame.m_wndBar.ShowBackstageView());
    EXPECT_EQ(nullptr, FindView(m_frame));
    // ShowBackstageView works from the backstage category, which is a setting apart from the main
    // category the fixture set. That is why the first attempt above failed although the button
    // could already open a view.
    m_frame.m_wndBar.SetBackstageCategory(&m_category);
    ASSERT_TRUE(m_frame.m_wndBar.ShowBackstageView());
    CZaraRibbonBackstageView* pView = FindView(m_frame);
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(m_frame.m_wndBar.IsBackstageViewShown());
    EXPECT_TRUE(m_frame.m_wndBar.Is2010Look());
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    EXPECT_GT(pPanel->GetCommandsRect().Width(), 0);
    EXPECT_EQ(pPanel->GetCommandsRect().Width(), m_frame.m_wndBar.GetBackstageCommandsWidth());
    // SendMessage returns after the view has handled the close, so the two checks below need no
    // run of the queue.
    pView->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageViewShown());
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageActive());
}

// ---- a frame of the library

// A library frame with a status bar and a ribbon bar whose backstage
// category opens at start.
class BackstageHostFrame : public CZaraFrameWnd {
public:
    // Builds the frame step by step and stops at the first failure, so a test can assert on one
    // result. The layout is computed last, when both bars exist, because the backstage view is
    // later placed by the position of the ribbon bar.
    BOOL Make()
    {
        if (!Create(nullptr, L"backstage frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)))
            return FALSE;
        // An indicator of 0 is a separator, which gives one pane without needing a string
        // resource.
        static const UINT indicators[] = {0};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
            return FALSE;
        if (!m_bar.Create(this))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }
    // CFrameWnd's own version deletes the frame object. Here the frame is a local variable of the
    // test, so it must do nothing.
    void PostNcDestroy() override {}
    CZaraStatusBar m_status;
    CZaraRibbonBar m_bar;
};

TEST(RibbonBackstageFrame, TheFrameRecordsTheViewOpensItAtStartAndGetsItsBarsBack)
{
    CWinApp app(L"RibbonBackstageFrame");
    BackstageHostFrame frame;
    ASSERT_TRUE(frame.Make());
    CZaraRibbonMainButton button;
    CZaraRibbonCategory category(&frame.m_bar, L"File");
    static_cast<CZaraRibbonBackstageViewPanel*>(category.AddPanel(new CZaraRibbonBackstageViewPanel))
        ->AddCommand(ID_RT_SAVE, L"Close");
    frame.m_bar.SetMainButton(&button);
    frame.m_bar.SetBackstageCategory(&category);
    // An offset of 12 pixels, unlike 0, tells a view that honours it from one simply placed at the
    // top of the bar.
    frame.m_bar.SetBackstageTopOffset(12);

    // The frame asks once it is loaded; the bar opens only when told to.
    auto pfnAtStart = zara::FramesRibbon().pfnShowBackstageAtStart;
    // The frame code reaches the ribbon through a table of functions. The entry must be filled in
    // before the test may call it.
    ASSERT_NE(nullptr, pfnAtStart);
    pfnAtStart(&frame);
    EXPECT_EQ(nullptr, FindView(frame));
    frame.m_bar.SetBackstageAtStart(TRUE);
    pfnAtStart(&frame);
    CZaraRibbonBackstageView* pView = FindView(frame);
    ASSERT_NE(nullptr, pView);
    // Make creates the frame without WS_VISIBLE and the test does not show it, so it is visible
    // because the backstage was opened at start.
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_EQ(pView, frame.m_frameImpl.GetBackstageView());
    // The status bar is hidden while the view is open and must be back after the close, which is
    // checked below.
    EXPECT_FALSE(frame.m_status.IsWindowVisible());
    // Placed from the bar's top plus its backstage offset.
    CRect rectView, rectBar;
    pView->GetWindowRect(rectView);
    frame.ScreenToClient(rectView);
    frame.m_bar.GetWindowRect(rectBar);
    frame.ScreenToClient(rectBar);
    EXPECT_EQ(rectBar.top + 12, rectView.top);

    pView->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, frame.m_frameImpl.GetBackstageView());
    EXPECT_TRUE(frame.m_status.IsWindowVisible());
    EXPECT_FALSE(frame.m_bar.IsBackstageActive());
    // The button and the category are locals declared after the frame, so they die before it. The
    // bar lets go of them first, and then the frame's window is destroyed while its object is
    // still whole.
    frame.m_bar.SetMainButton(nullptr);
    frame.m_bar.SetBackstageCategory(nullptr);
    frame.DestroyWindow();
}

// The view marks the forms it hosts as backstage pages, so that their
// background carries on the ribbon's picture.
TEST(RibbonBackstageFrame, AHostedFormIsABackstagePageThatDrawsTheRibbonsPicture)
{
    CWinApp app(L"RibbonBackstageFrame");
    // Set before the frame is made, so the form is created under this look, and declared before
    // it, so the old look comes back after the frame is gone.
    BackstagePictureLookScope look;
    BackstageHostFrame frame;
    ASSERT_TRUE(frame.Make());
    CZaraRibbonMainButton button;
    CZaraRibbonCategory category(&frame.m_bar, L"File");
    static_cast<CZaraRibbonBackstageViewPanel*>(category.AddPanel(new CZaraRibbonBackstageViewPanel))
        ->AddView(ID_RT_PLAIN, L"Info", new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(CZaraDialog)));
    frame.m_bar.SetMainButton(&button);
    frame.m_bar.SetBackstageCategory(&category);
    frame.m_bar.SetBackstageAtStart(TRUE);
    // With the start flag set above, this one call opens the view. The fixture's way through a
    // press on the button is not needed here.
    zara::FramesRibbon().pfnShowBackstageAtStart(&frame);
    CZaraRibbonBackstageView* pView = FindView(frame);
    ASSERT_NE(nullptr, pView);
    auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pView->GetPanel());
    ASSERT_NE(nullptr, pPanel);
    CZaraBaseRibbonElement* pSelected = pPanel->GetSelected();
    ASSERT_NE(nullptr, pSelected);
    auto* pPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, pSelected->GetBackstageView());
    ASSERT_NE(nullptr, pPage);
    auto* pForm = DYNAMIC_DOWNCAST(CZaraDialog, pPage->GetFormWnd());
    ASSERT_NE(nullptr, pForm);
    // The form is an ordinary dialog whose class knows nothing of the backstage. Both the flag on
    // the dialog and the mode of its implementation must have been set from outside, by the view
    // that hosts it.
    EXPECT_TRUE(pForm->m_bIsBackstagePage);
    ASSERT_TRUE(pForm->m_DialogImpl.IsBackstageMode());

    // A picture of one colour, right-aligned to the bar and tall enough to
    // reach down over the whole form.
    CRect rectBar, rectForm;
    frame.m_bar.GetWindowRect(rectBar);
    pForm->GetWindowRect(rectForm);
    // Bar and form must overlap sideways by more than 10 pixels. The sampled column lies 5 pixels
    // inside that overlap, and without it the test would look at a place the picture does not
    // cover.
    ASSERT_GT(rectBar.right, rectForm.left + 10);
    const COLORREF clrPicture = RGB(200, 30, 40);
    // As wide as the bar and reaching from the bar's top to the form's bottom. With a bar from 30
    // and a form ending at 400, the picture is 370 high, enough to cover the form down to its last
    // row.
    const CSize sizePicture(rectBar.Width(), rectForm.bottom - rectBar.top);
    {
        CZaraToolBarImages& images = frame.m_bar.GetBackgroundImages();
        images.SetImageSize(sizePicture);
        DibCanvas picture(sizePicture.cx, sizePicture.cy, clrPicture);
        // Makes a bitmap separate from the canvas, which destroys its own at the end of this
        // block. The flag keeps the copy a DIB section instead of a bitmap tied to the screen.
        HBITMAP hbmp = (HBITMAP)::CopyImage(picture.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_GE(images.AddImage(hbmp, TRUE), 0);
        ::DeleteObject(hbmp);
    }

    CRect rectClient;
    pForm->GetClientRect(rectClient);
    ASSERT_FALSE(rectClient.IsRectEmpty());
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    // The form paints its background into the test's canvas instead of its window. The canvas
    // starts in a colour unlike the picture's, so an area left unpainted is noticed.
    pForm->SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc());
    // Where the form lies under the bar's extent, the picture shows.
    const int xInside = std::min(rectClient.Width(), (int)(rectBar.right - rectForm.left)) - 5;
    // Near the top, in the middle and near the bottom: a picture that covered the ribbon's height
    // alone would fail at the lower points.
    for (int y : {2, rectClient.Height() / 2, rectClient.Height() - 3}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(DibCanvas::Near(clrPicture, canvas.Pixel(xInside, y), 2));
    }

    pView->SendMessage(WM_CLOSE);
    frame.m_bar.SetMainButton(nullptr);
    frame.m_bar.SetBackstageCategory(nullptr);
    frame.DestroyWindow();
}

// ---- the list on its own

class RecentListTest : public ::testing::Test {
protected:
    // The list is created directly on the frame without a page or a view around it, so its rules
    // can be tested apart from the backstage. It stays empty until a test calls Fill.
    RecentListTest() : m_app(L"RecentListTests")
    {
        g_reports.clear();
        m_pfnReportSaved = CZaraRecentFilesListBox::s_pfnReportFailure;
        CZaraRecentFilesListBox::s_pfnReportFailure = &RecordReport;
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        m_list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 300, 200), &m_frame, 7);
    }
    // The list window is destroyed while the frame and the application still exist. The recent
    // file list pointer is cleared after the delete because CWinApp's destructor would delete it
    // again.
    ~RecentListTest() override
    {
        m_list.DestroyWindow();
        delete m_app.m_pRecentFileList;
        m_app.m_pRecentFileList = nullptr;
        CZaraRecentFilesListBox::s_pfnReportFailure = m_pfnReportSaved;
    }
    CWinApp m_app;
    RibbonHostFrame m_frame;
    CZaraRecentFilesListBox m_list;
    CZaraRecentFilesListBox::ReportFn m_pfnReportSaved = nullptr;
};

TEST_F(RecentListTest, ADamagedStoredListIsRefusedWholeAndReported)
{
    CZaraWorkspace workspace;
    // nCount is the number of rows expected and nReports the number of messages. One bad path
    // refuses its whole list: in row two the first path is sound, yet no row is shown. The recent
    // and the pinned list are judged separately, so a bad pinned list costs one report but leaves
    // the recent file in place.
    struct Case {
        std::vector<LPCWSTR> recent;
        std::vector<LPCWSTR> pinned;
        int nCount;
        size_t nReports;
    } cases[] = {
        {{L"C:\\data\\a.nsf", L"D:\\b.nsf"}, {}, 2, 0},
        {{L"C:\\data\\a.nsf", L"relative\\b.nsf"}, {}, 0, 1},
        {{L"C:\\data\\a.nsf", L"C:\\da\x01ta\\b.nsf"}, {}, 0, 1},
        {{L"C:\\data\\a?.nsf"}, {}, 0, 1},
        {{L"\\\\server\\share\\c.nsf"}, {}, 1, 0},
        // A damaged pinned list goes; the sound recent list stays.
        {{L"C:\\data\\a.nsf"}, {L"C:\\x\\p.nsf", L"C:a.nsf"}, 1, 1},
        // Pinned and no recent files: no trailing separator.
        {{}, {L"C:\\x\\p.nsf"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recent.empty() ? L"" : c.recent.back());
        g_reports.clear();
        CRecentFileList& list = *m_app.m_pRecentFileList;
        // Every slot is written, with an empty text where the case has no path. Otherwise paths
        // from the case before would stay in the later slots and change the count.
        for (int i = 0; i < list.GetSize(); ++i)
            list.m_arrNames[i] = i < (int)c.recent.size() ? c.recent[i] : L"";
        workspace.GetPinnedPaths(TRUE).RemoveAll();
        for (LPCWSTR psz : c.pinned)
            workspace.GetPinnedPaths(TRUE).Add(psz);
        // A list as a page opening makes it.
        CZaraRecentFilesListBox fresh;
        ASSERT_TRUE(fresh.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 300, 200),
                                 &m_frame, 8));
        // Called without a page or an owner, so the list draws on the application's recent files
        // and the workspace's pins alone.
        fresh.Fill(nullptr);
        EXPECT_EQ(c.nCount, fresh.GetCount());
        EXPECT_EQ(c.nReports, g_reports.size());
        if (fresh.GetCount() > 0) {
            // A separator belongs between pinned and recent files. With nothing below it, as in
            // the last case, it must be left out, which is why that case counts 1 and not 2.
            EXPECT_FALSE(fresh.IsSeparatorItem(fresh.GetCount() - 1));
        }
        // Filled again (after a pin, say), the same list tells no more.
        fresh.Fill(nullptr);
        EXPECT_EQ(c.nCount, fresh.GetCount());
        EXPECT_EQ(c.nReports, g_reports.size());
        // Ends this case's list; the next case makes a new one, which has not reported anything
        // yet and so can report again.
        fresh.DestroyWindow();
        // A refused list is only not shown: what is stored stays as it was.
        EXPECT_EQ((INT_PTR)c.pinned.size(), workspace.GetPinnedPaths(TRUE).GetSize());
        // The first stored name is compared with the input. Refusing a list must not clear or
        // rewrite it.
        EXPECT_EQ(CString(c.recent.empty() ? L"" : c.recent[0]), list.m_arrNames[0]);
    }
}

TEST_F(RecentListTest, WithoutAWorkspaceAPinOnlyFlipsAndEnterWithNothingSelectedIsTaken)
{
    CRecentFileList& list = *m_app.m_pRecentFileList;
    list.m_arrNames[0] = L"C:\\data\\a.nsf";
    list.m_arrNames[1] = L"C:\\data\\b.nsf";
    m_list.Fill(nullptr);
    ASSERT_EQ(2, m_list.GetCount());
    // No workspace object exists in this test, so the pin has nowhere to be stored. The mark flips
    // in place and the list is neither regrouped nor given a separator: the entry stays at 1 and
    // the count at 2.
    m_list.OnClickPin(1);
    EXPECT_TRUE(m_list.IsItemPinned(1));
    EXPECT_EQ(2, m_list.GetCount());
    m_list.SetCurSel(-1);
    // Enter with no selection counts as handled, so the key goes no further, but it opens nothing
    // and reports nothing.
    EXPECT_TRUE(m_list.OnReturn());
    EXPECT_TRUE(g_reports.empty());
    // Folders mode: both files share one folder, listed once.
    m_list.SetFoldersMode(TRUE);
    // The list is rebuilt by the change of mode itself; no Fill is called in between.
    ASSERT_EQ(1, m_list.GetCount());
    EXPECT_EQ(L"C:\\data", m_list.GetItemDescription(0));
    EXPECT_EQ(L"C:\\data\\", m_list.GetItemPath(0));
}

// A pinned folder is stored as the folder itself: it comes back as the same
// folder and a second click on its pin lets it go.
TEST_F(RecentListTest, APinnedFolderComesBackAsItselfAndUnpins)
{
    CZaraWorkspace workspace;
    m_app.m_pRecentFileList->m_arrNames[0] = L"C:\\data\\mail\\a.nsf";
    m_list.SetFoldersMode(TRUE);
    m_list.Fill(nullptr);
    ASSERT_EQ(1, m_list.GetCount());
    m_list.OnClickPin(0);
    // The workspace keeps two lists of pins: TRUE selects the files, FALSE the folders.
    ASSERT_EQ(1, workspace.GetPinnedPaths(FALSE).GetSize());
    // The stored text keeps its closing backslash. Without it, C:\data\mail would look like a file
    // named mail in C:\data, and the pin would come back as the parent folder.
    EXPECT_EQ(L"C:\\data\\mail\\", workspace.GetPinnedPaths(FALSE)[0]);
    ASSERT_TRUE(m_list.IsItemPinned(0));
    EXPECT_EQ(L"C:\\data\\mail", m_list.GetItemDescription(0));
    EXPECT_EQ(L"C:\\data\\mail\\", m_list.GetItemPath(0));
    CString strText;
    m_list.GetText(0, strText);
    // The name shown is mail, the last part of the folder, taken from before the closing
    // backslash. An empty name would mean that the backslash had been counted as the end of a
    // file's path.
    EXPECT_EQ(L"mail\nC:\\data\\mail\\", strText);

    m_list.OnClickPin(0);
    EXPECT_EQ(0, workspace.GetPinnedPaths(FALSE).GetSize());
    // The row remains after the pin is gone, because the recent file a.nsf lies in the same folder
    // and still supplies it. While it was pinned the folder was listed once, not twice.
    ASSERT_EQ(1, m_list.GetCount());
    EXPECT_FALSE(m_list.IsItemPinned(0));
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(RecentListTest, AnActiveInPlaceFrameIsToldToOpenTheFile)
{
    wchar_t szPath[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, szPath, MAX_PATH), 0u);  // a file that exists
    m_app.m_pRecentFileList->m_arrNames[0] = szPath;
    m_list.Fill(nullptr);
    ASSERT_EQ(1, m_list.GetCount());
    RibbonHostFrame inPlace;
    const std::vector<WPARAM> open = {ID_FILE_MRU_FILE1};
    {
        // Names the other frame as the top-level frame for the length of the block. The queue is
        // run before the block ends, so the command is delivered while the override is in force.
        ScopedValue<CFrameWnd*> override(g_pTopLevelFrameOverride, &inPlace);
        m_list.OpenRecentFileCommand(ID_FILE_MRU_FILE1);
        RibbonHostFrame::Pump();
    }
    EXPECT_EQ(open, inPlace.Commands());
    EXPECT_TRUE(m_frame.Commands().empty());
    // Without one, the list's own top-level frame.
    m_list.OpenRecentFileCommand(ID_FILE_MRU_FILE1);
    RibbonHostFrame::Pump();
    EXPECT_EQ(open, m_frame.Commands());
    // The first frame still has its single command: the second call went to the list's own frame
    // once the override was lifted.
    EXPECT_EQ(open, inPlace.Commands());
}

namespace {

// A frame that notes which entry of which list asks it for an icon.
class IconAskedFrame : public CZaraFrameWnd {
public:
    // Notes each question as path and position, for example C:\data\a.nsf @2, and which list
    // asked. The last parameter is typed BOOL but carries the entry's index, so it must be printed
    // as a number. Null means that the frame has no icon to offer.
    HICON GetFileMenuIcon(CObject* pElement, const CString& strPath, BOOL nIndex) override
    {
        CString strAsked;
        strAsked.Format(L"%s @%d", (LPCWSTR)strPath, (int)nIndex);
        m_asked.push_back((LPCWSTR)strAsked);
        m_lists.push_back(pElement);
        return nullptr;
    }
    std::vector<std::wstring> m_asked;
    std::vector<CObject*> m_lists;
};

}  // namespace

TEST_F(RecentListTest, TheFrameIsAskedForTheIconOfEachEntryByItsIndex)
{
    CZaraWorkspace workspace;
    workspace.GetPinnedPaths(TRUE).Add(L"C:\\pins\\p.nsf");
    CRecentFileList& list = *m_app.m_pRecentFileList;
    list.m_arrNames[0] = L"C:\\data\\a.nsf";
    list.m_arrNames[1] = L"D:\\b.nsf";
    IconAskedFrame frame;
    {
        // The frame is never given a window; it is found through the override alone. The override
        // ends with the block, before the frame is destroyed.
        ScopedValue<CFrameWnd*> override(g_pTopLevelFrameOverride, &frame);
        m_list.Fill(nullptr);
    }
    ASSERT_EQ(4, m_list.GetCount());
    // The pinned entry, the separator under it, then the recent files.
    const std::vector<std::wstring> expected = {L"C:\\pins\\p.nsf @0", L"C:\\data\\a.nsf @2", L"D:\\b.nsf @3"};
    // The positions are 0, 2 and 3. Row 1 is the separator: it is counted in the index, but no
    // icon is asked for it.
    EXPECT_EQ(expected, frame.m_asked);
    EXPECT_EQ(std::vector<CObject*>(3, &m_list), frame.m_lists);
}

// ---- the animated page change: a click on another command slides the new
// page in (the frames drawn compared pixel by pixel, the animation's timer
// stepped by hand), a click during the animation ends it on the incoming
// page, keys wait for its end, and the changes that never animate. Also the
// page picture tinted to the look's colour.

namespace backstage_transition {

// ---- the animation's timer, stepped by the test

std::set<UINT_PTR> g_liveTimers;
// Counted up before use, so the first timer gets 501, and no number comes back within a run. A
// late kill of an old timer therefore cannot hit a newer one.
UINT_PTR g_nLastTimer = 500;
TIMERPROC g_pfnTimerProc = nullptr;

// Keeps the callback and the id and starts no real timer; the interval is dropped because Tick
// decides when a step happens. There is one callback for all timers, so they must share the same
// procedure.
UINT_PTR FakeSetTimer(UINT, TIMERPROC pfnProc)
{
    g_pfnTimerProc = pfnProc;
    g_liveTimers.insert(++g_nLastTimer);
    return g_nLastTimer;
}

void FakeKillTimer(UINT_PTR nID)
{
    g_liveTimers.erase(nID);
}

// One step of every running animation.
void Tick()
{
    // Works on a copy because a step may end its animation, and FakeKillTimer then removes the id
    // from the set while the loop is still running. With no timers alive the call does nothing.
    const std::set<UINT_PTR> timers = g_liveTimers;
    for (UINT_PTR nID : timers)
        g_pfnTimerProc(nullptr, WM_TIMER, nID, 0);
}

// ---- pages of one colour

const COLORREF kRed = RGB(220, 30, 30);
const COLORREF kBlue = RGB(30, 30, 220);
const COLORREF kGreen = RGB(30, 200, 30);

class SolidForm : public CZaraDialog {
public:
    explicit SolidForm(COLORREF clr) : m_clr(clr) {}

protected:
    // Fills the form with its colour both when the window erases itself and when it is asked to
    // print itself, so a snapshot has the same colour as the form on screen. The device context
    // comes in wParam in both cases. The result is nonzero for the erase message, which tells
    // Windows that the background is done.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND || message == WM_PRINTCLIENT) {
            CRect rect;
            GetClientRect(rect);
            CDC::FromHandle((HDC)wParam)->FillSolidRect(rect, m_clr);
            return message == WM_ERASEBKGND;
        }
        return CZaraDialog::WindowProc(message, wParam, lParam);
    }
    COLORREF m_clr;
};

class RedForm : public SolidForm {
    DECLARE_DYNCREATE(RedForm)
public:
    RedForm() : SolidForm(kRed) {}
};
// Names CZaraDialog as the base although the class derives from SolidForm. SolidForm declares no
// runtime class of its own, so the nearest one above it must be used. The same holds for the blue
// and the green form.
IMPLEMENT_DYNCREATE(RedForm, CZaraDialog)

class BlueForm : public SolidForm {
    DECLARE_DYNCREATE(BlueForm)
public:
    BlueForm() : SolidForm(kBlue) {}
};
IMPLEMENT_DYNCREATE(BlueForm, CZaraDialog)

class GreenForm : public SolidForm {
    DECLARE_DYNCREATE(GreenForm)
public:
    GreenForm() : SolidForm(kGreen) {}
};
IMPLEMENT_DYNCREATE(GreenForm, CZaraDialog)

// A backstage panel that counts the ends of its transitions.
class CountingPanel : public CZaraRibbonBackstageViewPanel {
    // The runtime class lets Open recognise the view's panel as this type. Without it the downcast
    // would see a plain backstage panel and return null.
    DECLARE_DYNCREATE(CountingPanel)
public:
    int m_nFinished = 0;

protected:
    // Counts first and then runs the normal ending, which the panel needs to finish the change of
    // page. The tests use the count to show that a slide ends exactly once.
    void OnPageTransitionFinished() override
    {
        ++m_nFinished;
        CZaraRibbonBackstageViewPanel::OnPageTransitionFinished();
    }
};
IMPLEMENT_DYNCREATE(CountingPanel, CZaraRibbonBackstageViewPanel)

CWnd* FormOf(CZaraBaseRibbonElement* pCommand)
{
    auto* pPage = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, pCommand->GetBackstageView());
    // Null when the command has no page or the page has no form, and IsShown accepts that null as
    // not shown.
    return pPage != nullptr ? pPage->GetFormWnd() : nullptr;
}

BOOL IsShown(CWnd* pWnd)
{
    // Reads the window's own visible style. IsWindowVisible would also depend on the parents, so a
    // hidden parent would make a shown form look hidden.
    return pWnd != nullptr && (pWnd->GetStyle() & WS_VISIBLE) != 0;
}

// A backstage view of three pages (red, blue, green) and a command, its
// page changes sliding in the ribbon bar's 300 ms; the library's page
// transitions registered and their timer in the test's hands.
class BackstageTransitionTest : public ::testing::Test {
protected:
    BackstageTransitionTest() : m_app(L"BackstageTransitionTests"), m_category(&m_frame.m_wndBar, L"File")
    {
        g_liveTimers.clear();
        // Installed before a view can start an animation, so no real timer runs and the steps come
        // from Tick alone.
        CZaraAnimationManager::SetTimerFunctions(FakeSetTimer, FakeKillTimer);
        // Read before the registration below replaces it, and put back by the destructor, so other
        // tests find the maker they had.
        m_pfnOldMaker = zara::GetPageTransitionMaker();
        zara::RegisterSheetPageTransition();

        m_pSource = static_cast<CountingPanel*>(m_category.AddPanel(new CountingPanel));
        m_pSource->AddView(ID_RT_OPEN, L"Red", new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(RedForm)));
        m_pSource->AddView(ID_RT_PLAIN, L"Blue",
                           new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(BlueForm)));
        m_pSource->AddView(ID_RT_OPEN + 100, L"Green",
                           new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(GreenForm)));
        m_pSource->AddCommand(ID_RT_SAVE, L"Close");
        CZaraRibbonBar& bar = m_frame.m_wndBar;
        bar.SetMainCategory2010(&m_category);
        bar.SetMainMenu2010(TRUE);
        bar.SetMainButton(&m_button);
        bar.SetBackstagePageCaption(FALSE);
        // 300 ms is the length the slide tests count on: three steps bring the animation to its
        // end.
        bar.SetBackstagePageTransition(PageTransitionSlide, 300);
        m_button.SetRect(CRect(2, 2, 40, 40));
        m_frame.ShowWindow(SW_SHOWNA);
    }
    // The view is destroyed while the fake timers are still installed, so an animation that a
    // failed test left running ends through FakeKillTimer. The bar then lets go of the button and
    // the category, which die before the frame.
    ~BackstageTransitionTest() override
    {
        if (CZaraRibbonBackstageView* pView = FindView(m_frame))
            pView->DestroyWindow();
        CZaraRibbonBar& bar = m_frame.m_wndBar;
        bar.SetMainButton(nullptr);
        bar.SetMainCategory2010(nullptr);
        bar.SetBackstagePageIndex(-1);
        bar.SetLastBackstagePageIndex(-1);
        zara::SetPageTransitionMaker(m_pfnOldMaker);
        CZaraAnimationManager::SetTimerFunctions(nullptr, nullptr);
    }

    // Opens the view on the page of command nPage; the panel it shows.
    CountingPanel* Open(int nPage = 0)
    {
        // The page index is set for each opening, so the page left by an earlier case of the same
        // test does not decide where the view starts.
        m_frame.m_wndBar.SetBackstagePageIndex(nPage);
        m_button.OnLButtonDown(CPoint(10, 10));
        RibbonHostFrame::Pump();
        m_pView = FindView(m_frame);
        return m_pView != nullptr ? DYNAMIC_DOWNCAST(CountingPanel, m_pView->GetPanel()) : nullptr;
    }
    void Click(CPoint pt)
    {
        // Both messages are sent directly and the queue is not run. The test can thus look at the
        // panel right after the click, before the first step of the slide.
        m_pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Click(CZaraBaseRibbonElement* pCommand) { Click(pCommand->GetRect().CenterPoint()); }

    // The panel as it paints itself, on a canvas the size of the view.
    std::vector<COLORREF> Paint(CZaraRibbonBackstageViewPanel* pPanel, const std::vector<CPoint>& points)
    {
        // The panel draws on a canvas with the view's client size, so the points are given in the
        // view's coordinates. Child windows are not part of this drawing: what is seen is the
        // panel's own work, such as the moving snapshots.
        CRect rectClient;
        m_pView->GetClientRect(rectClient);
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
        pPanel->OnDraw(&canvas.DC());
        std::vector<COLORREF> colours;
        for (const CPoint& pt : points)
            colours.push_back(canvas.Pixel(pt.x, pt.y));
        return colours;
    }

    CWinApp m_app;
    RibbonHostFrame m_frame;
    CZaraRibbonMainButton m_button;
    CZaraRibbonCategory m_category;
    // The panel in the category, used for setting up the commands. The tests read their counts and
    // states from the panel that Open returns.
    CountingPanel* m_pSource = nullptr;
    CZaraRibbonBackstageView* m_pView = nullptr;
    zara::PageTransitionMaker m_pfnOldMaker = nullptr;
};

TEST_F(BackstageTransitionTest, AClickSlidesTheNewPageInAndEndsOnItOnce)
{
    // The first row goes to a later command and the second to an earlier one, which slides the
    // other way.
    struct Case {
        int nFrom;
        int nTo;
        COLORREF clrFrom;
        COLORREF clrTo;
        bool bBackward;
    } cases[] = {
        {0, 1, kRed, kBlue, false},
        {2, 0, kGreen, kRed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTo);
        CountingPanel* pPanel = Open(c.nFrom);
        ASSERT_NE(nullptr, pPanel);
        CZaraBaseRibbonElement* pFrom = pPanel->GetElement(c.nFrom);
        CZaraBaseRibbonElement* pTo = pPanel->GetElement(c.nTo);
        ASSERT_EQ(pFrom, pPanel->GetSelected());
        ASSERT_TRUE(IsShown(FormOf(pFrom)));
        CRect rectForm;
        FormOf(pFrom)->GetWindowRect(rectForm);
        m_pView->ScreenToClient(rectForm);

        Click(pTo);
        ASSERT_TRUE(pPanel->IsPageTransitionRunning());
        EXPECT_EQ(pTo, pPanel->GetIncoming());
        EXPECT_EQ(pFrom, pPanel->GetSelected()) << "the old page stays the selection until the end";
        // The command column shows the new choice at once, while GetSelected still names the old
        // page. Code that needs the page on its way in has to ask GetIncoming.
        EXPECT_EQ(1, pTo->IsChecked());
        EXPECT_EQ(0, pFrom->IsChecked());
        ASSERT_NE(nullptr, FormOf(pTo));
        EXPECT_FALSE(IsShown(FormOf(pFrom)));
        EXPECT_FALSE(IsShown(FormOf(pTo))) << "the snapshots move, not the forms";
        EXPECT_FALSE(g_liveTimers.empty());

        // Over the old form, widened to the panel's width.
        CRect rectView;
        m_pView->GetClientRect(rectView);
        const CRect rect = pPanel->GetTransitionRect();
        EXPECT_EQ(rectForm.left, rect.left);
        EXPECT_EQ(rectForm.top, rect.top);
        EXPECT_EQ(rectForm.bottom, rect.bottom);
        const int W = rectView.Width();
        EXPECT_EQ(W, rect.Width());

        // Each snapshot is the form over the background beyond its width;
        // a slide puts the second one W pixels after the first and moves
        // both by the step's value, 300 ms being three steps of W / 3.
        const COLORREF clrBack = CZaraVisualManager::GetInstance()->IsBackstageCommandThemed()
                                     ? RGB(255, 255, 255)
                                     : g_globalData.m_clrBarFace;
        const int cxForm = rectForm.Width();
        // In a backward slide the new page is the left one of the pair. The pictures are then in
        // the same order, but the offset runs from W down to 0 instead of up.
        const COLORREF clrFirst = c.bBackward ? c.clrTo : c.clrFrom;
        const COLORREF clrSecond = c.bBackward ? c.clrFrom : c.clrTo;
        // Turns a point into a place on the strip of two pictures. With W = 900, a form 300 wide
        // and a forward slide, the point 3 pixels in reads place 3 at step 0, the first colour. At
        // step 1 the offset is 300, so it reads 303, which is past the form and shows the
        // background.
        auto expected = [&](int x, int nValue) {
            const int sx = x - rect.left + nValue;
            if (sx < W)
                return sx < cxForm ? clrFirst : clrBack;
            return sx - W < cxForm ? clrSecond : clrBack;
        };
        const int y = (rect.top + rect.bottom) / 2;
        const std::vector<CPoint> points = {CPoint(rect.left + 3, y), CPoint(rect.left + cxForm / 2, y),
                                            CPoint(rect.left + cxForm - 3, y), CPoint(rect.left + 2 * cxForm / 3, y)};
        // The offset at a step. With W = 900 a forward slide gives 0, 300 and 600, a backward one
        // 900, 600 and 300. The division is done in floating point and cut to a whole number at
        // the end, so rounding errors do not add up over the steps.
        auto valueAt = [&](int nStep) { return (int)(c.bBackward ? W - nStep * (W / 3.0) : nStep * (W / 3.0)); };
        // Step 0 is the state right after the click, before a timer has fired. The loop therefore
        // ticks twice, and the third tick after it ends the slide.
        for (int nStep = 0; nStep < 3; ++nStep) {
            SCOPED_TRACE(nStep);
            if (nStep > 0)
                Tick();
            ASSERT_TRUE(pPanel->IsPageTransitionRunning());
            EXPECT_EQ(0, pPanel->m_nFinished);
            const std::vector<COLORREF> colours = Paint(pPanel, points);
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_EQ(expected(points[i].x, valueAt(nStep)), colours[i]) << "point " << i;
        }

        // The last step lands on the new page.
        Tick();
        EXPECT_EQ(1, pPanel->m_nFinished);
        EXPECT_FALSE(pPanel->IsPageTransitionRunning());
        EXPECT_TRUE(pPanel->GetTransitionRect().IsRectEmpty());
        EXPECT_EQ(nullptr, pPanel->GetIncoming());
        EXPECT_EQ(pTo, pPanel->GetSelected());
        EXPECT_EQ(1, pTo->IsChecked());
        EXPECT_EQ(0, pFrom->IsChecked());
        EXPECT_TRUE(IsShown(FormOf(pTo)));
        EXPECT_FALSE(IsShown(FormOf(pFrom)));
        EXPECT_TRUE(pFrom->GetBackstageView()->GetRect().IsRectEmpty());
        CRect rectNew;
        FormOf(pTo)->GetWindowRect(rectNew);
        m_pView->ScreenToClient(rectNew);
        // The new form takes exactly the place the old one had, not the widened rectangle of the
        // animation.
        EXPECT_EQ(rectForm, rectNew);
        EXPECT_TRUE(g_liveTimers.empty());
        // Nothing of the animation is drawn any more.
        const COLORREF clrAfter = Paint(pPanel, {points[1]})[0];
        // At the middle of the old form the panel itself now paints neither page colour. The forms
        // are windows of their own again and are not part of this drawing.
        EXPECT_NE(clrFirst, clrAfter);
        EXPECT_NE(clrSecond, clrAfter);
        // The timer was killed at the end, so another tick must reach nobody and the count must
        // stay at 1.
        Tick();
        EXPECT_EQ(1, pPanel->m_nFinished);

        m_pView->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
    }
}

TEST_F(BackstageTransitionTest, AClickDuringTheSlideEndsItOnTheIncomingPage)
{
    // Where the click during the slide lands: on the command sliding in, on the one being left, or
    // on no command at all.
    enum Target { Incoming, Old, NoCommandUnderThePoint };
    struct Case {
        Target target;
        int nSelectedAfter;
    } cases[] = {
        {Incoming, 1},
        {Old, 0},
        {NoCommandUnderThePoint, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        CountingPanel* pPanel = Open(0);
        ASSERT_NE(nullptr, pPanel);
        CZaraBaseRibbonElement* pRed = pPanel->GetElement(0);
        CZaraBaseRibbonElement* pBlue = pPanel->GetElement(1);
        Click(pBlue);
        ASSERT_TRUE(pPanel->IsPageTransitionRunning());
        // One of the three steps, so the click comes in the middle of the slide and not at its
        // start.
        Tick();

        if (c.target == NoCommandUnderThePoint) {
            // The highlighted command is not where the button went down.
            pPanel->m_pHotElement = pRed;
            // Calls the panel directly with a point in the page area. The slide ends, but null is
            // returned: the stale highlight set above must not be taken for the command that was
            // pressed.
            EXPECT_EQ(nullptr, pPanel->OnLButtonDown(pPanel->GetPageRect().CenterPoint()));
        } else {
            Click(c.target == Incoming ? pBlue : pRed);
        }
        // One ending in all three cases. For the old command the press first ends the slide on
        // blue, and the click then goes back to red at once, without a second slide to count.
        EXPECT_EQ(1, pPanel->m_nFinished);
        EXPECT_FALSE(pPanel->IsPageTransitionRunning()) << "a click never starts another slide at once";
        EXPECT_EQ(nullptr, pPanel->GetIncoming());
        CZaraBaseRibbonElement* pExpected = pPanel->GetElement(c.nSelectedAfter);
        EXPECT_EQ(pExpected, pPanel->GetSelected());
        EXPECT_EQ(1, pExpected->IsChecked());
        EXPECT_EQ(0, (pExpected == pRed ? pBlue : pRed)->IsChecked());
        EXPECT_TRUE(IsShown(FormOf(pExpected)));
        EXPECT_FALSE(IsShown(FormOf(pExpected == pRed ? pBlue : pRed)));
        EXPECT_TRUE(g_liveTimers.empty());
        Tick();
        EXPECT_EQ(1, pPanel->m_nFinished);

        m_pView->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
    }
}

TEST_F(BackstageTransitionTest, KeysWaitForTheEndOfTheSlide)
{
    CountingPanel* pPanel = Open(0);
    ASSERT_NE(nullptr, pPanel);
    CZaraBaseRibbonElement* pRed = pPanel->GetElement(0);
    CZaraBaseRibbonElement* pBlue = pPanel->GetElement(1);
    Click(pBlue);
    ASSERT_TRUE(pPanel->IsPageTransitionRunning());
    pPanel->m_pHotElement = pBlue;
    // Gives the focus a known place, so the check in the loop can tell if Tab or another key moved
    // it.
    m_pView->SetFocus();

    const UINT keys[] = {VK_UP, VK_DOWN, VK_HOME, VK_RETURN, VK_TAB, VK_RIGHT, 'G'};
    for (UINT nKey : keys) {
        SCOPED_TRACE(nKey);
        // TRUE although nothing happens: the key is swallowed, so it does not travel on to other
        // handlers during the slide. The state is checked after each key, since one that got
        // through would disturb the next.
        EXPECT_TRUE(pPanel->OnKey(nKey));
        EXPECT_EQ(pBlue, pPanel->GetHighlightedElement());
        EXPECT_EQ(pRed, pPanel->GetSelected());
        EXPECT_EQ(pBlue, pPanel->GetIncoming());
        EXPECT_TRUE(pPanel->IsPageTransitionRunning());
        EXPECT_EQ(m_pView->GetSafeHwnd(), ::GetFocus()) << "not into the hidden form";
    }
    // The view's own key handling takes them too.
    MSG msg = {m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0, 0, {0, 0}};
    // The same rule is checked along the way a real key press takes, through the view and not by
    // calling the panel.
    EXPECT_TRUE(m_pView->PreTranslateMessage(&msg));
    EXPECT_EQ(pBlue, pPanel->GetHighlightedElement());
    EXPECT_EQ(0, pPanel->m_nFinished);

    for (int i = 0; i < 3; ++i)
        Tick();
    ASSERT_EQ(1, pPanel->m_nFinished);
    ASSERT_EQ(pBlue, pPanel->GetSelected());
    // After the end the keys move the highlight again.
    EXPECT_TRUE(pPanel->OnKey(VK_UP));
    EXPECT_EQ(pRed, pPanel->GetHighlightedElement());
    EXPECT_EQ(pBlue, pPanel->GetSelected());
}

TEST_F(BackstageTransitionTest, EscapeDuringTheSlideClosesTheViewAndStopsTheAnimation)
{
    CountingPanel* pPanel = Open(0);
    ASSERT_NE(nullptr, pPanel);
    Click(pPanel->GetElement(1));
    ASSERT_TRUE(pPanel->IsPageTransitionRunning());
    MSG msg = {m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    // Escape is the exception to the keys that wait: it is handled at once and destroys the view
    // in mid slide.
    EXPECT_TRUE(m_pView->PreTranslateMessage(&msg));
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
    EXPECT_TRUE(g_liveTimers.empty()) << "no step reaches the panel that went with the view";
    // With the timer gone this does nothing. A step that still ran would use the destroyed panel.
    Tick();
}

TEST_F(BackstageTransitionTest, APageChangesAtOnceWhereNothingAnimates)
{
    enum How { NoEffect, HighContrast, NoTransitionsRegistered, ByKey };
    // The first three clear away one condition of the slide each: the effect, normal colours and a
    // registered maker. The fourth leaves all of them in place and changes the page by key instead
    // of by mouse.
    for (How how : {NoEffect, HighContrast, NoTransitionsRegistered, ByKey}) {
        SCOPED_TRACE(how);
        m_frame.m_wndBar.SetBackstagePageTransition(how == NoEffect ? 0 : PageTransitionSlide, 300);
        if (how == NoTransitionsRegistered)
            zara::SetPageTransitionMaker(nullptr);
        const BOOL bHighContrastSaved = g_globalData.m_bIsBlackHighContrast;
        // Puts the flag back even if an assertion leaves the test early. The flag is global, so a
        // leftover value would change how later tests paint and animate.
        const ScopedRestore restoreHighContrast(
            [bHighContrastSaved] { g_globalData.m_bIsBlackHighContrast = bHighContrastSaved; });
        g_globalData.m_bIsBlackHighContrast = how == HighContrast;
        CountingPanel* pPanel = Open(0);
        ASSERT_NE(nullptr, pPanel);
        CZaraBaseRibbonElement* pRed = pPanel->GetElement(0);
        CZaraBaseRibbonElement* pBlue = pPanel->GetElement(1);
        if (how == ByKey) {
            pPanel->m_pHotElement = pRed;
            EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
            EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
        } else {
            Click(pBlue);
        }
        g_globalData.m_bIsBlackHighContrast = bHighContrastSaved;
        EXPECT_FALSE(pPanel->IsPageTransitionRunning());
        EXPECT_TRUE(g_liveTimers.empty());
        EXPECT_EQ(pBlue, pPanel->GetSelected());
        EXPECT_EQ(1, pBlue->IsChecked());
        EXPECT_EQ(0, pRed->IsChecked());
        EXPECT_TRUE(IsShown(FormOf(pBlue)));
        EXPECT_FALSE(IsShown(FormOf(pRed)));
        // A change made at once does not go through the end of a transition, so the count stays at
        // 0.
        EXPECT_EQ(0, pPanel->m_nFinished);
        m_pView->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        // Undoes the case that took the maker away, so the next round starts with transitions
        // available.
        zara::RegisterSheetPageTransition();
    }
}

// A click on the command already selected makes no page change, so its
// leave to animate waits for the next change, even one made by key.
TEST_F(BackstageTransitionTest, AClickOnTheSelectedCommandLetsTheNextChangeSlide)
{
    CountingPanel* pPanel = Open(0);
    ASSERT_NE(nullptr, pPanel);
    CZaraBaseRibbonElement* pRed = pPanel->GetElement(0);
    CZaraBaseRibbonElement* pBlue = pPanel->GetElement(1);
    Click(pRed);
    EXPECT_FALSE(pPanel->IsPageTransitionRunning());
    EXPECT_EQ(pRed, pPanel->GetSelected());
    EXPECT_TRUE(IsShown(FormOf(pRed)));

    pPanel->m_pHotElement = pRed;
    // Moves the highlight to blue, and Enter then selects it. In the test before, the same two
    // keys changed the page at once; the difference is the earlier click on red, which left its
    // permission to animate unused.
    EXPECT_TRUE(pPanel->OnKey(VK_DOWN));
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    ASSERT_TRUE(pPanel->IsPageTransitionRunning());
    EXPECT_EQ(pBlue, pPanel->GetIncoming());
    EXPECT_FALSE(g_liveTimers.empty());
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(1, pPanel->m_nFinished);
    EXPECT_EQ(pBlue, pPanel->GetSelected());
    EXPECT_TRUE(IsShown(FormOf(pBlue)));
    EXPECT_FALSE(IsShown(FormOf(pRed)));

    // That slide used the leave up: the next change by key is made at once.
    pPanel->m_pHotElement = pBlue;
    EXPECT_TRUE(pPanel->OnKey(VK_UP));
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    EXPECT_FALSE(pPanel->IsPageTransitionRunning());
    EXPECT_EQ(pRed, pPanel->GetSelected());
    // Still the one ending of the first slide, because the way back to red did not animate.
    EXPECT_EQ(1, pPanel->m_nFinished);
    m_pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
}

// ---- the page picture's tint

// A 4 x 4 picture of one colour, opaque.
HBITMAP MakePicture(COLORREF clr)
{
    BITMAPINFO bmi = {};
    // The negative height makes the rows run from top to bottom, and 32 bits a pixel means that no
    // row needs padding. The 4 x 4 pixels can therefore be filled as one run of 16 values.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // A COLORREF has red in its lowest byte, while a DIB pixel has blue there, so the channels are
    // put together anew with full alpha on top. RGB(0, 0, 192) becomes 0xFF0000C0.
    for (int i = 0; i < 16; ++i)
        static_cast<DWORD*>(pBits)[i] = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
    // The caller owns the bitmap and has to delete it.
    return hbmp;
}

COLORREF FirstPixel(CZaraToolBarImages* pImages)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The picture is selected into a memory context only for the reading. It is taken out again
    // before the context is destroyed, so the image list keeps a bitmap that others can select.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), pImages->GetImageWell());
    const COLORREF clr = dc.GetPixel(0, 0);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    return clr;
}

// Allows a difference of 3 in each channel, since working out a tint may round. Comparing channel
// by channel names the one that is off.
void ExpectNear(COLORREF clrExpected, COLORREF clr)
{
    EXPECT_NEAR(GetRValue(clrExpected), GetRValue(clr), 3);
    EXPECT_NEAR(GetGValue(clrExpected), GetGValue(clr), 3);
    EXPECT_NEAR(GetBValue(clrExpected), GetBValue(clr), 3);
}

TEST_F(BackstageTransitionTest, ThePagePictureIsTintedToTheLooksMainButtonColour)
{
    const COLORREF kBase = RGB(0, 0, 192);
    const COLORREF kTint = RGB(200, 0, 0);
    auto* pPage = new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(RedForm), CSize(4, 4));
    CZaraToolBarImages& image = pPage->GetImage();
    image.SetImageSize(CSize(4, 4));
    HBITMAP hbmp = MakePicture(kBase);
    ASSERT_EQ(0, image.AddImage(hbmp, TRUE));
    ::DeleteObject(hbmp);
    // Tells the page which colour of the picture stands for the main button's colour. The picture
    // is filled with exactly this colour, so the tinted result should be the look's colour itself.
    pPage->SetTintBaseColor(kBase);
    CZaraRibbonCategory category(&m_frame.m_wndBar, L"Pictures");
    static_cast<CZaraRibbonBackstageViewPanel*>(category.AddPanel(new CZaraRibbonBackstageViewPanel))
        ->AddView(ID_RT_PLAIN, L"Picture", pPage);
    m_frame.m_wndBar.SetMainCategory2010(&category);

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The look is shared by all tests of the program, so its colour is kept here and put back at
    // the end.
    const COLORREF clrSaved = pLook->GetMainButtonColor();
    pLook->SetRibbonMainButtonColor(kTint);
    // The colour given to the look and the colour the picture should then have. -1 means that the
    // look has no colour of its own, so the picture keeps its blue. The green step last shows that
    // a tint also works after one was taken away.
    struct Step {
        COLORREF clrLook;
        COLORREF clrDrawn;
    } steps[] = {{kTint, kTint}, {(COLORREF)-1, kBase}, {RGB(0, 160, 0), RGB(0, 160, 0)}};

    // The page as the view shows it: a copy of the item, its form made there.
    pPage->OnChangeVisualManager();
    Open(0);
    ASSERT_NE(nullptr, m_pView);
    auto* pShown = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm,
                                    m_pView->GetPanel()->GetElement(0)->GetBackstageView());
    ASSERT_NE(nullptr, pShown);
    auto* pForm = DYNAMIC_DOWNCAST(CZaraDialog, pShown->GetFormWnd());
    ASSERT_NE(nullptr, pForm);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clrLook);
        pLook->SetRibbonMainButtonColor(s.clrLook);
        // The new colour takes effect through this call; setting it on the look alone does not
        // repaint the page's picture.
        pShown->OnChangeVisualManager();
        ASSERT_NE(nullptr, pForm->m_pFormImage);
        // Still one picture after each step: the tinted one replaces the one before it instead of
        // being added to it.
        ASSERT_EQ(1, pForm->m_pFormImage->GetCount());
        ExpectNear(s.clrDrawn, FirstPixel(pForm->m_pFormImage));
        // Tinted from the picture each time, which itself stays as it was.
        ExpectNear(kBase, FirstPixel(&pShown->GetImage()));
    }
    pLook->SetRibbonMainButtonColor(clrSaved);
    m_pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    // The local category ends with the test, so the bar is given the fixture's category again.
    m_frame.m_wndBar.SetMainCategory2010(&m_category);
}

}  // namespace backstage_transition

}  // namespace
