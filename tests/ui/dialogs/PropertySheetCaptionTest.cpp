// The wizard's caption strip with its back button, the sheet's background
// lines, and animated page changes through a registered transition.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraAnimationManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPropertySheet.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "UiDialogsTestResources.h"

namespace {

// Drives property sheets with real windows but a fake page transition. CaptionFixture registers
// MakeRecording as the transition maker, and the RecordingTransition it returns writes its starts
// and stops into the TransitionLog behind g_pLog. Nothing moves by itself: a started transition
// stays running until Finish reports its end to the sheet through the stored listener, or the
// sheet stops it. Tests then compare the log and the call counts of CaptionSheet and StepPage with
// the sheet's active index, while the painting tests read pixels back from a DibCanvas.
const DWORD SheetStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Keeps the header rectangle it is given instead of painting a header, and counts the caption
// drags the sheet sends to itself.
class CaptionSheet : public CZaraPropertySheet {
public:
    CaptionSheet() : CZaraPropertySheet(L"Wizard") {}
    int nCaptionDrags = 0;
    CRect rectHeader{0, 0, 0, 0};
    void OnPaintPageHeader(CDC*, int, CRect rect) override { rectHeader = rect; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The default handling of a caption press enters a modal move loop that waits for the
        // mouse, so the message is counted and goes no further.
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++nCaptionDrags;
            return 0;
        }
        return CZaraPropertySheet::WindowProc(message, wParam, lParam);
    }
};

// Counts activations and deactivations but still passes them to the base class, so the sheet's own
// page handling runs as usual.
class StepPage : public CZaraPropertyPage {
public:
    explicit StepPage(UINT nId) : CZaraPropertyPage(nId) {}
    // What the page answers to Next: 0 lets the sheet go on to the next page, -1 keeps it where it
    // is.
    LRESULT m_nNextAnswer = 0;
    int nSetActive = 0;
    int nKillActive = 0;
    LRESULT OnWizardNext() override { return m_nNextAnswer; }
    BOOL OnSetActive() override
    {
        ++nSetActive;
        return CZaraPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        ++nKillActive;
        return CZaraPropertyPage::OnKillActive();
    }
};


// ---- a recording transition

struct TransitionLog {
    // One entry for each Start call, holding the page windows in the order the sheet listed them.
    std::vector<std::vector<HWND>> starts;
    std::vector<BOOL> backward;
    // Set to FALSE to play a transition that refuses to start; the attempt is logged all the same.
    BOOL bStartResult = TRUE;
    // Stands for the running animation, as GetPageRect returns it: a successful Start fills it,
    // Stop and Finish empty it.
    CRect rectRunning{0, 0, 0, 0};
    // The listener passed with the latest transition made; null until the sheet has asked for one.
    zara::PageTransitionListener* pListener = nullptr;
    int nStops = 0;
};
// The maker is a plain function without a context argument, so it and the transitions reach the
// test's log through this pointer. It is set only between SetUp and TearDown.
TransitionLog* g_pLog = nullptr;

class RecordingTransition : public zara::PageTransition {
public:
    BOOL Start(CWnd*, const CList<HWND, HWND>& lstPages, BOOL bBackward, int) override
    {
        std::vector<HWND> pages;
        // GetNext returns the entry at pos and moves pos on, leaving it null after the last one.
        for (POSITION pos = lstPages.GetHeadPosition(); pos != nullptr;)
            pages.push_back(lstPages.GetNext(pos));
        g_pLog->starts.push_back(pages);
        g_pLog->backward.push_back(bBackward);
        if (g_pLog->bStartResult)
            g_pLog->rectRunning.SetRect(0, 0, 10, 10);
        return g_pLog->bStartResult;
    }
    // Sheets move among their pages by index only.
    BOOL StartBetween(CWnd*, HWND, HWND, BOOL, int, COLORREF) override
    {
        ADD_FAILURE() << "a sheet starts a transition between two windows";
        return FALSE;
    }
    void Stop() override
    {
        // The listener is not told, so after a stop the sheet has to reach the target page by
        // itself.
        ++g_pLog->nStops;
        g_pLog->rectRunning.SetRectEmpty();
    }
    void Draw(CDC*) override {}
    CRect GetPageRect() const override { return g_pLog->rectRunning; }
};

