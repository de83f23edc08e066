/*
 * Supplies the shared fixture, test frame and menu builders for tests that open popup menus from a
 * toolbar. SetUp swaps the popup code's global settings and hooks for predictable ones and
 * registers a callback table that logs each show and close in s_calls; TearDown puts the globals
 * back. In between, a test builds a frame with a three-button menu bar, then drives the popups
 * with key messages sent straight to their windows. The frame records what it was asked to paint,
 * so a test can check it afterwards.
 */
#include "PopupMenuTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "MessagePump.h"

// The hooks are lambdas that capture nothing, so whatever they read or record has to be static.
std::vector<std::string> PopupMenuTest::s_calls;
BOOL PopupMenuTest::s_bRefuse = FALSE;
CRect PopupMenuTest::s_rectWork(0, 0, 1000, 700);
CRect PopupMenuTest::s_rectSideStrip;
CPoint PopupMenuTest::s_ptCursor;

// SetUp doesn't install this; a test that needs a fixed cursor assigns it to s_pfnGetCursorPos,
// and TearDown restores the saved pointer.
BOOL PopupMenuTest::TestCursorPos(LPPOINT pPoint)
{
    *pPoint = s_ptCursor;
    return TRUE;
}

// Command IDs run up from 1000, so n = 3 gives 1000, 1001 and 1002. The caller owns the returned
// menu.
HMENU CommandMenu(int n)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < n; ++i) {
        CString strText;
        strText.Format(L"Command %d", i);
        ::AppendMenuW(hMenu, MF_STRING, 1000 + i, strText);
    }
    return hMenu;
}

void Close(CZaraPopupMenu* pPopup)
{
    // The window may already be gone, but the object pPopup points to must still exist, since its
    // handle is read here.
    if (pPopup != nullptr && ::IsWindow(pPopup->GetSafeHwnd()))
        pPopup->DestroyWindow();
}

BEGIN_MESSAGE_MAP(PopupTestFrame, TestFrame)
ON_COMMAND(ID_PM_PASTE_TEXT, OnPasteText)
END_MESSAGE_MAP()

bool PopupTestFrame::Painted(CPoint pt) const
{
    // The recorded rectangles are in screen coordinates, so pt must be too. PtInRect leaves out
    // the right and bottom edges.
    for (const CRect& rect : m_painted)
        if (rect.PtInRect(pt))
            return true;
    return false;
}

LRESULT PopupTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the base class handles the message, because painting validates the update
    // region and GetUpdateRect would then find nothing.
    if (message == WM_PAINT) {
        CRect rect;
        if (GetUpdateRect(rect)) {
            ClientToScreen(rect);
            m_painted.push_back(rect);
        }
        if (m_pWatchedBar != nullptr)
            m_suspendedAtPaint.push_back(m_pWatchedBar->IsLayoutSuspended());
    }
    if (message == WM_INITMENUPOPUP && m_hwndCloseOnInitMenu != nullptr) {
        // Cleared before the destroy so that this fires once, even if destroying the window sends
        // further messages here.
        const HWND hwnd = m_hwndCloseOnInitMenu;
        m_hwndCloseOnInitMenu = nullptr;
        ::DestroyWindow(hwnd);
        return 0;
    }
    return TestFrame::WindowProc(message, wParam, lParam);
}

// An ID of 0 makes a separator and (UINT)-1 a submenu entry that uses hSub; anything else is a
// plain command. The returned menu owns hSub once it is attached, so use at most one submenu entry
// per call.
HMENU MakeMenu(std::initializer_list<std::pair<UINT, LPCWSTR>> items, HMENU hSub)
{
    HMENU hMenu = ::CreatePopupMenu();
    for (const auto& item : items) {
        if (item.first == 0)
            ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
        else if (item.first == (UINT)-1)
            ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hSub, item.second);
        else
            ::AppendMenuW(hMenu, MF_STRING, item.first, item.second);
    }
    return hMenu;
}

void PopupMenuTest::SetUp()
{
    ToolbarTest::SetUp();
    s_calls.clear();
    s_bRefuse = FALSE;
    m_nSavedAnimation = CZaraPopupMenu::m_AnimationType;
    m_bSavedShadows = CZaraMenuBar::m_bMenuShadows;
    m_bSavedSound = CZaraPopupMenu::m_bMenuSound;
    m_bSavedVista = g_globalData.m_bIsVistaOrLater;
    m_pfnSavedCursorPos = CZaraPopupMenu::s_pfnGetCursorPos;
    CZaraPopupMenu::m_AnimationType = 0;
    CZaraMenuBar::m_bMenuShadows = FALSE;
    CZaraPopupMenu::m_bMenuSound = FALSE;
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    CZaraPopupMenu::s_pfnWorkArea = [](CPoint) { return s_rectWork; };

    // The call is logged before the refusal check, so a refused popup still appears in s_calls but
    // doesn't become the active one.
    m_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
        s_calls.push_back(pMenu != nullptr ? "show" : "show none");
        if (s_bRefuse)
            return FALSE;
        CZaraPopupMenu::m_pActivePopupMenu = pMenu;
        return TRUE;
    };
    m_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
        s_calls.push_back(pMenu->IsEscClose() ? "close esc" : "close");
        // Closing a popup that is no longer the active one must leave the newer active popup in
        // place.
        if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
            CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    };
    zara::SetToolbarFrameTable(&m_table);
}

