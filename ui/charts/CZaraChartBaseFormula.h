#pragma once
// A formula that computes a series' screen points from something other than
// its own data points: the series holding it and the series it reads.

#include <afxtempl.h>

class CZaraChartSeries;

class CZaraChartBaseFormula : public CObject {
    DECLARE_DYNAMIC(CZaraChartBaseFormula)

public:
    CZaraChartBaseFormula() : m_pOwnerSeries(NULL), m_dwUserData(0) {}
    ~CZaraChartBaseFormula() override {}

    CZaraChartBaseFormula(const CZaraChartBaseFormula&) = delete;
    CZaraChartBaseFormula& operator=(const CZaraChartBaseFormula&) = delete;

    virtual void Calculate() = 0;
    // Whether the owner's screen points are the formula's.
    virtual BOOL HasOwnPoints() const { return FALSE; }
    virtual int GetSourceSeriesCount() const { return static_cast<int>(m_arSourceSeries.GetSize()); }
    virtual CZaraChartSeries* GetSourceSeries(int nIndex) const;
    virtual int FindSourceSeries(const CZaraChartSeries* pSeries) const;
    // Owner and user data; the other's source series are appended.
    virtual void CopyFrom(const CZaraChartBaseFormula& src);

    // The series alone (none for NULL).
    void SetSourceSeries(CZaraChartSeries* pSeries);

    CZaraChartSeries* m_pOwnerSeries;
    CArray<CZaraChartSeries*, CZaraChartSeries*> m_arSourceSeries;
    DWORD_PTR m_dwUserData;
};
