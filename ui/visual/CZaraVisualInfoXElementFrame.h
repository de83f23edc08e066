#pragma once
// A frame: its line style, line width and corner radius. It has no colours
// of its own beyond the static gauge's background.

#include "CZaraStrokeStyle.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementFrame : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementFrame() : XStaticGaugeElement(s_szTypeName), m_dblFrameSize(1.0), m_dblRadius(0.0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString&) override { return TRUE; }
    void WriteColorsToTag(CString&) const override {}

    CZaraStrokeStyle m_StrokeStyle;
    // The line width; it shares its tag with the element's frame size,
    // which is written first: the first one read is taken as the width.
    double m_dblFrameSize;
    double m_dblRadius;
};
