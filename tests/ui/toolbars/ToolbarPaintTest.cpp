// Painting through a recording look: the order of the look's calls and the
// image list each button is drawn from.

#include "ToolbarTestSupport.h"

#include "CZaraGlobalData.h"
#include "ScopedRestore.h"
#include "DibCanvas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PaintTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(m_bar.CreateIn(&m_frame));
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TB_FIXTURE, IDB_TB_COLD, 0, FALSE, IDB_TB_DISABLED));
        m_bar.LayOut(200, m_bar.GetRowHeight());
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        ToolbarTest::TearDown();
    }
    void Paint()
    {
        m_bar.UpdateWindow();
        CRecordingLook::s_calls.clear();
        m_bar.m_drawnFrom.clear();
        m_bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    CZaraToolBarImages* ListOf(UINT uiID) const
    {
        for (const auto& d : m_bar.m_drawnFrom)
            if (d.first == uiID)
                return d.second;
        return nullptr;
    }

    RecordingLookScope m_look;
    TestFrame m_frame;
    CTestToolBar m_bar;
};

TEST_F(PaintTest, LookCallsInOrderAndTheListOfEachButton)
{
    m_bar.HoverButton(0);
    m_bar.SetButtonStyle(3, TBBS_DISABLED);
    Paint();
    const std::vector<std::string> kExpected = {"background",     "interior 1 2", "border 1 2",
                                                "separator horz", "interior 2 0", "interior 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
    EXPECT_EQ(&CZaraToolBar::m_Images, ListOf(ID_TB_BACK));
    EXPECT_EQ(&CZaraToolBar::m_ColdImages, ListOf(ID_TB_NEXT));
    EXPECT_EQ(&CZaraToolBar::m_DisabledImages, ListOf(ID_TB_FINISH));
}

// A look that draws images monochrome has the bar paint them grey; a list
// whose state images were made for another button face is brought to the
// current one before it paints.
TEST_F(PaintTest, AMonochromeLookPaintsTheButtonImagesGrey)
{
    m_bar.HoverButton(0);
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    const CPoint pt = m_bar.GetButton(0)->m_rect.CenterPoint();
    ScopedValue<COLORREF> face(g_globalData.m_clrBtnFace, RGB(1, 2, 3));
    for (const BOOL bMonochrome : {FALSE, TRUE}) {
        ScopedValue<BOOL> monochrome(CRecordingLook::s_bMonochrome, bMonochrome);
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        m_bar.DoPaint(&canvas.DC());
        const COLORREF clr = canvas.Pixel(pt.x, pt.y);
        if (!bMonochrome) {
            EXPECT_EQ(RGB(255, 0, 0), clr);
            continue;
        }
        EXPECT_NE(RGB(255, 0, 0), clr);
        EXPECT_EQ(GetRValue(clr), GetGValue(clr));
        EXPECT_EQ(GetGValue(clr), GetBValue(clr));
    }
    EXPECT_EQ(RGB(1, 2, 3), CZaraToolBar::m_Images.GetStateImagesFaceColor());
}

// At a DPI scale every list a button draws from is scaled as a list, not
// only the normal one: the others would be stretched at each draw.
TEST_F(PaintTest, EveryListDrawnFromIsScaledToTheDpiFactor)
{
    struct {
        const char* pszWhat;
        UINT nStyle;
        CZaraToolBarImages* pList;
    } cases[] = {
        {"a plain button from the cold list", 0, &CZaraToolBar::m_ColdImages},
        {"a disabled button from the disabled list", TBBS_DISABLED, &CZaraToolBar::m_DisabledImages},
    };
    ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    ScopedValue<double> scale(g_globalData.m_dblScale, 2.0);
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    for (const auto& c : cases) {
        m_bar.SetButtonStyle(3, c.nStyle);
        m_bar.m_drawnFrom.clear();
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        m_bar.DoPaint(&canvas.DC());
        ASSERT_EQ(c.pList, ListOf(ID_TB_FINISH)) << c.pszWhat;
        EXPECT_EQ(2.0, c.pList->GetScale()) << c.pszWhat;
        EXPECT_EQ(CSize(32, 30), CSize(c.pList->GetImageSize())) << c.pszWhat;
    }
    EXPECT_EQ(CSize(32, 30), CSize(CZaraToolBar::m_Images.GetImageSize()));
}

// A separator that ends a row of a horizontal bar is drawn as a line
// across the whole bar, in the gap below its row.
TEST_F(PaintTest, ASeparatorEndingARowIsALineAcrossTheBar)
{
    int iSeparator = -1;
    for (int i = 0; i < m_bar.GetCount() && iSeparator < 0; ++i)
        if (m_bar.GetButton(i)->m_nStyle & TBBS_SEPARATOR)
            iSeparator = i;
    ASSERT_GT(iSeparator, 0);
    ASSERT_LT(iSeparator, m_bar.GetCount() - 1) << "a button follows on the next row";
    CZaraToolbarButton* pSeparator = m_bar.GetButton(iSeparator);
    pSeparator->m_bWrap = TRUE;
    m_bar.LayOut(200, 2 * m_bar.GetRowHeight() + 5);
    const CRect rectSeparator = pSeparator->m_rect;
    ASSERT_GT(m_bar.GetButton(iSeparator + 1)->m_rect.top, rectSeparator.bottom) << "two rows";
    ScopedValue<COLORREF> dark(g_globalData.m_clrBarShadow, RGB(1, 200, 3));
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height());
    m_bar.DoPaint(&canvas.DC());
    // The line's dark edge runs from the bar's left to its right, 1 pixel
    // below the row.
    const int y = rectSeparator.bottom + 1;
    for (const int x : {rectClient.left + 1, rectClient.CenterPoint().x, rectClient.right - 2})
        EXPECT_EQ(RGB(1, 200, 3), canvas.Pixel(x, y)) << x;
}

