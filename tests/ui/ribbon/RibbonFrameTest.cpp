// A ribbon bar in a library frame: the frame's bar layout gives it the
// height it asks for along the top, and a bar that draws the frame's
// caption takes the place of the frame's own caption. What the ribbon
// tells the looks of its caption, popups, tabs and elements.

#include "CZaraFrameImpl.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonDefaultPanelButton.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraRibbonTab.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2007.h"
#include "CZaraVisualManagerVS2012.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ScopedRestore.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ribbon_frame_test {

// A library frame whose ribbon bar is made with Create and filled after.
class RibbonFrame : public CZaraFrameWnd {
public:
    RibbonFrame()
    {
        Create(nullptr, L"Ribbon Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 420));
        m_bar.Create(this);
    }
    ~RibbonFrame() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}
    // System commands are recorded, not carried out.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_SYSCOMMAND)
            return CZaraFrameWnd::WindowProc(message, wParam, lParam);
        m_sysCommands.push_back((UINT)(wParam & 0xFFF0));
        return 0;
    }

    CZaraRibbonCategory* AddCategory(LPCTSTR lpszName)
    {
        CZaraRibbonCategory* pCategory = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, lpszName));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
        pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        pPanel->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
        return pCategory;
    }
    // The bar's window rectangle in the frame's client coordinates.
    CRect BarRect()
    {
        CRect rect;
        m_bar.GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }

    // The client area's top in window coordinates, and its width.
    CSize ClientOffset()
    {
        CRect rectWindow, rectClient;
        GetWindowRect(rectWindow);
        GetClientRect(rectClient);
        ClientToScreen(rectClient);
        return CSize(rectClient.Width(), rectClient.top - rectWindow.top);
    }

    CZaraRibbonBar m_bar;
    std::vector<UINT> m_sysCommands;
};

}  // namespace ribbon_frame_test

using ribbon_frame_test::RibbonFrame;

// The frame's layout follows the bar: filled, minimised and restored, the
// bar spans the client width at the height it asks for, and the frame's
// content starts below it.
TEST(RibbonFrame, TheFramesLayoutGivesTheBarTheHeightItAsksFor)
{
    RibbonFrame frame;
    ASSERT_NE(nullptr, frame.m_bar.GetSafeHwnd());
    const int nEmpty = frame.m_bar.CalcFixedLayout(FALSE, TRUE).cy;
    CZaraRibbonCategory* pHome = frame.AddCategory(L"Home");
    frame.m_bar.SetActiveCategory(pHome);
    const int nFilled = frame.m_bar.CalcFixedLayout(FALSE, TRUE).cy;
    ASSERT_GT(nFilled, nEmpty);

    CRect rectClient;
    frame.GetClientRect(rectClient);
    auto check = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        frame.RecalcLayout();
        const int nAsked = frame.m_bar.CalcFixedLayout(FALSE, TRUE).cy;
        EXPECT_EQ(CRect(0, 0, rectClient.Width(), nAsked), frame.BarRect());
        EXPECT_EQ(nAsked, frame.GetDockManager()->GetClientAreaBounds().top);
    };
    check("filled");
    frame.m_bar.ToggleMinimizeState();
    ASSERT_LT(frame.m_bar.CalcFixedLayout(FALSE, TRUE).cy, nFilled);
    check("minimised");
    frame.m_bar.ToggleMinimizeState();
    check("restored");
    EXPECT_EQ(nFilled, frame.BarRect().Height());

    // The quick access toolbar moving between the caption row and a row
    // of its own below the ribbon relays the frame out at once.
    frame.m_bar.GetQuickAccessToolbar().Add(pHome->GetPanel(0)->GetElement(0));
    const struct {
        const char* pszName;
        BOOL bOnTop;
    } steps[] = {{"toolbar below", FALSE}, {"toolbar on top", TRUE}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pszName);
        frame.m_bar.SetQuickAccessToolbarOnTop(step.bOnTop);
        frame.GetClientRect(rectClient);
        const int nAsked = frame.m_bar.CalcFixedLayout(FALSE, TRUE).cy;
        EXPECT_GT(nAsked, nFilled);
        EXPECT_EQ(CRect(0, 0, rectClient.Width(), nAsked), frame.BarRect());
    }
}

// The looks learn of a frame's ribbon bar through the frames' table: which
// bar a frame has, whether it draws the frame's caption (only while its
// window shows) and how tall that caption is. The base look then gives
// such a frame its rounded window region.
TEST(RibbonFrame, TheLooksFindTheFramesRibbonAndWhetherItCarriesTheCaption)
{
    RibbonFrame frame;
    frame.m_bar.SetActiveCategory(frame.AddCategory(L"Home"));
    frame.RecalcLayout();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(&frame.m_bar, pLook->GetFrameRibbonBar(&frame));
    RibbonHostFrame plain;
    EXPECT_EQ(nullptr, pLook->GetFrameRibbonBar(&plain));
    EXPECT_NE(nullptr, zara::LookFrames().pfnGetFrames);  // the frames' own entries stay

    const CSize sizeWindow(300, 200);
    const struct {
        const char* pszName;
        BOOL bReplace;
        BOOL bShown;
        BOOL bCarries;
    } cases[] = {
        {"draws the caption", TRUE, TRUE, TRUE},
        {"leaves the caption to the frame", FALSE, TRUE, FALSE},
        {"hidden", TRUE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        frame.m_bar.SetReplaceFrameCaption(c.bReplace);
        frame.m_bar.ShowWindow(c.bShown ? SW_SHOWNOACTIVATE : SW_HIDE);
        frame.m_bar.RecalcLayout();
        EXPECT_EQ(c.bCarries, zara::look::IsRibbonReplacingCaption(&frame.m_bar));
        EXPECT_EQ(frame.m_bar.GetCaptionHeight(), zara::look::RibbonCaptionHeight(&frame.m_bar));
        if (c.bReplace)
            EXPECT_GE(frame.m_bar.GetCaptionHeight(), ::GetSystemMetrics(SM_CYCAPTION));

        frame.SetWindowRgn(nullptr, FALSE);
        EXPECT_EQ(c.bCarries, pLook->OnSetWindowRegion(&frame, sizeWindow));
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        const int nKind = ::GetWindowRgn(frame.GetSafeHwnd(), (HRGN)rgn.GetSafeHandle());
        if (c.bCarries) {
            ASSERT_NE(ERROR, nKind);
            EXPECT_FALSE(rgn.PtInRegion(0, 0));                    // the top corners are cut
            EXPECT_FALSE(rgn.PtInRegion(sizeWindow.cx - 1, 0));
            EXPECT_TRUE(rgn.PtInRegion(5, 5));
            EXPECT_TRUE(rgn.PtInRegion(0, sizeWindow.cy - 1));      // the bottom ones are not
        } else {
            EXPECT_EQ(ERROR, nKind);
        }
    }
    frame.SetWindowRgn(nullptr, FALSE);
}

// Status bar elements of the right-hand group draw as extended ones.
TEST(RibbonFrame, TheStatusBarsRightHandElementsAreExtended)
{
    CZaraRibbonStatusBar bar;
    auto* pLeft = new CZaraRibbonButton(ID_RT_SAVE, L"Ready");
    auto* pRight = new CZaraRibbonButton(ID_RT_OPEN, L"Zoom");
    bar.AddExtendedElement(pRight);
    pLeft->SetParentRibbonBar(&bar);
    EXPECT_TRUE(zara::look::RibbonState(pRight).bExtended);
    EXPECT_FALSE(zara::look::RibbonState(pLeft).bExtended);
    CZaraRibbonButton loose(ID_RT_OPEN, L"Loose");
    EXPECT_FALSE(zara::look::RibbonState(&loose).bExtended);
    delete pLeft;
}

// A status bar over its frame's bottom border says so to the looks; the
// 2007 look then ends its pane borders 3 pixels sooner: the separator of a
// bar over the border draws as that of a bar inside it 3 pixels shorter.
TEST(RibbonFrame, AStatusBarOverTheFramesBottomBorderEndsItsPaneBordersSooner)
{
    const auto pfnBottom = zara::LookRibbon().pfnIsStatusBarBottomBorder;
    ASSERT_NE(nullptr, pfnBottom);
    CZaraRibbonStatusBar bar;
    CZaraRibbonBar ribbon;
    EXPECT_FALSE(pfnBottom(&bar));
    EXPECT_FALSE(pfnBottom(&ribbon));
    EXPECT_FALSE(pfnBottom(nullptr));

    CZaraVisualManager::SetDefaultManager(nullptr);
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    {
        CZaraVisualManager2007 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_TRUE(look.IsStyleActive());
        const COLORREF kBack = RGB(1, 2, 3);
        DibCanvas over(40, 60, kBack), inside(40, 60, kBack), insideFull(40, 60, kBack);
        look.OnDrawSeparator(&inside.DC(), &bar, CRect(10, 10, 16, 37), TRUE);
        look.OnDrawSeparator(&insideFull.DC(), &bar, CRect(10, 10, 16, 40), TRUE);
        bar.m_bBottomBorder = TRUE;
        EXPECT_TRUE(pfnBottom(&bar));
        look.OnDrawSeparator(&over.DC(), &bar, CRect(10, 10, 16, 40), TRUE);
        int nDrawn = 0, nSame = 0, nFullSame = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 40; ++x) {
                nDrawn += over.Pixel(x, y) != kBack ? 1 : 0;
                nSame += over.Pixel(x, y) == inside.Pixel(x, y) ? 1 : 0;
                nFullSame += over.Pixel(x, y) == insideFull.Pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(nDrawn, 0);
        EXPECT_EQ(40 * 60, nSame);
        EXPECT_LT(nFullSame, 40 * 60);
    }
    CZaraVisualManager2007::CleanStyleResources();
    g_globalData.UpdateSysColors();
}

namespace ribbon_frame_test {

// The current look for the life of a test.
class CurrentLookScope {
public:
    explicit CurrentLookScope(CRuntimeClass* pClass) { CZaraVisualManager::SetDefaultManager(pClass); }
    ~CurrentLookScope() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
    CurrentLookScope(const CurrentLookScope&) = delete;
    CurrentLookScope& operator=(const CurrentLookScope&) = delete;
};

// A ribbon frame with a ribbon status bar as its status bar.
class StatusBarFrame : public RibbonFrame {
public:
    StatusBarFrame()
    {
        m_bar.SetActiveCategory(AddCategory(L"Home"));
        m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR);
        ShowWindow(SW_SHOWNOACTIVATE);
        RecalcLayout();
    }
    ~StatusBarFrame() override
    {
        if (m_status.GetSafeHwnd() != nullptr)
            m_status.DestroyWindow();
    }
    // The frame's bottom border below its client area.
    int BottomBorder()
    {
        CRect rectWindow, rectClient;
        GetWindowRect(rectWindow);
        GetClientRect(rectClient);
        ClientToScreen(rectClient);
        return rectWindow.bottom - rectClient.bottom;
    }

    CZaraRibbonStatusBar m_status;
};

}  // namespace ribbon_frame_test

