// The colour picker: its cells and their snapping, the preview and plane
// painted through a palette, the plane's and bars' mouse and keys, the
// notifications it sends and the ones it does not.
#include <gtest/gtest.h>

#include "CZaraColor.h"
#include "CZaraColorPickerCtrl.h"
#include "ControlsTestHost.h"
#include "DibCanvas.h"
#include "ZaraColorMath.h"

#include <cmath>

namespace {

// Holds one picker and the palette it paints through. Make creates the picker for a given type,
// and Paint draws it into a bitmap whose pixels a test can read.
class ColorPickerTest : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        CClientDC dc(&host);
        // A halftone palette for the host's device context. Once attached, the handle belongs to
        // the palette object, which frees it.
        palette.Attach(::CreateHalftonePalette(dc.GetSafeHdc()));
    }
    void TearDown() override
    {
        // The picker's window goes before its parent, the host. A test that made no picker leaves
        // nothing to destroy.
        if (picker.GetSafeHwnd() != nullptr)
            picker.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    void Make(int nType, const CRect& rect = CRect(10, 10, 140, 140))
    {
        // The type is set before the window exists. The waiting messages are then handled and the
        // recorded notifications dropped, so a test counts from zero.
        picker.SetType(nType);
        ASSERT_TRUE(picker.Create(L"", WS_CHILD | WS_VISIBLE, rect, &host, 44));
        picker.SetPalette(&palette);
        Pump();
        host.clicks.clear();
    }
    void Paint(DibCanvas& canvas)
    {
        // The control is an owner-drawn button, so the structure its parent would pass on is
        // filled by hand and DrawItem is called directly. The target is then the canvas and not
        // the screen.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = picker.GetSafeHwnd();
        dis.hDC = canvas.DC().GetSafeHdc();
        picker.GetClientRect(&dis.rcItem);
        picker.DrawItem(&dis);
    }

    // Declared before the picker and therefore destroyed after it, so the palette outlives the
    // control that uses it.
    CPalette palette;
    CZaraColorPickerCtrl picker;
};

TEST_F(ColorPickerTest, WithoutAPaletteNothingIsPainted)
{
    Make(CZaraColorPickerCtrl::PREVIEW);
    // Takes back the palette that Make has set. With a tolerance of 0, a single pixel that differs
    // from the magenta background would be counted.
    picker.SetPalette(nullptr);
    DibCanvas canvas(130, 130, RGB(255, 0, 255));
    Paint(canvas);
    EXPECT_EQ(0, canvas.CountNot(RGB(255, 0, 255), 0));
}

TEST_F(ColorPickerTest, ThePreviewShowsTheColourAboveTheOriginal)
{
    Make(CZaraColorPickerCtrl::PREVIEW);
    picker.SetColor(RGB(255, 0, 0));
    picker.SetOriginalColor(RGB(0, 0, 255));
    DibCanvas canvas(130, 130, RGB(255, 0, 255));
    Paint(canvas);
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(60, 30));
    // The client area is 130 high and is split at 65: row 64 is the last of the current colour and
    // row 65 the first of the original one.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(60, 64));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(60, 65));
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(60, 120));
    EXPECT_NE(RGB(255, 0, 0), canvas.Pixel(0, 30)) << "the frame";
}

TEST_F(ColorPickerTest, TheHoneycombHas127SnappedCellsAndClicksBetweenThemChangeNothing)
{
    Make(CZaraColorPickerCtrl::HEX);
    DibCanvas canvas(130, 130);
    Paint(canvas);
    // One cell in the middle and six rings of 6, 12, up to 36 cells: 1 + 6 * 21 = 127. The cells
    // are read after a paint.
    ASSERT_EQ(127, picker.GetCellCount());
    EXPECT_EQ(RGB(255, 255, 255), picker.GetCell(0)->GetColor());
    EXPECT_EQ(CPoint(65, 65), picker.GetCell(0)->GetCenter());
    EXPECT_GT(picker.GetCell(1)->GetCenter().x, 65) << "ring 1 starts to the right";
    for (int i = 1; i < 127; ++i) {
        const COLORREF clr = picker.GetCell(i)->GetColor();
        // Components close to 0, 128, 192 and 255 are pulled onto those values, so none may lie in
        // 1 to 15, 113 to 143 except 128, 177 to 207 except 192, or 240 to 254.
        for (int v : {(int)GetRValue(clr), (int)GetGValue(clr), (int)GetBValue(clr)}) {
            EXPECT_FALSE(v > 0 && v < 16) << i;
            EXPECT_FALSE(v > 239 && v < 255) << i;
            EXPECT_FALSE(v != 128 && std::abs(v - 128) < 16) << i;
            EXPECT_FALSE(v != 192 && std::abs(v - 192) < 16) << i;
        }
    }
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(host.clicks.empty()) << "a corner outside the cells";
    // Ring 1 has cells 1 to 6, so 7 is the first cell of ring 2.
    const CPoint ptCell = picker.GetCell(7)->GetCenter();
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCell.x, ptCell.y));
    picker.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCell.x, ptCell.y));
    EXPECT_EQ(picker.GetCell(7)->GetColor(), picker.GetColor());
    // 44 is the control id given in Make. Press and release together notify the parent once.
    EXPECT_EQ(std::vector<int>({44}), host.clicks);
}

