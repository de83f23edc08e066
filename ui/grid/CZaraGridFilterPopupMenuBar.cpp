/*
 * Adds only runtime class data; behaviour comes from the base class.
 */
#include "CZaraGridFilterPopupMenuBar.h"

IMPLEMENT_DYNAMIC(CZaraGridFilterPopupMenuBar, CZaraDlgPopupMenuBar)
