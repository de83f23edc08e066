#pragma once
// A vector of doubles owning its storage, for the normal equations of a fit.

#include <afx.h>

struct DAROVector {
    int m_nSize = 0;
    double* m_pData = NULL;

    DAROVector() {}
    ~DAROVector() { Free(); }
    DAROVector(const DAROVector&) = delete;
    DAROVector& operator=(const DAROVector&) = delete;

    // Nothing unless n is positive; the contents start undefined.
    void SetSize(int n)
    {
        if (n <= 0)
            return;
        Free();
        m_pData = new double[n];
        m_nSize = n;
    }
    void Fill(double dblValue)
    {
        for (int i = 0; i < m_nSize; i++)
            m_pData[i] = dblValue;
    }
    void Reverse()
    {
        for (int i = 0, j = m_nSize - 1; i < j; i++, j--) {
            const double d = m_pData[i];
            m_pData[i] = m_pData[j];
            m_pData[j] = d;
        }
    }
    void Free()
    {
        delete[] m_pData;
        m_pData = NULL;
        m_nSize = 0;
    }
    double& operator[](int i) { return m_pData[i]; }
    double operator[](int i) const { return m_pData[i]; }
};
