#pragma once
// A round gauge (also the base of the knob, the analog clock and the
// progress indicator): its colour set, label font, cap, pointers of its
// kind and the gauges placed on its dial.

#include "CZaraCircularGaugeColors.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXGaugeElement.h"

class CZaraVisualInfo::XElementCircular : public CZaraVisualInfo::XGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementCircular();
    ~XElementCircular() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    // "PointerKnob" in a knob, else "PointerCircular".
    CString GetPointerKind() const;

    CZaraCircularGaugeColors m_Colors;
    CZaraTextFormat m_TextFormat;
    double m_dblCapSize;
    BOOL m_bShapeArea;
    CArray<XGaugeData*, XGaugeData*> m_arPointers;
    CArray<XGaugeElement*, XGaugeElement*> m_arSubGauges;

protected:
    explicit XElementCircular(const CString& strElementName);
};
