#pragma once
// The settings every gauge shares: frame size, position, offset, the
// interactive flag, tip texts, and its scales, coloured ranges and level
// bars (owned; read and written by the gauge kinds). Each kind reads and
// writes its own colours inside "COLORS".

#include <afxtempl.h>

#include "CZaraVisualInfoXElement.h"

class CZaraVisualInfo::XGaugeElement : public CZaraVisualInfo::XElement {
public:
    explicit XGaugeElement(const CString& strElementName);
    ~XGaugeElement() override;

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;
    virtual BOOL ReadColorsFromTag(const CString& strTag) = 0;
    virtual void WriteColorsToTag(CString& strTag) const = 0;

    // Exact (case-sensitive) gauge type names; NULL for any other.
    static XGaugeElement* CreateFromName(const CString& strElementName);

    int m_nFrameSize;
    int m_nPos;  // 0..4
    CPoint m_ptOffset;
    CArray<XGaugeScale*, XGaugeScale*> m_arScales;
    CArray<XGaugeColoredRange*, XGaugeColoredRange*> m_arRanges;
    CArray<XGaugeLevelBar*, XGaugeLevelBar*> m_arLevelBars;
    BOOL m_bIsInteractive;
    CString m_strToolTip;
    CString m_strDescription;
};
