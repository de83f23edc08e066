// An appointment's screen and print layout: its pieces, hit tests and the
// dispatch of their drawing to the view or the printer.
#include "CZaraAppointment.h"

#include "CZaraAppointmentDrawStructEx.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPlannerPrint.h"
#include "CZaraPlannerView.h"
#include "ZaraPlannerDates.h"

namespace {

using DS = CZaraAppointmentDrawStruct;
const COleDateTimeSpan kOneDay(1, 0, 0, 0);

// A CDC object can exist without a device context attached, so both are checked before drawing.
BOOL HasHandle(const CDC* pDC)
{
    return pDC != nullptr && pDC->GetSafeHdc() != nullptr;
}

// Which edge zone of a rectangle a point lies in.
BOOL InTopZone(const CRect& r, const CPoint& pt, int m) { return r.top <= pt.y && pt.y <= r.top + m; }
BOOL InBottomZone(const CRect& r, const CPoint& pt, int m) { return r.bottom - m <= pt.y && pt.y <= r.bottom; }
BOOL InLeftZone(const CRect& r, const CPoint& pt, int m) { return r.left <= pt.x && pt.x <= r.left + m; }
BOOL InRightZone(const CRect& r, const CPoint& pt, int m) { return r.right - m <= pt.x && pt.x <= r.right; }

// The strip runs from the left edge of the piece to the start of its text. While the text
// rectangle is still empty its left is 0, so for a piece at r.left >= 0 the strip has no width and
// no point hits it.
BOOL InMoveStrip(const CRect& r, const CRect& rectText, const CPoint& pt)
{
    return CRect(r.left, r.top, rectText.left, r.bottom).PtInRect(pt);
}

}  // namespace

// Tells whether the plain members describe the appointment instead of the pieces: for a zero date,
// or when the map holds no piece.
BOOL CZaraAppointment::UsesSingle(const CZaraAppointmentDSMap& map, const COleDateTime& date)
{
    return zara::planner::IsZeroDate(date) || map.IsEmpty();
}

// Null sends the getters below to the single-rectangle members. That also happens when the map has
// pieces but none covers the date. The cast holds because the screen map creates extended pieces.
const CZaraAppointmentDrawStructEx* CZaraAppointment::FindDraw(const COleDateTime& date) const
{
    if (UsesSingle(m_mapDraw, date))
        return nullptr;
    return static_cast<const CZaraAppointmentDrawStructEx*>(m_mapDraw.Find(date));
}

// Shared by screen and paper. An appointment within one day, or a call without a date, sets the
// single rectangle; otherwise the day goes into the map and the borders of its piece are corrected
// afterwards, because the map cannot know the appointment's real start and finish.
void CZaraAppointment::SetRectOn(CZaraAppointmentDSMap& map, CRect& rectSingle, const CRect& rect,
                                 const COleDateTime& date)
{
    using zara::planner::IsSameDay;
    if (zara::planner::IsZeroDate(date) || IsSameDay(m_dtStart, m_dtFinish)) {
        rectSingle = rect;
        return;
    }
    // Must be read before the first Add, which fills the map.
    const BOOL bFirst = map.IsEmpty();
    const BOOL bStartDay = IsSameDay(date, m_dtStart);
    BOOL bFinishDay = IsSameDay(date, m_dtFinish);
    DS* pDS = nullptr;

    // A timed appointment that ends at midnight gets no piece for its last
    // day: that day folds into the previous day's piece.
    const BOOL bMidnight = !m_bAllDay && m_dtFinish.GetHour() == 0 && m_dtFinish.GetMinute() == 0 &&
                           (bFinishDay || date + kOneDay == m_dtFinish);
    // Take an appointment that ends on Thursday at 0:00. The call for Wednesday adds Wednesday and
    // then Thursday with the same rectangle, which extends the piece when joining is on. A later
    // call for Thursday finds Wednesday's piece and reuses its rectangle, so the rectangle passed
    // for Thursday is ignored.
    if (bMidnight && !bFirst) {
        COleDateTime day = date;
        if (bFinishDay)
            day -= kOneDay;
        else
            map.Add(date, rect);
        pDS = map.Find(day);
        if (pDS != nullptr)
            map.Add(day + kOneDay, CRect(pDS->GetRect()));
        bFinishDay = TRUE;
    } else {
        // The map is still empty, so there is no earlier piece to fold into: the day is added
        // itself and takes the finish edge.
        if (bMidnight)
            bFinishDay = TRUE;
        map.Add(date, rect);
        pDS = map.Find(date);
    }
    if (pDS == nullptr)
        return;

    // The map marks a joined or appended piece as finishing, which is undone here until the finish
    // day arrives. From Monday to Wednesday at 10:00 in one row, the piece has the start border
    // after Monday, still only that after Tuesday, and both after Wednesday. A layout that begins
    // after the start day drops the start border from its first piece.
    int nBorder = pDS->GetBorder();
    if (bFirst && !bStartDay)
        nBorder &= ~DS::BorderStart;
    if (bFinishDay)
        nBorder |= DS::BorderFinish;
    else if (!bFirst)
        nBorder &= ~DS::BorderFinish;
    pDS->SetBorder(nBorder);
}

