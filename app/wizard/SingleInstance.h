#pragma once
// The guard that keeps a second copy of the program from running. The
// program creates it during static initialisation, right after its
// application object; start-up reads the stored error code.

#include <windows.h>

namespace wizard {

// Creates the named mutex (not owned), stores its handle and the error code
// of the call, and closes it at exit. A second call closes the first handle.
void CreateSingleInstanceMutex(LPCWSTR name = nullptr);
// Closes the handle when it is set.
void CloseSingleInstanceMutex();
// ERROR_ALREADY_EXISTS when another copy holds the mutex.
DWORD GetSingleInstanceError();
bool HasSingleInstanceMutex();

}  // namespace wizard
