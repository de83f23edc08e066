// The wizard as it opens: the window tree from the frame down to page 0 and
// its step picture, the frame's rectangle and style, colours read back from
// the screen (the band under the buttons, the banner, strip 147), the
// caption buttons' glyphs, and the close question answered No, then Yes.
#include "ArdmoorResource.h"
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "DriverWindows.h"
#include "GlyphShapes.h"
#include "Scenarios.h"
#include "ScreenCapture.h"
#include "Wizard.h"
#include "afxres.h"

#include <vector>

namespace driver {

namespace {

const UINT kAppExit = 57665;
const int kPaneFirst = 0xE900;  // the splitter and its first pane; the second is one more
const COLORREF kBand = RGB(0, 128, 192);
const COLORREF kCurrentStep = RGB(255, 168, 0);
const COLORREF kOtherStep = RGB(160, 208, 236);

bool IsDialog(HWND hWnd) { return ClassOf(hWnd) == L"#32770"; }

// The step pictures: the sheet's child dialogs without controls.
std::vector<HWND> StepPictures(HWND hSheet)
{
    std::vector<HWND> pictures;
    for (HWND h = ::GetWindow(hSheet, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (IsDialog(h) && !::GetWindow(h, GW_CHILD))
            pictures.push_back(h);
    return pictures;
}

HWND ShownOne(const std::vector<HWND>& windows)
{
    HWND hShown = nullptr;
    int n = 0;
    for (HWND h : windows)
        if (::IsWindowVisible(h)) {
            hShown = h;
            ++n;
        }
    return n == 1 ? hShown : nullptr;
}

void CheckFrame(HWND hFrame)
{
    const RECT rc = ScreenRect(hFrame);
    const int x = (::GetSystemMetrics(SM_CXFULLSCREEN) - 830) / 2;
    const int y = (::GetSystemMetrics(SM_CYFULLSCREEN) - 560) / 2;
    Check(rc.left == x && rc.top == y && rc.right - rc.left == 830 && rc.bottom - rc.top == 560,
          Format(L"the frame at (%ld, %ld) %ld x %ld, expected (%d, %d) 830 x 560", rc.left, rc.top,
                 rc.right - rc.left, rc.bottom - rc.top, x, y));
    const LONG style = ::GetWindowLongW(hFrame, GWL_STYLE);
    Check(!(style & WS_THICKFRAME), L"the frame has no sizing border");
    Check(!(style & WS_MAXIMIZEBOX), L"the frame has no maximise box");
    Check((style & WS_MINIMIZEBOX) && (style & WS_SYSMENU), L"the frame keeps its system menu and minimise box");
}

}  // namespace

void RunShell()
{
    Wizard::ExpectNoneRunning();
    ScratchFolder scratch(L"ardmoor-shell");
    Wizard wizard;
    wizard.Start(scratch.Path());
    HWND hFrame = wizard.Frame();
    HWND hSheet = wizard.Sheet();

    Step(L"the window tree");
    HWND hSplitter = ::GetDlgItem(hFrame, kPaneFirst);
    HWND hLeft = hSplitter ? ::GetDlgItem(hSplitter, kPaneFirst) : nullptr;
    HWND hRight = hSplitter ? ::GetDlgItem(hSplitter, kPaneFirst + 1) : nullptr;
    HWND hBanner = hLeft ? ::GetWindow(hLeft, GW_CHILD) : nullptr;
    HWND hPage = FindShownHolderOf(hSheet, IDC_SEARCH);
    // The sheet shows its step picture once its start-up message has run.
    std::vector<HWND> pictures;
    HWND hPicture = nullptr;
    WaitFor([&] { return (hPicture = ShownOne(pictures = StepPictures(hSheet))) != nullptr; }, kWaitMs);
    bool bTree = Check(hSplitter && ::IsWindowVisible(hSplitter), L"the splitter is the frame's pane window");
    bTree &= Check(hLeft && hRight && ::IsWindowVisible(hLeft) && ::IsWindowVisible(hRight),
                   L"the splitter holds the two panes");
    bTree &= Check(hRight && ::GetParent(hSheet) == hRight, L"the sheet is the right pane's child");
    bTree &= Check(hBanner && IsDialog(hBanner) && ::IsWindowVisible(hBanner) && !::GetWindow(hBanner, GW_CHILD),
                   L"the banner is the left pane's dialog without controls");
    bTree &= Check(hPage && ::GetParent(hPage) == hSheet, L"page 0 is the sheet's shown child");
    bTree &= Check(pictures.size() == 3 && hPicture, Format(L"three step pictures, one shown (%d)", (int)pictures.size()));
    if (hLeft) {
        const RECT rcLeft = ScreenRect(hLeft);
        Check(rcLeft.right - rcLeft.left == 200, Format(L"the left pane is 200 wide (%ld)", rcLeft.right - rcLeft.left));
    }
    struct Button {
        int nId;
        const wchar_t* pszText;
        bool bEnabled;
    } const buttons[] = {{IDC_WIZ_BACK, L"<Back", false}, {IDC_WIZ_NEXT, L"Next>", true}, {IDC_WIZ_CANCEL, L"Cancel", true}};
    for (const Button& b : buttons) {
        HWND hButton = ::GetDlgItem(hSheet, b.nId);
        bTree &= Check(hButton != nullptr, Format(L"the sheet's button %d", b.nId));
        // The page shows before the sheet sets its buttons: each is waited for.
        if (hButton) {
            Check(WaitFor([&] { return TextOf(hButton) == b.pszText; }, kWaitMs),
                  Format(L"button %d reads \"%ls\" (\"%ls\")", b.nId, b.pszText, TextOf(hButton).c_str()));
            Check(WaitFor([&] { return (::IsWindowEnabled(hButton) != FALSE) == b.bEnabled; }, kWaitMs),
                  Format(L"button %d enabled: %d", b.nId, b.bEnabled));
        }
    }
    if (hPage) {
        Check(::IsWindowEnabled(::GetDlgItem(hPage, IDC_ADD_FILES)) && ::IsWindowEnabled(::GetDlgItem(hPage, IDC_SEARCH)),
              L"Add and Search are enabled");
        Check(!::IsWindowEnabled(::GetDlgItem(hPage, IDC_REMOVE)) && !::IsWindowEnabled(::GetDlgItem(hPage, IDC_REMOVE_ALL)),
              L"Remove and Remove All are off on an empty list");
        Check(!::IsWindowVisible(::GetDlgItem(hPage, IDC_VALIDATE_NSF)), L"Validate NSF is hidden");
    }
    if (!bTree) {
        DumpTree(hFrame);
        Fail(L"the window tree differs");
    }
    CheckFrame(hFrame);

    Step(L"colours read back from the screen");
    const RECT rcFrame = ScreenRect(hFrame);
    const RECT rcSheet = ClientScreenRect(hSheet);
    const int h = rcSheet.bottom - rcSheet.top;
    const ExpectedPixel spots[] = {
        {"band left of the buttons", SpotIn(hSheet, 20, h - 20, rcFrame), kBand},
        {"band above the buttons", SpotIn(hSheet, 150, h - 42, rcFrame), kBand},
        {"band below the buttons", SpotIn(hSheet, (rcSheet.right - rcSheet.left) - 200, h - 4, rcFrame), kBand},
        {"banner (100, 8)", SpotIn(hBanner, 100, 8, rcFrame), RGB(0, 127, 190)},
        {"strip 147, first step", SpotIn(hPicture, 20, 11, rcFrame), kCurrentStep},
        {"strip 147, second step", SpotIn(hPicture, 46, 11, rcFrame), kOtherStep},
        {"strip 147, third step", SpotIn(hPicture, 72, 11, rcFrame), kOtherStep},
    };
    // Painting may still run: the band is the last thing awaited.
    WaitFor([&] { return ScreenCapture(rcFrame).Matches(spots); }, 5000);
    ScreenCapture shot(rcFrame);
    shot.Save(L"shell-page0");
    Check(shot.CheckSpots(spots), L"the frame's colours (see the lines above)");

    Step(L"the toolbar's images keep their transparency");
    // A 32-bit image drawn without AlphaBlend shows a black square where it
    // is transparent. A lone black pixel (the classic look's dark edge of a
    // border) is no such square: only a 4 x 4 block of black counts.
    {
        HWND hToolBar = FindDescendant(hFrame, [](HWND h) { return ::GetDlgCtrlID(h) == AFX_IDW_TOOLBAR; });
        if (Check(hToolBar && ::IsWindowVisible(hToolBar), L"the frame's toolbar")) {
            const RECT rcBar = ScreenRect(hToolBar);
            auto blackBlocks = [&] {
                const ScreenCapture shot(rcBar);
                int nBlocks = 0;
                for (int y = 0; y + 4 <= shot.Height(); y++)
                    for (int x = 0; x + 4 <= shot.Width(); x++) {
                        bool bBlack = true;
                        for (int dy = 0; dy < 4 && bBlack; dy++)
                            for (int dx = 0; dx < 4 && bBlack; dx++)
                                bBlack = shot.Pixel(x + dx, y + dy) == RGB(0, 0, 0);
                        nBlocks += bBlack ? 1 : 0;
                    }
                return nBlocks;
            };
            // A busy machine may show the bar between two paints: the
            // picture it settles on counts.
            WaitFor([&] { return blackBlocks() == 0; }, 5000);
            const int nBlocks = blackBlocks();
            Check(nBlocks == 0, Format(L"no black square on the toolbar (%d 4 x 4 blocks)", nBlocks));
        }
    }

    Step(L"the caption buttons draw their glyphs");
    // Letters ("0", "1", "r") stand in for them when the prefix lacks the
    // symbol font; maximise is greyed: the frame has no maximise box.
    {
        HDC hdcScreen = ::GetDC(nullptr);
        const bool bGlyphs = glyphshape::CheckCaptionButtons(hdcScreen, rcFrame, "the wizard's frame");
        ::ReleaseDC(nullptr, hdcScreen);
        Check(bGlyphs, L"the frame's minimise, maximise and close buttons show their glyphs (see the lines above)");
    }

    Step(L"a second copy says so and ends");
    {
        ChildProcess second;
        second.Start(BinFolder() + L"\\Ardmoor.exe", L"", scratch.Path());
        ExpectMessageBox(second.Id(), kDisplayName, L"Another instance running.", IDOK);
        Check(second.WaitEnd(kWaitMs), L"the second copy ends after OK");
        Check(ShownTopWindows(second.Id()).empty(), L"the second copy leaves no window");
        Check(::IsWindowVisible(hFrame) && ::IsWindowVisible(hPage), L"the first copy runs on");
    }

    Step(L"Help without a help file");
    Command(hFrame, ID_HELP_MANUAL);
    ExpectMessageBox(wizard.Id(), kDisplayName, L"Help file not found please reinstall the software.", IDOK);

    Step(L"close, No");
    ::PostMessageW(hFrame, WM_CLOSE, 0, 0);
    ExpectMessageBox(wizard.Id(), kConfirmation, L"Are you sure you want to close the application?", IDNO);
    Check(::IsWindowVisible(hFrame) && ::IsWindowVisible(hPage), L"No keeps the frame and the page");
    Step(L"Exit asks the same");
    Command(hFrame, kAppExit);
    ExpectMessageBox(wizard.Id(), kConfirmation, L"Are you sure you want to close the application?", IDNO);
    Check(::IsWindowVisible(hFrame), L"No keeps the frame");
    Step(L"Cancel asks the same");
    Click(hSheet, IDC_WIZ_CANCEL, L"Cancel");
    ExpectMessageBox(wizard.Id(), kConfirmation, L"Are you sure you want to close the application?", IDNO);
    Check(::IsWindowVisible(hFrame), L"No keeps the frame");
    wizard.CloseWithYes();
}

}  // namespace driver