// The new object goes to the caller; the fixture keeps no pointer to it and does not delete it.
zara::PageTransition* MakeRecording(const zara::PageTransitionSettings&, zara::PageTransitionListener* pListener)
{
    g_pLog->pListener = pListener;
    return new RecordingTransition;
}

class CaptionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log has to be in place before the maker is registered, because the maker writes
        // through g_pLog at once.
        g_pLog = &log;
        m_pfnOldMaker = zara::GetPageTransitionMaker();
        zara::SetPageTransitionMaker(&MakeRecording);
    }
    void TearDown() override
    {
        // The window goes first, while g_pLog is still set, so that a Stop during its destruction
        // has a log to write to.
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        zara::SetPageTransitionMaker(m_pfnOldMaker);
        g_pLog = nullptr;
        // GetDlgItem wraps handles in temporary CWnd objects. No message loop runs here to free
        // them when idle, so each test does it.
        CWnd::DeleteTempMap();
    }
    // The style has no WS_VISIBLE, so the sheet is not asked to show itself. Pages 1 and 3 share a
    // template but are separate objects with windows of their own.
    void Create()
    {
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.AddPage(&page3);
        ASSERT_TRUE(sheet.Create(nullptr, SheetStyle));
    }
    // Plays the end of the animation. The rectangle is emptied first, so a sheet that asks for it
    // during the callback finds nothing running. A transition must have been made before, or there
    // is no listener to call.
    void Finish()
    {
        g_pLog->rectRunning.SetRectEmpty();
        g_pLog->pListener->OnPageTransitionFinished();
    }
    // Sends what a click on Next would send. SendMessage returns after the sheet has handled it,
    // so the result can be checked on the next line.
    void ClickNext()
    {
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), (LPARAM)sheet.GetDlgItem(ID_WIZNEXT)->m_hWnd);
    }

    TransitionLog log;
    zara::PageTransitionMaker m_pfnOldMaker = nullptr;
    CaptionSheet sheet;
    StepPage page1{IDD_TEST_PAGE1};
    StepPage page2{IDD_TEST_PAGE2};
    StepPage page3{IDD_TEST_PAGE1};
};

TEST_F(CaptionFixture, GlyphBackButtonSitsInAStripOfOneAndAHalfTextHeights)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard);
    const int nText = g_globalData.m_nTextHeight;
    // Integer arithmetic: a text height of 16 gives a strip of 24, and 15 gives 22.
    EXPECT_EQ(sheet.GetCaptionStripHeight(), nText * 3 / 2);
    Create();
    CZaraPropSheetBtn& back = sheet.GetBackButton();
    ASSERT_EQ(back.GetSafeHwnd(), sheet.GetDlgItem(ID_WIZBACK)->GetSafeHwnd());
    CRect rectBack;
    back.GetWindowRect(rectBack);
    sheet.ScreenToClient(rectBack);
    // A square of one text height, a quarter of it from the left and centred in the strip. With a
    // text height of 16 the strip is 24 and the button is (4, 4, 20, 20).
    EXPECT_EQ(rectBack, CRect(nText / 4, (nText * 3 / 2 - nText) / 2, nText / 4 + nText, (nText * 3 / 2 - nText) / 2 + nText));
    EXPECT_EQ(back.GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW);
    CString strText;
    back.GetWindowText(strText);
    EXPECT_EQ(strText, CString(L"Back"));
    // The other buttons still go to the bottom right; the back button stays.
    sheet.LayoutButtons(FALSE);
    CRect rectAgain;
    back.GetWindowRect(rectAgain);
    sheet.ScreenToClient(rectAgain);
    EXPECT_EQ(rectAgain, rectBack);
    // The pages of the strip are white without the look.
    EXPECT_TRUE(page1.IsCaptionStripPage());
    // The canvas starts in another colour, so a white pixel can only come from the page erasing
    // its background.
    DibCanvas canvas(50, 50, RGB(1, 2, 3));
    page1.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().m_hDC);
    EXPECT_EQ(canvas.Pixel(10, 10), RGB(255, 255, 255));
}

