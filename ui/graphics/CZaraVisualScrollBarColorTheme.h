#pragma once
// The brushes with which a visual scroll bar paints its area, thumb and
// arrow buttons. Five are the theme proper; the four gradient brushes are
// caches that the scroll bar makes from them when it draws in a gradient
// style, and every copy empties them.

#include "CZaraBrush.h"
#include "CZaraColor.h"

class CZaraVisualScrollBarColorTheme {
public:
    // The five theme brushes derived from the base colour (greys for the
    // empty colour); the gradient brushes empty.
    explicit CZaraVisualScrollBarColorTheme(const CZaraColor& clrBase = CZaraColor());
    virtual ~CZaraVisualScrollBarColorTheme();

    CZaraVisualScrollBarColorTheme(const CZaraVisualScrollBarColorTheme&) = delete;
    CZaraVisualScrollBarColorTheme& operator=(const CZaraVisualScrollBarColorTheme&) = delete;

    // Copies the source's five theme brushes, derives an empty pressed or
    // highlighted brush from the normal one and empties the gradient brushes.
    virtual void CopyFrom(const CZaraVisualScrollBarColorTheme& src);

    CZaraBrush m_brFill;           // the area in the flat styles
    CZaraBrush m_brFillOutline;    // outlines and arrows
    CZaraBrush m_brNormal;         // thumb and buttons at rest
    CZaraBrush m_brPressed;        // dragged thumb, pressed button
    CZaraBrush m_brHighlighted;    // thumb or button under the mouse
    CZaraBrush m_brGradientFill;
    CZaraBrush m_brGradientNormal;
    CZaraBrush m_brGradientPressed;
    CZaraBrush m_brGradientHighlighted;
};
