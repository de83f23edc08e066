#pragma once
// The folder of the running program, without a trailing backslash.

#include "afx.h"

namespace wizard {

// Folder of this process's executable: its full path cut before the last
// backslash (empty when it has none), trailing backslashes removed.
CString GetProgramFolder();

// The same rule over a given module path.
CString ProgramFolderFromModulePath(const CString& strModulePath);

}  // namespace wizard

using wizard::GetProgramFolder;
