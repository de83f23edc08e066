// The Visual Studio 2012 look's frames: the owner-drawn caption, its buttons
// and title, the accent border, the window region and the non-client offset.
// The non-client area of a real window is painted into a DIB section the
// size of the window.

#include "FlatLookTestSupport.h"
#include "CZaraVisualManagerVS2012.h"
#include "MenuGlyphSet.h"

#include <set>
#include <vector>

using looks_test::StandInWnd;
using look_test::PixelCase;

namespace {

using Theme = CZaraVisualManagerVS2012::Theme;
using CaptionState = CZaraVisualManagerVS2012::CaptionButtonDrawState;

// The test buttons that are in use: the docking table's kind check knows them.
std::set<const void*>& LiveButtons()
{
    static std::set<const void*> buttons;
    return buttons;
}

// A frame caption button as the docking table reports it.
struct TestCaptionButton {
    CRect rect;
    UINT nHit = 19;
    BOOL bPushed = FALSE;
    BOOL bHighlighted = FALSE;
    BOOL bEnabled = TRUE;
    CObject* Object()
    {
        LiveButtons().insert(this);
        return reinterpret_cast<CObject*>(this);
    }
    ~TestCaptionButton() { LiveButtons().erase(this); }
};

TestCaptionButton* AsButton(CZaraCaptionButton* p)
{
    return reinterpret_cast<TestCaptionButton*>(p);
}

bool HasNear(const std::set<COLORREF>& colors, COLORREF clr, int nTolerance = 8)
{
    for (COLORREF c : colors)
        if (DibCanvas::Near(clr, c, nTolerance))
            return true;
    return false;
}

class LookVS2012Frame : public flat_look_test::FlatLookTest<CZaraVisualManagerVS2012> {
protected:
    void SetUp() override
    {
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::SetUp();
        m_dockingTable.pfnCaptionButtonState = [](CZaraCaptionButton* p, CRect& rect, BOOL& bPushed,
                                                  BOOL& bHighlighted, BOOL& bDroppedDown) {
            rect = AsButton(p)->rect;
            bPushed = AsButton(p)->bPushed;
            bHighlighted = AsButton(p)->bHighlighted;
            bDroppedDown = FALSE;
        };
        m_dockingTable.pfnCaptionButtonKind = [](CZaraCaptionButton* p, UINT& nHit, BOOL& bEnabled) {
            nHit = AsButton(p)->nHit;
            bEnabled = AsButton(p)->bEnabled;
        };
        m_dockingTable.pfnAsCaptionButton = [](CObject* p) {
            return LiveButtons().count(p) != 0 ? reinterpret_cast<CZaraCaptionButton*>(p) : nullptr;
        };
    }
    void TearDown() override
    {
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_frame), static_cast<CWnd*>(&m_dialog)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
        if (m_statusBar.GetSafeHwnd() != nullptr)
            m_statusBar.DestroyWindow();
        flat_look_test::FlatLookTest<CZaraVisualManagerVS2012>::TearDown();
        CZaraVisualManagerVS2012::s_nTheme = CZaraVisualManagerVS2012::ThemeLight;
        CZaraVisualManagerVS2012::s_clrCaptionBackground = (COLORREF)-1;
        CZaraVisualManagerVS2012::s_clrActiveCaptionText = (COLORREF)-1;
        CZaraVisualManagerVS2012::s_clrInactiveCaptionText = (COLORREF)-1;
        g_globalData.m_bIsBlackHighContrast = FALSE;
        g_globalData.m_nBitsPerPixel = 32;
    }
    void UseTheme(int nTheme)
    {
        CZaraVisualManagerVS2012::s_nTheme = nTheme;
        m_vm->OnUpdateSystemColors();
    }
    // A captioned, sizeable popup window of 200 x 150 at the screen's origin.
    void CreateWindowOf(CWnd& wnd, LPCWSTR lpszTitle = L"")
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), lpszTitle,
                                 WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, CRect(0, 0, 200, 150), nullptr,
                                 0));
    }
    // The window's client rectangle in window coordinates.
    CRect ClientInWindow(CWnd& wnd)
    {
        CRect rectWindow, rectClient;
        wnd.GetWindowRect(rectWindow);
        wnd.GetClientRect(rectClient);
        wnd.ClientToScreen(rectClient);
        rectClient.OffsetRect(-rectWindow.TopLeft());
        return rectClient;
    }
    int CaptionBottom() const { return 3 + ::GetSystemMetrics(SM_CYCAPTION); }

    StandInWnd m_frame{"CZaraFrameWnd"};
    StandInWnd m_dialog{"CZaraDialog"};
    StandInWnd m_statusBar{"CZaraStatusBar"};
    CObList m_buttons;
};

}  // namespace

