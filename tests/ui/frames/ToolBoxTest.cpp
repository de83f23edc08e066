// The toolbox: a page's layout in list and grid mode, its required height,
// selection, hot mark, context menu, wheel and pan, tooltips, drawing and
// accessibility; the toolbox with its outlook tabs and row scrolling; the
// toolbox on a tasks pane with its search filter.

#include <afxext.h>

#include <oleacc.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraOutlookWnd.h"
#include "CZaraTasksPaneGroupItem.h"
#include "CZaraTasksPaneTaskItem.h"
#include "CZaraToolBox.h"
#include "CZaraToolBoxButton.h"
#include "CZaraToolBoxEx.h"
#include "CZaraToolBoxPage.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "HarnessIds.h"
#include "ScopedRestore.h"
#include "TooltipFactory.h"

#include <gtest/gtest.h>

#include <vector>

// A look whose answer to monochrome images a test chooses.
class CMonochromeToolBoxLook : public CZaraVisualManager {
    // The look is installed through RUNTIME_CLASS, so it needs dynamic creation.
    DECLARE_DYNCREATE(CMonochromeToolBoxLook)
public:
    BOOL IsMonochromeImages() override { return s_bMonochrome; }
    // A test passes only the runtime class to SetDefaultManager and has no object to set up, so
    // the answer is static. It outlives the look: whoever changes it must put it back.
    static inline BOOL s_bMonochrome = FALSE;
};
IMPLEMENT_DYNCREATE(CMonochromeToolBoxLook, CZaraVisualManager)

namespace {

const UINT kToolBoxId = 0xE820;
// Red differs from green and blue here, so a grey pixel can never be taken for the plain image
// colour.
const COLORREF kImageColor = RGB(200, 0, 0);

// The spacing unit that the expected rectangles are built from. It is scaled like the page's own
// layout: at a scale of 1 it is 4.
int S()
{
    return DpiScaleValue(4);
}

// A strip of n solid 16 x 16 images.
void FillImages(CZaraToolBoxPage& page, int nImages)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    CClientDC screen(nullptr);
    // Made compatible with the screen, not with dc: a new memory DC holds a monochrome bitmap, and
    // a bitmap compatible with it would lose the colour.
    bmp.CreateCompatibleBitmap(&screen, 16 * nImages, 16);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 16 * nImages, 16, kImageColor);
    // The bitmap must leave the DC before its handle is passed on, as GDI selects a bitmap into
    // one DC at a time.
    dc.SelectObject(pOld);
    page.GetImages().SetImageSize(CSize(16, 16));
    page.GetImages().AddImage(static_cast<HBITMAP>(bmp.GetSafeHandle()));
    // The page keeps an image size of its own beside the one of its image list. Both must agree,
    // since the cell and row sizes expected below count on 16.
    page.SetImageSize(CSize(16, 16));
}

// A page of n buttons labelled "Tool 0".. with tool ids 100...
CZaraToolBoxPage* NewPage(int nButtons, int nMode, const std::vector<CString>& labels = {})
{
    CZaraToolBoxPage* pPage = new CZaraToolBoxPage;  // deletes itself with its window
    for (int i = 0; i < nButtons; i++) {
        CZaraToolBoxButton* pButton = new CZaraToolBoxButton;
        // Labels may be fewer than buttons; the rest get numbered names. With one label and three
        // buttons the names are labels[0], "Tool 1" and "Tool 2".
        if (i < static_cast<int>(labels.size()))
            pButton->m_strLabel = labels[i];
        else
            pButton->m_strLabel.Format(L"Tool %d", i);
        // Tool id, image and index run in step: button 1 has id 101 and image 1. The tooltip test
        // finds "Tool 1" by the id 101.
        pButton->m_uiToolId = 100 + i;
        pButton->m_iImageIndex = i;
        pPage->AddButton(pButton);
    }
    // A page without buttons still gets one image, as a bitmap of zero width can't be made.
    FillImages(*pPage, nButtons > 0 ? nButtons : 1);
    pPage->SetMode(nMode);
    return pPage;
}

// Gives each test a shown frame to put pages in, and reads back what the pages do: their button
// rectangles and the commands left in the frame's message queue.
class ToolBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Toolbox test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        // No delete follows, because the frame frees itself. Child windows still in it are
        // destroyed with it, so a test that stops early leaves no page behind.
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // A page of its own in the frame, without a container.
    CZaraToolBoxPage* LonePage(int nButtons, int nMode, CSize size)
    {
        CZaraToolBoxPage* pPage = NewPage(nButtons, nMode);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result can't do.
        EXPECT_TRUE(pPage->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), size), m_pFrame, 0, 0));
        pPage->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
        return pPage;
    }
    // Copies the rectangles, so that a later layout doesn't change them. A button that isn't shown
    // keeps its place in the list with an empty rectangle, so positions here equal button indexes.
    std::vector<CRect> Rects(const CZaraToolBoxPage* pPage) const
    {
        std::vector<CRect> rects;
        for (int i = 0; i < pPage->GetButtonCount(); i++)
            rects.push_back(pPage->GetButton(i)->m_Rect);
        return rects;
    }
    // Takes the waiting WM_COMMAND messages out of the queue and returns the id and sender of
    // each. Commands that were sent and not posted don't show up here. Since the messages are
    // removed, tests also call it just to drop what their setup posted.
    std::vector<std::pair<UINT, HWND>> PostedCommands()
    {
        std::vector<std::pair<UINT, HWND>> cmds;
        MSG msg;
        // With a window given, PeekMessage also finds messages posted to its children. The range
        // of one message leaves paint and mouse messages in the queue.
        while (::PeekMessage(&msg, m_pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            cmds.emplace_back(LOWORD(msg.wParam), reinterpret_cast<HWND>(msg.lParam));
        return cmds;
    }
    // The centre of a rectangle packed for a mouse message. The coordinates stay as they are:
    // client ones for mouse messages, while WM_CONTEXTMENU needs the rectangle converted to the
    // screen first.
    static LPARAM Point(const CRect& rect) { return MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y); }

    CFrameWnd* m_pFrame = nullptr;
};

