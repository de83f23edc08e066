// Info tips of a dialog: the record's texts, tips declared by id, the icon's
// place, the icon strip by display scale, drawing, hit tests, clicks, the
// hand cursor and the tooltip's text and description.

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraTooltipManager.h"
#include "DialogTestSupport.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"
#include "TooltipFactory.h"

#include <vector>
#include "ZaraControlMessages.h"
#include "ZaraDialogsResource.h"
#include "ZaraImageServices.h"

namespace {

// Drives the info tips of a real dialog made from a test template: tests add tips, have them drawn
// into an off-screen bitmap, then read back the stored rectangles, the pixels, the clicks and the
// tooltip text. Drawing is what stores a tip's rectangle, so the hit, click, cursor and tooltip
// tests call DrawInfoTips before they ask for a place. The mouse position comes from this global
// through a replaced function pointer, so no test has to move the real cursor. The last tests
// cover repainting after a layout and a dialog that gets no tooltip.
POINT g_ptCursor = {0, 0};

// Takes the place of ::GetCursorPos while the fixture is set up. Like the real function it hands
// out screen coordinates, so a test must convert a client point before storing it in g_ptCursor.
BOOL WINAPI FakeCursorPos(LPPOINT ppt)
{
    *ppt = g_ptCursor;
    return TRUE;
}

// A dialog that records info-tip clicks and may draw its own tips.
class InfoTipDialog : public CZaraDialog {
public:
    InfoTipDialog() : CZaraDialog(IDD_TEST_DIALOG) {}
    std::vector<HWND> clicked;
    // FALSE answers the custom-draw message with 0, which leaves the icon to the look; TRUE fills
    // the tip's rectangle green and answers 1, which keeps the look away.
    BOOL bDrawsTips = FALSE;
    int nCustomDraws = 0;
    std::vector<CRect> erased;  // the background parts erased since it was last emptied
    // PtInRect leaves out the right and bottom edges, so a point on those edges of an erased part
    // does not count as erased.
    BOOL WasErased(CPoint pt) const
    {
        for (const CRect& rect : erased)
            if (rect.PtInRect(pt))
                return TRUE;
        return FALSE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ERASEBKGND) {
            // The clip box of the erase DC bounds what this erase can touch. The message still
            // goes on to the base class, so recording does not change how the dialog paints.
            CRect rectClip;
            ::GetClipBox((HDC)wParam, &rectClip);
            erased.push_back(rectClip);
        }
        if (message == ZARA_ONCLICKINFOTIP) {
            clicked.push_back((HWND)lParam);
            return 0;
        }
        if (message == ZARA_ONDRAWCUSTOMINFOTIP) {
            // Counted before the flag is looked at, so a draw request the dialog declines counts
            // as well.
            ++nCustomDraws;
            if (!bDrawsTips)
                return 0;
            const auto* pTip = reinterpret_cast<const CZaraControlInfoTip*>(lParam);
            CBrush brush(RGB(0, 200, 0));
            ::FillRect((HDC)wParam, &pTip->m_rect, brush);
            return 1;
        }
        return CZaraDialog::WindowProc(message, wParam, lParam);
    }
};

// Keeps the dialog as a member and leaves its creation to each test, because some tests must
// declare tips by id or install a tooltip manager before the window exists.
class InfoTipFixture : public ::testing::Test {
protected:
    void SetUp() override { CZaraDlgImpl::s_pfnGetCursorPos = FakeCursorPos; }
    void TearDown() override
    {
        // A test may already have destroyed the window itself, as those with their own tooltip
        // manager do; then there is nothing left to destroy here.
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        // The pointer is static and outlives the test, so without this line later dialogs would go
        // on reading g_ptCursor.
        CZaraDlgImpl::s_pfnGetCursorPos = ::GetCursorPos;
        // GetDlgItem makes temporary wrapper objects for controls that have no permanent one. MFC
        // normally drops them in idle time, which these tests do not wait for.
        CWnd::DeleteTempMap();
    }
    void Create()
    {
        ASSERT_TRUE(dlg.Create(IDD_TEST_DIALOG, nullptr));
        dlg.ShowWindow(SW_SHOWNA);
    }
    CWnd* Item(int nId) { return dlg.GetDlgItem(nId); }
    // Returns a copy of the rectangle stored under the control's handle. It is empty until the tip
    // has been drawn, and stays empty for a hidden control. A failed lookup is reported, but the
    // function goes on with a default record.
    CRect TipRect(int nId)
    {
        CZaraControlInfoTip tip;
        EXPECT_TRUE(dlg.m_DialogImpl.m_InfoTips.Lookup(Item(nId)->GetSafeHwnd(), tip));
        return CRect(tip.m_rect);
    }
    // Expects client coordinates, as TipRect gives them, and stores the centre in screen
    // coordinates.
    void SetCursorOver(const CRect& rectClient)
    {
        CPoint pt = rectClient.CenterPoint();
        dlg.ClientToScreen(&pt);
        g_ptCursor = pt;
    }
    CRect ClientRectOf(int nId)
    {
        CRect rect;
        Item(nId)->GetWindowRect(rect);
        dlg.ScreenToClient(rect);
        return rect;
    }

