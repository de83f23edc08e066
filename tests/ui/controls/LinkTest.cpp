/*
 * Checks what a link button opens, how it answers mouse and keys, how it sizes itself and when it
 * takes the look's style. The fixture subclasses a real push button and puts a fake in place of
 * the shell call. Whatever the link opens lands in the shared g_calls, and clicks passed to the
 * parent land in host.clicks, so the two together show which way a click went. The shell function
 * is set on the class and not on one link, so SetUp saves the old one and TearDown must put it
 * back.
 */
#include "ControlsTestHost.h"

#include "CZaraGlobalData.h"
#include "CZaraURLLinkButton.h"
#include "ZaraLookControlsTable.h"

#include <cstdlib>

#include <string>
#include <vector>

namespace {

struct ShellCall {
    std::wstring strFile;
    int nShow;
};
// Global because the fake is a plain function pointer and cannot carry the fixture; SetUp empties
// it for each test.
std::vector<ShellCall> g_calls;

HINSTANCE WINAPI FakeShellExecute(HWND, LPCWSTR, LPCWSTR lpFile, LPCWSTR, LPCWSTR, INT nShow)
{
    g_calls.push_back({lpFile != nullptr ? lpFile : L"", nShow});
    // ShellExecute reports success by a value above 32, so 42 tells the link that the file was
    // opened.
    return (HINSTANCE)(INT_PTR)42;
}

class LinkFixture : public ControlsHostFixture {
protected:
    void SetUp() override
    {
        ControlsHostFixture::SetUp();
        g_calls.clear();
        m_pfnOld = CZaraURLLinkButton::SetShellExecute(&FakeShellExecute);
        // The caption is an address on purpose: it is what the link opens while no URL is set.
        HWND hwnd = MakeChild(L"Button", L"info@example.org", BS_PUSHBUTTON, CRect(10, 10, 200, 30), 77);
        ASSERT_TRUE(link.SubclassWindow(hwnd));
    }
    void TearDown() override
    {
        CZaraURLLinkButton::SetShellExecute(m_pfnOld);
        link.DestroyWindow();
        ControlsHostFixture::TearDown();
    }
    void Click()
    {
        link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // Hands the key straight to PreTranslateMessage, as no message loop runs here. TRUE means that
    // the link used the key up and the button does not see it.
    BOOL Key(UINT message, WPARAM vk)
    {
        MSG msg = {link.GetSafeHwnd(), message, vk, 0, 0, {0, 0}};
        return link.PreTranslateMessage(&msg);
    }

    CZaraURLLinkButton link;
    CZaraURLLinkButton::PFNSHELLEXECUTE m_pfnOld = nullptr;
};

TEST_F(LinkFixture, OpensPrefixPlusUrlOrCaptionShownNormally)
{
    link.SetURLPrefix(L"mailto:");
    Click();
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(L"mailto:info@example.org", g_calls[0].strFile);
    EXPECT_EQ(SW_SHOWNORMAL, g_calls[0].nShow);
    EXPECT_TRUE(host.clicks.empty());  // the link answers the click itself

    // A null prefix takes the old one away, and the URL now goes before the caption.
    link.SetURLPrefix(nullptr);
    link.SetURL(L"https://example.org/ardmoor");
    Click();
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(L"https://example.org/ardmoor", g_calls[1].strFile);
}

TEST_F(LinkFixture, DisabledLinkNeitherOpensNorNotifies)
{
    link.EnableWindow(FALSE);
    Click();
    // The notification is sent to the link itself and to its parent, so a disabled link stays
    // quiet on both ways.
    link.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), (LPARAM)link.GetSafeHwnd());
    host.SendMessage(WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), (LPARAM)link.GetSafeHwnd());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LinkFixture, EnterOpensOnKeyUpSpaceDoesNothing)
{
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(Key(WM_KEYUP, VK_RETURN));
    EXPECT_EQ(1u, g_calls.size());
    // Space is used up without effect, so the button's own click on Space does not come about.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_SPACE));
    EXPECT_TRUE(Key(WM_KEYUP, VK_SPACE));
    EXPECT_EQ(1u, g_calls.size());
    EXPECT_TRUE(host.clicks.empty());
}

TEST_F(LinkFixture, PlainClickGoesToTheParent)
{
    link.m_bPlainClick = TRUE;
    Click();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(std::vector<int>{77}, host.clicks);
}

}  // namespace

namespace {

TEST_F(LinkFixture, SizeToContentKeepsTheCentre)
{
    link.SetWindowPos(nullptr, 10, 10, 200, 30, SWP_NOZORDER);
    CRect rectBefore;
    link.GetWindowRect(rectBefore);
    const CSize size = link.SizeToContent(TRUE, TRUE);
    CRect rectAfter;
    link.GetWindowRect(rectAfter);
    EXPECT_EQ(size, rectAfter.Size());
    EXPECT_LT(size.cx, 200);
    // The size difference may be odd and cannot be halved exactly: shrinking from 200 to 121
    // leaves 79, or 39 and 40 at the sides. One pixel is therefore allowed.
    EXPECT_LE(std::abs(rectBefore.CenterPoint().x - rectAfter.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rectBefore.CenterPoint().y - rectAfter.CenterPoint().y), 1);
    // The text measured in the underlined font, 3 pixels around.
    CClientDC dc(&link);
    CFont* pOld = dc.SelectObject(&g_globalData.m_fontUnderline);
    CRect rectText(0, 0, 200, 30);
    dc.DrawText(L"info@example.org", -1, rectText, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(pOld);
    EXPECT_EQ(CSize(rectText.Width() + 6, rectText.Height() + 6), size);
}

// A derived link sizes itself its own way, also when called as a link.
class FixedSizeLink : public CZaraURLLinkButton {
public:
    CSize SizeToContent(BOOL, BOOL) override { return CSize(7, 9); }
};

TEST(LinkSizing, ADerivedLinksSizeToContentIsCalledThroughTheLink)
{
    FixedSizeLink derived;
    // Called through the base type, so the derived size comes back only if the method is virtual.
    // No window is needed.
    CZaraURLLinkButton* pLink = &derived;
    EXPECT_EQ(CSize(7, 9), pLink->SizeToContent(TRUE, FALSE));
}

}  // namespace

namespace {

// The looks colour a link of their own only when it is drawn in the look's
// style and not on a glass area.
TEST_F(LinkFixture, TheLookTableAnswersWhetherTheLinkIsInTheLooksStyle)
{
    const auto pfnStyled = zara::LookControls().pfnIsButtonLookStyled;
    ASSERT_NE(nullptr, pfnStyled);
    const struct {
        BOOL bStyle, bGlass, bStyled;
    } cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE}, {TRUE, TRUE, FALSE}, {FALSE, TRUE, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bStyle << c.bGlass);
        link.m_bVisualManagerStyle = c.bStyle;
        link.m_bOnGlass = c.bGlass;
        EXPECT_EQ(c.bStyled, pfnStyled(&link));
    }
    // The table's function takes any window, so one that is no link, and null, must answer no.
    CWnd plain;
    EXPECT_FALSE(pfnStyled(&plain));
    EXPECT_FALSE(pfnStyled(nullptr));
}

}  // namespace
