#pragma once
// Placed around every load of a library resource. The library's resources
// are linked into the program's own module, so it changes nothing; a build
// with them in another module would switch the resource handle here.

class CZaraLocalResource {
public:
    CZaraLocalResource() {}
    virtual ~CZaraLocalResource() {}
    CZaraLocalResource(const CZaraLocalResource&) = delete;
    CZaraLocalResource& operator=(const CZaraLocalResource&) = delete;
};
