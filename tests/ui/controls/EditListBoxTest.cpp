// The edit list: its standard buttons and their layout and tooltips, the
// New/Delete/Up/Down actions and keys, the end of label editing, the
// caption painting and the failures without a window.
#include <gtest/gtest.h>

#include "CZaraButton.h"
#include "CZaraEditListBox.h"
#include "CZaraGlobalData.h"
#include "CZaraKeyHelper.h"
#include "CZaraListCtrl.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"

#include <vector>

namespace {

// Records each hook call as one number, a hundred for the kind plus the item index: 401 is a move
// down that ended at index 1, 103 an added item at index 3. This stays unambiguous for indexes
// below 100.
class CHookedEditList : public CZaraEditListBox {
public:
    void OnAfterAddItem(int i) override { events.push_back(100 + i); }
    void OnAfterRenameItem(int i) override { events.push_back(200 + i); }
    void OnAfterMoveItemUp(int i) override { events.push_back(300 + i); }
    void OnAfterMoveItemDown(int i) override { events.push_back(400 + i); }
    // Unless bRealEdit is set, only the request is noted and FALSE returned, so no label edit
    // opens and a test can supply the end of the edit through EndEdit.
    BOOL EditItem(int iIndex) override
    {
        edits.push_back(iIndex);
        return bRealEdit ? CZaraEditListBox::EditItem(iIndex) : FALSE;
    }
    std::vector<int> events;
    std::vector<int> edits;
    BOOL bRealEdit = FALSE;
};

class EditListBoxTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        ASSERT_TRUE(box.Create(L"&Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 190), &host, 60));
        ASSERT_TRUE(box.SetStandardButtons());
    }
    void TearDown() override
    {
        box.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    void Fill()
    {
        box.AddItem(L"a", 1);
        box.AddItem(L"b", 2);
        box.AddItem(L"c", 3);
    }
    std::vector<CString> Texts()
    {
        std::vector<CString> v;
        for (int i = 0; i < box.GetCount(); ++i)
            v.push_back(box.GetItemText(i));
        return v;
    }
    // wParam 0 carries a click code but no button id, so the edit list has to recognise the button
    // by the handle in lParam. The indexes are 0 New, 1 Delete, 2 Up and 3 Down.
    void Click(int iButton) { box.SendMessage(WM_COMMAND, 0, (LPARAM)box.GetButton(iButton)->GetSafeHwnd()); }
    // Sends the notification the list control gives its parent for a key, so no keyboard focus or
    // real key press is needed.
    void Key(WORD wKey)
    {
        NMLVKEYDOWN nm = {};
        nm.hdr.hwndFrom = box.GetListHwnd();
        nm.hdr.idFrom = 1;
        nm.hdr.code = LVN_KEYDOWN;
        nm.wVKey = wKey;
        box.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    }
    // A null text stands for a cancelled edit, an empty one for a text the user cleared. The item
    // index stays 0 in the structure; the change goes to the selected item, so tests select it
    // first.
    void EndEdit(LPCWSTR lpszText)
    {
        NMLVDISPINFO nm = {};
        nm.hdr.hwndFrom = box.GetListHwnd();
        nm.hdr.idFrom = 1;
        nm.hdr.code = LVN_ENDLABELEDIT;
        nm.item.pszText = const_cast<LPWSTR>(lpszText);
        box.SendMessage(WM_NOTIFY, 1, (LPARAM)&nm);
    }

    CHookedEditList box;
};

TEST_F(EditListBoxTest, TheStandardButtonsStandRightAlignedInTheCaption)
{
    ASSERT_EQ(4, box.GetButtonCount());
    EXPECT_EQ(0xFu, box.GetStandardButtons());
    const CSize size = box.GetButtonSize();
    EXPECT_GT(size.cx, 0);
    CRect rectClient;
    box.GetClientRect(rectClient);
    const CRect rectCaption = box.GetCaptionRect();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        box.GetButton(i)->GetWindowRect(rect);
        box.ScreenToClient(rect);
        // The buttons end one pixel before the right edge. With a client width of 200 and buttons
        // 20 wide, the first starts at 200 - 1 - 80 = 119 and the last at 179.
        EXPECT_EQ(rectClient.right - 1 - (4 - i) * size.cx, rect.left) << "in the order added, left to right";
        EXPECT_EQ(1, rect.top);
        EXPECT_EQ(rectCaption.Height() - 2, rect.Height());
        // Ids 2 to 5 stay clear of the 1 that Key and EndEdit use for the list.
        EXPECT_EQ(i + 2, box.GetButton(i)->GetDlgCtrlID());
    }
    CRect rectList;
    ::GetWindowRect(box.GetListHwnd(), rectList);
    box.ScreenToClient(rectList);
    EXPECT_EQ(CRect(0, rectCaption.bottom, rectClient.right, rectClient.bottom), rectList);

    // The expected key name is built with the same helper, since its wording can depend on the
    // keyboard layout.
    ACCEL accel = {FALT | FVIRTKEY, VK_UP, 0};
    CString strKey;
    CZaraKeyHelper(&accel).Format(strKey);
    EXPECT_EQ(CString(L"Move Item Up (") + strKey + L")", box.GetButton(2)->m_strTooltipText);
    // Only "New (" is compared, which leaves the name of the key open.
    EXPECT_EQ(CString(L"New (Insert)").Left(5), box.GetButton(0)->m_strTooltipText.Left(5));
}

TEST_F(EditListBoxTest, MovesKeepTextAndDataAndStopAtTheEnds)
{
    Fill();
    box.SelectItem(0);
    Click(2);  // up on the first
    Click(3);
    EXPECT_EQ(std::vector<CString>({L"b", L"a", L"c"}), Texts());
    EXPECT_EQ(1, box.GetSelItem());
    EXPECT_EQ(1u, box.GetItemData(1));
    box.SelectItem(2);
    Click(3);  // down on the last
    Click(2);
    EXPECT_EQ(std::vector<CString>({L"b", L"c", L"a"}), Texts());
    EXPECT_EQ(1, box.GetSelItem());
    EXPECT_EQ(3u, box.GetItemData(1));
    // Four clicks but two events: Up on the first item and Down on the last do nothing. "a" moves
    // down to index 1 (401), then "c" moves up to index 1 (301).
    EXPECT_EQ(std::vector<int>({401, 301}), box.events);
    // Checked after the moves, so that none of them may leave this flag FALSE.
    EXPECT_TRUE(box.IsRemovalDeletion());
}

TEST_F(EditListBoxTest, DeleteSelectsTheNextAndKeysRunTheButtons)
{
    // With nothing selected, Delete has to do nothing.
    Click(1);  // delete on an empty list
    EXPECT_EQ(0, box.GetCount());
    Fill();
    box.SelectItem(1);
    Key(VK_DELETE);
    EXPECT_EQ(std::vector<CString>({L"a", L"c"}), Texts());
    EXPECT_EQ(1, box.GetSelItem()) << "the item now at the same index";
    Click(1);
    EXPECT_EQ(0, box.GetSelItem()) << "the last deleted: the new last";
    Key(VK_F2);
    Key(VK_SPACE);
    Key('X');
    // F2 and Space each ask to edit item 0; the letter asks for nothing.
    EXPECT_EQ(std::vector<int>({0, 0}), box.edits);
    Key(VK_INSERT);
    // EditItem answers FALSE here, and the new item stays all the same.
    EXPECT_EQ(2, box.GetCount()) << "a new item";
    EXPECT_EQ(std::vector<int>({0, 0, 1}), box.edits);
}

TEST_F(EditListBoxTest, EndingAnEditAddsRenamesOrDropsTheItem)
{
    Fill();
    box.SelectItem(1);
    EndEdit(L"");
    EXPECT_EQ(L"b", box.GetItemText(1)) << "an empty rename keeps the text";
    EndEdit(L"bee");
    EXPECT_EQ(L"bee", box.GetItemText(1));
    Click(0);  // new
    ASSERT_EQ(4, box.GetCount());
    // New only asks for the edit, and the end of that edit acts on the selected item, so the new
    // one is selected explicitly.
    box.SelectItem(3);
    EndEdit(nullptr);
    EXPECT_EQ(3, box.GetCount()) << "a cancelled new item goes";
    Click(0);
    box.SelectItem(3);
    EndEdit(L"dee");
    EXPECT_EQ(std::vector<CString>({L"a", L"bee", L"c", L"dee"}), Texts());
    // The empty rename and the cancelled new item raise no event; only the rename at index 1 and
    // the addition at index 3 do.
    EXPECT_EQ(std::vector<int>({201, 103}), box.events);
}

TEST_F(EditListBoxTest, EditingOpensTheLabelEditAndDisablesTheButtons)
{
    Fill();
    box.bRealEdit = TRUE;
    box.SelectItem(1);
    ASSERT_TRUE(box.EditItem(1));
    EXPECT_TRUE(box.GetEdit().IsEditing());
    EXPECT_FALSE(box.GetButton(0)->IsWindowEnabled());
    // Cancelling makes the list send its end-of-edit notification with a null text. For an item
    // that existed before, this drops the edit but not the item, unlike a cancelled new one.
    box.GetList()->SendMessage(LVM_CANCELEDITLABEL);
    EXPECT_TRUE(box.GetButton(0)->IsWindowEnabled()) << "the end of the edit enables them";
    EXPECT_EQ(3, box.GetCount());
}

TEST_F(EditListBoxTest, ASecondClickOnTheSelectedLabelEditsIt)
{
    Fill();
    box.SelectItem(1);
    ::SetFocus(box.GetListHwnd());
    CRect rectLabel;
    box.GetList()->GetItemRect(1, rectLabel, LVIR_LABEL);
    CPoint pt = rectLabel.CenterPoint();
    // The item's rectangle is in client coordinates, while a message carries its point in screen
    // coordinates.
    box.GetList()->ClientToScreen(&pt);
    // Calls PreTranslateMessage directly, with lParam 0: the position is found only in the
    // message's point. TRUE means the edit list kept the message from the list control.
    auto Send = [&](UINT message, CPoint ptScreen) {
        MSG msg = {box.GetListHwnd(), message, 0, 0, 0, ptScreen};
        return box.PreTranslateMessage(&msg);
    };
    EXPECT_TRUE(Send(WM_LBUTTONDOWN, pt)) << "eaten";
    EXPECT_TRUE(Send(WM_LBUTTONUP, pt));
    EXPECT_EQ(std::vector<int>({1}), box.edits);

    EXPECT_TRUE(Send(WM_LBUTTONDOWN, pt));
    // The release is still eaten, because the press was, but a shift by the system's drag width no
    // longer counts as a click.
    EXPECT_TRUE(Send(WM_LBUTTONUP, pt + CPoint(::GetSystemMetrics(SM_CXDRAG), 0)));
    EXPECT_EQ(1u, box.edits.size()) << "moved by the drag distance";

    box.GetList()->GetItemRect(2, rectLabel, LVIR_LABEL);
    pt = rectLabel.CenterPoint();
    box.GetList()->ClientToScreen(&pt);
    EXPECT_FALSE(Send(WM_LBUTTONDOWN, pt)) << "an item not selected goes on to the list";
    // The press was not taken, so its release is let through as well.
    EXPECT_FALSE(Send(WM_LBUTTONUP, pt));
    EXPECT_EQ(1u, box.edits.size());
}

TEST_F(EditListBoxTest, TheCaptionIsPaintedInItsBand)
{
    const CRect rectCaption = box.GetCaptionRect();
    // The magenta background cannot pass for one of the expected colours, so a pixel left
    // unpainted fails the checks.
    DibCanvas canvas(rectCaption.Width(), rectCaption.Height(), RGB(255, 0, 255));
    // Paints into the given device context; without PRF_CHILDREN the buttons and the list are not
    // requested.
    box.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.DC().GetSafeHdc(), PRF_CLIENT);
    EXPECT_EQ(g_globalData.m_clrBtnFace, canvas.Pixel(rectCaption.Width() / 2, rectCaption.Height() / 2));
    EXPECT_EQ(g_globalData.m_clrBtnShadow, canvas.Pixel(0, 0));
    // Counts pixels of the exact text colour near the left edge. The low threshold allows for font
    // smoothing, which blends many pixels with the background.
    int nText = 0;
    for (int y = 0; y < rectCaption.Height(); ++y)
        for (int x = 5; x < 60; ++x)
            nText += canvas.Pixel(x, y) == g_globalData.m_clrBtnText ? 1 : 0;
    EXPECT_GT(nText, 5) << "the caption text";
    // Inside a dialog this answer keeps keys such as Enter and the arrows from being taken for
    // dialog navigation.
    EXPECT_EQ(DLGC_WANTALLKEYS, box.SendMessage(WM_GETDLGCODE));
}

