#pragma once
// The shell's application-bar interface (SHAppBarMessage) behind one
// replaceable function, so that tests can answer for a task bar or an
// application bar the machine does not have.

#include <afxwin.h>
#include <shellapi.h>

namespace zara_shell {

typedef UINT_PTR (*AppBarMessageFn)(DWORD dwMessage, APPBARDATA* pData);

// SHAppBarMessage unless a test replaced it.
UINT_PTR AppBarMessage(DWORD dwMessage, APPBARDATA* pData);
// NULL restores the shell's; answers the previous function.
AppBarMessageFn SetAppBarMessageFn(AppBarMessageFn pfn);

}  // namespace zara_shell
