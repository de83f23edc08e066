// A frame with a ribbon, a pane docked at the left holding a tab window of
// two pages, and a grid as the frame's client, in a real window under Xvfb,
// drawn by the Office 2007 look with its blue style.
//
// "--check": once the frame has painted, the 2007 look is the current one
// with its style loaded, the screen shows the style's category background
// along the category's bottom edge (compared with the same image drawn off
// screen), the grid's header items start with the style's border line and
// the slider between pane and grid shows the look's drawing of it.
// Ends with 0 when all agree. Without "--check" the window stays up for a
// screenshot.

#include <afxadv.h>
#include <afxwin.h>

#include "CFrameWnd.h"
#include "CZaraAliveCheck.h"

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridRow.h"
#include "CZaraLifeline.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraSlider.h"
#include "CZaraTabWnd.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"
#include "GuiPixelCheck.h"

#include <afxext.h>
#include <afxres.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

const UINT_PTR kCheckTimer = 1;
const UINT kPaneId = 401;
const UINT kGridId = AFX_IDW_PANE_FIRST;

class CLookFrame : public CZaraFrameWnd {
public:
    CLookFrame(bool bCheck, bool bFailCreate) : m_bCheck(bCheck), m_bFailCreate(bFailCreate) {}
    BOOL MakeRibbon();
    BOOL MakePaneAndGrid();

    int m_nResult = 1;
    // A frame whose creation fails deletes itself: the start-up asks this.
    CZaraLifeline m_lifeline;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The start-up's failure path: a window refused at its creation.
        if (message == WM_CREATE && m_bFailCreate)
            return -1;
        if (message == WM_TIMER && wParam == kCheckTimer) {
            KillTimer(kCheckTimer);
            Check();
            return 0;
        }
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CZaraFrameWnd::PostNcDestroy();
    }

private:
    void Check();
    // The screen's pixel at a point of the ribbon against the colour the
    // look's own drawing of the same part gives there.
    bool SameAsDrawn(const char* pszWhat, CPoint ptRibbon, COLORREF clrDrawn, CWnd* pWnd = nullptr);

    bool m_bCheck;
    bool m_bFailCreate;
    CZaraRibbonBar m_wndRibbon;
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraDockingControlBar m_pane;
    CZaraTabWnd m_tabs;
    CWnd m_pages[2];
    CZaraGridCtrl m_grid;
};

BOOL CLookFrame::MakeRibbon()
{
    if (!m_wndRibbon.Create(this))
        return FALSE;
    // The dock manager places the ribbon along the top, above the pane.
    AddControlBar(&m_wndRibbon);
    m_pHome = m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"Home"));
    CZaraRibbonPanel* pClipboard = m_pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pClipboard->Add(new CZaraRibbonButton(34001, L"Paste"));
    pClipboard->Add(new CZaraRibbonButton(34002, L"Cut"));
    CZaraRibbonPanel* pFont = m_pHome->AddPanel(new CZaraRibbonPanel(L"Font"));
    pFont->Add(new CZaraRibbonButton(34003, L"Bold"));
    m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"View"));
    m_wndRibbon.SetMainButton(&m_mainButton);
    m_wndRibbon.SetActiveCategory(m_pHome);
    if (!MakePaneAndGrid())
        return FALSE;
    RecalcLayout();
    m_wndRibbon.RecalcLayout();
    m_wndRibbon.Invalidate();
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return TRUE;
}

BOOL CLookFrame::MakePaneAndGrid()
{
    m_pane.SetMinSize(CSize(60, 60));
    m_pane.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_pane.Create(L"Sources", this, CRect(0, 0, 180, 300), TRUE, kPaneId, WS_CHILD | WS_VISIBLE | CBRS_LEFT) ||
        !m_pane.DockToFrameWindow(CBRS_ALIGN_LEFT))
        return FALSE;
    if (!m_tabs.Create(CZaraTabWnd::STYLE_3D, CRect(0, 0, 170, 260), &m_pane, 1, CZaraTabWnd::LOCATION_BOTTOM))
        return FALSE;
    const wchar_t* kLabels[2] = {L"Files", L"Folders"};
    for (int i = 0; i < 2; ++i) {
        m_pages[i].Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_tabs, 100 + i);
        m_tabs.AddTab(&m_pages[i], kLabels[i], (UINT)-1, FALSE);
    }
    m_grid.InsertColumn(0, L"NSF Name", 140);
    m_grid.InsertColumn(1, L"Source Folder", 120);
    m_grid.InsertColumn(2, L"Status", 100);
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), this, kGridId))
        return FALSE;
    const wchar_t* kRows[3][3] = {{L"one.nsf", L"Inbox", L"Completed"},
                                  {L"one.nsf", L"Drafts", L"Completed"},
                                  {L"two.nsf", L"Inbox", L"Skip"}};
    for (const auto& row : kRows) {
        CZaraGridRow* pRow = m_grid.CreateRow(3);
        for (int i = 0; i < 3; ++i)
            pRow->GetItem(i)->SetValue(COleVariant(row[i]), FALSE);
        m_grid.AddRow(pRow, FALSE);
    }
    m_grid.AdjustLayout();
    return TRUE;
}

