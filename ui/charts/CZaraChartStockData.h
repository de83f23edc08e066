#pragma once
// One stock record: the four prices of a data point and its X value.

struct CZaraChartStockData {
    double m_dblOpen = 0.0;
    double m_dblHigh = 0.0;
    double m_dblLow = 0.0;
    double m_dblClose = 0.0;
    double m_dblX = 0.0;
    int m_nReserved = 0;

    CZaraChartStockData() {}
    CZaraChartStockData(double dblOpen, double dblHigh, double dblLow, double dblClose, double dblX = 0.0)
        : m_dblOpen(dblOpen), m_dblHigh(dblHigh), m_dblLow(dblLow), m_dblClose(dblClose), m_dblX(dblX)
    {
    }
    BOOL IsEmpty() const { return m_dblOpen == 0.0 && m_dblHigh == 0.0 && m_dblLow == 0.0 && m_dblClose == 0.0; }
};
