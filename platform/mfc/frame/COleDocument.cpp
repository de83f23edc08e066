/*
 * Supplies COleDocument's runtime class record and answers null for every window.
 */
#include "COleDocument.h"

IMPLEMENT_DYNCREATE(COleDocument, CDocument)

COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* /*pWnd*/)
{
    return nullptr;
}
