#pragma once
// One DIB section with a GDI graphics manager, kept for the whole run: the
// targets that load visual objects lay out and draw each loaded one in it,
// as its first paint would, since some faults show only then.

class CZaraBaseVisualObject;
class CZaraVisualContainer;
class CZaraRect;

namespace fuzz {

// Both draw in the canvas (made on first use), clipped to its size. A
// container without a rectangle of its own gets the canvas's, as a window
// would give it.
void DrawContainer(CZaraVisualContainer& container);
// Both passes of the object, laid out in its own rectangle or, when that
// is empty, in the canvas's.
void DrawVisualObject(CZaraBaseVisualObject& object);
// The same at a rectangle the caller laid out, clipped to it (within the
// canvas's 640 x 480).
void DrawContainerIn(CZaraVisualContainer& container, const CZaraRect& rect);
void DrawVisualObjectIn(CZaraBaseVisualObject& object, const CZaraRect& rect);
// Frees the canvas (a target's tear-down).
void DropCanvas();

}  // namespace fuzz