// ---- page layout

TEST_F(ToolBoxTest, GridLayoutPlacesWholeCellsAndCountsRows)
{
    struct Case {
        int cx;                  // page width
        int nButtons;
        std::vector<CPoint> tops;  // top-left of each cell
        int nRequired;
    };
    const int s = S();
    // A grid cell is the image plus three spacing units. With s = 4, w is 28, the width 100 leaves
    // 92 for cells, and 92 / 28 gives three columns. Seven buttons then need 3 * 28 + 8 = 92 in
    // height.
    const int w = 16 + 3 * s;
    const Case cases[] = {
        // Three cells fit in 100 - 2s; seven buttons take three rows.
        {100, 7, {{s, s}, {s + w, s}, {s + 2 * w, s}, {s, s + w}, {s + w, s + w}, {s + 2 * w, s + w}, {s, s + 2 * w}},
         3 * w + 2 * s},
        // Narrower than one cell: still one cell a row, and the height
        // counts zero columns as one row.
        {20, 2, {{s, s}, {s, s + w}}, w + 2 * s},
    };
    for (const Case& c : cases) {
        CZaraToolBoxPage* pPage = LonePage(c.nButtons, CZaraToolBoxPage::ModeGrid, CSize(c.cx, 400));
        const std::vector<CRect> rects = Rects(pPage);
        for (int i = 0; i < c.nButtons; i++)
            EXPECT_EQ(CRect(c.tops[i], CSize(w, w)), rects[i]) << "width " << c.cx << " button " << i;
        // The required height follows from the width and the button count; the page's real height
        // of 400 plays no part.
        EXPECT_EQ(c.nRequired, pPage->GetRequiredHeight()) << "width " << c.cx;
        // Destroyed inside the loop, so that the next page is alone in the frame.
        pPage->DestroyWindow();
    }
}

TEST_F(ToolBoxTest, ListLayoutGivesEveryButtonAFullWidthRow)
{
    CZaraToolBoxPage* pPage = LonePage(3, CZaraToolBoxPage::ModeList, CSize(300, 400));
    const int s = S();
    // A row is as high as the taller of image and text, plus one spacing unit. With a text height
    // of 13 and s = 4 it is 16 + 4 = 20.
    const int h = std::max(16, g_globalData.m_nTextHeight) + s;
    const std::vector<CRect> rects = Rects(pPage);
    // Rows start one unit below the top, touch each other and span the page from edge to edge,
    // without a side margin.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(CRect(0, s + i * h, 300, s + (i + 1) * h), rects[i]) << i;
    EXPECT_EQ(3 * h + 2 * s, pPage->GetRequiredHeight());
    pPage->DestroyWindow();
    // An empty page needs no height at all, not even the two margins.
    CZaraToolBoxPage* pEmpty = LonePage(0, CZaraToolBoxPage::ModeList, CSize(300, 400));
    EXPECT_EQ(0, pEmpty->GetRequiredHeight());
    pEmpty->DestroyWindow();
}

TEST_F(ToolBoxTest, RowsScrolledOffTheTopOrStartingBelowTheBottomAreNotShown)
{
    const int s = S();
    // With s = 4, h is 28 and the page is 66 high. The rows start at 4, 32, 60, 88 and so on, so
    // row 2 is cut at 66 and row 3 is out. After three steps the last row would still start at 60
    // and be cut; the fourth brings it to 32.
    const int h = 16 + 3 * s;
    // One column, six rows, room for about two.
    CZaraToolBoxPage* pPage = LonePage(6, CZaraToolBoxPage::ModeGrid, CSize(h + 2 * s, 2 * h + 10));
    // Rows 3 to 5 start below the bottom, and row 2 is cut: four steps
    // down show the last row whole.
    EXPECT_EQ(4, pPage->GetHiddenRows());
    std::vector<CRect> rects = Rects(pPage);
    EXPECT_FALSE(rects[1].IsRectEmpty());
    EXPECT_FALSE(rects[2].IsRectEmpty());  // starts above the bottom: shown, cut
    EXPECT_TRUE(rects[3].IsRectEmpty());

    pPage->SetScrollRows(1);
    pPage->ReposButtons();
    rects = Rects(pPage);
    EXPECT_TRUE(rects[0].IsRectEmpty());  // partly above the top: not shown
    // Row 1 takes the place row 0 had: s + h less one scrolled row of h.
    EXPECT_EQ(s, rects[1].top);

    // A tasks pane's pixel offset shows a partly hidden row.
    pPage->SetScrollRows(0);
    // No ReposButtons follows, as SetScrollOffset places the buttons itself. Row 0 moves from s to
    // s - (h / 2 + s) = -h / 2; with s = 4 and h = 28 that is 4 - 18 = -14.
    pPage->SetScrollOffset(h / 2 + s);
    rects = Rects(pPage);
    EXPECT_EQ(-h / 2, rects[0].top);
    // The two ways of scrolling differ here: by rows, a button above the top gets an empty
    // rectangle; by pixels it keeps its rectangle as long as a part of it is in view.
    EXPECT_FALSE(rects[0].IsRectEmpty());
    pPage->DestroyWindow();
}