void PopupMenuTest::TearDown()
{
    // Windows go first, while the callback table is still registered, and pending messages are
    // pumped before the frame object is deleted.
    if (m_pFrame != nullptr) {
        m_pFrame->DestroyWindow();
        Pump();
        delete m_pFrame;
    }
    Pump();
    zara::SetToolbarFrameTable(nullptr);
    CZaraPopupMenu::s_pfnWorkArea = &CZaraPopupMenu::DefaultWorkArea;
    CZaraPopupMenu::s_pfnClock = &CZaraPopupMenu::DefaultClock;
    CZaraPopupMenu::s_pfnGetCursorPos = m_pfnSavedCursorPos;
    CZaraPopupMenu::m_AnimationType = m_nSavedAnimation;
    CZaraMenuBar::m_bMenuShadows = m_bSavedShadows;
    CZaraPopupMenu::m_bMenuSound = m_bSavedSound;
    CZaraPopupMenu::m_pActivePopupMenu = nullptr;
    g_globalData.m_bIsVistaOrLater = m_bSavedVista;
    ToolbarTest::TearDown();
}

void PopupMenuTest::HookSideStrip()
{
    m_table.pfnOnDrawMenuSideStrip = [](CWnd*, CDC*, CZaraPopupMenu*, CRect rectStrip) {
        s_rectSideStrip = rectStrip;
    };
    zara::SetToolbarFrameTable(&m_table);
}

void PopupMenuTest::MakeMenuButtons()
{
    // Made again (the helpers that open a menu make the buttons first): the
    // frame made before goes, its bar and popups with it, so that no test
    // leaves a shown bar among all the toolbars.
    if (m_pFrame != nullptr) {
        m_pFrame->DestroyWindow();
        Pump();
        delete m_pFrame;
        m_pFrame = nullptr;
        m_pBar = nullptr;
    }
    m_pFrame = new PopupTestFrame;
    m_pFrame->SetWindowPos(nullptr, 100, 100, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pFrame->m_bAutoMenuEnable = FALSE;  // the menus' commands stay enabled without handlers
    m_pBar = new CZaraToolBar;
    ASSERT_TRUE(m_pBar->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    HMENU hFile = MakeMenu({{ID_PM_NEW, L"&New"}, {ID_PM_OPEN, L"&Open"}});
    HMENU hPaste = MakeMenu({{ID_PM_PASTE_TEXT, L"&Text"}, {ID_PM_PASTE_LINK, L"&Link"}});
    // hPaste has to exist before the Edit menu that contains it.
    HMENU hEdit = MakeMenu({{ID_PM_UNDO, L"&Undo"}, {(UINT)-1, L"&Paste Special"}}, hPaste);
    HMENU hView = MakeMenu({{ID_PM_ZOOM, L"&Zoom"}});
    const std::pair<HMENU, LPCWSTR> menus[] = {{hFile, L"&File"}, {hEdit, L"&Edit"}, {hView, L"&View"}};
    // Insertion order fixes the indices used elsewhere: 0 is File, 1 Edit, 2 View. Destroying the
    // Edit menu also destroys hPaste, so that needs no call of its own.
    for (const auto& menu : menus) {
        m_pBar->InsertButton(new CZaraToolbarMenuButton(0, menu.first, -1, menu.second));
        ::DestroyMenu(menu.first);
    }
    m_pBar->SetWindowPos(nullptr, 0, 0, 500, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->AdjustLayout();
    m_pBar->RecalcButtonLocations();
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(Button(i)->m_rect.IsRectEmpty()) << i;
}

CZaraToolbarMenuButton* PopupMenuTest::SelectPasteSpecial()
{
    MakeMenuButtons();
    if (!Button(1)->OpenPopupMenu(m_pBar))
        return nullptr;
    // Home selects Undo and Down moves to Paste Special; the text check below returns null if the
    // selection ended up elsewhere.
    Key(Popup(1), VK_HOME);
    Key(Popup(1), VK_DOWN);
    CZaraToolbarMenuButton* pItem = Popup(1)->GetSelItem();
    return pItem != nullptr && pItem->m_strText == L"&Paste Special" ? pItem : nullptr;
}

// On failure to select the item, *ppPaste is left untouched.
CZaraPopupMenu* PopupMenuTest::OpenPasteSubMenu(CZaraToolbarMenuButton** ppPaste)
{
    CZaraToolbarMenuButton* pPaste = SelectPasteSpecial();
    if (pPaste == nullptr)
        return nullptr;
    Key(Popup(1), VK_RIGHT);
    if (ppPaste != nullptr)
        *ppPaste = pPaste;
    return pPaste->GetPopupMenu();
}

CZaraToolbarMenuButton* PopupMenuTest::Button(int i) const
{
    return DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, m_pBar->GetButton(i));
}

void PopupMenuTest::Key(CZaraPopupMenu* pPopup, UINT nChar)
{
    ASSERT_NE(pPopup, nullptr);
    // SendMessage returns only after the popup has handled the key, so callers can read the new
    // selection at once.
    pPopup->SendMessage(WM_KEYDOWN, nChar, 1);
}

void PopupMenuTest::Pump()
{
    test_pump::Pump();
}