// The glyph state of a caption button by its state, the frame's activity,
// the button's enabled flag and the theme.
TEST_F(LookVS2012Frame, CaptionButtonGlyphStates)
{
    const struct {
        int nTheme, nState;
        BOOL bActive, bEnabled;
        int nGlyphState;
    } cases[] = {
        {Theme::ThemeLight, CaptionState::CaptionHot, TRUE, TRUE, 5},
        {Theme::ThemeLight, CaptionState::CaptionHot, FALSE, FALSE, 5},  // hot wins over disabled
        {Theme::ThemeBlue, CaptionState::CaptionHot, TRUE, TRUE, 5},
        {Theme::ThemeDark, CaptionState::CaptionHot, TRUE, TRUE, 3},
        {Theme::ThemeLight, CaptionState::CaptionNormal, FALSE, TRUE, 2},
        {Theme::ThemeLight, CaptionState::CaptionNormal, TRUE, FALSE, 2},
        {Theme::ThemeDark, CaptionState::CaptionNormal, FALSE, TRUE, 4},
        {Theme::ThemeDark, CaptionState::CaptionHot, TRUE, FALSE, 4},
        {Theme::ThemeDark, CaptionState::CaptionNormal, TRUE, TRUE, 3},
        {Theme::ThemeLight, CaptionState::CaptionPressed, TRUE, TRUE, 3},
        {Theme::ThemeBlue, CaptionState::CaptionPressed, TRUE, TRUE, 0},
        {Theme::ThemeLight, CaptionState::CaptionNormal, TRUE, TRUE, 0},
    };
    for (const auto& c : cases) {
        CZaraVisualManagerVS2012::s_nTheme = c.nTheme;
        EXPECT_EQ(c.nGlyphState, m_vm->GetCaptionButtonGlyphState(c.nState, c.bActive, c.bEnabled))
            << "theme " << c.nTheme << " state " << c.nState << " active " << c.bActive << " enabled " << c.bEnabled;
    }
}

// The caption text colour: the theme's defaults, then the application's
// colours, the inactive one only for an inactive frame.
TEST_F(LookVS2012Frame, CaptionTextColours)
{
    auto& vm = *m_vm;
    const COLORREF clrActive = vm.m_clrActiveCaptionTextDefault, clrInactive = vm.m_clrInactiveCaptionTextDefault;
    const struct {
        COLORREF clrActiveSet, clrInactiveSet;
        BOOL bActive;
        COLORREF clrExpected;
    } cases[] = {
        {(COLORREF)-1, (COLORREF)-1, TRUE, clrActive},
        {(COLORREF)-1, (COLORREF)-1, FALSE, clrInactive},
        {(COLORREF)-1, RGB(9, 9, 9), FALSE, clrInactive},  // an inactive colour alone is not used
        {RGB(200, 0, 0), (COLORREF)-1, FALSE, RGB(200, 0, 0)},
        {RGB(200, 0, 0), RGB(0, 200, 0), FALSE, RGB(0, 200, 0)},
        {RGB(200, 0, 0), RGB(0, 200, 0), TRUE, RGB(200, 0, 0)},
    };
    for (const auto& c : cases) {
        CZaraVisualManagerVS2012::s_clrActiveCaptionText = c.clrActiveSet;
        CZaraVisualManagerVS2012::s_clrInactiveCaptionText = c.clrInactiveSet;
        EXPECT_EQ(c.clrExpected, vm.GetNcCaptionTextColor(c.bActive, TRUE)) << std::hex << c.clrActiveSet << " "
                                                                            << c.clrInactiveSet << " " << c.bActive;
    }
    EXPECT_EQ(&g_globalData.m_fontRegular, vm.GetNcCaptionTextFont());
    g_globalData.m_nBitsPerPixel = 8;
    EXPECT_EQ(g_globalData.m_clrWindowText, vm.GetNcCaptionTextColor(TRUE, TRUE));
}

