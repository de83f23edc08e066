// A frame like the wizard's main window in a real window under Xvfb: its
// menu (File, View, Help) taken over by the menu bar, docked above a
// nine-entry toolbar. The frame does what the library's frames do for the
// bars: it attaches the menu bar, records the open popup and routes Alt,
// F10, Alt+letter and the keys of an open menu.
//
// "--check save": the menu bar spans the client area above the toolbar;
// real Alt+F opens File under its button and "x" chooses E&xit (57665);
// a click on Next sends 32773. Then "Stop" leaves the File menu and the
// toolbar, and the workspace saves the state under a fixed test key.
// "--check load": a second run finds both customisations again, without a
// menu reset, and removes the key. Each ends with 0 when all agree.

#include <afxwin.h>

#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraWorkspace.h"
#include "DockBarFrameSupport.h"
#include "GuiPixelCheck.h"
#include "GuiSampleInput.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include "MenuBarSampleIds.h"

#include <afxext.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const UINT_PTR kStepTimer = 1;
const LPCWSTR kAppKey = L"ArdmoorTests\\MenuBarGui";
const UINT kToolbarIds[] = {ID_WIZARD_BACK, ID_WIZARD_NEXT, ID_STOP_MERGE, 0, ID_APP_ABOUT,
                            ID_HELP_MANUAL, ID_HOME_PAGE,   0,             ID_APP_EXIT};
const LPCWSTR kToolbarTexts[] = {L"Back", L"Next", L"Stop", L"", L"About", L"Help", L"Home", L"", L"Exit"};

// The frame implementation's pretend pointer: the toolbars' services never read it.
CZaraFrameImpl* const kFrameImpl = reinterpret_cast<CZaraFrameImpl*>(static_cast<INT_PTR>(0x1000));

void Keys(std::initializer_list<std::pair<WORD, bool>> keys)
{
    std::vector<INPUT> inputs;
    for (const auto& key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key.first;
        input.ki.dwFlags = key.second ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}


CZaraToolbarMenuButton* FindMenu(CZaraMenuBar& bar, LPCWSTR lpszText)
{
    for (int i = 0; i < bar.GetCount(); ++i) {
        auto* pMenu = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(i));
        if (pMenu != nullptr && pMenu->m_strText == lpszText)
            return pMenu;
    }
    return nullptr;
}

bool MenuHasCommand(CZaraToolbarMenuButton* pMenu, UINT uiID)
{
    for (POSITION pos = pMenu->GetCommands().GetHeadPosition(); pos != nullptr;)
        if (static_cast<CZaraToolbarButton*>(pMenu->GetCommands().GetNext(pos))->m_nID == uiID)
            return true;
    return false;
}

class CWizardLikeFrame : public CTestMainFrame {
public:
    CWizardLikeFrame(bool bCheck, bool bSecondRun) : CTestMainFrame(true), m_bCheck(bCheck), m_bSecondRun(bSecondRun)
    {
        m_bAutoMenuEnable = FALSE;  // the menus' commands stay enabled without handlers
    }

    BOOL MakeBars();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CZaraMenuBar m_menuBar;
    CZaraToolBar m_toolBar;
    CZaraWorkspace m_workspace;
    int m_nResult = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CTestMainFrame::PostNcDestroy();
    }
    // Handlers keep the commands enabled; WindowProc records them first.
    afx_msg void OnWizardCommand(UINT /*uiID*/) {}
    DECLARE_MESSAGE_MAP()

private:
    bool Step(int nStep);
    void Finish(bool bOk);

    bool m_bCheck;
    bool m_bSecondRun;
    bool m_bOk = true;
    int m_nStep = 0;
    bool m_bAltUsed = false;
    std::vector<UINT> m_commands;
    std::vector<WPARAM> m_resets;
    std::vector<CZaraDockBar*> m_dockBars;
};

BEGIN_MESSAGE_MAP(CWizardLikeFrame, CTestMainFrame)
ON_COMMAND_RANGE(ID_WIZARD_BACK, ID_HOME_PAGE, OnWizardCommand)
ON_COMMAND_RANGE(ID_APP_ABOUT, ID_APP_EXIT, OnWizardCommand)
END_MESSAGE_MAP()

