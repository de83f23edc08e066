/*
 * Plain public fields with a reader and a writer; XGaugeElement keeps scales by pointer and
 * deletes them.
 */
#pragma once
// One scale of a gauge: range, step, labels, tick marks and their brushes.

#include "CZaraBrush.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XGaugeScale {
public:
    XGaugeScale();
    // Virtual because ReadParts takes a create function for scales, so a kind may supply a derived
    // scale that is later deleted through this class.
    virtual ~XGaugeScale() {}

    XGaugeScale(const XGaugeScale&) = delete;
    XGaugeScale& operator=(const XGaugeScale&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    double m_dblStart;
    double m_dblFinish;
    double m_dblStep;
    double m_dblOffsetFromFrame;
    CString m_strLabelFormat;
    double m_dblMajorTickMarkStep;
    double m_dblMinorTickMarkSize;
    double m_dblMajorTickMarkSize;
    int m_nMinorTickMarkStyle;     // 0..4
    int m_nMajorTickMarkStyle;     // 0..4
    int m_nMinorTickMarkPosition;  // 0..2
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brText;
    CZaraBrush m_brTickMarkMinor;
    CZaraBrush m_brTickMarkMinorOutline;
    CZaraBrush m_brTickMarkMajor;
    CZaraBrush m_brTickMarkMajorOutline;
};
