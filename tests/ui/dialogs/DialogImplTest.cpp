/*
 * Checks how a dialog's implementation object treats its child controls and its background.
 * Switching the look on walks the children, puts library objects on the kinds it knows, tells the
 * children of the mode and deletes its own objects when the dialog is destroyed. Other tests hand
 * the painting methods a canvas and read pixels back, or compare the brush returned for a
 * control's colour request. The recording classes get in either through the static class map or by
 * subclassing a child directly. That map and the global keyboard-cue flag outlive a dialog, so a
 * test that changes them has to put them back.
 */
#include "DialogTestSupport.h"

#include "CZaraButton.h"
#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraGroup.h"
#include "CZaraProgressCtrl.h"
#include "CZaraScrollBar.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"

namespace {

// Counts the buttons the subclassing creates and deletes.
class CountingButton : public CZaraButton {
    // Objects are made from the runtime class found in the class map, so a class has to support
    // dynamic creation to be put there.
    DECLARE_DYNCREATE(CountingButton)
public:
    CountingButton() { ++s_nAlive; }
    ~CountingButton() override { --s_nAlive; }
    // Static, because the dialog creates and deletes the objects itself and the test reads the
    // count after they are gone.
    static int s_nAlive;
};
IMPLEMENT_DYNCREATE(CountingButton, CZaraButton)
int CountingButton::s_nAlive = 0;

// Counts the WM_DESTROY messages the subclassed edits see themselves.
class DestroyCountingEdit : public CZaraEdit {
    DECLARE_DYNCREATE(DestroyCountingEdit)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counted on the way in and then passed on, so the control still does its normal clean-up.
        // An object deleted or detached before its window goes would never get here.
        if (message == WM_DESTROY)
            ++s_nDestroyed;
        return CZaraEdit::WindowProc(message, wParam, lParam);
    }
    static int s_nDestroyed;
};
IMPLEMENT_DYNCREATE(DestroyCountingEdit, CZaraEdit)
int DestroyCountingEdit::s_nDestroyed = 0;

// Records the mode messages a plain child gets.
class ModeRecorder : public CWnd {
public:
    // An ordinary member is enough here, unlike the static counters above: the test owns this
    // object, attaches it by hand and can read it afterwards.
    int nModeMessages = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONSETCONTROLVMMODE)
            ++nModeMessages;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(DialogImplKinds, ClassNameAndStyleTable)
{
    struct Case {
        LPCTSTR lpszClass;
        DWORD dwStyle;
        int nKind;
    };
    // The button's type sits in the low bits of the style. The group box with WS_TABSTOP shows
    // that those bits must be masked out first, since comparing the whole style would miss it. A
    // kind of -1 means that the control is left alone.
    const Case cases[] = {
        {L"Static", SS_LEFT, CZaraDlgImpl::ControlStatic},
        {L"Static", SS_ICON, CZaraDlgImpl::ControlStatic},
        {L"Button", BS_PUSHBUTTON, CZaraDlgImpl::ControlButton},
        {L"Button", BS_AUTORADIOBUTTON, CZaraDlgImpl::ControlButton},
        {L"Button", BS_GROUPBOX, CZaraDlgImpl::ControlGroup},
        {L"Button", BS_GROUPBOX | WS_TABSTOP, CZaraDlgImpl::ControlGroup},
        {L"msctls_progress32", 0, CZaraDlgImpl::ControlProgress},
        {L"msctls_trackbar32", 0, CZaraDlgImpl::ControlSlider},
        {L"Edit", 0, CZaraDlgImpl::ControlEdit},
        {L"ComboBox", 0, CZaraDlgImpl::ControlComboBox},
        {L"ScrollBar", 0, CZaraDlgImpl::ControlScrollBar},
        {L"msctls_updown32", 0, CZaraDlgImpl::ControlSpin},
        {L"static", 0, -1},  // exact, case-sensitive
        {L"ListBox", 0, -1},
        {L"SysListView32", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.lpszClass).GetString() << " " << c.dwStyle);
        EXPECT_EQ(c.nKind, CZaraDlgImpl::ControlKindOf(c.lpszClass, c.dwStyle));
    }
}

