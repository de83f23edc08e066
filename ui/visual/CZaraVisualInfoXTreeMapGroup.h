#pragma once
// A tree-map group: its nodes and nested groups (owned), label, margins,
// text format and brushes.

#include <afxtempl.h>

#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXTreeMapData.h"

class CZaraVisualInfo::XTreeMapGroup : public CZaraVisualInfo::XTreeMapData {
public:
    static const LPCWSTR s_szTypeName;

    XTreeMapGroup();
    ~XTreeMapGroup() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    CZaraTextFormat m_TextFormat;
    CZaraBrush m_brText;
    CArray<XTreeMapData*, XTreeMapData*> m_arNodes;

private:
    CZaraTextFormat DefaultTextFormat() const;
};
