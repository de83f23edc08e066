// The customisation sheet over a frame with two toolbars and a menu: the
// categories and commands gathered from the menu, the sheet open in
// customise mode with the frame's other windows disabled, the Commands,
// Toolbars and Options pages, and closing it.

#include "ScopedRestore.h"
#include "AnyMessageBoxHook.h"

#include <gtest/gtest.h>

#include "CButtonsTextList.h"
#include "CCmdUsageCount.h"
#include "CZaraButton.h"
#include "CZaraCustomizePage.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyHelper.h"
#include "CZaraKeyboardManager.h"
#include "CZaraKeyboardPage.h"
#include "CZaraMenuBar.h"
#include "CZaraOptionsPage.h"
#include "CZaraStatic.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarCustomize.h"
#include "ZaraToolbarFrameTable.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraToolbarsPage.h"
#include "CZaraToolsPage.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "MessagePump.h"
#include "RegistryScratchKey.h"
#include "TearOffManager.h"
#include "UiCustomizeTestIds.h"
#include "ZaraCustomizeResource.h"
#include "ZaraDebugOutput.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <afxpriv.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace customize_sheet_test_unit {

namespace {

// "&File": "&Open\tCtrl+O", a "Recent" sub-menu with one command and Open
// again; "&Edit": Copy.
HMENU MakeMenu()
{
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, ID_CB_OPEN, L"&Open\tCtrl+O");
    HMENU hRecent = ::CreatePopupMenu();
    ::AppendMenuW(hRecent, MF_STRING, ID_CB_RECENT1, L"Last document");
    ::AppendMenuW(hFile, MF_POPUP, reinterpret_cast<UINT_PTR>(hRecent), L"&Recent");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, ID_CB_OPEN, L"Open &again");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, ID_CB_COPY, L"&Copy");
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");
    return hMenu;
}

// A frame with a client window, two toolbars and a default menu; it makes
// and deletes user toolbars when the sheet asks.
class CSheetFrame : public CFrameWnd {
public:
    CSheetFrame()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 500, 300), nullptr, 0);
        m_hMenuDefault = MakeMenu();
        m_client.Create(nullptr, L"client", WS_CHILD | WS_VISIBLE, CRect(0, 60, 400, 200), this, 100);
    }
    ~CSheetFrame() override
    {
        for (CZaraToolBar* pBar : m_userBars) {
            pBar->DestroyWindow();
            delete pBar;
        }
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
        if (m_hMenuDefault != nullptr)
            ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = nullptr;
    }
    void PostNcDestroy() override {}
    afx_msg void OnCommandRange(UINT) {}

    CWnd m_client;
    std::vector<CZaraToolBar*> m_userBars;
    std::vector<UINT> m_commands;  // ids of the WM_COMMANDs that reached the frame
    int m_nCustomizeOn = 0;
    int m_nCustomizeOff = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR_CUSTOMIZE) {
            ++(wParam ? m_nCustomizeOn : m_nCustomizeOff);
            return 0;
        }
        if (message == ZARATOOLBAR_CREATE) {
            auto* pBar = new CZaraToolBar;
            pBar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                           0xE810 + static_cast<UINT>(m_userBars.size()));
            pBar->SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
            m_userBars.push_back(pBar);
            return reinterpret_cast<LRESULT>(pBar);
        }
        if (message == ZARATOOLBAR_DELETE)
            return 0;
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSheetFrame, CFrameWnd)
ON_COMMAND_RANGE(1, 3, OnCommandRange)
END_MESSAGE_MAP()

// The Toolbar Name dialog, once it is up, gets a name and OK.
std::wstring s_strNameToType;

void CALLBACK TypeToolbarName(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDialog = ::FindWindowW(nullptr, L"Toolbar Name");
    if (hDialog == nullptr)
        return;
    ::KillTimer(nullptr, idEvent);
    ::SetDlgItemTextW(hDialog, IDC_ZARA_TOOLBAR_NAME, s_strNameToType.c_str());
    ::SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
}

class CustomizeSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraToolBar::m_bCustomizeMode = FALSE;
        for (CZaraToolBar* pBar : {static_cast<CZaraToolBar*>(&m_standard), static_cast<CZaraToolBar*>(&m_format)}) {
            // 0xE801 is the frame's status bar id: the frame would write prompts into it.
        ASSERT_TRUE(pBar->CreateEx(&m_frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                       CRect(1, 1, 1, 1), pBar == &m_standard ? 0xE800 : 0xE802));
        }
        ASSERT_TRUE(m_standard.LoadToolBar(IDR_CB_TOOLBAR));
        m_standard.SetWindowText(L"Standard");
        m_format.InsertButton(new CZaraToolbarButton(ID_CB_COPY, -1, L"Copy"));
        m_format.SetWindowText(L"Format");
    }
    void TearDown() override
    {
        if (g_pCustomizeSheet != nullptr)
            g_pCustomizeSheet->DestroyWindow();
        test_pump::Pump();
        m_standard.DestroyWindow();
        m_format.DestroyWindow();
        CZaraToolBar::m_bCustomizeMode = FALSE;
        CWnd::DeleteTempMap();
    }
    // A sheet made and opened (it deletes itself when it closes).
    CZaraToolbarCustomize* Open(UINT uiFlags = 0, BOOL bUserToolbars = FALSE)
    {
        auto* pSheet = new CZaraToolbarCustomize(&m_frame, TRUE, uiFlags);
        pSheet->GetToolbarsPage()->m_bUserDefinedToolbars = bUserToolbars;
        if (!pSheet->Create()) {
            delete pSheet;
            return nullptr;
        }
        test_pump::Pump();
        return pSheet;
    }
    static std::vector<std::wstring> Rows(CListBox& list)
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < list.GetCount(); i++) {
            CString str;
            list.GetText(i, str);
            rows.push_back(str.GetString());
        }
        return rows;
    }

    CSheetFrame m_frame;
    CZaraToolBar m_standard;
    CZaraToolBar m_format;
};

TEST_F(CustomizeSheetTest, CategoriesComeFromTheMenusWithAllCommandsLast)
{
    std::unique_ptr<CZaraToolbarCustomize> pSheet(new CZaraToolbarCustomize(&m_frame, TRUE));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &m_frame, 200));
    pSheet->FillCategoriesList(list, TRUE);
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"Edit", L"New Menu", L"All Commands"}), Rows(list));
    // Only categories with commands: "New Menu" holds only id 0.
    pSheet->FillCategoriesList(list, FALSE);
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"Edit", L"All Commands"}), Rows(list));

    // File lists Open once, without its ampersand and accelerator, and the
    // sub-menu's command.
    const CObList* pFile = pSheet->GetCategoryButtons(L"File");
    ASSERT_NE(nullptr, pFile);
    std::vector<std::wstring> names;
    for (POSITION pos = pFile->GetHeadPosition(); pos != nullptr;)
        names.push_back(static_cast<CZaraToolbarButton*>(pFile->GetNext(pos))->m_strText.GetString());
    EXPECT_EQ((std::vector<std::wstring>{L"Open", L"Last document"}), names);
    EXPECT_STREQ(L"Copy", pSheet->GetCommandName(ID_CB_COPY));
    EXPECT_EQ(nullptr, pSheet->GetCommandName(999));

    // With the ampersand flag the names keep their "&".
    std::unique_ptr<CZaraToolbarCustomize> pKeeping(
        new CZaraToolbarCustomize(&m_frame, TRUE, CZaraToolbarCustomize::kKeepAmpersands));
    EXPECT_STREQ(L"&Open", pKeeping->GetCommandName(ID_CB_OPEN));
    list.DestroyWindow();
}