TEST_F(ToolBoxTest, FilteredButtonsTakeNoPlace)
{
    CZaraToolBoxPage* pPage = LonePage(0, CZaraToolBoxPage::ModeList, CSize(200, 300));
    for (LPCTSTR label : {L"Button", L"Label", L"Check box", L"Radio button"}) {
        CZaraToolBoxButton* pButton = new CZaraToolBoxButton;
        pButton->m_strLabel = label;
        pPage->AddButton(pButton);
    }
    // The filter matches anywhere in the label and ignores its case, so it finds both "Button" and
    // "Radio button". The result tells whether a button matched.
    EXPECT_TRUE(pPage->SetFilter(L"BUTTON"));
    pPage->ReposButtons();
    const std::vector<CRect> rects = Rects(pPage);
    // Filtered buttons stay in the page with an empty rectangle, so the indexes of the others
    // don't shift.
    EXPECT_TRUE(rects[1].IsRectEmpty());
    EXPECT_TRUE(rects[2].IsRectEmpty());
    EXPECT_EQ(rects[0].bottom, rects[3].top);  // the radio button moved up under the button
    // With no button left to show, the answer is FALSE, which lets a caller hide the whole page.
    EXPECT_FALSE(pPage->SetFilter(L"SLIDER"));
    EXPECT_TRUE(pPage->SetFilter(L""));
    EXPECT_TRUE(pPage->GetButton(2)->m_bVisible);
    pPage->DestroyWindow();
}

// ---- selection, hot mark, context menu

TEST_F(ToolBoxTest, SelectionMovesWithAndWithoutTellingAndRefusesOutsideIndexes)
{
    CZaraToolBoxPage* pPage = LonePage(3, CZaraToolBoxPage::ModeList, CSize(200, 300));
    // Index 3 is one past the last button.
    EXPECT_FALSE(pPage->SetSelected(3));
    // SetSelected refuses -1, while SelectButton takes it further down as "select nothing". Only
    // indexes past the end are refused by both.
    EXPECT_FALSE(pPage->SetSelected(-1));
    EXPECT_FALSE(pPage->SelectButton(3));
    EXPECT_EQ(-1, pPage->GetSelected());
    EXPECT_TRUE(pPage->SetSelected(1));
    // Moving the selection also takes the check off the button that had it, so at most one button
    // is checked.
    EXPECT_TRUE(pPage->SelectButton(2));
    EXPECT_FALSE(pPage->GetButton(1)->m_bIsChecked);
    EXPECT_TRUE(pPage->GetButton(2)->m_bIsChecked);
    EXPECT_TRUE(pPage->SelectButton(-1));
    EXPECT_EQ(-1, pPage->GetSelected());
    EXPECT_FALSE(pPage->GetButton(2)->m_bIsChecked);
    // The hot mark is single too: marking button 1 unmarks button 0.
    pPage->HighlightButton(0);
    pPage->HighlightButton(1);
    EXPECT_FALSE(pPage->GetButton(0)->m_bIsHighlighted);
    EXPECT_TRUE(pPage->GetButton(1)->m_bIsHighlighted);
    pPage->DestroyWindow();
}

TEST_F(ToolBoxTest, MouseMoveMarksTheButtonUnderIt)
{
    CZaraToolBoxPage* pPage = LonePage(3, CZaraToolBoxPage::ModeList, CSize(200, 300));
    // SendMessage runs the handler before it returns, so its effect can be read on the next line.
    pPage->SendMessage(WM_MOUSEMOVE, 0, Point(pPage->GetButton(1)->m_Rect));
    EXPECT_EQ(1, pPage->GetHot());
    EXPECT_TRUE(pPage->GetButton(1)->m_bIsHighlighted);
    // The page captures the mouse while a button is hot. Without it the page would not hear of the
    // mouse leaving its window, and the mark would stay.
    EXPECT_EQ(pPage->GetSafeHwnd(), ::GetCapture());
    // This point is still inside the page but below its three rows. Leaving the buttons is enough
    // to drop the mark and release the capture.
    pPage->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 290));
    EXPECT_EQ(-1, pPage->GetHot());
    EXPECT_FALSE(pPage->GetButton(1)->m_bIsHighlighted);
    EXPECT_EQ(nullptr, ::GetCapture());
    pPage->DestroyWindow();
}

// ---- the toolbox

