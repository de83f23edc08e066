/*
 * Drives one wizard process from outside through its windows. Start launches it and FindStarted
 * adopts one that is already up; both end in WaitFrameAndSheet, which fills in the frame and sheet
 * handles that WaitPage and CloseWithYes rely on. Waits are bounded, and a missing sheet or page
 * dumps the window tree before failing.
 */
#include "Wizard.h"

#include "ArdmoorResource.h"
#include "DriverCheck.h"
#include "DriverWindows.h"

#include <cstdio>

namespace driver {

const wchar_t kDisplayName[] = L"Kavrel Tolvane Full Version";
const wchar_t kConfirmation[] = L"Confirmation";

namespace {

const wchar_t kInstanceMutex[] = L"KAVREL-TOLVANER-83C3-4f8C-17C3-ABCFF4A4E302";

}  // namespace

void Wizard::ExpectNoneRunning()
{
    // OpenMutexW only opens an existing mutex, so the check itself creates none. The handle is
    // closed before failing, since an open one would keep the mutex alive.
    HANDLE h = ::OpenMutexW(SYNCHRONIZE, FALSE, kInstanceMutex);
    if (h) {
        ::CloseHandle(h);
        Fail(L"another Ardmoor.exe runs in this Wine server (its mutex exists)");
    }
}

void Wizard::Start(const std::wstring& folder)
{
    Step(L"start Ardmoor.exe in " + folder);
    m_process.Start(BinFolder() + L"\\Ardmoor.exe", L"", folder);
    WaitFrameAndSheet();
}

void Wizard::FindStarted()
{
    Step(L"find the frame of the started Ardmoor.exe");
    // The process is not known yet, so 0 is passed and the id is read from the window found.
    HWND hFrame = WaitTopWindow(0, kDisplayName);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hFrame, &pid);
    // Must come before WaitFrameAndSheet, which looks for the frame by this process id.
    m_process.Attach(pid);
    WaitFrameAndSheet();
}

void Wizard::WaitFrameAndSheet()
{
    m_hFrame = WaitTopWindow(m_process.Id(), kDisplayName);
    // The sheet is recognised as the shown window holding the Back button; each try stores its
    // result in m_hSheet.
    if (!WaitFor([&] { return (m_hSheet = FindShownHolderOf(m_hFrame, IDC_WIZ_BACK)) != nullptr; }, kWaitMs)) {
        DumpTree(m_hFrame);
        Fail(L"the wizard's sheet did not appear");
    }
    WaitPage(IDC_SEARCH, L"the source page");
}

HWND Wizard::WaitPage(int nControlId, const std::wstring& what) const
{
    HWND hPage = nullptr;
    // Searches below m_hSheet, so the sheet must have been found first.
    if (!WaitFor([&] { return (hPage = FindShownHolderOf(m_hSheet, nControlId)) != nullptr; }, kWaitMs)) {
        DumpTree(m_hFrame);
        Fail(what + L" is not shown");
    }
    return hPage;
}

void Wizard::CloseWithYes()
{
    Step(L"close the wizard, Yes");
    ::PostMessageW(m_hFrame, WM_CLOSE, 0, 0);
    // The close was posted, not sent: a sent WM_CLOSE would block the driver inside the modal
    // question that it has to answer here.
    ExpectMessageBox(Id(), kConfirmation, L"Are you sure you want to close the application?", IDYES);
    if (!m_process.WaitEnd(kWaitMs))
        Fail(L"Ardmoor.exe did not end after Yes");
    Check(m_process.ExitCode() == 0, Format(L"Ardmoor.exe ends with 0 (%lu)", m_process.ExitCode()));
}

}  // namespace driver
