// The driver's helpers on its own sample window: finding windows, a click,
// a message box answered, the open dialog with two names, the folder
// browser, pixels read back from the screen and a screenshot.
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "DriverWindows.h"
#include "Scenarios.h"
#include "ScreenCapture.h"

namespace driver {

// Runs this same executable a second time with --sample and drives the window it opens. Buttons
// 100 to 102 each start one dialog, and control 200 shows the outcome; waiting for that text ends
// each step before the next click.
void RunSelfTest()
{
    ScratchFolder scratch(L"ardmoor-driver-self");
    // Both files are copies of one database, since only their names matter here.
    for (const wchar_t* name : {L"a.nsf", L"b.nsf"})
        CopyFileOrFail(BinFolder() + L"\\SampleContacts.nsf", scratch / name);
    MakeFolder(scratch / L"sub");

    ChildProcess sample;
    Step(L"start the sample window");
    wchar_t szSelf[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szSelf, MAX_PATH);
    sample.Start(szSelf, L"--sample", scratch.Path());
    HWND hWnd = WaitTopWindow(sample.Id(), L"Driver Sample");
    HWND hAnswer = ControlOrFail(hWnd, 200, L"the answer");

    Step(L"read the band back from the screen");
    const RECT rcClient = ClientScreenRect(hWnd);
    // The capture covers exactly the client area, so these points are client coordinates.
    const ExpectedPixel band[] = {{"band", {20, 110}, RGB(0, 128, 192)}, {"below the band", {20, 160}, ::GetSysColor(COLOR_BTNFACE)}};
    bool bPainted = WaitFor([&] { return ScreenCapture(rcClient).Pixel(20, 110) == RGB(0, 128, 192); }, kWaitMs);
    ScreenCapture shot(rcClient);
    // If the band never appeared, the spots are not compared at all.
    Check(bPainted && shot.CheckSpots(band), L"the sample's band reads back");
    shot.Save(L"driver-sample");

    Step(L"answer a question No");
    Click(hWnd, 100, L"Ask");
    ExpectMessageBox(sample.Id(), L"Confirmation", L"Go on?", IDNO);
    WaitText(hAnswer, L"no", L"the answer after No");

    Step(L"pick two files in the open dialog");
    Click(hWnd, 101, L"Open");
    ChooseFiles(WaitFileDialog(sample.Id(), L""), scratch.Path(), {L"a.nsf", L"b.nsf"});
    // The answer is the folder followed by the names, joined with bars, in the order a.nsf, b.nsf.
    WaitText(hAnswer, scratch.Path() + L"|a.nsf|b.nsf", L"the files picked");

    Step(L"pick a folder in the folder browser");
    Click(hWnd, 102, L"Folder");
    ChooseFolder(WaitFolderBrowser(sample.Id(), L"Select The Target Folder"), sample.Handle(), scratch / L"sub");
    WaitText(hAnswer, scratch / L"sub", L"the folder picked");

    Step(L"close the sample window");
    ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
    // The posted close returns at once, so the exit code is read only after the process has ended.
    Check(sample.WaitEnd(kWaitMs) && sample.ExitCode() == 0, L"the sample window ends with 0");
}

}  // namespace driver
