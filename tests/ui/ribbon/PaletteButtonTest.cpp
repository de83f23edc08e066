// Ribbon galleries: their cells, sizes and shrinking in a panel, the grid
// layout with its row scrolling, the shared selection, item strings and
// check boxes, copies, drawing into a DIB, and the ribbon label.

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonComboGalleryCtrl.h"
#include "CZaraRibbonLabel.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"
#include "ZaraImageServices.h"
#include "ZaraRibbonMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Gives each item a colour that tells it apart in a pixel test: 0 is (0, 100, 250) and 11 is (110,
// 100, 140). Neighbours differ by 10 in red and in blue, well over the 2 the drawing tests pass to
// Near. Up to index 25 the channels stay within 0 to 255; from 26 on they would wrap in the byte
// casts of RGB, so tests that check colours should stay below that.
COLORREF ItemColour(int i)
{
    return RGB(10 * i, 100, 250 - 10 * i);
}

// A gallery of nItems solid square images cx pixels wide.
void FillGallery(CZaraRibbonPaletteButton& palette, int nItems, int cx = 32)
{
    // The image size is set before the first icon goes in, so that the list is made for squares of
    // cx. Whether a gallery counts as one of small or large icons follows from this size in the
    // tests below: 16 gives small icons, 32 large ones.
    CZaraToolBarImages& images = palette.GetImages();
    images.SetImageSize(CSize(cx, cx));
    for (int i = 0; i < nItems; ++i) {
        // The icon handle is destroyed right after it is added, so the gallery has to draw from
        // its own image list from then on.
        HICON hIcon = MakeSolidIcon(cx, ItemColour(i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    // The item count is set apart from the images, and last, so that item i has image i behind it.
    palette.SetItemCount(nItems);
}

int NavigationWidth()
{
    // The navigation column is as wide as a menu glyph plus 6 pixels. It is computed from the
    // glyph set rather than written as a number, because the glyph size is not fixed here.
    return MenuGlyphSet::GetSize().cx + 6;
}

// Large icons of 32: cells of 40; a rectangle for nColumns x nRows cells.
CRect GridRect(int nColumns, int nRows)
{
    // The 8 pixels added to the height leave 4 above and 4 below the rows, so the first cell
    // starts at top + 4. Six columns by two rows give a height of 2 * 40 + 8 = 88.
    return CRect(CPoint(10, 5), CSize(nColumns * 40 + NavigationWidth(), nRows * 40 + 8));
}

// Runs one layout pass on a gallery in order: back to the initial mode, measure, take the
// rectangle, then place the cells in it. Tests that read cell rectangles call this first. The
// small canvas only supplies a device context to measure with; nothing is read from it.
void LayOut(CZaraRibbonPaletteButton& palette, const CRect& rect)
{
    DibCanvas canvas(10, 10);
    palette.SetInitialMode();
    palette.GetRegularSize(&canvas.DC());
    palette.SetRect(rect);
    palette.OnAfterChangeRect(&canvas.DC());
}

// Holds a gallery of 20 large-icon items under ID_RT_SAVE. Its selection goes into a table shared
// by the whole process under that id, so TearDown clears the gallery, which also drops the entry
// stored under its current id.
class RibbonPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_palette.SetID(ID_RT_SAVE);
        m_palette.SetText(L"Styles");
        FillGallery(m_palette, 20);
    }
    void TearDown() override { m_palette.Clear(); }

    // Fetches a navigation cell by its kind instead of its position. It gives nullptr once the
    // gallery has dropped these cells, as it does in item text mode.
    CZaraRibbonPaletteIcon* Nav(int nIndex) { return m_palette.GetNavigationIcon(nIndex); }

    CZaraRibbonPaletteButton m_palette;
};

}  // namespace

// Checks the cells of a gallery that was only filled, never laid out: 20 items followed by the row
// up, row down and More cells make 23, with item 0 selected without any call to select it.
TEST_F(RibbonPaletteTest, ANewGalleryHasItsFirstItemSelectedAndNavigationLast)
{
    EXPECT_FALSE(m_palette.IsDefaultCommand());
    DibCanvas canvas(10, 10);
    // The cells are made here by hand because this test runs no layout pass; item and navigation
    // cells can be asked for from this point on.
    m_palette.CreateIcons();
    ASSERT_EQ(23, m_palette.GetCellCount());
    EXPECT_EQ(0, m_palette.GetSelectedItem());
    EXPECT_TRUE(m_palette.GetItemIcon(0)->IsChecked());
    EXPECT_FALSE(m_palette.GetItemIcon(1)->IsChecked());
    const int arNav[] = {CZaraRibbonPaletteIcon::kRowUp, CZaraRibbonPaletteIcon::kRowDown,
                         CZaraRibbonPaletteIcon::kMore};
    for (int i = 0; i < 3; ++i) {
        // The navigation cells follow the items, so with 20 items they sit at 20, 21 and 22. A
        // loop over all the cells meets them too and must not take their index for an item number.
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_palette.GetCell(20 + i));
        ASSERT_NE(nullptr, pIcon);
        EXPECT_EQ(arNav[i], pIcon->GetIndex());
        // Navigation cells carry the id of the gallery, so an id alone does not tell an item from
        // a scroll button.
        EXPECT_EQ(ID_RT_SAVE, (int)pIcon->GetID());
    }
    EXPECT_TRUE(Nav(CZaraRibbonPaletteIcon::kMore)->IsMoreButton());
    CZaraRibbonElementArray arMenu;
    // The elements for a menu are the 20 items without the three navigation cells, since a popup
    // shows the whole gallery.
    m_palette.GetMenuElements(arMenu);
    EXPECT_EQ(20, arMenu.GetSize());
    EXPECT_FALSE(m_palette.IsButtonMode());

    // With neither images nor items a gallery is in button mode from the start and has no menu to
    // open.
    CZaraRibbonPaletteButton empty;
    EXPECT_TRUE(empty.IsButtonMode());
    EXPECT_FALSE(empty.HasMenu());
}

// Follows the widths a panel can give a large-icon gallery: 6 columns, then 5, 4 and 3, and after
// that a plain button. The button is the last step, and CanReduceSize turns false there.
TEST_F(RibbonPaletteTest, LargeIconsShrinkAColumnAtATimeThenBecomeAButton)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    m_palette.SetInitialMode();
    const CSize size = m_palette.GetRegularSize(&dc);
    EXPECT_FALSE(m_palette.IsSmallIcons());
    EXPECT_EQ(6, m_palette.GetPanelColumns());
    // Each cell is the 32-pixel image with 4 pixels on either side, so six columns take 240 pixels
    // before the navigation part. The height is a single row: 32 + 18 = 50.
    EXPECT_EQ(CSize(40 * 6 + MenuGlyphSet::GetSize().cx + 12, 32 + 18), size);
    for (int nColumns = 5; nColumns >= 3; --nColumns) {
        ASSERT_TRUE(m_palette.CanReduceSize());
        m_palette.ReduceSize();
        EXPECT_EQ(nColumns, m_palette.GetPanelColumns());
        EXPECT_FALSE(m_palette.IsButtonMode());
    }
    // This is the fourth reduction. It starts at three columns, and instead of going to two it
    // turns the gallery into a button.
    m_palette.ReduceSize();
    EXPECT_TRUE(m_palette.IsButtonMode());
    EXPECT_FALSE(m_palette.CanReduceSize());
    // The next layout pass starts at full width again.
    m_palette.SetInitialMode();
    EXPECT_FALSE(m_palette.IsButtonMode());
    m_palette.GetRegularSize(&dc);
    EXPECT_EQ(6, m_palette.GetPanelColumns());
    // A preferred column count replaces the default of six as the full width, but it shows only
    // after the next initial mode and measuring, so both calls are repeated.
    m_palette.SetPreferredColumns(4);
    m_palette.SetInitialMode();
    m_palette.GetRegularSize(&dc);
    EXPECT_EQ(4, m_palette.GetPanelColumns());
}

// Covers galleries of 16-pixel images, whose cells are just the image, and which stand several
// rows high in the panel at once.
TEST(RibbonPalette, SmallIconsHaveNoMarginsAndAtLeastThreeRows)
{
    CZaraRibbonPaletteButton palette;
    FillGallery(palette, 30, 16);
    DibCanvas canvas(10, 10);
    palette.SetInitialMode();
    // Six columns of 16 are 96 pixels, plus the glyph and 12; four rows of 16 plus 6 give a height
    // of 70.
    const CSize size = palette.GetRegularSize(&canvas.DC());
    EXPECT_TRUE(palette.IsSmallIcons());
    // 2 x 32 / 16 = 4 rows beat the three.
    EXPECT_EQ(CSize(16 * 6 + MenuGlyphSet::GetSize().cx + 12, 4 * 16 + 6), size);
    // The cell height equals the image height of 16, which shows that no margin is added, unlike
    // the 40-pixel cells around 32-pixel images.
    EXPECT_EQ(16, palette.GetIconCellHeight());
    // Small icons have no steps in between: the first reduction already makes the gallery a
    // button.
    palette.ReduceSize();
    EXPECT_TRUE(palette.IsButtonMode());
    palette.Clear();
}

// Checks placing and scrolling in a grid of 6 columns and 2 visible rows. The 20 items fill rows
// of 6, 6, 6 and 2, so there are four rows and the scroll offset runs from 0 to 2.
TEST_F(RibbonPaletteTest, TheGridScrollsRowByRowWithinItsLimit)
{
    LayOut(m_palette, GridRect(6, 2));
    EXPECT_EQ(6, m_palette.GetIconsInRow());
    EXPECT_EQ(2, m_palette.GetVisibleRows());
    EXPECT_EQ(2, m_palette.GetScrollTotal());  // 4 rows - 2 visible

    const CRect rect = GridRect(6, 2);
    // The rectangle starts at (10, 5), so item 0 lies at (12, 9). Item 11 is column 5 of row 1 and
    // lies at (10 + 2 + 200, 5 + 44) = (212, 49).
    EXPECT_EQ(CRect(CPoint(rect.left + 2, rect.top + 4), CSize(40, 40)), m_palette.GetItemIcon(0)->GetRect());
    EXPECT_EQ(CRect(CPoint(rect.left + 2 + 5 * 40, rect.top + 44), CSize(40, 40)), m_palette.GetItemIcon(11)->GetRect());
    // An item scrolled out of view keeps its cell but has an empty rectangle. Emptiness is what
    // tells a hidden cell from a shown one, here and in the tests below.
    EXPECT_TRUE(m_palette.GetItemIcon(12)->GetRect().IsRectEmpty());
    // The row flags describe the edges of what is shown, not of the whole gallery: item 11 counts
    // as the last row although two more rows follow.
    EXPECT_TRUE(m_palette.GetItemIcon(0)->m_bIsFirstInRow && m_palette.GetItemIcon(0)->m_bIsFirstRow);
    EXPECT_TRUE(m_palette.GetItemIcon(11)->m_bIsLastInRow && m_palette.GetItemIcon(11)->m_bIsLastRow);

    CZaraRibbonPaletteIcon* pUp = Nav(CZaraRibbonPaletteIcon::kRowUp);
    CZaraRibbonPaletteIcon* pDown = Nav(CZaraRibbonPaletteIcon::kRowDown);
    CZaraRibbonPaletteIcon* pMore = Nav(CZaraRibbonPaletteIcon::kMore);
    // The three navigation cells form a column 3 pixels in from the right edge. They are stacked
    // without a gap, and the last one ends 3 pixels above the bottom.
    EXPECT_EQ(rect.right - 3, pUp->GetRect().right);
    EXPECT_EQ(NavigationWidth(), pUp->GetRect().Width());
    EXPECT_EQ(pUp->GetRect().bottom, pDown->GetRect().top);
    EXPECT_EQ(rect.bottom - 3, pMore->GetRect().bottom);
    // At offset 0 there is nothing above, so row up is disabled while row down is not.
    EXPECT_TRUE(pUp->IsDisabled());
    EXPECT_FALSE(pDown->IsDisabled());
    EXPECT_EQ(L"Row 1-2 of 4", pDown->GetToolTipText());

    int nDelay = 0;
    // Holding the mouse down repeats for the row cells; the More cell, which opens a popup, must
    // not repeat.
    EXPECT_TRUE(pDown->IsAutoRepeatMode(nDelay));
    EXPECT_FALSE(pMore->IsAutoRepeatMode(nDelay));
    // Two clicks take the offset from 0 to 2, the limit found above, and row down becomes disabled
    // there.
    m_palette.OnClickIcon(pDown);
    m_palette.OnClickIcon(pDown);
    EXPECT_EQ(2, m_palette.GetScrollOffset());
    EXPECT_TRUE(pDown->IsDisabled());
    EXPECT_FALSE(pUp->IsDisabled());
    EXPECT_TRUE(m_palette.GetItemIcon(11)->GetRect().IsRectEmpty());
    // With two rows scrolled away, item 12 starts row 2 and takes the very rectangle item 0 had.
    EXPECT_EQ(CRect(CPoint(rect.left + 2, rect.top + 4), CSize(40, 40)), m_palette.GetItemIcon(12)->GetRect());
    EXPECT_EQ(L"Row 3-4 of 4", pUp->GetToolTipText());
    pDown->OnAutoRepeat();  // held at the last row
    EXPECT_EQ(2, m_palette.GetScrollOffset());
    // Three repeats from offset 2 go to 1, then 0, and the third changes nothing: the offset does
    // not fall below 0.
    pUp->OnAutoRepeat();
    pUp->OnAutoRepeat();
    pUp->OnAutoRepeat();
    EXPECT_EQ(0, m_palette.GetScrollOffset());

    // A second layout keeps using the same cells, so the pointers taken before it are still good.
    // With one visible row the limit is 4 - 1 = 3, and the tip names one row instead of a range.
    LayOut(m_palette, GridRect(6, 1));
    EXPECT_EQ(3, m_palette.GetScrollTotal());
    EXPECT_EQ(L"Row 1 of 4", pDown->GetToolTipText());
    EXPECT_EQ(L"More", pMore->GetToolTipText());
}