// The frame names the buttons of its add-or-remove list as a sheet of its
// own would, ampersands kept; a command the menus lack has no name.
TEST_F(CustomizeSheetTest, TheFrameLearnsCommandNamesFromAHiddenSheet)
{
    auto pfnName = zara::ToolbarFrames().pfnGetCommandName;
    ASSERT_NE(nullptr, pfnName);
    CString strName;
    EXPECT_TRUE(pfnName(&m_frame, ID_CB_OPEN, strName));
    EXPECT_STREQ(L"&Open", strName);
    strName.Empty();
    EXPECT_FALSE(pfnName(&m_frame, 999, strName));
    EXPECT_TRUE(strName.IsEmpty());
    EXPECT_FALSE(pfnName(nullptr, ID_CB_OPEN, strName));
    // A window that is no frame has no sheet to ask.
    EXPECT_FALSE(pfnName(&m_standard, ID_CB_OPEN, strName));
}

// A button class without a run-time creator, and a class that is no page.
class CFixedButton : public CZaraToolbarButton {
    DECLARE_DYNAMIC(CFixedButton)
public:
    explicit CFixedButton(UINT uiID) : CZaraToolbarButton(uiID, -1, L"Fixed") {}
};
IMPLEMENT_DYNAMIC(CFixedButton, CZaraToolbarButton)

class CNotAPage : public CObject {
    DECLARE_DYNCREATE(CNotAPage)
public:
    CNotAPage() { ++s_nLive; }
    ~CNotAPage() override { --s_nLive; }
    static int s_nLive;
};
IMPLEMENT_DYNCREATE(CNotAPage, CObject)
int CNotAPage::s_nLive = 0;

std::vector<std::wstring> s_debugLines;
// The sheet's lines only: the output also hears of hooks left unregistered.
void WINAPI RecordDebugLine(LPCWSTR lpszText)
{
    if (wcsstr(lpszText, L"CZaraToolbarCustomize") != nullptr)
        s_debugLines.push_back(lpszText);
}

// What cannot be made as the sheet needs it is refused with a word to the
// developer: nothing added, nothing left behind.
TEST_F(CustomizeSheetTest, ClassesTheSheetCannotMakeAreRefused)
{
    s_debugLines.clear();
    const zara::DebugOutputProc pfnOld = zara::SetDebugOutput(RecordDebugLine);
    CList<CRuntimeClass*, CRuntimeClass*> pages;
    pages.AddTail(RUNTIME_CLASS(CNotAPage));
    {
        std::unique_ptr<CZaraToolbarCustomize> pSheet(new CZaraToolbarCustomize(&m_frame, TRUE, 0, &pages));
        EXPECT_EQ(0, CNotAPage::s_nLive);
        pSheet->AddButton(L"Fixed", CFixedButton(ID_CB_COPY));
        EXPECT_EQ(nullptr, pSheet->GetCategoryButtons(L"Fixed"));
        // An ordinary button still goes in.
        pSheet->AddButton(L"Plain", CZaraToolbarButton(ID_CB_COPY, -1, L"Copy"));
        ASSERT_NE(nullptr, pSheet->GetCategoryButtons(L"Plain"));
        EXPECT_EQ(1, pSheet->GetCategoryButtons(L"Plain")->GetCount());
    }
    zara::SetDebugOutput(pfnOld);
    EXPECT_EQ(0, CNotAPage::s_nLive);
    ASSERT_EQ(2u, s_debugLines.size());
    EXPECT_NE(std::wstring::npos, s_debugLines[0].find(L"CNotAPage"));
    EXPECT_NE(std::wstring::npos, s_debugLines[1].find(L"CFixedButton"));
}

// A look that keeps the windows it was asked to give a border.
class CBorderLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CBorderLook)
public:
    void OnDrawControlNcBorder(CWnd* pWnd) override { s_bordered.push_back(pWnd->GetSafeHwnd()); }
    static std::vector<HWND> s_bordered;
};
IMPLEMENT_DYNCREATE(CBorderLook, CZaraVisualManager)
std::vector<HWND> CBorderLook::s_bordered;

// The Commands page's list takes the look's border and the library's
// scroll bars where the library's dialogs are drawn by the look.
TEST_F(CustomizeSheetTest, TheCommandListTakesTheLooksBorderAndScrollBars)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CBorderLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    const BOOL bLookOld = g_globalData.m_bLookInLibraryDialogs;
    const DWORD dwMaskOld = InternalScrollBarControlMask;
    CButtonsTextList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                            CRect(0, 0, 120, 80), &m_frame, 300));
    const struct {
        BOOL bLook;
        DWORD dwMask;
        BOOL bBorder;  // WS_BORDER on the list
        bool bBordered;
        BOOL bLibraryBars;
    } kCases[] = {
        {TRUE, 0x8, TRUE, true, TRUE},
        {TRUE, 0x2, TRUE, true, FALSE},
        {FALSE, 0x8, TRUE, false, FALSE},
        {TRUE, 0x8, FALSE, false, TRUE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bLook << " " << c.dwMask << " " << c.bBorder);
        g_globalData.m_bLookInLibraryDialogs = c.bLook;
        InternalScrollBarControlMask = c.dwMask;
        list.ModifyStyle(c.bBorder ? 0 : WS_BORDER, c.bBorder ? WS_BORDER : 0, SWP_FRAMECHANGED);
        CBorderLook::s_bordered.clear();
        list.SendMessage(WM_NCPAINT, 1);
        EXPECT_EQ(c.bBordered ? std::vector<HWND>{list.GetSafeHwnd()} : std::vector<HWND>{}, CBorderLook::s_bordered);
        EXPECT_EQ(c.bLibraryBars, list.IsInternalScrollBarThemed());
    }
    list.DestroyWindow();
    g_globalData.m_bLookInLibraryDialogs = bLookOld;
    InternalScrollBarControlMask = dwMaskOld;
}

// A command list whose drags are only recorded: the row rectangle, the
// command rebuilt from the dragged data, and the dragged-from-commands mark
// the data carried.
class CRecordingDragList : public CButtonsTextList {
public:
    DROPEFFECT RunDragLoop(COleDataSource* pSource, const CRect& rectRow) override
    {
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        std::unique_ptr<CZaraToolbarButton> pButton(CZaraToolbarButton::CreateFromOleData(&data));
        m_drags.push_back({rectRow, pButton != nullptr ? pButton->m_nID : 0u,
                           pButton != nullptr && pButton->m_bDraggedFromCommands});
        data.Release();
        return DROPEFFECT_NONE;
    }
    struct Drag {
        CRect rectRow;
        UINT nID;
        bool bFromCommands;
    };
    std::vector<Drag> m_drags;
};

