// The ribbon button's texts, sub-items and sizes, and the separator.

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonDefaultPanelButton.h"
#include "CZaraRibbonLabel.h"
#include "CZaraRibbonMainButton.h"
#include "CZaraRibbonPaletteButton.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraVisualManager.h"
#include "ScopedRestore.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes a square icon of cx pixels whose bitmaps are never painted, so callers can rely on its
// size but not on what it shows. CreateIconIndirect copies both bitmaps, which is why they are
// deleted here; the icon itself belongs to the caller.
HICON MakeIcon(int cx)
{
    // The colour bitmap takes its format from the screen. A freshly made memory context would give
    // a monochrome one.
    HDC hdcScreen = ::GetDC(nullptr);
    HBITMAP hbmColor = ::CreateCompatibleBitmap(hdcScreen, cx, cx);
    HBITMAP hbmMask = ::CreateBitmap(cx, cx, 1, 1, nullptr);
    ::ReleaseDC(nullptr, hdcScreen);
    ICONINFO info = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

// Measures one line in the font selected into dc at that moment. The expected widths below hold
// only while the button measures with that same font.
int Extent(CDC& dc, const wchar_t* psz)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), psz, (int)wcslen(psz), &size);
    return size.cx;
}

// A button with a large icon (so it has a large form) in a category.
struct LargeButton {
    // The category is declared before the button, so it is built first and destroyed last, and the
    // button's pointer to it stays good for the button's whole life.
    explicit LargeButton(LPCTSTR lpszText) : button(ID_RT_SAVE, lpszText)
    {
        button.m_hIcon = MakeIcon(32);
        // The fixture never destroys the icon itself; this flag hands that duty to the button.
        button.m_bAutoDestroyIcon = TRUE;
        button.SetParentCategory(&category);
    }
    CZaraRibbonCategory category;
    CZaraRibbonButton button;
};

// Positions are character indexes and each blank of a run counts: the two blanks after "Paste"
// give 5 and 6. With trimming off, "  Go on" has blanks at 0, 1 and 4, but the leading two are
// left out, and a text of nothing but blanks yields no position.
TEST(RibbonButtonText, BlankPositionsSkipLeadingBlanksOnlyWithoutTrimming)
{
    CZaraRibbonButton button(ID_RT_SAVE, L"Paste  Special");
    ASSERT_EQ(2, button.GetSpacePositions().GetSize());
    EXPECT_EQ(5, button.GetSpacePositions()[0]);
    EXPECT_EQ(6, button.GetSpacePositions()[1]);

    // The switch is global, and both texts must be set while it is off. It goes back to TRUE
    // before the first ASSERT, because a failing ASSERT leaves the test at once and would carry
    // the setting into later tests.
    g_globalData.m_bTrimRibbonText = FALSE;
    button.SetText(L"  Go on");
    CZaraRibbonButton blanks(ID_RT_SAVE, L"   ");
    g_globalData.m_bTrimRibbonText = TRUE;
    ASSERT_EQ(1, button.GetSpacePositions().GetSize());
    EXPECT_EQ(4, button.GetSpacePositions()[0]);
    EXPECT_EQ(0, blanks.GetSpacePositions().GetSize());
}

// A break position is the index of the blank where the second line starts, or -1 for none. The
// width of a break is that of its wider line, and the break with the smallest such width is
// chosen.
TEST(RibbonButtonText, LargeTextBreaksAtTheNarrowestBlankFirstOnTies)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();

    LargeButton single(L"Clipboard");
    const CSize sizeSingle = single.button.DrawBottomText(&dc, TRUE);
    EXPECT_EQ(-1, single.button.GetSplitPosition());
    // Clearing the lowest bit rounds the width down to an even number, so 51 becomes 50 and 50
    // stays.
    EXPECT_EQ(Extent(dc, L"Clipboard") & ~1, sizeSingle.cx);
    SIZE sizeLine = {};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), L"Clipboard", 9, &sizeLine);
    // The height is that of two lines even though a single word fills just one.
    EXPECT_EQ(2 * sizeLine.cy, sizeSingle.cy);

    // "ii WW" and "WW ii" are equally wide: the first blank wins.
    LargeButton tie(L"WW ii WW");
    tie.button.DrawBottomText(&dc, TRUE);
    // The blanks are at 2 and 5. Breaking at 2 leaves "ii WW" as the wider line, breaking at 5
    // leaves "WW ii"; the widths are the same, so 2 is expected.
    EXPECT_EQ(2, tie.button.GetSplitPosition());

    LargeButton uneven(L"Format Painter Tool");
    const CSize sizeUneven = uneven.button.DrawBottomText(&dc, TRUE);
    const int w1 = std::max(Extent(dc, L"Format"), Extent(dc, L"Painter Tool"));
    const int w2 = std::max(Extent(dc, L"Format Painter"), Extent(dc, L"Tool"));
    // The blanks are at 6 and 14. The widths depend on the font of the machine, so the test works
    // out both candidates and follows the same rule as the button; <= gives a tie to the first
    // blank.
    EXPECT_EQ(w1 <= w2 ? 6 : 14, uneven.button.GetSplitPosition());
    EXPECT_EQ(std::min(w1, w2) & ~1, sizeUneven.cx);

    // Single-line text never breaks.
    uneven.button.SetSingleLineLargeText();
    uneven.button.DrawBottomText(&dc, TRUE);
    // This button already had a break from the measurement above, so -1 also shows that the old
    // position is cleared and not kept.
    EXPECT_EQ(-1, uneven.button.GetSplitPosition());

    // Without a category nothing is measured.
    CZaraRibbonButton detached(ID_RT_SAVE, L"Paste Special");
    detached.m_hIcon = MakeIcon(32);
    detached.m_bAutoDestroyIcon = TRUE;
    EXPECT_EQ(CSize(0, 0), detached.DrawBottomText(&dc, TRUE));
}

