#pragma once
// File-name helpers of the visual-info files.

#include "afx.h"

namespace zara {

// The path's file name without folder and extension, and the extension
// with its leading point; each at most 255 characters. Both are emptied
// first.
void SplitFileName(const CString& strPath, CString& strName, CString& strExt);

}  // namespace zara
