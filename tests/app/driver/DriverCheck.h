#pragma once
// The driver's bookkeeping: the step it is at (printed as it goes, and named
// when a wait times out or the whole scenario overruns), the checks that
// failed, and the abort that ends a scenario at the first missing window.

#include <windows.h>

#include <string>

namespace driver {

// Ends the scenario: thrown by a wait that timed out or a check that leaves
// nothing sensible to do next. The message has been printed already.
struct Abort {};

// printf-style text of wide characters.
std::wstring Format(const wchar_t* pszFormat, ...);
std::string Narrow(const std::wstring& text);
std::wstring Wide(const std::string& text);

void Step(const std::wstring& what);
const std::wstring& CurrentStep();

// Prints "FAIL: what" when the condition does not hold; answers it.
bool Check(bool bCondition, const std::wstring& what);
bool CheckText(const std::wstring& actual, const std::wstring& expected, const std::wstring& what);
// Prints the failure and throws Abort.
[[noreturn]] void Fail(const std::wstring& what);
int FailureCount();

// Ends the process with exit code 3 when a scenario runs longer than the
// given time: names the step it was at and calls the clean-up first.
void StartWatchdog(DWORD dwSeconds, void (*pfnCleanUp)());

// Polls the condition every 20 ms until it holds or the time is up.
template <class F>
bool WaitFor(F condition, DWORD dwMs)
{
    const ULONGLONG end = ::GetTickCount64() + dwMs;
    for (;;) {
        if (condition())
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(20);
    }
}

// How long a window or a state may take to appear before the scenario fails.
const DWORD kWaitMs = 20000;

}  // namespace driver
