#pragma once
// Selects a solid brush of its own into a DC for the scope of one drawing step.

#include "afxwin.h"

class CZaraBrushSelector {
public:
    CZaraBrushSelector(CDC& dc, COLORREF clr);
    ~CZaraBrushSelector();
    CZaraBrushSelector(const CZaraBrushSelector&) = delete;
    CZaraBrushSelector& operator=(const CZaraBrushSelector&) = delete;

private:
    CDC& m_dc;
    CBrush m_brush;
    CBrush* m_pBrushOld;
};
