#pragma once
// One data point of a series: its values by component and what the layout
// and drawing remember about it.

#include <afx.h>
#include <cfloat>

#include "CZaraPoint.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"
#include "CZaraChartValueArray.h"

struct DAROChartFormatSeries;
class CZaraChartShape3D;

class CZaraChartDataPoint {
public:
    CZaraChartDataPoint();
    CZaraChartDataPoint(double dblValue, int nComponent = CZaraChartValue::COMPONENT_Y, int nUserValue = 0,
                        const DAROChartFormatSeries* pFormat = NULL);
    CZaraChartDataPoint(const CString& strCategory, double dblValue, int nComponent = CZaraChartValue::COMPONENT_Y,
                        int nUserValue = 0, const DAROChartFormatSeries* pFormat = NULL);
    CZaraChartDataPoint(const CZaraChartDataPoint& src);
    virtual ~CZaraChartDataPoint();

    CZaraChartDataPoint& operator=(const CZaraChartDataPoint&) = delete;

    virtual CZaraChartShape3D* GetShape3D() const { return m_pShape3D; }
    virtual const CString& GetCategoryName() const { return m_strCategoryName; }
    virtual void SetCategoryName(const CString& strName) { m_strCategoryName = strName; }
    virtual int GetColorIndex() const { return m_nColorIndex; }
    virtual void SetColorIndex(int nIndex) { m_nColorIndex = nIndex; }
    virtual int IsDataLabelWrapped() const { return m_nWrappedLabel; }
    void SetDataLabelWrapped(int nWrapped) { m_nWrappedLabel = nWrapped; }

    void CopyFrom(const CZaraChartDataPoint& src);

    CZaraChartValue GetComponentValue(int nComponent) const { return m_arComponentValues.GetAtOrEmpty(nComponent); }
    // Stores a set value and marks every displayed value empty; a component
    // outside the kinds a point holds is refused.
    void SetComponentValue(double dblValue, int nComponent);
    // The kinds a point holds: Y, X, Z, size, the ternary ones and the
    // percentages and sums of pies and pyramids, all below this.
    enum { COMPONENT_KINDS = 10 };
    static BOOL IsComponentKind(int nComponent) { return nComponent >= 0 && nComponent < COMPONENT_KINDS; }

    DAROChartFormatSeries* GetFormat() const { return m_pFormat; }
    // Creates the own format on first use and copies format into it.
    void SetFormat(const DAROChartFormatSeries& format);
    void ResetFormat();
    void DestroyShape3D();
    // Takes the shape; the one held before is deleted.
    void SetShape3D(CZaraChartShape3D* pShape);

    CZaraRect m_rectScreen;
    CString m_strDataLabelText;
    BOOL m_bVisible;
    CString m_strLegendLabelText;
    CZaraRect m_rectLegendKey;
    CZaraRect m_rectLegendLabel;
    int m_nUserValue;
    int m_nLabelAngle;        // -1: the data-label format's angle
    double m_dblLabelDistance;  // DBL_MAX: the data-label format's distance
    BOOL m_bLabelPlaced;
    CZaraChartValueArray m_arComponentValues;
    CZaraChartValueArray m_arDisplayedValues;
    CZaraPointsArray m_arCustomPoints;
    CZaraRect m_rectLabel;
    CZaraPoint m_ptScreen1;
    CZaraPoint m_ptScreen2;
    CZaraPoint m_ptScreen3;
    // Where the layout put the point: entry 0 its own value, entry 1 the other
    // end of a stacked segment or range.
    CZaraPointsArray m_arScreenPoints;
    int m_nReserved;

protected:
    void Init();

    DAROChartFormatSeries* m_pFormat;
    CZaraChartShape3D* m_pShape3D;
    CString m_strCategoryName;
    int m_nWrappedLabel;
    int m_nColorIndex;  // -1: the series' colour index
};
