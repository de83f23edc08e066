#pragma once
// The calendar's colour record as the looks fill it: nine colours, which
// the look's colour query writes by position (clr[0] is the first field).
// A field a look does not write keeps the value the calendar put there.

#include <windows.h>

struct ZaraCalendarColors {
    COLORREF clr[9] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1,
                       (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
};
