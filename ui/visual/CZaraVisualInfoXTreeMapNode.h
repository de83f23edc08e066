#pragma once
// A tree-map leaf: a value and a label.

#include "CZaraVisualInfoXTreeMapData.h"

class CZaraVisualInfo::XTreeMapNode : public CZaraVisualInfo::XTreeMapData {
public:
    static const LPCWSTR s_szTypeName;

    XTreeMapNode() : XTreeMapData(s_szTypeName) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
};
