#pragma once
#include "CZaraAppointmentDrawStruct.h"
#include "afxdisp.h"
#include "afxtempl.h"

// The pieces of one appointment that spans days, for one output: one piece
// per run of days, in the order the days were laid out. Owns the pieces.
class CZaraAppointmentDSMap {
public:
    struct XDateInterval {
        COleDateTime dtStart;
        COleDateTime dtFinish;
        CZaraAppointmentDrawStruct* pDS = nullptr;
    };

    CZaraAppointmentDSMap() = default;
    virtual ~CZaraAppointmentDSMap();
    CZaraAppointmentDSMap(const CZaraAppointmentDSMap&) = delete;
    CZaraAppointmentDSMap& operator=(const CZaraAppointmentDSMap&) = delete;

    // Records a day's rectangle: a day already held takes the rectangle; a
    // day next to the last piece at the same height extends that piece.
    virtual void Add(const COleDateTime& date, const CRect& rect);
    virtual CZaraAppointmentDrawStruct* CreateDrawStruct() const;

    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_arIntervals.GetSize()); }
    BOOL IsEmpty() const { return m_arIntervals.GetSize() == 0; }
    const XDateInterval& GetInterval(int nIndex) const { return m_arIntervals[nIndex]; }
    // Moves the last day of an interval (its piece stays).
    void SetIntervalFinish(int nIndex, const COleDateTime& finish) { m_arIntervals[nIndex].dtFinish = finish; }

    CZaraAppointmentDrawStruct* Find(const COleDateTime& date) const;
    CZaraAppointmentDrawStruct* HitTest(const CPoint& point) const;
    BOOL PointInRect(const CPoint& point) const { return HitTest(point) != nullptr; }
    // The first or last visible piece's rectangle; empty when none shows.
    CRect GetVisibleRect(BOOL bFirst) const;

    // Consecutive days at the same height share a piece.
    BOOL m_bConcatenate = TRUE;

private:
    CArray<XDateInterval, const XDateInterval&> m_arIntervals;
};
