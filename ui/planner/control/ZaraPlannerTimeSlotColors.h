#pragma once
#include "afxwin.h"

class CZaraPlannerView;

// How the control's owner colours and labels a range of time slots; the
// views reset every field before each question.
struct ZARA_PLANNER_TIMESLOT_COLORS {
    CZaraPlannerView* pView = nullptr;
    COLORREF clrWorking = 0xFF000000;     // CLR_DEFAULT: not set
    COLORREF clrNonWorking = 0xFF000000;  // CLR_DEFAULT: not set
    CRect rectMargins{4, 4, 4, 4};
    CString strText;
    COLORREF clrText = 0xFF000000;
};
