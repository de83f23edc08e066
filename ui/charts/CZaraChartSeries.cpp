#include "CZaraChartSeries.h"

#include <cfloat>
#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraAreaChart3DImpl.h"
#include "CZaraBarChart3DImpl.h"
#include "CZaraBoxPlotChartImpl.h"
#include "CZaraBubbleChartImpl.h"
#include "CZaraChartAxis.h"
#include "CZaraChartAxisX.h"
#include "CZaraChartDataPoint.h"
#include "CZaraChartErrorBarsSeries.h"
#include "CZaraChartLongSeries.h"
#include "CZaraChartTrendFormula.h"
#include "CZaraChartVisualObject.h"
#include "CZaraDoughnutChartImpl.h"
#include "CZaraFunnelChartImpl.h"
#include "CZaraHistogramChartImpl.h"
#include "CZaraLifeline.h"
#include "CZaraLineChart3DImpl.h"
#include "CZaraLongDataChartImpl.h"
#include "CZaraPolarChartImpl.h"
#include "CZaraSeriesAliveCheck.h"
#include "CZaraSurfaceChart3DImpl.h"
#include "CZaraTorusChartImpl.h"

IMPLEMENT_DYNCREATE(CZaraChartSeries, CZaraVisualDataObject)

CZaraChartSeries::CZaraChartSeries() : CZaraChartSeries(NULL, 0, 0) {}

CZaraChartSeries::CZaraChartSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType)
    : m_bShowInLegend(TRUE),
      m_bShowInDataTable(TRUE),
      m_bLegendWhenHidden(FALSE),
      m_bDataTableWhenHidden(FALSE),
      m_bLegendPerDataPoint(FALSE),
      m_nLegendKeyGap(5),
      m_nStackGroup(0),
      m_nBarGroupPosition(0),
      m_nGradientType(0),
      m_bVisible(TRUE),
      m_nCategory(nCategory),
      m_nSeriesType(nSeriesType),
      m_pChartImpl(NULL),
      m_pChart(pChart),
      m_bColorEachDataPoint(FALSE),
      m_nColorIndex(0),
      m_pAxisX(NULL),
      m_pAxisY(NULL),
      m_pAxisZ(NULL),
      m_bIndexMode(FALSE),
      m_nEmptyValueMode(0),
      m_bHasXValues(FALSE),
      m_bHasZValues(FALSE),
      m_nFirstVisibleIndex(0),
      m_nLastVisibleIndex(0),
      m_dblMinXStep(DBL_MAX),
      m_bStacked100Valid(FALSE),
      m_pFormula(NULL),
      m_pErrorBars(NULL)
{
    if (m_nSeriesType == 0 && pChart != NULL)
        m_nSeriesType = pChart->GetChartType();
}

CZaraChartSeries::~CZaraChartSeries()
{
    RemoveErrorBars();
    RemoveAllDataPoints();
    // A formula series removes nothing, yet a copy may have stored points.
    DeleteStoredPoints();
    delete m_pFormula;
    m_pFormula = NULL;
    delete m_pChartImpl;
    m_pChartImpl = NULL;
    if (m_pAxisX != NULL && m_pAxisX->GetIndexedSeries() == this)
        m_pAxisX->SetIndexedSeries(NULL);
    if (m_pAxisY != NULL && m_pAxisY->GetIndexedSeries() == this)
        m_pAxisY->SetIndexedSeries(NULL);
    m_pChart = NULL;
}

int CZaraChartSeries::AddDataPoint(CZaraChartDataPoint* pDataPoint)
{
    if (pDataPoint == NULL)
        return -1;
    // A virtual formula series computes its points and keeps none.
    if (IsFormulaSeries()) {
        delete pDataPoint;
        return 0;
    }
    if (IsCompactStorage())
        return AddCompactDataPoint(pDataPoint);
    int nIndex = 0;
    if (m_bHistoryMode) {
        nIndex = AddHistoryDataPoint(pDataPoint);
        if (nIndex < 0)
            return -1;
        if (m_bHistoryAutoScroll)
            UpdateHistoryAxes();
    } else {
        nIndex = static_cast<int>(m_arDataPoints.Add(pDataPoint));
    }
    CZaraChartAxisX* pAxisX = DYNAMIC_DOWNCAST(CZaraChartAxisX, m_pAxisX);
    if (pAxisX != NULL && !m_bHistoryMode && !pDataPoint->GetCategoryName().IsEmpty())
        pAxisX->SetCategoryName(nIndex, pDataPoint->GetCategoryName());
    const CZaraChartValueArray& values = pDataPoint->m_arComponentValues;
    if (values.IsAllEmpty()) {
        if (m_nEmptyValueMode == 0)
            UpdateMinMaxValues(CZaraChartValue(0.0), CZaraChartValue::COMPONENT_Y, nIndex);
        return nIndex;
    }
    for (int i = 0; i < values.GetSize(); i++) {
        const CZaraChartValue& value = values[i];
        if (i == CZaraChartValue::COMPONENT_X || i == CZaraChartValue::COMPONENT_Z) {
            if (value.IsEmpty())
                continue;
            if (i == CZaraChartValue::COMPONENT_X)
                m_bHasXValues = TRUE;
            else
                m_bHasZValues = TRUE;
            UpdateMinMaxValues(value, i, nIndex);
        } else if (!value.IsEmpty() || m_nEmptyValueMode == 0) {
            UpdateMinMaxValues(value, i, nIndex);
        }
    }
    // A point of its own colour takes the next colour of the chart's numbering.
    if (IsColorEachDataPoint() && m_pChart != NULL) {
        m_pChart->UpdateSeriesColorIndexes(FALSE);
        SetChartDirty();
    }
    if (nIndex >= 1) {
        const CZaraChartDataPoint* pPrevious = m_arDataPoints[nIndex - 1];
        const CZaraChartValue x = values.GetAtOrEmpty(CZaraChartValue::COMPONENT_X);
        if (pPrevious != NULL && !x.IsEmpty()) {
            const CZaraChartValue xPrevious = pPrevious->GetComponentValue(CZaraChartValue::COMPONENT_X);
            if (!xPrevious.IsEmpty()) {
                // A falling magnitude gives a negative step, which then wins.
                const double d = std::fabs(x.GetValue()) - std::fabs(xPrevious.GetValue());
                if (d != 0.0 && d < m_dblMinXStep)
                    m_dblMinXStep = d;
            }
        }
    }
    m_bStacked100Valid = FALSE;
    return nIndex;
}

