#pragma once
// Selects a pen into a DC for the scope of one drawing step.

#include "afxwin.h"

class CZaraPenSelector {
public:
    // An existing pen (nothing is selected for NULL).
    CZaraPenSelector(CDC& dc, CPen* pPen);
    // A pen of its own, made here and deleted at the end.
    CZaraPenSelector(CDC& dc, COLORREF clr, int nWidth = 1, int nStyle = PS_SOLID);
    ~CZaraPenSelector();
    CZaraPenSelector(const CZaraPenSelector&) = delete;
    CZaraPenSelector& operator=(const CZaraPenSelector&) = delete;

private:
    CDC& m_dc;
    CPen m_pen;
    CPen* m_pPenOld;
};
