/*
 * Sets up a chart axis and keeps its fixed and zoomed range. The constructor clears the fields and
 * takes the position; InitializeDefaults then writes working values and derives the orientation
 * from that position, so the position has to be known first. ResetState later returns the scale
 * settings to a start state without touching the position. Fixing an end of the range goes through
 * SetFixedEnd, which on a zoom first stores the current range through SaveRangeState, so that
 * RestoreRangeState can bring it back. Visibility is worked out on request from the axis flags and
 * the chart's series.
 */
#include "CZaraChartAxis.h"

#include "CZaraBaseChartImpl.h"
#include "CZaraChartDiagram3D.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "ZaraChartGlobals.h"

// Runtime creation goes through the default constructor, so an axis made this way has identifier
// -1, no position and no chart until the setters supply them.
IMPLEMENT_DYNCREATE(CZaraChartAxis, CObject)

namespace {

// The live interval settings and their saved copies are both seeded from these two constants, so a
// cleared saved state agrees with a fresh axis.
const int kDefaultFixedIntervalWidth = 10;
const int kDefaultLabelStep = 1;

}  // namespace

CZaraChartAxis::CZaraChartAxis() : CZaraChartAxis(-1, -1, NULL) {}

// Every field starts at zero (rectangles, points, lists empty); the working
// constructors of the derived classes then write the defaults.
CZaraChartAxis::CZaraChartAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart)
    : m_dblLabelsOffset(0.0),
      m_dblNameOffset(0.0),
      m_bShowName(FALSE),
      m_nMajorTickMarkType(0),
      m_nMinorTickMarkType(0),
      m_nLabelPosition(0),
      m_dblCrossValue(0.0),
      m_bReversed(FALSE),
      m_bReserved1(FALSE),
      m_bVisible(FALSE),
      m_bAlwaysVisible(FALSE),
      m_nRequestedIntervalCount(0),
      m_bDateValues(FALSE),
      m_bNoZeroAnchoring(FALSE),
      m_bDataTableMark(FALSE),
      m_nIntervalCount(0),
      m_nAllLabelsIntervalCount(0),
      m_bShowMinorGrid(FALSE),
      m_nMinorCount(0),
      m_dblLogBase(0.0),
      m_dblDisplayUnits(0.0),
      m_nMajorTickLength(0),
      m_nMinorTickLength(0),
      m_bDataBetweenTickMarks(FALSE),
      m_nColumnOverlapPercent(0),
      m_nColumnGapPercent(0),
      m_bScaleFromOpposite(FALSE),
      m_bClamp3DValues(FALSE),
      m_bFixedIntervalMode(FALSE),
      m_nFixedIntervalWidth(0),
      m_nLabelStep(0),
      m_nFirstLabelOffset(0),
      m_bLinearFixedIntervals(FALSE),
      m_bFixedMajorUnit(FALSE),
      m_dblMajorUnit(0.0),
      m_dblMinorUnit(0.0),
      m_bThinCategories(FALSE),
      m_bFixedIntervalCount(FALSE),
      m_nIntervalCountSetting(0),
      m_dblMajorUnitStep(0.0),
      m_nIntervalWidth(0),
      m_bUnzoomWhenDataLeave(FALSE),
      m_bReserved2(FALSE),
      m_bInterlaced(FALSE),
      m_nFirstInterlacedInterval(0),
      m_nInterlaceStep(0),
      m_dblMaxZoomRatio(0.0),
      m_bShowScrollBar(FALSE),
      m_dblScrollBarSize(0.0),
      m_dblMinThumbSize(0.0),
      m_bThumbGrips(FALSE),
      m_bScrollBarFarSide(FALSE),
      m_bNegativeValuesAllowed(FALSE),
      m_bLabelsStartUnitEarly(FALSE),
      m_bLabelSkipping(FALSE),
      m_bReserved3(FALSE),
      m_pPerpendicularAxis(NULL),
      m_bGridSpansPerpendicular(FALSE),
      m_pNextSplitAxis(NULL),
      m_pPrevSplitAxis(NULL),
      m_nSplitResizeTolerance(0),
      m_dblSplitStartPercent(0.0),
      m_dblSplitEndPercent(0.0),
      m_nSplitGap(0),
      m_dblSmallestInterval(0.0),
      m_bScaleBreaksEnabled(FALSE),
      m_lstScaleBreaks(10),
      m_lstScaleParts(10),
      m_bSavedScrollEnabled(FALSE),
      m_bSavedZoomEnabled(FALSE),
      m_dbl3DLength(0.0),
      m_bInterlaceOnWall1(FALSE),
      m_bInterlaceOnWall2(FALSE),
      m_bGridOnWall1(FALSE),
      m_bGridOnWall2(FALSE),
      m_bScaleValid(FALSE),
      m_nAxisID(nAxisID),
      m_nPositionCode(-1),
      m_nCrossType(CROSS_AUTO),
      m_bThumbnailMode(FALSE),
      m_dblMaxDisplayedValue(0.0),
      m_dblMinDisplayedValue(0.0),
      m_bShowMajorGrid(FALSE),
      m_bLogScale(FALSE),
      m_pIndexedSeries(NULL),
      m_bIsVertical(FALSE),
      m_bFixedDisplayRange(FALSE),
      m_bFixedMinimum(FALSE),
      m_bFixedMaximum(FALSE),
      m_bOppositeSide(FALSE),
      m_dblMinValue(0.0),
      m_dblMaxValue(0.0),
      m_bSavedFixedDisplayRange(FALSE),
      m_bSavedFixedMinimum(FALSE),
      m_bSavedFixedMaximum(FALSE),
      m_dblSavedMinValue(0.0),
      m_dblSavedMaxValue(0.0),
      m_dblSavedMinDisplayedValue(0.0),
      m_dblSavedMaxDisplayedValue(0.0),
      m_nSavedFixedIntervalWidth(0),
      m_nSavedLabelStep(0),
      m_bRangeSaved(FALSE),
      m_bStockValueAxis(FALSE),
      m_bEnableZoom(FALSE),
      m_bEnableScroll(FALSE),
      m_dblScrollMin(0.0),
      m_dblScrollMax(0.0),
      m_bAlwaysShowScrollBar(FALSE),
      m_pChart(pChart)
{
    // The member was initialised to -1 and not to the parameter because SetAxisDefaultPosition
    // returns early once a position is stored. Storing the code in the initialiser list would
    // leave side, grid and crossing type unset.
    if (nPositionCode != -1)
        SetAxisDefaultPosition(nPositionCode);
}

