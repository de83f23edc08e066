#pragma once
// A hosted window of any class, with its five colours.

#include "CZaraVisualInfoXControlElement.h"

class CZaraVisualInfo::XElementControlHost : public CZaraVisualInfo::XControlElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementControlHost();

    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrBorder;
    COLORREF m_clrHighlighted;
    COLORREF m_clrTextHighlighted;
};