TEST(RibbonPalette, RowsThatAllFitNeverScroll)
{
    // 5 items in rows of 6 with two rows visible: the limit is below 0.
    CZaraRibbonPaletteButton palette;
    // Five items fill one row; less the two visible rows this makes a scroll limit of 1 - 2 = -1.
    // Code that uses the limit must treat a negative one like zero.
    FillGallery(palette, 5);
    LayOut(palette, GridRect(6, 2));
    EXPECT_GT(0, palette.GetScrollTotal());
    CZaraRibbonPaletteIcon* pDown = palette.GetNavigationIcon(CZaraRibbonPaletteIcon::kRowDown);
    EXPECT_TRUE(pDown->IsDisabled());
    // The click goes straight to the gallery, past the disabled state of the cell, so the offset
    // has to be limited by the gallery itself.
    palette.OnClickIcon(pDown);
    EXPECT_EQ(0, palette.GetScrollOffset());
    // The last of the five items still has its place after the refused scroll.
    EXPECT_FALSE(palette.GetItemIcon(4)->GetRect().IsRectEmpty());
    palette.Clear();
}

// A gallery shown as a button keeps its cells but places none of them, and stands for itself in
// hit tests and in the list of visible elements.
TEST_F(RibbonPaletteTest, AButtonModeGalleryPlacesNoIcons)
{
    // Button mode set this way survives the initial mode that LayOut sets, whereas the button
    // reached by ReduceSize is undone by it.
    m_palette.SetButtonMode();
    LayOut(m_palette, GridRect(6, 2));
    EXPECT_EQ(0, m_palette.GetIconsInRow());
    for (int i = 0; i < m_palette.GetCellCount(); ++i)
        EXPECT_TRUE(m_palette.GetCell(i)->GetRect().IsRectEmpty()) << i;
    // The point (20, 20) would lie in the first cell of a placed grid, which starts at (12, 9).
    // Here the gallery itself answers, because its cells have empty rectangles.
    EXPECT_EQ(&m_palette, m_palette.HitTest(CPoint(20, 20)));
    CZaraRibbonElementArray arVisible;
    m_palette.GetVisibleElements(arVisible);
    ASSERT_EQ(1, arVisible.GetSize());
    EXPECT_EQ(&m_palette, arVisible[0]);
}

// The ribbon's key tips and keyboard walk of a category take an in-place
// gallery as one element, whose key tip opens the whole gallery; otherwise
// its shown cells count one by one.
TEST_F(RibbonPaletteTest, TheKeyboardOfACategoryTakesTheGalleryAsOneElement)
{
    // The bar carries the flag that says a keyboard walk is collecting elements, and the gallery
    // finds it through its parent bar.
    CZaraRibbonBar bar;
    m_palette.SetParentRibbonBar(&bar);
    LayOut(m_palette, GridRect(6, 2));
    std::vector<CZaraBaseRibbonElement*> cells;
    // The expected cells are gathered by their rectangles, in cell order. Two rows of six plus the
    // three navigation cells make 15, so the eight hidden items must not appear.
    for (int i = 0; i < m_palette.GetCellCount(); ++i)
        if (!m_palette.GetCell(i)->GetRect().IsRectEmpty())
            cells.push_back(m_palette.GetCell(i));
    ASSERT_EQ(6u * 2u + 3u, cells.size());

    const struct {
        BOOL bCollecting;
        std::vector<CZaraBaseRibbonElement*> expected;
    } cases[] = {{TRUE, {&m_palette}}, {FALSE, cells}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bCollecting);
        bar.SetCollectingForKeyboard(c.bCollecting);
        CZaraRibbonElementArray arVisible;
        m_palette.GetVisibleElements(arVisible);
        // The flag is switched off right after collecting, so that it cannot leak into the next
        // case or outlast the walk it belongs to.
        bar.SetCollectingForKeyboard(FALSE);
        EXPECT_EQ(c.expected, std::vector<CZaraBaseRibbonElement*>(arVisible.GetData(),
                                                                   arVisible.GetData() + arVisible.GetSize()));
    }
    // The bar is a local of this test while the gallery belongs to the fixture. The link is cut
    // before the bar goes, or TearDown would clear a gallery that points to a dead bar.
    m_palette.SetParentRibbonBar(nullptr);
}

// Follows a selection through its three places: the cells that show the check, the scroll offset
// that brings the item into view, and the table that remembers it by id.
TEST_F(RibbonPaletteTest, AClickedHiddenItemBecomesTheSelectionAndScrollsIntoView)
{
    LayOut(m_palette, GridRect(6, 2));
    // Item 19 stands in row 19 / 6 = 3, which is hidden while rows 0 and 1 are shown.
    CZaraRibbonPaletteIcon* pItem = m_palette.GetItemIcon(19);
    ASSERT_TRUE(pItem->GetRect().IsRectEmpty());
    m_palette.OnClickIcon(pItem);
    EXPECT_EQ(19, m_palette.GetSelectedItem());
    EXPECT_EQ(2, m_palette.GetScrollOffset());  // row 3, limited to 2
    EXPECT_FALSE(pItem->GetRect().IsRectEmpty());
    EXPECT_TRUE(pItem->IsChecked());
    EXPECT_FALSE(m_palette.GetItemIcon(0)->IsChecked());
    EXPECT_EQ(19, CZaraRibbonPaletteButton::GetLastSelectedItem(ID_RT_SAVE));
    // Now that the cell has a rectangle again, a hit test in its middle finds the cell and not the
    // gallery.
    EXPECT_EQ(pItem, m_palette.HitTest(pItem->GetRect().CenterPoint()));

    // Selecting by number does the same work as a click on the cell: the check moves from item 19
    // to item 3 and the table follows.
    m_palette.SelectItem(3);
    EXPECT_TRUE(m_palette.GetItemIcon(3)->IsChecked());
    EXPECT_FALSE(pItem->IsChecked());
    EXPECT_EQ(3, CZaraRibbonPaletteButton::GetLastSelectedItem(ID_RT_SAVE));

    // A hosted gallery keeps its selection under the host's id; a clear forgets it.
    m_palette.SetHostID(1234);
    // From here on the selection is stored under 1234, so the 3 stored earlier under ID_RT_SAVE is
    // left as it was, and the clear below removes the 1234 entry alone.
    m_palette.SelectItem(5);
    EXPECT_EQ(5, CZaraRibbonPaletteButton::GetLastSelectedItem(1234));
    m_palette.Clear();
    // A result of -1 means that nothing is stored for the id, which differs from 0, the first
    // item.
    EXPECT_EQ(-1, CZaraRibbonPaletteButton::GetLastSelectedItem(1234));
    EXPECT_EQ(3, CZaraRibbonPaletteButton::GetLastSelectedItem(ID_RT_SAVE));
    EXPECT_EQ(0, m_palette.GetItemCount());
    EXPECT_EQ(0, m_palette.GetCellCount());
}

// The selection lives in the ribbon's one process-wide table, where every
// gallery and the application find it.
TEST_F(RibbonPaletteTest, TheSelectionIsKeptInTheRibbonsSharedTable)
{
    CMap<UINT, UINT, int, int>& table = zara::ribbon::GallerySelection();
    // Takes the key out again when the test ends, since the table outlives the gallery and would
    // carry the value into other tests.
    const ScopedRestore forget([&table] { table.RemoveKey(ID_RT_SAVE); });
    m_palette.SelectItem(4);
    int nStored = -1;
    EXPECT_TRUE(table.Lookup(ID_RT_SAVE, nStored));
    EXPECT_EQ(4, nStored);
    // Writing to the table directly, without the gallery, must show in GetLastSelectedItem; this
    // proves that the call reads the table and no copy of its own.
    table[ID_RT_SAVE] = 7;
    EXPECT_EQ(7, CZaraRibbonPaletteButton::GetLastSelectedItem(ID_RT_SAVE));
    m_palette.Clear();
    // After a clear the key is gone altogether, not just set to a neutral value.
    EXPECT_FALSE(table.Lookup(ID_RT_SAVE, nStored));
}

// One string given for an item holds tip, description and label, parted by line breaks. With a
// single part, as in "Quote", the text serves as tip and label while the description stays empty;
// with no string all three are empty.
TEST_F(RibbonPaletteTest, ItemStringsComeFromTheirThreeParts)
{
    m_palette.SetDescription(L"Pick a style");
    m_palette.SetItemToolTip(0, L"Heading\nA large title\nH1");
    m_palette.SetItemToolTip(1, L"Quote");
    m_palette.CreateIcons();
    const struct {
        int nItem;
        const wchar_t *pszTip, *pszDescr, *pszLabel;
    } cases[] = {{0, L"Heading", L"A large title", L"H1"}, {1, L"Quote", L"", L"Quote"}, {2, L"", L"", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nItem);
        CZaraRibbonPaletteIcon* pIcon = m_palette.GetItemIcon(c.nItem);
        EXPECT_EQ(c.pszTip, pIcon->GetToolTipText());
        EXPECT_EQ(c.pszDescr, pIcon->GetDescription());
        EXPECT_EQ(c.pszLabel, pIcon->GetLabel());
    }
    // The More cell has no string of its own: it takes its description from the gallery and has no
    // label.
    EXPECT_EQ(L"Pick a style", Nav(CZaraRibbonPaletteIcon::kMore)->GetDescription());
    EXPECT_EQ(L"", Nav(CZaraRibbonPaletteIcon::kMore)->GetLabel());

    CZaraAccessibilityData data;
    // Items are reported as list items named by their tip. The first one also reports the checked
    // state, because it is the selected item of a new gallery.
    ASSERT_TRUE(m_palette.GetItemIcon(0)->FillAccessibleData(nullptr, data));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, data.m_nRole);
    EXPECT_EQ(L"Heading", data.m_strName);
    EXPECT_TRUE(data.m_dwState & STATE_SYSTEM_CHECKED);
    EXPECT_EQ(L"DoubleClick", data.m_strDefaultAction);
    ASSERT_TRUE(Nav(CZaraRibbonPaletteIcon::kRowUp)->FillAccessibleData(nullptr, data));
    EXPECT_EQ(L"Row Up", data.m_strName);
    ASSERT_TRUE(Nav(CZaraRibbonPaletteIcon::kMore)->FillAccessibleData(nullptr, data));
    // The More cell presents itself as the button of the whole grid, so its name is the text of
    // the gallery, "Styles", and its action is to open.
    EXPECT_EQ(ROLE_SYSTEM_BUTTONDROPDOWNGRID, data.m_nRole);
    EXPECT_EQ(L"Styles", data.m_strName);
    EXPECT_EQ(L"Open", data.m_strDefaultAction);
}

// Covers where a check box goes in an item cell, what a click in it does, and how the box changes
// the icon size when it stands beside the image.
TEST_F(RibbonPaletteTest, ItemCheckBoxesTakeTheirCornerOnlyInLargeEnoughCells)
{
    // The size of the box comes from the current look, so the plain look is set before the size is
    // read.
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    const CSize sizeCheck = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize();
    m_palette.EnableItemCheckBoxes(TRUE, TRUE, 0);
    m_palette.CreateIcons();
    CZaraRibbonPaletteIcon* pIcon = m_palette.GetItemIcon(0);
    // This is the smallest cell that still takes a box: twice the box plus 4 in each direction. A
    // box of 13 would need a cell of 30 by 30.
    const CRect rectCell(0, 0, 2 * sizeCheck.cx + 4, 2 * sizeCheck.cy + 4);
    // The corners are numbered 0 top left, 1 bottom left, 2 top right and 3 bottom right. With a
    // box of 13 in a cell of 30, the right corners start at x = 30 - 5 - 13 + 2 = 14 and the lower
    // ones at y = 30 - 5 - 13 = 12.
    const struct {
        int nCorner;
        CPoint ptTopLeft;
    } cases[] = {{0, CPoint(3, 5)},
                 {1, CPoint(3, rectCell.bottom - 5 - sizeCheck.cy)},
                 {2, CPoint(rectCell.right - 5 - sizeCheck.cx + 2, 5)},
                 {3, CPoint(rectCell.right - 5 - sizeCheck.cx + 2, rectCell.bottom - 5 - sizeCheck.cy)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCorner);
        m_palette.EnableItemCheckBoxes(TRUE, TRUE, c.nCorner);
        pIcon->SetRect(rectCell);
        // The box rectangle is worked out on request from the cell rectangle and the corner, so it
        // has to be updated after either of them changes.
        pIcon->UpdateCheckRect();
        EXPECT_EQ(CRect(c.ptTopLeft, sizeCheck), pIcon->GetCheckBoxRect());
    }
    // One pixel less in width alone is enough to lose the box; its rectangle is then empty.
    pIcon->SetRect(CRect(0, 0, rectCell.Width() - 1, rectCell.Height()));
    pIcon->UpdateCheckRect();
    EXPECT_TRUE(pIcon->GetCheckBoxRect().IsRectEmpty());

    // A click inside the box toggles it and leaves the selection alone.
    pIcon = m_palette.GetItemIcon(4);
    // The cell gets a rectangle by hand, because without a layout it has none and the click below
    // would have no box to hit.
    pIcon->SetRect(rectCell);
    pIcon->UpdateCheckRect();
    pIcon->OnClick(pIcon->GetCheckBoxRect().CenterPoint());
    EXPECT_TRUE(pIcon->GetCheckBoxState());
    EXPECT_EQ(0, m_palette.GetSelectedItem());
    // The space key toggles the same state as the click, so it takes the check away again.
    EXPECT_TRUE(pIcon->OnProcessKey(VK_SPACE));
    EXPECT_FALSE(pIcon->GetCheckBoxState());

    // Beside the image instead, the icon grows by the box.
    m_palette.EnableItemCheckBoxes(TRUE, FALSE, 3);
    EXPECT_EQ(CSize(32 + sizeCheck.cx, 32), m_palette.GetIconSize());
}

