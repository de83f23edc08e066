/*
 * Gathers the day rectangles of one appointment into pieces. Add looks the day up with Find, then
 * widens the last piece or appends a new one made by CreateDrawStruct, so new days must come in
 * ascending order. The array holds plain pointers, which RemoveAll deletes before it empties the
 * array.
 */
#include "CZaraAppointmentDSMap.h"

CZaraAppointmentDSMap::~CZaraAppointmentDSMap()
{
    RemoveAll();
}

CZaraAppointmentDrawStruct* CZaraAppointmentDSMap::CreateDrawStruct() const
{
    return new CZaraAppointmentDrawStruct;
}

void CZaraAppointmentDSMap::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++)
        delete m_arIntervals[i].pDS;
    m_arIntervals.RemoveAll();
}

void CZaraAppointmentDSMap::Add(const COleDateTime& date, const CRect& rect)
{
    using DS = CZaraAppointmentDrawStruct;
    if (CZaraAppointmentDrawStruct* pFound = Find(date)) {
        pFound->SetRect(rect);
        return;
    }

    int nBorder = DS::BorderStart;
    if (!m_arIntervals.IsEmpty()) {
        XDateInterval& last = m_arIntervals[m_arIntervals.GetSize() - 1];
        DS* pLast = last.pDS;
        const CRect& rectLast = pLast->GetRect();
        // With a last piece ending on the 3rd, the 4th is 1 day away and joins it; the 5th is 2
        // days away and starts a new piece.
        if (m_bConcatenate && last.dtFinish < date && (date - last.dtFinish).GetDays() <= 1 &&
            rect.top == rectLast.top && rect.bottom == rectLast.bottom) {
            CRect rectUnion;
            rectUnion.UnionRect(rectLast, rect);
            pLast->SetRect(rectUnion);
            pLast->SetBorder(pLast->GetBorder() | DS::BorderFinish);
            last.dtFinish = date;
            return;
        }
        // Another piece follows, so the former last one gives up the finish edge; a middle piece
        // ends up with neither border.
        pLast->SetBorder(pLast->GetBorder() & ~DS::BorderFinish);
        nBorder = DS::BorderFinish;
    }

    XDateInterval interval;
    interval.dtStart = date;
    interval.dtFinish = date;
    // The virtual call lets a derived map choose the piece type. The piece stays hidden until
    // SetVisible is called on it.
    interval.pDS = CreateDrawStruct();
    interval.pDS->SetBorder(nBorder);
    interval.pDS->SetRect(rect);
    m_arIntervals.Add(interval);
}

CZaraAppointmentDrawStruct* CZaraAppointmentDSMap::Find(const COleDateTime& date) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++) {
        const XDateInterval& interval = m_arIntervals[i];
        // Both ends count and the time of day takes part, so look up with the same time of day
        // that Add was given.
        if (interval.dtStart <= date && date <= interval.dtFinish)
            return interval.pDS;
    }
    return nullptr;
}

CZaraAppointmentDrawStruct* CZaraAppointmentDSMap::HitTest(const CPoint& point) const
{
    for (INT_PTR i = 0; i < m_arIntervals.GetSize(); i++) {
        CZaraAppointmentDrawStruct* pDS = m_arIntervals[i].pDS;
        if (pDS->IsVisible() && pDS->GetRect().PtInRect(point))
            return pDS;
    }
    return nullptr;
}

CRect CZaraAppointmentDSMap::GetVisibleRect(BOOL bFirst) const
{
    const INT_PTR nCount = m_arIntervals.GetSize();
    for (INT_PTR n = 0; n < nCount; n++) {
        // With three pieces and bFirst false, n = 0, 1, 2 reads indexes 2, 1, 0.
        const CZaraAppointmentDrawStruct* pDS = m_arIntervals[bFirst ? n : nCount - 1 - n].pDS;
        if (pDS->IsVisible())
            return pDS->GetRect();
    }
    return CRect();
}
