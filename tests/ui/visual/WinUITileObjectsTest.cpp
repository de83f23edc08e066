// WinUI tile objects: cell sizes by type, the badge's single kind, focus
// colours, accessibility names, the picture fade-in, the parts' placement
// in a tile, caption-button sizes, view windows made for a click, and
// backgrounds and frames drawn into a DIB section.

#include <gtest/gtest.h>

#include <vector>

#include "CZaraColorIndicatorImpl.h"
#include "CZaraTextGaugeImpl.h"
#include "CZaraTreeMap.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualInfoXWinUITile.h"
#include "CZaraVisualCtrl.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraWinUITilesNavigationButton.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"

namespace {

// Takes the colour as 0xRRGGBB, fully opaque, the same form in which CCanvas::At returns a pixel,
// so one number can both set a colour and check it.
CZaraColor Rgb(DWORD rgb) { return CZaraColor(static_cast<UINT>(rgb), 1.0); }

// Records where the parts of the tile go.
class CRecordingTile : public CZaraWinUITile {
public:
    using CZaraWinUITile::CZaraWinUITile;
    CZaraRect m_rectHeader, m_rectText, m_rectName, m_rectImage, m_rectBadge;
    int m_nImageDraws = 0;

    // Like the overrides below, this notes the rectangle and then calls the base, so the tile
    // looks the same as one that is not recorded. A part that was not drawn keeps the rectangle of
    // the last time it was.
    void DrawHeader(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& f,
                    const CZaraColor& c) override
    {
        m_rectHeader = rect;
        CZaraWinUITile::DrawHeader(pGM, rect, f, c);
    }
    void DrawBodyText(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& f,
                      const CZaraColor& c) override
    {
        m_rectText = rect;
        CZaraWinUITile::DrawBodyText(pGM, rect, f, c);
    }
    void DrawName(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& f,
                  const CZaraColor& c) override
    {
        m_rectName = rect;
        CZaraWinUITile::DrawName(pGM, rect, f, c);
    }
    void DrawBadge(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& f,
                   const CZaraColor& c) override
    {
        m_rectBadge = rect;
        CZaraWinUITile::DrawBadge(pGM, rect, f, c);
    }
    void DrawTileImage(CZaraGraphicsManager* pGM, const CZaraRect& rect) override
    {
        m_rectImage = rect;
        // Counts the calls because the rectangle alone cannot show that the picture was drawn
        // exactly once.
        ++m_nImageDraws;
        CZaraWinUITile::DrawTileImage(pGM, rect);
    }
};

// Counts the objects made of it: a class that is no window is never made.
class CNotAWindow : public CObject {
    // Gives the class run-time information and a way to be created from it, so it could be made as
    // a view if nothing checked its base class first.
    DECLARE_DYNCREATE(CNotAWindow)
public:
    CNotAWindow() { ++s_nMade; }
    static int s_nMade;
};
// Also enters the class in MFC's list under its plain name, which is how a class name read from a
// document can lead to it.
IMPLEMENT_DYNCREATE(CNotAWindow, CObject)
int CNotAWindow::s_nMade = 0;

class CTileViewCtrl : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CTileViewCtrl)

public:
    // The map is a member of the control, so it lives as long as the window and must not be
    // deleted by a caller.
    CZaraBaseVisualObject* GetVisualObject() override { return &m_map; }
    CZaraTreeMap m_map;
};
IMPLEMENT_DYNCREATE(CTileViewCtrl, CZaraVisualCtrl)

class WinUITileObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.SetSquareSize(CZaraSize(154.0, 130.0));
        m_view.SetRect(CZaraRect(0, 0, 400, 300));
    }
    // Draws one tile at a given rectangle.
    void DrawTile(CZaraWinUITile& tile, const CZaraRect& rect, BOOL bFocused, BOOL bHot)
    {
        // The owner comes first because the tile takes its formats and default colours from the
        // view.
        tile.SetOwner(&m_view);
        tile.SetRect(rect);
        // Pixels the tile leaves alone then read as 0, so a test can tell nothing drawn from
        // something left over by the previous drawing.
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { tile.OnDraw(&m_view, pGM, bFocused, bHot); });
    }

    CCanvas m_canvas{200, 160};
    CZaraWinUITiles m_view;
};

