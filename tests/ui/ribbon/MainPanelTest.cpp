// The application button and its menu: opening the main panel with its
// recent files, the numbered file items, the command search and what the
// button tells accessibility clients.

#include "CZaraGlobalData.h"
#include "CZaraRecentFileButton.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonMainPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonRecentFilesList.h"
#include "CZaraRibbonSearchBox.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "LookTestSupport.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"

#include <afxadv.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A ribbon with a Home category (Paste, Copy) and an application menu
// (New, Open and the recent files), and an application with recent files.
class RibbonMainPanelTest : public ::testing::Test {
protected:
    // The fixture builds the whole menu by hand and creates no popup yet. Each test opens it by
    // calling the button's handlers directly, mostly with a press at (10, 10).
    RibbonMainPanelTest() : m_app(L"RibbonMainPanelTests")
    {
        // The list holds at most four names and three are added, so no name is pushed out.
        m_app.m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 4);
        // CRecentFileList::Add puts each name at the front, so the files go in backwards: one.nsf
        // is added last and becomes item 1.
        for (LPCWSTR psz : {L"C:\\data\\three.nsf", L"C:\\data\\two.nsf", L"C:\\data\\one.nsf"})
            m_app.m_pRecentFileList->Add(psz);

        CZaraRibbonBar& bar = m_frame.m_wndBar;
        CZaraRibbonCategory* pHome = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
        CZaraRibbonPanel* pClipboard = pHome->AddPanel(new CZaraRibbonPanel(L"Clipboard"));
        // Paste carries ID_RT_SAVE, which nothing in the application menu uses, so the search test
        // can tell by the ID alone that its result came from the Home category.
        pClipboard->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Paste"));
        pClipboard->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Copy"));

        // The fixture keeps ownership of this category: the bar is only given the pointer, and the
        // destructor takes it back before deleting it.
        m_pMainCategory = new CZaraRibbonCategory(&bar, L"Application");
        m_pPanel = static_cast<CZaraRibbonMainPanel*>(m_pMainCategory->AddPanel(new CZaraRibbonMainPanel));
        m_pPanel->Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
        m_pPanel->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"New"));
        m_pPanel->AddRecentFilesList(L"Recent Documents");
        m_pPanel->AddToBottom(new CZaraRibbonButton(ID_RT_PLAIN, L"Exit"));
        m_pPanel->EnableCommandSearch(TRUE, L"Search", 120);
        bar.SetMainCategory(m_pMainCategory);
        bar.SetMainButton(&m_button);
        // No layout pass places the button, so its rectangle is set here. The presses at (10, 10)
        // fall inside it, and the overlay test relies on its top being 2.
        m_button.SetRect(CRect(2, 2, 40, 40));
    }
    // The order matters: the popup closes first, then the bar lets go of the button and the
    // category, and only then are the objects freed. The button is declared after the frame and so
    // is destroyed before it; without SetMainButton(nullptr) the bar would hold a pointer to a
    // dead button.
    ~RibbonMainPanelTest() override
    {
        if (CZaraPopupMenu* pPopup = m_button.GetPopupMenu())
            RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
        m_button.SetDroppedDown(nullptr);
        m_frame.m_wndBar.SetMainButton(nullptr);
        m_frame.m_wndBar.SetMainCategory(nullptr);
        delete m_pMainCategory;
        delete m_app.m_pRecentFileList;
        // CWinApp's destructor deletes the list it still points to, so the pointer must be null by
        // then or the list would be freed twice.
        m_app.m_pRecentFileList = nullptr;
    }
    // The panel shown in the open popup.
    CZaraRibbonMainPanel* OpenPanel()
    {
        // Both casts give null on a mismatch, so the result is null when no popup is open, when it
        // is of another class or when it shows another kind of panel. Callers assert on it before
        // using it.
        auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_button.GetPopupMenu());
        return pPopup != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonMainPanel, pPopup->GetRibbonBar().GetPanel())
                                 : nullptr;
    }

    CWinApp m_app;
    RibbonHostFrame m_frame;
    CZaraRibbonMainButton m_button;
    CZaraRibbonCategory* m_pMainCategory = nullptr;
    CZaraRibbonMainPanel* m_pPanel = nullptr;
};

}  // namespace

TEST(RibbonRecentFiles, ItemTextsNumberTheFirstTenAndThenShowTheNameAlone)
{
    // The index is zero-based and the directory is dropped. Indexes 0 to 8 give the mnemonics 1 to
    // 9, index 9 reads "10" with the 0 as its mnemonic, and from index 10 on there is no number:
    // 25 gives plain "report.nsf".
    const struct {
        int nIndex;
        LPCWSTR pszExpected;
    } cases[] = {{0, L"&1 report.nsf"}, {8, L"&9 report.nsf"}, {9, L"1&0 report.nsf"}, {10, L"report.nsf"},
                 {25, L"report.nsf"}};
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.pszExpected),
                  CZaraRibbonRecentFilesList::FormatItemText(c.nIndex, L"C:\\work\\mail\\report.nsf"))
            << c.nIndex;
}

