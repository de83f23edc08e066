// The colour button (its defaults, colour bar, popup with document colours
// and extra commands, tool tips) and the undo button (its rows highlighted
// down to the mouse and the counting label).

#include "CZaraGlobalUtils.h"
#include "CZaraColorDialog.h"
#include "CZaraRibbonColorButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonUndoButton.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "LookTestSupport.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonMessages.h"
#include "ZaraToolbarMessages.h"

#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A frame that answers the document colours request with up to two colours.
class DocumentColoursFrame : public RibbonHostFrame {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARATOOLBAR__GETDOCUMENTCOLORS && lParam != 0) {
            auto* pList = reinterpret_cast<CList<COLORREF, COLORREF>*>(lParam);
            const COLORREF colours[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
            for (int i = 0; i < m_nColours && i < 2; ++i)
                pList->AddTail(colours[i]);
            m_nRequests++;
        }
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }

public:
    int m_nRequests = 0;
    int m_nColours = 2;  // how many of the two colours the frame answers
};

CZaraRibbonPanel* PopupPanel(CZaraPopupMenu* pPopup)
{
    auto* pMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pPopup);
    return pMenu != nullptr ? pMenu->GetRibbonBar().GetPanel() : nullptr;
}

}  // namespace

TEST(RibbonColorButton, ANewButtonShowsTheDefaultPaletteAutomaticInBlack)
{
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    EXPECT_EQ(20, button.GetColorCount());
    EXPECT_EQ((COLORREF)-1, button.GetColor());
    EXPECT_EQ(RGB(0, 0, 0), button.GetAutomaticColor());
    EXPECT_EQ(DpiScaleSize(CSize(22, 22)), button.GetColorBoxSize());
    EXPECT_TRUE(button.HasMenu());
    EXPECT_TRUE(button.IsDefaultCommand());
    EXPECT_EQ(0, button.GetSubItemCount());
    EXPECT_EQ(RGB(0, 0, 0), button.GetColorByIndex(0));
    EXPECT_EQ(RGB(255, 255, 255), button.GetColorByIndex(19));
    EXPECT_EQ((COLORREF)-1, button.GetColorByIndex(20));
    EXPECT_EQ((COLORREF)-1, button.GetColorByIndex(-1));
}

TEST(RibbonColorButton, TheBarUnderTheImageShowsTheColourOrTheAutomaticOne)
{
    look_test::DistinctColors colors;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"", -1);
    button.SetRect(CRect(0, 0, 23, 22));
    DibCanvas canvas(23, 22, look_test::kSentinel);
    button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(3, 3, 19, 19));
    // Automatic: the automatic colour (black), 5 pixels up from the bottom.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(10, 17));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(10, 15));
    EXPECT_EQ(look_test::kSentinel, canvas.Pixel(10, 14));

    button.m_Color = RGB(200, 30, 40);
    button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(3, 3, 19, 19));
    EXPECT_EQ(RGB(200, 30, 40), canvas.Pixel(10, 17));
    button.m_bIsDisabled = TRUE;
    button.DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(3, 3, 19, 19));
    EXPECT_EQ(g_globalData.m_clrBarShadow, canvas.Pixel(10, 17));
}

TEST(RibbonColorButton, PopupShowsDocumentColoursAndBothCommandsButTheButtonKeepsItsOwn)
{
    DocumentColoursFrame frame;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    button.EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
    button.EnableOtherButton(L"More Colors...");
    button.SetDocumentColors(L"Document Colors");
    button.OnShowPopupMenu();

    EXPECT_EQ(1, frame.m_nRequests);
    EXPECT_EQ(2, button.GetDocumentColorCount());
    EXPECT_EQ(RGB(4, 5, 6), button.GetColorByIndex(21));
    // The automatic button first, on top; the other-colours one after it.
    ASSERT_EQ(2, button.GetSubItemCount());
    auto* pAuto = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, button.GetSubItem(0));
    auto* pOther = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, button.GetSubItem(1));
    ASSERT_TRUE(pAuto != nullptr && pOther != nullptr);
    EXPECT_EQ(CZaraRibbonColorMenuButton::kAutomatic, pAuto->m_nKind);
    EXPECT_TRUE(pAuto->IsChecked());
    EXPECT_EQ(CZaraRibbonColorMenuButton::kOther, pOther->m_nKind);
    // The popup holds 22 boxes; the button keeps its 20.
    CZaraPopupMenu* pPopup = button.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    int nBoxes = 0;
    CZaraRibbonPanel* pPanel = PopupPanel(pPopup);
    ASSERT_NE(nullptr, pPanel);
    for (int i = 0; i < pPanel->GetCount(); ++i) {
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(i));
        if (pIcon != nullptr && pIcon->GetIndex() >= 0)
            ++nBoxes;
    }
    EXPECT_EQ(22, nBoxes);
    EXPECT_EQ(20, button.GetItemCount());
    RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
    button.SetDroppedDown(nullptr);
}

