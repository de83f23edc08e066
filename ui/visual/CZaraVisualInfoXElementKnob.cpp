/*
 * Defines the type name that the constructor passes to XElementCircular.
 */
#include "CZaraVisualInfoXElementKnob.h"

const LPCWSTR CZaraVisualInfo::XElementKnob::s_szTypeName = L"Knob";
