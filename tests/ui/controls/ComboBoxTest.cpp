// The combo box's item records, item height, edit part, notice and drop
// button, and the themed drop-down list it attaches.
#include <gtest/gtest.h>

#include "CZaraComboBox.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "ZaraLookControlsTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Drives a real combo box window from the outside: a test creates the combo under a visible popup
// host, calls its methods or sends it messages, and compares the records, sizes or pixels that
// come back. The host exists from SetUp on, but the combo has no window until a test calls Create
// with the styles it needs. The combo object outlives its window, so a test that wants a fresh
// window for each case destroys the old one first. The drawing tests paint into memory canvases
// and compare them with pictures built step by step beside them.
class ComboFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"combo host",
                                  WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // A test may already have destroyed the combo's window; destroying it again then does
        // nothing. The temporary map is emptied by hand because MFC normally does that in its idle
        // loop.
        combo.DestroyWindow();
        host.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    // The rectangle's height covers the field together with its dropped list, as the system reads
    // it for drop-down styles. Control number 31 is what the tests repeat in their hand-made
    // notifications and draw requests. A failed ASSERT leaves only this helper, so the calling
    // test runs on after it.
    void Create(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        ASSERT_TRUE(combo.CreateEx(dwExStyle, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwStyle,
                                   CRect(10, 10, 210, 200), &host, 31));
    }
    CString Text(int nIndex)
    {
        CString str;
        combo.GetLBText(nIndex, str);
        return str;
    }

    ControlsHostWnd host;
    CZaraComboBox combo;
};

TEST_F(ComboFixture, RecordsStayOnTheirItemsInASortedCombo)
{
    Create(CBS_DROPDOWNLIST | CBS_SORT);
    ASSERT_EQ(0, combo.AddString(L"m"));
    combo.GetItemRecord(0, TRUE)->m_nImage = 7;
    ASSERT_EQ(0, combo.AddString(L"c"));  // sorted in before "m"
    combo.GetItemRecord(0, TRUE)->m_nIndent = 12;
    // InsertString does not sort, even under CBS_SORT, so the order is now "c", "m", "a", with the
    // separator flag on index 2.
    ASSERT_EQ(2, combo.InsertString(-1, L"a"));  // inserted at the end, unsorted
    combo.GetItemRecord(2, TRUE)->m_bSeparator = TRUE;
    ASSERT_EQ(3, combo.GetItemDataCount());
    EXPECT_EQ(L"m", Text(1));
    EXPECT_EQ(7, combo.GetItemImage(1));
    EXPECT_EQ(12, combo.GetItemIndent(0));
    // "c" has a record, but only its indent was set; an image number nobody set reads as -1.
    EXPECT_EQ(-1, combo.GetItemImage(0));

    // Removing "c" takes its indent of 12 along and moves the others down one: "m" keeps image 7
    // at index 0, and the separator "a" is found at index 1.
    combo.DeleteString(0);
    EXPECT_EQ(L"m", Text(0));
    EXPECT_EQ(7, combo.GetItemImage(0));
    EXPECT_EQ(0, combo.GetItemIndent(0));
    EXPECT_TRUE(combo.IsItemSeparator(1));
    // Out of range: the plain answers.
    EXPECT_EQ(-1, combo.GetItemImage(5));
    EXPECT_EQ(0, combo.GetItemIndent(-1));
    EXPECT_FALSE(combo.IsItemSeparator(9));

    // The records must go with the strings, or items added later would inherit old images and
    // indents.
    combo.ResetContent();
    EXPECT_EQ(0, combo.GetItemDataCount());
    EXPECT_EQ(-1, combo.GetItemImage(0));
}

// An item's extent is its text's width and more; an index outside the
// items has no extent at all.
TEST_F(ComboFixture, AnIndexOutsideTheItemsHasNoExtent)
{
    Create(CBS_DROPDOWNLIST);
    ASSERT_EQ(0, combo.AddString(L"wide item"));
    combo.GetItemRecord(0, TRUE)->m_nIndent = 6;
    CClientDC dc(&combo);
    // Measured in the same device context that GetItemExtent is given, so that both sizes rest on
    // one font.
    const CSize sizeText = dc.GetTextExtent(CString(L"wide item"));
    const CSize size = combo.GetItemExtent(&dc, 0);
    // Strictly greater: the width has to hold the text, the indent of 6 and some margin beyond
    // them.
    EXPECT_GT(size.cx, sizeText.cx + 6);
    EXPECT_EQ(sizeText.cy, size.cy);
    // With a single item, -1 lies just before the valid range, 1 just past its end, and 40 far
    // outside.
    for (int nIndex : {-1, 1, 40}) {
        SCOPED_TRACE(nIndex);
        EXPECT_EQ(CSize(0, 0), combo.GetItemExtent(&dc, nIndex));
    }
}