int CZaraChartSeries::AddDataPointY(double dblY, const DAROChartFormatSeries* pFormat, int nUserData)
{
    return AddDataPoint(new CZaraChartDataPoint(dblY, CZaraChartValue::COMPONENT_Y, nUserData, pFormat));
}

CZaraChartDataPoint* CZaraChartSeries::GetDataPointAt(int nIndex) const
{
    // A virtual formula series has no points of its own.
    if (nIndex < 0 || IsFormulaSeries())
        return NULL;
    if (IsCompactStorage())
        return nIndex < m_arCompactY.GetSize() ? GetCompactDataPoint(nIndex) : NULL;
    return nIndex < m_arDataPoints.GetSize() ? m_arDataPoints[nIndex] : NULL;
}

void CZaraChartSeries::RemoveAllDataPoints()
{
    // The formula wrote the ranges of its computed points into this series.
    if (IsFormulaSeries())
        return;
    const int nRemoved = DeleteStoredPoints();
    ResetMinMaxValues();
    RefillHistoryWindow(0, nRemoved);
}

int CZaraChartSeries::DeleteStoredPoints()
{
    for (INT_PTR i = 0; i < m_arDataPoints.GetSize(); i++)
        delete m_arDataPoints[i];
    const int nRemoved = static_cast<int>(m_arDataPoints.GetSize());
    m_arDataPoints.RemoveAll();
    RemoveCompactData();
    return nRemoved;
}

DAROChartFormatSeries* CZaraChartSeries::GetDataPointFormat(int nIndex, BOOL bCreate)
{
    // Compact values share the series format: the scratch point keeps none.
    CZaraChartDataPoint* pDataPoint = IsCompactStorage() ? NULL : GetDataPointAt(nIndex);
    if (pDataPoint == NULL)
        return &m_formatSeries;
    if (pDataPoint->GetFormat() == NULL) {
        if (!bCreate)
            return &m_formatSeries;
        pDataPoint->SetFormat(m_formatSeries);
        if (pDataPoint->GetFormat() == NULL)
            return &m_formatSeries;
    }
    return pDataPoint->GetFormat();
}

BOOL CZaraChartSeries::SetColorIndex(int nDataPointIndex, int nColorIndex)
{
    if (nDataPointIndex == -1) {
        m_nColorIndex = nColorIndex;
        return TRUE;
    }
    CZaraChartDataPoint* pDataPoint = IsCompactStorage() ? NULL : GetDataPointAt(nDataPointIndex);
    if (pDataPoint == NULL)
        return FALSE;
    pDataPoint->SetColorIndex(nColorIndex);
    return TRUE;
}

int CZaraChartSeries::GetColorIndex(int nDataPointIndex) const
{
    const CZaraChartDataPoint* pDataPoint = GetDataPointAt(nDataPointIndex);
    if (pDataPoint == NULL || pDataPoint->GetColorIndex() < 0)
        return m_nColorIndex;
    return pDataPoint->GetColorIndex();
}

CZaraChartAxis* CZaraChartSeries::GetRelatedAxis(int nKind) const
{
    switch (nKind) {
    case AXIS_X:
        return m_pAxisX;
    case AXIS_Y:
        return m_pAxisY;
    case AXIS_Z:
        return m_pAxisZ;
    default:
        return NULL;
    }
}

