// A frame with a ribbon of two categories and an application menu in a real
// window under Xvfb, used with real mouse clicks.
//
// "--check": the ribbon takes its height off the top of the frame and
// shows its first category, the gap in the category's top edge under the
// active tab; a click on the second tab moves the gap there; a click on
// the application button opens the application menu under it with the
// recent files; a click on its Open command sends the command and closes
// the menu. The page transitions of the backstage view came with the
// ribbon's library, the program asking for nothing. Then the application button opens the backstage view over the
// frame on its recent page (a picture of it goes to the screenshots folder
// beside the program), and Escape closes it and brings the category back.
// Ends with 0 when all agree. Without "--check" the menu stays open for a
// screenshot; with "--backstage" the backstage view does.

#include <afxadv.h>
#include <afxwin.h>

#include "CZaraGlobalData.h"
#include "ZaraPageTransition.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonBackstagePageRecent.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBackstageViewItemForm.h"
#include "CZaraRibbonBackstageViewPanel.h"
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
#include "ZaraRibbonResource.h"
#include "ZaraToolbarFrameTable.h"

#include <cstdio>
#include <vector>

namespace {

// Drives a ribbon in a visible frame window through a timed script of real input and judges the
// outcome from window state and screen pixels. The application object creates the frame, the frame
// builds its ribbon and starts a timer, and each tick runs one step. As a rule a step checks what
// the click or key of the step before has led to, then sends the next input, which is handled once
// control is back in the message loop. Failed steps add up in one flag, and the last step turns it
// into the exit code by way of the quit message.
const UINT_PTR kStepTimer = 1;
const UINT kOpenCmd = 0xE101;  // ID_FILE_OPEN
const UINT kPasteCmd = 34001;
const UINT kZoomCmd = 34002;

// The window's client area as shown on the screen, saved as a bitmap file
// in the "screenshots" folder beside the program.
void SaveScreenshot(CWnd* pWnd, LPCWSTR lpszName)
{
    wchar_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    CString strFolder = szPath;
    strFolder = strFolder.Left(strFolder.ReverseFind(L'\\') + 1) + L"screenshots";
    ::CreateDirectoryW(strFolder, nullptr);
    CRect rect;
    pWnd->GetClientRect(rect);
    // The positive height makes a bottom-up bitmap, the row order a bitmap file uses, so the bits
    // can be written out unchanged. At 24 bits per pixel no colour table follows the header, which
    // is why the bare header can stand in for a BITMAPINFO.
    BITMAPINFOHEADER bih = {sizeof(BITMAPINFOHEADER), rect.Width(), rect.Height(), 1, 24, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmp == nullptr)
        return;
    CClientDC dcWnd(pWnd);
    CDC dcMem;
    dcMem.CreateCompatibleDC(&dcWnd);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    dcMem.BitBlt(0, 0, rect.Width(), rect.Height(), &dcWnd, 0, 0, SRCCOPY);
    ::GdiFlush();
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    // Rows of a bitmap are padded to a multiple of four bytes. A width of 10 takes 30 bytes, and
    // (30 + 3) & ~3 gives 32; a width of 900 takes 2700, which stays 2700.
    const DWORD cbRow = ((DWORD)rect.Width() * 3 + 3) & ~3u;
    const DWORD cbBits = cbRow * (DWORD)rect.Height();
    // The type holds the letters BM in file order. The last field is the offset of the pixels, 14
    // + 40 = 54 bytes, since they follow the two headers directly.
    BITMAPFILEHEADER bfh = {0x4D42, (DWORD)(sizeof(bfh) + sizeof(bih) + cbBits), 0, 0, (DWORD)(sizeof(bfh) + sizeof(bih))};
    if (FILE* pFile = _wfopen(strFolder + L"\\" + lpszName, L"wb")) {
        fwrite(&bfh, sizeof(bfh), 1, pFile);
        fwrite(&bih, sizeof(bih), 1, pFile);
        // The bits belong to the DIB section, so they have to be written before the bitmap is
        // deleted. The GdiFlush above makes sure that the copy has reached them.
        fwrite(pBits, cbBits, 1, pFile);
        fclose(pFile);
    }
    ::DeleteObject(hbmp);
}

// A program that links the ribbon as an application does can make the
// page transitions its backstage view slides with.
bool HasPageTransitions()
{
    // The maker is a function pointer that can be null, which counts as having no transitions.
    // Otherwise one transition is made as a trial: it has to exist and its page rectangle has to
    // be empty, as no page has been given to it. The caller owns the object and deletes it;
    // deleting null is harmless.
    zara::PageTransitionMaker pfnMaker = zara::GetPageTransitionMaker();
    if (pfnMaker == nullptr)
        return false;
    zara::PageTransitionSettings settings = {};
    settings.nEffect = 1;
    settings.nDuration = 300;
    zara::PageTransition* pTransition = pfnMaker(settings, nullptr);
    const bool bMade = pTransition != nullptr && pTransition->GetPageRect().IsRectEmpty();
    delete pTransition;
    return bMade;
}

// The frame under test, which is also the script's player. It has to be created with new, because
// CFrameWnd::PostNcDestroy deletes the object once its window is gone. The ribbon and the
// application button are members, so they live as long as the frame does.
class CRibbonFrame : public CFrameWnd {
public:
    CRibbonFrame(bool bCheck, bool bBackstage) : m_bCheck(bCheck), m_bBackstage(bBackstage) {}
    // The two categories behind the application button are deleted here, while Home and View,
    // handed over with AddCategory, are not. This body runs before the members are destroyed, so
    // the ribbon the categories were constructed with still exists at that point.
    ~CRibbonFrame() override
    {
        delete m_pMainCategory;
        delete m_pBackstageCategory;
    }
    BOOL MakeRibbon();

