/*
 * Keeps the rows of a chart legend in step with the charts it is related to. The relation is held
 * on both sides, in the legend's list and in the chart's, so adding or removing one updates both.
 * InvalidateContent marks rows and layout as stale, while InvalidateLayout keeps the rows and
 * drops only their placement. CreateContent turns visible series or data points into rows through
 * AddEntry and the overridable factories, then informs the owner of the host window and applies
 * the scale ratio. That message runs owner code, which may delete the legend before the call
 * returns.
 */
#include "CZaraChartLegendVisualObject.h"

#include <memory>

#include "CZaraAliveCheck.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraChartLegendVisualObject, CZaraBaseVisualObject)

CZaraChartLegendVisualObject::CZaraChartLegendVisualObject(CZaraVisualContainer* pContainer)
    : CZaraBaseVisualObject(pContainer),
      m_nHorzAlign(ALIGN_CENTER),
      m_nVertAlign(ALIGN_CENTER),
      m_pCustomCellClass(NULL),
      m_dblScrollStep(0.0),
      m_entries(10),
      m_bVerticalLayout(TRUE),
      m_bContentCreated(FALSE),
      m_bLayoutValid(FALSE),
      m_relatedCharts(10),
      m_dblRowHeight(0.0),
      m_btnBack(TRUE),
      m_btnForward(FALSE),
      m_dblScrollOffset(0.0),
      m_bDrawing(FALSE)
{
}

CZaraChartLegendVisualObject::~CZaraChartLegendVisualObject()
{
    // Each chart leaves the list before it is told, so a call back into RemoveRelatedChart would
    // find nothing to remove and return FALSE.
    while (!m_relatedCharts.IsEmpty()) {
        CObject* pObject = m_relatedCharts.RemoveHead();
        if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)))
            static_cast<CZaraChartVisualObject*>(pObject)->RemoveLegend(this, FALSE);
    }
    RemoveAllEntries();
}

HRESULT CZaraChartLegendVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    // lVal is read only once vt says that it is the member in use. Rows have no names of their own
    // here: a child id other than CHILDID_SELF gives S_FALSE.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // The name is copied into a new BSTR, which the caller must free.
    const CString strName = m_strTitle.IsEmpty() ? CString(L"ChartLegend") : m_strTitle;
    *pszName = strName.AllocSysString();
    return S_OK;
}

// The list is walked to the index, so a call costs more the further in the chart lies. NULL can
// also mean an item that is not a chart, so a loop over the count must skip NULL, as CreateContent
// does.
CZaraChartVisualObject* CZaraChartLegendVisualObject::GetRelatedChart(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetRelatedChartCount())
        return NULL;
    CObject* pObject = m_relatedCharts.GetAt(m_relatedCharts.FindIndex(nIndex));
    if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CZaraChartVisualObject)))
        return NULL;
    return static_cast<CZaraChartVisualObject*>(pObject);
}

BOOL CZaraChartLegendVisualObject::AddRelatedChart(CZaraChartVisualObject* pChart, BOOL bRedraw)
{
    if (pChart == NULL || m_relatedCharts.Find(pChart) != NULL)
        return FALSE;
    m_relatedCharts.AddTail(pChart);
    // The chart's list is filled directly, and only when this legend is absent, so a chart that
    // already lists the legend does not hold it twice.
    CObList& legends = pChart->GetRelatedLegends();
    if (legends.Find(this) == NULL)
        legends.AddTail(this);
    InvalidateContent(bRedraw);
    return TRUE;
}

BOOL CZaraChartLegendVisualObject::RemoveRelatedChart(CZaraChartVisualObject* pChart, BOOL bRedraw)
{
    POSITION pos = pChart != NULL ? m_relatedCharts.Find(pChart) : NULL;
    if (pos == NULL)
        return FALSE;
    m_relatedCharts.RemoveAt(pos);
    pChart->RemoveLegend(this, FALSE);
    // The rows point at the chart and its series, which the application may
    // delete from now on: none may be hit-tested or drawn after that.
    RemoveAllEntries();
    InvalidateContent(bRedraw);
    return TRUE;
}

void CZaraChartLegendVisualObject::InvalidateContent(BOOL bRedraw)
{
    m_bContentCreated = FALSE;
    m_bLayoutValid = FALSE;
    // While m_bDrawing is set the redraw request is dropped, but the legend is still marked dirty.
    SetDirty(TRUE, bRedraw && !m_bDrawing);
}

void CZaraChartLegendVisualObject::InvalidateLayout(BOOL bRedraw)
{
    m_bLayoutValid = FALSE;
    SetDirty(TRUE, bRedraw && !m_bDrawing);
}

void CZaraChartLegendVisualObject::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    // The layout is marked stale before the base takes the rectangle, so whatever the base does
    // for bRedraw already finds the old layout invalid. FALSE here leaves the redraw to that one
    // call.
    InvalidateLayout(FALSE);
    CZaraBaseVisualObject::SetRect(rect, bRedraw);
}

