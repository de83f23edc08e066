/*
 * Holds one callback table each for docking bars, frames and buttons; a setter overwrites its
 * table and the matching getter exposes it read-only.
 */
#include "ZaraThemeNeighbourQueries.h"

namespace {

// Function-local statics: registrations run from other files' static
// initialisers, in no fixed order.
zara::ThemeDockingQueries& DockingQueries()
{
    static zara::ThemeDockingQueries s_queries;
    return s_queries;
}

zara::ThemeFrameQueries& FrameQueries()
{
    static zara::ThemeFrameQueries s_queries;
    return s_queries;
}

zara::ThemeButtonQueries& ButtonQueries()
{
    static zara::ThemeButtonQueries s_queries;
    return s_queries;
}

}  // namespace

// Copies the whole struct, so the caller's table may be a temporary; a second call replaces every
// entry, nulls included.
void zara::SetThemeDockingQueries(const ThemeDockingQueries& queries) { DockingQueries() = queries; }
const zara::ThemeDockingQueries& zara::GetThemeDockingQueries() { return DockingQueries(); }

void zara::SetThemeFrameQueries(const ThemeFrameQueries& queries) { FrameQueries() = queries; }
// Until a table is registered its pointer is null, so test it before calling.
const zara::ThemeFrameQueries& zara::GetThemeFrameQueries() { return FrameQueries(); }

void zara::SetThemeButtonQueries(const ThemeButtonQueries& queries) { ButtonQueries() = queries; }
const zara::ThemeButtonQueries& zara::GetThemeButtonQueries() { return ButtonQueries(); }