// With colours of its own, the button keeps its groups between openings;
// the document colours of one opening are gone from the next one that has
// none.
TEST(RibbonColorButton, FixedColoursShowNoDocumentColoursOfAnEarlierOpening)
{
    DocumentColoursFrame frame;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    button.m_bFixedColors = TRUE;
    button.AddGroup(L"Theme", button.GetColorCount());
    button.SetDocumentColors(L"Document Colors");

    struct Seen {
        int nBoxes = 0;
        int nDocumentCaptions = 0;
    };
    auto Open = [&]() {
        Seen seen;
        button.OnShowPopupMenu();
        CZaraPopupMenu* pPopup = button.GetPopupMenu();
        CZaraRibbonPanel* pPanel = pPopup != nullptr ? PopupPanel(pPopup) : nullptr;
        if (pPanel == nullptr) {
            ADD_FAILURE() << "no popup";
            return seen;
        }
        for (int i = 0; i < pPanel->GetCount(); ++i) {
            CZaraBaseRibbonElement* pElem = pPanel->GetElement(i);
            auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pElem);
            if (pIcon != nullptr && pIcon->GetIndex() >= 0)
                ++seen.nBoxes;
            else if (pIcon == nullptr && pElem->GetText().Find(L"Document Colors") >= 0)
                ++seen.nDocumentCaptions;
        }
        RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
        button.SetDroppedDown(nullptr);
        return seen;
    };
    const struct {
        int nColours, nBoxes, nDocumentCaptions;
    } openings[] = {{2, 22, 1}, {0, 20, 0}, {2, 22, 1}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.nColours);
        frame.m_nColours = o.nColours;
        const Seen seen = Open();
        EXPECT_EQ(o.nBoxes, seen.nBoxes);
        EXPECT_EQ(o.nDocumentCaptions, seen.nDocumentCaptions);
        EXPECT_EQ(20, button.GetItemCount());
    }
}

TEST(RibbonColorButton, OtherColoursAskThePickerAndAutomaticClearsTheColour)
{
    RibbonHostFrame frame;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), button.GetColor());

    // The other-colours command asks the picker and sends the command.
    const ScopedValue<decltype(CZaraRibbonColorButton::s_pfnPickColor)> pickColor(
        CZaraRibbonColorButton::s_pfnPickColor, [](CWnd*, COLORREF, COLORREF& clr) -> BOOL {
            clr = RGB(90, 80, 70);
            return TRUE;
        });
    CZaraRibbonColorMenuButton other(&button, CZaraRibbonColorMenuButton::kOther, L"More");
    EXPECT_TRUE(button.OnClickSubItem(&other));
    EXPECT_EQ(RGB(90, 80, 70), button.GetColor());
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, LOWORD(frame.Of(WM_COMMAND)[0].wParam));
    CZaraRibbonColorButton::s_pfnPickColor = [](CWnd*, COLORREF, COLORREF&) -> BOOL { return FALSE; };
    EXPECT_TRUE(button.OnClickSubItem(&other));
    EXPECT_EQ(RGB(90, 80, 70), button.GetColor());

    CZaraRibbonColorMenuButton automatic(&button, CZaraRibbonColorMenuButton::kAutomatic, L"Automatic");
    EXPECT_FALSE(button.OnClickSubItem(&automatic));
    EXPECT_EQ((COLORREF)-1, button.GetColor());
}

