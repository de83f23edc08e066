/*
 * Divides every day column of the day view into cells held in the resources of m_arResources, then
 * uses those cells for placing, painting and hit testing. AdjustDayRects is the step that creates
 * the cells, so it has to run before AdjustAppointments and before painting. Resources can be read
 * again between two layouts, which is why the readers check a day index against m_arCells before
 * using it. The current resource, asked from the control, decides which cells show the selection
 * and which resource answers for a point outside the cells.
 */
#include "CZaraPlannerViewMulti.h"

#include "CZaraAliveCheck.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentBaseMultiStorage.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraPlannerDates.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraPlannerViewMulti, CZaraPlannerViewDay)

namespace {

const DWORD kMultiBoldCaptions = 0x400;

}  // namespace

CZaraPlannerViewMulti::CZaraPlannerViewMulti()
{
    // One day, with its last second included: the range checks here use dateEnd < value, so
    // 23:59:59 still belongs to the view.
    dateEnd = dateStart + COleDateTimeSpan(0, 23, 59, 59);
}

CZaraPlannerViewMulti::~CZaraPlannerViewMulti()
{
    StopNowTimer(FALSE);
    m_arResources.RemoveAll();
}

// Returns TRUE for any id, even one that m_arResources does not hold, because nothing here
// compares the id with the resources.
BOOL CZaraPlannerViewMulti::SetCurrentResourceID(UINT nID, BOOL bRedraw, BOOL bNotify)
{
    ChangeCurrentResource(m_CurrentResourceID, nID, bRedraw, bNotify);
    return TRUE;
}

BOOL CZaraPlannerViewMulti::UpdateResources()
{
    // Without a multi-resource storage the answer is FALSE and m_arResources stays as it was, so
    // the earlier resources remain in place.
    const CZaraAppointmentBaseMultiStorage* pStorage = GetMultiStorage();
    return pStorage != nullptr ? ReadResources(*pStorage) : FALSE;
}

void CZaraPlannerViewMulti::OnActivate(CZaraPlannerManagerCtrl* pPlanner, const CZaraPlannerView* pPrevView)
{
    // The query tells the owner of the selection let go, which may close
    // the planner and this view with it.
    CZaraAliveCheck alive(pPlanner);
    CZaraPlannerViewDay::OnActivate(pPlanner, pPrevView);
    if (alive.IsGone())
        return;
    TakeStorageResource();
}

// Below the day captions only x decides, so the resource names, the all-day band and the time area
// give the same answer. Points in the upper half of the captions, or beside the cells, fall back
// to the control's current resource. A cell owns its left edge but not its right one: with cells 0
// to 100 and 100 to 200, x = 100 belongs to the second.
UINT CZaraPlannerViewMulti::GetResourceFromPoint(const CPoint& point) const
{
    if (point.y >= m_nCaptionHeight / 2) {
        // Cells do not overlap, but the last one holding the point wins.
        UINT nFound = 0;
        for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
            const XResource& resource = m_arResources[k];
            for (INT_PTR i = 0; i < resource.m_arCells.GetSize(); i++) {
                const CRect& cell = resource.m_arCells[i];
                if (cell.left <= point.x && point.x < cell.right)
                    nFound = resource.m_ResourceID;
            }
        }
        if (nFound != 0)
            return nFound;
    }
    return planner != nullptr ? planner->GetCurrentResourceID() : 0;
}

// The rectangle lies in the current resource's cell of that day. An empty rectangle comes back for
// a date outside the view, before the day columns match the view's length, and when the current
// resource has no cell.
CRect CZaraPlannerViewMulti::GetRectFromDate(const COleDateTime& value) const
{
    const int nDays = GetViewDuration();
    if (value < dateStart || dateEnd < value || dayRects.GetSize() != nDays || planner == nullptr)
        return CRect();
    const int nResource = FindResourceIndex(planner->GetCurrentResourceID());
    // The time of day is dropped before subtracting, so 00:10 and 23:50 on the second shown day
    // both give index 1.
    const int nIndex = zara::planner::WholeDays(zara::planner::DateOnly(value) - dateStart);
    if (nResource < 0 || nIndex < 0 || nIndex >= m_arResources[nResource].m_arCells.GetSize())
        return CRect();
    return GetRowRect(m_arResources[nResource].m_arCells[nIndex], value);
}