TEST_F(ComboFixture, ItemHeightFollowsFontImageAndSpacing)
{
    Create(CBS_DROPDOWNLIST);
    struct Case {
        const char* pszName;
        int nFontHeight;  // 0: the library's default font
        int nImageHeight, nImageMargin, nSpacing;
    };
    const Case cases[] = {
        {"default font", 0, 0, 0, 0},
        {"small font", -11, 0, 0, 0},
        {"large font", -20, 0, 0, 0},
        {"tall image", 0, 40, 3, 0},
        {"spacing", 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CFont font;
        // The default font's expected height is the library's stored text height; the font cases
        // replace it below.
        int nExpected = g_globalData.m_nTextHeight;
        if (c.nFontHeight != 0) {
            font.CreateFontW(c.nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
            combo.SetFont(&font, FALSE);
            CClientDC dc(&combo);
            CFont* pOld = dc.SelectObject(&font);
            TEXTMETRICW tm = {};
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            // The room added to a font depends on its measured height: 13 gives 13 + 2 = 15, while
            // 24 gives 24 + 5 = 29. The metrics are read back because a negative font height
            // leaves out the internal leading, so tmHeight usually exceeds the number asked for.
            nExpected = tm.tmHeight + (tm.tmHeight >= 15 ? 5 : 2);
        } else {
            combo.SendMessage(WM_SETFONT, (WPARAM)g_globalData.m_fontRegular.GetSafeHandle(), FALSE);
        }
        HIMAGELIST hImages = nullptr;
        if (c.nImageHeight > 0) {
            hImages = ::ImageList_Create(16, c.nImageHeight, ILC_COLOR32, 1, 1);
            // The taller of text and image decides. The tall image needs 40 + 2 * 3 = 46, its
            // margin counting above and below.
            nExpected = std::max(nExpected, c.nImageHeight + 2 * c.nImageMargin);
        }
        combo.SetItemSpacing(c.nSpacing);
        combo.SetItemImages(hImages, c.nImageMargin);
        // Spacing is added on both sides after that choice, so a spacing of 4 makes the item 8
        // higher.
        EXPECT_EQ(nExpected + 2 * c.nSpacing, combo.GetItemHeight());
        // The image list belongs to the test, so the combo lets go of it before it is destroyed.
        combo.SetItemImages(nullptr);
        if (hImages != nullptr)
            ::ImageList_Destroy(hImages);
        // The font object is deleted at the end of this round; the combo must not keep its handle.
        combo.SendMessage(WM_SETFONT, 0, FALSE);
    }
}

// Item images may come from a library strip: the item draws its image
// from it, at half strength while disabled, and the strip's size sets the
// item height.
// A box in toolbar mode works as a toolbar's under any parent: its
// dropped items are a pixel lower, and bringing the item height up to date
// leaves its selection field's height alone.
TEST_F(ComboFixture, ToolbarModeLowersTheListItemsAndKeepsTheFieldHeight)
{
    struct Case {
        const char* pszName;
        BOOL bToolBarMode;
        int nDropDownLess;
        bool bFieldKept;
    };
    const Case kCases[] = {
        {"plain", FALSE, 0, false},
        {"toolbar mode", TRUE, DpiScaleValue(1), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        combo.DestroyWindow();
        // Set while the combo has no window, so the mode already holds when the new one is
        // created.
        combo.m_bToolBarMode = c.bToolBarMode;
        Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
        const int nItem = combo.GetItemHeight();
        ASSERT_GT(nItem, 0);
        EXPECT_EQ(nItem - c.nDropDownLess, combo.GetDropDownItemHeight());
        // The field heights the system answers for the item height and
        // for a taller one (it may add its own padding).
        auto fieldFor = [this](int nHeight) {
            // A wParam of -1 addresses the selection field instead of the list items.
            combo.SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, nHeight);
            return (int)combo.SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1, 0);
        };
        const int nFieldOfItem = fieldFor(nItem);
        // This second call also leaves the field at the taller height, which is the starting point
        // for UpdateItemHeight below.
        const int nFieldOwn = fieldFor(nItem + 17);
        // If the system answered both heights alike, the last check could not tell a kept field
        // from a reset one.
        ASSERT_NE(nFieldOfItem, nFieldOwn);
        // A plain combo has its field set back to the item's height here; in toolbar mode the
        // field stays at the taller one.
        combo.UpdateItemHeight();
        EXPECT_EQ(c.bFieldKept ? nFieldOwn : nFieldOfItem, (int)combo.SendMessage(CB_GETITEMHEIGHT, (WPARAM)-1, 0));
    }
}

TEST_F(ComboFixture, ItemImagesFromALibraryStripAreDrawnHalfStrongWhenDisabled)
{
    ScopedAlphaBlend blend(true);
    Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    combo.SendMessage(WM_SETFONT, (WPARAM)g_globalData.m_fontRegular.GetSafeHandle(), FALSE);
    const COLORREF clrImage = RGB(200, 30, 40);
    const int nSide = 16;
    CZaraToolBarImages strip;
    {
        DibCanvas picture(nSide, nSide, clrImage);
        // The top byte of each pixel is its alpha; 255 makes the picture fully opaque, so any
        // weakening seen later comes from drawing the item.
        for (int y = 0; y < nSide; ++y)
            for (int x = 0; x < nSide; ++x)
                picture.SetRaw(x, y, picture.Raw(x, y) | 0xFF000000);
        strip.SetImageSize(CSize(nSide, nSide));
        HBITMAP hbmp = (HBITMAP)::CopyImage(picture.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_GE(strip.AddImage(hbmp, TRUE), 0);
        ::DeleteObject(hbmp);
    }
    const int nMargin = 5;
    ASSERT_TRUE(combo.SetItemImages(strip, nMargin));
    EXPECT_EQ(CSize(nSide, nSide), combo.GetItemImageSize());
    // The image asks for 16 + 2 * 5 = 26, which counts unless the text is taller.
    EXPECT_EQ(std::max(g_globalData.m_nTextHeight, nSide + 2 * nMargin), combo.GetItemHeight());

    ASSERT_EQ(0, combo.AddString(L"Red"));
    combo.GetItemRecord(0, TRUE)->m_nImage = 0;
    const CRect rectItem(0, 0, 120, 24);
    // The image stands one text margin in and is centred vertically: (24 - 16) / 2 puts its top at
    // 4 in a row 24 high.
    const CPoint ptImage(rectItem.left + DpiScaleValue(2), rectItem.top + (rectItem.Height() - nSide) / 2);
    struct Case {
        UINT nState;
        BYTE nAlpha;
    };
    // Alpha 127 is half of 255, rounded down.
    const Case cases[] = {{0, 255}, {ODS_DISABLED, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAlpha);
        DibCanvas drawn(rectItem.Width(), rectItem.Height(), RGB(255, 0, 255));
        // Filled in by hand as the system would for WM_DRAWITEM, so DrawItem can paint into the
        // canvas without a window being repainted.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = 31;
        dis.itemID = 0;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = c.nState;
        dis.hwndItem = combo.GetSafeHwnd();
        dis.hDC = drawn.DC().GetSafeHdc();
        dis.rcItem = rectItem;
        combo.DrawItem(&dis);

        // The same image drawn by the strip over the item's background.
        DibCanvas expected(rectItem.Width(), rectItem.Height(), drawn.Pixel(rectItem.right - 1, 0));
        // The expected canvas starts in the colour DrawItem left at the top right corner, clear of
        // image and text, so the check does not depend on a particular background. The strip is
        // drawn between PrepareDraw and EndDraw, which share this state.
        CZaraDrawState ds;
        ASSERT_TRUE(strip.PrepareDraw(ds));
        strip.Draw(&expected.DC(), ptImage.x, ptImage.y, 0, FALSE, FALSE, FALSE, FALSE, FALSE, c.nAlpha);
        strip.EndDraw(ds);
        int nDiffering = 0;
        for (int y = ptImage.y; y < ptImage.y + nSide; ++y)
            for (int x = ptImage.x; x < ptImage.x + nSide; ++x)
                nDiffering += DibCanvas::Near(drawn.Pixel(x, y), expected.Pixel(x, y), 2) ? 0 : 1;
        EXPECT_EQ(0, nDiffering);
        const COLORREF clrCentre = drawn.Pixel(ptImage.x + nSide / 2, ptImage.y + nSide / 2);
        // At full strength the centre is the image's own colour, and when disabled it must not be.
        // The next check also tells it from the background, so an image that was not drawn at all
        // fails too.
        EXPECT_EQ(c.nAlpha == 255, DibCanvas::Near(clrImage, clrCentre, 2));
        EXPECT_FALSE(DibCanvas::Near(drawn.Pixel(rectItem.right - 1, 0), clrCentre, 2));
    }
}

TEST_F(ComboFixture, TheEditPartAttachesToTheEditChildOnlyWhenNeeded)
{
    Create(CBS_DROPDOWN);
    EXPECT_EQ(nullptr, combo.GetEditCtrl().GetSafeHwnd());  // plain: nothing to do
    combo.SetPrompt(L"Pick one");
    // Setting a prompt is what makes the combo need its edit part, so only now is the system's
    // edit child attached.
    ASSERT_NE(nullptr, combo.GetEditCtrl().GetSafeHwnd());
    wchar_t szClass[16] = {};
    ::GetClassNameW(combo.GetEditCtrl().GetSafeHwnd(), szClass, 15);
    EXPECT_STREQ(L"Edit", szClass);
    EXPECT_EQ(combo.GetSafeHwnd(), ::GetParent(combo.GetEditCtrl().GetSafeHwnd()));
    EXPECT_EQ(CString(L"Pick one"), combo.GetEditCtrl().GetPrompt());
    // The same object is used again for a window of another style, so the first window has to go.
    combo.DestroyWindow();

    Create(CBS_DROPDOWNLIST);
    combo.SetPrompt(L"Pick one");
    EXPECT_EQ(nullptr, combo.GetEditCtrl().GetSafeHwnd());  // a drop list has no edit
}

TEST_F(ComboFixture, ANoticeClearsOnEditUpdateAndSelectionChange)
{
    for (UINT nCode : {(UINT)CBN_EDITUPDATE, (UINT)CBN_SELCHANGE}) {
        SCOPED_TRACE(nCode);
        Create(CBS_DROPDOWN);
        combo.AddString(L"one");
        combo.SetNotice(L"Not found", RGB(200, 0, 0));
        ASSERT_NE(nullptr, combo.GetEditCtrl().GetSafeHwnd());
        EXPECT_EQ(CString(L"Not found"), combo.GetEditCtrl().GetNotice());
        // Sent by hand to the parent, as the system does, with the control number in the low word
        // and the code in the high one. Changing the selection from code would not send
        // CBN_SELCHANGE.
        host.SendMessage(WM_COMMAND, MAKEWPARAM(31, nCode), (LPARAM)combo.GetSafeHwnd());
        EXPECT_TRUE(combo.GetEditCtrl().GetNotice().IsEmpty());
        combo.DestroyWindow();
    }
}

TEST_F(ComboFixture, ARightAlignedComboHasItsButtonOnTheLeft)
{
    for (DWORD dwExStyle : {(DWORD)0, (DWORD)WS_EX_RIGHT}) {
        Create(CBS_DROPDOWNLIST, dwExStyle);
        combo.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
        // RDW_UPDATENOW paints within the call, so the button's rectangle is asked for only after
        // a complete paint in the themed state.
        combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        CRect rectClient;
        combo.GetClientRect(rectClient);
        const CRect rect = combo.GetDropButtonRect();
        ASSERT_FALSE(rect.IsRectEmpty());
        if (dwExStyle != 0)
            EXPECT_EQ(0, rect.left);
        else
            EXPECT_EQ(rectClient.right, rect.right);
        // With a scroll bar 17 wide and no scaling, the button is 17 + 4 = 21 wide on either side.
        EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL) + DpiScaleValue(4), rect.Width());
        combo.DestroyWindow();
    }
}

