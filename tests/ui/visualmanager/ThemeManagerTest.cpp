/*
 * Checks CZaraWinXPThemeManager mostly by drawing a control twice, once through the manager and
 * once straight through UxTheme, on two canvases prefilled with the same sentinel colour, and
 * counting the pixels that differ. Tests that need a real theme class skip themselves when its
 * handle is missing. What the manager asks of buttons, bars and frames goes through query tables,
 * registered by scope guards, whose functions cast plain test structs back from opaque pointers.
 * Theme names, accent colours and the window strip come from fake entry points, which share
 * file-level scenario objects with the tests, so a scenario must be set before the call it should
 * influence.
 */
#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraWinXPThemeManager.h"
#include "DibCanvas.h"
#include "StripTestSupport.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"

#include <CFrameWnd.h>
#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace theme_manager_test_unit {

namespace {

// Sets a value for the life of a scope.
template <typename T>
class ScopedValue {
public:
    // The initialiser list saves the old value before the body overwrites it. The guard keeps a
    // reference, so the variable must outlive it, and nested guards on one variable unwind
    // correctly because scopes end in reverse order.
    ScopedValue(T& value, T newValue) : m_value(value), m_saved(value) { m_value = newValue; }
    ~ScopedValue() { m_value = m_saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_value;
    T m_saved;
};

// Registers a neighbour table for one test and puts the previous one back.
template <typename Table, void (*Set)(const Table*), const Table& (*Get)()>
class ScopedTable {
public:
    // The table is copied into the guard first, so a temporary can be passed in and still be
    // registered by address. The previous table is remembered as a pointer, so it must outlive
    // this guard, as an outer guard's copy does when two are nested.
    explicit ScopedTable(const Table& table) : m_table(table), m_pSaved(&Get()) { Set(&m_table); }
    // Puts back the table that was current when the guard was made, so guards of one table type
    // have to end in the reverse order of their creation.
    ~ScopedTable() { Set(m_pSaved); }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

private:
    const Table m_table;
    const Table* m_pSaved;
};
using ScopedDockingTable = ScopedTable<zara::LookDockingTable, zara::SetLookDockingTable, zara::LookDocking>;
using ScopedFramesTable = ScopedTable<zara::LookFramesTable, zara::SetLookFramesTable, zara::LookFrames>;
using ScopedControlsTable = ScopedTable<zara::LookControlsTable, zara::SetLookControlsTable, zara::LookControls>;

// What the theme base must draw, drawn straight through UxTheme.
void RawDraw(DibCanvas& canvas, LPCWSTR lpszClass, int nPart, int nState, const CRect& rect,
             const CRect* pClip = nullptr)
{
    // ASSERT in a helper leaves only the helper and not the test, which would then compare against
    // a canvas without the expected drawing. Callers therefore check with SKIP_WITHOUT that the
    // class exists before they come here.
    HTHEME hTheme = ::OpenThemeData(nullptr, lpszClass);
    ASSERT_NE(nullptr, hTheme) << "no theme class " << CStringA(lpszClass).GetString();
    ::DrawThemeBackground(hTheme, canvas.DC().GetSafeHdc(), nPart, nState, &rect, pClip);
    ::CloseThemeData(hTheme);
}

// The size is taken from the first canvas, so both must have the same dimensions. A result of 0
// means an exact match, with no tolerance for rounding.
int CountDifferent(const DibCanvas& a, const DibCanvas& b)
{
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Raw(x, y) != b.Raw(x, y))
                ++n;
    return n;
}

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body. The
// name has to be a string literal, because it is joined to the message by the preprocessor.
#define SKIP_WITHOUT(handle, name)                                                                   \
    if ((handle) == nullptr)                                                                         \
    GTEST_SKIP() << "the current theme has no " name " class (visual styles off or not in the theme)"

// The sentinel is copied from the highlight colour when the fixture is built, so canvases keep
// that background even after a test changes the global highlight.
class ThemeManagerTest : public ::testing::Test {
protected:
    DibCanvas* NewCanvas(int cx = 48, int cy = 32)
    {
        // The fixture owns the canvases until the test ends. The vector may move its unique_ptrs
        // as it grows, but the canvases stay where they are, so pointers returned earlier remain
        // valid.
        m_canvases.emplace_back(new DibCanvas(cx, cy, m_clrSentinel));
        return m_canvases.back().get();
    }

    CZaraWinXPThemeManager m_theme;
    const COLORREF m_clrSentinel = g_globalData.m_clrHilite;
    std::vector<std::unique_ptr<DibCanvas>> m_canvases;
};

}  // namespace

// Handles are compared by presence and not by value, because a second OpenThemeData for the same
// class need not return the same handle. A class the theme lacks must give null on both sides.
TEST_F(ThemeManagerTest, OpensOneHandlePerThemeClass)
{
    const struct {
        HTHEME CZaraWinXPThemeManager::*phTheme;
        LPCWSTR lpszClass;
    } classes[] = {
        {&CZaraWinXPThemeManager::m_hThemeWindow, L"WINDOW"},
        {&CZaraWinXPThemeManager::m_hThemeToolBar, L"TOOLBAR"},
        {&CZaraWinXPThemeManager::m_hThemeRebar, L"REBAR"},
        {&CZaraWinXPThemeManager::m_hThemeButton, L"BUTTON"},
        {&CZaraWinXPThemeManager::m_hThemeStatusBar, L"STATUS"},
        {&CZaraWinXPThemeManager::m_hThemeComboBox, L"COMBOBOX"},
        {&CZaraWinXPThemeManager::m_hThemeProgress, L"PROGRESS"},
        {&CZaraWinXPThemeManager::m_hThemeHeader, L"HEADER"},
        {&CZaraWinXPThemeManager::m_hThemeScrollBar, L"SCROLLBAR"},
        {&CZaraWinXPThemeManager::m_hThemeExplorerBar, L"EXPLORERBAR"},
        {&CZaraWinXPThemeManager::m_hThemeTree, L"TREEVIEW"},
        {&CZaraWinXPThemeManager::m_hThemeStartPanel, L"STARTPANEL"},
        {&CZaraWinXPThemeManager::m_hThemeTaskBand, L"TASKBAND"},
        {&CZaraWinXPThemeManager::m_hThemeTaskBar, L"TASKBAR"},
        {&CZaraWinXPThemeManager::m_hThemeTaskDialog, L"TASKDIALOG"},
        {&CZaraWinXPThemeManager::m_hThemeTextStyle, L"TEXTSTYLE"},
        {&CZaraWinXPThemeManager::m_hThemeSpin, L"SPIN"},
        {&CZaraWinXPThemeManager::m_hThemeTab, L"TAB"},
        {&CZaraWinXPThemeManager::m_hThemeToolTip, L"TOOLTIP"},
        {&CZaraWinXPThemeManager::m_hThemeTrack, L"TRACKBAR"},
        {&CZaraWinXPThemeManager::m_hThemeMenu, L"MENU"},
        {&CZaraWinXPThemeManager::m_hThemeNavigation, L"NAVIGATION"},
    };
    if (m_theme.m_pfOpenThemeData == nullptr || !::IsThemeActive())
        GTEST_SKIP() << "visual styles are off";
    for (const auto& entry : classes) {
        HTHEME hRaw = ::OpenThemeData(nullptr, entry.lpszClass);
        EXPECT_EQ(hRaw != nullptr, m_theme.*entry.phTheme != nullptr) << CStringA(entry.lpszClass).GetString();
        if (hRaw)
            ::CloseThemeData(hRaw);
    }

    // Closing must also null the members, since the drawing methods take a null handle as a sign
    // that there is no theme. Reopening then has to bring back the button handle exactly when a
    // theme is active.
    m_theme.CloseThemeHandles();
    for (const auto& entry : classes)
        EXPECT_EQ(nullptr, m_theme.*entry.phTheme) << CStringA(entry.lpszClass).GetString();
    m_theme.OpenThemeHandles();
    EXPECT_EQ(::IsThemeActive() != FALSE, m_theme.m_hThemeButton != nullptr);
}

