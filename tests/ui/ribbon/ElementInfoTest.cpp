// The element's tooltips, key tips, accessibility data, searches,
// customisation lists and list drawing.

#include "CZaraBaseRibbonElement.h"
#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// ---- tooltips

TEST(RibbonElementTooltip, ResourceFillsDescriptionAndTooltipAndAMissingOneKeepsThem)
{
    // The string resource under the element's ID supplies both texts, so IDS_RT_OPEN gives the
    // description as well as the tooltip.
    TestElement e(IDS_RT_OPEN, L"Open");
    e.UpdateTooltipInfo();
    EXPECT_EQ(CString(L"Opens an existing document"), e.GetDescription());
    EXPECT_EQ(CString(L"Open File"), e.GetToolTipText());

    // This ID's resource carries a description but no tooltip. OnAfterChangeRect loads the texts
    // while the tooltip is empty: with "old" set nothing is read, and once the tooltip is cleared
    // the same call brings in "Saves nothing" and leaves the tooltip empty.
    TestElement descriptionOnly(IDS_RT_NO_TIP);
    descriptionOnly.SetToolTipText(L"old");
    descriptionOnly.OnAfterChangeRect(nullptr);  // has a tooltip: not reloaded
    EXPECT_EQ(CString(L"old"), descriptionOnly.GetToolTipText());
    descriptionOnly.SetToolTipText(nullptr);
    descriptionOnly.OnAfterChangeRect(nullptr);
    EXPECT_EQ(CString(L"Saves nothing"), descriptionOnly.GetDescription());
    EXPECT_TRUE(descriptionOnly.GetToolTipText().IsEmpty());

    // Nothing can be loaded for ID_RT_PLAIN, so the texts set by hand must survive. A failed load
    // that cleared them would wipe tooltips an application had set itself.
    TestElement missing(ID_RT_PLAIN);
    missing.SetToolTipText(L"kept");
    missing.SetDescription(L"kept too");
    missing.UpdateTooltipInfo();
    EXPECT_EQ(CString(L"kept"), missing.GetToolTipText());
    EXPECT_EQ(CString(L"kept too"), missing.GetDescription());

    // The first case showed that this ID has a tooltip in the resources, so an empty one here
    // proves that the switch stopped the load.
    TestElement fixed(IDS_RT_OPEN);
    fixed.SetToolTipFromResources(FALSE);
    fixed.UpdateTooltipInfo();
    EXPECT_TRUE(fixed.GetToolTipText().IsEmpty());
}

TEST(RibbonElementTooltip, ShortcutOfTheFrameIsAppendedUnlessSwitchedOff)
{
    // The element reaches the frame's shortcuts through its ribbon bar, which is why it needs a
    // host frame and a parent bar.
    RibbonHostFrame frame;
    TestElement e(ID_RT_OPEN, L"Open");
    e.SetParentRibbonBar(&frame.m_wndBar);
    e.SetToolTipText(L"Open File");
    const CString strTip = e.GetToolTipText();
    // The tooltip is checked in pieces: the text followed by an opening bracket at the very start,
    // then the key and the modifier anywhere. How the two are joined is left open.
    EXPECT_EQ(0, strTip.Find(L"Open File ("));
    EXPECT_NE(-1, strTip.Find(L"O)"));
    EXPECT_NE(-1, strTip.Find(L"Ctrl"));
    e.SetShortcutInToolTip(FALSE);
    EXPECT_EQ(CString(L"Open File"), e.GetToolTipText());

    // An element without a shortcut, and one whose popup is open.
    TestElement plain(ID_RT_SAVE);
    // This element has the same frame and bar, but its command has no shortcut there, so the text
    // comes back without brackets.
    plain.SetParentRibbonBar(&frame.m_wndBar);
    plain.SetToolTipText(L"Save");
    EXPECT_EQ(CString(L"Save"), plain.GetToolTipText());
    // The text "Save" is still stored; the open popup alone makes the returned tooltip empty.
    plain.m_bIsDroppedDown = TRUE;
    EXPECT_TRUE(plain.GetToolTipText().IsEmpty());

    // A quick-access copy without a tooltip shows its text.
    TestElement qat(ID_RT_SAVE, L"Save &All");
    // The text stands in for the missing tooltip with its mnemonic mark removed: "Save &All"
    // becomes "Save All".
    qat.m_bQuickAccessMode = TRUE;
    EXPECT_EQ(CString(L"Save All"), qat.GetToolTipText());
}