void CZaraChartSeries::SetRelatedAxis(CZaraChartAxis* pAxis, int nKind)
{
    // The bars' and the X axis' redraws may have the owner delete the chart,
    // this series and its axes with it: nothing is read after that.
    CZaraSeriesAliveCheck alive(*this);
    if (m_pErrorBars != NULL) {
        m_pErrorBars->SetRelatedAxis(pAxis, nKind);
        if (alive.IsGone())
            return;
    }
    // The axis left behind must not keep labelling from this series (nor
    // point at it once it is deleted).
    CZaraChartAxis* pOld = nKind == AXIS_X ? m_pAxisX : nKind == AXIS_Y ? m_pAxisY : NULL;
    if (pOld != NULL && pOld != pAxis && pOld->GetIndexedSeries() == this)
        pOld->SetIndexedSeries(NULL);
    switch (nKind) {
    case AXIS_X:
        m_pAxisX = pAxis;
        FillAxisCategoryLabels();
        // Areas, stock items and long lines start on the first tick mark;
        // error bars follow their series.
        if (m_pChart != NULL && !IsKindOf(RUNTIME_CLASS(CZaraChartErrorBarsSeries))) {
            if (CZaraChartAxis* pPrimaryX = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X))
                pPrimaryX->SetDisplayDataBetweenTickMarks(
                    !(m_nCategory == 11 || m_nCategory == 12 || m_nCategory == 14 || m_nCategory == 15), TRUE);
            if (alive.IsGone())
                return;
        }
        // The bars were bound first and may have claimed a free axis: the
        // axis belongs to this series, which they follow.
        if (pAxis != NULL && m_bIndexMode &&
            (pAxis->GetIndexedSeries() == NULL ||
             (m_pErrorBars != NULL && pAxis->GetIndexedSeries() == m_pErrorBars)))
            pAxis->SetIndexedSeries(this);
        if (pAxis != NULL && IsCompactStorage())
            pAxis->SetFixedIntervalWidth(m_nIndexIntervalWidth, m_nIndexLabelsPerInterval);
        break;
    case AXIS_Y:
        m_pAxisY = pAxis;
        if (pAxis != NULL && IsCompactStorage()) {
            pAxis->EnableZoom(FALSE);
            pAxis->EnableScroll(FALSE);
        }
        break;
    case AXIS_Z:
        m_pAxisZ = pAxis;
        break;
    default:
        break;
    }
    if (pAxis != NULL && pAxis->CanUseScaleBreaks())
        pAxis->UpdateScaleBreaks();
}

void CZaraChartSeries::BindDefaultAxes(BOOL bPrimary)
{
    if (m_pChart == NULL)
        return;
    const BOOL b3D = m_pChart->IsChart3D();
    // Through SetRelatedAxes, so that a kind that sets up its axes as a
    // whole (the historical line) does so for the default axes too.
    // Binding redraws, and the owner may delete the chart there.
    CZaraSeriesAliveCheck alive(*this);
    if (bPrimary || b3D) {
        SetRelatedAxes(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X),
                       m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_Y), NULL);
        if (b3D && alive.IsAlive())
            SetRelatedAxis(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_Z), AXIS_Z);
    } else {
        SetRelatedAxes(m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_X),
                       m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_SECONDARY_Y), GetRelatedAxis(AXIS_Z));
    }
}

void CZaraChartSeries::SetVisible(BOOL bVisible)
{
    if (!m_bVisible == !bVisible)
        return;
    m_bVisible = bVisible;
    if (m_pChart != NULL)
        m_pChart->DiscardLegendContent();
}

void CZaraChartSeries::SetChartDirty()
{
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, FALSE);
}

void CZaraChartSeries::ShowDataLabels(BOOL bShow, int nDataPointIndex)
{
    GetDataPointFormat(nDataPointIndex, TRUE)->m_dataLabelFormat.m_options.m_bShown = bShow;
    SetChartDirty();
}

void CZaraChartSeries::SetDataLabelNearestEdge(int nNearestEdge, int nDataPointIndex)
{
    GetDataPointFormat(nDataPointIndex, TRUE)->m_dataLabelFormat.m_options.m_bFrame = nNearestEdge;
}

void CZaraChartSeries::SetDataLabelStraightConnector(int nStraight, int nDataPointIndex)
{
    GetDataPointFormat(nDataPointIndex, TRUE)->m_dataLabelFormat.m_options.m_bLeaderLine = nStraight;
}

void CZaraChartSeries::SetDataLabelAngle(double dblAngle, int nDataPointIndex)
{
    GetDataPointFormat(nDataPointIndex, TRUE)->m_dataLabelFormat.m_options.m_dblAngle = dblAngle;
    SetChartDirty();
}

void CZaraChartSeries::SetMarkerOptions(int nShape, BOOL bShown, int nSize, int nDataPointIndex)
{
    DAROChartFormatMarker& marker = GetDataPointFormat(nDataPointIndex, TRUE)->m_marker;
    marker.m_nShape = nShape;
    marker.m_bShown = bShown;
    marker.m_nSize = nSize;
    SetChartDirty();
}

void CZaraChartSeries::SetIndexMode(BOOL bIndexMode)
{
    m_bIndexMode = bIndexMode;
    if (m_pAxisX != NULL) {
        if (bIndexMode) {
            if (m_pAxisX->GetIndexedSeries() == NULL)
                m_pAxisX->SetIndexedSeries(this);
        } else if (m_pAxisX->GetIndexedSeries() == this) {
            m_pAxisX->SetIndexedSeries(NULL);
        }
    }
    // The error bars share the X axis: bound after this series, they find
    // the axis taken and leave it indexed by their parent.
    if (m_pErrorBars != NULL)
        m_pErrorBars->SetIndexMode(bIndexMode);
}

namespace {

// Vertical and horizontal two-colour gradients swap with their colours; the
// three-colour ones keep them.
void FlipGradient(CZaraBrush& brush)
{
    if (brush.GetGradientColor().IsEmpty())
        return;
    const int nType = brush.GetGradientType();
    const CZaraColor color1 = brush.GetColor();
    const CZaraColor color2 = brush.GetGradientColor();
    switch (nType) {
    case 1:
    case 2:
        brush.SetColors(color2, color1, 3 - nType, brush.GetOpacity());
        break;
    case 5:
    case 6:
        brush.SetColors(color2, color1, 11 - nType, brush.GetOpacity());
        break;
    case 17:
    case 18:
        brush.SetColors(color1, color2, 35 - nType, brush.GetOpacity());
        break;
    default:
        break;
    }
}

}  // namespace

