#pragma once
// Base of the chart drawing tests run on each back end: a 400 x 300 chart
// without title and legend and a DIB section of the back end in the test's
// parameter.

#include <gtest/gtest.h>

#include "ChartBackEndCanvas.h"
#include "ChartTestHelpers.h"

class CChartBackEndDrawingTest : public ::testing::TestWithParam<int> {
protected:
    CChartBackEndDrawingTest()
    {
        m_chart.SetRect(CZaraRect(0.0, 0.0, 400.0, 300.0));
        m_chart.m_layoutOptions.m_nShowTitle = 0;
        m_chart.m_layoutOptions.m_nLegendPosition = DAROChartLayoutOptions::LEGEND_NONE;
    }
    void Draw()
    {
        ASSERT_NE(nullptr, m_canvas.GM());
        m_canvas.GM()->BeginDraw();
        m_chart.OnDraw(m_canvas.GM(), CZaraRect(), 1);
        m_canvas.GM()->EndDraw();
    }
    static void SetLook(DAROChartFormatSeries* pFormat, const CZaraColor& fill, const CZaraColor& line)
    {
        pFormat->m_elementFormat.Fill().SetColor(fill);
        pFormat->m_elementFormat.Outline().m_brLine.SetColor(line);
    }

    CBackEndCanvas m_canvas = CBackEndCanvas(GetParam(), 400, 300);
    CTestChart m_chart;
};
