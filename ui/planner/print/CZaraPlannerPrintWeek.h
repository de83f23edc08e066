#pragma once
#include "CZaraPlannerPrint.h"

// Prints a week as six cells in two columns of three, Saturday and Sunday
// sharing the last one; each cell lists its day's appointments a row each.
class CZaraPlannerPrintWeek : public CZaraPlannerPrint {
    DECLARE_DYNCREATE(CZaraPlannerPrintWeek)
public:
    CZaraPlannerPrintWeek() = default;

    void SetDrawOption(BOOL bDraw) override { m_bDrawOption = bDraw; }
    BOOL GetDrawOption() const override { return m_bDrawOption; }
    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() override;
    void CalculateDayRects() override;
    void AdjustAppointments() override;
    void OnDrawClient(CDC* pDC) override;

    // The week's first day; a week set to begin on Sunday begins on Monday.
    static COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDay);

private:
    BOOL m_bDrawOption = TRUE;
};
