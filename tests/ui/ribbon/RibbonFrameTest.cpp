// A ribbon bar in a library frame: the frame's bar layout gives it the
// height it asks for along the top, and a bar that draws the frame's
// caption takes the place of the frame's own caption.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraVisualManager.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookQueries.h"
#include "ZaraLookRibbonTable.h"

#include <gtest/gtest.h>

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

    CZaraRibbonBar m_bar;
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
