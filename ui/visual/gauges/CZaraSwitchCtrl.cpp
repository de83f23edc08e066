/*
 * Registers the switch control for creation through its runtime class.
 */
#include "CZaraSwitchCtrl.h"

IMPLEMENT_DYNCREATE(CZaraSwitchCtrl, CZaraVisualCtrl)