// ---- key tips

TEST(RibbonElementKeyTip, MnemonicStandsInForAShortKeyOnlyInAPopup)
{
    // An empty pszKey means that the element has no key of its own; bOnMenuBar puts it into a
    // popup before the key is asked for.
    struct Case {
        const wchar_t* pszText;
        const wchar_t* pszKey;
        bool bOnMenuBar;
        const wchar_t* pszExpected;
    };
    // In a popup the mnemonic wins while the key has fewer than two characters: "Pa&ste" with "V"
    // gives "s", but with "PS" it stays "PS". A doubled ampersand is a literal one and a trailing
    // one has no letter after it, so neither yields a key.
    const Case cases[] = {
        {L"&Paste", L"", true, L"P"},
        {L"Pa&ste", L"V", true, L"s"},     // a one-letter key gives way to the mnemonic
        {L"Pa&ste", L"PS", true, L"PS"},   // two characters are never replaced
        {L"Fish && Chips", L"", true, L""},
        {L"End&", L"", true, L""},
        {L"&Paste", L"", false, L""},      // on the ribbon the text gives no key
        {L"&Paste", L"X", false, L"X"},
    };
    // The menu bar is declared outside the loop because the elements keep a link to it and must go
    // first.
    CZaraRibbonPanelMenuBar menuBar;
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.pszText));
        TestElement e(ID_RT_SAVE, c.pszText);
        e.SetKeys(c.pszKey);
        if (c.bOnMenuBar)
            e.SetParentMenu(&menuBar);
        EXPECT_EQ(CString(c.pszExpected), e.GetKeyTipKeys());
    }
    // The first case gave "P" for this text in a popup; the quick-access flag alone takes the key
    // away.
    TestElement copy(ID_RT_SAVE, L"&Paste");
    copy.SetParentMenu(&menuBar);
    copy.m_bQuickAccessMode = TRUE;
    EXPECT_TRUE(copy.GetKeyTipKeys().IsEmpty());
}

TEST(RibbonElementKeyTip, SizeIsTheWiderOfKeyAndOPlusTenAndTwo)
{
    DibCanvas canvas(50, 50);
    CDC& dc = canvas.DC();
    TestElement e(ID_RT_SAVE, L"Save");
    // Without keys the size is zero in both directions, not the bare padding of 10 by 2.
    EXPECT_EQ(CSize(0, 0), e.GetKeyTipSize(&dc));

    // The expected extents are measured on the same device context, so the test holds for whatever
    // font it has selected.
    SIZE sizeO = {}, sizeI = {}, sizeWide = {};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), L"O", 1, &sizeO);
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), L"i", 1, &sizeI);
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), L"WWM", 3, &sizeWide);
    // If "i" were as wide as "O", the next check could not tell the minimum width from the key's
    // own width.
    ASSERT_LT(sizeI.cx, sizeO.cx);
    e.SetKeys(L"i");
    // The narrow key is widened to the "O": if that were 9 by 13 pixels, the result would be 19 by
    // 15.
    EXPECT_EQ(CSize(sizeO.cx + 10, sizeO.cy + 2), e.GetKeyTipSize(&dc));
    e.SetKeys(L"WWM");
    // "WWM" is wider than "O", so its own width counts now, with the same padding.
    EXPECT_EQ(CSize(sizeWide.cx + 10, std::max(sizeO.cy, sizeWide.cy) + 2), e.GetKeyTipSize(&dc));
}

// ---- accessibility