void CZaraChartAxis::SetAxisDefaultPosition(int nPositionCode)
{
    // The first position wins; later calls change nothing, so grid or crossing settings made since
    // then are not overwritten.
    if (m_nPositionCode != -1)
        return;
    m_nPositionCode = nPositionCode;
    // The side decides two more defaults. Code 2 (secondary vertical) gives the opposite side, no
    // major grid and CROSS_MAXIMUM; code 0 gives the near side, a major grid and CROSS_AUTO.
    const BOOL bOpposite = nPositionCode == POSITION_SECONDARY_VERTICAL ||
                           nPositionCode == POSITION_SECONDARY_HORIZONTAL ||
                           nPositionCode == POSITION_SECONDARY_DEPTH;
    m_bOppositeSide = bOpposite;
    m_bShowMajorGrid = !bOpposite;
    m_nCrossType = bOpposite ? CROSS_MAXIMUM : CROSS_AUTO;
    // The depth axis counts as a near-side axis and keeps its major grid, so only the crossing
    // type chosen above has to be replaced.
    if (nPositionCode == POSITION_DEPTH)
        m_nCrossType = CROSS_MINIMUM;
}

// Position code, side, crossing type and major grid flag are left alone here, since they come from
// SetAxisDefaultPosition.
void CZaraChartAxis::InitializeDefaults()
{
    m_bScaleValid = FALSE;
    m_axisLineFormat.Reset();
    m_brInterlace.Empty();
    m_brInterlaceWall1.Empty();
    m_dblLabelsOffset = 2.0;
    m_dblNameOffset = 0.0;
    m_bShowName = FALSE;
    m_strName = L"Axis Title";
    m_nameFormat.m_textFormat.Create(g_globalData.m_strDefaultFontFamily, DpiScaleFloat(20.0f), FW_NORMAL, 0, NULL,
                                     1.0);
    m_strLabelSample.Empty();
    m_sizeFixedLabel = CZaraSize();
    m_sizeMaxLabel = CZaraSize();
    // No thumbnail by default: the labels lose its small font and take the
    // full margin.
    m_bThumbnailMode = FALSE;
    // The label format is reset only when the small font was in use; otherwise label formatting
    // that is already set is not reset here.
    if (m_labelsFormat.m_bSmall) {
        m_labelsFormat.m_bSmall = FALSE;
        m_labelsFormat.Reset();
    }
    // Depends on m_bThumbnailMode, which was cleared just above, and comes after the possible
    // reset so that this margin is the one that stays.
    ApplyLabelsMargin();
    m_nMajorTickMarkType = 2;
    m_nMinorTickMarkType = 0;
    m_nLabelPosition = LABELS_NEXT_TO_AXIS;
    m_majorGridFormat.Reset();
    m_minorGridFormat.Reset();
    m_dblCrossValue = 0.0;
    m_strCustomFormat.Empty();
    m_bReversed = FALSE;
    m_bReserved1 = TRUE;
    m_bVisible = TRUE;
    m_bAlwaysVisible = FALSE;
    m_bDateValues = FALSE;
    m_bNoZeroAnchoring = FALSE;
    m_ptTracked = CZaraPoint();
    m_bDataTableMark = FALSE;
    m_dblMaxDisplayedValue = 0.0;
    m_dblMinDisplayedValue = 0.0;
    m_nIntervalCount = 0;
    m_nAllLabelsIntervalCount = 3;
    m_bShowMinorGrid = FALSE;
    m_nMinorCount = 5;
    m_bLogScale = FALSE;
    m_dblLogBase = 10.0;
    m_dblDisplayUnits = 0.0;
    m_nMajorTickLength = 6;
    m_nMinorTickLength = 3;
    m_bDataBetweenTickMarks = FALSE;
    m_nColumnOverlapPercent = -1;
    m_nColumnGapPercent = 150;
    m_bScaleFromOpposite = FALSE;
    m_pIndexedSeries = NULL;
    m_bIndexedStep = FALSE;
    m_bFixedDisplayRange = FALSE;
    m_bFixedMinimum = FALSE;
    m_bFixedMaximum = FALSE;
    m_bClamp3DValues = FALSE;
    m_bFixedIntervalMode = FALSE;
    m_nFixedIntervalWidth = kDefaultFixedIntervalWidth;
    m_nLabelStep = kDefaultLabelStep;
    m_nFirstLabelOffset = 0;
    m_bLinearFixedIntervals = TRUE;
    m_dblMinValue = 0.0;
    m_dblMaxValue = 0.0;
    m_bFixedMajorUnit = FALSE;
    m_dblMajorUnit = 0.0;
    m_dblMinorUnit = 0.0;
    m_bThinCategories = TRUE;
    m_bFixedIntervalCount = FALSE;
    m_nIntervalCountSetting = 10;
    m_dblMajorUnitStep = 0.0;
    m_nIntervalWidth = 0;
    ClearSavedRange();
    m_bStockValueAxis = FALSE;
    m_bUnzoomWhenDataLeave = FALSE;
    m_bReserved2 = TRUE;
    m_bInterlaced = FALSE;
    m_nFirstInterlacedInterval = 0;
    m_nInterlaceStep = 2;
    m_bEnableZoom = TRUE;
    m_bEnableScroll = TRUE;
    // The widest range a double can hold means no scroll limit: no finite value lies beyond it, so
    // SetFixedEnd neither clamps nor widens until a narrower range is set.
    m_dblScrollMin = -DBL_MAX;
    m_dblScrollMax = DBL_MAX;
    m_dblMaxZoomRatio = 1000.0;
    m_bShowScrollBar = FALSE;
    m_bAlwaysShowScrollBar = FALSE;
    m_dblScrollBarSize = 8.0;
    m_dblMinThumbSize = 16.0;
    m_bThumbGrips = FALSE;
    m_bNegativeValuesAllowed = TRUE;
    m_bLabelsStartUnitEarly = TRUE;
    m_bLabelSkipping = TRUE;
    m_bReserved3 = TRUE;
    m_pPerpendicularAxis = NULL;
    m_bGridSpansPerpendicular = TRUE;
    m_pNextSplitAxis = NULL;
    m_pPrevSplitAxis = NULL;
    m_nSplitResizeTolerance = 3;
    m_dblSplitStartPercent = 0.0;
    m_dblSplitEndPercent = 0.0;
    m_nSplitGap = 10;
    m_dblSmallestInterval = DBL_MAX;
    m_bScaleBreaksEnabled = FALSE;
    m_scaleBreakOptions = ScaleBreakOptions();
    // These copies must follow the assignments of the two enable flags above, or they would hold
    // the values from before this call.
    m_bSavedScrollEnabled = m_bEnableScroll;
    m_bSavedZoomEnabled = m_bEnableZoom;
    m_bInterlaceOnWall1 = TRUE;
    m_bInterlaceOnWall2 = TRUE;
    m_bGridOnWall1 = TRUE;
    m_bGridOnWall2 = TRUE;
    // An axis whose position is still -1 comes out horizontal. Giving it a vertical position
    // afterwards does not turn it, because SetAxisDefaultPosition does not call SetVertical.
    SetVertical(m_nPositionCode == POSITION_PRIMARY_VERTICAL || m_nPositionCode == POSITION_SECONDARY_VERTICAL);
}