// Shown or hidden, a ribbon status bar has its frame settle its bottom
// border at once: the bar covers the border exactly while it shows, and
// the frame stands as a full non-client layout would leave it.
TEST(RibbonFrame, AStatusBarShownOrHiddenSettlesTheFramesBottomBorderAtOnce)
{
    ribbon_frame_test::CurrentLookScope scope(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption());
    ribbon_frame_test::StatusBarFrame frame;
    ASSERT_NE(nullptr, frame.m_status.GetSafeHwnd());
    const struct {
        const char* pszName;
        int nShow;
        BOOL bOver;
    } steps[] = {
        {"hidden", SW_HIDE, FALSE},
        {"shown", SW_SHOWNOACTIVATE, TRUE},
        {"hidden again", SW_HIDE, FALSE},
    };
    int nOver = -1;
    int nInside = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pszName);
        frame.m_status.ShowWindow(step.nShow);
        EXPECT_EQ(step.bOver, frame.m_status.m_bBottomBorder);
        const int nBorder = frame.BottomBorder();
        (step.bOver ? nOver : nInside) = nBorder;
        // What the frame's own layout makes of the same state.
        frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(step.bOver, frame.m_status.m_bBottomBorder);
        EXPECT_EQ(nBorder, frame.BottomBorder());
    }
    EXPECT_GT(nInside, nOver);
}

namespace ribbon_frame_test {

// The modifier keys as a test holds them.
int& HeldKeys()
{
    static int s_nHeld = 0;  // MK_CONTROL, MK_SHIFT
    return s_nHeld;
}

SHORT WINAPI HeldKeyState(int nKey)
{
    const BOOL bDown = (nKey == VK_CONTROL && (HeldKeys() & MK_CONTROL) != 0) ||
                       (nKey == VK_SHIFT && (HeldKeys() & MK_SHIFT) != 0);
    return bDown ? static_cast<SHORT>(0x8000) : 0;
}

}  // namespace ribbon_frame_test

// Ctrl+F1 in the frame minimises the ribbon and restores it, while the bar
// shows and has an active category; other F1 keys leave it as it is.
TEST(RibbonFrame, CtrlF1MinimisesAndRestoresTheRibbon)
{
    using ribbon_frame_test::HeldKeys;
    ScopedValue<CZaraFrameImpl::PFN_GETKEYSTATE> keys(CZaraFrameImpl::s_pfnGetKeyState,
                                                      &ribbon_frame_test::HeldKeyState);
    ScopedValue<int> held(HeldKeys(), 0);
    const struct {
        const char* pszCase;
        int nKeys;
        BOOL bBarShown;
        BOOL bActiveCategory;
        int nPresses;
        DWORD dwHideFlags;
    } cases[] = {
        {"Ctrl+F1", MK_CONTROL, TRUE, TRUE, 1, 1},
        {"Ctrl+F1 twice", MK_CONTROL, TRUE, TRUE, 2, 0},
        {"F1", 0, TRUE, TRUE, 1, 0},
        {"Ctrl+Shift+F1", MK_CONTROL | MK_SHIFT, TRUE, TRUE, 1, 0},
        {"the bar hidden", MK_CONTROL, FALSE, TRUE, 1, 0},
        {"no active category", MK_CONTROL, TRUE, FALSE, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        RibbonFrame frame;
        CZaraRibbonCategory* pHome = frame.AddCategory(L"Home");
        if (c.bActiveCategory)
            frame.m_bar.SetActiveCategory(pHome);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        frame.RecalcLayout();
        if (!c.bBarShown)
            frame.m_bar.ShowWindow(SW_HIDE);
        ASSERT_EQ(0u, frame.m_bar.GetHideFlags());
        HeldKeys() = c.nKeys;
        for (int i = 0; i < c.nPresses; ++i) {
            MSG msg = {frame.m_bar.GetSafeHwnd(), WM_KEYDOWN, VK_F1, 1};
            frame.PreTranslateMessage(&msg);
        }
        HeldKeys() = 0;
        EXPECT_EQ(c.dwHideFlags, frame.m_bar.GetHideFlags());
    }
}

// The frame's buttons in the caption are elements the bar shows itself,
// outside its panels: they carry its mark.
TEST(RibbonFrame, TheFramesButtonsInTheCaptionAreTheBarsOwn)
{
    RibbonFrame frame;
    frame.m_bar.SetActiveCategory(frame.AddCategory(L"Home"));
    frame.m_bar.SetReplaceFrameCaption(TRUE);
    frame.RecalcLayout();
    frame.m_bar.RecalcLayout();
    const CZaraRibbonElementArray& buttons = frame.m_bar.GetFrameButtons();
    ASSERT_EQ(3, buttons.GetSize());
    for (INT_PTR i = 0; i < buttons.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(buttons[i]->IsBarLevel());
        EXPECT_EQ(&frame.m_bar, buttons[i]->GetParentRibbonBar());
    }
}

// A bar that draws the frame's caption takes its place: the frame keeps
// only its border above the client area, and the bar's caption row shows
// the frame's minimise, maximise and close buttons, which send the frame
// its system commands.
TEST(RibbonFrame, ABarThatDrawsTheCaptionTakesThePlaceOfTheFramesOwn)
{
    RibbonFrame frame;
    frame.m_bar.SetActiveCategory(frame.AddCategory(L"Home"));
    frame.RecalcLayout();
    const CSize sizeOwn = frame.ClientOffset();

    frame.m_bar.SetReplaceFrameCaption(TRUE);
    frame.RecalcLayout();
    frame.m_bar.RecalcLayout();
    const CSize sizeReplaced = frame.ClientOffset();
    EXPECT_EQ(sizeOwn.cx, sizeReplaced.cx);
    EXPECT_EQ(sizeOwn.cy - ::GetSystemMetrics(SM_CYCAPTION), sizeReplaced.cy);
    EXPECT_EQ(g_globalUtils.CalcNcSize(&frame).cy, sizeReplaced.cy);

    const CZaraRibbonElementArray& buttons = frame.m_bar.GetFrameButtons();
    ASSERT_EQ(3, buttons.GetSize());
    const UINT ids[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};
    CRect rectCaption;
    frame.m_bar.GetClientRect(rectCaption);
    int xRight = rectCaption.right;
    for (int i = 2; i >= 0; --i) {
        EXPECT_EQ(ids[i], buttons[i]->GetID());
        const CRect rect = buttons[i]->GetRect();
        EXPECT_EQ(xRight, rect.right) << i;
        EXPECT_EQ(::GetSystemMetrics(SM_CXMENUSIZE), rect.Width()) << i;
        EXPECT_LE(rect.bottom, frame.m_bar.GetCaptionHeight()) << i;
        xRight = rect.left;
    }

    const CPoint ptClose = buttons[2]->GetRect().CenterPoint();
    EXPECT_EQ(buttons[2], frame.m_bar.HitTest(ptClose));
    const LPARAM lParam = MAKELPARAM(ptClose.x, ptClose.y);
    frame.m_bar.SendMessage(WM_MOUSEMOVE, 0, lParam);
    frame.m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    frame.m_bar.SendMessage(WM_LBUTTONUP, 0, lParam);
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, frame.m_sysCommands.size());
    EXPECT_EQ((UINT)SC_CLOSE, frame.m_sysCommands[0]);

    // Given back: the frame's own caption returns and the buttons go.
    frame.m_bar.SetReplaceFrameCaption(FALSE);
    frame.RecalcLayout();
    frame.m_bar.RecalcLayout();
    EXPECT_EQ(sizeOwn, frame.ClientOffset());
    EXPECT_TRUE(buttons[2]->GetRect().IsRectEmpty());
}

// ---- what the ribbon tells the looks through their ribbon table: the
// caption and its quick access toolbar, the kind of a popup's panel menu
// bar, the main button's bar state, categories in popups, context tabs
// and the flags of single elements

