/*
 * Starts and stops OLE through one shared flag, so that each successful start is undone once, by
 * AfxOleTerm or at program exit.
 */
#include "AfxOleInit.h"
#include <ole2.h>

namespace afxole_detail {

BOOL g_bContainerEnabled = FALSE;

// Balances a successful OleInitialize when the program ends.
struct OleTermAtExit {
    BOOL bInitialized = FALSE;
    ~OleTermAtExit()
    {
        if (bInitialized)
            ::OleUninitialize();
    }
};

OleTermAtExit& OleState()
{
    static OleTermAtExit state;
    return state;
}

}  // namespace afxole_detail

BOOL AFXAPI AfxOleInit()
{
    afxole_detail::OleTermAtExit& state = afxole_detail::OleState();
    if (state.bInitialized)
        return TRUE;
    HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE, meaning OLE was already initialised on this thread, passes as success and needs
    // balancing too.
    if (FAILED(hr))
        return FALSE;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxOleTerm(BOOL bJustRevoke)
{
    afxole_detail::OleTermAtExit& state = afxole_detail::OleState();
    if (bJustRevoke || !state.bInitialized)
        return;
    ::OleUninitialize();
    // Keeps the exit destructor from uninitialising again and lets AfxOleInit start afresh.
    state.bInitialized = FALSE;
}

void AFXAPI AfxEnableControlContainer() { afxole_detail::g_bContainerEnabled = TRUE; }

BOOL AFXAPI AfxOleControlContainerEnabled() { return afxole_detail::g_bContainerEnabled; }

BOOL AFXAPI AfxInitRichEdit()
{
    // Loaded on the first call; later calls reuse the result, even a failure.
    static HMODULE hRichEdit = ::LoadLibraryW(L"RICHED32.DLL");
    return hRichEdit != nullptr;
}
