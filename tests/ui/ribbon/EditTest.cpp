// The ribbon edit as a value holder: its construction, the text it shares
// with the edits of its command id, its width and size, and its copies.

#include "CZaraClearButton.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonSpinButtonCtrl.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "LookTestSupport.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "ZaraLookToolbarsTable.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <memory>
#include <vector>

namespace {

// Checks the ribbon edit first as a plain value object and then as the owner of a live rich-edit
// window on a ribbon bar. AddEdit places an edit in a new category, SetRect followed by
// OnAfterChangeRect creates or hides its control, and the tests then send messages to that control
// or hand it keys through PreTranslateMessage. Text and change reasons flow from the control to
// the element and on to the other edits with the same command id. Commands reach the host frame,
// so a test pumps the message queue before it reads Commands(). Tests that swap process-wide state
// such as the scale, the look or the key hook put it back before they end.
class RibbonEditTest : public ::testing::Test {
protected:
    CZaraRibbonBar& Bar() { return m_frame.m_wndBar; }
    // An edit placed in a panel of a new category of the bar.
    CZaraRibbonEdit* AddEdit(UINT nID, LPCTSTR lpszLabel)
    {
        // A new category and panel for each call means that two edits with one command id sit in
        // different categories. The sharing tests therefore cover the whole bar and not just one
        // panel.
        CZaraRibbonCategory* pCategory = Bar().AddCategory(new CZaraRibbonCategory(&Bar(), L"Home"));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
        auto* pEdit = new CZaraRibbonEdit(nID, 80, lpszLabel);
        pPanel->Add(pEdit);
        return pEdit;
    }
    std::vector<WPARAM> Commands() const { return m_frame.Commands(); }
    int TextHeight()
    {
        TEXTMETRIC tm = {};
        m_canvas.DC().GetTextMetrics(&tm);
        // Rounds an odd height up to the next even one, as the edit's own measuring does: 15
        // becomes 16, while 16 stays 16. The size tests build their expected heights on this
        // value.
        return tm.tmHeight + tm.tmHeight % 2;
    }

    RibbonHostFrame m_frame;
    // Used for measuring and for placing controls. The tests that look at pixels make a canvas of
    // their own with a known size and background.
    DibCanvas m_canvas{200, 60};
};

}  // namespace

TEST_F(RibbonEditTest, ConstructionSetsWidthsMarginsAndSplitsTheLabel)
{
    // The label is split at the newline: the part before it becomes the text, the part after it
    // the keys. The 4 is the image index.
    CZaraRibbonEdit edit(ID_RT_SAVE, 120, L"Size\nz", 4);
    EXPECT_EQ(120, edit.GetWidth(FALSE));
    EXPECT_EQ(120, edit.GetWidth(TRUE));
    EXPECT_EQ(CSize(2, 3), edit.GetMargin());
    EXPECT_EQ(1, edit.GetExtraValue());
    EXPECT_EQ(4, edit.GetImageIndex(FALSE));
    EXPECT_EQ(CString(L"Size"), edit.GetText());
    EXPECT_EQ(CString(L"z"), edit.m_strKeys);
    EXPECT_FALSE(edit.HasLargeMode());
    EXPECT_TRUE(edit.HasCompactMode());

    // The second argument picks which of two widths is set. The constructor gave both 120, and
    // setting the compact one to 60 must leave the other alone.
    edit.SetWidth(60, TRUE);
    EXPECT_EQ(120, edit.GetWidth(FALSE));
    EXPECT_EQ(60, edit.GetWidth(TRUE));

    CZaraRibbonEdit made;
    EXPECT_EQ(INT_MAX, made.m_nMin);
    EXPECT_EQ(INT_MAX, made.m_nMax);
    EXPECT_TRUE(made.m_bNotifyCommand);
    EXPECT_TRUE(made.GetEditText().IsEmpty());
}

TEST_F(RibbonEditTest, TextIsSharedWithTheOtherEditsOfTheCommandId)
{
    CZaraRibbonEdit* pFirst = AddEdit(ID_RT_SAVE, L"Find");
    CZaraRibbonEdit* pSecond = AddEdit(ID_RT_SAVE, L"Find again");
    CZaraRibbonEdit* pOther = AddEdit(ID_RT_OPEN, L"Open");

    // The reason is set before the text because SetEditText carries the current reason along with
    // the text. Set afterwards, it would stay on this edit and the check on pSecond would fail.
    pFirst->m_nChangeReason = 1;
    pFirst->SetEditText(L"needle");
    EXPECT_EQ(CString(L"needle"), pSecond->GetEditText());
    EXPECT_EQ(1, pSecond->m_nChangeReason);
    // The receiving edit must not be left with this flag set, since an edit that has it keeps
    // later texts to itself.
    EXPECT_FALSE(pSecond->m_bReserved);
    EXPECT_TRUE(pOther->GetEditText().IsEmpty());

    // A dialog writing the value through the button interface shares it too.
    pSecond->SetTextValue(L"hay");
    CString str;
    pFirst->GetTextValue(str);
    EXPECT_EQ(CString(L"hay"), str);

    // Handed on even when this edit already shows the text.
    pSecond->m_bReserved = TRUE;
    pSecond->SetEditText(L"alone");
    pSecond->m_bReserved = FALSE;
    EXPECT_EQ(CString(L"hay"), pFirst->GetEditText());
    pSecond->SetEditText(L"alone");
    EXPECT_EQ(CString(L"alone"), pFirst->GetEditText());

    // Cases differ: a new text.
    pFirst->SetEditText(L"ALONE");
    EXPECT_EQ(CString(L"ALONE"), pSecond->GetEditText());
}

TEST_F(RibbonEditTest, WithoutABarTheTextStaysHere)
{
    // This edit has no panel and so no bar to search for others of its id. SetEditText has to
    // store the text all the same.
    CZaraRibbonEdit edit(ID_RT_SAVE, 80);
    edit.SetEditText(L"x");
    EXPECT_EQ(CString(L"x"), edit.GetEditText());
}

TEST_F(RibbonEditTest, BoxWidthFollowsModeMaximumAndJustification)
{
    // The expected widths are in unscaled pixels, so the scale is pinned to 1.0 whatever the
    // display uses. The guard also undoes the direct write of 1.5 further down.
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    CZaraRibbonEdit edit(ID_RT_SAVE, 100);
    edit.SetWidth(40, TRUE);
    EXPECT_EQ(100, edit.GetEditBoxWidth());
    edit.m_bToolbarMode = TRUE;
    EXPECT_EQ(40, edit.GetEditBoxWidth());
    edit.m_bToolbarMode = FALSE;
    // A maximum caps the set width, here 100 down to 70. The value -1 put back afterwards means no
    // cap, as the later results of 150 and 100 show.
    edit.m_nMaxWidth = 70;
    EXPECT_EQ(70, edit.GetEditBoxWidth());
    edit.m_nMaxWidth = -1;

    edit.SetRect(CRect(0, 0, 150, 22));
    // A justified edit without a label fills its whole rectangle, 150 wide here, and ignores the
    // set width of 100.
    edit.m_bJustified = TRUE;
    EXPECT_EQ(150, edit.GetEditBoxWidth());
    edit.m_nLabelImageWidth = 30;  // a label keeps the set width
    EXPECT_EQ(100, edit.GetEditBoxWidth());
    edit.m_bJustified = FALSE;

    // The set width is multiplied by the scale, 100 * 1.5 = 150, unless the edit says its width is
    // already in pixels, in which case it stays 100.
    g_globalData.m_dblScale = 1.5;
    EXPECT_EQ(150, edit.GetEditBoxWidth());
    edit.m_bWidthInPixels = TRUE;
    EXPECT_EQ(100, edit.GetEditBoxWidth());
}

