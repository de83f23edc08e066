#pragma once
// The settings every hosted control shares: its text format and the name
// of its run-time class. Each kind reads and writes its own colours inside
// "COLORS".

#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XControlElement : public CZaraVisualInfo::XElement {
public:
    explicit XControlElement(const CString& strElementName) : XElement(strElementName) {}

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    virtual BOOL ReadColors(const CString& strTag) = 0;
    virtual void WriteColors(CString& strTag) const = 0;

    // Exact (case-sensitive) control type names; NULL for any other.
    static XControlElement* CreateFromName(const CString& strElementName);

    CZaraTextFormat m_TextFormat;
    CString m_strRTCControlName;
};
