/*
 * Provides the MFC run-time class record that DYNAMIC_DOWNCAST and IsKindOf rely on.
 */
#include "CZaraRibbonCommandsListBox.h"

IMPLEMENT_DYNAMIC(CZaraRibbonCommandsListBox, CListBox)
