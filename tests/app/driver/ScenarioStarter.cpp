// The start-up program as shipped: started from another folder, it starts
// the wizard (through the Notes folder the Wine set-up records) and ends
// without a window of its own; the driver then finds the wizard's frame and
// closes it.
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "DriverWindows.h"
#include "Scenarios.h"
#include "Wizard.h"

namespace driver {

void RunStarter()
{
    Wizard::ExpectNoneRunning();
    ScratchFolder elsewhere(L"ardmoor-starter");
    ChildProcess starter;
    Step(L"start Ardstart.exe");
    starter.Start(BinFolder() + L"\\Ardstart.exe", L"", elsewhere.Path());
    bool bEnded = false;
    for (ULONGLONG end = ::GetTickCount64() + kWaitMs; !bEnded && ::GetTickCount64() < end;) {
        for (HWND h : ShownTopWindows(starter.Id())) {
            Check(false, L"Ardstart.exe shows a window: \"" + TextOf(h) + L"\"");
            ::PostMessageW(h, WM_COMMAND, IDOK, 0);
        }
        bEnded = starter.WaitEnd(20);
    }
    if (!bEnded)
        Fail(L"Ardstart.exe does not end");
    Check(starter.ExitCode() == 0, Format(L"Ardstart.exe ends with 0 (%lu)", starter.ExitCode()));

    Wizard wizard;
    wizard.FindStarted();
    Check(wizard.Id() != starter.Id(), L"the frame belongs to a process of its own");
    wizard.CloseWithYes();
}

}  // namespace driver