    // The program's exit code, posted when the window is destroyed. It starts as a failure, so a
    // window closed before the script reaches Finish does not count as a pass. Runs without the
    // check never call Finish and leave it at 1.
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
    afx_msg void OnFileCommandSeen(UINT) {}
    DECLARE_MESSAGE_MAP()

private:
    // Runs one step of the script and returns false if an expectation failed. A failure does not
    // end the run by itself; a step calls Finish early just where the following steps would have
    // nothing to work on.
    bool Step(int nStep);
    void Finish(bool bOk);
    // Element rectangles are in the ribbon's client coordinates, while clicks need screen
    // positions. This suits elements on the main ribbon; those in a popup have to be converted by
    // the popup's own bar.
    CPoint ScreenCenter(const CRect& rect)
    {
        CPoint pt = rect.CenterPoint();
        m_wndRibbon.ClientToScreen(&pt);
        return pt;
    }
    // The active tab leaves a gap in the category's top edge: its middle
    // shows the bar face, the edge left of the tabs the shadow colour.
    bool CheckActiveTab(CZaraRibbonCategory* pActive, CZaraRibbonCategory* pOther, const char* pszWhen);

    // The backstage view over the frame, or null.
    CZaraRibbonBackstageView* FindBackstageView();
    // Opens the backstage view in place of the application menu.
    void ClickForBackstage();

    bool m_bCheck;
    bool m_bBackstage;
    // Cleared by WindowProc when a step returns false and never set again, so the last step still
    // knows of an early failure.
    bool m_bOk = true;
    // The number of the next tick's step. It is raised before the step runs, so a step that wants
    // to be repeated has to lower it by one.
    int m_nStep = 0;
    // Ticks spent waiting for the window manager to hand the focus back.
    int m_nFocusWaits = 0;
    // Command ids from the file range in the order they arrived, duplicates included, so that a
    // command sent twice can be told from one sent once.
    std::vector<UINT> m_commands;
    CZaraRibbonBar m_wndRibbon;
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory* m_pMainCategory = nullptr;
    CZaraRibbonCategory* m_pBackstageCategory = nullptr;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pView = nullptr;
};

// MFC disables a command that has no handler, and a disabled button would not send its command
// when clicked. The range runs from 0xE101 to 0xE167 and so takes in Open, Save, Exit and the
// backstage view's Recent entry.
BEGIN_MESSAGE_MAP(CRibbonFrame, CFrameWnd)
ON_COMMAND_RANGE(kOpenCmd, kOpenCmd + 102, OnFileCommandSeen)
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

    // This category is not added with AddCategory and so gets no tab. It holds the content of the
    // application menu, the form the button opens until ClickForBackstage switches to the
    // backstage view.
    m_pMainCategory = new CZaraRibbonCategory(&m_wndRibbon, L"File");
    auto* pMainPanel = static_cast<CZaraRibbonMainPanel*>(m_pMainCategory->AddPanel(new CZaraRibbonMainPanel));
    pMainPanel->Add(new CZaraRibbonButton(kOpenCmd, L"Open..."));
    pMainPanel->Add(new CZaraRibbonButton(kOpenCmd + 100, L"Save"));
    pMainPanel->AddRecentFilesList(L"Recent Documents");
    pMainPanel->AddToBottom(new CZaraRibbonButton(kOpenCmd + 101, L"Exit"));
    m_wndRibbon.SetMainCategory(m_pMainCategory);
    m_wndRibbon.SetMainButton(&m_mainButton);