TEST_F(WinUITileObjectsTest, CellSizesFollowTheTypeAndTheFlow)
{
    CZaraWinUITile regular(L"r", CZaraWinUITile::TYPE_REGULAR), wide(L"w", CZaraWinUITile::TYPE_WIDE),
        large(L"l", CZaraWinUITile::TYPE_LARGE);
    // The size is worked out from the square size of the view, so a tile without a view has none.
    EXPECT_EQ(CZaraSize(), regular.GetSize()) << "no owner";
    for (CZaraWinUITile* p : {&regular, &wide, &large})
        p->SetOwner(&m_view);
    EXPECT_EQ(CZaraSize(154.0, 130.0), regular.GetSize());
    EXPECT_EQ(CZaraSize(308.0, 130.0), wide.GetSize());
    // Twice the square size in both directions: 2 x 154 = 308 and 2 x 130 = 260.
    EXPECT_EQ(CZaraSize(308.0, 260.0), large.GetSize());
    EXPECT_TRUE(large.IsWide());
    EXPECT_TRUE(large.IsLarge());
    EXPECT_TRUE(wide.IsWide());
    EXPECT_FALSE(wide.IsLarge());
    m_view.SetHorizontalLayout(FALSE);
    // In a vertical flow a large tile is still two squares wide but only one high, 130 instead of
    // 260.
    EXPECT_EQ(CZaraSize(308.0, 130.0), large.GetSize());
    for (CZaraWinUITile* p : {&regular, &wide, &large})
        p->SetOwner(NULL);
}

TEST_F(WinUITileObjectsTest, BadgeShowsOneKindAtATime)
{
    CZaraWinUITile tile;
    tile.SetBadgeGlyph(4);
    // Setting a number drops the glyph set before it, so no order of calls can leave two kinds on
    // one badge.
    tile.SetBadgeNumber(3);
    EXPECT_EQ(3, tile.GetBadgeNumber());
    EXPECT_EQ(-1, tile.GetBadgeGlyph());
    // A value of -1 means none and takes away its own kind only, whereas a real value pushes out
    // the other two.
    tile.SetBadgeGlyph(-1);
    EXPECT_EQ(3, tile.GetBadgeNumber()) << "clearing the glyph leaves the number";
    // Index 0 is a real glyph here, not the absence of one.
    tile.SetCustomBadgeGlyph(0);
    EXPECT_EQ(-1, tile.GetBadgeNumber());
    EXPECT_EQ(-1, tile.GetBadgeGlyph());
    EXPECT_EQ(0, tile.GetCustomBadgeGlyph());
    tile.SetBadgeGlyph(2);
    EXPECT_EQ(-1, tile.GetCustomBadgeGlyph());

    // Sizes: a number measures its text, "0" included; none is empty.
    const CZaraTextFormat& format = m_view.GetBadgeFormat();
    tile.SetBadgeNumber(0);
    // Measured with the same manager and format, so the check holds for whatever font is
    // installed. A number below 0 counts as no badge and has no size.
    EXPECT_EQ(m_canvas.GM()->GetTextSize(L"0", format, 0.0), tile.GetBadgeSize(m_canvas.GM(), format));
    tile.SetBadgeNumber(-5);
    EXPECT_EQ(CZaraSize(), tile.GetBadgeSize(m_canvas.GM(), format));
    tile.SetBadgeGlyph(9);
    // A glyph has a fixed size of 15 x 15, whatever its index.
    EXPECT_EQ(CZaraSize(15.0, 15.0), tile.GetBadgeSize(m_canvas.GM(), format));
}

