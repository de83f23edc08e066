/*
 * By default no border space is negotiated; a derived document overrides this.
 */
#include "COleServerDoc.h"

IMPLEMENT_DYNCREATE(COleServerDoc, COleDocument)

void COleServerDoc::OnResizeBorder(LPCRECT /*lpRectBorder*/, LPOLEINPLACEUIWINDOW /*lpUIWindow*/, BOOL /*bFrame*/) {}