namespace look_table_test {

// A frame's ribbon bar with one category and a quick access toolbar of
// two commands and its customise button.
class CaptionFrame : public ribbon_frame_test::RibbonFrame {
public:
    CaptionFrame()
    {
        CZaraRibbonCategory* pHome = AddCategory(L"Home");
        m_bar.SetActiveCategory(pHome);
        CZaraRibbonQuickAccessToolbar& qat = m_bar.GetQuickAccessToolbar();
        qat.AddButton(new CZaraRibbonQuickAccessCustomizeButton);
        qat.SetParentRibbonBar(&m_bar);
        qat.Add(pHome->GetPanel(0)->GetElement(0));
        qat.Add(pHome->GetPanel(0)->GetElement(1));
    }
    ~CaptionFrame() override
    {
        if (m_hSolidIcon != nullptr)
            ::DestroyIcon(m_hSolidIcon);
    }
    // An icon of one colour for the frame, drawn by the bar's caption on top.
    void ShowSolidIcon(COLORREF clr)
    {
        m_hSolidIcon = MakeSolidIcon(::GetSystemMetrics(SM_CXSMICON), clr);
        SetIcon(m_hSolidIcon, FALSE);
        Lay(TRUE, TRUE);
    }
    void Lay(BOOL bReplace, BOOL bOnTop)
    {
        m_bar.SetReplaceFrameCaption(bReplace);
        m_bar.SetQuickAccessToolbarOnTop(bOnTop);
        RecalcLayout();
        m_bar.RecalcLayout();
    }

private:
    HICON m_hSolidIcon = nullptr;
};

zara::LookRibbonMenuBar MenuBarOf(const CZaraRibbonPanelMenuBar& bar)
{
    zara::LookRibbonMenuBar info;
    zara::LookRibbon().pfnGetPanelMenuBar(&bar, info);
    return info;
}

// The kinds as one string, to compare a case in one line.
CString Kinds(const zara::LookRibbonMenuBar& bar)
{
    CString s;
    s += bar.bMainPanel ? L"main " : L"";
    s += bar.bMenuLook ? L"menu " : L"";
    s += bar.bQuickAccess ? L"qat " : L"";
    s += bar.bCategory ? L"category " : L"";
    s += bar.bFloaty ? L"floaty " : L"";
    s += bar.bPanel ? L"panel " : L"";
    return s.TrimRight();
}

// A button copied to the quick access toolbar, or not.
class PlacedButton : public CZaraRibbonButton {
public:
    explicit PlacedButton(BOOL bQuickAccess) : CZaraRibbonButton(ID_RT_OPEN, L"Open")
    {
        m_bQuickAccessMode = bQuickAccess;
    }
};

}  // namespace look_table_test

// The caption as the looks paint it: the bar's glass, where its quick
// access toolbar is and how many items it holds, whether it draws the
// frame's caption and so its icon, which then fits the square the bar
// leaves for it left of the toolbar.
TEST(RibbonLookTable, TheCaptionTellsWhereTheQuickAccessToolbarAndIconGo)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnGetCaption);
    look_table_test::CaptionFrame frame;
    CZaraRibbonQuickAccessToolbar& qat = frame.m_bar.GetQuickAccessToolbar();
    ASSERT_EQ(3, qat.GetCount());
    const struct {
        const char* pszName;
        BOOL bReplace, bOnTop;
    } cases[] = {
        {"caption drawn, toolbar on top", TRUE, TRUE},
        {"caption drawn, toolbar below", TRUE, FALSE},
        {"frame's caption, toolbar on top", FALSE, TRUE},
        {"frame's caption, toolbar below", FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        frame.Lay(c.bReplace, c.bOnTop);
        zara::LookRibbonCaption caption;
        t.pfnGetCaption(&frame.m_bar, caption);
        EXPECT_EQ(c.bReplace, caption.bDrawsFrameCaption);
        EXPECT_EQ(!c.bOnTop, caption.bQuickAccessBelow);
        EXPECT_EQ(frame.m_bar.IsCaptionOnGlass(), caption.bOnGlass);
        EXPECT_FALSE(caption.b2010Look);
        EXPECT_EQ(3, caption.nQuickAccessItems);
        ASSERT_FALSE(qat.GetRect().IsRectEmpty());
        EXPECT_EQ(qat.GetRect(), caption.rectQuickAccess);
        EXPECT_EQ(qat.GetRect(), caption.rectQuickAccessOuter);
        // On top the toolbar sits in the caption row, below under the bar's contents.
        EXPECT_EQ(c.bOnTop, caption.rectQuickAccess.bottom <= frame.m_bar.GetCaptionHeight());
        EXPECT_EQ(c.bReplace, caption.bCaptionIcon);
        if (!c.bReplace) {
            EXPECT_EQ(0, caption.nCaptionMargin);
            continue;
        }
        // Where the look puts the icon: half the margin in from the caption
        // widened by the frame's border, plus two.
        const int xIcon = -g_globalUtils.CalcNcSize(&frame).cx + caption.nCaptionMargin / 2 + 2;
        EXPECT_GE(xIcon, 0);
        EXPECT_LE(xIcon + ::GetSystemMetrics(SM_CXSMICON), frame.m_bar.GetCaptionHeight() + 1);
        if (c.bOnTop)
            EXPECT_LE(xIcon + ::GetSystemMetrics(SM_CXSMICON), caption.rectQuickAccess.left);
    }

    // The 2010 layout shows through.
    frame.m_bar.Set2010Look(TRUE);
    zara::LookRibbonCaption caption;
    t.pfnGetCaption(&frame.m_bar, caption);
    EXPECT_TRUE(caption.b2010Look);
}

// The 2007 look paints the bar's caption from these answers: the frame's
// icon in the square left of the toolbar, and the toolbar's own background
// where the caption background would be without them.
TEST(RibbonLookTable, The2007LookPaintsTheIconAndToolbarBackgroundIntoTheCaption)
{
    look_table_test::CaptionFrame frame;
    const COLORREF clrIcon = RGB(0, 0, 255);
    frame.ShowSolidIcon(clrIcon);
    CZaraVisualManager::SetDefaultManager(nullptr);
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    {
        CZaraVisualManager2007 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_TRUE(look.IsStyleActive());
        const CRect rectCaption = frame.m_bar.GetCaptionRect();
        auto paint = [&](DibCanvas& canvas) {
            look.OnDrawRibbonCaption(&canvas.DC(), &frame.m_bar, rectCaption, frame.m_bar.GetCaptionTextRect());
        };
        const zara::LookRibbonTable* pRegistered = &zara::LookRibbon();
        zara::LookRibbonTable noCaption = *pRegistered;
        noCaption.pfnGetCaption = nullptr;
        DibCanvas with(rectCaption.Width(), rectCaption.Height()), without(rectCaption.Width(), rectCaption.Height());
        paint(with);
        zara::SetLookRibbonTable(&noCaption);
        paint(without);
        zara::SetLookRibbonTable(pRegistered);
        zara::LookRibbonCaption caption;
        ASSERT_NE(nullptr, zara::LookRibbon().pfnGetCaption);

        // The icon: its middle row, across the square the bar leaves for it.
        zara::LookRibbon().pfnGetCaption(&frame.m_bar, caption);
        const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
        const int xIcon = -g_globalUtils.CalcNcSize(&frame).cx + caption.nCaptionMargin / 2 + 2;
        const int yMiddle = rectCaption.top + rectCaption.Height() / 2;
        int nIcon = 0;
        for (int x = 0; x < caption.rectQuickAccess.left; ++x)
            nIcon += with.Pixel(x, yMiddle) == clrIcon ? 1 : 0;
        EXPECT_EQ(cxIcon, nIcon);
        EXPECT_EQ(clrIcon, with.Pixel(xIcon + cxIcon / 2, yMiddle));
        EXPECT_NE(clrIcon, without.Pixel(xIcon + cxIcon / 2, yMiddle));

        // The toolbar's place: the caption background without the answers,
        // the toolbar's background with them.
        const CPoint ptToolbar(caption.rectQuickAccess.left + 4, caption.rectQuickAccess.CenterPoint().y);
        EXPECT_NE(without.Pixel(ptToolbar.x, ptToolbar.y), with.Pixel(ptToolbar.x, ptToolbar.y));
        EXPECT_EQ(without.Pixel(rectCaption.Width() / 2, 1), with.Pixel(rectCaption.Width() / 2, 1));
    }
    CZaraVisualManager2007::CleanStyleResources();
    g_globalData.UpdateSysColors();
}

// The 2010 look paints the frame's icon where the bar leaves room for it and
// the quick access toolbar's background behind the toolbar, from what the
// ribbon tells it of the bar; without those answers neither.
TEST(RibbonLookTable, The2010LookPaintsTheIconAndToolbarBackgroundIntoTheCaption)
{
    look_table_test::CaptionFrame frame;
    const COLORREF clrIcon = RGB(0, 0, 255);
    frame.ShowSolidIcon(clrIcon);
    {
        RibbonStyled2010Look styled;
        ASSERT_TRUE(styled.m_look.IsStyleActive());
        const CRect rectCaption = frame.m_bar.GetCaptionRect();
        ASSERT_FALSE(rectCaption.IsRectEmpty());
        auto paint = [&](DibCanvas& canvas) {
            styled.m_look.OnDrawRibbonCaption(&canvas.DC(), &frame.m_bar, rectCaption,
                                              frame.m_bar.GetCaptionTextRect());
        };
        const zara::LookRibbonTable* pRegistered = &zara::LookRibbon();
        zara::LookRibbonTable noBar = *pRegistered;
        noBar.pfnGetBar2010 = nullptr;
        DibCanvas with(rectCaption.right, rectCaption.bottom), without(rectCaption.right, rectCaption.bottom);
        paint(with);
        zara::SetLookRibbonTable(&noBar);
        paint(without);
        zara::SetLookRibbonTable(pRegistered);

        zara::LookRibbon2010Bar bar;
        zara::LookRibbon().pfnGetBar2010(&frame.m_bar, bar);
        const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        const CPoint ptIcon(rectCaption.left + 2 + bar.nCaptionLeftWidth / 2 + sizeIcon.cx / 2,
                            rectCaption.top + std::max<int>(0, (rectCaption.Height() - sizeIcon.cy) / 2) +
                                sizeIcon.cy / 2);
        EXPECT_EQ(clrIcon, with.Pixel(ptIcon.x, ptIcon.y));
        EXPECT_NE(clrIcon, without.Pixel(ptIcon.x, ptIcon.y));
        EXPECT_LE(ptIcon.x + sizeIcon.cx / 2, bar.rectQAT.left);

        const CPoint ptToolbar(bar.rectQAT.left + 2, bar.rectQAT.CenterPoint().y);
        EXPECT_NE(without.Pixel(ptToolbar.x, ptToolbar.y), with.Pixel(ptToolbar.x, ptToolbar.y));
    }
}

