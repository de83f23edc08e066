#pragma once

#include <cmath>
// One axis of a chart: its place, its formats, its scale and displayed
// range, the fixed-range, zoom and scroll state, the geometry the layout
// computes and its scale breaks. The chart owns its axes by identifier.

#include <afxtempl.h>
#include <cfloat>
#include <functional>

#include "CZaraBrush.h"
#include "CZaraPoint.h"
#include "CZaraRect.h"
#include "DAROChartFormatLabel.h"
#include "DAROChartHitResult.h"
#include "ZaraChartScaleBreaks.h"

class CZaraChartSeries;
class CZaraChartValue;
class CZaraChartDiagram3D;
class CZaraChartSide3D;
class CZaraEngine3D;
class CZaraGraphicsManager;
class CZaraChartVisualObject;

class CZaraChartAxis : public CObject {
    DECLARE_DYNCREATE(CZaraChartAxis)

public:
    // Position codes.
    enum {
        POSITION_PRIMARY_VERTICAL = 0,
        POSITION_PRIMARY_HORIZONTAL = 1,
        POSITION_SECONDARY_VERTICAL = 2,
        POSITION_SECONDARY_HORIZONTAL = 3,
        POSITION_DEPTH = 4,
        POSITION_SECONDARY_DEPTH = 5
    };
    // Crossing types.
    // CROSS_AS_3D stands at the start or end of the perpendicular axis by
    // the position code, as every axis of a 3-D chart does.
    enum { CROSS_AUTO = 0, CROSS_MAXIMUM = 1, CROSS_MINIMUM = 2, CROSS_VALUE = 3, CROSS_AS_3D = 4 };
    // Label position kinds.
    enum { LABELS_NONE = 0, LABELS_NEXT_TO_AXIS = 1, LABELS_HIGH = 2, LABELS_LOW = 3 };
    // Value components an axis maps.
    enum { COMPONENT_VALUE = 0, COMPONENT_X = 1, COMPONENT_Z = 2 };

    CZaraChartAxis();
    CZaraChartAxis(int nAxisID, int nPositionCode, CZaraChartVisualObject* pChart);
    ~CZaraChartAxis() override {}

    CZaraChartAxis(const CZaraChartAxis&) = delete;
    CZaraChartAxis& operator=(const CZaraChartAxis&) = delete;

