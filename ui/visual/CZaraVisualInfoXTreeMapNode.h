#pragma once
// A tree-map leaf: a value and a label.

#include "CZaraVisualInfoXTreeMapData.h"

class CZaraVisualInfo::XTreeMapNode : public CZaraVisualInfo::XTreeMapData {
public:
    static const LPCWSTR s_szTypeName;

    XTreeMapNode() : XTreeMapData(s_szTypeName) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
};
