#include "ControlsTestHost.h"

#include "CZaraButton.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraSVGImage.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ScopedRestore.h"
#include "DibCanvas.h"
#include "UiControlsTestResources.h"
#include "ZaraCoreResource.h"
#include "ZaraLookControlsTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ButtonFixture : public ControlsHostFixture {
protected:
    // A system button of the style, subclassed into a library button.
    CZaraButton& Make(DWORD dwStyle, int nId, const CRect& rect = CRect(10, 10, 110, 34),
                      LPCWSTR lpszText = L"Button")
    {
        buttons.push_back(std::make_unique<CZaraButton>());
        CZaraButton& button = *buttons.back();
        HWND hwnd = MakeChild(L"Button", lpszText, dwStyle, rect, nId);
        EXPECT_TRUE(button.SubclassWindow(hwnd));
        return button;
    }
    static LRESULT Send(CWnd& wnd, UINT message, WPARAM wp = 0, LPARAM lp = 0)
    {
        return wnd.SendMessage(message, wp, lp);
    }
    static void Click(CZaraButton& button)
    {
        Send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        Send(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    static BOOL KeyDown(CZaraButton& button, WPARAM vk)
    {
        MSG msg = {button.GetSafeHwnd(), WM_KEYDOWN, vk, 0, 0, {0, 0}};
        return button.PreTranslateMessage(&msg);
    }
    static LONG AccState(CZaraButton& button)
    {
        VARIANT child;
        child.vt = VT_I4;
        child.lVal = CHILDID_SELF;
        VARIANT state;
        ::VariantInit(&state);
        EXPECT_EQ(S_OK, button.get_accState(child, &state));
        return state.vt == VT_I4 ? state.lVal : -1;
    }

    std::vector<std::unique_ptr<CZaraButton>> buttons;
};

TEST_F(ButtonFixture, TypeAndCheckStateTable)
{
    // Type x input -> BM_GETCHECK and the checked/mixed accessibility bits.
    struct Case {
        DWORD dwStyle;
        const char* input;  // "set1", "set2", "click", "space", "click3"
        LRESULT nCheck;
        LONG lAccBits;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, "set1", 0, 0},
        {BS_PUSHBUTTON, "click", 0, 0},
        {BS_CHECKBOX, "set1", 1, STATE_SYSTEM_CHECKED},
        {BS_CHECKBOX, "click", 0, 0},  // not automatic: a click does not toggle
        {BS_AUTOCHECKBOX, "click", 1, STATE_SYSTEM_CHECKED},
        {BS_AUTOCHECKBOX, "space", 1, STATE_SYSTEM_CHECKED},
        {BS_AUTOCHECKBOX, "set2", 1, STATE_SYSTEM_CHECKED},  // two-state: 2 counts as checked
        {BS_3STATE, "set2", BST_INDETERMINATE, STATE_SYSTEM_MIXED},
        {BS_AUTO3STATE, "click", 1, STATE_SYSTEM_CHECKED},
        {BS_AUTO3STATE, "click2", BST_INDETERMINATE, STATE_SYSTEM_MIXED},
        {BS_AUTO3STATE, "click3", 0, 0},
        {BS_AUTORADIOBUTTON, "click", 1, STATE_SYSTEM_CHECKED},
        {BS_RADIOBUTTON, "set1", 1, STATE_SYSTEM_CHECKED},
    };
    int nId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " " << c.input);
        CZaraButton& button = Make(c.dwStyle | WS_GROUP, ++nId);
        const std::string input = c.input;
        if (input == "set1")
            Send(button, BM_SETCHECK, 1);
        else if (input == "set2")
            Send(button, BM_SETCHECK, 2);
        else if (input == "space")
            EXPECT_TRUE(KeyDown(button, VK_SPACE));
        else
            for (int i = 0; i < (input == "click" ? 1 : input == "click2" ? 2 : 3); ++i)
                Click(button);
        EXPECT_EQ(c.nCheck, Send(button, BM_GETCHECK));
        EXPECT_EQ(c.lAccBits, AccState(button) & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED));
        // The owner-draw type replaced the system type.
        EXPECT_EQ((DWORD)BS_OWNERDRAW, button.GetStyle() & 0x0F);
    }
}

TEST_F(ButtonFixture, SubclassingKeepsTheSystemCheckState)
{
    HWND hwnd = MakeChild(L"Button", L"Three", BS_AUTO3STATE, CRect(10, 10, 100, 30), 7);
    ::SendMessageW(hwnd, BM_SETCHECK, BST_INDETERMINATE, 0);
    CZaraButton button;
    ASSERT_TRUE(button.SubclassWindow(hwnd));
    EXPECT_TRUE(button.IsChecked());
    EXPECT_TRUE(button.IsMixed());
    EXPECT_EQ(BST_INDETERMINATE, button.SendMessage(BM_GETCHECK));
    button.DestroyWindow();
}

