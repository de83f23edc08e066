// The library's property sheet and its pages: header strips, page
// activation reports, button placement and refresh, wizard stepping,
// dragging by the page and resizing with a layout object.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraButton.h"
#include "CZaraControlsLayout.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPropertySheet.h"
#include "CZaraRegistry.h"
#include "CZaraWnd.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "UiDialogsTestResources.h"

namespace {

// Nothing else in these tests paints in this colour, so finding it in a pixel shows that the
// sheet's header override ran and covered that point.
const COLORREF HeaderColour = RGB(200, 10, 20);

// Records what the library reports to the sheet. Activations and wizard resizes are passed on to
// the base class after they are noted, so its behaviour stays as it is; header painting and
// caption drags are replaced.
class RecordingSheet : public CZaraPropertySheet {
public:
    RecordingSheet() : CZaraPropertySheet(L"Sheet") {}
    // Kept in the order of the calls and with repeats, so tests can check how often a page was
    // activated as well as which one.
    std::vector<CPropertyPage*> activated;
    std::vector<int> headerPages;
    int nCaptionDrags = 0;
    int nWizardResizes = 0;
    void OnPageActivated(CPropertyPage* pPage) override
    {
        activated.push_back(pPage);
        // The base class must still get the call, because several tests measure the layout that
        // results from an activation.
        CZaraPropertySheet::OnPageActivated(pPage);
    }
    void OnPaintPageHeader(CDC* pDC, int nPage, CRect rect) override
    {
        headerPages.push_back(nPage);
        pDC->FillSolidRect(rect, HeaderColour);
    }
    // Moving the window would start the system's move loop.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
            ++nCaptionDrags;
            return 0;
        }
        // Counted and then passed on. The wizard test takes the count as the number of steps that
        // reached the sheet.
        if (message == WM_RESIZE_WIZARD_PAGE)
            ++nWizardResizes;
        return CZaraPropertySheet::WindowProc(message, wParam, lParam);
    }
};

class ApplyPage : public CZaraPropertyPage {
public:
    explicit ApplyPage(UINT nId) : CZaraPropertyPage(nId) {}
    // Zero lets the wizard go on to the next page, as in MFC; -1 would keep it on this one.
    LRESULT m_nNextAnswer = 0;
    LRESULT OnWizardNext() override { return m_nNextAnswer; }
};

class PropertySheetFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
        test_pump::Pump();
        CWnd::DeleteTempMap();
    }
    // Adds both pages and creates the window in one go, so header height, look and layout have to
    // be set before the call. A test that calls it must not add page1 or page2 itself.
    void Create()
    {
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
    }
    // The rectangle of a child in the client coordinates of its parent, so it does not depend on
    // where the window stands on the screen. The child with this id must exist.
    static CRect ItemRect(CWnd& parent, int nId)
    {
        CRect rect;
        parent.GetDlgItem(nId)->GetWindowRect(rect);
        parent.ScreenToClient(rect);
        return rect;
    }
    // The label's top in a page of a plain sheet of the same template.
    static int PlainLabelTop()
    {
        // An MFC sheet knows nothing of header strips, so the label stands where the template puts
        // it. This is the reference for the tests with and without a header.
        CPropertySheet plain(L"Plain");
        CZaraPropertyPage page(IDD_TEST_PAGE1);
        plain.AddPage(&page);
        EXPECT_TRUE(plain.Create(nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
        const int nTop = ItemRect(page, IDC_TEST_PAGE_LABEL).top;
        plain.DestroyWindow();
        return nTop;
    }

    RecordingSheet sheet;
    ApplyPage page1{IDD_TEST_PAGE1};
    ApplyPage page2{IDD_TEST_PAGE2};
};

TEST_F(PropertySheetFixture, APageInAPlainSheetIsALibraryDialogWithoutHeader)
{
    CPropertySheet plain(L"Plain");
    CZaraPropertyPage page(IDD_TEST_PAGE1);
    page.EnableVisualManagerStyle(TRUE);
    plain.AddPage(&page);
    ASSERT_TRUE(plain.Create(nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
    // The parent is a sheet of MFC and not of the library, so the page finds no library sheet and
    // has neither a header nor a caption strip.
    EXPECT_EQ(page.GetZaraSheet(), nullptr);
    EXPECT_TRUE(page.GetHeaderRect().IsRectEmpty());
    EXPECT_FALSE(page.IsCaptionStripPage());
    // Its controls became library controls.
    EXPECT_NE(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, IDC_TEST_PAGE_EDIT)), nullptr);
    // A permanent CWnd for the edit control shows that it was attached for good, since
    // FromHandlePermanent does not create temporary wrappers. The count shows the same from the
    // dialog engine's side.
    EXPECT_GT(page.m_Impl.GetSubclassedCount(), 0);
    plain.DestroyWindow();
}

// A library window whose look switch a test can preset.
class StyleChild : public CZaraWnd {
public:
    // Sets the flag directly, so a test can begin with a value that no parent has given.
    void Preset(BOOL bStyle) { m_bVisualManagerStyle = bStyle; }
};

TEST_F(PropertySheetFixture, AChildOfAPageTakesThePagesLookSwitch)
{
    for (BOOL bStyle : {TRUE, FALSE}) {
        SCOPED_TRACE(bStyle ? "page styled" : "page plain");
        CPropertySheet plain(L"Plain");
        CZaraPropertyPage page(IDD_TEST_PAGE1);
        page.EnableVisualManagerStyle(bStyle);
        plain.AddPage(&page);
        ASSERT_TRUE(plain.Create(nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
        StyleChild child;
        // The child starts with the opposite of the page's switch. Equal values afterwards can
        // then come only from the call that follows, in both directions.
        child.Preset(!bStyle);
        // The colour it returns is of no interest here; the test is about the look switch that the
        // child takes over from the page in the same call.
        child.GetBackgroundColorFromParent(&page);
        EXPECT_EQ(bStyle, child.IsVisualManagerStyle());
        plain.DestroyWindow();
    }
}

TEST_F(PropertySheetFixture, HeaderMovesTheControlsDownOnceAndIsPaintedByTheSheet)
{
    // Measured first and in another sheet, so the expected position does not depend on the header
    // code under test.
    const int nPlainTop = PlainLabelTop();
    sheet.SetHeaderHeight(30);
    Create();
    EXPECT_EQ(ItemRect(page1, IDC_TEST_PAGE_LABEL).top, nPlainTop + 30);
    // Activating the page again does not move its controls again.
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(0));
    test_pump::Pump();
    EXPECT_EQ(ItemRect(page1, IDC_TEST_PAGE_LABEL).top, nPlainTop + 30);
    EXPECT_EQ(ItemRect(page2, IDC_TEST_PAGE_LABEL).top, nPlainTop + 30);

    // The header strip is the page's top 30 pixels; the sheet fills it.
    CRect rectClient;
    page1.GetClientRect(rectClient);
    // One pixel more in height is enough to make the window get WM_SIZE, which it would not for an
    // unchanged size. The header rectangle is then compared with the new client width.
    page1.SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height() + 1,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    page1.GetClientRect(rectClient);
    EXPECT_EQ(page1.GetHeaderRect(), CRect(0, 0, rectClient.right, 30));
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    CDC& dc = canvas.DC();
    // Forgets any header painted while the sheet was being created and its pages switched, so
    // exactly one entry, for page 0, must come from the erase message below.
    sheet.headerPages.clear();
    // The page is told to erase its background into the canvas, so the result can be read without
    // a window on the screen.
    page1.SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
    EXPECT_EQ(sheet.headerPages, std::vector<int>{0});
    EXPECT_EQ(dc.GetPixel(5, 5), HeaderColour);
    // Row 29 is the last of the 30 header rows, and the last column must be filled as well. Row 30
    // already belongs to the page.
    EXPECT_EQ(dc.GetPixel(rectClient.right - 1, 29), HeaderColour);
    EXPECT_NE(dc.GetPixel(5, 30), HeaderColour);
}

TEST_F(PropertySheetFixture, WithoutHeaderTheControlsStayAndNothingIsPainted)
{
    const int nPlainTop = PlainLabelTop();
    Create();
    EXPECT_EQ(ItemRect(page1, IDC_TEST_PAGE_LABEL).top, nPlainTop);
    EXPECT_TRUE(page1.GetHeaderRect().IsRectEmpty());
    CClientDC dc(&page1);
    // The same message as in the header test, but here just the sheet's record counts: with no
    // header height set, the sheet must not be asked to paint.
    page1.SendMessage(WM_ERASEBKGND, (WPARAM)dc.m_hDC);
    EXPECT_TRUE(sheet.headerPages.empty());
}

TEST_F(PropertySheetFixture, EveryActivationIsReportedToTheSheet)
{
    Create();
    // Creating the sheet shows its first page, and this activation has to be reported like the
    // later ones.
    ASSERT_EQ(sheet.activated.size(), 1u);
    EXPECT_EQ(sheet.activated[0], &page1);
    EXPECT_TRUE(sheet.IsReady());
    ASSERT_TRUE(sheet.SetActivePage(1));
    ASSERT_TRUE(sheet.SetActivePage(0));
    // page1 appears twice: going back to a page whose window already exists is reported again.
    EXPECT_EQ(sheet.activated, (std::vector<CPropertyPage*>{&page1, &page2, &page1}));
}

TEST_F(PropertySheetFixture, AddPageGivesThePageTheSheetsLook)
{
    // No window is created in this test. The switch passes between the sheet and page objects
    // alone, first when a page is added and then when the sheet itself is switched.
    sheet.EnableVisualManagerStyle(TRUE);
    CZaraPropertyPage late(IDD_TEST_PAGE2);
    EXPECT_FALSE(late.IsVisualManagerStyle());
    sheet.AddPage(&late);
    EXPECT_TRUE(late.IsVisualManagerStyle());
    // Switching the sheet switches its pages.
    sheet.AddPage(&page1);
    sheet.EnableVisualManagerStyle(FALSE);
    EXPECT_FALSE(late.IsVisualManagerStyle());
    EXPECT_FALSE(page1.IsVisualManagerStyle());
}

TEST_F(PropertySheetFixture, ButtonsEndFivePixelsFromTheBottomRightInTheirOrder)
{
    Create();
    // Scramble them first.
    CWnd* pOk = sheet.GetDlgItem(IDOK);
    CWnd* pCancel = sheet.GetDlgItem(IDCANCEL);
    ASSERT_NE(pOk, nullptr);
    ASSERT_NE(pCancel, nullptr);
    const CRect rectOk0 = ItemRect(sheet, IDOK), rectCancel0 = ItemRect(sheet, IDCANCEL);
    // Both buttons move 7 pixels to the left but get different heights, 3 and 40. Their horizontal
    // distance is thus still the original one, which the layout must keep, while it has to bring
    // both back to one row.
    pOk->SetWindowPos(nullptr, rectOk0.left - 7, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pCancel->SetWindowPos(nullptr, rectCancel0.left - 7, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const int nHeight = sheet.LayoutButtons(FALSE);
    // LayoutButtons returns the height of the button row, here that of the OK button.
    EXPECT_EQ(nHeight, rectOk0.Height());
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    const int m = DpiScaleValue(5);
    const CRect rectOk = ItemRect(sheet, IDOK), rectCancel = ItemRect(sheet, IDCANCEL);
    EXPECT_EQ(rectOk.bottom, rectClient.bottom - m);
    EXPECT_EQ(rectCancel.bottom, rectClient.bottom - m);
    EXPECT_EQ(rectCancel.left - rectOk.left, rectCancel0.left - rectOk0.left) << "spacing kept";
    // The right-most visible-or-not button ends at the margin.
    int nRight = 0;
    // Hidden buttons count too. If Apply is there but not visible, it still takes its place at the
    // right end, and the visible ones stand left of it.
    for (int nId : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        if (sheet.GetDlgItem(nId) != nullptr)
            nRight = std::max(nRight, (int)ItemRect(sheet, nId).right);
    }
    EXPECT_EQ(nRight, rectClient.right - m);
}

TEST_F(PropertySheetFixture, HiddenHelpAndApplyLoseTheirMnemonics)
{
    // Has to be set before the sheet is created, as the system reads the flags at that moment; it
    // asks for a sheet without an Apply button.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    Create();
    struct Case {
        int nId;
        bool bStripped;
    } cases[] = {{ID_APPLY_NOW, true}, {IDHELP, true}, {IDOK, false}};
    for (const Case& c : cases) {
        CWnd* pButton = sheet.GetDlgItem(c.nId);
        // A sheet need not have each of these buttons, so one that does not exist is passed over.
        if (pButton == nullptr)
            continue;
        // Each button gets a text with a mnemonic first. After the layout, Apply and Help must
        // read \"Press\", while the visible OK button keeps \"&Press\".
        pButton->SetWindowText(L"&Press");
        sheet.LayoutButtons(FALSE);
        CString strText;
        pButton->GetWindowText(strText);
        EXPECT_EQ(strText, c.bStripped ? CString(L"Press") : CString(L"&Press")) << c.nId;
    }
}

TEST_F(PropertySheetFixture, ApplyRefreshesTheButtonsAsOwnerDrawnWithoutDoubleClicks)
{
    sheet.EnableVisualManagerStyle(TRUE);
    Create();
    // The cast gives null unless Cancel is permanently attached to a library button, which the
    // style switch must have brought about.
    CZaraButton* pCancel = DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(::GetDlgItem(sheet.m_hWnd, IDCANCEL)));
    ASSERT_NE(pCancel, nullptr);
    // Both properties are put into the wrong state before the call: double clicks count as clicks,
    // and the button type is a default push button. If Apply refreshed nothing, both checks at the
    // end would fail.
    pCancel->m_bDoubleClickClicks = TRUE;
    pCancel->ModifyStyle(BS_OWNERDRAW, BS_DEFPUSHBUTTON);
    page1.OnApply();
    test_pump::Pump();
    EXPECT_FALSE(pCancel->m_bDoubleClickClicks);
    // The type of a button is a number in the low style bits and not a single flag, so it is
    // masked out before the comparison.
    EXPECT_EQ(pCancel->GetStyle() & BS_TYPEMASK, (DWORD)BS_OWNERDRAW);
}

TEST_F(PropertySheetFixture, WithoutTheLookApplyLeavesTheButtonsAlone)
{
    Create();
    CWnd* pCancel = sheet.GetDlgItem(IDCANCEL);
    // The counterpart to the test above: with the look switched off, the whole style must be the
    // same before and after Apply.
    const DWORD dwStyle = pCancel->GetStyle();
    page1.OnApply();
    test_pump::Pump();
    EXPECT_EQ(pCancel->GetStyle(), dwStyle);
}

TEST_F(PropertySheetFixture, WizardNextDoubleClickStepsOncePagesGrowByTheHeaderOnce)
{
    sheet.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
    sheet.SetHeaderHeight(20);
    sheet.EnableLayout(TRUE, nullptr, FALSE);
    Create();
    CRect rectPage1;
    page1.GetWindowRect(rectPage1);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), (LPARAM)sheet.GetDlgItem(ID_WIZNEXT)->m_hWnd);
    // The second click of a fast double click reaches the sheet as BN_DOUBLECLICKED. It must not
    // count as another press of Next.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_DOUBLECLICKED),
                      (LPARAM)sheet.GetDlgItem(ID_WIZNEXT)->m_hWnd);
    test_pump::Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // The page index alone could not show a second step, because there is no page after index 1.
    // The count of resize messages can.
    EXPECT_EQ(sheet.nWizardResizes, 1) << "the double click is dropped before the sheet sees it";
    CRect rectPage2;
    page2.GetWindowRect(rectPage2);
    EXPECT_EQ(rectPage2, rectPage1);
    // Both pages have been shown before, so these switches go through existing windows. Adding the
    // header height at each activation would make page1 20 pixels taller every time.
    sheet.SetActivePage(0);
    sheet.SetActivePage(1);
    sheet.SetActivePage(0);
    CRect rectAgain;
    page1.GetWindowRect(rectAgain);
    EXPECT_EQ(rectAgain, rectPage1) << "activated again: not enlarged again";
    // A second wizard with the same settings but no header height gives the reference. The page
    // with the header must be exactly 20 pixels taller than this one.
    RecordingSheet plain;
    ApplyPage plainPage(IDD_TEST_PAGE1);
    plain.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
    plain.EnableLayout(TRUE, nullptr, FALSE);
    plain.AddPage(&plainPage);
    ASSERT_TRUE(plain.Create(nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
    CRect rectPlain;
    plainPage.GetWindowRect(rectPlain);
    plain.DestroyWindow();
    EXPECT_EQ(rectPage1.Height(), rectPlain.Height() + 20);
}

// A resizable wizard without a header strip or caption strip still takes
// its pages along when it grows, the page shown and the next one alike.
TEST(ResizableWizardWithoutHeader, ThePageGrowsWithTheWindow)
{
    struct Case {
        const char* pszWhat;
        BOOL bWizard97;
    };
    const Case kCases[] = {{"wizard", FALSE}, {"wizard 97", TRUE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        RecordingSheet sheet;
        ApplyPage page1(IDD_TEST_PAGE1), page2(IDD_TEST_PAGE2);
        sheet.SetLook(CZaraPropertySheet::PropSheetLook_Wizard);
        // Wizard 97 is a flag of the system's sheet header and must be set before Create, like the
        // look.
        if (c.bWizard97)
            sheet.m_psh.dwFlags |= PSH_WIZARD97;
        sheet.EnableLayout(TRUE, nullptr, FALSE);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_SETFONT));
        test_pump::Pump();
        CRect rectBefore;
        page1.GetWindowRect(rectBefore);
        // An empty rectangle would mean that the page has no size yet, and the growth measured
        // from it would say nothing.
        ASSERT_FALSE(rectBefore.IsRectEmpty());

        CRect rectWindow;
        sheet.GetWindowRect(rectWindow);
        // The window grows by 60 and 40 pixels. Its frame stays the same, so the page must grow by
        // the same two amounts.
        sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 60, rectWindow.Height() + 40,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        test_pump::Pump();
        CRect rectAfter;
        page1.GetWindowRect(rectAfter);
        EXPECT_EQ(rectBefore.Width() + 60, rectAfter.Width());
        EXPECT_EQ(rectBefore.Height() + 40, rectAfter.Height());

        // page2 has not been shown before, so its window is created after the resize. It has to
        // start at the grown size and not at that of its template.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED),
                          (LPARAM)sheet.GetDlgItem(ID_WIZNEXT)->m_hWnd);
        test_pump::Pump();
        ASSERT_EQ(1, sheet.GetActiveIndex());
        CRect rectNext;
        page2.GetWindowRect(rectNext);
        EXPECT_EQ(rectAfter.Size(), rectNext.Size());
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

TEST_F(PropertySheetFixture, ClickOnEmptyPageSpaceDragsTheSheetOnlyWhenAsked)
{
    Create();
    // The same press is sent twice, first with dragging off and then on. Only the second may
    // become a caption press, which RecordingSheet counts and swallows.
    page1.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 60));
    EXPECT_EQ(sheet.nCaptionDrags, 0);
    sheet.EnableDragClientArea(TRUE);
    page1.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 60));
    page1.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 60));
    EXPECT_EQ(sheet.nCaptionDrags, 1);
}

