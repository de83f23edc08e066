#pragma once
// The brush set of a circular gauge with its colour themes; theme 5 takes
// the current look's colours.

#include "ZaraGaugeColors.h"

class CZaraCircularGaugeColors : public ZaraGaugeColors {
public:
    enum { ThemeBlue = 0, ThemeSilver = 1, ThemeGold = 2, ThemeBlack = 3, ThemeWhite = 4, ThemeVisualManager = 5 };

    CZaraCircularGaugeColors() { SetTheme(ThemeBlue); }

    // Empties the inverse frame brush first; a theme outside 0..5 sets
    // nothing else.
    void SetTheme(int nTheme);
};
