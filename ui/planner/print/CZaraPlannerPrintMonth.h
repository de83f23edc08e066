#pragma once
#include "CZaraPlannerPrint.h"

// Prints a month as rows of weeks: weekday names above the columns, a cell
// per day with the day number on its caption bar (dimmed for other months)
// and its appointments a row each, bars of several days running across a
// week, and optionally each week's range written up a column on the left.
// With the weekend compressed, Saturday and Sunday share the last column.
class CZaraPlannerPrintMonth : public CZaraPlannerPrint {
    DECLARE_DYNCREATE(CZaraPlannerPrintMonth)
public:
    CZaraPlannerPrintMonth() = default;

    void SetCompressWeekend(BOOL bCompress) override { m_bCompressWeekend = bCompress; }
    BOOL IsCompressWeekend() const override { return m_bCompressWeekend; }
    void SetDrawOption(BOOL bDraw) override { m_bDrawOption = bDraw; }
    BOOL GetDrawOption() const override { return m_bDrawOption; }
    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    CString GetPageHeaderText() override;
    void AdjustPageRect(CDC* pDC, CRect& rect) override;
    void CalculateDayRects() override;
    void AdjustAppointments() override;
    void OnDrawClient(CDC* pDC) override;

    virtual void OnDrawWeekdayCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawWeekCaptions(CDC* pDC, const CRect& rect);

    // The week's first day; Sunday gives way to Monday when the weekend is
    // compressed.
    COleDateTime GetWeekStart(const COleDateTime& date, int nFirstDay) const;
    int GetWeeksCount() const { return GetDaysCount() / 7; }
    int GetColumnsCount() const { return m_bCompressWeekend ? 6 : 7; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetWeekColumnWidth() const { return m_nWeekColumnWidth; }
    // The text on a day cell's caption bar of a width.
    CString GetDayCaptionText(CDC* pDC, const COleDateTime& date, BOOL bFirstCell, int nWidth) const;

protected:
    // The column of the first printed day, 0 Sunday .. 6 Saturday.
    int GetFirstWeekdayIndex() const;
    void PlaceOnDay(CZaraAppointment* pApp, int d, const COleDateTime& date, const CRect& box, BOOL bSameRow,
                    BOOL bSameBottom, CArray<int, int>& used);
    void DrawGridLines(CDC* pDC);
    void DrawDayCaptions(CDC* pDC);

    int m_nCaptionHeight = 0;
    int m_nWeekColumnWidth = 0;
    BOOL m_bDrawOption = TRUE;
    BOOL m_bCompressWeekend = TRUE;
};