TEST_F(ComboFixture, AThemedComboAttachesItsDropDownList)
{
    // The mask is global and outlives this test. The bit is set before the combo is created and
    // the old value returns right after the theme message, ahead of the first ASSERT that could
    // end the test early.
    const DWORD dwMask = InternalScrollBarControlMask;
    InternalScrollBarControlMask |= 0x80;
    Create(CBS_DROPDOWNLIST);
    combo.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    InternalScrollBarControlMask = dwMask;
    COMBOBOXINFO cbi = {};
    // GetComboBoxInfo fails unless the structure's size is filled in first.
    cbi.cbSize = sizeof(cbi);
    ASSERT_TRUE(::GetComboBoxInfo(combo.GetSafeHwnd(), &cbi));
    EXPECT_EQ(cbi.hwndList, combo.GetDropDownList().GetSafeHwnd());
    EXPECT_EQ(&combo, combo.GetDropDownList().m_pOwnerCombo);
}

}  // namespace

namespace {

TEST_F(ComboFixture, TheDroppedListKeepsToTheWorkAreaAndLeavesItsFirstPressAlone)
{
    Create(CBS_DROPDOWNLIST);
    combo.SetItemSpacing(2);
    CZaraDropDownListBox& list = combo.GetDropDownList();
    // The list is created directly here and not attached by theming, so the test sets its link to
    // the combo, whose item spacing decides the outcome below.
    list.m_pOwnerCombo = &combo;
    // LBS_NOINTEGRALHEIGHT keeps the list box from rounding its height to whole items, which would
    // upset the exact heights compared below.
    ASSERT_TRUE(list.CreateEx(0, L"ListBox", L"", WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, CRect(0, 0, 100, 50),
                              &host, 0));
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // Asks for 500 more than the work area holds. With item spacing set, the height is cut to the
    // work area.
    list.SetWindowPos(nullptr, 0, 0, 100, rectWork.Height() + 500, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rect;
    list.GetWindowRect(rect);
    EXPECT_EQ(rectWork.Height(), rect.Height());
    // Without spacing the same request goes through unchanged, so the limit applies only to a
    // spaced list.
    combo.SetItemSpacing(0);
    list.SetWindowPos(nullptr, 0, 0, 100, rectWork.Height() + 500, SWP_NOZORDER | SWP_NOACTIVATE);
    list.GetWindowRect(rect);
    EXPECT_EQ(rectWork.Height() + 500, rect.Height());

    // The first press on the list's bar is the list's own; later ones are the
    // engine's, which leaves the capture to the list.
    CZaraScrollBarImpl engine(TRUE, FALSE);
    engine.SetBarRect(CRect(80, 0, 100, 200));
    // The point lies in the middle of the bar. FALSE means the engine did not take the press; it
    // only marks it on the list, and the second, identical press is taken.
    EXPECT_FALSE(engine.OnLButtonDown(&list, 90, 100));
    EXPECT_TRUE(list.m_bFirstPress);
    EXPECT_TRUE(engine.OnLButtonDown(&list, 90, 100));
    EXPECT_NE(list.GetSafeHwnd(), ::GetCapture());
    EXPECT_TRUE(engine.OnLButtonUp(&list, 90, 100));
    list.DestroyWindow();
}

}  // namespace

namespace {

// A look that paints the closed box itself reaches the combo box's window
// through the registered table.
TEST_F(ComboFixture, TheLookTableAnswersTheComboBoxWindow)
{
    Create(CBS_DROPDOWNLIST);
    const zara::LookControlsTable& table = zara::LookControls();
    ASSERT_NE(nullptr, table.pfnComboBoxWnd);
    CWnd* pWnd = table.pfnComboBoxWnd(&combo);
    ASSERT_NE(nullptr, pWnd);
    EXPECT_EQ(combo.GetSafeHwnd(), pWnd->GetSafeHwnd());
}

}  // namespace

namespace {

// Counts the paint messages the combo box leaves to the system.
class DefaultPaintCountingCombo : public CZaraComboBox {
public:
    int nPaints = 0;
    int nNcPaints = 0;

protected:
    // In MFC a message arrives here when no handler took it or when a handler passed it on through
    // Default, so the counters show exactly the paints the combo did not do itself.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++nPaints;
        if (message == WM_NCPAINT)
            ++nNcPaints;
        return CZaraComboBox::DefWindowProc(message, wParam, lParam);
    }
};

// Old systems paint a themed combo box, frame and client, the system's way.
TEST_F(ComboFixture, OldSystemsLeaveBothPaintsToTheSystem)
{
    for (BOOL bWin9x : {FALSE, TRUE}) {
        SCOPED_TRACE(bWin9x);
        ScopedValue<BOOL> old9x(g_globalData.m_bIsWin9x, bWin9x);
        DefaultPaintCountingCombo counting;
        ASSERT_TRUE(counting.CreateEx(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                      CRect(10, 10, 210, 200), &host, 32));
        counting.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
        // Creation and the theme message may have painted already; only the redraw that follows is
        // to be counted.
        counting.nPaints = 0;
        counting.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // The redraw may have painted the frame as well, so this count starts again just before
        // the one message sent by hand.
        counting.nNcPaints = 0;
        // A wParam of 1 in place of a region handle asks for the whole frame.
        counting.SendMessage(WM_NCPAINT, 1);
        EXPECT_EQ(bWin9x ? 1 : 0, counting.nPaints);
        EXPECT_EQ(bWin9x ? 1 : 0, counting.nNcPaints);
        counting.DestroyWindow();
    }
}

}  // namespace