    InfoTipDialog dlg;
};

}  // namespace

TEST(InfoTipRecord, TheTextSplitsIntoTextAndDescriptionAtTheFirstLineFeed)
{
    struct Case {
        LPCTSTR lpszText;
        LPCTSTR lpszShown;
        LPCTSTR lpszDescription;
    };
    // Only the first line feed splits: "A\nB\nC" gives the text "A" and keeps "B\nC" whole as the
    // description. Null text gives two empty strings, and a leading line feed gives an empty text
    // with a description.
    const Case cases[] = {
        {L"Target\nThe database that receives the merged documents", L"Target",
         L"The database that receives the merged documents"},
        {L"Target", L"Target", L""},
        {nullptr, L"", L""},
        {L"A\nB\nC", L"A", L"B\nC"},
        {L"\nOnly a description", L"", L"Only a description"},
    };
    for (const Case& c : cases) {
        const CZaraControlInfoTip tip(nullptr, c.lpszText);
        EXPECT_STREQ(c.lpszShown, tip.m_strText);
        EXPECT_STREQ(c.lpszDescription, tip.m_strDescription);
        EXPECT_EQ(nullptr, tip.m_hwndControl);
        const CZaraControlInfoTip copy = tip;
        EXPECT_EQ(tip.m_strDescription, copy.m_strDescription);
    }
}

TEST_F(InfoTipFixture, TipsDeclaredByIdJoinAtCreationAndMissingControlsAreDropped)
{
    // There is no window handle yet, so the tip waits in m_InfoTipsByID under its control id.
    // Creation moves it to m_InfoTips, which is keyed by handle.
    dlg.m_DialogImpl.AddInfoTip(IDC_TEST_EDIT, L"Server\nThe server of the source database");
    // The template has no control 4242. One entry in m_InfoTips and an empty m_InfoTipsByID
    // together show that this tip was dropped and not kept waiting.
    dlg.m_DialogImpl.AddInfoTip(4242, L"Nobody");
    Create();
    EXPECT_TRUE(dlg.m_DialogImpl.m_InfoTipsByID.IsEmpty());
    ASSERT_EQ(1, (int)dlg.m_DialogImpl.m_InfoTips.GetCount());
    CZaraControlInfoTip tip;
    ASSERT_TRUE(dlg.m_DialogImpl.m_InfoTips.Lookup(Item(IDC_TEST_EDIT)->GetSafeHwnd(), tip));
    EXPECT_EQ(Item(IDC_TEST_EDIT)->GetSafeHwnd(), tip.m_hwndControl);
    EXPECT_STREQ(L"The server of the source database", tip.m_strDescription);
}

TEST_F(InfoTipFixture, TheIconSitsAThirdOfItsSizeRightOfTheControlAtTheAlignment)
{
    Create();
    CWnd* pEdit = Item(IDC_TEST_EDIT);
    const CRect rectEdit = ClientRectOf(IDC_TEST_EDIT);
    const int a = DpiScaleValue(16);
    struct Case {
        int nAlign;
        POINT ptOffset;
        int nTop;
    };
    // With an icon side a of 16 the gap is 16 / 3 = 5 pixels by integer division. For a control 21
    // pixels high, centring puts the icon (21 - 16) / 2 = 2 pixels below its top. In the last row
    // the offset adds to both: 5 more to the right, 2 up.
    const Case cases[] = {
        {CZaraControlInfoTip::AlignTop, {0, 0}, rectEdit.top},
        {CZaraControlInfoTip::AlignBottom, {0, 0}, rectEdit.bottom - a},
        {CZaraControlInfoTip::AlignCenter, {0, 0}, rectEdit.top + (rectEdit.Height() - a) / 2},
        {CZaraControlInfoTip::AlignTop, {5, -2}, rectEdit.top - 2},
    };
    for (const Case& c : cases) {
        CRect rect;
        dlg.m_DialogImpl.GetInfoTipRect(pEdit, rect, c.nAlign, c.ptOffset);
        EXPECT_EQ(rectEdit.right + a / 3 + c.ptOffset.x, rect.left);
        EXPECT_EQ(c.nTop, rect.top);
        EXPECT_EQ(CSize(a, a), rect.Size());
    }
}

