/*
 * Adds a style, two label texts, a font and an on/off value to a static gauge, with brushes read
 * and written by their own pair of methods.
 */
#pragma once
// A switch: its colours, shape, label font and texts, and its state.

#include "CZaraSwitchColors.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementSwitch : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementSwitch();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraSwitchColors m_Colors;
    // Reading keeps it in this range, but direct assignment is not checked.
    int m_nStyle;  // 0..5
    CZaraTextFormat m_TextFormat;
    CString m_strLabelOff;
    CString m_strLabelOn;
    BOOL m_bDrawLabel;
    BOOL m_bValue;
};