    m_pBackstageCategory = new CZaraRibbonCategory(&m_wndRibbon, L"File");
    auto* pBackstage =
        static_cast<CZaraRibbonBackstageViewPanel*>(m_pBackstageCategory->AddPanel(new CZaraRibbonBackstageViewPanel));
    pBackstage->AddView(kOpenCmd + 102, L"Recent",
                        new CZaraRibbonBackstageViewItemForm(IDD_ZARA_RIBBON_BACKSTAGE_RECENT,
                                                             RUNTIME_CLASS(CZaraRibbonBackstagePageRecent)));
    pBackstage->AddCommand(kOpenCmd, L"Open...");
    pBackstage->AddCommand(kOpenCmd + 101, L"Exit");
    // Both forms of the application button's content are set up from the start, so the script can
    // go from one to the other without rebuilding the ribbon.
    m_wndRibbon.SetMainCategory2010(m_pBackstageCategory);
    m_wndRibbon.SetActiveCategory(m_pHome);
    // The frame's layout comes first, as it gives the ribbon its place and width; the ribbon then
    // lays out its tabs and panels within them.
    RecalcLayout();
    m_wndRibbon.RecalcLayout();
    m_wndRibbon.Invalidate();
    // The timer repeats, so each step's input has about 1.5 seconds to take effect before the next
    // step looks at it. The check needs seven ticks, some 10.5 seconds, and up to eight more while
    // it waits for the focus.
    SetTimer(kStepTimer, 1500, nullptr);
    return TRUE;
}