// A press on the selected row arms a drag; a move with the left button
// down beyond the drag distance, still on that row, drags the row's
// command; a short move, a move without the button, a move off the row or
// one with nothing armed does not.
TEST_F(CustomizeSheetTest, ACommandRowIsDraggedOnlyFromAPressOnTheSelectedRow)
{
    ASSERT_TRUE(AfxOleInit());
    CZaraToolbarButton open(ID_CB_OPEN, -1, L"Open"), copy(ID_CB_COPY, -1, L"Copy");
    CRecordingDragList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                            CRect(0, 0, 300, 200), &m_frame, 301));
    for (CZaraToolbarButton* pButton : {&open, &copy})
        list.SetItemDataPtr(list.AddString(pButton->m_strText), pButton);
    CRect rectRow0, rectRow1;
    list.GetItemRect(0, rectRow0);
    list.GetItemRect(1, rectRow1);
    const int cxDrag = ::GetSystemMetrics(SM_CXDRAG);
    const CPoint ptPress(10, rectRow0.CenterPoint().y);
    const struct {
        const char* name;
        bool bPress;
        CPoint ptMove;
        UINT nFlags;
        bool bDrag;
    } kCases[] = {
        {"far enough on the row", true, ptPress + CPoint(cxDrag, 0), MK_LBUTTON, true},
        {"nothing armed", false, ptPress + CPoint(cxDrag + 5, 0), MK_LBUTTON, false},
        {"too short", true, ptPress + CPoint(cxDrag - 1, 0), MK_LBUTTON, false},
        {"without the button", true, ptPress + CPoint(cxDrag + 5, 0), 0, false},
        {"off the selected row", true, CPoint(10, rectRow1.CenterPoint().y), MK_LBUTTON, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        list.SetCurSel(0);
        list.m_drags.clear();
        // A move far off the list first disarms a press left from the case
        // before, and drags nothing.
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y + 1000));
        if (c.bPress)
            list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
        ::ReleaseCapture();
        list.SendMessage(WM_MOUSEMOVE, c.nFlags, MAKELPARAM(c.ptMove.x, c.ptMove.y));
        if (!c.bDrag) {
            EXPECT_TRUE(list.m_drags.empty());
            continue;
        }
        ASSERT_EQ(1u, list.m_drags.size());
        EXPECT_EQ(rectRow0, list.m_drags[0].rectRow);
        EXPECT_EQ(static_cast<UINT>(ID_CB_OPEN), list.m_drags[0].nID);
        EXPECT_TRUE(list.m_drags[0].bFromCommands);
        EXPECT_FALSE(open.m_bDraggedFromCommands);
        EXPECT_FALSE(list.IsDragArmed());
    }
    list.DestroyWindow();
}

// The platform tells a drag from a click in the focus window's coordinates;
// the row's rectangle must reach it in those, wherever the focus is. Here
// the focus is on the frame, whose client corner lies well above the list's:
// a small move on the row, then the release, is a click.
TEST_F(CustomizeSheetTest, ASmallMoveOnTheRowWhileAnotherWindowHasTheFocusIsNoDrag)
{
    ASSERT_TRUE(AfxOleInit());
    CZaraToolbarButton open(ID_CB_OPEN, -1, L"Open");
    CButtonsTextList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                            CRect(0, 150, 300, 350), &m_frame, 301));
    list.SetItemDataPtr(list.AddString(open.m_strText), &open);
    list.SetCurSel(0);
    CRect rectRow;
    list.GetItemRect(0, rectRow);
    const CPoint ptPress(10, rectRow.CenterPoint().y);
    const CPoint ptMove = ptPress + CPoint(::GetSystemMetrics(SM_CXDRAG), 0);
    ASSERT_TRUE(rectRow.PtInRect(ptMove));
    // Long enough that only the release decides, however busy the machine.
    ScopedValue<UINT> delay(COleDropSource::nDragDelay, 60000u);

    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptPress.x, ptPress.y));
    ::ReleaseCapture();
    m_frame.SetFocus();
    ASSERT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
    // What the start detection will read: the same small move, then the release.
    list.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptMove.x, ptMove.y));
    list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptMove.x, ptMove.y));
    CZaraToolBar::m_DropSource.m_bDragStarted = FALSE;
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptMove.x, ptMove.y));
    EXPECT_FALSE(list.IsDragArmed());
    EXPECT_FALSE(CZaraToolBar::m_DropSource.m_bDragStarted);
    list.DestroyWindow();
}

// Sub-menus listed as menu buttons carry the tear-off bar id tagged in
// their text, under the visible name; without a manager the tag is only
// cut off.
TEST_F(CustomizeSheetTest, ListedSubMenusCarryTheirTearOffIds)
{
    HMENU hMenu = ::CreateMenu();
    HMENU hView = ::CreatePopupMenu();
    HMENU hBars = ::CreatePopupMenu();
    HMENU hZoom = ::CreatePopupMenu();
    ::AppendMenuW(hBars, MF_STRING, ID_CB_COPY, L"&Copy");
    ::AppendMenuW(hZoom, MF_STRING, ID_CB_OPEN, L"&Open");
    ::AppendMenuW(hView, MF_POPUP | MF_MENUBARBREAK, reinterpret_cast<UINT_PTR>(hBars), L"&Bars");
    ::AppendMenuW(hView, MF_POPUP, reinterpret_cast<UINT_PTR>(hZoom), L"&Zoom");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), L"&View");

    // The sub-menu buttons of a category: name and tear-off id.
    auto subMenus = [](const CZaraToolbarCustomize& sheet) {
        std::vector<std::pair<std::wstring, UINT>> rows;
        const CObList* pList = sheet.GetCategoryButtons(L"View");
        for (POSITION pos = pList != nullptr ? pList->GetHeadPosition() : nullptr; pos != nullptr;) {
            auto* pButton = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pList->GetNext(pos));
            if (pButton != nullptr)
                rows.emplace_back(pButton->m_strText.GetString(), pButton->GetTearOffBarID());
        }
        return rows;
    };
    {
        TearOffManager manager(1000, 1002);
        manager.SetupTearOffMenus(hMenu);
        std::unique_ptr<CZaraToolbarCustomize> pSheet(new CZaraToolbarCustomize(&m_frame, TRUE));
        pSheet->AddMenuCommands(CMenu::FromHandle(hMenu), TRUE);
        EXPECT_EQ((std::vector<std::pair<std::wstring, UINT>>{{L"View", 0u}, {L"Bars", 1000u}, {L"Zoom", 0u}}), subMenus(*pSheet));
        // The Bars sub-menu's commands went into View, not into a tagged category.
        EXPECT_STREQ(L"Copy", pSheet->GetCommandName(ID_CB_COPY));
        EXPECT_EQ(nullptr, pSheet->GetCategoryButtons(L"Bars"));
        // The listed button counts as a user of the id while it exists.
        EXPECT_LT(0, manager.GetUseCount(1000));
    }
    ASSERT_EQ(nullptr, g_pTearOffMenuManager);
    std::unique_ptr<CZaraToolbarCustomize> pSheet(new CZaraToolbarCustomize(&m_frame, TRUE));
    pSheet->AddMenuCommands(CMenu::FromHandle(hMenu), TRUE);
    EXPECT_EQ((std::vector<std::pair<std::wstring, UINT>>{{L"View", 0u}, {L"Bars", 0u}, {L"Zoom", 0u}}), subMenus(*pSheet));
    ::DestroyMenu(hMenu);
}

// A category the caller names keeps its ampersands; one made from a
// sub-menu's text loses them.
TEST_F(CustomizeSheetTest, ACategoryTheCallerNamesIsKeptAsItStands)
{
    HMENU hMenu = ::CreateMenu();
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, ID_CB_COPY, L"&Copy");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Tidy");
    std::unique_ptr<CZaraToolbarCustomize> pSheet(new CZaraToolbarCustomize(&m_frame, TRUE));
    pSheet->AddMenuCommands(CMenu::FromHandle(hMenu), FALSE, L"Cut && Paste");
    const CObList* pNamed = pSheet->GetCategoryButtons(L"Cut && Paste");
    ASSERT_NE(nullptr, pNamed);
    EXPECT_EQ(1, pNamed->GetCount());
    EXPECT_EQ(nullptr, pSheet->GetCategoryButtons(L"Cut  Paste"));

    std::unique_ptr<CZaraToolbarCustomize> pFromMenu(new CZaraToolbarCustomize(&m_frame, TRUE));
    pFromMenu->AddMenuCommands(CMenu::FromHandle(hMenu), FALSE);
    EXPECT_NE(nullptr, pFromMenu->GetCategoryButtons(L"Tidy"));
    ::DestroyMenu(hMenu);
}