// Counts per resource and per day, then keeps the highest count. Dragged appointments add to the
// same counters as queried ones: 2 and 1 queried on two days plus 1 dragged on the second make 2
// and 2, so that resource needs 2 rows. Each list is taken to hold a resource's appointments as
// one run, nFrom to nTo.
int CZaraPlannerViewMulti::CountResourceAllDayRows() const
{
    const int nDays = GetViewDuration();
    // Also keeps counters from being empty below, where the result of max_element is dereferenced.
    if (nDays <= 0)
        return 0;
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    int nMost = 0;
    for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
        const UINT nID = m_arResources[k].m_ResourceID;
        std::vector<int> counters(static_cast<size_t>(nDays), 0);
        INT_PTR nFrom = 0;
        INT_PTR nTo = 0;
        if (pQuery != nullptr) {
            FindRun(*pQuery, nID, nFrom, nTo);
            CountAllDayDays(*pQuery, nFrom, nTo, counters);
        }
        if (bDrag) {
            FindRun(dragAppointments, nID, nFrom, nTo);
            CountAllDayDays(dragAppointments, nFrom, nTo, counters);
        }
        nMost = std::max(nMost, *std::max_element(counters.begin(), counters.end()));
    }
    return nMost;
}

void CZaraPlannerViewMulti::AdjustRects(CDC*, const CRect& rectControl)
{
    // The cells share one all-day band, so its height must suit the fullest cell and not the sum
    // over the resources.
    LayoutAreas(rectControl, 1, CountResourceAllDayRows());
}

void CZaraPlannerViewMulti::AdjustDayRects()
{
    // The base call comes first because the cells below are cut out of dayRects.
    CZaraPlannerViewDay::AdjustDayRects();
    if (m_arResources.IsEmpty())
        UpdateResources();
    const int nDays = GetViewDuration();
    const int nResources = static_cast<int>(m_arResources.GetSize());
    for (int k = 0; k < nResources; k++) {
        m_arResources[k].m_bNameTruncated = FALSE;
        // A negative duration must not reach SetSize, hence the lower bound of 0. Resources left
        // without cells are skipped by the painting code.
        m_arResources[k].m_arCells.SetSize(std::max(0, nDays));
    }
    if (nResources == 0)
        return;
    for (int i = 0; i < nDays && i < dayRects.GetSize(); i++) {
        const CRect& column = dayRects[i];
        // The rounded width rarely divides the column exactly. A column of 100 with three
        // resources gives w = 33 and cells 0 to 33, 33 to 66 and 66 to 100, the last one taking
        // the spare pixel. For a width of 200, w is 67 and the last cell shrinks to 66. A single
        // resource gets the full width from the division itself.
        const int w = zara::planner::RoundToInt(static_cast<double>(column.Width()) / nResources);
        CRect cell(column.left, column.top, column.left + w, column.bottom);
        for (int k = 0; k < nResources; k++) {
            m_arResources[k].m_arCells[i] = cell;
            cell.OffsetRect(w, 0);
            // The last cell ends at the column's edge.
            if (k == nResources - 2)
                cell.right = column.right;
        }
    }
}