// Checks that a copied gallery stands on its own: it has cells, images and per-item data like
// those of the source, and its cells belong to the copy.
TEST_F(RibbonPaletteTest, ACopyRebuildsItsCellsWithTheSourcesItemsAndChecks)
{
    m_palette.SetItemToolTip(2, L"Two");
    m_palette.SetItemKeys(2, L"T");
    m_palette.SetItemData(2, 77);
    m_palette.EnableItemCheckBoxes();
    m_palette.CreateIcons();
    // The check state of an item is kept in its cell, so a copy that builds new cells has to carry
    // it over on purpose.
    m_palette.GetItemIcon(2)->m_bCheckBoxState = TRUE;
    m_palette.SelectItem(2);

    CZaraRibbonPaletteButton copy;
    copy.CopyFrom(m_palette);
    ASSERT_EQ(m_palette.GetCellCount(), copy.GetCellCount());
    EXPECT_EQ(20, copy.GetItemCount());
    EXPECT_EQ(2, copy.GetSelectedItem());
    EXPECT_TRUE(copy.GetItemIcon(2)->IsChecked());
    EXPECT_TRUE(copy.GetItemIcon(2)->GetCheckBoxState());
    EXPECT_EQ(L"Two", copy.GetItemIcon(2)->GetToolTipText());
    EXPECT_EQ(CString(L"T"), copy.GetItemIcon(2)->GetKeys());
    EXPECT_EQ(77u, copy.GetItemData(2));
    // A copied cell must point back to the new gallery. Left pointing at the source, a click in
    // the copy would select there.
    EXPECT_EQ(&copy, copy.GetItemIcon(2)->GetPalette());
    EXPECT_EQ(20, copy.GetImages().GetCount());
}

// Text beside the items is meant for lists in menus. Asking for it while the gallery sits in place
// is ignored, and the cells stay as they were.
TEST_F(RibbonPaletteTest, ItemTextModeOnlyForMenuButtonsAndRemovesNavigation)
{
    m_palette.CreateIcons();
    m_palette.EnableItemText(TRUE);
    EXPECT_FALSE(m_palette.IsItemTextMode());
    EXPECT_EQ(23, m_palette.GetCellCount());
    m_palette.SetButtonMode();
    // The same call takes effect after SetButtonMode, so the order of the two matters. The three
    // navigation cells go, which leaves 23 - 3 = 20 cells.
    m_palette.EnableItemText(TRUE);
    EXPECT_TRUE(m_palette.IsItemTextMode());
    EXPECT_EQ(20, m_palette.GetCellCount());
    EXPECT_EQ(nullptr, Nav(CZaraRibbonPaletteIcon::kMore));
}

// Groups put a caption cell in front of their items, so from here on the position of a cell and
// the number of an item are two different things.
TEST(RibbonPalette, GroupsBelongToOwnerDrawnGalleriesAndStartWithCaptions)
{
    CZaraRibbonPaletteButton palette;
    // This call is made before the gallery is owner drawn and changes nothing, so the count after
    // the two later groups is 2 + 3 = 5 and not 7.
    palette.AddGroup(L"Recent", 2);
    EXPECT_EQ(0, palette.GetItemCount());  // images galleries have no groups
    palette.SetOwnerDraw();
    palette.AddGroup(L"Recent", 2);
    palette.AddGroup(L"", 3);
    EXPECT_EQ(5, palette.GetItemCount());
    // Captions are indented unless ribbon texts are trimmed.
    const BOOL bTrim = g_globalData.m_bTrimRibbonText;
    g_globalData.m_bTrimRibbonText = FALSE;
    palette.CreateIcons();
    g_globalData.m_bTrimRibbonText = bTrim;
    // The cells are caption, items 0 and 1, caption, items 2 to 4, then the three navigation
    // cells: 10 in all.
    ASSERT_EQ(2 + 5 + 3, palette.GetCellCount());
    auto* pFirst = DYNAMIC_DOWNCAST(CZaraRibbonLabel, palette.GetCell(0));
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(CString(L"   Recent"), pFirst->GetText());
    EXPECT_TRUE(pFirst->IsMenuLabelMode());
    // A caption keeps its own address as its data value.
    EXPECT_EQ((DWORD_PTR)pFirst, pFirst->GetData());
    auto* pSecond = DYNAMIC_DOWNCAST(CZaraRibbonLabel, palette.GetCell(3));
    // A group without a name still gets a caption cell, with empty text, so the groups stay apart
    // in the list of cells.
    ASSERT_NE(nullptr, pSecond);
    EXPECT_TRUE(pSecond->GetText().IsEmpty());
    // Item numbers skip the captions: item 2 is the first of the second group and lies in cell 4,
    // after two captions and two items.
    EXPECT_EQ(2, palette.GetItemIcon(2)->GetIndex());
    EXPECT_EQ(palette.GetCell(4), palette.GetItemIcon(2));
}

// Checks what the frame of a ribbon hears from a gallery: one command for a click on an item, one
// message for a highlighted item, and nothing from the navigation cells.
TEST_F(RibbonPaletteTest, AnInPlaceClickSendsTheCommandAndHighlightsNameTheItem)
{
    RibbonHostFrame frame;
    m_palette.SetParentRibbonBar(&frame.m_wndBar);
    LayOut(m_palette, GridRect(6, 2));
    CZaraRibbonPaletteIcon* pItem = m_palette.GetItemIcon(7);
    pItem->OnClick(pItem->GetRect().CenterPoint());
    // The messages are pumped before the record is read, so a command that was posted rather than
    // sent is counted as well.
    RibbonHostFrame::Pump();
    ASSERT_EQ(1u, frame.Of(WM_COMMAND).size());
    // The command carries the id of the gallery and not the number of the item. A receiver learns
    // the item from the selection, which is already 7 by then.
    EXPECT_EQ((WPARAM)ID_RT_SAVE, frame.Of(WM_COMMAND)[0].wParam);
    EXPECT_EQ(7, m_palette.GetSelectedItem());

    // Navigation cells send nothing.
    Nav(CZaraRibbonPaletteIcon::kRowDown)->OnClick(Nav(CZaraRibbonPaletteIcon::kRowDown)->GetRect().CenterPoint());
    RibbonHostFrame::Pump();
    EXPECT_EQ(1u, frame.Of(WM_COMMAND).size());

    pItem->OnHighlight(TRUE);
    // The highlight of the More cell adds no message, so the count of one below belongs to item 7.
    // That message names the item in wParam and the gallery in lParam.
    Nav(CZaraRibbonPaletteIcon::kMore)->OnHighlight(TRUE);
    ASSERT_EQ(1u, frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM).size());
    EXPECT_EQ(7u, frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM)[0].wParam);
    EXPECT_EQ((LPARAM)&m_palette, frame.Of(ZARA_ON_HIGHLIGHT_RIBBON_LIST_ITEM)[0].lParam);
    // The frame and its bar end with this test body, before TearDown clears the gallery, so the
    // gallery must let go of the bar here.
    m_palette.SetParentRibbonBar(nullptr);
}

// Two galleries of one ribbon that share an id act as one choice: a click in the first also moves
// the check in the second.
TEST_F(RibbonPaletteTest, GalleriesWithOneIdShowTheSameSelectedImage)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory* pCategory = frame.m_wndBar.AddCategory(new CZaraRibbonCategory(&frame.m_wndBar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Styles"));
    auto* pFirst = new CZaraRibbonPaletteButton();
    auto* pSecond = new CZaraRibbonPaletteButton();
    for (CZaraRibbonPaletteButton* p : {pFirst, pSecond}) {
        p->SetID(ID_RT_PLAIN);
        FillGallery(*p, 8);
        p->SelectedImageOnButton(TRUE);
        // The cells are made before the galleries are used, because the click below needs the cell
        // of item 5 and no layout runs in this test.
        p->CreateIcons();
        pPanel->Add(p);
    }
    pFirst->OnClickIcon(pFirst->GetItemIcon(5));
    EXPECT_EQ(5, pSecond->GetSelectedItem());
    EXPECT_TRUE(pSecond->GetItemIcon(5)->IsChecked());

    // The button shows the selected image scaled into its place.
    DibCanvas canvas(40, 40);
    // The 32-pixel image is drawn into a place of 16 by 16 from (4, 4) to (20, 20). Pixel (12, 12)
    // is its middle, and (22, 12) lies just outside and must stay white.
    pSecond->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 20, 20));
    EXPECT_TRUE(DibCanvas::Near(ItemColour(5), canvas.Pixel(12, 12), 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(22, 12));
}

TEST_F(RibbonPaletteTest, ALargeButtonShowsTheSelectedItemAsAnIconOfItsOwnSize)
{
    // Items of 16: the large image is a 32-pixel icon centred in the image
    // place, not the item stretched over the whole place; a new selection
    // makes a new icon.
    CZaraRibbonPaletteButton palette;
    palette.SetID(ID_RT_PLAIN);
    FillGallery(palette, 8, 16);
    palette.SelectedImageOnButton(TRUE);
    palette.CreateIcons();
    // The icon size follows the screen scaling, and so do the sample points, which are taken from
    // rectImage.
    const CSize sizeIcon = DpiScaleSize(CSize(32, 32));
    // The place is 16 pixels larger than the icon, which leaves 8 on each side. Unscaled it is 48
    // wide: the icon covers 8 to 40, while an unscaled 16-pixel item covers 16 to 32. The point 12
    // right of the middle, at 36, tells the two apart.
    const CRect rectImage(0, 0, sizeIcon.cx + 16, sizeIcon.cy + 16);
    struct Case {
        int nSelect;
        int nType;
        CPoint pt;
        BOOL bItemColour;
    } cases[] = {
        {2, CZaraBaseRibbonElement::kLargeImage, rectImage.CenterPoint(), TRUE},
        {2, CZaraBaseRibbonElement::kLargeImage, rectImage.CenterPoint() + CSize(12, 0), TRUE},
        {2, CZaraBaseRibbonElement::kLargeImage, CPoint(3, 3), FALSE},
        {5, CZaraBaseRibbonElement::kLargeImage, rectImage.CenterPoint() - CSize(0, 12), TRUE},
        {5, CZaraBaseRibbonElement::kLargeImage, CPoint(rectImage.right - 3, rectImage.CenterPoint().y), FALSE},
        // A small image is still the item at its own size in its place.
        {3, CZaraBaseRibbonElement::kSmallImage, rectImage.CenterPoint(), TRUE},
        {3, CZaraBaseRibbonElement::kSmallImage, rectImage.CenterPoint() + CSize(12, 0), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSelect);
        palette.SelectItem(c.nSelect);
        // A new canvas for each case keeps the image of an earlier selection from answering for
        // this one.
        DibCanvas canvas(rectImage.Width(), rectImage.Height());
        palette.DrawImage(&canvas.DC(), c.nType, rectImage);
        EXPECT_EQ(c.bItemColour, DibCanvas::Near(ItemColour(c.nSelect), canvas.Pixel(c.pt.x, c.pt.y), 2));
        // Outside the image the place must be untouched. Without this check, a wrong colour there
        // would pass as merely not being that of the item.
        if (!c.bItemColour)
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(c.pt.x, c.pt.y));
    }
    palette.Clear();
}

namespace {

// The two colours differ from each other, from white and from the item colours, so one pixel tells
// whether the check place, its mark or an image was painted.
const COLORREF kMenuCheckFill = RGB(250, 210, 40);
const COLORREF kMenuCheckMark = RGB(20, 120, 30);
// Paints the menu check place and its mark in colours of its own.
class MenuCheckLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(MenuCheckLook)
public:
    void OnFillRibbonMenuCheckBackground(CDC* pDC, CZaraBaseRibbonElement*, CRect rect) override
    {
        pDC->FillSolidRect(rect, kMenuCheckFill);
    }
    void OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton*, CRect rect, BOOL, BOOL) override
    {
        // Only the middle third of the place takes the mark, so the fill shows round it. A place
        // of 24 by 24 is deflated by 8 on each side and leaves a mark of 8 by 8 in the centre.
        rect.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        pDC->FillSolidRect(rect, kMenuCheckMark);
    }
};
// The look is made from its runtime class when it is set as the default manager, which is why
// these test classes use the dynamic creation macros.
IMPLEMENT_DYNCREATE(MenuCheckLook, CZaraVisualManager)

}  // namespace