namespace combo_box_test {

const COLORREF kFill = RGB(30, 140, 60);
const COLORREF kText = RGB(250, 240, 10);
const COLORREF kGlassText = RGB(200, 20, 180);

// Fills items in its own colour and writes glass text in another, so a
// picture shows which way an item went.
class CComboItemsLook : public CZaraVisualManager {
    // The manager is given a runtime class and not an object, so the look must be creatable from
    // it.
    DECLARE_DYNCREATE(CComboItemsLook)
public:
    COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox*, int, CRect rect, BOOL, BOOL) override
    {
        pDC->FillSolidRect(rect, kFill);
        // The returned colour is the one the item's text is then written in when the combo is not
        // on glass.
        return kText;
    }
    BOOL OnDrawControlText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, int, COLORREF) override
    {
        // Ignores the colour passed in, so text in kGlassText proves that it came this way. The
        // old colour is put back because the device context is the caller's.
        const COLORREF clrOld = pDC->SetTextColor(kGlassText);
        pDC->DrawText(strText, rect, uiFormat);
        pDC->SetTextColor(clrOld);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CComboItemsLook, CZaraVisualManager)

// An item drawn the plain way: its rectangle filled, its text written one
// text margin in.
void DrawExpectedItem(DibCanvas& canvas, const CRect& rect, COLORREF clrFill, COLORREF clrText,
                      const CString& strText)
{
    CDC& dc = canvas.DC();
    dc.FillSolidRect(rect, clrFill);
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    CRect rectText = rect;
    // The margin comes off both sides: unscaled, a row of 120 leaves the text from 2 to 118.
    rectText.DeflateRect(DpiScaleValue(2), 0);
    dc.DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(pOldFont);
}

