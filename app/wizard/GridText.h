#pragma once
// Texts of the wizard's file grids.

#include <afx.h>

class CZaraGridCtrl;
class CZaraGridRow;

namespace wizard {

// The text value of a row's cell; empty when the cell holds none.
CString GridCellText(const CZaraGridRow* pRow, int column);
// A path as two listings of one file compare: trimmed and lower-cased.
CString ComparablePath(CString path);
// TRUE when a row's text in that column is the same path.
BOOL IsPathInColumn(const CZaraGridCtrl& grid, int column, const CString& path);
// A new row of the grid (not added yet) with the path in cell 0 and the
// file's size text in cell 1.
CZaraGridRow* CreateFileRow(CZaraGridCtrl& grid, const CString& path);

}  // namespace wizard
