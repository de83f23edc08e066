/*
 * Connects charts to the saving and loading of visual info through a table of three functions: one
 * records a chart, one makes an empty chart, one applies a record to it. The static registration
 * object hands over the table before main runs.
 */
#include "ZaraChartVisualInfo.h"

#include "CZaraChartColorTheme.h"
#include "CZaraChartVisualObject.h"
#include "CZaraVisualCollector.h"
#include "CZaraVisualConstructor.h"
#include "CZaraVisualInfoXElementChart.h"
#include "ZaraVisualInfoKinds.h"

namespace {

CZaraVisualInfo::XElementChart* CollectChart(CZaraVisualCollector& collector, const CZaraBaseVisualObject& object)
{
    const CZaraChartVisualObject* pChart =
        DYNAMIC_DOWNCAST(CZaraChartVisualObject, const_cast<CZaraBaseVisualObject*>(&object));
    if (pChart == NULL)
        return NULL;
    CZaraVisualInfo::XElementChart* pRecord = new CZaraVisualInfo::XElementChart;
    collector.CollectBaseElement(object, *pRecord);
    pRecord->m_nCategory = pChart->GetChartCategory();
    pRecord->m_nType = pChart->GetChartType();
    // Only the theme's number is recorded; ApplyChart builds the theme again from it.
    pRecord->m_nTheme = pChart->GetColors().GetThemeNumber();
    return pRecord;
}

CZaraBaseVisualObject* NewChart()
{
    return new CZaraChartVisualObject(NULL);
}

void ApplyChart(CZaraVisualConstructor& constructor, CZaraBaseVisualObject& object,
                const CZaraVisualInfo::XElementChart& record)
{
    CZaraChartVisualObject* pChart = DYNAMIC_DOWNCAST(CZaraChartVisualObject, &object);
    if (pChart == NULL)
        return;
    // The common properties go on first, then the chart type, then the colours.
    constructor.ApplyBaseInfo(object, record);
    pChart->SetChartType(record.m_nCategory, record.m_nType, FALSE, TRUE);
    const CZaraChartColorTheme theme(record.m_nTheme);
    pChart->SetColors(theme, FALSE);
}

// Registered by address, so it must keep static lifetime.
const zara::visualinfo::ChartKinds s_kinds = {&CollectChart, &NewChart, &ApplyChart};

// A program that links the chart library (whole: nothing else names this
// object) loads and saves charts from its start, before any chart is made.
struct Registration {
    Registration() { zara::visualinfo::SetChartKinds(&s_kinds); }
} s_registration;

}  // namespace

namespace zara {

// Registers the same table again, which changes nothing; a call to it also makes the linker take
// this object from a static library.
void RegisterChartVisualInfo()
{
    visualinfo::SetChartKinds(&s_kinds);
}

}  // namespace zara
