#pragma once
// Sets the library-wide draw-on-glass flag for its lifetime and puts the
// previous value back; nested guards restore in reverse order.

#include "afxwin.h"

class CZaraDrawOnGlass {
public:
    explicit CZaraDrawOnGlass(BOOL bSet = TRUE);
    virtual ~CZaraDrawOnGlass();
    CZaraDrawOnGlass(const CZaraDrawOnGlass&) = delete;
    CZaraDrawOnGlass& operator=(const CZaraDrawOnGlass&) = delete;

private:
    BOOL m_bSaved;
};