// The arrow's width is added to the second line before the candidates are compared, so it can move
// the break as well as widen the result.
TEST(RibbonButtonText, TheMenuArrowCountsOnTheSecondLine)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    const int a = MenuGlyphSet::GetSize().cx;
    ASSERT_GT(a, 0);
    // Pick words so that the arrow decides the break.
    LargeButton plain(L"Mmmm Mm Mmmm");
    LargeButton menu(L"Mmmm Mm Mmmm");
    menu.button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Item"));
    plain.button.DrawBottomText(&dc, TRUE);
    const CSize sizeMenu = menu.button.DrawBottomText(&dc, TRUE);
    // Without the arrow both breaks are equally wide, as "Mm Mmmm" and "Mmmm Mm" hold the same
    // letters. With it the first costs "Mm Mmmm" + a, while the second costs the larger of "Mmmm
    // Mm" and "Mmmm" + a. That is less for any arrow width above 0, so the break moves from 4 to
    // 7.
    const int w1 = std::max(Extent(dc, L"Mmmm"), Extent(dc, L"Mm Mmmm") + a);
    const int w2 = std::max(Extent(dc, L"Mmmm Mm"), Extent(dc, L"Mmmm") + a);
    EXPECT_EQ(w1 <= w2 ? 4 : 7, menu.button.GetSplitPosition());
    EXPECT_EQ(std::min(w1, w2) & ~1, sizeMenu.cx);
}

TEST(RibbonButtonText, OddWidthsLoseOnePixel)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    // Which words have an odd width depends on the installed font, so the test looks for one at
    // run time. If every candidate is even the ASSERT below stops the test, since rounding could
    // not be seen.
    const wchar_t* candidates[] = {L"Ab", L"Abc", L"Abcd", L"Abcde", L"Abcdef", L"Abcdefg", L"X", L"XY"};
    const wchar_t* pszOdd = nullptr;
    for (const wchar_t* psz : candidates) {
        if (Extent(dc, psz) % 2 != 0) {
            pszOdd = psz;
            break;
        }
    }
    ASSERT_NE(nullptr, pszOdd) << "a word of odd width";
    LargeButton button(pszOdd);
    EXPECT_EQ(Extent(dc, pszOdd) - 1, button.button.DrawBottomText(&dc, TRUE).cx);
}

// The collapsed-panel button's own image is small, but its caption stands
// under the category's large images, as the captions of its neighbours do.
TEST(RibbonButtonText, TheCollapsedPanelCaptionStandsUnderTheCategorysLargeImage)
{
    // The category is declared before the panel so that it outlives the panel's button, which is
    // given a pointer to it.
    CZaraRibbonCategory category;
    category.GetLargeImages().SetImageSize(DpiScaleSize(CSize(32, 32)));
    HICON hIcon = MakeSolidIcon(DpiScaleSize(CSize(32, 32)).cx, RGB(255, 0, 0));
    category.GetLargeImages().AddIcon(hIcon, TRUE);
    ::DestroyIcon(hIcon);
    CZaraRibbonPanel panel(L"Styles");
    CZaraRibbonDefaultPanelButton& button = panel.GetDefaultButton();
    button.SetParentCategory(&category);
    ASSERT_EQ(CString(L"Styles"), button.GetText());

    const int cy = 120;
    DibCanvas canvas(80, cy);
    CDC& dc = canvas.DC();
    CFont* pOldFont = dc.SelectObject(&g_globalData.m_fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    button.SetRect(CRect(0, 0, 80, cy));
    // The first call, with TRUE, measures; the second, with FALSE, paints the caption into the
    // canvas.
    button.DrawBottomText(&dc, TRUE);
    button.DrawBottomText(&dc, FALSE);
    // The line height must be read before the old font goes back, or it would describe another
    // font than the one the caption was drawn in.
    const int nLineHeight = dc.GetTextExtent(L"Styles").cy;
    dc.SelectObject(pOldFont);

    // Scans from the top for the first row with a pixel that is not white. The inner break leaves
    // only the column loop; the test on nFirstInkRow in the outer loop ends the search. If nothing
    // was drawn it stays -1 and the lower bound below fails.
    int nFirstInkRow = -1;
    for (int y = 0; y < cy && nFirstInkRow < 0; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
                nFirstInkRow = y;
                break;
            }
        }
    }
    // The caption: the large image height + 6, and 2 more for this button.
    const int nTextTop = DpiScaleSize(CSize(32, 32)).cy + 8;
    // At scale 1 the caption's top is 32 + 8 = 40. Letters start a little below the top of their
    // line, so the ink may begin anywhere from row 40 up to, but not including, 40 plus the line
    // height.
    EXPECT_GE(nFirstInkRow, nTextTop);
    EXPECT_LT(nFirstInkRow, nTextTop + nLineHeight);
}