class ToolBoxContainerTest : public ToolBoxTest {
protected:
    void SetUp() override
    {
        ToolBoxTest::SetUp();
        // An ASSERT inside MakeToolBox returns from that function only; this wrapper stops SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(MakeToolBox(new CZaraToolBox));
    }
    void TearDown() override
    {
        // The toolbox goes before the frame, since its window is a child of the frame and would be
        // destroyed with it.
        DropToolBox();
        ToolBoxTest::TearDown();
    }
    // The test's toolbox, in place of the one it had.
    void MakeToolBox(CZaraToolBox* pToolBox)
    {
        DropToolBox();
        // Stored before Create, so that DropToolBox also frees a toolbox whose window could not be
        // made. The fixture owns it from here on.
        m_pToolBox = pToolBox;
        ASSERT_TRUE(m_pToolBox->Create(L"Toolbox", m_pFrame, CRect(0, 0, 200, 300), FALSE, kToolBoxId,
                                       WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        // The owner receives the toolbox's commands, which is why PostedCommands finds them in the
        // frame's queue.
        m_pToolBox->SetOwner(m_pFrame);
    }
    void DropToolBox()
    {
        if (m_pToolBox != nullptr && m_pToolBox->GetSafeHwnd() != nullptr)
            m_pToolBox->DestroyWindow();
        // Unlike a page, the toolbox doesn't delete itself with its window. Its window is
        // destroyed first, which also frees the pages in it.
        delete m_pToolBox;
        // Lets DropToolBox run again, as it does from MakeToolBox and from TearDown.
        m_pToolBox = nullptr;
    }
    CZaraToolBox* m_pToolBox = nullptr;
};

TEST_F(ToolBoxContainerTest, PagesAreTabsOfTheOutlookBarAndAClickPostsTheCommand)
{
    CZaraToolBoxPage* pFirst = NewPage(4, CZaraToolBoxPage::ModeList);
    CZaraToolBoxPage* pSecond = NewPage(2, CZaraToolBoxPage::ModeGrid);
    EXPECT_EQ(0, m_pToolBox->AddToolsPage(pFirst, L"Common"));
    EXPECT_EQ(1, m_pToolBox->AddToolsPage(pSecond, L"Dialogs"));
    EXPECT_EQ(0, m_pToolBox->GetActivePage());
    EXPECT_EQ(pSecond, m_pToolBox->GetPage(1));
    EXPECT_EQ(nullptr, m_pToolBox->GetPage(2));
    EXPECT_EQ(1, m_pToolBox->GetPageIndex(pSecond));
    EXPECT_EQ(-1, m_pToolBox->GetPageIndex(nullptr));
    long nChildren = 0;
    EXPECT_EQ(S_OK, m_pToolBox->get_accChildCount(&nChildren));
    EXPECT_EQ(2, nChildren);
    // Drops what the setup may have posted, so that only the clicks are counted below.
    PostedCommands();

    m_pToolBox->AdjustLayout();
    pFirst->UpdateWindow();
    const CRect rect = pFirst->GetButton(2)->m_Rect;
    // An empty rectangle would put the clicks at a wrong point, so the test stops here if the
    // layout left the button out.
    ASSERT_FALSE(rect.IsRectEmpty());
    pFirst->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(rect));
    pFirst->SendMessage(WM_LBUTTONUP, 0, Point(rect));
    EXPECT_EQ(2, pFirst->GetSelected());
    // Also a click on the selected button tells again.
    pFirst->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(rect));
    pFirst->SendMessage(WM_LBUTTONUP, 0, Point(rect));
    // Two clicks give two commands, although the second one didn't change the selection.
    const auto cmds = PostedCommands();
    ASSERT_EQ(2u, cmds.size());
    // The command carries the toolbox's id and window, not the tool id of the button. A receiver
    // learns which button was meant from the selection.
    EXPECT_EQ(kToolBoxId, cmds[0].first);
    EXPECT_EQ(m_pToolBox->GetSafeHwnd(), cmds[0].second);

    // Between buttons: nothing selected, nothing posted.
    CRect rectClient;
    pFirst->GetClientRect(rectClient);
    // Two pixels above the bottom there is no row. A left click there keeps the selection, whereas
    // a right click on such a spot clears it.
    pFirst->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, rectClient.bottom - 2));
    EXPECT_EQ(2, pFirst->GetSelected());
    EXPECT_TRUE(PostedCommands().empty());
}

TEST_F(ToolBoxContainerTest, ScrollingMovesWholeRowsAndTheScrollButtonsFollow)
{
    // A row is at least 16 plus one unit high, so with s = 4 twenty rows take 400 or more and
    // can't fit in a toolbox of 300.
    CZaraToolBoxPage* pPage = NewPage(20, CZaraToolBoxPage::ModeList);
    ASSERT_EQ(0, m_pToolBox->AddToolsPage(pPage, L"Common"));
    m_pToolBox->AdjustLayout();
    pPage->AdjustLayout();
    CZaraOutlookWnd* pOutlook = m_pToolBox->GetOutlookWnd();
    ASSERT_NE(nullptr, pOutlook);
    const int nHidden = pPage->GetHiddenRows();
    // More than one hidden row is needed: the test scrolls one step and expects the down button to
    // stay of use, and later counts back to nHidden - 2.
    ASSERT_GT(nHidden, 1);
    EXPECT_TRUE(pOutlook->AreScrollButtonsEnabled());
    EXPECT_FALSE(pOutlook->GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(pOutlook->GetScrollDownButton().IsWindowEnabled());

    // The toolbox passes the step to its active page: TRUE moves one row down. Each row scrolled
    // off the top is one less hidden below.
    m_pToolBox->OnScroll(TRUE);
    EXPECT_EQ(1, pPage->GetScrollRows());
    EXPECT_EQ(nHidden - 1, pPage->GetHiddenRows());
    EXPECT_TRUE(pOutlook->GetScrollUpButton().IsWindowEnabled());
    EXPECT_TRUE(pPage->GetButton(0)->m_Rect.IsRectEmpty());

    // The wheel: less than a row does nothing; a big turn stops at the ends.
    const int h = pPage->GetRowHeight();
    // The wheel turn is counted in row heights, not in notches: (h - 1) / h gives no whole row, so
    // nothing moves and the answer is FALSE.
    EXPECT_FALSE(pPage->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, h - 1), 0));
    EXPECT_EQ(1, pPage->GetScrollRows());
    // A negative turn scrolls down. The cast to WORD keeps the sign in the high half of wParam. A
    // hundred rows are asked for, but the page stops at its last row.
    pPage->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-h * 100)), 0);
    EXPECT_EQ(0, pPage->GetHiddenRows());
    // One row was scrolled before, and the wheel adds the remaining nHidden - 1.
    EXPECT_EQ(1 + nHidden - 1, pPage->GetScrollRows());
    EXPECT_FALSE(pOutlook->GetScrollDownButton().IsWindowEnabled());
    // A positive turn of 2 * h goes two rows back up, from nHidden to nHidden - 2.
    pPage->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(2 * h)), 0);
    EXPECT_EQ(nHidden - 2, pPage->GetScrollRows());

    // A pan past the end hands the rest back as over-pan.
    CSize sizeOver(0, 0);
    // A pan counts whole rows as well: one pixel short of a row moves nothing.
    EXPECT_FALSE(pPage->OnGestureEventPan(CPoint(0, 0), CPoint(0, h - 1), sizeOver));
    EXPECT_TRUE(pPage->OnGestureEventPan(CPoint(0, 0), CPoint(0, h * 50), sizeOver));
    EXPECT_EQ(0, pPage->GetScrollRows());
    // The over-pan is the whole distance of h * 50; the rows that did scroll are not taken off.
    EXPECT_EQ(h * 50, sizeOver.cy);

    // A resize returns the page to its first row.
    m_pToolBox->OnScroll(TRUE);
    pPage->SetWindowPos(nullptr, 0, 0, 150, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(0, pPage->GetScrollRows());
}

