#pragma once
// The base colours a look gives a chart colour theme that follows it.

#include "CZaraColor.h"

struct DAROChartThemeColors {
    CZaraColor clrTitle;
    CZaraColor clrBackground;
    CZaraColor clrForeground;
    CZaraColor clrPlot;
    CZaraColor clrSelection;
    CZaraColor clrWallA;
    CZaraColor clrWallB;
    double dblOpacityStep = 0.04;
};
