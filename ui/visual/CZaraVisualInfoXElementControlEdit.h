/*
 * Declares the record of a hosted edit, whose text and colours travel through separate pairs of
 * overrides on top of the control element's.
 */
#pragma once
// A hosted edit: its five colours and its text.

#include "CZaraVisualInfoXControlElement.h"

class CZaraVisualInfo::XElementControlEdit : public CZaraVisualInfo::XControlElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementControlEdit();

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    // The colours are (COLORREF)-1 until set or read.
    COLORREF m_clrBackground;
    COLORREF m_clrText;
    COLORREF m_clrPrompt;
    COLORREF m_clrBorder;
    COLORREF m_clrBorderFocused;
    CString m_strText;
};
