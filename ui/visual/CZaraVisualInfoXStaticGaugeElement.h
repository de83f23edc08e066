#pragma once
// The settings of gauges that show no moving value (frame, colour, text,
// image and switch gauges): background brushes, opacity and draw flags.

#include "CZaraBrush.h"
#include "CZaraVisualInfoXGaugeElement.h"

class CZaraVisualInfo::XStaticGaugeElement : public CZaraVisualInfo::XGaugeElement {
public:
    explicit XStaticGaugeElement(const CString& strElementName)
        : XGaugeElement(strElementName), m_dblOpacity(1.0), m_dwDrawFlags(1)
    {
    }

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    CZaraBrush m_brBack;
    CZaraBrush m_brBackOutline;
    double m_dblOpacity;
    DWORD m_dwDrawFlags;
};
