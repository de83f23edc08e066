/*
 * Tests the wizard's About box, once as a live modal dialog and once through its line drawing
 * alone. RunAboutBox blocks until the box closes, so a thread timer set beforehand does the
 * inspecting from within the modal loop: it finds the box, records texts, fonts and links in
 * g_about, clicks each link and posts Escape. A replaced shell function catches the addresses, so
 * no browser or mail program starts. The test compares the record only after the box has closed.
 */
#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CDlgAbout.h"
#include "CZaraGlobalData.h"
#include "DibCanvas.h"
#include "WizardNames.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace about_box_test_unit {

using namespace wizardtest;

namespace {

// One link as found: its caption, its address and prefix, and the full string its click handed to
// the shell.
struct LinkSeen {
    std::wstring text;
    std::wstring url;
    std::wstring prefix;
    std::wstring opened;
};

// What the script saw inside the About box's modal loop.
struct AboutScript {
    bool ran = false;
    std::wstring caption;
    std::vector<std::wstring> lines;
    std::vector<bool> bold;
    std::vector<LinkSeen> links;
    std::wstring opened;
    std::wstring verb;
    int ticks = 0;
};
// Global because neither the timer callback nor the shell function gets a pointer to the test.
AboutScript g_about;

// Takes the place of ShellExecute. It answers 33 because results above 32 mean success there.
HINSTANCE WINAPI RecordOpen(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT)
{
    g_about.opened = file ? file : L"";
    g_about.verb = verb ? verb : L"";
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
}

// Looks only in MFC's permanent handle map, so windows without a lasting C++ object give null and
// are passed over. FALSE ends the enumeration at the first About box.
BOOL CALLBACK FindAbout(HWND hwnd, LPARAM lParam)
{
    if (DYNAMIC_DOWNCAST(CDlgAbout, CWnd::FromHandlePermanent(hwnd))) {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Runs on every tick until the box exists, then kills its own timer first, so the inspection
// happens once.
void CALLBACK InspectAbout(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hwnd = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindAbout, (LPARAM)&hwnd);
    CDlgAbout* pAbout = DYNAMIC_DOWNCAST(CDlgAbout, CWnd::FromHandlePermanent(hwnd));
    if (!pAbout) {
        // At 10 ms a tick this gives up on the 201st miss, after about two seconds, and leaves ran
        // false.
        if (++g_about.ticks > 200)
            ::KillTimer(nullptr, id);
        return;
    }
    ::KillTimer(nullptr, id);
    g_about.ran = true;
    g_about.caption = WindowText(*pAbout);
    const HFONT hBold = (HFONT)g_globalData.m_fontBold.GetSafeHandle();
    for (CZaraStatic* pLine : {&pAbout->m_Name, &pAbout->m_Version, &pAbout->m_Legal}) {
        g_about.lines.push_back(WindowText(*pLine));
        CFont* pFont = pLine->GetFont();
        // Compares font handles, so a line counts as bold only if it uses the shared bold font
        // itself. Without such a font the answer is false.
        g_about.bold.push_back(hBold && pFont && (HFONT)pFont->GetSafeHandle() == hBold);
    }
    for (CZaraURLLinkButton* pLink : {&pAbout->m_WebSite, &pAbout->m_Support, &pAbout->m_Sales}) {
        // Cleared before each click, so a link that opens nothing records an empty string and not
        // the previous link's address.
        g_about.opened.clear();
        // Sent, not posted: the click has been handled and RecordOpen has run before the next line
        // reads the result.
        pAbout->SendMessage(WM_COMMAND, MAKEWPARAM(pLink->GetDlgCtrlID(), BN_CLICKED), (LPARAM)pLink->GetSafeHwnd());
        g_about.links.push_back({WindowText(*pLink), W(pLink->m_strURL), W(pLink->m_strURLPrefix), g_about.opened});
    }
    // Escape, as the keyboard gives it to the focused control.
    CWnd* pFocus = CWnd::GetFocus();
    ::PostMessageW(pFocus ? pFocus->GetSafeHwnd() : pAbout->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
}

}  // namespace

TEST(AboutBox, ShowsNameVersionLegalLineAndLinksAndEscapeClosesIt)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, L"Static", L"about test host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr,
                              0));
    // Starts from an empty record, so nothing from an earlier run can satisfy the checks.
    g_about = AboutScript();
    CZaraURLLinkButton::PFNSHELLEXECUTE previous = CZaraURLLinkButton::SetShellExecute(&RecordOpen);
    // With no window the given id is ignored; the returned one is needed to kill the timer.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &InspectAbout);
    const INT_PTR result = wizard::RunAboutBox(&host);
    ::KillTimer(nullptr, timer);
    CZaraURLLinkButton::SetShellExecute(previous);
    host.DestroyWindow();

    ASSERT_TRUE(g_about.ran);
    // The posted Escape passes through the box's message loop, which turns it into Cancel.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(g_about.caption, std::wstring(L"About ") + wizard::kDisplayName);
    EXPECT_EQ(g_about.lines, (std::vector<std::wstring>{wizard::kDisplayName, L"Version: 20.1", wizard::kAboutLegal}));
    EXPECT_EQ(g_about.bold, (std::vector<bool>{true, true, true}));

    const std::wstring web = L"https://www.example.com/ardmoor";
    ASSERT_EQ(g_about.links.size(), 3u);
    struct {
        std::wstring text, url, prefix, opened;
    } expected[] = {
        {web, web, L"", web},
        {L"support@example.com", L"support@example.com", L"mailto:", L"mailto:support@example.com"},
        {L"sales@example.com", L"sales@example.com", L"mailto:", L"mailto:sales@example.com"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g_about.links[i].text, expected[i].text) << i;
        EXPECT_EQ(g_about.links[i].url, expected[i].url) << i;
        EXPECT_EQ(g_about.links[i].prefix, expected[i].prefix) << i;
        EXPECT_EQ(g_about.links[i].opened, expected[i].opened) << i;
    }
}

TEST(AboutBox, LinesRunFromColumn170AtHalfHeightPlus10AndFiftyAboveTheBottom)
{
    // The odd height pins down the rounding: 301 / 2 gives 150, not 151.
    DibCanvas canvas(400, 301);
    ASSERT_TRUE(canvas.IsValid());
    canvas.Fill(RGB(255, 255, 255));
    CDlgAbout::DrawLines(&canvas.DC(), CRect(0, 0, 400, 301));
    // 301 / 2 + 10 = 160 and 301 - 50 = 251.
    const struct {
        // The spots sit on the lines and right beside them: column 169 is still white while 170 is
        // black, and rows 159 and 161 show that the upper line is one pixel thick. Column 399
        // shows that it reaches the right edge.
        int x, y;
        bool line;
    } spots[] = {{170, 160, true}, {399, 160, true}, {169, 160, false}, {300, 159, false},
                 {300, 161, false}, {170, 251, true}, {250, 251, true}, {169, 251, false}, {250, 250, false}};
    for (const auto& spot : spots)
        EXPECT_EQ(canvas.Pixel(spot.x, spot.y), spot.line ? RGB(0, 0, 0) : RGB(255, 255, 255))
            << spot.x << "," << spot.y;
}

}  // namespace about_box_test_unit