TEST_F(CaptionFixture, HeaderInTheCaptionStripLeavesThePagesAlone)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard);
    // Taller than the strip would be by itself, so the height found after SetHeaderHeight must
    // come from the header.
    const int nHeader = sheet.GetCaptionStripHeight() + 12;
    sheet.SetHeaderHeight(nHeader);
    sheet.SetHeaderInCaption(TRUE);
    Create();
    EXPECT_EQ(sheet.GetCaptionStripHeight(), nHeader) << "the strip grows to the header";
    EXPECT_TRUE(page1.GetHeaderRect().IsRectEmpty());
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    sheet.DrawCaptionStrip(&canvas.DC());
    CRect rectBack;
    sheet.GetBackButton().GetWindowRect(rectBack);
    sheet.ScreenToClient(rectBack);
    // The header gets what is left of the strip: from four scaled pixels right of the back button
    // to the client edge, over the full strip height.
    EXPECT_EQ(sheet.rectHeader, CRect(rectBack.right + DpiScaleValue(4), 0, rectClient.right, nHeader));
}

TEST_F(CaptionFixture, BitmapBackButtonTakesTheImageHeight)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard, 100, TRUE, FALSE);
    const CSize sizeImage = sheet.BackButtonImages().GetImageSize();
    ASSERT_GT(sheet.BackButtonImages().GetCount(), 0);
    // The image height takes the place of the text height: an image 25 high gives a strip of 37.
    EXPECT_EQ(sheet.GetCaptionStripHeight(), sizeImage.cy * 3 / 2);
    const double dblScale = g_globalData.m_dblScale > 0 ? g_globalData.m_dblScale : 1.0;
    // The exact size is checked only at scales below 1.2; above that just the ratio of strip to
    // image is.
    if (dblScale < 1.2) {
        EXPECT_EQ(sizeImage, CSize(DpiScaleValue(25), DpiScaleValue(25)));
    }
}

// At 256 colours the back button takes the library's low-colour strip; with
// more colours the look's.
TEST_F(CaptionFixture, ALowColourDisplayTakesTheLowColourBackButton)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard, 100, TRUE, FALSE);
    CZaraToolBarImages& lowColour = sheet.BackButtonImages();
    EXPECT_EQ(4, lowColour.GetCount());
    EXPECT_EQ(CSize(25, 25), CSize(lowColour.GetImageSize()));
    // Same sheet, no new SetLook: the choice between the two image sets follows the colour depth
    // at the time of the call.
    g_globalData.m_nBitsPerPixel = 32;
    EXPECT_NE(&lowColour, &sheet.BackButtonImages());
}

// The low-colour back-button images make their light and shadow copies for
// the button face the sheet is set up under.
TEST_F(CaptionFixture, TheLowColourBackButtonTakesTheButtonFace)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 8);
    // Two colours on one sheet, so the second round meets images already set up for the first and
    // they must follow the change.
    for (const COLORREF clrFace : {RGB(200, 10, 30), RGB(40, 150, 90)}) {
        SCOPED_TRACE(clrFace);
        ScopedValue<COLORREF> face(g_globalData.m_clrBtnFace, clrFace);
        sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard, 100, TRUE, FALSE);
        EXPECT_EQ(clrFace, sheet.BackButtonImages().GetStateImagesFaceColor());
    }
}

TEST_F(CaptionFixture, StripDragsTheSheetAndIsPaintedWithItsLines)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_AeroWizard);
    Create();
    const int nStrip = sheet.GetCaptionStripHeight();
    // Leaves room for the points used below: a row near the top, and a press two pixels above the
    // strip's bottom.
    ASSERT_GT(nStrip, 4);
    sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, nStrip - 2));
    EXPECT_EQ(sheet.nCaptionDrags, 1);
    // Three pixels below the strip's edge is outside it, so the count stays at 1.
    sheet.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, nStrip + 3));
    EXPECT_EQ(sheet.nCaptionDrags, 1);

    CRect rectClient;
    sheet.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    sheet.DrawCaptionStrip(&canvas.DC());
    EXPECT_EQ(canvas.Pixel(60, 1), g_globalData.m_clrBtnFace);
    // The two lines lie just under the strip. With a strip of 24 the fill covers row 1, the shadow
    // is row 24, the highlight row 25, and row 26 keeps the canvas colour.
    EXPECT_EQ(canvas.Pixel(60, nStrip), g_globalData.m_clrBtnShadow);
    EXPECT_EQ(canvas.Pixel(60, nStrip + 1), g_globalData.m_clrBtnHilite);
    EXPECT_EQ(canvas.Pixel(60, nStrip + 2), RGB(1, 2, 3));
}