TEST_F(ButtonFixture, RadioGroupUnchecksOthersMovesTabStopAndArrowsSkipUnavailable)
{
    CZaraButton& r1 = Make(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, CRect(10, 10, 100, 30));
    CZaraButton& r2 = Make(BS_AUTORADIOBUTTON, 2, CRect(10, 40, 100, 60));
    CZaraButton& r3 = Make(BS_AUTORADIOBUTTON, 3, CRect(10, 70, 100, 90));
    Make(BS_PUSHBUTTON | WS_GROUP, 4, CRect(10, 100, 100, 120));
    Send(r1, BM_SETCHECK, 1);

    Send(r2, BM_SETCHECK, 1);
    EXPECT_EQ(0, Send(r1, BM_GETCHECK));
    EXPECT_EQ(1, Send(r2, BM_GETCHECK));
    EXPECT_EQ(0u, r1.GetStyle() & WS_TABSTOP);
    EXPECT_NE(0u, r2.GetStyle() & WS_TABSTOP);

    // Down from r2: r3 is disabled, r1 is the next available one.
    r3.EnableWindow(FALSE);
    host.clicks.clear();
    EXPECT_TRUE(KeyDown(r2, VK_DOWN));
    EXPECT_EQ(1, Send(r1, BM_GETCHECK));
    EXPECT_EQ(0, Send(r2, BM_GETCHECK));
    EXPECT_EQ(std::vector<int>{1}, host.clicks);

    // With the others disabled or hidden the key changes nothing and goes on.
    r2.ShowWindow(SW_HIDE);
    EXPECT_FALSE(KeyDown(r1, VK_DOWN));
    EXPECT_FALSE(KeyDown(r1, VK_UP));
    EXPECT_EQ(1, Send(r1, BM_GETCHECK));
    EXPECT_EQ(1u, host.clicks.size());
}

// Arrows on a radio button that is itself hidden or disabled change
// nothing, also when its group holds an available control of another kind:
// the group's walk never comes back to an unavailable button.
TEST_F(ButtonFixture, ArrowsOnAnUnavailableRadioButtonChangeNothing)
{
    CZaraButton& r1 = Make(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 1, CRect(10, 10, 100, 30));
    CZaraButton& r2 = Make(BS_AUTORADIOBUTTON, 2, CRect(10, 40, 100, 60));
    MakeChild(L"Edit", L"", WS_BORDER, CRect(10, 70, 100, 90), 3);
    Make(BS_PUSHBUTTON | WS_GROUP, 4, CRect(10, 100, 100, 120));
    Send(r1, BM_SETCHECK, 1);
    // r2, the group's other radio button, is out of reach as well.
    r2.ShowWindow(SW_HIDE);
    struct Case {
        const char* name;
        BOOL bHidden;
        WPARAM vk;
    } cases[] = {{"hidden, down", TRUE, VK_DOWN},
                 {"hidden, up", TRUE, VK_UP},
                 {"disabled, right", FALSE, VK_RIGHT},
                 {"disabled, left", FALSE, VK_LEFT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r1.ShowWindow(c.bHidden ? SW_HIDE : SW_SHOW);
        r1.EnableWindow(c.bHidden);
        host.clicks.clear();
        EXPECT_FALSE(KeyDown(r1, c.vk));
        EXPECT_EQ(1, Send(r1, BM_GETCHECK));
        EXPECT_TRUE(host.clicks.empty());
    }
}

// Unchecking a radio button also gathers the group's tab stops on it; a
// BM_SETCHECK that changes nothing leaves them alone.
TEST_F(ButtonFixture, UncheckingARadioButtonTakesTheGroupsTabStops)
{
    CZaraButton& r1 = Make(BS_AUTORADIOBUTTON | WS_GROUP, 1, CRect(10, 10, 100, 30));
    CZaraButton& r2 = Make(BS_AUTORADIOBUTTON, 2, CRect(10, 40, 100, 60));
    CZaraButton& r3 = Make(BS_AUTORADIOBUTTON, 3, CRect(10, 70, 100, 90));
    Make(BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 4, CRect(10, 100, 100, 120));
    Send(r1, BM_SETCHECK, 1);
    r1.ModifyStyle(WS_TABSTOP, 0);
    r2.ModifyStyle(0, WS_TABSTOP);

    Send(r1, BM_SETCHECK, 0);
    EXPECT_EQ(0, Send(r1, BM_GETCHECK));
    EXPECT_NE(0u, r1.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(0u, r2.GetStyle() & WS_TABSTOP);
    EXPECT_EQ(0u, r3.GetStyle() & WS_TABSTOP);

    // Already unchecked: nothing moves.
    r3.ModifyStyle(0, WS_TABSTOP);
    Send(r1, BM_SETCHECK, 0);
    EXPECT_NE(0u, r3.GetStyle() & WS_TABSTOP);
    EXPECT_NE(0u, r1.GetStyle() & WS_TABSTOP);
}

TEST_F(ButtonFixture, PressDragOutReleaseGivesNoClickButBackInDoes)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 9, CRect(10, 10, 110, 34));
    // Outside the button but over the host.
    const LPARAM outside = MAKELPARAM(150, 5);
    const LPARAM inside = MAKELPARAM(5, 5);

    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_TRUE(button.IsPressed());
    Send(button, WM_MOUSEMOVE, MK_LBUTTON, outside);
    EXPECT_FALSE(button.IsPressed());
    Send(button, WM_LBUTTONUP, 0, outside);
    EXPECT_TRUE(host.clicks.empty());

    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    Send(button, WM_MOUSEMOVE, MK_LBUTTON, outside);
    Send(button, WM_MOUSEMOVE, MK_LBUTTON, inside);
    EXPECT_TRUE(button.IsPressed());
    Send(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(std::vector<int>{9}, host.clicks);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ButtonFixture, ParentDestroyingTheButtonInsideTheClickIsSafe)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 5);
    const HWND hwnd = button.GetSafeHwnd();
    host.onClick = [&](int) { button.DestroyWindow(); };
    Click(button);
    EXPECT_EQ(std::vector<int>{5}, host.clicks);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(nullptr, button.GetSafeHwnd());
}

