#pragma once
// The brush set of a linear gauge with its colour themes; theme 5 takes the
// current look's colours.

#include "ZaraLinearGaugeColors.h"

class CZaraLinearGaugeColors : public ZaraLinearGaugeColors {
public:
    enum { ThemeBlue = 0, ThemeSilver = 1, ThemeGold = 2, ThemeBlack = 3, ThemeWhite = 4, ThemeVisualManager = 5 };

    CZaraLinearGaugeColors() { SetTheme(ThemeBlue); }

    // Clears the look flag first; a theme outside 0..5 sets nothing else.
    // No theme touches the scale brushes.
    void SetTheme(int nTheme);
};
