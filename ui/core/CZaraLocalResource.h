#pragma once
// Placed around every load of a library resource. The library's resources
// are linked into the program's own module, so it changes nothing; a build
// with them in another module would switch the resource handle here.

#include <afx.h>

class CZaraLocalResource {
public:
    CZaraLocalResource() {}
    virtual ~CZaraLocalResource() {}
    CZaraLocalResource(const CZaraLocalResource&) = delete;
    CZaraLocalResource& operator=(const CZaraLocalResource&) = delete;
};

namespace zara {

// One of the library's strings, loaded inside a local-resource scope.
inline CString LoadLibraryString(UINT nID)
{
    CZaraLocalResource localResource;
    CString str;
    str.LoadString(nID);
    return str;
}

}  // namespace zara