// Runs every check value against every mode. For example check 5, enabled, pressed and hot is
// clamped to row 2 and takes column 2, so the theme state must be CBS_MIXEDPRESSED.
TEST_F(ThemeManagerTest, CheckBoxStatesMatchTheTheme)
{
    SKIP_WITHOUT(m_theme.m_hThemeButton, "BUTTON");
    // Per check state: normal, hot, pressed, disabled.
    const int kStates[3][4] = {
        {CBS_UNCHECKEDNORMAL, CBS_UNCHECKEDHOT, CBS_UNCHECKEDPRESSED, CBS_UNCHECKEDDISABLED},
        {CBS_CHECKEDNORMAL, CBS_CHECKEDHOT, CBS_CHECKEDPRESSED, CBS_CHECKEDDISABLED},
        {CBS_MIXEDNORMAL, CBS_MIXEDHOT, CBS_MIXEDPRESSED, CBS_MIXEDDISABLED},
    };
    const struct {
        int nCheck;
        int nDrawnAs;  // out-of-range checks are clamped
    } checks[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 2}};
    const struct {
        BOOL bEnabled, bPressed, bHot;
        int nColumn;
    } modes[] = {
        {TRUE, FALSE, FALSE, 0}, {TRUE, FALSE, TRUE, 1}, {TRUE, TRUE, FALSE, 2},
        {TRUE, TRUE, TRUE, 2},   // pressed wins over hot
        {FALSE, TRUE, TRUE, 3},  // disabled wins over both
    };
    const CRect rect(8, 6, 8 + 16, 6 + 16);
    for (const auto& check : checks)
        for (const auto& mode : modes) {
            SCOPED_TRACE(testing::Message() << "check " << check.nCheck << " enabled " << mode.bEnabled
                                            << " pressed " << mode.bPressed << " hot " << mode.bHot);
            DibCanvas* pDrawn = NewCanvas();
            DibCanvas* pExpected = NewCanvas();
            EXPECT_TRUE(m_theme.DrawCheckBox(&pDrawn->DC(), rect, mode.bHot, check.nCheck, mode.bEnabled,
                                             mode.bPressed));
            RawDraw(*pExpected, L"BUTTON", BP_CHECKBOX, kStates[check.nDrawnAs][mode.nColumn], rect);
            // Guards against an empty match: if the theme drew nothing, two untouched canvases
            // would also be equal.
            EXPECT_NE(0, pExpected->CountNot(m_clrSentinel, 0));
            EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
        }
}

// With m_bOwnCheckMark the theme draws only an unchecked box and the manager adds the tick itself.
// The test finds the tick as the pixels that differ from a plain unchecked box.
TEST_F(ThemeManagerTest, OwnCheckMarkOnAnUncheckedBox)
{
    SKIP_WITHOUT(m_theme.m_hThemeButton, "BUTTON");
    m_theme.m_bOwnCheckMark = TRUE;
    const CRect rect(8, 6, 8 + 16, 6 + 16);
    CRect rectMark = rect;
    // For a box of 16 pixels the inset is 16 / 4 + 1 = 5, which turns (8, 6, 24, 22) into (13, 11,
    // 19, 17). The extra pixel added below makes the allowed area (12, 10, 20, 18).
    rectMark.DeflateRect(16 / 4 + 1, 16 / 4 + 1);
    rectMark.InflateRect(1, 1);  // round pen joins reach a pixel out

    // The disabled box changes both parts: the theme state below the tick and the colour of the
    // tick itself.
    const struct {
        BOOL bEnabled;
        int nUnchecked;
        COLORREF clrMark;
    } cases[] = {{TRUE, CBS_UNCHECKEDNORMAL, g_globalData.m_clrBarText},
                 {FALSE, CBS_UNCHECKEDDISABLED, g_globalData.m_clrGrayedText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bEnabled ? "enabled" : "disabled");
        // Counts the tick's pixels for scale 1 and scale 2, so the two runs can be compared after
        // the loop.
        int nMarkPixels[2] = {0, 0};
        for (int nScale = 1; nScale <= 2; ++nScale) {
            m_theme.m_dblCheckMarkScale = nScale;
            DibCanvas* pDrawn = NewCanvas();
            DibCanvas* pBox = NewCanvas();
            EXPECT_TRUE(m_theme.DrawCheckBox(&pDrawn->DC(), rect, FALSE, 1, c.bEnabled, FALSE));
            RawDraw(*pBox, L"BUTTON", BP_CHECKBOX, c.nUnchecked, rect);
            // The box is the unchecked one; the rest is a tick of the mark's
            // colour inside the deflated rectangle.
            for (int y = 0; y < pDrawn->Height(); ++y)
                for (int x = 0; x < pDrawn->Width(); ++x) {
                    if (pDrawn->Raw(x, y) == pBox->Raw(x, y))
                        continue;
                    // A differing pixel has to pass two checks, place and exact colour. An
                    // antialiased tick would fail the second one, as its edges would be blends.
                    EXPECT_TRUE(rectMark.PtInRect(CPoint(x, y))) << x << ", " << y;
                    EXPECT_EQ(c.clrMark, pDrawn->Pixel(x, y)) << x << ", " << y;
                    ++nMarkPixels[nScale - 1];
                }
        }
        EXPECT_GT(nMarkPixels[0], 0);
        EXPECT_GT(nMarkPixels[1], nMarkPixels[0]) << "a pen twice as wide";
    }

    // An indeterminate box is drawn by the theme as usual.
    DibCanvas* pDrawn = NewCanvas();
    // The own tick is still switched on, and at scale 2, so equality here shows that check value 2
    // does not go through the tick code.
    DibCanvas* pExpected = NewCanvas();
    EXPECT_TRUE(m_theme.DrawCheckBox(&pDrawn->DC(), rect, FALSE, 2, TRUE, FALSE));
    RawDraw(*pExpected, L"BUTTON", BP_CHECKBOX, CBS_MIXEDNORMAL, rect);
    EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
}

// The cases give disabled precedence over pressed, and pressed over hot. The table lists checked,
// enabled, pressed, hot, while DrawRadioButton takes hot, checked, enabled, pressed, so the call
// below reorders them.
TEST_F(ThemeManagerTest, RadioButtonStatesMatchTheTheme)
{
    SKIP_WITHOUT(m_theme.m_hThemeButton, "BUTTON");
    const struct {
        BOOL bChecked, bEnabled, bPressed, bHot;
        int nState;
    } cases[] = {
        {FALSE, TRUE, FALSE, FALSE, RBS_UNCHECKEDNORMAL}, {TRUE, TRUE, FALSE, FALSE, RBS_CHECKEDNORMAL},
        {TRUE, TRUE, FALSE, TRUE, RBS_CHECKEDHOT},        {FALSE, TRUE, TRUE, TRUE, RBS_UNCHECKEDPRESSED},
        {TRUE, FALSE, TRUE, TRUE, RBS_CHECKEDDISABLED},   {FALSE, FALSE, FALSE, FALSE, RBS_UNCHECKEDDISABLED},
    };
    const CRect rect(8, 6, 8 + 16, 6 + 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        DibCanvas* pDrawn = NewCanvas();
        DibCanvas* pExpected = NewCanvas();
        EXPECT_TRUE(m_theme.DrawRadioButton(&pDrawn->DC(), rect, c.bHot, c.bChecked, c.bEnabled, c.bPressed));
        RawDraw(*pExpected, L"BUTTON", BP_RADIOBUTTON, c.nState, rect);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    }
}