TEST_F(CustomizeSheetTest, OpenSheetPutsBarsInCustomiseModeAndDisablesTheRestOfTheFrame)
{
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(pSheet, g_pCustomizeSheet);
    EXPECT_TRUE(CZaraToolBar::m_bCustomizeMode);
    EXPECT_EQ(1, m_frame.m_nCustomizeOn);
    EXPECT_FALSE(m_frame.m_client.IsWindowEnabled());
    EXPECT_TRUE(m_standard.IsWindowEnabled());
    CString strClose;
    pSheet->GetDlgItem(IDCANCEL)->GetWindowText(strClose);
    EXPECT_EQ(CString(L"Close"), strClose);

    // Commands by category: File's commands, Open's prompt as description.
    CZaraCustomizePage* pCommands = pSheet->GetCommandsPage();
    ASSERT_NE(nullptr, pCommands->GetSafeHwnd());
    EXPECT_EQ((std::vector<std::wstring>{L"Open", L"Last document"}), Rows(pCommands->GetCommandList()));
    EXPECT_EQ(CString(L"Opens a document"), pCommands->GetDescription());
    // All Commands, sorted; the "New Menu" item describes itself.
    CZaraListBox& categories = pCommands->GetCategoryList();
    categories.SetCurSel(categories.GetCount() - 1);
    pCommands->OnCategorySelChange();
    // Commands met in a sub-menu are named by their menu path there.
    EXPECT_EQ((std::vector<std::wstring>{L"EditCopy", L"FileOpen", L"FileRecentLastDocument", L"New Menu"}),
              Rows(pCommands->GetCommandList()));
    pCommands->GetCommandList().SetCurSel(3);
    pCommands->OnCommandSelChange();
    EXPECT_EQ(CString(L"New Menu"), pCommands->GetDescription());

    // Close: customise mode off, the frame enabled, the sheet gone.
    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    test_pump::Pump();
    EXPECT_EQ(nullptr, g_pCustomizeSheet);
    EXPECT_FALSE(CZaraToolBar::m_bCustomizeMode);
    EXPECT_EQ(1, m_frame.m_nCustomizeOff);
    EXPECT_TRUE(m_frame.m_client.IsWindowEnabled());
}

// A command's description is its prompt from the page's own frame; a
// sheet that belongs to no frame shows none, even though it customises one.
TEST_F(CustomizeSheetTest, ACommandIsDescribedOnlyByThePagesOwnFrame)
{
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    ASSERT_EQ(&m_frame, pSheet->GetFrame());
    const HWND hSheet = pSheet->GetSafeHwnd();
    const LONG_PTR nOwner = ::GetWindowLongPtrW(hSheet, GWLP_HWNDPARENT);
    ASSERT_EQ(reinterpret_cast<LONG_PTR>(m_frame.GetSafeHwnd()), nOwner);
    const ScopedRestore restoreOwner([hSheet, nOwner] { ::SetWindowLongPtrW(hSheet, GWLP_HWNDPARENT, nOwner); });
    CZaraCustomizePage* pCommands = pSheet->GetCommandsPage();
    ASSERT_NE(nullptr, pCommands->GetSafeHwnd());
    const struct {
        const char* pszWhat;
        HWND hOwner;
        const wchar_t* pszDescription;
    } kCases[] = {
        {"owned by the frame", m_frame.GetSafeHwnd(), L"Opens a document"},
        {"owned by no window", nullptr, L""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        ::SetWindowLongPtrW(hSheet, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(c.hOwner));
        pCommands->GetCategoryList().SetCurSel(0);
        pCommands->OnCategorySelChange();
        ASSERT_NE(nullptr, pCommands->GetSelectedButton());
        EXPECT_EQ(UINT(ID_CB_OPEN), pCommands->GetSelectedButton()->m_nID);
        EXPECT_EQ(CString(c.pszDescription), pCommands->GetDescription());
        CString strShown;
        pCommands->GetDlgItemText(IDC_ZARA_DESCRIPTION, strShown);
        EXPECT_EQ(CString(c.pszDescription), strShown);
    }
}

TEST_F(CustomizeSheetTest, ToolbarsPageListsShowsNewRenamesAndResetsAfterAQuestion)
{
    CZaraToolbarCustomize* pSheet = Open(0, TRUE);
    ASSERT_NE(nullptr, pSheet);
    pSheet->SetActivePage(1);
    test_pump::Pump();
    CZaraToolbarsPage* pPage = pSheet->GetToolbarsPage();
    ASSERT_NE(nullptr, pPage->GetSafeHwnd());
    CZaraCheckListBox& list = pPage->GetToolbarList();
    EXPECT_EQ((std::vector<std::wstring>{L"Format", L"Standard"}), Rows(list));
    EXPECT_EQ(&m_format, pPage->GetSelectedToolbar());
    EXPECT_EQ(1, list.GetCheck(0));
    // Format has no resource: no reset.
    EXPECT_FALSE(pPage->m_btnReset.IsWindowEnabled());

    // Unchecking a row hides its bar.
    list.SetCheck(0, 0);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_TOOLBAR_LIST, 40),
                       reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_FALSE(m_format.GetStyle() & WS_VISIBLE);

    // A new toolbar, named in the dialog, made by the frame.
    s_strNameToType = L"Mine";
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 30, TypeToolbarName);
    pPage->OnNewToolbar();
    ::KillTimer(nullptr, idTimer);
    ASSERT_EQ(1u, m_frame.m_userBars.size());
    EXPECT_EQ((std::vector<std::wstring>{L"Format", L"Mine", L"Standard"}), Rows(list));
    EXPECT_EQ(m_frame.m_userBars[0], pPage->GetSelectedToolbar());

    // Renamed: the bar's text and its sorted row follow.
    s_strNameToType = L"Alpha";
    const UINT_PTR idTimer2 = ::SetTimer(nullptr, 0, 30, TypeToolbarName);
    pPage->OnRenameToolbar();
    ::KillTimer(nullptr, idTimer2);
    CString strText;
    m_frame.m_userBars[0]->GetWindowText(strText);
    EXPECT_EQ(CString(L"Alpha"), strText);
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"Format", L"Standard"}), Rows(list));
    EXPECT_EQ(0, list.GetCurSel());

    // Reset of Standard after a question: No keeps the change, Yes resets.
    list.SetCurSel(2);
    pPage->OnToolbarSelChange();
    EXPECT_TRUE(pPage->m_btnReset.IsWindowEnabled());
    m_standard.RemoveButton(0);
    std::vector<std::wstring> questions;
    int nAnswer = IDNO;
    ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        questions.push_back(request.strText.GetString());
        return nAnswer;
    });
    const int nBefore = m_standard.GetCount();
    pPage->OnResetToolbar();
    EXPECT_EQ(nBefore, m_standard.GetCount());
    nAnswer = IDYES;
    pPage->OnResetToolbar();
    EXPECT_EQ(nBefore + 1, m_standard.GetCount());
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the toolbar 'Standard'?", questions[0]);

    // Deleting: the frame keeps the bar (answers 0), so the row stays.
    list.SetCurSel(0);
    pPage->OnToolbarSelChange();
    pPage->OnDeleteToolbar();
    EXPECT_EQ(3, list.GetCount());
}

