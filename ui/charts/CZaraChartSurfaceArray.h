#pragma once
// A run of elements a surface series keeps in its own storage (a triangle's
// pieces, a piece's points), read as an array. The run owns nothing: the
// series hands the storage out again at its next build of the triangles.

#include <afx.h>
#include <afxtempl.h>

#include "CZaraPoint.h"
#include "CZaraPointsArray.h"
#include "CZaraRect.h"

template <class TYPE>
class CZaraChartSurfaceArray {
public:
    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE* begin() const { return m_pData; }
    const TYPE* end() const { return m_pData + m_nSize; }
    TYPE* begin() { return m_pData; }
    TYPE* end() { return m_pData + m_nSize; }

    // The run becomes the nCount elements at pData (storage the series keeps).
    void Attach(TYPE* pData, INT_PTR nCount)
    {
        m_pData = nCount > 0 ? pData : NULL;
        m_nSize = nCount > 0 && pData != NULL ? static_cast<int>(nCount) : 0;
    }
    void RemoveAll() { Attach(NULL, 0); }

    // Of a run of points: the extent of the points in x and y, (0, 0, 0, 0)
    // without points (a points array without stored bounds reads the same).
    CZaraRect GetBoundsRect() const { return CZaraPointsArray::GetPointsBounds(m_pData, m_nSize); }

private:
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }

    TYPE* m_pData = NULL;
    int m_nSize = 0;
};