TEST_F(WinUITileObjectsTest, FocusBorderDerivesFromTheBorderAndNamesFallBack)
{
    CZaraWinUITile light(L"", 0, CZaraColor(), CZaraBrush(), Rgb(0xF0F0F0));
    CZaraColor darker = Rgb(0xF0F0F0);
    // A light border gets a darker focus frame and a dark one a paler frame, so the frame stands
    // out from the border either way.
    darker.MakeDarker(0.5);
    EXPECT_EQ(darker, light.GetFocusBorderColor());
    CZaraWinUITile dark(L"", 0, CZaraColor(), CZaraBrush(), Rgb(0x202020));
    CZaraColor pale = Rgb(0x202020);
    pale.MakePale(0.97);
    EXPECT_EQ(pale, dark.GetFocusBorderColor());
    CZaraWinUITile none(L"", 0);
    EXPECT_TRUE(CZaraWinUIBaseObject::IsNoColor(none.GetFocusBorderColor())) << "the view's colour applies";

    // The sources are set from the weakest to the strongest, so each new one has to win over those
    // before it: tooltip, then header, then name.
    none.SetToolTip(L"tip");
    EXPECT_EQ(L"tip", none.GetAccName());
    none.SetHeader(L"Header");
    EXPECT_EQ(L"Header", none.GetAccName());
    none.SetName(L"Name");
    EXPECT_EQ(L"Name", none.GetAccName());
    // The body text is given as the description and leaves the name alone.
    none.SetText(L"body");
    EXPECT_STREQ(L"body", none.GetAccDescription());
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, none.GetAccRole());
    CZaraWinUITilesGroupCaption caption(3);
    EXPECT_EQ(ROLE_SYSTEM_GROUPING, caption.GetAccRole());
    EXPECT_EQ(L"", caption.GetAccName());
    caption.SetToolTip(L"group tip");
    EXPECT_EQ(L"group tip", caption.GetAccName());
    EXPECT_STREQ(L"Open", caption.GetAccDefaultAction());
    EXPECT_EQ(0x300000, caption.GetAccState());
    caption.SetOwner(&m_view);
    m_view.SetFocusedObject(&caption);
    // Having the focus adds 0x6 to the state of 0x300000.
    EXPECT_EQ(0x300006, caption.GetAccState());
    // The caption is local while the view belongs to the fixture and lives longer, so the view
    // must let go of the pointer before the test ends.
    m_view.SetFocusedObject(NULL);
}

TEST_F(WinUITileObjectsTest, PictureFadesInOnlyWithAnOwnerAndNeverFasterThan50ms)
{
    // Puts the time of the animations in the test's hands: it moves on by Tick and not by waiting.
    GaugeTestClock clock;
    CZaraWinUITile loose;
    // A fade-in was asked for, but without an owner nothing can run it, so the picture is opaque
    // at once instead of staying invisible.
    loose.SetImage(CZaraImage(1), TRUE, 10);
    EXPECT_DOUBLE_EQ(1.0, loose.GetImageOpacity());
    EXPECT_FALSE(loose.IsAnimating());

    CZaraWinUITile* pTile = new CZaraWinUITile(L"t", 0);
    // The view takes the tile over, which is why it comes from new and the test does not delete
    // it.
    m_view.AddTile(pTile);
    pTile->SetImage(CZaraImage(1), TRUE, 10, TRUE);
    EXPECT_TRUE(pTile->IsImageStretched());
    EXPECT_DOUBLE_EQ(0.0, pTile->GetImageOpacity());
    ASSERT_TRUE(pTile->IsAnimating());
    int nTicks = 0;
    // The limit of 100 ticks turns a fade-in that does not end into a failed check instead of a
    // test that hangs.
    while (pTile->IsAnimating() && nTicks < 100) {
        GaugeTestClock::Tick();
        ++nTicks;
        EXPECT_GE(pTile->GetImageOpacity(), 0.0);
        EXPECT_LE(pTile->GetImageOpacity(), 1.0);
    }
    EXPECT_DOUBLE_EQ(1.0, pTile->GetImageOpacity());
    EXPECT_GE(nTicks, 1);

    // A new picture stops a running fade-in.
    pTile->SetImage(CZaraImage(1), TRUE, 1000);
    ASSERT_TRUE(pTile->IsAnimating());
    pTile->SetImage(CZaraImage(2), FALSE, 1000);
    // Without this stop the old animation would go on changing the opacity of the new picture.
    EXPECT_FALSE(pTile->IsAnimating());
}