void CZaraChartSeries::FlipGradients()
{
    FlipGradient(m_formatSeries.m_elementFormat.Fill());
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint != NULL && pPoint->GetFormat() != NULL)
            FlipGradient(pPoint->GetFormat()->m_elementFormat.Fill());
    }
}

namespace {

// Categories whose X axes stand upright.
BOOL IsHorizontalBarCategory(int nCategory)
{
    return nCategory == 9 || nCategory == 22 || nCategory == 28 || nCategory == 29;
}

// Categories a series can neither take nor leave.
BOOL IsClosedCategory(int nCategory)
{
    return nCategory == 12 || nCategory == 20 || nCategory == 27;
}

// The flat kinds that can draw compact values.
BOOL TakesCompactData(int nCategory)
{
    return nCategory == 1 || nCategory == 8 || nCategory == 9 || nCategory == 10 || nCategory == 11 ||
           nCategory == 28;
}

BOOL IsPair(int a, int b, int x, int y)
{
    return (a == x && b == y) || (a == y && b == x);
}

}  // namespace

DAROChartFormatSeries* CZaraChartSeries::GetColors(DAROSeriesColorsRefs& refs, int nIndex)
{
    int nColorIndex = -1;
    if (IsColorEachDataPoint()) {
        const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
        if (pPoint != NULL)
            nColorIndex = pPoint->GetColorIndex();
    }
    if (nColorIndex == -1)
        nColorIndex = m_nColorIndex;
    return GetColorsOfIndex(refs, nIndex, nColorIndex);
}

DAROChartFormatSeries* CZaraChartSeries::GetColorsOfIndex(DAROSeriesColorsRefs& refs, int nIndex, int nColorIndex)
{
    if (m_pChart == NULL)
        return NULL;
    DAROChartFormatSeries* pFormat = nIndex == -1 ? &m_formatSeries : GetDataPointFormat(nIndex, FALSE);
    if (pFormat == NULL)
        return NULL;
    const DAROChartFormatArea& element = pFormat->m_elementFormat;
    refs.m_pBrushes[DAROSeriesColors::FILL] = &element.m_brushes[0];
    refs.m_pBrushes[DAROSeriesColors::OUTLINE] = &element.Outline().m_brLine;
    // The element's brushes 2 to 4 hold the darker, lighter and darkest shades.
    refs.m_pBrushes[DAROSeriesColors::SHADE_LIGHTER] = &element.m_brushes[2];
    refs.m_pBrushes[DAROSeriesColors::SHADE_DARKER] = &element.m_brushes[1];
    refs.m_pBrushes[DAROSeriesColors::SHADE_DARKEST] = &element.m_brushes[3];
    refs.m_pBrushes[DAROSeriesColors::MARKER_FILL] = &pFormat->m_marker.Fill();
    refs.m_pBrushes[DAROSeriesColors::MARKER_OUTLINE] = &pFormat->m_marker.Outline().m_brLine;
    refs.m_pBrushes[DAROSeriesColors::LABEL_FILL] = &pFormat->m_dataLabelFormat.Fill();
    refs.m_pBrushes[DAROSeriesColors::LABEL_OUTLINE] = &pFormat->m_dataLabelFormat.Outline().m_brLine;
    refs.m_pBrushes[DAROSeriesColors::LABEL_TEXT] = &pFormat->m_dataLabelFormat.m_brText;
    CZaraChartColorTheme& theme = m_pChart->GetColors();
    theme.GetSeriesColors(refs, nColorIndex, GetThemeGradientType());
    // The theme's brushes carry the theme's opacity; a format's own applies
    // to this format alone, and a format's own fill without one takes the
    // theme's.
    const CZaraBrush* pFill = refs.m_pBrushes[DAROSeriesColors::FILL];
    const double dblOpacity = pFormat->HasOwnOpacity() ? pFormat->m_dblOpacity : theme.GetOpacity();
    if (pFill != NULL && pFill->GetOpacity() != dblOpacity)
        refs.m_pBrushes[DAROSeriesColors::FILL] = &pFormat->FillAtOpacity(*pFill, dblOpacity);
    return pFormat;
}

void CZaraChartSeries::SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld)
{
    m_formatSeries.SetScaleRatio(sizeRatio, sizeOld);
    for (int i = 0; i < GetDataPointCount(); i++) {
        CZaraChartDataPoint* pPoint = GetDataPointAt(i);
        if (pPoint != NULL && pPoint->GetFormat() != NULL)
            pPoint->GetFormat()->SetScaleRatio(sizeRatio, sizeOld);
    }
    ResetValueRangeHint();
}

BOOL CZaraChartSeries::IsLegendEntryVisible() const
{
    if (ShowsSeriesTitle() && m_pChart != NULL && m_pChart->FindSeries(this) > 0)
        return FALSE;
    if (!m_bVisible && !m_bLegendWhenHidden)
        return FALSE;
    return m_bShowInLegend;
}