TEST(RibbonElementAccessibility, RecordNamesRoleStatesShortcutAndScreenLocation)
{
    RibbonHostFrame frame;
    // The ampersand and the trailing space must both be gone from the accessible name.
    TestElement e(ID_RT_SAVE, L"&Save ");
    e.SetKeys(L"S");
    e.SetDescription(L"Saves the file");
    e.SetParentRibbonBar(&frame.m_wndBar);
    // The rectangle is in the bar's client coordinates, while the record has to hold screen
    // coordinates; the same conversion is done by hand below for comparison.
    e.SetRect(CRect(10, 20, 40, 50));
    // The check shows up as STATE_SYSTEM_CHECKED and the highlight as STATE_SYSTEM_FOCUSED.
    e.m_nCheck = 1;
    e.m_bIsHighlighted = TRUE;
    CZaraAccessibilityData data;
    ASSERT_TRUE(e.FillAccessibleData(&frame.m_wndBar, data));
    EXPECT_EQ(CString(L"Save"), data.m_strName);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, data.m_nRole);
    EXPECT_EQ(CString(L"Press"), data.m_strDefaultAction);
    EXPECT_EQ(CString(L"Saves the file"), data.m_strDescription);
    EXPECT_EQ(CString(L"Alt, S"), data.m_strKeyboardShortcut);
    EXPECT_EQ((DWORD)(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSED), data.m_dwState);
    CRect rectScreen(10, 20, 40, 50);
    frame.m_wndBar.ClientToScreen(&rectScreen);
    EXPECT_EQ(rectScreen, CRect(data.m_rectLocation));

    // The same record is filled again, so the checked and focused bits of the first call must be
    // cleared and not merely added to.
    e.m_bIsDisabled = TRUE;
    e.m_bIsHighlighted = FALSE;
    e.m_nCheck = 0;
    e.FillAccessibleData(&frame.m_wndBar, data);
    EXPECT_EQ((DWORD)(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE), data.m_dwState);

    // Through IAccessible: the name and location of the element itself.
    VARIANT self;
    // With VT_I4 and CHILDID_SELF the calls ask about the element itself and not about a child of
    // it.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstrName = nullptr;
    // The returned string belongs to the caller, who has to free it.
    ASSERT_EQ(S_OK, e.get_accName(self, &bstrName));
    EXPECT_STREQ(L"Save", bstrName);
    ::SysFreeString(bstrName);
    long x = 0, y = 0, cx = 0, cy = 0;
    ASSERT_EQ(S_OK, e.accLocation(&x, &y, &cx, &cy, self));
    // accLocation returns a width and a height, not a right and bottom edge, so the rectangle is
    // put together from the corner.
    EXPECT_EQ(rectScreen, CRect(x, y, x + cx, y + cy));
    EXPECT_EQ(E_INVALIDARG, e.accLocation(nullptr, &y, &cx, &cy, self));
    VARIANT end;
    // An element has no next neighbour to offer: S_FALSE comes with an emptied result, so a caller
    // can read the variant after the call.
    EXPECT_EQ(S_FALSE, e.accNavigate(NAVDIR_NEXT, self, &end));
    EXPECT_EQ(VT_EMPTY, end.vt);
    IDispatch* pParent = nullptr;
    EXPECT_EQ(S_FALSE, e.get_accParent(&pParent));  // not a bar-level element
    EXPECT_EQ(E_INVALIDARG, e.get_accParent(nullptr));
}

