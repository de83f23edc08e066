// A frame with a ribbon of two categories and an application menu in a real
// window under Xvfb, used with real mouse clicks.
//
// "--check": the ribbon takes its height off the top of the frame and
// shows its first category, the gap in the category's top edge under the
// active tab; a click on the second tab moves the gap there; a click on
// the application button opens the application menu under it with the
// recent files; a click on its Open command sends the command and closes
// the menu. Ends with 0 when all agree. Without "--check" the menu stays
// open for a screenshot.

#include <afxadv.h>
#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonRecentFilesList.h"
#include "GuiPixelCheck.h"
#include "GuiSampleInput.h"
#include "GuiScreenCopy.h"
#include "ZaraToolbarFrameTable.h"

#include <cstdio>
#include <vector>

namespace {

const UINT_PTR kStepTimer = 1;
const UINT kOpenCmd = 0xE101;  // ID_FILE_OPEN
const UINT kPasteCmd = 34001;
const UINT kZoomCmd = 34002;

class CRibbonFrame : public CFrameWnd {
public:
    explicit CRibbonFrame(bool bCheck) : m_bCheck(bCheck) {}
    ~CRibbonFrame() override { delete m_pMainCategory; }
    BOOL MakeRibbon();

    int m_nResult = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }
    // Handlers keep the commands enabled; WindowProc records them first.
    afx_msg void OnCommandSeen() {}
    DECLARE_MESSAGE_MAP()

private:
    bool Step(int nStep);
    void Finish(bool bOk);
    CPoint ScreenCenter(const CRect& rect)
    {
        CPoint pt = rect.CenterPoint();
        m_wndRibbon.ClientToScreen(&pt);
        return pt;
    }
    // The active tab leaves a gap in the category's top edge: its middle
    // shows the bar face, the edge left of the tabs the shadow colour.
    bool CheckActiveTab(CZaraRibbonCategory* pActive, CZaraRibbonCategory* pOther, const char* pszWhen);

    bool m_bCheck;
    bool m_bOk = true;
    int m_nStep = 0;
    std::vector<UINT> m_commands;
    CZaraRibbonBar m_wndRibbon;
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory* m_pMainCategory = nullptr;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pView = nullptr;
};

BEGIN_MESSAGE_MAP(CRibbonFrame, CFrameWnd)
ON_COMMAND(kOpenCmd, OnCommandSeen)
ON_COMMAND(kPasteCmd, OnCommandSeen)
ON_COMMAND(kZoomCmd, OnCommandSeen)
END_MESSAGE_MAP()

BOOL CRibbonFrame::MakeRibbon()
{
    if (!m_wndRibbon.Create(this))
        return FALSE;
    m_pHome = m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"Home"));
    CZaraRibbonPanel* pClipboard = m_pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pClipboard->Add(new CZaraRibbonButton(kPasteCmd, L"Paste"));
    pClipboard->Add(new CZaraRibbonButton(kPasteCmd + 10, L"Cut"));
    pClipboard->Add(new CZaraRibbonButton(kPasteCmd + 11, L"Copy"));
    CZaraRibbonPanel* pFont = m_pHome->AddPanel(new CZaraRibbonPanel(L"Font"));
    pFont->Add(new CZaraRibbonButton(kPasteCmd + 12, L"Bold"));
    pFont->Add(new CZaraRibbonButton(kPasteCmd + 13, L"Italic"));
    m_pView = m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"View"));
    CZaraRibbonPanel* pZoom = m_pView->AddPanel(new CZaraRibbonPanel(L"Zoom"));
    pZoom->Add(new CZaraRibbonButton(kZoomCmd, L"Zoom"));
    pZoom->Add(new CZaraRibbonButton(kZoomCmd + 10, L"Page Width"));

    m_pMainCategory = new CZaraRibbonCategory(&m_wndRibbon, L"File");
    auto* pMainPanel = static_cast<CZaraRibbonMainPanel*>(m_pMainCategory->AddPanel(new CZaraRibbonMainPanel));
    pMainPanel->Add(new CZaraRibbonButton(kOpenCmd, L"Open..."));
    pMainPanel->Add(new CZaraRibbonButton(kOpenCmd + 100, L"Save"));
    pMainPanel->AddRecentFilesList(L"Recent Documents");
    pMainPanel->AddToBottom(new CZaraRibbonButton(kOpenCmd + 101, L"Exit"));
    m_wndRibbon.SetMainCategory(m_pMainCategory);
    m_wndRibbon.SetMainButton(&m_mainButton);
    m_wndRibbon.SetActiveCategory(m_pHome);
    RecalcLayout();
    m_wndRibbon.RecalcLayout();
    m_wndRibbon.Invalidate();
    SetTimer(kStepTimer, 1500, nullptr);
    return TRUE;
}