TEST_F(TestDialogFixture, VisualManagerStyleSubclassesTheKnownChildren)
{
    Create();
    CZaraStatic boundLabel;  // a member bound before the look is switched on keeps its class
    // SubclassWindow makes this object the permanent one for the handle. The walk over the
    // children must respect that, because a window can have only one such object.
    ASSERT_TRUE(boundLabel.SubclassWindow(::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_LABEL)));
    dlg.EnableVisualManagerStyle(TRUE);

    EXPECT_EQ(&boundLabel, Permanent(IDC_TEST_LABEL));
    EXPECT_TRUE(boundLabel.m_bVisualManagerStyle);
    // DYNAMIC_DOWNCAST gives null both for a null pointer and for an object of another class, so
    // each of these checks covers that an object exists and that it has the right class.
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_PUSH)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_CHECK)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_RADIO1)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDOK)));
    CZaraGroup* pGroup = DYNAMIC_DOWNCAST(CZaraGroup, Permanent(IDC_TEST_GROUP));
    ASSERT_NE(nullptr, pGroup);
    EXPECT_TRUE(pGroup->m_bOwnerDrawn);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraStatic, Permanent(IDC_TEST_ICON)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraStatic, Permanent(IDC_TEST_ETCHED)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraProgressCtrl, Permanent(IDC_TEST_PROGRESS)));
    // Edits and combo boxes take the library's classes and hear of the look;
    // list boxes are never subclassed.
    CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, Permanent(IDC_TEST_EDIT));
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(pEdit->m_bVisualManagerStyle);
    CZaraComboBox* pCombo = DYNAMIC_DOWNCAST(CZaraComboBox, Permanent(IDC_TEST_COMBO));
    ASSERT_NE(nullptr, pCombo);
    EXPECT_TRUE(pCombo->m_bVisualManagerStyle);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraComboBox, Permanent(IDC_TEST_COMBO_SIMPLE)));
    EXPECT_EQ(nullptr, Permanent(IDC_TEST_LIST));
    CZaraButton* pPush = DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_PUSH));
    EXPECT_TRUE(pPush->m_bVisualManagerStyle);

    // Switching again subclasses nothing twice; switching off tells but keeps the objects.
    const int nSubclassed = dlg.m_DialogImpl.GetSubclassedCount();
    dlg.EnableVisualManagerStyle(TRUE);
    EXPECT_EQ(nSubclassed, dlg.m_DialogImpl.GetSubclassedCount());
    dlg.EnableVisualManagerStyle(FALSE);
    EXPECT_EQ(nSubclassed, dlg.m_DialogImpl.GetSubclassedCount());
    EXPECT_FALSE(pPush->m_bVisualManagerStyle);
    EXPECT_FALSE(boundLabel.m_bVisualManagerStyle);
    // Destroyed here and not left to TearDown, because boundLabel is local and would otherwise go
    // out of scope while still attached to a live control.
    dlg.DestroyWindow();
}

TEST_F(TestDialogFixture, ScrollBarsAndSpinsTakeTheLibrarysClasses)
{
    Create();
    // The two controls are made by hand before the look is switched on, since the switch deals
    // with the children that exist at that time. The id sets the position: 901 gives y = 10 + 1 *
    // 20 = 30 and 902 gives 50.
    const auto child = [this](LPCWSTR lpszClass, DWORD dwStyle, int nId) {
        return ::CreateWindowExW(0, lpszClass, L"", WS_CHILD | WS_VISIBLE | dwStyle, 250, 10 + nId % 10 * 20, 16, 60,
                                 dlg.GetSafeHwnd(), (HMENU)(INT_PTR)nId, AfxGetInstanceHandle(), nullptr);
    };
    ASSERT_NE(nullptr, child(L"ScrollBar", SBS_VERT, 901));
    ASSERT_NE(nullptr, child(UPDOWN_CLASSW, 0, 902));
    dlg.EnableVisualManagerStyle(TRUE);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraScrollBar, Permanent(901)));
    CZaraSpinButtonCtrl* pSpin = DYNAMIC_DOWNCAST(CZaraSpinButtonCtrl, Permanent(902));
    ASSERT_NE(nullptr, pSpin);
    EXPECT_TRUE(pSpin->m_bVisualManagerStyle);
    dlg.DestroyWindow();
}