// Frame answers: owner-drawn only in colour mode, the caption buttons'
// offset, the window region one pixel larger than the window.
TEST_F(LookVS2012Frame, FrameAnswersAndRegion)
{
    auto& vm = *m_vm;
    CreateWindowOf(m_frame);
    EXPECT_TRUE(vm.IsOwnerDrawFrameCaption());
    EXPECT_EQ(CSize(2, -3), vm.GetNcFrameOffset(&m_frame));
    EXPECT_EQ(CSize(0, 0), vm.GetNcFrameOffset(nullptr));
    EXPECT_TRUE(vm.IsFrameNcActiveStateTracked(&m_frame));
    EXPECT_FALSE(vm.IsFrameNcActiveStateTracked(&m_dialog));  // no window yet
    EXPECT_TRUE(vm.IsOwnerDrawNcArea(&m_frame));
    EXPECT_FALSE(vm.IsOwnerDrawNcArea(&m_dialog));
    EXPECT_FALSE(vm.IsOwnerDrawNcArea(nullptr));

    ASSERT_TRUE(vm.OnSetWindowRegion(&m_frame, CSize(200, 150)));
    CRect rectRegion;
    ASSERT_EQ(SIMPLEREGION, ::GetWindowRgnBox(m_frame.GetSafeHwnd(), rectRegion));
    EXPECT_EQ(CRect(0, 0, 201, 151), rectRegion);
    StandInWnd ribbon("CZaraRibbonBar");
    CreateWindowOf(ribbon);
    EXPECT_FALSE(vm.OnSetWindowRegion(&ribbon, CSize(200, 150)));
    EXPECT_EQ(ERROR, ::GetWindowRgnBox(ribbon.GetSafeHwnd(), rectRegion));
    ribbon.DestroyWindow();

    vm.SetFrameNcActiveState(&m_frame, FALSE);
    EXPECT_FALSE(vm.IsFrameActive(&m_frame));
    vm.SetFrameNcActiveState(&m_frame, TRUE);
    EXPECT_TRUE(vm.IsFrameActive(&m_frame));

    // A high-contrast scheme turns the owner-drawn frame and scroll bars off together.
    g_globalData.m_bIsBlackHighContrast = TRUE;
    EXPECT_FALSE(vm.IsOwnerDrawFrameCaption());
    EXPECT_FALSE(vm.IsOwnerDrawScrollBar());
    EXPECT_EQ(CSize(0, 0), vm.GetNcFrameOffset(&m_frame));
    CObList none;
    EXPECT_FALSE(vm.OnNcPaint(&m_frame, none, CRect()));
    DibCanvas canvas(200, 150, kSentinel);
    EXPECT_FALSE(vm.PaintNcArea(&canvas.DC(), &m_frame, none));
    EXPECT_EQ(kSentinel, canvas.Pixel(0, 0));
    g_globalData.m_bIsBlackHighContrast = FALSE;
    EXPECT_TRUE(vm.IsOwnerDrawScrollBar());
}