TEST_F(RibbonEditTest, SizeAddsTheLabelButNotInCompactOrToolbarMode)
{
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    const int nTextHeight = TextHeight();

    CZaraRibbonEdit bare(ID_RT_SAVE, 80);
    // The height is the text height plus the margin of 3 above and below, less one: a text height
    // of 16 gives 16 + 6 - 1 = 21. The width is just the box.
    EXPECT_EQ(CSize(80, nTextHeight + 6 - 1), bare.GetIntermediateSize(&m_canvas.DC()));
    EXPECT_EQ(0, bare.GetLabelImageWidth());

    CZaraRibbonEdit labelled(ID_RT_SAVE, 80, L"Font size");
    // The label has to be measured before GetTextSize can give the number that the expected width
    // is built from.
    labelled.OnCalcTextSize(&m_canvas.DC());
    const int nLabel = labelled.GetTextSize().cx;
    ASSERT_GT(nLabel, 0);
    // There is a gap of 4 between label and box. A label 50 wide gives 80 + 50 + 4 = 134, and
    // GetLabelImageWidth then reports 54.
    EXPECT_EQ(80 + nLabel + 4, labelled.GetIntermediateSize(&m_canvas.DC()).cx);
    EXPECT_EQ(nLabel + 4, labelled.GetLabelImageWidth());
    EXPECT_EQ(80, labelled.GetCompactSize(&m_canvas.DC()).cx);
    // The label width belongs to the last measuring. The compact size drops the label, so it is 0
    // now although the intermediate size had just set it.
    EXPECT_EQ(0, labelled.GetLabelImageWidth());

    labelled.m_bToolbarMode = TRUE;
    EXPECT_EQ(80, labelled.GetIntermediateSize(&m_canvas.DC()).cx);
    labelled.m_bToolbarMode = FALSE;

    // Extra height is added after the margins, so a text height of 16 now gives 21 + 4 = 25.
    labelled.SetExtraSize(CSize(0, 4));
    EXPECT_EQ(nTextHeight + 6 - 1 + 4, labelled.GetIntermediateSize(&m_canvas.DC()).cy);
}

TEST_F(RibbonEditTest, InACategoryTheBoxLinesUpWithTheSmallImages)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, nullptr);
    const int nImage = pEdit->m_pParent != nullptr ? pEdit->m_pParent->GetImageSize(FALSE).cy : 0;
    const int nTextHeight = TextHeight();
    // The margin grows until the box matches a small image with 3 pixels above and below, but does
    // not go under 2. Image 16 and text 16 give (16 + 6 - 16) / 2 = 3; image 16 and text 24 give
    // -1, so 2 is used.
    const int nMargin = std::max(2, (nImage + 6 - nTextHeight) / 2);
    EXPECT_EQ(nTextHeight + 2 * nMargin - 1, pEdit->GetIntermediateSize(&m_canvas.DC()).cy);
    EXPECT_EQ(nMargin, pEdit->GetMargin().cy);
}

TEST_F(RibbonEditTest, CopyTakesTheValueAndSettingsButNotTheChangeReason)
{
    CZaraRibbonEdit src(ID_RT_SAVE, 90, L"Zoom");
    src.SetWidth(50, TRUE);
    // Written to the field directly, so that the source is set up without the handing on that
    // SetEditText does.
    src.m_strEdit = L"100%";
    src.m_bHasSpinButtons = TRUE;
    src.m_nMin = 10;
    src.m_nMax = 400;
    src.m_nAlign = 2;
    src.m_bSearchMode = TRUE;
    src.m_strSearchPrompt = L"Search";
    src.m_nTextLimit = 4;
    src.m_bReadOnly = TRUE;
    src.m_nMaxWidth = 60;
    src.m_nChangeReason = 3;
    src.m_bEdit = TRUE;

    // The copy is a new object that the caller owns. DYNAMIC_DOWNCAST gives null for an object of
    // another class, so the assertion after it also checks the copy's type.
    std::unique_ptr<CZaraRibbonEdit> pCopy(DYNAMIC_DOWNCAST(CZaraRibbonEdit, src.CreateCustomCopy()));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(CString(L"100%"), pCopy->GetEditText());
    EXPECT_EQ(90, pCopy->GetWidth(FALSE));
    EXPECT_EQ(50, pCopy->GetWidth(TRUE));
    EXPECT_TRUE(pCopy->HasSpinButtons());
    EXPECT_EQ(10, pCopy->m_nMin);
    EXPECT_EQ(400, pCopy->m_nMax);
    EXPECT_EQ(2, pCopy->m_nAlign);
    EXPECT_TRUE(pCopy->m_bSearchMode);
    EXPECT_EQ(CString(L"Search"), pCopy->m_strSearchPrompt);
    EXPECT_EQ(4, pCopy->m_nTextLimit);
    EXPECT_TRUE(pCopy->m_bReadOnly);
    // The maximum width, the change reason and the edit mode belong to one placed edit and not to
    // its settings. The copy starts with the defaults, -1, 0 and FALSE, although the source held
    // 60, 3 and TRUE.
    EXPECT_EQ(-1, pCopy->m_nMaxWidth);
    EXPECT_EQ(0, pCopy->m_nChangeReason);
    EXPECT_FALSE(pCopy->IsEditMode());
}

TEST_F(RibbonEditTest, NeverListedByTheCommandSearch)
{
    CZaraRibbonEdit edit(ID_RT_SAVE, 80, L"Find");
    CStringArray arWords;
    arWords.Add(L"Find");
    CZaraRibbonElementArray arElements;
    // The searched word equals the label exactly, so a refusal here comes from the kind of element
    // and not from a failed match.
    EXPECT_FALSE(edit.QueryElements(arWords, arElements, 10, FALSE, TRUE));
    EXPECT_EQ(0, arElements.GetSize());
}

// ---- the control over the box

TEST_F(RibbonEditTest, FirstPlacementCreatesTheControlOverTheBoxAndAnEmptyRectangleHidesIt)
{
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetEditText(L"before");
    EXPECT_EQ(nullptr, pEdit->GetEditCtrl());
    pEdit->OnAfterChangeRect(&m_canvas.DC());  // no rectangle yet: no window
    EXPECT_EQ(nullptr, pEdit->GetEditCtrl());

    // The first rectangle that is not empty is what creates the window. The text set earlier, when
    // there was no window, has to be put into it at that moment.
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_TRUE(::IsWindow(pCtrl->GetSafeHwnd()));
    // The control is a child of the bar and carries the command id, so its notifications arrive at
    // the bar.
    EXPECT_EQ(&Bar(), pCtrl->GetParent());
    EXPECT_EQ((int)ID_RT_SAVE, pCtrl->GetDlgCtrlID());
    EXPECT_TRUE(pCtrl->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pEdit->GetRect(), pEdit->GetCommandRect());
    CString str;
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"before"), str);

    // The box is the right 80 pixels, inside the margins.
    CRect rect;
    pCtrl->GetWindowRect(rect);
    Bar().ScreenToClient(rect);
    // Worked out, the box is (72, 8, 148, 24): the right 80 of the 140 pixels, less the margin of
    // 2 at the sides and 3 at top and bottom.
    EXPECT_EQ(CRect(150 - 80 + 2, 5 + 3, 150 - 2, 27 - 3), rect);

    pEdit->SetEditText(L"after");
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"after"), str);

    // An empty rectangle, as for an element that is not shown, hides the window but keeps it.
    // DestroyCtrl is what gives it up, and pCtrl must not be used after that.
    pEdit->SetRect(CRect());
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    EXPECT_FALSE(pCtrl->GetStyle() & WS_VISIBLE);

    pEdit->DestroyCtrl();
    EXPECT_EQ(nullptr, pEdit->GetEditCtrl());
}

TEST_F(RibbonEditTest, TypingFollowsTheControlAndLosingTheFocusSendsTheCommand)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);

    // The message is sent straight to the control, so its handler runs without the window really
    // getting the keyboard focus. The test then works with a hidden frame.
    pCtrl->SendMessage(WM_SETFOCUS);
    EXPECT_TRUE(pEdit->IsEditMode());
    EXPECT_TRUE(pEdit->IsHighlighted());
    // The replaced text reaches the element through the control's change handling. Typing alone
    // updates the value and sends no command.
    pCtrl->ReplaceSel(L"typed");
    EXPECT_EQ(CString(L"typed"), pEdit->GetEditText());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // For WM_KILLFOCUS the first parameter is the window that gets the focus. Going to the bar
    // counts as leaving the edit, so the command is sent with reason 2.
    pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
    RibbonHostFrame::Pump();
    EXPECT_FALSE(pEdit->IsEditMode());
    EXPECT_EQ(2, pEdit->m_nChangeReason);
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, Commands()[0]);

    // Enter already sent it: the focus loss after it stays quiet.
    pCtrl->SendMessage(WM_SETFOCUS);
    pEdit->m_bNotifyCommand = FALSE;
    pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
    RibbonHostFrame::Pump();
    EXPECT_EQ(1u, Commands().size());
}

