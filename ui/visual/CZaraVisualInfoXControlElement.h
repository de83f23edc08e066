#pragma once
// The settings every hosted control shares: its text format and the name
// of its run-time class. Each kind reads and writes its own colours inside
// "COLORS".

#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XControlElement : public CZaraVisualInfo::XElement {
public:
    explicit XControlElement(const CString& strElementName) : XElement(strElementName) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    virtual BOOL ReadColorsFromTag(const CString& strTag) = 0;
    virtual void WriteColorsToTag(CString& strTag) const = 0;

    // Exact (case-sensitive) control type names; NULL for any other.
    static XControlElement* CreateFromName(const CString& strElementName);

    CZaraTextFormat m_TextFormat;
    CString m_strRTCControlName;
};