TEST(RibbonColorButton, TheCommandsOfItsPopupAreRunByTheButtonWhenClickedThere)
{
    // Clicked in the open popup (copies of the button's own items), the
    // other-colours item asks the picker and the automatic one clears the
    // colour; both close the popup.
    const struct {
        const char* pszName;
        int nKind;
        COLORREF clrAfter;
    } cases[] = {{"other colours", CZaraRibbonColorMenuButton::kOther, RGB(90, 80, 70)},
                 {"automatic", CZaraRibbonColorMenuButton::kAutomatic, (COLORREF)-1}};
    using PickColorFn = BOOL (*)(CWnd*, COLORREF, COLORREF&);
    ScopedValue<PickColorFn> picker(CZaraRibbonColorButton::s_pfnPickColor, [](CWnd*, COLORREF, COLORREF& clr) -> BOOL {
            clr = RGB(90, 80, 70);
            return TRUE;
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        RibbonHostFrame frame;
        CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
        button.SetParentRibbonBar(&frame.m_wndBar);
        button.SetRect(CRect(10, 10, 50, 32));
        button.EnableAutomaticButton(L"Automatic", RGB(0, 0, 0));
        button.EnableOtherButton(L"More Colors...");
        button.SetColor(RGB(10, 20, 30));
        button.OnShowPopupMenu();
        auto* pMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, button.GetPopupMenu());
        ASSERT_NE(nullptr, pMenu);
        const HWND hwndPopup = pMenu->GetSafeHwnd();
        CZaraRibbonPanel* pPanel = PopupPanel(pMenu);
        ASSERT_NE(nullptr, pPanel);
        CZaraRibbonColorMenuButton* pItem = nullptr;
        for (int i = 0; i < pPanel->GetCount() && pItem == nullptr; ++i) {
            auto* p = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, pPanel->GetElement(i));
            if (p != nullptr && p->m_nKind == c.nKind)
                pItem = p;
        }
        ASSERT_NE(nullptr, pItem);
        pMenu->GetRibbonBar().OnClickElement(pItem);
        EXPECT_EQ(c.clrAfter, button.GetColor());
        RibbonHostFrame::Pump();
        EXPECT_FALSE(::IsWindow(hwndPopup));
        const std::vector<HostMessage> commands = frame.Of(WM_COMMAND);
        ASSERT_EQ(1u, commands.size());
        EXPECT_EQ((WPARAM)ID_RT_SAVE, LOWORD(commands[0].wParam));
        if (::IsWindow(hwndPopup))
            RibbonHostFrame::CloseAll({hwndPopup});
        button.SetDroppedDown(nullptr);
    }
}

namespace {

// What the colour dialog showed when the test's timer found it.
struct SeenColorDialog {
    BOOL bFound = FALSE;
    COLORREF clrStart = CLR_INVALID;
    HWND hwndOwner = nullptr;
};
SeenColorDialog g_seenDialog;

// Notes the library's colour dialog, picks a new colour and closes it with OK.
BOOL CALLBACK AnswerIfColorDialog(HWND hwnd, LPARAM)
{
    auto* pDlg = DYNAMIC_DOWNCAST(CZaraColorDialog, CWnd::FromHandlePermanent(hwnd));
    if (pDlg == nullptr)
        return TRUE;
    g_seenDialog.bFound = TRUE;
    g_seenDialog.clrStart = pDlg->GetCurrentColor();
    g_seenDialog.hwndOwner = ::GetWindow(hwnd, GW_OWNER);
    pDlg->SetNewColor(RGB(200, 100, 50));
    pDlg->EndDialog(IDOK);
    return FALSE;
}

// Looks for the dialog among the thread's windows until it is there.
void CALLBACK AnswerColorDialog(HWND, UINT, UINT_PTR idTimer, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &AnswerIfColorDialog, 0);
    if (g_seenDialog.bFound)
        ::KillTimer(nullptr, idTimer);
}

}  // namespace

