#pragma once
// A diagram table: a shape with an optional caption bar and its text.

#include "CZaraBrush.h"
#include "CZaraVisualInfoXDiagramTextData.h"
#include "CZaraVisualInfoXElementDiagramShape.h"

class CZaraVisualInfo::XElementDiagramTable : public CZaraVisualInfo::XElementDiagramShape {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramTable() : XElementDiagramShape(s_szTypeName), m_bCaption(FALSE) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    XDiagramTextData m_DataCaption;
    CZaraBrush m_brCaption;
    BOOL m_bCaption;
};