// ---- sizes

TEST(RibbonButtonSize, SmallIconButtonMeasuresItsThreeForms)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CZaraRibbonCategory category;
    CZaraRibbonButton button(ID_RT_SAVE, MakeIcon(16), L"Save", TRUE);
    button.SetParentCategory(&category);
    EXPECT_FALSE(button.HasLargeMode());
    EXPECT_TRUE(button.HasCompactMode());
    EXPECT_TRUE(button.HasIntermediateMode());
    EXPECT_FALSE(button.IsAlwaysLarge());
    // The text has to be measured first, because the intermediate width below is built from
    // GetTextSize.
    button.OnCalcTextSize(&dc);
    const CSize sizeText = button.GetTextSize();
    ASSERT_GT(sizeText.cx, 0);
    const CSize sizeSmall = DpiScaleSize(CSize(16, 16));

    const CSize sizeCompact = button.GetCompactSize(&dc);
    // The 6 is a margin of 3 on both sides: at scale 1 a 16-pixel image gives 22 by 22.
    EXPECT_EQ(CSize(sizeSmall.cx + 6, sizeSmall.cy + 6), sizeCompact);
    const CSize sizeIntermediate = button.GetIntermediateSize(&dc);
    // Image, margins and text plus 4 more pixels: at scale 1 a text 28 wide gives 16 + 6 + 28 + 4
    // = 54.
    EXPECT_EQ(sizeSmall.cx + 6 + sizeText.cx + 3 + 1, sizeIntermediate.cx);
    EXPECT_EQ(std::max<int>(sizeText.cy, std::max<int>(sizeSmall.cy, 16)) + 6, sizeIntermediate.cy);
    // Without a large form the regular size is the intermediate one.
    EXPECT_EQ(sizeIntermediate, button.GetRegularSize(&dc));

    // A menu adds the arrow; the extra size is added to every form.
    button.AddSubItem(new CZaraRibbonButton(ID_RT_PLAIN, L"Item"));
    const int a = button.GetDropDownImageWidth();
    EXPECT_EQ(sizeIntermediate.cx + a, button.GetIntermediateSize(&dc).cx);
    // These are integer divisions, so 3 / 2 is 1. With a command of its own the button is a + 2
    // wider than without a menu; once the default command is off it is a - 2 wider.
    EXPECT_EQ(sizeCompact.cx + a + 3 / 2 + 1, button.GetCompactSize(&dc).cx);
    button.SetDefaultCommand(FALSE);
    EXPECT_EQ(sizeCompact.cx + a - 3 / 2 - 1, button.GetCompactSize(&dc).cx);
    button.SetExtraSize(CSize(4, 2));
    EXPECT_EQ(CSize(sizeCompact.cx + a - 2 + 4, sizeCompact.cy + 2), button.GetCompactSize(&dc));
    // The extra size is handed on to the sub-items too, not just kept by the button.
    EXPECT_EQ(CSize(4, 2), button.GetSubItem(0)->GetExtraSize());

    // A quick-access copy always takes its compact form.
    button.m_bQuickAccessMode = TRUE;
    // The same call gave the intermediate size further up; the quick-access flag alone makes the
    // difference.
    EXPECT_EQ(button.GetCompactSize(&dc), button.GetRegularSize(&dc));
}

