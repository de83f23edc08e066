#pragma once
// A hosted grid: its colour scheme (with the scroll-bar colours) and its
// header options.

#include "CZaraVisualInfoXControlElement.h"
#include "CZaraVisualInfoXGridHeaderOptions.h"
#include "ZaraGridColorData.h"

class CZaraVisualInfo::XElementControlGrid : public CZaraVisualInfo::XControlElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementControlGrid() : XControlElement(s_szTypeName) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    BOOL ReadColorsFromTag(const CString& strTag) override;
    void WriteColorsToTag(CString& strTag) const override;

    DARO_GRID_COLOR_DATA m_Colors;
    XGridHeaderOptions m_Header;
};