TEST_F(ToolBoxContainerTest, RightClickSelectsWithoutACommandAndAsksTheHook)
{
    class HookedToolBox : public CZaraToolBox {
    public:
        // Starts at -2, which is neither a button index nor the -1 passed for "no button", so a
        // hook that was never called shows up.
        int m_nButton = -2;
        CZaraToolBoxPage* m_pPage = nullptr;
        BOOL OnShowToolContextMenu(CPoint, CZaraToolBoxPage* pPage, int nButton) override
        {
            m_pPage = pPage;
            m_nButton = nButton;
            return TRUE;
        }
    };
    HookedToolBox* pToolBox = new HookedToolBox;
    ASSERT_NO_FATAL_FAILURE(MakeToolBox(pToolBox));
    CZaraToolBoxPage* pPage = NewPage(3, CZaraToolBoxPage::ModeList);
    ASSERT_EQ(0, pToolBox->AddToolsPage(pPage, L"Common"));
    pToolBox->AdjustLayout();
    pPage->AdjustLayout();
    PostedCommands();
    CRect rect = pPage->GetButton(1)->m_Rect;
    // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages sent in the other
    // tests.
    pPage->ClientToScreen(rect);
    pPage->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pPage->GetSafeHwnd()), Point(rect));
    EXPECT_EQ(1, pPage->GetSelected());
    EXPECT_EQ(1, pToolBox->m_nButton);
    EXPECT_EQ(pPage, pToolBox->m_pPage);
    // Selecting by right click posts nothing, so opening a menu on a tool doesn't also run its
    // command.
    EXPECT_TRUE(PostedCommands().empty());
    // Between buttons: nothing stays selected.
    CRect rectClient;
    pPage->GetClientRect(rectClient);
    CPoint ptEmpty(5, rectClient.bottom - 2);
    pPage->ClientToScreen(&ptEmpty);
    pPage->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    EXPECT_EQ(-1, pPage->GetSelected());
    // The hook is asked even when no button was hit; -1 tells it so.
    EXPECT_EQ(-1, pToolBox->m_nButton);
}

// ---- tooltips, drawing, accessibility of a page

TEST_F(ToolBoxTest, TooltipsComeWithTheToolboxTypeAndAnswerTheLabel)
{
    CZaraToolBoxPage* pPage = LonePage(2, CZaraToolBoxPage::ModeList, CSize(200, 300));
    // wParam is a mask of control types. 0x01 doesn't include the toolbox, so no tooltip is made;
    // 0x80 does.
    pPage->SendMessage(ZARA_UPDATETOOLTIPS, 0x01, 0);
    EXPECT_EQ(nullptr, pPage->GetToolTip());
    pPage->SendMessage(ZARA_UPDATETOOLTIPS, 0x80, 0);
    ASSERT_NE(nullptr, pPage->GetToolTip());
    ASSERT_NE(nullptr, pPage->GetToolTip()->GetSafeHwnd());
    // One tool for each button.
    EXPECT_EQ(2, pPage->GetToolTip()->GetToolCount());

    // A request is known by the tool id in idFrom and by its sender. The id 7 belongs to no
    // button, and 101 coming from the frame is refused because the frame isn't the page's tooltip.
    struct Case {
        UINT_PTR idFrom;
        bool bFromTip;
        BOOL bAnswered;
        LPCTSTR lpszText;
    };
    const Case cases[] = {{101, true, TRUE, L"Tool 1"}, {100, true, TRUE, L"Tool 0"}, {7, true, FALSE, nullptr},
                          {101, false, FALSE, nullptr}};
    for (const Case& c : cases) {
        // Zeroed for each case, so that lpszText is still null when the page gives no answer.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = c.bFromTip ? pPage->GetToolTip()->GetSafeHwnd() : m_pFrame->GetSafeHwnd();
        info.hdr.idFrom = c.idFrom;
        info.hdr.code = TTN_NEEDTEXTW;
        pPage->SendMessage(WM_NOTIFY, c.idFrom, reinterpret_cast<LPARAM>(&info));
        if (c.bAnswered)
            EXPECT_STREQ(c.lpszText, info.lpszText) << c.idFrom;
        else
            EXPECT_EQ(nullptr, info.lpszText) << c.idFrom;
    }
    pPage->DestroyWindow();
}