// Draws single cells of a text list with and without the image column, inside and outside a menu.
// The selection moves to the column only when the column is on and the cell has a parent menu.
TEST(RibbonPalette, AListInAMenuMarksTheSelectionInTheMenusImageColumn)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(MenuCheckLook));
    // The look is global. This puts the plain one back on any way out of the test, also when an
    // ASSERT returns early.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonPaletteButton palette;
    palette.SetID(ID_RT_PLAIN);
    FillGallery(palette, 4, 16);
    // Button mode has to come first, since item text is refused for a gallery in place.
    palette.SetButtonMode();
    palette.EnableItemText(TRUE);
    palette.CreateIcons();
    palette.SelectItem(1);
    CZaraRibbonPanelMenuBar menuBar;
    // The image column a menu would have; the ribbon's popup bar draws none
    // of its own.
    ASSERT_TRUE(menuBar.m_bNoImageColumn);
    // The column is switched on just to read its width and then off again, so that the drawing
    // below meets the popup bar as the ribbon uses it.
    menuBar.m_bNoImageColumn = FALSE;
    const int nGutter = menuBar.GetGutterWidth();
    menuBar.m_bNoImageColumn = TRUE;
    // A narrow gutter would bring the samples at 3 and at nGutter / 2 too close together for mark
    // and fill to be told apart.
    ASSERT_GT(nGutter, 20);

    // The column widens every item by the menu's gutter.
    DibCanvas measure(10, 10);
    // The width is measured before and after the flag is set on the same item, so the difference
    // is the gutter alone.
    const int cxPlain = palette.GetItemIcon(1)->GetRegularSize(&measure.DC()).cx;
    palette.m_bMenuImageColumn = TRUE;
    EXPECT_EQ(cxPlain + nGutter, palette.GetItemIcon(1)->GetRegularSize(&measure.DC()).cx);

    struct Case {
        const char* name;
        BOOL bColumn;
        BOOL bInMenu;
        int nItem;
        COLORREF clrCheckPlace;   // the middle of the gutter's first pixels
        COLORREF clrGutterStart;  // 3 pixels into the cell
        int nImageLeft;           // where the item's image starts
    };
    const CRect rectCell(0, 0, 200, 32);
    // Large-icon cells keep 4 pixels round the image, and a list moves it
    // right by half the item margin.
    const int nImageInset = 4 + DpiScaleValue(palette.m_szMargin.cx / 2);
    // A colour of -1 stands for no expected check place; such rows take the other branch below,
    // which only makes sure that neither mark nor fill appears.
    const Case cases[] = {
        {"selected in a menu", TRUE, TRUE, 1, kMenuCheckMark, kMenuCheckFill, nGutter + nImageInset},
        {"not selected in a menu", TRUE, TRUE, 2, RGB(255, 255, 255), RGB(255, 255, 255), nGutter + nImageInset},
        {"column off", FALSE, TRUE, 1, (COLORREF)-1, (COLORREF)-1, nImageInset},
        {"not in a menu", TRUE, FALSE, 1, (COLORREF)-1, (COLORREF)-1, nImageInset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        palette.m_bMenuImageColumn = c.bColumn;
        CZaraRibbonPaletteIcon* pIcon = palette.GetItemIcon(c.nItem);
        // The parent menu is what decides whether a cell counts as being in a menu, so each case
        // sets it and takes it away again after the draw.
        pIcon->SetParentMenu(c.bInMenu ? &menuBar : nullptr);
        pIcon->SetRect(rectCell);
        DibCanvas canvas(rectCell.Width(), rectCell.Height());
        // The cells draw inside the gallery's series of image draws.
        CZaraDrawState ds;
        // PrepareDraw and EndDraw must come in pairs round the draw of a single cell, because here
        // no gallery or panel opens the series.
        ASSERT_TRUE(palette.GetImages().PrepareDraw(ds, 16, 16));
        pIcon->OnDraw(&canvas.DC());
        palette.GetImages().EndDraw(ds);
        pIcon->SetParentMenu(nullptr);
        const int yMid = rectCell.CenterPoint().y;
        // The sample 8 pixels in is the middle of the 16-pixel image. The one 2 pixels before its
        // left edge must not have its colour, so together they fix where the image starts.
        EXPECT_TRUE(DibCanvas::Near(ItemColour(c.nItem), canvas.Pixel(c.nImageLeft + 8, yMid), 2));
        EXPECT_FALSE(DibCanvas::Near(ItemColour(c.nItem), canvas.Pixel(c.nImageLeft - 2, yMid), 2));
        if (c.clrCheckPlace != (COLORREF)-1) {
            EXPECT_EQ(c.clrCheckPlace, canvas.Pixel(nGutter / 2, yMid));
            EXPECT_EQ(c.clrGutterStart, canvas.Pixel(3, 3));
            // The column shows the selection: the cell itself is not marked.
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rectCell.right - 3, yMid));
        } else {
            EXPECT_NE(kMenuCheckMark, canvas.Pixel(nGutter / 2, yMid));
            EXPECT_NE(kMenuCheckFill, canvas.Pixel(3, 3));
        }
    }
    palette.Clear();
}

namespace palette_button_test {

// The frame and the fill have separate colours, so a pixel on the edge tells a framed cell from
// one that is merely filled.
const COLORREF kCellBorder = RGB(200, 30, 160);
const COLORREF kSelectedFill = RGB(250, 230, 60);
// Fills a ribbon button by its check state and frames its rectangle in
// colours of its own.
class BorderLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(BorderLook)
public:
    // Fills the rectangle the button has at the moment of the call. If the item narrows its
    // rectangle to the image part, the fill is narrowed with it, which is what the samples below
    // detect. The result is black, for the text.
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override
    {
        pDC->FillSolidRect(pButton->GetRect(), pButton->IsChecked() ? kSelectedFill : RGB(255, 255, 255));
        return RGB(0, 0, 0);
    }
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton) override
    {
        // The frame is one pixel wide and lies on the outermost pixels of the rectangle, hence the
        // samples at right - 1.
        const CRect rect = pButton->GetRect();
        pDC->Draw3dRect(rect, kCellBorder, kCellBorder);
    }
};
IMPLEMENT_DYNCREATE(BorderLook, CZaraVisualManager)

}  // namespace palette_button_test

// A list item whose selection marks only its image is framed there; once
// highlighted it is framed round the whole cell instead.
TEST(RibbonPalette, AHighlightedItemMarkedOnItsImageIsFramedRoundTheWholeCell)
{
    using namespace palette_button_test;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(BorderLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonPaletteButton palette;
    palette.SetID(ID_RT_PLAIN);
    FillGallery(palette, 4, 16);
    palette.SetButtonMode();
    // The second TRUE limits the mark of the selection to the image part of the item, so the text
    // beside it stays white.
    palette.EnableItemText(TRUE, TRUE);
    palette.CreateIcons();
    palette.SelectItem(1);
    CZaraRibbonPaletteIcon* pIcon = palette.GetItemIcon(1);
    ASSERT_TRUE(pIcon->IsChecked());
    const CRect rectCell(0, 0, 200, 32);
    pIcon->SetRect(rectCell);
    // The image part: the icon and its margins.
    const int xPartRight = palette.GetIconSize().cx + 2 * DpiScaleValue(pIcon->GetMargin().cx) + 2 - 1;
    const int yMid = rectCell.CenterPoint().y;

    // Unhighlighted, the frame runs round the image part and the far right of the cell is white.
    // Highlighted, the frame moves to the cell edge, and the pixel it left shows the selection
    // fill.
    const struct {
        const char* name;
        BOOL bHighlighted;
        COLORREF clrCellRight, clrPartRight;
    } cases[] = {
        {"not highlighted", FALSE, RGB(255, 255, 255), kCellBorder},
        {"highlighted", TRUE, kCellBorder, kSelectedFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pIcon->m_bIsHighlighted = c.bHighlighted;
        DibCanvas canvas(rectCell.Width(), rectCell.Height());
        CZaraDrawState ds;
        ASSERT_TRUE(palette.GetImages().PrepareDraw(ds, 16, 16));
        pIcon->OnDraw(&canvas.DC());
        palette.GetImages().EndDraw(ds);
        EXPECT_EQ(c.clrCellRight, canvas.Pixel(rectCell.right - 1, yMid));
        EXPECT_EQ(c.clrPartRight, canvas.Pixel(xPartRight, yMid));
        // One pixel inside the image part the fill must be there in both cases: a highlight moves
        // the frame but does not take away the mark of the selection.
        EXPECT_EQ(kSelectedFill, canvas.Pixel(xPartRight - 1, 2));
    }
    palette.Clear();
}

namespace palette_button_test {

// The frame needs a colour of its own, since the fill colour is shared with the look above.
const COLORREF kCheckedFrame = RGB(30, 90, 200);
// Frames every checked element, as some looks do, and fills a checked
// one in a colour of its own.
class CheckedFrameLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CheckedFrameLook)
public:
    // Both methods of this look ask IsChecked separately, so a selection hidden during the fill
    // alone would still be framed. The test below depends on that.
    COLORREF OnFillRibbonButton(CDC* pDC, CZaraBaseRibbonElement* pButton) override
    {
        pDC->FillSolidRect(pButton->GetRect(), pButton->IsChecked() ? kSelectedFill : RGB(255, 255, 255));
        return RGB(0, 0, 0);
    }
    void OnDrawRibbonButtonBorder(CDC* pDC, CZaraBaseRibbonElement* pButton) override
    {
        // Unchecked elements get no frame at all, so any frame pixel proves that the item still
        // called itself checked when its border was drawn.
        if (pButton->IsChecked())
            pDC->Draw3dRect(pButton->GetRect(), kCheckedFrame, kCheckedFrame);
    }
};
IMPLEMENT_DYNCREATE(CheckedFrameLook, CZaraVisualManager)

}  // namespace palette_button_test

// Where the selection of an item must not show, it stays hidden for the
// whole draw of the item: neither filled nor framed.
TEST(RibbonPalette, AHiddenSelectionIsNeitherFilledNorFramed)
{
    using namespace palette_button_test;
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CheckedFrameLook));
    // The look is put back however the test ends, because the other tests of this process draw
    // with the same default manager.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonPaletteButton palette;
    palette.SetID(ID_RT_PLAIN);
    FillGallery(palette, 4, 16);
    palette.SetButtonMode();
    palette.EnableItemText(TRUE);
    palette.CreateIcons();
    palette.SelectItem(1);
    CZaraRibbonPaletteIcon* pIcon = palette.GetItemIcon(1);
    ASSERT_TRUE(pIcon->IsChecked());
    CZaraRibbonPanelMenuBar menuBar;
    const CRect rectCell(0, 0, 200, 32);
    const int yMid = rectCell.CenterPoint().y;

    // One case shows the selection and three hide it, each for a reason of its own: the item is
    // disabled, the gallery does not show the selection always, or the image column of the menu
    // marks it already.
    const struct {
        const char* name;
        BOOL bIconDisabled, bShowAlways, bMenuColumn;
        COLORREF clrEdge, clrInside;
    } cases[] = {
        {"shown", FALSE, TRUE, FALSE, kCheckedFrame, kSelectedFill},
        {"disabled item", TRUE, TRUE, FALSE, RGB(255, 255, 255), RGB(255, 255, 255)},
        {"gallery without the focus", FALSE, FALSE, FALSE, RGB(255, 255, 255), RGB(255, 255, 255)},
        {"marked in the menu's image column", FALSE, TRUE, TRUE, RGB(255, 255, 255), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pIcon->m_bIsDisabled = c.bIconDisabled;
        palette.m_bShowSelectionAlways = c.bShowAlways;
        palette.m_bMenuImageColumn = c.bMenuColumn;
        // The column counts only together with a parent menu, so the two are set as a pair. The
        // other cases draw with neither.
        pIcon->SetParentMenu(c.bMenuColumn ? &menuBar : nullptr);
        pIcon->SetRect(rectCell);
        DibCanvas canvas(rectCell.Width(), rectCell.Height());
        CZaraDrawState ds;
        ASSERT_TRUE(palette.GetImages().PrepareDraw(ds, 16, 16));
        pIcon->OnDraw(&canvas.DC());
        palette.GetImages().EndDraw(ds);
        pIcon->SetParentMenu(nullptr);
        // The pixel at right - 1 would carry the frame, and the one at right - 3 lies inside it
        // and would carry the fill. Both must be white when the selection is hidden.
        EXPECT_EQ(c.clrEdge, canvas.Pixel(rectCell.right - 1, yMid));
        EXPECT_EQ(c.clrInside, canvas.Pixel(rectCell.right - 3, yMid));
        // The selection itself stays.
        EXPECT_TRUE(pIcon->IsChecked());
    }
    // The item goes back to its enabled state before the gallery is cleared.
    pIcon->m_bIsDisabled = FALSE;
    palette.Clear();
}

// Only the cells answer which part of an in-place gallery is pressed.
TEST_F(RibbonPaletteTest, OnlyACellAnswersWhichPartOfTheGalleryIsPressed)
{
    // The cells need their places first, because the question is asked of an in-place gallery with
    // visible items and navigation cells.
    LayOut(m_palette, GridRect(6, 2));
    CZaraRibbonPaletteIcon* pItem = m_palette.GetItemIcon(3);
    CZaraRibbonPaletteIcon* pDown = Nav(CZaraRibbonPaletteIcon::kRowDown);
    // The gallery and its cells each have a pressed mark. The mark of the gallery alone gives
    // nullptr, and where both are set the cell is the answer.
    const struct {
        const char* name;
        BOOL bGalleryMark;
        CZaraRibbonPaletteIcon* pPressedCell;
        CZaraBaseRibbonElement* pExpected;
    } cases[] = {
        {"nothing pressed", FALSE, nullptr, nullptr},
        {"only the gallery's own mark", TRUE, nullptr, nullptr},
        {"an item", FALSE, pItem, pItem},
        {"a navigation cell under the gallery's mark", TRUE, pDown, pDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_palette.m_bIsPressed = c.bGalleryMark;
        if (c.pPressedCell != nullptr)
            c.pPressedCell->m_bIsPressed = TRUE;
        EXPECT_EQ(c.pExpected, m_palette.GetPressed());
        // The mark is removed before the next case, or an earlier cell would still answer for it.
        if (c.pPressedCell != nullptr)
            c.pPressedCell->m_bIsPressed = FALSE;
    }
    m_palette.m_bIsPressed = FALSE;
}

// Draws the whole in-place gallery and samples the first and last visible cell before and after
// scrolling by one row.
TEST_F(RibbonPaletteTest, TheInPlaceGridDrawsTheVisibleRowsImages)
{
    DibCanvas canvas(400, 120);
    LayOut(m_palette, GridRect(6, 2));
    const CRect rect = GridRect(6, 2);
    // Inside the first cell: its image 4 pixels in from the cell.
    const CPoint ptFirst(rect.left + 2 + 4 + 16, rect.top + 4 + 4 + 16);
    m_palette.OnDraw(&canvas.DC());
    EXPECT_TRUE(DibCanvas::Near(ItemColour(0), canvas.Pixel(ptFirst.x, ptFirst.y), 2));
    EXPECT_TRUE(DibCanvas::Near(ItemColour(11), canvas.Pixel(ptFirst.x + 5 * 40, ptFirst.y + 40), 2));

    // At offset 1 rows 1 and 2 are shown, so items 6 to 17 appear, with item 6 where item 0 was
    // and item 17 where item 11 was.
    m_palette.OnClickIcon(Nav(CZaraRibbonPaletteIcon::kRowDown));
    // The canvas is wiped before each new draw, since pixels left by the previous one could
    // satisfy or spoil the checks.
    canvas.Fill(RGB(255, 255, 255));
    m_palette.OnDraw(&canvas.DC());
    EXPECT_TRUE(DibCanvas::Near(ItemColour(6), canvas.Pixel(ptFirst.x, ptFirst.y), 2));
    EXPECT_TRUE(DibCanvas::Near(ItemColour(17), canvas.Pixel(ptFirst.x + 5 * 40, ptFirst.y + 40), 2));

    // A disabled gallery leaves its items out.
    m_palette.m_bIsDisabled = TRUE;
    canvas.Fill(RGB(255, 255, 255));
    m_palette.OnDraw(&canvas.DC());
    EXPECT_FALSE(DibCanvas::Near(ItemColour(6), canvas.Pixel(ptFirst.x, ptFirst.y), 2));
}

// Checks the size of a label in its two forms: the normal one adds 4 and 8 pixels to its text, and
// a menu caption measures in bold and adds 6 and 6.
TEST(RibbonLabel, MarginsAndSizeFollowTheLook)
{
    DibCanvas canvas(200, 60);
    CDC& dc = canvas.DC();
    CZaraRibbonLabel label(L"Font size");
    const CSize sizeText = dc.GetTextExtent(L"Font size");
    EXPECT_EQ(CSize(sizeText.cx + 4, sizeText.cy + 8), label.GetRegularSize(&dc));
    // A label has no smaller form, so a panel gains nothing by asking for the compact size.
    EXPECT_EQ(label.GetRegularSize(&dc), label.GetCompactSize(&dc));
    EXPECT_FALSE(label.IsTabStop());
    EXPECT_FALSE(label.CanBeAddedToQuickAccessToolBar());

    label.SetMenuLabelMode();
    // The bold font is selected just for this measurement and put back before the label measures,
    // so the label has to choose the bold font by itself.
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontBold);
    const CSize sizeBold = dc.GetTextExtent(L"Font size");
    dc.SelectObject(pOld);
    EXPECT_EQ(CSize(sizeBold.cx + 6, sizeBold.cy + 6), label.GetRegularSize(&dc));

    CZaraAccessibilityData data;
    ASSERT_TRUE(label.FillAccessibleData(nullptr, data));
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, data.m_nRole);
    EXPECT_EQ(0u, data.m_dwState);

    CZaraRibbonLabel copy;
    // The caption mode has to travel with a copy, since the copy would otherwise measure and draw
    // as a normal label.
    copy.CopyFrom(label);
    EXPECT_TRUE(copy.IsMenuLabelMode());
    EXPECT_EQ(CString(L"Font size"), copy.GetText());
}