TEST_F(PropertySheetFixture, ResizingWithALayoutKeepsTheButtonsAtTheCorner)
{
    sheet.EnableLayout(TRUE, nullptr, FALSE);
    Create();
    ASSERT_NE(sheet.GetLayout(), nullptr);
    CRect rectWindow;
    sheet.GetWindowRect(rectWindow);
    sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 30,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    test_pump::Pump();
    CRect rectClient;
    sheet.GetClientRect(rectClient);
    const int m = DpiScaleValue(5);
    // The margin of five scaled pixels from the button test must also hold after the window has
    // grown by 30 in height.
    EXPECT_EQ(ItemRect(sheet, IDCANCEL).bottom, rectClient.bottom - m);
    CRect rectTab;
    sheet.GetTabControl()->GetWindowRect(rectTab);
    sheet.ScreenToClient(rectTab);
    EXPECT_GT(rectTab.Width(), 0);
    // The tab control may reach the right edge of the sheet but must not go beyond it.
    EXPECT_GE(rectClient.Width() - rectTab.right, 0);
}

// A resize of a sheet with a layout activates the shown page again so that
// the sheet sizes it anew; a sheet with a tab control activates it once
// more after the tab control has grown.
TEST(ResizingASheetWithALayout, ActivatesTheShownPageAgain)
{
    struct Row {
        const char* name;
        int nLook;
        int nActivations;  // of the shown page, by the resize
    };
    const Row rows[] = {
        {"wizard", CZaraPropertySheet::PropSheetLook_Wizard, 1},
        {"tabs", CZaraPropertySheet::PropSheetLook_Tabs, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSheet sheet;
        ApplyPage page1(IDD_TEST_PAGE1), page2(IDD_TEST_PAGE2);
        sheet.SetLook(row.nLook);
        sheet.EnableLayout(TRUE, nullptr, FALSE);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
        // Creation has reported an activation already; clearing the list leaves those caused by
        // the resize.
        sheet.activated.clear();
        CRect rectWindow;
        sheet.GetWindowRect(rectWindow);
        sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 30,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        test_pump::Pump();
        // The expected list repeats page1 as often as the row says, once for the wizard and twice
        // for tabs. It thus also fails when page2 is reported.
        EXPECT_EQ(std::vector<CPropertyPage*>(row.nActivations, &page1), sheet.activated);
        EXPECT_EQ(0, sheet.GetActiveIndex());
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

// Replaces the query for the offset of the work area. With zero, the stored rectangle is restored
// where it was measured, wherever the taskbar stands.
CPoint NoWorkAreaOffset(HWND)
{
    return CPoint(0, 0);
}

// A resizable sheet whose placement is restored as it is shown activates
// its shown page again when its look has a tree, a list or an outlook bar,
// whatever width it gave the navigation.
TEST(ShowingASheetWithAStoredPlacement, ActivatesThePageAgainUnderANavigationLook)
{
    const CZaraDlgImpl::PFNWORKAREAOFFSET pfnOld = CZaraDlgImpl::SetWorkAreaOffsetQuery(&NoWorkAreaOffset);
    // The query is static and shared by later sheets, so the old function is put back when the
    // test ends, also after a failed ASSERT.
    ScopedRestore restoreOffset([pfnOld] { CZaraDlgImpl::SetWorkAreaOffsetQuery(pfnOld); });
    struct Row {
        const char* name;
        int nLook;
        int nNavigationWidth;
        int nActivations;  // of the shown page, by the showing
    };
    // The width must not decide: the tree is activated again at -1, 0 and 100 alike, while the
    // tabs row has a width of 100 and still expects nothing.
    const Row rows[] = {
        {"tree of the default width", CZaraPropertySheet::PropSheetLook_Tree, -1, 1},
        {"tree of no width", CZaraPropertySheet::PropSheetLook_Tree, 0, 1},
        {"list of the default width", CZaraPropertySheet::PropSheetLook_List, -1, 1},
        {"tree 100 wide", CZaraPropertySheet::PropSheetLook_Tree, 100, 1},
        {"tabs", CZaraPropertySheet::PropSheetLook_Tabs, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RegistryScratchKey scratch;
        RecordingSheet sheet;
        ApplyPage page1(IDD_TEST_PAGE1), page2(IDD_TEST_PAGE2);
        sheet.SetLook(row.nLook, row.nNavigationWidth);
        sheet.EnableLayout(TRUE, nullptr, FALSE);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.m_Impl.m_strPlacementSection = scratch.Path();
        // The section and the switch are set before the window is created, so the sheet knows
        // where to look for its placement when it is shown.
        sheet.m_Impl.m_bSavePlacement = TRUE;
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
        // Stored where the sheet stands: the restoring moves and sizes nothing.
        CRect rectWindow;
        sheet.GetWindowRect(rectWindow);
        {
            // The inner block ends the life of the registry object before the sheet is shown and
            // reads the values.
            CZaraRegistry reg;
            ASSERT_TRUE(reg.CreateKey(scratch.Path()));
            reg.Write(L"WindowRect", rectWindow);
            reg.Write(L"Flags", 0);
            reg.Write(L"ShowCmd", SW_SHOWNORMAL);
        }
        sheet.activated.clear();
        // Showing the sheet is what restores the placement. SW_SHOWNA does so without making the
        // window active, and after the clearing above just the activations of this step are
        // recorded.
        sheet.ShowWindow(SW_SHOWNA);
        test_pump::Pump();
        EXPECT_EQ(std::vector<CPropertyPage*>(row.nActivations, &page1), sheet.activated);
        sheet.m_Impl.m_bSavePlacement = FALSE;
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

TEST_F(PropertySheetFixture, ResizingWithoutALayoutMovesNothing)
{
    Create();
    // The position is taken in the sheet's client area. It must stay the same although the window
    // grows by 40 and 30, since no layout object moves the controls.
    const CRect rectCancel = ItemRect(sheet, IDCANCEL);
    CRect rectTab0;
    sheet.GetTabControl()->GetWindowRect(rectTab0);
    CRect rectWindow;
    sheet.GetWindowRect(rectWindow);
    sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 40, rectWindow.Height() + 30,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    test_pump::Pump();
    EXPECT_EQ(ItemRect(sheet, IDCANCEL), rectCancel);
    CRect rectTab;
    sheet.GetTabControl()->GetWindowRect(rectTab);
    EXPECT_EQ(rectTab.Size(), rectTab0.Size());
}

}  // namespace

namespace {

// A child sheet that is resized goes on following later sizes, whatever
// its look or mode.
TEST(ChildPropertySheetLayout, EveryResizeIsLaidOut)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 600), nullptr,
                              0));
    for (BOOL bWizard : {FALSE, TRUE}) {
        SCOPED_TRACE(bWizard ? "wizard" : "tabs");
        CZaraPropertySheet sheet(L"Child");
        CZaraPropertyPage a(IDD_TEST_PAGE1), b(IDD_TEST_PAGE2);
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        if (bWizard)
            sheet.SetWizardMode();
        sheet.EnableLayout(TRUE, nullptr, FALSE);
        ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0));
        test_pump::Pump();
        ASSERT_TRUE(sheet.IsReady());
        // The second turn matters most: a sheet that stopped following after its first resize
        // would pass the first turn and leave Cancel 20 pixels too high in the second.
        for (int i = 1; i <= 2; ++i) {
            CRect rectWindow;
            sheet.GetWindowRect(rectWindow);
            sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 20, rectWindow.Height() + 20,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            test_pump::Pump();
            // The sheet must be ready again after each resize; it is checked here along with the
            // button, as both have to hold for the next one.
            EXPECT_TRUE(sheet.IsReady()) << "resize " << i;
            CWnd* pCancel = sheet.GetDlgItem(IDCANCEL);
            ASSERT_NE(nullptr, pCancel);
            CRect rectCancel;
            pCancel->GetWindowRect(rectCancel);
            sheet.ScreenToClient(rectCancel);
            CRect rectClient;
            sheet.GetClientRect(rectClient);
            EXPECT_EQ(rectClient.bottom - DpiScaleValue(5), rectCancel.bottom) << "resize " << i;
        }
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    host.DestroyWindow();
    CWnd::DeleteTempMap();
}

}  // namespace