// The whole non-client area of a frame: the caption, its buttons and title,
// the accent border of an active frame, the face between border and client,
// the status bar's colour along the bottom.
TEST_F(LookVS2012Frame, NonClientAreaOfAFrame)
{
    auto& vm = *m_vm;
    CreateWindowOf(m_frame, L"MMMM");
    const CRect rectClient = ClientInWindow(m_frame);
    ASSERT_GT(rectClient.left, 2);
    ASSERT_GT(rectClient.top, CaptionBottom() - 1);
    const int nCaptionBottom = CaptionBottom();
    TestCaptionButton close, maximize;
    close.rect = CRect(170, 3, 196, nCaptionBottom - 1);
    maximize.rect = CRect(144, 3, 170, nCaptionBottom - 1);
    maximize.nHit = 26;
    m_buttons.AddTail(close.Object());
    m_buttons.AddTail(maximize.Object());

    for (int nTheme : {Theme::ThemeLight, Theme::ThemeDark}) {
        SCOPED_TRACE(nTheme);
        UseTheme(nTheme);
        const COLORREF clrFace = g_globalData.m_clrBarFace;
        const COLORREF clrAccent = vm.m_clrAccentStrong;
        const std::vector<PixelCase> cases = {
            {"active: caption face, accent border, face up to the client",
             [&](CDC* pDC) {
                 vm.SetFrameNcActiveState(&m_frame, TRUE);
                 close.bHighlighted = FALSE;
                 EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons));
             },
             {{{100, 1}, clrFace},
              {{0, 0}, clrAccent},
              {{100, 0}, clrAccent},
              {{0, 60}, clrAccent},
              {{199, 60}, clrAccent},
              {{100, 149}, clrAccent},
              {{1, 60}, clrFace},
              {{100, 148}, clrFace},
              {{100, 100}, kSentinel}}},
            {"inactive: the inactive border colour",
             [&](CDC* pDC) {
                 vm.SetFrameNcActiveState(&m_frame, FALSE);
                 EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons));
             },
             {{{0, 60}, vm.m_clrInactiveFrameBorder}, {{100, 0}, vm.m_clrInactiveFrameBorder}}},
            {"hot close button: the hot caption button fill",
             [&](CDC* pDC) {
                 vm.SetFrameNcActiveState(&m_frame, TRUE);
                 close.bHighlighted = TRUE;
                 EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons));
                 close.bHighlighted = FALSE;
             },
             {{{171, 4}, vm.m_clrCaptionButtonHot}, {{145, 4}, clrFace}}},
            {"pressed close button: the pressed fill",
             [&](CDC* pDC) {
                 close.bHighlighted = close.bPushed = TRUE;
                 EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons));
                 close.bHighlighted = close.bPushed = FALSE;
             },
             {{{171, 4}, vm.m_clrCaptionButtonPressed}}},
        };
        CheckCases(cases, CSize(200, 150));
    }

    // The glyphs: the accent colour on a hot button in the light theme, light
    // grey on an inactive frame; the title in the caption text colour left of
    // the buttons.
    UseTheme(Theme::ThemeLight);
    close.bHighlighted = TRUE;
    vm.SetFrameNcActiveState(&m_frame, TRUE);
    DibCanvas canvas(200, 150, kSentinel);
    ASSERT_TRUE(vm.PaintNcArea(&canvas.DC(), &m_frame, m_buttons));
    EXPECT_TRUE(HasNear(look_test::ColorsIn(canvas, close.rect), CZaraVisualManagerVS2012::s_clrAccent));
    EXPECT_FALSE(HasNear(look_test::ColorsIn(canvas, maximize.rect), CZaraVisualManagerVS2012::s_clrAccent));
    EXPECT_TRUE(HasNear(look_test::ColorsIn(canvas, maximize.rect), RGB(113, 113, 113)));
    const CRect rectTitle(29, 3, 144, nCaptionBottom);  // right of the icon
    EXPECT_TRUE(HasNear(look_test::ColorsIn(canvas, rectTitle), vm.m_clrActiveCaptionTextDefault, 16));
    close.bHighlighted = FALSE;
    vm.SetFrameNcActiveState(&m_frame, FALSE);
    DibCanvas inactive(200, 150, kSentinel);
    ASSERT_TRUE(vm.PaintNcArea(&inactive.DC(), &m_frame, m_buttons));
    EXPECT_FALSE(HasNear(look_test::ColorsIn(inactive, close.rect), RGB(113, 113, 113), 2));
    EXPECT_TRUE(HasNear(look_test::ColorsIn(inactive, close.rect), RGB(192, 192, 192)));
}

