/*
 * Cuts a path at its last separator and last point, so "a.tar.gz" gives "a.tar" and ".gz", and
 * ".profile" gives an empty name.
 */
#include "ZaraFileName.h"

#include <algorithm>

namespace zara {

void SplitFileName(const CString& strPath, CString& strName, CString& strExt)
{
    const int kMaxPart = 255;
    strName.Empty();
    strExt.Empty();

    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    // The colon covers drive-relative paths: "C:name.txt" has no slash, yet yields "name.txt".
    CString strFile = strPath.Mid(std::max(nSlash + 1, strPath.Find(L':') + 1));
    const int nDot = strFile.ReverseFind(L'.');
    if (nDot >= 0) {
        strExt = strFile.Mid(nDot).Left(kMaxPart);
        strFile = strFile.Left(nDot);
    }
    strName = strFile.Left(kMaxPart);
}

}  // namespace zara