TEST(RibbonButtonSize, LargeLayoutUsesTheBottomTextAndAMarginOfFiveByOne)
{
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    LargeButton large(L"Paste Special");
    CZaraRibbonButton& button = large.button;
    EXPECT_TRUE(button.HasLargeMode());
    button.OnCalcTextSize(&dc);
    const CSize sizeBottom = button.GetBottomTextSize();
    ASSERT_GT(sizeBottom.cx, 0);
    const CSize sizeLarge = DpiScaleSize(CSize(32, 32));
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // The last part of the height depends on the font: 5 for a font at least 15 high on an
    // unscaled screen, otherwise 1.
    const int c = tm.tmHeight >= 15 && g_globalData.m_dblScale == 1.0 ? 5 : 1;
    const CSize size = button.GetRegularSize(&dc);
    EXPECT_EQ(std::max<int>(sizeLarge.cx + 10, sizeBottom.cx + 5), size.cx);
    // The part under the image is never lower than the image height + 1. With a 32-pixel image, a
    // caption 30 high and c of 5 this is 32 + max(30, 33) + 5 = 70.
    EXPECT_EQ(sizeLarge.cy + std::max<int>(sizeBottom.cy, sizeLarge.cy + 1) + c, size.cy);
    EXPECT_EQ(CSize(5, 1), button.GetMargin());

    // Laid out large, it shows the large image; too small a rectangle for
    // the icon drops to the small layout and its ordinary margin.
    button.SetInitialMode();
    button.SetRect(CRect(0, 0, size.cx, size.cy));
    button.OnAfterChangeRect(&dc);
    EXPECT_TRUE(button.IsLargeImageShown());
    // Each SetRect is followed by OnAfterChangeRect, which is where the layout is chosen again. A
    // square of 20 cannot hold an image of 32, so the button falls back to the small one.
    button.SetRect(CRect(0, 0, 20, 20));
    button.OnAfterChangeRect(&dc);
    EXPECT_FALSE(button.IsLargeImageShown());
    EXPECT_EQ(CSize(3, 3), button.GetMargin());
    // In its intermediate form it has a small image: not large.
    button.SetCompactMode(TRUE);
    button.SetRect(CRect(0, 0, 80, 22));
    button.OnAfterChangeRect(&dc);
    EXPECT_FALSE(button.IsLargeImageShown());
}

// ---- sub-items

TEST(RibbonButtonSubItems, TakeCategoryMenuStyleAndAreSearchedAndReplaced)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&bar);
    CZaraRibbonButton button(ID_RT_SAVE, L"Save");
    button.SetParentCategory(&category);
    auto* pItem = new CZaraRibbonButton(ID_RT_PLAIN, L"Plain");
    auto* pLargeItem = new CZaraRibbonButton(IDS_RT_OPEN, L"Open");
    pLargeItem->m_hIcon = MakeIcon(32);
    pLargeItem->m_bAutoDestroyIcon = TRUE;
    auto* pSeparator = new CZaraRibbonSeparator(FALSE);
    button.AddSubItem(pItem);
    button.AddSubItem(pSeparator);
    // Index 0 puts this item in front of the two already added, so the order is now Open, Plain,
    // separator.
    button.AddSubItem(pLargeItem, 0);
    ASSERT_EQ(3, button.GetSubItemCount());
    EXPECT_EQ(pLargeItem, button.GetSubItem(0));
    EXPECT_EQ(&category, pItem->GetParentCategory());
    EXPECT_TRUE(pItem->IsDefaultMenuLook());
    EXPECT_FALSE(pLargeItem->IsDefaultMenuLook());  // has a large form
    EXPECT_TRUE(pSeparator->IsHorizontal());
    EXPECT_TRUE(button.HasMenu());
    EXPECT_TRUE(button.HasSubItems());

    EXPECT_EQ(pItem, button.FindByID(ID_RT_PLAIN));
    EXPECT_EQ(&button, button.FindByID(ID_RT_SAVE));
    CZaraRibbonElementArray elements;
    button.GetElements(elements);
    // The button lists itself first and then its three sub-items.
    EXPECT_EQ(4, elements.GetSize());
    EXPECT_EQ(&button, elements[0]);
    CList<UINT, UINT> ids;
    button.GetItemIDsList(ids);
    EXPECT_EQ(3, ids.GetCount());  // the separator has no command

    // The second argument decides whether the sub-items get the mask as well. With FALSE the item
    // keeps all its bits set, which means every mode.
    button.SetModeMask(0x4, FALSE);
    EXPECT_EQ((DWORD)-1, pItem->GetModeMask());
    button.SetModeMask(0x4, TRUE);
    EXPECT_EQ(0x4u, pItem->GetModeMask());

    auto* pReplacement = new CZaraRibbonButton(ID_RT_PLAIN, L"");
    EXPECT_TRUE(button.ReplaceSubItemByID(ID_RT_PLAIN, pReplacement, FALSE));
    // The replacement takes the place of the old item, after Open at 0, and also its text.
    EXPECT_EQ(pReplacement, button.GetSubItem(1));
    EXPECT_EQ(CString(L"Plain"), pReplacement->GetText());
    // No element has this ID, so the call fails. That is why the replacement, already held by the
    // button, can be passed again without ending up in the list twice.
    EXPECT_FALSE(button.ReplaceSubItemByID(0x7777, pReplacement, FALSE));
}