TEST(RibbonElementAccessibility, MenuItemsAndSeparators)
{
    CZaraRibbonPanelMenuBar menuBar;
    // The menu layout of the panel turns the role from push button into menu item and the action
    // from "Press" into "Execute".
    menuBar.GetPanel()->m_bMenuLayout = TRUE;
    TestElement item(ID_RT_SAVE, L"Save &As");
    item.SetParentMenu(&menuBar);
    CZaraAccessibilityData data;
    item.FillAccessibleData(nullptr, data);
    EXPECT_EQ(ROLE_SYSTEM_MENUITEM, data.m_nRole);
    EXPECT_EQ(CString(L"Execute"), data.m_strDefaultAction);
    // No keys were set; the "A" is the mnemonic of "Save &As", which counts because the element
    // stands in a popup.
    EXPECT_EQ(CString(L"Alt, A"), data.m_strKeyboardShortcut);

    // The record still holds the menu item's values, so the empty action and the zero state show
    // that they are overwritten. The highlight is set to prove that a separator does not report
    // focus.
    TestElement separator;
    separator.m_bSeparator = TRUE;
    separator.m_bIsHighlighted = TRUE;
    separator.FillAccessibleData(nullptr, data);
    EXPECT_EQ(CString(L"Separator"), data.m_strName);
    EXPECT_EQ(ROLE_SYSTEM_SEPARATOR, data.m_nRole);
    EXPECT_EQ(0u, data.m_dwState);
    EXPECT_TRUE(data.m_strDefaultAction.IsEmpty());

    // Without text the tooltip names the element.
    TestElement iconOnly(ID_RT_SAVE);
    // The tooltip is trimmed like a text: " Bold " gives "Bold".
    iconOnly.SetToolTipText(L" Bold ");
    iconOnly.FillAccessibleData(nullptr, data);
    EXPECT_EQ(CString(L"Bold"), data.m_strName);
}

