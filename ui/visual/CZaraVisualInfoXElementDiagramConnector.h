#pragma once
// A straight or curved connector between diagram items.

#include "CZaraVisualInfoXDiagramElementConnector.h"

class CZaraVisualInfo::XElementDiagramConnector : public CZaraVisualInfo::XDiagramElementConnector {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramConnector() : XDiagramElementConnector(s_szTypeName) {}
};
