// The ribbon bar's own window: its height off the top of the frame, the
// tab row with the application button, the tabs and the tab row's
// elements, the active category below, and its painting in the default look.

#include "CZaraGlobalData.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The bar with its painting open to the tests; it keeps the area each
// paint was asked for.
class PaintedRibbonBar : public CZaraRibbonBar {
public:
    void DoPaint(CDC* pDC) override
    {
        CRect rectClip;
        pDC->GetClipBox(rectClip);
        m_paints.push_back(rectClip);
        CZaraRibbonBar::DoPaint(pDC);
    }
    const CRect& BackstageBand() const { return m_rectBackstageBand; }
    std::vector<CRect> m_paints;
};

// A hidden frame whose ribbon bar is made by the bar's own Create: two
// categories with two panels and one with one, and an application button.
class LaidOutRibbon : public CFrameWnd {
public:
    LaidOutRibbon()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"ribbon layout", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 640, 400),
                 nullptr, 0);
        m_bar.Create(this);
        m_pHome = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, L"Home"));
        m_pClipboard = m_pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
        m_pClipboard->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Paste"));
        m_pClipboard->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Cut"));
        m_pClipboard->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Copy"));
        m_pFont = m_pHome->AddPanel(new CZaraRibbonPanel(L"Font"));
        m_pFont->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Bold"));
        m_pView = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, L"View"));
        m_pView->AddPanel(new CZaraRibbonPanel(L"Zoom"))->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Zoom"));
        m_bar.SetMainButton(&m_mainButton);
        m_bar.SetActiveCategory(m_pHome);
        RecalcLayout();
    }
    ~LaidOutRibbon() override
    {
        m_bar.SetMainButton(nullptr);
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}

    PaintedRibbonBar m_bar;
    CZaraRibbonMainButton m_mainButton;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pView = nullptr;
    CZaraRibbonPanel* m_pClipboard = nullptr;
    CZaraRibbonPanel* m_pFont = nullptr;
};

CRect WindowRectIn(CWnd& wnd, CWnd& parent)
{
    CRect rect;
    wnd.GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

// A look whose band behind the tab row is one flat colour; it keeps the bar
// and the rectangle it was asked for.
const COLORREF kTabsFrameColor = RGB(20, 200, 120);
CZaraRibbonBar* s_pTabsFrameBar = nullptr;
CRect s_rectTabsFrame;

class TabsFrameLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(TabsFrameLook)
public:
    void OnDrawRibbonTabsFrame(CDC* pDC, CZaraRibbonBar* pBar, CRect rect) override
    {
        s_pTabsFrameBar = pBar;
        s_rectTabsFrame = rect;
        pDC->FillSolidRect(rect, kTabsFrameColor);
    }
};
IMPLEMENT_DYNCREATE(TabsFrameLook, CZaraVisualManager)

// Makes TabsFrameLook the current look and puts the previous one back.
class TabsFrameLookScope {
public:
    TabsFrameLookScope() : m_pPrevious(CZaraVisualManager::GetInstance()->GetRuntimeClass())
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(TabsFrameLook));
    }
    ~TabsFrameLookScope() { CZaraVisualManager::SetDefaultManager(m_pPrevious); }
    TabsFrameLookScope(const TabsFrameLookScope&) = delete;
    TabsFrameLookScope& operator=(const TabsFrameLookScope&) = delete;

private:
    CRuntimeClass* m_pPrevious;
};

}  // namespace

TEST(RibbonBarLayout, TheLookPaintsTheBandBehindTheTabRowBeneathTheTabs)
{
    TabsFrameLookScope look;
    LaidOutRibbon frame;
    CZaraRibbonBar& bar = frame.m_bar;
    CRect rectClient;
    bar.GetClientRect(rectClient);
    s_pTabsFrameBar = nullptr;
    s_rectTabsFrame.SetRectEmpty();
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    frame.m_bar.DoPaint(&canvas.DC());

    const CRect rectTabs = bar.GetTabsRect();
    ASSERT_FALSE(rectTabs.IsRectEmpty());
    EXPECT_EQ(&bar, s_pTabsFrameBar);
    EXPECT_EQ(rectTabs, s_rectTabsFrame);
    // Right of the last tab the band shows; the active tab's label lies
    // over it.
    const CRect rectView = frame.m_pView->GetTab().GetRect();
    ASSERT_LT(rectView.right + 4, rectTabs.right);
    EXPECT_EQ(kTabsFrameColor, canvas.Pixel((rectView.right + rectTabs.right) / 2, rectTabs.CenterPoint().y));
    const CRect rectHome = frame.m_pHome->GetTab().GetRect();
    int nLabel = 0;
    for (int y = rectHome.top; y < rectHome.bottom; ++y)
        for (int x = rectHome.left; x < rectHome.right; ++x)
            nLabel += canvas.Pixel(x, y) == g_globalData.m_clrBarText;
    EXPECT_GT(nLabel, 10);
}

