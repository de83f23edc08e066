/*
 * Holds a chart's axes, series, effects and legend links, and turns them into a drawing. A dirty
 * chart is laid out in a fixed order (bar group positions, trend coefficients dropped, layout,
 * screen positions) and then painted, either straight on or into a cached image kept for later
 * draws. Series sit in slots of m_arData that may also be NULL or hold another kind of data
 * object, so loops go through SeriesInSlot. Messages to the owner can end in the chart's deletion,
 * which is why drawing code asks a CZaraAliveCheck before it reads a member again. Data removed
 * during a drawing is kept until that drawing is over.
 */
#include "CZaraChartVisualObject.h"

#include <memory>
#include <vector>

#include "ZaraChartVisualInfo.h"

#include "CZaraAliveCheck.h"

#include "CZaraBarChartImpl.h"
#include "CZaraBaseChartImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraChartAreaSeries.h"
#include "CZaraChartAxisPolarX.h"
#include "CZaraChartAxisPolarY.h"
#include "CZaraChartAxisZ.h"
#include "CZaraChartBarSeries.h"
#include "CZaraChartBaseEffect.h"
#include "CZaraChartBoxPlotSeries.h"
#include "CZaraChartBubbleSeries.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartDrawingScope.h"
#include "CZaraChartDoughnutSeries.h"
#include "CZaraChartFunnelSeries.h"
#include "CZaraChartHistogramSeries.h"
#include "CZaraChartHistoricalLineSeries.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartLineSeries.h"
#include "CZaraChartObject.h"
#include "CZaraChartPolarSeries.h"
#include "CZaraChartPyramidSeries.h"
#include "CZaraChartStockSeries.h"
#include "CZaraChartSurfaceSeries.h"
#include "CZaraChartTernaryAxis.h"
#include "CZaraChartTernarySeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraEngine3D.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "ZaraChartGlobals.h"

IMPLEMENT_DYNCREATE(CZaraChartVisualObject, CZaraBaseVisualObject)

namespace zara {
namespace chart {

// The 3-D numbers are not one unbroken range: 21 to 25 and 29 count, while 26, 27 and 28 fall to
// the default, so a range test would give wrong answers.
BOOL IsChart3DCategory(int nCategory)
{
    switch (nCategory) {
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 29:
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace chart
}  // namespace zara

namespace {

// Fill and outline brushes of the elements in the colour theme.
const int kElementBrushes[][2] = {
    {CZaraChartColorTheme::CHART_AREA_FILL, CZaraChartColorTheme::CHART_AREA_OUTLINE},
    {CZaraChartColorTheme::PLOT_AREA_FILL, CZaraChartColorTheme::PLOT_AREA_OUTLINE},
    {CZaraChartColorTheme::TITLE_FILL, CZaraChartColorTheme::TITLE_OUTLINE},
    {CZaraChartColorTheme::LEGEND_FILL, CZaraChartColorTheme::LEGEND_OUTLINE},
    {CZaraChartColorTheme::SELECTION_FILL, CZaraChartColorTheme::SELECTION_OUTLINE},
    {CZaraChartColorTheme::AXIS_TITLE_FILL, CZaraChartColorTheme::AXIS_TITLE_OUTLINE},
    {CZaraChartColorTheme::AXIS_LABEL_FILL, CZaraChartColorTheme::AXIS_LABEL_OUTLINE},
};


}  // namespace

CZaraChartVisualObject::CZaraChartVisualObject(CZaraVisualContainer* pContainer)
    : CZaraBaseVisualObject(pContainer),
      m_enableSelection(FALSE),
      m_enableZoom(FALSE),
      m_enableMagnifier(FALSE),
      m_enableScroll(FALSE),
      m_enablePan(FALSE),
      m_isSelecting(FALSE),
      m_isPanning(FALSE),
      m_isTrackingScrollThumb(FALSE),
      m_scrollThumbAxis(NULL),
      m_isTrackingThumbEdge(FALSE),
      m_thumbEdgeAxis(NULL),
      m_thumbEdge(0),
      m_thumbEdgeValue(0.0),
      m_mouseConfig(DAROChartMouseConfig::PRESET_NONE),
      m_clipSeries(TRUE),
      m_mouseTrackMask(0),
      m_plotAreaPadding(8.0, 4.0, 8.0, 4.0),
      m_titlePadding(5.0, 5.0),
      m_legendPadding(6.0, 6.0),
      m_legendEntrySpacing(6.0, 4.0),
      m_dataPointSpacing(4.0, 4.0),
      m_legendOrderMode(0),
      m_forcePlotArea(FALSE),
      m_markerDefaults{0, FALSE, 7},
      m_defaultCurveType(1),
      m_dataTableHeaderWidth(0.0),
      m_dataTableRowHeight(0.0),
      m_dataTableKeyWidth(0.0),
      m_showSurfaceLevels(TRUE),
      m_enableAxisResize(FALSE),
      m_isResizingAxis(FALSE),
      m_resizeAxis(NULL),
      m_resizeNeighbourAxis(NULL),
      m_resizeEdge(0),
      m_resizeSavedValues{0.0, 0.0, 0.0, 0.0},
      m_antialiasing(TRUE),
      m_recalcLongSeries(TRUE),
      m_arrangeDataLabels(TRUE),
      m_labelSearchAngle(360),
      m_labelSearchDistance(300),
      m_searchByAngle(TRUE),
      m_searchByDistance(TRUE),
      m_thumbnailMode(FALSE),
      m_thumbnailOptions(0),
      m_drawPass(0),
      m_colorTheme(0),
      m_themeOpacity(1.0),
      m_chartCategory(1),
      m_chartType(1),
      m_relatedLegends(10),
      m_effects(10),
      m_nextColorIndex(0),
      m_pDiagram3D(NULL),
      m_ownsDiagram3D(TRUE),
      m_bQuietLayout(FALSE),
      m_bDrawing(FALSE)
{
    // A container holding a chart can save and load it from here on.
    zara::RegisterChartVisualInfo();
    m_legendAreaFormat.m_sizeContentPadding = CZaraSize(10.0, 10.0);
    m_titleFormat.m_textFormat.Create(zara::chart::DefaultFontFamily(), DpiScaleFloat(18.0f), FW_NORMAL, 0, NULL,
                                      1.0);
    m_layoutOptions.m_nShowTitle = 1;
    m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_RIGHT;
    m_layoutOptions.m_nShowDataTable = 0;

    // The chart is listed last and what it made is undone when memory runs
    // out on the way: no destructor runs for a constructor that throws, and
    // the list would keep the freed chart.
    try {
        CreateStandardAxes();
        m_pDiagram3D = new CZaraChartDiagram3D;
        m_pDiagram3D->SetChart(this);
        zara::chart::AllCharts().AddTail(this);
    } catch (...) {
        // Both helpers cope with a half-built chart: axes made so far are in m_axes, deleting a
        // slot that is still NULL does nothing, and m_pDiagram3D was set to NULL before the body
        // ran.
        DeleteAllAxes();
        DeleteDiagram3D();
        throw;
    }
}

// Taken off the list of charts before anything else is torn down, so a walk over that list cannot
// meet a half-destroyed chart. Legends are unlinked before the series go, because their rows may
// point at series, and the axes go after RemoveSeries, which still resets them.
CZaraChartVisualObject::~CZaraChartVisualObject()
{
    CPtrList& charts = zara::chart::AllCharts();
    POSITION pos = charts.Find(this);
    if (pos != NULL)
        charts.RemoveAt(pos);

    DiscardLegendContent();
    // Each legend leaves the list before it is told, so the loop ends after one step per entry.
    // The legends themselves are not deleted here.
    while (!m_relatedLegends.IsEmpty()) {
        CObject* pObject = m_relatedLegends.RemoveHead();
        if (pObject != NULL && pObject->IsKindOf(RUNTIME_CLASS(CZaraChartLegendVisualObject)))
            static_cast<CZaraChartLegendVisualObject*>(pObject)->RemoveRelatedChart(this, FALSE);
    }
    RemoveSeries(-1, TRUE);
    // Deleted from inside its own drawing: what the drawing kept goes too.
    FreeRetiredData();
    RemoveAllEffects();
    RemoveAllChartObjects();

    DeleteAllAxes();
    DeleteDiagram3D();
}

// Serves both the destructor and the constructor's failure path. The array is emptied afterwards,
// so a second call finds nothing to delete.
void CZaraChartVisualObject::DeleteAllAxes()
{
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++)
        delete m_axes[i];
    m_axes.RemoveAll();
}

// An axis is stored at the index equal to its ID, which is what lets GetChartAxis use the ID as a
// plain index. Sizing the array first means the later calls write into slots that exist, and an
// axis is in the array before the next one is made, so a failure halfway loses none of them.
void CZaraChartVisualObject::CreateStandardAxes()
{
    m_axes.SetSize(AXIS_STANDARD_COUNT);
    m_axes.SetAtGrow(AXIS_PRIMARY_X, new CZaraChartAxisX(AXIS_PRIMARY_X, 1, this));
    m_axes.SetAtGrow(AXIS_SECONDARY_X, new CZaraChartAxisX(AXIS_SECONDARY_X, 3, this));
    m_axes.SetAtGrow(AXIS_PRIMARY_Y, new CZaraChartAxisY(AXIS_PRIMARY_Y, 0, this));
    m_axes.SetAtGrow(AXIS_SECONDARY_Y, new CZaraChartAxisY(AXIS_SECONDARY_Y, 2, this));
    m_axes.SetAtGrow(AXIS_Z, new CZaraChartAxisZ(AXIS_Z, 4, this));
    m_axes.SetAtGrow(AXIS_POLAR_Y, new CZaraChartAxisPolarY(AXIS_POLAR_Y, 0, this));
    m_axes.SetAtGrow(AXIS_POLAR_X, new CZaraChartAxisPolarX(AXIS_POLAR_X, 1, this));
    m_axes.SetAtGrow(AXIS_TERNARY_1, new CZaraChartTernaryAxis(AXIS_TERNARY_1, 2, this));
    m_axes.SetAtGrow(AXIS_TERNARY_2, new CZaraChartTernaryAxis(AXIS_TERNARY_2, 0, this));
    m_axes.SetAtGrow(AXIS_TERNARY_3, new CZaraChartTernaryAxis(AXIS_TERNARY_3, 1, this));
}

// --- Accessibility -------------------------------------------------------

HRESULT CZaraChartVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    // Only the chart itself is named here; for a child ID or another variant type the answer is
    // S_FALSE and *pszName is left as it was.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // The first text that is not empty wins: the title, then the object's name, then a fixed word.
    // The string returned is a new BSTR that the caller has to free.
    CString strName = m_title;
    if (strName.IsEmpty())
        strName = GetName();
    if (strName.IsEmpty())
        strName = L"ChartControl";
    *pszName = strName.AllocSysString();
    return S_OK;
}

// The base class checks the arguments and its result code is passed on; the role is replaced by
// the chart role only when that call succeeded.
HRESULT CZaraChartVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraBaseVisualObject::get_accRole(varChild, pvarRole);
    if (SUCCEEDED(hr) && pvarRole != NULL) {
        pvarRole->vt = VT_I4;
        pvarRole->lVal = ROLE_SYSTEM_CHART;
    }
    return hr;
}

