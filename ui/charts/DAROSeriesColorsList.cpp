#include "DAROSeriesColorsList.h"

#include <cmath>
#include <memory>

namespace {

// Fills and shades take a new gradient type or opacity; their colours stay.
const int kRetintedBrushes[] = {DAROSeriesColors::FILL, DAROSeriesColors::SHADE_LIGHTER,
                                DAROSeriesColors::SHADE_DARKER, DAROSeriesColors::SHADE_DARKEST,
                                DAROSeriesColors::ALT_FILL};

void Retint(CZaraBrush& brush, int nGradientType, double dblOpacity)
{
    brush.SetColors(brush.GetColor(), brush.GetGradientColor(), nGradientType, dblOpacity);
}

}  // namespace

DAROSeriesColorsList::DAROSeriesColorsList() : m_nBaseCount(0), m_dblStep(0.2) {}

DAROSeriesColorsList::~DAROSeriesColorsList()
{
    RemoveAll();
}

void DAROSeriesColorsList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arSets.GetSize(); i++)
        delete m_arSets[i];
    m_arSets.RemoveAll();
}

void DAROSeriesColorsList::MakeShadeBrushes(const CZaraBrush& brSource, CZaraBrush* pShades)
{
    pShades[0] = brSource;
    pShades[0].MakeLighter(0.25);
    pShades[1] = brSource;
    pShades[1].MakeDarker(0.15);
    pShades[2] = brSource;
    pShades[2].MakeDarker(0.25);
}

void DAROSeriesColorsList::MakeShadeBrushes(DAROSeriesColors& set)
{
    MakeShadeBrushes(set.m_brushes[DAROSeriesColors::FILL], &set.m_brushes[DAROSeriesColors::SHADE_LIGHTER]);
}

void DAROSeriesColorsList::Rebuild(const DAROSeriesColors* pSets, int nSetCount, double dblStep)
{
    RemoveAll();
    m_nBaseCount = 0;
    m_dblStep = dblStep;
    for (int i = 0; i < nSetCount; i++) {
        if (pSets[i].IsEmpty())
            break;
        // Owned here until the list holds it: growing the list may run out of memory.
        std::unique_ptr<DAROSeriesColors> pSet(new DAROSeriesColors(pSets[i]));
        if (pSet->m_brushes[DAROSeriesColors::OUTLINE].IsEmpty())
            pSet->m_brushes[DAROSeriesColors::OUTLINE] = pSet->m_brushes[DAROSeriesColors::FILL];
        MakeShadeBrushes(*pSet);
        m_arSets.Add(pSet.get());
        pSet.release();
        m_nBaseCount++;
    }
}

const DAROSeriesColors* DAROSeriesColorsList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arSets.GetSize())
        return NULL;
    return m_arSets[nIndex];
}

int DAROSeriesColorsList::FoldColorIndex(int nIndex) const
{
    if (m_nBaseCount <= 0 || nIndex < 0)
        return nIndex;
    // Every round darkens by the step, and a colour darkened (or lightened) by
    // 1 or more stays black (or white): rounds from there on give the same
    // colours, so they share one entry and the list stays small whatever
    // index a series asks for.
    const double dblStep = std::fabs(m_dblStep);
    const int nLastRound = dblStep > 0.0 ? static_cast<int>(std::fmin(std::ceil(1.0 / dblStep), kMaxRounds)) : 1;
    const int nRound = nIndex / m_nBaseCount;
    if (nRound <= nLastRound)
        return nIndex;
    return nLastRound * m_nBaseCount + nIndex % m_nBaseCount;
}

int DAROSeriesColorsList::PrepareColors(int nIndex, int nGradientType)
{
    // A negative index has no set (there is no base to derive it from).
    if (m_nBaseCount <= 0 || m_arSets.GetSize() == 0 || nIndex < 0)
        return -1;
    nIndex = FoldColorIndex(nIndex);

    if (nIndex < m_arSets.GetSize() && m_arSets[nIndex] != NULL) {
        DAROSeriesColors* pSet = m_arSets[nIndex];
        for (int nBrush : kRetintedBrushes)
            Retint(pSet->m_brushes[nBrush], nGradientType, pSet->m_brushes[nBrush].GetOpacity());
        return nIndex;
    }

    const int nBase = nIndex % m_nBaseCount;
    const double dblDarker = (nIndex / m_nBaseCount) * m_dblStep;
    // Owned here until the list holds it: growing the list may run out of memory.
    std::unique_ptr<DAROSeriesColors> pSet(new DAROSeriesColors(*m_arSets[nBase]));
    CZaraBrush* br = pSet->m_brushes;
    Retint(br[DAROSeriesColors::FILL], nGradientType, br[DAROSeriesColors::FILL].GetOpacity());
    if (br[DAROSeriesColors::OUTLINE].IsEmpty())
        br[DAROSeriesColors::OUTLINE] = br[DAROSeriesColors::FILL];
    br[DAROSeriesColors::FILL].MakeDarker(dblDarker);
    MakeShadeBrushes(*pSet);
    br[DAROSeriesColors::OUTLINE].MakeDarker(dblDarker);
    for (int i = DAROSeriesColors::ALT_FILL; i <= DAROSeriesColors::LABEL_FILL; i++)
        br[i].MakeDarker(dblDarker);
    br[DAROSeriesColors::LABEL_FILL].MakePale(0.97);
    br[DAROSeriesColors::LABEL_OUTLINE].MakeDarker(dblDarker);
    br[DAROSeriesColors::LABEL_TEXT].MakeDarker(dblDarker);

    m_arSets.SetAtGrow(nIndex, pSet.get());
    pSet.release();
    return nIndex;
}

void DAROSeriesColorsList::FillRefs(int nIndex, DAROSeriesColorsRefs& refs) const
{
    const DAROSeriesColors* pSet = GetAt(nIndex);
    if (pSet == NULL)
        return;
    for (int i = 0; i < DAROSeriesColors::COUNT; i++) {
        if (refs.m_pBrushes[i] == NULL || refs.m_pBrushes[i]->IsEmpty())
            refs.m_pBrushes[i] = &pSet->m_brushes[i];
    }
}

void DAROSeriesColorsList::SetOpacity(double dblOpacity)
{
    for (INT_PTR i = 0; i < m_arSets.GetSize(); i++) {
        DAROSeriesColors* pSet = m_arSets[i];
        if (pSet == NULL)
            continue;
        for (int nBrush : kRetintedBrushes)
            Retint(pSet->m_brushes[nBrush], pSet->m_brushes[nBrush].GetGradientType(), dblOpacity);
    }
}
