#pragma once
// Own colours of a desktop alert; (COLORREF)-1: not given.

#include <afxwin.h>

struct PopupColorRecord {
    COLORREF clrBackground = static_cast<COLORREF>(-1);
    COLORREF clrText = static_cast<COLORREF>(-1);
    COLORREF clrBorder = static_cast<COLORREF>(-1);
    COLORREF clrLink = static_cast<COLORREF>(-1);
    COLORREF clrLinkHot = static_cast<COLORREF>(-1);
    COLORREF clrPressed = static_cast<COLORREF>(-1);  // fill of a pressed caption button
};
