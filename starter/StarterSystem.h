#pragma once
// The system calls of the start-up program that block or depend on the
// machine: the registry reads and the start of the main program. Tests put
// their own in place.

#include <windows.h>

namespace ardstart {

// Read access to the registry, in the shape of the system's functions.
struct RegistryReader {
    LSTATUS(WINAPI* pfnOpenKey)(HKEY hParent, LPCWSTR pszSubKey, DWORD dwOptions,
                                REGSAM samDesired, HKEY* phKey);
    LSTATUS(WINAPI* pfnQueryValue)(HKEY hKey, LPCWSTR pszValueName, DWORD* pdwReserved,
                                   DWORD* pdwType, BYTE* pbData, DWORD* pcbData);
    LSTATUS(WINAPI* pfnCloseKey)(HKEY hKey);
};

// Starts a program with the shell; a result of 32 or less is a failure code.
typedef HINSTANCE(WINAPI* PFN_LAUNCH)(HWND hWnd, LPCWSTR pszVerb, LPCWSTR pszFile,
                                      LPCWSTR pszParameters, LPCWSTR pszDirectory,
                                      INT nShowCmd);

const RegistryReader& GetRegistryReader();
// Returns the previous reader; a null one restores the system's.
RegistryReader SetRegistryReader(const RegistryReader* pReader);

PFN_LAUNCH GetLauncher();
// Returns the previous launcher; null restores the shell's.
PFN_LAUNCH SetLauncher(PFN_LAUNCH pfnLaunch);

}  // namespace ardstart
