#pragma once

class CZaraGanttItem;

// A link from one Gantt item to another; the storage that made it owns it.
class CZaraGanttConnection {
public:
    CZaraGanttConnection() = default;
    CZaraGanttConnection(CZaraGanttItem* pSource, CZaraGanttItem* pTarget, int nType)
        : m_pSourceItem(pSource), m_pDestItem(pTarget), m_nType(nType)
    {
    }

    CZaraGanttItem* m_pSourceItem = nullptr;
    CZaraGanttItem* m_pDestItem = nullptr;
    int m_nType = 0;
};
