#pragma once
// One data series of a chart: its data points, its identity in the chart
// (category and series type), its axes, its format and its colour index.

#include <afxtempl.h>

#include "CZaraChartDataPoint.h"
#include "CZaraChartValueArray.h"
#include "CZaraLifeline.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "CZaraSize.h"
#include "CZaraVisualDataObject.h"
#include "DAROChartFormatSeries.h"
#include "DAROSeriesColors.h"

class CZaraBaseChartImpl;
class CZaraChartBaseFormula;
class CZaraChartErrorBarsSeries;
class CZaraChartAxis;
class CZaraChartDataPoint;
class CZaraChartShape3D;
class CZaraChartVisualObject;
class CZaraGraphicsManager;
struct DAROChartHitResult;

class CZaraChartSeries : public CZaraVisualDataObject {
    DECLARE_DYNCREATE(CZaraChartSeries)

public:
    // Series types.
    enum { TYPE_SIMPLE = 1, TYPE_STACKED = 2, TYPE_STACKED100 = 3, TYPE_RANGE = 4 };
    // Related axis kinds.
    enum { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };

    CZaraChartSeries();
    // Type 0 takes the chart's type.
    CZaraChartSeries(CZaraChartVisualObject* pChart, int nCategory, int nSeriesType);
    ~CZaraChartSeries() override;

    CZaraChartSeries(const CZaraChartSeries&) = delete;
    CZaraChartSeries& operator=(const CZaraChartSeries&) = delete;

