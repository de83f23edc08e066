#include "GridText.h"

#include "CZaraGridItem.h"
#include "CZaraGridRow.h"

namespace wizard {

CString GridCellText(const CZaraGridRow* pRow, int column)
{
    const CZaraGridItem* pItem = pRow ? pRow->GetItem(column) : nullptr;
    if (!pItem)
        return CString();
    const COleVariant& value = pItem->GetValue();
    return value.vt == VT_BSTR && value.bstrVal ? CString(value.bstrVal) : CString();
}

CString ComparablePath(CString path)
{
    path.Trim();
    path.MakeLower();
    return path;
}

}  // namespace wizard
