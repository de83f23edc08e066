#pragma once
// A tag cloud: its words (owned), sorting, weights, margins and look.

#include <afxtempl.h>

#include "CZaraBrush.h"
#include "CZaraSize.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualInfoXElement.h"
#include "CZaraVisualInfoXTagCloudData.h"

class CZaraVisualInfo::XElementTagCloud : public CZaraVisualInfo::XElement {
public:
    static const LPCWSTR s_szTypeName;

    XElementTagCloud();
    ~XElementTagCloud() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    // The regular UI font at twice its height, centred both ways.
    static CZaraTextFormat DefaultTextFormat();

    int m_nSortOrder;  // 0..2
    BOOL m_bSortDescending;
    int m_nMaxWeight;
    double m_dblFontSizeStep;
    CZaraSize m_szMargin;
    CZaraTextFormat m_TextFormat;
    CZaraBrush m_brFill;
    CZaraColor m_clrText;
    CZaraColor m_clrTextHighlighted;
    CArray<XTagCloudData*, XTagCloudData*> m_arDataObjects;
};