TEST_F(InfoTipFixture, TheIconStripFollowsTheDisplayScale)
{
    // The bitmap strips: without SVG images the standard icons come from them.
    const zara::SvgImageOps* pSvgOps = zara::GetSvgImageOps();
    zara::SetSvgImageOps(nullptr);
    ScopedRestore restoreSvg([pSvgOps] { zara::SetSvgImageOps(pSvgOps); });
    Create();
    const double dblScale = g_globalData.m_dblScale;
    const BOOL bScaling = g_globalData.m_bScaling;
    struct Case {
        double dblScale;
        BOOL bSwitch;
        int nSize;
    };
    // The size is picked from fixed steps and not multiplied out: scale 1.2 would give 19.2 but
    // takes 20, and 1.3 would give 20.8 but takes 24. With the switch off, even 1.6 stays at 16.
    const Case cases[] = {
        {1.0, TRUE, 16}, {1.1, TRUE, 16}, {1.2, TRUE, 20}, {1.3, TRUE, 24}, {1.6, TRUE, 32}, {1.6, FALSE, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dblScale);
        g_globalData.m_dblScale = c.dblScale;
        g_globalData.m_bScaling = TRUE;
        g_globalData.m_bScaledInfoTipIcons = c.bSwitch;
        // Empties the list filled for the previous scale, so that the size query below has to load
        // the icons again; the count of 7 shows that it did.
        dlg.m_DialogImpl.m_InfoTipIcons.Clear();
        EXPECT_EQ(CSize(c.nSize, c.nSize), CSize(dlg.m_DialogImpl.GetInfoTipIconSize()));
        EXPECT_EQ(7, dlg.m_DialogImpl.m_InfoTipIcons.GetCount());
    }
    g_globalData.m_dblScale = dblScale;
    g_globalData.m_bScaling = bScaling;
    g_globalData.m_bScaledInfoTipIcons = TRUE;
    // Leaves no icons behind that were loaded for one of the table's scales.
    dlg.m_DialogImpl.m_InfoTipIcons.Clear();
}

TEST_F(InfoTipFixture, DrawingStandardOwnerAndLookIcons)
{
    Create();
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_EDIT), L"Server", CZaraControlInfoTip::AlignTop, 5);
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_PUSH), L"Push", CZaraControlInfoTip::AlignTop,
                          CZaraControlInfoTip::OwnerDrawnImage);
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_CHECK), L"Check", CZaraControlInfoTip::AlignTop,
                          CZaraControlInfoTip::OwnerDrawnImage);
    // A hidden control's tip is not drawn.
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_LIST), L"List", CZaraControlInfoTip::AlignTop, 5);
    Item(IDC_TEST_LIST)->ShowWindow(SW_HIDE);

    CRect rectClient;
    dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(255, 255, 255));
    dlg.bDrawsTips = FALSE;
    // Reset so that the count covers only the draw that follows, not what the dialog asked for
    // while it was being shown.
    dlg.nCustomDraws = 0;
    dlg.m_DialogImpl.DrawInfoTips(&canvas.DC());

    // The information icon (blue disc) beside the edit, its place stored.
    const CRect rectEditTip = TipRect(IDC_TEST_EDIT);
    ASSERT_FALSE(rectEditTip.IsRectEmpty());
    // A quarter of the width in from the left, at half height, lies on the disc but beside the
    // glyph in its middle. The checks use ranges because the exact shade is not the point.
    const COLORREF clrDisc = canvas.Pixel(rectEditTip.left + rectEditTip.Width() / 4, rectEditTip.CenterPoint().y);
    EXPECT_GT(GetBValue(clrDisc), 150);
    EXPECT_LT(GetRValue(clrDisc), 100);
    EXPECT_TRUE(TipRect(IDC_TEST_LIST).IsRectEmpty());

    // Owner-drawn tips the owner leaves: the look's circle with the dot
    // of an "i" in the glyph colour.
    EXPECT_EQ(2, dlg.nCustomDraws);
    const CRect rectPushTip = TipRect(IDC_TEST_PUSH);
    // The exact glyph colour is expected only with more than 8 bits per pixel and outside high
    // contrast, where the look is free to use its own colours.
    if (g_globalData.m_nBitsPerPixel > 8 && !g_globalData.m_bIsBlackHighContrast &&
        !g_globalData.m_bIsWhiteHighContrast) {
        EXPECT_EQ(RGB(90, 127, 173), canvas.Pixel(rectPushTip.CenterPoint().x,
                                                  rectPushTip.top + DpiScaleValue(1) + DpiScaleValue(2)));
    }

    // An owner that draws them itself keeps the look away.
    dlg.bDrawsTips = TRUE;
    // Painted white again so that green can come only from the second pass. The push button has
    // not moved, so the rectangle read earlier still holds.
    canvas.Fill(RGB(255, 255, 255));
    dlg.m_DialogImpl.DrawInfoTips(&canvas.DC());
    EXPECT_EQ(RGB(0, 200, 0), canvas.Pixel(rectPushTip.CenterPoint().x, rectPushTip.CenterPoint().y));
}