int DifferingPixels(const DibCanvas& drawn, const DibCanvas& expected, const CRect& rect)
{
    // Right and bottom are exclusive, and the rectangle must lie within both canvases. The
    // tolerance of 2 lets small rounding differences pass.
    int nDiffering = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            nDiffering += DibCanvas::Near(drawn.Pixel(x, y), expected.Pixel(x, y), 2) ? 0 : 1;
    return nDiffering;
}

// An owner-drawn combo painted in the look or on glass shows its selected
// item in the selection field.
TEST_F(ComboFixture, AnOwnerDrawnComboShowsItsSelectedItemInTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CComboItemsLook));
    // Runs when the test ends, even through a failed ASSERT, so the next test does not inherit
    // this look.
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    struct Case {
        BOOL bOnGlass;
        COLORREF clrFill;
        COLORREF clrText;
    };
    // Off glass the look both fills the field and chooses the text colour. On glass the fill is
    // the plain window colour and only the text goes through the look.
    const Case cases[] = {{FALSE, kFill, kText}, {TRUE, g_globalData.m_clrWindow, kGlassText}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bOnGlass);
        Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
        combo.SendMessage(WM_SETFONT, (WPARAM)g_globalData.m_fontRegular.GetSafeHandle(), FALSE);
        combo.AddString(L"Alpha");
        combo.AddString(L"Wide Bravo");
        // The second item is selected, so a combo that always showed its first one would fail.
        combo.SetCurSel(1);
        combo.SendMessage(c.bOnGlass ? ZARA_ONSETCONTROLAERO : ZARA_ONSETCONTROLVMMODE, TRUE);
        CRect rectClient;
        combo.GetClientRect(rectClient);
        DibCanvas drawn(rectClient.Width(), rectClient.Height(), RGB(255, 0, 255));
        combo.OnDraw(&drawn.DC(), FALSE);

        CRect rectField = rectClient;
        // The field is the client area less 2 on each side and less the button: with a client 200
        // wide and a scroll bar of 17 it runs from 2 to 181.
        rectField.DeflateRect(2, 2);
        rectField.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        DibCanvas expected(rectClient.Width(), rectClient.Height(), RGB(255, 0, 255));
        DrawExpectedItem(expected, rectField, c.clrFill, c.clrText, L"Wide Bravo");
        EXPECT_EQ(0, DifferingPixels(drawn, expected, rectField));
        combo.DestroyWindow();
    }
}

