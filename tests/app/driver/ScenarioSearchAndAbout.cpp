// The search dialog on a generated tree (the animation plays while the walk
// runs; Stop ends it and the buttons come back) and the About box (its
// texts, bitmap 146 behind it, its two lines), with screenshots.
#include "ArdmoorResource.h"
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "DriverWindows.h"
#include "Scenarios.h"
#include "ScreenCapture.h"
#include "Wizard.h"

namespace driver {

namespace {

const COLORREF kAnimationCorner = RGB(236, 244, 252);  // (1, 1) of every frame of AVI 159
const UINT kAppAbout = 57664;
const POINT kHeaderCheckBox = {7, 8};  // the result grid's header box, in its client area

void WriteEmptyFile(const std::wstring& path)
{
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        Fail(L"cannot write " + path);
    ::CloseHandle(h);
}

// The names of the search rules, and enough folders below them that the
// walk takes a while.
void MakeTree(const std::wstring& root)
{
    MakeFolder(root);
    for (const wchar_t* name : {L"a.nsf", L"b.NSF", L"c.nsf.bak", L"d.ntf", L".nsf"})
        WriteEmptyFile(root + L"\\" + name);
    MakeFolder(root + L"\\sub");
    WriteEmptyFile(root + L"\\sub\\e.nsf");
    for (int i = 0; i < 40; ++i) {
        const std::wstring level = root + L"\\deep" + std::to_wstring(i);
        MakeFolder(level);
        for (int j = 0; j < 30; ++j) {
            MakeFolder(level + L"\\" + std::to_wstring(j));
            WriteEmptyFile(level + L"\\" + std::to_wstring(j) + L"\\f.nsf");
        }
    }
}

void RunSearch(Wizard& wizard, const std::wstring& tree)
{
    Step(L"open the search dialog");
    HWND hSource = wizard.WaitPage(IDC_SEARCH, L"the source page");
    Click(hSource, IDC_SEARCH, L"Search");
    HWND hSearch = WaitTopWindow(wizard.Id(), L"NSF File Search");
    HWND hAnimation = ControlOrFail(hSearch, IDC_SEARCH_ANIMATION, L"the animation");
    HWND hStop = ControlOrFail(hSearch, IDC_STOP_SEARCH, L"Stop");
    Check(!::IsWindowVisible(hAnimation), L"the animation is hidden before a search");

    Step(L"search the generated tree");
    Click(hSearch, IDC_SEARCH, L"Search");
    ChooseFolder(WaitFolderBrowser(wizard.Id(), L"Select The Target Folder"), wizard.Process().Handle(), tree);
    bool bPlayed = false;
    WaitFor(
        [&] {
            if (!::IsWindowVisible(hAnimation))
                return false;
            const RECT rc = ClientScreenRect(hAnimation);
            bPlayed = ScreenCapture(rc).Count(kAnimationCorner) > 0;
            return bPlayed;
        },
        kWaitMs);
    Check(bPlayed, L"a pixel of the animation shows a colour of AVI 159 while searching");
    Check(::IsWindowEnabled(hStop) && !::IsWindowEnabled(::GetDlgItem(hSearch, IDOK)) &&
              !::IsWindowEnabled(::GetDlgItem(hSearch, IDCANCEL)) && !::IsWindowEnabled(::GetDlgItem(hSearch, IDC_SEARCH)),
          L"only Stop is enabled while searching");
    ScreenCapture(ScreenRect(hSearch)).Save(L"search-running");

    Step(L"Escape does nothing while searching; Stop ends the walk");
    ::PostMessageW(hSearch, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Click(hSearch, IDC_STOP_SEARCH, L"Stop");
    // The end enables Search, OK and Cancel one after the other (Stop went
    // off at the click).
    WaitEnabled(::GetDlgItem(hSearch, IDC_SEARCH), true, L"Search after the stop");
    WaitEnabled(::GetDlgItem(hSearch, IDOK), true, L"OK after the stop");
    WaitEnabled(::GetDlgItem(hSearch, IDCANCEL), true, L"Cancel after the stop");
    Check(!::IsWindowEnabled(hStop), L"Stop is off after the stop");
    Check(::IsWindowVisible(hSearch), L"the dialog stayed open through Escape");
    Check(!::IsWindowVisible(hAnimation), L"the animation is hidden after the search");

    Step(L"OK with nothing checked");
    Click(hSearch, IDOK, L"OK");
    ExpectMessageBox(wizard.Id(), kDisplayName, L"Please check at least one NSF File using checkbox.", IDOK);

    Step(L"search one more folder, check every row with the header's box, OK");
    Click(hSearch, IDC_SEARCH, L"Search");
    ChooseFolder(WaitFolderBrowser(wizard.Id(), L"Select The Target Folder"), wizard.Process().Handle(), tree + L"\\sub");
    WaitEnabled(::GetDlgItem(hSearch, IDC_SEARCH), true, L"Search after the second walk");
    WaitEnabled(::GetDlgItem(hSearch, IDOK), true, L"OK after the second walk");
    // The grid shares id 1 with OK: it is the one that is no button.
    HWND hGrid = FindDescendant(hSearch, [](HWND h) { return ::GetDlgCtrlID(h) == 1 && ClassOf(h) != L"Button"; });
    if (!hGrid)
        Fail(L"no result grid in the search dialog");
    // The click is input, which the dialog takes after posted messages: OK
    // waits until the box shows its (near-black) check mark; a mark drawn
    // from the glyph list is antialiased, the box's own frame is light grey.
    RECT rcBox = ClientScreenRect(hGrid);
    rcBox.right = rcBox.left + 2 * kHeaderCheckBox.x;
    rcBox.bottom = rcBox.top + 2 * kHeaderCheckBox.y;
    const int kDark = 0x40;
    Check(ScreenCapture(rcBox).Count(RGB(0, 0, 0), kDark) == 0, L"the header's box starts clear");
    ClickAt(hGrid, kHeaderCheckBox);
    Check(WaitFor([&] { return ScreenCapture(rcBox).Count(RGB(0, 0, 0), kDark) > 0; }, kWaitMs),
          L"the header's box shows its check");
    ScreenCapture(ScreenRect(hSearch)).Save(L"search-checked");
    Click(hSearch, IDOK, L"OK");
    WaitGone(hSearch, L"the search dialog");
    WaitEnabled(::GetDlgItem(hSource, IDC_REMOVE_ALL), true, L"Remove All once the found files are listed");
    Click(hSource, IDC_REMOVE_ALL, L"Remove All");
    ExpectMessageBox(wizard.Id(), kConfirmation, L"Are you sure you want to remove all NSF Files?", IDYES);
    WaitEnabled(::GetDlgItem(hSource, IDC_REMOVE_ALL), false, L"Remove All on the emptied list");
}

void RunAbout(Wizard& wizard)
{
    Step(L"Help > About");
    Command(wizard.Frame(), kAppAbout);
    HWND hAbout = WaitTopWindow(wizard.Id(), std::wstring(L"About ") + kDisplayName);
    CheckText(TextOf(ControlOrFail(hAbout, IDC_ABOUT_NAME, L"the name")), kDisplayName, L"the About box's name");
    CheckText(TextOf(ControlOrFail(hAbout, IDC_ABOUT_VERSION, L"the version")), L"Version: 20.1", L"the version");
    Check(!TextOf(ControlOrFail(hAbout, IDC_ABOUT_LEGAL, L"the legal line")).empty(), L"the legal line has a text");
    for (int id : {IDC_ABOUT_WEB, IDC_ABOUT_SUPPORT, IDC_ABOUT_SALES})
        Check(!TextOf(ControlOrFail(hAbout, id, L"a link")).empty(), Format(L"link %d has a text", id));

    const RECT rc = ClientScreenRect(hAbout);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // The box's client area is shorter than the picture (the caption takes
    // its part), so the spots are the gradient's top, the orange rule beside
    // it and the white field; each line is one pixel high.
    const ExpectedPixel spots[] = {
        {"bitmap 146, gradient top (20, 0)", {20, 0}, RGB(0, 128, 192)},
        {"bitmap 146, rule (171, 20)", {171, 20}, RGB(255, 168, 0)},
        {"bitmap 146, white field (400, 200)", {400, 200}, RGB(255, 255, 255)},
        {"upper line from x = 170", {170, h / 2 + 10}, RGB(0, 0, 0)},
        {"upper line, right end", {w - 1, h / 2 + 10}, RGB(0, 0, 0)},
        {"above the upper line", {300, h / 2 + 9}, RGB(255, 255, 255)},
        {"below the upper line", {300, h / 2 + 11}, RGB(255, 255, 255)},
        {"lower line from x = 170", {170, h - 50}, RGB(0, 0, 0)},
        {"lower line, right end", {w - 1, h - 50}, RGB(0, 0, 0)},
        {"above the lower line", {300, h - 51}, RGB(255, 255, 255)},
    };
    WaitFor([&] { return ScreenCapture(rc).Matches(spots); }, 5000);
    ScreenCapture shot(rc);
    shot.Save(L"about");
    Check(shot.CheckSpots(spots), L"the About box's picture and lines (see the lines above)");

    Step(L"Escape closes the About box");
    ::PostMessageW(hAbout, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    WaitGone(hAbout, L"the About box");
}

}  // namespace

void RunSearchAndAbout()
{
    Wizard::ExpectNoneRunning();
    ScratchFolder scratch(L"ardmoor-search");
    const std::wstring tree = scratch / L"tree";
    Step(L"generate the tree");
    MakeTree(tree);
    Wizard wizard;
    wizard.Start(scratch.Path());
    RunSearch(wizard, tree);
    RunAbout(wizard);
    wizard.CloseWithYes();
}

}  // namespace driver
