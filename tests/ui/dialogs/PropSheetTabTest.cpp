// The property sheets' tab window takes the dialog's colours.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraPropSheetTab.h"
#include "CZaraVisualManager.h"

// Creates a tab window on a popup host and asks the default visual manager for its frame colours.
// The tab window counts as a dialog control, so the answers are expected from the button colours
// and not from the bar colours. The two sets may hold equal values, so the bar set gets odd values
// around the one call under test.
TEST(PropSheetTabTest, TheLookPaintsItInDialogColours)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CZaraPropSheetTab tabs;
    EXPECT_TRUE(tabs.IsDialogControl());
    ASSERT_TRUE(tabs.Create(CZaraTabWnd::STYLE_3D_VS2005, CRect(0, 0, 300, 200), &host, 1));
    COLORREF clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight;
    CBrush* pbrFace = nullptr;
    CBrush* pbrBlack = nullptr;
    CZaraVisualManager::SetDefaultManager(nullptr);
    // Bar colours of their own, so that the dialog's colours show.
    const COLORREF clrBarFace = g_globalData.m_clrBarFace, clrBarShadow = g_globalData.m_clrBarShadow;
    g_globalData.m_clrBarFace = RGB(1, 2, 3);
    g_globalData.m_clrBarShadow = RGB(4, 5, 6);
    CZaraVisualManager::GetInstance()->GetTabFrameColors(&tabs, clrDark, clrBlack, clrHighlight, clrFace,
                                                         clrDarkShadow, clrLight, pbrFace, pbrBlack);
    // g_globalData is shared by the whole test program, so the saved colours go back as soon as
    // the call is done.
    g_globalData.m_clrBarFace = clrBarFace;
    g_globalData.m_clrBarShadow = clrBarShadow;
    EXPECT_EQ(g_globalData.m_clrBtnFace, clrFace);
    EXPECT_EQ(g_globalData.m_clrBtnShadow, clrDark);
    EXPECT_EQ(g_globalData.m_clrBtnShadow, clrHighlight) << "VS2005 tabs";
    EXPECT_EQ(g_globalData.m_clrBtnText, clrBlack);
    EXPECT_EQ(&g_globalData.m_brBtnFace, pbrFace);
    tabs.DestroyWindow();
    host.DestroyWindow();
}
