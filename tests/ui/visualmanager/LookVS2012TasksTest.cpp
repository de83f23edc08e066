// The Visual Studio 2012 look of the tasks pane through a frames table of
// the test's own: group captions on the control face with an expand box,
// tasks with accent-coloured hot text, separators and selection frames.

#include "CZaraVisualManagerVS2012.h"
#include "FlatLookTestSupport.h"
#include "ZaraLookFramesTable.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace lookvs2012_tasks_test_unit {

using look_test::PixelCase;

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;

zara::LookTasksGroup s_group;
zara::LookTask s_task;

bool HasNear(const std::set<COLORREF>& colors, COLORREF clr, int nTolerance = 24)
{
    for (COLORREF c : colors)
        if (DibCanvas::Near(clr, c, nTolerance))
            return true;
    return false;
}

COLORREF PenColor(CPen& pen)
{
    LOGPEN lp = {};
    pen.GetLogPen(&lp);
    return lp.lopnColor;
}

class LookVS2012Tasks : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void SetUp() override
    {
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::SetUp();
        m_pSavedFrames = &zara::LookFrames();
        m_frames = zara::LookFrames();
        m_frames.pfnGetTasksGroup = [](CZaraTasksGroup*, zara::LookTasksGroup& group) -> BOOL {
            group = s_group;
            return TRUE;
        };
        m_frames.pfnGetTask = [](CZaraTask*, zara::LookTask& task) -> BOOL {
            task = s_task;
            return TRUE;
        };
        zara::SetLookFramesTable(&m_frames);
        Reset();
    }
    void TearDown() override
    {
        zara::SetLookFramesTable(m_pSavedFrames);
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
    }
    static void Reset()
    {
        s_group = zara::LookTasksGroup();
        s_group.rectCaption = CRect(0, 0, 120, 24);
        s_group.strName = L"MMMM";
        s_task = zara::LookTask();
        s_task.rect = CRect(0, 0, 120, 20);
        s_task.strName = L"MMMM";
        s_task.uiCommandID = 100;
    }
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    template <typename T>
    T* Object()
    {
        return reinterpret_cast<T*>(&m_nDummy);
    }
    // The colours drawn in a part of a fresh canvas.
    std::set<COLORREF> Draw(const std::function<void(CDC*)>& draw, const CRect& rect)
    {
        DibCanvas canvas(120, 30, kSentinel);
        draw(&canvas.DC());
        return look_test::ColorsIn(canvas, rect);
    }

    zara::LookFramesTable m_frames;
    int m_nDummy = 0;

private:
    const zara::LookFramesTable* m_pSavedFrames = nullptr;
};

}  // namespace

// Group captions: the control face (the dialog background in the blue
// theme) inside a one-pixel margin, an expand box, the name in the bar text
// or the group's own colour.
TEST_F(LookVS2012Tasks, GroupCaptions)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark, Theme::ThemeBlue}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFill = nTheme == Theme::ThemeBlue ? look_test::BrushColor(vm.m_brDialogBackground)
                                                            : vm.m_clrControlFace;
        const std::vector<PixelCase> cases = {
            {"collapsible caption: filled inside a free margin",
             [&](CDC* pDC) { vm.OnDrawTasksGroupCaption(pDC, Object<CZaraTasksGroup>(), FALSE, FALSE, TRUE); },
             {{{1, 1}, clrFill}, {{118, 22}, clrFill}, {{0, 10}, kSentinel}, {{60, 23}, kSentinel}}},
        };
        look_test::CheckPixelCases(cases, CSize(120, 30), kSentinel, 6, [] { Reset(); });

        // The expand box left of the name, the name in the bar text colour.
        const CRect rectBox(7, 7, 16, 17);
        const auto collapsible = [&](CDC* pDC) {
            vm.OnDrawTasksGroupCaption(pDC, Object<CZaraTasksGroup>(), TRUE, FALSE, TRUE);
        };
        EXPECT_TRUE(HasNear(Draw(collapsible, rectBox), g_globalData.m_clrBarDkShadow, 8));
        EXPECT_TRUE(HasNear(Draw(collapsible, CRect(22, 1, 119, 23)), g_globalData.m_clrBarText));
        // Without the expand box the name starts where the box was.
        EXPECT_FALSE(HasNear(
            Draw([&](CDC* pDC) { vm.OnDrawTasksGroupCaption(pDC, Object<CZaraTasksGroup>(), TRUE, FALSE, FALSE); },
                 rectBox),
            g_globalData.m_clrBarDkShadow, 2));
    }
    // A collapsible, hot caption takes the group's own hot colour.
    UseTheme(Theme::ThemeLight);
    s_group.clrTextHot = RGB(200, 0, 0);
    const auto hot = [&](CDC* pDC) { vm.OnDrawTasksGroupCaption(pDC, Object<CZaraTasksGroup>(), TRUE, FALSE, TRUE); };
    EXPECT_TRUE(HasNear(Draw(hot, CRect(22, 1, 119, 23)), RGB(200, 0, 0)));
    const auto plain = [&](CDC* pDC) {
        vm.OnDrawTasksGroupCaption(pDC, Object<CZaraTasksGroup>(), TRUE, FALSE, FALSE);
    };
    EXPECT_FALSE(HasNear(Draw(plain, CRect(1, 1, 119, 23)), RGB(200, 0, 0)));
}

