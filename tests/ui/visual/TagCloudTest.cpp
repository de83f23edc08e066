// Tag cloud: font steps and font indexes by weight, sorting by label and
// value, rows that wrap and hide what falls below, keyboard focus, clicks
// posted to the owner's owner, the popup-menu guard, accessibility, and
// the drawing checked in a DIB section.

#include <gtest/gtest.h>

#include <cfloat>

#include <vector>

#include "CZaraGlobalUtils.h"
#include "CZaraTagCloud.h"
#include "GaugeTestSupport.h"
#include "MessageRecorderWnd.h"
#include "VisualTestCanvas.h"

namespace {

// A test sets this to pretend that a menu is open; NULL means none.
HWND g_hwndFakeMenu = NULL;
HWND FakeActiveMenu() { return g_hwndFakeMenu; }

// Selection is an edit-mode state; the test sets it directly.
class CTestCloud : public CZaraTagCloud {
public:
    void ForceSelected() { m_bIsSelected = TRUE; }
};

// Accessibility calls number the words from 1 in display order; 0 is the cloud itself.
VARIANT Child(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

class TagCloudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base size 20 and the 200 x 100 rectangle underlie the numbers in the tests below.
        m_cloud.SetTextFormat(CZaraTextFormat(L"Arial", 20.0f));
        m_cloud.SetRect(CZaraRect(0, 0, 200, 100));
    }
    CZaraTagCloudElement* Add(LPCTSTR lpszLabel, double v)
    {
        CZaraTagCloudElement* p = new CZaraTagCloudElement(lpszLabel, v);
        // The element is handed to the cloud and no test deletes it. The returned pointer serves
        // only for checks while the element is in the cloud.
        m_cloud.Add(p);
        return p;
    }
    // 3 asks for both passes at once. Drawing also brings order, font indexes and word rectangles
    // up to date, so the tests draw before they read them.
    void Draw() { m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_cloud.OnDraw(pGM, m_cloud.GetRect(), 3); }); }
    std::vector<CString> Order() const
    {
        std::vector<CString> v;
        // Positions run from 1 to the count, so the loop includes its upper bound.
        for (int i = 1; i <= m_cloud.GetCount(); ++i)
            v.push_back(m_cloud.GetElementByPosition(i)->GetLabel());
        return v;
    }
    CZaraSize Measure(const CZaraTagCloudElement* p)
    {
        // Uses the font the word was given, so the result matches the layout only after a drawing
        // has set the font index.
        return m_canvas.GM()->GetTextSize(p->GetLabel(), *m_cloud.GetFont(p->GetFontIndex()), 0.0);
    }

    CCanvas m_canvas{220, 120};
    CTestCloud m_cloud;
};

TEST_F(TagCloudTest, FontStepsSpreadAroundTheBaseSize)
{
    ASSERT_EQ(5, m_cloud.GetFontCount());
    // Index 2 is the base size, and each index away from it adds or takes 4.
    const float expected[] = {12.0f, 16.0f, 20.0f, 24.0f, 28.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(expected[i], m_cloud.GetFont(i)->GetFontSize()) << i;
        EXPECT_EQ(L"Arial", m_cloud.GetFont(i)->GetFontFamily());
    }
    // A set step on a negative (LOGFONT-style) base size grows the magnitude.
    m_cloud.SetTextFormat(CZaraTextFormat(L"Arial", -20.0f));
    m_cloud.SetFontSizeStep(2.0);
    // The sign is kept and the magnitude changes: two steps of 2 turn 20 into 16 at index 0 and
    // into 24 at index 4.
    EXPECT_FLOAT_EQ(-16.0f, m_cloud.GetFont(0)->GetFontSize());
    EXPECT_FLOAT_EQ(-24.0f, m_cloud.GetFont(4)->GetFontSize());
    // Fewer than one step is one step.
    m_cloud.SetMaxWeight(0);
    EXPECT_EQ(1, m_cloud.GetMaxWeight());
    EXPECT_EQ(1, m_cloud.GetFontCount());
    // An index past the last font gives NULL, so callers must stay below GetFontCount.
    EXPECT_EQ(NULL, m_cloud.GetFont(1));
    // Each step is a font: a weight past the limit makes no more fonts than it.
    m_cloud.SetMaxWeight(100000000);
    EXPECT_EQ(CZaraTagCloud::MaxWeightLimit, m_cloud.GetMaxWeight());
    EXPECT_EQ(CZaraTagCloud::MaxWeightLimit, m_cloud.GetFontCount());
}