TEST_F(ColorPickerTest, CellsSnapAndHexagonsStandOnACorner)
{
    // A component snaps when its distance is below the tolerance: 15 goes to 0, but 16 stays. 240
    // is 15 away from 255; 140 and 180 are 12 away from 128 and 192; 100 is near none of them. A
    // tolerance of 0 snaps nothing.
    EXPECT_EQ(0, CZaraCellObj::SnapColorComponent(15, 16));
    EXPECT_EQ(16, CZaraCellObj::SnapColorComponent(16, 16));
    EXPECT_EQ(255, CZaraCellObj::SnapColorComponent(240, 16));
    EXPECT_EQ(128, CZaraCellObj::SnapColorComponent(140, 16));
    EXPECT_EQ(192, CZaraCellObj::SnapColorComponent(180, 16));
    EXPECT_EQ(100, CZaraCellObj::SnapColorComponent(100, 16));
    EXPECT_EQ(5, CZaraCellObj::SnapColorComponent(5, 0));
    POINT pts[6];
    CZaraCellObj::CalcPoints(50, 50, 20, pts);
    // The left edge is half the size from the centre, 50 - 10 = 40. The upper left corner lies 11
    // / 2 = 5 above the middle, and the top and bottom corners are at 40 and 60.
    EXPECT_EQ(40, pts[0].x);
    EXPECT_EQ(50 - 5, pts[0].y) << "(int)(20 * 0.577) / 2";
    EXPECT_EQ(50, pts[1].x);
    EXPECT_EQ(40, pts[1].y);
    EXPECT_EQ(60, pts[4].y);
}

TEST_F(ColorPickerTest, TheGreyStripRunsFromWhiteToBlackCentred)
{
    Make(CZaraColorPickerCtrl::HEX_GREYSCALE, CRect(0, 0, 260, 40));
    DibCanvas canvas(260, 40);
    Paint(canvas);
    ASSERT_EQ(17, picker.GetCellCount());
    EXPECT_EQ(RGB(255, 255, 255), picker.GetCell(0)->GetColor());
    // The values fit steps of 15: 255 - 15 = 240 and 255 - 15 * 15 = 30, and the last cell is
    // plain black. 240 would have become 255 in the honeycomb, so the greys are not snapped that
    // way.
    EXPECT_EQ(RGB(240, 240, 240), picker.GetCell(1)->GetColor());
    EXPECT_EQ(RGB(30, 30, 30), picker.GetCell(15)->GetColor());
    EXPECT_EQ(RGB(0, 0, 0), picker.GetCell(16)->GetColor());
    const int nLeft = picker.GetCell(0)->GetCenter().x - picker.GetCell(0)->GetSize() / 2;
    const int nRight = picker.GetCell(16)->GetCenter().x + picker.GetCell(16)->GetSize() / 2;
    EXPECT_LE(std::abs(nLeft - (260 - nRight)), 2) << "centred";

    picker.SelectColor(RGB(255, 255, 255));
    picker.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(RGB(240, 240, 240), picker.GetColor());
    picker.SendMessage(WM_KEYDOWN, VK_LEFT);
    // Left has already gone back to white, the first cell. There is no honeycomb beside this
    // strip, so Up has nowhere to go and sends nothing: two steps, two notifications.
    picker.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(RGB(255, 255, 255), picker.GetColor()) << "nothing before the first";
    EXPECT_EQ(2u, host.clicks.size());
}