TEST_F(CustomizeSheetTest, OptionsAreAppliedAtOnceAndSaved)
{
    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraToolBar::m_bShowShortcutKeys = TRUE;
    CZaraToolBar::AddBasicCommand(ID_CB_OPEN);
    g_CmdUsageCount.AddCmd(ID_CB_COPY);  // counted before customise mode
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    test_pump::Pump();
    CZaraOptionsPage* pPage = pSheet->GetOptionsPage();
    ASSERT_NE(nullptr, pPage->GetSafeHwnd());
    // No menu bar: no personalised-menus group; no Look 2000 flag: no box.
    EXPECT_FALSE(pPage->GetDlgItem(IDC_ZARA_RECENTLY_USED_MENUS)->IsWindowVisible());
    EXPECT_FALSE(pPage->GetDlgItem(IDC_ZARA_LOOK2000)->IsWindowEnabled());

    // Tooltips off: the global follows and the shortcut box greys.
    pPage->CheckDlgButton(IDC_ZARA_SHOW_TOOLTIPS, BST_UNCHECKED);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_SHOW_TOOLTIPS, BN_CLICKED),
                       reinterpret_cast<LPARAM>(pPage->GetDlgItem(IDC_ZARA_SHOW_TOOLTIPS)->GetSafeHwnd()));
    EXPECT_FALSE(CZaraToolBar::m_bShowTooltips);
    EXPECT_FALSE(pPage->GetDlgItem(IDC_ZARA_SHOW_SHORTCUTS)->IsWindowEnabled());
    pPage->CheckDlgButton(IDC_ZARA_SHOW_SHORTCUTS, BST_UNCHECKED);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_SHOW_SHORTCUTS, BN_CLICKED),
                       reinterpret_cast<LPARAM>(pPage->GetDlgItem(IDC_ZARA_SHOW_SHORTCUTS)->GetSafeHwnd()));
    EXPECT_FALSE(CZaraToolBar::m_bShowShortcutKeys);

    // Saved with the toolbar parameters and read back.
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    ASSERT_TRUE(CZaraToolBar::SaveParameters(strProfile));
    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraToolBar::m_bShowShortcutKeys = TRUE;
    ASSERT_TRUE(CZaraToolBar::LoadParameters(strProfile));
    EXPECT_FALSE(CZaraToolBar::m_bShowTooltips);
    EXPECT_FALSE(CZaraToolBar::m_bShowShortcutKeys);

    // Reset usage data asks first; No keeps the counts.
    int nAnswer = IDNO;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest&) { return nAnswer; });
    pPage->OnResetUsageData();
    EXPECT_EQ(1u, g_CmdUsageCount.GetCount(ID_CB_COPY));
    nAnswer = IDYES;
    pPage->OnResetUsageData();
    EXPECT_EQ(0u, g_CmdUsageCount.GetCount(ID_CB_COPY));

    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraToolBar::m_bShowShortcutKeys = TRUE;
    CZaraToolBar::m_lstBasicCommands.RemoveAll();
}

// The Options page's boxes, reset button and group heading are the
// library's own controls, which take the dialog look when it is on.
TEST_F(CustomizeSheetTest, OptionsPageControlsAreTheLibrarysOwn)
{
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    pSheet->SetActivePage(pSheet->GetPageCount() - 1);
    test_pump::Pump();
    CZaraOptionsPage* pPage = pSheet->GetOptionsPage();
    ASSERT_NE(nullptr, pPage->GetSafeHwnd());
    struct Case {
        UINT nID;
        CRuntimeClass* pClass;
    } cases[] = {
        {IDC_ZARA_SHOW_TOOLTIPS, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_SHOW_SHORTCUTS, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_LARGE_ICONS, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_LOOK2000, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_RECENTLY_USED_MENUS, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_SHOW_FULL_MENUS_DELAY, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_RESET_USAGE_DATA, RUNTIME_CLASS(CZaraButton)},
        {IDC_ZARA_PERSONALIZED_LABEL, RUNTIME_CLASS(CZaraStatic)},
        {IDC_ZARA_PERSONALIZED_LINE, RUNTIME_CLASS(CZaraStatic)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        CWnd* pItem = pPage->GetDlgItem(c.nID);
        ASSERT_NE(nullptr, pItem);
        CWnd* pControl = CWnd::FromHandlePermanent(pItem->GetSafeHwnd());
        ASSERT_NE(nullptr, pControl) << "not bound to a member";
        EXPECT_TRUE(pControl->IsKindOf(c.pClass));
    }
    // The check states still come from the snapshot.
    EXPECT_EQ(static_cast<UINT>(pPage->m_bShowTooltips ? BST_CHECKED : BST_UNCHECKED),
              pPage->IsDlgButtonChecked(IDC_ZARA_SHOW_TOOLTIPS));
}

// An option saved as a number other than 0 or 1 (written by hand, or by
// another program) reads as on, and the options page shows its box checked.
TEST_F(CustomizeSheetTest, OptionsSavedAsOtherNumbersShowCheckedOnTheOptionsPage)
{
    const ScopedRestore defaults([] {
        CZaraToolBar::m_bShowTooltips = TRUE;
        CZaraToolBar::m_bShowShortcutKeys = TRUE;
        CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
        CZaraMenuBar::m_bShowAllMenusAfterDelay = TRUE;
        CZaraToolBar::SetLargeIcons(FALSE);
    });
    CZaraToolBar::AddBasicCommand(ID_CB_COPY);
    const ScopedRestore basic([] { CZaraToolBar::m_lstBasicCommands.RemoveAll(); });
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    struct Row {
        const wchar_t* pszValue;
        UINT nIDC;
        DWORD dwStored;
    };
    const Row rows[] = {
        {L"Tooltips", IDC_ZARA_SHOW_TOOLTIPS, 5},
        {L"ShortcutKeys", IDC_ZARA_SHOW_SHORTCUTS, 0xFFFFFFFF},
        {L"LargeIcons", IDC_ZARA_LARGE_ICONS, 2},
        {L"RecentlyUsedMenus", IDC_ZARA_RECENTLY_USED_MENUS, 7},
        {L"ShowAllMenusAfterDelay", IDC_ZARA_SHOW_FULL_MENUS_DELAY, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << CStringA(row.pszValue).GetString() << " " << row.dwStored);
        CZaraToolBar::m_bShowTooltips = FALSE;
        CZaraToolBar::m_bShowShortcutKeys = FALSE;
        CZaraMenuBar::m_bRecentlyUsedMenus = FALSE;
        CZaraMenuBar::m_bShowAllMenusAfterDelay = FALSE;
        CZaraToolBar::SetLargeIcons(FALSE);
        ASSERT_TRUE(CZaraToolBar::SaveParameters(strProfile));
        const DWORD dw = row.dwStored;
        key.SetRaw(row.pszValue, REG_DWORD, {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)},
                   L"DIZToolbarParameters");
        ASSERT_TRUE(CZaraToolBar::LoadParameters(strProfile));
        CZaraToolbarCustomize* pSheet = Open();
        ASSERT_NE(nullptr, pSheet);
        pSheet->SetActivePage(pSheet->GetPageCount() - 1);
        test_pump::Pump();
        CZaraOptionsPage* pPage = pSheet->GetOptionsPage();
        ASSERT_NE(nullptr, pPage->GetSafeHwnd());
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), pPage->IsDlgButtonChecked(row.nIDC));
        pSheet->DestroyWindow();
        test_pump::Pump();
    }
}

}  // namespace

namespace {

// Entries as (flags, key, command).
using Entry = std::tuple<int, int, int>;

std::vector<Entry> EntriesOf(const ACCEL* pAccel, int n)
{
    std::vector<Entry> entries;
    for (int i = 0; i < n; i++)
        entries.emplace_back(pAccel[i].fVirt & 0x7F, pAccel[i].key, pAccel[i].cmd);  // without the end mark
    return entries;
}

std::vector<Entry> TableOf(HACCEL hAccel)
{
    const int n = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    std::vector<ACCEL> accels(n > 0 ? n : 0);
    if (n > 0)
        ::CopyAcceleratorTableW(hAccel, accels.data(), n);
    return EntriesOf(accels.data(), static_cast<int>(accels.size()));
}

CString KeyText(BYTE fVirt, WORD key)
{
    ACCEL accel = {fVirt, key, 0};
    CString str;
    CZaraKeyHelper(&accel).Format(str);
    return str;
}

// Presses the keys in order into the capturing edit, then lets them go
// in reverse order; a click first, as a user clicks into the field.
void TypeKeys(CKeyAssign& edit, std::vector<UINT> keys)
{
    MSG msg = {edit.GetSafeHwnd(), WM_LBUTTONDOWN, 0, 0};
    edit.PreTranslateMessage(&msg);
    for (UINT nKey : keys) {
        msg = {edit.GetSafeHwnd(), WM_KEYDOWN, nKey, 1};
        edit.PreTranslateMessage(&msg);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        msg = {edit.GetSafeHwnd(), WM_KEYUP, *it, static_cast<LPARAM>(0xC0000001)};
        edit.PreTranslateMessage(&msg);
    }
}

}  // namespace

class KeyboardPageTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        m_frame.m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CB_ACCEL));
        m_frame.m_nIDResource = IDR_CB_ACCEL;
        m_resourceTable = TableOf(m_frame.m_hAccelTable);
        ASSERT_EQ(2u, m_resourceTable.size());
    }
    void TearDown() override
    {
        CustomizeSheetTest::TearDown();
        if (m_frame.m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
        m_frame.m_hAccelTable = nullptr;
        CZaraKeyboardManager::CleanUp();
    }
    CZaraKeyboardPage* OpenPage()
    {
        CZaraToolbarCustomize* pSheet = Open();
        if (pSheet == nullptr)
            return nullptr;
        CZaraKeyboardPage* pPage = pSheet->GetKeyboardPage();
        pSheet->SetActivePage(pPage);
        test_pump::Pump();
        return pPage->GetSafeHwnd() != nullptr ? pPage : nullptr;
    }
    // Selects the command in the commands list.
    static void SelectCommand(CZaraKeyboardPage* pPage, UINT nID)
    {
        CListBox& list = pPage->m_wndCommandsList;
        for (int i = 0; i < list.GetCount(); i++) {
            if (static_cast<CZaraToolbarButton*>(list.GetItemDataPtr(i))->m_nID == nID) {
                list.SetCurSel(i);
                pPage->OnCommandSelChange();
                return;
            }
        }
        ADD_FAILURE() << "no command " << nID;
    }
    // The rows of the "Set Accelerator for" box, and the chosen one.
    static std::vector<std::wstring> TargetRows(CZaraKeyboardPage* pPage)
    {
        std::vector<std::wstring> rows;
        for (int i = 0; i < pPage->m_wndAccelTargetList.GetCount(); i++) {
            CString str;
            pPage->m_wndAccelTargetList.GetLBText(i, str);
            rows.push_back(str.GetString());
        }
        return rows;
    }
    static CString ChosenTarget(CZaraKeyboardPage* pPage)
    {
        CString str;
        if (pPage->m_wndAccelTargetList.GetCurSel() >= 0)
            pPage->m_wndAccelTargetList.GetLBText(pPage->m_wndAccelTargetList.GetCurSel(), str);
        return str;
    }
    static void SelectAllCommands(CZaraKeyboardPage* pPage)
    {
        pPage->m_wndCategoryCombo.SetCurSel(pPage->m_wndCategoryCombo.GetCount() - 1);
        pPage->OnCategorySelChange();
    }

    CZaraKeyboardManager m_manager;
    std::vector<Entry> m_resourceTable;
};

TEST_F(KeyboardPageTest, TheSheetShowsThePageOnlyWithAManagerAndAFrameTable)
{
    CZaraToolbarCustomize* pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(4, pSheet->GetPageCount());
    EXPECT_EQ(pSheet->GetKeyboardPage(), pSheet->GetPage(2));
    pSheet->DestroyWindow();
    test_pump::Pump();
    const HACCEL hAccel = m_frame.m_hAccelTable;
    m_frame.m_hAccelTable = nullptr;
    pSheet = Open();
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(3, pSheet->GetPageCount());
    m_frame.m_hAccelTable = hAccel;
}

TEST_F(KeyboardPageTest, CtrlShiftKAssignedChangesTheTableAndTheShownShortcutAndResetRestoresIt)
{
    CZaraKeyboardPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(CString(L"Default"), ChosenTarget(pPage));
    SelectAllCommands(pPage);
    SelectCommand(pPage, ID_CB_RECENT1);
    EXPECT_EQ(0, pPage->m_wndCurrentKeysList.GetCount());
    CString strShown;
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(ID_CB_RECENT1, strShown, &m_frame));

    TypeKeys(pPage->m_wndNewKey, {VK_CONTROL, VK_SHIFT, 'K'});
    CString strTyped;
    pPage->m_wndNewKey.GetWindowText(strTyped);
    EXPECT_EQ(KeyText(FVIRTKEY | FCONTROL | FSHIFT, 'K'), strTyped);
    EXPECT_EQ(CString(L"[Unassigned]"), pPage->m_strAssignedTo);
    EXPECT_TRUE(pPage->m_wndAssignedToTitle.IsWindowVisible());
    ASSERT_TRUE(pPage->m_btnAssign.IsWindowEnabled());
    pPage->OnAssign();

    std::vector<Entry> expected = m_resourceTable;
    expected.emplace_back(FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_CB_RECENT1);
    EXPECT_EQ(expected, TableOf(m_frame.m_hAccelTable));
    ASSERT_TRUE(CZaraKeyboardManager::GetKeysText(ID_CB_RECENT1, strShown, &m_frame));
    EXPECT_EQ(KeyText(FVIRTKEY | FCONTROL | FSHIFT, 'K'), strShown);
    ASSERT_EQ(1, pPage->m_wndCurrentKeysList.GetCount());
    CString strRow;
    pPage->m_wndCurrentKeysList.GetText(0, strRow);
    EXPECT_EQ(strShown, strRow);

    // Reset All after a question: No keeps, Yes brings the resource back.
    int nAnswer = IDNO;
    std::vector<std::wstring> questions;
    ScopedAnyMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        questions.push_back(request.strText.GetString());
        return nAnswer;
    });
    pPage->OnResetAll();
    EXPECT_EQ(expected, TableOf(m_frame.m_hAccelTable));
    nAnswer = IDYES;
    pPage->OnResetAll();
    EXPECT_EQ(m_resourceTable, TableOf(m_frame.m_hAccelTable));
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(ID_CB_RECENT1, strShown, &m_frame));
    EXPECT_EQ(m_resourceTable.size(), static_cast<size_t>(pPage->GetAccelSize()));
    ASSERT_EQ(2u, questions.size());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the keyboard assignments?", questions[0]);
}

TEST_F(KeyboardPageTest, AKeyOfAnotherCommandMovesAndAKeyIsRemoved)
{
    CZaraKeyboardPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    SelectAllCommands(pPage);

    // Ctrl+O is Open's own key: shown, but not to be assigned again.
    SelectCommand(pPage, ID_CB_OPEN);
    TypeKeys(pPage->m_wndNewKey, {VK_CONTROL, 'O'});
    EXPECT_FALSE(pPage->m_btnAssign.IsWindowEnabled());

    // Given to Copy, it leaves Open.
    SelectCommand(pPage, ID_CB_COPY);
    TypeKeys(pPage->m_wndNewKey, {VK_CONTROL, 'O'});
    CZaraToolbarCustomize* pSheet = g_pCustomizeSheet;
    ASSERT_NE(nullptr, pSheet);
    EXPECT_EQ(CString(pSheet->GetCommandName(ID_CB_OPEN)), pPage->m_strAssignedTo);
    ASSERT_TRUE(pPage->m_btnAssign.IsWindowEnabled());
    pPage->OnAssign();
    EXPECT_EQ((std::vector<Entry>{{FVIRTKEY | FCONTROL, 'O', ID_CB_COPY}, {FVIRTKEY | FCONTROL, 'C', ID_CB_COPY}}),
              TableOf(m_frame.m_hAccelTable));
    EXPECT_EQ(2, pPage->m_wndCurrentKeysList.GetCount());

    // Ctrl+C removed from Copy.
    CListBox& keys = pPage->m_wndCurrentKeysList;
    for (int i = 0; i < keys.GetCount(); i++) {
        CString str;
        keys.GetText(i, str);
        if (str == KeyText(FVIRTKEY | FCONTROL, 'C'))
            keys.SetCurSel(i);
    }
    pPage->OnCurrentKeySelChange();
    ASSERT_TRUE(pPage->m_btnRemove.IsWindowEnabled());
    pPage->OnRemove();
    EXPECT_EQ((std::vector<Entry>{{FVIRTKEY | FCONTROL, 'O', ID_CB_COPY}}), TableOf(m_frame.m_hAccelTable));
    ASSERT_EQ(1, keys.GetCount());
    EXPECT_FALSE(pPage->m_btnRemove.IsWindowEnabled());
}

