#pragma once
// What the text of a data point shows and how its number is formatted.

#include <afx.h>

#include "CZaraSize.h"

struct DAROChartDataPointTextOptions {
    // 2: the 1-based point index first (with ": " unless exactly 2);
    // 1 or none: the value.
    int m_nContent;
    CString m_strSeparator;
    CString m_strNumberFormat;  // empty: "%.9G"
    CZaraSize m_sizeScaleRatio;

    DAROChartDataPointTextOptions() : m_nContent(0)
    {
        Reset();
        m_sizeScaleRatio = CZaraSize(1.0, 1.0);
    }
    DAROChartDataPointTextOptions(const DAROChartDataPointTextOptions& src) : DAROChartDataPointTextOptions()
    {
        *this = src;
    }

    // Apply: the content only when the source sets one.
    DAROChartDataPointTextOptions& operator=(const DAROChartDataPointTextOptions& src)
    {
        if (src.m_nContent != 0)
            m_nContent = src.m_nContent;
        m_strSeparator = src.m_strSeparator;
        m_strNumberFormat = src.m_strNumberFormat;
        m_sizeScaleRatio = src.m_sizeScaleRatio;
        return *this;
    }

    // The number format stays.
    void Reset()
    {
        m_nContent = 0;
        m_strSeparator = L", ";
    }
};
