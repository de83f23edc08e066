#pragma once
// The prepared colour sets of a colour theme by colour index: copies of the
// base sets first, then sets derived from them on demand, each round of
// base sets darker by the step.

#include <afxtempl.h>

#include "DAROSeriesColors.h"

class DAROSeriesColorsList {
public:
    DAROSeriesColorsList();
    ~DAROSeriesColorsList();

    DAROSeriesColorsList(const DAROSeriesColorsList&) = delete;
    DAROSeriesColorsList& operator=(const DAROSeriesColorsList&) = delete;

    void RemoveAll();
    // Copies of the sets up to the first empty one become the base sets.
    void Rebuild(const DAROSeriesColors* pSets, int nSetCount, double dblStep);
    // The entry for the colour index with the gradient type; -1 when there is none.
    int PrepareColors(int nIndex, int nGradientType);
    // The entry a colour index uses: itself, or for an index past the round
    // whose darkening reaches 1 (at most kMaxRounds), the same base set in
    // that round.
    int FoldColorIndex(int nIndex) const;
    enum { kMaxRounds = 256 };
    // Pointers that are NULL or point to an empty brush take the entry's brushes.
    void FillRefs(int nIndex, DAROSeriesColorsRefs& refs) const;
    // Fills and shades of every entry re-set with the opacity.
    void SetOpacity(double dblOpacity);

    int GetSize() const { return static_cast<int>(m_arSets.GetSize()); }
    int GetBaseCount() const { return m_nBaseCount; }
    double GetStep() const { return m_dblStep; }
    const DAROSeriesColors* GetAt(int nIndex) const;

    // Copies lighter by 0.25, darker by 0.15 and darker by 0.25 into three brushes.
    static void MakeShadeBrushes(const CZaraBrush& brSource, CZaraBrush* pShades);
    static void MakeShadeBrushes(DAROSeriesColors& set);

private:
    CArray<DAROSeriesColors*, DAROSeriesColors*> m_arSets;
    int m_nBaseCount;
    double m_dblStep;
};