TEST_F(ButtonFixture, AutoRepeatClicksOnEveryTickWhilePressed)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 6);
    button.SetAutoRepeatMode(100);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Send(button, WM_TIMER, 1);
    Send(button, WM_TIMER, 1);
    EXPECT_EQ(2u, host.clicks.size());
    Send(button, WM_TIMER, 2);  // another timer does not click
    EXPECT_EQ(2u, host.clicks.size());
    Send(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(3u, host.clicks.size());  // the ordinary click on release
    Send(button, WM_TIMER, 1);          // released: no more repeats
    EXPECT_EQ(3u, host.clicks.size());
}

TEST_F(ButtonFixture, EnterClicksPushButtonsNotCheckBoxes)
{
    CZaraButton& push = Make(BS_PUSHBUTTON, 11);
    CZaraButton& check = Make(BS_AUTOCHECKBOX, 12, CRect(10, 40, 110, 60));
    EXPECT_TRUE(KeyDown(push, VK_RETURN));
    EXPECT_FALSE(KeyDown(check, VK_RETURN));
    EXPECT_EQ(std::vector<int>{11}, host.clicks);
}

TEST_F(ButtonFixture, DefaultButtonYieldsToAFocusedPushButton)
{
    CZaraButton& def = Make(BS_DEFPUSHBUTTON, 1);
    CZaraButton& other = Make(BS_PUSHBUTTON, 2, CRect(10, 40, 110, 64));
    CZaraButton& check = Make(BS_AUTOCHECKBOX, 3, CRect(10, 70, 110, 90));
    EXPECT_TRUE(def.IsDefaultButton(TRUE));
    other.SetFocus();
    EXPECT_FALSE(def.IsDefaultButton(TRUE));
    EXPECT_TRUE(def.IsDefaultButton(FALSE));
    check.SetFocus();
    EXPECT_TRUE(def.IsDefaultButton(TRUE));
    EXPECT_FALSE(other.IsDefaultButton(FALSE));
}

TEST(ButtonLayout, ImageLeftRightAboveTable)
{
    // Content rectangle 100x40, image 16x16, H 10, V 5.
    const CRect rect(0, 0, 100, 40);
    struct Case {
        BOOL bAbove, bRight, bText;
        CRect text, image;
    };
    const Case cases[] = {
        {FALSE, FALSE, TRUE, CRect(21, 0, 100, 40), CRect(5, 12, 21, 28)},
        {FALSE, TRUE, TRUE, CRect(0, 0, 79, 40), CRect(79, 12, 95, 28)},
        {TRUE, FALSE, TRUE, CRect(0, 21, 100, 35), CRect(42, 2, 58, 18)},
        {FALSE, FALSE, FALSE, CRect(0, 0, 100, 40), CRect(42, 12, 58, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bAbove << c.bRight << c.bText);
        const CZaraButton::ContentLayout layout =
            CZaraButton::CalcContentLayout(rect, CSize(16, 16), c.bText, c.bAbove, c.bRight, 10, 5);
        EXPECT_EQ(c.text, layout.rectText);
        EXPECT_EQ(c.image, layout.rectImage);
    }
    // Without an image the caption gets everything and the image nothing.
    const auto none = CZaraButton::CalcContentLayout(rect, CSize(0, 0), TRUE, FALSE, FALSE, 10, 5);
    EXPECT_EQ(rect, none.rectText);
    EXPECT_TRUE(none.rectImage.IsRectEmpty());
    // An image taller than the content starts at the top.
    const auto tall = CZaraButton::CalcContentLayout(CRect(0, 0, 100, 10), CSize(16, 16), TRUE, FALSE, FALSE, 10, 5);
    EXPECT_EQ(0, tall.rectImage.top);
}

TEST(ButtonLayout, CheckGlyphScalesOnlyAboveOneAndAHalf)
{
    CSize size(13, 13);
    int nGap = 2;
    EXPECT_FALSE(CZaraButton::ScaleCheckGlyph(1.5, size, nGap));
    EXPECT_EQ(CSize(13, 13), size);
    EXPECT_EQ(2, nGap);
    EXPECT_TRUE(CZaraButton::ScaleCheckGlyph(2.0, size, nGap));
    EXPECT_EQ(CSize(24, 24), size);
    EXPECT_EQ(4, nGap);
}

TEST(DrawOnGlass, GuardsNestAndRestore)
{
    const BOOL bBefore = CZaraToolBarImages::s_bIsDrawOnGlass;
    {
        CZaraDrawOnGlass outer(TRUE);
        EXPECT_TRUE(CZaraToolBarImages::s_bIsDrawOnGlass);
        {
            CZaraDrawOnGlass inner(FALSE);
            EXPECT_FALSE(CZaraToolBarImages::s_bIsDrawOnGlass);
        }
        EXPECT_TRUE(CZaraToolBarImages::s_bIsDrawOnGlass);
    }
    EXPECT_EQ(bBefore, CZaraToolBarImages::s_bIsDrawOnGlass);
}

TEST_F(ButtonFixture, ModeMessagesAndLookTable)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 1);
    button.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    button.SendMessage(ZARA_ONSETCONTROBACKSTAGEMMODE, 0);
    EXPECT_TRUE(button.m_bVisualManagerStyle);
    EXPECT_TRUE(button.m_bBackstageMode);
    button.SendMessage(ZARA_ONSETCONTROLVMMODE, FALSE);
    EXPECT_FALSE(button.m_bVisualManagerStyle);
    // WM_SETFONT is kept by the button, never given to the system button.
    HFONT hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    button.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    EXPECT_EQ((LRESULT)hFont, button.SendMessage(WM_GETFONT));
    EXPECT_EQ(hFont, button.m_hFont);

    // The looks read the button's state through the registered table.
    const zara::LookControlsTable& table = zara::LookControls();
    ASSERT_NE(nullptr, table.pfnIsDefaultButton);
    CZaraButton& check = Make(BS_CHECKBOX, 2, CRect(10, 40, 110, 60));
    EXPECT_FALSE(table.pfnIsButtonChecked(&check));
    check.SendMessage(BM_SETCHECK, 1);
    EXPECT_TRUE(table.pfnIsButtonChecked(&check));
    EXPECT_EQ(&check, table.pfnButtonWnd(&check));
    check.EnableWindow(FALSE);
    EXPECT_TRUE(table.pfnIsButtonDisabled(&check));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(table.pfnIsButtonPressed(&button));
    EXPECT_TRUE(table.pfnIsButtonHot(&button));
    button.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(table.pfnIsButtonPressed(&button));
}

}  // namespace