// Places the queried and the dragged appointments of each resource day by day. PlaceDay works on
// one cell and hands back in arLong the appointments that belong in the all-day band; those are
// stacked here.
void CZaraPlannerViewMulti::AdjustAppointments()
{
    const AppointmentArray* pQuery = GetQueryAppointments();
    const BOOL bDrag = UseDragAppointments();
    const int nDays = GetViewDuration();
    if (((pQuery == nullptr || pQuery->IsEmpty()) && !bDrag) || dayRects.GetSize() != nDays) {
        ClearUpDownRects();
        return;
    }
    ResetDrawOfLists();
    // A resource's parts on different days stay separate pieces.
    auto separate = [](const AppointmentArray& apps) {
        for (INT_PTR i = 0; i < apps.GetSize(); i++)
            if (apps[i] != nullptr)
                apps[i]->GetDrawMap().m_bConcatenate = FALSE;
    };
    if (pQuery != nullptr)
        separate(*pQuery);
    if (bDrag)
        separate(dragAppointments);

    const int rh = rowHeight;
    // A band row takes rh + 2 pixels, and scrolling the band lifts its start by whole rows. With
    // captions 36 high, rh = 18 and headerScrollPos = 2 the top is 37 - 40 = -3, so the first rows
    // lie behind the captions, which OnPaint draws last.
    const int nBandTop = m_nCaptionHeight + 1 - (rh + 2) * headerScrollPos;
    for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
        const XResource& resource = m_arResources[k];
        for (int i = 0; i < nDays && i < resource.m_arCells.GetSize(); i++) {
            const COleDateTime day = dateStart + COleDateTimeSpan(i, 0, 0, 0);
            const CRect& cell = resource.m_arCells[i];
            // One list serves both sources, so dragged bars are stacked together with the queried
            // bars of the same cell.
            AppointmentArray arLong;
            INT_PTR nFrom = 0;
            INT_PTR nTo = 0;
            if (pQuery != nullptr) {
                FindRun(*pQuery, resource.m_ResourceID, nFrom, nTo);
                PlaceDay(*pQuery, nFrom, nTo, i, cell, arLong);
            }
            if (bDrag) {
                FindRun(dragAppointments, resource.m_ResourceID, nFrom, nTo);
                PlaceDay(dragAppointments, nFrom, nTo, i, cell, arLong);
            }
            // All bars begin in the first row at full cell width; the loop after this one pushes
            // them apart.
            for (INT_PTR n = 0; n < arLong.GetSize(); n++)
                arLong[n]->SetRectDraw(CRect(cell.left, nBandTop, cell.right, nBandTop + rh), day);
            // Each bar takes the first row, going down, free of earlier bars.
            for (INT_PTR l = 1; l < arLong.GetSize(); l++) {
                // Example with nBandTop = 37 and rh = 18: the second bar starts at 37 to 55, meets
                // the first and moves to 57 to 75. A third bar is pushed past both, to 77 to 95.
                CRect r = arLong[l]->GetRectDraw(day);
                for (INT_PTR n = 0; n < l; n++) {
                    const CRect rectOther = arLong[n]->GetRectDraw(day);
                    if (!RectsMeet(rectOther, r))
                        continue;
                    r.top = rectOther.top + rh + 2;
                    r.bottom = rectOther.bottom + rh + 2;
                    arLong[l]->SetRectDraw(r, day);
                    // After a move the earlier bars must be tested again, since the new row may be
                    // taken too. The loop's increment makes the scan resume at bar 1; bar 0 can be
                    // left out because it stays in the first row and r only moves down. That also
                    // makes the loop end.
                    n = 0;
                }
            }
        }
    }
    for (int i = 0; i < nDays; i++)
        CheckVisibleAppointments(dateStart + COleDateTimeSpan(i, 0, 0, 0), rectClient, FALSE);
    CheckUpDownIcons(FALSE);
    toolTipsDirty = TRUE;
}

void CZaraPlannerViewMulti::AdjustCaptionFormat(CDC* pDC)
{
    CZaraPlannerViewDay::AdjustCaptionFormat(pDC);
    if (pDC == nullptr)
        return;
    for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
        XResource& resource = m_arResources[k];
        if (resource.m_arCells.IsEmpty())
            continue;
        // The first day's cell stands for all days, so a resource has one flag. Two pixels are
        // kept free: a name 48 wide counts as truncated in a cell of 50, one of 47 does not.
        const BOOL bTruncated =
            resource.m_arCells[0].Width() <= pDC->GetTextExtent(resource.m_strDescription).cx + 2;
        // Tooltips are marked stale only on a change, as AddToolTips registers names by this flag.
        if (bTruncated != resource.m_bNameTruncated) {
            resource.m_bNameTruncated = bTruncated;
            toolTipsDirty = TRUE;
        }
    }
}

int CZaraPlannerViewMulti::HitTestArea(const CPoint& point)
{
    const int nCode = CZaraPlannerViewDay::HitTestArea(point);
    // The lower half of the captions holds the names. The same split at m_nCaptionHeight / 2 is
    // used in GetResourceFromPoint and AddToolTips, so the three have to change together.
    if (nCode == HitHeader && m_nCaptionHeight / 2 <= point.y && point.y < m_nCaptionHeight)
        return HitResourceCaption;
    return nCode;
}