// An element is shown when its mask shares a bit with the bar's current mask. The item has 0x2:
// against 0x1 nothing is shared and it is hidden, against 0x3 it is shown. A button without a
// command of its own disappears when no sub-item but separators is left to open.
TEST(RibbonButtonSubItems, APureMenuOfSeparatorsAndHiddenItemsIsHidden)
{
    CZaraRibbonBar bar;
    CZaraRibbonButton button(ID_RT_SAVE, L"More");
    button.SetParentRibbonBar(&bar);
    button.SetDefaultCommand(FALSE);
    button.AddSubItem(new CZaraRibbonSeparator);
    auto* pItem = new CZaraRibbonButton(ID_RT_PLAIN, L"Hidden by mode");
    button.AddSubItem(pItem);
    EXPECT_EQ(&bar, pItem->GetParentRibbonBar());
    pItem->SetModeMask(0x2);
    bar.SetCurrentModeMask(0x1);
    EXPECT_TRUE(button.IsHidden());
    // A menu handle beside the sub-items does not keep it: the sub-items
    // are what would open.
    HMENU hMenu = ::CreatePopupMenu();
    const ScopedRestore freeMenu([hMenu] { ::DestroyMenu(hMenu); });
    ::AppendMenuW(hMenu, MF_STRING, ID_RT_OPEN, L"Open");
    button.SetMenu(hMenu, FALSE);
    EXPECT_TRUE(button.IsHidden());
    bar.SetCurrentModeMask(0x3);
    EXPECT_FALSE(button.IsHidden());
    // With a command of its own the button stays.
    bar.SetCurrentModeMask(0x1);
    button.SetDefaultCommand(TRUE);
    EXPECT_FALSE(button.IsHidden());
}

TEST(RibbonButtonSubItems, DescriptionShownOnTheButtonIsNotItsTooltip)
{
    // The last argument makes the button show its description on its face. The tooltip is then
    // left empty until the quick-access flag is set, when the button answers with its tooltip text
    // again.
    CZaraRibbonButton button(ID_RT_SAVE, L"Save", -1, -1, TRUE);
    button.SetToolTipText(L"Save it");
    button.SetDescription(L"Keeps your work");
    EXPECT_TRUE(button.GetToolTipText().IsEmpty());
    button.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(CString(L"Save it"), button.GetToolTipText());
}

TEST(RibbonButtonImages, ACustomCopyShowsTheImageOfTheCommandItStandsFor)
{
    RibbonHostFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pHome = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home", 0, 0, CSize(16, 16)));
    // The order fixes the image indexes: red becomes 0 and green 1. Save uses index 1, so green
    // proves that the right image was found and not merely the first.
    for (COLORREF clr : {RGB(255, 0, 0), RGB(0, 200, 0)}) {
        HICON hIcon = MakeSolidIcon(16, clr);
        pHome->GetSmallImages().AddIcon(hIcon, TRUE);
        ::DestroyIcon(hIcon);
    }
    pHome->AddPanel(new CZaraRibbonPanel(L"Edit"))->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save", 1));
    // The user's own category: no images of its own.
    CZaraRibbonCategory* pMine = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Mine"));
    CZaraRibbonPanel* pMinePanel = pMine->AddPanel(new CZaraRibbonPanel(L"Mine"));
    CZaraRibbonButton* pCopies[2] = {};
    int i = 0;
    for (UINT uiID : {(UINT)ID_RT_SAVE, (UINT)ID_RT_OPEN}) {
        auto* pCopy = new CZaraRibbonButton(uiID, L"Copy", 1);
        // Marks the button as the user's own copy. Its index 1 means nothing in a category without
        // images, so the image has to come from another element with the same command.
        pCopy->SetCustom();
        pMinePanel->Add(pCopy);
        pCopies[i++] = pCopy;
    }

    struct Case {
        const char* name;
        CZaraRibbonButton* pCopy;
        CSize sizeSmall;
        COLORREF clrCentre;
    } cases[] = {
        {"a command of the application's", pCopies[0], CSize(16, 16), RGB(0, 200, 0)},
        {"a command nothing else holds", pCopies[1], CSize(0, 0), RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.sizeSmall, c.pCopy->GetImageSize(CZaraBaseRibbonElement::kSmallImage));
        EXPECT_EQ(c.sizeSmall != CSize(0, 0), c.pCopy->HasImage(TRUE));
        DibCanvas canvas(24, 24);
        c.pCopy->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 20, 20));
        EXPECT_EQ(c.clrCentre, canvas.Pixel(12, 12));
        // This point lies outside the rectangle given to DrawImage and must stay untouched.
        EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(2, 2));
    }
}

