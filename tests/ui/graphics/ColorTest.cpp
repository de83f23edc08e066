/*
 * Pins down how CZaraColor converts, names, compares and alters colours, with expected values at
 * the points where rounding, truncation or clamping decides. The named-colour tables are shared by
 * the whole process, so order matters: a global environment records three text forms before the
 * first test runs, and the tests that need names request the list themselves first. The sink test
 * swaps in a fresh set of tables and a sink of its own, then registers their return. The remaining
 * tests work on local colours and share no state.
 */
#include <gtest/gtest.h>

#include "CZaraColor.h"
#include "CZaraDrawManager.h"
#include "ScopedRestore.h"

#include <limits>
#include <set>
#include <vector>

namespace {

// The named-colour tables are process-wide and built on their first
// request; what a colour shows before that is recorded here, before any
// test runs.
struct BeforeTablesRecord {
    // Read with the rounded value 128 this colour has a name, so a hex form here proves that no
    // table existed yet.
    CString strGray;
    CString strRed;
    CString strMagenta;
};
BeforeTablesRecord g_before;

// SetUp runs before the first test whatever the test order or filter, which a recording made
// inside a test could not promise. It must not request the colour list, or the record would hold
// names. GoogleTest takes ownership of the registered object and deletes it.
class NamedColorEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_before.strGray = CZaraColor(0.5, 0.5, 0.5, 1.0).ToString();
        g_before.strRed = CZaraColor(1.0, 0.0, 0.0, 1.0).ToString();
        g_before.strMagenta = CZaraColor(1.0, 0.0, 1.0, 1.0).ToString();
    }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new NamedColorEnvironment);

// Gives EXPECT_EQ a type that compares by content and prints on failure. It relies on a Unicode
// build, where GetString returns wide characters.
std::wstring Str(const CString& s) { return std::wstring(s.GetString()); }