// On the standard page the keys cross between the honeycomb and the grey
// strip: Down below the honeycomb's last row goes to the strip's white
// cell, Left or Up from the strip's first cell to the honeycomb's cell 1.
// The picker left behind takes that colour and tells its parent.
TEST_F(ColorPickerTest, TheKeysCrossBetweenTheHoneycombAndTheGreyStrip)
{
    Make(CZaraColorPickerCtrl::HEX);
    CZaraColorPickerCtrl greys;
    greys.SetType(CZaraColorPickerCtrl::HEX_GREYSCALE);
    ASSERT_TRUE(greys.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 150, 270, 190), &host, 45));
    greys.SetPalette(&palette);
    DibCanvas canvasHex(130, 130), canvasGreys(260, 40);
    Paint(canvasHex);
    // Paint draws the fixture's own picker, so the strip is drawn here in the same way. Both need
    // their cells before the keys can move between them.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = greys.GetSafeHwnd();
    dis.hDC = canvasGreys.DC().GetSafeHdc();
    greys.GetClientRect(&dis.rcItem);
    greys.DrawItem(&dis);
    ASSERT_EQ(127, picker.GetCellCount());
    ASSERT_EQ(17, greys.GetCellCount());

    // A honeycomb cell that the keys start from and that has none below it.
    auto CellAt = [this](CPoint pt) {
        for (int i = 0; i < picker.GetCellCount(); ++i)
            if (picker.GetCell(i)->HitTest(pt))
                return i;
        return -1;
    };
    int nBottom = -1;
    for (int i = 0; i < picker.GetCellCount() && nBottom < 0; ++i) {
        const CZaraCellObj* pCell = picker.GetCell(i);
        const int s = pCell->GetSize();
        int nFirst = 0;
        // The start is chosen by colour, and snapping can give two cells the same one. Only the
        // first cell of a colour is sure to be the start, so later duplicates are passed over. The
        // loop ends at i at the latest.
        while (picker.GetCell(nFirst)->GetColor() != pCell->GetColor())
            ++nFirst;
        // Neighbouring rows are shifted by half a cell, so the point half a size to the right and
        // one size down would fall into the next row if there were one.
        if (nFirst == i && CellAt(pCell->GetCenter() + CPoint(s / 2, s)) < 0)
            nBottom = i;
    }
    ASSERT_GE(nBottom, 0);

    struct Case {
        const char* name;
        CZaraColorPickerCtrl* pFrom;
        COLORREF clrStart;
        UINT nKey;
        CZaraColorPickerCtrl* pFocus;
        COLORREF clrAfter;
    };
    const Case cases[] = {
        {"down below the honeycomb", &picker, picker.GetCell(nBottom)->GetColor(), VK_DOWN, &greys,
         RGB(255, 255, 255)},
        {"left from the first grey", &greys, RGB(255, 255, 255), VK_LEFT, &picker, picker.GetCell(1)->GetColor()},
        {"up from the first grey", &greys, RGB(255, 255, 255), VK_UP, &picker, picker.GetCell(1)->GetColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting the start colour and moving the focus come before the list is cleared, so only
        // the key's own notification is compared.
        c.pFrom->SelectColor(c.clrStart);
        c.pFrom->SetFocus();
        host.clicks.clear();
        c.pFrom->SendMessage(WM_KEYDOWN, c.nKey);
        EXPECT_EQ(c.pFocus->GetSafeHwnd(), ::GetFocus());
        // The picker that loses the focus is the one that holds the new colour and tells the
        // parent; the one that gains it adds no notification.
        EXPECT_EQ(c.clrAfter, c.pFrom->GetColor());
        EXPECT_EQ(std::vector<int>({c.pFrom->GetDlgCtrlID()}), host.clicks);
    }
    greys.DestroyWindow();
}

TEST_F(ColorPickerTest, DraggingOnThePlaneWithCtrlOrShiftKeepsOneComponent)
{
    Make(CZaraColorPickerCtrl::PICKER, CRect(0, 0, 200, 100));
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 25));
    double dHue = 0, dLum = 0, dSat = 0;
    picker.GetHLS(&dHue, &dLum, &dSat);
    // Hue runs across and saturation up: 50 / 200 = 0.25 and 1 - 25 / 100 = 0.75. The lightness is
    // not on this plane and stays at 0.5.
    EXPECT_DOUBLE_EQ(0.25, dHue);
    EXPECT_DOUBLE_EQ(0.75, dSat);
    EXPECT_EQ(HlsToColor(0.25, 0.5, 0.75), picker.GetColor());
    // The point alone would give hue 0.75. Ctrl holds it at 0.25, while the saturation follows to
    // 1 - 50 / 100 = 0.5.
    picker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(150, 50));
    picker.GetHLS(&dHue, &dLum, &dSat);
    EXPECT_DOUBLE_EQ(0.25, dHue) << "Ctrl keeps the hue";
    EXPECT_DOUBLE_EQ(0.5, dSat);
    // Now the hue follows to 150 / 200 = 0.75. The top edge would mean saturation 1, but Shift
    // holds it at 0.5.
    picker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(150, 0));
    picker.GetHLS(&dHue, &dLum, &dSat);
    EXPECT_DOUBLE_EQ(0.75, dHue);
    EXPECT_DOUBLE_EQ(0.5, dSat) << "Shift keeps the saturation";
    picker.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 500));
    picker.GetHLS(&dHue, &dLum, &dSat);
    EXPECT_DOUBLE_EQ(1.0, dHue) << "clamped into the client area";
    EXPECT_DOUBLE_EQ(0.0, dSat);
    picker.SendMessage(WM_LBUTTONUP, 0, 0);
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    // The press and the three moves with the button down make four. Neither the release nor the
    // move after it changes the colour.
    EXPECT_EQ(4u, host.clicks.size()) << "no capture, no change";
}