namespace {

TEST_F(ButtonFixture, ImagesFromResourcesPngOrBitmap)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 1);
    BITMAP bmp = {};
    HBITMAP hbmpGlyphs = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_ZARA_MENU_GLYPHS),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, hbmpGlyphs);
    ::GetObjectW(hbmpGlyphs, sizeof(bmp), &bmp);
    ::DeleteObject(hbmpGlyphs);

    // A bitmap resource, then a PNG one: each becomes the one normal image.
    for (UINT nId : {(UINT)IDB_ZARA_MENU_GLYPHS, (UINT)IDB_ZARA_MENU_GLYPHS_PNG}) {
        SCOPED_TRACE(nId);
        button.SetImage(nId);
        EXPECT_EQ(CSize(bmp.bmWidth, bmp.bmHeight), button.GetImageSize());
        EXPECT_EQ(1, button.m_ImageLists[0].GetCount());
        EXPECT_EQ(0, button.m_ImageLists[1].GetCount());
    }
    // Id 0 clears the half; an unknown id loads nothing.
    button.SetImage(0u);
    EXPECT_EQ(CSize(0, 0), button.GetImageSize());
    BOOL bScaled = FALSE;
    EXPECT_EQ(nullptr, CZaraButton::LoadImageResource(4711, FALSE, bScaled));
    // The checked half leaves the unchecked one alone.
    button.SetImage((UINT)IDB_ZARA_MENU_GLYPHS);
    button.SetCheckedImage((UINT)IDB_ZARA_MENU_GLYPHS_PNG);
    EXPECT_EQ(1, button.m_ImageLists[0].GetCount());
    EXPECT_EQ(1, button.m_ImageLists[4].GetCount());
}

}  // namespace

namespace {

TEST_F(ButtonFixture, ImageLeftOfTheCaptionStartsHalfAMarginIntoTheContent)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 1, CRect(0, 0, 100, 30), L"Go");
    button.m_nBorderStyle = 3;  // no border: the content is the client less 2 pixels
    DibCanvas picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.SetRaw(x, y, 0xFFFF0000);
    button.SetImage((HBITMAP)::CopyImage(picture.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), TRUE,
                    nullptr, FALSE);
    ASSERT_EQ(CSize(16, 16), button.GetImageSize());
    DibCanvas canvas(100, 30, RGB(255, 255, 255));
    button.DoDrawItem(&canvas.DC(), CRect(0, 0, 100, 30), 0);
    const int x0 = 2 + button.GetImageHorzMargin() / 2;  // 7 at 96 DPI
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(x0, 15));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(x0 + 15, 15));
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x0 - 1, 15));
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x0 + 16, 15));
    // Vertically centred in the 26-pixel content: rows 7 to 22.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(x0, 7));
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x0, 6));
}

}  // namespace

namespace {

TEST_F(ButtonFixture, ClippedCaptionBecomesTheTooltipAfterAResize)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 1, CRect(0, 0, 200, 24), L"Merge the selected databases");
    button.m_bTooltipIfClipped = TRUE;
    DibCanvas canvas(200, 24);
    button.SetWindowPos(nullptr, 0, 0, 40, 24, SWP_NOMOVE | SWP_NOZORDER);
    button.DoDrawItem(&canvas.DC(), CRect(0, 0, 40, 24), 0);
    EXPECT_STREQ(L"Merge the selected databases", button.m_strTooltipText);
    // Wide enough again: the tooltip goes.
    button.SetWindowPos(nullptr, 0, 0, 200, 24, SWP_NOMOVE | SWP_NOZORDER);
    button.DoDrawItem(&canvas.DC(), CRect(0, 0, 200, 24), 0);
    EXPECT_TRUE(button.m_strTooltipText.IsEmpty());
    // A multi-line caption never gets one.
    button.ModifyStyle(0, BS_MULTILINE);
    button.SetWindowPos(nullptr, 0, 0, 40, 24, SWP_NOMOVE | SWP_NOZORDER);
    button.DoDrawItem(&canvas.DC(), CRect(0, 0, 40, 24), 0);
    EXPECT_TRUE(button.m_strTooltipText.IsEmpty());
}

}  // namespace

