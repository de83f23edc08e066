#pragma once
// The settings every connector shares: anchor points (owned), curve type
// and the arrows at its two ends. Its line is grey unless set.

#include <afxtempl.h>

#include "CZaraVisualInfoXDiagramAnchorPoint.h"
#include "CZaraVisualInfoXDiagramArrow.h"
#include "CZaraVisualInfoXDiagramElement.h"

class CZaraVisualInfo::XDiagramElementConnector : public CZaraVisualInfo::XDiagramElement {
public:
    explicit XDiagramElementConnector(const CString& strElementName);
    ~XDiagramElementConnector() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    CArray<XDiagramAnchorPoint*, XDiagramAnchorPoint*> m_arPoints;
    int m_nCurveType;  // 0..1
    XDiagramArrow m_StartArrow;
    XDiagramArrow m_FinishArrow;
};