TEST_F(TagCloudTest, FontIndexesFollowTheWeightsAndEqualWeightsTakeIndexOne)
{
    CZaraTagCloudElement* p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = Add(L"w", i + 1.0);
    // Five weights from 1 to 5 meet five fonts, so each weight gets the index one below it.
    Draw();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(i, p[i]->GetFontIndex()) << "weight " << i + 1;

    m_cloud.RemoveAll();
    // Equal weights leave a range of zero, which cannot be divided by, so a fixed index is used.
    CZaraTagCloudElement* a = Add(L"a", 7.0);
    CZaraTagCloudElement* b = Add(L"b", 7.0);
    Draw();
    EXPECT_EQ(1, a->GetFontIndex());
    EXPECT_EQ(1, b->GetFontIndex());

    // Negative weights only: the range is found from the words themselves.
    m_cloud.RemoveAll();
    // A maximum that started from 0 would put -5 halfway between -10 and 0, at index 2 instead of
    // 4.
    CZaraTagCloudElement* n1 = Add(L"n1", -10.0);
    CZaraTagCloudElement* n2 = Add(L"n2", -5.0);
    Draw();
    EXPECT_EQ(0, n1->GetFontIndex());
    EXPECT_EQ(4, n2->GetFontIndex());

    // Weights spanning more than the largest double still step evenly.
    m_cloud.RemoveAll();
    // The difference between both ends overflows a double to infinity, so it cannot be computed
    // directly. In shares of the range, 0 lies at a half and gets index 2 of 4, and half of
    // DBL_MAX lies at three quarters and gets 3.
    const struct {
        double dblWeight;
        int nIndex;
    } wide[] = {{-DBL_MAX, 0}, {0.0, 2}, {DBL_MAX / 2.0, 3}, {DBL_MAX, 4}};
    CZaraTagCloudElement* pWide[4];
    for (int i = 0; i < 4; ++i)
        pWide[i] = Add(L"wide", wide[i].dblWeight);
    Draw();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wide[i].nIndex, pWide[i]->GetFontIndex()) << "weight " << wide[i].dblWeight;

    // With a single step equal weights take the only font.
    m_cloud.RemoveAll();
    m_cloud.SetMaxWeight(1);
    CZaraTagCloudElement* only = Add(L"only", 3.0);
    Draw();
    // Index 1, used for equal weights above, does not exist with one font, so the index has to be
    // limited.
    EXPECT_EQ(0, only->GetFontIndex());
}

TEST_F(TagCloudTest, SortingByLabelIgnoresCaseAndByValueKeepsEqualsInOrder)
{
    Add(L"beta", 1.0);
    Add(L"Alpha", 2.0);
    Add(L"gamma", 3.0);
    EXPECT_EQ((std::vector<CString>{L"beta", L"Alpha", L"gamma"}), Order()) << "insertion order";
    m_cloud.SetSortOrder(CZaraTagCloud::SORT_BY_LABEL);
    EXPECT_TRUE(m_cloud.IsDirty());
    Draw();
    EXPECT_EQ((std::vector<CString>{L"Alpha", L"beta", L"gamma"}), Order());
    m_cloud.SetSortDescending(TRUE);
    Draw();
    EXPECT_EQ((std::vector<CString>{L"gamma", L"beta", L"Alpha"}), Order());

    m_cloud.RemoveAll();
    // The descending flag is still set from the labels above, so the largest value is expected
    // first.
    m_cloud.SetSortOrder(CZaraTagCloud::SORT_BY_VALUE);
    Add(L"first3", 3.0);
    Add(L"five", 5.0);
    Add(L"second3", 3.0);
    // Read without a drawing in between: words added under a sort order take their place at once.
    // Among equals the descending order is the exact reverse of the ascending one, so second3
    // precedes first3.
    EXPECT_EQ((std::vector<CString>{L"five", L"second3", L"first3"}), Order());
    m_cloud.SetSortDescending(FALSE);
    Draw();
    EXPECT_EQ((std::vector<CString>{L"first3", L"second3", L"five"}), Order());
    EXPECT_EQ(3, m_cloud.GetPosition(m_cloud.GetElementByPosition(3)));
    // 0 means no position, which is why GetElementByPosition(0) also gives NULL.
    EXPECT_EQ(0, m_cloud.GetPosition(NULL));
    EXPECT_EQ(NULL, m_cloud.GetElementByPosition(0));
    EXPECT_EQ(NULL, m_cloud.GetElementByPosition(4));
}

