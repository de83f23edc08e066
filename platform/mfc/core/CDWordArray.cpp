/*
 * Implements CDWordArray's run-time class information and its creation from archives, schema 0.
 */
#include "CDWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