void CZaraPlannerViewMulti::OnPaint(CDC* pDC, const CRect& rect)
{
    // The content is painted before the captions so that bars and rows scrolled upwards end up
    // covered by them.
    PaintBelowCaptions(pDC);
    if (m_nCaptionHeight > 0) {
        const int rh = rowHeight;
        const CRect days(rectClient.left, rect.top, rect.right, rect.top + m_nCaptionHeight - rh);
        OnDrawDayCaptions(pDC, days);
        OnDrawResourceCaptions(pDC, CRect(days.left, days.bottom, days.right, days.bottom + rh));
    }
    CheckToolTips();
}

// Builds one TimeColumn per day and resource, day by day from left to right, and leaves the
// drawing to DrawTimeColumns. The last field is true for the current resource, which confines the
// selection to its cells.
void CZaraPlannerViewMulti::OnDrawClient(CDC* pDC, const CRect& rectArea)
{
    const int m = GetTimeDeltaMinutes();
    const int nRowsPerHour = 60 / m;
    // Turns a clock time into a row counted from midnight. With m = 30 there are 2 rows per hour,
    // so 8:30 becomes 8 * 2 + 1 = 17. The interval must lie between 1 and 60 minutes, or the
    // divisions fail or give no rows.
    auto rowOf = [&](int nHour, int nMinute) { return nHour * nRowsPerHour + nMinute / m; };
    // The control's own hours, not the current resource's.
    const int ws = rowOf(GetFirstWorkingHour(TRUE), GetFirstWorkingMinute(TRUE));
    const int we = rowOf(GetLastWorkingHour(TRUE), GetLastWorkingMinute(TRUE));
    const UINT nCurrent = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    std::vector<TimeColumn> columns;
    for (int i = 0; i < dayRects.GetSize(); i++) {
        for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
            const XResource& resource = m_arResources[k];
            if (i >= resource.m_arCells.GetSize())
                continue;
            TimeColumn column = {resource.m_arCells[i], i, resource.m_ResourceID, ws, we,
                                 resource.m_ResourceID == nCurrent};
            // A resource whose start is not before its end has no usable hours of its own and
            // keeps the control's ws and we.
            if (resource.m_dtWorkStart < resource.m_dtWorkEnd) {
                column.nWorkStart = rowOf(resource.m_dtWorkStart.GetHour(), resource.m_dtWorkStart.GetMinute());
                column.nWorkEnd = rowOf(resource.m_dtWorkEnd.GetHour(), resource.m_dtWorkEnd.GetMinute());
            }
            columns.push_back(column);
        }
    }
    DrawTimeColumns(pDC, rectArea, columns);
}

void CZaraPlannerViewMulti::OnDrawAllDayArea(CDC* pDC, const CRect& rectBand)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillPlannerAllDayArea(pDC, this, rectBand);
    const INT_PTR nDays = dayRects.GetSize();
    const INT_PTR nResources = m_arResources.GetSize();
    // A single cell has nothing to separate.
    if (nDays * nResources > 1) {
        CPen pen(PS_SOLID, 0, pLook->GetPlannerSeparatorColor(this));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (INT_PTR i = 1; i < nDays; i++)
            DrawLine(pDC, dayRects[i].left, rectBand.top, dayRects[i].left, rectBand.bottom - 1);
        // Starts at 1 because the first resource's left edge is the day's own edge, which the loop
        // above handles.
        for (INT_PTR k = 1; k < nResources; k++) {
            const XResource& resource = m_arResources[k];
            for (INT_PTR i = 0; i < resource.m_arCells.GetSize(); i++)
                DrawLine(pDC, resource.m_arCells[i].left, rectBand.top, resource.m_arCells[i].left,
                         rectBand.bottom - 1);
        }
        // The pen must be out of the device context before it is destroyed at the end of this
        // block.
        pDC->SelectObject(pOldPen);
    }
    const UINT nCurrent = planner != nullptr ? planner->GetCurrentResourceID() : 0;
    const COleDateTime today = zara::planner::DateOnly(GetNow());
    for (INT_PTR i = 0; i < nDays; i++) {
        for (INT_PTR k = 0; k < nResources; k++) {
            const XResource& resource = m_arResources[k];
            if (i >= resource.m_arCells.GetSize())
                continue;
            const CRect cell(resource.m_arCells[i].left, rectBand.top, resource.m_arCells[i].right,
                             rectBand.bottom - 1);
            pLook->OnFillPlannerAllDayCell(pDC, this, cell, FALSE,
                                           IsWholeDaySelected(static_cast<int>(i)) && resource.m_ResourceID == nCurrent);
        }
        // Today's fill spans all resources of the day and comes after their cells so that it lies
        // on top. The comparison needs dateStart to be a plain date without a time.
        if (dateStart + COleDateTimeSpan(static_cast<LONG>(i), 0, 0, 0) == today)
            pLook->OnFillPlannerAllDayCell(
                pDC, this, CRect(dayRects[i].left, rectBand.top, dayRects[i].right, rectBand.bottom - 1), TRUE, FALSE);
    }
}

