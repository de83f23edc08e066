/*
 * Plain public fields with a reader and a writer. XGaugeElement creates these while reading its
 * parts, keeps them by pointer and deletes them; copying is disabled, so each object stays a
 * single instance with one owner.
 */
#pragma once
// A bar that shows a level on a gauge's scale.

#include "CZaraBrush.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XGaugeLevelBar {
public:
    XGaugeLevelBar() : m_nScaleID(0), m_dblValue(0.0), m_dblWidth(0.0), m_dblOffsetFromFrame(0.0), m_nStyle(0) {}
    virtual ~XGaugeLevelBar() {}

    XGaugeLevelBar(const XGaugeLevelBar&) = delete;
    XGaugeLevelBar& operator=(const XGaugeLevelBar&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    int m_nScaleID;
    double m_dblValue;
    double m_dblWidth;
    double m_dblOffsetFromFrame;
    int m_nStyle;  // 0..2
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brValue;
};
