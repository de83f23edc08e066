#pragma once
// Three transfer functions (red, green, blue) sampled into a table of N
// entries of blue, green, red and 0 bytes.

#include "CZaraTransferFunction.h"

class CZaraColorTransferTable {
public:
    explicit CZaraColorTransferTable(int nEntries = 256);  // clamped to 0..256
    ~CZaraColorTransferTable();
    CZaraColorTransferTable(const CZaraColorTransferTable&) = delete;
    CZaraColorTransferTable& operator=(const CZaraColorTransferTable&) = delete;

    CZaraTransferFunction& Red() { return m_Functions[0]; }
    CZaraTransferFunction& Green() { return m_Functions[1]; }
    CZaraTransferFunction& Blue() { return m_Functions[2]; }

    void Calculate();
    int GetCount() const { return m_nCount; }
    // 4 * GetCount() bytes after Calculate; NULL before.
    const BYTE* GetTable() const { return m_pTable; }

private:
    int m_nCount;
    CZaraTransferFunction m_Functions[3];
    BYTE* m_pTable;
};