TEST_F(CaptionFixture, WizardSeparatorRunsUnderThePage)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
    sheet.SetHeaderHeight(10);
    Create();
    CRect rectPage;
    page1.GetWindowRect(rectPage);
    sheet.ScreenToClient(rectPage);
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(1, 2, 3));
    sheet.DrawWizardSeparator(&canvas.DC());
    // The line lies as far below the page as the page lies below the client top: a page from 10 to
    // 200 puts it at 210.
    const int y = rectPage.bottom + rectPage.top;
    const int x = rectPage.CenterPoint().x;
    EXPECT_EQ(canvas.Pixel(x, y), g_globalData.m_clrBtnShadow);
    EXPECT_EQ(canvas.Pixel(x, y + 1), g_globalData.m_clrBtnHilite);
    EXPECT_EQ(canvas.Pixel(x, y - 1), RGB(1, 2, 3));
    // Passes if the sheet has no such child at all; only a visible one fails.
    EXPECT_FALSE(sheet.GetDlgItem(0x3026) != nullptr && (sheet.GetDlgItem(0x3026)->GetStyle() & WS_VISIBLE));
}

TEST_F(CaptionFixture, TransitionTakesEveryPageOrOnlyTheEndsByEffect)
{
    sheet.EnableVisualManagerStyle(TRUE);
    Create();
    struct {
        int nEffect;
        // Effects 1 and 5 are handed all three pages from the first to the target, effect 2 just
        // the first and the target.
        size_t nPages;
    } cases[] = {{1, 3}, {5, 3}, {2, 2}};
    for (const auto& c : cases) {
        sheet.SetPageTransitionEffect(c.nEffect);
        log.starts.clear();
        ASSERT_TRUE(sheet.SetActivePageAnimated(2));
        ASSERT_EQ(log.starts.size(), 1u) << c.nEffect;
        EXPECT_EQ(log.starts[0].size(), c.nPages) << c.nEffect;
        EXPECT_EQ(log.starts[0].front(), page1.GetSafeHwnd());
        EXPECT_EQ(log.starts[0].back(), page3.GetSafeHwnd());
        EXPECT_FALSE(log.backward[0]);
        EXPECT_FALSE(sheet.GetActivePage()->GetStyle() & WS_VISIBLE) << "hidden until the animation ends";
        Finish();
        EXPECT_EQ(sheet.GetActiveIndex(), 2);
        // IsWindowVisible is also FALSE when a parent is hidden, so the page's visibility counts
        // only if the sheet itself is shown.
        EXPECT_TRUE(page3.IsWindowVisible() || !(sheet.GetStyle() & WS_VISIBLE));
        // Back to the first page without animation, so the next effect starts from the same place.
        ASSERT_TRUE(sheet.SetActivePage(0));
    }
}

// A page without a window is activated once to create it; the page the
// sheet leaves is not activated again in between.
TEST_F(CaptionFixture, PagesMadeForATransitionAreActivatedOnceEach)
{
    const struct {
        int nEffect;
        // Expected calls by page index. With effect 1 the middle page is activated to get its
        // window and deactivated again, hence 1 in both rows.
        int anSetActive[3];
        int anKillActive[3];
    } cases[] = {
        {2, {0, 0, 1}, {1, 0, 0}},  // the two ends only
        {1, {0, 1, 1}, {1, 1, 0}},  // every page in between
    };
    for (const auto& c : cases) {
        // A new sheet for each effect: pages left over from the last round would already have
        // windows and would not need to be activated for one.
        CaptionSheet animated;
        StepPage first(IDD_TEST_PAGE1), second(IDD_TEST_PAGE2), third(IDD_TEST_PAGE1);
        StepPage* pages[3] = {&first, &second, &third};
        for (StepPage* pPage : pages)
            animated.AddPage(pPage);
        animated.EnableVisualManagerStyle(TRUE);
        animated.SetPageTransitionEffect(c.nEffect);
        ASSERT_TRUE(animated.Create(nullptr, SheetStyle));
        // Declared after the sheet and pages, so it runs before their destructors, also when an
        // ASSERT leaves the loop early.
        ScopedRestore destroy([&animated] { animated.DestroyWindow(); });
        // Creating the sheet has already activated its first page; only the calls of the
        // transition are to be counted.
        for (StepPage* pPage : pages)
            pPage->nSetActive = pPage->nKillActive = 0;
        log.starts.clear();
        ASSERT_TRUE(animated.SetActivePageAnimated(2));
        ASSERT_EQ(log.starts.size(), 1u) << c.nEffect;
        // Checked before Finish, so the activations belong to the start of the transition and not
        // to its end.
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(c.anSetActive[i], pages[i]->nSetActive) << "effect " << c.nEffect << ", page " << i;
            EXPECT_EQ(c.anKillActive[i], pages[i]->nKillActive) << "effect " << c.nEffect << ", page " << i;
        }
        Finish();
        EXPECT_EQ(animated.GetActiveIndex(), 2) << c.nEffect;
    }
}