    // The series owns the point; returns its index.
    virtual int AddDataPoint(CZaraChartDataPoint* pDataPoint);
    virtual int AddDataPointY(double dblY, const DAROChartFormatSeries* pFormat = NULL, int nUserData = 0);
    virtual int AddDataPointXY(double dblY, double dblX, const DAROChartFormatSeries* pFormat = NULL,
                               int nUserData = 0);
    virtual int AddDataPointText(const CString& strCategory, double dblY, const DAROChartFormatSeries* pFormat = NULL,
                                 int nUserData = 0);
    virtual int AddDataPointXOnly(double dblX, int nUserData = 0, const DAROChartFormatSeries* pFormat = NULL);
    // Through AddEmptyDataPointText.
    virtual int AddEmptyDataPoint(int nUserData = 0, const DAROChartFormatSeries* pFormat = NULL);
    virtual int AddEmptyDataPointText(const CString& strCategory, int nUserData = 0,
                                      const DAROChartFormatSeries* pFormat = NULL);
    // A deep copy of the point, its own format and 3-D shape included.
    virtual int AddDataPointCopy(const CZaraChartDataPoint& point);
    // One point per Y value, with the X and size values of the same index
    // where the arrays reach; the ranges only when bRecalc. A virtual formula
    // series keeps none.
    virtual void AddDataPoints(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                               const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE);
    // Compact storage: the values go into three arrays of doubles instead of
    // one object per point, and the X axis shows them by index in intervals
    // of a fixed width. 3-D categories and history mode add objects instead.
    virtual void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                                      const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE);
    // The form that the kinds without compact storage answer with.
    void AddDataPointsAsObjects(const CArray<double, double>& arY, const CArray<double, double>* pX,
                                const CArray<double, double>* pSize, BOOL bRecalc)
    {
        AddDataPoints(arY, pX, pSize, bRecalc);
    }
    // Compact while the Y array holds values (a stock series while it holds
    // records).
    virtual BOOL IsCompact() const { return IsCompactStorage(); }
    BOOL IsCompactStorage() const { return !m_arCompactY.IsEmpty(); }
    // The stored Y value read as empty (when the empty-value mode is not 0).
    virtual double GetCompactEmptyValue() const { return m_dblCompactEmptyValue; }
    void SetCompactEmptyValue(double dblValue) { m_dblCompactEmptyValue = dblValue; }
    // Indexes below it are hidden.
    virtual int GetCompactFirstIndex() const { return m_nCompactFirstIndex; }
    void SetCompactFirstIndex(int nIndex) { m_nCompactFirstIndex = nIndex < 0 ? 0 : nIndex; }
    // Resizes the compact Y (0), X (1) or size (3) array to nSize, or by it
    // when bRelative; new places hold 0.
    virtual void ResizeValueArray(int nSize, BOOL bRelative, int nComponent);
    // Index-mode intervals the X axis gets in compact storage.
    int m_nIndexIntervalWidth = 32;
    int m_nIndexLabelsPerInterval = 1;

    // -1 when the series does not hold the point.
    virtual int FindDataPointIndex(const CZaraChartDataPoint* pPoint) const;
    // Deletes a run of points inside the series; nothing for a run that
    // leaves it.
    virtual void RemoveDataPoints(int nStart, int nCount, BOOL bFreeExtra = FALSE);
    // Moves a run of points to another index, deleting the points they land
    // on; the places they leave stay empty. The run is taken out first, so it
    // may land on itself.
    virtual void MoveDataPoints(int nFrom, int nTo, int nCount);
    // Deep copies of every point without their 3-D shapes (an empty point
    // for an empty place); the caller owns them. Returns their count.
    virtual int CopyDataPointsTo(CArray<CZaraChartDataPoint*, CZaraChartDataPoint*>& arPoints) const;
    // A point's 3-D shape. Setting one gives it to the point (the old one is
    // deleted); the copy form clones the shape. Nothing happens without a
    // point at the index (the caller keeps its shape).
    virtual CZaraChartShape3D* GetDataPointShape3D(int nIndex) const;
    virtual void SetDataPointShape3D(CZaraChartShape3D* pShape, int nIndex);
    virtual void SetDataPointShape3DCopy(const CZaraChartShape3D& shape, int nIndex);
    // A virtual formula series counts the points its formula computed.
    virtual int GetDataPointCount() const;
    // NULL outside the points.
    virtual CZaraChartDataPoint* GetDataPointAt(int nIndex) const;
    // Nothing for a virtual formula series: its ranges are the formula's.
    virtual void RemoveAllDataPoints();

    // The series format outside the points; else the point's own format,
    // created as a copy of the series format when bCreate.
    virtual DAROChartFormatSeries* GetDataPointFormat(int nIndex, BOOL bCreate);
    const DAROChartFormatSeries& GetSeriesFormat() const { return m_formatSeries; }

    // Index -1: the series' own colour index. FALSE without a point (compact
    // values have none to keep it).
    virtual BOOL SetColorIndex(int nDataPointIndex, int nColorIndex);
    virtual int GetColorIndex(int nDataPointIndex) const;
    // Never in history mode.
    virtual BOOL IsColorEachDataPoint() const { return m_bColorEachDataPoint && !m_bHistoryMode; }
    virtual BOOL ShowsSeriesTitle() const { return FALSE; }
    // Where the chart writes the series' name above (or below) its figure;
    // empty for series without a title of their own.
    virtual CZaraRect GetTitleRect() const { return CZaraRect(); }
    // What the series' figure covers (pie, doughnut, pyramid, funnel): the
    // series clip grows to it vertically. Empty for series drawn against axes.
    virtual CZaraRect GetBoundsRect() { return CZaraRect(); }

    virtual CZaraChartAxis* GetRelatedAxis(int nKind) const;
    virtual void SetRelatedAxis(CZaraChartAxis* pAxis, int nKind);
    virtual void SetRelatedAxes(CZaraChartAxis* pAxisX, CZaraChartAxis* pAxisY, CZaraChartAxis* pAxisZ);
    // Rebinds the first kind (X, Y, Z) bound to the old axis.
    virtual void ReplaceRelatedAxis(CZaraChartAxis* pOld, CZaraChartAxis* pNew);
    // Any related axis is a custom or split one.
    BOOL UsesCustomAxes() const;
    // Primary axes (or on a 3-D chart with the depth axis); else the secondary ones.
    virtual void BindDefaultAxes(BOOL bPrimary);

    void SetCurveType(int nCurveType) { m_formatSeries.m_nCurveType = nCurveType; }
    // Setters of a point's format (index -1: the series format).
    void ShowDataLabels(BOOL bShow, int nDataPointIndex = -1);
    // The connector to the label's nearest edge is the framed label's: both
    // names set one switch, as do the straight connector and the leader line.
    // Neither tells the chart.
    void SetDataLabelNearestEdge(int nNearestEdge, int nDataPointIndex = -1);
    void SetDataLabelStraightConnector(int nStraight, int nDataPointIndex = -1);
    void SetDataLabelFrame(BOOL bFrame, int nDataPointIndex = -1) { SetDataLabelNearestEdge(bFrame, nDataPointIndex); }
    void SetDataLabelLeaderLine(BOOL bLeaderLine, int nDataPointIndex = -1)
    {
        SetDataLabelStraightConnector(bLeaderLine, nDataPointIndex);
    }
    void SetDataLabelAngle(double dblAngle, int nDataPointIndex = -1);
    void SetMarkerOptions(int nShape, BOOL bShown, int nSize, int nDataPointIndex = -1);

    // Value ranges by component.
    virtual CZaraChartValue GetMinValue(int nComponent) const { return m_arMinValues.GetAtOrEmpty(nComponent); }
    virtual CZaraChartValue GetMaxValue(int nComponent) const { return m_arMaxValues.GetAtOrEmpty(nComponent); }
    virtual void ResetMinMaxValues();
    // Widens the ranges by one value of the point at nIndex.
    virtual void UpdateMinMaxValues(const CZaraChartValue& value, int nComponent, int nIndex);
    virtual void RecalcMinMaxValues();
    void StoreMinValue(double dblValue, int nComponent);
    void StoreMaxValue(double dblValue, int nComponent);
    virtual CZaraChartValue GetDataPointValue(int nIndex, int nComponent) const;
    virtual BOOL SetDataPointValue(int nIndex, double dblValue, int nComponent);
    virtual BOOL HasXValues() const
    {
        return IsCompactStorage() ? !m_arCompactX.IsEmpty() : (m_bHasXValues || !m_arCompactX.IsEmpty());
    }
    virtual BOOL HasZValues() const { return m_bHasZValues; }
    // X values for component 1, Z values otherwise.
    virtual BOOL HasComponentValues(int nComponent) const
    {
        return nComponent == CZaraChartValue::COMPONENT_X ? HasXValues() : m_bHasZValues;
    }
    // 0 empty values count as their number; 1 and 2 leave them out. FALSE
    // when the chart was deleted as it was redrawn.
    virtual BOOL SetEmptyValueMode(int nMode, BOOL bRecalc = TRUE);
    int GetEmptyValueMode() const { return m_nEmptyValueMode; }
    // TRUE: the range recalculation keeps to the X axis' fixed range.
    virtual BOOL IsXRangeFiltered() const { return TRUE; }
    double GetMinXStep() const { return m_dblMinXStep; }
    // The visible window's ends.
    int GetFirstVisibleIndex() const
    {
        int nFirst = 0;
        int nLast = -1;
        GetVisibleWindow(nFirst, nLast);
        return nFirst;
    }
    int GetLastVisibleIndex() const
    {
        int nFirst = 0;
        int nLast = -1;
        GetVisibleWindow(nFirst, nLast);
        return nLast;
    }
    // The index range the last range recalculation found.
    int GetRecalcFirstIndex() const { return m_nFirstVisibleIndex; }
    int GetRecalcLastIndex() const { return m_nLastVisibleIndex; }

    // With an X axis: on makes the series the axis' indexed series when it
    // has none; off releases the axis when the series is its indexed series.
    virtual void SetIndexMode(BOOL bIndexMode);
    virtual BOOL IsIndexMode() const { return m_bIndexMode; }

    // The fill gradients of the series and its points turn the other way.
    virtual void FlipGradients();

    // Layout hook, called for every visible series before the chart's layout.
    virtual void OnCalcLayout(CZaraGraphicsManager* /*pGM*/) {}
    // A percent series recalculates its ranges once per change.
    void EnsureStacked100MinMax();
    BOOL IsStacked100Valid() const { return m_bStacked100Valid; }

    // The brushes for a point (-1: the series): the format's own where they
    // are set, the theme's for the colour index elsewhere. Returns the format.
    virtual DAROChartFormatSeries* GetColors(DAROSeriesColorsRefs& refs, int nIndex);

    // Hands the ratio to the series format and the points' own formats; the
    // range hint, measured at the old scale, is dropped.
    virtual void SetScaleRatio(const CZaraSize& sizeRatio, const CZaraSize& sizeOld);
    // Two values a kind keeps between layouts (the percent series: their
    // largest data label).
    virtual const CZaraSize& GetValueRangeHint() const { return m_rangeHint; }
    virtual void ResetValueRangeHint() { m_rangeHint = CZaraSize(); }

    // Legend entries.
    BOOL IsLegendEntryVisible() const;
    // A trend line is one entry, whatever its source's points.
    virtual int GetLegendEntryCount() const;
    virtual BOOL IsDataPointLegendEntryVisible(int nIndex) const;
    // The point's own legend text, else its label by the kind's legend
    // content; the series name outside the points.
    virtual void GetDataPointLegendLabel(int nIndex, CString& strText) const;
    // Label content of per-point legend entries: the X text here.
    virtual int GetDefaultDataPointLegendContent() const { return 0x010; }
    // Set while a legend text is formatted: kinds that label differently in
    // the legend read it.
    BOOL IsFormattingLegendLabel() const { return m_bFormattingLegendLabel; }
    // Kinds that can leave out negative values answer the stored switch.
    virtual BOOL IsSkipNegativeValues() const { return FALSE; }
    virtual void SetSkipNegativeValues(BOOL bSkip) { m_bSkipNegativeValues = bSkip; }
    // Line kinds: the polygon the line forms is filled.
    virtual BOOL IsFilled() const { return FALSE; }
    // A doughnut ring drawn inside the chart's other rings.
    virtual BOOL IsNestedDoughnut() const { return FALSE; }

    // Formulas. The series keeps a copy of the formula, bound to it and calculated.
    void SetFormula(const CZaraChartBaseFormula& formula, BOOL bRedraw = FALSE);
    CZaraChartBaseFormula* GetFormula() const { return m_pFormula; }
    // The formula when it is not a virtual formula.
    CZaraChartBaseFormula* GetTrendFormula() const;
    BOOL HasTrendFormula() const { return GetTrendFormula() != NULL; }
    // A series drawn from a virtual formula, without points of its own.
    BOOL IsFormulaSeries() const;
    // The virtual formula's screen points; the series' own (empty) array for
    // other series.
    virtual const CZaraPointsArray& GetVirtualPoints() const;
    // Asked first by a virtual formula for its value at an X; TRUE supplies it.
    virtual BOOL OnGetVirtualValue(double /*dblX*/, CZaraChartValue& /*value*/, DWORD_PTR /*dwUserData*/)
    {
        return FALSE;
    }
    // The chart's screen point of a value array for this series; (0, 0) without a chart.
    virtual CZaraPoint ValuesToScreenPoint(const CZaraChartValueArray& values, int nIndex);

    // Error bars: a series of their own holding the two ends at every index,
    // calculated by a copy of the formula. -1 flags stand for 7 (both ends, caps).
    virtual BOOL SetErrorBars(const CZaraChartBaseFormula& formula, int nFlags = -1);
    virtual BOOL UpdateErrorBars(int nFlags = -1);
    virtual void RemoveErrorBars();
    CZaraChartErrorBarsSeries* GetErrorBars() const { return m_pErrorBars; }
    // The value the bars start from: the common base for Y when it is set, else the point's own.
    virtual CZaraChartValue GetErrorBarValue(int nIndex, int nComponent) const;
    virtual CZaraChartValue GetErrorBarDisplayValue(int nIndex, int nComponent) const;
    // Where the bars start on the screen.
    // Where the point's error bar starts: its screen point, moved to the common
    // base value along the value axis when the error bars have one.
    virtual CZaraPoint GetErrorBarScreenPoint(int nIndex);

    // Whether the series can take the category.
    virtual BOOL IsChartCategoryCompatible(int nCategory) const;
    // Takes the category and type; may put a series of another class in its
    // place in the chart (and delete itself). Returns the series now in place.
    virtual CZaraChartSeries* SetChartType(int nCategory, int nType, BOOL bSetDirty = TRUE, BOOL bRedraw = FALSE);
    // Told before a series of another class replaces it.
    virtual void PrepareCategoryChange(int /*nCategory*/) {}
    virtual int GetDefaultGradientType() const { return 0; }
    // The series' gradient, none while the chart's theme is flat.
    int GetThemeGradientType() const;
    // Points, format, name, legend and colour settings, the chart and axes;
    // not the ranges, stack group, index mode or animation.
    using CZaraVisualDataObject::CopyFrom;
    virtual void CopyFrom(const CZaraChartSeries& src);
    // Shadows: the format's switch (kinds drawn without one answer FALSE), its
    // angle (the kind's default when negative) and its transparency under
    // the theme's opacity, in percent.
    virtual BOOL IsShadowEnabled() const { return m_formatSeries.m_shadow.m_bShown; }
    virtual int GetDefaultShadowAngle() const { return 315; }
    int GetShadowAngle() const;
    int GetShadowTransparency() const;
    // On a 3-D chart every point's shape forgets its cached side formats.
    void ResetShapes3DFormats();
    // The fills of the series and of points with a format of their own turn
    // their linear gradients a quarter turn (top-to-bottom to left-to-right
    // and back); other gradients stay.
    void SwapGradientDirection();
    // The chart's colour refresh of the series; by default the shapes' formats.
    virtual void UpdateShapes3D() { ResetShapes3DFormats(); }

    // Screen positions. Each point keeps entry 0 at its own value and, for a
    // stacked segment or a range, entry 1 at the other end.
    virtual void CalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // Forgets the shape and label rectangles and label lines kept by index
    // (compact series and stock records): the next layout stores them again
    // only for the points it places.
    void ClearScreenPositionCache();
    // The simple series' positions over the visible window, whatever the
    // series type.
    void CalcScreenPositionsSimple(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // The index window that positions and drawing work on: the X axis' visible
    // range and two points more on either side, or the indexed range.
    void GetVisibleWindow(int& nFirst, int& nLast) const;
    virtual CZaraPoint GetDataPointScreenPoint(int nIndex, int nPoint) const;
    virtual void SetDataPointScreenPoint(int nIndex, int nPoint, const CZaraPoint& pt);
    virtual void ClearDataPointScreenPoints(int nIndex);
    virtual int GetDataPointScreenPointCount(int nIndex) const;
    // No screen point, or no point at all.
    virtual BOOL IsDataPointHidden(int nIndex) const;
    // The animated display copy while it holds a value, else the value.
    virtual CZaraChartValue GetDataPointDisplayValue(int nIndex, int nComponent) const;
    virtual CZaraRect GetDataPointBounds(int nIndex) const;
    virtual void SetDataPointBounds(int nIndex, const CZaraRect& rect);
    // The plot rectangle of the series' X and Y axes; empty without both.
    virtual CZaraRect GetAxesRect() const;
    // The last point whose shape, widened by its marker, holds the point.
    virtual BOOL HitTestDataPoint(const CZaraPoint& pt, DAROChartHitResult* pHit);
    // How far around its bounds a point answers hit tests.
    virtual CZaraSize GetDataPointHitMargin(const DAROChartFormatMarker& marker) const;
    // -1 reads as straight lines.
    int GetCurveType() const { return m_formatSeries.m_nCurveType == -1 ? 1 : m_formatSeries.m_nCurveType; }
    virtual BOOL IsColorEachSegment() const { return FALSE; }
    // Every value of the point empty (or no point).
    BOOL IsDataPointEmpty(int nIndex) const;
    // Data labels. The text from the content flags (series name, category,
    // X, Y, percentage, size), joined by the format's separator.
    virtual BOOL FormatDataLabel(int nIndex, int nContent, CString& strText) const;
    // The category text of a point in labels: its own category name.
    virtual CString GetDataPointCategory(int nIndex) const;
    // Stores the text in the point and as the X axis' category label; FALSE
    // without a point.
    virtual BOOL SetDataPointCategory(const CString& strCategory, int nIndex);
    // The point's own data label text, shown instead of the formatted label.
    virtual BOOL SetDataPointDataLabelText(int nIndex, const CString& strText);
    // TRUE when the point has a text of its own.
    virtual BOOL GetDataPointDataLabelText(int nIndex, CString& strText) const;
    // The point's integer label option (1: the label wraps); 0 without point.
    virtual BOOL SetDataPointLabelOption(int nOption, int nIndex);
    virtual int GetDataPointLabelOption(int nIndex) const;
    // The label's connector from its near end; TRUE when it is a line.
    virtual BOOL GetDataPointLabelLine(int nIndex, CZaraPoint& pt1, CZaraPoint& pt2, CZaraPoint& pt3) const;
    // The points' category texts become the X axis' category labels (up to
    // 500 points, not on a date axis).
    virtual void FillAxisCategoryLabels();
    // A copy of the point's values; empty (and FALSE) without point.
    virtual BOOL GetDataPointValues(int nIndex, CZaraChartValueArray& values) const;
    // The point's own format, else the series format.
    virtual const DAROChartFormatSeries* GetDataPointFormatConst(int nIndex) const;
    // Colours and legend entries per point; the chart reassigns the colour indexes.
    virtual void SetColorEachDataPoint(BOOL bSet, BOOL bRedraw = FALSE);
    // A point's own format takes the series' brushes again.
    virtual void ResetDataPointColors(int nIndex);
    // The pointer array resized: points beyond are deleted, new places empty.
    virtual void SetDataPointArraySize(int nCount);
    // The point's own angle and distance, else the format's; 0 without point.
    virtual double GetDataPointLabelAngle(int nIndex) const;
    virtual double GetDataPointLabelDistance(int nIndex) const;
    // FALSE without a point; compact values keep the rectangle by index.
    virtual BOOL SetDataPointLabelRect(int nIndex, const CZaraRect& rect);
    virtual CZaraRect GetDataPointLabelRect(int nIndex) const;
    // FALSE once the label arrangement found no free place for the point's
    // label; every layout starts it again at TRUE.
    void SetDataPointLabelPlaced(int nIndex, BOOL bPlaced);
    BOOL IsDataPointLabelPlaced(int nIndex) const;
    // The label's connector: near end, the point, far end. FALSE without a
    // point; compact values keep the line by index.
    virtual BOOL SetDataPointLabelLine(int nIndex, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                       const CZaraPoint& pt3);
    // The point, the near and the far end of the label's leader lines.
    BOOL GetDataLabelLinePoints(int nIndex, CZaraPoint& ptPoint, CZaraPoint& ptNear, CZaraPoint& ptFar) const;
    // The value text of a point (the point number and the value by the value
    // text options), rounded to nDecimals places unless that is negative.
    virtual BOOL FormatValueLabel(int nIndex, CString& strText, int nDecimals) const;
    // The same, by the name the chart's data table asks for it.
    BOOL GetDataPointLabelText(int nIndex, int nDecimals, CString& strText) const
    {
        return FormatValueLabel(nIndex, strText, nDecimals);
    }
    // A point's tooltip: the series name as the title, its X and Y texts (and
    // size) as the text; the chart's hooks may supply either.
    virtual BOOL FormatToolTip(int nIndex, CString& strTitle, CString& strText) const;
    // The chart draws series with this set in its first pass.
    int m_bDrawFirst = 0;
    // While the series animates: 3 fade in, 4 and 5 reveal from the left or right.
    int m_nAnimationStyle = 0;
    int m_nAnimatedComponent = -1;

    // Animation: grow values (2), fade in (3), reveal from the left (4) or right (5).
    virtual BOOL CanAnimate() const { return TRUE; }
    virtual int GetDefaultAnimationStyle() const { return CanAnimate() ? 2 : 1; }
    virtual int GetDefaultAnimatedComponent(int nStyle) const;
    // Style 0 is the series' default; style 1, and fading without the
    // animation manager, are refused. A component of -1 is the style's default.
    virtual BOOL StartAnimation(double dblDuration, int nStyle, int nTransition, int nComponent);
    // The display copies of the points take the values with the animated
    // component scaled by the progress; finished, they are emptied.
    virtual void ApplyAnimationProgress(double dblProgress, BOOL bFinished);

    // History mode: a window of a fixed number of points fed one at a time,
    // the oldest dropped, the X axis scrolled along.
    // Refused for compact series and without an X axis.
    virtual void EnableHistoryMode(BOOL bEnable, int nSize, BOOL bFillFirst = FALSE, BOOL bCreatePoints = FALSE,
                                   double dblInitialValue = 0.0);
    // A child series follows its parent's history window without scrolling
    // the axes itself.
    void TakeHistorySettings(const CZaraChartSeries& src);
    // The index-mode flag alone, without binding the X axis.
    void SetIndexModeFlag(BOOL bIndexMode) { m_bIndexMode = bIndexMode; }
    BOOL IsHistoryMode() const { return m_bHistoryMode; }
    int GetHistorySize() const { return m_nHistorySize; }
    virtual void UpdateHistoryAxes();
    // The X step of an indexed axis in history mode.
    virtual double GetXStep() const { return 1.0; }
    BOOL m_bHistoryAutoScroll = TRUE;
    int m_nIndexMargin = 0;

    // Created on first use from the category.
    CZaraBaseChartImpl* GetChartImpl();
    virtual CZaraBaseChartImpl* CreateChartImpl(int nCategory);

    CZaraChartVisualObject* GetChart() const { return m_pChart; }
    int GetCategory() const { return m_nCategory; }
    int GetSeriesType() const { return m_nSeriesType; }
    BOOL IsVisible() const { return m_bVisible; }
    // A change of visibility changes the rows of the chart's legends.
    void SetVisible(BOOL bVisible);
    virtual const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }

    CString m_strName;
    BOOL m_bShowInLegend;
    BOOL m_bShowInDataTable;
    BOOL m_bLegendWhenHidden;
    BOOL m_bDataTableWhenHidden;
    // Set: a point without a value shows no data label.
    BOOL m_bHideEmptyDataLabels = FALSE;
    BOOL m_bLegendPerDataPoint;
    int m_nLegendKeyGap;
    CZaraRect m_rectLegendKey;
    CZaraRect m_rectLegendLabel;
    int m_nStackGroup;
    int m_nBarGroupPosition;
    int m_nGradientType;
    // The series this one belongs to: the owner of error bars or of a
    // multi-value child; NULL for a series of the chart's own list.
    CZaraChartSeries* m_pParentSeries = NULL;

