// The backstage view over a frame: opened by the application button, its
// commands and pages, the recent page with its lists (pins, opening through
// the frame, entries whose files are gone, damaged stored lists), Escape
// and the focus given back, scrolling a page taller than the view.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraStatusBar.h"
#include "CZaraRecentFilesListBox.h"
#include "CZaraRibbonBackstagePageRecent.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraBackstagePropertySheetCtrl.h"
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

#include <string>
#include <vector>

namespace {

// A page whose form reports a fixed size, larger than any test frame.
class TallPage : public CZaraRibbonBackstageViewItemForm {
    DECLARE_DYNCREATE(TallPage)
public:
    TallPage() : CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, RUNTIME_CLASS(CZaraDialog)) {}
    CWnd* CreateFormWnd() override
    {
        CWnd* pWnd = CZaraRibbonBackstageViewItemForm::CreateFormWnd();
        m_sizeDlg = CSize(300, 2000);
        return pWnd;
    }
};
IMPLEMENT_DYNCREATE(TallPage, CZaraRibbonBackstageViewItemForm)

std::vector<std::wstring> g_reports;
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
            HANDLE h = ::CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ::CloseHandle(h);
            m_arPaths.push_back(strPath);
        }
    }
    ~TempFiles()
    {
        for (const CString& str : m_arPaths)
            ::DeleteFileW(str);
        ::RemoveDirectoryW(m_strDir);
    }
    CString m_strDir;
    std::vector<CString> m_arPaths;
};

// The host frame, which disables Info on request and lists the commands it
// received (the edit's notifications left out).
class BackstageFrame : public RibbonHostFrame {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == (int)CN_UPDATE_COMMAND_UI && nID == ID_RT_PLAIN && pExtra != nullptr && m_bInfoDisabled) {
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
            return TRUE;
        }
        return RibbonHostFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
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
    RibbonBackstageTest() : m_app(L"RibbonBackstageTests"), m_category(&m_frame.m_wndBar, L"File")
    {
        g_reports.clear();
        m_pfnReportSaved = CZaraRecentFilesListBox::s_pfnReportFailure;
        CZaraRecentFilesListBox::s_pfnReportFailure = &RecordReport;
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        for (int i = 2; i >= 0; --i)
            m_app.m_pRecentFileList->Add(m_files.m_arPaths[i]);

        m_pPanel = static_cast<CZaraRibbonBackstageViewPanel*>(m_category.AddPanel(new CZaraRibbonBackstageViewPanel));
        m_pPanel->AddView(ID_RT_OPEN, L"&Recent",
                          new CZaraRibbonBackstageViewItemForm(IDD_ZARA_RIBBON_BACKSTAGE_RECENT,
                                                               RUNTIME_CLASS(CZaraRibbonBackstagePageRecent)));
        m_pPanel->AddView(ID_RT_PLAIN, L"Info", new CZaraRibbonBackstageViewItemForm(IDD_RT_POPUP, nullptr));
        m_pPanel->AddCommand(ID_RT_SAVE, L"Close");
        CZaraRibbonBar& bar = m_frame.m_wndBar;
        bar.SetMainCategory2010(&m_category);
        bar.SetMainMenu2010(TRUE);
        bar.SetMainButton(&m_button);
        m_button.SetRect(CRect(2, 2, 40, 40));

        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        m_other.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(0, 150, 200, 180), &m_frame, 1);
        m_hidden.CreateEx(0, lpszClass, L"", WS_CHILD, CRect(220, 150, 260, 180), &m_frame, 2);
        m_frame.ShowWindow(SW_SHOWNA);
        m_other.SetFocus();
    }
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
        m_app.m_pRecentFileList = nullptr;
        CZaraRecentFilesListBox::s_pfnReportFailure = m_pfnReportSaved;
    }

    CZaraRibbonBackstageView* Open()
    {
        m_button.OnLButtonDown(CPoint(10, 10));
        RibbonHostFrame::Pump();
        return FindView(m_frame);
    }
    static CZaraRibbonBackstageViewPanel* PanelOf(CZaraRibbonBackstageView* pView)
    {
        return pView != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pView->GetPanel()) : nullptr;
    }
    static CZaraRibbonBackstageViewItemForm* PageOf(CZaraBaseRibbonElement* pCommand)
    {
        return pCommand != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, pCommand->GetBackstageView())
                                   : nullptr;
    }
    static CZaraRibbonBackstagePageRecent* RecentPageOf(CZaraRibbonBackstageView* pView)
    {
        CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
        CZaraRibbonBackstageViewItemForm* pPage = pPanel != nullptr ? PageOf(pPanel->GetSelected()) : nullptr;
        return pPage != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstagePageRecent, pPage->GetFormWnd()) : nullptr;
    }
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
    CZaraRibbonBackstageViewPanel* m_pPanel = nullptr;
    CWnd m_other;
    CWnd m_hidden;
    CZaraRecentFilesListBox::ReportFn m_pfnReportSaved = nullptr;
};