TEST_F(PaintTest, CheckedAndPressedButtonsDrawPressedBorders)
{
    m_bar.SetButtonStyle(2, TBBS_CHECKED);
    m_bar.SetButtonStyle(3, TBBS_PRESSED);
    Paint();
    const std::vector<std::string> kExpected = {"background",   "interior 1 0", "separator horz", "interior 2 1",
                                                "border 2 1",   "interior 3 1", "border 3 1"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
    // A pressed button is drawn from the normal list, an unpressed checked one from the cold list.
    EXPECT_EQ(&CZaraToolBar::m_ColdImages, ListOf(ID_TB_NEXT));
    EXPECT_EQ(&CZaraToolBar::m_Images, ListOf(ID_TB_FINISH));
}

TEST_F(PaintTest, CustomizeModeDrawsNoHighlightNorBorders)
{
    m_bar.HoverButton(0);
    CZaraToolBar::m_bCustomizeMode = TRUE;
    Paint();
    const std::vector<std::string> kExpected = {"background", "interior 1 0", "separator horz", "interior 2 0",
                                                "interior 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
}

TEST_F(PaintTest, CaptionAsksTheLookForItsColour)
{
    CZaraToolbarButton* pButton = m_bar.GetButton(0);
    pButton->m_strText = L"Back";
    pButton->m_bText = TRUE;
    m_bar.LayOut(300, m_bar.GetRowHeight());
    m_bar.HoverButton(0);
    Paint();
    ASSERT_GE(CRecordingLook::s_calls.size(), 4u);
    EXPECT_EQ("interior 1 2", CRecordingLook::s_calls[1]);
    EXPECT_EQ("text colour 1 2", CRecordingLook::s_calls[2]);
    EXPECT_EQ("border 1 2", CRecordingLook::s_calls[3]);
}

TEST_F(PaintTest, UnderlinesRepaintOnlyButtonsWithMnemonics)
{
    // The walk goes over all toolbars: shown bars another test left would
    // repaint too. They are set aside for the test, and come back after.
    static CObList s_setAside;
    CObList& all = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
        CObject* pBar = all.GetNext(pos);
        if (pBar != &m_bar)
            s_setAside.AddTail(pBar);
    }
    for (POSITION pos = s_setAside.GetHeadPosition(); pos != nullptr;)
        all.RemoveAt(all.Find(s_setAside.GetNext(pos)));
    const ScopedRestore back([] {
        CZaraToolBar::GetAllToolbars().AddTail(&s_setAside);
        s_setAside.RemoveAll();
    });
    m_frame.ShowWindow(SW_SHOWNOACTIVATE);
    CZaraToolbarButton* pButton = m_bar.GetButton(3);
    pButton->m_strText = L"&Finish";
    pButton->m_bText = TRUE;
    m_bar.LayOut(300, m_bar.GetRowHeight());
    m_bar.UpdateWindow();
    CRecordingLook::s_calls.clear();
    CZaraToolBar::RedrawUnderlines();
    const std::vector<std::string> kExpected = {"background", "interior 3 0", "text colour 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
}

// In customise mode a separator made hot is not selected and ends there:
// it is not highlighted, and the button that was keeps its hot border (a
// locked bar keeps drawing its hot button while customising).
TEST_F(PaintTest, ASeparatorMadeHotWhileCustomisingTakesNoHighlight)
{
    m_bar.HoverButton(0);
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    m_bar.m_bLocked = TRUE;
    const ScopedRestore unlock([this] { m_bar.m_bLocked = FALSE; });
    ASSERT_TRUE(m_bar.GetButton(1)->m_nStyle & TBBS_SEPARATOR);
    m_bar.SetHot(1);
    Paint();
    const std::vector<std::string> kExpected = {"background",     "interior 1 0", "border 1 2",
                                                "separator horz", "interior 2 0", "interior 3 0"};
    EXPECT_EQ(kExpected, CRecordingLook::s_calls);
}

// The customise marks of a bar: its selection and its insertion index.
struct MarkAccess : CZaraToolBar {
    using CZaraToolBar::m_iDragIndex;
    using CZaraToolBar::m_iSelected;
    using CZaraToolBar::m_rectDrag;
};

// The shared image DCs are gone for the life of the object, so that no
// image list can be prepared for drawing; they come back after.
class NoImageDCs {
public:
    NoImageDCs() { CZaraToolBarImages::CleanUp(); }
    ~NoImageDCs() { CZaraToolBarImages remade; }
    NoImageDCs(const NoImageDCs&) = delete;
    NoImageDCs& operator=(const NoImageDCs&) = delete;
};

std::vector<DWORD> PixelsOf(const DibCanvas& canvas)
{
    return std::vector<DWORD>(canvas.Bits(), canvas.Bits() + canvas.PixelCount());
}

// Where the first differing pixel lies, for the failure's message.
std::string FirstDifference(const DibCanvas& a, const DibCanvas& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Raw(x, y) != b.Raw(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "none";
}

// When the normal images cannot be prepared for drawing, painting ends
// with the background: no buttons, and no customise marks either.
TEST_F(PaintTest, AFailedImagePreparationLeavesTheBackgroundAlone)
{
    const struct {
        const char* pszName;
        int iSelected;
        int iDragIndex;
    } rows[] = {
        {"the customise selection", 0, -1},
        {"the insertion mark", -1, 1},
    };
    CTestToolBar empty;
    ASSERT_TRUE(empty.CreateIn(&m_frame));
    empty.RemoveAllButtons();
    CRect rectWindow;
    m_bar.GetWindowRect(rectWindow);
    empty.SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectClient, rectEmpty;
    m_bar.GetClientRect(rectClient);
    empty.GetClientRect(rectEmpty);
    ASSERT_EQ(rectClient, rectEmpty);
    DibCanvas background(rectClient.Width(), rectClient.Height());
    empty.DoPaint(&background.DC());

    ScopedValue<COLORREF> text(g_globalData.m_clrBtnText, RGB(200, 0, 200));
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    ScopedValue<CZaraToolBar*> selected(CZaraToolBar::m_pSelToolbar, &m_bar);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        m_bar.*(&MarkAccess::m_iSelected) = r.iSelected;
        m_bar.*(&MarkAccess::m_iDragIndex) = r.iDragIndex;
        m_bar.*(&MarkAccess::m_rectDrag) = m_bar.GetButton(1)->m_rect;
        DibCanvas canvas(rectClient.Width(), rectClient.Height());
        {
            NoImageDCs noDCs;
            m_bar.DoPaint(&canvas.DC());
        }
        EXPECT_TRUE(PixelsOf(background) == PixelsOf(canvas)) << "first difference at "
                                                              << FirstDifference(background, canvas);
    }
    m_bar.*(&MarkAccess::m_iSelected) = -1;
    m_bar.*(&MarkAccess::m_iDragIndex) = -1;
    empty.DestroyWindow();
}

// A locked bar takes no drops: in customise mode it shows no insertion
// mark, whatever index it holds.
TEST_F(PaintTest, ALockedBarDrawsNoInsertionMark)
{
    ScopedValue<BOOL> customize(CZaraToolBar::m_bCustomizeMode, TRUE);
    m_bar.m_bLocked = TRUE;
    CRect rectClient;
    m_bar.GetClientRect(rectClient);
    DibCanvas without(rectClient.Width(), rectClient.Height());
    m_bar.DoPaint(&without.DC());

    m_bar.*(&MarkAccess::m_iDragIndex) = 1;
    m_bar.*(&MarkAccess::m_rectDrag) = m_bar.GetButton(1)->m_rect;
    DibCanvas with(rectClient.Width(), rectClient.Height());
    m_bar.DoPaint(&with.DC());
    m_bar.*(&MarkAccess::m_iDragIndex) = -1;
    m_bar.m_bLocked = FALSE;
    EXPECT_TRUE(PixelsOf(without) == PixelsOf(with)) << "first difference at " << FirstDifference(without, with);
}

}  // namespace

#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "DibCanvas.h"

namespace {

// The fixture's first image (solid red) drawn by a button into a canvas.
class ButtonDrawTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(m_bar.LoadToolBar(IDR_TB_FIXTURE));
    }
    // The red area's bounds on the canvas.
    CRect RedBounds(const DibCanvas& canvas) const
    {
        CRect rect(canvas.Width(), canvas.Height(), -1, -1);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                if (canvas.Pixel(x, y) == RGB(255, 0, 0)) {
                    rect.left = std::min(rect.left, static_cast<LONG>(x));
                    rect.top = std::min(rect.top, static_cast<LONG>(y));
                    rect.right = std::max(rect.right, static_cast<LONG>(x + 1));
                    rect.bottom = std::max(rect.bottom, static_cast<LONG>(y + 1));
                }
        return rect;
    }
    CRect Draw(CZaraToolbarButton& button, const CRect& rect, BOOL bHighlight = FALSE)
    {
        DibCanvas canvas(rect.Width() + 10, rect.Height() + 10);
        CZaraToolBarImages& images = CZaraToolBar::m_Images;
        CZaraDrawState ds;
        EXPECT_TRUE(images.PrepareDraw(ds, 16, 15));
        CFont* pOldFont = canvas.DC().SelectObject(&g_globalData.m_fontRegular);
        button.OnDraw(&canvas.DC(), rect, &images, TRUE, FALSE, bHighlight);
        canvas.DC().SelectObject(pOldFont);
        images.EndDraw(ds);
        return RedBounds(canvas);
    }
    CZaraToolBar m_bar;
};

