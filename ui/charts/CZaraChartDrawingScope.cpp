/*
 * Holds the flag by reference and, on destruction, clears it only if the lifeline still lives.
 */
#include "CZaraChartDrawingScope.h"

CZaraChartDrawingScope::CZaraChartDrawingScope(BOOL& bFlag, CZaraLifeline& lifeline)
    : m_bFlag(bFlag), m_alive(lifeline)
{
    m_bFlag = TRUE;
}

CZaraChartDrawingScope::~CZaraChartDrawingScope()
{
    if (m_alive.IsAlive())
        m_bFlag = FALSE;
}
