/*
 * Checks how a zoom kernel maps each output pixel to weighted source pixels. A test calls Create
 * with the source and output lengths, a source range and a filter, then reads one sample per
 * output index; a sample lists its taps, each a source index with a weight. The main rules are
 * that a sample's weights add up to 1, its indexes lie inside the source and none occurs twice.
 * The filter functions are also checked directly at single points.
 */
#include <gtest/gtest.h>

#include "CZaraZoomKernel.h"

#include <cmath>
#include <set>

namespace {

double WeightSum(const CZaraZoomKernel::Sample& s)
{
    double d = 0;
    for (UINT t = 0; t < s.nCount; ++t)
        d += s.pTaps[t].dWeight;
    return d;
}

TEST(ZoomKernel, WeightsSumToOneForEveryFilterAndDirection)
{
    const struct {
        int nSource;
        UINT nDest;
    } sizes[] = {{16, 20}, {32, 16}, {15, 19}, {7, 3}, {1, 5}};
    // The loop needs the filter numbers to be consecutive from box to Mitchell. The 1 to 5 case is
    // the tightest: index 0 is the one valid source pixel, so each sample must merge into a single
    // tap.
    for (int f = ZoomFilterBox; f <= ZoomFilterMitchell; ++f)
        for (const auto& sz : sizes) {
            CZaraZoomKernel kernel;
            kernel.Create(sz.nSource, sz.nDest, 0, sz.nSource, (ZoomFilterType)f);
            ASSERT_EQ(sz.nDest, kernel.GetCount());
            for (UINT i = 0; i < kernel.GetCount(); ++i) {
                ASSERT_GT(kernel[i].nCount, 0u) << f << " " << sz.nSource << "->" << sz.nDest;
                EXPECT_NEAR(1.0, WeightSum(kernel[i]), 1e-9) << f << " sample " << i;
                std::set<int> indexes;
                for (UINT t = 0; t < kernel[i].nCount; ++t) {
                    const int n = kernel[i].pTaps[t].nIndex;
                    EXPECT_TRUE(n >= 0 && n < sz.nSource) << f << " index " << n;
                    EXPECT_TRUE(indexes.insert(n).second) << f << " duplicate " << n;
                }
            }
        }
}

TEST(ZoomKernel, EdgesReflectDifferentlyOnEachSide)
{
    // Doubling 4 pixels with the triangle filter: the first output sample
    // reaches index -1, which reflects to 1; the last reaches 4 -> 3.
    CZaraZoomKernel kernel;
    kernel.Create(4, 8, 0, 4, ZoomFilterTriangle);
    const auto& first = kernel[0];
    std::set<int> firstIdx;
    for (UINT t = 0; t < first.nCount; ++t)
        firstIdx.insert(first.pTaps[t].nIndex);
    EXPECT_EQ((std::set<int>{0, 1}), firstIdx);

    const auto& last = kernel[7];
    ASSERT_EQ(1u, last.nCount);  // index 4 reflects onto 3 and merges with it
    EXPECT_EQ(3, last.pTaps[0].nIndex);
    EXPECT_NEAR(1.0, last.pTaps[0].dWeight, 1e-12);
}

TEST(ZoomKernel, ShrinkingWidensTheLanczosSupport)
{
    CZaraZoomKernel kernel;
    kernel.Create(32, 16, 0, 32, ZoomFilterLanczos3);
    // Width 6 source pixels either side of the centre: more than the 7 taps
    // a unit-scale Lanczos-3 window could hold.
    EXPECT_GT(kernel[8].nCount, 7u);
    // Shrinking by 2 doubles the support of 3 to 6 on each side, and a span of 12 holds at most 13
    // whole positions.
    EXPECT_LE(kernel[8].nCount, 13u);
}

// The box leaves out -0.5 and takes in 0.5, so a position on the border of two neighbouring boxes
// belongs to one of them.
TEST(ZoomKernel, BoxEdgesAndOtherKernelValues)
{
    EXPECT_EQ(0.0, zara::ZoomFilterValue(ZoomFilterBox, -0.5));
    EXPECT_EQ(1.0, zara::ZoomFilterValue(ZoomFilterBox, 0.5));
    EXPECT_DOUBLE_EQ(0.5, zara::ZoomFilterValue(ZoomFilterTriangle, -0.5));
    EXPECT_DOUBLE_EQ(1.0, zara::ZoomFilterValue(ZoomFilterLanczos3, 0.0));
    EXPECT_NEAR(0.0, zara::ZoomFilterValue(ZoomFilterLanczos3, 1.0), 1e-12);
    EXPECT_DOUBLE_EQ(2.0 / 3.0, zara::ZoomFilterValue(ZoomFilterBSpline, 0.0));
    EXPECT_NEAR(8.0 / 9.0, zara::ZoomFilterValue(ZoomFilterMitchell, 0.0), 1e-12);
    EXPECT_DOUBLE_EQ(0.5, zara::ZoomFilterValue(ZoomFilterBell, 0.5));
    EXPECT_DOUBLE_EQ(3.0, zara::ZoomFilterSupport(ZoomFilterLanczos3));
}

TEST(ZoomKernel, NonPositiveLengthsKeepTheOldWeights)
{
    CZaraZoomKernel kernel;
    kernel.Create(4, 8, 0, 4, ZoomFilterTriangle);
    // A Create with a zero length returns without touching the table, so the 8 samples of the
    // first call remain until Clear.
    kernel.Create(0, 3, 0, 4, ZoomFilterTriangle);
    kernel.Create(4, 0, 0, 4, ZoomFilterTriangle);
    EXPECT_EQ(8u, kernel.GetCount());
    kernel.Clear();
    EXPECT_EQ(0u, kernel.GetCount());
}

}  // namespace