    // Only while no position is set.
    void SetAxisDefaultPosition(int nPositionCode);
    virtual void InitializeDefaults();
    virtual BOOL IsAxisVisible() const;
    // A visible series bound to this axis has data and draws with axes.
    virtual BOOL HasDisplayedSeries() const;
    // Back to the unscaled state; the formats stay.
    virtual void ResetState();
    virtual void SwapOrientation(BOOL /*bIgnored*/ = FALSE) { SetVertical(!IsVertical()); }
    virtual BOOL IsVertical() const { return m_bIsVertical; }
    virtual BOOL IsLogScale() const { return m_bLogScale; }
    virtual CZaraChartAxis* GetOppositeAxis() const { return NULL; }
    virtual CZaraChartAxis* GetPerpendicularAxis() const { return NULL; }
    virtual void GetPerpendicularAxes(CZaraChartAxis*& pFirst, CZaraChartAxis*& pSecond) const
    {
        pFirst = NULL;
        pSecond = NULL;
    }
    virtual int GetComponentIndex() const { return COMPONENT_VALUE; }
    virtual BOOL IsDisplayDataBetweenTickMarks() const { return FALSE; }
    virtual BOOL CanZoom() const { return m_bEnableZoom && !IsLogScale(); }
    virtual BOOL CanScroll() const { return m_bEnableScroll && !IsLogScale(); }
    virtual BOOL CanBeNegative() const { return m_bNegativeValuesAllowed && !IsIndexedMode(); }
    virtual BOOL IsStockValueAxis() const { return m_bStockValueAxis; }
    void SetStockValueAxis(BOOL bStock) { m_bStockValueAxis = bStock; }
    virtual BOOL IsAlwaysShowScrollBar() const { return m_bAlwaysShowScrollBar; }
    // TRUE when both ends are fixed afterwards.
    virtual BOOL SetFixedMinimumDisplayValue(double dblValue, BOOL bByZoom = FALSE);
    virtual BOOL SetFixedMaximumDisplayValue(double dblValue, BOOL bByZoom = FALSE);
    virtual BOOL IsFixedDisplayRange() const { return m_bFixedDisplayRange; }
    virtual BOOL IsFixedMinimumDisplayValue() const { return m_bFixedMinimum; }
    virtual BOOL IsFixedMaximumDisplayValue() const { return m_bFixedMaximum; }
    virtual int GetDefaultIntervalCount() const { return m_nRequestedIntervalCount; }
    // The value range from the bound series, the chart's hook or, without
    // series of its own, the opposite axis' whole scale.
    virtual BOOL CalcMinMaxValues();
    // Tick lengths, times the chart's scale ratio across the axis when
    // scaled, halved in thumbnail mode.
    double GetMajorTickMarkLen(BOOL bScaled) const;
    double GetMinorTickMarkLen(BOOL bScaled) const;
    // The name and labels formats take the ratio; the three lines store it.
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    // Layout geometry.
    double GetLabelsOffset() const;
    // Takes the room the labels and the scroll bar need from the plot rectangle.
    virtual void AdjustDiagramArea(CZaraRect& rectPlot, const CZaraRect& rectOuter);
    virtual BOOL CalcAxisPos(const CZaraRect& rectPlot);
    virtual BOOL UpdateAxisPos(const CZaraRect& rectPlot, BOOL bSavePrevious);
    virtual BOOL CalcLabelsRect(const CZaraRect& rectPlot);
    virtual void CalcNameRect(CZaraGraphicsManager* pGM, CZaraRect& rectPlot, const CZaraRect& rectOuter,
                              BOOL bFinal);
    // Hook at the end of CalcLabelsRect; the answer is CalcLabelsRect's.
    virtual BOOL OnAdjustLabelsRect(double /*dblReserved*/, CZaraRect& /*rectLabels*/, const CZaraRect& /*rectPlot*/,
                                    CZaraTextFormat& /*format*/)
    {
        return TRUE;
    }
    // Where this axis stands on its perpendicular axis (a value, or a screen coordinate).
    double GetCrossingValue() const;
    virtual double GetCrossingPosition(BOOL bScreen) const;
    virtual CZaraRect GetBoundingRect(BOOL bLabels, BOOL bTicks, BOOL bScrollBar) const;
    virtual BOOL HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwFlags);
    virtual BOOL HitTestGridLines(const CZaraPoint& pt, DAROChartHitResult* pResult) const;
    virtual BOOL HitTestAxisLine(const CZaraPoint& pt) const;
    virtual BOOL HitTestAxisLabels(const CZaraPoint& pt) const;
    virtual BOOL IsScrollBarVisible() const;
    // Drawing: tick marks and the scroll bar on the axis line, grid lines
    // across the plot area; every mark and line goes through the chart.
    virtual void OnDrawTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // FALSE when the scroll bar is not shown.
    virtual BOOL OnDrawScrollBar(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual BOOL DrawScrollBar(CZaraGraphicsManager* pGM);
    // The axis line of a 3-D chart goes through the diagram's engine; without
    // one nothing is drawn.
    // The 3-D axis line through the diagram's engine.
    virtual void OnDrawAxisLine3D(CZaraGraphicsManager* pGM);
    // Inside and outside marks trade places: across a reversed perpendicular
    // axis in 2-D, on a vertical axis turned round (X angle 90 to 270) in 3-D.
    BOOL IsTickSideFlipped() const;
    // Tick marks along the edge of a diagram wall, asked by a wall side as it is drawn.
    virtual void OnDrawTickMarksOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* pSide);
    virtual void OnDrawMajorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawMinorGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // Where a label of a 3-D axis goes beside its projected point.
    virtual CZaraRect GetLabelRect3D(const CZaraPoint& pt, const CZaraSize& size) const;
    // The name of a 3-D axis beyond its labels, turned along the slanted axis
    // line; FALSE when nothing is drawn.
    virtual BOOL OnDrawAxisName3D(CZaraGraphicsManager* pGM);
    // The grid lines of one of the two far walls, asked by a wall side as it is drawn.
    virtual void OnDrawGridLinesOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* pSide, BOOL bFirstWall);
    // Every n-th band between major values, across the plot area.
    virtual void OnFillInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // The bands of one of the two far walls, asked by a wall side as it is drawn.
    virtual void OnFillInterlacedBandsOnWall(CZaraEngine3D* pEngine, CZaraChartSide3D* pSide, BOOL bFirstWall);
    // The value labels beside their values, every n-th one when they would collide.
    virtual void OnDrawAxisLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    double GetScrollBarSize(BOOL bScaled) const;
    double GetSplitGapScaled() const;
    BOOL AreLabelsShown() const { return GetLabelPositionKind() != LABELS_NONE; }
    // The label position kind; the data table below the axis puts them low.
    int GetLabelPositionKind() const { return m_bDataTableMark ? LABELS_LOW : m_nLabelPosition; }
    const CZaraRect& GetLabelsRect() const { return m_rectLabels; }

    // Label texts and sizes.
    virtual void GetDisplayedLabel(double dblValue, CString& strText) const;
    virtual void FormatValue(double dblValue, CString& strText) const;
    virtual void GetDisplayFormat(CString& strFormat, double dblValue) const;
    virtual void CalcMaxLabelSize(CZaraGraphicsManager* pGM);
    virtual BOOL HasLabelAngles() const { return FALSE; }
    virtual double GetLabelAngle(double /*dblValue*/) const { return 0.0; }
    // Values closer to zero print as zero.
    double GetZeroThreshold() const;
    // Split axes: each covers a band of the plot, cut by two percentages.
    // Split makes a new axis of the class (this one's when NULL) for dblPercent
    // of this one's band, at its end or its start; the chart owns it.
    virtual CZaraChartAxis* Split(double dblPercent, int nGap, CRuntimeClass* pClass, BOOL bAtEnd);
    // Whether an end may move by the offset and leave the axis longer than 10 pixels.
    virtual BOOL CanResize(const CZaraSize& sizeOffset, BOOL bEndEdge) const;
    BOOL CalcSplitOffsetFromDrag(const CZaraSize& sizeOffset, BOOL bEndEdge, const CZaraRect& rectPlot);
    void SetSplitOffsets(double dblStartPercent, double dblEndPercent, int nGap)
    {
        m_dblSplitStartPercent = dblStartPercent;
        m_dblSplitEndPercent = dblEndPercent;
        m_nSplitGap = nGap;
    }
    BOOL IsCustomAxis() const
    {
        return m_nAxisID > 10 || m_dblSplitStartPercent != 0.0 || m_dblSplitEndPercent != 0.0;
    }

    // Fixed ranges, zooming and scrolling.
    virtual void SetFixedDisplayRange(double dblMin, double dblMax, double dblMajorUnit = 0.0);
    // Hook that may change a fixed range before it is stored.
    virtual void OnBeforeSetFixedDisplayRange(double* /*pdblMin*/, double* /*pdblMax*/) {}
    // Positive steps zoom in, negative steps out; at a point the value under
    // it keeps its place.
    virtual BOOL Zoom(int nStep, const CZaraPoint& pt);
    virtual BOOL Scroll(double dblDelta, BOOL bIsValue);
    virtual BOOL ScrollTo(double dblValue);
    virtual BOOL IsScrolled() const;
    void ShowScrollBar(BOOL bShow, BOOL bRedraw = FALSE);
    virtual void CalcScrollBarThumbRect();
    void EnsureMinThumbSize(CZaraRect& rect, double dblMinSize) const;
    // Resizing the thumb with a grip zooms the axis.
    BOOL DragScrollBarThumb(const CZaraPoint& pt, BOOL bLowGrip, double dblOffset);
    double GetMinThumbSize(BOOL bScaled) const;
    // A negative step switches fixed interval mode off.
    virtual void SetFixedIntervalWidth(int nWidth, int nLabelStep);
    // The index positions (labels) the axis can show at its size; -1 asks for the default count.
    int GetVisiblePositionCount(int nRequestedCount = -1);
    virtual BOOL CanDisplayDataBetweenTickMarks() const { return TRUE; }
    virtual BOOL SetDisplayDataBetweenTickMarks(BOOL bSet, BOOL bRedraw = FALSE);
    // Back to the range saved before the first zoom; the chart hears of it.
    virtual void UnZoom();
    // The plot rects of the axes standing on this one (else its own), and their union.
    virtual CZaraRect GetPlotAreaRects(CArray<CZaraRect, const CZaraRect&>& arRects) const;
    // The fixed flags cleared, the scroll range opened, the saved range back.
    void ResetFixedRange();
    // Minimum and maximum (and the displayed pair) put in order.
    void NormalizeValueRange();
    // An indexed axis steps by whole indexes.
    virtual void SetIndexedSeries(CZaraChartSeries* pSeries);
    // With the indexed switch on, a positive step becomes the axis' fixed
    // step; off, the step is released. A log axis refuses to step.
    void SetStep(double dblStep, BOOL bIndexed);
    BOOL IsIndexedStep() const { return m_bIndexedStep; }
    // The bound series is in index mode.
    virtual BOOL IsIndexedMode() const;
    virtual BOOL IsValueAxis() const { return TRUE; }
    virtual BOOL CanCrossAtZero() const { return IsValueAxis(); }
    // The chart's plot area cut to the span of this axis and its perpendicular axis.
    virtual CZaraRect GetPlotAreaRect() const;

    // Value and screen mapping.
    enum { ROUND_NONE = 0, ROUND_DOWN = 1, ROUND_UP = 2, ROUND_NEAREST_STEP = 3 };
    // The screen coordinate along the axis (2-D: y of a vertical axis, x of a
    // horizontal one; 3-D: the diagram coordinate of the axis' component).
    virtual double PointFromValue(double dblValue, BOOL bNoHalfShift = FALSE, BOOL bValueIsLinear = TRUE) const;
    virtual double ValueFromPoint(const CZaraPoint& pt, int nRoundMode = ROUND_NONE) const;
    virtual double ValueFromPointByScrollRange(const CZaraPoint& pt, int nRoundMode = ROUND_NONE) const;
    virtual double ValueToScreenDistance(double dblValue) const;
    virtual CZaraPoint ScreenPointFromValue(double dblValue, BOOL bNoHalfShift = FALSE, BOOL b3DFlag = FALSE,
                                            BOOL bValueIsLinear = TRUE) const;
    virtual double GetCategoryValueWidth() const { return m_bDateValues ? m_dblMajorUnit : 1.0; }
    // Signed length: positive for an axis that runs upwards or to the right.
    virtual double GetAxisSize(BOOL b3D = FALSE) const;
    // Point from the 3-D start point with the axis' coordinate replaced by the
    // value; the zero point for other components or without a diagram.
    virtual CZaraPoint GetPoint3D(double dblValue, BOOL bAnchor) const;
    // The 3-D end points from the diagram's edge (or at the crossing) and their
    // projection to the screen as the axis line.
    virtual void CalcAxisPos3D(BOOL bAtCrossing);
    // Where the grid line of a value meets the two far walls, on the screen.
    virtual void GetWallPoints3D(double dblValue, CZaraPoint& ptWall1, CZaraPoint& ptWall2) const;
    // The projected ends of the 3-D axis line.
    void GetAxisPoints3D(CZaraPoint& ptStart, CZaraPoint& ptEnd) const
    {
        ptStart = m_ptAxisStart;
        ptEnd = m_ptAxisEnd;
    }
    double GetValue3DOffset(double dblValue, const CZaraPoint& pt, double dblExtent, BOOL bHalfShift, int nComponent,
                            BOOL bLog) const;
    // In major units on a log axis: the logarithm, or the power back.
    double GetLogValue(double dblValue, BOOL bToLog) const;
    BOOL IsChart3D() const;
    // Within 0.01 pixel of the axis line's span.
    BOOL IsPointInAxisRange(const CZaraPoint& pt) const;
    BOOL IsValueInRange3D(double dblValue) const;
    void GetAxisPoints3DDiagram(CZaraPoint& ptStart, CZaraPoint& ptEnd) const
    {
        ptStart = m_pt3DStart;
        ptEnd = m_pt3DEnd;
    }
    // Pixels per value unit of one major interval.
    double GetMajorUnitSize() const;
    // Pixels per value of a fixed interval width axis (scaled).
    double GetFixedIntervalUnit() const { return FixedIntervalScale(); }
    void SetDisplayedRange(double dblMin, double dblMax)
    {
        m_dblMinDisplayedValue = dblMin;
        m_dblMaxDisplayedValue = dblMax;
    }
    // 0 leaves the unit to the scale; a negative unit or one that is not a
    // number is refused (the scale could not step by it).
    void SetMajorUnit(double dblMajorUnit)
    {
        if (dblMajorUnit >= 0.0 && std::isfinite(dblMajorUnit))
            m_dblMajorUnit = dblMajorUnit;
    }

    // Automatic scale. A requested count of -1 means automatic.
    virtual void CalcMajorMinorUnits(CZaraGraphicsManager* pGM, int nRequestedCount = -1);
    // bNotAnchored: the range need not reach zero; dblFactor: headroom above the data.
    virtual void CalcMinMaxDisplayedValues(BOOL bNotAnchored, double dblFactor);
    virtual int CalcNumberOfIntervals(int nRequestedCount);
    virtual double GetMajorUnitFromIntervalWidth() const;
    virtual void SetFixedMajorUnit(double dblUnit, BOOL bFixed);
    // The smallest 1-2-5 step (times a power of ten) that splits the range
    // into at most nCount / dblTolerance parts.
    double CalcNiceUnit(int nCount, double dblRange, double dblTolerance) const;
    // The smallest multiple of the unit above the value, with headroom.
    double RoundToUnit(double dblValue, double dblUnit, double dblFactor) const;
    int GetFixedIntervalLabelStep() const;
    // bForce: the scroll range becomes [a, b]; else it only widens, and not
    // while a range state is saved.
    void SetMinMaxValues(double dblA, double dblB, BOOL bForce);
    void SetValueRange(double dblMin, double dblMax)
    {
        m_dblMinValue = dblMin;
        m_dblMaxValue = dblMax;
    }
    double GetMajorUnit() const { return m_dblMajorUnit; }
    double GetMinorUnit() const { return m_dblMinorUnit; }
    BOOL IsScaleValid() const { return m_bScaleValid; }
    BOOL IsScaleFromOpposite() const { return m_bScaleFromOpposite; }
    BOOL IsFixedMajorUnit() const { return m_bFixedMajorUnit; }

    // Scale breaks: the axis cut into parts between breaks, found in the
    // data or given by the user; only flat, linear axes without scrolling use them.
    virtual BOOL CanUseScaleBreaks() const;
    BOOL IsScaleBreakActive() const;
    virtual void UpdateScaleBreaks();
    virtual void BuildScalePartsFromBreaks();
    BOOL AddValueToScaleParts(const CZaraChartValue& value, double dblGap, const CZaraChartSeries* pSeries);
    BOOL UpdateScaleParts(double dblGap);
    void MergeScaleParts(double dblGap, BOOL bKeepCount);
    void RoundScaleParts();
    void AssignScalePartPositions();
    void CalcScalePartRanges(CZaraGraphicsManager* pGM);
    void CalcScalePartPositions();
    void CalcScalePartLabelSizes(CZaraGraphicsManager* pGM);
    BOOL IsScalePartShown(const CZaraChartAxisScalePart& part) const;
    int GetShownScalePartCount() const;
    BOOL FindScalePartByValue(double dblValue, CZaraChartAxisScalePart& part) const;
    BOOL FindScalePartAtPoint(const CZaraPoint& pt, CZaraChartAxisScalePart& part, int& nIndex) const;
    BOOL FindScaleBreakByValue(double dblValue, CZaraChartAxisScaleBreak& brk, int& nIndex) const;
    BOOL FindScaleBreakAtPoint(const CZaraPoint& pt, CZaraChartAxisScaleBreak& brk, int& nIndex) const;
    // The 2-D major grid walked part by part across active scale breaks.
    void DrawMajorGridLinesByParts(const std::function<void(const CZaraPoint&, double)>& drawLine);
    // Moves a walk over the axis' values on to the part at pos; FALSE at the end
    // or at a part that is not shown.
    BOOL NextScalePart(CZaraChartAxisScalePart& part, POSITION& pos, double& dblStep, double& dblValue,
                       double& dblEnd) const;
    virtual double ScalePartValueToPoint(double dblValue, BOOL bNoOffset) const;
    virtual double ScalePartPointToValue(const CZaraPoint& pt, int nRound) const;
    // The gap between every two shown parts, through the chart.
    virtual void OnDrawScaleBreaks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);

    // Depth axes keep their orientation.
    void SetVertical(BOOL bVertical);
    void SetThumbnailMode(BOOL bOn);
    void SaveRangeState();
    void RestoreRangeState();
    BOOL IsRangeSaved() const { return m_bRangeSaved; }

    int GetAxisID() const { return m_nAxisID; }
    void SetAxisID(int nID) { m_nAxisID = nID; }
    int GetPositionCode() const { return m_nPositionCode; }
    CZaraChartVisualObject* GetChart() const { return m_pChart; }
    void SetChart(CZaraChartVisualObject* pChart) { m_pChart = pChart; }
    BOOL IsOppositeSide() const { return m_bOppositeSide; }
    BOOL IsMajorGridVisible() const { return m_bShowMajorGrid; }
    void ShowMajorGrid(BOOL bShow) { m_bShowMajorGrid = bShow; }
    int GetCrossType() const { return m_nCrossType; }
    void SetCrossType(int nCrossType) { m_nCrossType = nCrossType; }
    double GetMinValue() const { return m_dblMinValue; }
    double GetMaxValue() const { return m_dblMaxValue; }
    double GetMinDisplayedValue() const { return m_dblMinDisplayedValue; }
    double GetMaxDisplayedValue() const { return m_dblMaxDisplayedValue; }
    double GetScrollMinimum() const { return m_dblScrollMin; }
    double GetScrollMaximum() const { return m_dblScrollMax; }
    void SetScrollRange(double dblMin, double dblMax)
    {
        m_dblScrollMin = dblMin;
        m_dblScrollMax = dblMax;
    }
    void EnableZoom(BOOL bEnable) { m_bEnableZoom = bEnable; }
    void EnableScroll(BOOL bEnable) { m_bEnableScroll = bEnable; }
    void SetLogScale(BOOL bSet) { m_bLogScale = bSet; }
    CZaraChartSeries* GetIndexedSeries() const { return m_pIndexedSeries; }
    BOOL IsThumbnailMode() const { return m_bThumbnailMode; }

    // Settings without operations of their own; the layout and drawing read
    // and write them directly.
    DAROChartFormatLine m_axisLineFormat;
    CZaraBrush m_brInterlace;
    CZaraBrush m_brInterlaceWall1;
    double m_dblLabelsOffset;
    double m_dblNameOffset;
    BOOL m_bShowName;
    CString m_strName;
    CZaraRect m_rectName;
    DAROChartFormatLabel m_nameFormat;
    CString m_strLabelSample;
    CZaraSize m_sizeFixedLabel;
    CZaraSize m_sizeMaxLabel;
    CZaraRect m_rectLabels;
    DAROChartFormatLabel m_labelsFormat;
    int m_nMajorTickMarkType;
    int m_nMinorTickMarkType;
    int m_nLabelPosition;
    DAROChartFormatLine m_majorGridFormat;
    DAROChartFormatLine m_minorGridFormat;
    double m_dblCrossValue;
    CString m_strCustomFormat;
    BOOL m_bReversed;
    BOOL m_bReserved1;
    BOOL m_bVisible;
    BOOL m_bAlwaysVisible;
    int m_nRequestedIntervalCount;
    BOOL m_bDateValues;
    BOOL m_bNoZeroAnchoring;
    // The last mouse point on the axis: a pan scrolls by the distance from it.
    CZaraPoint m_ptTracked;
    BOOL m_bDataTableMark;
    int m_nIntervalCount;
    int m_nAllLabelsIntervalCount;
    BOOL m_bShowMinorGrid;
    int m_nMinorCount;
    double m_dblLogBase;
    double m_dblDisplayUnits;
    int m_nMajorTickLength;
    int m_nMinorTickLength;
    CZaraPoint m_ptAxisStart;
    CZaraPoint m_ptAxisEnd;
    CZaraPoint m_ptPrevAxisStart;
    CZaraPoint m_ptPrevAxisEnd;
    BOOL m_bDataBetweenTickMarks;
    int m_nColumnOverlapPercent;
    int m_nColumnGapPercent;
    BOOL m_bScaleFromOpposite;
    BOOL m_bClamp3DValues;
    BOOL m_bFixedIntervalMode;
    int m_nFixedIntervalWidth;
    int m_nLabelStep;
    int m_nFirstLabelOffset;
    BOOL m_bLinearFixedIntervals;
    BOOL m_bFixedMajorUnit;
    double m_dblMajorUnit;
    double m_dblMinorUnit;
    BOOL m_bThinCategories;
    BOOL m_bFixedIntervalCount;
    int m_nIntervalCountSetting;
    double m_dblMajorUnitStep;
    int m_nIntervalWidth;
    BOOL m_bUnzoomWhenDataLeave;
    BOOL m_bReserved2;
    BOOL m_bInterlaced;
    int m_nFirstInterlacedInterval;
    int m_nInterlaceStep;
    double m_dblMaxZoomRatio;
    BOOL m_bShowScrollBar;
    CZaraRect m_rectScrollBar;
    double m_dblScrollBarSize;
    double m_dblMinThumbSize;
    BOOL m_bThumbGrips;
    BOOL m_bScrollBarFarSide;
    CZaraRect m_rectThumb;
    CZaraRect m_rectLowGrip;
    CZaraRect m_rectHighGrip;
    BOOL m_bNegativeValuesAllowed;
    BOOL m_bLabelsStartUnitEarly;
    BOOL m_bLabelSkipping;
    BOOL m_bReserved3;
    CZaraChartAxis* m_pPerpendicularAxis;
    BOOL m_bGridSpansPerpendicular;
    CZaraChartAxis* m_pNextSplitAxis;
    CZaraChartAxis* m_pPrevSplitAxis;
    int m_nSplitResizeTolerance;
    double m_dblSplitStartPercent;
    double m_dblSplitEndPercent;
    int m_nSplitGap;
    CArray<CRect, const CRect&> m_arMajorGridHitRects;
    CArray<CRect, const CRect&> m_arMinorGridHitRects;
    double m_dblSmallestInterval;
    BOOL m_bScaleBreaksEnabled;
    CList<CZaraChartAxisScaleBreak, const CZaraChartAxisScaleBreak&> m_lstScaleBreaks;
    CList<CZaraChartAxisScalePart, const CZaraChartAxisScalePart&> m_lstScaleParts;
    ScaleBreakOptions m_scaleBreakOptions;
    BOOL m_bSavedScrollEnabled;
    BOOL m_bSavedZoomEnabled;
    double m_dbl3DLength;
    CZaraPoint m_pt3DStart;
    CZaraPoint m_pt3DEnd;
    BOOL m_bInterlaceOnWall1;
    BOOL m_bInterlaceOnWall2;
    // Runs the drawing with only one of the two wall flags kept, then restores both.
    static void DrawOnOneWall(BOOL& bWall1, BOOL& bWall2, BOOL bFirstWall, const std::function<void()>& draw);
    // One band of a 3-D wall through the diagram's engine.
    void FillBand3D(CZaraChartDiagram3D* pDiagram, const CZaraPoint& pt1, const CZaraPoint& pt2,
                    const CZaraPoint& pt3, const CZaraPoint& pt4, const CZaraBrush& brush);
    // Segments of the primary axes a depth-buffer engine draws a grid line
    // over: the line would fight the axis for its pixels.
    typedef CArray<CZaraPoint, const CZaraPoint&> AxisLines3D;
    void CollectAxisLines3D(AxisLines3D& arLines) const;
    // A 3-D grid line from the axis across the first wall and on across the
    // second, at dblValue; the chart is handed dblReported (a minor line of a
    // logarithmic axis reports the value its decade starts at).
    void DrawGridLine3D(CZaraGraphicsManager* pGM, const CZaraPoint& pt, double dblValue, double dblReported,
                        const DAROChartFormatLine& format, BOOL bMajor, const AxisLines3D* pAxisLines = NULL);
    BOOL m_bGridOnWall1;
    BOOL m_bGridOnWall2;
    // Series on this axis are clipped to the plot area itself, without the
    // pixel of slack the series pass otherwise gives each side.
    BOOL m_bExactClipping = FALSE;

