#pragma once
// The strategy by which a series of one chart category is placed and drawn.
// Every series owns one; the class says which axes the category needs.

#include <afx.h>
#include <afxtempl.h>

#include "CZaraRect.h"
#include "CZaraSize.h"

class CZaraChartShape3D;
class CZaraChartSide3D;
class CZaraChartDataPoint;
class CZaraChartSeries;
class CZaraGraphicsManager;
struct DAROChartFormatSeries;
struct DAROChartLegendCellFormat;
class CZaraChartVisualObject;

class CZaraBaseChartImpl : public CObject {
    DECLARE_DYNAMIC(CZaraBaseChartImpl)

public:
    // Axes a category uses.
    enum { AXES_NONE = 0, AXES_CARTESIAN = 1, AXES_POLAR = 2 };

    explicit CZaraBaseChartImpl(CZaraChartVisualObject* pChart = NULL)
        : m_pChart(pChart), m_lstBackSides(10), m_lstFrontSides(10)
    {
    }
    ~CZaraBaseChartImpl() override { m_pChart = NULL; }

    CZaraBaseChartImpl(const CZaraBaseChartImpl&) = delete;
    CZaraBaseChartImpl& operator=(const CZaraBaseChartImpl&) = delete;

    virtual int GetAxesType() const = 0;
    // 7 x 8 times the chart's scale ratio.
    virtual CZaraSize GetLegendKeySize(CZaraChartSeries* pSeries, int nDataPointIndex) const;

    // The key of a series or data point in a legend: the format's marker fill.
    virtual void DrawLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartFormatSeries& format,
                               CZaraChartSeries* pSeries, int nIndex);

    // The same for a cell of a separate legend: 7 x 8 times the cell's scale
    // ratio, drawn with the cell's key and marker brushes.
    virtual CZaraSize GetLegendKeySizeFormat(const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries) const;
    void DrawLegendCellKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, const DAROChartLegendCellFormat& format,
                       CZaraChartSeries* pSeries, int nIndex);
    // The cell's key from its key format; by default the rectangle filled
    // with the format's key fill.
    virtual void DrawLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                     const DAROChartLegendCellFormat& format, CZaraChartSeries* pSeries, int nIndex);

    // The error bars of the points nFirst..nLast: from every point's origin to
    // the drawn ends in the point's line look, with caps of half the marker
    // size to each side (across the bar on a polar chart).
    virtual void DrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries,
                               int nFirst, int nLast);
    // The shown points' error bars in one go, inside the series' animation.
    virtual void OnDrawErrorBars(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries);
    // Where a point's error bar stands: the point itself here.
    virtual CZaraPoint AlignToDataPoint(const CZaraPoint& pt, CZaraChartSeries* /*pSeries*/, int /*nIndex*/,
                                        BOOL /*bErrorBar*/)
    {
        return pt;
    }
    static CZaraChartSeries* GetErrorBarsSeries(CZaraChartSeries* pSeries);

    // Layout: the series' screen points, then every shown point's bounds;
    // labels and their switches start afresh.
    virtual void OnCalcScreenPositions(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                                       CZaraChartSeries* pSeries);
    // The zero-size rectangle at the point's screen point.
    virtual void CalcDataPointScreenRect(CZaraChartDataPoint* pPoint, const CZaraRect& rectDiagram,
                                         CZaraChartSeries* pSeries, int nIndex);
    // Where labels and markers attach: the point's screen point.
    virtual CZaraPoint GetDataLabelAnchor(CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex);
    // The series body; every chart kind draws its own.
    virtual void OnDrawDiagram(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram,
                               CZaraChartSeries* pSeries) = 0;
    // Every shown point's marker, then one marker inside the diagram.
    virtual void OnDrawMarkers(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, const CZaraRect& rectDiagram);
    virtual void OnDrawMarker(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries, int nIndex,
                              CZaraChartDataPoint* pPoint, const DAROChartFormatSeries& format,
                              const CZaraRect& rectDiagram);
    // Stretches of points to draw as one: the whole window, or, when empty
    // values break lines, the stretches between hidden points.
    void GetDataPointRanges(CZaraChartSeries* pSeries, CArray<int, int>& arStarts, CArray<int, int>& arEnds) const;

    // Data labels: placed in the layout, drawn after the series.
    virtual void CalcDataLabelRect(CZaraGraphicsManager* pGM, CZaraChartDataPoint* pPoint,
                                   const CZaraRect& rectDiagram, CZaraChartSeries* pSeries, int nIndex);
    // The text with padding, and the legend key when the label shows one.
    virtual CZaraSize OnCalcDataLabelSize(CZaraGraphicsManager* pGM, const CString& strText,
                                          CZaraChartDataPoint* pPoint, CZaraChartSeries* pSeries, int nIndex);
    virtual void OnDrawDataLabels(CZaraGraphicsManager* pGM, CZaraChartSeries* pSeries);
    virtual void OnDrawDataLabel(CZaraGraphicsManager* pGM, const CString& strText, CZaraChartSeries* pSeries,
                                 int nIndex, CZaraChartDataPoint* pPoint, const DAROChartFormatSeries& format);
    // The point's own label text, else the text of the format's content.
    void GetDataLabelText(CZaraChartSeries* pSeries, int nIndex, CString& strText) const;
    // The label's format, size, anchor and the point's rectangle; FALSE when
    // the point shows no label.
    BOOL PrepareDataLabel(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartDataPoint* pPoint,
                          CZaraChartSeries* pSeries, int nIndex, const DAROChartFormatSeries*& pFormat,
                          CZaraSize& size, CZaraPoint& ptAnchor, CZaraRect& rectPoint);
    // Moves the rectangle back inside the bounds where it fits (or is forced).
    static void KeepRectInside(const CZaraRect& rectBounds, CZaraRect& rect, BOOL bForceVertical,
                               BOOL bForceHorizontal);
    // Where the leader line leaves the label for the anchor.
    BOOL CalcLabelConnector(const CZaraRect& rectLabel, const CZaraPoint& ptAnchor, CZaraPoint& pt1, CZaraPoint& pt2,
                            BOOL bUnderline, BOOL bNearestEdge, BOOL bStraight) const;
    // Stores the label inside the widened plot and its connector.
    void FinishDataLabel(CZaraChartSeries* pSeries, int nIndex, const DAROChartFormatSeries& format, CZaraRect rect,
                         const CZaraPoint& ptAnchor);

    // 3-D charts: the sides of the walls and of every visible series' point
    // shapes, ordered far to near and painted through the diagram's engine.
    virtual void DrawSides3D();
    virtual void CollectSides3D(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstBack,
                                CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstFront);
    // The 3-D shapes this implementation draws, in drawing order: the point
    // shapes of every visible series. Built afresh from the data points each
    // time, as a layout replaces them.
    virtual void CollectShapes3D(CList<CZaraChartShape3D*, CZaraChartShape3D*>& lstShapes);
    // Of two sides that overlap on the screen the farther one is painted first
    // (the nearer one when the diagram is turned upside down).
    virtual void OrderSides3D(CList<CZaraChartSide3D*, CZaraChartSide3D*>& lstSides);
    // A depth from a width by the diagram's depth ratio; 0 without a diagram.
    virtual double GetDepthScale(double dblValue) const;
    virtual BOOL IsBackSidesDrawn() const { return FALSE; }

    BOOL IsAxisChart() const { return GetAxesType() != AXES_NONE; }
    CZaraChartVisualObject* GetChart() const { return m_pChart; }
    void SetChart(CZaraChartVisualObject* pChart) { m_pChart = pChart; }

    // Set while the chart clips this series' drawing; all zero otherwise.
    CZaraRect m_rectClip;

