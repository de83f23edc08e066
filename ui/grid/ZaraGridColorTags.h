#pragma once
// Reading the grid's colour record from a look's style document: an entry
// (COLOR_FILL, COLOR_TEXT, COLOR_FILLGRADIENT, GRADIENT_ANGLE, COLOR_BORDER)
// and the first fourteen items of a record, each under its own tag. Items
// the text does not name keep their default (-1, angle 90).

#include "afxwin.h"

#include "CZaraTagManager.h"
#include "ZaraGridColorData.h"

namespace zara {

BOOL ParseGridItemColors(const CString& strValue, DARO_GRID_COLOR_DATA::ColorData& data);
BOOL ParseGridColors(const CString& strValue, DARO_GRID_COLOR_DATA& data);
// The text of the tag, parsed; FALSE (data unchanged) when the tag is absent.
BOOL ReadGridItemColors(CZaraTagManager& tm, LPCWSTR lpszTag, DARO_GRID_COLOR_DATA::ColorData& data);
BOOL ReadGridColors(CZaraTagManager& tm, LPCWSTR lpszTag, DARO_GRID_COLOR_DATA& data);

}  // namespace zara