TEST_F(ColorPickerTest, KeyStepsStopAtTheEndsWithoutNotifying)
{
    Make(CZaraColorPickerCtrl::LUMINANCE, CRect(0, 0, 60, 110));
    // The lightness starts just below its end, so the next step is cut short at 1. The
    // notification count below also shows that this call sends none itself.
    picker.SetHLS(0.0, 0.95, 1.0, FALSE);
    picker.SendMessage(WM_KEYDOWN, VK_UP);
    double dHue = 0, dLum = 0, dSat = 0;
    picker.GetHLS(&dHue, &dLum, &dSat);
    EXPECT_DOUBLE_EQ(1.0, dLum);
    EXPECT_EQ(1u, host.clicks.size());
    picker.SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(1u, host.clicks.size()) << "at 1 nothing changes";
    picker.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(1u, host.clicks.size()) << "not a key of the bar";
    EXPECT_EQ(picker.GetMarkerPoint().y, 5) << "lightness 1 at the top of the bar";

    // The bar starts at y = 5 and, with the same margin below, is 100 high in a control of 110: 1
    // - (55 - 5) / 100 = 0.5.
    picker.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 55));
    picker.SendMessage(WM_LBUTTONUP, 0, 0);
    picker.GetHLS(&dHue, &dLum, &dSat);
    EXPECT_DOUBLE_EQ(0.5, dLum) << "the middle of the bar";
}

TEST_F(ColorPickerTest, AccessibilityNamesTheControlAndSpellsItsColour)
{
    Make(CZaraColorPickerCtrl::PREVIEW);
    CZaraColor::GetNamedColorList();  // fills the colour names
    VARIANT self = {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR bstr = nullptr;
    ASSERT_EQ(S_OK, picker.get_accName(self, &bstr));
    // The window text is empty, so the fixed name is given. Once a text is set further down, that
    // text is the name.
    EXPECT_STREQ(L"ColorPicker", bstr);
    ::SysFreeString(bstr);
    // A named colour answers its name, any other its hex form.
    const struct {
        COLORREF clr;
        LPCWSTR lpszValue;
    } values[] = {
        {RGB(25, 25, 112), L"Midnight Blue"},
        {RGB(255, 1, 0), L"Hex={FF,01,00}"},
    };
    for (const auto& v : values) {
        picker.SetColor(v.clr);
        ASSERT_EQ(S_OK, picker.get_accValue(self, &bstr));
        EXPECT_STREQ(v.lpszValue, bstr);
        ::SysFreeString(bstr);
    }
    VARIANT child = self;
    // The control has no children, so an id other than its own gives S_FALSE. A variant that holds
    // no number is an invalid argument instead.
    child.lVal = 3;
    EXPECT_EQ(S_FALSE, picker.get_accValue(child, &bstr));
    VARIANT wrong = {};
    wrong.vt = VT_BSTR;
    EXPECT_EQ(E_INVALIDARG, picker.get_accValue(wrong, &bstr));
    picker.SetWindowText(L"Current");
    ASSERT_EQ(S_OK, picker.get_accName(self, &bstr));
    EXPECT_STREQ(L"Current", bstr);
    ::SysFreeString(bstr);
}

TEST_F(ColorPickerTest, ThePlaneIsPaintedHueAcrossSaturationUp)
{
    Make(CZaraColorPickerCtrl::PICKER, CRect(0, 0, 100, 100));
    DibCanvas canvas(100, 100);
    Paint(canvas);
    const COLORREF clrTopMiddle = canvas.Pixel(50, 2);
    double dHue = 0, dSat = 0, dLum = 0;
    // The order here is hue, saturation, lightness, while GetHLS and HlsToColor take the lightness
    // second. Mixing them up compiles without complaint, as all three are doubles.
    ColorToHls(clrTopMiddle, dHue, dSat, dLum);
    // Column 50 of 100 stands for hue 0.5, and row 2 for a saturation of about 0.98. The bounds
    // are loose because the painted colour is not exact.
    EXPECT_NEAR(0.5, dHue, 0.05) << "cyan-ish in the middle";
    EXPECT_GT(dSat, 0.8);
    // Row 97 stands for a saturation of about 0.03, where little of the hue is left.
    const COLORREF clrBottom = canvas.Pixel(50, 97);
    ColorToHls(clrBottom, dHue, dSat, dLum);
    EXPECT_LT(dSat, 0.1) << "grey at the bottom";
}

}  // namespace
