#pragma once
// A circular progress indicator: its options, colours, range, step, value
// and caption (the round gauge's lists are neither read nor written).

#include "CZaraCircularProgressIndicatorColors.h"
#include "CZaraCircularProgressIndicatorOptions.h"
#include "CZaraVisualInfoXElementCircular.h"

class CZaraVisualInfo::XElementCircularProgress : public CZaraVisualInfo::XElementCircular {
public:
    static const LPCWSTR s_szTypeName;

    XElementCircularProgress();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraCircularProgressIndicatorColors m_ProgressColors;
    CZaraCircularProgressIndicatorOptions m_Settings;
    double m_dblStart;
    double m_dblFinish;
    double m_dblStep;
    double m_dblValue;
    CString m_strValue;
};
