// Pressed drop-down and customise buttons: the classic look pushes their
// glyphs by a pixel, the flat looks (XP on) keep them in place.

#include "ToolbarTestSupport.h"

#include "CCustomizeButton.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManagerXP.h"
#include "DibCanvas.h"

#include <algorithm>
#include <climits>

// A real look with plain white button interiors and no button borders, so
// that only the glyphs leave ink.
template <class TLook>
class CGlyphsOnlyLook : public TLook {
public:
    void OnFillButtonInterior(CDC* pDC, CZaraToolbarButton*, CRect rect, CZaraVisualManager::ButtonState) override
    {
        // White is what InkBounds takes for background, so filling every state with it keeps a
        // pressed or checked interior from counting as ink.
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    }
    // A border would stretch the ink bounds to the button's edges and hide a one-pixel move of the
    // glyph.
    void OnDrawButtonBorder(CDC*, CZaraToolbarButton*, CRect, CZaraVisualManager::ButtonState) override {}
};

class CClassicGlyphsLook : public CGlyphsOnlyLook<CZaraVisualManager> {
    DECLARE_DYNCREATE(CClassicGlyphsLook)
};
// The base named here is the real look, not the template between them, which declares no runtime
// class of its own.
IMPLEMENT_DYNCREATE(CClassicGlyphsLook, CZaraVisualManager)

class CXPGlyphsLook : public CGlyphsOnlyLook<CZaraVisualManagerXP> {
    DECLARE_DYNCREATE(CXPGlyphsLook)
};
IMPLEMENT_DYNCREATE(CXPGlyphsLook, CZaraVisualManagerXP)

namespace flat_drop_down_test {

// Holds a look as the default manager for one scope, so that a failed ASSERT that returns early
// still ends it. The destructor sets null rather than the earlier look, so scopes must not be
// nested.
class LookScope {
public:
    explicit LookScope(CRuntimeClass* pLook) { CZaraVisualManager::SetDefaultManager(pLook); }
    ~LookScope() { CZaraVisualManager::SetDefaultManager(nullptr); }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;
};

// The bounds of the pixels that are not white.
CRect InkBounds(const DibCanvas& canvas)
{
    // Starts inside out, so the first ink pixel sets all four sides; a canvas without ink comes
    // back with left greater than right.
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (DibCanvas::Near(canvas.Pixel(x, y), RGB(255, 255, 255), 8))
                continue;
            rect.left = std::min<LONG>(rect.left, x);
            rect.top = std::min<LONG>(rect.top, y);
            // Right and bottom are exclusive: a single ink pixel at x = 5 gives left 5 and right
            // 6.
            rect.right = std::max<LONG>(rect.right, x + 1);
            rect.bottom = std::max<LONG>(rect.bottom, y + 1);
        }
    }
    return rect;
}

struct LookCase {
    const char* pszName;
    CRuntimeClass* pLook;
    // Pixels the glyph must move, both right and down, when the button is down.
    int nShift;
};

const LookCase kLooks[] = {
    {"classic", RUNTIME_CLASS(CClassicGlyphsLook), 1},
    {"XP", RUNTIME_CLASS(CXPGlyphsLook), 0},
};

// Where a button's glyphs moved between its regular and its pressed or
// checked drawing.
template <class Draw>
void ExpectPressedShift(CZaraToolbarButton& button, UINT nDownStyle, int nShift, const CSize& size, Draw draw)
{
    const UINT nStyle = button.m_nStyle;
    DibCanvas up(size.cx, size.cy);
    draw(up);
    button.m_nStyle = nStyle | nDownStyle;
    DibCanvas down(size.cx, size.cy);
    draw(down);
    // Put back before the assertion below, which can return early, so the caller's button keeps
    // its own style either way.
    button.m_nStyle = nStyle;
    const CRect rectUp = InkBounds(up);
    // Without this check, two blank drawings would compare equal for a shift of 0 and the test
    // would pass with nothing drawn.
    ASSERT_LT(rectUp.left, rectUp.right) << "no glyph drawn";
    CRect rectExpected = rectUp;
    // Ink at (10, 8)-(15, 11) with a shift of 1 must become (11, 9)-(16, 12); comparing whole
    // rectangles also catches a glyph that changes size.
    rectExpected.OffsetRect(nShift, nShift);
    EXPECT_EQ(rectExpected, InkBounds(down));
}

class FlatDropDownTest : public ToolbarTest {};

TEST_F(FlatDropDownTest, ADropDownsArrowIsPushedOnlyInTheClassicLook)
{
    for (const LookCase& look : kLooks) {
        for (UINT nDownStyle : {static_cast<UINT>(TBBS_PRESSED), static_cast<UINT>(TBBS_CHECKED)}) {
            SCOPED_TRACE(testing::Message() << look.pszName << ", style " << std::hex << nDownStyle);
            LookScope scope(look.pLook);
            // Makes sure the look under test is really the one in force before its drawing is
            // measured.
            ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(look.pLook));
            TestFrame frame;
            CTestToolBar bar;
            ASSERT_TRUE(bar.CreateIn(&frame));
            HMENU hMenu = ::CreatePopupMenu();
            ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
            bar.InsertButton(new CZaraToolbarMenuButton(0, hMenu, -1, L"Drop"));
            ::DestroyMenu(hMenu);
            auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
            ASSERT_TRUE(pButton->m_bDrawDownArrow);
            // With text and image off, the arrow is the only ink left to measure.
            pButton->m_bText = FALSE;
            pButton->m_bImage = FALSE;
            const CRect rect(0, 0, 40, 24);
            ExpectPressedShift(*pButton, nDownStyle, look.nShift, rect.Size(), [&](DibCanvas& canvas) {
                pButton->OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
            });
            bar.DestroyWindow();
        }
    }
}

TEST_F(FlatDropDownTest, ACustomiseButtonsGlyphsArePushedOnlyInTheClassicLook)
{
    for (const LookCase& look : kLooks) {
        SCOPED_TRACE(look.pszName);
        LookScope scope(look.pLook);
        ASSERT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(look.pLook));
        CCustomizeButton chevron(900, L"Customize...");
        const CRect rect(0, 0, 20, 22);
        ExpectPressedShift(chevron, TBBS_PRESSED, look.nShift, rect.Size(), [&](DibCanvas& canvas) {
            chevron.OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE);
        });
    }
}

}  // namespace flat_drop_down_test