// Thumbnail mode drops only the vertical padding: the margin is 2 by 0 there and 2 by 2 otherwise.
// The mode flag must be up to date before the call.
void CZaraChartAxis::ApplyLabelsMargin()
{
    m_labelsFormat.m_sizeContentPadding = CZaraSize(2.0, m_bThumbnailMode ? 0.0 : 2.0);
}

// The margin is applied after the format reset so that it has the last word. Switching the mode in
// either direction resets the label format.
void CZaraChartAxis::SetThumbnailMode(BOOL bOn)
{
    m_bThumbnailMode = bOn;
    m_labelsFormat.m_bSmall = bOn;
    m_labelsFormat.Reset();
    ApplyLabelsMargin();
}

// Visibility, reversal, log scale and the zoom and scroll switches survive this call, while the
// custom number format is cleared along with the scale.
void CZaraChartAxis::ResetState()
{
    m_dblMinValue = m_dblMaxValue = 0.0;
    m_dblMajorUnit = m_dblMinorUnit = 0.0;
    m_bFixedDisplayRange = m_bFixedMinimum = m_bFixedMaximum = FALSE;
    m_bClamp3DValues = FALSE;
    m_bDateValues = FALSE;
    m_bFixedMajorUnit = FALSE;
    m_dblMinDisplayedValue = m_dblMaxDisplayedValue = 0.0;
    m_nIntervalCount = 0;
    m_dblMajorUnitStep = 0.0;
    m_nColumnOverlapPercent = 0;
    m_nColumnGapPercent = 150;
    m_strCustomFormat.Empty();
    m_nFirstInterlacedInterval = 0;
    m_nInterlaceStep = 2;
    m_bScaleFromOpposite = FALSE;
    m_bScaleValid = FALSE;
    m_bDataBetweenTickMarks = FALSE;
    m_bInterlaced = FALSE;
    m_nCrossType = m_bOppositeSide ? CROSS_MAXIMUM : CROSS_AUTO;
    m_bFixedIntervalMode = FALSE;
    m_nFixedIntervalWidth = kDefaultFixedIntervalWidth;
    m_nLabelStep = kDefaultLabelStep;
    m_nFirstLabelOffset = 0;
    m_bFixedIntervalCount = FALSE;
    m_nIntervalCountSetting = 10;
    m_nIntervalWidth = 0;
    // Without a bound series IsIndexedMode answers FALSE, so CanBeNegative then depends on its own
    // flag alone.
    m_pIndexedSeries = NULL;
    m_bIndexedStep = FALSE;
    // The saved range is dropped, not restored: a zoom made before the reset can no longer be
    // undone, and RestoreRangeState does nothing until the next save.
    ClearSavedRange();
    m_dblScrollMin = -DBL_MAX;
    m_dblScrollMax = DBL_MAX;
    m_dblSmallestInterval = DBL_MAX;
    m_dblMaxZoomRatio = 1000.0;
    m_bLabelsStartUnitEarly = TRUE;
    m_bAlwaysShowScrollBar = FALSE;
    m_bLabelSkipping = TRUE;
    m_bStockValueAxis = FALSE;
    m_bUnzoomWhenDataLeave = FALSE;
}