// Only the quick access toolbar leads back to its ribbon bar.
TEST(RibbonLookTable, OnlyTheQuickAccessToolbarNamesItsBar)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnQuickAccessBar);
    CZaraRibbonBar bar;
    CZaraRibbonQuickAccessToolbar& qat = bar.GetQuickAccessToolbar();
    qat.SetParentRibbonBar(&bar);
    CZaraRibbonButtonsGroup group;
    group.SetParentRibbonBar(&bar);
    CZaraRibbonQuickAccessToolbar loose;
    EXPECT_EQ(&bar, t.pfnQuickAccessBar(&qat));
    EXPECT_EQ(nullptr, t.pfnQuickAccessBar(&group));
    EXPECT_EQ(nullptr, t.pfnQuickAccessBar(&loose));
}

// Each kind of popup bar reads as that kind alone; only panel menu bars
// count as such.
TEST(RibbonLookTable, PanelMenuBarsTellTheirKind)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnGetPanelMenuBar);
    ASSERT_NE(nullptr, t.pfnAsPanelMenuBar);
    CZaraRibbonBar bar;
    CZaraRibbonCategory category(&bar, L"Home");
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Panel"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    CZaraRibbonMainPanel mainPanel;
    CZaraRibbonButton item(ID_RT_OPEN, L"Open");
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&item);

    CZaraRibbonPanelMenuBar panelBar(pPanel);
    CZaraRibbonPanelMenuBar mainBar(&mainPanel);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    menuBar.m_bButtonMenuMode = TRUE;
    CZaraRibbonPanelMenuBar listBar(&bar, items, TRUE);
    CZaraRibbonPanelMenuBar floatyBar;
    floatyBar.m_bFloatyMode = TRUE;
    CZaraRibbonPanelMenuBar categoryBar;
    categoryBar.SetCategory(new CZaraRibbonCategory(&bar, L"Copy"), CSize(300, 90));
    const struct {
        const char* pszName;
        const CZaraRibbonPanelMenuBar& bar;
        const wchar_t* pszKinds;
    } cases[] = {
        {"collapsed panel", panelBar, L"panel"},  {"application menu", mainBar, L"main"},
        {"button menu", menuBar, L"menu"},        {"element list", listBar, L""},
        {"mini toolbar", floatyBar, L"floaty"},   {"category", categoryBar, L"category"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(CString(c.pszKinds), look_table_test::Kinds(look_table_test::MenuBarOf(c.bar)));
    }
    bar.Set2010Look(TRUE);
    EXPECT_TRUE(look_table_test::MenuBarOf(menuBar).b2010Look);
    EXPECT_FALSE(look_table_test::MenuBarOf(floatyBar).b2010Look);  // no ribbon bar

    EXPECT_EQ(&panelBar, t.pfnAsPanelMenuBar(&panelBar));
    EXPECT_EQ(nullptr, t.pfnAsPanelMenuBar(&bar));
    EXPECT_EQ(nullptr, t.pfnAsPanelMenuBar(nullptr));
}

// A panel menu bar tells whether its panel is laid out as a menu, and the
// 2010 and 2007 looks start its separators after the menu's image column
// only then (the bar itself never shows an image column of its own).
TEST(RibbonLookTable, PanelMenuSeparatorsFollowTheMenuLayout)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnIsPanelMenuBarMenuLayout);
    CZaraRibbonBar bar;
    CZaraRibbonCategory category(&bar, L"Home");
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    CZaraRibbonPanelMenuBar panelBar(pPanel);
    ASSERT_NE(nullptr, panelBar.GetPanel());
    EXPECT_FALSE(t.pfnIsPanelMenuBarMenuLayout(&panelBar));
    EXPECT_FALSE(t.pfnIsPanelMenuBarMenuLayout(&bar));
    EXPECT_FALSE(t.pfnIsPanelMenuBarMenuLayout(nullptr));

    const COLORREF kBack = RGB(1, 2, 3);
    const CRect rectLine(10, 20, 110, 21);
    auto check = [&](CZaraVisualManager2007& look, const std::function<void(CDC*, const CRect&)>& line) {
        // The image column is as wide as the toolbars' menu images.
        const int nMenuLeft = rectLine.left + CZaraToolBar::GetMenuImageSize().cx + 1 + look.GetMenuImageMarginSize();
        for (BOOL bMenuLayout : {FALSE, TRUE}) {
            SCOPED_TRACE(bMenuLayout ? "laid out as a menu" : "laid out as a panel");
            panelBar.GetPanel()->m_bMenuLayout = bMenuLayout;
            EXPECT_EQ(bMenuLayout, t.pfnIsPanelMenuBarMenuLayout(&panelBar));
            DibCanvas drawn(120, 40, kBack), expected(120, 40, kBack);
            look.OnDrawSeparator(&drawn.DC(), &panelBar, rectLine, FALSE);
            CRect rectExpected = rectLine;
            if (bMenuLayout)
                rectExpected.left = nMenuLeft;
            line(&expected.DC(), rectExpected);
            EXPECT_GT(expected.CountNot(kBack), 0);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 120; ++x)
                    ASSERT_EQ(expected.Pixel(x, y), drawn.Pixel(x, y)) << x << "," << y;
        }
    };
    {
        SCOPED_TRACE("2010 look");
        RibbonStyled2010Look styled;
        ASSERT_TRUE(styled.m_look.IsStyleActive());
        check(styled.m_look, [&](CDC* pDC, const CRect& rect) { styled.m_look.OnDrawBackstageBackground(pDC, rect, TRUE); });
    }
    {
        SCOPED_TRACE("2007 look");
        CZaraVisualManager::SetDefaultManager(nullptr);
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
        {
            CZaraVisualManager2007 look(TRUE);
            look.OnUpdateSystemColors();
            ASSERT_TRUE(look.IsStyleActive());
            check(look, [&](CDC* pDC, const CRect& rect) { look.OnDrawDefaultSeparatorLines(pDC, rect, TRUE); });
        }
        CZaraVisualManager2007::CleanStyleResources();
        g_globalData.UpdateSysColors();
    }
}

