#pragma once
// Resampling weights of one axis: for every output sample the source
// indexes it reads and their weights (summing to 1), built once per axis
// from a filter kernel and reused for every row or column.

#include <windows.h>

enum ZoomFilterType {
    ZoomFilterBox = 0,
    ZoomFilterTriangle = 1,
    ZoomFilterHermite = 2,
    ZoomFilterBell = 3,
    ZoomFilterBSpline = 4,
    ZoomFilterLanczos3 = 5,
    ZoomFilterMitchell = 6
};

namespace zara {
// The filter's kernel at x and its support radius; an index outside 0..6
// counts as the box filter.
double ZoomFilterValue(ZoomFilterType filter, double x);
double ZoomFilterSupport(ZoomFilterType filter);
}  // namespace zara

class CZaraZoomKernel {
public:
    struct Tap {
        int nIndex;
        double dWeight;
    };
    struct Sample {
        UINT nCount;
        Tap* pTaps;
    };

    CZaraZoomKernel() : m_nCount(0), m_pSamples(nullptr) {}
    virtual ~CZaraZoomKernel() { Clear(); }
    CZaraZoomKernel(const CZaraZoomKernel&) = delete;
    CZaraZoomKernel& operator=(const CZaraZoomKernel&) = delete;

    // Weights for scaling nSourceLength pixels to nDestLength; source
    // indexes are shifted by nOffset and reflected into 0..nReflectLength-1
    // at the edges. Nothing changes for non-positive lengths.
    void Create(int nSourceLength, UINT nDestLength, int nOffset, int nReflectLength,
                ZoomFilterType filter);
    void Clear();

    UINT GetCount() const { return m_nCount; }
    const Sample& operator[](UINT i) const { return m_pSamples[i]; }

private:
    UINT m_nCount;
    Sample* m_pSamples;
};
