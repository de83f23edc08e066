/*
 * Adds a string with its font and brush to a static gauge; the brush has its own read and write
 * methods, separate from the text and font.
 */
#pragma once
// A text indicator: the text, its brush and its font.

#include "CZaraBrush.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXStaticGaugeElement.h"

class CZaraVisualInfo::XElementText : public CZaraVisualInfo::XStaticGaugeElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementText();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    CZaraBrush m_brText;
    CZaraTextFormat m_TextFormat;
    CString m_strText;
};