TEST_F(RibbonEditTest, EnterSendsTheCommandOnceAndEscapeBringsTheTextBack)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    CZaraRibbonEdit* pTwin = AddEdit(ID_RT_SAVE, L"Find too");
    pEdit->SetEditText(L"start");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    // Keys are handled in PreTranslateMessage, before the message would be dispatched. TRUE means
    // the edit used the key up; on FALSE nothing more happens here, as the test does not dispatch
    // it.
    auto key = [&](UINT nKey) {
        MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        return pCtrl->PreTranslateMessage(&msg);
    };

    // Escape: the text of the focus gain comes back, everywhere, and no command.
    pCtrl->SendMessage(WM_SETFOCUS);
    // Selecting everything first makes ReplaceSel exchange the whole text. Without it the new
    // words would be put in beside "start".
    pCtrl->SetSel(0, -1);
    pCtrl->ReplaceSel(L"changed");
    EXPECT_EQ(CString(L"changed"), pEdit->GetEditText());
    EXPECT_TRUE(key(VK_ESCAPE));
    CString str;
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"start"), str);
    EXPECT_EQ(CString(L"start"), pEdit->GetEditText());
    // Escape passes the restored text to the twin too, so both edits show the same value again.
    EXPECT_EQ(CString(L"start"), pTwin->GetEditText());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // Enter: the text goes to the twin (with the reason before, none), one
    // command with reason 1, none on the focus loss.
    pCtrl->SetSel(0, -1);
    pCtrl->ReplaceSel(L"final");
    EXPECT_TRUE(key(VK_RETURN));
    EXPECT_EQ(1, pEdit->m_nChangeReason);
    EXPECT_EQ(CString(L"final"), pTwin->GetEditText());
    // The text is handed on before the reason is set, so the twin gets the old reason 0 while this
    // edit ends with 1.
    EXPECT_EQ(0, pTwin->m_nChangeReason);
    pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
    RibbonHostFrame::Pump();
    // Enter and the focus loss after it together give one command, and the reason stays 1 instead
    // of turning into 2. Enter has to switch off the notification of the coming focus loss for
    // this.
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, Commands()[0]);
    EXPECT_EQ(1, pEdit->m_nChangeReason);

    // A disabled edit lets keys pass.
    pEdit->m_bIsDisabled = TRUE;
    EXPECT_FALSE(key(VK_RETURN));
    RibbonHostFrame::Pump();
    EXPECT_EQ(1u, Commands().size());
}

// Escape gives the keyboard back to the frame: the control really loses the
// focus then, and that loss sends nothing either.
TEST_F(RibbonEditTest, EscapeHandsTheFocusBackWithoutACommand)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetEditText(L"start");
    // Here the focus must really move, so the frame is shown. Sending the focus messages by hand,
    // as elsewhere, would not show that Escape itself gives the focus away.
    m_frame.ShowWindow(SW_SHOW);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    pCtrl->SetFocus();
    // A session without an active desktop can refuse the focus. The test is skipped then, because
    // the remaining checks would fail for reasons outside the edit.
    if (::GetFocus() != pCtrl->GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";
    EXPECT_TRUE(pEdit->IsEditMode());
    pCtrl->SetSel(0, -1);
    pCtrl->ReplaceSel(L"changed");

    MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
    EXPECT_EQ(m_frame.GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(pEdit->IsEditMode());
    EXPECT_EQ(CString(L"start"), pEdit->GetEditText());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // The next editing sends its focus loss again.
    pCtrl->SetFocus();
    // Escape silences just its own focus loss. This second round of editing shows that the
    // notification is switched on again: one command, with reason 2.
    pCtrl->ReplaceSel(L"typed");
    m_frame.SetFocus();
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ(2, pEdit->m_nChangeReason);
}

namespace {
// An edit with a list below it, counting the openings.
class ListEdit : public CZaraRibbonEdit {
public:
    ListEdit() : CZaraRibbonEdit(ID_RT_SAVE, 80) { m_bHasDropDownList = TRUE; }
    // Counts the call and opens nothing, so the tests can tell whether a key reached the list
    // without having a real popup.
    void DropDownList() override { ++m_nOpened; }
    int m_nOpened = 0;
};
}  // namespace

TEST_F(RibbonEditTest, KeyTipOpensTheListWithoutAControlAndIsRefusedWhenDisabled)
{
    ListEdit edit;
    edit.SetRect(CRect(0, 0, 100, 22));
    EXPECT_TRUE(edit.OnKey(FALSE));  // no control yet: the list
    EXPECT_EQ(1, edit.m_nOpened);
    // The argument makes no difference while there is no control: the list opens for TRUE as for
    // FALSE, and the count goes from 1 to 2.
    EXPECT_TRUE(edit.OnKey(TRUE));
    EXPECT_EQ(2, edit.m_nOpened);
    edit.m_bIsDisabled = TRUE;
    // A disabled edit refuses the key before it gets to the list, so the count stays at 2.
    EXPECT_FALSE(edit.OnKey(TRUE));
    EXPECT_EQ(2, edit.m_nOpened);
}

TEST_F(RibbonEditTest, DownOpensTheListOfAKindThatHasOne)
{
    CZaraRibbonCategory* pCategory = Bar().AddCategory(new CZaraRibbonCategory(&Bar(), L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
    // Placed by hand because AddEdit makes a plain edit, which has no list to open.
    auto* pEdit = new ListEdit;
    pPanel->Add(pEdit);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    for (UINT nKey : {VK_DOWN, VK_F4}) {
        MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        EXPECT_TRUE(pCtrl->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(2, pEdit->m_nOpened);
}

TEST_F(RibbonEditTest, ClickOutsideEndsEditingOnlyOutsideAndWhileEditing)
{
    CZaraRibbonEdit edit(ID_RT_SAVE, 80);
    edit.SetRect(CRect(0, 0, 100, 22));
    EXPECT_FALSE(edit.ProcessClickOutside(CPoint(200, 5)));  // not editing
    // Editing is set through the field, so no window is needed. The edit answers TRUE when three
    // things hold together: it is editing, the point is outside its rectangle, and it does not
    // have the keyboard focus mark.
    edit.m_bEdit = TRUE;
    EXPECT_FALSE(edit.ProcessClickOutside(CPoint(50, 5)));  // inside
    edit.m_bIsFocused = TRUE;
    EXPECT_FALSE(edit.ProcessClickOutside(CPoint(200, 5)));  // focused by the keyboard
    edit.m_bIsFocused = FALSE;
    EXPECT_TRUE(edit.ProcessClickOutside(CPoint(200, 5)));
}

TEST_F(RibbonEditTest, CopyingIntoAnEditDropsItsControl)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    ASSERT_NE(nullptr, pEdit->GetEditCtrl());
    // The handle is kept because the control is gone after CopyFrom. IsWindow on the old handle
    // then shows that the window was destroyed and not merely forgotten.
    const HWND hwnd = pEdit->GetEditCtrl()->GetSafeHwnd();
    CZaraRibbonEdit src(ID_RT_OPEN, 60);
    src.m_strEdit = L"copied";
    pEdit->CopyFrom(src);
    EXPECT_EQ(nullptr, pEdit->GetEditCtrl());
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CString(L"copied"), pEdit->GetEditText());
}

TEST_F(RibbonEditTest, ACopyInAPopupCreatesItsControlInThePopup)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    auto* pFloaty = new CZaraRibbonFloaty;
    CZaraRibbonPanelMenuBar::ElementArray arElements;
    arElements.Add(pEdit);
    pFloaty->GetRibbonBar().AddMenuElements(&Bar(), arElements, TRUE);
    ASSERT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
    const HWND hwndFloaty = pFloaty->GetSafeHwnd();
    // The popup's bar works on copies of the elements it is given. FindByOrigin leads from the
    // original edit to its copy, and the copy is the one to place.
    auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonEdit, pFloaty->GetRibbonBar().FindByOrigin(pEdit));
    ASSERT_NE(nullptr, pCopy);
    ASSERT_EQ(&Bar(), pCopy->GetParentRibbonBar());
    pCopy->SetRect(CRect(4, 4, 150, 26));
    pCopy->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pCopy->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    // The copy still names the main bar as its ribbon bar, but its window must be a child of the
    // popup's bar. A child of the main bar would not show inside the popup.
    EXPECT_EQ(&pFloaty->GetRibbonBar(), pCtrl->GetParent());
    RibbonHostFrame::CloseAll({hwndFloaty});
    // The current floaty is kept in a static, which would outlast this test and still refer to the
    // popup just closed.
    CZaraRibbonFloaty::SetCurrent(nullptr);
}

// The control of a copy in a popup is a tool of the popup bar's tooltip
// while it lives, so that the bar shows the element's tip over it.
TEST_F(RibbonEditTest, InAPopupTheControlIsAToolOfThePopupsTooltip)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    CZaraRibbonPanelMenuBar::ElementArray arElements;
    arElements.Add(pEdit);
    auto* pPopup = new CZaraRibbonPanelMenu(&Bar(), arElements);
    ASSERT_TRUE(pPopup->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    CZaraRibbonPanelMenuBar& bar = pPopup->GetRibbonBar();
    CToolTipCtrl* pTip = bar.GetToolTip();
    ASSERT_NE(nullptr, pTip);
    auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonEdit, bar.FindByOrigin(pEdit));
    ASSERT_NE(nullptr, pCopy);
    // Opening the popup may already have placed the copy. Dropping that control makes the
    // placement below create a new one, whose registration with the tooltip is what is tested.
    pCopy->DestroyCtrl();
    pCopy->SetRect(CRect(4, 4, 150, 26));
    pCopy->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pCopy->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    // A tooltip knows a tool by its owner window and id together. The owner is the popup's bar and
    // the id is the control's handle; the message returns zero when there is no such tool.
    auto isTool = [&](HWND hwndCtrl) {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = bar.GetSafeHwnd();
        ti.uId = (UINT_PTR)hwndCtrl;
        return pTip->SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)&ti) != 0;
    };
    // Kept as a plain handle, because the tooltip is asked about it again after DestroyCtrl.
    const HWND hwndCtrl = pCtrl->GetSafeHwnd();
    EXPECT_TRUE(isTool(hwndCtrl));
    // The whole control is the tool; the tooltip is not hooked into the
    // control's messages.
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = bar.GetSafeHwnd();
    ti.uId = (UINT_PTR)hwndCtrl;
    ASSERT_TRUE(pTip->SendMessage(TTM_GETTOOLINFOW, 0, (LPARAM)&ti));
    // The flags are compared as a whole: TTF_IDISHWND alone means that TTF_SUBCLASS is absent.
    // With that flag the tooltip would watch the control's messages itself.
    EXPECT_EQ((UINT)TTF_IDISHWND, ti.uFlags);
    EXPECT_TRUE(::IsRectEmpty(&ti.rect));
    pCopy->DestroyCtrl();
    EXPECT_FALSE(isTool(hwndCtrl));
    RibbonHostFrame::CloseAll({hwndPopup});
}

