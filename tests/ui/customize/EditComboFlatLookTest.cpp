// What the looks learn from the toolbar edit and combo buttons: the edit
// boxes' class-wide flat mode decides the XP and VS2010 edit borders, and a
// dialog combo box's stand-in button carries the flat mark that the flat
// looks draw as a flat push button.
#include <gtest/gtest.h>

#include "CZaraComboBox.h"
#include "CZaraGlobalData.h"
#include "CZaraToolbarComboBoxButton.h"
#include "CZaraToolbarEditBoxButton.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2010.h"
#include "CZaraVisualManagerVS2012.h"
#include "CZaraVisualManagerXP.h"
#include "CZaraWnd.h"
#include "DibCanvas.h"
#include "ZaraLookToolbarsTable.h"

namespace {

// Checks how the looks react to marks kept on toolbar edit and combo buttons. The marks are asked
// for through function pointers in the table from LookToolbars, and most tests then let a look
// draw on a small canvas and compare single pixels. Use picks the look by runtime class and must
// come before the drawing; the tests check the kind of the result before they rely on it. The flat
// mode and the chosen look are both global, so TearDown goes back to flat and to no chosen look.
class FlatLookTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Flat is the mode the first test expects at the start, so leaving it off would make that
        // test depend on the order of the run.
        CZaraToolbarEditBoxButton::SetFlatMode(TRUE);
        CZaraVisualManager::SetDefaultManager(nullptr);
    }
    static CZaraVisualManager* Use(CRuntimeClass* pLook)
    {
        CZaraVisualManager::SetDefaultManager(pLook);
        return CZaraVisualManager::GetInstance();
    }
};

TEST_F(FlatLookTest, TheEditBoxesStartFlatAndTheLooksHearTheSwitch)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsEditBoxFlatStyle);
    EXPECT_TRUE(CZaraToolbarEditBoxButton::IsFlatMode());
    EXPECT_TRUE(table.pfnIsEditBoxFlatStyle());
    // The table was fetched before the switch, so its function has to read the current mode at the
    // call and not a value kept from earlier.
    CZaraToolbarEditBoxButton::SetFlatMode(FALSE);
    EXPECT_FALSE(table.pfnIsEditBoxFlatStyle());
}

TEST_F(FlatLookTest, TheFlatModeDecidesTheXPAndVS2010EditBorders)
{
    const COLORREF white = RGB(255, 255, 255);
    enum Border { None, OneColour, Sunken };
    struct Case {
        const char* lpszName;
        CRuntimeClass* pLook;
        BOOL bFlat;
        BOOL bHighlighted;
        Border expected;
    };
    // The XP look's flat border depends on highlighting: quiet draws nothing, highlighted a single
    // colour. VS2010 draws its flat border even when quiet, and without flat mode only when
    // highlighted. In both looks, not flat and highlighted gives the sunken edge.
    const Case cases[] = {
        {"XP flat, quiet", RUNTIME_CLASS(CZaraVisualManagerXP), TRUE, FALSE, None},
        {"XP flat, highlighted", RUNTIME_CLASS(CZaraVisualManagerXP), TRUE, TRUE, OneColour},
        {"XP not flat, highlighted", RUNTIME_CLASS(CZaraVisualManagerXP), FALSE, TRUE, Sunken},
        {"VS2010 flat, quiet", RUNTIME_CLASS(CZaraVisualManagerVS2010), TRUE, FALSE, OneColour},
        {"VS2010 not flat, quiet", RUNTIME_CLASS(CZaraVisualManagerVS2010), FALSE, FALSE, None},
        {"VS2010 not flat, highlighted", RUNTIME_CLASS(CZaraVisualManagerVS2010), FALSE, TRUE, Sunken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        CZaraToolbarEditBoxButton::SetFlatMode(c.bFlat);
        CZaraVisualManager* pLook = Use(c.pLook);
        ASSERT_TRUE(pLook->IsKindOf(c.pLook));
        DibCanvas canvas(40, 20, white);
        // GDI rectangles leave out their right and bottom edges, so (2, 2, 38, 18) covers pixels 2
        // to 37 across and 2 to 17 down; the corners read below are the first and last of these.
        pLook->OnDrawEditBorder(&canvas.DC(), CRect(2, 2, 38, 18), FALSE, c.bHighlighted, nullptr);
        const COLORREF clrTopLeft = canvas.Pixel(2, 2);
        const COLORREF clrBottomRight = canvas.Pixel(37, 17);
        EXPECT_EQ(white, canvas.Pixel(20, 10)) << "the inside is left alone";
        switch (c.expected) {
        case None:
            // Counts over the whole canvas, since two white corners alone would not prove that
            // nothing was drawn.
            EXPECT_EQ(0, canvas.CountNot(white));
            break;
        case OneColour:
            // Without this check two untouched white corners would pass the equality below.
            EXPECT_NE(white, clrTopLeft);
            EXPECT_EQ(clrTopLeft, clrBottomRight);
            break;
        case Sunken:
            EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), clrTopLeft);
            EXPECT_NE(clrTopLeft, clrBottomRight);
            break;
        }
    }
}