void CZaraAppointment::SetRectDraw(const CRect& rect, const COleDateTime& date)
{
    SetRectOn(m_mapDraw, m_rectDraw, rect, date);
}

void CZaraAppointment::SetRectPrint(const CRect& rect, const COleDateTime& date)
{
    SetRectOn(m_mapPrint, m_rectPrint, rect, date);
}

// Days joined into one piece share its rectangle, so the result can be wider than the day asked
// for.
CRect CZaraAppointment::GetRectDraw(const COleDateTime& date) const
{
    const CZaraAppointmentDrawStructEx* pDS = FindDraw(date);
    return pDS != nullptr ? pDS->GetRect() : m_rectDraw;
}

CRect CZaraAppointment::GetRectPrint(const COleDateTime& date) const
{
    const DS* pDS = UsesSingle(m_mapPrint, date) ? nullptr : m_mapPrint.Find(date);
    return pDS != nullptr ? pDS->GetRect() : m_rectPrint;
}

CRect CZaraAppointment::GetRectEdit(const COleDateTime& date) const
{
    const CZaraAppointmentDrawStructEx* pDS = FindDraw(date);
    return pDS != nullptr ? pDS->GetRectEdit() : m_rectEdit;
}

CRect CZaraAppointment::GetRectText(const COleDateTime& date) const
{
    const CZaraAppointmentDrawStructEx* pDS = FindDraw(date);
    return pDS != nullptr ? pDS->GetRectText() : m_rectText;
}

BOOL CZaraAppointment::IsVisibleDraw(const COleDateTime& date) const
{
    const CZaraAppointmentDrawStructEx* pDS = FindDraw(date);
    return pDS != nullptr ? pDS->IsVisible() : m_bVisibleDraw;
}

// Unlike the getter, a date that no piece covers changes nothing, not even the single flag. Days
// joined into one piece share the flag, so the last call for one of them decides.
void CZaraAppointment::SetVisibleDraw(BOOL bVisible, const COleDateTime& date)
{
    if (UsesSingle(m_mapDraw, date)) {
        m_bVisibleDraw = bVisible;
    } else if (DS* pDS = m_mapDraw.Find(date)) {
        pDS->SetVisible(bVisible);
    }
}

BOOL CZaraAppointment::IsVisiblePrint(const COleDateTime& date) const
{
    const DS* pDS = UsesSingle(m_mapPrint, date) ? nullptr : m_mapPrint.Find(date);
    return pDS != nullptr ? pDS->IsVisible() : m_bVisiblePrint;
}

void CZaraAppointment::SetVisiblePrint(BOOL bVisible, const COleDateTime& date)
{
    if (UsesSingle(m_mapPrint, date)) {
        m_bVisiblePrint = bVisible;
    } else if (DS* pDS = m_mapPrint.Find(date)) {
        pDS->SetVisible(bVisible);
    }
}

// For a single rectangle this is the state that the last OnDraw left behind.
BOOL CZaraAppointment::IsTextTruncated(const COleDateTime& date) const
{
    const CZaraAppointmentDrawStructEx* pDS = FindDraw(date);
    return pDS != nullptr ? pDS->IsTextTruncated() : m_bTextTruncated;
}