TEST_F(InfoTipFixture, OnlyAClickableTipTakesClicksAndShowsTheHand)
{
    Create();
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_EDIT), L"Server", CZaraControlInfoTip::AlignTop, 5, 1);
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_PUSH), L"Push", CZaraControlInfoTip::AlignTop, 5, 0);
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    dlg.m_DialogImpl.DrawInfoTips(&canvas.DC());
    const CRect rectEditTip = TipRect(IDC_TEST_EDIT);
    const CRect rectPushTip = TipRect(IDC_TEST_PUSH);

    CString strText, strDescription;
    // Starts at a value that is neither 0 nor 1, so the 1 checked below must have been written by
    // the hit test.
    UINT nClickable = 7;
    EXPECT_EQ(Item(IDC_TEST_EDIT)->GetSafeHwnd(),
              dlg.m_DialogImpl.HitTestInfoTip(rectEditTip.CenterPoint(), strText, strDescription, nClickable));
    EXPECT_STREQ(L"Server", strText);
    EXPECT_EQ(1u, nClickable);
    // The right edge is outside the tip: an icon from x = 100 to 116 is hit at 115 but no longer
    // at 116.
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.HitTestInfoTip(CPoint(rectEditTip.right, rectEditTip.top), strText,
                                                 strDescription, nClickable));

    // Clicks through the dialog's own button-up.
    dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectPushTip.CenterPoint().x, rectPushTip.CenterPoint().y));
    EXPECT_TRUE(dlg.clicked.empty());
    dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rectEditTip.CenterPoint().x, rectEditTip.CenterPoint().y));
    ASSERT_EQ(1u, dlg.clicked.size());
    EXPECT_EQ(Item(IDC_TEST_EDIT)->GetSafeHwnd(), dlg.clicked[0]);

    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    SetCursorOver(rectPushTip);
    EXPECT_FALSE(dlg.m_DialogImpl.OnSetCursor());
    EXPECT_NE(g_globalData.GetHandCursor(), ::GetCursor());
    SetCursorOver(rectEditTip);
    EXPECT_TRUE(dlg.m_DialogImpl.OnSetCursor());
    EXPECT_EQ(g_globalData.GetHandCursor(), ::GetCursor());
}

TEST_F(InfoTipFixture, TheTooltipShowsTheTipsTextAndGivesALibraryTooltipItsDescription)
{
    // The manager and its tooltip class must be in place before the dialog is created, or the
    // dialog's tooltip would not be of the library class that can hold a description.
    ASSERT_TRUE(CZaraTooltipManager::Install());
    CZaraTooltipManager::GetInstance()->SetTooltipParams(1, RUNTIME_CLASS(CZaraToolTipCtrl));
    Create();
    dlg.m_DialogImpl.AddInfoTip(Item(IDC_TEST_EDIT), L"Server\nThe server of the source database");
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    dlg.m_DialogImpl.DrawInfoTips(&canvas.DC());
    const CRect rectTip = TipRect(IDC_TEST_EDIT);

    CToolTipCtrl* pToolTip = dlg.m_DialogImpl.m_pToolTip;
    ASSERT_NE(nullptr, pToolTip);
    ASSERT_TRUE(pToolTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)));
    // Builds by hand the notification a tooltip sends when it needs text. The handler looks at the
    // sender, so hwndFrom must be the dialog's own tooltip; the last call changes just that field
    // and is turned down.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = pToolTip->GetSafeHwnd();
    info.hdr.idFrom = CZaraDlgImpl::ToolTipToolId;
    info.hdr.code = TTN_NEEDTEXTW;

    // Away from every tip: no text.
    g_ptCursor = {0, 0};
    EXPECT_FALSE(dlg.m_DialogImpl.OnToolTipNeedText(&info.hdr));
    SetCursorOver(rectTip);
    EXPECT_TRUE(dlg.m_DialogImpl.OnToolTipNeedText(&info.hdr));
    EXPECT_STREQ(L"Server", info.lpszText);
    EXPECT_EQ(CString(L"The server of the source database"),
              static_cast<CZaraToolTipCtrl*>(pToolTip)->GetDescription());

    // A notification from another window is not the dialog's.
    info.hdr.hwndFrom = dlg.GetSafeHwnd();
    EXPECT_FALSE(dlg.m_DialogImpl.OnToolTipNeedText(&info.hdr));

    // Hot tracking remembers the control under the mouse.
    dlg.m_DialogImpl.TrackHotInfoTip(rectTip.CenterPoint());
    EXPECT_EQ(Item(IDC_TEST_EDIT)->GetSafeHwnd(), dlg.m_DialogImpl.m_hwndInfoTipHot);
    dlg.m_DialogImpl.TrackHotInfoTip(CPoint(0, 0));
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.m_hwndInfoTipHot);

    // The dialog goes first because its tooltip came from the manager that is uninstalled next.
    // TearDown then finds no window.
    dlg.DestroyWindow();
    CZaraTooltipManager::Uninstall();
}