namespace {

// Counts the mouse moves relayed to a tooltip for one window.
HWND g_hwndRelayedFor = nullptr;
// These are globals because a window procedure has a fixed signature and cannot capture anything
// from the test.
int g_nRelayedMoves = 0;
WNDPROC g_pfnRelayTipProc = nullptr;
// Put in place of the tooltip's own procedure. It counts relayed mouse moves aimed at the watched
// control and passes all messages on, so the tooltip keeps working.
LRESULT CALLBACK RelayCountingTipProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == TTM_RELAYEVENT && lParam != 0) {
        const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == g_hwndRelayedFor)
            ++g_nRelayedMoves;
    }
    return ::CallWindowProcW(g_pfnRelayTipProc, hWnd, nMsg, wParam, lParam);
}

}  // namespace

// On the bar the control is a tool of the bar's tooltip, which is not
// hooked into the control: the pointer moving over the control reaches
// the tooltip through the bar, and the bar names the edit's tip.
TEST_F(RibbonEditTest, OnTheBarAMoveOverTheControlReachesTheBarsTooltipAndTheBarGivesTheEditsTip)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetToolTipText(L"Find a name");
    CZaraToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&Bar(), TTS_ALWAYSTIP));
    // The bar must have its tooltip before the edit is placed, since the control is added as a
    // tool when it is created.
    Bar().SetToolTip(&tip);
    // The order matters: the control goes while the tooltip can still drop its tool, then the bar
    // lets go of the tooltip, then the window is destroyed. The guard is declared after tip, so it
    // runs before tip's destructor, also when an assertion leaves the test early.
    const ScopedRestore dropTip([&] {
        pEdit->DestroyCtrl();
        Bar().SetToolTip(nullptr);
        tip.DestroyWindow();
    });
    pEdit->SetRect(CRect(4, 4, 150, 26));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_EQ(&Bar(), pCtrl->GetParent());
    const HWND hwndCtrl = pCtrl->GetSafeHwnd();

    g_hwndRelayedFor = hwndCtrl;
    g_nRelayedMoves = 0;
    g_pfnRelayTipProc =
        (WNDPROC)::SetWindowLongPtrW(tip.GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)RelayCountingTipProc);
    const auto pfnKeys = CZaraRibbonBar::s_pfnIsKeyDown;
    // The bar asks this hook for the state of keys. Answering that none is down keeps keys held on
    // the real keyboard from changing the result.
    CZaraRibbonBar::s_pfnIsKeyDown = [](int) -> BOOL { return FALSE; };
    const ScopedRestore restoreKeys([pfnKeys] { CZaraRibbonBar::s_pfnIsKeyDown = pfnKeys; });
    MSG msg = {hwndCtrl, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)};
    // Offers the message to PreTranslateMessage of each window from the control up to the frame,
    // as the message loop does. The bar sees it on the way and relays it once.
    CWnd::WalkPreTranslateTree(m_frame.GetSafeHwnd(), &msg);
    EXPECT_EQ(1, g_nRelayedMoves);

    // The tooltip asks the bar for the text of the control's tool.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = tip.GetSafeHwnd();
    info.hdr.idFrom = (UINT_PTR)hwndCtrl;
    info.hdr.code = TTN_NEEDTEXTW;
    // This flag says that idFrom is a window handle and not a number. The bar has to find the edit
    // by its control's handle to give the right text.
    info.uFlags = TTF_IDISHWND;
    Bar().SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    ASSERT_NE(nullptr, info.lpszText);
    EXPECT_STREQ(L"Find a name", info.lpszText);
}

TEST_F(RibbonEditTest, KeepsItsOwnHeightInAButtonsGroupAndNeverStandsAlone)
{
    CZaraRibbonEdit edit(ID_RT_SAVE, 80);
    EXPECT_FALSE(edit.FillsGroupRowHeight());
    EXPECT_FALSE(edit.CanBeNonCollapsible());
    EXPECT_FALSE(edit.HasDividerAfter());

    CZaraRibbonButtonsGroup group;
    auto* pEdit = new CZaraRibbonEdit(ID_RT_SAVE, 80);
    group.AddButton(pEdit);
    // The row is 66 high and the edit keeps its own height, centred in it. A height of 21 gives a
    // top of (66 - 21) / 2 = 22, rounded down.
    group.SetRect(CRect(0, 0, 400, 66));
    group.OnAfterChangeRect(&m_canvas.DC());
    const int nEditHeight = pEdit->GetSize(&m_canvas.DC()).cy;
    ASSERT_LT(nEditHeight, 66);
    EXPECT_EQ(nEditHeight, pEdit->GetRect().Height());
    EXPECT_EQ((66 - nEditHeight) / 2, pEdit->GetRect().top);
}