TEST_F(ToolBoxTest, PaintingDrawsTheImagesAndTheSelectedButtonsHighlight)
{
    CZaraToolBoxPage* pPage = LonePage(3, CZaraToolBoxPage::ModeGrid, CSize(120, 100));
    pPage->SelectButton(1);
    // The canvas starts green, a colour that neither image nor bar is expected to have, so a spot
    // left unpainted is noticed.
    DibCanvas canvas(120, 100, RGB(0, 255, 0));
    ASSERT_TRUE(canvas.IsValid());
    pPage->DoPaint(&canvas.DC());
    const CRect r0 = pPage->GetButton(0)->m_Rect;
    const CRect r1 = pPage->GetButton(1)->m_Rect;
    const CRect r2 = pPage->GetButton(2)->m_Rect;
    // Images sit in the middle of their cells.
    for (const CRect& r : {r0, r1, r2})
        EXPECT_EQ(kImageColor, canvas.Pixel(r.CenterPoint().x, r.CenterPoint().y));
    // The background is the bar's, filled everywhere.
    const COLORREF clrBack = canvas.Pixel(r0.left + 1, r0.top + 1);
    EXPECT_NE(RGB(0, 255, 0), clrBack);
    EXPECT_EQ(clrBack, canvas.Pixel(r2.left + 1, r2.top + 1));
    // This point is outside the cells. With s = 4 the three buttons share one row, which ends at x
    // = 88 and y = 32.
    EXPECT_EQ(clrBack, canvas.Pixel(110, 95));
    // The selected cell is highlighted inside its frame.
    EXPECT_NE(clrBack, canvas.Pixel(r1.left + 2, r1.top + 2));
    pPage->DestroyWindow();
}

// A look that draws images monochrome has the toolbox draw them grey, as
// the toolbars do.
TEST_F(ToolBoxTest, AMonochromeLookPaintsTheImagesGrey)
{
    CZaraToolBoxPage* pPage = LonePage(1, CZaraToolBoxPage::ModeGrid, CSize(120, 100));
    // Runs when the test ends, also when an ASSERT leaves it early.
    ScopedRestore destroy([pPage] { pPage->DestroyWindow(); });
    const CPoint pt = pPage->GetButton(0)->m_Rect.CenterPoint();
    // The FALSE pass shows that this look draws the plain colour by itself, so the grey of the
    // second pass can only come from the answer.
    for (const BOOL bMonochrome : {FALSE, TRUE}) {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CMonochromeToolBoxLook));
        // Put back at the end of each pass, also through the continue below, so later tests don't
        // inherit this look.
        const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
        ScopedValue<BOOL> monochrome(CMonochromeToolBoxLook::s_bMonochrome, bMonochrome);
        DibCanvas canvas(120, 100, RGB(0, 255, 0));
        ASSERT_TRUE(canvas.IsValid());
        pPage->DoPaint(&canvas.DC());
        const COLORREF clr = canvas.Pixel(pt.x, pt.y);
        if (!bMonochrome) {
            EXPECT_EQ(kImageColor, clr);
            continue;
        }
        EXPECT_NE(kImageColor, clr);
        // Equal red, green and blue make a grey; the source colour of 200, 0, 0 would fail.
        EXPECT_EQ(GetRValue(clr), GetGValue(clr));
        EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    }
}

TEST_F(ToolBoxTest, ImagesLoadFromTheBitmapAndAMissingOneLeavesThemAlone)
{
    CZaraToolBoxPage* pPage = LonePage(2, CZaraToolBoxPage::ModeGrid, CSize(120, 100));
    pPage->GetImages().Clear();
    // The size must be set before loading, because the strip is cut by it: a bitmap 32 wide gives
    // two images of 16.
    pPage->GetImages().SetImageSize(CSize(16, 15));
    pPage->SetImageSize(CSize(16, 15));
    EXPECT_TRUE(pPage->LoadImages(IDR_HARNESS));
    EXPECT_EQ(2, pPage->GetImages().GetCount());  // a strip of two 16 x 15 images
    // No bitmap has this id. The load fails and the images already there stay.
    EXPECT_FALSE(pPage->LoadImages(0x7777));
    EXPECT_EQ(2, pPage->GetImages().GetCount());
    pPage->DestroyWindow();
}

