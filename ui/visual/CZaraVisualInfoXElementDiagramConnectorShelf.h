#pragma once
// A connector drawn as a shelf: out, across and in.

#include "CZaraVisualInfoXDiagramElementConnector.h"

class CZaraVisualInfo::XElementDiagramConnectorShelf : public CZaraVisualInfo::XDiagramElementConnector {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramConnectorShelf() : XDiagramElementConnector(s_szTypeName), m_dblOffsetShelf(10.0) {}

    // A negative offset reads as 0.
    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    double m_dblOffsetShelf;
};