TEST_F(RibbonMainPanelTest, ClickOnTheMainButtonOpensTheMenuWithTheRecentFiles)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    ASSERT_TRUE(m_button.IsDroppedDown());
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);
    EXPECT_EQ(&m_button, pPanel->GetMainButton());
    // Only Open and New count as commands; the recent files list, Exit and the search box are
    // elements of the panel but not part of this number.
    EXPECT_EQ(2, pPanel->GetCommandsCount());

    auto* pList = DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, pPanel->GetRightElement());
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(4, pList->GetCount());  // the caption and three files
    // Newest first: the constructor added one.nsf last, so it gets number 1.
    const LPCWSTR names[] = {L"&1 one.nsf", L"&2 two.nsf", L"&3 three.nsf"};
    for (int i = 0; i < 3; ++i) {
        // The caption is button 0, so file i sits at i + 1, while its command ID counts from
        // ID_FILE_MRU_FILE1 without that shift.
        auto* pFile = DYNAMIC_DOWNCAST(CZaraRecentFileButton, pList->GetButton(i + 1));
        ASSERT_NE(nullptr, pFile) << i;
        EXPECT_EQ(CString(names[i]), pFile->GetText());
        EXPECT_EQ((UINT)ID_FILE_MRU_FILE1 + i, pFile->GetID());
        EXPECT_FALSE(pFile->GetRect().IsRectEmpty());
    }

    // Commands on the left, the files beside them, the bottom row below.
    const CRect rectCommands = pPanel->GetCommandsRect();
    CZaraBaseRibbonElement* pOpen = pPanel->GetElement(0);
    // The tolerance lets the command's right edge pass the list's left edge by one pixel at most:
    // with the list starting at 150, a right edge of 151 passes and 152 fails.
    EXPECT_LT(pOpen->GetRect().right, pList->GetRect().left + 2);
    EXPECT_EQ(pList->GetRect().right, rectCommands.right);
    CZaraRibbonSearchBox* pSearch = pPanel->GetSearchBox();
    ASSERT_NE(nullptr, pSearch);
    EXPECT_GE(pSearch->GetRect().top, pList->GetRect().bottom);

    // Painted: the commands area in the window colour inside a bar-shadow
    // frame, the files on the button face.
    look_test::DistinctColors colors;
    // With the theme handles closed, the look paints from the colours in g_globalData, which the
    // pixel checks compare with. Only EXPECT checks follow until the handles are opened again, so
    // a failing one cannot leave the test early and skip that.
    CZaraVisualManager::GetInstance()->CloseThemeHandles();
    // The canvas starts in a sentinel colour, so a spot that nothing painted does not pass for a
    // painted one. The 10 extra pixels keep the right and bottom edges inside it.
    DibCanvas canvas(rectCommands.right + 10, pPanel->GetRect().bottom + 10, look_test::kSentinel);
    pPanel->OnDraw(&canvas.DC());
    // A strip one pixel high, just under the Open command and as wide as it, where the ground of
    // the commands area should show.
    const CRect rectInner(pOpen->GetRect().left, pOpen->GetRect().bottom + 1, pOpen->GetRect().right,
                          pOpen->GetRect().bottom + 2);
    // The strip is sampled only while it lies more than two pixels above the end of the files
    // list; further down it could hit the frame or the bottom row.
    if (rectInner.bottom < pList->GetRect().bottom - 2)
        EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(rectInner.left + 2, rectInner.top));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(rectCommands.left, rectCommands.CenterPoint().y));
    // Three pixels in from the list's bottom right corner, which keeps the sample off the frame.
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(pList->GetRect().right - 3, pList->GetRect().bottom - 3));
    CZaraVisualManager::GetInstance()->OpenThemeHandles();
}

TEST_F(RibbonMainPanelTest, ATextOnlyBottomButtonHasRoomForItsWholeText)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);

    // A text-only bottom button gets room for its whole text.
    CZaraBaseRibbonElement* pExitButton = nullptr;
    // Elements are found by their text because Exit shares ID_RT_PLAIN with New, so the ID would
    // not tell them apart.
    for (int i = 0; i < pPanel->GetCount(); ++i)
        if (pPanel->GetElement(i)->GetText() == L"Exit")
            pExitButton = pPanel->GetElement(i);
    ASSERT_NE(nullptr, pExitButton);
    // The text is measured in the regular ribbon font on the popup bar's own device context. The
    // old font goes back in before the context is released, as GDI requires of a selected object.
    CClientDC dc(&pPopup->GetRibbonBar());
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontRegular);
    const CSize sizeText = dc.GetTextExtent(L"Exit");
    dc.SelectObject(pOld);
    // Strictly greater: a button exactly as wide as its text would leave no margin around it.
    EXPECT_GT(pExitButton->GetRect().Width(), sizeText.cx) << pExitButton->GetRect().Width();
}