protected:
    // GetColors with the theme's brushes of the given colour index.
    DAROChartFormatSeries* GetColorsOfIndex(DAROSeriesColorsRefs& refs, int nIndex, int nColorIndex);

    // Marks the chart dirty without a redraw.
    void SetChartDirty();

    BOOL m_bVisible;
    CArray<CZaraChartDataPoint*, CZaraChartDataPoint*> m_arDataPoints;
    DAROChartFormatSeries m_formatSeries;
    int m_nCategory;
    int m_nSeriesType;
    CZaraBaseChartImpl* m_pChartImpl;
    CZaraChartVisualObject* m_pChart;
    BOOL m_bColorEachDataPoint;
    int m_nColorIndex;
    CZaraChartAxis* m_pAxisX;
    CZaraChartAxis* m_pAxisY;
    CZaraChartAxis* m_pAxisZ;
    BOOL m_bIndexMode;
    // Whether the error bars hold ends their range was taken from.
    BOOL BarsHaveExtent() const;
    CZaraChartValueArray m_arMinValues;
    CZaraChartValueArray m_arMaxValues;
    int m_nEmptyValueMode;
    BOOL m_bHistoryMode = FALSE;
    int m_nHistorySize = 0;
    int m_nHistoryCurrent = 0;
    BOOL m_bHistoryFillFirst = FALSE;
    // Where a point goes in history mode; its index.
    int AddHistoryDataPoint(CZaraChartDataPoint* pDataPoint);
    // After nRemoved entries from nStart went, the window is whole again: empty
    // entries where the next points arrive, and the next slot steps back by the
    // filled entries that went.
    void RefillHistoryWindow(int nStart, int nRemoved);
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    BOOL m_bHasXValues;
    BOOL m_bHasZValues;
    CZaraSize m_rangeHint;
    mutable BOOL m_bFormattingLegendLabel = FALSE;
    int m_nFirstVisibleIndex;
    int m_nLastVisibleIndex;
    // What IsSkipNegativeValues answers in the kinds that leave negative
    // values out.
    int m_bSkipNegativeValues = 1;
    double m_dblMinXStep;
    BOOL m_bStacked100Valid;
    CZaraChartBaseFormula* m_pFormula;
    CZaraChartErrorBarsSeries* m_pErrorBars;
    // What GetVirtualPoints answers without a virtual formula.
    CZaraPointsArray m_virtualPoints;

    // Compact storage, and what the layout keeps per index there.
    CArray<double, double> m_arCompactY;
    CArray<double, double> m_arCompactX;
    CArray<double, double> m_arCompactSize;
    mutable CZaraChartDataPoint m_scratchPoint;
    int m_nCompactFirstIndex = 0;
    double m_dblCompactEmptyValue = 0.0;
    CMap<int, int, CZaraRect, const CZaraRect&> m_mapBounds;
    CMap<int, int, CZaraRect, const CZaraRect&> m_mapLabelRects;
    // Compact points share one scratch point: their unplaced labels are kept
    // by index instead.
    CMap<int, int, BOOL, BOOL> m_mapLabelsUnplaced;
    // Their labels' options (the wrap flag), likewise; 0 is kept by absence.
    CMap<int, int, int, int> m_mapLabelOptions;
    CMap<int, int, CZaraRect, const CZaraRect&> m_mapLabelLines;
    CMap<int, int, CZaraPoint, const CZaraPoint&> m_mapLabelLineEnds;
    // Compact values and stock records share one scratch point: their layout
    // is kept in the maps above.
    BOOL KeepsLayoutByIndex() const { return IsCompact(); }
    // A new point with the values at index i of the arrays (X and size where
    // they reach).
    static CZaraChartDataPoint* NewArrayDataPoint(const CArray<double, double>& arY, const CArray<double, double>* pX,
                                                  const CArray<double, double>* pSize, INT_PTR i);
    // The compact array of Y, X or size; NULL for other components.
    CArray<double, double>* GetCompactArray(int nComponent);
    // Appends the point's values to the arrays and deletes the point.
    int AddCompactDataPoint(CZaraChartDataPoint* pDataPoint);
    // Y, X or size written into its array; FALSE for other components.
    BOOL SetCompactDataPointValue(int nIndex, double dblValue, int nComponent);
    void RemoveCompactDataPoints(int nStart, int nCount);
    // The scratch point filled with the values at the index.
    CZaraChartDataPoint* GetCompactDataPoint(int nIndex) const;
    // Empties the compact arrays and their maps.
    void RemoveCompactData();
    // Deletes every stored point and empties both storages; the number of
    // entries the pointer array held.
    int DeleteStoredPoints();
    // Y at the index is the empty marker and counts as empty.
    BOOL IsCompactYEmpty(int nIndex) const;
    // Screen point of the compact values at the index, computed on demand.
    CZaraPoint GetCompactScreenPoint(int nIndex, int nPoint) const;
    // CopyFrom's work; without bPoints the source's values are left for a
    // series that stores them its own way to take.
    void CopySeriesFrom(const CZaraChartSeries& src, BOOL bPoints);

    // Widens the component's range by one value.
    void UpdateMinMaxSimple(double dblValue, int nComponent, int nIndex);

public:
    // Tells code that called the application whether this series outlived
    // the call (CZaraAliveCheck).
    CZaraLifeline& GetLifeline() { return m_lifeline; }

private:
    CZaraLifeline m_lifeline;

    // The per-type screen positions: simple, range, stacked, and stacked to 100 %.
    void CalcScreenPositionsSimple(int nFirst, int nLast);
    void CalcScreenPositionsRange(int nFirst, int nLast);
    void CalcScreenPositionsStacked(int nFirst, int nLast, BOOL bPercent);
    // The chart's screen point of values; FALSE when it gives no position.
    BOOL ToScreen(const CZaraChartValueArray& values, int nIndex, CZaraPoint& pt);

    // Sums of component 0 at an index over the stacked series of this
    // series' group and value axis: before this series, its positive and
    // negative parts, and the magnitudes of all. With bShown the series
    // count the values they show while they animate.
    void SumStacked(int nIndex, double& dblBefore, double& dblBeforePositive, double& dblBeforeNegative,
                    double& dblMagnitudes, double& dblAll, BOOL bShown = FALSE) const;
};
