// A ribbon bar in a library frame: the frame's bar layout gives it the
// height it asks for along the top, and a bar that draws the frame's
// caption takes the place of the frame's own caption.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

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
