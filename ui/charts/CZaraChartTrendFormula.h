#pragma once
// A regression curve (linear, exponential, logarithmic, polynomial or power)
// fitted to the data points of a source series and drawn along the owner
// series' X axis as a run of screen points.

#include "CZaraChartBaseFormula.h"
#include "CZaraChartValue.h"
#include "CZaraPointsArray.h"
#include "ZaraChartFitting.h"

// Kinds of trend curves.
enum DAROChartTrendType {
    DAROChartTrendNone = -1,
    DAROChartTrendLinear = 0,
    DAROChartTrendExponential = 1,
    DAROChartTrendLogarithmic = 2,
    DAROChartTrendPolynomial = 3,
    DAROChartTrendPower = 4
};

class CZaraChartTrendFormula : public CZaraChartBaseFormula {
    DECLARE_DYNCREATE(CZaraChartTrendFormula)

public:
    CZaraChartTrendFormula();
    CZaraChartTrendFormula(int nTrendType, int nPolynomialOrder = 2);

    void Calculate() override;
    BOOL HasOwnPoints() const override { return TRUE; }
    void CopyFrom(const CZaraChartBaseFormula& src) override;
    // The curve's equation, empty for no type.
    virtual CString GetEquationText() const;
    // Asked first by GetValueAt; TRUE supplies the value.
    virtual BOOL GetCustomValue(double /*dblX*/, CZaraChartValue& /*value*/) const { return FALSE; }
    virtual void CalculateCoefficients();
    virtual void CalcLinear();
    virtual void CalcLogarithmic();
    virtual void CalcExponential();
    virtual void CalcPower();
    virtual void CalcPolynomial();
    // Empty where the curve is not defined.
    virtual CZaraChartValue GetValueAt(double dblX) const;

    void GetRange(double& dblStart, double& dblEnd) const
    {
        dblStart = m_dblRangeStart;
        dblEnd = m_dblRangeEnd;
    }
    void SetRange(double dblStart, double dblEnd)
    {
        m_dblRangeStart = dblStart;
        m_dblRangeEnd = dblEnd;
    }
    const CZaraPointsArray& GetTrendPoints() const { return m_arTrendPoints; }

    int m_nTrendType;
    CZaraPointsArray m_arTrendPoints;
    CArray<double, double> m_arCoefficients;
    double m_dblRangeStart;
    double m_dblRangeEnd;
    int m_nPolynomialOrder;

protected:
    // The first source series' points as (x, y): x its X value, or the number from 1.
    BOOL GetDataPairs(CArray<double, double>& x, CArray<double, double>& y);
    // A least-squares line through the pairs the filter keeps, mapped by the two functions.
    void FitLine(BOOL bLogX, BOOL bLogY, BOOL bExpIntercept);

private:
    // The last fit as it was computed, kept beside the stored coefficients:
    // far from zero those lose the curve (powers of a year cancel, e^intercept
    // underflows), this keeps it. The terms are in X (ln X for power) centred
    // and scaled; for exponential and power they give ln y. m_dblFitOrigin is
    // the smallest X fitted, where the equation starts when c0 cannot be written.
    zara::chart::CentredPolynomial m_fit;
    double m_dblFitOrigin = 0.0;
    CArray<double, double> m_arFitCoefficients;  // the coefficients the fit stored

    // TRUE while the coefficients are still those of the last fit.
    BOOL HasOwnFit() const;
    void KeepFit(const zara::chart::CentredPolynomial& fit, double dblOrigin);
};

class CZaraChartVirtualFormula : public CZaraChartTrendFormula {
    DECLARE_DYNCREATE(CZaraChartVirtualFormula)

public:
    // The value at an X for a formula, its owner series and its user data.
    using ValueFn = CZaraChartValue (*)(CZaraChartVirtualFormula* pFormula, double dblX, CZaraChartSeries* pOwner,
                                        DWORD_PTR dwUserData);

    CZaraChartVirtualFormula() : m_pfnVirtualValue(NULL) {}

    void CopyFrom(const CZaraChartBaseFormula& src) override;
    // The owner's hook first, then the function.
    CZaraChartValue GetValueAt(double dblX) const override;

    ValueFn m_pfnVirtualValue;
};