// The overflow of the quick access toolbar is a popup opened by its
// customise button; a button's menu is not.
TEST(RibbonLookTable, TheQuickAccessOverflowPopupReadsAsTheToolbarsMenu)
{
    RibbonHostFrame frame;
    CZaraRibbonQuickAccessCustomizeButton customize;
    CZaraRibbonButton owner(ID_RT_OPEN, L"Open");
    for (int i = 0; i < 2; ++i) {
        const bool bQat = i == 0;
        SCOPED_TRACE(bQat ? "customise button" : "plain button");
        CZaraRibbonButton item(ID_RT_SAVE, L"Save");
        CZaraRibbonPanelMenuBar::ElementArray items;
        items.Add(&item);
        auto* pPopup = new CZaraRibbonPanelMenu(&frame.m_wndBar, items, bQat);
        pPopup->SetParentRibbonElement(bQat ? static_cast<CZaraBaseRibbonElement*>(&customize) : &owner);
        ASSERT_TRUE(pPopup->Create(&frame, 10, 10, nullptr, FALSE, TRUE));
        const HWND hwnd = pPopup->GetSafeHwnd();
        CZaraRibbonPanelMenuBar* pBar = zara::LookRibbon().pfnAsPanelMenuBar(&pPopup->GetRibbonBar());
        ASSERT_EQ(&pPopup->GetRibbonBar(), pBar);
        EXPECT_EQ(bQat, (bool)look_table_test::MenuBarOf(*pBar).bQuickAccess);
        pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

// A panel shown in a popup that an element on the quick access toolbar
// opened tells so; opened from the ribbon, or on the bar, it does not.
TEST(RibbonLookTable, APanelInAPopupTellsWhetherTheQuickAccessToolbarOpenedIt)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Panel"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    zara::LookRibbonPanel onBar;
    zara::LookRibbon().pfnGetPanel(pPanel, onBar);
    EXPECT_FALSE(onBar.bOwnerQuickAccess);
    for (BOOL bQuickAccess : {TRUE, FALSE}) {
        SCOPED_TRACE(bQuickAccess ? "opened from the toolbar" : "opened from the ribbon");
        look_table_test::PlacedButton owner(bQuickAccess);
        auto* pPopup = new CZaraRibbonPanelMenu(pPanel);
        pPopup->SetParentRibbonElement(&owner);
        ASSERT_TRUE(pPopup->Create(&frame, 10, 10, nullptr, FALSE, TRUE));
        const HWND hwnd = pPopup->GetSafeHwnd();
        zara::LookRibbonPanel shown;
        zara::LookRibbon().pfnGetPanel(pPopup->GetRibbonBar().GetPanel(), shown);
        EXPECT_EQ(bQuickAccess, shown.bOwnerQuickAccess);
        EXPECT_TRUE(look_table_test::MenuBarOf(pPopup->GetRibbonBar()).bPanel);
        pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
    }
}

// What the 2010 look reads of a panel: in a category of one column the
// panel is a band (its image's interior stretched over it, two lines along
// its bottom); a panel in a popup not on the screen yet draws nothing; a
// panel of a contextual category opened from the quick access toolbar
// keeps the plain panel's colours.
TEST(RibbonLookTable, The2010LookDrawsAPanelAsItsBandPopupAndOwnerTell)
{
    RibbonStyled2010Look styled;
    ASSERT_NE(nullptr, styled.m_hModule);
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    CZaraVisualManager2010& look = styled.m_look;
    const COLORREF clrBack = RGB(1, 2, 3);
    const CRect rect(0, 0, 60, 40), rectCaption(0, 30, 60, 40);
    RibbonHostFrame frame;
    frame.m_wndBar.AddContextCaption(new CZaraRibbonContextCaption(L"Tools", 5, 2));
    CZaraRibbonCategory category(&frame.m_wndBar, L"Format");
    category.m_nContextID = 5;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Panel"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));

    // The band.
    for (BOOL bColumn : {FALSE, TRUE}) {
        SCOPED_TRACE(bColumn ? "one column" : "rows");
        category.SetColumnLayout(bColumn);
        zara::LookRibbon2010Panel flags;
        zara::LookRibbon().pfnGetPanel2010(pPanel, flags);
        EXPECT_EQ(bColumn, flags.bBand);
        DibCanvas drawn(60, 40, clrBack), band(60, 40, clrBack);
        look.OnDrawRibbonPanel(&drawn.DC(), pPanel, rect, rectCaption);
        look.m_ctrlRibbonContextCategory2010[1].m_ctrlPanel.IsValid()
            ? look.m_ctrlRibbonContextCategory2010[1].m_ctrlPanel.FillInterior(&band.DC(), rect, ImageAlignHorzStretch,
                                                                              ImageAlignVertStretch, 0)
            : look.m_ctrlRibbonPanelBackFull.FillInterior(&band.DC(), rect, ImageAlignHorzStretch,
                                                          ImageAlignVertStretch, 0);
        look.OnDrawSeparatorLines(&band.DC(), CRect(0, 38, 60, 40), &look.m_penToolbarEdgeLight,
                                  &look.m_penMenuSeparator2, TRUE);
        int nDifferent = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                nDifferent += drawn.Pixel(x, y) != band.Pixel(x, y);
        EXPECT_EQ(bColumn, nDifferent == 0) << nDifferent;
    }
    category.SetColumnLayout(FALSE);

    // In a popup: opened from the ribbon or from the quick access toolbar,
    // before and after it is on the screen.
    // The context's own panel image tells the two apart.
    ASSERT_TRUE(look.m_ctrlRibbonContextCategory2010[1].m_ctrlPanel.IsValid());
    std::vector<COLORREF> shown[2];
    for (BOOL bQuickAccess : {FALSE, TRUE}) {
        SCOPED_TRACE(bQuickAccess ? "opened from the toolbar" : "opened from the ribbon");
        look_table_test::PlacedButton owner(bQuickAccess);
        auto* pPopup = new CZaraRibbonPanelMenu(pPanel);
        pPopup->SetParentRibbonElement(&owner);
        ASSERT_TRUE(pPopup->Create(&frame, 10, 10, nullptr, FALSE, TRUE));
        const HWND hwnd = pPopup->GetSafeHwnd();
        CZaraRibbonPanel* pShown = pPopup->GetRibbonBar().GetPanel();
        // Drawn as laid out, not as the button of a collapsed panel.
        pShown->GetDefaultButton().SetRect(CRect(0, 0, 0, 0));
        for (bool bPainted : {false, true}) {
            SCOPED_TRACE(bPainted ? "painted" : "not painted yet");
            if (bPainted)
                pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ASSERT_EQ(bPainted, (bool)pPopup->IsShown());
            zara::LookRibbon2010Panel flags;
            zara::LookRibbon().pfnGetPanel2010(pShown, flags);
            EXPECT_EQ(!bPainted, (bool)flags.bMenuBarHidden);
            EXPECT_EQ(bQuickAccess, flags.bCaptionFlag);
            DibCanvas drawn(60, 40, clrBack);
            look.OnDrawRibbonPanel(&drawn.DC(), pShown, rect, rectCaption);
            EXPECT_EQ(bPainted, drawn.CountNot(clrBack) > 0);
            if (bPainted)
                for (int y = 0; y < 40; y += 3)
                    for (int x = 0; x < 60; x += 3)
                        shown[bQuickAccess].push_back(drawn.Pixel(x, y));
        }
        pPopup->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwnd));
    }
    EXPECT_NE(shown[0], shown[1]);
}

// The main button's bar state: bit 1 minimised, bit 2 the quick access
// toolbar below; -1 without a bar.
TEST(RibbonLookTable, TheMainButtonReadsItsBarsOptionBits)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    ASSERT_NE(nullptr, t.pfnMainButtonBarState);
    CZaraRibbonMainButton button;
    EXPECT_EQ(-1, t.pfnMainButtonBarState(&button));
    CZaraRibbonBar bar;
    button.SetParentRibbonBar(&bar);
    const struct {
        DWORD dwHide;
        BOOL bOnTop;
        int nState;
    } cases[] = {{0, TRUE, 0}, {1, TRUE, 1}, {0, FALSE, 2}, {1, FALSE, 3}, {2, TRUE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        bar.SetHideFlags(c.dwHide);
        bar.SetQuickAccessToolbarOnTop(c.bOnTop);
        EXPECT_EQ(c.nState, t.pfnMainButtonBarState(&button));
    }
}

// A category copied into a popup tells it is in a category popup; one on
// the bar is in no popup.
TEST(RibbonLookTable, ACategoryTellsWhetherItIsShownInAPopup)
{
    const zara::LookRibbonTable& t = zara::LookRibbon();
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pSource = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pCopy = new CZaraRibbonCategory(&bar, L"Copy");
    pCopy->CopyFrom(*pSource);
    CZaraRibbonPanelMenuBar popupBar;
    popupBar.SetCategory(pCopy, CSize(300, 90));

    zara::LookRibbonCategory onBar, inPopup;
    t.pfnGetCategory(pSource, onBar);
    t.pfnGetCategory(pCopy, inPopup);
    EXPECT_FALSE(onBar.bInPopup);
    EXPECT_FALSE(onBar.bCategoryPopup);
    EXPECT_TRUE(inPopup.bInPopup);
    EXPECT_TRUE(inPopup.bCategoryPopup);
    EXPECT_FALSE(inPopup.bPanelPopup);
    EXPECT_FALSE(inPopup.bOwnerQuickAccess);  // no popup window, no owner
}

// A context caption runs its separator to the right edge of its last tab;
// a caption that is not shown has none.
TEST(RibbonLookTable, AContextCaptionTellsItsSeparator)
{
    look_table_test::CaptionFrame frame;
    auto* pCaption = new CZaraRibbonContextCaption(L"Picture", 5, 1);
    frame.m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pTool = frame.m_bar.AddCategory(new CZaraRibbonCategory(&frame.m_bar, L"Format"));
    pTool->m_nContextID = 5;
    pTool->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    frame.Lay(TRUE, TRUE);
    ASSERT_FALSE(pCaption->GetRect().IsRectEmpty());
    const int nRight = pCaption->GetRightTabX();
    EXPECT_EQ(pTool->GetTab().GetRect().right, nRight);

    zara::LookRibbonContextCaption shown;
    zara::LookRibbon().pfnGetContextCaption(pCaption, shown);
    EXPECT_EQ(nRight, shown.nSeparator);
    EXPECT_EQ(1, shown.nColor);
    EXPECT_EQ(pCaption->GetRect(), shown.rect);
    zara::LookRibbonTab tool, home;
    zara::LookRibbon().pfnGetTab(&pTool->GetTab(), tool);
    zara::LookRibbon().pfnGetTab(&frame.m_bar.GetCategory(0)->GetTab(), home);
    EXPECT_EQ(1, tool.nColor);
    EXPECT_EQ(0, home.nColor);

    pTool->SetVisible(FALSE);
    frame.m_bar.RecalcLayout();
    ASSERT_TRUE(pCaption->GetRect().IsRectEmpty());
    zara::LookRibbonContextCaption hidden;
    zara::LookRibbon().pfnGetContextCaption(pCaption, hidden);
    EXPECT_EQ(0, hidden.nSeparator);
}

