// Ribbon slider and progress bar: sizes and parts, values from the mouse
// and the keys sent to the frame, copies kept in step, and the chunk of a
// progress bar.

#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonProgressBar.h"
#include "CZaraRibbonSlider.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <climits>

#include <vector>

namespace {

// A horizontal slider with zoom buttons laid out at (0, 0) in its size,
// in a category of the frame's ribbon bar.
class RibbonSliderTest : public ::testing::Test {
protected:
    RibbonSliderTest()
    {
        m_pCategory = m_frame.m_wndBar.AddCategory(new CZaraRibbonCategory(&m_frame.m_wndBar, L"View"));
        m_pPanel = m_pCategory->AddPanel(new CZaraRibbonPanel(L"Zoom"));
        m_pSlider = new CZaraRibbonSlider(ID_RT_PLAIN, 100);
        m_pSlider->SetZoomButtons();
        m_pPanel->Add(m_pSlider);
        Lay(*m_pSlider);
    }
    void Lay(CZaraRibbonSlider& slider)
    {
        CClientDC dc(nullptr);
        slider.SetRect(CRect(CPoint(0, 0), slider.GetRegularSize(&dc)));
        slider.OnAfterChangeRect(&dc);
    }
    size_t Commands()
    {
        RibbonHostFrame::Pump();
        return m_frame.Of(WM_COMMAND).size();
    }

    RibbonHostFrame m_frame;
    CZaraRibbonCategory* m_pCategory = nullptr;
    CZaraRibbonPanel* m_pPanel = nullptr;
    CZaraRibbonSlider* m_pSlider = nullptr;
};

}  // namespace

