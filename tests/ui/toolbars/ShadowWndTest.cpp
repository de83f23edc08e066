/*
 * Places shadow windows beside a small popup owner and checks where they land, when they repaint,
 * when creation is refused and how they answer a click. The fixture swaps the layered-window
 * function, the layering flag and the colour depth in g_globalData for its own values, so the
 * results do not depend on the desktop the tests run on. The replacement function draws nothing;
 * it records the calls, and the tests read its count and last size. A test makes the owner first
 * and then holds the shadow in a ShadowScope, because the shadow is built from a pointer to the
 * owner.
 */
#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraShadowWnd.h"

namespace {

// Counts the layered-window updates (every Repaint ends in one) and keeps
// the depth of colour and layered-window support as the test found them.
class ShadowWndTest : public ::testing::Test {
protected:
    static BOOL WINAPI CountUpdate(HWND, HDC, POINT*, SIZE* psize, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD)
    {
        ++s_nUpdates;
        // UpdateLayeredWindow accepts a null size, recorded here as 0 x 0 so that an earlier size
        // cannot pass for the new one.
        s_sizeLast = psize != nullptr ? *psize : SIZE{0, 0};
        return TRUE;
    }
    void SetUp() override
    {
        g_globalData.m_pfUpdateLayeredWindow = &CountUpdate;
        g_globalData.m_bLayeredWindows = TRUE;
        g_globalData.m_nBitsPerPixel = 32;
        // The counter is static and outlives the fixture object, so it starts over for each test.
        s_nUpdates = 0;
    }
    void TearDown() override
    {
        g_globalData.m_pfUpdateLayeredWindow = m_pfSaved;
        g_globalData.m_bLayeredWindows = m_bLayeredSaved;
        g_globalData.m_nBitsPerPixel = m_nBitsSaved;
    }
    // A popup owner at (100, 100) 80 x 60, right-to-left when asked.
    void MakeOwner(bool bRtl)
    {
        const CString strClass = AfxRegisterWndClass(0);
        ASSERT_TRUE(m_owner.CreateEx(bRtl ? WS_EX_LAYOUTRTL : 0, strClass, L"owner", WS_POPUP | WS_VISIBLE,
                                     CRect(100, 100, 180, 160), nullptr, 0));
    }
    // Runs after TearDown, so the owner goes once the globals are back. The handle is null when
    // the test has destroyed the owner itself.
    ~ShadowWndTest() override
    {
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
    }

    static int s_nUpdates;
    static SIZE s_sizeLast;
    // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
    // so they hold the true old values.
    ZARA_UPDATELAYEREDWINDOW m_pfSaved = g_globalData.m_pfUpdateLayeredWindow;
    BOOL m_bLayeredSaved = g_globalData.m_bLayeredWindows;
    int m_nBitsSaved = g_globalData.m_nBitsPerPixel;
    CWnd m_owner;
};
int ShadowWndTest::s_nUpdates = 0;
SIZE ShadowWndTest::s_sizeLast = {0, 0};

// The shadow window's own frame, destroyed with the test.
struct ShadowScope {
    explicit ShadowScope(CZaraShadowWnd* p) : pShadow(p) {}
    ~ShadowScope()
    {
        if (pShadow->GetSafeHwnd() != nullptr)
            pShadow->DestroyWindow();  // deletes the frame
        else
            delete pShadow;
    }
    CZaraShadowWnd* pShadow;
};

TEST_F(ShadowWndTest, SitsBelowAndBesideTheOwnerOnTheSideOfItsLayout)
{
    // The owner covers (100, 100) to (180, 160). An offset of 4 gives 104, 104, 184, 164; a
    // right-to-left owner moves the shadow left instead, to 96. The deflate rectangle then moves
    // each edge inwards: 104 + 2, 104 + 3, 184 - 4, 164 - 5.
    struct Case {
        bool bRtl;
        CRect rectDeflate;
        CRect rectExpected;
    } cases[] = {
        {false, CRect(0, 0, 0, 0), CRect(104, 104, 184, 164)},
        {true, CRect(0, 0, 0, 0), CRect(96, 104, 176, 164)},
        {false, CRect(2, 3, 4, 5), CRect(106, 107, 180, 159)},
    };
    for (const Case& c : cases) {
        MakeOwner(c.bRtl);
        ShadowScope scope(new CZaraShadowWnd(&m_owner, -4, 0, CSize(0, 0), c.rectDeflate));
        ASSERT_TRUE(scope.pShadow->Create());
        EXPECT_EQ(c.bRtl, !!scope.pShadow->IsRTL());
        EXPECT_TRUE(scope.pShadow->GetExStyle() & WS_EX_LAYERED);
        scope.pShadow->UpdatePosition();
        CRect rect;
        scope.pShadow->GetWindowRect(rect);
        EXPECT_EQ(c.rectExpected, rect) << c.bRtl;
        EXPECT_TRUE(scope.pShadow->IsWindowVisible());
        // The new size was rendered and handed over.
        EXPECT_GT(s_nUpdates, 0);
        EXPECT_EQ(c.rectExpected.Width(), s_sizeLast.cx);
        m_owner.DestroyWindow();
    }
}

TEST_F(ShadowWndTest, AlphaRepaintsOnlyWhenItChanges)
{
    MakeOwner(false);
    ShadowScope scope(new CZaraShadowWnd(&m_owner, 4));
    ASSERT_TRUE(scope.pShadow->Create());
    EXPECT_EQ(255, scope.pShadow->GetAlpha());
    scope.pShadow->UpdatePosition();
    // Taken after UpdatePosition, whose own rendering would otherwise be counted as a repaint by
    // SetAlpha.
    const int nBefore = s_nUpdates;
    scope.pShadow->SetAlpha(255);
    EXPECT_EQ(nBefore, s_nUpdates);
    scope.pShadow->SetAlpha(100);
    EXPECT_EQ(nBefore + 1, s_nUpdates);
    scope.pShadow->SetAlpha(100);
    EXPECT_EQ(nBefore + 1, s_nUpdates);
}

TEST_F(ShadowWndTest, NoWindowWithoutLayeringOrAtEightBits)
{
    MakeOwner(false);
    // Layering is on here and the depth alone forbids the window; further down the depth is 32 and
    // the missing layering alone does.
    g_globalData.m_nBitsPerPixel = 8;
    {
        ShadowScope scope(new CZaraShadowWnd(&m_owner, 4));
        EXPECT_FALSE(scope.pShadow->Create());
        EXPECT_EQ(nullptr, scope.pShadow->GetSafeHwnd());
    }
    g_globalData.m_nBitsPerPixel = 32;
    g_globalData.m_bLayeredWindows = FALSE;
    ShadowScope scope(new CZaraShadowWnd(&m_owner, 4));
    EXPECT_FALSE(scope.pShadow->Create());
    EXPECT_EQ(nullptr, scope.pShadow->GetSafeHwnd());
}

TEST_F(ShadowWndTest, NeverTakesActivationFromAClick)
{
    MakeOwner(false);
    ShadowScope scope(new CZaraShadowWnd(&m_owner, 4));
    ASSERT_TRUE(scope.pShadow->Create());
    EXPECT_EQ(MA_NOACTIVATE, scope.pShadow->SendMessage(WM_MOUSEACTIVATE, (WPARAM)m_owner.GetSafeHwnd(),
                                                        MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
}

}  // namespace