// A look with large check glyphs and a check box drawing of its own, which
// records where the glyph goes.
class CLargeCheckLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CLargeCheckLook)
public:
    CSize GetCheckRadioDefaultSize() override { return CSize(30, 30); }
    BOOL DrawCheckBox(CDC*, CRect, BOOL, int, BOOL, BOOL) override
    {
        s_bOwnThemeDrawing = TRUE;
        return TRUE;
    }
    void OnDrawCheckBoxEx(CDC*, CRect rect, int, BOOL, BOOL, BOOL) override { s_rectGlyph = rect; }
    static inline CRect s_rectGlyph;
    static inline BOOL s_bOwnThemeDrawing = FALSE;
};
IMPLEMENT_DYNCREATE(CLargeCheckLook, CZaraVisualManager)

namespace {

// A check box in the look's style takes the look's glyph; outside it, the
// plain look's glyph and drawing, whatever the current look has of its own.
TEST_F(ButtonFixture, ACheckBoxOutsideTheLooksStyleKeepsThePlainGlyph)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CLargeCheckLook));
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CSize sizePlain = pLook->CZaraVisualManager::GetCheckRadioDefaultSize();
    ASSERT_NE(CSize(30, 30), sizePlain);
    for (const BOOL bStyled : {TRUE, FALSE}) {
        SCOPED_TRACE(bStyled ? "in the look's style" : "plain");
        CZaraButton& check = Make(BS_AUTOCHECKBOX, bStyled ? 1 : 2, CRect(10, 10, 150, 50), L"Check");
        check.m_bVisualManagerStyle = bStyled;
        CLargeCheckLook::s_rectGlyph.SetRectEmpty();
        CLargeCheckLook::s_bOwnThemeDrawing = FALSE;
        DibCanvas canvas(140, 40);
        check.DoDrawItem(&canvas.DC(), CRect(0, 0, 140, 40), 0);
        EXPECT_FALSE(CLargeCheckLook::s_bOwnThemeDrawing);
        const CSize sizeExpected = bStyled ? CSize(30, 30) : sizePlain;
        if (!CLargeCheckLook::s_rectGlyph.IsRectEmpty())
            EXPECT_EQ(sizeExpected, CLargeCheckLook::s_rectGlyph.Size());
        else
            EXPECT_FALSE(bStyled) << "the look's style draws the glyph through the look";
        // The measured size leaves room for the same glyph.
        const CSize sizeContent = check.SizeToContent(TRUE);
        const CSize sizeNoGlyph = [&] {
            check.m_bIsCheckBox = FALSE;
            const CSize size = check.SizeToContent(TRUE);
            check.m_bIsCheckBox = TRUE;
            return size;
        }();
        EXPECT_EQ(check.GetImageHorzMargin() + sizeExpected.cx, sizeContent.cx - sizeNoGlyph.cx);
    }
}

// A note wider than the button is measured on one line: the button grows
// to the note's width instead of wrapping it into a narrow, tall block.
TEST_F(ButtonFixture, SizeToContentMeasuresTheNoteOnOneLine)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 3, CRect(10, 10, 70, 40), L"Go");
    button.m_strNote = L"A note that is much wider than the button";
    CClientDC dc(&button);
    CFont* pOld = button.SelectFont(&dc);
    CRect rectLine(0, 0, 0, 0);
    dc.DrawText(button.m_strNote, rectLine, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOld);
    CFont* pOldLarge = dc.SelectObject(&g_globalData.m_fontLarge);
    const CSize sizeCaption = dc.GetTextExtent(L"Go");
    dc.SelectObject(pOldLarge);
    ASSERT_GT(rectLine.Width(), 60);

    const int H = button.GetImageHorzMargin(), V = button.GetVertMargin();
    const CSize size = button.SizeToContent(TRUE);
    EXPECT_EQ(std::max(static_cast<int>(sizeCaption.cx), rectLine.Width()) + 2 * H, size.cx);
    EXPECT_EQ(sizeCaption.cy + rectLine.Height() + V + 2 * V, size.cy);
}

}  // namespace

namespace {

// A 32-bit top-down DIB section filled with one BGRA pixel value.
HBITMAP MakeDib32(int cx, int cy, DWORD dwPixel)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hbmp != nullptr)
        std::fill_n(static_cast<DWORD*>(pBits), (size_t)cx * cy, dwPixel);
    return hbmp;
}