TEST_F(TagCloudTest, RowsWrapShareTheirHeightAndHideWhatFallsBelow)
{
    // One font for all words makes every row equally high, so the expected edges are simple sums.
    m_cloud.SetMaxWeight(1);
    CZaraTagCloudElement* a = Add(L"one", 1.0);
    CZaraTagCloudElement* b = Add(L"two", 1.0);
    CZaraTagCloudElement* c = Add(L"a very long word indeed, longer than all", 1.0);
    CZaraTagCloudElement* d = Add(L"four", 1.0);
    Draw();
    const CZaraSize sa = Measure(a), sb = Measure(b), sd = Measure(d);
    ASSERT_GT(sa.cx, 0.0);
    EXPECT_DOUBLE_EQ(sa.cy, a->GetTextHeight());
    // Area: the rectangle less the margins of 5.
    EXPECT_DOUBLE_EQ(5.0, a->GetRect().left);
    EXPECT_DOUBLE_EQ(5.0, a->GetRect().top);
    // A word's rectangle is its text plus 10 in each direction, and neighbours touch. A text 30
    // wide would reach from 5 to 45, where the next word begins.
    EXPECT_DOUBLE_EQ(5.0 + sa.cx + 10.0, a->GetRect().right);
    EXPECT_DOUBLE_EQ(a->GetRect().right, b->GetRect().left);
    EXPECT_DOUBLE_EQ(a->GetRect().top, b->GetRect().top);
    EXPECT_DOUBLE_EQ(5.0 + sa.cy + 10.0, a->GetRect().bottom);
    // The long word starts a row of its own and overflows to the right.
    EXPECT_DOUBLE_EQ(5.0, c->GetRect().left);
    EXPECT_DOUBLE_EQ(a->GetRect().bottom, c->GetRect().top);
    // 195 is the right edge of the area, 200 less the margin. A word too wide for any row is
    // placed all the same.
    EXPECT_GT(c->GetRect().right, 195.0);
    // The next row would end below the object: hidden.
    EXPECT_TRUE(d->GetRect().IsRectEmpty()) << d->GetRect().top;
    // Confirms the reason for hiding: with its text height and 10 more, the row of d would pass
    // the bottom at 100.
    EXPECT_GT(c->GetRect().bottom + sd.cy + 10.0, 100.0);
    // A hidden word has an empty rectangle, and the origin is the point where such a rectangle
    // might be hit by mistake.
    EXPECT_EQ(NULL, m_cloud.HitTest(CZaraPoint(0, 0))) << "a hidden word is not hit";
    EXPECT_EQ(b, m_cloud.HitTest(CZaraPoint(b->GetRect().left + 1, b->GetRect().top + 1)));
    (void)sb;

    // Words of unequal heights share the row's height.
    m_cloud.RemoveAll();
    m_cloud.SetMaxWeight(5);
    // Weights 1 and 5 take the first and the last font, which makes the text heights differ.
    CZaraTagCloudElement* small = Add(L"s", 1.0);
    CZaraTagCloudElement* big = Add(L"B", 5.0);
    Draw();
    EXPECT_LT(Measure(small).cy, Measure(big).cy);
    EXPECT_DOUBLE_EQ(big->GetRect().bottom, small->GetRect().bottom);
}