// A status bar at the bottom shares its colour with the border below it; a
// dialog takes the dialog background and no status strip.
TEST_F(LookVS2012Frame, StatusBarStripAndDialogs)
{
    auto& vm = *m_vm;
    CreateWindowOf(m_frame);
    ASSERT_TRUE(m_statusBar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 90, 180, 110),
                                     &m_frame, 0xE801));
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);  // a status bar counts only while it shows
    const CRect rectClient = ClientInWindow(m_frame);
    const COLORREF clrStatus = look_test::BrushColor(vm.m_brDarkFace);
    ASSERT_NE(clrStatus, g_globalData.m_clrBarFace);
    // The strip: the status bar's height plus the border, up from the bottom.
    const int nStripTop = 150 - 20 - 3;
    const std::vector<PixelCase> cases = {
        {"frame with a status bar",
         [&](CDC* pDC) { EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons)); },
         {{{0, 149}, clrStatus},
          {{1, nStripTop}, clrStatus},
          {{1, nStripTop - 1}, g_globalData.m_clrBarFace},
          {{0, nStripTop - 1}, vm.m_clrAccentStrong},
          {{100, 100}, kSentinel}}},
        {"hidden status bar: the border all round",
         [&](CDC* pDC) {
             m_statusBar.ShowWindow(SW_HIDE);
             EXPECT_TRUE(vm.PaintNcArea(pDC, &m_frame, m_buttons));
             m_statusBar.ShowWindow(SW_SHOW);
         },
         {{{0, 149}, vm.m_clrAccentStrong}, {{1, 148}, g_globalData.m_clrBarFace}}},
    };
    CheckCases(cases, CSize(200, 150));
    ASSERT_GT(rectClient.bottom, nStripTop);  // the strip reaches into the client area, which stays clipped

    CreateWindowOf(m_dialog);
    CBrush* pDialogBrush = vm.GetDialogBackgroundBrush(&m_dialog);
    ASSERT_NE(nullptr, pDialogBrush);
    DibCanvas canvas(200, 150, kSentinel);
    EXPECT_TRUE(vm.PaintNcArea(&canvas.DC(), &m_dialog, m_buttons));
    EXPECT_EQ(look_test::BrushColor(*pDialogBrush), canvas.Pixel(1, 100));
    EXPECT_EQ(vm.m_clrAccentStrong, canvas.Pixel(0, 149));
}

// An application's caption colour: the caption and the inactive border take
// it, and the glyphs are white on a dark one.
TEST_F(LookVS2012Frame, CaptionColourOfTheApplication)
{
    auto& vm = *m_vm;
    CZaraVisualManagerVS2012::SetCaptionColors(RGB(20, 30, 90), (COLORREF)-1, (COLORREF)-1, FALSE);
    vm.OnUpdateSystemColors();
    CreateWindowOf(m_frame);
    TestCaptionButton close;
    close.rect = CRect(170, 3, 196, CaptionBottom() - 1);
    m_buttons.AddTail(close.Object());
    vm.SetFrameNcActiveState(&m_frame, FALSE);
    DibCanvas canvas(200, 150, kSentinel);
    ASSERT_TRUE(vm.PaintNcArea(&canvas.DC(), &m_frame, m_buttons));
    EXPECT_EQ(RGB(20, 30, 90), canvas.Pixel(100, 2));
    EXPECT_EQ(RGB(20, 30, 90), canvas.Pixel(0, 60));
    EXPECT_EQ(RGB(20, 30, 90), canvas.Pixel(2, 60));  // the border area too
    const std::set<COLORREF> colors = look_test::ColorsIn(canvas, close.rect);
    EXPECT_TRUE(HasNear(colors, RGB(255, 255, 255)));
    EXPECT_FALSE(HasNear(colors, RGB(192, 192, 192), 2));
}

