#pragma once
// The chart: a visual object that owns data series, the standard axes, the
// formats of its areas, a colour theme and the 3-D diagram, lays them out in
// its rectangle and tells the owner of its host window what happens through
// registered messages.

#include <afxtempl.h>

#include "CZaraBaseVisualObject.h"
#include "CZaraEllipse.h"
#include "CZaraChartColorTheme.h"
#include "CZaraChartValueArray.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"
#include "DAROChartDataLabelOptions.h"
#include "DAROChartFormatDataTable.h"
#include "DAROChartFormatSelection.h"
#include "DAROChartHitResult.h"
#include "DAROChartLayoutOptions.h"
#include "DAROChartMouseConfig.h"

class CZaraBaseChartImpl;
class CZaraChartObject;
class CZaraChartAxis;
class CZaraChartBaseEffect;
class CZaraChartDiagram3D;
class CZaraChartDataPoint;
class CZaraChartLegendCell;
class CZaraChartLegendVisualObject;
class CZaraChartSeries;
class CZaraChartSurfaceSeries;
class CZaraGeometry;
class CZaraPolygonGeometry;
struct DAROChartFormatMarker;
struct DAROChartFormatLine;
class CZaraStrokeStyle;
struct DAROChartFormatSeries;
struct DAROChartLegendCellFormat;

namespace zara {
namespace chart {

// The 3-D categories: 3-D column, bar, line, area, surface and horizontal bar.
BOOL IsChart3DCategory(int nCategory);

}  // namespace chart
}  // namespace zara

class CZaraChartVisualObject : public CZaraBaseVisualObject {
    DECLARE_DYNCREATE(CZaraChartVisualObject)

public:
    // Axis identifiers (the index in the axis array).
    enum {
        AXIS_PRIMARY_Y = 0,
        AXIS_SECONDARY_Y = 1,
        AXIS_PRIMARY_X = 2,
        AXIS_SECONDARY_X = 3,
        AXIS_Z = 4,
        AXIS_NONE = 5,
        AXIS_POLAR_Y = 6,
        AXIS_POLAR_X = 7,
        AXIS_TERNARY_1 = 8,
        AXIS_TERNARY_2 = 9,
        AXIS_TERNARY_3 = 10,
        AXIS_STANDARD_COUNT = 11
    };
    // Chart elements with a fill and outline pair in the colour theme.
    enum {
        ELEMENT_CHART_AREA = 0,
        ELEMENT_PLOT_AREA = 1,
        ELEMENT_TITLE = 2,
        ELEMENT_LEGEND = 3,
        ELEMENT_SELECTION = 4,
        ELEMENT_AXIS_TITLE = 5,
        ELEMENT_AXIS_LABEL = 6,
        ELEMENT_FORMAT_ONLY = 7  // the format's brushes as they are
    };

    explicit CZaraChartVisualObject(CZaraVisualContainer* pContainer = NULL);
    ~CZaraChartVisualObject() override;

    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void OnChangeVisualManager() override;

    // 3-D diagram.
    virtual CZaraChartDiagram3D* GetDiagram3D() const { return m_pDiagram3D; }
    virtual void DeleteDiagram3D();
    BOOL IsChart3D() const { return zara::chart::IsChart3DCategory(m_chartCategory); }
    // TRUE: all series in one depth row; FALSE: a depth row per series.
    BOOL Resolve3DDiagramFlag() const;
    void SetDiagram3DDepth(double dblDepth);