TEST(RibbonButtonText, TitlesAndMenuLabelsAreMeasuredInTheBarsBoldFont)
{
    RibbonHostFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    CZaraRibbonCategory* pHome = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save all", -1, -1, TRUE);
    // The description is kept to one letter so that the title is the wider line and decides the
    // measured width.
    pButton->SetDescription(L"a");
    auto* pLabel = new CZaraRibbonLabel(L"Save all");
    pLabel->SetMenuLabelMode();
    auto* pGallery = new CZaraRibbonPaletteButton();
    pGallery->SetID(ID_RT_PLAIN);
    pGallery->SetItemCount(1);
    // The text before the line break is the item's title and the rest its description; here too
    // the title is the wider.
    pGallery->SetItemToolTip(0, L"Save all\na");
    pGallery->SetButtonMode();
    pGallery->EnableItemText(TRUE);
    CZaraRibbonPanel* pPanel = pHome->AddPanel(new CZaraRibbonPanel(L"Edit"));
    pPanel->Add(pButton);
    pPanel->Add(pLabel);
    pPanel->Add(pGallery);
    pGallery->CreateIcons();
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontBold);
    const int cxShared = Extent(dc, L"Save all");
    ASSERT_TRUE(bar.GetBoldFont().CreateFont(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    dc.SelectObject(&bar.GetBoldFont());
    const int cxBar = Extent(dc, L"Save all");
    dc.SelectObject(pOld);
    // Guards the test itself: if the shared bold font and the bar's gave equal widths, the checks
    // below would pass whichever font was used.
    ASSERT_NE(cxShared, cxBar);

    pButton->OnCalcTextSize(&dc);
    EXPECT_EQ(cxBar, pButton->m_sizeTextRight.cx);
    // A menu label's margins are 3 on each side.
    EXPECT_EQ(cxBar + 6, pLabel->GetRegularSize(&dc).cx);
    // A gallery's item with a description.
    ASSERT_NE(nullptr, pGallery->GetItemIcon(0));
    EXPECT_EQ(cxBar, pGallery->GetItemTextSize(&dc, pGallery->GetItemIcon(0)).cx);
}

// ---- separator

TEST(RibbonSeparator, SizeListEntriesAndCopies)
{
    CZaraRibbonSeparator separator;
    EXPECT_EQ(DpiScaleSize(CSize(4, 4)), separator.GetSize(nullptr));
    EXPECT_TRUE(separator.IsSeparator());
    EXPECT_FALSE(separator.IsTabStop());
    EXPECT_TRUE(separator.CanBeAddedToQuickAccessToolBar());
    EXPECT_EQ(nullptr, separator.AddToGrid(nullptr, nullptr));

    RibbonHostFrame frame;
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 100, 100), &frame, 100));
    // The result is the index of the new row, so the second call gives 1.
    EXPECT_EQ(0, separator.AddToListBox(&list, FALSE));
    EXPECT_EQ(1, separator.AddToListBox(&list, FALSE));
    CString str;
    list.GetText(1, str);
    EXPECT_EQ(CString(L" <Separator>"), str);

    CZaraRibbonSeparator horizontal(TRUE);
    CZaraRibbonSeparator copy;
    copy.CopyFrom(horizontal);
    EXPECT_TRUE(copy.IsHorizontal());
}

namespace {

// One recorded call of OnDrawSeparator: where the line goes, whether it is upright and which bar
// it was drawn for.
struct SeparatorLine {
    CRect rect;
    BOOL bVertical;
    CZaraBaseControlBar* pBar;
};
// Kept outside the class because the look is created from its runtime class, so the test never
// holds the object itself.
std::vector<SeparatorLine> s_separatorLines;
// Records the lines the separator asks for.
class SeparatorLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(SeparatorLook)
public:
    void OnDrawSeparator(CDC*, CZaraBaseControlBar* pBar, CRect rect, BOOL bIsHoriz) override
    {
        // The last argument goes into bVertical, whatever the parameter is called: the test below
        // expects it TRUE for the upright line of a panel.
        s_separatorLines.push_back({rect, bIsHoriz, pBar});
    }
};
IMPLEMENT_DYNCREATE(SeparatorLook, CZaraVisualManager)

}  // namespace

