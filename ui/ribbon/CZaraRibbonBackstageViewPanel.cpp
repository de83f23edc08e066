#include "CZaraRibbonBackstageViewPanel.h"

IMPLEMENT_DYNCREATE(CZaraRibbonBackstageViewPanel, CZaraRibbonMainPanel)