TEST_F(TestDialogFixture, ExcludedIdsAndClassesGetNeitherSubclassingNorMessage)
{
    Create();
    // The handles are kept because an excluded control has no permanent object through which the
    // test could reach it later.
    HWND hwndPush = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_PUSH);
    HWND hwndCheck = ::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_CHECK);
    dlg.m_DialogImpl.m_lstNonSubclassedClasses.AddTail(L"Static");
    CList<UINT, UINT> lstFirst;
    lstFirst.AddTail(IDC_TEST_PUSH);
    CList<UINT, UINT> lstSecond;
    lstSecond.AddTail(IDC_TEST_CHECK);
    dlg.EnableVisualManagerStyle(FALSE, FALSE, &lstFirst);  // stores the first list only
    // Passing no list must not clear the stored one: the push button stays excluded although this
    // call does not name it.
    dlg.EnableVisualManagerStyle(TRUE, FALSE, nullptr);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwndPush));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraButton, CWnd::FromHandlePermanent(hwndCheck)));
    EXPECT_EQ(nullptr, Permanent(IDC_TEST_LABEL));  // excluded class
    EXPECT_EQ(nullptr, Permanent(IDC_TEST_ICON));

    // A later list does not replace the stored one.
    EXPECT_EQ(1, (int)dlg.m_DialogImpl.m_lstNonSubclassedItems.GetCount());
    // The list stored first wins. The count stays at 1 and the head is still the push button, so
    // the check box's id was neither added nor put in its place.
    dlg.EnableVisualManagerStyle(TRUE, FALSE, &lstSecond);
    EXPECT_EQ(1, (int)dlg.m_DialogImpl.m_lstNonSubclassedItems.GetCount());
    EXPECT_EQ(IDC_TEST_PUSH, (int)dlg.m_DialogImpl.m_lstNonSubclassedItems.GetHead());

    // The excluded id gets no mode message at all; an included plain child does.
    ModeRecorder push, list;
    // The recorders are attached only after the look has been applied, so they do not affect the
    // subclassing checks above. The next switch then shows who is told: the list box gets the
    // message although it is never given a library class.
    ASSERT_TRUE(push.SubclassWindow(hwndPush));
    ASSERT_TRUE(list.SubclassWindow(::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_LIST)));
    dlg.EnableVisualManagerStyle(TRUE);
    EXPECT_EQ(0, push.nModeMessages);
    EXPECT_EQ(1, list.nModeMessages);
    // Both recorders are local. If they were still attached at the end, their destructors would
    // destroy the controls' windows.
    push.UnsubclassWindow();
    list.UnsubclassWindow();

    // The colour handler leaves excluded ids and classes to the default.
    CClientDC dc(&dlg);
    // A null brush means that the dialog has no answer of its own and leaves the colour to the
    // default handling.
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.OnCtlColor(&dc, Item(IDC_TEST_PUSH), CTLCOLOR_STATIC));
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.OnCtlColor(&dc, Item(IDC_TEST_LABEL), CTLCOLOR_STATIC));
}

TEST_F(TestDialogFixture, SubclassedObjectsAreDeletedAtDestroy)
{
    // The map is static and is consulted when the look is switched on, so the entry has to be
    // there before that call.
    CZaraDlgImpl::m_ControlClasses.SetAt(CZaraDlgImpl::ControlButton, RUNTIME_CLASS(CountingButton));
    Create();
    dlg.EnableVisualManagerStyle(TRUE);
    // Push, check, two radios, OK and Cancel.
    EXPECT_EQ(6, CountingButton::s_nAlive);
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(CountingButton, Permanent(IDOK)));
    dlg.DestroyWindow();
    EXPECT_EQ(0, CountingButton::s_nAlive);
    EXPECT_EQ(0, dlg.m_DialogImpl.GetSubclassedCount());
    // Emptied so that later tests get the library's own button class again and not the counting
    // one.
    CZaraDlgImpl::m_ControlClasses.RemoveAll();
}