// A large label seeks the narrowest width at which its wrapped text is not too high and not higher
// than wide, so it ends up as a compact block instead of one long line.
TEST(RibbonLabel, ALargeLabelWrapsAtTheNarrowestFittingWidth)
{
    RibbonHostFrame frame;
    CZaraRibbonCategory category(&frame.m_wndBar, L"Home");
    // The height limit of 64 used below is twice this image height, and the label reaches it
    // through its parent category.
    category.GetLargeImages().SetImageSize(CSize(32, 32));
    DibCanvas canvas(300, 100);
    CDC& dc = canvas.DC();
    CZaraRibbonLabel label(L"one two three four five six", TRUE);
    label.SetParentCategory(&category);
    const CSize size = label.GetRegularSize(&dc);
    // The 4 and 8 pixels a label adds round its text are taken off again, so that the checks see
    // the text block alone.
    const CSize sizeText = size - CSize(4, 8);
    EXPECT_LE(sizeText.cy, 64);
    EXPECT_GE(sizeText.cx, sizeText.cy);
    // Ten pixels narrower no longer fits.
    CRect rectNarrower(0, 0, ((sizeText.cx + 9) / 10) * 10 - 10, 10000);
    dc.DrawText(L"one two three four five six", rectNarrower, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_TRUE(rectNarrower.Height() > 64 || rectNarrower.Width() < rectNarrower.Height());

    // One long word stops at the first trial, one line high.
    CZaraRibbonLabel word(L"Extraordinarily", TRUE);
    word.SetParentCategory(&category);
    // A single word cannot be wrapped, so its height is that of one text line plus 8.
    EXPECT_EQ(dc.GetTextExtent(L"Extraordinarily").cy + 8, word.GetRegularSize(&dc).cy);
}

namespace {

// A gallery popup's panel over copies of the gallery's cells, with one plain
// item above and one below, as the popup builds it.
class GalleryPopupPanel : public ::testing::Test {
protected:
    // Builds the order the tests rely on: element 0 is the item above, 1 to 8 are copies of the
    // gallery's cells, and 9 is the item below.
    void SetUp() override
    {
        m_palette.SetID(ID_RT_SAVE);
        FillGallery(m_palette, 8);
        m_palette.CreateIcons();
        m_palette.GetRegularSize(&m_canvas.DC());  // large icons
        auto* pTop = new CZaraRibbonButton(ID_RT_PLAIN, L"Top command");
        // This value puts the item above the gallery. The bottom command is added without it and
        // is placed below.
        pTop->m_nPaletteValue = TRUE;
        m_panel.Add(pTop);
        CZaraRibbonElementArray arCells;
        m_palette.GetMenuElements(arCells);
        for (INT_PTR i = 0; i < arCells.GetSize(); ++i) {
            // Each copy is made from the runtime class of its source, so the loop also works for
            // cells that are not icons, such as captions.
            auto* pCopy = static_cast<CZaraBaseRibbonElement*>(arCells[i]->GetRuntimeClass()->CreateObject());
            pCopy->CopyFrom(*arCells[i]);
            // The origin ties a copy to the cell it came from; a click on the copy can then select
            // in the real gallery.
            pCopy->SetOrigin(arCells[i]);
            m_panel.Add(pCopy);
        }
        m_panel.Add(new CZaraRibbonButton(ID_RT_OPEN, L"Bottom command"));
    }
    void TearDown() override { m_palette.Clear(); }

    // Counts the gallery cells from 0 by skipping the item above. It gives nullptr when the
    // element there is no icon, so a test that inserts a caption must look elements up directly.
    CZaraRibbonPaletteIcon* Icon(int i) { return DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, m_panel.GetElement(1 + i)); }

    DibCanvas m_canvas{10, 10};
    CZaraRibbonPaletteButton m_palette;
    // The panel is built on the address of the gallery and declared after it, so it is also
    // destroyed first.
    CZaraRibbonPanel m_panel{&m_palette};
};

}  // namespace

// Places the popup in a width of 200: the top item over the full width, five icons, three icons,
// then the bottom item.
TEST_F(GalleryPopupPanel, IconsFillRowsBetweenTheTopAndBottomItems)
{
    CDC& dc = m_canvas.DC();
    m_panel.RepositionPalette(&dc, CRect(0, 0, 0, 0));  // nothing to lay out
    EXPECT_TRUE(Icon(0)->GetRect().IsRectEmpty());

    // A height of 0 means that there is no limit: the gallery takes all the rows it needs and no
    // width is set aside for a scroll bar.
    m_panel.RepositionPalette(&dc, CRect(0, 0, 200, 0));  // unbounded: no scroll bar
    const CRect rectTop = m_panel.GetElement(0)->GetRect();
    EXPECT_EQ(0, rectTop.top);
    EXPECT_EQ(CRect(0, 0, 200, rectTop.bottom), rectTop);
    // 40-pixel icons, five to a row of 200.
    EXPECT_EQ(CRect(CPoint(0, rectTop.bottom), CSize(40, 40)), Icon(0)->GetRect());
    EXPECT_EQ(CRect(CPoint(160, rectTop.bottom), CSize(40, 40)), Icon(4)->GetRect());
    EXPECT_EQ(CRect(CPoint(0, rectTop.bottom + 40), CSize(40, 40)), Icon(5)->GetRect());
    const CRect rectBottom = m_panel.GetElement(9)->GetRect();
    // Eight icons at five to a row take two rows, 80 pixels, and 4 pixels follow before the item
    // below. The gallery rectangle includes this gap.
    EXPECT_EQ(rectTop.bottom + 80 + 4, rectBottom.top);
    EXPECT_EQ(rectTop.Height(), rectBottom.Height());
    EXPECT_EQ(CRect(0, rectTop.bottom, 200, rectBottom.top), m_panel.GetGalleryRect());

    // Borders go where no icon is next door.
    EXPECT_TRUE(Icon(0)->m_bIsFirstInRow && Icon(0)->m_bIsFirstRow);
    EXPECT_FALSE(Icon(0)->m_bIsLastInRow || Icon(0)->m_bIsLastRow);
    EXPECT_TRUE(Icon(4)->m_bIsLastInRow);
    EXPECT_FALSE(Icon(2)->m_bIsLastRow);
    // Icon 3 stands in column 3 of the full row, while the short row below ends at column 2. Icon
    // 2 has icon 7 under it and so is not in the last row.
    EXPECT_TRUE(Icon(3)->m_bIsLastRow);  // nothing under it in the short row
    EXPECT_TRUE(Icon(7)->m_bIsLastInRow && Icon(7)->m_bIsLastRow);

    // Scrolling moves the gallery only.
    m_panel.ScrollPalette(-40, TRUE);
    EXPECT_EQ(rectTop.bottom - 40, Icon(0)->GetRect().top);
    EXPECT_EQ(rectTop, m_panel.GetElement(0)->GetRect());
    m_panel.ScrollPalette(0);
    EXPECT_EQ(rectTop.bottom, Icon(0)->GetRect().top);

    // A click on a copy selects in the gallery it came from.
    Icon(6)->OnClick(Icon(6)->GetRect().CenterPoint());
    EXPECT_EQ(6, m_palette.GetSelectedItem());
}

// Checks the size a popup asks for, which takes a bar with a window to measure with; without one,
// and for a panel without a gallery, the answer is (-1, -1).
TEST_F(GalleryPopupPanel, ThePopupAsksForOneIconRowBesideTheScrollBarAndItsItems)
{
    EXPECT_EQ(CSize(-1, -1), m_panel.GetPaletteMenuSize());  // no ribbon bar window
    CZaraRibbonPanel plain;
    EXPECT_EQ(CSize(-1, -1), plain.GetPaletteMenuSize());

    RibbonHostFrame frame;
    m_palette.SetParentRibbonBar(&frame.m_wndBar);
    const CSize size = m_panel.GetPaletteMenuSize();
    // The item sizes are measured with a context of the bar, so that the fonts match those used
    // for the popup size, and the context is released before the checks.
    CDC* pDC = frame.m_wndBar.GetDC();
    const CSize sizeTop = m_panel.GetElement(0)->GetSize(pDC);
    const CSize sizeBottom = m_panel.GetElement(9)->GetSize(pDC);
    frame.m_wndBar.ReleaseDC(pDC);
    // The height has room for one row of 32-pixel icons plus the items above and below. The rest
    // of the gallery is left to a larger popup or to scrolling.
    EXPECT_EQ(32 + sizeTop.cy + sizeBottom.cy, size.cy);
    EXPECT_GT(size.cx, std::max<int>(sizeTop.cx, sizeBottom.cx));
    EXPECT_GE(size.cx, 32 + ::GetSystemMetrics(SM_CXVSCROLL));
    // The frame ends with the test, so the gallery drops its link to the bar first.
    m_palette.SetParentRibbonBar(nullptr);
}

// With a height of 90 the rows need not all fit. The panel grows on the right by the width of a
// scroll bar, so the icons keep the full 200 pixels.
TEST_F(GalleryPopupPanel, ABoundedHeightReservesTheScrollBarWidth)
{
    m_panel.RepositionPalette(&m_canvas.DC(), CRect(0, 0, 200, 90));
    EXPECT_EQ(200 + ::GetSystemMetrics(SM_CXVSCROLL), m_panel.GetRect().right);
    // The item below starts at 90 + 4 = 94, whatever the rows behind it would need: the usual gap
    // follows the limit and not the last icon.
    EXPECT_EQ(94, m_panel.GetElement(9)->GetRect().top);  // the gallery stops at the bottom limit
}