TEST(RibbonSlider, SizesByDirectionZoomButtonsAndTheToolbar)
{
    CClientDC dc(nullptr);
    const struct {
        const char* pszName;
        DWORD dwStyle;
        BOOL bZoom;
        BOOL bQAT;
        CSize size;
    } cases[] = {{"horizontal", 0, FALSE, FALSE, CSize(100, 18)},
                 {"horizontal with zoom", 0, TRUE, FALSE, CSize(136, 18)},
                 // A vertical slider is at least as wide as its length.
                 {"vertical", TBS_VERT, FALSE, FALSE, CSize(100, 100)},
                 {"vertical with zoom", TBS_VERT, TRUE, FALSE, CSize(100, 136)},
                 {"vertical on the toolbar", TBS_VERT, FALSE, TRUE, CSize(50, 18)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraRibbonSlider slider(ID_RT_PLAIN, 100, c.dwStyle);
        slider.SetZoomButtons(c.bZoom);
        slider.m_bQuickAccessMode = c.bQAT;
        EXPECT_EQ(c.size, slider.GetRegularSize(&dc));
        EXPECT_EQ(c.dwStyle != 0 && !c.bQAT, slider.IsVertical());
        EXPECT_EQ(slider.IsVertical(), slider.FillsGroupRowHeight());
    }
}

TEST_F(RibbonSliderTest, ZoomButtonsAtTheEndsAndTheThumbOnTheChannel)
{
    EXPECT_EQ(CRect(0, 0, 18, 18), m_pSlider->GetZoomOutRect());
    EXPECT_EQ(CRect(118, 0, 136, 18), m_pSlider->GetZoomInRect());
    EXPECT_EQ(CRect(23, 0, 113, 18), m_pSlider->GetChannelRect());
    EXPECT_EQ(CRect(18, 0, 28, 18), m_pSlider->GetThumbRect());
    m_pSlider->SetPos(50, FALSE);
    EXPECT_EQ(CRect(63, 0, 73, 18), m_pSlider->GetThumbRect());

    EXPECT_EQ(CZaraRibbonSlider::kThumb, m_pSlider->HitTestPart(CPoint(65, 9)));
    EXPECT_EQ(CZaraRibbonSlider::kChannel, m_pSlider->HitTestPart(CPoint(100, 9)));
    EXPECT_EQ(CZaraRibbonSlider::kZoomOut, m_pSlider->HitTestPart(CPoint(5, 9)));
    EXPECT_EQ(CZaraRibbonSlider::kZoomIn, m_pSlider->HitTestPart(CPoint(130, 9)));
    EXPECT_EQ(50, m_pSlider->GetPosFromPoint(CPoint(68, 9)));
    m_pSlider->m_bIsDisabled = TRUE;
    EXPECT_EQ(CZaraRibbonSlider::kNone, m_pSlider->HitTestPart(CPoint(65, 9)));
    // An empty range: no thumb, the minimum from any point.
    m_pSlider->SetRange(5, 5);
    Lay(*m_pSlider);
    EXPECT_TRUE(m_pSlider->GetThumbRect().IsRectEmpty());
    EXPECT_EQ(5, m_pSlider->GetPosFromPoint(CPoint(100, 9)));
}

TEST_F(RibbonSliderTest, KeysMoveTheValueByDirectionAndTellTheFrame)
{
    CZaraRibbonSlider vertical(ID_RT_PLAIN, 100, TBS_VERT);
    vertical.SetZoomButtons();
    vertical.SetParentRibbonBar(&m_frame.m_wndBar);
    const struct {
        CZaraRibbonSlider* pSlider;
        UINT nChar;
        BOOL bHandled;
        int nPos;  // from 50
    } cases[] = {{m_pSlider, VK_RIGHT, TRUE, 51},  {m_pSlider, VK_UP, FALSE, 50},     {m_pSlider, VK_HOME, TRUE, 0},
                 {m_pSlider, VK_END, TRUE, 100},   {m_pSlider, VK_NEXT, TRUE, 60},    {m_pSlider, VK_ADD, TRUE, 60},
                 {m_pSlider, VK_SUBTRACT, TRUE, 40}, {&vertical, VK_LEFT, FALSE, 50}, {&vertical, VK_UP, TRUE, 51},
                 {&vertical, VK_HOME, TRUE, 100},  {&vertical, VK_ADD, TRUE, 40},     {&vertical, VK_PRIOR, TRUE, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nChar);
        c.pSlider->SetPos(50, FALSE);
        m_frame.m_messages.clear();
        EXPECT_EQ(c.bHandled, c.pSlider->OnProcessKey(c.nChar));
        EXPECT_EQ(c.nPos, c.pSlider->GetPos());
        EXPECT_EQ(c.nPos != 50 ? 1u : 0u, Commands());
    }
    // Without zoom buttons plus and minus are not the slider's.
    m_pSlider->SetZoomButtons(FALSE);
    EXPECT_FALSE(m_pSlider->OnProcessKey(VK_ADD));
    // At the end the key is still the slider's, but nothing is sent.
    m_pSlider->SetPos(100, FALSE);
    m_frame.m_messages.clear();
    EXPECT_TRUE(m_pSlider->OnProcessKey(VK_END));
    EXPECT_EQ(0u, Commands());
}

TEST_F(RibbonSliderTest, TheMouseStepsByZoomButtonsJumpsOnTheChannelAndDragsTheThumb)
{
    m_pSlider->SetPos(50, FALSE);
    int nDelay = 100;
    // Pressed and released over the zoom-in button: a page up.
    m_pSlider->OnMouseMove(CPoint(130, 9));
    m_pSlider->OnLButtonDown(CPoint(130, 9));
    EXPECT_TRUE(m_pSlider->IsAutoRepeatMode(nDelay));
    m_pSlider->OnLButtonUp(CPoint(130, 9));
    EXPECT_EQ(60, m_pSlider->GetPos());
    EXPECT_EQ(1u, Commands());
    // Released over another part: nothing.
    m_pSlider->OnLButtonDown(CPoint(130, 9));
    m_pSlider->OnMouseMove(CPoint(5, 9));
    m_pSlider->OnLButtonUp(CPoint(5, 9));
    EXPECT_EQ(60, m_pSlider->GetPos());
    // A held zoom-out button repeats.
    m_pSlider->OnLButtonDown(CPoint(5, 9));
    EXPECT_TRUE(m_pSlider->OnAutoRepeat());
    EXPECT_EQ(50, m_pSlider->GetPos());
    // Dragging the thumb sends every change.
    m_frame.m_messages.clear();
    m_pSlider->OnMouseMove(CPoint(68, 9));
    m_pSlider->OnLButtonDown(CPoint(68, 9));
    m_pSlider->m_bIsPressed = TRUE;
    m_pSlider->OnMouseMove(CPoint(77, 9));
    m_pSlider->OnMouseMove(CPoint(86, 9));
    m_pSlider->OnMouseMove(CPoint(86, 9));
    EXPECT_EQ(70, m_pSlider->GetPos());
    EXPECT_EQ(2u, Commands());
    m_pSlider->m_bIsPressed = FALSE;
    EXPECT_FALSE(m_pSlider->IsAutoRepeatMode(nDelay));  // the thumb does not repeat
}

// A click on the zoom-in button through the bar's window steps one page:
// the release reaches the slider once, through its panel.
TEST_F(RibbonSliderTest, AClickThroughTheBarStepsOnePage)
{
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    ASSERT_TRUE(bar.SetActiveCategory(m_pCategory));
    CClientDC dc(nullptr);
    const CRect rectSlider(CPoint(10, 80), m_pSlider->GetRegularSize(&dc));
    m_pCategory->SetRect(CRect(0, 70, 400, 160));
    m_pPanel->m_rectPanel = CRect(5, 75, 300, 150);
    m_pSlider->SetRect(rectSlider);
    m_pSlider->OnAfterChangeRect(&dc);
    m_pSlider->SetPos(50, FALSE);
    Commands();
    m_frame.m_messages.clear();

    const CPoint pt = rectSlider.TopLeft() + CSize(130, 9);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(60, m_pSlider->GetPos());
    EXPECT_EQ(1u, Commands());
}

// Only a held zoom button repeats: a repeat while the channel or the thumb is
// held moves nothing and sends nothing.
TEST_F(RibbonSliderTest, AutoRepeatStepsFromAHeldZoomButtonOnly)
{
    const struct {
        const char* pszName;
        CPoint point;
        int nPos;  // from 50
        size_t nCommands;
    } cases[] = {{"zoom in", CPoint(130, 9), 60, 1u},
                 {"zoom out", CPoint(5, 9), 40, 1u},
                 {"channel", CPoint(100, 9), 50, 0u},
                 {"thumb", CPoint(68, 9), 50, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pSlider->SetPos(50, FALSE);
        m_pSlider->OnLButtonDown(c.point);
        m_frame.m_messages.clear();
        EXPECT_TRUE(m_pSlider->OnAutoRepeat());
        EXPECT_EQ(c.nPos, m_pSlider->GetPos());
        EXPECT_EQ(c.nCommands, Commands());
    }
}

// A release over the slider ends a press it did not take: a press on a
// button of another panel, dragged onto the zoom-in button the slider was
// last clicked on, leaves the value as it was.
TEST_F(RibbonSliderTest, AReleaseAfterAPressElsewhereLeavesTheValue)
{
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    ASSERT_TRUE(bar.SetActiveCategory(m_pCategory));
    CClientDC dc(nullptr);
    const CRect rectSlider(CPoint(10, 80), m_pSlider->GetRegularSize(&dc));
    m_pCategory->SetRect(CRect(0, 70, 400, 160));
    m_pPanel->m_rectPanel = CRect(5, 75, 200, 150);
    m_pSlider->SetRect(rectSlider);
    m_pSlider->OnAfterChangeRect(&dc);
    CZaraRibbonPanel* pOther = m_pCategory->AddPanel(new CZaraRibbonPanel(L"Other"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    pOther->Add(pButton);
    pOther->m_rectPanel = CRect(205, 75, 395, 150);
    pButton->SetRect(CRect(220, 80, 280, 100));
    m_pSlider->SetPos(50, FALSE);

    const CPoint ptZoomIn = rectSlider.TopLeft() + CSize(130, 9);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptZoomIn.x, ptZoomIn.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptZoomIn.x, ptZoomIn.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptZoomIn.x, ptZoomIn.y));
    ASSERT_EQ(60, m_pSlider->GetPos());
    Commands();
    m_frame.m_messages.clear();

    const CPoint ptButton = pButton->GetRect().CenterPoint();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptButton.x, ptButton.y));
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptButton.x, ptButton.y));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptZoomIn.x, ptZoomIn.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptZoomIn.x, ptZoomIn.y));
    EXPECT_EQ(60, m_pSlider->GetPos());
    RibbonHostFrame::Pump();
    EXPECT_EQ(std::vector<WPARAM>(), m_frame.Commands());
}

