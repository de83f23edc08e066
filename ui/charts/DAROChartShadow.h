#pragma once
// A shadow drawn under a chart element.

#include <afx.h>

#include "CZaraColor.h"

struct DAROChartShadow {
    BOOL m_bShown;
    CZaraColor m_color;
    // Used when the theme's chart-area fill is dark.
    CZaraColor m_colorOnDark;
    int m_nTransparency;  // percent
    int m_nAngle;         // degrees; negative: the series kind's default
    int m_nDepth;         // times the average scale-ratio component
    int m_nSetting1;
    int m_nSetting2;

    DAROChartShadow() : m_bShown(FALSE), m_nTransparency(0), m_nAngle(0), m_nDepth(0), m_nSetting1(0), m_nSetting2(0)
    {
        Reset();
    }

    void Reset()
    {
        m_bShown = FALSE;
        m_color = CZaraColor(RGB(169, 169, 169), 1.0);
        m_colorOnDark = CZaraColor(RGB(50, 50, 50), 1.0);
        m_nTransparency = 35;
        m_nAngle = -1;
        m_nDepth = 3;
        m_nSetting1 = 1;
        m_nSetting2 = 0;
    }
};
