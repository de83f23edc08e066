#pragma once
// How a series labels its data points.

#include <afx.h>

#include "CZaraSize.h"

struct DAROChartDataLabelOptions {
    BOOL m_bShown;
    int m_nPosition;
    double m_dblAngle;  // degrees; -1 not set
    int m_nContent;     // 0 not set
    double m_dblDistance;
    BOOL m_bShowLegendKey;
    int m_nKeyGap;  // times the larger scale-ratio component
    BOOL m_bLeaderLine;           // the straight connector from the label to its point
    BOOL m_bSecondLeaderSegment;  // the underline connector, drawn only without a frame
    // The label's box; a framed label's connector leaves it at the edge
    // nearest the point, an unframed one may be underlined instead.
    BOOL m_bFrame;
    BOOL m_bWordWrap;
    double m_dblWrapAspect;   // wrap when width / height exceeds it
    double m_dblWrapDivisor;  // wrapped width = single-line width / divisor
    CString m_strSeparator;
    CString m_strNumberFormat;
    int m_nReserved;
    CZaraSize m_sizeScaleRatio;

    DAROChartDataLabelOptions();
    // Apply: everything but an unset angle or content of the source.
    DAROChartDataLabelOptions& operator=(const DAROChartDataLabelOptions& src);
    DAROChartDataLabelOptions(const DAROChartDataLabelOptions& src);

    // The defaults; the scale ratio stays.
    void Reset();
};
