// Turning the gradients of a series' fills a quarter turn.

#include "CZaraChartDataPoint.h"
#include "CZaraChartSeries.h"
#include "DAROChartFormatSeries.h"

namespace {

// Top-to-bottom and left-to-right gradients trade places, the colours with
// them so that the same end stays dark; the three-stop forms likewise.
void SwapGradient(CZaraBrush& brush)
{
    if (brush.GetGradientColor().IsEmpty() || !brush.GetImage().IsEmpty() || !brush.GetGradientStops().IsEmpty())
        return;
    const CZaraColor c1 = brush.GetColor();
    const CZaraColor c2 = brush.GetGradientColor();
    switch (brush.GetGradientType()) {
    case 1:
    case 2:
        brush.SetColors(c2, c1, 3 - brush.GetGradientType(), brush.GetOpacity());
        break;
    case 5:
    case 6:
        brush.SetColors(c2, c1, 11 - brush.GetGradientType(), brush.GetOpacity());
        break;
    case 17:
    case 18:
        brush.SetColors(c1, c2, 35 - brush.GetGradientType(), brush.GetOpacity());
        break;
    default:
        break;
    }
}

}  // namespace

void CZaraChartSeries::SwapGradientDirection()
{
    for (int i = 0; i < GetDataPointCount(); i++) {
        const CZaraChartDataPoint* pPoint = IsCompact() ? NULL : GetDataPointAt(i);
        if (pPoint != NULL && pPoint->GetFormat() != NULL)
            SwapGradient(pPoint->GetFormat()->m_elementFormat.Fill());
    }
    SwapGradient(m_formatSeries.m_elementFormat.Fill());
}