DWORD FirstPixel(HBITMAP hbmp)
{
    DIBSECTION ds = {};
    if (::GetObjectW(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr)
        return 0xDEADBEEF;
    // Bottom-up DIBs keep their first row last.
    const BYTE* pRow = static_cast<const BYTE*>(ds.dsBm.bmBits);
    if (ds.dsBmih.biHeight > 0)
        pRow += (size_t)ds.dsBm.bmWidthBytes * (ds.dsBm.bmHeight - 1);
    return *reinterpret_cast<const DWORD*>(pRow);
}

// Icons set after the button scaled its images are scaled too, as bitmaps are.
TEST_F(ButtonFixture, ImagesSetAfterScalingFollowTheDisplayScale)
{
    ScopedValue<double> scale(g_globalData.m_dblScale, 2.0);
    ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
    HBITMAP hbmColor = MakeDib32(16, 16, 0xFF2040C0);
    HBITMAP hbmMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO ii = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ASSERT_NE(nullptr, hIcon);
    for (const bool bIcon : {true, false}) {
        SCOPED_TRACE(bIcon ? "icon" : "bitmap");
        CZaraButton& button = Make(BS_PUSHBUTTON, bIcon ? 1 : 2);
        button.ScaleImages();
        if (bIcon)
            button.SetImage(hIcon, FALSE, nullptr, nullptr, TRUE);
        else
            button.SetImage(hbmColor, FALSE, nullptr, FALSE);
        EXPECT_EQ(CSize(32, 32), button.GetImageSize());
        EXPECT_EQ(CSize(32, 32), CSize(button.m_ImageLists[0].GetImageSize()));
    }
    ::DestroyIcon(hIcon);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
}

// A 32-bit bitmap of straight alpha is stored premultiplied; the caller's
// bitmap keeps its pixels.
TEST_F(ButtonFixture, StraightAlphaBitmapIsPremultiplied)
{
    CZaraButton& button = Make(BS_PUSHBUTTON, 1);
    const DWORD dwStraight = 0x80FFFFFF;  // white at half opacity
    HBITMAP hbmp = MakeDib32(4, 4, dwStraight);
    ASSERT_NE(nullptr, hbmp);
    button.SetImage(hbmp, FALSE, nullptr, FALSE);
    EXPECT_EQ(0x80808080u, FirstPixel(button.m_ImageLists[0].GetImageWell()));
    EXPECT_EQ(dwStraight, FirstPixel(hbmp));
    // Mapped to 3D colours the bitmap is left as it is.
    button.SetImage(hbmp, FALSE, nullptr, TRUE);
    EXPECT_EQ(dwStraight, FirstPixel(button.m_ImageLists[0].GetImageWell()));
    ::DeleteObject(hbmp);
}

// The pixel at (x, y) of a 32-bit DIB section (0xAARRGGBB).
DWORD DibPixel(HBITMAP hbmp, int x, int y)
{
    DIBSECTION ds = {};
    if (::GetObjectW(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr || x >= ds.dsBm.bmWidth ||
        y >= ds.dsBm.bmHeight)
        return 0xDEADBEEF;
    const int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
    const BYTE* pRow = static_cast<const BYTE*>(ds.dsBm.bmBits) + (size_t)ds.dsBm.bmWidthBytes * nRow;
    return reinterpret_cast<const DWORD*>(pRow)[x];
}

// An SVG picture comes rendered premultiplied: the button keeps its pixels
// as they are, so half-transparent white stays half-bright, not a quarter.
TEST_F(ButtonFixture, SvgResourceImageIsPremultipliedOnce)
{
    CZaraSVGImage svg;
    ASSERT_TRUE(svg.LoadFromResourceId(IDR_TEST_SVG_HALF_CLEAR));
    HBITMAP hbmpRendered = svg.ExportToBitmap(CSize(8, 4));
    ASSERT_NE(nullptr, hbmpRendered);
    CZaraButton& button = Make(BS_PUSHBUTTON, 1);
    button.SetImage((UINT)IDR_TEST_SVG_HALF_CLEAR);
    ASSERT_EQ(CSize(8, 4), button.GetImageSize());
    struct Case {
        const char* name;
        CPoint pt;
    };
    const Case cases[] = {{"opaque", CPoint(1, 2)}, {"half transparent", CPoint(6, 2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD dwRendered = DibPixel(hbmpRendered, c.pt.x, c.pt.y);
        EXPECT_EQ(dwRendered, DibPixel(button.m_ImageLists[0].GetImageWell(), c.pt.x, c.pt.y));
        // Premultiplied white: every colour channel equals the alpha.
        const DWORD dwAlpha = dwRendered >> 24;
        EXPECT_EQ(dwAlpha * 0x010101u, dwRendered & 0xFFFFFFu);
    }
    const DWORD dwEdgeAlpha = DibPixel(hbmpRendered, 6, 2) >> 24;
    EXPECT_GT(dwEdgeAlpha, 0x60u);
    EXPECT_LT(dwEdgeAlpha, 0xA0u);
    ::DeleteObject(hbmpRendered);
}

}  // namespace

namespace {

// An opaque icon of one colour (0xAARRGGBB pixels).
HICON MakeSolidIcon(int cx, DWORD dwPixel)
{
    HBITMAP hbmColor = MakeDib32(cx, cx, dwPixel);
    HBITMAP hbmMask = ::CreateBitmap(cx, cx, 1, 1, nullptr);
    ICONINFO ii = {TRUE, 0, 0, hbmMask, hbmColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hbmColor);
    ::DeleteObject(hbmMask);
    return hIcon;
}

// Opens the button's loaders of one half to the test.
class HalfLoadingButton : public CZaraButton {
public:
    using CZaraButton::SetImageInternal;
};

// Each loader fills the lists of the half its checked flag picks, by state.
TEST(ButtonImageLoaders, TheCheckedFlagPicksTheHalf)
{
    struct Case {
        LPCWSTR lpszName;
        std::function<void(HalfLoadingButton&)> load;
        std::vector<int> filled;  // the lists holding an image
    };
    auto icon = [] { return MakeSolidIcon(16, 0xFFFF0000); };
    auto bitmap = [] { return MakeDib32(16, 16, 0xFF00FF00); };
    const Case cases[] = {
        {L"icons, unchecked",
         [&](HalfLoadingButton& b) { b.SetImageInternal(icon(), TRUE, nullptr, FALSE, nullptr, TRUE, icon()); },
         {0, 3}},
        {L"icons, checked",
         [&](HalfLoadingButton& b) { b.SetImageInternal(icon(), TRUE, icon(), TRUE); }, {4, 5}},
        {L"bitmaps, unchecked",
         [&](HalfLoadingButton& b) { b.SetImageInternal(bitmap(), TRUE, bitmap(), FALSE, FALSE); }, {0, 1}},
        {L"bitmaps, checked",
         [&](HalfLoadingButton& b) { b.SetImageInternal(bitmap(), TRUE, nullptr, FALSE, TRUE, bitmap()); },
         {4, 6}},
        {L"ids, unchecked",
         [](HalfLoadingButton& b) { b.SetImageInternal((UINT)IDB_ZARA_MENU_GLYPHS, 0u, FALSE); }, {0}},
        {L"ids, checked",
         [](HalfLoadingButton& b) {
             b.SetImageInternal((UINT)IDB_ZARA_MENU_GLYPHS, 0u, TRUE, 0u, (UINT)IDB_ZARA_MENU_GLYPHS_PNG);
         },
         {4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        HalfLoadingButton button;
        c.load(button);
        for (int i = 0; i < 8; ++i) {
            const bool bFilled = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
            EXPECT_EQ(bFilled ? 1 : 0, button.m_ImageLists[i].GetCount()) << "list " << i;
        }
    }
}

// Each state icon given sets the image size in turn, so state icons of
// another size than the normal one decide where the image goes.
TEST_F(ButtonFixture, StateIconsOfOtherSizesSetTheImageSizeInTurn)
{
    struct Case {
        LPCWSTR lpszName;
        double dblScale;  // 1.0: no display scaling
        int cxNormal, cxHot, cxDisabled, cxPressed;  // 0: not given
        BOOL bChecked;
        CSize sizeExpected;
    };
    const Case cases[] = {
        {L"normal only", 1.0, 16, 0, 0, 0, FALSE, CSize(16, 16)},
        {L"larger hot", 1.0, 16, 24, 0, 0, FALSE, CSize(24, 24)},
        {L"hot and disabled", 1.0, 16, 24, 20, 0, FALSE, CSize(20, 20)},
        {L"smaller pressed", 1.0, 24, 0, 0, 12, FALSE, CSize(12, 12)},
        {L"checked half", 1.0, 16, 20, 0, 0, TRUE, CSize(20, 20)},
        {L"scaled twice", 2.0, 16, 12, 0, 0, FALSE, CSize(24, 24)},
    };
    const DWORD dwRed = 0xFFFF0000;
    int nId = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        ScopedValue<double> scale(g_globalData.m_dblScale, c.dblScale);
        ScopedValue<BOOL> scaling(g_globalData.m_bScaling, c.dblScale != 1.0);
        // A push-like check box can be checked and still draws as a push button.
        CZaraButton& button =
            Make(c.bChecked ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON, nId, CRect(0, 0, 100, 30), L"Go");
        ++nId;
        button.m_nBorderStyle = 3;  // no border: the content is the client less 2 pixels
        if (c.dblScale != 1.0)
            button.ScaleImages();
        const HICON icons[4] = {MakeSolidIcon(c.cxNormal, dwRed),
                                c.cxHot != 0 ? MakeSolidIcon(c.cxHot, 0xFF00FF00) : nullptr,
                                c.cxDisabled != 0 ? MakeSolidIcon(c.cxDisabled, 0xFF0000FF) : nullptr,
                                c.cxPressed != 0 ? MakeSolidIcon(c.cxPressed, 0xFF00FFFF) : nullptr};
        if (c.bChecked) {
            button.SetCheck(BST_CHECKED);
            ASSERT_TRUE(button.IsChecked());
            button.SetCheckedImage(icons[0], TRUE, icons[1], icons[2], TRUE, icons[3]);
        } else {
            button.SetImage(icons[0], TRUE, icons[1], icons[2], TRUE, icons[3]);
        }
        EXPECT_EQ(c.sizeExpected, button.GetImageSize());

        // The normal image is drawn at the top-left of an image rectangle of
        // that size, centred in the 26-pixel-high content.
        DibCanvas canvas(100, 30, RGB(255, 255, 255));
        button.DoDrawItem(&canvas.DC(), CRect(0, 0, 100, 30), 0);
        const int x0 = 2 + button.GetImageHorzMargin() / 2;
        const int y0 = 2 + std::max(0, (26 - (int)c.sizeExpected.cy) / 2);
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(x0, y0));
        EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x0, y0 - 1));
        EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(x0 - 1, y0));
    }
}

}  // namespace

