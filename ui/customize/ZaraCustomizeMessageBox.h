#pragma once
// The boxes of the customisation dialogs and pages: the library's box when
// the window wears the look, the window's own box otherwise.

#include <afxwin.h>

namespace zara {

int CustomizeMessageBox(CWnd* pWnd, LPCTSTR lpszText, UINT nType);

}  // namespace zara
