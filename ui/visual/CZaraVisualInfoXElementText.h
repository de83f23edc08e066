#pragma once
// A text indicator: the text, its brush and its font.

#include "CZaraBrush.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementText : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementText();

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ReadColors(const CString& strTag) override;
    void WriteColors(CString& strTag) const override;

    CZaraBrush m_brText;
    CZaraTextFormat m_TextFormat;
    CString m_strText;
};