TEST(RibbonSeparator, TheLineKeepsClearOfTheEdgesOfWhereItStands)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(SeparatorLook));
    // Puts the standard look back on every way out, including a failed ASSERT, so that later tests
    // do not draw with the recording one.
    const ScopedRestore restoreLook([] {
        s_separatorLines.clear();
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
    });
    CZaraRibbonBar bar;
    CZaraRibbonPanel backstagePanel(L"Backstage");
    CZaraRibbonBackstageView view(&bar, &backstagePanel);
    CZaraRibbonPanelMenuBar menu;
    const int nMenuIndent = 2 * CZaraVisualManager::GetInstance()->GetMenuImageMarginSize() + 2;
    // The rectangle is 200 wide and 40 high, with its middle at x 110 and y 40. In a panel the
    // upright line stops 5 short of top and bottom, 25 to 55. In a menu the line starts after the
    // image column and runs to the right edge. In the backstage view it ends 10 before it, at 200.
    const CRect rect(10, 20, 210, 60);
    struct Case {
        const char* name;
        BOOL bHorz;
        CZaraRibbonPanelMenuBar* pMenu;
        BOOL bMenuItem;
        CRect rectLine;
    } cases[] = {
        {"in a panel", FALSE, nullptr, FALSE, CRect(110, 25, 111, 55)},
        {"in a menu", TRUE, &menu, TRUE, CRect(10 + nMenuIndent, 40, 210, 41)},
        {"in the backstage view", TRUE, &view, FALSE, CRect(10, 40, 200, 41)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonSeparator separator(c.bHorz);
        separator.SetParentRibbonBar(&bar);
        separator.SetParentMenu(c.pMenu);
        separator.SetDefaultMenuLook(c.bMenuItem);
        separator.SetRect(rect);
        s_separatorLines.clear();
        DibCanvas canvas(220, 70);
        separator.OnDraw(&canvas.DC());
        ASSERT_EQ(1u, s_separatorLines.size());
        EXPECT_EQ(c.rectLine, s_separatorLines[0].rect);
        EXPECT_EQ(!c.bHorz, s_separatorLines[0].bVertical);
        // A separator inside a menu is drawn for that menu, any other for the ribbon bar.
        EXPECT_EQ(c.pMenu != nullptr ? (CZaraBaseControlBar*)c.pMenu : &bar, s_separatorLines[0].pBar);
    }
}

}  // namespace

namespace {

// A main button with a 16-pixel image that notes where it is drawn.
class PlacedMainButton : public CZaraRibbonMainButton {
public:
    // The size is the same for every image kind, so the growth seen in the test comes from the
    // scale alone.
    CSize GetImageSize(int) const override { return CSize(16, 16); }
    void DrawImage(CDC*, int, CRect rectImage) override { m_rectDrawn = rectImage; }
    CRect m_rectDrawn;
};

}  // namespace

// On a scaled screen the main button's image grows by 0.8 of the scale;
// it stands in the middle of the button at every scale.
TEST(RibbonMainButton, TheImageGrowsByFourFifthsOfTheScaleInTheMiddle)
{
    // The factor is 0.8 of the scale, with the result cut to whole pixels: 16 * 1.2 = 19.2 gives
    // 19 and 16 * 1.6 = 25.6 gives 25. At scale 1.0 the image keeps its 16 and does not shrink to
    // 12.
    const struct {
        double dScale;
        int cx;
    } cases[] = {{1.0, 16}, {1.5, 19}, {2.0, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dScale);
        // Both globals have to stay changed through layout and drawing; they go back at the end of
        // each round, before the next case sets its own.
        ScopedValue<double> scale(g_globalData.m_dblScale, c.dScale);
        ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
        PlacedMainButton button;
        button.SetRect(CRect(0, 0, 60, 60));
        DibCanvas canvas(60, 60);
        button.OnAfterChangeRect(&canvas.DC());
        button.OnDraw(&canvas.DC());
        EXPECT_EQ(CSize(c.cx, c.cx), button.m_rectDrawn.Size());
        // One pixel of play is needed because an odd width such as 19 cannot stand exactly in the
        // middle of 60.
        EXPECT_NEAR(30, button.m_rectDrawn.CenterPoint().x, 1);
        EXPECT_NEAR(30, button.m_rectDrawn.CenterPoint().y, 1);
    }
}

namespace {

const COLORREF kMainImageColour = RGB(200, 30, 120);
// A main button whose 16-pixel image is a square of one colour.
class SquareImageMainButton : public CZaraRibbonMainButton {
public:
    CSize GetImageSize(int) const override { return CSize(16, 16); }
    void DrawImage(CDC* pDC, int, CRect rectImage) override { pDC->FillSolidRect(rectImage, kMainImageColour); }
};

}  // namespace