void CZaraChartAxis::SetVertical(BOOL bVertical)
{
    // A depth axis leaves before its flag, its name angle or the diagram is touched. The component
    // index is virtual, and during construction the call reaches no further than the class whose
    // constructor is running.
    if (GetComponentIndex() == COMPONENT_Z)
        return;
    m_bIsVertical = bVertical;
    m_nameFormat.m_textFormat.SetDrawingAngle(bVertical ? 90.0 : 0.0);
    if (m_pChart == NULL || !m_pChart->IsChart3D() || GetComponentIndex() != COMPONENT_X)
        return;
    // Only the X axis of a 3-D chart passes its orientation on to the diagram. It asks IsVertical
    // again instead of using the argument, so an override has its say.
    CZaraChartDiagram3D* pDiagram = m_pChart->GetDiagram3D();
    if (pDiagram != NULL)
        pDiagram->SetXAxisHorizontal(!IsVertical());
}

BOOL CZaraChartAxis::IsAxisVisible() const
{
    // A hidden axis or one without a chart stays invisible even when m_bAlwaysVisible is set; that
    // flag only spares the axis the need for a displayed series.
    if (!m_bVisible || m_pChart == NULL)
        return FALSE;
    return m_bAlwaysVisible || HasDisplayedSeries();
}