TEST_F(RibbonBackstageTest, OpensOnTheRecentPagePinsOpensThroughTheFrameAndGivesTheFocusBack)
{
    CZaraWorkspace workspace;
    const CString strFolder = m_files.m_strDir;

    // Round one: the recent page shows the three files; a pin moves one up.
    ASSERT_EQ(m_other.GetSafeHwnd(), ::GetFocus());
    CZaraRibbonBackstageView* pView = Open();
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(m_frame.m_wndBar.IsBackstageActive());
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
        EXPECT_EQ(CString(names[i]) + L"\n" + strFolder, strText);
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
        const COLORREF clrBack = canvas.Pixel(rectItem.right - 3, rectItem.bottom - 2);
        int nInk = 0;
        for (int y = rectItem.top; y < rectItem.bottom; ++y)
            for (int x = rectItem.left; x < rectItem.right; ++x)
                nInk += canvas.Pixel(x, y) != clrBack;
        EXPECT_GT(nInk, 50);
    }
    docs.OnClickPin(2);
    ASSERT_EQ(1, workspace.GetPinnedPaths(TRUE).GetSize());
    EXPECT_EQ(m_files.m_arPaths[2], workspace.GetPinnedPaths(TRUE)[0]);
    // Pinned first, a separator, then the recent files not already listed.
    ASSERT_EQ(4, docs.GetCount());
    EXPECT_TRUE(docs.IsItemPinned(0));
    EXPECT_EQ(0u, (UINT)docs.GetItemData(0));
    EXPECT_EQ(m_files.m_arPaths[2], docs.GetItemPath(0));
    EXPECT_EQ(0, docs.GetCurSel());
    EXPECT_TRUE(docs.IsSeparatorItem(1));
    EXPECT_EQ(m_files.m_arPaths[0], docs.GetItemPath(2));
    EXPECT_EQ(m_files.m_arPaths[1], docs.GetItemPath(3));

    // Escape closes it; what it hid comes back and the edit has the focus.
    EXPECT_NE(m_other.GetSafeHwnd(), ::GetFocus());
    PressEscape(pView);
    EXPECT_EQ(nullptr, FindView(m_frame));
    EXPECT_TRUE(m_other.IsWindowVisible());
    EXPECT_FALSE(m_hidden.IsWindowVisible());
    EXPECT_FALSE(m_button.IsDroppedDown());
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageActive());
    EXPECT_EQ(m_other.GetSafeHwnd(), ::GetFocus());

    // Round two: a recent file opens through the frame and closes the view.
    pView = Open();
    ASSERT_NE(nullptr, pView);
    pPage = RecentPageOf(pView);
    ASSERT_NE(nullptr, pPage);
    ASSERT_EQ(4, pPage->m_wndRecentDocs.GetCount());
    m_frame.m_messages.clear();
    pPage->m_wndRecentDocs.SetCurSel(3);
    EXPECT_TRUE(pPage->m_wndRecentDocs.OnReturn());
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
    EXPECT_EQ(std::vector<UINT>{ID_FILE_MRU_FILE1 + 1}, m_frame.Commands());
    EXPECT_EQ(m_other.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(RibbonBackstageTest, AGoneFileIsListedButReportedNotOpened)
{
    ::DeleteFileW(m_files.m_arPaths[1]);
    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstagePageRecent* pPage = RecentPageOf(pView);
    ASSERT_NE(nullptr, pPage);
    CZaraRecentFilesListBox& docs = pPage->m_wndRecentDocs;
    ASSERT_EQ(3, docs.GetCount());
    EXPECT_EQ(m_files.m_arPaths[1], docs.GetItemPath(1));
    m_frame.m_messages.clear();
    docs.OnClickItem(1);
    RibbonHostFrame::Pump();
    EXPECT_TRUE(m_frame.Commands().empty());
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_NE(std::wstring::npos, g_reports[0].find((LPCWSTR)m_files.m_arPaths[1]));
    // The view stays for another choice.
    EXPECT_EQ(pView, FindView(m_frame));
    // A pinned file that is gone is reported the same way.
    g_reports.clear();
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
    RibbonHostFrame::Pump();
    ASSERT_EQ(pInfo, pPanel->GetSelected());
    EXPECT_EQ(1, pInfo->IsChecked());
    EXPECT_EQ(0, pRecent->IsChecked());
    ASSERT_NE(nullptr, PageOf(pInfo)->GetFormWnd());
    EXPECT_TRUE(PageOf(pInfo)->GetFormWnd()->IsWindowVisible());
    EXPECT_FALSE(PageOf(pRecent)->GetFormWnd()->IsWindowVisible());
    EXPECT_TRUE(PageOf(pRecent)->GetRect().IsRectEmpty());
    // The small Info page and the short command column need no scroll bar.
    EXPECT_FALSE(pView->m_wndScrollBarVert.IsWindowVisible());
    EXPECT_FALSE(pView->m_wndScrollBarHorz.IsWindowVisible());
    EXPECT_TRUE(m_frame.Commands().empty());

    // Up moves the highlight only; Enter then selects; Tab goes into the page.
    pPanel->m_pHotElement = pInfo;
    EXPECT_TRUE(pPanel->OnKey(VK_UP));
    EXPECT_EQ(pRecent, pPanel->GetHighlightedElement());
    EXPECT_EQ(pInfo, pPanel->GetSelected());
    EXPECT_TRUE(pPanel->OnKey(VK_RETURN));
    EXPECT_EQ(pRecent, pPanel->GetSelected());
    EXPECT_FALSE(pPanel->OnKey(VK_TAB));
    CWnd* pForm = PageOf(pRecent)->GetFormWnd();
    const HWND hwndFocus = ::GetFocus();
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
        m_frame.m_bInfoDisabled = c.bDisableInfo;
        CZaraRibbonBackstageView* pView = Open();
        CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
        ASSERT_NE(nullptr, pPanel);
        ASSERT_NE(nullptr, pPanel->GetSelected());
        EXPECT_EQ(c.lpszExpected, pPanel->GetSelected()->GetText());
        pView->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
    }
    m_frame.m_bInfoDisabled = FALSE;
    m_frame.m_wndBar.SetBackstagePageIndex(-1);
    m_frame.m_wndBar.SetLastBackstagePageIndex(-1);
}

