#pragma once
// A diagram item joining others: a line or smooth curve through points
// that are attached to connection ports or free, with an optional arrow
// head at each end. Attached ends follow their items: every location is
// asked of the container when the connector draws, hit-tests or measures.

#include "CZaraDiagramVisualObject.h"
#include "CZaraPointsArray.h"

class CZaraGeometry;

typedef CArray<CZaraDiagramAnchorPoint, const CZaraDiagramAnchorPoint&> CZaraDiagramAnchorPointArray;

class CZaraDiagramConnector : public CZaraDiagramVisualObject {
    DECLARE_DYNCREATE(CZaraDiagramConnector)

public:
    // 1 open V, 2 barbed, 3/4 triangle, 5/6 circle, 7/8 diamond; the even
    // styles are filled.
    enum ArrowStyle {
        ArrowNone = 0,
        ArrowOpen = 1,
        ArrowBarbed = 2,
        ArrowTriangle = 3,
        ArrowFilledTriangle = 4,
        ArrowCircle = 5,
        ArrowFilledCircle = 6,
        ArrowDiamond = 7,
        ArrowFilledDiamond = 8,
    };

    struct Arrow {
        int m_nStyle = ArrowNone;
        double m_dblLength = 11.0;
        // Half the width across the line.
        double m_dblWidth = 3.0;
        // Empty brushes stand for the line brush.
        CZaraBrush m_brFill;
        CZaraBrush m_brOutline;
        // From the end point to where the line stops under the head.
        CZaraPoint m_ptLineEndOffset;
    };

    explicit CZaraDiagramConnector(CZaraVisualContainer* pContainer = NULL);
    ~CZaraDiagramConnector() override;

    void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE) override;
    void SetSelected(BOOL bSet = TRUE) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    int HitTest(const CZaraPoint& pt) override;
    void DrawTracker(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill) override;
    BOOL CanSnapToGrid() const override { return FALSE; }
    void BuildTrackers(const CZaraRect& rect) override;
    void UpdateConnectionPorts() override;
    UINT HitTestConnectionPort(const CZaraPoint& pt) override;
    int OnAttach(CZaraDiagramVisualContainer* pContainer) override;
    void OnDetach(CZaraDiagramVisualContainer* pContainer) override;

    // 13 first point, 17 last, 32 + i middle point i; 0 none (index -1).
    virtual int HitTestPoint(const CZaraPoint& pt, int& nIndex);
    // nIndex: the point as hit (HitTestPoint); -1 looks the point up. Equal
    // points need not lie in one place (ends on a lost item keep their own).
    virtual int BeginTrackPoint(const CZaraDiagramAnchorPoint& point, int nIndex = -1);
    virtual void EndTrackPoint(BOOL bCommit);
    virtual BOOL DrawConnectorLine(CZaraGraphicsManager* pGM, const CZaraBrush& brush);
    virtual void DrawBeginArrow(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill);
    virtual void DrawEndArrow(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill);
    virtual void RecalcPoints();
    virtual void CommitTrackingPoints(BOOL bCommit);

    void SetCurveType(int nType);
    int GetCurveType() const { return m_nCurveType; }
    void SetBeginArrow(int nStyle, double dblLength, double dblWidth);
    void SetEndArrow(int nStyle, double dblLength, double dblWidth);
    int GetBeginArrow(double* pLength = NULL, double* pWidth = NULL) const;
    int GetEndArrow(double* pLength = NULL, double* pWidth = NULL) const;
    void SetBeginArrowFillBrush(const CZaraBrush& brush);
    void SetBeginArrowOutlineBrush(const CZaraBrush& brush);
    void SetEndArrowFillBrush(const CZaraBrush& brush);
    void SetEndArrowOutlineBrush(const CZaraBrush& brush);
    const CZaraBrush& GetBeginArrowFillBrush() const { return m_arrowBegin.m_brFill; }
    const CZaraBrush& GetBeginArrowOutlineBrush() const { return m_arrowBegin.m_brOutline; }
    const CZaraBrush& GetEndArrowFillBrush() const { return m_arrowEnd.m_brFill; }
    const CZaraBrush& GetEndArrowOutlineBrush() const { return m_arrowEnd.m_brOutline; }
    const Arrow& GetBeginArrowInfo() const { return m_arrowBegin; }
    const Arrow& GetEndArrowInfo() const { return m_arrowEnd; }

    // Throws the invalid-argument exception outside the list.
    CZaraDiagramAnchorPoint& GetPoint(int nIndex);
    int GetPointCount() const { return static_cast<int>(m_arPoints.GetSize()); }
    BOOL InsertPoint(int nIndex, const CZaraPoint& pt);
    BOOL HasAttachedPoints() const;
    // Points attached to the item become free points where they are now, in
    // the tracking copy too.
    void FreePointsAttachedTo(const CZaraDiagramItemID& idObject);
    // Attached points have a place only inside a diagram; outside one the
    // points are not recalculated.
    BOOL CanLocatePoints() const { return GetDiagramContainer() != NULL || !HasAttachedPoints(); }
    int FindPoint(const CZaraDiagramAnchorPoint& point) const;
    int GetPoints(CZaraPointsArray& arPoints) const;
    int GetTrackingPoints(CZaraPointsArray& arPoints) const;
    CZaraRect CalcBoundsRect() const;

    int GetTrackedPointIndex() const { return m_nTrackedPoint; }
    // Throws the invalid-argument exception without a tracked point.
    CZaraDiagramAnchorPoint GetTrackedPoint() const;
    // Throws the invalid-argument exception without a tracked point.
    BOOL SetTrackedPoint(const CZaraDiagramAnchorPoint& point);
    const CZaraDiagramAnchorPointArray& GetTrackingAnchors() const { return m_arTrackingPoints; }

    // The ten key points P0 (the tip) to P9 of a head; FALSE for none.
    BOOL CalcArrowPoints(const CZaraPoint& ptTip, const CZaraPoint& ptNeighbour, const Arrow& arrow,
                         CZaraPointsArray& arPoints) const;
    // Owned by the caller; NULL for none.
    CZaraGeometry* CreateArrowGeometry(const Arrow& arrow, const CZaraPointsArray& arPoints, CZaraPoint& ptOffset) const;

    // The reader appends points here before the connector joins a container.
    CZaraDiagramAnchorPointArray m_arPoints;

protected:
    // The tracking copy is in use while selected once the handles made it: a
    // connector selected without handles goes on with its own points.
    BOOL IsUsingTrackingPoints() const { return IsSelected() && m_arTrackingPoints.GetSize() != 0; }
    // The point list in use.
    CZaraDiagramAnchorPointArray& ActivePoints() { return IsUsingTrackingPoints() ? m_arTrackingPoints : m_arPoints; }
    CZaraPoint LocationOf(const CZaraDiagramAnchorPoint& point) const;
    // Routed connectors let only their ends be grabbed.
    int HitTestEndsOnly(const CZaraPoint& pt, int& nIndex);
    void RemoveMiddleHandles();
    // Locations of a point list: the container's when there is one.
    int LocationsOf(const CZaraDiagramAnchorPointArray& arAnchors, CZaraPointsArray& arPoints) const;
    void DrawArrow(CZaraGraphicsManager* pGM, Arrow& arrow, BOOL bBegin, const CZaraBrush& brOutline,
                   const CZaraBrush& brFill);
    int EditHitCode(int nCode) const;

    int m_nTrackedPoint;
    CZaraDiagramAnchorPointArray m_arTrackingPoints;
    int m_nCurveType;
    Arrow m_arrowBegin;
    Arrow m_arrowEnd;
};
