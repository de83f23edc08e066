#pragma once
// Base of the visual objects (gauges, tiles, charts, diagrams) that visual
// controls and containers host and draw through a graphics manager.

#include <afx.h>

class CZaraBaseVisualObject : public CObject {
    DECLARE_DYNAMIC(CZaraBaseVisualObject)

public:
    CZaraBaseVisualObject();
    ~CZaraBaseVisualObject() override;

    CZaraBaseVisualObject(const CZaraBaseVisualObject&) = delete;
    CZaraBaseVisualObject& operator=(const CZaraBaseVisualObject&) = delete;
};