TEST_F(RibbonMainPanelTest, ThePopupPaintsItsCategorysBackgroundAroundTheCommands)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    CRect rectClient;
    bar.GetClientRect(rectClient);
    ASSERT_FALSE(rectClient.IsRectEmpty());
    const CRect rectCommands = OpenPanel()->GetCommandsRect();
    // This keeps both sampled rows below the commands: if they end at 200, the client area ends at
    // 205 or later, so the samples at 202 and at 203 or later both fall in the bottom band. It
    // also stops the test before the theme handles are closed.
    ASSERT_LT(rectCommands.bottom + 4, rectClient.bottom);

    // The band of the bottom row, outside the commands, on the bar face.
    CZaraVisualManager::GetInstance()->CloseThemeHandles();
    const COLORREF clrSentinel = RGB(1, 2, 3);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), clrSentinel);
    // The bar is painted straight into the canvas rather than through WM_PAINT, so the result does
    // not depend on what is visible on the screen.
    bar.DoPaint(&canvas.DC());
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectClient.left + 1, rectClient.bottom - 2));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectCommands.CenterPoint().x, rectCommands.bottom + 2));
    CZaraVisualManager::GetInstance()->OpenThemeHandles();
}

TEST_F(RibbonMainPanelTest, SearchListsTheCommandsWhoseTextMatchesFromTwoCharacters)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);
    // Remembered before the first search, to show later that ending the search removes the results
    // it added.
    const int nElements = pPanel->GetCount();

    CZaraRibbonSearchBox* pSearch = pPanel->GetSearchBox();
    ASSERT_NE(nullptr, pSearch);
    // The text is set directly and OnSearch called by hand, in place of typing into the edit
    // control. "pas" matches Paste on the Home category and nothing in the application menu, so
    // exactly one result is due, and the case of the letters does not matter.
    pSearch->m_strEdit = L"pas";
    pSearch->OnSearch();
    ASSERT_TRUE(pPanel->IsShowingSearchResults());
    ASSERT_EQ(1, pPanel->GetSearchResultCount());
    // Results are appended after the panel's own elements, so the only one is the last element.
    CZaraBaseRibbonElement* pResult = pPanel->GetElement(pPanel->GetCount() - 1);
    EXPECT_EQ(CString(L"Paste"), pResult->GetText());
    EXPECT_TRUE(pResult->IsSearchResultMode());
    EXPECT_EQ((UINT)ID_RT_SAVE, pResult->GetID());
    // The result is highlighted and focused at once, without an arrow key being pressed first.
    EXPECT_EQ(pResult, pPanel->GetHighlightedElement());
    EXPECT_TRUE(pResult->IsFocused());
    // The commands step aside for the results.
    EXPECT_TRUE(pPanel->GetElement(0)->GetRect().IsRectEmpty());
    EXPECT_FALSE(pResult->GetRect().IsRectEmpty());

    // One character is below the minimum of two, so this ends the search although "p" would match
    // Paste and Copy: the results go away and the commands get their rectangles back.
    pSearch->m_strEdit = L"p";
    pSearch->OnSearch();
    EXPECT_FALSE(pPanel->IsShowingSearchResults());
    EXPECT_EQ(0, pPanel->GetSearchResultCount());
    EXPECT_EQ(nElements, pPanel->GetCount());
    EXPECT_FALSE(pPanel->GetElement(0)->GetRect().IsRectEmpty());
}

// Up and Down move among the search results only: past the last one the
// keyboard stays there rather than reaching the items below the results.
TEST_F(RibbonMainPanelTest, UpAndDownStayAmongTheSearchResults)
{
    // A second command starting with "Pas" makes the search give two results, the fewest with
    // which moving and stopping at the ends can both be seen.
    m_frame.m_wndBar.GetCategory(0)->GetPanel(0)->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Paste Link"));
    m_button.OnLButtonDown(CPoint(10, 10));
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);
    CZaraRibbonSearchBox* pSearch = pPanel->GetSearchBox();
    ASSERT_NE(nullptr, pSearch);
    pSearch->m_strEdit = L"pas";
    pSearch->OnSearch();
    ASSERT_EQ(2, pPanel->GetSearchResultCount());
    // With two results appended at the end, the first is the last but one element, and it starts
    // out highlighted.
    CZaraBaseRibbonElement* pFirst = pPanel->GetElement(pPanel->GetCount() - 2);
    CZaraBaseRibbonElement* pLast = pPanel->GetElement(pPanel->GetCount() - 1);
    ASSERT_TRUE(pFirst->IsSearchResultMode() && pLast->IsSearchResultMode());
    ASSERT_EQ(pFirst, pPanel->GetHighlightedElement());

    // Each key acts on the highlight the previous one left. The repeated Down must stay on the
    // last result and the repeated Up on the first, with no wrapping round; the final Down shows
    // that stopping at the top did not block further moves.
    const struct {
        UINT nKey;
        CZaraBaseRibbonElement* pExpected;
    } keys[] = {{VK_DOWN, pLast}, {VK_DOWN, pLast}, {VK_UP, pFirst}, {VK_UP, pFirst}, {VK_DOWN, pLast}};
    int nStep = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(nStep++);
        pPanel->ProcessSearchKey(k.nKey);
        EXPECT_EQ(k.pExpected, pPanel->GetHighlightedElement());
        // The expectation above does not end the test when it fails, so the highlight may be null
        // here. The message names the item the keyboard strayed to.
        if (CZaraBaseRibbonElement* pHot = pPanel->GetHighlightedElement())
            EXPECT_TRUE(pHot->IsSearchResultMode()) << CStringA(pHot->GetText()).GetString();
    }
}