TEST_F(FlatLookTest, ADialogComboBoxsDropButtonIsMarkedFlatAndTheVS2012LookFillsItWithTheBarFace)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsComboButtonFlat);
    const zara::ControlComboButton flat(TRUE), plain;
    ASSERT_NE(nullptr, flat.Get());
    ASSERT_NE(nullptr, plain.Get());
    EXPECT_TRUE(flat.Get()->IsFlatCombo());
    EXPECT_FALSE(plain.Get()->IsFlatCombo());
    EXPECT_TRUE(table.pfnIsComboButtonFlat(flat.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonFlat(plain.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonFlat(nullptr));
    EXPECT_FALSE(CZaraToolbarComboBoxButton().IsFlatCombo()) << "clear at construction";

    CZaraVisualManager* pLook = Use(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerVS2012)));
    const COLORREF magenta = RGB(255, 0, 255);
    DibCanvas flatCanvas(20, 20, magenta), plainCanvas(20, 20, magenta);
    // The two calls differ only in canvas and button, so a difference in the corner pixels has to
    // come from the flat mark.
    pLook->OnDrawComboDropButton(&flatCanvas.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, flat.Get());
    pLook->OnDrawComboDropButton(&plainCanvas.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, FALSE, plain.Get());
    EXPECT_EQ(g_globalData.m_clrBarFace, flatCanvas.Pixel(0, 0)) << "a flat push button's face";
    EXPECT_EQ(g_globalData.m_clrBarFace, flatCanvas.Pixel(19, 19));
    EXPECT_NE(g_globalData.m_clrBarFace, plainCanvas.Pixel(0, 0)) << "the toolbar's own button is not filled";
}