namespace {

// A new layout repaints the whole dialog while it has info tips (they move
// with their controls), else only the size box.
TEST(InfoTipLayout, ALayoutWithInfoTipsRepaintsTheWholeDialog)
{
    for (const BOOL bTip : {TRUE, FALSE}) {
        SCOPED_TRACE(bTip ? "with an info tip" : "without info tips");
        InfoTipDialog tipDlg;
        tipDlg.EnableLayout(TRUE);
        ASSERT_TRUE(tipDlg.Create(IDD_TEST_DIALOG, nullptr));
        tipDlg.ShowWindow(SW_SHOWNA);
        if (bTip)
            tipDlg.m_DialogImpl.AddInfoTip(tipDlg.GetDlgItem(IDC_TEST_EDIT), L"Server", CZaraControlInfoTip::AlignTop, 0, 1);
        // This first layout lets the controls settle. Pending paint and the recorded erases are
        // then thrown away, so that only the second layout is measured.
        tipDlg.AdjustControlsLayout();
        tipDlg.ValidateRect(nullptr);
        tipDlg.erased.clear();
        tipDlg.AdjustControlsLayout();
        CRect rectClient;
        tipDlg.GetClientRect(rectClient);
        // The size box is erased in both cases; the top-left corner, far
        // from it, only while a tip exists.
        EXPECT_TRUE(tipDlg.WasErased(CRect(tipDlg.m_DialogImpl.m_rectSizeBox).CenterPoint()));
        // No message loop runs between the layout and this check, so the erase has to happen
        // within AdjustControlsLayout itself.
        EXPECT_EQ(bTip, tipDlg.WasErased(CPoint(rectClient.left + 2, rectClient.top + 2)));
        tipDlg.DestroyWindow();
    }
}

}  // namespace

namespace {

// A tooltip manager that makes no tooltips.
class FailingTooltips : public TooltipFactory::Manager {
public:
    BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, int) override
    {
        // Sets the pointer to null as well as returning FALSE, so a caller that looks only at the
        // pointer also finds no tooltip.
        pToolTip = nullptr;
        return FALSE;
    }
    BOOL IsBalloon(int) override { return FALSE; }
    void SetDescription(CToolTipCtrl*, const CString&) override {}
    CList<HWND, HWND>& GetOwners() override { return m_owners; }
    CList<HWND, HWND> m_owners;
};

// Tips declared by id join their controls even when no tooltip can be made.
TEST_F(InfoTipFixture, TipsDeclaredByIdJoinTheirControlsWithoutATooltip)
{
    FailingTooltips manager;
    TooltipFactory::Manager* pOld = TooltipFactory::GetManager();
    TooltipFactory::SetManager(&manager);
    // Declared after the manager, so it runs before the manager is destroyed and the factory is
    // not left pointing at a dead stack object.
    ScopedRestore restoreManager([pOld] { TooltipFactory::SetManager(pOld); });
    dlg.m_DialogImpl.AddInfoTip(IDC_TEST_EDIT, L"Server");
    Create();
    EXPECT_EQ(nullptr, dlg.m_DialogImpl.m_pToolTip);
    CZaraControlInfoTip tip;
    EXPECT_TRUE(dlg.m_DialogImpl.m_InfoTips.Lookup(Item(IDC_TEST_EDIT)->GetSafeHwnd(), tip));
    EXPECT_TRUE(dlg.m_DialogImpl.m_InfoTipsByID.IsEmpty());
    // The dialog is a fixture member and would outlive the local manager, so it is destroyed here
    // while that manager is still installed.
    dlg.DestroyWindow();
}

}  // namespace