// For the drop button disabled wins over dropped, and dropped over hot. The border differs: it
// draws nothing at rest and a plain highlight frame when hot or dropped.
TEST_F(ThemeManagerTest, ComboDropButtonAndBorder)
{
    SKIP_WITHOUT(m_theme.m_hThemeComboBox, "COMBOBOX");
    const struct {
        BOOL bDisabled, bDropped, bHot;
        int nState;
    } cases[] = {{FALSE, FALSE, FALSE, CBXS_NORMAL},
                 {FALSE, FALSE, TRUE, CBXS_HOT},
                 {FALSE, TRUE, TRUE, CBXS_PRESSED},
                 {TRUE, TRUE, TRUE, CBXS_DISABLED}};
    const CRect rect(10, 4, 10 + 17, 4 + 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nState);
        DibCanvas* pDrawn = NewCanvas();
        DibCanvas* pExpected = NewCanvas();
        EXPECT_TRUE(m_theme.DrawComboDropButton(&pDrawn->DC(), rect, c.bDisabled, c.bDropped, c.bHot));
        RawDraw(*pExpected, L"COMBOBOX", CP_DROPDOWNBUTTON, c.nState, rect);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    }

    // A skip at this point marks the whole test as skipped, although the drop button checks above
    // have already run.
    SKIP_WITHOUT(m_theme.m_hThemeWindow, "WINDOW");
    // At rest the border is the edit's own: nothing drawn, but handled.
    DibCanvas* pRest = NewCanvas();
    // TRUE means that the request was dealt with, not that something was painted, so the caller
    // can tell this case from a missing theme.
    EXPECT_TRUE(m_theme.DrawComboBorder(&pRest->DC(), rect, FALSE, FALSE, FALSE));
    EXPECT_EQ(0, pRest->CountNot(m_clrSentinel, 0));

    // Hot or dropped: a highlight frame one pixel inside.
    const ScopedValue<COLORREF> sentinel(g_globalData.m_clrHilite, g_globalData.m_clrBarText);
    // Exactly one of dropped and hot is set in each pass. The highlight was replaced just before
    // because the canvases are filled with its old value, on which a frame in that colour could
    // not be seen.
    for (const BOOL bDropped : {FALSE, TRUE}) {
        DibCanvas* pFramed = NewCanvas();
        EXPECT_TRUE(m_theme.DrawComboBorder(&pFramed->DC(), rect, FALSE, bDropped, !bDropped));
        CRect rectFrame = rect;
        rectFrame.DeflateRect(1, 1);
        for (int y = 0; y < pFramed->Height(); ++y)
            for (int x = 0; x < pFramed->Width(); ++x) {
                // The right and bottom of a CRect lie outside it, so for the frame (11, 5, 26, 23)
                // the last column is 25 and the last row 22.
                const bool bOnFrame = rectFrame.PtInRect(CPoint(x, y)) &&
                                      (x == rectFrame.left || x == rectFrame.right - 1 || y == rectFrame.top ||
                                       y == rectFrame.bottom - 1);
                EXPECT_EQ(bOnFrame ? g_globalData.m_clrHilite : m_clrSentinel, pFramed->Pixel(x, y))
                    << x << ", " << y;
            }
    }
}

namespace {

// A push button of the basic controls as the theme base sees it: a real
// window and the flags the button's queries answer.
struct TestButton {
    HWND hwnd = nullptr;
    BOOL bPressed = FALSE, bHot = FALSE, bDefault = FALSE;
    int nParentPaints = 0;
    // Counts queries for the default state made with bCheckFocus off. The test expects none, so
    // the focus must be taken into account whenever the theme asks.
    int nDefaultAskedWithoutFocusCheck = 0;
    CRect rectParentPaint;
};

// The result is an opaque key and not a real button. It works only while TestButtonTable is
// registered, because the table's functions cast it back. Calling a CZaraButton member on it would
// read unrelated memory.
CZaraButton* AsButton(TestButton& button) { return reinterpret_cast<CZaraButton*>(&button); }
TestButton& Of(CZaraButton* pButton) { return *reinterpret_cast<TestButton*>(pButton); }

// The entries are lambdas without captures, which convert to plain function pointers. They reach
// their data through the button pointer alone, so several test buttons could share one table.
zara::LookControlsTable TestButtonTable()
{
    zara::LookControlsTable queries;
    queries.pfnButtonWnd = [](CZaraButton* p) { return CWnd::FromHandle(Of(p).hwnd); };
    queries.pfnIsButtonPressed = [](CZaraButton* p) { return Of(p).bPressed; };
    queries.pfnIsButtonHot = [](CZaraButton* p) { return Of(p).bHot; };
    queries.pfnIsDefaultButton = [](CZaraButton* p, BOOL bCheckFocus) {
        if (!bCheckFocus)
            ++Of(p).nDefaultAskedWithoutFocusCheck;
        return Of(p).bDefault;
    };
    // Notes the call but paints nothing, so the sentinel stays visible around the themed button on
    // both canvases and they can still be compared exactly.
    queries.pfnDrawParentBackground = [](CZaraButton* p, CDC*, const CRect& rect) {
        ++Of(p).nParentPaints;
        Of(p).rectParentPaint = rect;
    };
    return queries;
}

}  // namespace