TEST_F(WinUITileObjectsTest, HeaderAndTextStackAtTheTopOfTheContent)
{
    CRecordingTile tile(L"Name", 0);
    tile.SetHeader(L"Head");
    tile.SetText(L"Body text");
    DrawTile(tile, CZaraRect(0, 0, 144, 120), FALSE, FALSE);
    // 114 is the width of the content, 144 less 15 on each side. The height depends on the font,
    // so it is measured in the same way and not written as a number.
    const double cyHeader = m_canvas.GM()->GetTextSize(L"Head", m_view.GetTileHeaderFormat(), 114.0).cy;
    EXPECT_DOUBLE_EQ(5.0, tile.m_rectHeader.top);
    EXPECT_DOUBLE_EQ(15.0, tile.m_rectHeader.left);
    EXPECT_DOUBLE_EQ(129.0, tile.m_rectHeader.right);
    // The text starts where the header ends and fills the room down to the name, whose bottom is
    // the content's at 120 - 5 = 115.
    EXPECT_DOUBLE_EQ(5.0 + cyHeader, tile.m_rectText.top);
    EXPECT_DOUBLE_EQ(115.0, tile.m_rectName.bottom);
    EXPECT_DOUBLE_EQ(tile.m_rectName.top, tile.m_rectText.bottom);

    tile.SetHeader(L"");
    DrawTile(tile, CZaraRect(0, 0, 144, 120), FALSE, FALSE);
    // The content begins at 5, and two insets of 5 more give 15.
    EXPECT_DOUBLE_EQ(15.0, tile.m_rectText.top) << "twice the vertical inset below the content top";

    // Without a text the header takes everything above the name.
    tile.SetHeader(L"Head");
    tile.SetText(L"");
    DrawTile(tile, CZaraRect(0, 0, 144, 120), FALSE, FALSE);
    EXPECT_DOUBLE_EQ(tile.m_rectName.top, tile.m_rectHeader.bottom);

    // A badge pushes the name's end 5 units left of it.
    tile.SetBadgeNumber(7);
    DrawTile(tile, CZaraRect(0, 0, 144, 120), FALSE, FALSE);
    // The content ends at 144 - 15 = 129, and half the border takes one more unit.
    EXPECT_DOUBLE_EQ(128.0, tile.m_rectBadge.right) << "content right less half the border";
    EXPECT_DOUBLE_EQ(tile.m_rectBadge.left - 5.0, tile.m_rectName.right);
}