TEST_F(RibbonBackstageTest, ATallPageScrollsByTheWheelLineByLine)
{
    CZaraRibbonCategory tall(&m_frame.m_wndBar, L"Tall");
    auto* pTallPanel = static_cast<CZaraRibbonBackstageViewPanel*>(tall.AddPanel(new CZaraRibbonBackstageViewPanel));
    pTallPanel->AddView(ID_RT_PLAIN, L"Long", new TallPage);
    m_frame.m_wndBar.SetMainCategory2010(&tall);
    CZaraRibbonBackstageView* pView = Open();
    CZaraRibbonBackstageViewPanel* pPanel = PanelOf(pView);
    ASSERT_NE(nullptr, pPanel);
    ASSERT_EQ(CSize(300, 2000), pPanel->GetPageSize());
    ASSERT_TRUE(pView->m_wndScrollBarVert.IsWindowVisible());
    EXPECT_FALSE(pView->m_wndScrollBarHorz.IsWindowVisible());
    CRect rectView;
    pView->GetClientRect(rectView);
    // The page area ends at the vertical bar.
    EXPECT_EQ(rectView.right - ::GetSystemMetrics(SM_CXVSCROLL), pPanel->GetPageRect().right);

    struct Turn {
        short zDelta;
        int nLines;
    } turns[] = {{-360, 3}, {-100, 0}, {120, -1}};
    int nExpected = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.zDelta);
        pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)t.zDelta), 0);
        nExpected += t.nLines * g_globalData.m_nTextHeight;
        EXPECT_EQ(nExpected, pPanel->m_nFirstVisible);
    }
    pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    m_frame.m_wndBar.SetMainCategory2010(&m_category);
}

