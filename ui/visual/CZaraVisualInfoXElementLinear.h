/*
 * Extends the gauge element with linear pointers and a colour set that is read and written apart
 * from the other settings.
 */
#pragma once
// A straight gauge: its colour set, label font, orientation and pointers.

#include "CZaraLinearGaugeColors.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXGaugeElement.h"

class CZaraVisualInfo::XElementLinear : public CZaraVisualInfo::XGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementLinear() : XGaugeElement(s_szTypeName), m_bVertical(FALSE) {}
    ~XElementLinear() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraLinearGaugeColors m_Colors;
    CZaraTextFormat m_TextFormat;
    BOOL m_bVertical;
    // Owned: the destructor deletes the objects, so a pointer removed from the array must be
    // deleted by whoever removes it.
    CArray<XGaugeData*, XGaugeData*> m_arPointers;
};