TEST(RibbonColorButton, OtherColoursOpenTheLibraryColourDialogOverTheBar)
{
    RibbonHostFrame frame;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetColor(RGB(10, 20, 30));
    g_seenDialog = SeenColorDialog();
    const UINT_PTR idTimer = ::SetTimer(nullptr, 0, 20, &AnswerColorDialog);
    CZaraRibbonColorMenuButton other(&button, CZaraRibbonColorMenuButton::kOther, L"More");
    EXPECT_TRUE(button.OnClickSubItem(&other));
    ::KillTimer(nullptr, idTimer);
    ASSERT_TRUE(g_seenDialog.bFound);
    EXPECT_EQ(RGB(10, 20, 30), g_seenDialog.clrStart);
    EXPECT_EQ(frame.GetSafeHwnd(), g_seenDialog.hwndOwner);  // owned by the bar's top-level window
    EXPECT_EQ(RGB(200, 100, 50), button.GetColor());
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, LOWORD(frame.Of(WM_COMMAND)[0].wParam));
}

TEST(RibbonColorButton, ToolTipsNameTheColourOrGiveItsHex)
{
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.m_bFixedColors = TRUE;
    button.m_Colors.RemoveAll();
    button.m_Colors.Add(RGB(0x12, 0xAB, 0x0F));
    button.SetItemCount(1);
    button.CreateIcons();
    CZaraRibbonPaletteIcon* pIcon = button.GetItemIcon(0);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(CString(L"Hex={12,AB,0F}"), button.GetItemToolTip(pIcon));
}

TEST(RibbonColorButton, TheAutomaticBoxIsFilledWithTheAutomaticColour)
{
    look_test::DistinctColors colors;
    CZaraVisualManager::GetInstance()->CloseThemeHandles();
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    DibCanvas canvas(22, 22, look_test::kSentinel);
    button.OnDrawPaletteIcon(&canvas.DC(), CRect(0, 0, 22, 22), 3, nullptr, (COLORREF)-1);
    // Without an icon it is the automatic box: black inside a button-shadow outline.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(11, 11));
    CZaraVisualManager::GetInstance()->OpenThemeHandles();
}

TEST(RibbonUndoButton, LabelCountsTheActionsDownToTheMouse)
{
    RibbonHostFrame frame;
    CZaraRibbonUndoButton button(ID_RT_SAVE, L"Undo");
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    for (LPCWSTR psz : {L"Typing", L"Paste", L"Delete row", L"Bold"})
        button.AddUndoAction(psz);
    EXPECT_EQ(CString(L"Cancel"), button.GetLabelText(0));
    EXPECT_EQ(CString(L"Undo 1 Action"), button.GetLabelText(1));
    EXPECT_EQ(CString(L"Undo 3 Actions"), button.GetLabelText(3));

    button.OnShowPopupMenu();
    CZaraPopupMenu* pPopup = button.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(-1, button.GetActionNumber());
    CZaraRibbonPanel* pPanel = PopupPanel(pPopup);
    ASSERT_NE(nullptr, pPanel);
    CZaraBaseRibbonElement* pLabel = pPanel->FindByID(0);
    ASSERT_NE(nullptr, pLabel);

    button.NotifyHighlightListItem(2);
    EXPECT_EQ(3, button.GetActionNumber());
    EXPECT_EQ(CString(L"Undo 3 Actions"), pLabel->GetText());
    button.NotifyHighlightListItem(0);
    EXPECT_EQ(CString(L"Undo 1 Action"), pLabel->GetText());
    button.NotifyHighlightListItem(-1);
    EXPECT_EQ(CString(L"Cancel"), pLabel->GetText());
    // The row fits the widest of the actions and the labels as written.
    CClientDC dc(&frame.m_wndBar);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)frame.m_wndBar.SendMessage(WM_GETFONT)));
    EXPECT_EQ(dc.GetTextExtent(L"Undo %d Actions").cx + 10, button.GetItemImageSize().cx);
    dc.SelectObject(pOld);

    RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
    button.SetDroppedDown(nullptr);
    button.OnClick(CPoint(12, 12));
    EXPECT_EQ(-1, button.GetActionNumber());
}