TEST_F(TagCloudTest, KeyboardMovesTheFocusAroundAndReturnClicksIt)
{
    EXPECT_FALSE(m_cloud.OnKeyboardDown(VK_RIGHT, 1, 0)) << "no words";
    CMessageRecorderWnd owner, host;
    // Both windows listen for the same message, so the test can tell that it goes to the parent
    // and not to the window that hosts the cloud.
    owner.m_listen = host.m_listen = {ZARA_ON_CLICK_TAG_CLOUD};
    ASSERT_TRUE(owner.CreatePopup(L"owner", CRect(0, 0, 300, 200)));
    ASSERT_TRUE(host.CreateChild(L"host", CRect(0, 0, 200, 100), &owner));
    m_cloud.SetOwner(&host);
    m_cloud.SetID(7);
    CZaraTagCloudElement* a = Add(L"a", 1.0);
    Add(L"b", 2.0);
    CZaraTagCloudElement* c = Add(L"c", 3.0);

    EXPECT_FALSE(m_cloud.OnKeyboardDown(VK_RETURN, 1, 0)) << "nothing focused";
    // Each step starts from the focus the one before left. With no focus, left goes to the last
    // word; from there right wraps to the first. Home on the first word moves nothing and so
    // returns FALSE, as does a key the cloud does not use.
    struct Step {
        UINT nKey;
        BOOL bResult;
        int nFocused;
    } steps[] = {
        {VK_LEFT, TRUE, 3}, {VK_RIGHT, TRUE, 1}, {VK_UP, TRUE, 3}, {VK_DOWN, TRUE, 1}, {VK_DOWN, TRUE, 2},
        {VK_HOME, TRUE, 1}, {VK_HOME, FALSE, 1}, {VK_END, TRUE, 3}, {'X', FALSE, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.bResult, m_cloud.OnKeyboardDown(s.nKey, 1, 0)) << s.nKey;
        EXPECT_EQ(s.nFocused, m_cloud.GetPosition(m_cloud.GetFocused())) << s.nKey;
    }
    EXPECT_TRUE(c->IsFocused());
    EXPECT_FALSE(a->IsFocused());
    EXPECT_TRUE(m_cloud.OnKeyboardDown(VK_SPACE, 1, 0));
    const std::vector<RecordedMessage> clicks = owner.Take();
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ(7u, clicks[0].wParam);
    // The message carries the cloud's ID in wParam and the element's address in lParam, here the
    // word that End had focused.
    EXPECT_EQ(reinterpret_cast<LPARAM>(c), clicks[0].lParam);
    EXPECT_TRUE(host.Take().empty());

    m_cloud.RemoveAll();
    // The focus must be dropped with the words, or it would point to a removed element.
    EXPECT_EQ(NULL, m_cloud.GetFocused());
    owner.DestroyWindow();
}

TEST_F(TagCloudTest, ClicksNeedPressAndReleaseOnOneWordAndNoOpenPopupMenu)
{
    CMessageRecorderWnd owner, host;
    owner.m_listen = host.m_listen = {ZARA_ON_CLICK_TAG_CLOUD};
    ASSERT_TRUE(owner.CreatePopup(L"owner", CRect(0, 0, 300, 200)));
    ASSERT_TRUE(host.CreateChild(L"host", CRect(0, 0, 200, 100), &owner));
    m_cloud.SetOwner(&host);
    CZaraTagCloudElement* a = Add(L"alpha", 1.0);
    CZaraTagCloudElement* b = Add(L"beta", 2.0);
    // The words have no rectangles to click on until a drawing has laid them out.
    Draw();
    const CZaraPoint ptA = a->GetRect().CenterPoint();
    const CZaraPoint ptB = b->GetRect().CenterPoint();

    // Plays the order in which mouse events arrive, a move before each button event, and returns
    // what the owner received. Take also empties the recorder, so one click's messages do not show
    // up in the next result.
    auto click = [&](const CZaraPoint& ptDown, const CZaraPoint& ptUp) {
        m_cloud.OnMouseMove(ptDown);
        m_cloud.OnMouseDown(0, ptDown);
        m_cloud.OnMouseMove(ptUp);
        m_cloud.OnMouseUp(0, ptUp);
        return owner.Take();
    };
    auto clicks = click(ptA, ptA);
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ(reinterpret_cast<LPARAM>(a), clicks[0].lParam);
    // A completed click clears both the hovered and the pressed word.
    EXPECT_EQ(NULL, m_cloud.GetHovered());
    EXPECT_EQ(NULL, m_cloud.GetPressed());
    EXPECT_TRUE(click(ptA, ptB).empty());

    CString strTip, strDescr;
    ASSERT_TRUE(m_cloud.OnGetToolTip(ptB, strTip, strDescr));
    // The tip is the label and the value with six decimals, so 2.0 appears as 2.000000.
    EXPECT_EQ(L"beta: 2.000000", strTip);
    EXPECT_FALSE(m_cloud.OnGetToolTip(CZaraPoint(199, 99), strTip, strDescr));

    // While a library popup menu is open presses, moves and tips are ignored.
    const zara::GlobalUtilsServices saved = zara::GetGlobalUtilsServices();
    // Starts from a copy of the current services, so only the menu query is replaced. The checks
    // up to the restore are non-fatal on purpose of reaching it: an ASSERT that failed here would
    // leave the replacement in place for later tests.
    zara::GlobalUtilsServices services = saved;
    services.pfnActivePopupMenuWnd = &FakeActiveMenu;
    zara::SetGlobalUtilsServices(services);
    // Any window handle other than NULL counts as an open menu.
    g_hwndFakeMenu = owner.GetSafeHwnd();
    EXPECT_TRUE(click(ptA, ptA).empty());
    EXPECT_FALSE(m_cloud.OnGetToolTip(ptB, strTip, strDescr));
    EXPECT_FALSE(m_cloud.OnSetMouseCursor(ptB));
    zara::SetGlobalUtilsServices(saved);
    g_hwndFakeMenu = NULL;
    EXPECT_TRUE(m_cloud.OnSetMouseCursor(ptB));
    owner.DestroyWindow();
}

