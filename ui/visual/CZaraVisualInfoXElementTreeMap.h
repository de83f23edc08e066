#pragma once
// A tree-map element: its layout and its root group.

#include "CZaraVisualInfoXElement.h"
#include "CZaraVisualInfoXTreeMapGroup.h"

class CZaraVisualInfo::XElementTreeMap : public CZaraVisualInfo::XElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementTreeMap() : XElement(s_szTypeName), m_nLayoutType(1) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    int m_nLayoutType;  // 0..1
    XTreeMapGroup m_Root;
};