// The popup's pending sub-menu and auto-repeat pointers, as its own input
// handling sets them.
struct MenuBarPeek : CZaraRibbonPanelMenuBar {
    // Naming the member through the derived class gives access to it even when it is protected.
    // The resulting member pointer belongs to the base class, so it applies to any menu bar
    // without a cast. Returning a reference lets the test both plant a value and read it back.
    static CZaraBaseRibbonElement*& PendingOpen(CZaraRibbonPanelMenuBar& bar)
    {
        return bar.*(&MenuBarPeek::m_pPendingOpen);
    }
    static CZaraBaseRibbonElement*& PendingClose(CZaraRibbonPanelMenuBar& bar)
    {
        return bar.*(&MenuBarPeek::m_pPendingClose);
    }
    static CZaraBaseRibbonElement*& AutoRepeat(CZaraRibbonPanelMenuBar& bar)
    {
        return bar.*(&MenuBarPeek::m_pAutoRepeat);
    }
};

// Typing replaces the results: nothing the popup still has pending (a
// sub-menu to open or close, an auto-repeat) may name an old result.
TEST_F(RibbonMainPanelTest, TypingLeavesNothingPendingOnTheOldResults)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);
    CZaraRibbonPanelMenuBar* pMenuBar = pPanel->GetParentMenuBar();
    ASSERT_NE(nullptr, pMenuBar);
    CZaraRibbonSearchBox* pSearch = pPanel->GetSearchBox();
    ASSERT_NE(nullptr, pSearch);
    using Pointer = CZaraBaseRibbonElement*& (*)(CZaraRibbonPanelMenuBar&);
    // One accessor per pointer, so that a failure names the pointer that was left behind.
    const struct {
        const char* name;
        Pointer pointer;
    } cases[] = {{"sub-menu to open", &MenuBarPeek::PendingOpen},
                 {"sub-menu to close", &MenuBarPeek::PendingClose},
                 {"auto-repeat", &MenuBarPeek::AutoRepeat}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pSearch->m_strEdit = L"pas";
        pSearch->OnSearch();
        ASSERT_EQ(1, pPanel->GetSearchResultCount());
        // The current result is planted as if the popup's input handling had just noted it.
        c.pointer(*pMenuBar) = pPanel->GetElement(pPanel->GetCount() - 1);
        // "past" still matches Paste, so the count stays at one, yet the old result is replaced. A
        // check of the count alone would not notice a pointer left on it.
        pSearch->m_strEdit = L"past";
        pSearch->OnSearch();
        ASSERT_EQ(1, pPanel->GetSearchResultCount());
        EXPECT_EQ(nullptr, c.pointer(*pMenuBar));
        // If the expectation failed, the pointer would still name the old result, so it is cleared
        // before the next round or the closing of the popup can use it.
        c.pointer(*pMenuBar) = nullptr;
    }
}

// In backstage mode a command with sub-items keeps an extra margin of 6;
// one without keeps none and is narrowed instead; outside backstage mode
// nothing changes.
TEST(RibbonMainPanelLayout, BackstageCommandsWithSubItemsGetTheExtraMargin)
{
    CZaraRibbonMainPanel panel;
    auto* pWithItems = new CZaraRibbonButton(ID_RT_OPEN, L"Print");
    pWithItems->AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Preview"));
    auto* pPlain = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    // This button has a sub-item but is not put in backstage mode, while Save is in backstage mode
    // without a sub-item. Together they show that the margin needs both conditions.
    auto* pOrdinary = new CZaraRibbonButton(ID_RT_OPEN, L"Open");
    pOrdinary->AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Recent"));
    panel.Add(pWithItems);
    panel.Add(pPlain);
    panel.Add(pOrdinary);
    pWithItems->SetBackstageViewMode(TRUE);
    pPlain->SetBackstageViewMode(TRUE);
    DibCanvas canvas(400, 300);
    // The margins are worked out while the panel is laid out, so they are read only after this
    // call.
    panel.Reposition(&canvas.DC(), CRect(0, 0, 400, 300));
    EXPECT_EQ(6, pWithItems->GetBackstageExtraMargin());
    EXPECT_EQ(0, pPlain->GetBackstageExtraMargin());
    EXPECT_EQ(0, pOrdinary->GetBackstageExtraMargin());
}

TEST(RibbonMainPanelLayout, ASeparatorJoinsTheCommandsBeforeTheRightAndBottomElements)
{
    CZaraRibbonMainPanel panel;
    panel.Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    panel.AddRecentFilesList(L"Recent Documents");
    panel.AddToBottom(new CZaraRibbonButton(ID_RT_PLAIN, L"Exit"));
    panel.EnableCommandSearch(TRUE, L"Search", 120);
    // The separator and Save are added last, after the list, the bottom button and the search box,
    // yet both must land directly behind Open.
    panel.AddSeparator();
    panel.Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));

    // Each element in order: its text, or "-" for a separator.
    std::vector<CString> order;
    for (int i = 0; i < panel.GetCount(); ++i) {
        CZaraBaseRibbonElement* pElem = panel.GetElement(i);
        order.push_back(pElem->IsSeparator() ? CString(L"-") : pElem->GetText());
    }
    // The last entry is the search box, whose text is empty.
    const std::vector<CString> expected = {L"Open", L"-", L"Save", L"Recent Documents", L"Exit", L""};
    EXPECT_EQ(expected, order);
    // Open, the separator and Save: a separator counts as a command here.
    EXPECT_EQ(3, panel.GetCommandsCount());
    EXPECT_TRUE(panel.GetElement(1)->IsSeparator());
}

