#pragma once
// The settings every gauge shares: frame size, position, offset, the
// interactive flag, tip texts, and its scales, coloured ranges and level
// bars (owned; read and written by the gauge kinds). Each kind reads and
// writes its own colours inside "COLORS".

#include <afxtempl.h>

#include "CZaraVisualInfoXElement.h"

class CZaraTagManager;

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
    int m_nPos;  // 0 free, 1-4 top, bottom, left, right, 5 centre
    CPoint m_ptOffset;
    CArray<XGaugeScale*, XGaugeScale*> m_arScales;
    CArray<XGaugeColoredRange*, XGaugeColoredRange*> m_arRanges;
    CArray<XGaugeLevelBar*, XGaugeLevelBar*> m_arLevelBars;
    BOOL m_bIsInteractive;
    CString m_strToolTip;
    CString m_strDescription;

protected:
    // The frame size a new record of the kind holds; the writer leaves out
    // only that value, so that any other reads back.
    int m_nFrameSizeStart;

    typedef XGaugeScale* (*PFNCREATESCALE)(const CString& strTag);
    typedef XGaugeColoredRange* (*PFNCREATERANGE)(const CString& strTag);

    // Takes the lists out of tm: scales, pointers (those of another kind are
    // read and dropped), coloured ranges, level bars.
    void ReadParts(CZaraTagManager& tm, PFNCREATESCALE pfnScale, LPCWSTR lpszPointerKind,
                   CArray<XGaugeData*, XGaugeData*>& arPointers, PFNCREATERANGE pfnRange);
    void WriteParts(CString& strTag, const CArray<XGaugeData*, XGaugeData*>& arPointers) const;
};