void CZaraChartLegendVisualObject::ApplyColorTheme(BOOL bForce, CZaraChartVisualObject* pChart)
{
    if (pChart == NULL)
        pChart = GetRelatedChart(0);
    if (pChart == NULL)
        return;
    // Without bForce a brush that is already set survives, so colors chosen by the application
    // outlast a theme change.
    const auto replace = [bForce](CZaraBrush& brTarget, const CZaraBrush& brSource) {
        if (bForce || brTarget.IsEmpty())
            brTarget = brSource;
    };
    DAROSeriesColorsRefs area;
    pChart->GetElementColors(&pChart->m_chartAreaFormat, CZaraChartVisualObject::ELEMENT_CHART_AREA, &area);
    // A chart area that supplies no fill leaves the background as it is, even when forced. The
    // content fill and border below fall back to the legend area's own format instead.
    if (area.m_pBrushes[DAROSeriesColors::FILL] != NULL)
        replace(m_tableFormat.m_brBackground, *area.m_pBrushes[DAROSeriesColors::FILL]);

    const DAROChartFormatArea& legendArea = pChart->m_legendAreaFormat;
    DAROSeriesColorsRefs legend;
    pChart->GetElementColors(&legendArea, CZaraChartVisualObject::ELEMENT_LEGEND, &legend);
    const CZaraBrush* pFill = legend.m_pBrushes[DAROSeriesColors::FILL];
    replace(m_tableFormat.m_brContent, pFill != NULL && !pFill->IsEmpty() ? *pFill : legendArea.Fill());
    const CZaraBrush* pOutline = legend.m_pBrushes[DAROSeriesColors::OUTLINE];
    replace(m_tableFormat.m_lineFormat.m_brLine,
            pOutline != NULL && !pOutline->IsEmpty() ? *pOutline : legendArea.Outline().m_brLine);

    const CZaraBrush& brTitle = pChart->m_titleFormat.m_brText;
    replace(m_tableFormat.m_titleFormat.m_brText,
            brTitle.IsEmpty() ? pChart->GetColors().GetBrush(CZaraChartColorTheme::TITLE_TEXT) : brTitle);
    m_tableFormat.ReleaseResources();
}

// Override this to use a derived row class. The row must come from new: AddEntry takes ownership
// and RemoveAllEntries deletes it.
CZaraChartLegendEntry* CZaraChartLegendVisualObject::CreateLegendEntry()
{
    return new CZaraChartLegendEntry(this);
}

CZaraChartLegendCell* CZaraChartLegendVisualObject::CreateLegendCell(CZaraChartVisualObject* pChart,
                                                                     CZaraChartSeries* pSeries, int nDataPointIndex,
                                                                     int nKind)
{
    if (m_pCustomCellClass != NULL) {
        // CreateObject runs the default constructor, so the four values that the standard cell
        // takes as arguments are assigned afterwards.
        CObject* pObject = m_pCustomCellClass->CreateObject();
        if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CZaraChartLegendCell))) {
            CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendCell*>(pObject);
            pCell->m_pChart = pChart;
            pCell->m_pSeries = pSeries;
            pCell->m_nDataPointIndex = nDataPointIndex;
            pCell->m_nKind = nKind;
            return pCell;
        }
        // A class that is not a cell cannot serve; the standard cell does.
        delete pObject;
    }
    return new CZaraChartLegendCell(pChart, pSeries, nDataPointIndex, nKind);
}

CZaraChartLegendEntry* CZaraChartLegendVisualObject::AddEntry(CZaraChartVisualObject* pChart,
                                                              CZaraChartSeries* pSeries, int nDataPointIndex)
{
    // Each cell is held until its row holds it, and the row until the list
    // does: running out of memory on the way leaks neither.
    std::unique_ptr<CZaraChartLegendCell> name;
    // The chart name cell gets index -1 even in the row of a single data point, because the
    // chart's title does not depend on the point.
    if (m_tableFormat.m_bChartNameCells)
        name.reset(CreateLegendCell(pChart, pSeries, -1, CZaraChartLegendCell::KIND_CHART_NAME));
    std::unique_ptr<CZaraChartLegendCell> key(
        CreateLegendCell(pChart, pSeries, nDataPointIndex, CZaraChartLegendCell::KIND_KEY));
    std::unique_ptr<CZaraChartLegendCell> label(
        CreateLegendCell(pChart, pSeries, nDataPointIndex, CZaraChartLegendCell::KIND_LABEL));
    std::unique_ptr<CZaraChartLegendEntry> entry(CreateLegendEntry());
    // The order of this list is the order of the cells in the row. A null cell is skipped, so
    // without chart names a row has two cells instead of three.
    for (std::unique_ptr<CZaraChartLegendCell>* pCell : {&name, &key, &label}) {
        if (*pCell == nullptr)
            continue;
        entry->AddCell(pCell->get());
        pCell->release();
    }
    m_entries.AddTail(entry.get());
    return entry.release();
}