// The returned pointer leads into m_arResources and is good only until the resources or their
// cells are resized. It is null when the appointment's resource is not shown or the day has no
// cell yet; nDay must not be negative.
const CRect* CZaraPlannerViewMulti::GetDurationColumn(CZaraAppointment* pApp, int nDay) const
{
    const int nResource = FindResourceIndex(pApp->GetResourceID());
    if (nResource < 0 || nDay >= m_arResources[nResource].m_arCells.GetSize())
        return nullptr;
    return &m_arResources[nResource].m_arCells[nDay];
}

COLORREF CZaraPlannerViewMulti::GetDurationStripColor(CZaraAppointment* pApp)
{
    return pApp->GetDurationColor();
}

void CZaraPlannerViewMulti::OnDrawResourceCaptions(CDC* pDC, const CRect& rectRow)
{
    // hOldFont stays null when the flag is off, and the end of the method restores a font only
    // when one was selected here.
    const HGDIOBJ hOldFont = (GetDrawFlags() & kMultiBoldCaptions) != 0 ? SelectFont(pDC, TRUE, FALSE) : nullptr;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    for (INT_PTR i = 0; i < dayRects.GetSize(); i++) {
        // Without resources the row stays unfilled: it needs a cell width.
        if (m_arResources.IsEmpty() || i >= m_arResources[0].m_arCells.GetSize())
            break;
        OnDrawHeader(pDC, CRect(dayRects[i].left, rectRow.top, dayRects[i].right, rectRow.bottom),
                     m_arResources[0].m_arCells[i].Width());
        for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
            const XResource& resource = m_arResources[k];
            // A resource the storage gained since the last layout has no
            // cells yet.
            if (i >= resource.m_arCells.GetSize())
                continue;
            const CRect cell(resource.m_arCells[i].left, rectRow.top, resource.m_arCells[i].right, rectRow.bottom);
            pLook->SetPlannerContext(reinterpret_cast<void*>(1));
            const COLORREF clrText = OnDrawDayCaption(pDC, cell, FALSE, FALSE, FALSE);
            OnDrawCaption(pDC, cell, resource.m_strDescription, clrText, resource.m_bNameTruncated ? 0 : 1, FALSE);
        }
    }
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CZaraPlannerViewMulti::AddToolTips()
{
    CZaraPlannerViewDay::AddToolTips();
    if (planner == nullptr)
        return;
    // Only shortened names get a tooltip, one for each day's cell, over the area that HitTestArea
    // reports as HitResourceCaption. GetToolTipText relies on that match to find the name.
    for (INT_PTR k = 0; k < m_arResources.GetSize(); k++) {
        const XResource& resource = m_arResources[k];
        if (!resource.m_bNameTruncated)
            continue;
        for (INT_PTR i = 0; i < resource.m_arCells.GetSize(); i++)
            AddToolTip(
                CRect(resource.m_arCells[i].left, m_nCaptionHeight / 2, resource.m_arCells[i].right, m_nCaptionHeight));
    }
}

CString CZaraPlannerViewMulti::GetToolTipText(const CPoint& point)
{
    if (HitTestArea(point) == HitResourceCaption) {
        const UINT nID = GetResourceFromPoint(point);
        // GetResourceFromPoint may answer with 0 or with a current resource that is not shown;
        // both give a negative index and leave the text to the base class.
        const int nIndex = nID != 0 ? FindResourceIndex(nID) : -1;
        if (nIndex >= 0)
            return m_arResources[nIndex].m_strDescription;
    }
    return CZaraPlannerViewDay::GetToolTipText(point);
}

CString CZaraPlannerViewMulti::GetViewName() const
{
    return NameWithResource(CZaraPlannerViewDay::GetViewName());
}