TEST(RibbonUndoButton, RowsDownToTheMouseAreDrawnHighlighted)
{
    look_test::DistinctColors colors;
    CZaraVisualManager::GetInstance()->CloseThemeHandles();
    CZaraRibbonUndoButton button(ID_RT_SAVE, L"Undo");
    for (LPCWSTR psz : {L"Typing", L"Paste", L"Delete row"})
        button.AddUndoAction(psz);
    button.CreateIcons();
    button.m_nActionNumber = 2;
    std::vector<bool> highlighted;
    for (int i = 0; i < 3; ++i) {
        CZaraRibbonPaletteIcon* pIcon = button.GetItemIcon(i);
        ASSERT_NE(nullptr, pIcon);
        DibCanvas canvas(80, 20, look_test::kSentinel);
        pIcon->SetRect(CRect(0, 0, 80, 20));
        button.OnDrawPaletteIcon(&canvas.DC(), CRect(0, 0, 80, 20), i, pIcon, (COLORREF)-1);
        // A highlighted row has the raised frame of a hot button.
        highlighted.push_back(look_test::IsFrame(canvas, CRect(0, 0, 80, 20), g_globalData.m_clrBarHilite,
                                                 g_globalData.m_clrBarShadow));
        EXPECT_FALSE(pIcon->IsHighlighted());
    }
    EXPECT_EQ((std::vector<bool>{true, true, false}), highlighted);
    CZaraVisualManager::GetInstance()->OpenThemeHandles();
}

namespace {

// A frame whose handler of the notice before a ribbon menu opens runs what
// the test gives it.
class MenuNoticeFrame : public RibbonHostFrame {
public:
    std::function<void()> onNotice;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU && onNotice)
            onNotice();
        return RibbonHostFrame::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// The notice comes before the popup is built: what its handler changes
// shows at this opening, and the notice comes once.
TEST(RibbonColorButton, TheNoticeHandlersChangesShowInTheSameOpening)
{
    MenuNoticeFrame frame;
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    frame.onNotice = [&button] { button.EnableAutomaticButton(L"Automatic", RGB(0, 0, 0)); };
    button.OnShowPopupMenu();
    CZaraPopupMenu* pPopup = button.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
    ASSERT_EQ(1, button.GetSubItemCount());
    auto* pAuto = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, button.GetSubItem(0));
    ASSERT_NE(nullptr, pAuto);
    EXPECT_EQ(CZaraRibbonColorMenuButton::kAutomatic, pAuto->m_nKind);
    RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
    button.SetDroppedDown(nullptr);
}

// Actions given by the notice's handler at the first opening are measured:
// the rows get the text's height.
TEST(RibbonUndoButton, ActionsGivenAtTheFirstOpeningAreMeasured)
{
    MenuNoticeFrame frame;
    CZaraRibbonUndoButton button(ID_RT_SAVE, L"Undo");
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    frame.onNotice = [&button] {
        for (LPCWSTR psz : {L"Typing", L"Paste"})
            button.AddUndoAction(psz);
    };
    button.OnShowPopupMenu();
    CZaraPopupMenu* pPopup = button.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(1u, frame.Of(ZARA_ON_BEFORE_SHOW_RIBBON_ITEM_MENU).size());
    CClientDC dc(&frame.m_wndBar);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)frame.m_wndBar.SendMessage(WM_GETFONT)));
    EXPECT_EQ(dc.GetTextExtent(L"Typing").cy, button.GetItemImageSize().cy);
    dc.SelectObject(pOld);
    RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
    button.SetDroppedDown(nullptr);
}

namespace {

// The edges and rectangle of a colour box the button asks the look for.
struct PaletteBox {
    CRect rect;
    BOOL bTopEdge;
    BOOL bBottomEdge;
};

// Records the colour boxes instead of drawing them.
class PaletteBoxLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(PaletteBoxLook)
public:
    void OnDrawRibbonColorPaletteBox(CDC*, CZaraRibbonColorButton*, CZaraRibbonPaletteIcon*, COLORREF, CRect rect,
                                     BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL, BOOL, BOOL) override
    {
        s_boxes.push_back({rect, bDrawTopEdge, bDrawBottomEdge});
    }
    static std::vector<PaletteBox> s_boxes;
};
IMPLEMENT_DYNCREATE(PaletteBoxLook, CZaraVisualManager)
std::vector<PaletteBox> PaletteBoxLook::s_boxes;

}  // namespace

