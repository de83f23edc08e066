#pragma once
// An image gauge: the picture and how it is aligned. No colours.

#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementImage : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementImage() : XStaticGaugeElement(s_szTypeName), m_nHorzAlign(0), m_nVertAlign(0), m_bAspectRatio(TRUE)
    {
        m_dwDrawFlags = 2;
    }

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ReadColors(const CString&) override { return TRUE; }
    void WriteColors(CString&) const override {}

    XImage m_Image;
    int m_nHorzAlign;  // 0..3
    int m_nVertAlign;  // 0..3
    BOOL m_bAspectRatio;
};
