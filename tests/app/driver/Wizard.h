#pragma once
// The wizard program as the driver sees it: started in a folder (or found
// after the start-up program started it), its frame, sheet and pages, and
// its close with the frame's question.

#include "DriverProcess.h"

#include <windows.h>

#include <string>

namespace driver {

extern const wchar_t kDisplayName[];
extern const wchar_t kConfirmation[];

class Wizard {
public:
    // Fails when another copy runs (one per Wine server: its mutex).
    static void ExpectNoneRunning();

    // Starts Ardmoor.exe from the build's bin folder in the given folder.
    void Start(const std::wstring& folder);
    // Takes the copy whose frame appears (started by another program).
    void FindStarted();
    ChildProcess& Process() { return m_process; }
    DWORD Id() const { return m_process.Id(); }

    HWND Frame() const { return m_hFrame; }
    // The sheet, once it shows page 0.
    HWND Sheet() const { return m_hSheet; }
    // The shown page holding the control, waited for.
    HWND WaitPage(int nControlId, const std::wstring& what) const;

    // WM_CLOSE, the question answered Yes, the end of the process.
    void CloseWithYes();
    // Ends a copy still running after a failure.
    void Kill() { m_process.Kill(); }

private:
    void WaitFrameAndSheet();

    ChildProcess m_process;
    HWND m_hFrame = nullptr;
    HWND m_hSheet = nullptr;
};

}  // namespace driver
