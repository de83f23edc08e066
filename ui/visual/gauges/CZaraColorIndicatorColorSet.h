#pragma once
// The brushes of a colour indicator's lamp as its record keeps them.

#include "CZaraBrush.h"

class CZaraColorIndicatorColorSet {
public:
    // The lamp's default colours.
    CZaraColorIndicatorColorSet();

    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
};