    // Axes.
    virtual CZaraChartAxis* GetChartAxis(int nAxisID) const;
    int GetAxisCount() const { return static_cast<int>(m_axes.GetSize()); }
    // The primary (secondary) axis lying horizontally or vertically.
    virtual CZaraChartAxis* GetPrimaryAxis(BOOL bHorizontal) const;
    virtual CZaraChartAxis* GetSecondaryAxis(BOOL bHorizontal) const;
    // Stores the axis at its identifier (a free one above 10 when it has
    // none); returns the identifier, -1 for NULL. The chart owns the axis.
    int AddAxis(CZaraChartAxis* pAxis);
    int GetNextAxisID() const;
    // Every axis turns (3-D: axes 0, 2 and 4); series flip their gradients when asked.
    virtual void SwapAxesDirection(BOOL bSwapGradients);
    void ResetAxesZoom(BOOL bRecalcAndRedraw, BOOL bOnlyZoomed);
    void NormalizeAxesRanges();
    void ZoomAxes(CZaraChartValueArray& minValues, CZaraChartValueArray& maxValues, BOOL bAxisRequired,
                  BOOL bRecalcAndRedraw, BOOL bZoom);
    // Every series recalculates its value range; returns the slot count.
    virtual int RecalcMinMaxValues();
    // Hit codes.
    enum {
        HIT_NONE = 0x0,
        HIT_CHART_AREA = 0x2,
        HIT_AXIS = 0x4,
        HIT_GRID_LINE = 0x8,
        HIT_LEGEND = 0x10,
        HIT_LEGEND_ENTRY = 0x20,
        HIT_TITLE = 0x40,
        HIT_AXIS_NAME = 0x80,
        HIT_PLOT_AREA = 0x100,
        HIT_DATA_POINT = 0x200,
        HIT_DATA_LABEL = 0x400,
        HIT_SCROLL_BAR = 0x800,
        HIT_SCROLL_THUMB = 0x1000,
        HIT_SPLIT_EDGE = 0x2000,
        HIT_CHART_OBJECT = 0x4000,
        HIT_SCALE_BREAK = 0x8000,
        HIT_DATA_TABLE = 0x10000
    };
    // Which element lies under a point, searching only the codes of the mask
    // (in priority order); FALSE in thumbnail mode or while the chart is dirty.
    virtual BOOL HitTest(const CZaraPoint& pt, DAROChartHitResult* pResult, DWORD dwMask);
    // The test itself with the chart's own mask.
    virtual BOOL OnHitTest(const CZaraPoint& pt, DAROChartHitResult* pResult);

