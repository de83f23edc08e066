#pragma once
// WCAG's contrast of two sRGB colours, from 1 (the same) to 21 (black on
// white): the readability checks of the looks ask for 4.5 for text.

#include <afxwin.h>

#include <algorithm>
#include <cmath>

inline double RelativeLuminance(COLORREF clr)
{
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(clr)) + 0.7152 * channel(GetGValue(clr)) + 0.0722 * channel(GetBValue(clr));
}

inline double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