TEST_F(RibbonEditTest, DrawsItsLabelAndABoxInTheLookUntilTheControlCovers)
{
    look_test::DistinctColors colors;
    // Without theme handles the box is drawn from the colours in g_globalData, which the pixel
    // checks compare with. They are opened again at the end of the test.
    CZaraVisualManager::GetInstance()->CloseThemeHandles();
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    CZaraRibbonEdit edit(ID_RT_SAVE, 80, L"Find");
    // Measuring comes before drawing, because it works out the label width that decides where the
    // label ends and the box starts.
    edit.GetIntermediateSize(&m_canvas.DC());
    edit.SetRect(CRect(0, 0, 150, 22));
    DibCanvas canvas(150, 22, look_test::kSentinel);
    edit.OnDraw(&canvas.DC());
    // The box: the right 80 pixels, inside a bar-shadow frame; an idle box
    // shows the highlight until it edits.
    const CRect rectBox(70, 0, 150, 21);
    EXPECT_TRUE(look_test::IsFrame(canvas, rectBox, g_globalData.m_clrBarShadow, g_globalData.m_clrBarShadow));
    EXPECT_NE(g_globalData.m_clrWindow, canvas.Pixel(100, 10));
    EXPECT_NE(look_test::kSentinel, canvas.Pixel(100, 10));
    // The label left of it.
    EXPECT_GT(look_test::CountColor(canvas, CRect(0, 0, 68, 22), look_test::kSentinel), 0);
    // Some background must be left and some must be covered. Together the two checks show that the
    // label was drawn as text and its area was not filled.
    EXPECT_LT(look_test::CountColor(canvas, CRect(0, 0, 68, 22), look_test::kSentinel), 68 * 22);
    // Pressed: the window fill.
    edit.m_bIsPressed = TRUE;
    edit.OnDraw(&canvas.DC());
    EXPECT_EQ(g_globalData.m_clrWindow, canvas.Pixel(100, 10));
    CZaraVisualManager::GetInstance()->OpenThemeHandles();
}

TEST_F(RibbonEditTest, AsAListItemItShowsAnIBeamBox)
{
    CZaraRibbonEdit edit(ID_RT_SAVE, 80, L"Find");
    DibCanvas canvas(200, 20, RGB(200, 200, 200));
    edit.OnDrawOnList(&canvas.DC(), L"Find", 20, CRect(0, 0, 200, 20), FALSE, FALSE);
    // The box is the last 40 pixels; the I-beam runs down its middle in black.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(180, 10));
    // Asking for more than 8 black pixels rules out a stray dot: the beam has to run over a good
    // part of the 20 rows.
    EXPECT_GT(look_test::CountColor(canvas, CRect(160, 0, 200, 20), RGB(0, 0, 0)), 8);
}

namespace {

// A stand-in for the toolbar combo button the customisation library would
// make; this program does not link that library.
int s_dropStandIn;
BOOL s_bStandInMarked = FALSE;
BOOL s_bDrawnAsRibbonEdit = FALSE;
CZaraToolbarComboBoxButton* DropStandIn()
{
    // The address of an int serves as the button's identity. The table functions in this test
    // compare it and do not read through it, and nothing else may, as there is no button object
    // behind it.
    return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_dropStandIn);
}

// Keeps what the look would read from the button it is given.
class DropButtonLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(DropButtonLook)
public:
    // Draws nothing. It asks for the mark during the call, because the answer has to be right at
    // the moment of drawing and the button may be deleted straight after.
    void OnDrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CZaraToolbarComboBoxButton* pButton) override
    {
        const auto pfnIsRibbonEdit = zara::LookToolbars().pfnIsComboButtonRibbonEdit;
        s_bDrawnAsRibbonEdit = pfnIsRibbonEdit != nullptr && pfnIsRibbonEdit(pButton);
    }
};
IMPLEMENT_DYNCREATE(DropButtonLook, CZaraVisualManager)

}  // namespace

TEST_F(RibbonEditTest, AsAListItemItsDropButtonIsDrawnAsARibbonEdits)
{
    // Starts from a copy of the current table, so the entries that are not replaced below go on
    // working.
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnCreateControlComboButton = [] {
        // Clearing the mark on creation means that a TRUE seen while drawing was set for this
        // button and is not left from an earlier one.
        s_bStandInMarked = FALSE;
        return DropStandIn();
    };
    table.pfnDeleteControlComboButton = [](CZaraToolbarComboBoxButton*) {};
    table.pfnSetComboButtonRibbonEdit = [](CZaraToolbarComboBoxButton* p, BOOL b) {
        if (p == DropStandIn())
            s_bStandInMarked = b;
    };
    table.pfnIsComboButtonRibbonEdit = [](CZaraToolbarComboBoxButton* p) -> BOOL {
        return p == DropStandIn() && s_bStandInMarked;
    };
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    // The installed table is a local variable, so the saved one must be back before it goes out of
    // scope. The guard is declared later than the table and is therefore destroyed first.
    const ScopedRestore restoreTable([pSaved] { zara::SetLookToolbarsTable(pSaved); });
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(DropButtonLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    s_bDrawnAsRibbonEdit = FALSE;

    CZaraRibbonEdit edit(ID_RT_SAVE, 80, L"Font");
    // Without a list the edit has no drop button, and the look would not be asked to draw one.
    edit.m_bHasDropDownList = TRUE;
    DibCanvas canvas(200, 20, RGB(200, 200, 200));
    edit.OnDrawOnList(&canvas.DC(), L"Font", 20, CRect(0, 0, 200, 20), FALSE, FALSE);
    EXPECT_TRUE(s_bDrawnAsRibbonEdit);
}

// Tells the state it is asked the prompt colour for.
struct PromptAsked {
    BOOL bHighlighted;
    BOOL bDisabled;
};
std::vector<PromptAsked> s_promptsAsked;

class PromptStateLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(PromptStateLook)
public:
    // Notes the arguments and returns a colour of its own for the hovered state and another for
    // the rest. The test reads the notes and not the painted pixels.
    COLORREF GetRibbonEditPromptColor(CZaraRibbonEditCtrl*, BOOL bIsHighlighted, BOOL bIsDisabled) override
    {
        s_promptsAsked.push_back({bIsHighlighted, bIsDisabled});
        return bIsHighlighted ? RGB(200, 0, 0) : RGB(0, 0, 200);
    }
};
IMPLEMENT_DYNCREATE(PromptStateLook, CZaraVisualManager)

// The prompt's colour is the look's for the state of the box: hovered or
// not (a disabled box shows no prompt).
TEST_F(RibbonEditTest, ThePromptIsAskedItsColourForTheStateOfTheBox)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(PromptStateLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"");
    // The prompt needs search mode, an empty box and no editing going on. The label is empty and
    // no text is set, and the edit mode is checked below.
    pEdit->EnableSearchMode(TRUE, L"Search");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_FALSE(pEdit->IsEditMode());
    for (BOOL bHover : {FALSE, TRUE}) {
        SCOPED_TRACE(bHover ? "hovered" : "not hovered");
        pCtrl->m_bIsHighlighted = bHover;
        // Placing the control or the round before may have asked already. Clearing the notes here
        // lets the count of one stand for the single paint below.
        s_promptsAsked.clear();
        pCtrl->InvalidateRect(nullptr);
        // The paint message is sent directly, since a window in a hidden frame would not get one
        // by itself. The call before it marks the area that is to be painted.
        pCtrl->SendMessage(WM_PAINT);
        ASSERT_EQ(1u, s_promptsAsked.size());
        EXPECT_EQ(bHover, s_promptsAsked[0].bHighlighted);
        EXPECT_FALSE(s_promptsAsked[0].bDisabled);
    }
    pEdit->DestroyCtrl();
}