int CZaraChartSeries::GetLegendEntryCount() const
{
    if ((m_pFormula != NULL && m_pFormula->HasOwnPoints()) || !m_bLegendPerDataPoint)
        return 1;
    return GetDataPointCount();
}

BOOL CZaraChartSeries::IsDataPointLegendEntryVisible(int nIndex) const
{
    if (nIndex == 0 && m_pFormula != NULL && m_pFormula->HasOwnPoints())
        return TRUE;
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return FALSE;
    if (pPoint->GetComponentValue(CZaraChartValue::COMPONENT_Y).IsEmpty() && m_nEmptyValueMode != 0)
        return FALSE;
    return m_bLegendPerDataPoint && pPoint->m_bVisible;
}

void CZaraChartSeries::GetDataPointLegendLabel(int nIndex, CString& strText) const
{
    strText = GetName();
    const CZaraChartDataPoint* pPoint = GetDataPointAt(nIndex);
    if (pPoint == NULL)
        return;
    strText = pPoint->m_strLegendLabelText;
    if (!strText.IsEmpty())
        return;
    const int nContent = m_formatSeries.m_nDataLabelContent;
    m_bFormattingLegendLabel = TRUE;
    FormatDataLabel(nIndex, nContent != 0 ? nContent : GetDefaultDataPointLegendContent(), strText);
    m_bFormattingLegendLabel = FALSE;
}

BOOL CZaraChartSeries::IsChartCategoryCompatible(int nCategory) const
{
    if (nCategory == m_nCategory)
        return TRUE;
    if (IsCompact() && !TakesCompactData(nCategory))
        return FALSE;
    if (IsClosedCategory(nCategory))
        return FALSE;
    return !(m_nCategory == 14 || m_nCategory == 16 || m_nCategory == 20);
}

CZaraChartSeries* CZaraChartSeries::SetChartType(int nCategory, int nType, BOOL bSetDirty, BOOL bRedraw)
{
    if (m_pChart == NULL)
        return NULL;
    // A redraw paints at once and the owner may delete the chart on hearing
    // it was drawn, this series with it; so may the application's virtuals
    // of the chart. The caller then gets no series back.
    CZaraAliveCheck alive(m_pChart->GetLifeline());
    const int nOld = m_nCategory;
    if (nCategory != nOld && IsCompact() && !TakesCompactData(nCategory))
        return NULL;
    if (nCategory != nOld && (IsClosedCategory(nCategory) || nOld == 14 || nOld == 16 || nOld == 20))
        return this;
    if (nCategory == 25)
        nType = TYPE_SIMPLE;

    // Flat and 3-D forms of one kind.
    if (IsPair(nOld, nCategory, 2, 3) || IsPair(nOld, nCategory, 4, 5) || IsPair(nOld, nCategory, 6, 7)) {
        m_nCategory = nCategory;
        CreateChartImpl(nCategory);
        m_pChart->m_enableMagnifier = FALSE;
        m_pChart->SetDirty(TRUE, bRedraw);
        return alive.IsAlive() ? this : NULL;
    }

    // Columns turning into bars and back.
    if (IsPair(nOld, nCategory, 8, 9) || IsPair(nOld, nCategory, 8, 28) || IsPair(nOld, nCategory, 21, 22) ||
        IsPair(nOld, nCategory, 21, 29)) {
        if (m_nSeriesType == TYPE_STACKED100 && nType != m_nSeriesType && m_pAxisY != NULL)
            m_pAxisY->ResetFixedRange();
        m_nCategory = nCategory;
        m_nSeriesType = nType;
        CreateChartImpl(nCategory);
        if (m_pAxisX != NULL && !m_pAxisX->IsVertical() == !!IsHorizontalBarCategory(nCategory))
            m_pChart->SwapAxesDirection(FALSE);
        if (alive.IsGone())
            return NULL;
        m_pChart->SetDirty(bSetDirty, bRedraw);
        if (alive.IsGone())
            return NULL;
        m_nGradientType = GetDefaultGradientType();
        return this;
    }

    if ((IsHorizontalBarCategory(nCategory) || IsHorizontalBarCategory(nOld)) && m_pAxisX != NULL) {
        const BOOL bUpright = IsHorizontalBarCategory(nCategory);
        for (int nID : {CZaraChartVisualObject::AXIS_PRIMARY_X, CZaraChartVisualObject::AXIS_SECONDARY_X}) {
            if (CZaraChartAxis* pAxis = m_pChart->GetChartAxis(nID))
                pAxis->SetVertical(bUpright);
        }
        for (int nID : {CZaraChartVisualObject::AXIS_PRIMARY_Y, CZaraChartVisualObject::AXIS_SECONDARY_Y}) {
            if (CZaraChartAxis* pAxis = m_pChart->GetChartAxis(nID))
                pAxis->SetVertical(!bUpright);
        }
    }
    GetChartImpl();
    if (m_nSeriesType == TYPE_STACKED100 && nType != m_nSeriesType && m_pAxisY != NULL)
        m_pAxisY->ResetFixedRange();
    if (CZaraChartAxis* pX = m_pChart->GetChartAxis(CZaraChartVisualObject::AXIS_PRIMARY_X))
        pX->SetDisplayDataBetweenTickMarks(!(nCategory == 11 || nCategory == 12 || nCategory == 14 || nCategory == 15),
                                           FALSE);
    if (alive.IsGone())
        return NULL;
    m_nSeriesType = nType;
    if (nCategory == nOld) {
        m_pChart->SetDirty(TRUE, bRedraw);
        return alive.IsAlive() ? this : NULL;
    }

    m_nCategory = nCategory;
    CZaraChartVisualObject* pChart = m_pChart;
    const int nIndex = pChart->FindSeries(this);
    // The factory is the application's: it may take this series out of the
    // chart or delete the chart. Its new series then replaces nothing; one
    // the chart does not hold is freed here while the chart stands (with the
    // chart gone, what the factory made is left alone, for the chart's
    // deletion may have freed it).
    CZaraAliveCheck self(m_lifeline);
    CZaraChartSeries* pNew = pChart->OnCreateChartSeries(nCategory, nType);
    if (alive.IsGone())
        return NULL;
    if (self.IsGone()) {
        if (pNew != NULL && pChart->FindSeries(pNew) < 0)
            delete pNew;
        return NULL;
    }
    if (pNew == NULL)
        return this;
    PrepareCategoryChange(nCategory);
    // Taking this series' axes may redraw; the owner may delete the chart
    // there, and with it this series (and the new one, when it holds it).
    pNew->CopyFrom(*this);
    if (alive.IsGone() || self.IsGone())
        return NULL;
    CZaraAliveCheck newTaken(pNew->m_lifeline);
    pNew->SetRelatedAxis(pChart->IsChart3D() ? pChart->GetChartAxis(CZaraChartVisualObject::AXIS_Z) : NULL, AXIS_Z);
    if (alive.IsGone() || self.IsGone() || newTaken.IsGone())
        return NULL;
    pNew->CreateChartImpl(nCategory);
    pNew->m_nSeriesType = nType;
    // Compact values are ranged by the chart's next pass over its series.
    if (!pNew->IsCompact())
        pNew->RecalcMinMaxValues();
    for (CZaraChartAxis* pAxis : {m_pAxisY, m_pAxisX}) {
        if (pAxis != NULL && pAxis->GetIndexedSeries() == this) {
            pAxis->SetIndexedSeries(pNew);
            pNew->SetIndexMode(TRUE);
        }
    }
    // The legends' rows point at this series, and so may other series'
    // formulas, which read the new one from now on.
    pChart->DiscardLegendContent();
    pChart->ReplaceFormulaSource(this, pNew);
    // The chart frees the series that the new one replaces in its slot: this
    // one, which must not be touched after that. AddSeries is the
    // application's too, and may take the new series out again or delete
    // the chart: the caller then gets no series back.
    CZaraAliveCheck newAlive(pNew->m_lifeline);
    if (nIndex >= 0)
        pChart->AddSeries(pNew, nIndex);
    else
        delete this;
    return alive.IsAlive() && newAlive.IsAlive() ? pNew : NULL;
}