LRESULT CRibbonFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A zero lParam marks a command from a menu or the ribbon rather than a notification from a
    // child control. Commands in the range are recorded and go no further, so Exit does not close
    // the frame in the middle of a run. Paste and Zoom lie outside the range and reach their
    // handlers.
    if (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) >= kOpenCmd && LOWORD(wParam) <= kOpenCmd + 102) {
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
    // Pending painting is done now, because the copy below takes the pixels as they are on the
    // screen. Without it the edge could still show the tab that was active before.
    m_wndRibbon.UpdateWindow();
    ScreenCopy screen(&m_wndRibbon);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    bool bOk = ExpectInSample(pActive->IsActive() && m_wndRibbon.GetActiveCategory() == pActive, pszWhen);
    // All three points lie on the top row of the category and differ in x alone: the middle of the
    // active tab, the middle of the other tab, and one pixel in from the left end.
    const CPoint ptGap(rectTab.CenterPoint().x, rectCategory.top);
    const CPoint ptEdge(rectOtherTab.CenterPoint().x, rectCategory.top);
    const CPoint ptLeft(rectCategory.left + 1, rectCategory.top);
    // The new expectation stands before && so that it is evaluated even when an earlier one has
    // failed. The other way round, the first failure would hide the rest.
    bOk = ExpectInSample(screen.Pixel(ptGap) == clrFace, "the category's top edge opens under the active tab") && bOk;
    bOk = ExpectInSample(screen.Pixel(ptEdge) == clrShadow, "the edge runs under the other tab") && bOk;
    bOk = ExpectInSample(screen.Pixel(ptLeft) == clrShadow, "the edge runs left of the tabs") && bOk;
    // A COLORREF keeps red in its lowest byte, so the values print as blue, green, red: pure red
    // appears as 0000ff.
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
    // Tick 0 has been used up above, so the case numbers are one behind the tick numbers: tick 1
    // runs case 0 and tick 6 runs case 5.
    switch (nStep - 1) {
    case 0: {
        CRect rectRibbon, rectClient;
        m_wndRibbon.GetWindowRect(rectRibbon);
        ScreenToClient(rectRibbon);
        GetClientRect(rectClient);
        // ScreenToClient has put the ribbon's rectangle into the frame's client coordinates, hence
        // the comparison with 0. The lower bound of 40 keeps a collapsed ribbon from passing just
        // because its computed height is equally small.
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
        bOk = ExpectInSample(HasPageTransitions(), "the backstage view's page transitions come with the ribbon") && bOk;
        // One click leaves this step, and it decides what case 1 finds: the backstage view, the
        // application menu, or in a check the View tab.
        if (m_bBackstage) {
            ClickForBackstage();
            return bOk;
        }
        if (!m_bCheck) {
            ClickAtScreen(ScreenCenter(rectMain));
            return bOk;
        }
        ClickAtScreen(ScreenCenter(rectView));
        return bOk;
    }
    case 1: {
        if (!m_bCheck) {
            KillTimer(kStepTimer);  // the menu or the view stays open for the screenshot
            if (m_bBackstage)
                std::fprintf(stderr, "backstage view %s\n", FindBackstageView() != nullptr ? "open" : "closed");
            else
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
        // The left edges may differ by two pixels either way. The menu's top has to lie below the
        // button's top and no lower than its bottom: for a button from y = 50 to 90, that is 51 to
        // 90.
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
        // Without the Open button there is nothing to click, and the next step's expectations
        // would mean nothing, so the run ends here. A wrong position or recent list alone lets it
        // go on.
        if (pOpen == nullptr) {
            Finish(false);
            return false;
        }
        CPoint pt = pOpen->GetRect().CenterPoint();
        // The button's rectangle is relative to the bar inside the popup, so that bar converts it
        // and ScreenCenter cannot be used.
        pPopup->GetRibbonBar().ClientToScreen(&pt);
        ClickAtScreen(pt);
        return bOk;
    }
    case 3: {
        // The whole list is compared, so Open has to have arrived exactly once and with no other
        // command of the range.
        bool bOk = ExpectInSample(m_commands == std::vector<UINT>{kOpenCmd}, "Open sends its command");
        bOk = ExpectInSample(m_mainButton.GetPopupMenu() == nullptr, "the menu closed") && bOk;
        ClickForBackstage();
        return bOk;
    }
    case 4: {
        CZaraRibbonBackstageView* pView = FindBackstageView();
        if (!ExpectInSample(pView != nullptr && pView->IsWindowVisible(), "the application button opens the backstage view")) {
            Finish(false);
            return false;
        }
        CRect rectView, rectClient, rectRibbon;
        pView->GetWindowRect(rectView);
        ScreenToClient(rectView);
        GetClientRect(rectClient);
        m_wndRibbon.GetWindowRect(rectRibbon);
        ScreenToClient(rectRibbon);
        bool bOk = ExpectInSample(rectView.top == rectRibbon.top && rectView.left == rectClient.left &&
                                      rectView.right == rectClient.right && rectView.bottom == rectClient.bottom,
                                  "the view covers the frame from the top of the ribbon");
        auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pView->GetPanel());
        // Each link of this chain passes null on, from panel to selected entry to form to page, so
        // the one expectation below covers a break at any of them.
        CZaraBaseRibbonElement* pSelected = pPanel != nullptr ? pPanel->GetSelected() : nullptr;
        auto* pForm = pSelected != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, pSelected->GetBackstageView())
                                           : nullptr;
        auto* pPage = pForm != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBackstagePageRecent, pForm->GetFormWnd()) : nullptr;
        if (!ExpectInSample(pPage != nullptr && pPage->IsWindowVisible(), "the view shows its recent page")) {
            Finish(false);
            return false;
        }
        bOk = ExpectInSample(pPage->m_wndRecentDocs.GetCount() == 2, "the recent page lists the two files") && bOk;
        // The first entry's name and folder are drawn: its row holds pixels
        // other than the list's background.
        pPage->m_wndRecentDocs.UpdateWindow();
        CRect rectItem;
        pPage->m_wndRecentDocs.GetItemRect(0, rectItem);
        ScreenCopy list(&pPage->m_wndRecentDocs);
        // A pixel two in from the row's lower right corner serves as the background sample. The
        // pixels that differ are the row's area less those of that colour: a row of 200 by 40 with
        // 7900 background pixels leaves 100, which is above the limit of 50.
        const COLORREF clrBack = list.Pixel(CPoint(rectItem.right - 2, rectItem.bottom - 2));
        const int nOther = rectItem.Width() * rectItem.Height() - list.Count(rectItem, clrBack);
        bOk = ExpectInSample(nOther > 50, "the first recent file is drawn") && bOk;
        SaveScreenshot(this, L"ribbon_backstage.bmp");
        // Escape, typed for real, closes the view.
        INPUT keys[2] = {};
        // The key goes down and up again as it would by hand. SendInput merely queues it for the
        // window with the focus, so the view is still open when this step returns; the next step
        // sees the effect.
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, keys, sizeof(INPUT));
        return bOk;
    }
    case 5: {
        bool bOk = ExpectInSample(FindBackstageView() == nullptr, "Escape closes the backstage view");
        bOk = ExpectInSample(!m_wndRibbon.IsBackstageActive() && !m_mainButton.IsDroppedDown(),
                             "the ribbon leaves backstage mode") && bOk;
        // GetFocus knows the windows of this thread alone and gives null while the focus is
        // elsewhere. IsChild is then false, and the focus counts as not yet back.
        const HWND hwndFocus = ::GetFocus();
        const bool bFocusBack = hwndFocus == m_hWnd || ::IsChild(m_hWnd, hwndFocus);
        // The X server hands the focus over on its own time: a busy machine
        // may need a few more ticks before the frame has it again.
        if (bOk && !bFocusBack && m_nFocusWaits < 8) {
            ++m_nFocusWaits;
            // WindowProc has already moved on to the next step, so lowering the number makes the
            // next tick run this one again. After eight repeats the ninth look decides. If an
            // expectation above has failed, there is no waiting.
            --m_nStep;
            return true;
        }
        bOk = ExpectInSample(bFocusBack, "the frame has the focus back") && bOk;
        // View was the active category when the backstage view opened, so View, not Home, has to
        // be showing again.
        bOk = CheckActiveTab(m_pView, m_pHome, "the category comes back") && bOk;
        Finish(bOk && m_bOk);
        return bOk;
    }
    default:
        return true;
    }
}

