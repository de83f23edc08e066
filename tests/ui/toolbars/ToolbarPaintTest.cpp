// Painting through a recording look: the order of the look's calls and the
// image list each button is drawn from.

#include "ToolbarTestSupport.h"

namespace {

class PaintTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TB_FIXTURE, IDB_TB_COLD, 0, FALSE, IDB_TB_DISABLED));
        m_bar.LayOut(200, m_bar.GetRowHeight());
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    void Paint()
    {
        m_bar.UpdateWindow();
        CRecordingLook::s_calls.clear();
        m_bar.m_drawnFrom.clear();
        m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CZaraToolBarImages* ListOf(UINT uiID) const
    {
        for (const auto& d : m_bar.m_drawnFrom)
            if (d.first == uiID)
                return d.second;
        return nullptr;
    }

    RecordingLookScope m_look;
    TestFrame m_frame;
    CTestToolBar m_bar;
};

TEST_F(PaintTest, LookCallsInOrderAndTheListOfEachButton)
{
    m_bar.SetHot(0);
    m_bar.SetButtonStyle(3, TBBS_DISABLED);
    Paint();
    const std::vector<std::string> kExpected = {"background",     "interior 1 2", "border 1 2",
                                                "separator horz", "interior 2 0", "interior 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
    EXPECT_EQ(&CZaraToolBar::m_Images, ListOf(ID_TB_BACK));
    EXPECT_EQ(&CZaraToolBar::m_ColdImages, ListOf(ID_TB_NEXT));
    EXPECT_EQ(&CZaraToolBar::m_DisabledImages, ListOf(ID_TB_FINISH));
}

TEST_F(PaintTest, CheckedAndPressedButtonsDrawPressedBorders)
{
    m_bar.SetButtonStyle(2, TBBS_CHECKED);
    m_bar.SetButtonStyle(3, TBBS_PRESSED);
    Paint();
    const std::vector<std::string> kExpected = {"background",   "interior 1 0", "separator horz", "interior 2 1",
                                                "border 2 1",   "interior 3 1", "border 3 1"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
    // A pressed button is drawn from the normal list, an unpressed checked one from the cold list.
    EXPECT_EQ(&CZaraToolBar::m_ColdImages, ListOf(ID_TB_NEXT));
    EXPECT_EQ(&CZaraToolBar::m_Images, ListOf(ID_TB_FINISH));
}

TEST_F(PaintTest, CustomizeModeDrawsNoHighlightNorBorders)
{
    m_bar.SetHot(0);
    CZaraToolBar::m_bCustomizeMode = TRUE;
    Paint();
    const std::vector<std::string> kExpected = {"background", "interior 1 0", "separator horz", "interior 2 0",
                                                "interior 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
}

TEST_F(PaintTest, CaptionAsksTheLookForItsColour)
{
    CZaraToolbarButton* pButton = m_bar.GetButton(0);
    pButton->m_strText = L"Back";
    pButton->m_bText = TRUE;
    m_bar.LayOut(300, m_bar.GetRowHeight());
    m_bar.SetHot(0);
    Paint();
    ASSERT_GE(CRecordingLook::s_calls.size(), 4u);
    EXPECT_EQ("interior 1 2", CRecordingLook::s_calls[1]);
    EXPECT_EQ("text colour 1 2", CRecordingLook::s_calls[2]);
    EXPECT_EQ("border 1 2", CRecordingLook::s_calls[3]);
}

}  // namespace
