#pragma once
// Selects a font (the library's regular font for NULL) into a DC for the
// scope of one drawing step.

#include "afxwin.h"

class CZaraFontSelector {
public:
    CZaraFontSelector(CDC& dc, CFont* pFont);
    ~CZaraFontSelector();
    CZaraFontSelector(const CZaraFontSelector&) = delete;
    CZaraFontSelector& operator=(const CZaraFontSelector&) = delete;

private:
    CDC& m_dc;
    CFont* m_pFontOld;
};
