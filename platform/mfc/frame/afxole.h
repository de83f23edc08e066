#pragma once
// OLE data exchange and drag and drop of the layer in place of MFC.

#include "afxwin.h"
#include "AfxOleInit.h"
#include "COleDataObject.h"
#include "COleDataSource.h"
#include "COleDropSource.h"
#include "COleDropTarget.h"
