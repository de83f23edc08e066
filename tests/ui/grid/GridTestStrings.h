#pragma once
// Texts of the grid as standard strings, for comparisons in the tests.

#include "afxwin.h"

#include <string>

inline std::wstring Str(const CString& s) { return std::wstring(s.GetString()); }