void CZaraChartSeries::CopyFrom(const CZaraChartSeries& src)
{
    CopySeriesFrom(src, TRUE);
}

void CZaraChartSeries::CopySeriesFrom(const CZaraChartSeries& src, BOOL bPoints)
{
    if (this == &src)
        return;
    m_nCategory = src.m_nCategory;
    m_nSeriesType = src.m_nSeriesType;
    RemoveAllDataPoints();
    // A formula series removes nothing: the copy's points replace any it holds.
    if (IsFormulaSeries())
        DeleteStoredPoints();
    if (!bPoints) {
        // The caller keeps the values in a storage of its own.
    } else if (src.IsCompactStorage()) {
        m_arCompactY.Append(src.m_arCompactY);
        m_arCompactX.Append(src.m_arCompactX);
        m_arCompactSize.Append(src.m_arCompactSize);
    } else if ((src.m_arDataPoints.IsEmpty() || src.IsKindOf(RUNTIME_CLASS(CZaraChartLongSeries))) &&
               !src.IsFormulaSeries()) {
        // Long data keeps its values in arrays of its own and hands them out
        // through a point for each index; point objects that history mode
        // made in it hold only the values the window started with.
        for (int i = 0; i < src.GetDataPointCount(); i++) {
            const CZaraChartDataPoint* pSource = src.GetDataPointAt(i);
            m_arDataPoints.Add(pSource != NULL ? new CZaraChartDataPoint(*pSource) : new CZaraChartDataPoint);
        }
    } else {
        for (int i = 0; i < src.m_arDataPoints.GetSize(); i++) {
            const CZaraChartDataPoint* pSource = src.m_arDataPoints[i];
            CZaraChartDataPoint* pCopy =
                pSource != NULL ? new CZaraChartDataPoint(*pSource) : new CZaraChartDataPoint;
            pCopy->DestroyShape3D();
            m_arDataPoints.Add(pCopy);
        }
    }
    m_nIndexIntervalWidth = src.m_nIndexIntervalWidth;
    m_nIndexLabelsPerInterval = src.m_nIndexLabelsPerInterval;
    m_formatSeries.CopyFrom(src.m_formatSeries);
    m_strName = src.m_strName;
    m_pParentSeries = src.m_pParentSeries;
    m_nLegendKeyGap = src.m_nLegendKeyGap;
    m_rectLegendKey = src.m_rectLegendKey;
    m_rectLegendLabel = src.m_rectLegendLabel;
    m_bVisible = src.m_bVisible;
    m_bLegendWhenHidden = src.m_bLegendWhenHidden;
    m_bHideEmptyDataLabels = src.m_bHideEmptyDataLabels;
    m_bColorEachDataPoint = src.IsColorEachDataPoint();
    m_nColorIndex = src.m_nColorIndex;
    m_bLegendPerDataPoint = src.m_bLegendPerDataPoint;
    m_bSkipNegativeValues = src.IsSkipNegativeValues();

    m_pChart = src.m_pChart;
    delete m_pChartImpl;
    m_pChartImpl = NULL;
    if (src.m_pChartImpl != NULL) {
        CObject* pObject = src.m_pChartImpl->GetRuntimeClass()->CreateObject();
        m_pChartImpl = DYNAMIC_DOWNCAST(CZaraBaseChartImpl, pObject);
        if (m_pChartImpl == NULL)
            delete pObject;
        else
            m_pChartImpl->SetChart(m_pChart);
    }
    // Binding may redraw and have the owner delete the chart, and with it
    // the source when the chart holds it: its values are read first.
    const int nEmptyValueMode = src.m_nEmptyValueMode;
    const double dblCompactEmptyValue = src.m_dblCompactEmptyValue;
    const int nCompactFirstIndex = src.m_nCompactFirstIndex;
    CZaraSeriesAliveCheck alive(*this);
    SetRelatedAxes(src.m_pAxisX, src.m_pAxisY, src.m_pAxisZ);
    if (alive.IsGone())
        return;
    m_nEmptyValueMode = nEmptyValueMode;
    m_dblCompactEmptyValue = dblCompactEmptyValue;
    m_nCompactFirstIndex = nCompactFirstIndex;
    m_dblCompactEmptyValue = src.m_dblCompactEmptyValue;
}

