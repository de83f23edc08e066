/*
 * Turns a filter kernel into one list of source indexes and weights per output pixel. Create asks
 * ZoomFilterSupport how far the kernel reaches and ZoomFilterValue for the weight at each source
 * position in that reach, folds positions beyond the edges back inside and normalises the sums.
 * The table belongs to the object; Clear frees it, also before a rebuild, so references taken
 * through operator[] end there.
 */
#include "CZaraZoomKernel.h"

#include <cmath>
#include <vector>

namespace zoom_kernel {

const double kPi = 3.14159265358979323846;
const double kMitchellB = 1.0 / 3.0;

double Sinc(double x)
{
    // The limit at 0 is 1; the division below would give 0/0.
    if (x == 0.0)
        return 1.0;
    x *= kPi;
    return std::sin(x) / x;
}

double MitchellC()
{
    static const double s_c = kMitchellB;  // made once, on first use
    return s_c;
}

double Mitchell(double x)
{
    const double B = kMitchellB;
    const double C = MitchellC();
    x = std::fabs(x);
    const double x2 = x * x;
    const double x3 = x2 * x;
    if (x < 1.0)
        return ((12 - 9 * B - 6 * C) * x3 + (12 * B - 18 + 6 * C) * x2 + (6 - 2 * B)) / 6.0;
    if (x < 2.0)
        return ((-B - 6 * C) * x3 + (6 * B + 30 * C) * x2 + (-12 * B - 48 * C) * x +
                (8 * B + 24 * C)) /
               6.0;
    return 0.0;
}

}  // namespace zoom_kernel

double zara::ZoomFilterValue(ZoomFilterType filter, double x)
{
    using namespace zoom_kernel;
    switch (filter) {
    case ZoomFilterTriangle:
        x = std::fabs(x);
        return x < 1.0 ? 1.0 - x : 0.0;
    case ZoomFilterHermite:
        x = std::fabs(x);
        return x < 1.0 ? (2 * x - 3) * x * x + 1 : 0.0;
    case ZoomFilterBell:
        x = std::fabs(x);
        if (x < 0.5)
            return 0.75 - x * x;
        // Both pieces give 0.5 at x = 0.5, so the curve has no step there.
        if (x < 1.5)
            return 0.5 * (x - 1.5) * (x - 1.5);
        return 0.0;
    case ZoomFilterBSpline:
        x = std::fabs(x);
        if (x < 1.0)
            return 0.5 * x * x * x - x * x + 2.0 / 3.0;
        if (x < 2.0)
            return (2 - x) * (2 - x) * (2 - x) / 6.0;
        return 0.0;
    case ZoomFilterLanczos3:
        x = std::fabs(x);
        return x < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
    case ZoomFilterMitchell:
        return Mitchell(x);
    case ZoomFilterBox:
    default:
        // Half open, so a centre midway between two pixels takes one of them: centre 1.5 accepts j
        // = 1 (x = 0.5) and refuses j = 2 (x = -0.5).
        return (x > -0.5 && x <= 0.5) ? 1.0 : 0.0;
    }
}

double zara::ZoomFilterSupport(ZoomFilterType filter)
{
    switch (filter) {
    case ZoomFilterTriangle:
    case ZoomFilterHermite:
        return 1.0;
    case ZoomFilterBell:
        return 1.5;
    case ZoomFilterBSpline:
    case ZoomFilterMitchell:
        return 2.0;
    case ZoomFilterLanczos3:
        return 3.0;
    case ZoomFilterBox:
    default:
        return 0.5;
    }
}

void CZaraZoomKernel::Clear()
{
    if (m_pSamples) {
        for (UINT i = 0; i < m_nCount; ++i)
            delete[] m_pSamples[i].pTaps;
        delete[] m_pSamples;
    }
    // Reset so that a second Clear, such as the destructor's, finds nothing to delete.
    m_pSamples = nullptr;
    m_nCount = 0;
}

void CZaraZoomKernel::Create(int nSourceLength, UINT nDestLength, int nOffset, int nReflectLength,
                             ZoomFilterType filter)
{
    if (nSourceLength <= 0 || nDestLength == 0)
        return;
    Clear();
    // Reflection needs a length; without one the source length serves.
    const int L = nReflectLength > 0 ? nReflectLength : nSourceLength;

    m_nCount = nDestLength;
    m_pSamples = new Sample[m_nCount];
    const double scale = (double)nDestLength / nSourceLength;
    const double support = zara::ZoomFilterSupport(filter);
    double filterScale = 1.0;
    double width = support;
    // When shrinking, the kernel is stretched so that every source pixel contributes. From 100 to
    // 50 with the triangle filter, scale is 0.5 and width 2; output 0 has its centre at 0.5 and
    // weighs pixels -1 to 2 with 0.25, 0.75, 0.75 and 0.25.
    if (scale < 1.0) {
        filterScale = scale;
        width = support / scale;
    }

    for (UINT i = 0; i < m_nCount; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int left = (int)std::floor(centre - width);
        const int right = (int)std::ceil(centre + width);
        Sample& sample = m_pSamples[i];
        // Room for one tap per position; merged or zero weights leave the tail unused, so readers
        // must stop at nCount.
        sample.pTaps = new Tap[right - left + 1];
        sample.nCount = 0;

        double total = 0.0;
        BOOL bStarted = FALSE;
        BOOL bReflected = FALSE;
        for (int j = left; j <= right; ++j) {
            const double w = zara::ZoomFilterValue(filter, (centre - j) * filterScale);
            if (w == 0.0) {
                if (bStarted)
                    break;
                continue;
            }
            bStarted = TRUE;
            total += w;
            int n = j + nOffset;
            if (n < 0) {
                // The remainder of a negative n is zero or negative, so negating it lands in
                // 0..L-1: -1 becomes 1.
                n = -(n % L);
                bReflected = TRUE;
            } else if (n >= L) {
                n = L - (n % L) - 1;
                bReflected = TRUE;
            }
            Tap* pSame = nullptr;
            // Indexes are distinct until one has been reflected; from then on a later one may
            // repeat it, and its weight is added to the existing tap.
            if (bReflected)
                for (UINT t = 0; t < sample.nCount; ++t)
                    if (sample.pTaps[t].nIndex == n)
                        pSame = &sample.pTaps[t];
            if (pSame) {
                pSame->dWeight += w;
            } else {
                sample.pTaps[sample.nCount].nIndex = n;
                sample.pTaps[sample.nCount].dWeight = w;
                ++sample.nCount;
            }
        }
        if (total != 0.0)
            for (UINT t = 0; t < sample.nCount; ++t)
                sample.pTaps[t].dWeight /= total;
    }
}