TEST_F(RibbonMainPanelTest, DisabledButtonOrEmptyCategoryOpensNothing)
{
    m_button.m_bIsDisabled = TRUE;
    EXPECT_FALSE(m_button.ShowMainMenu());
    EXPECT_FALSE(m_button.OnAccDefaultAction());
    m_button.m_bIsDisabled = FALSE;

    // The category is a local object, so the bar must be given the fixture's category again before
    // the test ends, or it would keep a pointer to a destroyed one.
    CZaraRibbonCategory empty(&m_frame.m_wndBar, L"Empty");
    m_frame.m_wndBar.SetMainCategory(&empty);
    EXPECT_FALSE(m_button.ShowMainMenu());
    EXPECT_FALSE(m_button.IsDroppedDown());
    m_frame.m_wndBar.SetMainCategory(m_pMainCategory);
    // The same button opens its menu once it is enabled and its category has content, so the
    // refusals left nothing behind. The fixture's destructor closes this popup.
    EXPECT_TRUE(m_button.OnAccDefaultAction());
}

// A refused opening leaves the frame to hear of the next one.
TEST_F(RibbonMainPanelTest, EveryOpeningAfterARefusedOneIsAnnounced)
{
    // The test bar refuses to supply the panel while this is set, so the opening fails only after
    // the frame has been told, which is why one notice is counted below.
    m_frame.m_wndBar.m_bRefuseMainPanel = TRUE;
    EXPECT_FALSE(m_button.ShowMainMenu());
    EXPECT_FALSE(m_button.IsDroppedDown());
    EXPECT_EQ(1u, m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());

    m_frame.m_wndBar.m_bRefuseMainPanel = FALSE;
    EXPECT_TRUE(m_button.ShowMainMenu());
    EXPECT_NE(nullptr, OpenPanel());
    const std::vector<HostMessage> notices = m_frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU);
    // An assertion rather than an expectation, since the next line reads the second entry.
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ((LPARAM)&m_button, notices[1].lParam);
}