BOOL CZaraChartAxis::HasDisplayedSeries() const
{
    if (m_pChart == NULL)
        return FALSE;
    // One matching series is enough and ends the walk. A chart with no series, or whose series all
    // fail a test below, gives FALSE.
    for (int i = 0; i < m_pChart->GetSeriesCount(TRUE); i++) {
        CZaraChartSeries* pSeries = m_pChart->GetSeriesAt(i);
        // A formula series draws from its formula, points or not.
        if (pSeries == NULL || !pSeries->IsVisible() ||
            (pSeries->GetDataPointCount() == 0 && !pSeries->IsFormulaSeries()))
            continue;
        // The series may be bound to this axis in any of the three roles; it is passed over only
        // when none of them matches.
        const CZaraChartAxis* pThis = this;
        if (pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_X) != pThis &&
            pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Y) != pThis &&
            pSeries->GetRelatedAxis(CZaraChartSeries::AXIS_Z) != pThis)
            continue;
        const CZaraBaseChartImpl* pImpl = pSeries->GetChartImpl();
        // A series whose chart type does not draw with axes does not count, even if it is bound to
        // this one.
        if (pImpl != NULL && pImpl->IsAxisChart())
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraChartAxis::IsIndexedMode() const
{
    // The mode is asked from the series on every call and not cached, so a change in the series
    // takes effect at once.
    return m_pIndexedSeries != NULL && m_pIndexedSeries->IsIndexMode();
}

void CZaraChartAxis::ClearSavedRange()
{
    m_bSavedFixedDisplayRange = m_bSavedFixedMinimum = m_bSavedFixedMaximum = FALSE;
    m_dblSavedMinValue = m_dblSavedMaxValue = 0.0;
    m_dblSavedMinDisplayedValue = m_dblSavedMaxDisplayedValue = 0.0;
    m_nSavedFixedIntervalWidth = kDefaultFixedIntervalWidth;
    m_nSavedLabelStep = kDefaultLabelStep;
    // This flag alone tells whether the copies mean anything; the values above are just seeds.
    m_bRangeSaved = FALSE;
}

