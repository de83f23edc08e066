/*
 * Checks that using a hook nobody registered writes one line naming it to the debug output, and
 * that registered hooks write nothing. The fixture installs RecordLine, which collects the lines
 * in g_lines for the tests to search. Output, hooks and services are shared by the whole process,
 * so the fixture restores or clears them after each test.
 */
#include "ZaraDebugOutput.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraShadowRendering.h"
#include "ZaraImageServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> g_lines;
void WINAPI RecordLine(LPCWSTR lpszText) { g_lines.push_back(lpszText); }

// Puts a recording debug output in place and the previous one back.
class HookNotice : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_lines.clear();
        // Setting an output also lets every hook be named again, so notices given in earlier tests
        // do not hide the ones expected here.
        m_pfnOld = zara::SetDebugOutput(RecordLine);
        m_services = zara::GetGlobalUtilsServices();
    }
    void TearDown() override
    {
        zara::SetDebugOutput(m_pfnOld);
        zara::SetShadowRenderer(nullptr);
        zara::SetAccentFollowQuery(nullptr);
        zara::ReplaceGlobalUtilsServices(m_services);
    }
    zara::DebugOutputProc m_pfnOld = nullptr;
    zara::GlobalUtilsServices m_services;
};

// The name expected in the notice, paired with a call that needs that hook.
struct HookUse {
    const wchar_t* pszHook;
    std::function<void()> use;
};

// The CDC and CWnd used here have no device context or window behind them; the calls only have to
// get as far as looking for the hook.
std::vector<HookUse> UnregisteredUses()
{
    return {
        {L"zara::SetShadowRenderer",
         [] {
             CDC dc;
             zara::RenderShadow(dc, CRect(0, 0, 10, 10), 4, RGB(0, 0, 0), 10, 90, FALSE);
         }},
        {L"zara::SetAccentFollowQuery", [] { zara::QueryAccentFollow(); }},
        {L"zara::SetToolBarImagesLookQuery", [] { zara::GetToolBarImagesLook(); }},
        {L"zara::SetMiniFrameDockSiteQuery", [] { zara::QueryMiniFrameDockSite(nullptr); }},
        {L"zara::AddPowerResumeHook", [] { zara::RunPowerResumeHooks(); }},
        {L"zara::SetSvgImageOps (message-box icons)", [] { g_globalData.GetStandardIcon(32513); }},
        {L"zara::GlobalUtilsServices::pfnDockManagerOfFrame",
         [] {
             CWnd frame;
             g_globalUtils.DockManagerOfFrame(&frame);
         }},
    };
}

bool Mentions(const std::wstring& line, const wchar_t* pszHook) { return line.find(pszHook) != std::wstring::npos; }

TEST_F(HookNotice, EachUnregisteredHookIsNamedOnce)
{
    // A default set leaves no dock manager function, whatever was registered before.
    zara::ReplaceGlobalUtilsServices(zara::GlobalUtilsServices());
    for (const HookUse& hook : UnregisteredUses()) {
        SCOPED_TRACE(testing::Message() << hook.pszHook);
        g_lines.clear();
        hook.use();
        hook.use();
        int nMentions = 0;
        // Lines are searched rather than counted, since one use may also bring notices about other
        // hooks.
        for (const std::wstring& line : g_lines)
            nMentions += Mentions(line, hook.pszHook) ? 1 : 0;
        EXPECT_EQ(1, nMentions);
        for (const std::wstring& line : g_lines)
            EXPECT_EQ(L'\n', line.back()) << "one line per notice";
    }
}

TEST_F(HookNotice, ANewOutputHearsEveryHookAgain)
{
    zara::QueryAccentFollow();
    zara::QueryAccentFollow();
    ASSERT_EQ(1u, g_lines.size());
    // Setting the same function again still counts as a new output: two queries gave one line, and
    // the third now gives a second.
    EXPECT_EQ(RecordLine, zara::SetDebugOutput(RecordLine));
    zara::QueryAccentFollow();
    EXPECT_EQ(2u, g_lines.size());
    EXPECT_TRUE(Mentions(g_lines.back(), L"zara::SetAccentFollowQuery"));
}

TEST_F(HookNotice, RegisteredHooksSayNothing)
{
    zara::SetShadowRenderer([](CDC&, const CRect&, int, COLORREF, int, int, BOOL) { return TRUE; });
    zara::SetAccentFollowQuery([]() -> BOOL { return TRUE; });
    zara::GlobalUtilsServices services;
    // Null is also a possible answer of a registered hook, so only the empty g_lines tells this
    // from a missing one.
    services.pfnDockManagerOfFrame = [](CWnd*) -> CZaraDockManager* { return nullptr; };
    zara::SetGlobalUtilsServices(services);

    CDC dc;
    EXPECT_TRUE(zara::RenderShadow(dc, CRect(0, 0, 10, 10), 4, RGB(0, 0, 0), 10, 90, FALSE));
    EXPECT_TRUE(zara::QueryAccentFollow());
    CWnd frame;
    EXPECT_EQ(nullptr, g_globalUtils.DockManagerOfFrame(&frame));
    EXPECT_TRUE(g_lines.empty()) << (g_lines.empty() ? std::string() : CStringA(g_lines[0].c_str()).GetString());
}

}  // namespace