// --- Drawing -------------------------------------------------------------

void CZaraChartVisualObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& /*rectClip*/, DWORD dwFlags)
{
    // An owner that paints again from inside one of the drawing's messages
    // would draw with the chart moved to the origin and into the image this
    // drawing fills: that paint is skipped.
    if (pGM == NULL || m_bDrawing)
        return;
    // Created outside the inner block so that it can still answer once the drawing scope has
    // ended. A chart deleted during the drawing has already freed its retired data in the
    // destructor, so nothing is left to do for it.
    CZaraAliveCheck alive(m_lifeline);
    {
        CZaraChartDrawingScope drawing(m_bDrawing, m_lifeline);
        DrawInScope(pGM, dwFlags);
    }
    if (alive.IsAlive())
        FreeRetiredData();
}

// Takes over ownership in both cases. During a drawing the object is kept, because callers further
// up may still be using a series that an owner's message handler has just removed; otherwise it is
// deleted at once. NULL is accepted, so empty slots can be passed in.
void CZaraChartVisualObject::RetireData(CZaraVisualDataObject* pData)
{
    if (pData == NULL)
        return;
    if (m_bDrawing)
        m_arRetiredData.Add(pData);
    else
        delete pData;
}

void CZaraChartVisualObject::FreeRetiredData()
{
    // The size is read again on each turn and a pointer leaves the array before its object is
    // deleted. A destructor that comes back here therefore cannot delete the same object twice.
    while (!m_arRetiredData.IsEmpty()) {
        const INT_PTR nLast = m_arRetiredData.GetSize() - 1;
        CZaraVisualDataObject* pData = m_arRetiredData[nLast];
        m_arRetiredData.RemoveAt(nLast);
        delete pData;
    }
}