// What the frame implementation does when a menu bar's window is made.
BOOL AttachMenuBar(CZaraMenuBar* pBar)
{
    CWnd* pFrame = pBar->GetParent();
    const HMENU hMenu = ::GetMenu(pFrame->GetSafeHwnd());
    if (hMenu == nullptr)
        return FALSE;
    pBar->OnDefaultMenuLoaded(hMenu);
    pBar->CreateFromMenu(hMenu, TRUE, FALSE);
    pFrame->SetMenu(nullptr);
    pBar->SetDefaultMenuResId(IDR_MB_MAINFRAME);
    return TRUE;
}

BOOL CWizardLikeFrame::MakeBars()
{
    if (!AddFourDockBars(*this, m_dockBars))
        return FALSE;
    ::SetMenu(GetSafeHwnd(), ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MB_MAINFRAME)));
    if (!m_menuBar.Create(this) ||
        !m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                            AFX_IDW_TOOLBAR))
        return FALSE;
    m_toolBar.SetButtons(kToolbarIds, 9);
    for (int i = 0; i < 9; ++i)
        if (kToolbarIds[i] != 0)
            m_toolBar.SetButtonText(i, kToolbarTexts[i]);
    m_toolBar.SetWindowText(L"Standard");
    m_menuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_dockManager.DockControlBar(&m_menuBar);
    m_dockManager.DockControlBar(&m_toolBar);

    m_workspace.m_strBaseSection = L"Wizard";
    m_workspace.LoadState(nullptr, kFrameImpl);
    RecalcLayout();
    if (m_bCheck)
        SetTimer(kStepTimer, 1500, nullptr);
    return TRUE;
}

BOOL CWizardLikeFrame::PreTranslateMessage(MSG* pMsg)
{
    // An open menu takes the keys.
    if (CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive()) {
        if (pMsg->message == WM_KEYDOWN) {
            pPopup->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // Alt released after Alt+letter is eaten too: passed on, the system
        // would start its own menu loop.
        if (pMsg->message == WM_CHAR || pMsg->message == WM_SYSKEYUP ||
            (pMsg->message == WM_KEYUP && pMsg->wParam == VK_MENU))
            return TRUE;
    }
    // Alt with a letter: the menu bar's mnemonics.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam != VK_MENU && pMsg->wParam != VK_F10) {
        if (m_menuBar.ProcessMnemonic(static_cast<UINT>(pMsg->wParam))) {
            m_bAltUsed = true;
            return TRUE;
        }
    }
    if (pMsg->message == WM_SYSCHAR && m_bAltUsed)
        return TRUE;
    // Alt or F10 alone moves the focus into the menu bar and out again.
    if ((pMsg->message == WM_SYSKEYUP || pMsg->message == WM_KEYUP) &&
        (pMsg->wParam == VK_MENU || pMsg->wParam == VK_F10)) {
        if (!m_bAltUsed) {
            if (::GetFocus() == m_menuBar.GetSafeHwnd())
                SetFocus();
            else
                m_menuBar.SetFocus();
        }
        m_bAltUsed = false;
        return TRUE;
    }
    return CTestMainFrame::PreTranslateMessage(pMsg);
}

LRESULT CWizardLikeFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ZARATOOLBAR_RESETMENU)
        m_resets.push_back(wParam);
    // Commands are recorded, not run (E&xit would end the program).
    if (message == WM_COMMAND && lParam == 0) {
        m_commands.push_back(LOWORD(wParam));
        return 0;
    }
    if (message == WM_TIMER && wParam == kStepTimer) {
        if (!Step(m_nStep++))
            m_bOk = false;
        return 0;
    }
    return CTestMainFrame::WindowProc(message, wParam, lParam);
}