TEST_F(WinUITileObjectsTest, BackgroundAndFramesFollowTheStatesAndTheViewDefaults)
{
    CZaraWinUITile tile(L"", 0, CZaraColor(), SolidBrush(0xC00000));
    const CZaraRect rect(10, 10, 154, 130);
    DrawTile(tile, rect, FALSE, FALSE);
    EXPECT_EQ(0xC00000u, m_canvas.At(80, 60));
    EXPECT_EQ(0xC00000u, m_canvas.At(10, 10)) << "no frame colour anywhere: no frame";
    // Builds the expected brush in the same way as the tile does when no highlighted brush was
    // given: the normal one, darker by 0.1.
    CZaraBrush hot = SolidBrush(0xC00000);
    hot.MakeDarker(0.1);
    EXPECT_TRUE(hot == tile.GetHighlightedBrush()) << "derived once and kept";
    DrawTile(tile, rect, FALSE, TRUE);
    // Read from the canvas and compared later, so the checks do not depend on how MakeDarker
    // rounds the colour.
    const DWORD rgbHot = m_canvas.At(80, 60);
    EXPECT_NE(0xC00000u, rgbHot);
    EXPECT_EQ(rgbHot, m_canvas.At(10, 10)) << "still no frame";
    DrawTile(tile, rect, TRUE, FALSE);
    EXPECT_EQ(rgbHot, m_canvas.At(80, 60)) << "focused uses the highlighted brush";
    EXPECT_EQ(rgbHot, m_canvas.At(11, 11)) << "no frame colour: no focus frame either";

    // The view's colours: border for all, hot border for the hot tile.
    m_view.SetDefaultBorderColor(Rgb(0x0000FF));
    DrawTile(tile, rect, FALSE, FALSE);
    EXPECT_EQ(0x0000FFu, m_canvas.At(10, 60));
    // The frame is thin: column 10 belongs to it, while column 13 already shows the tile's own
    // brush.
    EXPECT_EQ(0xC00000u, m_canvas.At(13, 60));
    DrawTile(tile, rect, FALSE, TRUE);
    // A hot tile looks for the hot border colour first and falls back to the ordinary one, so
    // setting just the border colour is enough for both states.
    EXPECT_EQ(0x0000FFu, m_canvas.At(10, 60)) << "no hot border: the border";
    m_view.SetDefaultHotBorderColor(Rgb(0x00FF00));
    DrawTile(tile, rect, FALSE, TRUE);
    EXPECT_EQ(0x00FF00u, m_canvas.At(10, 60));
    DrawTile(tile, rect, FALSE, FALSE);
    EXPECT_EQ(0x0000FFu, m_canvas.At(10, 60));

    // The focus frame inside the frame.
    m_view.SetDefaultFocusBorderColor(Rgb(0xFFFF00));
    DrawTile(tile, rect, TRUE, FALSE);
    EXPECT_EQ(0x0000FFu, m_canvas.At(10, 60));
    // From the edge inwards: the ordinary frame at 10, the focus frame at 12 and the highlighted
    // fill at 15.
    EXPECT_EQ(0xFFFF00u, m_canvas.At(12, 60));
    EXPECT_EQ(rgbHot, m_canvas.At(15, 60));

    // A tile of no colour takes the view's default brush.
    CZaraWinUITile plain;
    m_view.SetDefaultTileBrush(SolidBrush(0x00C0C0));
    // The border colour is taken back so that the next two drawings show the default brush alone.
    m_view.SetDefaultBorderColor(CZaraColor());
    DrawTile(plain, rect, FALSE, FALSE);
    EXPECT_EQ(0x00C0C0u, m_canvas.At(80, 60));
    // Left and right are both 10. The canvas was cleared to black before the drawing, so black at
    // the edge proves that nothing was painted.
    DrawTile(plain, CZaraRect(10, 10, 10, 130), FALSE, FALSE);
    EXPECT_EQ(0x000000u, m_canvas.At(10, 60)) << "no width: nothing";
}

TEST_F(WinUITileObjectsTest, PictureThatDoesNotFitFillsTheTileWithAPatchBehindTheBadgeAndNoFrame)
{
    // Both colours are set so that a missing ordinary frame is the tile's decision and not the
    // lack of a colour.
    m_view.SetDefaultBorderColor(Rgb(0x0000FF));
    m_view.SetDefaultFocusBorderColor(Rgb(0xFFFF00));
    CRecordingTile tile(L"", CZaraWinUITile::TYPE_REGULAR, CZaraColor(), SolidBrush(0xC00000));
    tile.SetImage(CZaraImage(1), FALSE, 0, TRUE);
    tile.SetBadgeGlyph(1);
    const CZaraRect rect(10, 10, 154, 130);
    DrawTile(tile, rect, FALSE, TRUE);
    EXPECT_EQ(1, tile.m_nImageDraws);
    EXPECT_EQ(rect, tile.m_rectImage) << "the whole tile";
    // The point lies 3 units left of the badge and 2 above it, so it also shows that the patch
    // reaches beyond the badge and keeps the picture away from it.
    EXPECT_EQ(0xC00000u, m_canvas.At(static_cast<int>(tile.m_rectBadge.left) - 3, static_cast<int>(tile.m_rectBadge.top) - 2))
        << "the normal background behind the badge, even when hot";
    EXPECT_NE(0x0000FFu, m_canvas.At(10, 60)) << "no ordinary frame";
    DrawTile(tile, rect, TRUE, FALSE);
    EXPECT_EQ(0xFFFF00u, m_canvas.At(12, 60)) << "the focus frame still";
}