// Part of the state comes from the real window, enabled and checked, and part from the query
// table, pressed, hot and default. The cases fix the precedence: disabled, then checked or pressed
// under the mouse, then hot, then default.
TEST_F(ThemeManagerTest, PushButtonStateComesFromTheButton)
{
    SKIP_WITHOUT(m_theme.m_hThemeButton, "BUTTON");
    const ScopedControlsTable registered(TestButtonTable());
    const CRect rect(4, 4, 4 + 40, 4 + 22);

    // Pressed counts only together with hot: with the mouse dragged away the button is drawn as
    // normal. A checked button looks pressed without either flag.
    const struct {
        const char* pszName;
        BOOL bEnabled, bChecked, bPressed, bHot, bDefault;
        int nState;
    } cases[] = {
        {"plain", TRUE, FALSE, FALSE, FALSE, FALSE, PBS_NORMAL},
        {"disabled wins", FALSE, TRUE, TRUE, TRUE, TRUE, PBS_DISABLED},
        {"pressed under the mouse", TRUE, FALSE, TRUE, TRUE, TRUE, PBS_PRESSED},
        {"pressed, mouse away", TRUE, FALSE, TRUE, FALSE, FALSE, PBS_NORMAL},
        {"checked", TRUE, TRUE, FALSE, TRUE, TRUE, PBS_PRESSED},
        {"hot", TRUE, FALSE, FALSE, TRUE, TRUE, PBS_HOT},
        {"default", TRUE, FALSE, FALSE, FALSE, TRUE, PBS_DEFAULTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestButton button;
        // A check box style is needed for BM_SETCHECK to have an effect, and BS_PUSHLIKE gives it
        // the shape of a push button. The window stays hidden, as it only has to hold its enabled
        // and checked state.
        button.hwnd = ::CreateWindowExW(0, L"BUTTON", L"OK", WS_POPUP | BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 60,
                                        24, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, button.hwnd);
        ::EnableWindow(button.hwnd, c.bEnabled);
        ::SendMessageW(button.hwnd, BM_SETCHECK, c.bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
        button.bPressed = c.bPressed;
        button.bHot = c.bHot;
        button.bDefault = c.bDefault;

        DibCanvas* pDrawn = NewCanvas(56, 32);
        DibCanvas* pExpected = NewCanvas(56, 32);
        EXPECT_TRUE(m_theme.DrawPushButton(&pDrawn->DC(), rect, AsButton(button), 0));
        RawDraw(*pExpected, L"BUTTON", BP_PUSHBUTTON, c.nState, rect);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
        // The parent's background must be asked for exactly once and for the full rectangle, since
        // a themed button may leave its corners transparent.
        EXPECT_EQ(1, button.nParentPaints);
        EXPECT_EQ(rect, button.rectParentPaint);
        EXPECT_EQ(0, button.nDefaultAskedWithoutFocusCheck);
        ::DestroyWindow(button.hwnd);
    }

    // No button, or no window behind it: a plain button, no parent paint.
    TestButton windowless;
    // The hot flag is a trap: if it were used without a window, PBS_HOT would be drawn instead of
    // the expected PBS_NORMAL.
    windowless.bHot = TRUE;
    for (CZaraButton* pButton : {static_cast<CZaraButton*>(nullptr), AsButton(windowless)}) {
        DibCanvas* pDrawn = NewCanvas(56, 32);
        DibCanvas* pExpected = NewCanvas(56, 32);
        EXPECT_TRUE(m_theme.DrawPushButton(&pDrawn->DC(), rect, pButton, 0));
        RawDraw(*pExpected, L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, rect);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    }
    EXPECT_EQ(0, windowless.nParentPaints);
}

namespace {

// One call of DrawProgressBar with its expected result. rectChunk is what the caller passes, and
// rectChunkDrawn is what must reach the theme once the manager has trimmed it.
struct ProgressCase {
    const char* pszName;
    BOOL bVista, bVertical, bInfinite;
    int nPos, nMin, nMax;
    CRect rectChunk;
    int nChunkPart;  // 0: only the bar is drawn
    CRect rectChunkDrawn;
};

// The two bars are transposed, 60 by 16 pixels and 16 by 60, so the vertical cases mirror the
// horizontal ones.
const CRect kHorzBar(4, 4, 64, 20);
const CRect kVertBar(4, 4, 20, 64);

// The bar of either Windows generation, then the expected chunk.
void DrawExpectedProgress(DibCanvas& canvas, const ProgressCase& c)
{
    const CRect& rectBar = c.bVertical ? kVertBar : kHorzBar;
    // The newer generation uses the transparent bar parts in state 1, the older one PP_BAR in
    // state 0. The older branch uses the same part for both directions, and only its chunk has a
    // vertical variant.
    if (c.bVista)
        RawDraw(canvas, L"PROGRESS", c.bVertical ? PP_TRANSPARENTBARVERT : PP_TRANSPARENTBAR, 1, rectBar);
    else
        RawDraw(canvas, L"PROGRESS", PP_BAR, 0, rectBar);
    // The chunk is clipped to the bar and not shortened, so the theme still lays out its pattern
    // over the full chunk rectangle.
    if (c.nChunkPart != 0)
        RawDraw(canvas, L"PROGRESS", c.nChunkPart, c.bVista ? 1 : 0, c.rectChunkDrawn, &rectBar);
}

}  // namespace

// A normal chunk loses one pixel at the end it grows from, left or bottom. The older generation
// also loses one on each long side, so (4, 4, 34, 20) becomes (5, 5, 34, 19). An infinite chunk is
// not trimmed.
TEST_F(ThemeManagerTest, ProgressBarOfBothWindowsGenerations)
{
    SKIP_WITHOUT(m_theme.m_hThemeProgress, "PROGRESS");
    const ProgressCase cases[] = {
        {"vista", TRUE, FALSE, FALSE, 5, 0, 10, CRect(4, 4, 34, 20), PP_FILL, CRect(5, 4, 34, 20)},
        {"vista vertical", TRUE, TRUE, FALSE, 5, 0, 10, CRect(4, 30, 20, 64), PP_FILLVERT, CRect(4, 30, 20, 63)},
        {"xp", FALSE, FALSE, FALSE, 5, 0, 10, CRect(4, 4, 34, 20), PP_CHUNK, CRect(5, 5, 34, 19)},
        {"xp vertical", FALSE, TRUE, FALSE, 5, 0, 10, CRect(4, 30, 20, 64), PP_CHUNKVERT, CRect(5, 30, 19, 63)},
        {"infinite keeps the whole chunk", TRUE, FALSE, TRUE, 0, 0, 10, CRect(14, 4, 34, 20), PP_FILL,
         CRect(14, 4, 34, 20)},
        {"chunk wider than the bar is clipped", TRUE, FALSE, FALSE, 5, 0, 10, CRect(4, 0, 90, 30), PP_FILL,
         CRect(5, 0, 90, 30)},
        {"at the minimum", TRUE, FALSE, FALSE, 3, 3, 10, CRect(4, 4, 34, 20), 0, CRect()},
        {"xp at the minimum", FALSE, FALSE, FALSE, 0, 0, 10, CRect(4, 4, 34, 20), 0, CRect()},
        {"infinite without a range", TRUE, FALSE, TRUE, 0, 5, 5, CRect(4, 4, 34, 20), 0, CRect()},
        {"empty chunk", TRUE, FALSE, FALSE, 5, 0, 10, CRect(4, 4, 4, 20), 0, CRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The flag is read from global data while drawing, so it is switched for one case and put
        // back at the end of the iteration.
        const ScopedValue<BOOL> version(g_globalData.m_bIsVistaOrLater, c.bVista);
        DibCanvas* pDrawn = NewCanvas(96, 72);
        DibCanvas* pExpected = NewCanvas(96, 72);
        EXPECT_TRUE(m_theme.DrawProgressBar(&pDrawn->DC(), c.bVertical ? kVertBar : kHorzBar, c.rectChunk,
                                            c.bInfinite, c.bVertical, c.nPos, c.nMin, c.nMax));
        DrawExpectedProgress(*pExpected, c);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
        if (c.nChunkPart != 0) {
            // Not a vacuous match: the chunk shows.
            DibCanvas* pBarOnly = NewCanvas(96, 72);
            // The copy with part 0 draws the bar alone. If the chunk left no trace on the expected
            // canvas, the comparison above would say nothing about it.
            ProgressCase barOnly = c;
            barOnly.nChunkPart = 0;
            DrawExpectedProgress(*pBarOnly, barOnly);
            EXPECT_NE(0, CountDifferent(*pBarOnly, *pExpected));
        }
    }
}

// The chunk's right edge is 4 + 100 * current / total, so 1500000000 of 2000000000 gives 79. The
// product 100 * 1500000000 does not fit in 32 bits, so the result depends on wider arithmetic.
TEST_F(ThemeManagerTest, StatusBarProgressGuardsTotalsAndLargeCounts)
{
    SKIP_WITHOUT(m_theme.m_hThemeProgress, "PROGRESS");
    const ScopedValue<BOOL> version(g_globalData.m_bIsVistaOrLater, TRUE);
    const CRect rectPane(4, 4, 104, 24);  // 100 pixels wide
    const struct {
        const char* pszName;
        // A total of zero or below leaves no percentage to work out: the bar is drawn without a
        // chunk, and without text even if text was asked for.
        int nTotal, nCurrent;
        int nChunkRight;  // 0: only the bar
        const wchar_t* pszText;
    } cases[] = {
        {"no total", 0, 5, 0, nullptr},
        {"negative total", -7, 5, 0, nullptr},
        {"half", 100, 50, 54, L"50%"},
        {"negative count", 100, -5, 0, L"-5%"},
        {"count past the total", INT_MAX / 2, INT_MAX, 204, L"200%"},
        {"near the int range", INT_MAX, INT_MAX - 1, 103, L"99%"},
        {"three quarters of two billion", 2000000000, 1500000000, 79, L"75%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (const BOOL bText : {FALSE, TRUE}) {
            DibCanvas* pDrawn = NewCanvas(112, 32);
            DibCanvas* pExpected = NewCanvas(112, 32);
            for (DibCanvas* p : {pDrawn, pExpected}) {
                // Both canvases need the same text setup, because the expected text is drawn by
                // the test itself. The highlight colour also serves as the old colour which must
                // be back after the call.
                p->DC().SetBkMode(TRANSPARENT);
                p->DC().SetTextColor(g_globalData.m_clrHilite);
            }
            EXPECT_TRUE(m_theme.DrawStatusBarProgress(&pDrawn->DC(), nullptr, rectPane, c.nTotal, c.nCurrent,
                                                      g_globalData.m_clrBarFace, g_globalData.m_clrBarFace,
                                                      g_globalData.m_clrBarText, bText));
            EXPECT_EQ(g_globalData.m_clrHilite, pDrawn->DC().GetTextColor()) << "text colour restored";

            RawDraw(*pExpected, L"PROGRESS", PP_TRANSPARENTBAR, 1, rectPane);
            // The chunk starts at 5 and not at 4 because the newer generation drops its first
            // pixel. With a count past the total its right edge is 204, and clipping to the pane
            // cuts it at 104.
            if (c.nChunkRight != 0)
                RawDraw(*pExpected, L"PROGRESS", PP_FILL, 1, CRect(5, 4, c.nChunkRight, 24), &rectPane);
            if (bText && c.pszText != nullptr) {
                // The expected text is in the button text colour and not in the bar text colour
                // handed to the call, so that last argument does not choose the colour on this
                // path.
                pExpected->DC().SetTextColor(g_globalData.m_clrBtnText);
                CRect rectText = rectPane;
                pExpected->DC().DrawText(c.pszText, -1, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
            EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected)) << (bText ? "with text" : "without text");
        }
    }
}

namespace {

// The theme base with a progress bar that only notes what it was given.
class CProgressNotingTheme : public CZaraWinXPThemeManager {
public:
    // Replaces the virtual call that DrawStatusBarProgress makes for its bar. Answering TRUE lets
    // the caller go on to the text, and since nothing is painted here, the canvas ends up with the
    // text alone.
    BOOL DrawProgressBar(CDC*, CRect, CRect rectChunk, BOOL, BOOL, int nPos, int nMin, int nMax) override
    {
        m_rectChunk = rectChunk;
        m_nPos = nPos;
        m_nMin = nMin;
        m_nMax = nMax;
        return TRUE;
    }
    CRect m_rectChunk;
    int m_nPos = 0, m_nMin = 0, m_nMax = 0;
};

struct CountAsGivenCase {
    const char* pszName;
    int nTotal, nCurrent;
    int nChunkRight;  // pane from 4 to 104
    const wchar_t* pszText;
};

}  // namespace

// The count goes on to the bar and into the percentage as given, also
// outside [0, total]; only the chunk is kept within int coordinates.
TEST_F(ThemeManagerTest, StatusBarProgressPassesTheCountOnAsGiven)
{
    const CRect rectPane(4, 4, 104, 24);
    // The results are cut towards zero: INT_MIN of INT_MAX is slightly beyond -100 % and is
    // expected as -100 %, so the edge is 4 - 100 = -96. For INT_MAX of 1 the edge would be
    // 214748364704, which is held at INT_MAX, while the text keeps the full percentage.
    const CountAsGivenCase cases[] = {
        {"half", 100, 50, 54, L"50%"},
        {"negative count", 100, -5, -1, L"-5%"},
        {"past the total", 100, 250, 254, L"250%"},
        {"most negative", INT_MAX, INT_MIN, -96, L"-100%"},
        {"far past a total of 1", 1, INT_MAX, INT_MAX, L"214748364700%"},
    };
    for (const CountAsGivenCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CProgressNotingTheme theme;
        DibCanvas* pDrawn = NewCanvas(112, 32);
        pDrawn->DC().SetBkMode(TRANSPARENT);
        EXPECT_TRUE(theme.DrawStatusBarProgress(&pDrawn->DC(), nullptr, rectPane, c.nTotal, c.nCurrent,
                                                g_globalData.m_clrBarFace, g_globalData.m_clrBarFace,
                                                g_globalData.m_clrBarText, TRUE));
        // Left, top and bottom stay those of the pane. For a negative count the right edge falls
        // left of the left edge, and this reversed rectangle is passed on without being
        // normalised.
        EXPECT_EQ(CRect(4, 4, c.nChunkRight, 24), theme.m_rectChunk);
        EXPECT_EQ(c.nCurrent, theme.m_nPos);
        EXPECT_EQ(0, theme.m_nMin);
        EXPECT_EQ(c.nTotal, theme.m_nMax);

        DibCanvas* pExpected = NewCanvas(112, 32);
        pExpected->DC().SetBkMode(TRANSPARENT);
        pExpected->DC().SetTextColor(g_globalData.m_clrBtnText);
        CRect rectText = rectPane;
        pExpected->DC().DrawText(c.pszText, -1, rectText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    }
}

// A drawing method without its handle must both answer FALSE and leave the canvas untouched. The
// rebar fill is the exception, as it falls back to a solid colour and answers TRUE.
TEST_F(ThemeManagerTest, ClosedHandlesDrawNothingButTheRebarFill)
{
    m_theme.CloseThemeHandles();
    const CRect rect(6, 5, 40, 25);
    // The operations are wrapped in one common signature so the loop can apply the same two checks
    // to them. The index in the trace is the position in this list.
    const std::function<BOOL(CDC*)> operations[] = {
        [&](CDC* p) { return m_theme.DrawThemedRendererImage(p, rect, FALSE, FALSE, TRUE, TRUE); },
        [&](CDC* p) { return m_theme.DrawPushButton(p, rect, nullptr, 0); },
        [&](CDC* p) {
            return m_theme.DrawStatusBarProgress(p, nullptr, rect, 10, 5, 0, 0, 0, TRUE);
        },
        [&](CDC* p) { return m_theme.DrawComboDropButton(p, rect, FALSE, TRUE, TRUE); },
        [&](CDC* p) { return m_theme.DrawComboBorder(p, rect, FALSE, TRUE, TRUE); },
        [&](CDC* p) { return m_theme.DrawCheckBox(p, rect, TRUE, 1, TRUE, FALSE); },
        [&](CDC* p) { return m_theme.DrawRadioButton(p, rect, TRUE, TRUE, TRUE, FALSE); },
        [&](CDC* p) { return m_theme.DrawProgressBar(p, rect, rect, FALSE, FALSE, 5, 0, 10); },
    };
    int nIndex = 0;
    for (const auto& operation : operations) {
        SCOPED_TRACE(nIndex++);
        DibCanvas* pCanvas = NewCanvas();
        EXPECT_FALSE(operation(&pCanvas->DC()));
        EXPECT_EQ(0, pCanvas->CountNot(m_clrSentinel, 0));
    }

    // The rebar pane is filled with the bar face all the same, exactly.
    for (const bool bNoDrawEntry : {false, true}) {
        // The first pass runs with the handles closed. The second opens them again, so that the
        // missing draw function is the one remaining reason for the fallback.
        if (bNoDrawEntry)
            m_theme.OpenThemeHandles();
        // In the first pass the guard writes back the value that is already there and so changes
        // nothing. It is declared in both passes because its scope is the loop body.
        const ScopedValue<CZaraWinXPThemeManager::PFN_DrawThemeBackground> unbound(
            m_theme.m_pfDrawThemeBackground, bNoDrawEntry ? nullptr : m_theme.m_pfDrawThemeBackground);
        DibCanvas* pCanvas = NewCanvas();
        EXPECT_TRUE(m_theme.FillRebarPane(&pCanvas->DC(), nullptr, rect));
        for (int y = 0; y < pCanvas->Height(); ++y)
            for (int x = 0; x < pCanvas->Width(); ++x)
                ASSERT_EQ(rect.PtInRect(CPoint(x, y)) ? g_globalData.m_clrBarFace : m_clrSentinel,
                          pCanvas->Pixel(x, y))
                    << x << ", " << y;
    }
}

namespace {

// A bar docked in a real rebar: host window, rebar, bar window.
class RebarFixture {
public:
    RebarFixture()
    {
        // The rebar window class has to be registered through the common controls first, or
        // creating the rebar below would fail.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_hwndHost = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 300, 120, nullptr, nullptr,
                                       nullptr, nullptr);
        // CCS_NORESIZE keeps the rebar at the given place and size instead of letting it fit
        // itself to its parent. The rectangles expected by the tests rely on that.
        m_hwndRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | CCS_NORESIZE | CCS_NODIVIDER, 0, 10,
                                        260, 60, m_hwndHost, nullptr, nullptr, nullptr);
        m_hwndBar = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 30, 12, 120, 24, m_hwndRebar, nullptr,
                                      nullptr, nullptr);
    }
    // Destroying the host also destroys its child windows, so the rebar and the bar need no calls
    // of their own while they still belong to it.
    ~RebarFixture() { ::DestroyWindow(m_hwndHost); }
    RebarFixture(const RebarFixture&) = delete;
    RebarFixture& operator=(const RebarFixture&) = delete;

    bool Ready() const { return m_hwndHost && m_hwndRebar && m_hwndBar; }
    // The fixture itself serves as the opaque bar pointer. Only the functions of RebarDockingTable
    // may look behind it, by casting it back with Of.
    CZaraBaseControlBar* Bar() { return reinterpret_cast<CZaraBaseControlBar*>(this); }
    static RebarFixture& Of(CZaraBaseControlBar* pBar) { return *reinterpret_cast<RebarFixture*>(pBar); }

    // A window's rectangle (client area or whole) in the bar's coordinates.
    CRect InBar(HWND hwnd, bool bClient) const
    {
        CRect rect;
        // A client rectangle starts at (0, 0) of its own window and has to be mapped to the screen
        // first, whereas GetWindowRect already answers in screen coordinates. Both branches
        // therefore meet in the final mapping to the bar.
        if (bClient) {
            ::GetClientRect(hwnd, rect);
            ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            ::GetWindowRect(hwnd, rect);
        }
        ::MapWindowPoints(nullptr, m_hwndBar, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    HWND m_hwndHost = nullptr;
    HWND m_hwndRebar = nullptr;
    HWND m_hwndBar = nullptr;
    BOOL m_bFloating = FALSE;
    HWND m_hwndMiniFrame = nullptr;  // the floating mini frame it sits in
};

// Answers the manager's questions about a bar from the fixture's current fields, so a test can
// change m_bFloating or m_hwndMiniFrame between calls without registering the table again.
zara::LookDockingTable RebarDockingTable()
{
    zara::LookDockingTable queries;
    queries.pfnBarWnd = [](CZaraBaseControlBar* p) { return CWnd::FromHandle(RebarFixture::Of(p).m_hwndBar); };
    queries.pfnIsFloating = [](CZaraBaseControlBar* p) { return RebarFixture::Of(p).m_bFloating; };
    queries.pfnParentMiniFrame = [](CZaraBaseControlBar* p) {
        return RebarFixture::Of(p).m_hwndMiniFrame ? CWnd::FromHandle(RebarFixture::Of(p).m_hwndMiniFrame)
                                                   : nullptr;
    };
    return queries;
}

// The frame query takes no argument and its lambda cannot capture, so the window it should report
// is passed through this variable. It must be cleared before that window is destroyed.
HWND s_hwndRecordedFrame = nullptr;

// Stands in for the docking library's dock bar, known to the look by name.
class CZaraDockBar : public CWnd {
    // The macro records the class name as text, and that text is what identifies the dock bar.
    // Renaming this class would change what the test exercises.
    DECLARE_DYNAMIC(CZaraDockBar)
};
IMPLEMENT_DYNAMIC(CZaraDockBar, CWnd)

}  // namespace

// The theme background is laid out over the whole rebar in the bar's coordinates, so that
// neighbouring bars show one continuous picture. The cases fix which edges of that area are used
// when docked, floating or under a recorded frame.
TEST_F(ThemeManagerTest, RebarPaneCoversTheWholeRebar)
{
    SKIP_WITHOUT(m_theme.m_hThemeRebar, "REBAR");
    RebarFixture rebar;
    ASSERT_TRUE(rebar.Ready());
    const ScopedDockingTable docking(RebarDockingTable());
    const CRect rectClient(0, 0, 120, 24);
    const CRect rectRebar = rebar.InBar(rebar.m_hwndRebar, false);
    // The bar sits at (30, 12) inside the rebar, so seen from the bar the rebar is (-30, -12, 230,
    // 48). The cases below build on these numbers.
    ASSERT_EQ(CPoint(-30, -12), rectRebar.TopLeft());

    // A recorded frame lends its client top.
    HWND hwndFrame = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 90, 80, 320, 200, nullptr, nullptr, nullptr,
                                       nullptr);
    ASSERT_NE(nullptr, hwndFrame);
    zara::LookFramesTable frameQueries;
    frameQueries.pfnRecordedTopLevelFrame = [] { return CWnd::FromHandle(s_hwndRecordedFrame); };

    // The recorded frame's client top is at 80 on the screen and the bar's top at 100 + 10 + 12 =
    // 122, so the last case starts at -42. A mini frame counts as floating, and there the recorded
    // frame has no influence.
    const struct {
        const char* pszName;
        BOOL bFloating;
        bool bInMiniFrame;
        bool bRecordedFrame;
        CRect rectExpected;
    } cases[] = {
        // Docked: the rebar's whole rectangle (no frame above it here).
        {"docked", FALSE, false, false, rectRebar},
        // Floating: grown to the rebar's far edges only.
        {"floating", TRUE, false, false, CRect(0, 0, rectRebar.right, rectRebar.bottom)},
        {"in a floating mini frame", FALSE, true, true, CRect(0, 0, rectRebar.right, rectRebar.bottom)},
        {"docked under a recorded frame", FALSE, false, true,
         CRect(rectRebar.left, rebar.InBar(hwndFrame, true).top, rectRebar.right, rectRebar.bottom)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        rebar.m_bFloating = c.bFloating;
        rebar.m_hwndMiniFrame = c.bInMiniFrame ? hwndFrame : nullptr;
        // The lambda in the frames table reads this when it is called, so setting it before the
        // drawing is enough to switch the recorded frame on or off.
        s_hwndRecordedFrame = c.bRecordedFrame ? hwndFrame : nullptr;
        const ScopedFramesTable frames(frameQueries);
        DibCanvas* pDrawn = NewCanvas(320, 160);
        DibCanvas* pExpected = NewCanvas(320, 160);
        for (DibCanvas* p : {pDrawn, pExpected})
            p->DC().SetViewportOrg(40, 60);  // room for the parts above and left of the bar
        // Success answers TRUE: callers must not paint over the rebar.
        EXPECT_TRUE(m_theme.FillRebarPane(&pDrawn->DC(), rebar.Bar(), rectClient));
        RawDraw(*pExpected, L"REBAR", 0, 0, c.rectExpected);
        EXPECT_NE(0, pExpected->CountNot(m_clrSentinel, 0));
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    }

    // A dock bar keeps the rebar's own top under a recorded frame.
    {
        CZaraDockBar dockBar;
        // Attaching puts the object into MFC's permanent handle map, so the lookup in the table
        // below returns this dock bar with its own runtime class and not a temporary CWnd.
        ASSERT_TRUE(dockBar.Attach(rebar.m_hwndBar));
        zara::LookDockingTable table = RebarDockingTable();
        table.pfnBarWnd = [](CZaraBaseControlBar* p) {
            return CWnd::FromHandlePermanent(RebarFixture::Of(p).m_hwndBar);
        };
        const ScopedDockingTable dockBarTable(table);
        const ScopedFramesTable frames(frameQueries);
        rebar.m_bFloating = FALSE;
        rebar.m_hwndMiniFrame = nullptr;
        s_hwndRecordedFrame = hwndFrame;
        DibCanvas* pDrawn = NewCanvas(320, 160);
        DibCanvas* pExpected = NewCanvas(320, 160);
        for (DibCanvas* p : {pDrawn, pExpected})
            p->DC().SetViewportOrg(40, 60);
        EXPECT_TRUE(m_theme.FillRebarPane(&pDrawn->DC(), rebar.Bar(), rectClient));
        // The top is expected at the rebar's own -12, although a recorded frame is set that would
        // otherwise raise it to -42.
        RawDraw(*pExpected, L"REBAR", 0, 0, rectRebar);
        EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
        // The window belongs to the fixture and is still needed. Without detaching, the CWnd
        // destructor would destroy it at the end of this scope.
        dockBar.Detach();
    }
    s_hwndRecordedFrame = nullptr;
    ::DestroyWindow(hwndFrame);

    // Without the docking table the client rectangle is painted as it is.
    const ScopedDockingTable none{zara::LookDockingTable()};
    // With an empty table the bar has no window to ask for, so no rebar can be found and the
    // rectangle goes to the theme without being extended.
    DibCanvas* pDrawn = NewCanvas();
    DibCanvas* pExpected = NewCanvas();
    EXPECT_TRUE(m_theme.FillRebarPane(&pDrawn->DC(), rebar.Bar(), CRect(2, 2, 30, 20)));
    RawDraw(*pExpected, L"REBAR", 0, 0, CRect(2, 2, 30, 20));
    EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
}

namespace {

// GetCurrentThemeName and GetThemeColor as a test sets them.
struct ThemeScenario {
    // The fields up to clrAccent are answers for the fake functions. The three after it are filled
    // in by FakeGetThemeColor and start at 0 when a case leaves them out.
    const wchar_t* pszFile;
    const wchar_t* pszColor;
    HRESULT hrName;
    HRESULT hrAccent;
    COLORREF clrAccent;
    int nAccentPart, nAccentState, nAccentProp;
};
// The fakes have the signatures of the system functions and receive no context pointer, so the
// scenario reaches them through this object.
ThemeScenario s_scenario;

HRESULT WINAPI FakeGetCurrentThemeName(LPWSTR pszFile, int cchFile, LPWSTR pszColor, int cchColor,
                                       LPWSTR pszSize, int cchSize)
{
    // Fixes how the manager has to call the function: two buffers of 255 characters and no request
    // for the size name. Another combination gets an error, which the tests would see as a missing
    // theme.
    if (cchFile != 255 || cchColor != 255 || pszSize != nullptr || cchSize != 0)
        return E_INVALIDARG;
    wcsncpy(pszFile, s_scenario.pszFile, cchFile);
    wcsncpy(pszColor, s_scenario.pszColor, cchColor);
    return s_scenario.hrName;
}

HRESULT WINAPI FakeGetThemeColor(HTHEME, int nPart, int nState, int nProp, COLORREF* pclr)
{
    s_scenario.nAccentPart = nPart;
    s_scenario.nAccentState = nState;
    s_scenario.nAccentProp = nProp;
    // The colour is checked before it is overwritten. A caller that left it uninitialised could
    // mistake leftover memory for a hint when the call fails.
    EXPECT_EQ(0u, *pclr) << "the hint starts at 0";
    *pclr = s_scenario.clrAccent;
    return s_scenario.hrAccent;
}

}  // namespace

// A theme is standard when its file is Luna or Aero, its path does not contain Royale in either
// spelling tried, its scheme is known, and the accent hint is read successfully as 0. A failed
// name query means no theme, which differs from a non-standard one.
TEST_F(ThemeManagerTest, StandardWindowsThemeFromInjectedEntryPoints)
{
    const ScopedValue<CZaraWinXPThemeManager::PFN_GetCurrentThemeName> name(m_theme.m_pfGetCurrentThemeName,
                                                                           FakeGetCurrentThemeName);
    const ScopedValue<CZaraWinXPThemeManager::PFN_GetThemeColor> color(m_theme.m_pfGetThemeColor,
                                                                      FakeGetThemeColor);
    // A button theme to ask for the accent; never handed to UxTheme here.
    const ScopedValue<HTHEME> button(m_theme.m_hThemeButton, reinterpret_cast<HTHEME>(&s_scenario));
    const wchar_t* kLuna = L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
    const wchar_t* kAero = L"C:\\Windows\\resources\\themes\\Aero\\aero.msstyles";

    // The file and the scheme are varied separately. The Royale cases use standard file names and
    // a metallic scheme, so the folder name alone must be what rejects them.
    const struct {
        const char* pszName;
        ThemeScenario scenario;
        CZaraWinXPThemeManager::StandardWindowsTheme expected;
    } cases[] = {
        {"Luna blue", {kLuna, L"NormalColor", S_OK, S_OK, 0}, CZaraWinXPThemeManager::ThemeNormalColor},
        {"Aero olive", {kAero, L"HomeStead", S_OK, S_OK, 0}, CZaraWinXPThemeManager::ThemeHomestead},
        {"Luna silver", {kLuna, L"Metallic", S_OK, S_OK, 0}, CZaraWinXPThemeManager::ThemeMetallic},
        {"Royale", {L"C:\\Themes\\ROYALE\\Luna.msstyles", L"metallic", S_OK, S_OK, 0},
         CZaraWinXPThemeManager::ThemeNonStandard},
        {"royale", {L"C:\\themes\\royale\\Aero.msstyles", L"Metallic", S_OK, S_OK, 0},
         CZaraWinXPThemeManager::ThemeNonStandard},
        {"unknown scheme", {kLuna, L"Cocoa", S_OK, S_OK, 0}, CZaraWinXPThemeManager::ThemeNonStandard},
        {"other theme", {L"C:\\windows\\resources\\themes\\light\\light.msstyles", L"NormalColor", S_OK, S_OK, 0},
         CZaraWinXPThemeManager::ThemeNonStandard},
        {"accent hint 1", {kLuna, L"NormalColor", S_OK, S_OK, 1}, CZaraWinXPThemeManager::ThemeNonStandard},
        {"no accent hint", {kLuna, L"NormalColor", S_OK, E_FAIL, 0}, CZaraWinXPThemeManager::ThemeNonStandard},
        {"no theme", {L"", L"", E_FAIL, S_OK, 0}, CZaraWinXPThemeManager::ThemeNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Copying the whole scenario also resets the recorded part, state and property, so nothing
        // is carried over from the case before.
        s_scenario = c.scenario;
        EXPECT_EQ(c.expected, m_theme.GetStandardWindowsTheme());
    }
    // The accent is the push button's hint property.
    s_scenario = cases[0].scenario;
    // The loop ended with a case that fails at the name, before the hint matters. The first case
    // is run once more so that the recorded arguments are those of a complete query.
    m_theme.GetStandardWindowsTheme();
    EXPECT_EQ(BP_PUSHBUTTON, s_scenario.nAccentPart);
    EXPECT_EQ(0, s_scenario.nAccentState);
    EXPECT_EQ(TMT_ACCENTCOLORHINT, s_scenario.nAccentProp);

    // Without GetThemeColor, or without a button theme, the hint is not asked.
    s_scenario = cases[7].scenario;
    {
        // Case 7 has the accent hint 1, which would make the theme non-standard. Getting the
        // normal colour scheme shows that the hint was skipped rather than read as 0.
        const ScopedValue<CZaraWinXPThemeManager::PFN_GetThemeColor> unbound(m_theme.m_pfGetThemeColor, nullptr);
        EXPECT_EQ(CZaraWinXPThemeManager::ThemeNormalColor, m_theme.GetStandardWindowsTheme());
    }
    {
        const ScopedValue<HTHEME> closed(m_theme.m_hThemeButton, nullptr);
        EXPECT_EQ(CZaraWinXPThemeManager::ThemeNormalColor, m_theme.GetStandardWindowsTheme());
    }
    const ScopedValue<CZaraWinXPThemeManager::PFN_GetCurrentThemeName> unbound(m_theme.m_pfGetCurrentThemeName,
                                                                              nullptr);
    EXPECT_EQ(CZaraWinXPThemeManager::ThemeNone, m_theme.GetStandardWindowsTheme());
}

namespace {

// The window theme's strip of eight state images, as GetThemeBitmap would
// hand it out; image i has colour i.
struct StripScenario {
    HBITMAP hbmp = nullptr;
    int nCalls = 0;
    // The fields start at -1 so that an expected state of 0 cannot match by accident when the
    // function was never called.
    int nPart = -1, nState = -1, nProp = -1;
    ULONG dwFlags = 0;
};
StripScenario s_strip;

HRESULT WINAPI FakeGetThemeBitmap(HTHEME, int nPart, int nState, int nProp, ULONG dwFlags, HBITMAP* phbmp)
{
    ++s_strip.nCalls;
    s_strip.nPart = nPart;
    s_strip.nState = nState;
    s_strip.nProp = nProp;
    s_strip.dwFlags = dwFlags;
    *phbmp = s_strip.hbmp;
    // A null bitmap turns into a failure code, so a test can imitate a theme without a strip by
    // leaving hbmp unset.
    return s_strip.hbmp ? S_OK : E_FAIL;
}

// The colours differ clearly from image to image and stay within a byte: image 0 is (0, 230, 60)
// and image 7 is (210, 55, 200). Picking the wrong image therefore shows at once.
COLORREF StripColor(int nImage) { return RGB(30 * nImage, 230 - 25 * nImage, 60 + 20 * nImage); }

HBITMAP MakeThemeStrip(int cx, int cy)
{
    const int cyImage = cy / 8;
    return strip_test::MakeDib(cx, cy, 32, [=](int, int y) {
        // With fewer than 8 rows the height of an image comes out as 0, and the check avoids
        // dividing by it. The limit of 7 keeps rows left over by the division in the last image.
        const COLORREF clr = StripColor(cyImage > 0 ? std::min(y / cyImage, 7) : 0);
        return strip_test::Rgba{GetRValue(clr), GetGValue(clr), GetBValue(clr), 255};
    });
}

COLORREF Blend(COLORREF clrSrc, COLORREF clrDst, int nAlpha)
{
    // Integer blending of one channel: a source of 230 over 200 with alpha 198 gives (230 * 198 +
    // 200 * 57) / 255 = 223.3, which becomes 223.
    auto channel = [=](int s, int d) { return (s * nAlpha + d * (255 - nAlpha)) / 255; };
    return RGB(channel(GetRValue(clrSrc), GetRValue(clrDst)), channel(GetGValue(clrSrc), GetGValue(clrDst)),
               channel(GetBValue(clrSrc), GetBValue(clrDst)));
}

}  // namespace

// The manager cuts the window theme's strip into eight images and picks one from the flags. Since
// an image has a single colour, the colour inside the rectangle tells which one was used and with
// what opacity.
TEST_F(ThemeManagerTest, RendererImageFromTheWindowStrip)
{
    s_strip = StripScenario();
    s_strip.hbmp = MakeThemeStrip(12, 8 * 6);
    const ScopedValue<ZARA_GETTHEMEBITMAP> bound(g_globalData.m_pfGetThemeBitmap, FakeGetThemeBitmap);
    // The handle only has to be non-null here, because the fake function ignores it. It must not
    // reach UxTheme, so the guard restores the real one before the fixture closes its handles.
    const ScopedValue<HTHEME> window(m_theme.m_hThemeWindow, reinterpret_cast<HTHEME>(&s_strip));

    // The second state matters only together with hot, where it selects image 2 instead of 1.
    // Pressed wins over both, disabled wins over pressed, and a disabled image is also fainter,
    // with alpha 120 instead of 198.
    const struct {
        const char* pszName;
        BOOL bPressed, bSecond, bHot, bEnabled;
        int nImage, nAlpha;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, TRUE, 0, 198},      {"second state alone", FALSE, TRUE, FALSE, TRUE, 0, 198},
        {"hot", FALSE, FALSE, TRUE, TRUE, 1, 198},          {"hot second state", FALSE, TRUE, TRUE, TRUE, 2, 198},
        {"pressed wins", TRUE, TRUE, TRUE, TRUE, 3, 198},   {"disabled wins", TRUE, TRUE, TRUE, FALSE, 7, 120},
    };
    // The target of 24 by 17 pixels is larger than one image of 12 by 6, so the image has to be
    // stretched. An even colour keeps the expected result independent of how that is done.
    const CRect rect(5, 4, 5 + 24, 4 + 17);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        DibCanvas* pCanvas = NewCanvas();
        EXPECT_TRUE(
            m_theme.DrawThemedRendererImage(&pCanvas->DC(), rect, c.bPressed, c.bSecond, c.bHot, c.bEnabled));
        const COLORREF clrInside = Blend(StripColor(c.nImage), m_clrSentinel, c.nAlpha);
        // Wrong pixels are counted and checked once, as a separate expectation per pixel would
        // flood the output when one image is wrong.
        int nWrong = 0;
        for (int y = 0; y < pCanvas->Height(); ++y)
            for (int x = 0; x < pCanvas->Width(); ++x)
                if (!DibCanvas::Near(pCanvas->Pixel(x, y), rect.PtInRect(CPoint(x, y)) ? clrInside : m_clrSentinel,
                                     2))
                    ++nWrong;
        EXPECT_EQ(0, nWrong);
    }
    // Cut once, from the window class's strip part as it stands in the theme.
    EXPECT_EQ(1, s_strip.nCalls);
    EXPECT_EQ(17, s_strip.nPart);
    EXPECT_EQ(0, s_strip.nState);
    EXPECT_EQ(TMT_DIBDATA, s_strip.nProp);
    EXPECT_EQ((ULONG)GBF_DIRECT, s_strip.dwFlags);

    // The theme's bitmap stays the theme's.
    BITMAP bmp = {};
    // The strip is still a valid object, so the manager worked on its own copy and did not delete
    // the original. The test made the bitmap and has to free it.
    EXPECT_NE(0, ::GetObject(s_strip.hbmp, sizeof(bmp), &bmp));
    ::DeleteObject(s_strip.hbmp);
}

// Seven rows divided by eight images give a height of 0, so no image can be cut. The failure is
// remembered until the theme handles are opened again.
TEST_F(ThemeManagerTest, RendererImageFromAStripTooShortFailsUntilReopened)
{
    s_strip = StripScenario();
    s_strip.hbmp = MakeThemeStrip(12, 7);
    const ScopedValue<ZARA_GETTHEMEBITMAP> bound(g_globalData.m_pfGetThemeBitmap, FakeGetThemeBitmap);
    const ScopedValue<HTHEME> window(m_theme.m_hThemeWindow, reinterpret_cast<HTHEME>(&s_strip));
    const CRect rect(2, 2, 20, 20);
    DibCanvas* pCanvas = NewCanvas();

    EXPECT_FALSE(m_theme.DrawThemedRendererImage(&pCanvas->DC(), rect, FALSE, FALSE, FALSE, TRUE));
    EXPECT_FALSE(m_theme.DrawThemedRendererImage(&pCanvas->DC(), rect, FALSE, FALSE, FALSE, TRUE));
    EXPECT_EQ(1, s_strip.nCalls) << "a failed build is not retried";
    EXPECT_EQ(0, pCanvas->CountNot(m_clrSentinel, 0));

    // Reopening (here without CloseThemeData, so the stand-in handle stays)
    // drops the empty renderer; the next call cuts the strip again.
    ::DeleteObject(s_strip.hbmp);
    // 24 rows give eight images of 3 rows, so the strip is now tall enough and only the remembered
    // failure could still prevent drawing.
    s_strip.hbmp = MakeThemeStrip(12, 8 * 3);
    {
        const ScopedValue<CZaraWinXPThemeManager::PFN_CloseThemeData> noClose(m_theme.m_pfCloseThemeData, nullptr);
        m_theme.OpenThemeHandles();
    }
    EXPECT_TRUE(m_theme.DrawThemedRendererImage(&pCanvas->DC(), rect, FALSE, FALSE, FALSE, TRUE));
    // The second call to the fake proves that the images were cut anew after reopening and did not
    // come from an earlier result.
    EXPECT_EQ(2, s_strip.nCalls);
    EXPECT_NE(0, pCanvas->CountNot(m_clrSentinel, 0));

    // Without a window theme there is nothing to cut from.
    {
        const ScopedValue<CZaraWinXPThemeManager::PFN_CloseThemeData> noClose(m_theme.m_pfCloseThemeData, nullptr);
        // This drops the images cut a moment ago. Otherwise the next call could draw from them and
        // the missing window handle would go unnoticed.
        m_theme.OpenThemeHandles();
    }
    const ScopedValue<HTHEME> noWindow(m_theme.m_hThemeWindow, nullptr);
    EXPECT_FALSE(m_theme.DrawThemedRendererImage(&pCanvas->DC(), rect, FALSE, FALSE, FALSE, TRUE));
    // The count stays at 2, so the bitmap function is not even asked when there is no window
    // theme.
    EXPECT_EQ(2, s_strip.nCalls);
    ::DeleteObject(s_strip.hbmp);
}

// Once the rebar is inside a real frame window, the background spans the frame and not just the
// rebar. It runs from the top of the client area to the bottom of the window, at the window's full
// width.
TEST_F(ThemeManagerTest, RebarPaneInAFrameRunsFromTheFrameClientTop)
{
    SKIP_WITHOUT(m_theme.m_hThemeRebar, "REBAR");
    CFrameWnd* pFrame = new CFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pFrame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 300)));
    const HWND hwndFrame = pFrame->GetSafeHwnd();
    // The fixture is made with its own host and its rebar is then moved into the frame. From there
    // on the rebar and the bar are destroyed with the frame, and the fixture's destructor removes
    // the host.
    RebarFixture rebar;
    ::SetParent(rebar.m_hwndRebar, hwndFrame);
    const ScopedDockingTable docking(RebarDockingTable());

    // Across the whole frame, from the top of its client area down.
    const CRect rectFrame = rebar.InBar(hwndFrame, false);
    const CRect rectExpected(rectFrame.left, rebar.InBar(hwndFrame, true).top, rectFrame.right, rectFrame.bottom);
    // If both tops were equal, starting at the window's top instead of the client's would go
    // unnoticed, so the test insists on a difference.
    ASSERT_LT(rectFrame.top, rectExpected.top) << "a caption above the client area";
    DibCanvas* pDrawn = NewCanvas(480, 280);
    DibCanvas* pExpected = NewCanvas(480, 280);
    // Shifting the origin puts the frame's top left corner at (0, 0) of the canvas. The frame is
    // 400 by 200 pixels and so fits into 480 by 280 with room to reveal drawing beyond its edges.
    for (DibCanvas* p : {pDrawn, pExpected})
        p->DC().SetViewportOrg(-rectFrame.left, -rectFrame.top);
    EXPECT_TRUE(m_theme.FillRebarPane(&pDrawn->DC(), rebar.Bar(), CRect(0, 0, 120, 24)));
    RawDraw(*pExpected, L"REBAR", 0, 0, rectExpected);
    EXPECT_EQ(0, CountDifferent(*pDrawn, *pExpected));
    ::DestroyWindow(hwndFrame);
}

}  // namespace theme_manager_test_unit
