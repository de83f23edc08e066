#include "CZaraRibbonStatusBar.h"

IMPLEMENT_DYNCREATE(CZaraRibbonStatusBar, CZaraRibbonBar)

CZaraRibbonStatusBar::CZaraRibbonStatusBar() = default;

CZaraRibbonStatusBar::~CZaraRibbonStatusBar() = default;