// A subclassed control still has its window when the dialog goes: the
// control handles its own WM_DESTROY (closing its popups and tooltip)
// before its object is deleted.
TEST_F(TestDialogFixture, SubclassedControlsSeeTheirOwnDestroy)
{
    CZaraDlgImpl::m_ControlClasses.SetAt(CZaraDlgImpl::ControlEdit, RUNTIME_CLASS(DestroyCountingEdit));
    // The counter is static and keeps its value between tests, so it has to start at zero here.
    DestroyCountingEdit::s_nDestroyed = 0;
    Create();
    dlg.EnableVisualManagerStyle(TRUE);
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(DestroyCountingEdit, Permanent(IDC_TEST_EDIT)));
    dlg.DestroyWindow();
    CZaraDlgImpl::m_ControlClasses.RemoveAll();
    // Exactly one: the object was still attached when its window went, and it got the message
    // once. The count of zero below shows that the dialog then let go of the object.
    EXPECT_EQ(1, DestroyCountingEdit::s_nDestroyed);
    EXPECT_EQ(0, dlg.m_DialogImpl.GetSubclassedCount());
}

TEST_F(TestDialogFixture, CtlColorTable)
{
    Create();
    CClientDC dc(&dlg);
    // A null brush paints nothing, so the dialog's background shows through the control. That
    // makes it a different answer from a null handle, which means no brush was chosen.
    HBRUSH hbrNull = (HBRUSH)::GetStockObject(NULL_BRUSH);
    HBRUSH hbrWhite = (HBRUSH)::GetStockObject(WHITE_BRUSH);
    // The look may have no brush of its own. The rows that expect the look's brush then expect
    // null, so the table holds either way.
    CBrush* pDialogBrush = CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(&dlg);
    HBRUSH hbrDialog = pDialogBrush != nullptr ? (HBRUSH)pDialogBrush->GetSafeHandle() : nullptr;

    // A plain static of each style: text (SS_LEFT), icon, etched line.
    struct Case {
        int nId;
        BOOL bTransparent, bWhite, bLook;
        UINT nCtlColor;
        HBRUSH hbrExpected;
    };
    // White wins in every row that sets it, even over the look. Where transparency and the look
    // are both on, the two kinds part: the etched static keeps the null brush, while the check box
    // takes the look's brush. An edit, or a colour request of another type, gets no brush at all.
    const Case cases[] = {
        {IDC_TEST_LABEL, TRUE, FALSE, FALSE, CTLCOLOR_STATIC, hbrNull},
        {IDC_TEST_LABEL, FALSE, TRUE, FALSE, CTLCOLOR_STATIC, hbrWhite},
        {IDC_TEST_LABEL, FALSE, FALSE, TRUE, CTLCOLOR_STATIC, hbrDialog},
        {IDC_TEST_ICON, TRUE, FALSE, FALSE, CTLCOLOR_STATIC, hbrDialog},  // SS_ICON is not transparent
        {IDC_TEST_ICON, TRUE, TRUE, FALSE, CTLCOLOR_STATIC, hbrWhite},
        {IDC_TEST_ETCHED, TRUE, FALSE, TRUE, CTLCOLOR_STATIC, hbrNull},
        {IDC_TEST_CHECK, TRUE, FALSE, TRUE, CTLCOLOR_STATIC, hbrDialog},
        {IDC_TEST_CHECK, TRUE, FALSE, FALSE, CTLCOLOR_STATIC, hbrNull},
        {IDC_TEST_CHECK, TRUE, TRUE, FALSE, CTLCOLOR_STATIC, hbrWhite},
        {IDC_TEST_PUSH, TRUE, TRUE, TRUE, CTLCOLOR_STATIC, hbrWhite},  // type 0: not the look's branch
        {IDC_TEST_EDIT, TRUE, FALSE, TRUE, CTLCOLOR_STATIC, nullptr},
        {IDC_TEST_LABEL, TRUE, FALSE, TRUE, CTLCOLOR_EDIT, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.nId << " transparent " << c.bTransparent << " white "
                                        << c.bWhite << " look " << c.bLook);
        // The flags are set directly and not through the dialog's methods, so no control is
        // subclassed and no message is sent between rows; just the choice of the brush is tested.
        dlg.m_DialogImpl.m_bTransparentStaticCtrls = c.bTransparent;
        dlg.m_DialogImpl.m_bWhiteBackground = c.bWhite;
        dlg.m_DialogImpl.m_bVisualManagerStyle = c.bLook;
        EXPECT_EQ(c.hbrExpected, dlg.m_DialogImpl.OnCtlColor(&dc, Item(c.nId), c.nCtlColor));
    }
    // With the look on a static's text takes the look's dialog text colour.
    dlg.m_DialogImpl.m_bVisualManagerStyle = TRUE;
    // An arbitrary colour that the call has to overwrite. Transparency is still on and white still
    // off from the table's last row, so the text background must come out transparent.
    dc.SetTextColor(RGB(1, 2, 3));
    dlg.m_DialogImpl.OnCtlColor(&dc, Item(IDC_TEST_LABEL), CTLCOLOR_STATIC);
    EXPECT_EQ(CZaraVisualManager::GetInstance()->GetDialogTextColor(&dlg), dc.GetTextColor());
    EXPECT_EQ(TRANSPARENT, dc.GetBkMode());
}