// On glass the dropped list's items are filled the plain way but written
// through the look's glass text.
TEST_F(ComboFixture, ListItemsOnGlassAreWrittenThroughTheLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CComboItemsLook));
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    combo.AddString(L"Charlie");
    combo.SendMessage(ZARA_ONSETCONTROLAERO, TRUE);
    const CRect rectItem(0, 0, 120, 20);
    DibCanvas drawn(rectItem.Width(), rectItem.Height(), RGB(255, 0, 255));
    // DrawItem is called directly, so the test selects the font that the expected picture uses,
    // and takes it out again before the canvas goes.
    CFont* pOldFont = drawn.DC().SelectObject(&g_globalData.m_fontRegular);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = 31;
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = combo.GetSafeHwnd();
    dis.hDC = drawn.DC().GetSafeHdc();
    dis.rcItem = rectItem;
    combo.DrawItem(&dis);
    drawn.DC().SelectObject(pOldFont);

    DibCanvas expected(rectItem.Width(), rectItem.Height(), RGB(255, 0, 255));
    // The plain window colour, not kFill: on glass the look's own fill must not show in the list.
    DrawExpectedItem(expected, rectItem, ::GetSysColor(COLOR_WINDOW), kGlassText, L"Charlie");
    EXPECT_EQ(0, DifferingPixels(drawn, expected, rectItem));
}