// A key row stays selected while a new key is assigned (the table grows
// into a new array); Remove then takes the selected key, not another.
TEST_F(KeyboardPageTest, TheSelectedKeyIsRemovedAfterTheTableGrew)
{
    CZaraKeyboardPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    SelectAllCommands(pPage);
    SelectCommand(pPage, ID_CB_COPY);
    CListBox& keys = pPage->m_wndCurrentKeysList;
    ASSERT_EQ(1, keys.GetCount());
    keys.SetCurSel(0);
    pPage->OnCurrentKeySelChange();

    TypeKeys(pPage->m_wndNewKey, {VK_CONTROL, VK_SHIFT, 'K'});
    ASSERT_TRUE(pPage->m_btnAssign.IsWindowEnabled());
    pPage->OnAssign();
    ASSERT_EQ(3, pPage->GetAccelSize());
    ASSERT_EQ(2, keys.GetCount());
    ASSERT_GE(keys.GetCurSel(), 0);
    CString strSelected;
    keys.GetText(keys.GetCurSel(), strSelected);
    ASSERT_EQ(std::wstring(KeyText(FVIRTKEY | FCONTROL, 'C').GetString()), strSelected.GetString());
    ASSERT_TRUE(pPage->m_btnRemove.IsWindowEnabled());

    pPage->OnRemove();
    const std::vector<Entry> expected = {{FVIRTKEY | FCONTROL, 'O', ID_CB_OPEN},
                                         {FVIRTKEY | FCONTROL | FSHIFT, 'K', ID_CB_COPY}};
    EXPECT_EQ(expected, TableOf(m_frame.m_hAccelTable));
    EXPECT_EQ(expected, EntriesOf(pPage->GetAccel(), pPage->GetAccelSize()));
    ASSERT_EQ(1, keys.GetCount());
    CString strLeft;
    keys.GetText(0, strLeft);
    EXPECT_EQ(std::wstring(KeyText(FVIRTKEY | FCONTROL | FSHIFT, 'K').GetString()), strLeft.GetString());
}

// The frame's accelerators given Ctrl+key, as the message loop gives them:
// TRUE when the key became a command.
BOOL TranslateCtrlKey(CSheetFrame& frame, UINT nKey)
{
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    const BYTE ctrlBefore = state[VK_CONTROL];
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    MSG msg = {frame.GetSafeHwnd(), WM_KEYDOWN, nKey, 1};
    const BOOL bTranslated = frame.PreTranslateMessage(&msg);
    state[VK_CONTROL] = ctrlBefore;
    ::SetKeyboardState(state);
    return bTranslated;
}

// Selects the first current-keys row and removes its key.
void RemoveFirstKey(CZaraKeyboardPage* pPage)
{
    ASSERT_LT(0, pPage->m_wndCurrentKeysList.GetCount());
    pPage->m_wndCurrentKeysList.SetCurSel(0);
    pPage->OnCurrentKeySelChange();
    ASSERT_TRUE(pPage->m_btnRemove.IsWindowEnabled());
    pPage->OnRemove();
}

TEST_F(KeyboardPageTest, TheLastKeyRemovedStopsAtOnceAndTheEmptyTableIsKeptAndStored)
{
    CZaraKeyboardPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    SelectAllCommands(pPage);
    SelectCommand(pPage, ID_CB_OPEN);
    RemoveFirstKey(pPage);
    SelectCommand(pPage, ID_CB_COPY);
    m_frame.m_commands.clear();
    ASSERT_TRUE(TranslateCtrlKey(m_frame, 'C'));
    EXPECT_EQ(std::vector<UINT>{ID_CB_COPY}, m_frame.m_commands);

    // Ctrl+C was the last key of the frame's table.
    RemoveFirstKey(pPage);
    m_frame.m_commands.clear();
    EXPECT_FALSE(TranslateCtrlKey(m_frame, 'C'));
    EXPECT_FALSE(TranslateCtrlKey(m_frame, 'O'));
    EXPECT_TRUE(m_frame.m_commands.empty());
    ASSERT_NE(nullptr, m_frame.m_hAccelTable);
    EXPECT_EQ(0, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, nullptr, 0));
    CString strShown;
    EXPECT_FALSE(CZaraKeyboardManager::GetKeysText(ID_CB_COPY, strShown, &m_frame));
    EXPECT_EQ(0, pPage->GetAccelSize());
    EXPECT_EQ(0, pPage->m_wndCurrentKeysList.GetCount());
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();

    // Saved and read back over the resource table, the frame still has no keys.
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    ASSERT_TRUE(m_manager.SaveState(strProfile, &m_frame));
    ::DestroyAcceleratorTable(m_frame.m_hAccelTable);
    m_frame.m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_CB_ACCEL));
    ASSERT_TRUE(m_manager.LoadState(strProfile, &m_frame));
    ASSERT_NE(nullptr, m_frame.m_hAccelTable);
    EXPECT_EQ(0, CZaraKeyboardManager::CopyTableKeys(m_frame.m_hAccelTable, nullptr, 0));
    EXPECT_FALSE(TranslateCtrlKey(m_frame, 'C'));
    EXPECT_TRUE(m_frame.m_commands.empty());

    // The page is still offered for the frame and gives it a key again.
    pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(CString(L"Default"), ChosenTarget(pPage));
    SelectAllCommands(pPage);
    SelectCommand(pPage, ID_CB_COPY);
    EXPECT_EQ(0, pPage->m_wndCurrentKeysList.GetCount());
    TypeKeys(pPage->m_wndNewKey, {VK_CONTROL, 'C'});
    EXPECT_EQ(CString(L"[Unassigned]"), pPage->m_strAssignedTo);
    ASSERT_TRUE(pPage->m_btnAssign.IsWindowEnabled());
    pPage->OnAssign();
    EXPECT_EQ((std::vector<Entry>{{FVIRTKEY | FCONTROL, 'C', ID_CB_COPY}}), TableOf(m_frame.m_hAccelTable));
    EXPECT_TRUE(TranslateCtrlKey(m_frame, 'C'));
}

TEST_F(KeyboardPageTest, TemplateTablesAreListedOnceAndOneEmptiedStaysListed)
{
    CWinApp app(L"UiCustomizeKeyboardPage");
    auto* pDrawing = new CMultiDocTemplate(IDR_MP_DRAWING, nullptr, nullptr, nullptr);
    auto* pSheetDoc = new CMultiDocTemplate(IDR_MP_SHEET, nullptr, nullptr, nullptr);
    auto* pDrawingAgain = new CMultiDocTemplate(IDR_MP_DRAWING, nullptr, nullptr, nullptr);
    for (CMultiDocTemplate* pTemplate : {pDrawing, pSheetDoc, pDrawingAgain})
        app.AddDocTemplate(pTemplate);
    // The drawings have keys, the sheets none.
    ACCEL drawingKeys[] = {{FVIRTKEY | FCONTROL, 'D', ID_CB_COPY}};
    pDrawing->m_hAccelTable = ::CreateAcceleratorTableW(drawingKeys, 1);
    pDrawingAgain->m_hAccelTable = ::CreateAcceleratorTableW(drawingKeys, 1);
    ASSERT_EQ(nullptr, pSheetDoc->m_hAccelTable);

    CZaraKeyboardPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ((std::vector<std::wstring>{L"Drawing", L"Default"}), TargetRows(pPage));
    EXPECT_EQ(CString(L"Default"), ChosenTarget(pPage));

    pPage->m_wndAccelTargetList.SetCurSel(0);
    pPage->OnAccelTargetChange();
    SelectAllCommands(pPage);
    SelectCommand(pPage, ID_CB_COPY);
    ASSERT_EQ(1, pPage->m_wndCurrentKeysList.GetCount());
    RemoveFirstKey(pPage);
    ASSERT_NE(nullptr, pDrawing->m_hAccelTable);
    EXPECT_EQ(0, CZaraKeyboardManager::CopyTableKeys(pDrawing->m_hAccelTable, nullptr, 0));
    EXPECT_EQ((std::vector<Entry>{{FVIRTKEY | FCONTROL, 'D', ID_CB_COPY}}), TableOf(pDrawingAgain->m_hAccelTable));
    EXPECT_EQ(m_resourceTable, TableOf(m_frame.m_hAccelTable));
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();

    pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ((std::vector<std::wstring>{L"Drawing", L"Default"}), TargetRows(pPage));
    g_pCustomizeSheet->DestroyWindow();
    test_pump::Pump();
}

