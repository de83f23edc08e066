#pragma once
// Where the target database goes and what it is called: the options' folder
// and file name made safe for the file system, cut to the path limit and
// made unique with a counter. programFolder is the folder of the running
// program, below which relative target folders are made.

#include <afx.h>

namespace engine {

const int kTargetPathLimit = 240;

// The file name of the options with its folder part dropped and ".nsf"
// appended unless it already ends in it (any letter case).
CString NormalizeTargetFileName(CString name);
// The full target path; name becomes the base and extension actually used.
CString MakeTargetPath(const CString& folder, CString& name, const CString& programFolder);
CString MakeUniqueFilePath(const CString& folder, CString& base, CString& extension, const CString& programFolder);
CString SanitizeFileName(const CString& text);
BOOL FileExists(CString folder, CString name, CString extension);
// parent + "\" + the sanitised name, cut to the path limit, created when missing.
CString CreateProgramSubFolder(const CString& parent, const CString& subFolder);
// An absolute folder with its last level created when missing.
CString CreateFolderPath(const CString& path);

}  // namespace engine