TEST_F(TagCloudTest, AccessibilityListsTheWordsInDisplayOrder)
{
    Add(L"zeta", 1.5);
    Add(L"eta", 2.0);
    // Sorting puts eta before zeta, so child 1 is the word that was added second.
    m_cloud.SetSortOrder(CZaraTagCloud::SORT_BY_LABEL);
    Draw();
    long n = 0;
    ASSERT_EQ(S_OK, m_cloud.get_accChildCount(&n));
    EXPECT_EQ(2, n);
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, m_cloud.get_accName(Child(0), &bstr));
    EXPECT_STREQ(L"Tag Cloud", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_cloud.get_accName(Child(1), &bstr));
    EXPECT_STREQ(L"eta", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, m_cloud.get_accValue(Child(2), &bstr));
    EXPECT_STREQ(L"1.500000", bstr);
    ::SysFreeString(bstr);
    // Child 3 lies past the last word; the cloud itself, child 0, has a name but no value.
    EXPECT_EQ(S_FALSE, m_cloud.get_accName(Child(3), &bstr));
    EXPECT_EQ(S_FALSE, m_cloud.get_accValue(Child(0), &bstr));
    ASSERT_EQ(S_OK, m_cloud.get_accDefaultAction(Child(1), &bstr));
    EXPECT_STREQ(L"Open", bstr);
    ::SysFreeString(bstr);

    VARIANT v;
    ASSERT_EQ(S_OK, m_cloud.get_accRole(Child(0), &v));
    EXPECT_EQ(ROLE_SYSTEM_LIST, v.lVal);
    ASSERT_EQ(S_OK, m_cloud.get_accRole(Child(2), &v));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, v.lVal);
    EXPECT_EQ(S_FALSE, m_cloud.get_accRole(Child(3), &v));
    ASSERT_EQ(S_OK, m_cloud.get_accState(Child(0), &v));
    EXPECT_EQ(0, v.lVal);
    ASSERT_EQ(S_OK, m_cloud.get_accState(Child(1), &v));
    EXPECT_EQ(0x300000, v.lVal);
    m_cloud.ForceSelected();
    ASSERT_EQ(S_OK, m_cloud.get_accState(Child(1), &v));
    // The selected state adds the bits 0x6 to a word's state, although the flag is set on the
    // cloud.
    EXPECT_EQ(0x300006, v.lVal);

    VARIANT vBad;
    vBad.vt = VT_BSTR;
    vBad.bstrVal = NULL;
    // A variant of the wrong type is an argument error, while a well-formed number without a word
    // gives S_FALSE.
    EXPECT_EQ(E_INVALIDARG, m_cloud.accDoDefaultAction(vBad));
    EXPECT_EQ(S_FALSE, m_cloud.accDoDefaultAction(Child(5)));
    long x, y, cx, cy;
    EXPECT_EQ(S_FALSE, m_cloud.accLocation(&x, &y, &cx, &cy, Child(1))) << "no owner window";
    EXPECT_EQ(S_FALSE, m_cloud.accHitTest(0, 0, &v));
    // The output is set to empty even when nothing can be hit, so a caller does not read an old
    // value.
    EXPECT_EQ(VT_EMPTY, v.vt);

    CWnd host;
    // A popup without a border has its client origin at its window origin, so screen coordinates
    // are the cloud's own plus 40 and 30.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Words", WS_POPUP, CRect(40, 30, 240, 130), NULL, 0));
    m_cloud.SetOwner(&host);
    ASSERT_EQ(S_OK, m_cloud.get_accName(Child(0), &bstr));
    EXPECT_STREQ(L"Words", bstr) << "the owner window's text without a name";
    ::SysFreeString(bstr);
    const CZaraRect& rc = m_cloud.GetElementByPosition(2)->GetRect();
    ASSERT_EQ(S_OK, m_cloud.accLocation(&x, &y, &cx, &cy, Child(2)));
    EXPECT_EQ(40 + static_cast<long>(rc.left), x);
    EXPECT_EQ(30 + static_cast<long>(rc.top), y);
    ASSERT_EQ(S_OK, m_cloud.accHitTest(40 + static_cast<long>(rc.left) + 2, 30 + static_cast<long>(rc.top) + 2, &v));
    EXPECT_EQ(2, v.lVal);
    // The point is inside the cloud but on no word, so the answer is the cloud itself, 0.
    ASSERT_EQ(S_OK, m_cloud.accHitTest(40 + 199, 30 + 99, &v));
    EXPECT_EQ(0, v.lVal);
    host.DestroyWindow();
}

