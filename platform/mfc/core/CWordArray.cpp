/*
 * Registers CWordArray for serialization under schema 0, with CObject as base.
 */
#include "CWordArray.h"

IMPLEMENT_SERIAL(CWordArray, CObject, 0)
