// Ribbon check boxes and radio buttons: one size in every mode, the glyph
// by state beside the text, menu items drawn as buttons, list rows and the
// accessible role.

#include "CZaraRibbonCheckBox.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks which glyph a ribbon check box or radio button asks the visual manager to draw, with what
// state and where. The fixture installs GlyphLook as the default manager; its overrides paint
// nothing and append a GlyphCall to the global g_glyphs, so a test draws an element and then reads
// the list. As the list is shared, it is emptied before each test and again before each case of a
// loop. The size and accessibility tests ask the element directly and don't read the list.
struct GlyphCall {
    std::string what;
    CRect rect;
    int nState;  // the check state, or the radio's checked flag
    BOOL bActive;
    BOOL bPressed;
    BOOL bEnabled;
};
std::vector<GlyphCall> g_glyphs;

class GlyphLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(GlyphLook)
public:
    // A fixed glyph size keeps the expected numbers free of the system theme; the 13s in the tests
    // below come from here.
    CSize GetCheckRadioDefaultSize() override { return CSize(13, 13); }
    void OnDrawCheckBoxEx(CDC*, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override
    {
        g_glyphs.push_back({"check", rect, nState, bHighlighted, bPressed, bEnabled});
    }
    void OnDrawRadioButton(CDC*, CRect rect, BOOL bOn, BOOL bHighlighted, BOOL bPressed, BOOL bEnabled) override
    {
        g_glyphs.push_back({"radio", rect, bOn, bHighlighted, bPressed, bEnabled});
    }
    // The list overrides get no check state, so the state and flags they record are constants;
    // only the name and the rectangle tell a test anything.
    BOOL OnDrawRibbonCheckBoxOnList(CDC*, CZaraBaseRibbonElement*, CRect rect, BOOL, BOOL) override
    {
        g_glyphs.push_back({"check list", rect, 0, FALSE, FALSE, TRUE});
        return TRUE;
    }
    BOOL OnDrawRibbonRadioButtonOnList(CDC*, CZaraBaseRibbonElement*, CRect rect, BOOL, BOOL) override
    {
        g_glyphs.push_back({"radio list", rect, 0, FALSE, FALSE, TRUE});
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(GlyphLook, CZaraVisualManager)

class RibbonCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(GlyphLook));
        g_glyphs.clear();
    }
    // The default manager outlives the test, so the stock one goes back; otherwise later tests in
    // the same program would draw through GlyphLook.
    void TearDown() override { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
    // Lays the element out at its size at (10, 5) and draws it.
    void Draw(CZaraRibbonCheckBox& box)
    {
        CDC& dc = m_canvas.DC();
        // The text is measured first because the size asked for on the next line is built from it.
        box.OnCalcTextSize(&dc);
        box.SetRect(CRect(CPoint(10, 5), box.GetSize(&dc)));
        box.OnDraw(&dc);
    }
    DibCanvas m_canvas{200, 60};
};

}  // namespace

TEST_F(RibbonCheckBoxTest, OneSizeInEveryModeFromTheGlyphAndTheText)
{
    CZaraRibbonCheckBox box;
    box.SetText(L"Ruler");
    CDC& dc = m_canvas.DC();
    box.OnCalcTextSize(&dc);
    const CSize sizeText = box.GetTextSize();
    const CSize size = box.GetIntermediateSize(&dc);
    // Glyph, text, 2 and 10 add up to the width: a text 30 wide gives 55. The height takes the
    // taller of text and glyph plus 6: a text 15 high gives 21, one 10 high gives 19.
    EXPECT_EQ(13 + sizeText.cx + 2 + 10, size.cx);
    EXPECT_EQ(std::max<int>(sizeText.cy, 13) + 6, size.cy);
    EXPECT_EQ(size, box.GetRegularSize(&dc));
    EXPECT_EQ(size, box.GetCompactSize(&dc));
    box.SetExtraSize(CSize(4, 2));
    EXPECT_EQ(size + CSize(4, 2), box.GetIntermediateSize(&dc));
    EXPECT_FALSE(box.FillsGroupRowHeight());
    EXPECT_FALSE(box.OnDrawMenuImage(&dc, CRect(0, 0, 16, 16)));
}

