/*
 * Implements CByteArray's run-time class information and its creation from archives, schema 0.
 */
#include "CByteArray.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
