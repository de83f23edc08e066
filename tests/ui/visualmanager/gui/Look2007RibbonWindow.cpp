// A frame with a ribbon in a real window under Xvfb, drawn by the Office
// 2007 look with its blue style.
//
// "--check": once the frame has painted, the 2007 look is the current one
// with its style loaded, and the screen shows the style's category
// background along the category's bottom edge, compared with the same
// image drawn off screen. Ends with 0 when both agree. Without "--check"
// the window stays up for a screenshot.

#include <afxadv.h>
#include <afxwin.h>

#include "CFrameWnd.h"

#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager2007.h"
#include "DibCanvas.h"
#include "GuiPixelCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

const UINT_PTR kCheckTimer = 1;

class CLookFrame : public CFrameWnd {
public:
    explicit CLookFrame(bool bCheck) : m_bCheck(bCheck) {}
    BOOL MakeRibbon();

    int m_nResult = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kCheckTimer) {
            KillTimer(kCheckTimer);
            Check();
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        PostQuitMessage(m_nResult);
        CFrameWnd::PostNcDestroy();
    }

private:
    void Check();
    // The screen's pixel at a point of the ribbon against the colour the
    // look's own drawing of the same part gives there.
    bool SameAsDrawn(const char* pszWhat, CPoint ptRibbon, COLORREF clrDrawn);

    bool m_bCheck;
    CZaraRibbonBar m_wndRibbon;
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory* m_pHome = nullptr;
};

BOOL CLookFrame::MakeRibbon()
{
    if (!m_wndRibbon.Create(this))
        return FALSE;
    m_pHome = m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"Home"));
    CZaraRibbonPanel* pClipboard = m_pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pClipboard->Add(new CZaraRibbonButton(34001, L"Paste"));
    pClipboard->Add(new CZaraRibbonButton(34002, L"Cut"));
    CZaraRibbonPanel* pFont = m_pHome->AddPanel(new CZaraRibbonPanel(L"Font"));
    pFont->Add(new CZaraRibbonButton(34003, L"Bold"));
    m_wndRibbon.AddCategory(new CZaraRibbonCategory(&m_wndRibbon, L"View"));
    m_wndRibbon.SetMainButton(&m_mainButton);
    m_wndRibbon.SetActiveCategory(m_pHome);
    RecalcLayout();
    m_wndRibbon.RecalcLayout();
    m_wndRibbon.Invalidate();
    if (m_bCheck)
        SetTimer(kCheckTimer, 1500, nullptr);
    return TRUE;
}

bool CLookFrame::SameAsDrawn(const char* pszWhat, CPoint ptRibbon, COLORREF clrDrawn)
{
    CPoint pt = ptRibbon;
    m_wndRibbon.ClientToScreen(&pt);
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
        DibCanvas category(rectCategory.Width(), rectCategory.Height());
        CZaraBitmapCache cache;
        pLook->DrawCachedSliced(&category.DC(), pLook->m_ctrlRibbonCategoryBack, cache,
                                CRect(0, 0, rectCategory.Width(), rectCategory.Height()));
        const CPoint ptEdge(rectCategory.Width() / 2, rectCategory.Height() - 1);
        bOk = SameAsDrawn("category background", rectCategory.TopLeft() + ptEdge,
                          category.Pixel(ptEdge.x, ptEdge.y)) && bOk;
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
        CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue);
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
        auto* pFrame = new CLookFrame(IsCheckRun(m_lpCmdLine));
        if (!pFrame->Create(nullptr, L"Ardmoor - 2007 look", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(40, 40, 840, 540)) ||
            !pFrame->MakeRibbon()) {
            pFrame->DestroyWindow();
            return FALSE;
        }
        m_pMainWnd = pFrame;
        return TRUE;
    }
};

CLookApp theApp;

}  // namespace
