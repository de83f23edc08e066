/*
 * Adds a picture and its placement to a static gauge; the colour overrides do nothing, as there is
 * no colour set to store.
 */
#pragma once
// An image gauge: the picture and how it is aligned. No colours.

#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementImage : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementImage() : XStaticGaugeElement(s_szTypeName), m_nHorzAlign(0), m_nVertAlign(0), m_bAspectRatio(TRUE)
    {
        // Set in the body because the member is inherited and cannot go in this class's
        // initialiser list.
        m_dwDrawFlags = 2;
    }

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString&) override { return TRUE; }
    void WriteColorsToTag(CString&) const override {}

    XImage m_Image;
    int m_nHorzAlign;  // 0..3
    int m_nVertAlign;  // 0..3
    BOOL m_bAspectRatio;
};
