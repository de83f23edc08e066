#pragma once

// Marks an object as drawing for the length of one draw, so that a draw
// asked for again from inside an owner's message is skipped.

#include "CZaraAliveCheck.h"

class CZaraLifeline;

// Sets the flag at once and clears it on every way out of the drawing,
// unless the owner deleted the object in one of the drawing's messages.
class CZaraChartDrawingScope {
public:
    CZaraChartDrawingScope(BOOL& bFlag, CZaraLifeline& lifeline);
    ~CZaraChartDrawingScope();
    CZaraChartDrawingScope(const CZaraChartDrawingScope&) = delete;
    CZaraChartDrawingScope& operator=(const CZaraChartDrawingScope&) = delete;

    BOOL IsGone() const { return m_alive.IsGone(); }

private:
    BOOL& m_bFlag;
    CZaraAliveCheck m_alive;
};