// A caption starts its line one pixel lower unless it is the popup's first
// element: under the items above the gallery it clears their separator line.
TEST_F(GalleryPopupPanel, ACaptionStartsOnePixelLowerUnlessItIsThePopupsFirstElement)
{
    // The extra pixel is expected wherever something stands above the caption, be it an item or a
    // row of icons, and is missing at the very top of the popup.
    const struct {
        const char* pszCase;
        BOOL bItemAbove;
        int nCaptionAt;  // among the gallery's cells
        int nExtra;
    } cases[] = {
        {"first cell under an item above", TRUE, 0, 1},
        {"first element of the popup", FALSE, 0, 0},
        {"after a row of icons", TRUE, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Each case builds a panel of its own from copies, because the caption changes the order
        // of the elements and the item above is left out once.
        CZaraRibbonPanel panel(&m_palette);
        for (int i = 0; i < m_panel.GetCount(); ++i) {
            CZaraBaseRibbonElement* pElem = m_panel.GetElement(i);
            if (i == 0 && !c.bItemAbove)
                continue;
            auto* pCopy = static_cast<CZaraBaseRibbonElement*>(pElem->GetRuntimeClass()->CreateObject());
            pCopy->CopyFrom(*pElem);
            // The placing value is set by hand as well, so that the copied top item is sure to
            // stay above the gallery.
            pCopy->m_nPaletteValue = pElem->m_nPaletteValue;
            panel.Add(pCopy);
        }
        const int nFirstCell = c.bItemAbove ? 1 : 0;
        auto* pCaption = new CZaraRibbonLabel(L"Recent");
        pCaption->SetMenuLabelMode(TRUE);
        // The insert position counts from the first cell: at 5 the caption follows the first full
        // row of five icons.
        ASSERT_TRUE(panel.Insert(pCaption, nFirstCell + c.nCaptionAt));
        panel.RepositionPalette(&m_canvas.DC(), CRect(0, 0, 200, 0));

        // The caption starts under what was placed before it.
        const int nAbove = c.nCaptionAt > 0 ? panel.GetElement(nFirstCell)->GetRect().bottom
                           : c.bItemAbove  ? panel.GetElement(0)->GetRect().bottom
                                           : 0;
        const CRect rectCaption = pCaption->GetRect();
        EXPECT_EQ(nAbove + c.nExtra, rectCaption.top);
        EXPECT_FALSE(rectCaption.IsRectEmpty());
        // The icons after it start a new line under it and its group gap.
        const CRect rectNext = panel.GetElement(nFirstCell + c.nCaptionAt + 1)->GetRect();
        // A caption breaks the row even if the icons before it left room, so the next icon starts
        // again at x = 0.
        EXPECT_EQ(CPoint(0, rectCaption.bottom + m_palette.GetGroupOffset()), rectNext.TopLeft());
    }
}

// An empty caption after the last icons keeps the bottom of their rows: the
// items below the gallery stay where they are without it.
TEST_F(GalleryPopupPanel, AnEmptyCaptionAsTheLastCellKeepsTheBottomOfTheRows)
{
    // This first layout without the caption gives the rectangles that the second one has to match.
    m_panel.RepositionPalette(&m_canvas.DC(), CRect(0, 0, 200, 0));
    const CRect rectBottom = m_panel.GetElement(9)->GetRect();
    const CRect rectPanel = m_panel.GetRect();

    auto* pEmpty = new CZaraRibbonLabel(L"");
    // Position 9 lies right after the last icon, so the bottom item moves on to 10. The caption
    // gets no area, and a layout that took its empty rectangle as the end of the gallery would
    // pull the bottom item up.
    ASSERT_TRUE(m_panel.Insert(pEmpty, 9));
    m_panel.RepositionPalette(&m_canvas.DC(), CRect(0, 0, 200, 0));
    EXPECT_TRUE(pEmpty->GetRect().IsRectEmpty());
    EXPECT_EQ(Icon(7)->GetRect().bottom + 4, m_panel.GetElement(10)->GetRect().top);
    EXPECT_EQ(rectBottom, m_panel.GetElement(10)->GetRect());
    EXPECT_EQ(rectPanel, m_panel.GetRect());
}

// Goes through a whole choice by popup: the More cell opens it, the cells are copied into it, a
// click on a copy selects in the gallery, and the command goes to the frame.
TEST_F(RibbonPaletteTest, MoreOpensTheWholeGalleryOverThePanelWithTheStoredSelection)
{
    RibbonHostFrame frame;
    m_palette.SetParentRibbonBar(&frame.m_wndBar);
    LayOut(m_palette, GridRect(6, 2));
    CZaraRibbonPaletteButton other;
    other.SetID(ID_RT_SAVE);
    FillGallery(other, 20);
    // The second gallery is never told about the first. Its selection of 9 can reach it only
    // through the id they share, and opening the popup is when the first one picks it up.
    other.SelectItem(9);  // stored under the shared id

    CZaraRibbonPaletteIcon* pMore = Nav(CZaraRibbonPaletteIcon::kMore);
    pMore->OnLButtonDown(pMore->GetRect().CenterPoint());
    CZaraPopupMenu* pPopup = pMore->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    // The popup hangs on the More cell and not on the gallery, so it has to be asked for there.
    EXPECT_EQ(pMore, m_palette.GetDroppedDown());
    EXPECT_EQ(9, m_palette.GetSelectedItem());
    auto* pMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pPopup);
    ASSERT_NE(nullptr, pMenu);
    CZaraRibbonPanel* pPanel = pMenu->GetRibbonBar().GetPanel();
    ASSERT_NE(nullptr, pPanel);
    ASSERT_EQ(20, pPanel->GetCount());  // the items, without the navigation cells
    // Six columns of 40 pixels, as in the panel.
    auto* pFirst = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(0));
    // Elements 5 and 6 show the row break: the sixth is still level with the first, and the
    // seventh starts 40 pixels lower at the same left edge.
    auto* pSixth = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(5));
    auto* pSeventh = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(6));
    ASSERT_TRUE(pFirst != nullptr && pSixth != nullptr && pSeventh != nullptr);
    EXPECT_EQ(pFirst->GetRect().top, pSixth->GetRect().top);
    EXPECT_EQ(pFirst->GetRect().left, pSeventh->GetRect().left);
    EXPECT_EQ(pFirst->GetRect().top + 40, pSeventh->GetRect().top);
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, pPanel->GetElement(9))->IsChecked());
    // Its screen position covers the gallery: 3 below the element's top.
    CRect rectPalette = m_palette.GetRect();
    // The popup reports its place on the screen while the gallery counts from the bar, so the
    // rectangle is converted before the two are compared.
    frame.m_wndBar.ClientToScreen(&rectPalette);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectPalette.left, rectPopup.left);
    EXPECT_EQ(rectPalette.top + 3, rectPopup.top);

    // A click on an item selects it in the gallery and sends the command.
    const HWND hPopup = pPopup->GetSafeHwnd();
    pSeventh->OnClick(pSeventh->GetRect().CenterPoint());
    RibbonHostFrame::Pump();
    EXPECT_EQ(6, m_palette.GetSelectedItem());
    EXPECT_EQ(6, CZaraRibbonPaletteButton::GetLastSelectedItem(ID_RT_SAVE));
    ASSERT_EQ(1u, frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, frame.Of(WM_COMMAND)[0].wParam);
    EXPECT_FALSE(::IsWindow(hPopup));  // the popup closed before the command went out
    // Reached only when the expectation above failed; it keeps an open popup from disturbing the
    // tests that follow.
    if (::IsWindow(hPopup))
        ::DestroyWindow(hPopup);
    // The cell gives up its link to the popup before the gallery leaves the bar.
    pMore->SetDroppedDown(nullptr);
    m_palette.SetParentRibbonBar(nullptr);
}

namespace palette_button_test {

// The windows sent WM_PAINT on this thread while the recorder lives.
std::vector<HWND>* g_pPainted = nullptr;
// Hook procedure that notes windows as they are sent WM_PAINT. This kind of hook sees sent
// messages, so it catches a window repainted at once and not one that waits for the message loop.
LRESULT CALLBACK RecordPaint(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The pointer is checked because the hook is installed a moment before the list is connected.
    if (nCode == HC_ACTION && g_pPainted != nullptr && pMsg->message == WM_PAINT)
        g_pPainted->push_back(pMsg->hwnd);
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Installs the hook for the current thread and keeps the list it fills. The hook reaches the list
// through one global pointer, so only one recorder can be in use at a time.
class PaintRecorder {
public:
    PaintRecorder() : m_hHook(::SetWindowsHookExW(WH_CALLWNDPROC, RecordPaint, nullptr, ::GetCurrentThreadId()))
    {
        g_pPainted = &m_hwnds;
    }
    ~PaintRecorder()
    {
        // The list is disconnected before the hook is removed, so a late call cannot write into a
        // vector that is going away.
        g_pPainted = nullptr;
        if (m_hHook != nullptr)
            ::UnhookWindowsHookEx(m_hHook);
    }
    // A copy would remove the same hook a second time and leave the global pointer at the wrong
    // list.
    PaintRecorder(const PaintRecorder&) = delete;
    PaintRecorder& operator=(const PaintRecorder&) = delete;

    // The window or one of its children was painted.
    bool Painted(HWND hwnd) const
    {
        // The popup draws its content in a child bar, so a painted child counts for its parent as
        // well.
        return std::any_of(m_hwnds.begin(), m_hwnds.end(),
                           [hwnd](HWND h) { return h == hwnd || ::IsChild(hwnd, h); });
    }
    // Lets a test tell a hook that could not be installed from a window that was not painted.
    bool Hooked() const { return m_hHook != nullptr; }

private:
    HHOOK m_hHook;
    std::vector<HWND> m_hwnds;
};

}  // namespace palette_button_test

// An in-place gallery's popup hangs on its More icon: redrawing the icons
// repaints that popup at once.
TEST_F(RibbonPaletteTest, RedrawingTheIconsRepaintsThePopupOpenedThroughMore)
{
    RibbonHostFrame frame;
    m_palette.SetParentRibbonBar(&frame.m_wndBar);
    LayOut(m_palette, GridRect(6, 2));
    CZaraRibbonPaletteIcon* pMore = Nav(CZaraRibbonPaletteIcon::kMore);
    pMore->OnLButtonDown(pMore->GetRect().CenterPoint());
    CZaraPopupMenu* pPopup = pMore->GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    const HWND hPopup = pPopup->GetSafeHwnd();
    // Closes the popup and cuts both links on any way out. It is declared after the frame and so
    // runs while the frame still exists.
    const ScopedRestore close([this, pMore, hPopup] {
        if (::IsWindow(hPopup))
            ::DestroyWindow(hPopup);
        pMore->SetDroppedDown(nullptr);
        m_palette.SetParentRibbonBar(nullptr);
    });
    // Makes sure that the gallery has no popup of its own here, so the repaint can only have gone
    // through the More cell.
    ASSERT_EQ(nullptr, m_palette.GetPopupMenu());
    RibbonHostFrame::Pump();  // the popup's first painting

    palette_button_test::PaintRecorder recorder;
    ASSERT_TRUE(recorder.Hooked());
    m_palette.RedrawIcons();
    // No messages are pumped between the redraw and this check, so the painting must have happened
    // inside RedrawIcons.
    EXPECT_TRUE(recorder.Painted(hPopup));
}

namespace {

// Stands in for the work area of the screen and gives the same 300-pixel height for any point, so
// the result does not depend on the real monitor.
CRect ShortWorkArea(CPoint)
{
    return CRect(0, 0, 1600, 300);
}

}  // namespace

// A gallery popup cut to fit a short screen is laid out again in the room it
// got: the item below the gallery ends at the bottom of the popup's bar.
TEST_F(RibbonPaletteTest, APopupCutToTheScreenKeepsTheItemsBelowTheGalleryInView)
{
    RibbonHostFrame frame;
    m_palette.SetParentRibbonBar(&frame.m_wndBar);
    m_palette.SetButtonMode();
    auto* pBottom = new CZaraRibbonButton(ID_RT_OPEN, L"Bottom command");
    // The extra item of the gallery is the one that would be pushed out of view if the popup were
    // cut without a new layout.
    m_palette.AddSubItem(pBottom);
    m_palette.SetRect(CRect(10, 10, 60, 60));
    const auto pfnOld = CZaraPopupMenu::s_pfnWorkArea;
    CZaraPopupMenu::s_pfnWorkArea = &ShortWorkArea;
    // The work area function is static and shared by all popups, so it is put back together with
    // the link to the bar.
    const ScopedRestore restore([this, pfnOld] {
        CZaraPopupMenu::s_pfnWorkArea = pfnOld;
        m_palette.SetParentRibbonBar(nullptr);
    });
    const struct {
        const char* name;
        BOOL bResize;
    } cases[] = {{"fixed size", FALSE}, {"resizable", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_palette.EnableMenuResize(c.bResize, TRUE);
        // Opens the popup the way the button does. All 20 items and the extra command need more
        // height than the short work area gives.
        m_palette.OnShowPopupMenu();
        auto* pMenu = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, m_palette.GetPopupMenu());
        ASSERT_NE(nullptr, pMenu);
        // Without this the case could pass on a popup that was never cut.
        ASSERT_TRUE(pMenu->IsTruncated());
        CZaraRibbonPanelMenuBar& bar = pMenu->GetRibbonBar();
        CZaraRibbonPanel* pPanel = bar.GetPanel();
        ASSERT_NE(nullptr, pPanel);
        // The item is the first element although it is shown last: what decides its place is the
        // missing mark for items above the gallery, not its position in the list.
        CZaraBaseRibbonElement* pCopy = pPanel->GetElement(0);  // the item below the gallery
        ASSERT_NE(nullptr, pCopy);
        EXPECT_EQ(pBottom->GetText(), pCopy->GetText());
        CRect rectClient;
        bar.GetClientRect(rectClient);
        // The item and the panel both have to end exactly at the bottom of the client area, so no
        // part is cut off and no gap is left.
        EXPECT_EQ(rectClient.bottom, pCopy->GetRect().bottom);
        EXPECT_EQ(rectClient.bottom, pPanel->GetRect().bottom);
        // The handle is kept because the close below may already have ended the popup when it is
        // looked at again.
        const HWND hwnd = pMenu->GetSafeHwnd();
        pMenu->SendMessage(WM_CLOSE);
        RibbonHostFrame::Pump();
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        // The button forgets its popup, so that the second case opens a new one.
        m_palette.SetDroppedDown(nullptr);
    }
}

namespace {

// A dialog-like parent holding a combo gallery control with id 501; it
// records the commands it gets.
class ComboHost : public CFrameWnd {
public:
    // Creates the frame first and then the control as its child. The id 501 is what the parent
    // gets as a command and what the selection is stored under.
    ComboHost()
    {
        Create(nullptr, L"combo host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200));
        m_combo.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 170, 40), this, 501);
    }
    ~ComboHost() override
    {
        // The window goes in the destructor body, while the control is still a living member; its
        // own window is destroyed along with it.
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    // The default of a frame window deletes the object at this point. The host lives on the stack,
    // so nothing may be deleted here.
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the command id. TRUE marks it as handled, so the command is
        // not passed on.
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }

    CZaraRibbonComboGalleryCtrl m_combo;
    std::vector<UINT> m_commands;
};

}  // namespace

// Items are added one by one, and a line break in the text splits off a description. As soon as
// one item has one, the others get a single space, so that all rows are two lines high.
TEST(RibbonComboGallery, ItemsTakeTwoLinesOnceOneHasADescription)
{
    CZaraRibbonComboGalleryCtrl combo;
    // The control sets its gallery to item text mode on its own, which also means there are no
    // navigation cells: three items make three cells.
    EXPECT_TRUE(combo.GetGallery().IsItemTextMode());
    EXPECT_EQ(0, combo.AddItem(L"Plain", 0));
    EXPECT_EQ(1, combo.AddItem(L"Bold\nHeavy letters", 1));
    EXPECT_EQ(2, combo.AddItem(L"Italic", 2));
    CZaraRibbonPaletteButton& gallery = combo.GetGallery();
    ASSERT_EQ(3, gallery.GetCellCount());
    // "Plain" was added before the first description and "Italic" after it. Both end up with the
    // space, so earlier items are brought up to date as well.
    const struct {
        int nItem;
        const wchar_t *pszText, *pszDescr;
    } cases[] = {{0, L"Plain", L" "}, {1, L"Bold", L"Heavy letters"}, {2, L"Italic", L" "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nItem);
        auto* pIcon = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(c.nItem));
        ASSERT_NE(nullptr, pIcon);
        EXPECT_EQ(CString(c.pszText), pIcon->GetText());
        EXPECT_EQ(CString(c.pszDescr), pIcon->m_strDescription);
        EXPECT_EQ(c.nItem, pIcon->GetImageIndex());
    }
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(0))->IsChecked());
    // Removing the items also ends the two-line form: the next item starts again at 0 and has an
    // empty description instead of a space.
    combo.RemoveAll();
    EXPECT_EQ(-1, combo.GetSelectedItem());
    EXPECT_EQ(0, gallery.GetCellCount());
    EXPECT_EQ(0, combo.AddItem(L"Again"));
    EXPECT_EQ(CString(), DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(0))->m_strDescription);
}