TEST_F(ButtonDrawTest, ImageSitsInTheMiddleAndMovesWhenPressed)
{
    CZaraToolbarButton& button = *m_bar.GetButton(0);
    EXPECT_EQ(CRect(3, 3, 19, 18), Draw(button, CRect(0, 0, 22, 21)));
    button.m_nStyle = TBBS_CHECKED;
    EXPECT_EQ(CRect(4, 4, 20, 19), Draw(button, CRect(0, 0, 22, 21)));
}

// A user tool's button draws the tool's icon (a blue title bar on grey)
// where its image would be; a user image of the same command stays.
TEST_F(ButtonDrawTest, AUserToolsButtonDrawsTheToolsIcon)
{
    CZaraUserToolsManager manager(33000, 33001, 33002);
    CZaraUserTool* pTool = manager.CreateNewTool();
    pTool->SetCommand(L"no_such_tool_4711");
    ASSERT_NE(nullptr, pTool->GetIcon());
    CZaraToolbarButton& button = *m_bar.GetButton(0);
    const UINT uiOld = button.m_nID;
    button.m_nID = pTool->m_nCmdId;
    DibCanvas canvas(32, 31);
    CZaraToolBarImages& images = CZaraToolBar::m_Images;
    CZaraDrawState ds;
    ASSERT_TRUE(images.PrepareDraw(ds, 16, 15));
    button.OnDraw(&canvas.DC(), CRect(0, 0, 22, 21), &images, TRUE, FALSE, FALSE);
    images.EndDraw(ds);
    // No red toolbar image; the icon's title bar at its rows 2-4.
    EXPECT_TRUE(RedBounds(canvas).IsRectEmpty());
    EXPECT_EQ(RGB(0, 0, 160), canvas.Pixel(3 + 8, 3 + 3));
    EXPECT_EQ(RGB(208, 208, 208), canvas.Pixel(3 + 3, 3 + 9));

    // As a list row: the icon centred in the image column (22 wide).
    DibCanvas row(200, 22);
    button.DrawAsListItem(&row.DC(), CRect(0, 0, 200, 22), FALSE);
    EXPECT_TRUE(RedBounds(row).IsRectEmpty());
    EXPECT_EQ(RGB(0, 0, 160), row.Pixel(3 + 8, 3 + 3));
    EXPECT_EQ(RGB(208, 208, 208), row.Pixel(3 + 3, 3 + 9));
    button.m_nID = uiOld;
}