TEST_F(ToolBoxTest, AccessibilityShowsAListOfItems)
{
    CZaraToolBoxPage* pPage = LonePage(2, CZaraToolBoxPage::ModeList, CSize(200, 300));
    pPage->SetWindowText(L"Common");
    // Hidden before the checks: the button still counts as a child and keeps its name, and only
    // its state tells that it can't be seen.
    pPage->GetButton(1)->m_bVisible = FALSE;
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT first = self;
    // Child ids start at 1, as 0 is the page itself, so id 1 is button 0 and id 2 is button 1. Id
    // 3 is one past the end.
    first.lVal = 1;
    VARIANT second = self;
    second.lVal = 2;
    VARIANT none = self;
    none.lVal = 3;
    long nCount = 0;
    EXPECT_EQ(S_OK, pPage->get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    VARIANT role;
    EXPECT_EQ(S_OK, pPage->get_accRole(self, &role));
    EXPECT_EQ(ROLE_SYSTEM_LIST, role.lVal);
    EXPECT_EQ(S_OK, pPage->get_accRole(first, &role));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, role.lVal);
    BSTR bstr = nullptr;
    EXPECT_EQ(S_OK, pPage->get_accName(self, &bstr));
    EXPECT_STREQ(L"Common", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(S_OK, pPage->get_accName(second, &bstr));
    EXPECT_STREQ(L"Tool 1", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(S_OK, pPage->get_accDescription(first, &bstr));
    EXPECT_STREQ(L"Toolbox Item", bstr);
    ::SysFreeString(bstr);
    EXPECT_EQ(S_OK, pPage->get_accDefaultAction(first, &bstr));
    EXPECT_STREQ(L"Double-click", bstr);
    ::SysFreeString(bstr);
    // An unknown child gives S_FALSE, while a missing result pointer gives E_INVALIDARG.
    EXPECT_EQ(S_FALSE, pPage->get_accName(none, &bstr));
    EXPECT_EQ(E_INVALIDARG, pPage->get_accName(self, nullptr));
    // Set to a value other than null, so the check below proves that the call clears it. The items
    // are simple elements without an object of their own.
    IDispatch* pDisp = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(S_FALSE, pPage->get_accChild(first, &pDisp));
    EXPECT_EQ(nullptr, pDisp);

    VARIANT state;
    // The default action selects the button, which the state then reports as focused and selected.
    EXPECT_EQ(S_OK, pPage->accDoDefaultAction(first));
    EXPECT_EQ(0, pPage->GetSelected());
    EXPECT_EQ(S_OK, pPage->get_accState(first, &state));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED,
              state.lVal);
    EXPECT_EQ(S_OK, pPage->get_accState(second, &state));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_INVISIBLE, state.lVal);
    EXPECT_EQ(S_FALSE, pPage->accDoDefaultAction(none));
    // Also a hidden button can be selected this way. Child id 2 becomes index 1.
    EXPECT_EQ(S_OK, pPage->accSelect(SELFLAG_TAKESELECTION, second));
    EXPECT_EQ(1, pPage->GetSelected());

    const CRect rect = pPage->GetButton(0)->m_Rect;
    CPoint pt = rect.CenterPoint();
    // Hit test and location both work in screen coordinates, while the button's rectangle is in
    // the page's.
    pPage->ClientToScreen(&pt);
    VARIANT hit;
    EXPECT_EQ(S_OK, pPage->accHitTest(pt.x, pt.y, &hit));
    EXPECT_EQ(1, hit.lVal);
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(S_OK, pPage->accLocation(&x, &y, &cx, &cy, first));
    CRect rectScreen = rect;
    pPage->ClientToScreen(rectScreen);
    // accLocation returns a width and a height, so the right and bottom edges have to be added up.
    EXPECT_EQ(rectScreen, CRect(x, y, x + cx, y + cy));
    pPage->DestroyWindow();
}

// ---- the toolbox on a tasks pane