void CZaraChartLegendVisualObject::RemoveAllEntries()
{
    while (!m_entries.IsEmpty())
        delete static_cast<CZaraChartLegendEntry*>(m_entries.RemoveTail());
    // The hit record may point at a cell of a row just deleted, so it must be cleared together
    // with the rows.
    m_hitInfo.m_pCell = NULL;
    m_hitInfo.m_nHit = DAROChartLegendHitInfo::HIT_NONE;
}

CZaraChartLegendEntry* CZaraChartLegendVisualObject::GetEntry(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return NULL;
    return static_cast<CZaraChartLegendEntry*>(m_entries.GetAt(m_entries.FindIndex(nIndex)));
}

void CZaraChartLegendVisualObject::CreateContent()
{
    // This also drops rows that other code added through AddEntry; they are not restored.
    RemoveAllEntries();
    for (int c = 0; c < GetRelatedChartCount(); c++) {
        CZaraChartVisualObject* pChart = GetRelatedChart(c);
        if (pChart == NULL)
            continue;
        const int nSeries = pChart->GetSeriesCount(TRUE);
        for (int i = 0; i < nSeries; i++) {
            CZaraChartSeries* pSeries = pChart->GetSeries(i, FALSE);
            if (pSeries == NULL || !pSeries->IsLegendEntryVisible())
                continue;
            // Index -1 makes one row stand for the whole series. A series with rows per data
            // point, three entries and point 1 hidden gives two rows instead, for points 0 and 2.
            if (!pSeries->m_bLegendPerDataPoint) {
                AddEntry(pChart, pSeries, -1);
                continue;
            }
            for (int j = 0; j < pSeries->GetLegendEntryCount(); j++) {
                if (pSeries->IsDataPointLegendEntryVisible(j))
                    AddEntry(pChart, pSeries, j);
            }
        }
    }
    // Created before the owner hears of it: an owner that asks the size in
    // the message gets it without the rows being built again, and again.
    m_bContentCreated = TRUE;
    // The check is set up before the message, while m_lifeline surely exists. After the message no
    // member may be touched until it has been asked.
    CZaraAliveCheck alive(m_lifeline);
    FireContentCreatedEvent();
    // An owner may delete the legend in the message; its callers check too.
    if (alive.IsGone())
        return;
    // The new rows have not been given the scale ratio yet. This call passes it on and marks the
    // layout stale, since no row has been placed.
    OnScaleRatioChanged(GetScaleRatio());
}

void CZaraChartLegendVisualObject::OnScaleRatioChanged(const CZaraSize& /*sizeScaleRatioOld*/)
{
    const CZaraSize& ratio = GetScaleRatio();
    // The old ratio comes from the table format, not from the argument, and is copied because
    // SetScaleRatio may overwrite it. Going from 1.0 to 1.5, the rows get 1.5 with old 1.0; after
    // a rebuild at 1.5 they get 1.5 for both.
    const CZaraSize old = m_tableFormat.m_sizeScaleRatio;
    if (old.cx != ratio.cx || old.cy != ratio.cy)
        m_tableFormat.SetScaleRatio(ratio);
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;)
        static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos))->SetScaleRatio(ratio, old);
    InvalidateLayout(FALSE);
}

BOOL CZaraChartLegendVisualObject::HasOwnerWindows() const
{
    CWnd* pHost = m_pWndOwner;
    if (pHost == NULL || pHost->GetSafeHwnd() == NULL)
        return FALSE;
    // GetOwner falls back to the parent when no owner was set, so a plain child window also has
    // somewhere to send its messages.
    CWnd* pOwner = pHost->GetOwner();
    return pOwner != NULL && pOwner->GetSafeHwnd() != NULL;
}

LRESULT CZaraChartLegendVisualObject::SendOwnerMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return zara::chart::SendToHostOwner(m_pWndOwner, nMessage, wParam, lParam);
}

void CZaraChartLegendVisualObject::FireContentCreatedEvent()
{
    // The legend itself travels in lParam, so an owner with several legends can tell which one was
    // rebuilt.
    SendOwnerMessage(zara::chart::MsgLegendContentCreated(), 0, reinterpret_cast<LPARAM>(this));
}

void CZaraChartLegendVisualObject::FireAfterDrawEvent(CZaraGraphicsManager* pGM, DWORD dwFlags)
{
    // Both halves are cut to 16 bits: ID 0x12345 with flags 3 arrives as 0x00032345, so the owner
    // must compare only the low word of an ID.
    SendOwnerMessage(zara::chart::MsgLegendAfterDraw(), MAKEWPARAM(GetID() & 0xFFFF, dwFlags & 0xFFFF),
                     reinterpret_cast<LPARAM>(pGM));
}
