#pragma once
// A hosted edit: its five colours and its text.

#include "CZaraVisualInfoXControlElement.h"

class CZaraVisualInfo::XElementControlEdit : public CZaraVisualInfo::XControlElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementControlEdit();

    BOOL FromTag(const CString& strTag) override;
    void ToTag(CString& strTag) const override;
    BOOL ReadColors(const CString& strTag) override;
    void WriteColors(CString& strTag) const override;

    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrPrompt;
    COLORREF m_clrBorder;
    COLORREF m_clrBorderFocused;
    CString m_strText;
};