// Bit 1 of dwFlags asks for the drawing and bit 2 for the message after it. Flags 1 draw silently,
// flags 3 draw and then report, and flags 2 send the message without drawing.
void CZaraChartVisualObject::DrawInScope(CZaraGraphicsManager* pGM, DWORD dwFlags)
{
    if ((dwFlags & 1) == 0) {
        // The ID travels in the low word and the flags in the high word: ID 7 with flags 2 gives
        // 0x00020007. An ID above 65535 loses its upper bits.
        SendOwnerMessage(zara::chart::MsgAfterDraw(), MAKELONG(GetID(), dwFlags), reinterpret_cast<LPARAM>(pGM));
        return;
    }

    // The cached image serves while nothing changed; a manager that draws
    // into an image itself never uses it.
    const BOOL bCache = m_bCacheImage && pGM->GetOffScreenImage() == NULL;
    if (bCache) {
        // The back end keeps a drawn image as its own resource.
        if (m_cacheImage.IsEmpty() && m_cacheImage.IsNull()) {
            // A missing image forces a layout, because the image is drawn with the chart moved to
            // the origin. Without it, positions worked out for the chart's real place would be
            // used and the content would land shifted inside the image.
            SetDirty(TRUE, FALSE);
        } else if (!IsDirty()) {
            pGM->DrawImage(m_cacheImage, CZaraPoint(m_rect.left, m_rect.top), CZaraSize(), 1.0, 1, CZaraRect());
            // The image has done the drawing part. Flags 1 become 0 and the work ends here; flags
            // 3 become 2 and go on.
            dwFlags &= ~1u;
            if (dwFlags == 0)
                return;
        }
    }
    // The manager belongs to the caller, so its setting is remembered and put back on each way out
    // from here, including the one for a deleted chart.
    const BOOL bOldAntialiasing = pGM->IsAntialiasingEnabled();
    pGM->EnableAntialiasing(m_antialiasing);

    CZaraGraphicsManager* pDraw = pGM;
    CZaraGraphicsManager* pOffScreen = NULL;
    const CZaraRect rectSaved = m_rect;
    if (bCache && (dwFlags & 1) != 0) {
        pOffScreen = pGM->CreateOffScreenManager(m_rect, &m_cacheImage);
        if (pOffScreen != NULL) {
            pDraw = pOffScreen;
            // The image starts at (0, 0), so the chart is moved there while it is drawn: with left
            // 100 and top 50, both become 0 and the size stays. The old rectangle is put back once
            // the frame has ended.
            m_rect = rectSaved - CZaraPoint(rectSaved.left, rectSaved.top);
        } else {
            // Drawn straight on: an older image would be painted over this
            // drawing on the next pass that changes nothing.
            m_cacheImage.Clear();
        }
    }

    // The layout and the 3-D frame tell the owner, who may delete the chart
    // in the message: the drawing then stops without reading it again. The
    // off-screen manager would hand its frame to the cached image, which
    // went with the chart.
    CZaraAliveCheck alive(m_lifeline);
    // Returns TRUE when the chart has gone, after cleaning up with locals and the caller's manager
    // alone, since no member may be read any more. The caller must return at once on TRUE. While
    // the chart lives it changes nothing and can be asked as often as needed.
    const auto drawingAbandoned = [&]() {
        if (alive.IsAlive())
            return FALSE;
        if (pOffScreen != NULL) {
            pOffScreen->DetachOffScreenImage();
            delete pOffScreen;
        }
        pGM->EnableAntialiasing(bOldAntialiasing);
        return TRUE;
    };

    // With a valid cache and both flags the chart is drawn again directly.
    const BOOL bLaidOut = IsDirty();
    // A clean chart keeps its layout and skips this block. For a dirty one, bar positions and
    // trend coefficients are brought up to date first, so the layout does not work with values
    // from an earlier state of the data.
    if (bLaidOut) {
        CalcBarGroupIndexes();
        ResetTrendFormulas();
        RecalcLayout(pDraw);
        if (drawingAbandoned())
            return;
    }
    // TRUE means the positions call for another layout, so the chart is marked dirty and laid out
    // once more. The result of the second call is ignored, which limits this to two layouts and
    // rules out an endless loop.
    if (CalcSeriesScreenPositions(pDraw, bLaidOut)) {
        SetDirty(TRUE, FALSE);
        RecalcLayout(pDraw);
        if (drawingAbandoned())
            return;
        CalcSeriesScreenPositions(pDraw, TRUE);
    }
    // The chart is painted through its 3-D diagram's engine: without either
    // it is laid out but neither painted nor reported as drawn.
    const CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    const BOOL bPaint = pDiagram != NULL && pDiagram->GetEngine() != NULL;
    if (bPaint && !DrawElements(pDraw)) {
        // DrawElements returns FALSE just when the chart was deleted, so this call releases the
        // off-screen manager and restores the caller's setting; its result needs no test.
        drawingAbandoned();
        return;
    }
    if (pOffScreen != NULL) {
        // Ending the frame hands the drawing over to the cached image.
        pOffScreen->EndDraw();
        delete pOffScreen;
        // Put back before the next two steps, as both the layout in place and the position of the
        // image are taken from m_rect.
        m_rect = rectSaved;
        // The image was laid out at the origin; clicks and tooltips need the
        // layout where the chart is.
        if (bLaidOut && (rectSaved.left != 0.0 || rectSaved.top != 0.0))
            RecalcLayoutInPlace(pGM, CZaraPoint(rectSaved.left, rectSaved.top));
        if (bPaint)
            pGM->DrawImage(m_cacheImage, CZaraPoint(m_rect.left, m_rect.top), CZaraSize(), 1.0, 1, CZaraRect());
        else
            m_cacheImage.Clear();  // nothing was drawn into it
    }
    // The owner receives pGM and not pDraw, which may be the off-screen manager deleted above.
    // What the owner adds is therefore drawn on the target itself and does not become part of the
    // cached image.
    if (bPaint && (dwFlags & 2) != 0)
        SendOwnerMessage(zara::chart::MsgAfterDraw(), MAKELONG(GetID(), dwFlags), reinterpret_cast<LPARAM>(pGM));
    pGM->EnableAntialiasing(bOldAntialiasing);
}

// Paints from back to front, so later elements cover earlier ones. Returns FALSE when the owner
// deleted the chart in a message; the caller must then not touch any member. In thumbnail mode the
// title, objects, data table, legend and selection are left out.
BOOL CZaraChartVisualObject::DrawElements(CZaraGraphicsManager* pDraw)
{
    if (!BeginDiagramDraw(pDraw))
        return FALSE;
    CZaraAliveCheck alive(m_lifeline);
    OnBeforeDrawChart(pDraw);
    CZaraRect rectPlot;
    OnGetPlotAreaRect(rectPlot);
    CZaraRect rectChart = m_rect;
    // For managers other than GDI the area ends one unit earlier: a chart that is 400 wide and
    // starts at 0 is drawn up to 399. The change is made to a copy, so m_rect and the layout keep
    // the full size.
    if (pDraw->GetType() != CZaraGraphicsManager::TYPE_GDI) {
        rectChart.right -= 1.0;
        rectChart.bottom -= 1.0;
    }
    OnDrawChartArea(pDraw, rectChart);
    const CZaraRect& rectDiagram = m_diagramAreaRect;
    const BOOL bGDI = pDraw->GetType() == CZaraGraphicsManager::TYPE_GDI;
    // A diagram of 2 units or less in either direction is skipped together with its plot area; the
    // title, legend and data table are still drawn.
    if (rectDiagram.Width() > 2.0 && rectDiagram.Height() > 2.0) {
        OnDrawPlotArea(pDraw, rectPlot, rectDiagram);
        // With GDI the selection goes beneath the diagram. Other managers get it further down,
        // after the diagram, the title and the chart objects, so there it lies on top. Just one of
        // the two calls runs in a draw.
        if (bGDI && !m_thumbnailMode)
            OnDrawSelectionRect(pDraw);
        OnDrawDiagram(pDraw, rectPlot, rectDiagram);
        // The end of the 3-D frame tells the owner.
        if (alive.IsGone())
            return FALSE;
    }
    if (!m_thumbnailMode) {
        CZaraRect rectTitle;
        OnGetTitleAreaRect(rectTitle);
        OnDrawChartTitle(pDraw, m_title, rectTitle, m_titleFormat);
        OnDrawChartObjects(pDraw, TRUE);
        if (!bGDI)
            OnDrawSelectionRect(pDraw);
        if (m_dataTableRect.Width() != 0.0 && m_dataTableRect.Height() != 0.0)
            OnDrawDataTable(pDraw, m_dataTableRect, m_dataTableHeaderWidth);
        OnDrawChartLegend(pDraw, CZaraRect(m_legendRect), m_legendAreaFormat);
    }

    // The 3-D diagram ends the engine's drawing; a 2-D chart (or a 3-D one
    // without room for its diagram) never does, and the engine would keep
    // a manager that is deleted below or by the caller.
    CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    if (CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL) {
        if (pEngine->GetManager() != NULL)
            pEngine->ReleaseManager();
    }
    return TRUE;
}