bool CLookFrame::SameAsDrawn(const char* pszWhat, CPoint ptRibbon, COLORREF clrDrawn, CWnd* pWnd)
{
    CPoint pt = ptRibbon;
    (pWnd != nullptr ? pWnd : &m_wndRibbon)->ClientToScreen(&pt);
    CClientDC dc(nullptr);
    const COLORREF clrScreen = dc.GetPixel(pt) & 0xFFFFFF;
    const bool bSame = abs(GetRValue(clrScreen) - GetRValue(clrDrawn)) <= 2 &&
                       abs(GetGValue(clrScreen) - GetGValue(clrDrawn)) <= 2 &&
                       abs(GetBValue(clrScreen) - GetBValue(clrDrawn)) <= 2;
    if (!bSame)
        std::printf("%s at (%ld, %ld): screen %06lx, drawn %06lx\n", pszWhat, ptRibbon.x, ptRibbon.y,
                    (unsigned long)clrScreen, (unsigned long)clrDrawn);
    return bSame;
}

void CLookFrame::Check()
{
    bool bOk = true;
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    if (pLook == nullptr || !pLook->IsStyleLoaded()) {
        std::printf("the 2007 look with its style is not current\n");
        bOk = false;
    } else {
        // The category background's bottom-left edge, below the panels.
        CRect rectCategory = m_pHome->GetRect();
        if (rectCategory.IsRectEmpty()) {
            std::printf("the category has no area\n");
            m_nResult = 1;
            DestroyWindow();
            return;
        }
        DibCanvas category(rectCategory.Width(), rectCategory.Height());
        CZaraBitmapCache cache;
        pLook->DrawCachedSliced(&category.DC(), pLook->m_ctrlRibbonCategoryBack, cache,
                                CRect(0, 0, rectCategory.Width(), rectCategory.Height()));
        const CPoint ptEdge(rectCategory.Width() / 2, rectCategory.Height() - 1);
        bOk = SameAsDrawn("category background", rectCategory.TopLeft() + ptEdge,
                          category.Pixel(ptEdge.x, ptEdge.y)) && bOk;
        // The grid's header items start with the style's border line.
        bOk = SameAsDrawn("grid header", CPoint(60, 0), pLook->m_clrGridHeaderNormalBorder, &m_grid) && bOk;
        // The slider between the pane and the grid shows the look's drawing
        // of it, not an unpainted strip.
        CZaraSlider* pSlider = m_pane.GetDefaultSlider();
        if (pSlider == nullptr) {
            std::printf("the pane has no slider\n");
            bOk = false;
        } else {
            CRect rectSlider;
            pSlider->GetClientRect(rectSlider);
            DibCanvas slider(rectSlider.Width(), rectSlider.Height());
            pLook->OnDrawSlider(&slider.DC(), pSlider, rectSlider, FALSE);
            const CPoint ptMiddle(rectSlider.Width() / 2, rectSlider.Height() / 2);
            bOk = SameAsDrawn("slider", ptMiddle, slider.Pixel(ptMiddle.x, ptMiddle.y), pSlider) && bOk;
        }
    }
    m_nResult = bOk ? 0 : 1;
    std::printf("2007 look ribbon %s\n", bOk ? "as expected" : "differs");
    DestroyWindow();
}

class CLookApp : public CWinApp {
public:
    CLookApp() : CWinApp(L"Look2007Ribbon") {}

    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        AfxOleInit();
        CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue);
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
        // --fail-create: the frame refuses its window, to check the start-up
        // leaves a frame that deleted itself alone.
        const bool bFailCreate = std::wcsstr(m_lpCmdLine ? m_lpCmdLine : L"", L"--fail-create") != nullptr;
        auto* pFrame = new CLookFrame(IsCheckRun(m_lpCmdLine), bFailCreate);
        const CZaraAliveCheck alive(pFrame, pFrame->m_lifeline);
        if (!pFrame->Create(nullptr, L"Ardmoor - 2007 look", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(40, 40, 840, 540))) {
            // A failed creation that reached the window's end has deleted
            // the frame already; one that never made a window has not.
            if (alive.IsAlive())
                delete pFrame;
            if (bFailCreate) {
                std::printf("refused frame left cleanly\n");
                std::fflush(stdout);
            }
            return FALSE;
        }
        if (!pFrame->MakeRibbon()) {
            pFrame->DestroyWindow();  // deletes the frame
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CLookApp theApp;

}  // namespace
