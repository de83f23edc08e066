/*
 * Supplies the runtime class data through which MFC creates the plain view.
 */
#include "FramesTestSupport.h"

IMPLEMENT_DYNCREATE(CFramesTestView, CView)