void CZaraChartAxis::SaveRangeState()
{
    // Only the first save counts. With 0 to 100 shown, zooming to 20 to 80 and then to 40 to 60
    // keeps 0 to 100 saved, so one restore undoes the whole chain.
    if (m_bRangeSaved)
        return;
    // The three flags are read through virtual getters, so an override's answer is what gets
    // saved; the restore writes it to the plain fields.
    m_bSavedFixedDisplayRange = IsFixedDisplayRange();
    m_bSavedFixedMinimum = IsFixedMinimumDisplayValue();
    m_bSavedFixedMaximum = IsFixedMaximumDisplayValue();
    m_dblSavedMinValue = m_dblMinValue;
    m_dblSavedMaxValue = m_dblMaxValue;
    m_dblSavedMinDisplayedValue = m_dblMinDisplayedValue;
    m_dblSavedMaxDisplayedValue = m_dblMaxDisplayedValue;
    m_nSavedFixedIntervalWidth = m_nFixedIntervalWidth;
    m_nSavedLabelStep = m_nLabelStep;
    m_bRangeSaved = TRUE;
}

// Works once per save, as the flag is cleared at the end. The major unit and the scroll range are
// not part of the saved state and keep their current values.
void CZaraChartAxis::RestoreRangeState()
{
    if (!m_bRangeSaved)
        return;
    m_bFixedDisplayRange = m_bSavedFixedDisplayRange;
    m_bFixedMinimum = m_bSavedFixedMinimum;
    m_bFixedMaximum = m_bSavedFixedMaximum;
    m_dblMinValue = m_dblSavedMinValue;
    m_dblMaxValue = m_dblSavedMaxValue;
    m_dblMinDisplayedValue = m_dblSavedMinDisplayedValue;
    m_dblMaxDisplayedValue = m_dblSavedMaxDisplayedValue;
    m_nFixedIntervalWidth = m_nSavedFixedIntervalWidth;
    m_nLabelStep = m_nSavedLabelStep;
    m_bRangeSaved = FALSE;
}

BOOL CZaraChartAxis::SetFixedEnd(double dblValue, BOOL bByZoom, BOOL bMaximum)
{
    // The save must come before any field is written. When a zoom sets both ends in two calls, the
    // second save is ignored and the range from before the first call is kept.
    if (bByZoom)
        SaveRangeState();
    // Zooming stays inside the scroll range, while a directly fixed value widens it. With a range
    // of 0 to 100, a minimum of -5 becomes 0 by zoom; set directly it stays -5 and the scroll
    // minimum moves to -5. On a log axis, or with scrolling off, the value is taken as given.
    if (CanScroll()) {
        if (!bMaximum && dblValue < m_dblScrollMin) {
            if (bByZoom)
                dblValue = m_dblScrollMin;
            else
                m_dblScrollMin = dblValue;
        } else if (bMaximum && dblValue > m_dblScrollMax) {
            if (bByZoom)
                dblValue = m_dblScrollMax;
            else
                m_dblScrollMax = dblValue;
        }
    }
    if (bMaximum) {
        // The value range and the displayed range move together, so the fixed end is shown exactly
        // where it was put.
        m_dblMaxValue = m_dblMaxDisplayedValue = dblValue;
        m_bFixedMaximum = TRUE;
    } else {
        m_dblMinValue = m_dblMinDisplayedValue = dblValue;
        m_bFixedMinimum = TRUE;
    }
    // The range counts as fixed only once both ends are. On a fresh axis, fixing the minimum
    // returns FALSE and fixing the maximum after it returns TRUE.
    if (m_bFixedMinimum && m_bFixedMaximum) {
        m_bFixedDisplayRange = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraChartAxis::SetFixedMinimumDisplayValue(double dblValue, BOOL bByZoom)
{
    return SetFixedEnd(dblValue, bByZoom, FALSE);
}

BOOL CZaraChartAxis::SetFixedMaximumDisplayValue(double dblValue, BOOL bByZoom)
{
    return SetFixedEnd(dblValue, bByZoom, TRUE);
}
