#pragma once
// Element kinds whose objects live in libraries above this one: charts and
// diagrams. The collector and the constructor reach them through these
// tables, which the chart and diagram libraries fill at start-up when a
// program links them whole, or when it registers them
// (zara::RegisterChartVisualInfo, zara::RegisterDiagramVisualInfo).
// Without a registration such elements are neither saved nor made, and a
// load that meets one is refused.

#include "CZaraVisualInfo.h"

class CZaraBaseVisualObject;
class CZaraDiagramVisualContainer;
class CZaraDiagramVisualObject;
class CZaraVisualCollector;
class CZaraVisualConstructor;
class CZaraVisualContainer;

namespace zara {
namespace visualinfo {

struct ChartKinds {
    // A record for a chart (the base fields through the collector), NULL
    // for any other object.
    CZaraVisualInfo::XElementChart* (*pfnCollectChart)(CZaraVisualCollector& collector,
                                                        const CZaraBaseVisualObject& object);
    // A new chart without a container.
    CZaraBaseVisualObject* (*pfnNewChart)();
    // The record applied to a chart (the base fields through the
    // constructor); nothing for any other object.
    void (*pfnApplyChart)(CZaraVisualConstructor& constructor, CZaraBaseVisualObject& object,
                          const CZaraVisualInfo::XElementChart& record);
};

struct DiagramKinds {
    // The object as a diagram item or the container as a diagram
    // container; NULL for anything else.
    CZaraDiagramVisualObject* (*pfnAsItem)(CZaraBaseVisualObject* pObject);
    CZaraDiagramVisualContainer* (*pfnAsContainer)(CZaraVisualContainer* pContainer);
    // The collector's and constructor's diagram operations.
    CZaraVisualInfo::XDiagramElement* (*pfnCollectElement)(CZaraVisualCollector& collector,
                                                           CZaraDiagramVisualObject& item);
    void (*pfnCollectBase)(CZaraVisualCollector& collector, CZaraDiagramVisualObject& item,
                           CZaraVisualInfo::XDiagramElement& record);
    CZaraBaseVisualObject* (*pfnCreateItem)(CZaraVisualConstructor& constructor,
                                            const CZaraVisualInfo::XDiagramElement& record,
                                            CZaraVisualContainer* pParent);
    void (*pfnApplyInfo)(CZaraVisualConstructor& constructor, CZaraDiagramVisualObject& item,
                         const CZaraVisualInfo::XDiagramElement& record);
    // Adds the objects made from the records: items first, then connectors.
    void (*pfnAddObjects)(CZaraDiagramVisualContainer& container, CZaraBaseVisualObject* const* ppObjects,
                          int nCount);
};

// Each library sets its own table; NULL clears it.
void SetChartKinds(const ChartKinds* pKinds);
void SetDiagramKinds(const DiagramKinds* pKinds);
const ChartKinds* GetChartKinds();
const DiagramKinds* GetDiagramKinds();

}  // namespace visualinfo
}  // namespace zara