TEST(RibbonBarLayout, TheBarTakesItsHeightOffTheTopAndPlacesButtonTabsAndCategory)
{
    LaidOutRibbon frame;
    CZaraRibbonBar& bar = frame.m_bar;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    CRect rectClient;
    frame.GetClientRect(rectClient);
    const CRect rectBar = WindowRectIn(bar, frame);
    const CSize sizeBar = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(CRect(0, 0, rectClient.right, sizeBar.cy), rectBar);

    const CRect rectTabs = bar.GetTabsRect();
    const CRect rectMain = frame.m_mainButton.GetRect();
    const CRect rectHome = frame.m_pHome->GetTab().GetRect();
    const CRect rectView = frame.m_pView->GetTab().GetRect();
    EXPECT_EQ(CRect(0, 0, rectClient.right, rectTabs.bottom), rectTabs);
    EXPECT_EQ(0, rectMain.left);
    EXPECT_EQ(rectTabs.Height(), rectMain.Height());
    EXPECT_LE(rectMain.right, rectHome.left);
    EXPECT_EQ(rectHome.right, rectView.left);
    EXPECT_EQ(rectTabs.top, rectHome.top);
    EXPECT_EQ(rectTabs.bottom, rectHome.bottom);

    // The active category fills the rest, its panels side by side in full.
    EXPECT_EQ(CRect(0, rectTabs.bottom, rectClient.right, sizeBar.cy), frame.m_pHome->GetRect());
    EXPECT_TRUE(frame.m_pView->GetRect().IsRectEmpty());
    EXPECT_FALSE(frame.m_pClipboard->IsShownCollapsed());
    EXPECT_FALSE(frame.m_pFont->IsShownCollapsed());
    EXPECT_LT(frame.m_pClipboard->GetRect().right, frame.m_pFont->GetRect().left + 1);
    EXPECT_FALSE(frame.m_pClipboard->GetElement(0)->GetRect().IsRectEmpty());
}

TEST(RibbonBarLayout, TheDefaultLookPaintsTheActiveTabOpenOntoItsCategory)
{
    LaidOutRibbon frame;
    CZaraRibbonBar& bar = frame.m_bar;
    CRect rectClient;
    bar.GetClientRect(rectClient);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const COLORREF clrShadow = g_globalData.m_clrBarShadow;
    const COLORREF clrSentinel = RGB(1, 2, 3);

    struct Case {
        const char* pszWhen;
        CZaraRibbonCategory* pActive;
        CZaraRibbonCategory* pOther;
    };
    for (const Case& c : {Case{"Home active", frame.m_pHome, frame.m_pView},
                          Case{"View active", frame.m_pView, frame.m_pHome}}) {
        SCOPED_TRACE(c.pszWhen);
        // A press on the tab makes its category the active one (the release
        // is left out: it reads the real cursor to highlight what is under it).
        const CPoint ptTab = c.pActive->GetTab().GetRect().CenterPoint();
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptTab.x, ptTab.y));
        ASSERT_EQ(c.pActive, bar.GetActiveCategory());
        const CRect rectCategory = c.pActive->GetRect();
        EXPECT_EQ(CRect(0, bar.GetTabsRect().bottom, rectClient.right, rectClient.bottom), rectCategory);
        EXPECT_TRUE(c.pOther->GetRect().IsRectEmpty());
        EXPECT_FALSE(c.pActive->GetPanel(0)->GetElement(0)->GetRect().IsRectEmpty());

        DibCanvas canvas(rectClient.Width(), rectClient.Height(), clrSentinel);
        frame.m_bar.DoPaint(&canvas.DC());
        const CRect rectTab = c.pActive->GetTab().GetRect();
        const CRect rectOtherTab = c.pOther->GetTab().GetRect();
        // The category's top edge opens under the active tab only.
        EXPECT_EQ(clrFace, canvas.Pixel(rectTab.CenterPoint().x, rectCategory.top));
        EXPECT_EQ(clrShadow, canvas.Pixel(rectOtherTab.CenterPoint().x, rectCategory.top));
        EXPECT_EQ(clrShadow, canvas.Pixel(rectCategory.left + 1, rectCategory.top));
        // Its right and bottom edges in the shadow colour, the face inside.
        EXPECT_EQ(clrShadow, canvas.Pixel(rectCategory.right - 3, rectCategory.CenterPoint().y));
        EXPECT_EQ(clrShadow, canvas.Pixel(rectCategory.CenterPoint().x, rectCategory.bottom - 3));
        // The whole client area is painted, the tab's label in the bar text colour.
        EXPECT_EQ(canvas.PixelCount(), canvas.CountNot(clrSentinel, 0));
        int nLabel = 0;
        for (int y = rectTab.top; y < rectTab.bottom; ++y)
            for (int x = rectTab.left; x < rectTab.right; ++x)
                nLabel += canvas.Pixel(x, y) == g_globalData.m_clrBarText;
        EXPECT_GT(nLabel, 10);
    }
}