// Repeats the layout at the chart's real place after the image was made at the origin. DrawInScope
// goes on using members right after this call without asking the lifeline, so nothing in this pass
// may lead to a message in which the owner could delete the chart. m_bQuietLayout is raised for
// exactly this stretch.
void CZaraChartVisualObject::RecalcLayoutInPlace(CZaraGraphicsManager* pGM, const CZaraPoint& ptOffset)
{
    m_bQuietLayout = TRUE;
    ResetTrendFormulas();
    RecalcLayout(pGM);
    CalcSeriesScreenPositions(pGM, TRUE);
    m_bQuietLayout = FALSE;
    // The grid lines were drawn, and their hit rectangles kept, at the origin.
    const CPoint offset(static_cast<int>(ptOffset.x), static_cast<int>(ptOffset.y));
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] == NULL)
            continue;
        // The rectangles are moved and not computed again, so this must run once for each drawing
        // at the origin. With an offset of (100, 50), a rectangle starting at (0, 20) ends up
        // starting at (100, 70). The offset is cut to whole pixels, so 100.7 counts as 100.
        for (auto* pRects : {&m_axes[i]->m_arMajorGridHitRects, &m_axes[i]->m_arMinorGridHitRects}) {
            for (INT_PTR k = 0; k < pRects->GetSize(); k++)
                pRects->ElementAt(k).OffsetRect(offset);
        }
    }
}

// m_sizeScaleRatio already holds the new ratio at this point and the old one comes in as the
// argument; each part gets both, so it can rescale from its current size. Parts that keep sizes of
// their own have to be added to this list, or they stay at the old scale.
void CZaraChartVisualObject::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    // The diagram's layout finds the labels' room again at the new scale.
    if (IsChart3D() && m_pDiagram3D != NULL) {
        m_pDiagram3D->m_dblMarginX = 0.0;
        m_pDiagram3D->m_dblMarginY = 0.0;
    }
    const CZaraSize& ratio = m_sizeScaleRatio;
    m_titleFormat.SetScaleRatio(ratio, sizeScaleRatioOld);
    m_legendAreaFormat.SetScaleRatio(ratio, sizeScaleRatioOld);
    m_plotAreaFormat.SetScaleRatio(ratio, sizeScaleRatioOld);
    m_chartAreaFormat.SetScaleRatio(ratio, sizeScaleRatioOld);
    m_dataTableFormat.SetScaleRatio(ratio, sizeScaleRatioOld);
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        if (CZaraChartSeries* pSeries = SeriesInSlot(i))
            pSeries->SetScaleRatio(ratio, sizeScaleRatioOld);
    }
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->SetScaleRatio(ratio, sizeScaleRatioOld);
    }
    for (POSITION pos = m_chartObjects.GetHeadPosition(); pos != NULL;)
        m_chartObjects.GetNext(pos)->SetScaleRatio(ratio, sizeScaleRatioOld);
    SetDirty(TRUE, FALSE);
}

COLORREF CZaraChartVisualObject::GetThemeColorRef(const CZaraPoint& /*pt*/, int nKind) const
{
    switch (nKind) {
    case 1:
        return m_colorTheme.GetBrush(CZaraChartColorTheme::PLOT_AREA_FILL).GetColor();
    case 2:
        return m_colorTheme.GetBrush(7).GetColor();
    case 3:
        return m_colorTheme.GetBrush(CZaraChartColorTheme::PLOT_AREA_OUTLINE).GetColor();
    default:
        // All 32 bits set, which cannot be mistaken for a colour: RGB values leave the top byte at
        // zero.
        return static_cast<COLORREF>(-1);
    }
}

void CZaraChartVisualObject::OnAfterBegin3DDraw(CZaraGraphicsManager* pGM)
{
    SendOwnerMessage(zara::chart::MsgAfterBegin3DDraw(), LOWORD(GetID()), reinterpret_cast<LPARAM>(pGM));
}

void CZaraChartVisualObject::OnBeforeEnd3DDraw(const CZaraRect& /*rect*/, LPARAM lParam)
{
    SendOwnerMessage(zara::chart::MsgBeforeEnd3DDraw(), LOWORD(GetID()), lParam);
}

// Gives each visible bar or box plot series its place within a group. Stacked series share one
// place per stack group, numbered in order of appearance: groups 0, 5, 0 give 0, 1, 0. Other
// series are counted per X axis, so three on the same axis get 0, 1, 2. The two counts are
// independent. Hidden series are passed over and keep their old number.
void CZaraChartVisualObject::CalcBarGroupIndexes()
{
    CMap<int, int, int, int> mapStackGroups;
    CMap<int, int, int, int> mapAxes;
    int nCounter = 0;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        const CZaraChartAxis* pX = pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X);
        const CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pX == NULL || pImpl == NULL ||
            !(pImpl->IsKindOf(RUNTIME_CLASS(CZaraBarChartImpl)) || pImpl->IsKindOf(RUNTIME_CLASS(CZaraBoxPlotChartImpl))))
            continue;
        const int nType = pSeries->GetSeriesType();
        if (nType == CZaraChartSeries::TYPE_STACKED || nType == CZaraChartSeries::TYPE_STACKED100) {
            int nIndex = 0;
            if (!mapStackGroups.Lookup(pSeries->m_nStackGroup, nIndex)) {
                nIndex = nCounter++;
                mapStackGroups.SetAt(pSeries->m_nStackGroup, nIndex);
            }
            pSeries->m_nBarGroupPosition = nIndex;
        } else {
            int nCount = 0;
            // The map holds the last place given out on the axis. A failed lookup leaves nCount at
            // 0, the place of the first series; a later one finds 0 and takes 1.
            if (mapAxes.Lookup(pX->GetAxisID(), nCount))
                nCount++;
            mapAxes.SetAt(pX->GetAxisID(), nCount);
            pSeries->m_nBarGroupPosition = nCount;
        }
    }
}

// --- 3-D diagram ---------------------------------------------------------