// A picture of w x h: red with a blue top-left pixel, opaque.
HBITMAP MakePicture(int cx, int cy)
{
    DibCanvas canvas(cx, cy);
    // The raw value is laid out as alpha, red, green, blue, the reverse colour order of a
    // COLORREF: 0xFF0000FF is opaque blue here and matches RGB(0, 0, 255) when read back.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            canvas.SetRaw(x, y, (x == 0 && y == 0) ? 0xFF0000FF : 0xFFFF0000);
    // The canvas goes away on return, so the caller gets a copy, which it has to delete. Asking
    // for a DIB section keeps the copy's pixels in a device-independent format.
    return (HBITMAP)::CopyImage(canvas.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
}

void LoadPicture(CZaraDlgImpl& impl, int cx, int cy, int nPlacement)
{
    // Without clearing, a second call in the same test would add to the list, and the earlier
    // picture would still be in it.
    impl.m_BackgroundImage.Clear();
    impl.m_BackgroundImage.SetImageSize(CSize(cx, cy));
    HBITMAP hbmp = MakePicture(cx, cy);
    impl.m_BackgroundImage.AddImage(hbmp);
    ::DeleteObject(hbmp);
    impl.m_BackgroundPlacement = nPlacement;
}

TEST_F(TestDialogFixture, BackgroundPictureTilesPlacesCornersAndDrawsALargeOneOnce)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
    // Tiles of 16x10 over 40x25: copies start at x 0, 16, 32 and y 0, 10, 20.
    LoadPicture(dlg.m_DialogImpl, 16, 10, BACKGR_TILE);
    DibCanvas canvas(40, 25, white);
    dlg.m_DialogImpl.DrawBackgroundImage(&canvas.DC(), CRect(0, 0, 40, 25));
    // Each tile's only blue pixel is its top-left one, so blue at these nine points gives the
    // start of every copy. The last column would run to x = 48 and the last row to y = 30, so both
    // are cut off by the 40 x 25 area.
    for (int x : {0, 16, 32})
        for (int y : {0, 10, 20}) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(blue, canvas.Pixel(x, y));
        }
    EXPECT_EQ(red, canvas.Pixel(39, 24));  // the last tile reaches the edge
    EXPECT_EQ(red, canvas.Pixel(15, 9));

    // Larger than the client: exactly one copy at the top-left.
    LoadPicture(dlg.m_DialogImpl, 60, 40, BACKGR_TILE);
    DibCanvas once(40, 25, white);
    dlg.m_DialogImpl.DrawBackgroundImage(&once.DC(), CRect(0, 0, 40, 25));
    EXPECT_EQ(blue, once.Pixel(0, 0));
    // Each copy brings one blue pixel, so counting blue counts the copies whose corner lies in the
    // area.
    int nBlue = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 40; ++x)
            nBlue += once.Pixel(x, y) == blue;
    EXPECT_EQ(1, nBlue);

    // Corners: the copy's top-left pixel marks where it went.
    struct Corner {
        int nPlacement;
        CPoint ptBlue;
    };
    // The far corners follow from the sizes: 40 - 16 = 24 across and 25 - 10 = 15 down.
    const Corner corners[] = {{BACKGR_TOPLEFT, CPoint(0, 0)},
                              {BACKGR_TOPRIGHT, CPoint(24, 0)},
                              {BACKGR_BOTTOMLEFT, CPoint(0, 15)},
                              {BACKGR_BOTTOMRIGHT, CPoint(24, 15)}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.nPlacement);
        LoadPicture(dlg.m_DialogImpl, 16, 10, c.nPlacement);
        DibCanvas corner(40, 25, white);
        dlg.m_DialogImpl.DrawBackgroundImage(&corner.DC(), CRect(0, 0, 40, 25));
        EXPECT_EQ(blue, corner.Pixel(c.ptBlue.x, c.ptBlue.y));
        int nRed = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 40; ++x)
                nRed += corner.Pixel(x, y) == red;
        // One whole picture has 160 pixels, one of them blue. Finding 159 red ones shows that the
        // copy was neither cut off nor drawn twice.
        EXPECT_EQ(16 * 10 - 1, nRed);
    }
}

}  // namespace