// Shades of a range join their neighbours: only a box in the first row shown
// keeps its top edge and only one in the last row shown its bottom edge,
// wherever the row lies in the range (the popup may show it scrolled).
TEST(RibbonColorButton, ShadeBoxesKeepTheirEdgesOnlyInTheFirstAndLastRowsShown)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(PaletteBoxLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonColorButton button(ID_RT_SAVE, L"Colour", -1);
    // Items 5 to 14: two rows of shades under a row of five plain colours.
    button.m_arShadeRanges.Add(MAKELONG(5, 14));
    const CRect rectCell(0, 0, 22, 22);
    const int nDocument = (int)button.m_Colors.GetSize() + 1;  // a document colour
    const struct {
        int nItem;  // -1: the automatic box
        BOOL bFirstRow, bLastRow;
        BOOL bTopEdge, bBottomEdge;
        CRect rect;
    } cases[] = {
        // The range's second row at the top of a scrolled popup.
        {12, TRUE, TRUE, TRUE, TRUE, CRect(2, 1, 20, 21)},
        // The range's first row under the plain colours, more shades below.
        {7, FALSE, FALSE, FALSE, FALSE, CRect(2, 0, 20, 22)},
        // A plain colour beside the ranges ends a pixel higher.
        {2, TRUE, FALSE, TRUE, TRUE, CRect(2, 0, 20, 21)},
        // So do a document colour and the automatic box, outside every range.
        {nDocument, FALSE, FALSE, TRUE, TRUE, CRect(2, 0, 20, 21)},
        {-1, FALSE, FALSE, TRUE, TRUE, CRect(2, 2, 20, 19)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nItem);
        CZaraRibbonPaletteIcon icon(&button, c.nItem);
        icon.m_bIsFirstRow = c.bFirstRow;
        icon.m_bIsLastRow = c.bLastRow;
        PaletteBoxLook::s_boxes.clear();
        DibCanvas canvas(22, 22);
        button.OnDrawPaletteIcon(&canvas.DC(), rectCell, c.nItem, c.nItem >= 0 ? &icon : nullptr, (COLORREF)-1);
        ASSERT_EQ(1u, PaletteBoxLook::s_boxes.size());
        EXPECT_EQ(c.bTopEdge, PaletteBoxLook::s_boxes[0].bTopEdge);
        EXPECT_EQ(c.bBottomEdge, PaletteBoxLook::s_boxes[0].bBottomEdge);
        EXPECT_EQ(c.rect, PaletteBoxLook::s_boxes[0].rect);
    }
}

// The undo list has no menu image column: its label starts at the left and
// the list asks for no room for menu images beside it.
TEST(RibbonUndoButton, TheListLeavesNoRoomForMenuImages)
{
    RibbonHostFrame frame;
    CZaraRibbonUndoButton button(ID_RT_SAVE, L"Undo");
    button.SetParentRibbonBar(&frame.m_wndBar);
    button.SetRect(CRect(10, 10, 50, 32));
    for (LPCWSTR psz : {L"Typing", L"Paste"})
        button.AddUndoAction(psz);
    button.OnShowPopupMenu();
    CZaraPopupMenu* pPopup = button.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    const ScopedRestore close([&button, pPopup] {
        RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
        button.SetDroppedDown(nullptr);
    });
    CZaraRibbonPanel* pPanel = PopupPanel(pPopup);
    ASSERT_NE(nullptr, pPanel);
    CZaraBaseRibbonElement* pLabel = pPanel->FindByID(0);
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(0, pLabel->m_nTextOffset);

    // A label wider than the rows makes the list just as wide.
    pLabel->SetText(L"Undo every one of the actions listed above, and then some more");
    CClientDC dc(&frame.m_wndBar);
    CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)frame.m_wndBar.SendMessage(WM_GETFONT)));
    pLabel->OnCalcTextSize(&dc);
    const int cxLabel = pLabel->GetSize(&dc).cx;
    dc.SelectObject(pOld);
    ASSERT_GT(cxLabel, button.GetIconSize().cx + ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(cxLabel, pPanel->GetPaletteMenuSize().cx);
}