TEST_F(TagCloudTest, DrawsTheBackgroundWordBoxesAndHighlightedText)
{
    m_cloud.SetFillBrush(SolidBrush(0x00FF00));
    m_cloud.SetMaxWeight(1);
    // The text colour is left unset, so the cloud's own applies; fill and border are given, so the
    // box can be told from the background.
    CZaraTagCloudElement* p = new CZaraTagCloudElement(L"WWWW", 1.0, CZaraColor(), SolidBrush(0x0000FF),
                                                       CZaraColor(static_cast<UINT>(0xFF0000), 1.0));
    m_cloud.Add(p);
    m_cloud.SetTextColor(CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0));
    m_cloud.SetHighlightedTextColor(CZaraColor(static_cast<UINT>(0xFFFF00), 1.0));
    m_canvas.Clear();
    Draw();
    const CZaraRect& rc = p->GetRect();
    EXPECT_EQ(0x00FF00u, m_canvas.At(150, 90)) << "the object's fill";
    // The box: half a margin in from the sides, text height + margin high about the centre.
    const int yMid = static_cast<int>(rc.CenterPoint().y);
    // The word starts at 5 and its box 2.5 further in, at 7.5. So x = 9 is inside the box, 6
    // outside and 7 on the border.
    EXPECT_EQ(0x0000FFu, m_canvas.At(static_cast<int>(rc.left) + 4, yMid));
    EXPECT_EQ(0x00FF00u, m_canvas.At(static_cast<int>(rc.left) + 1, yMid)) << "outside the box";
    EXPECT_EQ(0xFF0000u, m_canvas.At(static_cast<int>(rc.left + 2.5), yMid)) << "the border";

    // Counts only exact matches within the word's rectangle, so blended pixels at the edges of the
    // letters are left out.
    auto count = [&](DWORD rgb) {
        int n = 0;
        for (int y = static_cast<int>(rc.top); y < static_cast<int>(rc.bottom); ++y)
            for (int x = static_cast<int>(rc.left); x < static_cast<int>(rc.right); ++x)
                n += m_canvas.At(x, y) == rgb ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(0xFFFFFF), 0) << "the cloud's text colour";
    EXPECT_EQ(0, count(0xFFFF00));
    m_cloud.OnMouseMove(rc.CenterPoint());
    ASSERT_EQ(p, m_cloud.GetHovered());
    // Drawn over the earlier picture without clearing; the white count of 0 below shows that the
    // fill and the box cover the old text.
    Draw();
    EXPECT_GT(count(0xFFFF00), 0) << "hovered: the highlighted colour";
    EXPECT_EQ(0, count(0xFFFFFF));

    // The first pass alone draws nothing.
    m_canvas.Clear();
    m_canvas.Paint([&](CZaraGraphicsManager* pGM) { m_cloud.OnDraw(pGM, m_cloud.GetRect(), 1); });
    EXPECT_EQ(0x000000u, m_canvas.At(150, 90));
}

}  // namespace
