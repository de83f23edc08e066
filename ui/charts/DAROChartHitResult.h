/*
 * Carries the outcome of a hit test; construction and Clear both give the same empty state.
 */
#pragma once
// What a chart hit test found at a point.

#include <afx.h>

#include "CZaraPoint.h"

class CZaraChartObject;

struct DAROChartHitResult {
    DWORD m_dwHitCode;
    int m_nIndex1;
    int m_nIndex2;
    int m_nIndexReserved;
    double m_dblValue1;
    double m_dblValue2;
    // Not owned: the struct never deletes it, and copies share the pointer.
    CZaraChartObject* m_pChartObject;
    CZaraPoint m_pt;
    int m_nMouseButton;

    DAROChartHitResult() { Clear(); }

    void Clear()
    {
        m_dwHitCode = 0;
        m_nIndex1 = m_nIndex2 = m_nIndexReserved = -1;
        m_dblValue1 = m_dblValue2 = 0.0;
        m_pChartObject = NULL;
        m_pt = CZaraPoint();
        m_nMouseButton = -1;
    }
};
