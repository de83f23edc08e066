/*
 * Evaluates three transfer functions and packs their results into one table of four-byte entries;
 * a change to a function shows only after the next Calculate.
 */
#include "CZaraColorTransferTable.h"

CZaraColorTransferTable::CZaraColorTransferTable(int nEntries)
    : m_nCount(std::max(0, std::min(256, nEntries))), m_pTable(nullptr)
{
    for (CZaraTransferFunction& f : m_Functions)
        f.SetInput(0, m_nCount - 1, 1);
}

CZaraColorTransferTable::~CZaraColorTransferTable()
{
    delete[] m_pTable;
}

void CZaraColorTransferTable::Calculate()
{
    if (m_nCount == 0)
        return;
    // The old table goes here, so a pointer taken from GetTable earlier is dead after this call.
    delete[] m_pTable;
    m_pTable = new BYTE[4 * (size_t)m_nCount];
    CArray<double, double> outputs[3];
    for (int c = 0; c < 3; ++c)
        m_Functions[c].Calculate(outputs[c]);
    // A function without points yields nothing; its channel is 0 then.
    auto at = [](const CArray<double, double>& a, int i) {
        return i < a.GetSize() ? (BYTE)(int)a[i] : (BYTE)0;
    };
    for (int i = 0; i < m_nCount; ++i) {
        // The functions are held as red, green, blue but the bytes run blue, green, red, hence the
        // reversed index.
        m_pTable[4 * i + 0] = at(outputs[2], i);
        m_pTable[4 * i + 1] = at(outputs[1], i);
        m_pTable[4 * i + 2] = at(outputs[0], i);
        m_pTable[4 * i + 3] = 0;
    }
}
