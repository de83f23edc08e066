/*
 * Adds a shape type, kept within 0..9, to a diagram element; the second constructor lets a derived
 * class such as the table pass its own type name.
 */
#pragma once
// A diagram shape of one of the predefined forms.

#include "CZaraVisualInfoXDiagramElement.h"

class CZaraVisualInfo::XElementDiagramShape : public CZaraVisualInfo::XDiagramElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementDiagramShape() : XDiagramElement(s_szTypeName), m_nShapeType(0) {}
    explicit XElementDiagramShape(const CString& strElementName) : XDiagramElement(strElementName), m_nShapeType(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    int m_nShapeType;  // 0..9
};