// Deletes the screen pieces, so piece pointers and rectangle references taken earlier are no
// longer valid.
void CZaraAppointment::ResetDraw()
{
    m_rectDraw.SetRectEmpty();
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_bVisibleDraw = FALSE;
    m_bTextTruncated = FALSE;
    m_mapDraw.RemoveAll();
    // A layout that wants one piece per day has to switch joining off again after each reset.
    m_mapDraw.m_bConcatenate = TRUE;
}

void CZaraAppointment::ResetPrint()
{
    m_rectPrint.SetRectEmpty();
    m_bVisiblePrint = FALSE;
    m_mapPrint.RemoveAll();
}

// A visible piece comes first; the single rectangle stands in when no piece shows and its own flag
// is set. Otherwise the result is empty.
CRect CZaraAppointment::GetVisibleRectDraw(BOOL bFirst) const
{
    CRect rect;
    if (!m_mapDraw.IsEmpty())
        rect = m_mapDraw.GetVisibleRect(bFirst);
    if (m_bVisibleDraw && rect.IsRectEmpty())
        rect = m_rectDraw;
    return rect;
}

// As soon as the map holds pieces, the single rectangle is ignored. PtInRect leaves out the right
// and bottom edges.
BOOL CZaraAppointment::PointInRectDraw(const CPoint& point) const
{
    if (!m_mapDraw.IsEmpty())
        return m_mapDraw.PointInRect(point);
    return m_bVisibleDraw && m_rectDraw.PtInRect(point);
}

BOOL CZaraAppointment::PointInRectText(const CPoint& point) const
{
    if (!m_mapDraw.IsEmpty())
        return m_mapDraw.PointInRectText(point);
    return m_bVisibleDraw && m_rectText.PtInRect(point);
}

// Chooses which piece the in-place editor will cover, so it belongs before BeginInplaceEdit, which
// places the editor at m_rectEdit. A single rectangle needs no choice, so the point is not looked
// at and the result is TRUE.
BOOL CZaraAppointment::SetRectEditFromPoint(const CPoint& point)
{
    if (m_mapDraw.IsEmpty())
        return TRUE;
    const auto* pDS = static_cast<const CZaraAppointmentDrawStructEx*>(m_mapDraw.HitTest(point));
    if (pDS == nullptr)
        return FALSE;
    m_rectEdit = pDS->GetRectEdit();
    return TRUE;
}

// Trims as much as HitTestEx uses for its edge zones: left and right for all-day or long
// appointments, top and bottom for others when bVertical is set. A short timed one with bVertical
// false keeps its rectangle.
void CZaraAppointment::AdjustToolTipRect(CRect& rect, BOOL bVertical) const
{
    const int m = DpiScaleValue(4);
    if (m_bAllDay || IsLongerThanDay())
        rect.DeflateRect(m, 0);
    else if (bVertical)
        rect.DeflateRect(0, m);
}

// All-day and long appointments are resized sideways, the others up and down.
int CZaraAppointment::HitTest(const CPoint& point) const
{
    return HitTestEx(point, (m_bAllDay || IsLongerThanDay()) ? HitResizeHorizontal : HitResizeVertical);
}

