#pragma once
// What the 2010 look's tests share: the module of test-only 2010 styles, a
// fixture with the silver style loaded into a look of its own (everything
// put back after), and pixel comparisons.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "CZaraVisualManager2010.h"
#include "DibCanvas.h"
#include "Look2007TestSupport.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace look2010_test {

using look2007_test::kBack;
using look2007_test::SameContent;

// The module of the test styles, loaded once as data.
inline HMODULE StyleModule2010()
{
    static HMODULE hModule = [] {
        wchar_t szPath[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
        std::wstring strPath(szPath);
        strPath = strPath.substr(0, strPath.find_last_of(L"\\/") + 1) + L"ui_visualmanager_test_styles2010.dll";
        return ::LoadLibraryExW(strPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }();
    return hModule;
}

// No current look, no style module, both style indexes back to their
// first values, the system's colours.
inline void RestoreLooks2010()
{
    look2007_test::RestoreLooks();
    CZaraVisualManager2010::CleanStyleResources();
}

// The look's drawing and the expected drawing, each on a fresh canvas:
// they must match, and the expected one show something unless bMayBeEmpty.
inline void ExpectSameDrawing(const std::function<void(CDC*)>& drawn, const std::function<void(CDC*)>& expected,
                              CSize size = CSize(60, 40), bool bMayBeEmpty = false)
{
    DibCanvas a(size.cx, size.cy, kBack), b(size.cx, size.cy, kBack);
    drawn(&a.DC());
    expected(&b.DC());
    if (!bMayBeEmpty) {
        EXPECT_NE(0, b.CountNot(kBack, 0)) << "the expected drawing shows nothing";
    }
    EXPECT_TRUE(SameContent(a, b));
}

// One call of the guard: what it returns (0 for drawing only).
using GuardCall2010 = std::pair<const char*, std::function<COLORREF(CZaraVisualManager2003&, CDC*)>>;

// A 2010 look without a style (the module holds none), then at 256
// colours, against the 2003 look: every call answers and draws alike.
inline void ExpectUnstyledAs2003(const std::vector<GuardCall2010>& calls)
{
    for (int nCase = 0; nCase < 2; nCase++) {
        SCOPED_TRACE(nCase == 0 ? "no style in the module" : "256 colours");
        RestoreLooks2010();
        if (nCase == 0)
            CZaraVisualManager2010::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
        else
            g_globalData.m_nBitsPerPixel = 8;
        CZaraVisualManager2010 look(TRUE);
        look.OnUpdateSystemColors();
        ASSERT_FALSE(look.IsStyleActive());
        CZaraVisualManager2003 base(TRUE);
        base.OnUpdateSystemColors();
        for (const GuardCall2010& c : calls) {
            SCOPED_TRACE(c.first);
            DibCanvas a(60, 40, kBack), b(60, 40, kBack);
            const COLORREF clrLook = c.second(look, &a.DC());
            const COLORREF clrBase = c.second(base, &b.DC());
            EXPECT_EQ(clrBase, clrLook);
            EXPECT_TRUE(SameContent(a, b));
        }
    }
}

// A temporary 2010 look whose style can also be read from a text.
class CTestLook2010 : public CZaraVisualManager2010 {
public:
    CTestLook2010() : CZaraVisualManager2010(TRUE) {}

    // The STYLE element's content read as a load reads it, images from the
    // test styles' module.
    BOOL Parse(LPCWSTR lpszStyle)
    {
        CleanStyle();
        CZaraVisualManager2003::OnUpdateSystemColors();
        const HINSTANCE hinstOld = AfxGetResourceHandle();
        AfxSetResourceHandle(StyleModule2010());
        m_nType = 30;
        CZaraTagManager tm(lpszStyle);
        m_bLoaded = ParseStyleXml(tm);
        AfxSetResourceHandle(hinstOld);
        return m_bLoaded;
    }
    // Switches the style off (and on again) without a reload.
    void SetStyleLoaded(BOOL bLoaded) { m_bLoaded = bLoaded; }
    using CZaraVisualManager2010::Colorized;
    using CZaraVisualManager2007::m_brBarLight;
};

// A look with a test style (silver unless the test picks another index
// first) loaded from the test styles' module.
class Styled2010Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        RestoreLooks2010();
        ASSERT_NE(nullptr, StyleModule2010());
        Load(CZaraVisualManager2010::Style2010Silver);
    }
    void TearDown() override
    {
        g_globalData.m_bIsRTL = FALSE;
        RestoreLooks2010();
    }

    void Load(int nStyle)
    {
        CZaraVisualManager2010::CleanStyleResources();
        CZaraVisualManager2010::SetStyle(nStyle);
        CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
        m_look.OnUpdateSystemColors();
        ASSERT_TRUE(m_look.IsStyleLoaded());
    }

    using Draw = std::function<void(CDC*)>;
    static void ExpectSame(const Draw& drawn, const Draw& expected, CSize size = CSize(60, 40),
                           bool bMayBeEmpty = false)
    {
        ExpectSameDrawing(drawn, expected, size, bMayBeEmpty);
    }

    CTestLook2010 m_look;
};

}  // namespace look2010_test