TEST_F(RibbonBackstageTest, ASheetPageListsItsPagesBesideTheCommands)
{
    CZaraPropertyPage general(IDD_RT_POPUP);
    CZaraPropertyPage advanced(IDD_RT_POPUP);
    auto* pItem = new CZaraRibbonBackstageViewItemPropertySheet;
    pItem->AddGroup(L"Options");
    pItem->AddPage(&general);
    pItem->AddPage(&advanced);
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
    EXPECT_GT(pPanel->GetPageSize().cx, pSheet->GetNavigationWidth());
    pView->SendMessage(WM_CLOSE);
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, FindView(m_frame));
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
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_List, -1, TRUE, TRUE);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(&m_frame, WS_CHILD | WS_CLIPCHILDREN, 0));
    ASSERT_NE(nullptr, page.GetSafeHwnd());
    page.SetWindowText(L"General");
    CRect rectEdit;
    page.GetDlgItem(IDC_RT_POPUP_EDIT)->GetWindowRect(rectEdit);
    page.ScreenToClient(rectEdit);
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
    EXPECT_EQ(0, inkIn(0, rectEdit.left));
    EXPECT_GT(inkIn(rectEdit.left, 200), 20);
    sheet.DestroyWindow();
}

TEST_F(RibbonBackstageTest, TheBarShowsItsBackstageCategoryAndReportsTheCommandColumn)
{
    // Without a backstage category there is nothing to show.
    EXPECT_FALSE(m_frame.m_wndBar.ShowBackstageView());
    EXPECT_EQ(nullptr, FindView(m_frame));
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
    pView->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageViewShown());
    EXPECT_FALSE(m_frame.m_wndBar.IsBackstageActive());
}

// ---- a frame of the library

// A library frame with a status bar and a ribbon bar whose backstage
// category opens at start.
class BackstageHostFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"backstage frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)))
            return FALSE;
        static const UINT indicators[] = {0};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
            return FALSE;
        if (!m_bar.Create(this))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }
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
    frame.m_bar.SetBackstageTopOffset(12);

    // The frame asks once it is loaded; the bar opens only when told to.
    auto pfnAtStart = zara::FramesRibbon().pfnShowBackstageAtStart;
    ASSERT_NE(nullptr, pfnAtStart);
    pfnAtStart(&frame);
    EXPECT_EQ(nullptr, FindView(frame));
    frame.m_bar.SetBackstageAtStart(TRUE);
    pfnAtStart(&frame);
    CZaraRibbonBackstageView* pView = FindView(frame);
    ASSERT_NE(nullptr, pView);
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_EQ(pView, frame.m_frameImpl.GetBackstageView());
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
    frame.m_bar.SetMainButton(nullptr);
    frame.m_bar.SetBackstageCategory(nullptr);
    frame.DestroyWindow();
}

// ---- the list on its own

class RecentListTest : public ::testing::Test {
protected:
    RecentListTest() : m_app(L"RecentListTests")
    {
        g_reports.clear();
        m_pfnReportSaved = CZaraRecentFilesListBox::s_pfnReportFailure;
        CZaraRecentFilesListBox::s_pfnReportFailure = &RecordReport;
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        m_list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(0, 0, 300, 200), &m_frame, 7);
    }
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
        for (int i = 0; i < list.GetSize(); ++i)
            list.m_arrNames[i] = i < (int)c.recent.size() ? c.recent[i] : L"";
        workspace.GetPinnedPaths(TRUE).RemoveAll();
        for (LPCWSTR psz : c.pinned)
            workspace.GetPinnedPaths(TRUE).Add(psz);
        m_list.Fill(nullptr);
        EXPECT_EQ(c.nCount, m_list.GetCount());
        EXPECT_EQ(c.nReports, g_reports.size());
        if (m_list.GetCount() > 0) {
            EXPECT_FALSE(m_list.IsSeparatorItem(m_list.GetCount() - 1));
        }
        // A refused list is only not shown: what is stored stays as it was.
        EXPECT_EQ((INT_PTR)c.pinned.size(), workspace.GetPinnedPaths(TRUE).GetSize());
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
    m_list.OnClickPin(1);
    EXPECT_TRUE(m_list.IsItemPinned(1));
    EXPECT_EQ(2, m_list.GetCount());
    m_list.SetCurSel(-1);
    EXPECT_TRUE(m_list.OnReturn());
    EXPECT_TRUE(g_reports.empty());
    // Folders mode: both files share one folder, listed once.
    m_list.SetFoldersMode(TRUE);
    ASSERT_EQ(1, m_list.GetCount());
    EXPECT_EQ(L"C:\\data", m_list.GetItemDescription(0));
    EXPECT_EQ(L"C:\\data\\", m_list.GetItemPath(0));
}

}  // namespace
