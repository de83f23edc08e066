#pragma once
// Series that show shares of a whole (pie, doughnut, pyramid, funnel); each
// carries its name as a title of its own.

#include "CZaraSize.h"
#include "CZaraChartSeries.h"

class CZaraChartPercentSeries : public CZaraChartSeries {
    DECLARE_DYNAMIC(CZaraChartPercentSeries)

public:
    int GetDefaultDataPointLegendContent() const override { return 0x002; }
    // Never compact: the values become point objects.
    void AddDataPointsCompact(const CArray<double, double>& arY, const CArray<double, double>* pX = NULL,
                              const CArray<double, double>* pSize = NULL, BOOL bRecalc = TRUE) override
    {
        AddDataPointsAsObjects(arY, pX, pSize, bRecalc);
    }
    CZaraChartPercentSeries() {}
    CZaraChartPercentSeries(CZaraChartVisualObject* pChart, int nCategory);
    BOOL ShowsSeriesTitle() const override { return TRUE; }
    // With several series in the chart each lays itself out in a square
    // cell of a grid over the axes' rectangle, below (or above) its title.
    CZaraRect GetAxesRect() const override;
    // The name's size in the chart's title format, when several series share
    // the chart.
    void OnCalcLayout(CZaraGraphicsManager* pGM) override;
    // The strip the title takes from the cell, above or below it.
    CZaraRect GetTitleRect() const override;
    // The cell with its title.
    CZaraRect GetBoundsRect() override;
    // Title: the point's category on the X axis; text: "n: value (share %)".
    BOOL FormatToolTip(int nIndex, CString& strTitle, CString& strText) const override;
    // A title of the series' own for the point; FALSE: the X axis' text.
    virtual BOOL GetOwnToolTipTitle(int /*nIndex*/, CString& /*strTitle*/) const { return FALSE; }
    // The title when nothing else gives one.
    virtual LPCWSTR GetDefaultToolTipTitle() const { return L"Series"; }

    // 1 above the series' cell, 2 below it.
    int m_nTitlePosition = 1;
    CZaraSize m_sizeTitle;

protected:
    // Every point keeps only its value (component 0) in both its arrays, so
    // that the shares and offsets a layout wrote do not pass to a series of
    // another kind.
    void CutPointsToTheirValues();
};