TEST_F(WinUITileObjectsTest, BadgeGlyphsComeFromTheViewsStrip)
{
    CZaraWinUITile tile(L"", 0, CZaraColor(), SolidBrush(0x000080));
    tile.SetBadgeGlyph(2);  // the green lamp
    const CZaraRect rect(10, 10, 154, 130);
    DrawTile(tile, rect, FALSE, FALSE);
    // Right at content right less half the border, bottom likewise.
    const int xCenter = static_cast<int>(154 - 15 - 1 - 7.5);
    const int yCenter = static_cast<int>(130 - 5 - 1 - 7.5);
    EXPECT_EQ(0x00B050u, m_canvas.At(xCenter, yCenter));
    // The glyph begins at 138 - 15 = 123, so a point at 118 must show the tile's colour.
    EXPECT_EQ(0x000080u, m_canvas.At(xCenter - 12, yCenter)) << "left of the glyph";
    tile.SetBadgeGlyph(4);  // the red lamp
    DrawTile(tile, rect, FALSE, FALSE);
    EXPECT_EQ(0xDC2828u, m_canvas.At(xCenter, yCenter));
}

TEST_F(WinUITileObjectsTest, BackButtonDrawsTheSecondNavigationImageFainterWhenPressed)
{
    CZaraWinUITilesNavigationButton back;
    back.SetOwner(&m_view);
    back.SetRect(CZaraRect(0, 0, 34, 34));
    auto draw = [&](BOOL bPressed, BOOL bHot) {
        // The arrow is blended with what lies below it, so each drawing needs a black canvas. A
        // white arrow on black then gives its opacity directly as the brightness.
        m_canvas.Clear();
        m_canvas.Paint([&](CZaraGraphicsManager* pGM) { back.OnDraw(&m_view, pGM, bPressed, bHot); });
        return m_canvas.At(17, 16);  // on the arrow's shaft
    };
    EXPECT_EQ(0xFFFFFFu, draw(FALSE, FALSE));
    const DWORD rgbPressed = draw(TRUE, FALSE);
    // Half of 255 is about 0x80, and the 0xCC of the hot state is 0.8 of it. The tolerance of 3
    // leaves room for rounding in the blending.
    EXPECT_NEAR(0x80, static_cast<int>(rgbPressed & 0xFF), 3) << "half opaque";
    const DWORD rgbHot = draw(FALSE, TRUE);
    EXPECT_NEAR(0xCC, static_cast<int>(rgbHot & 0xFF), 3);
    back.SetRect(CZaraRect());
    EXPECT_EQ(0x000000u, draw(FALSE, FALSE)) << "no rectangle, nothing";
    back.SetOwner(NULL);
}

TEST_F(WinUITileObjectsTest, CaptionButtonSizesAddTheMarginsAndTheBackButtonIsFixed)
{
    CZaraWinUITilesCaptionButton button(5);
    EXPECT_EQ(5u, button.GetCommandID());
    EXPECT_TRUE(button.IsRightAligned());
    button.SetOwner(&m_view);
    // The margins are added to a content only; without one the button takes no room at all.
    EXPECT_EQ(CZaraSize(), button.GetSize(m_canvas.GM())) << "no name, no image";
    button.SetName(L"Search");
    const CZaraSize n = m_canvas.GM()->GetTextSize(L"Search", m_view.GetCaptionButtonFormat(), 0.0);
    // 5 units of margin on each side add 10 to both the width and the height.
    EXPECT_EQ(CZaraSize(n.cx + 10.0, n.cy + 10.0), button.GetSize(m_canvas.GM()));
    button.SetDescriptionText(L"all of it, more or less");
    const CZaraSize d = m_canvas.GM()->GetTextSize(L"all of it, more or less", m_view.GetTileNameFormat(), 0.0);
    const CZaraSize size = button.GetSize(m_canvas.GM());
    // The description stands below the name, so the wider of the two sets the width, while the
    // heights add up with a gap of 2.5 between them.
    EXPECT_DOUBLE_EQ(std::max(n.cx, d.cx) + 10.0, size.cx);
    EXPECT_DOUBLE_EQ(n.cy + d.cy + 2.5 + 10.0, size.cy);

    CZaraWinUITilesNavigationButton back;
    EXPECT_FALSE(back.IsRightAligned());
    // This size does not come from a text and needs no owner, unlike that of an ordinary caption
    // button.
    EXPECT_EQ(CZaraSize(34.0, 34.0), back.GetSize(m_canvas.GM()));
    EXPECT_TRUE(back.IsKindOf(RUNTIME_CLASS(CZaraWinUITilesCaptionButton)));
    button.SetOwner(NULL);
}

