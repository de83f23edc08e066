#pragma once
// For the length of a series' line drawing, the Direct2D back end's snapping
// of near-horizontal and near-vertical lines to the pixel grid is off: data
// lines keep their place to a fraction of a pixel. The switch is given back.

#include <afxwin.h>

class ChartLineSnapOff {
public:
    // bOff FALSE leaves the switch as it is.
    explicit ChartLineSnapOff(BOOL bOff = TRUE);
    ~ChartLineSnapOff();

    ChartLineSnapOff(const ChartLineSnapOff&) = delete;
    ChartLineSnapOff& operator=(const ChartLineSnapOff&) = delete;

private:
    BOOL m_bSaved;
};
