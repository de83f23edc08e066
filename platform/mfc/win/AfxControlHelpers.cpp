/*
 * Registers common-control classes on demand and finds the module that holds a resource, for the
 * control wrappers.
 */
#include "AfxControlHelpers.h"

#include <atomic>

namespace afxwin_detail {

BOOL EnsureCommonControls(DWORD dwICC)
{
    static std::atomic<DWORD> s_done{0};
    // Every requested bit must be set: with 0x4 done, a request for 0x6 registers again.
    if ((s_done.load() & dwICC) == dwICC)
        return TRUE;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), dwICC};
    if (!::InitCommonControlsEx(&icc))
        return FALSE;
    // Recorded only after success, so a failed call is tried again.
    s_done.fetch_or(dwICC);
    return TRUE;
}

HINSTANCE FindResourceModule(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    if (hInst && ::FindResourceW(hInst, lpszName, lpszType))
        return hInst;
    return ::GetModuleHandleW(nullptr);
}

} // namespace afxwin_detail