class ToolBoxExTest : public ToolBoxTest {
protected:
    void SetUp() override
    {
        ToolBoxTest::SetUp();
        m_pPane = new CZaraToolBoxEx;
        ASSERT_TRUE(m_pPane->Create(L"Toolbox", m_pFrame, CRect(0, 0, 200, 500), FALSE, kToolBoxId,
                                    WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        // As with the other toolbox, the owner is where the commands arrive.
        m_pPane->SetOwner(m_pFrame);
        m_pPane->SetWindowPos(nullptr, 0, 0, 200, 500, SWP_NOZORDER);
        // Without animation, a group's state and height can be read right after a change.
        m_pPane->m_bAnimationEnabled = FALSE;
        // The labels are chosen so that "box" and "button" match in the first page only, "slid" in
        // the second only, and "zzz" in neither.
        const std::vector<CString> labels1 = {L"Button", L"Check Box", L"Edit Control"};
        const std::vector<CString> labels2 = {L"Slider", L"Progress Bar"};
        m_pFirst = NewPage(3, CZaraToolBoxPage::ModeList, labels1);
        m_pSecond = NewPage(2, CZaraToolBoxPage::ModeList, labels2);
        ASSERT_EQ(0, m_pPane->AddToolsPage(m_pFirst, L"Common"));
        ASSERT_EQ(1, m_pPane->AddToolsPage(m_pSecond, L"Others"));
        m_pPane->AdjustLayout();
    }
    void TearDown() override
    {
        // The window goes first and the object after it, as the pane doesn't free itself. The
        // pages are freed with their windows.
        if (m_pPane->GetSafeHwnd() != nullptr)
            m_pPane->DestroyWindow();
        delete m_pPane;
        ToolBoxTest::TearDown();
    }
    CZaraToolBoxEx* m_pPane = nullptr;
    CZaraToolBoxPage* m_pFirst = nullptr;
    CZaraToolBoxPage* m_pSecond = nullptr;
};

TEST_F(ToolBoxExTest, GroupsTakeThePagesHeightsAndTheFilterHidesAndExpands)
{
    // Each page is the window of a task in its group, and the pane gives that task the height the
    // page asks for.
    EXPECT_EQ(m_pFirst->GetRequiredHeight(), m_pPane->GetTask(0, 0)->m_nWindowHeight);
    EXPECT_EQ(2, m_pPane->GetPageCount(TRUE));
    EXPECT_EQ(m_pSecond, m_pPane->GetPage(1));
    EXPECT_EQ(1, m_pPane->GetPageIndex(m_pSecond));
    // Collapsed by hand, so that the expanding by the filter can be seen.
    m_pPane->GetGroup(0)->m_bIsCollapsed = TRUE;

    // The pane trims the text and turns it to upper case before it stores it and hands it to the
    // pages.
    m_pPane->SetFilter(L"  box ");
    EXPECT_STREQ(L"BOX", m_pPane->GetFilter());
    EXPECT_TRUE(m_pFirst->GetButton(1)->m_bVisible);
    EXPECT_FALSE(m_pFirst->GetButton(0)->m_bVisible);
    EXPECT_FALSE(m_pPane->GetGroup(0)->m_bIsCollapsed);
    EXPECT_TRUE(m_pPane->GetGroup(0)->m_bVisible);
    EXPECT_FALSE(m_pPane->GetGroup(1)->m_bVisible);
    EXPECT_EQ(1, m_pPane->GetPageCount(TRUE));
    EXPECT_EQ(2, m_pPane->GetPageCount(FALSE));
    // With TRUE, pages are numbered among the visible ones only, so index 1 is already past the
    // end although the pane holds two.
    EXPECT_EQ(m_pFirst, m_pPane->GetPage(0, TRUE));
    EXPECT_EQ(nullptr, m_pPane->GetPage(1, TRUE));
    // Only the visible button counts in the group's height.
    EXPECT_EQ(m_pFirst->GetRowHeight() + 2 * S(), m_pPane->GetTask(0, 0)->m_nWindowHeight);

    m_pPane->GetGroup(0)->m_bIsCollapsed = TRUE;
    m_pPane->SetFilter(nullptr);
    EXPECT_TRUE(m_pPane->GetGroup(0)->m_bIsCollapsed);  // not expanded by clearing
    EXPECT_TRUE(m_pPane->GetGroup(1)->m_bVisible);
    EXPECT_TRUE(m_pFirst->GetButton(0)->m_bVisible);
}

TEST_F(ToolBoxExTest, ASelectionInOnePageClearsTheOthers)
{
    m_pSecond->SelectButton(1);
    m_pSecond->HighlightButton(0);
    // Drops what the selection in the second page may have posted.
    PostedCommands();
    EXPECT_TRUE(m_pFirst->SetSelected(2));
    // The other page loses both its selection and its hot mark, so the pane as a whole has one
    // selected button.
    EXPECT_EQ(-1, m_pSecond->GetSelected());
    EXPECT_FALSE(m_pSecond->GetButton(0)->m_bIsHighlighted);
    EXPECT_EQ(2, m_pFirst->GetSelected());
    const auto cmds = PostedCommands();
    // Exactly one command: clearing the other page posts none.
    ASSERT_EQ(1u, cmds.size());
    EXPECT_EQ(kToolBoxId, cmds[0].first);
    EXPECT_EQ(m_pPane->GetSafeHwnd(), cmds[0].second);
}

TEST_F(ToolBoxExTest, TheSearchBoxFiltersAndEscapeClearsIt)
{
    ASSERT_TRUE(m_pPane->EnableSearchBox(L"No matching tools."));
    CZaraEdit& search = m_pPane->GetSearchBox();
    EXPECT_EQ(1, search.GetDlgCtrlID());
    // EN_CHANGE is sent and not posted, so the filter is already in place when SetWindowText
    // returns.
    search.SetWindowText(L"slid");  // EN_CHANGE to the pane
    EXPECT_STREQ(L"SLID", m_pPane->GetFilter());
    EXPECT_FALSE(m_pPane->GetGroup(0)->m_bVisible);
    search.SetFocus();
    // The message is built by hand and given to PreTranslateMessage directly, as no message loop
    // runs in the test. TRUE means the key was used up there.
    MSG msg = {search.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    EXPECT_TRUE(m_pPane->PreTranslateMessage(&msg));
    EXPECT_EQ(0, search.GetWindowTextLength());
    EXPECT_TRUE(m_pPane->GetFilter().IsEmpty());
    EXPECT_TRUE(m_pPane->GetGroup(0)->m_bVisible);
    // Escape also takes the focus out of the search box and back to the pane.
    EXPECT_EQ(m_pPane->GetSafeHwnd(), ::GetFocus());
    long nChildren = 0;
    ASSERT_EQ(S_OK, m_pPane->get_accChildCount(&nChildren));
    // Besides its groups the pane reports one more child, the search box.
    EXPECT_EQ(1, nChildren - m_pPane->GetAccGroupCount());
}

TEST_F(ToolBoxExTest, WithoutAMatchTheTextIsDrawnAThirdOfTheWayDown)
{
    ASSERT_TRUE(m_pPane->EnableSearchBox(L"No matching tools."));
    const CRect rect(0, 0, 200, 300);
    // Pixels of the no-match text, row by row.
    auto TextRows = [&](bool bMatch) {
        m_pPane->SetFilter(bMatch ? L"button" : L"zzz");
        DibCanvas canvas(200, 300);
        m_pPane->OnFillBackground(&canvas.DC(), rect);
        // The corner pixel stands for the background; the text starts far below it.
        const COLORREF clrBack = canvas.Pixel(1, 1);
        std::vector<int> rows;
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < 200; x++)
                if (canvas.Pixel(x, y) != clrBack) {
                    // A row is noted once, at its first differing pixel, so the list is in rising
                    // order and front() is the top of the text.
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    // With a match there is nothing but the plain background.
    EXPECT_TRUE(TextRows(true).empty());
    const std::vector<int> rows = TextRows(false);
    ASSERT_FALSE(rows.empty());
    // A third of 300 is 100. The ink of the letters may start a little below the top of the text
    // line, so one text height of room is allowed.
    EXPECT_GE(rows.front(), 100);
    EXPECT_LT(rows.front(), 100 + g_globalData.m_nTextHeight);
}

}  // namespace