void CZaraChartVisualObject::DeleteDiagram3D()
{
    // A diagram the chart does not own is left alone and the pointer to it stays. An owned one is
    // set to NULL after deletion, so a repeated call does nothing.
    if (!m_ownsDiagram3D || m_pDiagram3D == NULL)
        return;
    delete m_pDiagram3D;
    m_pDiagram3D = NULL;
}

// TRUE means that the series share one row in depth, FALSE that each has its own. An explicit
// grouping on the diagram decides first, then the first visible series that settles the matter,
// and last the diagram's default. Charts that are not 3-D count as one row.
BOOL CZaraChartVisualObject::Resolve3DDiagramFlag() const
{
    if (!IsChart3D())
        return TRUE;
    const CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    if (pDiagram != NULL) {
        if (pDiagram->m_nGrouping == CZaraChartDiagram3D::GROUPING_ONE_ROW)
            return TRUE;
        if (pDiagram->m_nGrouping == CZaraChartDiagram3D::GROUPING_ROW_PER_SERIES)
            return FALSE;
    }
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        const CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        const int nCategory = pSeries->GetCategory();
        const BOOL bStacked = pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED ||
                              pSeries->GetSeriesType() == CZaraChartSeries::TYPE_STACKED100;
        if (nCategory == zara::chart::CATEGORY_SURFACE)
            return FALSE;
        // These two categories settle the question at once, stacked or not. Others settle it only
        // when stacked: a plain series of category 21 followed by a stacked one gives TRUE through
        // the second.
        if (nCategory == 23 || nCategory == 24)
            return bStacked;
        if (bStacked)
            return TRUE;
    }
    return pDiagram != NULL ? pDiagram->m_bGroupingDefault : TRUE;
}

// The depth given is that of one row. With a row per series it is multiplied by the number of
// visible series: 50 with three series gives 150. With a shared row it is used as it is.
void CZaraChartVisualObject::SetDiagram3DDepth(double dblDepth)
{
    CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    if (pDiagram == NULL)
        return;
    if (!Resolve3DDiagramFlag())
        dblDepth *= GetSeriesCountOfKind(NULL);
    pDiagram->SetDepth(dblDepth);
}

// --- Axes ----------------------------------------------------------------

CZaraChartAxis* CZaraChartVisualObject::GetChartAxis(int nAxisID) const
{
    if (nAxisID < 0 || nAxisID >= m_axes.GetSize())
        return NULL;
    return m_axes[nAxisID];
}

void CZaraChartVisualObject::ResetAxesState()
{
    for (INT_PTR i = 0; i < m_axes.GetSize(); i++) {
        if (m_axes[i] != NULL)
            m_axes[i]->ResetState();
    }
}

// Sets the minimum or maximum of several axes at once. A value goes to the axis it names; one
// without an axis goes to the default axis for its component, unless bAxisRequired is set, in
// which case it is skipped. With bZoom, axes that cannot zoom are skipped too. If all values are
// empty the chart is not even marked dirty.
void CZaraChartVisualObject::SetAxesMinMax(const CZaraChartValueArray& values, BOOL bMinimum, BOOL bAxisRequired,
                                           BOOL bZoom)
{
    if (values.IsAllEmpty())
        return;
    // The order must match the component numbers of CZaraChartValue: Y is 0, X is 1, Z is 2.
    // Values {5, 10} without axes therefore put 5 on the primary Y axis and 10 on the primary X
    // axis.
    static const int anDefaultAxes[] = {AXIS_PRIMARY_Y, AXIS_PRIMARY_X, AXIS_Z};
    for (INT_PTR i = 0; i < values.GetSize(); i++) {
        const CZaraChartValue& value = values[i];
        if (value.IsEmpty())
            continue;
        CZaraChartAxis* pAxis = value.GetAxis();
        if (pAxis == NULL && !bAxisRequired && i < 3)
            pAxis = GetChartAxis(anDefaultAxes[i]);
        if (pAxis == NULL || (!pAxis->CanZoom() && bZoom))
            continue;
        if (bMinimum)
            pAxis->SetFixedMinimumDisplayValue(value.GetValue(), bZoom);
        else
            pAxis->SetFixedMaximumDisplayValue(value.GetValue(), bZoom);
    }
    SetDirty(TRUE, FALSE);
}

// --- Series --------------------------------------------------------------

CZaraChartSeries* CZaraChartVisualObject::SeriesInSlot(int nIndex) const
{
    // NULL has three causes here: an index outside the array, an empty slot, or a data object that
    // is not a series. Callers that must tell them apart have to look at m_arData themselves.
    if (nIndex < 0 || nIndex >= m_arData.GetSize())
        return NULL;
    return DYNAMIC_DOWNCAST(CZaraChartSeries, m_arData[nIndex]);
}

CZaraChartSeries* CZaraChartVisualObject::GetSeriesAt(int nIndex) const
{
    return SeriesInSlot(nIndex);
}

// With bIncludeEmpty this is the number of slots, the right limit for a loop over SeriesInSlot;
// without it only real series count. Slots {A, NULL, B} give 3 and 2, so a loop up to the second
// number would miss B.
int CZaraChartVisualObject::GetSeriesCount(BOOL bIncludeEmpty) const
{
    if (bIncludeEmpty)
        return static_cast<int>(m_arData.GetSize());
    int nCount = 0;
    for (int i = 0; i < m_arData.GetSize(); i++) {
        if (SeriesInSlot(i) != NULL)
            nCount++;
    }
    return nCount;
}

CZaraChartSeries* CZaraChartVisualObject::GetSeries(int nIndex, BOOL bCreate)
{
    if (nIndex < 0)
        return NULL;
    // The first series of a chart without slots is created on request even when bCreate is FALSE.
    // Any other missing series needs bCreate.
    const BOOL bCreateNow = bCreate || (m_arData.GetSize() == 0 && nIndex == 0);
    CZaraChartSeries* pSeries = SeriesInSlot(nIndex);
    if (pSeries != NULL || !bCreateNow)
        return pSeries;
    // The factory and AddSeries are the application's: either may delete
    // the chart, and AddSeries may take the series out again. The caller
    // then gets no series.
    CZaraAliveCheck alive(m_lifeline);
    pSeries = OnCreateChartSeries(m_chartCategory, m_chartType);
    if (pSeries == NULL || alive.IsGone())
        return NULL;
    CZaraAliveCheck added(pSeries->GetLifeline());
    AddSeries(pSeries, nIndex);
    return alive.IsAlive() && added.IsAlive() ? pSeries : NULL;
}

int CZaraChartVisualObject::FindSeries(const CZaraChartSeries* pSeries) const
{
    for (int i = 0; i < m_arData.GetSize(); i++) {
        // The test for NULL matters: empty slots also read as NULL, so a search for NULL would
        // otherwise report the first empty slot as a match.
        if (SeriesInSlot(i) == pSeries && pSeries != NULL)
            return i;
    }
    return -1;
}