TEST_F(WinUITileObjectsTest, ViewWindowsAreMadeOnlyFromWindowClasses)
{
    CZaraWinUITile* pTile = new CZaraWinUITile(L"t", 0);
    m_view.AddTile(pTile);
    // The reasons to make no window are passed one by one: no class, then a class that is no
    // window, then no window to be the parent. Each returns NULL.
    EXPECT_EQ(NULL, pTile->CreateView()) << "no class";
    pTile->SetView(RUNTIME_CLASS(CNotAWindow), 0, NULL);
    // A NULL title is kept as an empty string.
    EXPECT_EQ(L"", pTile->GetViewTitle());
    EXPECT_EQ(NULL, pTile->CreateView());
    pTile->SetView(RUNTIME_CLASS(CTileViewCtrl), 0, L"Details");
    EXPECT_EQ(NULL, pTile->CreateView()) << "no owner window to be the parent";

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
    m_view.SetOwner(&host);
    // Drawing lays the view out. It has to come before CreateView, because the new window is
    // placed on the tile area that results from it.
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_view.OnDraw(pGM, m_view.GetRect(), 3); });
    CWnd* pWnd = pTile->CreateView();
    ASSERT_NE(nullptr, pWnd);
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CTileViewCtrl)));
    EXPECT_EQ(host.GetSafeHwnd(), ::GetParent(pWnd->GetSafeHwnd()));
    EXPECT_FALSE(pWnd->IsWindowVisible());
    CRect rc;
    pWnd->GetWindowRect(rc);
    // The window's rectangle comes in screen coordinates and the tile area in those of the host's
    // client area, so it is converted before the two are compared.
    host.ScreenToClient(rc);
    EXPECT_EQ(CRect(m_view.GetTileArea().ToRect()), rc);
    // The caller owns the result: DestroyWindow ends the window, and the C++ object needs a delete
    // of its own.
    pWnd->DestroyWindow();
    delete pWnd;
    host.DestroyWindow();
}

TEST_F(WinUITileObjectsTest, AViewClassThatIsNoWindowIsKeptButNeverMade)
{
    // Set by the application, or named by a document or a stored tiles state.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
    // With a real owner window in place, the class is the one reason left for CreateView to return
    // NULL.
    m_view.SetOwner(&host);
    CZaraWinUITile* pTile = new CZaraWinUITile(L"t", 0);
    m_view.AddTile(pTile);
    // The counter is static and shared by the tests, so it starts again at 0 here.
    CNotAWindow::s_nMade = 0;
    pTile->SetView(RUNTIME_CLASS(CNotAWindow), 0, NULL);
    EXPECT_EQ(NULL, pTile->CreateView());
    EXPECT_EQ(0, CNotAWindow::s_nMade) << "checked before it is made";

    CZaraVisualInfo info;
    CZaraVisualConstructor constructor(info);
    struct Case {
        LPCWSTR lpszClass;
        CRuntimeClass* pExpected;
    };
    // Covers two classes that are no windows, a name that no class has, and two real window
    // classes. The unknown name gives NULL and the others are found, windows or not.
    const Case cases[] = {
        {L"CNotAWindow", RUNTIME_CLASS(CNotAWindow)},
        {L"CZaraWinUITile", RUNTIME_CLASS(CZaraWinUITile)},
        {L"CNoSuchClassAnywhere", NULL},
        {L"CTileViewCtrl", RUNTIME_CLASS(CTileViewCtrl)},
        {L"CZaraVisualContainerCtrl", RUNTIME_CLASS(CZaraVisualContainerCtrl)},
    };
    for (const Case& c : cases) {
        CZaraVisualInfo::XWinUITile record;
        record.m_strViewRTCName = c.lpszClass;
        record.m_nViewID = 7;
        // A new tile for each case, so a class left over from the case before cannot pass for the
        // one just read.
        CZaraWinUITile tile(L"from a document", 0);
        constructor.ApplyWinUIBaseInfo(tile, record);
        EXPECT_EQ(c.pExpected, tile.GetViewClass()) << static_cast<LPCWSTR>(c.lpszClass);
        // Kept as read; only the making of the view refuses it.
        pTile->SetView(tile.GetViewClass(), 0, NULL);
        // The window classes are left out, because CreateView would really make a window for them
        // that the test would then have to destroy.
        if (c.pExpected != NULL && !c.pExpected->IsDerivedFrom(RUNTIME_CLASS(CWnd))) {
            EXPECT_EQ(NULL, pTile->CreateView()) << static_cast<LPCWSTR>(c.lpszClass);
        }
    }
    EXPECT_EQ(0, CNotAWindow::s_nMade);
    // The host is local and the view outlives it, so the view gives up the pointer first.
    m_view.SetOwner(NULL);
    host.DestroyWindow();
}

