/*
 * Holds one range as plain public fields with a reader and a writer; XGaugeElement keeps such
 * objects by pointer and deletes them.
 */
#pragma once
// A band of a gauge's scale drawn in its own colours.

#include "CZaraBrush.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XGaugeColoredRange {
public:
    XGaugeColoredRange()
        : m_nScaleID(0), m_dblStartValue(0.0), m_dblFinishValue(0.0), m_dblStartWidth(0.0), m_dblFinishWidth(0.0),
          m_dblOffsetFromFrame(0.0)
    {
    }
    // Virtual because a gauge kind can hand ReadParts its own create function, and a derived range
    // made by it is deleted through a pointer to this class.
    virtual ~XGaugeColoredRange() {}

    XGaugeColoredRange(const XGaugeColoredRange&) = delete;
    XGaugeColoredRange& operator=(const XGaugeColoredRange&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    int m_nScaleID;
    double m_dblStartValue;
    double m_dblFinishValue;
    double m_dblStartWidth;
    double m_dblFinishWidth;
    double m_dblOffsetFromFrame;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brTickMark;
    CZaraBrush m_brTickMarkOutline;
    CZaraBrush m_brText;
};