TEST_F(RibbonCheckBoxTest, TheGlyphShowsTheStateBesideTheText)
{
    // The first four values are set on the box, the last three are what the look must receive. An
    // unchecked box pressed under the mouse is drawn as state 1, already showing the check, while
    // an indeterminate one stays at 2. A press without the highlight, or on a disabled box,
    // reaches the look as neither active nor pressed.
    const struct {
        const char* pszName;
        int nCheck;
        BOOL bHighlighted, bPressed, bDisabled;
        int nState;
        BOOL bActive, bPressedDrawn;
    } cases[] = {{"plain", 0, FALSE, FALSE, FALSE, 0, FALSE, FALSE},
                 {"checked", 1, FALSE, FALSE, FALSE, 1, FALSE, FALSE},
                 {"indeterminate and pressed", 2, TRUE, TRUE, FALSE, 2, TRUE, TRUE},
                 {"pressed under the mouse", 0, TRUE, TRUE, FALSE, 1, TRUE, TRUE},
                 {"pressed elsewhere", 0, FALSE, TRUE, FALSE, 0, FALSE, FALSE},
                 {"disabled ignores the mouse", 0, TRUE, TRUE, TRUE, 0, FALSE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_glyphs.clear();
        CZaraRibbonCheckBox box;
        box.SetText(L"Ruler");
        box.m_nCheck = c.nCheck;
        box.m_bIsHighlighted = c.bHighlighted;
        box.m_bIsPressed = c.bPressed;
        box.m_bIsDisabled = c.bDisabled;
        Draw(box);
        ASSERT_EQ(1u, g_glyphs.size());
        EXPECT_EQ("check", g_glyphs[0].what);
        EXPECT_EQ(c.nState, g_glyphs[0].nState);
        EXPECT_EQ(c.bActive, g_glyphs[0].bActive);
        EXPECT_EQ(c.bPressedDrawn, g_glyphs[0].bPressed);
        EXPECT_EQ(!c.bDisabled, g_glyphs[0].bEnabled);
        // Left of the text, one pixel in from the margin, centred.
        const CRect rectBox = box.GetRect();
        EXPECT_EQ(rectBox.left + 3, g_glyphs[0].rect.left);
        EXPECT_EQ(13, g_glyphs[0].rect.Width());
        // Half of 13 is 6 in whole pixels. A box from 5 to 26 has its centre at 15, so the glyph
        // runs from 9 to 22.
        EXPECT_EQ(rectBox.CenterPoint().y - 6, g_glyphs[0].rect.top);
    }
}

TEST_F(RibbonCheckBoxTest, ARadioButtonShowsItsDotWhilePressed)
{
    CZaraRibbonRadioButton radio;
    radio.SetText(L"Left");
    radio.m_bIsHighlighted = TRUE;
    radio.m_bIsPressed = TRUE;
    Draw(radio);
    ASSERT_EQ(1u, g_glyphs.size());
    EXPECT_EQ("radio", g_glyphs[0].what);
    // m_nCheck is not set here, so the dot can only come from the press under the mouse.
    EXPECT_TRUE(g_glyphs[0].nState);
    EXPECT_TRUE(g_glyphs[0].bPressed);
}

TEST_F(RibbonCheckBoxTest, AMenuItemDrawsAsAButtonAndItsToolbarCopyWithTheGlyph)
{
    CZaraRibbonCheckBox box;
    box.SetText(L"Ruler");
    box.SetDefaultMenuLook(TRUE);
    Draw(box);
    EXPECT_TRUE(g_glyphs.empty());
    // The caller owns the copy. The original drew no glyph, so the single one recorded below is
    // the copy's, which shows that the menu look isn't carried over.
    std::unique_ptr<CZaraBaseRibbonElement> pCopy(box.CreateQATCopy());
    ASSERT_NE(nullptr, pCopy.get());
    pCopy->SetRect(CRect(0, 0, 80, 22));
    pCopy->OnDraw(&m_canvas.DC());
    ASSERT_EQ(1u, g_glyphs.size());
    EXPECT_EQ("check", g_glyphs[0].what);
}

TEST_F(RibbonCheckBoxTest, ListRowsCentreASquareGlyphInTheImageColumn)
{
    // The side is the smaller of column width and row height. The row is 20 high: column 16 gives
    // a 16 pixel square moved down by 2, to 12; column 24 gives a 20 pixel square moved right by
    // 2.
    const struct {
        int nColumn;
        CRect rectGlyph;
    } cases[] = {{16, CRect(0, 12, 16, 28)}, {24, CRect(2, 10, 22, 30)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nColumn);
        g_glyphs.clear();
        CZaraRibbonRadioButton radio;
        radio.m_bIsDisabled = TRUE;
        radio.OnDrawOnList(&m_canvas.DC(), L"Left", c.nColumn, CRect(0, 10, 150, 30), FALSE, FALSE);
        ASSERT_EQ(1u, g_glyphs.size());
        EXPECT_EQ("radio list", g_glyphs[0].what);
        EXPECT_EQ(c.rectGlyph, g_glyphs[0].rect);
        EXPECT_TRUE(radio.IsDisabled());  // restored after the row
    }
}

TEST_F(RibbonCheckBoxTest, ScreenReadersHearACheckButtonOrARadioButton)
{
    RibbonHostFrame frame;
    CZaraRibbonCheckBox box;
    box.SetText(L"Ruler");
    box.SetParentRibbonBar(&frame.m_wndBar);
    // Both elements fill the same object, so the second call must overwrite the role and action
    // left by the first. The action names what a click would do, hence the opposite of the current
    // state.
    CZaraAccessibilityData data;
    ASSERT_TRUE(box.FillAccessibleData(&frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, data.m_nRole);
    EXPECT_EQ(L"Check", data.m_strDefaultAction);
    CZaraRibbonRadioButton radio;
    radio.SetText(L"Left");
    radio.SetParentRibbonBar(&frame.m_wndBar);
    radio.m_nCheck = 1;
    ASSERT_TRUE(radio.FillAccessibleData(&frame.m_wndBar, data));
    EXPECT_EQ(ROLE_SYSTEM_RADIOBUTTON, data.m_nRole);
    EXPECT_EQ(L"Uncheck", data.m_strDefaultAction);
}