TEST_F(RibbonMainPanelTest, ABackstagePanelOpensTheBackstageViewOverTheFrameUntilEscape)
{
    // The 2010 category's first panel is a backstage panel; the flag picks it.
    CZaraRibbonCategory backstage(&m_frame.m_wndBar, L"File");
    static_cast<CZaraRibbonBackstageViewPanel*>(backstage.AddPanel(new CZaraRibbonBackstageViewPanel))
        ->AddCommand(ID_RT_OPEN, L"Open");
    m_frame.m_wndBar.SetMainCategory2010(&backstage);
    m_frame.m_wndBar.SetMainMenu2010(TRUE);
    // Two sibling windows, one visible and one not. The view must hide the first and show it again
    // on closing, while the second must stay hidden, which would fail if closing simply showed
    // every child.
    CWnd shown;
    CWnd hidden;
    LPCTSTR lpszClass = AfxRegisterWndClass(0);
    shown.CreateEx(0, lpszClass, L"", WS_CHILD | WS_VISIBLE, CRect(0, 150, 50, 200), &m_frame, 1);
    hidden.CreateEx(0, lpszClass, L"", WS_CHILD, CRect(60, 150, 100, 200), &m_frame, 2);
    // Shown without being activated, so the test does not take the focus from another window.
    m_frame.ShowWindow(SW_SHOWNA);

    // Searches the frame's direct children. FromHandlePermanent gives null for a window without a
    // permanent CWnd and creates no temporary wrapper, and the cast then passes that null on, so
    // such a child is skipped.
    auto findView = [&]() -> CZaraRibbonBackstageView* {
        for (CWnd* pChild = m_frame.GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow())
            if (auto* pView = DYNAMIC_DOWNCAST(CZaraRibbonBackstageView, CWnd::FromHandlePermanent(pChild->m_hWnd)))
                return pView;
        return nullptr;
    };
    // The second round shows that closing leaves the button, the bar and the hidden windows in a
    // state from which the view opens again.
    for (int nRound = 0; nRound < 2; ++nRound) {
        SCOPED_TRACE(nRound);
        m_button.OnLButtonDown(CPoint(10, 10));
        CZaraRibbonBackstageView* pView = findView();
        ASSERT_NE(nullptr, pView);
        // The view is a child of the frame and not a popup, so the button counts as dropped down
        // although it has no popup menu.
        EXPECT_EQ(nullptr, m_button.GetPopupMenu());
        EXPECT_TRUE(m_button.IsDroppedDown());
        EXPECT_TRUE(m_frame.m_wndBar.IsBackstageActive());
        EXPECT_TRUE(pView->IsBackstageMode());
        auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, pView->GetPanel());
        ASSERT_NE(nullptr, pPanel);
        EXPECT_TRUE(pPanel->IsBackstageView());
        // Over the frame's client area from the top of the bar; the others hidden.
        CRect rectView, rectClient;
        // The window rectangle comes in screen coordinates and must be converted before it can be
        // compared with the client rectangle.
        pView->GetWindowRect(rectView);
        m_frame.ScreenToClient(rectView);
        m_frame.GetClientRect(rectClient);
        EXPECT_EQ(rectClient, rectView);
        // The style bit is tested rather than IsWindowVisible, which would also depend on the
        // parents being visible.
        EXPECT_FALSE(shown.GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(m_frame.m_wndBar.GetStyle() & WS_VISIBLE);
        // The main button opens nothing more while the view owns the ribbon.
        EXPECT_FALSE(m_button.ShowMainMenu());

        // Escape closes it: what it hid comes back, nothing else.
        MSG msg = {pView->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        // The key goes straight to PreTranslateMessage, as no message loop runs here. A true
        // result means the view has consumed it.
        EXPECT_TRUE(pView->PreTranslateMessage(&msg));
        // The view is looked up afresh, because pView must not be used once the view has closed.
        EXPECT_EQ(nullptr, findView());
        EXPECT_TRUE(shown.GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(hidden.GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(m_button.IsDroppedDown());
        EXPECT_FALSE(m_frame.m_wndBar.IsBackstageActive());
    }

    // Without the flag the application menu opens as before.
    m_frame.m_wndBar.SetMainMenu2010(FALSE);
    EXPECT_TRUE(m_button.ShowMainMenu());
    EXPECT_NE(nullptr, OpenPanel());
    // The 2010 category is a local object, so the bar has to drop it before the test returns.
    m_frame.m_wndBar.SetMainCategory2010(nullptr);
    shown.DestroyWindow();
    hidden.DestroyWindow();
}

TEST_F(RibbonMainPanelTest, ANewButtonFaceRemakesTheImagesShadowBeforeItIsDrawn)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The look and the face colour are shared by the whole process, so both are saved here and put
    // back at the end for the tests that follow.
    const BOOL bShadowSaved = pLook->m_bShadowHighlightedImage;
    const COLORREF clrFaceSaved = g_globalData.m_clrBtnFace;
    pLook->m_bShadowHighlightedImage = FALSE;
    CZaraToolBarImages& image = m_button.GetImage();
    image.SetImageSize(CSize(32, 32));
    HICON hIcon = MakeSolidIcon(32, RGB(200, 40, 40));
    image.AddIcon(hIcon, TRUE);
    ::DestroyIcon(hIcon);
    DibCanvas canvas(40, 40);
    // Draws at the image's own size: 2 to 34 is 32 pixels each way.
    auto draw = [&] { m_button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kLargeImage, CRect(2, 2, 34, 34)); };

    // Drawn once on this face without shadows in the look: none made.
    draw();
    ASSERT_EQ(nullptr, image.GetImageWellShadow());
    // The look asks for shadows now, but the face is the same: nothing is remade.
    pLook->m_bShadowHighlightedImage = TRUE;
    // The look's setting alone triggers nothing; what the button compares is the face colour.
    draw();
    EXPECT_EQ(nullptr, image.GetImageWellShadow());
    // Another face: the states are made anew before drawing.
    g_globalData.m_clrBtnFace = RGB(10, 20, 30);
    draw();
    EXPECT_NE(nullptr, image.GetImageWellShadow());
    g_globalData.m_clrBtnFace = clrFaceSaved;
    pLook->m_bShadowHighlightedImage = bShadowSaved;
}

TEST_F(RibbonMainPanelTest, AccessibleNameRoleAndState)
{
    CZaraAccessibilityData data;
    ASSERT_TRUE(m_button.FillAccessibleData(&m_frame.m_wndBar, data));
    // The button has no text yet, so a fixed name stands in for it. Once a text is set, that
    // becomes the name.
    EXPECT_EQ(CString(L"Application menu"), data.m_strName);
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWNGRID, data.m_nRole);
    // An exact comparison, so no other state bit may be set while the button is idle.
    EXPECT_EQ((DWORD)(STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSABLE), data.m_dwState);
    m_button.SetText(L"File");
    m_button.m_bIsHighlighted = TRUE;
    ASSERT_TRUE(m_button.FillAccessibleData(&m_frame.m_wndBar, data));
    EXPECT_EQ(CString(L"File"), data.m_strName);
    // Highlighting is reported to accessibility clients as focus. Only this bit is tested here,
    // whatever others are set.
    EXPECT_TRUE(data.m_dwState & STATE_SYSTEM_FOCUSED);
}

