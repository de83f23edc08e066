#pragma once
// A four-point connector that leaves its first point and enters its last
// one horizontally through stubs of a fixed length (the shelf) and joins
// the stubs with a straight segment. Only its ends can be dragged.

#include "CZaraDiagramConnector.h"

class CZaraDiagramShelfConnector : public CZaraDiagramConnector {
    DECLARE_DYNCREATE(CZaraDiagramShelfConnector)

public:
    explicit CZaraDiagramShelfConnector(double dblShelfSize = 10.0);
    ~CZaraDiagramShelfConnector() override;

    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void BuildTrackers(const CZaraRect& rect) override;
    int HitTestPoint(const CZaraPoint& pt, int& nIndex) override;
    void RecalcPoints() override;

    void SetShelfSize(double dblShelfSize);
    double GetShelfSize() const { return m_dblShelfSize; }

protected:
    double m_dblShelfSize;
};