TEST_F(RibbonSliderTest, CopiesWithTheSameCommandShowOneValue)
{
    auto* pCopy = new CZaraRibbonSlider;
    pCopy->CopyFrom(*m_pSlider);
    m_pCategory->AddPanel(new CZaraRibbonPanel(L"Other"))->Add(pCopy);
    EXPECT_EQ(m_pSlider->GetRangeMax(), pCopy->GetRangeMax());
    EXPECT_TRUE(pCopy->HasZoomButtons());
    m_pSlider->SetPageSize(25);
    CZaraRibbonSlider other;
    other.CopyFrom(*m_pSlider);
    EXPECT_EQ(10, other.GetPageSize());  // the page is the copy's own

    m_pSlider->SetPos(30, FALSE);
    EXPECT_EQ(30, pCopy->GetPos());
    pCopy->SetPos(80, FALSE);
    EXPECT_EQ(80, m_pSlider->GetPos());
    EXPECT_EQ(0u, Commands());  // setting the value sends nothing
}

TEST(RibbonProgressBar, PositionsChunksAndSizes)
{
    CZaraRibbonProgressBar bar(ID_RT_PLAIN);
    bar.SetPos(150, FALSE);
    EXPECT_EQ(100, bar.GetPos());
    bar.SetRange(0, 50);
    EXPECT_EQ(100, bar.GetPos());  // not clamped again
    bar.SetRange(0, 100);

    CRect rectChunk;
    bar.SetPos(25, FALSE);
    bar.CalculateChunkRect(CRect(10, 0, 210, 10), rectChunk);
    EXPECT_EQ(CRect(10, 0, 60, 10), rectChunk);
    CZaraRibbonProgressBar vertical(ID_RT_PLAIN, 100, 22, TRUE);
    vertical.SetPos(25, FALSE);
    vertical.CalculateChunkRect(CRect(0, 0, 10, 200), rectChunk);
    EXPECT_EQ(CRect(0, 150, 10, 200), rectChunk);

    // Infinite: a block placed by the position.
    bar.SetInfiniteMode();
    bar.SetPos(50, FALSE);
    bar.CalculateChunkRect(CRect(10, 0, 210, 10), rectChunk);
    EXPECT_EQ(CRect(110, 0, 140, 10), rectChunk);
    // An empty range or rectangle: no chunk.
    bar.SetRange(3, 3);
    bar.CalculateChunkRect(CRect(10, 0, 210, 10), rectChunk);
    EXPECT_TRUE(rectChunk.IsRectEmpty());

    CClientDC dc(nullptr);
    EXPECT_EQ(CSize(100, 22), bar.GetRegularSize(&dc));
    vertical.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(CSize(22, 100), vertical.GetRegularSize(&dc));
    EXPECT_FALSE(bar.IsTabStop());
}

