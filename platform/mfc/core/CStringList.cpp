/*
 * Registers CStringList for serialization under schema 0, with CObject as base.
 */
#include "CStringList.h"

IMPLEMENT_SERIAL(CStringList, CObject, 0)