TEST(KeyAssign, ModifiersThenAKeyMakeOneCombinationAndTabOrEscapeAloneClear)
{
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
    CKeyAssign edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 150, 20), &host, 5));
    auto text = [&] {
        CString str;
        edit.GetWindowText(str);
        return str;
    };
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        bool bDefined;
        CString strExpected;
    } cases[] = {
        {"Ctrl, Shift, F5", {VK_CONTROL, VK_SHIFT, VK_F5}, true, KeyText(FVIRTKEY | FCONTROL | FSHIFT, VK_F5)},
        {"Alt and a letter", {VK_MENU, 'X'}, true, KeyText(FVIRTKEY | FALT, 'X')},
        {"Tab alone", {VK_TAB}, false, L""},
        {"Escape alone", {VK_ESCAPE}, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeKeys(edit, c.keys);
        EXPECT_EQ(c.bDefined, edit.IsKeyDefined() != FALSE);
        EXPECT_EQ(c.strExpected, text());
    }
    // After a complete combination the next press starts anew.
    TypeKeys(edit, {VK_CONTROL, 'A'});
    MSG msg = {edit.GetSafeHwnd(), WM_KEYDOWN, 'B', 1};
    edit.PreTranslateMessage(&msg);
    EXPECT_EQ(KeyText(FVIRTKEY, 'B'), text());
    // The key that brought the focus in by keyboard is not taken.
    host.SetFocus();
    edit.ResetKey();
    edit.SetFocus();
    msg = {edit.GetSafeHwnd(), WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001)};
    edit.PreTranslateMessage(&msg);
    EXPECT_FALSE(edit.IsKeyDefined());
    EXPECT_EQ(CString(L""), text());
    host.DestroyWindow();
}

class ToolsPageTest : public CustomizeSheetTest {
protected:
    void SetUp() override
    {
        CustomizeSheetTest::SetUp();
        CZaraUserTool* pTool = m_manager.CreateNewTool();
        pTool->m_strName = L"Editor";
        pTool->SetCommand(L"notepad");
        pTool->m_strArgs = L"-x";
    }
    CZaraToolsPage* OpenPage()
    {
        CZaraToolbarCustomize* pSheet = Open();
        if (pSheet == nullptr || pSheet->GetToolsPage() == nullptr)
            return nullptr;
        pSheet->SetActivePage(pSheet->GetToolsPage());
        test_pump::Pump();
        return pSheet->GetToolsPage()->GetSafeHwnd() != nullptr ? pSheet->GetToolsPage() : nullptr;
    }
    static CString Text(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return str;
    }
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        const CObList& tools = m_manager.GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;)
            names.push_back(static_cast<CZaraUserTool*>(tools.GetNext(pos))->m_strName.GetString());
        return names;
    }

    CZaraUserToolsManager m_manager{33000, 33001, 33002};
};

TEST_F(ToolsPageTest, ToolsAreAddedEditedRenamedMovedAndRemovedThroughThePage)
{
    CZaraToolsPage* pPage = OpenPage();
    ASSERT_NE(nullptr, pPage);
    CToolsList& list = pPage->m_wndToolsList;
    // One row selected alone (or none for -1), as a click does.
    auto select = [&](int iRow) {
        ListView_SetItemState(list.GetListHwnd(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (iRow >= 0)
            list.SelectItem(iRow);
        list.OnSelectionChanged();
    };
    // A new row whose name the user confirmed.
    auto addRow = [&](const wchar_t* pszName) {
        const int iRow = list.AddItem(pszName);
        select(iRow);
        list.OnAfterAddItem(iRow);
    };
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(CString(L"Editor"), list.GetItemText(0));
    // No menu resources: no menu buttons.
    EXPECT_FALSE(pPage->m_btnArgumentsMenu.IsWindowVisible());
    EXPECT_FALSE(pPage->m_btnInitialDirMenu.IsWindowVisible());

    // Nothing selected: the details are empty and disabled.
    select(-1);
    EXPECT_FALSE(pPage->m_wndCommandEdit.IsWindowEnabled());
    EXPECT_FALSE(pPage->m_btnBrowse.IsWindowEnabled());
    EXPECT_EQ(CString(L""), Text(pPage->m_wndCommandEdit));

    select(0);
    EXPECT_EQ(m_manager.FindTool(33001), pPage->GetSelectedTool());
    EXPECT_TRUE(pPage->m_wndCommandEdit.IsWindowEnabled());
    EXPECT_EQ(CString(L"notepad"), Text(pPage->m_wndCommandEdit));
    EXPECT_EQ(CString(L"-x"), Text(pPage->m_wndArgumentsEdit));
    pPage->m_wndArgumentsEdit.SetWindowText(L"-y \"a b\"");
    pPage->m_wndInitialDirEdit.SetWindowText(L"C:\\work");
    EXPECT_EQ(CString(L"-y \"a b\""), m_manager.FindTool(33001)->m_strArgs);
    EXPECT_EQ(CString(L"C:\\work"), m_manager.FindTool(33001)->m_strInitDir);
    EXPECT_EQ(CString(L"notepad"), m_manager.FindTool(33001)->GetCommand());

    // A new row named: a new tool, shown empty; the first keeps its texts.
    addRow(L"Viewer");
    EXPECT_EQ((std::vector<std::wstring>{L"Editor", L"Viewer"}), Names());
    EXPECT_EQ(m_manager.FindTool(33002), pPage->GetSelectedTool());
    EXPECT_EQ(CString(L""), Text(pPage->m_wndArgumentsEdit));
    EXPECT_EQ(CString(L"-y \"a b\""), m_manager.FindTool(33001)->m_strArgs);

    // The range holds two: a third row says so and goes away.
    std::vector<std::wstring> messages;
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& request) {
        messages.push_back(request.strText.GetString());
        return IDOK;
    });
    addRow(L"Third");
    EXPECT_EQ(std::vector<std::wstring>{L"You may define up to 2 tools."}, messages);
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(2u, Names().size());

    // Renamed, moved up, removed.
    select(1);
    list.SetItemText(1, L"Browser");
    list.OnAfterRenameItem(1);
    EXPECT_EQ((std::vector<std::wstring>{L"Editor", L"Browser"}), Names());
    list.OnClickButton(2);  // move up
    EXPECT_EQ((std::vector<std::wstring>{L"Browser", L"Editor"}), Names());
    EXPECT_EQ(CString(L"Browser"), list.GetItemText(0));
    select(0);
    list.OnClickButton(1);  // delete
    EXPECT_EQ((std::vector<std::wstring>{L"Editor"}), Names());
    EXPECT_EQ(1, list.GetCount());
}

}  // namespace customize_sheet_test_unit