// Records whether the field it fills is drawn focused and selected.
class CFocusRecordingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CFocusRecordingLook)
public:
    // Static because the manager creates the look itself, which leaves the test no object to ask.
    static std::vector<std::pair<BOOL, BOOL>> s_fills;
    COLORREF OnFillComboBoxItem(CDC* pDC, CZaraComboBox* pCombo, int nIndex, CRect rect, BOOL bFocused,
                                BOOL bSelected) override
    {
        s_fills.emplace_back(bFocused, bSelected);
        // Passed on to the base look so that recording does not change what is painted.
        return CZaraVisualManager::OnFillComboBoxItem(pDC, pCombo, nIndex, rect, bFocused, bSelected);
    }
};
IMPLEMENT_DYNCREATE(CFocusRecordingLook, CZaraVisualManager)
std::vector<std::pair<BOOL, BOOL>> CFocusRecordingLook::s_fills;

// The field counts as focused only while the combo itself has the focus:
// while the user types in the edit part, the field is drawn as any other.
TEST_F(ComboFixture, TheFieldIsDrawnFocusedOnlyWhileTheComboItselfHasTheFocus)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CFocusRecordingLook));
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    struct Case {
        const char* pszName;
        DWORD dwStyle;
        BOOL bFocused;
    };
    const Case cases[] = {
        {"a list combo with the focus", CBS_DROPDOWNLIST, TRUE},
        {"a drop-down combo whose edit part has the focus", CBS_DROPDOWN, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(c.dwStyle | CBS_HASSTRINGS);
        combo.AddString(L"Alpha");
        combo.SetCurSel(0);
        combo.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
        combo.SetFocus();
        // A drop-down combo hands the focus to its edit child, so either window may hold it here.
        ASSERT_TRUE(::GetFocus() == combo.GetSafeHwnd() || ::IsChild(combo.GetSafeHwnd(), ::GetFocus()));
        // Taking the focus and the theme may already have painted the field; only the OnDraw below
        // is to be recorded.
        CFocusRecordingLook::s_fills.clear();
        CRect rectClient;
        combo.GetClientRect(rectClient);
        DibCanvas drawn(rectClient.Width(), rectClient.Height(), RGB(255, 0, 255));
        combo.OnDraw(&drawn.DC(), FALSE);
        // Exactly one fill is expected, with both flags alike, so a missing or repeated fill fails
        // as well.
        const std::vector<std::pair<BOOL, BOOL>> fills = {{c.bFocused, c.bFocused}};
        EXPECT_EQ(fills, CFocusRecordingLook::s_fills);
        combo.DestroyWindow();
    }
}

}  // namespace combo_box_test