CZaraBaseChartImpl* CZaraChartSeries::GetChartImpl()
{
    if (m_pChartImpl == NULL)
        CreateChartImpl(m_nCategory);
    return m_pChartImpl;
}

CZaraBaseChartImpl* CZaraChartSeries::CreateChartImpl(int nCategory)
{
    delete m_pChartImpl;
    m_pChartImpl = NULL;
    CZaraChartVisualObject* pChart = m_pChart;
    switch (nCategory) {
    case 2:
    case 3:
        m_pChartImpl = new CZaraPieChartImpl(pChart, nCategory == 3);
        break;
    case 4:
    case 5:
        m_pChartImpl = new CZaraPyramidChartImpl(pChart, nCategory == 5);
        break;
    case 6:
    case 7:
        m_pChartImpl = new CZaraFunnelChartImpl(pChart, nCategory == 7);
        break;
    case 8:
    case 9:
    case 28:
        m_pChartImpl = new CZaraBarChartImpl(pChart);
        break;
    case 10:
        m_pChartImpl = new CZaraHistogramChartImpl(pChart);
        break;
    case 11:
        m_pChartImpl = new CZaraAreaChartImpl(pChart);
        break;
    case 13:
        m_pChartImpl = new CZaraBubbleChartImpl(pChart);
        break;
    case 14:
    case 15:
        m_pChartImpl = new CZaraLongDataChartImpl(pChart);
        break;
    case 16:
        m_pChartImpl = new CZaraPolarChartImpl(pChart);
        break;
    case 17:
    case 18:
    case 26:
        m_pChartImpl = new CZaraDoughnutChartImpl(pChart, nCategory == 18, nCategory == 26);
        break;
    case 19:
        m_pChartImpl = new CZaraTorusChartImpl(pChart, TRUE);
        break;
    case 21:
    case 22:
    case 29:
        m_pChartImpl = new CZaraBarChart3DImpl(pChart);
        break;
    case 23:
        m_pChartImpl = new CZaraLineChart3DImpl(pChart);
        break;
    case 24:
        m_pChartImpl = new CZaraAreaChart3DImpl(pChart);
        break;
    case 25:
        m_pChartImpl = new CZaraSurfaceChart3DImpl(pChart);
        break;
    case 27:
        m_pChartImpl = new CZaraBoxPlotChartImpl(pChart);
        break;
    default:
        m_pChartImpl = new CZaraLineChartImpl(pChart);
        break;
    }
    return m_pChartImpl;
}

// --- Formulas ----------------------------------------------------------------

void CZaraChartSeries::SetFormula(const CZaraChartBaseFormula& formula, BOOL bRedraw)
{
    RemoveAllDataPoints();
    delete m_pFormula;
    m_pFormula = NULL;
    CObject* pObject = formula.GetRuntimeClass()->CreateObject();
    m_pFormula = DYNAMIC_DOWNCAST(CZaraChartBaseFormula, pObject);
    if (m_pFormula == NULL) {
        delete pObject;
        return;
    }
    m_pFormula->CopyFrom(formula);
    m_pFormula->m_pOwnerSeries = this;
    m_pFormula->Calculate();
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, bRedraw);
}

CZaraChartBaseFormula* CZaraChartSeries::GetTrendFormula() const
{
    return IsFormulaSeries() ? NULL : m_pFormula;
}

BOOL CZaraChartSeries::IsFormulaSeries() const
{
    return m_pFormula != NULL && m_pFormula->IsKindOf(RUNTIME_CLASS(CZaraChartVirtualFormula));
}

const CZaraPointsArray& CZaraChartSeries::GetVirtualPoints() const
{
    if (!IsFormulaSeries())
        return m_virtualPoints;
    return static_cast<const CZaraChartVirtualFormula*>(m_pFormula)->GetTrendPoints();
}