// A command list row draws its image grey under a monochrome look.
TEST_F(ButtonDrawTest, AListRowsImageIsGreyUnderAMonochromeLook)
{
    RecordingLookScope look;
    CZaraToolbarButton& button = *m_bar.GetButton(0);
    for (const BOOL bMonochrome : {FALSE, TRUE}) {
        ScopedValue<BOOL> monochrome(CRecordingLook::s_bMonochrome, bMonochrome);
        DibCanvas row(200, 22);
        button.DrawAsListItem(&row.DC(), CRect(0, 0, 200, 22), FALSE);
        const COLORREF clr = row.Pixel(3 + 8, 3 + 7);
        EXPECT_EQ(!bMonochrome, !RedBounds(row).IsRectEmpty()) << "monochrome " << bMonochrome;
        if (bMonochrome) {
            EXPECT_NE(RGB(255, 255, 255), clr);
            EXPECT_EQ(GetRValue(clr), GetGValue(clr));
            EXPECT_EQ(GetGValue(clr), GetBValue(clr));
        }
    }
}

// A command list row draws its image faded while it is not selected, when
// the look fades inactive images; a selected row, or a look that fades
// nothing, shows the image as it is.
TEST_F(ButtonDrawTest, AListRowsImageFadesUnlessSelected)
{
    RecordingLookScope look;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    ScopedValue<BOOL> shadow(pLook->m_bShadowHighlightedImage, FALSE);
    CZaraToolBarImages& images = CZaraToolBar::m_MenuImages.GetCount() == CZaraToolBar::m_Images.GetCount()
                                     ? CZaraToolBar::m_MenuImages
                                     : CZaraToolBar::m_Images;
    images.SetFadeDeepImages(TRUE);
    ScopedRestore deep([&images] { images.SetFadeDeepImages(FALSE); });
    CZaraToolbarButton& button = *m_bar.GetButton(0);
    struct Case {
        BOOL bFadingLook;
        BOOL bSelected;
        bool bFaded;
    } cases[] = {{TRUE, FALSE, true}, {TRUE, TRUE, false}, {FALSE, FALSE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fading look " << c.bFadingLook << ", selected " << c.bSelected);
        ScopedValue<BOOL> fade(pLook->m_bFadeInactiveImage, c.bFadingLook);
        DibCanvas row(200, 22);
        button.DrawAsListItem(&row.DC(), CRect(0, 0, 200, 22), c.bSelected);
        const COLORREF clr = row.Pixel(3 + 8, 3 + 7);
        if (c.bFaded) {
            EXPECT_NE(RGB(255, 0, 0), clr);
            EXPECT_GT(GetGValue(clr), 0) << "lighter than the image's red";
        } else {
            EXPECT_EQ(RGB(255, 0, 0), clr);
        }
    }
}

TEST_F(ButtonDrawTest, CaptionBesideKeepsTheImageAtItsGap)
{
    CZaraToolbarButton& button = *m_bar.GetButton(0);
    button.m_strText = L"Back";
    button.m_bText = TRUE;
    CClientDC dcScreen(nullptr);
    CFont* pOldFont = dcScreen.SelectObject(&g_globalData.m_fontRegular);
    const CSize size = button.OnCalculateSize(&dcScreen, CSize(22, 21), TRUE);
    dcScreen.SelectObject(pOldFont);
    EXPECT_EQ(CRect(3, 3, 19, 18), Draw(button, CRect(CPoint(0, 0), size)));
}

}  // namespace