// Under the 2010 look with a style, a context's caption is drawn with the
// caption image of its colour and the coloured separator of its 2010
// record runs from the caption's left edge to its separator down the
// category the bar shows.
TEST(RibbonLookTable, The2010LookRunsAContextsColouredSeparatorDownTheCategory)
{
    RibbonStyled2010Look styled;
    ASSERT_NE(nullptr, styled.m_hModule);
    ASSERT_TRUE(styled.m_look.IsStyleActive());
    CZaraVisualManager2010& look = styled.m_look;
    look_table_test::CaptionFrame frame;
    auto* pCaption = new CZaraRibbonContextCaption(L"Picture", 5, 3);
    frame.m_bar.AddContextCaption(pCaption);
    CZaraRibbonCategory* pTool = frame.m_bar.AddCategory(new CZaraRibbonCategory(&frame.m_bar, L"Format"));
    pTool->m_nContextID = 5;
    pTool->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    frame.Lay(TRUE, TRUE);
    const CRect rectCaption = pCaption->GetRect();
    const CRect rectArea = frame.m_bar.GetActiveCategory()->GetRect();
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    ASSERT_FALSE(rectArea.IsRectEmpty());
    const int nSeparator = pCaption->GetRightTabX();
    ASSERT_GT(nSeparator, rectCaption.left);

    CZaraControlRenderer& separator = look.m_ctrlRibbonContextCategory2010[2].m_ctrlSeparator;
    ASSERT_TRUE(separator.IsValid());
    CRect rectClient;
    frame.m_bar.GetClientRect(rectClient);
    DibCanvas drawn(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    DibCanvas expected(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    DibCanvas unseparated(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    EXPECT_EQ(look.m_ctrlRibbonContextCategory[2].m_clrCaptionText,
              look.OnDrawRibbonContextCategoryTab(&drawn.DC(), pCaption));
    for (DibCanvas* pCanvas : {&expected, &unseparated}) {
        look.m_ctrlRibbonContextCategory[2].m_ctrlCaption.Draw(&pCanvas->DC(), rectCaption, 0);
        if (look.m_ctrlRibbonContextSeparator.IsValid())
            look.m_ctrlRibbonContextSeparator.DrawFrame(
                &pCanvas->DC(), CRect(rectCaption.left, rectArea.top, nSeparator, rectArea.bottom), 0);
    }
    separator.Draw(&expected.DC(), CRect(rectCaption.left, rectArea.top, nSeparator, rectArea.bottom), 0);
    int nDifferent = 0, nSeparated = 0;
    for (int y = 0; y < rectClient.Height(); ++y)
        for (int x = 0; x < rectClient.Width(); ++x) {
            nDifferent += drawn.Pixel(x, y) != expected.Pixel(x, y);
            nSeparated += expected.Pixel(x, y) != unseparated.Pixel(x, y);
        }
    EXPECT_EQ(0, nDifferent);
    EXPECT_GT(nSeparated, 0);
}

// The element flags the flat look reads.
TEST(RibbonLookTable, ElementsTellTheirMenuPaletteSubItemAndCaptionFlags)
{
    CZaraRibbonBar bar;
    CZaraRibbonButton plain(ID_RT_PLAIN, L"Plain");
    CZaraRibbonButton withItems(ID_RT_OPEN, L"Open");
    withItems.AddSubItem(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    CZaraRibbonPaletteIcon icon;
    CZaraRibbonCaptionButton frameClose(SC_CLOSE);
    CZaraRibbonCaptionButton childClose(SC_CLOSE, (HWND)(INT_PTR)0x1234);
    CZaraRibbonButton item(ID_RT_SAVE, L"Save");
    CZaraRibbonPanelMenuBar::ElementArray items;
    items.Add(&item);
    CZaraRibbonPanelMenuBar menuBar(&bar, items, FALSE);
    menuBar.GetPanel()->m_bMenuLayout = TRUE;  // as a button's menu lays itself out
    CZaraBaseRibbonElement* pInMenu = menuBar.GetPanel()->GetElement(0);
    ASSERT_NE(nullptr, pInMenu);

    // Shown on a popup laid out as a menu, and drawn as a menu item by its
    // own style (a button's sub-item), are two states.
    const struct {
        const char* pszName;
        CZaraBaseRibbonElement* p;
        bool bInMenu, bMenuMode, bPalette, bSubItems, bCaptionOnBar;
    } cases[] = {
        {"plain button", &plain, false, false, false, false, false},
        {"button with sub-items", &withItems, false, false, false, true, false},
        {"its sub-item", withItems.GetSubItem(0), false, true, false, false, false},
        {"palette icon", &icon, false, false, true, false, false},
        {"frame's close button", &frameClose, false, false, false, false, true},
        {"MDI child's close button", &childClose, false, false, false, false, false},
        {"item of a menu-laid-out popup", pInMenu, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        const zara::LookRibbonElement e = zara::look::RibbonState(c.p);
        EXPECT_EQ(c.bInMenu, (bool)e.bInMenu);
        EXPECT_EQ(c.bMenuMode, (bool)e.bMenuMode);
        EXPECT_EQ(c.bPalette, (bool)e.bPaletteIcon);
        EXPECT_EQ(c.bSubItems, (bool)e.bHasFirstSubItem);
        EXPECT_EQ(c.bCaptionOnBar, (bool)e.bCaptionOnBar);
    }
}

// A caption button tells the looks whether its frame is active, as its own
// drawing found it: not yet drawn, it counts as inactive; drawn without a
// ribbon bar window, as active.
TEST(RibbonLookTable, CaptionButtonTellsItsFrameActiveState)
{
    CZaraRibbonCaptionButton close(SC_CLOSE);
    EXPECT_FALSE(zara::look::RibbonState(&close).bFrameActive);
    DibCanvas canvas(40, 40);
    close.SetRect(CRect(2, 2, 30, 30));
    close.OnDraw(&canvas.DC());
    EXPECT_TRUE(zara::look::RibbonState(&close).bFrameActive);
}

namespace look_table_test {

// A split button with a menu on a hidden frame's ribbon bar, drawn once so
// that it has its command and menu parts.
class SplitButtonHost {
public:
    SplitButtonHost()
    {
        m_hMenu = ::CreatePopupMenu();
        ::AppendMenuW(m_hMenu, MF_STRING, ID_RT_PLAIN, L"Paste &Special");
        m_button.SetMenu(m_hMenu, TRUE);
        m_button.SetParentRibbonBar(&m_frame.m_wndBar);
        m_button.SetRect(CRect(10, 10, 110, 34));
        DibCanvas canvas(200, 60);
        m_button.OnDraw(&canvas.DC());
    }
    ~SplitButtonHost()
    {
        Close();
        ::DestroyMenu(m_hMenu);
    }
    void Close()
    {
        if (CZaraPopupMenu* pPopup = m_button.GetPopupMenu()) {
            if (::IsWindow(pPopup->GetSafeHwnd()))
                pPopup->DestroyWindow();
        }
        m_button.SetDroppedDown(nullptr);
    }
    // A press as the panel hands it on: the command part also marks the
    // button pressed; the menu part opens the menu.
    void Press(CPoint point)
    {
        m_button.m_bIsHighlighted = TRUE;
        m_button.m_bIsPressed = m_button.GetCommandRect().PtInRect(point);
        m_button.OnLButtonDown(point);
    }
    CPoint CommandPoint() const { return m_button.GetCommandRect().CenterPoint(); }
    CPoint MenuPoint() const { return m_button.GetMenuRect().CenterPoint(); }

    RibbonHostFrame m_frame;
    CZaraRibbonButton m_button{ID_RT_SAVE, L"Paste"};
    HMENU m_hMenu = nullptr;
};

// The flat look, current colours, in colour mode.
class FlatLook {
public:
    FlatLook()
    {
        g_globalData.m_nBitsPerPixel = 32;
        m_look.OnUpdateSystemColors();
    }
    CZaraVisualManagerVS2012 m_look{TRUE};
};

}  // namespace look_table_test

// Which part of a split button the mouse pressed, and whether it is still
// over it: a press on the menu part counts while its menu is open, one on
// the command part while the button stays pressed.
TEST(RibbonLookTable, ASplitButtonTellsWhichPartWasPressed)
{
    look_table_test::SplitButtonHost host;
    CZaraRibbonButton& button = host.m_button;
    ASSERT_FALSE(button.GetMenuRect().IsRectEmpty());
    const CPoint ptCommand = host.CommandPoint(), ptMenu = host.MenuPoint();
    struct Case {
        const char* pszName;
        std::function<void()> act;
        bool bMenuPressed, bUnderMouse, bCommandPressed;
    };
    const Case cases[] = {
        {"idle", [] {}, false, false, false},
        {"menu part pressed, menu open", [&] { host.Press(ptMenu); }, true, false, false},
        {"menu closed", [&] { host.Close(); }, false, false, false},
        {"command part pressed", [&] { host.Press(ptCommand); }, false, true, true},
        {"moved off while pressed", [&] { button.m_bIsHighlighted = FALSE; }, false, false, true},
        {"released", [&] { button.m_bIsPressed = FALSE; }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.act();
        const zara::LookRibbonElement e = zara::look::RibbonState(&button);
        EXPECT_EQ(c.bMenuPressed, (bool)e.bMenuAreaPressed);
        EXPECT_EQ(c.bUnderMouse, (bool)e.bPressedUnderMouse);
        zara::LookRibbon2010Element x;
        zara::LookRibbon().pfnGetElement2010(&button, x);
        EXPECT_EQ(c.bMenuPressed, (bool)x.bMenuPressed);
        EXPECT_EQ(c.bCommandPressed, (bool)x.bCommandPressed);
    }
}

// The flat look fills the pressed menu part and frames the command part;
// a press on the command part fills the whole button.
TEST(RibbonLookTable, TheFlatLookFillsThePressedPartOfASplitButton)
{
    look_table_test::FlatLook flat;
    look_table_test::SplitButtonHost host;
    const COLORREF clrBack = RGB(1, 2, 3);
    const CPoint ptCommand = host.CommandPoint(), ptMenu = host.MenuPoint();
    for (bool bMenu : {true, false}) {
        SCOPED_TRACE(bMenu ? "menu part pressed" : "command part pressed");
        host.Close();
        host.Press(bMenu ? ptMenu : ptCommand);
        ASSERT_EQ(bMenu, (bool)host.m_button.IsDroppedDown());
        DibCanvas canvas(200, 60, clrBack);
        flat.m_look.OnFillRibbonButton(&canvas.DC(), &host.m_button);
        EXPECT_NE(clrBack, canvas.Pixel(ptMenu.x, ptMenu.y));
        EXPECT_EQ(bMenu, canvas.Pixel(ptCommand.x, ptCommand.y) == clrBack);
        // The command part's edge is framed either way.
        EXPECT_NE(clrBack, canvas.Pixel(host.m_button.GetCommandRect().left, ptCommand.y));
    }
    host.Close();
}

// The flat look draws a pressed button's glyph in the pressed colours only
// while the mouse is still over it.
TEST(RibbonLookTable, TheFlatLookDrawsThePressedGlyphOnlyUnderTheMouse)
{
    look_table_test::FlatLook flat;
    CZaraRibbonButton button(ID_RT_SAVE, L"Paste");
    button.SetRect(CRect(0, 0, 24, 24));
    button.m_bIsPressed = TRUE;
    const COLORREF clrBack = RGB(255, 255, 255);
    DibCanvas under(24, 24, clrBack), off(24, 24, clrBack);
    button.m_bIsHighlighted = TRUE;
    ASSERT_TRUE(zara::look::RibbonState(&button).bPressedUnderMouse);
    flat.m_look.OnDrawRibbonButtonImageShadow(&under.DC(), &button, 0, CRect(0, 0, 24, 24));
    button.m_bIsHighlighted = FALSE;
    flat.m_look.OnDrawRibbonButtonImageShadow(&off.DC(), &button, 0, CRect(0, 0, 24, 24));
    EXPECT_NE(0, off.CountNot(clrBack));
    int nDiffer = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            nDiffer += under.Pixel(x, y) != off.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(nDiffer, 0);
}

// A collapsed panel's button draws itself unless it is laid out compact
// (on the quick access toolbar, in a toolbar popup): then the flat look
// fills it as any button.
TEST(RibbonLookTable, ACompactCollapsedPanelButtonIsFilledAsAButton)
{
    look_table_test::FlatLook flat;
    CZaraRibbonPanel panel(L"Clipboard");
    CZaraRibbonDefaultPanelButton& button = panel.GetDefaultButton();
    button.SetRect(CRect(0, 0, 40, 30));
    button.m_bIsHighlighted = TRUE;
    for (BOOL bCompact : {FALSE, TRUE}) {
        SCOPED_TRACE(bCompact ? "compact" : "large");
        button.m_bCompactMode = bCompact;
        EXPECT_EQ(bCompact, zara::look::RibbonState(&button).bCompactPlacement);
        DibCanvas canvas(40, 30, RGB(1, 2, 3));
        flat.m_look.OnFillRibbonButton(&canvas.DC(), &button);
        EXPECT_EQ(bCompact ? 40 * 30 : 0, canvas.CountNot(RGB(1, 2, 3)));
    }
}

// A category laid out in a column says so, and so do its panels (a popup's
// copy of a panel is no part of the column); the flat look then draws a
// panel's line along its bottom instead of its right edge.
TEST(RibbonLookTable, ACategoryInAColumnAndItsPanelsSayTheyAreVertical)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    CZaraRibbonPanelMenuBar popupBar(pPanel);
    look_table_test::FlatLook flat;
    const COLORREF clrBack = RGB(1, 2, 3);
    for (BOOL bColumn : {FALSE, TRUE}) {
        SCOPED_TRACE(bColumn ? "column" : "row");
        pCategory->SetColumnLayout(bColumn);
        zara::LookRibbonCategory category;
        zara::LookRibbon().pfnGetCategory(pCategory, category);
        EXPECT_EQ(bColumn, category.bVertical);
        zara::LookRibbonPanel panel, copy;
        zara::LookRibbon().pfnGetPanel(pPanel, panel);
        zara::LookRibbon().pfnGetPanel(popupBar.GetPanel(), copy);
        EXPECT_EQ(bColumn, panel.bVertical);
        EXPECT_FALSE(copy.bVertical);
        EXPECT_EQ(bColumn, pCategory->GetLeftScroll().IsVertical());

        DibCanvas canvas(60, 40, clrBack);
        flat.m_look.OnDrawRibbonPanel(&canvas.DC(), pPanel, CRect(0, 0, 60, 40), CRect(0, 30, 60, 40));
        EXPECT_EQ(bColumn, canvas.Pixel(20, 39) != clrBack);
        EXPECT_EQ(!bColumn, canvas.Pixel(59, 20) != clrBack);
    }
}

// The 2007 look fills a category laid out in a column with the toolbar's
// vertical gradient, not the category's image.
TEST(RibbonLookTable, The2007LookFillsAColumnCategoryWithAGradient)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraVisualManager::SetDefaultManager(nullptr);
    ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlue));
    {
        CZaraVisualManager2007 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_TRUE(look.IsStyleActive());
        const CRect rect(0, 0, 80, 60);
        DibCanvas row(80, 60), column(80, 60);
        look.OnDrawRibbonCategoryBackground(&row.DC(), pCategory, rect);
        pCategory->SetColumnLayout(TRUE);
        look.OnDrawRibbonCategoryBackground(&column.DC(), pCategory, rect);
        // Each row of the gradient is one colour, the top differs from the bottom.
        for (int y : {0, 30, 59})
            EXPECT_EQ(column.Pixel(0, y), column.Pixel(79, y));
        EXPECT_NE(column.Pixel(40, 0), column.Pixel(40, 59));
        int nDiffer = 0;
        for (int y = 0; y < 60; ++y)
            nDiffer += row.Pixel(40, y) != column.Pixel(40, y) ? 1 : 0;
        EXPECT_GT(nDiffer, 0);
    }
    CZaraVisualManager2007::CleanStyleResources();
    g_globalData.UpdateSysColors();
}

// A category copied into a popup keeps the tab rectangle of the category it
// was copied from (also through a copy of the copy); the flat look leaves
// its frame's gap under that tab.
TEST(RibbonLookTable, ACopiedCategoryKeepsItsSourcesTabForTheFlatLooksGap)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory* pSource = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    const CRect rectTab(20, 0, 60, 20);
    pSource->GetTab().SetRect(rectTab);
    auto* pCopy = new CZaraRibbonCategory(&bar, L"Copy");
    pCopy->CopyFrom(*pSource);
    CZaraRibbonCategory copyOfCopy(&bar, L"Again");
    copyOfCopy.CopyFrom(*pCopy);
    CZaraRibbonCategory plain(&bar, L"Plain");
    CZaraRibbonPanelMenuBar popupBar;
    popupBar.SetCategory(pCopy, CSize(100, 40));

    zara::LookRibbonCategory source, copy, again, none;
    zara::LookRibbon().pfnGetCategory(pSource, source);
    zara::LookRibbon().pfnGetCategory(pCopy, copy);
    zara::LookRibbon().pfnGetCategory(&copyOfCopy, again);
    zara::LookRibbon().pfnGetCategory(&plain, none);
    EXPECT_TRUE(source.rectClonedTab.IsRectEmpty());
    EXPECT_EQ(rectTab, copy.rectClonedTab);
    EXPECT_EQ(rectTab, again.rectClonedTab);
    EXPECT_TRUE(none.rectClonedTab.IsRectEmpty());

    look_table_test::FlatLook flat;
    const CRect rect(0, 0, 100, 40);
    for (int i = 0; i < 2; ++i) {
        const bool bCopy = i == 0;
        SCOPED_TRACE(bCopy ? "copy in a popup" : "category without a source");
        CZaraRibbonCategory* pCategory = bCopy ? pCopy : &plain;
        if (!bCopy)
            popupBar.SetCategory(nullptr, CSize(0, 0));
        DibCanvas canvas(100, 40, RGB(1, 2, 3));
        flat.m_look.OnDrawRibbonCategoryBackground(&canvas.DC(), pCategory, rect);
        const COLORREF clrFill = canvas.Pixel(50, 20), clrLine = canvas.Pixel(5, 0);
        ASSERT_NE(clrFill, clrLine);
        EXPECT_EQ(bCopy ? clrFill : clrLine, canvas.Pixel(40, 0));
        EXPECT_EQ(clrLine, canvas.Pixel(80, 0));
    }
}

// What the 2010 look reads of the bar: its glass, its options, and where
// its quick access toolbar and the frame's icon go, as the 2007 look reads
// them from the caption.
TEST(RibbonLookTable, The2010TableTellsTheBarsGlassOptionsAndQuickAccessToolbar)
{
    look_table_test::CaptionFrame frame;
    CZaraRibbonQuickAccessToolbar& qat = frame.m_bar.GetQuickAccessToolbar();
    const struct {
        const char* pszName;
        BOOL bReplace, bOnTop;
        DWORD dwHide;
    } cases[] = {
        {"caption drawn, toolbar on top", TRUE, TRUE, 0},
        {"caption drawn, toolbar below, minimised", TRUE, FALSE, 1},
        {"frame's caption, toolbar on top, minimised", FALSE, TRUE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        frame.m_bar.SetHideFlags(c.dwHide);
        frame.Lay(c.bReplace, c.bOnTop);
        zara::LookRibbon2010Bar bar;
        zara::LookRibbon().pfnGetBar2010(&frame.m_bar, bar);
        zara::LookRibbonCaption caption;
        zara::LookRibbon().pfnGetCaption(&frame.m_bar, caption);
        EXPECT_EQ((c.dwHide & 1) | (c.bOnTop ? 0u : 2u), bar.dwOptions);
        EXPECT_EQ(frame.m_bar.IsCaptionOnGlass(), bar.bCaptionOnGlass);
        EXPECT_EQ(frame.m_bar.IsTabsOnGlass(), bar.bGlass);
        ASSERT_FALSE(qat.GetRect().IsRectEmpty());
        EXPECT_EQ(qat.GetRect(), bar.rectQAT);
        EXPECT_EQ(qat.GetRect(), bar.rectQATArea);
        EXPECT_TRUE(bar.bQATShown);
        EXPECT_EQ(3, bar.nQATItems);
        EXPECT_EQ(c.bReplace, bar.bShowIcon);
        EXPECT_EQ(caption.nCaptionMargin, bar.nCaptionLeftWidth);
    }
    // Without commands the toolbar is not shown.
    CZaraRibbonBar empty;
    zara::LookRibbon2010Bar bar;
    zara::LookRibbon().pfnGetBar2010(&empty, bar);
    EXPECT_FALSE(bar.bQATShown);
    EXPECT_EQ(0, bar.nQATItems);
    EXPECT_FALSE(bar.bShowIcon);
}

// A bar in a library frame keeps its size when another category comes to
// the front, so no WM_SIZE lays it out: the bar lays out the newly shown
// category itself, whatever brought it there.
TEST(RibbonFrame, ACategoryBroughtToTheFrontIsLaidOut)
{
    enum class Change { Activate, PrintPreview, HiddenByCustomisation };
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"another category selected", Change::Activate},
        {"print preview entered", Change::PrintPreview},
        {"the active category hidden, the layout forced", Change::HiddenByCustomisation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RibbonFrame frame;
        CZaraRibbonCategory* pHome = frame.AddCategory(L"Home");
        pHome->SetKey(1);
        CZaraRibbonCategory* pOther = frame.AddCategory(L"Other");
        pOther->SetKey(2);
        frame.m_bar.SetActiveCategory(pHome);
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        frame.RecalcLayout();
        ASSERT_FALSE(pHome->GetPanel(0)->GetRect().IsRectEmpty());
        ASSERT_TRUE(pOther->GetPanel(0)->GetRect().IsRectEmpty());

        switch (c.change) {
        case Change::Activate: ASSERT_TRUE(frame.m_bar.SetActiveCategory(pOther)); break;
        case Change::PrintPreview:
            pOther->SetVisible(FALSE);
            frame.m_bar.SetPrintPreviewCategory(pOther);
            frame.m_bar.SetPrintPreviewMode(TRUE);
            break;
        case Change::HiddenByCustomisation:
            frame.m_bar.GetCustomizationState().m_arHiddenCategories.Add(1);
            frame.m_bar.ForceRecalcLayout(FALSE);
            frame.m_bar.UpdateWindow();  // the layout waits for the bar's paint
            break;
        }
        ASSERT_EQ(pOther, frame.m_bar.GetActiveCategory());
        EXPECT_FALSE(pOther->GetTab().GetRect().IsRectEmpty());
        EXPECT_FALSE(pOther->GetPanel(0)->GetRect().IsRectEmpty());
        EXPECT_FALSE(pOther->GetPanel(0)->GetElement(0)->GetRect().IsRectEmpty());
    }
}

namespace ribbon_frame_test {

// The keyboard as a test holds it: Ctrl and Shift for GetKeyState, put back
// after.
class HeldModifiers {
public:
    explicit HeldModifiers(int nKeys)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = (nKeys & MK_CONTROL) != 0 ? 0x80 : 0;
        state[VK_SHIFT] = (nKeys & MK_SHIFT) != 0 ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~HeldModifiers() { ::SetKeyboardState(m_saved); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE m_saved[256];
};

// Alt held down on the keyboard itself (the key-tip delay asks the keyboard,
// not the messages), let go at the end of the scope; the key messages the
// presses leave in the queue are dropped.
class HeldAltKey {
public:
    HeldAltKey() { Send(0); }
    ~HeldAltKey() { Send(KEYEVENTF_KEYUP); }
    HeldAltKey(const HeldAltKey&) = delete;
    HeldAltKey& operator=(const HeldAltKey&) = delete;

private:
    static void Send(DWORD dwFlags)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_MENU;
        input.ki.dwFlags = dwFlags;
        ::SendInput(1, &input, sizeof(INPUT));
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        }
    }
};

// A shown frame with a ribbon of one active category, the focus in the frame.
struct SysKeyFrame {
    SysKeyFrame()
    {
        frame.m_bar.SetActiveCategory(frame.AddCategory(L"Home"));
        frame.ShowWindow(SW_SHOW);
        frame.RecalcLayout();
        frame.SetForegroundWindow();
        frame.SetFocus();
    }
    // The key as the frame's message filter sees it; TRUE: consumed.
    BOOL Key(UINT message, UINT nKey, LPARAM lParam = 0)
    {
        MSG msg = {frame.GetSafeHwnd(), message, nKey, lParam};
        return frame.PreTranslateMessage(&msg);
    }
    RibbonFrame frame;
};

}  // namespace ribbon_frame_test

