#include "ZaraVisualInfoKinds.h"

namespace zara {
namespace visualinfo {

namespace {

// Set once by the program's start-up, read on the UI thread.
const ChartKinds* s_pChartKinds = nullptr;
const DiagramKinds* s_pDiagramKinds = nullptr;

}  // namespace

void SetChartKinds(const ChartKinds* pKinds)
{
    s_pChartKinds = pKinds;
}

void SetDiagramKinds(const DiagramKinds* pKinds)
{
    s_pDiagramKinds = pKinds;
}

const ChartKinds* GetChartKinds()
{
    return s_pChartKinds;
}

const DiagramKinds* GetDiagramKinds()
{
    return s_pDiagramKinds;
}

}  // namespace visualinfo
}  // namespace zara