protected:
    // Error bars run by run, so that none stands in a break of the line.
    void DrawErrorBarsByRuns(CZaraGraphicsManager* pGM, const CZaraRect& rectDiagram, CZaraChartSeries* pSeries);

    // Rectangle keys: the series' area look, or the key format's fill and line.
    void DrawRectLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, CZaraChartSeries* pSeries, int nIndex);
    void DrawRectLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                 const DAROChartLegendCellFormat& format);
    // A line key through the middle of the rectangle in the series' line
    // look, thinner for this drawing when the key is not taller than it.
    void DrawLineLegendKey(CZaraGraphicsManager* pGM, const CZaraRect& rectKey, CZaraChartSeries* pSeries, int nIndex);
    // A key no taller than the series' outline narrows that outline for its
    // drawing; the width to put back afterwards is returned.
    static double NarrowKeyOutline(CZaraChartSeries* pSeries, int nIndex, double dblKeyHeight);
    static void RestoreKeyOutline(CZaraChartSeries* pSeries, int nIndex, double dblWidth);
    // The same line from a key format: its line brush and stroke style, at
    // least 1 wide and no wider than 7 scaled pixels.
    void DrawLineLegendKeyFormat(CZaraGraphicsManager* pGM, const CZaraRect& rectKey,
                                 const DAROChartLegendCellFormat& format);

    // A point's shape ties itself to the series and is projected by the
    // diagram; the positions pass then gives it the side outlines the
    // overlap tests read.
    void ProjectPointShape3D(CZaraChartShape3D* pShape, CZaraChartSeries* pSeries, int nIndex) const;

    CZaraChartVisualObject* m_pChart;
    CList<CZaraChartSide3D*, CZaraChartSide3D*> m_lstBackSides;
    CList<CZaraChartSide3D*, CZaraChartSide3D*> m_lstFrontSides;
};
