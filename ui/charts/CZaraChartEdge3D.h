#pragma once
// An edge between two vertices of a 3-D shape or of the diagram box, with
// the axis that lies on it and the two edges its grid lines run to.

struct CZaraChartEdge3D {
    int m_nStart;
    int m_nEnd;
    int m_nAxisID;  // -1: none
    int m_nGridLink1;  // -1: none
    int m_nGridLink2;

    CZaraChartEdge3D(int nStart = 0, int nEnd = 1, int nAxisID = -1, int nGridLink1 = -1, int nGridLink2 = -1)
        : m_nStart(nStart), m_nEnd(nEnd), m_nAxisID(nAxisID), m_nGridLink1(nGridLink1), m_nGridLink2(nGridLink2)
    {
    }
};