TEST(EditListBoxNoWindowTest, OperationsFailWithoutAWindow)
{
    CZaraEditListBox box;
    EXPECT_FALSE(box.SetStandardButtons());
    EXPECT_FALSE(box.AddButton(1, L"tip"));
    // Without a window the count is -1, which tells it from an empty list's 0; the number of
    // buttons is simply 0.
    EXPECT_EQ(-1, box.GetCount());
    EXPECT_EQ(-1, box.GetSelItem());
    EXPECT_EQ(-1, box.AddItem(L"x"));
    EXPECT_TRUE(box.GetItemText(0).IsEmpty());
    EXPECT_FALSE(box.EditItem(0));
    EXPECT_EQ(0, box.GetButtonCount());
}

}  // namespace

namespace {

// Counts the lists asked for before the system has made its window (before
// WM_NCCREATE reached it).
class ListCountingEditList : public CZaraEditListBox {
public:
    int nAskedUnmade = 0;
    CWnd* OnCreateList() override
    {
        if (!m_bMade)
            ++nAskedUnmade;
        // The real list is still made, so the window works as usual while the calls are counted.
        return CZaraEditListBox::OnCreateList();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Set before the base class sees the message, so a list asked for while WM_NCCREATE is
        // being handled is not counted.
        if (message == WM_NCCREATE)
            m_bMade = TRUE;
        return CZaraEditListBox::WindowProc(message, wParam, lParam);
    }

private:
    BOOL m_bMade = FALSE;
};

}  // namespace

// An edit list made through Create makes its list in WM_CREATE, once the
// system has made its own window, not while that window is being made.
TEST_F(ControlsHostFixture, AnEditListMadeThroughCreateMakesItsListOnceItsWindowIsMade)
{
    ListCountingEditList list;
    ASSERT_TRUE(list.Create(L"&Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 190), &host, 61));
    EXPECT_EQ(0, list.nAskedUnmade) << "asked while the window was being created";
    // A count of 0 alone would also fit a list that was never made.
    EXPECT_NE(nullptr, list.GetListHwnd());
    list.DestroyWindow();
}