CZaraRibbonBackstageView* CRibbonFrame::FindBackstageView()
{
    // Walks the frame's direct children. FromHandlePermanent gives the C++ object attached to a
    // window, or null if there is none, and DYNAMIC_DOWNCAST turns both null and an object of
    // another class into null.
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        if (auto* pView = DYNAMIC_DOWNCAST(CZaraRibbonBackstageView, CWnd::FromHandlePermanent(pChild->m_hWnd)))
            return pView;
    }
    return nullptr;
}

void CRibbonFrame::ClickForBackstage()
{
    // The mode has to be switched before the click, since the click opens whichever form is set at
    // that time.
    m_wndRibbon.SetMainMenu2010(TRUE);
    ClickAtScreen(ScreenCenter(m_mainButton.GetRect()));
}

void CRibbonFrame::Finish(bool bOk)
{
    // The timer stops first so that no further step runs. The result has to be stored before
    // DestroyWindow, because destroying the window leads to PostNcDestroy, which posts it as the
    // exit code.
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
        // The table is static so that the pointer handed over stays valid after InitInstance has
        // returned. Its two functions keep track of the active popup menu.
        static zara::ToolbarFrameTable s_table;
        s_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL {
            CZaraPopupMenu::m_pActivePopupMenu = pMenu;
            return TRUE;
        };
        s_table.pfnOnClosePopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) {
            // The pointer is cleared only if the closing menu is the active one, so a menu that
            // closes after another has opened does not wipe out the newer entry.
            if (CZaraPopupMenu::m_pActivePopupMenu == pMenu)
                CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        };
        zara::SetToolbarFrameTable(&s_table);
        CZaraPopupMenu::m_AnimationType = 0;
        // The list has room for four files and gets two. The steps count on that number: three
        // elements in the menu with the caption, two entries on the recent page.
        m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        for (LPCWSTR psz : {L"C:\\data\\Kavrel.nsf", L"C:\\data\\SampleMailAnna.nsf"})
            m_pRecentFileList->Add(psz);

        auto* pFrame = new CRibbonFrame(IsCheckRun(m_lpCmdLine), wcsstr(m_lpCmdLine, L"--backstage") != nullptr);
        if (!pFrame->Create(nullptr, L"Ribbon", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(40, 40, 940, 640)) ||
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
        // CWinApp's own clean-up looks at this pointer too, so it is set to null as soon as the
        // list is gone.
        m_pRecentFileList = nullptr;
        return CWinApp::ExitInstance();
    }
};

// MFC needs one application object that exists before WinMain starts; its WinMain finds this one
// and runs InitInstance, the message loop and ExitInstance on it.
CRibbonSampleApp theApp;

}  // namespace
