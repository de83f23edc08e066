// The controls that keep the look's style in a mark of their own tell the
// looks so: the VS2005 look then gives them the bar light face.
#include <gtest/gtest.h>

#include "CZaraButton.h"
#include "CZaraComboBox.h"
#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraGroup.h"
#include "CZaraHeaderCtrl.h"
#include "CZaraProgressCtrl.h"
#include "CZaraSliderCtrl.h"
#include "CZaraSpinButtonCtrl.h"
#include "CZaraStatic.h"
#include "CZaraVisualManager2003.h"
#include "CZaraVisualManagerVS2005.h"
#include "CZaraVisualManagerXP.h"
#include "CZaraWnd.h"
#include "ZaraColorMath.h"
#include "ScopedRestore.h"

#include <functional>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace look_styled_controls_test {

TEST(LookStyledControlsTest, TheVS2005ControlFaceIsTheBarLightForAControlInTheLooksStyle)
{
    ScopedValue<BOOL> themeColours(CZaraVisualManager2003::m_bUseThemeSchemeColors, FALSE);
    CZaraVisualManagerVS2005 look(TRUE);
    // The bar light apart from the system's 3D light, which it copies.
    ScopedValue<COLORREF> barLight(g_globalData.m_clrBarLight, ::GetSysColor(COLOR_3DLIGHT) ^ RGB(1, 1, 1));
    CZaraButton button;
    CZaraEdit edit;
    CZaraComboBox combo;
    CZaraStatic label;
    CZaraGroup group;
    CZaraSpinButtonCtrl spin;
    CZaraSliderCtrl slider;
    CZaraHeaderCtrl header;
    CZaraProgressCtrl progress;
    struct Case {
        const char* pszName;
        CWnd* pControl;
        BOOL* pMark;
    };
    const Case cases[] = {
        {"button", &button, &button.m_bVisualManagerStyle},
        {"edit", &edit, &edit.m_bVisualManagerStyle},
        {"combo box", &combo, &combo.m_bVisualManagerStyle},
        {"label", &label, &label.m_bVisualManagerStyle},
        {"group box", &group, &group.m_bVisualManagerStyle},
        {"spin button", &spin, &spin.m_bVisualManagerStyle},
        {"slider", &slider, &slider.m_bVisualManagerStyle},
        {"header", &header, &header.m_bVisualManagerStyle},
        {"progress bar", &progress, &progress.m_bVisualManagerStyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        *c.pMark = FALSE;
        EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), look.GetControlFaceColor(c.pControl));
        *c.pMark = TRUE;
        EXPECT_EQ(g_globalData.m_clrBarLight, look.GetControlFaceColor(c.pControl));
    }
    CWnd plain;
    EXPECT_EQ(::GetSysColor(COLOR_3DLIGHT), look.GetControlFaceColor(&plain)) << "not a control of the library";
}

// The flat look's control face and shadow are the bar's for a control that
// keeps the look's style in its own mark, the button's otherwise.
TEST(LookStyledControlsTest, TheFlatLookGivesAMarkedControlTheBarFaceAndShadow)
{
    CZaraVisualManagerXP look(TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    ScopedValue<COLORREF> barFace(g_globalData.m_clrBarFace, RGB(200, 190, 180));
    ScopedValue<COLORREF> btnFace(g_globalData.m_clrBtnFace, RGB(190, 200, 170));
    ScopedValue<COLORREF> barShadow(g_globalData.m_clrBarShadow, RGB(120, 110, 100));
    ScopedValue<COLORREF> btnShadow(g_globalData.m_clrBtnShadow, RGB(110, 120, 90));
    CZaraEdit edit;
    CZaraButton button;
    CZaraHeaderCtrl header;
    struct Case {
        const char* pszName;
        CWnd* pControl;
        BOOL* pMark;
    };
    const Case cases[] = {
        {"edit", &edit, &edit.m_bVisualManagerStyle},
        {"button", &button, &button.m_bVisualManagerStyle},
        {"header", &header, &header.m_bVisualManagerStyle},
    };
    const CZaraGlobalData& g = g_globalData;
    for (const Case& c : cases) {
        for (const BOOL bMark : {FALSE, TRUE}) {
            SCOPED_TRACE(testing::Message() << c.pszName << (bMark ? ", marked" : ", not marked"));
            *c.pMark = bMark;
            EXPECT_EQ(zara::ScaleColorPercent(bMark ? g.m_clrBarFace : g.m_clrBtnFace, 94),
                      look.GetControlFaceColor(c.pControl));
            EXPECT_EQ(bMark ? g.m_clrBarShadow : g.m_clrBtnShadow, look.GetControlShadowColor(c.pControl));
        }
    }
}

}  // namespace look_styled_controls_test