// The look answers "automatic" for the text of an enabled box: the first
// paint leaves the control's own automatic colour, and a disabled box's
// grey is given to it as a plain colour.
TEST_F(RibbonEditTest, TheFirstPaintLeavesTheAutomaticTextColour)
{
    const struct {
        const char* pszName;
        BOOL bDisabled;
        BOOL bAutoColour;
    } rows[] = {
        {"enabled: automatic", FALSE, TRUE},
        {"disabled: grey", TRUE, FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
        pEdit->SetEditText(L"needle");
        pEdit->SetRect(CRect(10, 5, 150, 27));
        pEdit->OnAfterChangeRect(&m_canvas.DC());
        auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
        ASSERT_NE(nullptr, pCtrl);
        if (r.bDisabled)
            pCtrl->EnableWindow(FALSE);
        pCtrl->InvalidateRect(nullptr);
        pCtrl->SendMessage(WM_PAINT);
        CHARFORMAT2W cf = {};
        cf.cbSize = sizeof(cf);
        // SCF_DEFAULT reads the format of the whole control and not that of the selection, so the
        // answer does not depend on the caret.
        pCtrl->SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
        EXPECT_EQ(r.bAutoColour, (cf.dwEffects & CFE_AUTOCOLOR) != 0);
        // The colour field has no meaning while CFE_AUTOCOLOR is set, so it is compared in the
        // disabled row only.
        if (!r.bAutoColour)
            EXPECT_EQ(g_globalData.m_clrGrayedText, cf.crTextColor);
        pEdit->DestroyCtrl();
    }
}

TEST_F(RibbonEditTest, LeavingClearsTheHoverAndTheTracking)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    // The frame is hidden, so the hover comes as the mouse would set it.
    pCtrl->m_bIsHighlighted = pCtrl->m_bTracked = TRUE;
    // Windows ends its tracking of the pointer when it sends this message. The tracking flag has
    // to fall with the hover, or the next move would not ask for tracking again.
    pCtrl->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(pCtrl->m_bIsHighlighted);
    EXPECT_FALSE(pCtrl->m_bTracked);
    pEdit->DestroyCtrl();
}

TEST_F(RibbonEditTest, SpinButtonsStepTheNumberAndSendTheCommandWithReasonThree)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Size");
    // The range is given before the control exists. The spin buttons made at the placement must
    // take it over, as the range query below confirms.
    pEdit->EnableSpinButtons(0, 10);
    pEdit->SetEditText(L"3");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    CZaraRibbonSpinButtonCtrl* pSpin = pEdit->GetSpinCtrl();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_NE(nullptr, pSpin);
    ASSERT_TRUE(::IsWindow(pSpin->GetSafeHwnd()));
    EXPECT_EQ(&Bar(), pSpin->GetParent());
    EXPECT_TRUE(pSpin->IsRibbonControl());
    EXPECT_EQ(pCtrl->GetSafeHwnd(), pSpin->GetBuddy()->GetSafeHwnd());
    EXPECT_TRUE(pSpin->GetStyle() & WS_VISIBLE);
    // The query writes through these two pointers. Starting at -1 means that a lower end of 0
    // really was written.
    int nLower = -1;
    int nUpper = -1;
    pSpin->SendMessage(UDM_GETRANGE32, (WPARAM)&nLower, (LPARAM)&nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(10, nUpper);

    // A step: the control tells its parent, which hands it back to the spin
    // control; the buddy then holds the new value.
    NMUPDOWN nm = {};
    nm.hdr.hwndFrom = pSpin->GetSafeHwnd();
    nm.hdr.idFrom = ID_RT_SAVE;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = 3;
    nm.iDelta = 1;
    // Sent to the bar because an up-down control notifies its parent and not the edit. The test
    // then writes 3 + 1 = 4 into the text box itself, as the step would, before it pumps the
    // queue.
    Bar().SendMessage(WM_NOTIFY, ID_RT_SAVE, (LPARAM)&nm);
    pCtrl->SetWindowText(L"4");
    RibbonHostFrame::Pump();
    EXPECT_EQ(CString(L"4"), pEdit->GetEditText());
    // Reason 3 marks a step of the spin buttons, as against 1 for Enter and 2 for a lost focus.
    EXPECT_EQ(3, pEdit->m_nChangeReason);
    ASSERT_EQ(1u, Commands().size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, Commands()[0]);

    // An empty rectangle hides the spin buttons with the control.
    pEdit->SetRect(CRect());
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    EXPECT_FALSE(pSpin->GetStyle() & WS_VISIBLE);
    pEdit->DestroyCtrl();
    EXPECT_EQ(nullptr, pEdit->GetSpinCtrl());
}

// The other edits of the command take the step's text first; the reason
// is set afterwards, on the stepped edit only, so they keep the one before.
TEST_F(RibbonEditTest, ASpinStepHandsTheTextToTheOtherEditsBeforeReasonThree)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Size");
    CZaraRibbonEdit* pTwin = AddEdit(ID_RT_SAVE, L"Size too");
    pEdit->EnableSpinButtons(0, 10);
    // Travels with the text "3" to the twin and gives it a known reason to keep. After the step
    // this edit has 3 and the twin still has 1, although both show "4".
    pEdit->m_nChangeReason = 1;
    pEdit->SetEditText(L"3");
    ASSERT_EQ(1, pTwin->m_nChangeReason);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    CZaraRibbonSpinButtonCtrl* pSpin = pEdit->GetSpinCtrl();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_NE(nullptr, pSpin);

    NMUPDOWN nm = {};
    nm.hdr.hwndFrom = pSpin->GetSafeHwnd();
    nm.hdr.idFrom = ID_RT_SAVE;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = 3;
    nm.iDelta = 1;
    Bar().SendMessage(WM_NOTIFY, ID_RT_SAVE, (LPARAM)&nm);
    pCtrl->SetWindowText(L"4");
    RibbonHostFrame::Pump();
    EXPECT_EQ(CString(L"4"), pTwin->GetEditText());
    EXPECT_EQ(3, pEdit->m_nChangeReason);
    EXPECT_EQ(1, pTwin->m_nChangeReason);
}

TEST_F(RibbonEditTest, SearchModeShowsTheClearButtonWhileThereIsTextAndItEmptiesTheBox)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"");
    pEdit->EnableSearchMode(TRUE, L"Search");
    EXPECT_EQ(CString(L"Search"), pEdit->m_strSearchPrompt);
    EXPECT_GT(pEdit->GetSearchImage().GetCount(), 0);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
    CZaraClearButton* pClear = pEdit->GetClearButton();
    ASSERT_NE(nullptr, pCtrl);
    ASSERT_NE(nullptr, pClear);
    ASSERT_TRUE(::IsWindow(pClear->GetSafeHwnd()));
    EXPECT_FALSE(pClear->GetStyle() & WS_VISIBLE);
    // Room for the button at the right end of the box.
    CRect rectCtrl, rectClear;
    pCtrl->GetWindowRect(rectCtrl);
    pClear->GetWindowRect(rectClear);
    Bar().ScreenToClient(rectCtrl);
    Bar().ScreenToClient(rectClear);
    // Worked out, the button is at (130, 6, 149, 25), inside a square as wide as the edit is high,
    // 22. The text box must end at 130 or earlier, or the two windows would overlap.
    EXPECT_EQ(CRect(150 - 22 + 2, 6, 150 - 22 + 2 + 19, 6 + 19), rectClear);
    EXPECT_LE(rectCtrl.right, rectClear.left);

    pCtrl->SendMessage(WM_SETFOCUS);
    pCtrl->ReplaceSel(L"abc");
    EXPECT_TRUE(pClear->GetStyle() & WS_VISIBLE);
    // The focus moving to the clear button sends nothing.
    pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)pClear->GetSafeHwnd());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(Commands().empty());

    // The button's parent is the bar, so the click arrives there and the bar must find the edit it
    // belongs to by the button. The element, the control and the button's visibility all follow
    // the emptied text.
    Bar().SendMessage(WM_COMMAND, MAKEWPARAM(0xFFFF, BN_CLICKED), (LPARAM)pClear->GetSafeHwnd());
    EXPECT_TRUE(pEdit->GetEditText().IsEmpty());
    CString str;
    pCtrl->GetWindowText(str);
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_FALSE(pClear->GetStyle() & WS_VISIBLE);
    pEdit->DestroyCtrl();
    EXPECT_EQ(nullptr, pEdit->GetClearButton());
}

