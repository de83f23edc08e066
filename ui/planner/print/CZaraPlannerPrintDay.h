#pragma once
#include "CZaraPlannerPrint.h"

// Prints a day as the day view shows it: hours on the left, an all-day area
// above the hour rows, timed appointments side by side where they overlap.
// The layout also handles several days, one column each under a caption bar.
class CZaraPlannerPrintDay : public CZaraPlannerPrint {
    DECLARE_DYNCREATE(CZaraPlannerPrintDay)
public:
    CZaraPlannerPrintDay() = default;

    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) override;
    void AdjustPageRect(CDC* pDC, CRect& rect) override;
    void CalculateDayRects() override;
    void AdjustAppointments() override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& rect, BOOL bFullVisible) override;
    void OnDrawPageHeader(CDC* pDC) override;
    void OnDrawClient(CDC* pDC) override;
    void DrawAppointment(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS) override;

    virtual void OnDrawDayCaptions(CDC* pDC, const CRect& rect);
    virtual void OnDrawAllDayArea(CDC* pDC, const CRect& rect);
    virtual void OnDrawTimeBar(CDC* pDC, const CRect& rect);
    virtual void OnDrawDurationBars(CDC* pDC);

    int GetHoursCount() const;
    int GetFirstRow() const;
    int GetMinutesPerRow() const;
    int GetRowsCount() const;
    // The time bar's text of an hour with one row per hour.
    CString GetHourLabel(int nHour) const;

    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetAllDayHeight() const { return m_nAllDayHeight; }

protected:
    int CountAllDayRows() const;
    // Fills the duration strip of a timed part; answers whether the
    // appointment starts or ends inside a row.
    BOOL DrawDurationStrip(CDC* pDC, CZaraAppointment* pApp, CZaraAppointmentDrawStruct* pDS, const CRect& strip);
    // FALSE when the appointment shows nothing on the day (it ends at its
    // first moment).
    BOOL PlaceTimed(CZaraAppointment* pApp, const COleDateTime& date, const CRect& column, int nZero);
    void SplitIntoLayers(const CArray<CZaraAppointment*, CZaraAppointment*>& day, const COleDateTime& date,
                         const CRect& column);
    void PlaceLong(const CArray<CZaraAppointment*, CZaraAppointment*>& longApps);

    CRect m_rectTimeBar;
    int m_nCaptionHeight = 0;
    int m_nAllDayHeight = 0;
    int m_nTimeScale = 0;
};