    // Mouse handling and the notifications of the owner.
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta) override;
    // Hit-tests into the chart's mouse hit (unless told not to) and sends the
    // message; TRUE when the owner answered nonzero.
    BOOL FireMouseMessage(UINT nMessage, int nButton, const CZaraPoint& pt, BOOL bNoHitTest);

    // The data table: the first data point of a series inside the X axis'
    // span (its screen x too), and the data point whose cell holds x; -1 for none.
    int FindFirstDataTablePoint(CZaraChartSeries* pSeries, double& dblX);
    int FindDataTableColumn(CZaraChartSeries* pSeries, double x);

    // Tooltips: an axis' name and the value under the point, a scale break's
    // range, or a data point's texts from its series.
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescription) override;
    // Hooks for a data point's tooltip title and description; TRUE keeps them.
    virtual BOOL OnQueryDataPointTooltip(CString& /*strToolTip*/, CZaraChartSeries* /*pSeries*/, int /*nIndex*/)
    {
        return FALSE;
    }
    virtual BOOL OnQueryDataPointDescription(CString& /*strDescription*/, CZaraChartSeries* /*pSeries*/,
                                             int /*nIndex*/, CZaraChartAxis* /*pXAxis*/, CZaraChartAxis* /*pYAxis*/,
                                             const CString& /*strXValue*/, const CString& /*strYValue*/)
    {
        return FALSE;
    }

    // Zoom selection, zoom by steps, panning and drags of scroll-bar thumbs.
    void BeginZoomSelection(const CZaraPoint& pt);
    void UpdateZoomSelection(const CZaraPoint& pt, BOOL bRedraw = TRUE);
    void EndZoomSelection(const CZaraPoint& pt);
    virtual void ZoomBySelection(BOOL bZoomOut);
    virtual void ZoomByStep(int nStep, const CZaraPoint& pt);
    void BeginPan(const CZaraPoint& pt);
    // Dragging the edge between two split axes; a cancel puts both back.
    virtual BOOL BeginAxisResize(int nAxisID, int nEdge, const CZaraPoint& pt);
    virtual BOOL TrackAxisResize(const CZaraPoint& pt);
    virtual void EndAxisResize(BOOL bCancel);
    // Escape cancels an axis resize.
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The magnifier, hand, grip or split cursor for what lies under the point.
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    virtual BOOL BeginScrollThumbTracking(int nAxisID);
    virtual void EndScrollThumbTracking();
    virtual BOOL BeginThumbEdgeTracking(int nAxisID, int nEdge, const CZaraPoint& pt, double dblValue);
    virtual void EndThumbEdgeTracking();
    // Pinches while zooming is on, single-finger pans while panning or scrolling is.
    BOOL GetGestureConfig(CZaraGestureConfig& config) override;
    BOOL OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan) override;

    // Changes the chart's category and type and retypes every series; nothing
    // changes when a series refuses the category (compare the category after).
    // FALSE when the owner deleted the chart on hearing an axis was unzoomed
    // or the chart was redrawn: the caller must not use it then.
    BOOL SetChartType(int nCategory, int nType, BOOL bRedraw = TRUE, BOOL bResetAxes = TRUE);
    // Whether the chart draws a 2-D plot area of its own.
    BOOL HasPlotArea() const;
    // Every axis back to its range before zooming (3-D: the diagram's zoom).
    virtual BOOL UnZoom(BOOL bRedraw = TRUE);
    // The screen point of a data point's values through the series' axes;
    // bIsEmpty tells an empty value of a series that leaves them out.
    CZaraPoint ChartValuesToScreenPoint(const CZaraChartValueArray& values, int nDataPointIndex, BOOL& bIsEmpty,
                                        CZaraChartSeries* pSeries);
    // In 3-D a value beyond a fixed end of the axis is drawn at that end.
    void ClampValueTo3DAxisRange(CZaraChartAxis* pAxis, CZaraChartValue& value) const;
    // One value per axis (by identifier) at a screen point.
    void GetAxisValuesAtPoint(CZaraChartValueArray& result, const CZaraPoint& pt, int nRounding, BOOL bUseSelection,
                              BOOL bFirstPoint) const;
    // The layout pass: title, legend, data table, plot and diagram areas and
    // every axis; a dirty chart runs it before drawing.
    virtual void RecalcLayout(CZaraGraphicsManager* pGM);
    virtual void OnAfterRecalcLayout(CZaraGraphicsManager* pGM);
    // Layout hooks: they copy the rectangle out; TRUE imposes it.
    virtual BOOL OnGetTitleAreaRect(CZaraRect& rect) const
    {
        rect = m_titleRect;
        return FALSE;
    }
    virtual BOOL OnGetLegendAreaRect(CZaraGraphicsManager* /*pGM*/, CZaraRect& rect) const
    {
        rect = m_legendRect;
        return FALSE;
    }
    virtual BOOL CanShowDataTable();

    // Painting: two brushes, a width and a style on a shape; an area format
    // with the theme's brushes where it has none; a series' colours for a point.
    virtual void OnDrawChartRect(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraBrush* pFill,
                                 const CZaraBrush* pOutline, double dblWidth, const CZaraStrokeStyle* pStyle,
                                 BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE);
    virtual void OnDrawChartEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse, const CZaraBrush* pFill,
                                    const CZaraBrush* pOutline, double dblWidth, const CZaraStrokeStyle* pStyle,
                                    BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE);
    virtual void OnDrawChartGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                     const CZaraBrush* pFill, const CZaraBrush* pOutline, double dblWidth,
                                     const CZaraStrokeStyle* pStyle, BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE);
    virtual void OnDrawChartElement(CZaraGraphicsManager* pGM, const CZaraRect& rect, const DAROChartFormatArea& format,
                                    int nElement, BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE);
    virtual void OnDrawChartElementEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                           const DAROChartFormatArea& format, int nElement, BOOL bNoFill = FALSE,
                                           BOOL bNoOutline = FALSE);
    virtual void OnDrawChartElementGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                            const DAROChartFormatArea& format, int nElement, BOOL bNoFill = FALSE,
                                            BOOL bNoOutline = FALSE);
    // Kind 8: the series look; any other kind the marker look.
    virtual void OnDrawSeriesElement(CZaraGraphicsManager* pGM, const CZaraRect& rect, CZaraChartSeries* pSeries,
                                     int nIndex, int nKind, BOOL bNoFill = FALSE, BOOL bNoOutline = FALSE);
    virtual void OnDrawSeriesElementEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse,
                                            CZaraChartSeries* pSeries, int nIndex, int nKind, BOOL bNoFill = FALSE,
                                            BOOL bNoOutline = FALSE);
    virtual void OnDrawSeriesElementGeometry(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                             CZaraChartSeries* pSeries, int nIndex, int nKind, BOOL bNoFill = FALSE,
                                             BOOL bNoOutline = FALSE);

    // Chart-level drawing steps.
    virtual void OnDrawChartArea(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawChartTitle(CZaraGraphicsManager* pGM, const CString& strTitle, const CZaraRect& rect,
                                  const DAROChartFormatLabel& format);
    virtual void OnDrawSeriesName(CZaraGraphicsManager* pGM, const CString& strName, const CZaraRect& rect,
                                  const DAROChartFormatLabel& format, CZaraChartSeries* pSeries);
    virtual void OnDrawChartLegend(CZaraGraphicsManager* pGM, const CZaraRect& rect, const DAROChartFormatArea& format);
    virtual void OnDrawChartLegendEntry(CZaraGraphicsManager* pGM, const RECT& rectLegend, CZaraChartSeries* pSeries,
                                        CZaraChartDataPoint* pPoint, int nIndex);
    virtual void OnDrawChartLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                      const DAROChartFormatSeries& format, CZaraChartSeries* pSeries, int nIndex);
    virtual void OnDrawChartLegendLabel(CZaraGraphicsManager* pGM, const CString& strText, const CZaraRect& rect,
                                        const DAROChartFormatLabel& format, CZaraChartSeries* pSeries, int nIndex);
    // Key and text of a cell of a separate legend object.
    virtual void OnDrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rect, CZaraChartLegendCell* pCell);
    virtual void OnDrawLegendLabel(CZaraGraphicsManager* pGM, const CString& strText, const CZaraRect& rect,
                                   CZaraChartLegendCell* pCell);
    virtual void OnDrawPlotArea(CZaraGraphicsManager* pGM, const CZaraRect& rectPlot, const CZaraRect& rectDiagram);
    virtual void OnDrawPlotAreaBorder(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawSelectionRect(CZaraGraphicsManager* pGM);
    virtual BOOL OnDrawAxisName(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis);
    // Grid lines, tick marks, labels, axis names and scroll bars, in this order.
    virtual void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectPlot, const CZaraRect& rectDiagram);
    // The 3-D diagram's part of it, closing the engine opened for the pass.
    void OnDrawDiagram3D(CZaraGraphicsManager* pGM);
    // Axis steps: every axis in index order, nothing without series that use axes.
    virtual void OnDrawAxesTickMarks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // The minor grid lines of every axis, then the major ones, then the
    // plot-area border around each visible split axis' band.
    virtual void OnDrawGridLines(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // One grid line or tick mark, with the format's brush (else the theme's),
    // its scaled width and its stroke style.
    virtual void OnDrawGridLine(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                CZaraChartAxis* pAxis, double dblValue, const DAROChartFormatLine& format,
                                BOOL bMajor);
    virtual void OnDrawTickMark(CZaraGraphicsManager* pGM, const CZaraPoint& ptFrom, const CZaraPoint& ptTo,
                                const DAROChartFormatLine& format, double dblValue, BOOL bMajor);
    // A circular grid line of a polar chart, in the look of a grid line.
    virtual void OnDrawGridEllipse(CZaraGraphicsManager* pGM, const CZaraEllipse& ellipse, CZaraChartAxis* pAxis,
                                   double dblValue, const DAROChartFormatLine& format, BOOL bMajor);
    // The bands of every interlaced axis; the labels of every axis.
    virtual void OnDrawAxesInterlacedBands(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawAxesLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // The scale breaks of every axis.
    virtual void OnDrawAxesScaleBreaks(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    // One gap of a scale break across the diagram: 1 a blank band, 2 a band
    // between two lines, 3 an outlined band, 4 and 5 a band between two waves
    // (curved, or zigzag).
    virtual void OnDrawScaleBreak(CZaraGraphicsManager* pGM, CZaraRect rectGap, int nStyle, const CZaraBrush& brFill,
                                  const CZaraBrush& brOutline, double dblWidth, const CZaraStrokeStyle& style,
                                  double dblValueBefore, double dblValueAfter, CZaraChartAxis* pAxis,
                                  const CZaraRect& rectDiagram);
    void DrawScaleBreakWaves(CZaraGraphicsManager* pGM, const CZaraRect& rectGap, int nStyle, const CZaraBrush& brFill,
                             const CZaraBrush& brOutline, double dblWidth, const CZaraStrokeStyle& style,
                             CZaraChartAxis* pAxis);
    virtual void OnFillAxisInterlace(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraBrush& brush);
    // A band on a 3-D wall, filled through the diagram's engine.
    virtual void OnFillAxisInterlace3D(CZaraGraphicsManager* pGM, const CZaraGeometry& geometry,
                                       const CZaraBrush& brush);
    // One axis label: its background as an axis label element, then its text.
    virtual void OnDrawAxisLabel(CZaraGraphicsManager* pGM, double dblValue, const CString& strText,
                                 CZaraChartAxis* pAxis, const CZaraRect& rectLabel, const CZaraRect& rectLabels,
                                 const CZaraRect& rectDiagram);

    // Bar positions within their groups: stacked series by stack group,
    // others one after another on each X axis.
    void CalcBarGroupIndexes();
    // Every visible series' screen positions through its implementation;
    // TRUE when a 3-D layout changed its depth meanwhile.
    BOOL CalcSeriesScreenPositions(CZaraGraphicsManager* pGM, BOOL bRecalc);
    // 2-D charts: every shown data label moves to the first place around its
    // point that covers no marker and no label placed before it, searched by
    // angle and then by distance.
    void ArrangeDataLabels(CZaraGraphicsManager* pGM);
    // A label of the size at the angle (0 up, 90 right) and distance from the
    // centre, its near edge at the distance; beside the centre when bSide.
    RECT CalcDataLabelCandidateRect(const CZaraPoint& ptCentre, const SIZE& size, int nAngle, int nDistance,
                                    BOOL bSide) const;
    // The series passes: bodies, error bars and markers, in the drawing pass
    // of the series (first-drawn series, then the others).
    virtual void OnDrawChartSeries(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawChartSeriesErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawChartSeriesMarkers(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawEffects(CZaraGraphicsManager* pGM);
    // The data table: a row per series, its name in the header and a value
    // under every category.
    virtual void OnDrawDataTable(CZaraGraphicsManager* pGM, const CZaraRect& rectTable, double dblHeaderWidth);
    virtual void OnDrawDataTableSeriesName(CZaraGraphicsManager* pGM, const CZaraRect& rectHeader,
                                           CZaraChartSeries* pSeries, int nRow);
    virtual void OnDrawDataTableValue(CZaraGraphicsManager* pGM, const CZaraRect& rectCell, CZaraChartSeries* pSeries,
                                      int nDataPointIndex, int nRow);
    // Every visible series' data labels; then one label with its leader
    // lines, frame, key and text.
    virtual void OnDrawChartSeriesDataLabels(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram);
    virtual void OnDrawChartDataLabel(CZaraGraphicsManager* pGM, const CZaraRect& rectLabel, const CString& strText,
                                      CZaraChartSeries* pSeries, int nIndex);
    // Hook that may supply a data label's size; TRUE imposes it.
    virtual BOOL OnCalcDataLabelSize(CZaraGraphicsManager* /*pGM*/, const CString& /*strText*/,
                                    CZaraChartSeries* /*pSeries*/, int /*nIndex*/, CZaraSize& size)
    {
        size = CZaraSize();
        return FALSE;
    }
    // One line of a series in the line look of the point, 1 to 7 pixels wide.
    virtual void OnDrawChartSeriesLine(CZaraGraphicsManager* pGM, const CZaraPoint& pt1, const CZaraPoint& pt2,
                                       CZaraChartSeries* pSeries, int nIndex);
    // A marker of the format's shape and size in the point's colours (the
    // series look when bSeriesLook), or in given colours.
    virtual void OnDrawChartSeriesMarker(CZaraGraphicsManager* pGM, const CZaraPoint& pt,
                                         const DAROChartFormatMarker& marker, CZaraChartSeries* pSeries, int nIndex,
                                         BOOL bSeriesLook);
    virtual void OnDrawMarker(CZaraGraphicsManager* pGM, const CZaraPoint& pt, const CZaraSize& size,
                              const CZaraBrush& fill, const DAROChartFormatLine& line, int nShape);
    // Marker pixels: an even size, the centre in the middle of a pixel (GDI:
    // the point itself).
    void CalcMarkerGeometry(CZaraGraphicsManager* pGM, double dblMarkerSize, const CZaraPoint& pt,
                            double dblLineWidth, int& nSize, double& dblRadius, CZaraPoint& ptCenter);
    // The triangle (shape 1) or diamond (shape 3) of a marker.
    void BuildMarkerPolygon(const CZaraPoint& ptCenter, int nSize, double dblRadius, int nShape,
                            CZaraPolygonGeometry& geometry);
    BOOL IsAnySeriesAnimating() const;
    // COLORREF of the plot fill (kind 1), the title colour (2) or the plot
    // outline (3) of the colour theme; -1 for other kinds.
    virtual COLORREF GetThemeColorRef(const CZaraPoint& pt, int nKind) const;
    // A host asks for colours of its info tips through this query.
    int OnQuery(const CZaraPoint& pt, int nCode) override { return static_cast<int>(GetThemeColorRef(pt, nCode)); }
    virtual void OnAfterBegin3DDraw(CZaraGraphicsManager* pGM);
    // rect: where the 3-D drawing ends; lParam goes out with the message.
    virtual void OnBeforeEnd3DDraw(const CZaraRect& rect, LPARAM lParam);
    virtual void OnBeforeDrawChart(CZaraGraphicsManager* /*pGM*/) {}

    // Layout measurements.
    virtual CZaraSize OnCalcLegendSize(CZaraGraphicsManager* pGM);
    virtual BOOL OnCalcDataTableSize(CZaraGraphicsManager* pGM, double& dblHeaderWidth, double& dblTableHeight,
                                     double& dblRowHeight, double& dblKeyWidth);
    virtual CZaraSize OnCalcTitleSize(CZaraGraphicsManager* pGM);
    virtual CZaraSize OnCalcLegendEntryKeySize(CZaraChartSeries* pSeries, int nIndex);
    virtual CZaraSize OnCalcLegendEntryLabelSize(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex);
    // Sizes of a key and a text in a cell of a separate legend object.
    virtual CZaraSize OnCalcLegendKeySize(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries);
    virtual CZaraSize OnCalcLegendLabelSize(CZaraGraphicsManager* pGM, const CString& strText,
                                            const DAROChartLegendCellFormat& format);
    virtual BOOL GetAxisNameRect(CZaraChartAxis* pAxis, CZaraRect& rect) const;
    virtual CZaraSize OnCalcAxisNameSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis);
    virtual double GetMaxMajorTickMarkLen() const;
    virtual void OnCalcAxisMinMaxValues(CZaraChartAxis* pAxis);
    virtual BOOL IsLegendHorizontal() const;
    virtual BOOL IsBarOrderReversed() const;
    virtual BOOL IsLegendOrderReversed() const;
    // Spacings, scaled by the chart's ratio when asked; the paddings are zero in thumbnail mode.
    CZaraRect GetPlotAreaPadding(BOOL bScaled) const;
    CZaraSize GetTitlePadding(BOOL bScaled) const;
    CZaraSize GetLegendPadding(BOOL bScaled) const;
    CZaraSize GetLegendEntrySpacing(BOOL bScaled) const;
    CZaraSize GetDataPointSpacing(BOOL bScaled) const;

    // Hook that may supply an axis' largest label size; TRUE imposes it.
    virtual BOOL OnGetMaxLabelSize(CZaraChartAxis* /*pAxis*/, CZaraSize& /*size*/) { return FALSE; }
    virtual CZaraSize OnGetTextSize(CZaraGraphicsManager* pGM, const CString& strText, const CZaraTextFormat& format,
                                    double dblMaxWidth);
    virtual CZaraSize OnCalcAxisLabelSize(CZaraGraphicsManager* pGM, CZaraChartAxis* pAxis, double dblValue,
                                          const CString& strText, const CZaraTextFormat& format);
    // Layout hook: copies the plot area out; TRUE would impose the rectangle.
    virtual BOOL OnGetPlotAreaRect(CZaraRect& rect) const
    {
        rect = m_plotAreaRect;
        return FALSE;
    }
    // Hook that may supply the text of an axis label; TRUE keeps it.
    virtual BOOL OnGetDisplayedLabel(CZaraChartAxis* /*pAxis*/, double /*dblValue*/, CString& /*strText*/)
    {
        return FALSE;
    }
    // Hook that may supply an axis' value range; TRUE imposes it.
    virtual BOOL OnGetAxisRange(CZaraChartAxis* /*pAxis*/, double& /*dblMin*/, double& /*dblMax*/) { return FALSE; }
    // Every axis forgets its computed scale.
    void ResetAxesState();
    // Fixes the displayed minimum (or maximum) of the axis of every set value.
    void SetAxesMinMax(const CZaraChartValueArray& values, BOOL bMinimum, BOOL bAxisRequired, BOOL bZoom);

    // Series.
    int GetSeriesCount(BOOL bIncludeEmpty = FALSE) const;
    // Creates the series when asked, and the first one of an empty chart.
    CZaraChartSeries* GetSeries(int nIndex, BOOL bCreate = FALSE);
    CZaraChartSeries* GetSeriesAt(int nIndex) const;
    int FindSeries(const CZaraChartSeries* pSeries) const;
    // The series and point of a 3-D shape that the implementation lists and
    // whose sides' own hit test takes the point; of several, the nearest.
    BOOL HitTestShapes3D(CZaraBaseChartImpl* pImpl, const CZaraPoint& pt, int& nSeries, int& nPoint) const;
    // nIndex < 0: the first free slot, else appended. Returns the index or -1.
    virtual int AddSeries(CZaraChartSeries* pSeries, int nIndex = -1);
    virtual CZaraChartSeries* OnCreateChartSeries(int nCategory, int nType);
    // nIndex -1 removes every series.
    void RemoveSeries(int nIndex, BOOL bCompact = TRUE);
    // Every formula of the chart's series that reads pOld reads pNew instead,
    // or drops it for NULL: formulas keep plain pointers to their sources.
    void ReplaceFormulaSource(const CZaraChartSeries* pOld, CZaraChartSeries* pNew);
    int GetSeriesCountOfKind(CRuntimeClass* pImplClass) const;
    virtual BOOL HasSeriesWithAxes() const;
    virtual void UpdateSeriesColorIndexes(BOOL bRedraw = FALSE);
    // Every trend formula with a source series forgets its coefficients, to be
    // fitted again; returns the number of series slots.
    virtual int ResetTrendFormulas();

    // Colours.
    void SetColors(const CZaraChartColorTheme& theme, BOOL bFollowVisualManager = FALSE);
    const CZaraChartColorTheme& GetColors() const { return m_colorTheme; }
    CZaraChartColorTheme& GetColors() { return m_colorTheme; }
    // Fill and outline of an element from its format, else from the theme.
    BOOL GetElementColors(const DAROChartFormatArea* pFormat, int nElement, DAROSeriesColorsRefs* pRefs) const;
    virtual void OnColorThemeChanged();

    // Separate legends that list this chart's series (not owned).
    CObList& GetRelatedLegends() { return m_relatedLegends; }
    // Takes the legend out of the list and the chart out of the legend's.
    void RemoveLegend(CZaraChartLegendVisualObject* pLegend, BOOL bRedraw);
    // Every legend rebuilds its rows; those coloured after this chart take its
    // new colours. FALSE when the chart is gone (a legend's redraw tells the
    // owner, who may delete it).
    BOOL UpdateLegendColors();
    // Every legend drops its rows at once (they point at series): called before a
    // series is deleted; the rows are rebuilt on the legend's next layout.
    void DiscardLegendContent();

    // Chart objects (owned), drawn in list order in front of the series or
    // behind them.
    void AddChartObject(CZaraChartObject* pObject);
    void RemoveAllChartObjects();
    virtual void OnDrawChartObjects(CZaraGraphicsManager* pGM, BOOL bForeground);
    // The first visible object under the point, those in front first.
    CZaraChartObject* HitTestChartObjects(const CZaraPoint& pt) const;
    CList<CZaraChartObject*, CZaraChartObject*> m_chartObjects;
    // Every series' 3-D shapes forget the side formats of the old colours.
    void ResetSeries3DFormats();

    // Effects (owned).
    void AddEffect(CZaraChartBaseEffect* pEffect);
    int GetEffectCount() const { return static_cast<int>(m_effects.GetCount()); }
    virtual void OnCalcEffects(CZaraGraphicsManager* pGM);
    void RemoveAllEffects();

    // Notifications to the owner of the host window.
    virtual void OnAxisScrolled(CZaraChartAxis* pAxis);
    virtual void OnAxisZoomed(CZaraChartAxis* pAxis);

    int GetChartCategory() const { return m_chartCategory; }
    int GetChartType() const { return m_chartType; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& strTitle);
    const DAROChartMouseConfig& GetMouseConfig() const { return m_mouseConfig; }
    void SetMouseConfig(int nPreset) { m_mouseConfig.SetPreset(nPreset); }
    BOOL IsOwnsDiagram3D() const { return m_ownsDiagram3D; }
    void SetOwnsDiagram3D(BOOL bOwns) { m_ownsDiagram3D = bOwns; }
    int GetNextColorIndex() const { return m_nextColorIndex; }
    double GetThemeOpacity() const { return m_themeOpacity; }
    void SetThemeOpacity(double dblOpacity) { m_themeOpacity = dblOpacity; }

    DAROChartLayoutOptions m_layoutOptions;
    BOOL m_enableSelection;
    BOOL m_enableZoom;
    BOOL m_enableMagnifier;
    BOOL m_enableScroll;
    BOOL m_enablePan;
    CZaraPoint m_selectionStart;
    CZaraPoint m_selectionEnd;
    BOOL m_isSelecting;
    CZaraPoint m_panStart;
    CZaraPoint m_panCurrent;
    BOOL m_isPanning;
    BOOL m_isTrackingScrollThumb;
    CZaraChartAxis* m_scrollThumbAxis;
    BOOL m_isTrackingThumbEdge;
    CZaraChartAxis* m_thumbEdgeAxis;
    CZaraPoint m_thumbEdgeStart;
    int m_thumbEdge;
    double m_thumbEdgeValue;
    DAROChartMouseConfig m_mouseConfig;
    BOOL m_clipSeries;
    DWORD m_mouseTrackMask;
    DAROChartHitResult m_mouseHit;
    CZaraRect m_plotAreaPadding;  // four margins
    CZaraSize m_titlePadding;
    CZaraSize m_legendPadding;
    CZaraSize m_legendEntrySpacing;
    CZaraSize m_dataPointSpacing;
    int m_legendOrderMode;
    DAROChartFormatArea m_chartAreaFormat;
    DAROChartFormatArea m_plotAreaFormat;
    BOOL m_forcePlotArea;
    DAROChartFormatArea m_legendAreaFormat;
    DAROChartFormatDataTable m_dataTableFormat;
    DAROChartFormatLabel m_titleFormat;
    DAROChartFormatSelection m_selectionFormat;
    DAROChartDataLabelOptions m_dataLabelDefaults;
    // Marker settings given to every series the chart creates (not ternary ones).
    struct MarkerDefaults {
        int nShape;
        BOOL bVisible;
        int nSize;
    };
    MarkerDefaults m_markerDefaults;
    int m_defaultCurveType;
    CZaraRect m_plotAreaRect;
    CZaraRect m_diagramAreaRect;
    CZaraRect m_legendRect;
    CZaraRect m_dataTableRect;
    double m_dataTableHeaderWidth;
    double m_dataTableRowHeight;
    double m_dataTableKeyWidth;
    CZaraRect m_titleRect;
    BOOL m_showSurfaceLevels;
    BOOL m_enableAxisResize;
    BOOL m_isResizingAxis;
    CZaraChartAxis* m_resizeAxis;
    CZaraChartAxis* m_resizeNeighbourAxis;
    int m_resizeEdge;
    CZaraPoint m_resizeStart;
    double m_resizeSavedValues[4];
    CZaraImage m_cacheImage;
    BOOL m_antialiasing;
    BOOL m_recalcLongSeries;
    BOOL m_arrangeDataLabels;
    int m_labelSearchAngle;
    int m_labelSearchDistance;
    BOOL m_searchByAngle;
    BOOL m_searchByDistance;
    BOOL m_thumbnailMode;
    DWORD m_thumbnailOptions;
    CZaraTextFormat m_dataTableTextFormat;
    int m_drawPass;

protected:
    // A 3-D selection zoom: the diagram's zoom by the mouse configuration's
    // divisor, its scroll offset bringing the selection's centre to the middle.
    void ZoomDiagramBySelection(CZaraChartDiagram3D* pDiagram, BOOL bZoomOut);
    // The first surface series shown in the legend, whose levels the legend lists.
    CZaraChartSurfaceSeries* GetSurfaceLegendSeries() const;
    // The level legend: one entry per level band of that series.
    CZaraSize CalcSurfaceLevelLegendSize(CZaraGraphicsManager* pGM);

    // SendMessage to the owner of the host window; 0 when there is none.
    LRESULT SendOwnerMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // Opens the diagram's engine on the manager for the drawing pass; FALSE
    // when the owner deleted the chart on hearing of it.
    BOOL BeginDiagramDraw(CZaraGraphicsManager* pGM);
    // Paints the chart's elements in their order through the open engine,
    // which keeps no manager afterwards; FALSE when the owner deleted the
    // chart in one of the 3-D frame's messages.
    BOOL DrawElements(CZaraGraphicsManager* pGM);
    // The drawing itself, inside the drawing scope OnDraw opens.
    void DrawInScope(CZaraGraphicsManager* pGM, DWORD dwFlags);
    // Frees a data object taken out of the chart; while the chart draws, the
    // object is kept until the drawing ends, for the drawing may still walk
    // it (the application's drawing virtuals may change the series list).
    void RetireData(CZaraVisualDataObject* pData);
    void FreeRetiredData();
    // The series or the error-bar pass over the series taking part.
    void DrawSeriesPass(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, BOOL bErrorBars);
    // Lays the chart out again where it is, after a cached pass laid it out
    // at the origin.
    void RecalcLayoutInPlace(CZaraGraphicsManager* pGM, const CZaraPoint& ptOffset);
    void CreateStandardAxes();
    void DeleteAllAxes();
    CZaraChartSeries* SeriesInSlot(int nIndex) const;

    CZaraChartColorTheme m_colorTheme;
    double m_themeOpacity;
    int m_chartCategory;
    int m_chartType;
    CString m_title;
    CObList m_relatedLegends;
    CArray<CZaraChartAxis*, CZaraChartAxis*> m_axes;
    CList<CZaraChartBaseEffect*, CZaraChartBaseEffect*> m_effects;
    int m_nextColorIndex;
    CZaraChartDiagram3D* m_pDiagram3D;
    BOOL m_ownsDiagram3D;
    BOOL m_bQuietLayout;  // a layout repeated in place tells the owner nothing
    BOOL m_bDrawing;      // inside OnDraw
    // Data objects taken out while the chart drew, freed as the drawing ends.
    CArray<CZaraVisualDataObject*, CZaraVisualDataObject*> m_arRetiredData;
};