// The look may move the main button's image off the middle of the button.
TEST(RibbonMainButton, TheImageMovesByTheLooksMainButtonImageOffset)
{
    // Where the square was painted: the bounds of its colour.
    auto paint = [](CSize offset) {
        // The offset belongs to the shared visual manager, so it is changed just for this one
        // painting and restored when the lambda returns.
        ScopedValue<CSize> lookOffset(CZaraVisualManager::GetInstance()->m_sizeRibbonImageOffset, offset);
        SquareImageMainButton button;
        button.SetRect(CRect(0, 0, 60, 60));
        DibCanvas canvas(60, 60, RGB(1, 2, 3));
        button.OnAfterChangeRect(&canvas.DC());
        button.OnDraw(&canvas.DC());
        // Starts empty, and a union with an empty rectangle gives the other one, so the first
        // matching pixel sets the bounds and each later one widens them. If the colour is not
        // found the result stays empty.
        CRect rectPainted(0, 0, 0, 0);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (canvas.Pixel(x, y) == kMainImageColour)
                    rectPainted |= CRect(x, y, x + 1, y + 1);
            }
        }
        return rectPainted;
    };
    const CRect rectCentred = paint(CSize(0, 0));
    // The full 16 by 16 must be visible here, as this painting is the base for the moved ones; a
    // square cut off or painted over would make the comparison worthless.
    ASSERT_EQ(CSize(16, 16), rectCentred.Size());
    EXPECT_NEAR(30, rectCentred.CenterPoint().x, 1);
    EXPECT_NEAR(30, rectCentred.CenterPoint().y, 1);
    const CSize offsets[] = {CSize(3, 2), CSize(-4, 5)};
    for (const CSize& offset : offsets) {
        SCOPED_TRACE(testing::Message() << offset.cx << "," << offset.cy);
        CRect rectExpected = rectCentred;
        // If the centred square is (22, 22, 38, 38), an offset of (3, 2) gives (25, 24, 41, 40)
        // and (-4, 5) gives (18, 27, 34, 43).
        rectExpected.OffsetRect(offset);
        EXPECT_EQ(rectExpected, paint(offset));
    }
}

namespace {

const COLORREF kCheckPlaceFill = RGB(250, 210, 40);
const COLORREF kCheckPlaceMark = RGB(20, 120, 30);
// Paints the checked image place of a menu row and its mark in colours of
// its own.
class CheckPlaceLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CheckPlaceLook)
public:
    // Brushes leave the text background of the device context alone.
    void OnFillRibbonMenuCheckBackground(CDC* pDC, CZaraBaseRibbonElement*, CRect rect) override
    {
        CBrush brush(kCheckPlaceFill);
        pDC->FillRect(rect, &brush);
    }
    void OnDrawMenuCheck(CDC* pDC, CZaraToolbarMenuButton*, CRect rect, BOOL, BOOL) override
    {
        // Takes a third off each side, so a place of 24 by 24 gets a mark of 8 by 8 with a border
        // of the fill colour around it.
        rect.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        CBrush brush(kCheckPlaceMark);
        pDC->FillRect(rect, &brush);
    }
};
IMPLEMENT_DYNCREATE(CheckPlaceLook, CZaraVisualManager)

}  // namespace

// A checked search result without an image shows its check mark on the
// checked image place, like any checked row of a menu.
TEST(RibbonButtonSearchDrawing, ACheckedSearchResultInAMenuGetsTheCheckPlaceUnderItsMark)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CheckPlaceLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    CZaraRibbonPanelMenuBar menuBar;
    // Together with the parent menu set below, this makes the button count as a menu row, which
    // the ASSERT checks before anything is drawn.
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    CZaraRibbonButton result(ID_RT_SAVE, L"Save");
    result.m_bIsSearchResult = TRUE;
    result.m_nCheck = 1;
    result.SetParentMenu(&menuBar);
    ASSERT_TRUE(result.GetMenuPanelFlag());
    DibCanvas canvas(200, 30, RGB(1, 2, 3));
    result.SetRect(CRect(0, 0, 200, 30));
    result.OnAfterChangeRect(&canvas.DC());
    result.OnDraw(&canvas.DC());

    // The mark stands in the middle third of the image place.
    CRect rectMark(0, 0, 0, 0);
    // Collects the bounds of all pixels in the mark's colour. The colour differs from the canvas
    // and from the fill, so nothing else is taken in.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (canvas.Pixel(x, y) == kCheckPlaceMark)
                rectMark.UnionRect(rectMark, CRect(x, y, x + 1, y + 1));
    ASSERT_FALSE(rectMark.IsRectEmpty());
    // Round it, the place is filled.
    CRect rectRound = rectMark;
    // Two pixels out on each side leaves the mark but stays within the border around it, so the
    // four corners must show the fill.
    rectRound.InflateRect(2, 2);
    const std::vector<COLORREF> expected(4, kCheckPlaceFill);
    // The right and bottom edges of a rectangle lie just outside it, hence the - 1 for the last
    // pixel inside.
    const std::vector<COLORREF> corners = {canvas.Pixel(rectRound.left, rectRound.top),
                                           canvas.Pixel(rectRound.right - 1, rectRound.top),
                                           canvas.Pixel(rectRound.left, rectRound.bottom - 1),
                                           canvas.Pixel(rectRound.right - 1, rectRound.bottom - 1)};
    EXPECT_EQ(expected, corners);
}