namespace {

TEST_F(TestDialogFixture, EraseFillsTheBrushThenPutsACornerPictureOverIt)
{
    Create();
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    const COLORREF green = RGB(0, 255, 0), blue = RGB(0, 0, 255), red = RGB(255, 0, 0);
    dlg.SetBackgroundColor(green, FALSE);
    LoadPicture(dlg.m_DialogImpl, 16, 10, BACKGR_TOPLEFT);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(255, 255, 255));
    // The message carries the device context to erase in its wParam, so the handler can be made to
    // draw into the canvas instead of the window.
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc());
    EXPECT_EQ(blue, canvas.Pixel(0, 0));
    // (15, 9) is the last pixel of the 16 x 10 picture and (16, 10) the first one diagonally
    // outside it, so the two checks fix the edge between picture and brush.
    EXPECT_EQ(red, canvas.Pixel(15, 9));
    EXPECT_EQ(green, canvas.Pixel(16, 10));
    EXPECT_EQ(green, canvas.Pixel(rectClient.Width() - 1, rectClient.Height() - 1));

    // A tiled picture covers everything: no brush fill at all.
    LoadPicture(dlg.m_DialogImpl, 16, 10, BACKGR_TILE);
    // Back to white, so any green counted below must come from a new brush fill and not from the
    // erase before.
    canvas.Fill(RGB(255, 255, 255));
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)canvas.DC().GetSafeHdc());
    int nGreen = 0;
    for (int y = 0; y < rectClient.Height(); ++y)
        for (int x = 0; x < rectClient.Width(); ++x)
            nGreen += canvas.Pixel(x, y) == green;
    EXPECT_EQ(0, nGreen);
    EXPECT_EQ(blue, canvas.Pixel(16, 10));

    // Without a colour the brush is gone.
    dlg.SetBackgroundColor((COLORREF)-1, FALSE);
    EXPECT_FALSE(dlg.HasBackgroundBrush());
}

}  // namespace