// Takes over ownership and returns the slot used. An index of 0 or more names the slot, growing
// the array if needed; a negative one takes the first empty slot or else appends. With slots {A,
// NULL, B}, index -1 gives slot 1, and index 5 makes six slots with 3 and 4 left empty.
int CZaraChartVisualObject::AddSeries(CZaraChartSeries* pSeries, int nIndex)
{
    if (pSeries == NULL)
        return -1;
    // The chart owns its series: one already here keeps its slot.
    const int nHeld = FindSeries(pSeries);
    if (nHeld >= 0)
        return nHeld;
    // Only a series without an X axis is bound to the default axes, so a binding the caller made
    // beforehand is kept.
    if (pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) == NULL)
        pSeries->BindDefaultAxes(TRUE);

    if (nIndex >= 0) {
        // A series put in an occupied slot stands in for what was there, a
        // series or another data object; the chart owned it and frees it.
        CZaraVisualDataObject* pReplaced = nIndex < m_arData.GetSize() ? m_arData[nIndex] : NULL;
        m_arData.SetAtGrow(nIndex, pSeries);
        if (pReplaced != NULL) {
            // The legends' rows and the formulas' sources may point at it.
            DiscardLegendContent();
            // Done before the old series is retired, because trend and other formulas of the
            // remaining series would keep a pointer to it.
            if (CZaraChartSeries* pOld = DYNAMIC_DOWNCAST(CZaraChartSeries, pReplaced))
                ReplaceFormulaSource(pOld, NULL);
            RetireData(pReplaced);
            // What the chart showed is gone: the next draw lays it out again.
            SetDirty(TRUE, FALSE);
        }
    } else {
        for (int i = 0; i < m_arData.GetSize(); i++) {
            if (m_arData[i] == NULL) {
                nIndex = i;
                break;
            }
        }
        if (nIndex < 0)
            nIndex = static_cast<int>(m_arData.Add(pSeries));
        else
            m_arData[nIndex] = pSeries;
    }
    // The legends list the new series from their next layout on.
    DiscardLegendContent();

    // A series with a colour for each point needs a whole run of indexes, so all series are
    // numbered again. Any other series takes the next free one: if that is 4, the series gets 4
    // and the next will get 5.
    if (pSeries->IsColorEachDataPoint()) {
        UpdateSeriesColorIndexes(FALSE);
    } else {
        pSeries->SetColorIndex(-1, m_nextColorIndex < 0 ? 0 : m_nextColorIndex);
        m_nextColorIndex++;
    }

    // A curve type of -1 stands for not chosen yet; a type set before the series was added is left
    // as it is.
    if (pSeries->GetSeriesFormat().m_nCurveType == -1)
        pSeries->SetCurveType(m_defaultCurveType);
    return nIndex;
}

// Makes a series for a category without putting it into the chart: until AddSeries takes it, it
// belongs to the caller. An unlisted category still yields a plain CZaraChartSeries. Being virtual
// in use, an override may return NULL, which GetSeries handles.
CZaraChartSeries* CZaraChartVisualObject::OnCreateChartSeries(int nCategory, int nType)
{
    CZaraChartSeries* pSeries = NULL;
    switch (nCategory) {
    case 1:
    case 23:
        pSeries = new CZaraChartLineSeries(this, nCategory, nType);
        break;
    case 2:
    case 3:
    case 19:
        pSeries = new CZaraChartPieSeries(this, nCategory);
        break;
    case 4:
    case 5:
        pSeries = new CZaraChartPyramidSeries(this, nCategory);
        break;
    case 6:
    case 7:
        pSeries = new CZaraChartFunnelSeries(this, nCategory);
        break;
    case 8:
    case 9:
    case 21:
    case 22:
    case 28:
    case 29:
        pSeries = new CZaraChartBarSeries(this, nCategory, nType);
        break;
    case 10:
        pSeries = new CZaraChartHistogramSeries(this, nType);
        break;
    case 11:
    case 24:
        pSeries = new CZaraChartAreaSeries(this, nCategory, nType);
        break;
    case 12:
        pSeries = new CZaraChartStockSeries(this, 1);
        break;
    case 13:
        pSeries = new CZaraChartBubbleSeries(this);
        break;
    case 14:
        pSeries = new CZaraChartLongSeries(this, 100000, 10000);
        break;
    case 15: {
        CRect rectDesktop;
        CWnd* pDesktop = CWnd::GetDesktopWindow();
        // The fallback width, used when there is no desktop window to measure.
        int nWidth = 1000;
        if (pDesktop != NULL && pDesktop->GetSafeHwnd() != NULL) {
            pDesktop->GetWindowRect(rectDesktop);
            nWidth = rectDesktop.Width();
        }
        pSeries = new CZaraChartHistoricalLineSeries(this, nWidth, 0);
        break;
    }
    case 16:
        pSeries = new CZaraChartPolarSeries(this);
        break;
    case 17:
    case 18:
    case 26: {
        CZaraChartDoughnutSeries* pDoughnut = new CZaraChartDoughnutSeries(this, nCategory);
        pDoughnut->m_nHolePercent = 50;
        pSeries = pDoughnut;
        break;
    }
    case zara::chart::CATEGORY_TERNARY:
        pSeries = new CZaraChartTernarySeries(this);
        break;
    case zara::chart::CATEGORY_SURFACE:
        pSeries = new CZaraChartSurfaceSeries(this);
        break;
    case 27:
        pSeries = new CZaraChartBoxPlotSeries(this);
        break;
    default:
        pSeries = new CZaraChartSeries(this, nCategory, nType);
        break;
    }
    if (pSeries == NULL)
        return NULL;

    pSeries->ShowDataLabels(m_dataLabelDefaults.m_bShown);
    if (m_dataLabelDefaults.m_bShown) {
        pSeries->SetDataLabelFrame(m_dataLabelDefaults.m_bFrame);
        pSeries->SetDataLabelLeaderLine(m_dataLabelDefaults.m_bLeaderLine);
        // An angle of -1.0 marks the default as not set, so the series keeps its own angle.
        if (m_dataLabelDefaults.m_dblAngle != -1.0)
            pSeries->SetDataLabelAngle(m_dataLabelDefaults.m_dblAngle);
    }
    if (nCategory != zara::chart::CATEGORY_TERNARY)
        pSeries->SetMarkerOptions(m_markerDefaults.nShape, m_markerDefaults.bVisible, m_markerDefaults.nSize);
    return pSeries;
}

// An index of -1 removes everything, including data objects that are not series. For a single
// series bCompact decides about the slot: removing 1 from {A, B, C} gives {A, C} and moves C to
// index 1, or {A, NULL, C} with the other indexes unchanged. AddSeries can fill such a gap later.
void CZaraChartVisualObject::RemoveSeries(int nIndex, BOOL bCompact)
{
    DiscardLegendContent();
    if (nIndex == -1) {
        for (int i = 0; i < m_arData.GetSize(); i++)
            RetireData(m_arData[i]);
        m_arData.RemoveAll();
        m_nextColorIndex = 0;
    } else {
        CZaraChartSeries* pSeries = GetSeries(nIndex, FALSE);
        if (pSeries != NULL) {
            ReplaceFormulaSource(pSeries, NULL);
            RetireData(pSeries);
            if (bCompact)
                m_arData.RemoveAt(nIndex);
            else
                m_arData[nIndex] = NULL;
        }
    }
    ResetAxesState();
    // The axes lost their scales: the next draw lays the chart out again.
    SetDirty(TRUE, FALSE);
}