bool CWizardLikeFrame::Step(int nStep)
{
    CZaraToolbarMenuButton* pFile = FindMenu(m_menuBar, L"&File");
    if (pFile == nullptr) {
        Finish(false);
        return ExpectInSample(false, "a File menu on the bar");
    }
    if (m_bSecondRun) {
        bool bOk = ExpectInSample(m_resets.empty(), "no menu reset on the second run");
        bOk = ExpectInSample(!MenuHasCommand(pFile, ID_STOP_MERGE), "File without Stop after the restart") && bOk;
        bOk = ExpectInSample(m_toolBar.CommandToIndex(ID_STOP_MERGE) < 0, "toolbar without Stop after the restart") && bOk;
        bOk = ExpectInSample(m_toolBar.CommandToIndex(ID_WIZARD_NEXT) == 1, "toolbar keeps Next") && bOk;
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppKey);
        Finish(bOk);
        return bOk;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    switch (nStep) {
    case 0: {
        SetForegroundWindow();
        const CRect rectMenu = RectOf(m_menuBar);
        const CRect rectTool = RectOf(m_toolBar);
        bool bOk = ExpectInSample(m_resets == std::vector<WPARAM>{IDR_MB_MAINFRAME}, "first run resets the menu (128)");
        bOk = ExpectInSample(m_menuBar.GetCount() == 3, "three menus on the bar") && bOk;
        bOk = ExpectInSample(rectMenu.left == 0 && rectMenu.top == 0 && rectMenu.Width() == rectClient.Width(),
                     "menu bar across the client area") && bOk;
        bOk = ExpectInSample(rectTool.top >= rectMenu.bottom, "toolbar below the menu bar") && bOk;
        Keys({{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}});
        return bOk;
    }
    case 1: {
        CZaraPopupMenu* pPopup = CZaraPopupMenu::GetActive();
        bool bOk = ExpectInSample(pPopup != nullptr && m_menuBar.GetDroppedDownMenu() == pFile, "Alt+F opens File");
        if (pPopup != nullptr) {
            CRect rectPopup;
            pPopup->GetWindowRect(rectPopup);
            CRect rectButton = pFile->m_rect;
            m_menuBar.ClientToScreen(rectButton);
            bOk = ExpectInSample(std::abs(rectPopup.left - rectButton.left) <= 2 &&
                             std::abs(rectPopup.top - rectButton.bottom) <= 2,
                         "File opens under its button") && bOk;
        }
        Keys({{'X', true}, {'X', false}});
        return bOk;
    }
    case 2: {
        const bool bOk = ExpectInSample(m_commands == std::vector<UINT>{ID_APP_EXIT}, "E&xit posts 57665") &&
                         ExpectInSample(CZaraPopupMenu::GetActive() == nullptr, "the menu closed");
        CPoint pt = m_toolBar.GetButton(1)->m_rect.CenterPoint();
        m_toolBar.ClientToScreen(&pt);
        ClickAtScreen(pt);
        return bOk;
    }
    case 3: {
        bool bOk = ExpectInSample(m_commands.size() == 2 && m_commands[1] == ID_WIZARD_NEXT, "Next sends 32773");
        // Customised, then saved as at the end of a run.
        POSITION posStop = nullptr;
        for (POSITION pos = pFile->GetCommands().GetHeadPosition(); pos != nullptr && posStop == nullptr;) {
            POSITION posThis = pos;
            if (static_cast<CZaraToolbarButton*>(pFile->GetCommands().GetNext(pos))->m_nID == ID_STOP_MERGE)
                posStop = posThis;
        }
        bOk = ExpectInSample(posStop != nullptr, "Stop on the File menu") && bOk;
        if (posStop != nullptr) {
            delete pFile->GetCommands().GetAt(posStop);
            pFile->GetCommands().RemoveAt(posStop);
        }
        m_toolBar.RemoveButton(m_toolBar.CommandToIndex(ID_STOP_MERGE));
        bOk = ExpectInSample(m_workspace.SaveState(nullptr, kFrameImpl) != FALSE, "the workspace saves") && bOk;
        Finish(bOk && m_bOk);
        return bOk;
    }
    default:
        return true;
    }
}

void CWizardLikeFrame::Finish(bool bOk)
{
    KillTimer(kStepTimer);
    m_nResult = bOk ? 0 : 1;
    std::printf("menu bar sample (%s run) %s\n", m_bSecondRun ? "second" : "first", bOk ? "as expected" : "differs");
    DestroyWindow();
}

class CMenuBarSampleApp : public CWinApp {
public:
    CMenuBarSampleApp() : CWinApp(L"MenuBarSample") {}

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        SetRegistryKey(kAppKey);
        const CString strCmdLine = m_lpCmdLine;
        const bool bSecondRun = strCmdLine.Find(L"load") >= 0;
        if (!bSecondRun)
            ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kAppKey);

        static zara::ToolbarFrameTable s_table;
        s_table.pfnAttachMenuBar = &AttachMenuBar;
        s_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
            CZaraPopupMenu::m_pActivePopupMenu = pMenu;
            return TRUE;
        };
        s_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
            if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
                CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        };
        zara::SetToolbarFrameTable(&s_table);

        auto* pFrame = new CWizardLikeFrame(IsCheckRun(m_lpCmdLine), bSecondRun);
        if (!pFrame->Make(CRect(40, 40, 640, 340), WS_OVERLAPPEDWINDOW | WS_VISIBLE) || !pFrame->MakeBars()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CMenuBarSampleApp theApp;

}  // namespace