namespace {

// A sheet shown a second time: its page's new window gets a layout object
// of its own, not the one that anchors the first window's controls.
TEST(PropertySheetRunTwice, APageShownAgainGetsAFreshLayout)
{
    // Sheet and page objects live through both runs, while their windows are created and destroyed
    // in each. What the page object keeps from the first run is what this test looks at.
    CZaraPropertySheet sheet(L"Twice");
    CZaraPropertyPage page(IDD_TEST_PAGE1);
    sheet.AddPage(&page);
    sheet.EnableLayout(TRUE, nullptr, FALSE);
    HWND hEditBefore = nullptr;
    for (int nRun = 1; nRun <= 2; ++nRun) {
        SCOPED_TRACE(nRun);
        ASSERT_TRUE(sheet.Create(nullptr, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT));
        test_pump::Pump();
        CZaraStaticLayout* pLayout = DYNAMIC_DOWNCAST(CZaraStaticLayout, page.m_Impl.GetLayout());
        ASSERT_NE(pLayout, nullptr);
        // Skipped in the first run, when there is no earlier control. In the second, the handle
        // from the first window must be unknown to the page's layout.
        if (hEditBefore != nullptr)
            EXPECT_EQ(pLayout->FindItem(hEditBefore), nullptr) << "the first window's control";
        hEditBefore = ::GetDlgItem(page.m_hWnd, IDC_TEST_PAGE_EDIT);
        // In the first run this anchors the edit control, so a layout object carried over to the
        // second run would still have an entry for the old handle.
        ASSERT_TRUE(pLayout->AddAnchor(IDC_TEST_PAGE_EDIT, CZaraControlsLayout::MoveNone,
                                       CZaraControlsLayout::SizeHorz));
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

}  // namespace

namespace {

// Where a sheet puts its parts: window size, tab control, active page, Cancel.
struct SheetGeometry {
    CSize sizeWindow;
    CRect rectTab, rectPage, rectCancel;
    // Gives an empty rectangle for a part that is missing or has no window, so that two sheets
    // which both lack it compare as equal.
    static CRect InSheet(CWnd& sheet, CWnd* pWnd)
    {
        CRect rect;
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
            pWnd->GetWindowRect(rect);
            sheet.ScreenToClient(rect);
        }
        return rect;
    }
    // Copies plain numbers while the window exists, so the result can still be compared after the
    // sheet has been destroyed.
    explicit SheetGeometry(CPropertySheet& sheet)
    {
        CRect rect;
        sheet.GetWindowRect(rect);
        sizeWindow = rect.Size();
        rectTab = InSheet(sheet, sheet.GetTabControl());
        rectPage = InSheet(sheet, sheet.GetActivePage());
        rectCancel = InSheet(sheet, sheet.GetDlgItem(IDCANCEL));
    }
    void ExpectSame(const SheetGeometry& other) const
    {
        EXPECT_EQ(sizeWindow, other.sizeWindow);
        EXPECT_EQ(rectTab, other.rectTab) << "tab control";
        EXPECT_EQ(rectPage, other.rectPage) << "active page";
        EXPECT_EQ(rectCancel, other.rectCancel) << "Cancel";
    }
};

// A sheet shown again lays itself out as a new sheet with the same pages
// does, whatever its first window went through: resized, or shown with
// fewer pages.
TEST(PropertySheetRunTwice, ASheetShownAgainLaysOutAsANewOne)
{
    const DWORD dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    struct Case {
        const char* pszName;
        int nLook;
        BOOL bResizeFirst;  // else the first window lacks the large page
    };
    const Case cases[] = {{"tabs, resized", CZaraPropertySheet::PropSheetLook_Tabs, TRUE},
                          {"list, resized", CZaraPropertySheet::PropSheetLook_List, TRUE},
                          {"tab window, resized", CZaraPropertySheet::PropSheetLook_OneNoteTabs, TRUE},
                          {"wizard, resized", CZaraPropertySheet::PropSheetLook_Wizard, TRUE},
                          {"wizard, a page added", CZaraPropertySheet::PropSheetLook_Wizard, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Both sheets get the same settings through this one lambda, so any difference in their
        // geometry comes from the first window of the reused one.
        auto SetUp = [&](CZaraPropertySheet& sheet) {
            sheet.SetLook(c.nLook);
            sheet.SetHeaderHeight(20);
            sheet.EnableLayout(TRUE, nullptr, FALSE);
        };
        CZaraPropertyPage fresh1(IDD_TEST_PAGE1), fresh2(IDD_TEST_PAGE_LARGE);
        CZaraPropertySheet fresh(L"Sheet");
        SetUp(fresh);
        fresh.AddPage(&fresh1);
        fresh.AddPage(&fresh2);
        ASSERT_TRUE(fresh.Create(nullptr, dwStyle));
        test_pump::Pump();
        // Taken before the window goes; the pages and the sheet of the reference are not needed
        // after that.
        const SheetGeometry expected(fresh);
        fresh.DestroyWindow();
        test_pump::Pump();

        CZaraPropertyPage page1(IDD_TEST_PAGE1), page2(IDD_TEST_PAGE_LARGE);
        CZaraPropertySheet sheet(L"Sheet");
        SetUp(sheet);
        sheet.AddPage(&page1);
        // Without the large page, the first window is laid out for the small one. The second
        // window must then take the size that the large page calls for.
        if (c.bResizeFirst)
            sheet.AddPage(&page2);
        ASSERT_TRUE(sheet.Create(nullptr, dwStyle));
        test_pump::Pump();
        if (c.bResizeFirst) {
            CRect rectWindow;
            sheet.GetWindowRect(rectWindow);
            sheet.SetWindowPos(nullptr, 0, 0, rectWindow.Width() + 60, rectWindow.Height() + 40,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            test_pump::Pump();
        }
        sheet.DestroyWindow();
        test_pump::Pump();
        // The page is added between the two windows, so the second one starts with the same two
        // pages as the reference.
        if (!c.bResizeFirst)
            sheet.AddPage(&page2);
        ASSERT_TRUE(sheet.Create(nullptr, dwStyle));
        test_pump::Pump();
        SheetGeometry(sheet).ExpectSame(expected);
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    CWnd::DeleteTempMap();
}

}  // namespace

namespace {

// A layout that cannot take one chosen host.
class RefusingLayout : public CZaraStaticLayout {
    // EnableLayout gets this class as a RUNTIME_CLASS and the library creates the object, so it
    // must be dynamically creatable.
    DECLARE_DYNCREATE(RefusingLayout)
public:
    // For the chosen host the base class is not called at all, and FALSE is returned as from a
    // failed creation. Other hosts get the normal layout.
    BOOL Create(CWnd* pHostWnd) override
    {
        return pHostWnd != s_pRefused && CZaraStaticLayout::Create(pHostWnd);
    }
    // Static, because the tests have no layout object in hand that they could set up. It must
    // point to the host before that host's window is created.
    static CWnd* s_pRefused;
};
IMPLEMENT_DYNCREATE(RefusingLayout, CZaraStaticLayout)
CWnd* RefusingLayout::s_pRefused = nullptr;

// When the dialog engine's creation step fails, so does the window's
// creation: the sheet reports it and keeps no window; a page that fails
// gets no window, and the sheet keeps the page it shows.
TEST(PropertySheetCreationStep, AFailedStepFailsTheWindow)
{
    const DWORD dwStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    {
        CZaraPropertySheet sheet(L"Refused");
        CZaraPropertyPage page(IDD_TEST_PAGE1);
        sheet.AddPage(&page);
        sheet.EnableLayout(TRUE, RUNTIME_CLASS(RefusingLayout), FALSE);
        RefusingLayout::s_pRefused = &sheet;
        EXPECT_FALSE(sheet.Create(nullptr, dwStyle));
        EXPECT_EQ(nullptr, sheet.GetSafeHwnd());
        // The failed step dropped the layout object; a modal run asks again.
        sheet.EnableLayout(TRUE, RUNTIME_CLASS(RefusingLayout), FALSE);
        // The modal run has to end at once with -1, the value MFC gives for a sheet that could not
        // be created, and not wait in a message loop.
        EXPECT_EQ(-1, sheet.DoModal());
        EXPECT_EQ(nullptr, sheet.GetSafeHwnd());
        test_pump::Pump();
    }
    {
        CZaraPropertySheet sheet(L"Page refused");
        CZaraPropertyPage page1(IDD_TEST_PAGE1), page2(IDD_TEST_PAGE2);
        sheet.AddPage(&page1);
        sheet.AddPage(&page2);
        sheet.EnableLayout(TRUE, RUNTIME_CLASS(RefusingLayout), FALSE);
        // Only the second page is refused. Its window is not created until the page is first
        // shown, so creating the sheet itself must still succeed.
        RefusingLayout::s_pRefused = &page2;
        ASSERT_TRUE(sheet.Create(nullptr, dwStyle));
        test_pump::Pump();
        sheet.SetActivePage(1);
        test_pump::Pump();
        EXPECT_EQ(nullptr, page2.GetSafeHwnd());
        // The first page must still have its window after the failed switch, so the sheet is not
        // left without a page to show.
        EXPECT_NE(nullptr, page1.GetSafeHwnd());
        EXPECT_NE(nullptr, sheet.GetSafeHwnd());
        sheet.DestroyWindow();
        test_pump::Pump();
    }
    // The pointer is static and would outlive the local page it points to, so it is cleared for
    // later tests.
    RefusingLayout::s_pRefused = nullptr;
    CWnd::DeleteTempMap();
}

}  // namespace
