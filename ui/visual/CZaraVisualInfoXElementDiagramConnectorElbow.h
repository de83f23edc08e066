#pragma once
// A connector with right-angled bends and a handle that moves its middle.

#include "CZaraPoint.h"
#include "CZaraVisualInfoXDiagramElementConnector.h"

class CZaraVisualInfo::XElementDiagramConnectorElbow : public CZaraVisualInfo::XDiagramElementConnector {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramConnectorElbow() : XDiagramElementConnector(s_szTypeName), m_nOrientation(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    int m_nOrientation;  // 0..2
    // Held in doubles, stored as whole numbers.
    CZaraPoint m_ptResizeHandle;
};
