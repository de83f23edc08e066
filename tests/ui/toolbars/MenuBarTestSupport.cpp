/*
 * Builds a frame window whose menu lives in a menu bar control, and records what that frame
 * receives. SetUp installs a frame table whose attach hook is AttachMenuBar, so it must run before
 * MakeFrame creates the bar. MakeFrame then docks the bar, Key feeds it keystrokes, and
 * DestroyFrame takes both down.
 */
#include "MenuBarTestSupport.h"

#include "ZaraToolbarMessages.h"

#include <afxpriv.h>

LRESULT CMenuBarFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Menu commands carry a zero lParam; control notifications carry the control's window handle
    // and are not recorded.
    if (message == WM_COMMAND && lParam == 0)
        m_commands.push_back(LOWORD(wParam));
    if (message == WM_HELPHITTEST && m_lHelpContext != 0)
        return m_lHelpContext;
    if (message == ZARATOOLBAR_RESETMENU)
        m_resets.push_back(wParam);
    return CTestMainFrame::WindowProc(message, wParam, lParam);
}

BOOL MenuBarTest::AttachMenuBar(CZaraMenuBar* pBar)
{
    auto* pFrame = dynamic_cast<CMenuBarFrame*>(pBar->GetParent());
    if (pFrame == nullptr)
        return FALSE;
    // Read the handle before SetMenu(nullptr) below, after which GetMenu would return null.
    // Detaching does not destroy the menu.
    const HMENU hMenu = ::GetMenu(pFrame->GetSafeHwnd());
    pFrame->m_pMenuBar = pBar;
    pBar->OnDefaultMenuLoaded(hMenu);
    pBar->CreateFromMenu(hMenu, TRUE, FALSE);
    pFrame->SetMenu(nullptr);
    pBar->SetDefaultMenuResId(0);
    return TRUE;
}

void MenuBarTest::SetUp()
{
    PopupMenuTest::SetUp();
    m_menuTable = zara::ToolbarFrames();
    m_menuTable.pfnAttachMenuBar = &MenuBarTest::AttachMenuBar;
    zara::SetToolbarFrameTable(&m_menuTable);
}

void MenuBarTest::TearDown()
{
    DestroyFrame();
    PopupMenuTest::TearDown();
}

void MenuBarTest::DestroyFrame()
{
    // Makes a second call, or a teardown without MakeFrame, a no-op.
    if (m_pMenuFrame == nullptr)
        return;
    m_pMenuFrame->DestroyWindow();
    // Pump while both C++ objects still exist; they are deleted only afterwards.
    Pump();
    delete m_pOwnBar;
    delete m_pMenuFrame;
    m_pOwnBar = nullptr;
    m_pMenuFrame = nullptr;
}

void MenuBarTest::MakeFrame()
{
    m_pMenuFrame = new CMenuBarFrame;
    ASSERT_TRUE(m_pMenuFrame->Make(CRect(50, 50, 550, 350), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    m_pMenuFrame->m_bAutoMenuEnable = FALSE;
    ASSERT_TRUE(AddFourDockBars(*m_pMenuFrame, m_pMenuFrame->m_dockBars));
    HMENU hFile = MakeMenu({{ID_MB_NEW, L"&New"}, {ID_MB_OPEN, L"&Open"}, {ID_MB_EXIT, L"E&xit"}});
    HMENU hHelp = MakeMenu({{ID_MB_ABOUT, L"&About"}});
    // Positions: separator 0, Go 1, File 2, Help 3.
    m_hMenu = ::CreateMenu();
    ::AppendMenuW(m_hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(m_hMenu, MF_STRING, ID_MB_GO, L"&Go");
    ::AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), L"&Help");
    ::SetMenu(m_pMenuFrame->GetSafeHwnd(), m_hMenu);

    m_pOwnBar = new CTestMenuBar;
    ASSERT_TRUE(m_pOwnBar->Create(m_pMenuFrame));
    // Holds only if Create reached AttachMenuBar, which sets m_pMenuBar.
    ASSERT_EQ(m_pOwnBar, m_pMenuFrame->m_pMenuBar);
    m_pOwnBar->EnableDocking(CBRS_ALIGN_ANY);
    m_pMenuFrame->m_dockManager.DockControlBar(m_pOwnBar);
    m_pMenuFrame->RecalcLayout();
    Pump();
}

BOOL MenuBarTest::Key(UINT nKey)
{
    MSG msg = {};
    msg.hwnd = Bar().GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    // Repeat count of one. The message bypasses the queue, so the result is the bar's own answer.
    msg.lParam = 1;
    return Bar().PreTranslateMessage(&msg);
}
