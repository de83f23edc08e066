#pragma once
// The brushes of a circular progress indicator.

#include "CZaraBrush.h"

class CZaraCircularGaugeColors;

class CZaraCircularProgressIndicatorColors {
public:
    CZaraCircularProgressIndicatorColors() {}
    // Disc, outline and text from a round gauge's colour set.
    explicit CZaraCircularProgressIndicatorColors(const CZaraCircularGaugeColors& colors);

    CZaraBrush m_brFill;
    CZaraBrush m_brFrameOutline;
    CZaraBrush m_brValue;
    CZaraBrush m_brLabel;
    CZaraBrush m_brProgressFill;
    CZaraBrush m_brProgressOutline;
    CZaraBrush m_brProgressFillGradient;
    CZaraBrush m_brProgressOutlineGradient;
    CZaraBrush m_brProgressFillNonComplete;
    CZaraBrush m_brProgressOutlineNonComplete;
};