LRESULT CRibbonFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) >= kOpenCmd && LOWORD(wParam) <= kOpenCmd + 101) {
        m_commands.push_back(LOWORD(wParam));
        return 0;
    }
    if (message == WM_TIMER && wParam == kStepTimer) {
        if (!Step(m_nStep++))
            m_bOk = false;
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

bool CRibbonFrame::CheckActiveTab(CZaraRibbonCategory* pActive, CZaraRibbonCategory* pOther, const char* pszWhen)
{
    const CRect rectCategory = pActive->GetRect();
    const CRect rectTab = pActive->GetTab().GetRect();
    const CRect rectOtherTab = pOther->GetTab().GetRect();
    m_wndRibbon.UpdateWindow();
    ScreenCopy screen(&m_wndRibbon);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    bool bOk = ExpectInSample(pActive->IsActive() && m_wndRibbon.GetActiveCategory() == pActive, pszWhen);
    const CPoint ptGap(rectTab.CenterPoint().x, rectCategory.top);
    const CPoint ptEdge(rectOtherTab.CenterPoint().x, rectCategory.top);
    const CPoint ptLeft(rectCategory.left + 1, rectCategory.top);
    bOk = ExpectInSample(screen.Pixel(ptGap) == clrFace, "the category's top edge opens under the active tab") && bOk;
    bOk = ExpectInSample(screen.Pixel(ptEdge) == clrShadow, "the edge runs under the other tab") && bOk;
    bOk = ExpectInSample(screen.Pixel(ptLeft) == clrShadow, "the edge runs left of the tabs") && bOk;
    if (!bOk)
        std::fprintf(stderr, "%s: gap %06lx, under other tab %06lx, left %06lx\n", pszWhen,
                     (unsigned long)screen.Pixel(ptGap), (unsigned long)screen.Pixel(ptEdge),
                     (unsigned long)screen.Pixel(ptLeft));
    return bOk;
}

bool CRibbonFrame::Step(int nStep)
{
    if (nStep == 0) {  // the window settles in the foreground first
        SetForegroundWindow();
        return true;
    }
    switch (nStep - 1) {
    case 0: {
        CRect rectRibbon, rectClient;
        m_wndRibbon.GetWindowRect(rectRibbon);
        ScreenToClient(rectRibbon);
        GetClientRect(rectClient);
        bool bOk = ExpectInSample(rectRibbon.top == 0 && rectRibbon.Width() == rectClient.Width() &&
                              rectRibbon.Height() == m_wndRibbon.CalcFixedLayout(FALSE, TRUE).cy &&
                              rectRibbon.Height() > 40,
                          "the ribbon takes its height off the top of the frame");
        const CRect rectMain = m_mainButton.GetRect();
        const CRect rectHome = m_pHome->GetTab().GetRect();
        const CRect rectView = m_pView->GetTab().GetRect();
        bOk = ExpectInSample(!rectMain.IsRectEmpty() && rectMain.right <= rectHome.left && rectHome.right <= rectView.left &&
                         rectHome.bottom == m_pHome->GetRect().top,
                     "application button, then the tabs, above the category") && bOk;
        bOk = CheckActiveTab(m_pHome, m_pView, "Home shows first") && bOk;
        if (!m_bCheck) {
            ClickAtScreen(ScreenCenter(rectMain));
            return bOk;
        }
        ClickAtScreen(ScreenCenter(rectView));
        return bOk;
    }
    case 1: {
        if (!m_bCheck) {
            KillTimer(kStepTimer);  // the menu stays open for the screenshot
            std::fprintf(stderr, "application menu %s\n", m_mainButton.GetPopupMenu() != nullptr ? "open" : "closed");
            return true;
        }
        bool bOk = CheckActiveTab(m_pView, m_pHome, "a click on View shows View");
        ClickAtScreen(ScreenCenter(m_mainButton.GetRect()));
        return bOk;
    }
    case 2: {
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_mainButton.GetPopupMenu());
        if (!ExpectInSample(pPopup != nullptr && pPopup->IsWindowVisible(), "the application button opens its menu")) {
            Finish(false);
            return false;
        }
        CRect rectPopup, rectButton = m_mainButton.GetRect();
        pPopup->GetWindowRect(rectPopup);
        m_wndRibbon.ClientToScreen(rectButton);
        bool bOk = ExpectInSample(rectPopup.top > rectButton.top && rectPopup.top <= rectButton.bottom &&
                              rectPopup.left >= rectButton.left - 2 && rectPopup.left <= rectButton.left + 2,
                          "the menu opens at the button's middle");
        auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, pPopup->GetRibbonBar().GetPanel());
        CZaraBaseRibbonElement* pOpen = pPanel != nullptr ? pPanel->FindByID(kOpenCmd) : nullptr;
        bOk = ExpectInSample(pOpen != nullptr && !pOpen->GetRect().IsRectEmpty(), "the menu shows Open") && bOk;
        auto* pList = pPanel != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, pPanel->GetRightElement())
                                        : nullptr;
        // The caption and the two files.
        bOk = ExpectInSample(pList != nullptr && pList->GetCount() == 3 && !pList->GetRect().IsRectEmpty(),
                     "the menu lists the recent files") && bOk;
        if (pOpen == nullptr) {
            Finish(false);
            return false;
        }
        CPoint pt = pOpen->GetRect().CenterPoint();
        pPopup->GetRibbonBar().ClientToScreen(&pt);
        ClickAtScreen(pt);
        return bOk;
    }
    case 3: {
        bool bOk = ExpectInSample(m_commands == std::vector<UINT>{kOpenCmd}, "Open sends its command");
        bOk = ExpectInSample(m_mainButton.GetPopupMenu() == nullptr, "the menu closed") && bOk;
        Finish(bOk && m_bOk);
        return bOk;
    }
    default:
        return true;
    }
}

