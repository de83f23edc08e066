#pragma once
// The twelve brushes a series draws with, in their fixed order.

#include "CZaraBrush.h"

struct DAROSeriesColors {
    enum {
        FILL = 0,
        OUTLINE = 1,
        SHADE_LIGHTER = 2,   // fill lighter by 0.25
        SHADE_DARKER = 3,    // fill darker by 0.15
        SHADE_DARKEST = 4,   // fill darker by 0.25
        ALT_FILL = 5,
        ALT_OUTLINE = 6,
        MARKER_FILL = 7,
        MARKER_OUTLINE = 8,
        LABEL_FILL = 9,
        LABEL_OUTLINE = 10,
        LABEL_TEXT = 11,
        COUNT = 12
    };

    CZaraBrush m_brushes[COUNT];

    // Fill, outline, both marker brushes and the label text all empty.
    BOOL IsEmpty() const
    {
        return m_brushes[FILL].IsEmpty() && m_brushes[OUTLINE].IsEmpty() && m_brushes[MARKER_FILL].IsEmpty() &&
               m_brushes[MARKER_OUTLINE].IsEmpty() && m_brushes[LABEL_TEXT].IsEmpty();
    }

    void Empty()
    {
        for (int i = 0; i < COUNT; i++)
            m_brushes[i].Empty();
    }
};

// Pointers to the brushes a series uses; a series format's own non-empty
// brushes take precedence over the theme's.
struct DAROSeriesColorsRefs {
    const CZaraBrush* m_pBrushes[DAROSeriesColors::COUNT];

    DAROSeriesColorsRefs()
    {
        for (int i = 0; i < DAROSeriesColors::COUNT; i++)
            m_pBrushes[i] = NULL;
    }
};