protected:
    // Every walk over the axis' values stops after this many steps: a step
    // lost in the values' precision or a range of billions of units.
    static const int kMaxWalkSteps = 100000;
    // Minor marks per interval beyond this many cannot be told apart; the
    // count is a public field, and each mark is a drawing call.
    static const int kMaxMinorCount = 1000;
    // The minor count the units and the drawing use: the field held to
    // kMaxMinorCount (a count of 0 or less stays as it is).
    int GetMinorCountInUse() const { return m_nMinorCount < kMaxMinorCount ? m_nMinorCount : kMaxMinorCount; }
    // An interval count from a double: truncated toward zero and held within
    // the walks' bound (NaN gives 0). A range of billions of units or a unit
    // near zero would otherwise wrap the int.
    static int IntervalCountOf(double dbl);
    // The walk over the major values shared by the drawing: the step, the
    // minor step, the first value and the last value (with the threshold).
    void GetDrawingWalk(double& dblStep, double& dblMinorStep, double& dblStart, double& dblEnd) const;
    // Where the walk of the major values starts; each value is counted in whole steps from it.
    double GetDrawingWalkStart() const;
    // How far past its end a walk of that step still takes a value.
    double GetWalkTolerance(double dblStep) const;
    // The next value of the walk; a log axis steps by powers of its base.
    double NextDrawingValue(double dblValue, double dblStep, double& dblExponent) const;
    void BuildTickMark(const CZaraPoint& pt, int nType, double dblLength, double dblScrollBar, CZaraPoint& ptFrom,
                       CZaraPoint& ptTo) const;
    void GetGridTemplate(const CZaraRect& rectDiagram, CZaraPoint& ptStart, CZaraPoint& ptEnd) const;
    void GetGridLine(const CZaraPoint& pt, const CZaraPoint& ptStart, const CZaraPoint& ptEnd, CZaraPoint& ptFrom,
                     CZaraPoint& ptTo) const;
    BOOL IsBeyondAxisEnd(const CZaraPoint& pt) const;
    // The line's bounds grown by 4 pixels across it, truncated.
    CRect GridHitRect(const CZaraPoint& ptFrom, const CZaraPoint& ptTo) const;

    // The fixed end; bMaximum picks the maximum variant.
    BOOL SetFixedEnd(double dblValue, BOOL bByZoom, BOOL bMaximum);
    // Largest label height of a vertical axis, width of a horizontal one.
    double GetLabelExtent() const { return IsVertical() ? m_sizeMaxLabel.cy : m_sizeMaxLabel.cx; }
    // The chart's scale ratio along the axis (1 without a chart).
    double GetScaleRatioAlong() const;
    // The linear, log, fixed-interval or scale-part mapping behind ValueFromPoint.
    double ValueFromPointImpl(const CZaraPoint& pt, int nRoundMode) const;
    // Offset of a point along the axis from its start, in the value direction.
    double ScreenOffset(const CZaraPoint& pt) const;
    // Pixels per value of a fixed interval.
    double FixedIntervalScale() const;
    // No saved range state; the interval settings seeded with their defaults.
    void ClearSavedRange();
    // The labels' content margin of the thumbnail mode.
    void ApplyLabelsMargin();

    BOOL m_bScaleValid;
    int m_nAxisID;
    int m_nPositionCode;
    int m_nCrossType;
    BOOL m_bThumbnailMode;
    double m_dblMaxDisplayedValue;
    double m_dblMinDisplayedValue;
    BOOL m_bShowMajorGrid;
    BOOL m_bLogScale;
    CZaraChartSeries* m_pIndexedSeries;
    BOOL m_bIndexedStep = FALSE;
    BOOL m_bIsVertical;
    BOOL m_bFixedDisplayRange;
    BOOL m_bFixedMinimum;
    BOOL m_bFixedMaximum;
    BOOL m_bOppositeSide;
    double m_dblMinValue;
    double m_dblMaxValue;
    // Saved by SaveRangeState.
    BOOL m_bSavedFixedDisplayRange;
    BOOL m_bSavedFixedMinimum;
    BOOL m_bSavedFixedMaximum;
    double m_dblSavedMinValue;
    double m_dblSavedMaxValue;
    double m_dblSavedMinDisplayedValue;
    double m_dblSavedMaxDisplayedValue;
    int m_nSavedFixedIntervalWidth;
    int m_nSavedLabelStep;
    BOOL m_bRangeSaved;
    BOOL m_bStockValueAxis;
    BOOL m_bEnableZoom;
    BOOL m_bEnableScroll;
    double m_dblScrollMin;
    double m_dblScrollMax;
    BOOL m_bAlwaysShowScrollBar;
    CZaraChartVisualObject* m_pChart;
};