namespace button_test {

// The colour of one pixel of a bitmap.
COLORREF PixelOf(HBITMAP hbmp, int x, int y)
{
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, hbmp);
    const COLORREF clr = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return clr;
}

// Checked images given after a standard glyph replace it: the glyph is
// drawn before any image, so a glyph left behind would hide them.
TEST_F(ButtonFixture, CheckedImagesReplaceAStandardGlyph)
{
    CZaraButton& button = Make(BS_AUTOCHECKBOX | BS_PUSHLIKE, 1, CRect(0, 0, 100, 30), L"Go");
    button.m_nBorderStyle = 3;  // no border: the content is the client less 2 pixels
    button.SetStdImage(0);
    button.SetCheck(BST_CHECKED);
    ASSERT_TRUE(button.IsChecked());
    button.SetCheckedImage(MakeSolidIcon(16, 0xFFFF0000), TRUE, nullptr, nullptr, TRUE);
    EXPECT_EQ(CSize(16, 16), button.GetImageSize());
    DibCanvas canvas(100, 30, RGB(255, 255, 255));
    button.DoDrawItem(&canvas.DC(), CRect(0, 0, 100, 30), 0);
    const int x0 = 2 + button.GetImageHorzMargin() / 2, y0 = 2 + (26 - 16) / 2;
    for (const CPoint pt : {CPoint(x0, y0), CPoint(x0 + 8, y0 + 8), CPoint(x0 + 15, y0 + 15)})
        EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
}