void CRibbonFrame::Finish(bool bOk)
{
    KillTimer(kStepTimer);
    m_nResult = bOk ? 0 : 1;
    std::printf("ribbon sample %s\n", bOk ? "as expected" : "differs");
    DestroyWindow();
}

class CRibbonSampleApp : public CWinApp {
public:
    CRibbonSampleApp() : CWinApp(L"RibbonSample") {}

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        static zara::ToolbarFrameTable s_table;
        s_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
            CZaraPopupMenu::m_pActivePopupMenu = pMenu;
            return TRUE;
        };
        s_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
            if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
                CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        };
        zara::SetToolbarFrameTable(&s_table);
        CZaraPopupMenu::m_AnimationType = 0;
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        for (LPCWSTR psz : {L"C:\\data\\Kavrel.nsf", L"C:\\data\\SampleMailAnna.nsf"})
            m_pRecentFileList->Add(psz);

        auto* pFrame = new CRibbonFrame(IsCheckRun(m_lpCmdLine));
        if (!pFrame->Create(nullptr, L"Ribbon", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(40, 40, 640, 440)) ||
            !pFrame->MakeRibbon()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
    int ExitInstance() override
    {
        delete m_pRecentFileList;
        m_pRecentFileList = nullptr;
        return CWinApp::ExitInstance();
    }
};

CRibbonSampleApp theApp;

}  // namespace