// Alt and F10 reach the frame's ribbon bar through the frame's message
// filter: pressed and released, each takes the keyboard into the bar for
// its key tips, and a second press gives it back to the frame; a hidden bar
// leaves the keys to the frame, the backstage view swallows them, a bar
// without key tips takes only F10 and leaves the focus where it is, and F10
// with Ctrl or Shift is not the bar's.
TEST(RibbonFrame, AltAndF10InTheFrameDriveTheRibbonsKeyTips)
{
    enum Setup { kPlain, kBarHidden, kBackstage, kNoKeyTips };
    const struct {
        const char* pszCase;
        Setup setup;
        int nModifiers;
        UINT nKey;
        int nPresses;
        BOOL bDownConsumed;
        BOOL bUpConsumed;
        BOOL bFocusInBar;
    } cases[] = {
        {"Alt", kPlain, 0, VK_MENU, 1, FALSE, TRUE, TRUE},
        {"Alt twice", kPlain, 0, VK_MENU, 2, FALSE, TRUE, FALSE},
        {"F10", kPlain, 0, VK_F10, 1, TRUE, FALSE, TRUE},
        {"F10 twice", kPlain, 0, VK_F10, 2, TRUE, FALSE, FALSE},
        {"Shift+F10", kPlain, MK_SHIFT, VK_F10, 1, FALSE, FALSE, FALSE},
        {"Ctrl+F10", kPlain, MK_CONTROL, VK_F10, 1, FALSE, FALSE, FALSE},
        {"Alt, the bar hidden", kBarHidden, 0, VK_MENU, 1, FALSE, FALSE, FALSE},
        {"F10, the bar hidden", kBarHidden, 0, VK_F10, 1, FALSE, FALSE, FALSE},
        {"Alt under the backstage view", kBackstage, 0, VK_MENU, 1, TRUE, TRUE, FALSE},
        {"F10 under the backstage view", kBackstage, 0, VK_F10, 1, TRUE, TRUE, FALSE},
        {"Alt without key tips", kNoKeyTips, 0, VK_MENU, 1, FALSE, TRUE, FALSE},
        {"F10 without key tips", kNoKeyTips, 0, VK_F10, 1, TRUE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ribbon_frame_test::SysKeyFrame host;
        CZaraRibbonBar& bar = host.frame.m_bar;
        if (c.setup == kBarHidden)
            bar.ShowWindow(SW_HIDE);
        bar.SetBackstageActive(c.setup == kBackstage);
        bar.EnableKeyTips(c.setup != kNoKeyTips);
        ASSERT_EQ(host.frame.GetSafeHwnd(), ::GetFocus());
        ribbon_frame_test::HeldModifiers modifiers(c.nModifiers);
        for (int i = 0; i < c.nPresses; ++i) {
            EXPECT_EQ(c.bDownConsumed, host.Key(WM_SYSKEYDOWN, c.nKey));
            EXPECT_EQ(c.bUpConsumed, host.Key(WM_SYSKEYUP, c.nKey, 0xC0000000));
        }
        EXPECT_EQ(c.bFocusInBar ? bar.GetSafeHwnd() : host.frame.GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(-1, bar.GetKeyboardNavLevel());
    }
}

// Alt held in the frame past the key-tip delay shows the ribbon's top-level
// key tips: the application's tabs; let go, the keyboard stays in the bar.
TEST(RibbonFrame, AltHeldInTheFrameShowsTheRibbonsKeyTips)
{
    ribbon_frame_test::SysKeyFrame host;
    CZaraRibbonBar& bar = host.frame.m_bar;
    CZaraRibbonCategory* pHome = bar.GetCategory(0);
    pHome->GetTab().SetKeys(L"H");
    ribbon_frame_test::HeldAltKey alt;
    EXPECT_FALSE(host.Key(WM_SYSKEYDOWN, VK_MENU, 0x20000000));
    // The delay runs on the bar's own timer, started by the press; its
    // moment is brought forward.
    ASSERT_TRUE(::KillTimer(bar.GetSafeHwnd(), 2));
    bar.SendMessage(WM_TIMER, 2);
    EXPECT_EQ(0, bar.GetKeyboardNavLevel());
    std::vector<CString> keys;
    for (INT_PTR i = 0; i < bar.GetKeyTips().GetSize(); ++i)
        keys.push_back(bar.GetKeyTips()[i]->GetElement()->GetKeys());
    EXPECT_EQ(std::vector<CString>{L"H"}, keys);
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetFocus());
}