TEST_F(RibbonMainPanelTest, PinnedFileButtonTogglesOnItsPinPart)
{
    CZaraRecentFileButton file((UINT)-2, L"&1 one.nsf", L"C:\\data\\one.nsf", TRUE, FALSE);
    file.SetParentRibbonBar(&m_frame.m_wndBar);
    file.SetRect(CRect(0, 0, 200, 24));
    DibCanvas canvas(200, 24);
    // Drawing lays out the item's parts, so the pin's rectangle is asked for only afterwards.
    file.OnDraw(&canvas.DC());
    const CRect rectPin = file.GetPinRect();
    ASSERT_FALSE(rectPin.IsRectEmpty());
    EXPECT_EQ(CString(L"C:\\data\\one.nsf"), file.GetToolTipText());

    // The flags are set by hand because no press or mouse move comes before the release.
    file.m_bIsPressed = file.m_bIsHighlighted = TRUE;
    file.OnLButtonUp(rectPin.CenterPoint());
    EXPECT_TRUE(file.IsPinned());
    // A second release on the pin must undo the first, so the pin toggles rather than only
    // setting.
    file.OnLButtonUp(rectPin.CenterPoint());
    EXPECT_FALSE(file.IsPinned());
    EXPECT_FALSE(file.CanBeAddedToQuickAccessToolBar());
}

// The look's fill tells the pin its shade: dark on the plain menu and on a
// light highlight under dark text, light on a highlight under light text.
TEST_F(RibbonMainPanelTest, ThePinTakesTheShadeTheFillAsksFor)
{
    look_test::DistinctColors colors;  // a dark highlight under light text
    // clrPin must turn up inside the pin's rectangle and clrNot must not. Note the sense of the
    // last column: m_bLightPinGlyph is TRUE where the pin comes out black and FALSE where it comes
    // out white.
    const struct {
        const char* pszName;
        BOOL bHighlighted;
        COLORREF clrHilite;
        COLORREF clrTextHilite;
        COLORREF clrPin;
        COLORREF clrNot;
        BOOL bLightPinGlyph;
    } cases[] = {{"plain", FALSE, RGB(30, 90, 200), RGB(250, 250, 200), RGB(0, 0, 0), RGB(255, 255, 255), TRUE},
                 {"highlighted", TRUE, RGB(30, 90, 200), RGB(250, 250, 200), RGB(255, 255, 255), RGB(0, 0, 0), FALSE},
                 {"a light highlight under dark text", TRUE, RGB(230, 236, 250), RGB(20, 20, 60), RGB(0, 0, 0),
                  RGB(255, 255, 255), TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        g_globalData.m_clrHilite = c.clrHilite;
        g_globalData.m_clrTextHilite = c.clrTextHilite;
        // The brush is remade along with the colour so that the two agree whichever the fill uses.
        // The old one is deleted first, since a CBrush must be empty before a new brush is created
        // in it.
        g_globalData.m_brHilite.DeleteObject();
        g_globalData.m_brHilite.CreateSolidBrush(c.clrHilite);
        CZaraRecentFileButton file((UINT)-2, L"&1 one.nsf", L"C:\\data\\one.nsf", TRUE, FALSE);
        file.SetParentRibbonBar(&m_frame.m_wndBar);
        file.SetRect(CRect(0, 0, 200, 24));
        // Mid-grey is near neither black nor white, so ground that nothing paints over adds to
        // neither count.
        DibCanvas canvas(200, 24, RGB(128, 128, 128));
        {
            DibCanvas first(200, 24);
            file.OnDraw(&first.DC());  // lays out the file's and the pin's parts
        }
        // The file's own part under the mouse lights the whole item.
        file.m_bIsHighlighted = c.bHighlighted;
        // The point lies in the file's own part, left of the pin. The earlier drawing must have
        // laid out the parts, or the move could not tell them apart.
        file.OnMouseMove(CPoint(20, 12));
        EXPECT_EQ(c.bHighlighted, file.IsCommandAreaHighlighted());
        file.OnDraw(&canvas.DC());
        const CRect rectPin = file.GetPinRect();
        ASSERT_FALSE(rectPin.IsRectEmpty());
        // The pin's shape is not checked: one pixel or more of the wanted shade and none of the
        // opposite one decide it.
        int nPin = 0;
        int nNot = 0;
        for (int y = rectPin.top; y < rectPin.bottom; ++y) {
            for (int x = rectPin.left; x < rectPin.right; ++x) {
                nPin += DibCanvas::Near(canvas.Pixel(x, y), c.clrPin) ? 1 : 0;
                nNot += DibCanvas::Near(canvas.Pixel(x, y), c.clrNot) ? 1 : 0;
            }
        }
        EXPECT_GT(nPin, 0);
        EXPECT_EQ(0, nNot);
        EXPECT_EQ(c.bLightPinGlyph, file.m_bLightPinGlyph);
    }
}

namespace {

// A main panel whose commands area the test sets.
class CommandsAreaPanel : public CZaraRibbonMainPanel {
public:
    // Sets the area directly, so the overlay test can choose its bottom edge without filling and
    // laying out a panel.
    void SetCommandsArea(const CRect& rect) { m_rectCommands = rect; }
};

// Whether the two canvases hold the same pixels.
bool SamePixels(const DibCanvas& a, const DibCanvas& b)
{
    // Only the first canvas's size is walked, so the second must be at least as large. The caller
    // passes two of 60 by 60.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

}  // namespace

// The application button shows over its open menu wherever its top is not
// below the commands area's bottom, at its place in the popup.
TEST_F(RibbonMainPanelTest, TheMainButtonShowsOverTheMenuUnlessItLiesBelowTheCommands)
{
    CommandsAreaPanel panel;
    panel.SetMainButton(&m_button);
    // The bar stands in for the popup: the button keeps its place.
    CWnd* pPopup = &m_frame.m_wndBar;
    const COLORREF clrGround = RGB(128, 128, 128);
    // The button's top is 2 and it shows when top <= bottom: a commands area ending at 1 hides it,
    // one ending at 2 is the exact limit and shows it, and 30 shows it as well.
    const struct {
        const char* pszName;
        int nCommandsBottom;
        bool bShown;
    } cases[] = {{"the commands end above the button", 1, false},
                 {"the commands end at the button's top", 2, true},
                 {"the commands end below the button's top", 30, true}};
    ASSERT_EQ(2, m_button.GetRect().top);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        panel.SetCommandsArea(CRect(0, 0, 100, c.nCommandsBottom));
        DibCanvas drawn(60, 60, clrGround);
        panel.DrawMainButton(&drawn.DC(), pPopup);
        // The expected picture is either bare ground or the look's application button with the
        // button drawn on top, in that order, since the second call draws over the first.
        DibCanvas expected(60, 60, clrGround);
        if (c.bShown) {
            CZaraVisualManager::GetInstance()->OnDrawRibbonApplicationButton(&expected.DC(), &m_button);
            m_button.OnDraw(&expected.DC());
            // Makes sure the button paints something at all; otherwise two blank canvases would
            // compare equal and prove nothing.
            ASSERT_NE(0, expected.CountNot(clrGround, 0));
        }
        EXPECT_TRUE(SamePixels(expected, drawn));
        // Drawing must leave the button's rectangle as it was, because the ribbon bar goes on
        // using it.
        EXPECT_EQ(CRect(2, 2, 40, 40), m_button.GetRect());
    }
}

// The popup is sized to the panel, and the bar in it shows the panel whole:
// no border or gripper of the bar takes room from the content.
TEST_F(RibbonMainPanelTest, ThePanelFillsTheBarOfItsPopupExactly)
{
    m_button.OnLButtonDown(CPoint(10, 10));
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_button.GetPopupMenu());
    ASSERT_NE(nullptr, pPopup);
    CZaraRibbonMainPanel* pPanel = OpenPanel();
    ASSERT_NE(nullptr, pPanel);
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    CRect rectClient;
    bar.GetClientRect(rectClient);
    CRect rectWindow;
    bar.GetWindowRect(rectWindow);
    // Equal sizes mean the bar has no non-client area, so no border takes anything from the panel.
    EXPECT_EQ(rectWindow.Size(), rectClient.Size());
    EXPECT_EQ(pPanel->GetRect(), rectClient);
    for (int i = 0; i < pPanel->GetCount(); ++i) {
        const CRect rect = pPanel->GetElement(i)->GetRect();
        // Elements without a place are skipped: the intersection of an empty rectangle is all
        // zeros and would differ from one lying elsewhere, such as (5, 5, 5, 5).
        if (rect.IsRectEmpty())
            continue;
        CRect rectInside;
        // The intersection equals the element's own rectangle only when the element lies wholly
        // inside the client area, so a cut on any side shows up.
        rectInside.IntersectRect(rect, rectClient);
        EXPECT_EQ(rect, rectInside) << (LPCWSTR)pPanel->GetElement(i)->GetText();
    }
}