// Tasks: a separator line, a selection frame, hot commands in the accent.
TEST_F(LookVS2012Tasks, Tasks)
{
    auto& vm = *m_vm;
    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const std::vector<PixelCase> cases = {
            {"separator: a centre line in the bar shadow",
             [&](CDC* pDC) {
                 s_task.bIsSeparator = TRUE;
                 vm.OnDrawTask(pDC, Object<CZaraTask>(), nullptr, FALSE, FALSE);
             },
             {{{5, 10}, PenColor(g_globalData.m_penBarShadow)}, {{5, 9}, kSentinel}, {{5, 11}, kSentinel}}},
            {"selected: framed in the bar highlight",
             [&](CDC* pDC) {
                 s_task.strName.Empty();
                 vm.OnDrawTask(pDC, Object<CZaraTask>(), nullptr, FALSE, TRUE);
             },
             {{{0, 10}, g_globalData.m_clrBarHilite}, {{119, 10}, g_globalData.m_clrBarHilite}, {{5, 10}, kSentinel}}},
        };
        look_test::CheckPixelCases(cases, CSize(120, 30), kSentinel, 6, [] { Reset(); });
        Reset();

        const CRect rectText(0, 0, 120, 20);
        const auto draw = [&](BOOL bHot) {
            return Draw([&](CDC* pDC) { vm.OnDrawTask(pDC, Object<CZaraTask>(), nullptr, bHot, FALSE); }, rectText);
        };
        EXPECT_TRUE(HasNear(draw(TRUE), vm.m_clrAccentStrong));
        EXPECT_TRUE(HasNear(draw(FALSE), g_globalData.m_clrBarText));
        EXPECT_FALSE(HasNear(draw(FALSE), vm.m_clrAccentStrong, 4));
        s_task.bEnabled = FALSE;
        EXPECT_TRUE(HasNear(draw(TRUE), g_globalData.m_clrGrayedText));
        EXPECT_FALSE(HasNear(draw(TRUE), vm.m_clrAccentStrong, 4));
        Reset();
        s_task.uiCommandID = 0;  // a label keeps the bar text when hot
        EXPECT_FALSE(HasNear(draw(TRUE), vm.m_clrAccentStrong, 4));
        s_task.clrTextHot = RGB(0, 160, 0);
        EXPECT_TRUE(HasNear(draw(TRUE), RGB(0, 160, 0)));
        Reset();
    }
}

// An icon stands at the top of its row when the pane wraps tasks, else in
// its middle, a label's as a command's: the labels' own setting moves only
// their text.
TEST_F(LookVS2012Tasks, IconsLineUpByThePanesSettingForTasks)
{
    auto& vm = *m_vm;
    UseTheme(Theme::ThemeLight);
    const COLORREF clrIcon = RGB(200, 0, 0);
    CImageList icons;
    ASSERT_TRUE(icons.Create(8, 8, ILC_COLOR24, 1, 0));
    {
        CClientDC dcScreen(nullptr);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dcScreen, 8, 8);
        CDC dc;
        dc.CreateCompatibleDC(&dcScreen);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 8, 8, clrIcon);
        dc.SelectObject(pOld);
        ASSERT_EQ(0, icons.Add(&bmp, (CBitmap*)nullptr));
    }
    const struct {
        const char* pszName;
        UINT uiCommandID;
        BOOL bWrapText, bWrapTasks;
        int yIcon;
    } cases[] = {
        {"label, labels wrap, tasks do not", 0, TRUE, FALSE, 6},
        {"label, tasks wrap, labels do not", 0, FALSE, TRUE, 0},
        {"command, tasks wrap", 100, TRUE, TRUE, 0},
        {"command, nothing wraps", 100, FALSE, FALSE, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        Reset();
        s_task.nIcon = 0;
        s_task.uiCommandID = c.uiCommandID;
        s_task.bWrapText = c.bWrapText;
        s_task.bWrapTasks = c.bWrapTasks;
        DibCanvas canvas(120, 30, kSentinel);
        vm.OnDrawTask(&canvas.DC(), Object<CZaraTask>(), &icons, FALSE, FALSE);
        EXPECT_TRUE(DibCanvas::Near(clrIcon, canvas.Pixel(4, c.yIcon), 8));
        EXPECT_TRUE(DibCanvas::Near(clrIcon, canvas.Pixel(4, c.yIcon + 7), 8));
        EXPECT_EQ(kSentinel, canvas.Pixel(4, c.yIcon == 0 ? 8 : 5));
    }
    Reset();
}

// A bold label is drawn in the global bold font, whatever bold font its
// pane keeps.
TEST_F(LookVS2012Tasks, ABoldLabelIsDrawnInTheGlobalBoldFont)
{
    auto& vm = *m_vm;
    UseTheme(Theme::ThemeLight);
    LOGFONT lf = {};
    ASSERT_NE(0, g_globalData.m_fontBold.GetLogFont(&lf));
    lf.lfHeight = -26;
    lf.lfItalic = TRUE;
    CFont fontPane;
    ASSERT_TRUE(fontPane.CreateFontIndirect(&lf));
    const auto draw = [&](CFont* pPaneFont) {
        Reset();
        s_task.uiCommandID = 0;
        s_task.bIsBold = TRUE;
        s_task.rect = CRect(0, 0, 120, 30);
        s_task.pFontBold = pPaneFont;
        DibCanvas canvas(120, 30, kSentinel);
        vm.OnDrawTask(&canvas.DC(), Object<CZaraTask>(), nullptr, FALSE, FALSE);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 120; x++)
                pixels.push_back(canvas.Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> global = draw(nullptr);
    // The name was drawn at all.
    ASSERT_NE(std::count(global.begin(), global.end(), kSentinel), (std::ptrdiff_t)global.size());
    EXPECT_EQ(global, draw(&fontPane));
    Reset();
}

}  // namespace lookvs2012_tasks_test_unit