// An SVG resource is one picture, nested pieces and all; a list of SVG
// resources under the id is not a button image.
TEST(ButtonImageLoaders, AnSvgResourceIsRenderedWhole)
{
    struct Case {
        LPCWSTR lpszName;
        UINT nId;
        bool bLoads;
    };
    const Case cases[] = {
        {L"picture with nested pieces", IDR_TEST_SVG_HALVES, true},
        {L"list of pictures", IDR_TEST_SVGLIST_HALVES, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        BOOL bScaled = FALSE;
        HBITMAP hbmp = CZaraButton::LoadImageResource(c.nId, FALSE, bScaled);
        EXPECT_FALSE(bScaled);
        if (!c.bLoads) {
            EXPECT_EQ(nullptr, hbmp);
            if (hbmp != nullptr)
                ::DeleteObject(hbmp);
            continue;
        }
        ASSERT_NE(nullptr, hbmp);
        BITMAP bmp = {};
        ::GetObjectW(hbmp, sizeof(bmp), &bmp);
        EXPECT_EQ(CSize(16, 8), CSize(bmp.bmWidth, bmp.bmHeight));
        EXPECT_EQ(RGB(255, 0, 0), PixelOf(hbmp, 3, 4));
        EXPECT_EQ(RGB(0, 0, 255), PixelOf(hbmp, 12, 4));
        ::DeleteObject(hbmp);
    }
}

// Without a normal image nothing is shown, but the state images handed over
// with auto-destroy are still freed (the resource loader hands its loaded
// state bitmaps over this way when the normal one does not load).
TEST(ButtonImageLoaders, StateImagesWithoutANormalOneAreStillFreed)
{
    struct Case {
        LPCWSTR lpszName;
        bool bBitmap;
        std::function<void(HalfLoadingButton&, HBITMAP, HICON)> set;
    };
    const Case cases[] = {
        {L"hot bitmap", true,
         [](HalfLoadingButton& b, HBITMAP hbmp, HICON) { b.SetImage((HBITMAP) nullptr, TRUE, hbmp, FALSE); }},
        {L"checked pressed bitmap", true,
         [](HalfLoadingButton& b, HBITMAP hbmp, HICON) {
             b.SetImageInternal((HBITMAP) nullptr, TRUE, nullptr, FALSE, TRUE, nullptr, hbmp);
         }},
        {L"hot icon", false,
         [](HalfLoadingButton& b, HBITMAP, HICON hIcon) { b.SetImage((HICON) nullptr, TRUE, hIcon); }},
        {L"checked disabled icon", false,
         [](HalfLoadingButton& b, HBITMAP, HICON hIcon) {
             b.SetCheckedImage((HICON) nullptr, TRUE, nullptr, hIcon);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        HBITMAP hbmp = c.bBitmap ? MakeDib32(8, 8, 0xFF00FF00) : nullptr;
        HICON hIcon = c.bBitmap ? nullptr : MakeSolidIcon(8, 0xFF00FF00);
        ASSERT_TRUE(hbmp != nullptr || hIcon != nullptr);
        HalfLoadingButton button;
        c.set(button, hbmp, hIcon);
        EXPECT_EQ(CSize(0, 0), button.GetImageSize());
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(0, button.m_ImageLists[i].GetCount()) << "list " << i;
        if (c.bBitmap) {
            EXPECT_EQ(0u, (unsigned)::GetObjectType(hbmp)) << "the bitmap was freed";
        } else {
            ICONINFO ii = {};
            const BOOL bIconAlive = ::GetIconInfo(hIcon, &ii);
            if (bIconAlive) {
                ::DeleteObject(ii.hbmColor);
                ::DeleteObject(ii.hbmMask);
                ::DestroyIcon(hIcon);
            }
            EXPECT_FALSE(bIconAlive) << "the icon was destroyed";
        }
    }
}

}  // namespace button_test