// The recent files list is 300 pixels wide, scaled by the DPI factor as the
// other ribbon sizes are: with the DPI-scaling switch off the factor is 1.
TEST(RibbonRecentFiles, TheListsWidthFollowsTheDpiFactorOnlyWhileScalingIsOn)
{
    // The width is 300 times the factor, cut to a whole number: 1.5 gives 450 and 1.25 gives 375.
    // The factor 1.333 gives 399.9 and so 399, which is the case that tells cutting from rounding.
    // With scaling off, the factor is ignored and 300 stays.
    const struct {
        const char* pszName;
        double dblScale;
        BOOL bScaling;
        int cx;
    } cases[] = {
        {"96 DPI", 1.0, TRUE, 300},
        {"144 DPI", 1.5, TRUE, 450},
        {"120 DPI, truncated", 1.25, TRUE, 375},
        {"a factor that truncates", 1.333, TRUE, 399},
        {"144 DPI with scaling off", 1.5, FALSE, 300},
        {"120 DPI with scaling off", 1.25, FALSE, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Both globals get their old values back at the end of each round, so no case affects the
        // next one or a later test.
        ScopedValue<double> scale(g_globalData.m_dblScale, c.dblScale);
        ScopedValue<BOOL> scaling(g_globalData.m_bScaling, c.bScaling);
        CZaraRibbonRecentFilesList list(L"Recent Documents");
        // A null window gives the device context of the whole screen, which is enough for
        // measuring.
        CClientDC dc(nullptr);
        EXPECT_EQ(c.cx, list.GetRegularSize(&dc).cx);
    }
}
