/*
 * Defines the runtime class record behind IMPLEMENT_DYNAMIC for COleClientItem.
 */
#include "COleClientItem.h"

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)
