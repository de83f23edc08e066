#pragma once
// A text shown by a diagram item, with its brush and format.

#include "CZaraBrush.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXData.h"

class CZaraVisualInfo::XDiagramTextData : public CZaraVisualInfo::XData {
public:
    static const LPCWSTR s_szDataName;

    XDiagramTextData() : XData(s_szDataName) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    CString m_strText;
    CZaraBrush m_brText;
    CZaraTextFormat m_TextFormat;
};