// The description given with an item is shown on a second line under its
// text; an item given none gets an empty second line.
TEST(RibbonComboGallery, AnItemsDescriptionIsMeasuredAndDrawnUnderItsText)
{
    // The control is never created as a window here; items can be added, measured and drawn
    // without one.
    CZaraRibbonComboGalleryCtrl combo;
    combo.AddItem(L"Plain", 0);
    combo.AddItem(L"Bold\nHeavy letters", 1);
    CZaraRibbonPaletteButton& gallery = combo.GetGallery();
    auto* pPlain = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(0));
    auto* pBold = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(1));
    ASSERT_TRUE(pPlain != nullptr && pBold != nullptr);
    EXPECT_EQ(CString(L" "), pPlain->GetDescription());
    EXPECT_EQ(CString(L"Heavy letters"), pBold->GetDescription());

    DibCanvas canvas(240, 60);
    CDC& dc = canvas.DC();
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    // Bold is selected only to measure the title. The description is measured in the regular font,
    // as the two lines are drawn.
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontBold);
    const CSize sizeTitle = dc.GetTextExtent(L"Bold");
    dc.SelectObject(pOld);
    const CSize sizeDescr = dc.GetTextExtent(L"Heavy letters");
    const int cyMargin = gallery.GetMargin().cy;
    // The wider line gives the width. The height is both lines plus a margin used twice, although
    // there is just one gap between them.
    EXPECT_EQ(CSize(std::max(sizeTitle.cx, sizeDescr.cx), sizeTitle.cy + sizeDescr.cy + 2 * cyMargin),
              gallery.GetItemTextSize(&dc, pBold));

    // Drawn: the text in bold on top, the description below it.
    const CRect rect(2, 2, 238, 58);
    gallery.DrawItemText(&dc, pBold, rect);
    // The expected picture is drawn by hand on a canvas of the same size and compared pixel by
    // pixel, so fonts, positions and colours are all checked at once.
    DibCanvas expected(240, 60);
    CDC& dcExpected = expected.DC();
    CFont* pOldExpected = dcExpected.SelectObject(&g_globalData.m_fontBold);
    CRect rectText = rect;
    // DrawText returns the height of the line it drew, so the description starts one title height
    // plus a margin lower.
    rectText.top += dcExpected.DrawText(L"Bold", rectText, DT_SINGLELINE) + cyMargin;
    dcExpected.SelectObject(&g_globalData.m_fontRegular);
    dcExpected.DrawText(L"Heavy letters", rectText, DT_SINGLELINE);
    dcExpected.SelectObject(pOldExpected);
    dc.SelectObject(pOldFont);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(expected.Pixel(x, y), canvas.Pixel(x, y)) << x << ", " << y;
    combo.RemoveAll();
}

// A list of texts without images starts its texts at the margin, not past
// an image place that holds nothing.
TEST(RibbonComboGallery, TextsWithoutImagesStartAtTheMargin)
{
    CZaraRibbonComboGalleryCtrl combo;
    combo.AddItem(L"Plain");
    CZaraRibbonPaletteButton& gallery = combo.GetGallery();
    auto* pPlain = DYNAMIC_DOWNCAST(CZaraRibbonPaletteIcon, gallery.GetCell(0));
    ASSERT_NE(nullptr, pPlain);
    // The whole test rests on the gallery having no images, so this is made sure of first.
    ASSERT_EQ(CSize(0, 0), gallery.GetItemImageSize());

    const CRect rect(0, 0, 160, 30);
    DibCanvas canvas(160, 30);
    CDC& dc = canvas.DC();
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    // The image number -1 means that there is nothing to draw, and the text must then start
    // without a gap for it.
    gallery.OnDrawPaletteIcon(&dc, rect, -1, pPlain, RGB(0, 0, 0));
    dc.SelectObject(pOldFont);

    DibCanvas expected(160, 30);
    CDC& dcExpected = expected.DC();
    CFont* pOldExpected = dcExpected.SelectObject(&g_globalData.m_fontRegular);
    dcExpected.SetTextColor(RGB(0, 0, 0));
    CRect rectText = rect;
    // Repeats the placing of the text: cells that do not count as small icons lose 4 pixels all
    // round, and the text then starts three margins from the left.
    if (!gallery.IsSmallIcons())
        rectText.DeflateRect(4, 4);
    rectText.left += DpiScaleValue(3 * gallery.GetMargin().cx);
    gallery.DrawItemText(&dcExpected, pPlain, rectText);
    dcExpected.SelectObject(pOldExpected);
    // Two empty canvases would compare as equal, so the expected one must hold some text.
    ASSERT_GT(expected.CountNot(RGB(255, 255, 255)), 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(expected.Pixel(x, y), canvas.Pixel(x, y)) << x << ", " << y;
    combo.RemoveAll();
}

// Follows a choice in the control: the list opens under conditions, the choice is stored under the
// id of the control, and the command goes to its parent and not to the ribbon frame.
TEST(RibbonComboGallery, AClickOpensTheListUnderTheControlAndAChoiceReachesTheParent)
{
    ComboHost host;
    CZaraRibbonComboGalleryCtrl& combo = host.m_combo;
    combo.OnShowMenu();  // no items: nothing opens
    EXPECT_EQ(nullptr, combo.GetGallery().GetPopupMenu());
    combo.AddItem(L"Plain");
    combo.AddItem(L"Bold");
    combo.OnShowMenu();  // no ribbon bar in a main window: nothing opens
    EXPECT_EQ(nullptr, combo.GetGallery().GetPopupMenu());

    RibbonHostFrame frame;
    // The list needs a ribbon bar to open with. Setting it by hand replaces the search for a main
    // window.
    combo.GetGallery().SetParentRibbonBar(&frame.m_wndBar);
    combo.OnShowMenu();
    CZaraPopupMenu* pPopup = combo.GetGallery().GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    CRect rectCombo, rectPopup;
    combo.GetWindowRect(rectCombo);
    pPopup->GetWindowRect(rectPopup);
    EXPECT_GE(rectPopup.Width(), rectCombo.Width());
    CZaraRibbonPanel* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenu, pPopup)->GetRibbonBar().GetPanel();
    ASSERT_EQ(2, pPanel->GetCount());
    // One column: the second item under the first.
    EXPECT_EQ(pPanel->GetElement(0)->GetRect().left, pPanel->GetElement(1)->GetRect().left);
    EXPECT_EQ(pPanel->GetElement(0)->GetRect().bottom, pPanel->GetElement(1)->GetRect().top);

    const HWND hPopup = pPopup->GetSafeHwnd();
    auto* pBold = pPanel->GetElement(1);
    // The click is made on the copy in the popup, and the control reads the result from its own
    // gallery.
    static_cast<CZaraRibbonPaletteIcon*>(pBold)->OnClick(pBold->GetRect().CenterPoint());
    RibbonHostFrame::Pump();
    EXPECT_EQ(1, combo.GetSelectedItem());
    EXPECT_EQ(1, CZaraRibbonPaletteButton::GetLastSelectedItem(501));
    ASSERT_EQ(1u, host.m_commands.size());
    EXPECT_EQ(501u, host.m_commands[0]);
    // The ribbon frame lent its bar but must not hear of the choice, since the control belongs to
    // the dialog.
    EXPECT_TRUE(frame.Of(WM_COMMAND).empty());
    if (::IsWindow(hPopup))
        ::DestroyWindow(hPopup);
    // The frame is declared after the host and is destroyed first, so the gallery has to let go of
    // the bar before that.
    combo.GetGallery().SetParentRibbonBar(nullptr);
    combo.RemoveAll();
}

// Opening the list while it is open closes the gallery's own popup.
TEST(RibbonComboGallery, ASecondOpeningClosesTheOpenList)
{
    ComboHost host;
    CZaraRibbonComboGalleryCtrl& combo = host.m_combo;
    combo.AddItem(L"Plain");
    combo.AddItem(L"Bold");
    RibbonHostFrame frame;
    CZaraRibbonPaletteButton& gallery = combo.GetGallery();
    gallery.SetParentRibbonBar(&frame.m_wndBar);
    combo.OnShowMenu();
    CZaraPopupMenu* pPopup = gallery.GetPopupMenu();
    ASSERT_NE(nullptr, pPopup);
    const HWND hPopup = pPopup->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hPopup));
    // The gallery must know that it is open, since this state is what makes the next call close
    // the list instead of opening another.
    ASSERT_TRUE(gallery.IsDroppedDown());

    combo.OnShowMenu();
    RibbonHostFrame::Pump();
    // The state is read once, before the cleanup, so that destroying a window left open does not
    // change what was tested.
    const bool bStillOpen = ::IsWindow(hPopup) != FALSE;
    EXPECT_FALSE(bStillOpen);
    EXPECT_EQ(nullptr, gallery.GetPopupMenu());
    EXPECT_FALSE(gallery.IsDroppedDown());
    if (bStillOpen)
        ::DestroyWindow(hPopup);
    gallery.SetParentRibbonBar(nullptr);
    combo.RemoveAll();
}