TEST_F(FlatLookTest, ARibbonEditsStandInCarriesTheRibbonEditMarkAlone)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsComboButtonRibbonEdit);
    // The first argument is the flat mark and the second the ribbon edit mark, both off by
    // default. Each table function must report its own mark and answer FALSE for a null button.
    const zara::ControlComboButton ribbonEdit(FALSE, TRUE), flat(TRUE), plain;
    ASSERT_NE(nullptr, ribbonEdit.Get());
    EXPECT_TRUE(table.pfnIsComboButtonRibbonEdit(ribbonEdit.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonFlat(ribbonEdit.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonRibbonEdit(flat.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonRibbonEdit(plain.Get()));
    EXPECT_FALSE(table.pfnIsComboButtonRibbonEdit(nullptr));
    EXPECT_FALSE(CZaraToolbarComboBoxButton().IsRibbonEdit()) << "clear at construction";
}

TEST_F(FlatLookTest, TheWindowColourMarkGivesTheXPLooksQuietDropButtonTheMenuBackground)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsComboButtonWindowColor);
    CZaraToolbarComboBoxButton marked;
    EXPECT_FALSE(marked.IsWindowColorButton()) << "clear at construction";
    marked.SetWindowColorButton(TRUE);
    CZaraToolbarComboBoxButton copy;
    copy.CopyFrom(marked);
    EXPECT_TRUE(copy.IsWindowColorButton()) << "copied with the button";
    EXPECT_TRUE(table.pfnIsComboButtonWindowColor(&marked));
    EXPECT_FALSE(table.pfnIsComboButtonWindowColor(nullptr));

    CZaraVisualManager* pLook = Use(RUNTIME_CLASS(CZaraVisualManagerXP));
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
    const COLORREF clrMenu = static_cast<CZaraVisualManagerXP*>(pLook)->m_clrMenuBackground;
    // If the two colours were equal, the marked and plain fills below could not be told apart, so
    // the test stops here.
    ASSERT_NE(g_globalData.m_clrBarFace, clrMenu);
    struct Case {
        const char* lpszName;
        BOOL bMarked;
        BOOL bDisabled;
        COLORREF clrFill;
        COLORREF clrFrame;
    };
    const COLORREF magenta = RGB(255, 0, 255);
    // The mark turns both fill and frame into the menu background, but only while the button is
    // enabled; a disabled one takes the bar face for both. The plain button's frame has a colour
    // of its own, the bar window's.
    const Case cases[] = {
        {"plain", FALSE, FALSE, g_globalData.m_clrBarFace, g_globalData.m_clrBarWindow},
        {"marked", TRUE, FALSE, clrMenu, clrMenu},
        {"marked, disabled", TRUE, TRUE, g_globalData.m_clrBarFace, g_globalData.m_clrBarFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        CZaraToolbarComboBoxButton button;
        button.SetWindowColorButton(c.bMarked);
        DibCanvas canvas(20, 20, magenta);
        pLook->OnDrawComboDropButton(&canvas.DC(), CRect(0, 0, 20, 20), c.bDisabled, FALSE, FALSE, &button);
        EXPECT_EQ(c.clrFrame, canvas.Pixel(0, 0));
        EXPECT_EQ(c.clrFill, canvas.Pixel(2, 2));
    }
}

// A control's drop-button mark travels with a copy of its button; the XP
// look frames such a button all round when it is hot, and a toolbar
// combo's gets a line down its left side only.
TEST_F(FlatLookTest, TheControlsDropButtonMarkIsCopiedAndFramesTheXPLooksHotDropButton)
{
    CZaraToolbarComboBoxButton marked;
    marked.SetFlatCombo(TRUE);
    CZaraToolbarComboBoxButton copy;
    copy.CopyFrom(marked);
    EXPECT_TRUE(copy.IsFlatCombo()) << "copied with the button";
    // Copying from an unmarked button must clear the mark: CopyFrom has to assign it either way
    // and not just add it.
    copy.CopyFrom(CZaraToolbarComboBoxButton());
    EXPECT_FALSE(copy.IsFlatCombo());

    CZaraVisualManager* pLook = Use(RUNTIME_CLASS(CZaraVisualManagerXP));
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
    const CZaraVisualManagerXP* pXP = static_cast<CZaraVisualManagerXP*>(pLook);
    ASSERT_NE(pXP->m_clrMenuItemBorder, pXP->m_clrHighlight);
    const COLORREF magenta = RGB(255, 0, 255);
    const struct {
        const char* lpszName;
        BOOL bMarked;
        COLORREF clrRightEdge;
    } cases[] = {
        {"control's", TRUE, pXP->m_clrMenuItemBorder},
        {"toolbar combo's", FALSE, pXP->m_clrHighlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpszName);
        CZaraToolbarComboBoxButton button;
        button.SetFlatCombo(c.bMarked);
        DibCanvas canvas(20, 20, magenta);
        pLook->OnDrawComboDropButton(&canvas.DC(), CRect(0, 0, 20, 20), FALSE, FALSE, TRUE, &button);
        // Row 10 is halfway down, clear of the top and bottom frame lines. The left edge has the
        // border colour in both cases; at column 19, the last one, only the control's button has
        // it, and the toolbar combo's shows the highlight colour.
        EXPECT_EQ(pXP->m_clrMenuItemBorder, canvas.Pixel(0, 10));
        EXPECT_EQ(c.clrRightEdge, canvas.Pixel(19, 10));
    }
}

// A hot drop button drawn without a button by the gradient look asks
// whether a combo sits in a dialog of nothing: the answer is no.
TEST_F(FlatLookTest, AHotDropButtonWithoutAButtonIsNoDialogCombos)
{
    const zara::LookToolbarsTable& table = zara::LookToolbars();
    ASSERT_NE(nullptr, table.pfnIsComboButtonInDialog);
    EXPECT_FALSE(table.pfnIsComboButtonInDialog(nullptr));

    CZaraVisualManager* pLook = Use(RUNTIME_CLASS(CZaraVisualManager2003));
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManager2003)));
    const COLORREF magenta = RGB(255, 0, 255);
    DibCanvas canvas(20, 20, magenta);
    // Passes the open state with no button at all, so whatever the look asks about the button must
    // accept null, and the face must still be filled.
    pLook->OnDrawComboDropButton(&canvas.DC(), CRect(0, 0, 20, 20), FALSE, TRUE, FALSE, nullptr);
    EXPECT_NE(magenta, canvas.Pixel(10, 10)) << "the open button is filled";
}

TEST_F(FlatLookTest, AComboBoxInALibraryDialogDrawsAFlatDropButton)
{
    CZaraVisualManager* pLook = Use(RUNTIME_CLASS(CZaraVisualManagerVS2012));
    ASSERT_TRUE(pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerVS2012)));
    CWnd host;
    // The host is a plain CWnd; the combo is switched to the library's look by the
    // ZARA_ONSETCONTROLVMMODE message sent to it below.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"combo host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr));
    CZaraComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), &host, 1));
    combo.SendMessage(ZARA_ONSETCONTROLVMMODE, TRUE);
    // The height given to Create for a drop-down combo box includes its list, so the canvas is
    // sized from the closed control's client area.
    CRect rectClient;
    combo.GetClientRect(rectClient);
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(255, 0, 255));
    combo.OnDraw(&canvas.DC(), FALSE);
    CRect rectButton = combo.GetDropButtonRect();
    ASSERT_FALSE(rectButton.IsRectEmpty());
    // Deflating moves the samples in from the button's edge, and they are taken near two opposite
    // corners, away from the middle. The last column is right - 1, as right itself lies outside.
    rectButton.DeflateRect(2, 2);
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectButton.left, rectButton.top + 1));
    EXPECT_EQ(g_globalData.m_clrBarFace, canvas.Pixel(rectButton.right - 1, rectButton.bottom - 2));
    combo.DestroyWindow();
    host.DestroyWindow();
}

}  // namespace