// A maximised caption reaches over the hidden border: no accent frame shows
// at the window's edges, and the buttons move by the border.
TEST_F(LookVS2012Frame, MaximisedCaption)
{
    auto& vm = *m_vm;
    const int nCaptionBottom = CaptionBottom();
    TestCaptionButton close;
    close.rect = CRect(170, 0, 196, 20);  // window coordinates
    close.bHighlighted = TRUE;
    m_buttons.AddTail(close.Object());
    const CRect rectCaption(-3, -3, 203, nCaptionBottom);
    const std::vector<PixelCase> cases = {
        {"maximised",
         [&](CDC* pDC) {
             vm.OnDrawFrameCaption(pDC, rectCaption, WS_MAXIMIZE | WS_CAPTION, 0, CString(), nullptr, TRUE, m_buttons,
                                   CSize(3, 3));
         },
         {{{0, 0}, g_globalData.m_clrBarFace},
          {{0, 10}, g_globalData.m_clrBarFace},
          {{171, 1}, vm.m_clrCaptionButtonHot},
          {{169, 1}, g_globalData.m_clrBarFace}}},
        {"restored",
         [&](CDC* pDC) {
             vm.OnDrawFrameCaption(pDC, CRect(0, 0, 200, nCaptionBottom), WS_CAPTION, 0, CString(), nullptr, TRUE,
                                   m_buttons, CSize(3, 3));
         },
         {{{0, 10}, vm.m_clrAccentStrong}, {{171, 1}, vm.m_clrCaptionButtonHot}}},
    };
    CheckCases(cases, CSize(200, 40));
}

namespace look_vs2012_title {

// A look that keeps the rectangle its caption title is given.
class TitleLook : public CZaraVisualManagerVS2012 {
public:
    TitleLook() : CZaraVisualManagerVS2012(TRUE) {}
    void OnDrawCaptionText(CDC* pDC, CRect rect, const CString& strTitle, BOOL bActive, BOOL bRTL) override
    {
        m_rectTitle = rect;
        CZaraVisualManagerVS2012::OnDrawCaptionText(pDC, rect, strTitle, bActive, bRTL);
    }
    CRect m_rectTitle;
};

}  // namespace look_vs2012_title