namespace palette_button_test_vector {

// The strip id is made up for this test, and the loader below answers for it alone.
const UINT kVectorStrip = 0x7E51;

// Three vector images under kVectorStrip; nothing else loads as vectors.
const zara::SvgImageOps g_ops = {
    [](LPCTSTR lpszName, HINSTANCE, zara::SvgImageArray& images) -> BOOL {
        // A resource id travels as a pointer whose upper part is zero. A real string name is
        // turned away first, and then any other number, so no other image loads through this
        // table.
        if (!IS_INTRESOURCE(lpszName) || LOWORD(reinterpret_cast<UINT_PTR>(lpszName)) != kVectorStrip)
            return FALSE;
        // The images are the numbers 1 to 3 cast to pointers. That works because the functions
        // here hand the pointer back or do nothing with it, and never look behind it.
        for (UINT_PTR i = 1; i <= 3; ++i)
            images.Add(reinterpret_cast<CZaraSVGImage*>(i));
        return TRUE;
    },
    nullptr,
    [](const CZaraSVGImage* pImage) { return const_cast<CZaraSVGImage*>(pImage); },
    [](CZaraSVGImage*) {},
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace palette_button_test_vector

// A strip of vector images keeps every image whatever width it is given:
// only a bitmap strip is counted again from its width.
TEST(RibbonComboGallery, VectorImagesKeepTheirCountAtAnyWidth)
{
    using namespace palette_button_test_vector;
    const zara::SvgImageOps* pOldOps = zara::GetSvgImageOps();
    // The old table returns after the loop. The controls are locals of the loop body, so they let
    // go of their made-up images while the test's own table is still in force.
    const ScopedRestore restore([pOldOps] { zara::SetSvgImageOps(pOldOps); });
    zara::SetSvgImageOps(&g_ops);
    // If the count came from the width, as it does for a bitmap strip, it would change between 16,
    // 32 and 48. It has to stay 3.
    for (int cx : {16, 32, 48}) {
        CZaraRibbonComboGalleryCtrl combo;
        combo.SetImages(kVectorStrip, cx);
        const CZaraToolBarImages& images = combo.GetGallery().GetImages();
        EXPECT_EQ(3, images.GetCount()) << cx;
        EXPECT_TRUE(images.IsAllSvg()) << cx;
        EXPECT_EQ(cx, images.GetImageSize().cx) << cx;
        // The images are taken as squares, so the height follows the given width.
        EXPECT_EQ(cx, images.GetImageSize().cy) << cx;
    }
}

// Checks that the face of the control picks the selected item by counting items and not cells, and
// that it copes with a selection past the end.
TEST(RibbonComboGallery, TheFaceShowsTheSelectedItemPastTheCaptions)
{
    CZaraRibbonComboGalleryCtrl combo;
    CZaraToolBarImages& images = combo.GetGallery().GetImages();
    images.SetImageSize(CSize(16, 16));
    for (int i = 0; i < 3; ++i) {
        // The colours are 0, 5 and 10 of the item colours, far enough apart for counting pixels of
        // each.
        HICON hIcon = MakeSolidIcon(16, ItemColour(5 * i));
        images.AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    combo.AddItem(L"Red", 0);
    // A caption before the items does not count as one.
    auto* pCaption = new CZaraRibbonLabel(L"Group");
    // The caption is put straight into the cell list, so the cells are caption, red, green, blue.
    // Item 2 is then in cell 3, and a face that took cell 2 would show green.
    combo.GetGallery().m_arIcons.InsertAt(0, pCaption);
    combo.AddItem(L"Green", 1);
    combo.AddItem(L"Blue", 2);
    combo.SelectItem(2);

    DibCanvas canvas(200, 40);
    // Counts the pixels close to a colour by taking those that differ from it off the total.
    auto count = [&](COLORREF clr) { return canvas.PixelCount() - canvas.CountNot(clr, 2); };
    combo.OnDrawText(&canvas.DC(), CRect(0, 0, 200, 40), 0);
    // The whole 16 by 16 image must show, 256 pixels, with none of the green one.
    EXPECT_EQ(16 * 16, count(ItemColour(10)));
    EXPECT_EQ(0, count(ItemColour(5)));
    // Set directly, because the point is a number that no item has; the face must leave the image
    // out and not read past the cells.
    combo.GetGallery().m_nSelected = 7;  // beyond the items: only the arrow
    canvas.Fill(RGB(255, 255, 255));
    combo.OnDrawText(&canvas.DC(), CRect(0, 0, 200, 40), 0);
    EXPECT_EQ(0, count(ItemColour(10)));
}

// An extra command under the list is the dialog's, as the control's own
// choices are.
TEST(RibbonComboGallery, AnExtraCommandGoesToTheControlsParent)
{
    ComboHost host;
    CZaraRibbonComboGalleryCtrl& combo = host.m_combo;
    combo.AddItem(L"Plain");
    combo.AddSubItem(602, L"Print to File");
    CZaraRibbonPaletteButton& gallery = combo.GetGallery();
    ASSERT_EQ(1, gallery.GetSubItemCount());
    // The command is sent from the extra item itself, without opening the list, and it has to
    // report that someone took it.
    EXPECT_TRUE(gallery.GetSubItem(0)->NotifyCommand(FALSE));
    ASSERT_EQ(1u, host.m_commands.size());
    EXPECT_EQ(602u, host.m_commands[0]);
    combo.RemoveAll();
}

namespace {

// A library frame as the main window: its ribbon bar, and a ribbon status
// bar put before the bar among its children.
class MainRibbonFrame : public CZaraFrameWnd {
public:
    // The order of creation matters: frame, ribbon bar, then status bar, which is moved to the top
    // so that it comes first among the children.
    MainRibbonFrame()
    {
        Create(nullptr, L"main frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300));
        m_bar.Create(this);
        m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801);
        // Only the order among the siblings changes; place and size stay. A search that took the
        // first ribbon bar it met would now find the status bar.
        m_status.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ~MainRibbonFrame() override
    {
        // The child bars are destroyed before the frame, and all of them while the members are
        // still alive.
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_status), static_cast<CWnd*>(&m_bar), static_cast<CWnd*>(this)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->DestroyWindow();
    }
    // The frame is a local of the test, so the usual deletion after the window is gone must not
    // happen.
    void PostNcDestroy() override {}

    CZaraRibbonBar m_bar;
    CZaraRibbonStatusBar m_status;
};

}  // namespace

// A control's gallery opens with the ribbon bar of the main window only
// when that window is one of the library's frames, and never with a ribbon
// status bar.
TEST(RibbonComboGallery, TheListOpensWithTheRibbonBarOfALibraryMainFrame)
{
    // The control finds the main window through the application object, so the test makes one and
    // points it at each frame in turn.
    CWinApp app(L"RibbonComboMainFrame");
    // Clears the pointer before the application object ends, because the frames it named are gone
    // by then.
    const ScopedRestore restoreMain([&app] { app.m_pMainWnd = nullptr; });
    RibbonHostFrame plainFrame;
    MainRibbonFrame libraryFrame;
    // Proves the setup: the first child is the status bar, so the library case really tests that
    // it is passed over.
    ASSERT_EQ(&libraryFrame.m_status,
              CWnd::FromHandlePermanent(::GetWindow(libraryFrame.GetSafeHwnd(), GW_CHILD)));
    const struct {
        const char* name;
        CWnd* pMain;
        CZaraRibbonBar* pExpected;
    } cases[] = {
        {"plain frame", &plainFrame, nullptr},
        {"library frame", &libraryFrame, &libraryFrame.m_bar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.m_pMainWnd = c.pMain;
        ComboHost host;
        CZaraRibbonComboGalleryCtrl& combo = host.m_combo;
        combo.AddItem(L"Plain");
        combo.AddItem(L"Bold");
        combo.OnShowMenu();
        CZaraPopupMenu* pPopup = combo.GetGallery().GetPopupMenu();
        // The parent bar was not set by the test, so this shows which bar the control found. With
        // the plain frame it finds none and no popup opens.
        EXPECT_EQ(c.pExpected, combo.GetGallery().GetParentRibbonBar());
        EXPECT_EQ(c.pExpected != nullptr, pPopup != nullptr);
        if (pPopup != nullptr)
            RibbonHostFrame::CloseAll({pPopup->GetSafeHwnd()});
        combo.GetGallery().SetDroppedDown(nullptr);
        // The next case must search again, and the bar must not be kept beyond its frame.
        combo.GetGallery().SetParentRibbonBar(nullptr);
        combo.RemoveAll();
    }
}

// The selected item's text takes the control's own text colour.
TEST(RibbonComboGallery, TheFaceWritesInTheButtonsTextColour)
{
    CZaraRibbonComboGalleryCtrl combo;
    combo.AddItem(L"WWWW");
    combo.SelectItem(0);
    const COLORREF kText = RGB(200, 0, 40);
    combo.m_clrCaption = kText;
    DibCanvas canvas(200, 40);
    combo.OnDrawText(&canvas.DC(), CRect(0, 0, 200, 40), 0);
    // A few exact pixels are enough: the edges of letters may be blended with the background, so
    // the number is kept low and the text is made of wide letters.
    EXPECT_GT(canvas.PixelCount() - canvas.CountNot(kText, 2), 10);
    combo.RemoveAll();
}

// Draws the panel as a whole, without preparing the image list by hand as the single-cell tests
// do, so the panel must open and close the series itself.
TEST_F(GalleryPopupPanel, ThePopupDrawsTheGalleryImagesInOneSeries)
{
    DibCanvas canvas(260, 200);
    m_panel.RepositionPalette(&canvas.DC(), CRect(0, 0, 200, 0));
    m_panel.OnDraw(&canvas.DC());
    // The icons chosen are the first and last of the full row and the last of the short one.
    for (int i : {0, 4, 7}) {
        SCOPED_TRACE(i);
        // The image lies 4 pixels inside its 40-pixel cell.
        const CPoint pt = Icon(i)->GetRect().TopLeft() + CSize(4 + 16, 4 + 16);
        EXPECT_TRUE(DibCanvas::Near(ItemColour(i), canvas.Pixel(pt.x, pt.y), 2));
    }
}

namespace {

// A plain item that notes whether it carried the gallery-popup item mark
// while it drew itself.
class MarkNotingButton : public CZaraRibbonButton {
public:
    MarkNotingButton() : CZaraRibbonButton(ID_RT_PLAIN, L"Noted") {}
    void OnDraw(CDC* pDC) override
    {
        // The mark is read before the base class draws, because a look that draws the item asks
        // for it during that call.
        m_bMarkedWhenDrawn = IsGalleryPopupItem();
        CZaraRibbonButton::OnDraw(pDC);
    }
    BOOL m_bMarkedWhenDrawn = FALSE;
};

}  // namespace

// The plain items of a gallery popup draw with their mark; the gallery's
// cells do not carry it.
TEST_F(GalleryPopupPanel, ThePlainItemsDrawWithTheGalleryPopupItemMark)
{
    auto* pNoted = new MarkNotingButton;
    // The extra item comes after the bottom command and becomes element 10, another plain item
    // below the gallery.
    m_panel.Add(pNoted);
    DibCanvas canvas(260, 240);
    m_panel.RepositionPalette(&canvas.DC(), CRect(0, 0, 200, 0));
    m_panel.OnDraw(&canvas.DC());
    EXPECT_TRUE(pNoted->m_bMarkedWhenDrawn);
    std::vector<BOOL> marks;
    // The marks are read again after the draw: plain items carry them and the eight icon copies at
    // 1 to 8 do not.
    for (int i = 0; i < m_panel.GetCount(); ++i)
        marks.push_back(m_panel.GetElement(i)->IsGalleryPopupItem());
    std::vector<BOOL> expected(m_panel.GetCount(), FALSE);
    expected[0] = expected[9] = expected[10] = TRUE;  // top, bottom, noted
    EXPECT_EQ(expected, marks);
}

namespace {

// One recorded fill: its rectangle, and whether the menu bar had its image column at that moment.
struct BarFill {
    CRect rect;
    BOOL bImageColumn;
};
// The look is created by the library from its class, so the test cannot reach the object easily;
// the record is therefore kept outside it and must be emptied between cases.
std::vector<BarFill> s_barFills;
// Records the menu rows it fills and whether the bar had its image column.
class BarFillLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(BarFillLook)
public:
    void OnFillBarBackground(CDC*, CZaraBaseControlBar* pBar, CRect rectClient, CRect, BOOL) override
    {
        // A bar of another kind casts to nullptr and is recorded as having no image column.
        auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, pBar);
        s_barFills.push_back({rectClient, pMenuBar != nullptr && pMenuBar->HasImageColumn()});
    }
};
IMPLEMENT_DYNCREATE(BarFillLook, CZaraVisualManager)

}  // namespace

TEST_F(GalleryPopupPanel, TheItemRowsOrTheWholeListAreFilledAsMenuRowsWithTheirImageColumn)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(BarFillLook));
    // Undoes the record, the flag, the menu bar and the look together. The menu bar is a local,
    // and the panel of the fixture outlives it.
    const ScopedRestore restore([this] {
        s_barFills.clear();
        m_palette.m_bMenuImageColumn = FALSE;
        m_panel.m_pHostMenuBar = nullptr;
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    });
    CZaraRibbonPanelMenuBar menuBar;
    DibCanvas canvas(260, 200);
    m_panel.RepositionPalette(&canvas.DC(), CRect(0, 0, 200, 0));
    m_panel.m_pHostMenuBar = &menuBar;
    ASSERT_FALSE(menuBar.HasImageColumn());
    const CRect rectTop = m_panel.m_rectTopMenuArea;
    const CRect rectBottom = m_panel.m_rectBottomMenuArea;
    ASSERT_FALSE(rectTop.IsRectEmpty() || rectBottom.IsRectEmpty());
    // Without the image column only the two item areas are filled, the lower one first. With it a
    // single fill covers the whole panel, so the column runs past the gallery as well.
    struct Case {
        const char* name;
        BOOL bImageColumn;
        std::vector<CRect> fills;
    } cases[] = {
        {"plain rows", FALSE, {rectBottom, rectTop}},
        {"image column", TRUE, {m_panel.GetRect()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_palette.m_bMenuImageColumn = c.bImageColumn;
        s_barFills.clear();
        m_panel.OnDraw(&canvas.DC());
        std::vector<CRect> fills;
        for (const BarFill& fill : s_barFills) {
            fills.push_back(fill.rect);
            // The bar has no image column of its own, so the panel must switch it on for each fill
            // and, as the check after the loop shows, off again.
            EXPECT_TRUE(fill.bImageColumn);
        }
        EXPECT_EQ(c.fills, fills);
        EXPECT_FALSE(menuBar.HasImageColumn());
    }
}

// The row and "more" buttons beside the in-place grid show their glyphs:
// black, grey while the button is disabled.
TEST_F(RibbonPaletteTest, TheNavigationButtonsShowTheirGlyphs)
{
    LayOut(m_palette, GridRect(6, 2));
    CZaraRibbonPaletteIcon* pDown = Nav(CZaraRibbonPaletteIcon::kRowDown);
    const CRect rect = pDown->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());
    // Counts pixels of the button within a tolerance of 0x30, which allows for blended edges of a
    // glyph.
    const auto countNear = [&](DibCanvas& canvas, COLORREF clr) {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += DibCanvas::Near(clr, canvas.Pixel(x, y), 0x30) ? 1 : 0;
        return n;
    };
    const struct {
        const char* name;
        BOOL bDisabled;
        COLORREF clrGlyph;
    } cases[] = {{"enabled", FALSE, RGB(0, 0, 0)}, {"disabled", TRUE, RGB(128, 128, 128)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pDown->SetDisabled(c.bDisabled);
        DibCanvas canvas(400, 120);
        // The green background is 128 away from black and from the grey in one channel or more, so
        // it cannot be counted as a glyph pixel.
        canvas.Fill(RGB(0, 128, 0));
        pDown->OnDraw(&canvas.DC());
        EXPECT_GT(countNear(canvas, c.clrGlyph), 0);
    }
}

// A plain item of a gallery popup is a menu row: it shows its small image
// beside its text, however large its own image is.
TEST_F(RibbonPaletteTest, APlainItemOfAGalleryPopupIsARowOfItsSmallImage)
{
    DibCanvas canvas(10, 10);
    // The panel is built without any gallery cells, so that just the two plain items are placed.
    CZaraRibbonPanel panel(&m_palette);
    auto* pTop = new CZaraRibbonButton(ID_RT_PLAIN, L"Top command");
    pTop->m_nPaletteValue = TRUE;
    auto* pBottom = new CZaraRibbonButton(ID_RT_OPEN, L"Bottom command");
    for (CZaraRibbonButton* pItem : {pTop, pBottom}) {
        pItem->m_hIcon = MakeSolidIcon(32, RGB(200, 0, 0));
        // The button takes over the icon and destroys it, so the test does not.
        pItem->m_bAutoDestroyIcon = TRUE;
        // The item is made one that could show its large image; otherwise its row would be low for
        // another reason.
        pItem->m_bSmallIconMode = FALSE;
        ASSERT_TRUE(pItem->HasLargeMode());
        panel.Add(pItem);
    }
    panel.RepositionPalette(&canvas.DC(), CRect(0, 0, 200, 0));
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        CZaraBaseRibbonElement* pItem = panel.GetElement(i);
        // The height of the row must equal that of the intermediate size, small image beside text,
        // for the item above and for the one below.
        EXPECT_EQ(pItem->GetIntermediateSize(&canvas.DC()).cy, pItem->GetRect().Height());
    }
}

namespace {

const COLORREF kSeparatorInk = RGB(7, 200, 9);
// Paints the separator lines it is asked for.
class SeparatorInkLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(SeparatorInkLook)
public:
    void OnDrawSeparator(CDC* pDC, CZaraBaseControlBar*, CRect rect, BOOL bIsHoriz) override
    {
        // Only calls with a false bIsHoriz are painted; the lines between the gallery and its
        // items come in this way.
        if (!bIsHoriz)
            pDC->FillSolidRect(rect, kSeparatorInk);
    }
};
IMPLEMENT_DYNCREATE(SeparatorInkLook, CZaraVisualManager)

}  // namespace

// A line parts the gallery from the items above it and from those below.
TEST_F(GalleryPopupPanel, LinesPartTheGalleryFromTheItemsAboveAndBelow)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(SeparatorInkLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    // The background colour is neither white nor the ink, so an unpainted row cannot be taken for
    // a line.
    DibCanvas canvas(260, 200, RGB(1, 2, 3));
    m_panel.RepositionPalette(&canvas.DC(), CRect(0, 0, 200, 0));
    const CRect rectTop = m_panel.m_rectTopMenuArea;
    const CRect rectBottom = m_panel.m_rectBottomMenuArea;
    ASSERT_FALSE(rectTop.IsRectEmpty() || rectBottom.IsRectEmpty());
    m_panel.OnDraw(&canvas.DC());
    std::vector<int> rows;
    // One column of pixels in the middle of the width is enough, as each line crosses it.
    for (int y = 0; y < 200; ++y)
        if (canvas.Pixel(100, y) == kSeparatorInk)
            rows.push_back(y);
    // Exactly two rows may carry the ink: the first one under the top area, and the last one
    // before the bottom area. Thicker or extra lines would add entries.
    EXPECT_EQ((std::vector<int>{rectTop.bottom, rectBottom.top - 1}), rows);
}
