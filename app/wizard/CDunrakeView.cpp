/*
 * Draws nothing and hands print preparation to the framework's DoPreparePrinting.
 */
#include "CDunrakeView.h"

IMPLEMENT_DYNCREATE(CDunrakeView, CView)

void CDunrakeView::OnDraw(CDC*) {}

BOOL CDunrakeView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