TEST_F(WinUITileObjectsTest, AContainerViewTakesItsLayoutFromTheResourceOfItsViewId)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 400, 300), NULL, 0));
    m_view.SetOwner(&host);
    // Laid out before any view is made, so the tile area that the new window covers is known.
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_view.OnDraw(pGM, m_view.GetRect(), 3); });
    CZaraWinUITile* pTile = new CZaraWinUITile(L"t", 0);
    m_view.AddTile(pTile);

    // The resource 302 of this program: a text indicator and a lamp.
    pTile->SetView(RUNTIME_CLASS(CZaraVisualContainerCtrl), 302, L"Layout");
    CWnd* pWnd = pTile->CreateView();
    ASSERT_NE(nullptr, pWnd);
    ASSERT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CZaraVisualContainerCtrl)));
    EXPECT_NE(nullptr, pWnd->GetSafeHwnd());
    CZaraVisualContainer* pContainer = static_cast<CZaraVisualContainerCtrl*>(pWnd)->GetVisualContainer();
    ASSERT_NE(nullptr, pContainer);
    // Stops here on a wrong count, since the objects are fetched by index below; the message shows
    // why the layout could not be loaded.
    ASSERT_EQ(2, pContainer->GetCount()) << static_cast<LPCWSTR>(pContainer->GetLoadError());
    // Gives NULL for an object of another class, so the check after it covers the type too. The
    // indexes follow the order of the layout: the text first, then the lamp.
    const CZaraTextGaugeImpl* pText = DYNAMIC_DOWNCAST(CZaraTextGaugeImpl, pContainer->GetAt(0));
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ(L"Status", pText->GetName());
    EXPECT_STREQ(L"Ready", pText->GetText());
    EXPECT_EQ(CZaraRect(10, 10, 110, 30), pText->GetRect());
    const CZaraColorIndicatorImpl* pLamp = DYNAMIC_DOWNCAST(CZaraColorIndicatorImpl, pContainer->GetAt(1));
    ASSERT_NE(nullptr, pLamp);
    EXPECT_STREQ(L"Lamp", pLamp->GetName());
    EXPECT_EQ(CZaraRect(120, 10, 140, 30), pLamp->GetRect());
    pWnd->DestroyWindow();
    // The container and the objects in it belong to the window, so pText and pLamp must not be
    // used after this.
    delete pWnd;

    // View id 0: an empty container.
    pTile->SetView(RUNTIME_CLASS(CZaraVisualContainerCtrl), 0, L"Empty");
    pWnd = pTile->CreateView();
    ASSERT_NE(nullptr, pWnd);
    EXPECT_EQ(0, static_cast<CZaraVisualContainerCtrl*>(pWnd)->GetVisualContainer()->GetCount());
    pWnd->DestroyWindow();
    delete pWnd;
    m_view.SetOwner(NULL);
    host.DestroyWindow();
}

}  // namespace
