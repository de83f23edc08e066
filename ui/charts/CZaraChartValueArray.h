#pragma once
// The values of a data point by component. Elements that growing creates
// are empty values.

#include <afxtempl.h>

#include "CZaraChartValue.h"

class CZaraChartValueArray : public CArray<CZaraChartValue, CZaraChartValue> {
public:
    // Note the order: value first, component second; the array grows as needed.
    void SetAt(const CZaraChartValue value, INT_PTR nIndex) { SetAtGrow(nIndex, value); }
    // An empty value outside the array.
    CZaraChartValue GetAtOrEmpty(INT_PTR nIndex) const;
    // TRUE for an array without elements.
    BOOL IsAllEmpty() const;
    // Every element's flag set to bEmpty and its axis dropped; the numbers stay.
    int SetAllEmpty(BOOL bEmpty);
    void Copy(const CZaraChartValueArray& src);
};