// Points formulas of the other series at pNew, or drops the source when pNew is NULL. It has to
// run before pOld is deleted. The formula of pOld itself is not touched.
void CZaraChartVisualObject::ReplaceFormulaSource(const CZaraChartSeries* pOld, CZaraChartSeries* pNew)
{
    // Equal pointers must stop here: the loop below searches until pOld is no longer found, and
    // replacing it by itself would keep it there for good.
    if (pOld == NULL || pOld == pNew)
        return;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        CZaraChartBaseFormula* pFormula = pSeries != NULL && pSeries != pOld ? pSeries->GetFormula() : NULL;
        if (pFormula == NULL)
            continue;
        // A formula may list the same series more than once, so the search starts over after each
        // change until no entry is left.
        for (int nSource; (nSource = pFormula->FindSourceSeries(pOld)) >= 0;) {
            if (pNew != NULL)
                pFormula->m_arSourceSeries[nSource] = pNew;
            else
                pFormula->m_arSourceSeries.RemoveAt(nSource);
        }
    }
}

// Counts visible series that have a chart implementation. With a class given, only implementations
// of that class or one derived from it count; NULL accepts them all.
int CZaraChartVisualObject::GetSeriesCountOfKind(CRuntimeClass* pImplClass) const
{
    int nCount = 0;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        const CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pImpl != NULL && (pImplClass == NULL || pImpl->IsKindOf(pImplClass)))
            nCount++;
    }
    return nCount;
}

BOOL CZaraChartVisualObject::HasSeriesWithAxes() const
{
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL || !pSeries->IsVisible())
            continue;
        const CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        if (pImpl != NULL && pImpl->IsAxisChart())
            return TRUE;
    }
    return FALSE;
}

// Numbers the colours from 0 in slot order. A plain series uses one index; one with a colour for
// each point uses one per point and shares the first with its first point. For a plain series, one
// with three coloured points and another plain one, the series get 0, 1 and 4 and the points 1, 2
// and 3.
void CZaraChartVisualObject::UpdateSeriesColorIndexes(BOOL bRedraw)
{
    int nIndex = 0;
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        if (pSeries == NULL)
            continue;
        pSeries->SetColorIndex(-1, nIndex < 0 ? 0 : nIndex);
        if (pSeries->IsColorEachDataPoint()) {
            const int nCount = pSeries->GetDataPointCount();
            for (int k = 0; k < nCount; k++)
                pSeries->SetColorIndex(k, nIndex++);
            // Without points the series still uses up one index, so the next series does not get
            // the same colour.
            if (nCount == 0)
                nIndex++;
        } else {
            nIndex++;
        }
        // After a series that shows its own title the numbering starts again, so the following
        // series begins at 0.
        if (pSeries->ShowsSeriesTitle())
            nIndex = 0;
    }
    m_nextColorIndex = nIndex;
    if (bRedraw)
        Redraw();
}

// --- Colours -------------------------------------------------------------

void CZaraChartVisualObject::SetColors(const CZaraChartColorTheme& theme, BOOL bFollowVisualManager)
{
    m_colorTheme = theme;
    m_colorTheme.SetFollowVisualManager(bFollowVisualManager);
    // Copying the theme has overwritten the opacity, so the chart's own value is applied again.
    m_colorTheme.SetOpacity(m_themeOpacity);
    if (bFollowVisualManager)
        m_colorTheme.SetCommonColors(CZaraColor(), CZaraColor(), CZaraColor(), CZaraColor(), CZaraColor(), 0.04,
                                     FALSE);
    OnColorThemeChanged();
}

// Fills pRefs with pointers to brushes inside the format or the colour theme, not with copies, so
// they hold only as long as those objects do. Each brush is chosen separately: a format with a
// fill but no outline gives its own fill and the theme's outline.
BOOL CZaraChartVisualObject::GetElementColors(const DAROChartFormatArea* pFormat, int nElement,
                                              DAROSeriesColorsRefs* pRefs) const
{
    if (pFormat == NULL || pRefs == NULL)
        return FALSE;
    // Here the format's brushes are handed out even when empty, without help from the theme.
    if (nElement == ELEMENT_FORMAT_ONLY) {
        pRefs->m_pBrushes[DAROSeriesColors::FILL] = &pFormat->Fill();
        pRefs->m_pBrushes[DAROSeriesColors::OUTLINE] = &pFormat->Outline().m_brLine;
        return TRUE;
    }
    // The element is the row number in kElementBrushes, and ELEMENT_AXIS_LABEL is the last row. A
    // new element needs a row in the table and a higher limit here.
    if (nElement < 0 || nElement > ELEMENT_AXIS_LABEL)
        return FALSE;
    const CZaraBrush& brFill = pFormat->Fill();
    const CZaraBrush& brOutline = pFormat->Outline().m_brLine;
    pRefs->m_pBrushes[DAROSeriesColors::FILL] =
        brFill.IsEmpty() ? &m_colorTheme.GetBrush(kElementBrushes[nElement][0]) : &brFill;
    pRefs->m_pBrushes[DAROSeriesColors::OUTLINE] =
        brOutline.IsEmpty() ? &m_colorTheme.GetBrush(kElementBrushes[nElement][1]) : &brOutline;
    return TRUE;
}

void CZaraChartVisualObject::OnColorThemeChanged()
{
    ResetSeries3DFormats();
    // FALSE says that the chart was deleted while a legend redrew, so the members below must not
    // be touched.
    if (!UpdateLegendColors())
        return;
    if (!m_dataTableFormat.m_bCustomInterlaceBrush)
        m_dataTableFormat.m_brInterlace.Empty();
    SetDirty(TRUE, FALSE);
}

// Undoes the link on both sides without deleting the legend. For NULL or a legend that is not
// linked, the chart is still marked dirty.
void CZaraChartVisualObject::RemoveLegend(CZaraChartLegendVisualObject* pLegend, BOOL bRedraw)
{
    POSITION pos = pLegend != NULL ? m_relatedLegends.Find(pLegend) : NULL;
    if (pos != NULL) {
        m_relatedLegends.RemoveAt(pos);
        pLegend->RemoveRelatedChart(this, FALSE);
    }
    SetDirty(TRUE, bRedraw);
}

// Legend rows may point at series, so this has to run before a series is deleted or replaced. The
// entries are built again later. Objects in the list that are not legends are passed over.
void CZaraChartVisualObject::DiscardLegendContent()
{
    for (POSITION pos = m_relatedLegends.GetHeadPosition(); pos != NULL;) {
        CObject* pObject = m_relatedLegends.GetNext(pos);
        if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CZaraChartLegendVisualObject)))
            continue;
        CZaraChartLegendVisualObject* pLegend = static_cast<CZaraChartLegendVisualObject*>(pObject);
        pLegend->RemoveAllEntries();
        pLegend->InvalidateContent(FALSE);
    }
}

