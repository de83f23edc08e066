/*
 * Leaves new documents to the base class and adds nothing.
 */
#include "CDunrakeDoc.h"

IMPLEMENT_DYNCREATE(CDunrakeDoc, CDocument)

BOOL CDunrakeDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
