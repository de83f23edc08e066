#pragma once
// OLE data exchange, drag and drop, OLE documents and in-place frames of the
// layer in place of MFC.

#include "afxwin.h"
#include "AfxOleInit.h"
#include "COleDataObject.h"
#include "COleClientItem.h"
#include "COleDataSource.h"
#include "COleDocument.h"
#include "COleFrameHook.h"
#include "COleDropSource.h"
#include "COleDropTarget.h"
#include "COleIPFrameWnd.h"
#include "COleServerDoc.h"
