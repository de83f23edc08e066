/*
 * Fixes the shared in-place frame's two switches for document objects.
 */
#include "CZaraOleDocIPFrameWnd.h"

IMPLEMENT_DYNCREATE(CZaraOleDocIPFrameWnd, COleDocIPFrameWnd)

CZaraOleDocIPFrameWnd::CZaraOleDocIPFrameWnd() : CZaraOleInPlaceFrame<COleDocIPFrameWnd>(FALSE, TRUE) {}