BOOL CZaraChartVisualObject::UpdateLegendColors()
{
    // A legend redraws at once and tells the owner, who may delete that
    // legend, another one or the chart: the walk goes over a copy of the
    // list, asks each legend's lifeline before using it and stops when the
    // chart is gone.
    struct LegendToUpdate {
        CZaraChartLegendVisualObject* pLegend;
        // Held through a pointer, so the check itself stays at one address when the vector grows
        // and moves its elements.
        std::unique_ptr<CZaraAliveCheck> pAlive;
    };
    std::vector<LegendToUpdate> legends;
    for (POSITION pos = m_relatedLegends.GetHeadPosition(); pos != NULL;) {
        CObject* pObject = m_relatedLegends.GetNext(pos);
        if (pObject == NULL || !pObject->IsKindOf(RUNTIME_CLASS(CZaraChartLegendVisualObject)))
            continue;
        CZaraChartLegendVisualObject* pLegend = static_cast<CZaraChartLegendVisualObject*>(pObject);
        legends.push_back({pLegend, std::make_unique<CZaraAliveCheck>(pLegend->GetLifeline())});
    }
    CZaraAliveCheck alive(m_lifeline);
    for (const LegendToUpdate& legend : legends) {
        if (alive.IsGone())
            return FALSE;
        // Deleted, or no longer one of this chart's.
        if (legend.pAlive->IsGone() || m_relatedLegends.Find(legend.pLegend) == NULL)
            continue;
        CZaraChartLegendVisualObject* pLegend = legend.pLegend;
        pLegend->InvalidateContent(FALSE);
        // A legend shared by several charts takes its colours from the first one. When this chart
        // is not the first, the legend only has its content marked as out of date.
        if (pLegend->GetRelatedChart(0) == this) {
            pLegend->ApplyColorTheme(TRUE, NULL);
            pLegend->SetDirty(TRUE, TRUE);
        }
    }
    return alive.IsAlive();
}

void CZaraChartVisualObject::OnChangeVisualManager()
{
    if (!m_colorTheme.IsFollowVisualManager())
        return;
    m_colorTheme.SetCommonColors(CZaraColor(), CZaraColor(), CZaraColor(), CZaraColor(), CZaraColor(), 0.04, FALSE);
    Redraw();
}

// --- Effects -------------------------------------------------------------

void CZaraChartVisualObject::AddEffect(CZaraChartBaseEffect* pEffect)
{
    // The chart owns the effect from here on, and RemoveAllEffects deletes each entry. The same
    // effect must therefore not be added twice.
    if (pEffect != NULL)
        m_effects.AddTail(pEffect);
}

void CZaraChartVisualObject::OnCalcEffects(CZaraGraphicsManager* pGM)
{
    if (!IsDirty())
        return;
    // An update may take effects out of the list or delete the chart.
    CZaraAliveCheck alive(GetLifeline());
    CArray<CZaraChartBaseEffect*, CZaraChartBaseEffect*> arEffects;
    for (POSITION pos = m_effects.GetHeadPosition(); pos != NULL;)
        arEffects.Add(m_effects.GetNext(pos));
    for (INT_PTR i = 0; i < arEffects.GetSize(); i++) {
        // An effect no longer in the list may have been deleted by an earlier update, so the
        // pointer is compared but not followed.
        if (m_effects.Find(arEffects[i]) == NULL)
            continue;
        arEffects[i]->OnUpdate(pGM);
        if (alive.IsGone())
            return;
    }
}

void CZaraChartVisualObject::RemoveAllEffects()
{
    while (!m_effects.IsEmpty())
        delete m_effects.RemoveTail();
}

// --- Notifications -------------------------------------------------------

int CZaraChartVisualObject::ResetTrendFormulas()
{
    // The result is the number of slots looked at, not of formulas reset.
    const int nSlots = GetSeriesCount(TRUE);
    for (int i = 0; i < nSlots; i++) {
        CZaraChartSeries* pSeries = SeriesInSlot(i);
        CZaraChartTrendFormula* pTrend =
            pSeries != NULL ? DYNAMIC_DOWNCAST(CZaraChartTrendFormula, pSeries->GetTrendFormula()) : NULL;
        // Empty coefficients make room for a new fit to the current data. A formula without source
        // series has nothing to be fitted to, so coefficients set by hand stay.
        if (pTrend != NULL && pTrend->GetSourceSeriesCount() > 0)
            pTrend->m_arCoefficients.RemoveAll();
    }
    return nSlots;
}

// Starts the 3-D frame if the diagram has an engine; without one there is nothing to start and the
// answer is TRUE. FALSE means the chart is gone.
BOOL CZaraChartVisualObject::BeginDiagramDraw(CZaraGraphicsManager* pGM)
{
    CZaraChartDiagram3D* pDiagram = GetDiagram3D();
    CZaraEngine3D* pEngine = pDiagram != NULL ? pDiagram->GetEngine() : NULL;
    if (pEngine == NULL)
        return TRUE;
    // The engine clears to the plot area's colour, or the chart area's without a plot area.
    const BOOL bPlot = HasPlotArea();
    CZaraColor clrClear = (bPlot ? m_plotAreaFormat : m_chartAreaFormat).Fill().GetColor();
    // Four zeros are read as no colour set, and the theme's fill is used. Opaque black has an
    // alpha above zero and is kept.
    if (clrClear.r == 0.0 && clrClear.g == 0.0 && clrClear.b == 0.0 && clrClear.a == 0.0)
        clrClear = m_colorTheme
                       .GetBrush(bPlot ? CZaraChartColorTheme::PLOT_AREA_FILL : CZaraChartColorTheme::CHART_AREA_FILL)
                       .GetColor();
    pEngine->SetClearColor(clrClear);
    CZaraAliveCheck alive(m_lifeline);
    pDiagram->BeginDraw(pGM);
    // The owner hears of the frame and may delete the chart, its diagram
    // and the engine with it.
    if (alive.IsGone())
        return FALSE;
    pEngine->EnableAntialiasing(m_antialiasing);
    return TRUE;
}

LRESULT CZaraChartVisualObject::SendOwnerMessage(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The chart's notifications in this class pass through here. The owner may delete the chart
    // while handling one, so code that goes on afterwards should create a CZaraAliveCheck first
    // and ask it before reading a member.
    return zara::chart::SendToHostOwner(GetOwner(), nMessage, wParam, lParam);
}

void CZaraChartVisualObject::OnAxisScrolled(CZaraChartAxis* pAxis)
{
    SendOwnerMessage(zara::chart::MsgAxisScrolled(), static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pAxis));
}

void CZaraChartVisualObject::OnAxisZoomed(CZaraChartAxis* pAxis)
{
    SendOwnerMessage(zara::chart::MsgAxisZoomed(), static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(pAxis));
}

void CZaraChartVisualObject::SetTitle(const CString& strTitle)
{
    m_title = strTitle;
    // Marks the chart for a new layout, as the title's size may have changed, but does not
    // repaint; the new title appears with the next draw.
    SetDirty(TRUE, FALSE);
}