TEST(RibbonBarLayout, MinimisingKeepsTheTabRowAndTheTabRowElementsStandAtItsRightEnd)
{
    LaidOutRibbon frame;
    CZaraRibbonBar& bar = frame.m_bar;
    auto* pClose = new CZaraRibbonCaptionButton(SC_CLOSE);
    bar.GetTabElements().AddButton(pClose);
    bar.RecalcLayout();
    const CRect rectTabs = bar.GetTabsRect();
    const CRect rectClose = pClose->GetRect();
    EXPECT_FALSE(rectClose.IsRectEmpty());
    EXPECT_LE(rectClose.right, rectTabs.right);
    EXPECT_GE(rectClose.right, rectTabs.right - 4);
    EXPECT_GE(rectClose.top, rectTabs.top);
    EXPECT_LE(rectClose.bottom, rectTabs.bottom);
    EXPECT_LE(frame.m_pView->GetTab().GetRect().right, rectClose.left);

    const int nFull = WindowRectIn(bar, frame).Height();
    bar.ToggleMinimizeState();
    EXPECT_EQ(1u, bar.GetHideFlags());
    EXPECT_EQ(rectTabs.Height(), WindowRectIn(bar, frame).Height());
    EXPECT_TRUE(frame.m_pHome->GetRect().IsRectEmpty());
    EXPECT_FALSE(frame.m_pHome->GetTab().GetRect().IsRectEmpty());
    bar.ToggleMinimizeState();
    EXPECT_EQ(0u, bar.GetHideFlags());
    EXPECT_EQ(nFull, WindowRectIn(bar, frame).Height());
    EXPECT_FALSE(frame.m_pClipboard->GetElement(0)->GetRect().IsRectEmpty());
    bar.GetTabElements().RemoveAll();
}

TEST(RibbonBarLayout, TheBackstageScrollBandHoldsTheCaptionAndTabRowsAndIsRepaintedWhenTheViewScrolls)
{
    LaidOutRibbon frame;
    PaintedRibbonBar& bar = frame.m_bar;
    // Without a caption row the band is the tab row.
    ASSERT_TRUE(bar.GetCaptionRect().IsRectEmpty());
    EXPECT_FALSE(bar.GetTabsRect().IsRectEmpty());
    EXPECT_EQ(bar.GetTabsRect(), bar.BackstageBand());

    bar.SetReplaceFrameCaption(TRUE);
    frame.RecalcLayout();
    const CRect rectCaption = bar.GetCaptionRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    EXPECT_EQ(CRect(rectCaption.left, rectCaption.top, rectCaption.right, bar.GetTabsRect().bottom),
              bar.BackstageBand());

    // A new position repaints the band at once; the same one does nothing.
    frame.ShowWindow(SW_SHOWNA);
    frame.UpdateWindow();
    bar.UpdateWindow();
    bar.m_paints.clear();
    bar.SetBackstageHorzScrollPos(40);
    ASSERT_EQ(1u, bar.m_paints.size());
    EXPECT_EQ(bar.BackstageBand(), bar.m_paints[0]);
    bar.SetBackstageHorzScrollPos(40);
    EXPECT_EQ(1u, bar.m_paints.size());
    bar.SetBackstageHorzScrollPos(0);
    bar.SetReplaceFrameCaption(FALSE);
}