TEST_F(RibbonEditTest, TheSearchImageShowsInAnEmptySearchBoxOnly)
{
    const ScopedValue<double> scale(g_globalData.m_dblScale, 1.0);
    CZaraRibbonEdit edit(ID_RT_SAVE, 80);
    edit.EnableSearchMode(TRUE, L"Search");
    edit.GetIntermediateSize(&m_canvas.DC());
    edit.SetRect(CRect(0, 0, 100, 22));
    // The square is 18 by 18 pixels, from (80, 2) to (98, 20), which makes 324 in all.
    const CRect rectSquare(100 - 22 + 2, 2, 100 - 2, 20);
    DibCanvas canvas(100, 22);
    edit.OnDraw(&canvas.DC());
    // The box starts at 100 - 80 = 20, so this point lies inside it and well left of the image.
    // Its colour is the reference for the plain fill.
    const COLORREF clrBox = canvas.Pixel(30, 11);
    EXPECT_GT(look_test::CountColor(canvas, rectSquare, clrBox), 0);
    // More than 20 of the 324 pixels must differ from the fill, which a few stray ones would not
    // reach.
    EXPECT_LT(look_test::CountColor(canvas, rectSquare, clrBox), rectSquare.Width() * rectSquare.Height() - 20);

    edit.m_strEdit = L"x";
    // The first drawing is wiped out, so that an image left over from it cannot be taken for one
    // drawn now.
    canvas.Fill(RGB(255, 255, 255));
    edit.OnDraw(&canvas.DC());
    EXPECT_EQ(rectSquare.Width() * rectSquare.Height(), look_test::CountColor(canvas, rectSquare, clrBox));
}

namespace {

// An edit that completes the names of three fonts.
class FontNameEdit : public CZaraRibbonEdit {
public:
    FontNameEdit() : CZaraRibbonEdit(ID_RT_SAVE, 80) { m_bAutoComplete = TRUE; }
    // Returns the index of the first name that starts with the prefix, without regard to case, and
    // puts the full name in strResult. "C" gives Calibri, index 1, and "Cam" gives Cambria, index
    // 2. Without a match it returns -1 and leaves strResult as it was.
    int FindAutoCompleteMatch(LPCTSTR lpszPrefix, CString& strResult) override
    {
        const LPCWSTR names[] = {L"Arial", L"Calibri", L"Cambria"};
        for (int i = 0; i < 3; ++i)
            if (CString(names[i]).Left((int)wcslen(lpszPrefix)).CompareNoCase(lpszPrefix) == 0) {
                strResult = names[i];
                return i;
            }
        return -1;
    }
};

// Key state for the edit's keys: only the keys listed are down.
std::vector<int> g_keysDown;
// Takes the place of the bar's key hook, so that Ctrl and AltGr are down when the test lists them,
// whatever the real keyboard does.
BOOL TestKeyDown(int nVirtKey)
{
    for (int n : g_keysDown)
        if (n == nVirtKey)
            return TRUE;
    return FALSE;
}

}  // namespace

TEST_F(RibbonEditTest, AutoCompleteCompletesTheTypedPrefixAndSelectsTheRest)
{
    CZaraRibbonCategory* pCategory = Bar().AddCategory(new CZaraRibbonCategory(&Bar(), L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Font"));
    auto* pEdit = new FontNameEdit;
    pPanel->Add(pEdit);
    auto* pTwin = new CZaraRibbonEdit(ID_RT_SAVE, 80);
    pPanel->Add(pTwin);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    const ScopedValue<decltype(CZaraRibbonBar::s_pfnIsKeyDown)> isKeyDown(CZaraRibbonBar::s_pfnIsKeyDown,
                                                                          &TestKeyDown);
    g_keysDown.clear();
    auto key = [&](UINT nKey) {
        MSG msg = {pCtrl->GetSafeHwnd(), WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        return pCtrl->PreTranslateMessage(&msg);
    };

    pCtrl->SendMessage(WM_SETFOCUS);
    // The key is used up because the edit writes the completed text itself. With nothing typed
    // before, the prefix is "C" and the first match is Calibri.
    EXPECT_TRUE(key('C'));
    CString str;
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"Calibri"), str);
    EXPECT_EQ(CString(L"Calibri"), pEdit->GetEditText());
    long nStart = 0;
    long nEnd = 0;
    pCtrl->GetSel(nStart, nEnd);
    // The selection starts behind the typed letter, so the next key replaces the completed rest
    // and makes the prefix one letter longer.
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(CString(L"alibri"), pCtrl->GetSelText());
    // The completion stays with this edit while typing goes on.
    EXPECT_TRUE(pTwin->GetEditText().IsEmpty());
    EXPECT_FALSE(pEdit->m_bReserved);

    // The second letter narrows it; a prefix without a match passes the key on.
    EXPECT_TRUE(key('A'));
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"Calibri"), str);
    EXPECT_TRUE(key('M'));
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"Cambria"), str);
    // No name starts with "Cam" and a Z. The key is left to the control, and as the test does not
    // dispatch it, the text stays Cambria.
    EXPECT_FALSE(key('Z'));
    // With Ctrl down the clipboard keys come first.
    g_keysDown = {VK_CONTROL};
    // Ctrl+A selects everything: the selection starts at 0 and the text is unchanged. Taken as a
    // letter, it would have been added to the prefix.
    EXPECT_TRUE(key('A'));
    pCtrl->GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"Cambria"), str);
    // AltGr is not Ctrl: the key is completed as a letter.
    g_keysDown = {VK_CONTROL, VK_RMENU};
    // Moving the caret to the start makes the prefix just "A". The completion then replaces the
    // whole text, and nothing of Cambria is left behind Arial.
    pCtrl->SetSel(0, 0);
    EXPECT_TRUE(key('A'));
    pCtrl->GetWindowText(str);
    EXPECT_EQ(CString(L"Arial"), str);

    // Focus loss always commits a completing edit's text to its twins.
    pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
    EXPECT_EQ(CString(L"Arial"), pTwin->GetEditText());
}

TEST_F(RibbonEditTest, TheControlAnswersScreenReadersWithTheElementsTexts)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetDescription(L"Finds text");
    pEdit->SetEditText(L"needle");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pCtrl = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pCtrl);
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    // A successful call hands over a string that the caller has to free, so each one is freed
    // before the variable is used again.
    ASSERT_EQ(S_OK, pCtrl->get_accName(self, &bstr));
    EXPECT_EQ(CString(L"Find"), CString(bstr));
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, pCtrl->get_accValue(self, &bstr));
    EXPECT_EQ(CString(L"needle"), CString(bstr));
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, pCtrl->get_accDescription(self, &bstr));
    EXPECT_EQ(CString(L"Finds text"), CString(bstr));
    ::SysFreeString(bstr);
    VARIANT role;
    ASSERT_EQ(S_OK, pCtrl->get_accRole(self, &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(ROLE_SYSTEM_TEXT, role.lVal);

    VARIANT child = self;
    child.lVal = 1;
    // The control has no child elements. A child id gives S_FALSE and sets the string to null, so
    // a caller does not free the earlier pointer twice.
    EXPECT_EQ(S_FALSE, pCtrl->get_accName(child, &bstr));
    EXPECT_EQ(nullptr, bstr);
    // A missing output pointer is refused with an error code before anything is written through
    // it.
    EXPECT_EQ(E_INVALIDARG, pCtrl->get_accName(self, nullptr));
    EXPECT_EQ(E_INVALIDARG, pCtrl->get_accRole(self, nullptr));

    // The element: editable text, a push button while its command area is lit.
    CZaraAccessibilityData data;
    pEdit->FillAccessibleData(&Bar(), data);
    EXPECT_EQ(ROLE_SYSTEM_TEXT, data.m_nRole);
    EXPECT_EQ(CString(L"needle"), data.m_strValue);
    pEdit->m_bIsHighlighted = TRUE;
    pEdit->m_bIsCommandHighlighted = TRUE;
    pEdit->m_bIsFocused = TRUE;
    pEdit->FillAccessibleData(&Bar(), data);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.m_nRole);
    // The state is compared as a whole, so being highlighted adds no flag of its own beside the
    // focus.
    EXPECT_EQ((DWORD)STATE_SYSTEM_FOCUSED, data.m_dwState);
    pEdit->DestroyCtrl();
}

TEST_F(RibbonEditTest, TheContextMenuIsTheRibbonsForTheControl)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    // The control passes the request on instead of showing a rich-edit menu. The host bar notes
    // the window, the point and the element found, and all three must come through unchanged.
    pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)pCtrl->GetSafeHwnd(), MAKELPARAM(120, 40));
    ASSERT_EQ(1u, m_frame.m_wndBar.m_contextMenus.size());
    EXPECT_EQ(pCtrl->GetSafeHwnd(), m_frame.m_wndBar.m_contextMenus[0].hwnd);
    EXPECT_EQ(CPoint(120, 40), m_frame.m_wndBar.m_contextMenus[0].point);
    EXPECT_EQ(pEdit, m_frame.m_wndBar.m_contextMenus[0].pHit);
    // This flag is up only while the menu shows. Left set, it would make the control believe that
    // its menu is still open.
    EXPECT_FALSE(pCtrl->m_bIsContextMenu);
    pEdit->DestroyCtrl();
}

