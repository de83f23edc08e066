#pragma once
// The presentation properties a declaration list or a style-sheet rule
// gives: 22 texts, empty for a property that is not given.

#include "afx.h"

class CZaraSVGStyle {
public:
    enum {
        FILL, FILL_RULE, OPACITY, FILL_OPACITY, STROKE, STROKE_WIDTH, STROKE_DASHARRAY, STROKE_DASHOFFSET,
        STROKE_OPACITY, STROKE_LINECAP, STROKE_LINEJOIN, CLIP_PATH, MASK, FONT_FAMILY, FONT_SIZE,
        FONT_WEIGHT, FONT_STYLE, TEXT_DECORATION, TEXT_ANCHOR, VISIBILITY, MARKER_START, MARKER_END,
        DISPLAY, PROPERTY_COUNT
    };

    // The property names in the order they are read and applied.
    static LPCTSTR GetPropertyName(int nProperty);

    // Resets, then fills every property the declaration list gives.
    void Parse(const CString& strDeclarations);
    // Each property the other gives replaces this one's.
    void Merge(const CZaraSVGStyle& other);
    BOOL IsEmpty() const;

    CString m_arValues[PROPERTY_COUNT];
};