TEST(RibbonElementAccessibility, SeparatorIsNamedAfterItsTextNeverItsTooltip)
{
    // The "tooltip only" row decides the rule: an ordinary element would take its name from the
    // tooltip, a separator falls back to "Separator".
    struct Case {
        const char* name;
        const wchar_t* text;
        const wchar_t* tooltip;
        const wchar_t* expected;
    } cases[] = {
        {"text", L"Recent", L"", L"Recent"},
        {"text and tooltip", L"Recent", L"Recent files", L"Recent"},
        {"tooltip only", L"", L"Recent files", L"Separator"},
        {"neither", L"", L"", L"Separator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestElement separator;
        separator.m_bSeparator = TRUE;
        separator.SetText(c.text);
        separator.SetToolTipText(c.tooltip);
        CZaraAccessibilityData data;
        separator.FillAccessibleData(nullptr, data);
        EXPECT_STREQ(c.expected, data.m_strName);
    }
}

// ---- searches

TEST(RibbonElementSearch, KeywordsMatchWordBeginningsOneOrAll)
{
    // The ampersand sits right before "Document", so "doc" matches only if the mark is removed
    // before words are compared.
    TestElement e(ID_RT_SAVE, L"Save &Document As");
    e.SetToolTipText(L"Store a copy");
    e.SetDescription(L"Writes the file elsewhere");
    // bDescription adds the description to the searched texts, and bAll asks for every word to
    // match instead of one.
    struct Case {
        std::vector<const wchar_t*> words;
        BOOL bDescription, bAll;
        bool bFound;
    };
    // "else" begins a word of the description alone, so it is found once bDescription is set.
    // "save" with "xyz" passes when one match is enough and fails when all are needed.
    const Case cases[] = {
        {{L"doc"}, FALSE, FALSE, true},
        {{L"ument"}, FALSE, FALSE, false},  // only word beginnings count
        {{L"cop"}, FALSE, FALSE, true},     // the tooltip is searched too
        {{L"save", L"xyz"}, FALSE, FALSE, true},
        {{L"save", L"xyz"}, FALSE, TRUE, false},
        {{L"save", L"as"}, FALSE, TRUE, true},
        {{L"else"}, FALSE, FALSE, false},
        {{L"else"}, TRUE, FALSE, true},
    };
    for (const Case& c : cases) {
        CStringArray words;
        for (const wchar_t* w : c.words)
            words.Add(w);
        // QueryElements appends to the array, so each case starts with an empty one.
        CZaraRibbonElementArray results;
        e.QueryElements(words, results, 10, c.bDescription, c.bAll);
        EXPECT_EQ(c.bFound ? 1 : 0, results.GetSize()) << CStringA(c.words[0]) << " all " << c.bAll;
    }

    // The result says when the caller has enough.
    CStringArray words;
    words.Add(L"save");
    CZaraRibbonElementArray results;
    // The limit is one and one element was found, so the call returns TRUE.
    EXPECT_TRUE(e.QueryElements(words, results, 1, FALSE, FALSE));
    // A description search does not list an element twice.
    words[0] = L"writes";
    // The array was not emptied and still holds the element from the "save" search. The count
    // therefore stays at one, and with a limit of ten the call returns FALSE.
    EXPECT_FALSE(e.QueryElements(words, results, 10, TRUE, FALSE));
    EXPECT_EQ(1, results.GetSize());
}

TEST(RibbonElementSearch, DisabledElementsAreSkippedWhenTheBarSaysSoAndNamesCompareUpperCased)
{
    // The bar needs no window here; it just carries the search setting that the element reads.
    CZaraRibbonBar bar;
    TestElement e(ID_RT_SAVE, L"Save");
    e.SetParentRibbonBar(&bar);
    e.m_bIsDisabled = TRUE;
    CStringArray words;
    words.Add(L"save");
    CZaraRibbonElementArray results;
    e.QueryElements(words, results, 10, FALSE, FALSE);
    EXPECT_EQ(1, results.GetSize());
    // The first query, made before this switch, found the disabled element, so the setting alone
    // causes the empty result.
    bar.SetSearchExcludingDisabled(TRUE);
    results.RemoveAll();
    e.QueryElements(words, results, 10, FALSE, FALSE);
    EXPECT_EQ(0, results.GetSize());

    // A search by name matches inside a word and ignores case: "aV" is found in "Save". The
    // element is still disabled and the bar still excludes such elements, but that setting does
    // not touch this search.
    e.GetElementsByName(L"aV", results);
    EXPECT_EQ(1, results.GetSize());
    TestElement noCommand(0, L"Save");
    // The array keeps the one entry from before; an element with command 0 adds nothing, though
    // its text matches.
    noCommand.GetElementsByName(L"save", results);
    EXPECT_EQ(1, results.GetSize());
}

// ---- customisation lists

class RibbonElementLists : public ::testing::Test {
protected:
    // The list box has no sorting style, so the positions the tests check are those chosen by the
    // element.
    void SetUp() override
    {
        m_frame.reset(new RibbonHostFrame);
        m_list.Create(WS_CHILD | LBS_NOTIFY, CRect(0, 0, 200, 200), m_frame.get(), 100);
    }
    // Members are destroyed in reverse order, so the list box goes before the frame that is its
    // parent window.
    std::unique_ptr<RibbonHostFrame> m_frame;
    CListBox m_list;
};

TEST_F(RibbonElementLists, ListBoxRefusesRecentFilesAndDuplicatesAndInsertsAfterTheSelection)
{
    ASSERT_NE(nullptr, m_list.GetSafeHwnd());
    // A refusal returns -1 and adds nothing: the first accepted element below still lands at index
    // 0.
    TestElement recent(0xE111, L"1 file.txt");
    EXPECT_EQ(-1, recent.AddToListBox(&m_list, FALSE));
    TestElement none(0, L"Nothing");
    EXPECT_EQ(-1, none.AddToListBox(&m_list, FALSE));

    TestElement first(ID_RT_SAVE, L"&Save");
    TestElement second(IDS_RT_OPEN, L"Open");
    TestElement third(ID_RT_PLAIN, L"Plain");
    // While nothing is selected, elements are appended in the order of the calls.
    EXPECT_EQ(0, first.AddToListBox(&m_list, FALSE));
    EXPECT_EQ(1, second.AddToListBox(&m_list, FALSE));
    EXPECT_EQ(-1, first.AddToListBox(&m_list, FALSE));
    m_list.SetCurSel(0);
    // With row 0 selected the new row goes in at 1 and pushes "Open File" from 1 to 2.
    EXPECT_EQ(1, third.AddToListBox(&m_list, FALSE));

    CString str;
    m_list.GetText(0, str);
    EXPECT_EQ(CString(L"Save"), str);
    m_list.GetText(1, str);
    EXPECT_EQ(CString(L"Plain"), str);
    m_list.GetText(2, str);
    EXPECT_EQ(CString(L"Open File"), str);  // the tooltip from the resource
    // The row's data is the element's address, so the element must outlive any use of the row.
    EXPECT_EQ(&second, m_list.GetItemDataPtr(2));
}

TEST_F(RibbonElementLists, GridRowsCarryTheElementOnceUnderTheirParent)
{
    CZaraGridCtrl grid;
    grid.InsertColumn(0, L"Command", 100);
    TestElement save(ID_RT_SAVE, L"&Save");
    // It shares the command ID with the first element but not the text, which shows that
    // duplicates are told by their command.
    TestElement again(ID_RT_SAVE, L"Save too");
    TestElement separator(ID_RT_PLAIN);
    separator.m_bSeparator = TRUE;

    CZaraGridRow* pRow = save.AddToGrid(&grid, nullptr);
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ((DWORD_PTR)&save, pRow->GetData());
    // The cell shows the text without its mnemonic mark.
    EXPECT_EQ(CString(L"Save"), CString(pRow->GetItem(0)->GetValue().bstrVal));
    EXPECT_EQ(nullptr, again.AddToGrid(&grid, nullptr));
    EXPECT_EQ(nullptr, separator.AddToGrid(&grid, nullptr));
    EXPECT_EQ(1, grid.GetRowCount());

    // Duplicates are looked for under one parent. The group accepts the command although a
    // top-level row has it, and then refuses the other element with the same ID.
    CZaraGridRow* pGroup = grid.CreateRow(1);
    pGroup->AllowSubItems();
    grid.AddRow(pGroup, FALSE);
    EXPECT_NE(nullptr, again.AddToGrid(&grid, pGroup));
    EXPECT_EQ(nullptr, save.AddToGrid(&grid, pGroup));
    EXPECT_EQ(1, pGroup->GetSubItemsCount());
}

// ---- drawing

TEST(RibbonElementDrawing, ListTextStartsAfterTheOffsetAndMarginAndTheElementDrawsEnabled)
{
    DibCanvas canvas(200, 30);
    CDC& dc = canvas.DC();
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    TestElement e(ID_RT_SAVE, L"Save");
    // Without the glyph the text is the one thing that leaves ink, so the leftmost changed pixel
    // belongs to it.
    e.SetGlyphWhenListed(FALSE);
    e.m_bIsDisabled = TRUE;
    e.OnDrawOnList(&dc, L"WWWW", 40, CRect(0, 0, 200, 30), FALSE, FALSE);
    // The element is drawn as if enabled, and its disabled flag must be back afterwards.
    EXPECT_TRUE(e.IsDisabled());

    // The scan goes column by column from the left and stops at the first pixel that is not white.
    int nLeftmostInk = -1;
    for (int x = 0; x < 200 && nLeftmostInk < 0; ++x) {
        for (int y = 0; y < 30; ++y) {
            if (canvas.Pixel(x, y) != RGB(255, 255, 255)) {
                nLeftmostInk = x;
                break;
            }
        }
    }
    ASSERT_GE(nLeftmostInk, 0) << "the text was drawn";
    // The text starts at 43, the offset of 40 plus a margin of 3; the pixels up to 46 leave room
    // for the blank edge of the first letter.
    EXPECT_GE(nLeftmostInk, 43);
    EXPECT_LE(nLeftmostInk, 46);

    // The colour given is used for this text only.
    canvas.Fill(RGB(255, 255, 255));
    const int nHeight = e.DoDrawText(&dc, L"WW", CRect(0, 0, 100, 30), DT_SINGLELINE, RGB(255, 0, 0));
    EXPECT_GT(nHeight, 0);
    // The context was set to black above, so DoDrawText must have put the old colour back after
    // drawing in red.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetTextColor());
    bool bRed = false;
    // One pixel of full red is enough, as the edges of the letters may be blended with the
    // background.
    for (int x = 0; x < 100 && !bRed; ++x)
        for (int y = 0; y < 30 && !bRed; ++y)
            bRed = canvas.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(bRed);
}

}  // namespace
