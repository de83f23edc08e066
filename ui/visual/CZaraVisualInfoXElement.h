#pragma once
// The settings every element of a container shares. Concrete kinds derive
// from it, pass their type name and read their own elements before it.

#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XElement : public CZaraBaseInfo::XBase {
public:
    explicit XElement(const CString& strElementName);

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // A record of the kind named by the text's "ELEMENT_NAME", read from
    // the text; NULL for an empty or unknown name. The caller owns it.
    static XElement* CreateFromTag(const CString& strTag);
    // Exact (case-sensitive) type names.
    static XElement* CreateFromName(const CString& strElementName);

    CZaraBaseInfo::XID m_ID;
    CRect m_Rect;
    BOOL m_bIsVisible;
    BOOL m_bIsEnabled;
    BOOL m_bIsAutoDestroy;
};