TEST_F(CaptionFixture, WithoutTheLookOrWhenTheStartFailsThePageChangesAtOnce)
{
    sheet.SetPageTransitionEffect(1);
    Create();
    ASSERT_TRUE(sheet.SetActivePageAnimated(1));
    EXPECT_TRUE(log.starts.empty()) << "transitions need the look";
    EXPECT_EQ(sheet.GetActiveIndex(), 1);

    sheet.EnableVisualManagerStyle(TRUE);
    log.bStartResult = FALSE;
    ASSERT_TRUE(sheet.SetActivePageAnimated(2));
    // The start was tried and refused, and the sheet still reaches the page without any Finish.
    EXPECT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_FALSE(sheet.IsPageTransitionRunning());
}

TEST_F(CaptionFixture, ResizingInTheMiddleLandsOnTheTarget)
{
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.SetPageTransitionEffect(2);
    Create();
    ASSERT_TRUE(sheet.SetActivePageAnimated(2));
    ASSERT_TRUE(sheet.IsPageTransitionRunning());
    CRect rectWindow;
    sheet.GetWindowRect(rectWindow);
    // The size change is handled before the call returns. The sheet stops the transition and goes
    // to page 2 on its own, as no end was reported.
    sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 10, rectWindow.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(log.nStops, 1);
    EXPECT_FALSE(sheet.IsPageTransitionRunning());
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
}

TEST_F(CaptionFixture, WizardNextAsksThePageBeforeAnimating)
{
    // Wizards animate only through the Windows Animation Manager.
    CZaraAnimationManager::SetAvailability(1);
    // Runs on each way out of the test, so the forced answer does not carry over to later tests.
    ScopedRestore probeAgain([] { CZaraAnimationManager::SetAvailability(-1); });
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.SetPageTransitionEffect(2);
    Create();
    page1.m_nNextAnswer = -1;
    ClickNext();
    // The page refused, so not even a start may have been tried.
    EXPECT_TRUE(log.starts.empty());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    page1.m_nNextAnswer = 0;
    ClickNext();
    ASSERT_EQ(log.starts.size(), 1u);
    Finish();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

// Without the Animation Manager a wizard's transition would refuse to start;
// the wizard changes the page plainly before activating any page for it, so
// each page hears of the change once.
TEST_F(CaptionFixture, WizardWithoutTheAnimationManagerChangesPagesOnce)
{
    CZaraAnimationManager::SetAvailability(0);
    ScopedRestore probeAgain([] { CZaraAnimationManager::SetAvailability(-1); });
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
    sheet.EnableVisualManagerStyle(TRUE);
    sheet.SetPageTransitionEffect(2);
    Create();
    // A start tried by mistake would be refused and the page would still change; the empty log
    // below is what shows that none was tried.
    log.bStartResult = FALSE;
    // Page 1 was already activated when the sheet was created.
    page1.nSetActive = page1.nKillActive = 0;
    ClickNext();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(log.starts.empty());
    EXPECT_EQ(page1.nKillActive, 1);
    EXPECT_EQ(page1.nSetActive, 0);
    EXPECT_EQ(page2.nSetActive, 1);
    EXPECT_EQ(page2.nKillActive, 0);
}

}  // namespace

// The looks ask through the core whether a window had a caption when it was
// set up; a sheet answers from its own flag, as a dialog does.
TEST(PropertySheetCaptionQueryTest, ASheetAnswersWhetherItHadACaption)
{
    const auto pfnHadCaption = zara::GetGlobalUtilsServices().pfnHadCaptionAtInit;
    ASSERT_NE(nullptr, pfnHadCaption);
    CZaraPropertySheet sheet(L"Sheet");
    for (BOOL bHasCaption : {TRUE, FALSE}) {
        // The sheet has no window here, so the answer can only come from the flag and not from a
        // window style.
        sheet.m_Impl.m_bHasCaption = bHasCaption;
        EXPECT_EQ(bHasCaption, pfnHadCaption(&sheet));
    }
    CWnd plain;
    EXPECT_FALSE(pfnHadCaption(&plain));
}
