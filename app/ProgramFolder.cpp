#include "ProgramFolder.h"

#include <vector>

namespace wizard {

CString ProgramFolderFromModulePath(const CString& strModulePath)
{
    const int nSlash = strModulePath.ReverseFind(L'\\');
    if (nSlash < 0)
        return CString();
    CString strFolder = strModulePath.Left(nSlash);
    strFolder.TrimRight(L'\\');
    return strFolder;
}

CString GetProgramFolder()
{
    // A path longer than MAX_PATH (long-path aware systems) is read whole
    // instead of cut, which would name the wrong folder.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), (DWORD)buffer.size());
        if (n == 0)
            return CString();
        if (n < buffer.size())
            return ProgramFolderFromModulePath(CString(buffer.data(), (int)n));
        if (buffer.size() >= 32768)
            return CString();
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace wizard
