#pragma once
// A diagram item of the application's own kind, named by its custom name.

#include "CZaraVisualInfoXDiagramElement.h"

class CZaraVisualInfo::XElementDiagramCustom : public CZaraVisualInfo::XDiagramElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramCustom() : XDiagramElement(s_szTypeName) {}
};
