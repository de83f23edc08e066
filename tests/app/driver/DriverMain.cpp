// Drives the wizard program and the start-up program in real windows (under
// Xvfb): starts them, finds their windows, sends real window messages,
// answers their boxes and dialogs, reads pixels back from the screen and
// saves screenshots. One scenario per run, named by the argument; the exit
// code is 0 only when every check held.
//
//   ardmoor_driver <selftest|shell|end-to-end|starter|search-about>
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "Scenarios.h"

#include <cstdio>
#include <cwchar>

namespace driver {

namespace {

struct Scenario {
    const wchar_t* pszName;
    void (*pfnRun)();
    DWORD dwSeconds;  // the whole scenario; a hang fails with the step it was at
};

const Scenario kScenarios[] = {
    {L"selftest", &RunSelfTest, 60},
    {L"shell", &RunShell, 60},
    {L"end-to-end", &RunEndToEnd, 120},
    {L"starter", &RunStarter, 60},
    {L"search-about", &RunSearchAndAbout, 90},
};

}  // namespace

}  // namespace driver

int wmain(int argc, wchar_t** argv)
{
    using namespace driver;
    if (argc >= 2 && std::wcscmp(argv[1], L"--sample") == 0)
        return RunSampleWindow();
    for (const Scenario& scenario : kScenarios) {
        if (argc < 2 || std::wcscmp(argv[1], scenario.pszName) != 0)
            continue;
        StartWatchdog(scenario.dwSeconds, &KillStartedPrograms);
        try {
            scenario.pfnRun();
        } catch (const Abort&) {
        }
        const int nFailures = FailureCount();
        std::printf("%s: %s (%d failed)\n", Narrow(scenario.pszName).c_str(), nFailures ? "FAILED" : "passed",
                    nFailures);
        return nFailures ? 1 : 0;
    }
    std::fprintf(stderr, "usage: ardmoor_driver <scenario>; scenarios:");
    for (const Scenario& scenario : kScenarios)
        std::fprintf(stderr, " %s", Narrow(scenario.pszName).c_str());
    std::fprintf(stderr, "\n");
    return 2;
}