// Edges are tested before the move strip, and vertical edges before horizontal ones, so a corner
// counts as top or bottom when both directions are allowed.
int CZaraAppointment::HitTestEx(const CPoint& point, DWORD dwResizeMask) const
{
    const int m = DpiScaleValue(4);
    const BOOL bVertical = (dwResizeMask & HitResizeVertical) != 0;
    const BOOL bHorizontal = (dwResizeMask & HitResizeHorizontal) != 0;
    int nCode = HitAreaInside;

    if (!m_mapDraw.IsEmpty()) {
        const auto* pDS = static_cast<const CZaraAppointmentDrawStructEx*>(m_mapDraw.HitTest(point));
        if (pDS == nullptr)
            return HitAreaNone;
        const CRect& r = pDS->GetRect();
        // A missing border flag means that the appointment goes on beyond this piece, so that edge
        // offers no resizing.
        const int nBorder = pDS->GetBorder();
        // Both edges are tested: on a piece too low for two zones the
        // finish edge wins.
        if (bVertical) {
            if ((nBorder & DS::BorderStart) && InTopZone(r, point, m))
                nCode = HitAreaTop;
            if ((nBorder & DS::BorderFinish) && InBottomZone(r, point, m))
                nCode = HitAreaBottom;
        }
        if (bHorizontal && nCode == HitAreaInside) {
            if ((nBorder & DS::BorderStart) && InLeftZone(r, point, m))
                nCode = HitAreaLeft;
            if ((nBorder & DS::BorderFinish) && InRightZone(r, point, m))
                nCode = HitAreaRight;
        }
        if (nCode == HitAreaInside && InMoveStrip(r, pDS->GetRectText(), point))
            nCode = HitAreaMove;
        return nCode;
    }

    if (!m_bVisibleDraw || !m_rectDraw.PtInRect(point))
        return HitAreaNone;
    const CRect& r = m_rectDraw;
    if (bVertical) {
        // The single rectangle holds both ends, so no border flags are needed. Here the start edge
        // wins where zones overlap: with top 100, bottom 106 and m = 4, y = 103 lies in both zones
        // and gives HitAreaTop, while a piece with both borders gives HitAreaBottom.
        if (InTopZone(r, point, m))
            nCode = HitAreaTop;
        else if (InBottomZone(r, point, m))
            nCode = HitAreaBottom;
    }
    if (bHorizontal && nCode == HitAreaInside) {
        if (InLeftZone(r, point, m))
            nCode = HitAreaLeft;
        else if (InRightZone(r, point, m))
            nCode = HitAreaRight;
    }
    if (nCode == HitAreaInside && InMoveStrip(r, m_rectText, point))
        nCode = HitAreaMove;
    return nCode;
}

// Hands each visible piece to the view, or the single rectangle when there are no pieces.
void CZaraAppointment::OnDraw(CDC* pDC, CZaraPlannerView* pView)
{
    if (!HasHandle(pDC) || pView == nullptr)
        return;
    if (!m_mapDraw.IsEmpty()) {
        for (int i = 0; i < m_mapDraw.GetCount(); i++) {
            DS* pDS = m_mapDraw.GetInterval(i).pDS;
            if (pDS->IsVisible())
                pView->DrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (m_rectDraw.IsRectEmpty() || !m_bVisibleDraw)
        return;
    // A temporary piece gives the view the same interface for the single rectangle as for the map.
    CZaraAppointmentDrawStructEx ds;
    ds.SetRect(m_rectDraw);
    ds.SetBorder(DS::BorderAll);
    ds.SetTextTruncated(m_bTextTruncated);
    pView->DrawAppointment(pDC, this, &ds);
    // The temporary ends with this call, so what drawing stored in it is copied to the members
    // that hit tests, tool tips and editing read.
    m_bTextTruncated = ds.IsTextTruncated();
    m_rectEdit = ds.GetRectEdit();
    m_rectText = ds.GetRectText();
}

// Draws just the piece that covers the date, though that piece may span more days. Without pieces
// or a date it falls back to OnDraw.
void CZaraAppointment::OnDrawDate(CDC* pDC, CZaraPlannerView* pView, const COleDateTime& date)
{
    if (!HasHandle(pDC) || pView == nullptr)
        return;
    if (m_mapDraw.IsEmpty() || zara::planner::IsZeroDate(date)) {
        OnDraw(pDC, pView);
        return;
    }
    DS* pDS = m_mapDraw.Find(date);
    if (pDS != nullptr && pDS->IsVisible())
        pView->DrawAppointment(pDC, this, pDS);
}

// Follows OnDraw, but through m_pPrinter and the print layout. Without a printer set nothing is
// drawn.
void CZaraAppointment::OnPrint(CDC* pDC)
{
    if (!HasHandle(pDC) || m_pPrinter == nullptr)
        return;
    if (!m_mapPrint.IsEmpty()) {
        for (int i = 0; i < m_mapPrint.GetCount(); i++) {
            DS* pDS = m_mapPrint.GetInterval(i).pDS;
            if (pDS->IsVisible())
                m_pPrinter->DrawAppointment(pDC, this, pDS);
        }
        return;
    }
    if (m_rectPrint.IsRectEmpty() || !m_bVisiblePrint)
        return;
    // The plain piece carries no text or edit area, so nothing has to be copied back.
    DS ds;
    ds.SetRect(m_rectPrint);
    ds.SetBorder(DS::BorderAll);
    m_pPrinter->DrawAppointment(pDC, this, &ds);
}
