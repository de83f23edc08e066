#pragma once
// A four-point connector routed at right angles: horizontal, vertical,
// horizontal or the other way round. The elbow point places the middle
// segment; while the connector is selected a tracking copy of it follows
// the handles and is kept when the tracking is committed.

#include "CZaraDiagramConnector.h"

class CZaraDiagramElbowConnector : public CZaraDiagramConnector {
    DECLARE_DYNCREATE(CZaraDiagramElbowConnector)

public:
    enum ElbowOrientation { ElbowAuto = 0, ElbowHorizontal = 1, ElbowVertical = 2 };
    // The handle at the elbow point.
    enum { HandleElbow = 23 };

    explicit CZaraDiagramElbowConnector(int nOrientation = ElbowAuto);
    ~CZaraDiagramElbowConnector() override;

    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void BuildTrackers(const CZaraRect& rect) override;
    int HitTestPoint(const CZaraPoint& pt, int& nIndex) override;
    void RecalcPoints() override;
    void CommitTrackingPoints(BOOL bApply) override;

    void SetOrientation(int nOrientation);
    int GetOrientation() const { return m_nOrientation; }
    void SetElbowPoint(const CZaraPoint& pt);
    const CZaraPoint& GetElbowPoint() const { return m_ptElbow; }
    const CZaraPoint& GetElbowTrackingPoint() const { return m_ptElbowTracking; }

protected:
    int m_nOrientation;
    CZaraPoint m_ptElbow;
    CZaraPoint m_ptElbowTracking;
};