// Where the title starts: past the icon by 4 pixels on a restored frame; on
// a maximised one, whose caption reaches a border width beyond the screen,
// the icon and the title each move in by the border width.
TEST_F(LookVS2012Frame, TitleStartsPastTheIconAndTheHiddenBorder)
{
    look_vs2012_title::TitleLook look;
    look.OnUpdateSystemColors();
    const HICON hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(nullptr, hIcon);
    const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
    const int nCaptionBottom = CaptionBottom();
    const CSize sizeBorder(5, 3);
    CObList none;
    struct Case {
        const char* name;
        BOOL bMaximized, bIcon;
        int nTitleLeft;  // in the caption's own coordinates
    };
    const Case cases[] = {
        {"restored, icon", FALSE, TRUE, 5 + 2 + cxIcon + 4},
        {"restored, no icon", FALSE, FALSE, 5},
        {"maximised, icon", TRUE, TRUE, 5 + 2 + 5 + cxIcon + 5},
        {"maximised, no icon", TRUE, FALSE, 5 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A maximised caption comes grown by the border on three sides.
        const CRect rectCaption =
            c.bMaximized ? CRect(-5, -3, 205, nCaptionBottom) : CRect(0, 0, 200, nCaptionBottom);
        DibCanvas canvas(200, 40, kSentinel);
        look.m_rectTitle.SetRectEmpty();
        look.OnDrawFrameCaption(&canvas.DC(), rectCaption, c.bMaximized ? WS_MAXIMIZE | WS_CAPTION : WS_CAPTION,
                                0, CString(_T("Ardmoor")), c.bIcon ? hIcon : nullptr, TRUE, none, sizeBorder);
        EXPECT_EQ(c.nTitleLeft, look.m_rectTitle.left);
    }
}

// Only the caption buttons of the list are drawn and limit the title; any
// other object in it is passed over.
TEST_F(LookVS2012Frame, ListEntriesThatAreNotCaptionButtonsArePassedOver)
{
    look_vs2012_title::TitleLook look;
    look.OnUpdateSystemColors();
    const int nCaptionBottom = CaptionBottom();
    TestCaptionButton close;
    close.rect = CRect(170, 0, 196, 20);
    close.bHighlighted = TRUE;
    // An entry the docking table does not know as a caption button, though
    // it reads like a hot one at the caption's left.
    TestCaptionButton stranger;
    stranger.rect = CRect(10, 0, 36, 20);
    stranger.bHighlighted = TRUE;
    CObject* const pStranger = reinterpret_cast<CObject*>(&stranger);
    struct Case {
        const char* name;
        std::vector<CObject*> entries;
    };
    const Case cases[] = {
        {"stranger first", {pStranger, close.Object()}},
        {"stranger last", {close.Object(), pStranger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CObList list;
        for (CObject* p : c.entries)
            list.AddTail(p);
        DibCanvas canvas(200, 40, kSentinel);
        look.m_rectTitle.SetRectEmpty();
        look.OnDrawFrameCaption(&canvas.DC(), CRect(0, 0, 200, nCaptionBottom), WS_CAPTION, 0,
                                CString(_T("Ardmoor")), nullptr, TRUE, list, CSize(3, 3));
        EXPECT_EQ(169, look.m_rectTitle.right) << "the title ends at the close button";
        EXPECT_EQ(look.m_clrCaptionButtonHot, canvas.Pixel(171, 1));
        EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(11, 1)) << "nothing drawn for the other entry";
    }
}

namespace look_vs2012_ribbon_caption {

// The ribbon of the stand-in frame as the ribbon's table would answer:
// it carries a caption 40 pixels high and, in the caption colour, the 10
// rows below it.
CZaraRibbonBar* const kRibbon = reinterpret_cast<CZaraRibbonBar*>(static_cast<uintptr_t>(0x1000));
BOOL s_bBackstage = FALSE;

zara::LookRibbonTable RibbonTable()
{
    zara::LookRibbonTable t;
    t.pfnFrameRibbonBar = [](CWnd*) { return kRibbon; };
    t.pfnIsRibbonReplacingCaption = [](CZaraRibbonBar* p) -> BOOL { return p == kRibbon; };
    t.pfnRibbonCaptionHeight = [](CZaraRibbonBar*) { return 40; };
    t.pfnGetRibbonFrame = [](CZaraRibbonBar*, zara::LookRibbonFrame& frame) {
        frame.bBackstage = s_bBackstage;
        frame.nCaptionTopExtent = 10;
    };
    return t;
}

// A look that paints the ribbon's caption in a colour of its own.
class AccentLook : public CZaraVisualManagerVS2012 {
public:
    AccentLook() : CZaraVisualManagerVS2012(TRUE) {}
    COLORREF GetCustomAccentColor(CZaraRibbonBar* pBar) override
    {
        return pBar == kRibbon ? RGB(200, 40, 40) : (COLORREF)-1;
    }
};

}  // namespace look_vs2012_ribbon_caption

// A derived look's custom colour fills the ribbon's caption and the given
// rows of the border below it; under the backstage view the caption keeps
// the face colour and the rows below stay the border's.
TEST_F(LookVS2012Frame, ACustomRibbonCaptionColourReachesIntoTheBorder)
{
    using namespace look_vs2012_ribbon_caption;
    look_test::SwappedTable<zara::LookRibbonTable, zara::SetLookRibbonTable, zara::LookRibbon> swapped(RibbonTable());
    struct BackstageReset {
        ~BackstageReset() { s_bBackstage = FALSE; }
    } backstageReset;
    AccentLook look;
    look.OnUpdateSystemColors();
    CreateWindowOf(m_frame);
    const COLORREF clrCustom = RGB(200, 40, 40);
    const COLORREF clrFace = g_globalData.m_clrBarFace;
    const int nCaptionBottom = 3 + 40;
    for (BOOL bBackstage : {FALSE, TRUE}) {
        SCOPED_TRACE(bBackstage ? "backstage" : "ribbon");
        s_bBackstage = bBackstage;
        DibCanvas canvas(200, 150, kSentinel);
        CObList none;
        ASSERT_TRUE(look.PaintNcArea(&canvas.DC(), &m_frame, none));
        EXPECT_EQ(look.GetAccentColor(TRUE), canvas.Pixel(100, 0));
        EXPECT_EQ(bBackstage ? clrFace : clrCustom, canvas.Pixel(100, 1));
        // The right border: the backstage column keeps to the left one.
        EXPECT_EQ(bBackstage ? clrFace : clrCustom, canvas.Pixel(198, nCaptionBottom - 1));
        EXPECT_EQ(bBackstage ? clrFace : clrCustom, canvas.Pixel(198, nCaptionBottom + 9));
        EXPECT_EQ(clrFace, canvas.Pixel(198, nCaptionBottom + 10));
    }
}
