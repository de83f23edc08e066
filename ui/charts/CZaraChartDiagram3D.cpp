#include "CZaraChartDiagram3D.h"

#include <cmath>

#include "CZaraChartVisualObject.h"

CZaraChartDiagram3D::CZaraChartDiagram3D()
    : m_bGroupingDefault(FALSE), m_nGrouping(GROUPING_AUTO), m_dblZoom(1.0), m_dblDepth(1.0), m_bXAxisHorizontal(TRUE), m_pChart(NULL)
{
    SetDepth(0.1);
}

void CZaraChartDiagram3D::SetDepth(double dblDepth)
{
    if (dblDepth < 0.01)
        dblDepth = 0.01;
    else if (dblDepth > 1.0)
        dblDepth = 1.0;
    if (std::fabs(dblDepth - m_dblDepth) < 4.440892098500626e-16)
        return;
    m_dblDepth = dblDepth;
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, FALSE);
}

void CZaraChartDiagram3D::SetXAxisHorizontal(BOOL bHorizontal)
{
    if (bHorizontal == m_bXAxisHorizontal)
        return;
    m_bXAxisHorizontal = bHorizontal;
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, FALSE);
}

void CZaraChartDiagram3D::SetZoom(double dblZoom)
{
    dblZoom = dblZoom < 0.1 ? 0.1 : (dblZoom > 10.0 ? 10.0 : dblZoom);
    if (dblZoom == m_dblZoom)
        return;
    m_dblZoom = dblZoom;
    if (m_pChart != NULL)
        m_pChart->SetDirty(TRUE, FALSE);
}