TEST(ZaraColor, ConstructionAndEightBitConversion)
{
    const CZaraColor empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(CZaraColor(0.0, 0.0, 0.0, 1.0).IsEmpty());  // opaque black
    // A zero alpha alone does not make a colour empty; the red channel still counts.
    EXPECT_FALSE(CZaraColor(0.2, 0.0, 0.0, 0.0).IsEmpty());

    const CZaraColor fromRef(RGB(255, 128, 0), 0.5);  // red is the low byte
    EXPECT_DOUBLE_EQ(1.0, fromRef.r);
    EXPECT_DOUBLE_EQ(128.0 / 255.0, fromRef.g);
    EXPECT_DOUBLE_EQ(0.0, fromRef.b);
    EXPECT_DOUBLE_EQ(0.5, fromRef.a);
    // The cast picks the overload: COLORREF is an unsigned long and UINT an unsigned int, so the
    // two byte orders are told apart by type alone.
    const CZaraColor fromRgb((UINT)0xFF8000, 1.0);  // 0xRRGGBB: red in the high byte
    EXPECT_EQ(RGB(255, 128, 0), (COLORREF)fromRgb);

    // Channels are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 gives 128, 0.999 * 255 =
    // 254.7 gives 255, and 1.3 gives 255. The last two rows check that a byte divided by 255 comes
    // back unchanged, which truncation could miss by one.
    struct Case {
        CZaraColor clr;
        COLORREF expected;
    } const cases[] = {
        {CZaraColor(0.5, 0.2, 1.3, 1.0), RGB(128, 51, 255)},
        {CZaraColor(-0.1, 0.0, 0.0, 1.0), RGB(0, 0, 0)},
        {CZaraColor(1.2, 0.0, 0.0, 1.0), RGB(255, 0, 0)},
        {CZaraColor(0.999, 0.001, 0.0, 0.0), RGB(255, 0, 0)},  // alpha dropped
        {CZaraColor(RGB(25, 150, 27), 1.0), RGB(25, 150, 27)},
        {CZaraColor(RGB(37, 113, 235), 1.0), RGB(37, 113, 235)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, (COLORREF)c.clr) << c.clr.r << " " << c.clr.g << " " << c.clr.b;

    EXPECT_TRUE(CZaraColor(0.1, 0.2, 0.3, 1.0) == CZaraColor(0.1, 0.2, 0.3, 1.0));
    EXPECT_TRUE(CZaraColor(0.1, 0.2, 0.3, 1.0) != CZaraColor(0.1, 0.2, 0.3, 0.9));
}

TEST(ZaraColor, NamedColorListOrderAndUniqueness)
{
    const CArray<COLORREF, COLORREF>& list = CZaraColor::GetNamedColorList();
    // An ASSERT, because the fixed indexes below reach up to 139.
    ASSERT_EQ(140, list.GetSize());
    EXPECT_EQ(&list, &CZaraColor::GetNamedColorList());  // built once
    // Equal values would collapse in the set. Fuchsia and Aqua sit one step off Magenta and Cyan
    // for this reason: with the same values only 138 would remain, and a lookup by value could not
    // tell the names apart.
    std::set<COLORREF> distinct;
    for (INT_PTR i = 0; i < list.GetSize(); i++)
        distinct.insert(list[i]);
    EXPECT_EQ(140u, distinct.size());
    EXPECT_EQ(RGB(0, 0, 0), list[0]);                   // Black
    EXPECT_EQ(RGB(0x19, 0x19, 0x70), list[1]);          // MidnightBlue
    EXPECT_EQ(RGB(0xFE, 0x00, 0xFE), list[40]);         // Fuchsia, one step off magenta
    EXPECT_EQ(RGB(0xFF, 0x00, 0x00), list[61]);         // Red
    EXPECT_EQ(RGB(0x00, 0xFE, 0xFE), list[123]);        // Aqua
    EXPECT_EQ(RGB(0x00, 0xFF, 0xFF), list[137]);        // Cyan
    EXPECT_EQ(RGB(0xFF, 0xF5, 0xEE), list[139]);        // SeaShell
}

TEST(ZaraColor, TextFormBeforeAndAfterTheTablesAreBuilt)
{
    EXPECT_EQ(L"r:7f, g:7f, b:7f", Str(g_before.strGray));  // truncated, not rounded
    EXPECT_EQ(L"r:ff, g:00, b:00", Str(g_before.strRed));
    EXPECT_EQ(L"r:ff, g:00, b:ff", Str(g_before.strMagenta));

    // Requested here so that the names below do not depend on another test having built the
    // tables.
    CZaraColor::GetNamedColorList();
    EXPECT_EQ(L"Gray", Str(CZaraColor(0.5, 0.5, 0.5, 1.0).ToString()));  // found by the rounded value
    EXPECT_EQ(L"Red", Str(CZaraColor(1.0, 0.0, 0.0, 1.0).ToString()));
    EXPECT_EQ(L"Magenta", Str(CZaraColor(1.0, 0.0, 1.0, 1.0).ToString()));
    EXPECT_EQ(L"Fuchsia", Str(CZaraColor((UINT)0xFE00FE, 1.0).ToString()));
    EXPECT_EQ(L"Midnight Blue", Str(CZaraColor((UINT)0x191970, 1.0).ToString()));
    EXPECT_EQ(L"Light Goldenrod Yellow", Str(CZaraColor((UINT)0xFAFAD2, 1.0).ToString()));
    EXPECT_EQ(L"Medium Spring Green", Str(CZaraColor((UINT)0x00FA9A, 1.0).ToString()));
    // The alpha suffix appears when alpha differs from 1, after a name as well as after hex
    // channels.
    EXPECT_EQ(L"Red ,a: 50%", Str(CZaraColor(1.0, 0.0, 0.0, 0.5).ToString()));
    // Hex digits come from truncation: 0.1 * 255 = 25.5 gives 25, which is 19 in hex, and 0.3 *
    // 255 = 76.5 gives 76, which is 4c.
    EXPECT_EQ(L"r:19, g:33, b:4c", Str(CZaraColor(0.1, 0.2, 0.3, 1.0).ToString()));
    EXPECT_EQ(L"r:19, g:33, b:4c ,a: 33%", Str(CZaraColor(0.1, 0.2, 0.3, 0.333).ToString()));
    EXPECT_EQ(L"", Str(CZaraColor().ToString()));
    // The word stands for zero alpha here, although IsEmpty is false for this same colour; the
    // colour that is truly empty yields no text.
    EXPECT_EQ(L"Empty", Str(CZaraColor(0.2, 0.0, 0.0, 0.0).ToString()));
}

// What a named-colour sink saw of the tables while it was told a colour.
struct SinkCall {
    CString strName;
    INT_PTR nListSize;
    CString strText;  // the colour's text form, read from the name map
};
// The sink is a plain function that receives just a colour and a name, so what it sees has to be
// kept in globals.
std::vector<SinkCall> g_sinkCalls;
int g_nSinkDepth = 0;
bool g_bSinkReentered = false;

// A sink that asks for the list and a colour's name, as a picker filling
// its cells may: it must be told only once the tables are whole.
void AskingSink(COLORREF clr, const CString& strName)
{
    // Returning before asking again also keeps a re-entering build from recursing without end.
    if (g_nSinkDepth > 0) {  // told again from inside its own call: the build re-entered
        g_bSinkReentered = true;
        return;
    }
    // Raised before the list is requested, since that request is what could start another build
    // and call the sink again.
    g_nSinkDepth++;
    const INT_PTR nSize = CZaraColor::GetNamedColorList().GetSize();
    // Alpha 1 keeps the suffix away, so the text can be compared with the bare name.
    g_sinkCalls.push_back({strName, nSize, CZaraColor(clr, 1.0).ToString()});
    g_nSinkDepth--;
}

TEST(ZaraColor, SinkToldOnlyOnceTheTablesAreWhole)
{
    CZaraColor::GetNamedColorList();  // the process's own build, put back below
    const CZaraColor::PFNNAMEDCOLORSINK pfnOld = CZaraColor::GetNamedColorSink();
    // Registered before anything is changed, because a failing ASSERT returns from the test early.
    // The old sink is captured by value and goes back before the old tables do.
    ScopedRestore restore([pfnOld] {
        CZaraColor::SetNamedColorSink(pfnOld);
        CZaraColor::RestoreNamedColorTables();
        g_sinkCalls.clear();
    });
    CZaraColor::BuildNamedColorTablesAfresh();
    CZaraColor::SetNamedColorSink(AskingSink);
    EXPECT_TRUE(g_sinkCalls.empty());  // nothing built yet, nothing told

    // This request starts the build, and the sink calls happen inside it.
    const CArray<COLORREF, COLORREF>& list = CZaraColor::GetNamedColorList();
    EXPECT_FALSE(g_bSinkReentered);
    ASSERT_EQ(140u, g_sinkCalls.size());
    ASSERT_EQ(140, list.GetSize());
    // A sink told during filling would see sizes growing from call to call; 140 in each record
    // shows the list was complete at the first call. The matching text shows the same for the name
    // map.
    for (const SinkCall& call : g_sinkCalls) {
        EXPECT_EQ(140, call.nListSize) << Str(call.strName);
        EXPECT_EQ(Str(call.strName), Str(call.strText));
    }
    EXPECT_EQ(L"Black", Str(g_sinkCalls.front().strName));
    EXPECT_EQ(L"Sea Shell", Str(g_sinkCalls.back().strName));
}

// Converting a double outside the int range, or a NaN, to int is undefined in C++, so the text
// form must bound it first. Too large gives 7fffffff, too small gives 80000000 and NaN gives 0.
// Alpha is bounded as a percentage, and values within range are not clamped: -0.5 shows as -50%.
TEST(ZaraColor, TextFormOfChannelsBeyondTheIntRange)
{
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    struct Case {
        CZaraColor clr;
        const wchar_t* expected;
    } const cases[] = {
        {CZaraColor(1.0e10, 0.1, 0.3, 1.0), L"r:7fffffff, g:19, b:4c"},
        {CZaraColor(0.1, dInf, 0.3, 1.0), L"r:19, g:7fffffff, b:4c"},
        {CZaraColor(0.1, 0.2, -1.0e10, 1.0), L"r:19, g:33, b:80000000"},
        {CZaraColor(dNaN, 0.1, 0.3, 1.0), L"r:00, g:19, b:4c"},
        {CZaraColor(0.1, 0.2, 0.3, 1.0e10), L"r:19, g:33, b:4c ,a: 2147483647%"},
        {CZaraColor(0.1, 0.2, 0.3, -dInf), L"r:19, g:33, b:4c ,a: -2147483648%"},
        {CZaraColor(0.1, 0.2, 0.3, dNaN), L"r:19, g:33, b:4c ,a: 0%"},
        {CZaraColor(0.1, 0.2, 0.3, -0.5), L"r:19, g:33, b:4c ,a: -50%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Str(c.clr.ToString()));
}

// Each pair of greys brackets a limit: dark ends between 142/255 = 0.557 and 143/255 = 0.561,
// light starts between 0.698 and 0.702, pale between 0.898 and 0.902. Greys from 143 to 178 are
// neither dark nor light. An empty colour is none of these, though its channels equal those of
// black.
TEST(ZaraColor, BrightnessTests)
{
    EXPECT_TRUE(CZaraColor(0.0, 0.0, 0.0, 1.0).IsDark());
    EXPECT_FALSE(CZaraColor().IsDark());
    EXPECT_FALSE(CZaraColor().IsLight());
    EXPECT_FALSE(CZaraColor().IsPale());
    EXPECT_TRUE(CZaraColor(RGB(142, 142, 142), 1.0).IsDark());
    EXPECT_FALSE(CZaraColor(RGB(143, 143, 143), 1.0).IsDark());
    EXPECT_FALSE(CZaraColor(RGB(178, 178, 178), 1.0).IsLight());
    EXPECT_TRUE(CZaraColor(RGB(179, 179, 179), 1.0).IsLight());
    EXPECT_FALSE(CZaraColor(RGB(229, 229, 229), 1.0).IsPale());
    EXPECT_TRUE(CZaraColor(RGB(230, 230, 230), 1.0).IsPale());
}

TEST(ZaraColor, LighterDarkerPaleKeepAlpha)
{
    CZaraColor a(RGB(37, 113, 235), 0.6), b(RGB(37, 113, 235), 0.6);
    a.MakeLighter(-0.2);
    b.MakeDarker(0.2);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(CZaraDrawManager::DarkenColor(RGB(37, 113, 235), 0.2, FALSE), (COLORREF)b);
    EXPECT_DOUBLE_EQ(0.6, b.a);

    CZaraColor c(RGB(200, 100, 50), 0.7);
    // An amount above 1 ends at black instead of going negative.
    c.MakeDarker(1.5);
    EXPECT_EQ(RGB(0, 0, 0), (COLORREF)c);
    EXPECT_DOUBLE_EQ(0.7, c.a);

    CZaraColor black(0.0, 0.0, 0.0, 1.0);
    // A tenth of the range would be 25.5, yet 50 is expected, so a small step from black is lifted
    // to a minimum; 0.2 * 255 = 51 already lies above it.
    black.MakeLighter(0.1);
    EXPECT_EQ(RGB(50, 50, 50), (COLORREF)black);
    CZaraColor black2(0.0, 0.0, 0.0, 1.0);
    black2.MakeLighter(0.2);
    EXPECT_EQ(RGB(51, 51, 51), (COLORREF)black2);

    CZaraColor empty;
    empty.MakeLighter(0.5);
    empty.MakeDarker(0.5);
    empty.MakePale(0.9);
    empty.MakeGray();
    // Inverting zero channels would yield white, so the empty state has to be tested before the
    // arithmetic.
    empty.MakeInverted();
    EXPECT_TRUE(empty.IsEmpty());

    CZaraColor pale(1.0, 0.0, 0.0, 0.25);
    // Red at lightness 0.75 is (1, 0.5, 0.5), and 127.5 ends up as 127 here.
    pale.MakePale(0.75);
    EXPECT_EQ(RGB(255, 127, 127), (COLORREF)pale);
    EXPECT_DOUBLE_EQ(0.25, pale.a);
}

TEST(ZaraColor, AdjustHueMovesOnlyColoursNearTheReference)
{
    // A reference hue 0.25 away from the colour's hue: refused.
    CZaraColor distant(RGB(255, 0, 0), 1.0);
    const CZaraColor before = distant;
    // 90 degrees is a hue of 0.25 and red has hue 0. A refusal must leave the colour exactly as it
    // was.
    EXPECT_FALSE(distant.AdjustHue(CZaraDrawManager::HsvToColor(90.0, 1.0, 1.0), RGB(0, 0, 255)));
    EXPECT_TRUE(distant == before);

    // Red to green moves a red colour to green.
    CZaraColor red(RGB(255, 0, 0), 0.4);
    EXPECT_TRUE(red.AdjustHue(RGB(255, 0, 0), RGB(0, 255, 0)));
    EXPECT_EQ(RGB(0, 255, 0), (COLORREF)red);
    EXPECT_DOUBLE_EQ(0.4, red.a);

    // Lightness follows the references' change (red L 0.5 to navy L 0.25)
    // unless asked to stay, which holds only for a target hue above 0.5.
    CZaraColor kept(RGB(255, 0, 0), 1.0), moved(RGB(255, 0, 0), 1.0);
    // Keeping lightness at 0.5 while the hue moves to 2/3 gives full blue; letting it follow gives
    // navy.
    EXPECT_TRUE(kept.AdjustHue(RGB(255, 0, 0), RGB(0, 0, 128), TRUE));
    EXPECT_TRUE(moved.AdjustHue(RGB(255, 0, 0), RGB(0, 0, 128), FALSE));
    EXPECT_EQ(RGB(0, 0, 255), (COLORREF)kept);
    EXPECT_EQ(RGB(0, 0, 128), (COLORREF)moved);
    CZaraColor greenTarget(RGB(255, 0, 0), 1.0);  // hue 1/3: not above 0.5, so not kept
    EXPECT_TRUE(greenTarget.AdjustHue(RGB(255, 0, 0), RGB(0, 128, 0), TRUE));
    EXPECT_EQ(RGB(0, 128, 0), (COLORREF)greenTarget);

    CZaraColor empty;
    EXPECT_FALSE(empty.AdjustHue(RGB(0, 0, 0), RGB(255, 0, 0)));
}

TEST(ZaraColor, GrayInvertedBlackOrWhiteMixAndCompare)
{
    CZaraColor g1(RGB(100, 150, 200), 0.5), g2(RGB(100, 150, 200), 0.5), g3(RGB(100, 150, 200), 0.5);
    // The weighted sum is 0.299 * 100 + 0.587 * 150 + 0.114 * 200 = 140.75, then multiplied by the
    // argument.
    g1.MakeGray(1.0);
    EXPECT_EQ(RGB(140, 140, 140), (COLORREF)g1);  // 140.75 truncated
    EXPECT_DOUBLE_EQ(0.5, g1.a);
    g2.MakeGray(3.0);
    g3.MakeGray(2.0);
    EXPECT_TRUE(g2 == g3);
    EXPECT_EQ(RGB(255, 255, 255), (COLORREF)g3);  // 281.5 clamped
    CZaraColor g4(RGB(100, 150, 200), 1.0);
    g4.MakeGray(-1.0);
    EXPECT_EQ(RGB(0, 0, 0), (COLORREF)g4);

    CZaraColor inv(RGB(0, 128, 255), 0.3);
    inv.MakeInverted();
    EXPECT_EQ(RGB(255, 127, 0), (COLORREF)inv);
    EXPECT_DOUBLE_EQ(0.3, inv.a);

    CZaraColor white(1.0, 1.0, 1.0, 1.0), navy(RGB(0, 0, 128), 0.5), halfWhite(1.0, 1.0, 1.0, 0.5);
    white.MakeBlackOrWhite();
    EXPECT_TRUE(white == CZaraColor(0.0, 0.0, 0.0, 1.0));
    // The result is the contrasting choice and is fully opaque, so navy's alpha of 0.5 becomes 1.
    navy.MakeBlackOrWhite();
    EXPECT_TRUE(navy == CZaraColor(1.0, 1.0, 1.0, 1.0));
    halfWhite.MakeBlackOrWhite();  // premultiplied, it is mid grey: white text
    EXPECT_TRUE(halfWhite == CZaraColor(1.0, 1.0, 1.0, 1.0));
    CZaraColor transparent(0.5, 0.5, 0.5, 0.0);
    transparent.MakeBlackOrWhite();
    EXPECT_DOUBLE_EQ(0.0, transparent.a);

    const CZaraColor a(1.0, 0.0, 0.0, 1.0), b(0.0, 0.0, 1.0, 0.0);
    CZaraColor m1 = a, m2 = a, m3 = a, m4 = a;
    m1.MixWith(b, 2.0);
    m2.MixWith(b, 1.0);
    EXPECT_TRUE(m1 == m2);
    EXPECT_TRUE(m1 == a);
    m3.MixWith(b, -1.0);
    EXPECT_TRUE(m3 == b);
    // The weight is the share of the colour itself, limited to 0..1, and alpha is mixed like the
    // channels: 0.25 * 1 + 0.75 * 0 = 0.25.
    m4.MixWith(b, 0.25);
    EXPECT_TRUE(m4 == CZaraColor(0.25, 0.0, 0.75, 0.25));

    const CZaraColor darkC(RGB(40, 40, 40), 1.0), lightC(RGB(200, 200, 200), 1.0);
    EXPECT_EQ(0, darkC.CompareByLightness(darkC));
    EXPECT_EQ(-1, darkC.CompareByLightness(lightC));
    EXPECT_EQ(1, lightC.CompareByLightness(darkC));
    // Both have an HSL lightness of 0.5, so a tie there could not give 1; red ranks higher, as it
    // does in the weighted grey sum.
    EXPECT_EQ(1, CZaraColor(RGB(255, 0, 0), 1.0).CompareByLightness(CZaraColor(RGB(0, 0, 255), 1.0)));
}

}  // namespace