// In a ribbon popup the edit's context menu tells the context-menu manager
// that a ribbon popup is open while it shows, so a menu the application
// shows through the manager leaves the popup open; afterwards the popup is
// the active one again and the manager's flag is cleared, whatever it was
// before. Outside a popup the manager is told nothing.
TEST_F(RibbonEditTest, InAPopupTheContextMenuKeepsThePopupOpenThroughTheManager)
{
    CZaraContextMenuManager manager;
    // The bar's list of noted menus grows over both rounds and the last part, so the expected size
    // is counted along with it.
    size_t nMenus = 0;
    for (BOOL bBefore : {FALSE, TRUE}) {
        SCOPED_TRACE(bBefore ? "flag set before" : "flag clear before");
        CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(pEdit);
        auto* pPopup = new CZaraRibbonPanelMenu(&Bar(), arElements);
        ASSERT_TRUE(pPopup->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        const HWND hwndPopup = pPopup->GetSafeHwnd();
        auto* pCopy = DYNAMIC_DOWNCAST(CZaraRibbonEdit, pPopup->GetRibbonBar().FindByOrigin(pEdit));
        ASSERT_NE(nullptr, pCopy);
        pCopy->SetRect(CRect(4, 4, 150, 26));
        pCopy->OnAfterChangeRect(&m_canvas.DC());
        CWnd* pCtrl = pCopy->GetEditCtrl();
        ASSERT_NE(nullptr, pCtrl);

        // The application's menu: one command, shown by the manager.
        HWND hwndMenu = nullptr;
        // Runs inside the context-menu message sent below, while the manager should know of the
        // open popup. It writes to a local of this round and is therefore taken off again before
        // the round ends.
        m_frame.m_wndBar.m_onContextMenu = [&](int x, int y) {
            CMenu menu;
            menu.CreatePopupMenu();
            menu.AppendMenu(MF_STRING, ID_RT_OPEN, L"Open");
            // Detach gives the menu handle away, so the destructor of the local CMenu does not
            // destroy a menu that is still on show.
            CZaraPopupMenu* pMenu = manager.ShowPopupMenu(menu.Detach(), x, y, &m_frame, FALSE, TRUE, FALSE);
            hwndMenu = pMenu != nullptr ? pMenu->GetSafeHwnd() : nullptr;
        };
        manager.SetRibbonPopupOpen(bBefore);
        CZaraPopupMenu* pSaved = CZaraPopupMenu::m_pActivePopupMenu;
        CZaraPopupMenu::m_pActivePopupMenu = pPopup;
        pCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)pCtrl->GetSafeHwnd(), MAKELPARAM(120, 40));
        // The active popup is read into a local and the saved one put back before the first
        // assertion, so that a failing one cannot leave the static on this popup.
        CZaraPopupMenu* pActiveAfter = CZaraPopupMenu::m_pActivePopupMenu;
        CZaraPopupMenu::m_pActivePopupMenu = pSaved;
        m_frame.m_wndBar.m_onContextMenu = nullptr;
        ASSERT_EQ(++nMenus, m_frame.m_wndBar.m_contextMenus.size());
        EXPECT_TRUE(m_frame.m_wndBar.m_contextMenus.back().bRibbonPopupOpen);
        EXPECT_NE(nullptr, hwndMenu);
        EXPECT_TRUE(::IsWindow(hwndPopup));
        EXPECT_EQ(pPopup, pActiveAfter);
        // The flag is cleared and not restored: it is FALSE also in the round that set it to TRUE
        // beforehand.
        EXPECT_FALSE(manager.IsRibbonPopupOpen());
        manager.SetRibbonPopupOpen(FALSE);
        RibbonHostFrame::CloseAll({hwndMenu, hwndPopup});
    }

    // On the bar itself no popup is open.
    CZaraRibbonEdit* pOnBar = AddEdit(ID_RT_OPEN, L"Find");
    pOnBar->SetRect(CRect(10, 5, 150, 27));
    pOnBar->OnAfterChangeRect(&m_canvas.DC());
    CWnd* pBarCtrl = pOnBar->GetEditCtrl();
    ASSERT_NE(nullptr, pBarCtrl);
    pBarCtrl->SendMessage(WM_CONTEXTMENU, (WPARAM)pBarCtrl->GetSafeHwnd(), MAKELPARAM(120, 40));
    ASSERT_EQ(nMenus + 1, m_frame.m_wndBar.m_contextMenus.size());
    EXPECT_FALSE(m_frame.m_wndBar.m_contextMenus.back().bRibbonPopupOpen);
    pOnBar->DestroyCtrl();
}

TEST_F(RibbonEditTest, APressStartsEditingAndIsUsedUpOutsideToolbarsAndOtherPopups)
{
    CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&m_canvas.DC());
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(pEdit->GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    // Each press below starts outside editing unless the test says otherwise.
    auto press = [&](BOOL bEditing = FALSE) {
        pEdit->m_bEdit = bEditing;
        MSG msg = {pCtrl->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {0, 0}};
        return pCtrl->PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(press());
    // In a toolbar layout the control takes the press itself.
    pEdit->m_bToolbarMode = TRUE;
    EXPECT_FALSE(press());
    pEdit->m_bToolbarMode = FALSE;
    // A popup that does not hold the edit is open: the press goes on to it.
    CZaraPopupMenu* pSaved = CZaraPopupMenu::m_pActivePopupMenu;
    CZaraPopupMenu other;
    // The popup is a local object without a window and serves only to be the active one. The saved
    // pointer must be back before it goes out of scope.
    CZaraPopupMenu::m_pActivePopupMenu = &other;
    EXPECT_FALSE(press());
    CZaraPopupMenu::m_pActivePopupMenu = pSaved;
    // While editing, a press on the control is the control's own.
    EXPECT_FALSE(press(TRUE));
    EXPECT_TRUE(pEdit->IsEditMode());
    pEdit->DestroyCtrl();
}

// Losing the focus hands the text to the other edits of the command, with
// the reason of the change before; reason two comes afterwards, on the edit
// that sends the command only.
TEST_F(RibbonEditTest, FocusLossHandsTheTextToTheOtherEditsBeforeItsReason)
{
    // With the notification on, the edit ends with reason 2 and the twin with 1. With it off, both
    // stay at 1. In both rows the twin gets the text.
    const struct {
        const char* name;
        BOOL bNotify;
        int nReason;
        int nTwinReason;
    } cases[] = {
        {"the command goes", TRUE, 2, 1},
        {"no command", FALSE, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonEdit* pEdit = AddEdit(ID_RT_SAVE, L"Find");
        CZaraRibbonEdit* pTwin = AddEdit(ID_RT_SAVE, L"Find too");
        pEdit->m_bAutoComplete = TRUE;  // the text is handed on at focus loss
        pEdit->m_nChangeReason = 1;
        // Setting even an empty text passes the current reason on, which gives the twin its 1 to
        // start from.
        pEdit->SetEditText(L"");
        ASSERT_EQ(1, pTwin->m_nChangeReason);
        pEdit->SetRect(CRect(10, 5, 150, 27));
        pEdit->OnAfterChangeRect(&m_canvas.DC());
        auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
        ASSERT_NE(nullptr, pCtrl);

        pCtrl->SendMessage(WM_SETFOCUS);
        pEdit->m_bNotifyCommand = c.bNotify;  // cleared as Enter clears it
        pCtrl->ReplaceSel(L"typed");
        // The twin takes "typed" here, since a completing edit keeps its text to itself while
        // typing. The reason of this edit changes after that and only if a command is sent.
        pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)Bar().GetSafeHwnd());
        RibbonHostFrame::Pump();
        EXPECT_EQ(CString(L"typed"), pTwin->GetEditText());
        EXPECT_EQ(c.nReason, pEdit->m_nChangeReason);
        EXPECT_EQ(c.nTwinReason, pTwin->m_nChangeReason);
    }
}
