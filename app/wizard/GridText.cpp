/*
 * Builds rows for the file grids and reads cell text back, so a path can be looked up among the
 * listed ones.
 */
#include "GridText.h"

#include "CZaraGridCtrl.h"
#include "CZaraGridItem.h"
#include "CZaraGridRow.h"
#include "FileSize.h"

namespace wizard {

CString GridCellText(const CZaraGridRow* pRow, int column)
{
    const CZaraGridItem* pItem = pRow ? pRow->GetItem(column) : nullptr;
    if (!pItem)
        return CString();
    const COleVariant& value = pItem->GetValue();
    // Only string values count; a number or an empty variant reads as empty text.
    return value.vt == VT_BSTR && value.bstrVal ? CString(value.bstrVal) : CString();
}

CString ComparablePath(CString path)
{
    // Only the spelling is evened out: a relative and a full path of one file still differ.
    path.Trim();
    path.MakeLower();
    return path;
}

BOOL IsPathInColumn(const CZaraGridCtrl& grid, int column, const CString& path)
{
    // An empty path matches a row whose cell holds no text.
    const CString wanted = ComparablePath(path);
    for (int i = 0; i < grid.GetRowCount(); ++i) {
        if (ComparablePath(GridCellText(grid.GetRow(i), column)) == wanted)
            return TRUE;
    }
    return FALSE;
}

CZaraGridRow* CreateFileRow(CZaraGridCtrl& grid, const CString& path)
{
    CZaraGridRow* pRow = grid.CreateRow(grid.GetColumnCount());
    // The row is as wide as the grid, so a grid with one column gets no size text.
    if (!pRow)
        return nullptr;
    if (CZaraGridItem* pName = pRow->GetItem(0))
        pName->SetValue(COleVariant(path), FALSE);
    if (CZaraGridItem* pSize = pRow->GetItem(1))
        pSize->SetValue(COleVariant(FormatFileSize(GetFileSize64(path))), FALSE);
    return pRow;
}

}  // namespace wizard