namespace {

TEST_F(TestDialogFixture, AltShowsTheUnderlinesOfEveryLibraryControl)
{
    const BOOL bSaved = g_globalData.m_bSysKeyboardCues;
    // With the cues not always on, underlines depend on the keyboard, which is the case under
    // test. The flag is global, so the old value goes back at the end.
    g_globalData.m_bSysKeyboardCues = FALSE;
    Create();
    dlg.EnableVisualManagerStyle(TRUE);
    CZaraStatic* pLabel = DYNAMIC_DOWNCAST(CZaraStatic, Permanent(IDC_TEST_LABEL));
    CZaraButton* pPush = DYNAMIC_DOWNCAST(CZaraButton, Permanent(IDC_TEST_PUSH));
    ASSERT_NE(nullptr, pLabel);
    ASSERT_NE(nullptr, pPush);
    // Both are turned off by hand, so that TRUE afterwards can only come from the Alt key.
    pLabel->m_bShowUnderline = FALSE;
    pPush->m_bShowUnderline = FALSE;
    // The message is built here and handed straight to the method, so the test needs neither the
    // queue nor the focus. FALSE as the answer means that the key was not used up.
    MSG msg = {dlg.GetSafeHwnd(), WM_SYSKEYDOWN, VK_MENU, 0, 0, {0, 0}};
    EXPECT_FALSE(dlg.m_DialogImpl.PreTranslateMessage(&msg));  // the key goes on
    EXPECT_TRUE(pLabel->m_bShowUnderline);
    EXPECT_TRUE(pPush->m_bShowUnderline);
    // Deactivation hides them again.
    dlg.m_DialogImpl.OnActivate(WA_INACTIVE, nullptr);
    EXPECT_FALSE(pLabel->m_bShowUnderline);
    EXPECT_FALSE(pPush->m_bShowUnderline);
    // With the system's cues always on nothing is sent.
    g_globalData.m_bSysKeyboardCues = TRUE;
    // The label is already without its underline, so if it is still FALSE after a broadcast of
    // TRUE, nothing was sent.
    dlg.m_DialogImpl.BroadcastUnderlineState(TRUE, FALSE);
    EXPECT_FALSE(pLabel->m_bShowUnderline);
    g_globalData.m_bSysKeyboardCues = bSaved;
}

}  // namespace

namespace {

// Records the glass switch a plain child gets.
class GlassRecorder : public CWnd {
public:
    int nMessages = 0;
    // Starts as neither TRUE nor FALSE, so a child that was never told cannot pass for one that
    // was told FALSE.
    BOOL bLast = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONSETCONTROLAERO) {
            ++nMessages;
            bLast = (BOOL)wParam;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TestDialogFixture, GlassMarginsSwitchTheLookOnAndTellTheChildrenInTheBands)
{
    Create();
    GlassRecorder top, bottom;
    // Both recorders are attached before the margins are set, because that call also switches the
    // look on. A control that already has a permanent object keeps it, so the recorders stay in
    // place.
    ASSERT_TRUE(top.SubclassWindow(::GetDlgItem(dlg.GetSafeHwnd(), IDC_TEST_EDIT)));
    ASSERT_TRUE(bottom.SubclassWindow(::GetDlgItem(dlg.GetSafeHwnd(), IDOK)));
    CRect rectEdit;
    top.GetWindowRect(rectEdit);
    dlg.ScreenToClient(rectEdit);
    // The order of the members is left, right, top, bottom, so the third value is the height of
    // the top band.
    MARGINS margins = {0, 0, rectEdit.bottom, 0};  // a top band reaching the edit, not OK at the bottom
    dlg.m_DialogImpl.EnableAero(margins);
    EXPECT_TRUE(dlg.m_DialogImpl.IsVisualManagerStyle());
    EXPECT_EQ(1, top.nMessages);
    EXPECT_EQ(1, bottom.nMessages);
    // Composition depends on the machine, so the expected values follow it. Without it, both
    // children are still told, but with FALSE, and the band is not painted black.
    const BOOL bComposition = g_globalData.IsDwmCompositionEnabled();
    EXPECT_EQ(bComposition, top.bLast);
    EXPECT_FALSE(bottom.bLast);

    // The bands are black where glass shows through, only with composition.
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(255, 255, 255));
    dlg.m_DialogImpl.DrawAeroMargins(&canvas.DC());
    // (1, 1) lies in the top band. The point near the bottom lies outside any margin and must stay
    // white whether there is composition or not.
    EXPECT_EQ(bComposition ? RGB(0, 0, 0) : RGB(255, 255, 255), canvas.Pixel(1, 1));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(1, rectClient.Height() - 2));
    top.UnsubclassWindow();
    bottom.UnsubclassWindow();
}

}  // namespace
