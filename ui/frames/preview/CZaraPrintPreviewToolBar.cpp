#include "CZaraPrintPreviewToolBar.h"

IMPLEMENT_DYNAMIC(CZaraPrintPreviewToolBar, CZaraToolBar)
