/*
 * Makes a copy of a dashed pen whose pattern begins at the point a stroke has reached after a
 * given run. Pattern reads the dashes and gaps in pen widths, and PenAtPhase turns the run into a
 * phase within one period, moves a capped pen out of a gap, then has DashPatternFromOffset rebuild
 * the array that is set on the copy.
 */
#include "GdiPlusDashPhase.h"

#include <cmath>
#include <vector>

#include "ZaraRenderCoords.h"

namespace gpf = Gdiplus::DllExports;

namespace {

// The pen's pattern in pen widths, dash first; empty for a solid pen.
std::vector<float> Pattern(zara::GdiplusPen* pPen)
{
    Gdiplus::DashStyle style = Gdiplus::DashStyleSolid;
    if (zara::KeepStatus(pPen, gpf::GdipGetPenDashStyle(pPen->pNative, &style)) != Gdiplus::Ok)
        return {};
    // Even entries are dashes and odd ones gaps; PenAtPhase relies on that order to tell whether a
    // phase falls in a gap.
    switch (style) {
    case Gdiplus::DashStyleDash:
        return {3, 1};
    case Gdiplus::DashStyleDot:
        return {1, 1};
    case Gdiplus::DashStyleDashDot:
        return {3, 1, 1, 1};
    case Gdiplus::DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case Gdiplus::DashStyleCustom: {
        INT n = 0;
        if (zara::KeepStatus(pPen, gpf::GdipGetPenDashCount(pPen->pNative, &n)) != Gdiplus::Ok || n <= 0)
            return {};
        std::vector<float> dashes(static_cast<size_t>(n));
        if (zara::KeepStatus(pPen, gpf::GdipGetPenDashArray(pPen->pNative, dashes.data(), n)) != Gdiplus::Ok)
            return {};
        return dashes;
    }
    default:
        return {};
    }
}

}  // namespace

namespace zara {
namespace gdiplus_dashes {

GdiplusPen* PenAtPhase(GdiplusPen* pPen, double dRun, double& dSkip)
{
    dSkip = 0.0;
    if (pPen == NULL || pPen->pNative == NULL || !(dRun > 0.0) || !std::isfinite(dRun))
        return NULL;
    const std::vector<float> pattern = Pattern(pPen);
    Gdiplus::REAL fWidth = 0.0f;
    Gdiplus::REAL fOffset = 0.0f;
    Gdiplus::DashCap cap = Gdiplus::DashCapFlat;
    // An odd count would swap dashes and gaps on each repeat, so the parity test below needs an
    // even one. The width must be positive because the run is divided by it.
    if (pattern.empty() || pattern.size() % 2 != 0 ||
        KeepStatus(pPen, gpf::GdipGetPenWidth(pPen->pNative, &fWidth)) != Gdiplus::Ok || !(fWidth > 0.0f) ||
        KeepStatus(pPen, gpf::GdipGetPenDashOffset(pPen->pNative, &fOffset)) != Gdiplus::Ok ||
        KeepStatus(pPen, gpf::GdipGetPenDashCap197819(pPen->pNative, &cap)) != Gdiplus::Ok)
        return NULL;
    double dPeriod = 0.0;
    for (float f : pattern) {
        if (!(f > 0.0f) || !std::isfinite(f))
            return NULL;
        dPeriod += f;
    }
    const double dWidth = fWidth;
    // The offset is in pen widths and the run in world units, hence the division. With width 2,
    // pattern 3, 1, no offset and a run of 15, the phase is 7.5 modulo 4 = 3.5.
    double dPhase = std::fmod(fOffset + dRun / dWidth, dPeriod);
    // fmod keeps the sign of its dividend, so a negative offset can leave a negative phase.
    if (dPhase < 0.0)
        dPhase += dPeriod;
    const bool bFlat = cap == Gdiplus::DashCapFlat;
    if (!bFlat) {
        // Within a gap, move on to the next dash.
        double d = dPhase;
        // Here d is the distance into entry k. In the example above it is 0.5 into the gap, so
        // dSkip becomes 0.5 * 2 = 1 world unit and the phase moves to 4, the full period.
        for (size_t k = 0; k < pattern.size(); ++k) {
            if (d < pattern[k]) {
                if (k % 2 != 0) {
                    dSkip = (pattern[k] - d) * dWidth;
                    dPhase += pattern[k] - d;
                }
                break;
            }
            d -= pattern[k];
        }
    }
    CZaraDashArray dashes;
    for (float f : pattern)
        dashes.Add(f);
    CZaraDashArray shifted;
    if (!DashPatternFromOffset(dashes, dPhase, bFlat, shifted))
        return NULL;
    GdiplusPen* pCopy = CloneGdiplusPen(pPen);
    if (pCopy == NULL || pCopy->pNative == NULL) {
        DeleteGdiplusPen(pCopy);
        return NULL;
    }
    KeepStatus(pCopy, gpf::GdipSetPenDashArray(pCopy->pNative, shifted.GetData(), (INT)shifted.GetSize()));
    // The old offset is already part of dPhase; keeping it on the copy would count it twice.
    KeepStatus(pCopy, gpf::GdipSetPenDashOffset(pCopy->pNative, 0.0f));
    return pCopy;
}

}  // namespace gdiplus_dashes
}  // namespace zara