// Ranges of any width: the chunk still covers the share of the bar the
// position has reached.
TEST(RibbonProgressBar, WideRangesFillTheirShareOfTheBar)
{
    const struct {
        int nMin;
        int nMax;
        int nPos;
        BOOL bVertical;
        CRect rectChunk;
    } cases[] = {
        {0, 1000000000, 500000000, FALSE, CRect(10, 0, 110, 10)},
        {0, 1000000000, 250000000, TRUE, CRect(0, 150, 10, 200)},
        {-2000000000, 2000000000, 0, FALSE, CRect(10, 0, 110, 10)},
        {-2000000000, 2000000000, 1000000000, TRUE, CRect(0, 50, 10, 200)},
        {INT_MIN, INT_MAX, INT_MAX, FALSE, CRect(10, 0, 210, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMin << ".." << c.nMax << " at " << c.nPos);
        CZaraRibbonProgressBar bar(ID_RT_PLAIN, 100, 22, c.bVertical);
        bar.SetRange(c.nMin, c.nMax);
        bar.SetPos(c.nPos, FALSE);
        CRect rectChunk;
        bar.CalculateChunkRect(c.bVertical ? CRect(0, 0, 10, 200) : CRect(10, 0, 210, 10), rectChunk);
        EXPECT_EQ(c.rectChunk, rectChunk);
    }
}

// Ranges wider than an int: the thumb stands where the value lies and a
// point on the channel gives the value there.
TEST_F(RibbonSliderTest, WideRangesPlaceTheThumbAndReadPointsInProportion)
{
    const struct {
        int nMin;
        int nMax;
        int nPos;
    } cases[] = {
        {-2000000000, 2000000000, 0},
        {-2000000000, 2000000000, 1000000000},
        {INT_MIN, INT_MAX, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nMin << ".." << c.nMax << " at " << c.nPos);
        m_pSlider->SetRange(c.nMin, c.nMax);
        m_pSlider->SetPos(c.nPos, FALSE);
        Lay(*m_pSlider);
        const CRect& rectChannel = m_pSlider->GetChannelRect();
        const double dShare = ((double)c.nPos - c.nMin) / ((double)c.nMax - c.nMin);
        const int xValue = rectChannel.left + (int)(dShare * rectChannel.Width() + 0.5);
        EXPECT_EQ(xValue, m_pSlider->GetThumbRect().CenterPoint().x);
        // The channel's ends give the ends of the range.
        EXPECT_EQ(c.nMin, m_pSlider->GetPosFromPoint(CPoint(rectChannel.left, 9)));
        EXPECT_NEAR((double)c.nMax, (double)m_pSlider->GetPosFromPoint(CPoint(rectChannel.right, 9)), 1.0);
        const double dMiddle = (double)m_pSlider->GetPosFromPoint(CPoint(rectChannel.CenterPoint().x, 9));
        const double dExpected = (double)c.nMin + ((double)c.nMax - c.nMin) *
                                                      (rectChannel.CenterPoint().x - rectChannel.left) /
                                                      rectChannel.Width();
        EXPECT_NEAR(dExpected, dMiddle, 1.0);
    }
}

TEST_F(RibbonSliderTest, ScreenReadersReadTheValue)
{
    m_pSlider->SetPos(42, FALSE);
    CZaraAccessibilityData data;
    ASSERT_TRUE(m_pSlider->FillAccessibleData(&m_frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_SLIDER, data.m_nRole);
    EXPECT_EQ(L"42", data.m_strValue);
    EXPECT_TRUE(data.m_strDefaultAction.IsEmpty());
    CZaraRibbonProgressBar bar(ID_RT_PLAIN);
    bar.SetParentRibbonBar(&m_frame.m_wndBar);
    bar.SetPos(7, FALSE);
    ASSERT_TRUE(bar.FillAccessibleData(&m_frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_PROGRESSBAR, data.m_nRole);
    EXPECT_EQ(L"7", data.m_strValue);
}

// A slider squeezed until its channel has no length gives its minimum from
// every point, never a value from a division by nothing.
TEST_F(RibbonSliderTest, AChannelWithoutLengthGivesTheMinimum)
{
    const struct {
        const char* name;
        DWORD dwStyle;
        CRect rect;  // leaves the channel no length between the zoom buttons
    } cases[] = {
        {"horizontal", 0, CRect(0, 0, 46, 18)},
        {"vertical", TBS_VERT, CRect(0, 0, 100, 46)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonSlider slider(ID_RT_PLAIN, 100, c.dwStyle);
        slider.SetZoomButtons();
        slider.SetRange(10, 90);
        CClientDC dc(nullptr);
        slider.SetRect(c.rect);
        slider.OnAfterChangeRect(&dc);
        const CRect rectChannel = slider.GetChannelRect();
        ASSERT_EQ(0, slider.IsVertical() ? rectChannel.Height() : rectChannel.Width());
        for (const CPoint point : {rectChannel.TopLeft(), CPoint(0, 0), CPoint(45, 45)})
            EXPECT_EQ(10, slider.GetPosFromPoint(point)) << point.x << "," << point.y;
    }
}

// A step from a value at an end of the int range stays at that end: the
// step is not made in int, where it would wrap to the other end.
TEST_F(RibbonSliderTest, AStepFromTheEndsOfTheIntRangeStaysAtTheEnd)
{
    enum How { kKey, kZoomInClick, kZoomOutClick, kZoomInRepeat };
    const struct {
        const char* pszName;
        int nMin;
        int nMax;
        int nPos;
        int nPageSize;
        How how;
        UINT nChar;
        int nExpected;
    } cases[] = {
        {"right at the top", 0, INT_MAX, INT_MAX, 10, kKey, VK_RIGHT, INT_MAX},
        {"page down at the top", 0, INT_MAX, INT_MAX, 10, kKey, VK_NEXT, INT_MAX},
        {"plus at the top", 0, INT_MAX, INT_MAX - 3, 10, kKey, VK_ADD, INT_MAX},
        {"left at the bottom", INT_MIN, 0, INT_MIN, 10, kKey, VK_LEFT, INT_MIN},
        {"page up at the bottom", INT_MIN, 0, INT_MIN, 10, kKey, VK_PRIOR, INT_MIN},
        {"minus at the bottom", INT_MIN, 0, INT_MIN + 3, 10, kKey, VK_SUBTRACT, INT_MIN},
        {"a page as wide as the range, down from the top", INT_MIN, INT_MAX, INT_MAX, INT_MAX, kKey, VK_NEXT, INT_MAX},
        {"the widest page up from the bottom", INT_MIN, INT_MAX, INT_MIN, INT_MIN, kKey, VK_NEXT, INT_MIN},
        {"the zoom-in button clicked at the top", 0, INT_MAX, INT_MAX, 10, kZoomInClick, 0, INT_MAX},
        {"the zoom-out button clicked at the bottom", INT_MIN, 0, INT_MIN, 10, kZoomOutClick, 0, INT_MIN},
        {"the zoom-in button held at the top", 0, INT_MAX, INT_MAX, 10, kZoomInRepeat, 0, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_pSlider->SetRange(c.nMin, c.nMax);
        m_pSlider->SetPageSize(c.nPageSize);
        m_pSlider->SetPos(c.nPos, FALSE);
        Lay(*m_pSlider);
        const CPoint ptZoom = c.how == kZoomOutClick ? CPoint(5, 9) : CPoint(130, 9);
        switch (c.how) {
        case kKey: EXPECT_TRUE(m_pSlider->OnProcessKey(c.nChar)); break;
        case kZoomInClick:
        case kZoomOutClick:
            m_pSlider->OnMouseMove(ptZoom);
            m_pSlider->OnLButtonDown(ptZoom);
            m_pSlider->OnLButtonUp(ptZoom);
            break;
        case kZoomInRepeat:
            m_pSlider->OnMouseMove(ptZoom);
            m_pSlider->OnLButtonDown(ptZoom);
            EXPECT_TRUE(m_pSlider->OnAutoRepeat());
            m_pSlider->OnLButtonUp(CPoint(-50, -50));
            break;
        }
        EXPECT_EQ(c.nExpected, m_pSlider->GetPos());
    }
}
