// A ribbon bar in a library frame: the frame's bar layout gives it the
// height it asks for along the top, and a bar that draws the frame's
// caption takes the place of the frame's own caption.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraVisualManager.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"

#include <gtest/gtest.h>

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