CZaraPoint CZaraChartSeries::ValuesToScreenPoint(const CZaraChartValueArray& values, int nIndex)
{
    if (m_pChart == NULL)
        return CZaraPoint();
    BOOL bEmpty = FALSE;
    return m_pChart->ChartValuesToScreenPoint(values, nIndex, bEmpty, this);
}

// --- Error bars --------------------------------------------------------------

BOOL CZaraChartSeries::SetErrorBars(const CZaraChartBaseFormula& formula, int nFlags)
{
    RemoveErrorBars();
    CObject* pObject = formula.GetRuntimeClass()->CreateObject();
    CZaraChartBaseFormula* pFormula = DYNAMIC_DOWNCAST(CZaraChartBaseFormula, pObject);
    if (pFormula == NULL) {
        delete pObject;
        return FALSE;
    }
    pFormula->CopyFrom(formula);
    CZaraChartErrorBarsSeries* pBars = new CZaraChartErrorBarsSeries(m_pChart);
    pBars->m_pParentSeries = this;
    // An axis with scale breaks redraws the chart at once as the bars bind
    // to it, and so does taking this series' way with empty values; the
    // owner may delete the chart there, this series and its axes with it.
    // The bars, not yet this series', are then let go without touching the
    // freed chart and axes.
    CZaraLifeline noChart;
    CZaraAliveCheck alive(m_pChart != NULL ? m_pChart->GetLifeline() : noChart);
    const auto chartGone = [&]() {
        if (alive.IsAlive())
            return FALSE;
        pBars->m_pChart = NULL;
        pBars->m_pAxisX = pBars->m_pAxisY = pBars->m_pAxisZ = NULL;
        delete pBars;
        delete pFormula;
        return TRUE;
    };
    for (int nKind : {AXIS_X, AXIS_Y, AXIS_Z}) {
        pBars->SetRelatedAxis(GetRelatedAxis(nKind), nKind);
        if (chartGone())
            return FALSE;
    }
    pBars->SetEmptyValueMode(m_nEmptyValueMode, TRUE);
    if (chartGone())
        return FALSE;
    pBars->m_bIndexMode = m_bIndexMode;
    pBars->SetErrorBarFlags(nFlags);
    pFormula->SetSourceSeries(this);
    m_pErrorBars = pBars;
    pBars->SetFormula(*pFormula, FALSE);
    delete pFormula;
    return m_pErrorBars != NULL;
}

BOOL CZaraChartSeries::UpdateErrorBars(int nFlags)
{
    if (m_pErrorBars == NULL)
        return FALSE;
    m_pErrorBars->SetErrorBarFlags(nFlags);
    CZaraChartBaseFormula* pTrend = m_pErrorBars->GetTrendFormula();
    if (pTrend == NULL)
        return FALSE;
    pTrend->Calculate();
    return TRUE;
}

void CZaraChartSeries::RemoveErrorBars()
{
    delete m_pErrorBars;
    m_pErrorBars = NULL;
}

CZaraChartValue CZaraChartSeries::GetErrorBarValue(int nIndex, int nComponent) const
{
    if (nIndex < 0 || nIndex >= GetDataPointCount())
        return CZaraChartValue();
    if (nComponent == CZaraChartValue::COMPONENT_Y && m_pErrorBars != NULL) {
        const CZaraChartValue base =
            m_pErrorBars->m_dataPointCommonBase.GetComponentValue(CZaraChartValue::COMPONENT_Y);
        if (!base.IsEmpty())
            return base;
    }
    return GetDataPointValue(nIndex, nComponent);
}

CZaraChartValue CZaraChartSeries::GetErrorBarDisplayValue(int nIndex, int nComponent) const
{
    if (nIndex < 0 || nIndex >= GetDataPointCount())
        return CZaraChartValue();
    if (nComponent == CZaraChartValue::COMPONENT_Y && m_pErrorBars != NULL) {
        const CZaraChartValue base =
            m_pErrorBars->m_dataPointCommonBase.GetComponentValue(CZaraChartValue::COMPONENT_Y);
        if (!base.IsEmpty())
            return base;
    }
    // While the series animates, its bars stand on the values shown.
    return GetDataPointDisplayValue(nIndex, nComponent);
}

CZaraPoint CZaraChartSeries::GetErrorBarScreenPoint(int nIndex)
{
    CZaraPoint pt = GetDataPointScreenPoint(nIndex, 0);
    if (m_pErrorBars == NULL || m_pErrorBars->m_dataPointCommonBase.m_arComponentValues.IsAllEmpty())
        return pt;
    CZaraChartValueArray values;
    values.SetAt(GetErrorBarDisplayValue(nIndex, CZaraChartValue::COMPONENT_Y), CZaraChartValue::COMPONENT_Y);
    values.SetAt(GetErrorBarDisplayValue(nIndex, CZaraChartValue::COMPONENT_X), CZaraChartValue::COMPONENT_X);
    const CZaraPoint ptBase = ValuesToScreenPoint(values, nIndex);
    const CZaraChartAxis* pX = GetRelatedAxis(AXIS_X);
    if (pX != NULL && pX->IsVertical())
        pt.x = ptBase.x;
    else
        pt.y = ptBase.y;
    return pt;
}
