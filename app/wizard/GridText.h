#pragma once
// Texts of the wizard's file grids.

#include <afx.h>

class CZaraGridRow;

namespace wizard {

// The text value of a row's cell; empty when the cell holds none.
CString GridCellText(const CZaraGridRow* pRow, int column);
// A path as two listings of one file compare: trimmed and lower-cased.
CString ComparablePath(CString path);

}  // namespace wizard
